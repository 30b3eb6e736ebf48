// The general equation curve and the curve base: compilation, column sampling, breaks at
// failed samples, the hit test and the records.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Pg/curves/tests/PgAgCurveFixture.h"
#include "mathkit/Formula.h"

using namespace pgtest;

// Places curves given by a formula string on the board and checks the compiler, the sampler, the
// hit test and the stored record. The orientation picks the one variable the formula may use, x by
// default here and y for orientation 1. Sampling goes by pixel column, and a sample that fails
// ends the stroke. A formula that does not compile leaves an empty path that cannot be hit, but
// the curve still exists and can be saved and loaded. Tests that turn a curve call Recompute
// before they read its path again.
class PgAgGeneral : public PgAgCurveBoard {};

TEST_F(PgAgGeneral, SamplesOnePointPerPixelColumnOfTheDomain)
{
    CPgAgGeneralIF* pCurve = AddGeneral(u"x*x", -2.0, 2.0);
    ASSERT_NE(pCurve, nullptr);
    EXPECT_TRUE(pCurve->Formula().IsCompiled());
    // With ux pixel columns to an axis unit, the four units from -2 to 2 take 4 * ux steps, and
    // the closing end adds one point. At ux = 40 that would be 161 points.
    const int ux = m_pBoard->GetUnitPixelsX();
    // x*x leaves the board above y = 9.9: the visible columns lie inside |x| < 3.2.
    EXPECT_EQ(pCurve->GetPathCount(), 2 * ux * 2 + 1);
    EXPECT_EQ(StrokesOf(pCurve), 1);
    EXPECT_DOUBLE_EQ(pCurve->GetPathPoints()[0].x, -2.0 * ux / ux);
    EXPECT_EQ(pCurve->HitTest(DocOf(1.0, 1.0), 0, 0), -1);
    EXPECT_EQ(pCurve->HitTest(DocOf(1.0, 1.5), 0, 0), 0);
}

TEST_F(PgAgGeneral, AFormulaOverTheOtherVariableNeverCompilesDrawsOrHits)
{
    // Orientation 1 makes y the free variable, so x is an unknown name in this formula.
    CPgAgGeneralIF* pCurve = AddGeneral(u"x*x", -6.0, 6.0, /*nOrientation=*/1);
    EXPECT_NE(pCurve->CompileEquation(), 0);
    EXPECT_FALSE(pCurve->Formula().IsCompiled());
    EXPECT_EQ(pCurve->GetPathCount(), 0);
    EXPECT_EQ(pCurve->HitTest(DocOf(1.0, 1.0), 0, 0), 0);
    // The curve is x = y², which passes x = 1 at both y = 1 and y = -1.
    CPgAgGeneralIF* pSideways = AddGeneral(u"y*y", -2.0, 2.0, 1);
    EXPECT_EQ(pSideways->HitTest(DocOf(1.0, 1.0), 0, 0), -1);
    EXPECT_EQ(pSideways->HitTest(DocOf(1.0, -1.0), 0, 0), -1);
}

TEST_F(PgAgGeneral, OneOverXBreaksAtColumnZero)
{
    // The range takes in x = 0, where the division fails. The path must leave that column out and
    // start a new stroke after it, not join the two branches.
    CPgAgGeneralIF* pCurve = AddGeneral(u"1/x", -6.0, 6.0);
    EXPECT_EQ(StrokesOf(pCurve), 2);
    for (int i = 0; i < pCurve->GetPathCount(); ++i)
        EXPECT_NE(pCurve->GetPathPoints()[i].x, 0.0);
}

TEST_F(PgAgGeneral, BlanksAreLeftOutOfTheFormula)
{
    CPgAgGeneralIF* pSpaced = AddGeneral(u" x * x ", -1.0, 1.0);
    CPgAgGeneralIF* pTight = AddGeneral(u"x*x", -1.0, 1.0);
    ASSERT_EQ(pSpaced->GetPathCount(), pTight->GetPathCount());
    // The comparison is byte for byte, so both formulas must give identical doubles. The counts
    // are asserted first because the length is taken from one path and used on both.
    EXPECT_EQ(std::memcmp(pSpaced->GetPathPoints(), pTight->GetPathPoints(), sizeof(DPOINT) * pTight->GetPathCount()), 0);
}

TEST_F(PgAgGeneral, FormulasTooLongOrOutsideAsciiAreCompileErrorsAtTheirPlace)
{
    CPgAgFormula formula;
    // 1 + 1 + ... with 1023 non-blank characters fits; two more do not.
    CString strLong(u"1");
    // Each turn adds two characters that count, so the total is 1 + 2 * 511 = 1023. With its
    // blanks the string is 2045 long, which shows that the limit applies after they are dropped.
    for (int i = 0; i < 511; ++i)
        strLong += u" + 1";
    EXPECT_EQ(formula.Compile(strLong, "x"), kFormulaOk);
    strLong += u"+1";
    EXPECT_NE(formula.Compile(strLong, "x"), kFormulaOk);
    // Offsets count from 0, so 1023 is the first character past the limit.
    EXPECT_EQ(formula.GetErrorOffset(), 1023);
    // U+0178 has the low byte of 'x': it is refused, never read as x.
    EXPECT_NE(formula.Compile(CString(u"1+\u0178"), "x"), kFormulaOk);
    EXPECT_EQ(formula.GetErrorOffset(), 2);
    EXPECT_FALSE(formula.IsCompiled());
    // Evaluating without a compiled formula gives the failure value, the one result callers can
    // test for.
    EXPECT_EQ(formula.Evaluate(1.0), kPgAgFailedValue);
}

