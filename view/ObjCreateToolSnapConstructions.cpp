// The end kinds of a snapped segment or circle that build a construction: the diameter or
// chord of the start's circle, the circle touching another, tangents, common tangents, the
// parallel, the perpendicular and its foot, the bisector and the extension, each run on the
// points and elements involved; and the divided segment, which keeps the snapped points as its
// ends.

#include "view/ObjCreateTool.h"

#include <cmath>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/curves/PgCircleIFBase.h"
#include "Pg/curves/PgCircleIOCircleIF.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgInterface.h"
#include "Pg/board/PgLineIFBase.h"
#include "Pg/board/PgSnapSite.h"
#include "mathkit/GeoMath.h"
#include "platform/ui/MessageMap.h"
#include "view/CreateToolCommandSite.h"
#include "view/QLView.h"
#include "view/QLViewSites.h"
#include "view/SelectTool.h"

namespace obj_create_constructions {

// Carries out the release of a snapped segment, circle or divided segment. Depending on the end
// kind, ReleaseEndKind fills a creation record and builds it in the board of the circle it hangs
// on, runs a construction command on the elements involved, or makes the end point and joins it to
// the start. Everything is read from the state kept at release (m_aReleased, m_wReleasedType,
// m_ptSnapStart and m_ptSnapEnd), which must be set before either release method runs.
constexpr WORD kArmedSegment = 10201;
constexpr WORD kArmedTwoSegmentLine = 10216;
constexpr WORD kArmedCircle = 10301;
constexpr WORD kClassDiameter = 10208;
constexpr WORD kClassChord = 10210;
constexpr WORD kClassTouchingCircle = 10304;
// The chord's record word that says its ends are given.
constexpr LONG kChordEndsGiven = 1;
constexpr LONG kOptionFromStart = 1;
constexpr int kNoVariant = -1;

// The construction commands the release runs.
constexpr UINT kCmdSegmentThroughPoints = 32910;
constexpr UINT kCmdExtension = 32913;
constexpr UINT kCmdPerpendicular = 32914;
constexpr UINT kCmdParallel = 32915;
constexpr UINT kCmdTangentFromPoint = 32917;
constexpr UINT kCmdOuterTangent = 32923;
constexpr UINT kCmdInnerTangent = 32924;
constexpr UINT kCmdCircleThroughPoint = 32931;
constexpr UINT kCmdBisector = 32957;
constexpr UINT kCmdHeight = 32959;
constexpr UINT kCmdTangentAtPoint = 38002;

BOOL IsLine(CPgBase* p)
{
    return PgImplOf(p) != nullptr && PgImplOf(p)->GetFamilyId() == kPgFamilyLine ? TRUE : FALSE;
}

BOOL IsCircle(CPgBase* p)
{
    return PgImplOf(p) != nullptr && PgImplOf(p)->GetFamilyId() == kPgFamilyCircle ? TRUE : FALSE;
}

// The end of the line that is not the point.
CPgBase* FarEnd(CPgBase* pLine, CPgBase* pPoint)
{
    // Gives null when the element is no line. A point that is neither end yields the line's start.
    auto* pImpl = dynamic_cast<CPgLineIFBase*>(PgImplOf(pLine));
    if (pImpl == nullptr)
        return nullptr;
    return pImpl->GetStartPoint() == pPoint ? pImpl->GetEndPoint() : pImpl->GetStartPoint();
}

} // namespace obj_create_constructions

