/*
 * Declares the data and the methods of the control that answers the tree's messages. The nodes
 * form a tree through raw pointers, while one table owns them and maps handles to them. Handle
 * receives the window's messages, and the methods are divided into the item model and the screen
 * part. Both parts work on the same nodes, selection and scroll position, so a change to the items
 * also matters to what is drawn and hit.
 */
#pragma once
// The tree view behind "SysTreeView32". Items are known by handles that are numbers looked up
// in a table, so a handle of a deleted item is simply not found. Only the tree's sources
// include this.

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/ControlBase.h"
#include "platform/ui/TreeCtrl.h"

namespace lumora::treectrl {

// Nodes point at each other without owning: deleting one means taking it out of its parent's list
// and dealing with its children as well.
struct TreeNode {
    // The key in m_mapNodes and, cast to a pointer, the item's public handle.
    UINT_PTR nId = 0;
    CString str;
    bool bTextCallback = false;
    int nImage = 0;
    int nSelectedImage = 0;
    UINT nState = 0;
    int nChildren = -2;  // -2: from the children it has; else TVIF_CHILDREN's value (-1 asks)
    LPARAM lParam = 0;
    TreeNode* pParent = nullptr;  // null for top-level items
    // The order here is the order among siblings.
    std::vector<TreeNode*> arrChildren;
};

class CTreeImpl : public lumora::ctl::CControlBase {
protected:
    LRESULT Handle(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC hDC, const CRect& rcClient) override;
    int OnCreate(const CREATESTRUCTW& cs) override;

private:
    // ---- Items (TreeCtrlModel.cpp)
    TreeNode* Find(HTREEITEM h) const;
    // The reverse of Find: a node with nId 0x100 has the handle value 0x100, which is no address.
    // Null stays null.
    static HTREEITEM ToHandle(const TreeNode* p) { return p ? reinterpret_cast<HTREEITEM>(p->nId) : nullptr; }
    // Top-level items have no parent node, so a null parent selects m_arrRoots, and callers can
    // treat both levels alike.
    std::vector<TreeNode*>& Siblings(TreeNode* pParent) { return pParent ? pParent->arrChildren : m_arrRoots; }
    const std::vector<TreeNode*>& Siblings(const TreeNode* pParent) const { return pParent ? pParent->arrChildren : m_arrRoots; }
    HTREEITEM Insert(const TVINSERTSTRUCTW* pInsert);
    bool Delete(HTREEITEM h);
    void DeleteNode(TreeNode* p);
    bool GetItem(TVITEMW* pItem);
    bool SetItem(const TVITEMW* pItem);
    CString TextOf(TreeNode* p);
    int ImageOf(TreeNode* p, bool bSelected);
    bool HasChildren(TreeNode* p);
    bool Expand(TreeNode* p, UINT nCode, bool bNotify);
    bool Select(TreeNode* p, UINT nCode, UINT nAction);
    HTREEITEM Next(TreeNode* p, UINT nCode) const;
    bool IsShown(const TreeNode* p) const;
    TreeNode* NextVisible(const TreeNode* p) const;
    TreeNode* PrevVisible(const TreeNode* p) const;
    bool Sort(TreeNode* pParent, PFNTVCOMPARE pfn, LPARAM lParamSort, bool bRecurse);
    void FillItem(TreeNode* p, TVITEMW& item, UINT nMask);
    LRESULT NotifyTree(UINT nCode, UINT nAction, TreeNode* pOld, TreeNode* pNew, POINT ptDrag = POINT{0, 0});
    LRESULT ItemMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);

    // ---- Screen (TreeCtrlView.cpp)
    std::vector<TreeNode*> VisibleItems() const;
    int Depth(const TreeNode* p) const;
    int IndentOf(const TreeNode* p) const;
    CSize ImageSize() const;
    CRect RowRect(int nRow) const;
    CRect LabelRect(TreeNode* p, int nRow);
    int RowOf(const TreeNode* p) const;
    HTREEITEM HitTest(POINT pt, UINT* pnFlags);
    void EnsureVisible(TreeNode* p);
    void UpdateScrollBar();
    void DrawNode(HDC hDC, TreeNode* p, int nRow);
    CEdit* StartEdit(TreeNode* p);
    bool EndEdit(bool bCancel);
    HIMAGELIST MakeDragImage(TreeNode* p);
    void OnButtonDown(POINT pt, bool bRight, bool bDouble);
    void OnMouseMove(POINT pt, UINT nFlags);
    void OnKey(UINT nVirtKey);
    LRESULT ViewMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
    // Static because a window procedure receives no object pointer; it has to find the tree from
    // the window.
    static LRESULT EditProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

    // Owns the nodes. Holding them by unique_ptr keeps their addresses fixed when the table grows,
    // which the raw pointers rely on. Erasing an entry destroys the node, so the selection, drop
    // highlight, insertion mark, pressed and editing pointers must not still refer to it.
    std::unordered_map<UINT_PTR, std::unique_ptr<TreeNode>> m_mapNodes;
    std::vector<TreeNode*> m_arrRoots;
    // Starts above zero, so that a real item's handle can't be mistaken for null.
    UINT_PTR m_nNextId = 0x100;
    // Null when nothing is selected.
    TreeNode* m_pSelected = nullptr;
    TreeNode* m_pDropHilite = nullptr;
    TreeNode* m_pInsertMark = nullptr;
    bool m_bInsertAfter = true;
    int m_nTop = 0;  // first visible row
    int m_nIndent = 19;
    int m_nItemHeight = 0;  // 0: from the font and the images
    HIMAGELIST m_hNormal = nullptr;
    HIMAGELIST m_hState = nullptr;
    // CLR_INVALID is no real colour and marks that none has been set.
    COLORREF m_crBack = CLR_INVALID;
    COLORREF m_crText = CLR_INVALID;
    COLORREF m_crInsertMark = 0;
    bool m_bVScroll = false;
    bool m_bFocused = false;
    // A press that may become a drag.
    TreeNode* m_pPressed = nullptr;
    // Where the button went down, the point from which the drag distance is measured.
    POINT m_ptPressed{0, 0};
    bool m_bRightPressed = false;
    // Label editing.
    HWND m_hEdit = nullptr;
    TreeNode* m_pEditing = nullptr;
    // Holds a window procedure, to which EditProc can pass the messages it doesn't handle itself.
    WNDPROC m_pfnEditSuper = nullptr;
    bool m_bEnding = false;
};

} // namespace lumora::treectrl
