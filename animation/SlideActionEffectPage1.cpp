/*
 * Runs the effect page for drawing objects and text, turning the effect tables' description of the
 * current effect into controls and the user's choices back into the build's effect. OnInitDialog
 * fills the option row, the style row and the check boxes from the effect. Afterwards each handler
 * writes its change straight into m_pBuild->effect, without waiting for OK. The option word is
 * shared by several controls: a choice, three flags and a numeric amount or font index sit in
 * separate bits, so each handler must replace its own bits and keep the rest.
 */
#include "animation/SlideActionEffectPage1.h"

#include "animation/EffectOptionsSheet.h"
#include "animation/EffectOptionsSheetStrings.h"
#include "animation/EffectTables.h"
#include "animation/SlideActionEffectPageIds.h"
#include "animation/SXBuild.h"
#include "app/TBFontComboBox.h"
#include "framework/DocData.h"
#include "framework/UniqueNameArray.h"
#include "graphics/FileReference.h"
#include "platform/ui/MessageMap.h"

namespace effect_page1 {

constexpr COLORREF kPickerStartColour = 128;
constexpr int kFontItemHeight = 20;
// Option kinds from 4 on show a colour (4, 5) or a font (6, 7) instead of a list.
constexpr int kFirstColourKind = 4;
constexpr int kLastColourKind = 5;
constexpr int kLastFontKind = 7;
// Plain choices take bits 0-3 of the option word; amounts the numeric value in bits 12-31.
constexpr DWORD kChoiceMask = 0x0000000F;
// Bits 0-11 survive when an amount or a font index is written. They hold the choice bits and the
// three flags below.
constexpr DWORD kOptionFlagsMask = 0x00000FFF;
constexpr int kOptionValueShift = 12;
constexpr DWORD kSmoothStart = 0x10;
constexpr DWORD kSmoothEnd = 0x20;
constexpr DWORD kAutoReverse = 0x40;

// Tells whether a table row stands for the value now in the option word. The row itself says which
// part to compare: for 0x2D013 an amount row is compared with 0x2D013 >> 12 = 45, a plain choice
// with the low four bits, 3.
BOOL ChoiceMatches(int nOptionRow, DWORD dwOption)
{
    // Both start at zero, so a row for which the lookups store nothing is compared as plain choice
    // 0.
    int nValue = 0;
    int bIsValue = 0;
    GetEffectOptionValue(nOptionRow, &nValue);
    IsEffectOptionValue(nOptionRow, &bIsValue);
    if (bIsValue != 0)
        return (dwOption >> kOptionValueShift) == static_cast<DWORD>(nValue) ? TRUE : FALSE;
    return (dwOption & kChoiceMask) == static_cast<DWORD>(nValue) ? TRUE : FALSE;
}

} // namespace effect_page1

BEGIN_MESSAGE_MAP(CSlideActionEffectPage1, CSlideActionEffectPageEnhancements)
    ON_CBN_SELCHANGE(IDC_EFFECT_OPTION, OnOptionChosen)
    ON_CBN_SELCHANGE(IDC_EFFECT_FONT, OnFontChosen)
    ON_BN_CLICKED(IDC_EFFECT_SMOOTH_START, OnSmoothStart)
    ON_BN_CLICKED(IDC_EFFECT_SMOOTH_END, OnSmoothEnd)
    ON_BN_CLICKED(IDC_EFFECT_AUTO_REVERSE, OnAutoReverse)
    ON_MESSAGE(CPN_SELENDOK, OnColourChosen)
END_MESSAGE_MAP()

CSlideActionEffectPage1::CSlideActionEffectPage1(CDrawableObj* pObject, SXBuild* pBuild)
    : CSlideActionEffectPageEnhancements(&slide_action_pages::EffectPageTemplate(), pObject, pBuild)
{
    slide_action_pages::RegisterPageTemplates();
}

