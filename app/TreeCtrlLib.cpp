/*
 * Builds a tree control from a folder on disk and turns its items back into paths. Fill empties
 * the tree, makes the root item and has Scan recurse through the subfolders, while
 * MatchSavedSelection reopens the branch remembered in the profile. An item's data holds its kind
 * and its label the name on disk, so GetFolderPath can rebuild a path by climbing the parents.
 * InitImageList has to run before Fill, because the folder items take the icon index it stores.
 */
#include "app/TreeCtrlLib.h"

#include <algorithm>
#include <vector>

#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/base/Resource.h"
#include "platform/base/WinAppProfile.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/ShellFileInfo.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

IMPLEMENT_DYNAMIC(CTreeCtrlLib, CTreeCtrl)

BEGIN_MESSAGE_MAP(CTreeCtrlLib, CTreeCtrl)
    ON_NOTIFY_REFLECT(TVN_BEGINDRAGW, OnBeginDrag)
    ON_NOTIFY_REFLECT(TVN_BEGINLABELEDITW, OnBeginLabelEdit)
    ON_NOTIFY_REFLECT(TVN_ENDLABELEDITW, OnEndLabelEdit)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace tree_ctrl_lib {

constexpr UINT IDS_LIBRARY_ROOT = 34046;   // "扩展图形库"

// The extension of each file kind, from kind 2 on.
const WCHAR* const kKindExtensions[] = {u".LQH", u".QVH", u".emf", u".bmp", u".tif",
                                        u".jpg", u".gif", u".pcx", u".ico", u".tga"};

CString WithoutTrailingSeparator(const CString& strPath)
{
    CString strOut = strPath;
    while (strOut.GetLength() > 1 && lumora::IsPathSeparator(strOut[strOut.GetLength() - 1]))
        strOut.Delete(strOut.GetLength() - 1);
    return strOut;
}

// Ignores case, slash direction and trailing separators, so "C:/Lib/" equals "c:\lib".
BOOL SamePath(const CString& strA, const CString& strB)
{
    CString strLeft = WithoutTrailingSeparator(strA);
    CString strRight = WithoutTrailingSeparator(strB);
    strLeft.Replace(u'/', u'\\');
    strRight.Replace(u'/', u'\\');
    return strLeft.CompareNoCase(strRight) == 0 ? TRUE : FALSE;
}

// TRUE just for something below the prefix: the character after it must be a separator, so
// "C:\Lib2\a" does not begin with "C:\Lib". The length test comes first because it keeps that
// index inside the string.
BOOL BeginsWithPath(const CString& strText, const CString& strPrefix)
{
    CString strLeft = strText;
    CString strRight = WithoutTrailingSeparator(strPrefix);
    strLeft.Replace(u'/', u'\\');
    strRight.Replace(u'/', u'\\');
    return strLeft.GetLength() > strRight.GetLength() && strLeft.Left(strRight.GetLength()).CompareNoCase(strRight) == 0 &&
                   strLeft[strRight.GetLength()] == u'\\'
               ? TRUE
               : FALSE;
}

struct ScannedEntry {
    CString strName;
    int nKind;
};

int CompareKinds(LPARAM lParam1, LPARAM lParam2, LPARAM /*lParamSort*/)
{
    return lParam1 < lParam2 ? -1 : (lParam1 > lParam2 ? 1 : 0);
}

} // namespace tree_ctrl_lib

CString CTreeCtrlLib::JoinPath(const CString& strFolder, const CString& strName)
{
    CString strPath = tree_ctrl_lib::WithoutTrailingSeparator(strFolder);
    strPath += u"\\";
    strPath += strName;
    return strPath;
}

const WCHAR* CTreeCtrlLib::GetKindExtension(int nKind)
{
    // Kind 2 gives index 0 and ".LQH", kind 11 gives index 9 and ".tga"; folders and unlisted
    // files come out negative and get the empty text.
    const int nIndex = nKind - kLibKindItem;
    return nIndex >= 0 && nIndex < static_cast<int>(std::size(tree_ctrl_lib::kKindExtensions))
               ? tree_ctrl_lib::kKindExtensions[nIndex]
               : u"";
}

