#pragma once
// The horizontal braces of the bracket family (types 31115 and 31116): a curly brace over or
// under the body and a smaller label on the brace's far side. The band's depth follows the font
// size and is capped.

#include <cstdint>

#include "formula/EquationTemplate.h"

class CHorizontalBraceEqu : public CEquationTemplate {
    DECLARE_DYNAMIC(CHorizontalBraceEqu)
    DECLARE_OBJECT_MESSAGE_MAP()

public:
    enum Param { kRule, kGap, kFenceWidth, kPad, kBraceSide, kArmLength, kSpare7, kSpare8, kBraceDepth, kLabelPercent, kParamCount };
    // The document file holds words 1 to 7; the stream forms hold all ten.
    static constexpr int kArchivedParams = 7;
    static constexpr int kMaxBandDepth = 350;

    BOOL IsOver() const { return m_bOver; }
    int GetBandDepth() const { return GetParam(kRule) + 2 * GetParam(kBraceSide) + GetParam(kBraceDepth); }
    CDrawableObj* GetBody() const { return GetSlot(m_bOver ? 1 : 0); }
    CDrawableObj* GetLabel() const { return GetSlot(m_bOver ? 0 : 1); }
    // The body has one row and neither slot is any wide.
    BOOL IsEmptyCase() const;

    void MeasureLayout() override;
    // Measures as if the largest line height of the slots were the given one.
    void MeasureAtLineHeight(int nLineHeight);
    void PlaceInRect(RECT rc) override;
    void DrawDecorations(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    LONG ApplyWholeTextFont(const CFontInfo* pFont, DWORD dwMask) override;

protected:
    explicit CHorizontalBraceEqu(BOOL bOver);
    LONG OnCreate(LPARAM lParam);

private:
    void SizeBand(int nLineHeight);
    void DrawRotatedGlyph(CDC* pDC, RECT rcBand) const;

    BOOL m_bOver;
};

class CBracketEqu15 : public CHorizontalBraceEqu {
    DECLARE_DYNCREATE(CBracketEqu15)
    DECLARE_OBJECT_TYPEID(31115)

public:
    CBracketEqu15() : CHorizontalBraceEqu(TRUE) {}
};

class CBracketEqu16 : public CHorizontalBraceEqu {
    DECLARE_DYNCREATE(CBracketEqu16)
    DECLARE_OBJECT_TYPEID(31116)

public:
    CBracketEqu16() : CHorizontalBraceEqu(FALSE) {}
};