TEST_F(PgAgGeneral, ARangeStoredReversedIsWrittenExchanged)
{
    CPgAgGeneralIF* pCurve = AddGeneral(u"x", 3.0, -1.0);
    EXPECT_EQ(pCurve->Range().dStart, -1.0);
    EXPECT_EQ(pCurve->Range().dEnd, 3.0);
    const std::vector<BYTE> bytes = StreamOf(pCurve);
    // The value is copied out of the byte buffer because its offset need not be aligned for a
    // double.
    double dStart = 0.0;
    // Base record, three reserved doubles, orientation, flag word and its four bytes.
    std::memcpy(&dStart, bytes.data() + kPgBaseRecordSize + 24 + 4 + 8, sizeof(dStart));
    EXPECT_EQ(dStart, -1.0);
}

TEST_F(PgAgGeneral, RecordsReloadRecompiledAndWriteTheSameBytes)
{
    CPgAgGeneralIF* pCurve = AddGeneral(u"x*x*x/8-x", -4.0, 4.0);
    const std::vector<BYTE> bytes = StreamOf(pCurve);
    CPgBase* pLoaded = Reload(CPgAgGeneralIF::kTypeId, bytes);
    ASSERT_NE(pLoaded, nullptr);
    auto* pCopy = ImplOf<CPgAgGeneralIF>(pLoaded);
    EXPECT_TRUE(pCopy->Formula().IsCompiled());
    EXPECT_EQ(pCopy->GetPathCount(), pCurve->GetPathCount());
    EXPECT_EQ(StreamOf(pCopy), bytes);
    // Cut short anywhere, the record is refused.
    for (size_t n : {bytes.size() - 1, size_t{kPgBaseRecordSize + 10}, size_t{kPgBaseRecordSize + 24 + 30}}) {
        // The cuts fall one byte before the end, 10 bytes into the 24 reserved ones, and 30 bytes
        // past those.
        SCOPED_TRACE(n);
        EXPECT_EQ(Reload(CPgAgGeneralIF::kTypeId, std::vector<BYTE>(bytes.begin(), bytes.begin() + n)), nullptr);
    }
}

TEST_F(PgAgGeneral, ALoadedFormulaThatNeverCompilesIsAnEmptyCurve)
{
    // The plus sign has no right operand. Unlike a record cut short, a complete record with a bad
    // formula still loads.
    CPgAgGeneralIF* pCurve = AddGeneral(u"x+", -4.0, 4.0);
    EXPECT_EQ(pCurve->GetPathCount(), 0);
    CPgBase* pLoaded = Reload(CPgAgGeneralIF::kTypeId, StreamOf(pCurve));
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_FALSE(ImplOf<CPgAgGeneralIF>(pLoaded)->Formula().IsCompiled());
    EXPECT_EQ(pLoaded->GetImpl()->GetPathCount(), 0);
    EXPECT_EQ(pLoaded->GetImpl()->HitTest(DocOf(0.0, 0.0), 0, 0), 0);
}

TEST_F(PgAgGeneral, RotationTurnsAboutTheAxisOrigin)
{
    CPgAgGeneralIF* pCurve = AddGeneral(u"1", 0.0, 1.0);
    // Angles are in hundredths of a degree, so 9000 is a quarter turn. It takes (0, 1) to (-1, 0)
    // and (0.5, 1) to (-1, 0.5), the point hit below.
    pCurve->SetRotation(9000);
    pCurve->Recompute();
    ASSERT_GT(pCurve->GetPathCount(), 0);
    EXPECT_NEAR(pCurve->GetPathPoints()[0].x, -1.0, 1e-9);
    EXPECT_NEAR(pCurve->GetPathPoints()[0].y, 0.0, 1e-9);
    EXPECT_EQ(pCurve->HitTest(DocOf(-1.0, 0.5), 0, 0), -1);
    // A full turn backwards replaces the quarter turn instead of adding to it, so the first point
    // returns to y = 1.
    pCurve->SetRotation(-36000);
    pCurve->Recompute();
    EXPECT_NEAR(pCurve->GetPathPoints()[0].y, 1.0, 1e-12);
}

TEST_F(PgAgGeneral, ColumnsStayWithinTheBoardWhateverTheDomain)
{
    CPgAgGeneralIF* pCurve = AddGeneral(u"0", -1e12, 1e12);
    // A range this wide covers far more columns than the board shows, so the path must be bounded
    // by the device width and still not end up empty.
    const RECT rc = m_pBoard->GetDeviceRect();
    EXPECT_LE(pCurve->GetPathCount(), (rc.right - rc.left) + 2);
    EXPECT_GT(pCurve->GetPathCount(), 0);
}
