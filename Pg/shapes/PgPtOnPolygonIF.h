#pragma once
// A point that lies on the outline of a polygon and slides along it: it keeps the index of the
// edge it is on and its parameter along that edge (0 at the edge's first end, 1 at its
// second), so that it follows the polygon wherever its vertices go. Type id 10108.

#include "Pg/board/PgParentLink.h"
#include "Pg/board/PgPointIFBase.h"

class CPgPolygonIFBase;

// The bytes after the point record: polygon id, edge index, parameter.
constexpr UINT kPgPtOnPolygonRecordSize = 4 + 2 + 8;

class CPgPtOnPolygonIF : public CPgPointIFBase {
    DECLARE_DYNCREATE(CPgPtOnPolygonIF)
    DECLARE_OBJECT_TYPEID(10108)

public:
    // Parent 0 is the polygon; the click point is located on its outline. Without a parent it
    // throws the invalid-argument exception before anything is set.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    BOOL ResolveParents() override;
    void Recompute() override { PlaceOnEdge(); }
    void UpdateConstrainedPoints() override { PlaceOnEdge(); }
    void GetDisplayName(CString& strOut) const override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;

    int GetEdgeIndex() const { return m_nEdge; }
    double GetParameter() const { return m_dT; }
    CPgBase* GetPolygon() const { return m_polygon.pHandle; }
    // The parameter again from the position on the current edge.
    void UpdateParamFromPos();
    // The ends of the polygon's edge the point is on; FALSE without a polygon.
    BOOL GetEdgeEnds(POINT* pFirst, POINT* pSecond) const;
    // Puts the point on the edge at the parameter and recomputes it.
    void PlaceAt(int nEdge, double dT);

    // ---- Dragging along the outline; a move or a rescale of a selection only follows.
    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { Recompute(); }
    void BeginReshape(PgDragRecord* /*pRecord*/) override {}
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* /*pRecord*/) override { RecomputeBoundRect(); }

    // ---- Records: the point's, then polygon id, edge index and parameter, in every form.
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

protected:
    CPgPolygonIFBase* Polygon() const;
    void PlaceOnEdge();
    void WriteEdgeRecord(CEasyFile* pFile) const;
    void ReadEdgeRecord(CEasyFile* pFile);

    PgParentLink m_polygon;
    double m_dT = 0.0;
    WORD m_nEdge = 0;
};
