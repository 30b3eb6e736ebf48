// The print dialog's template 1538: the standard print dialog's controls with the program's
// print settings below them.

#include "app/MyPrintDialog.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/PrintDialogWindow.h"
#include "platform/ui/WinUser.h"

namespace my_print_dialog_template {
namespace {

using namespace lumora::printdlg;

// The platform's print dialog registers this class for its collate picture.
constexpr const WCHAR* kCollatePictureClass = u"LumoraCollatePicture";

// Puts a label and a list on one line, the list starting where the label's width ends. The label
// sits 2 units lower to line up with the text in the box. With x 7, y 188 and widths 66 and 90,
// the label is at 7,190 and the list runs from 73 to 163. The height of 80 includes the
// dropped-down part.
void AddLabelledList(CDialogTemplate& d, LPCWSTR pszLabel, UINT nList, int x, int y, int cxLabel, int cxList)
{
    d.AddLabel(pszLabel, IDC_STATIC, x, y + 2, cxLabel, 8);
    d.AddComboBox(nList, x + cxLabel, y, cxList, 80);
}

void AddRangeGroup(CDialogTemplate& d)
{
    d.AddGroupBox(u"打印范围", kIdRangeGroup, 7, 99, 160, 80);
    // Starts the radio group. The three buttons after it belong to the same group, so the arrow
    // keys move among all four, until the next control with WS_GROUP ends it. The order of the
    // calls is also the tab order.
    d.AddRadioButton(u"全部(&A)", kIdAllPages, 15, 112, 60, 10, /*bGroup=*/true);
    d.AddRadioButton(u"页数(&G)", kIdPageNums, 15, 126, 60, 10);
    d.AddRadioButton(u"选择范围(&S)", kIdSelection, 15, 158, 64, 10);
    d.AddRadioButton(u"当前幻灯片(&C)", kIdcCurrentSlide, 82, 112, 78, 10);
    d.AddControl(u"STATIC", u"从(&F)", kIdFromLabel, SS_LEFT | WS_GROUP, 27, 142, 22, 8);
    d.AddEdit(kIdFromPage, 50, 140, 34, 12, ES_AUTOHSCROLL | ES_NUMBER);
    d.AddLabel(u"到(&T)", kIdToLabel, 90, 142, 22, 8);
    d.AddEdit(kIdToPage, 113, 140, 34, 12, ES_AUTOHSCROLL | ES_NUMBER);
}

void AddCopiesGroup(CDialogTemplate& d)
{
    d.AddGroupBox(u"份数", kIdCopiesGroup, 173, 99, 150, 80);
    d.AddControl(u"STATIC", u"份数(&C)", kIdCopiesLabel, SS_LEFT | WS_GROUP, 181, 115, 40, 8);
    d.AddEdit(kIdCopies, 222, 113, 36, 12, ES_AUTOHSCROLL | ES_NUMBER);
    // A control of a custom class: if the class is not registered when the dialog is created, the
    // creation fails.
    d.AddControl(kCollatePictureClass, u"", kIdCollatePicture, 0, 181, 135, 64, 16);
}

void AddHandoutGroup(CDialogTemplate& d)
{
    d.AddGroupBox(u"特殊处理", kIdcHandoutGroup, 173, 184, 150, 74);
    AddLabelledList(d, u"每页幻灯片数(&R):", kIdcSlidesPerPage, 181, 197, 70, 26);
    // A second radio group, separate from the print range; WS_GROUP on the thumbnail frame closes
    // it after the two order buttons.
    d.AddRadioButton(u"水平(&Z)", kIdcOrderAcross, 181, 216, 50, 10, /*bGroup=*/true);
    d.AddRadioButton(u"垂直(&V)", kIdcOrderDown, 181, 232, 50, 10);
    // The dialog's constructor registers this class, which has to happen before the template is
    // used.
    d.AddControl(kHandoutThumbnailClass, u"", kIdcHandoutThumbnail, WS_GROUP, 258, 212, 59, 40);
}

void AddOptionBoxes(CDialogTemplate& d)
{
    d.AddCheckBox(u"根据纸张调整大小(&F)", kIdcFitToPaper, 7, 264, 104, 10);
    d.AddCheckBox(u"给幻灯片加框(&M)", kIdcFrameSlides, 7, 278, 104, 10);
    d.AddCheckBox(u"打印批注和墨迹标记(&K)", kIdcCommentsAndInk, 113, 264, 110, 10);
    d.AddCheckBox(u"打印隐藏幻灯片(&H)", kIdcHiddenSlides, 113, 278, 110, 10);
    d.AddCheckBox(u"高质量(&Q)", kIdcHighQuality, 225, 264, 98, 10);
    // Kept in the template but never shown, so the dialog leaves its bit alone.
    d.AddCheckBox(u"按位图打印", kIdcPrintAsBitmap, 225, 278, 98, 10);
    // Changes the control added last, so this line must directly follow the hidden check box; a
    // control added in between would be hidden in its place.
    d.m_arrControls.back().dwStyle &= ~WS_VISIBLE;
}

const CDialogTemplate& PrintDialogTemplate()
{
    // Built on the first call and kept until the program ends, so the address handed to the
    // registration stays valid.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"打印", 330, 318, CDialogTemplate::kDefaultStyle | DS_CENTER);
        AddPrinterGroup(d, 316, 254, 180);
        d.AddCheckBox(u"打印到文件(&L)", kIdPrintToFile, 254, 77, 66, 10);
        AddRangeGroup(d);
        AddCopiesGroup(d);
        AddLabelledList(d, u"打印内容(&W):", kIdcPrintContent, 7, 188, 66, 90);
        AddLabelledList(d, u"颜色/灰度(&G):", kIdcColorMode, 7, 208, 66, 90);
        AddHandoutGroup(d);
        AddOptionBoxes(d);
        d.AddDefPushButton(u"确定", IDOK, 213, 297, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 273, 297, 50, 14);
        return d;
    }();
    return t;
}

} // namespace
} // namespace my_print_dialog_template

void RegisterMyPrintDialogTemplate()
{
    // The initialiser of a local static runs once, so further dialogs do not register the template
    // again.
    static const bool s_bRegistered = [] {
        LumoraRegisterDialogTemplate(kIddMyPrintDialog, &my_print_dialog_template::PrintDialogTemplate());
        return true;
    }();
    (void)s_bRegistered;
}
