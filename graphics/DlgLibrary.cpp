/*
 * Shows the graphic library folder as a tree, with a preview, a title and a description for the
 * selected entry, and lets the user rename, describe, add and delete entries. Selection, rename,
 * modify and delete all end in OnSelectionChanged, which reloads the fields, decides which are
 * enabled and records the path to preview. OnPaint later draws from that recorded path, so a
 * changed path has to be followed by an invalidated preview area. OpenGraphicLibraryDialog runs
 * the dialog modally and hands the result path back through the caller's buffer.
 */
#include "graphics/DlgLibrary.h"

#include <algorithm>
#include <cstring>

#include "app/TreeCtrlLib.h"
#include "graphics/GraphicLibraryFolder.h"
#include "graphics/LibraryItemInfo.h"
#include "mathkit/DrawImageFileRotated.h"
#include "mathkit/PictureDialog.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WindowDC.h"

namespace dlg_library {

constexpr UINT IDS_NEW_FOLDER = 34039;   // "新建文件夹"
// Counted in characters, terminator included.
constexpr int kDescriptionCapacity = 1000;

const CDialogTemplate& LibraryTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"扩展图形库", 330, 230);
        d.AddControl(u"SysTreeView32", u"Tree1", IDC_LIBRARY_TREE,
                     WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS |
                         TVS_SHOWSELALWAYS,
                     7, 7, 140, 196);
        d.AddControl(u"STATIC", u"", IDC_LIBRARY_PREVIEW, SS_BLACKFRAME, 155, 7, 168, 100);
        d.AddLabel(u"标题(&T):", IDC_STATIC, 155, 114, 40, 10);
        d.AddEdit(IDC_LIBRARY_NAME, 197, 112, 84, 14);
        d.AddPushButton(u"修改(&M)", IDC_LIBRARY_MODIFY, 285, 112, 38, 14);
        d.AddLabel(u"描述(&D):", IDC_STATIC, 155, 132, 40, 10);
        d.AddEdit(IDC_LIBRARY_DESCRIPTION, 155, 144, 168, 40, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL);
        d.AddPushButton(u"新建文件夹(&N)", IDC_LIBRARY_NEW_FOLDER, 7, 209, 66, 14);
        d.AddPushButton(u"删除当前项", IDC_LIBRARY_DELETE, 77, 209, 56, 14);
        d.AddPushButton(u"转移图形库目录(&M)", IDC_LIBRARY_MOVE_FOLDER, 137, 209, 76, 14);
        d.AddDefPushButton(u"确定", IDOK, 219, 209, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 273, 209, 50, 14);
        return d;
    }();
    return t;
}

// Runs during static initialisation. The template is a static inside its function, so it is built
// by this call and does not depend on the order in which globals are set up.
const bool g_bLibraryRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_LIBRARY, &LibraryTemplate());
    return true;
}();

} // namespace dlg_library

BEGIN_MESSAGE_MAP(CDlgLibrary, CDialog)
    ON_WM_PAINT()
    ON_NOTIFY(TVN_SELCHANGEDW, IDC_LIBRARY_TREE, OnTreeSelChanged)
    ON_MESSAGE(WM_LIBRARY_RENAMED, OnTreeRenamed)
    ON_BN_CLICKED(IDC_LIBRARY_MODIFY, OnModify)
    ON_BN_CLICKED(IDC_LIBRARY_NEW_FOLDER, OnNewFolder)
    ON_BN_CLICKED(IDC_LIBRARY_DELETE, OnDeleteEntry)
END_MESSAGE_MAP()

CDlgLibrary::CDlgLibrary(LPCWSTR pszTitle, LPCWSTR pszPath, int nMode, CWnd* pParent)
    : CDialog(&dlg_library::LibraryTemplate(), pParent), m_nMode(nMode), m_strResultPath(pszPath), m_strTitle(pszTitle),
      m_pTree(std::make_unique<CTreeCtrlLib>())
{
    (void)dlg_library::g_bLibraryRegistered;
    m_nIDTemplate = IDD_LIBRARY;
}

// Defined here, where CTreeCtrlLib is a complete type; the unique_ptr needs that to delete the
// tree.
CDlgLibrary::~CDlgLibrary() = default;

BOOL CDlgLibrary::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The tree control has to be attached to m_pTree before it is filled: ShowLibraryFolder skips
    // the filling while the tree has no window.
    if (m_pTree->SubclassDlgItem(IDC_LIBRARY_TREE, this))
        m_pTree->InitImageList();
    ShowLibraryFolder(FindLibraryFolder());
    SetWindowText(m_strTitle);
    // The frame only marks the preview's place: the dialog draws there itself.
    if (CWnd* pPreview = GetDlgItem(IDC_LIBRARY_PREVIEW))
        pPreview->ShowWindow(SW_HIDE);
    // Limits what the user can type; an edit control does not apply this limit to text set by the
    // program.
    if (CWnd* pDescription = GetDlgItem(IDC_LIBRARY_DESCRIPTION))
        pDescription->SendMessage(EM_LIMITTEXT, kLibraryDescriptionChars, 0);
    if (m_nMode == kLibraryDialogManage) {
        EnableItem(IDC_LIBRARY_DESCRIPTION, FALSE);
        EnableItem(IDC_LIBRARY_MODIFY, TRUE);
        OnSelectionChanged();
    }
    return TRUE;
}

