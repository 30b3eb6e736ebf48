// The conic, trigonometric and exponential curves: branch cases, branch counts, the points the
// functions pass and their hit tests.

#include <gtest/gtest.h>

#include <cmath>

#include "Pg/curves/tests/PgAgCurveFixture.h"

using namespace pgtest;

namespace {

// Builds hyperbolas, parabolas, trigonometric curves and power or logarithm curves from small
// parameter blocks and checks what each one draws, evaluates and answers to a click. A test fills
// a block, hands its address to AddCurve and then queries the curve. The drawn result is read as
// path points with a type for each point, and StrokesOf reduces it to a number of connected
// strokes. Click positions go from axis units through DocOf, and HitTest is expected to give -1 on
// the curve and 0 off it. The last test sends one curve of each class through its stored record
// and back.
constexpr double kPi = 3.14159265358979323846;

PgAgHyperbolaBlock UnitHyperbola(double dStart, double dEnd)
{
    // Only the range is set. The semi-axes keep the block's defaults, which the hit tests expect
    // to give x² - y² = 1 with vertices at x = -1 and x = 1.
    PgAgHyperbolaBlock block;
    block.range.dStart = dStart;
    block.range.dEnd = dEnd;
    return block;
}

// True when some stroke joins the path's points on both sides of x = 0.
bool JoinsAcrossZero(const CPgInterface* pCurve)
{
    // The type at index i tells how point i is reached, so the pair to test is i - 1 and i and the
    // loop starts at 1. A point at exactly x = 0 counts as the right side. An empty path gives
    // false.
    for (int i = 1; i < pCurve->GetPathCount(); ++i) {
        if (pCurve->GetPathTypes()[i] == kPgPathLineTo &&
            (pCurve->GetPathPoints()[i - 1].x < 0) != (pCurve->GetPathPoints()[i].x < 0))
            return true;
    }
    return false;
}

} // namespace

class PgAgFunctionCurve : public PgAgCurveBoard {};

TEST_F(PgAgFunctionCurve, HyperbolaBranchCasesFollowTheDomain)
{
    struct Case {
        double dStart, dEnd;
        LONG nCase;
        int nStrokes;
    };
    // The curve exists only where |x| >= 1. From -6 to 6 both branches show, which is case 4 with
    // two strokes. A range from 2 starts past the vertex at 1 and gives case 0, while one from 0
    // takes the vertex in and gives case 1. Cases 2 and 3 mirror these on the left, and -0.5 to
    // 0.5 lies between the vertices, so nothing is drawn.
    static const Case kCases[] = {{-6, 6, 4, 2}, {2, 6, 0, 1}, {0, 6, 1, 1}, {-6, -2, 2, 1}, {-6, 0, 3, 1},
                                  {-0.5, 0.5, -1, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.dStart);
        const PgAgHyperbolaBlock block = UnitHyperbola(c.dStart, c.dEnd);
        CPgAgHyperbolaIF* pCurve = AddCurve<CPgAgHyperbolaIF>(&block);
        EXPECT_EQ(pCurve->GetBranchCase(), c.nCase);
        EXPECT_EQ(StrokesOf(pCurve), c.nStrokes);
        EXPECT_FALSE(JoinsAcrossZero(pCurve));
    }
    const PgAgHyperbolaBlock block = UnitHyperbola(-6, 6);
    CPgAgHyperbolaIF* pCurve = AddCurve<CPgAgHyperbolaIF>(&block);
    // At y = 1 the right branch has x² = 1 + 1, so x is the square root of 2. The negated point
    // lies on the left branch, and the origin lies between the two.
    EXPECT_EQ(pCurve->HitTest(DocOf(std::sqrt(2.0), 1.0), 0, 0), -1);
    EXPECT_EQ(pCurve->HitTest(DocOf(-std::sqrt(2.0), -1.0), 0, 0), -1);
    EXPECT_EQ(pCurve->HitTest(DocOf(0.0, 0.0), 0, 0), 0);
}

TEST_F(PgAgFunctionCurve, NegativeSemiAxesAreStoredAsTheirMagnitudes)
{
    PgAgHyperbolaBlock block = UnitHyperbola(2, 6);
    // Different magnitudes are used so that exchanging the two axes would show. With the vertex at
    // x = 1, the range from 2 still starts past it, hence case 0 below.
    block.dSemiAxisA = -1.0;
    block.dSemiAxisB = -2.0;
    CPgAgHyperbolaIF* pCurve = AddCurve<CPgAgHyperbolaIF>(&block);
    EXPECT_EQ(pCurve->Block().dSemiAxisA, 1.0);
    EXPECT_EQ(pCurve->Block().dSemiAxisB, 2.0);
    EXPECT_EQ(pCurve->GetBranchCase(), 0);
}

