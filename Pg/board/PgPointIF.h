#pragma once
// The free point: the point the author places on a board with a click and then drags, and the
// movable vertex and end point that lines and figures own. It adds no fields to the point base;
// a drag of an owned point reaches its owner so that the figure is reshaped. Type id 10101.

#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgPointIFBase.h"

class CPgLineIFBase;
class CPgPolygonIFBase;

class CPgPointIF : public CPgPointIFBase {
    DECLARE_DYNCREATE(CPgPointIF)
    DECLARE_OBJECT_TYPEID(10101)

public:
    // ---- Creation.
    void InitFromParams(const PgCreateParams* pParams) override;
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    // Moves the point to the board's document position of the axis pair.
    void SetAxisPos(const double* pXY) override;
    // An old graph's point: its axis position (two doubles) and its size in 1/100 mm.
    BOOL LoadLegacyBody(CEasyFile* pFile, WORD wOldClass, ULONGLONG nEnd) override;

    // ---- Dependencies: those of the element that owns the point.
    BOOL DependsOn(LONG nId) const override;
    BOOL DependsOnForDelete(LONG /*nId*/) const override { return FALSE; }

    // ---- Rotating, scaling, moving and reshaping.
    void RotateBy(int nAngle, int cx, int cy) override;
    void BeginScale() override { m_ptAnchor = m_pt; }
    void ScaleByRects(const RECT& rcSource, const RECT& rcTarget) override;
    void BeginMove(PgDragRecord* pRecord) override;
    void MoveStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* pRecord) override;
    void BeginReshape(PgDragRecord* pRecord) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;

protected:
    // The geometry element that owns the point's handle; null for a point nobody owns.
    CPgBase* OwnerElement() const;
    // The line that owns the point as an end point; null for any other owner.
    CPgLineIFBase* OwnerLine() const;
    int EndCodeInLine(const CPgLineIFBase* pLine) const;
    // The polygon, triangle or rectangle that owns the point as a vertex; null otherwise.
    CPgPolygonIFBase* OwnerPolygon() const;
    // The owning Bezier curve or freehand line, which reshapes itself when this point is dragged.
    CPgInterface* OwnerCurve() const;
    PgDragRecord RecordForOwner(const PgDragRecord* pRecord) const;
    // Moves the point from a creation outline to (x, y), erasing the outline at the old place.
    void MoveCreationOutline(int x, int y);
};
