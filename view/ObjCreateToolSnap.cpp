// The creation tool while it makes a point, a segment, a divided segment or a circle: each end
// snaps to what lies under the mouse (a point, a line, a circle, an intersection, a
// construction), shown by a marker, the highlighted elements and a tooltip.

#include "view/ObjCreateTool.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Pg/board/PgBase.h"
#include "Pg/curves/PgCircleIFBase.h"
#include "Pg/curves/PgEllipseIFBase.h"
#include "Pg/board/PgInterface.h"
#include "Pg/board/PgLineIFBase.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/board/PgSnapSite.h"
#include "Pg/PgView.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/WindowDC.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace obj_create_snap {

constexpr WORD kArmedPoint = 10101;
constexpr WORD kArmedSegment = 10201;
constexpr WORD kArmedTwoSegmentLine = 10216;
constexpr WORD kArmedCircle = 10301;
// Link lines and tubes snap their ends while hovering too.
constexpr WORD kHoverOnlyTypes[] = {11010, 17100, 17105, 17120};
constexpr int kSnapMode = 1;
constexpr int kMarkerMode = 0;

// The creation's feedback drawing: the geometry draws on a fresh exclusive-or context of the
// view, whose pen inverts what it crosses (the rubber line and circle).
class CFeedback {
public:
    explicit CFeedback(CSelectTool* pTool) : m_scope(pTool)
    {
        if (CDC* pDC = m_scope.GetDC()) {
            m_pen.CreatePen(PS_DOT, 1, RGB(255, 255, 255));
            m_pOldPen = pDC->SelectObject(&m_pen);
        }
    }
    ~CFeedback()
    {
        if (CDC* pDC = m_scope.GetDC(); pDC != nullptr && m_pOldPen != nullptr)
            pDC->SelectObject(m_pOldPen);
    }
    CFeedback(const CFeedback&) = delete;
    CFeedback& operator=(const CFeedback&) = delete;

private:
    CSelectTool::CGeometryFeedbackScope m_scope;
    CPen m_pen;
    CPen* m_pOldPen = nullptr;
};

} // namespace obj_create_snap

BOOL CObjCreateTool::IsSnappingType(WORD wType)
{
    using namespace obj_create_snap;
    return wType == kArmedPoint || wType == kArmedSegment || wType == kArmedTwoSegmentLine || wType == kArmedCircle ? TRUE
                                                                                                               : FALSE;
}

// ---- Snapping one entry

// The entry takes the snap of the point: the hit element, or the point itself when nothing
// lies there. The end (entry 1) snaps with the start as the construction's first end.
CPgBase* CObjCreateTool::SnapEntry(int nEntry, POINT pt)
{
    CSelectTool* pSelect = GetSelectTool();
    if (pSelect == nullptr || m_nPageIndex < 0) {
        m_points.SetPoint(pt, nEntry, /*bClear=*/TRUE);
        return nullptr;
    }
    SnapResult result;
    if (nEntry > 0) {
        // The start: its point element, and its position in the two state words.
        POINT ptStart;
        result.pContextStart = m_points.GetPoint(0, &ptStart);
        result.nContextFlags = kSnapContextHasStart;
        result.nContextState1 = ptStart.x;
        result.nContextState2 = ptStart.y;
        result.nContextOption = m_wArmedType;
    }
    POINT ptAsked = pt;
    CPgBase* pHit = pSelect->SnapToConnectionPoint(m_nPageIndex, nullptr, obj_create_snap::kSnapMode, &ptAsked, 0, &result);
    if (pHit == nullptr)
        pHit = result.pTarget;
    if (pHit == nullptr && result.nKind == 0) {
        m_points.SetPoint(pt, nEntry, /*bClear=*/TRUE);
        return nullptr;
    }
    m_points.StoreSnap(nEntry, pHit, result);
    return pHit;
}

// ---- Feedback

POINT CObjCreateTool::LogicalToScreen(POINT pt) const
{
    if (m_pView == nullptr)
        return pt;
    m_pView->LogicalToDevicePoints(&pt, 1);
    m_pView->PageToClientPoints(&pt, 1);
    if (m_pView->m_hWnd != nullptr)
        m_pView->ClientToScreen(&pt);
    return pt;
}

