/*
 * Checks conversions between logical units, device pixels and display units, along with zoom, font
 * size names and the shared converters. The expected values follow from 1024 logical units to the
 * inch, so 1024 units are 96 pixels at 96 dpi and full zoom. Most tests fix the resolution through
 * a helper; those that depend on the screen change its metrics under a guard that puts them back.
 */
#include "framework/UnitMapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/DC.h"

namespace {

// A mapper at 100 % on a 96-dpi device, whatever the screen says.
CUnitMapper MapperAt96(int nZoom = 1000)
{
    CUnitMapper mapper;
    // A new mapper takes its resolution from the screen, so it is overwritten here to keep the
    // expected pixels the same on every machine.
    mapper.SetResolution(96, 96);
    mapper.SetZoom(nZoom);
    return mapper;
}

// Building a string from a null pointer is undefined, so a missing name becomes visible text and
// the comparison fails cleanly.
std::u16string TextOf(LPCWSTR psz) { return psz ? std::u16string(psz) : std::u16string(u"(null)"); }

// Restores the screen that other tests expect.
class ScreenGuard {
public:
    // Must be constructed before the test changes the metrics, since it saves what it finds. The
    // destructor also runs when a failed ASSERT leaves the test early.
    ScreenGuard() { GetScreenMetrics(&m_nWidth, &m_nHeight, &m_nDpi); }
    ~ScreenGuard() { SetScreenMetrics(m_nWidth, m_nHeight, m_nDpi); }

private:
    int m_nWidth = 0, m_nHeight = 0, m_nDpi = 0;
};

} // namespace

TEST(UnitMapper, DefaultsAreTheScreenAtFullSize)
{
    ScreenGuard guard;
    SetScreenMetrics(1280, 1024, 120);
    const CUnitMapper mapper;
    EXPECT_EQ(mapper.GetScale(), 256);
    EXPECT_EQ(mapper.GetMode(), kMapModeAll);
    EXPECT_EQ(mapper.GetUnit(), kUnitTenthMm);
    EXPECT_EQ(mapper.GetZoom(), 1000);
    EXPECT_EQ(mapper.GetDpiX(), 120);
    EXPECT_EQ(mapper.GetDpiY(), 120);
}

TEST(UnitMapper, LengthsToAndFromPixels)
{
    const CUnitMapper mapper = MapperAt96();
    static const struct {
        int units, pixels;
    } kToDevice[] = {{1024, 96}, {16, 2}, {-16, -1}, {48, 5}, {-48, -4}, {0, 0}};
    // Halves round upwards, not away from zero: 16 units are 1.5 pixels and give 2, while -16
    // gives -1; 48 units are 4.5 pixels and give 5, while -48 gives -4.
    for (const auto& c : kToDevice) {
        SCOPED_TRACE(c.units);
        EXPECT_EQ(mapper.LogicalToDeviceLength(c.units, kAxisX), c.pixels);
        EXPECT_EQ(mapper.LogicalToDeviceLength(c.units, kAxisY), c.pixels);
    }
    // 10 * 1024 / 96 is 106.67, hence 107; 8 pixels are 85.33 units, hence 85.
    EXPECT_EQ(mapper.DeviceToLogicalLength(10, kAxisX), 107);
    EXPECT_EQ(mapper.DeviceToLogicalLength(-10, kAxisY), -107);
    EXPECT_EQ(mapper.DeviceToLogicalLength(8, kAxisX), 85);
    // An axis that is neither x nor y yields -1, which is also a valid length, so callers cannot
    // detect the error from the value alone.
    EXPECT_EQ(mapper.LogicalToDeviceLength(10, 3), -1);
    EXPECT_EQ(mapper.DeviceToLogicalLength(10, 0), -1);
    EXPECT_EQ(MapperAt96(2000).LogicalToDeviceLength(1024, kAxisX), 192);
}

