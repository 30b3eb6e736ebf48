/*
 * Checks that compiled images give exactly the values of the same arithmetic written in C++, and
 * that an evaluation always belongs to the image's present content. CompileInto writes into a
 * buffer the caller keeps, so tests can overwrite, copy or alternate images between calls of
 * EvaluateOrFail. Many tests therefore depend on the order of compiling and running: a run must
 * come before the overwrite to show that nothing of it survives. The last tests cover divisions
 * and operations that stop an evaluation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "mathkit/Formula.h"
#include "mathkit/FormulaImage.h"

namespace FormulaProgramTestDetail {

// Uses the vector's present size as the capacity and never grows it, so the buffer stays at one
// address from one formula to the next. A vector of 64 doubles offers 512 bytes; a formula that
// needs more makes this return false.
bool CompileInto(std::vector<double>* pImage, const char* pszText, const char* pszNames)
{
    char szMessage[kFormulaMessageSize];
    int nOffset = 0;
    return CompileFormula(pImage->data(), static_cast<unsigned int>(pImage->size() * sizeof(double)), pszText,
                          szMessage, &nOffset, pszNames) == kFormulaOk;
}

// Passes two values each time, in the order of the names "x y". A wrong code is recorded as a
// failure, but the result is still returned.
double EvaluateOrFail(const std::vector<double>& arrImage, double x, double y)
{
    const double arrValues[] = {x, y};
    double dResult = 0;
    EXPECT_EQ(EvaluateFormula(arrImage.data(), &dResult, nullptr, 2, arrValues), kFormulaOk);
    return dResult;
}

// dExpected is worked out in doubles in the order in which the formula groups its operations, so
// results can be compared without a tolerance.
struct StepCase {
    const char* pszText;
    double x;
    double y;
    double dExpected;
};

// Every way an operand meets the operation after it, and the plain steps.
const StepCase kStepCases[] = {
    {"x+y*2-3", 1.5, 4, 1.5 + 4.0 * 2 - 3},
    {"x-y/3", 1, 7, 1 - 7.0 / 3},
    {"x/y", 1, 3, 1.0 / 3},
    {"(x+1)/(y-1)", 2, 4, 3.0 / 3},
    {"x^2+y^2", 3, 4, 25},
    {"x^y", 2, 0.5, std::pow(2.0, 0.5)},
    {"y^3", 0, 1.1, std::pow(1.1, 3.0)},
    {"-x*-y", 2, 3, 6},
    {"sqrt(2)+abs(y)", 0, -2, std::sqrt(2.0) + 2},
    {"floor(x)+ceil(y)", 1.5, 1.5, 3},
    {"max(x,y)-min(x,y)", 2, 5, 3},
    {"mod(x,y)+x%y", 7.5, 2, 3},
    {"hypot(x,y)", 5, 12, 13},
    {"atan2(x,y)", 1, 1, std::atan2(1.0, 1.0)},
    {"exp(x)*log(y)", 1, 10, std::exp(1.0) * std::log(10.0)},
    {"(x*y)^2", 3, 2, 36},
    // Powers that a number multiplies next, either way round, and one a variable multiplies.
    {"2*x^3-3*y^2", 1.1, 0.7, 2 * std::pow(1.1, 3.0) - 3 * (0.7 * 0.7)},
    {"(x+y)^4*0.5+x^2*y", 1.1, 0.7, std::pow(1.1 + 0.7, 4.0) * 0.5 + 1.1 * 1.1 * 0.7},
    // Differences whose either operand is the step before, or neither.
    {"(x-y)-x*3", 1.1, 0.7, (1.1 - 0.7) - 1.1 * 3},
    {"x-(y-x)", 1.1, 0.7, 1.1 - (0.7 - 1.1)},
    {"abs(x)-(y-x)/2", -1.1, 0.7, 1.1 - (0.7 - -1.1) / 2},
    {"sqrt(x)*(y*x)-(x+y)", 2, 0.7, std::sqrt(2.0) * (0.7 * 2) - (2 + 0.7)},
    // Powers that a sum or difference takes next: alone or scaled, on either side, of a variable
    // or of the step before, with a variable, a number, an earlier result or the step before.
    {"x^4-2*x^2+y^3", 1.1, 0.7, std::pow(1.1, 4.0) - 2 * (1.1 * 1.1) + std::pow(0.7, 3.0)},
    {"y-x^2", 1.1, 0.7, 0.7 - 1.1 * 1.1},
    {"x^3*2-y", 1.1, 0.7, std::pow(1.1, 3.0) * 2 - 0.7},
    {"2-(x+y)^4*3", 1.1, 0.7, 2 - std::pow(1.1 + 0.7, 4.0) * 3},
    {"(x-y)^2+x", 1.1, 0.7, (1.1 - 0.7) * (1.1 - 0.7) + 1.1},
    {"x*y+y^4", 1.1, 0.7, 1.1 * 0.7 + std::pow(0.7, 4.0)},
    {"x^3-sin(y)", 1.1, 0.7, std::pow(1.1, 3.0) - std::sin(0.7)},
    {"(x+y)^3*2-y", 1.1, 0.7, std::pow(1.1 + 0.7, 3.0) * 2 - 0.7},
    {"(x*y)^4-x", 1.1, 0.7, std::pow(1.1 * 0.7, 4.0) - 1.1},
};

}  // namespace FormulaProgramTestDetail

TEST(FormulaProgram, EveryStepGivesTheValueOfItsEntries)
{
    using namespace FormulaProgramTestDetail;
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(c.pszText);
        std::vector<double> arrImage(64);
        ASSERT_TRUE(CompileInto(&arrImage, c.pszText, "x y"));
        // Exact equality means that a step joining several operations must round after each of
        // them as separate steps would. Squares are expected as a plain product and higher powers
        // as std::pow gives them.
        EXPECT_EQ(EvaluateOrFail(arrImage, c.x, c.y), c.dExpected);
    }
}

// A difference that comes out zero is +0 unless both its operands are -0 and +0 in that order;
// the steps that take a power into a sum or difference keep that.
TEST(FormulaProgram, SumsAndDifferencesOfPowersKeepTheSignOfZero)
{
    using namespace FormulaProgramTestDetail;
    // Take y-x^2*2 with y = -0 and x = 0: -0 minus +0 stays -0. For x^2-y with x = -0 the square
    // is +0, and the difference is +0. A step that turned a-b into -(b-a) would get such signs
    // wrong.
    const StepCase kCases[] = {
        {"y-x^2*2", 0.0, -0.0, -0.0 - 0.0 * 0.0 * 2},
        {"x^3*2-y", -0.0, -0.0, std::pow(-0.0, 3.0) * 2 - -0.0},
        {"y-x^3", 0.0, 0.0, 0.0 - std::pow(0.0, 3.0)},
        {"y-x^4", 0.0, -0.0, -0.0 - std::pow(0.0, 4.0)},
        {"y+x^2", 0.0, -0.0, -0.0 + 0.0 * 0.0},
        {"x^2-y", -0.0, 0.0, -0.0 * -0.0 - 0.0},
    };
    for (const StepCase& c : kCases) {
        SCOPED_TRACE(c.pszText);
        std::vector<double> arrImage(64);
        ASSERT_TRUE(CompileInto(&arrImage, c.pszText, "x y"));
        const double dResult = EvaluateOrFail(arrImage, c.x, c.y);
        // Plus and minus zero compare equal, so this line checks only that the result is zero; the
        // sign needs the check below.
        EXPECT_EQ(dResult, 0.0);
        EXPECT_EQ(std::signbit(dResult), std::signbit(c.dExpected));
    }
}

TEST(FormulaProgram, AnotherFormulaCompiledIntoTheSameBufferIsRunAfresh)
{
    using namespace FormulaProgramTestDetail;
    std::vector<double> arrImage(64);
    ASSERT_TRUE(CompileInto(&arrImage, "x+y", "x y"));
    // This run matters beyond its value: anything the evaluator remembers for this address now
    // belongs to x+y and would give 5 again below.
    EXPECT_EQ(EvaluateOrFail(arrImage, 2, 3), 5);
    // Same size, another operation and another number.
    ASSERT_TRUE(CompileInto(&arrImage, "x*y", "x y"));
    EXPECT_EQ(EvaluateOrFail(arrImage, 2, 3), 6);
    // From here to x*5 only the stored number changes while the operation stays, so comparing
    // operations alone would not reveal the new formula.
    ASSERT_TRUE(CompileInto(&arrImage, "x*4", "x y"));
    EXPECT_EQ(EvaluateOrFail(arrImage, 2, 3), 8);
    ASSERT_TRUE(CompileInto(&arrImage, "x*5", "x y"));
    EXPECT_EQ(EvaluateOrFail(arrImage, 2, 3), 10);
}

TEST(FormulaProgram, ACopiedImageRunsLikeItsOriginal)
{
    using namespace FormulaProgramTestDetail;
    std::vector<double> arrImage(64);
    ASSERT_TRUE(CompileInto(&arrImage, "x-y", "x y"));
    EXPECT_EQ(EvaluateOrFail(arrImage, 5, 3), 2);
    // The copy is taken after a run, so it also holds whatever that run may have left in the
    // image. It must then work at its own address while the original is overwritten.
    const std::vector<double> arrCopy = arrImage;
    ASSERT_TRUE(CompileInto(&arrImage, "x/y", "x y"));
    EXPECT_EQ(EvaluateOrFail(arrCopy, 5, 4), 1);
    EXPECT_EQ(EvaluateOrFail(arrImage, 5, 4), 1.25);
    // The same bytes written over a newer image in place.
    arrImage = arrCopy;
    // Both vectors have the same length, so the assignment reuses the storage and the address
    // stays. The quotient 1.25 must give way to the difference 5-4 = 1.
    EXPECT_EQ(EvaluateOrFail(arrImage, 5, 4), 1);
}

TEST(FormulaProgram, ManyImagesInTurnEachKeepTheirOwnFormula)
{
    using namespace FormulaProgramTestDetail;
    // Each image has its own buffer and its own factor k, so a result taken from another image's
    // formula would be off by a multiple of 2.
    constexpr int kImages = 20;
    std::vector<std::vector<double>> arrImages(kImages, std::vector<double>(64));
    for (int k = 0; k < kImages; ++k) {
        const std::string strText = "x*" + std::to_string(k) + "+y";
        ASSERT_TRUE(CompileInto(&arrImages[static_cast<std::size_t>(k)], strText.c_str(), "x y"));
    }
    for (int nRound = 0; nRound < 3; ++nRound) {
        for (int k = 0; k < kImages; ++k) {
            SCOPED_TRACE(k);
            // Going through all images before returning to the first makes each call follow one
            // for a different image. Image 7 in round 2 gives 2*7 + 2 = 16.
            EXPECT_EQ(EvaluateOrFail(arrImages[static_cast<std::size_t>(k)], 2, nRound), 2.0 * k + nRound);
        }
    }
}

TEST(FormulaProgram, BothEntryPointsReadTheirOwnValues)
{
    using namespace FormulaProgramTestDetail;
    std::vector<double> arrImage(64);
    ASSERT_TRUE(CompileInto(&arrImage, "x*10", "x"));
    double dResult = 0;
    const double dOne = 1;
    EXPECT_EQ(EvaluateFormula(arrImage.data(), &dResult, nullptr, 1, &dOne), kFormulaOk);
    EXPECT_EQ(dResult, 10);
    EXPECT_EQ(EvaluateFormulaArgs(arrImage.data(), &dResult, nullptr, 1, 2.0), kFormulaOk);
    EXPECT_EQ(dResult, 20);
    // No values: each entry point keeps the value it was given last.
    EXPECT_EQ(EvaluateFormula(arrImage.data(), &dResult, nullptr, 0, nullptr), kFormulaOk);
    // The last value given to this entry point was 1, hence 10; a store shared by both would hold
    // the 2 and answer 20.
    EXPECT_EQ(dResult, 10);
}

TEST(FormulaProgram, TinyDivisorsStopWithTheSubstituteQuotient)
{
    using namespace FormulaProgramTestDetail;
    // The divisor is replaced by 1e-200, so 3/0 gives 3/1e-200, and evaluation ends there: the +7
    // is never added. In 1+x/y the waiting 1 is the result instead of the quotient. The rows
    // divide by a variable, by a number and by the result of a step.
    struct DivisionCase {
        const char* pszText;
        double y;
        double dExpected;
    } const kCases[] = {
        {"x/y", 0, 3 / 1e-200},
        {"1+x/y", -1e-201, 1},
        {"x/1e-300+7", 0, 3 / 1e-200},
        {"x/(y*1)", 0, 3 / 1e-200},
    };
    for (const DivisionCase& c : kCases) {
        SCOPED_TRACE(c.pszText);
        std::vector<double> arrImage(64);
        ASSERT_TRUE(CompileInto(&arrImage, c.pszText, "x y"));
        const double arrValues[] = {3, c.y};
        double dResult = 0;
        EXPECT_EQ(EvaluateFormula(arrImage.data(), &dResult, nullptr, 2, arrValues), kFormulaEvalError);
        EXPECT_EQ(dResult, c.dExpected);
    }
}

TEST(FormulaProgram, AnImageWithAnUnknownOperationStopsWithAnError)
{
    // A number, then an operation code no routine has.
    struct {
        // The header and entries lie one after the other as in a compiled image, and the braces
        // zero every field not set below.
        FORMULA_IMAGE_HEADER header;
        FORMULA_ENTRY arrEntries[2];
    } image{};
    // The size has to count both entries, or the evaluator would not reach the unknown operation.
    image.header.nSize = kFormulaHeaderBytes + 2 * kFormulaEntryBytes;
    image.arrEntries[0].nKind = kFormulaEntryNumber;
    image.arrEntries[0].u.dNumber = 4;
    image.arrEntries[1].nKind = kFormulaEntryOperation;
    image.arrEntries[1].u.nOperation = static_cast<FormulaOp>(999);
    double dResult = 0;
    EXPECT_EQ(EvaluateFormula(&image, &dResult, nullptr, 0, nullptr), kFormulaEvalError);
    // The number pushed before the unknown operation is still the lowest value on the stack and
    // becomes the result, along with the error code.
    EXPECT_EQ(dResult, 4);
}
