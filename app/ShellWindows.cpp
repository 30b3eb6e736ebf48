/*
 * Supplies the application shell with this program's own window classes: child frame, view and
 * main frame. It also starts the auto-save timer and answers the teaching mode from the frame's
 * full-screen state. One shared object serves every caller.
 */
#include "app/ShellWindows.h"

#include "app/AutoSave.h"
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "platform/ui/MessageMap.h"
#include "view/QLView.h"

namespace {

class CProgramShellWindows : public CShellWindows {
public:
    CRuntimeClass* GetChildFrameClass() override { return RUNTIME_CLASS(CChildFrame); }
    CRuntimeClass* GetViewClass() override { return RUNTIME_CLASS(CQLView); }
    CMDIFrameWndEx* CreateMainFrame() override
    {
        auto* pFrame = new CMainFrame;
        if (!pFrame->LoadFrame(kIdrMainFrame, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
            return nullptr;  // a frame that failed to load deletes itself
        return pFrame;
    }
    void StartAutoSaveTimer(CMDIFrameWndEx& frame, int nIntervalMs) override
    {
        // A CMainFrame starts the timer through its own method; any other frame gets a plain
        // window timer with the same id and interval.
        if (auto* pFrame = dynamic_cast<CMainFrame*>(&frame))
            pFrame->StartAutoSaveTimer(kAutoSaveTimerId, static_cast<UINT>(nIntervalMs));
        else
            frame.SetTimer(kAutoSaveTimerId, static_cast<UINT>(nIntervalMs));
    }
    BOOL IsTeachingMode(CMDIFrameWndEx& frame) override { return frame.IsFullScreen(); }
};

} // namespace

CShellWindows& GetStandInShellWindows()
{
    // Made on the first call and alive until the program ends, so callers may keep the reference
    // but must not delete it.
    static CProgramShellWindows s_windows;
    return s_windows;
}

IMPLEMENT_DYNCREATE(CStandInView, CView)
