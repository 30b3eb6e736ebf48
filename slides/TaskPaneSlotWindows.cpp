// FIXME: the stand-ins of the task pane's slide windows and their templates; the real windows
// replace this file when they land.

#include "slides/TaskPaneSlotWindows.h"

#include "platform/gdi/DC.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowDC.h"

namespace task_pane_slot_windows {
namespace {

// Empty child templates of the heights the pages give these windows (dialog units).
const CDialogTemplate& SlotTemplate(int cy)
{
    static const CDialogTemplate s_templates[] = {
        CDialogTemplate(u"", 120, 60, WS_CHILD | DS_SETFONT), CDialogTemplate(u"", 120, 16, WS_CHILD | DS_SETFONT),
        CDialogTemplate(u"", 120, 20, WS_CHILD | DS_SETFONT), CDialogTemplate(u"", 120, 120, WS_CHILD | DS_SETFONT)};
    for (const CDialogTemplate& t : s_templates)
        if (t.m_rcDlu.Height() == cy)
            return t;
    return s_templates[0];
}

const bool g_bSlotTemplatesRegistered = [] {
    LumoraRegisterDialogTemplate(CTaskpanSlideTransitionWnd::IDD, &SlotTemplate(60));
    LumoraRegisterDialogTemplate(CTaskSlideApplyAllWnd::IDD, &SlotTemplate(16));
    LumoraRegisterDialogTemplate(CTaskSlidePlayWnd::IDD, &SlotTemplate(20));
    LumoraRegisterDialogTemplate(CTaskSlideActionWnd::IDD, &SlotTemplate(120));
    return true;
}();

} // namespace
} // namespace task_pane_slot_windows

BEGIN_MESSAGE_MAP(CTaskPaneSlotCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CTaskPaneSlotCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    LPCWSTR pszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    return CWnd::Create(pszClass, u"", dwStyle, rect, pParentWnd, nID);
}

void CTaskPaneSlotCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, CMFCVisualManager::GetInstance()->m_clrTaskGroupBack);
}
