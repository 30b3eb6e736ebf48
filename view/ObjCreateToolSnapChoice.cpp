// The kind a snapped end takes: the kind snapped, or the one the user picks in the menu of the
// kinds that fit (Ctrl, or the view's smart drawing switch); and the tooltip that names it.

#include "view/ObjCreateTool.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "Pg/board/PgBase.h"
#include "Pg/curves/PgCircleIFBase.h"
#include "Pg/board/PgSnapSite.h"
#include "mathkit/HitTest.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinMessages.h"
#include "view/ObjCreateToolSnapMenus.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace obj_create_choice {

// Settles which kind a snapped end is built with and words the tooltip that goes with it. Both
// jobs rest on popup menus whose command IDs are the snap kinds themselves, so a picked ID is
// returned as the kind and a kind's name is read from its menu item. ChooseSnapKind compares the
// kinds and targets of both entries in m_points, so the two ends must hold their final snaps
// before it is called.
constexpr WORD kArmedPoint = 10101;
constexpr WORD kArmedSegment = 10201;
constexpr WORD kArmedTwoSegmentLine = 10216;
constexpr WORD kArmedCircle = 10301;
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

// pOut is written only on success; otherwise the caller's defaults stay, with radius 0 and a null
// centre.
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

} // namespace obj_create_choice

// The text is looked up with the kind as a command ID, so a free end, or a kind without an item in
// the menu, takes the tip away instead.
void CObjCreateTool::ShowSnapHint(int nKind)
{
    RegisterSnapMenus();
    // Loaded once and kept, and tried again on the next call for as long as it is empty.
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
    // This line promises a menu at release, so it is left out for circles and for ends on an
    // ellipse or a point, which ChooseSnapKind returns without asking.
    if (m_nTrackState == kCreateTrackDown && m_wArmedType != obj_create_choice::kArmedCircle && nKind != kSnapOnEllipse &&
        nKind != kSnapOnPoint)
        strText += u"\r\n" + s_strMore;
    m_strSnapHint = strText;
    if (m_pView == nullptr)
        return;
    // The last mouse point is logical, while the tip is placed in client coordinates.
    POINT pt = m_ptLast;
    m_pView->LogicalToDevicePoints(&pt, 1);
    m_pView->PageToClientPoints(&pt, 1);
    m_pView->ActivateTrackingTip(TRUE);
    m_pView->ShowTrackingTip(pt, m_strSnapHint.GetString());
}

// ---- The choice of kind

int CObjCreateTool::ChooseSnapKind(int nEnd, int xScreen, int yScreen, WORD wArmed, UINT nFlags)
{
    using namespace obj_create_choice;
    // The menus have to be registered before the lambda below loads them.
    RegisterSnapMenus();
    const int c0 = m_points.Entry(0).nKind;
    const int c1 = m_points.Entry(1).nKind;
    // Without this, line kinds are settled silently, but ends on circles can still open a menu
    // because several tangents may fit.
    const BOOL bAsk = (nFlags & kMouseFlagCtrl) != 0 || (m_pView != nullptr && m_pView->IsSmartDrawingMenu());
    // Loads a fresh menu each time, so removed items do not carry over to the next choice. The
    // kinds left are recorded in m_arrOfferedKinds before the menu opens. A failed load, an
    // emptied menu and a dismissed one all give kSnapFreePoint, so cancelling drops the snap
    // rather than keeping the kind that was found.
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
        // A foot or a bisector is constructed from a start point, which a single point lacks.
        if (bAsk && IsIn(c0, {kSnapOnAxis, kSnapOnLine, kSnapLineMidpoint, kSnapDivision}))
            return menu(IDR_SNAP_ON_SEGMENT, {kSnapPerpendicularFoot, kSnapBisector});
        // The midpoint is missing from this list on purpose: unasked, it stays a midpoint, while
        // an axis or division hit becomes a plain point on the line.
        if (!bAsk && IsIn(c0, {kSnapOnAxis, kSnapOnLine, kSnapDivision}))
            return kSnapOnLine;
        return c0;
    }
    if (nEnd != 1 || (wArmed != kArmedSegment && wArmed != kArmedTwoSegmentLine))
        return c1;
    // A free end still has a choice when the start lies on a circle: the segment may be the
    // tangent at that start.
    if (c1 == 0 || c1 == kSnapFreePoint)
        return c0 == kSnapOnCircle ? menu(IDR_SNAP_TANGENT_AT_POINT, {}) : c1;
    // Two circles, or a start near the end's circle: which tangent choices stay.
    const CreationPoint& start = m_points.Entry(0);
    const CreationPoint& end = m_points.Entry(1);
    CircleShape endCircle;
    const BOOL bEndCircle = CircleOf(end.pTarget, &endCircle);
    POINT ptStart;
    (void)m_points.GetPoint(0, &ptStart);
    // A full sweep turns the sector test into a distance test around the centre. With a radius of
    // 105 the limit is 115, the fraction being cut off. A divided segment is never offered this
    // tangent, since its release only keeps points as ends.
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
            // With radii 100 and 50 the limit is 160: circles 155 apart lose the inner tangent,
            // circles 160 apart keep it.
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
        // Has to come before the test for two circles, which is also true when both ends lie on
        // the same one.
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
        // A centre 20 units off the drawn segment makes it a diameter; one 50 units off leaves it
        // a chord.
        return IsPointNearSegment(ptStart, ptEnd, endCircle.ptCentre, 0, kDiameterTolerance) ? kSnapDiameter : kSnapChord;
    }
    if (bBothOnCircles)
        return twoCircles();
    if (c1 == kSnapOnCircle) {
        // Drawn from the circle's own centre, the segment is a radius and no tangent fits, so
        // nothing is asked. The null test matters because pCentre is null when the target is no
        // circle, and a free start would otherwise match it.
        if (start.pPoint != nullptr && start.pPoint == endCircle.pCentre)
            return kSnapOnCircle;
        return onCircle();
    }
    return c1;
}
