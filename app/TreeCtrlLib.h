#pragma once
// The tree of the graphic library's folder on disk: its subfolders and the picture and item
// files in them, with the shell's small icons. Folders and files are created, renamed (label
// editing), deleted (to the trash) and moved or copied by dragging (Ctrl: copy); the selected
// entry is remembered in the profile from one run to the next.
//
// Labels are the entries' whole names on disk (a file with its extension, a folder with every
// dot of its name), so the paths the tree forms always name what is on disk.

#include "platform/base/String.h"
#include "platform/ui/TreeCtrl.h"

class CImageList;
class CWinAppProfile;

// Kinds of items (their item data).
constexpr int kLibKindFolder = 0;
constexpr int kLibKindOther = 1;   // not listed
constexpr int kLibKindItem = 2;    // ".LQH"
constexpr int kLibKindLastFile = 11;
// Where the selection is kept.
constexpr const WCHAR* kLibSettingsSection = u"Settings";
constexpr const WCHAR* kLibSelectionEntry = u"SELECTEDPATH";
// Sent to the parent after every rename by label editing.
constexpr UINT WM_LIBRARY_RENAMED = 2345;
// Timers.
constexpr UINT_PTR kLibHoverTimer = 1;
constexpr UINT kLibHoverDelay = 400;
constexpr UINT_PTR kLibScrollTimer = 2;
constexpr UINT kLibScrollDelay = 40;
// A begin-drag this soon after the press is ignored.
constexpr DWORD kLibDragDelay = 60;
// Cursors of a drop: drag mode 1 without and with Ctrl, other drag modes without and with Ctrl.
constexpr UINT IDC_LIB_MOVE = 1148;
constexpr UINT IDC_LIB_MOVE_OTHER = 1149;
constexpr UINT IDC_LIB_COPY = 1150;
constexpr UINT IDC_LIB_COPY_OTHER = 1151;
constexpr UINT kLibNoCursor = 32648;

class CTreeCtrlLib : public CTreeCtrl {
    DECLARE_DYNAMIC(CTreeCtrlLib)
public:
    CTreeCtrlLib() = default;

    // The extension written for a file kind (".LQH", ".QVH", ".emf" ...); empty for others.
    static const WCHAR* GetKindExtension(int nKind);
    // The folder, one separator and the name.
    static CString JoinPath(const CString& strFolder, const CString& strName);
    // The kind of a file by its extension (without case): 2..11, or kLibKindOther.
    static int GetKindOfFile(LPCWSTR pszName);
    // Every prefix up to a separator, then the whole path, made a folder from the top; TRUE
    // when the path then names a folder.
    static BOOL CreateFolderPath(LPCWSTR pszPath);

    void InitImageList();
    // Refills the tree from the folder: the saved selection is read from the profile, the root
    // item made, the folder scanned and the root expanded.
    void Fill(LPCWSTR pszRootFolder, BOOL bShowFiles);
    // A new folder item under the parent with a name made unique; null when the folder cannot
    // be made.
    HTREEITEM CreateFolder(LPCWSTR pszName, HTREEITEM hParent);
    // Deletes the entry to the trash and, on success, its item. FALSE for the root or no item.
    BOOL DeleteItem(HTREEITEM hItem);
    // The name, or the name with "(1)", "(2)" ... that no child of that kind has yet.
    CString MakeUniqueName(LPCWSTR pszName, HTREEITEM hParent, int nKind) const;
    // Renames the entry on disk and its label. FALSE when nothing was renamed (same name, a
    // sibling already has it: after "文件已经存在！", or the shell failed).
    BOOL RenameItem(HTREEITEM hItem, LPCWSTR pszNewLabel);
    CString GetItemPath(HTREEITEM hItem) const;
    CString GetFolderPath(HTREEITEM hItem) const;
    HTREEITEM GetLibRoot() const { return m_hRootItem; }
    int GetItemKind(HTREEITEM hItem) const { return hItem ? static_cast<int>(GetItemData(hItem)) : -1; }

    // ---- Dragging (also reached from the tree's own notifications and mouse messages)
    // Starts a drag of the item unless the button went down less than 60 ms ago.
    BOOL BeginDragItem(HTREEITEM hItem);
    // The drop target and cursor for a point while dragging.
    void TrackDrag(POINT pt, BOOL bCopy);
    // Ends the drag at the current drop target: moved or copied on disk and in the tree.
    void EndDrag(BOOL bCopy);
    void ScrollTick(POINT pt);
    BOOL IsDragging() const { return m_bDragging; }
    HTREEITEM GetDropTarget() const { return m_hDropTarget; }
    UINT GetLastCursorId() const { return m_nCursorId; }

    // 0: nothing can be dropped (the graphic library dialog); 1 or another value: it can.
    int m_nDragMode = 0;
    // The next end of label editing only clears this (set when editing is cancelled).
    BOOL m_bSkipEndEdit = FALSE;

protected:
    void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void Scan(const CString& strFolder, BOOL bFolders, BOOL bFiles, HTREEITEM hParent);
    HTREEITEM AddEntry(HTREEITEM hParent, const CString& strLabel, int nImage, int nKind);
    void MatchSavedSelection(HTREEITEM hItem, BOOL bFolder);
    void SortByKind(HTREEITEM hParent);
    HTREEITEM FindChild(HTREEITEM hParent, LPCWSTR pszLabel, int nKind) const;
    BOOL IsValidDropTarget(HTREEITEM hTarget) const;
    BOOL IsDescendantOf(HTREEITEM hItem, HTREEITEM hAncestor) const;
    HTREEITEM CopyBranch(HTREEITEM hItem, HTREEITEM hParent);
    void ShowInsertMark(HTREEITEM hTarget);
    void HideInsertMark();
    void SetDragCursor(UINT nCursorId);
    CWinAppProfile* GetProfile() const;

    CString m_strRootFolder;
    HTREEITEM m_hRootItem = nullptr;
    CString m_strSavedSelection;
    int m_nFolderIcon = 0;
    HIMAGELIST m_hPreviousImageList = nullptr;   // the tree's list before, put back on destroy
    BOOL m_bDragging = FALSE;
    HTREEITEM m_hDragItem = nullptr;
    HTREEITEM m_hDropTarget = nullptr;
    CRect m_rcDropMarker;   // empty when no mark is drawn
    DWORD m_dwButtonDownTime = 0;
    POINT m_ptHover = {0, 0};
    int m_nScrollTicks = 0;
    UINT m_nCursorId = 0;
};