BOOL CSlideActionEffectPage1::OnInitDialog()
{
    CSlideActionEffectPageEnhancements::OnInitDialog();
    m_option.SubclassDlgItem(IDC_EFFECT_OPTION, this);
    m_font.SubclassDlgItem(IDC_EFFECT_FONT, this);
    m_colour.SubclassDlgItem(IDC_EFFECT_COLOUR, this);
    m_secondColour.SubclassDlgItem(IDC_EFFECT_SECOND_COLOUR, this);
    m_colour.SetDefaultText(nullptr);
    m_colour.SetBackColour(effect_page1::kPickerStartColour);
    m_font.SetItemHeight(0, effect_page1::kFontItemHeight);
    // The names must be in the combo before InitOptionRow, which may look up the effect's font
    // among them.
    FillFontNameCombo(&m_font);
    InitOptionRow();
    InitStyleRow();
    InitOptionChecks();
    int nAfterEffect = 0;
    CanAfterEffect(m_nEffectRow, &nAfterEffect);
    InitEnhancements(nAfterEffect != 0);
    return TRUE;
}

// Walks the table rows of this effect's class and index, restarting each search one row after the
// last hit until it returns a negative row. The first row of a colour or font kind decides; if
// none turns up, the option is a plain list.
CSlideActionEffectPage1::OptionControl CSlideActionEffectPage1::FindOptionControl() const
{
    using namespace effect_page1;
    const AnimationEffect& effect = m_pBuild->effect;
    for (int nRow = FindEffectOption(0, effect.GetClass(), effect.GetIndex()); nRow >= 0;
         nRow = FindEffectOption(nRow + 1, effect.GetClass(), effect.GetIndex())) {
        int nKind = 0;
        GetEffectOptionKind(nRow, &nKind);
        if (nKind >= kFirstColourKind && nKind <= kLastColourKind)
            return OptionControl::Colour;
        if (nKind > kLastColourKind && nKind <= kLastFontKind)
            return OptionControl::Font;
    }
    return OptionControl::Choices;
}

// Sets up the one option place of the page, which a list, a colour picker or a font combo can
// fill. The list is the starting state, and the other two are shown only once the effect is known
// to need them.
void CSlideActionEffectPage1::InitOptionRow()
{
    CString strLabel;
    GetEffectOptionLabel(m_nEffectRow, &strLabel);
    ShowItem(IDC_EFFECT_FONT, FALSE);
    ShowItem(IDC_EFFECT_COLOUR, FALSE);
    ShowItem(IDC_EFFECT_OPTION, TRUE);
    // An effect without an option label has no option: the row stays visible with a general
    // caption, but empty and disabled.
    if (strLabel.IsEmpty()) {
        CString strProperty;
        strProperty.LoadString(IDS_EFFECT_PROPERTY);
        strLabel.Format(u"%s(&D)", strProperty.GetString());
        SetItemText(IDC_EFFECT_OPTION_LABEL, strLabel);
        m_option.ResetContent();
        EnableItem(IDC_EFFECT_OPTION_LABEL, FALSE);
        EnableItem(IDC_EFFECT_OPTION, FALSE);
        m_optionControl = OptionControl::None;
        return;
    }
    SetItemText(IDC_EFFECT_OPTION_LABEL, strLabel);
    // Both controls are laid over the list's place, so whichever one is shown appears in the same
    // spot beside the label.
    MoveItemOnto(IDC_EFFECT_FONT, IDC_EFFECT_OPTION);
    MoveItemOnto(IDC_EFFECT_COLOUR, IDC_EFFECT_OPTION);
    m_optionControl = FindOptionControl();
    switch (m_optionControl) {
    case OptionControl::Colour:
        ShowItem(IDC_EFFECT_OPTION, FALSE);
        ShowItem(IDC_EFFECT_COLOUR, TRUE);
        m_colour.SetBackColour(m_pBuild->effect.dwColorOption);
        break;
    case OptionControl::Font:
        ShowItem(IDC_EFFECT_OPTION, FALSE);
        ShowItem(IDC_EFFECT_FONT, TRUE);
        SelectEffectFont();
        break;
    default:
        FillOptionChoices();
        break;
    }
}

