// The templates of the page setup pages (131, 232, 248), the columns dialog (292) and the
// picture format page (296). Controls that carry no behaviour stand as the layout has them.

#include "dialoglib/GraphFormatSheet.h"
#include "dialoglib/PageSetSheet.h"
#include "dialoglib/YColumnSetDlg.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WinUser.h"

namespace page_setup_templates {

// A property page is a child window of its sheet; DS_CONTROL lets the Tab key move between the
// page's controls and the sheet's.
constexpr DWORD kPageStyle = DS_SETFONT | DS_CONTROL | WS_CHILD;
// There is no CBS_SORT here: the handlers use the selected index as a paper or apply-to number, so
// items must stay in the order they were added.
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// Works on the control added last, so it must directly follow that control's Add call, and the
// template must already hold one. A hidden control is still created and keeps its id and
// rectangle.
void HideLast(CDialogTemplate& t) { t.m_arrControls.back().dwStyle &= ~WS_VISIBLE; }

// A picture that reports clicks.
void AddPicture(CDialogTemplate& t, UINT nId, int x, int y, int cx, int cy)
{
    t.AddControl(u"Static", u"", nId, SS_NOTIFY | SS_BLACKFRAME, x, y, cx, cy);
}

// The preview group of a page: its hidden picture control and the apply-to combo.
void AddPreviewGroup(CDialogTemplate& t, UINT nPreviewId, UINT nApplyToId, int x, int y, int cx, int cy)
{
    // Everything is placed from the group's own rectangle. On the margins page (134, 76, 129, 112)
    // the picture lands at (140, 86) with size 117 x 72, and the combo at (186, 162) with width
    // 71, ending 6 units inside the group's right edge.
    t.AddGroupBox(u"预览", IDC_STATIC, x, y, cx, cy);
    t.AddControl(u"Static", u"", nPreviewId, SS_BLACKFRAME, x + 6, y + 10, cx - 12, cy - 40);
    // The picture serves only as a rectangle for PaintPagePreview, which draws on the dialog
    // itself; shown, its black frame would be painted there as well.
    HideLast(t);
    t.AddLabel(u"应用于(&Y):", IDC_STATIC, x + 6, y + cy - 24, 46, 10);
    t.AddComboBox(nApplyToId, x + 52, y + cy - 26, cx - 58, 60, kDropList);
}

// The label is added right before its edit because a mnemonic in a static text moves the focus to
// the next control that can take it. It sits 2 units lower to line up with the text in the edit.
// With x 14 and cxLabel 46 the edit spans 60 to 122.
void AddLengthRow(CDialogTemplate& t, LPCWSTR pszLabel, UINT nId, int x, int y, int cxLabel = 36)
{
    t.AddLabel(pszLabel, IDC_STATIC, x, y + 2, cxLabel, 10);
    t.AddEdit(nId, x + cxLabel, y, 62, 13);
}

} // namespace page_setup_templates

const CDialogTemplate& PageMarginsTemplate()
{
    using namespace page_setup_templates;
    // Built once, on the first call, and kept until the program ends. Callers may therefore hold
    // its address, as the paper page does when it passes &PagePaperTemplate() to its base class.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"页边距", 270, 196, kPageStyle);
        d.AddGroupBox(u"页边距", IDC_STATIC, 7, 7, 256, 64);
        AddLengthRow(d, u"上(&T):", IDC_PAGE_TOP, 14, 19, 46);
        AddLengthRow(d, u"下(&B):", IDC_PAGE_BOTTOM, 140, 19, 60);
        AddLengthRow(d, u"左(&L):", IDC_PAGE_LEFT, 14, 35, 46);
        AddLengthRow(d, u"右(&R):", IDC_PAGE_RIGHT, 140, 35, 60);
        AddLengthRow(d, u"装订线(&G):", IDC_PAGE_GUTTER, 14, 51, 46);
        d.AddLabel(u"装订线位置(&U):", IDC_STATIC, 140, 53, 60, 10);
        d.AddComboBox(IDC_PAGE_GUTTER_POS, 200, 51, 56, 60, kDropList);
        d.AddGroupBox(u"方向", IDC_STATIC, 7, 76, 120, 62);
        AddPicture(d, IDC_PAGE_PORTRAIT, 16, 86, 40, 34);
        d.AddLabel(u"纵向(&P)", IDC_STATIC, 20, 123, 36, 10);
        AddPicture(d, IDC_PAGE_LANDSCAPE, 74, 86, 40, 34);
        d.AddLabel(u"横向(&S)", IDC_STATIC, 78, 123, 36, 10);
        d.AddGroupBox(u"页码范围", IDC_STATIC, 7, 142, 120, 30);
        d.AddLabel(u"多面(&M):", IDC_STATIC, 14, 156, 36, 10);
        d.AddComboBox(IDC_PAGE_RANGE, 52, 154, 68, 60, kDropList);
        AddPreviewGroup(d, IDC_PAGE_MARGINS_PREVIEW, IDC_PAGE_APPLY_TO, 134, 76, 129, 112);
        d.AddPushButton(u"加载默认值(&D)", IDC_PAGE_DEFAULT, 7, 176, 70, 14);
        return d;
    }();
    return t;
}

