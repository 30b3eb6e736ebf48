#pragma once
// The script templates (types 31301 to 31315): superscripts and subscripts beside the
// neighbouring character, scripts centred over and under a base, and large operators with
// limits at their right or centred. They draw nothing of their own: the script and limit
// slots take the formula font at scriptScale percent, and the template measures itself from
// its slots and, for the side scripts, from the character next to it in its text.

#include <cstdint>

#include "formula/EquationTemplate.h"

class CScriptEqu : public CEquationTemplate {
    DECLARE_DYNAMIC(CScriptEqu)
    DECLARE_OBJECT_MESSAGE_MAP()

public:
    enum Param {
        kRuleWidth,
        kHorizontalMargin,
        kLimitGap,
        kVerticalMargin,
        kStackGap,
        kReserved1,
        kReserved2,
        kScriptScale,
        kScriptShift,
        kLowerShift,
        kParamCount
    };

    int GetMember() const { return m_nMember; }
    // The slot at the index takes the font at scriptScale percent; the base and operator slots
    // (slot 0 of members 07 to 15) take it as it is.
    BOOL IsScaledSlot(int nIndex) const { return m_nMember < 7 || nIndex > 0 ? TRUE : FALSE; }

    void MeasureLayout() override;
    void PlaceInRect(RECT rc) override;
    LONG ApplyWholeTextFont(const CFontInfo* pFont, DWORD dwMask) override;
    CDrawableObj* GetFirstSlot() const override;
    CDrawableObj* GetNextSlot(const CDrawableObj* pSlot) const override;

    // Height, ascent and internal leading of the neighbouring character, as the text answers
    // messages 1296 (before) and 1297 (after); 1, 1, 1 outside a text.
    struct NeighbourMetrics {
        std::int32_t nHeight = 1;
        std::int32_t nAscent = 1;
        std::int32_t nInternalLeading = 1;
    };
    NeighbourMetrics QueryNeighbour() const;

protected:
    explicit CScriptEqu(int nMember);
    LONG OnCreate(LPARAM lParam);

private:
    // The slot indices in the caret's order; nCount of them.
    const int* SlotOrder(int* pnCount) const;
    void MeasureSideScript(const NeighbourMetrics& n);
    void MeasureTwoSideScripts(const NeighbourMetrics& n);
    void MeasureCentred();
    void MeasureRightLimits();
    void PlaceSideScripts(RECT rc);
    void PlaceCentred(RECT rc);
    void PlaceRightLimits(RECT rc);
    // The overlap-adjusted gap between stacked slots.
    std::int64_t StackGap() const;

    // 1 to 15.
    int m_nMember;
};

#define LUMORA_SCRIPT_EQU(number, typeId)                                                     \
    class CScriptEqu##number : public CScriptEqu {                                            \
        DECLARE_DYNCREATE(CScriptEqu##number)                                                 \
        DECLARE_OBJECT_TYPEID(typeId)                                                         \
                                                                                              \
    public:                                                                                   \
        CScriptEqu##number() : CScriptEqu(typeId - 31300) {}                                  \
    };

LUMORA_SCRIPT_EQU(01, 31301)
LUMORA_SCRIPT_EQU(02, 31302)
LUMORA_SCRIPT_EQU(03, 31303)
LUMORA_SCRIPT_EQU(04, 31304)
LUMORA_SCRIPT_EQU(05, 31305)
LUMORA_SCRIPT_EQU(06, 31306)
LUMORA_SCRIPT_EQU(07, 31307)
LUMORA_SCRIPT_EQU(08, 31308)
LUMORA_SCRIPT_EQU(09, 31309)
LUMORA_SCRIPT_EQU(10, 31310)
LUMORA_SCRIPT_EQU(11, 31311)
LUMORA_SCRIPT_EQU(12, 31312)
LUMORA_SCRIPT_EQU(13, 31313)
LUMORA_SCRIPT_EQU(14, 31314)
LUMORA_SCRIPT_EQU(15, 31315)

#undef LUMORA_SCRIPT_EQU
