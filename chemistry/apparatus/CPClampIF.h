#pragma once
// The two fittings fixed to the rod of an iron stand, one class of two kinds: the iron clamp
// (an arm with its jaw block) and the iron ring seen edge-on with the asbestos gauze on it.
// Both have the bosshead with its screw knob, whose centre hangs on the rod (attach kind 2):
// dragged near a stand's rod the fitting snaps onto it and then follows the stand. The ring
// offers the middle of its gauze to what stands on it.

#include "chemistry/apparatus/CPFramedIF.h"
#include "chemistry/apparatus/FigureRegionCache.h"

class CCPClampIF : public CCPFramedIF {
    DECLARE_DYNCREATE(CCPClampIF)
    DECLARE_OBJECT_TYPEID(17065)

public:
    static constexpr BYTE kClamp = 0;
    static constexpr BYTE kRing = 1;
    static constexpr int kHandleBoss = 88;
    static constexpr int kHandleJaw = 89;
    // The clamp block: the frame head and the fields after it, before the style records.
    static constexpr UINT kBlockSize = 176;

    CCPClampIF() = default;
    CCPClampIF(const CCPClampIF&) = delete;
    CCPClampIF& operator=(const CCPClampIF&) = delete;

    int GetGauzeFlag() const { return m_nGauzeFlag; }
    int GetGauzeLoopSize() const { return m_nGauzeLoopSize; }
    double GetJawRatio() const { return m_dJawRatio; }
    double GetBossRatio() const { return m_dBossRatio; }
    const LineAttr& GetOutlineStyle() const { return m_outlineStyle; }
    const LineAttr& GetGauzeStyle() const { return m_gauzeStyle; }
    const SFillStyle& GetBackgroundFill() const { return m_backgroundFill; }
    const SFillStyle& GetClipFill() const { return m_clipFill; }
    // The knob's centre in document units: the attach point and the rotation centre.
    POINT GetKnobCentre() const;

    void InitFromParams(const PgCreateParams* pParams) override;
    void ResetRefPoint() override;
    POINT* GetAttachPoint(POINT* pOut) const override;
    void GetAttachDirection(GPAttachRecord* pRecord) const override;
    void Recompute() override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    void EndRotate(PgDragRecord* pRecord) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawDragOutline(CDC* pDC) override;
    void DrawControlPoints(CDC* pDC) override;

protected:
    // A click makes a clamp 20 mm by 4 mm, a ring 35 mm by 4 mm.
    SIZE GetDefaultSize() const override { return SIZE{GetVariant() == kRing ? 3500 : 2000, 400}; }
    BOOL RedragsAtRelease() const override { return TRUE; }
    int GetKindCount() const override { return 2; }
    BOOL EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                  std::vector<BYTE>& types) const override;
    void EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const override;
    std::vector<CPStyleRecord> GetStyleRecords() override;
    SFillStyle* GetMainFillRecord() override { return &m_clipFill; }
    void WriteClassFields(CEasyFile* pFile) const override;
    void ReadClassFields(CEasyFile* pFile) override;
    void ApplyDefaults(const ApparatusDefaults& defaults) override;
    int HitTestClassHandles(POINT pt) override;
    void AddSheetPages(CAttribSheetDlg& sheet, CPSheetPages& pages, int flagCopies[kCPFlagCopies]) override;
    void AddPagesAfterRotation(CAttribSheetDlg& sheet, CPSheetPages& pages, int flagCopies[kCPFlagCopies]) override;
    // The flags byte stays 0: there is no check page.
    void ApplySheetFlags(const int /*flagCopies*/[kCPFlagCopies]) override {}

private:
    // The figures drawn on the upright frame, turned back.
    void EmitWorkingBody(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const;
    void EmitBoss(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points, std::vector<BYTE>& types) const;
    // The gauze segment's ends, the knob centre and its radii, in device pixels.
    void GetGauzeEnds(const CPUprightFrame& frame, POINT* pFrom, POINT* pTo) const;
    POINT GetKnobCentre(const CPUprightFrame& frame) const;
    void DrawGauze(CDC* pDC, const CPUprightFrame& frame, const LineAttr* pStyle) const;
    double GauzeHeight() const { return GetVariant() == kRing ? 0.34 : 0.0; }
    // The frame width in document units, the frame turned upright.
    double GetUprightDocWidth() const;

    int m_nGauzeFlag = 0;
    int m_nGauzeLoopSize = 100;
    // Written as 0 for new elements and as read for loaded ones.
    LONG m_nReserved = 0;
    double m_dJawRatio = 0.647;
    double m_dBossRatio = 0.2;
    LineAttr m_outlineStyle;
    LineAttr m_gauzeStyle;
    SFillStyle m_backgroundFill{0, 0, 0, -1};
    SFillStyle m_clipFill{0, 0, 0, -1};
    // The working body's region, kept while the body's figure stays.
    CFigureRegionCache m_fillRegions;
};
