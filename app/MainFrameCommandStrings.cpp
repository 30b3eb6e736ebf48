// The texts of the frame's commands, its toolbar boxes and palettes, and the character scale
// menu of the format bar.

#include <iterator>

#include "app/MainFrameCommands.h"
#include "app/MathSymbolBar.h"
#include "app/ToolBarHelpers.h"
#include "formula/EquetionBar.h"
#include "platform/base/Resource.h"
#include "platform/ui/Menu.h"

namespace {

// Supplies fixed texts and one menu to the program's resource lookups. Each string pairs a numeric
// id with its text, and the registration macro makes the table available, so other code reaches a
// text by id alone. RegisterMainFrameCommandMenus adds the character scale menu and then the
// palette menus. In the multi-line entries a line feed separates the parts, so it is part of the
// data.
const StringTableEntry kMainFrameCommandStrings[] = {
    {1268, u" 300%\n 200%\n 150%\n 100%\n 75%\n 66%\n 50%\n 33%\n 25%\n 最佳大小"},
    {1767, u" 100%\n 75%\n 66%\n 50%\n 33%\n 25%"},
    {1305, u"%d.1d"},
    {35424, u"其他颜色..."},
    {35425, u"自动"},
    {36671, u"传统(&3)"},
    {36673, u"蓝色(&B)"},
    {36674, u"黑色(&L)"},
    {36675, u"银色(&S)"},
    {35551, u"幻灯片设计"},
    {35653, u"母版"},
    {35552, u"设计模板"},
    {35553, u"配色方案"},
    {35554, u"动画方案"},
    {35555, u"自定义动画"},
    {35556, u"幻灯片切换"},
    {35637, u"公式及符号面板"},
    {33192, u"下一个"},
    {33901, u"关闭所有窗口"},
    {57636, u"查找指定的正文\n查找"},
    {57641, u"用不同的正文替换指定的正文\n替换"},
    {33016, u"定位光标当前位置"},
    {33513, u"插入符号"},
    {35507, u"线型"},
    {35508, u"粗细"},
    {35509, u"边框颜色"},
    {35446, u"大纲级别"},
    {40700, u"基础数学\n基础数学"},
    {40701, u"希腊字母（小写）\n希腊字母（小写）"},
    {40702, u"希腊字母（大写）\n希腊字母（大写）"},
    {40703, u"字母类符号\n字母类符号"},
    {40704, u"常用二元运算符\n常用二元运算符"},
    {40705, u"常用关系运算符\n常用关系运算符"},
    {40706, u"基本N元运算符\n基本N元运算符"},
    {40707, u"高级二元运算符\n高级二元运算符"},
    {40708, u"高级关系运算符\n高级关系运算符"},
    {40709, u"箭头符号\n箭头符号"},
    {40710, u"求反关系运算符\n求反关系运算符"},
    {40714, u"几何学\n几何学"},
};
LUMORA_REGISTER_STRINGS(kMainFrameCommandStrings);

// The first entry names the popup that holds the rest. MF_END marks the last item of a popup, so
// an item added at the end has to take over that flag.
const MenuTemplateItem kCharacterScaleMenu[] = {
    {MF_POPUP, 0, u"字符缩放"},
    {MF_STRING, 42030, u"200%"},
    {MF_STRING, 42031, u"150%"},
    {MF_STRING, 42032, u"100%"},
    {MF_STRING, 42033, u"90%"},
    {MF_STRING, 42034, u"80%"},
    {MF_STRING, 42035, u"66%"},
    {MF_STRING, 42036, u"50%"},
    {MF_STRING, 42037, u"33%"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, 42038, u"其它(&O)..."},
};

} // namespace

// The item count comes from the array itself, so the menu can grow without a change here.
void RegisterMainFrameCommandMenus()
{
    LumoraRegisterMenuTemplate(kIdrCharacterScaleMenu, kCharacterScaleMenu, std::size(kCharacterScaleMenu));
    RegisterMathPaletteMenus();
    RegisterEquationPaletteMenus();
}
