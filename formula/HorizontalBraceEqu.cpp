/*
 * Stacks two text slots with a horizontal curly brace between them. Creation makes a body and a
 * smaller label, and the over or under flag decides which of them is slot 0, the upper one.
 * Measuring first writes the band's rule, side and depth into the parameters; placing and drawing
 * read them back, so both depend on the last measure. While nothing has width yet, the band is
 * sized from the body's height and the brace is drawn as a turned font glyph instead of a fence
 * glyph.
 */
#include "formula/HorizontalBraceEqu.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "formula/FenceGlyphs.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/FontTypes.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/SaturatedMath.h"
#include "text/FontInfo.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"

IMPLEMENT_DYNAMIC(CHorizontalBraceEqu, CEquationTemplate)
IMPLEMENT_DYNCREATE(CBracketEqu15, CHorizontalBraceEqu)
IMPLEMENT_DYNCREATE(CBracketEqu16, CHorizontalBraceEqu)
BIND_OBJECT_TYPE(CBracketEqu15);
BIND_OBJECT_TYPE(CBracketEqu16);

BEGIN_OBJECT_MESSAGE_MAP(CHorizontalBraceEqu, CEquationTemplate)
    ON_OBJECT_MESSAGE(kMsgTextCreate, kObjSig_l_l, OnCreate)
END_OBJECT_MESSAGE_MAP()

namespace horizontal_brace {

using Long = std::int64_t;

// The values stand in the order of the Param enum. Those for the rule, the brace side and the
// brace depth last only until SizeBand replaces them.
constexpr std::int32_t kDefaults[CHorizontalBraceEqu::kParamCount] = {10, 20, 0, 20, 20, 40, 40, 30, 30, 58};
constexpr int kFullScale = 100;
constexpr int kFarDevice = 1 << 26;
constexpr int kGlyphWeight = 500;
constexpr int kQuarterTurn = 900;
constexpr WCHAR kLeftBrace = 0xF07B;
constexpr WCHAR kRightBrace = 0xF07D;

// Clamps to the 32-bit range before the cast, since converting a double that does not fit the
// integer type is undefined. The fraction is dropped towards zero: -2.7 gives -2.
Long Truncated(double v)
{
    return static_cast<Long>(std::trunc(std::clamp(v, -2147483648.0, 2147483647.0)));
}

} // namespace horizontal_brace

using horizontal_brace::Long;

CHorizontalBraceEqu::CHorizontalBraceEqu(BOOL bOver) : CEquationTemplate(kParamCount, EquationParamForm::Words), m_bOver(bOver)
{
    std::copy(std::begin(horizontal_brace::kDefaults), std::end(horizontal_brace::kDefaults), m_arrParams.begin());
    SetArchivedParamCount(kArchivedParams);
}

// Slot 0 lies above the band: the label of the over-brace, the body of the under-brace. The
// over-brace is typed into at its label first, the under-brace at its body.
LONG CHorizontalBraceEqu::OnCreate(LPARAM lParam)
{
    if (CDrawableObj::OnCreate(lParam) == -1)
        return -1;
    // Both children are made before either becomes a slot. If the label fails, the body is in no
    // slot yet and has to be destroyed here.
    CDrawableObj* pBody = NewTextSlot(0);
    CDrawableObj* pLabel = pBody != nullptr ? NewTextSlot(GetParam(kLabelPercent)) : nullptr;
    if (pLabel == nullptr) {
        if (pBody != nullptr)
            DestroyDrawableObject(pBody);
        return -1;
    }
    AddSlot(m_bOver ? pLabel : pBody);
    AddSlot(m_bOver ? pBody : pLabel);
    SetActiveChild(GetSlot(0));
    return 0;
}

LONG CHorizontalBraceEqu::ApplyWholeTextFont(const CFontInfo* pFont, DWORD dwMask)
{
    if (pFont == nullptr)
        return 0;
    CFontInfo scaled(*pFont);
    // Only the height shrinks, on a copy, so the caller's font stays as it was: a height of 200 at
    // 58 percent gives 116.
    scaled.SetSize(pFont->GetHeight() * GetParam(kLabelPercent) / horizontal_brace::kFullScale, pFont->GetWidth());
    for (int i = 0; i < GetSlotCount(); ++i) {
        const CFontInfo* pSlotFont = GetSlot(i) == GetLabel() ? &scaled : pFont;
        GetSlot(i)->SendObjectMessage(kMsgWholeTextFont, reinterpret_cast<WPARAM>(pSlotFont), static_cast<LPARAM>(dwMask));
    }
    return 1;
}

