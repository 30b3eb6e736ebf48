#pragma once
// The burette, a graduated glass tube with a tap at its lower end, of two kinds: the acid
// burette with a glass stopcock and the alkaline burette with a rubber connector and bead. It
// keeps its proportions through its width: the tip, the tap and the lowest mark stand a fixed
// part of the width above the bottom, so a taller frame gives a longer tube and scale. Type id
// 17110.

#include "chemistry/apparatus/CPLevelTubeIF.h"

class CCPALAndACIF : public CCPLevelTubeIF {
    DECLARE_DYNCREATE(CCPALAndACIF)
    DECLARE_OBJECT_TYPEID(17110)

public:
    static constexpr BYTE kAlkaline = 0;
    static constexpr BYTE kAcid = 1;
    // The head, the level, the mark spacing and the mark length, and the seven style records.
    static constexpr UINT kBlockSize = 260;

    CCPALAndACIF() = default;

    int GetMarkSpacing() const { return m_nMarkSpacing; }
    double GetMarkRatio() const { return m_dMarkRatio; }
    const LineAttr& GetScaleStyle() const { return m_scaleStyle; }
    const SFillStyle& GetPlugFill() const { return m_plugFill; }
    // The ends of the major and minor marks in device pixels, two points a mark: none when the
    // mark spacing comes out below one pixel.
    std::vector<POINT> GetScaleMarks() const;

    int OnCreateDrag(int x, int y, UINT nFlags) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;

protected:
    SIZE GetDefaultSize() const override { return SIZE{600, 4000}; }
    // Every byte is a kind: the two known ones have their lower parts, the others none.
    int GetKindCount() const override { return 256; }
    BOOL EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                  std::vector<BYTE>& types) const override;
    void EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const override;
    void WriteClassFields(CEasyFile* pFile) const override;
    void ReadClassFields(CEasyFile* pFile) override;
    void ApplyDefaults(const ApparatusDefaults& defaults) override;
    POINT GetUprightLevelPoint(const CPUprightFrame& frame) const override;
    LineAttr* GetThirdLine() override { return &m_scaleStyle; }
    SFillStyle* GetThirdFill() override { return &m_plugFill; }
    UINT GetThirdLineCaption() const override { return 1326; }
    UINT GetThirdFillCaption() const override { return 1330; }

private:
    // The lower parts of the kind: the filled connector or barrel, then the figures only
    // outlined (the acid stopcock's ends and handle).
    void EmitLowerFill(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const;
    void EmitLowerLines(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const;
    void EmitScale(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const;
    void EmitHighlight(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const;

    // Written as 0 for new elements and as read for loaded ones.
    std::array<BYTE, 8> m_arrPadding = {};
    int m_nMarkSpacing = 200;
    double m_dMarkRatio = 0.3;
    LineAttr m_scaleStyle;
    SFillStyle m_plugFill{0, 0, 0, -1};
};
