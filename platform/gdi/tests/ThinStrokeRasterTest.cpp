// The thin-stroke rasterizer: exact coverage, the strokes it leaves to cairo, and its strokes
// drawn through Graphics against cairo's own for the same calls, on 32-bit DIBs whose spare bytes
// must stay and on 24-bit ones, under DC clips.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/Gdiplus.h"
#include "platform/gdi/GdiplusThinStroke.h"
#include "platform/gdi/ThinStrokeRaster.h"
#include "platform/gdi/tests/GdiplusTestSupport.h"

namespace thinstroketest {

using GpFigure = Gdiplus::GpFigure;
using StrokePoint = Gdiplus::GpPoint;

// Checks the thin-stroke rasterizer at two levels. The first tests hand it figures directly and
// add up the coverage it reports, comparing areas that can be worked out by hand, or ask only
// whether it accepts a figure. The later ones draw through Graphics twice, with thin strokes
// switched on and then off, and compare the pixels; the tables of strokes and settings are crossed
// for this. The switch outlives a drawing, so each user puts back the value it found.
constexpr int kWidth = 120;
constexpr int kHeight = 100;

// The coverage a built outline gives each pixel of a kWidth x kHeight board, 0..255.
std::vector<int> CoverageOf(const std::vector<GpFigure>& figures, const Gdiplus::ThinStrokeStyle& style, RECT rcClip = {0, 0, kWidth, kHeight})
{
    // A refused figure only records a failure here, since EXPECT does not stop the helper.
    Gdiplus::CThinStrokeRaster raster;
    EXPECT_TRUE(raster.Build(figures, style));
    std::vector<int> coverage(std::size_t(kWidth * kHeight), 0);
    raster.Rasterize(rcClip, [&](int y, int x0, int nCount, const BYTE* pCoverage) {
        // Runs are added rather than stored, so a pixel reported twice can rise above 255, which
        // the corner test below looks for. The index is not checked: a clip passed in has to lie
        // within the board.
        for (int i = 0; i < nCount; ++i)
            coverage[std::size_t(y * kWidth + x0 + i)] += pCoverage[i];
    });
    return coverage;
}

double TotalOf(const std::vector<int>& coverage)
{
    double total = 0;
    for (int c : coverage)
        total += c;
    // Full coverage is 255, so the result is an area in pixels.
    return total / 255;
}

// The value changes from pixel to pixel and wraps at 256, as in (10, 20): 50 + 340 + 3 = 393, kept
// as 137. A constant or a neighbour's byte written over it therefore shows.
BYTE SpareOf(int x, int y) { return BYTE(x * 5 + y * 17 + 3); }

// A pen and the calls made with it. draw must leave the DC's clip and the thin-stroke switch
// alone, as DrawCase sets both around it.
struct StrokeCase {
    const char* pszName;
    float fWidth;
    Gdiplus::LineCap cap;
    Gdiplus::LineJoin join;
    std::function<void(Gdiplus::Graphics&, Gdiplus::Pen&)> draw;
};

void Spokes(Gdiplus::Graphics& g, Gdiplus::Pen& pen)
{
    // Every angle a 5-degree step gives, from a centre off the pixel grid.
    for (int i = 0; i < 72; ++i) {
        const double a = i * 5 * 3.14159265358979323846 / 180;
        g.DrawLine(&pen, 60.3f, 50.7f, float(60.3 + 45 * std::cos(a)), float(50.7 + 45 * std::sin(a)));
    }
}

void Zigzag(Gdiplus::Graphics& g, Gdiplus::Pen& pen)
{
    // The first corner is about 26 degrees, so its mitre is some 4.5 pen widths long. That is
    // within a pen's default limit of 10, and the mitred case keeps its spike.
    const Gdiplus::PointF pts[] = {{8, 90}, {25, 15}, {42, 88}, {60, 30.5f}, {80.5f, 85}, {112, 60}, {100, 10}};
    g.DrawLines(&pen, pts, 7);
}

void Figures(Gdiplus::Graphics& g, Gdiplus::Pen& pen)
{
    const Gdiplus::PointF triangle[] = {{10, 10}, {70, 22.5f}, {25, 60}};
    // DrawPolygon closes the triangle itself, so its three corners are all joins and no cap
    // appears.
    g.DrawPolygon(&pen, triangle, 3);
    g.DrawEllipse(&pen, 62.5f, 40.25f, 50.0f, 35.0f);
    g.DrawRectangle(&pen, 15.5f, 70.5f, 30.0f, 20.0f);
}

void Curves(Gdiplus::Graphics& g, Gdiplus::Pen& pen)
{
    g.DrawBezier(&pen, 10.0f, 90.0f, 30.0f, 5.0f, 80.0f, 5.0f, 110.0f, 80.0f);
    // The arc starts at 200 degrees and sweeps 250 clockwise to 450, which is 90: from the left
    // over the top and round to the bottom.
    g.DrawArc(&pen, 20.0f, 30.0f, 70.0f, 50.0f, 200.0f, 250.0f);
}

void ReturningOutline(Gdiplus::Graphics& g, Gdiplus::Pen& pen)
{
    // Open figures ending where they began, their ends meeting at a corner and on a curve.
    const Gdiplus::PointF corner[] = {{10.5f, 10.5f}, {70.5f, 14}, {40, 60}, {10.5f, 10.5f}};
    // DrawLines does not close a figure whose last point repeats the first, so the two ends get
    // caps and not a join.
    g.DrawLines(&pen, corner, 4);
    const Gdiplus::PointF curve[] = {{80, 50}, {110, 40}, {112, 90}, {70, 85}, {80, 50}};
    g.DrawCurve(&pen, curve, 5);
}

void TightCurves(Gdiplus::Graphics& g, Gdiplus::Pen& pen)
{
    // Curves turning tighter than the pen: small circles, a hook, a bent-back tip.
    for (int i = 0; i < 6; ++i)
        g.DrawEllipse(&pen, 10.0f + 15 * i, 10.3f, 1.2f + 0.9f * i, 1.0f + 0.8f * i);
    // The two sides stand 5.5 pixels apart and turn within that width.
    g.DrawBezier(&pen, 20.5f, 60.5f, 20.5f, 40, 26, 40, 26, 60.5f);
    g.DrawBezier(&pen, 50.0f, 80.0f, 90.0f, 60.0f, 49.0f, 61.0f, 80.0f, 90.0f);
    // The sides are 3 pixels apart, so a pen of 2 leaves just one pixel between them.
    const Gdiplus::PointF hook[] = {{100, 90}, {100, 50}, {100.4f, 48.8f}, {101.5f, 48.2f}, {102.6f, 48.8f}, {103, 50}, {103, 70}};
    g.DrawLines(&pen, hook, 7);
}

// The widths run from 1 to 2. A pen of 2.5 is among the strokes the last test expects cairo to
// draw, and here such a case would fail for showing no difference.
const StrokeCase kStrokeCases[] = {
    {"hairline spokes", 1, Gdiplus::LineCapFlat, Gdiplus::LineJoinMiter, Spokes},
    {"spokes of 1.5", 1.5f, Gdiplus::LineCapFlat, Gdiplus::LineJoinMiter, Spokes},
    {"square-capped spokes of 2", 2, Gdiplus::LineCapSquare, Gdiplus::LineJoinMiter, Spokes},
    {"round-capped spokes", 1.8f, Gdiplus::LineCapRound, Gdiplus::LineJoinRound, Spokes},
    {"mitred zigzag", 1, Gdiplus::LineCapFlat, Gdiplus::LineJoinMiter, Zigzag},
    {"bevelled zigzag", 2, Gdiplus::LineCapFlat, Gdiplus::LineJoinBevel, Zigzag},
    {"round zigzag", 1.6f, Gdiplus::LineCapRound, Gdiplus::LineJoinRound, Zigzag},
    {"closed figures", 1, Gdiplus::LineCapFlat, Gdiplus::LineJoinMiter, Figures},
    {"bevelled figures", 2, Gdiplus::LineCapFlat, Gdiplus::LineJoinBevel, Figures},
    {"curves", 1.2f, Gdiplus::LineCapFlat, Gdiplus::LineJoinMiter, Curves},
    {"outlines ending where they began", 1, Gdiplus::LineCapFlat, Gdiplus::LineJoinMiter, ReturningOutline},
    {"tight curves", 1, Gdiplus::LineCapFlat, Gdiplus::LineJoinMiter, TightCurves},
    {"tight curves of 2", 2, Gdiplus::LineCapRound, Gdiplus::LineJoinRound, TightCurves},
    {"round-capped outlines ending where they began", 2, Gdiplus::LineCapRound, Gdiplus::LineJoinBevel, ReturningOutline},
};

// clip acts on the DC before a Graphics is made from it; apply then changes the Graphics before
// the pen draws.
struct Setting {
    const char* pszName;
    Gdiplus::Color color;
    std::function<void(HDC)> clip;
    std::function<void(Gdiplus::Graphics&)> apply;
};

const Setting kSettings[] = {
    {"plain", Gdiplus::Color(255, 20, 60, 200), [](HDC) {}, [](Gdiplus::Graphics&) {}},
    {"translucent, turned", Gdiplus::Color(140, 200, 30, 90), [](HDC) {},
     [](Gdiplus::Graphics& g) {
         // Each call is prepended, so a point meets them in reverse: it moves by (-60, -50),
         // shrinks, turns, and moves back. The board's middle stays where it is and the drawing
         // stays on the board.
         g.TranslateTransform(60, 50);
         g.RotateTransform(17);
         g.ScaleTransform(0.9f, 0.9f);
         g.TranslateTransform(-60, -50);
     }},
    {"clipped to two boxes", Gdiplus::Color(255, 0, 0, 0),
     [](HDC hDC) {
         // The hole splits rows: row 40 shows columns 12..40 and 70..101, so a single run of
         // coverage may have to be cut in two.
         IntersectClipRect(hDC, 12, 9, 101, 83);
         ExcludeClipRect(hDC, 40, 30, 70, 60);
     },
     [](Gdiplus::Graphics& g) { g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf); }},
};

