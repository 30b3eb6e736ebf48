/*
 * Runs a dialog that shows one of several property pages at a time, chosen in a tree. AddPage only
 * collects entries; when the dialog opens, the page windows are created, the shared page area
 * grows to fit the largest, the tree items are inserted and the frame is stretched by the same
 * growth. A page's tree item carries the page pointer as item data, and a selection change reads
 * it back to decide which window to show. Pages report their validity by message, and the last
 * report decides whether OK may close the dialog.
 */
#include "graphics/AttribSheetDlg.h"

#include <algorithm>

#include "graphics/PropertyPageIds.h"
#include "platform/base/Resource.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinUser.h"

namespace {

constexpr int kTreeImageSize = 16;
// White pixels of the tree bitmap are drawn transparent.
constexpr COLORREF kTreeImageMask = 0xFFFFFF;
// Tree images: the group nodes' folders, the page items' gear and arrow.
constexpr int kImageFolderClosed = 0;
constexpr int kImageFolderOpen = 1;
constexpr int kImagePageSelected = 2;
constexpr int kImagePage = 3;
// The page area sits inside its marker by these margins.
constexpr int kPageAreaSideMargin = 3;
constexpr int kPageAreaBottomMargin = 5;

// Built on first use, so the registration below and the constructor get a finished template
// whatever the order of static initialisation. The object lives until the program ends, so the
// address given to the registry stays valid.
const CDialogTemplate& AttribSheetTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"对象属性 ", 379, 247, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU);
        d.AddControl(u"SysTreeView32", u"", IDC_ATTRIB_TREE,
                     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_FULLROWSELECT | TVS_SHOWSELALWAYS |
                         TVS_DISABLEDRAGDROP | TVS_NONEVENHEIGHT | WS_BORDER | WS_TABSTOP,
                     3, 3, 112, 208);
        d.AddGroupBox(u"", IDC_ATTRIB_PAGE_AREA, 119, 0, 256, 211);
        // The group box only marks where pages go. Its visible style is taken off the control just
        // added, and OnInitDialog reads its rectangle.
        d.m_arrControls.back().dwStyle &= ~WS_VISIBLE;
        d.AddControl(u"STATIC", u"", IDC_ATTRIB_SEPARATOR, SS_LEFT, 2, 212, 373, 1, WS_EX_STATICEDGE);
        d.AddControl(u"STATIC", u"", IDC_ATTRIB_SPARE, SS_BLACKFRAME, 13, 213, 168, 31);
        d.m_arrControls.back().dwStyle &= ~WS_VISIBLE;
        d.AddDefPushButton(u"确定", IDOK, 246, 222, 51, 15);
        d.AddPushButton(u"取消", IDCANCEL, 305, 222, 51, 15);
        return d;
    }();
    return t;
}

// The registration is a side effect of initialising this flag; the value itself carries no
// information.
const bool g_bAttribSheetTemplateRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_ATTRIB_SHEET, &AttribSheetTemplate());
    return true;
}();

// An empty result has a meaning for the callers: an empty caption makes InsertPageItem use the
// page's window title, and an empty group name means no explicit group.
CString LoadSheetText(UINT nID)
{
    CString str;
    if (nID != 0 && !str.LoadString(nID))
        str.Empty();
    return str;
}

// A control's rectangle in its parent's client coordinates.
CRect SheetChildRect(CWnd* pParent, UINT nID)
{
    CRect rc;
    HWND hChild = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    if (!hChild)
        return rc;
    ::GetWindowRect(hChild, &rc);
    pParent->ScreenToClient(&rc);
    return rc;
}

// The four numbers are changes to the current rectangle, not new values, so a second call with the
// same growth moves or stretches the control again. A control that does not exist is passed over.
void MoveSheetChild(CWnd* pParent, UINT nID, int dx, int dy, int dWidth, int dHeight)
{
    HWND hChild = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    if (!hChild)
        return;
    const CRect rc = SheetChildRect(pParent, nID);
    ::MoveWindow(hChild, rc.left + dx, rc.top + dy, rc.Width() + dWidth, rc.Height() + dHeight, TRUE);
}

} // namespace

