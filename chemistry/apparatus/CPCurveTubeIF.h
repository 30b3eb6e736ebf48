#pragma once
// The bent delivery tube: two straight legs of one width that meet at a bend, from its first end
// through the corner to its second end, with a rubber sleeve over either end. Its ends fasten
// onto connection points and follow them; it is drawn from its three points, not in a frame,
// and cannot be turned. Type id 17100.

#include "chemistry/apparatus/CPBentTubeIF.h"

class CCPCurveTubeIF : public CCPBentTubeIF {
    DECLARE_DYNCREATE(CCPCurveTubeIF)
    DECLARE_OBJECT_TYPEID(17100)

public:
    static constexpr int kCorner = 2;
    static constexpr BYTE kSleeveAtFirst = 0x01;
    static constexpr BYTE kSleeveAtSecond = 0x04;
    // Hit codes: the ends, the middles of the legs and the corner, then the legs themselves.
    static constexpr int kHitFirstEnd = 56;
    static constexpr int kHitSecondEnd = 57;
    static constexpr int kHitFirstLeg = 64;
    static constexpr int kHitSecondLeg = 65;
    static constexpr int kHitFirstMiddle = 66;
    static constexpr int kHitSecondMiddle = 67;
    static constexpr int kHitCorner = 68;
    static constexpr UINT kBlockSize = 40;

    CCPCurveTubeIF() = default;

    POINT GetCorner() const { return GetPoint(kCorner); }
    POINT GetFirstEnd() const { return GetPoint(kFirstEnd); }
    POINT GetSecondEnd() const { return GetPoint(kSecondEnd); }

    void InitFromParams(const PgCreateParams* pParams) override { InitBentTube(pParams); }
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;

protected:
    int GetPointCount() const override { return 3; }
    BYTE GetDefaultFlags() const override { return kSleeveAtFirst; }
    int GetDefaultSleeveLength() const override { return 300; }
    std::vector<int> GetBlockPointOrder() const override { return {kCorner, kFirstEnd, kSecondEnd}; }
    std::vector<HandleCode> GetHandleCodes() const override;
    std::vector<LegCode> GetLegCodes() const override;
    std::vector<std::pair<UINT, BYTE>> GetSleeveChecks() const override;
    CPTubeFigure GetBand() const override;
    void FollowEnds(const std::array<POINT, kMostPoints>& old) override;
    std::vector<POINT> GetControlPoints() const override;
    BOOL PlacesEndsOnResolve() const override { return TRUE; }

private:
    // A leg moved parallel with its end by the drag: the corner slides along the other leg.
    void MoveLegWithEnd(int nEnd, const PgDragRecord* pRecord);

    POINT m_ptOrigin = {0, 0};   // the press of the creation drag
};
