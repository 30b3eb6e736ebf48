// The page's boxes follow the selected items: the common start, and the property and speed
// choices of their effect when every selected item offers the same ones.
#include "slides/TaskSlideActionWnd.h"

#include <algorithm>
#include <optional>

#include "animation/AnimationPathManager.h"
#include "animation/EffectOptionsSheetStrings.h"
#include "animation/EffectTables.h"
#include "app/ColourPicker.h"
#include "framework/DocData.h"
#include "framework/DrawingContext.h"
#include "framework/UniqueNameArray.h"
#include "graphics/FileReference.h"
#include "view/QLView.h"

namespace task_action_refresh {

constexpr UINT kIdsProperty = IDS_EFFECT_PROPERTY;
// Option rows are matched against one of two parts of dwOption: the low four bits, or everything
// from bit 12 up. With dwOption 0x3002 the low part is 2 and the upper part is 3.
constexpr DWORD kOptionLowMask = 0x0000000F;
constexpr int kOptionUpperShift = 12;

enum class PropertyKind { None, List, Colour, Font };

// One choice of a property or speed box: its text, the value it stands for and its table row.
struct Choice {
    CString strName;
    int nValue = 0;
    int nRow = -1;
    // nRow is left out on purpose: rows are looked up per effect class and index, so the same
    // choice of two effects can sit in different rows and would otherwise never compare equal.
    bool operator==(const Choice& other) const { return strName == other.strName && nValue == other.nValue; }
};

// Maps a table option kind to the control that edits it. Anything outside 4 to 7 counts as a list,
// including the 0 that PropertyChoicesOf starts from.
PropertyKind KindOf(int nOptionKind)
{
    if (nOptionKind == 4 || nOptionKind == 5)
        return PropertyKind::Colour;
    if (nOptionKind == 6 || nOptionKind == 7)
        return PropertyKind::Font;
    return PropertyKind::List;
}

// Emphases whose speed word holds the option value itself.
BOOL IsAttributeEmphasis(const PageBuild* pItem)
{
    if (pItem->effect.GetClass() != 0x1000)
        return FALSE;
    const int nIndex = pItem->effect.GetIndex();
    // These indexes have this meaning only within class 0x1000, so the class test has to come
    // first.
    return nIndex == 3 || nIndex == 4 || nIndex == 9 || nIndex == 28 || nIndex == 29;
}

// For Colour and Font only current is filled and arrChoices stays empty. For List, current stays
// empty when no row matches the item's option. Kind None means the effect has no option row.
struct PropertyChoices {
    PropertyKind kind = PropertyKind::None;
    std::vector<Choice> arrChoices;
    std::optional<int> current;  // the value of the item's present choice
};

PropertyChoices PropertyChoicesOf(PageBuild* pItem)
{
    PropertyChoices result;
    const DWORD dwClass = pItem->effect.GetClass();
    const int nIndex = pItem->effect.GetIndex();
    // The first option row of the effect decides the kind for all of its rows.
    const int nFirst = FindEffectOption(0, dwClass, nIndex);
    if (nFirst < 0)
        return result;
    int nKind = 0;
    (void)GetEffectOptionKind(nFirst, &nKind);
    result.kind = KindOf(nKind);
    if (result.kind == PropertyKind::Colour) {
        // The colour travels as an int and is cast back to COLORREF in FillPropertyControls.
        result.current = static_cast<int>(pItem->effect.dwColorOption);
        return result;
    }
    if (result.kind == PropertyKind::Font) {
        result.current = pItem->effect.GetFontNameIndex();
        return result;
    }
    // Each search resumes one row past the last hit, and a negative row ends the loop. Dropping
    // the + 1 would find the same row forever.
    for (int nRow = nFirst; nRow >= 0; nRow = FindEffectOption(nRow + 1, dwClass, nIndex)) {
        Choice choice;
        (void)GetEffectOptionName(nRow, &choice.strName);
        (void)GetEffectOptionValue(nRow, &choice.nValue);
        choice.nRow = nRow;
        int nUpper = 0;
        (void)IsEffectOptionValue(nRow, &nUpper);
        // The row itself tells which part of dwOption it stands for. With dwOption 0x3002, a row
        // with nUpper set is compared with 3 and any other row with 2.
        const int nOption = nUpper != 0 ? static_cast<int>(pItem->effect.dwOption >> kOptionUpperShift)
                                        : static_cast<int>(pItem->effect.dwOption & kOptionLowMask);
        // The first matching row wins; later rows cannot replace it.
        if (choice.nValue == nOption && !result.current)
            result.current = choice.nValue;
        result.arrChoices.push_back(choice);
    }
    return result;
}

// Like PropertyChoices but without a kind: an empty arrChoices is what marks an effect without
// speeds.
struct SpeedChoices {
    std::vector<Choice> arrChoices;
    std::optional<int> current;
};

SpeedChoices SpeedChoicesOf(const PageBuild* pItem)
{
    SpeedChoices result;
    const DWORD dwClass = pItem->effect.GetClass();
    const int nIndex = pItem->effect.GetIndex();
    // The table value is ten times nSpeed, so an nSpeed of 5 looks for the row with 50. For the
    // attribute emphases the word is compared unscaled, so 5 looks for 5.
    const int nWanted = IsAttributeEmphasis(pItem) ? pItem->effect.nSpeed : pItem->effect.nSpeed * 10;
    for (int nRow = FindEffectSpeed(0, dwClass, nIndex); nRow >= 0; nRow = FindEffectSpeed(nRow + 1, dwClass, nIndex)) {
        Choice choice;
        (void)GetEffectSpeedName(nRow, &choice.strName);
        (void)GetEffectSpeedValue(nRow, &choice.nValue);
        choice.nRow = nRow;
        if (choice.nValue == nWanted && !result.current)
            result.current = choice.nValue;
        result.arrChoices.push_back(choice);
    }
    return result;
}

// The name of a font-name index of the active document.
CString FontNameOf(int nIndex)
{
    CDocData* pDocData = GetActiveDocData();
    CUniqueNameArray* pNames = pDocData != nullptr ? pDocData->GetUniqueNames() : nullptr;
    // GetEntry takes the index by address; it gets the address of this function's own copy, so the
    // caller's index cannot change.
    LPCWSTR pszName = pNames != nullptr ? pNames->GetEntry(&nIndex) : nullptr;
    return pszName != nullptr ? CString(pszName) : CString();
}

// Works for both choice structs, as it needs only arrChoices and current. It appends without
// clearing, so the box must have been emptied before; RefreshControls does that.
template <class Choices>
void SelectValue(CComboBox& box, const Choices& choices)
{
    for (const Choice& choice : choices.arrChoices) {
        // The position comes from AddString, not from a loop counter, because a sorted box may
        // insert the text elsewhere. The table row goes along as item data.
        const int nItem = box.AddString(choice.strName);
        box.SetItemData(nItem, static_cast<DWORD_PTR>(choice.nRow));
        if (choices.current && *choices.current == choice.nValue)
            box.SetCurSel(nItem);
    }
}

} // namespace task_action_refresh

