#include "app/ShellWindows.h"

#include <algorithm>

#include "app/AutoSave.h"
#include "app/QLApp.h"
#include "app/QLDoc.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinMessages.h"

namespace {

class CStandInShellWindows : public CShellWindows {
public:
    CRuntimeClass* GetChildFrameClass() override { return RUNTIME_CLASS(CStandInChildFrame); }
    CRuntimeClass* GetViewClass() override { return RUNTIME_CLASS(CStandInView); }
    CMDIFrameWndEx* CreateMainFrame() override
    {
        auto* pFrame = new CStandInMainFrame;
        if (!pFrame->LoadFrame(kIdrMainFrame, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
            return nullptr;  // a frame that failed to load deletes itself
        return pFrame;
    }
    void StartAutoSaveTimer(CMDIFrameWndEx& frame, int nIntervalMs) override
    {
        frame.SetTimer(kAutoSaveTimerId, static_cast<UINT>(nIntervalMs));
    }
    BOOL IsTeachingMode(CMDIFrameWndEx&) override { return FALSE; }
};

} // namespace

CShellWindows& GetStandInShellWindows()
{
    static CStandInShellWindows s_windows;
    return s_windows;
}

IMPLEMENT_DYNCREATE(CStandInMainFrame, CMDIFrameWndEx)
IMPLEMENT_DYNCREATE(CStandInChildFrame, CMDIChildWndEx)
IMPLEMENT_DYNCREATE(CStandInView, CView)

BEGIN_MESSAGE_MAP(CStandInMainFrame, CMDIFrameWndEx)
    ON_WM_COPYDATA()
    ON_WM_TIMER()
    ON_COMMAND(kIdOpenHandedOverPath, OnOpenHandedOverPath)
END_MESSAGE_MAP()

BOOL CStandInMainFrame::OnCopyData(CWnd* /*pWnd*/, COPYDATASTRUCT* pCopyData)
{
    std::fill(std::begin(m_szPendingPath), std::end(m_szPendingPath), WCHAR(0));
    if (pCopyData == nullptr || pCopyData->dwData != kIdOpenHandedOverPath || pCopyData->lpData == nullptr)
        return FALSE;
    // A name that would not fit with its terminator is dropped whole, never cut.
    const size_t nUnits = pCopyData->cbData / sizeof(WCHAR);
    if (nUnits == 0 || nUnits >= static_cast<size_t>(kPendingPathChars))
        return FALSE;
    const auto* pUnits = static_cast<const WCHAR*>(pCopyData->lpData);
    std::copy(pUnits, pUnits + nUnits, m_szPendingPath);
    return TRUE;
}

void CStandInMainFrame::OnOpenHandedOverPath()
{
    if (m_szPendingPath[0] == 0)
        return;
    const CString strPath(m_szPendingPath);
    std::fill(std::begin(m_szPendingPath), std::end(m_szPendingPath), WCHAR(0));
    if (CWinApp* pApp = AfxGetApp())
        pApp->OpenDocumentFile(strPath);
}

void CStandInMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    CQLApp* pApp = GetQLApp();
    if (nIDEvent != kAutoSaveTimerId || pApp == nullptr) {
        CMDIFrameWndEx::OnTimer(nIDEvent);
        return;
    }
    pApp->AutoSaveAllDocuments();
}
