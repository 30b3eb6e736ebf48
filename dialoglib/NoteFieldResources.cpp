// The dialog templates 13003, 13004 (footnotes), 13034, 13035 (passwords), 13006-13009
// (fields) and their texts.

#include "dialoglib/NoteFieldResources.h"

#include <iterator>

#include "dialoglib/FieldBookMarkDlg.h"
#include "dialoglib/FieldIndexPage.h"
#include "dialoglib/FieldTocPage.h"
#include "dialoglib/FieldXEDlg.h"
#include "dialoglib/FootNoteDlg.h"
#include "dialoglib/PassWordDlg.h"
#include "platform/base/Resource.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WinUser.h"

namespace note_field_resources {

// A property page is a child window inside its sheet, so it has no frame of its own; DS_CONTROL
// lets the Tab key pass between the sheet and the page's controls.
constexpr DWORD kPageStyle = DS_SETFONT | DS_CONTROL | WS_CHILD;
// A drop-down list lets the user pick an entry but not type one.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// The last control added starts hidden or disabled.
void HideLast(CDialogTemplate& t) { t.m_arrControls.back().dwStyle &= ~WS_VISIBLE; }
// Both helpers act on the control at the back of the list, so the call must directly follow the
// Add call it belongs to. A control inserted between the two would be changed instead, and an
// empty template has no last control.
void DisableLast(CDialogTemplate& t) { t.m_arrControls.back().dwStyle |= WS_DISABLED; }

CDialogTemplate FootNoteTemplate()
{
    CDialogTemplate t(u"脚注和尾注", 230, 214);
    t.AddGroupBox(u"位置", 0, 7, 4, 216, 50);
    // bGroup opens the radio group and the button below joins it by coming later without the mark,
    // so the order of these calls decides which buttons exclude each other.
    t.AddRadioButton(u"脚注(&F):", 44200, 14, 17, 56, 10, /*bGroup=*/true);
    t.AddComboBox(44250, 74, 15, 100, 60, kList);
    t.AddRadioButton(u"尾注(&E):", 44201, 14, 35, 56, 10);
    // The height of a drop-down combo box includes its opened list: 33 + 60 = 93 runs past the
    // group box, which ends at 54, yet the closed box takes a single row.
    t.AddComboBox(44251, 74, 33, 100, 60, kList);
    // This button starts hidden and appears only once the dialog's code shows it.
    t.AddPushButton(u"转换(&C)...", 44100, 178, 33, 40, 14);
    HideLast(t);
    t.AddGroupBox(u"格式", 0, 7, 58, 216, 94);
    t.AddLabel(u"编号格式(&N):", 0, 14, 72, 64, 10);
    t.AddComboBox(44252, 80, 70, 138, 120, kList);
    t.AddLabel(u"自定义标记(&U):", 0, 14, 90, 64, 10);
    t.AddEdit(44050, 80, 88, 92, 13);
    t.AddPushButton(u"符号(&Y)...", 44101, 174, 88, 44, 14);
    DisableLast(t);
    t.AddLabel(u"起始编号(&S):", 0, 14, 110, 64, 10);
    t.AddEdit(44051, 80, 108, 50, 13);
    // The scroll bar begins where the edit ends, 80 + 50 = 130, and shares its top and height, so
    // the pair looks like one number field with arrows. Move or resize the two together.
    t.AddControl(u"SCROLLBAR", u"", 44350, SBS_VERT, 130, 108, 9, 13);
    t.AddLabel(u"编号格式(&N):", 0, 14, 130, 64, 10);
    t.AddComboBox(44253, 80, 128, 100, 60, kList);
    t.AddGroupBox(u"应用更改", 0, 7, 156, 216, 30);
    t.AddLabel(u"将更改应用于(&P):", 0, 14, 169, 76, 10);
    t.AddComboBox(44254, 92, 167, 92, 60, kList);
    // Insert and Apply have ids of their own instead of IDOK, so the standard OK handling does not
    // see them and the dialog's code must act on both.
    t.AddPushButton(u"插入(&I)", 44102, 58, 193, 50, 14);
    t.AddPushButton(u"取消", IDCANCEL, 114, 193, 50, 14);
    t.AddPushButton(u"应用(&A)", 44103, 170, 193, 50, 14);
    return t;
}

CDialogTemplate FootNoteConvertTemplate()
{
    CDialogTemplate t(u"转换注释", 180, 76);
    // The three choices form one radio group. Their ids also occur in other templates here, which
    // is no clash because an id has to be unique only within its own dialog.
    t.AddRadioButton(u"脚注全部转换成尾注(&F)", 44200, 10, 8, 110, 10, /*bGroup=*/true);
    t.AddRadioButton(u"尾注全部转换成脚注(&E)", 44201, 10, 24, 110, 10);
    t.AddRadioButton(u"尾注和脚注互相转换(&S)", 44202, 10, 40, 110, 10);
    t.AddDefPushButton(u"确定", IDOK, 124, 7, 50, 14);
    t.AddPushButton(u"取消", IDCANCEL, 124, 25, 50, 14);
    return t;
}

CDialogTemplate PassWordTemplate()
{
    CDialogTemplate t(u"密码", 190, 70);
    t.AddLabel(u"请键入打开文件所需的密码", 0, 10, 8, 170, 10);
    t.AddLabel(u"", 0, 10, 20, 170, 10);
    // ES_PASSWORD shows mask characters in place of the text, and ES_AUTOHSCROLL lets a password
    // run on past the visible width.
    t.AddEdit(44050, 10, 32, 170, 13, ES_AUTOHSCROLL | ES_PASSWORD);
    t.AddDefPushButton(u"确定", IDOK, 74, 51, 50, 14);
    t.AddPushButton(u"取消", IDCANCEL, 130, 51, 50, 14);
    return t;
}

CDialogTemplate PassWordPageTemplate()
{
    // The page has no OK or Cancel button, because the property sheet around it supplies them.
    CDialogTemplate t(u"安全性", 230, 110, kPageStyle);
    t.AddGroupBox(u"设置文档密码", 0, 7, 7, 216, 70);
    t.AddLabel(u"打开文档时的密码(&O):", 0, 14, 24, 84, 10);
    t.AddEdit(44050, 100, 22, 116, 13, ES_AUTOHSCROLL | ES_PASSWORD);
    t.AddLabel(u"再次确认密码(&R):", 0, 14, 46, 84, 10);
    t.AddEdit(44051, 100, 44, 116, 13, ES_AUTOHSCROLL | ES_PASSWORD);
    t.AddPushButton(u"高级(&A)...", 44100, 166, 86, 57, 14);
    DisableLast(t);
    return t;
}

CDialogTemplate BookMarkTemplate()
{
    CDialogTemplate t(u"书签", 200, 170);
    t.AddLabel(u"书签名(&B)：", 0, 7, 7, 120, 10);
    // A simple combo box keeps its list open all the time, so here the height is really occupied:
    // 18 + 104 = 122, just above the sorting row at 128. A taller box would cover that row.
    t.AddComboBox(44250, 7, 18, 126, 104, CBS_SIMPLE | WS_VSCROLL | WS_TABSTOP | CBS_AUTOHSCROLL);
    t.AddLabel(u"排序依据：", 0, 7, 128, 40, 10);
    t.AddRadioButton(u"名称(&N)", 44200, 50, 128, 40, 10, /*bGroup=*/true);
    t.AddRadioButton(u"位置(&L)", 44201, 94, 128, 40, 10);
    t.AddCheckBox(u"显示隐藏书签(&H)", 44150, 7, 146, 120, 10);
    t.AddPushButton(u"添加(&A)", 44100, 143, 18, 50, 14);
    t.AddPushButton(u"删除(&D)", 44101, 143, 36, 50, 14);
    t.AddPushButton(u"定位(&G)", 44102, 143, 54, 50, 14);
    t.AddPushButton(u"取消", IDCANCEL, 143, 149, 50, 14);
    return t;
}

CDialogTemplate IndexPageTemplate()
{
    CDialogTemplate t(u"索引", 260, 170, kPageStyle);
    // An owner-drawn static paints nothing by itself; its parent gets a draw message and must fill
    // the area.
    t.AddControl(u"STATIC", u"", 44000, SS_OWNERDRAW, 7, 7, 150, 90);
    t.AddLabel(u"类型", 0, 166, 7, 40, 10);
    t.AddRadioButton(u"缩进式", 44200, 166, 20, 50, 10, /*bGroup=*/true);
    DisableLast(t);
    t.AddRadioButton(u"接排式", 44201, 166, 34, 50, 10);
    DisableLast(t);
    t.AddLabel(u"栏数(&O)", 0, 166, 52, 36, 10);
    // ES_NUMBER keeps other characters from being typed but sets no limits, so the range of the
    // column count is left to the page's code.
    t.AddEdit(44050, 204, 50, 40, 13, ES_AUTOHSCROLL | ES_NUMBER);
    t.AddLabel(u"语言（国家／地区）(&L)", 0, 166, 70, 88, 10);
    t.AddComboBox(44250, 166, 82, 88, 60, kList);
    DisableLast(t);
    t.AddLabel(u"类别(&G)", 0, 7, 104, 40, 10);
    t.AddComboBox(44251, 50, 102, 107, 60, kList);
    DisableLast(t);
    t.AddLabel(u"排序依据(&S)", 0, 166, 104, 88, 10);
    t.AddComboBox(44252, 166, 116, 88, 60, kList);
    DisableLast(t);
    t.AddCheckBox(u"页码右对齐(&R)", 44150, 7, 122, 100, 10);
    t.AddLabel(u"制表符前导符(&B):", 0, 7, 138, 76, 10);
    t.AddComboBox(44253, 84, 136, 73, 80, kList);
    t.AddLabel(u"格式(&F):", 0, 7, 154, 40, 10);
    t.AddComboBox(44254, 84, 152, 73, 60, kList);
    DisableLast(t);
    return t;
}

CDialogTemplate TocPageTemplate()
{
    CDialogTemplate t(u"目录", 300, 196, kPageStyle);
    t.AddControl(u"STATIC", u"", 44006, SS_OWNERDRAW, 7, 7, 172, 100);
    t.AddCheckBox(u"显示页码(&S)", 44150, 7, 114, 100, 10);
    t.AddCheckBox(u"页码右对齐(&R)", 44151, 7, 128, 100, 10);
    t.AddLabel(u"前导制表符(&B):", 0, 7, 146, 60, 10);
    t.AddComboBox(44250, 70, 144, 109, 80, kList);
    t.AddCheckBox(u"样式(&T)", 44152, 188, 7, 100, 10);
    t.AddLabel(u"有效样式：", 0, 188, 20, 56, 10);
    t.AddLabel(u"目录级别：", 0, 246, 20, 44, 10);
    // Each row lies 14 units below the one before: row 2 has its label at y 62 and its edit at y
    // 60. The label ids count up from 44000 and the owner-drawn area above is 44006, so more than
    // six rows would give two controls the same id. A seventh row would also reach into the check
    // box at y 124.
    for (int r = 0; r < CFieldTocPage::kVisibleRows; ++r) {
        t.AddLabel(u"", 44000 + static_cast<UINT>(r), 188, 34 + 14 * r, 56, 10);
        t.AddEdit(44050 + static_cast<UINT>(r), 246, 32 + 14 * r, 30, 12, ES_AUTOHSCROLL);
    }
    // The last edit ends at 32 + 14 * (rows - 1) + 12, which equals 32 + 14 * rows - 2, so this
    // height makes the scroll bar finish level with it.
    t.AddControl(u"SCROLLBAR", u"", 44350, SBS_VERT, 280, 32, 9, 14 * CFieldTocPage::kVisibleRows - 2);
    t.AddCheckBox(u"大纲级别", 44153, 188, 124, 100, 10);
    t.AddCheckBox(u"目录项域", 44154, 188, 138, 100, 10);
    return t;
}

CDialogTemplate XETemplate()
{
    // A label ends at 7 + 66 = 73, three units short of the edits at 76; a wider label would run
    // under them.
    constexpr int kLabelWidth = 66;
    CDialogTemplate t(u"标记索引项", 260, 206);
    t.AddLabel(u"主索引项(&E):", 0, 7, 9, kLabelWidth, 10);
    t.AddEdit(44050, 76, 7, 120, 13);
    t.AddLabel(u"所属拼音项(&H):", 0, 7, 25, kLabelWidth, 10);
    t.AddEdit(44051, 76, 23, 120, 13);
    t.AddLabel(u"次索引项(&S):", 0, 7, 43, kLabelWidth, 10);
    t.AddEdit(44052, 76, 41, 120, 13);
    t.AddLabel(u"所属拼音项(&G):", 0, 7, 59, kLabelWidth, 10);
    t.AddEdit(44053, 76, 57, 120, 13);
    t.AddGroupBox(u"选项", 0, 7, 76, 189, 68);
    // Disabling a group box does not reach the controls drawn inside it, so each option below is
    // disabled separately.
    DisableLast(t);
    t.AddRadioButton(u"交叉索引(&C):", 44200, 14, 89, 60, 10, /*bGroup=*/true);
    DisableLast(t);
    t.AddEdit(44054, 76, 87, 112, 13);
    DisableLast(t);
    t.AddRadioButton(u"当前页(&P)", 44201, 14, 105, 60, 10);
    DisableLast(t);
    t.AddRadioButton(u"页面范围(&N)", 44202, 14, 121, 60, 10);
    DisableLast(t);
    t.AddLabel(u"书签:", 0, 76, 121, 22, 10);
    DisableLast(t);
    // Unlike the lists made with kList, CBS_DROPDOWN has an edit part, so a name can be typed as
    // well as picked.
    t.AddComboBox(44250, 100, 119, 88, 60, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP);
    DisableLast(t);
    t.AddGroupBox(u"页码格式", 0, 7, 148, 189, 26);
    t.AddCheckBox(u"加粗(&B)", 44150, 14, 159, 60, 10);
    t.AddCheckBox(u"倾斜(&I)", 44151, 80, 159, 60, 10);
    t.AddLabel(u"此对话框可保持打开状态，以便你标记多个索引项。", 0, 7, 180, 189, 20);
    // Mark has IDOK and is the default button, so Enter marks an entry. The standard handling of
    // IDOK closes a dialog, so staying open, as the label above promises, depends on the dialog's
    // own handler.
    t.AddDefPushButton(u"标记(&M)", IDOK, 203, 7, 50, 14);
    t.AddPushButton(u"取消", IDCANCEL, 203, 25, 50, 14);
    return t;
}

// Holds every template built here as a member of one object, so their addresses stay fixed for as
// long as it lives. A new template needs a member, an initializer and an entry in
// AppendNoteFieldTemplates.
struct CTemplates {
    CTemplates()
        : footNote(FootNoteTemplate()), footNoteConvert(FootNoteConvertTemplate()), passWord(PassWordTemplate()),
          passWordPage(PassWordPageTemplate()), bookMark(BookMarkTemplate()), indexPage(IndexPageTemplate()),
          tocPage(TocPageTemplate()), xe(XETemplate())
    {
    }
    CDialogTemplate footNote, footNoteConvert, passWord, passWordPage, bookMark, indexPage, tocPage, xe;
};

const CTemplates& Templates()
{
    // Built on the first call and kept until the program ends, since the registered entries point
    // into it.
    static const CTemplates s_templates;
    return s_templates;
}

// 5147 is a format that takes a text and then a whole number, so a rewording must keep both in
// that order. 5231 and 5274 are the titles that NoteExports.cpp loads through its own constants of
// the same value, so the ids must change in both places.
const StringTableEntry kStrings[] = {
    {5115, u"页面底端"},
    {5116, u"文字底部"},
    {5117, u"节的结尾"},
    {5118, u"文档结尾"},
    {5130, u"整篇文章"},
    {5131, u"本节"},
    {5146, u"（无）"},
    {5147, u"%s 标题 %d"},
    {5194, u"插入索引"},
    {5195, u"插入目录"},
    {5226, u"请参阅"},
    {5230, u"请输入主索引项！"},
    {5231, u"设置文档密码"},
    {5252, u"连续"},
    {5253, u"每页重新编号"},
    {5254, u"每节重新编号"},
    {5274, u"文件属性"},
    {5424, u"你两次输入的密码不一样，请重新设置文档密码。"},
    {IDS_PASSWORD_BAD_CHARACTER, u"密码中含有不能使用的字符，请只用中文、字母、数字和常用符号。"},
    {IDS_PASSWORD_REMOVE, u"你没有输入密码。要去掉文档的密码吗？"},
    {IDS_FIELD_BAD_CHARACTER, u"索引项、拼音项和交叉索引中不能含有双引号 (\") 或反斜杠 (\\)。"},
    {IDS_FIELD_CODE_TOO_LONG, u"索引项太长，不能标记。请缩短索引项或拼音项。"},
};

} // namespace note_field_resources

