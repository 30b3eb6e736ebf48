// Painting of the colour popup: the grid, the two boxes and their hot and chosen states.

#include "app/ColourPopup.h"

#include "app/ColorPopupPalettes.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/WindowDC.h"

namespace {

// Captions come from string resources; the texts given to Create decide whether a box exists and
// how large it is. A failed load is ignored.
CString LoadPopupCaption(UINT nId)
{
    CString str;
    (void)str.LoadString(nId);
    return str;
}

// A box's caption, centred on one line in the popup's font over what the box already shows.
void DrawBoxCaption(CDC& dc, CFont& font, UINT nCaptionId, CRect rcBox)
{
    // Without a font of its own the popup draws in the one already selected, as SetWindowSize does
    // when it measures.
    CFont* pOldFont = font.m_hObject != nullptr ? dc.SelectObject(&font) : nullptr;
    // Transparent mode keeps the box's hot or chosen fill visible behind the letters.
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    dc.DrawText(LoadPopupCaption(nCaptionId), &rcBox, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SetBkMode(nOldMode);
    if (pOldFont != nullptr)
        dc.SelectObject(pOldFont);
}

} // namespace

void CColourPopup::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    // OnEraseBkgnd leaves the background alone, so the whole client area is filled here first;
    // otherwise old pixels would show between the items. The outer edge is drawn last, over
    // everything else.
    dc.FillSolidRect(&rcClient, GetSysColor(COLOR_BTNFACE));
    if (HasDefaultBox())
        DrawDefaultBox(dc);
    for (int i = 0; i < m_nNumColours; ++i)
        DrawCell(dc, i);
    if (HasCustomBox())
        DrawCustomBox(dc);
    ::DrawEdge(dc.m_hDC, &rcClient, EDGE_RAISED, BF_RECT);
}

// Hot wins over chosen: a chosen item under the pointer is raised, not sunken. Other items get no
// edge, so callers fill the background first to remove an earlier one.
void CColourPopup::DrawItemEdge(CDC& dc, const CRect& rc, int nIndex)
{
    CRect rcEdge = rc;
    if (m_nCurrentSel == nIndex)
        ::DrawEdge(dc.m_hDC, &rcEdge, EDGE_RAISED, BF_RECT);
    else if (m_nChosenColourSel == nIndex)
        ::DrawEdge(dc.m_hDC, &rcEdge, EDGE_SUNKEN, BF_RECT);
}

void CColourPopup::DrawCell(CDC& dc, int nIndex)
{
    const CRect rcCell = GetCellRect(nIndex);
    CPalette* pOldPalette = nullptr;
    const bool bPaletteDevice = (dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0;
    // Only palette devices need the logical palette. It has to be realized before the swatch is
    // painted, and pOldPalette stays null when nothing was selected.
    if (bPaletteDevice && m_palette.m_hObject != nullptr) {
        pOldPalette = dc.SelectPalette(&m_palette, FALSE);
        dc.RealizePalette();
    }
    const bool bChosenNotHot = m_nChosenColourSel == nIndex && m_nCurrentSel != nIndex;
    dc.FillSolidRect(&rcCell, GetSysColor(bChosenNotHot ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE));
    DrawItemEdge(dc, rcCell, nIndex);

    const COLORREF cr = GetPopupTableColour(nIndex);
    CBrush brush;
    // PALETTERGB makes a palette device match the colour against the selected palette; elsewhere
    // it acts as plain RGB.
    brush.CreateSolidBrush(PALETTERGB(GetRValue(cr), GetGValue(cr), GetBValue(cr)));
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CBrush* pOldBrush = dc.SelectObject(&brush);
    CPen* pOldPen = dc.SelectObject(&pen);
    CRect rcSwatch = rcCell;
    // With a margin of 2 a cell of 18 loses 3 on each side, leaving a swatch of 12 and room for
    // the edge around it.
    rcSwatch.DeflateRect(m_nMargin + 1, m_nMargin + 1);
    dc.Rectangle(&rcSwatch);
    // The brush and pen are locals, and GDI does not delete an object still selected, so the old
    // ones go back before the function ends.
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
    if (pOldPalette != nullptr)
        dc.SelectPalette(pOldPalette, FALSE);
}

void CColourPopup::DrawDefaultBox(CDC& dc)
{
    const CRect rcBox = m_rcDefaultBox;
    const bool bChosenNotHot = m_nChosenColourSel == kPopupDefaultBox && m_nCurrentSel != kPopupDefaultBox;
    dc.FillSolidRect(&rcBox, GetSysColor(COLOR_BTNFACE));
    CRect rcInside = rcBox;
    rcInside.DeflateRect(1, 1);
    // The lighter fill marks the chosen box only while it is not hot; the one-pixel rim stays in
    // the button face colour.
    dc.FillSolidRect(&rcInside, GetSysColor(bChosenNotHot ? COLOR_3DLIGHT : COLOR_BTNFACE));
    CRect rcFrame = rcInside;
    // With a margin of 2, a box from 2 to 29 has its inside from 3 to 28 and this frame from 7 to
    // 24.
    rcFrame.DeflateRect(2 * m_nMargin, 2 * m_nMargin);
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CPen* pOldPen = dc.SelectObject(&pen);
    // Rectangle also fills its inside, so a null brush is needed to keep the fill just drawn.
    CGdiObject* pOldBrush = dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(&rcFrame);
    dc.SelectObject(pOldPen);
    if (pOldBrush != nullptr)
        dc.SelectObject(pOldBrush);
    DrawItemEdge(dc, rcBox, kPopupDefaultBox);
    DrawBoxCaption(dc, m_font, kIdsDefaultColourBox, rcBox);
}

void CColourPopup::DrawCustomBox(CDC& dc)
{
    const int m = m_nMargin;
    CRect rcBox = m_rcCustomBox;
    CPen penShadow;
    penShadow.CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CPen penHighlight;
    penHighlight.CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    CPen* pOldPen = dc.SelectObject(&penShadow);
    // A shadow line with a highlight line just below looks like a groove between the grid and the
    // box.
    dc.MoveTo(rcBox.left + 2 * m, rcBox.top);
    dc.LineTo(rcBox.right - 2 * m, rcBox.top);
    dc.SelectObject(&penHighlight);
    dc.MoveTo(rcBox.left + 2 * m, rcBox.top + 1);
    dc.LineTo(rcBox.right - 2 * m, rcBox.top + 1);
    dc.SelectObject(pOldPen);

    // Only this local copy is shortened, to keep the fill off the groove: a box from 125 to 152 is
    // filled from 129. The mouse still hits the full m_rcCustomBox.
    rcBox.top += 2 * m;
    const bool bChosenNotHot = m_nChosenColourSel == kPopupCustomBox && m_nCurrentSel != kPopupCustomBox;
    dc.FillSolidRect(&rcBox, GetSysColor(COLOR_BTNFACE));
    CRect rcInside = rcBox;
    rcInside.DeflateRect(1, 1);
    dc.FillSolidRect(&rcInside, GetSysColor(bChosenNotHot ? COLOR_3DLIGHT : COLOR_BTNFACE));
    DrawItemEdge(dc, rcBox, kPopupCustomBox);
    DrawBoxCaption(dc, m_font, kIdsMoreColoursBox, rcBox);
}
