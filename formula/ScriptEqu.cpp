/*
 * Lays out fifteen kinds of script template with one class whose code branches on m_nMember. The
 * constructor loads the member's default parameters, and OnCreate makes its one to three text
 * slots. MeasureLayout reads the slots' current boxes, so they have to be measured beforehand, and
 * reports an outer rectangle with a baseline offset; PlaceInRect then spreads the slots over the
 * rectangle it is given. Both steps rely on the same margins, gaps and overlaps, so a formula
 * changed in one has to be changed in the other.
 */
#include "formula/ScriptEqu.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "framework/CmdObject.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "platform/gdi/SaturatedMath.h"
#include "text/FontInfo.h"
#include "text/MulTextObj.h"
#include "text/TextEditRow.h"
#include "text/TextMessages.h"

IMPLEMENT_DYNAMIC(CScriptEqu, CEquationTemplate)
IMPLEMENT_DYNCREATE(CScriptEqu01, CScriptEqu)
IMPLEMENT_DYNCREATE(CScriptEqu02, CScriptEqu)
IMPLEMENT_DYNCREATE(CScriptEqu03, CScriptEqu)
IMPLEMENT_DYNCREATE(CScriptEqu04, CScriptEqu)
IMPLEMENT_DYNCREATE(CScriptEqu05, CScriptEqu)
IMPLEMENT_DYNCREATE(CScriptEqu06, CScriptEqu)
IMPLEMENT_DYNCREATE(CScriptEqu07, CScriptEqu)
IMPLEMENT_DYNCREATE(CScriptEqu08, CScriptEqu)
IMPLEMENT_DYNCREATE(CScriptEqu09, CScriptEqu)
IMPLEMENT_DYNCREATE(CScriptEqu10, CScriptEqu)
IMPLEMENT_DYNCREATE(CScriptEqu11, CScriptEqu)
IMPLEMENT_DYNCREATE(CScriptEqu12, CScriptEqu)
IMPLEMENT_DYNCREATE(CScriptEqu13, CScriptEqu)
IMPLEMENT_DYNCREATE(CScriptEqu14, CScriptEqu)
IMPLEMENT_DYNCREATE(CScriptEqu15, CScriptEqu)
BIND_OBJECT_TYPE(CScriptEqu01);
BIND_OBJECT_TYPE(CScriptEqu02);
BIND_OBJECT_TYPE(CScriptEqu03);
BIND_OBJECT_TYPE(CScriptEqu04);
BIND_OBJECT_TYPE(CScriptEqu05);
BIND_OBJECT_TYPE(CScriptEqu06);
BIND_OBJECT_TYPE(CScriptEqu07);
BIND_OBJECT_TYPE(CScriptEqu08);
BIND_OBJECT_TYPE(CScriptEqu09);
BIND_OBJECT_TYPE(CScriptEqu10);
BIND_OBJECT_TYPE(CScriptEqu11);
BIND_OBJECT_TYPE(CScriptEqu12);
BIND_OBJECT_TYPE(CScriptEqu13);
BIND_OBJECT_TYPE(CScriptEqu14);
BIND_OBJECT_TYPE(CScriptEqu15);

BEGIN_OBJECT_MESSAGE_MAP(CScriptEqu, CEquationTemplate)
    ON_OBJECT_MESSAGE(kMsgTextCreate, kObjSig_l_l, OnCreate)
END_OBJECT_MESSAGE_MAP()

