/*
 * Draws, hits, reshapes and stores an arc mark whose geometry comes from three linked parent
 * points, plus a radius and a flag for the inner or the reflex side. Positions are read from the
 * parents whenever they are needed, so the element itself stores no coordinates. Drawing goes
 * through ComputeArcView, which works in view pixels and puts the arms in a fixed order; hits and
 * dragging go through AngleSums, which works in document units. Scaling and reshaping compute from
 * the radius saved at their start, so their Begin calls must come first. Streams and journals
 * share one field order that the writers and readers have to keep in step.
 */
#include "Pg/shapes/PgAngleFlagIF.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgSheetItems.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/FillBrushPage.h"
#include "graphics/LineStylePage.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CPgAngleFlagIF, CPgInterface)

namespace pg_angle_flag {

constexpr UINT kIdsName = 35822;
constexpr int kFullTurn = 36000;
constexpr int kStraight = 180;
constexpr int kHitSlack = 10;         // degrees
// Compared with the excess of the two arm-to-point angles over the angle between the arms. A point
// x degrees outside an arm counts twice, so the excess is 2x.
constexpr int kSwitchBackSlack = 3;   // degrees
constexpr int kArcTolerance = 43;
constexpr int kHandlePixels = 8;

// Cuts instead of rounding: 4599 becomes 45 and 35999 becomes 359.
int Degrees(int nCenti)
{
    return nCenti / 100;
}

// A difference of directions folded into 0 .. 180 degrees.
int Folded(int nDegrees)
{
    const int n = std::abs(nDegrees);
    // Inputs are differences of two directions in 0 .. 359. So -340 gives 340 and then 20, the
    // short way across direction 0, while 180 stays 180.
    return n > kStraight - 1 ? 360 - n : n;
}

} // namespace pg_angle_flag

int PgScreenAngle100(POINT ptVertex, POINT pt)
{
    const double dAngle = LineAngle(ptVertex, pt);
    // The minus sign turns the angle round, because y grows downwards on the screen. The remainder
    // keeps the sign of its left side, hence the correction below: an angle of pi/2, straight
    // down, gives -9000 and then 27000.
    int n = static_cast<int>(dAngle * -18000.0 / std::numbers::pi) % pg_angle_flag::kFullTurn;
    if (n < 0)
        n += pg_angle_flag::kFullTurn;
    return n;
}

// The element must be non-null and have both a line and a fill style, since both are copied at
// once.
int PgShowStyleSheet(CPgInterface* pElement)
{
    // The pages edit copies, so that Cancel leaves the element as it was.
    LineAttr line = *pElement->GetLineStyle();
    SFillStyle fill = *pElement->GetFillStyle();
    CAttribSheetDlg sheet;
    CLineStylePage linePage;
    CFillBrushPage fillPage;
    PgAddStylePages(&sheet, &linePage, &line, &fillPage, &fill);
    if (sheet.DoModal() != IDOK)
        return 0;
    pElement->SetStyles(&line, &fill);
    return 1;
}

// ---- Records

void CPgAngleFlagIF::WriteIds(CEasyFile* pFile) const
{
    m_vertex.Write(pFile);
    m_first.Write(pFile);
    m_second.Write(pFile);
}

// The order of the links must match WriteIds. What is read are ids, so the handles are cleared and
// stay null until ResolveParents looks them up on the board.
void CPgAngleFlagIF::ReadIds(CEasyFile* pFile)
{
    for (PgParentLink* pLink : {&m_vertex, &m_first, &m_second}) {
        pLink->Read(pFile);
        pLink->pHandle = nullptr;
    }
}

// The handles are still null on return; positions need a ResolveParents call first.
BOOL CPgAngleFlagIF::LoadFromStream(CEasyFile* pFile)
{
    CPgInterface::LoadFromStream(pFile);
    m_nInner = pFile->ReadLong();
    m_nRadius = pFile->ReadLong();
    ReadIds(pFile);
    return TRUE;
}

BOOL CPgAngleFlagIF::SaveToStream(CEasyFile* pFile)
{
    CPgInterface::SaveToStream(pFile);
    pFile->WriteLong(m_nInner);
    pFile->WriteLong(m_nRadius);
    WriteIds(pFile);
    return TRUE;
}

void CPgAngleFlagIF::SaveForCopy(CEasyFile* pFile)
{
    CPgInterface::SaveForCopy(pFile);
    pFile->WriteLong(m_nInner);
    pFile->WriteLong(m_nRadius);
    WriteIds(pFile);
}

void CPgAngleFlagIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgInterface::LoadForPaste(pFile, dwFlags);
    m_nInner = pFile->ReadLong();
    m_nRadius = pFile->ReadLong();
    ReadIds(pFile);
}

