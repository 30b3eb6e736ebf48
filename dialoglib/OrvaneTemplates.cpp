/*
 * Lays out the dialogs for measure units, colour parameters and pinyin in code, each as a
 * CDialogTemplate returned by value. A function starts from a caption and a size, adds its
 * controls one by one and keeps nothing between calls. The order of the calls is the order of the
 * controls, which also decides the tab order. CTemplates calls these functions while the library
 * loads and lists the results under their dialog ids.
 */
#include "dialoglib/OrvaneTemplates.h"

#include "platform/ui/ListCtrl.h"
#include "platform/ui/WinUser.h"

namespace orvane_templates {

// One row of the measure-unit dialog: its name, its unit list (0: none) and its precision list.
void AddMeasureRow(CDialogTemplate& t, const char16_t* pszName, int y, UINT nUnits, UINT nPrecision)
{
    // Labels sit 2 units below the row's y so that their text lines up with the text inside the
    // combo boxes.
    t.AddLabel(pszName, 0, 10, y + 2, 30, 10);
    if (nUnits != 0)
        t.AddComboBox(nUnits, 44, y, 70, 80, CBS_DROPDOWNLIST | WS_VSCROLL);
    else
        t.AddLabel(u"无单位", 0, 44, y + 2, 70, 10);
    t.AddComboBox(nPrecision, 124, y, 90, 90, CBS_DROPDOWNLIST | WS_VSCROLL);
}

} // namespace orvane_templates

CDialogTemplate MeasureUnitTemplate()
{
    using orvane_templates::AddMeasureRow;
    CDialogTemplate t(u"设置度量单位", 300, 124);
    t.AddLabel(u"单位", 0, 44, 8, 70, 10);
    t.AddLabel(u"精确度(小数点后的有效位数)", 0, 124, 8, 120, 10);
    AddMeasureRow(t, u"角度", 22, 44250, 44251);
    // Added between two rows so that the tab order goes from the angle's lists to this box and
    // then to the length.
    t.AddCheckBox(u"角度小于等于180度", 44150, 220, 24, 76, 10);
    AddMeasureRow(t, u"长度", 42, 44252, 44253);
    AddMeasureRow(t, u"面积", 62, 44254, 44255);
    // The rows take ids in pairs, unit list then precision list. This one has no units, so 44256
    // stays free and the precision keeps 44257.
    AddMeasureRow(t, u"数值", 82, 0, 44257);
    t.AddDefPushButton(u"确定", IDOK, 186, 104, 50, 14);
    t.AddPushButton(u"取消", IDCANCEL, 244, 104, 50, 14);
    return t;
}

CDialogTemplate ParameterColorTemplate()
{
    // WS_GROUP lets each number edit begin a group of its own, so the radio group opened at 44200
    // cannot extend into them.
    constexpr DWORD kNumberEdit = WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL;
    CDialogTemplate t(u"颜色参数", 260, 170);
    t.AddGroupBox(u"显示对象", 0, 7, 4, 246, 26);
    t.AddRadioButton(u"颜色", 44200, 14, 15, 50, 10, /*bGroup=*/true);
    t.AddRadioButton(u"灰度", 44201, 70, 15, 50, 10);
    t.AddGroupBox(u"参数范围", 0, 7, 34, 246, 28);
    t.AddLabel(u"从", 0, 14, 47, 12, 10);
    t.AddControl(u"Edit", u"", 44050, kNumberEdit, 28, 45, 60, 13);
    t.AddSpin(44400);
    t.AddLabel(u"到", 0, 104, 47, 12, 10);
    t.AddControl(u"Edit", u"", 44051, kNumberEdit, 118, 45, 60, 13);
    t.AddSpin(44401);
    t.AddGroupBox(u"颜色范围", 0, 7, 66, 246, 80);
    t.AddRadioButton(u"不要循环(&D)", 44202, 14, 80, 70, 10, /*bGroup=*/true);
    t.AddRadioButton(u"单向循环(&O)", 44203, 14, 102, 70, 10);
    t.AddRadioButton(u"双向循环(&B)", 44204, 14, 124, 70, 10);
    // Frame i lies beside radio button 44202 + i, one unit higher: i = 2 gives y 123 next to the
    // button at 124. The cast keeps the coordinate arithmetic signed.
    for (UINT i = 0; i < 3; ++i)
        t.AddControl(u"STATIC", u"", 44000 + i, SS_BLACKFRAME, 88, 79 + 22 * static_cast<int>(i), 160, 12);
    t.AddDefPushButton(u"确定", IDOK, 144, 152, 50, 14);
    t.AddPushButton(u"取消", IDCANCEL, 203, 152, 50, 14);
    return t;
}

CDialogTemplate SelectPinYinTemplate()
{
    CDialogTemplate t(u"选择一个拼音", 140, 120);
    t.AddListBox(44300, 7, 7, 126, 84, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP);
    t.AddDefPushButton(u"确定", IDOK, 20, 98, 50, 14);
    t.AddPushButton(u"取消", IDCANCEL, 76, 98, 50, 14);
    return t;
}

CDialogTemplate PinYinManageTemplate()
{
    // The captions of the vowel buttons; the third tones show their caron.
    static const char16_t* const kCaptions[] = {
        u"ā", u"á", u"ǎ", u"à", u"ō", u"ó", u"ǒ", u"ò", u"ē", u"é", u"ě", u"è", u"ī", u"í", u"ǐ",
        u"ì", u"ū", u"ú", u"ǔ", u"ù", u"ǖ", u"ǘ", u"ǚ", u"ǜ", u"ü", u"ɑ", u"o", u"e", u"i", u"u"};
    CDialogTemplate t(u"拼音", 300, 190);
    // With LVS_OWNERDATA the list stores no rows; the dialog has to set the row count and supply
    // each text on request.
    t.AddControl(u"SysListView32", u"", 44300, WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL |
                                                 LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS, 7, 7, 100, 176);
    t.AddLabel(u"汉字(&W) ", 0, 116, 9, 40, 10);
    t.AddControl(u"Edit", u"", 44050, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 160, 7, 40, 13);
    t.AddLabel(u"拼音(&P) ", 0, 116, 27, 40, 10);
    t.AddControl(u"Edit", u"", 44051, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 160, 25, 80, 16);
    // Five buttons to a row. The first 25 take 44100 to 44124; the last five skip 44125 to 44127,
    // which are the add, modify and delete buttons, and take 44128 to 44132. For i = 27, the plain
    // e, the id is 44130 at x 152, y 138.
    for (int i = 0; i < 30; ++i) {
        const UINT nID = i < 25 ? 44100 + static_cast<UINT>(i) : 44128 + static_cast<UINT>(i - 25);
        t.AddPushButton(kCaptions[i], nID, 116 + (i % 5) * 18, 48 + (i / 5) * 18, 16, 16);
    }
    t.AddPushButton(u"添加(&A)", 44125, 210, 48, 50, 14);
    t.AddPushButton(u"修改(&M)", 44126, 210, 66, 50, 14);
    t.AddPushButton(u"删除(&D)", 44127, 210, 84, 50, 14);
    t.AddDefPushButton(u"确定", IDOK, 184, 169, 50, 14);
    t.AddPushButton(u"取消", IDCANCEL, 243, 169, 50, 14);
    return t;
}
