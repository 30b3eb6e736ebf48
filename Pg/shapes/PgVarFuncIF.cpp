/*
 * Turns a formula text and a list of variable names into the value of a board variable. Recompute
 * drives the work: it compiles the text into an image, refreshes the attached values, evaluates
 * the image over them and lays out the face again. The formula, names and values are stored after
 * the base record, while the image and the error text are not and come from the next compile.
 * After a read the attached values have to be resolved against the board before a recompute can
 * use them.
 */
#include "Pg/shapes/PgVarFuncIF.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgParentLink.h"
#include "Pg/shapes/PgVarStream.h"
#include "mathkit/Formula.h"
#include "platform/base/CodePage.h"

IMPLEMENT_DYNCREATE(CPgVarFuncIF, CPgVarIF)

namespace pg_var_func {

constexpr UINT kIdsDisplayName = 35841;
constexpr UINT kIdsFamilyName = 35741;
constexpr int kNamesBytes = 1024;
constexpr int kLocalValues = 512;

// The formula's 8-bit form: blanks dropped; empty with FALSE when a character is outside ASCII
// or the text is longer than its field.
BOOL ToAsciiFormula(const CString& strFormula, std::string* pOut)
{
    pOut->clear();
    for (int i = 0; i < strFormula.GetLength(); ++i) {
        const WCHAR ch = strFormula[i];
        if (ch == u' ')
            continue;
        // The length is tested before the character is added, so 1023 characters pass and one more
        // is refused; dropped blanks do not count.
        if (ch >= 0x80 || static_cast<int>(pOut->size()) >= kPgFormulaMaxChars)
            return FALSE;
        pOut->push_back(static_cast<char>(ch));
    }
    return TRUE;
}

// The blank-separated names in the list.
int CountNames(const CString& strNames)
{
    // A name is counted where a non-blank follows a blank or the start, so "x  y z" gives 3
    // despite the double blank. Only the space character separates names.
    int nCount = 0;
    BOOL bInName = FALSE;
    for (int i = 0; i < strNames.GetLength(); ++i) {
        const BOOL bBlank = strNames[i] == u' ';
        if (!bBlank && !bInName)
            ++nCount;
        bInName = !bBlank;
    }
    return nCount;
}

std::string ToAnsiNames(const CString& strNames)
{
    // The conversion gets an explicit length and so writes no terminator. The zero fill, with the
    // last byte held back from the call, ends the string.
    std::vector<char> arrBytes(kNamesBytes, '\0');
    if (!strNames.IsEmpty())
        (void)WideCharToMultiByte(CP_ACP, 0, strNames, strNames.GetLength(), arrBytes.data(), kNamesBytes - 1, nullptr,
                                  nullptr);
    return std::string(arrBytes.data());
}

} // namespace pg_var_func

void CPgVarFuncIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_var_func::kIdsDisplayName);
}

void CPgVarFuncIF::GetFamilyName(CString& strOut) const
{
    strOut.LoadString(pg_var_func::kIdsFamilyName);
}

void CPgVarFuncIF::SetCompileError(const char* pszText, int nOffset)
{
    // strncpy leaves no terminator when the text fills the field, so the last byte is set by hand
    // and at most 127 characters are kept. An offset of -1 means that no position is known.
    std::strncpy(m_szError, pszText, sizeof(m_szError) - 1);
    m_szError[sizeof(m_szError) - 1] = '\0';
    m_nErrorOffset = nOffset;
}

// Compiles twice: first into a four-byte probe to learn the image's size, then into a buffer of
// that size. The stored formula itself is lower-cased, so GetFormula returns the changed text
// afterwards. An error offset refers to the text without its blanks.
BOOL CPgVarFuncIF::CompileFunction()
{
    m_strFormula.MakeLower();
    m_arrImage.clear();
    m_nImageSize = 0;
    std::string strText;
    if (!pg_var_func::ToAsciiFormula(m_strFormula, &strText)) {
        SetCompileError("Syntax error", -1);
        return FALSE;
    }
    const std::string strNames = pg_var_func::ToAnsiNames(m_strNames);
    char szMessage[kFormulaMessageSize] = {};
    int nOffset = -1;
    std::int32_t nProbe = 0;
    // "Image too small" is the expected answer here, with the needed size left in nProbe. Any
    // other answer, or a size outside 1 to 16777216 bytes, counts as a failed compile.
    if (CompileFormula(&nProbe, sizeof(nProbe), strText.c_str(), szMessage, &nOffset, strNames.c_str()) !=
            kFormulaImageTooSmall ||
        nProbe <= 0 || nProbe > (1 << 24)) {
        SetCompileError(szMessage, nOffset);
        return FALSE;
    }
    m_nImageSize = nProbe;
    // The byte size is rounded up to whole doubles, which gives the image its alignment: 20 bytes
    // need (20 + 7) / 8 = 3 elements.
    m_arrImage.assign((static_cast<size_t>(nProbe) + sizeof(double) - 1) / sizeof(double), 0.0);
    if (CompileFormula(m_arrImage.data(), static_cast<unsigned int>(nProbe), strText.c_str(), szMessage, &nOffset,
                       strNames.c_str()) != kFormulaOk) {
        m_arrImage.clear();
        SetCompileError(szMessage, nOffset);
        return FALSE;
    }
    SetCompileError("", -1);
    return TRUE;
}