namespace script_equ {

using Long = std::int64_t;

constexpr int kFullScale = 100;
// The stacked slots of the centred members overlap by this share of the largest line height.
constexpr int kStackOverlapDivisor = 6;

// The defaults of each member, in field order; the first nStored of them are stored.
struct Defaults {
    int nStored;
    std::int32_t arr[CScriptEqu::kParamCount];
};
// Read the columns against the Param enum: here the horizontal margin is 10, the script scale 58
// percent and the script shift 70 percent. A value inserted into the enum would shift the meaning
// of all these tables.
constexpr Defaults kRaised = {9, {20, 10, 200, 0, 40, 120, 40, 58, 70, 0}};
constexpr Defaults kLowered = {9, {20, 10, 200, 0, 40, 120, 40, 58, 45, 0}};
constexpr Defaults kBoth = {10, {20, 10, 200, 0, 40, 120, 40, 58, 70, 45}};
constexpr Defaults kCentred = {8, {20, 20, 40, 20, 0, 80, 80, 58, 0, 0}};
constexpr Defaults kUpperLimit = {9, {20, 10, 10, 0, 20, 120, 40, 58, 86, 0}};
constexpr Defaults kLowerLimit = {9, {20, 10, 10, 0, 20, 120, 40, 58, 46, 0}};
constexpr Defaults kBothLimits = {10, {20, 20, 10, 10, 0, 120, 40, 58, 86, 76}};

const Defaults& DefaultsOf(int nMember)
{
    switch (nMember) {
    case 1:
    case 4:
        return kRaised;
    case 2:
    case 5:
        return kLowered;
    case 3:
    case 6:
        return kBoth;
    case 10:
        return kUpperLimit;
    case 11:
        return kLowerLimit;
    case 12:
        return kBothLimits;
    default:
        return kCentred;
    }
}

int SlotCountOf(int nMember)
{
    switch (nMember) {
    case 1:
    case 2:
    case 4:
    case 5:
        return 1;
    case 3:
    case 6:
    case 7:
    case 8:
    case 10:
    case 11:
    case 13:
    case 14:
        return 2;
    default:
        return 3;
    }
}

struct Box {
    // d is the baseline's height above the bottom edge, so the centred and right-limit
    // measurements add to it whatever they put under the base. The 64-bit fields let coordinates
    // be added and multiplied by percentages without overflow.
    Long l = 0, t = 0, r = 0, b = 0, d = 0;
    Long W() const { return r - l; }
    Long H() const { return b - t; }
};

Box SlotBoxOf(CDrawableObj* pSlot)
{
    Box box;
    // A missing slot counts as an empty box at the origin, so the measurements need no null
    // checks.
    if (pSlot == nullptr)
        return box;
    RECT rc{};
    pSlot->GetBounds(&rc);
    box = Box{rc.left, rc.top, rc.right, rc.bottom, pSlot->GetBaselineOffset()};
    return box;
}

// The line height of the font in effect where the slot's first or last row starts; an empty
// slot answers the size it is measured with.
Long RowFontHeight(CDrawableObj* pSlot, bool bLast)
{
    auto* pText = dynamic_cast<CMulTextObj*>(pSlot);
    if (pText == nullptr)
        return 0;
    if (pText->GetLength() == 0 || pText->GetRowCount() == 0)
        return pText->GetMaxFontSize();
    int nPos = 0;
    if (bLast) {
        for (int i = 0; i + 1 < pText->GetRowCount(); ++i)
            nPos += pText->GetRow(i)->GetCount();
    }
    // When the last row is empty, the sum can equal the text length and point past the last
    // character; the clamp steps back onto it. Rows of 4 and 0 characters in a text of length 4
    // give 4, clamped to 3.
    nPos = std::clamp(nPos, 0, pText->GetLength() - 1);
    const CFontInfo* pFont = pText->GetFontAt(nPos);
    return pFont != nullptr ? pFont->GetLineHeight() : pText->GetMaxFontSize();
}

Long First(CDrawableObj* pSlot) { return RowFontHeight(pSlot, false); }
Long Last(CDrawableObj* pSlot) { return RowFontHeight(pSlot, true); }

// The slot keeps its size with its top-left corner at the point.
void PlaceSlot(CDrawableObj* pSlot, Long x, Long y)
{
    if (pSlot == nullptr)
        return;
    const Box box = script_equ::SlotBoxOf(pSlot);
    pSlot->PlaceInRect(RECT{SaturatedInt(x), SaturatedInt(y), SaturatedInt(x + box.W()), SaturatedInt(y + box.H())});
}

// Slot indices in the order GetNextSlot walks them. For member 12 the caret goes from the lower
// limit, slot 2, to the upper one, slot 1, and last to the operator.
constexpr int kOrderSingle[] = {0};
constexpr int kOrderSideScripts[] = {1, 0};
constexpr int kOrderTwo[] = {0, 1};
constexpr int kOrderCentredBoth[] = {0, 2, 1};
constexpr int kOrderOneLimit[] = {1, 0};
constexpr int kOrderTwoLimits[] = {2, 1, 0};

} // namespace script_equ

using ScriptLong = script_equ::Long;
using ScriptBox = script_equ::Box;

// The base class is built before m_nMember is set, so the defaults are looked up from the
// argument.
CScriptEqu::CScriptEqu(int nMember)
    : CEquationTemplate(script_equ::DefaultsOf(nMember).nStored, EquationParamForm::Words), m_nMember(nMember)
{
    const auto& defaults = script_equ::DefaultsOf(nMember);
    std::copy(std::begin(defaults.arr), std::end(defaults.arr), m_arrParams.begin());
}

