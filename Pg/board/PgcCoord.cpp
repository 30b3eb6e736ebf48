/*
 * Converts points and lengths between axis units, view pixels and document units for a coordinate
 * system centred in a rectangle. UpdateMapping derives the pixel units and the device origin from
 * the settings, the rectangle and the view; the device conversions read those cached values, so it
 * has to run again after one of them changes. The document point conversions read the settings and
 * the rectangle directly. Axis y grows upward while page and pixel y grow downward, so point
 * conversions flip y.
 */
#include "Pg/board/PgcCoord.h"

#include <algorithm>
#include <cmath>

#include "Pg/board/PgInterface.h"
#include "Pg/PgView.h"
#include "app/DrawingDefaults.h"
#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"

IMPLEMENT_DYNCREATE(CPgcCoord, CDrawableGroup)
BIND_OBJECT_TYPE(CPgcCoord);

BEGIN_OBJECT_MESSAGE_MAP(CPgcCoord, CDrawableGroup)
    ON_OBJECT_MESSAGE(kObjMsgCreate, kObjSig_l_l, OnCreate)
END_OBJECT_MESSAGE_MAP()

namespace pg_coord {

constexpr double kPi = 3.14159265358979323846;
// Leaves room to add two clamped values in 32 bits.
constexpr int kDeviceClamp = 20000000;
constexpr double kAxisReach = 1e9;
constexpr int kFullTurn = 36000;
constexpr DWORD kDefaultCoordLineWidth = 20;
constexpr BYTE kDefaultArrowKind = 5;
constexpr LONG kDefaultArrowSize = 300;

// One bit per side, so codes combine with OR, and a bit shared by two codes puts both points
// beyond the same side.
constexpr int kOutLeft = 1;
constexpr int kOutRight = 16;
constexpr int kOutBottom = 256;
constexpr int kOutTop = 4096;

// NaN becomes 0 and infinities stop at the limit, because casting either to int is undefined; a
// zero scale in a caller's division produces them.
int Clamp(double d)
{
    if (!(d == d))
        return 0;
    return static_cast<int>(std::clamp(d, static_cast<double>(-kDeviceClamp), static_cast<double>(kDeviceClamp)));
}

// Angles are hundredths of a degree: 9000 gives pi / 2.
double Radians(int nAngle)
{
    return nAngle * kPi / 18000.0;
}

// A unit length in document units, at least one.
int UnitInDocUnits(LONG nHundredthsMm)
{
    return std::max(1, HundredthsMmToDocUnits(nHundredthsMm));
}

// Points exactly on an edge count as inside. Expects left <= right and top <= bottom, the order
// SetRect stores.
int Outcode(double x, double y, const RECT& rc)
{
    int nCode = 0;
    if (x < rc.left)
        nCode |= kOutLeft;
    else if (x > rc.right)
        nCode |= kOutRight;
    if (y > rc.bottom)
        nCode |= kOutBottom;
    else if (y < rc.top)
        nCode |= kOutTop;
    return nCode;
}

// Cohen-Sutherland on doubles; FALSE when the segment misses the rectangle.
BOOL ClipSegment(double& x0, double& y0, double& x1, double& y1, const RECT& rc)
{
    int c0 = Outcode(x0, y0, rc);
    int c1 = Outcode(x1, y1, rc);
    // With a rectangle 0 to 100 both ways, (-50,50)-(150,50) becomes (0,50)-(150,50), then
    // (0,50)-(100,50), and the third pass returns TRUE.
    for (int nGuard = 0; nGuard < 16; ++nGuard) {
        if ((c0 | c1) == 0)
            return TRUE;
        if ((c0 & c1) != 0)
            return FALSE;
        const int c = c0 != 0 ? c0 : c1;
        double x = 0.0;
        double y = 0.0;
        // The divisor is not zero: the other end lacks this bit, or the shared-bit test would have
        // returned. An end beyond a corner goes to the top or bottom edge first and to a side in a
        // later pass.
        if ((c & kOutTop) != 0) {
            y = rc.top;
            x = x0 + (x1 - x0) * (y - y0) / (y1 - y0);
        } else if ((c & kOutBottom) != 0) {
            y = rc.bottom;
            x = x0 + (x1 - x0) * (y - y0) / (y1 - y0);
        } else if ((c & kOutRight) != 0) {
            x = rc.right;
            y = y0 + (y1 - y0) * (x - x0) / (x1 - x0);
        } else {
            x = rc.left;
            y = y0 + (y1 - y0) * (x - x0) / (x1 - x0);
        }
        if (c == c0) {
            x0 = x;
            y0 = y;
            c0 = Outcode(x0, y0, rc);
        } else {
            x1 = x;
            y1 = y;
            c1 = Outcode(x1, y1, rc);
        }
    }
    return FALSE;
}

// Joins two far points in the directions dFrom and dTo (radians) and cuts the segment to rc; on a
// miss both ends are (0,0).
void AxisSegment(POINT ptOrigin, const RECT& rc, double dFrom, double dTo, POINT* pFrom, POINT* pTo)
{
    double x0 = std::lround(ptOrigin.x + kAxisReach * std::cos(dFrom));
    double y0 = std::lround(ptOrigin.y + kAxisReach * std::sin(dFrom));
    double x1 = std::lround(ptOrigin.x + kAxisReach * std::cos(dTo));
    double y1 = std::lround(ptOrigin.y + kAxisReach * std::sin(dTo));
    if (!ClipSegment(x0, y0, x1, y1, rc)) {
        *pFrom = POINT{0, 0};
        *pTo = POINT{0, 0};
        return;
    }
    *pFrom = POINT{static_cast<LONG>(x0), static_cast<LONG>(y0)};
    *pTo = POINT{static_cast<LONG>(x1), static_cast<LONG>(y1)};
}

} // namespace pg_coord

