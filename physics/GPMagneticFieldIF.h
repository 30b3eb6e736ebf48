#pragma once
// A region of uniform magnetic field: crosses (into the page), dots (out of it) or parallel
// field lines with an arrow head each (up, down, left, right) filling a dragged rectangle at a
// fixed spacing, turned with the element's rotation. Type id 13090; no child points.

#include "physics/GPPhysicsIF.h"

#include "graphics/LineAttr.h"
#include "graphics/QLArrow.h"

enum MagneticFieldKind : BYTE {
    kFieldInto = 0,
    kFieldOutOf = 1,
    kFieldUp = 2,
    kFieldDown = 3,
    kFieldLeft = 4,
    kFieldRight = 5,
};

// The 28 bytes the type page edits in place and the documents store.
struct MagneticFieldRecord {
    BYTE byKind = kFieldInto;
    BYTE reserved[3] = {0, 0, 0};
    // Unturned, document units.
    RECT rcFrame = {0, 0, 0, 0};
    // 1/100 mm: the cross or dot size, and the distance between neighbours.
    LONG nSize = 150;
    LONG nSpacing = 400;
};
static_assert(sizeof(MagneticFieldRecord) == 28, "the field record is stored as 28 bytes");

constexpr LONG kFieldCrossSize = 150;
constexpr LONG kFieldDotSize = 10;
constexpr LONG kFieldSpacing = 400;
// The cells or lines one drawing makes at most, so that a damaged spacing or a low zoom
// cannot hold the view.
constexpr int kFieldMostFigures = 100000;

// The grid one drawing lays out in device pixels: the cells of kinds 0 and 1 (centres), or the
// field lines of kinds 2 to 5 (their unturned ends).
struct MagneticFieldGrid {
    int nColumns = 0;
    int nRows = 0;
};

class CGPMagneticFieldIF : public CGPPhysicsIF {
    DECLARE_DYNCREATE(CGPMagneticFieldIF)
    DECLARE_OBJECT_TYPEID(13090)

public:
    static constexpr int kHandleCount = 8;

    void InitFromParams(const PgCreateParams* pParams) override;
    RECT* GetFrameRect(RECT* pOut) const override;
    RECT* ComputeExtent(RECT* pOut) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    int ShowProperties(int x, int y, UINT nFlags) override;
    void BeginScale() override { m_rcSavedScale = m_record.rcFrame; }
    void ScaleByRects(const RECT& rcOld, const RECT& rcNew) override;
    void EndScale() override { ResetRefPoint(); }
    void MoveStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* pRecord) override;
    void BeginReshape(PgDragRecord* pRecord) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    void BeginRotate(PgDragRecord* pRecord) override;
    void RotateStep(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;

    // The corners and side middles of the frame turned about its centre, in handle-code order.
    void ComputeHandles();
    const POINT* GetHandles() const { return m_ptHandles; }
    MagneticFieldRecord* GetRecord() { return &m_record; }
    LineAttr* GetLineStyle() { return &m_lineStyle; }
    QLArrow* GetArrow() { return &m_arrow; }

    // The columns and rows of a rectangle of the width and height at the spacing (pixels): a
    // cell or line that would touch the right or bottom edge is left out; a spacing below 1
    // counts as 1, and together they never exceed kFieldMostFigures.
    static MagneticFieldGrid LayOutGrid(int nWidth, int nHeight, int nSpacing, BYTE byKind);
    // The pattern in the pixel rectangle with size and spacing in pixels, turned by the
    // rotation (1/100 degree) about the rectangle's centre; the arrow's rotation and tip are
    // written at each field line.
    void DrawField(CDC* pDC, const RECT& rc, int nSize, int nSpacing);

protected:
    RECT* GetFramePtr() override { return &m_record.rcFrame; }
    UINT GetLeadingBlockSize() const override { return sizeof(MagneticFieldRecord); }
    void WriteLeadingBlock(CEasyFile* pFile) const override;
    void ReadLeadingBlock(CEasyFile* pFile) override;
    void GetAttribRecords(std::vector<GPAttribRecord>* pRecords) override;
    void OnOwnDataRead() override;

private:
    void DrawCells(CDC* pDC, const RECT& rc, const MagneticFieldGrid& grid, int nSize, int nSpacing, double dAngle);
    // Figures finer than the eye can part are drawn as the tint they make together.
    void FillFieldTint(CDC* pDC, const RECT& rc, double dAngle);
    void DrawFieldLines(CDC* pDC, const RECT& rc, const MagneticFieldGrid& grid, int nSpacing, double dAngle);
    void DrawArrowOnLine(CDC* pDC, POINT ptFirst, POINT ptSecond);

    MagneticFieldRecord m_record;
    POINT m_ptHandles[kHandleCount] = {};
    POINT m_ptSavedHandles[kHandleCount] = {};
    RECT m_rcSavedRotate = {0, 0, 0, 0};
    RECT m_rcSavedScale = {0, 0, 0, 0};
    QLArrow m_arrow;
    LineAttr m_lineStyle;
};