LONG CScriptEqu::OnCreate(LPARAM lParam)
{
    if (CDrawableObj::OnCreate(lParam) == -1)
        return -1;
    for (int i = 0; i < script_equ::SlotCountOf(m_nMember); ++i) {
        CDrawableObj* pSlot = NewTextSlot(IsScaledSlot(i) ? GetParam(kScriptScale) : 0);
        if (pSlot == nullptr)
            return -1;
        AddSlot(pSlot);
    }
    // Slot 0 becomes active even where the caret order starts elsewhere, as in members 3, 6 and 10
    // to 15.
    SetActiveChild(GetSlot(0));
    return 0;
}

LONG CScriptEqu::ApplyWholeTextFont(const CFontInfo* pFont, DWORD dwMask)
{
    if (pFont == nullptr)
        return 0;
    // Only the height is scaled; the width is passed on as it is. A height of 100 at the default
    // 58 percent becomes 58.
    CFontInfo scaled(*pFont);
    scaled.SetSize(pFont->GetHeight() * GetParam(kScriptScale) / script_equ::kFullScale, pFont->GetWidth());
    for (int i = 0; i < GetSlotCount(); ++i) {
        const CFontInfo* pFor = IsScaledSlot(i) ? &scaled : pFont;
        // The scaled font is a local that dies when this method returns, so a slot must copy what
        // it wants to keep from the pointer.
        GetSlot(i)->SendObjectMessage(kMsgWholeTextFont, reinterpret_cast<WPARAM>(pFor), static_cast<LPARAM>(dwMask));
    }
    return 1;
}

// ---- the caret's order

const int* CScriptEqu::SlotOrder(int* pnCount) const
{
    using namespace script_equ;
    switch (m_nMember) {
    case 3:
    case 6:
        *pnCount = static_cast<int>(std::size(kOrderSideScripts));
        return kOrderSideScripts;
    case 9:
        *pnCount = static_cast<int>(std::size(kOrderCentredBoth));
        return kOrderCentredBoth;
    case 10:
    case 11:
    case 13:
    case 14:
        *pnCount = static_cast<int>(std::size(kOrderOneLimit));
        return kOrderOneLimit;
    case 12:
    case 15:
        *pnCount = static_cast<int>(std::size(kOrderTwoLimits));
        return kOrderTwoLimits;
    case 7:
    case 8:
        *pnCount = static_cast<int>(std::size(kOrderTwo));
        return kOrderTwo;
    default:
        *pnCount = static_cast<int>(std::size(kOrderSingle));
        return kOrderSingle;
    }
}

CDrawableObj* CScriptEqu::GetFirstSlot() const
{
    int nCount = 0;
    const int* pOrder = SlotOrder(&nCount);
    return GetSlot(pOrder[0]);
}

// Null ends the walk, both after the last slot of the order and for an object that is not one of
// the slots.
CDrawableObj* CScriptEqu::GetNextSlot(const CDrawableObj* pSlot) const
{
    const int nIndex = IndexOfSlot(pSlot);
    if (nIndex < 0)
        return nullptr;
    int nCount = 0;
    const int* pOrder = SlotOrder(&nCount);
    for (int i = 0; i + 1 < nCount; ++i)
        if (pOrder[i] == nIndex)
            return GetSlot(pOrder[i + 1]);
    return nullptr;
}

// ---- sizing

CScriptEqu::NeighbourMetrics CScriptEqu::QueryNeighbour() const
{
    NeighbourMetrics metrics;
    auto* pParent = dynamic_cast<CDrawableObj*>(GetParent());
    if (pParent == nullptr)
        return metrics;
    // Members 4 to 6 stand in front of their character and ask about the one after them; 1 to 3
    // ask about the one before.
    const bool bFollowing = m_nMember >= 4 && m_nMember <= 6;
    // The array starts with the default metrics, so a parent that leaves it untouched still yields
    // 1, 1, 1. The template passes its own pointer to say whose neighbour is wanted.
    LONG arr[3] = {metrics.nHeight, metrics.nAscent, metrics.nInternalLeading};
    pParent->SendObjectMessage(bFollowing ? kObjMsgMetricsAfter : kObjMsgMetricsBefore,
                               reinterpret_cast<WPARAM>(const_cast<CScriptEqu*>(this)), reinterpret_cast<LPARAM>(arr));
    metrics.nHeight = static_cast<std::int32_t>(arr[0]);
    metrics.nAscent = static_cast<std::int32_t>(arr[1]);
    metrics.nInternalLeading = static_cast<std::int32_t>(arr[2]);
    return metrics;
}

