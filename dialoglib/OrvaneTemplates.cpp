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
