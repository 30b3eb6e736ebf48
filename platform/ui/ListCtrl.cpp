/*
 * Implements the CListCtrl calls that need arguments packed before a message is sent or an answer
 * unpacked after it. Most fill a zeroed local structure and pass its address, which stays valid
 * because SendMessage returns only once the control has answered. Selection is walked through a
 * POSITION that is the item index plus one, so null can mean the end. The registration at the
 * bottom ties the window class name used by Create to CListImpl, which handles these messages.
 */
#include "platform/ui/ListCtrl.h"

#include "platform/ui/CommonControls.h"
#include "platform/ui/ListCtrlImpl.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    LumoraRegisterStandardControls();
    return CWnd::Create(WC_LISTVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(
        LVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType), reinterpret_cast<LPARAM>(pImageList ? pImageList->m_hImageList : nullptr))));
}

int CListCtrl::InsertItem(int nItem, LPCWSTR pszItem, int nImage)
{
    LVITEMW item{};
    // A negative nImage leaves LVIF_IMAGE out, so the message carries no image index.
    item.mask = LVIF_TEXT | (nImage >= 0 ? LVIF_IMAGE : 0);
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(pszItem);
    item.iImage = nImage;
    return InsertItem(&item);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    WCHAR sz[1024] = {};
    LVITEMW item{};
    item.iSubItem = nSubItem;
    item.pszText = sz;
    // The size counts the terminator, so at most 1023 characters come back.
    item.cchTextMax = 1024;
    SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item));
    return CString(sz);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCWSTR pszText)
{
    LVITEMW item{};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPWSTR>(pszText);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // A failed lookup gives 0, the same answer as an item whose data is 0.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEMW item{};
    item.state = nState;
    item.stateMask = nMask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    // Item 0 becomes 1, and "none", -1, becomes null.
    return reinterpret_cast<POSITION>(static_cast<INT_PTR>(1 + GetNextItem(-1, LVNI_SELECTED)));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    // A pos of 4 returns item 3. The following selected item is looked up before returning, so pos
    // is already null when the last one is handed out.
    const int nItem = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
    pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(1 + GetNextItem(nItem, LVNI_SELECTED)));
    return nItem;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT prc, UINT nCode) const
{
    if (!prc)
        return FALSE;
    // The rectangle is also the request: left carries the LVIR_ code in.
    prc->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(prc)));
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& rc) const
{
    // On input left holds the area code and top the sub-item. If the call fails, rc is still
    // overwritten.
    RECT r{nArea, iSubItem, 0, 0};
    const BOOL bOk = static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(iItem), reinterpret_cast<LPARAM>(&r)));
    rc = r;
    return bOk;
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info{pt, 0, -1, 0, 0};
    const int n = HitTest(&info);
    if (pFlags)
        *pFlags = info.flags;
    return n;
}

int CListCtrl::InsertColumn(int nCol, LPCWSTR pszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_FMT;
    col.fmt = nFormat;
    col.pszText = const_cast<LPWSTR>(pszColumnHeading);
    // -1 means "not given", so the mask bit stays clear.
    if (nWidth != -1) {
        col.mask |= LVCF_WIDTH;
        col.cx = nWidth;
    }
    if (nSubItem != -1) {
        col.mask |= LVCF_SUBITEM;
        col.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &col);
}

BOOL CListCtrl::OnChildNotify(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The parent hands the draw request back to the control that it concerns.
    if (nMsg == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    }
    return CWnd::OnChildNotify(nMsg, wParam, lParam, pResult);
}

void LumoraRegisterListViewClass()
{
    // CS_DBLCLKS is what makes Windows send the double-click messages behind NM_DBLCLK.
    LumoraRegisterControlClass(WC_LISTVIEW, CS_DBLCLKS | CS_PARENTDC, ::LoadCursorW(nullptr, IDC_ARROW), nullptr,
                               lumora::ctl::MakeControl<lumora::listctrl::CListImpl>);
}
