#pragma once
// What the micrometer and the vernier caliper share on the rotated-frame base: a reading in
// 1/10000 mm with its whole millimetres, tick height ratios, three line styles (outline, big and
// small ticks), two fills (main and additional parts), and a label font whose height is in
// pixels of the screen at 100 % zoom, so the numbers keep their size at every zoom and on
// printouts. Both answer the apparatus base's type and family ids and are stored by class id.

#include <vector>

#include "chemistry/apparatus/CPIFBase2.h"
#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"
#include "platform/gdi/FontTypes.h"

class CAttribSheetDlg;

// What one drawing of a scale puts down, in the upright frame's device pixels (before the turn
// by the rotation): ticks as pairs of ends in two styles and the numbers with their top-left
// corners.
struct GaugeScale {
    struct Label {
        CString strText;
        POINT pt;
    };
    std::vector<POINT> arrBigTicks;
    std::vector<POINT> arrSmallTicks;
    std::vector<Label> arrLabels;
};

class CGPMeasureGaugeIF : public CCPIFBase2 {
    DECLARE_DYNAMIC(CGPMeasureGaugeIF)

public:
    static constexpr int kCreatedReading = 123450;

    void InitFromParams(const PgCreateParams* pParams) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    void SetStyleItem(int nKind, const void* pValue) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    // The region is made only about the point, so a frame of any size costs a few rows.
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    int ShowProperties(int x, int y, UINT nFlags) override;

    int GetReading() const { return m_nReading; }
    // The reading changes only through the sheet; tests and the samples set it here.
    void SetReading(int nReading);
    int GetWholeMillimetres() const { return m_nWholeMm; }
    const LOGFONTW& GetLabelFont() const { return m_labelFont; }
    const LineAttr& GetStyleOutline() const { return m_outline; }

protected:
    // The size of a click, 1/100 mm.
    virtual SIZE GetDefaultSize() const = 0;
    // The whole millimetres and what else the class derives from the reading.
    virtual void RecomputeDerived();
    // Class fields stored between the tick ratios and the line styles.
    virtual void WriteClassFields(CEasyFile* /*pFile*/) {}
    virtual void ReadClassFields(CEasyFile* /*pFile*/) {}
    virtual void ApplyClassFields() {}
    // Pages a class adds after the edit page; an OK applies them in ApplyClassPages.
    virtual void AddClassPages(CAttribSheetDlg& /*sheet*/) {}
    virtual void ApplyClassPages() {}
    void WriteOwnBlock(CEasyFile* pFile) override;
    void ReadOwnBlock(CEasyFile* pFile) override;

    std::vector<CPStyleRecord> GetStyleRecords();
    // The label font for the DC: the stored height on screen, the same size at 100 % on a printer;
    // its escapement follows the rotation.
    BOOL CreateLabelFont(CDC* pDC, CFont* pFont);
    // The numbers' scope: colour, alignment left-top, the label font; restored on destruction.
    class CLabelScope {
    public:
        CLabelScope(CGPMeasureGaugeIF* pGauge, CDC* pDC, BOOL bTransparent);
        ~CLabelScope();
        CLabelScope(const CLabelScope&) = delete;
        CLabelScope& operator=(const CLabelScope&) = delete;
        // The DC's character width and height before the label font was selected.
        int nCharWidth = 0;
        int nCharHeight = 0;

    private:
        CDC* m_pDC;
        CFont m_font;
        CFont* m_pOldFont = nullptr;
        COLORREF m_crOld = 0;
        UINT m_nOldAlign = 0;
        int m_nOldMode = 0;
        BOOL m_bTransparent;
    };
    // A tick's length: 0.157 of the extent (the frame's height or width in pixels) times the
    // ratio in percent, truncated.
    static int TickLength(int nExtent, int nRatio) { return static_cast<int>(0.157 * nExtent * nRatio / 100); }
    // trunc(k x n), the offset of a fraction of the frame.
    static int Fraction(double k, int n) { return static_cast<int>(k * n); }
    void StrokeSegments(CDC* pDC, const std::vector<POINT>& ends, const LineAttr* pStyle) const;
    // The scale turned by the rotation about the frame's corner and drawn: ticks in the two tick
    // styles, the numbers in the label scope's font.
    void DrawScale(CDC* pDC, const CPUprightFrame& frame, const GaugeScale& scale) const;
    void FillOutlinePath(CDC* pDC, int nCount, const SFillStyle* pFill) const;

    int m_nReading = kCreatedReading;
    int m_nSmallTickRatio = 25;
    int m_nBigTickRatio = 40;
    int m_nWholeMm = 12;
    LineAttr m_outline;
    LineAttr m_bigTickStyle;
    LineAttr m_smallTickStyle;
    SFillStyle m_mainFill;
    SFillStyle m_extraFill;
    LOGFONTW m_labelFont{};
    COLORREF m_crLabel = 0;
};