// An undone deletion has to rebuild the element, so its record carries the parent ids; a change
// leaves the parents as they are and needs just flag and radius. For other kinds the base record
// is all there is.
void CPgAngleFlagIF::SaveUndoState(int nRecordKind)
{
    CPgInterface::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr || (nRecordKind != kUndoKindDeleted && nRecordKind != kUndoKindChanged))
        return;
    pFile->WriteLong(m_nInner);
    pFile->WriteLong(m_nRadius);
    if (nRecordKind == kUndoKindDeleted)
        WriteIds(pFile);
}

// The mirror of SaveUndoState: redo rebuilds an element on insertion, so here it is the insert
// record that carries the ids.
void CPgAngleFlagIF::SaveRedoState(int nRecordKind)
{
    CPgInterface::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr || (nRecordKind != kUndoKindInserted && nRecordKind != kUndoKindChanged))
        return;
    pFile->WriteLong(m_nInner);
    pFile->WriteLong(m_nRadius);
    if (nRecordKind == kUndoKindInserted)
        WriteIds(pFile);
}

// Must read exactly what SaveUndoState wrote for the same kind, since a field too many or too few
// would shift all later reads from the journal.
void CPgAngleFlagIF::RestoreUndoState(int nRecordKind)
{
    CPgInterface::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr || (nRecordKind != kUndoKindDeleted && nRecordKind != kUndoKindChanged))
        return;
    m_nInner = pFile->ReadLong();
    m_nRadius = pFile->ReadLong();
    if (nRecordKind != kUndoKindDeleted)
        return;
    ReadIds(pFile);
    (void)ResolveParents();
}

// Reads back the layout of SaveRedoState, with the ids just for an insertion, and then links the
// parents again.
void CPgAngleFlagIF::RestoreRedoState(int nRecordKind)
{
    CPgInterface::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr || (nRecordKind != kUndoKindInserted && nRecordKind != kUndoKindChanged))
        return;
    m_nInner = pFile->ReadLong();
    m_nRadius = pFile->ReadLong();
    if (nRecordKind != kUndoKindInserted)
        return;
    ReadIds(pFile);
    (void)ResolveParents();
}

// ---- Construction

void CPgAngleFlagIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgInterface::InitFromParams(pParams);
    // The parent order is fixed: vertex, first arm, second arm. The links must be set before
    // Recompute, which reads the vertex position.
    m_vertex.Set(PgParentAt(pParams, 0));
    m_first.Set(PgParentAt(pParams, 1));
    m_second.Set(PgParentAt(pParams, 2));
    m_nInner = 1;
    m_nRadius = kPgAngleFlagRadius;
    Recompute();
    SetSelectState(0, FALSE);
    SetEditMode3(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
}

BOOL CPgAngleFlagIF::DependsOn(LONG nId) const
{
    if (m_vertex.IsOrBuiltOn(nId) || m_first.IsOrBuiltOn(nId) || m_second.IsOrBuiltOn(nId))
        return TRUE;
    // Beyond the three points and what they are built on, the element also depends on whatever its
    // owner depends on.
    return PgOwnerDependsOn(this, nId);
}

BOOL CPgAngleFlagIF::ResolveParents()
{
    const CPgCollect* pBoard = GetBoard();
    // All three are resolved before the results are joined; a direct && chain would skip the later
    // links once one had failed.
    const BOOL bVertex = m_vertex.Resolve(pBoard);
    const BOOL bFirst = m_first.Resolve(pBoard);
    const BOOL bSecond = m_second.Resolve(pBoard);
    return bVertex && bFirst && bSecond ? TRUE : FALSE;
}

// A link without a usable point counts as the origin, so drawing and hit tests still get a
// position.
POINT CPgAngleFlagIF::PositionOf(const PgParentLink& link) const
{
    const CPgPointIFBase* pPoint = PgPointOf(link.pHandle);
    return pPoint != nullptr ? pPoint->Pos() : POINT{0, 0};
}

void CPgAngleFlagIF::RecomputeBoundRect()
{
    const POINT v = PositionOf(m_vertex);
    if (m_nInner == 1) {
        SetBoundRect(v.x, v.y, v.x, v.y);
        return;
    }
    // The radius is clamped before it is added to the coordinates. A vertex at (1000, 500) with
    // radius 180 gives 820, 320, 1180, 680.
    const LONG r = PgClampCoordinate(m_nRadius);
    SetBoundRect(v.x - r, v.y - r, v.x + r, v.y + r);
}

void CPgAngleFlagIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_angle_flag::kIdsName);
}

int CPgAngleFlagIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    return PgShowStyleSheet(this);
}

