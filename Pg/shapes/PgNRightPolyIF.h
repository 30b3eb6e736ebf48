#pragma once
// The regular polygon: n vertices on the circle of its centre and radius, vertex i at the
// element's rotation plus i turns of 2 pi / n (y downwards, so clockwise on screen). Its
// vertices are never dragged alone; every edit places them again from centre, radius and
// rotation, so the shape stays regular. Type id 10410.

#include "Pg/shapes/PgPolygonIFBase.h"

class CPgNRightPolyIF : public CPgPolygonIFBase {
    DECLARE_DYNCREATE(CPgNRightPolyIF)
    DECLARE_OBJECT_TYPEID(10410)

public:
    int GetRadius() const { return m_nRadius; }
    POINT GetCentre() const { return m_ptCentre; }
    // Sets centre and radius and places the vertices.
    void SetCircle(POINT ptCentre, int nRadius);

    // The side count from the record's count, the angle of vertex 0 from its second option.
    void InitFromParams(const PgCreateParams* pParams) override;
    void Recompute() override;
    void UpdateConstrainedPoints() override;
    // The centre from the vertices, the radius to vertex 0, the box the circle's.
    void RecomputeBoundRect() override;
    RECT* GetShapeRect(RECT* pOut) const override;
    void GetDisplayName(CString& strOut) const override;
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    // Only the edges are hit, and they move the polygon.
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawControlPoints(CDC* /*pDC*/) override {}
    // A turn moves the centre about the turn's centre and keeps the radius, so that the
    // polygon does not shrink by rounding with every turn.
    void BeginRotate(PgDragRecord* pRecord) override;
    void RotateStep(PgDragRecord* pRecord) override;
    double GetPerimeter() const override;
    double GetArea() const override;

    // ---- Records: the polygon's, then radius and centre (undo 10 and 11, redo 9 and 11).
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

private:
    void PlaceVertices();
    // The radius in axis units with a coordinate system, else in millimetres.
    double MeasuredRadius() const;
    void WriteCircle(CEasyFile* pFile) const;
    void ReadCircle(CEasyFile* pFile);

    int m_nRadius = 0;
    POINT m_ptCentre = {0, 0};
    // The first two vertices as the last placing left them: while they stay there, centre and
    // radius are kept rather than taken again from rounded vertices, which would let the
    // polygon creep with every recompute.
    POINT m_arrPlaced[2] = {{0, 0}, {0, 0}};
    BOOL m_bPlaced = FALSE;
    POINT m_ptCentreAtTurn = {0, 0};
    int m_nRadiusAtTurn = 0;
};