BOOL CHorizontalBraceEqu::IsEmptyCase() const
{
    // A body that is not a text edit object fails the cast and counts as not empty. SizeBand and
    // DrawDecorations both branch on this result, so the band and its brace follow the same case.
    const auto* pBody = dynamic_cast<const CTextEditObj*>(GetBody());
    const RECT S0 = BoundsOf(GetSlot(0));
    const RECT S1 = BoundsOf(GetSlot(1));
    const Long nWidest = std::max(Long(S0.right) - S0.left, Long(S1.right) - S1.left);
    return pBody != nullptr && pBody->GetRowCount() == 1 && nWidest < 1;
}

// ---- sizing and placement

void CHorizontalBraceEqu::SizeBand(int nLineHeight)
{
    Long T = 0, D = 0, U = 0;
    if (IsEmptyCase()) {
        const RECT rcBody = BoundsOf(GetBody());
        // With a gap of 20, no fence width and a body 170 high, m is 120, giving a depth of 68 and
        // sides of 25. The rule stays 0 in this case.
        const double m = GetParam(kGap) + (Long(rcBody.bottom) - rcBody.top) / 1.7 + GetParam(kFenceWidth);
        D = horizontal_brace::Truncated(m * 563 / 983);
        U = horizontal_brace::Truncated(m * 211 / 983);
    } else {
        T = EquationRuleThickness(nLineHeight);
        D = horizontal_brace::Truncated(nLineHeight * 563.0 / 1966);
        U = horizontal_brace::Truncated(nLineHeight * 211.0 / 1966);
    }
    // An oversized band shrinks in proportion, each part divided by the same old total. Depth 286,
    // sides 107 and rule 20 make 520 and become 192, 72 and 13, in all 349; truncation keeps the
    // sum within the cap.
    if (const Long v = D + T + 2 * U; v > kMaxBandDepth) {
        D = D * kMaxBandDepth / v;
        U = U * kMaxBandDepth / v;
        T = T * kMaxBandDepth / v;
    }
    SetParam(kRule, SaturatedInt(T));
    SetParam(kBraceDepth, SaturatedInt(D));
    SetParam(kBraceSide, SaturatedInt(U));
}

void CHorizontalBraceEqu::MeasureLayout()
{
    MeasureAtLineHeight(GetMaxFontHeight());
}

void CHorizontalBraceEqu::MeasureAtLineHeight(int nLineHeight)
{
    // Must run before the parameters are read below, because it sets three of them.
    SizeBand(nLineHeight);
    const Long T = GetParam(kRule), W = GetParam(kFenceWidth), G = GetParam(kGap), P = GetParam(kPad);
    const Long nBand = T + 2 * Long(GetParam(kBraceSide)) + GetParam(kBraceDepth);
    const RECT S0 = BoundsOf(GetSlot(0));
    const RECT S1 = BoundsOf(GetSlot(1));
    const Long w0 = Long(S0.right) - S0.left, w1 = Long(S1.right) - S1.left, h1 = Long(S1.bottom) - S1.top;
    const RECT& X = w1 < w0 ? S0 : S1;
    const Long nSide = T + W + G;
    // The descent runs from the bottom edge up to the body's baseline, so the under-brace also has
    // to count the band and the label beneath its body.
    const Long nDescent = m_bOver ? GetSlot(1)->GetBaselineOffset() + P : GetSlot(0)->GetBaselineOffset() + nBand + P + h1;
    SetMeasured(MakeRect(X.left - nSide, S0.top - P, X.right + nSide, S0.bottom + nBand + h1 + P), SaturatedInt(nDescent));
}

