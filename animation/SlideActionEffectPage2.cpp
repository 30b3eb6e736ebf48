/*
 * Shows and edits the timing of one animation item, working directly on the effect in the SXBuild
 * given to the constructor. OnInitDialog attaches the combo boxes and then fills the controls from
 * the effect. The handlers for delay, speed and repeat turn the typed or chosen text into stored
 * units, write it, and show the stored value again, so the page displays what was really kept.
 * nStart holds either a start kind or the id of a triggering object, so the start combo and the
 * trigger group share it and a change in one refreshes the other.
 */
#include "animation/SlideActionEffectPage2.h"

#include <algorithm>
#include <climits>

#include "animation/ActionBits.h"
#include "animation/EffectOptionsSheetStrings.h"
#include "animation/EffectTables.h"
#include "animation/SlideActionEffectPageIds.h"
#include "animation/SXBuild.h"
#include "platform/ui/MessageMap.h"

namespace effect_page_timing {

// The order matches the strings from IDS_START_FIRST on and the entry numbers 0, 1 and 2 in
// SelectStart; change all three together.
constexpr LONG kStartValues[] = {kStartOnClick, kStartWithPrevious, kStartAfterPrevious};
// Runs parallel to the eight strings from IDS_REPEAT_FIRST on. Values from zero up are counts; the
// two negative ones are choices that StoreRepeatChoice turns into special words in the count
// field.
constexpr int kRepeatValues[] = {0, 2, 3, 4, 5, 10, CSlideActionEffectPage2::kRepeatChoiceUntilClick,
                                 CSlideActionEffectPage2::kRepeatChoiceUntilSlideEnd};
// nDelay counts tenths of a second: a stored 15 is shown as 1.5.
constexpr double kDelayShownDivisor = 10.0;
constexpr int kDelayStepMs = 500;
constexpr int kDelayMaxMs = 100000;

// The speed word's duration words are kept as they are; any other choice in milliseconds is
// stored in hundredths of a second.
BOOL IsDurationWord(DWORD_PTR dwValue)
{
    return dwValue == static_cast<DWORD_PTR>(kDurationUntilClick) || dwValue == static_cast<DWORD_PTR>(kDurationUntilSlideEnd)
               ? TRUE
               : FALSE;
}

// Compares only the count field of dwRepeat, so its other bits do not matter. The two negative
// choices are tested first because they are no counts: cast to DWORD, -1 would become 0xFFFFFFFF.
BOOL RepeatChoiceMatches(int nValue, DWORD dwRepeat)
{
    const DWORD dwCount = dwRepeat & kRepeatCountMask;
    if (nValue == CSlideActionEffectPage2::kRepeatChoiceUntilClick)
        return dwCount == kRepeatUntilClick ? TRUE : FALSE;
    if (nValue == CSlideActionEffectPage2::kRepeatChoiceUntilSlideEnd)
        return dwCount == kRepeatUntilSlideEnd ? TRUE : FALSE;
    // "无" stands for playing once: the count setter keeps at least 1.
    if (nValue == 0)
        return dwCount <= 1 ? TRUE : FALSE;
    return dwCount == static_cast<DWORD>(nValue) ? TRUE : FALSE;
}

// Clamps before the cast, since converting a double outside the range of int is undefined. The
// fraction is dropped: 2.9 gives 2, and 1e12 gives INT_MAX.
int TruncatedInt(double dValue)
{
    return static_cast<int>(std::clamp(dValue, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

} // namespace effect_page_timing

// The start combo writes as soon as a choice is made. Delay, speed and repeat wait until the focus
// leaves, because their text may be half typed until then.
BEGIN_MESSAGE_MAP(CSlideActionEffectPage2, CSlideActionEffectPageBase)
    ON_CBN_SELCHANGE(IDC_TIMING_START, OnStartChosen)
    ON_EN_KILLFOCUS(IDC_TIMING_DELAY, OnDelayLeft)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TIMING_DELAY_SPIN, OnDelaySpin)
    ON_CBN_KILLFOCUS(IDC_TIMING_SPEED, OnSpeedLeft)
    ON_CBN_KILLFOCUS(IDC_TIMING_REPEAT, OnRepeatLeft)
    ON_BN_CLICKED(IDC_TIMING_REWIND, OnRewind)
    ON_BN_CLICKED(IDC_TIMING_IN_SEQUENCE, OnInSequence)
    ON_BN_CLICKED(IDC_TIMING_ON_OBJECT_CLICK, OnObjectClickTrigger)
    ON_CBN_SELCHANGE(IDC_TIMING_TRIGGER_OBJECT, OnTriggerObjectChosen)
END_MESSAGE_MAP()

CSlideActionEffectPage2::CSlideActionEffectPage2(CDrawableObj* pObject, SXBuild* pBuild)
    : CSlideActionEffectPageBase(&slide_action_pages::TimingPageTemplate(), pObject, pBuild)
{
    slide_action_pages::RegisterPageTemplates();
}

// The combos must be attached before the Fill methods use them, and FillTriggerObjects has to run
// before RefreshTriggerGroup, which looks up the trigger in that list.
BOOL CSlideActionEffectPage2::OnInitDialog()
{
    CSlideActionEffectPageBase::OnInitDialog();
    m_start.SubclassDlgItem(IDC_TIMING_START, this);
    m_speed.SubclassDlgItem(IDC_TIMING_SPEED, this);
    m_repeat.SubclassDlgItem(IDC_TIMING_REPEAT, this);
    m_triggerObjects.SubclassDlgItem(IDC_TIMING_TRIGGER_OBJECT, this);
    FillStartCombo();
    ShowDelay();
    FillSpeedCombo();
    FillRepeatCombo();
    CheckItem(IDC_TIMING_REWIND, (m_pBuild->effect.dwOption & kOptionRewind) != 0);
    FillTriggerObjects();
    RefreshTriggerGroup();
    return TRUE;
}

BOOL CSlideActionEffectPage2::OnApply()
{
    // These write when they lose the focus; OK takes the one that still has it.
    if (HasItemFocus(IDC_TIMING_DELAY))
        OnDelayLeft();
    if (HasItemFocus(IDC_TIMING_SPEED))
        OnSpeedLeft();
    if (HasItemFocus(IDC_TIMING_REPEAT))
        OnRepeatLeft();
    // Comes last, so that the base's apply step finds the typed text already stored in the build.
    return CSlideActionEffectPageBase::OnApply();
}

void CSlideActionEffectPage2::FillStartCombo()
{
    m_start.ResetContent();
    for (int i = 0; i < static_cast<int>(std::size(effect_page_timing::kStartValues)); ++i) {
        CString strChoice;
        strChoice.LoadString(IDS_START_FIRST + static_cast<UINT>(i));
        m_start.AddString(strChoice);
    }
    SelectStart();
}

// Anything but the two "previous" kinds falls to entry 0, an object id included, so the combo
// alone does not tell a plain click start from a trigger.
void CSlideActionEffectPage2::SelectStart()
{
    // A trigger starts on a click, on the triggering object.
    const LONG nStart = m_pBuild->effect.nStart;
    int nEntry = 0;
    if (nStart == kStartWithPrevious)
        nEntry = 1;
    else if (nStart == kStartAfterPrevious)
        nEntry = 2;
    m_start.SetCurSel(nEntry);
}

// Choosing a start replaces a trigger's object id, as both live in nStart; the trigger group is
// refreshed to follow.
void CSlideActionEffectPage2::OnStartChosen()
{
    const int nEntry = m_start.GetCurSel();
    if (nEntry < 0 || nEntry >= static_cast<int>(std::size(effect_page_timing::kStartValues)))
        return;
    m_pBuild->effect.nStart = effect_page_timing::kStartValues[nEntry];
    RefreshTriggerGroup();
}

void CSlideActionEffectPage2::ShowDelay()
{
    SetItemText(IDC_TIMING_DELAY, effect_page_fields::FormatScaled(m_pBuild->effect.nDelay, effect_page_timing::kDelayShownDivisor));
}

// The division drops what is smaller than one delay unit, and ShowDelay then rewrites the box with
// the value that was kept.
void CSlideActionEffectPage2::OnDelayLeft()
{
    const int nMs = effect_page_fields::SecondsToMilliseconds(effect_page_fields::ReadNumber(GetItemText(IDC_TIMING_DELAY)));
    m_pBuild->effect.nDelay = nMs / kDelayUnitMs;
    ShowDelay();
}

// Steps the stored delay, not the text in the box, by half a second: 1500 ms goes up to 2000, and
// 200 goes down to 0, not below. The result 1 tells the up-down control not to change its own
// position.
void CSlideActionEffectPage2::OnDelaySpin(NMHDR* pNotify, LRESULT* pResult)
{
    using namespace effect_page_timing;
    // The spin runs its default range, whose up arrow steps down: the up arrow adds.
    const int nDelta = reinterpret_cast<NMUPDOWN*>(pNotify)->iDelta;
    // A negative stored delay counts as zero, and the 64-bit product cannot overflow before the
    // cap is applied.
    const long long nMs = static_cast<long long>(std::max<LONG>(m_pBuild->effect.nDelay, 0)) * kDelayUnitMs;
    const long long nStepped = nDelta < 0 ? std::min<long long>(nMs + kDelayStepMs, kDelayMaxMs)
                                          : std::max<long long>(nMs - kDelayStepMs, 0);
    m_pBuild->effect.nDelay = static_cast<LONG>(nStepped / kDelayUnitMs);
    ShowDelay();
    *pResult = 1;
}

// Rebuilds the list from the speed rows of this effect's class and index and selects the stored
// speed. An effect without a speed label gets an empty, disabled combo, and OnSpeedLeft then
// leaves nSpeed alone.
void CSlideActionEffectPage2::FillSpeedCombo()
{
    CString strLabel;
    GetEffectSpeedLabel(m_nEffectRow, &strLabel);
    m_speed.ResetContent();
    const BOOL bSpeed = !strLabel.IsEmpty();
    EnableItem(IDC_TIMING_SPEED_LABEL, bSpeed);
    EnableItem(IDC_TIMING_SPEED, bSpeed);
    if (!bSpeed)
        return;
    SetItemText(IDC_TIMING_SPEED_LABEL, strLabel);
    const AnimationEffect& effect = m_pBuild->effect;
    const DWORD dwStored = static_cast<DWORD>(effect.nSpeed);
    // The list works in milliseconds, so a stored 75 becomes 750 here. A duration word is no
    // length of time and must not be multiplied.
    const DWORD_PTR dwWanted = effect_page_timing::IsDurationWord(dwStored)
                                   ? dwStored
                                   : static_cast<DWORD_PTR>(dwStored) * static_cast<DWORD_PTR>(kDurationUnitMs);
    for (int nRow = FindEffectSpeed(0, effect.GetClass(), effect.GetIndex()); nRow >= 0;
         nRow = FindEffectSpeed(nRow + 1, effect.GetClass(), effect.GetIndex())) {
        CString strName;
        int nValue = 0;
        GetEffectSpeedName(nRow, &strName);
        GetEffectSpeedValue(nRow, &nValue);
        CString strChoice;
        strChoice.Format(u"%s (%.2f s)", strName.GetString(), nValue / 1000.0);
        const int nEntry = m_speed.AddString(strChoice);
        m_speed.SetItemData(nEntry, static_cast<DWORD_PTR>(static_cast<DWORD>(nValue)));
        // The first row with the wanted value wins; later rows with the same value do not move the
        // selection.
        if (m_speed.GetCurSel() < 0 && static_cast<DWORD_PTR>(static_cast<DWORD>(nValue)) == dwWanted)
            m_speed.SetCurSel(nEntry);
    }
    if (m_speed.GetCurSel() >= 0)
        return;
    // No row has the stored speed, so it gets an entry of its own, such as "0.75 s" for 750 ms.
    // The item data holds the exact value for OnSpeedLeft to read back.
    CString strOwn;
    strOwn.Format(u"%.2f s", static_cast<double>(dwWanted) / 1000.0);
    const int nEntry = m_speed.AddString(strOwn);
    m_speed.SetItemData(nEntry, dwWanted);
    m_speed.SetCurSel(nEntry);
}

// Two full passes, so that an exact match further down wins over an earlier entry that merely
// begins with the text.
int CSlideActionEffectPage2::FindTypedEntry(const CComboBox& combo, const CString& strTyped)
{
    CString strTrimmed = strTyped;
    strTrimmed.Trim();
    if (strTrimmed.IsEmpty())
        return -1;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString strEntry;
        combo.GetLBText(i, strEntry);
        if (strEntry == strTrimmed)
            return i;
    }
    // Typed digits are a number, never the first entry that happens to begin with them.
    if (effect_page_fields::LooksNumeric(strTrimmed))
        return -1;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString strEntry;
        combo.GetLBText(i, strEntry);
        if (strEntry.GetLength() >= strTrimmed.GetLength() && strEntry.Left(strTrimmed.GetLength()) == strTrimmed)
            return i;
    }
    return -1;
}

