/*
 * Draws, hit-tests, reshapes and stores a rectangle with Bezier corners governed by eight
 * percentage ratios. ComputeCornerPoints turns the four vertices and the ratios into 16 outline
 * points, normally kept in m_arrCorners in document coordinates. Drawing refreshes these points
 * and converts a copy to device pixels, while HitTest reads them as they stand. A hit on a radius
 * handle leaves a code from which ReshapeStep picks the ratios to change, and the next drawing
 * shows the result.
 */
#include "Pg/shapes/PgRoundRectIF.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/shapes/PgParallelogramIF.h"
#include "Pg/PgRounding.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

IMPLEMENT_DYNCREATE(CPgRoundRectIF, CPgRectangleIF)

namespace pg_round_rect {

constexpr UINT kIdsDisplayName = 35806;
constexpr BYTE kNewRatio = 50;
constexpr BYTE kFullRatio = 100;
// Distance of a control point from the box corner as a share of the radius. The remaining 0.5523,
// from the arc's end, is the usual cubic approximation of a quarter circle.
constexpr double kKappa = 0.4477;
constexpr int kBezierTolerance = 34 + 17;   // 51
constexpr int kRadiusHandlePixels = 4;
// The outline point each radius handle sits on.
constexpr int kHandlePoints[kPgRoundRectRatios] = {0, 3, 4, 7, 8, 11, 12, 15};
// Ratios along the sides V0V3 and V1V2 (the short halves a), the others along V0V1 and V2V3.
constexpr BOOL kAlongFirstSide[kPgRoundRectRatios] = {TRUE, FALSE, FALSE, TRUE, TRUE, FALSE, FALSE, TRUE};
constexpr int kShiftFlag = 4;
constexpr int kCtrlFlag = 8;

// Adds a half and cuts toward zero, so 2.5 gives 3 but -2.7 gives -2. The limits of 1e9 are
// applied while the value is still a double, so an int can hold what is converted.
LONG AddHalfTruncate(double v)
{
    return PgClampCoordinate(TruncToInt(std::fmax(-1e9, std::fmin(1e9, v + 0.5))));
}

LONG Trunc(double v)
{
    return PgClampCoordinate(TruncToInt(std::fmax(-1e9, std::fmin(1e9, v))));
}

double Radians(int nHundredths)
{
    return nHundredths * std::numbers::pi / 18000.0;
}

} // namespace pg_round_rect

void CPgRoundRectIF::InitFromParams(const PgCreateParams* pParams)
{
    InitFourVertices(pParams);
    std::fill(std::begin(m_arrRatios), std::end(m_arrRatios), pg_round_rect::kNewRatio);
    ComputeCornerPoints(nullptr, nullptr, FALSE);
}

void CPgRoundRectIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_round_rect::kIdsDisplayName);
}

// ---- The outline

void CPgRoundRectIF::ComputeCornerPoints(const BYTE* pRatios, POINT* pOut, BOOL bUnrotated)
{
    using namespace pg_round_rect;
    if (GetVertexCount() != 4)
        return;
    const BYTE* r = pRatios != nullptr ? pRatios : m_arrRatios;
    POINT* pDest = pOut != nullptr ? pOut : m_arrCorners;
    POINT q[4];
    GetVertexPositions(q);
    POINT m;
    MidpointRounded(&m, q[0], q[2]);
    POINT u[4];
    // The vertices are stored already turned, so they are turned back about the centre, the
    // outline is built on an upright box, and the result is turned forward again.
    RotatePointsInt(m, q, -Radians(GetRotation()), u, 4);
    const double L = std::min(u[0].x, u[2].x), T = std::min(u[0].y, u[2].y);
    const double R = std::max(u[0].x, u[2].x), B = std::max(u[0].y, u[2].y);
    // Whole halves, so that two radii of ratio 100 fit on one side: a length of 1001 gives 500,
    // and the two together cover 1000.
    const long long a = TruncToInt(std::fmin(PointDistance(u[3], u[0]), 1e9)) / 2;
    const long long f = TruncToInt(std::fmin(PointDistance(u[1], u[0]), 1e9)) / 2;
    // On a box 2000 wide and 1000 high, ratio 50 gives radii of 250 along the upright sides and
    // 500 along the level ones, so equal ratios make elliptical arcs unless the box is square.
    double k[kPgRoundRectRatios];
    for (int i = 0; i < kPgRoundRectRatios; ++i)
        k[i] = std::trunc(static_cast<double>(kAlongFirstSide[i] ? a : f) * r[i] / 100.0);
    // Runs round the box from V0 to V3. The order is fixed, since TraceOutline, HitTest and
    // kHandlePoints all find corner c at index 4 * c.
    const double p[kPgRoundRectCornerPoints][2] = {
        {L, T + k[0]}, {L, T + kKappa * k[0]}, {L + kKappa * k[1], T}, {L + k[1], T},
        {R - k[2], T}, {R - kKappa * k[2], T}, {R, T + kKappa * k[3]}, {R, T + k[3]},
        {R, B - k[4]}, {R, B - kKappa * k[4]}, {R - kKappa * k[5], B}, {R - k[5], B},
        {L + k[6], B}, {L + kKappa * k[6], B}, {L, B - kKappa * k[7]}, {L, B - k[7]},
    };
    POINT pts[kPgRoundRectCornerPoints];
    for (int i = 0; i < kPgRoundRectCornerPoints; ++i)
        pts[i] = POINT{Trunc(p[i][0]), Trunc(p[i][1])};
    if (bUnrotated)
        std::copy(std::begin(pts), std::end(pts), pDest);
    else
        RotatePointsInt(m, pts, Radians(GetRotation()), pDest, kPgRoundRectCornerPoints);
}

