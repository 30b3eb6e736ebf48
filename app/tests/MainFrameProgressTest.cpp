#include "app/MainFrameProgress.h"

#include <gtest/gtest.h>

TEST(MainFrameProgress, TheProgressMessagesDriveTheBar)
{
    CMainFrameProgress progress;
    CMainWindowSink* pPrevious = SetMainWindowSink(&progress);

    EXPECT_EQ(SendMainWindowMessage(kMsgProgressBegin, 400, 0), 0);
    EXPECT_TRUE(progress.IsBarVisible());
    EXPECT_EQ(progress.GetTotal(), 400u);
    EXPECT_EQ(progress.GetShownPercent(), 0);

    struct PositionCase {
        WPARAM nPosition;
        int nShown;
    };
    // A position beyond the total keeps the percentage shown last.
    const PositionCase kCases[] = {{100, 25}, {399, 99}, {400, 100}, {500, 100}, {4, 1}};
    for (const PositionCase& c : kCases) {
        SCOPED_TRACE(c.nPosition);
        EXPECT_EQ(SendMainWindowMessage(kMsgProgressSetPos, c.nPosition, 0), 0);
        EXPECT_EQ(progress.GetPosition(), c.nPosition);
        EXPECT_EQ(progress.GetShownPercent(), c.nShown);
    }
    SendMainWindowMessage(kMsgProgressStep, 0, 0);
    EXPECT_EQ(progress.GetPosition(), 5u);

    EXPECT_EQ(SendMainWindowMessage(kMsgProgressEnd, 0, 0), 0);
    EXPECT_FALSE(progress.IsBarVisible());
    EXPECT_EQ(progress.GetTotal(), 0u);
    EXPECT_EQ(progress.GetPosition(), 0u);

    // An empty total shows nothing and divides by nothing.
    SendMainWindowMessage(kMsgProgressBegin, 0, 0);
    SendMainWindowMessage(kMsgProgressSetPos, 0, 0);
    EXPECT_EQ(progress.GetShownPercent(), 0);

    SetMainWindowSink(pPrevious);
    EXPECT_EQ(SendMainWindowMessage(kMsgProgressBegin, 1, 0), 0);   // no main window
}
