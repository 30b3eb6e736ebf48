#pragma once
// The liquid vessels on the rotated-frame base (the conical funnel, the reagent dropper and
// the reagent bottle): a liquid level kept as a fraction of the frame height and dragged by a
// ninth handle, a liquid whose surface stays horizontal on the screen however the vessel turns,
// the leading style records, the creation drag with the width bound to the height, and the
// property sheet. Each class gives its figures, its further records and its width rule; this is
// no apparatus of its own.

#include "chemistry/apparatus/CPIFBase2.h"

struct ApparatusDefaults;

class CCPFrameVesselIF : public CCPIFBase2 {
    DECLARE_DYNAMIC(CCPFrameVesselIF)

public:
    // The hit code of the level handle.
    static constexpr int kLevelHitCode = 86;
    static constexpr double kDefaultLevel = 0.6;
    static constexpr double kLeastLevel = 0.001;
    static constexpr double kMostLevel = 0.999;
    // The place of the liquid's region among the kept regions, after the classes' figures.
    static constexpr size_t kLiquidRegionSlot = 16;

    CCPFrameVesselIF();

    double GetLevelRatio() const { return m_dLevelRatio; }
    void SetLevelRatio(double dRatio) { m_dLevelRatio = dRatio; }
    const LineAttr& GetOutlineStyle() const { return m_outlineStyle; }
    const LineAttr& GetPolishStyle() const { return m_polishStyle; }
    const SFillStyle& GetBackgroundFill() const { return m_backgroundFill; }
    void SetBackgroundFill(const SFillStyle& fill) { m_backgroundFill = fill; }
    const SFillStyle& GetLiquidFill() const { return m_liquidFill; }
    const SFillBorder& GetLiquidBorder() const { return m_liquidBorder; }
    // The level handle on the frame's centre line, in document units and in device pixels.
    POINT GetLevelPoint() const;
    POINT GetDeviceLevelPoint() const;

    void InitFromParams(const PgCreateParams* pParams) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    int ShowProperties(int x, int y, UINT nFlags) override;
    void BeginReshape(PgDragRecord* pRecord) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void SetStyleItem(int nKind, const void* pValue) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;

protected:
    // ---- What each class gives.
    // The width of the frame for a creation drag of that height (document units).
    virtual LONG WidthForHeight(LONG nHeight) const = 0;
    // The size a click creates, 1/100 mm; only its height counts, the width follows the rule.
    virtual SIZE GetDefaultSize() const = 0;
    // Every style record in stored order; the level follows them.
    virtual std::vector<CPStyleRecord> GetStyleRecords() = 0;
    // The class's fields after the shared defaults.
    virtual void ApplyClassDefaults(const ApparatusDefaults& /*defaults*/) {}
    // The figures of the XOR drag outline, before its surface line.
    virtual void DrawDragFigures(CDC* pDC) = 0;
    // The class's fill pages after the liquid page, each a fill record and its caption.
    virtual std::vector<std::pair<SFillStyle*, UINT>> GetClassFillPages() { return {}; }

    void WriteOwnBlock(CEasyFile* pFile) override;
    void ReadOwnBlock(CEasyFile* pFile) override;

    // The liquid below the level, clipped to the hit region as it stands, filled and framed, with
    // its surface line unless the liquid takes no fill.
    void FillVesselLiquid(CDC* pDC);
    // The hit region rebuilt on the drawing DC (the output's attribute DC in a print preview).
    void RebuildForDrawing(CDC* pDC) { RebuildHitRegion(PathDC(pDC)); }
    // The level as drawn: a damaged stored value draws within the frame.
    double DrawnLevel() const;

    LineAttr m_outlineStyle;
    LineAttr m_polishStyle;
    SFillStyle m_backgroundFill;
    SFillStyle m_liquidFill;
    SFillBorder m_liquidBorder;

private:
    // The two ends of the hit region's pixel row through the level point; FALSE when the row
    // misses the region.
    BOOL GetSurfaceEnds(POINT ptLevel, POINT* pLeft, POINT* pRight);

    double m_dLevelRatio = kDefaultLevel;
};
