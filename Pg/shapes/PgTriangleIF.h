#pragma once
// Triangles: the polygon narrowed to three vertices A, B, C (vertices 0, 1, 2), edge k being
// the side opposite vertex k. The base (10401) adds the shape rectangle and the caption; the
// free triangle (10402) is drawn out with the mouse and rebuilt from sides and angles in its
// property sheet.

#include "Pg/shapes/PgPolygonIFBase.h"

constexpr int kPgTriangleFamily = 10401;

class CPgTriangleIFBase : public CPgPolygonIFBase {
    DECLARE_DYNCREATE(CPgTriangleIFBase)
    DECLARE_OBJECT_TYPEID(10401)

public:
    int GetFamilyId() const override { return kPgTriangleFamily; }
    // Three vertices, whatever count the record carries.
    void InitFromParams(const PgCreateParams* pParams) override;
    // The largest upright square inside the inscribed circle, where a label inside is laid out.
    RECT* GetShapeRect(RECT* pOut) const override;
    void GetDisplayName(CString& strOut) const override;
    // The label, else "△" and the vertices' labels.
    void GetCaption(CString& strOut) const override;
};

class CPgTriangleIF : public CPgTriangleIFBase {
    DECLARE_DYNCREATE(CPgTriangleIF)
    DECLARE_OBJECT_TYPEID(10402)

public:
    void GetDisplayName(CString& strOut) const override;
    // The drag box holds the triangle with its base BC on the side of the current point and
    // its apex A on the start side, a third of the way across.
    int OnCreateStart(int x, int y, UINT /*nFlags*/) override { return StartCreationOnAnchor(x, y); }
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    // The line, fill, custom-triangle and (for a triangle that turns) rotation pages; 1 on OK.
    int ShowProperties(int x, int y, UINT nFlags) override;
    // Rebuilds the triangle from side a = BC and side c = AB (1/100 mm) and the angle at B
    // (1/100 degree): B at the bounding box's lower left, C to its right, A above the base.
    void RebuildFromSides(int nSideA, int nSideC, int nAngleB);
};
