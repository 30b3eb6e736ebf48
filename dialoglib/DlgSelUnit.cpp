/*
 * Works as a child dialog inside another window. Init stores the kind and the unit before it
 * creates the window, because OnInitDialog reads both while the window is being made. From then on
 * m_nUnit follows the list, and each selection message is passed to the parent as
 * kVarChangedMessage.
 */
#include "dialoglib/DlgSelUnit.h"

#include "dialoglib/DlgVar.h"
#include "dialoglib/ValueText.h"
#include "platform/base/Resource.h"
#include "platform/ui/WinUser.h"

namespace dlg_sel_unit {

constexpr int kUnitLabel = 44000;
constexpr int kUnitList = 44250;
constexpr int kUnitsPerKind = 3;

// The first text of each kind's unit names.
UINT FirstUnitText(int nKind)
{
    // The three names of a kind have consecutive text ids: lengths use 5504, 5505 and 5506. A kind
    // without units gives 0, which makes OnInitDialog disable the label and the list.
    switch (nKind) {
    case kQuantityAngle:
        return 5500;
    case kQuantityLength:
        return 5504;
    case kQuantityArea:
        return 5510;
    default:
        return 0;
    }
}

} // namespace dlg_sel_unit

BEGIN_MESSAGE_MAP(CDlgSelUnit, CDialog)
    ON_CBN_SELCHANGE(dlg_sel_unit::kUnitList, OnUnitChosen)
END_MESSAGE_MAP()

BOOL CDlgSelUnit::Init(CWnd* pParent, UINT nIDPlaceholder, int nKind, int nUnit)
{
    m_nKind = nKind;
    m_nUnit = nUnit;
    return CreateChildAtPlaceholder(*this, IDD, pParent, nIDPlaceholder);
}

BOOL CDlgSelUnit::OnInitDialog()
{
    using namespace dlg_sel_unit;
    CDialog::OnInitDialog();
    const HWND hList = ::GetDlgItem(m_hWnd, kUnitList);
    const UINT nFirst = FirstUnitText(m_nKind);
    if (nFirst == 0) {
        ::EnableWindow(::GetDlgItem(m_hWnd, kUnitLabel), FALSE);
        ::EnableWindow(hList, FALSE);
        return TRUE;
    }
    // The names are added in unit order because the entry's index serves as the unit itself, here
    // and in OnUnitChosen.
    for (int i = 0; i < kUnitsPerKind; ++i)
        ::SendMessageW(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadText(nFirst + i).GetString()));
    ::SendMessageW(hList, CB_SETCURSEL, static_cast<WPARAM>(m_nUnit), 0);
    if (m_nUnit == kNoUnit)
        ::EnableWindow(hList, FALSE);
    return TRUE;
}

void CDlgSelUnit::OnUnitChosen()
{
    const LRESULT nChosen = ::SendMessageW(::GetDlgItem(m_hWnd, dlg_sel_unit::kUnitList), CB_GETCURSEL, 0, 0);
    // With no entry chosen the message returns a negative value, and the earlier unit stays.
    if (nChosen >= 0)
        m_nUnit = static_cast<int>(nChosen);
    // The pointer to this dialog goes along, so that a parent can tell which child changed.
    if (CWnd* pParent = GetParent())
        ::SendMessageW(pParent->GetSafeHwnd(), kVarChangedMessage, 0, reinterpret_cast<LPARAM>(this));
}
