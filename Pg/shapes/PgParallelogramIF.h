#pragma once
// The parallelogram: four vertices, V0 V1 the top edge and V2 V3 the bottom one in creation
// order, the fourth always at V0 + V2 - V1. A dragged corner moves its opposite corner so that
// both diagonals keep their common middle. Type id 10408.

#include "Pg/shapes/PgPolygonIFBase.h"

class CPgParallelogramIF : public CPgPolygonIFBase {
    DECLARE_DYNCREATE(CPgParallelogramIF)
    DECLARE_OBJECT_TYPEID(10408)

public:
    void InitFromParams(const PgCreateParams* pParams) override { InitFourVertices(pParams); }
    void UpdateConstrainedPoints() override { PlaceFourthVertex(); }
    // The box of V0 and V2 turned back by the element's rotation about its reference point.
    RECT* GetShapeRect(RECT* pOut) const override;
    void GetDisplayName(CString& strOut) const override;
    int OnCreateStart(int x, int y, UINT /*nFlags*/) override { return StartCreationOnAnchor(x, y); }
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
};

// V0 and V2 turned back about the reference point by the rotation, and by a further quarter
// turn when the rotation lies nearer an upright one; the rectangle of the two, as they fall.
RECT PgUnrotatedDiagonal(POINT ptRef, int nRotation, POINT a, POINT c);
