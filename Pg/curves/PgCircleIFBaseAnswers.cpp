// What a circle answers about itself: its names, perimeter and area, its equation and sampled
// path in axis units, and the hit codes of its centre, its radius parts and its curve.

#include "Pg/curves/PgCircleIFBase.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "mathkit/DPoint.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"

namespace pg_circle_answers {

constexpr UINT kIdsCircle = 35782;
constexpr UINT kIdsCircleSymbol = 35730;
constexpr int kCurveTolerance = 43;
constexpr double kSamplingPi = 3.14159265;

// The limit is applied to the unsigned value before the cast, so the result lies between 0 and
// 100000 and can't turn negative; a width of 200000 counts as 100000.
int CurveWidth(const LineAttr* pStyle)
{
    return static_cast<int>(std::min<DWORD>(pStyle->nWidth, 100000));
}

} // namespace pg_circle_answers

// ---- Names and measures

void CPgCircleIFBase::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_circle_answers::kIdsCircle);
}

// The circle's own label wins. Otherwise the caption is the circle symbol followed by the caption
// of the centre, or the symbol alone when there is no centre.
void CPgCircleIFBase::GetCaption(CString& strOut) const
{
    if (GetLabelText(strOut) != nullptr && !strOut.IsEmpty())
        return;
    CString strCentre;
    if (m_pCentre != nullptr && m_pCentre->GetImpl() != nullptr)
        m_pCentre->GetImpl()->GetCaption(strCentre);
    strOut.LoadString(pg_circle_answers::kIdsCircleSymbol);
    strOut += strCentre;
}

// The unit depends on the board: axis units while it is shown, else millimetres, since the length
// comes in hundredths of a millimetre. A length of 1000 hundredths is a radius of 10 and a
// perimeter of about 62.83.
double CPgCircleIFBase::GetPerimeter() const
{
    const CPgCollect* pBoard = GetBoard();
    const int nRadius = std::abs(m_nRadius);
    const double r = pBoard != nullptr && pBoard->IsShown() ? std::fabs(pBoard->DocLengthToAxis(nRadius))
                                                            : LengthToHiMetric(nRadius) / 100.0;
    return r * 2.0 * std::numbers::pi;
}

double CPgCircleIFBase::GetArea() const
{
    const CPgCollect* pBoard = GetBoard();
    const int nRadius = std::abs(m_nRadius);
    const double r = pBoard != nullptr && pBoard->IsShown() ? std::fabs(pBoard->DocLengthToAxis(nRadius))
                                                            : LengthToHiMetric(nRadius) / 100.0;
    // Uses the same choice of unit as GetPerimeter, here squared: a radius of 10 gives about
    // 314.16.
    return std::numbers::pi * r * r;
}

void CPgCircleIFBase::GetEquation(PgEquationRecord* pOut) const
{
    *pOut = PgEquationRecord{};
    pOut->nKind = 3;
    const CPgCollect* pBoard = GetBoard();
    // Without a board there are no axes to convert to, so the centre and the radius stay 0 and
    // only the kind is filled in.
    const DPOINT c = pBoard != nullptr ? pBoard->DocToAxis(GetCentrePos()) : DPOINT{0.0, 0.0};
    pOut->third = c.x;
    pOut->fourth = c.y;
    pOut->first = pBoard != nullptr ? pBoard->DocLengthToAxis(m_nRadius) : 0.0;
}

