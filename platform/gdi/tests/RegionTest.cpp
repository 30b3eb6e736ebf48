// Regions, clipping and paths turned into regions.

#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/tests/GdiTestSurface.h"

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
    HRGN a = CreateRectRgn(0, 0, 4, 4), b = CreateRectRgn(6, 6, 8, 8), r = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(r, a, b, RGN_AND), NULLREGION);
    EXPECT_EQ(CombineRgn(r, a, nullptr, RGN_OR), ERROR);
    for (HRGN h : {a, b, r})
        DeleteObject(h);
}

TEST(Region, PolygonRegionMatchesTheFilledPolygonAndThePathRegion)
{
    const POINT star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    for (int nMode : {ALTERNATE, WINDING}) {
        SCOPED_TRACE(nMode);
        HRGN hPolygon = CreatePolygonRgn(star, 5, nMode);
        CTestSurface s(21, 21);
        SelectObject(s.DC(), GetStockObject(NULL_PEN));
        SelectObject(s.DC(), GetStockObject(BLACK_BRUSH));
        SetPolyFillMode(s.DC(), nMode);
        Polygon(s.DC(), star, 5);
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 21; ++x)
                EXPECT_EQ(PtInRegion(hPolygon, x, y) != 0, s.At(x, y) == kPixelBlack) << x << "," << y;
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
    const DWORD nSize = GetRegionData(hRgn, 0, nullptr);
    ASSERT_GT(nSize, sizeof(RGNDATAHEADER));
    std::vector<BYTE> buffer(nSize);
    auto* pData = reinterpret_cast<RGNDATA*>(buffer.data());
    EXPECT_EQ(GetRegionData(hRgn, nSize, pData), nSize);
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
    SetViewportOrgEx(s.DC(), 3, 0, nullptr);
    HRGN hClip = CreateRectRgn(0, 0, 5, 10);
    SelectClipRgn(s.DC(), hClip);
    DeleteObject(hClip);
    const RECT rc{-3, 0, 7, 10};  // logical: the whole surface
    FillRect(s.DC(), &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(s.At(4, 0), kPixelBlack);
    EXPECT_EQ(s.At(5, 0), kPixelWhite);
    RECT rcBox{};
    EXPECT_EQ(GetClipBox(s.DC(), &rcBox), SIMPLEREGION);
    EXPECT_TRUE(CRect(rcBox) == CRect(-3, 0, 2, 10));  // reported in logical units
    ExcludeClipRect(s.DC(), -3, 0, -2, 10);             // device column 0
    s.Fill(kPixelWhite);
    FillRect(s.DC(), &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(s.At(0, 0), kPixelWhite);
    EXPECT_EQ(s.At(1, 0), kPixelBlack);
    HRGN hGot = CreateRectRgn(0, 0, 0, 0);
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
    InvertRgn(s.DC(), hRgn);
    EXPECT_EQ(s.At(2, 2), kPixelBlack);
    EXPECT_EQ(s.At(1, 1), kPixelWhite);
    DeleteObject(hRgn);
}
