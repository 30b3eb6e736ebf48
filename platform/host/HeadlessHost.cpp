/*
 * Stands in for a user and a display, so that code which opens boxes, menus and dialogs or waits
 * for input can run unattended. One process-wide object serves as message box service, UI host,
 * sound recorder and desktop opener. Tests queue answers and input steps beforehand; the
 * platform's calls then consume them from the front, and boxes, menus and dialogs are recorded and
 * logged to standard error. Input steps run one at a time from WaitForInput, on the thread that
 * waits. The queues and records share one mutex, which is not recursive, so it is released before
 * steps, logging or message handling run.
 */
#include "platform/host/HeadlessHost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/base/Time.h"
#include "platform/ui/Imm.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/WindowRender.h"

namespace lumora::headless {
namespace {

// One line per box: control characters of the text are written as escapes.
std::string OneLine(const CString& str)
{
    // Works on the UTF-8 form, where these three characters are single bytes that never occur
    // inside a longer sequence, so testing byte by byte cannot split a character.
    std::string strOut;
    for (char c : Utf16ToUtf8(str)) {
        if (c == '\n')
            strOut += "\\n";
        else if (c == '\r')
            strOut += "\\r";
        else if (c == '\t')
            strOut += "\\t";
        else
            strOut += c;
    }
    return strOut;
}

const char* IconName(UINT nType)
{
    // The icon is a number within the masked bits, not a set of separate flags: with the Win32
    // values, warning (0x30) contains the bits of both error (0x10) and question (0x20). Testing
    // single bits would therefore name the wrong icon.
    switch (nType & MB_ICONMASK) {
    case MB_ICONERROR:
        return "error";
    case MB_ICONQUESTION:
        return "question";
    case MB_ICONWARNING:
        return "warning";
    case MB_ICONINFORMATION:
        return "information";
    default:
        return "none";
    }
}

// Prints a box together with the answer it got. bQueued tells whether that answer came from the
// test's queue or is the box's default, which helps to spot a box that no test expected.
void WriteBox(const HeadlessMessageBox& box, bool bQueued)
{
    std::string strButtons;
    for (int nButton : box.arrButtons) {
        // The separator goes before each name but the first, giving for example "A/B/C" with no
        // slash at either end.
        if (!strButtons.empty())
            strButtons += "/";
        strButtons += MessageBoxAnswerName(nButton);
    }
    // The strings made by OneLine are temporaries that live until the end of this full expression,
    // so their c_str() pointers stay valid for the call.
    std::fprintf(stderr, "[message box] caption \"%s\" text \"%s\" buttons %s icon %s -> %s (%s)\n",
                 OneLine(box.strCaption).c_str(), OneLine(box.strText).c_str(), strButtons.c_str(),
                 IconName(box.nType), MessageBoxAnswerName(box.nAnswer), bQueued ? "queued" : "default");
    std::fflush(stderr);
}

} // namespace
} // namespace lumora::headless

IMessageBoxService& LumoraDefaultMessageBoxService() { return CHeadlessHost::Get(); }

CHeadlessHost& CHeadlessHost::Get()
{
    // Never destroyed, so a box shown by a static destructor still has its host.
    static auto* pHost = new CHeadlessHost;
    return *pHost;
}

// Answers at once, without a message loop or any wait. The request is copied into a record, the
// answer is chosen and the record stored under one lock, so boxes from several threads each take a
// different queued answer and are recorded in the order they were answered.
int CHeadlessHost::ShowMessageBox(const MessageBoxRequest& request)
{
    HeadlessMessageBox box;
    box.hWndOwner = request.hWndOwner;
    box.strText = request.strText;
    box.strCaption = request.strCaption;
    box.nType = request.nType;
    box.nHelpId = request.nHelpId;
    int arrButtons[3];
    // MessageBoxButtons fills the array and returns how many entries count; only those are copied
    // into the record.
    const int nCount = MessageBoxButtons(request.nType, arrButtons);
    box.arrButtons.assign(arrButtons, arrButtons + nCount);
    bool bQueued = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        bQueued = !m_queAnswers.empty();
        if (bQueued) {
            // The queued value is used as it stands and is not compared with the box's buttons, so
            // a test has to queue an answer that suits the box it expects.
            box.nAnswer = m_queAnswers.front();
            m_queAnswers.pop_front();
        } else {
            box.nAnswer = MessageBoxDefaultAnswer(request.nType);
        }
        m_arrBoxes.push_back(box);
    }
    // Written from the local copy after the lock is gone, so slow output does not hold up other
    // threads that use the host.
    lumora::headless::WriteBox(box, bQueued);
    return box.nAnswer;
}

