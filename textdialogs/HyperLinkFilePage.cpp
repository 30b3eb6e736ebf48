// The hyperlink dialog's page for an existing file or web page: the current folder, the
// browsed pages and the recent files, each in the page's one list.

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/base/FileSystem.h"
#include "platform/base/String.h"
#include "platform/ui/ComboBoxEx.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/ShellFileInfo.h"
#include "platform/ui/ShellNamespace.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "textdialogs/HyperLinkDialog.h"
#include "textdialogs/HyperLinkHistory.h"

namespace hyperlink_file_page {

// Control ids count only within one page: 1003 is the Up button here and the subject field on the
// e-mail page. The page's template repeats 1025 and 1003 as kLookInList and kUpButton, so a change
// here has to be made there too.
constexpr UINT IDC_LOOK_IN = 1025;
constexpr UINT IDC_UP = 1003;
constexpr int kTabCount = 3;
constexpr LPCWSTR kTabTexts[kTabCount] = {u"当前文件夹", u"浏览过的页", u"近期文件"};
// Indexed by Tab, like kTabTexts, and in the order of the control ids from IDC_HYPERLINK_TAB_FIRST
// up: id 1032 is tab 1, shows kTabTexts[1] and records kLinkKindBrowsedPages.
constexpr int kTabKinds[kTabCount] = {kLinkKindAddress, kLinkKindBrowsedPages, kLinkKindRecentFiles};
enum Tab { kTabFolder, kTabBrowsed, kTabRecent };
enum ItemKind { kItemFolder, kItemFile, kItemDrive, kItemText };
// The look-in list's first three items: the top folder, the documents folder and the drives.
constexpr int kLookInTop = 0;
constexpr int kLookInComputer = 2;
constexpr int kLookInFixedItems = 3;
// The shell library's icons of the top folder and of the computer.
constexpr int kTopFolderIcon = 34;
constexpr int kComputerIcon = 15;
constexpr int kSmallIconSize = 16;

// What stands behind one row of the file list. The row's item data is the index of its ListItem in
// m_arrItems, so the list and the vector are cleared and filled together.
struct ListItem {
    CString strPath;
    ItemKind nKind = kItemText;
};

// One row of the look-in list. An empty strPath stands for the computer; nIndent both draws the
// tree shape and helps OnUp find the parent.
struct LookInItem {
    CString strName;
    CString strPath;
    int nIndent = 0;
    int nImage = -1;  // in the page's look-in images
};

CString FromPath(const std::filesystem::path& path)
{
    return Utf8ToUtf16(path.string());
}

// Narrow path strings are taken as UTF-8 here and in FromPath. The two have to agree, or a listed
// name outside ASCII would not lead back to its file.
std::filesystem::path ToPath(const CString& str)
{
    return std::filesystem::path(Utf16ToUtf8(str));
}

// Any result but S_OK, other success codes included, falls back to "/".
CString SpecialFolder(int nFolder)
{
    WCHAR szPath[MAX_PATH] = {};
    return SHGetFolderPathW(nullptr, nFolder, nullptr, 0, szPath) == S_OK ? CString(szPath) : CString(u"/");
}

// The folder whose items the desktop shows.
CString TopFolder()
{
    return GetShellRootFolder();
}

std::vector<CString> Drives()
{
    return GetShellDrives();
}

CString ShellDisplayName(const CString& strPath)
{
    return GetShellDisplayName(strPath);
}

// The index of the path's icon in the shell's small icon list; none when the shell has none.
int ShellSmallIconIndex(const CString& strPath)
{
    // The index is valid only in the system image list that OnInitDialog gives the file list, not
    // in m_lookInImages.
    SHFILEINFOW info{};
    return SHGetFileInfoW(strPath, 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON) != 0 ? info.iIcon : I_IMAGENONE;
}

int AddIcon(CImageList& images, HICON hIcon)
{
    return AddShellIcon(images, hIcon);
}

// Fetches the icon itself instead of an index, because the look-in list draws from its own
// m_lookInImages. The receiver owns the icon that SHGFI_ICON returns; a failed lookup gives null.
HICON ShellSmallIcon(const CString& strPath)
{
    SHFILEINFOW info{};
    return SHGetFileInfoW(strPath, 0, &info, sizeof(info), SHGFI_ICON | SHGFI_SMALLICON) != 0 ? info.hIcon : nullptr;
}

HICON ShellLibraryIcon(int nIndex)
{
    return GetShellLibraryIcon(nIndex);
}


} // namespace hyperlink_file_page