void CObjCreateTool::ReleaseEndKind(UINT nFlags, int nEndKind, CPgBase* pStart)
{
    using namespace obj_create_constructions;
    // A copy, so the cases below see the end as it was released even if building changes
    // m_aReleased.
    const CreationPoint end = m_aReleased[1];
    CPgBase* pStartTarget = m_aReleased[0].pTarget;
    CPgBase* pLine = end.pTarget;
    const BOOL bSegment = m_wReleasedType == kArmedSegment;
    // For constructions whose extent comes from the drag: the release point and option must be in
    // m_geometry before the command runs.
    auto withEnd = [this](LONG nOption) {
        m_geometry.ptEnd = m_ptSnapEnd;
        m_geometry.anOptions[0] = nOption;
    };
    // Both ends are passed as positions and the start's circle is the only parent, so pStart is
    // not used here.
    if (bSegment && (nEndKind == kSnapDiameter || nEndKind == kSnapChord)) {
        PgCreateParams record;
        record.wImplClass = nEndKind == kSnapDiameter ? kClassDiameter : kClassChord;
        record.ptClick = m_ptSnapStart;
        record.ptSecond = m_ptSnapEnd;
        record.nClassWord = kChordEndsGiven;
        record.nOption = kChordEndsGiven;
        BuildInBoard(FindPgCollect(pStartTarget), &record, {pStartTarget}, nFlags);
        return;
    }
    if (!bSegment && m_wReleasedType != kArmedCircle)
        return;
    if (!bSegment && (nEndKind == kSnapTouchingOutside || nEndKind == kSnapTouchingInside)) {
        // The circle touching the end's circle, centred where the drawing started.
        PgCreateParams record;
        record.wImplClass = kClassTouchingCircle;
        record.nOption = nEndKind == kSnapTouchingOutside ? kPgTangentOutside : kPgTangentInside;
        record.nThird = kPgDrawnByDragging;
        record.ptClick = m_ptSnapStart;
        record.ptSecond = m_ptSnapEnd;
        BuildInBoard(FindPgCollect(end.pTarget), &record, {end.pTarget}, nFlags);
        return;
    }
    // A circle is switched on 0, which skips the segment cases and leads to the end point and the
    // circle through it.
    switch (bSegment ? nEndKind : 0) {
    case kSnapTangentAtPoint:
        // The circle may lie under either end: the start's is taken first, as when the end was
        // released in free space, otherwise the end's.
        RunConstruction(kCmdTangentAtPoint, kNoVariant, {pStart, IsCircle(pStartTarget) ? pStartTarget : end.pTarget});
        return;
    case kSnapOuterTangent:
    case kSnapInnerTangent:
        // Common tangents depend on the two circles alone, so the start point is no operand.
        RunConstruction(nEndKind == kSnapOuterTangent ? kCmdOuterTangent : kCmdInnerTangent, kNoVariant,
                        {pStartTarget, end.pTarget});
        return;
    case kSnapParallel:
        withEnd(kOptionFromStart);
        RunConstruction(kCmdParallel, kNoVariant, {pStart, pLine});
        return;
    case kSnapPerpendicularFoot: {
        // The height is clicked into place: the boards of both parents are merged first.
        CCreateToolCommandSite site(this, m_pView);
        site.SetOperands({pStart, pLine});
        // Checked after the operands are set, because the merge is run only when more than one
        // object is selected.
        CSelectTool* pSelect = GetSelectTool();
        if (pSelect != nullptr && pSelect->GetSelectedCount() > 1)
            (void)GetViewCommandMap()->OnViewCommand(m_pView, ID_MERGE_BOARDS, CN_COMMAND, nullptr, nullptr);
        // The height is placed as if by a click, so the logical release point is converted to
        // device coordinates.
        POINT ptDevice = m_ptSnapEnd;
        m_pView->LogicalToDevicePoints(&ptDevice, 1);
        site.ArmConstructionAt(kCmdHeight, ptDevice);
        return;
    }
    case kSnapBisector:
        // Two lines meeting at the start define an angle, passed as three points with the vertex
        // in the middle: start A on lines AB and AC gives B, A, C. With one line, the start and
        // that line are the operands; with none, nothing is built.
        if (IsLine(end.pTarget) && IsLine(end.pSecond))
            RunConstruction(kCmdBisector, kNoVariant, {FarEnd(end.pTarget, pStart), pStart, FarEnd(end.pSecond, pStart)});
        else if (IsLine(end.pTarget))
            RunConstruction(kCmdBisector, kNoVariant, {pStart, end.pTarget});
        return;
    case kSnapExtensionStart:
    case kSnapExtensionEnd:
        withEnd(kOptionFromStart);
        // The variant is the kind's offset from kSnapExtensionStart, so extending past the start
        // is variant 0. Renumbering these kinds would change which end is extended.
        RunConstruction(kCmdExtension, nEndKind - kSnapExtensionStart, {pLine});
        return;
    case kSnapTangentFromPoint:
    case kSnapTangentFromPoint2: {
        const auto* pCircle = dynamic_cast<const CPgCircleIFBase*>(PgImplOf(end.pTarget));
        // Both tangent kinds are treated alike: the variant follows from where the mouse was
        // released, not from the kind. Touching points 80 and 30 units from the release give
        // variant 1, while equal distances keep 0, as does a target that is no circle.
        int nVariant = 0;
        if (pCircle != nullptr) {
            DPOINT first;
            DPOINT second;
            const DPOINT c = {double(pCircle->GetCentrePos().x), double(pCircle->GetCentrePos().y)};
            const DPOINT from = {double(m_ptSnapStart.x), double(m_ptSnapStart.y)};
            TangentPointFromPoint(&first, c, pCircle->GetRadius(), from, 0);
            TangentPointFromPoint(&second, c, pCircle->GetRadius(), from, 1);
            const double dFirst = std::hypot(first.x - m_ptSnapEnd.x, first.y - m_ptSnapEnd.y);
            const double dSecond = std::hypot(second.x - m_ptSnapEnd.x, second.y - m_ptSnapEnd.y);
            nVariant = dSecond < dFirst ? 1 : 0;
        }
        RunConstruction(kCmdTangentFromPoint, nVariant, {pStart, end.pTarget});
        return;
    }
    case kSnapPerpendicular:
        withEnd(kOptionFromStart);
        // The line comes first here, whereas the parallel passes the start first; the operand
        // order belongs to each command.
        RunConstruction(kCmdPerpendicular, kNoVariant, {pLine, pStart});
        return;
    default:
        break;
    }
    // Reached by circles and by segment ends without a construction of their own, such as a plain
    // point on a line. The end point has to exist before the command can take it as an operand.
    CPgBase* pEnd = MakeSnappedPoint(1, nEndKind, nFlags);
    RunConstruction(bSegment ? kCmdSegmentThroughPoints : kCmdCircleThroughPoint, kNoVariant, {pStart, pEnd});
}