BEGIN_MESSAGE_MAP(CAttribSheetDlg, CDialog)
    ON_NOTIFY(TVN_SELCHANGED, IDC_ATTRIB_TREE, OnTreeSelChanged)
    ON_NOTIFY(TVN_SELCHANGING, IDC_ATTRIB_TREE, OnTreeSelChanging)
    ON_MESSAGE(WM_ATTRIB_PAGE_VALIDITY, OnPageValidity)
END_MESSAGE_MAP()

CAttribSheetDlg::CAttribSheetDlg(CWnd* pParent) : CDialog(&AttribSheetTemplate(), pParent)
{
    (void)g_bAttribSheetTemplateRegistered;
    m_nIDTemplate = IDD_ATTRIB_SHEET;
}

CAttribSheetDlg::~CAttribSheetDlg() = default;

// Both texts are loaded now, so the stored entry holds strings and the tree code does not deal
// with string ids.
int CAttribSheetDlg::AddPage(CPropertyPage* pPage, int nImage, UINT nTemplateId, UINT nCaptionId, int nReserved,
                             UINT nGroupId)
{
    return AddPage(pPage, nImage, nTemplateId, LoadSheetText(nCaptionId), nReserved, LoadSheetText(nGroupId));
}

// Only records the page; its window is made in OnInitDialog. The sheet keeps the bare pointer and
// still calls the page on OK and Cancel, so the page must outlive the dialog's run.
int CAttribSheetDlg::AddPage(CPropertyPage* pPage, int nImage, UINT /*nTemplateId*/, const CString& strCaption,
                             int nReserved, const CString& strGroup)
{
    if (!pPage)
        return 0;
    ATTRIB_PAGES entry;
    entry.nImage = static_cast<BYTE>(nImage);
    entry.nReserved = nReserved;
    entry.strCaption = strCaption;
    entry.strGroup = strGroup;
    entry.pPage = pPage;
    m_arrPages.Add(entry);
    return 1;
}

// The order of steps matters: the tree must be subclassed before items go in, the page area must
// be read from its marker before pages are fitted to it, and the frame can grow only once the
// growth of all pages is known.
BOOL CAttribSheetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_strTitle.IsEmpty())
        SetWindowText(m_strTitle);
    // Group handles left from an earlier run of the same object would belong to a tree window that
    // is gone, so they are cleared before pages are inserted.
    m_bTreeReady = FALSE;
    m_hLineGroup = nullptr;
    m_hFillGroup = nullptr;
    m_tree.SubclassDlgItem(IDC_ATTRIB_TREE, this);
    // An image list that already has a handle is used again, so a second opening does not load the
    // bitmap a second time.
    if (m_images.GetSafeHandle() || m_images.Create(IDB_ATTRIB_TREE_IMAGES, kTreeImageSize, 1, kTreeImageMask))
        m_tree.SetImageList(&m_images, TVSIL_NORMAL);

    m_rcPageArea = SheetChildRect(this, IDC_ATTRIB_PAGE_AREA);
    m_rcPageArea.left += kPageAreaSideMargin;
    m_rcPageArea.right -= kPageAreaSideMargin;
    m_rcPageArea.bottom -= kPageAreaBottomMargin;

    CSize sizeGrowth(0, 0);
    CreatePageWindows(sizeGrowth);
    GrowSheet(sizeGrowth);
    if (m_hLineGroup)
        m_tree.Expand(m_hLineGroup, TVE_EXPAND);
    if (m_hFillGroup)
        m_tree.Expand(m_hFillGroup, TVE_EXPAND);
    if (m_pStartPage && m_pStartPage->m_hWnd)
        ShowPage(m_pStartPage);
    // A start page deeper in the tree than the first leaf is the one that opens.
    if (!SelectStartPageItem())
        SelectFirstLeaf();
    return TRUE;
}

