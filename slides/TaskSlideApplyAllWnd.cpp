/*
 * Builds a one-button dialog in code and registers it under the window's IDD during static
 * initialisation. A click is passed to the linked settings window, and is ignored while that link
 * is null or its window does not exist. Background brushes come from the task pane look first and
 * from CDialog when it has none.
 */
#include "slides/TaskSlideApplyAllWnd.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "slides/TaskpanSlideTransitionWnd.h"
#include "slides/TaskPaneLook.h"

namespace slide_apply_all_wnd {

const CDialogTemplate& ApplyAllTemplate()
{
    // Static because registration is handed this object's address.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"", 120, 20, WS_CHILD | DS_SETFONT | DS_CONTROL);
        d.AddPushButton(u"应用于所有幻灯片", kIdcApplyToAllSlides, 4, 3, 112, 14);
        return d;
    }();
    return t;
}

const bool g_bApplyAllTemplateRegistered = [] {
    LumoraRegisterDialogTemplate(CTaskSlideApplyAllWnd::IDD, &ApplyAllTemplate());
    return true;
}();

} // namespace slide_apply_all_wnd

BEGIN_MESSAGE_MAP(CTaskSlideApplyAllWnd, CDialog)
    ON_WM_CTLCOLOR()
    ON_BN_CLICKED(kIdcApplyToAllSlides, OnApplyToAll)
END_MESSAGE_MAP()

CTaskSlideApplyAllWnd::CTaskSlideApplyAllWnd()
{
    (void)slide_apply_all_wnd::g_bApplyAllTemplateRegistered;
    m_nIDTemplate = IDD;
}

void CTaskSlideApplyAllWnd::OnApplyToAll()
{
    // The window lives on the transition page only, so a click means that page is active.
    if (m_pSettings != nullptr && m_pSettings->m_hWnd != nullptr)
        m_pSettings->ApplySettingsToAll();
}

HBRUSH CTaskSlideApplyAllWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (HBRUSH hbr = GetTaskPaneCtlColour(pDC, nCtlColor))
        return hbr;
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
