/*
 * Runs the library browser as a modal dialog for a host and hands the chosen path back in the
 * host's own buffer. The export fills the dialog's public fields before DoModal, OnOK leaves the
 * result path and description in them, and the export reads them after the dialog closes. In store
 * mode the export then moves the host's file to the chosen place; in other modes it just returns
 * the path. Descriptions and previews go through the engine's entries where those are bound,
 * otherwise through the base browser.
 */
#include "dialoglib/KrvDlgLibrary.h"

#include <algorithm>
#include <cstring>

#include "app/TreeCtrlLib.h"
#include "dialoglib/BreakLibraryRecords.h"
#include "dialoglib/KrvEngineBinding.h"
#include "dialoglib/LocalResource.h"
#include "dialoglib/OrvaneExport.h"
#include "graphics/LibraryItemInfo.h"
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinUser.h"

namespace krv_dlg_library {

constexpr UINT kIdsEnterTitle = 5338;
constexpr int kDescriptionUnits = 1024;
constexpr LPCWSTR kItemExtension = u".lqh";

// The extension of the item path (".lqh" when it has none), with its dot.
CString ExtensionOf(const CString& strPath)
{
    // A dot counts only after the last separator: in "C:\a.b\item" the dot is at 4 and the
    // separator at 6, so the default extension is returned. With neither present both are -1 and
    // the default applies too.
    const int nDot = strPath.ReverseFind(u'.');
    const int nSeparator = std::max(strPath.ReverseFind(u'\\'), strPath.ReverseFind(u'/'));
    return nDot > nSeparator ? strPath.Mid(nDot) : CString(kItemExtension);
}

bool HasAnyEntry(const CString& strFolder)
{
    WIN32_FIND_DATAW data{};
    const HANDLE hFind = ::FindFirstFile(strFolder + u"\\*.*", &data);
    // Any failed search counts as no entry, so a missing folder and an unreadable one look alike
    // to the caller.
    if (hFind == INVALID_HANDLE_VALUE)
        return false;
    ::FindClose(hFind);
    return true;
}

// The same file for the user: case and the two separators do not count.
bool IsSamePath(CString strFirst, CString strSecond)
{
    // Both parameters are copies, so the caller's strings stay unchanged. Only the spelling is
    // compared: "C:/Lib/A.lqh" equals "c:\lib\a.lqh", but a relative path never equals its full
    // form.
    strFirst.Replace(u'/', u'\\');
    strSecond.Replace(u'/', u'\\');
    return strFirst.CompareNoCase(strSecond) == 0;
}

} // namespace krv_dlg_library

BEGIN_MESSAGE_MAP(CKrvDlgLibrary, CDlgLibrary)
    ON_BN_CLICKED(IDC_LIBRARY_MOVE_FOLDER, OnMoveLibraryFolder)
END_MESSAGE_MAP()

CKrvDlgLibrary::CKrvDlgLibrary(const CString& strRoot, CWnd* pParent)
    : CDlgLibrary(u"", u"", kLibraryDialogManage, pParent), m_strRoot(strRoot)
{
    m_nIDTemplate = IDD_KRV_LIBRARY;
}

CString CKrvDlgLibrary::FindLibraryFolder()
{
    // The host's root wins and the engine is asked only when it is empty. With neither, the result
    // stays empty and no folder is created.
    CString strRoot = m_strRoot;
    if (strRoot.IsEmpty()) {
        WCHAR szPath[kKrvLibraryPathUnits] = {};
        if (const KRVGETQVHLIBPATH pfnPath = KrvDlgEngine().pfnGetQVHLibPath)
            (void)pfnPath(szPath, kKrvLibraryPathUnits);
        // Terminated here whatever the engine wrote, because its return value is ignored.
        szPath[kKrvLibraryPathUnits - 1] = 0;
        strRoot = szPath;
    }
    strRoot = libpath::StripTrailingSeparator(strRoot, u"\\");
    // The outcome of the creation is ignored, so the returned folder is not guaranteed to exist.
    if (!strRoot.IsEmpty() && !krv_dlg_library::HasAnyEntry(strRoot))
        (void)CTreeCtrlLib::CreateFolderPath(strRoot);
    return strRoot;
}