// Adds up the growth in sizeGrowth for GrowSheet. With an area of 250 by 200 and pages of 260 by
// 180 and 240 by 220, the first page adds 10 to the width and the second 20 to the height, so the
// area ends at 260 by 220 and the growth is (10, 20). A page already placed is not resized when a
// later one enlarges the area.
void CAttribSheetDlg::CreatePageWindows(CSize& sizeGrowth)
{
    m_arrPageTemplates.clear();
    for (INT_PTR i = 0; i < m_arrPages.GetSize(); ++i) {
        const ATTRIB_PAGES& entry = m_arrPages[i];
        CPropertyPage* pPage = entry.pPage;
        // A page whose window cannot be made gets no tree item, but it stays in the list, so OnOK
        // and OnCancel still call it.
        if (!CreatePageWindow(pPage))
            continue;
        CRect rcPage;
        pPage->GetWindowRect(&rcPage);
        // The area only grows, so each page gets at least its own size.
        const int dx = std::max(0, rcPage.Width() - m_rcPageArea.Width());
        const int dy = std::max(0, rcPage.Height() - m_rcPageArea.Height());
        m_rcPageArea.right += dx;
        m_rcPageArea.bottom += dy;
        sizeGrowth.cx += dx;
        sizeGrowth.cy += dy;
        pPage->MoveWindow(m_rcPageArea.left, m_rcPageArea.top, m_rcPageArea.Width(), m_rcPageArea.Height(), FALSE);
        InsertPageItem(entry);
    }
}

