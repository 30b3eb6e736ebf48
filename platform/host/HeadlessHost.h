#pragma once
// The headless host: the host that needs no display. Its message boxes are recorded, written
// to standard error one line each, and answered with the answer a test queued, else with the
// box's default button.

#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/base/MessageBox.h"
#include "platform/base/ShellOpen.h"
#include "platform/media/PlaySound.h"
#include "platform/ui/UiHost.h"

// One box as the headless host saw it.
struct HeadlessMessageBox {
    HWND hWndOwner = nullptr;
    CString strText;
    CString strCaption;
    UINT nType = MB_OK;
    UINT nHelpId = 0;
    std::vector<int> arrButtons; // in their order on the box
    int nAnswer = 0;
};

// A pop-up menu as the headless host saw it, and the command it answered.
struct HeadlessPopupMenu {
    HMENU hMenu = nullptr;
    HWND hWndOwner = nullptr;
    int x = 0;
    int y = 0;
    UINT nCommand = 0;
};

class CHeadlessHost : public IMessageBoxService, public IUiHost, public ISoundRecorder, public IDesktopOpener {
public:
    // The one headless host of the process.
    static CHeadlessHost& Get();

    CHeadlessHost(const CHeadlessHost&) = delete;
    CHeadlessHost& operator=(const CHeadlessHost&) = delete;

    int ShowMessageBox(const MessageBoxRequest& request) override;

    // The next box takes the first queued answer, as if the user had pressed that button.
    void QueueMessageBoxAnswer(int nAnswer);
    void ClearMessageBoxAnswers();
    std::vector<HeadlessMessageBox> GetMessageBoxes() const;
    void ClearMessageBoxes();

    // ---- Sounds: every PlaySound call, in order
    void RecordSoundCall(const SoundCall& call) override;
    std::vector<SoundCall> GetSoundCalls() const;
    void ClearSoundCalls();

    // ---- The desktop opener: every argument vector, in order; nothing is started
    BOOL OpenWithDesktop(const std::vector<std::string>& arrArguments) override;
    std::vector<std::vector<std::string>> GetDesktopOpens() const;
    void ClearDesktopOpens();

    // ---- Windows, input and the screen
    // Input is a script: each step runs when a loop waits with an empty queue, in order.
    // When the script is empty, GetMessage ends its loop (no input will ever come), unless
    // the real clock runs and a timer is pending, which the host then waits for.
    BOOL WaitForInput() override;
    UINT ChoosePopupMenuItem(HMENU hMenu, UINT nFlags, int x, int y, HWND hWndOwner) override;
    CommonDialogAnswer AnswerCommonDialog(const CommonDialogRequest& request) override;
    // TRUE when SetShowsCommonDialogs asked for windows and no answer is queued.
    BOOL ShowsCommonDialog(const CommonDialogRequest& request) override;

    // The screen size (1280 x 800 unless set).
    void SetScreenSize(int nWidth, int nHeight);
    // Renders the top-level window of hWnd (pending paints delivered) to a PNG file.
    [[nodiscard]] BOOL SaveWindowPng(HWND hWnd, const char* pszUtf8Path);

    // Script steps; the steps a running step queues come right after it. Points are screen coordinates; ClickIn and friends take a point in a
    // window's client area.
    void QueueStep(std::function<void()> fnStep);
    void QueueMouseMove(int x, int y);
    void QueueClick(int x, int y, UINT nButton = 0x01);
    void QueueDoubleClick(int x, int y);
    void QueueDrag(int x0, int y0, int x1, int y1, int nSteps = 4);
    void QueueClickIn(HWND hWnd, int x, int y);
    // Clicks the middle of a window (a control).
    void QueueClickCenter(HWND hWnd);
    void QueueKey(UINT nVirtKey);  // down and up
    void QueueKeyDown(UINT nVirtKey);
    void QueueKeyUp(UINT nVirtKey);
    void QueueText(LPCWSTR pszText);
    void QueueImeComposition(LPCWSTR pszComposition, int nCursor);
    void QueueImeResult(LPCWSTR pszResult);
    // Steps the manual clock: to each timer's time in turn, with what is waiting handled.
    void QueueAdvanceClock(DWORD dwMilliseconds);
    void ClearSteps();
    size_t PendingSteps() const;

    // Runs the queue: steps the manual clock by dwMilliseconds, stopping at each timer that
    // comes due, and handles every message waiting at each stop. For tests without a loop.
    void RunFor(DWORD dwMilliseconds);
    // Handles every message waiting now (paint and due timers included).
    void PumpMessages();

    // The command the next pop-up menu returns (0 dismisses it).
    void QueueMenuAnswer(UINT nCommand);
    BOOL HasQueuedMenuAnswer() const { return m_queMenuAnswers.empty() ? FALSE : TRUE; }
    std::vector<HeadlessPopupMenu> GetPopupMenus() const;
    void ClearPopupMenus();
    void QueueCommonDialogAnswer(const CommonDialogAnswer& answer);
    std::vector<CommonDialogRequest> GetCommonDialogs() const;
    void ClearCommonDialogs();
    BOOL HasQueuedDialogAnswer() const;
    // Common dialogs open as windows that the script drives (queued answers still come first);
    // off after Reset.
    void SetShowsCommonDialogs(BOOL bShow) { m_bShowsCommonDialogs = bShow != FALSE; }

    // What a display would show: the frame that went full screen (null when none) and whether
    // the pointer shows (the ShowCursor counter is not negative).
    void FullScreenChanged(HWND hWnd, BOOL bFullScreen) override;
    void CursorShown(BOOL bShown) override { m_bCursorShown = bShown != FALSE; }
    HWND GetFullScreenWindow() const { return m_hFullScreen; }
    BOOL IsCursorShown() const { return m_bCursorShown ? TRUE : FALSE; }

    // Back to a fresh host: no steps, answers or records; an empty queue.
    void Reset();

private:
    CHeadlessHost() = default;

    mutable std::mutex m_mutex;
    std::deque<int> m_queAnswers;
    std::vector<HeadlessMessageBox> m_arrBoxes;
    std::deque<std::function<void()>> m_queSteps;
    std::deque<UINT> m_queMenuAnswers;
    std::vector<HeadlessPopupMenu> m_arrMenus;
    std::deque<CommonDialogAnswer> m_queDialogAnswers;
    std::vector<CommonDialogRequest> m_arrDialogs;
    std::vector<SoundCall> m_arrSounds;
    std::vector<std::vector<std::string>> m_arrDesktopOpens;
    bool m_bShowsCommonDialogs = false;
    HWND m_hFullScreen = nullptr;
    bool m_bCursorShown = true;
};
