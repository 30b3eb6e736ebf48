/*
 * Implements the fraction, radical and division templates as one class whose behaviour depends on
 * a member number, with a thin subclass registered for each. The number selects a row of design
 * constants, which sets the parameter count and starting values, and decides how many slots
 * OnCreate makes. SlotPercent gives a slot's text scale both at creation and when a font is
 * applied to the whole formula. Slot order and the answers to neighbouring radicals also branch on
 * the number.
 */
#include "formula/FractionEqu.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "text/FontInfo.h"
#include "text/TextMessages.h"

IMPLEMENT_DYNAMIC(CFractionEqu, CEquationTemplate)
IMPLEMENT_DYNCREATE(CFractionEqu01, CFractionEqu)
IMPLEMENT_DYNCREATE(CFractionEqu02, CFractionEqu)
IMPLEMENT_DYNCREATE(CFractionEqu03, CFractionEqu)
IMPLEMENT_DYNCREATE(CFractionEqu04, CFractionEqu)
IMPLEMENT_DYNCREATE(CFractionEqu05, CFractionEqu)
IMPLEMENT_DYNCREATE(CFractionEqu07, CFractionEqu)
IMPLEMENT_DYNCREATE(CFractionEqu08, CFractionEqu)
IMPLEMENT_DYNCREATE(CFractionEqu09, CFractionEqu)
IMPLEMENT_DYNCREATE(CFractionEqu10, CFractionEqu)
IMPLEMENT_DYNCREATE(CFractionEqu11, CFractionEqu)
IMPLEMENT_DYNCREATE(CFractionEqu12, CFractionEqu)
IMPLEMENT_DYNCREATE(CFractionEqu13, CFractionEqu)
IMPLEMENT_DYNCREATE(CFractionEqu14, CFractionEqu)
IMPLEMENT_DYNCREATE(CFractionEqu15, CFractionEqu)
BIND_OBJECT_TYPE(CFractionEqu01);
BIND_OBJECT_TYPE(CFractionEqu02);
BIND_OBJECT_TYPE(CFractionEqu03);
BIND_OBJECT_TYPE(CFractionEqu04);
BIND_OBJECT_TYPE(CFractionEqu05);
BIND_OBJECT_TYPE(CFractionEqu07);
BIND_OBJECT_TYPE(CFractionEqu08);
BIND_OBJECT_TYPE(CFractionEqu09);
BIND_OBJECT_TYPE(CFractionEqu10);
BIND_OBJECT_TYPE(CFractionEqu11);
BIND_OBJECT_TYPE(CFractionEqu12);
BIND_OBJECT_TYPE(CFractionEqu13);
BIND_OBJECT_TYPE(CFractionEqu14);
BIND_OBJECT_TYPE(CFractionEqu15);

BEGIN_OBJECT_MESSAGE_MAP(CFractionEqu, CEquationTemplate)
    ON_OBJECT_MESSAGE(kMsgTextCreate, kObjSig_l_l, OnCreate)
END_OBJECT_MESSAGE_MAP()

namespace fraction_equ {

constexpr int kFullScale = 100;
// Angles are in hundredths of a degree, so a full turn is 36000 and 18000 corresponds to pi.
constexpr int kFullTurn = 36000;
constexpr double kMinTangent = 0.01;
constexpr double kPi = 3.14159265358979323846;
constexpr WORD kFirstFormulaType = 31000;
constexpr WORD kLastFormulaType = 34000;

// The design constants of each member, in stored order.
const std::vector<int>& DefaultsOf(int nMember)
{
    // The row index is the member number; rows 0 and 6 are empty because no subclass here has
    // those numbers. A row's length becomes the parameter count and must not exceed kMaxParams.
    static const std::vector<int> kMembers[16] = {
        {},
        {10, 20, 40, 0, 0, 20, 40},
        {10, 20, 40, 0, 0, 20, 80, 58},
        {10, 6000, 20, 20, 20, 20, 80, 80},
        {10, 6000, 20, 40, 20, 20, 80, 80, 58},
        {10, 6000, 20, 20, 20, 20, 20, 20},
        {},
        {10, 20, 20, 20, 20, 120, 100, 30},
        {10, 20, 20, 20, 20, 120, 100, 30, 20, 58},
        {10, 20, 10, 20, 20, 80, 40, 0},
        {10, 20, 10, 20, 20, 80, 80},
        {10, 20, 20, 20, 20, 0, 0},
        {10, 20, 20, 20, 20, 0, 0},
        {10, 20, 20, 20, 20, 0, 0},
        {10, 20, 20, 20, 20, 0, 0},
        {10, 20, 0, 20, 20, 0, 0},
    };
    // A number outside the table takes the nearest row: 20 gets row 15, and -1 gets the empty row
    // 0.
    return kMembers[std::clamp(nMember, 0, 15)];
}

} // namespace fraction_equ

CFractionEqu::CFractionEqu(int nMember)
    : CEquationTemplate(static_cast<int>(fraction_equ::DefaultsOf(nMember).size()), EquationParamForm::Words),
      m_nMember(nMember)
{
    const std::vector<int>& arrDefaults = fraction_equ::DefaultsOf(nMember);
    // The copy fits the array because the longest row has ten values and the array holds twelve.
    std::copy(arrDefaults.begin(), arrDefaults.end(), m_arrParams.begin());
}

