// The content placeholder's insert buttons, its hit test, its resize drag and its drawing.
#include "text/XContentObj.h"

#include <algorithm>
#include <iterator>

#include "framework/DrawableObjView.h"
#include "framework/UnitMapper.h"
#include "mathkit/GlobalData.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/ImageList.h"

namespace content_buttons {

constexpr int kGridColumns = 3;
// The grid of three columns and two rows, by index column + 3 x row.
constexpr int kCodes[] = {11, 12, 13, 15, 16, 14};
// Shares its index with kCodes, so both tables must change together: index 5 is column 2, row 1
// and gives code 14 with image 5, while index 3 gives code 15 with image 1.
constexpr int kImages[] = {0, 3, 6, 1, 2, 5};
// Cursors by grabbed handle 0..8.
constexpr int kHandleCursors[] = {3, 2, 4, 1, 0, 1, 4, 2, 3};
constexpr COLORREF kFrameGrey = 0x808080;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

// The cells a kind offers: the first column and row, and how many columns and rows.
struct CellRange {
    int nColumn = 0;
    int nRow = 0;
    int nColumns = 0;
    int nRows = 0;
};

// The cell given for a single kind must be the one where kCodes holds that same number: kind 16
// gives column 1, row 1, index 4, code 16. A kind without a case gets zero columns, which
// LayoutButtons takes as no buttons.
CellRange CellsOfKind(int nKind)
{
    switch (nKind) {
    case 11: return {0, 0, 1, 1};
    case 12: return {1, 0, 1, 1};
    case 13: return {2, 0, 1, 1};
    case 14: return {2, 1, 1, 1};
    case 15: return {0, 1, 1, 1};
    case 16: return {1, 1, 1, 1};
    case kContentKindAll: return {0, 0, 3, 1};
    default: return {};
    }
}

BOOL LiesInside(const RECT& rcInner, const RECT& rcOuter)
{
    return rcInner.left >= rcOuter.left && rcInner.top >= rcOuter.top && rcInner.right <= rcOuter.right &&
                   rcInner.bottom <= rcOuter.bottom
               ? TRUE
               : FALSE;
}

// Converts in place. With a mapper the page index plays no part; without one the view link needs
// it to place the page.
void ToDevice(RECT* pRects, int nCount, CUnitMapper* pMapper, int nPageIndex)
{
    if (pMapper != nullptr)
        pMapper->LogicalToDeviceRects(pRects, nCount);
    else
        GetObjectViewLink()->PageToDeviceRects(pRects, nCount, nPageIndex);
}

} // namespace content_buttons

// ---- the buttons

int CXContentObj::LayoutButtons(RECT* pRects, int* pCodes, int* pImages)
{
    using namespace content_buttons;
    // Converting a fixed pixel size back to page units keeps the buttons the same size on the view
    // at any zoom. The x-axis length serves for both directions, and a result of zero is turned
    // away below because b is a divisor.
    const int b = GetObjectViewLink()->GetUnitMapper().DeviceToLogicalLength(kPlaceholderButtonPixels, kAxisX);
    CellRange cells = CellsOfKind(GetKind());
    if (b <= 0 || cells.nColumns == 0)
        return 0;
    // Half a button is kept free on each side. With bounds 200 wide and b = 40, W is 160; three
    // columns take 120, so x0 is left + 20 + 20 and the row runs from 40 to 160, centred.
    const int W = (m_rcBounds.right - m_rcBounds.left) - b;
    const int H = (m_rcBounds.bottom - m_rcBounds.top) - b;
    // A frame too narrow loses columns from the right: 130 wide with b = 40 leaves W = 90, room
    // for two, so kind 128 offers codes 11 and 12 but not 13. A frame smaller than one button
    // gives zero or less and ends below.
    cells.nColumns = std::min(cells.nColumns, W / b);
    cells.nRows = std::min(cells.nRows, H / b);
    if (cells.nColumns <= 0 || cells.nRows <= 0)
        return 0;
    const int x0 = m_rcBounds.left + b / 2 + (W - cells.nColumns * b) / 2;
    const int y0 = m_rcBounds.top + b / 2 + (H - cells.nRows * b) / 2;
    int nCount = 0;
    for (int r = cells.nRow; r < cells.nRow + cells.nRows; ++r) {
        for (int c = cells.nColumn; c < cells.nColumn + cells.nColumns; ++c) {
            const int x = x0 + (c - cells.nColumn) * b;
            const int y = y0 + (r - cells.nRow) * b;
            const RECT rc{x, y, x + b, y + b};
            // The count check protects the callers' arrays, which hold kPlaceholderMaxButtons
            // entries.
            if (!LiesInside(rc, m_rcBounds) || nCount == kPlaceholderMaxButtons)
                continue;
            // Uses the cell's place in the whole grid, not in the offered range, so a kind with
            // one cell still finds its own code and image.
            const int nIndex = c + kGridColumns * r;
            if (pRects != nullptr)
                pRects[nCount] = rc;
            if (pCodes != nullptr)
                pCodes[nCount] = kCodes[nIndex];
            if (pImages != nullptr)
                pImages[nCount] = kImages[nIndex];
            ++nCount;
        }
    }
    return nCount;
}

// The layout is worked out anew on each call, so the answer follows the present bounds and zoom.
// PtInRect leaves out the right and bottom edges, so a point on the border of two neighbours
// belongs to one button.
int CXContentObj::ButtonAt(POINT pt)
{
    RECT rcButtons[kPlaceholderMaxButtons];
    int nCodes[kPlaceholderMaxButtons];
    const int nCount = LayoutButtons(rcButtons, nCodes, nullptr);
    for (int i = 0; i < nCount; ++i) {
        if (::PtInRect(&rcButtons[i], pt))
            return nCodes[i];
    }
    return -1;
}

