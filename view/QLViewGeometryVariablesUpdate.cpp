// When each variable, vector and motion command is enabled, by the elements selected in the one
// selected board.

#include "view/QLViewGeometryVariables.h"

#include <algorithm>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/shapes/PgFillIF.h"
#include "Pg/board/PgInterface.h"
#include "Pg/shapes/PgMotionButtonIF.h"
#include "Pg/board/PgPtLineCircleCrossIF.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/shapes/QLFill.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"
#include "view/QLViewEditCommands.h"

namespace qlview_geometry_variables_update {

// Decides from the selected elements alone, without changing anything, whether a command may run.
// IsVariableCommandEnabled reads the selection in the order it was made and hands measures,
// transformations and button commands to their own tests, which look at family, class and position
// in the selection. These tests have to agree with the code that runs the commands, which relies
// on the same order and counts, for example the centre point coming last.
constexpr int kContainerKindSlides = 1;
constexpr int kClassPointOnLine = 10102;
constexpr int kClassPointOnCircle = 10104;
constexpr int kClassLineCircleCross = 10106;
constexpr int kClassPointOnPolygon = 10108;
constexpr int kClassAnglePointOnCircle = 10111;
constexpr int kClassArc = 10306;
constexpr int kClassConstant = 10801;
constexpr int kPtOnEllipseMode = 2;

// An element without an implementation gives 0, so the callers can compare families without a null
// test. ClassOf does the same for classes.
int FamilyOf(const CPgBase* pHandle)
{
    const CPgInterface* pImpl = PgImplOf(pHandle);
    return pImpl != nullptr ? pImpl->GetFamilyId() : 0;
}

int ClassOf(const CPgBase* pHandle)
{
    const CPgInterface* pImpl = PgImplOf(pHandle);
    return pImpl != nullptr ? pImpl->GetTypeId() : 0;
}

BOOL IsPoint(const CPgBase* p) { return FamilyOf(p) == kPgFamilyPoint; }
BOOL IsLine(const CPgBase* p) { return FamilyOf(p) == kPgFamilyLine; }
BOOL IsCircle(const CPgBase* p) { return FamilyOf(p) == kPgFamilyCircle; }

// The circle an arc point lies on: a line and circle crossing, or a point bound to a circle
// (not to an ellipse); null for any other element.
CPgBase* ArcPointCircle(CPgBase* pHandle)
{
    CPgInterface* pImpl = PgImplOf(pHandle);
    if (pImpl == nullptr)
        return nullptr;
    // The two kinds of arc point keep their circle in different classes, so the type id picks the
    // cast.
    if (pImpl->GetTypeId() == kClassLineCircleCross) {
        const auto* pCross = dynamic_cast<const CPgPtLineCircleCrossIF*>(pImpl);
        return pCross != nullptr ? pCross->GetCircle() : nullptr;
    }
    if (pImpl->GetTypeId() != kClassPointOnCircle && pImpl->GetTypeId() != kClassAnglePointOnCircle)
        return nullptr;
    const auto* pOnCircle = dynamic_cast<const CPgPtOnCircleIF*>(pImpl);
    if (pOnCircle == nullptr || pOnCircle->GetMode() != 0 || !IsCircle(pOnCircle->GetPath()))
        return nullptr;
    return pOnCircle->GetPath();
}

// A filled polygon of points with three corners: its area is measured from the corners.
BOOL IsTriangleFill(const CPgInterface* pImpl)
{
    // The painter may be missing even when the cast works, so each step is tested before the
    // corner count is read.
    const auto* pFill = dynamic_cast<const CPgPtPolygonFillIF*>(pImpl);
    const CQLFill* pPainter = pFill != nullptr ? pFill->GetPainter() : nullptr;
    return pPainter != nullptr && pPainter->GetCount() == 3 ? TRUE : FALSE;
}

BOOL AreArcPointsOnOneCircle(const std::vector<CPgBase*>& s)
{
    if (s.size() != 2)
        return FALSE;
    CPgBase* pCircle = ArcPointCircle(s[0]);
    // The null test matters: two elements that are not arc points both give null and would
    // otherwise compare as equal.
    return pCircle != nullptr && pCircle == ArcPointCircle(s[1]) ? TRUE : FALSE;
}

// The motion buttons of the board: whether one moves the element (towards the target, when
// one is given).
BOOL HasMotionButtonFor(const CPgCollect* pBoard, const CPgBase* pElement, const CPgBase* pTarget)
{
    return std::any_of(pBoard->GetObjects().begin(), pBoard->GetObjects().end(), [&](CPgBase* pHandle) {
        const auto* pButton = dynamic_cast<const CPgMotionButtonIF*>(PgImplOf(pHandle));
        // With a null target any button that moves the element counts. With a target, the same
        // element may still get further buttons towards other points.
        return pButton != nullptr && pButton->GetMovedElement() == pElement &&
               (pTarget == nullptr || pButton->GetMotionTarget() == pTarget);
    });
}

BOOL HasVector(const CPgCollect* pBoard)
{
    return std::any_of(pBoard->GetObjects().begin(), pBoard->GetObjects().end(),
                       [](CPgBase* p) { return FamilyOf(p) == kPgFamilyVector; });
}

// Every element but the last answers the test.
template <typename Test>
BOOL AllButLast(const std::vector<CPgBase*>& s, Test test)
{
    // The range ends one before the end, so the selection must not be empty; callers test the
    // count first. An element without an implementation fails the test.
    return std::all_of(s.begin(), s.end() - 1, [&](CPgBase* p) { return PgImplOf(p) != nullptr && test(PgImplOf(p)); });
}

BOOL CanDrive(CPgBase* p) { return p->CanDriveMotion(); }

BOOL IsMeasureEnabled(UINT nID, const std::vector<CPgBase*>& s, BOOL bAxes)
{
    const size_t n = s.size();
    // Null for an empty selection or a missing implementation, so cases that use it test it first.
    // The cases that index s check the count before doing so.
    const CPgInterface* pFirst = n > 0 ? PgImplOf(s[0]) : nullptr;
    switch (nID) {
    case 35668: return n == 1 && IsLine(s[0]);
    case 35669:
        // Distance takes two points, or a point and a line in either order; two lines do not
        // qualify.
        return n == 2 && ((IsPoint(s[0]) && IsPoint(s[1])) || (IsPoint(s[0]) && IsLine(s[1])) ||
                          (IsLine(s[0]) && IsPoint(s[1])));
    // An angle comes either from one arc point or from two arc points that share a circle.
    case 35670: return (n == 1 && ArcPointCircle(s[0]) != nullptr) || AreArcPointsOnOneCircle(s);
    case 35671: return n == 1 && pFirst != nullptr && pFirst->GetPerimeter() > 0.0;
    case 35672: return n == 3 && std::all_of(s.begin(), s.end(), IsPoint);
    case 35673:
        // A single element needs a positive area or must be a three-cornered fill. Otherwise the
        // first three of three or four elements must be points; the count is tested first so that
        // begin() + 3 stays inside the selection.
        return (n == 1 && pFirst != nullptr && (pFirst->GetArea() > 0.0 || IsTriangleFill(pFirst))) ||
               ((n == 3 || n == 4) && std::all_of(s.begin(), s.begin() + 3, IsPoint));
    case 35674: return AreArcPointsOnOneCircle(s) || (n == 1 && ClassOf(s[0]) == kClassArc);
    case 35675: return n == 1 && IsCircle(s[0]);
    case 35676: return (n == 1 && ClassOf(s[0]) == kClassPointOnLine) || (n == 2 && IsLine(s[0]) && IsLine(s[1]));
    case 35677:
    // Coordinates have a meaning only on a board with axes, as does the line measure in the next
    // case.
    case 35678: return n == 1 && IsPoint(s[0]) && bAxes;
    case 35679: return n == 1 && IsLine(s[0]) && bAxes;
    default: return FALSE;
    }
}

BOOL IsTrackable(const std::vector<CPgBase*>& s)
{
    if (s.size() != 2)
        return FALSE;
    // The order of selection matters: the first element drives the motion and the second leaves
    // the track.
    const int nDriver = ClassOf(s[0]);
    const BOOL bDriver = nDriver == kClassPointOnLine || nDriver == kClassPointOnCircle ||
                         nDriver == kClassPointOnPolygon || nDriver == kClassConstant;
    const CPgInterface* pTraced = PgImplOf(s[1]);
    // The traced element must depend on the driver, otherwise moving the driver would not move it
    // and there would be no track.
    return bDriver && CanDrive(s[0]) && pTraced != nullptr && pTraced->CanLeaveTrack() &&
           pTraced->DependsOn(s[0]->GetObjectId());
}

BOOL IsMoveButtonEnabled(const CPgCollect* pBoard, const std::vector<CPgBase*>& s)
{
    if (s.size() != 2 || !IsPoint(s[0]) || !IsPoint(s[1]) || !CanDrive(s[0]))
        return FALSE;
    const auto* pOnCurve = dynamic_cast<const CPgPtOnCircleIF*>(PgImplOf(s[0]));
    // A point in ellipse mode is refused. A point that is not of this class gives a null cast and
    // passes on to the button test.
    if (pOnCurve != nullptr && pOnCurve->GetMode() == kPtOnEllipseMode)
        return FALSE;
    return !HasMotionButtonFor(pBoard, s[0], s[1]);
}

BOOL IsButtonCommandEnabled(UINT nID, const CPgCollect* pBoard, const std::vector<CPgBase*>& s)
{
    const size_t n = s.size();
    switch (nID) {
    // One motion button per element is the limit here, whatever target that button has.
    case kCmdMotionButton: return n == 1 && CanDrive(s[0]) && !HasMotionButtonFor(pBoard, s[0], nullptr);
    case kCmdTrack: return IsTrackable(s);
    case kCmdHideShowButton: return n >= 1;
    case kCmdButtonSeries:
        // A series may mix motion buttons and show/hide buttons, but any other element in the
        // selection disables it.
        return n >= 2 && std::all_of(s.begin(), s.end(), [](CPgBase* p) {
                   return ClassOf(p) == kPgClassMotionButton || ClassOf(p) == kPgClassShowHideButton;
               });
    case kCmdMoveButton: return IsMoveButtonEnabled(pBoard, s);
    case kCmdColorControl:
        // The comparison works as an exclusive or: exactly one of the first two elements must be a
        // variable. Two variables give TRUE != TRUE, which is FALSE. Elements after the second are
        // not looked at.
        return n > 1 && (FamilyOf(s[0]) == kPgFamilyVariable) != (FamilyOf(s[1]) == kPgFamilyVariable);
    default: return FALSE;
    }
}

BOOL IsTransformEnabled(UINT nID, const CPgCollect* pBoard, const std::vector<CPgBase*>& s)
{
    const size_t n = s.size();
    switch (nID) {
    case kCmdRotateAboutPoint:
        // The last element is the centre and must be a point. It is left out of the rotation test
        // because OnVariableCommand takes it out of the sources.
        return n > 1 && IsPoint(s.back()) && AllButLast(s, [](const CPgInterface* p) { return p->CanRotateAboutPoint(); });
    case kCmdScaleAboutPoint:
        return n > 1 && IsPoint(s.back()) && AllButLast(s, [](const CPgInterface* p) { return p->CanShiftOrScale(); });
    case kCmdShiftByVector:
        // The command's dialog returns a vector of the board, so there must be at least one to
        // choose.
        return n >= 1 && HasVector(pBoard) && AllButLast(s, [](const CPgInterface* p) { return p->CanShiftOrScale(); });
    case kCmdScaleAndShift:
        return n >= 1 && HasVector(pBoard) && AllButLast(s, [](const CPgInterface* p) {
                   // Points are refused to match the 0 in the point column of the transformation
                   // table.
                   return p->GetFamilyId() != kPgFamilyPoint && p->CanShiftOrScale();
               });
    default: return FALSE;
    }
}

} // namespace qlview_geometry_variables_update

