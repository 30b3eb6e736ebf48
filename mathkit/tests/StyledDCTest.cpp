/*
 * Checks styled lines, fills, regions and text underlines by drawing on small surfaces and reading
 * the pixels back. A line style is set on a wrapper around the DC, which then strokes the figures,
 * while the free functions take the style or fill directly. Expected positions are worked out for
 * 96 dpi with widths in hundredths of a millimetre. Tests that scale by the view, and the fills,
 * create an active view first and keep it for the whole test. The final cases go to the ends of
 * the coordinate range, where the arithmetic matters more than the picture.
 */
#include "mathkit/StyledDC.h"

#include <gtest/gtest.h>

#include <optional>

#include "graphics/LineAttr.h"
#include "platform/gdi/GdiObject.h"
#include "mathkit/SelectionHandles.h"
#include "mathkit/tests/StyledTestSurface.h"

namespace {

// The defaults give a plain single line, so a test names only the property it is about.
LineAttr StyledTestStyle(BYTE byKind, DWORD nWidth, DWORD dwPenFlags = kPenEndCapSquare, BYTE byStyle = 0)
{
    LineAttr style;
    style.byDashType = byKind;
    style.nWidth = nWidth;
    style.dwPenFlags = dwPenFlags;
    style.byStyle = byStyle;
    return style;
}

void StyledTestLine(CDC* pDC, const LineAttr& style, ViewScale scale, POINT a, POINT b)
{
    StyledDC dc(pDC);
    dc.SetLineStyle(&style, scale);
    dc.MoveTo(a);
    dc.LineTo(b);
}

} // namespace

TEST(StyledDC, DashKindTwoOfOneMillimetreIsAThreePixelPenNineOnThreeOff)
{
    CStyledSurface surface(64, 20);
    // The pixel counts below hold only at this resolution, so the test stops here at any other.
    ASSERT_EQ(surface.DC()->GetDeviceCaps(LOGPIXELSX), 96);
    const LineAttr style = StyledTestStyle(2, 100);
    {
        StyledDC dc(surface.DC());
        dc.SetLineStyle(&style, ViewScale::None);
        // 100 * 96 / 2540 is 3.78, and the fraction is dropped. Dash and gap follow the pen width:
        // 3 * 3 = 9 on and 1 * 3 = 3 off.
        EXPECT_EQ(dc.GetPenWidth(), 3.0f);
        dc.MoveTo(0, 10);
        dc.LineTo(60, 10);
    }
    // Across the stroke: three rows.
    EXPECT_FALSE(surface.IsInked(4, 8));
    for (int y = 9; y <= 11; ++y)
        EXPECT_EQ(surface.At(4, y), 0u) << y;
    EXPECT_FALSE(surface.IsInked(4, 12));
    // Along it: dashes of 9 from x = 0 and 12, gaps of 3 from x = 9 and 21.
    for (int period = 0; period < 2; ++period) {
        const int x0 = 12 * period;
        // The first pixel of the dash and the first of the gap are left out, since smoothing may
        // cover them only in part. The sum below accounts for them.
        for (int x = x0 + 1; x <= x0 + 8; ++x)
            EXPECT_EQ(surface.At(x, 10), 0u) << x;
        EXPECT_FALSE(surface.IsInked(x0 + 10, 10));
        EXPECT_FALSE(surface.IsInked(x0 + 11, 10));
        int nInk = 0;
        for (int x = x0; x < x0 + 12; ++x)
            nInk += surface.Darkness(x, 10);
        // Darkness runs to 255 for a fully inked pixel, so the sum over one period of 12 counts
        // whole pixels of ink.
        EXPECT_NEAR(nInk / 255.0, 9.0, 0.1);
    }
}

