#pragma once
// The bent delivery tube: two straight legs of one width that meet at a bend, from its first end
// through the corner to its second end, with a rubber sleeve over either end. Its ends fasten
// onto connection points and follow them; it is drawn from its three points, not in a frame,
// and cannot be turned. Type id 17100.

#include "chemistry/CPTubeIF.h"

class CCPCurveTubeIF : public CCPTubeIF {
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
    BYTE GetTubeFlags() const { return m_byTubeFlags; }
    int GetTubeRadius() const { return m_nTubeRadius; }
    int GetSleeveLength() const { return m_nSleeveLength; }
    int GetSleeveThickness() const { return m_nSleeveThickness; }
    const LineAttr& GetOutlineStyle() const { return m_outlineStyle; }
    const SFillStyle& GetSleeveFill() const { return m_sleeveFill; }

    void InitFromParams(const PgCreateParams* pParams) override;
    RECT* ComputeExtent(RECT* pOut) override;
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawDragOutline(CDC* pDC) override;
    int ShowProperties(int x, int y, UINT nFlags) override;

protected:
    int GetPointCount() const override { return 3; }
    void WriteFields(CEasyFile* pFile, RecordForm form) const override;
    void ReadFields(CEasyFile* pFile, RecordForm form) override;
    std::vector<CPStyleRecord> GetStyleRecords() override;
    LineAttr* GetOutlineRecord() override { return &m_outlineStyle; }
    SFillStyle* GetBackgroundRecord() override { return &m_backgroundFill; }
    void FollowEnds(const std::array<POINT, kMostPoints>& old) override;
    std::vector<POINT> GetControlPoints() const override;
    BOOL PlacesEndsOnResolve() const override { return TRUE; }

private:
    // The points in device pixels: first end, second end, corner.
    std::array<POINT, 3> DevicePoints() const;
    int DeviceLength(int nHundredthsMm) const;
    std::vector<POINT> Band(std::vector<BYTE>& types) const;
    // A leg moved parallel with its end by the drag: the corner slides along the other leg.
    void MoveLegWithEnd(int nEnd, const PgDragRecord* pRecord);

    // Written as 0 for new elements and as read for loaded ones.
    std::array<BYTE, 3> m_arrReserved = {0, 0, 0};
    BYTE m_byTubeFlags = kSleeveAtFirst;
    int m_nTubeRadius = 35;
    int m_nSleeveLength = 300;
    int m_nSleeveThickness = 50;
    POINT m_ptOrigin = {0, 0};   // the press of the creation drag
    LineAttr m_outlineStyle;
    LineAttr m_sleeveStyle;
    SFillStyle m_backgroundFill{0, 0, 0, -1};
    SFillStyle m_sleeveFill{0, 0, 0, -1};
};

// The corner a leg slides to when its end moves by the total offset of the drag: the meeting of
// the other leg's saved line with the moved leg, through the new end and its saved middle moved.
POINT SlideBendAlong(POINT ptSavedEnd, POINT ptSavedBend, POINT ptOtherSaved, SIZE szTotal);