// Keeps two views of the file system in step: the look-in combo box, whose rows mirror
// m_arrLookIn, and the file list, whose rows point into m_arrItems. OnInitDialog fills both;
// afterwards the tabs, the combo box, the Up button and double clicks refill the list through
// ListFolder or ListTexts. A selected row, a browsed path or a typed address goes straight into
// the owner's record through Param(). Texts the page sets itself go through SetItemText, which
// raises m_bFilling so that OnAddressChanged ignores them.
class CHyperLinkPageFile : public CHyperLinkPage {
public:
    explicit CHyperLinkPageFile(CHyperLinkDialog* pOwner) : CHyperLinkPage(IDD_HYPERLINK_FILE, pOwner) {}
    BOOL OnInitDialog() override;
    void Activate() override;

protected:
    CListCtrl* List() const { return static_cast<CListCtrl*>(GetDlgItem(IDC_HYPERLINK_FILE_LIST)); }
    // Null until OnInitDialog has subclassed the combo box.
    CComboBoxEx* LookIn() { return m_lookIn.GetSafeHwnd() != nullptr ? &m_lookIn : nullptr; }
    void FillLookIn();
    hyperlink_file_page::LookInItem MakeLookInItem(const CString& strPath, int nIndent);
    void RebuildLookIn(int nSelect);
    void ListFolder(const CString& strPath);
    void ListTexts(LPCWSTR pszKey);
    void AddItem(const CString& strName, const CString& strPath, hyperlink_file_page::ItemKind nKind);
    void ChooseTab(int nTab);
    void OnTabClicked(UINT nID);
    void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* pDraw);
    void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnItemDoubleClicked(NMHDR* pNMHDR, LRESULT* pResult);
    void OnLookInChosen();
    void OnUp();
    void OnAddressChanged();
    void OnBrowse();
    void SelectLookIn(int nItem);

    CComboBoxEx m_lookIn;
    // The look-in items' small icons, one per item, added as the items are made.
    CImageList m_lookInImages;
    std::vector<hyperlink_file_page::ListItem> m_arrItems;
    std::vector<hyperlink_file_page::LookInItem> m_arrLookIn;
    // Counted in FillLookIn; the index sums that step over the drive rows depend on it.
    int m_nDriveCount = 0;
    int m_nTab = hyperlink_file_page::kTabFolder;

    DECLARE_MESSAGE_MAP()
};

// The range ends at the last of the kTabCount tabs, so another tab needs a wider range. Messages
// not listed here go on to CHyperLinkPage, which handles the screen tip and remove buttons.
BEGIN_MESSAGE_MAP(CHyperLinkPageFile, CHyperLinkPage)
    ON_CONTROL_RANGE(STN_CLICKED, IDC_HYPERLINK_TAB_FIRST, IDC_HYPERLINK_TAB_FIRST + 2, OnTabClicked)
    ON_WM_DRAWITEM()
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_HYPERLINK_FILE_LIST, OnItemChanged)
    ON_NOTIFY(NM_DBLCLK, IDC_HYPERLINK_FILE_LIST, OnItemDoubleClicked)
    ON_CBN_SELCHANGE(hyperlink_file_page::IDC_LOOK_IN, OnLookInChosen)
    ON_BN_CLICKED(hyperlink_file_page::IDC_UP, OnUp)
    ON_EN_CHANGE(IDC_HYPERLINK_ADDRESS, OnAddressChanged)
    ON_EN_CHANGE(IDC_HYPERLINK_DISPLAY, OnDisplayChanged)
    ON_BN_CLICKED(IDC_HYPERLINK_FILE_BROWSE, OnBrowse)
END_MESSAGE_MAP()

BOOL CHyperLinkPageFile::OnInitDialog()
{
    CHyperLinkPage::OnInitDialog();
    DisableDisplayWhenLocked();
    using namespace hyperlink_file_page;
    // The order matters from here on: the combo box is attached before it is given images, the
    // image list exists before FillLookIn adds icons to it, and m_arrLookIn is filled before its
    // first row is read for ListFolder.
    m_lookIn.SubclassDlgItem(IDC_LOOK_IN, this);
    (void)m_lookInImages.Create(kSmallIconSize, kSmallIconSize, ILC_COLOR32 | ILC_MASK, 8, 8);
    m_lookIn.SetImageList(&m_lookInImages);
    if (CListCtrl* pList = List()) {
        // With SHGFI_USEFILEATTRIBUTES the shell answers from the directory attribute alone. The
        // return value is the system's small image list, the one that ShellSmallIconIndex's
        // indexes refer to.
        SHFILEINFOW info{};
        auto hSystem = reinterpret_cast<HIMAGELIST>(
            SHGetFileInfoW(u"", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES));
        pList->SetImageList(CImageList::FromHandle(hSystem), LVSIL_SMALL);
    }
    FillLookIn();
    // Set directly instead of through ChooseTab, which would overwrite the record's nKind as soon
    // as the page is created.
    m_nTab = hyperlink_file_page::kTabFolder;
    ListFolder(m_arrLookIn[hyperlink_file_page::kLookInTop].strPath);
    return TRUE;
}

