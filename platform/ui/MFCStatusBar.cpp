/*
 * Keeps the status bar's panes, with their styles, texts, colours and progress values, and works
 * out where each lies across the bar. SetIndicators builds the list; the getters and setters that
 * take an index reach it through PaneAt, which gives null for a bad index, so they then do nothing
 * or return a neutral value. Changes that can move panes go through RecalcPaneRects and repaint
 * the whole bar, while others repaint one pane. CreateEx comes before SetIndicators, since
 * measuring text needs its font and placing panes needs a window.
 */
#include "platform/ui/MFCStatusBar.h"

#include <algorithm>

#include "platform/ui/AppIds.h"
#include "platform/ui/DockingManager.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"

IMPLEMENT_DYNAMIC(CMFCStatusBar, CBasePane)

CMFCStatusBar::~CMFCStatusBar() = default;

BOOL CMFCStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) { return CreateEx(pParentWnd, 0, dwStyle, nID); }

BOOL CMFCStatusBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, UINT nID)
{
    LumoraRegisterAppStrings();
    // A stock object belongs to the system, so the destructor has no font to free.
    m_hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    CRect rc(0, 0, 0, CalcHeight());
    if (!CBasePane::CreateEx(0, kAfxWndClass, nullptr, dwStyle, rc, pParentWnd, nID))
        return FALSE;
    // Joining the manager comes before RecalcLayout so that the layout pass can already count the
    // bar in.
    if (CDockingManager* pManager = CDockingManager::FromFrame(pParentWnd))
        pManager->AddPane(this);
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(pParentWnd))
        pFrame->RecalcLayout();
    return TRUE;
}

BOOL CMFCStatusBar::SetIndicators(const UINT* pIDArray, int nIDCount)
{
    // A null array is accepted with a count of 0, which simply clears the panes.
    if (nIDCount < 0 || (nIDCount > 0 && !pIDArray))
        return FALSE;
    // Every pane starts afresh, so texts, colours and progress bars set earlier are dropped.
    m_arrPanes.assign(static_cast<size_t>(nIDCount), Pane{});
    bool bStretched = false;
    for (int i = 0; i < nIDCount; ++i) {
        Pane& pane = m_arrPanes[static_cast<size_t>(i)];
        pane.nID = pIDArray[i];
        if (pane.nID == ID_SEPARATOR) {
            // Only the first separator stretches; later ones keep the normal style and a width of
            // 0.
            if (!bStretched)
                pane.nStyle |= SBPS_STRETCH | SBPS_NOBORDERS;
            bStretched = true;
            continue;
        }
        pane.strText.LoadString(pane.nID);
        pane.cxWidth = TextWidth(pane.strText);
    }
    // A leading separator is the message pane. Its cxWidth stays 0 despite the text, because its
    // width comes from the space left over.
    if (!m_arrPanes.empty() && m_arrPanes.front().nID == ID_SEPARATOR)
        m_arrPanes.front().strText.LoadString(AFX_IDS_IDLEMESSAGE);
    RecalcPaneRects();
    Invalidate();
    return TRUE;
}

int CMFCStatusBar::TextWidth(const CString& str) const
{
    CClientDC dc(const_cast<CMFCStatusBar*>(this));
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, m_hFont);
    const int cx = dc.GetTextExtent(str).cx;
    ::SelectObject(dc.m_hDC, hOld);
    return cx;
}

CSize CMFCStatusBar::CalcFixedLayout(BOOL, BOOL) { return CSize(32767, CalcHeight()); }

int CMFCStatusBar::CalcHeight() const
{
    // The screen's DC is used because CreateEx needs the height before the bar has a window.
    HDC hDC = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, m_hFont ? m_hFont : ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm{};
    ::GetTextMetricsW(hDC, &tm);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(nullptr, hDC);
    // With a font height of 13 this gives 13 + 2 * (2 + 2) = 21.
    return tm.tmHeight + 2 * (kBorder + 2);
}

