#pragma once
// The three-terminal circuit symbols: a changeover switch (a pivot with a lead to the left, two
// contacts with leads to the right, a blade open or on one contact) and a triode (base lead and
// bar, collector, emitter with an arrow head). The terminals are child points that wires attach
// to; the type page turns a symbol into any of the five forms. Type id 13075.

#include "physics/GPBoxSymbolIF.h"

#include "graphics/LineAttr.h"
#include "graphics/QLArrow.h"

enum ThreeSwitchVariant : BYTE {
    kSwitchOpen = 0,
    kSwitchUpper = 1,
    kSwitchLower = 2,
    kTriodeOuter = 16,
    kTriodeInner = 17,
};
constexpr int kSwitchDrawPointCount = 7;

class CGPThreeSwitchIF : public CGPBoxSymbolIF {
    DECLARE_DYNCREATE(CGPThreeSwitchIF)
    DECLARE_OBJECT_TYPEID(13075)

public:
    static constexpr int kTerminalCount = 3;

    static bool IsTriode(int nVariant) { return nVariant >= kTriodeOuter; }

    void InitFromParams(const PgCreateParams* pParams) override;
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    int ShowProperties(int x, int y, UINT nFlags) override;
    void EndScale() override;
    void EndMove(PgDragRecord* /*pRecord*/) override { RecomputeBoundRect(); }
    void BeginReshape(PgDragRecord* /*pRecord*/) override {}
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    void BeginRotate(PgDragRecord* pRecord) override;
    void RotateStep(PgDragRecord* pRecord) override;
    void EndRotate(PgDragRecord* /*pRecord*/) override { RecomputeBoundRect(); }
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;

    void ComputePoints() override;
    // The box corners and drawing points of a block turned by the rotation (1/100 degree).
    static void ComputePoints(const SBoxSymbolBlock& block, int nRotation, POINT box[kBoxCornerCount],
                              POINT q[kSwitchDrawPointCount]);
    int FindHandleAt(POINT pt) const { return FindBoxPointAt(pt, kBoxCornerCount); }

    const POINT* GetDrawPoints() const { return m_ptQ; }
    LineAttr* GetOutline() { return &m_outline; }
    QLArrow* GetArrow() { return &m_arrow; }

protected:
    // Plain draws GDI lines, small dots and no arrow head.
    void DrawInView(CDC* pDC, BOOL bPlain) override;
    void GetAttribRecords(std::vector<GPAttribRecord>* pRecords) override;
    void OnOwnDataRead() override;

private:
    void DrawTriodeArrow(CDC* pDC, POINT ptFrom, POINT ptTip);
    int HitTestForm(POINT pt) const;

    POINT m_ptQ[kSwitchDrawPointCount] = {};
    QLArrow m_arrow;
    LineAttr m_outline;
    // The tip and direction of the arrow head at its last drawing, which the record keeps.
    bool m_bArrowDrawn = false;
    POINT m_ptDrawnTip = {0, 0};
    int m_nDrawnDirection = 0;
};
