// The file and web page's four buttons: up one level, the home page, the favourites menu and
// the file-open dialog, with their tooltips.

#include <vector>

#include "dialoglib/HyperLinkFavourites.h"
#include "dialoglib/HyperLinkFileDlg.h"
#include "dialoglib/HyperLinkIds.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/Registry.h"
#include "platform/base/Resource.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ShellNamespace.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinMessages.h"

namespace hyperlink_file_buttons {

constexpr WCHAR kHomePageKey[] = u"Software\\Microsoft\\Internet Explorer\\Main";
constexpr WCHAR kHomePageValue[] = u"Start Page";
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr int kIconSize = 16;
constexpr int kButtonCount = 4;
// A favourite's file is read up to this size; an address lies in its first lines.
constexpr ULONGLONG kMaxFavouriteBytes = 1 << 20;

// The home page as stored, cut at its terminator; FALSE without the key.
BOOL ReadHomePage(CString& strPage)
{
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kHomePageKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return FALSE;
    strPage.Empty();
    DWORD dwType = 0;
    DWORD cbData = 0;
    if (RegQueryValueEx(hKey, kHomePageValue, nullptr, &dwType, nullptr, &cbData) == ERROR_SUCCESS && dwType == REG_SZ) {
        // One unit more than the value holds, since a stored string need not end with a
        // terminator: 10 bytes give 6 units, the last left at zero.
        std::vector<WCHAR> arrText(cbData / sizeof(WCHAR) + 1, 0);
        if (RegQueryValueEx(hKey, kHomePageValue, nullptr, &dwType, reinterpret_cast<BYTE*>(arrText.data()), &cbData) == ERROR_SUCCESS) {
            // An odd byte count spills into the spare unit, so 11 bytes could leave it non-zero.
            arrText.back() = 0;
            strPage = arrText.data();
        }
    }
    RegCloseKey(hKey);
    // A key without a usable value still answers TRUE, with an empty page.
    return TRUE;
}

// The favourite's address; a file that cannot be opened shows the file error and has none.
CString FavouriteAddress(const CString& strFile)
{
    CFile file;
    CFileException error;
    if (!file.Open(strFile, CFile::modeRead | CFile::shareDenyNone, &error)) {
        error.ReportError();
        return CString();
    }
    try {
        const ULONGLONG nLength = file.GetLength();
        std::vector<BYTE> arrBytes(static_cast<size_t>(nLength < kMaxFavouriteBytes ? nLength : kMaxFavouriteBytes));
        const UINT nRead = file.Read(arrBytes.data(), static_cast<UINT>(arrBytes.size()));
        return FavouriteUrlFromBytes(arrBytes.data(), nRead);
    } catch (CFileException* e) {
        e->ReportError();
        // Caught by pointer, so it has to be released here, after its last use.
        e->Delete();
        return CString();
    }
}

} // namespace hyperlink_file_buttons

void CHyperLinkFileDlg::SetUpButtons()
{
    using namespace hyperlink_file_buttons;
    CBitmap strip;
    m_buttonImages.DeleteImageList();
    if (m_buttonImages.Create(kIconSize, kIconSize, ILC_COLOR24 | ILC_MASK, 0, 1) && strip.LoadBitmap(IDB_HYPERLINK_FILE_BUTTONS)) {
        m_buttonImages.SetBkColor(GetSysColor(COLOR_BTNFACE));
        m_buttonImages.Add(&strip, kMagenta);
    }
    for (int i = 0; i < kButtonCount; ++i) {
        // Button i, image i of the strip and tip text i belong together, so the control and string
        // ids must each run on without a gap in the strip's order.
        const UINT nID = IDC_HYPERLINK_UP + static_cast<UINT>(i);
        if (!m_arrButtons[i].SubclassDlgItem(nID, this))
            continue;
        if (m_buttonImages.GetSafeHandle() != nullptr)
            m_arrButtons[i].SetIcons(m_buttonImages.ExtractIcon(i), m_buttonImages.ExtractIcon(i), kIconSize, kIconSize);
        m_arrButtons[i].SetIconPlacement(kIconCentred);
        m_arrButtons[i].SetFlatMode(FALSE);
        if (m_arrTips[i].Create(this)) {
            m_arrTips[i].AddTool(&m_arrButtons[i], LoadText(IDS_HYPERLINK_TIP_UP + static_cast<UINT>(i)));
            m_arrTips[i].Activate(TRUE);
        }
    }
}

