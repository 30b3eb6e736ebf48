// The aliased primitives' pixel rules on small surfaces.

#include <vector>

#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/tests/GdiTestSurface.h"

TEST(Raster, RectangleWithOnePixelPenStaysInsideLeftTopToRightBottomMinusOne)
{
    CTestSurface s(6, 6);
    // Without a brush only the outline is drawn, so the picture shows the pen's pixels alone.
    SelectObject(s.DC(), GetStockObject(NULL_BRUSH));
    // Right and bottom are exclusive: a box to 4, 4 has its last column and row at 3.
    Rectangle(s.DC(), 0, 0, 4, 4);
    EXPECT_EQ(s.Picture(),
              "####..\n"
              "#..#..\n"
              "#..#..\n"
              "####..\n"
              "......\n"
              "......\n");
}

TEST(Raster, NullPenRectangleLosesOneMoreRowAndColumn)
{
    CTestSurface s(6, 6);
    SelectObject(s.DC(), GetStockObject(NULL_PEN));
    SelectObject(s.DC(), GetStockObject(BLACK_BRUSH));
    // The fill stops at column and row 3. Number 4 is where the pen's outline would run, and a
    // null pen leaves it unpainted, so 3 * 3 pixels remain.
    Rectangle(s.DC(), 1, 1, 5, 5);
    EXPECT_EQ(s.Picture(),
              "......\n"
              ".###..\n"
              ".###..\n"
              ".###..\n"
              "......\n"
              "......\n");
    // FillRect covers left..right-1 in full.
    s.Fill(kPixelWhite);
    const RECT rc{1, 1, 5, 5};
    FillRect(s.DC(), &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Columns and rows 1 to 4 are filled, 4 * 4 = 16 pixels, against 9 for the rectangle with the
    // same corners.
    EXPECT_EQ(s.Count(kPixelBlack), 16);
}

TEST(Raster, ANullPensLinesAndCurvesDrawNothingButMoveTheCurrentPositionAndStillMakeAPath)
{
    CTestSurface s(8, 8);
    SelectObject(s.DC(), GetStockObject(NULL_PEN));
    const POINT line[2] = {{6, 1}, {6, 6}};
    const POINT curve[3] = {{1, 7}, {7, 7}, {2, 3}};
    MoveToEx(s.DC(), 1, 1, nullptr);
    LineTo(s.DC(), 5, 1);
    PolylineTo(s.DC(), line, 2);
    // A Bezier curve takes its points in threes, two controls and an end point. The current
    // position therefore ends at 2, 3, the last of them.
    PolyBezierTo(s.DC(), curve, 3);
    EXPECT_EQ(s.Count(kPixelBlack), 0);
    POINT pt{};
    GetCurrentPositionEx(s.DC(), &pt);
    EXPECT_EQ(pt.x, 2);
    EXPECT_EQ(pt.y, 3);
    // Inside a path bracket the same calls still make the path, which a black brush then fills.
    SelectObject(s.DC(), GetStockObject(BLACK_BRUSH));
    // Calls in a bracket are recorded instead of drawn, and the null pen still selected must not
    // stop that.
    BeginPath(s.DC());
    MoveToEx(s.DC(), 1, 1, nullptr);
    LineTo(s.DC(), 7, 1);
    // Passes only the second point, 6, 6, so the figure runs from 1, 1 to 7, 1 and on to 6, 6.
    PolylineTo(s.DC(), line + 1, 1);
    const POINT back[3] = {{5, 6}, {3, 6}, {1, 6}};
    // All points of the curve lie on y = 6, which makes it a straight lower edge back to 1, 6.
    // CloseFigure then adds the left side.
    PolyBezierTo(s.DC(), back, 3);
    CloseFigure(s.DC());
    EndPath(s.DC());
    FillPath(s.DC());
    // The figure is 6 wide at the top, 5 at the bottom and 5 high, an area of about 27 pixels; the
    // bound leaves room for the edge rules.
    EXPECT_GT(s.Count(kPixelBlack), 20);
}

// Covers both directions along a row, a column, a diagonal and a line of no length. From 5, 3 to
// 0, 3 the pixels 5 down to 1 are drawn, so the one left out is at the end of the line and not at
// its right.
TEST(Raster, LineToLeavesTheLastPixelOut)
{
    struct Case {
        POINT from, to;
        int nPixels;
        POINT ptLast;  // the last pixel drawn
    };
    static const Case kCases[] = {{{0, 0}, {5, 0}, 5, {4, 0}},
                                  {{5, 3}, {0, 3}, 5, {1, 3}},
                                  {{2, 0}, {2, 6}, 6, {2, 5}},
                                  {{0, 0}, {4, 4}, 4, {3, 3}},
                                  {{3, 3}, {3, 3}, 0, {0, 0}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
        CTestSurface s(8, 8);
        MoveToEx(s.DC(), c.from.x, c.from.y, nullptr);
        LineTo(s.DC(), c.to.x, c.to.y);
        EXPECT_EQ(s.Count(kPixelBlack), c.nPixels);
        EXPECT_EQ(s.At(c.to.x, c.to.y), kPixelWhite);
        // A line of no length has no last pixel, and its ptLast is only a filler.
        if (c.nPixels > 0) {
            EXPECT_EQ(s.At(c.ptLast.x, c.ptLast.y), kPixelBlack);
        }
        POINT pt{};
        // The position moves to the end point although that pixel isn't drawn. The next LineTo
        // starts there and paints it, so joined lines paint their shared pixel once, which matters
        // for XOR pens.
        GetCurrentPositionEx(s.DC(), &pt);
        EXPECT_EQ(pt.x, c.to.x);
        EXPECT_EQ(pt.y, c.to.y);
    }
}

TEST(Raster, XorPenDrawnTwiceRestoresEveryPixel)
{
    CTestSurface s(24, 24);
    // Every pixel gets a colour from its place, so a wrong restore shows anywhere. The largest
    // value is 230 in each channel, which fits a byte.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            s.Set(x, y, DWORD(x * 10) << 16 | DWORD(y * 10) << 8 | DWORD((x + y) * 5));
    const auto before = s.Snapshot();
    HPEN hPen = CreatePen(PS_SOLID, 3, RGB(0x12, 0x34, 0x56));
    HGDIOBJ hOldPen = SelectObject(s.DC(), hPen);
    // A brush makes the ellipse and the polygon paint their insides too, so fills are tested along
    // with outlines.
    SelectObject(s.DC(), GetStockObject(GRAY_BRUSH));
    // XOR undoes itself, d ^ p ^ p = d, provided both passes touch the same pixels equally often.
    // Shapes may overlap within a pass, since the second pass repeats the overlap.
    SetROP2(s.DC(), R2_XORPEN);
    const POINT arr[] = {{2, 2}, {20, 5}, {8, 20}, {3, 10}};
    for (int pass = 0; pass < 2; ++pass) {
        Polyline(s.DC(), arr, 4);
        Ellipse(s.DC(), 4, 4, 18, 15);
        Polygon(s.DC(), arr, 4);
        // Without this check drawing nothing at all would pass.
        if (pass == 0) {
            EXPECT_NE(s.Snapshot(), before);
        }
    }
    EXPECT_EQ(s.Snapshot(), before);
    // The pen has to leave the DC before it is deleted.
    SelectObject(s.DC(), hOldPen);
    DeleteObject(hPen);
}

TEST(Raster, BinaryRasterOperationsFollowTheirBitFunctions)
{
    // Pen 0x0F0F0F over destination 0x330033 for each of the 16 modes.
    const DWORD p = 0x0F0F0F, d = 0x330033;
    // The modes are numbered 1 to 16, and mode - 1 is a truth table with one bit for each pair of
    // pen and destination bit. The two colours together contain all four pairs. For R2_XORPEN,
    // mode 7, t is 6: the terms for t & 2 and t & 4 give p ^ d = 0x3C0F3C.
    for (int nMode = R2_BLACK; nMode <= R2_WHITE; ++nMode) {
        SCOPED_TRACE(nMode);
        const int t = nMode - 1;
        DWORD expected = 0;
        if (t & 1) expected |= ~p & ~d;
        if (t & 2) expected |= ~p & d;
        if (t & 4) expected |= p & ~d;
        if (t & 8) expected |= p & d;
        // The complements also set the top byte, which isn't part of the colour.
        expected &= 0xFFFFFF;
        CTestSurface s(3, 1, d);
        HPEN hPen = CreatePen(PS_SOLID, 1, RGB(0x0F, 0x0F, 0x0F));
        SelectObject(s.DC(), hPen);
        SetROP2(s.DC(), nMode);
        MoveToEx(s.DC(), 0, 0, nullptr);
        // Draws pixels 0 and 1. Pixel 2 is the end point and keeps the destination colour, which
        // the second check uses.
        LineTo(s.DC(), 2, 0);
        EXPECT_EQ(s.At(0, 0), expected);
        EXPECT_EQ(s.At(2, 0), d);
        SelectObject(s.DC(), GetStockObject(BLACK_PEN));
        DeleteObject(hPen);
    }
}

TEST(Raster, WindingAndAlternatePentagramsDifferExactlyInTheInnerPentagon)
{
    const POINT star[] = {{20, 1}, {32, 38}, {1, 14}, {39, 14}, {8, 38}};
    CTestSurface alternate(40, 40), winding(40, 40);
    // Both surfaces get the same star and differ only in the fill mode. The points go to every
    // second tip, so the outline crosses itself.
    for (CTestSurface* s : {&alternate, &winding}) {
        SelectObject(s->DC(), GetStockObject(NULL_PEN));
        SelectObject(s->DC(), GetStockObject(BLACK_BRUSH));
        SetPolyFillMode(s->DC(), s == &winding ? WINDING : ALTERNATE);
        Polygon(s->DC(), star, 5);
    }
    // The pixels only WINDING fills form one blob around the centre, inside the star's hull.
    int nOnlyWinding = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool a = alternate.At(x, y) == kPixelBlack, w = winding.At(x, y) == kPixelBlack;
            // ALTERNATE may never fill a pixel which WINDING leaves out.
            EXPECT_FALSE(a && !w) << x << "," << y;
            if (w && !a) {
                ++nOnlyWinding;
                // The bounds enclose the inner pentagon; its top side lies on the star's
                // horizontal edge at y = 14.
                EXPECT_GE(y, 14) << x << "," << y;
                EXPECT_LE(y, 30) << x << "," << y;
                EXPECT_GE(x, 9) << x << "," << y;
                EXPECT_LE(x, 31) << x << "," << y;
            }
        }
    EXPECT_GT(nOnlyWinding, 100);
    // The outline goes round the centre twice. Two is even, so ALTERNATE leaves it open, and not
    // zero, so WINDING fills it.
    EXPECT_EQ(alternate.At(20, 20), kPixelWhite);
    EXPECT_EQ(winding.At(20, 20), kPixelBlack);
    // In the upper tip the outline goes round once, so ALTERNATE fills too. This rules out an
    // empty picture.
    EXPECT_EQ(alternate.At(20, 5), kPixelBlack);
}

TEST(Raster, DashedCosmeticPenPaintsGapsInBackgroundOnlyWhenOpaque)
{
    for (int nMode : {OPAQUE, TRANSPARENT}) {
        SCOPED_TRACE(nMode);
        CTestSurface s(30, 1);
        HPEN hPen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
        SelectObject(s.DC(), hPen);
        SetBkMode(s.DC(), nMode);
        SetBkColor(s.DC(), RGB(255, 0, 0));
        MoveToEx(s.DC(), 0, 0, nullptr);
        LineTo(s.DC(), 30, 0);
        // Pixels hold red in the high byte, 0xRRGGBB, while RGB() puts it in the low one, so
        // RGB(255, 0, 0) is read back as 0xFF0000.
        const DWORD dwGap = nMode == OPAQUE ? 0xFF0000 : kPixelWhite;
        // A dot and a gap are three pixels each: 0 to 2 are pen, 3 to 5 gap, 6 to 8 pen. The
        // line's end, 30, lies outside the surface, so all 30 pixels are covered.
        for (int x = 0; x < 30; ++x)
            EXPECT_EQ(s.At(x, 0), (x / 3) % 2 == 0 ? kPixelBlack : dwGap) << x;
        SelectObject(s.DC(), GetStockObject(BLACK_PEN));
        DeleteObject(hPen);
    }
}

TEST(Raster, HatchBrushAlignsToTheBrushOriginInDevicePixels)
{
    CTestSurface s(16, 16);
    HBRUSH hBrush = CreateHatchBrush(HS_VERTICAL, RGB(0, 0, 0));
    const RECT rc{0, 0, 16, 16};
    FillRect(s.DC(), &rc, hBrush);
    // The hatch repeats every 8 pixels with its line in column 4, so 12 is the next one.
    EXPECT_EQ(s.At(4, 0), kPixelBlack);
    EXPECT_EQ(s.At(12, 9), kPixelBlack);
    EXPECT_EQ(s.At(5, 0), kPixelWhite);
    s.Fill(kPixelWhite);
    SetBrushOrgEx(s.DC(), 3, 0, nullptr);
    // The viewport origin moves the drawing, not the pattern.
    SetViewportOrgEx(s.DC(), 1, 0, nullptr);
    // With the viewport moved by 1 these logical columns are device columns 0 to 15, the whole
    // surface again.
    const RECT rcLogical{-1, 0, 15, 16};
    FillRect(s.DC(), &rcLogical, hBrush);
    // Column 4 plus the brush origin 3 is 7, and 15 is one period on. A pattern that followed the
    // viewport would have its line in column 8.
    EXPECT_EQ(s.At(7, 0), kPixelBlack);
    EXPECT_EQ(s.At(15, 3), kPixelBlack);
    EXPECT_EQ(s.At(4, 0), kPixelWhite);
    DeleteObject(hBrush);
}

TEST(Raster, MonoPatternBrushTakesTextColourForZeroBits)
{
    // Rows of a device bitmap are word-aligned: one byte of pixels, one of padding.
    const BYTE arrBits[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
    // Eight rows of two bytes make up the 16 bytes; the rows alternate between 0xAA and 0x55.
    HBITMAP hPattern = CreateBitmap(8, 8, 1, 1, arrBits);
    HBRUSH hBrush = CreatePatternBrush(hPattern);
    DeleteObject(hPattern);  // the brush keeps its own copy
    CTestSurface s(8, 2);
    SetTextColor(s.DC(), RGB(255, 0, 0));
    // Bits of 1 take the background colour, here blue, and bits of 0 the text colour, red.
    SetBkColor(s.DC(), RGB(0, 0, 255));
    const RECT rc{0, 0, 8, 2};
    FillRect(s.DC(), &rc, hBrush);
    // 0xAA: bits 1 at even columns (bit 7 is column 0).
    EXPECT_EQ(s.At(0, 0), 0x0000FFu);
    EXPECT_EQ(s.At(1, 0), 0xFF0000u);
    // Row 1 is 0x55, whose bit 7 is 0, so the colours change places.
    EXPECT_EQ(s.At(0, 1), 0xFF0000u);
    DeleteObject(hBrush);
}

TEST(Raster, EllipseAndRoundRectStayInsideTheirBox)
{
    CTestSurface s(12, 12);
    SelectObject(s.DC(), GetStockObject(BLACK_BRUSH));
    // Right and bottom are exclusive, so the shape may reach column 9 and row 7.
    Ellipse(s.DC(), 2, 2, 10, 8);
    const RECT rcBox{2, 2, 10, 8};
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            if (s.At(x, y) == kPixelBlack) {
                // PtInRect also leaves out the right and bottom edges, which matches the rule
                // under test.
                EXPECT_TRUE(CRect(rcBox).PtInRect(POINT{x, y})) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(s.At(2, 4), kPixelBlack);  // touches the left edge
    EXPECT_EQ(s.At(9, 4), kPixelBlack);  // and right - 1
    EXPECT_EQ(s.At(2, 2), kPixelWhite);  // not the corner
    s.Fill(kPixelWhite);
    // The last two numbers are the width and height of the corner ellipse. The corner pixels stay
    // white, while the middle of each side still touches columns 0 and 11.
    RoundRect(s.DC(), 0, 0, 12, 12, 4, 4);
    EXPECT_EQ(s.At(0, 0), kPixelWhite);
    EXPECT_EQ(s.At(0, 6), kPixelBlack);
    EXPECT_EQ(s.At(11, 11), kPixelWhite);
    EXPECT_EQ(s.At(11, 6), kPixelBlack);
}

TEST(Raster, ArcStartEqualToEndDrawsTheWholeEllipse)
{
    CTestSurface whole(12, 12), arc(12, 12);
    SelectObject(whole.DC(), GetStockObject(NULL_BRUSH));
    Ellipse(whole.DC(), 1, 1, 11, 11);
    // Start and end are the same point. That has to mean a full turn and not an arc of no length.
    Arc(arc.DC(), 1, 1, 11, 11, 11, 6, 11, 6);
    EXPECT_EQ(arc.Snapshot(), whole.Snapshot());
    // A quarter from the right-hand point counter-clockwise to the top point.
    CTestSurface quarter(12, 12);
    // Counter-clockwise is as seen on the screen, where y grows downwards: from the right-hand
    // point the arc goes up to the top.
    Arc(quarter.DC(), 1, 1, 11, 11, 11, 6, 6, 0);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            if (quarter.At(x, y) == kPixelBlack) {
                // Only the upper right quarter may be painted. The bounds allow a pixel around the
                // centre.
                EXPECT_TRUE(x >= 5 && y <= 6) << x << "," << y;
            }
        }
    }
    EXPECT_GT(quarter.Count(kPixelBlack), 4);
}

TEST(Raster, SetPixelAndFloodFill)
{
    CTestSurface s(8, 8);
    EXPECT_EQ(SetPixel(s.DC(), 3, 3, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(s.DC(), 3, 3), RGB(1, 2, 3));
    // A point outside the surface has no colour to return.
    EXPECT_EQ(GetPixel(s.DC(), 9, 9), CLR_INVALID);
    s.Fill(kPixelWhite);
    SelectObject(s.DC(), GetStockObject(NULL_BRUSH));
    // The outline runs through columns and rows 1 to 6 and encloses 4 * 4 = 16 pixels, the count
    // expected below.
    Rectangle(s.DC(), 1, 1, 7, 7);
    HBRUSH hRed = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(s.DC(), hRed);
    // The colour passed is that of the border: the fill spreads from 3, 3 until it meets black.
    EXPECT_TRUE(FloodFill(s.DC(), 3, 3, RGB(0, 0, 0)));
    EXPECT_EQ(s.Count(0xFF0000), 16);
    // The outline must hold the fill in.
    EXPECT_EQ(s.At(0, 0), kPixelWhite);
    // The stock brush takes the red one's place in the DC, so that the red one can be deleted.
    SelectObject(s.DC(), GetStockObject(WHITE_BRUSH));
    DeleteObject(hRed);
}

TEST(Raster, PathRecordsFiguresEvenWithANullPen)
{
    CTestSurface s(10, 10);
    HDC hDC = s.DC();
    SelectObject(hDC, GetStockObject(NULL_PEN));
    BeginPath(hDC);
    // The null pen's rule applies to the recorded shape as well: its far corner is at 5 and not at
    // 6.
    Rectangle(hDC, 1, 1, 6, 6);
    MoveToEx(hDC, 0, 9, nullptr);
    LineTo(hDC, 9, 9);
    EndPath(hDC);
    EXPECT_EQ(s.Count(kPixelBlack), 0);  // nothing drawn while recording
    // Null buffers with a count of 0 ask for the number of points: four for the rectangle and two
    // for the line.
    const int n = GetPath(hDC, nullptr, nullptr, 0);
    ASSERT_EQ(n, 6);
    std::vector<POINT> arrPoints(6);
    std::vector<BYTE> arrTypes(6);
    ASSERT_EQ(GetPath(hDC, arrPoints.data(), arrTypes.data(), n), 6);
    EXPECT_EQ(arrTypes[0], PT_MOVETO);
    // The rectangle's fourth point carries the close flag, so the side back to the start needs no
    // point of its own. Index 4 then starts the second figure.
    EXPECT_EQ(arrTypes[3], PT_LINETO | PT_CLOSEFIGURE);
    EXPECT_EQ(arrTypes[4], PT_MOVETO);
    SelectObject(hDC, GetStockObject(BLACK_PEN));
    SelectObject(hDC, GetStockObject(BLACK_BRUSH));
    // The brush selected now is used, not the one from the time of recording. Filling also uses
    // the path up.
    EXPECT_TRUE(FillPath(hDC));
    EXPECT_EQ(s.At(1, 1), kPixelBlack);
    EXPECT_EQ(s.At(4, 4), kPixelBlack);
    // The fill covers 1 to 4 and leaves out the far edge at 5.
    EXPECT_EQ(s.At(5, 5), kPixelWhite);
    EXPECT_FALSE(FillPath(hDC));  // the path is gone
}

TEST(Raster, ClippedLinesKeepTheirPixelsAndDashPhase)
{
    CTestSurface whole(200, 60), part(50, 60);
    SetViewportOrgEx(part.DC(), -150, 0, nullptr);  // part shows columns 150..199
    // Both surfaces get the same calls in logical coordinates. The part must skip what lies left
    // of column 150 and still enter the dash pattern at the right place.
    for (CTestSurface* s : {&whole, &part}) {
        HPEN hPen = CreatePen(PS_DASHDOT, 1, RGB(0, 0, 0));
        SelectObject(s->DC(), hPen);
        SetBkMode(s->DC(), TRANSPARENT);
        MoveToEx(s->DC(), 0, 3, nullptr);
        LineTo(s->DC(), 199, 41);
        // The second line starts on visible ground and leaves the part on its left side, so
        // clipping is tested at the start of one line and at the end of the other.
        LineTo(s->DC(), 120, 59);
        SelectObject(s->DC(), GetStockObject(BLACK_PEN));
        DeleteObject(hPen);
    }
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(part.At(x, y), whole.At(150 + x, y)) << x << "," << y;
    // Equal but empty pictures would pass the loop above.
    EXPECT_GT(part.Count(kPixelBlack), 10);
}

TEST(Raster, HugeCoordinatesCostOnlyTheVisiblePart)
{
    CTestSurface s(20, 20);
    SelectObject(s.DC(), GetStockObject(BLACK_BRUSH));
    MoveToEx(s.DC(), -2000000000, 10, nullptr);
    // The line is 4,000,000,000 pixels long, more than a 32-bit int holds, and walking it pixel by
    // pixel would take far too long. Only the 20 visible pixels count.
    LineTo(s.DC(), 2000000000, 10);
    EXPECT_EQ(s.Count(kPixelBlack), 20);
    Ellipse(s.DC(), -1000000000, -1000000000, 1000000000, 1000000000);
    // The surface lies near the centre of the ellipse, so the brush fills all 20 * 20 pixels.
    EXPECT_EQ(s.Count(kPixelBlack), 400);
    s.Fill(kPixelWhite);
    // A triangle with its top edge along y = 0 and its tip far below; 10, 5 lies well inside.
    const POINT arr[] = {{-1000000000, 0}, {1000000000, 0}, {0, 1000000000}};
    Polygon(s.DC(), arr, 3);
    EXPECT_EQ(s.At(10, 5), kPixelBlack);
    HPEN hWide = CreatePen(PS_SOLID, 7, RGB(0, 0, 0));
    SelectObject(s.DC(), hWide);
    MoveToEx(s.DC(), 10, -1500000000, nullptr);
    // A pen 7 wide is drawn as an area and not as a row of single pixels. The line is
    // 3,000,000,000 long, again past a 32-bit int, and the call has to cope with it.
    LineTo(s.DC(), 10, 1500000000);
    SelectObject(s.DC(), GetStockObject(BLACK_PEN));
    DeleteObject(hWide);
}

TEST(Raster, CopyPenRowSetsTheColourKeepsTheSpareByteAndStaysInItsSpan)
{
    constexpr DWORD kPen = 0xAB123456;    // its own spare byte is not painted
    constexpr DWORD kGuard = 0x5A5A5A5A;
    // Lengths on both sides of the vector widths, from an address that is not aligned to them.
    for (int nCount : {0, 1, 3, 4, 7, 8, 9, 15, 16, 17, 31, 33}) {
        SCOPED_TRACE(nCount);
        // One guard value before and one after the run catch writes outside it. With a count of 0
        // the two guards are all there is.
        std::vector<DWORD> arr(std::size_t(nCount) + 2, kGuard);
        // Each pixel gets a different top byte: 37 is odd, so i * 37 & 0xFF doesn't repeat within
        // 256 pixels. For i = 7 it is 259 & 0xFF = 3. A vector path that mixed up its lanes would
        // show.
        for (int i = 0; i < nCount; ++i)
            arr[std::size_t(i) + 1] = (DWORD(i * 37 & 0xFF) << 24) | 0x00778899;
        Rop2Row(arr.data() + 1, nCount, kPen, R2_COPYPEN);
        EXPECT_EQ(arr.front(), kGuard);
        EXPECT_EQ(arr.back(), kGuard);
        // The low three bytes come from the pen and the top one from the old pixel, so 0xAB must
        // not appear there by way of the pen.
        for (int i = 0; i < nCount; ++i)
            EXPECT_EQ(arr[std::size_t(i) + 1], (DWORD(i * 37 & 0xFF) << 24) | 0x00123456) << i;
    }
}

// A pattern's colours along a row repeat from wherever the row starts, for runs shorter than
// the pattern, across its wrap and many times over.
TEST(Raster, PatternColoursOfARowRepeatFromTheBrushOrigin)
{
    struct Case {
        int nWidth, nOriginX, x0, nCount;
    };
    // The cases take in runs shorter than the pattern, a wrap in the middle, a negative origin and
    // start, a pattern one pixel wide and an empty run.
    static const Case kCases[] = {{8, 0, 0, 1280}, {8, 3, 5, 3},  {8, 3, 5, 4},   {8, 3, 5, 77},
                                  {5, -2, -9, 41}, {1, 0, 7, 9},  {16, 0, 16, 16}, {7, 4, 100, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.nWidth << " from " << c.nOriginX << ", " << c.nCount << " at " << c.x0);
        std::vector<DWORD> arrPixels;
        // The values name their place: row 0 holds 1, 2, 3 and so on, row 1 starts at 1001. A
        // wrong row or column can be told from the number.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < c.nWidth; ++x)
                arrPixels.push_back(DWORD(y * 1000 + x + 1));
        const CInk ink = CInk::Pattern(arrPixels, {}, c.nWidth, 2, POINT{c.nOriginX, 0}, R2_COPYPEN);
        // One element more than the run, as a guard behind it.
        std::vector<DWORD> arrOut(std::size_t(c.nCount) + 1, 0xDEADu);
        // Asks for y = 1, and with the origin's y at 0 that is the second pattern row.
        ink.ColorsOfRow(arrOut.data(), 1, c.x0, c.nCount);
        for (int i = 0; i < c.nCount; ++i) {
            // The % operator keeps the sign, so the width is added before the second one. With
            // width 5, origin -2 and x0 = -9 the first pixel gives -7 % 5 = -2, then 3, and the
            // expected colour is 1004.
            const int px = ((c.x0 + i - c.nOriginX) % c.nWidth + c.nWidth) % c.nWidth;
            ASSERT_EQ(arrOut[std::size_t(i)], DWORD(1000 + px + 1)) << i;
        }
        EXPECT_EQ(arrOut.back(), 0xDEADu);  // nothing written past the run
    }
}
