/*
 * Checks path, matrix and region geometry without drawing on a surface. Small shapes with results
 * that can be worked out by hand are built, combined or transformed, and then queried for points,
 * type bytes, hits and bounds. Most operations change their object in place, so the order of calls
 * inside a test matters, and a clone is taken where the original is needed again. Coordinates
 * follow the screen, with y growing downwards, so positive angles turn clockwise.
 */
#include "platform/gdi/GdiplusPath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/gdi/GdiplusMatrix.h"
#include "platform/gdi/GdiplusPen.h"
#include "platform/gdi/GdiplusRegion.h"

namespace gdippathtest {

// A five-pointed star drawn in one stroke: its inner pentagon is wound twice.
Gdiplus::GraphicsPath* MakePentagram(Gdiplus::FillMode mode)
{
    // The points are listed by skipping one tip each time: top, lower right, left, right, lower
    // left. Listing them in order around the rim would give a plain pentagon with no doubly wound
    // centre. The caller owns the returned path.
    const Gdiplus::PointF pts[5] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    auto* pPath = new Gdiplus::GraphicsPath(mode);
    pPath->AddPolygon(pts, 5);
    return pPath;
}

}  // namespace gdippathtest

TEST(GdiplusPath, PentagramCentreDependsOnTheFillMode)
{
    struct Case {
        float x, y;
        BOOL bAlternate, bWinding;
    };
    // The outline winds twice around the centre: two is even, so alternate filling leaves it out,
    // but it is not zero, so winding filling includes it. The tips are wound once and count as
    // inside under both rules.
    static const Case kCases[] = {
        {50, 50, FALSE, TRUE},  // inner pentagon
        {50, 10, TRUE, TRUE},   // top point
        {10, 37, TRUE, TRUE},   // left point
        {50, 95, FALSE, FALSE}, // between the lower points
        {0, 0, FALSE, FALSE},
    };
    std::unique_ptr<Gdiplus::GraphicsPath> alternate(gdippathtest::MakePentagram(Gdiplus::FillModeAlternate));
    std::unique_ptr<Gdiplus::GraphicsPath> winding(gdippathtest::MakePentagram(Gdiplus::FillModeWinding));
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(alternate->IsVisible(c.x, c.y), c.bAlternate);
        EXPECT_EQ(winding->IsVisible(c.x, c.y), c.bWinding);
    }
}

TEST(GdiplusPath, RecordsPointsAndTypesOfFigures)
{
    Gdiplus::GraphicsPath path;
    path.AddLine(0.0f, 0.0f, 10.0f, 0.0f);
    path.AddLine(10.0f, 0.0f, 10.0f, 10.0f);  // continues: the shared point is not repeated
    path.AddBezier(Gdiplus::PointF(10, 10), Gdiplus::PointF(5, 15), Gdiplus::PointF(0, 15), Gdiplus::PointF(0, 10));
    path.CloseFigure();
    path.AddEllipse(20.0f, 0.0f, 10.0f, 10.0f);
    // The two lines give 3 points and the Bezier adds 3 more, because its start equals the current
    // point. The ellipse is a figure of its own with a start and four Beziers of 3 points, hence
    // 13.
    ASSERT_EQ(path.GetPointCount(), 6 + 13);
    std::vector<BYTE> types(std::size_t(path.GetPointCount()));
    ASSERT_EQ(path.GetPathTypes(types.data(), path.GetPointCount()), Gdiplus::Ok);
    // 0 starts a figure, 1 is a line and 3 a Bezier point. The 0x80 flag marks a closed figure and
    // sits on its last point, with no extra point added for the closing side.
    const BYTE kFirst[6] = {0, 1, 1, 3, 3, 3 | 0x80};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(types[std::size_t(i)], kFirst[i]) << i;
    EXPECT_EQ(types[6], Gdiplus::PathPointTypeStart);
    EXPECT_EQ(types.back(), Gdiplus::PathPointTypeBezier | Gdiplus::PathPointTypeCloseSubpath);
    std::vector<Gdiplus::PointF> points(std::size_t(path.GetPointCount()));
    path.GetPathPoints(points.data(), path.GetPointCount());
    EXPECT_FLOAT_EQ(points[6].X, 30.0f);  // ellipses start at angle 0
    EXPECT_FLOAT_EQ(points[6].Y, 5.0f);
    // A buffer for 3 of the 19 types is refused rather than filled in part.
    EXPECT_EQ(path.GetPathTypes(types.data(), 3), Gdiplus::InsufficientBuffer);

    Gdiplus::RectF bounds;
    path.GetBounds(&bounds);
    EXPECT_NEAR(bounds.GetRight(), 30.0f, 0.01f);
    // Halfway along the curve y is (10 + 3 * 15 + 3 * 15 + 10) / 8 = 13.75, while the control
    // points reach 15.
    EXPECT_NEAR(bounds.GetBottom(), 13.75f, 0.2f);  // the Bezier's lowest point, not its control points

    path.Flatten();
    // Flattening replaces the curves by line points inside the same path, so the count has to be
    // read again before sizing the buffer.
    std::vector<BYTE> flat(std::size_t(path.GetPointCount()));
    path.GetPathTypes(flat.data(), path.GetPointCount());
    // The mask strips flags such as the closing bit; without it a closing Bezier point would not
    // compare equal to the plain type and would slip through.
    for (BYTE t : flat)
        EXPECT_NE(t & Gdiplus::PathPointTypePathTypeMask, Gdiplus::PathPointTypeBezier);
}

