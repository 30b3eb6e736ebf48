/*
 * Runs the after-animation, text sending and unit delay controls and fills the whole enhancements
 * group from the build. InitEnhancements attaches the combos and shows the stored state; after
 * that each handler writes the user's choice straight into the build. The after-effect, the
 * sending mode and the delay share the dwAfterEffect word, so the combo handlers replace only
 * their own bits. A typed delay goes through OnUnitDelayLeft and SetUnitDelay into the build, and
 * the box is then refilled from what the build holds.
 */
#include "animation/SlideActionEffectPageEnhancements.h"

#include <algorithm>

#include "animation/ActionBits.h"
#include "animation/EffectOptionsSheetStrings.h"
#include "animation/EffectTables.h"
#include "animation/SlideActionEffectPageIds.h"
#include "animation/SXBuild.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SpinButton.h"

namespace effect_page_enhancements {

// The choice's index is at once its offset from IDS_AFTER_EFFECT_FIRST and the value stored in the
// build, so the order of the strings cannot change alone.
constexpr int kAfterEffectChoices = 4;
// Position i pairs with the string IDS_TEXT_SENDING_FIRST + i; both have to be reordered together.
constexpr DWORD kTextSendingValues[] = {0x00, 0x10, 0x20};
constexpr DWORD kTextByWord = 0x10;
constexpr DWORD kTextByLetter = 0x20;
// The delay between units in hundredths of a percent, stored divided by 10 in bits 8-27.
constexpr int kUnitDelayShift = 8;
constexpr DWORD kUnitDelayMask = 0x0FFFFF00;
constexpr int kUnitDelayStoredScale = 10;
constexpr int kUnitDelayMax = 100000;
constexpr int kUnitDelayStep = 100;
constexpr double kUnitDelayShownDivisor = 100.0;
constexpr int kVolumeMax = 100;

} // namespace effect_page_enhancements

BEGIN_MESSAGE_MAP(CSlideActionEffectPageEnhancements, CSlideActionEffectPageBase)
    ON_CBN_SELCHANGE(IDC_EFFECT_SOUND, OnSoundChosen)
    ON_CBN_SELCHANGE(IDC_EFFECT_AFTER, OnAfterEffectChosen)
    ON_CBN_SELCHANGE(IDC_EFFECT_TEXT_SENDING, OnTextSendingChosen)
    ON_EN_KILLFOCUS(IDC_EFFECT_UNIT_DELAY, OnUnitDelayLeft)
    ON_NOTIFY(UDN_DELTAPOS, IDC_EFFECT_UNIT_DELAY_SPIN, OnUnitDelaySpin)
END_MESSAGE_MAP()

CSlideActionEffectPageEnhancements::CSlideActionEffectPageEnhancements(const CDialogTemplate* pTemplate,
                                                                       CDrawableObj* pObject, SXBuild* pBuild)
    : CSlideActionEffectPageBase(pTemplate, pObject, pBuild)
{
}

// Call this once the page's controls exist. The combos are attached before they are filled, and
// the sound list is filled before its selection is looked up in it.
void CSlideActionEffectPageEnhancements::InitEnhancements(BOOL bAfterEffect)
{
    m_soundList.SubclassDlgItem(IDC_EFFECT_SOUND, this);
    m_afterEffect.SubclassDlgItem(IDC_EFFECT_AFTER, this);
    m_textSending.SubclassDlgItem(IDC_EFFECT_TEXT_SENDING, this);
    if (auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(static_cast<int>(IDC_EFFECT_VOLUME_SPIN))))
        pSpin->SetRange32(0, effect_page_enhancements::kVolumeMax);
    FillSoundList();
    SelectSoundFromSetting();
    FillAfterEffectCombo(bAfterEffect);
    FillTextSendingCombo();
    ShowUnitDelayRow();
}

BOOL CSlideActionEffectPageEnhancements::OnApply()
{
    // Pressing OK from the keyboard can leave the focus in the edit, so no kill-focus message has
    // stored the typed text yet.
    if (HasItemFocus(IDC_EFFECT_UNIT_DELAY))
        OnUnitDelayLeft();
    return CSlideActionEffectPageBase::OnApply();
}

void CSlideActionEffectPageEnhancements::FillAfterEffectCombo(BOOL bEnable)
{
    m_afterEffect.ResetContent();
    for (int i = 0; i < effect_page_enhancements::kAfterEffectChoices; ++i) {
        CString strChoice;
        strChoice.LoadString(IDS_AFTER_EFFECT_FIRST + static_cast<UINT>(i));
        // The entry index AddString returns is used for the data, so the pairing holds even if the
        // combo places the entry elsewhere.
        const int nEntry = m_afterEffect.AddString(strChoice);
        m_afterEffect.SetItemData(nEntry, static_cast<DWORD_PTR>(i));
    }
    const DWORD dwAfter = m_pBuild->effect.dwAfterEffect & kAfterEffectMask;
    // A stored value outside the four choices shows no selection; the build keeps it until the
    // user picks an entry.
    m_afterEffect.SetCurSel(dwAfter < effect_page_enhancements::kAfterEffectChoices ? static_cast<int>(dwAfter) : -1);
    m_afterEffect.EnableWindow(bEnable);
}

void CSlideActionEffectPageEnhancements::FillTextSendingCombo()
{
    using effect_page_enhancements::kTextSendingValues;
    m_textSending.ResetContent();
    const DWORD dwSending = m_pBuild->effect.dwAfterEffect & kTextSendingMask;
    for (int i = 0; i < static_cast<int>(std::size(kTextSendingValues)); ++i) {
        CString strChoice;
        strChoice.LoadString(IDS_TEXT_SENDING_FIRST + static_cast<UINT>(i));
        const int nEntry = m_textSending.AddString(strChoice);
        m_textSending.SetItemData(nEntry, kTextSendingValues[i]);
        // A stored mode that matches none of the values leaves the combo without a selection.
        if (kTextSendingValues[i] == dwSending)
            m_textSending.SetCurSel(nEntry);
    }
    m_textSending.EnableWindow(IsTextBoxTarget());
}