void CHeadlessHost::QueueMessageBoxAnswer(int nAnswer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queAnswers.push_back(nAnswer);
}

// Drops answers that no box has used. Left in the queue, they would go to later boxes in place of
// their defaults.
void CHeadlessHost::ClearMessageBoxAnswers()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queAnswers.clear();
}

// Returns a copy made under the lock, so the caller can walk it while other threads go on showing
// boxes. The other record getters work the same way.
std::vector<HeadlessMessageBox> CHeadlessHost::GetMessageBoxes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_arrBoxes;
}

void CHeadlessHost::ClearMessageBoxes()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_arrBoxes.clear();
}

// ---- Windows, input and the screen ---------------------------------------------------------------


IUiHost& LumoraDefaultUiHost() { return CHeadlessHost::Get(); }

namespace lumora::headless {
namespace {

void WriteLine(const std::string& strLine)
{
    std::fprintf(stderr, "[headless] %s\n", strLine.c_str());
    std::fflush(stderr);
}

POINT ClientPointToScreen(HWND hWnd, int x, int y)
{
    POINT pt{x, y};
    ClientToScreen(hWnd, &pt);
    return pt;
}

} // namespace
} // namespace lumora::headless

void CHeadlessHost::RecordSoundCall(const SoundCall& call)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_arrSounds.push_back(call);
}

std::vector<SoundCall> CHeadlessHost::GetSoundCalls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_arrSounds;
}

void CHeadlessHost::ClearSoundCalls()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_arrSounds.clear();
}

ISoundRecorder& LumoraDefaultSoundRecorder() { return CHeadlessHost::Get(); }

// Reports success each time, so the caller carries on as if the desktop had accepted the
// arguments.
BOOL CHeadlessHost::OpenWithDesktop(const std::vector<std::string>& arrArguments)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_arrDesktopOpens.push_back(arrArguments);
    return TRUE;
}

std::vector<std::vector<std::string>> CHeadlessHost::GetDesktopOpens() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_arrDesktopOpens;
}

void CHeadlessHost::ClearDesktopOpens()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_arrDesktopOpens.clear();
}

IDesktopOpener& LumoraDefaultDesktopOpener() { return CHeadlessHost::Get(); }

// Called when a loop has nothing to handle. TRUE means the loop should look at its queue again,
// FALSE that no input can come. Sources are tried in a fixed order: one script step, posts already
// made by other threads, a wait for threads that may still post, then a wait for the next timer.
// At most one step runs per call, so the messages it causes can be handled before the next step.
BOOL CHeadlessHost::WaitForInput()
{
    std::function<void()> fnStep;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_queSteps.empty()) {
            // The step is moved out and removed before it runs, so a nested wait inside it cannot
            // run it a second time.
            fnStep = std::move(m_queSteps.front());
            m_queSteps.pop_front();
        }
    }
    if (fnStep) {
        // Steps a step queues run right after it, before the rest of the script.
        std::deque<std::function<void()>> queRest;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The rest of the script is set aside while the step runs, then appended behind
            // whatever the step queued. With A, B, C queued and A queueing X, the order becomes X,
            // B, C. Meanwhile PendingSteps and ClearSteps see only the steps queued since A began.
            queRest.swap(m_queSteps);
        }
        // Must run without the lock: a step may call QueueStep or show a message box, and both
        // lock m_mutex again.
        fnStep();
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& f : queRest)
            m_queSteps.push_back(std::move(f));
        return TRUE;
    }
    if (LumoraHasPostsFromOtherThreads())
        return TRUE;
    // With the real clock a pending timer is input that will come: wait for it.
    ULONGLONG ullDue = 0;
    // Under a manual clock a pending timer does not count, since waiting would not move that
    // clock; only the script can bring it closer. ullDue is used below only when this is true.
    const bool bTimerPending = !lumora::IsManualClock() && LumoraGetNextTimerDue(&ullDue);
    // A worker that is going to post is input that will come too: wait for its post (or the
    // timer, whichever is first).
    if (LumoraCountPostSources() > 0) {
        DWORD dwWait = INFINITE;
        if (bTimerPending) {
            const ULONGLONG ullNow = GetTickCount64();
            // A timer already due gives 0, so there is no wait. Otherwise the wait is capped at
            // INFINITE - 1, so that a very distant timer neither overflows a DWORD nor reads as a
            // wait without end. Now 1000 and due 1250 gives 250.
            dwWait = ullDue > ullNow ? static_cast<DWORD>(std::min<ULONGLONG>(ullDue - ullNow, INFINITE - 1)) : 0;
        }
        LumoraWaitForPostFromOtherThread(dwWait);
        return TRUE;
    }
    if (bTimerPending) {
        const ULONGLONG ullNow = GetTickCount64();
        // A plain sleep is enough here, because no thread is registered as a source of posts that
        // would have to wake it early.
        if (ullDue > ullNow)
            std::this_thread::sleep_for(std::chrono::milliseconds(ullDue - ullNow));
        return TRUE;
    }
    lumora::headless::WriteLine("no more input");
    return FALSE;
}

