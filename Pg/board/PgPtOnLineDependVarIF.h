#pragma once
// A point on a line whose ratio follows a variable of the board (or a constant): it is placed
// by the variable's value at every recompute and is not dragged. Type id 10110.

#include "Pg/board/PgPtOnLineIF.h"
// FIXME: the board reaches the variables' value record; needs a variable-value interface the board declares (what a dependent point or transform reads of a variable).
#include "Pg/shapes/PgVarVal.h"

class CPgPtOnLineDependVarIF : public CPgPtOnLineIF {
    DECLARE_DYNCREATE(CPgPtOnLineDependVarIF)
    DECLARE_OBJECT_TYPEID(10110)

public:
    // The mode and parents as the point on a line takes them, the ratio from the record's
    // variable value; the click point is not used.
    void InitFromParams(const PgCreateParams* pParams) override;
    CPgVarVal& Ratio() { return m_ratio; }
    void UpdateRatio() override { m_dRatio = m_ratio.GetValue(); }
    BOOL DependsOn(LONG nId) const override;
    BOOL ResolveParents() override;
    void Recompute() override;
    void UpdateConstrainedPoints() override { Recompute(); }
    void ReshapeStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    void GetDisplayName(CString& strOut) const override;

    // Records: the point on a line's, then the variable, in every form.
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
    int HitExtra() const override { return m_nRadius; }

private:
    CPgVarVal m_ratio;
};
