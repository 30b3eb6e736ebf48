/*
 * Builds the settings page from a template made in code and moves five lengths between m_record
 * and their edit fields. OnInitDialog fills the fields from the record, so the record has to be
 * set before the page is created. After that an edit is read back when it loses the focus and is
 * then shown again in the standard format. FieldOf ties control ids to record fields for both
 * directions, and the check box decides whether the spacing edit is enabled.
 */
#include "table/TableAttribNormalPage.h"

#include "graphics/PropertyPageIds.h"
#include "graphics/PropertyPageSupport.h"
#include "mathkit/NumberFields.h"
#include "platform/base/Resource.h"
#include "platform/ui/MessageMap.h"

namespace table_normal_page {

// Record units in one displayed millimetre: a stored 250 shows as 2.50, and reading back uses the
// same factor.
constexpr int kHundredths = 100;
constexpr UINT kLengthIds[] = {kIdcNormalTop, kIdcNormalBottom, kIdcNormalLeft, kIdcNormalRight, kIdcNormalSpacing};

const CDialogTemplate& NormalPageTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"表格设置", 250, 150, WS_CHILD | DS_SETFONT);
        d.AddGroupBox(u"默认单元格边距", IDC_STATIC, 7, 7, 236, 60);
        d.AddLabel(u"上(&T)", IDC_STATIC, 16, 24, 24, 8);
        d.AddEdit(kIdcNormalTop, 42, 22, 70, 14);
        d.AddLabel(u"下(&B)", IDC_STATIC, 130, 24, 24, 8);
        d.AddEdit(kIdcNormalBottom, 156, 22, 70, 14);
        d.AddLabel(u"左(&L)", IDC_STATIC, 16, 44, 24, 8);
        d.AddEdit(kIdcNormalLeft, 42, 42, 70, 14);
        d.AddLabel(u"右(&R)", IDC_STATIC, 130, 44, 24, 8);
        d.AddEdit(kIdcNormalRight, 156, 42, 70, 14);
        d.AddGroupBox(u"默认单元格间距", IDC_STATIC, 7, 74, 236, 40);
        d.AddCheckBox(u"允许调整单元格间距(&S)", kIdcNormalSpacingAllowed, 16, 92, 110, 10);
        d.AddEdit(kIdcNormalSpacing, 156, 90, 70, 14);
        return d;
    }();
    return t;
}

const bool g_bNormalPageRegistered = [] {
    LumoraRegisterDialogTemplate(kIddTableNormalPage, &table_normal_page::NormalPageTemplate());
    return true;
}();

} // namespace table_normal_page



// The range runs from 44050 to 44054, so a new length edit needs an id inside it as well as a case
// in FieldOf and an entry in kLengthIds.
BEGIN_MESSAGE_MAP(CTableAttribNormalPage, CPropertyPage)
    ON_CONTROL_RANGE(EN_KILLFOCUS, kIdcNormalTop, kIdcNormalSpacing, OnLengthLeft)
    ON_BN_CLICKED(kIdcNormalSpacingAllowed, OnSpacingAllowedClicked)
END_MESSAGE_MAP()

CTableAttribNormalPage::CTableAttribNormalPage() : CPropertyPage(&table_normal_page::NormalPageTemplate())
{
    (void)table_normal_page::g_bNormalPageRegistered;
    m_nIDTemplate = kIddTableNormalPage;
}

// Answers a pointer into m_record, or null for an id that is not a length; both callers test for
// null.
int* CTableAttribNormalPage::FieldOf(UINT nID)
{
    switch (nID) {
    case kIdcNormalTop: return &m_record.nTopMargin;
    case kIdcNormalBottom: return &m_record.nBottomMargin;
    case kIdcNormalLeft: return &m_record.nLeftMargin;
    case kIdcNormalRight: return &m_record.nRightMargin;
    case kIdcNormalSpacing: return &m_record.nSpacing;
    default: return nullptr;
    }
}

BOOL CTableAttribNormalPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    for (UINT nID : table_normal_page::kLengthIds)
        ShowLength(nID);
    CheckDlgButton(kIdcNormalSpacingAllowed, m_record.bSpacingAllowed != 0 ? BST_CHECKED : BST_UNCHECKED);
    property_pages::EnableControl(m_hWnd, kIdcNormalSpacing, m_record.bSpacingAllowed != 0);
    return TRUE;
}

void CTableAttribNormalPage::ShowLength(UINT nID)
{
    if (const int* pField = FieldOf(nID))
        SetDlgItemScaled(m_hWnd, static_cast<int>(nID), *pField, u"%6.2f", IDS_UNIT_MM, table_normal_page::kHundredths);
}

void CTableAttribNormalPage::OnLengthLeft(UINT nID)
{
    int* pField = FieldOf(nID);
    if (pField == nullptr)
        return;
    *pField = GetDlgItemScaled(m_hWnd, static_cast<int>(nID), table_normal_page::kHundredths);
    // Showing the stored value again normalises what was typed: 2.5 is stored as 250 and reappears
    // as 2.50.
    ShowLength(nID);
}

void CTableAttribNormalPage::OnSpacingAllowedClicked()
{
    // Only the flag changes; nSpacing keeps its length while the edit is disabled.
    m_record.bSpacingAllowed = IsDlgButtonChecked(kIdcNormalSpacingAllowed) == BST_CHECKED ? 1 : 0;
    property_pages::EnableControl(m_hWnd, kIdcNormalSpacing, m_record.bSpacingAllowed != 0);
}
