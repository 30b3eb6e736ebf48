// The context menus of the slides and of the slide masters, shown by the thumbnail grid and
// the page list: the page commands whose states the grid answers.

#include <iterator>

#include "platform/ui/Menu.h"
#include "view/PageBrowse.h"

namespace page_browse_menus {
namespace {

const MenuTemplateItem kSlidesMenu[] = {
    {MF_POPUP, 0, u"幻灯片"},
    {MF_STRING, 35598, u"剪切(&X)"},
    {MF_STRING, 35600, u"复制(&C)"},
    {MF_STRING, 35602, u"粘贴(&P)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 35560, u"新幻灯片(&N)"},
    {MF_STRING, kCmdDeleteSlide, u"删除幻灯片(&D)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 35551, u"幻灯片版式(&L)..."},
    {MF_STRING, 35552, u"幻灯片设计(&D)..."},
    {MF_STRING, 35607, u"背景(&K)..."},
    {MF_STRING, 35556, u"幻灯片切换(&I)..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, 35645, u"隐藏幻灯片(&H)"},
};

const MenuTemplateItem kSlideMastersMenu[] = {
    {MF_POPUP, 0, u"幻灯片母版"},
    {MF_STRING, 35598, u"剪切(&X)"},
    {MF_STRING, 35600, u"复制(&C)"},
    {MF_STRING, 35602, u"粘贴(&P)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 35649, u"新幻灯片母版&N)"},
    {MF_STRING, kCmdDeleteSlideMaster, u"删除幻灯片母版(&D)"},
    {MF_STRING, 35651, u"保护母版(&P)"},
    {MF_STRING, 35652, u"重命名母版(&N)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 35653, u"母版版式(&L)..."},
    {MF_STRING, 35552, u"幻灯片设计(&D)..."},
    {MF_STRING | MF_END, 35607, u"背景(&K)..."},
};

// At start-up, so that the application's menu manager finds them by id.
const bool s_bRegistered = [] {
    LumoraRegisterMenuTemplate(kMenuSlidesContext, kSlidesMenu, std::size(kSlidesMenu));
    LumoraRegisterMenuTemplate(kMenuSlideMastersContext, kSlideMastersMenu, std::size(kSlideMastersMenu));
    return true;
}();

} // namespace
} // namespace page_browse_menus