TEST_F(PgAgFunctionCurve, AParabolaWithNegativeParameterOpensDownwards)
{
    PgEquationRecord equation;
    // The curve is x² = 2 * first * y, here y = -x² / 2, so x = 2 gives y = -2. The vertex at y =
    // 0 is inside the range, which is why the loop allows equality.
    equation.first = -1.0;
    equation.dRangeStart = -3.0;
    equation.dRangeEnd = 3.0;
    CPgAgParabolaIF* pCurve = AddCurve<CPgAgParabolaIF>(&equation);
    ASSERT_GT(pCurve->GetPathCount(), 0);
    for (int i = 0; i < pCurve->GetPathCount(); ++i)
        EXPECT_LE(pCurve->GetPathPoints()[i].y, 0.0);
    EXPECT_EQ(pCurve->HitTest(DocOf(2.0, -2.0), 0, 0), -1);
    EXPECT_EQ(pCurve->HitTest(DocOf(2.0, 2.0), 0, 0), 0);
}

TEST_F(PgAgFunctionCurve, TangentBranchesLieBetweenTheirAsymptotes)
{
    struct Case {
        LONG nKind;
        LONG nAngleInPi;
        double dStart, dEnd;
        int nBranches;
    };
    // The tangent in radians has asymptotes at about ±1.57 and ±4.71 within ±6.5, and four cuts
    // leave five branches. In units of pi they stand at ±0.5, so -1 to 1 gives three. The
    // cotangent's lie at -1, 0 and 1, which leaves two.
    static const Case kCases[] = {{kTrigTangent, 0, -6.5, 6.5, 5}, {kTrigTangent, 2, -1, 1, 3},
                                  {kTrigTangent, 2, -0.6, 0.6, 1}, {kTrigCotangent, 2, -1, 1, 2}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.dEnd);
        AgTrigonometricParam block;
        block.nTrigKind = c.nKind;
        block.xRange.nFlag = c.nAngleInPi;
        block.xRange.dStart = c.dStart;
        block.xRange.dEnd = c.dEnd;
        block.yRange.dStart = -6.0;
        block.yRange.dEnd = 6.0;
        CPgAgTrigonometricIF* pCurve = AddCurve<CPgAgTrigonometricIF>(&block);
        EXPECT_EQ(StrokesOf(pCurve), c.nBranches);
    }
}

TEST_F(PgAgFunctionCurve, SineInPiUnitsCrossesZeroAtWholeAxisUnits)
{
    // The kind stays at its default, which the values below need to be the sine. With flag 2 the
    // argument is x times pi, so x = 0.5 gives sin(pi / 2) = 1.
    AgTrigonometricParam block;
    block.xRange.nFlag = 2;
    block.xRange.dStart = 0.0;
    block.xRange.dEnd = 2.0;
    CPgAgTrigonometricIF* pCurve = AddCurve<CPgAgTrigonometricIF>(&block);
    EXPECT_NEAR(pCurve->ValueAt(1.0), 0.0, 1e-12);
    EXPECT_NEAR(pCurve->ValueAt(0.5), 1.0, 1e-12);
    EXPECT_EQ(pCurve->HitTest(DocOf(0.5, 1.0), 0, 0), -1);
    // Flag 0 takes x in radians, which moves the zero from x = 1 to x = pi.
    block.xRange.nFlag = 0;
    CPgAgTrigonometricIF* pRadians = AddCurve<CPgAgTrigonometricIF>(&block);
    EXPECT_NEAR(pRadians->ValueAt(kPi), 0.0, 1e-12);
}

