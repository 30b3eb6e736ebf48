// The docking manager's layout: the status bar along the frame's bottom edge, then the
// auto-hide strips, then the rows of the top and bottom sides across the whole width, then the
// rows of the left and right sides between them; and what shows while a print preview is open.

#include <algorithm>
#include <utility>

#include "platform/ui/AutoHideStrip.h"
#include "platform/ui/DockSite.h"
#include "platform/ui/DockablePane.h"
#include "platform/ui/DockingManager.h"
#include "platform/ui/FrameWnd.h"

namespace {
// SWP_NOZORDER makes the null insert-after argument irrelevant, SWP_NOACTIVATE leaves the focus
// alone during a layout, and SWP_SHOWWINDOW brings back a window that an earlier pass hid.
constexpr UINT kPlaceFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW;
}

BOOL CDockingManager::IsPaneShownDocked(const CBasePane* pBar) const
{
    return pBar->m_hWnd && pBar->m_bPaneVisible && !pBar->m_pMiniFrame;
}

void CDockingManager::HidePaneWindow(CBasePane* pBar)
{
    // A tab leader stands for its group, so hiding it hides all the tabs. For a pane without a
    // group the list is empty, and the call after the loop is the one that hides it.
    if (auto* pDockable = dynamic_cast<CDockablePane*>(pBar)) {
        for (CDockablePane* p : pDockable->m_arrTabs)
            p->HideInSlot();
        pDockable->HideInSlot();
        return;
    }
    if (pBar->m_hWnd && !pBar->m_pMiniFrame)
        pBar->ShowWindow(SW_HIDE);
}

void CDockingManager::PlacePane(CBasePane* pBar, const CRect& rect)
{
    auto* pDockable = dynamic_cast<CDockablePane*>(pBar);
    if (!pDockable) {
        pBar->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), kPlaceFlags);
        pBar->Invalidate();
        return;
    }
    if (pDockable->m_arrTabs.empty()) {
        pDockable->PlaceInSlot(rect);
        return;
    }
    // All tabs share one slot: the active one gets the rectangle and the others are hidden, so a
    // change of m_nActiveTab shows after the next layout.
    for (size_t i = 0; i < pDockable->m_arrTabs.size(); ++i) {
        CDockablePane* p = pDockable->m_arrTabs[i];
        if (static_cast<int>(i) == pDockable->m_nActiveTab)
            p->PlaceInSlot(rect);
        else
            p->HideInSlot();
    }
}

// Cuts the row off rectLeft, which the caller passes on to the next row, and returns the rectangle
// cut. It works along the row's length and thickness, which are width and height for top and
// bottom, and the reverse for left and right.
CRect CDockingManager::LayoutRow(int nSide, const std::vector<CBasePane*>& arrRow, CRect& rectLeft)
{
    const BOOL bHorz = nSide < 2;
    std::vector<CBasePane*> arrShown;
    for (CBasePane* p : arrRow) {
        // A hidden pane stays in arrRow and is merely left out of this pass, so it comes back at
        // the same position when shown.
        if (IsPaneShownDocked(p))
            arrShown.push_back(p);
        else
            HidePaneWindow(p);
    }
    // A row with nothing to show takes no space and leaves rectLeft as it was.
    if (arrShown.empty())
        return CRect();
    // The row is as thick as its thickest pane; fixed panes keep their length and the
    // resizable ones share what is left.
    int nThickness = 0, nFixedLength = 0, nResizable = 0;
    std::vector<CSize> arrSizes;
    for (CBasePane* p : arrShown) {
        const CSize size = p->CalcFixedLayout(FALSE, bHorz);
        arrSizes.push_back(size);
        nThickness = std::max(nThickness, static_cast<int>(bHorz ? size.cy : size.cx));
        if (p->IsResizable())
            ++nResizable;
        else
            nFixedLength += bHorz ? size.cx : size.cy;
    }
    const int nRowLength = bHorz ? rectLeft.Width() : rectLeft.Height();
    // A pane thicker than the space left is cut to it: 100 wanted with 40 left gives 40.
    nThickness = std::min(nThickness, bHorz ? rectLeft.Height() : rectLeft.Width());
    // In a row of 800 with a fixed pane of 200, two resizable panes get 300 each. The division
    // drops the remainder: three resizable panes alone get 266 each, and the last 2 pixels go to
    // FillRowRest. Fixed panes longer than the row leave a share of 0.
    const int nShare = nResizable ? std::max(0, nRowLength - nFixedLength) / nResizable : 0;
    CRect rectRow = rectLeft;
    // Each row is taken from the outer edge of what is left, so row 0 lies outermost and later
    // rows come closer to the view.
    switch (nSide) {
    case 0: rectRow.bottom = rectRow.top + nThickness; rectLeft.top = rectRow.bottom; break;
    case 1: rectRow.top = rectRow.bottom - nThickness; rectLeft.bottom = rectRow.top; break;
    case 2: rectRow.right = rectRow.left + nThickness; rectLeft.left = rectRow.right; break;
    default: rectRow.left = rectRow.right - nThickness; rectLeft.right = rectRow.left; break;
    }
    int nPos = bHorz ? rectRow.left : rectRow.top;
    for (size_t i = 0; i < arrShown.size(); ++i) {
        CBasePane* p = arrShown[i];
        const int nLength = p->IsResizable() ? nShare : static_cast<int>(bHorz ? arrSizes[i].cx : arrSizes[i].cy);
        CRect rect = bHorz ? CRect(nPos, rectRow.top, nPos + nLength, rectRow.bottom)
                           : CRect(rectRow.left, nPos, rectRow.right, nPos + nLength);
        // A fixed pane keeps its own thickness too, from the row's inner edge.
        if (!p->IsResizable()) {
            // The left and top coordinates stay put, so a bar 24 high in a top row 30 high leaves
            // 6 pixels below it.
            if (bHorz)
                rect.bottom = rect.top + std::min<int>(arrSizes[i].cy, rectRow.Height());
            else
                rect.right = rect.left + std::min<int>(arrSizes[i].cx, rectRow.Width());
        }
        PlacePane(p, rect);
        nPos += nLength;
    }
    // nPos now stands just past the last pane; when the panes fill the row the rectangle is empty
    // and no filler is used.
    FillRowRest(nSide, bHorz ? CRect(nPos, rectRow.top, rectRow.right, rectRow.bottom)
                             : CRect(rectRow.left, nPos, rectRow.right, rectRow.bottom));
    return rectRow;
}

