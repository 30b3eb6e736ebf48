/*
 * Compares the task pane's colours and background fill with the values held by the shared visual
 * manager, and checks that a font exists.
 */
#include "slides/TaskPaneLook.h"

#include <gtest/gtest.h>

#include "platform/ui/MFCVisualManager.h"
#include "view/tests/ViewTestSurface.h"

TEST(TaskPaneLook, TheBackgroundAndColoursFollowTheVisualManager)
{
    CMFCVisualManager* pManager = CMFCVisualManager::GetInstance();
    EXPECT_EQ(GetTaskPaneHeaderColour(), pManager->m_clrTaskGroupCaption);
    EXPECT_EQ(GetTaskPaneTextColour(), pManager->GetTaskTextColor(FALSE));
    EXPECT_EQ(GetTaskPaneHighlightFill(), pManager->m_clrMenuHighlight);
    EXPECT_NE(GetTaskPaneFont(), nullptr);

    view_test::CTestSurface surface(8, 8);
    surface.Fill(0x123456);
    FillTaskPaneBackground(surface.DC(), CRect(0, 0, 8, 4));
    EXPECT_EQ(surface.DC()->GetPixel(3, 3), pManager->m_clrTaskGroupBack);
    EXPECT_EQ(GetTaskPaneBackColour(), pManager->m_clrTaskGroupBack);
    // Row 5 lies below the filled rows 0 to 3, so the marker colour must survive.
    EXPECT_EQ(surface.At(3, 5), 0x123456u);
}