TEST(GdiplusPath, ArcsPiesAndCurvesPassThroughTheirPoints)
{
    Gdiplus::GraphicsPath arc;
    // The ellipse is centred on (50, 25). Angle 90 is its bottom, (50, 50), and sweeping 90
    // degrees more ends at its left, (0, 25).
    arc.AddArc(0.0f, 0.0f, 100.0f, 50.0f, 90.0f, 90.0f);  // bottom to left, clockwise on screen
    Gdiplus::PointF last;
    arc.GetLastPoint(&last);
    std::vector<Gdiplus::PointF> pts(std::size_t(arc.GetPointCount()));
    arc.GetPathPoints(pts.data(), arc.GetPointCount());
    EXPECT_NEAR(pts[0].X, 50, 1e-3);
    EXPECT_NEAR(pts[0].Y, 50, 1e-3);
    EXPECT_NEAR(last.X, 0, 1e-3);
    EXPECT_NEAR(last.Y, 25, 1e-3);

    Gdiplus::GraphicsPath pie;
    // Covers the lower right quarter around (50, 50). The second probe lies inside the full circle
    // but left of the centre, so it shows that the sweep is respected.
    pie.AddPie(0.0f, 0.0f, 100.0f, 100.0f, 0.0f, 90.0f);
    EXPECT_TRUE(pie.IsVisible(60.0f, 60.0f));
    EXPECT_FALSE(pie.IsVisible(40.0f, 60.0f));

    const Gdiplus::PointF through[3] = {{0, 0}, {50, 40}, {100, 0}};
    Gdiplus::GraphicsPath curve;
    curve.AddCurve(through, 3);
    std::vector<Gdiplus::PointF> cp(std::size_t(curve.GetPointCount()));
    curve.GetPathPoints(cp.data(), curve.GetPointCount());
    // Three points make two Bezier segments: one start plus 2 * 3 points. Index 3 is therefore the
    // middle point that the curve must pass through.
    ASSERT_EQ(cp.size(), 7u);
    EXPECT_FLOAT_EQ(cp[3].X, 50);
    EXPECT_FLOAT_EQ(cp[3].Y, 40);
    // The first point has no neighbour before it, so the span is taken from itself to the next
    // point, 40 - 0, which gives about 6.67.
    EXPECT_NEAR(cp[1].Y, 40 * 0.5f / 3, 1e-4);  // tension 0.5: a third of half the neighbours' span
    EXPECT_EQ(curve.AddCurve(through, 1), Gdiplus::InvalidParameter);
}

