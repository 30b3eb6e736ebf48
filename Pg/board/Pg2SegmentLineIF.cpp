/*
 * Keeps a segment split at a per-mille ratio, where each end is either a free point the element
 * owns or a point of another element. m_nMode says which ends are own, and it steers creation,
 * moving, hit testing, storing and linking alike. The division point and the tips of the six heads
 * are not stored as truth but derived again from the ends and the ratio. HitTest leaves a hit code
 * that the reshape methods read to tell a drag of the division point from one of an end. After a
 * load, ResolveParents must find the linked ends before the element can be drawn or hit.
 */
#include "Pg/board/Pg2SegmentLineIF.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgLineIF.h"
#include "Pg/board/PgParentLink.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgRounding.h"
#include "Pg/PgSheetItems.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "graphics/ArrowHeadOutline.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/LineStylePage.h"
#include "graphics/PageArrowDlg.h"
#include "graphics/PageCommonEditDlg.h"
#include "graphics/PageRotateDlg.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CPg2SegmentLineIF, CPgConstructionLineIF)

namespace pg_two_segment {

constexpr UINT kIdsTwoSegment = 35776;
constexpr UINT kIdsMiddleArrow1 = 1375;
constexpr UINT kIdsMiddleArrow2 = 1376;
constexpr UINT kIdsLengthPage = 1357;
constexpr UINT kIdsLength = 34010;
constexpr UINT kIdsRotationPage = 1329;
// NewFreeEnd creates points of this class and GetOwnedPoints reports the same number, so the two
// must stay in step.
constexpr WORD kFreePointClass = 10101;
constexpr int kHandleTolerance = 51;
constexpr int kSegmentTolerance = 34;
constexpr int kLeastSize = 200;      // 1/100 mm, both ways
constexpr int kClickLength = 2000;   // 1/100 mm
constexpr LONG kLeastArrowLength = 400;
constexpr LONG kArrowLengthPerWidth = 5;
// Angles here run in 1/100 degree, so 360 degrees are 36000.
constexpr int kFullTurn = 36000;
constexpr int kControlHalfPixels = 4;
// The style request that sets the line width.
constexpr int kStyleWidth = 2;

// Turns the radians of LineAngle into whole 1/100 degrees from 0 to 35999. The remainder keeps its
// sign in C++, so a negative one is lifted by a full turn: -1.0 rad gives -5729 and then 30271.
int RotationFromTo(POINT from, POINT to)
{
    int n = static_cast<int>(std::trunc(LineAngle(from, to) * 18000.0 / std::numbers::pi)) % kFullTurn;
    return n < 0 ? n + kFullTurn : n;
}

// A short read throws instead of returning, so a truncated stream cannot pass off a half-filled
// arrow or line style as a loaded one.
void ReadRaw(CEasyFile* pFile, void* pOut, UINT nSize)
{
    if (pFile->Read(pOut, nSize) != nSize)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

} // namespace pg_two_segment

// Makes an end that this element owns. The radius of 0 leaves only the handle tolerance to catch
// it in HitTest. The caller stores the result in m_pStart or m_pEnd under a mode that counts that
// end as own.
CPgBase* CPg2SegmentLineIF::NewFreeEnd(POINT pt)
{
    CPgBase* pHandle = CreateOwnedPoint(this, pg_two_segment::kFreePointClass, TRUE);
    PointOf(pHandle)->SetRadius(0);
    SetPointPos(pHandle, pt);
    return pHandle;
}

// Clears all six heads first, so no head of an earlier style stays on. No style switches on an
// outer arrow or the second division arrow; those come from the property pages or a style request.
void CPg2SegmentLineIF::SwitchOnArrows(LONG nStyle)
{
    for (QLArrow* pArrow : {&m_arrowStart, &m_arrowEnd, &m_arrowMiddle1, &m_arrowDivision1, &m_arrowDivision2, &m_arrowMiddle2})
        pArrow->byKind = kArrowNone;
    switch (nStyle) {
    case 1:
        m_arrowDivision1.byKind = kArrowDefault;
        break;
    case 3:
        m_arrowMiddle2.byKind = kArrowDefault;
        break;
    case 4:
        m_arrowMiddle1.byKind = kArrowDefault;
        break;
    default:   // -1, 2 and any other style
        m_arrowMiddle1.byKind = kArrowDefault;
        m_arrowMiddle2.byKind = kArrowDefault;
        break;
    }
}

void CPg2SegmentLineIF::InitFromParams(const PgCreateParams* pParams)
{
    using namespace pg_two_segment;
    CPgLineIFBase::InitFromParams(pParams);
    m_wRatio = kPgSegmentMiddleRatio;
    m_nStartId = m_nEndId = -1;
    auto* pStartSnap = static_cast<CPgBase*>(pParams->pExtra);
    auto* pEndSnap = static_cast<CPgBase*>(pParams->pEndSnap);
    // Has to come before m_nMode changes, because GetOwnedPoints lists the own ends by the mode in
    // force.
    DeleteOwnedPoints();
    // A snapped end belongs to another element, so a snap at the start leaves only the end own,
    // and the reverse.
    if (pStartSnap != nullptr && pEndSnap != nullptr)
        m_nMode = kPgSegmentNoneOwn;
    else if (pStartSnap != nullptr)
        m_nMode = kPgSegmentEndOwn;
    else if (pEndSnap != nullptr)
        m_nMode = kPgSegmentStartOwn;
    else
        m_nMode = kPgSegmentBothOwn;
    m_pStart = pStartSnap != nullptr ? pStartSnap : NewFreeEnd(pParams->ptClick);
    m_pEnd = pEndSnap != nullptr ? pEndSnap : NewFreeEnd(pParams->ptSecond);
    if (pStartSnap != nullptr)
        m_nStartId = pStartSnap->GetObjectId();
    if (pEndSnap != nullptr)
        m_nEndId = pEndSnap->GetObjectId();
    // Only a segment with two own ends may turn or have its reference point moved, since a linked
    // end is placed by its own element.
    const BOOL bFree = m_nMode == kPgSegmentBothOwn;
    SetSelectState(0, bFree);
    if (bFree)
        SetEditMode1(TRUE);
    else
        SetEditMode3(TRUE);
    SetRotatable(bFree);
    SetRefPointMovable(bFree);
    RecomputeBoundRect();
    // A click without a drag gives a segment 20 mm long to the right of where it began.
    const POINT s = Point1();
    const POINT e = Point2();
    const int nLeast = HundredthsMmToDocUnits(kLeastSize);
    // Both extents must be below 2 mm to count as a click, so a drag of 1 mm across and 3 mm down
    // stays as drawn. With two linked ends there is no point to move, and the segment is left
    // short.
    if (m_nMode != kPgSegmentNoneOwn && std::abs(e.x - s.x) < nLeast && std::abs(e.y - s.y) < nLeast) {
        const int nLength = HundredthsMmToDocUnits(kClickLength);
        // The own end is the one that gives way. When only the start is own, it goes to the left
        // of the snapped end instead.
        if (IsEndOwn())
            SetPointPos(m_pEnd, POINT{s.x + nLength, s.y});
        else
            SetPointPos(m_pStart, POINT{e.x - nLength, e.y});
        RecomputeBoundRect();
    }
    // Follows the last change of the ends, so the reference point is set from their final places.
    ResetRefPoint();
    SwitchOnArrows(pParams->nClassWord);
}

BOOL CPg2SegmentLineIF::DependsOn(LONG nId) const
{
    // The end points themselves count as parents, own ones included.
    for (const CPgBase* pEnd : {m_pStart, m_pEnd}) {
        if (pEnd != nullptr && pEnd->GetObjectId() == nId)
            return TRUE;
    }
    // For linked ends the stored ids are compared as well, so a direct link is recognised even
    // while the pointers are still null between ReadFields and ResolveParents.
    const BOOL bStartLinked = m_nMode == kPgSegmentNoneOwn || m_nMode == kPgSegmentEndOwn;
    const BOOL bEndLinked = m_nMode == kPgSegmentNoneOwn || m_nMode == kPgSegmentStartOwn;
    if (bStartLinked && (m_nStartId == nId || PgElementDependsOn(m_pStart, nId)))
        return TRUE;
    if (bEndLinked && (m_nEndId == nId || PgElementDependsOn(m_pEnd, nId)))
        return TRUE;
    return OwnerDependsOn(nId);
}

BOOL CPg2SegmentLineIF::ResolveParents()
{
    // Own ends need no lookup. Both linked ends are looked up even when the first is not found,
    // and one missing end makes the result FALSE.
    BOOL bFound = TRUE;
    if (!IsStartOwn()) {
        m_pStart = FindPgObjectById(GetBoard(), m_nStartId);
        bFound = m_pStart != nullptr;
    }
    if (!IsEndOwn()) {
        m_pEnd = FindPgObjectById(GetBoard(), m_nEndId);
        bFound = m_pEnd != nullptr && bFound;
    }
    return bFound;
}

void CPg2SegmentLineIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_two_segment::kIdsTwoSegment);
}