BOOL IsVariableCommandEnabled(CQLView* pView, UINT nID, CPgCollect* pBoard)
{
    using namespace qlview_geometry_variables_update;
    const std::vector<CPgBase*>& s = pBoard->GetSelectionOrder();
    const size_t n = s.size();
    const BOOL bAxes = GetEditCommandSite()->HasCoordinateSystem(pBoard);
    const CRichTextObj* pContainer = pView->GetPageContainer();
    // Without a page container the button commands count as not being on slides and stay disabled.
    const BOOL bSlides = pContainer != nullptr && pContainer->GetKind() == kContainerKindSlides;
    if (nID >= kCmdMeasureFirst && nID <= kCmdMeasureLast)
        return IsMeasureEnabled(nID, s, bAxes);
    switch (nID) {
    case kCmdIndependentVariable:
    // These need no selected elements, so they are enabled on an empty board too.
    case kCmdFunctionVariable:
    case kCmdVectorByLength: return TRUE;
    case kCmdVectorBy2Pt: return (n == 2 && IsPoint(s[0]) && IsPoint(s[1])) || (n == 1 && IsLine(s[0]));
    case kCmdVariablePoint: return bAxes;
    // The two forms match the option that AskVariableDialog sets: 0 for a line and 1 for two
    // points.
    case kCmdRatioPointOnLine: return (n == 1 && IsLine(s[0])) || (n == 2 && IsPoint(s[0]) && IsPoint(s[1]));
    case kCmdAnglePointOnCircle: return n == 1 && IsCircle(s[0]);
    case kCmdRotateAboutPoint:
    case kCmdShiftByVector:
    case kCmdScaleAndShift:
    case kCmdScaleAboutPoint: return IsTransformEnabled(nID, pBoard, s);
    case kCmdMotionButton:
    case kCmdTrack:
    case kCmdHideShowButton:
    case kCmdButtonSeries:
    case kCmdMoveButton:
    // Buttons, tracks and colour controls are offered only in slides, whatever is selected.
    case kCmdColorControl: return bSlides && IsButtonCommandEnabled(nID, pBoard, s);
    // The command range runs to 35710 but the named commands end at 35695, so the numbers after
    // that stay disabled.
    default: return FALSE;
    }
}