// Tooltips work from the mouse messages passed to them, but those messages go to the buttons. They
// are therefore relayed to the tips that were created before the page handles them.
BOOL CHyperLinkFileDlg::PreTranslateMessage(MSG* pMsg)
{
    for (CToolTipCtrl& tip : m_arrTips)
        if (tip.GetSafeHwnd() != nullptr)
            tip.RelayEvent(pMsg);
    return CHyperLinkDlgPage::PreTranslateMessage(pMsg);
}

void CHyperLinkFileDlg::OnUp()
{
    const int nCurrent = m_lookIn.GetCurSel();
    // No selection is negative and so ends here like the root, which has nothing above it.
    if (nCurrent <= kLookInRoot || nCurrent >= static_cast<int>(m_arrLookInPaths.size()))
        return;
    // Level 1 leads to the root. Level 2 holds drives as well as folders entered below the
    // documents, hence the test for a drive: D: may stand right under C:, so a drive goes to the
    // computer's entry and not to the one above.
    const int nLevel = m_arrLookInLevels[static_cast<size_t>(nCurrent)];
    if (nLevel == 1)
        SelectLookIn(kLookInRoot, /*bList=*/TRUE);
    else if (nLevel == 2 && IsDriveEntry(nCurrent))
        SelectLookIn(FindComputer(), /*bList=*/TRUE);
    else
        SelectLookIn(nCurrent - 1, /*bList=*/TRUE);
}

void CHyperLinkFileDlg::OnHomePage()
{
    CString strPage;
    if (!hyperlink_file_buttons::ReadHomePage(strPage))
        return;
    m_result.nLinkKind = kHyperLinkHomePage;
    TakeLink(strPage, strPage);
}

// Fills the menu depth first. nNextId is shared by the whole recursion and goes up with each
// address stored, so command id n belongs to index n - 1: a subfolder with 2 files takes 1 and 2,
// the first file after it 3.
void CHyperLinkFileDlg::AddFavourites(CMenu& menu, const FavouriteFolder& folder, UINT& nNextId)
{
    for (const FavouriteFolder& sub : folder.arrFolders) {
        CMenu subMenu;
        // Left out before any id is given, so ids and arrays stay in step.
        if (!subMenu.CreatePopupMenu())
            continue;
        AddFavourites(subMenu, sub, nNextId);
        // The submenu is handed to the parent menu; without Detach the local object would destroy
        // it at the end of the loop body.
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(subMenu.Detach()), sub.strName);
    }
    for (const CString& strFile : folder.arrFiles) {
        CString strAddress = hyperlink_file_buttons::FavouriteAddress(strFile);
        if (strAddress.IsEmpty())
            strAddress = LoadText(IDS_HYPERLINK_NO_URL);
        m_arrFavouriteTargets.push_back(strAddress);
        m_arrFavouriteTexts.push_back(strAddress);
        menu.AppendMenu(MF_STRING, nNextId++, GetShellDisplayName(strFile));
    }
}

// The arrays start afresh with each press, as the command ids do.
void CHyperLinkFileDlg::OnFavourites()
{
    m_arrFavouriteTargets.clear();
    m_arrFavouriteTexts.clear();
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    // Ids start at 1 because TPM_RETURNCMD gives 0 when the menu is closed without a choice.
    UINT nNextId = 1;
    AddFavourites(menu, ListFavourites(GetShellFavoritesFolder()), nNextId);
    CRect rcButton;
    if (CWnd* pButton = GetDlgItem(IDC_HYPERLINK_FAVOURITES))
        pButton->GetWindowRect(&rcButton);
    const UINT nCommand = static_cast<UINT>(
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, rcButton.left, rcButton.bottom, this));
    if (nCommand == 0 || nCommand > m_arrFavouriteTargets.size())
        return;
    m_result.nLinkKind = kHyperLinkFavourite;
    TakeLink(m_arrFavouriteTexts[nCommand - 1], m_arrFavouriteTargets[nCommand - 1]);
}

void CHyperLinkFileDlg::OnBrowse()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_EXPLORER, nullptr, this);
    // Cancelling leaves the earlier link in place.
    if (dialog.DoModal() != IDOK)
        return;
    const CString strPath = dialog.GetPathName();
    TakeLink(strPath, strPath);
}