// A template set on the page itself comes first; only without one is the page's template id looked
// up among the registered templates. Returns FALSE when neither exists or the window cannot be
// created.
BOOL CAttribSheetDlg::CreatePageWindow(CPropertyPage* pPage)
{
    const CDialogTemplate* pTemplate = pPage->m_pTemplate;
    if (!pTemplate && pPage->m_nIDTemplate != 0)
        pTemplate = LumoraFindDialogTemplate(pPage->m_nIDTemplate);
    if (!pTemplate)
        return FALSE;
    // The change to a child form is made on a copy, because the original may be shared with other
    // users of the template. Replacing the style drops any caption, frame or popup style;
    // DS_SETFONT is carried over because the dialog font also sets the scale of dialog units.
    auto pChild = std::make_unique<CDialogTemplate>(*pTemplate);
    pChild->m_dwStyle = WS_CHILD | DS_CONTROL | (pTemplate->m_dwStyle & DS_SETFONT);
    pChild->m_dwExStyle |= WS_EX_CONTROLPARENT;
    pChild->m_rcDlu.MoveToXY(0, 0);
    if (!pPage->CreateIndirect(pChild.get(), this))
        return FALSE;
    // The sheet takes the copy only after the window exists; on the failure path above, the
    // unique_ptr frees it.
    m_arrPageTemplates.push_back(std::move(pChild));
    ::SetWindowLongPtrW(pPage->m_hWnd, GWL_STYLE, WS_CHILD);
    ::SetWindowPos(pPage->m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    pPage->ShowWindow(SW_HIDE);
    return TRUE;
}

// Chooses the parent node in a fixed order: an explicit group name wins over the image number,
// then line and fill pages go under their own group nodes, and the rest go to the root.
void CAttribSheetDlg::InsertPageItem(const ATTRIB_PAGES& entry)
{
    CPropertyPage* pPage = entry.pPage;
    CString strText = entry.strCaption;
    if (strText.IsEmpty())
        pPage->GetWindowText(strText);

    HTREEITEM hParent = TVI_ROOT;
    if (!entry.strGroup.IsEmpty()) {
        // Groups are matched by exact text, so a second page naming the same group joins the
        // existing node. The line or fill group node is found here too if its text is equal.
        hParent = FindGroupNode(entry.strGroup);
        if (!hParent)
            hParent = m_tree.InsertItem(entry.strGroup, kImageFolderClosed, kImageFolderOpen, TVI_ROOT, TVI_LAST);
    } else if (entry.nImage == kAttribPageLine) {
        CString strTitle;
        pPage->GetWindowText(strTitle);
        hParent = GetLineGroupNode(strTitle);
    } else if (entry.nImage == kAttribPageFill) {
        hParent = GetFillGroupNode();
    }
    HTREEITEM hItem = m_tree.InsertItem(strText, kImagePage, kImagePageSelected, hParent, TVI_LAST);
    // Group nodes are left with item data 0. FindGroupNode relies on this to tell them from page
    // items that have the same text.
    m_tree.SetItemData(hItem, reinterpret_cast<DWORD_PTR>(pPage));
    // A node can be expanded only once it has a child, hence after the insertion. The line and
    // fill groups are expanded later, in OnInitDialog.
    if (!entry.strGroup.IsEmpty())
        m_tree.Expand(hParent, TVE_EXPAND);
    // Set after the item data is in place, so a selection notice raised while the first nodes are
    // being inserted is ignored instead of being read as a page.
    m_bTreeReady = TRUE;
}

// Depth first from the first item: the child first, then the next sibling, then up to the
// parent's next sibling. Only items without a page are group nodes.
HTREEITEM CAttribSheetDlg::FindGroupNode(const CString& strGroup) const
{
    HTREEITEM hItem = m_tree.GetRootItem();
    while (hItem) {
        if (m_tree.GetItemData(hItem) == 0 && m_tree.GetItemText(hItem) == strGroup)
            return hItem;
        if (HTREEITEM hChild = m_tree.GetChildItem(hItem)) {
            hItem = hChild;
            continue;
        }
        HTREEITEM hNext = m_tree.GetNextSiblingItem(hItem);
        // Climbs until some ancestor has a next sibling. Climbing past a root item leaves both
        // handles null, which ends the outer loop as well.
        while (!hNext && hItem) {
            hItem = m_tree.GetParentItem(hItem);
            if (hItem)
                hNext = m_tree.GetNextSiblingItem(hItem);
        }
        hItem = hNext;
    }
    return nullptr;
}

// The title counts only on the call that creates the node: the first ungrouped line page names the
// group, and titles of later ones are ignored.
HTREEITEM CAttribSheetDlg::GetLineGroupNode(const CString& strTitle)
{
    if (!m_hLineGroup)
        m_hLineGroup = m_tree.InsertItem(strTitle, kImageFolderClosed, kImageFolderOpen, TVI_ROOT, TVI_LAST);
    return m_hLineGroup;
}

HTREEITEM CAttribSheetDlg::GetFillGroupNode()
{
    if (!m_hFillGroup)
        m_hFillGroup = m_tree.InsertItem(LoadSheetText(IDS_FILL_GROUP), kImageFolderClosed, kImageFolderOpen,
                                         TVI_ROOT, TVI_LAST);
    return m_hFillGroup;
}

// The growth was measured in client pixels but can be added to the outer window size, because the
// frame keeps its thickness. The buttons move both ways, the separator moves down and widens, and
// the tree only gets taller, so the page area keeps its left edge.
void CAttribSheetDlg::GrowSheet(CSize sizeGrowth)
{
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    SetWindowPos(nullptr, 0, 0, rcWindow.Width() + sizeGrowth.cx, rcWindow.Height() + sizeGrowth.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Centring depends on the window's size, so it comes after the resize.
    CenterWindow(m_pParentWnd);
    MoveSheetChild(this, IDC_ATTRIB_SPARE, 0, sizeGrowth.cy, 0, 0);
    MoveSheetChild(this, IDC_ATTRIB_SEPARATOR, 0, sizeGrowth.cy, sizeGrowth.cx, 0);
    MoveSheetChild(this, IDCANCEL, sizeGrowth.cx, sizeGrowth.cy, 0, 0);
    MoveSheetChild(this, IDOK, sizeGrowth.cx, sizeGrowth.cy, 0, 0);
    MoveSheetChild(this, IDC_ATTRIB_TREE, 0, 0, 0, sizeGrowth.cy);
}

// Two levels are enough, since InsertPageItem puts pages either at the root or directly under a
// root group. The page must not be null: a group node's item data of 0 would match it.
HTREEITEM CAttribSheetDlg::FindPageItem(const CPropertyPage* pPage) const
{
    auto isPage = [&](HTREEITEM h) { return reinterpret_cast<CPropertyPage*>(m_tree.GetItemData(h)) == pPage; };
    for (HTREEITEM hRoot = m_tree.GetRootItem(); hRoot; hRoot = m_tree.GetNextSiblingItem(hRoot)) {
        if (isPage(hRoot))
            return hRoot;
        for (HTREEITEM h = m_tree.GetChildItem(hRoot); h; h = m_tree.GetNextSiblingItem(h))
            if (isPage(h))
                return h;
    }
    return nullptr;
}

BOOL CAttribSheetDlg::SelectStartPageItem()
{
    const HTREEITEM hItem = m_pStartPage != nullptr ? FindPageItem(m_pStartPage) : nullptr;
    if (hItem == nullptr)
        return FALSE;
    // Selecting an item that is already selected sends no change notice, so the page is shown
    // directly in that case; otherwise OnTreeSelChanged shows it.
    if (m_tree.GetSelectedItem() == hItem)
        ShowPage(m_pStartPage);
    else
        m_tree.SelectItem(hItem);
    return TRUE;
}

// Follows first children down from the first root item, so a leading group opens its first page.
// An empty tree selects nothing.
void CAttribSheetDlg::SelectFirstLeaf()
{
    HTREEITEM hItem = m_tree.GetRootItem();
    if (!hItem)
        return;
    while (HTREEITEM hChild = m_tree.GetChildItem(hItem))
        hItem = hChild;
    if (m_tree.GetSelectedItem() == hItem) {
        ShowPage(reinterpret_cast<CPropertyPage*>(m_tree.GetItemData(hItem)));
        return;
    }
    m_tree.SelectItem(hItem);
}

// The other pages are hidden first, as all of them occupy the same area. A null page just hides
// them all, and pages without a window are skipped.
void CAttribSheetDlg::ShowPage(CPropertyPage* pPage)
{
    for (INT_PTR i = 0; i < m_arrPages.GetSize(); ++i) {
        CPropertyPage* pOther = m_arrPages[i].pPage;
        if (pOther != pPage && pOther->m_hWnd)
            pOther->ShowWindow(SW_HIDE);
    }
    if (pPage && pPage->m_hWnd)
        pPage->ShowWindow(SW_SHOW);
}

void CAttribSheetDlg::OnTreeSelChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (!m_bTreeReady)
        return;
    const auto* pTreeView = reinterpret_cast<const NMTREEVIEW*>(pNMHDR);
    HTREEITEM hItem = pTreeView->itemNew.hItem;
    // A group node leaves the page that was shown.
    if (!hItem || m_tree.ItemHasChildren(hItem))
        return;
    ShowPage(reinterpret_cast<CPropertyPage*>(m_tree.GetItemData(hItem)));
}

// A zero result lets the selection change go ahead, even while a validity report is holding back
// OK.
void CAttribSheetDlg::OnTreeSelChanging(NMHDR*, LRESULT* pResult) { *pResult = 0; }

// A zero lParam means invalid data and sets the veto; any other value clears it. The sheet has one
// flag for all its pages.
LRESULT CAttribSheetDlg::OnPageValidity(WPARAM, LPARAM lParam)
{
    m_bCloseVeto = lParam == 0 ? TRUE : FALSE;
    return 0;
}

// The pages commit before the veto is tested, so a report sent from within a page's OnOK still
// counts. If the veto holds, the dialog stays open although the pages' OnOK has already run.
void CAttribSheetDlg::OnOK()
{
    for (INT_PTR i = 0; i < m_arrPages.GetSize(); ++i)
        m_arrPages[i].pPage->OnOK();
    // The flag keeps what the last validity message said.
    if (!m_bCloseVeto)
        EndDialog(IDOK);
}

// The veto is not consulted here, so invalid input cannot keep the dialog open on Cancel. The
// pages are called while their windows still exist.
void CAttribSheetDlg::OnCancel()
{
    for (INT_PTR i = 0; i < m_arrPages.GetSize(); ++i)
        m_arrPages[i].pPage->OnCancel();
    EndDialog(IDCANCEL);
}
