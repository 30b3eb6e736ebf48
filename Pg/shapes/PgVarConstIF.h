#pragma once
// A constant of a geometry board (shown as "自变量"): a variable the author sets, steps with
// the plus and minus keys or lets a motion change within its range at its rate. Type 10801.

#include "Pg/shapes/PgConstParams.h"
#include "Pg/shapes/PgVarIF.h"

class CPgVarConstIF : public CPgVarIF {
    DECLARE_DYNCREATE(CPgVarConstIF)
    DECLARE_OBJECT_TYPEID(10801)

public:
    const PgConstParams& Params() const { return m_params; }
    void SetParams(const PgConstParams& params);
    // The value moves by the key step times the count (negative for the minus key), not held
    // within the range.
    void StepByKey(double dSteps);
    DWORD GetLastStepTime() const { return m_dwLastStep; }
    void SetLastStepTime(DWORD dwTime) { m_dwLastStep = dwTime; }

    void GetName(CString& strOut) const override;
    void GetDisplayName(CString& strOut) const override;
    void GetFamilyName(CString& strOut) const override;
    void InitFromParams(const PgCreateParams* pParams) override;
    void CopyAttributesFrom(const CPgInterface* pOther, BOOL bStyleOnly) override;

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
    void WriteParams(CEasyFile* pFile) const;
    void ReadParams(CEasyFile* pFile);

    PgConstParams m_params;
    DWORD m_dwLastStep = 0;   // tick count of the motion's last step; not stored
};
