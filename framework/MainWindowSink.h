#pragma once
// Where messages to the program's main window go. Long reads and writes report their progress
// to the main window; the frame (or a test) installs itself as the receiver. Messages are
// sent, not posted: the receiver handles each before the sender goes on.

#include "platform/base/WinTypes.h"

// The progress messages of the main window (WM_USER + 300 .. 303).
constexpr UINT kMsgProgressBegin = 0x0400 + 300;    // wParam: total length
constexpr UINT kMsgProgressStep = 0x0400 + 301;     // advance by one
constexpr UINT kMsgProgressSetPos = 0x0400 + 302;   // wParam: position
constexpr UINT kMsgProgressEnd = 0x0400 + 303;

class CMainWindowSink {
public:
    virtual ~CMainWindowSink() = default;
    virtual LRESULT OnMainWindowMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) = 0;
};

// The receiver of the main window's messages; null while there is no main window.
CMainWindowSink* GetMainWindowSink();
// Returns the previous receiver.
CMainWindowSink* SetMainWindowSink(CMainWindowSink* pSink);

// Sends a message to the main window and returns its answer; 0 when there is none.
LRESULT SendMainWindowMessage(UINT nMessage, WPARAM wParam, LPARAM lParam);
