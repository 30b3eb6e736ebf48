#pragma once
// The straight condenser: a narrow inner tube the whole length of the frame with a flared mouth
// at its left end, a hatched jacket around its middle with two curved side nozzles, and an
// optional stopper in the mouth. It turns about the middle of its axis; attached to an element
// that gives a direction (an iron ring), it lies along that direction or the opposite one,
// whichever is nearer its own. Type id 17080.

#include "chemistry/apparatus/CPFramedIF.h"

class CCPCooltubeIF : public CCPFramedIF {
    DECLARE_DYNCREATE(CCPCooltubeIF)
    DECLARE_OBJECT_TYPEID(17080)

public:
    static constexpr BYTE kFlagStopper = 0x04;
    static constexpr BYTE kFlagSet = 0x02;
    // The head and the five style records.
    static constexpr UINT kBlockSize = 168;

    CCPCooltubeIF() = default;

    const LineAttr& GetOutlineStyle() const { return m_outlineStyle; }
    const LineAttr& GetPolishStyle() const { return m_polishStyle; }
    const SFillStyle& GetBackgroundFill() const { return m_backgroundFill; }
    const SFillStyle& GetSteamTubeFill() const { return m_steamTubeFill; }
    const SFillStyle& GetPlugFill() const { return m_plugFill; }

    void InitFromParams(const PgCreateParams* pParams) override;
    POINT* GetAttachPoint(POINT* pOut) const override;
    void ResetRefPoint() override;
    void Recompute() override;
    // The condenser offers no position or direction to what attaches to it.
    void GetAttachDirection(GPAttachRecord* /*pRecord*/) const override {}
    void EndReshape(PgDragRecord* pRecord) override;
    void EndRotate(PgDragRecord* pRecord) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;

protected:
    SIZE GetDefaultSize() const override { return SIZE{3200, 1000}; }
    BOOL EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                  std::vector<BYTE>& types) const override;
    void EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const override;
    std::vector<CPStyleRecord> GetStyleRecords() override;
    void ApplyDefaults(const ApparatusDefaults& defaults) override;
    void AddSheetPages(CAttribSheetDlg& sheet, CPSheetPages& pages, int flagCopies[kCPFlagCopies]) override;
    void AddPagesAfterRotation(CAttribSheetDlg& sheet, CPSheetPages& pages, int flagCopies[kCPFlagCopies]) override;
    // The one check item is the stopper; bit 1 is set whatever it says.
    void ApplySheetFlags(const int flagCopies[kCPFlagCopies]) override;

private:
    BOOL HasStopper() const { return (GetApparatusFlags() & kFlagStopper) != 0; }

    LineAttr m_outlineStyle;
    // Stored, copied and restored; never drawn and never offered in the sheet.
    LineAttr m_polishStyle;
    SFillStyle m_backgroundFill{0, 0, 0, -1};
    SFillStyle m_steamTubeFill{0, 0, 0, -1};
    SFillStyle m_plugFill{0, 0, 0, -1};
};
