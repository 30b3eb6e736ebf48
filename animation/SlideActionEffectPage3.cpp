/*
 * Edits how the text of a text box is animated, with all its settings packed into the build's
 * dwTargetOptions. The top four bits hold the grouping, the low 16 bits the interval, and single
 * bits the shape and order options. Handlers that change the grouping or interval write the word
 * first and then call RefreshControls, which sets every control from it. The word is thus the only
 * state, and the controls merely mirror it.
 */
#include "animation/SlideActionEffectPage3.h"

#include <algorithm>

#include "animation/ActionBits.h"
#include "animation/EffectCode.h"
#include "animation/EffectOptionsSheetStrings.h"
#include "animation/SlideActionEffectPageIds.h"
#include "animation/SXBuild.h"
#include "platform/ui/MessageMap.h"

namespace effect_page_text {

// Same order as the strings from IDS_TEXT_GROUPING_FIRST on; OnInitDialog pairs them by index.
constexpr int kGroupingValues[] = {CSlideActionEffectPage3::kGroupAsOneObject, CSlideActionEffectPage3::kGroupAllParagraphs,
                                   CSlideActionEffectPage3::kGroupByFirstLevel};
constexpr DWORD kGroupingMask = 0xF0000000;
constexpr DWORD kIntervalMask = 0x0000FFFF;
constexpr int kIntervalStepMs = 500;
constexpr double kIntervalShownDivisor = 10.0;

} // namespace effect_page_text

BEGIN_MESSAGE_MAP(CSlideActionEffectPage3, CSlideActionEffectPageBase)
    ON_CBN_SELCHANGE(IDC_TEXT_GROUPING, OnGroupingChosen)
    ON_BN_CLICKED(IDC_TEXT_AUTO_INTERVAL, OnAutoInterval)
    ON_EN_KILLFOCUS(IDC_TEXT_INTERVAL, OnIntervalLeft)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TEXT_INTERVAL_SPIN, OnIntervalSpin)
    ON_BN_CLICKED(IDC_TEXT_ANIMATE_SHAPE, OnAnimateShape)
    ON_BN_CLICKED(IDC_TEXT_REVERSE_ORDER, OnReverseOrder)
END_MESSAGE_MAP()

CSlideActionEffectPage3::CSlideActionEffectPage3(CDrawableObj* pObject, SXBuild* pBuild)
    : CSlideActionEffectPageBase(&slide_action_pages::TextPageTemplate(), pObject, pBuild)
{
    slide_action_pages::RegisterPageTemplates();
}

BOOL CSlideActionEffectPage3::OnInitDialog()
{
    CSlideActionEffectPageBase::OnInitDialog();
    m_grouping.SubclassDlgItem(IDC_TEXT_GROUPING, this);
    for (int i = 0; i < static_cast<int>(std::size(effect_page_text::kGroupingValues)); ++i) {
        CString strChoice;
        strChoice.LoadString(IDS_TEXT_GROUPING_FIRST + static_cast<UINT>(i));
        const int nEntry = m_grouping.AddString(strChoice);
        // The cast through INT_PTR keeps the sign, so that the value -1 reads back as -1 from the
        // pointer-sized item data.
        m_grouping.SetItemData(nEntry, static_cast<DWORD_PTR>(static_cast<INT_PTR>(effect_page_text::kGroupingValues[i])));
    }
    RefreshControls();
    return TRUE;
}

// Only the interval waits for the focus to leave, so only it can still be unsaved when the sheet
// is confirmed.
BOOL CSlideActionEffectPage3::OnApply()
{
    if (HasItemFocus(IDC_TEXT_INTERVAL))
        OnIntervalLeft();
    return CSlideActionEffectPageBase::OnApply();
}

// Top bits of 0, 1 and 2 give -1, 0 and 1. The word is unsigned, so the shift brings in no sign
// bits.
int CSlideActionEffectPage3::GetGrouping() const
{
    return static_cast<int>(m_pBuild->dwTargetOptions >> kTextGroupingShift) - 1;
}

// For other target kinds the low bits are not read as an interval, and the result is 0.
int CSlideActionEffectPage3::GetIntervalTenths() const
{
    if (m_pBuild->GetTargetKind() != kTargetTextBox)
        return 0;
    return static_cast<int>(m_pBuild->dwTargetOptions & effect_page_text::kIntervalMask);
}

void CSlideActionEffectPage3::StoreIntervalMs(long long nMs)
{
    using namespace effect_page_text;
    // The clamp comes before the narrowing cast, so that a huge interval stops at 65535 and cannot
    // spill into the option bits above the low 16. A negative one becomes 0.
    const DWORD dwTenths = static_cast<DWORD>(std::clamp<long long>(nMs / kDelayUnitMs, 0, kIntervalMask));
    DWORD& dwOptions = m_pBuild->dwTargetOptions;
    if (m_pBuild->GetTargetKind() == kTargetTextBox)
        dwOptions &= ~kIntervalMask;
    dwOptions |= dwTenths;
    RefreshControls();
}