const CDialogTemplate& PagePaperTemplate()
{
    using namespace page_setup_templates;
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"纸张", 270, 196, kPageStyle);
        d.AddLabel(u"纸张大小(&R):", IDC_STATIC, 14, 10, 80, 10);
        // The height of 140 includes the dropped list, not just the closed box, so it may overlap
        // the controls below.
        d.AddComboBox(IDC_PAGE_PAPER, 14, 22, 120, 140, kDropList);
        AddLengthRow(d, u"宽度(&W):", IDC_PAGE_WIDTH, 14, 44, 40);
        AddLengthRow(d, u"高度(&H):", IDC_PAGE_HEIGHT, 14, 62, 40);
        // The paper source controls and the print options button are all hidden, each by its own
        // HideLast call. A control added among them stays visible unless it gets one too.
        d.AddGroupBox(u"纸张来源", IDC_STATIC, 7, 84, 130, 100);
        HideLast(d);
        d.AddLabel(u"首页(&F)", IDC_STATIC, 14, 96, 50, 10);
        HideLast(d);
        d.AddListBox(IDC_PAGE_FIRST_TRAY, 14, 108, 56, 60, LBS_NOTIFY | WS_BORDER);
        HideLast(d);
        d.AddLabel(u"其它页(&O)", IDC_STATIC, 76, 96, 50, 10);
        HideLast(d);
        d.AddListBox(IDC_PAGE_OTHER_TRAY, 76, 108, 56, 60, LBS_NOTIFY | WS_BORDER);
        HideLast(d);
        d.AddPushButton(u"打印选项(&T)", IDC_PAGE_PRINT_OPTIONS, 7, 176, 60, 14);
        HideLast(d);
        AddPreviewGroup(d, IDC_PAGE_PREVIEW, IDC_PAGE_APPLY_TO, 144, 7, 119, 160);
        return d;
    }();
    return t;
}

// Control ids need to be unique only within one page. IDC_PAGE_VERTICAL_ALIGN here has the same
// value, 44250, as IDC_PAGE_RANGE on the margins page, so a handler must look the control up in
// its own page's window.
const CDialogTemplate& PageLayoutTemplate()
{
    using namespace page_setup_templates;
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"版式", 270, 196, kPageStyle);
        d.AddGroupBox(u"节", IDC_STATIC, 7, 7, 130, 30);
        d.AddLabel(u"节的起始位置(&R):", IDC_STATIC, 14, 20, 66, 10);
        d.AddComboBox(IDC_PAGE_SECTION_START, 82, 18, 50, 60, kDropList);
        d.AddGroupBox(u"页眉和页脚", IDC_STATIC, 7, 42, 130, 86);
        d.AddCheckBox(u"奇偶页不同(&O)", IDC_PAGE_ODD_EVEN, 14, 54, 100, 10);
        d.AddCheckBox(u"首页不同(P)", IDC_PAGE_FIRST_PAGE, 14, 68, 100, 10);
        d.AddLabel(u"距边界:", IDC_STATIC, 14, 84, 60, 10);
        AddLengthRow(d, u"页眉(&H):", IDC_PAGE_HEADER, 14, 96, 40);
        AddLengthRow(d, u"页脚(&F):", IDC_PAGE_FOOTER, 14, 112, 40);
        d.AddGroupBox(u"页面", IDC_STATIC, 7, 132, 130, 30);
        d.AddLabel(u"垂直对齐方式(&V):", IDC_STATIC, 14, 146, 66, 10);
        d.AddComboBox(IDC_PAGE_VERTICAL_ALIGN, 82, 144, 50, 60, kDropList);
        d.AddPushButton(u"取消尾注(&U)", IDC_PAGE_NO_ENDNOTES, 7, 170, 60, 14);
        AddPreviewGroup(d, IDC_PAGE_PREVIEW, IDC_PAGE_APPLY_TO, 144, 7, 119, 160);
        return d;
    }();
    return t;
}

