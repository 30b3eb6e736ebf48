#pragma once
// A spherical mirror in cross-section: an arc of the circle inscribed in a square frame, with a
// hatched band on its back (outside the circle for the concave mirror, variant 1; inside for the
// convex one, variant 0). The arc's two ends are handles that set their angles and the radius.
// Not rotatable. Type id 13065.

#include "physics/GPPhysicsIF.h"

#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"

constexpr int kMirrorStartHandle = 33;
constexpr int kMirrorEndHandle = 34;

class CGPConcaveIF : public CGPPhysicsIF {
    DECLARE_DYNCREATE(CGPConcaveIF)
    DECLARE_OBJECT_TYPEID(13065)

public:
    static constexpr BYTE kVariantConvex = 0;
    static constexpr BYTE kVariantConcave = 1;
    static constexpr UINT kBlockSize = 32;

    void InitFromParams(const PgCreateParams* pParams) override;
    RECT* ComputeExtent(RECT* pOut) override;
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    int ShowProperties(int x, int y, UINT nFlags) override;
    void ScaleByRects(const RECT& rcOld, const RECT& rcNew) override;
    void BeginScale() override { m_rcSavedFrame = m_rcFrame; }
    void ReshapeStep(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;

    const RECT& GetFrame() const { return m_rcFrame; }
    int GetStartAngle() const { return m_nStartAngle; }
    int GetEndAngle() const { return m_nEndAngle; }
    BYTE GetVariant() const { return m_byVariant; }
    // The point of an angle (1/100 degree, counter-clockwise on screen) on the circle of the
    // frame, in the frame's units.
    static POINT PointAtAngle(const RECT& rcFrame, int nAngle);
    // The band behind the mirror as a region of the DC's path, relative to its viewport origin.
    static BOOL MakeBandRegion(CDC* pDC, const RECT& rcFrame, int nThickness, BOOL bConcave, int nStart, int nEnd,
                               CRgn* pOut);

protected:
    RECT* GetFramePtr() override { return &m_rcFrame; }
    UINT GetLeadingBlockSize() const override { return kBlockSize; }
    void WriteLeadingBlock(CEasyFile* pFile) const override;
    void ReadLeadingBlock(CEasyFile* pFile) override;
    void GetAttribRecords(std::vector<GPAttribRecord>* pRecords) override;
    SFillStyle* GetStyleItemFill() override { return &m_bandFill; }

private:
    POINT GetCentre() const;

    BYTE m_byReserved = 0;
    BYTE m_byVariant = kVariantConcave;
    BYTE m_byAlign[2] = {};
    int m_nBandThickness = 121;
    RECT m_rcFrame = {0, 0, 0, 0};
    int m_nStartAngle = 30000;
    int m_nEndAngle = 6000;
    RECT m_rcSavedFrame = {0, 0, 0, 0};
    LineAttr m_outline;
    SFillStyle m_bandFill{kFillHatched, 0, 3, -1};
};
