// The structure's answers about the mouse: handles, elements, frame edges and the cursor.
#include "chemistry/structures/CDCollect.h"

#include "chemistry/structures/CDPointIF.h"
#include "framework/DrawableObjView.h"
#include "framework/UnitMapper.h"
#include "mathkit/RectHandles.h"
#include "view/HandleDrawing.h"

namespace chem_hit {

// Turns a mouse point into a hit code and the code into a cursor number. HitSelectionHandles tests
// the rotate marks and the squares round the selection; HitSelection adds the selected elements;
// HitTestHandles weighs that against the structure's own handles and unselected elements, and
// GetCursorForPoint maps its answer. Sizes named in pixels go through the view's unit mapper,
// while the margins are used directly in logical units.
constexpr int kHandleMargin = 100;
constexpr int kHandleHitPixels = 10;
constexpr int kFramePixels = 16;
constexpr int kEdgePixels = 8;
constexpr int kInnerMargin = 15;
constexpr int kCursorLabelText = 24;
constexpr int kCursorAtom = 20;
constexpr int kCursorNone = 30;
constexpr int kCursorOther = 20;
// The cursor of hit codes 1..10.
constexpr int kHandleCursors[] = {3, 2, 4, 1, 0, 1, 4, 2, 3, 15};

int ViewPixelsToUnits(int nPixels)
{
    return GetObjectViewLink()->GetUnitMapper().DeviceToLogicalLength(nPixels, kAxisX);
}

BOOL InRect(const RECT& rc, POINT pt)
{
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom ? TRUE : FALSE;
}

} // namespace chem_hit

int CCDCollect::HitSelectionHandles(POINT pt)
{
    if (!HasSelectionHandles())
        return 0;
    if (GetObjectViewLink()->IsRotateMode()) {
        const int nRotate = HitTestRotateHandle(&m_ptCentreMark, &pt, m_nMarkAngle);
        if (nRotate == kRotateHitCentre)
            return kChemHitCentre;
        if (nRotate == kRotateHitKnob)
            return kChemHitRotate;
    }
    RECT rc = m_rcSelection;
    ::InflateRect(&rc, chem_hit::kHandleMargin, chem_hit::kHandleMargin);
    RECT squares[9];
    GetRectHandleRects(rc, squares, chem_hit::ViewPixelsToUnits(chem_hit::kHandleHitPixels) / 2, 0);
    // Square i gives code i + 1, so the first is 1 and the last 9. The centre square, i = 4, gives
    // 0, which lets HitSelection go on to the elements beneath it.
    for (int i = 0; i < 9; ++i) {
        if (chem_hit::InRect(squares[i], pt))
            return i == 4 ? 0 : i + 1;
    }
    return 0;
}

int CCDCollect::HitSelection(POINT pt, UINT nFlags)
{
    const int nHandle = HitSelectionHandles(pt);
    if (nHandle != 0)
        return nHandle;
    for (CCDBase* pElement : m_arrSelection) {
        if (pElement->HitTest(pt, nFlags, 0) != 0) {
            // Set just on this path, so read m_pHitElement only after kChemHitMove; a miss leaves
            // the earlier value.
            m_pHitElement = pElement;
            return kChemHitMove;
        }
    }
    return 0;
}

int CCDCollect::HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused)
{
    const int nOwn = CDrawableObj::HitTestHandles(pPoint, nFlags, lUnused);
    if (nOwn != 0 && nOwn != kHitHandleDisabled && IsSelectedInView(this))
        return nOwn;
    const int nCode = HitSelection(*pPoint, nFlags);
    const int nIndex = HitElement(*pPoint, nFlags);
    // A selection hit gives way when the element HitElement finds is not selected, so an
    // unselected element lying over the selection can still be picked.
    if (nCode != 0 && (nIndex < 0 || IndexInSelection(GetElement(nIndex)) >= 0))
        return nCode;
    // Bounds running from 0 to 100 accept 15 to 84. A frame 30 units wide or less has no inner
    // area, so the answer is 0.
    RECT rcInner = m_rcBounds;
    ::InflateRect(&rcInner, -chem_hit::kInnerMargin, -chem_hit::kInnerMargin);
    if (pPoint->x < rcInner.left || pPoint->x >= rcInner.right || pPoint->y < rcInner.top || pPoint->y >= rcInner.bottom)
        return 0;
    for (CCDBase* pElement : m_arrElements) {
        if (pElement->HitTest(*pPoint, nFlags, 0) != 0)
            return IsSelectedInView(this) ? kChemHitElementSelected : kChemHitElement;
    }
    return 0;
}

BOOL CCDCollect::HitTestFrameEdges(const POINT* pPoint, UINT /*nFlags*/)
{
    if (!IsSelectedInView(this))
        return FALSE;
    RECT rc = m_rcBounds;
    // The 16 pixels are halved because InflateRect adds the amount on both sides.
    const int nHalf = chem_hit::ViewPixelsToUnits(chem_hit::kFramePixels) / 2;
    ::InflateRect(&rc, nHalf, nHalf);
    RECT bands[4];
    GetRectEdgeBands(rc, bands, chem_hit::ViewPixelsToUnits(chem_hit::kEdgePixels), 0);
    for (const RECT& band : bands) {
        if (chem_hit::InRect(band, *pPoint))
            return TRUE;
    }
    return FALSE;
}

int CCDCollect::GetCursorForPoint(POINT point)
{
    using namespace chem_hit;
    if (IsEditingLabel() && m_pEditedLabel->HitTest(point, 0, 0) != 0)
        return kCursorLabelText;
    if (m_arrSelection.size() == 1 && m_arrSelection.front()->GetClassTypeId() == kTypeIdChemAtom &&
        m_arrSelection.front()->HitTest(point, 0, 0) != 0)
        return kCursorAtom;
    const int nCode = HitTestHandles(&point, 0, 0);
    // Plain element hits share the cursor of a miss; they must be sorted out before the table
    // lookup.
    if (nCode == 0 || nCode == kChemHitElement || nCode == kChemHitElementSelected)
        return kCursorNone;
    // The table has ten entries: code 1 reads index 0, cursor 3, and code 10 reads index 9, cursor
    // 15.
    if (nCode >= 1 && nCode <= 10)
        return kHandleCursors[nCode - 1];
    return kCursorOther;
}
