// The library's own resources: the texts and dialog templates its dialogs use, under the
// library's own ids. While the library's module is the resource handle nothing comes from the
// program's tables, so the framework's own prompts are carried here too.

#include <array>
#include <iterator>
#include <vector>

#include "dialoglib/DlgDefConstVar.h"
#include "dialoglib/DlgDefVector.h"
#include "dialoglib/DlgSelAngleVar.h"
#include "dialoglib/DlgSelVector.h"
#include "dialoglib/DlgTrack.h"
#include "dialoglib/DlgVarPoint.h"
#include "dialoglib/FuncVariablePage.h"
#include "dialoglib/DlgVar.h"
#include "dialoglib/DlgVarPtOnLineRatio.h"
#include "dialoglib/AniBtnPages.h"
#include "dialoglib/ApparatusExportStrings.h"
#include "dialoglib/AttribExportStrings.h"
#include "dialoglib/StructExportStrings.h"
#include "dialoglib/HostDialogStrings.h"
#include "dialoglib/DlgMeasureUnit.h"
#include "dialoglib/DlgPinYinManage.h"
#include "dialoglib/DlgSelectPinYIn.h"
#include "dialoglib/ParameterColorDlg.h"
#include "dialoglib/TextFormatExportStrings.h"
#include "dialoglib/TextFormatBitmaps.h"
#include "dialoglib/PageSetupStrings.h"
// The hyperlink dialog.
#include "dialoglib/HyperLinkIds.h"
#include "dialoglib/PaperBindStrings.h"
#include "legacydialogs/VarnetRamps.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/ImageFile.h"
#include "dialoglib/OrvaneTemplates.h"
#include "dialoglib/NoteFieldResources.h"
#include "platform/base/Resource.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WinUser.h"