// SetItemText holds back the change notices. Otherwise filling the address would make
// OnAddressChanged copy it over strDisplay before the second line shows that text.
void CHyperLinkPageFile::Activate()
{
    SetItemText(IDC_HYPERLINK_ADDRESS, Param().strTarget);
    SetItemText(IDC_HYPERLINK_DISPLAY, Param().strDisplay);
}

hyperlink_file_page::LookInItem CHyperLinkPageFile::MakeLookInItem(const CString& strPath, int nIndent)
{
    using namespace hyperlink_file_page;
    return {ShellDisplayName(strPath), strPath, nIndent, AddIcon(m_lookInImages, ShellSmallIcon(strPath))};
}

// Lays the rows out in a fixed order: top folder, documents, computer, the drives, then the top
// folder's subfolders. With two drives these take rows 3 and 4, and the first subfolder is row 5.
// OnItemDoubleClicked and OnUp compute with this layout, so a further fixed row also means
// changing kLookInFixedItems.
void CHyperLinkPageFile::FillLookIn()
{
    using namespace hyperlink_file_page;
    const CString strTop = TopFolder();
    m_arrLookIn = {{ShellDisplayName(strTop), strTop, 0, AddIcon(m_lookInImages, ShellLibraryIcon(kTopFolderIcon))},
                   {u"我的文档", SpecialFolder(CSIDL_PERSONAL), 1, -1},
                   {u"我的电脑", CString(), 1, AddIcon(m_lookInImages, ShellLibraryIcon(kComputerIcon))}};
    // Done after the initializer because the icon is looked up from the path stored there.
    m_arrLookIn[1].nImage = AddIcon(m_lookInImages, ShellSmallIcon(m_arrLookIn[1].strPath));
    const std::vector<CString> arrDrives = Drives();
    m_nDriveCount = static_cast<int>(arrDrives.size());
    for (const CString& strDrive : arrDrives)
        m_arrLookIn.push_back(MakeLookInItem(strDrive, 2));
    // With an error code instead of exceptions, an unreadable top folder just ends the loop and
    // leaves the fixed rows and the drives.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(ToPath(strTop), ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec))
            m_arrLookIn.push_back(MakeLookInItem(FromPath(it->path()), 1));
    RebuildLookIn(kLookInTop);
}

// Refills the combo box from m_arrLookIn and selects a row. A selection set by code sends no
// CBN_SELCHANGE, so OnLookInChosen does not run and the caller has to list the folder itself.
void CHyperLinkPageFile::RebuildLookIn(int nSelect)
{
    CComboBoxEx* pCombo = LookIn();
    if (pCombo == nullptr)
        return;
    pCombo->ResetContent();
    for (const auto& item : m_arrLookIn) {
        COMBOBOXEXITEMW entry{};
        entry.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_INDENT | CBEIF_LPARAM;
        // -1 appends, which keeps each combo row at the index of its m_arrLookIn element.
        entry.iItem = -1;
        entry.pszText = const_cast<LPWSTR>(item.strName.GetString());
        entry.iImage = item.nImage;
        entry.iSelectedImage = item.nImage;
        entry.iIndent = item.nIndent;
        entry.lParam = item.nIndent;
        pCombo->InsertItem(&entry);
    }
    pCombo->SetCurSel(nSelect);
    if (CWnd* pUp = GetDlgItem(hyperlink_file_page::IDC_UP))
        pUp->EnableWindow(nSelect != hyperlink_file_page::kLookInTop);
}

// Callers check beforehand that the list control exists.
void CHyperLinkPageFile::AddItem(const CString& strName, const CString& strPath, hyperlink_file_page::ItemKind nKind)
{
    CListCtrl* pList = List();
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = pList->GetItemCount();
    item.pszText = const_cast<LPWSTR>(strName.GetString());
    // The registry's texts carry no icon of their own.
    item.iImage = nKind == hyperlink_file_page::kItemText ? I_IMAGENONE : hyperlink_file_page::ShellSmallIconIndex(strPath);
    const int nIndex = pList->InsertItem(&item);
    // Read before push_back, the size is the index the new element is about to get: with four
    // items stored, the fifth row gets 4.
    pList->SetItemData(nIndex, m_arrItems.size());
    m_arrItems.push_back({strPath, nKind});
}