int CTreeCtrlLib::GetKindOfFile(LPCWSTR pszName)
{
    if (pszName == nullptr)
        return kLibKindOther;
    const CString strName(pszName);
    // The last dot counts: "a.b.JPG" yields ".JPG", index 5, kind 7.
    const int nDot = strName.ReverseFind(u'.');
    if (nDot < 0)
        return kLibKindOther;
    const CString strExtension = strName.Mid(nDot);
    for (int i = 0; i < static_cast<int>(std::size(tree_ctrl_lib::kKindExtensions)); ++i) {
        if (strExtension.CompareNoCase(tree_ctrl_lib::kKindExtensions[i]) == 0)
            return kLibKindItem + i;
    }
    return kLibKindOther;
}

BOOL CTreeCtrlLib::CreateFolderPath(LPCWSTR pszPath)
{
    if (pszPath == nullptr || *pszPath == 0)
        return FALSE;
    if (PathIsDirectoryW(pszPath))
        return TRUE;
    const CString strPath(pszPath);
    // CreateDirectoryW makes one level at a time, so the prefixes are tried from the top: "C:\a\b"
    // gives "C:", "C:\a" and "C:\a\b". Starting at 1 skips an empty prefix before a leading
    // separator, and i equal to the length takes the whole path.
    for (int i = 1; i <= strPath.GetLength(); ++i) {
        if (i < strPath.GetLength() && !lumora::IsPathSeparator(strPath[i]))
            continue;
        const CString strPrefix = strPath.Left(i);
        if (!PathIsDirectoryW(strPrefix) && CreateDirectoryW(strPrefix, nullptr))
            SetFileAttributesW(strPrefix, FILE_ATTRIBUTE_NORMAL);
    }
    // The disk decides, not the single calls, so a failed step does not matter when the folder is
    // there in the end.
    return PathIsDirectoryW(pszPath);
}

CWinAppProfile* CTreeCtrlLib::GetProfile() const
{
    return AfxGetApp();
}

void CTreeCtrlLib::InitImageList()
{
    SHFILEINFOW info{};
    // With SHGFI_USEFILEATTRIBUTES the shell goes by the attribute alone, so no folder of this
    // name has to exist. The result is the system image list, which the shell owns.
    const auto hList = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(u"Windows", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof(info),
                       SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES));
    m_nFolderIcon = info.iIcon;
    if (hList == nullptr)
        return;
    CImageList* pPrevious = SetImageList(CImageList::FromHandle(hList), TVSIL_NORMAL);
    m_hPreviousImageList = pPrevious != nullptr ? pPrevious->GetSafeHandle() : nullptr;
}

HTREEITEM CTreeCtrlLib::AddEntry(HTREEITEM hParent, const CString& strLabel, int nImage, int nKind)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, strLabel, nImage, nImage, 0, 0,
                      static_cast<LPARAM>(nKind), hParent, TVI_LAST);
}

void CTreeCtrlLib::Fill(LPCWSTR pszRootFolder, BOOL bShowFiles)
{
    DeleteAllItems();
    m_strRootFolder = pszRootFolder != nullptr ? pszRootFolder : u"";
    CWinAppProfile* pProfile = GetProfile();
    // Read before Scan, which compares the new items with it.
    m_strSavedSelection = pProfile != nullptr
                              ? pProfile->GetProfileString(kLibSettingsSection, kLibSelectionEntry, u"")
                              : CString();
    CString strRootLabel;
    strRootLabel.LoadString(tree_ctrl_lib::IDS_LIBRARY_ROOT);
    // The root must be known before Scan, since path building stops climbing at it.
    m_hRootItem = AddEntry(TVI_ROOT, strRootLabel, m_nFolderIcon, kLibKindFolder);
    Scan(m_strRootFolder, /*bFolders=*/TRUE, bShowFiles, m_hRootItem);
    Expand(m_hRootItem, TVE_EXPAND);
}

