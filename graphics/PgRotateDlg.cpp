/*
 * Edits one angle in a text field and writes it to the caller's variable as it is typed.
 * OnAngleChanged parses the text into hundredths of a degree, and ShowAngle formats the target
 * again when the page opens or the field loses the focus. The page never restores the old value
 * itself; GetInitialValue gives the owner what it needs for that.
 */
#include "graphics/PgRotateDlg.h"

#include <cmath>

#include "platform/base/Number.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowDC.h"

namespace pg_rotate_page {

constexpr int kFullTurn = 36000;  // 1/100 degree
constexpr float kHundredths = 100.0f;

const CDialogTemplate& RotateTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"旋转", 169, 66, WS_CHILD | DS_SETFONT);
        d.AddGroupBox(u"旋转角度", IDC_STATIC, 7, 7, 155, 52);
        d.AddLabel(u"与水平向右射线夹角 :", IDC_STATIC, 16, 29, 78, 8);
        d.AddEdit(IDC_PG_ROTATE_ANGLE, 96, 27, 44, 13, ES_AUTOHSCROLL);
        d.AddLabel(u"度", IDC_STATIC, 144, 29, 12, 8);
        return d;
    }();
    return t;
}

const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_PG_ROTATE, &RotateTemplate());
    return true;
}();

} // namespace pg_rotate_page

BEGIN_MESSAGE_MAP(CPgRotateDlg, CPropertyPage)
    ON_WM_PAINT()
    ON_EN_CHANGE(IDC_PG_ROTATE_ANGLE, OnAngleChanged)
    ON_EN_KILLFOCUS(IDC_PG_ROTATE_ANGLE, OnAngleLeft)
END_MESSAGE_MAP()

CPgRotateDlg::CPgRotateDlg() : CPropertyPage(&pg_rotate_page::RotateTemplate())
{
    (void)pg_rotate_page::g_bRegistered;
    m_nIDTemplate = IDD_PG_ROTATE;
}

CPgRotateDlg::CPgRotateDlg(int* pAngle) : CPgRotateDlg()
{
    m_pAngle = pAngle;
    // Without a target the initial value stays 0, the field stays empty and typing stores nothing.
    if (pAngle != nullptr)
        m_nInitial = *pAngle;
}

int CPgRotateDlg::NormaliseAngle(long long nAngle)
{
    long long n = nAngle % pg_rotate_page::kFullTurn;
    if (n < 0)
        n += pg_rotate_page::kFullTurn;
    return static_cast<int>(n);
}

int CPgRotateDlg::ParseAngle(const CString& strText)
{
    LPCWSTR pszEnd = nullptr;
    const float fDegrees = static_cast<float>(WcsToDouble(strText.GetString(), &pszEnd));
    // "12.345" becomes about 1234.5 and is cut to 1234; "-90" becomes -9000 and is normalised to
    // 27000. The limit of 2.0e9 lies below the largest int, so the cast to int further down stays
    // defined.
    const float fHundredths = fDegrees * pg_rotate_page::kHundredths;
    // Out of the int range (or not a number) the angle counts as nothing typed.
    if (!std::isfinite(fHundredths) || std::fabs(fHundredths) >= 2.0e9f)
        return 0;
    return NormaliseAngle(static_cast<long long>(static_cast<int>(fHundredths)));
}

CString CPgRotateDlg::FormatAngle(int nAngle)
{
    CString strText;
    // One decimal is shown, so a stored 1234 reads as 12.3.
    strText.Format(u"%.1lf", NormaliseAngle(nAngle) / 100.0);
    return strText;
}

BOOL CPgRotateDlg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    ShowAngle();
    return TRUE;
}

void CPgRotateDlg::ShowAngle()
{
    if (m_pAngle == nullptr)
        return;
    // The flag stops OnAngleChanged from parsing the rounded text, which would turn a stored 1234
    // into 1230.
    m_bShowing = TRUE;
    SetDlgItemText(static_cast<int>(IDC_PG_ROTATE_ANGLE), FormatAngle(*m_pAngle));
    m_bShowing = FALSE;
}

void CPgRotateDlg::OnAngleChanged()
{
    if (m_bShowing || m_pAngle == nullptr)
        return;
    CString strText;
    GetDlgItemText(static_cast<int>(IDC_PG_ROTATE_ANGLE), strText);
    *m_pAngle = ParseAngle(strText);
}

void CPgRotateDlg::OnAngleLeft() { ShowAngle(); }

// Draws nothing, but creating and destroying the paint DC validates the update region, which ends
// the WM_PAINT requests.
void CPgRotateDlg::OnPaint() { CPaintDC dc(this); }
