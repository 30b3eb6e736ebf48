/*
 * Edits a private copy of one ellipse's box, angle and mark. Load fills the copy and has to come
 * before the page opens, because OnInitDialog sets the controls from it. The handlers write into
 * the copy and set a bit for their group; Apply then passes on the groups whose bit is set.
 */
#include "chemistry/structures/CDEllipsePropertyDlg.h"

#include "chemistry/structures/CDEllipseIF.h"
#include "chemistry/structures/ChemPageFields.h"
#include "chemistry/structures/ChemPageIds.h"
#include "platform/base/String.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinUser.h"

namespace chem_ellipse_page {

// The five edit ids run on from here as left, top, right, bottom and angle. The template,
// ShowFields and OnSideLeft all index from this id, so their order must stay the same.
constexpr UINT kLeft = IDC_CHEM_EDIT_FIRST;
constexpr UINT kBottom = IDC_CHEM_EDIT_FIRST + 3;
constexpr UINT kAngle = IDC_CHEM_EDIT_FIRST + 4;
constexpr int kHundredths = 100;
// The mark kinds' captions: none, a cross, a bar.
constexpr UINT kMarkCaptions[] = {7024, 7025, 7026};

const CDialogTemplate& PageTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"椭圆属性", 230, 150, WS_CHILD | DS_SETFONT);
        d.AddLabel(u"类型(&Y):", IDC_STATIC, 14, 15, 60, 10);
        d.AddComboBox(IDC_CHEM_COMBO, 78, 12, 90, 60);
        const WCHAR* arrCaptions[] = {u"左边(&L):", u"上边(&T):", u"右边(&R):", u"下边(&B):", u"旋转角度(&A):"};
        for (UINT i = 0; i < 5; ++i) {
            const int y = 36 + 20 * static_cast<int>(i);
            d.AddLabel(arrCaptions[i], IDC_STATIC, 14, y + 3, 60, 10);
            d.AddEdit(kLeft + i, 78, y, 90, 14);
        }
        return d;
    }();
    return t;
}

const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_CHEM_ELLIPSE_PAGE, &PageTemplate());
    return true;
}();

} // namespace chem_ellipse_page

BEGIN_MESSAGE_MAP(CCDEllipsePropertyDlg, CPropertyPage)
    ON_CONTROL_RANGE(EN_KILLFOCUS, chem_ellipse_page::kLeft, chem_ellipse_page::kBottom, OnSideLeft)
    ON_EN_KILLFOCUS(chem_ellipse_page::kAngle, OnAngleLeft)
    ON_CBN_SELCHANGE(IDC_CHEM_COMBO, OnMarkChosen)
END_MESSAGE_MAP()

CCDEllipsePropertyDlg::CCDEllipsePropertyDlg() : CPropertyPage(&chem_ellipse_page::PageTemplate())
{
    (void)chem_ellipse_page::g_bRegistered;
    m_nIDTemplate = IDD_CHEM_ELLIPSE_PAGE;
}

void CCDEllipsePropertyDlg::Load(const CCDEllipseIF& ellipse)
{
    m_rc = ellipse.GetRect();
    m_nAngle = ellipse.GetAngle();
    m_nMark = ellipse.GetMark();
    m_nChanged = 0;
}

// With just the angle edited the bits are 2, so two ellipses get the same angle and each keeps its
// own box and mark. The bits are not cleared, so the call can be repeated.
void CCDEllipsePropertyDlg::Apply(CCDEllipseIF* pEllipse) const
{
    if ((m_nChanged & kChangedRect) != 0)
        pEllipse->SetRect(m_rc);
    if ((m_nChanged & kChangedAngle) != 0)
        pEllipse->SetAngle(m_nAngle);
    if ((m_nChanged & kChangedMark) != 0)
        pEllipse->SetMark(m_nMark);
}

BOOL CCDEllipsePropertyDlg::OnInitDialog()
{
    using namespace chem_ellipse_page;
    CPropertyPage::OnInitDialog();
    // Captions are added in mark order, so the list index serves as the mark value. CB_SETCURSEL
    // sends no CBN_SELCHANGE, which means that setting up the list does not count as a change.
    for (const UINT nCaption : kMarkCaptions) {
        CString strCaption;
        strCaption.LoadString(nCaption);
        ::SendDlgItemMessageW(m_hWnd, IDC_CHEM_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strCaption.GetString()));
    }
    ::SendDlgItemMessageW(m_hWnd, IDC_CHEM_COMBO, CB_SETCURSEL, static_cast<WPARAM>(m_nMark), 0);
    ShowFields();
    return TRUE;
}

void CCDEllipsePropertyDlg::ShowFields()
{
    using namespace chem_ellipse_page;
    const int arrSides[] = {m_rc.left, m_rc.top, m_rc.right, m_rc.bottom};
    for (UINT i = 0; i < 4; ++i)
        chem_page_fields::Show(m_hWnd, kLeft + i, arrSides[i], kHundredths, u"%6.2f", IDS_CHEM_UNIT_MM);
    chem_page_fields::Show(m_hWnd, kAngle, m_nAngle, kHundredths, u"%6.2f", IDS_CHEM_UNIT_DEGREE);
}

void CCDEllipsePropertyDlg::OnSideLeft(UINT nID)
{
    using namespace chem_ellipse_page;
    LONG* arrSides[] = {&m_rc.left, &m_rc.top, &m_rc.right, &m_rc.bottom};
    int nValue = static_cast<int>(*arrSides[nID - kLeft]);
    if (chem_page_fields::ReadChanged(m_hWnd, nID, kHundredths, nValue)) {
        *arrSides[nID - kLeft] = nValue;
        m_nChanged |= kChangedRect;
    }
    // Rewrites all the fields, so text that ReadChanged did not take is replaced by the value
    // still held.
    ShowFields();
}

void CCDEllipsePropertyDlg::OnAngleLeft()
{
    if (chem_page_fields::ReadChanged(m_hWnd, chem_ellipse_page::kAngle, chem_ellipse_page::kHundredths, m_nAngle))
        m_nChanged |= kChangedAngle;
    ShowFields();
}

void CCDEllipsePropertyDlg::OnMarkChosen()
{
    const auto nChosen = static_cast<int>(::SendDlgItemMessageW(m_hWnd, IDC_CHEM_COMBO, CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL gives -1 with nothing chosen. Picking the mark already held sets no bit, so it
    // is not spread to other ellipses.
    if (nChosen < 0 || nChosen == m_nMark)
        return;
    m_nMark = nChosen;
    m_nChanged |= kChangedMark;
}
