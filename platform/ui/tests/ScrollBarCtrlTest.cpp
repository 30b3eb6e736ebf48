/*
 * Checks a scroll bar control through the messages its parent gets and the pixels it paints.
 * ScrollBarFixture makes a parent whose window procedure records scroll messages in g_arrScrolls,
 * and a bar on it; tests then send keys or injected mouse input and compare the recorded codes.
 * The parent never moves the bar, so the tests can tell what the bar does itself from what it
 * leaves to its owner. The record is shared by the whole file, so only one fixture should be alive
 * at a time.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/ui/ScrollBarCtrl.h"
#include "platform/ui/tests/ControlTestParent.h"

namespace {

class ScrollBarCtrlTest : public UiTest {};

// One scroll message as the parent got it: the code is the low word of wParam, the position the
// high word.
struct ScrollEvent {
    UINT nMsg;
    UINT nCode;
    UINT nPos;
    HWND hWndBar;
    bool operator==(const ScrollEvent&) const = default;
};

// Global because a window procedure is a plain function with no object to record into.
std::vector<ScrollEvent> g_arrScrolls;
LRESULT ScrollParentProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_HSCROLL || nMsg == WM_VSCROLL)
        g_arrScrolls.push_back({nMsg, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
    return DefWindowProcW(hWnd, nMsg, wParam, lParam);
}

// A parent that records its scroll messages, with one bar of the given style, 0..99, page 10.
class ScrollBarFixture {
public:
    explicit ScrollBarFixture(DWORD dwBarStyle, const CRect& rcBar)
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ScrollParentProc;
        wc.lpszClassName = u"LumoraScrollBarParent";
        // Later fixtures register the same name again. The result is not checked, as the class
        // from the first time serves them too.
        RegisterClassW(&wc);
        g_arrScrolls.clear();
        m_parent.Attach(CreateWindowExW(0, u"LumoraScrollBarParent", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200,
                                        nullptr, nullptr, nullptr, nullptr));
        EXPECT_TRUE(m_bar.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | dwBarStyle, rcBar, &m_parent, 7));
        // With a page of 10 in 0..99 the last reachable position is 99 - 10 + 1 = 90.
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
        m_bar.SetScrollInfo(&si);
        // Drops whatever the set-up may have sent, so a test sees only its own messages.
        g_arrScrolls.clear();
    }
    ~ScrollBarFixture()
    {
        // The bar goes before its parent. Detach then hands the parent's handle over, so the
        // wrapper does not destroy it a second time.
        m_bar.DestroyWindow();
        ::DestroyWindow(m_parent.Detach());
    }
    std::vector<std::pair<UINT, UINT>> Codes() const
    {
        std::vector<std::pair<UINT, UINT>> arr;
        for (const auto& e : g_arrScrolls)
            arr.emplace_back(e.nCode, e.nPos);
        return arr;
    }
    CWnd m_parent;
    CScrollBar m_bar;
};

TEST_F(ScrollBarCtrlTest, MessagesKeepThePositionInsideRangeAndPage)
{
    ScrollBarFixture f(SBS_VERT, CRect(10, 10, 27, 170));
    CScrollBar& bar = f.m_bar;
    // The setters return the position they replace, so each call also confirms the one before it.
    EXPECT_EQ(bar.SetScrollPos(200), 0);
    EXPECT_EQ(bar.GetScrollPos(), 90);  // the last position is max - page + 1
    EXPECT_EQ(::SetScrollPos(bar.m_hWnd, SB_CTL, -5, TRUE), 90);
    EXPECT_EQ(::GetScrollPos(bar.m_hWnd, SB_CTL), 0);
    bar.SetScrollPos(40);
    bar.SetScrollRange(0, 20);
    int nMin = -1, nMax = -1;
    bar.GetScrollRange(&nMin, &nMax);
    EXPECT_EQ(nMin, 0);
    EXPECT_EQ(nMax, 20);
    // The page is still 10, so the last position is now 20 - 10 + 1 = 11 and 40 comes down to it.
    EXPECT_EQ(bar.GetScrollPos(), 11);  // narrowed with the range
    bar.SetScrollRange(5, 1);           // an inverted range is empty at its start
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(bar.GetScrollInfo(&si));
    EXPECT_EQ(si.nMin, 5);
    EXPECT_EQ(si.nMax, 5);
    // A range of one value has room for a page of one, so the page of 10 is cut as well.
    EXPECT_EQ(si.nPage, 1u);
    EXPECT_EQ(si.nPos, 5);
    EXPECT_EQ(si.nTrackPos, 5);
    EXPECT_TRUE(g_arrScrolls.empty());  // setting never notifies
}

TEST_F(ScrollBarCtrlTest, KeysSendTheirCodesToTheParentAndLeaveThePositionToIt)
{
    ScrollBarFixture f(SBS_HORZ, CRect(10, 10, 210, 27));
    f.m_bar.SetScrollPos(30);
    f.m_bar.SetFocus();
    // VK_UP is sent to a horizontal bar on purpose: it has to answer the arrow keys of either
    // direction.
    for (UINT nKey : {VK_RIGHT, VK_UP, VK_NEXT, VK_PRIOR, VK_HOME, VK_END})
        PressKey(nKey);
    const std::vector<std::pair<UINT, UINT>> expected = {
        {SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}, {SB_LINEUP, 0},   {SB_ENDSCROLL, 0}, {SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0},
        {SB_PAGEUP, 0},   {SB_ENDSCROLL, 0}, {SB_TOP, 0},      {SB_ENDSCROLL, 0}, {SB_BOTTOM, 0},   {SB_ENDSCROLL, 0}};
    // Each key gives its code and then SB_ENDSCROLL. The position is 0 throughout, since only the
    // thumb codes carry one.
    EXPECT_EQ(f.Codes(), expected);
    ASSERT_FALSE(g_arrScrolls.empty());
    EXPECT_EQ(g_arrScrolls[0].nMsg, static_cast<UINT>(WM_HSCROLL));
    EXPECT_EQ(g_arrScrolls[0].hWndBar, f.m_bar.m_hWnd);
    EXPECT_EQ(f.m_bar.GetScrollPos(), 30);
    // Tells a dialog to leave the arrow keys to the bar instead of using them to move the focus.
    EXPECT_EQ(::SendMessageW(f.m_bar.m_hWnd, WM_GETDLGCODE, 0, 0), static_cast<LRESULT>(DLGC_WANTARROWS));
}

TEST_F(ScrollBarCtrlTest, PressesOnArrowsAndPageAreasRepeatWhileHeld)
{
    // 17 wide, 160 high: arrows of 17 at either end, the thumb at the top.
    ScrollBarFixture f(SBS_VERT, CRect(10, 10, 27, 170));
    struct Case {
        int y;
        UINT nCode;
    };
    // The arrows cover 0 to 16 and 143 to 159, so 5 and 155 hit them, while 120 lies in the track
    // below the thumb.
    for (const Case& c : {Case{5, SB_LINEUP}, Case{155, SB_LINEDOWN}, Case{120, SB_PAGEDOWN}}) {
        SCOPED_TRACE(c.y);
        g_arrScrolls.clear();
        POINT pt{8, c.y};
        f.m_bar.ClientToScreen(&pt);
        LumoraInjectMouseButton(VK_LBUTTON, TRUE, pt.x, pt.y);
        Pump();
        CHeadlessHost::Get().RunFor(500);  // 400 ms before the first repeat, then every 50 ms
        LumoraInjectMouseButton(VK_LBUTTON, FALSE, pt.x, pt.y);
        Pump();
        const auto codes = f.Codes();
        // The press sends one code, the repeats at 400 and 450 ms two more, and the release
        // SB_ENDSCROLL. A repeat at exactly 500 ms may or may not be counted, hence a lower bound.
        ASSERT_GE(codes.size(), 4u);
        EXPECT_EQ(codes.front(), std::make_pair(c.nCode, 0u));
        EXPECT_EQ(codes[1], std::make_pair(c.nCode, 0u));
        EXPECT_EQ(codes.back(), std::make_pair(static_cast<UINT>(SB_ENDSCROLL), 0u));
        EXPECT_EQ(g_arrScrolls.front().nMsg, static_cast<UINT>(WM_VSCROLL));
    }
    // Above the thumb at the top there is no page area: a press there is on the thumb.
    g_arrScrolls.clear();
    // Sends the thumb to the bottom, so that 60 is now in the page area above it.
    f.m_bar.SetScrollPos(90);
    POINT pt{8, 60};
    f.m_bar.ClientToScreen(&pt);
    LumoraInjectMouseButton(VK_LBUTTON, TRUE, pt.x, pt.y);
    // Released before any time passes, so there is a single code and no repeat.
    LumoraInjectMouseButton(VK_LBUTTON, FALSE, pt.x, pt.y);
    Pump();
    const std::vector<std::pair<UINT, UINT>> expected = {{SB_PAGEUP, 0}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(f.Codes(), expected);
}

TEST_F(ScrollBarCtrlTest, DraggingTheThumbTracksAndEndsWithItsPosition)
{
    ScrollBarFixture f(SBS_VERT, CRect(10, 10, 27, 170));
    // The track is 126 pixels with a thumb of 12: 114 pixels stand for positions 0..90.
    POINT ptDown{8, 20};
    f.m_bar.ClientToScreen(&ptDown);
    LumoraInjectMouseButton(VK_LBUTTON, TRUE, ptDown.x, ptDown.y);
    Pump();
    // 57 of the 114 pixels is half the way, and half of 90 is 45.
    LumoraInjectMouseMove(ptDown.x, ptDown.y + 57);
    Pump();
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
    f.m_bar.GetScrollInfo(&si, SIF_TRACKPOS | SIF_POS);
    EXPECT_EQ(si.nTrackPos, 45);
    EXPECT_EQ(si.nPos, 0);  // the parent has not moved it
    // Far beyond the end of the bar: the drag goes on outside the window and stops at 90.
    LumoraInjectMouseMove(ptDown.x, ptDown.y + 500);
    Pump();
    LumoraInjectMouseButton(VK_LBUTTON, FALSE, ptDown.x, ptDown.y + 500);
    Pump();
    // Each move sends a track code with its position. The release sends the final position, then
    // the end code.
    const std::vector<std::pair<UINT, UINT>> expected = {
        {SB_THUMBTRACK, 45}, {SB_THUMBTRACK, 90}, {SB_THUMBPOSITION, 90}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(f.Codes(), expected);
    // The mouse must be let go with the button, or later input would still go to the bar.
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ScrollBarCtrlTest, ADisabledOrEmptyBarShowsNoThumbAndSendsNothingFromItsMiddle)
{
    ScrollBarFixture f(SBS_VERT, CRect(10, 10, 27, 170));
    // A range of a single value leaves nothing to scroll, so there is neither a thumb nor a page
    // area to press.
    f.m_bar.SetScrollRange(0, 0);
    POINT pt{8, 80};
    f.m_bar.ClientToScreen(&pt);
    LumoraInjectMouseButton(VK_LBUTTON, TRUE, pt.x, pt.y);
    LumoraInjectMouseButton(VK_LBUTTON, FALSE, pt.x, pt.y);
    Pump();
    EXPECT_TRUE(g_arrScrolls.empty());
    // The thumb's face colour is absent from the middle of an empty bar.
    EXPECT_EQ(ClientPixel(f.m_bar.m_hWnd, 8, 80), GetSysColor(COLOR_SCROLLBAR));
    f.m_bar.SetScrollRange(0, 99);
    // 22 is five pixels below the upper arrow, on the thumb when the position is 0.
    EXPECT_EQ(ClientPixel(f.m_bar.m_hWnd, 8, 22), GetSysColor(COLOR_BTNFACE));
    ::EnableScrollBar(f.m_bar.m_hWnd, SB_CTL, ESB_DISABLE_BOTH);
    // Disabling both arrows disables the window itself, and the thumb gives way to the track
    // colour.
    EXPECT_FALSE(f.m_bar.IsWindowEnabled());
    EXPECT_EQ(ClientPixel(f.m_bar.m_hWnd, 8, 22), GetSysColor(COLOR_SCROLLBAR));
}

} // namespace
