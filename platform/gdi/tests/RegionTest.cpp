// Regions, clipping and paths turned into regions.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/tests/GdiTestSurface.h"

// Builds small regions with known corners and checks which pixels they hold, which kind GDI
// reports for them, and what they let through as clips. Most tests paint on a small in-memory
// surface and read pixels back, so region arithmetic and painting are checked against each other.
// The paint tests near the end share one banded clip, made by a helper whose caller owns the
// handle. Regions selected as clips are copied by the DC, so the tests go on using or deleting
// their own handles freely.
TEST(Region, XorOfOverlappingRectanglesLeavesTheOverlapOutside)
{
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), r = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(r, a, b, RGN_XOR), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(r, 2, 2));
    EXPECT_TRUE(PtInRegion(r, 12, 12));
    EXPECT_FALSE(PtInRegion(r, 7, 7));
    EXPECT_FALSE(PtInRegion(r, 10, 2));  // the right edge is outside
    for (HRGN h : {a, b, r})
        DeleteObject(h);
}

TEST(Region, CombineModesReportTheKindOfResult)
{
    struct Case {
        int nMode;
        int nKind;
        RECT rcBox;
    };
    // RGN_DIFF leaves an L, 0..10 by 0..5 above 0..5 by 5..10, so the kind is complex though its
    // box is still that of a. RGN_COPY takes a alone and ignores b.
    static const Case kCases[] = {{RGN_AND, SIMPLEREGION, {5, 5, 10, 10}},
                                  {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}},
                                  {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}},
                                  {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nMode);
        HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), r = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(CombineRgn(r, a, b, c.nMode), c.nKind);
        RECT rc{};
        GetRgnBox(r, &rc);
        EXPECT_TRUE(CRect(rc) == c.rcBox);
        for (HRGN h : {a, b, r})
            DeleteObject(h);
    }
    // The first square ends at 4 and the second starts at 6, so nothing is shared. A null second
    // source is an error for RGN_OR, which needs both.
    HRGN a = CreateRectRgn(0, 0, 4, 4), b = CreateRectRgn(6, 6, 8, 8), r = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(r, a, b, RGN_AND), NULLREGION);
    EXPECT_EQ(CombineRgn(r, a, nullptr, RGN_OR), ERROR);
    for (HRGN h : {a, b, r})
        DeleteObject(h);
}

TEST(Region, PolygonRegionMatchesTheFilledPolygonAndThePathRegion)
{
    // The points take every second corner of a pentagon, so the edges cross and go twice round the
    // middle. ALTERNATE leaves that middle out and WINDING keeps it, which makes the two passes
    // differ.
    const POINT star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    for (int nMode : {ALTERNATE, WINDING}) {
        SCOPED_TRACE(nMode);
        HRGN hPolygon = CreatePolygonRgn(star, 5, nMode);
        CTestSurface s(21, 21);
        // Without a pen Polygon paints only its interior, the part a polygon region stands for; an
        // outline would add pixels the region lacks.
        SelectObject(s.DC(), GetStockObject(NULL_PEN));
        SelectObject(s.DC(), GetStockObject(BLACK_BRUSH));
        SetPolyFillMode(s.DC(), nMode);
        Polygon(s.DC(), star, 5);
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 21; ++x)
                EXPECT_EQ(PtInRegion(hPolygon, x, y) != 0, s.At(x, y) == kPixelBlack) << x << "," << y;
        // The same call now records a path instead of painting. PathToRegion uses the DC's polygon
        // fill mode, so the mode set above has to be still in force here.
        BeginPath(s.DC());
        Polygon(s.DC(), star, 5);
        EndPath(s.DC());
        HRGN hPath = PathToRegion(s.DC());
        ASSERT_NE(hPath, nullptr);
        EXPECT_TRUE(EqualRgn(hPolygon, hPath));
        DeleteObject(hPolygon);
        DeleteObject(hPath);
    }
}

TEST(Region, RegionDataListsBandsOfRectangles)
{
    HRGN hRgn = CreateEllipticRgn(0, 0, 8, 8);
    // With a null buffer the call only returns the number of bytes needed, header included.
    const DWORD nSize = GetRegionData(hRgn, 0, nullptr);
    ASSERT_GT(nSize, sizeof(RGNDATAHEADER));
    std::vector<BYTE> buffer(nSize);
    auto* pData = reinterpret_cast<RGNDATA*>(buffer.data());
    EXPECT_EQ(GetRegionData(hRgn, nSize, pData), nSize);
    // After the header come nCount RECTs and nothing else, so the count must follow from the size.
    EXPECT_EQ(pData->rdh.nCount, (nSize - sizeof(RGNDATAHEADER)) / sizeof(RECT));
    EXPECT_TRUE(CRect(pData->rdh.rcBound) == CRect(0, 0, 8, 8));
    HRGN hCopy = ExtCreateRegion(nullptr, nSize, pData);
    EXPECT_TRUE(EqualRgn(hRgn, hCopy));
    // A count that claims more rectangles than the data holds is refused.
    pData->rdh.nCount += 1;
    EXPECT_EQ(ExtCreateRegion(nullptr, nSize, pData), nullptr);
    DeleteObject(hRgn);
    DeleteObject(hCopy);
}

