/*
 * Makes an ellipse that depends on no other object, from a mouse drag, an equation in axis units
 * or the body of an old record. Every way ends in an unturned frame in document units, the corners
 * derived from it and a Recompute that places the parts. The equation ways also set the rotation,
 * and they need a board because it converts axis units. During a drag the frame is simply the box
 * from the anchor to the pointer.
 */
#include "Pg/curves/PgEllipseIF.h"

#include <cmath>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/PgStream.h"
#include "Pg/shapes/PgVarStream.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "mathkit/DPoint.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNCREATE(CPgEllipseIF, CPgEllipseIFBase)

namespace pg_free_ellipse {

constexpr UINT kIdsFreeEllipse = 35814;
constexpr int kLeastSide = 200;       // 1/100 mm
constexpr int kDefaultWidth = 3000;   // 1/100 mm
constexpr int kDefaultHeight = 1200;  // 1/100 mm
constexpr int kFullTurn = 36000;
// One creation drag runs at a time.
POINT g_ptAnchor = {0, 0};
POINT g_ptLast = {0, 0};

// Brings an angle in hundredths of a degree into 0 to 35999: 45000 becomes 9000 and -9000 becomes
// 27000.
int Reduced(int nAngle)
{
    nAngle %= kFullTurn;
    return nAngle < 0 ? nAngle + kFullTurn : nAngle;
}

// Infinite or undefined values are turned away before they are converted to whole document units;
// the range fields are not tested.
BOOL IsFinite(const PgEquationRecord& r)
{
    return std::isfinite(r.first) && std::isfinite(r.second) && std::isfinite(r.third) && std::isfinite(r.fourth);
}

} // namespace pg_free_ellipse

void CPgEllipseIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgEllipseIFBase::InitFromParams(pParams);
    // Both the marker and the pointer are needed, since the extra parameter is read as a
    // PgEquationRecord without further proof of its type.
    if (pParams != nullptr && pParams->nClassWord == kPgEllipseEquationMarker && pParams->pExtra != nullptr) {
        const PgEquationRecord equation = *static_cast<const PgEquationRecord*>(pParams->pExtra);
        SetFromEquation(equation);
    }
    SetSelectState(0, FALSE);
    SetEditMode1(TRUE);
    SetRotatable(TRUE);
    SetRefPointMovable(TRUE);
    Recompute();
}

void CPgEllipseIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_free_ellipse::kIdsFreeEllipse);
}

// Subtracting the converted zero leaves a pure length even if the conversion includes an offset:
// if 0 gave 500 and 3 gave 800, the semi-axis would be 300. The board must exist, which both
// callers check first.
void CPgEllipseIF::AxesInDocUnits(const PgEquationRecord& equation, int* pAx, int* pAy) const
{
    const CPgCollect* pBoard = GetBoard();
    *pAx = pBoard->AxisLengthXToDoc(equation.first) - pBoard->AxisLengthXToDoc(0.0);
    *pAy = pBoard->AxisLengthYToDoc(equation.second) - pBoard->AxisLengthYToDoc(0.0);
}

void CPgEllipseIF::SetFromEquation(const PgEquationRecord& equation)
{
    using namespace pg_free_ellipse;
    const CPgCollect* pBoard = GetBoard();
    if (pBoard == nullptr || !IsFinite(equation))
        return;
    // Read before the rotation is cleared below, because the turn is to be given back at the end.
    const int nRotation = Reduced(GetRotation());
    const DPOINT c = {equation.third, equation.fourth};
    DPOINT p;
    // An end of the first semi-axis, turned about the centre by the present rotation. It lies on
    // the negative x side, and the resulting half turn does not change an ellipse's outline.
    RotatePoint(&p, c, DPOINT{equation.third - equation.first, equation.fourth}, -nRotation * std::numbers::pi / 18000.0);
    const POINT d = pBoard->AxisToDocumentRotated(c);
    int ax = 0, ay = 0;
    AxesInDocUnits(equation, &ax, &ay);
    // The frame is that of the unturned ellipse and the corners are turned by the rotation, so it
    // must be 0 until RotateBy applies the turn.
    SetRotation(0);
    m_rcShape = RECT{PgClampCoordinate(d.x - ax), PgClampCoordinate(d.y - ay), PgClampCoordinate(d.x + ax),
                     PgClampCoordinate(d.y + ay)};
    CornersFromShapeRect();
    SetRefPoint(d.x, d.y);
    const double q = DirectionAngle(c, p);
    // Radians become hundredths of a degree, reduced to one full turn: pi / 2 gives about 9000.
    const int nDegrees = Reduced(TruncToInt(std::fmod(q * 18000.0 / std::numbers::pi, kFullTurn)));
    RotateBy(-nDegrees, d.x, d.y);
    Recompute();
}

