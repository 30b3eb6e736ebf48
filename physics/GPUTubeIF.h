#pragma once
// A U-tube standing upright: two arms joined at the bottom by a half ring, drawn as a channel of
// constant width, holding up to four liquid segments along its centre path with flat, convex or
// concave surfaces. Variant 0 closes the left arm with a rounded top, 1 leaves both arms open, 2
// adds a short side tube on each arm. It does not turn and has no child points. Type id 13055.

#include <optional>

#include "physics/GPPhysicsIF.h"

#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"
#include "graphics/UtubeParam.h"
#include "platform/gdi/GdiObject.h"

constexpr BYTE kGPUTubeClosedArm = 0;
constexpr BYTE kGPUTubeOpen = 1;
constexpr BYTE kGPUTubeSideTubes = 2;

// The tube laid out in device pixels: the frame made even in both directions, the half arm
// width, the outer and inner radius of the bend and the bend's centre line.
struct GPUTubeGeometry {
    int l = 0, t = 0, r = 0, b = 0;
    // The frame's size before it was made even, which the path length and side tubes use.
    int nRawWidth = 0, nRawHeight = 0;
    int a = 0, m = 0, cx = 0, d = 0, yb = 0;
    bool operator==(const GPUTubeGeometry&) const = default;
};

// Everything a liquid segment's region is made from: the layout, the channel's variant, the arm
// ratio the path length is measured with, the segment's ends and the surface kind.
struct GPUTubeLiquidKey {
    GPUTubeGeometry geometry;
    BYTE byVariant = 0;
    double dArmRatio = 0;
    double dStart = 0;
    double dEnd = 0;
    int nSurfaceType = 0;
    bool operator==(const GPUTubeLiquidKey&) const = default;
};

class CGPUTubeIF : public CGPPhysicsIF {
    DECLARE_DYNCREATE(CGPUTubeIF)
    DECLARE_OBJECT_TYPEID(13055)

public:
    static constexpr UINT kLeadingBlockSize = sizeof(UTUBEPARAM);

    void InitFromParams(const PgCreateParams* pParams) override;
    RECT* GetFrameRect(RECT* pOut) const override;
    RECT* ComputeExtent(RECT* pOut) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    int ShowProperties(int x, int y, UINT nFlags) override;
    void EndMove(PgDragRecord* pRecord) override;
    void BeginScale() override { m_rcSavedFrame = m_param.frame; }
    void ScaleByRects(const RECT& rcOld, const RECT& rcNew) override;
    void EndScale() override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;

    UTUBEPARAM* GetParam() { return &m_param; }
    SFillStyle* GetLiquidFills() { return m_liquidFills; }
    LineAttr* GetOutline() { return &m_outline; }
    LineAttr* GetHighlightLine() { return &m_highlightLine; }
    SFillStyle* GetBackground() { return &m_background; }

    // The channel in device pixels: both arms, the bend and the cap of the left arm. A cache,
    // rebuilt when the tube's pixels changed since it was built; never stored.
    const CRgn& BuildChannelRegion();
    void ReleaseChannelRegion();
    GPUTubeGeometry GetGeometry() const;
    // The length of the centre path in pixels.
    double GetPathLength() const;

protected:
    RECT* GetFramePtr() override { return &m_param.frame; }
    UINT GetLeadingBlockSize() const override { return kLeadingBlockSize; }
    void WriteLeadingBlock(CEasyFile* pFile) const override;
    void ReadLeadingBlock(CEasyFile* pFile) override;
    void GetAttribRecords(std::vector<GPAttribRecord>* pRecords) override;
    UINT GetStoredRecordsSize(const BYTE* pLeadingBlock) override;

private:
    // The liquid of segment i as a region within the channel; empty when it shows nothing.
    void BuildLiquidRegion(int nSegment, const GPUTubeGeometry& g, CRgn* pRegion) const;
    GPUTubeLiquidKey GetLiquidKey(int nSegment, const GPUTubeGeometry& g) const;
    // Segment i's region, built again only when its key differs from the one it was built for.
    CRgn& GetLiquidRegion(int nSegment, const GPUTubeGeometry& g);
    void DrawLiquids(CDC* pDC, const GPUTubeGeometry& g);
    void DrawHighlight(CDC* pDC, const GPUTubeGeometry& g);
    void DrawSideTubes(CDC* pDC, const GPUTubeGeometry& g, const LineAttr* pStyle);
    void RebuildAfterEdit();

    UTUBEPARAM m_param;
    RECT m_rcSavedFrame = {0, 0, 0, 0};
    CRgn m_rgnChannel;
    // The layout the channel region was built for.
    GPUTubeGeometry m_channelGeometry;
    BYTE m_byChannelVariant = 0xFF;
    // The liquid regions of the last drawing, a cache never stored; a key is empty until its
    // region is built.
    CRgn m_rgnLiquids[kUtubeSegments];
    std::optional<GPUTubeLiquidKey> m_liquidKeys[kUtubeSegments];
    LineAttr m_outline;
    LineAttr m_highlightLine;
    SFillStyle m_background{kFillSolid, 0, 0, -1};
    SFillStyle m_liquidFills[kUtubeSegments] = {{kFillSolid, 0, 0, -1}, {kFillSolid, 0, 0, -1},
                                                {kFillSolid, 0, 0, -1}, {kFillSolid, 0, 0, -1}};
};
