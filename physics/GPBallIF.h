#pragma once
// A ball (variant 0), with a quarter of an inner circle as its 3-D line, or a sun (variant 1),
// with rays around the circle: a circle in a square frame that every edit keeps square. It does
// not turn. Type id 13000.

#include "physics/GPPhysicsIF.h"

#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"
#include "physics/GPFillRegion.h"

constexpr BYTE kGPBallVariantBall = 0;
constexpr BYTE kGPBallVariantSun = 1;

class CGPBallIF : public CGPPhysicsIF {
    DECLARE_DYNCREATE(CGPBallIF)
    DECLARE_OBJECT_TYPEID(13000)

public:
    static constexpr UINT kLeadingBlockSize = 32;

    void InitFromParams(const PgCreateParams* pParams) override;
    RECT* GetFrameRect(RECT* pOut) const override;
    RECT* ComputeExtent(RECT* pOut) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    int ShowProperties(int x, int y, UINT nFlags) override;
    void ScaleByRects(const RECT& rcOld, const RECT& rcNew) override;
    void BeginScale() override { m_rcSaved = m_rcFrame; }
    void ReshapeStep(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;

    BYTE GetVariant() const { return m_byVariant; }
    LineAttr* GetPolishStyle() { return &m_polishStyle; }
    SFillStyle* GetBackground() { return &m_background; }

protected:
    RECT* GetFramePtr() override { return &m_rcFrame; }
    UINT GetLeadingBlockSize() const override { return kLeadingBlockSize; }
    void WriteLeadingBlock(CEasyFile* pFile) const override;
    void ReadLeadingBlock(CEasyFile* pFile) override;
    void GetAttribRecords(std::vector<GPAttribRecord>* pRecords) override;
    SFillStyle* GetStyleItemFill() override { return &m_background; }

private:
    // The five handles: corners and centre, in hit order.
    void GetHandlePoints(POINT pts[5]) const;
    // The frame and its inner circle in pixels; the frame's width in pixels by widths.
    void GetPixelGeometry(RECT* pFrame, RECT* pInner, int* pWidth) const;
    void DrawPolish(CDC* pDC, const RECT& rcInner, int nWidth, const LineAttr* pStyle) const;

    BYTE m_byReserved = 0;
    BYTE m_byVariant = kGPBallVariantBall;
    RECT m_rcFrame = {0, 0, 0, 0};
    int m_nInnerRatio = 70;
    int m_nRayLength = 80;
    int m_nRayCount = 20;
    LineAttr m_outline;
    LineAttr m_polishStyle;
    SFillStyle m_background{kFillSolid, 0, 0, -1};
    CGPFillRegion m_fillRegion;
};
