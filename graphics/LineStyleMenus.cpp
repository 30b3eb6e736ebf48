// The line style, line width and arrow line menus, and the owner-drawn item of each command.
// The rule between the choices and the "more" item is a disabled command of its own, which its
// item draws as a rule.

#include <iterator>

#include "graphics/LineStyleMenuItem.h"
#include "platform/ui/Menu.h"

namespace line_style_menus {
namespace {

// Only the last entry carries MF_END, which closes the popup, so an entry added at the bottom must
// take the flag over. The choices are numbered without gaps, because CreateLineMenuItem gets a
// style's index by subtracting the first command.
const MenuTemplateItem kLineStyleMenu[] = {
    {MF_POPUP, 0, u"线型"},
    {MF_STRING, 42000, u"线型1"},
    {MF_STRING, 42001, u"线型2"},
    {MF_STRING, 42002, u"线型3"},
    {MF_STRING, 42003, u"线型4"},
    {MF_STRING, 42004, u"线型5"},
    {MF_STRING, 42005, u"线型6"},
    {MF_STRING, 42006, u"线型7"},
    {MF_STRING, 42007, u"线型8"},
    {MF_STRING, 42008, u"线型9"},
    {MF_STRING, 42009, u"线型10"},
    {MF_STRING, 42010, u"线型11"},
    {MF_STRING, 42011, u"空"},
    {MF_STRING | MF_GRAYED, ID_LINE_MENU_SEPARATOR, u""},
    {MF_STRING | MF_END, ID_MORE_LINE_STYLES, u"更多线型(&M)..."},
};

// Each command stands for a quarter millimetre more than the one before: 42020 reads 0.25 and
// 42023, three steps on, reads 1. The drawn thickness is worked out from the command and not from
// this text, so the two must be kept in step.
const MenuTemplateItem kLineWidthMenu[] = {
    {MF_POPUP, 0, u"线宽"},
    {MF_STRING, 42020, u"0.25 毫米"},
    {MF_STRING, 42021, u"0.5 毫米"},
    {MF_STRING, 42022, u"0.75 毫米"},
    {MF_STRING, 42023, u"1 毫米"},
    {MF_STRING, 42024, u"1.25 毫米"},
    {MF_STRING, 42025, u"1.5 毫米"},
    {MF_STRING, 42026, u"1.75 毫米"},
    {MF_STRING, 42027, u"2 毫米"},
    {MF_STRING, 42028, u"2.25 毫米"},
    {MF_STRING, 42029, u"2.5 毫米"},
    {MF_STRING | MF_GRAYED, ID_LINE_MENU_SEPARATOR, u""},
    {MF_STRING | MF_END, ID_MORE_LINE_STYLES, u"更多线型(&M)..."},
};

const MenuTemplateItem kArrowLineMenu[] = {
    {MF_POPUP, 0, u"箭头线"},
    {MF_STRING, 35264, u"箭头线 1"},
    {MF_STRING, 35265, u"箭头线 2"},
    {MF_STRING, 35266, u"箭头线 3"},
    {MF_STRING, 35267, u"箭头线 4"},
    {MF_STRING, 35268, u"箭头线 5"},
    {MF_STRING, 35269, u"箭头线 6"},
    {MF_STRING, 35270, u"箭头线 7"},
    {MF_STRING, 35271, u"箭头线 8"},
    {MF_STRING, 35272, u"箭头线 9"},
    {MF_STRING, 35273, u"箭头线 10"},
    {MF_STRING, 35274, u"箭头线 11"},
    {MF_STRING, 35275, u"箭头线 12"},
    {MF_STRING, 35276, u"箭头线 13"},
    {MF_STRING, 35277, u"箭头线 14"},
    {MF_STRING | MF_END, ID_MORE_ARROWS, u"更多箭头(&M)..."},
};

// The registration runs during static initialisation, before any code can ask for these menus by
// id. The arrays have static storage, so the pointers handed over stay good for the whole run.
const bool g_bLineMenusRegistered = [] {
    LumoraRegisterMenuTemplate(IDR_LINE_STYLE_MENU, kLineStyleMenu, std::size(kLineStyleMenu));
    LumoraRegisterMenuTemplate(IDR_LINE_WIDTH_MENU, kLineWidthMenu, std::size(kLineWidthMenu));
    LumoraRegisterMenuTemplate(IDR_ARROW_LINE_MENU, kArrowLineMenu, std::size(kArrowLineMenu));
    return true;
}();

} // namespace
} // namespace line_style_menus

// The item is allocated with new and handed to the caller. Only the width branch uses nLogPixelsY.
CMFCToolBarButton* CreateLineMenuItem(UINT nCommand, LPCWSTR pszText, BOOL bChecked, int nLogPixelsY)
{
    if (nCommand >= ID_LINE_STYLE_FIRST && nCommand <= ID_LINE_STYLE_LAST)
        return new CLineStyleMenuItem(static_cast<int>(nCommand - ID_LINE_STYLE_FIRST), nCommand, pszText, bChecked);
    if (nCommand == ID_LINE_MENU_SEPARATOR || nCommand == ID_MORE_LINE_STYLES)
        return new CLineStyleMenuItem(0, nCommand, pszText, bChecked);
    // The item takes a thickness, not an index, so the command is converted for the given
    // resolution first.
    if (nCommand >= ID_LINE_WIDTH_FIRST && nCommand <= ID_LINE_WIDTH_LAST)
        return new CLineWidthMenuItem(CLineWidthMenuItem::ThicknessForCommand(nCommand, nLogPixelsY), nCommand, pszText,
                                      bChecked);
    // The "more" command gets index 0, since subtracting the first arrow command from it would
    // give no arrow's index.
    if ((nCommand >= ID_ARROW_LINE_FIRST && nCommand <= ID_ARROW_LINE_LAST) || nCommand == ID_MORE_ARROWS)
        return new CLineArrowMenuItem(
            nCommand == ID_MORE_ARROWS ? 0 : static_cast<int>(nCommand - ID_ARROW_LINE_FIRST), nCommand, pszText,
            bChecked);
    // Null tells the caller that the command belongs to none of these menus.
    return nullptr;
}
