// The task pane's input filter: a click, a key or the wheel in the pane stops a preview that
// plays in the editing view, and Enter and Escape stop at the pane so that its dialogs stay.

#include "slides/TaskPane.h"

#include "animation/XAnimationAct.h"
#include "platform/ui/WinMessages.h"

namespace task_pane_input {
// The non-client right and middle button downs, which the platform does not name.
constexpr UINT kMsgNcRButtonDown = 0x00A4;
constexpr UINT kMsgNcMButtonDown = 0x00A7;
} // namespace task_pane_input

BOOL CTaskPane::StopsPreview(UINT nMessage)
{
    switch (nMessage) {
    case WM_NCLBUTTONDOWN:
    case task_pane_input::kMsgNcRButtonDown:
    case task_pane_input::kMsgNcMButtonDown:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_SYSCOMMAND:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MOUSEWHEEL: return TRUE;
    default: return FALSE;
    }
}

BOOL CTaskPane::PreTranslateMessage(MSG* pMsg)
{
    if (StopsPreview(pMsg->message)) {
        CXAnimationAct* pRunner = GetAnimationAct();
        if (pRunner != nullptr && pRunner->IsShowActive() && pRunner->GetShowMode() != kShowFullScreen)
            pRunner->EndShow();
    }
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CMFCTasksPane::PreTranslateMessage(pMsg);
}
