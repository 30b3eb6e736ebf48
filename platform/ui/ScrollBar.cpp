// The scroll bars a window has through WS_HSCROLL and WS_VSCROLL.
#include <algorithm>
#include <map>

#include "platform/gdi/Gdi.h"
#include "platform/ui/ScrollBarTrack.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowTable.h"

using lumora::ui::Lookup;
using lumora::ui::WindowData;

namespace lumora::scrollbar {
namespace {

// What is remembered for one standard bar of a window. A record made without a range starts at 0
// to 100, while a bar with no record reads as 0 to 0 in GetScrollInfo.
struct BarState {
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 100, 0, 0, 0};
    bool bDisabled = false;
    bool bDisableNoScroll = false;
    bool bTracking = false;  // the thumb is being dragged and stands at si.nTrackPos
};

// Keyed by window and SB_HORZ or SB_VERT. The map is made on first use and not destroyed at exit,
// so static destructors can still reach it.
std::map<std::pair<HWND, int>, BarState>& Bars()
{
    static auto* pBars = new std::map<std::pair<HWND, int>, BarState>;
    return *pBars;
}

// Gives the record of a bar, or null when there is none and bCreate is false. The pointer survives
// the adding of other bars, since a map does not move its nodes, but not the sweep of a later call
// once the window is gone.
BarState* FindBar(HWND hWnd, int nBar, bool bCreate)
{
    auto& bars = Bars();
    // Bars of windows that no longer exist are dropped as they are met.
    for (auto it = bars.begin(); it != bars.end();)
        it = IsWindow(it->first.first) ? std::next(it) : bars.erase(it);
    auto key = std::make_pair(hWnd, nBar);
    auto it = bars.find(key);
    if (it != bars.end())
        return &it->second;
    if (!bCreate)
        return nullptr;
    return &bars[key];
}

// Settles range, page and position in that order, as each limit depends on the one before. At the
// last position the page ends on nMax: for 0 to 99 with a page of 10 that is 90. With a page of 0
// the position may reach nMax itself.
void Normalise(SCROLLINFO& si)
{
    if (si.nMax < si.nMin)
        si.nMax = si.nMin;
    const UINT nRange = static_cast<UINT>(si.nMax - si.nMin + 1);
    si.nPage = std::min(si.nPage, nRange);
    const int nMaxPos = si.nMax - std::max(0, static_cast<int>(si.nPage) - 1);
    si.nPos = std::clamp(si.nPos, si.nMin, std::max(si.nMin, nMaxPos));
}

DWORD StyleBit(int nBar) { return nBar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

void RedrawFrame(HWND hWnd) { RedrawWindow(hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOERASE | RDW_NOCHILDREN); }

} // namespace
} // namespace lumora::scrollbar

int SetScrollInfo(HWND hWnd, int nBar, LPCSCROLLINFO psi, BOOL bRedraw)
{
    if (!psi || !IsWindow(hWnd))
        return 0;
    if (nBar == SB_CTL)
        return static_cast<int>(SendMessageW(hWnd, SBM_SETSCROLLINFO, bRedraw, reinterpret_cast<LPARAM>(psi)));
    if (nBar != SB_HORZ && nBar != SB_VERT)
        return 0;
    auto* pBar = lumora::scrollbar::FindBar(hWnd, nBar, true);
    SCROLLINFO& si = pBar->si;
    if (psi->fMask & SIF_RANGE) {
        si.nMin = psi->nMin;
        si.nMax = psi->nMax;
    }
    if (psi->fMask & SIF_PAGE)
        si.nPage = psi->nPage;
    if (psi->fMask & SIF_POS)
        si.nPos = psi->nPos;
    if (psi->fMask & SIF_DISABLENOSCROLL)
        pBar->bDisableNoScroll = true;
    lumora::scrollbar::Normalise(si);
    // A bar with nothing to scroll hides (or, with SIF_DISABLENOSCROLL, shows disabled).
    if (psi->fMask & (SIF_RANGE | SIF_PAGE)) {
        // A page as large as the range leaves nothing to scroll: for 0 to 99 a page of 99 still
        // needs the bar and one of 100 does not. With a page of 0 only the range decides.
        const bool bNeeded = si.nMax > si.nMin && (si.nPage == 0 || si.nPage <= static_cast<UINT>(si.nMax - si.nMin));
        if (pBar->bDisableNoScroll) {
            pBar->bDisabled = !bNeeded;
            ShowScrollBar(hWnd, nBar, TRUE);
        } else {
            ShowScrollBar(hWnd, nBar, bNeeded);
        }
    }
    if (bRedraw)
        lumora::scrollbar::RedrawFrame(hWnd);
    return si.nPos;
}