TEST(GdiplusPath, OutlineWidenTransformAndReverse)
{
    Gdiplus::GraphicsPath line;
    line.AddLine(0.0f, 0.0f, 100.0f, 0.0f);
    Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), 6.0f);
    // A pen 6 wide reaches 3 to either side of the line, so 2.9 hits and 3.5 misses.
    EXPECT_TRUE(line.IsOutlineVisible(50.0f, 2.9f, &pen));
    EXPECT_FALSE(line.IsOutlineVisible(50.0f, 3.5f, &pen));
    // IsVisible tests the filled area, and a single line encloses none.
    EXPECT_FALSE(line.IsVisible(50.0f, 1.0f));

    // Widen replaces a path by the outline of its stroke, so it runs on a clone; line itself is
    // still needed for the transform below.
    std::unique_ptr<Gdiplus::GraphicsPath> wide(line.Clone());
    ASSERT_EQ(wide->Widen(&pen), Gdiplus::Ok);
    EXPECT_TRUE(wide->IsVisible(50.0f, 2.5f));
    EXPECT_FALSE(wide->IsVisible(50.0f, 3.5f));
    EXPECT_FALSE(wide->IsVisible(101.0f, 0.0f));  // flat caps

    Gdiplus::Matrix m;
    m.Translate(10, 20);
    m.Scale(2, 2);
    line.Transform(&m);
    Gdiplus::PointF pts[2];
    line.GetPathPoints(pts, 2);
    // Scale is prepended by default, so it acts before the move: 100 * 2 + 10 = 210 and 0 * 2 + 20
    // = 20.
    EXPECT_FLOAT_EQ(pts[1].X, 210);
    EXPECT_FLOAT_EQ(pts[1].Y, 20);

    Gdiplus::GraphicsPath poly;
    const Gdiplus::PointF tri[3] = {{0, 0}, {10, 0}, {0, 10}};
    poly.AddPolygon(tri, 3);
    // The points come back as (0,10), (10,0), (0,0). The types are not simply reversed with them:
    // the start must stay on the first point and the closing flag on the last.
    poly.Reverse();
    Gdiplus::PointF rev[3];
    BYTE types[3];
    poly.GetPathPoints(rev, 3);
    poly.GetPathTypes(types, 3);
    EXPECT_FLOAT_EQ(rev[0].Y, 10);
    EXPECT_EQ(types[0], Gdiplus::PathPointTypeStart);
    EXPECT_EQ(types[2], Gdiplus::PathPointTypeLine | Gdiplus::PathPointTypeCloseSubpath);
}

TEST(GdiplusMatrix, InvertMultiplyAndTransform)
{
    Gdiplus::Matrix m;
    m.Translate(10, 5);
    m.Rotate(90);  // prepended: rotate first, then move
    Gdiplus::PointF pt(1, 0);
    m.TransformPoints(&pt);
    // Rotating (1, 0) by 90 degrees gives (0, 1), and the move then gives (10, 6).
    EXPECT_NEAR(pt.X, 10, 1e-5);
    EXPECT_NEAR(pt.Y, 6, 1e-5);
    Gdiplus::PointF v(1, 0);
    // Vectors take the rotation but not the translation, so the result stays at (0, 1).
    m.TransformVectors(&v);
    EXPECT_NEAR(v.X, 0, 1e-5);
    EXPECT_NEAR(v.Y, 1, 1e-5);

    std::unique_ptr<Gdiplus::Matrix> inverse(m.Clone());
    ASSERT_EQ(inverse->Invert(), Gdiplus::Ok);
    // pt still holds the transformed (10, 6), so the inverse has to bring it back to (1, 0).
    inverse->TransformPoints(&pt);
    EXPECT_NEAR(pt.X, 1, 1e-5);
    EXPECT_NEAR(pt.Y, 0, 1e-5);
    inverse->Multiply(&m, Gdiplus::MatrixOrderAppend);
    const Gdiplus::Matrix identity;
    EXPECT_TRUE(inverse->Equals(&identity));

    Gdiplus::Matrix appended;
    appended.Translate(10, 5);
    appended.Scale(2, 3, Gdiplus::MatrixOrderAppend);  // move, then scale
    Gdiplus::Point ip(1, 1);
    appended.TransformPoints(&ip);
    // (1 + 10) * 2 = 22 and (1 + 5) * 3 = 18. Had the scale been prepended, the result would be
    // (12, 8).
    EXPECT_EQ(ip.X, 22);
    EXPECT_EQ(ip.Y, 18);

    // The determinant is 1 * 4 - 2 * 2 = 0, so no inverse exists.
    Gdiplus::Matrix singular(1, 2, 2, 4, 0, 0);
    EXPECT_FALSE(singular.IsInvertible());
    EXPECT_EQ(singular.Invert(), Gdiplus::InvalidParameter);

    // These are the images of the rectangle's top-left, top-right and bottom-left corners. The
    // fourth follows from them: (30 + 10 - 10, 10 + 50 - 10) = (30, 50).
    const Gdiplus::PointF plg[3] = {{10, 10}, {30, 10}, {10, 50}};
    Gdiplus::Matrix mapping(Gdiplus::RectF(0, 0, 4, 8), plg);
    Gdiplus::PointF corner(4, 8);
    mapping.TransformPoints(&corner);
    EXPECT_NEAR(corner.X, 30, 1e-5);
    EXPECT_NEAR(corner.Y, 50, 1e-5);
}