// ---- hit test and resizing

int CXContentObj::HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM /*lUnused*/)
{
    // Must come first: the handle of the previous test would otherwise survive the returns that
    // grab nothing, and GetCursorForPoint would show its cursor.
    m_frame.SetGrabbedHandle(-1);
    // An unselected placeholder is tested only as a body, so its insert buttons cannot be grabbed
    // until it is selected.
    if (!GetObjectViewLink()->IsObjectSelected(this))
        return HitTestPoint(pPoint, 0) ? -1 : kHitMiss;
    return m_frame.HitTestSelected(this, *pPoint, nFlags, this);
}

// Depends on the handle left by the last HitTestHandles; the point matters only over an insert
// button. There it is passed on to OnMouseMove and -1 is returned in place of a cursor index.
int CXContentObj::GetCursorForPoint(POINT point)
{
    const int nHandle = m_frame.GetGrabbedHandle();
    if (nHandle >= 0 && nHandle < static_cast<int>(std::size(content_buttons::kHandleCursors)))
        return content_buttons::kHandleCursors[nHandle];
    if (nHandle == kPlaceholderButtonHandle) {
        OnMouseMove(0, point.x, point.y);
        return -1;
    }
    return kDefaultObjectCursor;
}

// TrackResize works from this copy, so it has to be taken before the drag changes the bounds.
void CXContentObj::BeginResizeTrack(LPARAM /*lRecord*/)
{
    m_frame.SaveBounds(m_rcBounds);
}

void CXContentObj::TrackResize(LPARAM lRecord)
{
    RECT rc{};
    if (m_frame.ResizedBounds(lRecord, &rc))
        SetBounds(rc.left, rc.top, rc.right, rc.bottom);
}

// ---- drawing

void DrawPlaceholderButton(CDC* pDC, RECT rc, int nImage, BOOL bHot)
{
    if (pDC == nullptr)
        return;
    // The background goes first because the icon is drawn transparent and lets it show through.
    pDC->FillSolidRect(&rc, bHot ? kPlaceholderButtonBackHot : kPlaceholderButtonBack);
    CImageList* pIcons = bHot ? g_globalData.GetContentIconsHighlighted() : g_globalData.GetContentIcons();
    pIcons->Draw(pDC, nImage, POINT{rc.left, rc.top}, ILD_TRANSPARENT);
}

// pHot, when given, is the pointer in page units: the button under it is drawn hot.
void CXContentObj::DrawButtons(CDC* pDC, CUnitMapper* pMapper, const POINT* pHot)
{
    RECT rcButtons[kPlaceholderMaxButtons];
    int nImages[kPlaceholderMaxButtons];
    const int nCount = LayoutButtons(rcButtons, nullptr, nImages);
    for (int i = 0; i < nCount; ++i) {
        // The pointer is compared while the rectangle is still in page units; only the copy below
        // is converted to device pixels.
        const BOOL bHot = pHot != nullptr && ::PtInRect(&rcButtons[i], *pHot) ? TRUE : FALSE;
        RECT rc = rcButtons[i];
        content_buttons::ToDevice(&rc, 1, pMapper, m_nPageIndex);
        DrawPlaceholderButton(pDC, rc, nImages[i], bHot);
    }
}

void CXContentObj::Draw(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    using namespace content_buttons;
    if (pDC == nullptr)
        return;
    CDCSaver saved(*pDC);
    RECT rcFrame = m_rcBounds;
    ToDevice(&rcFrame, 1, pMapper, m_nPageIndex);
    CPen dotted(PS_DOT, 1, kFrameGrey);
    pDC->SelectObject(&dotted);
    // The null brush keeps both rectangles hollow, so the outline drawn last does not paint over
    // the buttons.
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->SetROP2(R2_COPYPEN);
    // With an opaque background the gaps of the dotted pen are filled in white instead of letting
    // the page show through.
    pDC->SetBkMode(OPAQUE);
    pDC->SetBkColor(kWhite);
    pDC->Rectangle(&rcFrame);

    DrawButtons(pDC, pMapper, nullptr);
    RECT rcButtons[kPlaceholderMaxButtons];
    const int nCount = LayoutButtons(rcButtons, nullptr, nullptr);
    if (nCount == 0)
        return;
    RECT rcUnion = rcButtons[0];
    for (int i = 1; i < nCount; ++i)
        ::UnionRect(&rcUnion, &rcUnion, &rcButtons[i]);
    ToDevice(&rcUnion, 1, pMapper, m_nPageIndex);
    CPen solid(PS_SOLID, 1, kBlack);
    pDC->SelectObject(&solid);
    // Rectangle leaves out its right and bottom edge, so the line lies just outside the buttons:
    // for a union from 10 to 34 it is drawn at 9 and 34, while the buttons cover 10 to 33.
    pDC->Rectangle(rcUnion.left - 1, rcUnion.top - 1, rcUnion.right + 1, rcUnion.bottom + 1);
}

int CXContentObj::HoverButtons(POINT pt)
{
    if (!::PtInRect(&m_rcBounds, pt))
        return 0;
    // Paints straight onto the view, without waiting for a repaint. With no tracking DC the answer
    // is still 1, since the point is inside the bounds.
    CDC* pDC = GetObjectViewLink()->GetTrackingDC();
    if (pDC == nullptr)
        return 1;
    CDCSaver saved(*pDC);
    pDC->SetROP2(R2_COPYPEN);
    // All the buttons are drawn again, which returns the one the pointer has just left to its
    // normal background.
    DrawButtons(pDC, nullptr, &pt);
    return 1;
}