// With a ratio of 250, ends at (0, 0) and (400, 200) give (100, 50).
POINT CPg2SegmentLineIF::GetDivisionPoint() const
{
    DPOINT d;
    InterpolatePoint(&d, PgToDouble(Point1()), PgToDouble(Point2()), m_wRatio / 1000.0);
    return PgToDocument(d);
}

// Writes tip, direction and colour into the member arrows and hands out pointers to them, so each
// caller works with heads that fit the present ends and ratio.
void CPg2SegmentLineIF::PlaceArrows(QLArrow* arrows[6])
{
    const POINT s = Point1();
    const POINT e = Point2();
    const POINT d = GetDivisionPoint();
    POINT midFirst, midSecond;
    MidpointRounded(&midFirst, s, d);
    MidpointRounded(&midSecond, d, e);
    struct Placement {
        QLArrow* pArrow;
        POINT tip, from, to;
    };
    // Each row gives the tip and then the direction from one point to another. The outer heads
    // point away from the division point, the two division heads point at it from either side, and
    // both middle heads point from start to end.
    const Placement placements[6] = {{&m_arrowStart, s, d, s},        {&m_arrowMiddle1, midFirst, s, d},
                                     {&m_arrowDivision1, d, s, d},    {&m_arrowDivision2, d, e, d},
                                     {&m_arrowMiddle2, midSecond, d, e}, {&m_arrowEnd, e, d, e}};
    for (int i = 0; i < 6; ++i) {
        QLArrow& arrow = *placements[i].pArrow;
        arrow.ptTip = placements[i].tip;
        arrow.nRotation = pg_two_segment::RotationFromTo(placements[i].from, placements[i].to);
        // All six heads take the colour of the first half's line; a colour set on a single arrow
        // is replaced here.
        arrow.fill.crColor = m_lineStyle.crColor;
        arrow.outline.crColor = m_lineStyle.crColor;
        arrows[i] = &arrow;
    }
}