void DrawCase(HDC hDC, const StrokeCase& c, const Setting& setting, bool bThin)
{
    // The call returns the previous setting, which is put back at the end so that other tests are
    // not affected.
    const bool bWas = Gdiplus::EnableThinStrokes(bThin);
    setting.clip(hDC);
    {
        // The block ends the life of the Graphics and the pen before the DC's clip is removed and
        // the switch is put back.
        Gdiplus::Graphics g(hDC);
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        // Pen widths and coordinates are then pixels, apart from what the setting's transform
        // does.
        g.SetPageUnit(Gdiplus::UnitPixel);
        setting.apply(g);
        Gdiplus::Pen pen(setting.color, c.fWidth);
        pen.SetStartCap(c.cap);
        pen.SetEndCap(c.cap);
        pen.SetLineJoin(c.join);
        c.draw(g, pen);
    }
    SelectClipRgn(hDC, nullptr);
    Gdiplus::EnableThinStrokes(bWas);
}

// How two drawings of one case differ: the largest channel difference, the pixels differing.
struct Difference {
    int nLargest = 0;
    int nPixels = 0;
    // Counted on the second drawing only, as the pixels that are no longer background.
    int nInked = 0;
};

// The pixels come through functions so that 32-bit and 24-bit bitmaps can share the comparison.
// dwBackground must have a zero top byte, because it is compared with masked values.
Difference Compare(const std::function<DWORD(int, int)>& thin, const std::function<DWORD(int, int)>& cairo, DWORD dwBackground)
{
    Difference d;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const DWORD a = thin(x, y) & 0xFFFFFF, b = cairo(x, y) & 0xFFFFFF;
            // A pixel counts once, by its worst channel: 0xF0F0F0 against 0xF0E0EC differs by 16
            // and 4, and gives 16.
            int nLargest = 0;
            for (int shift = 0; shift < 24; shift += 8)
                nLargest = std::max(nLargest, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
            d.nLargest = std::max(d.nLargest, nLargest);
            d.nPixels += nLargest > 0 ? 1 : 0;
            d.nInked += b != dwBackground ? 1 : 0;
        }
    return d;
}

