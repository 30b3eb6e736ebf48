#pragma once
// The over- and underline templates (types 31601 to 31612, no 31606): one or two bars, an arc
// or an arrow over or under one slot, drawn with fixed lengths that do not follow the font.

#include <cstdint>

#include "formula/EquationTemplate.h"

class CLineEqu : public CEquationTemplate {
    DECLARE_DYNAMIC(CLineEqu)

public:
    enum Param { kBarWidth, kSideInset, kExtraInset, kOuterMargin, kBarGap, kArrowLength, kMarkHeight, kParamCount };

    int GetMember() const { return m_nMember; }
    // Bars, the arc and the arrows 07-09 stand over the slot; 04, 05 and 10-12 under it.
    BOOL IsOver() const { return m_nMember <= 3 || (m_nMember >= 7 && m_nMember <= 9); }

    void MeasureLayout() override;
    void PlaceInRect(RECT rc) override;
    void DrawDecorations(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;

protected:
    explicit CLineEqu(int nMember);

private:
    // The decoration's band above the slot and below it.
    void BandsOf(std::int64_t* pAbove, std::int64_t* pBelow) const;
    void DrawArc(CDC* pDC, RECT R, int bw, int om, int si, int mh) const;
    void DrawArrow(CDC* pDC, RECT R, int y, int bw, int si, int al, int mh) const;

    // 1 to 12 (no 6).
    int m_nMember;
};

#define LUMORA_LINE_EQU(number, typeId)                                                       \
    class CLineEqu##number : public CLineEqu {                                                \
        DECLARE_DYNCREATE(CLineEqu##number)                                                   \
        DECLARE_OBJECT_TYPEID(typeId)                                                         \
                                                                                              \
    public:                                                                                   \
        CLineEqu##number() : CLineEqu(typeId - 31600) {}                                      \
    };

LUMORA_LINE_EQU(01, 31601)
LUMORA_LINE_EQU(02, 31602)
LUMORA_LINE_EQU(03, 31603)
LUMORA_LINE_EQU(04, 31604)
LUMORA_LINE_EQU(05, 31605)
LUMORA_LINE_EQU(07, 31607)
LUMORA_LINE_EQU(08, 31608)
LUMORA_LINE_EQU(09, 31609)
LUMORA_LINE_EQU(10, 31610)
LUMORA_LINE_EQU(11, 31611)
LUMORA_LINE_EQU(12, 31612)

#undef LUMORA_LINE_EQU