void CPgEllipseIF::SetFromLegacyEllipse(const PgEquationRecord& equation)
{
    using namespace pg_free_ellipse;
    const CPgCollect* pBoard = GetBoard();
    if (pBoard == nullptr || !IsFinite(equation))
        return;
    ResetRefPoint();
    int ax = 0, ay = 0;
    AxesInDocUnits(equation, &ax, &ay);
    const int nRotation = Reduced(GetRotation());
    DPOINT c;
    // The old centre is given along the turned axes, so it is turned about the origin before the
    // board converts it.
    RotatePoint(&c, DPOINT{0.0, 0.0}, DPOINT{equation.third, equation.fourth}, nRotation * std::numbers::pi / 18000.0);
    const POINT d = pBoard->AxisToDocumentRotated(c);
    m_rcShape = RECT{PgClampCoordinate(d.x - ax), PgClampCoordinate(d.y - ay), PgClampCoordinate(d.x + ax),
                     PgClampCoordinate(d.y + ay)};
    // The board's own rotation enters here, so the stored angle is not used as it is. It has to be
    // set before the corners are made.
    SetRotation(pBoard->GetRotationAngle() - nRotation);
    // The corners follow the frame, so that the converted ellipse has its bounds and handles.
    CornersFromShapeRect();
    Recompute();
}

BOOL CPgEllipseIF::LoadLegacyBody(CEasyFile* pFile, WORD /*wOldClass*/, ULONGLONG /*nEnd*/)
{
    // The old record keeps the equation as it lay in memory: each int32 padded to 8 bytes.
    PgEquationRecord equation;
    // The reads follow the record's order: 8 bytes of kind, 32 of values, 8 of axis and 16 of
    // range, 64 in all.
    equation.nKind = pFile->ReadLong();
    (void)pFile->ReadLong();
    for (double* pValue : {&equation.first, &equation.second, &equation.third, &equation.fourth})
        *pValue = PgReadDouble(pFile);
    equation.nRangeAxis = pFile->ReadLong();
    (void)pFile->ReadLong();
    equation.dRangeStart = PgReadDouble(pFile);
    equation.dRangeEnd = PgReadDouble(pFile);
    // The ellipse is made as a new one; the style and turn of the old one stay.
    const int nRotation = GetRotation();
    const LineAttr style = m_lineStyle;
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(kTypeId);
    // Creates the centre and the other parts, but also resets the rotation, hence the copies taken
    // above.
    InitFromParams(&params);
    m_lineStyle = style;
    // SetFromLegacyEllipse reads the rotation, so it must be back before that call.
    SetRotation(nRotation);
    SetFromLegacyEllipse(equation);
    return TRUE;
}

// ---- Drawing it out

void CPgEllipseIF::DrawOutlineOnTracker()
{
    if (CDC* pDC = PgTrackingDC())
        DrawDragOutline(pDC);
}

int CPgEllipseIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    pg_free_ellipse::g_ptAnchor = pg_free_ellipse::g_ptLast = POINT{x, y};
    SetBoundRect(x, y, x, y);
    m_rcShape = m_rcBound;
    DrawOutlineOnTracker();
    return 1;
}

int CPgEllipseIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    // Drawn with the frame of the previous step, before it is replaced, and again below with the
    // new one.
    DrawOutlineOnTracker();
    SetBoundRect(pg_free_ellipse::g_ptAnchor.x, pg_free_ellipse::g_ptAnchor.y, x, y);
    m_rcShape = m_rcBound;
    DrawOutlineOnTracker();
    pg_free_ellipse::g_ptLast = POINT{x, y};
    return 1;
}

int CPgEllipseIF::OnCreateEnd(int /*x*/, int /*y*/, UINT nFlags)
{
    using namespace pg_free_ellipse;
    const int nLeast = HundredthsMmToDocUnits(kLeastSide);
    // One side under 2 mm is enough for the default: a box 1 mm by 40 mm also becomes 30 mm by 12
    // mm. Going through OnCreateDrag keeps the tracked outline in step with the box.
    if (m_rcBound.right - m_rcBound.left < nLeast || m_rcBound.bottom - m_rcBound.top < nLeast)
        (void)OnCreateDrag(g_ptAnchor.x + HundredthsMmToDocUnits(kDefaultWidth),
                           g_ptAnchor.y + HundredthsMmToDocUnits(kDefaultHeight), nFlags);
    m_rcShape = m_rcBound;
    RectToCorners(m_ptCorners, m_rcShape);
    Recompute();
    return 1;
}
