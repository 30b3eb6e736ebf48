// Document units to pixels and display units.
#include "framework/UnitMapper.h"

#include <algorithm>
#include <limits>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiTypes.h"

namespace {

constexpr int kUnitMapperScaleOne = 256;
constexpr long long kUnitMapperRound = 0x20000;   // half of 2^18
constexpr int kUnitMapperShift = 18;              // 2^10 for the inch x 2^8 for the scale
// 2^18 again, as the multiplier of the way back from pixels.
constexpr int kUnitMapperFromDevice = 0x40000;
// The mode's low two bits are the step through x, y, x, y and so on, and bit 16 starts at the
// first y. Mode 1 takes every value, 2 the x values, and 18, which is 16 + 2, the y values.
constexpr int kUnitMapperStrideMask = 3;
constexpr int kUnitMapperSecondValue = 16;

// Units per inch of each display unit; millimetres use their own factor pair.
constexpr int kUnitsPerInch[8] = {1024, 2540, 254, 100, 0, 10, 720, 72};

// Turns per mille into 1/256, without the view bits: a zoom of 1500 gives 384.
int UnitMapperScaleOf(int nZoom)
{
    return MulDiv(nZoom & kZoomMask, kUnitMapperScaleOne, kDefaultZoom);
}

int UnitMapperScreenDpi()
{
    // 96 stands if the call leaves the value unset.
    int nLogPixels = 96;
    GetScreenMetrics(nullptr, nullptr, &nLogPixels);
    return nLogPixels;
}

// Visits the values the mode selects: from the first or the second, by the mode's stride.
template <typename F>
void UnitMapperForEachSelected(int nMode, int* pValues, int nCount, F convert)
{
    const int stride = nMode & kUnitMapperStrideMask;
    if (stride == 0 || nCount <= 0)
        return;
    // nCount counts points, each with two values. The 64-bit total keeps the doubling from
    // overflowing. With mode 18 and three points the loop visits indexes 1, 3 and 5.
    const long long total = 2LL * nCount;
    for (long long i = (nMode & kUnitMapperSecondValue) ? 1 : 0; i < total; i += stride)
        pValues[i] = convert(pValues[i]);
}

// Views the points as a flat run of ints; the assertion below holds POINT to the size this needs.
int* UnitMapperValues(POINT* pPoints) { return &pPoints->x; }
static_assert(sizeof(POINT) == 2 * sizeof(int));

} // namespace

CUnitMapper::CUnitMapper()
{
    m_nDpiX = m_nDpiY = UnitMapperScreenDpi();
}

// Stores the whole zoom word but derives the scale from the kZoomMask bits alone. The old word is
// returned so that a caller can restore it.
int CUnitMapper::SetZoom(int nZoom)
{
    const int previous = m_nZoom;
    m_nZoom = nZoom;
    m_nScale = UnitMapperScaleOf(nZoom);
    return previous;
}

int CUnitMapper::SetUnit(int nUnit)
{
    // The unit indexes kUnitsPerInch, so a value outside the table is refused and the present unit
    // stays.
    if (nUnit < 0 || nUnit > kUnitPoint)
        return -1;
    const int previous = m_nUnit;
    m_nUnit = nUnit;
    return previous;
}

int CUnitMapper::SetMode(int nMode)
{
    const int previous = m_nMode;
    m_nMode = nMode;
    return previous;
}

BOOL CUnitMapper::SetDevice(CDC* pDC, int nZoom)
{
    if (!pDC)
        return FALSE;
    m_nDpiX = pDC->GetDeviceCaps(LOGPIXELSX);
    m_nDpiY = pDC->GetDeviceCaps(LOGPIXELSY);
    // Only the low word is used, and 0 there keeps the present zoom; InitUnitConverters relies on
    // this.
    if (nZoom & 0xFFFF)
        SetZoom(nZoom & 0xFFFF);
    return TRUE;
}

// Depends on the unit alone, not on zoom or resolution. Adding 512 before the shift rounds to the
// nearest unit: 1000 in tenths of a millimetre is (254000 + 512) >> 10 = 248.
int CUnitMapper::LogicalToUnit(int nValue) const
{
    // 254 / 10240 is 25.4 / 1024, which keeps the fraction of the 25.4 mm inch in whole numbers.
    if (m_nUnit == kUnitMm)
        return MulDiv(nValue, 254, 10240);
    return static_cast<int>((static_cast<long long>(nValue) * kUnitsPerInch[m_nUnit] + 512) >> 10);
}