void CScriptEqu::MeasureLayout()
{
    switch (m_nMember) {
    case 1:
    case 2:
    case 4:
    case 5:
        MeasureSideScript(QueryNeighbour());
        break;
    case 3:
    case 6:
        MeasureTwoSideScripts(QueryNeighbour());
        break;
    case 10:
    case 11:
    case 12:
        MeasureRightLimits();
        break;
    default:
        MeasureCentred();
        break;
    }
}

// The rectangle is the slot plus its margins; the neighbour affects only the baseline offset,
// measured up from the bottom. For a raised script, a last line height of 100 at 70 percent with
// ascent 80 and leading 10 gives 70 - 80 + 10 = 0. A larger ascent makes the value smaller, even
// negative, which lifts the script.
void CScriptEqu::MeasureSideScript(const NeighbourMetrics& n)
{
    const ScriptBox S = script_equ::SlotBoxOf(GetSlot(0));
    const ScriptLong hM = GetParam(kHorizontalMargin), vM = GetParam(kVerticalMargin), P = GetParam(kScriptShift);
    const ScriptLong L = S.l - hM, T = S.t - vM, R = S.r + hM, B = S.b + vM;
    const bool bRaised = m_nMember == 1 || m_nMember == 4;
    ScriptLong nDescent = 0;
    if (bRaised) {
        nDescent = script_equ::Last(GetSlot(0)) * P / script_equ::kFullScale - n.nAscent + n.nInternalLeading;
    } else {
        // A lowered script hangs from its first line: a box 110 high with a line height of 100 at
        // 45 percent gives 110 - 45 = 65. A neighbour without internal leading adds its descent,
        // so height 120 and ascent 95 make it 90.
        const ScriptLong r = script_equ::First(GetSlot(0)) * P / script_equ::kFullScale;
        nDescent = (B - T) - r + (n.nInternalLeading == 0 ? ScriptLong(n.nHeight) - n.nAscent : 0);
    }
    SetMeasured(MakeRect(L, T, R, B), SaturatedInt(nDescent));
}

void CScriptEqu::MeasureTwoSideScripts(const NeighbourMetrics& n)
{
    const ScriptBox S = script_equ::SlotBoxOf(GetSlot(0)), U = script_equ::SlotBoxOf(GetSlot(1));
    const ScriptLong hM = GetParam(kHorizontalMargin), vM = GetParam(kVerticalMargin);
    const ScriptLong nLast = script_equ::Last(GetSlot(0));
    const ScriptLong r1 = nLast * GetParam(kScriptShift) / script_equ::kFullScale;
    const ScriptLong r2 = nLast * GetParam(kLowerShift) / script_equ::kFullScale;
    const ScriptLong Dn = ScriptLong(n.nHeight) - n.nAscent;
    // Both scripts and the character's height are added up, less the two overlaps. Scripts 60 high
    // with a line height of 60, no vertical margin, and a neighbour of height 120, ascent 90 and
    // leading 10 give 60 + 60 + 120 - 10 - 42 - 27 = 161, then 131 once the descent of 30 comes
    // off.
    ScriptLong Ht = S.H() + U.H() + 2 * vM + n.nHeight - n.nInternalLeading - r1 - r2;
    if (n.nInternalLeading != 0)
        Ht -= Dn;
    const ScriptBox& wider = S.W() > U.W() ? S : U;
    // The neighbour's descent counts in both the height and this offset when its internal leading
    // is 0, and in neither otherwise, so the two tests have to stay in step. The example's offset
    // is 60 - 27 = 33.
    SetMeasured(MakeRect(wider.l - hM, 0, wider.r + hM, Ht), SaturatedInt(U.H() - r2 + (n.nInternalLeading == 0 ? Dn : 0)));
}

ScriptLong CScriptEqu::StackGap() const
{
    // With the default stack gap of 0 and a largest line height of 60 the result is -10, so
    // callers have to cope with a negative gap that makes the slots overlap.
    return ScriptLong(GetParam(kStackGap)) - GetMaxFontHeight() / script_equ::kStackOverlapDivisor;
}

