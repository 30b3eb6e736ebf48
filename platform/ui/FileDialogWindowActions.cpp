// What the user does in the file dialog window (choosing, typing, changing folder or type,
// confirming) and the contents of its controls.
#include <vector>

#include "platform/ui/CommonControls.h"
#include "platform/ui/FileDialogSession.h"
#include "platform/ui/FileDialogWindow.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/WinUser.h"

namespace lumora::filedlgactions {
namespace {

// A zero time stands for an unknown one and gives an empty cell instead of a date at the start of
// the FILETIME era.
CString ModifiedText(const FILETIME& ft)
{
    if (ft.dwLowDateTime == 0 && ft.dwHighDateTime == 0)
        return CString();
    return CTime(ft).Format(u"%Y/%m/%d %H:%M");
}

// SendMessageW returns only after the list has handled the text, so a temporary string is enough
// for the caller to pass.
void SetSubItemText(HWND hList, int nItem, int nSubItem, const CString& strText)
{
    LVITEMW item{};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPWSTR>(strText.GetString());
    ::SendMessageW(hList, LVM_SETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item));
}

// The names a.txt and b.txt become "a.txt" "b.txt", with one space between them. OnOK recognises
// such a list by its quotes.
CString QuotedNames(const std::vector<CString>& arrNames)
{
    CString str;
    for (const CString& strName : arrNames)
        str += (str.IsEmpty() ? u"\"" : u" \"") + strName + u"\"";
    return str;
}

} // namespace
} // namespace lumora::filedlgactions

