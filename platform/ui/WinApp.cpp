/*
 * Runs the application's message loop and keeps the pointer to the application object. AfxWinRun
 * initialises the application and enters Run, which does idle work while the queue is empty and
 * otherwise pumps messages, each offered to PreTranslateMessage before it is dispatched. Run,
 * PumpMessage and ExitInstance share m_msgCur, so the message that ends the loop also supplies the
 * exit code. The Afx functions reach the application through the pointer its constructor
 * registers.
 */
#include "platform/ui/WinApp.h"

#include <cstdlib>
#include <cstring>

#include "platform/base/Memory.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Resource.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/RecentFileList.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/Wnd.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace lumora::winapp {
namespace {

// Returns a reference, so the constructor and destructor write the same pointer that AfxGetApp
// reads.
CWinApp*& TheApp()
{
    static CWinApp* pApp = nullptr;
    return pApp;
}

// The count includes the terminator: "abc" copies four characters. Null comes back for a null
// input or a failed allocation.
LPCWSTR Duplicate(LPCWSTR psz)
{
    if (!psz)
        return nullptr;
    const size_t n = std::char_traits<WCHAR>::length(psz) + 1;
    auto* p = static_cast<WCHAR*>(std::malloc(n * sizeof(WCHAR)));
    if (p)
        std::memcpy(p, psz, n * sizeof(WCHAR));
    return p;
}

// Mouse moves that repeat the last one do not restart idle work.
bool IsRepeatedMouseMove(const MSG& msg, const MSG& last)
{
    // Only window and position count; wParam, with the buttons and keys, is not compared.
    return msg.message == WM_MOUSEMOVE && msg.hwnd == last.hwnd && msg.lParam == last.lParam;
}

} // namespace
} // namespace lumora::winapp

// ---- CWinThread ----------------------------------------------------------------------------------

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    CWnd* pMainWnd = GetMainWnd();
    HWND hMain = CWnd::SafeHwnd(pMainWnd);
    // TRUE means the message is used up, and PumpMessage then neither translates nor dispatches
    // it.
    if (CWnd::WalkPreTranslateTree(hMain, pMsg))
        return TRUE;
    // The main window sees messages of its owned pop-ups (modeless dialogs) too.
    if (pMainWnd && pMsg->hwnd && pMsg->hwnd != hMain) {
        // For a button in a modeless dialog, the climb passes the WS_CHILD windows and stops at
        // the dialog, whose owner is then compared with the main window. Children of the main
        // window itself end at hMain and are left out.
        HWND hTop = pMsg->hwnd;
        while (hTop && (GetWindowLongPtrW(hTop, GWL_STYLE) & WS_CHILD))
            hTop = ::GetParent(hTop);
        if (hTop != hMain && ::GetWindow(hTop, GW_OWNER) == hMain && pMainWnd->PreTranslateMessage(pMsg))
            return TRUE;
    }
    return FALSE;
}

