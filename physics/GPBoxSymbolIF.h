#pragma once
// The circuit symbols laid out from an anchor and one size (the changeover switch and triode,
// the bell family): a 16-byte block of the variant, three reserved bytes, the anchor and the
// size, and the box corners and side middles that the class computes from it. One set of rules
// for their extent, move and scale.

#include "physics/GPCircuitSymbolIF.h"

class CPageRotateDlg;

// The block the type pages edit in place; stored field by field.
struct SBoxSymbolBlock {
    BYTE byVariant = 0;
    BYTE reserved[3] = {};   // kept as read; 0 when new
    LONG x0 = 0, y0 = 0;     // the anchor
    LONG s = 0;              // the size
};
static_assert(sizeof(SBoxSymbolBlock) == 16, "the symbol block is 16 bytes");

// Box points: corners top left, top right, bottom right, bottom left, then the middles of the
// top, right, bottom and left sides.
constexpr int kBoxCornerCount = 4;
constexpr int kBoxPointCount = 8;

class CGPBoxSymbolIF : public CGPCircuitSymbolIF {
public:
    static constexpr UINT kLeadingBlockSize = 16;

    void Recompute() override;
    RECT* ComputeExtent(RECT* pOut) override;
    void BeginScale() override;
    void ScaleByRects(const RECT& rcOld, const RECT& rcNew) override;
    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* pRecord) override;

    // The box points, the drawing points and the terminals from the block.
    virtual void ComputePoints() = 0;

    SBoxSymbolBlock* GetBlock() { return &m_block; }
    const POINT* GetBoxPoints() const { return m_ptBox; }

protected:
    UINT GetLeadingBlockSize() const override { return kLeadingBlockSize; }
    void WriteLeadingBlock(CEasyFile* pFile) const override;
    void ReadLeadingBlock(CEasyFile* pFile) override;
    // The block with its anchor and size in the active view's pixels.
    SBoxSymbolBlock DeviceBlock() const;
    // The anchor as a point.
    POINT Anchor() const { return POINT{m_block.x0, m_block.y0}; }
    // The index of the first of the box points near the point, else -1.
    int FindBoxPointAt(POINT pt, int nCount) const;
    // A rotation page on the angle; OK then turns the symbol by it.
    static void AddRotationPage(CAttribSheetDlg* pSheet, CPageRotateDlg* pPage, int* pnAngle);

    SBoxSymbolBlock m_block;
    POINT m_ptBox[kBoxPointCount] = {};
    POINT m_ptSavedAnchor = {0, 0};
    LONG m_nSavedSize = 0;
};