namespace orvane_resources {

// WS_CHILD makes a frameless child of another window, and DS_CONTROL lets the parent's keyboard
// navigation pass into its controls. Templates that name no style, such as TrackTemplate, take the
// constructor's default instead.
constexpr DWORD kPageStyle = DS_SETFONT | DS_CONTROL | WS_CHILD;
// The hyperlink dialog's templates, in the order of CTemplates::hyperLink.
constexpr UINT kHyperLinkTemplateIds[] = {IDD_HYPERLINK_DLG, IDD_HYPERLINK_EMAIL_PAGE, IDD_HYPERLINK_FILE_PAGE,
                                          IDD_HYPERLINK_SCREEN_TIP, IDD_HYPERLINK_PLACE_PAGE};

CDialogTemplate TrackTemplate()
{
    CDialogTemplate t(u"轨迹", 150, 62);
    t.AddLabel(u"抽样数量", 0, 10, 12, 40, 10);
    t.AddEdit(44050, 54, 10, 86, 13);
    t.AddDefPushButton(u"确认", IDOK, 30, 38, 50, 14);
    t.AddPushButton(u"取消", IDCANCEL, 90, 38, 50, 14);
    return t;
}

CDialogTemplate DefConstVarTemplate()
{
    CDialogTemplate t(u"自变量", 220, 110, kPageStyle);
    t.AddLabel(u"数值", 0, 10, 12, 30, 10);
    t.AddEdit(44050, 44, 10, 80, 13);
    t.AddLabel(u"精度", 0, 132, 12, 20, 10);
    // The 80 units of height include the dropped list. The closed box is a single line, so the row
    // at y 34 can start within that height.
    t.AddComboBox(44250, 156, 10, 54, 80, CBS_DROPDOWNLIST | WS_VSCROLL);
    // This row reads as one sentence around its edits: 每 [44052] 秒变化 [44053] 数值. The pieces are
    // placed by hand, so a longer text needs everything to its right moved.
    t.AddLabel(u"每", 0, 10, 36, 12, 10);
    t.AddEdit(44052, 24, 34, 50, 13);
    t.AddLabel(u"秒变化", 0, 78, 36, 28, 10);
    t.AddEdit(44053, 108, 34, 50, 13);
    t.AddLabel(u"数值", 0, 162, 36, 20, 10);
    t.AddCheckBox(u"连续变化", 44150, 10, 58, 80, 10);
    t.AddEdit(44054, 10, 80, 80, 13);
    t.AddLabel(u"--", 0, 96, 82, 12, 10);
    t.AddEdit(44055, 112, 80, 80, 13);
    return t;
}

// Holds the same bits as kPageStyle, but a change to one does not reach templates built with the
// other.
constexpr DWORD kChildStyle = DS_SETFONT | DS_CONTROL | WS_CHILD;

// Its extent of 180 by 36 returns as the size of the empty labels 1800 and 1801 in other templates
// (VarPointTemplate's 1801 is larger), so a new size here has to be carried over to them.
CDialogTemplate VarTemplate()
{
    CDialogTemplate t(u"", 180, 36, kChildStyle);
    // bGroup opens the radio group here; 44201 leaves it out and so belongs to the same group,
    // which makes the two choices exclude each other.
    t.AddRadioButton(u"自定义", 44200, 4, 4, 56, 10, /*bGroup=*/true);
    t.AddEdit(44050, 64, 2, 110, 13);
    t.AddRadioButton(u"已定义变量", 44201, 4, 22, 56, 10);
    t.AddComboBox(44250, 64, 20, 110, 80, CBS_DROPDOWNLIST | WS_VSCROLL);
    return t;
}

CDialogTemplate RatioTemplate()
{
    CDialogTemplate t(u"选择比", 200, 60, kPageStyle);
    t.AddLabel(u"", 1800, 8, 8, 180, 36);
    return t;
}

// The 90 by 18 extent matches the empty labels 13000, 13001 and 13002 that stand beside the value
// areas in other templates.
CDialogTemplate SelUnitTemplate()
{
    CDialogTemplate t(u"", 90, 18, kChildStyle);
    t.AddLabel(u"单位", 44000, 2, 4, 20, 10);
    t.AddComboBox(44250, 24, 2, 62, 80, CBS_DROPDOWNLIST | WS_VSCROLL);
    return t;
}

// Sets an area of VarTemplate's size beside one of SelUnitTemplate's: 180 wide, then 90 wide from
// x 184, ending at 274 of 276. SelAngleVarTemplate's label 13003 and VarPointTemplate's label 1801
// repeat the total of 276 by 38.
CDialogTemplate VarWithUnitTemplate()
{
    CDialogTemplate t(u"", 276, 38, kChildStyle);
    t.AddLabel(u"", 1800, 0, 0, 180, 36);
    t.AddLabel(u"", 13002, 184, 2, 90, 18);
    return t;
}

CDialogTemplate SelAngleVarTemplate()
{
    CDialogTemplate t(u"选择角度", 290, 60, kPageStyle);
    t.AddLabel(u"", 13003, 8, 8, 276, 38);
    return t;
}

CDialogTemplate VarPointTemplate()
{
    CDialogTemplate t(u"变点", 296, 130, kPageStyle);
    t.AddRadioButton(u"直角坐标系", 44200, 8, 6, 70, 10, /*bGroup=*/true);
    t.AddRadioButton(u"极坐标系", 44201, 90, 6, 70, 10);
    // Both group boxes have ids of their own, where other templates pass 0, so their captions can
    // be addressed at run time. The ids run against the rows: 1803 frames area 1800, and 1802
    // frames area 1801.
    t.AddGroupBox(u"横坐标", 1803, 4, 20, 288, 50);
    t.AddLabel(u"", 1800, 8, 30, 180, 36);
    t.AddGroupBox(u"纵坐标", 1802, 4, 74, 288, 50);
    // The second coordinate gets the 276 by 38 area with room for a unit, while the first has only
    // the 180 by 36 one.
    t.AddLabel(u"", 1801, 8, 84, 276, 38);
    return t;
}

CDialogTemplate SelVectorTemplate()
{
    CDialogTemplate t(u"选择已经定义的矢量", 200, 50, kPageStyle);
    t.AddLabel(u"矢量", 0, 8, 12, 30, 10);
    t.AddComboBox(44250, 40, 10, 150, 80, CBS_DROPDOWNLIST | WS_VSCROLL);
    return t;
}

CDialogTemplate SelVarVectorTemplate()
{
    CDialogTemplate t(u"选择缩放比与平移矢量", 200, 110, kPageStyle);
    t.AddGroupBox(u"缩放比", 0, 4, 4, 192, 52);
    t.AddLabel(u"", 1800, 8, 14, 180, 36);
    t.AddGroupBox(u"平移", 0, 4, 60, 192, 40);
    t.AddLabel(u"平移矢量", 0, 8, 76, 36, 10);
    t.AddComboBox(44250, 48, 74, 140, 80, CBS_DROPDOWNLIST | WS_VSCROLL);
    return t;
}

// Length and direction are built alike: a value area (1800, 1801) with a unit area (13000, 13001)
// to its right, the second pair 54 units below the first.
CDialogTemplate DefVectorTemplate()
{
    CDialogTemplate t(u"矢量长度和方向", 300, 150, kPageStyle);
    t.AddGroupBox(u"矢量的长度", 0, 4, 4, 292, 50);
    t.AddLabel(u"", 1800, 8, 14, 180, 36);
    t.AddLabel(u"", 13000, 196, 16, 90, 18);
    t.AddGroupBox(u"矢量的方向", 0, 4, 58, 292, 50);
    t.AddLabel(u"", 1801, 8, 68, 180, 36);
    t.AddLabel(u"", 13001, 196, 70, 90, 18);
    t.AddControl(u"Static", u"", 44006, SS_ETCHEDFRAME, 8, 112, 34, 34);
    t.AddLabel(u"", 44007, 50, 116, 240, 10);
    t.AddLabel(u"", 44008, 50, 132, 240, 10);
    return t;
}

CDialogTemplate FuncVariableTemplate()
{
    CDialogTemplate t(u"函数变量", 250, 170, kPageStyle);
    t.AddLabel(u"f(x) = ", 0, 7, 9, 30, 10);
    t.AddEdit(44050, 40, 7, 203, 13);
    t.AddPushButton(u"计算结果", 44101, 7, 25, 50, 14);
    t.AddControl(u"Edit", u"", 44052, WS_BORDER | ES_MULTILINE | ES_READONLY, 62, 25, 181, 22);
    t.AddLabel(u"变量数:", 0, 7, 56, 32, 10);
    t.AddEdit(44051, 40, 54, 28, 13, ES_NUMBER);
    t.AddLabel(u"", 44004, 72, 56, 80, 10);
    t.AddGroupBox(u"变量", 0, 4, 66, 124, 78);
    // Row r gets label 44000 + r and combo box 44250 + r, 16 units below the row before; row 3 has
    // 44003 and 44253 at y 125 and 123. Labels 44004 and 44005 and combo box 44254 are used
    // elsewhere in this template, so more than four rows would give two controls one id.
    for (int r = 0; r < CFuncVariablePage::kVisibleRows; ++r) {
        t.AddLabel(u"", 44000 + r, 7, 77 + 16 * r, 22, 10);
        t.AddComboBox(44250 + r, 30, 75 + 16 * r, 84, 80, CBS_DROPDOWN | WS_VSCROLL);
    }
    // The height of 64 spans four rows of 16, starting level with the first combo box.
    t.AddControl(u"SCROLLBAR", u"", 44350, SBS_VERT, 116, 75, 9, 64);
    t.AddGroupBox(u"函数列表", 0, 132, 64, 111, 82);
    t.AddListBox(44300, 138, 76, 99, 66, LBS_NOTIFY | WS_VSCROLL | WS_BORDER);
    t.AddLabel(u"精度:", 44005, 7, 153, 30, 10);
    t.AddComboBox(44254, 40, 151, 84, 80);
    return t;
}

// Owns the templates and the table that finds them by id. The entries hold addresses of this
// object's own members, so a copy would still point into the original; the single static instance
// is what keeps the addresses valid.
struct CTemplates {
    // Members are initialised in the order of their declaration, whatever the order written here,
    // and hyperLink comes from its own initialiser. The body therefore takes addresses only of
    // finished templates.
    CTemplates()
        : track(TrackTemplate()), defConstVar(DefConstVarTemplate()), var(VarTemplate()), ratio(RatioTemplate()),
          selUnit(SelUnitTemplate()), varWithUnit(VarWithUnitTemplate()), selAngleVar(SelAngleVarTemplate()),
          varPoint(VarPointTemplate()), selVector(SelVectorTemplate()), selVarVector(SelVarVectorTemplate()),
          defVector(DefVectorTemplate()), funcVariable(FuncVariableTemplate()), measureUnit(MeasureUnitTemplate()),
          parameterColor(ParameterColorTemplate()), selectPinYin(SelectPinYinTemplate()),
          pinYinManage(PinYinManageTemplate()),
          aniBtnPages{AniBtnObjTemplate(), AniBtnShowTemplate(), AniBtnAnimateTemplate(), AniBtnMoveTemplate(),
                      AniBtnSeriesTemplate(), AniBtnValueTemplate(), AniBtnTrackTemplate()}
    {
        // These ids pair with aniBtnPages by position. The loop runs to the size of aniBtnPages,
        // so a new page needs its id here at the same place, or ids shift to the wrong template or
        // are read past the end.
        const UINT arrAniBtnIds[] = {CAniBtnObjPage::IDD,    CAniBtnShowPage::IDD,  CAniBtnAnimatePage::IDD,
                                     CAniBtnMovePage::IDD,   CAniBtnSeriesPage::IDD, CAniBtnValuePage::IDD,
                                     CAniBtnTrackPage::IDD};
        for (size_t i = 0; i < aniBtnPages.size(); ++i)
            arrEntries.push_back({arrAniBtnIds[i], &aniBtnPages[i]});
        // From here each id is paired with its member by name. A template that gets a member but
        // no entry is built and still missing from the exported table.
        arrEntries.push_back({CParameterColorDlg::IDD, &parameterColor});
        arrEntries.push_back({CDlgSelectPinYIn::IDD, &selectPinYin});
        arrEntries.push_back({CDlgPinYinManage::IDD, &pinYinManage});
        arrEntries.push_back({CDlgMeasureUnit::IDD, &measureUnit});
        arrEntries.push_back({CFuncVariablePage::IDD, &funcVariable});
        arrEntries.push_back({CDlgDefVector::IDD, &defVector});
        arrEntries.push_back({CDlgSelVector::IDD, &selVector});
        arrEntries.push_back({CDlgSelVarVector::IDD, &selVarVector});
        arrEntries.push_back({CDlgSelUnit::IDD, &selUnit});
        arrEntries.push_back({CDlgVarWithUnit::IDD, &varWithUnit});
        arrEntries.push_back({CDlgSelAngleVar::IDD, &selAngleVar});
        arrEntries.push_back({CDlgVarPoint::IDD, &varPoint});
        arrEntries.push_back({CDlgTrack::IDD, &track});
        arrEntries.push_back({CDlgDefConstVar::IDD, &defConstVar});
        arrEntries.push_back({CDlgVar::IDD, &var});
        arrEntries.push_back({CDlgVarPtOnLineRatio::IDD, &ratio});
        // Footnotes, passwords and fields.
        AppendNoteFieldTemplates(arrEntries);
        // The hyperlink dialog.
        for (size_t i = 0; i < hyperLink.size(); ++i)
            arrEntries.push_back({kHyperLinkTemplateIds[i], &hyperLink[i]});
    }
    CDialogTemplate track;
    CDialogTemplate defConstVar;
    CDialogTemplate var;
    CDialogTemplate ratio;
    CDialogTemplate selUnit;
    CDialogTemplate varWithUnit;
    CDialogTemplate selAngleVar;
    CDialogTemplate varPoint;
    CDialogTemplate selVector;
    CDialogTemplate selVarVector;
    CDialogTemplate defVector;
    CDialogTemplate funcVariable;
    CDialogTemplate measureUnit;
    CDialogTemplate parameterColor;
    CDialogTemplate selectPinYin;
    CDialogTemplate pinYinManage;
    std::array<CDialogTemplate, 7> aniBtnPages;
    // The hyperlink dialog.
    std::array<CDialogTemplate, 5> hyperLink{HyperLinkDlgTemplate(), HyperLinkEmailTemplate(), HyperLinkFileTemplate(),
                                             HyperLinkScreenTipTemplate(), HyperLinkPlaceTemplate()};
    // Growth may move the entries but not the templates they point to. The array's own address is
    // final only when the constructor has ended.
    std::vector<DialogTemplateEntry> arrEntries;
};
const CTemplates s_templates;

// The entries are not sorted by id: 5446 stands before 3364. Text 28048 contains a %d, so a
// changed wording must keep exactly one integer placeholder.
const StringTableEntry kOrvaneStrings[] = {
    {3378, u"自变量"},
    {5446, u"选择比"},
    {3364, u"选择角度"},
    {3392, u"变点"},
    {3393, u"缩放并平移"},
    {3396, u"矢量平移"},
    {3387, u"矢量"},
    {5444, u"矢量长度: "},
    {5445, u"矢量方向: "},
    {28048, u"个 (最多%d个)"},
    {3388, u"横坐标"},
    {3389, u"纵坐标"},
    {28044, u"极径"},
    {28045, u"极角"},
    {5500, u"度"},
    {5501, u"弧度(π)"},
    {5502, u"弧度"},
    {5504, u"cm"},
    {5505, u"mm"},
    {5506, u"inch"},
    {5510, u"cm2"},
    {5511, u"mm2"},
    {5512, u"inch2"},
    {3371, u"标签"},
    {3372, u"显示/隐藏"},
    {3373, u"运动参数"},
    {3374, u"移动"},
    {3375, u"系列"},
    {3377, u"参数"},
    {3379, u"度量"},
    {3380, u"轨迹"},
    {3394, u"旋转"},
    {3397, u"函数变量"},
    {3356, u"向前"},
    {3357, u"向后"},
    {3358, u"双向"},
    {3360, u"快速"},
    {3361, u"中速"},
    {3362, u"慢速"},
    {3363, u"高速"},
    {3398, u"顺时针"},
    {3399, u"逆时针"},
    {3400, u"渐增"},
    {3401, u"渐减"},
    {5441, u"请正确填写汉字"},
    {5442, u"请正确填写拼音"},
};

// The library's own texts after the framework's prompts, made when the library loads.
struct CStrings {
    CStrings()
    {
        // The prompts arrive as a pointer and a count; assign copies that many entries, and the
        // library's own follow them.
        size_t nPrompts = 0;
        const StringTableEntry* pPrompts = LumoraDataExchangePrompts(&nPrompts);
        arrEntries.assign(pPrompts, pPrompts + nPrompts);
        arrEntries.insert(arrEntries.end(), std::begin(kOrvaneStrings), std::end(kOrvaneStrings));
        // This and the calls below append to the same vector and may reallocate it, so no pointer
        // to its data may be taken before the last of them returns.
        AppendAttribExportStrings(arrEntries);
        // Footnotes, passwords and fields.
        AppendNoteFieldStrings(arrEntries);
        // Font, paragraph, bullet, symbol and number exports.
        AppendTextFormatExportStrings(arrEntries);
        // Page setup.
        AppendPageSetupStrings(arrEntries);
        // The apparatus exports.
        AppendApparatusExportStrings(arrEntries);
        // Structure, 3-D and small geometry exports.
        AppendStructExportStrings(arrEntries);
        AppendHostDialogStrings(arrEntries);
        // The hyperlink dialog.
        AppendHyperLinkStrings(arrEntries);
        // Paper binding, drawing grid, page numbers and default settings.
        AppendPaperBindStrings(arrEntries);
    }
    std::vector<StringTableEntry> arrEntries;
};
const CStrings s_strings;

// Both end ids are ramps, hence the + 1.
constexpr size_t kRampCount = kLastRampBitmap - kFirstRampBitmap + 1;

// The colour dialog's ramps as PNG files, drawn by the colour routine itself when the library
// loads and kept while it is loaded.
struct CRampFiles {
    CRampFiles()
    {
        // Slot i of files belongs to id kFirstRampBitmap + i. The bound is inclusive, matching
        // kRampCount, so the last id fills the last slot.
        for (UINT nID = kFirstRampBitmap; nID <= kLastRampBitmap; ++nID) {
            std::vector<BYTE>& file = files[nCount];
            // A ramp that fails to encode gets no entry, and the others are still listed. The
            // entry points straight into the slot's buffer, which must not be changed afterwards.
            if (EncodeImage(DrawRamp(nID), ImageFormat::Png, 90, file) == ImageError::None)
                entries.push_back({nID, file.data(), file.size()});
            // Counts failed ramps too, so that the following ids keep their own slots.
            ++nCount;
        }
        // Page setup.
        AppendPageBitmaps(entries);
        // The hyperlink dialog.
        AppendHyperLinkBitmaps(entries);
        // The font page's underline and over-decoration strips.
        AppendTextFormatBitmaps(entries);
    }
    // A fixed array, so the buffers stay in place while entries grows; a copied object would have
    // entries pointing into the original's buffers.
    std::array<std::vector<BYTE>, kRampCount> files;
    std::vector<BitmapResourceEntry> entries;
    UINT nCount = 0;
};
const CRampFiles s_ramps;

} // namespace orvane_resources

// The three exported tables take sizes and data pointers from the static objects above. Statics of
// one source file are initialised from top to bottom, so the tables must stay below those objects;
// placed higher, they would record empty vectors.
extern "C" __attribute__((visibility("default"))) const LUMORA_STRING_TABLE LumoraStringTable = {
    kProgramLanguage, static_cast<UINT>(orvane_resources::s_strings.arrEntries.size()),
    orvane_resources::s_strings.arrEntries.data()};
extern "C" __attribute__((visibility("default"))) const LUMORA_DIALOG_TABLE LumoraDialogTable = {
    static_cast<UINT>(orvane_resources::s_templates.arrEntries.size()), orvane_resources::s_templates.arrEntries.data()};
// The count comes from entries and not from kRampCount, since failed ramps are left out and the
// page, hyperlink and text format pictures are added.
extern "C" __attribute__((visibility("default"))) const LUMORA_BITMAP_TABLE LumoraBitmapTable = {
    static_cast<UINT>(orvane_resources::s_ramps.entries.size()), orvane_resources::s_ramps.entries.data()};
