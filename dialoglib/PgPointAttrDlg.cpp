/*
 * Edits a point's radius and colour on a property page whose template is built in memory. The
 * radius is held as whole hundredths of the displayed unit: typing is parsed into it at each
 * change, and leaving the edit rewrites the text from it. The colour dialog supplies the colour,
 * which OnPaint draws over the swatch. Cancel puts back the values kept in the second pair of
 * members.
 */
#include "dialoglib/PgPointAttrDlg.h"

#include <cmath>

#include "platform/base/Number.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"

namespace pg_point_attr {

constexpr UINT kIdsMillimetreUnit = 5026;

const CDialogTemplate& PointAttrTemplate()
{
    // Built on first use and kept until the program ends, so the address passed to the base
    // constructors stays valid for each page.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"设置点的属性", 200, 120, DS_SETFONT | DS_CONTROL | WS_CHILD);
        d.AddGroupBox(u"大小", IDC_STATIC, 7, 7, 186, 40);
        d.AddLabel(u"点的半径", IDC_STATIC, 17, 24, 40, 10);
        d.AddEdit(IDC_PG_POINT_RADIUS, 62, 22, 80, 13);
        d.AddGroupBox(u"颜色", IDC_STATIC, 7, 54, 186, 44);
        d.AddLabel(u"颜色", IDC_STATIC, 17, 73, 30, 10);
        d.AddControl(u"STATIC", u"", IDC_PG_POINT_SWATCH, SS_BLACKFRAME, 52, 70, 50, 14);
        d.AddPushButton(u"改变", IDC_PG_POINT_CHANGE, 112, 70, 50, 14);
        return d;
    }();
    return t;
}

} // namespace pg_point_attr

IMPLEMENT_DYNCREATE(CPgPointAttrDlg, CPropertyPage)

BEGIN_MESSAGE_MAP(CPgPointAttrDlg, CPropertyPage)
    ON_WM_PAINT()
    ON_EN_CHANGE(IDC_PG_POINT_RADIUS, OnRadiusChanged)
    ON_EN_KILLFOCUS(IDC_PG_POINT_RADIUS, ShowRadius)
    ON_BN_CLICKED(IDC_PG_POINT_CHANGE, OnChangeColour)
END_MESSAGE_MAP()

CPgPointAttrDlg::CPgPointAttrDlg() : CPropertyPage(&pg_point_attr::PointAttrTemplate())
{
    m_nIDTemplate = IDD_PG_POINT_ATTR;
}

CPgPointAttrDlg::CPgPointAttrDlg(DWORD dwRadius, COLORREF crColor, UINT nIDCaption)
    : CPropertyPage(&pg_point_attr::PointAttrTemplate(), nIDCaption), m_dwRadius(dwRadius), m_crColor(crColor),
      m_dwKeptRadius(dwRadius), m_crKeptColor(crColor)
{
    m_nIDTemplate = IDD_PG_POINT_ATTR;
}

CString CPgPointAttrDlg::FormatRadius(DWORD dwRadius)
{
    CString strUnit, strText;
    strUnit.LoadString(pg_point_attr::kIdsMillimetreUnit);
    // One decimal is shown, so 1234 reads 12.3; the stored value keeps its last digit.
    strText.Format(u"%.1lf", dwRadius / 100.0);
    return strText + strUnit;
}

DWORD CPgPointAttrDlg::ParseRadius(const CString& strText)
{
    const float fValue = std::fabs(static_cast<float>(WcsToDouble(strText, nullptr)));
    // The sign was dropped and the cast below truncates: -2.5 gives 250 and 1.239 gives 123. The
    // negated comparison also catches NaN, which ends as 0.
    const double dScaled = static_cast<double>(fValue) * 100.0;
    // A number past the field's range is held at its end rather than wrapped.
    if (!(dScaled < 4294967295.0))
        return dScaled >= 4294967295.0 ? 0xFFFFFFFFu : 0;
    return static_cast<DWORD>(dScaled);
}

BOOL CPgPointAttrDlg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    ShowRadius();
    return TRUE;
}

void CPgPointAttrDlg::ShowRadius()
{
    // Setting the text raises EN_CHANGE at once. Without the flag OnRadiusChanged would parse the
    // rounded text and turn 1234 into 1230.
    m_bShowing = TRUE;
    SetDlgItemText(IDC_PG_POINT_RADIUS, FormatRadius(m_dwRadius));
    m_bShowing = FALSE;
}

void CPgPointAttrDlg::OnRadiusChanged()
{
    if (m_bShowing)
        return;
    CString strText;
    GetDlgItemText(IDC_PG_POINT_RADIUS, strText);
    m_dwRadius = ParseRadius(strText);
}

void CPgPointAttrDlg::OnChangeColour()
{
    CColorDialog dlg(m_crColor, CC_FULLOPEN, this);
    if (dlg.DoModal() != IDOK)
        return;
    m_crColor = dlg.GetColor();
    // The swatch shows the new colour at once.
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    ::UpdateWindow(m_hWnd);
}

void CPgPointAttrDlg::OnPaint()
{
    // Constructed before the early return, because BeginPaint validates the window; otherwise
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    HWND hSwatch = ::GetDlgItem(m_hWnd, IDC_PG_POINT_SWATCH);
    if (hSwatch == nullptr)
        return;
    CRect rc;
    ::GetWindowRect(hSwatch, &rc);
    ScreenToClient(&rc);
    CBrush brush(m_crColor);
    dc.FillRect(&rc, &brush);
    CBrush black(RGB(0, 0, 0));
    dc.FrameRect(&rc, &black);
}

void CPgPointAttrDlg::OnCancel()
{
    m_dwRadius = m_dwKeptRadius;
    m_crColor = m_crKeptColor;
    CPropertyPage::OnCancel();
}
