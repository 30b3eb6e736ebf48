/*
 * Lets the user pick a file, a folder or a typed address as the link. A combo box holds places as
 * an indented tree, a list shows the content of the chosen one, and two pairs of parallel arrays
 * give the path behind a combo entry or a list row by its index. Entering a folder refills the
 * list and selects or adds its combo entry. Selecting a row, the home page, a favourite or a
 * browsed file ends in TakeLink, which updates the fields and the result together.
 */
#include "dialoglib/HyperLinkFileDlg.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "dialoglib/HyperLinkIds.h"
#include "platform/base/Resource.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/ShellFileInfo.h"
#include "platform/ui/ShellNamespace.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinMessages.h"

namespace hyperlink_file_dlg {

constexpr int kShellRootIcon = 34;
constexpr int kComputerIcon = 15;
constexpr int kImagesInitial = 50;
constexpr int kImagesGrowth = 50;
constexpr int kColumnMargin = 20;

// The shell's display name and small icon of a path; FALSE when the shell has none.
BOOL ShellInfo(const CString& strPath, CString& strName, HICON& hIcon)
{
    SHFILEINFOW info{};
    if (SHGetFileInfoW(strPath, 0, &info, sizeof(info), SHGFI_DISPLAYNAME | SHGFI_ICON | SHGFI_SMALLICON) == 0)
        return FALSE;
    // With SHGFI_ICON the icon belongs to the caller, who has to see to its release. On FALSE both
    // outputs keep what they held.
    strName = info.szDisplayName;
    hIcon = info.hIcon;
    return TRUE;
}

// On FALSE the callers go on without pictures, adding entries with image -1.
BOOL MakeImageList(CImageList& images)
{
    images.DeleteImageList();
    if (!images.Create(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), ILC_COLOR24, kImagesInitial, kImagesGrowth))
        return FALSE;
    images.SetBkColor(GetSysColor(COLOR_WINDOW));
    return TRUE;
}

std::vector<CString> FolderEntries(const CString& strFolder, bool bFolders)
{
    std::vector<CString> arr;
    std::error_code ec;
    const std::filesystem::path folder(Utf16ToUtf8(strFolder));
    // The error codes keep an unreadable folder from throwing: the loop ends and gives what was
    // found so far. An entry whose kind cannot be told is taken as a file.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ecEntry;
        if (it->is_directory(ecEntry) == bFolders)
            arr.push_back(Utf8ToUtf16(it->path().string()));
    }
    std::sort(arr.begin(), arr.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    return arr;
}

} // namespace hyperlink_file_dlg