// cairo's scan converter samples 15 rows a pixel, so its coverage of a slanted edge is off by up
// to a fifteenth (17 levels), and both flatten a curve to within a tenth of a pixel, on chords of
// their own: the exact coverage stays within that of cairo's.
constexpr int kTolerance = 21;

}  // namespace thinstroketest

TEST(ThinStrokeRaster, CoversEachPixelByTheAreaOfTheStrokeWithinIt)
{
    using namespace thinstroketest;
    // As constructed, the style has to act as a flat-capped pen one pixel wide: the line at 10.5
    // then spans 10..11 down and 2..8 across.
    Gdiplus::ThinStrokeStyle style;
    // A level line along pixel centres covers its row's pixels wholly and nothing else.
    std::vector<int> level = CoverageOf({{{{2, 10.5}, {8, 10.5}}, false}}, style);
    for (int x = 0; x < 12; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(level[std::size_t(10 * kWidth + x)], x >= 2 && x < 8 ? 255 : 0);
        EXPECT_EQ(level[std::size_t(9 * kWidth + x)], 0);
        EXPECT_EQ(level[std::size_t(11 * kWidth + x)], 0);
    }
    // Half a pixel off the centres, two rows each get half.
    std::vector<int> between = CoverageOf({{{{2, 10}, {8, 10}}, false}}, style);
    // The stroke spans 9.5..10.5, and half of 255 is 127.5, which rounds up to 128 in both rows.
    EXPECT_EQ(between[std::size_t(9 * kWidth + 4)], 128);
    EXPECT_EQ(between[std::size_t(10 * kWidth + 4)], 128);

    struct AreaCase {
        double dAngle, dWidth;
        Gdiplus::ThinCap cap;
        // Two square caps each add half a width by a full width, together 1 width^2. Two round
        // ones make up a disc of pi/4 width^2, the 0.785398 below.
        double dExtra;  // area beyond length x width, in width^2
    } const kAreaCases[] = {{0.3, 1, Gdiplus::ThinCap::Flat, 0},   {17, 1, Gdiplus::ThinCap::Flat, 0},
                            {45, 2, Gdiplus::ThinCap::Flat, 0},    {71.5, 1.5, Gdiplus::ThinCap::Square, 1},
                            {133, 1, Gdiplus::ThinCap::Round, 0.785398}, {260, 2, Gdiplus::ThinCap::Flat, 0}};
    for (const AreaCase& c : kAreaCases) {
        SCOPED_TRACE(c.dAngle);
        const double a = c.dAngle * 3.14159265358979323846 / 180, length = 40;
        // The start lies off the pixel grid, and 40 pixels in each of the angles stay on the
        // board, so no area is lost to the clip.
        const StrokePoint from{60.25, 50.6}, to{from.x + length * std::cos(a), from.y + length * std::sin(a)};
        style.dHalfWidth = c.dWidth / 2;
        style.cap = c.cap;
        // For the square caps at 71.5 degrees this is 40 * 1.5 + 1 * 2.25 = 62.25, with one
        // percent allowed for rounding to whole levels.
        const double expected = length * c.dWidth + c.dExtra * c.dWidth * c.dWidth;
        EXPECT_NEAR(TotalOf(CoverageOf({{{from, to}, false}}, style)), expected, 0.01 * expected);
    }
}

