#pragma once
// The reflection of a point in a point or in a line: it follows its source and its mirror
// element and is never dragged itself. Type id 10199.

#include "Pg/board/PgMirrorIF.h"
#include "Pg/board/PgPointIFBase.h"

class CPgPointMirrorIF : public CPgPointIFBase, public CPgMirrorIF {
    DECLARE_DYNCREATE(CPgPointMirrorIF)
    DECLARE_OBJECT_TYPEID(10199)

public:
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;

    // Records: the point's, then the reflection's; in the journal the reflection's first.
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
    BOOL PlaceFromSource(BOOL bKeepStyles);
};
