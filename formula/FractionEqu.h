#pragma once
// The fraction family (types 31201 to 31215): stacked, slanted and slash fractions, the square
// and n-th roots, long division with and without a quotient, the four corner fences and the
// box. The members share one class; the member number picks their slots, parameters, sizing,
// placement and drawing.

#include <cstdint>

#include "formula/EquationTemplate.h"

class CFractionEqu : public CEquationTemplate {
    DECLARE_DYNAMIC(CFractionEqu)
    DECLARE_OBJECT_MESSAGE_MAP()

public:
    // Parameters of the stacked fractions (01, 02).
    enum StackedParam { kStackRule, kStackGap, kStackFenceWidth, kStackPadInner, kStackPadOuter, kStackOverhang, kStackSpare, kStackPercent };
    // Parameters of the slanted and slash fractions (03 to 05).
    enum SlantParam { kSlantRule, kSlantAngle, kSlantFenceWidth, kSlantPadInner, kSlantPadOuter, kSlantGap, kSlantSpare, kSlashPad, kSlantPercent };
    // Parameters of the signs (07 to 15).
    enum SignParam { kSignRule, kSignGap, kSignFenceWidth, kSignPadInner, kSignPadOuter, kSignWidth, kHookHeight, kTickWidth, kIndexGap, kIndexPercent };
    static constexpr int kDefaultAngle = 6000;

    int GetMember() const { return m_nMember; }

    void MeasureLayout() override;
    // Measures as if the largest line height of the slots were the given one.
    void MeasureAtLineHeight(int nLineHeight);
    void PlaceInRect(RECT rc) override;
    void DrawDecorations(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    LONG ApplyWholeTextFont(const CFontInfo* pFont, DWORD dwMask) override;
    CDrawableObj* GetFirstSlot() const override;
    CDrawableObj* GetNextSlot(const CDrawableObj* pSlot) const override;
    int QueryRadicalNeighbour(CDrawableObj* pOther, RECT* pBounds, int* pGap) override;

    // The slope of a slanted stroke: the tangent of the angle (1/100 degree) reduced into
    // 0..35999; an angle without a usable tangent takes the default angle's.
    static double SlantTangent(int nAngle);
    // The sign kind of the radical neighbour query: 1 for the fences with a bar on the right,
    // 2 for the other radicals and fences, 0 for everything else.
    static int SignKindOf(WORD wTypeId);

protected:
    explicit CFractionEqu(int nMember);
    LONG OnCreate(LPARAM lParam);

private:
    struct SlashColumns {
        std::int64_t nAscent = 0, nDescent = 0, nNumerator = 0, nDenominator = 0;
    };
    struct Margins {
        std::int64_t nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
    };

    // The percentage both slots (02, 04) or the index (08) take; 0 for unscaled slots.
    int SlotPercent(int nSlot) const;
    void MeasureStacked(int nLineHeight);
    void MeasureSlanted(int nLineHeight);
    void MeasureSlash(int nLineHeight);
    void MeasureSquareRoot(int nLineHeight);
    void MeasureRoot(int nLineHeight);
    void MeasureDivision(int nLineHeight);
    void MeasureQuotientDivision(int nLineHeight);
    void MeasureFence(int nLineHeight);
    void PlaceStacked(RECT rc);
    void PlaceSlanted(RECT rc);
    void PlaceSlash(RECT rc);
    void PlaceRoot(RECT rc);
    void PlaceQuotientDivision(RECT rc);
    void PlaceInMargins(RECT rc);
    // The slash fraction's larger ascent and descent and the widths of its two columns.
    SlashColumns SlashColumnsOf(std::int64_t a0, std::int64_t d0, std::int64_t w0, std::int64_t a1, std::int64_t d1,
                                std::int64_t w1) const;
    // The margins of the one-slot signs (07, 09, 11-15) around their slot.
    Margins SignMargins() const;
    void DrawStacked(CDC* pDC, CUnitMapper* pMapper, RECT R) const;
    void DrawSlanted(CDC* pDC, CUnitMapper* pMapper, RECT R) const;
    void DrawSlash(CDC* pDC, CUnitMapper* pMapper, RECT R) const;
    void DrawRadical(CDC* pDC, CUnitMapper* pMapper, RECT R) const;
    void DrawDivision(CDC* pDC, CUnitMapper* pMapper, RECT R) const;
    void DrawFence(CDC* pDC, CUnitMapper* pMapper, RECT R) const;
    POINT PointToDevice(CDC* pDC, CUnitMapper* pMapper, std::int64_t x, std::int64_t y) const;
    // A path through the points stroked with a solid geometric pen of the formula colour.
    void StrokePath(CDC* pDC, const POINT* pPoints, int nCount, int nWidth, DWORD dwEnds) const;
    // The bow of a long division: the bar and one Bezier curve from the foot up to the top,
    // the top doubling as the second control point.
    void StrokeBow(CDC* pDC, POINT ptBarStart, POINT ptBarEnd, POINT ptFoot, POINT ptControl, POINT ptTop, int nWidth) const;
    // A device length of the parameter, held where sums of a few lengths stay defined.
    static int DeviceLength(CUnitMapper* pMapper, std::int64_t nValue, int nAxis);
    // The radicals' thickness, run, tick and hook from the largest line height.
    void SizeRadical(int nLineHeight, std::int64_t nSlotHeight);

    // 1 to 15 (no 6).
    int m_nMember;
};

#define LUMORA_FRACTION_EQU(number, typeId)                                                   \
    class CFractionEqu##number : public CFractionEqu {                                        \
        DECLARE_DYNCREATE(CFractionEqu##number)                                               \
        DECLARE_OBJECT_TYPEID(typeId)                                                         \
                                                                                              \
    public:                                                                                   \
        CFractionEqu##number() : CFractionEqu(typeId - 31200) {}                              \
    };

LUMORA_FRACTION_EQU(01, 31201)
LUMORA_FRACTION_EQU(02, 31202)
LUMORA_FRACTION_EQU(03, 31203)
LUMORA_FRACTION_EQU(04, 31204)
LUMORA_FRACTION_EQU(05, 31205)
LUMORA_FRACTION_EQU(07, 31207)
LUMORA_FRACTION_EQU(08, 31208)
LUMORA_FRACTION_EQU(09, 31209)
LUMORA_FRACTION_EQU(10, 31210)
LUMORA_FRACTION_EQU(11, 31211)
LUMORA_FRACTION_EQU(12, 31212)
LUMORA_FRACTION_EQU(13, 31213)
LUMORA_FRACTION_EQU(14, 31214)
LUMORA_FRACTION_EQU(15, 31215)

#undef LUMORA_FRACTION_EQU