BOOL CKrvDlgLibrary::OnInitDialog()
{
    CDlgLibrary::OnInitDialog();
    const BOOL bStore = m_nMode == kKrvLibraryStore;
    if (CWnd* pDescription = GetDlgItem(IDC_LIBRARY_DESCRIPTION))
        pDescription->EnableWindow(bStore);
    if (CWnd* pModify = GetDlgItem(IDC_LIBRARY_MODIFY))
        pModify->EnableWindow(!bStore);
    // The qualified call runs the base handler directly, once at start, for modes that neither
    // store nor manage.
    if (!bStore && m_nMode != kLibraryDialogManage)
        CDlgLibrary::OnSelectionChanged();
    return TRUE;
}

void CKrvDlgLibrary::OnSelectionChanged()
{
    // While a new item is stored its title and description are the user's, whatever is chosen.
    if (m_nMode != kKrvLibraryStore)
        CDlgLibrary::OnSelectionChanged();
}

CString CKrvDlgLibrary::TargetFolder() const
{
    CTreeCtrlLib* pTree = GetTree();
    HTREEITEM hSelected = pTree->GetSafeHwnd() != nullptr ? pTree->GetSelectedItem() : nullptr;
    // A selected item stands for the folder that holds it, so the search climbs one level.
    if (hSelected != nullptr && pTree->GetItemKind(hSelected) != kLibKindFolder)
        hSelected = pTree->GetParentItem(hSelected);
    // OnOK appends the title directly, so the path must already end in a separator. This branch
    // takes GetFolderPath's answer as it is; the one below adds its own.
    if (hSelected == nullptr || hSelected == pTree->GetLibRoot())
        return pTree->GetFolderPath(nullptr);
    return pTree->GetItemPath(hSelected) + u"\\";
}

void CKrvDlgLibrary::OnOK()
{
    CString strTitle;
    GetDlgItemText(static_cast<int>(IDC_LIBRARY_NAME), strTitle);
    if (strTitle.IsEmpty()) {
        CString strMessage;
        strMessage.LoadString(krv_dlg_library::kIdsEnterTitle);
        AfxMessageBox(strMessage, MB_OK | MB_ICONWARNING);
        // Returning before CDialog::OnOK keeps the dialog open for another try.
        return;
    }
    GetDlgItemText(static_cast<int>(IDC_LIBRARY_DESCRIPTION), m_strDescription);
    if (m_nMode == kKrvLibraryStore) {
        // With target folder "C:\Lib\Shapes\", title "Cell" and host file "C:\tmp\x.lqh" the
        // result is "C:\Lib\Shapes\Cell.lqh".
        m_strResultPath = TargetFolder() + strTitle + krv_dlg_library::ExtensionOf(m_strItemPath);
    } else {
        CTreeCtrlLib* pTree = GetTree();
        m_strResultPath = pTree->GetItemPath(pTree->GetSelectedItem());
    }
    // Closes through CDialog, bypassing any OK handling of CDlgLibrary.
    CDialog::OnOK();
}

CString CKrvDlgLibrary::ReadItemDescription(const CString& strPath)
{
    const KRVGETQVHDESCRIPTION pfnRead = KrvDlgEngine().pfnGetQVHFileDescription;
    if (pfnRead == nullptr)
        return CDlgLibrary::ReadItemDescription(strPath);
    WCHAR szText[krv_dlg_library::kDescriptionUnits] = {};
    // A failed engine read gives an empty description; the base reader is used only when the entry
    // is not bound.
    if (pfnRead(strPath, szText, krv_dlg_library::kDescriptionUnits) == 0)
        return CString();
    szText[krv_dlg_library::kDescriptionUnits - 1] = 0;
    return CString(szText);
}

void CKrvDlgLibrary::WriteItemDescription(const CString& strPath, const CString& strDescription)
{
    if (const KRVSETQVHDESCRIPTION pfnWrite = KrvDlgEngine().pfnSetQVHFileDescription)
        (void)pfnWrite(strPath, strDescription);
    else
        CDlgLibrary::WriteItemDescription(strPath, strDescription);
}

