// Feeds arbitrary bytes to the formula evaluator as a compiled image: a foreign or damaged
// image must end in the evaluator's error code, never in a read past the image, its value
// stack or its variable slots. The image's size word is the caller's promise about its buffer,
// so it is set to the bytes there are; everything else comes from the input. Each image is
// evaluated through both entry points and twice, and in a block of points, so that the decoded
// form, the plain pass and the checked pass all see it.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/FuzzSetup.h"
#include "mathkit/Formula.h"

namespace evaluate_formula_fuzz {

constexpr std::size_t kHeaderBytes = 16;
constexpr std::size_t kEntryBytes = 16;
// An image one past the largest the evaluator decodes reaches its plain pass.
constexpr std::size_t kLargestImage = 64 * 1024;

void EvaluateAll(const std::vector<double>& arrImage, int nCount)
{
    static const double kValues[kFormulaMaxVariables] = {0.5, -2.0, 3.0, 1e300, -1e-300, 0.0, 7.25};
    char szMessage[kFormulaMessageSize];
    for (int nPass = 0; nPass < 2; ++nPass) {
        double dResult = 0;
        (void)EvaluateFormula(arrImage.data(), &dResult, szMessage, nCount, kValues);
        (void)EvaluateFormulaArgs(arrImage.data(), &dResult, nullptr, 3, 0.25, -4.0, 9.0);
    }
    // The block form over a few points, in place over its first variable.
    double arrX[4] = {-1.0, 0.0, 0.5, 2.0}, arrY[4] = {3.0, -3.0, 1e-9, 1e9};
    const double* arrVariables[2] = {arrX, arrY};
    int arrCodes[4];
    (void)EvaluateFormulaBlock(arrImage.data(), arrVariables, 2, 4, arrX, arrCodes, szMessage);
}

}  // namespace evaluate_formula_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    using namespace evaluate_formula_fuzz;
    if (nSize < kHeaderBytes + 1 || nSize > kLargestImage)
        return 0;
    // The first byte picks the variable count; the image follows, in whole entries.
    const int nCount = pData[0] % (kFormulaMaxVariables + 2) - 1;
    const std::size_t nImage = kHeaderBytes + (nSize - 1 - kHeaderBytes) / kEntryBytes * kEntryBytes;
    std::vector<double> arrImage((nImage + sizeof(double) - 1) / sizeof(double));
    std::memcpy(arrImage.data(), pData + 1, nImage);
    const std::int32_t nImageSize = static_cast<std::int32_t>(nImage);
    std::memcpy(arrImage.data(), &nImageSize, sizeof nImageSize);
    EvaluateAll(arrImage, nCount);
    return 0;
}