// The marker of an entry that holds a snap, shown or taken away where it was drawn.
void CObjCreateTool::ShowEntryMarker(int nEntry, BOOL bShow, BOOL bEvenFree)
{
    if (bShow == m_abMarker[nEntry])
        return;
    if (bShow) {
        const CreationPoint& entry = m_points.Entry(nEntry);
        if (entry.pTarget == nullptr && entry.nKind == 0 && !bEvenFree)
            return;
        (void)m_points.GetPoint(nEntry, &m_aptMarker[nEntry]);
    }
    DrawPointMarker(m_aptMarker[nEntry], m_nPageIndex, obj_create_snap::kMarkerMode);
    m_abMarker[nEntry] = bShow;
}

void CObjCreateTool::ToggleSnapHighlight(CPgBase* pElement)
{
    CPgInterface* pImpl = PgImplOf(pElement);
    if (pImpl == nullptr)
        return;
    switch (pImpl->GetFamilyId()) {
    case kPgFamilyLine:
        static_cast<const CPgLineIFBase*>(pImpl)->DrawPickHighlight();
        break;
    case kPgFamilyCircle:
        if (auto* pCircle = dynamic_cast<const CPgCircleIFBase*>(pImpl))
            pCircle->DrawHighlightOutline();
        break;
    case kPgFamilyEllipse:
        if (auto* pEllipse = dynamic_cast<CPgEllipseIFBase*>(pImpl))
            pEllipse->DrawHighlightOutline();
        break;
    default:
        break;
    }
}

void CObjCreateTool::UpdateHighlights(int nEntry)
{
    const CreationPoint& entry = m_points.Entry(nEntry);
    CPgBase* apNew[2] = {entry.pTarget, entry.pSecond};
    for (int i = 0; i < 2; ++i) {
        CPgBase*& pShown = m_apHighlighted[nEntry * 2 + i];
        if (pShown == apNew[i])
            continue;
        ToggleSnapHighlight(pShown);
        pShown = apNew[i];
        ToggleSnapHighlight(pShown);
    }
}

void CObjCreateTool::RemoveHighlights(int nEntry)
{
    for (int i = 0; i < 2; ++i) {
        CPgBase*& pShown = m_apHighlighted[nEntry * 2 + i];
        ToggleSnapHighlight(pShown);
        pShown = nullptr;
    }
}

// The rubber segment or circle from entry 0 to entry 1, shown or taken away where it was drawn.
void CObjCreateTool::ShowRubber(BOOL bShow)
{
    if (bShow == m_bRubber)
        return;
    if (bShow) {
        (void)m_points.GetPoint(0, &m_aptRubber[0]);
        (void)m_points.GetPoint(1, &m_aptRubber[1]);
    }
    m_bRubber = bShow;
    const POINT p0 = m_aptRubber[0];
    const POINT p1 = m_aptRubber[1];
    if (m_wArmedType != obj_create_snap::kArmedCircle) {
        DrawTrackingSegment(p0, p1, m_nPageIndex, /*bHighlight=*/FALSE);
        return;
    }
    CDC* pDC = PgTrackingDC();
    if (pDC == nullptr || m_pView == nullptr)
        return;
    const int nRadius = static_cast<int>(std::lround(std::hypot(double(p1.x) - p0.x, double(p1.y) - p0.y)));
    POINT pts[2] = {{p0.x - nRadius, p0.y - nRadius}, {p0.x + nRadius, p0.y + nRadius}};
    m_pView->LogicalToDevicePoints(pts, 2);
    pDC->Ellipse(pts[0].x, pts[0].y, pts[1].x, pts[1].y);
}

// Nothing of the snapping's feedback stays drawn; the view repaints what it covered.
void CObjCreateTool::ForgetSnapFeedback()
{
    const BOOL bDrawn = m_abMarker[0] || m_abMarker[1] || m_bRubber ||
                        std::any_of(std::begin(m_apHighlighted), std::end(m_apHighlighted), [](CPgBase* p) { return p != nullptr; });
    if (bDrawn && m_pView != nullptr && m_pView->m_hWnd != nullptr)
        m_pView->Invalidate(/*bErase=*/FALSE);
    m_abMarker[0] = m_abMarker[1] = FALSE;
    m_bRubber = FALSE;
    std::fill(std::begin(m_apHighlighted), std::end(m_apHighlighted), nullptr);
}

