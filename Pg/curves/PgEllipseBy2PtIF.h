#pragma once
// The ellipse whose major axis joins two points of the board: the points are its vertices,
// the direction from the first to the second its rotation, and its minor semi-axis its own,
// changed by dragging either end of the minor axis. It follows its points and is never moved,
// scaled or turned by itself. Type id 10597.

#include "Pg/curves/PgEllipseIFBase.h"
#include "Pg/board/PgParentLink.h"

// The minor-axis ends' hit codes.
constexpr int kPgEllipseHitMinorLow = 14;
constexpr int kPgEllipseHitMinorHigh = 15;

class CPgEllipseBy2PtIF : public CPgEllipseIFBase {
    DECLARE_DYNCREATE(CPgEllipseBy2PtIF)
    DECLARE_OBJECT_TYPEID(10597)

public:
    // Parent 0 the first point, parent 1 the second; with fewer the creation throws.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;
    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { Recompute(); }
    void BeginScale() override {}
    void EndScale() override {}
    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    void EndMove(PgDragRecord* /*pRecord*/) override {}
    void ReshapeStep(PgDragRecord* pRecord) override;
    void BeginRotate(PgDragRecord* /*pRecord*/) override {}
    void RotateStep(PgDragRecord* /*pRecord*/) override {}
    // The minor-axis ends (14, 15) and the base's points drag; the rest is hit, not dragged.
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawControlPoints(CDC* pDC) override;

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

private:
    // Frame, rotation and corners from the points with the minor semi-axis m; FALSE while a
    // point is missing.
    BOOL PlaceOnPoints(int m);
    void WriteIds(CEasyFile* pFile) const;
    void ReadIds(CEasyFile* pFile);

    PgParentLink m_first;
    PgParentLink m_second;
};
