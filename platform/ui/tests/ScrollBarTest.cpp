/*
 * Injects mouse and key input and checks what a window's own vertical scroll bar and an up-down
 * control make of it. MakeScrolled builds a popup whose window procedure appends its WM_VSCROLL
 * messages to one static list, and the tests compare that list with the codes they expect after
 * the queue is pumped. The list outlives the windows, so it is cleared before a new sequence is
 * recorded. The up-down test reads back the control's position and its buddy's text instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/tests/ControlTestParent.h"

namespace {

class ScrollBarTest : public UiTest {};

struct ScrollCall {
    UINT nCode;
    int nPos;
    bool operator==(const ScrollCall&) const = default;
};

std::vector<ScrollCall>& ScrollCalls()
{
    static std::vector<ScrollCall> arr;
    return arr;
}

// A window that records its WM_VSCROLL codes and, like a view, moves to the position it is given.
LRESULT ScrolledProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_VSCROLL) {
        // The cast through short keeps the sign of a 16-bit position.
        ScrollCalls().push_back({LOWORD(wParam), static_cast<short>(HIWORD(wParam))});
        // Arrow, page and SB_THUMBTRACK codes are recorded but move nothing, so the bar stays at 0
        // from one arrow or page case to the next.
        if (LOWORD(wParam) == SB_THUMBPOSITION)
            SetScrollPos(hWnd, SB_VERT, static_cast<short>(HIWORD(wParam)), TRUE);
        return 0;
    }
    return DefWindowProcW(hWnd, nMsg, wParam, lParam);
}

HWND MakeScrolled()
{
    static bool bRegistered = false;
    // A class name can be registered only once per process, so later calls reuse it; a failed
    // attempt leaves the flag false and is tried again.
    if (!bRegistered) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ScrolledProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1));
        wc.lpszClassName = u"LumoraScrolledTest";
        bRegistered = RegisterClassW(&wc) != 0;
    }
    ScrollCalls().clear();
    HWND h = CreateWindowExW(0, u"LumoraScrolledTest", u"", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 100, 100, 200, 200,
                             nullptr, nullptr, nullptr, nullptr);
    // The last reachable position is 100 - 10 + 1 = 91, because the page of 10 must still fit in
    // the range 0 to 100. The tests rely on this 91.
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 0, 0};
    SetScrollInfo(h, SB_VERT, &si, TRUE);
    return h;
}

// A press and release on the bar at a height from the top of the bar, as queued input.
void PressBar(HWND h, int y)
{
    RECT rc;
    GetWindowRect(h, &rc);
    // The popup has no border, so the bar touches the right edge and half its width inwards is its
    // centre line.
    const int x = rc.right - GetSystemMetrics(SM_CXVSCROLL) / 2;
    LumoraInjectMouseButton(VK_LBUTTON, TRUE, x, rc.top + y);
    LumoraInjectMouseButton(VK_LBUTTON, FALSE, x, rc.top + y);
    CHeadlessHost::Get().PumpMessages();
}

TEST_F(ScrollBarTest, ArrowsAndPageAreasSendTheirCodesThenEndScroll)
{
    HWND h = MakeScrolled();
    const int nArrow = GetSystemMetrics(SM_CXVSCROLL);
    struct Case {
        int y;
        UINT nCode;
    };
    const Case kCases[] = {
        {nArrow / 2, SB_LINEUP},
        {200 - nArrow / 2, SB_LINEDOWN},
        {150, SB_PAGEDOWN},  // below the thumb, which stands at the top
    };
    // With an arrow of 17 pixels, for example, the first two presses land at heights 8 and 192 of
    // the 200.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.y);
        ScrollCalls().clear();
        PressBar(h, c.y);
        EXPECT_EQ(ScrollCalls(), (std::vector<ScrollCall>{{c.nCode, 0}, {SB_ENDSCROLL, 0}}));
    }
    // With the thumb at its lower end, the track just below the upper arrow becomes a page-up
    // area.
    SetScrollPos(h, SB_VERT, 91, TRUE);
    ScrollCalls().clear();
    PressBar(h, nArrow + 5);
    EXPECT_EQ(ScrollCalls(), (std::vector<ScrollCall>{{SB_PAGEUP, 0}, {SB_ENDSCROLL, 0}}));
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksThenSetsThePosition)
{
    HWND h = MakeScrolled();
    const int nArrow = GetSystemMetrics(SM_CXVSCROLL);
    RECT rc;
    GetWindowRect(h, &rc);
    const int x = rc.right - nArrow / 2;
    // From the thumb at the top down onto the lower arrow: past the end of the track.
    LumoraInjectMouseButton(VK_LBUTTON, TRUE, x, rc.top + nArrow + 2);
    LumoraInjectMouseMove(x, rc.top + 100);
    // The button is still down here, so this move continues the drag. Its position is held to 91
    // although the pointer has left the track.
    LumoraInjectMouseMove(x, rc.top + 195);
    LumoraInjectMouseButton(VK_LBUTTON, FALSE, x, rc.top + 195);
    Pump();
    const std::vector<ScrollCall>& calls = ScrollCalls();
    // Fatal on a mismatch, because the lines below index the list.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].nCode, static_cast<UINT>(SB_THUMBTRACK));
    EXPECT_GT(calls[0].nPos, 0);
    EXPECT_LT(calls[0].nPos, 91);
    EXPECT_EQ(calls[1], (ScrollCall{SB_THUMBTRACK, 91}));
    EXPECT_EQ(calls[2], (ScrollCall{SB_THUMBPOSITION, 91}));
    EXPECT_EQ(calls[3], (ScrollCall{SB_ENDSCROLL, 0}));
    // ScrolledProc stored this value when SB_THUMBPOSITION arrived; the tracking codes alone would
    // have left the bar at 0.
    EXPECT_EQ(GetScrollPos(h, SB_VERT), 91);
    // The thumb is drawn at the bottom of the track now.
    EXPECT_NE(GetSysColor(COLOR_SCROLLBAR), GetSysColor(COLOR_BTNFACE));
    // Paints what the new position made stale before pixels are read. The colour check above
    // matters too: with equal colours the two reads could not tell thumb from track.
    LumoraUpdateAllWindows();
    EXPECT_EQ(LumoraGetWindowPixel(h, 200 - nArrow / 2, nArrow + 5), GetSysColor(COLOR_SCROLLBAR));
    EXPECT_EQ(LumoraGetWindowPixel(h, 200 - nArrow / 2, 200 - nArrow - 5), GetSysColor(COLOR_BTNFACE));
}

TEST_F(ScrollBarTest, ArrowKeysOnTheBuddyStepTheUpDownControl)
{
    HWND hParent = MakeControlParent();
    // The second pass leaves out UDS_ARROWKEYS, to show that the keys reach the control only
    // through that style.
    for (DWORD dwArrowKeys : {UDS_ARROWKEYS, DWORD{0}}) {
        SCOPED_TRACE(dwArrowKeys);
        HWND hEdit = CreateWindowExW(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE, 10, 10, 60, 20, hParent, nullptr, nullptr,
                                     nullptr);
        HWND hSpin = CreateWindowExW(0, UPDOWN_CLASS, nullptr, WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | dwArrowKeys,
                                     70, 10, 16, 20, hParent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(330)),
                                     nullptr, nullptr);
        SendMessageW(hSpin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(hEdit), 0);
        SendMessageW(hSpin, UDM_SETRANGE32, 0, 10);
        SendMessageW(hSpin, UDM_SETPOS32, 0, 5);
        SetFocus(hEdit);
        PressKey(VK_UP);
        PressKey(VK_UP);
        PressKey(VK_DOWN);
        // From 5, two steps up and one down give 5 + 1 + 1 - 1 = 6; without the style the position
        // stays 5. UDS_SETBUDDYINT writes the same number into the edit.
        const LRESULT nExpected = dwArrowKeys ? 6 : 5;
        EXPECT_EQ(SendMessageW(hSpin, UDM_GETPOS32, 0, 0), nExpected);
        WCHAR sz[16] = {};
        GetWindowTextW(hEdit, sz, 16);
        EXPECT_EQ(CString(sz), dwArrowKeys ? u"6" : u"5");
        // The buddy outlives the control and keeps working.
        DestroyWindow(hSpin);
        PressKey(VK_UP);
        EXPECT_TRUE(IsWindow(hEdit));
        DestroyWindow(hEdit);
    }
    // The total over both passes: one for each of the three steps taken with UDS_ARROWKEYS, and
    // none from the second pass or from keys pressed after the control is gone.
    EXPECT_EQ(TestParent().Codes(WM_NOTIFY).size(), 3u);
}

} // namespace