TEST(Region, ClipRegionIsInDevicePixelsAfterTheViewportOrigin)
{
    CTestSurface s(10, 10);
    // From here device x = logical x + 3, while a region given to SelectClipRgn is taken in device
    // pixels and is not shifted.
    SetViewportOrgEx(s.DC(), 3, 0, nullptr);
    HRGN hClip = CreateRectRgn(0, 0, 5, 10);
    SelectClipRgn(s.DC(), hClip);
    DeleteObject(hClip);
    const RECT rc{-3, 0, 7, 10};  // logical: the whole surface
    FillRect(s.DC(), &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // The clip's right edge is device column 5, so 4 is the last one painted. Had the origin moved
    // the clip, it would have run from 3 to 8.
    EXPECT_EQ(s.At(4, 0), kPixelBlack);
    EXPECT_EQ(s.At(5, 0), kPixelWhite);
    RECT rcBox{};
    EXPECT_EQ(GetClipBox(s.DC(), &rcBox), SIMPLEREGION);
    // Device columns 0..5 less the origin of 3 give -3..2.
    EXPECT_TRUE(CRect(rcBox) == CRect(-3, 0, 2, 10));  // reported in logical units
    ExcludeClipRect(s.DC(), -3, 0, -2, 10);             // device column 0
    // The first fill blackened column 0, so the surface must be white again before the narrowed
    // clip can be seen to protect it.
    s.Fill(kPixelWhite);
    FillRect(s.DC(), &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(s.At(0, 0), kPixelWhite);
    EXPECT_EQ(s.At(1, 0), kPixelBlack);
    HRGN hGot = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn writes into an existing region and returns 1 when the DC has a clip, 0 when it
    // has none. The copy is in device pixels, hence column 1 in and column 0 out.
    EXPECT_EQ(GetClipRgn(s.DC(), hGot), 1);
    EXPECT_TRUE(PtInRegion(hGot, 1, 5));
    EXPECT_FALSE(PtInRegion(hGot, 0, 5));
    SelectClipRgn(s.DC(), nullptr);
    EXPECT_EQ(GetClipRgn(s.DC(), hGot), 0);
    DeleteObject(hGot);
}

TEST(Region, FrameRgnPaintsTheBorderInside)
{
    CTestSurface s(8, 8);
    HRGN hRgn = CreateRectRgn(1, 1, 7, 7);
    FrameRgn(s.DC(), hRgn, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 1, 1);
    EXPECT_EQ(s.Picture(),
              "........\n"
              ".######.\n"
              ".#....#.\n"
              ".#....#.\n"
              ".#....#.\n"
              ".#....#.\n"
              ".######.\n"
              "........\n");
    // The inversion covers the whole region, frame included: the white inside turns black and the
    // black frame turns white.
    InvertRgn(s.DC(), hRgn);
    EXPECT_EQ(s.At(2, 2), kPixelBlack);
    EXPECT_EQ(s.At(1, 1), kPixelWhite);
    DeleteObject(hRgn);
}

namespace regiontest {

// A clip of several bands, two rectangles in the middle one.
HRGN MakeBandedClip()
{
    // Rows 0..3 show columns 0..12, rows 3..7 show 1..4 and 7..11, and rows 7..12 show 2..10. The
    // caller must delete the result.
    HRGN hClip = CreateRectRgn(0, 0, 12, 3);
    HRGN hLeft = CreateRectRgn(1, 3, 4, 7), hRight = CreateRectRgn(7, 3, 11, 7), hFoot = CreateRectRgn(2, 7, 10, 12);
    for (HRGN h : {hLeft, hRight, hFoot}) {
        CombineRgn(hClip, hClip, h, RGN_OR);
        DeleteObject(h);
    }
    return hClip;
}

}  // namespace regiontest

TEST(Region, RegionPaintsThroughABandedClipMatchTheUnclippedPaintWhereTheClipShows)
{
    // An ell whose rectangles cross the clip's bands; each paint is checked against the same
    // paint made without a clip, kept only where the clip shows, so a pixel painted twice (the
    // inversion undone) or one the clip hides shows.
    HRGN hRegion = CreateRectRgn(0, 1, 5, 12), hFoot = CreateRectRgn(5, 6, 12, 10);
    CombineRgn(hRegion, hRegion, hFoot, RGN_OR);
    DeleteObject(hFoot);
    HRGN hClip = regiontest::MakeBandedClip();
    // A hatch shows where its pattern starts, so a paint that began it anew in each clip rectangle
    // would not match the unclipped one.
    HBRUSH hHatch = CreateHatchBrush(HS_DIAGCROSS, RGB(200, 0, 0));
    using PaintFn = void (*)(HDC, HRGN, HBRUSH);
    struct Case {
        const char* pszName;
        PaintFn paint;
    };
    static const Case kCases[] = {
        {"FillRgn", [](HDC hDC, HRGN hRgn, HBRUSH hBrush) { FillRgn(hDC, hRgn, hBrush); }},
        {"InvertRgn", [](HDC hDC, HRGN hRgn, HBRUSH) { InvertRgn(hDC, hRgn); }},
        {"FrameRgn", [](HDC hDC, HRGN hRgn, HBRUSH hBrush) { FrameRgn(hDC, hRgn, hBrush, 2, 1); }},
        {"PaintRgn", [](HDC hDC, HRGN hRgn, HBRUSH hBrush) {
             // PaintRgn takes the brush from the DC rather than as an argument. The old one goes
             // back so that the hatch is no longer selected when it is deleted.
             HGDIOBJ hOld = SelectObject(hDC, hBrush);
             PaintRgn(hDC, hRgn);
             SelectObject(hDC, hOld);
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        CTestSurface unclipped(12, 12), clipped(12, 12);
        c.paint(unclipped.DC(), hRegion, hHatch);
        SelectClipRgn(clipped.DC(), hClip);
        c.paint(clipped.DC(), hRegion, hHatch);
        int nPainted = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                const DWORD dwExpected = PtInRegion(hClip, x, y) ? unclipped.At(x, y) : kPixelWhite;
                EXPECT_EQ(clipped.At(x, y), dwExpected) << x << ", " << y;
                // Counting inked pixels keeps the comparison from passing on two blank surfaces.
                nPainted += clipped.At(x, y) != kPixelWhite;
            }
        EXPECT_GT(nPainted, 4);
    }
    for (HGDIOBJ h : {HGDIOBJ(hRegion), HGDIOBJ(hClip), HGDIOBJ(hHatch)})
        DeleteObject(h);
}

TEST(Region, EveryPaintFollowsTheClipAndSurfaceTheDCHasThen)
{
    CTestSurface s(12, 12);
    HBRUSH hBlack = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // Larger than both surfaces used below, so only the clip or the bitmap's edge limits a fill.
    HRGN hAll = CreateRectRgn(0, 0, 40, 40);
    auto paintAll = [&] {
        s.Fill(kPixelWhite);
        FillRgn(s.DC(), hAll, hBlack);
    };
    HRGN hClip = regiontest::MakeBandedClip();
    SelectClipRgn(s.DC(), hClip);
    paintAll();
    EXPECT_EQ(s.At(5, 4), kPixelWhite);  // between the middle band's rectangles
    EXPECT_EQ(s.At(8, 4), kPixelBlack);
    // The same DC, a clip of the same box and as many rectangles, other pixels.
    ExcludeClipRect(s.DC(), 8, 3, 9, 7);
    paintAll();
    // The cut takes column 8 out of the rectangle 7..11, leaving 7..8 and 9..11. A paint still
    // using the earlier clip would blacken (8, 4).
    EXPECT_EQ(s.At(8, 4), kPixelWhite);
    EXPECT_EQ(s.At(9, 4), kPixelBlack);
    const int nSaved = SaveDC(s.DC());
    IntersectClipRect(s.DC(), 0, 0, 12, 2);
    paintAll();
    // Two rows of twelve are left. RestoreDC must then bring back the clip as it was saved, with
    // column 8 still cut out.
    EXPECT_EQ(s.Count(kPixelBlack), 24);
    RestoreDC(s.DC(), nSaved);
    paintAll();
    EXPECT_EQ(s.At(8, 4), kPixelWhite);
    EXPECT_EQ(s.At(2, 10), kPixelBlack);
    SelectClipRgn(s.DC(), nullptr);
    paintAll();
    EXPECT_EQ(s.Count(kPixelBlack), 144);
    // A larger bitmap in the same DC, unclipped: its whole surface.
    BITMAPINFO bmi{};
    // The negative height makes the rows run from the top down, so pixel (19, 19) is the last of
    // the 400.
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 20, -20, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    DWORD* pBits = nullptr;
    HBITMAP hLarge = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&pBits), nullptr, 0);
    ASSERT_NE(pBits, nullptr);
    std::fill_n(pBits, 400, kPixelWhite);
    HGDIOBJ hOld = SelectObject(s.DC(), hLarge);
    FillRgn(s.DC(), hAll, hBlack);
    // Only a paint that takes its bounds from the newly selected bitmap reaches this corner; the
    // 12 x 12 surface ended far short of it. The mask drops the unused top byte.
    EXPECT_EQ(pBits[19 * 20 + 19] & 0xFFFFFF, kPixelBlack);
    // The bitmap has to leave the DC before it can be deleted.
    SelectObject(s.DC(), hOld);
    for (HGDIOBJ h : {HGDIOBJ(hAll), HGDIOBJ(hClip), HGDIOBJ(hLarge)})
        DeleteObject(h);
}