// The way back is also rounded, so a round trip can shift a value: 1024 becomes 25 mm, and 25 mm
// becomes 1008.
int CUnitMapper::UnitToLogical(int nValue) const
{
    if (m_nUnit == kUnitMm)
        return MulDiv(nValue, 10240, 254);
    return MulDiv(nValue, kDocUnitsPerInch, kUnitsPerInch[m_nUnit]);
}

// FALSE means that the values are in document units already and were left alone.
BOOL CUnitMapper::LogicalToUnitArray(int* pValues, int nCount) const
{
    if (m_nUnit == kUnitDocument)
        return FALSE;
    for (int i = 0; i < nCount; ++i)
        pValues[i] = LogicalToUnit(pValues[i]);
    return TRUE;
}

BOOL CUnitMapper::UnitToLogicalArray(int* pValues, int nCount) const
{
    if (m_nUnit == kUnitDocument)
        return FALSE;
    for (int i = 0; i < nCount; ++i)
        pValues[i] = UnitToLogical(pValues[i]);
    return TRUE;
}

// Unlike LogicalToUnitArray, this follows the mapping mode, so one axis can stay unconverted.
BOOL CUnitMapper::LogicalToUnitPoints(POINT* pPoints, int nCount) const
{
    if (m_nUnit == kUnitDocument)
        return FALSE;
    UnitMapperForEachSelected(m_nMode, UnitMapperValues(pPoints), nCount, [this](int v) { return LogicalToUnit(v); });
    return TRUE;
}

BOOL CUnitMapper::UnitToLogicalPoints(POINT* pPoints, int nCount) const
{
    if (m_nUnit == kUnitDocument)
        return FALSE;
    UnitMapperForEachSelected(m_nMode, UnitMapperValues(pPoints), nCount, [this](int v) { return UnitToLogical(v); });
    return TRUE;
}

int CUnitMapper::ToDevice(int v, int nDpi) const
{
    // Dots per inch times 1/256 zoom steps; the shift divides by 2^18 for both scales at once. At
    // 96 dpi and 100 %, 512 units give 512 * 24576 >> 18 = 48 pixels, and the added half rounds to
    // the nearest pixel.
    const int factor = nDpi * m_nScale;
    return static_cast<int>((static_cast<long long>(v) * factor + kUnitMapperRound) >> kUnitMapperShift);
}

int CUnitMapper::FromDevice(int v, int nDpi) const
{
    // Inverts ToDevice: 48 pixels at 96 dpi and 100 % are 48 * 262144 / 24576 = 512 units.
    return MulDiv(v, kUnitMapperFromDevice, nDpi * m_nScale);
}

// Converts the axes the mode selects and passes the other one through; an unknown mode changes
// nothing.
POINT CUnitMapper::PointToDevice(POINT pt) const
{
    switch (m_nMode) {
    case kMapModeAll:
        return POINT{ToDeviceX(pt.x), ToDeviceY(pt.y)};
    case kMapModeX:
        return POINT{ToDeviceX(pt.x), pt.y};
    case kMapModeY:
        return POINT{pt.x, ToDeviceY(pt.y)};
    default:
        return pt;
    }
}

POINT CUnitMapper::PointFromDevice(POINT pt) const
{
    switch (m_nMode) {
    case kMapModeAll:
        return POINT{FromDevice(pt.x, m_nDpiX), FromDevice(pt.y, m_nDpiY)};
    case kMapModeX:
        return POINT{FromDevice(pt.x, m_nDpiX), pt.y};
    case kMapModeY:
        return POINT{pt.x, FromDevice(pt.y, m_nDpiY)};
    default:
        return pt;
    }
}

void CUnitMapper::LogicalToDevice(POINT* pPoints, int nCount) const
{
    for (int i = 0; i < nCount; ++i)
        pPoints[i] = PointToDevice(pPoints[i]);
}

