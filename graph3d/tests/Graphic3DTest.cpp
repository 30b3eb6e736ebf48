/*
 * Tests the surface engine by itself, with no document, window or drawing. Where points are
 * needed, a test sets the grid size or attributes, allocates the grid and then computes a
 * definition; that order is required, since the size decides what is allocated and the computing
 * fills it. Results are read as stored points, which are formula values times the axis scale with
 * the height negated, and as projected points with their validity. Rotation and scaling are then
 * applied to points already computed.
 */
#include "graph3d/Graphic3D.h"

#include <cmath>

#include <gtest/gtest.h>

namespace graphic3d_test {

constexpr double kPi = 3.141592653589793;

// One range serves for both x and y, so the sampled area is a square.
Fun3DDef ZOfXY(const char16_t* pszFormula, double dMin = -3, double dMax = 3)
{
    Fun3DDef def;
    def.nKind = kSurfaceZOfXY;
    def.strZ = pszFormula;
    def.dXMin = def.dYMin = dMin;
    def.dXMax = def.dYMax = dMax;
    return def;
}

// u and v run over 0..1. The formulas may be constants, which puts the whole grid on one point.
Fun3DDef Parametric(const char16_t* pszX, const char16_t* pszY, const char16_t* pszZ)
{
    Fun3DDef def;
    def.nKind = kSurfaceParametric;
    def.strX = pszX;
    def.strY = pszY;
    def.strZ = pszZ;
    def.dUMin = def.dVMin = 0;
    def.dUMax = def.dVMax = 1;
    return def;
}

// A surface of the default attributes with its grid, computed.
struct Surface {
    CGraphic3D surface{nullptr};
    CString strMessage;
    BOOL bComputed = FALSE;
    explicit Surface(const Fun3DDef& def, int nRows = kDefaultSurfaceGridSize, int nColumns = kDefaultSurfaceGridSize)
    {
        surface.SetGridSize(nRows, nColumns);
        surface.AllocateGrid();
        // The last two numbers before the message are the centre; at 0, 0 a projected point reads
        // directly as its offset.
        bComputed = surface.Compute(def, 0, 0, 1000, 1000, 0, 0, &strMessage);
    }
};

TEST(Graphic3D, TheFixedPerspectiveShowsTheThreeAxesAsSpecified)
{
    struct AxisCase {
        const char16_t *x, *y, *z;
        POINT ptExpected;
    };
    const AxisCase kCases[] = {
        {u"1", u"0", u"0", {-447, 437}},
        {u"0", u"1", u"0", {895, 218}},
        {u"0", u"0", u"1", {0, -873}},
    };
    for (const AxisCase& c : kCases) {
        // With constant formulas all grid points coincide, 1000 units out on one axis. The surface
        // is therefore degenerate, and indices 3, 7 serve as well as others.
        Surface s(Parametric(c.x, c.y, c.z));
        ASSERT_TRUE(s.bComputed);
        EXPECT_TRUE(s.surface.IsDegenerate());
        EXPECT_EQ(s.surface.GetProjected(3, 7).x, c.ptExpected.x);
        EXPECT_EQ(s.surface.GetProjected(3, 7).y, c.ptExpected.y);
    }
}

TEST(Graphic3D, PointsBeyondTheInternalLimitAreNotProjected)
{
    Graphic3DAttr attr;
    attr.nRows = attr.nColumns = 5;
    // Scales of 1 make the formula's value the internal coordinate itself.
    attr.nScaleX = attr.nScaleY = attr.nScaleZ = 1;
    // At 200000 the point is projected (and lands beyond the offset limit); one more and it is
    // left where it was.
    const double A = std::sqrt(262500000000.0), B = std::sqrt(200000000000.0);
    const double L = A - 400000.0 * 200000 / A;
    const LONG nProjectedX = static_cast<LONG>(A * (-200000.0 * 200000) / (B * L));
    for (const auto& [pszX, nExpectedX] : {std::pair{u"200000", nProjectedX}, std::pair{u"200001", 0}}) {
        CGraphic3D surface(nullptr);
        surface.SetAttributes(attr);
        surface.AllocateGrid();
        CString strMessage;
        ASSERT_TRUE(surface.Compute(Parametric(pszX, u"0", u"0"), 0, 0, 0, 0, 0, 0, &strMessage));
        EXPECT_DOUBLE_EQ(surface.GetPoint(0, 0)[0], std::stod(Utf16ToUtf8(pszX)));
        // Both points are invalid, for different reasons; the projected x tells them apart, since
        // 0 means it was never written.
        EXPECT_TRUE(surface.IsInvalid(0, 0));
        EXPECT_EQ(surface.GetProjected(0, 0).x, nExpectedX);
    }
}

TEST(Graphic3D, GridSizesHaveTheirMinimumOnlyThroughSetGridSize)
{
    CGraphic3D surface(nullptr);
    // The row count of 3 is raised to 5 while the 100 columns are kept.
    surface.SetGridSize(3, 100);
    EXPECT_EQ(surface.GetRows(), 5);
    EXPECT_EQ(surface.GetColumns(), 100);
    surface.SetGridSize(7, 4000);
    EXPECT_EQ(surface.GetColumns(), kMaxSurfaceGridSize);
    Graphic3DAttr attr;
    attr.nRows = 3;
    attr.nColumns = 4;
    // Attributes are taken as given, even 3 by 4, so code that reads a surface cannot count on
    // five rows.
    surface.SetAttributes(attr);
    EXPECT_EQ(surface.GetRows(), 3);
    EXPECT_EQ(surface.GetColumns(), 4);
}

TEST(Graphic3D, RotationKeepsItsAnglesInOneTurnAndIgnoresTinyTurns)
{
    Surface s(ZOfXY(u"x+y"));
    s.surface.Rotate(0.005, 1);
    // The small turn is dropped entirely, so the angle stays exactly 0.
    EXPECT_EQ(s.surface.GetAngle(1), 0.0);
    s.surface.Rotate(-0.5, 3);
    // A negative turn is stored as its equivalent within one full turn, about 5.78 here.
    EXPECT_DOUBLE_EQ(s.surface.GetAngle(3), 2 * kPi - 0.5);
    s.surface.Rotate(1.0, 4);
    // Axes are numbered 1 to 3; a turn about axis 4 changes nothing.
    EXPECT_DOUBLE_EQ(s.surface.GetAngle(3), 2 * kPi - 0.5);
    // The matrix turned by -0.5 about the third axis, and a point with it.
    const double* m = s.surface.GetMatrix();
    EXPECT_NEAR(m[0], std::cos(-0.5), 1e-15);
    EXPECT_NEAR(m[1], std::sin(-0.5), 1e-15);
    EXPECT_NEAR(m[3], -std::sin(-0.5), 1e-15);
    const double* p = s.surface.GetPoint(0, 0);
    // The corner starts at -3000, -3000. Its x takes m[0] and its y takes m[3], as a row vector
    // times the matrix, giving about -4071.
    EXPECT_NEAR(p[0], std::cos(-0.5) * -3000 - std::sin(-0.5) * -3000, 1e-9);
}

TEST(Graphic3D, SamplingTakesBothEndsAndStoresTheNegatedHeight)
{
    Surface s(ZOfXY(u"x*y"));
    ASSERT_TRUE(s.bComputed);
    for (int k : {0, 5, 23}) {
        // 24 samples make 23 steps, so k = 0 falls on -3 and k = 23 exactly on 3.
        const double x = -3 + k * 6.0 / 23;
        const double y = -3 + 11 * 6.0 / 23;
        const double* p = s.surface.GetPoint(k, 11);
        EXPECT_DOUBLE_EQ(p[0], 1000 * x);
        EXPECT_DOUBLE_EQ(p[1], 1000 * y);
        EXPECT_DOUBLE_EQ(p[2], -1000 * (x * y));
    }
}

TEST(Graphic3D, ExplicitKindsTakeTheirVariablesInRowAndColumnOrder)
{
    Fun3DDef def;
    def.nKind = kSurfaceXOfYZ;
    def.strX = u"y-z";
    def.dYMin = 1, def.dYMax = 2, def.dZMin = 10, def.dZMax = 20;
    Surface s(def, 5, 5);
    ASSERT_TRUE(s.bComputed);
    // Rows run through y and columns through z, so x is 2 - 10 = -8. The z coordinate is negated
    // in storage even though here it is a variable and not the result.
    const double* p = s.surface.GetPoint(4, 0);   // y = 2, z = 10
    EXPECT_DOUBLE_EQ(p[0], -8000);
    EXPECT_DOUBLE_EQ(p[1], 2000);
    EXPECT_DOUBLE_EQ(p[2], -10000);
}

TEST(Graphic3D, AFailedFormulaLeavesTheEarlierProjection)
{
    Surface s(ZOfXY(u"x"));
    // This point lies in the last row, where x = 3 and the new formula fails.
    const POINT ptBefore = s.surface.GetProjected(23, 23);
    CString strMessage;
    // x = 0 is reached in no row of 24, but 1/(x-3) divides by zero in the last row.
    EXPECT_FALSE(s.surface.Compute(ZOfXY(u"1/(x-3)"), 0, 0, 0, 0, 0, 0, &strMessage));
    EXPECT_EQ(strMessage, CString(u"函数取值范围非法\r\n除数为零"));
    EXPECT_EQ(s.surface.GetProjected(23, 23).x, ptBefore.x);
    EXPECT_EQ(s.surface.GetProjected(23, 23).y, ptBefore.y);

    CString strParametric;
    // u - 2 stays negative over 0..1, so y fails while x and z are fine; the message starts with
    // the letter of the failing formula.
    EXPECT_FALSE(s.surface.Compute(Parametric(u"u", u"sqrt(u-2)", u"v"), 0, 0, 0, 0, 0, 0, &strParametric));
    EXPECT_EQ(strParametric, CString(u"Y  函数取值范围非法\r\ny=sqrt(x) (x>=0)"));
}

TEST(Graphic3D, ValuesThatAreNoNumberMakeTheirPointsInvalid)
{
    Surface s(ZOfXY(u"(x-4)^(1/3)"), 5, 5);
    // x - 4 runs from -7 to -1, and a negative base has no real value for a fractional power. Such
    // results do not fail the computing; they invalidate their points, which leaves no cell to
    // draw or hit.
    ASSERT_TRUE(s.bComputed);
    for (int r = 0; r < 5; ++r)
        EXPECT_TRUE(s.surface.IsInvalid(r, 2));
    EXPECT_EQ(s.surface.GetCellCount(), 0);
    EXPECT_FALSE(s.surface.HitTest(0, 0));
}

TEST(Graphic3D, AxisScalesRescaleEveryPointAndNeverFallBelowOne)
{
    Surface s(ZOfXY(u"x+y"), 5, 5);
    s.surface.SetAxisScaleX(2000);
    EXPECT_DOUBLE_EQ(s.surface.GetPoint(0, 0)[0], -6000);
    // 50 x out of range and back: the points come back where they were.
    s.surface.SetAxisScaleX(100000);
    // x = -3 at this scale is -300000, beyond the limit of 200000. The value itself is kept, so
    // returning to 1000 restores the point.
    EXPECT_TRUE(s.surface.IsInvalid(0, 0));
    s.surface.SetAxisScaleX(1000);
    EXPECT_FALSE(s.surface.IsInvalid(0, 0));
    EXPECT_DOUBLE_EQ(s.surface.GetPoint(0, 0)[0], -3000);

    Graphic3DAttr attr;
    attr.nRows = attr.nColumns = 5;
    CGraphic3D zero(nullptr);
    zero.SetAttributes(attr);
    Graphic3DAttr back;
    zero.GetAttributes(&back);
    // Scales left at the defaults of the attributes come back as 1, since a scale of 0 would
    // collapse the points and could not be undone.
    EXPECT_EQ(back.nScaleX, 1);
    EXPECT_EQ(back.nScaleZ, 1);
}

TEST(Graphic3D, AttributesComeBackWithAnglesInDegreesAndReservedFieldsZero)
{
    Graphic3DAttr attr;
    attr.nRows = 24, attr.nColumns = 30, attr.nFillMode = kSurfaceFillSolid, attr.crFill = 0x123456;
    attr.dAngle2 = 90, attr.dZoom = 1.5, attr.nScaleX = 10, attr.nScaleY = 20, attr.nScaleZ = 30;
    attr.nReserved1 = attr.nReserved2 = attr.nReserved3 = 77;
    CGraphic3D surface(nullptr);
    surface.SetAttributes(attr);
    // Attributes hold degrees and the surface holds radians, so 90 becomes half of pi and is
    // converted back on reading.
    EXPECT_DOUBLE_EQ(surface.GetAngle(2), kPi / 2);
    Graphic3DAttr back;
    surface.GetAttributes(&back);
    EXPECT_DOUBLE_EQ(back.dAngle2, 90);
    EXPECT_EQ(back.nColumns, 30);
    EXPECT_EQ(back.crFill, 0x123456u);
    EXPECT_EQ(back.nReserved1 | back.nReserved2 | back.nReserved3, 0);
}

TEST(Graphic3D, CoordinateRangeStartsAtTheFirstPointAndWidensByValidOnes)
{
    Surface s(ZOfXY(u"x"), 5, 5);
    double dMin = 0, dMax = 0;
    const double* pPoints = s.surface.GetPoint(0, 0);
    s.surface.GetCoordinateRange(pPoints, 5, 5, 0, &dMin, &dMax);
    EXPECT_DOUBLE_EQ(dMin, -3000);
    EXPECT_DOUBLE_EQ(dMax, 3000);
    // Two rows are covered, x = -3 and -1.5. Component 2 is the negated height, so the values are
    // 3000 and 1500.
    s.surface.GetCoordinateRange(pPoints, 2, 5, 2, &dMin, &dMax);
    EXPECT_DOUBLE_EQ(dMin, 1500);
    EXPECT_DOUBLE_EQ(dMax, 3000);
}

TEST(Graphic3D, CreateSurfaceKeepsASurfaceWhoseFormulaFailsAndRefusesBadGrids)
{
    Graphic3DAttr attr;
    attr.nRows = attr.nColumns = 6;
    attr.nScaleX = attr.nScaleY = attr.nScaleZ = 1000;
    // The first row has x = 0 and 1/x fails there, yet the surface is returned with its
    // definition. Null is kept for grids out of range, such as 1 or 257 rows.
    std::unique_ptr<CGraphic3D> pSurface(CreateSurface(nullptr, attr, ZOfXY(u"1/x", 0, 1), 0, 0, 10, 10, 5, 5));
    ASSERT_NE(pSurface, nullptr);
    EXPECT_EQ(pSurface->GetDefinition().strZ, CString(u"1/x"));
    attr.nRows = 1;
    EXPECT_EQ(CreateSurface(nullptr, attr, ZOfXY(u"x"), 0, 0, 10, 10, 5, 5), nullptr);
    attr.nRows = 257;
    EXPECT_EQ(CreateSurface(nullptr, attr, ZOfXY(u"x"), 0, 0, 10, 10, 5, 5), nullptr);
}

TEST(Graphic3D, ASurfaceWithoutAGridDestroysAndAnswersSafely)
{
    // AllocateGrid is never called, so the hit test, the rotation, the visibility pass and the
    // destructor must all cope with having no points.
    auto* pSurface = new CGraphic3D(nullptr);
    EXPECT_FALSE(pSurface->HitTest(0, 0));
    pSurface->Rotate(1.0, 1);
    pSurface->ComputeVisibility();
    delete pSurface;
}

} // namespace graphic3d_test
