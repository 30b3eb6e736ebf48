/*
 * Gives segments held by two end handles their shared geometry, editing, drawing, hit testing and
 * records. Positions are not stored here but read from the points through Point1 and Point2. Edits
 * go through SetEndPos or the points themselves, followed by RecomputeBoundRect, which takes in
 * the points and arrowheads. Reshaping and turning need their Begin call first: it caches both
 * ends, and each step works from that cache with the running total. HitTestLine leaves the code by
 * which ReshapeStep knows which end is held.
 */
#include "Pg/board/PgLineIFBase.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgParentLink.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgView.h"
#include "app/DrawingDefaults.h"
#include "app/QLDoc.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "graphics/ArrowHeadOutline.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/LineStylePage.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WinUser.h"
#include "view/HandleDrawing.h"

IMPLEMENT_DYNCREATE(CPgLineIFBase, CPgInterface)

namespace pg_line {

constexpr UINT kIdsLine = 35760;
constexpr UINT kIdsSegmentCaption = 35729;
constexpr int kEndTolerance = 51;
constexpr int kSegmentTolerance = 34;
constexpr int kControlHalfPixels = 4;
constexpr int kPickPenPixels = 3;
constexpr int kTrackingPenPixels = 2;
constexpr COLORREF kPickYellow = RGB(255, 255, 0);
// Arrowheads are five line widths long but never shorter than this, a limit that decides the
// length up to width 80.
constexpr LONG kLeastArrowLength = 400;
constexpr int kArrowLengthPerWidth = 5;
constexpr int kFullTurn = 36000;
constexpr int kBoardTypeId = 10000;

// Truncates to whole hundredths of a degree and wraps into 0 to 35999: 1 radian gives 5729, while
// -1 radian gives -5729 and then 30271.
int AngleToCentiDegrees(double dRadians)
{
    int n = static_cast<int>(std::trunc(dRadians * 18000.0 / std::numbers::pi)) % kFullTurn;
    if (n < 0)
        n += kFullTurn;
    return n;
}

// The direction from the other end to this end, in device pixels, so the head points out.
int OutwardRotation(POINT ptOther, POINT ptTip)
{
    return AngleToCentiDegrees(LineAngle(ptOther, ptTip));
}

} // namespace pg_line

void DrawTrackingSegment(POINT ptStart, POINT ptEnd, int nContext, BOOL bHighlight)
{
    CDC* pDC = PgTrackingDC();
    if (pDC == nullptr)
        return;
    POINT pts[2] = {ptStart, ptEnd};
    PgDocToDevice(pts, 2, nContext);
    CPen pen(PS_SOLID, pg_line::kTrackingPenPixels, pg_line::kPickYellow);
    CPen* pOld = bHighlight ? pDC->SelectObject(&pen) : nullptr;
    pDC->MoveTo(pts[0].x, pts[0].y);
    pDC->LineTo(pts[1].x, pts[1].y);
    // The pen has to leave the DC before its destructor deletes it.
    if (pOld != nullptr)
        pDC->SelectObject(pOld);
}

// ---- End points

CPgPointIFBase* CPgLineIFBase::PointOf(CPgBase* pHandle)
{
    return PgPointOf(pHandle);
}

POINT* CPgLineIFBase::GetPoint1(POINT* pOut) const
{
    *pOut = Point1();
    return pOut;
}

POINT* CPgLineIFBase::GetPoint2(POINT* pOut) const
{
    *pOut = Point2();
    return pOut;
}

// A missing end reads as (0,0), so geometry calls work while a line has no points yet.
POINT CPgLineIFBase::Point1() const
{
    const CPgPointIFBase* pPoint = PointOf(m_pStart);
    return pPoint != nullptr ? pPoint->Pos() : POINT{0, 0};
}

POINT CPgLineIFBase::Point2() const
{
    const CPgPointIFBase* pPoint = PointOf(m_pEnd);
    return pPoint != nullptr ? pPoint->Pos() : POINT{0, 0};
}

void CPgLineIFBase::GetStartAxisCoords(double* pXY) const
{
    pXY[0] = pXY[1] = 0.0;
    if (const CPgPointIFBase* pPoint = PointOf(m_pStart))
        pPoint->GetAxisCoords(pXY);
}

void CPgLineIFBase::GetEndAxisCoords(double* pXY) const
{
    pXY[0] = pXY[1] = 0.0;
    if (const CPgPointIFBase* pPoint = PointOf(m_pEnd))
        pPoint->GetAxisCoords(pXY);
}

