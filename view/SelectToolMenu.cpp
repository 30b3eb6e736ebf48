// The object context menu of the selection tool: the stacking and grouping commands of the
// selection under "对象格式设置", and the drawing properties of its first object.

#include <iterator>

#include "platform/ui/Menu.h"
#include "view/SelectTool.h"

namespace select_menu {

const MenuTemplateItem kObjectMenu[] = {
    {MF_POPUP, 0, u"对象格式设置"},
    {MF_STRING, 32793, u"置于顶层(&A)"},
    {MF_STRING, 32794, u"置于底层(&Z)"},
    {MF_STRING, 32795, u"上移一层(&U)"},
    {MF_STRING, 32796, u"下移一层(&D)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 35251, u"组合对象"},
    {MF_STRING, 35252, u"取消组合"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, 32982, u"设置对象绘图属性"},
};

} // namespace select_menu

void RegisterObjectContextMenu()
{
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return;
    s_bRegistered = true;
    LumoraRegisterMenuTemplate(IDR_OBJECT_CONTEXT_MENU, select_menu::kObjectMenu, std::size(select_menu::kObjectMenu));
}
