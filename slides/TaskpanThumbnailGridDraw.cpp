// Painting the thumbnail grids: the pane background, the group headings, each item's frame
// and name with the thumbnail the main window draws over them, the hover frame and the
// drop-down strip.

#include "slides/TaskpanThumbnailGrid.h"

#include <algorithm>

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/DrawingManager.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/MemDC.h"
#include "platform/ui/MenuImages.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"
#include "slides/SlideActionMessage.h"
#include "view/UiResources.h"

namespace thumbnail_grid_draw {

constexpr COLORREF kItemFrameColor = RGB(0, 0, 0);
constexpr int kThumbnailInset = 2;

// Falls back to the stock GUI font while the interface font is null. The caller does not own the
// handle and must not delete it.
HFONT RegularFont()
{
    HFONT hFont = GetUiResources().m_hInterfaceFont;
    return hFont != nullptr ? hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

// FrameRect draws a border one unit wide inside the rectangle and leaves the interior alone, so a
// frame can go over a finished thumbnail.
void FrameWithColor(CDC* pDC, const CRect& rc, COLORREF clr)
{
    CBrush brush(clr);
    pDC->FrameRect(&rc, &brush);
}

} // namespace thumbnail_grid_draw

BOOL CTaskpanThumbnailGrid::OnEraseBkgnd(CDC* /*pDC*/)
{
    // The paint covers the whole client from its own bitmap.
    return TRUE;
}

void CTaskpanThumbnailGrid::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    // CPaintDC is made before this test because it validates the client; returning without it
    // would leave the paint request pending.
    if (rcClient.IsRectEmpty())
        return;
    // Everything is drawn into a bitmap, which reaches the window when this object is destroyed,
    // before dc is. That avoids flicker from the fill.
    CMemDC memory(dc, this);
    DrawGrid(&memory.GetDC());
}

void CTaskpanThumbnailGrid::DrawGrid(CDC* pDC)
{
    using namespace thumbnail_grid_draw;
    CMFCVisualManager* pTheme = CMFCVisualManager::GetInstance();
    CRect rcClient;
    GetClientRect(&rcClient);
    pDC->FillSolidRect(&rcClient, pTheme->m_clrTaskGroupBack);
    CDCSaver saved(*pDC);
    pDC->SelectObject(RegularFont());
    pDC->SetBkMode(TRANSPARENT);
    // The list may have changed since the last layout: only items that still exist are drawn.
    const int nCount = static_cast<int>(std::min(m_arrItemRects.GetSize(), GetItems().GetSize()));
    for (int i = 0; i < nCount; ++i) {
        if (IsGroupHeader(i)) {
            DrawHeader(pDC, i);
            continue;
        }
        // The order matters: the main window draws the thumbnail inside DrawItem, so the hover
        // frame has to follow it, and the strip comes last because it lies over the item's right
        // part.
        DrawItem(pDC, i);
        if (i == m_nHoverItem) {
            DrawHoverFrame(pDC, i);
            if (!IsSelectionMode())
                DrawDropDownButton(pDC, i);
        } else if (IsSelectionMode() && i == m_nSelectedItem) {
            DrawHoverFrame(pDC, i);
        }
    }
}

void CTaskpanThumbnailGrid::DrawHeader(CDC* pDC, int nItem)
{
    CMFCVisualManager* pTheme = CMFCVisualManager::GetInstance();
    CRect rc = m_arrItemRects[nItem];
    pDC->FillSolidRect(&rc, pTheme->m_clrBarFace);
    // One DC serves the whole list, so headings and items each set their own text colour before
    // drawing.
    pDC->SetTextColor(pTheme->m_clrBarText);
    pDC->DrawText(GetItems()[nItem].name, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void CTaskpanThumbnailGrid::DrawItem(CDC* pDC, int nItem)
{
    using namespace thumbnail_grid_draw;
    CRect rcInner = m_arrItemRects[nItem];
    // A small item of 76 by 58 leaves 72 by 54 for the frame, the name and the thumbnail, which
    // all share this rectangle.
    rcInner.DeflateRect(kThumbnailInset, kThumbnailInset);
    FrameWithColor(pDC, rcInner, kItemFrameColor);
    pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    pDC->DrawText(GetItems()[nItem].name, &rcInner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The thumbnail covers the name wherever it draws.
    SLIDEACTIONRECORD request{pDC, GetRequestData(GetItemValue(nItem)), &rcInner};
    // The request and the rectangle it points to live on this stack frame. That works because the
    // message is sent, not posted, and so handled before the method returns.
    SendSlideAction(m_traits.nThumbnailCode, reinterpret_cast<LPARAM>(&request));
}

void CTaskpanThumbnailGrid::DrawHoverFrame(CDC* pDC, int nItem)
{
    thumbnail_grid_draw::FrameWithColor(pDC, GetHoverArea(nItem), CMFCVisualManager::GetInstance()->m_clrMenuHighlight);
}

void CTaskpanThumbnailGrid::DrawDropDownButton(CDC* pDC, int nItem)
{
    CMFCVisualManager* pTheme = CMFCVisualManager::GetInstance();
    const CRect rcButton = GetButtonRect(nItem);
    // m_bMenuOpen belongs to the whole grid, but only the hovered item gets a strip, so the
    // pressed colour shows on that one alone.
    const COLORREF clrButton = m_bMenuOpen ? pTheme->m_clrPressed : pTheme->m_clrHighlight;
    CDrawingManager(*pDC).FillGradient(rcButton, clrButton, pTheme->m_clrBarFace, /*bHorz=*/TRUE);
    if (m_bHoverButton)
        thumbnail_grid_draw::FrameWithColor(pDC, rcButton, pTheme->m_clrMenuHighlight);
    CMenuImages::Draw(pDC, CMenuImages::IdArrowDown, rcButton, CMenuImages::ImageBlack);
}
