// The templates of the stroke-order dialogs, their texts and the character list they share.

#include "Pg/shapes/DlgBiHuaShared.h"

#include "Pg/shapes/StrokeDictionary.h"
#include "platform/base/Resource.h"
#include "platform/base/String.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommonControls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Wnd.h"

namespace dlg_bihua_shared {

// The pages refer to these ids by number. 7053 to 7059 must stay consecutive and in the order of
// kModes in DlgBiHuaRange.cpp, because that page computes each id from the mode's position.
const StringTableEntry kStrings[] = {
    {7044, u"闪动次数必须在 1 到 9 之间。"},
    {7045, u"闪动频率必须在 1 到 9 之间。"},
    {7046, u"汉字"},
    {7047, u"缺省颜色"},
    {7048, u"已画颜色"},
    {7049, u"未画颜色"},
    {7050, u"轮廓线"},
    {7051, u"外框线型"},
    {7052, u"背景填充"},
    {7053, u"显示整个汉字，不显示任何笔划"},
    {7054, u"显示整个汉字，并显示某一笔划"},
    {7055, u"显示整个汉字，并显示第一笔划到当前笔划"},
    {7056, u"显示整个汉字，并显示笔划范围"},
    {7057, u"不显示整个汉字，只显示此汉字的某一笔"},
    {7058, u"不显示整个汉字，只显示从第一笔划到当前笔划"},
    {7059, u"不显示整个汉字，只显示笔划范围"},
    {7060, u"显示笔划范围"},
    {7061, u"动画时汉字底色"},
    {7062, u"笔划次序没有保存：笔划字典中没有这个汉字，或者笔划字典不能写入。"},
    {35746, u"汉字笔划动画"},
};

// The template is built on the first call and lives until the program ends, so the pointers handed
// out stay valid. Being local to the function, it can also be used while other globals are still
// being initialised.
const CDialogTemplate& ManageTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"管理汉字笔划", 545, 319);
        d.AddGroupBox(u"新笔划顺序", IDC_STATIC, 7, 7, 380, 146);
        d.AddControl(u"STATIC", u"", IDC_BIHUA_AREA0, SS_LEFT, 14, 20, 366, 126);
        d.AddGroupBox(u"新笔划顺序", IDC_STATIC, 7, 160, 380, 146);
        d.AddControl(u"STATIC", u"", IDC_BIHUA_AREA1, SS_LEFT, 14, 173, 366, 126);
        d.AddControl(u"STATIC", u"", IDC_BIHUA_AREA2, SS_LEFT, 398, 34, 138, 119);
        d.AddControl(u"STATIC", u"", IDC_BIHUA_AREA3, SS_LEFT, 398, 173, 138, 119);
        d.AddComboBox(IDC_BIHUA_CHARACTERS, 398, 12, 138, 200, CBS_DROPDOWNLIST | WS_VSCROLL);
        d.AddPushButton(u"保存", IDC_BIHUA_BUTTON0, 398, 298, 42, 14);
        d.AddPushButton(u"重做", IDC_BIHUA_BUTTON1, 446, 298, 42, 14);
        d.AddDefPushButton(u"确定", IDOK, 494, 298, 42, 14);
        return d;
    }();
    return t;
}

const CDialogTemplate& PreviewTemplate()
{
    static const CDialogTemplate t = [] {
        // A child window, unlike the manager's dialog, because the page is placed inside a
        // property sheet.
        CDialogTemplate d(u"汉字", 251, 249, WS_CHILD | DS_SETFONT);
        d.AddComboBox(IDC_BIHUA_CHARACTERS, 7, 7, 110, 200, CBS_DROPDOWNLIST | WS_VSCROLL);
        // Only marks the preview's place: the page takes its rectangle in OnInitDialog and hides
        // it.
        d.AddControl(u"STATIC", u"", IDC_BIHUA_AREA0, SS_LEFT, 7, 26, 140, 140);
        d.AddPushButton(u"播放", IDC_BIHUA_BUTTON0, 160, 26, 80, 14);
        d.AddPushButton(u"停止", IDC_BIHUA_BUTTON1, 160, 44, 80, 14);
        d.AddPushButton(u"第一帧", IDC_BIHUA_BUTTON2, 160, 70, 80, 14);
        d.AddPushButton(u"上一帧", IDC_BIHUA_BUTTON3, 160, 88, 80, 14);
        d.AddPushButton(u"下一帧", IDC_BIHUA_BUTTON4, 160, 106, 80, 14);
        d.AddPushButton(u"最后帧", IDC_BIHUA_BUTTON5, 160, 124, 80, 14);
        d.AddControl(TRACKBAR_CLASS, u"", IDC_BIHUA_SLIDER, WS_TABSTOP, 7, 172, 233, 16);
        d.AddGroupBox(u"", IDC_STATIC, 7, 194, 233, 48);
        d.AddLabel(u"闪动频率(&P)", IDC_STATIC, 16, 206, 60, 8);
        d.AddEdit(IDC_BIHUA_FIRST_EDIT, 80, 204, 40, 13, ES_AUTOHSCROLL);
        d.AddLabel(u"次/秒", IDC_STATIC, 126, 206, 30, 8);
        d.AddLabel(u"闪动次数(&N)", IDC_STATIC, 16, 224, 60, 8);
        d.AddEdit(IDC_BIHUA_SECOND_EDIT, 80, 222, 40, 13, ES_AUTOHSCROLL);
        d.AddLabel(u"次/笔", IDC_STATIC, 126, 224, 30, 8);
        return d;
    }();
    return t;
}

