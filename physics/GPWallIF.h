#pragma once
// A floor or a wall: a straight segment between two end points with short slanted hatch
// strokes along one side. It turns with its rotation. Type id 13005.

#include "physics/GPPhysicsIF.h"

#include "graphics/LineAttr.h"

constexpr int kGPWallStartHandle = 0x10000;
constexpr int kGPWallEndHandle = 0x20000;

class CGPWallIF : public CGPPhysicsIF {
    DECLARE_DYNCREATE(CGPWallIF)
    DECLARE_OBJECT_TYPEID(13005)

public:
    static constexpr UINT kLeadingBlockSize = 32;

    void InitFromParams(const PgCreateParams* pParams) override;
    RECT* GetFrameRect(RECT* pOut) const override;
    RECT* ComputeExtent(RECT* pOut) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    int ShowProperties(int x, int y, UINT nFlags) override;
    void ScaleByRects(const RECT& rcOld, const RECT& rcNew) override;
    void BeginScale() override { SaveEnds(); }
    void BeginReshape(PgDragRecord* /*pRecord*/) override { SaveEnds(); }
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    void BeginRotate(PgDragRecord* /*pRecord*/) override { SaveEnds(); }
    void RotateStep(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;

    POINT GetStart() const { return POINT{m_rcSegment.left, m_rcSegment.top}; }
    POINT GetEnd() const { return POINT{m_rcSegment.right, m_rcSegment.bottom}; }
    void SetEnds(POINT ptStart, POINT ptEnd);
    LineAttr* GetHatchLine() { return &m_hatchLine; }
    // The strokes in pixels, as the drawing makes them: a start and an end point each.
    void GetHatchStrokes(std::vector<POINT>* pPoints) const;

protected:
    RECT* GetFramePtr() override { return &m_rcSegment; }
    UINT GetLeadingBlockSize() const override { return kLeadingBlockSize; }
    void WriteLeadingBlock(CEasyFile* pFile) const override;
    void ReadLeadingBlock(CEasyFile* pFile) override;
    void GetAttribRecords(std::vector<GPAttribRecord>* pRecords) override;

private:
    void SaveEnds();
    void GetPixelEnds(POINT* pStart, POINT* pEnd) const;

    BYTE m_byReserved = 0;
    // Start (left, top) and end (right, bottom) of the segment; not normalised.
    RECT m_rcSegment = {0, 0, 0, 0};
    int m_nHatchGap = 100;      // 1/100 mm
    int m_nHatchLength = 200;   // 1/100 mm
    int m_nHatchAngle = 6000;   // 1/100 degree; whole degrees count
    RECT m_rcSavedSegment = {0, 0, 0, 0};
    LineAttr m_wallLine;
    LineAttr m_hatchLine;
};
