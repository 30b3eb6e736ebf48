/*
 * Turns the formula in a caller's record into a number and a display text, written back to the
 * same record. The entry point clears the ok flag and rewrites the formula in place; the formula
 * is then compiled twice, once to learn the image size and once into a buffer of that size, before
 * the variable values are gathered and the evaluator runs. A failure at any of these stages
 * becomes the text and leaves the ok flag at 0. The value reader is the state kept between calls
 * and decides where a geometry variable's value comes from.
 */
#include "mathkit/FormulaFunctionVariable.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "mathkit/Formula.h"
#include "mathkit/FuncVarParam.h"
#include "platform/base/CodePage.h"

namespace FormulaFunctionVariableDetail {

// The formula's 8-bit form and the compiler's messages here hold 2048 bytes.
constexpr int kHostBufferBytes = 2048;
constexpr double kFormatLimit = 1e200;
constexpr std::int32_t kMaxImageBytes = 1 << 24;

PFNFUNCVARVALUE g_pfnValueReader = nullptr;

// Each byte becomes one UTF-16 unit of the same value. The cast matters where char is signed: byte
// 0xE9 would otherwise widen to 0xFFE9.
std::u16string Widen(const char* psz)
{
    std::u16string str;
    for (; *psz != '\0'; ++psz) str.push_back(static_cast<unsigned char>(*psz));
    return str;
}

// The formula in lower case without blanks, written back into the record.
std::u16string TakeFormula(FUNCVARPARAM& param)
{
    std::u16string strFormula;
    // The length bound ends the scan when the field holds no terminator. Only the plain space is
    // dropped; a tab stays in the formula.
    for (int i = 0; i < kFuncVarTextLength && param.szFormula[i] != u'\0'; ++i) {
        const char16_t c = param.szFormula[i];
        if (c == u' ') continue;
        strFormula.push_back(c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c);
    }
    // A field filled to its end without blanks loses its last character here, which leaves room
    // for the terminator.
    strFormula.resize(std::min<std::size_t>(strFormula.size(), kFuncVarTextLength - 1));
    std::copy(strFormula.begin(), strFormula.end(), param.szFormula);
    param.szFormula[strFormula.size()] = u'\0';
    return strFormula;
}

std::string ToOemText(const std::u16string& strFormula)
{
    std::vector<char> arrOem(kHostBufferBytes, '\0');
    const int nWide = static_cast<int>(strFormula.size());
    int nBytes = 0;
    if (nWide > 0) {
        // The explicit length keeps a terminator out of nBytes, so for a formula that is not empty
        // a count of 0 can only mean that the conversion failed.
        nBytes = WideCharToMultiByte(CP_OEMCP, 0, strFormula.data(), nWide, arrOem.data(), kHostBufferBytes - 1,
                                     nullptr, nullptr);
    }
    if (nBytes > 0 || nWide == 0) return std::string(arrOem.data(), static_cast<std::size_t>(nBytes));
    // Without a conversion every non-ASCII character still stays one byte the
    // compiler refuses, at the same offset.
    std::string strOem;
    for (char16_t c : strFormula) strOem.push_back(c < 0x80 ? static_cast<char>(c) : '\x80');
    return strOem;
}

std::u16string CompileErrorText(const std::u16string& strFormula, int nErrorOffset)
{
    // CompileFormula presets the offset to -1, so that value means no error position was recorded.
    if (nErrorOffset == -1) return u"Error!\r\ny = " + strFormula + u"\r\n" + u"Maybe unpaired parenthesis.";
    // Clamped to the length because substr throws when it starts past the end. For "2+*3" an
    // offset of 2 quotes "*3".
    const std::size_t nFrom = std::min<std::size_t>(static_cast<std::size_t>(std::max(nErrorOffset, 0)), strFormula.size());
    return u"Error!\r\nf(x) = " + strFormula + u"\r\n" + u"Error from here:   " + strFormula.substr(nFrom);
}

// 1, 10, ... 100000 give 0 to 5 decimals; any other code no text.
std::u16string FormatResult(double dResult, int nPrecision)
{
    int nDecimals = -1;
    // A code of 100 matches at k = 2, so 3.14159 is printed as 3.14.
    for (int nCode = 1, k = 0; k <= 5; ++k, nCode *= 10) {
        if (nCode == nPrecision) nDecimals = k;
    }
    if (nDecimals < 0) return std::u16string();
    if (dResult > kFormatLimit) return u"1.0e200";
    if (dResult < -kFormatLimit) return u"-1.0e200";
    // Within the limits above, the longest text is a sign, 201 digits, the point and 5 decimals:
    // 208 characters, which fit.
    char szNumber[512];
    std::snprintf(szNumber, sizeof szNumber, "%.*f", nDecimals, dResult);
    return Widen(szNumber);
}

std::u16string EvaluationErrorText(const char* pszMessage, double dResult)
{
    char szText[512];
    std::snprintf(szText, sizeof szText, "Error during calculation: %s.\r\nResult may be wrong: %0.15g", pszMessage,
                  dResult);
    return Widen(szText);
}

std::u16string Evaluate(FUNCVARPARAM& param, const std::u16string& strFormula)
{
    const int nCount = std::clamp(param.nCount, 0, kFuncVarMaxVariables);
    // The compiler takes the variable names as one list, each letter followed by a blank; their
    // order must match that of arrValues below.
    std::string strNames;
    for (int k = 0; k < nCount; ++k) {
        strNames.push_back(kFuncVarLetters[k]);
        strNames.push_back(' ');
    }
    const std::string strText = ToOemText(strFormula);
    std::vector<char> arrMessage(kHostBufferBytes, '\0');

    // Four bytes hold the size word and no entry, so for the probe kFormulaImageTooSmall is the
    // good outcome: the formula compiled and nProbe has the bytes it needs. Any other code is
    // shown as an error in the formula.
    std::int32_t nProbe = 0;
    if (CompileFormula(&nProbe, sizeof nProbe, strText.c_str(), arrMessage.data(), &param.nErrorOffset,
                       strNames.c_str()) != kFormulaImageTooSmall)
        return CompileErrorText(strFormula, param.nErrorOffset);
    // An image size the compiler could not have meant is refused as a failed compile.
    if (nProbe <= 0 || nProbe > kMaxImageBytes) return u"呵呵，呵呵，臭虫，臭虫。 ";

    // Storage in doubles gives the alignment the evaluator needs when it reads entries in place.
    // The size is rounded up: 36 bytes take 5 doubles.
    std::vector<double> arrImage((static_cast<std::size_t>(nProbe) + sizeof(double) - 1) / sizeof(double));
    if (CompileFormula(arrImage.data(), static_cast<unsigned int>(nProbe), strText.c_str(), arrMessage.data(),
                       &param.nErrorOffset, strNames.c_str()) != kFormulaOk)
        return u"呵呵，呵呵，臭虫，臭虫。 ";

    double arrValues[kFuncVarMaxVariables] = {};
    for (int k = 0; k < nCount; ++k) {
        const CPgVarIF* pVariable = param.arrVarObjects[k];
        // The record's own value is used when the variable has no object or no reader is set.
        arrValues[k] = pVariable != nullptr && g_pfnValueReader != nullptr ? g_pfnValueReader(pVariable)
                                                                           : param.arrValues[k];
    }
    double dResult = 0.0;
    const int nCode = EvaluateFormula(arrImage.data(), &dResult, arrMessage.data(), nCount, arrValues);
    // Stored before the code is tested, so the record gets the number even when the evaluation
    // failed.
    param.dResult = dResult;
    if (nCode != kFormulaOk) return EvaluationErrorText(arrMessage.data(), dResult);
    // Set whenever the evaluation succeeds, even if an unknown precision code then leaves the text
    // empty.
    param.nOk = 1;
    return FormatResult(dResult, param.nPrecision);
}

}  // namespace FormulaFunctionVariableDetail

// Passing null returns to the values in the record.
void SetFunctionVariableValueReader(PFNFUNCVARVALUE pfnReader)
{
    FormulaFunctionVariableDetail::g_pfnValueReader = pfnReader;
}

void EvaluateFunctionVariable(FUNCVARPARAM* pParam)
{
    if (pParam == nullptr) return;
    pParam->nOk = 0;
    const std::u16string strFormula = FormulaFunctionVariableDetail::TakeFormula(*pParam);
    std::u16string strText = FormulaFunctionVariableDetail::Evaluate(*pParam, strFormula);
    // An error text quotes the formula, so it can be longer than the field; it is cut to leave
    // room for the terminator.
    strText.resize(std::min<std::size_t>(strText.size(), kFuncVarTextLength - 1));
    std::copy(strText.begin(), strText.end(), pParam->szText);
    pParam->szText[strText.size()] = u'\0';
}