BEGIN_MESSAGE_MAP(CHyperLinkFileDlg, CHyperLinkDlgPage)
    ON_CBN_SELCHANGE(IDC_HYPERLINK_LOOK_IN, OnLookInChanged)
    ON_NOTIFY(NM_DBLCLK, IDC_HYPERLINK_LIST, OnItemDoubleClicked)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_HYPERLINK_LIST, OnItemChanged)
    ON_EN_KILLFOCUS(IDC_HYPERLINK_ADDRESS_EDIT, OnAddressLeft)
    ON_BN_CLICKED(IDC_HYPERLINK_UP, OnUp)
    ON_BN_CLICKED(IDC_HYPERLINK_HOME_PAGE, OnHomePage)
    ON_BN_CLICKED(IDC_HYPERLINK_FAVOURITES, OnFavourites)
    ON_BN_CLICKED(IDC_HYPERLINK_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CHyperLinkFileDlg::CHyperLinkFileDlg() : CHyperLinkDlgPage(IDD_HYPERLINK_FILE_PAGE)
{
    m_result.nLinkKind = kHyperLinkFileOrWeb;
}

CListCtrl* CHyperLinkFileDlg::List() const
{
    return static_cast<CListCtrl*>(GetDlgItem(IDC_HYPERLINK_LIST));
}

BOOL CHyperLinkFileDlg::OnInitDialog()
{
    CHyperLinkDlgPage::OnInitDialog();
    // The field code's quotation marks take 12 units of the host's buffer.
    LimitEdit(IDC_HYPERLINK_ADDRESS_EDIT, kHyperLinkMaxUnits - 12);
    m_lookIn.SubclassDlgItem(IDC_HYPERLINK_LOOK_IN, this);
    if (hyperlink_file_dlg::MakeImageList(m_lookInImages))
        m_lookIn.SetImageList(&m_lookInImages);
    // The image list is attached before the entries that use it, and the paths built here are
    // needed by ListPlace below.
    BuildLookIn();
    if (CListCtrl* pList = List()) {
        if (hyperlink_file_dlg::MakeImageList(m_listImages))
            pList->SetImageList(&m_listImages, LVSIL_SMALL);
        // Items run in columns: the list scrolls sideways and needs no vertical scroll bar.
        pList->ModifyStyle(LVS_TYPEMASK, LVS_LIST);
    }
    ListPlace(m_arrLookInPaths[kLookInRoot]);
    SetUpButtons();
    return TRUE;
}

void CHyperLinkFileDlg::BuildLookIn()
{
    const CString strRoot = GetShellRootFolder();
    WCHAR szDocuments[MAX_PATH] = {};
    const CString strDocuments =
        SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, szDocuments) == S_OK ? CString(szDocuments) : strRoot;
    // The order must match kLookInRoot and kLookInDocuments; the empty path is the computer. With
    // drives C: and D: and one root folder the levels end up as 0, 1, 1, 2, 2, 1.
    m_arrLookInPaths = {strRoot, strDocuments, CString()};
    m_arrLookInLevels = {0, 1, 1};
    for (const CString& strDrive : GetShellDrives()) {
        m_arrLookInPaths.push_back(strDrive);
        m_arrLookInLevels.push_back(2);
    }
    for (const CString& strFolder : hyperlink_file_dlg::FolderEntries(strRoot, true)) {
        m_arrLookInPaths.push_back(strFolder);
        m_arrLookInLevels.push_back(1);
    }
    RebuildLookIn(kLookInRoot);
}

void CHyperLinkFileDlg::RebuildLookIn(int nSelect)
{
    if (m_lookIn.GetSafeHwnd() == nullptr)
        return;
    m_lookIn.ResetContent();
    // The entries are made anew with their icons; emptying the image list keeps old pictures from
    // piling up with each folder entered.
    if (m_lookInImages.GetSafeHandle() != nullptr)
        m_lookInImages.SetImageCount(0);
    for (int n = 0; n < static_cast<int>(m_arrLookInPaths.size()); ++n)
        AddLookInEntry(n);
    // OnInitDialog and OnItemDoubleClicked fill the list themselves, so it is not filled a second
    // time here.
    SelectLookIn(nSelect, /*bList=*/FALSE);
}

// Texts and icons come from the shell, but for the root's, the documents' and the computer's
// own (the computer is the entry without a path).
void CHyperLinkFileDlg::AddLookInEntry(int nEntry)
{
    using namespace hyperlink_file_dlg;
    const CString& strPath = m_arrLookInPaths[static_cast<size_t>(nEntry)];
    CString strText;
    HICON hIcon = nullptr;
    (void)ShellInfo(strPath, strText, hIcon);
    const bool bComputer = strPath.IsEmpty();
    if (nEntry == kLookInRoot || bComputer) {
        // The shell's icon is replaced below and would otherwise leak.
        if (hIcon != nullptr)
            DestroyIcon(hIcon);
        hIcon = GetShellLibraryIcon(bComputer ? kComputerIcon : kShellRootIcon);
    }
    if (nEntry == kLookInDocuments || bComputer)
        strText = LoadText(bComputer ? IDS_HYPERLINK_COMPUTER : IDS_HYPERLINK_DOCUMENTS);
    if (strText.IsEmpty())
        strText = strPath;
    const int nImage = m_lookInImages.GetSafeHandle() != nullptr ? AddShellIcon(m_lookInImages, hIcon) : -1;
    const int nLevel = m_arrLookInLevels[static_cast<size_t>(nEntry)];
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_INDENT | CBEIF_LPARAM;
    // The item index equals the array index; the other methods turn a selection into a path by it.
    item.iItem = nEntry;
    item.pszText = const_cast<LPWSTR>(strText.GetString());
    item.iImage = nImage;
    item.iSelectedImage = nImage;
    item.iIndent = nLevel;
    item.lParam = nLevel;
    m_lookIn.InsertItem(&item);
}