CString CDlgLibrary::FindLibraryFolder() { return GetGraphicLibraryFolder(AfxGetApp()); }

// The folder is remembered even when the tree has no window yet.
void CDlgLibrary::ShowLibraryFolder(const CString& strFolder)
{
    m_strLibraryFolder = strFolder;
    if (m_pTree->GetSafeHwnd() != nullptr)
        m_pTree->Fill(m_strLibraryFolder, /*bShowFiles=*/TRUE);
}

CString CDlgLibrary::ReadItemDescription(const CString& strPath)
{
    WCHAR szDescription[dlg_library::kDescriptionCapacity] = {};
    // Zero means success here; other results read as an empty description, so the caller cannot
    // tell a failure from an entry without one.
    if (GetLibraryItemDescription(strPath, szDescription, dlg_library::kDescriptionCapacity) != 0)
        return CString();
    return CString(szDescription);
}

void CDlgLibrary::WriteItemDescription(const CString& strPath, const CString& strDescription)
{
    (void)SetLibraryItemDescription(strPath, strDescription);
}

void CDlgLibrary::DrawEntryPreview(CDC& dc, const CRect& rc, int nKind)
{
    // Library items, and the kind numbered just after them, are drawn by the library's own
    // preview, fitted with their proportions kept. Other kinds are drawn as picture files,
    // unrotated.
    if (nKind == kLibKindItem || nKind == kLibKindItem + 1)
        DrawLibraryItemPreview(dc.GetSafeHdc(), m_strPreviewPath, rc.left, rc.top, rc.right, rc.bottom,
                               /*bNaturalSize=*/FALSE, /*bKeepAspect=*/TRUE);
    else
        DrawImageFileRotated(dc.GetSafeHdc(), m_strPreviewPath, rc, 0.0);
}

void CDlgLibrary::EnableItem(UINT nID, BOOL bEnable)
{
    if (CWnd* pItem = GetDlgItem(nID))
        pItem->EnableWindow(bEnable);
}

void CDlgLibrary::OnTreeSelChanged(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    *pResult = 0;
    OnSelectionChanged();
}

LRESULT CDlgLibrary::OnTreeRenamed(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // A rename can alter both the title and the path, so the fields and the preview path are read
    // again.
    OnSelectionChanged();
    return 0;
}

void CDlgLibrary::OnSelectionChanged()
{
    const HTREEITEM hSelected = m_pTree->GetSafeHwnd() != nullptr ? m_pTree->GetSelectedItem() : nullptr;
    // An entry without a parent is a root of the tree. It gets the same treatment as no selection:
    // the fields are disabled and their text is left as it was.
    if (hSelected == nullptr || m_pTree->GetParentItem(hSelected) == nullptr) {
        EnableItem(IDC_LIBRARY_NAME, FALSE);
        EnableItem(IDC_LIBRARY_DESCRIPTION, FALSE);
        EnableItem(IDC_LIBRARY_MODIFY, FALSE);
        return;
    }
    EnableItem(IDC_LIBRARY_NAME, TRUE);
    const CString strPath = m_pTree->GetItemPath(hSelected);
    const BOOL bItem = m_pTree->GetItemKind(hSelected) == kLibKindItem;
    EnableItem(IDC_LIBRARY_DESCRIPTION, bItem);
    EnableItem(IDC_LIBRARY_MODIFY, bItem);
    // Descriptions are read for library items alone; for other entries the field is emptied, so
    // the text of the previous selection does not linger.
    const CString strDescription = bItem ? ReadItemDescription(strPath) : CString();
    SetDlgItemText(static_cast<int>(IDC_LIBRARY_DESCRIPTION), strDescription);
    SetDlgItemText(static_cast<int>(IDC_LIBRARY_NAME), m_pTree->GetItemText(hSelected));
    // The preview is redrawn when the path differs, so a refresh after editing just the
    // description does not repaint the picture.
    if (strPath != m_strPreviewPath) {
        m_strPreviewPath = strPath;
        if (CWnd* pPreview = GetDlgItem(IDC_LIBRARY_PREVIEW)) {
            CRect rc;
            pPreview->GetWindowRect(&rc);
            ScreenToClient(&rc);
            InvalidateRect(&rc, /*bErase=*/FALSE);
        }
    }
}

