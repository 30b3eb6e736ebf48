#pragma once
// The delivery tube with two bends: as created, a leg rises from its first end to the first
// bend, a middle leg runs level to the second bend and a leg falls to the second end. Rubber
// sleeves may cover either end and the middle of the middle leg. Its ends fasten onto
// connection points and follow them, each end leg moving parallel while its bend slides along
// the middle leg. Type id 17105.

#include "chemistry/apparatus/CPBentTubeIF.h"

class CCPCurveDTubeIF : public CCPBentTubeIF {
    DECLARE_DYNCREATE(CCPCurveDTubeIF)
    DECLARE_OBJECT_TYPEID(17105)

public:
    static constexpr int kFirstBend = 2;
    static constexpr int kSecondBend = 3;
    static constexpr BYTE kSleeveAtFirst = 0x01;
    static constexpr BYTE kSleeveInMiddle = 0x02;
    static constexpr BYTE kSleeveAtSecond = 0x04;
    static constexpr int kHitFirstEnd = 69;
    static constexpr int kHitSecondEnd = 70;
    static constexpr int kHitFirstBend = 71;
    static constexpr int kHitSecondBend = 72;
    static constexpr int kHitFirstMiddle = 80;
    static constexpr int kHitLastMiddle = 81;
    static constexpr int kHitMiddleMiddle = 82;
    static constexpr int kHitFirstLeg = 83;
    static constexpr int kHitLastLeg = 84;
    static constexpr int kHitMiddleLeg = 85;
    static constexpr UINT kBlockSize = 48;

    CCPCurveDTubeIF() = default;

    POINT GetFirstEnd() const { return GetPoint(kFirstEnd); }
    POINT GetSecondEnd() const { return GetPoint(kSecondEnd); }
    POINT GetFirstBend() const { return GetPoint(kFirstBend); }
    POINT GetSecondBend() const { return GetPoint(kSecondBend); }

    void InitFromParams(const PgCreateParams* pParams) override { InitBentTube(pParams); }
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;

protected:
    int GetPointCount() const override { return 4; }
    BYTE GetDefaultFlags() const override { return kSleeveInMiddle; }
    int GetDefaultSleeveLength() const override { return 500; }
    std::vector<int> GetBlockPointOrder() const override { return {kFirstEnd, kSecondEnd, kFirstBend, kSecondBend}; }
    std::vector<HandleCode> GetHandleCodes() const override;
    std::vector<LegCode> GetLegCodes() const override;
    std::vector<std::pair<UINT, BYTE>> GetSleeveChecks() const override;
    CPTubeFigure GetBand() const override;
    void FollowEnds(const std::array<POINT, kMostPoints>& old) override;
    std::vector<POINT> GetControlPoints() const override;
    BOOL BoundsFollowScaleSteps() const override { return FALSE; }

private:
    POINT m_ptOrigin = {0, 0};   // the press of the creation drag
};