BOOL GetScrollInfo(HWND hWnd, int nBar, LPSCROLLINFO psi)
{
    if (!psi || !IsWindow(hWnd))
        return FALSE;
    if (nBar == SB_CTL)
        return static_cast<BOOL>(SendMessageW(hWnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(psi)));
    // Reading makes no record. Without one the requested fields come back as zero and the result
    // is FALSE.
    auto* pBar = lumora::scrollbar::FindBar(hWnd, nBar, false);
    const SCROLLINFO si = pBar ? pBar->si : SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    if (psi->fMask & SIF_RANGE) {
        psi->nMin = si.nMin;
        psi->nMax = si.nMax;
    }
    if (psi->fMask & SIF_PAGE)
        psi->nPage = si.nPage;
    if (psi->fMask & SIF_POS)
        psi->nPos = si.nPos;
    if (psi->fMask & SIF_TRACKPOS)
        psi->nTrackPos = si.nTrackPos;
    return pBar != nullptr;
}

int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw)
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    const int nOld = GetScrollPos(hWnd, nBar);
    si.nPos = nPos;
    SetScrollInfo(hWnd, nBar, &si, bRedraw);
    return nOld;
}

int GetScrollPos(HWND hWnd, int nBar)
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hWnd, nBar, &si) ? si.nPos : 0;
}

BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
    SetScrollInfo(hWnd, nBar, &si, bRedraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hWnd, int nBar, LPINT pnMinPos, LPINT pnMaxPos)
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
    const BOOL bOk = GetScrollInfo(hWnd, nBar, &si);
    if (pnMinPos)
        *pnMinPos = si.nMin;
    if (pnMaxPos)
        *pnMaxPos = si.nMax;
    return bOk;
}

BOOL ShowScrollBar(HWND hWnd, int nBar, BOOL bShow)
{
    WindowData* p = Lookup(hWnd);
    if (!p)
        return FALSE;
    if (nBar == SB_CTL)
        return ShowWindow(hWnd, bShow ? SW_SHOW : SW_HIDE), TRUE;
    DWORD dwBits = nBar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : lumora::scrollbar::StyleBit(nBar);
    const DWORD dwOld = p->dwStyle;
    p->dwStyle = bShow ? (p->dwStyle | dwBits) : (p->dwStyle & ~dwBits);
    // A WM_SIZE handler that sets the scroll range again comes back here, and this test ends the
    // round once the style has settled.
    if (p->dwStyle != dwOld) {
        // The client area changes size.
        SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        // The outer size stays the same, so WM_SIZE is sent by hand to report the new client area.
        // Handlers of the frame change may have destroyed the window by then.
        if (IsWindow(hWnd)) {
            RECT rc;
            GetClientRect(hWnd, &rc);
            SendMessageW(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
        }
    }
    return TRUE;
}

BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows)
{
    if (!IsWindow(hWnd))
        return FALSE;
    if (wSBflags == static_cast<UINT>(SB_CTL)) {
        EnableWindow(hWnd, wArrows != ESB_DISABLE_BOTH);
        return TRUE;
    }
    const int nBars[2] = {SB_HORZ, SB_VERT};
    for (int nBar : nBars) {
        if (wSBflags != static_cast<UINT>(SB_BOTH) && wSBflags != static_cast<UINT>(nBar))
            continue;
        // Only ESB_DISABLE_BOTH disables; any other value enables the whole bar. A record is made
        // if needed so that the state is kept.
        lumora::scrollbar::FindBar(hWnd, nBar, true)->bDisabled = wArrows == ESB_DISABLE_BOTH;
    }
    lumora::scrollbar::RedrawFrame(hWnd);
    return TRUE;
}

