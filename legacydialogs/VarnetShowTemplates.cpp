/*
 * Builds three show dialog templates as sequences of controls with fixed ids, captions and places,
 * and hands them over under the template ids from the header. Each builder fills a local
 * CDialogTemplate and returns it by value, so the builders share nothing but the style constants.
 * AddVarnetShowTemplates runs them and appends the results to the caller's vector. Control ids are
 * unique only within one template: 1001 is the blank button on the setup page, New in the list
 * dialog and Add in the definition dialog.
 */
#include "legacydialogs/AniBtnTemplates.h"

#include "legacydialogs/VarnetShowDialogs.h"

namespace varnet_show_templates {

// WS_CHILD without a caption or popup style lets the setup template sit as a page inside a sheet;
// the two dialogs below pass no style and take the constructor's default.
constexpr DWORD kPageStyle = DS_SETFONT | DS_CONTROL | WS_CHILD;
constexpr DWORD kNumberEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_NUMBER;
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr DWORD kNotifyList = LBS_NOTIFY | WS_VSCROLL;

CDialogTemplate SetupPage()
{
    CDialogTemplate t(u"设置放映方式", 322, 221, kPageStyle);
    t.AddGroupBox(u"放映类型", 0, 7, 7, 150, 72);
    // The trailing true stands on the first radio button of each set: 1601 to 1603, 1604 to 1606
    // and 1607 to 1608. Keep it on the first one when buttons are added or reordered.
    t.AddRadioButton(u"演讲者放映(全屏幕)(&P)", 1601, 14, 20, 136, 10, true);
    t.AddRadioButton(u"观众自行浏览(窗口)(&B)", 1602, 14, 34, 136, 10);
    t.AddCheckBox(u"显示状态栏(&H)", 1101, 26, 47, 120, 10);
    t.AddRadioButton(u"在展台浏览(全屏幕)(&K)", 1603, 14, 61, 136, 10);
    t.AddGroupBox(u"放映幻灯片", 0, 165, 7, 150, 72);
    t.AddRadioButton(u"全部(&A)", 1604, 172, 20, 100, 10, true);
    t.AddRadioButton(u"从(&F)", 1605, 172, 35, 36, 10);
    t.AddEdit(1201, 209, 33, 30, 13, kNumberEdit);
    t.AddSpin(1901);
    t.AddLabel(u"到", 0, 249, 35, 12, 10);
    t.AddEdit(1202, 263, 33, 30, 13, kNumberEdit);
    t.AddSpin(1902);
    t.AddRadioButton(u"自定义放映(&C):", 1606, 172, 50, 100, 10);
    // The height of a drop list includes its opened part: 62 + 80 reaches 142, far past the group
    // box that ends at 79.
    t.AddComboBox(1301, 184, 62, 124, 80, kDropList);
    t.AddGroupBox(u"放映选项", 0, 7, 84, 150, 84);
    t.AddCheckBox(u"循环放映,按 ESC 键停止(&L)", 1102, 14, 97, 136, 10);
    t.AddCheckBox(u"放映时不加旁白(&N)", 1103, 14, 111, 136, 10);
    t.AddCheckBox(u"放映时不加动画(&S)", 1104, 14, 125, 136, 10);
    t.AddLabel(u"绘图笔颜(&E):", 0, 14, 144, 56, 10);
    t.AddPushButton(u"", 1001, 74, 141, 50, 14);
    t.AddGroupBox(u"换片方式", 0, 165, 84, 150, 40);
    t.AddRadioButton(u"手动(&M):", 1607, 172, 97, 136, 10, true);
    t.AddRadioButton(u"如果存在排练时间,则使用它(&U)", 1608, 172, 110, 136, 10);
    t.AddGroupBox(u"多监视器", 0, 165, 128, 150, 40);
    t.AddLabel(u"幻灯片放映显示于(&O):", 0, 172, 137, 136, 10);
    t.AddComboBox(1302, 250, 135, 60, 60, kDropList);
    t.AddCheckBox(u"显示演示者视图(&W)", 1105, 172, 158, 136, 10);
    t.AddGroupBox(u"性能", 0, 7, 172, 308, 44);
    t.AddCheckBox(u"使用硬件图形加速(&G)", 1106, 14, 184, 150, 10);
    t.AddLabel(u"幻灯片放映分辨率(&R):", 0, 14, 200, 90, 10);
    t.AddComboBox(1303, 106, 198, 150, 80, kDropList);
    t.AddPushButton(u"提示(&I)", 1002, 262, 182, 46, 14);
    return t;
}

CDialogTemplate CustomShowsDialog()
{
    CDialogTemplate t(u"自定义放映", 244, 126);
    t.AddLabel(u"自定义放映(&U):", 0, 7, 7, 100, 10);
    t.AddListBox(1401, 7, 19, 168, 100, kNotifyList);
    // New is the default button here, so Enter starts a new show instead of closing the dialog; in
    // the definition dialog OK is the default.
    t.AddDefPushButton(u"新建(&N)...", 1001, 184, 19, 53, 14);
    t.AddPushButton(u"编辑(&E)...", 1002, 184, 35, 53, 14);
    t.AddPushButton(u"删除(&R)", 1003, 184, 51, 53, 14);
    t.AddPushButton(u"复制(&Y)", 1004, 184, 67, 53, 14);
    t.AddPushButton(u"放映(&S)", 1005, 184, 83, 53, 14);
    t.AddPushButton(u"确定", IDOK, 184, 105, 25, 14);
    t.AddPushButton(u"取消", IDCANCEL, 212, 105, 25, 14);
    return t;
}

CDialogTemplate DefinitionDialog()
{
    CDialogTemplate t(u"自定义放映", 334, 137);
    t.AddLabel(u"自定义放映名称(&N):", 0, 7, 9, 76, 10);
    t.AddEdit(1201, 84, 7, 150, 13);
    t.AddLabel(u"在演示文稿中的幻灯片(&P):", 0, 7, 26, 120, 10);
    t.AddListBox(1401, 7, 38, 120, 92, kNotifyList);
    t.AddPushButton(u"添加(&A) >>", 1001, 133, 60, 50, 14);
    t.AddPushButton(u"删除(&R)", 1002, 133, 80, 50, 14);
    t.AddLabel(u"在自定义放映中的幻灯片(&L):", 0, 189, 26, 110, 10);
    t.AddListBox(1402, 189, 38, 100, 92, kNotifyList);
    t.AddPushButton(u"上移(&U)", 1003, 293, 60, 36, 14);
    t.AddPushButton(u"下移(&D)", 1004, 293, 80, 36, 14);
    t.AddDefPushButton(u"确定", IDOK, 293, 100, 36, 14);
    t.AddPushButton(u"取消", IDCANCEL, 293, 116, 36, 14);
    return t;
}

} // namespace varnet_show_templates

// Only appends, so entries already in the vector stay as they are.
void AddVarnetShowTemplates(std::vector<VarnetTemplate>& arr)
{
    using namespace varnet_show_templates;
    arr.push_back({kVarnetShowSetupTemplate, SetupPage()});
    arr.push_back({kVarnetCustomShowsTemplate, CustomShowsDialog()});
    arr.push_back({kVarnetShowDefinitionTemplate, DefinitionDialog()});
}
