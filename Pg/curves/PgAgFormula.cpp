// Compiling a curve's formula into a bounded buffer and sampling it in one evaluator call.

#include "Pg/curves/PgAgFormula.h"

#include <cmath>
#include <cstring>
#include <string>

#include "Pg/curves/PgAgIFBase.h"
#include "mathkit/Formula.h"

namespace pg_ag_formula {

// Turns formula text into an evaluator image and computes curve values from it. Compile drops the
// blanks, learns the image size from a first compiler call and then compiles again into storage of
// that size; the evaluation methods run the stored image. Each Compile clears the old image first,
// so a failed one leaves no earlier formula behind, and evaluation relies on the compiled flag set
// after the second call.
constexpr WCHAR kBlank = u' ';
constexpr WCHAR kLastAscii = 0x7F;
constexpr char kTooLongMessage[] = "Formula too long.";
constexpr char kBadCharacterMessage[] = "Invalid character.";

// The narrow text, or the offset (in non-blank characters) of the first character it cannot
// hold in pOffset, with an empty result.
BOOL NarrowFormula(const CString& str, std::string* pOut, int* pOffset)
{
    pOut->clear();
    for (int i = 0; i < str.GetLength(); ++i) {
        const WCHAR c = str[i];
        if (c == kBlank)
            continue;
        // The offset counts kept characters, not typed positions: in "x + é" the é is reported at
        // 2. A zero is refused because the text is handed on as a C string and would end there.
        if (c > kLastAscii || c == 0 || static_cast<int>(pOut->size()) >= kPgAgFormulaBufferBytes - 1) {
            *pOffset = static_cast<int>(pOut->size());
            return FALSE;
        }
        pOut->push_back(static_cast<char>(c));
    }
    return TRUE;
}

} // namespace pg_ag_formula

void CPgAgFormula::Clear()
{
    m_arrImage.clear();
    m_bCompiled = FALSE;
    m_nImageSize = 0;
    m_nErrorOffset = -1;
    m_szMessage[0] = 0;
}

int CPgAgFormula::Compile(const CString& strFormula, const char* pszNames)
{
    using namespace pg_ag_formula;
    Clear();
    std::string text;
    int nOffset = 0;
    if (!NarrowFormula(strFormula, &text, &nOffset)) {
        // Running out of room stops at offset 1023 (1024 - 1), so the offset alone selects the
        // message.
        const BOOL bTooLong = nOffset >= kPgAgFormulaBufferBytes - 1;
        std::strncpy(m_szMessage, bTooLong ? kTooLongMessage : kBadCharacterMessage, sizeof(m_szMessage) - 1);
        m_nErrorOffset = nOffset;
        return kFormulaSyntaxError;
    }
    int nProbe = 0;
    // This call is there to learn the size: on "image too small" the needed byte count is taken
    // from nProbe. Any other code ends the compile.
    int nResult = CompileFormula(&nProbe, sizeof(nProbe), text.c_str(), m_szMessage, &m_nErrorOffset, pszNames);
    if (nResult != kFormulaImageTooSmall) {
        m_nErrorOffset = std::min(std::max(m_nErrorOffset, -1), static_cast<int>(text.size()));
        return nResult;
    }
    m_nImageSize = nProbe;
    if (m_nImageSize < kFormulaHeaderBytes)
        return kFormulaSyntaxError;
    // Rounds up to whole 8-byte words: 20 bytes need (20 + 7) / 8 = 3 words.
    m_arrImage.assign((static_cast<size_t>(m_nImageSize) + 7) / 8, 0);
    nResult = CompileFormula(m_arrImage.data(), static_cast<unsigned>(m_nImageSize), text.c_str(), nullptr, nullptr,
                             pszNames);
    m_bCompiled = nResult == kFormulaOk;
    if (!m_bCompiled)
        m_arrImage.clear();
    return nResult;
}

void CPgAgFormula::EvaluateInPlace(double* pValues, int nCount) const
{
    if (nCount <= 0)
        return;
    if (!m_bCompiled) {
        std::fill(pValues, pValues + nCount, kPgAgFailedValue);
        return;
    }
    if (nCount == 1) {
        // One point: the point form gives the block form's result without preparing blocks.
        double dResult = 0;
        if (EvaluateFormula(m_arrImage.data(), &dResult, nullptr, 1, pValues) != kFormulaOk || !std::isfinite(dResult))
            dResult = kPgAgFailedValue;
        *pValues = dResult;
        return;
    }
    std::vector<int> arrCodes(static_cast<size_t>(nCount));
    // Input and output are the same array, so the variable's values are gone after the call; a
    // caller that needs them keeps a copy.
    const double* arrVariables[1] = {pValues};
    (void)EvaluateFormulaBlock(m_arrImage.data(), arrVariables, 1, nCount, pValues, arrCodes.data(), nullptr);
    for (int i = 0; i < nCount; ++i) {
        if (arrCodes[static_cast<size_t>(i)] != kFormulaOk || !std::isfinite(pValues[i]))
            pValues[i] = kPgAgFailedValue;
    }
}

double CPgAgFormula::Evaluate(double t) const
{
    EvaluateInPlace(&t, 1);
    return t;
}

int CPgAgFormula::EvaluateChecked(double t, double* pResult, char* pszMessage) const
{
    // Leaves *pResult and the message buffer untouched in this case.
    if (!m_bCompiled)
        return kFormulaEvalError;
    return EvaluateFormula(m_arrImage.data(), pResult, pszMessage, 1, &t);
}
