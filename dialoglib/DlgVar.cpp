/*
 * One working record, m_record, is fed from a number edit and from a list of the board's
 * variables, and m_nMode tells which of the two counts. Init stores its inputs before it creates
 * the window, because OnInitDialog runs during the creation and reads them. User changes go into
 * the mode or the record first and are then announced to the parent, so a page that asks for the
 * result inside the message gets the new one.
 */
#include "dialoglib/DlgVar.h"

#include <cstdlib>

#include "dialoglib/HostServices.h"
#include "platform/ui/WinUser.h"

namespace dlg_var {

constexpr int kTypedRadio = 44200;
constexpr int kVariableRadio = 44201;
constexpr int kNumberEdit = 44050;
constexpr int kVariableList = 44250;


int AddVariable(const PGVARPARAM* pInfo, const CString* pName, void* pUser)
{
    // pList is the list's window; pListed holds kMostListedVariables records, or is null.
    auto* pListUser = static_cast<PGVARENUMUSER*>(pUser);
    // A call without a record or a list window adds nothing; the return value is 1 on this path
    // too.
    if (pInfo == nullptr || pListUser == nullptr || pListUser->pList == nullptr)
        return 1;
    const auto hList = static_cast<HWND>(pListUser->pList);
    // The count before the insertion is the record's index in pListed: the first variable goes to
    // 0. From the 2049th on, a variable still gets a list entry but no kept record.
    const auto nAt = static_cast<int>(::SendMessageW(hList, CB_GETCOUNT, 0, 0));
    const LRESULT nEntry =
        ::SendMessageW(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pName != nullptr ? pName->GetString() : u""));
    // The handle travels with the entry itself. In a sorted list nEntry can differ from nAt, so a
    // list position must not be used as an index into pListed.
    if (nEntry >= 0)
        ::SendMessageW(hList, CB_SETITEMDATA, static_cast<WPARAM>(nEntry), reinterpret_cast<LPARAM>(pInfo->pVariable));
    if (pListUser->pListed != nullptr && nAt >= 0 && nAt < kMostListedVariables)
        pListUser->pListed[nAt] = *pInfo;
    return 1;
}

// Fifteen significant digits show 0.1 as 0.1, where seventeen would show 0.10000000000000001.
CString NumberText(double d)
{
    CString str;
    str.Format(u"%.15g", d);
    return str;
}

} // namespace dlg_var

BOOL CreateChildAtPlaceholder(CDialog& child, UINT nIDTemplate, CWnd* pParent, UINT nIDPlaceholder)
{
    // A missing parent or a failed creation ends here. A missing placeholder does not: the child
    // is then shown at the parent's top-left corner, in front of its siblings.
    if (pParent == nullptr || !child.Create(nIDTemplate, pParent))
        return FALSE;
    CRect rc(0, 0, 0, 0);
    // The child takes the placeholder's place, in the order of the page's controls too, and the
    // placeholder, which only marks the place, goes: the mouse and the Tab key reach the
    // child's controls, and nothing paints over them.
    HWND hInFront = HWND_TOP;
    // The rectangle comes in screen coordinates, while a child window is positioned in its
    // parent's client coordinates, so both corners are converted.
    if (const HWND hPlaceholder = ::GetDlgItem(pParent->GetSafeHwnd(), static_cast<int>(nIDPlaceholder))) {
        ::GetWindowRect(hPlaceholder, &rc);
        ::MapWindowPoints(nullptr, pParent->GetSafeHwnd(), reinterpret_cast<LPPOINT>(&rc), 2);
        // SetWindowPos inserts behind the window it is given, hence the placeholder's predecessor.
        // A placeholder that is first has none, and HWND_TOP stays.
        if (const HWND hPrevious = ::GetWindow(hPlaceholder, GW_HWNDPREV))
            hInFront = hPrevious;
        ::ShowWindow(hPlaceholder, SW_HIDE);
    }
    ::SetWindowPos(child.GetSafeHwnd(), hInFront, rc.left, rc.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    ::ShowWindow(child.GetSafeHwnd(), SW_SHOW);
    return TRUE;
}

BEGIN_MESSAGE_MAP(CDlgVar, CDialog)
    ON_BN_CLICKED(dlg_var::kTypedRadio, OnTyped)
    ON_BN_CLICKED(dlg_var::kVariableRadio, OnVariable)
    ON_CBN_SELCHANGE(dlg_var::kVariableList, OnVariableChosen)
    ON_EN_CHANGE(dlg_var::kNumberEdit, OnNumberChanged)
    ON_EN_KILLFOCUS(dlg_var::kNumberEdit, OnNumberChanged)
END_MESSAGE_MAP()

BOOL CDlgVar::Init(CWnd* pParent, UINT nIDPlaceholder, void* pBoard, const PGVARPARAM* pRecord, void* pCurrent)
{
    m_pBoard = pBoard;
    m_pCurrent = pCurrent;
    // A null record leaves m_record as it is.
    if (pRecord != nullptr)
        m_record = *pRecord;
    return CreateChildAtPlaceholder(*this, IDD, pParent, nIDPlaceholder);
}

HWND CDlgVar::List() const { return ::GetDlgItem(m_hWnd, dlg_var::kVariableList); }

int CDlgVar::Selected() const { return static_cast<int>(::SendMessageW(List(), CB_GETCURSEL, 0, 0)); }

void* CDlgVar::EntryVariable(int nEntry) const
{
    return reinterpret_cast<void*>(::SendMessageW(List(), CB_GETITEMDATA, static_cast<WPARAM>(nEntry), 0));
}

void CDlgVar::FillVariables()
{
    const HWND hList = List();
    if (hList == nullptr)
        return;
    // The callback fills the list and m_arrListed together through this local, which is valid only
    // during the enumeration.
    PGVARENUMUSER user{hList, m_arrListed.data(), m_pCurrent};
    CallEnumPgVarFunc(m_pBoard, &dlg_var::AddVariable, &user);
    // This counts list entries, not kept records, so it can exceed kMostListedVariables;
    // FindListed limits it before indexing.
    m_nListed = static_cast<int>(::SendMessageW(hList, CB_GETCOUNT, 0, 0));
    const LRESULT nWidth = ::SendMessageW(hList, CB_GETDROPPEDWIDTH, 0, 0);
    ::SendMessageW(hList, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(2 * nWidth), 0);
}

BOOL CDlgVar::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillVariables();
    ::EnableWindow(::GetDlgItem(m_hWnd, dlg_var::kVariableRadio), m_nListed > 0);
    // The variable mode needs both a filled list and a record that names a variable; otherwise the
    // dialog starts with the number.
    m_nMode = m_nListed > 0 && m_record.pVariable != nullptr ? kVariable : kTyped;
    if (m_nMode == kVariable) {
        int nSelect = 0;
        for (int i = 0; i < m_nListed; ++i)
            if (EntryVariable(i) == m_record.pVariable)
                nSelect = i;
        ::SendMessageW(List(), CB_SETCURSEL, static_cast<WPARAM>(nSelect), 0);
    }
    ::SetDlgItemTextW(m_hWnd, dlg_var::kNumberEdit, dlg_var::NumberText(m_record.dValue).GetString());
    ShowMode();
    return TRUE;
}

