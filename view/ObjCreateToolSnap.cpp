// The creation tool while it makes a point, a segment, a divided segment or a circle: each end
// snaps to what lies under the mouse (a point, a line, a circle, an intersection, a
// construction), shown by a marker, the highlighted elements and a tooltip; Ctrl at the
// release offers the kinds that fit in a menu.

#include "view/ObjCreateTool.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "Pg/PgBase.h"
#include "Pg/PgCircleIFBase.h"
#include "Pg/PgEllipseIFBase.h"
#include "Pg/PgInterface.h"
#include "Pg/PgLineIFBase.h"
#include "Pg/PgPointIFBase.h"
#include "Pg/PgSnapSite.h"
#include "mathkit/HitTest.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinMessages.h"
#include "view/ObjCreateToolSnapMenus.h"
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
// The circle's centre lies on a segment through two of its points within this, for a diameter.
constexpr int kDiameterTolerance = 34;
// Two circles nearer than the sum of their radii and this have no inner common tangent.
constexpr int kInnerTangentMargin = 10;
// Tangents from a start within this many radii of the centre are not offered.
constexpr double kTangentStartRadii = 1.1;
// A sweep that ends where it starts is the whole circle.
constexpr int kFullCircle = 0;

BOOL IsIn(int n, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), n) != values.end() ? TRUE : FALSE;
}

struct CircleShape {
    POINT ptCentre = {0, 0};
    int nRadius = 0;
    CPgBase* pCentre = nullptr;
};

BOOL CircleOf(CPgBase* pElement, CircleShape* pOut)
{
    const auto* pCircle = dynamic_cast<const CPgCircleIFBase*>(PgImplOf(pElement));
    if (pCircle == nullptr)
        return FALSE;
    *pOut = CircleShape{pCircle->GetCentrePos(), pCircle->GetRadius(), pCircle->GetCentre()};
    return TRUE;
}

// The menu's items without those listed.
void RemoveItems(CMenu* pMenu, std::initializer_list<UINT> items)
{
    for (UINT nID : items)
        (void)pMenu->RemoveMenu(nID, MF_BYCOMMAND);
}

} // namespace obj_create_snap