// Lists the effect's named option rows and selects the one that matches the option word. If no row
// matches, the list is left without a selection.
void CSlideActionEffectPage1::FillOptionChoices()
{
    const AnimationEffect& effect = m_pBuild->effect;
    m_option.ResetContent();
    for (int nRow = FindEffectOption(0, effect.GetClass(), effect.GetIndex()); nRow >= 0;
         nRow = FindEffectOption(nRow + 1, effect.GetClass(), effect.GetIndex())) {
        CString strName;
        GetEffectOptionName(nRow, &strName);
        if (strName.IsEmpty())
            continue;
        const int nEntry = m_option.AddString(strName);
        // The table row travels with the entry because rows without a name are skipped, so an
        // entry's position does not give its row. OnOptionChosen reads it back.
        m_option.SetItemData(nEntry, static_cast<DWORD_PTR>(nRow));
        // Only the first matching row is selected; once there is a selection, later matches are
        // passed over.
        if (m_option.GetCurSel() < 0 && effect_page1::ChoiceMatches(nRow, effect.dwOption))
            m_option.SetCurSel(nEntry);
    }
}

// The effect stores an index into the document's name list, not the face name. If there is no
// document, no name at that index or no such font in the combo, the selection is cleared.
void CSlideActionEffectPage1::SelectEffectFont()
{
    const int nIndex = m_pBuild->effect.GetFontNameIndex();
    CDocData* pDocData = GetActiveDocData();
    CUniqueNameArray* pNames = pDocData != nullptr ? pDocData->GetUniqueNames() : nullptr;
    LPCWSTR pszName = pNames != nullptr ? pNames->GetEntry(&nIndex) : nullptr;
    m_font.SetCurSel(pszName != nullptr ? m_font.FindStringExact(-1, pszName) : -1);
}

// The style list and the second colour share one place. Only effects whose option style is the
// preferred colour get the picker; for the others the style list is shown empty and disabled.
void CSlideActionEffectPage1::InitStyleRow()
{
    int nStyle = kOptionStyleChoices;
    GetEffectOptionStyle(m_nEffectRow, &nStyle);
    const BOOL bSecondColour = nStyle == kOptionStylePreferredColour;
    ShowItem(IDC_EFFECT_STYLE_LABEL, !bSecondColour);
    ShowItem(IDC_EFFECT_STYLE, !bSecondColour);
    ShowItem(IDC_EFFECT_SECOND_COLOUR_LABEL, bSecondColour);
    ShowItem(IDC_EFFECT_SECOND_COLOUR, bSecondColour);
    if (!bSecondColour) {
        SendDlgItemMessage(static_cast<int>(IDC_EFFECT_STYLE), CB_RESETCONTENT);
        EnableItem(IDC_EFFECT_STYLE_LABEL, FALSE);
        EnableItem(IDC_EFFECT_STYLE, FALSE);
        return;
    }
    MoveItemOnto(IDC_EFFECT_SECOND_COLOUR_LABEL, IDC_EFFECT_STYLE_LABEL);
    MoveItemOnto(IDC_EFFECT_SECOND_COLOUR, IDC_EFFECT_STYLE);
    EnableItem(IDC_EFFECT_SECOND_COLOUR_LABEL, TRUE);
    EnableItem(IDC_EFFECT_SECOND_COLOUR, TRUE);
    // The secondary colour is the word after the option word.
    m_secondColour.SetBackColour(static_cast<COLORREF>(m_pBuild->effect.nMediaStop));
}

void CSlideActionEffectPage1::InitOptionChecks()
{
    using namespace effect_page1;
    int nSmoothStart = 0;
    int nSmoothEnd = 0;
    int nAutoReverse = 0;
    CanSmoothStart(m_nEffectRow, &nSmoothStart);
    CanSmoothEnd(m_nEffectRow, &nSmoothEnd);
    CanAutoReverse(m_nEffectRow, &nAutoReverse);
    EnableItem(IDC_EFFECT_SMOOTH_START, nSmoothStart != 0);
    EnableItem(IDC_EFFECT_SMOOTH_END, nSmoothEnd != 0);
    EnableItem(IDC_EFFECT_AUTO_REVERSE, nAutoReverse != 0);
    // The boxes show the stored bits even where the effect cannot use them; such a box is disabled
    // but may still be checked.
    const DWORD dwOption = m_pBuild->effect.dwOption;
    CheckItem(IDC_EFFECT_SMOOTH_START, (dwOption & kSmoothStart) != 0);
    CheckItem(IDC_EFFECT_SMOOTH_END, (dwOption & kSmoothEnd) != 0);
    CheckItem(IDC_EFFECT_AUTO_REVERSE, (dwOption & kAutoReverse) != 0);
}