TEST(ThinStrokeRaster, JoinsAndClosedFiguresCoverTheirAreaOnceAndTheClipCutsThem)
{
    using namespace thinstroketest;
    Gdiplus::ThinStrokeStyle style;
    style.dHalfWidth = 0.75;
    // A square outline, mitred: its ring is (side + w)^2 - (side - w)^2 = 4 side w.
    const std::vector<GpFigure> square = {{{{20.3, 20.3}, {60.3, 20.3}, {60.3, 60.3}, {20.3, 60.3}}, true}};
    // In numbers, 41.5^2 - 38.5^2 = 1722.25 - 1482.25 = 240. Corners counted twice or left open
    // would miss this by more than the half pixel allowed.
    EXPECT_NEAR(TotalOf(CoverageOf(square, style)), 4 * 40 * 1.5, 0.5);
    // Turned by 30 degrees the ring has the same area: every corner pixel counted once.
    std::vector<StrokePoint> turned;
    for (int i = 0; i < 4; ++i) {
        const double a = (30 + 90 * i) * 3.14159265358979323846 / 180;
        // 28.284271 is 20 times the root of 2, the distance from the middle of a square of side 40
        // to its corners.
        turned.push_back({60 + 28.284271 * std::cos(a), 50 + 28.284271 * std::sin(a)});
    }
    EXPECT_NEAR(TotalOf(CoverageOf({{turned, true}}, style)), 4 * 40 * 1.5, 0.5);
    // No pixel of a sharp open corner is covered more than once.
    style.dHalfWidth = 0.5;
    const std::vector<int> corner = CoverageOf({{{{10.2, 80.7}, {50.6, 20.1}, {90.4, 80.9}}, false}}, style);
    for (int c : corner)
        EXPECT_LE(c, 255);
    // The clip cuts the square's ring along its box, keeping the coverage inside it.
    const std::vector<int> whole = CoverageOf(square, style);
    // Both outlines now have the 1 pixel pen set above. The box keeps the left side from row 35
    // down and the bottom side up to column 41, and cuts away the top and right sides.
    const std::vector<int> clipped = CoverageOf(square, style, RECT{19, 35, 41, 100});
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = std::size_t(y * kWidth + x);
            // One level of difference is allowed, as a side cut by the clip may round differently.
            EXPECT_NEAR(clipped[i], x >= 19 && x < 41 && y >= 35 ? whole[i] : 0, 1) << x << "," << y;
        }
}