void CTreeCtrlLib::Scan(const CString& strFolder, BOOL bFolders, BOOL bFiles, HTREEITEM hParent)
{
    using namespace tree_ctrl_lib;
    // The entries are listed by kind and then by name, so the order does not depend on the
    // file system's.
    std::vector<ScannedEntry> arrEntries;
    CFileFind finder;
    // FindNextFile has to be called before the entry can be read, and returns FALSE on the last
    // one; the body therefore still handles that entry before the loop ends.
    for (BOOL bMore = finder.FindFile(JoinPath(strFolder, u"*.*")); bMore;) {
        bMore = finder.FindNextFile();
        // "." and ".." would send the recursion round in circles.
        if (finder.IsDots())
            continue;
        const CString strName = finder.GetFileName();
        const int nKind = finder.IsDirectory() ? kLibKindFolder : GetKindOfFile(strName);
        if ((nKind == kLibKindFolder && bFolders) || (nKind >= kLibKindItem && bFiles))
            arrEntries.push_back({strName, nKind});
    }
    // Closed before the recursion below, so nested folders do not hold searches open.
    finder.Close();
    std::sort(arrEntries.begin(), arrEntries.end(), [](const ScannedEntry& a, const ScannedEntry& b) {
        return a.nKind != b.nKind ? a.nKind < b.nKind : a.strName.CompareNoCase(b.strName) < 0;
    });
    for (const ScannedEntry& entry : arrEntries) {
        if (entry.nKind == kLibKindFolder) {
            HTREEITEM hFolder = AddEntry(hParent, entry.strName, m_nFolderIcon, kLibKindFolder);
            Scan(JoinPath(strFolder, entry.strName), bFolders, bFiles, hFolder);
            // The subfolder is scanned first, because Expand needs its children in place.
            MatchSavedSelection(hFolder, TRUE);
            continue;
        }
        SHFILEINFOW info{};
        SHGetFileInfoW(entry.strName, FILE_ATTRIBUTE_NORMAL, &info, sizeof(info),
                       SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES);
        MatchSavedSelection(AddEntry(hParent, entry.strName, info.iIcon, entry.nKind), FALSE);
    }
}

// With "C:\Lib\Signs\a.bmp" saved, the folder "C:\Lib\Signs" is a prefix and gets expanded, and
// the file itself matches and gets selected. A saved folder is both expanded and selected.
void CTreeCtrlLib::MatchSavedSelection(HTREEITEM hItem, BOOL bFolder)
{
    if (m_strSavedSelection.IsEmpty() || hItem == nullptr)
        return;
    const CString strPath = GetItemPath(hItem);
    if (tree_ctrl_lib::SamePath(strPath, m_strSavedSelection)) {
        if (bFolder)
            Expand(hItem, TVE_EXPAND);
        SelectItem(hItem);
    } else if (bFolder && tree_ctrl_lib::BeginsWithPath(m_strSavedSelection, strPath)) {
        Expand(hItem, TVE_EXPAND);
    }
}

void CTreeCtrlLib::SortByKind(HTREEITEM hParent)
{
    TVSORTCB sort{hParent, tree_ctrl_lib::CompareKinds, 0};
    SortChildrenCB(&sort);
}

CString CTreeCtrlLib::GetFolderPath(HTREEITEM hItem) const
{
    CString strPath = tree_ctrl_lib::WithoutTrailingSeparator(m_strRootFolder) + u"\\";
    if (hItem == nullptr || hItem == m_hRootItem)
        return strPath;
    std::vector<CString> arrLabels;
    // Labels are gathered from the parent upwards and appended in reverse: for an item in
    // Signs\Road they are Road, Signs, and the path ends in "Signs\Road\".
    for (HTREEITEM h = GetParentItem(hItem); h != nullptr && h != m_hRootItem; h = GetParentItem(h))
        arrLabels.push_back(GetItemText(h));
    for (auto it = arrLabels.rbegin(); it != arrLabels.rend(); ++it)
        strPath += *it + u"\\";
    return strPath;
}

CString CTreeCtrlLib::GetItemPath(HTREEITEM hItem) const
{
    // The root's label is a title, not a name on disk, so its path is the folder given to Fill.
    if (hItem == nullptr || hItem == m_hRootItem)
        return m_strRootFolder;
    return GetFolderPath(hItem) + GetItemText(hItem);
}

HTREEITEM CTreeCtrlLib::FindChild(HTREEITEM hParent, LPCWSTR pszLabel, int nKind) const
{
    for (HTREEITEM h = GetChildItem(hParent); h != nullptr; h = GetNextSiblingItem(h)) {
        if (GetItemKind(h) == nKind && GetItemText(h).CompareNoCase(pszLabel) == 0)
            return h;
    }
    return nullptr;
}

CString CTreeCtrlLib::MakeUniqueName(LPCWSTR pszName, HTREEITEM hParent, int nKind) const
{
    CString strName(pszName);
    // The number is put on the original name each time, so "New" leads to "New(1)" and then
    // "New(2)", not "New(1)(2)".
    for (int n = 1; FindChild(hParent, strName, nKind) != nullptr; ++n)
        strName.Format(u"%s(%d)", pszName, n);
    return strName;
}

