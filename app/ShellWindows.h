#pragma once
// What start-up needs of the windows of the shell: the child frame and view classes of the
// document template, the main frame, its auto-save timer and its teaching mode. The program's
// own windows are the main frame CMainFrame, the child frame CChildFrame and the editing view
// CQLView. The stand-in view, which draws nothing, is left for tests that need a plain view.

#include "platform/base/WinTypes.h"
#include "platform/ui/MDIFrameWndEx.h"
#include "platform/ui/View.h"

struct CRuntimeClass;

constexpr UINT kIdrMainFrame = 119;
constexpr UINT kIdrDocumentTemplate = 122;
constexpr UINT kIdOpenHandedOverPath = 35436;
constexpr UINT kIdTeachingMode = 32978;
constexpr int kPendingPathChars = 260;

class CShellWindows {
public:
    virtual ~CShellWindows() = default;
    virtual CRuntimeClass* GetChildFrameClass() = 0;
    virtual CRuntimeClass* GetViewClass() = 0;
    // The main frame loaded from resource 119; null when it could not be made.
    virtual CMDIFrameWndEx* CreateMainFrame() = 0;
    virtual void StartAutoSaveTimer(CMDIFrameWndEx& frame, int nIntervalMs) = 0;
    virtual BOOL IsTeachingMode(CMDIFrameWndEx& frame) = 0;
};

// The program's windows.
CShellWindows& GetStandInShellWindows();

class CStandInView : public CView {
    DECLARE_DYNCREATE(CStandInView)
public:
    CStandInView() = default;
    void OnDraw(CDC*) override {}
};