// Folders first, then files; the empty path lists the drives. The process's working folder
// stays as it was: the program never changes it.
void CHyperLinkPageFile::ListFolder(const CString& strPath)
{
    using namespace hyperlink_file_page;
    CListCtrl* pList = List();
    if (pList == nullptr)
        return;
    pList->DeleteAllItems();
    m_arrItems.clear();
    if (strPath.IsEmpty()) {
        for (const CString& strDrive : Drives())
            AddItem(ShellDisplayName(strDrive), strDrive, kItemDrive);
        return;
    }
    std::error_code ec;
    const std::filesystem::path folder = ToPath(strPath);
    // Two passes over the same folder, neither of them sorted. The subfolders therefore come in
    // directory order, as they do in FillLookIn, and OnItemDoubleClicked relies on that match.
    for (const bool bFolders : {true, false}) {
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            // An entry that cannot be examined counts as no directory and so is listed among the
            // files. Its error stays apart from ec, which controls the walk.
            std::error_code ecEntry;
            if (it->is_directory(ecEntry) != bFolders)
                continue;
            AddItem(FromPath(it->path().filename()), FromPath(it->path()), bFolders ? kItemFolder : kItemFile);
        }
    }
}

// Each text serves as both name and path, so selecting a row puts the text itself into the
// address. A missing key leaves the list empty.
void CHyperLinkPageFile::ListTexts(LPCWSTR pszKey)
{
    CListCtrl* pList = List();
    if (pList == nullptr)
        return;
    pList->DeleteAllItems();
    m_arrItems.clear();
    for (const CString& strText : ReadLinkHistory(pszKey))
        AddItem(strText, strText, hyperlink_file_page::kItemText);
}

// Changes the list's source and stores the matching link kind in the record at once, even if no
// row is chosen afterwards.
void CHyperLinkPageFile::ChooseTab(int nTab)
{
    using namespace hyperlink_file_page;
    m_nTab = nTab;
    Param().nKind = kTabKinds[nTab];
    if (nTab == kTabFolder)
        ListFolder(m_arrLookIn[kLookInTop].strPath);
    else
        ListTexts(nTab == kTabBrowsed ? kTypedAddressesKey : kSisterRecentFilesKey);
    // Every tab is repainted, because the frame has to leave the old one as well as appear on the
    // new one.
    for (int i = 0; i < kTabCount; ++i)
        if (CWnd* pTab = GetDlgItem(IDC_HYPERLINK_TAB_FIRST + i))
            pTab->Invalidate(/*bErase=*/FALSE);
}

void CHyperLinkPageFile::OnTabClicked(UINT nID)
{
    ChooseTab(static_cast<int>(nID - IDC_HYPERLINK_TAB_FIRST));
}

void CHyperLinkPageFile::OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* pDraw)
{
    const int nTab = nIDCtl - static_cast<int>(IDC_HYPERLINK_TAB_FIRST);
    if (nTab < 0 || nTab >= hyperlink_file_page::kTabCount) {
        CHyperLinkPage::OnDrawItem(nIDCtl, pDraw);
        return;
    }
    DrawHyperlinkButton(pDraw, -1, hyperlink_file_page::kTabTexts[nTab], nTab == m_nTab);
}

void CHyperLinkPageFile::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* pChange = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    // Moving the selection sends one notice for the row that loses it and one for the row that
    // gains it; only the second has LVIS_SELECTED in uNewState.
    if ((pChange->uNewState & LVIS_SELECTED) == 0 || pChange->iItem < 0)
        return;
    const size_t nItem = List()->GetItemData(pChange->iItem);
    if (nItem >= m_arrItems.size())
        return;
    const CString strPath = m_arrItems[nItem].strPath;
    // SetItemText keeps the fields' own handlers from writing to the record, so both values are
    // stored explicitly below.
    SetItemText(IDC_HYPERLINK_DISPLAY, strPath);
    SetItemText(IDC_HYPERLINK_ADDRESS, strPath);
    Param().strDisplay = strPath;
    Param().strTarget = strPath;
}

