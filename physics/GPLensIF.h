#pragma once
// Lenses in cross-section for optics diagrams: a closed run of Bezier curves in a turning
// four-corner frame, filled (hatched when new) and outlined, hit inside the outline. The
// biconcave lens (13045) bends its sides in to the middle; the biconvex lens (13040) bulges them
// out, and keeps no attachment: its streams hold the element record alone.

#include "physics/GPRotatedFrameIF.h"

class CGPLensIF : public CGPRotatedFrameIF {
    DECLARE_DYNAMIC(CGPLensIF)

public:
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawDragOutline(CDC* pDC) override;

    static constexpr BYTE kFlagFill = 0x01;
    static constexpr BYTE kFlagPolish = 0x02;
    // The GDI backward diagonal.
    static constexpr DWORD kHatchBackward = 3;

    const SFillStyle& GetLensFill() const { return m_lensFill; }
    // The outline's control points in pixels, start point first.
    virtual std::vector<POINT> GetOutline() const = 0;

protected:
    // The flags byte and both records from the document defaults.
    void SetDefaultRecords();
    std::vector<POINT> MapOutline(const double (*pPoints)[2], int nCount) const;
    SIZE GetDefaultSize() const override { return SIZE{1200, 4000}; }
    std::vector<UINT> GetPageCaptions() const override;
    void GetAttribRecords(std::vector<GPAttribRecord>* pRecords) override;
    SFillStyle* GetStyleItemFill() override { return &m_lensFill; }

    LineAttr m_outline;
    SFillStyle m_lensFill{kFillHatched, 0, kHatchBackward, -1};
};

class CGPConcaveAoIF : public CGPLensIF {
    DECLARE_DYNCREATE(CGPConcaveAoIF)
    DECLARE_OBJECT_TYPEID(13045)

public:
    void InitFromParams(const PgCreateParams* pParams) override;
    std::vector<POINT> GetOutline() const override;
};

class CGPConcaveTuIF : public CGPLensIF {
    DECLARE_DYNCREATE(CGPConcaveTuIF)
    DECLARE_OBJECT_TYPEID(13040)

public:
    void InitFromParams(const PgCreateParams* pParams) override;
    std::vector<POINT> GetOutline() const override;
    // No record would keep an attachment, so none is taken.
    void AttachTo(CPgBase* /*pPoint*/, const GPAttachRecord& /*record*/) override {}

protected:
    BOOL HasApparatusPart() const override { return FALSE; }
    void OnOwnDataRead() override;
};
