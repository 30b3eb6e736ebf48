// The forms of the colour scheme dialog's pages, in dialog units.
#include "graphics/SGDIColorPage.h"

#include "platform/ui/DialogTemplate.h"

namespace color_scheme_templates {

constexpr DWORD kColorPageStyle = WS_CHILD | DS_SETFONT | WS_CAPTION;
constexpr int kColorPageWidth = 284;
constexpr int kColorPageHeight = 153;
constexpr int kFirstRowTop = 20;
constexpr int kRowPitch = 15;

// The black frame with IDC_SCHEME_AREA is a placeholder, 180 by 127 units: its size here decides
// the size of the scheme grid.
CDialogTemplate MakeStandardTemplate()
{
    CDialogTemplate d(u"标准", kColorPageWidth, kColorPageHeight, kColorPageStyle);
    d.AddLabel(u"配色方案(&C)", IDC_STATIC, 7, 7, 100, 8);
    d.AddControl(u"STATIC", u"", IDC_SCHEME_AREA, SS_BLACKFRAME, 7, 19, 180, 127);
    d.AddPushButton(u"删除配色方案(&K)", IDC_SCHEME_BUTTON, 193, 19, 84, 14);
    d.AddGroupBox(u"提示：", IDC_STATIC, 193, 44, 84, 102);
    d.AddLabel(u"制作投影机幻灯片时，请使用较淡的背景。如果是使用屏幕或者是 35 毫米幻灯片，请使用较深的背景。",
               IDC_STATIC, 199, 56, 72, 84);
    return d;
}

CDialogTemplate MakeCustomTemplate()
{
    // The order is that of the scheme's colours: label i stands beside the button that edits
    // colour i, so moving one text alone would name the wrong colour.
    static const LPCWSTR kLabels[CSGDIColorPage2::kColorCount] = {
        u"背景", u"文本和线条", u"阴影", u"标题文本", u"填充", u"强调", u"强调文字和超链接",
        u"强调文字和已访问的超链接"};
    CDialogTemplate d(u"自定义", kColorPageWidth, kColorPageHeight, kColorPageStyle);
    d.AddGroupBox(u"配色方案颜色", IDC_STATIC, 7, 7, 180, 139);
    for (int i = 0; i < CSGDIColorPage2::kColorCount; ++i) {
        // The rows start at 20, 35 and so on to 125; the last button ends at 139, inside the group
        // box, which ends at 146.
        const int y = kFirstRowTop + kRowPitch * i;
        // Three units down centres the 8-unit label on the 14-unit button.
        d.AddLabel(kLabels[i], IDC_STATIC, 14, y + 3, 100, 8);
        d.AddPushButton(u"", IDC_SCHEME_COLOR_FIRST + i, 118, y, 60, 14);
    }
    d.AddPushButton(u"添加为配色方案(&K)", IDC_SCHEME_BUTTON, 193, 19, 84, 14);
    d.AddControl(u"STATIC", u"", IDC_SCHEME_AREA, SS_BLACKFRAME, 193, 72, 84, 74);
    return d;
}

} // namespace color_scheme_templates

void RegisterSGDIColorTemplates()
{
    using namespace color_scheme_templates;
    // The initialiser of a static local runs once, so repeated calls register nothing again.
    static const bool s_bDone = [] {
        // Registration is given the addresses of the templates, so they are static and outlive
        // this call.
        static const CDialogTemplate s_standard = MakeStandardTemplate();
        static const CDialogTemplate s_custom = MakeCustomTemplate();
        LumoraRegisterDialogTemplate(IDD_SGDI_COLOR_STANDARD, &s_standard);
        LumoraRegisterDialogTemplate(IDD_SGDI_COLOR_CUSTOM, &s_custom);
        return true;
    }();
    (void)s_bDone;
}