// Returns the first queued command without opening a menu. With nothing queued, nCommand keeps the
// 0 set here, which dismisses the menu. The menu is recorded either way.
UINT CHeadlessHost::ChoosePopupMenuItem(HMENU hMenu, UINT, int x, int y, HWND hWndOwner)
{
    HeadlessPopupMenu menu{hMenu, hWndOwner, x, y, 0};
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_queMenuAnswers.empty()) {
            menu.nCommand = m_queMenuAnswers.front();
            m_queMenuAnswers.pop_front();
        }
        m_arrMenus.push_back(menu);
    }
    lumora::headless::WriteLine("pop-up menu at " + std::to_string(x) + "," + std::to_string(y) + " -> " +
                                std::to_string(menu.nCommand));
    return menu.nCommand;
}

CommonDialogAnswer CHeadlessHost::AnswerCommonDialog(const CommonDialogRequest& request)
{
    CommonDialogAnswer answer;  // cancelled unless a test queued an answer
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_queDialogAnswers.empty()) {
            answer = m_queDialogAnswers.front();
            m_queDialogAnswers.pop_front();
        }
        // Recorded whether or not an answer was queued, so a test also sees the dialogs that were
        // cancelled by default.
        m_arrDialogs.push_back(request);
    }
    lumora::headless::WriteLine("common dialog \"" + Utf16ToUtf8(request.strKind) + "\" -> " +
                                (answer.nResult == IDOK ? "OK" : "Cancel"));
    return answer;
}

void CHeadlessHost::SetScreenSize(int nWidth, int nHeight) { LumoraSetScreenSize(nWidth, nHeight); }

BOOL CHeadlessHost::SaveWindowPng(HWND hWnd, const char* pszUtf8Path) { return LumoraSaveWindowPng(hWnd, pszUtf8Path); }

void CHeadlessHost::QueueStep(std::function<void()> fnStep)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queSteps.push_back(std::move(fnStep));
}

void CHeadlessHost::QueueMouseMove(int x, int y)
{
    QueueStep([=] { LumoraInjectMouseMove(x, y); });
}

// Press and release are separate steps, so the loop can handle the press, and whatever it sets
// off, before the release arrives.
void CHeadlessHost::QueueClick(int x, int y, UINT nButton)
{
    QueueStep([=] { LumoraInjectMouseButton(nButton, TRUE, x, y); });
    QueueStep([=] { LumoraInjectMouseButton(nButton, FALSE, x, y); });
}

void CHeadlessHost::QueueDoubleClick(int x, int y)
{
    QueueClick(x, y);
    QueueClick(x, y);
}

