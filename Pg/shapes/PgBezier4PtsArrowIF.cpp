/*
 * Draws a Bezier curve with arrow heads at its start, its end and a chosen place between. Of the
 * six points, 1 to 4 are the control points of the cubic that carries the heads, while 0 and 5 lie
 * outside it. The stored heads supply the style; PlaceHeads works out tips, rotations and colours
 * from the curve on copies at each drawing, so they need no update when a point moves. The middle
 * head's place is a number of thousandths in m_wMiddlePosition, next to a reversing flag. HitTest
 * sets a special hit code for that head, and the reshape methods branch on it, leaving other drags
 * to the base.
 */
#include "Pg/shapes/PgBezier4PtsArrowIF.h"

#include <cmath>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/shapes/PgCurveSheet.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "graphics/ArrowHeadOutline.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/LineStylePage.h"
#include "graphics/PageArrowDlg.h"
#include "graphics/PropertyPageIds.h"
#include "graphics/SmallObjectDialogs.h"
#include "mathkit/ArcBezier.h"
#include "mathkit/DPoint.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "platform/base/Exception.h"
#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CPgBezier4PtsArrowIF, CPgBezierIF)

namespace pg_bezier_arrow {

constexpr UINT kIdsName = 35829;
constexpr UINT kIdsMiddlePage = 1457;
constexpr UINT kIdsMiddlePlacePage = 1458;
constexpr int kPointCount = 6;
constexpr int kClickSize = 200;    // 1/100 mm
constexpr int kClickCurve = 2000;  // 1/100 mm
constexpr int kHandlePixels = 8;
constexpr int kFullTurn = 36000;
// The upper six bits of the position word, which a drag of the middle head carries over unchanged.
constexpr WORD kKeptBits = 0xFC00;

// Brings an angle in radians into 0 to 35999 hundredths of a degree. The remainder keeps the sign
// of its operand, so minus a quarter turn gives -9000 and needs the full turn added to become
// 27000.
int ToCenti(double dRadians)
{
    int n = static_cast<int>(dRadians * 18000.0 / std::numbers::pi) % kFullTurn;
    return n < 0 ? n + kFullTurn : n;
}

} // namespace pg_bezier_arrow

CPgBezier4PtsArrowIF::CPgBezier4PtsArrowIF()
{
    m_nCount = pg_bezier_arrow::kPointCount;
}

void CPgBezier4PtsArrowIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_bezier_arrow::kIdsName);
}

void CPgBezier4PtsArrowIF::InitFromParams(const PgCreateParams* pParams)
{
    // The count is set before the base runs, so that the base already works with six points.
    m_nCount = pg_bezier_arrow::kPointCount;
    CPgBezierIF::InitFromParams(pParams);
    // A new curve starts with heads at the end and in the middle, and none at the start.
    m_arrStart.byKind = kArrowNone;
    m_arrEnd.byKind = kArrowDefault;
    m_arrMiddle.byKind = kArrowDefault;
}

// ---- Records

void CPgBezier4PtsArrowIF::WriteArrows(CEasyFile* pFile) const
{
    // Start, end, middle, then the position word: ReadArrows depends on this order.
    pFile->WriteLineEnd(&m_arrStart);
    pFile->WriteLineEnd(&m_arrEnd);
    pFile->WriteLineEnd(&m_arrMiddle);
    pFile->WriteWord(m_wMiddlePosition);
}

void CPgBezier4PtsArrowIF::ReadArrows(CEasyFile* pFile)
{
    // All three heads and the position are read before any member is assigned, so a record that
    // ends early throws with the curve's heads still intact.
    QLArrow heads[3];
    for (QLArrow& head : heads) {
        if (pFile->ReadLineEnd(&head) != sizeof(QLArrow))
            AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    const WORD wPosition = pFile->ReadWord();
    m_arrStart = heads[0];
    m_arrEnd = heads[1];
    m_arrMiddle = heads[2];
    m_wMiddlePosition = wPosition;
}

BOOL CPgBezier4PtsArrowIF::LoadFromStream(CEasyFile* pFile)
{
    CPgBezierIF::LoadFromStream(pFile);
    ReadArrows(pFile);
    return TRUE;
}

BOOL CPgBezier4PtsArrowIF::SaveToStream(CEasyFile* pFile)
{
    CPgBezierIF::SaveToStream(pFile);
    WriteArrows(pFile);
    return TRUE;
}

void CPgBezier4PtsArrowIF::SaveForCopy(CEasyFile* pFile)
{
    CPgBezierIF::SaveForCopy(pFile);
    WriteArrows(pFile);
}

void CPgBezier4PtsArrowIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgBezierIF::LoadForPaste(pFile, dwFlags);
    ReadArrows(pFile);
}

