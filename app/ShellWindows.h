#pragma once
// What start-up needs of the windows of the shell: the child frame and view classes of the
// document template, the main frame, its auto-save timer and its teaching mode. The stand-ins
// here are a plain MDI main frame that opens a handed-over path and runs the auto-save timer,
// a plain child frame and a view that draws nothing.
// FIXME: CMainFrame, CChildFrame and CQLView replace the stand-ins when the main-frame,
// child-frame and editing-view issues land.

#include "platform/base/WinTypes.h"
#include "platform/ui/MDIChildWndEx.h"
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

// The stand-ins' windows.
CShellWindows& GetStandInShellWindows();

class CStandInMainFrame : public CMDIFrameWndEx {
    DECLARE_DYNCREATE(CStandInMainFrame)
public:
    CStandInMainFrame() = default;
    // The path a second start handed over; empty when none is waiting.
    LPCWSTR GetPendingPath() const { return m_szPendingPath; }

protected:
    BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyData);
    void OnOpenHandedOverPath();
    void OnTimer(UINT_PTR nIDEvent);

    WCHAR m_szPendingPath[kPendingPathChars] = {};

    DECLARE_MESSAGE_MAP()
};

class CStandInChildFrame : public CMDIChildWndEx {
    DECLARE_DYNCREATE(CStandInChildFrame)
public:
    CStandInChildFrame() = default;
};

class CStandInView : public CView {
    DECLARE_DYNCREATE(CStandInView)
public:
    CStandInView() = default;
    void OnDraw(CDC*) override {}
};
