/*
 * Lets the user edit one bond's drawing properties and writes back just the values that were
 * changed. Load copies a bond into the page's members, OnInitDialog puts them into the controls,
 * and the handlers store new values and set a bit for each in m_nChanged. The colour is read from
 * its picker only in OnDestroy, so Apply must run after the page's window is gone to include it. A
 * table of rules per style decides which edits are enabled and how they are labelled. The edits,
 * their labels and the field table in OnEditLeft share one order, so a new edit must be added to
 * all of them.
 */
#include "chemistry/structures/CDBondPropertyDlg.h"

#include <iterator>

#include "chemistry/structures/CDBondIF.h"
#include "chemistry/structures/ChemPageFields.h"
#include "chemistry/structures/ChemPageIds.h"
#include "graphics/PropertyPageSupport.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinUser.h"

namespace chem_bond_page {

// The edit ids must stay consecutive and in this order: the message map covers them as one range,
// and OnEditLeft uses the distance from the first as an index.
constexpr UINT kLineWidth = IDC_CHEM_EDIT_FIRST;
constexpr UINT kWideWidth = IDC_CHEM_EDIT_FIRST + 1;
constexpr UINT kFirstSpacing = IDC_CHEM_EDIT_FIRST + 2;
constexpr UINT kSecondSpacing = IDC_CHEM_EDIT_FIRST + 3;
constexpr UINT kBracketHeight = IDC_CHEM_EDIT_FIRST + 4;
constexpr UINT kBracketArm = IDC_CHEM_EDIT_FIRST + 5;
constexpr int kEditCount = 6;
// Divisor between the stored and the shown value: a line width stored as 35 is shown as 0.35.
constexpr int kHundredths = 100;
constexpr int kWhole = 1;

constexpr const WCHAR* kLineWidthText = u"线宽(&E):";
constexpr const WCHAR* kWideWidthText = u"宽线宽度(&D):";
constexpr const WCHAR* kSpacingText = u"间隔(&D):";
constexpr const WCHAR* kArrowText = u"箭头大小(&S)：";
constexpr const WCHAR* kWidthText = u"宽度(&D):";
constexpr const WCHAR* kWaveLengthText = u"波长(&T):";
constexpr const WCHAR* kAmplitudeText = u"波幅(&D):";

// What a style names its first four edits (null: the edit is off) and whether it has a bracket.
struct StyleRule {
    // Entry i belongs to edit i: line width, wide width, first spacing, second spacing.
    const WCHAR* apszLabels[4];
    BOOL bBracket;
};

// The slot matters as much as the text: hashed styles put the spacing label on the first spacing,
// double lines on the second. An unknown style, including the -1 of an empty selection, turns
// everything off.
StyleRule RuleFor(int nStyle)
{
    switch (nStyle) {
    case kBondSingle:
    case kBondDashed:
        return {{kLineWidthText, nullptr, nullptr, nullptr}, FALSE};
    case kBondBold:
        return {{nullptr, kWideWidthText, nullptr, nullptr}, FALSE};
    case kBondBoldDouble:
        return {{kLineWidthText, kWideWidthText, nullptr, kSpacingText}, FALSE};
    case kBondArrow:
        return {{kLineWidthText, kArrowText, nullptr, nullptr}, FALSE};
    case kBondWedge:
        return {{nullptr, kWidthText, nullptr, nullptr}, FALSE};
    case kBondHollowWedge:
        return {{kLineWidthText, kWidthText, nullptr, nullptr}, FALSE};
    case kBondHashed:
        return {{kLineWidthText, nullptr, kSpacingText, nullptr}, FALSE};
    case kBondHashedWedge:
        return {{kLineWidthText, kWidthText, kSpacingText, nullptr}, FALSE};
    case kBondWavy:
        return {{kLineWidthText, nullptr, kWaveLengthText, kAmplitudeText}, FALSE};
    case kBondBracketOpen:
    case kBondBracketClose:
        return {{kLineWidthText, nullptr, nullptr, nullptr}, TRUE};
    case kBondDouble:
    case kBondTriple:
    case kBondQuadruple:
    case kBondDoubleDashed:
    case kBondSolidDashed:
    case kBondCrossedDouble:
        return {{kLineWidthText, nullptr, nullptr, kSpacingText}, FALSE};
    default:
        return {{nullptr, nullptr, nullptr, nullptr}, FALSE};
    }
}

// Lists the styles for which the page offers the reversed box; for others ApplyStyleRule disables
// it.
BOOL HasDirection(int nStyle)
{
    for (const int n : {kBondDouble, kBondBoldDouble, kBondArrow, kBondWedge, kBondHollowWedge, kBondDoubleDashed,
                        kBondSolidDashed, kBondHashedWedge, kBondCrossedDouble}) {
        if (n == nStyle)
            return TRUE;
    }
    return FALSE;
}

// Built on the first call and kept for the life of the program, so the registration and each page
// can hold a reference to the same template.
const CDialogTemplate& PageTemplate()
{
    static const CDialogTemplate t = [] {
        constexpr DWORD kPictureList = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL | WS_TABSTOP;
        CDialogTemplate d(u"化学键属性", 250, 190, WS_CHILD | DS_SETFONT);
        d.AddGroupBox(u"化学键", IDC_STATIC, 6, 4, 238, 52);
        d.AddLabel(u"颜色(&C):", IDC_STATIC, 14, 19, 40, 10);
        d.AddPushButton(u"", IDC_CHEM_COLOUR, 56, 16, 60, 14);
        d.AddLabel(u"类型(&C):", IDC_STATIC, 126, 19, 36, 10);
        d.AddComboBox(IDC_CHEM_COMBO, 164, 16, 72, 160, kPictureList);
        d.AddCheckBox(u"圆角", IDC_CHEM_ROUNDED, 56, 37, 50, 10);
        d.AddCheckBox(u"反向", IDC_CHEM_REVERSED, 164, 37, 50, 10);
        d.AddGroupBox(u"尺寸和旋转", IDC_STATIC, 6, 60, 238, 124);
        // Starting texts only; ApplyStyleRule renames the first four for the style, while the two
        // bracket labels keep theirs.
        const WCHAR* arrLabels[kEditCount] = {kLineWidthText,     u"宽线宽度(&D):", u"水平间隔(&T):",
                                              u"垂直间隔(&D):", u"括号高度:",      u"括号头长度:"};
        for (UINT i = 0; i < kEditCount; ++i) {
            // Rows are 18 units apart: the last edit starts at 74 + 5 * 18 = 164 and ends at 178,
            // inside the group box that ends at 184.
            const int y = 74 + 18 * static_cast<int>(i);
            d.AddLabel(arrLabels[i], IDC_CHEM_LABEL_FIRST + i, 14, y + 3, 70, 10);
            d.AddEdit(IDC_CHEM_EDIT_FIRST + i, 90, y, 90, 14);
        }
        return d;
    }();
    return t;
}

// Runs during static initialisation, so the template can be found by its id before any page is
// constructed.
const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_CHEM_BOND_PAGE, &PageTemplate());
    return true;
}();

} // namespace chem_bond_page

