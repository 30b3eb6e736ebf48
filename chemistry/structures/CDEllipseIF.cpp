/*
 * Keeps an ellipse as an upright box plus an angle in hundredths of a degree; the stored box
 * itself is not turned. ComputeBounds and the drawing methods apply the angle about the box
 * centre, while HitTest turns the point back instead. Scaling and rotating work from copies saved
 * when the drag begins, and moving adds up small steps. Code that changes the box or the angle has
 * to see that UpdateBounds follows, at once or at the end of the drag.
 */
#include "chemistry/structures/CDEllipseIF.h"

#include <algorithm>
#include <cstdlib>

#include "app/DrawingDefaults.h"
#include "framework/EasyFile.h"
#include "framework/TypeRegistration.h"
#include "mathkit/GeoMath.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CCDEllipseIF, CCDBase)
BIND_OBJECT_TYPE(CCDEllipseIF);

namespace chem_ellipse {

constexpr int kFullTurn = 36000;

double CentiToRadians(int nCenti)
{
    return nCenti * kGeoPi / 18000.0;
}

BOOL IsStoredRect(const RECT& rc)
{
    return IsStoredCoordinate(rc.left) && IsStoredCoordinate(rc.top) && IsStoredCoordinate(rc.right) &&
                   IsStoredCoordinate(rc.bottom)
               ? TRUE
               : FALSE;
}

// nWidth is unsigned, so a stored -1 reads as 4294967295 and is refused by the same test.
BOOL IsStoredLine(const LineAttr& line)
{
    return line.nWidth <= static_cast<DWORD>(kChemMostSize) ? TRUE : FALSE;
}

} // namespace chem_ellipse

CCDEllipseIF::CCDEllipseIF()
{
    const BondDefaults& bonds = GetBondDefaults();
    m_outline.byDashType = kDashSolid;
    m_outline.byStyle = 0;
    m_outline.nWidth = static_cast<DWORD>(bonds.nBondLineWidth);
    m_outline.crColor = bonds.crBondLineColor;
    m_markLine = m_outline;
    m_fill = SFillStyle(kFillNone, 0, 0, -1);
    UpdateBounds();
}

void CCDEllipseIF::SetRect(const RECT& rc)
{
    m_rc = rc;
    UpdateBounds();
}

void CCDEllipseIF::SetAngle(int nAngle)
{
    m_nAngle = nAngle;
    UpdateBounds();
}

POINT CCDEllipseIF::Centre() const
{
    return POINT{(m_rc.left + m_rc.right) / 2, (m_rc.top + m_rc.bottom) / 2};
}

// The stored angle may lie outside one turn: 40000 gives 4000 and -9000 gives 27000. The remainder
// first brings it within one turn either way.
int CCDEllipseIF::TurnAngle() const
{
    return NormalizeAngle100(m_nAngle % chem_ellipse::kFullTurn);
}

// ---- Record

BOOL CCDEllipseIF::LoadFromStream(CEasyFile* pFile)
{
    if (!CCDBase::LoadFromStream(pFile))
        return FALSE;
    // Everything is read into locals and the members are set after the last check, so a refused
    // record leaves this class's fields as they were. A style cut short throws, while an
    // out-of-range value returns FALSE.
    RECT rc;
    rc.left = pFile->ReadLong();
    rc.top = pFile->ReadLong();
    rc.right = pFile->ReadLong();
    rc.bottom = pFile->ReadLong();
    const LONG nAngle = pFile->ReadLong();
    LineAttr outline;
    LineAttr markLine;
    SFillStyle fill;
    if (pFile->ReadLineStyle(&outline) != sizeof(LineAttr) || pFile->ReadLineStyle(&markLine) != sizeof(LineAttr) ||
        pFile->ReadFillStyle(&fill) != sizeof(SFillStyle))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    const auto nMark = static_cast<short>(pFile->ReadWord());
    if (!chem_ellipse::IsStoredRect(rc) || !chem_ellipse::IsStoredLine(outline) ||
        !chem_ellipse::IsStoredLine(markLine))
        return FALSE;
    m_rc = rc;
    m_nAngle = nAngle;
    m_outline = outline;
    m_markLine = markLine;
    m_fill = fill;
    m_nMark = nMark;
    UpdateBounds();
    return TRUE;
}

// The order and widths here are what LoadFromStream reads back, and kEllipseRecordSize adds up the
// same fields, so the three change together. The angle goes out as stored, not reduced to one
// turn.
BOOL CCDEllipseIF::SaveToStream(CEasyFile* pFile)
{
    (void)CCDBase::SaveToStream(pFile);
    pFile->WriteLong(m_rc.left);
    pFile->WriteLong(m_rc.top);
    pFile->WriteLong(m_rc.right);
    pFile->WriteLong(m_rc.bottom);
    pFile->WriteLong(m_nAngle);
    pFile->WriteLineStyle(&m_outline);
    pFile->WriteLineStyle(&m_markLine);
    pFile->WriteFillStyle(&m_fill);
    pFile->WriteWord(static_cast<WORD>(m_nMark));
    return TRUE;
}

