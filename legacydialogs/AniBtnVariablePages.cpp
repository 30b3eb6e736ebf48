/*
 * Runs the pages whose settings are either a typed number or one of the host's variables or
 * vectors. A slot table tells the shared base which controls belong to which record slot, and the
 * base fills the lists, shows the choice and handles edits, boxes and radio buttons for all of
 * them. The state lives in the record: a null pVariable means the slot uses its number, a non-null
 * one names the chosen variable. The host's lists must be filled before a page opens, because list
 * positions are turned into handles by index. Derived pages add only their opening steps and, for
 * the point page, the coordinate system.
 */
#include "legacydialogs/AniBtnVariablePages.h"

#include <algorithm>

#include "legacydialogs/AniBtnSheet.h"
#include "legacydialogs/VarnetApp.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/WinUser.h"

namespace ani_btn_variable_pages {

constexpr int kSpinMaximum = 268435455;
constexpr int kSpinOddUpper = -251658241;
// Fills the last column where the rule is Any; OnEditLeft reads that column only under
// NotNegative.
constexpr double kKeepNegative = 0.0;
// Indexed by slot: the first id captions slot 0 and the second slot 1. kRectangularNames follows
// the same order.
constexpr UINT kPolarNames[] = {3390, 3391};
constexpr UINT kRectangularNames[] = {3388, 3389};

// The length in slot 0 turns a negative entry into 0, while the angle in slot 1 keeps its sign.
const AniBtnSlotControls kVectorSlots[] = {
    {0, 1201, 1601, 1602, 1301, kVariableList, NumberRule::NotNegative, 0.0},
    {1, 1202, 1603, 1604, 1302, kVariableList, NumberRule::Any, kKeepNegative},
};
const AniBtnSlotControls kPointSlots[] = {
    {0, 1201, 1601, 1602, 1301, kVariableList, NumberRule::Any, kKeepNegative},
    {1, 1202, 1603, 1604, 1302, kVariableList, NumberRule::Any, kKeepNegative},
};
// An id of 0 means the slot lacks that control. Check, Enable and ShowValue skip it, and the
// handlers cannot match it because their id ranges start well above 0.
const AniBtnSlotControls kVectorMoveSlots[] = {
    {0, 0, 0, 0, 1301, kVectorList, NumberRule::Any, kKeepNegative},
};
// A negative ratio is replaced by 1.0 rather than 0, so typing -2 stores 1.0. The second slot is a
// bare vector list.
const AniBtnSlotControls kScaleMoveSlots[] = {
    {0, 1202, 1601, 1602, 1301, kVariableList, NumberRule::NotNegative, 1.0},
    {1, 0, 0, 0, 1302, kVectorList, NumberRule::Any, kKeepNegative},
};
const AniBtnSlotControls kRotateSlots[] = {
    {0, 1201, 1601, 1602, 1301, kVariableList, NumberRule::Any, kKeepNegative},
};

// The size is deduced from the array itself, so a row added to a table is counted automatically,
// and passing a plain pointer does not compile.
template <size_t N>
int CountOf(const AniBtnSlotControls (&)[N])
{
    return static_cast<int>(N);
}

void SetSpinRange(HWND hPage, UINT nSpin, int nLower, int nUpper)
{
    ::SendDlgItemMessageW(hPage, static_cast<int>(nSpin), UDM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
}

} // namespace ani_btn_variable_pages

// ---- The shared page ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAniBtnVariablePage, CPropertyVariablePage)
    ON_CONTROL_RANGE(EN_KILLFOCUS, 1201, 1202, OnEditLeft)
    ON_CONTROL_RANGE(CBN_KILLFOCUS, 1301, 1302, OnComboLeft)
    ON_CONTROL_RANGE(BN_CLICKED, 1601, 1604, OnRadioClicked)
END_MESSAGE_MAP()

CAniBtnVariablePage::CAniBtnVariablePage(UINT nIDTemplate, const AniBtnSlotControls* pSlots, int nSlots, BOOL bTogglesEdit)
    : CPropertyVariablePage(nIDTemplate), m_pSlots(pSlots), m_nSlots(nSlots), m_bTogglesEdit(bTogglesEdit)
{
}

// The cast gives null when the page sits in another kind of sheet. Slot and the handlers use the
// result directly, so these pages belong in a CAniBtnSheet only.
CAniBtnSheet* CAniBtnVariablePage::GetAniBtnSheet() const { return dynamic_cast<CAniBtnSheet*>(GetSheet()); }

const VARIABLESLOT& CAniBtnVariablePage::Slot(int nSlot) const { return GetAniBtnSheet()->GetWorkingCopy().slots[nSlot]; }

void CAniBtnVariablePage::Enable(UINT nID, BOOL bEnable)
{
    if (nID != 0)
        ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(nID)), bEnable);
}