const CDialogTemplate& RangeTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"显示笔划范围", 211, 113, WS_CHILD | DS_SETFONT);
        d.AddLabel(u"范围类型(&T)", IDC_STATIC, 10, 12, 50, 8);
        // This list holds the display modes, not characters. The id can be reused because it only
        // has to be unique within one dialog.
        d.AddComboBox(IDC_BIHUA_CHARACTERS, 62, 10, 140, 120, CBS_DROPDOWNLIST);
        d.AddGroupBox(u"范围", IDC_STATIC, 10, 32, 192, 70);
        d.AddLabel(u"当前位置(&C)", IDC_STATIC, 22, 52, 50, 8);
        d.AddEdit(IDC_BIHUA_FIRST_EDIT, 76, 50, 60, 13, ES_AUTOHSCROLL);
        d.AddLabel(u"笔", IDC_STATIC, 142, 52, 20, 8);
        d.AddLabel(u"结束位置(&E)", IDC_STATIC, 22, 76, 50, 8);
        d.AddEdit(IDC_BIHUA_SECOND_EDIT, 76, 74, 60, 13, ES_AUTOHSCROLL);
        d.AddLabel(u"笔", IDC_STATIC, 142, 76, 20, 8);
        return d;
    }();
    return t;
}

// The initialiser runs for its side effect, registering the three templates under their ids; the
// value itself carries no information.
const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_BIHUA_MANAGE, &ManageTemplate());
    LumoraRegisterDialogTemplate(IDD_BIHUA_PREVIEW, &PreviewTemplate());
    LumoraRegisterDialogTemplate(IDD_BIHUA_RANGE, &RangeTemplate());
    return true;
}();

} // namespace dlg_bihua_shared

LUMORA_REGISTER_STRINGS(dlg_bihua_shared::kStrings);

// Never returns null: an id other than the manager's or the preview's gets the range template.
const CDialogTemplate* BiHuaTemplate(UINT nID)
{
    (void)dlg_bihua_shared::g_bRegistered;
    switch (nID) {
    case IDD_BIHUA_MANAGE:
        return &dlg_bihua_shared::ManageTemplate();
    case IDD_BIHUA_PREVIEW:
        return &dlg_bihua_shared::PreviewTemplate();
    default:
        return &dlg_bihua_shared::RangeTemplate();
    }
}

// The high byte comes first, so 0xB0A1 becomes the bytes B0 A1. The length is passed because the
// array has no terminating zero.
CString StrokeCharacterText(WORD wCode)
{
    // The two bytes in the ANSI code page (936).
    const char bytes[2] = {static_cast<char>(wCode >> 8), static_cast<char>(wCode & 0xFF)};
    return CString(bytes, 2);
}

// The code is stored with each row, so a selection is read back through GetItemData. The preview
// page also uses a code's index as its row, which needs an empty, unsorted list at the start; a
// sorting style would break that.
void FillStrokeCharacterList(CComboBox* pCombo)
{
    for (int i = 0; i < kStrokeCodeCount; ++i) {
        const WORD wCode = StrokeCodeAt(i);
        const int nItem = pCombo->AddString(StrokeCharacterText(wCode));
        if (nItem >= 0)
            pCombo->SetItemData(nItem, wCode);
    }
}

// Returns an empty rectangle when the control does not exist; the preview's OnPaint then draws
// nothing. GetWindowRect gives screen coordinates, so they are converted to the dialog's client
// area, where painting and invalidation take place.
RECT TakePlaceholderRect(CWnd* pDialog, UINT nID)
{
    RECT rc = {0, 0, 0, 0};
    CWnd* pItem = pDialog->GetDlgItem(static_cast<int>(nID));
    if (pItem == nullptr)
        return rc;
    pItem->GetWindowRect(&rc);
    pDialog->ScreenToClient(&rc);
    pItem->ShowWindow(SW_HIDE);
    return rc;
}
