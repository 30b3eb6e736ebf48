#pragma once
// CKeyboardManager: the keyboard shortcuts of the frames: a frame's accelerator table is
// replaced by an edited one, the edits are saved in the profile and loaded by the next run,
// and a reset gives every frame its original table back. It also formats a key as the
// customisation pages and tooltips show it.

#include <map>
#include <vector>

#include "platform/base/String.h"
#include "platform/ui/WinMessages.h"

class CFrameWnd;
class CMultiDocTemplate;

class CKeyboardManager {
public:
    CKeyboardManager();
    ~CKeyboardManager();
    CKeyboardManager(const CKeyboardManager&) = delete;
    CKeyboardManager& operator=(const CKeyboardManager&) = delete;

    // Replaces the frame's table (the template's table is the application shell's; only the
    // frame is edited here). The first replacement of a frame keeps its original for reset.
    BOOL UpdateAccelTable(CMultiDocTemplate* pTemplate, const ACCEL* lpAccel, int nSize, CFrameWnd* pDefaultFrame = nullptr);
    BOOL UpdateAccelTable(CMultiDocTemplate* pTemplate, HACCEL hAccelNew, CFrameWnd* pDefaultFrame = nullptr);
    // The frame's table under "<profile>\Keyboard-<frame id>"; FALSE without a frame or a profile.
    BOOL SaveState(LPCWSTR lpszProfileName = nullptr, CFrameWnd* pDefaultFrame = nullptr);
    BOOL LoadState(LPCWSTR lpszProfileName = nullptr, CFrameWnd* pDefaultFrame = nullptr);
    // Every frame whose table was replaced gets its original back.
    void ResetAll();

    // The first key of a command in the frame's table, formatted ("Ctrl+Shift+F").
    static BOOL FindDefaultAccelerator(UINT uiCmd, CString& str, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame = TRUE);
    static CString FormatAccelerator(const ACCEL& accel);
    static BOOL IsKeyPrintable(UINT nChar);
    static void ShowAllAccelerators(BOOL bShowAll = TRUE, LPCWSTR lpszDelimiter = u"; ");
    static BOOL IsShowAllAccelerators() { return m_bAllAccelerators; }

    // The entries of a table.
    static std::vector<ACCEL> GetEntries(HACCEL hAccel);

private:
    std::map<CFrameWnd*, std::vector<ACCEL>> m_mapOriginals;
    static BOOL m_bAllAccelerators;
    static CString m_strDelimiter;
};

// The application's keyboard manager; null until the application makes one.
// CWinAppEx::InitKeyboardManager makes it and publishes it here.
extern CKeyboardManager* afxKeyboardManager;