void CAniBtnVariablePage::Check(UINT nID, BOOL bChecked)
{
    if (nID != 0)
        ::CheckDlgButton(m_hWnd, static_cast<int>(nID), bChecked ? BST_CHECKED : BST_UNCHECKED);
}

// Adds entries in list order, because ChosenHandle later uses the selected position as an index
// into the same list; a sorted box would break that. Resetting first keeps a repeated fill from
// doubling the entries. Every box ends on its first entry, whatever the record holds.
void CAniBtnVariablePage::FillCombos()
{
    for (int i = 0; i < m_nSlots; ++i) {
        const AniBtnSlotControls& slot = m_pSlots[i];
        const HWND hCombo = ::GetDlgItem(m_hWnd, static_cast<int>(slot.nCombo));
        ::SendMessageW(hCombo, CB_RESETCONTENT, 0, 0);
        for (int n = 0; n < GetLists().GetCount(slot.nList); ++n)
            ::SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(GetLists().GetName(slot.nList, n).GetString()));
        ::SendMessageW(hCombo, CB_SETCURSEL, 0, 0);
    }
}

void CAniBtnVariablePage::ShowValue(const AniBtnSlotControls& slot)
{
    if (slot.nEdit != 0)
        SetDlgItemText(slot.nEdit, FormatNumber(u"%.1f", Slot(slot.nSlot).dValue));
}

void CAniBtnVariablePage::ShowChoice(const AniBtnSlotControls& slot, BOOL bVariable)
{
    // The checks are set on every page. Enabling just the control in use is limited to pages built
    // with bTogglesEdit, the scale-and-move and rotate pages; on the others both controls stay as
    // they were.
    Check(slot.nValueRadio, !bVariable);
    Check(slot.nVariableRadio, bVariable);
    if (!m_bTogglesEdit)
        return;
    Enable(slot.nEdit, !bVariable);
    Enable(slot.nCombo, bVariable);
}

void CAniBtnVariablePage::ShowFirstSlot(BOOL bCheckValue)
{
    // Takes the table's first row and record slot 0 as the same slot, so a table used with this
    // method must list slot 0 first.
    const AniBtnSlotControls& slot = m_pSlots[0];
    ShowChoice(slot, Slot(0).pVariable != nullptr);
    if (Slot(0).pVariable == nullptr)
        ShowValue(slot);
    if (GetLists().GetCount(kVariableList) != 0)
        return;
    if (bCheckValue)
        Check(slot.nValueRadio, TRUE);
    // Has to come after ShowChoice, which would enable the box again for a slot that holds a
    // variable.
    Enable(slot.nCombo, FALSE);
    Enable(slot.nVariableRadio, FALSE);
}

void* CAniBtnVariablePage::ChosenHandle(const AniBtnSlotControls& slot)
{
    const LRESULT nItem = ::SendDlgItemMessageW(m_hWnd, static_cast<int>(slot.nCombo), CB_GETCURSEL, 0, 0);
    // A negative item means no selection, and the upper check keeps the index inside the list. The
    // null returned is the same value that stands for a typed number, so picking the variable
    // button with an empty list leaves the slot on its number.
    if (nItem < 0 || nItem >= GetLists().GetCount(slot.nList))
        return nullptr;
    return GetLists().GetHandle(slot.nList, static_cast<int>(nItem));
}

void CAniBtnVariablePage::SetHandle(int nSlot, void* pHandle)
{
    // Only the handle changes. The slot's dValue stays, so switching to a variable and back finds
    // the earlier number still in the record.
    GetAniBtnSheet()->EditParam([&](ANIBTNSHEETPARAM& record) { record.slots[nSlot].pVariable = pHandle; });
}

