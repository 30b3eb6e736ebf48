/*
 * Shows one diagram's page record in edit controls and writes it back on OK. OnInitDialog copies
 * the record into page members and UpdateData moves those to the controls; OnOK goes the opposite
 * way and tells the parent sheet whether the input was valid. While the custom box is off, typing
 * a symbol looks up its shells through a temporary diagram and the shell edits are disabled. While
 * it is on, the typed numbers stand and the lookup is skipped.
 */
#include "chemistry/apparatus/CPNuclearOutEleDlg.h"

#include <cstring>

#include "chemistry/structures/CDTextIF.h"
#include "graphics/PropertyPageIds.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"

namespace cp_nuclear_page {

// Dialog units. Seven edits of width 21 at a step of 27 from 14 end at 14 + 27 * 6 + 21 = 197,
// inside the group box that ends at 206.
constexpr int kShellLabelsY = 124;
constexpr int kShellEditsY = 138;
constexpr int kShellsLeft = 14;
constexpr int kShellStep = 27;

// Built on the first call and kept from then on. Registration and the page's constructor use this
// same object, and building it inside the function makes it ready even during static
// initialisation.
const CDialogTemplate& PageTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"自定义", 213, 157, WS_CHILD | DS_SETFONT);
        d.AddGroupBox(u"请输入元素符号及其角标(&E)", IDC_STATIC, 7, 7, 111, 70);
        d.AddEdit(IDC_NUCLEAR_SYMBOL, 48, 39, 28, 21);
        d.AddEdit(IDC_NUCLEAR_UPPER_LEFT, 18, 30, 21, 12);
        d.AddEdit(IDC_NUCLEAR_UPPER_RIGHT, 85, 30, 21, 12);
        d.AddEdit(IDC_NUCLEAR_LOWER_LEFT, 18, 60, 21, 12);
        d.AddEdit(IDC_NUCLEAR_LOWER_RIGHT, 85, 60, 21, 12);
        d.AddGroupBox(u"各层电子分布", IDC_STATIC, 7, 85, 199, 65);
        d.AddCheckBox(u"自定义", IDC_NUCLEAR_CUSTOM, 12, 104, 40, 10);
        d.AddLabel(u"层数:", IDC_STATIC, 82, 106, 24, 8);
        d.AddEdit(IDC_NUCLEAR_SHELL_COUNT, 107, 104, 31, 12, ES_AUTOHSCROLL | ES_NUMBER);
        static const char16_t* const kNames[CCPNuclearOutElectronIF::kMostShells] = {u"K", u"L", u"M", u"N",
                                                                                    u"O", u"P", u"Q"};
        for (int i = 0; i < CCPNuclearOutElectronIF::kMostShells; ++i) {
            d.AddLabel(kNames[i], IDC_STATIC, kShellsLeft + 7 + kShellStep * i, kShellLabelsY, 8, 8);
            d.AddEdit(kNuclearShellEdits[i], kShellsLeft + kShellStep * i, kShellEditsY, 21, 12, ES_AUTOHSCROLL | ES_NUMBER);
        }
        return d;
    }();
    return t;
}

const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_NUCLEAR_OUT_ELE_PAGE, &PageTemplate());
    return true;
}();

// The text in the ANSI code page, cut to 7 bytes and terminated.
void CopyCut(char (&out)[8], const CString& str)
{
    std::memset(out, 0, sizeof(out));
    const CStringA strAnsi = LabelTextToAnsi(str);
    // At most 7 bytes are copied over the zeros, so the last byte stays the terminator:
    // "ABCDEFGHI" becomes "ABCDEFG".
    std::strncpy(out, strAnsi.GetString(), CCPNuclearOutElectronIF::kTextBytes);
}

CString FromAnsi(const char (&text)[8])
{
    // The ninth byte stays 0 and ends the string even if all 8 bytes of the text are in use.
    char copy[9] = {};
    std::memcpy(copy, text, 8);
    return CString(copy);
}

} // namespace cp_nuclear_page

BEGIN_MESSAGE_MAP(CCPNuclearOutEleDlg, CPropertyPage)
    ON_BN_CLICKED(IDC_NUCLEAR_CUSTOM, OnCustomClicked)
    ON_EN_CHANGE(IDC_NUCLEAR_SYMBOL, OnSymbolChanged)
END_MESSAGE_MAP()

CCPNuclearOutEleDlg::CCPNuclearOutEleDlg() : CPropertyPage(&cp_nuclear_page::PageTemplate())
{
    (void)cp_nuclear_page::g_bRegistered;
    m_nIDTemplate = IDD_NUCLEAR_OUT_ELE_PAGE;
}

