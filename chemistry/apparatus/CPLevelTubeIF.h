#pragma once
// A framed glass tube that shows liquid up to a level the user drags (the burettes and the
// pipette): the level as a fraction of the frame's height, its handle, the liquid as the body
// below a surface that stays level on the page however the tube is turned, the outline, 3-D
// line, background, liquid and liquid border records, and a sheet of three line and three fill
// pages. Not an apparatus of its own.

#include "chemistry/apparatus/CPFramedIF.h"

class CCPLevelTubeIF : public CCPFramedIF {
    DECLARE_DYNAMIC(CCPLevelTubeIF)

public:
    static constexpr int kLevelHandle = 86;

    double GetLevelRatio() const { return m_dLevelRatio; }
    void SetLevelRatio(double d) { m_dLevelRatio = d; }
    const LineAttr& GetOutlineStyle() const { return m_outlineStyle; }
    const LineAttr& GetPolishStyle() const { return m_polishStyle; }
    const SFillStyle& GetBackgroundFill() const { return m_backgroundFill; }
    const SFillStyle& GetLiquidFill() const { return m_liquidFill; }
    const SFillBorder& GetLiquidBorder() const { return m_liquidBorder; }
    // The level point in document units: the middle of the frame's width at the level.
    POINT GetLevelPoint() const;
    // The ends of the liquid's surface in device pixels, across the body's row at the level;
    // FALSE when the row misses the body.
    BOOL GetSurfaceLine(CDC* pDC, POINT* pLeft, POINT* pRight);

    // A coordinate truncated toward zero and held within the 32-bit range; 0 for no number.
    static LONG TruncCoordinate(double v);
    // The points appended since nFirst, laid out on the upright frame, turned back for drawing.
    static void TurnBack(const CPUprightFrame& frame, std::vector<POINT>& points, size_t nFirst);

    void ReshapeStep(PgDragRecord* pRecord) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;

protected:
    // ---- What each tube gives.
    // The level point on the upright device frame, before it is turned back.
    virtual POINT GetUprightLevelPoint(const CPUprightFrame& frame) const = 0;
    // The third line and the third fill record, after the five shared ones, and their captions.
    virtual LineAttr* GetThirdLine() = 0;
    virtual SFillStyle* GetThirdFill() = 0;
    virtual UINT GetThirdLineCaption() const = 0;
    virtual UINT GetThirdFillCaption() const = 0;

    // ---- What the tubes use.
    // The figure the emitter appends, stroked with the style on its own.
    static void StrokeFigure(CDC* pDC, const std::function<void(std::vector<POINT>&, std::vector<BYTE>&)>& emit,
                             const LineAttr* pStyle);
    // The shared records from the document's defaults.
    void ApplyLevelDefaults(const ApparatusDefaults& defaults);
    std::vector<CPStyleRecord> GetStyleRecords() override;
    SFillStyle* GetMainFillRecord() override { return &m_liquidFill; }
    LineAttr* GetMainLineRecord() override { return &m_outlineStyle; }
    int HitTestClassHandles(POINT pt) override;
    void AddSheetPages(CAttribSheetDlg& sheet, CPSheetPages& pages, int flagCopies[kCPFlagCopies]) override;
    // The body region filled with the background.
    void FillBody(CDC* pDC);
    // The body below the level filled with the liquid and framed with its border, and the
    // surface drawn in the liquid's colour when the liquid has a fill.
    void DrawLiquid(CDC* pDC);
    // The level ratio's bytes, written and read raw at the block offset the class gives.
    LineAttr m_outlineStyle;
    LineAttr m_polishStyle;
    SFillStyle m_backgroundFill{0, 0, 0, -1};
    SFillStyle m_liquidFill{0, 0, 0, -1};
    SFillBorder m_liquidBorder;
    double m_dLevelRatio = 0.6;

private:
    POINT GetDeviceLevelPoint() const;
};
