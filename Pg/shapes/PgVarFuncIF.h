#pragma once
// A function variable: a variable whose value is a formula over named variables (x, y, z, a,
// b, ...), each a constant or another variable of the board, compiled and evaluated at every
// recompute. Type 10803, of the variable family.

#include <vector>

#include "Pg/shapes/PgVarIF.h"
#include "Pg/shapes/PgVarVal.h"

// The 8-bit copy of a formula has room for this many characters.
constexpr int kPgFormulaMaxChars = 1023;
constexpr double kPgFunctionClamp = 1e100;

class CPgVarFuncIF : public CPgVarIF {
    DECLARE_DYNCREATE(CPgVarFuncIF)
    DECLARE_OBJECT_TYPEID(10803)

public:
    const CString& GetFormula() const { return m_strFormula; }
    void SetFormula(const CString& str) { m_strFormula = str; }
    const CString& GetVariableNames() const { return m_strNames; }
    void SetVariableNames(const CString& str) { m_strNames = str; }
    CPgVarArray& Values() { return m_values; }
    const char* GetErrorText() const { return m_szError; }
    int GetErrorOffset() const { return m_nErrorOffset; }
    BOOL HasImage() const { return !m_arrImage.empty(); }

    // Lower-cases the stored formula and compiles it; FALSE with the error text and offset
    // kept when it does not compile (a character outside ASCII, or more than 1023, is one).
    BOOL CompileFunction();

    void GetDisplayName(CString& strOut) const override;
    void GetFamilyName(CString& strOut) const override;
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    BOOL ResolveParents() override;
    void Recompute() override;

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

protected:
    void FillSheetRecord(ANIBTNPARAM* pParam) const override;
    void TakeSheetRecord(const ANIBTNPARAM& param) override;

private:
    void WriteFunction(CEasyFile* pFile) const;
    void ReadFunction(CEasyFile* pFile);
    void SetCompileError(const char* pszText, int nOffset);

    // The compiled image, rebuilt at every recompute; 8-byte aligned.
    std::vector<double> m_arrImage;
    char m_szError[128] = {};
    LONG m_nImageSize = 0;
    LONG m_nErrorOffset = -1;
    CString m_strFormula;
    CString m_strNames = u"x";
    LONG m_nVariableCount = 1;
    CPgVarArray m_values;
};