// ---- Drawing with the mouse

int CCDEllipseIF::BeginElementDrawing(WPARAM x, LPARAM y, LPARAM /*lFlags*/)
{
    m_rc = RECT{static_cast<int>(x), static_cast<int>(y), static_cast<int>(x), static_cast<int>(y)};
    return 1;
}

int CCDEllipseIF::TrackElementDrawing(WPARAM x, LPARAM y, LPARAM lFlags)
{
    m_rc.right = static_cast<int>(x);
    // With the flag the signed width is reused as the height, giving a square box: a press at
    // (100, 100) with the pointer at (400, 250) puts the bottom at 400.
    m_rc.bottom = (lFlags & kChemFlagFree) != 0 ? m_rc.top + (m_rc.right - m_rc.left) : static_cast<int>(y);
    return 1;
}

// A drag that stays below the least size either way gives the least box at the press point.
int CCDEllipseIF::EndElementDrawing(WPARAM x, LPARAM y, LPARAM lFlags)
{
    int nx = static_cast<int>(x);
    int ny = static_cast<int>(y);
    // Both spans have to be short: a drag of 400 by 10 keeps its size.
    if (std::abs(nx - m_rc.left) < kEllipseLeastSize && std::abs(ny - m_rc.top) < kEllipseLeastSize) {
        nx = m_rc.left + kEllipseLeastSize;
        ny = m_rc.top + kEllipseLeastSize;
        TrackElementDrawing(static_cast<WPARAM>(nx), ny, lFlags);
    }
    const int nLeft = std::min(m_rc.left, nx);
    const int nRight = std::max(m_rc.left, nx);
    m_rc.left = nLeft;
    m_rc.right = nRight;
    const int nTop = std::min(ny, static_cast<int>(m_rc.top));
    // m_rc.top still holds the press point here, so the new top must be stored afterwards. With
    // the flag, a press at (500, 500) released at (200, 350) gives 200..500 by 350..650.
    m_rc.bottom = (lFlags & kChemFlagFree) != 0 ? nTop + (nRight - nLeft) : std::max(ny, static_cast<int>(m_rc.top));
    m_rc.top = nTop;
    UpdateBounds();
    return 1;
}

// ---- Geometry

void CCDEllipseIF::ComputeBounds(RECT* pRect)
{
    const POINT c = Centre();
    const RECT& r = m_rc;
    const POINT points[10] = {{r.left, r.top},  {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom},
                              {c.x, r.top},     {r.right, c.y},   {c.x, r.bottom},     {r.left, c.y},
                              c,                c};
    std::copy(std::begin(points), std::end(points), m_handles);
    RotatePointsAbout(chem_ellipse::CentiToRadians(m_nAngle), &c, m_handles, 10);
    RECT rc = {m_handles[0].x, m_handles[0].y, m_handles[0].x, m_handles[0].y};
    // The corners are enough, as the other handles lie between them. The result encloses the
    // turned box, not the curve: 200 by 100 at 45 degrees gives about 212 each way, though the
    // curve spans about 158.
    for (int i = 1; i < 4; ++i) {
        rc.left = std::min(rc.left, m_handles[i].x);
        rc.top = std::min(rc.top, m_handles[i].y);
        rc.right = std::max(rc.right, m_handles[i].x);
        rc.bottom = std::max(rc.bottom, m_handles[i].y);
    }
    *pRect = rc;
}

// Each step starts from the box that BeginScale saved, so rounding does not add up over a long
// drag. The angle is kept, and the bounds wait for EndScale.
void CCDEllipseIF::ScaleStep(const RECT& rcOld, const RECT& rcNew)
{
    m_rc.left = ScaleChemCoordinate(m_rcSaved.left, rcOld.left, rcOld.right, rcNew.left, rcNew.right);
    m_rc.right = ScaleChemCoordinate(m_rcSaved.right, rcOld.left, rcOld.right, rcNew.left, rcNew.right);
    m_rc.top = ScaleChemCoordinate(m_rcSaved.top, rcOld.top, rcOld.bottom, rcNew.top, rcNew.bottom);
    m_rc.bottom = ScaleChemCoordinate(m_rcSaved.bottom, rcOld.top, rcOld.bottom, rcNew.top, rcNew.bottom);
}

void CCDEllipseIF::MoveStep(const ChemDragRecord& drag)
{
    OffsetRect(&m_rc, drag.dxStep, drag.dyStep);
}

