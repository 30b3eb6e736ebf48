/*
 * Drives a slider by calls, keys and injected mouse input, and checks its position together with
 * what its parent hears. ScrollParentProc writes the notifications into two global lists, which
 * MakeScrollParent empties, so each test has to make its parent before it acts. Mouse input takes
 * effect only after Pump.
 */
#include <gtest/gtest.h>

#include "platform/ui/SliderCtrl.h"
#include "platform/ui/tests/ControlTestParent.h"

namespace slider_ctrl_test {

class SliderCtrlTest : public UiTest {};

// The scroll messages the parent got, as (code, position).
std::vector<std::pair<UINT, UINT>> g_arrScrolls;
// Released captures, with the position the slider had when it told.
std::vector<int> g_arrReleased;
LRESULT ScrollParentProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_HSCROLL)
        g_arrScrolls.emplace_back(LOWORD(wParam), HIWORD(wParam));
    if (nMsg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == NM_RELEASEDCAPTURE) {
        // The capture must already be gone when the parent is told of its release.
        EXPECT_EQ(::GetCapture(), nullptr);
        // Asks the sender for its position at once, inside the notification, to show that the
        // final value is set before the parent hears of it.
        g_arrReleased.push_back(static_cast<int>(::SendMessageW(reinterpret_cast<NMHDR*>(lParam)->hwndFrom, TBM_GETPOS, 0, 0)));
    }
    return DefWindowProcW(hWnd, nMsg, wParam, lParam);
}

HWND MakeScrollParent()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = ScrollParentProc;
    wc.lpszClassName = u"LumoraSliderParent";
    // A second registration of the same name fails and changes nothing, as the class from the
    // earlier test is still there; the result is therefore not checked.
    RegisterClassW(&wc);
    g_arrScrolls.clear();
    g_arrReleased.clear();
    return CreateWindowExW(0, u"LumoraSliderParent", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr,
                           nullptr, nullptr);
}

TEST_F(SliderCtrlTest, KeysAndDragsMoveThePositionAndEndWithEndTrack)
{
    HWND hParent = MakeScrollParent();
    CWnd parent;
    parent.Attach(hParent);
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS, CRect(0, 0, 216, 40), &parent, 3));
    slider.SetRange(0, 200);
    slider.SetPageSize(50);
    slider.SetPos(100);
    EXPECT_EQ(slider.GetPos(), 100);
    slider.SetPos(500);
    EXPECT_EQ(slider.GetPos(), 200);  // clamped, and never notified
    EXPECT_TRUE(g_arrScrolls.empty());
    slider.SetPos(100);
    slider.SetFocus();
    // Right adds one line, 100 to 101; VK_PRIOR then takes off one page of 50, which gives 51.
    PressKey(VK_RIGHT);
    PressKey(VK_PRIOR);
    EXPECT_EQ(slider.GetPos(), 51);
    // Line and page codes carry position 0, so a parent has to ask the slider where it stands.
    // Each key press closes with its own TB_ENDTRACK.
    const std::vector<std::pair<UINT, UINT>> expectedKeys = {
        {TB_LINEDOWN, 0}, {TB_ENDTRACK, 0}, {TB_PAGEUP, 0}, {TB_ENDTRACK, 0}};
    EXPECT_EQ(g_arrScrolls, expectedKeys);
    EXPECT_TRUE(g_arrReleased.empty()) << "keys hold no capture";
    g_arrScrolls.clear();
    // Drag the thumb from its place to the channel's end.
    CRect rcThumb;
    slider.GetThumbRect(&rcThumb);
    CRect rcChannel;
    slider.GetChannelRect(&rcChannel);
    // The rectangles are in client coordinates while injected input is in screen coordinates,
    // hence the conversions.
    POINT pt = rcThumb.CenterPoint();
    slider.ClientToScreen(&pt);
    LumoraInjectMouseButton(VK_LBUTTON, TRUE, pt.x, pt.y);
    Pump();
    // 20 pixels beyond the channel, so the position has to stop at the maximum of 200.
    POINT ptEnd{rcChannel.right + 20, rcThumb.CenterPoint().y};
    slider.ClientToScreen(&ptEnd);
    LumoraInjectMouseMove(ptEnd.x, ptEnd.y);
    Pump();
    LumoraInjectMouseButton(VK_LBUTTON, FALSE, ptEnd.x, ptEnd.y);
    Pump();
    EXPECT_EQ(slider.GetPos(), 200);
    // Unlike the keys, the two thumb codes carry the position in the high word.
    const std::vector<std::pair<UINT, UINT>> expectedDrag = {
        {TB_THUMBTRACK, 200}, {TB_THUMBPOSITION, 200}, {TB_ENDTRACK, 0}};
    EXPECT_EQ(g_arrScrolls, expectedDrag);
    // One release for the whole drag, told when the slider already stood at 200.
    EXPECT_EQ(g_arrReleased, (std::vector<int>{200}));
    slider.DestroyWindow();
    parent.Detach();
}

TEST_F(SliderCtrlTest, TicksCountTheEndsAndTheFrequency)
{
    HWND hParent = MakeScrollParent();
    CWnd parent;
    parent.Attach(hParent);
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS, CRect(0, 0, 200, 40), &parent, 3));
    slider.SetRange(0, 10);
    slider.SetTicFreq(5);
    // Ticks at 0, 5 and 10.
    EXPECT_EQ(slider.GetNumTics(), 3);
    slider.SetTicFreq(3);
    // The range's end has a tick even though 10 is no multiple of 3.
    EXPECT_EQ(slider.GetNumTics(), 5);  // 0, 3, 6, 9, 10
    // 11 lies outside the range of 0 to 10, so no tick is set.
    EXPECT_FALSE(slider.SetTic(11));
    slider.DestroyWindow();
    parent.Detach();
}

} // namespace slider_ctrl_test
