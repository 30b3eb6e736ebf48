// The frame the slide-layer placeholders share: their hit test while selected and the resize
// drag of a grabbed handle.
#include "text/XContentObj.h"

#include "framework/DrawableObjView.h"
#include "framework/UnitMapper.h"
#include "mathkit/HitTest.h"
#include "mathkit/RectHandles.h"
#include "view/SelectTrackRecord.h"

namespace placeholder_frame {

constexpr int kHandlePixels = 8;
constexpr int kCentreHandle = 4;
constexpr int kHandleCount = 9;

// Right and bottom edges are outside, as with PtInRect.
BOOL Contains(const RECT& rc, POINT pt)
{
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom ? TRUE : FALSE;
}

BOOL IsNearAnEdge(const RECT& rc, POINT pt, int nTolerance)
{
    // The first corner is repeated at the end so that four segments close the outline.
    const POINT corners[5] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom},
                              {rc.left, rc.top}};
    for (int i = 0; i < 4; ++i) {
        if (IsPointNearSegment(corners[i], corners[i + 1], pt, 0, nTolerance))
            return TRUE;
    }
    return FALSE;
}

} // namespace placeholder_frame

int CPlaceholderFrame::HitTestSelected(CDrawableObj* pObject, const POINT& pt, UINT nFlags, CXContentObj* pButtons)
{
    using namespace placeholder_frame;
    const RECT& rcBounds = pObject->GetBoundsRect();
    const int t = GetObjectViewLink()->GetUnitMapper().DeviceToLogicalLength(kHandlePixels, kAxisX);
    RECT rcOuter = rcBounds;
    ::InflateRect(&rcOuter, t, t);
    if (!Contains(rcOuter, pt))
        return kHitMiss;
    RECT squares[kHandleCount];
    GetRectHandleRects(rcBounds, squares, t / 2, 0);
    for (int i = 0; i < kHandleCount; ++i) {
        // The centre square is passed over because the insert buttons are centred in the frame and
        // would lie beneath it.
        if (i != kCentreHandle && Contains(squares[i], pt)) {
            m_nGrabbedHandle = i;
            return kHitPlaceholderHandle;
        }
    }
    // The -1 returned here is also what an unselected body gives; handle 100 is what tells a
    // button apart.
    if (pButtons != nullptr && pButtons->ButtonAt(pt) != -1) {
        m_nGrabbedHandle = kPlaceholderButtonHandle;
        return -1;
    }
    if (IsNearAnEdge(rcBounds, pt, t / 2))
        return kHitPlaceholderMove;
    // The qualified call bypasses virtual dispatch. The placeholders' own HitTestHandles leads
    // here, so a virtual call would recurse without end.
    const int nBase = pObject->CDrawableObj::HitTestHandles(&pt, nFlags);
    if (nBase != kHitMiss)
        return nBase;
    return pObject->HitTestPoint(&pt, 0) ? kHitPlaceholderMove : kHitMiss;
}

BOOL CPlaceholderFrame::ResizedBounds(LPARAM lRecord, RECT* pOut) const
{
    const auto* pRecord = reinterpret_cast<const SelectTrackRecord*>(lRecord);
    if (pRecord == nullptr || pRecord->nKind != kHitPlaceholderHandle)
        return FALSE;
    // Refuses -1 and the button value 100, neither of which is a handle that can move an edge.
    if (m_nGrabbedHandle < 0 || m_nGrabbedHandle >= placeholder_frame::kHandleCount)
        return FALSE;
    // The record carries totals since the start of the drag, so each step begins again from the
    // saved bounds. An edge saved at 100 with totals 5 and then 8 goes to 105 and then 108, not
    // 113.
    RECT rc = m_rcSaved;
    MoveRectByHandle(&rc, m_nGrabbedHandle, pRecord->dxTotal, pRecord->dyTotal);
    *pOut = rc;
    return TRUE;
}