TEST(ThinStrokeRaster, LeavesStrokesThatWouldCoverASpotTwiceToTheGeneralStroker)
{
    using namespace thinstroketest;
    Gdiplus::ThinStrokeStyle style;
    // Build answers whether the rasterizer takes the figures. It must refuse when parts of the
    // stroke would overlap, since their coverage would be added twice.
    struct BuildCase {
        const char* pszName;
        std::vector<GpFigure> figures;
        Gdiplus::ThinCap cap;
        bool bBuilt;
    } const kBuildCases[] = {
        {"an open corner", {{{{10, 10}, {50, 10}, {50, 50}}, false}}, Gdiplus::ThinCap::Flat, true},
        {"two lines apart", {{{{10, 10}, {50, 10}}, false}, {{{10, 12}, {50, 12}}, false}}, Gdiplus::ThinCap::Flat, true},
        {"two lines crossing", {{{{10, 10}, {50, 50}}, false}, {{{10, 50}, {50, 10}}, false}}, Gdiplus::ThinCap::Flat, false},
        {"two lines touching", {{{{10, 10}, {50, 10}}, false}, {{{10, 10.8}, {50, 10.8}}, false}}, Gdiplus::ThinCap::Flat, false},
        {"a figure crossing itself", {{{{10, 10}, {50, 50}, {50, 10}, {10, 50}}, false}}, Gdiplus::ThinCap::Flat, false},
        {"a figure turning back", {{{{10, 10}, {50, 10}, {20, 10.1}}, false}}, Gdiplus::ThinCap::Flat, false},
        {"a step shorter than the pen", {{{{10, 10}, {50, 10}, {50, 10.3}, {10, 10.6}}, false}}, Gdiplus::ThinCap::Flat, false},
        {"there and back", {{{{10, 10}, {50, 10}}, true}}, Gdiplus::ThinCap::Flat, false},
        {"back at the start, flat", {{{{10, 10}, {50, 10}, {30, 40}, {10, 10}}, false}}, Gdiplus::ThinCap::Flat, true},
        {"back at the start, square", {{{{10, 10}, {50, 10}, {30, 40}, {10, 10}}, false}}, Gdiplus::ThinCap::Square, false},
        {"a point with flat caps", {{{{10, 10}}, false}}, Gdiplus::ThinCap::Flat, true},
        {"a point with round caps", {{{{10, 10}, {10, 10}}, false}}, Gdiplus::ThinCap::Round, false},
        {"beyond the coordinates", {{{{10, 10}, {1e9, 10}}, false}}, Gdiplus::ThinCap::Flat, false},
    };
    for (const BuildCase& c : kBuildCases) {
        SCOPED_TRACE(c.pszName);
        style.cap = c.cap;
        // A new rasterizer for each case, so that nothing a refused figure left behind can affect
        // the next.
        Gdiplus::CThinStrokeRaster raster;
        EXPECT_EQ(raster.Build(c.figures, style), c.bBuilt);
    }
}