void CAniBtnVariablePage::OnEditLeft(UINT nID)
{
    const AniBtnSlotControls* pEnd = m_pSlots + m_nSlots;
    // Searches by edit id, not by position: on the scale-and-move page edit 1202 belongs to slot
    // 0.
    const AniBtnSlotControls* pSlot = std::find_if(m_pSlots, pEnd, [&](const AniBtnSlotControls& s) { return s.nEdit == nID; });
    if (pSlot == pEnd)
        return;
    CString strText;
    GetDlgItemText(nID, strText);
    double d = ReadNumber(strText);
    // The replacement comes from the row: -3 gives 0.0 for a vector's length and 1.0 for a scale
    // ratio, while -90 for a rotation passes unchanged.
    if (pSlot->rule == NumberRule::NotNegative && d < 0)
        d = pSlot->dNegativeGives;
    GetAniBtnSheet()->EditParam([&](ANIBTNSHEETPARAM& record) { record.slots[pSlot->nSlot].dValue = d; });
    // Shows the number as stored after the rule. Setting the text does not raise EN_KILLFOCUS, so
    // the handler is not entered again.
    SetDlgItemText(nID, FormatNumber(u"%.1f", d));
}

void CAniBtnVariablePage::OnComboLeft(UINT nID)
{
    // Without a selection ChosenHandle would return null and wipe the slot's variable, so the
    // record is left alone.
    if (::SendDlgItemMessageW(m_hWnd, static_cast<int>(nID), CB_GETCURSEL, 0, 0) < 0)
        return;
    for (int i = 0; i < m_nSlots; ++i)
        if (m_pSlots[i].nCombo == nID)
            SetHandle(m_pSlots[i].nSlot, ChosenHandle(m_pSlots[i]));
}

void CAniBtnVariablePage::OnRadioClicked(UINT nID)
{
    for (int i = 0; i < m_nSlots; ++i) {
        const AniBtnSlotControls& slot = m_pSlots[i];
        if (nID != slot.nValueRadio && nID != slot.nVariableRadio)
            continue;
        const BOOL bVariable = nID == slot.nVariableRadio;
        // The variable button stores whatever entry the box shows at that moment, so no separate
        // visit to the box is needed; the number button stores null.
        SetHandle(slot.nSlot, bVariable ? ChosenHandle(slot) : nullptr);
        if (m_bTogglesEdit) {
            Enable(slot.nEdit, !bVariable);
            Enable(slot.nCombo, bVariable);
        }
    }
}

// ---- Vector ------------------------------------------------------------------------------

CAniBtnVectorPage::CAniBtnVectorPage()
    : CAniBtnVariablePage(kAniBtnVectorTemplate, ani_btn_variable_pages::kVectorSlots,
                          ani_btn_variable_pages::CountOf(ani_btn_variable_pages::kVectorSlots), FALSE)
{
}

BOOL CAniBtnVectorPage::OnInitDialog()
{
    using namespace ani_btn_variable_pages;
    CAniBtnVariablePage::OnInitDialog();
    FillCombos();
    const BOOL bHasVariables = GetLists().GetCount(kVariableList) > 0;
    for (const AniBtnSlotControls& slot : kVectorSlots) {
        ShowValue(slot);
        const BOOL bVariable = Slot(slot.nSlot).pVariable != nullptr;
        ShowChoice(slot, bVariable);
        // A slot that already holds a variable keeps its controls enabled even when the list is
        // empty; only a slot on its number loses the variable option.
        if (!bVariable && !bHasVariables) {
            Enable(slot.nVariableRadio, FALSE);
            Enable(slot.nCombo, FALSE);
        }
    }
    SetSpinRange(m_hWnd, 1901, 0, kSpinMaximum);
    SetSpinRange(m_hWnd, 1902, 0, kSpinOddUpper);
    return TRUE;
}

// ---- Point -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAniBtnPointPage, CAniBtnVariablePage)
    ON_CONTROL_RANGE(BN_CLICKED, 1605, 1606, OnSystemClicked)
END_MESSAGE_MAP()

CAniBtnPointPage::CAniBtnPointPage()
    : CAniBtnVariablePage(kAniBtnPointTemplate, ani_btn_variable_pages::kPointSlots,
                          ani_btn_variable_pages::CountOf(ani_btn_variable_pages::kPointSlots), FALSE)
{
}

