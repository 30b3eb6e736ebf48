// What an ellipse answers about itself: its names, its semi-axes, perimeter and area, its
// equation and sampled path in axis units of the board's coordinate system.

#include "Pg/curves/PgEllipseIFBase.h"

#include <cmath>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgPointIFBase.h"
#include "mathkit/DPoint.h"
#include "mathkit/GeoMath.h"

namespace pg_ellipse_answers {

constexpr UINT kIdsEllipse = 35813;
constexpr UINT kIdsEllipseFamily = 35731;
constexpr int kEquationKind = 2;
// Used by CopyPath alone for its sampling step; the areas, perimeters and angle conversions here
// take std::numbers::pi.
constexpr double kSamplingPi = 3.14159265;

// Half the axis-unit distance of two vertices, each turned first about the axis origin by the
// drawing angle.
double HalfAxisDistance(const CPgCollect& board, POINT a, POINT b, double dAngle)
{
    // The turn comes before DocToAxis: it lays the ellipse's own axes along the board's, so with
    // unequal x and y units each semi-axis is measured in the units of one axis only. Both
    // vertices turn about the same origin, which leaves their distance as it was apart from
    // integer rounding.
    const POINT origin = board.GetOriginPos();
    POINT ra, rb;
    RotatePointInt(&ra, origin, a, dAngle);
    RotatePointInt(&rb, origin, b, dAngle);
    return PointDistance(board.DocToAxis(ra), board.DocToAxis(rb)) / 2.0;
}

} // namespace pg_ellipse_answers

void CPgEllipseIFBase::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_ellipse_answers::kIdsEllipse);
}

void CPgEllipseIFBase::GetCaption(CString& strOut) const
{
    strOut.Empty();
    // A label that exists but is empty counts as none. The caption is then the family name
    // followed by the centre's caption, or the family name alone when the centre has no
    // implementation.
    if (GetLabelText(strOut) != nullptr && !strOut.IsEmpty())
        return;
    strOut.LoadString(pg_ellipse_answers::kIdsEllipseFamily);
    CString strCentre;
    if (m_pCentre != nullptr && m_pCentre->GetImpl() != nullptr)
        m_pCentre->GetImpl()->GetCaption(strCentre);
    strOut += strCentre;
}

// On FALSE the outputs are left untouched, so callers set them beforehand, as GetArea and
// GetPerimeter do with 0.
BOOL CPgEllipseIFBase::GetSemiAxes(double* pA, double* pB) const
{
    const CPgCollect* pBoard = GetBoard();
    if (pBoard == nullptr || !pBoard->IsShown())
        return FALSE;
    POINT v[4];
    // Vertices 0 and 1 are the ends of one axis, 2 and 3 of the other. A missing vertex falls on
    // the shape centre, so an axis with both ends missing measures 0.
    for (int i = 0; i < 4; ++i) {
        const CPgPointIFBase* pVertex = PointOf(m_pVertices[i]);
        v[i] = pVertex != nullptr ? pVertex->Pos() : ShapeCentre();
    }
    // DrawingAngle is in 1/100 degree, so 18000 stands for pi. A rotation of 3000 gives a drawing
    // angle of 33000, about 5.76 radians.
    const double dAngle = DrawingAngle() * std::numbers::pi / 18000.0;
    *pA = pg_ellipse_answers::HalfAxisDistance(*pBoard, v[0], v[1], dAngle);
    *pB = pg_ellipse_answers::HalfAxisDistance(*pBoard, v[2], v[3], dAngle);
    return TRUE;
}

double CPgEllipseIFBase::GetArea() const
{
    double a = 0.0, b = 0.0;
    return GetSemiAxes(&a, &b) ? std::numbers::pi * a * b : 0.0;
}

double CPgEllipseIFBase::GetPerimeter() const
{
    double a = 0.0, b = 0.0;
    if (!GetSemiAxes(&a, &b))
        return 0.0;
    const double c = a + b;
    // Both semi-axes are half distances and never negative, so the sum is 0 only when both are;
    // the division below needs this exit.
    if (c == 0.0)
        return 0.0;
    const double d = (a - b) / c;
    // A closed approximation of the elliptic integral. With a = 3 and b = 1, c is 4 and d is 0.5,
    // which gives 63.8125 * pi * 4 / 60, about 13.365. For a circle d is 0 and the result is
    // exactly pi * c. Since d stays within -1..1, the divisor is at least 48.
    return (64.0 - 3.0 * std::pow(d, 4)) * std::numbers::pi * c / (64.0 - 16.0 * d * d);
}

// A query: the stored rotation is left as it is, whatever direction the vertices give.
void CPgEllipseIFBase::GetEquation(PgEquationRecord* pOut) const
{
    *pOut = PgEquationRecord{};
    pOut->nKind = pg_ellipse_answers::kEquationKind;
    const CPgPointIFBase* pCentre = PointOf(m_pCentre);
    if (pCentre != nullptr) {
        double xy[2] = {0.0, 0.0};
        pCentre->GetAxisCoords(xy);
        pOut->third = xy[0];
        pOut->fourth = xy[1];
    }
    const CPgCollect* pBoard = GetBoard();
    // Without a board the centre is already written and the semi-axes keep the record's defaults.
    // Unlike GetSemiAxes, this does not ask whether the axes are shown.
    if (pBoard == nullptr)
        return;
    POINT v[4];
    for (int i = 0; i < 4; ++i) {
        const CPgPointIFBase* pVertex = PointOf(m_pVertices[i]);
        v[i] = pVertex != nullptr ? pVertex->Pos() : ShapeCentre();
    }
    const double dAngle = DrawingAngle() * std::numbers::pi / 18000.0;
    pOut->first = pg_ellipse_answers::HalfAxisDistance(*pBoard, v[0], v[1], dAngle);
    pOut->second = pg_ellipse_answers::HalfAxisDistance(*pBoard, v[2], v[3], dAngle);
}

void CPgEllipseIFBase::CopyPath(DPOINT** ppPoints, BYTE** ppTypes, int* pCount) const
{
    PgEquationRecord equation;
    GetEquation(&equation);
    const int n = kPgEllipsePathSamples;
    // Both arrays pass to the caller, who has to release them with delete[]; they run in parallel,
    // one type for each point.
    auto* pPoints = new DPOINT[n];
    auto* pTypes = new BYTE[n];
    const double dTurn = DrawingAngle() * std::numbers::pi / 18000.0;
    const DPOINT c = {equation.third, equation.fourth};
    for (int i = 0; i < n - 1; ++i) {
        const double t = i * 2.0 * pg_ellipse_answers::kSamplingPi / n;
        // The sine goes with x, so sampling starts at the end of the second axis. With a = 3, b =
        // 2 and centre (1, 1), i = 0 gives (1, 3) and i = 2500 about (4, 1), both before the turn
        // about the centre.
        const DPOINT p = {std::sin(t) * equation.first + equation.third, std::cos(t) * equation.second + equation.fourth};
        RotatePoint(&pPoints[i], c, p, dTurn);
        pTypes[i] = kPgPathLineTo;
    }
    // The last point is a copy of the first, so the polyline closes exactly, whatever rounding the
    // sine and cosine bring.
    pPoints[n - 1] = pPoints[0];
    pTypes[n - 1] = kPgPathLineTo;
    // Set after the loop, which has marked index 0 as a line like the others.
    pTypes[0] = kPgPathMoveTo;
    *ppPoints = pPoints;
    *ppTypes = pTypes;
    *pCount = n;
}
