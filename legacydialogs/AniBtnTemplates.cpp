/*
 * Builds in code the dialog templates for the object, show, animate, move and series pages and
 * gathers them, with the other template groups, into one vector keyed by template id. Each builder
 * starts from the same blank page and adds controls in the order the tab key follows. Control ids
 * are unique only within one template: 1101 is one check box on the object page and another on the
 * show page.
 */
#include "legacydialogs/AniBtnTemplates.h"

#include "legacydialogs/AniBtnActionPages.h"
#include "legacydialogs/AniBtnObjPage.h"

namespace ani_btn_templates {

// DS_CONTROL with WS_CHILD lets a sheet embed the page and take its controls into the sheet's own
// tab order; DS_SETFONT says the template carries a font.
constexpr DWORD kPageStyle = DS_SETFONT | DS_CONTROL | WS_CHILD;
constexpr int kPageWidth = 250;
constexpr int kPageHeight = 170;
// An editable drop-down, so a speed can be typed as well as picked; the direction box is a
// CBS_DROPDOWNLIST, which takes listed entries only.
constexpr DWORD kSpeedBox = CBS_DROPDOWN | WS_VSCROLL;

CDialogTemplate Page(const WCHAR* pszCaption) { return CDialogTemplate(pszCaption, kPageWidth, kPageHeight, kPageStyle); }

CDialogTemplate ObjectPage()
{
    CDialogTemplate t = Page(u"对象");
    t.AddLabel(u"", 1501, 7, 7, 236, 18);
    t.AddLabel(u"标签:", 0, 7, 31, 30, 10);
    t.AddEdit(1201, 40, 29, 203, 13);
    t.AddCheckBox(u"隐藏(&H)", 1101, 7, 50, 140, 10);
    t.AddCheckBox(u"可以被鼠标选中(&A)", 1102, 7, 64, 140, 10);
    t.AddCheckBox(u"在自定义工具中使用标签(&L)", 1103, 7, 78, 150, 10);
    t.AddPushButton(u"字体(&F)...", 1002, 170, 48, 73, 14);
    t.AddLabel(u"颜色:", 0, 170, 70, 24, 10);
    t.AddPushButton(u"", 1001, 196, 67, 47, 14);
    t.AddLabel(u"父对象:", 0, 7, 102, 36, 10);
    // The height of 80 includes the opened list, not just the closed box, so reducing it shortens
    // the list.
    t.AddComboBox(1301, 46, 100, 197, 80, CBS_DROPDOWNLIST | WS_VSCROLL);
    t.AddLabel(u"子对象:", 0, 7, 122, 36, 10);
    t.AddComboBox(1302, 46, 120, 197, 80, CBS_DROPDOWNLIST | WS_VSCROLL);
    return t;
}

CDialogTemplate ShowPage()
{
    CDialogTemplate t = Page(u"显示隐藏");
    t.AddGroupBox(u"", 0, 7, 4, 236, 62);
    t.AddRadioButton(u"总是显示对象(&S)", 1601, 16, 16, 200, 10, true);
    t.AddRadioButton(u"总是隐藏对象(&H)", 1602, 16, 32, 200, 10);
    t.AddRadioButton(u"切换显示/隐藏(&T)", 1603, 16, 48, 200, 10);
    // WS_GROUP ends the radio group begun at 1601, so the arrow keys stay among the three radio
    // buttons.
    t.AddControl(u"BUTTON", u"显示后选中对象 (&O)", 1101, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 16, 76, 200, 10);
    t.AddCheckBox(u"使用淡入淡出效果(&F)", 1102, 16, 92, 200, 10);
    return t;
}

CDialogTemplate AnimatePage()
{
    CDialogTemplate t = Page(u"动画");
    t.AddLabel(u"", 1501, 7, 7, 236, 18);
    t.AddLabel(u"方向:", 0, 7, 36, 30, 10);
    t.AddComboBox(1301, 40, 34, 110, 60, CBS_DROPDOWNLIST | WS_VSCROLL);
    t.AddLabel(u"速度:", 0, 7, 56, 30, 10);
    t.AddComboBox(1302, 40, 54, 110, 80, kSpeedBox);
    t.AddCheckBox(u"只播放一次", 1101, 7, 78, 110, 10);
    return t;
}

CDialogTemplate MovePage()
{
    CDialogTemplate t = Page(u"移动");
    t.AddLabel(u"速度:", 0, 7, 9, 30, 10);
    t.AddComboBox(1301, 40, 7, 110, 80, kSpeedBox);
    t.AddRadioButton(u"移动到目标位置(&F)", 1601, 7, 30, 160, 10, true);
    t.AddRadioButton(u"回到初始位置(&M)", 1602, 7, 46, 160, 10);
    return t;
}

CDialogTemplate SeriesPage()
{
    CDialogTemplate t = Page(u"系列按钮");
    t.AddRadioButton(u"同时执行", 1601, 7, 7, 100, 10, true);
    t.AddRadioButton(u"依序执行", 1602, 7, 23, 100, 10);
    t.AddLabel(u"动作之间暂停:", 0, 20, 40, 56, 10);
    // WS_GROUP closes the group of 1601 and 1602. The spin that follows is given neither a
    // position nor a partner, so it belongs directly after its edit.
    t.AddControl(u"Edit", u"", 1201, WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, 78, 38, 40, 13);
    t.AddSpin(1901);
    t.AddLabel(u"秒", 0, 124, 40, 12, 10);
    t.AddGroupBox(u"开始之前", 0, 7, 60, 110, 60);
    t.AddCheckBox(u"取消所有选定", 1101, 14, 72, 96, 10);
    t.AddCheckBox(u"停止所有动画", 1102, 14, 86, 96, 10);
    t.AddCheckBox(u"清除所有轨迹", 1103, 14, 100, 96, 10);
    t.AddGroupBox(u"停止", 0, 124, 60, 119, 60);
    // A second radio group starts here, so picking a stop condition leaves the choice between 1601
    // and 1602 alone.
    t.AddRadioButton(u"末动作停止", 1603, 131, 72, 100, 10, true);
    t.AddRadioButton(u"首动作停止", 1604, 131, 86, 100, 10);
    t.AddRadioButton(u"经过时间", 1605, 131, 100, 50, 10);
    t.AddControl(u"Edit", u"", 1202, WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, 182, 99, 36, 13);
    t.AddSpin(1902);
    t.AddLabel(u"秒", 0, 224, 101, 12, 10);
    return t;
}

} // namespace ani_btn_templates

std::vector<VarnetTemplate> MakeAniBtnTemplates()
{
    using namespace ani_btn_templates;
    std::vector<VarnetTemplate> arr = {
        {kAniBtnObjTemplate, ObjectPage()},   {kAniBtnShowTemplate, ShowPage()}, {kAniBtnAnimateTemplate, AnimatePage()},
        {kAniBtnMoveTemplate, MovePage()},    {kAniBtnSeriesTemplate, SeriesPage()},
    };
    AddAniBtnValueTemplates(arr);
    AddVarnetDialogTemplates(arr);
    AddVarnetShowTemplates(arr);
    AddAniOptionTemplates(arr);
    return arr;
}
