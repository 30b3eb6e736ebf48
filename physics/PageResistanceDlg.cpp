/*
 * Lets radios change the kind byte of a record held by the base page, one table linking radio ids
 * and kinds. On opening, the record's kind picks the radio to check and decides which of two radio
 * groups is usable, so a resistor cannot become a spring here. A click then writes the new kind
 * into the record at once. Both steps do nothing to a page without a record.
 */
#include "physics/PageResistanceDlg.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"

namespace page_resistance {

struct KindRadio {
    UINT nID;
    int nKind;
};

const KindRadio kRadios[] = {
    {IDC_RES_PLAIN, kEleResistor},          {IDC_RES_SLIDING, kEleSlidingResistor},
    {IDC_RES_TRIMMER, kEleVariableResistor}, {IDC_RES_FUSE, kEleFuse},
    {IDC_RES_SWITCH_OPEN, kEleSwitchOpen},  {IDC_RES_SWITCH_CLOSED, kEleSwitchClosed},
    {IDC_RES_ZIGZAG_SPRING, kEleZigzagSpring}, {IDC_RES_SPRING1, kEleSpring1},
    {IDC_RES_SPRING2, kEleSpring2},
};
// These two arrays split the nine rows of kRadios between them. A radio added to the table has to
// join one of them too, or EnableGroups is not told of it.
const UINT kResistorRadios[] = {IDC_RES_PLAIN,  IDC_RES_SLIDING,     IDC_RES_TRIMMER,
                                IDC_RES_FUSE,   IDC_RES_SWITCH_OPEN, IDC_RES_SWITCH_CLOSED};
const UINT kSpringRadios[] = {IDC_RES_ZIGZAG_SPRING, IDC_RES_SPRING1, IDC_RES_SPRING2};
constexpr UINT kFirstRadio = IDC_RES_FUSE;   // the lowest id of the radios
constexpr UINT kLastRadio = IDC_RES_TRIMMER; // the highest

const CDialogTemplate& ResistanceTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"类型转换", 250, 209, WS_CHILD | DS_SETFONT);
        d.AddGroupBox(u"电阻与开关", IDC_STATIC, 7, 7, 116, 100);
        d.AddRadioButton(u"普通电阻", IDC_RES_PLAIN, 16, 20, 90, 10, true);
        d.AddRadioButton(u"滑动电阻", IDC_RES_SLIDING, 16, 34, 90, 10);
        d.AddRadioButton(u"微调电阻", IDC_RES_TRIMMER, 16, 48, 90, 10);
        d.AddRadioButton(u"保险丝", IDC_RES_FUSE, 16, 62, 90, 10);
        d.AddRadioButton(u"开关（开）", IDC_RES_SWITCH_OPEN, 16, 76, 90, 10);
        d.AddRadioButton(u"开关（关）", IDC_RES_SWITCH_CLOSED, 16, 90, 90, 10);
        d.AddGroupBox(u"弹簧", IDC_STATIC, 128, 7, 115, 100);
        d.AddRadioButton(u"折线弹簧", IDC_RES_ZIGZAG_SPRING, 137, 20, 90, 10);
        d.AddRadioButton(u"曲线弹簧（1）", IDC_RES_SPRING1, 137, 34, 90, 10);
        d.AddRadioButton(u"曲线弹簧（2）", IDC_RES_SPRING2, 137, 48, 90, 10);
        // Unlike the two groups above, this group and its labels have ids of their own instead of
        // the shared IDC_STATIC, so code can address each of them singly.
        d.AddGroupBox(u"组件", IDC_ELE_GROUP, 7, 114, 236, 88);
        d.AddLabel(u"组件宽:(&W)", IDC_ELE_WIDTH_LABEL, 14, 128, 56, 10);
        d.AddEdit(IDC_ELE_WIDTH, 72, 126, 50, 12);
        d.AddLabel(u"组件高:(&H)", IDC_ELE_HEIGHT_LABEL, 128, 128, 56, 10);
        d.AddEdit(IDC_ELE_HEIGHT, 186, 126, 50, 12);
        d.AddLabel(u"起点位置:(&S)", IDC_ELE_START_LABEL, 14, 148, 56, 10);
        d.AddEdit(IDC_ELE_START, 72, 146, 50, 12);
        d.AddLabel(u"终点位置(&N):", IDC_ELE_END_LABEL, 128, 148, 56, 10);
        d.AddEdit(IDC_ELE_END, 186, 146, 50, 12);
        d.AddLabel(u"组件位置:(&L)", IDC_ELE_POSITION_LABEL, 14, 168, 56, 10);
        d.AddEdit(IDC_ELE_POSITION, 72, 166, 50, 12);
        return d;
    }();
    return t;
}

const bool g_bResistanceRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_PAGE_RESISTANCE, &ResistanceTemplate());
    return true;
}();

// The radio that stands for a kind: the bare springs show as their forms with end segments.
UINT RadioOfKind(int nKind)
{
    // The bare kinds form one unbroken run, each kEleBareSpringOffset above its partner with end
    // segments, so a single subtraction serves them all. Both runs must keep the same order.
    if (nKind >= kEleBareSpring1 && nKind <= kEleBareZigzagSpring)
        nKind -= kEleBareSpringOffset;
    for (const KindRadio& radio : kRadios) {
        if (radio.nKind == nKind)
            return radio.nID;
    }
    // No radio has the id 0, so the caller can read it as nothing to check.
    return 0;
}

} // namespace page_resistance

// Naming CPageEleLightDlg as the base map passes messages without an entry here on to that page's
// handlers.
BEGIN_MESSAGE_MAP(CPageResistanceDlg, CPageEleLightDlg)
    ON_CONTROL_RANGE(BN_CLICKED, page_resistance::kFirstRadio, page_resistance::kLastRadio, OnKindRadio)
END_MESSAGE_MAP()

CPageResistanceDlg::CPageResistanceDlg()
    : CPageEleLightDlg(&page_resistance::ResistanceTemplate(), IDD_PAGE_RESISTANCE)
{
    (void)page_resistance::g_bResistanceRegistered;
}

BOOL CPageResistanceDlg::OnInitDialog()
{
    using namespace page_resistance;
    // Calls the grandparent on purpose of order: the lamp page's own OnInitDialog is passed over,
    // and the steps below take its place.
    CPropertyPage::OnInitDialog();
    if (m_pRecord == nullptr)
        return TRUE;
    const UINT nChecked = RadioOfKind(m_pRecord->byKind);
    if (nChecked != 0) {
        CheckDlgButton(static_cast<int>(nChecked), BST_CHECKED);
        // The last argument is true for a kind that is not a spring, which favours the first
        // array, the resistors. A bare spring is judged by its own kind, not by the mapped one.
        EnableGroups(kResistorRadios, static_cast<int>(std::size(kResistorRadios)), kSpringRadios,
                     static_cast<int>(std::size(kSpringRadios)), !IsEleSpringKind(m_pRecord->byKind));
    }
    // Stands outside the branch, so it also runs for a kind that has no radio.
    WriteHiddenFields(TRUE);
    return TRUE;
}

void CPageResistanceDlg::OnKindRadio(UINT nID)
{
    if (m_pRecord == nullptr)
        return;
    for (const auto& radio : page_resistance::kRadios) {
        if (radio.nID == nID) {
            // Only a click stores a kind. A bare spring whose sheet is opened and closed with OK
            // stays bare, though the radio of its form with end segments was checked; clicking a
            // radio stores that radio's form.
            m_pRecord->byKind = static_cast<BYTE>(radio.nKind);
            return;
        }
    }
}