// rect is a copy that each row shrinks in turn; what remains goes back to AdjustDockingLayout for
// the next side.
CRect CDockingManager::LayoutSide(int nSide, CRect rect)
{
    for (const auto& arrRow : m_arrRows[nSide])
        LayoutRow(nSide, arrRow, rect);
    return rect;
}

// The part of a row its panes leave free gets a strip of the bar colour, so the row reads as one bar.
void CDockingManager::FillRowRest(int nSide, const CRect& rectRest)
{
    if (rectRest.IsRectEmpty() || !m_pParentWnd)
        return;
    // The fillers form a pool used from the front in each pass, and a new one is made only when
    // all are taken. If creation fails the gap stays bare, and a later layout tries again.
    if (m_nRowFillersUsed == m_arrRowFillers.size()) {
        auto* pSite = new CDockSite(nSide);
        if (!pSite->CreateSite(m_pParentWnd)) {
            delete pSite;
            return;
        }
        m_arrRowFillers.push_back(pSite);
    }
    CDockSite* pSite = m_arrRowFillers[m_nRowFillersUsed++];
    // A pooled filler may have served another side in the last pass.
    pSite->SetSide(nSide);
    pSite->SetWindowPos(nullptr, rectRest.left, rectRest.top, rectRest.Width(), rectRest.Height(), kPlaceFlags);
    pSite->Invalidate();
}

void CDockingManager::LayoutAutoHide(CRect& rect)
{
    for (int s = 0; s < 4; ++s) {
        const bool bAny = !m_arrAutoHide[s].empty();
        // The strip is made when its side first has an auto-hidden pane and is then kept, hidden
        // while the side has none. A strip that cannot be created leaves a null pointer, takes no
        // space and is tried again at the next layout.
        if (bAny && !m_pStrips[s]) {
            m_pStrips[s] = new CAutoHideStrip(this, s);
            if (!m_pStrips[s]->CreateStrip(m_pParentWnd)) {
                delete m_pStrips[s];
                m_pStrips[s] = nullptr;
            }
        }
        if (!m_pStrips[s])
            continue;
        if (!bAny) {
            m_pStrips[s]->ShowWindow(SW_HIDE);
            continue;
        }
        // Each strip spans what the strips before it left, so the left and right ones run between
        // the top and bottom ones.
        CRect rectStrip = rect;
        switch (s) {
        case 0: rectStrip.bottom = rect.top + kAutoHideStripSize; rect.top = rectStrip.bottom; break;
        case 1: rectStrip.top = rect.bottom - kAutoHideStripSize; rect.bottom = rectStrip.top; break;
        case 2: rectStrip.right = rect.left + kAutoHideStripSize; rect.left = rectStrip.right; break;
        default: rectStrip.left = rect.right - kAutoHideStripSize; rect.right = rectStrip.left; break;
        }
        m_pStrips[s]->SetWindowPos(nullptr, rectStrip.left, rectStrip.top, rectStrip.Width(), rectStrip.Height(),
                                   kPlaceFlags);
        m_pStrips[s]->Invalidate();
    }
}

