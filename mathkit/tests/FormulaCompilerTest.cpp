/*
 * Pins down what the formula compiler reports: its code, message, error offset and the first word
 * of the image buffer. CompileInto runs one compilation with a stated capacity and collects these
 * in an Outcome. Many tests probe with 4 bytes first, read the needed size from the first word and
 * compile again with exactly that. The sizes follow one rule, 16 bytes plus 16 for each value,
 * function or operator of the formula. The last test feeds random texts through both passes and
 * evaluates whatever compiles.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "mathkit/Formula.h"

namespace FormulaCompilerTestDetail {

// The starting values are ones no test expects, so a field the compiler left alone shows up. The
// offset starts at -2 because -1 is a real answer: an error without a position.
struct Outcome {
    int nCode = -1;
    std::string strMessage;
    int nOffset = -2;
    std::int32_t nFirstWord = 0;
};

Outcome CompileInto(unsigned int nBytes, const char* pszText, const char* pszNames)
{
    // Always holds at least one whole double, so the first word can be read back even when the
    // stated capacity is 4 bytes.
    std::vector<double> arrImage(nBytes / sizeof(double) + 1);
    char szMessage[kFormulaMessageSize];
    // Filled with junk so that a successful compilation has to write an empty message itself.
    std::memset(szMessage, 'z', sizeof szMessage);
    Outcome out;
    out.nCode = CompileFormula(arrImage.data(), nBytes, pszText, szMessage, &out.nOffset, pszNames);
    out.strMessage = szMessage;
    std::memcpy(&out.nFirstWord, arrImage.data(), sizeof out.nFirstWord);
    return out;
}

// One text with the names it may use, and the code, message and offset it must give. Offsets count
// characters from 0 in pszText; -1 means that no place is named.
struct ErrorCase {
    const char* pszText;
    const char* pszNames;
    int nCode;
    const char* pszMessage;
    int nOffset;
};

// Where a text has several errors, the row fixes which one wins. Names are checked first ("#" with
// the name "1x" complains about the name), then characters ("x)#" complains about #), then
// parentheses. In "foo(x)+bar(y)" both functions are unknown, and the right-hand one is reported.
const ErrorCase kErrorCases[] = {
    {"(1,2)", nullptr, 1, "Wrong comma within these parentheses.", 1},
    {"0x10", nullptr, 4, "Unknown constant: 0x10", 0},
    {"inf", nullptr, 4, "Unknown constant: inf", 0},
    {"nan", nullptr, 4, "Unknown constant: nan", 0},
    {"1e999", nullptr, 1, "Number is too big: 1e999", 0},
    {"x*-1e400", "x", 1, "Number is too big: -1e400", 2},
    {"--3", nullptr, 4, "Unknown constant: -3", 1},
    {"-+x", "x", 4, "Unknown constant: +x", 1},
    {"1e", nullptr, 4, "Unknown constant: 1e", 0},
    {"X", "x", 4, "Unknown constant: X", 0},
    {"foo(x)+bar(y)", "x y", 3, "Unknown function: bar", 7},
    {"a+b", nullptr, 4, "Unknown constant: b", 2},
    {"max(1)", nullptr, 5, "Wrong number of arguments in max", 0},
    {"sin(x,y)", "x y", 5, "Wrong number of arguments in sin", 0},
    {"1,2", nullptr, 1, "Wrong comma.", 1},
    {"x+(1", "x", 2, "Unpaired parenthesis.", -1},
    {"x)", "x", 2, "Unpaired parenthesis.", -1},
    {")(x", "x", 2, "Unpaired parenthesis.", -1},
    {"x)#", "x", 1, "The character is not allowed: #", 2},
    {"#", nullptr, 1, "The character is not allowed: #", 0},
    {"x\xb2", "x", 1, "The character is not allowed: \xb2", 1},
    {"max(x,)", "x", 1, "Something is empty.", 6},
    {"max(,y)", "x y", 4, "Unknown constant: ,y", 4},
    {"x+", "x", 1, "Something is empty.", 2},
    {"x**2", "x", 1, "Something is empty.", 2},
    {"sin()", nullptr, 1, "Something is empty.", 4},
    {"", nullptr, 1, "Something is empty.", 0},
    {"2- ", nullptr, 1, "Something is empty.", 3},
    {"*x", "x", 4, "Unknown constant: *x", 0},
    {"(*x)", "x", 4, "Unknown constant: *x", 1},
    {"x+*y", "x y", 1, "Something is empty.", 2},
    {"max(x,*y)", "x y", 1, "Something is empty.", 6},
    {"2x", "x", 4, "Unknown constant: 2x", 0},
    {"sin x", "x", 4, "Unknown constant: sin x", 0},
    {"(x)y", "x y", 1, "Must be an operator after ) before y", 3},
    {"2(x)", "x", 3, "Unknown function: 2", 0},
    {"(x)(y)", "x y", 3, "Unknown function: (x)", 0},
    {"x", "x 1y", 1, "First character of identifier cannot be 1", -1},
    {"#", "1x", 1, "First character of identifier cannot be 1", -1},
};

}  // namespace FormulaCompilerTestDetail

TEST(FormulaCompiler, ErrorsGiveCodeMessageAndOffset)
{
    for (const auto& c : FormulaCompilerTestDetail::kErrorCases) {
        SCOPED_TRACE(c.pszText);
        const auto out = FormulaCompilerTestDetail::CompileInto(4096, c.pszText, c.pszNames);
        EXPECT_EQ(out.nCode, c.nCode);
        EXPECT_EQ(out.strMessage, c.pszMessage);
        EXPECT_EQ(out.nOffset, c.nOffset);
    }
}

TEST(FormulaCompiler, ProbeGivesTheBytesTheImageNeeds)
{
    using FormulaCompilerTestDetail::CompileInto;
    auto probe = CompileInto(4, "sin(x)*cos(y)+1", "x y");
    EXPECT_EQ(probe.nCode, kFormulaImageTooSmall);
    // x, sin, y, cos, *, 1 and + make seven steps: 16 + 7 * 16 = 128. One byte less is refused,
    // and exactly 128 is enough.
    EXPECT_EQ(probe.nFirstWord, 128);
    EXPECT_EQ(probe.strMessage, "Buffer for image is too small.");
    EXPECT_EQ(probe.nOffset, -1);

    auto tooSmall = CompileInto(127, "sin(x)*cos(y)+1", "x y");
    EXPECT_EQ(tooSmall.nCode, kFormulaImageTooSmall);
    EXPECT_EQ(tooSmall.nFirstWord, 128);
    auto exact = CompileInto(128, "sin(x)*cos(y)+1", "x y");
    EXPECT_EQ(exact.nCode, kFormulaOk);
    EXPECT_EQ(exact.strMessage, "");
    EXPECT_EQ(exact.nFirstWord, 128);

    // Six steps: 16 + 6 * 16 = 112.
    EXPECT_EQ(CompileInto(4, "x*2+sin(y)", "x y").nFirstWord, 112);
    EXPECT_EQ(CompileInto(112, "x*2+sin(y)", "x y").nCode, kFormulaOk);
    EXPECT_EQ(CompileInto(96, "x*2+sin(y)", "x y").nCode, kFormulaImageTooSmall);
}

TEST(FormulaCompiler, EarlyErrorsLeaveTheCapacityInTheFirstWord)
{
    // 64 bytes hold 8 units of 8 bytes.
    const auto out = FormulaCompilerTestDetail::CompileInto(64, "x+(1", "x");
    EXPECT_EQ(out.nCode, kFormulaUnpairedParenthesis);
    // The first word is a size in bytes only with kFormulaImageTooSmall or kFormulaOk. After an
    // earlier error it holds the capacity in units, here 64 / 8, so check the code before using
    // it.
    EXPECT_EQ(out.nFirstWord, 8);
}

TEST(FormulaCompiler, NullMessageAndOffsetAreAccepted)
{
    std::int32_t nProbe = 0;
    EXPECT_EQ(CompileFormula(&nProbe, sizeof nProbe, "x+", nullptr, nullptr, "x"), kFormulaSyntaxError);
    EXPECT_EQ(CompileFormula(&nProbe, sizeof nProbe, "x+1", nullptr, nullptr, "x"), kFormulaImageTooSmall);
    EXPECT_EQ(nProbe, 64);
    // Without a buffer there is nowhere to put the size, and the code alone tells the caller.
    EXPECT_EQ(CompileFormula(nullptr, 0, "x+1", nullptr, nullptr, "x"), kFormulaImageTooSmall);
}

TEST(FormulaCompiler, LongQuotedPartsAreCutToFitTheBuffer)
{
    const std::string strName(300, 'q');
    const auto out = FormulaCompilerTestDetail::CompileInto(4096, strName.c_str(), nullptr);
    EXPECT_EQ(out.nCode, kFormulaUnknownConstant);
    // The lead text takes 18 characters, so 108 of the 300 letters remain and the message is 126
    // long.
    EXPECT_EQ(out.strMessage, "Unknown constant: " + std::string(126 - 18, 'q'));
}

TEST(FormulaCompiler, TooManyPendingValuesFailTheStackCheck)
{
    // 1+(1+(...(1)...)) keeps 512 values pending before the first addition.
    std::string strText;
    for (int i = 0; i < 511; ++i) strText += "1+(";
    // 511 openings and the innermost 1 make the 512 pending values; the same number of closings
    // follows.
    strText += "1" + std::string(511, ')');
    using FormulaCompilerTestDetail::CompileInto;
    const auto probe = CompileInto(4, strText.c_str(), nullptr);
    // The probe answers with a size and no error, so the depth check shows only once the image has
    // room.
    ASSERT_EQ(probe.nCode, kFormulaImageTooSmall);
    const auto out = CompileInto(static_cast<unsigned int>(probe.nFirstWord), strText.c_str(), nullptr);
    EXPECT_EQ(out.nCode, kFormulaSyntaxError);
    EXPECT_EQ(out.strMessage, "Unknown error. Probably parentheses are too deep.");

    // One level less fits.
    strText = strText.substr(3, strText.size() - 4);
    const auto fits = CompileInto(4, strText.c_str(), nullptr);
    EXPECT_EQ(CompileInto(static_cast<unsigned int>(fits.nFirstWord), strText.c_str(), nullptr).nCode, kFormulaOk);
}

TEST(FormulaCompiler, NestingDeeperThanTheStackAllowsIsRefused)
{
    const std::string strText = std::string(100000, '(') + "x" + std::string(100000, ')');
    // Parentheses add no steps, so the image would be tiny. The refusal comes even from a 4-byte
    // probe, unlike the pending values above.
    const auto out = FormulaCompilerTestDetail::CompileInto(4, strText.c_str(), "x");
    EXPECT_EQ(out.nCode, kFormulaSyntaxError);
    EXPECT_EQ(out.strMessage, "Unknown error. Probably parentheses are too deep.");
}

TEST(FormulaCompiler, LongChainsCompileInOnePass)
{
    std::string strText = "x";
    for (int i = 0; i < 200000; ++i) strText += "*x";
    const auto out = FormulaCompilerTestDetail::CompileInto(4, strText.c_str(), "x");
    EXPECT_EQ(out.nCode, kFormulaImageTooSmall);
    // 200001 operands and 200000 multiplications give 400001 steps. A long flat chain must not run
    // into the limit on nesting.
    EXPECT_EQ(out.nFirstWord, 16 + 16 * 400001);
}

TEST(FormulaCompiler, RandomTextsGiveACodeAndCompiledOnesEvaluate)
{
    // Formula-like noise: every code is one of the table's, and what compiles
    // evaluates to one of the evaluation codes.
    static const char kPieces[][6] = {"x", "y", "1", "2.5", "e", "pi", "+", "-", "*", "/", "%", "^", "(", ")",
                                      ",", " ", "sin", "max", "jn", "1e3", "d", ".", "_", "hypot"};
    // The fixed seed gives the same 20000 texts in every run, and the trace shows the one that
    // failed.
    std::mt19937 random(12345);
    for (int n = 0; n < 20000; ++n) {
        std::string strText;
        const int nPieces = static_cast<int>(random() % 12);
        for (int i = 0; i < nPieces; ++i) strText += kPieces[random() % (sizeof kPieces / sizeof kPieces[0])];
        SCOPED_TRACE(strText);
        const auto probe = FormulaCompilerTestDetail::CompileInto(4, strText.c_str(), "x y");
        ASSERT_GE(probe.nCode, kFormulaOk);
        // The range check relies on the codes being numbered without gaps from kFormulaOk up to
        // kFormulaImageTooSmall.
        ASSERT_LE(probe.nCode, kFormulaImageTooSmall);
        // Any other code means the text was rejected, so there is no size to go on with.
        if (probe.nCode != kFormulaImageTooSmall) continue;
        // Sizes are multiples of 16, so the division loses nothing and the buffer fits exactly.
        std::vector<double> arrImage(static_cast<std::size_t>(probe.nFirstWord) / sizeof(double));
        ASSERT_EQ(CompileFormula(arrImage.data(), static_cast<unsigned int>(probe.nFirstWord), strText.c_str(), nullptr,
                                 nullptr, "x y"),
                  kFormulaOk);
        const double arrValues[] = {0.5, -2};
        double dResult = 0;
        const int nCode = EvaluateFormula(arrImage.data(), &dResult, nullptr, 2, arrValues);
        // Noise such as a division by zero may fail to evaluate, but only with one of these codes.
        ASSERT_TRUE(nCode == kFormulaOk || nCode == kFormulaEvalError || nCode == kFormulaEvalNaN);
    }
}