// A divided segment keeps the snapped points as its ends; a free end is its own point.
void CObjCreateTool::ReleaseTwoSegmentLine(UINT nFlags, int nStartKind, int nEndKind)
{
    // Kind 0 marks a free end, which gets no point element here and stays null.
    CPgBase* pStart = nStartKind != 0 ? MakeSnappedPoint(0, nStartKind, nFlags) : nullptr;
    CPgBase* pEnd = nEndKind != 0 ? MakeSnappedPoint(1, nEndKind, nFlags) : nullptr;
    // The start decides the board, and the end does so only when the start is free.
    CPgBase* pOnBoard = pStart != nullptr ? pStart : pEnd;
    // With both ends free there is no board to join, so the segment is created as an element of
    // its own.
    if (pOnBoard == nullptr) {
        (void)CreatePlainElement(obj_create_constructions::kArmedTwoSegmentLine, m_ptSnapStart, m_ptSnapEnd, nFlags);
        return;
    }
    PgCreateParams record;
    record.wImplClass = obj_create_constructions::kArmedTwoSegmentLine;
    record.ptClick = m_ptSnapStart;
    record.ptSecond = m_ptSnapEnd;
    // Either may be null, and that end is then given only by its position in ptClick or ptSecond.
    record.pExtra = pStart;
    record.pEndSnap = pEnd;
    record.nClassWord = m_geometry.nCount;
    BuildInBoard(FindPgCollect(pOnBoard), &record, {}, nFlags);
}