void CUnitMapper::DeviceToLogical(POINT* pPoints, int nCount) const
{
    for (int i = 0; i < nCount; ++i)
        pPoints[i] = PointFromDevice(pPoints[i]);
}

// Converts both axes whatever the mode is, unlike LogicalToDevice.
void CUnitMapper::LogicalToDevicePoints(POINT* pPoints, int nCount) const
{
    for (int i = 0; i < nCount; ++i)
        pPoints[i] = POINT{ToDeviceX(pPoints[i].x), ToDeviceY(pPoints[i].y)};
}

void CUnitMapper::DeviceToLogicalPoints(POINT* pPoints, int nCount) const
{
    for (int i = 0; i < nCount; ++i)
        pPoints[i] = POINT{FromDevice(pPoints[i].x, m_nDpiX), FromDevice(pPoints[i].y, m_nDpiY)};
}

void CUnitMapper::LogicalToDeviceWidths(int* pWidths, int nCount) const
{
    // Converting running sums keeps the rounding errors from adding up along a line.
    const long long factor = static_cast<long long>(m_nDpiX) * m_nScale;
    long long sum = 0;
    // Four widths of 5 units at 96 dpi and 100 % have the sums 5, 10, 15 and 20, which round to 0,
    // 1, 1 and 2 pixels. The widths become 0, 1, 0 and 1, in total 2; rounded singly, each would
    // be 0.
    for (int i = 0; i < nCount; ++i) {
        sum += pWidths[i];
        pWidths[i] = static_cast<int>((sum * factor + kUnitMapperRound) >> kUnitMapperShift);
    }
    // Runs backwards because each difference needs its left neighbour while that is still a sum.
    // The first value is its own width already.
    for (int i = nCount - 1; i >= 1; --i)
        pWidths[i] -= pWidths[i - 1];
}

