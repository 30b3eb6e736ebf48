/*
 * Builds the toolbars, menus and keys of the main frame in memory and registers them under
 * resource IDs. RegisterMainFrameResources turns each bar's command list into a small and a large
 * bitmap strip: DrawStripImages picks or paints a picture per command, and the strip functions lay
 * the pictures side by side and encode them as a BMP. Menus and accelerators come from constant
 * tables. The registered pointers lead into static storage, and registration has to come before a
 * window loads one of these IDs.
 */
#include "app/MainFrameResources.h"

#include <iterator>

#include "app/ApparatusMenuImages.h"
#include "app/ChildFrame.h"
#include "app/CommandImages.h"
#include "app/MainFrame.h"
#include "app/MainFrameCommands.h"
#include "app/ShellWindows.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/DrawnBitmap.h"
#include "platform/ui/Accelerator.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MFCToolBar.h"

namespace {

// The coordinates in DrawCommandImage and its helpers are written for a square of 16 pixels;
// another size would leave them clipped or off centre.
constexpr int kImageSize = kCommandImageSize;
// The strip of the apparatus menus' pictures, which no bar shows.
constexpr UINT kIdrApparatusPictures = 4700;
// The bars' strips at the large size, one bitmap a bar in the order of the bars.
constexpr UINT kIdbLargeStrips = 4710;
// What a theme image's soft edges are blended over: the light face of the bars.
constexpr COLORREF kBarFace = RGB(240, 240, 240);
// The background of each picture, to be shown as transparent. Visible grey must differ from it, so
// the drawings use RGB(192, 192, 208) for light grey parts.
constexpr COLORREF kMaskGrey = RGB(192, 192, 192);
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kPaper = RGB(255, 255, 255);

// A 0 is a separator: it counts in the list but gets no picture. This list has 17 entries and 12
// commands, so its strip holds 12 pictures, in the same order.
const UINT kStandardBarCommands[] = {57600, 57601, 57603, 0, 35545, 0, 57635, 57634, 57637, 35494, 0,
                                     57643, 57644, 0,     33437, 0,     35450};
const UINT kFormatBarCommands[] = {33422, 0,     33441, 0,     33424, 33425, 33426, 35449, 0,
                                   33618, 0,     33438, 0,     35638, 35639, 35641, 35642, 0,
                                   33423, 35448, 0,     33431, 33429, 33430, 33432};
const UINT kHeaderFooterBarCommands[] = {33212, 0, 35657, 35538};
const UINT kEquationBarCommands[] = {32990, 0, 32991, 0, 32992, 0, 32993, 0, 32994, 0, 32995, 0, 32996, 0, 32998, 0, 32997};
const UINT kMathSymbolBarCommands[] = {40700, 0, 40701, 0, 40702, 0, 40703, 0, 40704, 0, 40705, 0,
                                       40706, 0, 40707, 0, 40708, 0, 40709, 0, 40710, 0, 40714};
const UINT kChemistryBarCommands[] = {35000, 35001, 35002, 35003, 35004, 35006, 0,     35231, 0,     35030, 35031,
                                      35032, 35033, 35065, 0,     35025, 35036, 35037, 35038, 0,     35224};
const UINT kGraphicBarCommands[] = {
    33185, 0,     33401, 33199, 35724, 35721, 35726, 35722, 35691, 35725, 35723, 0,     32804, 35222, 35223, 0,
    32860, 32861, 32863, 32864, 32875, 33179, 34035, 33211, 0,     35500, 35316, 35317, 35297, 35371, 35437, 0,
    35667, 35685, 35688, 35668, 35669, 35671, 35672, 35673, 35670, 35674, 35675, 35676, 35677, 35678, 35679, 35680,
    0,     35681, 35683, 35684, 35686, 35687, 35690, 35689, 35695, 0,     32775, 33177, 36666, 32961, 32935, 32908,
    32909, 33198, 32928, 32929, 32977, 35251, 35252, 32820, 32821, 32822, 32824, 32826, 32828, 32830, 32838, 32837,
    32910, 32960, 32962, 32918, 32911, 32912, 32913, 32914, 32954, 32915, 32932, 32933, 32955, 32950, 32930, 32931,
    32951, 32963, 32953, 32916, 32952, 32917, 38002, 32923, 32924, 32925, 32926, 32921, 32922, 32956, 32957, 32959,
    32958, 32927, 32937, 35501, 33919, 33920, 33921, 33922, 33923, 33924, 35210, 35211, 35212, 35261};

struct ToolBarResource {
    UINT nID;
    const UINT* pCommands;
    size_t nCount;
};
// The position matters: entry i gets the large bitmap kIdbLargeStrips + i, from 4710 for the
// standard bar to 4717 for the table bar. A bar added here needs its number free.
const ToolBarResource kToolBars[] = {
    {kIdrStandardBar, kStandardBarCommands, std::size(kStandardBarCommands)},
    {kIdrFormatBar, kFormatBarCommands, std::size(kFormatBarCommands)},
    {kIdrHeaderFooterBar, kHeaderFooterBarCommands, std::size(kHeaderFooterBarCommands)},
    {kIdrEquationBar, kEquationBarCommands, std::size(kEquationBarCommands)},
    {kIdrMathSymbolBar, kMathSymbolBarCommands, std::size(kMathSymbolBarCommands)},
    {kIdrChemistryBar, kChemistryBarCommands, std::size(kChemistryBarCommands)},
    {kIdrGraphicBar, kGraphicBarCommands, std::size(kGraphicBarCommands)},
    {kIdrTableBar, kTableBarCommands, std::size(kTableBarCommands)},
};

// A flat list: MF_POPUP opens a submenu and MF_END marks its last item. The code that fills the
// menu relies on two places: IsToolbarListCommand knows the list by AFX_IDW_TOOLBAR as its first
// command, and FillToolbarList inserts the user's toolbars just before the last line, so the
// customise line has to stay last. The ten numbered lines are placeholders that it deletes.
const MenuTemplateItem kToolbarMenu[] = {
    {MF_POPUP, 0, u"工具栏"},
    {MF_STRING, AFX_IDW_TOOLBAR, u"标准工具栏"},
    {MF_STRING, kIdFormatBar, u"格式工具栏"},
    {MF_STRING, kIdEquationBar, u"科技公式工具栏"},
    {MF_STRING, kIdMathSymbolBar, u"数学符号工具栏"},
    {MF_STRING, kIdGraphicBar, u"几何作图工具栏"},
    {MF_STRING, kIdChemistryBar, u"高分子结构式"},
    {MF_STRING, kIdTaskPane, u"任务面板"},
    {MF_STRING, AFX_IDW_STATUS_BAR, u"状态栏"},
    {MF_STRING, kIdTableBar, u"表格和边框"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 35338, u"用户工具栏 1"},
    {MF_STRING, 35339, u"用户工具栏 2"},
    {MF_STRING, 35340, u"用户工具栏 3"},
    {MF_STRING, 35341, u"用户工具栏 4"},
    {MF_STRING, 35342, u"用户工具栏 5"},
    {MF_STRING, 35343, u"用户工具栏 6"},
    {MF_STRING, 35344, u"用户工具栏 7"},
    {MF_STRING, 35345, u"用户工具栏 8"},
    {MF_STRING, 35346, u"用户工具栏 9"},
    {MF_STRING, 35347, u"用户工具栏 10"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, kIdCustomize, u"自定义(&C)..."},
};

// The main frame's keys: those its menus show, those of the show, the teaching mode and the
// formula templates, and the editor's usual select-all and character styles.
constexpr BYTE kAccelCtrl = FVIRTKEY | FCONTROL;
// With FVIRTKEY the letters and digits are key codes, so the letters are written in capitals. The
// menu texts only show a key after the tab; this table makes it work, so a changed key has to be
// changed in both, as Ctrl+N for 57600.
const ACCEL kMainFrameKeys[] = {
    {kAccelCtrl, 'N', 57600},     {kAccelCtrl, 'O', 57601},       {kAccelCtrl, 'S', 57603},       {kAccelCtrl, 'P', 57607},
    {kAccelCtrl, 'Z', 57643},     {kAccelCtrl, 'Y', 57644},       {kAccelCtrl, 'X', 57635},       {kAccelCtrl, 'C', 57634},
    {kAccelCtrl, 'V', 57637},     {kAccelCtrl, 'F', 57636},       {kAccelCtrl, 'H', 57641},       {kAccelCtrl, 'A', 57642},
    {kAccelCtrl, 'B', 33424},     {kAccelCtrl, 'I', 33425},       {kAccelCtrl, 'U', 33426},       {kAccelCtrl, 'W', 40547},
    {kAccelCtrl, 'M', 40548},     {kAccelCtrl, 'K', 40549},       {kAccelCtrl, '2', 40590},       {FVIRTKEY, VK_F5, 35545},
    {FVIRTKEY | FSHIFT, VK_F5, 36632}, {FVIRTKEY, VK_F11, 32978}, {FVIRTKEY, VK_F2, 40611},
    {FVIRTKEY, VK_F3, 33902},    {kAccelCtrl | FSHIFT, '9', 40500}, {FVIRTKEY | FALT, VK_OEM_4, 40501},
    {kAccelCtrl | FSHIFT, VK_OEM_4, 40502}, {kAccelCtrl, '1', 40504}, {kAccelCtrl, VK_OEM_MINUS, 40532}, {kAccelCtrl, 'R', 40538},
    {kAccelCtrl, 'T', 40539},
};

// Nesting follows the flags: an MF_END item closes the innermost open popup. In the view menu the
// toolbars popup holds one item with MF_END, so the task pane line after it belongs to the view
// menu again. That one item is a placeholder; CMainFrame swaps in the toolbar list when the popup
// opens.
const MenuTemplateItem kMainMenu[] = {
    {MF_POPUP, 0, u"文件(&F)"},
    {MF_STRING, 57600, u"新建(&N)\tCtrl+N"},
    {MF_STRING, 57601, u"打开(&O)...\tCtrl+O"},
    {MF_STRING, 57602, u"关闭(&C)"},
    {MF_STRING, 57603, u"保存(&S)\tCtrl+S"},
    {MF_STRING, 57604, u"另存为(&A)..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 57607, u"打印(&P)...\tCtrl+P"},
    {MF_STRING, 57609, u"打印预览(&V)"},
    {MF_STRING, 33027, u"页面设置(&U)..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 33015, u"属性(&I)..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, 57665, u"退出(&X)"},
    {MF_POPUP, 0, u"编辑(&E)"},
    {MF_STRING, 57643, u"撤消(&U)\tCtrl+Z"},
    {MF_STRING, 57644, u"重复(&R)\tCtrl+Y"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 57635, u"剪切(&T)\tCtrl+X"},
    {MF_STRING, 57634, u"复制(&C)\tCtrl+C"},
    {MF_STRING, 57637, u"粘贴(&P)\tCtrl+V"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 57636, u"查找(&F)...\tCtrl+F"},
    {MF_STRING, 57641, u"替换(&E)...\tCtrl+H"},
    {MF_STRING, 33016, u"定位(&G)..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 57639, u"选择性粘贴(&S)..."},
    {MF_STRING, 57632, u"删除(&D)\tDel"},
    {MF_STRING, 35466, u"删除单元格(&E)..."},
    {MF_STRING | MF_END, 57642, u"选择全部(&L)\tCtrl+A"},
    {MF_POPUP, 0, u"视图(&V)"},
    {MF_POPUP, 0, u"工具栏(&T)"},
    {MF_STRING | MF_END, kIdViewToolbarsPlaceholder, u"工具栏"},
    {MF_STRING, kIdTaskPane, u"任务窗格(&K)"},
    {MF_STRING, kIdShowBriefBar, u"幻灯片导航(&B)"},
    {MF_STRING, 7000, u"水平标尺"},
    {MF_STRING, 7001, u"竖直标尺"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 36671, u"传统(&3)"},
    {MF_STRING, 36673, u"蓝色(&B)"},
    {MF_STRING, 36674, u"黑色(&L)"},
    {MF_STRING, 36675, u"银色(&S)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 32978, u"教学模式"},
    {MF_STRING, 33212, u"页眉和页脚(&H)..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 35542, u"普通(&N)"},
    {MF_STRING, 35604, u"幻灯片浏览(&D)"},
    {MF_STRING, 35656, u"备注页(&P)"},
    {MF_POPUP, 0, u"母版(&M)"},
    {MF_STRING, 35557, u"幻灯片母版"},
    {MF_STRING, 35558, u"备注母版"},
    {MF_STRING | MF_END, 35559, u"讲义母版"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 35637, u"公式及符号面板"},
    {MF_STRING, 33180, u"显示图片(&P)"},
    {MF_STRING, 33516, u"绘图模式"},
    {MF_STRING | MF_END, 38004, u"显示智能绘图菜单"},
    {MF_POPUP, 0, u"插入(&I)"},
    {MF_STRING, 35450, u"插入表格(&T)"},
    {MF_STRING, 35528, u"插入竖式(&V)"},
    {MF_POPUP, 0, u"[常用公式]"},
    {MF_STRING, 40500, u"多行小括号\tCtrl + Shift + 9"},
    {MF_STRING, 40501, u"多行中括号\tAlt + ["},
    {MF_STRING, 40502, u"多行大括号\tCtrl + Shift + ["},
    {MF_STRING, 40504, u"绝对值\tCtrl + 1"},
    {MF_STRING, 40532, u"分式\tCtrl + -"},
    {MF_STRING, 40538, u"平方根\tCtrl + R"},
    {MF_STRING, 40539, u"n次方根\tCtrl + T"},
    {MF_STRING, 40547, u"上标\tCtrl + W"},
    {MF_STRING, 40548, u"下标\tCtrl + M"},
    {MF_STRING, 40549, u"上下标\tCtrl + K"},
    {MF_STRING, 40590, u"弧\tCtrl + 2"},
    {MF_STRING | MF_END, 40611, u"二维矩阵\tF2"},
    {MF_STRING, 33513, u"插入符号"},
    {MF_STRING, 33514, u"数字(&E)..."},
    {MF_STRING, 35504, u"超链接(&H)..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_POPUP, 0, u"媒体(&V)"},
    {MF_STRING, 35608, u"文件中的声音(&N)..."},
    {MF_STRING | MF_END, 35611, u"文件中的影片、Flash(&F)"},
    {MF_POPUP, 0, u"化学键(&B)"},
    {MF_STRING, 35000, u"实线化学键"},
    {MF_STRING, 35001, u"双线化学键"},
    {MF_STRING, 35002, u"三线化学键"},
    {MF_STRING, 35003, u"粗线化学键"},
    {MF_STRING, 35004, u"楔形化学键"},
    {MF_STRING, 35005, u"虚线化学键"},
    {MF_STRING | MF_END, 35006, u"虚楔形化学键"},
    {MF_POPUP, 0, u"动画(&M)"},
    {MF_STRING, 32878, u"汉字笔划及动画..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 35682, u"运动按钮"},
    {MF_STRING, 35692, u"隐藏显示按钮"},
    {MF_STRING, 35693, u"组合按钮"},
    {MF_STRING | MF_END, 35694, u"移动按钮"},
    {MF_POPUP, 0, u"图形库(&G)"},
    {MF_STRING, 34035, u"从扩展图形库引入对象"},
    {MF_STRING, 34036, u"将对象添加到扩展图形库中"},
    {MF_STRING | MF_END, 34034, u"管理扩展图形库"},
    {MF_STRING | MF_END, 57856, u"对象(&O)..."},
    {MF_POPUP, 0, u"格式(&O)"},
    {MF_STRING, 33434, u"字体"},
    {MF_STRING, 33438, u"字体颜色"},
    {MF_STRING, 35640, u"项目符号和编号项(&N)..."},
    {MF_STRING, 32802, u"段落(&P)..."},
    {MF_STRING, 35643, u"重新开始编号"},
    {MF_STRING, 35644, u"继续编号"},
    {MF_POPUP, 0, u"大纲(&U)"},
    {MF_STRING, 35443, u"设为正文"},
    {MF_STRING, 35442, u"上一级"},
    {MF_STRING, 35444, u"下一级"},
    {MF_STRING | MF_END, 35445, u"最后一级"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 35258, u"自动标注拼音"},
    {MF_STRING, 38014, u"汉字转为拼音"},
    {MF_STRING, 33035, u"公式样式..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 33918, u"自动调整文本框大小"},
    {MF_STRING, 32792, u"设置对象版式"},
    {MF_POPUP, 0, u"叠放次序(&R)"},
    {MF_STRING, 35253, u"把对象放到顶层"},
    {MF_STRING, 35254, u"把对象放到底层"},
    {MF_STRING, 35255, u"对象上移一层"},
    {MF_STRING, 35256, u"把对象向下移动一层"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 32790, u"把浮动对象插入到文字流中"},
    {MF_STRING | MF_END, 32791, u"从文字中移出一个对象"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, 35553, u"配色方案"},
    {MF_POPUP, 0, u"表格(&A)"},
    {MF_STRING, 35457, u"插入表格(&I)..."},
    {MF_STRING, 35458, u"在左侧插入列(&L)"},
    {MF_STRING, 35459, u"在右侧插入列(&R)"},
    {MF_STRING, 35460, u"在上面插入行(&A)"},
    {MF_STRING, 35461, u"在下面插入行(&B)"},
    {MF_STRING, 35462, u"插入单元格(&E)..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 35463, u"删除表格(&T)"},
    {MF_STRING, 35464, u"删除列(&C)"},
    {MF_STRING, 35465, u"删除行(&R)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 35467, u"选择表格(&T)"},
    {MF_STRING, 35468, u"选择列(&C)"},
    {MF_STRING, 35469, u"选择行(&R)"},
    {MF_STRING, 35470, u"选择单元格(&E)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 35451, u"合并单元格(&M)"},
    {MF_STRING, 35452, u"拆分单元格(&P)"},
    {MF_STRING, 35474, u"平均分布各行(&N)"},
    {MF_STRING, 35475, u"平均分布各列(&Y)"},
    {MF_STRING, 35480, u"标题行重复(&H)"},
    {MF_STRING, 35478, u"绘制表格(&W)"},
    {MF_STRING, 35481, u"显示虚框(&G)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, 35456, u"表格属性(&R)..."},
    {MF_POPUP, 0, u"幻灯片放映(&D)"},
    {MF_STRING, 35545, u"观看放映"},
    {MF_STRING, 36632, u"从当前页开始放映\tShift+F5"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 35555, u"自定义动画"},
    {MF_STRING, 36611, u"生成对象的动画"},
    {MF_STRING, 36627, u"动画设置..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_POPUP, 0, u"运动控制(&M)"},
    {MF_STRING, 36619, u"开始"},
    {MF_STRING, 36622, u"暂停"},
    {MF_STRING, 36620, u"停止"},
    {MF_STRING | MF_END, 36621, u"反向"},
    {MF_STRING | MF_END, 35727, u"显示运动控制台"},
    {MF_POPUP, 0, u"工具(&T)"},
    {MF_STRING, 35230, u"设置绘图缺省属性(&D)..."},
    {MF_STRING, kIdCustomize, u"自定义(&C)..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 35227, u"保存备份(&B)"},
    {MF_STRING, 35228, u"定时保存(&T)..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 35526, u"语言(&L)"},
    {MF_STRING | MF_END, 38001, u"设置度量单位"},
    {MF_POPUP, 0, u"窗口(&W)"},
    {MF_STRING, 33192, u"下一个"},
    {MF_STRING, 57651, u"水平平铺(&H)"},
    {MF_STRING | MF_END, 33901, u"关闭所有窗口"},
    {MF_POPUP, 0, u"帮助(&H)"},
    {MF_STRING | MF_END, 57664, u"关于 Lumora(&A)..."},
};

// ---- The images

class CIconCanvas {
public:
    // An unpainted pixel keeps the mask grey and so stays transparent.
    CIconCanvas() { Fill(0, 0, kImageSize, kImageSize, kMaskGrey); }
    void Put(int x, int y, COLORREF clr)
    {
        // Pixels outside the square are dropped, so shapes may cross the edge without a check of
        // their own.
        if (x >= 0 && y >= 0 && x < kImageSize && y < kImageSize)
            m_arr[y][x] = clr;
    }
    // The right and bottom edges are left out: Fill(4, 3, 12, 8) paints columns 4 to 11 and rows 3
    // to 7, 40 pixels.
    void Fill(int l, int t, int r, int b, COLORREF clr)
    {
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                Put(x, y, clr);
    }
    void Frame(int l, int t, int r, int b, COLORREF clr)
    {
        // Line includes its end points, hence r - 1 and b - 1: the frame lies on the outermost
        // pixels of the rectangle that Fill would paint.
        Line(l, t, r - 1, t, clr);
        Line(l, b - 1, r - 1, b - 1, clr);
        Line(l, t, l, b - 1, clr);
        Line(r - 1, t, r - 1, b - 1, clr);
    }
    void Box(int l, int t, int r, int b, COLORREF clrFill)
    {
        // The frame goes on last, over the rim of the filling: Box(3, 1, 13, 15) is 10 by 14, with
        // 8 by 12 left of the fill colour.
        Fill(l, t, r, b, clrFill);
        Frame(l, t, r, b, kInk);
    }
    // Both end points included.
    void Line(int x0, int y0, int x1, int y1, COLORREF clr)
    {
        PlotLinePixels(x0, y0, x1, y1, [&](int x, int y) { Put(x, y, clr); });
    }
    void Disk(int cx, int cy, int r, COLORREF clrFill, COLORREF clrEdge)
    {
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x) {
                // Squared distances avoid roots and rounding. With r = 2 the centre and its 4
                // neighbours (d of 0 or 1) get the filling, the 8 pixels with d of 2 or 4 get the
                // edge, and those from 5 up get nothing.
                const int d = x * x + y * y;
                if (d <= r * r)
                    Put(cx + x, cy + y, d > (r - 1) * (r - 1) ? clrEdge : clrFill);
            }
    }
    COLORREF At(int x, int y) const { return m_arr[y][x]; }
    void CopyTo(CommandImage& image) const
    {
        // Row by row from the top: with 16 pixels a row, x = 3, y = 2 is element 2 * 16 + 3 = 35.
        for (int y = 0; y < kImageSize; ++y)
            for (int x = 0; x < kImageSize; ++x)
                image[static_cast<size_t>(y) * kImageSize + x] = m_arr[y][x];
    }
    void CopyFrom(const CommandImage& image)
    {
        for (int y = 0; y < kImageSize; ++y)
            for (int x = 0; x < kImageSize; ++x)
                m_arr[y][x] = image[static_cast<size_t>(y) * kImageSize + x];
    }

private:
    COLORREF m_arr[kImageSize][kImageSize];
};

void DrawPage(CIconCanvas& c)
{
    c.Box(3, 1, 13, 15, kPaper);
    for (int y = 4; y < 13; y += 2)
        c.Line(5, y, 10, y, RGB(128, 128, 128));
}

// nAlign is 0 for justified, 1 for centred and 2 for right-aligned text. Justified lines are 12
// wide throughout; otherwise every second one is 8 wide and starts at 2 + (12 - 8) / 2 = 4 when
// centred and at 14 - 8 = 6 at the right.
void DrawLetterLines(CIconCanvas& c, int nAlign)
{
    for (int i = 0; i < 5; ++i) {
        const int nWidth = (i % 2 == 0 || nAlign == 0) ? 12 : 8;
        int x = 2;
        if (nAlign == 1)
            x = 2 + (12 - nWidth) / 2;
        else if (nAlign == 2)
            x = 14 - nWidth;
        c.Line(x, 3 + 2 * i, x + nWidth - 1, 3 + 2 * i, kInk);
    }
}

// A picture for the command: the well-known ones drawn as themselves, every other one a
// tinted badge with the command's initial (or, without a string, marks that differ from
// command to command).
void DrawCommandImage(CIconCanvas& c, UINT nCommand, CString& strTaken)
{
    // The well-known pictures return at once and leave strTaken alone; only a badge with an
    // initial adds to it.
    switch (nCommand) {
    case 57600:
        DrawPage(c);
        return;
    case 57601:
        c.Box(1, 5, 15, 14, RGB(255, 220, 96));
        c.Box(1, 3, 7, 6, RGB(255, 220, 96));
        return;
    case 57603:
        c.Box(2, 2, 14, 14, RGB(48, 80, 160));
        c.Fill(4, 3, 12, 8, kPaper);
        c.Fill(5, 10, 11, 14, RGB(192, 192, 208));
        return;
    case 35545:
        c.Box(1, 2, 15, 12, RGB(64, 128, 224));
        c.Line(8, 12, 8, 14, kInk);
        c.Line(5, 14, 11, 14, kInk);
        return;
    case 57635:
        c.Disk(4, 12, 2, kPaper, kInk);
        c.Disk(11, 12, 2, kPaper, kInk);
        c.Line(5, 10, 11, 1, kInk);
        c.Line(10, 10, 4, 1, kInk);
        return;
    case 57634:
        c.Box(1, 1, 9, 11, kPaper);
        c.Box(6, 5, 14, 15, kPaper);
        return;
    case 57637:
        c.Box(2, 2, 12, 15, RGB(176, 128, 64));
        c.Box(5, 1, 9, 4, RGB(192, 192, 208));
        c.Box(7, 6, 15, 15, kPaper);
        return;
    case 57643:
    case 57644: {
        const bool bUndo = nCommand == 57643;
        c.Line(3, 9, 12, 9, RGB(0, 96, 192));
        // The arrow head is four columns that grow away from the tip: at step 0 just row 9, at
        // step 3 rows 6 to 12. Undo starts at column 3 going right, redo at column 12 going left.
        const int xTip = bUndo ? 3 : 12, nStep = bUndo ? 1 : -1;
        for (int i = 0; i < 4; ++i)
            c.Line(xTip + nStep * i, 9 - i, xTip + nStep * i, 9 + i, RGB(0, 96, 192));
        return;
    }
    case 33437:
        c.Disk(6, 6, 5, RGB(200, 232, 255), kInk);
        c.Line(10, 10, 14, 14, kInk);
        c.Line(10, 11, 13, 14, kInk);
        return;
    case 35450:
        c.Box(1, 2, 15, 14, kPaper);
        c.Line(1, 6, 14, 6, kInk);
        c.Line(1, 10, 14, 10, kInk);
        c.Line(5, 2, 5, 13, kInk);
        c.Line(10, 2, 10, 13, kInk);
        return;
    case 33424:
        c.Fill(4, 2, 7, 14, kInk);
        c.Fill(7, 2, 10, 4, kInk);
        c.Fill(7, 7, 11, 9, kInk);
        c.Fill(7, 12, 11, 14, kInk);
        c.Fill(10, 3, 12, 7, kInk);
        c.Fill(11, 8, 13, 13, kInk);
        return;
    case 33425:
        c.Line(9, 2, 6, 13, kInk);
        c.Line(10, 2, 7, 13, kInk);
        c.Line(7, 2, 12, 2, kInk);
        c.Line(4, 13, 9, 13, kInk);
        return;
    case 33426:
        c.Line(4, 2, 4, 10, kInk);
        c.Line(11, 2, 11, 10, kInk);
        c.Line(4, 10, 11, 10, kInk);
        c.Line(3, 13, 12, 13, kInk);
        return;
    case 33438:
        c.Line(4, 11, 8, 1, kInk);
        c.Line(8, 1, 12, 11, kInk);
        c.Line(6, 7, 10, 7, kInk);
        c.Fill(1, 13, 15, 16, RGB(255, 0, 0));
        return;
    case 33431:
        DrawLetterLines(c, 0);
        return;
    case 33429:
        DrawLetterLines(c, 1);
        return;
    case 33430:
        DrawLetterLines(c, 2);
        return;
    default:
        break;
    }
    // A light badge tinted by the command, so its black initial reads.
    const UINT n = nCommand * 2654435761u;
    // The product wraps at 32 bits, and its upper bytes set the channels between 150 and 249, so
    // the tint is light and the same in each run. Command 33422 gives RGB(188, 223, 236).
    const COLORREF clr = RGB(150 + (n >> 24) % 100, 150 + (n >> 16) % 100, 150 + (n >> 8) % 100);
    c.Box(0, 0, 16, 16, clr);
    // A zero means no initial was found, and the dots below stand in. A used initial is recorded
    // at once, since the next command on the bar is asked with it.
    if (const WCHAR ch = CommandInitial(nCommand, strTaken)) {
        strTaken.AppendChar(ch);
        CommandImage image;
        c.CopyTo(image);
        DrawCommandInitial(ch, kMaskGrey, image);
        c.CopyFrom(image);
        return;
    }
    // The nine low bits of the ID become a 3 by 3 grid of dots, 2 pixels each way and 4 apart. For
    // 35494 they are 166, bits 1, 2, 5 and 7: dots at (7, 3), (11, 3), (11, 7) and (7, 11).
    for (int bit = 0; bit < 9; ++bit)
        if ((nCommand >> bit) & 1)
            c.Fill(3 + 4 * (bit % 3), 3 + 4 * (bit / 3), 5 + 4 * (bit % 3), 5 + 4 * (bit / 3), kInk);
}


} // namespace

namespace {

// Each non-zero command's image as the bars show it at the small size, in order.
std::vector<CommandImage> DrawStripImages(const UINT* pCommands, size_t nCount)
{
    std::vector<CommandImage> arrImages;
    CString strTaken;  // the initials already on the bar
    for (size_t i = 0; i < nCount; ++i) {
        // Skipping separators can make the result shorter than nCount; callers have to count the
        // pictures, not the list.
        if (pCommands[i] == 0)
            continue;
        CIconCanvas canvas;
        CommandImage picture;
        // A ready picture wins: the chemistry one is tried first, then the theme's, and drawing is
        // the last resort. Since loaded pictures never reach DrawCommandImage, they use up no
        // initial.
        if (LoadChemistryCommandImage(pCommands[i], kMaskGrey, picture) ||
            LoadThemeCommandImage(pCommands[i], kMaskGrey, kBarFace, picture))
            canvas.CopyFrom(picture);
        else
            DrawCommandImage(canvas, pCommands[i], strTaken);
        canvas.CopyTo(picture);
        arrImages.push_back(picture);
    }
    return arrImages;
}

// A COLORREF keeps red in the lowest byte, the pixels for EncodeBmp24 keep it in the third:
// RGB(255, 220, 96) is 0x0060DCFF and becomes 0x00FFDC60.
DWORD BmpPixel(COLORREF clr) { return (DWORD(GetRValue(clr)) << 16) | (DWORD(GetGValue(clr)) << 8) | GetBValue(clr); }

} // namespace

std::vector<BYTE> DrawToolBarStrip(const UINT* pCommands, size_t nCount)
{
    const std::vector<CommandImage> arrImages = DrawStripImages(pCommands, nCount);
    const int cx = kImageSize * static_cast<int>(arrImages.size());
    const int cy = kImageSize;
    std::vector<DWORD> arrPixels(static_cast<size_t>(cx) * cy);
    // Pictures stand side by side, so one picture's rows lie cx apart. With 12 pictures of 16
    // pixels, cx is 192, and pixel x = 2, y = 1 of picture 3, counted from 0, is element 192 + 48
    // + 2 = 242.
    for (size_t nImage = 0; nImage < arrImages.size(); ++nImage)
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < kImageSize; ++x)
                arrPixels[static_cast<size_t>(y) * cx + nImage * kImageSize + static_cast<size_t>(x)] =
                    BmpPixel(arrImages[nImage][static_cast<size_t>(y) * kImageSize + x]);
    return EncodeBmp24(cx, cy, arrPixels);
}

std::vector<BYTE> DrawLargeToolBarStrip(const UINT* pCommands, size_t nCount)
{
    // Filtered the same way as in DrawStripImages, so that one index fits both this list and the
    // small pictures.
    std::vector<UINT> arrCommands;
    for (size_t i = 0; i < nCount; ++i)
        if (pCommands[i] != 0)
            arrCommands.push_back(pCommands[i]);
    // The whole bar is drawn small, even for commands that have a large picture: the initials
    // depend on the commands before, and this way they match the small strip.
    const std::vector<CommandImage> arrSmall = DrawStripImages(pCommands, nCount);
    constexpr int kLarge = kLargeCommandImageSize;
    const int cx = kLarge * static_cast<int>(arrCommands.size());
    std::vector<DWORD> arrPixels(static_cast<size_t>(cx) * kLarge);
    for (size_t nImage = 0; nImage < arrCommands.size(); ++nImage) {
        LargeCommandImage large;
        // The array large holds a picture only when this succeeds. Otherwise integer division
        // picks the small pixel to copy: from 16 to 24 pixels, column 5 would read 5 * 16 / 24 =
        // 3.
        const bool bDrawn = LoadLargeCommandImage(arrCommands[nImage], kMaskGrey, kBarFace, large) != FALSE;
        for (int y = 0; y < kLarge; ++y)
            for (int x = 0; x < kLarge; ++x) {
                // Without a picture drawn at this size, the small one pixel for pixel.
                const COLORREF clr = bDrawn ? large[static_cast<size_t>(y) * kLarge + x]
                                            : arrSmall[nImage][static_cast<size_t>(y * kImageSize / kLarge) * kImageSize + x * kImageSize / kLarge];
                arrPixels[static_cast<size_t>(y) * cx + nImage * kLarge + static_cast<size_t>(x)] = BmpPixel(clr);
            }
    }
    return EncodeBmp24(cx, kLarge, arrPixels);
}

namespace {

// The apparatus and physics menus' items that the build drew a picture of.
std::vector<UINT> PicturedApparatusCommands()
{
    std::vector<UINT> arr;
    // The load serves as a test and its picture is thrown away. Without this filter
    // DrawToolBarStrip would paint badges for commands that lack a picture.
    for (const UINT nCommand : GetApparatusMenuCommands()) {
        CommandImage picture;
        if (LoadThemeCommandImage(nCommand, kMaskGrey, kBarFace, picture))
            arr.push_back(nCommand);
    }
    return arr;
}

} // namespace

void RegisterMainFrameResources()
{
    // The initialiser of a local static runs once, so later calls do nothing; two threads calling
    // together are held apart by the language.
    static const bool s_bDone = [] {
        // Static because the entries below keep raw pointers into these bytes, which have to stay
        // valid after this function returns.
        static std::vector<std::vector<BYTE>> s_arrStrips;
        static std::vector<BitmapResourceEntry> s_arrEntries;
        // Two strips a bar: the small one of bar i at 2 * i, the large one at 2 * i + 1.
        s_arrStrips.reserve(2 * std::size(kToolBars));
        for (const ToolBarResource& bar : kToolBars) {
            s_arrStrips.push_back(DrawToolBarStrip(bar.pCommands, bar.nCount));
            s_arrStrips.push_back(DrawLargeToolBarStrip(bar.pCommands, bar.nCount));
            // The list is registered with its separators, though the strip has none: picture
            // numbers advance on commands only.
            LumoraRegisterToolBarResource(bar.nID, bar.pCommands, bar.nCount);
        }
        // Pointers are taken only now, when s_arrStrips has stopped growing.
        for (size_t i = 0; i < std::size(kToolBars); ++i) {
            // For the table bar i is 7: bitmap 4717 comes from strip 15, while strip 14 goes under
            // the bar's own ID.
            const UINT nLargeBitmap = kIdbLargeStrips + static_cast<UINT>(i);
            s_arrEntries.push_back({kToolBars[i].nID, s_arrStrips[2 * i].data(), s_arrStrips[2 * i].size()});
            s_arrEntries.push_back({nLargeBitmap, s_arrStrips[2 * i + 1].data(), s_arrStrips[2 * i + 1].size()});
            LumoraRegisterLargeToolBarBitmap(kToolBars[i].nID, nLargeBitmap);
        }
        // The apparatus pictures join the images that menus and palettes show beside commands.
        static const std::vector<UINT> s_arrApparatus = PicturedApparatusCommands();
        static const std::vector<BYTE> s_apparatusStrip = DrawToolBarStrip(s_arrApparatus.data(), s_arrApparatus.size());
        if (!s_arrApparatus.empty()) {
            LumoraRegisterToolBarResource(kIdrApparatusPictures, s_arrApparatus.data(), s_arrApparatus.size());
            s_arrEntries.push_back({kIdrApparatusPictures, s_apparatusStrip.data(), s_apparatusStrip.size()});
        }
        // The address and the count are passed in one call, so the entries have to be complete
        // before it, the apparatus strip included.
        LumoraRegisterBitmaps(s_arrEntries.data(), s_arrEntries.size());
        // Placed after the bitmaps are registered, as the collection looks the strip up by its ID.
        if (!s_arrApparatus.empty())
            (void)CMFCToolBar::AddToolBarForImageCollection(kIdrApparatusPictures);
        LumoraRegisterMenuTemplate(kIdrToolbarMenu, kToolbarMenu, std::size(kToolbarMenu));
        LumoraRegisterMenuTemplate(kIdrMainFrame, kMainMenu, std::size(kMainMenu));
        // The menu and the keys share one ID, as frames expect: MFC's LoadFrame loads both under
        // the ID of the frame.
        LumoraRegisterAcceleratorTable(kIdrMainFrame, kMainFrameKeys, std::size(kMainFrameKeys));
        RegisterMainFrameCommandMenus();
        RegisterTableBarMenus();
        return true;
    }();
    (void)s_bDone;
}