CPgcCoord::CPgcCoord() = default;

CPgcCoord::~CPgcCoord() = default;

// The settings must be in place before UpdateMapping, which reads them. A new system starts hidden
// and unrotated.
LONG CPgcCoord::OnCreate(LPARAM lParam)
{
    if (CDrawableObj::OnCreate(lParam) != 0)
        return -1;
    SetDefaultSettings();
    m_byShown = 0;
    m_nRotationAngle = 0;
    UpdateMapping();
    return 0;
}

void CPgcCoord::SetDefaultSettings()
{
    using namespace pg_coord;
    const RECT rc = m_rcCoord;
    m_settings = PgCoordSettings();
    LineAttr style;
    // Without a CQLDoc the style keeps LineAttr's own defaults; the width is replaced in both
    // cases.
    if (auto* pDoc = dynamic_cast<CQLDoc*>(GetDocument()))
        style = pDoc->GetDrawingDefaults().agLineStyle;
    style.nWidth = kDefaultCoordLineWidth;
    for (LineAttr& entry : m_settings.arrStyles)
        entry = style;
    for (QLArrow* pArrow : {&m_settings.xArrow, &m_settings.yArrow}) {
        pArrow->byKind = kDefaultArrowKind;
        pArrow->nLength = kDefaultArrowSize;
    }
    m_rcCoord = rc;
}

void CPgcCoord::UpdateMapping()
{
    const int nXUnit = HundredthsMmToDocUnits(m_settings.nXUnitLength);
    const int nYUnit = HundredthsMmToDocUnits(m_settings.nYUnitLength);
    // At least one pixel, because DeviceToAxis and DeviceLengthXToAxis divide by these and a small
    // zoom can round a unit to 0.
    m_nXUnitPixels = std::max(1, PgDocLengthToDevice(nXUnit, kAxisX));
    m_nYUnitPixels = std::max(1, PgDocLengthToDevice(nYUnit, kAxisY));
    m_nTickPixels = PgDocLengthToDevice(HundredthsMmToDocUnits(m_settings.nTickLength), kAxisY);
    m_ptOffsetPixels = POINT{PgDocLengthToDevice(HundredthsMmToDocUnits(m_settings.nOriginOffsetX), kAxisX),
                             PgDocLengthToDevice(HundredthsMmToDocUnits(m_settings.nOriginOffsetY), kAxisY)};
    m_ptDeviceOrigin = GetOriginPos();
    PgDocToDevice(&m_ptDeviceOrigin, 1, m_nPageIndex);
    // The remainder keeps its sign, so -9000 stays -9000 here and becomes 27000 below; 36000
    // becomes 0.
    m_nRotationAngle %= pg_coord::kFullTurn;
    if (m_nRotationAngle < 0)
        m_nRotationAngle += pg_coord::kFullTurn;
}

