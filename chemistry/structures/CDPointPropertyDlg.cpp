/*
 * Runs the property page that edits an atom's position and dot radius. Load copies the values into
 * members, the fields are filled when the dialog opens, and a field that loses the focus is read
 * back and marks a bit if its value changed. Apply then writes only the marked values to the atom
 * it is given. Load does not touch the controls, so it belongs before the dialog is created.
 */
#include "chemistry/structures/CDPointPropertyDlg.h"

#include "chemistry/structures/CDPointIF.h"
#include "chemistry/structures/ChemPageFields.h"
#include "chemistry/structures/ChemPageIds.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"

namespace chem_point_page {

constexpr UINT kRadius = IDC_CHEM_EDIT_FIRST;
constexpr UINT kX = IDC_CHEM_EDIT_FIRST + 1;
constexpr UINT kY = IDC_CHEM_EDIT_FIRST + 2;
constexpr int kHundredths = 100;

const CDialogTemplate& PageTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"基点属性", 230, 120, WS_CHILD | DS_SETFONT);
        d.AddLabel(u"半径(&R):", IDC_STATIC, 14, 17, 60, 10);
        d.AddEdit(kRadius, 78, 14, 90, 14);
        d.AddLabel(u"X坐标(&X):", IDC_STATIC, 14, 39, 60, 10);
        d.AddEdit(kX, 78, 36, 90, 14);
        d.AddLabel(u"Y座标(&Y):", IDC_STATIC, 14, 61, 60, 10);
        d.AddEdit(kY, 78, 58, 90, 14);
        return d;
    }();
    return t;
}

// Registration runs during static initialisation. PageTemplate builds its object on the first
// call, so the template exists by then whatever the order of initialisation.
const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_CHEM_ATOM_PAGE, &PageTemplate());
    return true;
}();

} // namespace chem_point_page

BEGIN_MESSAGE_MAP(CCDPointPropertyDlg, CPropertyPage)
    ON_EN_KILLFOCUS(chem_point_page::kRadius, OnRadiusLeft)
    ON_EN_KILLFOCUS(chem_point_page::kX, OnXLeft)
    ON_EN_KILLFOCUS(chem_point_page::kY, OnYLeft)
END_MESSAGE_MAP()

CCDPointPropertyDlg::CCDPointPropertyDlg() : CPropertyPage(&chem_point_page::PageTemplate())
{
    (void)chem_point_page::g_bRegistered;
    m_nIDTemplate = IDD_CHEM_ATOM_PAGE;
}

void CCDPointPropertyDlg::Load(const CCDPointIF& atom)
{
    m_x = atom.GetPos().x;
    m_y = atom.GetPos().y;
    m_nRadius = atom.GetDotRadius();
}

void CCDPointPropertyDlg::Apply(CCDPointIF* pAtom) const
{
    // One bit covers both coordinates: a change of X alone writes the loaded Y as well.
    if ((m_nChanged & kChangedPosition) != 0)
        pAtom->SetPos(POINT{m_x, m_y});
    if ((m_nChanged & kChangedRadius) != 0)
        pAtom->SetDotRadius(m_nRadius);
}

BOOL CCDPointPropertyDlg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    ShowFields();
    return TRUE;
}

void CCDPointPropertyDlg::ShowFields()
{
    using namespace chem_point_page;
    // The members hold hundredths of a millimetre, so 250 appears as 2.50.
    chem_page_fields::Show(m_hWnd, kRadius, m_nRadius, kHundredths, u"%6.2f", IDS_CHEM_UNIT_MM);
    chem_page_fields::Show(m_hWnd, kX, m_x, kHundredths, u"%6.2f", IDS_CHEM_UNIT_MM);
    chem_page_fields::Show(m_hWnd, kY, m_y, kHundredths, u"%6.2f", IDS_CHEM_UNIT_MM);
}

void CCDPointPropertyDlg::OnRadiusLeft()
{
    if (chem_page_fields::ReadChanged(m_hWnd, chem_point_page::kRadius, chem_point_page::kHundredths, m_nRadius))
        m_nChanged |= kChangedRadius;
    // All three fields are rewritten even when nothing changed, so typed text returns to the
    // two-decimal form of the stored value.
    ShowFields();
}

void CCDPointPropertyDlg::OnXLeft()
{
    if (chem_page_fields::ReadChanged(m_hWnd, chem_point_page::kX, chem_point_page::kHundredths, m_x))
        m_nChanged |= kChangedPosition;
    ShowFields();
}

void CCDPointPropertyDlg::OnYLeft()
{
    if (chem_page_fields::ReadChanged(m_hWnd, chem_point_page::kY, chem_point_page::kHundredths, m_y))
        m_nChanged |= kChangedPosition;
    ShowFields();
}