void CDlgVar::ShowMode()
{
    ::CheckRadioButton(m_hWnd, dlg_var::kTypedRadio, dlg_var::kVariableRadio,
                       m_nMode == kTyped ? dlg_var::kTypedRadio : dlg_var::kVariableRadio);
    ::EnableWindow(::GetDlgItem(m_hWnd, dlg_var::kNumberEdit), m_nMode == kTyped);
    ::EnableWindow(::GetDlgItem(m_hWnd, dlg_var::kVariableList), m_nMode == kVariable);
}

void CDlgVar::NotifyParent()
{
    if (CWnd* pParent = GetParent())
        ::SendMessageW(pParent->GetSafeHwnd(), kVarChangedMessage, 0, reinterpret_cast<LPARAM>(this));
}

void CDlgVar::OnTyped()
{
    // The record keeps its variable; the mode alone makes GetPlainResult leave it out.
    m_nMode = kTyped;
    ShowMode();
    NotifyParent();
    ::SetFocus(::GetDlgItem(m_hWnd, dlg_var::kNumberEdit));
}

void CDlgVar::OnVariable()
{
    m_nMode = kVariable;
    ShowMode();
    // After a start in the typed mode the list has no selection yet, so the first switch takes
    // entry 0. If there is still none, the variable becomes null.
    if (Selected() < 0)
        ::SendMessageW(List(), CB_SETCURSEL, 0, 0);
    m_record.pVariable = Selected() >= 0 ? EntryVariable(Selected()) : nullptr;
    NotifyParent();
}

void CDlgVar::OnVariableChosen()
{
    if (Selected() >= 0)
        m_record.pVariable = EntryVariable(Selected());
    NotifyParent();
}

// Runs on each edit and again when the edit loses the focus. Only a leading number counts: "2.5cm"
// gives 2.5. The edit's text is not rewritten.
void CDlgVar::OnNumberChanged()
{
    WCHAR szText[64] = {};
    ::GetDlgItemTextW(m_hWnd, dlg_var::kNumberEdit, szText, 64);
    // Text that is no number reads as 0.
    m_record.dValue = std::strtod(Utf16ToUtf8(CString(szText)).c_str(), nullptr);
    NotifyParent();
}

PGVARPARAM CDlgVar::GetPlainResult() const
{
    PGVARPARAM result = m_record;
    if (m_nMode == kTyped)
        result.pVariable = nullptr;
    return result;
}

// Searches by handle and returns a pointer into m_arrListed, which belongs to this dialog and must
// not outlive it. With 3000 entries listed, only the first 2048 records are searched.
const PGVARPARAM* CDlgVar::FindListed(const void* hVariable) const
{
    const int nCount = m_nListed < kMostListedVariables ? m_nListed : kMostListedVariables;
    for (int i = 0; i < nCount; ++i)
        if (m_arrListed[i].pVariable == hVariable)
            return &m_arrListed[i];
    return nullptr;
}
