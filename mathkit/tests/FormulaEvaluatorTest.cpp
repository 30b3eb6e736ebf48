/*
 * Compiles formula texts into binary images, evaluates them and compares code, result and message
 * with tables of expected values. CompileOrFail turns a text into an image and Evaluate runs it
 * with a list of values, so a table row needs just the text, its variables and the outcome. Other
 * tests run an image repeatedly, after a failed one, or built by hand from raw entries by ImageOf.
 * The floating-point exception flags are state shared between evaluations, so several checks
 * depend on them being clear or deliberately raised beforehand.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "mathkit/Formula.h"

namespace FormulaEvaluatorTestDetail {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Compiles through the size probe, as every caller does.
std::vector<double> CompileOrFail(const char* pszText, const char* pszNames)
{
    // Four bytes are too few for an image, so the first call must fail, but it leaves the size
    // needed in these same four bytes. The second call depends on that number.
    std::int32_t nProbe = 0;
    char szMessage[kFormulaMessageSize];
    int nOffset = 0;
    EXPECT_EQ(CompileFormula(&nProbe, sizeof nProbe, pszText, szMessage, &nOffset, pszNames), kFormulaImageTooSmall)
        << szMessage;
    // Doubles give the buffer the alignment that the numbers in an image need. The division leaves
    // no remainder for sizes of 16 bytes plus 16 per entry: three entries take 64 bytes, or 8
    // doubles.
    std::vector<double> arrImage(static_cast<std::size_t>(nProbe) / sizeof(double));
    EXPECT_EQ(CompileFormula(arrImage.data(), static_cast<unsigned int>(nProbe), pszText, szMessage, &nOffset, pszNames),
              kFormulaOk)
        << szMessage;
    return arrImage;
}

// The defaults are what a caller sees if the evaluator writes nothing.
struct Evaluation {
    int nCode = -1;
    double dResult = 0.0;
    std::string strMessage;
};

// Values are matched to the names in pszNames by position, and the length of the list is the count
// passed on. An empty list passes a count of zero.
Evaluation Evaluate(const char* pszText, const char* pszNames, std::vector<double> arrValues)
{
    const std::vector<double> arrImage = CompileOrFail(pszText, pszNames);
    Evaluation e;
    // The old text must be overwritten even on success; otherwise the comparisons with an empty
    // message would fail on "stale".
    char szMessage[kFormulaMessageSize] = "stale";
    e.nCode = EvaluateFormula(arrImage.data(), &e.dResult, szMessage, static_cast<int>(arrValues.size()),
                              arrValues.data());
    e.strMessage = szMessage;
    return e;
}

struct ValueCase {
    const char* pszText;
    double x;
    double y;
    double dExpected;
};

// The rows pin down the grammar as much as the arithmetic. Powers group from the left, so 2^3^2 is
// 8^2 = 64, and a sign binds tighter than a power, so -2^2 is 4 and e^-x^2 at x = 1 is (e^-1)^2.
// The operators % and * rank equally: 2*3%4 is 6%4 = 2. A remainder takes the sign of its
// dividend, step(0) counts as 1, log is the natural logarithm, and a Bessel order is truncated,
// 2.9 to 2.
const ValueCase kValueCases[] = {
    {"1+2*3", 0, 0, 7},
    {"2^3^2", 0, 0, 64},
    {"-2^2", 0, 0, 4},
    {"2^-1", 0, 0, 0.5},
    {"-7%3", 0, 0, -1},
    {"2*-x^2", 3, 0, 18},
    {"-x^2", 3, 0, 9},
    {"e^-x^2", 1, 0, std::exp(-2.0)},
    {"hypot(3,4)*jn(0,0)", 0, 0, 5},
    {"8/4/2", 0, 0, 1},
    {"x%y*2", 7, 4, 6},
    {"2*3%4", 0, 0, 2},
    {"x--y", 1, 2, 3},
    {"x - -y", 1, 2, 3},
    {"x+-y", 1, 2, -1},
    {"x-y-1", 5, 2, 2},
    {"1e-3*x", 2, 0, 0.002},
    {"2e+1", 0, 0, 20},
    {"1d3", 0, 0, 1000},
    {"2.D-1", 0, 0, 0.2},
    {".5+5.", 0, 0, 5.5},
    {"- 3", 0, 0, -3},
    {"  x  *  ( y + 1 )  ", 2, 3, 8},
    {"SIN(x)+Cos(y)", 0.5, 0.25, std::sin(0.5) + std::cos(0.25)},
    {"PI", 0, 0, 3.141592653589793},
    {"-pi", 0, 0, -3.141592653589793},
    {"E", 0, 0, 2.718281828459045},
    {"-(x+1)", 1, 0, -2},
    {"-sin(x)^2", 1, 0, std::sin(1.0) * std::sin(1.0)},
    {"x^2", 3, 0, 9},
    {"pow(x,2)+pow(2,10)", 3, 0, 1033},
    {"x^0.5", 16, 0, 4},
    {"max(x,y)", kNaN, 2, 2},
    {"min(x,y)", 1, 2, 1},
    {"max(x,y)", 1, 2, 2},
    {"sign(0)+sign(-x)*10", kInf, 0, -10},
    {"sign(x)", -0.0, 0, 0},
    {"step(0)+step(-2)*10+step(y)*100", 0, 3, 101},
    {"deg(pi)", 0, 0, 180},
    {"rad(180)", 0, 0, 3.141592653589793},
    {"atan2(1,-1)", 0, 0, std::atan2(1.0, -1.0)},
    {"log(e)+ln(e)+log10(1000)", 0, 0, 5},
    {"mod(7,-3)", 0, 0, 1},
    {"abs(-x)+ceil(1.2)+floor(-1.2)", 2, 0, 2 + 2 - 2},
    {"acos(x)+asin(x)+atan(x)", 0.5, 0, std::acos(0.5) + std::asin(0.5) + std::atan(0.5)},
    {"cosh(x)+sinh(x)+tanh(x)+tan(x)+exp(x)", 0.5, 0,
     std::cosh(0.5) + std::sinh(0.5) + std::tanh(0.5) + std::tan(0.5) + std::exp(0.5)},
    {"sqrt(x)", 2, 0, std::sqrt(2.0)},
    {"j0(x)+j1(x)*10+y0(x)*100+y1(x)*1000", 1.5, 0,
     ::j0(1.5) + ::j1(1.5) * 10 + ::y0(1.5) * 100 + ::y1(1.5) * 1000},
    {"jn(x,y)+yn(x,y)", 2.9, 1.5, ::jn(2, 1.5) + ::yn(2, 1.5)},
    {"jn(-x,y)", 2, 1.5, ::jn(-2, 1.5)},
};

}  // namespace FormulaEvaluatorTestDetail

TEST(FormulaEvaluator, OperatorsFunctionsAndConstantsGiveTheirValues)
{
    for (const auto& c : FormulaEvaluatorTestDetail::kValueCases) {
        SCOPED_TRACE(c.pszText);
        // Each row gets both values, so a formula that names only x, or no variable, also shows
        // that surplus values do no harm.
        const auto e = FormulaEvaluatorTestDetail::Evaluate(c.pszText, "x y", {c.x, c.y});
        EXPECT_EQ(e.nCode, kFormulaOk);
        // This comparison allows four units in the last place, since some expected values are
        // short decimals or are summed in another way than the formula.
        EXPECT_DOUBLE_EQ(e.dResult, c.dExpected);
        EXPECT_EQ(e.strMessage, "");
    }
}

TEST(FormulaEvaluator, ConstantsAreExactly4AtanOneAndExpOne)
{
    // Exact comparison here, unlike in the table above. A null name list stands for a formula
    // without variables.
    EXPECT_EQ(FormulaEvaluatorTestDetail::Evaluate("pi", nullptr, {}).dResult, 4.0 * std::atan(1.0));
    EXPECT_EQ(FormulaEvaluatorTestDetail::Evaluate("e", nullptr, {}).dResult, std::exp(1.0));
}

TEST(FormulaEvaluator, FirstOfTwoEqualNamesWins)
{
    // Both names keep their place in the value list, so x reads 1 and the 2 belongs to a name that
    // no lookup reaches.
    const auto e = FormulaEvaluatorTestDetail::Evaluate("x", "x x", {1, 2});
    EXPECT_EQ(e.dResult, 1);
}

namespace FormulaEvaluatorTestDetail {

struct ErrorCase {
    const char* pszText;
    double x;
    int nCode;
    double dResult;  // NaN: any NaN
    const char* pszMessage;
};

// Evaluation stops at the failing step and gives the lowest value on the stack. In 5+1/x that is
// the waiting 5, while in 1/0 it is the substitute quotient 1e200. The code follows from this
// result: NaN gives kFormulaEvalNaN and anything else kFormulaEvalError, which is why 2+acos(2) is
// an error with result 2 although acos itself has no value. A divisor of 1e-201 already counts as
// zero.
const ErrorCase kErrorCases[] = {
    {"1/0", 0, kFormulaEvalError, 1e200, "Divided by zero!"},
    {"5+1/x", 0, kFormulaEvalError, 5, "Divided by zero!"},
    {"1/x", 1e-201, kFormulaEvalError, 1e200, "Divided by zero!"},
    {"sqrt(-1)", 0, kFormulaEvalNaN, kNaN, "DOMAIN ERROR in sqrt"},
    {"2+acos(x)", 2, kFormulaEvalError, 2, "DOMAIN ERROR in acos"},
    {"3+log(x)*2", 0, kFormulaEvalError, 3, "SINGULARITY in log"},
    {"y0(x)", 0, kFormulaEvalError, -kInf, "SINGULARITY in y0"},
    {"exp(x)", 1000, kFormulaEvalError, kInf, "OVERFLOW in exp"},
    {"exp(x)", -1000, kFormulaEvalError, 0, "UNDERFLOW in exp"},
    {"x^2", 1e200, kFormulaEvalError, kInf, "OVERFLOW in pow"},
    {"x^3", 1e200, kFormulaEvalError, kInf, "OVERFLOW in pow"},
    {"7%x", 0, kFormulaEvalNaN, kNaN, "DOMAIN ERROR in fmod"},
    // Plain arithmetic reports nothing, also when a library call follows.
    {"x*x", 1e200, kFormulaEvalError, kInf, ""},
    {"sqrt(x*x)+1", 1e200, kFormulaEvalError, kInf, ""},
    {"hypot(x,x)", 1e200, kFormulaEvalError, kInf, ""},
    {"0*x", kInf, kFormulaEvalNaN, kNaN, ""},
    {"x", kNaN, kFormulaEvalNaN, kNaN, ""},
    {"sin(x)+1", kNaN, kFormulaEvalNaN, kNaN, ""},
    {"exp(x)*0+2", kInf, kFormulaEvalNaN, kNaN, ""},
    // An order no int holds is outside the Bessel functions' domain.
    {"jn(x,1)", kNaN, kFormulaEvalNaN, kNaN, "DOMAIN ERROR in jn"},
    {"yn(x,1)", 1e300, kFormulaEvalNaN, kNaN, "DOMAIN ERROR in yn"},
    {"1+jn(x,1)", -3e9, kFormulaEvalError, 1, "DOMAIN ERROR in jn"},
};

}  // namespace FormulaEvaluatorTestDetail

TEST(FormulaEvaluator, ErrorsGiveTheirCodeResultAndMessage)
{
    for (const auto& c : FormulaEvaluatorTestDetail::kErrorCases) {
        SCOPED_TRACE(c.pszText);
        const auto e = FormulaEvaluatorTestDetail::Evaluate(c.pszText, "x", {c.x});
        EXPECT_EQ(e.nCode, c.nCode);
        // NaN compares unequal even to itself, so it needs its own check. The sign and payload of
        // the NaN are left open.
        if (std::isnan(c.dResult)) {
            EXPECT_TRUE(std::isnan(e.dResult)) << e.dResult;
        } else {
            EXPECT_EQ(e.dResult, c.dResult);
        }
        EXPECT_EQ(e.strMessage, c.pszMessage);
        // Exception flags stay set until someone clears them, so one left by this row would show
        // up here or in whatever tests the flags next.
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
    }
}

TEST(FormulaEvaluator, AFailedEvaluationLeavesNothingBehind)
{
    const std::vector<double> arrImage = FormulaEvaluatorTestDetail::CompileOrFail("sin(x)+1", "x");
    char szMessage[kFormulaMessageSize];
    double dResult = 0;
    double dBad = -1;
    const std::vector<double> arrBad = FormulaEvaluatorTestDetail::CompileOrFail("sqrt(x)", "x");
    // Runs the failing formula first, so that the good one below follows directly on a domain
    // error.
    ASSERT_EQ(EvaluateFormula(arrBad.data(), &dResult, szMessage, 1, &dBad), kFormulaEvalNaN);

    // Flags raised by the caller are not blamed on the formula either.
    std::feraiseexcept(FE_OVERFLOW | FE_INVALID);
    const double dX = 0.5;
    // With both flags already up, an evaluator that only looked at them after calling sin would
    // report an error for a sound result.
    EXPECT_EQ(EvaluateFormula(arrImage.data(), &dResult, szMessage, 1, &dX), kFormulaOk);
    EXPECT_EQ(dResult, std::sin(0.5) + 1);
    EXPECT_STREQ(szMessage, "");
    // Clears whatever is left of the raised flags, because other tests expect none to be set.
    std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(FormulaEvaluator, ArgumentEntryPointTakesTheValuesAfterTheCount)
{
    const std::vector<double> arrImage = FormulaEvaluatorTestDetail::CompileOrFail("x*10+y", "x y");
    double dResult = 0;
    // 4*10+2 gives 42. The second call passes other values to the same image, so values kept from
    // the first would show. No message buffer is needed.
    EXPECT_EQ(EvaluateFormulaArgs(arrImage.data(), &dResult, nullptr, 2, 4.0, 2.0), kFormulaOk);
    EXPECT_EQ(dResult, 42);
    EXPECT_EQ(EvaluateFormulaArgs(arrImage.data(), &dResult, nullptr, 2, 1.0, 0.5), kFormulaOk);
    EXPECT_EQ(dResult, 10.5);
}

TEST(FormulaEvaluator, AnImageEvaluatesAnyNumberOfTimes)
{
    const std::vector<double> arrImage = FormulaEvaluatorTestDetail::CompileOrFail("sin(x)*cos(2*x)+x^2/3", "x");
    for (int i = 0; i < 1000; ++i) {
        // Runs x from -5 to 4.99 in steps of 0.01. The assertions are fatal, so a fault ends the
        // loop instead of being reported up to a thousand times.
        const double x = i * 0.01 - 5;
        double dResult = 0;
        ASSERT_EQ(EvaluateFormula(arrImage.data(), &dResult, nullptr, 1, &x), kFormulaOk);
        ASSERT_DOUBLE_EQ(dResult, std::sin(x) * std::cos(2 * x) + x * x / 3);
    }
}

TEST(FormulaEvaluator, AnImageWithoutEntriesIsAnError)
{
    double dResult = -1;
    // A size of 16 covers the header alone. Only these four bytes exist behind the pointer, so the
    // evaluator has to give up on the size before it reads further.
    std::int32_t nEmpty = 16;
    EXPECT_EQ(EvaluateFormula(&nEmpty, &dResult, nullptr, 0, nullptr), kFormulaEvalError);
    EXPECT_EQ(dResult, 0.0);
    EXPECT_EQ(EvaluateFormula(nullptr, &dResult, nullptr, 0, nullptr), kFormulaEvalError);
}

namespace FormulaEvaluatorTestDetail {

// An image of the given entries, each a kind with its operand, padded to the size of the
// largest image the evaluator decodes or beyond.
std::vector<std::uint8_t> ImageOf(const std::vector<std::pair<std::int32_t, std::int32_t>>& arrEntries)
{
    // The vector starts zeroed, so the header bytes after the size and the unused half of each
    // operand are zero.
    std::vector<std::uint8_t> arrBytes(16 + 16 * arrEntries.size());
    const std::int32_t nSize = static_cast<std::int32_t>(arrBytes.size());
    std::memcpy(arrBytes.data(), &nSize, sizeof nSize);
    for (std::size_t i = 0; i < arrEntries.size(); ++i) {
        // An entry has its kind at byte 0 and its operand at byte 8, after a header of 16 bytes.
        // The second entry therefore has its kind at byte 32 and its operand at byte 40.
        std::memcpy(&arrBytes[16 + 16 * i], &arrEntries[i].first, 4);
        std::memcpy(&arrBytes[16 + 16 * i + 8], &arrEntries[i].second, 4);
    }
    return arrBytes;
}

}  // namespace FormulaEvaluatorTestDetail

// Images too large for the decoded form, or refused by it, run entry by entry; a damaged one
// must be refused before that pass reads past its slots or its stack.
TEST(FormulaEvaluator, DamagedImagesAreRefusedWhateverTheirSize)
{
    using Entries = std::vector<std::pair<std::int32_t, std::int32_t>>;
    constexpr std::int32_t kVariable = 2, kOperation = 0;
    constexpr std::int32_t kAdd = 0, kNeg = 13;
    // Adds groups of three entries, a variable and two negations that cancel out, as long as a
    // whole group fits into nCount. One damaged entry padded to 1100 grows to 1 + 3*366 = 1099
    // entries; a count of 0 adds nothing.
    const auto Padded = [=](Entries arr, std::size_t nCount) {
        // Sound entries behind the damaged ones, which stay first.
        while (arr.size() + 3 <= nCount)
            arr.insert(arr.end(), {{kVariable, 0}, {kOperation, kNeg}, {kOperation, kNeg}});
        return arr;
    };
    Entries arrDeep;
    for (int i = 0; i < 600; ++i)
        arrDeep.push_back({kVariable, 0});
    const Entries arrCases[] = {
        {{kOperation, kAdd}},                                  // an operation with nothing to take
        {{kVariable, 0}, {kOperation, kAdd}},                  // one operand for two
        {{kVariable, 100000}},                                 // a slot far past the variables
        {{kVariable, -1}, {kOperation, kNeg}},                 // a negative slot
        {{-kNeg - 1, 0}},                                      // a kind that runs as an operation
        arrDeep,                                               // deeper than the stack
    };
    const double x = 2.0;
    // The short form is small enough to be decoded. Near 1100 entries an image takes about 17600
    // bytes, above the 16400 asserted further down, so the same damage meets the pass that runs
    // entry by entry.
    for (std::size_t nCount : {std::size_t(0), std::size_t(1100)}) {
        for (const Entries& arr : arrCases) {
            const std::vector<std::uint8_t> arrImage = FormulaEvaluatorTestDetail::ImageOf(Padded(arr, nCount));
            double dResult = -1;
            EXPECT_EQ(EvaluateFormula(arrImage.data(), &dResult, nullptr, 1, &x), kFormulaEvalError)
                << arr.size() << " entries padded to " << nCount;
            // A refused image gives 0, so neither the -1 set before nor a half-finished value may
            // remain.
            EXPECT_EQ(dResult, 0.0);
        }
    }
    // A sound image of that size still runs, as often as it is asked to.
    std::string strLong = "x";
    for (int i = 0; i < 1100; ++i)
        strLong += "+x";
    const std::vector<double> arrLong = FormulaEvaluatorTestDetail::CompileOrFail(strLong.c_str(), "x");
    // Guards the test itself: 1024 entries and the header make 16400 bytes, and a shorter image
    // would take the decoded path without anyone noticing.
    ASSERT_GT(arrLong.size() * sizeof(double), 16u * 1024u + 16u);
    for (int i = 0; i < 2; ++i) {
        double dResult = 0;
        EXPECT_EQ(EvaluateFormula(arrLong.data(), &dResult, nullptr, 1, &x), kFormulaOk);
        // The text holds the first x and 1100 more, so 1101 terms of 2 each give 2202.
        EXPECT_EQ(dResult, 2.0 * 1101);
    }
}

// The library's Bessel functions take one step per order: a huge order would freeze a graph.
TEST(FormulaEvaluator, BesselFunctionsOfHugeOrdersAnswerAtOnce)
{
    using FormulaEvaluatorTestDetail::Evaluate;
    // At such an order and a small argument the value lies far below the smallest double, so plus
    // zero is a proper result and no underflow is reported.
    const auto zero = Evaluate("jn(x,y)", "x y", {2147483647.0, 1.5});
    EXPECT_EQ(zero.nCode, kFormulaOk);
    EXPECT_EQ(zero.dResult, 0.0);
    EXPECT_FALSE(std::signbit(zero.dResult));
    // Reversing the sign of an odd order reverses the sign of the function, and the zero has to
    // carry that: the result is -0.
    EXPECT_TRUE(std::signbit(Evaluate("jn(x,y)", "x y", {-2000000001.0, 1.5}).dResult));

    const auto pole = Evaluate("yn(x,y)", "x y", {2000000000.0, 1.5});
    EXPECT_EQ(pole.nCode, kFormulaEvalError);
    EXPECT_EQ(pole.dResult, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(pole.strMessage, "OVERFLOW in yn");

    // Where the value is not out of range, the order is out of the function's domain here.
    const auto domain = Evaluate("jn(x,y)", "x y", {2000000000.0, 1e12});
    EXPECT_TRUE(std::isnan(domain.dResult));
    EXPECT_EQ(domain.strMessage, "DOMAIN ERROR in jn");
    // Orders up to a million keep the library's values.
    EXPECT_DOUBLE_EQ(Evaluate("jn(x,y)", "x y", {100000.0, 1e9}).dResult, ::jn(100000, 1e9));
}
