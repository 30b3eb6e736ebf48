/*
 * Three child dialogs serve two coordinate systems: m_first is used in both, while m_second and
 * m_angle lie on the same placeholder and ShowSystem shows the one that fits m_nSystem. All of
 * them exist from OnInitDialog on, so switching back and forth keeps what was entered in each.
 */
#include "dialoglib/DlgVarPoint.h"

#include "dialoglib/ValueText.h"
#include "platform/base/Resource.h"
#include "platform/ui/WinUser.h"

namespace dlg_var_point {

constexpr int kRectangularRadio = 44200;
constexpr int kPolarRadio = 44201;
constexpr int kFirstGroup = 1803;
constexpr int kSecondGroup = 1802;
constexpr UINT kFirstPlaceholder = 1800;
constexpr UINT kSecondPlaceholder = 1801;
constexpr UINT IDS_ABSCISSA = 3388;
constexpr UINT IDS_ORDINATE = 3389;
constexpr UINT IDS_POLAR_RADIUS = 28044;
constexpr UINT IDS_POLAR_ANGLE = 28045;

} // namespace dlg_var_point

BEGIN_MESSAGE_MAP(CDlgVarPoint, CPropertyPage)
    ON_BN_CLICKED(dlg_var_point::kRectangularRadio, OnRectangular)
    ON_BN_CLICKED(dlg_var_point::kPolarRadio, OnPolar)
END_MESSAGE_MAP()

BOOL CDlgVarPoint::OnInitDialog()
{
    using namespace dlg_var_point;
    CPropertyPage::OnInitDialog();
    m_first.Init(this, kFirstPlaceholder, m_pBoard, &m_x, nullptr);
    m_second.Init(this, kSecondPlaceholder, m_pBoard, &m_y, nullptr);
    // The placeholder was only hidden for m_second, so its position can be used again. Both
    // children start from m_y.
    m_angle.Init(this, kSecondPlaceholder, m_pBoard, m_y.byUnit, kQuantityAngle, &m_y, nullptr);
    // Creation leaves both overlapping children visible; this call hides one of them.
    ShowSystem();
    return TRUE;
}

void CDlgVarPoint::ShowSystem()
{
    using namespace dlg_var_point;
    const bool bPolar = m_nSystem == kPolar;
    ::CheckRadioButton(m_hWnd, kRectangularRadio, kPolarRadio, bPolar ? kPolarRadio : kRectangularRadio);
    ::SetDlgItemTextW(m_hWnd, kFirstGroup, LoadText(bPolar ? IDS_POLAR_RADIUS : IDS_ABSCISSA).GetString());
    ::SetDlgItemTextW(m_hWnd, kSecondGroup, LoadText(bPolar ? IDS_POLAR_ANGLE : IDS_ORDINATE).GetString());
    ::ShowWindow(m_second.GetSafeHwnd(), bPolar ? SW_HIDE : SW_SHOW);
    ::ShowWindow(m_angle.GetSafeHwnd(), bPolar ? SW_SHOW : SW_HIDE);
}

void CDlgVarPoint::OnRectangular()
{
    m_nSystem = kRectangular;
    ShowSystem();
}

void CDlgVarPoint::OnPolar()
{
    m_nSystem = kPolar;
    ShowSystem();
}

PGVARPARAM CDlgVarPoint::GetY() const
{
    // The polar case replaces just the number, variable and unit; the record's other fields still
    // come from m_second.
    PGVARPARAM y = m_second.GetPlainResult();
    if (m_nSystem == kPolar) {
        const PGVARPARAM angle = m_angle.GetResult();
        y.dValue = angle.dValue;
        y.pVariable = angle.pVariable;
        y.byUnit = angle.byUnit;
    }
    return y;
}
