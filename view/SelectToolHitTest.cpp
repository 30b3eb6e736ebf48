// What lies under the mouse: the objects of the current page, the selection's frame and its
// nine handles, and the rubber band's selection.

#include <algorithm>
#include <limits>

#include "framework/DrawableObj.h"
#include "framework/DrawableObjView.h"
#include "framework/ObjCreate.h"
#include "framework/UnitMapper.h"
#include "platform/base/Array.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"
#include "view/SelectTool.h"
#include "view/SelectToolSites.h"

namespace select_hit {

// Finds what lies at a point and keeps the geometry that answer depends on. HitTest collects the
// page's candidates, tries them in order and falls back to HitTestSelection; the object found is
// left in m_pHitObject and the kind of hit is the return value. RebuildFrameAndHandles derives
// m_rcFrame and m_ptHandles from the selected objects' bounds, and HitTestSelection reads those
// handles, so the frame has to be rebuilt after the selection or its bounds change. SelectInRect
// draws on the same candidate collection to replace the selection with what the band encloses.
constexpr int kHandleCount = 9;
constexpr int kCentreHandle = 4;

BOOL IsTextFrameType(WORD wType)
{
    return wType == kTypeIdTextFrame || wType == kTypeIdNoteText || wType == kTypeIdSlideTextFrame ? TRUE : FALSE;
}

BOOL IsInTextFlow(const CDrawableObj* pObject)
{
    return (pObject->GetStateFlags() & kObjStateInTextFlow) != 0 ? TRUE : FALSE;
}

BOOL ContainsPoint(const RECT& rc, POINT pt)
{
    // Left and top edges count as inside, right and bottom do not: a span of 0 to 10 holds 0 and 9
    // but not 10.
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom ? TRUE : FALSE;
}

BOOL IsEmptyRect(const RECT& rc)
{
    return rc.right <= rc.left || rc.bottom <= rc.top ? TRUE : FALSE;
}

// Midpoints and offsets of far-reaching frames saturate instead of overflowing.
LONG Midpoint(LONG a, LONG b)
{
    // The sum is formed in 64 bits because two large LONGs can overflow; the mean always fits back
    // into a LONG. Division truncates toward zero, so -3 and 0 give -1.
    return static_cast<LONG>((static_cast<long long>(a) + b) / 2);
}

LONG Offset(LONG a, long long d)
{
    return static_cast<LONG>(std::clamp<long long>(a + d, std::numeric_limits<LONG>::min(),
                                                   std::numeric_limits<LONG>::max()));
}

POINT Centre(const RECT& rc)
{
    return POINT{Midpoint(rc.left, rc.right), Midpoint(rc.top, rc.bottom)};
}

RECT Normalised(RECT rc)
{
    if (rc.left > rc.right)
        std::swap(rc.left, rc.right);
    if (rc.top > rc.bottom)
        std::swap(rc.top, rc.bottom);
    return rc;
}

} // namespace select_hit

void CSelectTool::CollectCandidates(POINT pt, std::vector<CDrawableObj*>* pCandidates)
{
    // Cleared before the container check, so without a page the caller gets an empty list rather
    // than old entries.
    pCandidates->clear();
    if (m_pPageContainer == nullptr)
        return;
    CPtrArray arrFound;
    POINT ptArgument = pt;
    CollectHitCandidates(m_pPageContainer, &arrFound, &ptArgument);
    for (INT_PTR i = 0; i < arrFound.GetSize(); ++i)
        pCandidates->push_back(static_cast<CDrawableObj*>(arrFound.GetAt(i)));
}

// Needs a non-empty selection, which HitTest ensures by calling it only with exactly one text
// frame selected. The selected frame is skipped, so its own border is left to the later tests,
// while a neighbour's border is reported as kHitBody with the neighbour in m_pHitObject.
int CSelectTool::HitTestTextFrameBorders(const std::vector<CDrawableObj*>& arrCandidates, POINT pt)
{
    CDrawableObj* pSelected = m_arrSelection.front();
    for (CDrawableObj* pCandidate : arrCandidates) {
        if (pCandidate == nullptr || pCandidate == pSelected || !select_hit::IsTextFrameType(pCandidate->GetTypeId()))
            continue;
        if (GetSelectTextSite()->HitTestBorder(pCandidate, pt) == kHitMoveZone) {
            m_pHitObject = pCandidate;
            return kHitBody;
        }
    }
    return kHitMiss;
}

