/*
 * Holds the block evaluator to the results of evaluating the same formula one point at a time.
 * Compile turns a text into an image, EvaluateEachPoint runs the point form over two columns of
 * values, and ExpectBlockMatchesEachPoint runs the block form over the same columns and compares
 * results by bits, codes point by point, and the first failure's code and message. An image keeps
 * its variables' values from one call to the next, which one test relies on. Two tests replace the
 * evaluators' static function pointers, which all formulas share, and must put them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "mathkit/Formula.h"
#include "mathkit/FormulaBlock.h"
#include "mathkit/FormulaProgram.h"

namespace FormulaBlockEvaluatorTestDetail {

// Compiles in two passes. The first offers four bytes, which is too little, and gets the needed
// size in that word; the second compiles into a buffer of that size. A formula needing 128 bytes
// gets 128 / 8 + 1 = 17 doubles: the type gives the alignment and the extra one covers a size that
// is no multiple of 8. A failure is recorded, but the image is returned all the same.
std::vector<double> Compile(const char* pszText, const char* pszNames)
{
    std::int32_t nProbe = 0;
    char szMessage[kFormulaMessageSize];
    int nOffset = 0;
    EXPECT_EQ(CompileFormula(&nProbe, sizeof nProbe, pszText, szMessage, &nOffset, pszNames), kFormulaImageTooSmall);
    std::vector<double> arrImage(static_cast<std::size_t>(nProbe) / sizeof(double) + 1);
    EXPECT_EQ(CompileFormula(arrImage.data(), static_cast<unsigned int>(nProbe), pszText, szMessage, &nOffset,
                             pszNames),
              kFormulaOk)
        << pszText << ": " << szMessage;
    return arrImage;
}

// Comparing bits tells 0.0 from -0.0 and lets a NaN equal an identical NaN, neither of which ==
// does.
std::uint64_t Bits(double d)
{
    std::uint64_t n = 0;
    std::memcpy(&n, &d, sizeof n);
    return n;
}

// Points that reach every guard: tiny and huge values, zeros of both signs,
// subnormals, the infinities, NaN and arguments beyond the fast sine range.
std::vector<double> MakePoints(int nPoints, unsigned nSeed)
{
    static const double kSpecial[] = {0.0, -0.0, 1.0, -1.0, 1e-210, -1e-210, 5e-324, 1e-310, 1e300, -1e300, 2e5,
                                      -7e5, 710.0, -750.0, 1e-30, std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<double>::infinity(),
                                      std::numeric_limits<double>::quiet_NaN(), 0.5, 3.0};
    std::mt19937_64 random(nSeed);
    std::uniform_real_distribution<double> plain(-10.0, 10.0);
    std::uniform_real_distribution<double> exponent(-320.0, 320.0);
    std::vector<double> arrPoints(static_cast<std::size_t>(nPoints));
    for (double& d : arrPoints) {
        // One point in eight is drawn from the special values and one in eight is a signed power
        // of ten; the rest lie between -10 and 10. Exponents run past the range of double on
        // purpose: 10^320 becomes infinite and 10^-320 is subnormal.
        const unsigned nKind = static_cast<unsigned>(random() % 8);
        if (nKind == 0) d = kSpecial[random() % std::size(kSpecial)];
        else if (nKind == 1) d = (random() & 1 ? 1.0 : -1.0) * std::pow(10.0, exponent(random));
        else d = plain(random);
    }
    return arrPoints;
}

// Formulas over x and y whose points fail in every way the point form knows.
const char* const kFormulas[] = {
    "sin(x)*cos(2*x)+x^2/3",
    "x/y",
    "1/(x-y)+y",
    "log(x)+log10(y)",
    "sqrt(x)*sqrt(y)",
    "exp(x)-exp(-y)",
    "x^y",
    "x*y*1e300",
    "asin(x)+acos(y)",
    "tan(x)+atan(y)+atan2(x,y)",
    "hypot(x,y)",
    "mod(x,y)+x%y",
    "jn(x,y)+yn(2,y)+j0(x)+j1(y)+y0(x)+y1(y)",
    "sinh(x)+cosh(y)+tanh(x)",
    "x^2+sin(y)^2",
    "2*x^3-3*x^2*y+x-1",
    "x^4*0.5-2*x^2+(x+y)^3*3",
    "floor(x)+ceil(y)+abs(x)-sign(y)+step(x)",
    "deg(x)+rad(y)+max(x,y)-min(x,y)",
    "-x*-y+-(x-y)",
    "x",
    "2.5",
    "(x+y)*(x-y)/(x*y+1)-sin(cos(sin(x*y)))",
};

// What a loop of point calls yields, and so what the block must reproduce: each point's result and
// code, plus the code and message of the first point that failed. With no failure these stay
// kFormulaOk and empty.
struct PointForm {
    std::vector<double> arrResults;
    std::vector<int> arrCodes;
    int nFirstCode = kFormulaOk;
    std::string strFirstMessage;
};

PointForm EvaluateEachPoint(const std::vector<double>& arrImage, const std::vector<double>& arrX,
                            const std::vector<double>& arrY)
{
    PointForm form;
    for (std::size_t i = 0; i < arrX.size(); ++i) {
        const double arrValues[] = {arrX[i], arrY[i]};
        char szMessage[kFormulaMessageSize];
        // Reset for every point, so no result can carry over from the point before.
        double dResult = 0;
        const int nCode = EvaluateFormula(arrImage.data(), &dResult, szMessage, 2, arrValues);
        form.arrResults.push_back(dResult);
        form.arrCodes.push_back(nCode);
        // Later failures leave the first code and message alone, since the block reports only its
        // first failing point.
        if (nCode != kFormulaOk && form.nFirstCode == kFormulaOk) {
            form.nFirstCode = nCode;
            form.strFirstMessage = szMessage;
        }
    }
    return form;
}

void ExpectBlockMatchesEachPoint(const std::vector<double>& arrImage, const std::vector<double>& arrX,
                                 const std::vector<double>& arrY)
{
    const PointForm expected = EvaluateEachPoint(arrImage, arrX, arrY);
    const int nPoints = static_cast<int>(arrX.size());
    // The fill values -1 make a point the block never wrote stand out as a mismatch: -1 is not
    // expected as a code.
    std::vector<double> arrResults(arrX.size(), -1.0);
    std::vector<int> arrCodes(arrX.size(), -1);
    const double* const arrArrays[] = {arrX.data(), arrY.data()};
    // If all points succeed the expected message is empty, so the block has to clear this text and
    // not merely leave it.
    char szMessage[kFormulaMessageSize] = "stale";
    const int nCode =
        EvaluateFormulaBlock(arrImage.data(), arrArrays, 2, nPoints, arrResults.data(), arrCodes.data(), szMessage);
    EXPECT_EQ(nCode, expected.nFirstCode);
    EXPECT_EQ(std::string(szMessage), expected.strFirstMessage);
    int nMismatches = 0;
    // Stops after five differing points, so that a broken form does not flood the log with a
    // thousand lines.
    for (int i = 0; i < nPoints && nMismatches < 5; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        if (Bits(arrResults[k]) == Bits(expected.arrResults[k]) && arrCodes[k] == expected.arrCodes[k]) continue;
        ++nMismatches;
        ADD_FAILURE() << "point " << i << " x=" << arrX[k] << " y=" << arrY[k] << ": block " << arrResults[k]
                      << " code " << arrCodes[k] << ", point form " << expected.arrResults[k] << " code "
                      << expected.arrCodes[k];
    }
}

}  // namespace FormulaBlockEvaluatorTestDetail

TEST(FormulaBlockEvaluator, EveryPointGivesThePointFormsResultAndCodeBitForBit)
{
    using namespace FormulaBlockEvaluatorTestDetail;
    // More points than one block, and a last block that is not full.
    const std::vector<double> arrX = MakePoints(1000, 1);
    // A different seed from x; with equal columns x-y would be zero at every finite point and x/y
    // would hardly vary.
    const std::vector<double> arrY = MakePoints(1000, 2);
    for (const char* pszFormula : kFormulas) {
        SCOPED_TRACE(pszFormula);
        ExpectBlockMatchesEachPoint(Compile(pszFormula, "x y"), arrX, arrY);
    }
}

// Each processor takes one pair of forms; every pair this machine can run
// must give the bits of its point form.
TEST(FormulaBlockEvaluator, EveryFormOfTheBlockMatchesItsPointForm)
{
    using namespace FormulaBlockEvaluatorTestDetail;
    // A point form and the block form that has to agree with it bit for bit. pszNeeds names the
    // processor feature the pair requires, or is null if it runs anywhere.
    struct FormPair {
        const char* pszName;
        CFormulaProgram::RunStepsFunction pRunSteps;
        CFormulaBlockProgram::RunBlockFunction pRunBlock;
        const char* pszNeeds;
    };
    const FormPair kPairs[] = {
        {"portable", FormulaProgramDetail::RunPortableSteps, FormulaBlockDetail::RunPortableBlock, nullptr},
        {"comparing", FormulaProgramDetail::RunPortableSteps, FormulaBlockDetail::RunComparingBlock, "sse4.2"},
        {"fused", FormulaProgramDetail::RunFusedSteps, FormulaBlockDetail::RunFusedBlock, "fma"},
        {"wide fused", FormulaProgramDetail::RunFusedSteps, FormulaBlockDetail::RunWideFusedBlock, "avx2"},
    };
    const std::vector<double> arrX = MakePoints(600, 5);
    const std::vector<double> arrY = MakePoints(600, 6);
    // Kept for the end of the test, where the choice made for this processor is put back.
    const CFormulaProgram::RunStepsFunction pSavedSteps = CFormulaProgram::s_pRunSteps;
    const CFormulaBlockProgram::RunBlockFunction pSavedBlock = CFormulaBlockProgram::s_pRunBlock;
    __builtin_cpu_init();
    const auto IsRunnable = [](const char* pszNeeds) {
        if (pszNeeds == nullptr) return true;
        if (std::string(pszNeeds) == "sse4.2") return __builtin_cpu_supports("sse4.2") != 0;
        if (std::string(pszNeeds) == "fma") return __builtin_cpu_supports("fma") != 0;
        // Any other name ends here, and the wide form needs both features. A new pair with another
        // requirement needs its own branch above.
        return __builtin_cpu_supports("fma") && __builtin_cpu_supports("avx2");
    };
    for (const FormPair& pair : kPairs) {
        if (!IsRunnable(pair.pszNeeds)) continue;
        SCOPED_TRACE(pair.pszName);
        // Both pointers change together: the expected values come from the point form of the same
        // pair, not from the default one.
        CFormulaProgram::s_pRunSteps = pair.pRunSteps;
        CFormulaBlockProgram::s_pRunBlock = pair.pRunBlock;
        for (const char* pszFormula : {"sin(x)*cos(2*x)+x^2/3", "cos(x)-sin(y*3)", "x/y+sqrt(x)"}) {
            SCOPED_TRACE(pszFormula);
            ExpectBlockMatchesEachPoint(Compile(pszFormula, "x y"), arrX, arrY);
        }
    }
    // The mismatches above are recorded without leaving the test, so this is reached even after a
    // failure. A fatal assertion or return inside the loop would leave the wrong forms set for the
    // tests that follow.
    CFormulaProgram::s_pRunSteps = pSavedSteps;
    CFormulaBlockProgram::s_pRunBlock = pSavedBlock;
}

// Where the processor fuses, the fused point form gives the portable form's bits for sums of
// products and of powers: only the fused multiply-adds the evaluator asks for (its sine and
// cosine, and the exact remainders of powers) are fused.
TEST(FormulaBlockEvaluator, TheFusedPointFormGivesThePortableFormsBits)
{
    using namespace FormulaBlockEvaluatorTestDetail;
    __builtin_cpu_init();
    if (__builtin_cpu_supports("fma") == 0)
        GTEST_SKIP() << "the processor does not fuse";
    const std::vector<double> arrX = MakePoints(2000, 7);
    const std::vector<double> arrY = MakePoints(2000, 8);
    const CFormulaProgram::RunStepsFunction pSavedSteps = CFormulaProgram::s_pRunSteps;
    for (const char* pszFormula : {"sqrt(x*x+y*y)", "x*y+y*x*3-x*x", "hypot(x,y)*2+x*x*y", "x^4-2*x^2+y^3*0.5"}) {
        SCOPED_TRACE(pszFormula);
        // One image serves both runs, so the evaluator is the only thing that differs between
        // them.
        const std::vector<double> arrImage = Compile(pszFormula, "x y");
        CFormulaProgram::s_pRunSteps = FormulaProgramDetail::RunPortableSteps;
        const PointForm portable = EvaluateEachPoint(arrImage, arrX, arrY);
        CFormulaProgram::s_pRunSteps = FormulaProgramDetail::RunFusedSteps;
        const PointForm fused = EvaluateEachPoint(arrImage, arrX, arrY);
        // Counts the points whose bits differ and asserts once, so a failure reports how
        // widespread the difference is.
        int nDiffering = 0;
        for (std::size_t i = 0; i < arrX.size(); ++i)
            nDiffering += std::memcmp(&portable.arrResults[i], &fused.arrResults[i], sizeof(double)) != 0 ? 1 : 0;
        EXPECT_EQ(nDiffering, 0);
    }
    CFormulaProgram::s_pRunSteps = pSavedSteps;
}

TEST(FormulaBlockEvaluator, AnImageTooLargeToDecodeStillMatchesThePointForm)
{
    using namespace FormulaBlockEvaluatorTestDetail;
    std::string strFormula = "sin(x)";
    // Each added term compiles to seven steps (x, y, *, cos, y, / and +), so the formula has 2 +
    // 700 * 7 = 4902 of them.
    for (int k = 0; k < 700; ++k) strFormula += "+cos(x*y)/y";
    const std::vector<double> arrX = MakePoints(300, 3);
    const std::vector<double> arrY = MakePoints(300, 4);
    ExpectBlockMatchesEachPoint(Compile(strFormula.c_str(), "x y"), arrX, arrY);
}

TEST(FormulaBlockEvaluator, VariablesWithoutAnArrayKeepTheirSlotsAndTheLastPointStays)
{
    using namespace FormulaBlockEvaluatorTestDetail;
    const std::vector<double> arrImage = Compile("x*100+y*10+z", "x y z");
    // This point call fills all three slots; the block call below then supplies x alone.
    const double arrStart[] = {0.0, 7.0, 3.0};
    double dResult = 0;
    ASSERT_EQ(EvaluateFormula(arrImage.data(), &dResult, nullptr, 3, arrStart), kFormulaOk);
    // y has no array and z lies beyond the count: both keep 7 and 3.
    const std::vector<double> arrX = {1, 2, 3};
    const double* const arrArrays[] = {arrX.data(), nullptr};
    double arrResults[3] = {};
    ASSERT_EQ(EvaluateFormulaBlock(arrImage.data(), arrArrays, 2, 3, arrResults, nullptr, nullptr), kFormulaOk);
    // 1*100 + 7*10 + 3 = 173 for the first point and 3*100 + 7*10 + 3 = 373 for the last.
    EXPECT_EQ(arrResults[0], 173);
    EXPECT_EQ(arrResults[2], 373);
    // The slots hold what a loop of point calls leaves: x of the last point.
    ASSERT_EQ(EvaluateFormula(arrImage.data(), &dResult, nullptr, 0, nullptr), kFormulaOk);
    EXPECT_EQ(dResult, 373);
}

TEST(FormulaBlockEvaluator, EmptyAndMissingImagesFailAtEveryPoint)
{
    const std::vector<double> arrX = {1, 2};
    const double* const arrArrays[] = {arrX.data()};
    // The nonzero start shows that a failing call writes 0 to the results and does not just skip
    // them.
    double arrResults[2] = {9, 9};
    int arrCodes[2] = {};
    EXPECT_EQ(EvaluateFormulaBlock(nullptr, arrArrays, 1, 2, arrResults, arrCodes, nullptr), kFormulaEvalError);
    EXPECT_EQ(arrCodes[1], kFormulaEvalError);
    EXPECT_EQ(arrResults[1], 0.0);
    // The first word gives a size of 16 bytes, which is what an image takes before its first step,
    // so there is nothing to evaluate.
    const std::int32_t arrEmpty[4] = {16, 0, 0, 0};
    EXPECT_EQ(EvaluateFormulaBlock(arrEmpty, arrArrays, 1, 2, arrResults, arrCodes, nullptr), kFormulaEvalError);
    // With no points none can fail, so even the empty image gives kFormulaOk.
    EXPECT_EQ(EvaluateFormulaBlock(arrEmpty, arrArrays, 1, 0, arrResults, arrCodes, nullptr), kFormulaOk);
}

TEST(FormulaBlockEvaluator, AFailingPointNamesItsErrorAndTheOthersStayGood)
{
    using namespace FormulaBlockEvaluatorTestDetail;
    const std::vector<double> arrImage = Compile("5+1/x", "x");
    // 0 and -1e-300 both fail as divisors, although 1 / -1e-300 would still be finite: a divisor
    // this small is refused like zero.
    const std::vector<double> arrX = {1, 0, 2, -1e-300};
    const double* const arrArrays[] = {arrX.data()};
    double arrResults[4] = {};
    int arrCodes[4] = {};
    EXPECT_EQ(EvaluateFormulaBlock(arrImage.data(), arrArrays, 1, 4, arrResults, arrCodes, nullptr),
              kFormulaEvalError);
    const int kExpectedCodes[] = {kFormulaOk, kFormulaEvalError, kFormulaOk, kFormulaEvalError};
    // A refused quotient counts as 0 and the evaluation goes on, so the failing points give 5 + 0
    // = 5.
    const double kExpectedResults[] = {6, 5, 5.5, 5};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(arrCodes[i], kExpectedCodes[i]);
        EXPECT_EQ(arrResults[i], kExpectedResults[i]);
    }
}

// The block writes its results over the array it reads x from, so each x has to be read before its
// place is overwritten.
TEST(FormulaBlockEvaluator, ResultsMayTakeThePlaceOfTheirVariablesArray)
{
    using namespace FormulaBlockEvaluatorTestDetail;
    const std::vector<double> arrImage = Compile("sin(x)+1/x", "x");
    std::vector<double> arrX = MakePoints(700, 7);
    const std::vector<double> arrY(arrX.size(), 0.0);
    // Must run before the block call, which destroys the values in arrX. The formula is compiled
    // again with a second, unused name because EvaluateEachPoint passes two values per point.
    const PointForm expected = EvaluateEachPoint(Compile("sin(x)+1/x", "x y"), arrX, arrY);
    const double* const arrArrays[] = {arrX.data()};
    std::vector<int> arrCodes(arrX.size());
    (void)EvaluateFormulaBlock(arrImage.data(), arrArrays, 1, static_cast<int>(arrX.size()), arrX.data(),
                               arrCodes.data(), nullptr);
    for (std::size_t i = 0; i < arrX.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Bits(arrX[i]), Bits(expected.arrResults[i]));
        EXPECT_EQ(arrCodes[i], expected.arrCodes[i]);
    }
}
