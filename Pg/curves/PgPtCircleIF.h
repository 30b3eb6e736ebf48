#pragma once
// The circle about a point of the board whose radius the user drags out: it follows its centre
// point and changes its radius only by its frame handles or a scaled selection. The centre is
// a board element of its own: never owned, saved or hit here. Type id 10302.

#include "Pg/curves/PgCircleIFBase.h"
#include "Pg/board/PgParentLink.h"
#include "Pg/board/PgParentRecords.h"

class CPgPtCircleIF : public CPgParentRecords<CPgCircleIFBase> {
    DECLARE_DYNCREATE(CPgPtCircleIF)
    DECLARE_OBJECT_TYPEID(10302)

public:
    CPgPtCircleIF() = default;
    ~CPgPtCircleIF() override = default;

    // Parent 0 is the centre; without it the creation throws.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override;
    // The square of the smaller side at the rectangle's top left; the centre stays.
    void SetShapeRect(int x1, int y1, int x2, int y2) override;
    CPgBase* FindSubObjectAt(POINT pt) override;
    void GetDisplayName(CString& strOut) const override;

    // ---- Dragging the radius out from the centre.
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;

    void BeginScale() override { m_nSavedRadius = m_nRadius; }
    void ScaleByRects(const RECT& rcSource, const RECT& rcTarget) override;
    void EndScale() override { ResetRefPoint(); }
    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    void BeginReshape(PgDragRecord* pRecord) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;

    // Records: the circle's, the centre id, then the radius parts.
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

protected:
    void WriteParentRecord(CEasyFile* pFile) const override { m_centreLink.Write(pFile); }
    void ReadParentRecord(CEasyFile* pFile) override;

private:
    void ShapeAboutCentre(int nRadius);
    void DrawCreationOutline() const;

    PgParentLink m_centreLink;
};