// Makes an entry current; bList tells whether the list is filled from it as well. Setting the
// selection from code raises no change notice, so OnLookInChanged does not run again from here.
void CHyperLinkFileDlg::SelectLookIn(int nEntry, BOOL bList)
{
    if (nEntry < 0 || nEntry >= static_cast<int>(m_arrLookInPaths.size()))
        return;
    m_lookIn.SetCurSel(nEntry);
    if (CWnd* pUp = GetDlgItem(IDC_HYPERLINK_UP))
        pUp->EnableWindow(nEntry != kLookInRoot ? TRUE : FALSE);
    if (bList)
        ListPlace(m_arrLookInPaths[static_cast<size_t>(nEntry)]);
}

void CHyperLinkFileDlg::OnLookInChanged()
{
    SelectLookIn(m_lookIn.GetCurSel(), /*bList=*/TRUE);
}

void CHyperLinkFileDlg::ListPlace(const CString& strPath)
{
    using namespace hyperlink_file_dlg;
    CListCtrl* pList = List();
    if (pList == nullptr)
        return;
    pList->DeleteAllItems();
    if (m_listImages.GetSafeHandle() != nullptr)
        m_listImages.SetImageCount(0);
    m_arrListedPaths.clear();
    m_arrListedKinds.clear();
    int nWidest = 0;
    if (strPath.IsEmpty()) {
        for (const CString& strDrive : GetShellDrives())
            nWidest = std::max(nWidest, AddListItem(strDrive, kItemDrive));
    } else {
        for (const bool bFolders : {true, false})
            for (const CString& strEntry : FolderEntries(strPath, bFolders))
                nWidest = std::max(nWidest, AddListItem(strEntry, bFolders ? kItemFolder : kItemFile));
    }
    // The columns share one width: a widest text of 120 pixels gives 140.
    pList->SetColumnWidth(0, nWidest + kColumnMargin);
}

// The width of the item's text, or 0 when the shell gives nothing for it (left out).
int CHyperLinkFileDlg::AddListItem(const CString& strPath, int nKind)
{
    using namespace hyperlink_file_dlg;
    CString strName;
    HICON hIcon = nullptr;
    if (!ShellInfo(strPath, strName, hIcon))
        return 0;
    CListCtrl* pList = List();
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = pList->GetItemCount();
    item.pszText = const_cast<LPWSTR>(strName.GetString());
    item.iImage = m_listImages.GetSafeHandle() != nullptr ? AddShellIcon(m_listImages, hIcon) : -1;
    if (m_listImages.GetSafeHandle() == nullptr && hIcon != nullptr)
        DestroyIcon(hIcon);
    if (pList->InsertItem(&item) < 0)
        return 0;
    // Stored only once the row exists, so that entries left out above do not shift the indices
    // between the list and the arrays.
    m_arrListedPaths.push_back(strPath);
    m_arrListedKinds.push_back(nKind);
    return pList->GetStringWidth(strName);
}