// Recomputes m_arrCorners on each call, so drawing picks up moved vertices and new ratios. The
// conversion works on the copy, which leaves m_arrCorners in document coordinates for HitTest.
void CPgRoundRectIF::DeviceCornerPoints(POINT* pOut)
{
    ComputeCornerPoints(nullptr, nullptr, FALSE);
    std::copy(std::begin(m_arrCorners), std::end(m_arrCorners), pOut);
    PgDocToDevice(pOut, kPgRoundRectCornerPoints, GetBoardViewContext());
}

// Each round draws one arc and the straight side after it. The modulo leads the last side from
// point 15 back to point 0.
void CPgRoundRectIF::TraceOutline(CDC* pDC, const POINT* pPoints)
{
    pDC->MoveTo(pPoints[0].x, pPoints[0].y);
    for (int c = 0; c < 4; ++c) {
        pDC->PolyBezierTo(&pPoints[4 * c + 1], 3);
        const POINT& next = pPoints[(4 * c + 4) % kPgRoundRectCornerPoints];
        pDC->LineTo(next.x, next.y);
    }
}

// Gives the inner box that remains when the larger radius at each edge is cut off, measured with
// the rotation about m_ptRef undone.
RECT* CPgRoundRectIF::GetShapeRect(RECT* pOut) const
{
    POINT a = VertexPos(0);
    POINT c = VertexPos(2);
    POINT in[2] = {a, c};
    POINT out[2];
    RotatePointsInt(m_ptRef, in, NormalizeAngle100(-GetRotation()) * 4.0 * std::atan(1.0) / 18000.0, out, 2);
    a = out[0];
    c = out[1];
    const long long dx = std::llabs(static_cast<long long>(c.x) - a.x);
    const long long dy = std::llabs(static_cast<long long>(c.y) - a.y);
    const BYTE* r = m_arrRatios;
    // Ratios are percentages of half a side, hence the division by 200: a width of 2000 with ratio
    // 50 moves the edge in by 500.
    a.x = PgSaturate(a.x + dx * std::max(r[1], r[6]) / 200);
    a.y = PgSaturate(a.y + dy * std::max(r[0], r[3]) / 200);
    c.x = PgSaturate(c.x - dx * std::max(r[2], r[5]) / 200);
    c.y = PgSaturate(c.y - dy * std::max(r[7], r[4]) / 200);
    const int nReduced = NormalizeAngle100(GetRotation()) % 18000;
    // Nearer a quarter turn than upright, the box is turned by 90 degrees to match. Reducing
    // modulo 18000 treats 270 degrees like 90; exactly 45 and 135 degrees stay unturned.
    if (nReduced >= 4501 && nReduced <= 13499) {
        POINT turned[2];
        POINT pair[2] = {a, c};
        RotatePointsInt(m_ptRef, pair, -std::numbers::pi / 2.0, turned, 2);
        a = turned[0];
        c = turned[1];
    }
    *pOut = RECT{a.x, a.y, c.x, c.y};
    return pOut;
}

// ---- Radius handles