// Both arrays are allocated with new[] and handed over, so the caller has to release them with
// delete[].
void CPgCircleIFBase::CopyPath(DPOINT** ppPoints, BYTE** ppTypes, int* pCount) const
{
    PgEquationRecord equation;
    GetEquation(&equation);
    const int n = kPgCirclePathSamples;
    auto* pPoints = new DPOINT[n];
    auto* pTypes = new BYTE[n];
    const double r = equation.first;
    // The samples are a 10000th of a turn apart and the loop fills indexes 0 to 9998. The last
    // slot repeats the first point exactly, which closes the line without a rounding gap.
    for (int i = 0; i < n - 1; ++i) {
        const double t = i * pg_circle_answers::kSamplingPi * 2.0 / n;
        pPoints[i] = DPOINT{equation.third + r * std::cos(t), equation.fourth + r * std::sin(t)};
        pTypes[i] = kPgPathLineTo;
    }
    pPoints[n - 1] = pPoints[0];
    pTypes[n - 1] = kPgPathLineTo;
    // This has to follow the loop, which marked the first point as a line like the others; a path
    // must begin with a move.
    pTypes[0] = kPgPathMoveTo;
    *ppPoints = pPoints;
    *ppTypes = pTypes;
    *pCount = n;
}

// ---- Hit test

void CPgCircleIFBase::GetArcAngles(int* pStart, int* pEnd) const
{
    const POINT c = GetCentrePos();
    POINT a, b;
    GetFirstRadiusPoint(&a);
    GetSecondRadiusPoint(&b);
    *pStart = LineAngle100(c, a);
    *pEnd = LineAngle100(c, b);
    // Equal angles stand for the full circle, so the positions of the radius points no longer
    // matter.
    if (m_nArcMode == kPgArcFull)
        *pStart = *pEnd;
}

// Tests from the smallest target to the largest: the base element, the centre, the radius points,
// the segments and then the curve. The centre and the points come first because the lines meeting
// there would otherwise take their hits. The hit code is cleared at the start so that no code from
// an earlier test remains.
int CPgCircleIFBase::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    SetHitCode(0);
    if (const int nBase = CPgInterface::HitTest(pt, lFirst, lSecond); nBase != kPgHitMiss)
        return nBase;
    RECT rcHit;
    GetHitRect(&rcHit);
    // A quick way out: the parts and the curve are tested only for points within the hit
    // rectangle.
    if (!PtInRect(&rcHit, pt))
        return kPgHitMiss;
    if (m_pCentre != nullptr && m_pCentre->GetImpl() != nullptr && m_pCentre->GetImpl()->HitTest(pt, lFirst, lSecond) != 0) {
        SetHitCode(kPgCircleHitCentre);
        return kPgHitInside;
    }
    const std::pair<CPgBase*, int> radiusParts[2] = {{m_pFirstRadiusPoint, kPgCircleHitFirstRadius},
                                                     {m_pSecondRadiusPoint, kPgCircleHitSecondRadius}};
    for (const auto& [pPart, nCode] : radiusParts) {
        if (pPart != nullptr && pPart->GetImpl() != nullptr && pPart->GetImpl()->HitTest(pt, lFirst, lSecond) != 0) {
            SetHitCode(nCode);
            return kPgHitHandle;
        }
    }
    // Segments can be hit only in a sector. Each one reports the code of its radius point, so
    // grabbing the line has the same effect as grabbing the point at its end.
    if (m_nArcMode == kPgArcSector) {
        const std::pair<CPgBase*, int> segments[2] = {{m_pFirstRadiusSegment, kPgCircleHitFirstRadius},
                                                      {m_pSecondRadiusSegment, kPgCircleHitSecondRadius}};
        for (const auto& [pPart, nCode] : segments) {
            if (pPart != nullptr && pPart->GetImpl() != nullptr && pPart->GetImpl()->HitTest(pt, lFirst, lSecond) != 0) {
                SetHitCode(nCode);
                return kPgHitHandle;
            }
        }
    }
    // The radius points turn with the circle, so the arc between them is already the turned
    // one: the point is tested as it stands, where the arc is drawn.
    int nStart = 0, nEnd = 0;
    GetArcAngles(&nStart, &nEnd);
    if (HitTestArc(GetCentrePos(), pt, m_nRadius, TRUE, nStart, nEnd, pg_circle_answers::CurveWidth(&m_lineStyle),
                   pg_circle_answers::kCurveTolerance)) {
        SetHitCode(kPgCircleHitCurve);
        return kPgHitInside;
    }
    SetHitCode(0);
    return kPgHitMiss;
}