// Hands out two new arrays in axis coordinates, which the caller owns and must free with delete[].
void CPgLineIFBase::CopyPath(DPOINT** ppPoints, BYTE** ppTypes, int* pCount) const
{
    double start[2], end[2];
    GetStartAxisCoords(start);
    GetEndAxisCoords(end);
    *ppPoints = new DPOINT[2]{{start[0], start[1]}, {end[0], end[1]}};
    *ppTypes = new BYTE[2]{kPgPathMoveTo, kPgPathLineTo};
    *pCount = 2;
}

void CPgLineIFBase::DrawOutlineOnTracker()
{
    if (CDC* pDC = PgTrackingDC())
        DrawDragOutline(pDC);
}

// Draws the outline once at the old place and once at the new one, so the end must not be moved
// before the first of these calls.
void CPgLineIFBase::DragCreatedEnd(POINT pt)
{
    DrawOutlineOnTracker();
    // Shift keeps the line level or upright by dropping the smaller offset: from (100,100), a drag
    // to (180,130) ends at (180,100). Equal offsets stay diagonal. The differences are taken in 64
    // bits so that coordinates far apart cannot overflow.
    if (::GetKeyState(VK_SHIFT) < 0) {
        const POINT ptStart = Point1();
        const long long dx = std::llabs(static_cast<long long>(pt.x) - ptStart.x);
        const long long dy = std::llabs(static_cast<long long>(pt.y) - ptStart.y);
        if (dy < dx)
            pt.y = ptStart.y;
        else if (dx < dy)
            pt.x = ptStart.x;
    }
    SetEndPos(m_pEnd, pt);
    RecomputeBoundRect();
    RecomputeBoundRect();
    DrawOutlineOnTracker();
}

// Maps a cached point from the source rectangle into the target one. The width ratio serves both
// axes, so the slope is kept up to rounding. With source left 100, top 50, width 200 and a target
// at (0,0) of width 100, the factor is 0.5 and (200,150) goes to (50,50).
BOOL CPgLineIFBase::ScaleEndByRects(CPgBase* pHandle, POINT ptCached, const RECT& rcSource, const RECT& rcTarget)
{
    const long long nSourceWidth = static_cast<long long>(rcSource.right) - rcSource.left;
    if (nSourceWidth == 0)
        return FALSE;
    const double dFactor = static_cast<double>(static_cast<long long>(rcTarget.right) - rcTarget.left) / nSourceWidth;
    SetEndPos(pHandle, POINT{PgSaturate(rcTarget.left + static_cast<long long>(RoundToInt(dFactor * (static_cast<double>(ptCached.x) - rcSource.left)))),
                             PgSaturate(rcTarget.top + static_cast<long long>(RoundToInt(dFactor * (static_cast<double>(ptCached.y) - rcSource.top))))});
    return TRUE;
}

// Ignores a missing point and does not refresh the line's bound rectangle; callers follow up with
// RecomputeBoundRect.
void CPgLineIFBase::SetEndPos(CPgBase* pHandle, POINT pt)
{
    if (CPgPointIFBase* pPoint = PointOf(pHandle))
        pPoint->SetPos(pt.x, pt.y);
}

void CPgLineIFBase::CopyEndPositionsFrom(const CPgLineIFBase* pOther)
{
    if (pOther == nullptr)
        return;
    SetEndPos(m_pStart, pOther->Point1());
    SetEndPos(m_pEnd, pOther->Point2());
    RecomputeBoundRect();
}

void CPgLineIFBase::LockEndPoints()
{
    for (CPgBase* pHandle : {m_pStart, m_pEnd}) {
        if (CPgPointIFBase* pPoint = PointOf(pHandle))
            pPoint->SetEditMode4(TRUE);
    }
}

// Only the end points the line owns are its sub-objects; parents belong to the board.
void CPgLineIFBase::CollectSubObjects(std::vector<CPgBase*>* pHandles)
{
    for (CPgBase* pHandle : {m_pStart, m_pEnd}) {
        // The line's handle is tested for null too, or a point without an owner would match a line
        // without a handle.
        if (pHandle != nullptr && GetHandle() != nullptr && pHandle->GetOwner() == GetHandle())
            pHandles->push_back(pHandle);
    }
}

BOOL CPgLineIFBase::OwnerDependsOn(LONG nId) const
{
    return PgOwnerDependsOn(this, nId);
}

// ---- Records