// The pointers are borrowed from the list and are collected anew on each refresh. The selection is
// validated before its indexes are used to fetch items.
std::vector<PageBuild*> CTaskSlideActionWnd::SelectedItems()
{
    m_list.ValidateSelection();
    std::vector<PageBuild*> arrItems;
    for (int nIndex : m_list.GetSelectedIndexes())
        arrItems.push_back(m_list.GetItem(nIndex));
    return arrItems;
}

void CTaskSlideActionWnd::SetLabelText(UINT nId, const CString& strText)
{
    CWnd* pLabel = GetDlgItem(nId);
    if (pLabel == nullptr)
        return;
    CString strNow;
    pLabel->GetWindowText(strNow);
    // Setting a window's text repaints it even when nothing changes, so equal text is skipped to
    // avoid flicker on frequent refreshes.
    if (strNow != strText)
        pLabel->SetWindowText(strText);
}

// The list box, colour button and font box take turns: exactly the one whose id is passed is
// shown, and m_nPropertyControl remembers which.
void CTaskSlideActionWnd::ShowPropertyControl(UINT nShown)
{
    m_nPropertyControl = nShown;
    m_cboProperty.ShowWindow(nShown == kIdcActionProperty ? SW_SHOW : SW_HIDE);
    m_pColour->ShowWindow(nShown == kIdcActionColour ? SW_SHOW : SW_HIDE);
    m_cboFont.ShowWindow(nShown == kIdcActionFont ? SW_SHOW : SW_HIDE);
}

