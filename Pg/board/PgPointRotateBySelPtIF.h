#pragma once
// A point turned about a centre point by an angle, a constant or a variable: it follows its
// source, its centre and the variable, and is never dragged itself. Type id 10196.

#include "Pg/board/PgPointIF.h"
#include "Pg/board/PgRotateBySelPtIF.h"

class CPgPointRotateBySelPtIF : public CPgPointIF, public CPgRotateBySelPtIF {
    DECLARE_DYNCREATE(CPgPointRotateBySelPtIF)
    DECLARE_OBJECT_TYPEID(10196)

public:
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    BOOL DependsOnForDelete(LONG nId) const override { return DependsOn(nId); }
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;
    // The parameter sheet, kind 14: the angle's value, its variable and its unit.
    int ShowAnimationSheet(void* pRecord, BOOL bFillOnly) override;
    int ApplySheetSettings(void* pRecord) override;
    // Follows its parents: a move, a turn or a rescale of its own changes nothing.
    void MoveBy(int /*dx*/, int /*dy*/) override {}
    void RotateBy(int /*nAngle*/, int /*cx*/, int /*cy*/) override {}
    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override {}

    // Records: the point's, then the rotation's; in the journal the rotation's first.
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
