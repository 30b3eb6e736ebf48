#pragma once
// A cart: a rectangular body on a four-corner frame that turns with its rotation, and two
// wheels below the body's bottom edge whose radius a wheel handle drags. Type id 13050.

#include "physics/GPPhysicsIF.h"

#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"
#include "physics/GPFillRegion.h"

// The flags byte value that draws the wheel hubs with the 3-D line.
constexpr BYTE kGPCarHubs = 2;
constexpr int kGPCarWheelHandle = 0x1100;

class CGPCarIF : public CGPPhysicsIF {
    DECLARE_DYNCREATE(CGPCarIF)
    DECLARE_OBJECT_TYPEID(13050)

public:
    static constexpr UINT kLeadingBlockSize = 44;

    void InitFromParams(const PgCreateParams* pParams) override;
    RECT* ComputeExtent(RECT* pOut) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    int ShowProperties(int x, int y, UINT nFlags) override;
    void ScaleByRects(const RECT& rcOld, const RECT& rcNew) override { ScaleCorners(rcOld, rcNew); }
    void BeginScale() override { SaveCorners(); }
    void BeginReshape(PgDragRecord* /*pRecord*/) override { SaveCorners(); }
    void ReshapeStep(PgDragRecord* pRecord) override;
    void BeginRotate(PgDragRecord* /*pRecord*/) override { SaveCorners(); }
    void RotateStep(PgDragRecord* pRecord) override { RotateCornersByDrag(pRecord); }
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;

    const POINT* GetCorners() const { return m_ptCorners; }
    int GetWheelRadius() const { return m_nWheelRadius; }
    BYTE GetCarFlags() const { return m_byFlags; }
    void SetCarFlags(BYTE byFlags) { m_byFlags = byFlags; }
    SFillStyle* GetWheelFill() { return &m_wheelFill; }
    // Centres and handles (the wheels' bottom points) of both wheels, for the frame's corners
    // in the given units and the wheel radius in the same units.
    void GetWheels(const POINT corners[4], int nRadius, POINT centres[2], POINT handles[2]) const;

protected:
    POINT* GetCornersPtr() override { return m_ptCorners; }
    UINT GetLeadingBlockSize() const override { return kLeadingBlockSize; }
    void WriteLeadingBlock(CEasyFile* pFile) const override;
    void ReadLeadingBlock(CEasyFile* pFile) override;
    BOOL IsOwnDataInReach() override;
    void GetAttribRecords(std::vector<GPAttribRecord>* pRecords) override;
    SFillStyle* GetStyleItemFill() override { return &m_bodyFill; }

private:
    void GetPixelCorners(POINT corners[4], int* pRadius) const;

    BYTE m_byFlags = 0;
    POINT m_ptCorners[4] = {};
    int m_nWheelRadius = 40;
    int m_nWheelInset = 20;
    LineAttr m_outline;
    LineAttr m_wheelLine;
    LineAttr m_polishStyle;
    SFillStyle m_bodyFill{kFillSolid, 0, 0, -1};
    SFillStyle m_wheelFill{kFillSolid, 0, 0, -1};
    CGPFillRegion m_bodyRegion;
    CGPFillRegion m_wheelRegions[2];
};