BOOL CAniBtnPointPage::OnInitDialog()
{
    using namespace ani_btn_variable_pages;
    CAniBtnVariablePage::OnInitDialog();
    FillCombos();
    for (const AniBtnSlotControls& slot : kPointSlots) {
        ShowValue(slot);
        // FillCombos has put the box on its first entry, so the slot's own variable is looked up
        // and selected here. A negative result is raised to 0, which keeps the first entry.
        const int nFound = GetLists().Find(kVariableList, Slot(slot.nSlot).pVariable);
        ::SendDlgItemMessageW(m_hWnd, static_cast<int>(slot.nCombo), CB_SETCURSEL, static_cast<WPARAM>(std::max(nFound, 0)), 0);
    }
    // These disabled controls stay disabled through the later ShowChoice calls, because this page
    // is built without toggling and ShowChoice then touches the checks only.
    if (GetLists().GetCount(kVariableList) == 0) {
        for (const AniBtnSlotControls& slot : kPointSlots) {
            Check(slot.nValueRadio, TRUE);
            Enable(slot.nVariableRadio, FALSE);
            Enable(slot.nCombo, FALSE);
        }
    }
    const int nSystem = GetAniBtnSheet()->GetWorkingCopy().nPointCoordinates;
    // 0 is polar and 1 is rectangular. Another value would check neither button, while NameSlots
    // would still use the polar captions.
    Check(1605, nSystem == 0);
    Check(1606, nSystem == 1);
    NameSlots(nSystem);
    for (const AniBtnSlotControls& slot : kPointSlots)
        ShowChoice(slot, Slot(slot.nSlot).pVariable != nullptr);
    SetSpinRange(m_hWnd, 1901, 0, kSpinOddUpper);
    SetSpinRange(m_hWnd, 1902, 0, kSpinOddUpper);
    return TRUE;
}

void CAniBtnPointPage::NameSlots(int nSystem)
{
    using namespace ani_btn_variable_pages;
    // The captions go to frames 1501 and 1502, which the template leaves empty, so this has to run
    // when the page opens as well as after each click.
    const UINT* pNames = nSystem == 1 ? kRectangularNames : kPolarNames;
    for (int i = 0; i < 2; ++i)
        SetDlgItemText(1501 + static_cast<UINT>(i), LoadVarnetString(m_hTemplateInstance, pNames[i]));
}

void CAniBtnPointPage::OnSystemClicked(UINT nID)
{
    const int nSystem = nID == 1606 ? 1 : 0;
    // Only the coordinate system is stored. The slot numbers are not converted: a 3 in the first
    // slot stays 3 and is merely captioned differently.
    GetAniBtnSheet()->EditParam([&](ANIBTNSHEETPARAM& record) { record.nPointCoordinates = nSystem; });
    NameSlots(nSystem);
}

// ---- Vector move -------------------------------------------------------------------------

CAniBtnVectorMovePage::CAniBtnVectorMovePage()
    : CAniBtnVariablePage(kAniBtnVectorMoveTemplate, ani_btn_variable_pages::kVectorMoveSlots,
                          ani_btn_variable_pages::CountOf(ani_btn_variable_pages::kVectorMoveSlots), FALSE)
{
}

BOOL CAniBtnVectorMovePage::OnInitDialog()
{
    CAniBtnVariablePage::OnInitDialog();
    FillCombos();
    // With no vectors there is nothing to pick, so the page's single control is disabled.
    if (GetLists().GetCount(kVectorList) == 0)
        Enable(1301, FALSE);
    return TRUE;
}

// ---- Scale and move ----------------------------------------------------------------------

CAniBtnScaleMovePage::CAniBtnScaleMovePage()
    : CAniBtnVariablePage(kAniBtnScaleMoveTemplate, ani_btn_variable_pages::kScaleMoveSlots,
                          ani_btn_variable_pages::CountOf(ani_btn_variable_pages::kScaleMoveSlots), TRUE)
{
}

BOOL CAniBtnScaleMovePage::OnInitDialog()
{
    CAniBtnVariablePage::OnInitDialog();
    FillCombos();
    ShowFirstSlot(FALSE);
    // ShowFirstSlot covers the ratio and the variable list only; the vector list in 1302 has its
    // own count and is checked separately.
    if (GetLists().GetCount(kVectorList) == 0)
        Enable(1302, FALSE);
    return TRUE;
}

// ---- Rotate ------------------------------------------------------------------------------

CAniBtnRotatePage::CAniBtnRotatePage()
    : CAniBtnVariablePage(kAniBtnRotateTemplate, ani_btn_variable_pages::kRotateSlots,
                          ani_btn_variable_pages::CountOf(ani_btn_variable_pages::kRotateSlots), TRUE)
{
}

BOOL CAniBtnRotatePage::OnInitDialog()
{
    CAniBtnVariablePage::OnInitDialog();
    FillCombos();
    // TRUE has the number button checked when the host offers no variables; the scale-and-move
    // page passes FALSE and leaves the check as ShowChoice set it.
    ShowFirstSlot(TRUE);
    return TRUE;
}
