/*
 * Shows a symbol's variant as a checked radio and writes a clicked one straight into the attached
 * block. Attach must come before the dialog opens, as it supplies the block and saves the copy
 * that Restore puts back. The two table helpers take their radios as arguments, so a derived page
 * can reuse them, together with the saved copy, for a table of its own.
 */
#include "physics/PageSwitchDlg.h"

#include <iterator>

#include "physics/GPThreeSwitchIF.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"

namespace page_switch {

const CDialogTemplate& SwitchTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"类型转换", 250, 209, WS_CHILD | DS_SETFONT);
        d.AddLabel(u"类型转换", IDC_STATIC, 4, 9, 40, 8);
        d.AddControl(u"STATIC", u"", IDC_STATIC, SS_ETCHEDHORZ, 45, 11, 205, 1);
        d.AddRadioButton(u"三相开关（关）", IDC_SWITCH_OPEN, 13, 28, 80, 10, true);
        d.AddRadioButton(u"三相开关（开1）", IDC_SWITCH_UPPER, 97, 28, 80, 10);
        d.AddRadioButton(u"三相开关（开2）", IDC_SWITCH_LOWER, 181, 26, 66, 10);
        d.AddRadioButton(u"三级管（外）", IDC_TRIODE_OUTER, 13, 43, 80, 10);
        d.AddRadioButton(u"三级管（内）", IDC_TRIODE_INNER, 97, 43, 80, 10);
        return d;
    }();
    return t;
}

const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_PAGE_SWITCH, &SwitchTemplate());
    return true;
}();

// The range also covers ids of no radio on this page, such as 1241; TakeVariantOfRadio matches no
// row for them and leaves the block unchanged.
constexpr UINT kFirstRadio = IDC_TRIODE_INNER;   // the lowest id of the radios
constexpr UINT kLastRadio = IDC_TRIODE_OUTER;    // the highest

const SymbolVariantRadio kRadios[] = {
    {IDC_SWITCH_OPEN, kSwitchOpen},   {IDC_SWITCH_UPPER, kSwitchUpper}, {IDC_SWITCH_LOWER, kSwitchLower},
    {IDC_TRIODE_OUTER, kTriodeOuter}, {IDC_TRIODE_INNER, kTriodeInner},
};

} // namespace page_switch

BEGIN_MESSAGE_MAP(CPageSwitchDlg, CPropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, page_switch::kFirstRadio, page_switch::kLastRadio, OnVariantRadio)
END_MESSAGE_MAP()

CPageSwitchDlg::CPageSwitchDlg() : CPageSwitchDlg(&page_switch::SwitchTemplate(), IDD_PAGE_SWITCH)
{
    (void)page_switch::g_bRegistered;
}

// For derived pages that bring their own template. The id is assigned in the body because
// m_nIDTemplate belongs to a base class and cannot stand in this initializer list.
CPageSwitchDlg::CPageSwitchDlg(const CDialogTemplate* pTemplate, UINT nIDTemplate) : CPropertyPage(pTemplate)
{
    m_nIDTemplate = nIDTemplate;
}

void CPageSwitchDlg::Attach(SBoxSymbolBlock* pBlock)
{
    // A null block detaches the page: the old copy stays in m_saved, but Restore no longer writes
    // it anywhere.
    m_pBlock = pBlock;
    if (pBlock != nullptr)
        m_saved = *pBlock;
}

void CPageSwitchDlg::Restore()
{
    if (m_pBlock != nullptr)
        *m_pBlock = m_saved;
}

// Reads m_pBlock without testing it, so a caller has to rule out null first, as OnInitDialog does.
void CPageSwitchDlg::CheckVariantRadio(const SymbolVariantRadio* pRadios, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        if (pRadios[i].byVariant == m_pBlock->byVariant)
            CheckDlgButton(static_cast<int>(pRadios[i].nID), BST_CHECKED);
    }
}

void CPageSwitchDlg::TakeVariantOfRadio(const SymbolVariantRadio* pRadios, int nCount, UINT nID)
{
    if (m_pBlock == nullptr)
        return;
    for (int i = 0; i < nCount; ++i) {
        if (pRadios[i].nID == nID)
            m_pBlock->byVariant = pRadios[i].byVariant;
    }
}

BOOL CPageSwitchDlg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (m_pBlock == nullptr)
        return FALSE;
    CheckVariantRadio(page_switch::kRadios, static_cast<int>(std::size(page_switch::kRadios)));
    return TRUE;
}

void CPageSwitchDlg::OnVariantRadio(UINT nID)
{
    TakeVariantOfRadio(page_switch::kRadios, static_cast<int>(std::size(page_switch::kRadios)), nID);
}