void CHyperLinkPageFile::OnItemDoubleClicked(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    using namespace hyperlink_file_page;
    *pResult = 0;
    CListCtrl* pList = List();
    const int nPosition = pList->GetNextItem(-1, LVNI_SELECTED);
    if (m_nTab != kTabFolder || nPosition < 0)
        return;
    const size_t nItem = pList->GetItemData(nPosition);
    if (nItem >= m_arrItems.size() || m_arrItems[nItem].nKind == kItemFile)
        return;
    // A copy, since ListFolder clears m_arrItems while the path is still needed.
    const CString strPath = m_arrItems[nItem].strPath;
    const int nSelected = LookIn()->GetCurSel();
    ListFolder(strPath);
    // The top folder's list starts with its subfolders, whose look-in rows follow the fixed rows
    // and the drives: with two drives, position 2 gives row 2 + 2 + 3 = 7.
    if (nSelected == kLookInTop) {
        SelectLookIn(nPosition + m_nDriveCount + kLookInFixedItems);
    } else if (nSelected == kLookInComputer) {
        // The computer's list holds just the drives, which follow the fixed rows: position 1 gives
        // row 4.
        SelectLookIn(nPosition + kLookInFixedItems);
    } else if (nSelected > 0 && nSelected < static_cast<int>(m_arrLookIn.size())) {
        // The opened folder gets a new row right below the selected one, indented one step
        // further.
        m_arrLookIn.insert(m_arrLookIn.begin() + nSelected + 1, MakeLookInItem(strPath, m_arrLookIn[nSelected].nIndent + 1));
        RebuildLookIn(nSelected + 1);
    }
}

void CHyperLinkPageFile::SelectLookIn(int nItem)
{
    if (nItem >= 0 && nItem < static_cast<int>(m_arrLookIn.size()))
        RebuildLookIn(nItem);
}

void CHyperLinkPageFile::OnLookInChosen()
{
    const int nItem = LookIn()->GetCurSel();
    if (nItem < 0 || nItem >= static_cast<int>(m_arrLookIn.size()))
        return;
    if (CWnd* pUp = GetDlgItem(hyperlink_file_page::IDC_UP))
        pUp->EnableWindow(nItem != hyperlink_file_page::kLookInTop);
    ListFolder(m_arrLookIn[nItem].strPath);
}

// Finds the parent from the row and its indent. Indent 1 belongs to the top folder. Indent 2 is
// shared by the drives and by folders opened below an indent-1 row, so the row range tells them
// apart: with two drives, rows 3 and 4 lead to the computer. Otherwise the row above is taken,
// which is the parent of a folder just inserted by a double click.
void CHyperLinkPageFile::OnUp()
{
    using namespace hyperlink_file_page;
    const int nItem = LookIn()->GetCurSel();
    // Also catches -1, the index when nothing is selected.
    if (nItem <= kLookInTop || nItem >= static_cast<int>(m_arrLookIn.size())) {
        if (CWnd* pUp = GetDlgItem(IDC_UP))
            pUp->EnableWindow(FALSE);
        return;
    }
    const LookInItem& item = m_arrLookIn[nItem];
    int nTarget = nItem - 1;
    if (item.nIndent == 1)
        nTarget = kLookInTop;
    else if (item.nIndent == 2 && nItem > kLookInComputer && nItem <= kLookInComputer + m_nDriveCount)
        nTarget = kLookInComputer;
    RebuildLookIn(nTarget);
    ListFolder(m_arrLookIn[nTarget].strPath);
}

// A typed address replaces the display text as well, both in the field and in the record.
void CHyperLinkPageFile::OnAddressChanged()
{
    if (m_bFilling)
        return;
    const CString strAddress = GetItemText(IDC_HYPERLINK_ADDRESS);
    SetItemText(IDC_HYPERLINK_DISPLAY, strAddress);
    Param().strDisplay = strAddress;
    Param().strTarget = strAddress;
}

void CHyperLinkPageFile::OnBrowse()
{
    CString strPath;
    if (!CHyperLinkDialog::BrowseForLinkFile(u"链接到文件", &strPath))
        return;
    Param().strTarget = strPath;
    SetItemText(IDC_HYPERLINK_DISPLAY, strPath);
    SetItemText(IDC_HYPERLINK_ADDRESS, strPath);
}

// The dialog sees only CHyperLinkPage; the concrete class stays in this source. Its template,
// IDD_HYPERLINK_FILE, is registered in HyperLinkPages.cpp with those of the other pages.
std::unique_ptr<CHyperLinkPage> MakeHyperLinkFilePage(CHyperLinkDialog* pOwner)
{
    return std::make_unique<CHyperLinkPageFile>(pOwner);
}
