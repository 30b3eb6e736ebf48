#include <gtest/gtest.h>

#include "platform/host/SdlMotionPlace.h"

namespace {

constexpr uint32_t kFrame = 2;
constexpr uint32_t kList = 3;

TEST(SdlMotionPlace, TheOldWindowsCoordinatesToldToTheNewWindowStillCountInTheOldOne)
{
    CSdlMotionPlace place;
    EXPECT_EQ(place.WindowOf(kFrame, 300, 137), kFrame);
    EXPECT_EQ(place.WindowOf(kList, 24, 64), kList);
    // The list closed under the still pointer: the frame is told the list's coordinates.
    EXPECT_EQ(place.WindowOf(kFrame, 24, 64), kList);
    // The frame's own report of the same place follows; motions go on in the frame.
    EXPECT_EQ(place.WindowOf(kFrame, 300, 137), kFrame);
    EXPECT_EQ(place.WindowOf(kFrame, 301, 137), kFrame);
    // Moving into another window at other coordinates is that window's.
    EXPECT_EQ(place.WindowOf(kList, 20, 30), kList);
}

TEST(SdlMotionPlace, AWindowThatWentCountsForNoLaterMotion)
{
    CSdlMotionPlace place;
    EXPECT_EQ(place.WindowOf(kList, 24, 64), kList);
    place.Forget(kList);
    EXPECT_EQ(place.WindowOf(kFrame, 24, 64), kFrame);
}

} // namespace