namespace lumora::filedlg {

// Reached from the default button, from Enter and from a double click on a file. The text is tried
// in turn as nothing, a wildcard pattern, a folder and finally as file names; only the last can
// close the dialog.
void CFileDialogWindow::OnOK()
{
    FileDialogSession& s = m_session;
    // Enter on a folder in the list opens the folder.
    if (::GetFocus() == Item(kFileDialogFileList) && EnterSelectedFolder())
        return;
    SyncSpec();
    CString strText = s.strSpec;
    strText.Trim();
    // With an empty field the button opens the one selected folder, if there is one, and otherwise
    // does nothing.
    if (strText.IsEmpty()) {
        EnterSelectedFolder();
        return;
    }
    // Quoted text is a list of names, so it skips the pattern and folder tests and goes straight
    // to ChosenPaths.
    if (strText.Find(u'"') < 0) {
        if (strText.FindOneOf(u"*?") >= 0) {
            SetTypedPattern(strText);
            return;
        }
        // Relative text counts from the folder shown: in /data, typing sub gives /data/sub and
        // typing .. gives the root.
        const CString strTarget = NormalizeFilePath(strText, s.strFolder);
        if (FolderExists(strTarget)) {
            EnterFolder(strTarget);
            SetFieldText(CString());
            return;
        }
    }
    std::vector<CString> arrPaths = s.ChosenPaths();
    // Several quoted names can be typed even in a single-selection dialog; only the first one is
    // kept then.
    if (!(s.pOfn->Flags & OFN_ALLOWMULTISELECT) && arrPaths.size() > 1)
        arrPaths.resize(1);
    for (CString& strPath : arrPaths)
        strPath = NormalizeFilePath(strPath, s.strFolder);
    // The record is updated before Accept is called and keeps the new flag even after a refusal.
    // When the box isn't shown, the program's own flag stays as it was.
    if (m_bShowReadOnly) {
        const bool bReadOnly = ::IsDlgButtonChecked(m_hDlg, kFileDialogReadOnlyCheck) == BST_CHECKED;
        s.pOfn->Flags = bReadOnly ? (s.pOfn->Flags | OFN_READONLY) : (s.pOfn->Flags & ~OFN_READONLY);
    }
    const HWND hDlg = m_hDlg;
    if (!s.Accept(arrPaths)) {
        // Refused: the user corrects the name in the field.
        if (::IsWindow(hDlg)) {
            ::SetFocus(Item(kFileDialogFileNameEdit));
            ::SendDlgItemMessageW(hDlg, kFileDialogFileNameEdit, EM_SETSEL, 0, -1);
        }
        return;
    }
    // Accept can succeed and still leave no window, in which case nothing is stored and there is
    // no dialog to end.
    if (!::IsWindow(hDlg))
        return;
    s.arrAccepted = arrPaths;
    ::EndDialog(hDlg, IDOK);
}

// Returns true only when exactly one row is selected and it is a folder. The indexes need no check
// here, because SelectedItems returns only those that exist in m_arrEntries.
bool CFileDialogWindow::EnterSelectedFolder()
{
    const std::vector<int> arrSelected = SelectedItems();
    if (arrSelected.size() != 1 || !m_arrEntries[static_cast<size_t>(arrSelected[0])].bFolder)
        return false;
    EnterFolder(m_session.FullPath(m_arrEntries[static_cast<size_t>(arrSelected[0])].strName));
    return true;
}

// A name with wildcards lists what matches it (in its folder, when it names one) until the
// type changes.
void CFileDialogWindow::SetTypedPattern(const CString& strText)
{
    const int nSep = LastSeparator(strText);
    // Set before the list is refilled, because CurrentPatterns prefers it to the selected type. If
    // the named folder doesn't exist, the pattern applies to the current one.
    m_strTypedPattern = strText.Mid(nSep + 1);
    SetFieldText(m_strTypedPattern);
    const CString strFolder = nSep < 0 ? CString() : NormalizeFilePath(nSep == 0 ? CString(u"/") : strText.Left(nSep), m_session.strFolder);
    if (!strFolder.IsEmpty() && FolderExists(strFolder))
        EnterFolder(strFolder);
    else
        FillList();
}

void CFileDialogWindow::EnterFolder(const CString& strPath)
{
    FileDialogSession& s = m_session;
    // Resolved against the old folder before that is overwritten, so .. in /a/b leads to /a.
    const CString strFolder = NormalizeFilePath(strPath, s.strFolder);
    const bool bChanged = strFolder != s.strFolder;
    s.strFolder = strFolder;
    FillFolderCombo();
    FillList();
    UpdateUpButton();
    // Entering the same folder again still rereads its contents, but the program is told only
    // about a real change.
    if (!bChanged)
        return;
    SyncSpec();
    s.Notify(CDN_FOLDERCHANGE);
}

void CFileDialogWindow::OnTypeChanged()
{
    const int nSel = static_cast<int>(::SendDlgItemMessageW(m_hDlg, kFileDialogTypeCombo, CB_GETCURSEL, 0, 0));
    if (nSel < 0)
        return;
    // Choosing a type ends a typed pattern, even when the same type is chosen again; the list is
    // refilled before the index is compared for that reason.
    m_strTypedPattern.Empty();
    FillList();
    if (m_session.pOfn->nFilterIndex == static_cast<DWORD>(nSel + 1))
        return;
    // The record counts types from 1 and the combo from 0, so the first item is stored as 1.
    m_session.pOfn->nFilterIndex = static_cast<DWORD>(nSel + 1);
    SyncSpec();
    m_session.Notify(CDN_TYPECHANGE);
}

// The chosen files go into the field: one name, or the quoted names of a multiple selection.
void CFileDialogWindow::OnSelectionChanged()
{
    // Cleared first, so that a selection change made while this one is handled can post a new
    // message.
    m_bSelectionPosted = false;
    std::vector<CString> arrFiles;
    for (int nItem : SelectedItems())
        if (!m_arrEntries[static_cast<size_t>(nItem)].bFolder)
            arrFiles.push_back(m_arrEntries[static_cast<size_t>(nItem)].strName);
    // A selection without files, such as a single folder, leaves the typed name alone, yet
    // CDN_SELCHANGE is still sent.
    if (arrFiles.size() == 1)
        SetFieldText(arrFiles[0]);
    else if (arrFiles.size() > 1)
        SetFieldText(lumora::filedlgactions::QuotedNames(arrFiles));
    SyncSpec();
    m_session.Notify(CDN_SELCHANGE);
}

// A double click: a folder opens, a file is chosen (with the rest of a multiple selection).
void CFileDialogWindow::OnActivate(int nItem)
{
    if (nItem < 0 || static_cast<size_t>(nItem) >= m_arrEntries.size())
        return;
    // A copy, because EnterFolder replaces m_arrEntries while the entry's name is still needed.
    const FileDialogEntry entry = m_arrEntries[static_cast<size_t>(nItem)];
    if (entry.bFolder) {
        EnterFolder(m_session.FullPath(entry.strName));
        return;
    }
    int nFiles = 0;
    bool bInSelection = false;
    for (int n : SelectedItems()) {
        nFiles += m_arrEntries[static_cast<size_t>(n)].bFolder ? 0 : 1;
        bInSelection = bInSelection || n == nItem;
    }
    // With a.txt and b.txt selected, a double click on b.txt keeps both quoted names in the field.
    // If the item lies outside the selection, or fewer than two files are selected, its name alone
    // replaces the text.
    if (!bInSelection || nFiles < 2)
        SetFieldText(entry.strName);
    OnOK();
}

void CFileDialogWindow::FillTypes()
{
    OPENFILENAMEW& ofn = *m_session.pOfn;
    HWND hCombo = Item(kFileDialogTypeCombo);
    m_arrFilters = LumoraParseFilter(ofn.lpstrFilter);
    for (const auto& filter : m_arrFilters)
        ::SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(filter.first.GetString()));
    // Without filters the combo is disabled and nFilterIndex stays untouched; CurrentPatterns then
    // returns an empty list, which matches every name.
    if (m_arrFilters.empty()) {
        ::EnableWindow(hCombo, FALSE);
        return;
    }
    // The type shown is the type the record gets back.
    if (ofn.nFilterIndex < 1 || ofn.nFilterIndex > m_arrFilters.size())
        ofn.nFilterIndex = 1;
    ::SendMessageW(hCombo, CB_SETCURSEL, ofn.nFilterIndex - 1, 0);
}

