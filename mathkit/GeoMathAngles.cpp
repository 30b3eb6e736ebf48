// Angles, directions and the fixed-point trigonometry helpers.
#include "mathkit/GeoMath.h"

#include <array>
#include <cmath>

namespace {

constexpr double kGeoAnglesTo100 = 18000.0 / kGeoPi;
constexpr double kGeoAnglesFrom100 = kGeoPi / 18000.0;
constexpr int kSineEntries = 901;     // tenths of a degree, 0..90 degrees
constexpr int kSineOne = 1 << 30;     // the table's fixed-point one

// Entry i is sin(i / 10 degree) x 2^30, rounded.
const int* GeoAnglesSineTable()
{
    // Built on the first call and shared by all later ones; the language makes the initialisation
    // of a local static thread-safe.
    static const std::array<int, kSineEntries> table = [] {
        std::array<int, kSineEntries> t{};
        for (int i = 0; i < kSineEntries; ++i)
            t[i] = static_cast<int>(std::lround(std::sin(i * kGeoPi / 1800.0) * kSineOne));
        t[0] = 0;
        t[900] = kSineOne;
        return t;
    }();
    return table.data();
}

} // namespace

int NormalizeAngle100(int nAngle)
{
    // The remainder takes the sign of the dividend, so -100 stays -100 and becomes 35900.
    int a = nAngle % kFullTurn100;
    return a < 0 ? a + kFullTurn100 : a;
}

void WrapAngle100(int* pAngle)
{
    int a = *pAngle;
    if (a < 0) {
        a %= kFullTurn100;
        if (a < 0)
            a += kFullTurn100;
    } else if (a > kFullTurn100) {
        // Unlike NormalizeAngle100, a positive full turn is kept: 36000 and 72000 both give 36000,
        // 36001 gives 1. Negative input ends in 0..35999.
        a = (a - 1) % kFullTurn100 + 1;
    }
    *pAngle = a;
}

int DirectionAngle100(double dx, double dy)
{
    // The fraction is cut toward zero before the wrap: -45.678 degrees becomes -4567, then 31433.
    return NormalizeAngle100(TruncToInt(std::atan2(dy, dx) * kGeoAnglesTo100));
}

double DirectionAngle(DPOINT a, DPOINT b)
{
    return DirectionAngle100(b.x - a.x, b.y - a.y) * kGeoAnglesFrom100;
}

int LineAngle100(POINT a, POINT b)
{
    return DirectionAngle100(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

double LineAngle(POINT a, POINT b)
{
    return LineAngle100(a, b) * kGeoAnglesFrom100;
}

double AngleBetween(DPOINT vertex, DPOINT p, DPOINT q)
{
    // The difference is not wrapped, so it lies between minus and plus one full turn: from 350 to
    // 10 degrees it is -340 degrees, in radians.
    return DirectionAngle(vertex, q) - DirectionAngle(vertex, p);
}

double AngleBetweenInt(POINT vertex, POINT p, POINT q)
{
    return LineAngle(vertex, q) - LineAngle(vertex, p);
}

BOOL IsAngleInSweep(int nAngle, int nStart, int nEnd)
{
    // Compares whole degrees, measured from the start in the growing direction, both ends
    // included. For 35000 to 1000 the sweep is 20 degrees, and 500 lies 15 degrees into it.
    const int angle = nAngle / 100;
    const int start = nStart / 100;
    const int end = nEnd / 100;
    auto reduce = [](int v) { v %= 360; return v < 0 ? v + 360 : v; };
    return reduce(end - start) >= reduce(angle - start);
}

double GuardedAtan(double a, double b)
{
    if (std::fabs(b) < kGeoAtanZero) {
        if (std::fabs(a) < kGeoAtanZero)
            return 0.0;
        return a < 0 ? -kGeoPi / 2 : kGeoPi / 2;
    }
    return std::atan(a / b);
}

int HundredthsMmToDocUnits(int nLength)
{
    // A mapper in hundredths of a millimetre converts with 1024 units per 2540.
    return MulDiv(nLength, 1024, 2540);
}

int LengthToHiMetric(int nLength)
{
    return MulDiv(nLength, 2540, 1024);
}

int SinMul(int a, int nAngle10)
{
    const int* table = GeoAnglesSineTable();
    long long value = a;
    // The cast keeps the low 16 bits, so an angle outside the SHORT range changes before the
    // reduction to one turn.
    int c = static_cast<SHORT>(nAngle10) % 3600;
    if (c < 0)
        c += 3600;
    // Folds the angle into the table's 0..900: 2100 becomes 300 with the sign turned, so a = 100
    // gives -50.
    if (c > 1800) {
        c -= 1800;
        value = -value;
    }
    if (c > 900)
        c = 1800 - c;
    return static_cast<int>((value * table[c] + (1LL << 29)) >> 30);
}

int TanMulDiv(int a, int nAngle10)
{
    const int* table = GeoAnglesSineTable();
    // The tangent repeats every 180 degrees and changes sign when mirrored at 90, so 1350 becomes
    // 450 with a negated. The result is a times sine over cosine, the cosine being the sine of the
    // complement.
    int c = static_cast<SHORT>(nAngle10) % 1800;
    if (c < 0)
        c += 1800;
    if (c > 900) {
        c = 1800 - c;
        a = -a;
    }
    return MulDiv(a, table[c], table[900 - c]);
}