TEST_F(PgAgFunctionCurve, ArcSineIsNeverHitBeyondItsDomain)
{
    AgTrigonometricParam block;
    block.nTrigKind = kTrigArcSine;
    // The range is deliberately wider than the arc sine's domain of -1 to 1. The misses at ±1.5
    // use the heights of the curve's ends, so a hit test that merely clamped x to the domain would
    // wrongly report a hit there.
    block.xRange.dStart = -2.0;
    block.xRange.dEnd = 2.0;
    CPgAgTrigonometricIF* pCurve = AddCurve<CPgAgTrigonometricIF>(&block);
    EXPECT_EQ(pCurve->HitTest(DocOf(1.0, kPi / 2), 0, 0), -1);
    EXPECT_EQ(pCurve->HitTest(DocOf(1.5, kPi / 2), 0, 0), 0);
    EXPECT_EQ(pCurve->HitTest(DocOf(-1.5, -kPi / 2), 0, 0), 0);
    // The path starts with the value at x = -1, not at the stored range start of -2.
    EXPECT_NEAR(pCurve->GetPathPoints()[0].y, -kPi / 2, 1e-12);
}

TEST_F(PgAgFunctionCurve, ExponentialAndLogarithmPassTheirPoints)
{
    // Kind and base stay at their defaults. The expected values 1 at x = 0 and 2 at x = 1 need an
    // exponential with base 2.
    AGPL_PARAM exponential;
    exponential.xRange.dStart = -3.0;
    exponential.xRange.dEnd = 3.0;
    CPgAgPowerLogIF* pExp = AddCurve<CPgAgPowerLogIF>(&exponential);
    EXPECT_DOUBLE_EQ(pExp->ValueAt(0.0), 1.0);
    EXPECT_DOUBLE_EQ(pExp->ValueAt(1.0), 2.0);
    EXPECT_EQ(pExp->HitTest(DocOf(1.0, 2.0), 0, 0), -1);
    // The copy keeps the range start of -3, so the logarithm is also asked for values at x <= 0,
    // where it has none.
    AGPL_PARAM logarithm = exponential;
    logarithm.nFunctionKind = 1;
    logarithm.dBase = 10.0;
    logarithm.xRange.dEnd = 11.0;
    CPgAgPowerLogIF* pLog = AddCurve<CPgAgPowerLogIF>(&logarithm);
    EXPECT_DOUBLE_EQ(pLog->ValueAt(1.0), 0.0);
    EXPECT_DOUBLE_EQ(pLog->ValueAt(10.0), 1.0);
    // Outside the domain ValueAt answers -100 instead of failing. The loop below checks that this
    // value never reaches the path: a true log10 falls under -50 only for x below 1e-50.
    EXPECT_NEAR(pLog->ValueAt(-1.0), -100.0, 1e-9);
    EXPECT_EQ(pLog->HitTest(DocOf(10.0, 1.0), 0, 0), -1);
    for (int i = 0; i < pLog->GetPathCount(); ++i)
        EXPECT_GT(pLog->GetPathPoints()[i].y, -50.0);
}

TEST_F(PgAgFunctionCurve, RecordsOfEveryKindWriteBackTheSameBytes)
{
    const PgAgHyperbolaBlock hyperbola = UnitHyperbola(-6, 6);
    PgEquationRecord parabola;
    parabola.first = 0.5;
    parabola.dRangeStart = -3.0;
    parabola.dRangeEnd = 3.0;
    AgTrigonometricParam trig;
    trig.xRange.dEnd = 6.0;
    AGPL_PARAM power;
    power.xRange.dEnd = 2.0;
    // The order matters: the size check after the loop takes index 2 to be the trigonometric
    // curve.
    CPgInterface* arrCurves[] = {AddCurve<CPgAgHyperbolaIF>(&hyperbola), AddCurve<CPgAgParabolaIF>(&parabola),
                                 AddCurve<CPgAgTrigonometricIF>(&trig), AddCurve<CPgAgPowerLogIF>(&power)};
    for (CPgInterface* pCurve : arrCurves) {
        SCOPED_TRACE(pCurve->GetTypeId());
        const std::vector<BYTE> bytes = StreamOf(pCurve);
        CPgBase* pLoaded = Reload(static_cast<WORD>(pCurve->GetTypeId()), bytes);
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_EQ(StreamOf(pLoaded->GetImpl()), bytes);
        EXPECT_EQ(pLoaded->GetImpl()->GetPathCount(), pCurve->GetPathCount());
        // A record that lacks just its last byte must be refused, not loaded with a partly filled
        // block.
        EXPECT_EQ(Reload(static_cast<WORD>(pCurve->GetTypeId()), std::vector<BYTE>(bytes.begin(), bytes.end() - 1)),
                  nullptr);
    }
    EXPECT_EQ(StreamOf(arrCurves[2]).size(), kPgBaseRecordSize + 24 + kPgAgTrigBlockSize);
}
