#include "processor/MidSideWidth.h"

#include <gtest/gtest.h>

namespace
{
    struct WidthRow
    {
        double left, right, midGain, sideGain;
        double expectedLeft, expectedRight;
    };

    const WidthRow widthRows[] = {
        { 0.5, -0.25, 1.0, 1.0, 0.5, -0.25 }, // unity: the inputs come back
        { 0.5, -0.25, 2.0, 0.0, 0.125, 0.125 }, // mid only; a mid gain above 1 is not applied
        { 0.5, -0.25, 1.5, 0.5, 0.3125, -0.0625 },
        { 0.5, -0.25, 0.5, 1.5, 0.625, -0.5 },
        { 0.5, -0.25, 0.0, 2.0, 0.75, -0.75 }, // side only: L - R and R - L
        { 1.0, 1.0, 0.0, 2.0, 0.0, 0.0 },
    };
}

TEST (MidSideWidth, MidIsNeverBoostedAndSideFollowsItsGain)
{
    for (const auto& row : widthRows)
    {
        double left = 99.0, right = 99.0;
        applyWidth (row.left, row.right, &left, &right, row.midGain, row.sideGain);

        EXPECT_EQ (left, row.expectedLeft) << row.midGain << " " << row.sideGain;
        EXPECT_EQ (right, row.expectedRight) << row.midGain << " " << row.sideGain;
    }
}