void CPgLineIFBase::WriteArrows(CEasyFile* pFile) const
{
    // The structures go out as raw memory, start before end, so the layout of QLArrow is part of
    // the record format.
    pFile->Write(&m_arrowStart, sizeof(QLArrow));
    pFile->Write(&m_arrowEnd, sizeof(QLArrow));
}

void CPgLineIFBase::ReadArrows(CEasyFile* pFile)
{
    // Both arrows are read before either member changes; a short read throws and leaves the line's
    // arrows as they were.
    QLArrow arrows[2];
    for (QLArrow& arrow : arrows) {
        if (pFile->Read(&arrow, sizeof(QLArrow)) != sizeof(QLArrow))
            AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    m_arrowStart = arrows[0];
    m_arrowEnd = arrows[1];
}

BOOL CPgLineIFBase::LoadFromStream(CEasyFile* pFile)
{
    // The base state comes before the arrows in each kind of record, and a subclass such as
    // CPgLineIF appends its ends after them.
    CPgInterface::LoadFromStream(pFile);
    ReadArrows(pFile);
    return TRUE;
}

BOOL CPgLineIFBase::SaveToStream(CEasyFile* pFile)
{
    CPgInterface::SaveToStream(pFile);
    WriteArrows(pFile);
    return TRUE;
}

void CPgLineIFBase::SaveForCopy(CEasyFile* pFile)
{
    CPgInterface::SaveForCopy(pFile);
    WriteArrows(pFile);
}

void CPgLineIFBase::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgInterface::LoadForPaste(pFile, dwFlags);
    ReadArrows(pFile);
}

void CPgLineIFBase::SaveUndoState(int nRecordKind)
{
    CPgInterface::SaveUndoState(nRecordKind);
    // Without a journal file no arrows are written; RestoreUndoState makes the same test before
    // reading.
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        WriteArrows(pFile);
}

void CPgLineIFBase::SaveRedoState(int nRecordKind)
{
    CPgInterface::SaveRedoState(nRecordKind);
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        WriteArrows(pFile);
}

void CPgLineIFBase::RestoreUndoState(int nRecordKind)
{
    CPgInterface::RestoreUndoState(nRecordKind);
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        ReadArrows(pFile);
}

void CPgLineIFBase::RestoreRedoState(int nRecordKind)
{
    CPgInterface::RestoreRedoState(nRecordKind);
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        ReadArrows(pFile);
}

// ---- Geometry and names

void CPgLineIFBase::InitFromParams(const PgCreateParams* pParams)
{
    CPgInterface::InitFromParams(pParams);
    // Until a subclass supplies ends, the line measures as a point at (0,0).
    m_pStart = nullptr;
    m_pEnd = nullptr;
    m_arrowStart.byKind = kArrowNone;
    m_arrowEnd.byKind = kArrowNone;
}

void CPgLineIFBase::CopyDefaultArrows()
{
    if (auto* pDoc = dynamic_cast<CQLDoc*>(GetDocument())) {
        m_arrowStart = pDoc->GetDrawingDefaults().pgLineStart;
        m_arrowEnd = pDoc->GetDrawingDefaults().pgLineEnd;
    }
}

void CPgLineIFBase::RecomputeFreeEnd(CPgBase* pHandle)
{
    if (pHandle != nullptr && pHandle->GetImpl() != nullptr && pHandle->GetImpl()->GetTypeId() == kPgFamilyPoint + 1)
        pHandle->GetImpl()->RecomputeBoundRect();
}

void CPgLineIFBase::RecomputeBoundRect()
{
    // The ends go first because ComputeExtent takes in their bound rectangles.
    RecomputeFreeEnd(m_pStart);
    RecomputeFreeEnd(m_pEnd);
    RECT rc;
    ComputeExtent(&rc);
    SetBoundRect(rc.left, rc.top, rc.right, rc.bottom);
}