void CPgBezier4PtsArrowIF::SaveUndoState(int nRecordKind)
{
    CPgBezierIF::SaveUndoState(nRecordKind);
    // The heads are written whatever the record kind, and RestoreUndoState reads them just as
    // unconditionally. A condition added to one needs the same in the other.
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        WriteArrows(pFile);
}

void CPgBezier4PtsArrowIF::SaveRedoState(int nRecordKind)
{
    CPgBezierIF::SaveRedoState(nRecordKind);
    // Matches RestoreRedoState in the same way: base data first, then the heads, for every kind.
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        WriteArrows(pFile);
}

void CPgBezier4PtsArrowIF::RestoreUndoState(int nRecordKind)
{
    CPgBezierIF::RestoreUndoState(nRecordKind);
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        ReadArrows(pFile);
}

void CPgBezier4PtsArrowIF::RestoreRedoState(int nRecordKind)
{
    CPgBezierIF::RestoreRedoState(nRecordKind);
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        ReadArrows(pFile);
}

// ---- Creation

int CPgBezier4PtsArrowIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    // All points begin at the click, so point 1 already holds the start that OnCreateDrag measures
    // from.
    for (int i = 0; i < m_nCount; ++i)
        SetPointPos(i, POINT{x, y});
    ShowFeedback(m_nCount, FALSE);
    return 1;
}

int CPgBezier4PtsArrowIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    // The code below sets points up to index 5, so fewer than six points leave nothing to shape.
    if (m_nCount < pg_bezier_arrow::kPointCount)
        return 1;
    // Point 1 stays at the start and the rest are spread in proportion to the drag. From (0, 0) to
    // (300, 200), point 4 is (300, 200), points 2 and 3 are (0, 100) and (100, 100), and the outer
    // points 0 and 5 are (0, 100) and (500, 100).
    const POINT a = PointPos(1);
    const long long dx = static_cast<long long>(x) - a.x;
    const long long dy = static_cast<long long>(y) - a.y;
    const LONG yMid = PgSaturate((static_cast<long long>(a.y) + y) / 2);
    SetPointPos(4, POINT{x, y});
    SetPointPos(2, POINT{a.x, yMid});
    SetPointPos(3, POINT{PgSaturate(a.x + dx / 3), yMid});
    SetPointPos(0, POINT{a.x, PgSaturate(a.y + dy / 2)});
    SetPointPos(5, POINT{PgSaturate(x + 2 * dx / 3), PgSaturate(y - dy / 2)});
    RecomputeBoundRect();
    ShowFeedback(m_nCount, FALSE);
    return 1;
}

int CPgBezier4PtsArrowIF::OnCreateEnd(int /*x*/, int /*y*/, UINT nFlags)
{
    using namespace pg_bezier_arrow;
    RECT rc;
    ComputeExtent(&rc);
    const int nLeast = HundredthsMmToDocUnits(kClickSize);
    // Both sides must be short for this to count as a click, so a long level or upright drag keeps
    // its shape. A click gets a default curve instead, laid out by OnCreateDrag as if the pointer
    // had gone 20 mm and two units further each way.
    if (rc.right - rc.left < nLeast && rc.bottom - rc.top < nLeast) {
        const POINT a = PointPos(1);
        const int d = HundredthsMmToDocUnits(kClickCurve);
        (void)OnCreateDrag(a.x + d + 2, a.y + d + 2, nFlags);
    }
    EraseFeedback();
    RecomputeBoundRect();
    ResetRefPoint();
    return 1;
}

// ---- The heads

POINT CPgBezier4PtsArrowIF::MiddleTip(int* pDirection) const
{
    // A stored place of 500 gives t = 0.5, where the four weights are 0.125, 0.375, 0.375 and
    // 0.125.
    const double t = (m_wMiddlePosition & kMiddleArrowPlaceMask) / 1000.0;
    const POINT p1 = PointPos(1), p2 = PointPos(2), p3 = PointPos(3), p4 = PointPos(4);
    const double u = 1.0 - t;
    const double b0 = u * u * u, b1 = 3 * t * u * u, b2 = 3 * t * t * u, b3 = t * t * t;
    const POINT tip = {TruncToInt(b0 * p1.x + b1 * p2.x + b2 * p3.x + b3 * p4.x),
                       TruncToInt(b0 * p1.y + b1 * p2.y + b2 * p3.y + b3 * p4.y)};
    // Weights of the curve's first derivative, whose direction is the tangent at the tip. At t =
    // 0.5 they are -0.75, -0.75, 0.75 and 0.75.
    const double d0 = -3 * u * u, d1 = 3 * u * (1 - 3 * t), d2 = 3 * t * (2 - 3 * t), d3 = 3 * t * t;
    const double dx = d0 * p1.x + d1 * p2.x + d2 * p3.x + d3 * p4.x;
    const double dy = d0 * p1.y + d1 * p2.y + d2 * p3.y + d3 * p4.y;
    int nDirection = pg_bezier_arrow::ToCenti(std::atan2(dy, dx));
    // Reversing adds half a turn and wraps: 27000 becomes 45000 and then 9000.
    if ((m_wMiddlePosition & kMiddleArrowReversed) != 0)
        nDirection = (nDirection + 18000) % pg_bezier_arrow::kFullTurn;
    if (pDirection != nullptr)
        *pDirection = nDirection;
    return tip;
}