TEST(ThinStrokeRaster, StrokesThroughGraphicsLookAsCairosAndKeepEverySpareByte)
{
    using namespace thinstroketest;
    for (const Setting& setting : kSettings) {
        for (const StrokeCase& c : kStrokeCases) {
            SCOPED_TRACE(std::string(c.pszName) + ", " + setting.pszName);
            // New bitmaps for each pairing of stroke and setting, so no ink carries over.
            gdiptest::CTestDib thin(kWidth, kHeight), cairo(kWidth, kHeight);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    // Both start from the same visible grey. Only the thin side gets varied top
                    // bytes, which are checked after drawing; Compare masks them out.
                    thin.Set(x, y, DWORD(SpareOf(x, y)) << 24 | 0xF0F0F0);
                    cairo.Set(x, y, 0xFFF0F0F0);
                }
            DrawCase(thin.DC(), c, setting, true);
            DrawCase(cairo.DC(), c, setting, false);
            const Difference d = Compare([&](int x, int y) { return thin.Raw(x, y); },
                                         [&](int x, int y) { return cairo.Raw(x, y); }, 0xF0F0F0);
            // The tolerance bounds each pixel, so a missing or stray piece of a stroke fails here
            // even if the rest matches.
            EXPECT_LE(d.nLargest, kTolerance);
            EXPECT_GT(d.nPixels, 0) << "drawn by cairo, not by the thin strokes";
            // Guards against a setting whose clip or transform hides nearly the whole drawing.
            EXPECT_GT(d.nInked, 100);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    ASSERT_EQ(thin.Raw(x, y) >> 24, SpareOf(x, y)) << x << "," << y;

            // 24-bit pixels have no spare byte and are packed three bytes apart, so the same
            // strokes are drawn again into that layout.
            gdiptest::CRgbTestDib thin24(kWidth, kHeight), cairo24(kWidth, kHeight);
            thin24.Fill([](int, int) { return DWORD(0xF0F0F0); });
            cairo24.Fill([](int, int) { return DWORD(0xF0F0F0); });
            DrawCase(thin24.DC(), c, setting, true);
            DrawCase(cairo24.DC(), c, setting, false);
            const Difference d24 = Compare([&](int x, int y) { return thin24.Rgb(x, y); },
                                           [&](int x, int y) { return cairo24.Rgb(x, y); }, 0xF0F0F0);
            EXPECT_LE(d24.nLargest, kTolerance);
            EXPECT_GT(d24.nPixels, 0);
            // Both bitmaps started from the same grey and took the same coverage, so the colours
            // must be equal and not merely close.
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    ASSERT_EQ(thin24.Rgb(x, y), thin.Rgb(x, y)) << x << "," << y;
        }
    }
}

TEST(ThinStrokeRaster, WideDashedAndStretchedStrokesStayWithCairo)
{
    using namespace thinstroketest;
    // Each change alters one thing about a plain line of width 1: width, dashes, uneven scaling,
    // an anchor cap or the smoothing.
    const std::function<void(Gdiplus::Pen&, Gdiplus::Graphics&)> kChanges[] = {
        [](Gdiplus::Pen& pen, Gdiplus::Graphics&) { pen.SetWidth(2.5f); },
        [](Gdiplus::Pen& pen, Gdiplus::Graphics&) { pen.SetDashStyle(Gdiplus::DashStyleDash); },
        [](Gdiplus::Pen&, Gdiplus::Graphics& g) { g.ScaleTransform(1.0f, 0.5f); },
        [](Gdiplus::Pen& pen, Gdiplus::Graphics&) { pen.SetStartCap(Gdiplus::LineCapArrowAnchor); },
        [](Gdiplus::Pen&, Gdiplus::Graphics& g) { g.SetSmoothingMode(Gdiplus::SmoothingModeNone); },
    };
    for (const auto& change : kChanges) {
        gdiptest::CTestDib thin(kWidth, kHeight), cairo(kWidth, kHeight);
        // This first call is there to fetch the setting to put back; the loop then sets the switch
        // itself.
        const bool bWas = Gdiplus::EnableThinStrokes(true);
        for (bool bThin : {true, false}) {
            Gdiplus::EnableThinStrokes(bThin);
            // Made inside the loop, so it is destroyed, its drawing finished, before the pixels
            // are read.
            Gdiplus::Graphics g(bThin ? thin.DC() : cairo.DC());
            g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
            Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), 1);
            // Has to follow SetSmoothingMode, or the change that turns smoothing off would be
            // overwritten.
            change(pen, g);
            g.DrawLine(&pen, 10.2f, 10.7f, 100.6f, 77.3f);
        }
        Gdiplus::EnableThinStrokes(bWas);
        // With the stroke left to cairo the switch must make no difference, so the match is exact
        // and includes the top byte, with no tolerance.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(thin.Raw(x, y), cairo.Raw(x, y)) << x << "," << y;
    }
}