// Returns the text scale of a slot in percent, where 0 means that ApplyWholeTextFont passes the
// font on unscaled. In member 8 only slot 1, the index, is scaled.
int CFractionEqu::SlotPercent(int nSlot) const
{
    switch (m_nMember) {
    case 2:
        return GetParam(kStackPercent);
    case 4:
        return GetParam(kSlantPercent);
    case 8:
        return nSlot == 1 ? GetParam(kIndexPercent) : 0;
    default:
        return 0;
    }
}

// Fractions, the n-th root and the division with quotient have two slots, the rest one.
LONG CFractionEqu::OnCreate(LPARAM lParam)
{
    // The base must succeed before slots are made. As here, a slot that cannot be made ends
    // creation with -1, and the slots added before it stay in the formula.
    if (CDrawableObj::OnCreate(lParam) == -1)
        return -1;
    const int nSlots = m_nMember <= 5 || m_nMember == 8 || m_nMember == 10 ? 2 : 1;
    for (int i = 0; i < nSlots; ++i) {
        CDrawableObj* pSlot = NewTextSlot(SlotPercent(i));
        if (pSlot == nullptr)
            return -1;
        AddSlot(pSlot);
    }
    SetActiveChild(GetSlot(0));
    return 0;
}

// The scaled slots take the font at their percentage, the others as it is; the n-th root's
// index goes first.
LONG CFractionEqu::ApplyWholeTextFont(const CFontInfo* pFont, DWORD dwMask)
{
    if (pFont == nullptr)
        return 0;
    // Members without a scaled slot leave the whole job to the base class.
    if (SlotPercent(0) == 0 && SlotPercent(1) == 0)
        return CEquation::ApplyWholeTextFont(pFont, dwMask);
    const int arrOrder[2] = {m_nMember == 8 ? 1 : 0, m_nMember == 8 ? 0 : 1};
    for (int nSlot : arrOrder) {
        CDrawableObj* pSlot = GetSlot(nSlot);
        if (pSlot == nullptr)
            continue;
        // Each slot gets a fresh copy, so the percentages do not compound and the caller's font
        // stays unchanged.
        CFontInfo scaled(*pFont);
        // The height is multiplied before the division by 100: a height of 100 at 58 percent
        // becomes 58. The width is passed on as it is.
        if (const int nPercent = SlotPercent(nSlot); nPercent != 0)
            scaled.SetSize(pFont->GetHeight() * nPercent / fraction_equ::kFullScale, pFont->GetWidth());
        // The message carries a pointer to a local that ends with this pass, so the slot has to
        // take what it needs during the call.
        pSlot->SendObjectMessage(kMsgWholeTextFont, reinterpret_cast<WPARAM>(&scaled), static_cast<LPARAM>(dwMask));
    }
    return 1;
}

// The division with quotient is entered at the dividend and left after the quotient.
CDrawableObj* CFractionEqu::GetFirstSlot() const
{
    return m_nMember == 10 ? GetSlot(1) : CEquation::GetFirstSlot();
}

CDrawableObj* CFractionEqu::GetNextSlot(const CDrawableObj* pSlot) const
{
    if (m_nMember != 10)
        return CEquation::GetNextSlot(pSlot);
    // The order runs from slot 1 to slot 0 and then ends; null tells the caller that no slot
    // follows.
    return pSlot == GetSlot(1) ? GetSlot(0) : nullptr;
}

double CFractionEqu::SlantTangent(int nAngle)
{
    // The remainder keeps the sign of the angle, so a negative one is lifted by a full turn:
    // -30000 becomes 6000, or 60 degrees, with a tangent of about 1.73.
    int nReduced = nAngle % fraction_equ::kFullTurn;
    if (nReduced < 0)
        nReduced += fraction_equ::kFullTurn;
    const double k = std::tan(nReduced * fraction_equ::kPi / 18000.0);
    // Flat and falling slopes are refused and replaced by the default angle's tangent: 0 gives 0,
    // below the minimum, and 12000 gives a negative value. The result is therefore not near zero
    // for callers that divide by it.
    if (std::isfinite(k) && k >= fraction_equ::kMinTangent)
        return k;
    return std::tan(kDefaultAngle * fraction_equ::kPi / 18000.0);
}

int CFractionEqu::SignKindOf(WORD wTypeId)
{
    // Tested first because both types also lie inside the range below. Types 31207 to 31211 and
    // 31213 give 2, and types outside the range give 0.
    if (wTypeId == 31212 || wTypeId == 31214)
        return 1;
    return wTypeId >= 31207 && wTypeId <= 31214 ? 2 : 0;
}

int CFractionEqu::QueryRadicalNeighbour(CDrawableObj* pOther, RECT* pBounds, int* pGap)
{
    // Only members 7 to 14 answer here; the others use the base class's reply.
    if (m_nMember < 7 || m_nMember > 14)
        return CEquation::QueryRadicalNeighbour(pOther, pBounds, pGap);
    if (pOther == nullptr || pOther->GetTypeId() < fraction_equ::kFirstFormulaType ||
        pOther->GetTypeId() > fraction_equ::kLastFormulaType)
        return 1;
    // Signs match only within one kind: 31207 accepts 31213 but not 31212. A reply of 1 leaves the
    // caller's bounds and gap untouched.
    if (SignKindOf(pOther->GetTypeId()) != SignKindOf(GetTypeId()))
        return 1;
    // Asked about itself, the formula's text answers 1 and so does the formula.
    if (pOther == this)
        return 1;
    // Both outputs are optional; a reply of 0 means that those asked for have been filled in.
    if (pBounds != nullptr)
        GetBounds(pBounds);
    if (pGap != nullptr)
        *pGap = GetParam(kSignGap);
    return 0;
}
