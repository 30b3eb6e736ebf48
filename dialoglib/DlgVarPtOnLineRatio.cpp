/*
 * Creates the ratio's choice once the page's window exists, since the child needs it as parent.
 */
#include "dialoglib/DlgVarPtOnLineRatio.h"

namespace dlg_var_pt_on_line_ratio {

constexpr UINT kPlaceholder = 1800;

} // namespace dlg_var_pt_on_line_ratio

BOOL CDlgVarPtOnLineRatio::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_var.Init(this, dlg_var_pt_on_line_ratio::kPlaceholder, m_pBoard, &m_ratio, nullptr);
    return TRUE;
}