RECT* CPg2SegmentLineIF::ComputeExtent(RECT* pOut)
{
    CPgLineIFBase::ComputeExtent(pOut);
    QLArrow* arrows[6];
    PlaceArrows(arrows);
    for (QLArrow* pArrow : arrows) {
        if (pArrow->byKind == kArrowNone)
            continue;
        // Works on a copy because the length is converted from 1/100 mm to document units.
        // Converting the member itself would change the stored length again at each call.
        QLArrow head = *pArrow;
        head.nLength = HundredthsMmToDocUnits(head.nLength);
        POINT outline[kArrowOutlinePoints];
        CalcArrowHeadOutline(head, outline);
        RECT rc;
        BoundingRectOfPoints(outline, kArrowOutlinePoints, &rc);
        ::InflateRect(&rc, 1, 1);
        UnionRectSkipEmpty(pOut, &rc);
    }
    return pOut;
}

void CPg2SegmentLineIF::ApplyLength(double dNewLength)
{
    const double dOld = PointDistance(Point1(), Point2());
    // Below one unit the division would blow up the ratio, so nothing is moved.
    if (dOld >= 1.0)
        MoveEndAlong(dNewLength / dOld);
}

// The start stays fixed and the end is scaled about it. A ratio of 1.5 takes an end at (400, 0)
// with the start at (0, 0) to (600, 0).
void CPg2SegmentLineIF::MoveEndAlong(double dRatio)
{
    if (PointDistance(Point1(), Point2()) < 1.0 || m_pEnd == nullptr)
        return;
    DPOINT e;
    InterpolatePoint(&e, PgToDouble(Point1()), PgToDouble(Point2()), dRatio);
    SetPointPos(m_pEnd, PgToDocument(e));
    RecomputeBoundRect();
}

