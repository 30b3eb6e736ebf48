/*
 * Checks a tooltip control: when tips show and hide, where they stand, and how tools are kept. The
 * tests pass mouse messages in through Relay, move the manual clock with RunFor, and look at
 * visibility, pixels and the notifications recorded by the parent. A tool belongs to a window and
 * an id, and either covers a rectangle that the mouse enters or is tracked and placed by the
 * program.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/tests/ControlTestParent.h"

namespace {

class ToolTipCtrlTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The parent stands at (100, 100), so client point (20, 20) is screen point (120, 120).
        m_hParent = MakeControlParent(100, 100, 300, 200);
        m_parent.Attach(m_hParent);
        ASSERT_TRUE(m_tip.Create(&m_parent));
    }
    void TearDown() override
    {
        m_tip.DestroyWindow();
        m_parent.Detach();
        UiTest::TearDown();
    }
    void Relay(UINT nMsg, int x, int y)
    {
        // Takes client coordinates of the parent, as a mouse message carries them; RelayEvent sees
        // the message as if it came from the message loop.
        MSG msg{m_hParent, nMsg, 0, MAKELPARAM(x, y), 0, {0, 0}};
        m_tip.RelayEvent(&msg);
    }

    HWND m_hParent = nullptr;
    CWnd m_parent;
    CToolTipCtrl m_tip;
};

TEST_F(ToolTipCtrlTest, ARectToolShowsAfterTheInitialDelayAsksForItsTextAndPops)
{
    TestParent().fnNotify = [](NMHDR* p) -> LRESULT {
        // The tool has no text of its own, so the control asks for it here. Four units are copied:
        // three characters and the terminating zero.
        if (p->code == TTN_NEEDTEXTW)
            std::memcpy(reinterpret_cast<NMTTDISPINFOW*>(p)->szText, u"下一页", 4 * sizeof(WCHAR));
        return 0;
    };
    const CRect rcTool(10, 10, 60, 40);
    ASSERT_TRUE(m_tip.AddTool(&m_parent, LPSTR_TEXTCALLBACKW, &rcTool, 104));
    EXPECT_FALSE(m_tip.AddTool(&m_parent, LPSTR_TEXTCALLBACKW, &rcTool, 104));  // the same tool twice
    m_tip.SetDelayTime(TTDT_INITIAL, 300);
    m_tip.SetDelayTime(TTDT_AUTOPOP, 2000);
    // Both are needed: the injected move puts the cursor where the tip will be placed, and the
    // relayed message tells the control that the mouse is over the tool.
    LumoraInjectMouseMove(120, 120);
    Relay(WM_MOUSEMOVE, 20, 20);
    // One millisecond short of the initial delay of 300; the next step reaches it exactly.
    CHeadlessHost::Get().RunFor(299);
    EXPECT_FALSE(m_tip.IsWindowVisible());
    CHeadlessHost::Get().RunFor(1);
    ASSERT_TRUE(m_tip.IsWindowVisible());
    // Below the cursor, on the tip's own colours.
    CRect rcTip;
    m_tip.GetWindowRect(&rcTip);
    EXPECT_EQ(rcTip.left, 120);
    EXPECT_GT(rcTip.top, 120);
    // Paints the windows first, since the pixels are read straight afterwards.
    LumoraUpdateAllWindows();
    EXPECT_EQ(LumoraGetWindowPixel(m_tip, 1, 1), GetSysColor(COLOR_INFOBK));
    // The outermost pixel belongs to a border in the text colour, the one inside it to the
    // background.
    EXPECT_EQ(LumoraGetWindowPixel(m_tip, 0, 0), GetSysColor(COLOR_INFOTEXT));
    CHeadlessHost::Get().RunFor(2000);
    EXPECT_FALSE(m_tip.IsWindowVisible());
    // The text is asked for before the tip shows, and asked for once.
    const std::vector<UINT> expected = {TTN_NEEDTEXTW, TTN_SHOW, TTN_POP};
    EXPECT_EQ(TestParent().Codes(WM_NOTIFY), expected);
    ASSERT_FALSE(TestParent().arrEvents.empty());
    EXPECT_EQ(TestParent().arrEvents[0].nID, 104u);
}

TEST_F(ToolTipCtrlTest, LeavingTheToolOrClickingCancelsTheTip)
{
    const CRect rcTool(10, 10, 60, 40);
    ASSERT_TRUE(m_tip.AddTool(&m_parent, u"fixed", &rcTool, 7));
    m_tip.SetDelayTime(TTDT_INITIAL, 100);
    Relay(WM_MOUSEMOVE, 20, 20);
    // Leaving the tool drops the pending delay, so even 500 ms later nothing appears.
    Relay(WM_MOUSEMOVE, 200, 150);  // off every tool before the delay ends
    CHeadlessHost::Get().RunFor(500);
    EXPECT_FALSE(m_tip.IsWindowVisible());
    Relay(WM_MOUSEMOVE, 20, 20);
    CHeadlessHost::Get().RunFor(100);
    EXPECT_TRUE(m_tip.IsWindowVisible());
    // A button press hides the tip at once, without any clock time passing.
    Relay(WM_LBUTTONDOWN, 20, 20);
    EXPECT_FALSE(m_tip.IsWindowVisible());
    // A deactivated control shows nothing.
    m_tip.Activate(FALSE);
    // The mouse goes off the tool and back on, so that this is a fresh entry which would show the
    // tip if the control were active.
    Relay(WM_MOUSEMOVE, 200, 150);
    Relay(WM_MOUSEMOVE, 20, 20);
    CHeadlessHost::Get().RunFor(500);
    EXPECT_FALSE(m_tip.IsWindowVisible());
}

TEST_F(ToolTipCtrlTest, ATrackingToolIsPlacedExactlyAndMovedByTheProgram)
{
    // The record the page view builds: size 44, TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE.
    TTTOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE_32;
    ti.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    ASSERT_EQ(ti.uFlags, 161u);
    ti.hwnd = m_hParent;
    // With TTF_IDISHWND the id is itself a window handle.
    ti.uId = reinterpret_cast<UINT_PTR>(m_hParent);
    ti.lpszText = const_cast<LPWSTR>(u"3 / 10");
    ASSERT_TRUE(m_tip.SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
    // The position is set before tracking is switched on, so the tip appears at its place straight
    // away. Both halves of the packed value are screen coordinates.
    m_tip.SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(400, 300));
    m_tip.SendMessage(TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
    ASSERT_TRUE(m_tip.IsWindowVisible());
    CRect rc;
    m_tip.GetWindowRect(&rc);
    EXPECT_EQ(rc.TopLeft(), CPoint(400, 300));
    m_tip.SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(410, 320));
    m_tip.GetWindowRect(&rc);
    EXPECT_EQ(rc.TopLeft(), CPoint(410, 320));
    // Relayed mouse input leaves a tracked tip alone, and no auto-pop hides it.
    Relay(WM_MOUSEMOVE, 5, 5);
    // A whole minute on the clock, in which an ordinary tip would have been hidden by the auto-pop
    // delay.
    CHeadlessHost::Get().RunFor(60000);
    EXPECT_TRUE(m_tip.IsWindowVisible());
    m_tip.SendMessage(TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
    EXPECT_FALSE(m_tip.IsWindowVisible());
}

TEST_F(ToolTipCtrlTest, ToolsAreFoundEditedAndRemoved)
{
    // The two rectangles share the edge x = 50. The right side of a rectangle does not belong to
    // it, so the tools do not overlap.
    const CRect rcA(0, 0, 50, 50);
    const CRect rcB(50, 0, 100, 50);
    ASSERT_TRUE(m_tip.AddTool(&m_parent, u"alpha", &rcA, 1));
    ASSERT_TRUE(m_tip.AddTool(&m_parent, u"beta", &rcB, 2));
    EXPECT_EQ(m_tip.GetToolCount(), 2);
    WCHAR sz[80] = {};
    TTTOOLINFOW ti{};
    // HitTest writes the tool's text into this buffer.
    ti.lpszText = sz;
    ASSERT_TRUE(m_tip.HitTest(&m_parent, CPoint(60, 10), &ti));
    EXPECT_EQ(ti.uId, 2u);
    EXPECT_EQ(CString(sz), u"beta");
    // y = 60 is below both rectangles, which end at 50.
    EXPECT_FALSE(m_tip.HitTest(&m_parent, CPoint(10, 60), &ti));
    m_tip.UpdateTipText(u"gamma", &m_parent, 1);
    CString str;
    m_tip.GetText(str, &m_parent, 1);
    EXPECT_EQ(str, u"gamma");
    const CRect rcMoved(0, 100, 50, 150);
    m_tip.SetToolRect(&m_parent, 1, &rcMoved);
    // The tool is found at its new place, y from 100 to 150, under its old id.
    ASSERT_TRUE(m_tip.HitTest(&m_parent, CPoint(10, 120), &ti));
    EXPECT_EQ(ti.uId, 1u);
    m_tip.DelTool(&m_parent, 1);
    EXPECT_EQ(m_tip.GetToolCount(), 1);
    EXPECT_FALSE(m_tip.HitTest(&m_parent, CPoint(10, 120), &ti));
}

TEST_F(ToolTipCtrlTest, DelaysFollowTheDoubleClickTimeAndTheWidthWrapsText)
{
    const int nDouble = static_cast<int>(GetDoubleClickTime());
    // Until something is set, the delays derive from the double-click time: one times it to show,
    // ten times it to hide, a fifth of it to show again.
    EXPECT_EQ(m_tip.GetDelayTime(TTDT_INITIAL), nDouble);
    EXPECT_EQ(m_tip.GetDelayTime(TTDT_AUTOPOP), nDouble * 10);
    EXPECT_EQ(m_tip.GetDelayTime(TTDT_RESHOW), nDouble / 5);
    // A single value sets the three delays in the same ratio: 200 gives 200 * 10 = 2000 and 200 /
    // 5 = 40.
    m_tip.SetDelayTime(200);
    EXPECT_EQ(m_tip.GetDelayTime(TTDT_AUTOPOP), 2000);
    EXPECT_EQ(m_tip.GetDelayTime(TTDT_RESHOW), 40);
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.hwnd = m_hParent;
    ti.uId = 5;
    ti.rect = RECT{0, 0, 10, 10};
    ti.lpszText = const_cast<LPWSTR>(u"a long tip that needs more than one line");
    ASSERT_TRUE(m_tip.SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
    // Measured while no width limit is set, so the text stays on one line. The low word is the
    // width, the high word the height.
    const LRESULT nWide = m_tip.SendMessage(TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&ti));
    // Returns the former limit, where -1 means none.
    EXPECT_EQ(m_tip.SetMaxTipWidth(512), -1);
    EXPECT_EQ(m_tip.GetMaxTipWidth(), 512);
    // 60 pixels are too few for the text, so it wraps: the bubble becomes narrower and higher than
    // before.
    m_tip.SetMaxTipWidth(60);
    const LRESULT nNarrow = m_tip.SendMessage(TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&ti));
    EXPECT_LT(LOWORD(nNarrow), LOWORD(nWide));
    EXPECT_GT(HIWORD(nNarrow), HIWORD(nWide));
}

} // namespace