namespace {

// The sum, held within the int range where a damaged rectangle reaches beyond it.
LONG SaturatedLongSum(long long a, long long b)
{
    return static_cast<LONG>(std::clamp<long long>(a + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A rectangle's width and height, held within the int range.
POINT SpanOf(const RECT& rc)
{
    // Subtracts in 64 bits: from -1 to 2147483647 is one more than an int holds and is cut to
    // 2147483647.
    return POINT{SaturatedLongSum(rc.right, -static_cast<long long>(rc.left)),
                 SaturatedLongSum(rc.bottom, -static_cast<long long>(rc.top))};
}

} // namespace

// Converts origin and size, not two corners, so equal rectangles stay equal wherever they lie. At
// 96 dpi and 100 %, 16 units are 1.5 pixels and give a width of 2; by corners, a rectangle from 16
// to 32 would get 1.
void CUnitMapper::LogicalToDeviceRects(RECT* pRects, int nCount) const
{
    for (int i = 0; i < nCount; ++i) {
        RECT& rc = pRects[i];
        const POINT origin = PointToDevice(POINT{rc.left, rc.top});
        const POINT size = PointToDevice(SpanOf(rc));
        rc = RECT{origin.x, origin.y, SaturatedLongSum(origin.x, size.x), SaturatedLongSum(origin.y, size.y)};
    }
}

void CUnitMapper::DeviceToLogicalRects(RECT* pRects, int nCount) const
{
    for (int i = 0; i < nCount; ++i) {
        RECT& rc = pRects[i];
        const POINT origin = PointFromDevice(POINT{rc.left, rc.top});
        const POINT size = PointFromDevice(SpanOf(rc));
        rc = RECT{origin.x, origin.y, SaturatedLongSum(origin.x, size.x), SaturatedLongSum(origin.y, size.y)};
    }
}

// An axis other than kAxisX and kAxisY gives -1, which is also a possible length.
int CUnitMapper::LogicalToDeviceLength(int nValue, int nAxis) const
{
    if (nAxis == kAxisX)
        return ToDeviceX(nValue);
    if (nAxis == kAxisY)
        return ToDeviceY(nValue);
    return -1;
}

int CUnitMapper::DeviceToLogicalLength(int nValue, int nAxis) const
{
    if (nAxis == kAxisX)
        return FromDevice(nValue, m_nDpiX);
    if (nAxis == kAxisY)
        return FromDevice(nValue, m_nDpiY);
    return -1;
}

// Needs a mode that names one axis: kMapModeAll gives -1. With document units as the display unit
// the answer is 0.
int CUnitMapper::LogicalToDeviceByMode(int nValue) const
{
    if (m_nUnit == kUnitDocument)
        return 0;
    if (m_nMode == kMapModeX)
        return ToDeviceX(nValue);
    if (m_nMode == kMapModeY)
        return ToDeviceY(nValue);
    return -1;
}

int CUnitMapper::DeviceToLogicalByMode(int nValue) const
{
    if (m_nUnit == kUnitDocument)
        return 0;
    // Every mode but kMapModeY uses the horizontal resolution here, kMapModeAll included.
    return m_nMode == kMapModeY ? FromDevice(nValue, m_nDpiY) : FromDevice(nValue, m_nDpiX);
}

void CUnitMapper::FitZoomToScreen(const SIZE* pSize)
{
    int nScreenWidth = 0;
    int nScreenHeight = 0;
    GetScreenMetrics(&nScreenWidth, &nScreenHeight, nullptr);
    // A fresh mapper measures at the screen's resolution and 100 %, independent of this object's
    // own device and zoom.
    const CUnitMapper screen;
    const int pixelWidth = screen.LogicalToDeviceLength(pSize->cx, kAxisX);
    const int pixelHeight = screen.LogicalToDeviceLength(pSize->cy, kAxisY);
    // A size without pixels has no zoom that fits; the current one stays.
    if (pixelWidth <= 0 || pixelHeight <= 0)
        return;
    const int rx = MulDiv(nScreenWidth, kDefaultZoom, pixelWidth);
    const int ry = MulDiv(nScreenHeight, kDefaultZoom, pixelHeight);
    // The smaller ratio lets both sides fit. 10240 x 7680 units are 960 x 720 pixels at 96 dpi; on
    // a 1920 x 1080 screen the ratios are 2000 and 1500, so the zoom becomes 1500.
    SetZoom(rx < ry ? rx : ry);
}

int DecipointsToUnits(int nDecipoints)
{
    // An inch has 720 decipoints: 120 of them give 171 units, and UnitsToDecipoints turns 171 back
    // into 120.
    return MulDiv(nDecipoints, kDocUnitsPerInch, 720);
}

int UnitsToDecipoints(int nUnits)
{
    return MulDiv(nUnits, 720, kDocUnitsPerInch);
}

BOOL IsValidZoom(int nZoom)
{
    // View flags in the higher bits do not make a zoom invalid.
    const int zoom = nZoom & kZoomMask;
    return zoom >= kMinZoom && zoom <= kMaxZoom;
}

namespace {

constexpr int kUnitConverterCount = 3;

CUnitMapper* UnitMapperConverters()
{
    // Constructed on the first call, which is when the constructors ask for the screen's
    // resolution.
    static CUnitMapper converters[kUnitConverterCount];
    return converters;
}

} // namespace

// Hands out the shared converter itself, so a change through the pointer affects every user of
// that index. An index outside 0 to 2 gives null.
CUnitMapper* GetUnitConverter(int nIndex)
{
    if (nIndex < 0 || nIndex >= kUnitConverterCount)
        return nullptr;
    return &UnitMapperConverters()[nIndex];
}

void SetUnitConverter(const CUnitMapper& mapper, int nIndex)
{
    if (CUnitMapper* pConverter = GetUnitConverter(nIndex))
        pConverter->Copy(mapper);
}

void InitUnitConverters(CDC* pPrinterDC)
{
    CUnitMapper* converters = UnitMapperConverters();
    const int dpi = UnitMapperScreenDpi();
    for (int i = 0; i < kUnitConverterCount; ++i) {
        // Starting from a fresh mapper also resets zoom and mode, not just the resolution.
        converters[i] = CUnitMapper();
        converters[i].SetResolution(dpi, dpi);
    }
    if (pPrinterDC) {
        // Zoom 0 takes over the printer's resolution and keeps the default zoom.
        converters[1].SetDevice(pPrinterDC, 0);
        converters[2].SetDevice(pPrinterDC, 0);
    }
    for (int i = 0; i < kUnitConverterCount; ++i)
        converters[i].SetUnit(kUnitTenthMm);
}