void CPgBezier4PtsArrowIF::PlaceHeads(QLArrow heads[3]) const
{
    using namespace pg_bezier_arrow;
    heads[0] = m_arrStart;
    heads[1] = m_arrEnd;
    heads[2] = m_arrMiddle;
    heads[0].ptTip = PointPos(1);
    // A cubic leaves its end along the line to the neighbouring control point, so points 2 and 1
    // give the direction at the start, and points 3 and 4 the direction at the end.
    heads[0].nRotation = ToCenti(LineAngle(PointPos(2), PointPos(1)));
    heads[1].ptTip = PointPos(4);
    heads[1].nRotation = ToCenti(LineAngle(PointPos(3), PointPos(4)));
    int nDirection = 0;
    heads[2].ptTip = MiddleTip(&nDirection);
    heads[2].nRotation = nDirection;
    for (int i = 0; i < 3; ++i) {
        // The heads take the line's colour for fill and outline, whatever colour is stored with
        // them.
        heads[i].fill.crColor = m_lineStyle.crColor;
        heads[i].outline.crColor = m_lineStyle.crColor;
    }
}

void CPgBezier4PtsArrowIF::DrawHeads(CDC* pDC, BOOL bOutline)
{
    // Placing the heads reads points 1 to 4, so a curve with too few points gets none.
    if (m_nCount < pg_bezier_arrow::kPointCount)
        return;
    QLArrow heads[3];
    PlaceHeads(heads);
    for (const QLArrow& head : heads) {
        if (head.byKind != kArrowNone)
            (void)DrawArrowHeadMapped(pDC, head, nullptr, GetBoardViewContext(), bOutline);
    }
}

void CPgBezier4PtsArrowIF::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // The adjustment works on the members themselves, because DrawShape reads them; the originals
    // go back afterwards so that it does not become part of the figure.
    const QLArrow saved[3] = {m_arrStart, m_arrEnd, m_arrMiddle};
    for (QLArrow* pHead : {&m_arrStart, &m_arrEnd, &m_arrMiddle})
        QLArrow::AdjustForMaskRender(*pHead);
    DrawShape(pDC, pMapper, nFlags);
    m_arrStart = saved[0];
    m_arrEnd = saved[1];
    m_arrMiddle = saved[2];
}

void CPgBezier4PtsArrowIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr)
        return;
    CPgBezierIF::DrawShape(pDC, pMapper, nFlags);
    DrawHeads(pDC, FALSE);
}

void CPgBezier4PtsArrowIF::DrawDragOutline(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    // Dragging the middle head leaves the curve unchanged, so only the heads are outlined then.
    if (GetHitCode() != kPgMiddleArrowHit)
        CPgBezierIF::DrawDragOutline(pDC);
    DrawHeads(pDC, TRUE);
}

void CPgBezier4PtsArrowIF::DrawControlPoints(CDC* pDC)
{
    CPgBezierIF::DrawControlPoints(pDC);
    // The handle appears under the same conditions as HitTest uses, so it can be grabbed only
    // where it is shown.
    if (pDC == nullptr || m_arrMiddle.byKind == kArrowNone || m_nCount < pg_bezier_arrow::kPointCount)
        return;
    POINT tip = MiddleTip(nullptr);
    // The tip is converted first and the square built around it in pixels, which keeps its size
    // independent of the view's scale.
    PgDocToDevice(&tip, 1, GetBoardViewContext());
    const int h = pg_bezier_arrow::kHandlePixels / 2;
    pDC->Rectangle(tip.x - h, tip.y - h, tip.x + h, tip.y + h);
}

// ---- Hits and the middle head's drag