// Unites the segment, the rectangles of both points and the outline of each arrowhead in use,
// padded by one unit. It also writes tip and direction, in document units, into the arrow members,
// so it changes more than pOut.
RECT* CPgLineIFBase::ComputeExtent(RECT* pOut)
{
    const POINT a = Point1();
    const POINT b = Point2();
    RECT rc = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    for (CPgBase* pHandle : {m_pStart, m_pEnd}) {
        if (CPgPointIFBase* pPoint = PointOf(pHandle)) {
            RECT rcPoint = pPoint->BoundRect();
            UnionRectSkipEmpty(&rc, &rcPoint);
        }
    }
    for (QLArrow* pArrow : {&m_arrowStart, &m_arrowEnd}) {
        if (pArrow->byKind == kArrowNone)
            continue;
        const BOOL bStart = pArrow == &m_arrowStart;
        pArrow->ptTip = bStart ? a : b;
        pArrow->nRotation = pg_line::OutwardRotation(bStart ? b : a, bStart ? a : b);
        const LONG nLength = pArrow->nLength;
        // The outline is worked out from the structure, so the length in document units is put in
        // for the call and the stored one put back. Left in place, it would be converted again on
        // the next pass.
        pArrow->nLength = HundredthsMmToDocUnits(nLength);
        POINT outline[kArrowOutlinePoints] = {};
        CalcArrowHeadOutline(*pArrow, outline);
        pArrow->nLength = nLength;
        RECT rcHead;
        BoundingRectOfPoints(outline, kArrowOutlinePoints, &rcHead);
        ::InflateRect(&rcHead, 1, 1);
        UnionRectSkipEmpty(&rc, &rcHead);
    }
    *pOut = RECT{std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
                 std::max(rc.top, rc.bottom)};
    return pOut;
}

BOOL CPgLineIFBase::IsSameGeometry(CPgBase* pOther) const
{
    const auto* pLine = pOther != nullptr ? dynamic_cast<const CPgLineIFBase*>(pOther->GetImpl()) : nullptr;
    if (pLine == nullptr || pLine->GetFamilyId() != kPgLineFamily)
        return FALSE;
    const POINT a = Point1(), b = Point2(), c = pLine->Point1(), d = pLine->Point2();
    // Start is compared with start and end with end, exactly: (0,0)-(10,0) does not match
    // (10,0)-(0,0).
    return a.x == c.x && a.y == c.y && b.x == d.x && b.y == d.y ? TRUE : FALSE;
}

void CPgLineIFBase::CopyAttributesFrom(const CPgInterface* pOther, BOOL bStyleOnly)
{
    CPgInterface::CopyAttributesFrom(pOther, bStyleOnly);
    const auto* pLine = dynamic_cast<const CPgLineIFBase*>(pOther);
    if (pLine == nullptr)
        return;
    const std::pair<CPgBase*, CPgBase*> ends[2] = {{m_pStart, pLine->m_pStart}, {m_pEnd, pLine->m_pEnd}};
    for (const auto& [pOwn, pTheirs] : ends) {
        if (pOwn != nullptr && pOwn->GetImpl() != nullptr && pTheirs != nullptr && pTheirs->GetImpl() != nullptr)
            pOwn->GetImpl()->CopyAttributesFrom(pTheirs->GetImpl(), bStyleOnly);
    }
    // The arrows are copied whatever bStyleOnly says.
    m_arrowStart = pLine->m_arrowStart;
    m_arrowEnd = pLine->m_arrowEnd;
}

void CPgLineIFBase::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_line::kIdsLine);
}

// The line's own label wins. Otherwise the stock text is followed by the labels of the ends, so
// ends labelled A and B add AB.
void CPgLineIFBase::GetCaption(CString& strOut) const
{
    if (GetLabelText(strOut) != nullptr && !strOut.IsEmpty())
        return;
    strOut.LoadString(pg_line::kIdsSegmentCaption);
    for (CPgBase* pHandle : {m_pStart, m_pEnd}) {
        CString strEnd;
        if (pHandle != nullptr && pHandle->GetImpl() != nullptr)
            pHandle->GetImpl()->GetLabelText(strEnd);
        strOut += strEnd;
    }
}

// The unit depends on the board: axis units while it is shown, otherwise millimetres, where 2000
// hundredths give 20.0. The cap at 1e9 keeps the conversion to int in range.
double CPgLineIFBase::GetLength() const
{
    const POINT a = Point1();
    const POINT b = Point2();
    const CPgCollect* pBoard = GetBoard();
    if (pBoard != nullptr && pBoard->IsShown())
        return PointDistance(pBoard->DocToAxis(a), pBoard->DocToAxis(b));
    const double dDocUnits = std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
    return LengthToHiMetric(static_cast<int>(std::min(dDocUnits, 1e9))) / 100.0;
}

