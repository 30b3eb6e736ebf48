/*
 * Checks the GDI+ path wrappers by building a path from an ellipse and a Bezier outline, filling
 * it on a white bitmap and reading pixels back, then by passing null arguments, which must come
 * back as InvalidParameter.
 */
#include "mathkit/PathWrappers.h"

#include <gtest/gtest.h>

#include "platform/gdi/Gdiplus.h"

TEST(PathWrappers, EllipseAndBezierPathFillsItsInside)
{
    Gdiplus::Bitmap bitmap(40, 20);
    Gdiplus::Graphics graphics(&bitmap);
    graphics.Clear(Gdiplus::Color(255, 255, 255, 255));

    Gdiplus::GraphicsPath* pPath = PathCreate(Gdiplus::FillModeAlternate);
    ASSERT_NE(pPath, nullptr);
    EXPECT_EQ(PathAddEllipse(pPath, 0.0f, 0.0f, 20.0f, 20.0f), Gdiplus::Ok);
    // A closed Bezier lens on the right half.
    const Gdiplus::PointF lens[] = {{22, 10}, {26, 0}, {34, 0}, {38, 10}, {34, 20}, {26, 20}, {22, 10}};
    // Seven points are one start plus three for each of two curves, and the last repeats the first
    // to close the lens.
    EXPECT_EQ(PathAddBeziers(pPath, lens, 7), Gdiplus::Ok);
    const Gdiplus::SolidBrush brush(Gdiplus::Color(255, 0, 0, 255));
    EXPECT_EQ(PathFill(&graphics, &brush, pPath), Gdiplus::Ok);
    // PathCreate hands the path to its caller, who must delete it. The pixels are already in the
    // bitmap, so they can be read afterwards.
    PathDelete(pPath);

    Gdiplus::Color inside, lensInside, outside;
    bitmap.GetPixel(10, 10, &inside);
    bitmap.GetPixel(30, 10, &lensInside);
    // Column 21 lies in the gap between the ellipse, which ends at 20, and the lens, which starts
    // at 22.
    bitmap.GetPixel(21, 1, &outside);
    EXPECT_EQ(inside.ToCOLORREF(), RGB(0, 0, 255));
    EXPECT_EQ(lensInside.ToCOLORREF(), RGB(0, 0, 255));
    EXPECT_EQ(outside.ToCOLORREF(), RGB(255, 255, 255));
}

TEST(PathWrappers, MissingArgumentsAreInvalidParameters)
{
    const Gdiplus::PointF points[4] = {};
    EXPECT_EQ(PathAddBeziers(nullptr, points, 4), Gdiplus::InvalidParameter);
    EXPECT_EQ(PathAddEllipse(nullptr, 0, 0, 1, 1), Gdiplus::InvalidParameter);
    EXPECT_EQ(PathFill(nullptr, nullptr, nullptr), Gdiplus::InvalidParameter);
    PathDelete(nullptr);
}
