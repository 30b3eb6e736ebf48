#pragma once
// The medicine spoon seen from the side: one closed outline of a long handle running from the
// upper right down to a rounded bowl, and a highlight stroke in the bowl drawn with flag bit 1.
// It has no liquid and never attaches itself to other apparatus.

#include "chemistry/apparatus/CPFramedIF.h"

class CCPScoopIF : public CCPFramedIF {
    DECLARE_DYNCREATE(CCPScoopIF)
    DECLARE_OBJECT_TYPEID(17040)

public:
    CCPScoopIF();
    CCPScoopIF(const CCPScoopIF&) = delete;
    CCPScoopIF& operator=(const CCPScoopIF&) = delete;

    const SFillStyle& GetBackgroundFill() const { return m_backgroundFill; }

    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

protected:
    SIZE GetDefaultSize() const override { return SIZE{4000, 4000}; }
    BOOL RedragsAtRelease() const override { return TRUE; }
    BOOL EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                  std::vector<BYTE>& types) const override;
    // The outline and the highlight, whatever the flags: the drag outline shows both.
    void EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const override;
    std::vector<CPStyleRecord> GetStyleRecords() override;
    void ApplyDefaults(const ApparatusDefaults& defaults) override;
    void AddSheetPages(CAttribSheetDlg& sheet, CPSheetPages& pages, int flagCopies[kCPFlagCopies]) override;
    void ApplySheetFlags(const int flagCopies[kCPFlagCopies]) override;

private:
    LineAttr m_outlineStyle;
    LineAttr m_polishStyle;
    SFillStyle m_backgroundFill;
};
