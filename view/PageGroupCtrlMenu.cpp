// The page group list's menus: the slide and master menus on a page, and the group menu on a
// header, which inserts a group before or after this one and renames it. Also the list's own
// resources: the group icon and the group menu.

#include "view/PageGroupCtrl.h"

#include <cstring>
#include <iterator>
#include <vector>

#include "framework/CmdObject.h"
#include "graphics/PageGroupDlg.h"
#include "platform/base/Resource.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/DrawnBitmap.h"
#include "platform/ui/ContextMenuManager.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "slides/RichTextObj.h"
#include "view/PageBrowse.h"

namespace page_group_menu {

// The commands sit inside one popup because ShowGroupMenu tracks submenu 0 of the loaded menu.
// MF_END belongs on the last command, so an entry added below it has to take the flag over.
const MenuTemplateItem kGroupMenu[] = {
    {MF_POPUP, 0, u"组"},
    {MF_STRING, kCmdInsertGroupBefore, u"之前插入一组(&F)"},
    {MF_STRING, kCmdInsertGroupAfter, u"之后插入一组(&A)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kCmdDeleteGroup, u"删除本组(&D)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, kCmdGroupProperties, u"属性(&R)..."},
};

constexpr int kIconSize = 16;
constexpr DWORD kIconMask = 0xFF00FF;
constexpr DWORD kFolderEdge = 0x806000;
constexpr DWORD kFolderFace = 0xF0C850;
constexpr DWORD kFolderTab = 0xD8A830;

// The group icon: a folder, its tab at the top left, on the mask colour.
std::vector<BYTE> DrawGroupIcon()
{
    // Pixels are stored row by row, so (14, 13) lands at 13 * 16 + 14 = 222 of 256. The put helper
    // does no bounds check: x and y must both stay within 0..15.
    std::vector<DWORD> arrPixels(static_cast<size_t>(kIconSize * kIconSize), kIconMask);
    auto put = [&arrPixels](int x, int y, DWORD clr) { arrPixels[static_cast<size_t>(y * kIconSize + x)] = clr; };
    for (int y = 3; y <= 5; ++y)
        for (int x = 1; x <= 6; ++x)
            put(x, y, kFolderTab);
    // The face is filled after the tab and overwrites the row they share, y = 5, so the tab colour
    // is left on rows 3 and 4.
    for (int y = 5; y <= 13; ++y)
        for (int x = 1; x <= 14; ++x)
            put(x, y, kFolderFace);
    // The outline comes after both fills, which would otherwise paint over it. Its six segments
    // run round the folder and close where they began, at (1, 3).
    PlotLinePixels(1, 3, 6, 3, [&](int x, int y) { put(x, y, kFolderEdge); });
    PlotLinePixels(6, 3, 7, 5, [&](int x, int y) { put(x, y, kFolderEdge); });
    PlotLinePixels(7, 5, 14, 5, [&](int x, int y) { put(x, y, kFolderEdge); });
    PlotLinePixels(14, 5, 14, 13, [&](int x, int y) { put(x, y, kFolderEdge); });
    PlotLinePixels(14, 13, 1, 13, [&](int x, int y) { put(x, y, kFolderEdge); });
    PlotLinePixels(1, 13, 1, 3, [&](int x, int y) { put(x, y, kFolderEdge); });
    PlotLinePixels(2, 7, 13, 7, [&](int x, int y) { put(x, y, kFolderTab); });
    return EncodeBmp24(kIconSize, kIconSize, arrPixels);
}

} // namespace page_group_menu

void RegisterPageGroupResources()
{
    using namespace page_group_menu;
    // The initialiser of a local static runs once, so repeated calls of this function register
    // nothing twice.
    static const bool s_bDone = [] {
        static const std::vector<BYTE> s_arrIcon = DrawGroupIcon();
        // The entry holds a bare pointer into the vector's bytes, so both are static and stay
        // valid after this function returns.
        static const BitmapResourceEntry s_entry = {kIdbPageGroupIcons, s_arrIcon.data(), s_arrIcon.size()};
        LumoraRegisterBitmaps(&s_entry, 1);
        LumoraRegisterMenuTemplate(kIdrPageGroupMenu, kGroupMenu, std::size(kGroupMenu));
        return true;
    }();
    (void)s_bDone;
}