BOOL CWinThread::PumpMessage()
{
    // GetMessage returns zero for WM_QUIT and leaves it in m_msgCur, where ExitInstance finds the
    // exit code.
    if (!::GetMessageW(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    if (!AfxPreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    // The comparison must come before the move is recorded below, or every mouse move would look
    // like a repeat.
    if (lumora::winapp::IsRepeatedMouseMove(*pMsg, m_msgLastMouseMove))
        return FALSE;
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE)
        m_msgLastMouseMove = *pMsg;
    // Paints and timer ticks change nothing the idle update shows; a timer that ticks all the
    // time would otherwise run the idle work after every tick.
    return pMsg->message != WM_PAINT && pMsg->message != WM_TIMER && pMsg->message != 0x0118;  // WM_SYSTIMER
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    // A count of 0 does both the command updates and the map cleanup, a positive count only the
    // cleanup, and a negative count only the updates.
    if (lCount <= 0) {
        if (CWnd* pMain = GetMainWnd(); pMain && pMain->m_hWnd && pMain->IsWindowVisible()) {
            pMain->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
            // The call above reaches only descendants, so the main window gets its own message.
            pMain->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        }
    }
    if (lCount >= 0) {
        // Pointers to temporary wrapper objects end here, so they must not be kept across a return
        // to the message loop.
        CWnd::DeleteTempMap();
        CMenu::DeleteTempMap();
        CDC::DeleteTempMap();
    }
    // Run counts from 0, so this returns FALSE on its first call and idle work stops until
    // IsIdleMessage accepts a message.
    return lCount < 0;
}

int CWinThread::Run()
{
    bool bIdle = true;
    LONG lIdleCount = 0;
    for (;;) {
        // PM_NOREMOVE leaves the message for PumpMessage. An OnIdle override that returns TRUE is
        // called again with 1, 2 and so on while the queue stays empty.
        while (bIdle && !::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                bIdle = false;
        }
        do {
            // With idle work finished and the queue empty, this is where the loop waits.
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                bIdle = true;
                lIdleCount = 0;
            }
        } while (::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

// After AfxPostQuitMessage(3) the WM_QUIT message carries 3 in wParam, and Run returns 3.
int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

// ---- CWinApp -------------------------------------------------------------------------------------

CWinApp::CWinApp(LPCWSTR pszAppName)
{
    m_pszAppName = lumora::winapp::Duplicate(pszAppName);
    if (m_pszAppName)
        LumoraSetMessageBoxCaption(m_pszAppName);
    m_hInstance = AfxGetInstanceHandle();
    // An application constructed later through this constructor replaces the one registered here.
    lumora::winapp::TheApp() = this;
}

// Built while its library loads, before its module handle exists: m_hInstance stays null.
CWinApp::CWinApp(LibraryApp) {}

CWinApp::~CWinApp()
{
    delete m_pDocManager;
    delete m_pRecentFileList;
    if (m_hDevMode)
        ::GlobalFree(m_hDevMode);
    if (m_hDevNames)
        ::GlobalFree(m_hDevNames);
    // An application built with the LibraryApp constructor never registered itself, so its end
    // must not clear another's registration.
    if (lumora::winapp::TheApp() == this)
        lumora::winapp::TheApp() = nullptr;
}

int CWinApp::ExitInstance()
{
    // This also runs when initialisation fails, since AfxWinRun calls ExitInstance on that path
    // too.
    SaveStdProfileSettings();
    return CWinThread::ExitInstance();
}

BOOL CWinApp::OnIdle(LONG lCount) { return CWinThread::OnIdle(lCount); }

int CWinApp::DoMessageBox(LPCWSTR pszPrompt, UINT nType, UINT)
{
    return ::MessageBox(CWnd::SafeHwnd(AfxGetMainWnd()), pszPrompt, m_pszAppName ? m_pszAppName : LumoraGetMessageBoxCaption().GetString(),
                        nType);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const { return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource)); }
// A null instance picks the system's cursors, while LoadCursor looks in the application's
// resources.
HCURSOR CWinApp::LoadStandardCursor(LPCWSTR pszCursorName) const { return ::LoadCursorW(nullptr, pszCursorName); }
HICON CWinApp::LoadIcon(UINT nIDResource) const { return ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource)); }
HICON CWinApp::LoadStandardIcon(LPCWSTR pszIconName) const { return ::LoadIconW(nullptr, pszIconName); }

// ---- Globals -----------------------------------------------------------------------------------------

CWinApp* AfxGetApp() { return lumora::winapp::TheApp(); }
CWinThread* AfxGetThread() { return lumora::winapp::TheApp(); }

CWnd* AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread ? pThread->GetMainWnd() : nullptr;
}

BOOL AfxPreTranslateMessage(MSG* pMsg)
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->PreTranslateMessage(pMsg);
    // Without an application there is no main window to stop at, so the walk gets a null root.
    return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

BOOL AfxPumpMessage()
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->PumpMessage();
    // This message is local, so without an application the quit code is not kept.
    MSG msg;
    if (!::GetMessageW(&msg, nullptr, 0, 0))
        return FALSE;
    if (!AfxPreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return TRUE;
}

void AfxPostQuitMessage(int nExitCode) { ::PostQuitMessage(nExitCode); }

int AfxWinRun(CWinApp* pApp)
{
    if (!pApp)
        return -1;
    // InitInstance is skipped when InitApplication fails. Either failure destroys a main window
    // already created and returns without entering Run.
    if (!pApp->InitApplication() || !pApp->InitInstance()) {
        if (pApp->m_pMainWnd && pApp->m_pMainWnd->m_hWnd)
            pApp->m_pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
    }
    return pApp->Run();
}