void CPg2SegmentLineIF::ApplySheet(int nAngle, int nNewLength, int nOldLength)
{
    if (IsRotatable()) {
        ResetRefPoint();
        // RotateBy takes a difference, so the present rotation is subtracted from the wanted one.
        // The turn comes before the change of length, which then runs along the new direction.
        RotateBy(CPageRotateDlg::NormaliseAngle(nAngle) - GetRotation(), m_ptRef.x, m_ptRef.y);
        RecomputeBoundRect();
    }
    // Guards the division for a segment whose measured length came out as 0.
    if (nOldLength > 0)
        MoveEndAlong(static_cast<double>(nNewLength) / nOldLength);
    RecomputeBoundRect();
}

void CPg2SegmentLineIF::MoveStep(PgDragRecord* pRecord)
{
    // Only own ends are shifted; a linked end moves with the element it belongs to. The bounding
    // rectangle is recomputed in either case.
    if (IsStartOwn())
        PointOf(m_pStart)->OffsetPos(pRecord->szStep.cx, pRecord->szStep.cy);
    if (IsEndOwn())
        PointOf(m_pEnd)->OffsetPos(pRecord->szStep.cx, pRecord->szStep.cy);
    RecomputeBoundRect();
}

void CPg2SegmentLineIF::BeginReshape(PgDragRecord* pRecord)
{
    // A drag of the division point changes only the ratio and is handled whole in ReshapeStep, so
    // the base's end drag is neither begun nor ended for it. All three methods must test the same
    // hit code.
    if (GetHitCode() != kPgSegmentHitDivision)
        CPgLineIFBase::BeginReshape(pRecord);
}

void CPg2SegmentLineIF::EndReshape(PgDragRecord* pRecord)
{
    if (GetHitCode() != kPgSegmentHitDivision)
        CPgLineIFBase::EndReshape(pRecord);
}

// Beyond the start the ratio mirrors back onto the segment; beyond the end it goes back to the
// middle.
void CPg2SegmentLineIF::DivideAt(POINT m)
{
    const POINT a = Point1();
    const POINT b = Point2();
    long long nValue = 0;
    // Measures along the longer axis, which also keeps this divisor from being zero. With a.x =
    // 100 and b.x = 500, a pointer at 200 gives 250, one at 0 gives -250 and so 250, and one at
    // 600 gives 1250.
    if (std::llabs(static_cast<long long>(a.x) - b.x) > std::llabs(static_cast<long long>(a.y) - b.y)) {
        nValue = std::llabs((static_cast<long long>(m.x) - a.x) * 1000 / (static_cast<long long>(b.x) - a.x));
    } else {
        const float fNumerator = static_cast<float>((static_cast<long long>(m.y) - a.y) * 1000);
        // The added 0.01 keeps the divisor from zero when both ends coincide, which also ends up
        // in this branch.
        const float fDenominator = static_cast<float>(static_cast<double>(b.y) - a.y + 0.01);
        const float fQuotient = std::fabs(fNumerator / fDenominator);
        // Caps the quotient before the cast to an integer; any value this large is reset to the
        // middle below anyway.
        nValue = fQuotient >= 1e9F ? 1000000000LL : static_cast<long long>(fQuotient);
    }
    m_wRatio = nValue > kPgSegmentWholeRatio ? kPgSegmentMiddleRatio : static_cast<WORD>(nValue);
}

void CPg2SegmentLineIF::ReshapeStep(PgDragRecord* pRecord)
{
    if (GetHitCode() == kPgSegmentHitDivision) {
        DivideAt(pRecord->ptCurrent);
        RecomputeBoundRect();
        return;
    }
    CPgLineIFBase::ReshapeStep(pRecord);
}

