/*
 * Checks SamplePair, a two-lane sample type, against scalar code lane by lane and bit by bit. The
 * first three tests walk every ordered pair of 24 awkward values, 576 pairs, and compare cleaning,
 * arithmetic, maxima, masked choices, range masks and equality with the scalar forms. The last
 * test splits positive normal doubles into significand and exponent and compares them with
 * std::scalbn and std::ilogb.
 */
#include "processor/SamplePair.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

// Each lane of a pair must give exactly the bits the scalar code gives, for every value the
// signal path can meet, ordinary or not.
namespace
{
    // Bits rather than ==, so a NaN lane can match a NaN and a -0 lane must match -0.
    bool sameBits (double a, double b)
    {
        return std::memcmp (&a, &b, sizeof (double)) == 0;
    }

    // Built once, on the first call. The list covers signed zeros, subnormals in single and double
    // precision, the edges of the normal single range, infinities, NaNs of both signs, values too
    // large for single precision and ordinary values.
    const std::vector<double>& awkwardValues()
    {
        constexpr auto infinity = std::numeric_limits<double>::infinity();
        static const std::vector<double> values {
            0.0, -0.0, 1.0e-40, -1.0e-39, 1.0e-300, 1.0e-310,
            smallestNormalSingleMagnitude, -smallestNormalSingleMagnitude,
            std::nextafter (smallestNormalSingleMagnitude, 0.0),
            static_cast<double> (FLT_MAX), -static_cast<double> (FLT_MAX),
            beyondLargestSingleMagnitude, std::nextafter (beyondLargestSingleMagnitude, 0.0),
            infinity, -infinity, std::nan (""), -std::nan (""),
            1.0e39, 1.0e300, 0.1, -2.5, 1.0 / 3.0, 80.02, -160.0
        };
        return values;
    }

    /** Every value beside every other, in both lane orders. */
    template <typename Check>
    void forEveryPair (Check check)
    {
        for (const auto x : awkwardValues())
            for (const auto y : awkwardValues())
                check (x, y);
    }

    TEST (SamplePair, CleaningMatchesTheScalarCleaningInEachLane)
    {
        forEveryPair ([] (double x, double y) {
            // Both cleaning forms are checked, and each pair form must agree with its own scalar
            // form.
            const auto cleaned = cleanSample (SamplePair (x, y));
            const auto narrowedFirst = cleanSampleNarrowingFirst (SamplePair (x, y));

            EXPECT_TRUE (sameBits (cleaned.first(), cleanSample (x))) << x;
            EXPECT_TRUE (sameBits (cleaned.second(), cleanSample (y))) << y;
            EXPECT_TRUE (sameBits (narrowedFirst.first(), cleanSampleNarrowingFirst (x))) << x;
            EXPECT_TRUE (sameBits (narrowedFirst.second(), cleanSampleNarrowingFirst (y))) << y;
        });
    }

    TEST (SamplePair, ArithmeticMatchesTheScalarArithmeticInEachLane)
    {
        forEveryPair ([] (double x, double y) {
            // q holds the lanes swapped, so each lane meets the other value; because pairs run in
            // both orders, checking one lane per operation still covers every combination.
            const SamplePair p (x, y), q (y, x);

            EXPECT_TRUE (sameBits ((p + q).first(), x + y));
            EXPECT_TRUE (sameBits ((p - q).second(), y - x));
            EXPECT_TRUE (sameBits ((p * q).first(), x * y));
            EXPECT_TRUE (sameBits ((p / q).second(), y / x));
            EXPECT_TRUE (sameBits ((-p).first(), -x));
            EXPECT_TRUE (sameBits (abs (p).second(), std::abs (y)));
            EXPECT_TRUE (sameBits (narrowedToSingle (p).first(), static_cast<double> (static_cast<float> (x))));
        });
    }

    TEST (SamplePair, ComparisonsAndChoicesFollowTheScalarTernaries)
    {
        forEveryPair ([] (double x, double y) {
            const SamplePair p (x, y), q (y, x);

            // A NaN compares false, and equal values (+0 and -0 among them) keep the second operand.
            EXPECT_TRUE (sameBits (max (p, q).first(), x > y ? x : y)) << x << ' ' << y;
            // largerLane keeps the first lane unless the second is strictly greater, so a tie, or
            // a NaN in either lane, gives the first lane.
            EXPECT_TRUE (sameBits (p.largerLane(), y > x ? y : x)) << x << ' ' << y;

            // select takes the first operand's lane where the mask is set and the second operand's
            // lane elsewhere; keptWhere gives 0.0 where the mask is clear.
            EXPECT_TRUE (sameBits (SamplePair::select (p < q, p, q).first(), x < y ? x : y));
            EXPECT_TRUE (sameBits (SamplePair::select (p <= q, p, q).second(), y <= x ? y : x));
            EXPECT_TRUE (sameBits (SamplePair::select (p >= q, p, q).first(), x >= y ? x : y));
            EXPECT_TRUE (sameBits (SamplePair::keptWhere (p >= q, p).second(), y >= x ? y : 0.0));

            // Each mask query, whether any lane, all lanes or a single lane, is compared with the
            // scalar answers for the two lanes.
            const auto inRange = magnitudeWithin (p, SamplePair (smallestNormalSingleMagnitude), SamplePair (1.0e6));
            const auto scalarInRange = [] (double v) { return magnitudeWithin (v, smallestNormalSingleMagnitude, 1.0e6); };
            EXPECT_EQ (inRange.anySet(), scalarInRange (x) || scalarInRange (y)) << x << ' ' << y;
            EXPECT_EQ (inRange.allSet(), scalarInRange (x) && scalarInRange (y)) << x << ' ' << y;
            EXPECT_EQ (inRange.isSetInFirst(), scalarInRange (x)) << x << ' ' << y;
            EXPECT_EQ (inRange.isSetInSecond(), scalarInRange (y)) << x << ' ' << y;

            // Both lanes must agree with scalar ==, which is false for any NaN and true for +0
            // against -0.
            const auto equal = p == q;
            EXPECT_EQ (equal.isSetInFirst(), x == y) << x << ' ' << y;
            EXPECT_EQ (equal.isSetInSecond(), y == x) << x << ' ' << y;
        });
    }

    TEST (SamplePair, PositiveNormalNumbersSplitIntoSignificandAndExponent)
    {
        // Only positive normal doubles from DBL_MIN to DBL_MAX are given; zero, subnormals,
        // negatives, infinities and NaN are not checked here.
        const double values[] { DBL_MIN, std::nextafter (DBL_MIN, 1.0), 1.0e-300, 0.1, 0.5, std::nextafter (1.0, 0.0),
                                1.0, std::nextafter (1.0, 2.0), 1.5, 2.0, 80.02, 1.0e39, 1.0e300, DBL_MAX };

        for (const auto x : values)
        {
            for (const auto y : values)
            {
                const SamplePair p (x, y);
                const auto significand = significandOf (p);
                const auto exponent = binaryExponentOf (p);

                EXPECT_EQ (exponent.first(), std::ilogb (x)) << x;
                EXPECT_EQ (exponent.second(), std::ilogb (y)) << y;
                // The significand is x scaled by 2 to the minus exponent, in [1, 2): for 80.02 the
                // exponent is 6 and the significand is 80.02 / 64 = 1.2503125.
                EXPECT_TRUE (sameBits (significand.first(), std::scalbn (x, -std::ilogb (x)))) << x;
                EXPECT_TRUE (sameBits (significand.second(), std::scalbn (y, -std::ilogb (y)))) << y;
            }
        }
    }
}