void CPageGroupCtrl::OnRButtonUp(UINT /*nFlags*/, CPoint point)
{
    if (m_pContainer == nullptr || m_pContainer->GetKind() == kContainerNotesPages)
        return;
    const int nItem = HitTestItem(point);
    if (!IsValidItem(nItem))
        return;
    // A row with a page number of 0 or more is a page; a negative number marks a group header.
    if (m_arrItems[static_cast<size_t>(nItem)].nPage >= 0)
        ShowPageMenu(point);
    else
        ShowGroupMenu(nItem, point);
}

void CPageGroupCtrl::ShowPageMenu(CPoint point)
{
    using namespace page_group_menu;
    HWND hWnd = m_hWnd;
    // A left click without keys is played first, so the menu acts on the page under the pointer.
    // If pages 2, 3 and 4 are selected and 3 is clicked, the press keeps all three and the release
    // at the same point reduces the selection to page 3.
    OnLButtonDown(0, point);
    // The handlers can end with the window destroyed. The handle was copied to a local beforehand
    // because no member may be read once this object could be gone.
    if (!::IsWindow(hWnd))
        return;
    // The release must follow before the menu opens: it gives back the mouse capture taken by
    // OnLButtonDown and returns the drag state to idle.
    OnLButtonUp(0, point);
    if (!::IsWindow(hWnd) || afxContextMenuManager == nullptr)
        return;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    // The menu's commands go to the frame, which hands them to the editing view.
    (void)afxContextMenuManager->ShowPopupMenu(IsSlideMasters() ? kMenuSlideMastersContext : kMenuSlidesContext, ptScreen.x,
                                               ptScreen.y, this);
    if (::IsWindow(hWnd))
        SetFocus();
}

void CPageGroupCtrl::ShowGroupMenu(int nItem, CPoint point)
{
    // The menu is loaded on first use and the handle kept for later calls. The load depends on
    // RegisterPageGroupResources having registered the template.
    if (m_hContextMenu == nullptr)
        m_hContextMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kIdrPageGroupMenu));
    if (m_hContextMenu == nullptr || m_nMenuOpen != 0 || AfxGetMainWnd() == nullptr || afxContextMenuManager == nullptr)
        return;
    HMENU hPopup = ::GetSubMenu(m_hContextMenu, 0);
    if (hPopup == nullptr)
        return;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    HWND hWnd = m_hWnd;
    // While this is set, the test above turns away a second group menu. It is cleared only after
    // the window check, since the member may no longer exist by then.
    m_nMenuOpen = 1;
    const UINT nCommand = afxContextMenuManager->TrackPopupMenu(hPopup, ptScreen.x, ptScreen.y, this);
    if (!::IsWindow(hWnd))
        return;
    m_nMenuOpen = 0;
    switch (nCommand) {
    case kCmdInsertGroupBefore:
        // PageOfItem of a header gives the page just before its group. For a group that starts at
        // page 3 that is 2, so the new page becomes page 3 and the old first page moves to 4,
        // still starting its own group.
        InsertGroupAt(PageOfItem(nItem));
        break;
    case kCmdInsertGroupAfter:
        InsertGroupAt(LastPageOfGroup(nItem));
        break;
    case kCmdGroupProperties:
        EditGroupTitle(nItem);
        break;
    default:
        // Deleting a group is offered but leaves the pages and their groups as they are.
        break;
    }
}