// Turns an equation and its range into two points in axis coordinates. The outputs are written
// only on success; a zero divisor or a result that is not finite returns FALSE and leaves them
// alone.
BOOL GetLineEquationEnds(const PgLineEquation& e, DPOINT* pStart, DPOINT* pEnd)
{
    DPOINT p = {0.0, 0.0}, q = {0.0, 0.0};
    switch (e.nForm) {
    case 0:
        // Slope and intercept, y = ax + b: with a = 2, b = 1 and a range of 0 to 3 the ends are
        // (0,1) and (3,7).
        p = DPOINT{e.dFrom, e.a * e.dFrom + e.b};
        q = DPOINT{e.dTo, e.a * e.dTo + e.b};
        break;
    case 1:
        // The slope a through the point (b,c).
        p = DPOINT{e.dFrom, e.a * (e.dFrom - e.b) + e.c};
        q = DPOINT{e.dTo, e.a * (e.dTo - e.b) + e.c};
        break;
    case 2:
        // A divisor of 0 gives no finite point.
        if (e.nSteep == 0) {
            // The general form ax + by + c = 0, solved for y over a range of x: 2x - y + 1 = 0
            // from 0 to 3 gives (0,1) and (3,7).
            if (e.b == 0.0)
                return FALSE;
            p = DPOINT{e.dFrom, -e.a / e.b * e.dFrom - e.c / e.b};
            q = DPOINT{e.dTo, -e.a / e.b * e.dTo - e.c / e.b};
        } else {
            // Solved for x over a range of y, which also covers upright lines: x - 4 = 0 from 1 to
            // 5 gives (4,1) and (4,5).
            if (e.a == 0.0)
                return FALSE;
            p = DPOINT{-e.b / e.a * e.dFrom - e.c / e.a, e.dFrom};
            q = DPOINT{-e.b / e.a * e.dTo - e.c / e.a, e.dTo};
        }
        break;
    case 3:
        p = DPOINT{e.a, e.b};
        q = DPOINT{e.c, e.d};
        break;
    default:
        break;
    }
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(q.x) || !std::isfinite(q.y))
        return FALSE;
    *pStart = p;
    *pEnd = q;
    return TRUE;
}

// The caller puts the wanted form into nForm, and it may come back changed: values above 3, and
// form 0 for an upright line, turn into 2. The coefficients are then worked out from the ends in
// axis coordinates.
void CPgLineIFBase::GetLineEquation(PgLineEquation* pEquation) const
{
    if (pEquation->nForm > 3)
        pEquation->nForm = 2;
    double p1[2], p2[2];
    GetStartAxisCoords(p1);
    GetEndAxisCoords(p2);
    const double x1 = p1[0], y1 = p1[1], x2 = p2[0], y2 = p2[1];
    if (std::fabs(x1 - x2) < 1e-6 && pEquation->nForm == 0)
        pEquation->nForm = 2;
    // This may divide by zero. The general form uses k only for flat lines, where the x difference
    // is the larger one and so not zero.
    const double k = (y1 - y2) / (x1 - x2);
    const BOOL bFlat = std::fabs(y1 - y2) < std::fabs(x1 - x2);
    switch (pEquation->nForm) {
    case 0:
        pEquation->a = k;
        pEquation->b = y1 - k * x1;
        break;
    case 1:
        pEquation->a = k;
        pEquation->b = x1;
        pEquation->c = y1;
        break;
    case 3:
        pEquation->a = x1;
        pEquation->b = y1;
        pEquation->c = x2;
        pEquation->d = y2;
        break;
    default:
        if (bFlat) {
            // A flat line is written kx - y + c = 0: (0,1) to (4,3) gives k = 0.5 and c = 3 - 2 =
            // 1.
            pEquation->a = k;
            pEquation->b = -1.0;
            pEquation->c = y2 - k * x2;
        } else {
            // A steep line is written with x in front: (0,1) to (3,7) gives dInverse = 0.5 and c =
            // -3 + 3.5 = 0.5, so x - 0.5y + 0.5 = 0.
            const double dInverse = (x1 - x2) / (y1 - y2);
            pEquation->a = 1.0;
            pEquation->b = -dInverse;
            pEquation->c = -x2 + dInverse * y2;
        }
        break;
    }
    // For form 2, GetLineEquationEnds reads this flag to tell whether the range runs over x or y.
    pEquation->nSteep = bFlat ? 0 : 1;
    pEquation->dFrom = bFlat ? x1 : y1;
    pEquation->dTo = bFlat ? x2 : y2;
}