int CPgBezier4PtsArrowIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    // The middle handle is tested before the base because it lies on the curve, where the base
    // could report a hit of its own.
    if (m_arrMiddle.byKind != kArrowNone && m_nCount >= pg_bezier_arrow::kPointCount) {
        const int nHalf = PgDeviceLengthToDoc(pg_bezier_arrow::kHandlePixels, kAxisX) / 2;
        if (IsPointNearPoint(MiddleTip(nullptr), pt, 0, nHalf)) {
            SetHitCode(kPgMiddleArrowHit);
            return kPgHitHandle;
        }
    }
    return CPgBezierIF::HitTest(pt, lFirst, lSecond);
}

void CPgBezier4PtsArrowIF::BeginReshape(PgDragRecord* pRecord)
{
    // The middle head needs no starting state, since each step finds its place from the pointer
    // alone.
    if (GetHitCode() != kPgMiddleArrowHit)
        CPgBezierIF::BeginReshape(pRecord);
}

void CPgBezier4PtsArrowIF::ReshapeStep(PgDragRecord* pRecord)
{
    if (GetHitCode() != kPgMiddleArrowHit) {
        CPgBezierIF::ReshapeStep(pRecord);
        return;
    }
    if (pRecord == nullptr || m_nCount < pg_bezier_arrow::kPointCount)
        return;
    DPOINT curve[4];
    // The search takes just the four points of the cubic, 1 to 4, in floating point.
    for (int j = 0; j < 4; ++j) {
        const POINT p = PointPos(1 + j);
        curve[j] = DPOINT{static_cast<double>(p.x), static_cast<double>(p.y)};
    }
    const DPOINT q = {static_cast<double>(pRecord->ptCurrent.x), static_cast<double>(pRecord->ptCurrent.y)};
    double t = -1.0;
    const double dTolerance = PgDeviceLengthToDoc(pg_bezier_arrow::kHandlePixels, kAxisX);
    // A pointer further than eight pixels from the curve, or a place at either end, leaves the
    // head where it was.
    if (!FindBezierParameterNear(curve, q, &t, dTolerance) || t < 1e-10 || t >= 0.9999999)
        return;
    // The place is cut to whole thousandths, so t = 0.2537 is stored as 253. The limit on t keeps
    // it at 999 or less.
    m_wMiddlePosition = static_cast<WORD>((m_wMiddlePosition & pg_bezier_arrow::kKeptBits) |
                                          (static_cast<int>(t * 1000.0) & kMiddleArrowPlaceMask));
}

void CPgBezier4PtsArrowIF::EndReshape(PgDragRecord* pRecord)
{
    if (GetHitCode() != kPgMiddleArrowHit) {
        CPgBezierIF::EndReshape(pRecord);
        return;
    }
    // The steps of a middle head drag do not refresh the bounds, so that is done once here.
    RecomputeBoundRect();
    ResetRefPoint();
}

// ---- Sheet

int CPgBezier4PtsArrowIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace pg_bezier_arrow;
    // The pages edit copies, so that Cancel leaves the curve as it was.
    LineAttr line = m_lineStyle;
    QLArrow heads[3] = {m_arrStart, m_arrEnd, m_arrMiddle};
    WORD wPosition = m_wMiddlePosition;
    CAttribSheetDlg sheet;
    CLineStylePage linePage;
    // The line page edits the start and end heads together with the line; the middle head has a
    // page to itself.
    linePage.Attach(&line, &heads[0], &heads[1]);
    sheet.AddPage(&linePage, kAttribPageLine, IDD_LINE_STYLE_PAGE, CString(), 0, CString());
    CPageArrowDlg middlePage;
    middlePage.Attach(&heads[2]);
    sheet.AddPage(&middlePage, kAttribPageOther, IDD_PAGE_ARROW, kIdsMiddlePage, 0, 0u);
    POINT device[kPointCount];
    GetDevicePoints(device);
    CDlgBezierMiddleArrow placePage;
    // Passing the array from index 1 hands over the cubic's own four points, without outer point 0
    // in front.
    placePage.Attach(&device[1], &wPosition);
    sheet.AddPage(&placePage, kAttribPageOther, IDD_BEZIER_MIDDLE_ARROW, kIdsMiddlePlacePage, 0, 0u);
    CPgCurveSheet pages(GetRotation(), GetLengthHiMetric());
    pages.AddRotationPage(&sheet);
    pages.AddLengthPage(&sheet);
    // The pages hold pointers to these locals, which therefore have to live until the dialog
    // closes.
    if (sheet.DoModal() != IDOK)
        return 0;
    SetStyles(&line, &m_fillStyle);
    m_arrStart = heads[0];
    m_arrEnd = heads[1];
    m_arrMiddle = heads[2];
    m_wMiddlePosition = wPosition;
    // The rotation is applied last, after the styles, the heads and the position have been taken
    // over.
    pages.ApplyRotation(this);
    return 1;
}