void CPgVarFuncIF::Recompute()
{
    m_nVariableCount = m_values.GetSize();
    const BOOL bCompiled = CompileFunction();
    // The values must be refreshed before they are copied out below, or the formula would work on
    // the numbers of an earlier recompute.
    m_values.RefreshAll();
    // Every name the formula may use gets a value: the array's, then 0.
    const int nCount = std::min(std::max(static_cast<int>(m_nVariableCount), pg_var_func::CountNames(m_strNames)),
                                kFormulaMaxVariables);
    // The array has to hold nCount entries, so kLocalValues must not be less than
    // kFormulaMaxVariables. With two attached values and the names "x y z", nCount is 3.
    double arrLocal[pg_var_func::kLocalValues];
    (void)m_values.GetValues(arrLocal, nCount);
    double dResult = 0.0;
    // A formula that does not compile has no value.
    if (bCompiled) {
        char szMessage[kFormulaMessageSize] = {};
        if (EvaluateFormula(m_arrImage.data(), &dResult, szMessage, nCount, arrLocal) != kFormulaOk) {
            SetCompileError(szMessage, -1);
            // A failed evaluation can still leave a number behind: NaN becomes 0, and an infinity
            // or a huge value is held at 1e100 with its sign.
            dResult = std::isnan(dResult) ? 0.0 : std::clamp(dResult, -kPgFunctionClamp, kPgFunctionClamp);
        }
    }
    m_dValue = dResult;
    RecomputeBoundRect();
}

// The general creation fields carry special meanings here: nOption is the variable count, pExtra
// the formula, pEndSnap the names, pThird a CPgVarArray and nSecond the precision multiplier. The
// pointers are cast without a check, so the creator must pass exactly these types.
void CPgVarFuncIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgVarIF::InitFromParams(pParams);
    m_strFormula = u"x";
    if (pParams != nullptr) {
        m_nVariableCount = std::max<LONG>(pParams->nOption, 0);
        if (pParams->pExtra != nullptr)
            m_strFormula = static_cast<const WCHAR*>(pParams->pExtra);
        if (pParams->pEndSnap != nullptr)
            m_strNames = static_cast<const WCHAR*>(pParams->pEndSnap);
        if (const auto* pArray = static_cast<const CPgVarArray*>(pParams->pThird)) {
            // The smaller count wins, so nOption 3 with an array of two attaches two values;
            // Recompute then sets the count to the array's size.
            const int nTake = std::min(static_cast<int>(m_nVariableCount), pArray->GetSize());
            for (int i = 0; i < nTake; ++i)
                m_values.Values().push_back(pArray->Values()[static_cast<size_t>(i)]);
        }
    }
    Recompute();
    SetUnitIndex(kPgNoUnit);
    SetPrecisionIndex(PgPrecisionIndexOf(pParams != nullptr ? pParams->nSecond : 100));
    m_byKind = kPgVarNumber;
    // Recompute laid out the face before the unit, precision and kind were set, so it is laid out
    // once more with them.
    RecomputeBoundRect();
}

BOOL CPgVarFuncIF::DependsOn(LONG nId) const
{
    return m_values.DependsOn(nId) || PgOwnerDependsOn(this, nId) ? TRUE : FALSE;
}

BOOL CPgVarFuncIF::ResolveParents()
{
    return m_values.ReattachAll(GetBoard());
}

// ---- Records

void CPgVarFuncIF::WriteFunction(CEasyFile* pFile) const
{
    pFile->WriteCString(m_strFormula);
    pFile->WriteCString(m_strNames);
    pFile->WriteLong(m_nVariableCount);
    m_values.Write(pFile);
}

void CPgVarFuncIF::ReadFunction(CEasyFile* pFile)
{
    pFile->ReadCString(&m_strFormula);
    pFile->ReadCString(&m_strNames);
    // The stored count is read to keep the stream in step, then replaced by the number of values
    // that actually arrived.
    m_nVariableCount = pFile->ReadLong();
    m_values.Read(pFile);
    m_nVariableCount = m_values.GetSize();
}

BOOL CPgVarFuncIF::LoadFromStream(CEasyFile* pFile)
{
    // The value comes from the base record and stands until the next Recompute. The attached
    // values are not resolved here; that is left to ResolveParents.
    CPgVarIF::LoadFromStream(pFile);
    ReadFunction(pFile);
    return TRUE;
}

BOOL CPgVarFuncIF::SaveToStream(CEasyFile* pFile)
{
    CPgVarIF::SaveToStream(pFile);
    WriteFunction(pFile);
    return TRUE;
}

void CPgVarFuncIF::SaveForCopy(CEasyFile* pFile)
{
    CPgVarIF::SaveForCopy(pFile);
    WriteFunction(pFile);
}

void CPgVarFuncIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgVarIF::LoadForPaste(pFile, dwFlags);
    ReadFunction(pFile);
}

void CPgVarFuncIF::SaveUndoState(int nRecordKind)
{
    CPgVarIF::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile != nullptr && PgRecordsForUndo(nRecordKind))
        WriteFunction(pFile);
}

void CPgVarFuncIF::SaveRedoState(int nRecordKind)
{
    CPgVarIF::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && PgRecordsForRedo(nRecordKind))
        WriteFunction(pFile);
}

void CPgVarFuncIF::RestoreUndoState(int nRecordKind)
{
    CPgVarIF::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile != nullptr && PgRecordsForUndo(nRecordKind)) {
        // The values were just replaced by stored ones, so they are attached to the board's
        // elements again at once.
        ReadFunction(pFile);
        (void)ResolveParents();
    }
}

void CPgVarFuncIF::RestoreRedoState(int nRecordKind)
{
    CPgVarIF::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && PgRecordsForRedo(nRecordKind)) {
        ReadFunction(pFile);
        (void)ResolveParents();
    }
}