void CFileDialogWindow::FillFolderCombo()
{
    HWND hCombo = Item(kFileDialogFolderCombo);
    // The chain and the combo share their indexes, which kFileDialogEnterChain and OnDrawItem
    // depend on. For /a/b the items are /, /a and /a/b, and the last one is selected.
    m_arrChain = FolderChain(m_session.strFolder);
    ::SendMessageW(hCombo, CB_RESETCONTENT, 0, 0);
    for (const CString& strFolder : m_arrChain)
        ::SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strFolder.GetString()));
    ::SendMessageW(hCombo, CB_SETCURSEL, m_arrChain.size() - 1, 0);
}

void CFileDialogWindow::FillList()
{
    HWND hList = Item(kFileDialogFileList);
    // Deleting and inserting rows makes the list send LVN_ITEMCHANGED, and OnNotify ignores those
    // while this is set.
    m_bFilling = true;
    ::SendMessageW(hList, LVM_DELETEALLITEMS, 0, 0);
    m_arrEntries = ListFolderEntries(m_session.strFolder, CurrentPatterns());
    // Rows go in by the order of m_arrEntries and must stay so, because every handler uses the row
    // number as an index into it.
    for (size_t i = 0; i < m_arrEntries.size(); ++i) {
        const FileDialogEntry& entry = m_arrEntries[i];
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<LPWSTR>(entry.strName.GetString());
        item.iImage = entry.bFolder ? 0 : 1;
        item.lParam = static_cast<LPARAM>(i);
        const int nItem = static_cast<int>(::SendMessageW(hList, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        if (!entry.bFolder)
            lumora::filedlgactions::SetSubItemText(hList, nItem, 1, FormatEntrySize(entry.nSize));
        lumora::filedlgactions::SetSubItemText(hList, nItem, 2, lumora::filedlgactions::ModifiedText(entry.ftModified));
    }
    m_bFilling = false;
    // Lets the next selection post again. A message already queued still arrives and reads the
    // selection as it is by then.
    m_bSelectionPosted = false;
}

void CFileDialogWindow::UpdateUpButton()
{
    ::EnableWindow(Item(kFileDialogUpButton), m_session.strFolder != u"/");
}

CString CFileDialogWindow::CurrentPatterns() const
{
    if (!m_strTypedPattern.IsEmpty())
        return m_strTypedPattern;
    const int nSel = static_cast<int>(::SendDlgItemMessageW(m_hDlg, kFileDialogTypeCombo, CB_GETCURSEL, 0, 0));
    if (nSel < 0 || static_cast<size_t>(nSel) >= m_arrFilters.size())
        return CString();
    return m_arrFilters[static_cast<size_t>(nSel)].second;
}

std::vector<int> CFileDialogWindow::SelectedItems() const
{
    std::vector<int> arr;
    HWND hList = Item(kFileDialogFileList);
    for (int n = -1;;) {
        // Starting from -1 searches from the first row, and each result is the start of the next
        // search. The upper bound lets callers index m_arrEntries without a check.
        n = static_cast<int>(::SendMessageW(hList, LVM_GETNEXTITEM, static_cast<WPARAM>(n), LVNI_SELECTED));
        if (n < 0 || static_cast<size_t>(n) >= m_arrEntries.size())
            break;
        arr.push_back(n);
    }
    return arr;
}

CString CFileDialogWindow::ItemText(int nID) const
{
    HWND hItem = Item(nID);
    const int nLength = hItem ? ::GetWindowTextLengthW(hItem) : 0;
    if (nLength <= 0)
        return CString();
    // One more element than the text length, for the terminating zero that GetWindowTextW writes.
    std::vector<WCHAR> arr(static_cast<size_t>(nLength) + 1, 0);
    ::GetWindowTextW(hItem, arr.data(), nLength + 1);
    return CString(arr.data());
}

void CFileDialogWindow::SetFieldText(const CString& strText)
{
    ::SetDlgItemTextW(m_hDlg, kFileDialogFileNameEdit, strText);
    SyncSpec();
}

// The edit control is the source and strSpec its copy, so this has to run before the session uses
// the name or notifies the program.
void CFileDialogWindow::SyncSpec() { m_session.strSpec = ItemText(kFileDialogFileNameEdit); }

} // namespace lumora::filedlg
