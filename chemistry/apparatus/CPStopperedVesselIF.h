#pragma once
// A framed vessel with a liquid up to a draggable level and a stopper (the separating funnel,
// the volumetric flask): flag bit 2 draws the stopper, the six records outline, 3-D line,
// glass, liquid, its border and stopper in that order, the level after reserved bytes in the
// block, kind 0 setting the liquid, and the seven-page sheet whose check page offers the
// stopper alone. The classes give their figures, the level's measure and their defaults.

#include "chemistry/apparatus/CPFramedIF.h"
#include "chemistry/apparatus/FrameRegionCache.h"

// Bit 2 of the flags: the stopper is drawn.
constexpr BYTE kCPFlagVesselStopper = 0x04;

class CCPStopperedVesselIF : public CCPFramedIF {
    DECLARE_DYNAMIC(CCPStopperedVesselIF)

public:
    CCPStopperedVesselIF();

    double GetLevelRatio() const { return m_dLevelRatio; }
    void SetLevelRatio(double dRatio) { m_dLevelRatio = dRatio; }
    const LineAttr& GetOutlineStyle() const { return m_outlineStyle; }
    const SFillStyle& GetBackgroundFill() const { return m_backgroundFill; }
    void SetBackgroundFill(const SFillStyle& fill) { m_backgroundFill = fill; }
    const SFillStyle& GetLiquidFill() const { return m_liquidFill; }
    const SFillStyle& GetPlugFill() const { return m_plugFill; }

    void DrawControlPoints(CDC* pDC) override;

protected:
    // The reserved bytes between the frame and the level.
    virtual UINT GetReservedSize() const = 0;
    // The level handle in device pixels.
    virtual POINT GetDeviceLevelPoint() = 0;

    std::vector<CPStyleRecord> GetStyleRecords() override;
    SFillStyle* GetMainFillRecord() override { return &m_liquidFill; }
    void WriteClassFields(CEasyFile* pFile) const override;
    void ReadClassFields(CEasyFile* pFile) override;
    void AddSheetPages(CAttribSheetDlg& sheet, CPSheetPages& pages, int flagCopies[kCPFlagCopies]) override;
    void AddPagesAfterRotation(CAttribSheetDlg& sheet, CPSheetPages& pages, int flagCopies[kCPFlagCopies]) override;
    void ApplySheetFlags(const int flagCopies[kCPFlagCopies]) override;
    // The flags 4 + 2 for "DrawPolish" + 1 for "HaveCpGpFill" and the six records.
    void ApplyVesselDefaults(const ApparatusDefaults& defaults);

    // The places of the kept regions: the body the liquid is cut from, the liquid, then the
    // classes' filled parts.
    static constexpr size_t kBodyRegionSlot = 0;
    static constexpr size_t kLiquidRegionSlot = 1;
    static constexpr size_t kFirstPartRegionSlot = 2;

    // The figure's region on the path DC, kept at place nSlot while the frame in pixels and the
    // DC's mapping stay what they were; nullptr when the figure gives none. Callers only read it.
    CRgn* PartRegion(CDC* pPathDC, size_t nSlot, const std::vector<POINT>& points, const std::vector<BYTE>& types);
    // The liquid of the body region below the level row, in a rectangle of the bounding
    // rectangle's sides and bottom, filled and framed, with its surface line on the hit region's
    // row unless the liquid takes no fill. The body is the one at kBodyRegionSlot.
    void DrawLiquid(CDC* pDC, CRgn* pBody, POINT ptLevel);
    // The line across the hit region's row at the point, with the DC's pen (the XOR outline).
    void DrawSurfaceOnTracker(CDC* pDC, POINT ptLevel);
    // The figure as a path on the DC filled without a border (its region kept at place nSlot),
    // then stroked.
    void FillAndStroke(CDC* pDC, size_t nSlot, const std::vector<POINT>& points, const std::vector<BYTE>& types,
                       const SFillStyle* pFill, const LineAttr* pLine);
    // The DC paths are built on: the output's attribute DC in a print preview.
    static CDC* PathDC(CDC* pDC);

    LineAttr m_outlineStyle;
    LineAttr m_polishStyle;
    SFillStyle m_backgroundFill;
    SFillStyle m_liquidFill;
    SFillBorder m_liquidBorder;
    SFillStyle m_plugFill;
    double m_dLevelRatio = 0.0;

private:
    // Written as 0 for new elements and as read for loaded ones.
    std::vector<BYTE> m_arrReserved;
    CFrameRegionCache m_partRegions;
};