void CPgRoundRectIF::ReshapeStep(PgDragRecord* pRecord)
{
    using namespace pg_round_rect;
    const int i = GetHitCode() - kPgRoundRectRadiusHandleFirst;
    if (i < 0 || i >= kPgRoundRectRatios) {
        CPgRectangleIF::ReshapeStep(pRecord);
        return;
    }
    const int t = kHandlePoints[i];
    const int c = t / 4;
    // Ratios of 100 give the farthest place the handle can reach. The new ratio is the pointer's
    // position between the box corner (0) and that place (1), measured in the unturned frame.
    BYTE full[kPgRoundRectRatios];
    std::fill(std::begin(full), std::end(full), kFullRatio);
    POINT f[kPgRoundRectCornerPoints];
    ComputeCornerPoints(full, f, TRUE);
    POINT q[4];
    GetVertexPositions(q);
    POINT m;
    MidpointRounded(&m, q[0], q[2]);
    POINT u[4];
    RotatePointsInt(m, q, -Radians(GetRotation()), u, 4);
    POINT p;
    RotatePointInt(&p, m, pRecord->ptCurrent, -Radians(GetRotation()));
    DPOINT d;
    PointOnLineAtCoordinate(&d, PgToDouble(f[t]), PgToDouble(u[c]), PgToDouble(p));
    const double dx = AddHalfTruncate(d.x), dy = AddHalfTruncate(d.y);
    double ratio = 0.0;
    // Divides along the axis in which the reach is longer. A reach of no length leaves the ratio
    // at 0 and avoids a division by zero.
    if (std::llabs(static_cast<long long>(u[c].y) - f[t].y) < std::llabs(static_cast<long long>(u[c].x) - f[t].x))
        ratio = (dx - u[c].x) / (static_cast<double>(f[t].x) - u[c].x);
    else if (f[t].y != u[c].y)
        ratio = (dy - u[c].y) / (static_cast<double>(f[t].y) - u[c].y);
    if (!std::isfinite(ratio))
        ratio = 0.0;
    // Holds the handle between the corner and the middle of the side. The percentage is then cut,
    // not rounded: 567 along a reach of 1000 gives 56.
    ratio = std::clamp(ratio, 0.0, 1.0);
    const BYTE byValue = static_cast<BYTE>(TruncToInt(ratio * 100.0));
    // Shift wins over Ctrl, and both win over Alt; with none of them held, all eight ratios follow
    // the handle.
    if ((pRecord->nFlags & kShiftFlag) != 0) {
        // The two corners at V1 and V2 when the handle is one of theirs, else those at V0 and V3.
        const BOOL bRight = i >= 2 && i <= 5;
        for (int j = 0; j < kPgRoundRectRatios; ++j) {
            if ((j >= 2 && j <= 5) == bRight)
                m_arrRatios[j] = byValue;
        }
    } else if ((pRecord->nFlags & kCtrlFlag) != 0) {
        m_arrRatios[i] = byValue;
        // Flipping the lowest bit gives the other ratio of the same corner, as with 2 and 3 or 6
        // and 7.
        m_arrRatios[i ^ 1] = byValue;
    } else if (::GetKeyState(VK_MENU) < 0) {
        m_arrRatios[i] = byValue;
    } else {
        std::fill(std::begin(m_arrRatios), std::end(m_arrRatios), byValue);
    }
}

// Radius handles are tried before the rectangle, because at small ratios they lie on or near its
// vertices. Where two coincide the lower index wins: at ratio 0 both handles of V0 sit on the
// corner and handle 0 answers.
int CPgRoundRectIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    using namespace pg_round_rect;
    const int nHalf = HandleHalfSize();
    for (int i = 0; i < kPgRoundRectRatios; ++i) {
        if (IsHandleHit(m_arrCorners[kHandlePoints[i]], pt, nHalf)) {
            SetHitCode(kPgRoundRectRadiusHandleFirst + i);
            return kPgHitHandle;
        }
    }
    const int nRect = CPgRectangleIF::HitTest(pt, lFirst, lSecond);
    if (nRect != kPgHitMiss)
        return nRect;
    // The limit is applied before the cast, so a huge DWORD width cannot become a negative int.
    const int nWidth = static_cast<int>(std::min<DWORD>(m_lineStyle.nWidth, 100000));
    for (int c = 0; c < 4; ++c) {
        if (IsPointNearBezier(&m_arrCorners[4 * c], nWidth, pt.x, pt.y, kBezierTolerance))
            return kPgHitInside;
    }
    return kPgHitMiss;
}

