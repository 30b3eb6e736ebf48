// The library tree's changes: new folders, deletion to the trash, renaming by label editing,
// its keys, and the selection kept when it goes.

#include "app/TreeCtrlLib.h"

#include "graphics/ShellFileOp.h"
#include "platform/base/MessageBox.h"
#include "platform/base/WinAppProfile.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

namespace tree_ctrl_lib_edit {

constexpr UINT IDS_NAME_TAKEN = 34047;       // "文件已经存在！"
constexpr UINT IDS_CONFIRM_DELETE = 34048;   // "确认删除？"

} // namespace tree_ctrl_lib_edit

HTREEITEM CTreeCtrlLib::CreateFolder(LPCWSTR pszName, HTREEITEM hParent)
{
    if (pszName == nullptr || hParent == nullptr)
        return nullptr;
    // Unique among the parent's folder items. The item is added after the folder exists on disk,
    // so a failure leaves the tree alone.
    const CString strName = MakeUniqueName(pszName, hParent, kLibKindFolder);
    if (!CreateFolderPath(JoinPath(GetItemPath(hParent), strName)))
        return nullptr;
    return AddEntry(hParent, strName, m_nFolderIcon, kLibKindFolder);
}

BOOL CTreeCtrlLib::DeleteItem(HTREEITEM hItem)
{
    if (hItem == nullptr || hItem == m_hRootItem || GetParentItem(hItem) == nullptr)
        return FALSE;
    CShellFileOp op;
    op.SetOwner(this);
    op.SetFlags(kLibraryRenameFlags);
    op.AddPath(/*bTarget=*/FALSE, GetItemPath(hItem));
    // The item goes after the disk entry has gone, so a failed deletion leaves it in the tree. The
    // base DeleteItem then removes it without coming back here.
    if (op.Delete() != 0)
        return FALSE;
    return CTreeCtrl::DeleteItem(hItem);
}

BOOL CTreeCtrlLib::RenameItem(HTREEITEM hItem, LPCWSTR pszNewLabel)
{
    if (hItem == nullptr || hItem == m_hRootItem || pszNewLabel == nullptr || *pszNewLabel == 0)
        return FALSE;
    // For a ".bmp" item (kind 5), "sign" becomes "sign.bmp", and "sign.jpg", being kind 7, becomes
    // "sign.jpg.bmp".
    const int nKind = GetItemKind(hItem);
    CString strLabel(pszNewLabel);
    // A file keeps its kind: a name typed without the kind's extension gets it.
    if (nKind >= kLibKindItem && GetKindOfFile(strLabel) != nKind)
        strLabel += GetKindExtension(nKind);
    const CString strOldLabel = GetItemText(hItem);
    // Compared without case, so a change of case alone renames nothing.
    if (strOldLabel.CompareNoCase(strLabel) == 0)
        return FALSE;
    if (FindChild(GetParentItem(hItem), strLabel, nKind) != nullptr) {
        AfxMessageBox(tree_ctrl_lib_edit::IDS_NAME_TAKEN, MB_OK);
        return FALSE;
    }
    // On disk the rename is a move within one folder. The label is set after it succeeds, since
    // paths are built from labels.
    CShellFileOp op;
    op.SetOwner(this);
    op.SetFlags(kLibraryRenameFlags);
    op.AddPath(/*bTarget=*/FALSE, GetFolderPath(hItem) + strOldLabel);
    op.AddPath(/*bTarget=*/TRUE, GetFolderPath(hItem) + strLabel);
    if (op.Move() != 0)
        return FALSE;
    SetItemText(hItem, strLabel);
    return TRUE;
}

void CTreeCtrlLib::OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    // TRUE cancels the edit: the root's label is a title, not a name on disk.
    const auto* pInfo = reinterpret_cast<NMTVDISPINFOW*>(pNMHDR);
    *pResult = pInfo->item.hItem == m_hRootItem ? TRUE : FALSE;
}

void CTreeCtrlLib::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = FALSE;   // a successful rename sets the label itself
    if (m_bSkipEndEdit) {
        m_bSkipEndEdit = FALSE;
        return;
    }
    const auto* pInfo = reinterpret_cast<NMTVDISPINFOW*>(pNMHDR);
    // Kept in a local because the message box or shell operation inside RenameItem runs a message
    // loop in which the window may be destroyed; after that the object is not touched.
    const HWND hWnd = m_hWnd;
    // The text is null when editing was cancelled; the parent is told all the same.
    if (pInfo->item.pszText != nullptr)
        RenameItem(GetSelectedItem(), pInfo->item.pszText);
    if (!::IsWindow(hWnd))
        return;
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_LIBRARY_RENAMED, 0, 0);
}

void CTreeCtrlLib::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const HWND hWnd = m_hWnd;
    // Ctrl switches between move and copy, so a move at the pointer's place updates the cursor
    // without the mouse moving.
    if (nChar == VK_CONTROL) {
        POINT pt{};
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        OnMouseMove(0, CPoint(pt));
    } else if (nChar == VK_DELETE) {
        if (AfxMessageBox(tree_ctrl_lib_edit::IDS_CONFIRM_DELETE, MB_YESNO) == IDYES)
            DeleteItem(GetSelectedItem());
    } else if (nChar == VK_F2) {
        if (HTREEITEM hSelected = GetSelectedItem())
            EditLabel(hSelected);
    } else if (nChar == VK_F5) {
        // Reads the folder again, picking up changes made outside the tree.
        Fill(m_strRootFolder, TRUE);
    }
    (void)nRepCnt;
    (void)nFlags;
    if (::IsWindow(hWnd))
        Default();
}

void CTreeCtrlLib::OnKeyUp(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    if (nChar == VK_CONTROL) {
        POINT pt{};
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        OnMouseMove(0, CPoint(pt));
    }
    Default();
}

void CTreeCtrlLib::OnDestroy()
{
    // The path is built by climbing the items, so it is saved before they are deleted. With
    // nothing selected it is the root folder.
    if (CWinAppProfile* pProfile = GetProfile())
        pProfile->WriteProfileString(kLibSettingsSection, kLibSelectionEntry,
                                     GetItemPath(GetSelectedItem()));
    DeleteAllItems();
    m_hRootItem = nullptr;
    if (m_hPreviousImageList != nullptr)
        SetImageList(CImageList::FromHandle(m_hPreviousImageList), TVSIL_NORMAL);
    m_hPreviousImageList = nullptr;
    CTreeCtrl::OnDestroy();
}
