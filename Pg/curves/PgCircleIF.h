#pragma once
// The free circle: drawn with the mouse about a centre point it owns, moved, sized by its
// frame handles, scaled with a selection, turned and set from an equation. Its radius points
// turn it into a sector or an arc. Type id 10301.

#include "Pg/curves/PgCircleIFBase.h"

class CPgCircleIF : public CPgCircleIFBase {
    DECLARE_DYNCREATE(CPgCircleIF)
    DECLARE_OBJECT_TYPEID(10301)

public:
    CPgCircleIF() = default;
    ~CPgCircleIF() override;

    void InitFromParams(const PgCreateParams* pParams) override;
    void GetDisplayName(CString& strOut) const override;
    void SetFromEquation(const PgEquationRecord& equation) override;

    // ---- Drawing it out: a click alone gives a circle of 2 mm.
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;

    // ---- Moving, scaling, sizing.
    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* /*pRecord*/) override { Recompute(); }
    void BeginScale() override;
    void ScaleByRects(const RECT& rcSource, const RECT& rcTarget) override;
    void EndScale() override;
    void BeginReshape(PgDragRecord* pRecord) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;

    // ---- Records: the circle's, the centre's, then the radius parts.
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

private:
    // A new owned free point; from a creation record it gets the default point size and a
    // solid black fill.
    void CreateCentre(BOOL bFromParams);
    // The square of half side r about the creation anchor.
    void ShapeAboutAnchor(int r);
    void DrawOutlineOnTracker();
};
