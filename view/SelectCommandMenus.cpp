// The action menus the custom animation pane's object menu gains from the selection: the
// playing commands of a media object or of a stroke-order animation, and the custom path
// drawing commands.

#include "view/SelectTool.h"

#include <iterator>
#include <vector>

#include "framework/DrawableObj.h"
#include "platform/base/Resource.h"
#include "platform/base/String.h"
#include "platform/ui/Menu.h"
#include "view/SelectCommandSites.h"
#include "view/SelectToolSites.h"

namespace select_menus {

constexpr UINT IDR_MEDIA_ACTIONS = 510;
constexpr UINT IDR_CUSTOM_PATH = 517;
constexpr UINT IDR_STROKE_ACTIONS = 519;
// The title of the custom path popup.
constexpr UINT IDS_CUSTOM_PATH_MENU = 35566;
// The submenu of the object menu that takes the custom path popup.
constexpr int kCustomPathSubmenu = 3;
// The media object's kind field of a sound.
constexpr int kMediaKindSound = 1;

const MenuTemplateItem kMediaActions[] = {
    {MF_POPUP, 0, u"影片操作"},
    {MF_STRING, 36628, u"播放"},
    {MF_STRING, 36629, u"暂停"},
    {MF_STRING | MF_END, 36630, u"停止"},
};
const MenuTemplateItem kCustomPath[] = {
    {MF_POPUP, 0, u"绘制自定义路径(&D)"},
    {MF_STRING, 36653, u"直线(&L)"},
    {MF_STRING, 36654, u"曲线(&C)"},
    {MF_STRING, 36655, u"任意多边形(&F)"},
    {MF_STRING | MF_END, 36656, u"自由曲线(&S)"},
};
const MenuTemplateItem kStrokeActions[] = {
    {MF_POPUP, 0, u"笔划动画操作"},
    {MF_STRING, 36663, u"播放"},
    {MF_STRING, 36664, u"暂停"},
    {MF_STRING | MF_END, 36665, u"停止"},
};

void RegisterActionMenus()
{
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return;
    s_bRegistered = true;
    LumoraRegisterMenuTemplate(IDR_MEDIA_ACTIONS, kMediaActions, std::size(kMediaActions));
    LumoraRegisterMenuTemplate(IDR_CUSTOM_PATH, kCustomPath, std::size(kCustomPath));
    LumoraRegisterMenuTemplate(IDR_STROKE_ACTIONS, kStrokeActions, std::size(kStrokeActions));
}

// The first popup of the menu resource, taken out of it; null when the resource does not load.
HMENU TakeFirstPopup(UINT nResource)
{
    CMenu menu;
    if (!menu.LoadMenu(nResource))
        return nullptr;
    HMENU hPopup = ::GetSubMenu(menu.m_hMenu, 0);
    if (hPopup != nullptr)
        ::RemoveMenu(menu.m_hMenu, 0, MF_BYPOSITION);
    return hPopup;
}

} // namespace select_menus

void CSelectTool::AddObjectActionMenus(CMenu* pMenu)
{
    using namespace select_menus;
    if (pMenu == nullptr || pMenu->m_hMenu == nullptr)
        return;
    RegisterActionMenus();
    if (GetSelectedCount() == 1) {
        CDrawableObj* pObject = m_arrSelection.front();
        UINT nResource = 0;
        CString strTitle;
        if (pObject->GetTypeId() == kTypeIdMediaObject) {
            nResource = IDR_MEDIA_ACTIONS;
            strTitle = GetSelectCommandSite()->GetMediaKind(pObject) == kMediaKindSound ? u"声音操作" : u"影片操作";
        } else if (pObject->GetTypeId() == kTypeIdGeometryBoard) {
            std::vector<CDrawableObj*> arrElements;
            GetSelectBoardSite()->GetSelectedElements(pObject, &arrElements);
            if (arrElements.size() == 1 &&
                GetSelectCommandSite()->GetElementFamily(arrElements.front()) == kFamilyStrokeAnimation) {
                nResource = IDR_STROKE_ACTIONS;
                strTitle = u"笔划动画操作";
            }
        }
        if (nResource != 0) {
            if (HMENU hPopup = TakeFirstPopup(nResource)) {
                pMenu->AppendMenu(MF_SEPARATOR);
                pMenu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(hPopup), strTitle.GetString());
            }
        }
    }
    HMENU hTarget = ::GetSubMenu(pMenu->m_hMenu, kCustomPathSubmenu);
    if (hTarget == nullptr)
        return;
    HMENU hPath = TakeFirstPopup(IDR_CUSTOM_PATH);
    if (hPath == nullptr)
        return;
    CString strPathTitle;
    strPathTitle.LoadString(IDS_CUSTOM_PATH_MENU);
    const int nItems = ::GetMenuItemCount(hTarget);
    const UINT nBefore = nItems > 0 ? static_cast<UINT>(nItems - 1) : 0;
    ::InsertMenuW(hTarget, nBefore, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(hPath),
                  strPathTitle.GetString());
}