TEST(StyledDC, KindZeroPaintsNothingWhileTheOpenPathReceivesTheFigure)
{
    CStyledSurface surface(40, 40);
    const LineAttr style = StyledTestStyle(kDashNone, 200);
    CDC* pDC = surface.DC();
    pDC->BeginPath();
    StyledTestLine(pDC, style, ViewScale::ByView, {5, 5}, {30, 30});
    DrawLineWithStyle(pDC, {5, 30}, {30, 5}, &style);
    pDC->EndPath();
    // Two causes keep the surface blank: the style has no stroke, and an open path records instead
    // of painting.
    EXPECT_EQ(surface.CountInked(), 0);
    POINT points[8];
    BYTE types[8];
    // Each of the two lines adds a move and a line point, which makes four. Points 0 and 1 belong
    // to the first line, 2 and 3 to the second.
    ASSERT_EQ(pDC->GetPath(points, types, 8), 4);
    EXPECT_EQ(points[0].x, 5);
    EXPECT_EQ(points[1].x, 30);
    EXPECT_EQ(points[3].y, 5);
}

TEST(StyledDC, PenFlagsChooseRoundOrFlatEnds)
{
    struct CapCase {
        DWORD dwFlags;
        bool bRound;
    };
    // 0x300 contains the bit of 0x200 yet ends flat, so the flags are compared as one value and
    // not tested bit by bit.
    static const CapCase kCases[] = {{0x200, true}, {0x100, false}, {0x000, false}, {0x300, false}};
    for (const CapCase& c : kCases) {
        SCOPED_TRACE(c.dwFlags);
        CStyledSurface surface(50, 20);
        StyledTestLine(surface.DC(), StyledTestStyle(kDashSolid, 200, c.dwFlags), ViewScale::None, {10, 10}, {30, 10});
        EXPECT_EQ(surface.At(20, 10), 0u);
        // The pen is 7 pixels wide, 200 * 96 / 2540 cut down, so a round end reaches about 3.5
        // past the line. Pixel 32 is then inked, and so is 8 at the other end.
        EXPECT_EQ(surface.IsInked(32, 10), c.bRound);
        EXPECT_EQ(surface.IsInked(8, 10), c.bRound);
    }
}

TEST(StyledDC, AWidthOfZeroThroughTheViewStillDrawsOnePixel)
{
    CActiveViewAt96 view;
    CStyledSurface surface(40, 20);
    const LineAttr style = StyledTestStyle(kDashSolid, 0);
    StyledDC dc(surface.DC());
    dc.SetLineStyle(&style, ViewScale::ByView);
    // Without a lower limit the scaled width would be 0 and the line would vanish.
    EXPECT_EQ(dc.GetPenWidth(), 1.0f);
    dc.MoveTo(5, 10);
    dc.LineTo(35, 10);
    EXPECT_EQ(surface.At(20, 10), 0u);
    EXPECT_FALSE(surface.IsInked(20, 9));
    EXPECT_FALSE(surface.IsInked(20, 11));
}

TEST(StyledDC, CompoundDoubleLineLeavesItsMiddleOpen)
{
    CStyledSurface surface(60, 40);
    // 300 hundredths of a millimetre at 96 dpi: 11 pixels, strips 0..0.33 and 0.66..1.
    StyledTestLine(surface.DC(), StyledTestStyle(kDashSolid, 300, kPenEndCapSquare, 1), ViewScale::None, {5, 20},
                   {55, 20});
    // 11 pixels centred on 20 cover rows 15 to 25. The strips take roughly the first and last four
    // rows, so 16 and 24 are inked and 20 falls in the gap.
    EXPECT_EQ(surface.At(30, 16), 0u);
    EXPECT_EQ(surface.At(30, 24), 0u);
    EXPECT_FALSE(surface.IsInked(30, 20));
}

TEST(StyledDC, ArcFollowsTheContextsArcIntoThePathAndPaintsTheSameCurve)
{
    CStyledSurface surface(60, 60);
    CDC* pDC = surface.DC();
    const RECT rc = {10, 10, 50, 50};
    const LineAttr style = StyledTestStyle(kDashSolid, 100);
    {
        StyledDC dc(pDC);
        dc.SetLineStyle(&style, ViewScale::None);
        // From the right end counter-clockwise to the left end: the upper half.
        dc.Arc(&rc, 50, 30, 10, 30);
    }
    EXPECT_EQ(surface.At(30, 10), 0u);
    EXPECT_FALSE(surface.IsInked(30, 49));
    // The centre stays clear because an arc is only the curve, without lines to the middle.
    EXPECT_FALSE(surface.IsInked(30, 30));
}

