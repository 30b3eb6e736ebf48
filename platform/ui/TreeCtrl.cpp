/*
 * Implements the tree view wrapper's longer calls, which fill a structure, send it to the window
 * and unpack the answer. The item getters and setters share one pattern: a zeroed TVITEMW, a mask
 * naming the fields that count, then GetItem or SetItem. The items themselves live in the control
 * behind the window, so these calls need a created window. The last function registers the window
 * class that ties the control's name to its implementation.
 */
#include "platform/ui/TreeCtrl.h"

#include "platform/ui/CommonControls.h"
#include "platform/ui/Edit.h"
#include "platform/ui/TreeCtrlImpl.h"

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The window class has to be registered before CWnd::Create can find it by name.
    LumoraRegisterStandardControls();
    return CWnd::Create(WC_TREEVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

// The mask decides which of the arguments count; the shorter overloads pass zeros for the fields
// they leave out of it.
HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCWSTR pszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCTW tvis{};
    tvis.hParent = hParent;
    tvis.hInsertAfter = hInsertAfter;
    tvis.item.mask = nMask;
    // The structure serves reading and writing, so its text pointer is not const; an insertion
    // only reads the text.
    tvis.item.pszText = const_cast<LPWSTR>(pszItem);
    tvis.item.iImage = nImage;
    tvis.item.iSelectedImage = nSelectedImage;
    tvis.item.state = nState;
    tvis.item.stateMask = nStateMask;
    tvis.item.lParam = lParam;
    return InsertItem(&tvis);
}

HTREEITEM CTreeCtrl::InsertItem(LPCWSTR pszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT, pszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCWSTR pszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, pszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                      hInsertAfter);
}

// The message takes the item's handle in the first bytes of the rectangle that receives the
// answer. The caller's rectangle is therefore overwritten before the call, and its content means
// something only when TRUE comes back.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT prc, BOOL bTextOnly) const
{
    if (!prc)
        return FALSE;
    *reinterpret_cast<HTREEITEM*>(prc) = hItem;
    return static_cast<BOOL>(SendMessage(TVM_GETITEMRECT, bTextOnly, reinterpret_cast<LPARAM>(prc)));
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageList)
{
    // A null list sends a null handle, which removes the current list. The result wraps the list
    // that was set before.
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(
        TVM_SETIMAGELIST, static_cast<WPARAM>(nImageList), reinterpret_cast<LPARAM>(pImageList ? pImageList->m_hImageList : nullptr))));
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    WCHAR sz[1024] = {};
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = sz;
    // Counts the terminator too, so the buffer holds at most 1023 characters of text.
    item.cchTextMax = 1024;
    return GetItem(&item) ? CString(sz) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCWSTR pszItem)
{
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = const_cast<LPWSTR>(pszItem);
    return SetItem(&item);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TVITEMW item{};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = hItem;
    // On failure both output arguments keep the values the caller gave them.
    if (!GetItem(&item))
        return FALSE;
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    TVITEMW item{};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = hItem;
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    return SetItem(&item);
}

// Only the bits in nStateMask change: a state of 0 with the mask TVIS_BOLD clears bold and leaves
// the rest.
BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    TVITEMW item{};
    item.mask = TVIF_STATE;
    item.hItem = hItem;
    item.state = nState;
    item.stateMask = nStateMask;
    return SetItem(&item);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEMW item{};
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    // A result of 0 can mean a failed lookup as well as stored data of 0.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    TVITEMW item{};
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    TVITEMW item{};
    item.mask = TVIF_CHILDREN;
    item.hItem = hItem;
    return GetItem(&item) && item.cChildren != 0;
}

CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem)
{
    // The message's own result is dropped; the caller gets null if no edit control is open
    // afterwards.
    SendMessage(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(hItem));
    return GetEditControl();
}

CEdit* CTreeCtrl::GetEditControl() const
{
    auto hEdit = reinterpret_cast<HWND>(SendMessage(TVM_GETEDITCONTROL));
    return hEdit ? static_cast<CEdit*>(CWnd::FromHandle(hEdit)) : nullptr;
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO hti{pt, 0, nullptr};
    HTREEITEM h = HitTest(&hti);
    // The flags are handed over even when no item was hit, since they then tell where the point
    // lies.
    if (pFlags)
        *pFlags = hti.flags;
    return h;
}

CImageList* CTreeCtrl::CreateDragImage(HTREEITEM hItem)
{
    auto himl = reinterpret_cast<HIMAGELIST>(SendMessage(TVM_CREATEDRAGIMAGE, 0, reinterpret_cast<LPARAM>(hItem)));
    if (!himl)
        return nullptr;
    // The wrapper is allocated only once there is a handle to attach, so a failure leaves nothing
    // to delete.
    auto* pList = new CImageList;
    pList->Attach(himl);
    return pList;
}

void LumoraRegisterTreeClass()
{
    // CS_DBLCLKS is needed for the window to receive double-click messages. MakeControl is
    // instantiated with CTreeImpl, the class that implements the tree.
    LumoraRegisterControlClass(WC_TREEVIEW, CS_DBLCLKS | CS_PARENTDC, ::LoadCursorW(nullptr, IDC_ARROW), nullptr,
                               lumora::ctl::MakeControl<lumora::treectrl::CTreeImpl>);
}
