#include "platform/ui/MFCStatusBar.h"

#include <algorithm>

#include "platform/ui/AppIds.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"

IMPLEMENT_DYNAMIC(CMFCStatusBar, CWnd)


namespace lumora::statusbar {
namespace {

constexpr int kPaneGap = 2;        // between panes
constexpr int kTextMargin = 4;     // inside a pane, each side
constexpr int kBorder = 2;         // above and below the panes
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);

COLORREF Mix(COLORREF a, COLORREF b, int nNum, int nDen)
{
    auto channel = [&](int nShift) {
        const int x = static_cast<int>((a >> nShift) & 0xFF);
        const int y = static_cast<int>((b >> nShift) & 0xFF);
        return static_cast<COLORREF>(x + (y - x) * nNum / std::max(nDen, 1)) << nShift;
    };
    return channel(0) | channel(8) | channel(16);
}

} // namespace
} // namespace lumora::statusbar

using lumora::statusbar::kBorder;
using lumora::statusbar::kPaneGap;
using lumora::statusbar::kTextMargin;

// The update request for one pane: enabling shows its text, SetText changes it.
class CStatusCmdUI : public CCmdUI {
public:
    CMFCStatusBar* m_pBar = nullptr;
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        const UINT nStyle = m_pBar->GetPaneStyle(static_cast<int>(m_nIndex));
        const UINT nNew = bOn ? (nStyle & ~SBPS_DISABLED) : (nStyle | SBPS_DISABLED);
        if (nNew != nStyle)
            m_pBar->SetPaneStyle(static_cast<int>(m_nIndex), nNew);
    }
    void SetCheck(int nCheck) override
    {
        const UINT nStyle = m_pBar->GetPaneStyle(static_cast<int>(m_nIndex));
        m_pBar->SetPaneStyle(static_cast<int>(m_nIndex), nCheck ? (nStyle | SBPS_POPOUT) : (nStyle & ~SBPS_POPOUT));
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCWSTR pszText) override { m_pBar->SetPaneText(static_cast<int>(m_nIndex), pszText); }
};

CMFCStatusBar::~CMFCStatusBar() = default;

BOOL CMFCStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) { return CreateEx(pParentWnd, 0, dwStyle, nID); }

BOOL CMFCStatusBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, UINT nID)
{
    LumoraRegisterAppStrings();
    m_hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    // The bar styles share bits with the window styles' low word; the window keeps its own.
    const DWORD dwWindowStyle = (dwStyle & 0xFFFF0000) | WS_CHILD;
    CRect rc(0, 0, 0, CalcHeight());
    if (!CWnd::CreateEx(0, kAfxWndClass, nullptr, dwWindowStyle, rc, pParentWnd, nID))
        return FALSE;
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(pParentWnd))
        pFrame->RecalcLayout();
    return TRUE;
}

BOOL CMFCStatusBar::SetIndicators(const UINT* pIDArray, int nIDCount)
{
    if (nIDCount < 0 || (nIDCount > 0 && !pIDArray))
        return FALSE;
    m_arrPanes.assign(static_cast<size_t>(nIDCount), Pane{});
    bool bStretched = false;
    for (int i = 0; i < nIDCount; ++i) {
        Pane& pane = m_arrPanes[static_cast<size_t>(i)];
        pane.nID = pIDArray[i];
        if (pane.nID == ID_SEPARATOR) {
            if (!bStretched)
                pane.nStyle |= SBPS_STRETCH | SBPS_NOBORDERS;
            bStretched = true;
            continue;
        }
        pane.strText.LoadString(pane.nID);
        pane.cxWidth = TextWidth(pane.strText);
    }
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

int CMFCStatusBar::CalcHeight() const
{
    HDC hDC = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, m_hFont ? m_hFont : ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm{};
    ::GetTextMetricsW(hDC, &tm);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(nullptr, hDC);
    return tm.tmHeight + 2 * (kBorder + 2);
}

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
    if (p->strText == strNew)
        return TRUE;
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
    if (!p || p->nProgressTotal < 0)
        return;
    p->nProgressCurrent = std::clamp(nCurr, 0L, p->nProgressTotal);
    if (bUpdate)
        InvalidatePane(nIndex);
}

long CMFCStatusBar::GetPaneProgress(int nIndex) const
{
    const Pane* p = PaneAt(nIndex);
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
            cx = std::max(nSpare * (nStretchIndex + 1) / nStretch - nSpare * nStretchIndex / nStretch, pane.cxWidth);
            ++nStretchIndex;
        }
        pane.rc.SetRect(x, rcClient.top + kBorder, x + cx, rcClient.bottom - kBorder);
        x += cx;
    }
}

