// The context menus of the layout, design and colour-scheme grids: their resources, and
// showing one for the hovered item and acting on the choice.

#include "slides/TaskpanThumbnailGrid.h"

#include <iterator>

#include "platform/base/Resource.h"
#include "platform/ui/ContextMenuManager.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"

namespace thumbnail_menus {

// The outer popup is only a container: ShowItemMenu opens its submenu 0, so the title text is not
// among the entries shown. MF_END marks the last entry and has to move along when one is added
// after it.
const MenuTemplateItem kLayoutMenu[] = {
    {MF_POPUP, 0, u"版式"},
    {MF_STRING, kCmdApplyToSelectedSlides, u"应用于选定幻灯片(&S)"},
    {MF_STRING, kCmdReapplyLayout, u"重新应用样式(&L)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, kCmdInsertSlideWithLayout, u"插入新幻灯片(&N)"},
};

// The large-preview entry is handled by ActOnMenuCommand itself; the other commands go through
// GetCommandCode.
const MenuTemplateItem kDesignMenu[] = {
    {MF_POPUP, 0, u"设计"},
    {MF_STRING, kCmdApplyToMaster, u"应用于母版(&M)"},
    {MF_STRING, kCmdApplyToAllSlides, u"应用于所有幻灯片(&A)"},
    {MF_STRING, kCmdApplyToSelectedSlides, u"应用于选定幻灯片(&S)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, kCmdShowLargePreviews, u"显示大型预览(&B)"},
};

const MenuTemplateItem kMasterDesignMenu[] = {
    {MF_POPUP, 0, u"母版设计"},
    {MF_STRING, kCmdReplaceAllDesigns, u"替换所有设计(&A)"},
    {MF_STRING, kCmdReplaceSelectedDesign, u"替换所选设计(&S)"},
    {MF_STRING, kCmdAddDesign, u"添加设计方案(&D)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, kCmdShowLargePreviews, u"显示大型预览(&B)"},
};

} // namespace thumbnail_menus

void RegisterTaskpanThumbnailMenus()
{
    using namespace thumbnail_menus;
    // The static's initializer runs once, so every grid's constructor can call this and the
    // templates are still registered a single time.
    static const bool s_bDone = [] {
        LumoraRegisterMenuTemplate(kIdrLayoutItemMenu, kLayoutMenu, std::size(kLayoutMenu));
        LumoraRegisterMenuTemplate(kIdrDesignItemMenu, kDesignMenu, std::size(kDesignMenu));
        LumoraRegisterMenuTemplate(kIdrMasterDesignItemMenu, kMasterDesignMenu, std::size(kMasterDesignMenu));
        return true;
    }();
    (void)s_bDone;
}

HMENU CTaskpanThumbnailGrid::LoadMenuOnce(HMENU& hMenu, UINT nMenuId)
{
    // A failed load leaves the handle null, so the next call tries again.
    if (hMenu == nullptr)
        hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nMenuId));
    return hMenu;
}

void CTaskpanThumbnailGrid::ShowItemMenu()
{
    // The menu's own loop keeps dispatching messages, so m_bMenuOpen stops a second menu from
    // opening over the first.
    if (m_nHoverItem < 0 || m_nHoverItem >= m_arrItemRects.GetSize() || m_bMenuOpen || IsSelectionMode())
        return;
    HMENU hMenu = GetItemMenu();
    HMENU hPopup = hMenu != nullptr ? ::GetSubMenu(hMenu, 0) : nullptr;
    if (hPopup == nullptr || afxContextMenuManager == nullptr)
        return;
    // The loaded menu is kept between uses while the flag is shared, so the check mark is set
    // again at each opening.
    if (HasLargePreviewEntry())
        ::CheckMenuItem(hPopup, kCmdShowLargePreviews, MF_BYCOMMAND | (IsLargePreview() ? MF_CHECKED : MF_UNCHECKED));
    // The value is taken now: the request may rebuild the list the item came from.
    const int nValue = GetItemValue(m_nHoverItem);
    const CRect rcHover = GetHoverArea(m_nHoverItem);
    CPoint ptMenu(rcHover.left, rcHover.bottom);
    ClientToScreen(&ptMenu);
    m_bMenuOpen = TRUE;
    Invalidate(/*bErase=*/FALSE);
    // Paints the pressed strip now, before the menu's loop takes over.
    UpdateWindow();
    HWND hWnd = m_hWnd;
    // Returns the chosen command, or 0 when the menu is dismissed.
    const UINT nCommand = afxContextMenuManager->TrackPopupMenu(hPopup, ptMenu.x, ptMenu.y, this);
    // The window can be destroyed while the menu is up, and the action below can destroy it too.
    // After each, the saved handle is tested before any member is touched.
    if (!::IsWindow(hWnd))
        return;
    SetFocus();
    ActOnMenuCommand(nCommand, nValue);
    if (!::IsWindow(hWnd))
        return;
    // Cleared only after the action, so the strip stays pressed and no second menu opens while the
    // request runs.
    m_bMenuOpen = FALSE;
    Invalidate(/*bErase=*/FALSE);
    UpdateWindow();
}

void CTaskpanThumbnailGrid::ActOnMenuCommand(UINT nCommand, int nValue)
{
    if (nCommand == kCmdShowLargePreviews && HasLargePreviewEntry()) {
        CSlidePanData* pData = GetSlidePanData();
        pData->SetLargePreview(pData->GetLargePreview() != 0 ? 0 : 1);
        // Runs after the flag is switched, since the item size and row pitch are read from it.
        RecalcItemLayout();
        Invalidate(/*bErase=*/FALSE);
        return;
    }
    const int nCode = nCommand != 0 ? GetCommandCode(nCommand) : taskpan_action::kNone;
    if (nCode != taskpan_action::kNone)
        SendSlideAction(nCode, GetRequestData(nValue));
}