// Unlike the pages, this dialog does not pass kPageStyle and brings its own OK and Cancel buttons,
// since it runs alone and not inside a sheet.
const CDialogTemplate& ColumnSetTemplate()
{
    using namespace page_setup_templates;
    static const CDialogTemplate t = [] {
        static const LPCWSTR kPresetNames[] = {u"一栏(&O)", u"二栏(&W)", u"三栏(&T)", u"偏左(&L)", u"偏右(&R)"};
        CDialogTemplate d(u"分栏", 300, 200);
        d.AddGroupBox(u"预设", IDC_STATIC, 7, 7, 230, 54);
        // The preset pictures take consecutive ids from IDC_COLUMN_PRESET_FIRST and stand 44 units
        // apart, so the fifth starts at 190 and ends at 220, inside the group that ends at 237.
        for (int i = 0; i < 5; ++i) {
            AddPicture(d, IDC_COLUMN_PRESET_FIRST + static_cast<UINT>(i), 14 + 44 * i, 17, 30, 26);
            d.AddLabel(kPresetNames[i], IDC_STATIC, 14 + 44 * i, 46, 36, 10);
        }
        d.AddLabel(u"栏数(&N):", IDC_STATIC, 7, 70, 40, 10);
        d.AddEdit(IDC_COLUMN_COUNT, 48, 68, 36, 13, ES_AUTOHSCROLL | ES_NUMBER);
        d.AddCheckBox(u"分隔线(&B)", IDC_COLUMN_SEPARATOR, 100, 70, 56, 10);
        d.AddPushButton(u"线型(&L)...", IDC_COLUMN_LINE_STYLE, 170, 67, 60, 14);
        d.AddGroupBox(u"宽度和间距", IDC_STATIC, 7, 86, 164, 88);
        d.AddLabel(u"栏(C):", IDC_STATIC, 14, 96, 24, 10);
        d.AddLabel(u"宽度(I):", IDC_STATIC, 42, 96, 50, 10);
        d.AddLabel(u"间距(S):", IDC_STATIC, 98, 96, 50, 10);
        // A row's three controls have the ids of their bases plus r, so the bases must lie at
        // least kShownRows apart. Rows are 18 units high and start at 108, 126 and so on. The
        // labels are created empty.
        for (int r = 0; r < CYColumnSetDlg::kShownRows; ++r) {
            const int y = 108 + 18 * r;
            d.AddLabel(u"", IDC_COLUMN_ROW_LABEL + static_cast<UINT>(r), 14, y + 2, 24, 10);
            d.AddEdit(IDC_COLUMN_WIDTH + static_cast<UINT>(r), 40, y, 54, 13);
            d.AddEdit(IDC_COLUMN_SPACING + static_cast<UINT>(r), 98, y, 54, 13);
        }
        // Ends at 158, just above the equal width check box at 160; a taller bar or more rows
        // would run into that box.
        d.AddControl(u"SCROLLBAR", u"", IDC_COLUMN_SCROLL, SBS_VERT, 156, 106, 9, 52);
        d.AddCheckBox(u"栏宽相等(&E)", IDC_COLUMN_EQUAL, 14, 160, 80, 10);
        d.AddGroupBox(u"预览", IDC_STATIC, 178, 86, 59, 88);
        d.AddControl(u"Static", u"", IDC_COLUMN_PREVIEW, SS_BLACKFRAME, 184, 96, 47, 72);
        HideLast(d);
        d.AddLabel(u"应用于(A):", IDC_STATIC, 7, 182, 40, 10);
        d.AddComboBox(IDC_COLUMN_APPLY_TO, 48, 180, 100, 80, kDropList);
        d.AddDefPushButton(u"确定", IDOK, 244, 7, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 244, 25, 50, 14);
        return d;
    }();
    return t;
}

// Has the same 270 x 196 size as the page setup pages and takes its picture ids and captions from
// the wrap style number.
const CDialogTemplate& GraphFormatTemplate()
{
    using namespace page_setup_templates;
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"版式", 270, 196, kPageStyle);
        d.AddGroupBox(u"环绕方式", IDC_STATIC, 7, 7, 256, 72);
        // Pictures are 32 units wide at steps of 36, so style 2 starts at 84. The group ends at
        // 263, which leaves room for seven: the seventh spans 228 to 260, and an eighth would
        // start at 264, outside it.
        for (int nStyle = 0; nStyle < kGraphWrapStyles; ++nStyle) {
            const int x = 12 + 36 * nStyle;
            AddPicture(d, GraphWrapPictureId(nStyle), x, 18, 32, 32);
            d.AddLabel(GraphWrapCaption(nStyle), IDC_STATIC, x, 54, 34, 20);
        }
        d.AddGroupBox(u"排版边距", IDC_STATIC, 7, 84, 256, 46);
        AddLengthRow(d, u"左(&L):", IDC_GRAPH_LEFT, 14, 96, 30);
        AddLengthRow(d, u"右(&R):", IDC_GRAPH_RIGHT, 140, 96, 30);
        AddLengthRow(d, u"上(&U):", IDC_GRAPH_TOP, 14, 112, 30);
        AddLengthRow(d, u"下(&D):", IDC_GRAPH_BOTTOM, 140, 112, 30);
        d.AddGroupBox(u"基线位置", IDC_STATIC, 7, 134, 256, 28);
        // The longer caption needs a label 70 wide, which puts this edit at 84, to the right of
        // the edits above it at 44.
        AddLengthRow(d, u"基线距离下边界:", IDC_GRAPH_BASELINE, 14, 145, 70);
        d.AddGroupBox(u"位置", IDC_STATIC, 7, 166, 256, 24);
        d.AddCheckBox(u"随文字移动", IDC_GRAPH_MOVE_WITH_TEXT, 14, 176, 80, 10);
        return d;
    }();
    return t;
}