// Shift keeps the point on the horizontal or vertical through the other one: the axis of the
// larger move wins; equal moves change nothing.
POINT CObjCreateTool::ConstrainToAxis(POINT pt, POINT ptFrom) const
{
    const LONG dx = std::labs(pt.x - ptFrom.x);
    const LONG dy = std::labs(pt.y - ptFrom.y);
    if (dx > dy)
        return POINT{pt.x, ptFrom.y};
    if (dy > dx)
        return POINT{ptFrom.x, pt.y};
    return pt;
}

// ---- Hover, press and drag

int CObjCreateTool::HoverSnap(POINT ptDevice, POINT pt)
{
    using namespace obj_create_snap;
    const BOOL bHovers = IsSnappingType(m_wArmedType) ||
                         std::find(std::begin(kHoverOnlyTypes), std::end(kHoverOnlyTypes), m_wArmedType) != std::end(kHoverOnlyTypes);
    if (!bHovers || m_nMode != kCreateModeNormal)
        return 0;
    m_nPageIndex = PageAtPoint(ptDevice);
    if (m_nPageIndex < 0)
        return 0;
    obj_create_snap::CFeedback feedback(GetSelectTool());
    ShowEntryMarker(0, FALSE);
    if (SnapEntry(0, pt) != nullptr || m_points.Entry(0).nKind != 0)
        ShowEntryMarker(0, TRUE);
    UpdateHighlights(0);
    ShowSnapHint(m_points.Entry(0).nKind);
    return 1;
}

int CObjCreateTool::PressSnap(POINT pt)
{
    obj_create_snap::CFeedback feedback(GetSelectTool());
    CaptureMouse();
    m_nTrackState = kCreateTrackDown;
    if (m_wArmedType == obj_create_snap::kArmedPoint) {
        ShowSnapHint(m_points.Entry(0).nKind);
        return 1;
    }
    ShowEntryMarker(0, FALSE);
    RemoveHighlights(0);
    // The end starts where the start snapped.
    CPgBase* pHit = SnapEntry(0, pt);
    const CreationPoint start = m_points.Entry(0);
    POINT ptStart;
    (void)m_points.GetPoint(0, &ptStart);
    m_points.SetPoint(ptStart, 1, /*bClear=*/TRUE);
    if (pHit != nullptr || start.nKind != 0)
        m_points.SetEntry(1, start.pPoint, start.pTarget, start.pSecond, start.nKind);
    // A circle's free centre is marked too.
    ShowEntryMarker(0, TRUE, /*bEvenFree=*/m_wArmedType == obj_create_snap::kArmedCircle);
    m_geometry.ptStart = ptStart;
    UpdateHighlights(0);
    ShowRubber(TRUE);
    return 1;
}

int CObjCreateTool::DragSnap(UINT nFlags, POINT pt, POINT ptPrevious)
{
    using namespace obj_create_snap;
    obj_create_snap::CFeedback feedback(GetSelectTool());
    if (m_wArmedType == kArmedPoint) {
        POINT ptOld;
        (void)m_points.GetPoint(0, &ptOld);
        ShowEntryMarker(0, FALSE);
        if (SnapEntry(0, pt) != nullptr || m_points.Entry(0).nKind != 0)
            ShowEntryMarker(0, TRUE);
        else if ((nFlags & kMouseFlagShift) != 0)
            m_points.SetPoint(ConstrainToAxis(pt, ptOld), 0, /*bClear=*/TRUE);
        UpdateHighlights(0);
        ShowSnapHint(m_points.Entry(0).nKind);
        return 1;
    }
    (void)ptPrevious;
    ShowEntryMarker(1, FALSE);
    ShowRubber(FALSE);
    RemoveHighlights(0);
    POINT ptStart;
    (void)m_points.GetPoint(0, &ptStart);
    if (SnapEntry(1, pt) != nullptr || m_points.Entry(1).nKind != 0)
        ShowEntryMarker(1, TRUE);
    else if ((nFlags & kMouseFlagShift) != 0)
        m_points.SetPoint(ConstrainToAxis(pt, ptStart), 1, /*bClear=*/TRUE);
    ShowRubber(TRUE);
    UpdateHighlights(1);
    ShowSnapHint(m_points.Entry(1).nKind);
    return 1;
}

// The feedback goes before anything changes under it.
void CObjCreateTool::EraseSnapFeedback()
{
    obj_create_snap::CFeedback feedback(GetSelectTool());
    ShowEntryMarker(0, FALSE);
    ShowEntryMarker(1, FALSE);
    ShowRubber(FALSE);
    RemoveHighlights(0);
    RemoveHighlights(1);
}
