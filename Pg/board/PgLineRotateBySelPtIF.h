#pragma once
// A line turned about a centre point by a constant angle or one that follows a variable: its
// owned end points are the source line's turned, locked against dragging, placed again at
// every recompute. Type id 10296.

#include "Pg/board/PgLineIF.h"
#include "Pg/board/PgMirrorIF.h"
#include "Pg/board/PgRotateBySelPtIF.h"

class CPgLineRotateBySelPtIF : public CPgLineIF, public CPgRotateBySelPtIF {
    DECLARE_DYNCREATE(CPgLineRotateBySelPtIF)
    DECLARE_OBJECT_TYPEID(10296)

public:
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;
    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { Recompute(); }
    void MoveStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;

    // Records: the free line's, then the turn's; in the journal the turn's first.
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;
};

// A line reflected in a point or in a line: its owned, locked end points are the source line's
// reflected. Type id 10299.
class CPgLineMirrorIF : public CPgLineIFBase, public CPgMirrorIF {
    DECLARE_DYNCREATE(CPgLineMirrorIF)
    DECLARE_OBJECT_TYPEID(10299)

public:
    CPgLineMirrorIF() = default;
    ~CPgLineMirrorIF() override;
    CPgLineMirrorIF(const CPgLineMirrorIF&) = delete;
    CPgLineMirrorIF& operator=(const CPgLineMirrorIF&) = delete;

    // Parent 0 the source line, parent 1 the mirror element; with fewer the creation throws.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;
    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { Recompute(); }
    void MoveStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;

    // Records: the line's, both end point records, then the reflection's; in the journal the
    // reflection's first.
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

private:
    void NewEndPoints(BOOL bFromParams);
    void DeleteEndPoints();
    // Places the end points from the source; FALSE while a parent is missing.
    BOOL PlaceFromSource(BOOL bKeepStyles);
};