TEST(StyledDC, PolyDrawCompatFollowsThePointTypes)
{
    CStyledSurface surface(40, 40);
    CDC* pDC = surface.DC();
    const POINT points[] = {{5, 5}, {30, 5}, {30, 30}};
    const BYTE types[] = {PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
    // Without points there is nothing to draw, and the call reports failure.
    EXPECT_FALSE(PolyDrawCompat(pDC, points, types, 0));
    ASSERT_TRUE(PolyDrawCompat(pDC, points, types, 3));
    EXPECT_TRUE(surface.IsInked(15, 5));   // first line
    EXPECT_TRUE(surface.IsInked(30, 15));  // second
    EXPECT_TRUE(surface.IsInked(15, 15));  // the closing line back to the figure start
    EXPECT_FALSE(surface.IsInked(5, 30));
}

TEST(StyledDC, HatchedStripsPaintOnlyTheStripsOfKnownPatterns)
{
    const RECT rc = {10, 10, 30, 30};
    for (int nPattern : {0, 1, 2, -1}) {
        SCOPED_TRACE(nPattern);
        CStyledSurface surface(40, 40);
        DrawHatchedStrips(surface.DC(), &rc, SIZE{4, 4}, nPattern);
        // The strips lie in a band 4 wide around the rectangle, from 6 to 34. Subtracting the
        // inner count leaves only the band; the next two checks show that neither the inside nor
        // the area beyond the band is touched.
        const int nStrips = surface.CountInked(6, 6, 34, 34) - surface.CountInked(10, 10, 30, 30);
        EXPECT_EQ(surface.CountInked(10, 10, 30, 30), 0);
        EXPECT_EQ(surface.CountInked() - surface.CountInked(6, 6, 34, 34), 0);
        if (nPattern == 0 || nPattern == 1)
            EXPECT_GT(nStrips, 0);
        else
            EXPECT_EQ(nStrips, 0);
    }
}

TEST(StyledDC, FillRegionWithMaskModeMasksBothFillAndFrame)
{
    CActiveViewAt96 view;
    struct MaskCase {
        BYTE byMode;
        DWORD dwFrame;
        DWORD dwInside;
    };
    // Cyan under a magenta fill and a yellow frame, as 0x00RRGGBB: masked, the fill leaves blue
    // and the frame over it black; copied, each keeps its own colour.
    static const MaskCase kCases[] = {{0, 0xFFFF00, 0xFF00FF}, {1, 0x000000, 0x0000FF}};
    for (const MaskCase& c : kCases) {
        SCOPED_TRACE(c.byMode);
        CStyledSurface surface(40, 40, 0x00FFFF);
        SFillStyle fill(kFillSolid, RGB(255, 0, 255), 0, -1);
        // 1 selects masking and 0 plain copying, for the fill and for its border alike.
        fill.bTransparent = c.byMode;
        SFillBorder border;
        border.nType = kFillSolid;
        border.crColor = RGB(255, 255, 0);
        border.nThicknessX = border.nThicknessY = 100;  // 4 pixels at 100 %
        const RECT rc = {10, 10, 30, 30};
        const int nRop = surface.DC()->GetROP2();
        FillRectStyled(surface.DC(), &rc, &fill, &border);
        EXPECT_EQ(surface.At(11, 20), c.dwFrame);
        EXPECT_EQ(surface.At(20, 20), c.dwInside);
        EXPECT_EQ(surface.At(5, 5), 0x00FFFFu);
        // Masking needs another raster mode during the drawing; the caller's own mode has to be
        // back afterwards.
        EXPECT_EQ(surface.DC()->GetROP2(), nRop);
    }
}

TEST(StyledDC, RegionRowExtentGivesBothEndsAtTheRowsTop)
{
    CRgn region;
    region.CreateRectRgn(10, 20, 50, 60);
    POINT left, right;
    // Only the y of the point selects the row: x = 0 lies left of the region, and the row is still
    // found.
    ASSERT_TRUE(GetRegionRowExtent(POINT{0, 30}, &region, &left, &right));
    EXPECT_EQ(left.x, 10);
    EXPECT_EQ(right.x, 50);
    EXPECT_EQ(left.y, 30);
    EXPECT_EQ(right.y, 30);
    // The bottom edge is not part of a region, so row 60 is already outside, though 50 is reported
    // above as the right end.
    EXPECT_FALSE(GetRegionRowExtent(POINT{0, 60}, &region, &left, &right));
}

// A path a million pixels across becomes a region only of what a sight covers: the DC's clip,
// moved by the viewport origin, or a rectangle within a sight standing already.
TEST(StyledDC, RegionsMadeWithinASightCoverOnlyItsPixels)
{
    CStyledSurface surface(40, 30);
    CDC* pDC = surface.DC();
    (void)pDC->SetViewportOrg(5, 0);
    // Traces a square far larger than any sight, so the box of the resulting region shows the
    // sight's limits and not the figure's. A failed conversion is reported as an empty region.
    auto boxOfHugeSquare = [&](RECT* pBox) {
        pDC->BeginPath();
        const RECT rc{-1000000, -1000000, 1000000, 1000000};
        DrawRectAsPolygon(pDC, &rc);
        pDC->EndPath();
        CRgn region;
        if (!PathToRegionAtOrigin(pDC, &region))
            return NULLREGION;
        return region.GetRgnBox(pBox);
    };
    struct Case {
        // Given in device pixels; a right edge of 0 marks the case that uses the DC's own sight.
        RECT rcOuter;   // a rectangle sight, or none for the DC's own
        RECT rcInner;
        // In logical units. In the last case the two sights share 105 to 110 across and 200 to 205
        // down, and the shift by 5 turns the first pair into 100 to 105.
        RECT rcExpected;   // what the region covers, within the margin of two pixels
    };
    const Case kCases[] = {
        {{0, 0, 0, 0}, {0, 0, 0, 0}, {-5, 0, 35, 30}},
        {{100, 200, 110, 210}, {0, 0, 0, 0}, {95, 200, 105, 210}},
        {{100, 200, 110, 210}, {105, 0, 400, 205}, {100, 200, 105, 205}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.rcOuter.left);
        RECT rcBox{};
        if (c.rcOuter.right == 0) {
            const CRegionSight sight(pDC);
            ASSERT_EQ(boxOfHugeSquare(&rcBox), SIMPLEREGION);
        } else {
            const CRegionSight outer(c.rcOuter);
            // The inner sight is built only when the case has one. Being declared later, it is
            // also destroyed before the outer one it was narrowed by.
            std::optional<CRegionSight> inner;
            if (c.rcInner.right != 0)
                inner.emplace(c.rcInner);
            ASSERT_EQ(boxOfHugeSquare(&rcBox), SIMPLEREGION);
        }
        EXPECT_NEAR(rcBox.left, c.rcExpected.left, 2);
        EXPECT_NEAR(rcBox.top, c.rcExpected.top, 2);
        EXPECT_NEAR(rcBox.right, c.rcExpected.right, 2);
        EXPECT_NEAR(rcBox.bottom, c.rcExpected.bottom, 2);
    }
    // Sights that do not meet make no region at all.
    const CRegionSight outer(RECT{0, 0, 10, 10});
    const CRegionSight inner(RECT{50, 50, 60, 60});
    RECT rcBox{};
    EXPECT_NE(boxOfHugeSquare(&rcBox), SIMPLEREGION);
}

TEST(StyledDC, UnderlinesDrawTheirKindsBelowOrAboveTheRun)
{
    CActiveViewAt96 view;
    const CUnitMapper* pMapper = GetUnitConverter(0);
    const RECT run = {10, 10, 90, 30};
    // Font height 240: w = 20, d = 2; kind 2 is one 1-pixel line at bottom + (d + 1) / 2.
    {
        CStyledSurface surface(100, 40);
        // The kind sits above the three lowest bits of the argument, hence the shift. With d = 2
        // the offset is 3 / 2 = 1 in whole numbers, which puts the line at 30 + 1 = 31.
        DrawTextUnderline(surface.DC(), 240, 2 << 3, pMapper, &run, TRUE);
        EXPECT_EQ(surface.At(50, 31), 0u);
        EXPECT_EQ(surface.CountInked(0, 0, 100, 31), 0);
        EXPECT_EQ(surface.CountInked(0, 32, 100, 40), 0);
    }
    {
        CStyledSurface surface(100, 40);
        DrawTextUnderline(surface.DC(), 240, 2 << 3, pMapper, &run, FALSE);
        // FALSE places the line on the other side of the bottom edge, at 30 - 1 = 29.
        EXPECT_EQ(surface.At(50, 29), 0u);
    }
    // Kind 1 is the font's own underline; kinds past 17 draw nothing.
    for (int nKind : {0, 1, 18, 31}) {
        CStyledSurface surface(100, 40);
        DrawTextUnderline(surface.DC(), 240, nKind << 3, pMapper, &run, TRUE);
        EXPECT_EQ(surface.CountInked(), 0) << nKind;
    }
    // Kind 17: two waves, the second d lower than the first.
    {
        CStyledSurface surface(100, 50);
        DrawTextUnderline(surface.DC(), 240, 17 << 3, pMapper, &run, TRUE);
        EXPECT_GT(surface.CountInked(), 0);
        EXPECT_EQ(surface.CountInked(0, 0, 100, 30), 0);
        // Both waves have to fit between rows 30 and 37, directly under the run.
        EXPECT_EQ(surface.CountInked(0, 38, 100, 50), 0);
    }
}

TEST(StyledDC, WaveLinesOfNoSizeOrNoWholeCellDrawNothing)
{
    const LineAttr style = StyledTestStyle(kDashSolid, 25);
    struct WaveCase {
        POINT b;
        SIZE wave;
        bool bDraws;
    };
    // The second case has no height and the first no cell width. The third is 5 long, less than
    // one cell of 8, while the last has room for ten cells.
    static const WaveCase kCases[] = {
        {{90, 20}, {0, 6}, false}, {{90, 20}, {8, 0}, false}, {{15, 20}, {8, 6}, false}, {{90, 20}, {8, 6}, true}};
    for (const WaveCase& c : kCases) {
        // A null style is allowed and must follow the same limits. The cast is needed because the
        // elements of the list have to share one type.
        for (const LineAttr* pStyle : {&style, static_cast<const LineAttr*>(nullptr)}) {
            CStyledSurface surface(100, 40);
            DrawWaveLine(surface.DC(), POINT{10, 20}, c.b, c.wave, pStyle);
            EXPECT_EQ(surface.CountInked() > 0, c.bDraws) << c.wave.cx << " " << c.wave.cy;
            // A wave stays within half its height of the axis.
            EXPECT_EQ(surface.CountInked(0, 0, 100, 16), 0);
            EXPECT_EQ(surface.CountInked(0, 25, 100, 40), 0);
        }
    }
}

TEST(StyledDC, PiesFillTheSectorBetweenTheirEnds)
{
    CActiveViewAt96 view;
    SFillStyle fill(kFillSolid, RGB(0, 0, 0), 0, -1);
    // From the right end counter-clockwise to the top: the upper right quarter.
    {
        CStyledSurface surface(60, 60);
        // The two end points give directions only; the radius is passed separately. The samples
        // lie 8 across and 8 down from the centre, one in each quarter and well within 20.
        FillPieStyled(surface.DC(), {30, 30}, {50, 30}, {30, 10}, 20, &fill, nullptr);
        EXPECT_EQ(surface.At(38, 22), 0u);
        EXPECT_FALSE(surface.IsInked(22, 38));
        EXPECT_FALSE(surface.IsInked(22, 22));
        EXPECT_FALSE(surface.IsInked(38, 38));
    }
    // Ends in the same direction: the whole circle.
    {
        CStyledSurface surface(60, 60);
        // 45,30 is nearer to the centre than 50,30 but in the same direction, which gives a full
        // turn and not an empty sector.
        FillPieStyled(surface.DC(), {30, 30}, {50, 30}, {45, 30}, 20, &fill, nullptr);
        for (POINT p : {POINT{38, 22}, POINT{22, 38}, POINT{22, 22}, POINT{38, 38}})
            EXPECT_EQ(surface.At(p.x, p.y), 0u) << p.x << "," << p.y;
        EXPECT_FALSE(surface.IsInked(5, 5));
    }
    // An elliptic arc with a fill: its pie first, then the arc itself.
    {
        CStyledSurface surface(60, 60);
        const RECT rc = {10, 10, 50, 50};
        const LineAttr style = StyledTestStyle(kDashSolid, 25);
        SFillStyle grey(kFillSolid, RGB(128, 128, 128), 0, -1);
        // Angles are in hundredths of a degree, counter-clockwise from the right, so 0 to 9000 is
        // the upper right quarter.
        DrawEllipseArcStyled(surface.DC(), &rc, 0, 9000, 0, &style, &grey);
        EXPECT_EQ(surface.At(38, 22), 0x808080u);
        EXPECT_FALSE(surface.IsInked(22, 38));
        EXPECT_TRUE(surface.IsInked(30, 10));  // the arc at the top
        // A default-made fill style paints nothing, so only the arc is drawn and the sector stays
        // clear.
        SFillStyle none;
        CStyledSurface plain(60, 60);
        DrawEllipseArcStyled(plain.DC(), &rc, 0, 9000, 0, &style, &none);
        EXPECT_FALSE(plain.IsInked(38, 22));
    }
}

TEST(StyledDC, FiguresAtTheEndsOfTheCoordinateRangeDrawNothingInView)
{
    CActiveViewAt96 view;
    const LineAttr style = StyledTestStyle(kDashSolid, 25);
    SFillStyle fill(kFillSolid, RGB(0, 0, 0), 0, -1);
    // Five below the largest int, so adding the radius of 11 would overflow in 32 bits. The end
    // points step back by 11 instead, which keeps the test's own arithmetic in range.
    const POINT ptFar = {2147483647 - 5, 2147483647 - 5};
    // The smallest int is written as a difference because 2147483648 is not an int literal. The
    // width of this rectangle, 4294967295, does not fit in an int either.
    const RECT rcWhole = {-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647};
    CStyledSurface surface(32, 32);
    CDC* pDC = surface.DC();
    FillPieStyled(pDC, ptFar, POINT{ptFar.x, ptFar.y - 11}, POINT{ptFar.x - 11, ptFar.y}, 11, &fill, nullptr);
    DrawArcStyled(pDC, ptFar, 11, POINT{ptFar.x, ptFar.y - 11}, POINT{ptFar.x - 11, ptFar.y}, &style, FALSE);
    DrawArcPlain(pDC, ptFar, 11, POINT{ptFar.x, ptFar.y - 11}, POINT{ptFar.x - 11, ptFar.y});
    DrawContactCircle(pDC, ptFar, 11, TRUE);
    DrawFilledDot(pDC, ptFar, 11, TRUE);
    DrawHatchedStrips(pDC, &rcWhole, SIZE{20, 20}, 0);
    // Has to stand before the calls below, which may leave ink on the same surface.
    EXPECT_EQ(surface.CountInked(), 0);
    // A rectangle across the whole range takes its middle and extents in 64 bits; what the
    // anti-aliased stroke makes of a curve that far out is the surface's, so only the
    // sanitizers judge these.
    StyledDC styled(pDC);
    styled.SetLineStyle(&style, ViewScale::ByView);
    styled.Ellipse(&rcWhole);
    styled.Arc(&rcWhole, 0, 0, 10, 0);
    DrawEllipseArcStyled(pDC, &rcWhole, 0, 9000, 0, &style, nullptr);
}
