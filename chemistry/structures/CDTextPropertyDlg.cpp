/*
 * Edits a copy of a label's colours and style, then writes back the groups that changed. Load
 * fills the copy and clears the change bits, OnInitDialog shows it, and Apply uses the bits to
 * choose what to write. The radio buttons update the copy as they are clicked, but the colour
 * pickers are read only when the page's window is destroyed. A new colour therefore reaches Apply
 * only after the page has closed. The same tables build the buttons and translate their ids to
 * style values.
 */
#include "chemistry/structures/CDTextPropertyDlg.h"

#include <iterator>

#include "chemistry/structures/CDTextIF.h"
#include "chemistry/structures/ChemPageFields.h"
#include "chemistry/structures/ChemPageIds.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"

namespace chem_text_page {

// The two masks split the style byte: 0x25 is placement 5 with order 0x20.
constexpr BYTE kPlacementMask = 0x0F;
constexpr BYTE kOrderMask = 0xF0;

// One radio button and the bits it stands for, already in their place in the style byte, so no
// shift is needed when they are stored or compared.
struct Choice {
    UINT nID;
    const WCHAR* pszText;
    int nValue;
};
// The radio buttons of "文字排列方向", by the placement each stores.
constexpr Choice kPlacements[] = {
    {44200, u"自动排列", 1},   {44201, u"右排列", 0},   {44202, u"左排列", 2},
    {44203, u"上自动排列", 3}, {44204, u"下自动排列", 4}, {44205, u"上右排列", 5},
    {44208, u"上左排列", 6},   {44207, u"下右排列", 7},   {44209, u"下左排列", 8},
};
// Upper end of the message map's range, so it must stay the highest placement id. The ids do not
// follow the values, and 44206 has no button; a click handler finds no match for such an id and
// changes nothing.
constexpr UINT kPlacementLast = 44209;
constexpr Choice kOrders[] = {{44210, u"自动对齐(&A)", 0x10}, {44211, u"左对齐", 0x20}, {44212, u"右对齐", 0x30}};
constexpr UINT kOrderLast = 44212;

const CDialogTemplate& PageTemplate()
{
    // Built on first use, because the registration below asks for it during static initialisation.
    // Being static, it also outlives the pointer handed out there.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"文本标注属性", 240, 170, WS_CHILD | DS_SETFONT);
        d.AddLabel(u"颜色(&C):", IDC_STATIC, 14, 13, 50, 10);
        d.AddPushButton(u"", IDC_CHEM_COLOUR, 66, 10, 50, 14);
        d.AddLabel(u"背景颜色(&B):", IDC_STATIC, 124, 13, 54, 10);
        d.AddPushButton(u"", IDC_CHEM_BACK_COLOUR, 180, 10, 50, 14);
        d.AddGroupBox(u"文字排列方向", IDC_STATIC, 8, 32, 224, 74);
        for (size_t i = 0; i < std::size(kPlacements); ++i) {
            // Three buttons to a row: i = 4 lands in column 1 of row 1, at x = 88 and y = 64.
            const int x = 16 + 72 * static_cast<int>(i % 3);
            const int y = 46 + 18 * static_cast<int>(i / 3);
            d.AddRadioButton(kPlacements[i].pszText, kPlacements[i].nID, x, y, 66, 10, i == 0);
        }
        d.AddGroupBox(u"文字对齐", IDC_STATIC, 8, 112, 224, 32);
        for (size_t i = 0; i < std::size(kOrders); ++i)
            d.AddRadioButton(kOrders[i].pszText, kOrders[i].nID, 16 + 72 * static_cast<int>(i), 126, 66, 10, i == 0);
        return d;
    }();
    return t;
}

const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_CHEM_LABEL_PAGE, &PageTemplate());
    return true;
}();

} // namespace chem_text_page

BEGIN_MESSAGE_MAP(CCDTextPropertyDlg, CPropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CHEM_PLACEMENT_FIRST, chem_text_page::kPlacementLast, OnPlacementChosen)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CHEM_ORDER_FIRST, chem_text_page::kOrderLast, OnOrderChosen)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CCDTextPropertyDlg::CCDTextPropertyDlg() : CPropertyPage(&chem_text_page::PageTemplate())
{
    (void)chem_text_page::g_bRegistered;
    m_nIDTemplate = IDD_CHEM_LABEL_PAGE;
}