BOOL CObjCreateTool::IsSnappingType(WORD wType)
{
    using namespace obj_create_snap;
    return IsIn(wType, {kArmedPoint, kArmedSegment, kArmedTwoSegmentLine, kArmedCircle});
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

// The marker of an entry that holds a snap; drawn again, it goes.
void CObjCreateTool::DrawEntryMarker(int nEntry)
{
    const CreationPoint& entry = m_points.Entry(nEntry);
    if (entry.pTarget == nullptr && entry.nKind == 0)
        return;
    POINT pt;
    (void)m_points.GetPoint(nEntry, &pt);
    DrawPointMarker(pt, m_nPageIndex, obj_create_snap::kMarkerMode);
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

// The rubber segment or circle from entry 0 to entry 1; drawn again, it goes.
void CObjCreateTool::DrawRubber()
{
    POINT p0;
    POINT p1;
    (void)m_points.GetPoint(0, &p0);
    (void)m_points.GetPoint(1, &p1);
    if (m_wArmedType != obj_create_snap::kArmedCircle) {
        DrawTrackingSegment(p0, p1, m_nPageIndex, /*bHighlight=*/FALSE);
        return;
    }
    CDC* pDC = m_pView != nullptr ? m_pView->GetTrackingDC() : nullptr;
    if (pDC == nullptr)
        return;
    const int nRadius = static_cast<int>(std::lround(std::hypot(double(p1.x) - p0.x, double(p1.y) - p0.y)));
    POINT pts[2] = {{p0.x - nRadius, p0.y - nRadius}, {p0.x + nRadius, p0.y + nRadius}};
    m_pView->LogicalToDevicePoints(pts, 2);
    m_pView->PageToClientPoints(pts, 2);
    pDC->Ellipse(pts[0].x, pts[0].y, pts[1].x, pts[1].y);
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

void CObjCreateTool::ShowSnapHint(int nKind)
{
    RegisterSnapMenus();
    static CString s_strMore;
    if (s_strMore.IsEmpty())
        s_strMore.LoadString(IDS_SNAP_MORE_CHOICES);
    CString strText;
    CMenu menu;
    if (nKind > 0 && nKind != kSnapFreePoint && menu.LoadMenu(IDR_SNAP_KINDS) && menu.GetSubMenu(0) != nullptr)
        menu.GetSubMenu(0)->GetMenuString(static_cast<UINT>(nKind), strText, MF_BYCOMMAND);
    if (strText.IsEmpty()) {
        m_strSnapHint.Empty();
        if (m_pView != nullptr)
            m_pView->ActivateTrackingTip(FALSE);
        return;
    }
    if (m_nTrackState == kCreateTrackDown && m_wArmedType != obj_create_snap::kArmedCircle && nKind != kSnapOnEllipse &&
        nKind != kSnapOnPoint)
        strText += u"\r\n" + s_strMore;
    m_strSnapHint = strText;
    if (m_pView == nullptr)
        return;
    POINT pt = m_ptLast;
    m_pView->LogicalToDevicePoints(&pt, 1);
    m_pView->PageToClientPoints(&pt, 1);
    m_pView->ActivateTrackingTip(TRUE);
    m_pView->ShowTrackingTip(pt, m_strSnapHint.GetString());
}

// ---- Hover, press and drag

int CObjCreateTool::HoverSnap(POINT pt)
{
    using namespace obj_create_snap;
    const BOOL bHovers = IsSnappingType(m_wArmedType) ||
                         std::find(std::begin(kHoverOnlyTypes), std::end(kHoverOnlyTypes), m_wArmedType) != std::end(kHoverOnlyTypes);
    if (!bHovers)
        return 0;
    DrawEntryMarker(0);
    if (SnapEntry(0, pt) != nullptr || m_points.Entry(0).nKind != 0)
        DrawEntryMarker(0);
    UpdateHighlights(0);
    ShowSnapHint(m_points.Entry(0).nKind);
    return 1;
}

int CObjCreateTool::PressSnap(POINT pt)
{
    CaptureMouse();
    m_nTrackState = kCreateTrackDown;
    if (m_wArmedType == obj_create_snap::kArmedPoint) {
        ShowSnapHint(m_points.Entry(0).nKind);
        return 1;
    }
    DrawEntryMarker(0);
    RemoveHighlights(0);
    if (SnapEntry(0, pt) != nullptr || m_points.Entry(0).nKind != 0) {
        const CreationPoint start = m_points.Entry(0);
        POINT ptStart;
        (void)m_points.GetPoint(0, &ptStart);
        m_points.SetEntry(1, start.pPoint, start.pTarget, start.pSecond, start.nKind);
        m_points.SetPoint(ptStart, 1, /*bClear=*/FALSE);
        if (start.pPoint != nullptr)
            m_points.SetEntry(1, start.pPoint, start.pTarget, start.pSecond, start.nKind);
    } else {
        m_points.SetPoint(pt, 1, /*bClear=*/TRUE);
    }
    POINT ptStart;
    (void)m_points.GetPoint(0, &ptStart);
    m_geometry.ptStart = ptStart;
    DrawEntryMarker(0);
    UpdateHighlights(0);
    DrawRubber();
    return 1;
}

int CObjCreateTool::DragSnap(UINT nFlags, POINT pt, POINT ptPrevious)
{
    using namespace obj_create_snap;
    if (m_wArmedType == kArmedPoint) {
        POINT ptOld;
        (void)m_points.GetPoint(0, &ptOld);
        DrawEntryMarker(0);
        if (SnapEntry(0, pt) != nullptr || m_points.Entry(0).nKind != 0)
            DrawEntryMarker(0);
        else if ((nFlags & kMouseFlagShift) != 0)
            m_points.SetPoint(ConstrainToAxis(pt, ptOld), 0, /*bClear=*/TRUE);
        UpdateHighlights(0);
        ShowSnapHint(m_points.Entry(0).nKind);
        return 1;
    }
    (void)ptPrevious;
    if (m_points.Entry(1).pTarget != m_points.Entry(0).pTarget || m_points.Entry(1).nKind != 0)
        DrawEntryMarker(1);
    DrawRubber();
    RemoveHighlights(0);
    POINT ptStart;
    (void)m_points.GetPoint(0, &ptStart);
    if (SnapEntry(1, pt) != nullptr || m_points.Entry(1).nKind != 0)
        DrawEntryMarker(1);
    else if ((nFlags & kMouseFlagShift) != 0)
        m_points.SetPoint(ConstrainToAxis(pt, ptStart), 1, /*bClear=*/TRUE);
    DrawRubber();
    UpdateHighlights(1);
    ShowSnapHint(m_points.Entry(1).nKind);
    return 1;
}

// ---- The choice of kind

int CObjCreateTool::ChooseSnapKind(int nEnd, int xScreen, int yScreen, WORD wArmed, UINT nFlags)
{
    using namespace obj_create_snap;
    RegisterSnapMenus();
    const int c0 = m_points.Entry(0).nKind;
    const int c1 = m_points.Entry(1).nKind;
    const BOOL bAsk = (nFlags & kMouseFlagCtrl) != 0 || (m_pView != nullptr && m_pView->IsSmartDrawingMenu());
    auto menu = [&](UINT nMenu, std::initializer_list<UINT> removed) -> int {
        CMenu loaded;
        if (!loaded.LoadMenu(nMenu) || loaded.GetSubMenu(0) == nullptr)
            return kSnapFreePoint;
        CMenu* pPopup = loaded.GetSubMenu(0);
        RemoveItems(pPopup, removed);
        m_arrOfferedKinds.clear();
        for (UINT i = 0; i < pPopup->GetMenuItemCount(); ++i)
            m_arrOfferedKinds.push_back(pPopup->GetMenuItemID(static_cast<int>(i)));
        if (m_arrOfferedKinds.empty())
            return kSnapFreePoint;
        const UINT nChosen = static_cast<UINT>(pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, xScreen, yScreen, m_pView));
        return nChosen != 0 ? static_cast<int>(nChosen) : kSnapFreePoint;
    };
    if (nEnd == 0 && wArmed == kArmedPoint) {
        if (bAsk && IsIn(c0, {kSnapOnAxis, kSnapOnLine, kSnapLineMidpoint, kSnapDivision}))
            return menu(IDR_SNAP_ON_SEGMENT, {kSnapPerpendicularFoot, kSnapBisector});
        if (!bAsk && IsIn(c0, {kSnapOnAxis, kSnapOnLine, kSnapDivision}))
            return kSnapOnLine;
        return c0;
    }
    if (nEnd != 1 || (wArmed != kArmedSegment && wArmed != kArmedTwoSegmentLine))
        return c1;
    if (c1 == 0 || c1 == kSnapFreePoint)
        return c0 == kSnapOnCircle ? menu(IDR_SNAP_TANGENT_AT_POINT, {}) : c1;
    // Two circles, or a start near the end's circle: which tangent choices stay.
    const CreationPoint& start = m_points.Entry(0);
    const CreationPoint& end = m_points.Entry(1);
    CircleShape endCircle;
    const BOOL bEndCircle = CircleOf(end.pTarget, &endCircle);
    POINT ptStart;
    (void)m_points.GetPoint(0, &ptStart);
    const BOOL bNoTangentFromStart =
        wArmed == kArmedTwoSegmentLine ||
        (bEndCircle && IsPointInArcSector(endCircle.ptCentre, ptStart,
                                          static_cast<int>(endCircle.nRadius * kTangentStartRadii), 0, kFullCircle));
    auto twoCircles = [&]() -> int {
        CircleShape startCircle;
        BOOL bOverlap = FALSE;
        if (CircleOf(start.pTarget, &startCircle) && bEndCircle) {
            const double d = std::hypot(double(startCircle.ptCentre.x) - endCircle.ptCentre.x,
                                        double(startCircle.ptCentre.y) - endCircle.ptCentre.y);
            bOverlap = d < startCircle.nRadius + endCircle.nRadius + kInnerTangentMargin ? TRUE : FALSE;
        }
        if (bOverlap && bNoTangentFromStart)
            return menu(IDR_SNAP_TWO_CIRCLES, {kSnapInnerTangent, kSnapTangentFromPoint});
        if (bOverlap)
            return menu(IDR_SNAP_TWO_CIRCLES, {kSnapInnerTangent});
        if (bNoTangentFromStart)
            return menu(IDR_SNAP_TWO_CIRCLES, {kSnapTangentFromPoint});
        return menu(IDR_SNAP_TWO_CIRCLES, {});
    };
    auto onCircle = [&]() -> int {
        return bNoTangentFromStart ? menu(IDR_SNAP_ON_CIRCLE, {kSnapTangentFromPoint}) : menu(IDR_SNAP_ON_CIRCLE, {});
    };
    const BOOL bBothOnCircles = c1 == kSnapOnCircle && c0 == kSnapOnCircle;
    const BOOL bSameCircle = bBothOnCircles && start.pTarget == end.pTarget;
    if (bAsk) {
        if (IsIn(c1, {kSnapOnAxis, kSnapOnLine, kSnapLineMidpoint, kSnapPerpendicularFoot})) {
            if (wArmed == kArmedTwoSegmentLine)
                return menu(IDR_SNAP_ON_SEGMENT, {kSnapPerpendicularFoot, kSnapBisector});
            return menu(IDR_SNAP_ON_SEGMENT, {});
        }
        switch (c1) {
        case kSnapParallel: return menu(IDR_SNAP_PARALLEL, {});
        case kSnapBisector: return menu(IDR_SNAP_BISECTOR, {});
        case kSnapExtensionStart:
        case kSnapExtensionEnd: return menu(IDR_SNAP_EXTENSION, {});
        case kSnapPerpendicular: return menu(IDR_SNAP_PERPENDICULAR, {});
        default: break;
        }
        if (bSameCircle)
            return menu(IDR_SNAP_CHORD, {});
        if (bBothOnCircles)
            return twoCircles();
        return c1 == kSnapOnCircle ? onCircle() : c1;
    }
    if (c1 == kSnapOnAxis || c1 == kSnapOnLine)
        return kSnapOnLine;
    if (bSameCircle) {
        POINT ptEnd;
        (void)m_points.GetPoint(1, &ptEnd);
        return IsPointNearSegment(ptStart, ptEnd, endCircle.ptCentre, 0, kDiameterTolerance) ? kSnapDiameter : kSnapChord;
    }
    if (bBothOnCircles)
        return twoCircles();
    if (c1 == kSnapOnCircle) {
        if (start.pPoint != nullptr && start.pPoint == endCircle.pCentre)
            return kSnapOnCircle;
        return onCircle();
    }
    return c1;
}