// Rebuilds the whole page from the current selection. The boxes are emptied and enabled first, and
// the fill methods then add entries or disable what does not apply, so that order must stay.
void CTaskSlideActionWnd::RefreshControls()
{
    using namespace task_action_refresh;
    // Before the start box has a window there is nothing to fill.
    if (m_cboStart.m_hWnd == nullptr)
        return;
    UpdateAddButton();
    m_cboProperty.ResetContent();
    m_cboSpeed.ResetContent();
    const std::vector<PageBuild*> arrItems = SelectedItems();
    const BOOL bAny = !arrItems.empty();
    // All five controls are switched together here. FillPropertyControls and FillSpeedBox may
    // disable some again afterwards, which enabling them later would undo.
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_cboStart), static_cast<CWnd*>(&m_cboProperty),
                       static_cast<CWnd*>(&m_cboSpeed), static_cast<CWnd*>(m_pColour.get()),
                       static_cast<CWnd*>(&m_cboFont)})
        pWnd->EnableWindow(bAny);
    // The fill methods read arrItems.front(), so they must not run on an empty selection. The
    // property label returns to its general text instead of naming the last effect.
    if (!bAny) {
        CString strProperty;
        (void)strProperty.LoadString(kIdsProperty);
        SetLabelText(kIdcActionPropertyLabel, strProperty);
    } else {
        FillStartBox(arrItems);
        FillPropertyControls(arrItems);
        FillSpeedBox(arrItems);
    }
    for (CWnd* pLabel : {static_cast<CWnd*>(&m_lblStart), static_cast<CWnd*>(&m_lblProperty),
                         static_cast<CWnd*>(&m_lblSpeed)})
        pLabel->Invalidate(/*bErase=*/FALSE);
    // The active view may be missing or of another type; then only the pane is refreshed.
    auto* pView = dynamic_cast<CQLView*>(GetActivePageView());
    if (pView != nullptr && pView->GetPageContainer() != nullptr) {
        if (CAnimationPathManager* pPaths = pView->GetAnimationPathManager())
            pPaths->Refresh();
        pView->Invalidate(/*bErase=*/FALSE);
    }
}

void CTaskSlideActionWnd::FillStartBox(const std::vector<PageBuild*>& arrItems)
{
    const LONG nStart = arrItems.front()->effect.nStart;
    const bool bCommon = std::all_of(arrItems.begin(), arrItems.end(),
                                     [nStart](const PageBuild* p) { return p->effect.nStart == nStart; });
    int nChoice = -1;
    // Start values are negative and box positions count from 0: -1 gives 0, -2 gives 1 and -3
    // gives 2. Mixed or out-of-range values keep -1, which clears the selection.
    if (bCommon && nStart <= kStartOnClick && nStart >= kStartAfterPrevious)
        nChoice = -nStart - 1;
    m_cboStart.SetCurSel(nChoice);
}

