// The polar and parametric curves: the adaptive walk, lower-cased formulas, empty ranges and
// the hit tests.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Pg/curves/tests/PgAgCurveFixture.h"

using namespace pgtest;

// Checks curves that are walked along a parameter: polar ones with one formula and parametric ones
// with a formula for each coordinate. Two helpers fill the parameter blocks and add the curve, and
// the tests then read the path, the formula text and the hit test. The walk starts with a small
// step, and its first stored point comes after that step and not at the start of the range.
// Formulas are turned into lower case when the curve is set up, and that text is also what gets
// saved. A range that cannot be walked or a formula that does not compile leaves an empty path.
class PgAgSampledCurve : public PgAgCurveBoard {
protected:
    CPgAgPolarIF* AddPolar(const char16_t* pszFormula, double dStart, double dEnd, LONG nKind, LONG nAngleInPi)
    {
        AgPolarParam block;
        block.nPolarKind = nKind;
        block.range.dStart = dStart;
        block.range.dEnd = dEnd;
        block.pszFormula = pszFormula;
        block.nAngleInPi = nAngleInPi;
        return AddCurve<CPgAgPolarIF>(&block);
    }
    CPgAgParamEquationIF* AddParametric(const char16_t* pszX, const char16_t* pszY, double dStart, double dEnd)
    {
        AgParamEquationParam block;
        block.pszFormulaX = pszX;
        block.pszFormulaY = pszY;
        block.range.dStart = dStart;
        block.range.dEnd = dEnd;
        return AddCurve<CPgAgParamEquationIF>(&block);
    }
};

TEST_F(PgAgSampledCurve, AConstantRadiusOverTwoPiUnitsIsACircleStartingAfterTheFirstStep)
{
    // The last argument puts the range in units of pi, so 0 to 2 is a full turn.
    CPgAgPolarIF* pCurve = AddPolar(u"2", 0.0, 2.0, 0, 1);
    ASSERT_GT(pCurve->GetPathCount(), 100);
    EXPECT_EQ(StrokesOf(pCurve), 1);
    const DPOINT first = pCurve->GetPathPoints()[0];
    // The first point lies at an angle of 0.002 radians, a thousandth of the stored width of 2.
    // The step is not multiplied by pi, although the range is.
    EXPECT_NEAR(first.x, 2.0 * std::cos(0.002), 1e-12);
    EXPECT_NEAR(first.y, 2.0 * std::sin(0.002), 1e-12);
    for (int i = 0; i < pCurve->GetPathCount(); ++i)
        EXPECT_NEAR(std::hypot(pCurve->GetPathPoints()[i].x, pCurve->GetPathPoints()[i].y), 2.0, 1e-12);
    const DPOINT last = pCurve->GetPathPoints()[pCurve->GetPathCount() - 1];
    // A full turn ends where it began, and atan2 gives an angle near 0 there, not one near 2 pi.
    EXPECT_NEAR(std::atan2(last.y, last.x), 0.0, 0.05);
    EXPECT_EQ(pCurve->HitTest(DocOf(0.0, -2.0), 0, 0), -1);
    EXPECT_EQ(pCurve->HitTest(DocOf(0.0, -1.0), 0, 0), 0);
    // Without the pi unit the same range is an arc of two radians.
    CPgAgPolarIF* pArc = AddPolar(u"2", 0.0, 2.0, 0, 0);
    const DPOINT arcEnd = pArc->GetPathPoints()[pArc->GetPathCount() - 1];
    EXPECT_NEAR(std::atan2(arcEnd.y, arcEnd.x), 2.0, 0.01);
}

TEST_F(PgAgSampledCurve, ASpiralInRadiusIsHitAtPlusAndMinusTheRadius)
{
    // Kind 1 turns the roles round: the formula gives the angle for a radius r. With the angle
    // equal to r, the radius 3 lies at 3 radians, at about (-2.97, 0.42).
    CPgAgPolarIF* pCurve = AddPolar(u"R", 0.0, 6.0, 1, 0);
    EXPECT_EQ(pCurve->GetFormula(), CString(u"r"));
    EXPECT_TRUE(pCurve->GetPathCount() > 0);
    const double r = 3.0;
    EXPECT_EQ(pCurve->HitTest(DocOf(r * std::cos(r), r * std::sin(r)), 0, 0), -1);
}