void CMFCStatusBar::DrawProgress(CDC& dc, const Pane& pane, const CRect& rcInner) const
{
    const COLORREF clrFrom = pane.clrBar == lumora::statusbar::kNoColor ? ::GetSysColor(COLOR_HIGHLIGHT) : pane.clrBar;
    const COLORREF clrTo = pane.clrBarDest == lumora::statusbar::kNoColor ? clrFrom : pane.clrBarDest;
    const long nTotal = std::max(pane.nProgressTotal, 1L);
    const int cxDone = static_cast<int>(rcInner.Width() * static_cast<long long>(pane.nProgressCurrent) / nTotal);
    // The colour runs across the whole pane, so the part shown is the start of it.
    for (int i = 0; i < cxDone; ++i)
        dc.FillSolidRect(rcInner.left + i, rcInner.top, 1, rcInner.Height(),
                         lumora::statusbar::Mix(clrFrom, clrTo, i, std::max(rcInner.Width() - 1, 1)));
    if (!pane.bProgressText)
        return;
    CString strPercent;
    strPercent.Format(u"%ld%%", static_cast<long>(pane.nProgressCurrent * 100 / nTotal));
    dc.SetTextColor(pane.clrProgressText == lumora::statusbar::kNoColor ? ::GetSysColor(COLOR_BTNTEXT) : pane.clrProgressText);
    CRect rcText = rcInner;
    dc.DrawText(strPercent, &rcText, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

void CMFCStatusBar::DrawPane(CDC& dc, const Pane& pane) const
{
    CRect rc = pane.rc;
    if (rc.IsRectEmpty())
        return;
    if (pane.clrBackground != lumora::statusbar::kNoColor)
        dc.FillSolidRect(&rc, pane.clrBackground);
    if (!(pane.nStyle & SBPS_NOBORDERS)) {
        // Sunk, or raised for SBPS_POPOUT.
        const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
        const COLORREF clrLight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
        const bool bOut = (pane.nStyle & SBPS_POPOUT) != 0;
        dc.Draw3dRect(&rc, bOut ? clrLight : clrShadow, bOut ? clrShadow : clrLight);
    }
    CRect rcInner = rc;
    rcInner.DeflateRect(1, 1);
    if (pane.nProgressTotal >= 0) {
        DrawProgress(dc, pane, rcInner);
        return;
    }
    if (pane.nStyle & SBPS_DISABLED)
        return;  // a disabled indicator shows nothing
    dc.SetTextColor(pane.clrText == lumora::statusbar::kNoColor ? ::GetSysColor(COLOR_BTNTEXT) : pane.clrText);
    CRect rcText = rcInner;
    rcText.DeflateRect(kTextMargin - 1, 0);
    dc.DrawText(pane.strText, &rcText, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CMFCStatusBar::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    dc.FillSolidRect(&rcClient, ::GetSysColor(COLOR_BTNFACE));
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, m_hFont);
    dc.SetBkMode(TRANSPARENT);
    for (const Pane& pane : m_arrPanes) {
        CRect rcClip;
        if (rcClip.IntersectRect(&pane.rc, &dc.m_ps.rcPaint))
            DrawPane(dc, pane);
    }
    ::SelectObject(dc.m_hDC, hOld);
}

LRESULT CMFCStatusBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (!pLayout || !IsWindowVisible())
        return 0;
    // The bottom strip of what is left.
    const int cy = std::min(CalcHeight(), std::max(static_cast<int>(pLayout->rect.Height()), 0));
    CRect rc(pLayout->rect.left, pLayout->rect.bottom - cy, pLayout->rect.right, pLayout->rect.bottom);
    pLayout->rect.bottom -= cy;
    if (pLayout->bStretch)
        MoveWindow(&rc);
    return 0;
}

void CMFCStatusBar::UpdatePanes(CWnd* pTarget, BOOL bDisableIfNoHandler)
{
    CStatusCmdUI state;
    state.m_pBar = this;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = m_arrPanes[state.m_nIndex].nID;
        if (state.m_nID == ID_SEPARATOR)
            continue;
        state.DoUpdate(pTarget, bDisableIfNoHandler);
    }
}

LRESULT CMFCStatusBar::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return TRUE;  // OnPaint fills everything
    case WM_SIZEPARENT:
        return OnSizeParent(wParam, lParam);
    case WM_SIZE:
        RecalcPaneRects();
        Invalidate();
        break;
    case WM_SETTEXT:
        // The window text is the first pane's: prompts and the idle message.
        SetPaneText(0, reinterpret_cast<LPCWSTR>(lParam));
        return TRUE;
    case WM_GETTEXTLENGTH:
        return GetPaneText(0).GetLength();
    case WM_GETTEXT: {
        const CString str = GetPaneText(0);
        auto* psz = reinterpret_cast<LPWSTR>(lParam);
        const int nMax = static_cast<int>(wParam);
        if (!psz || nMax <= 0)
            return 0;
        const int n = std::min(str.GetLength(), nMax - 1);
        std::copy_n(str.GetString(), n, psz);
        psz[n] = 0;
        return n;
    }
    case WM_IDLEUPDATECMDUI:
        if (CFrameWnd* pFrame = GetParentFrame())
            UpdatePanes(pFrame, static_cast<BOOL>(wParam));
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(nMsg, wParam, lParam);
}
