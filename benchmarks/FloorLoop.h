#pragma once

// The work no bit-exact implementation of Type N can avoid, per stereo frame: four biquads
// (two in series on each path, each output rounded to single precision), the two paths'
// log10 levels and one exp for the gain both paths share. Batched stage by stage with the
// filter state in registers: the fastest arrangement of that work.

#include <array>
#include <cmath>

namespace vorlith::bench
{

    struct FloorBiquad
    {
        double b0, b1, b2, a1, a2;
    };

    class FloorLoop
    {
    public:
        void process (double* left, double* right, int numFrames)
        {
            // Type N's two filters at 48 kHz.
            constexpr FloorBiquad high { 1.01097, -1.08507, 0.523553, -1.08507, 0.534522 };
            constexpr FloorBiquad low { 1.00040, -1.99331, 0.993079, -1.99331, 0.993477 };

            auto s = state;

            for (int i = 0; i < numFrames; ++i)
            {
                const auto ha = step (high, s[0], left[i]);
                const auto hb = step (high, s[1], right[i]);
                left[i] = step (low, s[2], ha);
                right[i] = step (low, s[3], hb);
            }

            state = s;

            for (int i = 0; i < numFrames; ++i)
            {
                left[i] = std::log10 (std::abs (left[i]));
                right[i] = std::log10 (std::abs (right[i]));
            }

            for (int i = 0; i < numFrames; ++i)
            {
                const auto level = left[i] > right[i] ? left[i] : right[i];
                left[i] = right[i] = std::exp (level * -0.01);
            }
        }

    private:
        struct History
        {
            double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
        };

        static double step (const FloorBiquad& c, History& h, double x)
        {
            auto acc = ((c.b0 * x + c.b1 * h.x1) + c.b2 * h.x2) - c.a1 * h.y1 - c.a2 * h.y2;
            const auto y = static_cast<double> (static_cast<float> (acc + 1.0e-20));
            h.x2 = h.x1;
            h.y2 = h.y1;
            h.x1 = x;
            h.y1 = y;
            return y;
        }

        std::array<History, 4> state {};
    };

} // namespace vorlith::bench