void CKrvDlgLibrary::DrawEntryPreview(CDC& dc, const CRect& rc, int nKind)
{
    const KrvEngineInterface engine = KrvDlgEngine();
    // Just two kinds have an engine entry; any other kind leaves the pointer null and falls to the
    // base drawing.
    const KRVDRAWLIBITEM pfnDraw = nKind == kLibKindItem ? engine.pfnDrawPicture
                                   : nKind == kLibKindItem + 1 ? engine.pfnDrawQVHPicture : nullptr;
    if (pfnDraw != nullptr)
        (void)pfnDraw(dc.GetSafeHdc(), &rc, GetPreviewPath());
    else
        CDlgLibrary::DrawEntryPreview(dc, rc, nKind);
}

void CKrvDlgLibrary::OnMoveLibraryFolder() { RelocateGraphicsLibrary(*this); }

// The browser over the host's library: in mode 1 the item the host has just written is
// stored where the user chose (moved there) or, cancelled, deleted.
KRVDLG_EXPORT int KRVDLGGetLibrary(const WCHAR* pszRoot, WCHAR* pszPath, const WCHAR* pszTitle, int nMode,
                                   const WCHAR* pExtra)
{
    if (pszPath == nullptr)
        return 0;
    const CString strRoot = pszRoot != nullptr ? pszRoot : u"";
    // Without a root and without the engine to name its library there is nothing to browse.
    if (strRoot.IsEmpty() && KrvDlgEngine().pfnGetQVHLibPath == nullptr)
        return 0;
    // The buffer carries the item path in and the result out. The scan stops at
    // kKrvLibraryPathUnits - 1, so a missing terminator cannot run it further.
    int nItemLength = 0;
    while (nItemLength < kKrvLibraryPathUnits - 1 && pszPath[nItemLength] != 0)
        ++nItemLength;
    // Declared before the dialog, so it is destroyed after it.
    CLocalResource resource;
    CKrvDlgLibrary dlg(strRoot);
    dlg.m_nMode = nMode;
    dlg.m_strTitle = pszTitle != nullptr ? pszTitle : u"";
    dlg.m_strItemPath = CString(pszPath, nItemLength);
    dlg.m_pExtra = pExtra;
    const bool bStore = nMode == kKrvLibraryStore;
    if (dlg.DoModal() != IDOK) {
        if (bStore)
            (void)::DeleteFile(dlg.m_strItemPath);
        return 0;
    }
    const CString& strChosen = dlg.m_strResultPath;
    int nResult = 1;
    if (bStore && !krv_dlg_library::IsSamePath(strChosen, dlg.m_strItemPath)) {
        const KRVSETQVHDESCRIPTION pfnWrite = KrvDlgEngine().pfnSetQVHFileDescription;
        // Written before the move, while the file is still at its old path.
        if (pfnWrite != nullptr)
            (void)pfnWrite(dlg.m_strItemPath, dlg.m_strDescription);
        // A failed move, for instance onto an existing file, returns 0 with the host's buffer
        // unchanged.
        nResult = ::MoveFile(dlg.m_strItemPath, strChosen) ? 1 : 0;
        if (nResult == 0)
            return 0;
        // Without the engine the moved item keeps the description in its own block; a file
        // that is no item is reported in the library's texts, and the move stands.
        if (pfnWrite == nullptr) {
            if (const UINT nMessage = StoreLibraryItemDescription(strChosen, dlg.m_strDescription))
                AfxMessageBox(nMessage, MB_OK | MB_ICONWARNING);
        }
    }
    // One unit is kept for the terminator, so a longer path is cut. The length is in units and
    // memcpy takes bytes: 10 units copy 20 bytes.
    const int nLength = std::min(strChosen.GetLength(), kKrvLibraryPathUnits - 1);
    std::memcpy(pszPath, strChosen.GetString(), static_cast<size_t>(nLength) * sizeof(WCHAR));
    pszPath[nLength] = 0;
    return nResult;
}