// Call it before the page's window is created, since OnInitDialog copies these members into the
// controls.
void CCDTextPropertyDlg::Load(const CCDTextIF& label)
{
    m_crText = label.GetTextColor();
    m_crBack = label.GetBackColor();
    m_nPlacement = label.GetStyle() & chem_text_page::kPlacementMask;
    m_nOrder = label.GetStyle() & chem_text_page::kOrderMask;
    m_nChanged = 0;
}

// The change bits stay set, so a further call writes the same groups to another label.
void CCDTextPropertyDlg::Apply(CCDTextIF* pLabel)
{
    using namespace chem_text_page;
    if ((m_nChanged & kChangedText) != 0)
        pLabel->SetTextColor(m_crText);
    if ((m_nChanged & kChangedBack) != 0)
        pLabel->SetBackColor(m_crBack);
    // The label's own order survives: style 0x23 with placement 5 chosen becomes 0x25. The order
    // step below reads the style again and so builds on this result.
    if ((m_nChanged & kChangedPlacement) != 0)
        pLabel->SetStyle(static_cast<BYTE>((pLabel->GetStyle() & kOrderMask) | (m_nPlacement & kPlacementMask)));
    if ((m_nChanged & kChangedOrder) != 0)
        pLabel->SetStyle(static_cast<BYTE>((pLabel->GetStyle() & kPlacementMask) | (m_nOrder & kOrderMask)));
    m_nPlacement = pLabel->GetStyle() & kPlacementMask;
}

BOOL CCDTextPropertyDlg::OnInitDialog()
{
    using namespace chem_text_page;
    CPropertyPage::OnInitDialog();
    m_pickerText.SubclassDlgItem(IDC_CHEM_COLOUR, this);
    m_pickerBack.SubclassDlgItem(IDC_CHEM_BACK_COLOUR, this);
    m_pickerText.SetSelectedColour(m_crText);
    m_pickerBack.SetSelectedColour(m_crBack);
    // A placement outside 0 and 2-8 shows as automatic, an order other than left or right too.
    UINT nPlacement = kPlacements[0].nID;
    // Only the display falls back. A stored placement of 12 stays in m_nPlacement, and the label
    // keeps it unless a button is clicked.
    for (const Choice& choice : kPlacements) {
        if (choice.nValue == m_nPlacement && m_nPlacement != 1)
            nPlacement = choice.nID;
    }
    UINT nOrder = kOrders[0].nID;
    for (const Choice& choice : kOrders) {
        if (choice.nValue == m_nOrder && m_nOrder != kOrders[0].nValue)
            nOrder = choice.nID;
    }
    for (const Choice& choice : kPlacements)
        chem_page_fields::SetChecked(m_hWnd, choice.nID, choice.nID == nPlacement);
    for (const Choice& choice : kOrders)
        chem_page_fields::SetChecked(m_hWnd, choice.nID, choice.nID == nOrder);
    return TRUE;
}

void CCDTextPropertyDlg::OnPlacementChosen(UINT nID)
{
    for (const chem_text_page::Choice& choice : chem_text_page::kPlacements) {
        // Clicking the current choice marks nothing. Going from 0 to 5 and back to 0 leaves the
        // bit set, though, and 0 is then written to each label the page is applied to.
        if (choice.nID == nID && choice.nValue != m_nPlacement) {
            m_nPlacement = choice.nValue;
            m_nChanged |= kChangedPlacement;
        }
    }
}

void CCDTextPropertyDlg::OnOrderChosen(UINT nID)
{
    for (const chem_text_page::Choice& choice : chem_text_page::kOrders) {
        if (choice.nID == nID && choice.nValue != m_nOrder) {
            m_nOrder = choice.nValue;
            m_nChanged |= kChangedOrder;
        }
    }
}

void CCDTextPropertyDlg::OnDestroy()
{
    // A parent receives WM_DESTROY before its child windows are destroyed, so the pickers can
    // still be asked here. A colour equal to the loaded one leaves its bit clear.
    if (m_pickerText.GetSelectedColour() != m_crText) {
        m_crText = m_pickerText.GetSelectedColour();
        m_nChanged |= kChangedText;
    }
    if (m_pickerBack.GetSelectedColour() != m_crBack) {
        m_crBack = m_pickerBack.GetSelectedColour();
        m_nChanged |= kChangedBack;
    }
    CPropertyPage::OnDestroy();
}
