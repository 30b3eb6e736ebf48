// The pattern page of the fill effects dialog: 48 two-colour patterns, eight to a row.
#include "graphics/SGDIFillIds.h"
#include "graphics/SGDIFillPage.h"
#include "platform/gdi/DC.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinUser.h"

namespace {

constexpr int kPatternColumns = 8;
constexpr int kPatternRows = 6;
// Used when the fill is not a pattern or its item is out of range; index 4 is the fifth cell of
// the top row.
constexpr int kDefaultPattern = 4;

} // namespace

BEGIN_MESSAGE_MAP(CSGDIFillPage3, CSGDIFillPage)
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(CPN_SELENDOK, OnColourAccepted)
END_MESSAGE_MAP()

CSGDIFillPage3::CSGDIFillPage3(SFillEffect* pFill) : CSGDIFillPage(IDD_SGDI_FILL_PATTERN, pFill) {}

BOOL CSGDIFillPage3::OnInitDialog()
{
    CSGDIFillPage::OnInitDialog();
    HideDrawingAreas(IDC_FILL_AREA, 1);
    SetupColourButton(m_pickerFore, IDC_FILL_COLOUR1);
    SetupColourButton(m_pickerBack, IDC_FILL_COLOUR2);
    // The item is trusted as a pattern number just when the kind says pattern, since nItem means
    // something else for other kinds.
    const BOOL bPattern =
        m_pFill->GetKind() == kFillEffectPattern && m_pFill->nItem >= 0 && m_pFill->nItem < kFillPatternCount;
    m_nPattern = bPattern ? static_cast<int>(m_pFill->nItem) : kDefaultPattern;
    m_pickerFore.SetSelectedColour(m_pFill->crColor1);
    m_pickerBack.SetSelectedColour(m_pFill->crColor2);
    return TRUE;
}

// Reads the colours again, because the shared fill can have changed since OnInitDialog, then makes
// this page's pattern the current fill before the redraw.
void CSGDIFillPage3::Activate()
{
    m_pickerFore.SetSelectedColour(m_pFill->crColor1);
    m_pickerBack.SetSelectedColour(m_pFill->crColor2);
    m_pFill->nItem = m_nPattern;
    m_pFill->dwKind = MakeFillEffectKind(kFillEffectPattern);
    RedrawSampleAndPage();
}

void CSGDIFillPage3::Commit()
{
    m_pFill->nItem = m_nPattern;
    m_pFill->dwKind = MakeFillEffectKind(kFillEffectPattern);
}

// Cells are laid out row by row: pattern 13 is row 1, column 5. The integer division leaves spare
// pixels at the right and bottom; a width of 207 gives cells of 25 and 7 unused pixels.
CRect CSGDIFillPage3::CellRect(int nPattern) const
{
    const CRect rcArea = AreaRect(IDC_FILL_AREA);
    const int cx = rcArea.Width() / kPatternColumns;
    const int cy = rcArea.Height() / kPatternRows;
    const int nRow = nPattern / kPatternColumns;
    const int nColumn = nPattern % kPatternColumns;
    return CRect(rcArea.left + nColumn * cx, rcArea.top + nRow * cy, rcArea.left + (nColumn + 1) * cx,
                 rcArea.top + (nRow + 1) * cy);
}

// Tests the same rectangles that DrawPage uses. PtInRect leaves out the right and bottom edges, so
// neighbouring cells cannot both claim a point; the spare pixels give -1.
int CSGDIFillPage3::PatternAt(CPoint point) const
{
    for (int i = 0; i < kFillPatternCount; ++i) {
        if (CellRect(i).PtInRect(point))
            return i;
    }
    return -1;
}

void CSGDIFillPage3::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    const int nPattern = PatternAt(point);
    if (nPattern < 0 || nPattern == m_nPattern)
        return;
    m_nPattern = nPattern;
    // The kind is not touched here; Activate has to have set it to pattern.
    m_pFill->nItem = nPattern;
    RedrawSampleAndPage();
}

LRESULT CSGDIFillPage3::OnColourAccepted(WPARAM wParam, LPARAM lParam)
{
    // lParam carries the id of the colour button and wParam the accepted colour.
    if (static_cast<UINT>(lParam) == IDC_FILL_COLOUR1)
        m_pFill->crColor1 = static_cast<COLORREF>(wParam);
    else if (static_cast<UINT>(lParam) == IDC_FILL_COLOUR2)
        m_pFill->crColor2 = static_cast<COLORREF>(wParam);
    RedrawSampleAndPage();
    return 1;
}

void CSGDIFillPage3::DrawPage(CDC* pDC)
{
    for (int i = 0; i < kFillPatternCount; ++i) {
        const CRect rcCell = CellRect(i);
        CRect rcEdge = rcCell;
        rcEdge.DeflateRect(1, 1);
        ::DrawEdge(pDC->m_hDC, &rcEdge, EDGE_SUNKEN, BF_RECT);
        if (i == m_nPattern) {
            CRect rcFocus = rcCell;
            // The focus frame reaches one pixel into the neighbouring cells, a ring that their
            // edges, drawn one pixel inside, leave free.
            rcFocus.InflateRect(1, 1);
            pDC->DrawFocusRect(&rcFocus);
        }
        // A temporary fill with the current colours lets the grid follow a colour change.
        SFillEffect cell;
        cell.dwKind = MakeFillEffectKind(kFillEffectPattern);
        cell.crColor1 = m_pFill->crColor1;
        cell.crColor2 = m_pFill->crColor2;
        cell.nItem = i;
        CRect rcInside = rcCell;
        rcInside.DeflateRect(3, 3);
        DrawFillCell(pDC, cell, rcInside);
    }
}
