/*
 * Tests how default window handling treats a frame window: hit codes, moving by the caption,
 * sizing by the border and the close box. FrameProc notes the messages of interest in the list
 * behind FrameEvents and passes on those whose default action is needed. MakeFrame creates the
 * window and empties the list, Drag plays a press, two moves and a release, and the tests then
 * compare the recorded messages and the window rectangle. The list keeps growing over several
 * drags within a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/SystemMetrics.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

class FrameTrackTest : public UiTest {};

struct FrameEvent {
    UINT nMsg;
    // The dragged edge for WM_SIZING and the command for WM_SYSCOMMAND; the messages recorded
    // without one have 0.
    WPARAM wParam;
    RECT rc;  // the proposed rectangle of WM_SIZING and WM_MOVING
};

std::vector<FrameEvent>& FrameEvents()
{
    static std::vector<FrameEvent> arr;
    return arr;
}

// Widths snap to tens while sizing, and no window gets smaller than 200 x 150.
LRESULT FrameProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_GETMINMAXINFO: {
        auto* pInfo = reinterpret_cast<MINMAXINFO*>(lParam);
        // The structure arrives with defaults filled in, and the procedure overrides only the
        // smallest size.
        EXPECT_GT(pInfo->ptMaxTrackSize.x, 0);
        pInfo->ptMinTrackSize = {200, 150};
        FrameEvents().push_back({nMsg, 0, {}});
        return 0;
    }
    case WM_SIZING: {
        auto* prc = reinterpret_cast<RECT*>(lParam);
        // Integer division rounds the width down to tens: 257 / 10 * 10 = 250. The right edge is
        // what gives way, even when the left one is dragged.
        prc->right = prc->left + (prc->right - prc->left) / 10 * 10;
        FrameEvents().push_back({nMsg, wParam, *prc});
        return TRUE;
    }
    case WM_MOVING:
        FrameEvents().push_back({nMsg, wParam, *reinterpret_cast<RECT*>(lParam)});
        return TRUE;
    case WM_ENTERSIZEMOVE:
    case WM_EXITSIZEMOVE:
    case WM_CLOSE:
        FrameEvents().push_back({nMsg, 0, {}});
        // Default handling must still run: it starts the move or size loop on WM_SYSCOMMAND and
        // destroys the window on WM_CLOSE.
        break;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of the command for itself, so they are masked off
        // before comparing with SC_MOVE or SC_CLOSE.
        FrameEvents().push_back({nMsg, wParam & 0xFFF0, {}});
        break;
    default:
        break;
    }
    return DefWindowProcW(hWnd, nMsg, wParam, lParam);
}

HWND MakeFrame()
{
    static bool bRegistered = false;
    // The class outlives a single test, and registering the same name twice would fail.
    if (!bRegistered) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = FrameProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1));
        wc.lpszClassName = u"LumoraFrameTrackTest";
        bRegistered = RegisterClassW(&wc) != 0;
    }
    HWND h = CreateWindowExW(0, u"LumoraFrameTrackTest", u"框架", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                             nullptr, nullptr, nullptr, nullptr);
    // Handles the messages of creation first, so that the list cleared next holds only what the
    // test causes.
    CHeadlessHost::Get().PumpMessages();
    FrameEvents().clear();
    return h;
}

// The press is delivered now; the rest of the drag is script the tracking loop waits for,
// so it reaches the window that holds the capture wherever the pointer goes.
void Drag(POINT ptFrom, POINT ptTo)
{
    auto& host = CHeadlessHost::Get();
    LumoraInjectMouseMove(ptFrom.x, ptFrom.y);
    LumoraInjectMouseButton(VK_LBUTTON, TRUE, ptFrom.x, ptFrom.y);
    host.QueueMouseMove((ptFrom.x + ptTo.x) / 2, (ptFrom.y + ptTo.y) / 2);
    host.QueueMouseMove(ptTo.x, ptTo.y);
    host.QueueStep([=] { LumoraInjectMouseButton(VK_LBUTTON, FALSE, ptTo.x, ptTo.y); });
    host.PumpMessages();
}

std::vector<UINT> Messages()
{
    std::vector<UINT> out;
    // Repeats in a row are reported once, so the expected lists do not depend on how many moves a
    // drag produces.
    for (const FrameEvent& e : FrameEvents())
        if (out.empty() || out.back() != e.nMsg)
            out.push_back(e.nMsg);
    return out;
}

RECT WindowRectOf(HWND h)
{
    RECT rc;
    GetWindowRect(h, &rc);
    return rc;
}

TEST_F(FrameTrackTest, TheFrameAndCaptionAnswerTheirHitCodes)
{
    HWND h = MakeFrame();
    const int nFrame = GetSystemMetrics(SM_CXFRAME);
    const int nCaption = GetSystemMetrics(SM_CYCAPTION);
    struct Case {
        int x, y;
        LRESULT nHit;
    };
    // The window covers 100 to 399 across and 100 to 299 down, since the right and bottom edges at
    // 400 and 300 lie outside it.
    const Case kCases[] = {
        {100, 100, HTTOPLEFT},          {399, 100, HTTOPRIGHT},        {100, 299, HTBOTTOMLEFT},
        {399, 299, HTBOTTOMRIGHT},      {100, 200, HTLEFT},            {399, 200, HTRIGHT},
        {250, 100, HTTOP},              {250, 299, HTBOTTOM},          {200, 100 + nFrame + 2, HTCAPTION},
        {399 - nFrame - 3, 100 + nFrame + 3, HTCLOSE}, {250, 100 + nFrame + nCaption + 20, HTCLIENT},
        {450, 200, HTNOWHERE},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y)), c.nHit);
    }
}

TEST_F(FrameTrackTest, DraggingTheCaptionMovesTheWindowAndEscapePutsItBack)
{
    HWND h = MakeFrame();
    const int yCaption = 100 + GetSystemMetrics(SM_CXFRAME) + 3;
    Drag({200, yCaption}, {230, yCaption + 40});
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_SYSCOMMAND, WM_GETMINMAXINFO, WM_ENTERSIZEMOVE, WM_MOVING, WM_EXITSIZEMOVE}));
    EXPECT_EQ(FrameEvents()[0].wParam, static_cast<WPARAM>(SC_MOVE));
    const RECT rc = WindowRectOf(h);
    // The pointer went 30 right and 40 down, and so did the corner from (100, 100).
    EXPECT_EQ(rc.left, 130);
    EXPECT_EQ(rc.top, 140);
    EXPECT_EQ(rc.right - rc.left, 300);

    // Esc during the drag leaves the window where it started.
    auto& host = CHeadlessHost::Get();
    // The caption now lies 40 lower, after the first drag.
    LumoraInjectMouseMove(200, yCaption + 40);
    LumoraInjectMouseButton(VK_LBUTTON, TRUE, 200, yCaption + 40);
    // Moves the window before Esc, so that there is a change to take back.
    host.QueueMouseMove(260, yCaption + 60);
    host.QueueKey(VK_ESCAPE);
    host.QueueStep([=] { LumoraInjectMouseButton(VK_LBUTTON, FALSE, 260, yCaption + 60); });
    Pump();
    host.ClearSteps();  // the releases left after the loop ended
    EXPECT_EQ(WindowRectOf(h).left, 130);
    EXPECT_EQ(WindowRectOf(h).top, 140);
}

TEST_F(FrameTrackTest, SizingKeepsTheOppositeEdgeTheLimitsAndTheOwnersChanges)
{
    HWND h = MakeFrame();
    // The bottom-right corner pulled far in stops at the smallest size.
    Drag({399, 299}, {150, 150});
    ASSERT_FALSE(FrameEvents().empty());
    // Ends up at the last WM_SIZING of the drag.
    const FrameEvent* pSizing = nullptr;
    for (const FrameEvent& e : FrameEvents())
        if (e.nMsg == WM_SIZING)
            pSizing = &e;
    ASSERT_NE(pSizing, nullptr);
    EXPECT_EQ(pSizing->wParam, static_cast<WPARAM>(WMSZ_BOTTOMRIGHT));
    RECT rc = WindowRectOf(h);
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.top, 100);
    // Following the pointer would give 51 x 51, but the limits from WM_GETMINMAXINFO hold it at
    // 200 x 150.
    EXPECT_EQ(rc.right - rc.left, 200);
    EXPECT_EQ(rc.bottom - rc.top, 150);

    // The left edge pulled out moves alone; the owner's snapping to tens is what the window takes.
    Drag({100, 200}, {43, 200});
    // The window spanned 100 to 300, so the left edge at 43 makes it 257 wide; the owner then sets
    // the right edge to 293.
    rc = WindowRectOf(h);
    EXPECT_EQ(rc.left, 43);
    EXPECT_EQ(rc.top, 100);
    EXPECT_EQ(rc.right - rc.left, 250);  // 257 snapped by the owner
    EXPECT_EQ(rc.bottom - rc.top, 150);
}

TEST_F(FrameTrackTest, TheCloseBoxClosesOnlyWhenReleasedOnIt)
{
    HWND h = MakeFrame();
    const int nFrame = GetSystemMetrics(SM_CXFRAME);
    const POINT ptClose{399 - nFrame - 3, 100 + nFrame + 3};
    // Pressed on the box but released in the client area: neither a command nor a close may
    // follow.
    Drag(ptClose, {250, 250});
    EXPECT_TRUE(IsWindow(h));
    EXPECT_TRUE(Messages().empty());
    Drag(ptClose, ptClose);
    EXPECT_FALSE(IsWindow(h));
    // The first drag recorded nothing, so these entries belong to the second one.
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE}));
    EXPECT_EQ(FrameEvents()[0].wParam, static_cast<WPARAM>(SC_CLOSE));
}

} // namespace