void CHorizontalBraceEqu::PlaceInRect(RECT rc)
{
    CEquation::PlaceInRect(rc);
    const Long P = GetParam(kPad);
    const Long nBand = GetParam(kRule) + 2 * Long(GetParam(kBraceSide)) + GetParam(kBraceDepth);
    const Long nMid = (Long(rc.left) + rc.right) / 2;
    const RECT S0 = BoundsOf(GetSlot(0));
    const RECT S1 = BoundsOf(GetSlot(1));
    const Long w0 = Long(S0.right) - S0.left, h0 = Long(S0.bottom) - S0.top;
    const Long w1 = Long(S1.right) - S1.left, h1 = Long(S1.bottom) - S1.top;
    // Repeats the vertical order of MeasureAtLineHeight: pad, slot 0, band, slot 1, pad. A change
    // to one needs the same change in the other.
    const Long y0 = rc.top + P;
    GetSlot(0)->PlaceInRect(MakeRect(nMid - w0 / 2, y0, nMid + w0 / 2, y0 + h0));
    const Long y1 = y0 + h0 + nBand;
    GetSlot(1)->PlaceInRect(MakeRect(nMid - w1 / 2, y1, nMid + w1 / 2, y1 + h1));
}

// ---- drawing

void CHorizontalBraceEqu::DrawDecorations(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    const RECT R = ToDevice(pDC, pMapper, m_rcBounds);
    for (LONG nEdge : {R.left, R.top, R.right, R.bottom})
        if (nEdge < -horizontal_brace::kFarDevice || nEdge > horizontal_brace::kFarDevice)
            return;
    const RECT S0 = ToDevice(pDC, pMapper, BoundsOf(GetSlot(0)));
    const Long p = LengthToDevice(pMapper, GetParam(kPad), kEquationAxisY);
    const Long hb = std::clamp(LengthToDevice(pMapper, SaturatedInt(GetBandDepth()), kEquationAxisY), -horizontal_brace::kFarDevice,
                               horizontal_brace::kFarDevice);
    const Long yb = Long(R.top) + (Long(S0.bottom) - S0.top) + p;
    const RECT rcBand = MakeRect(R.left, yb, R.right, yb + hb);
    // A band without width or depth draws nothing.
    if (rcBand.right <= rcBand.left || rcBand.bottom <= rcBand.top)
        return;
    if (IsEmptyCase()) {
        DrawRotatedGlyph(pDC, rcBand);
        return;
    }
    DrawFenceGlyph(m_bOver ? FenceGlyph::OverBrace : FenceGlyph::UnderBrace, rcBand, pDC, m_crColor);
}

// The empty brace: one curly brace of "Symbol" turned a quarter.
void CHorizontalBraceEqu::DrawRotatedGlyph(CDC* pDC, RECT rcBand) const
{
    const Long hb = Long(rcBand.bottom) - rcBand.top;
    CFont font;
    // The quarter turn swaps the axes, so the font height has to span the band's width: a band 340
    // wide asks for 412.
    if (!font.CreateFont(SaturatedInt(horizontal_brace::Truncated((Long(rcBand.right) - rcBand.left) / 0.825)),
                         m_bOver ? 0 : SaturatedInt(hb), horizontal_brace::kQuarterTurn, horizontal_brace::kQuarterTurn,
                         horizontal_brace::kGlyphWeight, 0, 0, 0, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
                         CLIP_CHARACTER_PRECIS, ANTIALIASED_QUALITY, 0, u"Symbol"))
        return;
    // Declared after the font, so it is destroyed first, while the font still exists.
    CDCSaver saved(*pDC);
    pDC->SelectObject(&font);
    pDC->SetTextColor(m_crColor);
    pDC->SetBkMode(TRANSPARENT);
    TEXTMETRICW tm{};
    pDC->GetTextMetrics(&tm);
    // A quarter turn anticlockwise points the tip of a right brace up and that of a left brace
    // down.
    const WCHAR ch = m_bOver ? horizontal_brace::kRightBrace : horizontal_brace::kLeftBrace;
    // Turned text runs upwards from its starting point, so the start lies below the band's top,
    // and the descent becomes a sideways shift.
    pDC->TextOut(SaturatedInt(Long(rcBand.left) - tm.tmDescent), SaturatedInt(Long(rcBand.top) + tm.tmAveCharWidth), &ch, 1);
}
