/*
 * Tests a formula by compiling it and evaluating it over a range. Test picks the engine when both
 * of its entries are bound and the local checker otherwise. The engine path converts the text to
 * ANSI, compiles it in one or two passes, then steps through the range until a point fails.
 * CEngineFormulaScope installs the same path as the tester of the expression pages for as long as
 * it lives.
 */
#include "dialoglib/KrvFormulaCheck.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "dialoglib/KrvEngineBinding.h"
#include "platform/base/CodePage.h"

namespace krv_formula_check {

constexpr int kEngineMessageBytes = 256;
// No compiled formula of a 4096-character text comes near this; a larger answer is a fault of
// the engine's and fails the second compile.
constexpr int kMostImageBytes = 16 << 20;

// The formula in the ANSI code page; false when a character has no form there (it is a
// syntax error at that character, never a byte cut from it).
bool ToAnsi(const CString& strBare, std::string& strAnsi, int& nBadOffset)
{
    strAnsi.clear();
    for (int n = 0; n < strBare.GetLength(); ++n) {
        char szBytes[8] = {};
        BOOL bDefaulted = FALSE;
        // Converting one UTF-16 unit at a time makes n the offset of the offending character in
        // strBare, which the error text needs.
        const WCHAR ch = strBare[n];
        const int nBytes = ::WideCharToMultiByte(CP_ACP, 0, &ch, 1, szBytes, sizeof szBytes, nullptr, &bDefaulted);
        if (nBytes <= 0 || bDefaulted) {
            nBadOffset = n;
            return false;
        }
        strAnsi.append(szBytes, static_cast<size_t>(nBytes));
    }
    return true;
}

} // namespace krv_formula_check

BOOL CKrvFormulaCheck::Test(CString& strFormula, double& dStart, double& dEnd, const char* pszVariable,
                            const AgFormulaTexts& texts, CString& strMessage)
{
    const KrvEngineInterface engine = KrvDlgEngine();
    if (engine.pfnEEMakeImage != nullptr && engine.pfnEEValue != nullptr)
        return TestWithEngine(engine, strFormula, dStart, dEnd, pszVariable, texts, strMessage);
    const BOOL bPassed = m_local.Test(strFormula, dStart, dEnd, pszVariable, texts, strMessage);
    // Copied so that GetLastValue answers alike for both paths.
    m_dLastValue = m_local.GetLastValue();
    return bPassed;
}

BOOL CKrvFormulaCheck::TestWithEngine(const KrvEngineInterface& engine, const CString& strFormula, double& dStart,
                                      double& dEnd, const char* pszVariable, const AgFormulaTexts& texts,
                                      CString& strMessage)
{
    using namespace krv_formula_check;
    strMessage.Empty();
    const CString strBare = AgFormulaWithoutBlanks(strFormula);
    std::string strAnsi;
    int nErrorOffset = 0;
    if (!ToAnsi(strBare, strAnsi, nErrorOffset)) {
        strMessage = AgFormulaCompileError(strBare, nErrorOffset, texts);
        return FALSE;
    }
    char szError[kEngineMessageBytes] = {};
    // Words of 64 bits keep the image aligned to 8 bytes. The first pass offers only 4 bytes,
    // enough for the engine to report the size it needs.
    std::vector<std::uint64_t> arrImage(1);
    nErrorOffset = 0;
    int nCode = engine.pfnEEMakeImage(arrImage.data(), sizeof(std::int32_t), strAnsi.c_str(), szError, &nErrorOffset,
                                      pszVariable);
    if (nCode == kKrvImageTooSmall) {
        std::int32_t nNeeded = 0;
        std::memcpy(&nNeeded, arrImage.data(), sizeof nNeeded);
        // Assumes failure until the second pass succeeds, so a size that is zero, negative or
        // above the limit ends in the second-compile message.
        nCode = -1;
        if (nNeeded > 0 && nNeeded <= kMostImageBytes) {
            // Rounds up to whole words: 100 bytes give 100 / 8 + 1 = 13 words, or 104 bytes.
            arrImage.assign(static_cast<size_t>(nNeeded) / sizeof(std::uint64_t) + 1, 0);
            nCode = engine.pfnEEMakeImage(arrImage.data(), nNeeded, strAnsi.c_str(), szError, &nErrorOffset, pszVariable);
        }
        if (nCode != 0) {
            strMessage = texts.pszSecondCompile;
            return FALSE;
        }
    } else if (nCode != 0) {
        strMessage = AgFormulaCompileError(strBare, nErrorOffset < 0 ? -1 : nErrorOffset, texts);
        return FALSE;
    }
    if (dStart > dEnd)
        std::swap(dStart, dEnd);
    // For 0 to 10 with 1000 points the step is 0.01 and the last x is 9.99; the end itself is not
    // evaluated. Equal ends give a step of 0 and the same x each time.
    const double dStep = (dEnd - dStart) / kAgFormulaTestPoints;
    for (int k = 0; k < kAgFormulaTestPoints; ++k) {
        const double x = dStart + k * dStep;
        if (x > dEnd)
            break;
        // Cleared per point so that a failure cannot show older text.
        szError[0] = 0;
        if (engine.pfnEEValue(arrImage.data(), &m_dLastValue, szError, 1, x) != 0) {
            // Forces an end to the message before it is read as a string.
            szError[kEngineMessageBytes - 1] = 0;
            strMessage.Format(texts.pszCalculation, CString(szError).GetString(), m_dLastValue, x);
            return FALSE;
        }
    }
    strMessage = texts.pszOk;
    return TRUE;
}

namespace krv_formula_check {

// A plain function, as the tester hook requires. It reads the slots again on each call, so both
// entries must still be bound then.
BOOL TestThroughEngine(CString& strFormula, double& dStart, double& dEnd, const char* pszVariable,
                       const AgFormulaTexts& texts, CString& strMessage, double* pdLastValue)
{
    CKrvFormulaCheck check;
    const BOOL bPassed = check.TestWithEngine(KrvDlgEngine(), strFormula, dStart, dEnd, pszVariable, texts, strMessage);
    *pdLastValue = check.GetLastValue();
    return bPassed;
}

} // namespace krv_formula_check

CEngineFormulaScope::CEngineFormulaScope()
{
    const KrvEngineInterface engine = KrvDlgEngine();
    // Half a pair is of no use, since a compiled image needs the evaluator.
    if (engine.pfnEEMakeImage == nullptr || engine.pfnEEValue == nullptr)
        return;
    SetAgFormulaTester(krv_formula_check::TestThroughEngine);
    m_bSet = true;
}

CEngineFormulaScope::~CEngineFormulaScope()
{
    if (m_bSet)
        SetAgFormulaTester(nullptr);
}
