/*
 * Switches a bell-family symbol to another variant of its group and carries its size in hidden
 * controls. The linked block and the radio helpers come from CPageSwitchDlg; kRadios gives them
 * the pairs of radio id and variant. OnInitDialog hides the size controls, checks the radio of the
 * current variant and disables those outside its group, after which a click goes through
 * OnKindRadio to TakeVariantOfRadio.
 */
#include "physics/PageEleBellDlg.h"

#include <iterator>

#include "graphics/PropertyPageSupport.h"
#include "mathkit/NumberFields.h"
#include "physics/GPEBellIF.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"

namespace page_ele_bell {

constexpr UINT IDS_MILLIMETRE_UNIT = 1277;
constexpr LPCWSTR kSizeFormat = u"%.2f";
constexpr int kHundredthsPerMm = 100;

// A new radio needs a row here, and its id must lie between kFirstRadio and kLastRadio or its
// clicks do not reach OnKindRadio.
const SymbolVariantRadio kRadios[] = {
    {IDC_BELL_BELL, kBellBell},       {IDC_BELL_PLUS, kBellPlus},     {IDC_BELL_MINUS, kBellMinus},
    {IDC_BELL_CROSS, kBellCross},     {IDC_BELL_ANTENNA, kBellAntenna}, {IDC_BELL_GROUND, kBellGround},
};
constexpr UINT kFirstRadio = IDC_BELL_ANTENNA;   // the lowest id of the radios
constexpr UINT kLastRadio = IDC_BELL_CROSS;      // the highest

const CDialogTemplate& EleBellTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"类型转换", 250, 209, WS_CHILD | DS_SETFONT);
        d.AddLabel(u"类型转换", IDC_STATIC, 4, 9, 40, 8);
        d.AddControl(u"STATIC", u"", IDC_STATIC, SS_ETCHEDHORZ, 45, 11, 205, 1);
        d.AddRadioButton(u"电铃", IDC_BELL_BELL, 13, 28, 80, 10, true);
        d.AddRadioButton(u"正电子", IDC_BELL_PLUS, 97, 28, 80, 10);
        d.AddRadioButton(u"负电子", IDC_BELL_MINUS, 181, 26, 66, 10);
        d.AddRadioButton(u"进电流", IDC_BELL_CROSS, 13, 43, 80, 10);
        d.AddRadioButton(u"天线", IDC_BELL_ANTENNA, 97, 43, 80, 10);
        d.AddRadioButton(u"地线", IDC_BELL_GROUND, 181, 43, 66, 10);
        // The size labels have ids of their own instead of IDC_STATIC so that OnInitDialog can
        // hide them.
        d.AddLabel(u"大小", IDC_BELL_SIZE_TITLE, 5, 68, 40, 8);
        d.AddLabel(u"单位角度(&U):", IDC_BELL_SIZE_LABEL, 13, 89, 50, 8);
        d.AddEdit(IDC_BELL_SIZE, 65, 87, 65, 12);
        return d;
    }();
    return t;
}

const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_PAGE_ELE_BELL, &EleBellTemplate());
    return true;
}();

} // namespace page_ele_bell

BEGIN_MESSAGE_MAP(CPageEleBellDlg, CPageSwitchDlg)
    ON_CONTROL_RANGE(BN_CLICKED, page_ele_bell::kFirstRadio, page_ele_bell::kLastRadio, OnKindRadio)
    ON_EN_CHANGE(IDC_BELL_SIZE, OnChangeSize)
    ON_EN_KILLFOCUS(IDC_BELL_SIZE, OnSizeKillFocus)
END_MESSAGE_MAP()

CPageEleBellDlg::CPageEleBellDlg() : CPageSwitchDlg(&page_ele_bell::EleBellTemplate(), IDD_PAGE_ELE_BELL)
{
    (void)page_ele_bell::g_bRegistered;
}

void CPageEleBellDlg::EnableKindRadios(int nGroup)
{
    using namespace page_ele_bell;
    // The group follows from the variant, not from the id; an nGroup that matches no variant
    // disables every radio in the table.
    for (const SymbolVariantRadio& radio : kRadios)
        property_pages::EnableControl(m_hWnd, radio.nID, CGPEBellIF::PageGroup(radio.byVariant) == nGroup);
}

BOOL CPageEleBellDlg::OnInitDialog()
{
    using namespace page_ele_bell;
    // CPropertyPage is called directly, which bypasses any initialisation in CPageSwitchDlg; the
    // radios are set up below instead.
    CPropertyPage::OnInitDialog();
    // The size is kept for the record; the page never shows it.
    for (UINT nID : {IDC_BELL_SIZE_TITLE, IDC_BELL_SIZE_LABEL, IDC_BELL_SIZE})
        property_pages::ShowControl(m_hWnd, nID, FALSE);
    if (m_pBlock == nullptr)
        return FALSE;
    const int nGroup = CGPEBellIF::PageGroup(m_pBlock->byVariant);
    // A variant with a negative group gets no checked radio, and the radios stay as the template
    // made them.
    if (nGroup >= 0) {
        CheckVariantRadio(kRadios, static_cast<int>(std::size(kRadios)));
        EnableKindRadios(nGroup);
    }
    // Written as the record holds it; the edit's own notice must not round the size.
    const SBoxSymbolBlock block = *m_pBlock;
    // With the scale of 100, 1234 shows as 12.34. The write raises EN_CHANGE and OnChangeSize
    // stores the parsed text, which the copy then overwrites.
    SetDlgItemScaled(m_hWnd, IDC_BELL_SIZE, block.s, kSizeFormat, IDS_MILLIMETRE_UNIT, kHundredthsPerMm);
    *m_pBlock = block;
    return TRUE;
}

void CPageEleBellDlg::OnKindRadio(UINT nID)
{
    TakeVariantOfRadio(page_ele_bell::kRadios, static_cast<int>(std::size(page_ele_bell::kRadios)), nID);
}

void CPageEleBellDlg::OnChangeSize()
{
    if (m_pBlock != nullptr)
        m_pBlock->s = GetDlgItemScaled(m_hWnd, IDC_BELL_SIZE, page_ele_bell::kHundredthsPerMm);
}

void CPageEleBellDlg::OnSizeKillFocus()
{
    FormatDlgItemNumberWithUnitEx(m_hWnd, IDC_BELL_SIZE, page_ele_bell::kSizeFormat, page_ele_bell::IDS_MILLIMETRE_UNIT);
}
