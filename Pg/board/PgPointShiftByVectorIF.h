#pragma once
// A point moved from its source by a vector: it follows the source and the vector, and is
// never dragged itself. Type id 10197.

#include "Pg/board/PgPointIF.h"
#include "Pg/board/PgShiftByVectorIF.h"

class CPgPointShiftByVectorIF : public CPgPointIF, public CPgShiftByVectorIF {
    DECLARE_DYNCREATE(CPgPointShiftByVectorIF)
    DECLARE_OBJECT_TYPEID(10197)

public:
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    BOOL DependsOnForDelete(LONG nId) const override { return DependsOn(nId); }
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;
    // The parameter sheet, kind 12: the vector.
    int ShowAnimationSheet(void* pRecord, BOOL bFillOnly) override;
    int ApplySheetSettings(void* pRecord) override;
    // Follows its parents: a move, a turn or a rescale of its own changes nothing.
    void MoveBy(int /*dx*/, int /*dy*/) override {}
    void RotateBy(int /*nAngle*/, int /*cx*/, int /*cy*/) override {}
    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override {}

    // Records: the point's, then the translation's; in the journal the translation's first.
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
    // Places the point from its source; FALSE while a parent is missing.
    BOOL PlaceFromSource();
};