// The pointer leads into m_arrPanes, so it is good only until SetIndicators replaces the list.
const CMFCStatusBar::Pane* CMFCStatusBar::PaneAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? &m_arrPanes[static_cast<size_t>(nIndex)] : nullptr;
}

CMFCStatusBar::Pane* CMFCStatusBar::PaneAt(int nIndex)
{
    return nIndex >= 0 && nIndex < GetCount() ? &m_arrPanes[static_cast<size_t>(nIndex)] : nullptr;
}

int CMFCStatusBar::CommandToIndex(UINT nIDFind) const
{
    // The first match wins, so looking for ID_SEPARATOR finds the leftmost separator.
    for (int i = 0; i < GetCount(); ++i)
        if (m_arrPanes[static_cast<size_t>(i)].nID == nIDFind)
            return i;
    return -1;
}

UINT CMFCStatusBar::GetItemID(int nIndex) const
{
    const Pane* p = PaneAt(nIndex);
    return p ? p->nID : 0;
}

void CMFCStatusBar::GetItemRect(int nIndex, LPRECT prc) const
{
    const Pane* p = PaneAt(nIndex);
    *prc = p ? p->rc : CRect();
}

void CMFCStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    const Pane* p = PaneAt(nIndex);
    nID = p ? p->nID : 0;
    nStyle = p ? p->nStyle : 0;
    cxWidth = p ? p->cxWidth : 0;
}

void CMFCStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    Pane* p = PaneAt(nIndex);
    if (!p)
        return;
    p->nID = nID;
    p->nStyle = nStyle;
    p->cxWidth = std::max(cxWidth, 0);
    RecalcPaneRects();
    Invalidate();
}

UINT CMFCStatusBar::GetPaneStyle(int nIndex) const
{
    const Pane* p = PaneAt(nIndex);
    return p ? p->nStyle : 0;
}

void CMFCStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    Pane* p = PaneAt(nIndex);
    if (!p || p->nStyle == nStyle)
        return;
    // Only the stretch bit affects placement. Toggling SBPS_DISABLED leaves that bit of the XOR
    // clear, so the one pane is repainted and nothing moves.
    const bool bRelayout = ((p->nStyle ^ nStyle) & SBPS_STRETCH) != 0;
    p->nStyle = nStyle;
    if (bRelayout) {
        RecalcPaneRects();
        Invalidate();
    } else {
        InvalidatePane(nIndex);
    }
}

int CMFCStatusBar::GetPaneWidth(int nIndex) const
{
    const Pane* p = PaneAt(nIndex);
    return p ? p->cxWidth : 0;
}

void CMFCStatusBar::SetPaneWidth(int nIndex, int cx)
{
    Pane* p = PaneAt(nIndex);
    if (!p)
        return;
    p->cxWidth = std::max(cx, 0);
    RecalcPaneRects();
    Invalidate();
}

CString CMFCStatusBar::GetPaneText(int nIndex) const
{
    const Pane* p = PaneAt(nIndex);
    return p ? p->strText : CString();
}

BOOL CMFCStatusBar::SetPaneText(int nIndex, LPCWSTR pszNewText, BOOL bUpdate)
{
    Pane* p = PaneAt(nIndex);
    if (!p)
        return FALSE;
    const CString strNew = pszNewText ? pszNewText : u"";
    // Setting the same text again succeeds without a repaint, which keeps frequent updates cheap.
    if (p->strText == strNew)
        return TRUE;
    // The width is left alone: a longer text does not widen the pane until SetPaneWidth or
    // SetPaneInfo is called.
    p->strText = strNew;
    if (bUpdate)
        InvalidatePane(nIndex);
    return TRUE;
}

void CMFCStatusBar::SetPaneTextColor(int nIndex, COLORREF clrText, BOOL bUpdate)
{
    if (Pane* p = PaneAt(nIndex)) {
        p->clrText = clrText;
        if (bUpdate)
            InvalidatePane(nIndex);
    }
}

