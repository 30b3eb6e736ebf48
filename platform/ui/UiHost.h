#pragma once
// What the window layer asks of the host that presents it: input on every pass of the message
// loop and when the queue runs dry, the answer of a pop-up menu, the answer of a common dialog,
// and the showing of what the windows painted. The headless host (the default) answers from
// what tests queued.

#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// A common dialog as the host sees it: the dialog's kind ("open", "save", "color", "font",
// "print", "pagesetup", "folder"), its owner, title and initial text.
struct CommonDialogRequest {
    CString strKind;
    HWND hWndOwner = nullptr;
    CString strTitle;
    CString strInitial;
};

// The user's answer: IDOK or IDCANCEL, the chosen texts (file names, a folder, a face name)
// and a value (a colour, a filter index).
struct CommonDialogAnswer {
    int nResult = 2;  // IDCANCEL
    std::vector<CString> arrStrings;
    DWORD dwValue = 0;
};

class IUiHost {
public:
    virtual ~IUiHost() = default;
    // Called when a loop waits and the queue holds nothing it can take. The host delivers
    // input (posts messages, steps the clock, runs a script step) and returns TRUE, or
    // returns FALSE when no input will ever come.
    virtual BOOL WaitForInput() = 0;
    // Called on every pass of the message loop, before paints and timers: the host hands over
    // the input that already waits, without waiting for more.
    virtual void PollInput() {}
    // Called once the windows have painted what they had to: a host with a display shows the
    // parts of the top-level windows that changed (LumoraTakeChangedArea).
    virtual void PresentChanged() {}
    // The command chosen in a pop-up menu, 0 when the menu is dismissed.
    virtual UINT ChoosePopupMenuItem(HMENU hMenu, UINT nFlags, int x, int y, HWND hWndOwner) = 0;
    virtual CommonDialogAnswer AnswerCommonDialog(const CommonDialogRequest& request) = 0;
    // Whether this common dialog opens as a window of the layer for the user to answer (a host
    // with a display, or a test that drives the dialog's window) instead of being answered by
    // AnswerCommonDialog.
    virtual BOOL ShowsCommonDialog(const CommonDialogRequest&) { return FALSE; }
    // A top-level window was painted; what changed is shown at the next PresentChanged.
    virtual void WindowPainted(HWND) {}
    // A frame went full screen or came back (a host with a display gives it the whole screen).
    virtual void FullScreenChanged(HWND, BOOL) {}
    // The ShowCursor counter crossed into showing (>= 0) or hiding (< 0).
    virtual void CursorShown(BOOL) {}
    // A layered top-level window's opacity changed (0 clear .. 255 opaque).
    virtual void OpacityChanged(HWND, BYTE) {}
};

// Installs a host; null goes back to the default, the headless host.
void LumoraSetUiHost(IUiHost* pHost);
IUiHost& LumoraGetUiHost();
// The headless host; the host layer provides it.
IUiHost& LumoraDefaultUiHost();

// When the next timer (or the caret's blink) comes due on the clock; FALSE when none runs.
BOOL LumoraGetNextTimerDue(ULONGLONG* pullTick);
// Whether the last GetMessage ended because the host said no input will come.
BOOL LumoraIsInputExhausted();
void LumoraResetInputExhausted();
// Empties the queue and forgets a pending quit (between tests).
void LumoraResetMessageQueue();
