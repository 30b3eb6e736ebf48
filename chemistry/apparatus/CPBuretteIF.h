#pragma once
// The dropping pipette: a straight glass stem that narrows to a tip, with a rubber bulb on top
// whose height follows the width, so that a taller frame only lengthens the stem. It shows
// liquid up to a draggable level as the burettes do. Type id 17055.

#include "chemistry/apparatus/CPLevelTubeIF.h"

class CCPBuretteIF : public CCPLevelTubeIF {
    DECLARE_DYNCREATE(CCPBuretteIF)
    DECLARE_OBJECT_TYPEID(17055)

public:
    // The head, the level and the seven style records.
    static constexpr UINT kBlockSize = 244;

    CCPBuretteIF() = default;

    const LineAttr& GetBulbPolishStyle() const { return m_bulbPolishStyle; }
    const SFillStyle& GetBulbFill() const { return m_bulbFill; }

    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;

protected:
    SIZE GetDefaultSize() const override { return SIZE{500, 3000}; }
    BOOL RedragsAtRelease() const override { return TRUE; }
    BOOL EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                  std::vector<BYTE>& types) const override;
    void EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const override;
    void WriteClassFields(CEasyFile* pFile) const override;
    void ReadClassFields(CEasyFile* pFile) override;
    void ApplyDefaults(const ApparatusDefaults& defaults) override;
    POINT GetUprightLevelPoint(const CPUprightFrame& frame) const override;
    LineAttr* GetThirdLine() override { return &m_bulbPolishStyle; }
    SFillStyle* GetThirdFill() override { return &m_bulbFill; }
    UINT GetThirdLineCaption() const override { return 1333; }
    UINT GetThirdFillCaption() const override { return 1334; }

private:
    // Written as 0 for new elements and as read for loaded ones.
    std::array<BYTE, 4> m_arrPadding = {};
    LineAttr m_bulbPolishStyle;
    SFillStyle m_bulbFill{0, 0, 0, -1};
};
