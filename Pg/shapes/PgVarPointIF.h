#pragma once
// A point placed by two values of the board: x and y in its coordinate system, or a polar
// radius and angle; each a constant or a variable, so that moving a slider moves the point.
// Type 10109, of the point family.

#include "Pg/board/PgPointIFBase.h"
#include "Pg/shapes/PgVarVal.h"

constexpr BYTE kPgVarPointPolar = 1;
constexpr BYTE kPgVarPointModeMask = 0x0F;
// In records older than version 785: the polar angle is in radians.
constexpr BYTE kPgVarPointOldRadians = 0x10;
constexpr DWORD kPgVarPointClassVersion = 785;

class CPgVarPointIF : public CPgPointIFBase {
    DECLARE_DYNCREATE(CPgVarPointIF)
    DECLARE_OBJECT_TYPEID(10109)

public:
    CPgVarArray& Coordinates() { return m_coords; }
    BOOL IsPolar() const { return (m_byMode & kPgVarPointModeMask) == kPgVarPointPolar; }
    BYTE GetAngleUnit() const { return m_byAngleUnit; }
    // The axis coordinates the values give.
    void GetTargetAxisPos(double* pXY) const;

    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    BOOL ResolveParents() override;
    void Recompute() override;
    void UpdateConstrainedPoints() override { Recompute(); }
    void GetDisplayName(CString& strOut) const override;
    // A drag moves the point only until the next recompute.
    void MoveStep(PgDragRecord* pRecord) override;
    // The sheet's record: the mode, the two values with their variables and the angle unit.
    int ShowAnimationSheet(void* pRecord, BOOL bNoDialog) override;
    int ApplySheetSettings(void* pRecord) override;

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

protected:
    int HitCodeWhenHit() const override { return -1; }

private:
    void WriteValues(CEasyFile* pFile) const;
    void ReadValues(CEasyFile* pFile, BOOL bOld);
    BOOL IsOldDocumentRecord() const;

    CPgVarArray m_coords;
    BYTE m_byMode = 0;
    BYTE m_byAngleUnit = 0x20;
    WORD m_wReserved = 0;
};
