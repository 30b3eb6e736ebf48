#pragma once
// A curve's formula as the evaluator runs it: the text compiled over the curve's variable into
// an image, with the compiler's message and error offset. A formula that never compiled (also
// one loaded from a document) keeps the compiled flag off: every evaluation then fails without
// the evaluator being called.

#include <cstdint>
#include <vector>

#include "platform/base/String.h"

// The compile buffer holds this many non-blank characters and the terminating zero.
constexpr int kPgAgFormulaBufferBytes = 1024;
constexpr int kPgAgFormulaMessageBytes = 128;

class CPgAgFormula {
public:
    // Compiles the text, blanks left out, over the blank-separated names; the compiler's code
    // (0 compiled). More than 1023 non-blank characters, or one outside ASCII, is a syntax
    // error at that character.
    int Compile(const CString& strFormula, const char* pszNames);
    BOOL IsCompiled() const { return m_bCompiled; }
    void Clear();
    // The formula at each value, in place; failures (and every value while not compiled)
    // become the failed value. One evaluator call for all of them.
    void EvaluateInPlace(double* pValues, int nCount) const;
    // The formula at t, or the failed value.
    double Evaluate(double t) const;
    // The evaluator's code at t (0 when it succeeded), its result in *pResult and its message
    // in pszMessage (kPgAgFormulaMessageBytes). Not compiled: an evaluation error.
    int EvaluateChecked(double t, double* pResult, char* pszMessage) const;
    const char* GetMessage() const { return m_szMessage; }
    int GetErrorOffset() const { return m_nErrorOffset; }
    int GetImageSize() const { return m_nImageSize; }

private:
    std::vector<std::uint64_t> m_arrImage;   // 8-byte aligned, as the evaluator wants it
    BOOL m_bCompiled = FALSE;
    char m_szMessage[kPgAgFormulaMessageBytes] = {};
    int m_nImageSize = 0;
    int m_nErrorOffset = -1;
};
