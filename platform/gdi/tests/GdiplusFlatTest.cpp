/*
 * Drives the flat Gdip functions through one drawing session on a 40 by 40 DIB: a linear gradient,
 * a scaled texture and a path gradient, each painted into its own area and then checked by pixel.
 * Each object is created through an out pointer, used with the shared pGraphics and deleted by its
 * matching call, with the graphics released last. Creation is asserted, since the calls after it
 * use the handle.
 */
#include "platform/gdi/GdiplusFlat.h"

#include <gtest/gtest.h>

#include "platform/gdi/Gdiplus.h"
#include "platform/gdi/tests/GdiplusTestSupport.h"

TEST(GdiplusFlat, FillsGradientsAndTexturesThroughHandles)
{
    gdiptest::CTestDib dib(40, 40);
    GpGraphics* pGraphics = nullptr;
    ASSERT_EQ(GdipCreateFromHDC(dib.DC(), &pGraphics), Gdiplus::Ok);
    GdipSetPageUnit(pGraphics, Gdiplus::UnitPixel);

    // Angle 90: the first colour along the top edge, the second along the bottom.
    const GpRectF rc(0, 0, 20, 20);
    GpLineGradient* pLine = nullptr;
    ASSERT_EQ(GdipCreateLineBrushFromRectWithAngle(&rc, 0xFFFF0000, 0xFF0000FF, 90, TRUE, Gdiplus::WrapModeTile, &pLine),
              Gdiplus::Ok);
    // The preset blend replaces the two colours given at creation, so the rectangle runs from red
    // through green at half height, row 10, back to red at the bottom.
    const Gdiplus::ARGB blend[3] = {0xFFFF0000, 0xFF00FF00, 0xFFFF0000};
    const Gdiplus::REAL positions[3] = {0, 0.5f, 1};
    EXPECT_EQ(GdipSetLinePresetBlend(pLine, blend, positions, 3), Gdiplus::Ok);
    EXPECT_EQ(GdipFillRectangleI(pGraphics, pLine, 0, 0, 20, 20), Gdiplus::Ok);
    EXPECT_TRUE(gdiptest::Near(dib.Rgb(10, 0), 0xFF0000, 20)) << std::hex << dib.Rgb(10, 0);
    EXPECT_TRUE(gdiptest::Near(dib.Rgb(10, 10), 0x00FF00, 20)) << std::hex << dib.Rgb(10, 10);
    EXPECT_TRUE(gdiptest::Near(dib.Rgb(10, 19), 0xFF0000, 30)) << std::hex << dib.Rgb(10, 19);
    GdipDeleteBrush(pLine);

    // A texture stretched three times across.
    Gdiplus::Bitmap tile(2, 1, PixelFormat24bppRGB);
    tile.SetPixel(0, 0, Gdiplus::Color(255, 0, 0, 0));
    tile.SetPixel(1, 0, Gdiplus::Color(255, 255, 255, 255));
    GpTexture* pTexture = nullptr;
    ASSERT_EQ(GdipCreateTexture(&tile, Gdiplus::WrapModeTile, &pTexture), Gdiplus::Ok);
    // The scale comes first and the move second, so the move is not tripled: the black texel
    // covers x 20 to 22, the white one 23 to 25, and the tile repeats from 26. Hence black at 21,
    // white at 24 and black again at 27.
    GdipScaleTextureTransform(pTexture, 3, 1, Gdiplus::MatrixOrderPrepend);
    GdipTranslateTextureTransform(pTexture, 20, 0, Gdiplus::MatrixOrderAppend);
    pGraphics->SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    GdipFillRectangleI(pGraphics, pTexture, 20, 20, 20, 10);
    EXPECT_EQ(dib.Rgb(21, 25), 0x000000u);
    EXPECT_EQ(dib.Rgb(24, 25), 0xFFFFFFu);
    EXPECT_EQ(dib.Rgb(27, 25), 0x000000u);
    GdipDeleteBrush(pTexture);

    GpPath* pPath = nullptr;
    ASSERT_EQ(GdipCreatePath(Gdiplus::FillModeAlternate, &pPath), Gdiplus::Ok);
    GdipAddPathEllipse(pPath, 0, 20, 20, 20);
    GpPathGradient* pRadial = nullptr;
    ASSERT_EQ(GdipCreatePathGradientFromPath(pPath, &pRadial), Gdiplus::Ok);
    GdipSetPathGradientCenterColor(pRadial, 0xFF00FF00);
    const Gdiplus::ARGB surround = 0xFF000000;
    // The count goes in by pointer because the call may also write to it; one colour serves the
    // whole outline.
    INT nCount = 1;
    GdipSetPathGradientSurroundColorsWithCount(pRadial, &surround, &nCount);
    EXPECT_EQ(GdipFillPath(pGraphics, pRadial, pPath), Gdiplus::Ok);
    EXPECT_TRUE(gdiptest::Near(dib.Rgb(10, 30), 0x00FF00, 30)) << std::hex << dib.Rgb(10, 30);
    EXPECT_EQ(dib.Rgb(0, 21), 0xFFFFFFu);  // outside the ellipse
    GdipDeleteBrush(pRadial);
    GdipDeletePath(pPath);

    GpImage* pImage = nullptr;
    // A failed load must leave the pointer null, so there is no image to release.
    EXPECT_EQ(GdipLoadImageFromFile(u"/nonexistent/picture.bmp", &pImage), Gdiplus::FileNotFound);
    EXPECT_EQ(pImage, nullptr);
    EXPECT_EQ(GdipDeleteGraphics(pGraphics), Gdiplus::Ok);
}