void CMFCStatusBar::SetPaneBackgroundColor(int nIndex, COLORREF clrBackground, BOOL bUpdate)
{
    if (Pane* p = PaneAt(nIndex)) {
        p->clrBackground = clrBackground;
        if (bUpdate)
            InvalidatePane(nIndex);
    }
}

void CMFCStatusBar::EnablePaneProgressBar(int nIndex, long nTotal, BOOL bDisplayText, COLORREF clrBar,
                                          COLORREF clrBarDest, COLORREF clrProgressText)
{
    Pane* p = PaneAt(nIndex);
    if (!p)
        return;
    // Any negative total is stored as -1, meaning no bar; a total of 0 still counts as a bar, with
    // 0 as its only position.
    p->nProgressTotal = nTotal < 0 ? -1 : nTotal;
    p->nProgressCurrent = 0;
    p->bProgressText = bDisplayText;
    p->clrBar = clrBar;
    p->clrBarDest = clrBarDest;
    p->clrProgressText = clrProgressText;
    InvalidatePane(nIndex);
}

void CMFCStatusBar::SetPaneProgress(int nIndex, long nCurr, BOOL bUpdate)
{
    Pane* p = PaneAt(nIndex);
    // Besides skipping panes without a bar, this keeps the clamp's upper bound from falling below
    // its lower one. With a total of 100, 130 becomes 100 and -5 becomes 0.
    if (!p || p->nProgressTotal < 0)
        return;
    p->nProgressCurrent = std::clamp(nCurr, 0L, p->nProgressTotal);
    if (bUpdate)
        InvalidatePane(nIndex);
}

long CMFCStatusBar::GetPaneProgress(int nIndex) const
{
    const Pane* p = PaneAt(nIndex);
    // -1 tells a pane without a bar from one standing at 0.
    return p && p->nProgressTotal >= 0 ? p->nProgressCurrent : -1;
}

BOOL CMFCStatusBar::HasPaneProgressBar(int nIndex) const
{
    const Pane* p = PaneAt(nIndex);
    return p && p->nProgressTotal >= 0;
}

void CMFCStatusBar::InvalidatePane(int nIndex)
{
    if (const Pane* p = PaneAt(nIndex); p && m_hWnd)
        InvalidateRect(&p->rc, TRUE);
}

void CMFCStatusBar::RecalcPaneRects()
{
    if (!m_hWnd)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    // Fixed panes take their text width plus margins; the stretching ones share the rest.
    int nFixed = 0;
    int nStretch = 0;
    for (const Pane& pane : m_arrPanes) {
        // The gap is counted for stretching panes too, since the placing loop below puts one
        // before each pane.
        nFixed += kPaneGap;
        if (pane.nStyle & SBPS_STRETCH)
            ++nStretch;
        else
            nFixed += pane.cxWidth + 2 * kTextMargin;
    }
    const int nSpare = std::max(rcClient.Width() - nFixed, 0);
    int x = rcClient.left;
    int nStretchIndex = 0;
    for (Pane& pane : m_arrPanes) {
        x += kPaneGap;
        int cx = pane.cxWidth + 2 * kTextMargin;
        if (pane.nStyle & SBPS_STRETCH) {
            // Each share is the difference of two running totals, so rounding loses no pixels: 100
            // spare over 3 panes gives 33, 33 and 34. A stretching pane does not go below its
            // cxWidth, so in a narrow bar the panes after it can run past the right edge.
            cx = std::max(nSpare * (nStretchIndex + 1) / nStretch - nSpare * nStretchIndex / nStretch, pane.cxWidth);
            ++nStretchIndex;
        }
        pane.rc.SetRect(x, rcClient.top + kBorder, x + cx, rcClient.bottom - kBorder);
        x += cx;
    }
}
