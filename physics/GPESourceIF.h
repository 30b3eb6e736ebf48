#pragma once
// The power source: a battery of cells (or a battery group: a cell, three dots, a cell) on a
// wire between two end points, which are child points that wires attach to. The battery sits at
// a position along the wire; the wire's direction is the source's direction, so it does not
// turn with a rotation. Type id 13085.

#include "physics/GPCircuitSymbolIF.h"

#include "graphics/LineAttr.h"

// The 36-byte block the type page edits in place; stored field by field.
struct SESourceBlock {
    BYTE byKind = 0;              // 0 counted cells, 1 a battery group
    BYTE reserved[3] = {};        // kept as read; 0 when new
    LONG x1 = 0, y1 = 0;          // start of the wire, child point 0
    LONG x2 = 0, y2 = 0;          // end of the wire, child point 1
    LONG nPosition = 50;          // the battery's centre along the wire, percent from the start
    LONG nCellSize = 141;         // g: from one cell to the next; the long plate reaches g off the wire
    LONG nCellCount = 2;
    LONG nPositiveLeft = 1;       // 1: the long plate comes first, seen from the start
};
static_assert(sizeof(SESourceBlock) == 36, "the source's block is 36 bytes");

enum ESourceKind : BYTE { kESourceCells = 0, kESourceGroup = 1 };
enum ESourcePoint { kESrcStart = 0, kESrcEnd, kESrcCentre, kESrcFirstCorner, kESrcPointCount = 7 };

constexpr LONG kESourceMostCells = 1000;
// The cells' total width n x g stays within this, so it never overflows.
constexpr LONG kESourceMostWidth = 1 << 30;
constexpr int kESourceLeastPosition = 10;
constexpr int kESourceMostPosition = 90;

class CGPESourceIF : public CGPCircuitSymbolIF {
    DECLARE_DYNCREATE(CGPESourceIF)
    DECLARE_OBJECT_TYPEID(13085)

public:
    static constexpr UINT kLeadingBlockSize = 36;
    static constexpr int kTerminalCount = 2;

    void InitFromParams(const PgCreateParams* pParams) override;
    void Recompute() override;
    RECT* ComputeExtent(RECT* pOut) override;
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    int ShowProperties(int x, int y, UINT nFlags) override;
    void BeginScale() override { SaveEnds(); }
    void ScaleByRects(const RECT& rcOld, const RECT& rcNew) override;
    void EndScale() override {}
    void MoveStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* /*pRecord*/) override { RecomputeBoundRect(); }
    void BeginReshape(PgDragRecord* /*pRecord*/) override { SaveEnds(); }
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* /*pRecord*/) override { RecomputeBoundRect(); }
    void BeginRotate(PgDragRecord* /*pRecord*/) override {}
    void RotateStep(PgDragRecord* /*pRecord*/) override {}
    void EndRotate(PgDragRecord* /*pRecord*/) override {}
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawControlPoints(CDC* pDC) override;

    // The handle points P0..P6 and the two child points from the block.
    void ComputePoints();
    static void ComputePoints(const SESourceBlock& block, POINT pts[kESrcPointCount]);
    // Leads, cells and dots of the block's values (document or device units alike).
    void DrawBattery(CDC* pDC, const SESourceBlock& block, BOOL bPlain) const;
    int FindHandleAt(POINT pt) const;
    // The cell count within 0..1000 and the cell size within 1..2^30 / max(n, 1).
    static void BoundCells(SESourceBlock* pBlock);

    SESourceBlock* GetBlock() { return &m_block; }
    const POINT* GetHandlePoints() const { return m_pts; }
    LineAttr* GetOutline() { return &m_outline; }

protected:
    void DrawInView(CDC* pDC, BOOL bPlain) override;
    UINT GetLeadingBlockSize() const override { return kLeadingBlockSize; }
    void WriteLeadingBlock(CEasyFile* pFile) const override;
    void ReadLeadingBlock(CEasyFile* pFile) override;
    void GetAttribRecords(std::vector<GPAttribRecord>* pRecords) override;
    void OnOwnDataRead() override;

private:
    void SaveEnds();
    void AfterChange();
    void DragEnd(BOOL bStart, const PgDragRecord* pRecord);
    void DragPosition(POINT ptCurrent);
    void DragCellSize(POINT ptCurrent);

    SESourceBlock m_block;
    POINT m_pts[kESrcPointCount] = {};
    POINT m_ptSavedStart = {0, 0};
    POINT m_ptSavedEnd = {0, 0};
    LineAttr m_outline;
};