void CDlgLibrary::OnModify()
{
    const HTREEITEM hSelected = m_pTree->GetSelectedItem();
    if (hSelected == nullptr || m_pTree->GetParentItem(hSelected) == nullptr)
        return;
    CString strName;
    GetDlgItemText(static_cast<int>(IDC_LIBRARY_NAME), strName);
    // An empty title leaves the name as it is, and the description can still be saved.
    if (!strName.IsEmpty())
        m_pTree->RenameItem(hSelected, strName);
    if (m_pTree->GetItemKind(hSelected) == kLibKindItem) {
        CString strDescription;
        GetDlgItemText(static_cast<int>(IDC_LIBRARY_DESCRIPTION), strDescription);
        // The path is asked for after the rename, so the description is written under the entry's
        // current path rather than the one it had before.
        WriteItemDescription(m_pTree->GetItemPath(hSelected), strDescription);
    }
    // Reads everything back from the tree, so the fields show what was really stored and not
    // merely what was typed.
    OnSelectionChanged();
}

void CDlgLibrary::OnNewFolder()
{
    // The new folder goes into the selected folder, beside a selected entry that is not a folder,
    // or under the library root when nothing is selected.
    HTREEITEM hParent = m_pTree->GetSelectedItem();
    if (hParent == nullptr)
        hParent = m_pTree->GetLibRoot();
    else if (m_pTree->GetItemKind(hParent) != kLibKindFolder)
        hParent = m_pTree->GetParentItem(hParent);
    CString strName;
    strName.LoadString(dlg_library::IDS_NEW_FOLDER);
    // A missing string resource leaves the name empty, and then no folder is created.
    if (strName.IsEmpty() || hParent == nullptr)
        return;
    HTREEITEM hFolder = m_pTree->CreateFolder(strName, hParent);
    if (hFolder == nullptr)
        return;
    // The parent is opened first so that the new node can be seen, then its label goes into
    // editing and the user can replace the default name at once.
    m_pTree->Expand(hParent, TVE_EXPAND);
    m_pTree->SelectItem(hFolder);
    m_pTree->EditLabel(hFolder);
}

void CDlgLibrary::OnDeleteEntry()
{
    m_pTree->DeleteItem(m_pTree->GetSelectedItem());
    // The deletion may have moved the selection, so the fields are set again from whatever is
    // selected now.
    OnSelectionChanged();
}

BOOL CDlgLibrary::PreTranslateMessage(MSG* pMsg)
{
    // Escape while a label is edited cancels the edit, not the dialog.
    if (pMsg != nullptr && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_pTree->GetSafeHwnd() != nullptr &&
        m_pTree->GetEditControl() != nullptr) {
        // Set before the edit is ended, because a tree control sends its end-of-edit notification
        // during that call, while the flag must already be in place.
        m_pTree->m_bSkipEndEdit = TRUE;
        m_pTree->EndEditLabelNow(/*bCancel=*/TRUE);
        // TRUE marks the key as handled; passed on, Escape would go through dialog processing and
        // close the dialog as Cancel.
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CDlgLibrary::OnPaint()
{
    // Constructed ahead of the early return, because beginning the paint is what validates the
    // area; without it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    const HTREEITEM hSelected = m_pTree->GetSafeHwnd() != nullptr ? m_pTree->GetSelectedItem() : nullptr;
    const int nKind = m_pTree->GetItemKind(hSelected);
    CWnd* pPreview = GetDlgItem(IDC_LIBRARY_PREVIEW);
    if (hSelected == nullptr || nKind == kLibKindFolder || m_strPreviewPath.IsEmpty() || pPreview == nullptr)
        return;
    CRect rc;
    // The frame control is hidden but still has its position, which is given in screen coordinates
    // and converted to the dialog's.
    pPreview->GetWindowRect(&rc);
    ScreenToClient(&rc);
    dc.FillSolidRect(&rc, GetSysColor(COLOR_WINDOW));
    dc.Draw3dRect(&rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    // Keeps the picture inside the one-pixel border just drawn.
    rc.DeflateRect(1, 1);
    DrawEntryPreview(dc, rc, nKind);
}

// Gives 1 on OK and 0 otherwise, when the buffer is left untouched. The buffer must have room for
// MAX_PATH characters.
int OpenGraphicLibraryDialog(LPWSTR pszPath, LPCWSTR pszTitle, int nMode)
{
    CDlgLibrary dlg(pszTitle, pszPath, nMode);
    if (dlg.DoModal() != IDOK)
        return 0;
    if (pszPath != nullptr) {
        // Longer paths are cut to MAX_PATH - 1, that is 259 characters, which leaves the last
        // place for the terminator.
        const int nLength = std::min(dlg.m_strResultPath.GetLength(), MAX_PATH - 1);
        std::memcpy(pszPath, dlg.m_strResultPath.GetString(), static_cast<size_t>(nLength) * sizeof(WCHAR));
        pszPath[nLength] = 0;
    }
    return 1;
}
