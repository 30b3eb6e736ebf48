#pragma once
// The two hand-held clips: the test-tube holder, two jaws over a long handle bar, and the hose
// clamp, a spring ring over two finger pads. Neither attaches itself while it is dragged; a
// holder given an attachment follows its target.

#include "chemistry/apparatus/CPFramedIF.h"

class CCPClipIF : public CCPFramedIF {
    DECLARE_DYNCREATE(CCPClipIF)
    DECLARE_OBJECT_TYPEID(17075)

public:
    enum Kind : BYTE { kTubeHolder = 0, kHoseClamp = 1 };

    CCPClipIF() = default;
    CCPClipIF(const CCPClipIF&) = delete;
    CCPClipIF& operator=(const CCPClipIF&) = delete;

    const LineAttr& GetOutlineStyle() const { return m_outlineStyle; }
    const SFillStyle& GetBackgroundFill() const { return m_backgroundFill; }

    POINT* GetAttachPoint(POINT* pOut) const override;
    void GetAttachDirection(GPAttachRecord* pRecord) const override;
    void Recompute() override;
    void EndReshape(PgDragRecord* pRecord) override;
    void EndRotate(PgDragRecord* pRecord) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;

protected:
    SIZE GetDefaultSize() const override;
    BOOL RedragsAtRelease() const override { return TRUE; }
    int GetKindCount() const override { return 2; }
    BOOL EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                  std::vector<BYTE>& types) const override;
    void EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const override;
    std::vector<CPStyleRecord> GetStyleRecords() override;
    void ApplyDefaults(const ApparatusDefaults& defaults) override;
    void AddSheetPages(CAttribSheetDlg& sheet, CPSheetPages& pages, int flagCopies[kCPFlagCopies]) override;
    // The flags byte is always 0 and the sheet has no check page.
    void ApplySheetFlags(const int /*flagCopies*/[kCPFlagCopies]) override {}

private:
    LineAttr m_outlineStyle;
    LineAttr m_polishStyle;
    SFillStyle m_backgroundFill = SFillStyle(kFillSolid, 0, 0, -1);
};