// Brings all controls in line with the word and writes nothing to it. A stored grouping that is
// not in the list, such as 2, clears the selection but still counts as grouping by paragraphs, so
// the interval stays editable.
void CSlideActionEffectPage3::RefreshControls()
{
    using namespace effect_page_text;
    const int nGrouping = GetGrouping();
    int nSelect = -1;
    for (int i = 0; i < m_grouping.GetCount(); ++i) {
        if (static_cast<int>(static_cast<INT_PTR>(m_grouping.GetItemData(i))) == nGrouping)
            nSelect = i;
    }
    m_grouping.SetCurSel(nSelect);
    const BOOL bByParagraphs = nGrouping >= kGroupByFirstLevel;
    EnableItem(IDC_TEXT_AUTO_INTERVAL, bByParagraphs);
    CheckItem(IDC_TEXT_AUTO_INTERVAL, bByParagraphs);
    EnableItem(IDC_TEXT_INTERVAL, bByParagraphs);
    EnableItem(IDC_TEXT_INTERVAL_SPIN, bByParagraphs);
    // The "0" is for show only: the interval bits stay in the word and reappear when the grouping
    // goes back to paragraphs.
    if (bByParagraphs)
        SetItemText(IDC_TEXT_INTERVAL, effect_page_fields::FormatScaled(GetIntervalTenths(), kIntervalShownDivisor));
    else
        SetItemText(IDC_TEXT_INTERVAL, u"0");
    const DWORD dwOptions = m_pBuild->dwTargetOptions;
    CheckItem(IDC_TEXT_ANIMATE_SHAPE, (dwOptions & kTextOptionAnimateFrame) != 0);
    CheckItem(IDC_TEXT_REVERSE_ORDER, (dwOptions & kTextOptionFrameAfterText) != 0);
    // With the text animated as one object there is no order to reverse.
    EnableItem(IDC_TEXT_REVERSE_ORDER, nGrouping != kGroupAsOneObject);
}

void CSlideActionEffectPage3::OnGroupingChosen()
{
    const int nEntry = m_grouping.GetCurSel();
    if (nEntry < 0)
        return;
    const int nValue = static_cast<int>(static_cast<INT_PTR>(m_grouping.GetItemData(nEntry)));
    if (nValue != GetGrouping()) {
        DWORD& dwOptions = m_pBuild->dwTargetOptions;
        // Adding 1 makes -1 fit an unsigned field: first-level grouping, 1, is stored as
        // 0x20000000 and one object as 0. The mask leaves the interval and the option bits as they
        // are.
        dwOptions = (dwOptions & ~effect_page_text::kGroupingMask) | (static_cast<DWORD>(nValue + 1) << kTextGroupingShift);
    }
    RefreshControls();
}

void CSlideActionEffectPage3::OnAutoInterval()
{
    DWORD& dwOptions = m_pBuild->dwTargetOptions;
    // The old interval has to go before the new bits are OR-ed in: 0x28F over a leftover 0x10
    // would give 0x29F.
    if (m_pBuild->GetTargetKind() == kTargetTextBox)
        dwOptions &= ~effect_page_text::kIntervalMask;
    if (!IsItemChecked(IDC_TEXT_AUTO_INTERVAL))
        dwOptions |= kNoAutoIntervalBits;
    RefreshControls();
}

void CSlideActionEffectPage3::OnIntervalLeft()
{
    StoreIntervalMs(effect_page_fields::SecondsToMilliseconds(effect_page_fields::ReadNumber(GetItemText(IDC_TEXT_INTERVAL))));
}

// Steps the stored interval, not the text in the box: 1500 ms goes up to 2000, and 300 goes down
// to 0. The result 1 keeps the up-down control from changing its own position.
void CSlideActionEffectPage3::OnIntervalSpin(NMHDR* pNotify, LRESULT* pResult)
{
    // The spin runs its default range, whose up arrow steps down: the up arrow adds.
    const int nDelta = reinterpret_cast<NMUPDOWN*>(pNotify)->iDelta;
    const long long nMs = static_cast<long long>(GetIntervalTenths()) * kDelayUnitMs;
    StoreIntervalMs(nDelta < 0 ? nMs + effect_page_text::kIntervalStepMs
                               : std::max<long long>(nMs - effect_page_text::kIntervalStepMs, 0));
    *pResult = 1;
}

// No other control depends on this bit or on the order bit below, so neither handler needs
// RefreshControls.
void CSlideActionEffectPage3::OnAnimateShape()
{
    DWORD& dwOptions = m_pBuild->dwTargetOptions;
    dwOptions = IsItemChecked(IDC_TEXT_ANIMATE_SHAPE) ? (dwOptions | kTextOptionAnimateFrame) : (dwOptions & ~kTextOptionAnimateFrame);
}

void CSlideActionEffectPage3::OnReverseOrder()
{
    DWORD& dwOptions = m_pBuild->dwTargetOptions;
    dwOptions = IsItemChecked(IDC_TEXT_REVERSE_ORDER) ? (dwOptions | kTextOptionFrameAfterText)
                                                      : (dwOptions & ~kTextOptionFrameAfterText);
}
