#include "program/EditorApp.h"

#include <iostream>

#include "platform/ui/Wnd.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowRender.h"

CEditorApp::CEditorApp(std::string strScreenshot, CShellWindows* pWindows)
    : CQLApp(pWindows), m_strScreenshot(std::move(strScreenshot))
{
}

BOOL CEditorApp::OnIdle(LONG lCount)
{
    const BOOL bMore = CQLApp::OnIdle(lCount);
    // The first idle moment comes after the shown frame has had its paint and the command
    // states of its bars their update.
    if (m_strScreenshot.empty() || m_bScreenshotTaken || lCount != 0)
        return bMore;
    CWnd* pMain = m_pMainWnd;
    if (pMain == nullptr || pMain->GetSafeHwnd() == nullptr || !pMain->IsWindowVisible())
        return bMore;
    m_bScreenshotTaken = TRUE;
    const BOOL bWritten = TakeScreenshot();
    AfxPostQuitMessage(bWritten ? 0 : kScreenshotFailedExitCode);
    return FALSE;
}

BOOL CEditorApp::TakeScreenshot()
{
    m_pMainWnd->UpdateWindow();
    if (!LumoraSaveWindowPng(m_pMainWnd->GetSafeHwnd(), m_strScreenshot.c_str())) {
        std::cerr << m_strScreenshot << ": the screenshot could not be written\n";
        return FALSE;
    }
    std::cout << m_strScreenshot << '\n';
    return TRUE;
}
