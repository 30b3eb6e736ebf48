#pragma once
// A framed apparatus of one outline and one body fill and nothing else (the burning spoon, the
// dishes): the two records, their style items, drawing and the outline and background pages.
// Not an apparatus of its own.

#include "chemistry/apparatus/CPFramedIF.h"

class CCPOutlinedIF : public CCPFramedIF {
    DECLARE_DYNAMIC(CCPOutlinedIF)

public:
    const LineAttr& GetOutlineStyle() const { return m_outlineStyle; }
    const SFillStyle& GetBackgroundFill() const { return m_backgroundFill; }

    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;

protected:
    std::vector<CPStyleRecord> GetStyleRecords() override;
    // The records from the document's outline and background defaults; the flags are the class's.
    void ApplyDefaults(const ApparatusDefaults& defaults) override;
    void AddSheetPages(CAttribSheetDlg& sheet, CPSheetPages& pages, int flagCopies[kCPFlagCopies]) override;

private:
    LineAttr m_outlineStyle;
    SFillStyle m_backgroundFill;
};