// Leaves the geometry to the end points, each of which mirrors itself into the target's matching
// end. A target that is not a line is left alone. bKeepStyles governs the line and fill styles
// only: the points are passed TRUE either way, and the target's arrows are not copied.
void CPgLineIFBase::MirrorInto(int nMode, CPgBase* pMirror, CPgBase* pTarget, BOOL bKeepStyles)
{
    auto* pTargetLine = pTarget != nullptr ? dynamic_cast<CPgLineIFBase*>(pTarget->GetImpl()) : nullptr;
    if (pTargetLine == nullptr)
        return;
    if (CPgPointIFBase* pStart = PointOf(m_pStart))
        pStart->MirrorInto(nMode, pMirror, pTargetLine->m_pStart, TRUE);
    if (CPgPointIFBase* pEnd = PointOf(m_pEnd))
        pEnd->MirrorInto(nMode, pMirror, pTargetLine->m_pEnd, TRUE);
    if (!bKeepStyles) {
        pTargetLine->m_lineStyle = m_lineStyle;
        pTargetLine->m_fillStyle = m_fillStyle;
    }
    pTargetLine->RecomputeBoundRect();
}

int CPgLineIFBase::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    CAttribSheetDlg sheet;
    CLineStylePage page;
    page.Attach(&m_lineStyle, &m_arrowStart, &m_arrowEnd);
    sheet.AddPage(&page, kAttribPageLine, IDD_LINE_STYLE_PAGE, CString(), 0, CString());
    if (sheet.DoModal() != IDOK)
        return 0;
    RecomputeBoundRect();
    return 1;
}

// ---- Moving, reshaping, turning

void CPgLineIFBase::MoveStep(PgDragRecord* pRecord)
{
    // Moves by the step since the last call, unlike ReshapeStep, which adds the running total to a
    // cached end.
    for (CPgBase* pHandle : {m_pStart, m_pEnd}) {
        if (CPgPointIFBase* pPoint = PointOf(pHandle))
            pPoint->OffsetPos(pRecord->szStep.cx, pRecord->szStep.cy);
    }
    // The reference point travels with the line; the sums are formed in 64 bits before PgSaturate
    // brings them back.
    m_ptRef = POINT{PgSaturate(static_cast<long long>(m_ptRef.x) + pRecord->szStep.cx),
                    PgSaturate(static_cast<long long>(m_ptRef.y) + pRecord->szStep.cy)};
    RecomputeBoundRect();
}

void CPgLineIFBase::BeginReshape(PgDragRecord* /*pRecord*/)
{
    m_ptStartCached = Point1();
    m_ptEndCached = Point2();
}

void CPgLineIFBase::ReshapeStep(PgDragRecord* pRecord)
{
    // Any hit code other than the two for the ends leaves the line unchanged.
    const BOOL bStart = m_nHitCode == kPgLineHitStart;
    if (!bStart && m_nHitCode != kPgLineHitEnd)
        return;
    // Cached position plus total offset: from x = 100, totals of 5 and then 12 give 105 and 112,
    // not 117.
    const POINT ptCached = bStart ? m_ptStartCached : m_ptEndCached;
    POINT pt = {PgSaturate(static_cast<long long>(ptCached.x) + pRecord->szTotal.cx),
                PgSaturate(static_cast<long long>(ptCached.y) + pRecord->szTotal.cy)};
    // Alt lines the held end up with the other one, dropping the smaller offset as Shift does
    // while a line is drawn out.
    if (::GetAsyncKeyState(VK_MENU) < 0) {
        const POINT ptOther = bStart ? Point2() : Point1();
        const long long dx = std::llabs(static_cast<long long>(pt.x) - ptOther.x);
        const long long dy = std::llabs(static_cast<long long>(pt.y) - ptOther.y);
        if (dy < dx)
            pt.y = ptOther.y;
        else if (dx < dy)
            pt.x = ptOther.x;
    }
    SetEndPos(bStart ? m_pStart : m_pEnd, pt);
    RecomputeBoundRect();
    RecomputeBoundRect();
}

void CPgLineIFBase::EndReshape(PgDragRecord* /*pRecord*/)
{
    RecomputeBoundRect();
    ResetRefPoint();
}

void CPgLineIFBase::BeginRotate(PgDragRecord* pRecord)
{
    BeginReshape(pRecord);
}

// Both ends are turned from their cached positions by the total angle. The stored rotation already
// contains the earlier steps, so it gets the step angle alone.
void CPgLineIFBase::RotateStep(PgDragRecord* pRecord)
{
    POINT pt;
    SetEndPos(m_pStart, *RotatePointInt(&pt, pRecord->ptCentre, m_ptStartCached, pRecord->dTotalAngle));
    RecomputeBoundRect();
    SetEndPos(m_pEnd, *RotatePointInt(&pt, pRecord->ptCentre, m_ptEndCached, pRecord->dTotalAngle));
    RecomputeBoundRect();
    // A backward step arrives as a large positive angle, and the remainder brings the sum back
    // into one turn: 35000 + 2000 gives 1000.
    SetRotation((GetRotation() + pg_line::AngleToCentiDegrees(pRecord->dStepAngle)) % pg_line::kFullTurn);
    RecomputeBoundRect();
}

