#pragma once
// The labelled arrows (types 31701 to 31712): a horizontal arrow, double line, pair of
// harpoons or pair of arrows with a small label above it, below it or both. The twelve
// members share eight parameters, their storage and their drawing; they differ in their
// labels, their lines and their heads.

#include "formula/EquationTemplate.h"

class CArrowEqu : public CEquationTemplate {
    DECLARE_DYNAMIC(CArrowEqu)
    DECLARE_OBJECT_MESSAGE_MAP()

public:
    // Parameters: rule thickness, end margin, extra width, outer margin, label gap, head
    // length, head half-width, label size in percent.
    enum Param { kRule, kEndMargin, kExtraWidth, kOuterMargin, kGap, kHeadLength, kHeadHalfWidth, kLabelPercent };
    static constexpr int kParamCount = 8;

    int GetMember() const { return m_nMember; }
    BOOL HasTwoLabels() const { return m_nMember >= 7 ? TRUE : FALSE; }

    void MeasureLayout() override;
    // The sizing pass with the rule thickness given instead of taken from the fonts.
    void MeasureWithRule(int nRule);
    void PlaceInRect(RECT rc) override;
    void DrawDecorations(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    LONG ApplyWholeTextFont(const CFontInfo* pFont, DWORD dwMask) override;

protected:
    explicit CArrowEqu(int nMember);
    LONG OnCreate(LPARAM lParam);

private:
    struct DeviceLengths;
    DeviceLengths ConvertLengths(CUnitMapper* pMapper) const;
    void DrawHead(CDC* pDC, int x, int y, int nHalfWidth, BOOL bRight, const DeviceLengths& len) const;
    void DrawSingleLine(CDC* pDC, RECT rc, int y, int nHalfWidth, const DeviceLengths& len) const;
    void DrawDoubleLine(CDC* pDC, RECT rc, const DeviceLengths& len) const;

    // 1 to 12.
    int m_nMember;
};

#define LUMORA_ARROW_EQU(number, typeId)                                                      \
    class CArrowEqu##number : public CArrowEqu {                                              \
        DECLARE_DYNCREATE(CArrowEqu##number)                                                  \
        DECLARE_OBJECT_TYPEID(typeId)                                                         \
                                                                                              \
    public:                                                                                   \
        CArrowEqu##number() : CArrowEqu(typeId - 31700) {}                                    \
    };

LUMORA_ARROW_EQU(01, 31701)
LUMORA_ARROW_EQU(02, 31702)
LUMORA_ARROW_EQU(03, 31703)
LUMORA_ARROW_EQU(04, 31704)
LUMORA_ARROW_EQU(05, 31705)
LUMORA_ARROW_EQU(06, 31706)
LUMORA_ARROW_EQU(07, 31707)
LUMORA_ARROW_EQU(08, 31708)
LUMORA_ARROW_EQU(09, 31709)
LUMORA_ARROW_EQU(10, 31710)
LUMORA_ARROW_EQU(11, 31711)
LUMORA_ARROW_EQU(12, 31712)

#undef LUMORA_ARROW_EQU