namespace lumora::ui {

// Works out arrows and thumb as distances from the start of the bar. Example: a vertical bar 16
// wide and 232 high has arrows of 16 and a track of 200; with range 0 to 99, page 20 and position
// 40 the thumb is 200 * 20 / 100 = 40 long, nMaxPos is 80, the offset is 160 * 40 / 80 = 80, and
// the thumb runs from 96 to 136. Without a thumb only the length and arrow size are set.
ScrollBarParts ScrollBarLayoutOf(const SCROLLINFO& si, bool bVert, bool bEnabled, int nPos, const CRect& rcBar)
{
    ScrollBarParts parts;
    parts.nLength = bVert ? rcBar.Height() : rcBar.Width();
    parts.nArrow = bVert ? std::min(rcBar.Width(), rcBar.Height() / 2) : std::min(rcBar.Height(), rcBar.Width() / 2);
    if (!bEnabled)
        return parts;
    const int nTrack = parts.nLength - 2 * parts.nArrow;
    const int nRange = si.nMax - si.nMin + 1;
    if (nTrack <= 0 || nRange <= 0)
        return parts;
    // The 8 keeps a small page in a long range from shrinking the thumb to nothing, and the track
    // length caps it. With no page size the thumb is as long as an arrow.
    const int nThumb = std::min(nTrack, std::max(8, si.nPage ? MulDiv(nTrack, static_cast<int>(si.nPage), nRange) : parts.nArrow));
    // Counted from nMin, and at least 1 because the next line divides by it.
    parts.nMaxPos = std::max(1, nRange - std::max(1, static_cast<int>(si.nPage)));
    const int nOffset = MulDiv(nTrack - nThumb, std::clamp(nPos - si.nMin, 0, parts.nMaxPos), parts.nMaxPos);
    parts.nThumbStart = parts.nArrow + nOffset;
    parts.nThumbEnd = parts.nThumbStart + nThumb;
    parts.bThumb = true;
    return parts;
}

ScrollBarParts ScrollBarLayout(HWND hWnd, int nBar, const CRect& rcBar)
{
    auto* pBar = lumora::scrollbar::FindBar(hWnd, nBar, false);
    const SCROLLINFO si = pBar ? pBar->si : SCROLLINFO{};
    const bool bEnabled = pBar && !pBar->bDisabled;
    // During a drag the thumb is drawn at the tracked position, and nPos stays as the owner set
    // it. A bar with no record counts as disabled and gets no thumb.
    return ScrollBarLayoutOf(si, nBar == SB_VERT, bEnabled, pBar && pBar->bTracking ? si.nTrackPos : si.nPos, rcBar);
}

// The reverse of the layout: turns a thumb start into a position. For the bar of 232 above, a
// start of 96 is an offset of 80 in 160 free, which gives 80 * 80 / 160 = 40 from nMin. When the
// thumb fills the track the result is nMin.
int ScrollPosAlong(const ScrollBarParts& parts, int nMin, int nThumbStart)
{
    const int nFree = parts.nLength - 2 * parts.nArrow - (parts.nThumbEnd - parts.nThumbStart);
    const int nOffset = std::clamp(nThumbStart - parts.nArrow, 0, std::max(0, nFree));
    const int nPos = nMin + (nFree > 0 ? MulDiv(nOffset, parts.nMaxPos, nFree) : 0);
    return std::clamp(nPos, nMin, nMin + parts.nMaxPos);
}

int ScrollPosFromThumb(HWND hWnd, int nBar, const ScrollBarParts& parts, int nThumbStart)
{
    auto* pBar = lumora::scrollbar::FindBar(hWnd, nBar, false);
    return pBar ? ScrollPosAlong(parts, pBar->si.nMin, nThumbStart) : 0;
}

void SetScrollTracking(HWND hWnd, int nBar, bool bTracking, int nTrackPos)
{
    auto* pBar = lumora::scrollbar::FindBar(hWnd, nBar, false);
    if (!pBar)
        return;
    pBar->bTracking = bTracking;
    pBar->si.nTrackPos = nTrackPos;
    lumora::scrollbar::RedrawFrame(hWnd);
}

// The parts count from the start of the bar, so the left or top of rcBar is added to place them.
// Window bars and the scroll bar control both draw through here.
void DrawScrollBarParts(HDC hDC, const CRect& rcBar, bool bVert, const ScrollBarParts& parts)
{
    const RECT rcAll = rcBar;
    FillRect(hDC, &rcAll, GetSysColorBrush(COLOR_SCROLLBAR));
    const int nArrow = parts.nArrow;
    CRect rcFirst = bVert ? CRect(rcBar.left, rcBar.top, rcBar.right, rcBar.top + nArrow)
                          : CRect(rcBar.left, rcBar.top, rcBar.left + nArrow, rcBar.bottom);
    CRect rcLast = bVert ? CRect(rcBar.left, rcBar.bottom - nArrow, rcBar.right, rcBar.bottom)
                         : CRect(rcBar.right - nArrow, rcBar.top, rcBar.right, rcBar.bottom);
    for (CRect* prc : {&rcFirst, &rcLast}) {
        const RECT r = *prc;
        FillRect(hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge(hDC, prc, EDGE_RAISED, BF_RECT);
    }
    if (!parts.bThumb)
        return;
    CRect rcThumb = bVert ? CRect(rcBar.left, rcBar.top + parts.nThumbStart, rcBar.right, rcBar.top + parts.nThumbEnd)
                          : CRect(rcBar.left + parts.nThumbStart, rcBar.top, rcBar.left + parts.nThumbEnd, rcBar.bottom);
    const RECT r = rcThumb;
    FillRect(hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(hDC, &rcThumb, EDGE_RAISED, BF_RECT);
}

void DrawWindowScrollBar(HWND hWnd, HDC hDC, const CRect& rcBar, int nBar)
{
    if (rcBar.IsRectEmpty())
        return;
    DrawScrollBarParts(hDC, rcBar, nBar == SB_VERT, ScrollBarLayout(hWnd, nBar, rcBar));
}

} // namespace lumora::ui
