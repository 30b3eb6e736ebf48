#pragma once
// One winding of a transformer: a coil of half-loops along one side of its rectangle, two leads
// from the coil's ends to two terminal corners on the other side, an arrow on each lead for the
// current, and two child points at the terminals that wires attach to. Two windings face to
// face make the transformer. The rectangle turns as a whole with the rotation. Type id 13110.

#include "physics/GPCircuitSymbolIF.h"

#include "graphics/LineAttr.h"
#include "graphics/QLArrow.h"

// The 32-byte block; the rectangle is not normalised.
struct SWindingBlock {
    LONG bShowCurrent = 1;
    LONG bForward = 1;      // 1: arrow 1 points along the rotation, arrow 2 against it
    LONG nSide = 1;         // the variant: 1 coil on the right, 0 on the left
    LONG nLoopRadius = 100; // d, 1/100 mm
    LONG x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
static_assert(sizeof(SWindingBlock) == 32, "the winding's block is 32 bytes");

// Shape points: corners P0..P3, side middles P4..P7 (top, right, bottom, left), coil ends D1, D2.
enum WindingPoint { kWindP0 = 0, kWindD1 = 8, kWindD2 = 9, kWindPointCount = 10 };
constexpr int kWindingHandleCount = 8;

class CGPWindingIF : public CGPCircuitSymbolIF {
    DECLARE_DYNCREATE(CGPWindingIF)
    DECLARE_OBJECT_TYPEID(13110)

public:
    static constexpr UINT kLeadingBlockSize = 32;
    static constexpr int kTerminalCount = 2;

    void InitFromParams(const PgCreateParams* pParams) override;
    void Recompute() override;
    RECT* ComputeExtent(RECT* pOut) override;
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    int ShowProperties(int x, int y, UINT nFlags) override;
    void BeginScale() override { m_savedBlock = m_block; }
    void ScaleByRects(const RECT& rcOld, const RECT& rcNew) override;
    void EndScale() override;
    void MoveStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* pRecord) override;
    void BeginReshape(PgDragRecord* pRecord) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void BeginRotate(PgDragRecord* pRecord) override;
    void RotateStep(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;

    // The shape points of the block's rectangle turned by the rotation.
    static void UpdatePoints(const SWindingBlock& block, int nRotation, POINT pts[kWindPointCount]);
    // The element's points, and the terminals moved onto them.
    void UpdatePoints();
    // The handle index 0..7 near the point, else -1.
    int HitTestHandles(POINT pt) const;

    SWindingBlock* GetBlock() { return &m_block; }
    const POINT* GetShapePoints() const { return m_pts; }
    LineAttr* GetOutline() { return &m_outline; }
    QLArrow* GetArrow(int i) { return i == 0 ? &m_arrow1 : &m_arrow2; }

protected:
    void DrawInView(CDC* pDC, BOOL bPlain) override;
    UINT GetLeadingBlockSize() const override { return kLeadingBlockSize; }
    void WriteLeadingBlock(CEasyFile* pFile) const override;
    void ReadLeadingBlock(CEasyFile* pFile) override;
    void GetAttribRecords(std::vector<GPAttribRecord>* pRecords) override;
    void OnOwnDataRead() override;

private:
    void SetRectangle(const RECT& rc);
    // Leads, coil and arrows of the device points; the arrows keep their last tips and directions.
    void DrawWinding(CDC* pDC, const POINT* p, int nLoopRadius, BOOL bPlain);

    SWindingBlock m_block;
    SWindingBlock m_savedBlock;
    QLArrow m_arrow1;
    QLArrow m_arrow2;
    POINT m_pts[kWindPointCount] = {};
    POINT m_ptSavedCorners4[4] = {};
    LineAttr m_outline;
};
