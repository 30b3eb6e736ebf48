#pragma once
// What the two bent delivery tubes share beyond the tube base: the sleeve flags, the radius and
// the sleeves' length and wall in 1/100 mm, the outline, sleeve line, background and sleeve fill
// records, the block that stores them with the tube's points, the handles hit by their points
// and the legs hit as segments, and the sheet. Not an element of its own.

#include "chemistry/apparatus/CPTubeBand.h"
#include "chemistry/apparatus/CPTubeIF.h"

class CCPBentTubeIF : public CCPTubeIF {
    DECLARE_DYNAMIC(CCPBentTubeIF)

public:
    BYTE GetTubeFlags() const { return m_byTubeFlags; }
    void SetTubeFlags(BYTE byFlags) { m_byTubeFlags = byFlags; }
    int GetTubeRadius() const { return m_nTubeRadius; }
    int GetSleeveLength() const { return m_nSleeveLength; }
    int GetSleeveThickness() const { return m_nSleeveThickness; }
    const LineAttr& GetOutlineStyle() const { return m_outlineStyle; }
    const LineAttr& GetSleeveStyle() const { return m_sleeveStyle; }
    const SFillStyle& GetBackgroundFill() const { return m_backgroundFill; }
    const SFillStyle& GetSleeveFill() const { return m_sleeveFill; }

    RECT* ComputeExtent(RECT* pOut) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawDragOutline(CDC* pDC) override;
    int ShowProperties(int x, int y, UINT nFlags) override;

protected:
    struct HandleCode {
        POINT pt;
        int nCode;
    };
    struct LegCode {
        POINT ptFrom;
        POINT ptTo;
        int nCode;
    };

    // ---- What each bent tube gives.
    // The defaults of a new tube: the sleeves it has and their length.
    virtual BYTE GetDefaultFlags() const = 0;
    virtual int GetDefaultSleeveLength() const = 0;
    // The indices of the points in the order the block stores them.
    virtual std::vector<int> GetBlockPointOrder() const = 0;
    // The handles and legs in the order they are hit.
    virtual std::vector<HandleCode> GetHandleCodes() const = 0;
    virtual std::vector<LegCode> GetLegCodes() const = 0;
    // The check items of the sheet: string id and flag bit.
    virtual std::vector<std::pair<UINT, BYTE>> GetSleeveChecks() const = 0;
    // The closed band in device pixels.
    virtual CPTubeFigure GetBand() const = 0;

    // ---- What the bent tubes use.
    void InitBentTube(const PgCreateParams* pParams);
    POINT DevicePoint(int nIndex) const;
    int DeviceLength(int nHundredthsMm) const;
    // The band filled and stroked, then the sleeves that the flags name, each on its leg.
    void DrawBandAndSleeves(CDC* pDC, const std::vector<std::pair<BYTE, CPTubeFigure>>& sleeves);
    int SleeveThicknessInDevice() const { return DeviceLength(m_nTubeRadius) + DeviceLength(m_nSleeveThickness); }
    int SleeveLengthInDevice() const { return DeviceLength(m_nSleeveLength); }

    void WriteFields(CEasyFile* pFile, RecordForm form) const override;
    void ReadFields(CEasyFile* pFile, RecordForm form) override;
    std::vector<CPStyleRecord> GetStyleRecords() override;
    LineAttr* GetOutlineRecord() override { return &m_outlineStyle; }
    SFillStyle* GetBackgroundRecord() override { return &m_backgroundFill; }

private:
    // Written as 0 for new elements and as read for loaded ones.
    std::array<BYTE, 3> m_arrReserved = {0, 0, 0};
    BYTE m_byTubeFlags = 0;
    int m_nTubeRadius = 35;
    int m_nSleeveLength = 300;
    int m_nSleeveThickness = 50;
    LineAttr m_outlineStyle;
    LineAttr m_sleeveStyle;
    SFillStyle m_backgroundFill{0, 0, 0, -1};
    SFillStyle m_sleeveFill{0, 0, 0, -1};
};
