#include "framework/MainWindowSink.h"

namespace main_window_sink {
// The user-interface thread is the only one that sends to the main window.
CMainWindowSink* g_pMainWindowSink = nullptr;
} // namespace main_window_sink

CMainWindowSink* GetMainWindowSink()
{
    return main_window_sink::g_pMainWindowSink;
}

CMainWindowSink* SetMainWindowSink(CMainWindowSink* pSink)
{
    CMainWindowSink* pOld = main_window_sink::g_pMainWindowSink;
    main_window_sink::g_pMainWindowSink = pSink;
    return pOld;
}

LRESULT SendMainWindowMessage(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    CMainWindowSink* pSink = main_window_sink::g_pMainWindowSink;
    return pSink != nullptr ? pSink->OnMainWindowMessage(nMessage, wParam, lParam) : 0;
}
