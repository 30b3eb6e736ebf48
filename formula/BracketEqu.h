#pragma once
// The bracket family (types 31101 to 31132, but 31112, 31115 and 31116): parentheses, square,
// curly and angle brackets, bars, floor and ceiling brackets, the interval brackets, the
// one-sided fences, the bra-ket fences and the plain wrapper. The members share one class; the
// member number picks their fences, margins and drawing.

#include <cstdint>

#include "formula/EquationTemplate.h"

class CBracketEqu : public CEquationTemplate {
    DECLARE_DYNAMIC(CBracketEqu)
    DECLARE_OBJECT_MESSAGE_MAP()

public:
    enum Param { kRule, kGap, kFenceWidth, kPadInner, kPadOuter, kArmLength, kSpare7, kSpare8, kSpare9 };
    // What stands on one side of the slot; a side's kind sets its margin.
    enum class Side { None, Fence, Reversed };
    // The fence drawn on one side.
    enum class Shape { None, Paren, SquareGlyph, Brace, Square, ReversedSquare, Angle, ArmAngle, Bar, DoubleBar, Floor, Ceiling, ShortBar };
    static constexpr int kGlyphMaxHeight = 360;

    int GetMember() const { return m_nMember; }

    void MeasureLayout() override;
    // Measures as if the largest line height of the slots were the given one.
    void MeasureAtLineHeight(int nLineHeight);
    void PlaceInRect(RECT rc) override;
    void DrawDecorations(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;

    Side LeftSide() const;
    Side RightSide() const;
    Shape LeftShape() const;
    Shape RightShape() const;
    // Parentheses, the mixed interval brackets and the curly braces may be one font glyph.
    BOOL IsGlyphCapable() const;
    // One row no higher than kGlyphMaxHeight.
    static BOOL IsGlyphSized(CDrawableObj* pSlot, std::int64_t nHeight);

protected:
    explicit CBracketEqu(int nMember);
    LONG OnCreate(LPARAM lParam);

private:
    struct Margins {
        std::int64_t nLeft = 0, nRight = 0, nVertical = 0;
    };
    struct DeviceLengths;

    Margins MarginsOf() const;
    void SizeFence(int nLineHeight);
    void MeasureTwoSlots();
    void PlaceTwoSlots(RECT rc);
    DeviceLengths ConvertLengths(CUnitMapper* pMapper, Shape shape) const;
    void DrawStrokes(CDC* pDC, CUnitMapper* pMapper, RECT R) const;
    void DrawGlyphFence(CDC* pDC, RECT rcBox, Shape shape, BOOL bLeft, int nFenceWidth) const;
    void DrawTallFence(CDC* pDC, RECT rcBox, Shape shape, BOOL bLeft) const;
    void DrawFences(CDC* pDC, CUnitMapper* pMapper, RECT R) const;

    // 1 to 32 (no 12, 15 or 16).
    int m_nMember;
};

#define LUMORA_BRACKET_EQU(number, typeId)                                                    \
    class CBracketEqu##number : public CBracketEqu {                                          \
        DECLARE_DYNCREATE(CBracketEqu##number)                                                \
        DECLARE_OBJECT_TYPEID(typeId)                                                         \
                                                                                              \
    public:                                                                                   \
        CBracketEqu##number() : CBracketEqu(typeId - 31100) {}                                \
    };

LUMORA_BRACKET_EQU(01, 31101)
LUMORA_BRACKET_EQU(02, 31102)
LUMORA_BRACKET_EQU(03, 31103)
LUMORA_BRACKET_EQU(04, 31104)
LUMORA_BRACKET_EQU(05, 31105)
LUMORA_BRACKET_EQU(06, 31106)
LUMORA_BRACKET_EQU(07, 31107)
LUMORA_BRACKET_EQU(08, 31108)
LUMORA_BRACKET_EQU(09, 31109)
LUMORA_BRACKET_EQU(10, 31110)
LUMORA_BRACKET_EQU(11, 31111)
LUMORA_BRACKET_EQU(13, 31113)
LUMORA_BRACKET_EQU(14, 31114)
LUMORA_BRACKET_EQU(17, 31117)
LUMORA_BRACKET_EQU(18, 31118)
LUMORA_BRACKET_EQU(19, 31119)
LUMORA_BRACKET_EQU(20, 31120)
LUMORA_BRACKET_EQU(21, 31121)
LUMORA_BRACKET_EQU(22, 31122)
LUMORA_BRACKET_EQU(23, 31123)
LUMORA_BRACKET_EQU(24, 31124)
LUMORA_BRACKET_EQU(25, 31125)
LUMORA_BRACKET_EQU(26, 31126)
LUMORA_BRACKET_EQU(27, 31127)
LUMORA_BRACKET_EQU(28, 31128)
LUMORA_BRACKET_EQU(29, 31129)
LUMORA_BRACKET_EQU(30, 31130)
LUMORA_BRACKET_EQU(31, 31131)
LUMORA_BRACKET_EQU(32, 31132)

#undef LUMORA_BRACKET_EQU
