// The forms of the fill effects dialog and its pages, in dialog units.
#include "graphics/SGDIFillPage.h"

#include "graphics/SGDIFillIds.h"
#include "platform/ui/CommonControls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/TabCtrl.h"

namespace {

// The pages are made with a frame that they drop when they are placed in the dialog.
constexpr DWORD kFillPageStyle = WS_CHILD | DS_SETFONT | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// Shared by the five pages, and small enough to fit inside the tab control of 225 by 242 units.
constexpr int kFillPageWidth = 214;
constexpr int kFillPageHeight = 219;
constexpr DWORD kFillSliderStyle = TBS_HORZ | TBS_NOTICKS | WS_TABSTOP;
// UDS_AUTOBUDDY ties a spin control to the control created just before it, and UDS_ALIGNRIGHT sets
// it at that control's right edge.
constexpr DWORD kFillSpinStyle = UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS;

// The tab control ends at x 230 and y 247, which leaves the column from 234 for the buttons and
// sample and the strip below for the check box.
CDialogTemplate MakeDialogTemplate()
{
    CDialogTemplate d(u"背景", 297, 269);
    // The pages lie above the tab control; it leaves them out when it paints.
    d.AddControl(WC_TABCONTROL, u"", IDC_FILL_TABS, WS_TABSTOP | WS_CLIPSIBLINGS, 5, 5, 225, 242);
    d.AddDefPushButton(u"确定", IDOK, 240, 5, 50, 14);
    d.AddPushButton(u"取消", IDCANCEL, 240, 22, 50, 14);
    d.AddLabel(u"示例", IDC_FILL_SAMPLE_LABEL, 234, 181, 56, 8);
    d.AddControl(u"STATIC", u"", IDC_FILL_SAMPLE, SS_BLACKFRAME, 234, 192, 56, 49);
    d.AddCheckBox(u"随图形旋转填充效果(&W)", IDC_FILL_ROTATE_WITH_SHAPE, 7, 252, 100, 10);
    return d;
}

CDialogTemplate MakeSolidTemplate()
{
    CDialogTemplate d(u"纯色", kFillPageWidth, kFillPageHeight, kFillPageStyle);
    d.AddGroupBox(u"颜色", IDC_STATIC, 7, 7, 200, 58);
    d.AddRadioButton(u"无背景(&N)", IDC_FILL_NO_FILL, 16, 22, 80, 10, true);
    d.AddRadioButton(u"纯色填充(&S)", IDC_FILL_SOLID, 16, 42, 80, 10);
    // The button has no text. Its id is used again on the gradient and pattern pages, which works
    // because ids need to be unique only within one page.
    d.AddPushButton(u"", IDC_FILL_COLOUR1, 100, 40, 60, 14);
    return d;
}

// Adds one row of label, slider, edit box and spin control at height y. The label sits two units
// lower, which centres its 8 units against the 12 of the edit box.
void AddTransparencyRow(CDialogTemplate& d, LPCWSTR pszLabel, UINT nSlider, UINT nEdit, int y)
{
    d.AddLabel(pszLabel, IDC_STATIC, 14, y + 2, 36, 8);
    d.AddControl(TRACKBAR_CLASS, u"", nSlider, kFillSliderStyle, 52, y, 96, 12);
    d.AddEdit(nEdit, 152, y, 40, 12);
    // The spin's id is the edit's id plus the distance between the two "from" ids, so the "to" ids
    // must lie equally far apart. It has to follow the edit box directly to get it as its buddy,
    // which also gives it its place, hence the dummy coordinates.
    d.AddSpin(nEdit + (IDC_FILL_FROM_SPIN - IDC_FILL_FROM_EDIT), -1, -1, 0, 0, kFillSpinStyle);
}

// Three bands lie below one another: colours down to 80, transparency from 83 to 129, and the
// styles and variants from 132 to 214, within the page height of 219.
CDialogTemplate MakeGradientTemplate()
{
    CDialogTemplate d(u"渐变", kFillPageWidth, kFillPageHeight, kFillPageStyle);
    d.AddGroupBox(u"颜色", IDC_STATIC, 7, 4, 200, 76);
    d.AddRadioButton(u"单色(&N)", IDC_FILL_ONE_COLOUR, 14, 17, 52, 10, true);
    d.AddRadioButton(u"双色(&T)", IDC_FILL_TWO_COLOURS, 14, 31, 52, 10);
    d.AddRadioButton(u"预设(&S)", IDC_FILL_PRESET, 14, 45, 52, 10);
    d.AddLabel(u"颜色(&C)", IDC_FILL_COLOUR1_LABEL, 72, 15, 40, 8);
    d.AddPushButton(u"", IDC_FILL_COLOUR1, 72, 25, 60, 14);
    d.AddLabel(u"颜色(&C)", IDC_FILL_COLOUR2_LABEL, 140, 15, 40, 8);
    d.AddPushButton(u"", IDC_FILL_COLOUR2, 140, 25, 60, 14);
    d.AddControl(TRACKBAR_CLASS, u"", IDC_FILL_SHADE, kFillSliderStyle, 72, 46, 128, 14);
    d.AddLabel(u"深(&K)", IDC_FILL_DARK_LABEL, 72, 63, 24, 8);
    d.AddLabel(u"浅", IDC_FILL_LIGHT_LABEL, 188, 63, 12, 8);
    d.AddGroupBox(u"透明度", IDC_STATIC, 7, 83, 200, 46);
    AddTransparencyRow(d, u"从(&R)：", IDC_FILL_FROM_SLIDER, IDC_FILL_FROM_EDIT, 96);
    AddTransparencyRow(d, u"到(&O)：", IDC_FILL_TO_SLIDER, IDC_FILL_TO_EDIT, 112);
    d.AddGroupBox(u"底纹样式", IDC_STATIC, 7, 132, 78, 82);
    static const LPCWSTR kStyles[] = {u"水平", u"垂直", u"斜上", u"斜下", u"角部辐射", u"中心辐射"};
    // The order of kStyles is the order of the ids from IDC_FILL_STYLE_FIRST, so the two must
    // change together. The last button runs from 200 to 210, inside the group box.
    for (int i = 0; i < 6; ++i)
        d.AddRadioButton(kStyles[i], IDC_FILL_STYLE_FIRST + i, 14, 145 + 11 * i, 66, 10, i == 0);
    d.AddGroupBox(u"变形", IDC_STATIC, 90, 132, 117, 82);
    // Places the variants two by two: i = 3 gives x 152 and y 178, ending at 202 and 208, inside
    // the group box that ends at 207 and 214.
    for (int i = 0; i < 4; ++i)
        d.AddControl(u"STATIC", u"", IDC_FILL_VARIANT_FIRST + i, 0, 97 + 55 * (i % 2), 144 + 34 * (i / 2), 50, 30);
    return d;
}

// The area of 193 by 164 units is divided by the page into four columns and four rows; a change of
// its size changes the cells.
CDialogTemplate MakeTextureTemplate()
{
    CDialogTemplate d(u"纹理", kFillPageWidth, kFillPageHeight, kFillPageStyle);
    d.AddLabel(u"纹理(&T)", IDC_STATIC, 7, 5, 60, 8);
    d.AddControl(u"STATIC", u"", IDC_FILL_AREA, 0, 7, 16, 193, 164);
    // A static with WS_VSCROLL has a bar of its own, which is why the page addresses it with
    // SB_VERT. It begins at x 200, where the area ends, and has the same height.
    d.AddControl(u"STATIC", u"", IDC_FILL_TEXTURE_SCROLL, WS_VSCROLL, 200, 16, 10, 164);
    d.AddControl(u"STATIC", u"", IDC_FILL_CAPTION_STRIP, SS_SUNKEN, 7, 184, 203, 12);
    d.AddPushButton(u"其它纹理(&O)...", IDC_FILL_OTHER_TEXTURE, 140, 200, 70, 14);
    return d;
}

CDialogTemplate MakePatternTemplate()
{
    CDialogTemplate d(u"图案", kFillPageWidth, kFillPageHeight, kFillPageStyle);
    d.AddLabel(u"图案(&T)：", IDC_STATIC, 3, 5, 60, 8);
    // The page splits this area into eight columns and six rows, about 25 by 18 units a cell.
    d.AddControl(u"STATIC", u"", IDC_FILL_AREA, 0, 3, 16, 207, 110);
    d.AddControl(u"STATIC", u"", IDC_FILL_CAPTION_STRIP, SS_SUNKEN, 3, 130, 207, 12);
    d.AddLabel(u"前景(&F)", IDC_STATIC, 3, 150, 40, 8);
    d.AddPushButton(u"", IDC_FILL_COLOUR1, 3, 160, 60, 14);
    d.AddLabel(u"背景(&B)", IDC_STATIC, 110, 150, 40, 8);
    d.AddPushButton(u"", IDC_FILL_COLOUR2, 110, 160, 60, 14);
    return d;
}

// One area serves as a single large cell here, so its proportions are those of the stretched
// picture.
CDialogTemplate MakePictureTemplate()
{
    CDialogTemplate d(u"图片", kFillPageWidth, kFillPageHeight, kFillPageStyle);
    d.AddLabel(u"图片：", IDC_STATIC, 3, 5, 60, 8);
    d.AddControl(u"STATIC", u"", IDC_FILL_AREA, 0, 3, 16, 207, 107);
    d.AddControl(u"STATIC", u"", IDC_FILL_CAPTION_STRIP, 0, 3, 127, 207, 12);
    d.AddCheckBox(u"锁定图片纵横比", IDC_FILL_LOCK_ASPECT, 3, 147, 100, 10);
    d.AddPushButton(u"选择图片(&S)...", IDC_FILL_CHOOSE_PICTURE, 140, 145, 70, 14);
    return d;
}

} // namespace

// The first call builds all six templates, whichever id is asked for. They are static, so the
// returned pointers stay valid between calls; an unknown id gives null.
const CDialogTemplate* FindSGDIFillTemplate(UINT nID)
{
    static const CDialogTemplate dialog = MakeDialogTemplate();
    static const CDialogTemplate solid = MakeSolidTemplate();
    static const CDialogTemplate gradient = MakeGradientTemplate();
    static const CDialogTemplate texture = MakeTextureTemplate();
    static const CDialogTemplate pattern = MakePatternTemplate();
    static const CDialogTemplate picture = MakePictureTemplate();
    switch (nID) {
    case IDD_SGDI_FILL: return &dialog;
    case IDD_SGDI_FILL_SOLID: return &solid;
    case IDD_SGDI_FILL_GRADIENT: return &gradient;
    case IDD_SGDI_FILL_TEXTURE: return &texture;
    case IDD_SGDI_FILL_PATTERN: return &pattern;
    case IDD_SGDI_FILL_PICTURE: return &picture;
    default: return nullptr;
    }
}
