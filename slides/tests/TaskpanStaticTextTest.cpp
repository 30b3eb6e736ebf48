// The pane's labels paint their text on the pane's background.

#include "slides/TaskpanStaticText.h"

#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowRender.h"
#include "slides/tests/TaskpanSlideTransitionFixture.h"
#include "slides/TaskPaneLook.h"

using namespace transition_page_test;

class TaskpanStaticTextTest : public CTransitionPageFixture {};

TEST_F(TaskpanStaticTextTest, TheTextStandsOnThePaneBackground)
{
    ASSERT_NE(GetTaskPaneBackColour(), ::GetSysColor(COLOR_BTNFACE));
    CTaskpanStaticText label;
    ASSERT_TRUE(label.Create(u"速度：", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(10, 10, 110, 30), &m_pane));
    LumoraRenderWindow(label.m_hWnd);
    // The glyphs are smoothed: count the pixels that are clearly text.
    int nTextPixels = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 100; ++x) {
            const COLORREF clr = LumoraGetWindowPixel(label.m_hWnd, x, y);
            if (GetRValue(clr) < 0x60 && GetGValue(clr) < 0x60 && GetBValue(clr) < 0x60)
                ++nTextPixels;
        }
    }
    EXPECT_GT(nTextPixels, 10);
    // Around the text the pane's background shows, not the button face of a plain label.
    for (POINT pt : {POINT{95, 10}, POINT{60, 10}, POINT{5, 0}, POINT{99, 19}, POINT{0, 19}})
        EXPECT_EQ(LumoraGetWindowPixel(label.m_hWnd, pt.x, pt.y), GetTaskPaneBackColour()) << pt.x << "," << pt.y;
    label.DestroyWindow();
}