// ---- Conversions

int CPgcCoord::AxisXToDevice(double x) const
{
    // The scale is the axis value of one unit length: at 40 pixels per unit and scale 2, x = 3
    // gives 60. Truncation is toward zero on both sides of the origin.
    return pg_coord::Clamp(std::trunc(x * m_nXUnitPixels / m_settings.dXScale));
}

int CPgcCoord::AxisYToDevice(double y) const
{
    return pg_coord::Clamp(std::trunc(y * m_nYUnitPixels / m_settings.dYScale));
}

// Passes through whole pixels, so the result can vary with the zoom, unlike DocLengthToAxis.
int CPgcCoord::AxisLengthXToDoc(double x) const
{
    return PgDeviceLengthToDoc(AxisXToDevice(x), kAxisX);
}

int CPgcCoord::AxisLengthYToDoc(double y) const
{
    return PgDeviceLengthToDoc(AxisYToDevice(y), kAxisY);
}

double CPgcCoord::DeviceLengthXToAxis(int n) const
{
    return n * m_settings.dXScale / m_nXUnitPixels;
}

// Document lengths and points go to the axes without passing through the view's pixels, so
// that a measure does not depend on the zoom or on where the board stands on the screen.
double CPgcCoord::DocLengthToAxis(int n) const
{
    // Only the x unit and scale count, whatever the direction of the measured length.
    return n * m_settings.dXScale / pg_coord::UnitInDocUnits(m_settings.nXUnitLength);
}

POINT CPgcCoord::AxisToDevice(DPOINT pt) const
{
    // Offsets are laid along the unrotated axes, then turned about the origin. With origin
    // (100,100), 40 pixels per unit, scale 1 and no rotation, (1,1) gives (140,60).
    const POINT p = {m_ptDeviceOrigin.x + AxisXToDevice(pt.x), m_ptDeviceOrigin.y - AxisYToDevice(pt.y)};
    POINT out;
    RotatePointInt(&out, m_ptDeviceOrigin, p, pg_coord::Radians(m_nRotationAngle));
    return out;
}

DPOINT CPgcCoord::DeviceToAxis(POINT pt) const
{
    POINT p;
    // The rotation is undone first, since the divisions below work along unrotated axes. The
    // turned point is in whole pixels, so a round trip may differ slightly.
    RotatePointInt(&p, m_ptDeviceOrigin, pt, -pg_coord::Radians(m_nRotationAngle));
    DPOINT out;
    out.x = (p.x - m_ptDeviceOrigin.x) * m_settings.dXScale / m_nXUnitPixels;
    out.y = (m_ptDeviceOrigin.y - p.y) * m_settings.dYScale / m_nYUnitPixels;
    return out;
}

POINT CPgcCoord::AxisToDocumentRotated(DPOINT pt) const
{
    // Goes to hundredths of a millimetre, is clamped, then goes to document units: with unit
    // length 1000 and scale 2, x = 5 gives 2500, or 25 mm.
    const int dx = HundredthsMmToDocUnits(pg_coord::Clamp(std::trunc(pt.x * m_settings.nXUnitLength / m_settings.dXScale)));
    const int dy = HundredthsMmToDocUnits(pg_coord::Clamp(std::trunc(pt.y * m_settings.nYUnitLength / m_settings.dYScale)));
    const POINT ptOrigin = GetOriginPos();
    POINT out;
    RotatePointInt(&out, ptOrigin, POINT{ptOrigin.x + dx, ptOrigin.y - dy}, pg_coord::Radians(m_nRotationAngle));
    return out;
}