void CPgLineIFBase::EndRotate(PgDragRecord* /*pRecord*/)
{
    RecomputeBoundRect();
}

// ---- Hit test and styles

int CPgLineIFBase::HitTestLine(POINT pt)
{
    using namespace pg_line;
    if (IsRotatable() && PgIsRotateMode()) {
        const int nRotateHit = HitTestRotateHandle(&m_ptRef, &pt, m_nRotation);
        if (nRotateHit == kRotateHitCentre)
            return SetHitCode(IsRefPointMovable() ? kPgHitRefPoint : kPgHitFixed);
        if (nRotateHit == kRotateHitKnob)
            return SetHitCode(kPgHitRotation);
    }
    // The ends are tried before the segment because they lie on it; where both coincide, the start
    // wins. The stored code names the end, while the returned one just says that a handle was hit.
    const std::pair<CPgBase*, int> ends[2] = {{m_pStart, kPgLineHitStart}, {m_pEnd, kPgLineHitEnd}};
    for (const auto& [pHandle, nCode] : ends) {
        const CPgPointIFBase* pPoint = PointOf(pHandle);
        if (pPoint != nullptr && IsPointNearPoint(pPoint->Pos(), pt, pPoint->GetRadius(), kEndTolerance)) {
            SetHitCode(nCode);
            return kPgHitHandle;
        }
    }
    // The width is capped while still a DWORD, so the cast to int cannot turn negative.
    const BOOL bOnLine =
        IsPointNearSegment(Point1(), Point2(), pt, static_cast<int>(std::min<DWORD>(m_lineStyle.nWidth, 100000)), kSegmentTolerance);
    return SetHitCode(bOnLine ? kPgHitInside : kPgHitMiss);
}

int CPgLineIFBase::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    return HitTestLine(pt);
}

void CPgLineIFBase::UpdateArrowLengths()
{
    // Width 50 gives 250 and is raised to 400; width 100 gives 500. The product is formed in 64
    // bits.
    const long long nLength = std::max<long long>(pg_line::kLeastArrowLength,
                                                  static_cast<long long>(pg_line::kArrowLengthPerWidth) * m_lineStyle.nWidth);
    m_arrowStart.nLength = PgSaturate(nLength);
    m_arrowEnd.nLength = PgSaturate(nLength);
}

void CPgLineIFBase::SetStyleItem(int nKind, const void* pValue)
{
    if (nKind == kPgStyleWholeLine) {
        // Replaces the line style alone: the base is not called and the arrow lengths stay.
        m_lineStyle = *static_cast<const LineAttr*>(pValue);
        return;
    }
    CPgInterface::SetStyleItem(nKind, pValue);
    if (nKind == 2) {
        UpdateArrowLengths();
    } else if (nKind == kPgStyleArrows) {
        const auto* pRequest = static_cast<const PgArrowRequest*>(pValue);
        // A full arrow record takes precedence over a bare kind. In both cases the lengths are
        // then set from the line width, replacing any length in the record.
        if (pRequest->pStart != nullptr)
            m_arrowStart = *pRequest->pStart;
        else
            m_arrowStart.byKind = pRequest->byStartKind;
        if (pRequest->pEnd != nullptr)
            m_arrowEnd = *pRequest->pEnd;
        else
            m_arrowEnd.byKind = pRequest->byEndKind;
        UpdateArrowLengths();
    }
}

// ---- Drawing

void CPgLineIFBase::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // Mask rendering adjusts the arrow members themselves, and DrawLine writes colours into them;
    // putting the copies back undoes both once the drawing is done.
    const QLArrow savedStart = m_arrowStart;
    const QLArrow savedEnd = m_arrowEnd;
    if (PgIsMaskRenderDrawing()) {
        QLArrow::AdjustForMaskRender(m_arrowStart);
        QLArrow::AdjustForMaskRender(m_arrowEnd);
    }
    DrawShape(pDC, pMapper, nFlags);
    m_arrowStart = savedStart;
    m_arrowEnd = savedEnd;
}

void CPgLineIFBase::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    DrawLine(pDC, pMapper, nFlags, FALSE);
}