void CScriptEqu::MeasureCentred()
{
    const bool bOver = m_nMember == 7 || m_nMember == 13;
    const bool bUnder = m_nMember == 8 || m_nMember == 14;
    const ScriptBox Bs = script_equ::SlotBoxOf(GetSlot(0)), X = script_equ::SlotBoxOf(GetSlot(1));
    const ScriptLong hM = GetParam(kHorizontalMargin), vM = GetParam(kVerticalMargin), g = StackGap();
    if (bOver || bUnder) {
        const ScriptBox& wider = X.W() > Bs.W() ? X : Bs;
        // Only what lies under the base moves the baseline. With a script 60 and a base 100 high,
        // base offset 25, margin 20 and gap -10, both cases are 190 high; the offset is 45 with
        // the script over and 95 with it under.
        if (bOver)
            SetMeasured(MakeRect(wider.l - hM, X.t - vM, wider.r + hM, X.b + g + Bs.H() + vM), SaturatedInt(Bs.d + vM));
        else
            SetMeasured(MakeRect(wider.l - hM, Bs.t - vM, wider.r + hM, Bs.b + g + X.H() + vM),
                        SaturatedInt(Bs.d + g + X.H() + vM));
        return;
    }
    const ScriptBox& O = X;
    const ScriptBox U = script_equ::SlotBoxOf(GetSlot(2));
    const ScriptBox& first = O.W() < Bs.W() ? Bs : O;
    const ScriptBox& wider = U.W() < first.W() ? first : U;
    SetMeasured(MakeRect(wider.l - hM, Bs.t - (O.H() + vM + g), wider.r + hM, Bs.b + g + U.H() + vM),
                SaturatedInt(Bs.d + g + U.H() + vM));
}

void CScriptEqu::MeasureRightLimits()
{
    const ScriptBox Bs = script_equ::SlotBoxOf(GetSlot(0)), X = script_equ::SlotBoxOf(GetSlot(1));
    const ScriptLong hM = GetParam(kHorizontalMargin), vM = GetParam(kVerticalMargin), G = GetParam(kLimitGap);
    const ScriptLong P = GetParam(kScriptShift);
    if (m_nMember == 10) {
        // The overlap lets the limit sink beside the operator's top: a limit 60 high with a line
        // height of 60 at 86 percent overlaps by 51, so with no vertical margin the box rises only
        // 9 above the operator.
        const ScriptLong r = script_equ::Last(GetSlot(1)) * P / script_equ::kFullScale;
        SetMeasured(MakeRect(Bs.l - hM, Bs.t - (X.H() + vM - r), Bs.r + G + hM + X.W(), Bs.b + vM), SaturatedInt(Bs.d + vM));
        return;
    }
    if (m_nMember == 11) {
        const ScriptLong r = script_equ::Last(GetSlot(0)) * P / script_equ::kFullScale;
        SetMeasured(MakeRect(Bs.l - hM, Bs.t - vM, Bs.r + G + hM + X.W(), Bs.b + X.H() + vM - r),
                    SaturatedInt(Bs.d + X.H() + vM - r));
        return;
    }
    const ScriptBox& O = X;
    const ScriptBox U = script_equ::SlotBoxOf(GetSlot(2));
    const ScriptLong r1 = script_equ::Last(GetSlot(1)) * P / script_equ::kFullScale;
    const ScriptLong r2 = script_equ::First(GetSlot(2)) * GetParam(kLowerShift) / script_equ::kFullScale;
    const ScriptLong C = std::max(O.W(), U.W());
    SetMeasured(MakeRect(Bs.l - hM, Bs.t - (O.H() + vM - r1), Bs.r + G + hM + C, Bs.b + U.H() + vM - r2),
                SaturatedInt(Bs.d + U.H() + vM - r2));
}

// ---- placement

void CScriptEqu::PlaceInRect(RECT rc)
{
    CEquation::PlaceInRect(rc);
    switch (m_nMember) {
    case 10:
    case 11:
    case 12:
        PlaceRightLimits(rc);
        break;
    default:
        if (m_nMember <= 6)
            PlaceSideScripts(rc);
        else
            PlaceCentred(rc);
        break;
    }
}