DPOINT CPgcCoord::DocToAxis(POINT pt) const
{
    // Taken afresh rather than from the cached device origin, so this works without a prior
    // UpdateMapping.
    const POINT ptOrigin = GetOriginPos();
    POINT p;
    RotatePointInt(&p, ptOrigin, pt, -pg_coord::Radians(m_nRotationAngle));
    DPOINT out;
    out.x = (p.x - ptOrigin.x) * m_settings.dXScale / pg_coord::UnitInDocUnits(m_settings.nXUnitLength);
    out.y = (ptOrigin.y - p.y) * m_settings.dYScale / pg_coord::UnitInDocUnits(m_settings.nYUnitLength);
    return out;
}

POINT CPgcCoord::GetOriginPos() const
{
    // Summed in 64 bits so the offset cannot overflow before the clamp. A positive Y offset moves
    // the origin down the page.
    const long long x = static_cast<long long>(PgMid(m_rcCoord.left, m_rcCoord.right)) +
                        HundredthsMmToDocUnits(m_settings.nOriginOffsetX);
    const long long y = static_cast<long long>(PgMid(m_rcCoord.top, m_rcCoord.bottom)) +
                        HundredthsMmToDocUnits(m_settings.nOriginOffsetY);
    return POINT{pg_coord::Clamp(static_cast<double>(x)), pg_coord::Clamp(static_cast<double>(y))};
}

RECT CPgcCoord::GetDeviceRect() const
{
    RECT rc = m_rcCoord;
    PgDocToDeviceRects(&rc, 1, m_nPageIndex);
    return rc;
}

// Takes corners in any order. The cached origin is not refreshed here, so UpdateMapping has to
// follow before a device conversion.
void CPgcCoord::SetRect(const RECT& rc)
{
    m_rcCoord = RECT{std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
                     std::max(rc.top, rc.bottom)};
}

// Leaves out the cached pixel values; UpdateMapping has to derive them for this object.
void CPgcCoord::CopyFrom(const CPgcCoord& other)
{
    m_nRotationAngle = other.m_nRotationAngle;
    m_byShown = other.m_byShown;
    m_settings = other.m_settings;
    m_rcCoord = other.m_rcCoord;
}

POINT CPgcCoord::ClipSegmentToRect(POINT a, POINT b) const
{
    using namespace pg_coord;
    const RECT rc = GetDeviceRect();
    // When just one point is outside, this makes a the inside point and b the outside one.
    if (Outcode(a.x, a.y, rc) != 0)
        std::swap(a, b);
    const int ca = Outcode(a.x, a.y, rc);
    const int cb = Outcode(b.x, b.y, rc);
    // Both inside or both outside: no single crossing to choose, so the midpoint is the answer.
    if ((ca == 0) == (cb == 0)) {
        POINT mid;
        return *MidpointRounded(&mid, a, b);
    }
    const double xa = a.x;
    const double ya = a.y;
    const double xb = b.x;
    const double yb = b.y;
    // In a rectangle 0 to 100 both ways, a = (50,50) and b = (150,50) give x = 100 and the point
    // (100,50). xb differs from xa because only b lies beyond a side.
    if ((cb & (kOutLeft | kOutRight)) != 0) {
        const double x = (cb & kOutLeft) != 0 ? rc.left : rc.right;
        return POINT{static_cast<LONG>(x), static_cast<LONG>(ya + (x - xa) * (yb - ya) / (xb - xa))};
    }
    const double y = (cb & kOutBottom) != 0 ? rc.bottom : rc.top;
    return POINT{static_cast<LONG>(xa + (y - ya) * (xb - xa) / (yb - ya)), static_cast<LONG>(y)};
}

// With rotation 0 the x axis runs from angle pi (left) to 0 (right), and the y axis from -3 pi / 2
// (bottom) to -pi / 2 (top), since y grows downward.
void CPgcCoord::ComputeAxisEnds(POINT ptOrigin, const RECT& rc, int nRotation, POINT* pXNegative, POINT* pXPositive,
                                POINT* pYNegative, POINT* pYPositive)
{
    using namespace pg_coord;
    const double b = Radians(nRotation);
    AxisSegment(ptOrigin, rc, b + kPi, b, pXNegative, pXPositive);
    AxisSegment(ptOrigin, rc, b - 3 * kPi / 2, b - kPi / 2, pYNegative, pYPositive);
}
