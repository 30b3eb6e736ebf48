/*
 * Places the value-and-unit child on the page with m_angle as its starting value; GetAngle later
 * reads the result from that child.
 */
#include "dialoglib/DlgSelAngleVar.h"

#include "dialoglib/ValueText.h"

namespace dlg_sel_angle_var {

constexpr UINT kPlaceholder = 13003;

} // namespace dlg_sel_angle_var

BOOL CDlgSelAngleVar::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_var.Init(this, dlg_sel_angle_var::kPlaceholder, m_pBoard, m_angle.byUnit, kQuantityAngle, &m_angle, m_pCurrent);
    return TRUE;
}