// Takes the first item's choices and narrows them by every other item. The label also comes from
// the first item's effect. Needs at least one item.
void CTaskSlideActionWnd::FillPropertyControls(const std::vector<PageBuild*>& arrItems)
{
    using namespace task_action_refresh;
    PageBuild* pFirst = arrItems.front();
    CString strLabel;
    const int nEffectRow = FindEffect(pFirst->effect.GetClass(), pFirst->effect.GetIndex());
    if (nEffectRow >= 0)
        (void)GetEffectOptionLabel(nEffectRow, &strLabel);

    PropertyChoices choices = PropertyChoicesOf(pFirst);
    for (size_t i = 1; i < arrItems.size() && choices.kind != PropertyKind::None; ++i) {
        const PropertyChoices other = PropertyChoicesOf(arrItems[i]);
        // The choice lists must agree in text, value and order; one item that differs leaves the
        // selection without a common property.
        if (other.kind != choices.kind || other.arrChoices != choices.arrChoices) {
            choices = PropertyChoices();
            break;
        }
        // The choices are shared but the values differ, so nothing is preselected. For values 1,
        // 2, 2 the second item clears current and the third differs from the cleared one, so it
        // stays clear.
        if (other.current != choices.current)
            choices.current.reset();
    }
    if (choices.kind == PropertyKind::None)
        strLabel.Empty();
    // Without a label there is nothing to edit, even if choices were found. The emptied list box
    // is shown greyed, which takes back the enabling done in RefreshControls.
    if (strLabel.IsEmpty()) {
        ShowPropertyControl(kIdcActionProperty);
        m_cboProperty.EnableWindow(FALSE);
        m_pColour->EnableWindow(FALSE);
        m_cboFont.EnableWindow(FALSE);
        return;
    }
    SetLabelText(kIdcActionPropertyLabel, strLabel);
    switch (choices.kind) {
    case PropertyKind::Colour:
        ShowPropertyControl(kIdcActionColour);
        if (choices.current)
            m_pColour->SetSelectedColour(static_cast<COLORREF>(*choices.current));
        break;
    case PropertyKind::Font:
        ShowPropertyControl(kIdcActionFont);
        // A search from -1 covers the whole box. A name that is not found also yields -1, so an
        // unknown font and a mixed selection both show a blank box.
        m_cboFont.SetCurSel(choices.current ? m_cboFont.FindStringExact(-1, FontNameOf(*choices.current)) : -1);
        break;
    default:
        ShowPropertyControl(kIdcActionProperty);
        SelectValue(m_cboProperty, choices);
        break;
    }
}

// Follows the same narrowing as FillPropertyControls, with an empty choice list in the place of
// kind None. Needs at least one item.
void CTaskSlideActionWnd::FillSpeedBox(const std::vector<PageBuild*>& arrItems)
{
    using namespace task_action_refresh;
    SpeedChoices choices = SpeedChoicesOf(arrItems.front());
    for (size_t i = 1; i < arrItems.size() && !choices.arrChoices.empty(); ++i) {
        const SpeedChoices other = SpeedChoicesOf(arrItems[i]);
        if (other.arrChoices != choices.arrChoices) {
            choices = SpeedChoices();
            break;
        }
        if (other.current != choices.current)
            choices.current.reset();
    }
    // Either the first effect has no speeds or the items' lists differ; the label is blanked and
    // the empty box greyed.
    if (choices.arrChoices.empty()) {
        SetLabelText(kIdcActionSpeedLabel, CString());
        m_cboSpeed.EnableWindow(FALSE);
        return;
    }
    CString strLabel;
    const int nEffectRow = FindEffect(arrItems.front()->effect.GetClass(), arrItems.front()->effect.GetIndex());
    if (nEffectRow >= 0)
        (void)GetEffectSpeedLabel(nEffectRow, &strLabel);
    SetLabelText(kIdcActionSpeedLabel, strLabel);
    SelectValue(m_cboSpeed, choices);
}