// Starts from the radius kept by BeginScale, so repeated calls during one drag do not build on
// each other. A height going from 200 to 300 turns 180 into 270. The product is formed in 64 bits
// and then saturated; a source of zero height leaves the radius unchanged.
void CPgAngleFlagIF::ScaleByRects(const RECT& rcSource, const RECT& rcTarget)
{
    const long long nOld = static_cast<long long>(rcSource.bottom) - rcSource.top;
    if (nOld == 0)
        return;
    const long long nNew = static_cast<long long>(rcTarget.bottom) - rcTarget.top;
    m_nRadius = PgSaturate(nNew * m_nSavedRadius / nOld);
}

// ---- Angles

CPgAngleFlagIF::ArcView CPgAngleFlagIF::ComputeArcView() const
{
    using namespace pg_angle_flag;
    ArcView view{};
    POINT device[3] = {PositionOf(m_vertex), PositionOf(m_first), PositionOf(m_second)};
    PgDocToDevice(device, 3, GetBoardViewContext());
    view.ptVertex = device[0];
    view.ptFirst = device[1];
    view.ptSecond = device[2];
    const int a = Degrees(PgScreenAngle100(view.ptVertex, view.ptFirst));
    const int b = Degrees(PgScreenAngle100(view.ptVertex, view.ptSecond));
    const int d = b - a;
    // Puts the arms so that going counter-clockwise from first to second covers the inner angle.
    // Arms at 10 and 50 stay, 50 and 10 are exchanged. Across direction 0 the test turns round:
    // 350 and 10 differ by 340, so they stay and span 20 degrees, while 10 and 350 are exchanged.
    const BOOL bExchange = std::abs(d) < kStraight ? b < a : a < b;
    if (bExchange)
        std::swap(view.ptFirst, view.ptSecond);
    // Computed anew after the exchange, and in hundredths, because the whole degrees above served
    // just to choose the order.
    view.nFirst = PgScreenAngle100(view.ptVertex, view.ptFirst);
    view.nSecond = PgScreenAngle100(view.ptVertex, view.ptSecond);
    view.nRadius = PgDocLengthToDevice(PgClampCoordinate(m_nRadius), kAxisX);
    view.rcSquare = RECT{view.ptVertex.x - view.nRadius, view.ptVertex.y - view.nRadius,
                         view.ptVertex.x + view.nRadius, view.ptVertex.y + view.nRadius};
    return view;
}

// For a point inside the inner angle the last two values add up to the first: arms at 10 and 70
// with the point at 30 give 60, 20 and 40. Outside they add up to more: at 100 they are 90 and 30.
void CPgAngleFlagIF::AngleSums(POINT pt, int* pBetween, int* pFromFirst, int* pFromSecond) const
{
    using namespace pg_angle_flag;
    const POINT v = PositionOf(m_vertex);
    const int a = Degrees(PgScreenAngle100(v, PositionOf(m_first)));
    const int b = Degrees(PgScreenAngle100(v, PositionOf(m_second)));
    const int p = Degrees(PgScreenAngle100(v, pt));
    *pBetween = Folded(b - a);
    *pFromFirst = Folded(p - a);
    *pFromSecond = Folded(p - b);
}

// ---- Dragging and hits

void CPgAngleFlagIF::ReshapeStep(PgDragRecord* pRecord)
{
    using namespace pg_angle_flag;
    if (pRecord == nullptr)
        return;
    int g = 0, h = 0, l = 0;
    AngleSums(pRecord->ptCurrent, &g, &h, &l);
    // Any excess of h + l over g means that the pointer has left the inner angle, as with 60
    // against 80 + 20. Opposite arms give h + l = 180 for every point, so a straight angle keeps
    // the inner mark.
    if (m_nInner == 1 && h + l > g)
        m_nInner = 0;
    else if (std::abs(g - h - l) < kSwitchBackSlack)
        m_nInner = 1;
    const POINT v = PositionOf(m_vertex);
    // The radius changes by how much farther the pointer is from the vertex than at the start, so
    // grabbing beside the arc causes no jump. From distance 185 to 235, a saved radius of 180
    // becomes 230.
    const double dGrowth = PointDistance(v, pRecord->ptCurrent) - PointDistance(v, pRecord->ptStart);
    m_nRadius = PgSaturate(static_cast<long long>(m_nSavedRadius) + RoundToInt(dGrowth));
    RecomputeBoundRect();
}

int CPgAngleFlagIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    using namespace pg_angle_flag;
    int g = 0, h = 0, l = 0;
    AngleSums(pt, &g, &h, &l);
    // The inner mark allows some slack past its arms: with 60 degrees between them, a point 4
    // degrees outside has the sum 68 and still hits, and at 5 degrees the sum 70 misses. The
    // reflex mark takes any point outside the inner angle.
    const BOOL bOnSide = m_nInner == 1 ? std::abs(g - h - l) < kHitSlack : g < h + l;
    if (!bOnSide)
        return SetHitCode(kPgHitMiss);
    const int nWidth = HundredthsMmToDocUnits(static_cast<int>(m_lineStyle.nWidth));
    // The side is settled above, so the arc test gets 0 for both angles. The pen width is
    // converted first, because point and radius are in document units.
    if (!HitTestArc(PositionOf(m_vertex), pt, PgClampCoordinate(m_nRadius), TRUE, 0, 0, nWidth, kArcTolerance))
        return SetHitCode(kPgHitMiss);
    return SetHitCode(kPgHitHandle);
}

// ---- Drawing

void CPgAngleFlagIF::DrawShape(CDC* pDC, CUnitMapper* /*pMapper*/, int /*nFlags*/)
{
    if (pDC == nullptr)
        return;
    const ArcView view = ComputeArcView();
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // A null fill draws the arc alone.
    const SFillStyle* pFill = m_fillStyle.nType != kFillNone ? &m_fillStyle : nullptr;
    // The angles go in as the arc drawing takes them: the end of the sweep first.
    if (m_nInner == 1)
        DrawEllipseArcStyled(pDC, &view.rcSquare, 0, view.nSecond, view.nFirst, &m_lineStyle, pFill);
    else
        DrawEllipseArcStyled(pDC, &view.rcSquare, 0, view.nFirst, view.nSecond, &m_lineStyle, pFill);
    pDC->SetBkMode(nOldMode);
}

void CPgAngleFlagIF::DrawDragOutline(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    const ArcView view = ComputeArcView();
    const RECT& rc = view.rcSquare;
    // The angle order must match DrawShape, or the outline would show the other side of the angle
    // while dragging.
    if (m_nInner == 1)
        DrawEllipseArcAsBeziers(pDC, rc.left, rc.top, rc.right, rc.bottom, 0, view.nSecond, view.nFirst);
    else
        DrawEllipseArcAsBeziers(pDC, rc.left, rc.top, rc.right, rc.bottom, 0, view.nFirst, view.nSecond);
}

void CPgAngleFlagIF::DrawControlPoints(CDC* pDC)
{
    using namespace pg_angle_flag;
    if (pDC == nullptr)
        return;
    DrawDragOutline(pDC);
    const POINT v = PositionOf(m_vertex);
    // The handles are built in document units and converted together below, so the pixel size is
    // first turned into document length.
    const int nHalf = PgDeviceLengthToDoc(kHandlePixels, kAxisX) / 2;
    RECT squares[2];
    const POINT arms[2] = {PositionOf(m_first), PositionOf(m_second)};
    for (int i = 0; i < 2; ++i) {
        // The plain angle is used here without the sign change of PgScreenAngle100, since sine and
        // cosine are added straight to coordinates of the same orientation. The arms need no
        // ordering, as both get the same square.
        const double dAngle = LineAngle(v, arms[i]);
        const POINT c = {RoundToInt(v.x + m_nRadius * std::cos(dAngle)), RoundToInt(v.y + m_nRadius * std::sin(dAngle))};
        squares[i] = RECT{c.x - nHalf, c.y - nHalf, c.x + nHalf, c.y + nHalf};
    }
    PgDocToDeviceRects(squares, 2, GetBoardViewContext());
    for (const RECT& rc : squares)
        pDC->Rectangle(&rc);
}

void CPgAngleFlagIF::DrawPathOutline(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    const ArcView view = ComputeArcView();
    auto onArc = [&view](POINT arm) {
        const double dAngle = LineAngle(view.ptVertex, arm);
        return POINT{view.ptVertex.x + RoundToInt(view.nRadius * std::cos(dAngle)),
                     view.ptVertex.y + RoundToInt(view.nRadius * std::sin(dAngle))};
    };
    // The reflex mark runs from the second arm to the first, so the same arc call follows the
    // other side.
    const POINT ptFrom = onArc(m_nInner == 1 ? view.ptFirst : view.ptSecond);
    const POINT ptTo = onArc(m_nInner == 1 ? view.ptSecond : view.ptFirst);
    pDC->MoveTo(ptFrom.x, ptFrom.y);
    PathArcToRect(pDC, &view.rcSquare, ptFrom.x, ptFrom.y, ptTo.x, ptTo.y);
    // The two lines, to the vertex and back to the start of the arc, close the path into a sector.
    pDC->LineTo(view.ptVertex.x, view.ptVertex.y);
    pDC->LineTo(ptFrom.x, ptFrom.y);
}
