#include "dialoglib/OrvaneTemplates.h"

#include "platform/ui/WinUser.h"

namespace orvane_templates {

// One row of the measure-unit dialog: its name, its unit list (0: none) and its precision list.
void AddMeasureRow(CDialogTemplate& t, const char16_t* pszName, int y, UINT nUnits, UINT nPrecision)
{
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
    t.AddCheckBox(u"角度小于等于180度", 44150, 220, 24, 76, 10);
    AddMeasureRow(t, u"长度", 42, 44252, 44253);
    AddMeasureRow(t, u"面积", 62, 44254, 44255);
    AddMeasureRow(t, u"数值", 82, 0, 44257);
    t.AddDefPushButton(u"确定", IDOK, 186, 104, 50, 14);
    t.AddPushButton(u"取消", IDCANCEL, 244, 104, 50, 14);
    return t;
}

CDialogTemplate ParameterColorTemplate()
{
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
    for (UINT i = 0; i < 3; ++i)
        t.AddControl(u"STATIC", u"", 44000 + i, SS_BLACKFRAME, 88, 79 + 22 * static_cast<int>(i), 160, 12);
    t.AddDefPushButton(u"确定", IDOK, 144, 152, 50, 14);
    t.AddPushButton(u"取消", IDCANCEL, 203, 152, 50, 14);
    return t;
}