// Queues a left-button drag: a press at the start, nSteps moves along a straight line, and a
// release at the end point.
void CHeadlessHost::QueueDrag(int x0, int y0, int x1, int y1, int nSteps)
{
    QueueStep([=] { LumoraInjectMouseButton(VK_LBUTTON, TRUE, x0, y0); });
    // At least one move, which also keeps the divisions below from dividing by zero.
    nSteps = std::max(1, nSteps);
    for (int i = 1; i <= nSteps; ++i) {
        // Multiplying before dividing keeps the rounding error from adding up, and the last move
        // lands exactly on the end point. From 0 to 10 in 4 steps the moves go to 2, 5, 7 and 10.
        const int x = x0 + (x1 - x0) * i / nSteps;
        const int y = y0 + (y1 - y0) * i / nSteps;
        QueueStep([=] { LumoraInjectMouseMove(x, y); });
    }
    QueueStep([=] { LumoraInjectMouseButton(VK_LBUTTON, FALSE, x1, y1); });
}

void CHeadlessHost::QueueClickIn(HWND hWnd, int x, int y)
{
    // The point is taken when the step runs, so the window may move until then.
    QueueStep([=] {
        const POINT pt = lumora::headless::ClientPointToScreen(hWnd, x, y);
        LumoraInjectMouseButton(VK_LBUTTON, TRUE, pt.x, pt.y);
    });
    // Converted afresh for the release, because handling the press may have moved the window.
    QueueStep([=] {
        const POINT pt = lumora::headless::ClientPointToScreen(hWnd, x, y);
        LumoraInjectMouseButton(VK_LBUTTON, FALSE, pt.x, pt.y);
    });
}

void CHeadlessHost::QueueClickCenter(HWND hWnd)
{
    // Captured by value in both steps and evaluated when each one runs, so press and release each
    // use the window's rectangle at that moment. A window from 100 to 200 gives 150.
    auto center = [hWnd] {
        RECT rc{};
        GetWindowRect(hWnd, &rc);
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    };
    QueueStep([=] {
        const POINT pt = center();
        LumoraInjectMouseButton(VK_LBUTTON, TRUE, pt.x, pt.y);
    });
    QueueStep([=] {
        const POINT pt = center();
        LumoraInjectMouseButton(VK_LBUTTON, FALSE, pt.x, pt.y);
    });
}

void CHeadlessHost::QueueKey(UINT nVirtKey)
{
    QueueKeyDown(nVirtKey);
    QueueKeyUp(nVirtKey);
}

void CHeadlessHost::QueueKeyDown(UINT nVirtKey)
{
    QueueStep([=] { LumoraInjectKey(nVirtKey, TRUE); });
}

void CHeadlessHost::QueueKeyUp(UINT nVirtKey)
{
    QueueStep([=] { LumoraInjectKey(nVirtKey, FALSE); });
}

void CHeadlessHost::QueueText(LPCWSTR pszText)
{
    // The step runs later, when the caller's buffer may be gone, so it keeps its own string. Null
    // counts as empty text.
    const CString str(pszText ? pszText : u"");
    QueueStep([str] { LumoraInjectText(str); });
}

void CHeadlessHost::QueueImeComposition(LPCWSTR pszComposition, int nCursor)
{
    const CString str(pszComposition ? pszComposition : u"");
    QueueStep([str, nCursor] { LumoraInjectImeComposition(str, nCursor); });
}

void CHeadlessHost::QueueImeResult(LPCWSTR pszResult)
{
    const CString str(pszResult ? pszResult : u"");
    QueueStep([str] { LumoraInjectImeResult(str); });
}

void CHeadlessHost::QueueAdvanceClock(DWORD dwMilliseconds)
{
    // Capturing this is sound because the host is never destroyed. RunFor dispatches messages from
    // inside the step, which works because WaitForInput holds no lock while a step runs.
    QueueStep([this, dwMilliseconds] { RunFor(dwMilliseconds); });
}

void CHeadlessHost::ClearSteps()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queSteps.clear();
}

size_t CHeadlessHost::PendingSteps() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queSteps.size();
}