TEST(UnitMapper, ZoomWordsAndScales)
{
    static const struct {
        int zoom, scale;
    } kCases[] = {{100, 26}, {250, 64}, {333, 85}, {1000, 256}, {8000, 2048}, {0x4000 | 1000, 256}};
    // The scale is zoom * 256 / 1000, rounded: 100 gives 25.6 and so 26, 333 gives 85.25 and so
    // 85. The bit 0x4000 does not affect the scale but is kept in the zoom word that GetZoom
    // returns.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.zoom);
        CUnitMapper mapper = MapperAt96();
        mapper.SetZoom(c.zoom);
        EXPECT_EQ(mapper.GetScale(), c.scale);
        EXPECT_EQ(mapper.GetZoom(), c.zoom);
    }
    CUnitMapper mapper = MapperAt96();
    mapper.SetZoom(0x4000 | 1000);
    // SetZoom returns the previous word with its flag bit included.
    EXPECT_EQ(mapper.SetZoom(500), 0x4000 | 1000);
    // The range check ignores the flag bit and accepts 100 but not 99 or 8001.
    EXPECT_TRUE(IsValidZoom(0x2000 | 100));
    EXPECT_FALSE(IsValidZoom(99));
    EXPECT_FALSE(IsValidZoom(8001));
}

TEST(UnitMapper, SetDeviceTakesTheResolutionAndKeepsAZeroZoom)
{
    ScreenGuard guard;
    SetScreenMetrics(800, 600, 144);
    CDC dc;
    // A DC compatible with no other DC takes the screen's resolution, so the mapper's 96 dpi must
    // change to 144.
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CUnitMapper mapper = MapperAt96(2000);
    EXPECT_TRUE(mapper.SetDevice(&dc, 0x10000));  // low 16 bits 0: the zoom stays
    EXPECT_EQ(mapper.GetDpiX(), 144);
    EXPECT_EQ(mapper.GetZoom(), 2000);
    EXPECT_TRUE(mapper.SetDevice(&dc, 500));
    EXPECT_EQ(mapper.GetZoom(), 500);
    EXPECT_FALSE(mapper.SetDevice(nullptr, 500));
}

// Each width is the difference between rounded running totals, so no error builds up. For three
// widths of 100 the totals 9.375, 18.75 and 28.125 round to 9, 19 and 28, giving 9, 10, 9;
// rounding each width alone would lose a pixel.
TEST(UnitMapper, WidthRunsAddUpToTheConvertedTotal)
{
    const CUnitMapper mapper = MapperAt96();
    static const struct {
        std::vector<int> in, out;
    } kCases[] = {{{100, 100, 100}, {9, 10, 9}}, {{50, 50, 50, 50}, {5, 4, 5, 5}}, {{1024}, {96}}, {{}, {}}};
    for (const auto& c : kCases) {
        std::vector<int> widths = c.in;
        mapper.LogicalToDeviceWidths(widths.data(), static_cast<int>(widths.size()));
        EXPECT_EQ(widths, c.out);
    }
}

TEST(UnitMapper, PointsAndRectanglesByMode)
{
    CUnitMapper mapper = MapperAt96();
    POINT points[2] = {{1024, 2048}, {-16, 16}};
    mapper.LogicalToDevice(points, 2);
    EXPECT_EQ(points[0].x, 96);
    EXPECT_EQ(points[0].y, 192);
    EXPECT_EQ(points[1].x, -1);
    mapper.DeviceToLogical(points, 2);
    EXPECT_EQ(points[0].x, 1024);

    // A single-axis mode converts one coordinate and leaves the other as it was.
    mapper.SetMode(kMapModeX);
    POINT onlyX[1] = {{1024, 1024}};
    mapper.LogicalToDevice(onlyX, 1);
    EXPECT_EQ(onlyX[0].x, 96);
    EXPECT_EQ(onlyX[0].y, 1024);
    mapper.SetMode(kMapModeY);
    POINT onlyY[1] = {{1024, 1024}};
    mapper.LogicalToDevice(onlyY, 1);
    EXPECT_EQ(onlyY[0].x, 1024);
    EXPECT_EQ(onlyY[0].y, 96);
    POINT both[1] = {{1024, 1024}};
    mapper.LogicalToDevicePoints(both, 1);  // whatever the mode
    EXPECT_EQ(both[0].x, 96);

    mapper.SetMode(kMapModeAll);
    RECT rects[2] = {{0, 0, 100, 100}, {8, 8, 108, 108}};
    mapper.LogicalToDeviceRects(rects, 2);
    // Rectangles of equal logical size must keep equal pixel widths wherever they start: the
    // second runs from 0.75, rounded to 1, to 10.125, rounded to 10, which is 9 pixels like the
    // first.
    EXPECT_EQ(rects[0].right - rects[0].left, rects[1].right - rects[1].left);
    EXPECT_EQ(rects[1].left, 1);
    EXPECT_EQ(rects[1].right, 10);
    mapper.DeviceToLogicalRects(rects, 1);
    // The way back is not exact: 100 units became 9 pixels, and 9 pixels are 96 units.
    EXPECT_EQ(rects[0].right, 96);

    // A damaged rectangle wider than the int range keeps its edges in order, within the range.
    RECT wide[1] = {{-2000000000, -2000000000, 2000000000, 2000000000}};
    // The width is 4000000000, beyond the largest int of 2147483647, so right minus left overflows
    // in 32 bits.
    mapper.LogicalToDeviceRects(wide, 1);
    EXPECT_LT(wide[0].left, wide[0].right);
    EXPECT_LT(wide[0].top, wide[0].bottom);
}

