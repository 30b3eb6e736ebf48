#pragma once
// A tuning fork: two parallel prongs joined by a bow that runs into a stem, one closed outline
// with one fill, laid out in its turning four-corner frame. Type id 13035.

#include "physics/GPRotatedFrameIF.h"

#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"

// The flags byte value stored when the document added inner fills at creation.
constexpr BYTE kGPForkInnerFill = 1;

class CGPForkIF : public CGPRotatedFrameIF {
    DECLARE_DYNCREATE(CGPForkIF)
    DECLARE_OBJECT_TYPEID(13035)

public:
    static constexpr int kOutlinePoints = 89;

    void InitFromParams(const PgCreateParams* pParams) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawDragOutline(CDC* pDC) override;

protected:
    SIZE GetDefaultSize() const override { return SIZE{1500, 3000}; }
    std::vector<UINT> GetPageCaptions() const override;
    void GetAttribRecords(std::vector<GPAttribRecord>* pRecords) override;
    SFillStyle* GetStyleItemFill() override { return &m_fill; }

private:
    void GetOutline(POINT pts[kOutlinePoints]) const;

    LineAttr m_outline;
    SFillStyle m_fill{kFillSolid, 0, 0, -1};
};