BEGIN_MESSAGE_MAP(CCDBondPropertyDlg, CPropertyPage)
    ON_CONTROL_RANGE(EN_KILLFOCUS, chem_bond_page::kLineWidth, chem_bond_page::kBracketArm, OnEditLeft)
    ON_CBN_SELCHANGE(IDC_CHEM_COMBO, OnStyleChosen)
    ON_CBN_CLOSEUP(IDC_CHEM_COMBO, OnStyleListClosed)
    ON_BN_CLICKED(IDC_CHEM_ROUNDED, OnRoundedClicked)
    ON_BN_CLICKED(IDC_CHEM_REVERSED, OnReversedClicked)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CCDBondPropertyDlg::CCDBondPropertyDlg() : CPropertyPage(&chem_bond_page::PageTemplate())
{
    (void)chem_bond_page::g_bRegistered;
    m_nIDTemplate = IDD_CHEM_BOND_PAGE;
}

// Must come before the window is created, because OnInitDialog fills the controls from these
// members. It does not clear m_nChanged.
void CCDBondPropertyDlg::Load(const CCDBondIF& bond)
{
    m_bRounded = bond.HasRoundedEnds();
    m_nStyle = bond.GetStyle();
    m_crColour = bond.GetColor();
    m_nLineWidth = bond.GetLineWidth();
    m_nWideWidth = bond.GetWideWidth();
    m_nFirstSpacing = bond.GetFirstSpacing();
    m_nSecondSpacing = bond.GetSecondSpacing();
    m_bReversed = bond.IsReversed();
    m_nBracketHeight = bond.GetBracketHeight();
    m_nBracketArm = bond.GetBracketArm();
}