TEST(UnitMapper, LengthsByMode)
{
    CUnitMapper mapper = MapperAt96();
    // Different resolutions for x and y reveal which axis a conversion used.
    mapper.SetResolution(96, 192);
    EXPECT_EQ(mapper.LogicalToDeviceByMode(1024), -1);
    EXPECT_EQ(mapper.DeviceToLogicalByMode(96), 1024);  // mode 1 goes along x
    mapper.SetMode(kMapModeY);
    EXPECT_EQ(mapper.LogicalToDeviceByMode(1024), 192);
    EXPECT_EQ(mapper.DeviceToLogicalByMode(192), 1024);
    mapper.SetMode(kMapModeX);
    EXPECT_EQ(mapper.LogicalToDeviceByMode(1024), 96);
    mapper.SetUnit(kUnitDocument);
    // In document units both conversions by mode return 0, even with a single-axis mode set.
    EXPECT_EQ(mapper.LogicalToDeviceByMode(1024), 0);
    EXPECT_EQ(mapper.DeviceToLogicalByMode(96), 0);
}

TEST(UnitMapper, DisplayUnits)
{
    static const struct {
        int unit, logical, display;
    } kCases[] = {
        {kUnitDocument, 1234, 1234}, {kUnitHundredthMm, 1024, 2540}, {kUnitTenthMm, 1024, 254},
        {kUnitHundredthInch, 1024, 100}, {kUnitMm, 1024, 25}, {kUnitTenthInch, 1024, 10},
        {kUnitDecipoint, 1024, 720}, {kUnitPoint, 1024, 72},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.unit);
        CUnitMapper mapper = MapperAt96();
        mapper.SetUnit(c.unit);
        EXPECT_EQ(mapper.LogicalToUnit(c.logical), c.display);
        // Millimetres do not survive the round trip: 1024 units are 25.4 mm, shown as 25, and 25
        // mm are only 1008 units.
        if (c.unit != kUnitMm) {
            EXPECT_EQ(mapper.UnitToLogical(c.display), c.logical);
        }
    }
    CUnitMapper mapper = MapperAt96();
    mapper.SetUnit(kUnitMm);
    EXPECT_EQ(mapper.UnitToLogical(10), 403);
    // An unknown unit is refused with -1 and the current one stays; a successful call returns the
    // previous unit.
    EXPECT_EQ(mapper.SetUnit(8), -1);
    EXPECT_EQ(mapper.GetUnit(), kUnitMm);
    EXPECT_EQ(mapper.SetUnit(kUnitDocument), kUnitMm);
    int values[2] = {5, 6};
    // Document units need no conversion, so the array calls return FALSE and leave the values
    // untouched.
    EXPECT_FALSE(mapper.LogicalToUnitArray(values, 2));
    EXPECT_FALSE(mapper.UnitToLogicalArray(values, 2));
    POINT pts[1] = {{5, 6}};
    EXPECT_FALSE(mapper.LogicalToUnitPoints(pts, 1));
    EXPECT_EQ(values[0], 5);
    EXPECT_EQ(pts[0].x, 5);

    mapper.SetUnit(kUnitTenthMm);
    mapper.SetMode(kMapModeY);
    POINT onlyY[2] = {{1024, 1024}, {2048, 2048}};
    EXPECT_TRUE(mapper.LogicalToUnitPoints(onlyY, 2));
    EXPECT_EQ(onlyY[0].x, 1024);
    EXPECT_EQ(onlyY[0].y, 254);
    EXPECT_EQ(onlyY[1].y, 508);
    EXPECT_TRUE(mapper.UnitToLogicalPoints(onlyY, 2));
    EXPECT_EQ(onlyY[1].y, 2048);
}

