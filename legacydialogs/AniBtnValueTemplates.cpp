/*
 * Builds the templates of the value and variable pages and appends them to the caller's vector.
 * The builders share helpers for a number edit with an optional spin and for a framed slot that
 * takes either a number or a variable. The ids given here are a contract with the page classes:
 * their message maps, field tables and slot tables name the same numbers, so a change on one side
 * needs the same change on the other.
 */
#include "legacydialogs/AniBtnTemplates.h"

#include "legacydialogs/AniBtnVariablePages.h"

namespace ani_btn_value_templates {

constexpr DWORD kPageStyle = DS_SETFONT | DS_CONTROL | WS_CHILD;
// WS_GROUP makes the edit end a radio group standing before it: on the parameter page, edit 1202
// closes the group of 1601 and 1602.
constexpr DWORD kNumberEdit = WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL;
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL;

CDialogTemplate Page(const WCHAR* pszCaption) { return CDialogTemplate(pszCaption, 250, 170, kPageStyle); }

void AddNumber(CDialogTemplate& t, UINT nEdit, int x, int y, int cx, UINT nSpin = 0)
{
    // The spin is added straight after its edit because AddSpin is not told which edit it serves.
    // An nSpin of 0 means the edit gets no spin.
    t.AddControl(u"Edit", u"", nEdit, kNumberEdit, x, y, cx, 13);
    if (nSpin != 0)
        t.AddSpin(nSpin);
}

CDialogTemplate ValuePage()
{
    CDialogTemplate t = Page(u"值");
    t.AddLabel(u"精确度:", 0, 7, 9, 40, 10);
    t.AddComboBox(1301, 50, 7, 100, 80, kDropList);
    return t;
}

// Edits 1201 to 1206 follow the order of the page's field table. The value and the keyboard step
// have no spin, so spin numbering starts at the second edit, 1202 with 1901.
CDialogTemplate ParameterPage()
{
    CDialogTemplate t = Page(u"参数");
    t.AddLabel(u"值:", 0, 7, 9, 40, 10);
    AddNumber(t, 1201, 60, 7, 70);
    t.AddRadioButton(u"连续", 1601, 140, 9, 40, 10, true);
    t.AddRadioButton(u"不连续", 1602, 185, 9, 50, 10);
    t.AddLabel(u"速度:", 0, 7, 31, 40, 10);
    AddNumber(t, 1202, 60, 29, 60, 1901);
    t.AddLabel(u"单位 每", 0, 128, 31, 30, 10);
    AddNumber(t, 1203, 160, 29, 44, 1902);
    t.AddLabel(u"秒", 0, 212, 31, 12, 10);
    t.AddLabel(u"范围:", 0, 7, 53, 40, 10);
    AddNumber(t, 1204, 60, 51, 60, 1903);
    t.AddLabel(u"到", 0, 128, 53, 12, 10);
    AddNumber(t, 1205, 144, 51, 60, 1904);
    t.AddLabel(u"键盘调节(+/-):", 0, 7, 75, 56, 10);
    AddNumber(t, 1206, 66, 73, 54);
    t.AddLabel(u"单位", 0, 126, 75, 20, 10);
    return t;
}

CDialogTemplate TrackPage()
{
    CDialogTemplate t = Page(u"轨迹");
    t.AddRadioButton(u"连续的(&C)", 1601, 7, 9, 100, 10, true);
    t.AddRadioButton(u"离散的(&D)", 1602, 7, 25, 100, 10);
    t.AddLabel(u"采样数量:", 0, 7, 47, 40, 10);
    AddNumber(t, 1201, 50, 45, 60, 1901);
    return t;
}

// The constant's value is the first edit on the page but has the last id, 1205. That leaves 1201
// to 1204 lined up with spins 1901 to 1904, which the page sets in one loop.
CDialogTemplate ConstPage()
{
    CDialogTemplate t = Page(u"常量");
    t.AddLabel(u"数值:", 0, 7, 9, 30, 10);
    AddNumber(t, 1205, 40, 7, 70);
    t.AddLabel(u"精度:", 0, 120, 9, 24, 10);
    t.AddComboBox(1301, 146, 7, 97, 80, kDropList);
    t.AddLabel(u"速度:", 0, 7, 31, 30, 10);
    AddNumber(t, 1201, 40, 29, 60, 1901);
    t.AddLabel(u"每", 0, 108, 31, 12, 10);
    AddNumber(t, 1202, 122, 29, 44, 1902);
    t.AddLabel(u"秒", 0, 174, 31, 12, 10);
    t.AddLabel(u"最小:", 0, 7, 53, 30, 10);
    AddNumber(t, 1203, 40, 51, 60, 1903);
    t.AddLabel(u"最大:", 0, 108, 53, 24, 10);
    AddNumber(t, 1204, 134, 51, 60, 1904);
    return t;
}

// A slot given as a number (edit nEdit, optionally with an up-down) or a variable (nCombo).
void AddSlot(CDialogTemplate& t, const WCHAR* pszGroup, UINT nGroupId, int y, UINT nValueRadio, UINT nEdit, UINT nSpin,
             UINT nCombo)
{
    // All positions hang on y: a slot at 60 has its frame from 60 to 110, the number row at about
    // 74 and the variable row at about 92. Slots at 4 and 60 therefore leave a gap of 6.
    t.AddGroupBox(pszGroup, nGroupId, 7, y, 236, 50);
    t.AddRadioButton(u"数值", nValueRadio, 14, y + 14, 60, 10, true);
    AddNumber(t, nEdit, 80, y + 12, 70, nSpin);
    // The variable button's id is derived, not passed: 1603 for the number gives 1604 here. The
    // slot tables of the variable pages list both ids and must keep them adjacent.
    t.AddRadioButton(u"已定义变量", nValueRadio + 1, 14, y + 32, 60, 10);
    t.AddComboBox(nCombo, 80, y + 30, 150, 80, kDropList);
}

CDialogTemplate VectorPage()
{
    CDialogTemplate t = Page(u"矢量");
    AddSlot(t, u"长度", 0, 4, 1601, 1201, 1901, 1301);
    AddSlot(t, u"角度", 0, 60, 1603, 1202, 1902, 1302);
    return t;
}

CDialogTemplate PointPage()
{
    CDialogTemplate t = Page(u"变点");
    // The frames have ids and no text because their captions depend on the coordinate system; the
    // page fills them in through NameSlots.
    AddSlot(t, u"", 1501, 4, 1601, 1201, 1901, 1301);
    AddSlot(t, u"", 1502, 60, 1603, 1202, 1902, 1302);
    t.AddRadioButton(u"极坐标系", 1605, 14, 120, 80, 10, true);
    t.AddRadioButton(u"直角坐标系", 1606, 100, 120, 80, 10);
    return t;
}

CDialogTemplate ScaleMovePage()
{
    CDialogTemplate t = Page(u"缩放并平移");
    // The number edit is 1202 although it is the page's only one, and the page's slot table names
    // the same id. There is no spin.
    AddSlot(t, u"缩放比例", 0, 4, 1601, 1202, 0, 1301);
    t.AddLabel(u"平移矢量:", 0, 14, 70, 60, 10);
    t.AddComboBox(1302, 80, 68, 150, 80, kDropList);
    return t;
}

CDialogTemplate RotatePage()
{
    CDialogTemplate t = Page(u"旋转");
    AddSlot(t, u"", 0, 4, 1601, 1201, 0, 1301);
    return t;
}

CDialogTemplate VectorMovePage()
{
    CDialogTemplate t = Page(u"矢量平移");
    // No radio buttons or edit: this page takes a listed vector and nothing else.
    t.AddLabel(u"已定义矢量:", 0, 7, 9, 50, 10);
    t.AddComboBox(1301, 60, 7, 150, 80, kDropList);
    return t;
}

} // namespace ani_btn_value_templates

// Each template is filed under the id its page class hands to its base constructor, which is how
// page and template meet. Existing entries of the vector are kept.
void AddAniBtnValueTemplates(std::vector<VarnetTemplate>& arr)
{
    using namespace ani_btn_value_templates;
    arr.push_back({kAniBtnParameterTemplate, ParameterPage()});
    arr.push_back({kAniBtnValueTemplate, ValuePage()});
    arr.push_back({kAniBtnTrackTemplate, TrackPage()});
    arr.push_back({kAniBtnConstTemplate, ConstPage()});
    arr.push_back({kAniBtnVectorTemplate, VectorPage()});
    arr.push_back({kAniBtnPointTemplate, PointPage()});
    arr.push_back({kAniBtnScaleMoveTemplate, ScaleMovePage()});
    arr.push_back({kAniBtnRotateTemplate, RotatePage()});
    arr.push_back({kAniBtnVectorMoveTemplate, VectorMovePage()});
}