int CSelectTool::HitTest(UINT nFlags, POINT* pPoint, int nArgument)
{
    m_pHitObject = nullptr;
    std::vector<CDrawableObj*> arrCandidates;
    CollectCandidates(*pPoint, &arrCandidates);
    if (GetSelectedCount() == 1 && select_hit::IsTextFrameType(m_arrSelection.front()->GetTypeId())) {
        if (HitTestTextFrameBorders(arrCandidates, *pPoint) == kHitBody)
            return kHitBody;
    }
    // Outside drawing mode, objects in the text flow drop out here. The border test above has
    // already run on the full list, so an in-flow text frame can still be found by its border.
    if (!m_bDrawingMode) {
        arrCandidates.erase(std::remove_if(arrCandidates.begin(), arrCandidates.end(),
                                           [](CDrawableObj* p) { return p != nullptr && select_hit::IsInTextFlow(p); }),
                            arrCandidates.end());
    }
    int nCode = kHitMiss;
    // The first candidate that reports a hit wins, so the order of the collected list decides
    // between overlapping objects.
    for (CDrawableObj* pCandidate : arrCandidates) {
        if (pCandidate == nullptr)
            continue;
        nCode = pCandidate->HitTestHandles(pPoint, nFlags);
        if (nCode != kHitMiss) {
            m_pHitObject = pCandidate;
            break;
        }
    }
    // Only a hit on an unselected object is final. A hit on a selected one is discarded and asked
    // again through HitTestSelection, which lets the common handles of a multiple selection come
    // before the objects beneath them.
    if (m_pHitObject != nullptr && !IsSelected(m_pHitObject))
        return nCode;
    m_pHitObject = nullptr;
    return HitTestSelection(nFlags, pPoint, nArgument);
}

int CSelectTool::HitTestSelection(UINT nFlags, POINT* pPoint, int /*nArgument*/)
{
    if (m_arrSelection.empty())
        return kHitMiss;
    if (GetSelectedCount() == 1) {
        CDrawableObj* pOnly = m_arrSelection.front();
        const int nCode = pOnly->HitTestHandles(pPoint, nFlags);
        if (nCode != kHitMiss)
            m_pHitObject = pOnly;
        return nCode;
    }
    // Integer halving: a length of 7 gives 3, and as the right edge is excluded the square covers
    // c.x - 3 to c.x + 2.
    const int nHalf = HandleLengthLogical() / 2;
    const BOOL bRotate = m_nRotateState == kRotateStateRotate ? TRUE : FALSE;
    for (int i = 0; i < select_hit::kHandleCount; ++i) {
        const POINT c = m_ptHandles[i];
        const RECT rcSquare = {c.x - nHalf, c.y - nHalf, c.x + nHalf, c.y + nHalf};
        if (!select_hit::ContainsPoint(rcSquare, *pPoint))
            continue;
        // While rotating, all nine handles count, the centre included. Handle 4 checks bit
        // kObjCapsRotateBase + 4 and answers 5 * kHitRotateStep.
        if (bRotate)
            return (m_nCommonCaps & (1u << (kObjCapsRotateBase + i))) != 0 ? (i + 1) * kHitRotateStep : kHitHandleDisabled;
        // The centre is no resize handle, so the search leaves the handles and goes on to the
        // objects under the point.
        if (i == select_hit::kCentreHandle)
            break;
        // Adding 1 keeps handle 0 from yielding a zero code: top left answers 1 * kHitResizeStep,
        // bottom right 9 * kHitResizeStep.
        return (m_nCommonCaps & (1u << i)) != 0 ? (i + 1) * kHitResizeStep : kHitHandleDisabled;
    }
    for (CDrawableObj* pObject : m_arrSelection) {
        const int nCode = pObject->HitTestHandles(pPoint, nFlags);
        if (nCode == kHitMiss)
            continue;
        m_pHitObject = pObject;
        if (nCode == kHitMoveZone)
            return kHitMoveZone;
        // With several objects selected, one object's own handle does not act alone; the hit
        // counts as its body.
        if ((nCode & kHitHandleBits) != 0 && nCode != kHitBody)
            return kHitBody;
        return nCode;
    }
    return kHitMiss;
}

// Converts a fixed pixel size to logical units, so the handles and the area that catches the mouse
// follow the view's scale. The view's mapper is preferred; the object view link serves when there
// is none.
int CSelectTool::HandleLengthLogical()
{
    const int nPixels = kSelectionHandlePixels;
    if (m_pView != nullptr && m_pView->GetUnitMapper() != nullptr)
        return m_pView->GetUnitMapper()->DeviceToLogicalLength(nPixels, kAxisX);
    return GetObjectViewLink()->GetUnitMapper().DeviceToLogicalLength(nPixels, kAxisX);
}