TEST(UnitMapper, FitZoomToScreen)
{
    ScreenGuard guard;
    SetScreenMetrics(1920, 1080, 96);
    CUnitMapper mapper = MapperAt96();
    // The screen is 20480 by 11520 logical units at full zoom. This size is double in both
    // directions, so it fits at 500.
    const SIZE twice{2 * 1920 * 1024 / 96, 2 * 1080 * 1024 / 96};
    mapper.FitZoomToScreen(&twice);
    EXPECT_EQ(mapper.GetZoom(), 500);
    const SIZE tall{1920 * 1024 / 96, 4 * 1080 * 1024 / 96};
    // The width alone would allow 1000, but the height is four screens, and the smaller zoom wins.
    // The current zoom of 500 does not enter the result.
    mapper.FitZoomToScreen(&tall);
    EXPECT_EQ(mapper.GetZoom(), 250);
    const SIZE empty{0, 0};
    // An empty size gives no ratio to fit, so the zoom stays at 250.
    mapper.FitZoomToScreen(&empty);
    EXPECT_EQ(mapper.GetZoom(), 250);
}

TEST(UnitMapper, DecipointConversions)
{
    // 120 decipoints are 170.67 units, rounded to 171; the way back gives 120.23 and so 120 again.
    EXPECT_EQ(DecipointsToUnits(120), 171);
    EXPECT_EQ(DecipointsToUnits(720), 1024);
    EXPECT_EQ(UnitsToDecipoints(171), 120);
}

TEST(UnitMapper, FontSizesByNameFollowTheLanguage)
{
    InitFontSizeMaps(2052);
    EXPECT_EQ(GetFontSizeByName(u"小四"), 171);
    EXPECT_EQ(GetFontSizeByName(u"72"), 1024);
    // Part of a name does not match; the lookup needs the whole text.
    EXPECT_EQ(GetFontSizeByName(u"小"), -1);
    EXPECT_EQ(TextOf(GetFontSizeName(171)), u"小四");
    EXPECT_EQ(TextOf(GetFontSizeName(DecipointsToUnits(360))), u"小初");
    EXPECT_EQ(TextOf(GetFontSizeName(DecipointsToUnits(80))), u"8");
    EXPECT_EQ(GetFontSizeName(1), nullptr);
    const LPCWSTR* names = nullptr;
    const int* values = nullptr;
    EXPECT_EQ(GetFontSizeNames(&names), 32);
    EXPECT_EQ(TextOf(names[0]), u"初号");
    EXPECT_EQ(GetFontSizeValues(&values), 32);
    // The value list is in decipoints, so 420 means 42 points, while the lookups by name return
    // logical units.
    EXPECT_EQ(values[0], 420);

    InitFontSizeMaps(1033);
    EXPECT_EQ(GetFontSizeByName(u"小四"), -1);
    EXPECT_EQ(TextOf(GetFontSizeName(171)), u"12");
    EXPECT_EQ(GetFontSizeNames(&names), 16);
    EXPECT_EQ(TextOf(names[0]), u"8");
    EXPECT_EQ(GetFontSizeValues(&values), 16);
    EXPECT_EQ(values[15], 720);
    // The maps are shared by the whole process, so the language is set back for tests that run
    // later.
    InitFontSizeMaps(2052);
}

TEST(UnitMapper, GlobalConverters)
{
    ScreenGuard guard;
    SetScreenMetrics(1024, 768, 96);
    InitUnitConverters(nullptr);
    ASSERT_NE(GetUnitConverter(0), nullptr);
    EXPECT_EQ(GetUnitConverter(3), nullptr);
    EXPECT_EQ(GetUnitConverter(-1), nullptr);
    EXPECT_EQ(GetUnitConverter(2)->GetDpiX(), 96);
    CUnitMapper zoomed = MapperAt96(2000);
    // The converter takes over the mapper's settings at index 0 only; index 1 keeps its own zoom.
    SetUnitConverter(zoomed, 0);
    EXPECT_EQ(GetUnitConverter(0)->GetZoom(), 2000);
    EXPECT_EQ(GetUnitConverter(1)->GetZoom(), 1000);
    SetUnitConverter(zoomed, 7);  // ignored
    // Initialising again discards the replaced converter and returns index 0 to full zoom.
    InitUnitConverters(nullptr);
    EXPECT_EQ(GetUnitConverter(0)->GetZoom(), 1000);
}