void CSlideActionEffectPage1::OnOptionChosen()
{
    using namespace effect_page1;
    const int nEntry = m_option.GetCurSel();
    if (nEntry < 0)
        return;
    const int nRow = static_cast<int>(m_option.GetItemData(nEntry));
    int nValue = 0;
    int bIsValue = 0;
    // A row without a value leaves the option word as it was.
    if (!GetEffectOptionValue(nRow, &nValue))
        return;
    IsEffectOptionValue(nRow, &bIsValue);
    // Starting from 0x53, amount 45 gives 0x2D053: the low twelve bits stay and 45 goes above
    // them. Plain choice 2 gives 0x52, which leaves the flags and the upper bits alone.
    DWORD& dwOption = m_pBuild->effect.dwOption;
    // An amount (a size, an angle, a percentage) is the option's numeric value; written into
    // the four choice bits it would run over the smooth and reverse flags.
    if (bIsValue != 0)
        dwOption = (dwOption & kOptionFlagsMask) | (static_cast<DWORD>(nValue) << kOptionValueShift);
    else
        dwOption = (dwOption & ~kChoiceMask) | (static_cast<DWORD>(nValue) & kChoiceMask);
}

void CSlideActionEffectPage1::OnFontChosen()
{
    using namespace effect_page1;
    const int nEntry = m_font.GetCurSel();
    if (nEntry < 0)
        return;
    CString strFace;
    m_font.GetLBText(nEntry, strFace);
    // The face is added to the document's names if it is not there yet, so that the effect can
    // refer to it by index. A negative index is not stored.
    const int nIndex = FindOrAddDocumentName(strFace, /*bAdd=*/TRUE);
    if (nIndex < 0)
        return;
    DWORD& dwOption = m_pBuild->effect.dwOption;
    // The index takes the place an amount would have: index 7 is stored as 0x7000 above the kept
    // low bits.
    dwOption = (dwOption & kOptionFlagsMask) | (static_cast<DWORD>(nIndex) << kOptionValueShift);
}

// Copies one check box into its bit of the option word and leaves the other bits untouched.
void CSlideActionEffectPage1::TakeOptionBit(UINT nId, DWORD dwBit)
{
    DWORD& dwOption = m_pBuild->effect.dwOption;
    dwOption = IsItemChecked(nId) ? (dwOption | dwBit) : (dwOption & ~dwBit);
}

void CSlideActionEffectPage1::OnSmoothStart() { TakeOptionBit(IDC_EFFECT_SMOOTH_START, effect_page1::kSmoothStart); }
void CSlideActionEffectPage1::OnSmoothEnd() { TakeOptionBit(IDC_EFFECT_SMOOTH_END, effect_page1::kSmoothEnd); }
void CSlideActionEffectPage1::OnAutoReverse() { TakeOptionBit(IDC_EFFECT_AUTO_REVERSE, effect_page1::kAutoReverse); }

// The two pickers send the same message: wParam carries the colour and lParam the control id,
// which picks the field to write. Other ids change nothing.
LRESULT CSlideActionEffectPage1::OnColourChosen(WPARAM wParam, LPARAM lParam)
{
    const COLORREF crColour = static_cast<COLORREF>(wParam);
    if (static_cast<UINT>(lParam) == IDC_EFFECT_COLOUR)
        m_pBuild->effect.dwColorOption = crColour;
    else if (static_cast<UINT>(lParam) == IDC_EFFECT_SECOND_COLOUR)
        m_pBuild->effect.nMediaStop = static_cast<LONG>(crColour);
    return 0;
}
