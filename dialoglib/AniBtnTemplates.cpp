// The templates of the motion-button sheet's own pages.

#include "dialoglib/OrvaneTemplates.h"

#include "platform/ui/WinUser.h"

namespace ani_btn_templates {

// WS_CHILD and DS_CONTROL make the template a page inside a sheet, with its controls in the
// sheet's tab order; a popup style here would turn it into a window of its own.
constexpr DWORD kPageStyle = DS_SETFONT | DS_CONTROL | WS_CHILD;
// Despite its name this style also serves the label text on the object page, so ES_NUMBER must not
// be added: it would refuse letters there. Code that reads a number from such a field has to cope
// with any text.
constexpr DWORD kNumberEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr int kPageWidth = 240, kPageHeight = 150;

// CBS_DROPDOWN keeps the text part editable, so a speed can be typed as well as picked. The height
// of 80 covers the dropped list, not just the closed field. The id is a parameter because the
// pages differ: 44251 on the animation page, 44250 on the move page.
void AddSpeedList(CDialogTemplate& t, UINT nID, int y)
{
    t.AddLabel(u"速度", 0, 10, y + 2, 30, 10);
    t.AddComboBox(nID, 44, y, 90, 80, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP);
}

} // namespace ani_btn_templates

// Control ids are unique within one page only: 44050, 44150 and 44200 come back on other pages
// with other meanings, so a handler belongs in its own page's class.
CDialogTemplate AniBtnObjTemplate()
{
    using namespace ani_btn_templates;
    CDialogTemplate t(u"对象", kPageWidth, kPageHeight, kPageStyle);
    // It starts empty but has an id, unlike the fixed labels with id 0, so its text can be set at
    // run time.
    t.AddLabel(u"", 44000, 10, 8, 220, 10);
    t.AddLabel(u"标签", 0, 10, 28, 30, 10);
    t.AddControl(u"Edit", u"", 44050, kNumberEdit, 44, 26, 186, 13);
    t.AddCheckBox(u"隐藏(&H)", 44150, 44, 46, 60, 10);
    t.AddLabel(u"背景", 0, 10, 68, 30, 10);
    // An owner-drawn button paints nothing by itself; the page has to draw it in answer to
    // WM_DRAWITEM.
    t.AddControl(u"BUTTON", u"", 44100, BS_OWNERDRAW | WS_TABSTOP, 44, 64, 60, 16);
    t.AddPushButton(u"字体(&F)...", 44101, 116, 64, 60, 16);
    return t;
}

CDialogTemplate AniBtnShowTemplate()
{
    using namespace ani_btn_templates;
    CDialogTemplate t(u"显示隐藏", kPageWidth, kPageHeight, kPageStyle);
    t.AddRadioButton(u"总是显示对象(&S)", 44200, 10, 10, 120, 10, /*bGroup=*/true);
    t.AddRadioButton(u"总是隐藏对象(&H)", 44201, 10, 26, 120, 10);
    t.AddRadioButton(u"切换显示/隐藏(&T)", 44202, 10, 42, 120, 10);
    t.AddCheckBox(u"显示后选中对象 (&O)", 44150, 10, 66, 120, 10);
    t.AddControl(u"BUTTON", u"使用淡入淡出效果(&F)", 44151, BS_AUTOCHECKBOX | WS_TABSTOP, 10, 82, 120, 10);
    return t;
}