// Text left as it was matches its entry exactly and returns that entry's data, which is how a
// duration word survives. A typed 1.5 becomes 1500 ms and is stored as 150; the refill then
// selects a fitting row or adds an entry for it.
void CSlideActionEffectPage2::OnSpeedLeft()
{
    if (!m_speed.IsWindowEnabled())
        return;
    CString strTyped;
    m_speed.GetWindowText(strTyped);
    const int nEntry = FindTypedEntry(m_speed, strTyped);
    DWORD_PTR dwValue = 0;
    if (nEntry >= 0)
        dwValue = m_speed.GetItemData(nEntry);
    else
        dwValue = static_cast<DWORD_PTR>(effect_page_fields::SecondsToMilliseconds(effect_page_fields::ReadNumber(strTyped)));
    LONG& nSpeed = m_pBuild->effect.nSpeed;
    nSpeed = effect_page_timing::IsDurationWord(dwValue) ? static_cast<LONG>(dwValue)
                                                         : static_cast<LONG>(dwValue / static_cast<DWORD_PTR>(kDurationUnitMs));
    FillSpeedCombo();
}

// Selects the choice that fits the stored count. A count outside the table, such as 7, is added as
// an entry of its own, so the combo is not left without a selection.
void CSlideActionEffectPage2::FillRepeatCombo()
{
    using effect_page_timing::kRepeatValues;
    m_repeat.ResetContent();
    const DWORD dwRepeat = m_pBuild->effect.dwRepeat;
    for (int i = 0; i < static_cast<int>(std::size(kRepeatValues)); ++i) {
        CString strChoice;
        strChoice.LoadString(IDS_REPEAT_FIRST + static_cast<UINT>(i));
        const int nEntry = m_repeat.AddString(strChoice);
        m_repeat.SetItemData(nEntry, static_cast<DWORD_PTR>(static_cast<INT_PTR>(kRepeatValues[i])));
        if (m_repeat.GetCurSel() < 0 && effect_page_timing::RepeatChoiceMatches(kRepeatValues[i], dwRepeat))
            m_repeat.SetCurSel(nEntry);
    }
    if (m_repeat.GetCurSel() >= 0)
        return;
    CString strCount;
    strCount.Format(u"%d", static_cast<int>(dwRepeat & kRepeatCountMask));
    const int nEntry = m_repeat.AddString(strCount);
    m_repeat.SetItemData(nEntry, static_cast<DWORD_PTR>(dwRepeat & kRepeatCountMask));
    m_repeat.SetCurSel(nEntry);
}