void CPgLineIFBase::DrawBody(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    DrawLine(pDC, pMapper, nFlags, TRUE);
}

// Draws in layers: free end points, then the line, then the arrowheads over it. Body-only drawing
// leaves out the points and keeps the outline width stored in the arrows.
void CPgLineIFBase::DrawLine(CDC* pDC, CUnitMapper* pMapper, int nFlags, BOOL bBodyOnly)
{
    const int nContext = GetBoardViewContext();
    const POINT a = Point1();
    const POINT b = Point2();
    POINT pts[2] = {a, b};
    PgDocToDevice(pts, 2, nContext);
    if (!bBodyOnly) {
        for (CPgBase* pHandle : {m_pStart, m_pEnd}) {
            if (pHandle != nullptr && pHandle->GetImpl() != nullptr && pHandle->GetImpl()->GetTypeId() == kPgFamilyPoint + 1)
                pHandle->DrawElement(pDC, pMapper, nFlags);
        }
    }
    QLArrow* arrows[2] = {&m_arrowStart, &m_arrowEnd};
    // The loop below hands pts to DrawArrowHeadScaled by address, so the true tips are kept apart
    // for the final drawing of the heads.
    const POINT tips[2] = {pts[0], pts[1]};
    // The heads are drawn from copies placed in device pixels: the record keeps its tip and
    // direction in document units, so a drawing at any zoom leaves the saved element as it was.
    QLArrow heads[2];
    for (int i = 0; i < 2; ++i) {
        QLArrow& arrow = *arrows[i];
        arrow.fill.crColor = m_lineStyle.crColor;
        arrow.outline.crColor = m_lineStyle.crColor;
        if (!bBodyOnly)
            arrow.outline.nWidth = m_lineStyle.nWidth;
        heads[i] = arrow;
        heads[i].ptTip = tips[i];
        heads[i].nRotation = pg_line::OutwardRotation(pts[1 - i], pts[i]);
        // There is no DC to paint on in this pass; it serves to let the call adjust pts[i], the
        // point the line is then drawn to.
        if (arrow.byKind != kArrowNone)
            DrawArrowHeadScaled(nullptr, heads[i], &pts[i], FALSE);
    }
    DrawLineWithStyle(pDC, pts[0], pts[1], &m_lineStyle);
    for (int i = 0; i < 2; ++i) {
        if (heads[i].byKind != kArrowNone) {
            POINT ptEnd = tips[i];
            DrawArrowHeadScaled(pDC, heads[i], &ptEnd, FALSE);
        }
    }
}

void CPgLineIFBase::DrawControlPoints(CDC* pDC)
{
    POINT pts[3] = {Point1(), Point2(), {0, 0}};
    // The midpoint is taken in document units and then converted together with the ends.
    MidpointRounded(&pts[2], pts[0], pts[1]);
    PgDocToDevice(pts, 3, GetBoardViewContext());
    for (const POINT& pt : pts)
        pDC->Rectangle(pt.x - pg_line::kControlHalfPixels, pt.y - pg_line::kControlHalfPixels,
                       pt.x + pg_line::kControlHalfPixels, pt.y + pg_line::kControlHalfPixels);
}

void CPgLineIFBase::DrawDragOutline(CDC* pDC)
{
    POINT pts[2] = {Point1(), Point2()};
    PgDocToDevice(pts, 2, GetBoardViewContext());
    pDC->MoveTo(pts[0].x, pts[0].y);
    pDC->LineTo(pts[1].x, pts[1].y);
}

// Takes the place of the base's frame of squares, since the ends are grabbed directly through
// HitTestLine.
void CPgLineIFBase::DrawHandles(CDC* pDC)
{
    DrawRotationHandle(pDC, FALSE);
}

void CPgLineIFBase::DrawPickHighlight() const
{
    CDC* pDC = PgTrackingDC();
    if (pDC == nullptr)
        return;
    POINT pts[2] = {Point1(), Point2()};
    PgDocToDevice(pts, 2, GetBoardViewContext());
    CPen pen(PS_SOLID, pg_line::kPickPenPixels, pg_line::kPickYellow);
    CPen* pOld = pDC->SelectObject(&pen);
    // With XOR drawing, a second call at the same place erases the first.
    const int nOldRop = pDC->SetROP2(R2_XORPEN);
    pDC->MoveTo(pts[0].x, pts[0].y);
    pDC->LineTo(pts[1].x, pts[1].y);
    pDC->SetROP2(nOldRop);
    pDC->SelectObject(pOld);
}