// Removes and dispatches messages until none is left, the bound is reached or a quit message turns
// up.
void CHeadlessHost::PumpMessages()
{
    MSG msg;
    // Bounded, so a window that keeps posting to itself cannot hang a test.
    for (int i = 0; i < 100000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.message == WM_QUIT) {
            // The quit message has been taken off the queue here, so it is posted again with its
            // exit code for the loop that it is meant to end.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Moves the manual clock forward in stages, so that each timer is handled at its own time instead
// of all at the end. From 1000, RunFor(100) with a timer due at 1030 advances by 30, pumps, then
// advances by 70 if nothing else comes due.
void CHeadlessHost::RunFor(DWORD dwMilliseconds)
{
    // The real clock cannot be moved, so only the waiting messages are handled and the time asked
    // for is not waited out.
    if (!lumora::IsManualClock()) {
        PumpMessages();
        return;
    }
    const ULONGLONG ullEnd = GetTickCount64() + dwMilliseconds;
    // Handles what is already waiting before the clock moves, since those messages may start
    // timers that have to count from the present time.
    PumpMessages();
    for (;;) {
        const ULONGLONG ullNow = GetTickCount64();
        ULONGLONG ullNext = ullEnd;
        ULONGLONG ullDue = 0;
        // Only a timer strictly between now and the end makes a stop. One that is already due is
        // left to the pumping, and one due at the end or later does not shorten the step.
        if (LumoraGetNextTimerDue(&ullDue) && ullDue > ullNow && ullDue < ullNext)
            ullNext = ullDue;
        if (ullNext > ullNow)
            lumora::AdvanceManualClock(ullNext - ullNow);
        PumpMessages();
        // The clock is read again, and compared with >=, because a handler may itself have
        // advanced it, even past the end.
        if (GetTickCount64() >= ullEnd)
            break;
    }
}

void CHeadlessHost::QueueMenuAnswer(UINT nCommand)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queMenuAnswers.push_back(nCommand);
}

std::vector<HeadlessPopupMenu> CHeadlessHost::GetPopupMenus() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_arrMenus;
}

void CHeadlessHost::ClearPopupMenus()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_arrMenus.clear();
}

void CHeadlessHost::QueueCommonDialogAnswer(const CommonDialogAnswer& answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queDialogAnswers.push_back(answer);
}

// Holds both the dialogs answered from the queue or cancelled and those that ShowsCommonDialog let
// open as windows.
std::vector<CommonDialogRequest> CHeadlessHost::GetCommonDialogs() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_arrDialogs;
}

void CHeadlessHost::ClearCommonDialogs()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_arrDialogs.clear();
}

BOOL CHeadlessHost::HasQueuedDialogAnswer() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queDialogAnswers.empty() ? FALSE : TRUE;
}

// Decides whether a dialog opens as a real window. A queued answer wins over the window setting.
// The request is recorded only on TRUE; on FALSE that is left to AnswerCommonDialog, which records
// what it answers, so a dialog passing through both is not listed twice.
BOOL CHeadlessHost::ShowsCommonDialog(const CommonDialogRequest& request)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_bShowsCommonDialogs || !m_queDialogAnswers.empty())
            return FALSE;
        m_arrDialogs.push_back(request);
    }
    lumora::headless::WriteLine("common dialog \"" + Utf16ToUtf8(request.strKind) + "\" opens as a window");
    return TRUE;
}

// Leaving full screen clears the handle only for the window that holds it. If A and then B go full
// screen, a late notice that A has left does not erase B.
void CHeadlessHost::FullScreenChanged(HWND hWnd, BOOL bFullScreen)
{
    if (bFullScreen)
        m_hFullScreen = hWnd;
    else if (m_hFullScreen == hWnd)
        m_hFullScreen = nullptr;
}

void CHeadlessHost::Reset()
{
    {
        // The lock covers only the host's own members and ends before the calls below, so a call
        // from them back into the host could still take m_mutex.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bShowsCommonDialogs = false;
        m_queAnswers.clear();
        m_arrBoxes.clear();
        m_queSteps.clear();
        m_queMenuAnswers.clear();
        m_arrMenus.clear();
        m_queDialogAnswers.clear();
        m_arrDialogs.clear();
        m_arrSounds.clear();
        m_hFullScreen = nullptr;
        m_arrDesktopOpens.clear();
    }
    LumoraStopAllSounds();
    LumoraResetMessageQueue();
    LumoraResetInputState();
}
