/*
 * Builds in code the dialog templates of the option sheet's pages and appends them to the caller's
 * table under constants such as kAniTimeTemplate, which the page class hands to its base. Each
 * builder starts from Page for the common size and style, then adds its controls; the three effect
 * pages end with the shared AddEffectRows, and both setup pages come from one builder. The control
 * numbers are the link to the page classes, whose message maps and handlers use the same literals,
 * so a number changed here must change there too. Numbers repeat from page to page, which works
 * because each page is a window of its own.
 */
#include "legacydialogs/AniBtnTemplates.h"

#include "legacydialogs/AniEffectPages.h"
#include "platform/ui/SliderCtrl.h"

namespace ani_option_templates {

// DS_CONTROL with WS_CHILD makes the page a child dialog whose controls the Tab key reaches from
// the sheet around it.
constexpr DWORD kPageStyle = DS_SETFONT | DS_CONTROL | WS_CHILD;
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr DWORD kAfterBox = CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS | WS_VSCROLL;
// WS_GROUP makes a number field start a new group, which ends the radio set before it: on the
// sound page the arrow keys stay within 1601 to 1603 and do not run on into 1201.
constexpr DWORD kNumberEdit = WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL;

CDialogTemplate Page(const WCHAR* pszCaption) { return CDialogTemplate(pszCaption, 250, 170, kPageStyle); }

// The sound, after-animation and animate-text rows every effect page ends with.
void AddEffectRows(CDialogTemplate& t, int y, UINT nLetterDelay)
{
    t.AddGroupBox(u"增强", 0, 7, y, 236, 72);
    t.AddLabel(u"声音(&S):", 0, 14, y + 14, 50, 10);
    t.AddComboBox(1301, 70, y + 12, 160, 120, kDropList);
    t.AddLabel(u"动画播放后(&A):", 0, 14, y + 32, 56, 10);
    t.AddComboBox(1302, 70, y + 30, 160, 90, kAfterBox);
    t.AddLabel(u"动画文本(&X):", 0, 14, y + 50, 50, 10);
    t.AddComboBox(1303, 70, y + 48, 80, 60, kDropList);
    // The caller picks this field's number, since the sound page already uses 1201 and 1202 for
    // fields of its own, while the video page has no other number field and passes 1201.
    t.AddControl(u"Edit", u"", nLetterDelay, kNumberEdit, 156, y + 48, 40, 13);
}

CDialogTemplate ObjectEffectPage()
{
    CDialogTemplate t = Page(u"效果");
    t.AddGroupBox(u"设置", 0, 7, 4, 236, 60);
    t.AddLabel(u"方向(&R):", 0, 14, 18, 50, 10);
    t.AddComboBox(1304, 70, 16, 160, 90, kDropList);
    t.AddCheckBox(u"平稳开始(&M)", 1101, 14, 36, 100, 10);
    t.AddCheckBox(u"平稳结束(&N)", 1102, 14, 50, 100, 10);
    AddEffectRows(t, 70, 1203);
    return t;
}

CDialogTemplate AudioEffectPage()
{
    CDialogTemplate t = Page(u"效果");
    t.AddGroupBox(u"开始播放", 0, 7, 0, 115, 70);
    t.AddRadioButton(u"从头开始(&B)", 1601, 12, 12, 100, 10, true);
    t.AddRadioButton(u"从上一位置(&L)", 1602, 12, 26, 100, 10);
    t.AddRadioButton(u"开始时间(&M)", 1603, 12, 40, 60, 10);
    t.AddControl(u"Edit", u"", 1201, kNumberEdit, 12, 53, 40, 13);
    t.AddSpin(1901);
    t.AddLabel(u"秒", 0, 58, 55, 12, 10);
    t.AddGroupBox(u"停止播放", 0, 128, 0, 115, 70);
    t.AddRadioButton(u"单击时(&K)", 1604, 133, 12, 100, 10, true);
    t.AddRadioButton(u"当前幻灯片之后(&C)", 1605, 133, 26, 100, 10);
    t.AddRadioButton(u"在(&F)", 1606, 133, 40, 30, 10);
    t.AddControl(u"Edit", u"", 1202, kNumberEdit, 133, 53, 40, 13);
    t.AddSpin(1902);
    t.AddLabel(u"张幻灯片之后", 0, 178, 55, 60, 10);
    AddEffectRows(t, 76, 1203);
    return t;
}

CDialogTemplate VideoEffectPage()
{
    CDialogTemplate t = Page(u"效果");
    AddEffectRows(t, 4, 1201);
    return t;
}

CDialogTemplate TimePage()
{
    CDialogTemplate t = Page(u"计时");
    t.AddLabel(u"开始(&S):", 0, 7, 9, 44, 10);
    t.AddComboBox(1301, 56, 7, 110, 60, kDropList);
    t.AddLabel(u"延迟(&D):", 0, 7, 27, 44, 10);
    t.AddControl(u"Edit", u"", 1201, kNumberEdit, 56, 25, 50, 13);
    t.AddSpin(1901);
    t.AddLabel(u"秒", 0, 112, 27, 12, 10);
    t.AddLabel(u"速度(&E):", 0, 7, 45, 44, 10);
    t.AddComboBox(1302, 56, 43, 110, 60, kDropList);
    t.AddLabel(u"重复(&R):", 0, 7, 63, 44, 10);
    t.AddComboBox(1303, 56, 61, 110, 90, kDropList);
    t.AddCheckBox(u"播完后快退(&W)", 1101, 7, 81, 120, 10);
    t.AddGroupBox(u"触发器", 0, 7, 96, 236, 66);
    t.AddRadioButton(u"部分单击序列动画(&A)", 1601, 14, 108, 200, 10, true);
    t.AddRadioButton(u"单击下列对象时启动效果(&C):", 1602, 14, 124, 200, 10);
    t.AddComboBox(1304, 26, 140, 200, 90, kDropList);
    return t;
}

CDialogTemplate SetupPage(const WCHAR* pszCaption, const WCHAR* pszHide, bool bFullScreen)
{
    CDialogTemplate t = Page(pszCaption);
    t.AddGroupBox(u"播放选项", 0, 7, 4, 236, 80);
    t.AddLabel(u"声音音量(&V)", 0, 14, 18, 50, 10);
    // The slider gets no range here; CAniSetupPage::OnInitDialog sets 0 to 100 and then the
    // position.
    t.AddControl(u"msctls_trackbar32", u"", 1801, TBS_HORZ | WS_TABSTOP, 66, 14, 120, 18);
    t.AddCheckBox(u"静音(&M)", 1101, 192, 18, 46, 10);
    t.AddCheckBox(pszHide, 1102, 14, 40, 200, 10);
    if (bFullScreen)
        t.AddCheckBox(u"缩放至全屏(&Z)", 1103, 14, 56, 200, 10);
    t.AddGroupBox(u"信息", 0, 7, 90, 236, 44);
    t.AddLabel(u"播放时间总和:", 0, 14, 104, 56, 10);
    // Filled by CAniSetupPage::OnInitDialog with the formatted total time, as 1502 below is with
    // the media file name.
    t.AddLabel(u"", 1501, 74, 104, 100, 10);
    t.AddLabel(u"文件:", 0, 14, 118, 56, 10);
    t.AddLabel(u"[包含在演示文稿中]", 1502, 74, 118, 164, 10);
    return t;
}

} // namespace ani_option_templates

void AddAniOptionTemplates(std::vector<VarnetTemplate>& arr)
{
    using namespace ani_option_templates;
    arr.push_back({kAniEffectAudioTemplate, AudioEffectPage()});
    arr.push_back({kAniSetupAudioTemplate, SetupPage(u"声音设置", u"幻灯片放映时隐藏声音图标(&H)", false)});
    arr.push_back({kAniTimeTemplate, TimePage()});
    arr.push_back({kAniEffectVideoTemplate, VideoEffectPage()});
    arr.push_back({kAniSetupVideoTemplate, SetupPage(u"影片设置", u"不播放时隐藏(&H)", true)});
    arr.push_back({kAniEffectObjectTemplate, ObjectEffectPage()});
}