// Panes that sit at an edge of the frame rather than in a row (the status bar) take the
// outermost strip of their edge, at their own height.
void CDockingManager::LayoutEdgePanes(CRect& rect)
{
    // Goes through the list of panes, not the rows, so a status bar needs AddPane but no docking.
    // Several at one edge stack inwards in the order they were added.
    for (CBasePane* p : m_arrPanes) {
        if (p->GetPaneKind() != PaneKind::StatusBar || !p->m_hWnd || p->m_pMiniFrame)
            continue;
        if (!p->m_bPaneVisible) {
            p->ShowWindow(SW_HIDE);
            continue;
        }
        // The height is cut to the space left, so the bar cannot push rect past its opposite edge.
        const int cy = std::min<int>(p->CalcFixedLayout(TRUE, TRUE).cy, std::max<int>(rect.Height(), 0));
        const bool bTop = (p->GetPaneStyle() & CBRS_ALIGN_ANY) == CBRS_ALIGN_TOP;
        CRect rectBar = rect;
        if (bTop) {
            rectBar.bottom = rect.top + cy;
            rect.top += cy;
        } else {
            rectBar.top = rect.bottom - cy;
            rect.bottom -= cy;
        }
        PlacePane(p, rectBar);
    }
}

// Each step takes its share of rect and hands on the rest, so the order of calls decides who lies
// outermost. With a client of 800 by 600, a status bar of 20, a left strip of 22, a top row of 30
// and a left row of 150, the view gets left 172, top 30, right 800, bottom 580.
CRect CDockingManager::AdjustDockingLayout(const CRect& rectClient)
{
    CRect rect = rectClient;
    m_nRowFillersUsed = 0;
    LayoutEdgePanes(rect);
    LayoutAutoHide(rect);
    rect = LayoutSide(0, rect);
    rect = LayoutSide(1, rect);
    rect = LayoutSide(2, rect);
    rect = LayoutSide(3, rect);
    // Strips have a fixed size and can take more than there is: a client 10 high with a top strip
    // of 22 gives top 22 and bottom 10. Swapping them keeps the height from being negative.
    rect.NormalizeRect();
    m_rectClientArea = rect;
    // Fillers that an earlier pass used and this one did not would otherwise stay on screen.
    for (size_t i = m_nRowFillersUsed; i < m_arrRowFillers.size(); ++i)
        m_arrRowFillers[i]->ShowWindow(SW_HIDE);
    // Auto-hidden panes stay hidden unless slid out, which puts them over the view at their side.
    for (int s = 0; s < 4; ++s)
        for (CBasePane* p : m_arrAutoHide[s]) {
            if (p != m_pSlidOut || !p->m_bPaneVisible) {
                HidePaneWindow(p);
                continue;
            }
            // Measured after rect is final and not subtracted from it, so the view keeps its size
            // while a pane is out.
            const CSize size = p->CalcFixedLayout(FALSE, s < 2);
            CRect rectOut = rect;
            switch (s) {
            // The pane is cut to the view: one 300 high over a view 200 high gets 200.
            case 0: rectOut.bottom = std::min<LONG>(rect.bottom, rect.top + size.cy); break;
            case 1: rectOut.top = std::max<LONG>(rect.top, rect.bottom - size.cy); break;
            case 2: rectOut.right = std::min<LONG>(rect.right, rect.left + size.cx); break;
            default: rectOut.left = std::max<LONG>(rect.left, rect.right - size.cx); break;
            }
            // Placing leaves the stacking order alone, so the call that follows lifts the pane
            // above the view.
            PlacePane(p, rectOut);
            ::SetWindowPos(p->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    return rect;
}

void CDockingManager::SetPrintPreviewMode(BOOL bPreview, CBasePane* pPreviewBar)
{
    if (bPreview == m_bPrintPreview)
        return;
    m_bPrintPreview = bPreview;
    if (bPreview) {
        for (CBasePane* p : m_arrPanes)
            if (p != pPreviewBar && p->m_bPaneVisible && p->GetPaneKind() != PaneKind::StatusBar) {
                // Panes that were already hidden are not noted, so they stay hidden when the
                // preview ends. SaveState reads this list as well, to save the noted ones as
                // visible.
                m_arrHiddenForPreview.push_back(p);
                p->m_bPaneVisible = FALSE;
                // Docked panes vanish with the RecalcLayout at the end, but a floating one has to
                // be hidden directly.
                if (p->m_pMiniFrame)
                    OnPaneVisibilityChanged(p);
            }
    } else {
        // The exchange empties the member before the loop runs, so the loop works on its own copy
        // and the next preview starts with an empty list.
        for (CBasePane* p : std::exchange(m_arrHiddenForPreview, {})) {
            p->m_bPaneVisible = TRUE;
            if (p->m_pMiniFrame)
                OnPaneVisibilityChanged(p);
        }
    }
    RecalcLayout();
}