void CHyperLinkFileDlg::OnItemDoubleClicked(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    *pResult = 0;
    CListCtrl* pList = List();
    const int nItem = pList != nullptr ? pList->GetNextItem(-1, LVNI_SELECTED) : -1;
    // Files are not entered; selecting them has already made them the link.
    if (nItem < 0 || nItem >= static_cast<int>(m_arrListedPaths.size()) || m_arrListedKinds[static_cast<size_t>(nItem)] == kItemFile)
        return;
    // A copy is needed: ListPlace clears the array this path comes from.
    const CString strPath = m_arrListedPaths[static_cast<size_t>(nItem)];
    const int nCurrent = m_lookIn.GetCurSel();
    if (nCurrent < 0 || nCurrent >= static_cast<int>(m_arrLookInPaths.size()))
        return;
    ListPlace(strPath);
    // The root's folders and the drives have entries of their own, found by path: entries
    // entered below the documents folder stand before them and move them down.
    const int nOwn = IsRootOrComputer(nCurrent) ? FindLookIn(strPath) : -1;
    if (nOwn >= 0) {
        SelectLookIn(nOwn, /*bList=*/FALSE);
    } else {
        // The new entry goes directly below the current one, one level deeper: from the documents
        // at index 1 and level 1 it gets index 2 and level 2, and the computer moves to 3. Both
        // arrays must be changed at the same index.
        const auto nAt = static_cast<size_t>(nCurrent) + 1;
        m_arrLookInPaths.insert(m_arrLookInPaths.begin() + static_cast<std::ptrdiff_t>(nAt), strPath);
        m_arrLookInLevels.insert(m_arrLookInLevels.begin() + static_cast<std::ptrdiff_t>(nAt), m_arrLookInLevels[nAt - 1] + 1);
        RebuildLookIn(static_cast<int>(nAt));
    }
}

BOOL CHyperLinkFileDlg::IsRootOrComputer(int nEntry) const
{
    return nEntry == kLookInRoot || m_arrLookInPaths[static_cast<size_t>(nEntry)].IsEmpty();
}

int CHyperLinkFileDlg::FindLookIn(const CString& strPath) const
{
    // Paths match by exact text, which works since entries and rows both come from GetShellDrives
    // and FolderEntries. A drive that has appeared since setup has no entry and gives -1, so it is
    // added below the computer.
    for (size_t n = 0; n < m_arrLookInPaths.size(); ++n)
        if (n != kLookInRoot && m_arrLookInPaths[n] == strPath)
            return static_cast<int>(n);
    return -1;
}

// Level 2 alone does not tell a drive from a folder below the documents, so the path is compared
// with the shell's drives.
BOOL CHyperLinkFileDlg::IsDriveEntry(int nEntry) const
{
    const CString& strPath = m_arrLookInPaths[static_cast<size_t>(nEntry)];
    for (const CString& strDrive : GetShellDrives())
        if (strDrive == strPath)
            return TRUE;
    return FALSE;
}

void CHyperLinkFileDlg::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* pChange = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    // The notice also comes when a row loses its selection; only a row whose new state is selected
    // is taken. Folders and drives become the link in this way too.
    if ((pChange->uNewState & LVIS_SELECTED) == 0 || pChange->iItem < 0 ||
        pChange->iItem >= static_cast<int>(m_arrListedPaths.size()))
        return;
    const CString strPath = m_arrListedPaths[static_cast<size_t>(pChange->iItem)];
    TakeLink(strPath, strPath);
}

// The result is written directly because OnAddressLeft stores the target only when the edit loses
// the focus. The link kind is left to the callers.
void CHyperLinkFileDlg::TakeLink(const CString& strDisplay, const CString& strTarget)
{
    SetItemText(IDC_HYPERLINK_DISPLAY_TEXT, strDisplay);
    SetItemText(IDC_HYPERLINK_ADDRESS_EDIT, strTarget);
    m_result.strDisplay = strDisplay;
    m_result.strTarget = strTarget;
}

void CHyperLinkFileDlg::OnAddressLeft()
{
    m_result.strTarget = GetItemText(IDC_HYPERLINK_ADDRESS_EDIT);
}