int CPg2SegmentLineIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    using namespace pg_two_segment;
    // A linked end may still be unresolved, and the tests below need both points.
    if (m_pStart == nullptr || m_pEnd == nullptr)
        return SetHitCode(kPgHitMiss);
    if (IsRotatable() && PgIsRotateMode()) {
        // In rotate mode the turning handles get the first say. Other results of HitTestLine are
        // dropped, and the tests below set the hit code anew.
        const int nHit = HitTestLine(pt);
        if (nHit == kPgHitRotation || nHit == kPgHitRefPoint || nHit == kPgHitFixed)
            return nHit;
    }
    // Tested before the ends, so a division point lying on an end (ratio 0 or 1000) can still be
    // grabbed and pulled away.
    if (IsPointNearPoint(GetDivisionPoint(), pt, 0, kHandleTolerance)) {
        SetHitCode(kPgSegmentHitDivision);
        return kPgHitHandle;
    }
    // Linked ends offer no handle here, because this element may not move them.
    if (IsStartOwn() && IsPointNearPoint(Point1(), pt, PointOf(m_pStart)->GetRadius(), kHandleTolerance)) {
        SetHitCode(kPgLineHitStart);
        return kPgHitHandle;
    }
    if (IsEndOwn() && IsPointNearPoint(Point2(), pt, PointOf(m_pEnd)->GetRadius(), kHandleTolerance)) {
        SetHitCode(kPgLineHitEnd);
        return kPgHitHandle;
    }
    // The body counts as inside only when both ends are own, the one case in which the whole
    // segment can be moved freely.
    if (IsPointNearSegment(Point1(), Point2(), pt, static_cast<int>(m_lineStyle.nWidth), kSegmentTolerance))
        return SetHitCode(m_nMode == kPgSegmentBothOwn ? kPgHitInside : -1);
    return SetHitCode(kPgHitMiss);
}

void CPg2SegmentLineIF::UpdateAllArrowLengths()
{
    using namespace pg_two_segment;
    // The second half always takes the width of the first, so the halves differ only in their
    // other style fields.
    m_secondStyle.nWidth = m_lineStyle.nWidth;
    // The length is five times the line width but at least 400: a width of 60 gives 400, a width
    // of 100 gives 500. The product is formed in 64 bits so that a large width cannot overflow it.
    const LONG nLength = static_cast<LONG>(std::max<long long>(kLeastArrowLength, kArrowLengthPerWidth * static_cast<long long>(m_lineStyle.nWidth)));
    for (QLArrow* pArrow : {&m_arrowStart, &m_arrowEnd, &m_arrowMiddle1, &m_arrowDivision1, &m_arrowDivision2, &m_arrowMiddle2})
        pArrow->nLength = nLength;
}

void CPg2SegmentLineIF::SetStyleItem(int nKind, const void* pValue)
{
    CPgInterface::SetStyleItem(nKind, pValue);
    // Replaces the first half's style only; the second half gets just the new width, through
    // UpdateAllArrowLengths.
    if (nKind == kPgStyleWholeLine)
        m_lineStyle = *static_cast<const LineAttr*>(pValue);
    if (nKind == kPgStyleArrows) {
        const auto* pRequest = static_cast<const PgArrowRequest*>(pValue);
        // A full arrow record replaces the whole head, while a null pointer changes only its kind.
        // The length in a full record does not last, as the lengths are recomputed below.
        if (pRequest->pStart != nullptr)
            m_arrowStart = *pRequest->pStart;
        else
            m_arrowStart.byKind = pRequest->byStartKind;
        if (pRequest->pEnd != nullptr)
            m_arrowEnd = *pRequest->pEnd;
        else
            m_arrowEnd.byKind = pRequest->byEndKind;
    }
    if (nKind == kPgStyleWholeLine || nKind == pg_two_segment::kStyleWidth || nKind == kPgStyleArrows)
        UpdateAllArrowLengths();
}