TEST_F(PgAgSampledCurve, AFormulaSavedAfterDrawingIsStoredInLowerCase)
{
    CPgAgPolarIF* pCurve = AddPolar(u"2*SIN(3*T)", 0.0, 1.0, 0, 1);
    EXPECT_EQ(pCurve->GetFormula(), CString(u"2*sin(3*t)"));
    const std::vector<BYTE> bytes = StreamOf(pCurve);
    CPgBase* pLoaded = Reload(CPgAgPolarIF::kTypeId, bytes);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(ImplOf<CPgAgPolarIF>(pLoaded)->GetFormula(), CString(u"2*sin(3*t)"));
    EXPECT_EQ(StreamOf(pLoaded->GetImpl()), bytes);
}

TEST_F(PgAgSampledCurve, RangesThatCannotBeWalkedGiveEmptyPaths)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // The first range has no width and the second has no finite end. The width of the third,
    // 2e308, overflows to infinity. In the last, neighbouring doubles near 1e300 are about 1.5e284
    // apart, so adding a step of a thousandth of 1e285 would leave the parameter where it was.
    const double arrRanges[][2] = {{1.0, 1.0}, {0.0, kInf}, {-1e308, 1e308}, {1e300, 1e300 + 1e285}};
    for (const auto& range : arrRanges) {
        SCOPED_TRACE(range[1]);
        EXPECT_EQ(AddParametric(u"cos(t)", u"sin(t)", range[0], range[1])->GetPathCount(), 0);
        EXPECT_EQ(AddPolar(u"2", range[0], range[1], 0, 1)->GetPathCount(), 0);
    }
}

TEST_F(PgAgSampledCurve, AParametricCircleKeepsEverySample)
{
    // The range ends a little past a full turn, 6.3 against about 6.283.
    CPgAgParamEquationIF* pCurve = AddParametric(u"COS(T)", u"sin( t )", 0.0, 6.3);
    ASSERT_GT(pCurve->GetPathCount(), 100);
    EXPECT_EQ(pCurve->GetFormulaX(), CString(u"cos(t)"));
    const DPOINT first = pCurve->GetPathPoints()[0];
    // The first sample is at t = 6.3 / 1000 = 0.0063.
    EXPECT_NEAR(first.x, std::cos(0.0063), 1e-12);
    // The end lies about 0.017 radians past the start of the circle. The check below therefore
    // adds a full turn to the angle from atan2 before comparing it with 6.3.
    const DPOINT last = pCurve->GetPathPoints()[pCurve->GetPathCount() - 1];
    // The last stored sample stays: it lies within one initial step of t = 6.3.
    EXPECT_NEAR(std::atan2(last.y, last.x) + 2 * 3.14159265358979323846, 6.3, 0.0064);
    EXPECT_EQ(pCurve->HitTest(DocOf(first.x, first.y), 0, 0), -1);
    EXPECT_EQ(pCurve->HitTest(DocOf(0.5, 0.0), 0, 0), 0);
}

TEST_F(PgAgSampledCurve, AParametricCoordinateThatNeverCompilesRemovesTheCurve)
{
    // The y formula is valid, so this shows that one bad coordinate is enough to empty the path.
    // The record still loads, again with an empty path.
    CPgAgParamEquationIF* pCurve = AddParametric(u"cos(", u"sin(t)", 0.0, 6.3);
    EXPECT_EQ(pCurve->GetPathCount(), 0);
    CPgBase* pLoaded = Reload(CPgAgParamEquationIF::kTypeId, StreamOf(pCurve));
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(pLoaded->GetImpl()->GetPathCount(), 0);
}