// Returns hundredths of a percent. Bits holding 0x6400 give 100 after the shift and 1000 after
// scaling, shown as "10.00"; only multiples of 10 can come back.
int CSlideActionEffectPageEnhancements::GetUnitDelay() const
{
    using namespace effect_page_enhancements;
    const DWORD dwStored = (m_pBuild->effect.dwAfterEffect & kUnitDelayMask) >> kUnitDelayShift;
    return static_cast<int>(dwStored) * kUnitDelayStoredScale;
}

// The box shows the delay read back from the build rather than nValue, so the user sees what was
// really kept.
void CSlideActionEffectPageEnhancements::SetUnitDelay(int nValue)
{
    using namespace effect_page_enhancements;
    m_pBuild->effect.SetAmount(std::clamp(nValue, 0, kUnitDelayMax));
    SetItemText(IDC_EFFECT_UNIT_DELAY, effect_page_fields::FormatScaled(GetUnitDelay(), kUnitDelayShownDivisor));
}

void CSlideActionEffectPageEnhancements::ShowUnitDelayRow()
{
    using namespace effect_page_enhancements;
    // Relies on the four label ids being consecutive. All are hidden first because they lie on the
    // same spot.
    for (UINT nLabel = IDC_EFFECT_DELAY_LETTERS_PERCENT; nLabel <= IDC_EFFECT_DELAY_WORDS_SECONDS; ++nLabel)
        ShowItem(nLabel, FALSE);
    const DWORD dwSending = m_pBuild->effect.dwAfterEffect & kTextSendingMask;
    const BOOL bByUnits = IsTextBoxTarget() && (dwSending == kTextByWord || dwSending == kTextByLetter);
    // Sending by letter, sending all at once and targets that are no text box all take the letters
    // label; in the last two cases the row is visible but disabled.
    const UINT nLabel = IsTextBoxTarget() && dwSending == kTextByWord ? IDC_EFFECT_DELAY_WORDS_PERCENT
                                                                       : IDC_EFFECT_DELAY_LETTERS_PERCENT;
    ShowItem(nLabel, TRUE);
    EnableItem(nLabel, bByUnits);
    EnableItem(IDC_EFFECT_UNIT_DELAY, bByUnits);
    EnableItem(IDC_EFFECT_UNIT_DELAY_SPIN, bByUnits);
    SetItemText(IDC_EFFECT_UNIT_DELAY, effect_page_fields::FormatScaled(GetUnitDelay(), kUnitDelayShownDivisor));
}

void CSlideActionEffectPageEnhancements::OnAfterEffectChosen()
{
    const int nEntry = m_afterEffect.GetCurSel();
    if (nEntry < 0)
        return;
    const DWORD dwAfter = static_cast<DWORD>(m_afterEffect.GetItemData(nEntry)) & kAfterEffectMask;
    AnimationEffect& effect = m_pBuild->effect;
    // Stored before the colour dialog opens, so the choice holds whatever the dialog returns.
    effect.dwAfterEffect = (effect.dwAfterEffect & ~kAfterEffectMask) | dwAfter;
    if (dwAfter != kAfterEffectDim)
        return;
    // A cancelled colour dialog keeps the old dim colour; the after-effect is dimming still.
    CColorDialog dialog(effect.crDim, CC_FULLOPEN, this);
    if (dialog.DoModal() == IDOK)
        effect.crDim = dialog.GetColor();
}

void CSlideActionEffectPageEnhancements::OnTextSendingChosen()
{
    const int nEntry = m_textSending.GetCurSel();
    if (nEntry < 0)
        return;
    const DWORD dwSending = static_cast<DWORD>(m_textSending.GetItemData(nEntry)) & kTextSendingMask;
    m_pBuild->effect.dwAfterEffect = (m_pBuild->effect.dwAfterEffect & ~kTextSendingMask) | dwSending;
    // The sending mode decides which label fits and whether the delay can be edited, so the row is
    // refreshed after the new bits are in.
    ShowUnitDelayRow();
}

void CSlideActionEffectPageEnhancements::OnUnitDelayLeft()
{
    const double dTyped = effect_page_fields::ReadNumber(GetItemText(IDC_EFFECT_UNIT_DELAY));
    // Clamped as a double so that the cast below stays in range: "12.5" gives 1250, "-3" gives 0
    // and "5000" gives 500000, cut to 100000 or "1000.00".
    const double dValue = std::clamp(effect_page_fields::TruncateScaled(dTyped, 100.0), 0.0,
                                     static_cast<double>(effect_page_enhancements::kUnitDelayMax));
    SetUnitDelay(static_cast<int>(dValue));
}

void CSlideActionEffectPageEnhancements::OnUnitDelaySpin(NMHDR* pNotify, LRESULT* pResult)
{
    using namespace effect_page_enhancements;
    // The spin runs its default range, so its up arrow steps down: the up arrow raises.
    const int nDelta = reinterpret_cast<NMUPDOWN*>(pNotify)->iDelta;
    // Steps one whole percent from the stored delay, not from the edit's text: 1000 becomes 1100,
    // shown as "11.00". SetUnitDelay stops it at both ends, and the result of 1 refuses the spin's
    // own position change.
    SetUnitDelay(GetUnitDelay() + (nDelta < 0 ? kUnitDelayStep : -kUnitDelayStep));
    *pResult = 1;
}