void AppendNoteFieldTemplates(std::vector<DialogTemplateEntry>& arrEntries)
{
    // The entries hold addresses inside the shared templates, not copies. The ids come from the
    // dialog classes, which ties each template to the class that opens it. Nothing checks for
    // duplicates, so a second call on the same list adds all the entries again.
    const note_field_resources::CTemplates& t = note_field_resources::Templates();
    arrEntries.push_back({CFootNoteDlg::IDD, &t.footNote});
    arrEntries.push_back({CFootNoteConvertDlg::IDD, &t.footNoteConvert});
    arrEntries.push_back({CPassWordDlg::IDD, &t.passWord});
    arrEntries.push_back({CPassWordPage::IDD, &t.passWordPage});
    arrEntries.push_back({CFieldBookMarkDlg::IDD, &t.bookMark});
    arrEntries.push_back({CFieldIndexPage::IDD, &t.indexPage});
    arrEntries.push_back({CFieldTocPage::IDD, &t.tocPage});
    arrEntries.push_back({CFieldXEDlg::IDD, &t.xe});
}

void AppendNoteFieldStrings(std::vector<StringTableEntry>& arrEntries)
{
    using namespace note_field_resources;
    // Adds the texts behind whatever the list already holds, again without looking for an id that
    // is there already.
    arrEntries.insert(arrEntries.end(), std::begin(kStrings), std::end(kStrings));
}
