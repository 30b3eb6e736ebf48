#pragma once
// The rectangle: four vertices V0 (where the drag began), V1 beside it along x, V2 opposite,
// V3 along y, kept at right angles by every reshape: a dragged corner keeps the opposite one
// and the directions of the sides through it; a side's middle handle moves that side parallel
// to itself. Type id 10409, family 10400; pictures and stroke-order elements build on it.

#include "Pg/shapes/PgPolygonIFBase.h"

// Hit codes of the side handles: side i, from Vi to V(i + 1), answers 4 + i.
constexpr int kPgRectSideHandleFirst = 4;
constexpr int kPgRectFrameCodesAbove = 7;

class CPgRectangleIF : public CPgPolygonIFBase {
    DECLARE_DYNCREATE(CPgRectangleIF)
    DECLARE_OBJECT_TYPEID(10409)

public:
    void InitFromParams(const PgCreateParams* pParams) override { InitFourVertices(pParams); }
    void UpdateConstrainedPoints() override { PlaceFourthVertex(); }
    // V0 and V2 turned back by the rotation (not normalised), where a label or picture goes.
    RECT* GetShapeRect(RECT* pOut) const override;
    void GetDisplayName(CString& strOut) const override;
    int OnCreateStart(int x, int y, UINT /*nFlags*/) override { return StartCreationOnAnchor(x, y); }
    // With Shift held the box is the square of the smaller signed offset.
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    // The line, fill, size and (for a rectangle that turns) rotation pages; 1 on OK.
    int ShowProperties(int x, int y, UINT nFlags) override;
    // The sides V0V1 and V0V3 set to the lengths in 1/100 mm, V0 staying; a side of length 0
    // (or a length left as it was) keeps its place.
    void SetSideLengths(int nWidth, int nLength);
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    // The side handles first, then the polygon's handles, vertices and edges.
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawControlPoints(CDC* pDC) override;

    // V0V1 and V0V3 in whole 1/100 mm.
    int GetWidthHiMetric() const;
    int GetLengthHiMetric() const;

protected:
    // The handle's half side in document units: 8 pixels of the view, halved.
    static int HandleHalfSize();
    static BOOL IsHandleHit(POINT ptHandle, POINT pt, int nHalf);
    POINT SideMiddle(int i) const;
    // The size page's two fields; the rounded rectangle swaps their captions.
    virtual BOOL SwapsSizeCaptions() const { return FALSE; }
};