// ---- Drawing

void CPgRoundRectIF::DrawShape(CDC* pDC, CUnitMapper* /*pMapper*/, int /*nFlags*/)
{
    if (GetVertexCount() != 4)
        return;
    POINT pts[kPgRoundRectCornerPoints];
    DeviceCornerPoints(pts);
    // The fill comes first, so that the outline drawn afterwards stays on top of it.
    if (m_fillStyle.nType != kFillNone) {
        pDC->BeginPath();
        TraceOutline(pDC, pts);
        pDC->CloseFigure();
        pDC->EndPath();
        FillPathStyled(pDC, &m_fillStyle, nullptr, nullptr);
    }
    StyledDC styled(pDC);
    styled.SetLineStyle(&m_lineStyle, ViewScale::ByView);
    styled.MoveTo(pts[0]);
    for (int c = 0; c < 4; ++c) {
        styled.BezierTo(&pts[4 * c + 1]);
        styled.LineTo(pts[(4 * c + 4) % kPgRoundRectCornerPoints]);
    }
}

// The circles are sized after the conversion to pixels, so their radius is 4 at any zoom.
void CPgRoundRectIF::DrawControlPoints(CDC* pDC)
{
    using namespace pg_round_rect;
    CPgRectangleIF::DrawControlPoints(pDC);
    if (GetVertexCount() != 4)
        return;
    POINT pts[kPgRoundRectCornerPoints];
    DeviceCornerPoints(pts);
    for (int t : kHandlePoints)
        pDC->Ellipse(pts[t].x - kRadiusHandlePixels, pts[t].y - kRadiusHandlePixels, pts[t].x + kRadiusHandlePixels,
                     pts[t].y + kRadiusHandlePixels);
}

void CPgRoundRectIF::DrawDragOutline(CDC* pDC)
{
    if (pDC == nullptr || GetVertexCount() != 4)
        return;
    POINT pts[kPgRoundRectCornerPoints];
    DeviceCornerPoints(pts);
    TraceOutline(pDC, pts);
}

// ---- Records

void CPgRoundRectIF::WriteRatios(CEasyFile* pFile) const
{
    pFile->Write(m_arrRatios, sizeof(m_arrRatios));
}

// Has to run after the rectangle's part is read: the bytes follow it in the file, and the corner
// points are computed from the vertices it restores. A short read throws before that computation.
void CPgRoundRectIF::ReadRatios(CEasyFile* pFile)
{
    if (pFile->Read(m_arrRatios, sizeof(m_arrRatios)) != sizeof(m_arrRatios))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    ComputeCornerPoints(nullptr, nullptr, FALSE);
}

BOOL CPgRoundRectIF::LoadFromStream(CEasyFile* pFile)
{
    const BOOL bLoaded = CPgRectangleIF::LoadFromStream(pFile);
    ReadRatios(pFile);
    return bLoaded;
}

BOOL CPgRoundRectIF::SaveToStream(CEasyFile* pFile)
{
    CPgRectangleIF::SaveToStream(pFile);
    WriteRatios(pFile);
    return TRUE;
}

void CPgRoundRectIF::SaveForCopy(CEasyFile* pFile)
{
    CPgRectangleIF::SaveForCopy(pFile);
    WriteRatios(pFile);
}

void CPgRoundRectIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgRectangleIF::LoadForPaste(pFile, dwFlags);
    ReadRatios(pFile);
}

// The ratios go behind the rectangle's record in the undo file, and RestoreUndoState reads in the
// same order. Without an undo file they are left out.
void CPgRoundRectIF::SaveUndoState(int nRecordKind)
{
    CPgRectangleIF::SaveUndoState(nRecordKind);
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        WriteRatios(pFile);
}

void CPgRoundRectIF::SaveRedoState(int nRecordKind)
{
    CPgRectangleIF::SaveRedoState(nRecordKind);
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        WriteRatios(pFile);
}

void CPgRoundRectIF::RestoreUndoState(int nRecordKind)
{
    CPgRectangleIF::RestoreUndoState(nRecordKind);
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        ReadRatios(pFile);
}

void CPgRoundRectIF::RestoreRedoState(int nRecordKind)
{
    CPgRectangleIF::RestoreRedoState(nRecordKind);
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        ReadRatios(pFile);
}
