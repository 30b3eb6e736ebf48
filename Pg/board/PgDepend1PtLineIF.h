#pragma once
// The ray: it starts at a point standing on the board and ends at a free point of its own,
// which fixes its direction and length; it is drawn as the segment between the two. Only the
// own end point is dragged. Type id 10215.

#include "Pg/board/PgLineIFBase.h"
#include "Pg/board/PgParentLink.h"

class CPgDepend1PtLineIF : public CPgLineIFBase {
    DECLARE_DYNCREATE(CPgDepend1PtLineIF)
    DECLARE_OBJECT_TYPEID(10215)

public:
    CPgDepend1PtLineIF() = default;
    ~CPgDepend1PtLineIF() override;
    CPgDepend1PtLineIF(const CPgDepend1PtLineIF&) = delete;
    CPgDepend1PtLineIF& operator=(const CPgDepend1PtLineIF&) = delete;

    // Parent 0 is the start point; without it the creation throws.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;

    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;

    void BeginScale() override { m_ptEndCached = Point2(); }
    void ScaleByRects(const RECT& rcSource, const RECT& rcTarget) override;
    void MoveStep(PgDragRecord* pRecord) override;
    void BeginReshape(PgDragRecord* /*pRecord*/) override {}
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* /*pRecord*/) override { RecomputeBoundRect(); }
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;

    // Records: the line's, the start point id, then the own end point's handle record.
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

private:
    void NewEndPoint(BOOL bFromParams);
    void DeleteEndPoint();

    PgParentLink m_startLink;
};