// A line page for each half: the first with its style, the start arrow and the first division
// arrow, the second with its style, the second division arrow and the end arrow; 1 for OK.
int CPg2SegmentLineIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace pg_two_segment;
    CAttribSheetDlg sheet;
    CLineStylePage first;
    CLineStylePage second;
    first.Attach(&m_lineStyle, &m_arrowStart, &m_arrowDivision1);
    second.Attach(&m_secondStyle, &m_arrowDivision2, &m_arrowEnd);
    sheet.AddPage(&first, kAttribPageLine, IDD_LINE_STYLE_PAGE, CString(), 0, CString());
    sheet.AddPage(&second, kAttribPageLine, IDD_LINE_STYLE_PAGE, CString(), 0, CString());
    CPageArrowDlg middle1;
    CPageArrowDlg middle2;
    middle1.Attach(&m_arrowMiddle1);
    middle2.Attach(&m_arrowMiddle2);
    sheet.AddPage(&middle1, kAttribPageOther, IDD_PAGE_ARROW, kIdsMiddleArrow1, 0, 0u);
    sheet.AddPage(&middle2, kAttribPageOther, IDD_PAGE_ARROW, kIdsMiddleArrow2, 0, 0u);
    const POINT a = Point1();
    const POINT b = Point2();
    // The distance is capped before the cast so that it fits an int. The old length is kept beside
    // the edited one; if the user leaves it alone the ratio is exactly 1 and the end stays where
    // it is.
    const int nOldLength = LengthToHiMetric(static_cast<int>(std::fmin(PointDistance(a, b), 1e9)));
    int nLength = nOldLength;
    EDIT_ITEM item;
    PgMillimetreItem(&item, kIdsLength, &nLength);
    CPageCommonEditDlg lengthPage;
    // With two linked ends the length is fixed by other elements, so the page is left out and
    // nLength stays equal to nOldLength.
    if (IsStartOwn() || IsEndOwn()) {
        lengthPage.SetItems(&item, 1);
        sheet.AddPage(&lengthPage, kAttribPageOther, IDD_PAGE_COMMON_EDIT, kIdsLengthPage, 0, 0u);
    }
    int nAngle = GetRotation();
    CPageRotateDlg rotatePage;
    if (IsRotatable()) {
        rotatePage.Attach(&nAngle);
        sheet.AddPage(&rotatePage, kAttribPageOther, IDD_PAGE_ROTATE, kIdsRotationPage, 0, 0u);
    }
    if (sheet.DoModal() != IDOK)
        return 0;
    // Runs after OK because the pages may have changed the line width, on which the second half's
    // width and the head lengths depend.
    UpdateAllArrowLengths();
    ApplySheet(nAngle, nLength, nOldLength);
    return 1;
}

// DrawShape reads the members directly, so the mask adjustments are made in place and undone
// afterwards. The saved copies also take back the tips, directions and colours that PlaceArrows
// writes while drawing.
void CPg2SegmentLineIF::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    QLArrow* arrows[6] = {&m_arrowStart, &m_arrowEnd, &m_arrowMiddle1, &m_arrowDivision1, &m_arrowDivision2, &m_arrowMiddle2};
    QLArrow saved[6];
    for (int i = 0; i < 6; ++i) {
        saved[i] = *arrows[i];
        if (PgIsMaskRenderDrawing())
            QLArrow::AdjustForMaskRender(*arrows[i]);
    }
    const LineAttr savedSecond = m_secondStyle;
    if (PgIsMaskRenderDrawing())
        LineAttr::AdjustForMaskRender(m_secondStyle);
    DrawShape(pDC, pMapper, nFlags);
    for (int i = 0; i < 6; ++i)
        *arrows[i] = saved[i];
    m_secondStyle = savedSecond;
}

