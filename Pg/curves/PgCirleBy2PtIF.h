#pragma once
// The circle about a point of the board through a second point: it follows both, keeps the
// radius points of every circle and cannot be sized, moved or turned by itself. Type id 10398.

#include "Pg/curves/PgCircleIFBase.h"
#include "Pg/board/PgParentLink.h"
#include "Pg/board/PgParentRecords.h"

class CPgCirleBy2PtIF : public CPgParentRecords<CPgCircleIFBase> {
    DECLARE_DYNCREATE(CPgCirleBy2PtIF)
    DECLARE_OBJECT_TYPEID(10398)

public:
    CPgCirleBy2PtIF() = default;
    ~CPgCirleBy2PtIF() override = default;

    // Parent 0 is the centre, parent 1 the point the circle passes through; with fewer the
    // creation throws.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;
    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { Recompute(); }
    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    void BeginRotate(PgDragRecord* /*pRecord*/) override {}
    void RotateStep(PgDragRecord* /*pRecord*/) override {}
    void EndRotate(PgDragRecord* /*pRecord*/) override {}
    // Only the radius points stay draggable; the rest of the circle is hit but not dragged.
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;

    // Records: the circle's, the two parent ids, then the radius parts.
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

protected:
    void WriteParentRecord(CEasyFile* pFile) const override;
    void ReadParentRecord(CEasyFile* pFile) override;

private:
    // The distance from the centre to the through point, truncated.
    void UpdateRadius();

    PgParentLink m_centreLink;
    PgParentLink m_through;
};