void CCPNuclearOutEleDlg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NUCLEAR_SHELL_COUNT, m_nPageShellCount);
    // The range check has to follow the exchange of the same field directly, because MFC puts the
    // focus back on the last control exchanged when a check fails.
    DDV_MinMaxInt(pDX, m_nPageShellCount, 0, CCPNuclearOutElectronIF::kMostShells);
    for (int i = 0; i < CCPNuclearOutElectronIF::kMostShells; ++i)
        DDX_Text(pDX, static_cast<int>(kNuclearShellEdits[i]), m_arrPageShells[i]);
    DDX_Check(pDX, IDC_NUCLEAR_CUSTOM, m_nPageCustom);
    DDX_Text(pDX, IDC_NUCLEAR_SYMBOL, m_strSymbol);
    DDX_Text(pDX, IDC_NUCLEAR_UPPER_LEFT, m_strUpperLeft);
    DDX_Text(pDX, IDC_NUCLEAR_UPPER_RIGHT, m_strUpperRight);
    DDX_Text(pDX, IDC_NUCLEAR_LOWER_LEFT, m_strLowerLeft);
    DDX_Text(pDX, IDC_NUCLEAR_LOWER_RIGHT, m_strLowerRight);
}

BOOL CCPNuclearOutEleDlg::OnInitDialog()
{
    using namespace cp_nuclear_page;
    // The base call comes first, and the members are loaded after it, so a second UpdateData is
    // needed below to show them.
    CPropertyPage::OnInitDialog();
    m_nPageShellCount = m_pageData.shellCount;
    for (int i = 0; i < CCPNuclearOutElectronIF::kMostShells; ++i)
        m_arrPageShells[i] = m_pageData.shellElectrons[i];
    // Brings any nonzero flag to 1, the value the check box exchange expects for a ticked box.
    m_nPageCustom = m_pageData.customFlag != 0 ? 1 : 0;
    m_strSymbol = FromAnsi(m_pageData.symbol);
    m_strUpperLeft = FromAnsi(m_pageData.upperLeft);
    m_strUpperRight = FromAnsi(m_pageData.upperRight);
    m_strLowerLeft = FromAnsi(m_pageData.lowerLeft);
    UpdateData(FALSE);
    EnableShellEdits();
    return TRUE;
}

// Follows m_nPageCustom, so that member must be up to date before the call.
void CCPNuclearOutEleDlg::EnableShellEdits()
{
    const BOOL bEnable = m_nPageCustom != 0 ? TRUE : FALSE;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_NUCLEAR_SHELL_COUNT), bEnable);
    for (UINT nID : kNuclearShellEdits)
        ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(nID)), bEnable);
}

void CCPNuclearOutEleDlg::OnCustomClicked()
{
    // The member is flipped rather than read from the box, and relies on both having started equal
    // in OnInitDialog. Turning custom off leaves the shown numbers alone until the symbol next
    // changes.
    m_nPageCustom = m_nPageCustom != 0 ? 0 : 1;
    EnableShellEdits();
}

// A known symbol fills the shells at once; the lookup's diagram starts without shells, so an
// unknown symbol shows a count of 0.
void CCPNuclearOutEleDlg::OnSymbolChanged()
{
    // The user's own shell numbers must not be overwritten by the lookup.
    if (m_nPageCustom != 0)
        return;
    // Reads just this control. A full UpdateData would validate the other fields, and could raise
    // a message, in the middle of typing.
    GetDlgItemText(static_cast<int>(IDC_NUCLEAR_SYMBOL), m_strSymbol);
    CCPNuclearOutElectronIF lookup;
    (void)lookup.SetElementBySymbol(m_strSymbol);
    m_nPageShellCount = lookup.GetShellCount();
    // All seven edits are refreshed, so numbers left by a longer element are replaced. Typing "Fe"
    // shows 2 and 7 after the "F", then 2, 8, 14 and 2 after the "e".
    for (int i = 0; i < CCPNuclearOutElectronIF::kMostShells; ++i) {
        m_arrPageShells[i] = lookup.GetShellElectrons(i);
        CString str;
        str.Format(u"%d", m_arrPageShells[i]);
        SetDlgItemText(static_cast<int>(kNuclearShellEdits[i]), str);
    }
    CString strCount;
    strCount.Format(u"%d", m_nPageShellCount);
    SetDlgItemText(static_cast<int>(IDC_NUCLEAR_SHELL_COUNT), strCount);
}

// The sheet hears whether the page's data holds; the texts are taken even when it does not.
void CCPNuclearOutEleDlg::OnOK()
{
    using namespace cp_nuclear_page;
    // A page the user never opened has no window and no input, so its record stays as the diagram
    // filled it.
    if (m_hWnd == nullptr)
        return;
    const BOOL bValid = UpdateData(TRUE);
    CopyCut(m_pageData.symbol, m_strSymbol);
    CopyCut(m_pageData.upperLeft, m_strUpperLeft);
    CopyCut(m_pageData.lowerLeft, m_strLowerLeft);
    CopyCut(m_pageData.upperRight, m_strUpperRight);
    m_pageData.shellCount = m_nPageShellCount;
    m_pageData.customFlag = m_nPageCustom;
    // Without the custom flag, ApplyPageData derives the shells from the symbol, so the page's
    // numbers are not stored.
    if (m_nPageCustom != 0) {
        for (int i = 0; i < CCPNuclearOutElectronIF::kMostShells; ++i)
            m_pageData.shellElectrons[i] = m_arrPageShells[i];
    }
    CPropertyPage::OnOK();
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_ATTRIB_PAGE_VALIDITY, 0, bValid ? 1 : 0);
}