CDialogTemplate AniBtnAnimateTemplate()
{
    using namespace ani_btn_templates;
    CDialogTemplate t(u"动画", kPageWidth, kPageHeight, kPageStyle);
    t.AddLabel(u"", 44000, 10, 8, 220, 10);
    t.AddLabel(u"方向", 0, 10, 30, 30, 10);
    t.AddComboBox(44250, 44, 28, 90, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    t.AddCheckBox(u"只播放一次", 44150, 144, 30, 80, 10);
    AddSpeedList(t, 44251, 52);
    return t;
}

CDialogTemplate AniBtnMoveTemplate()
{
    using namespace ani_btn_templates;
    CDialogTemplate t(u"移动", kPageWidth, kPageHeight, kPageStyle);
    AddSpeedList(t, 44250, 10);
    t.AddRadioButton(u"移动到目标位置(&F)", 44200, 10, 36, 120, 10, /*bGroup=*/true);
    t.AddRadioButton(u"回到初始位置(&M)", 44201, 10, 52, 120, 10);
    return t;
}

// Two separate radio groups share this page: 44200-44201 for the way of running and 44202-44204
// for the stop condition. WS_GROUP on the edit after each set ends that set, so arrow keys and
// automatic unchecking do not run on into the next controls.
CDialogTemplate AniBtnSeriesTemplate()
{
    using namespace ani_btn_templates;
    CDialogTemplate t(u"系列按钮", kPageWidth, kPageHeight, kPageStyle);
    t.AddRadioButton(u"同时执行", 44200, 10, 8, 60, 10, /*bGroup=*/true);
    t.AddRadioButton(u"依序执行", 44201, 80, 8, 60, 10);
    t.AddLabel(u"间隔(秒)", 0, 150, 10, 36, 10);
    t.AddControl(u"Edit", u"", 44050, kNumberEdit | WS_GROUP, 188, 8, 40, 13);
    // AddSpin is given neither a place nor the edit it serves; the spins here come directly after
    // their edits, an order to keep when controls are inserted.
    t.AddSpin(44400);
    t.AddCheckBox(u"取消所有选定", 44150, 10, 30, 70, 10);
    t.AddCheckBox(u"停止所有动画", 44151, 84, 30, 70, 10);
    t.AddCheckBox(u"清除所有轨迹", 44152, 158, 30, 70, 10);
    t.AddRadioButton(u"末动作停止", 44202, 10, 54, 70, 10, /*bGroup=*/true);
    t.AddRadioButton(u"首动作停止", 44203, 10, 70, 70, 10);
    t.AddRadioButton(u"经过时间", 44204, 10, 86, 50, 10);
    t.AddControl(u"Edit", u"", 44051, kNumberEdit | WS_GROUP, 64, 84, 40, 13);
    t.AddSpin(44401);
    t.AddLabel(u"秒", 0, 118, 86, 12, 10);
    return t;
}

CDialogTemplate AniBtnValueTemplate()
{
    using namespace ani_btn_templates;
    CDialogTemplate t(u"度量单位及精度", kPageWidth, kPageHeight, kPageStyle);
    t.AddLabel(u"单位", 0, 10, 12, 30, 10);
    // Both lists go without CBS_SORT, because the page stores the unit as an entry index and looks
    // up the precision by index; sorted entries would select the wrong values.
    t.AddComboBox(44250, 44, 10, 90, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    t.AddLabel(u"精度", 0, 10, 34, 30, 10);
    t.AddComboBox(44251, 44, 32, 90, 90, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    t.AddCheckBox(u"角度小于等于180度", 44150, 10, 56, 120, 10);
    return t;
}

CDialogTemplate AniBtnTrackTemplate()
{
    using namespace ani_btn_templates;
    CDialogTemplate t(u"轨迹", kPageWidth, kPageHeight, kPageStyle);
    t.AddLabel(u"采样数量:", 0, 10, 12, 40, 10);
    t.AddControl(u"Edit", u"", 44050, kNumberEdit, 54, 10, 60, 13);
    t.AddSpin(44400);
    // The two ids must stay adjacent: the track page handles and checks them as the range 44200 to
    // 44201.
    t.AddRadioButton(u"连续的(&C)", 44200, 10, 34, 70, 10, /*bGroup=*/true);
    t.AddRadioButton(u"离散的(&D)", 44201, 10, 50, 70, 10);
    t.AddCheckBox(u"显示抽样点", 44150, 90, 34, 80, 10);
    return t;
}