void CCDEllipseIF::BeginRotate(const ChemDragRecord& /*drag*/)
{
    m_rcSaved = m_rc;
    m_nSavedAngle = m_nAngle;
}

// The angle follows the drag's whole turn from the saved one, so no step's fraction is lost;
// the box keeps its saved size about its turned centre.
void CCDEllipseIF::RotateStep(const ChemDragRecord& drag)
{
    // Radians become hundredths of a degree with the fraction dropped: 0.5 gives 2864. With a
    // saved angle of 35000 that makes 37864, which is stored as 1864.
    const int nTurn = TruncToInt(drag.dTotalAngle * 18000.0 / kGeoPi) % chem_ellipse::kFullTurn;
    m_nAngle = NormalizeAngle100((m_nSavedAngle + nTurn) % chem_ellipse::kFullTurn);
    POINT c = {(m_rcSaved.left + m_rcSaved.right) / 2, (m_rcSaved.top + m_rcSaved.bottom) / 2};
    RotatePointAbout(drag.dTotalAngle, drag.ptCentre.x, drag.ptCentre.y, &c);
    const int w = std::abs(m_rcSaved.right - m_rcSaved.left);
    const int h = std::abs(m_rcSaved.bottom - m_rcSaved.top);
    // Adding the full width to the left side keeps odd sizes exact: a width of 301 about 1000
    // gives 850..1151, where w / 2 on both sides would give 300.
    m_rc = RECT{c.x - w / 2, c.y - h / 2, c.x - w / 2 + w, c.y - h / 2 + h};
    UpdateBounds();
}

int CCDEllipseIF::HitTest(POINT pt, UINT /*nFlags*/, int /*nExtra*/)
{
    const POINT c = Centre();
    // Turning the point back lets a plain rectangle test do the work. The whole box counts as a
    // hit, including the corners outside the curve; PtInRect leaves out the right and bottom
    // edges.
    RotatePointAbout(-chem_ellipse::CentiToRadians(m_nAngle), c.x, c.y, &pt);
    return PtInRect(&m_rc, pt) ? kChemHit : 0;
}

// ---- Drawing

void CCDEllipseIF::DrawInDevice(CDC* pDC, CUnitMapper* pMapper)
{
    POINT corners[2] = {{m_rc.left, m_rc.top}, {m_rc.right, m_rc.bottom}};
    ToDevice(pMapper, corners, 2);
    const RECT rcDevice = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    // The angle is negated here while DrawMark turns its bars by the positive one; the two must
    // stay opposite for the bars to follow the curve. An angle of 3000 is passed as 33000.
    DrawEllipseArcStyled(pDC, &rcDevice, NormalizeAngle100(-TurnAngle()), 0, 0, &m_outline, &m_fill);
    DrawMark(pDC, rcDevice);
}

// The bars keep an eighth of the box free at each end and turn with the ellipse.
void CCDEllipseIF::DrawMark(CDC* pDC, const RECT& rc)
{
    // LoadFromStream takes any mark value, so an unknown one ends up here and draws nothing.
    if (m_nMark != kEllipseMarkCross && m_nMark != kEllipseMarkBar)
        return;
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    const POINT c = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    POINT bars[4] = {{rc.left + w / 8, c.y}, {rc.right - w / 8, c.y}, {c.x, rc.top + h / 8}, {c.x, rc.bottom - h / 8}};
    RotatePointsAbout(chem_ellipse::CentiToRadians(TurnAngle()), &c, bars, 4);
    DrawLineStyled(pDC, bars[0], bars[1], &m_markLine, FALSE);
    if (m_nMark == kEllipseMarkCross)
        DrawLineStyled(pDC, bars[2], bars[3], &m_markLine, FALSE);
}

void CCDEllipseIF::Draw(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    if (pDC != nullptr)
        DrawInDevice(pDC, pMapper);
}

void CCDEllipseIF::DrawPlain(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // Draw takes the styles from the members, so they are altered for one call and then put back.
    // A return added in between would leave the ellipse with the altered styles.
    const LineAttr outline = m_outline;
    const LineAttr markLine = m_markLine;
    const SFillStyle fill = m_fill;
    LineAttr::AdjustForMaskRender(m_outline);
    LineAttr::AdjustForMaskRender(m_markLine);
    SFillStyle::AdjustForMaskRender(m_fill);
    Draw(pDC, pMapper, nFlags);
    m_outline = outline;
    m_markLine = markLine;
    m_fill = fill;
}

void CCDEllipseIF::DrawTracking(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    POINT corners[2] = {{m_rc.left, m_rc.top}, {m_rc.right, m_rc.bottom}};
    ToDevice(nullptr, corners, 2);
    DrawEllipseArcAsBeziers(pDC, corners[0].x, corners[0].y, corners[1].x, corners[1].y,
                            NormalizeAngle100(-TurnAngle()), 0, 0);
}