void CScriptEqu::PlaceSideScripts(RECT rc)
{
    const ScriptLong hM = GetParam(kHorizontalMargin), vM = GetParam(kVerticalMargin);
    // A single script is given all of rc inside the margins, so its size follows the rectangle.
    // The pairs below keep their own sizes and are pinned to the top and bottom edges instead.
    if (m_nMember != 3 && m_nMember != 6) {
        if (CDrawableObj* pSlot = GetSlot(0))
            pSlot->PlaceInRect(MakeRect(rc.left + hM, rc.top + vM, rc.right - hM, rc.bottom - vM));
        return;
    }
    const ScriptBox S = script_equ::SlotBoxOf(GetSlot(0)), U = script_equ::SlotBoxOf(GetSlot(1));
    // Member 6 aligns both scripts right, against the character that follows; member 3 aligns them
    // left, against the one before.
    const bool bRight = m_nMember == 6;
    script_equ::PlaceSlot(GetSlot(0), bRight ? rc.right - hM - S.W() : rc.left + hM, rc.top + vM);
    script_equ::PlaceSlot(GetSlot(1), bRight ? rc.right - hM - U.W() : rc.left + hM, rc.bottom - vM - U.H());
}

void CScriptEqu::PlaceCentred(RECT rc)
{
    const ScriptLong vM = GetParam(kVerticalMargin), g = StackGap();
    const ScriptLong cx = (ScriptLong(rc.left) + rc.right) / 2;
    int arrOrder[3] = {0, 1, 2};
    int nCount = 2;
    if (m_nMember == 7 || m_nMember == 13) {
        arrOrder[0] = 1;
        arrOrder[1] = 0;
    } else if (m_nMember == 9 || m_nMember == 15) {
        arrOrder[0] = 1;
        arrOrder[1] = 0;
        nCount = 3;
    }
    ScriptLong y = rc.top + vM;
    for (int i = 0; i < nCount; ++i) {
        CDrawableObj* pSlot = GetSlot(arrOrder[i]);
        if (pSlot == nullptr)
            continue;
        const ScriptBox X = script_equ::SlotBoxOf(pSlot);
        // The right edge is built from the left one so that an odd width survives the halving: a
        // width of 5 about 50 runs from 48 to 53.
        pSlot->PlaceInRect(MakeRect(cx - X.W() / 2, y, cx - X.W() / 2 + X.W(), y + X.H()));
        y += X.H() + g;
    }
}

void CScriptEqu::PlaceRightLimits(RECT rc)
{
    const ScriptLong hM = GetParam(kHorizontalMargin), vM = GetParam(kVerticalMargin), G = GetParam(kLimitGap);
    const ScriptBox Bs = script_equ::SlotBoxOf(GetSlot(0)), X = script_equ::SlotBoxOf(GetSlot(1));
    if (m_nMember == 10) {
        script_equ::PlaceSlot(GetSlot(0), rc.left + hM, rc.bottom - vM - Bs.H());
        script_equ::PlaceSlot(GetSlot(1), rc.right - hM - X.W(), rc.top + vM);
        return;
    }
    if (m_nMember == 11) {
        script_equ::PlaceSlot(GetSlot(0), rc.left + hM, rc.top + vM);
        script_equ::PlaceSlot(GetSlot(1), rc.right - hM - X.W(), rc.bottom - vM - X.H());
        return;
    }
    const ScriptBox U = script_equ::SlotBoxOf(GetSlot(2));
    // These overlaps have to equal those in MeasureRightLimits; then a rectangle of the measured
    // height leaves the operator exactly its own height. An operator 100 and limits 60 high,
    // margin 10 and overlaps 51 and 45 measure 144, and the operator runs from 19 to 119.
    const ScriptLong r1 = script_equ::Last(GetSlot(1)) * GetParam(kScriptShift) / script_equ::kFullScale;
    const ScriptLong r2 = script_equ::First(GetSlot(2)) * GetParam(kLowerShift) / script_equ::kFullScale;
    const ScriptLong x = rc.left + hM + Bs.W() + G;
    if (CDrawableObj* pUpper = GetSlot(1))
        pUpper->PlaceInRect(MakeRect(x, rc.top + vM, x + X.W(), rc.top + vM + X.H()));
    if (CDrawableObj* pLower = GetSlot(2))
        pLower->PlaceInRect(MakeRect(x, rc.bottom - vM - U.H(), x + U.W(), rc.bottom - vM));
    // The operator is given the span between the limits, whatever its own height.
    if (CDrawableObj* pOperator = GetSlot(0))
        pOperator->PlaceInRect(
            MakeRect(rc.left + hM, rc.top + vM + X.H() - r1, rc.left + hM + Bs.W(), rc.bottom - vM - U.H() + r2));
}