// Values without a changed bit are left as the bond has them, so bonds with different widths keep
// them when only the style was edited.
void CCDBondPropertyDlg::Apply(CCDBondIF* pBond) const
{
    if ((m_nChanged & kChangedStyle) != 0)
        pBond->SetStyle(m_nStyle);
    if ((m_nChanged & kChangedRounded) != 0)
        pBond->SetRoundedEnds(m_bRounded);
    if ((m_nChanged & kChangedColour) != 0)
        pBond->SetColor(m_crColour);
    if ((m_nChanged & kChangedLineWidth) != 0)
        pBond->SetLineWidth(m_nLineWidth);
    if ((m_nChanged & kChangedWideWidth) != 0)
        pBond->SetWideWidth(m_nWideWidth);
    // SetSpacings takes both values, so the one not edited is read back from this bond. If both
    // were edited, the second call finds the first already set and keeps it.
    if ((m_nChanged & kChangedFirstSpacing) != 0)
        pBond->SetSpacings(m_nFirstSpacing, pBond->GetSecondSpacing());
    if ((m_nChanged & kChangedSecondSpacing) != 0)
        pBond->SetSpacings(pBond->GetFirstSpacing(), m_nSecondSpacing);
    if ((m_nChanged & kChangedReversed) != 0)
        pBond->SetReversed(m_bReversed);
    if ((m_nChanged & (kChangedBracketHeight | kChangedBracketArm)) != 0) {
        // The untouched half of the bracket's size comes from the bond, not from the page, which
        // may have been loaded from another bond.
        pBond->SetBracket((m_nChanged & kChangedBracketHeight) != 0 ? m_nBracketHeight : pBond->GetBracketHeight(),
                          (m_nChanged & kChangedBracketArm) != 0 ? m_nBracketArm : pBond->GetBracketArm());
    }
}

BOOL CCDBondPropertyDlg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The controls are subclassed before they are given values: the combo fills its list and
    // selects entry 0 while being attached, which would undo an earlier selection.
    m_pickerColour.SubclassDlgItem(IDC_CHEM_COLOUR, this);
    m_comboStyle.SubclassDlgItem(IDC_CHEM_COMBO, this);
    chem_page_fields::SetChecked(m_hWnd, IDC_CHEM_ROUNDED, m_bRounded);
    // The style number is also the index in the list.
    m_comboStyle.SetCurSel(m_nStyle);
    m_pickerColour.SetSelectedColour(m_crColour);
    ShowFields();
    chem_page_fields::SetChecked(m_hWnd, IDC_CHEM_REVERSED, m_bReversed);
    // Setting the selection from code sends no change notification, so the edits have to be
    // matched to the style here.
    ApplyStyleRule(m_nStyle);
    return TRUE;
}

// Rewrites all six edits from the stored values. Widths are shown with two decimals, spacings and
// bracket sizes as whole numbers.
void CCDBondPropertyDlg::ShowFields()
{
    using namespace chem_bond_page;
    chem_page_fields::Show(m_hWnd, kLineWidth, m_nLineWidth, kHundredths, u"%6.2f", IDS_CHEM_UNIT_MM);
    chem_page_fields::Show(m_hWnd, kWideWidth, m_nWideWidth, kHundredths, u"%6.2f", IDS_CHEM_UNIT_MM);
    chem_page_fields::Show(m_hWnd, kFirstSpacing, m_nFirstSpacing, kWhole, u"%6.0f", IDS_CHEM_UNIT_LINE_WIDTH);
    chem_page_fields::Show(m_hWnd, kSecondSpacing, m_nSecondSpacing, kWhole, u"%6.0f", IDS_CHEM_UNIT_LINE_WIDTH);
    chem_page_fields::Show(m_hWnd, kBracketHeight, m_nBracketHeight, kWhole, u"%6.0f", IDS_CHEM_UNIT_MM);
    chem_page_fields::Show(m_hWnd, kBracketArm, m_nBracketArm, kWhole, u"%6.0f", IDS_CHEM_UNIT_MM);
}

