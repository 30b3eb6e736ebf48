/*
 * Goes from the main window to its active document frame and returns that frame's view only if it
 * is a CQLView.
 */
#include "slides/TaskPaneSupport.h"

#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinApp.h"
#include "view/QLView.h"

CView* GetTaskPaneActiveView()
{
    auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (pMain == nullptr || pMain->GetSafeHwnd() == nullptr)
        return nullptr;
    CFrameWnd* pActive = pMain->GetActiveFrame();
    // With no document window open, GetActiveFrame gives back the main frame itself.
    if (pActive == nullptr || pActive == pMain)
        return nullptr;
    return dynamic_cast<CQLView*>(pActive->GetActiveView());
}
