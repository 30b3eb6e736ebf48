/*
 * Builds the templates of the move, rotate, scale and parameter colour dialogs in code and appends
 * them to the caller's list, each under the number its dialog class opens. The control ids are a
 * contract with those classes: their message maps name the ids, and they derive a mode from a
 * radio's distance to the first of its group. Renumbering a control here therefore means changing
 * its class as well.
 */
#include "legacydialogs/AniBtnTemplates.h"

#include "legacydialogs/ParameterColorDlg.h"
#include "legacydialogs/TransformDlgs.h"

namespace varnet_dialog_templates {

// WS_GROUP starts a new group at the edit, which closes the pair of radios placed before it in
// AddModeGroup.
constexpr DWORD kNumberEdit = WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL;

// A null unit leaves the label out. With x = 90 the edit ends at 150 and the label runs from 156
// to 180, inside a group box that ends at 193.
void AddNumber(CDialogTemplate& t, UINT nEdit, UINT nSpin, int x, int y, const WCHAR* pszUnit)
{
    t.AddControl(u"Edit", u"", nEdit, kNumberEdit, x, y, 60, 13);
    t.AddSpin(nSpin);
    if (pszUnit != nullptr)
        t.AddLabel(pszUnit, 0, x + 66, y + 2, 24, 10);
}

// Places the buttons from the right edge: a width of 200 puts them at 82 to 132 and 139 to 189.
void AddOkCancel(CDialogTemplate& t, int cx, int y)
{
    t.AddDefPushButton(u"确定", IDOK, cx - 118, y, 50, 14);
    t.AddPushButton(u"取消", IDCANCEL, cx - 61, y, 50, 14);
}

// A fixed or marked choice, its own radio group, and the number it fixes.
void AddModeGroup(CDialogTemplate& t, const WCHAR* pszGroup, UINT nGroupId, int y, UINT nFirstRadio,
                  const WCHAR* pszFixed, const WCHAR* pszMarked, UINT nEdit, UINT nSpin, const WCHAR* pszUnit)
{
    // The group needs an id only if its dialog changes the title; the others pass 0. The marked
    // radio must follow the fixed one by 1, since the dialogs read the difference as mode 0 or 1.
    t.AddGroupBox(pszGroup, nGroupId, 7, y, 186, 44);
    t.AddRadioButton(pszFixed, nFirstRadio, 14, y + 12, 70, 10, true);
    t.AddRadioButton(pszMarked, nFirstRadio + 1, 14, y + 28, 70, 10);
    AddNumber(t, nEdit, nSpin, 90, y + 11, pszUnit);
}

CDialogTemplate MoveDialog()
{
    CDialogTemplate t(u"平移", 200, 222);
    t.AddGroupBox(u"平移变换", 0, 7, 4, 186, 26);
    t.AddRadioButton(u"极坐标", 1601, 14, 15, 50, 10, true);
    t.AddRadioButton(u"直角坐标", 1602, 70, 15, 54, 10);
    t.AddRadioButton(u"标记", 1603, 130, 15, 50, 10);
    // ApplyCoordinateMode retitles this group through id 1501. The groups are 44 high and stand 50
    // apart; the angle comes second although its ids are the last.
    AddModeGroup(t, u"极径", 1501, 36, 1604, u"固定距离", u"标记距离", 1201, 1901, u"厘米");
    AddModeGroup(t, u"角度", 0, 86, 1608, u"固定角度", u"标记角度", 1203, 1903, u"度");
    AddModeGroup(t, u"垂直方向", 0, 136, 1606, u"固定距离", u"标记距离", 1202, 1902, u"厘米");
    AddOkCancel(t, 200, 200);
    return t;
}

CDialogTemplate RotateDialog()
{
    CDialogTemplate t(u"旋转", 200, 76);
    AddModeGroup(t, u"旋转参数", 0, 4, 1601, u"固定角度", u"标记角度", 1201, 1901, u"度");
    AddOkCancel(t, 200, 56);
    return t;
}

CDialogTemplate ScaleDialog()
{
    CDialogTemplate t(u"缩放", 200, 96);
    AddModeGroup(t, u"缩放参数", 0, 4, 1601, u"固定角度", u"标记角度", 1201, 1901, nullptr);
    t.AddControl(u"STATIC", u"", 0, SS_GRAYFRAME, 90, 54, 96, 1);
    // AddModeGroup has room for one number, so the second ratio is added separately, below the
    // line.
    AddNumber(t, 1202, 1902, 90, 58, nullptr);
    AddOkCancel(t, 200, 78);
    return t;
}

CDialogTemplate ParameterColorDialog()
{
    CDialogTemplate t(u"颜色参数", 260, 170);
    t.AddGroupBox(u"显示对象", 0, 7, 4, 246, 26);
    t.AddRadioButton(u"颜色", 1601, 14, 15, 50, 10, true);
    t.AddRadioButton(u"灰度", 1602, 70, 15, 50, 10);
    t.AddGroupBox(u"参数范围", 0, 7, 34, 246, 28);
    t.AddLabel(u"从", 0, 14, 47, 12, 10);
    t.AddControl(u"Edit", u"", 1201, kNumberEdit, 28, 45, 60, 13);
    t.AddSpin(1901);
    t.AddLabel(u"到", 0, 104, 47, 12, 10);
    t.AddControl(u"Edit", u"", 1202, kNumberEdit, 118, 45, 60, 13);
    t.AddSpin(1902);
    t.AddGroupBox(u"颜色范围", 0, 7, 66, 246, 80);
    // One radio group with the mode's radios, as the dialog expects.
    t.AddControl(u"BUTTON", u"不要循环(&D)", 1603, BS_AUTORADIOBUTTON, 14, 80, 70, 10);
    t.AddControl(u"BUTTON", u"单向循环(&O)", 1604, BS_AUTORADIOBUTTON, 14, 102, 70, 10);
    t.AddControl(u"BUTTON", u"双向循环(&B)", 1605, BS_AUTORADIOBUTTON, 14, 124, 70, 10);
    // The frames only mark places: the dialog hides them and paints a strip at each corner. Their
    // tops at 79, 101 and 123 follow the radios at 80, 102 and 124.
    for (int i = 0; i < 3; ++i)
        t.AddControl(u"STATIC", u"", 1501 + static_cast<UINT>(i), SS_BLACKFRAME, 88, 79 + 22 * i, 160, 12);
    AddOkCancel(t, 260, 152);
    return t;
}

} // namespace varnet_dialog_templates

void AddVarnetDialogTemplates(std::vector<VarnetTemplate>& arr)
{
    using namespace varnet_dialog_templates;
    // Each number must be the one the class passes to CDialog.
    arr.push_back({kTransformMoveTemplate, MoveDialog()});
    arr.push_back({kTransformRotateTemplate, RotateDialog()});
    arr.push_back({kTransformScaleTemplate, ScaleDialog()});
    arr.push_back({kParameterColorTemplate, ParameterColorDialog()});
}