// The two until-choices replace only the count field and keep the other bits of dwRepeat. Counts
// go through SetRepeat, so the choice 0 ends up as one playing.
void CSlideActionEffectPage2::StoreRepeatChoice(int nValue)
{
    AnimationEffect& effect = m_pBuild->effect;
    if (nValue == kRepeatChoiceUntilClick)
        effect.dwRepeat = (effect.dwRepeat & ~kRepeatCountMask) | kRepeatUntilClick;
    else if (nValue == kRepeatChoiceUntilSlideEnd)
        effect.dwRepeat = (effect.dwRepeat & ~kRepeatCountMask) | kRepeatUntilSlideEnd;
    else
        effect.SetRepeat(nValue);
}

// Typing 7 finds no entry, is stored as a count of 7, and comes back from FillRepeatCombo as an
// added entry.
void CSlideActionEffectPage2::OnRepeatLeft()
{
    CString strTyped;
    m_repeat.GetWindowText(strTyped);
    const int nEntry = FindTypedEntry(m_repeat, strTyped);
    if (nEntry >= 0)
        StoreRepeatChoice(static_cast<int>(static_cast<INT_PTR>(m_repeat.GetItemData(nEntry))));
    else
        m_pBuild->effect.SetRepeat(effect_page_timing::TruncatedInt(effect_page_fields::ReadNumber(strTyped)));
    FillRepeatCombo();
}

void CSlideActionEffectPage2::OnRewind()
{
    DWORD& dwOption = m_pBuild->effect.dwOption;
    dwOption = IsItemChecked(IDC_TIMING_REWIND) ? (dwOption | kOptionRewind) : (dwOption & ~kOptionRewind);
}