void CCDBondPropertyDlg::ApplyStyleRule(int nStyle)
{
    using namespace chem_bond_page;
    property_pages::EnableControl(m_hWnd, IDC_CHEM_REVERSED, HasDirection(nStyle));
    const StyleRule rule = RuleFor(nStyle);
    for (UINT i = 0; i < 4; ++i) {
        const BOOL bOn = rule.apszLabels[i] != nullptr ? TRUE : FALSE;
        // An edit that is off keeps its last label, shown disabled.
        if (bOn)
            ::SetDlgItemTextW(m_hWnd, static_cast<int>(IDC_CHEM_LABEL_FIRST + i), rule.apszLabels[i]);
        property_pages::EnableControl(m_hWnd, IDC_CHEM_LABEL_FIRST + i, bOn);
        property_pages::EnableControl(m_hWnd, IDC_CHEM_EDIT_FIRST + i, bOn);
    }
    for (UINT i = 4; i < kEditCount; ++i) {
        property_pages::EnableControl(m_hWnd, IDC_CHEM_LABEL_FIRST + i, rule.bBracket);
        property_pages::EnableControl(m_hWnd, IDC_CHEM_EDIT_FIRST + i, rule.bBracket);
    }
}

// Runs when an edit loses the focus. The id selects the row: the second spacing edit gives index
// 3.
void CCDBondPropertyDlg::OnEditLeft(UINT nID)
{
    using namespace chem_bond_page;
    struct Field {
        int* pValue;
        int nDivisor;
        UINT nChanged;
    };
    const Field arrFields[kEditCount] = {
        {&m_nLineWidth, kHundredths, kChangedLineWidth},    {&m_nWideWidth, kHundredths, kChangedWideWidth},
        {&m_nFirstSpacing, kWhole, kChangedFirstSpacing},   {&m_nSecondSpacing, kWhole, kChangedSecondSpacing},
        {&m_nBracketHeight, kWhole, kChangedBracketHeight}, {&m_nBracketArm, kWhole, kChangedBracketArm},
    };
    const Field& field = arrFields[nID - kLineWidth];
    if (chem_page_fields::ReadChanged(m_hWnd, nID, field.nDivisor, *field.pValue))
        m_nChanged |= field.nChanged;
    // Replaces what was typed by the stored value in its standard format.
    ShowFields();
}

// Returns -1 when nothing is selected or the combo has no window yet, so callers must allow for a
// negative style.
int CCDBondPropertyDlg::ChosenStyle() const
{
    return m_comboStyle.m_hWnd != nullptr ? m_comboStyle.GetCurSel() : -1;
}

// Adjusts the edits while the user moves through the list; m_nStyle is not stored until the list
// closes or the page is destroyed.
void CCDBondPropertyDlg::OnStyleChosen()
{
    ApplyStyleRule(ChosenStyle());
}

void CCDBondPropertyDlg::OnStyleListClosed()
{
    const int nStyle = ChosenStyle();
    // Choosing the same style again sets no bit, so Apply will not force it on other bonds.
    if (nStyle < 0 || nStyle == m_nStyle)
        return;
    m_nStyle = nStyle;
    m_nChanged |= kChangedStyle;
}

void CCDBondPropertyDlg::OnRoundedClicked()
{
    m_bRounded = chem_page_fields::IsChecked(m_hWnd, IDC_CHEM_ROUNDED);
    // Set on each click, so ticking the box and clearing it again still counts as a change and is
    // written by Apply.
    m_nChanged |= kChangedRounded;
}

void CCDBondPropertyDlg::OnReversedClicked()
{
    m_bReversed = chem_page_fields::IsChecked(m_hWnd, IDC_CHEM_REVERSED);
    m_nChanged |= kChangedReversed;
}

// The child controls still exist while the parent handles WM_DESTROY, so this is the last chance
// to read them.
void CCDBondPropertyDlg::OnDestroy()
{
    if (m_pickerColour.GetSelectedColour() != m_crColour) {
        m_crColour = m_pickerColour.GetSelectedColour();
        m_nChanged |= kChangedColour;
    }
    // Catches a style picked with the keyboard while the list was closed, which sends a selection
    // change but no close-up.
    const int nStyle = ChosenStyle();
    if (nStyle >= 0 && nStyle != m_nStyle) {
        m_nStyle = nStyle;
        m_nChanged |= kChangedStyle;
    }
    CPropertyPage::OnDestroy();
}