void CPg2SegmentLineIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (m_pStart == nullptr || m_pEnd == nullptr)
        return;
    const int nContext = GetBoardViewContext();
    POINT pts[2] = {Point1(), Point2()};
    PgDocToDevice(pts, 2, nContext);
    DPOINT d;
    // The split is taken from the full ends, before the head calls below receive pts by address
    // and can alter them, so it stays at its ratio.
    InterpolatePoint(&d, PgToDouble(pts[0]), PgToDouble(pts[1]), m_wRatio / 1000.0);
    const POINT ptDivision = PgToDocument(d);
    for (CPgBase* pHandle : {m_pStart, m_pEnd})
        pHandle->DrawElement(pDC, pMapper, nFlags);
    QLArrow* arrows[6];
    PlaceArrows(arrows);
    if (m_arrowStart.byKind != kArrowNone)
        DrawArrowHeadMapped(nullptr, m_arrowStart, &pts[0], nContext, FALSE);
    if (m_arrowEnd.byKind != kArrowNone)
        DrawArrowHeadMapped(nullptr, m_arrowEnd, &pts[1], nContext, FALSE);
    // Each half is drawn with its own style, and the heads follow in the last loop so that they
    // lie on top of the lines.
    DrawLineWithStyle(pDC, pts[0], ptDivision, &m_lineStyle);
    DrawLineWithStyle(pDC, ptDivision, pts[1], &m_secondStyle);
    for (QLArrow* pArrow : arrows) {
        if (pArrow->byKind == kArrowNone)
            continue;
        // A local copy is passed because the call takes the point by address; the arrow's own tip
        // stays as placed.
        POINT ptEnd = pArrow->ptTip;
        DrawArrowHeadMapped(pDC, *pArrow, &ptEnd, nContext, FALSE);
    }
}

void CPg2SegmentLineIF::DrawControlPoints(CDC* pDC)
{
    POINT pts[3] = {Point1(), Point2(), GetDivisionPoint()};
    PgDocToDevice(pts, 3, GetBoardViewContext());
    constexpr int h = pg_two_segment::kControlHalfPixels;
    // Rectangle leaves out the right and bottom edges, so each mark is 8 pixels wide: around x =
    // 100 it covers 96 to 103.
    for (const POINT& pt : pts)
        pDC->Rectangle(pt.x - h, pt.y - h, pt.x + h, pt.y + h);
}

// Hands out the addresses of the end pointers, start before end, so the receiver can reach the
// members themselves. There are at most two entries, and none when both ends are linked.
int CPg2SegmentLineIF::GetOwnedPoints(OwnedPoint* pOut)
{
    int n = 0;
    if (IsStartOwn())
        pOut[n++] = {&m_pStart, pg_two_segment::kFreePointClass};
    if (IsEndOwn())
        pOut[n++] = {&m_pEnd, pg_two_segment::kFreePointClass};
    return n;
}

// The order and sizes must match ReadFields exactly. Arrows and style go out as raw memory, so a
// change to the layout of QLArrow or LineAttr makes existing records unreadable. The outer arrows
// and the first half's style are not among these fields.
void CPg2SegmentLineIF::WriteFields(CEasyFile* pFile, int /*nRecordKind*/) const
{
    pFile->WriteLong(m_nStartId);
    pFile->WriteLong(m_nEndId);
    pFile->WriteWord(static_cast<WORD>(m_nMode));
    pFile->WriteWord(m_wRatio);
    for (const QLArrow* pArrow : {&m_arrowMiddle1, &m_arrowDivision1, &m_arrowDivision2, &m_arrowMiddle2})
        pFile->Write(pArrow, sizeof(QLArrow));
    pFile->Write(&m_secondStyle, sizeof(LineAttr));
}

void CPg2SegmentLineIF::ReadFields(CEasyFile* pFile, int /*nRecordKind*/)
{
    using namespace pg_two_segment;
    m_nStartId = pFile->ReadLong();
    m_nEndId = pFile->ReadLong();
    const SHORT nMode = static_cast<SHORT>(pFile->ReadWord());
    // Only the four modes say which ends the element holds.
    if (nMode != kPgSegmentBothOwn && nMode != kPgSegmentStartOwn && nMode != kPgSegmentEndOwn && nMode != kPgSegmentNoneOwn)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // Set only after the check, so a damaged record throws without changing the present mode, on
    // which the ownership of the ends rests.
    m_nMode = nMode;
    m_wRatio = pFile->ReadWord();
    for (QLArrow* pArrow : {&m_arrowMiddle1, &m_arrowDivision1, &m_arrowDivision2, &m_arrowMiddle2})
        ReadRaw(pFile, pArrow, sizeof(QLArrow));
    ReadRaw(pFile, &m_secondStyle, sizeof(LineAttr));
    // Pointers to linked ends may be stale after a read, so they stay null until ResolveParents
    // finds them by the ids just read.
    if (!IsStartOwn())
        m_pStart = nullptr;
    if (!IsEndOwn())
        m_pEnd = nullptr;
}