RECT CSelectTool::UnionOfBounds() const
{
    RECT rcUnion = {0, 0, 0, 0};
    BOOL bAny = FALSE;
    for (CDrawableObj* pObject : m_arrSelection) {
        const RECT rc = pObject->GetBoundsRect();
        if (select_hit::IsEmptyRect(rc))
            continue;
        // The first non-empty bounds replace the zero rectangle instead of being merged with it.
        // Otherwise bounds of 100 to 200 would grow to 0 to 200. If no object has an area, the
        // zero rectangle is returned.
        if (!bAny) {
            rcUnion = rc;
            bAny = TRUE;
            continue;
        }
        rcUnion.left = std::min(rcUnion.left, rc.left);
        rcUnion.top = std::min(rcUnion.top, rc.top);
        rcUnion.right = std::max(rcUnion.right, rc.right);
        rcUnion.bottom = std::max(rcUnion.bottom, rc.bottom);
    }
    return rcUnion;
}

void CSelectTool::RebuildFrameAndHandles(BOOL bRecentre)
{
    if (m_arrSelection.empty()) {
        m_rcFrame = RECT{kEmptyFrameSide, kEmptyFrameSide, kEmptyFrameSide, kEmptyFrameSide};
        m_nTrackKind = 0;
        m_nCommonCaps = 0;
        m_nHandleCaps = 0;
        return;
    }
    m_rcFrame = UnionOfBounds();
    const RECT rc = select_hit::Normalised(m_rcFrame);
    const int d = HandleLengthLogical();
    // Outer handles stand one handle length outside the frame: edges at 100 and 300 with d = 8
    // give columns 92, 200 and 308.
    const LONG xs[3] = {select_hit::Offset(rc.left, -d), select_hit::Midpoint(rc.left, rc.right),
                        select_hit::Offset(rc.right, d)};
    const LONG ys[3] = {select_hit::Offset(rc.top, -d), select_hit::Midpoint(rc.top, rc.bottom),
                        select_hit::Offset(rc.bottom, d)};
    // Handles are numbered row by row, 0 top left, 4 centre, 8 bottom right. HitTestSelection uses
    // the same index as capability bit, so the two must change together.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            m_ptHandles[column + 3 * row] = POINT{xs[column], ys[row]};
    }
    // A single object always supplies its own rotation centre; several keep the earlier one unless
    // bRecentre asks for the middle of the frame.
    if (GetSelectedCount() == 1)
        m_ptRotationCentre = m_arrSelection.front()->GetRotationCentre();
    else if (bRecentre)
        m_ptRotationCentre = select_hit::Centre(rc);
    // Comes last, as it overwrites handle 4 from the loop and may read the rotation centre set
    // just above.
    PlaceCentreHandle();
}

void CSelectTool::PlaceCentreHandle()
{
    if (m_arrSelection.empty())
        return;
    const RECT rc = select_hit::Normalised(m_rcFrame);
    m_ptHandles[select_hit::kCentreHandle] = m_nRotateState == kRotateStateRotate
                                                 ? m_ptRotationCentre
                                                 : select_hit::Centre(rc);
}

void CSelectTool::SelectInRect(RECT rc)
{
    rc = select_hit::Normalised(rc);
    std::vector<CDrawableObj*> arrCandidates;
    CollectCandidates(POINT{rc.left, rc.top}, &arrCandidates);
    DeselectAll();
    for (CDrawableObj* pCandidate : arrCandidates) {
        if (pCandidate == nullptr || select_hit::IsInTextFlow(pCandidate))
            continue;
        const RECT b = pCandidate->GetBoundsRect();
        // The union of bounds and band equals the band only if the bounds lie wholly within it.
        // With a band of 0 to 100, bounds of 90 to 110 stretch the union to 110 and the object is
        // skipped; touching the edge still counts.
        const RECT u = {std::min(b.left, rc.left), std::min(b.top, rc.top), std::max(b.right, rc.right),
                        std::max(b.bottom, rc.bottom)};
        if (u.left != rc.left || u.top != rc.top || u.right != rc.right || u.bottom != rc.bottom)
            continue;
        pCandidate->SelectElementsInRect(&rc);
        Select(pCandidate);
    }
}
