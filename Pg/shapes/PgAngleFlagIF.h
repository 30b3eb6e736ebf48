#pragma once
// The angle arc: an arc mark at the vertex of an angle given by three points of the board (the
// vertex and a point on each arm), spanning either the angle of at most 180 degrees between the
// arms or the reflex angle on the other side; with a fill it is a filled sector. Dragging the
// arc changes its radius and, across an arm, the side it marks. Type id 10601.

#include "Pg/board/PgInterface.h"
#include "Pg/board/PgParentLink.h"

// The radius of a new arc, in document units.
constexpr int kPgAngleFlagRadius = 180;

class CPgAngleFlagIF : public CPgInterface {
    DECLARE_DYNCREATE(CPgAngleFlagIF)
    DECLARE_OBJECT_TYPEID(10601)

public:
    // Records after the base record: inner, radius and the three ids; a change record of the
    // journals holds inner and radius only.
    BOOL Load(CArchive& /*ar*/) override { return TRUE; }
    BOOL Save(CArchive& /*ar*/) override { return TRUE; }
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    // Parents: the vertex, the point on arm 1, the point on arm 2.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override { RecomputeBoundRect(); }
    BOOL ResolveParents() override;
    // With the inner angle the vertex alone, else the square of the radius about it.
    void RecomputeBoundRect() override;
    // A filled arc is a sector: it counts among the closed figures, not the plane figures.
    BOOL IsAreaFigure() const override { return TRUE; }
    BOOL IsPlaneFigure() const override { return FALSE; }
    void GetDisplayName(CString& strOut) const override;
    int ShowProperties(int x, int y, UINT nFlags) override;

    // The radius follows the vertical factor of the scale.
    void BeginScale() override { m_nSavedRadius = m_nRadius; }
    void ScaleByRects(const RECT& rcSource, const RECT& rcTarget) override;
    void EndScale() override { RecomputeBoundRect(); }
    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    void EndMove(PgDragRecord* /*pRecord*/) override { RecomputeBoundRect(); }
    void BeginReshape(PgDragRecord* /*pRecord*/) override { m_nSavedRadius = m_nRadius; }
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* /*pRecord*/) override { RecomputeBoundRect(); }

    // 0x1000 on the arc of a mark on the side of the point, else 0.
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;
    void DrawHandles(CDC* /*pDC*/) override {}
    void DrawPathOutline(CDC* pDC) override;

    BOOL IsInner() const { return m_nInner == 1; }
    int GetRadius() const { return m_nRadius; }
    CPgBase* GetVertex() const { return m_vertex.pHandle; }

private:
    struct ArcView {
        POINT ptVertex;
        POINT ptFirst;
        POINT ptSecond;
        int nFirst;    // 1/100 degree, counter-clockwise on the screen
        int nSecond;
        RECT rcSquare;
        int nRadius;
    };
    // The arc in view pixels, its arms in the order that makes the inner angle run
    // counter-clockwise from the first to the second.
    ArcView ComputeArcView() const;
    POINT PositionOf(const PgParentLink& link) const;
    // The whole-degree sums of the hit rule for the point: the angle between the arms, and
    // the angles from each arm to the point.
    void AngleSums(POINT pt, int* pBetween, int* pFromFirst, int* pFromSecond) const;
    void WriteIds(CEasyFile* pFile) const;
    void ReadIds(CEasyFile* pFile);

    // 1: the arc spans the angle of at most 180 degrees; 0: the reflex angle.
    LONG m_nInner = 1;
    LONG m_nRadius = kPgAngleFlagRadius;
    // The radius at the start of a scale or reshape; not stored.
    LONG m_nSavedRadius = kPgAngleFlagRadius;
    PgParentLink m_vertex;
    PgParentLink m_first;
    PgParentLink m_second;
};

// Of the view angle from the vertex to the point, hundredths of a degree counter-clockwise on
// the screen, 0 .. 35999 (direction 0 when the points coincide).
int PgScreenAngle100(POINT ptVertex, POINT pt);

// The line page and the fill page over the element's line and fill; on OK both are applied
// and 1 is answered, Cancel changes nothing.
int PgShowStyleSheet(CPgInterface* pElement);