TEST(GdiplusRegion, CombinationsTestPointsAndBounds)
{
    struct Case {
        Gdiplus::CombineMode mode;
        BOOL bInFirstOnly, bInBoth, bInSecondOnly;
    };
    static const Case kCases[] = {
        {Gdiplus::CombineModeIntersect, FALSE, TRUE, FALSE},
        {Gdiplus::CombineModeUnion, TRUE, TRUE, TRUE},
        {Gdiplus::CombineModeXor, TRUE, FALSE, TRUE},
        {Gdiplus::CombineModeExclude, TRUE, FALSE, FALSE},
        {Gdiplus::CombineModeComplement, FALSE, FALSE, TRUE},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(int(c.mode));
        // Built anew for each mode because combining changes the region in place. It spans x from
        // 0 to 20 and the second shape 10 to 30, so the probes at 5, 15 and 25 fall in the first,
        // in both and in the second.
        Gdiplus::Region region(Gdiplus::RectF(0, 0, 20, 20));
        Gdiplus::GraphicsPath second;
        second.AddRectangle(Gdiplus::RectF(10, 0, 20, 20));
        switch (c.mode) {
        case Gdiplus::CombineModeIntersect: region.Intersect(&second); break;
        case Gdiplus::CombineModeUnion: region.Union(&second); break;
        case Gdiplus::CombineModeXor: region.Xor(&second); break;
        case Gdiplus::CombineModeExclude: region.Exclude(&second); break;
        // Complement keeps what lies in the second shape but not in the region, the mirror image
        // of Exclude. A mode added to the table without its own case would also end up here.
        default: region.Complement(&second); break;
        }
        EXPECT_EQ(region.IsVisible(5, 5), c.bInFirstOnly);
        EXPECT_EQ(region.IsVisible(15, 5), c.bInBoth);
        EXPECT_EQ(region.IsVisible(25, 5), c.bInSecondOnly);
    }
    Gdiplus::Region unionRegion(Gdiplus::Rect(0, 0, 10, 10));
    unionRegion.Union(Gdiplus::Rect(20, 20, 5, 5));
    Gdiplus::Rect bounds;
    unionRegion.GetBounds(&bounds);
    // The bounds are one box around both parts, from (0, 0) to 20 + 5 = 25, including the gap
    // between them.
    EXPECT_TRUE(bounds.Equals(Gdiplus::Rect(0, 0, 25, 25)));
    // A region built without a shape covers the whole plane; it is not empty until MakeEmpty is
    // called.
    Gdiplus::Region infinite;
    EXPECT_TRUE(infinite.IsInfinite());
    infinite.MakeEmpty();
    EXPECT_TRUE(infinite.IsEmpty());
}