// Walks the rows below the header until the next header or the end of the list. With the header at
// row 0, pages 0 to 2 on rows 1 to 3 and another header on row 4, the result is 2.
int CPageGroupCtrl::LastPageOfGroup(int nHeaderItem) const
{
    int nLast = -1;
    for (int i = nHeaderItem + 1; i < static_cast<int>(m_arrItems.size()); ++i) {
        const int nPage = m_arrItems[static_cast<size_t>(i)].nPage;
        if (nPage < 0)
            break;
        nLast = nPage;
    }
    // A header with no pages under it falls back to the page before it, so an insertion after the
    // group still lands at its place.
    return nLast >= 0 ? nLast : PageOfItem(nHeaderItem);
}

void CPageGroupCtrl::InsertGroupAt(int nAfterPage)
{
    if (m_pContainer == nullptr)
        return;
    const int nPagesBefore = m_pContainer->GetPageCount();
    m_pContainer->InsertNewPage(nAfterPage);
    const int nNewPage = nAfterPage + 1;
    // The page count shows whether the insertion took place. Without this test a refused insertion
    // would go on to rename a page that already stood at nNewPage.
    if (m_pContainer->GetPageCount() != nPagesBefore + 1)
        return;
    CPageInfo* pPage = m_pContainer->GetPage(nNewPage);
    if (pPage == nullptr)
        return;
    CString strTitle;
    (void)strTitle.LoadString(kIdsUnnamedGroup);
    // A group is stored on its first page only: the start flag and the name. Later pages belong to
    // it until the next page with the flag.
    pPage->SetGroupStart(TRUE);
    pPage->SetGroupName(strTitle);
    SelectOnlyPage(nNewPage);
    HWND hWnd = m_hWnd;
    m_pContainer->SendObjectMessage(kObjMsgSetCurrentPage, static_cast<WPARAM>(nNewPage), 0);
    if (!::IsWindow(hWnd))
        return;
    // The rows must be rebuilt before ItemOfPage is asked, because the old ones know neither the
    // new page nor its header.
    RecalcLayout();
    const int nItem = ItemOfPage(nNewPage);
    if (nItem >= 0)
        ScrollIntoView(m_arrItems[static_cast<size_t>(nItem)].rect);
    Invalidate(/*bErase=*/TRUE);
}

void CPageGroupCtrl::EditGroupTitle(int nItem)
{
    if (!IsValidItem(nItem) || m_arrItems[static_cast<size_t>(nItem)].nPage >= 0)
        return;
    WCHAR szTitle[kGroupNameLength] = {};
    // The buffer starts zeroed and one unit less than the row's title size is copied, so the text
    // stays terminated. This needs kGroupNameLength to be at least kPageGroupTitleUnits.
    std::memcpy(szTitle, m_arrItems[static_cast<size_t>(nItem)].szTitle, sizeof(WCHAR) * (kPageGroupTitleUnits - 1));
    HWND hWnd = m_hWnd;
    if (!RunGroupNameDialog(szTitle) || !::IsWindow(hWnd))
        return;
    // The items may have been laid out again while the dialog was open.
    if (!IsValidItem(nItem) || m_arrItems[static_cast<size_t>(nItem)].nPage >= 0)
        return;
    // The name goes to the group's first page, the one right after the page that PageOfItem gives
    // for the header.
    const int nFirstPage = PageOfItem(nItem) + 1;
    if (CPageInfo* pPage = GetListedContainer() != nullptr ? GetListedContainer()->GetPage(nFirstPage) : nullptr)
        pPage->SetGroupName(szTitle);
    ITEM& header = m_arrItems[static_cast<size_t>(nItem)];
    // The row's copy is updated in place, without a new layout. Clearing it first removes the tail
    // of a longer old title and leaves the last unit zero; a name too long for the row is cut
    // here, while the page is handed the whole text.
    std::memset(header.szTitle, 0, sizeof(header.szTitle));
    std::memcpy(header.szTitle, szTitle, sizeof(WCHAR) * (kPageGroupTitleUnits - 1));
    Invalidate(/*bErase=*/FALSE);
}
