// The show input: keys, clicks, wheel turns and the show window's context-menu commands become
// one pending code that the next step applies.

#include "animation/XAnimationAct.h"

#include "animation/ShowWindowSite.h"
#include "animation/SXBuild.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/WinMessages.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"

namespace runner_input {

struct KeyCode {
    UINT nKey;
    LONG nCode;
};

// The table is searched from the top and the first match wins. Enter stands here as a forward key,
// but it gets this far only when no number has been typed, because TakeTypedNumberKey sees each
// key first.
const KeyCode kKeyCodes[] = {
    {8, kPendingBackward},   {33, kPendingBackward},   {37, kPendingBackward},  {38, kPendingBackward},
    {80, kPendingBackward},  {112, kPendingBackward},  {13, kPendingForward},   {32, kPendingForward},
    {34, kPendingForward},   {39, kPendingForward},    {40, kPendingForward},   {78, kPendingForward},
    {110, kPendingForward},  {27, kPendingEndShow},    {189, kPendingEndShow},  {35, kPendingLast},
    {36, kPendingFirst},     {66, kPendingBlackScreen}, {98, kPendingBlackScreen}, {190, kPendingBlackScreen},
    {69, kPendingEraseInk},  {101, kPendingEraseInk},  {72, kPendingToggleInk}, {104, kPendingToggleInk},
    {87, kPendingWhiteScreen}, {119, kPendingWhiteScreen}, {188, kPendingWhiteScreen},
};

struct CommandCode {
    UINT nCommand;
    LONG nCode;
};

// The go-to commands are not listed because they form a range whose offset carries the position;
// IsGoToCommand covers them.
const CommandCode kCommandCodes[] = {
    {kIdShowPreviousPage, kPendingBackward},  {kIdShowNextPage, kPendingForward},
    {kIdShowLastViewed, kPendingPreviousSlide}, {kIdShowBlackScreen, kPendingBlackScreen},
    {kIdShowWhiteScreen, kPendingWhiteScreen}, {kIdShowToggleInk, kPendingToggleInk},
    {kIdShowEnd, kPendingEndShow},            {kIdShowPause, kPendingPause},
};

BOOL IsGoToCommand(UINT nCommand)
{
    return nCommand >= kIdShowGoToFirst && nCommand <= kIdShowGoToLast ? TRUE : FALSE;
}

// This accepts the same range and table that CodeForCommand translates, so a new command added to
// the table is known to both.
BOOL IsShowCommand(UINT nCommand)
{
    if (IsGoToCommand(nCommand))
        return TRUE;
    for (const CommandCode& entry : kCommandCodes) {
        if (entry.nCommand == nCommand)
            return TRUE;
    }
    return FALSE;
}

// The digit keys of the main keyboard; the keypad's digits keep their show actions.
constexpr UINT kKeyDigitFirst = 0x30;
constexpr UINT kKeyDigitLast = 0x39;
constexpr UINT kKeyEnter = 13;
// A slide number has at most this many digits (the go-to commands reach 20,001 positions).
constexpr int kTypedNumberDigits = 5;

BOOL IsDigitKey(UINT nKey)
{
    return nKey >= kKeyDigitFirst && nKey <= kKeyDigitLast ? TRUE : FALSE;
}

constexpr UINT WM_NCRBUTTONDOWN_CODE = 164;
constexpr UINT WM_NCMBUTTONDOWN_CODE = 167;

} // namespace runner_input

using namespace runner_input;

BOOL CXAnimationAct::IsFullScreenWindow() const
{
    CWnd* pFrame = GetShowWindowSite().GetFullFrameWnd();
    return pFrame != nullptr && pFrame == m_pWnd ? TRUE : FALSE;
}

// Decides what cuts short a blank screen, a transition or a show that is not full screen. The
// caller has already ruled out a null pMsg.
BOOL CXAnimationAct::IsInterruptingMessage(const MSG* pMsg) const
{
    switch (pMsg->message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN_CODE:
    case WM_NCMBUTTONDOWN_CODE:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_SYSCOMMAND:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MOUSEWHEEL:
        return TRUE;
    // A command counts only when it was sent to the full-screen frame and is one of the show's
    // own; other commands leave the show alone.
    case WM_COMMAND: {
        CWnd* pFrame = GetShowWindowSite().GetFullFrameWnd();
        const BOOL bFromShowWindow = pFrame != nullptr && pMsg->hwnd == pFrame->GetSafeHwnd() ? TRUE : FALSE;
        return bFromShowWindow && IsShowCommand(LOWORD(pMsg->wParam)) ? TRUE : FALSE;
    }
    default:
        return FALSE;
    }
}

LONG CXAnimationAct::CodeForKey(UINT nKey) const
{
    for (const KeyCode& entry : kKeyCodes) {
        if (entry.nKey == nKey)
            return entry.nCode;
    }
    return kPendingNone;
}

// The code of a context-menu command of the show window; a go-to command also sets the field.
LONG CXAnimationAct::CodeForCommand(const MSG* pMsg)
{
    CWnd* pFrame = GetShowWindowSite().GetFullFrameWnd();
    if (pFrame == nullptr || pMsg->hwnd != pFrame->GetSafeHwnd())
        return kPendingNone;
    const UINT nCommand = LOWORD(pMsg->wParam);
    if (IsGoToCommand(nCommand)) {
        // The position travels beside the pending code and is read by ApplyPendingAction when it
        // handles kPendingGoTo.
        m_nGoToPosition = static_cast<LONG>(nCommand - kShowGoToBase);
        return kPendingGoTo;
    }
    for (const CommandCode& entry : kCommandCodes) {
        if (entry.nCommand == nCommand)
            return entry.nCode;
    }
    return kPendingNone;
}

// A slide number typed on the main keyboard and then Enter goes to that show position (the
// first entry is 1); a number outside the show leaves it where it is. TRUE when the key
// belonged to a typed number: nCode is then the go-to or no code at all.
BOOL CXAnimationAct::TakeTypedNumberKey(UINT nKey, LONG& nCode)
{
    nCode = kPendingNone;
    if (IsDigitKey(nKey)) {
        // Digits after the fifth are swallowed but not added, so 123456 is kept as 12345 and the
        // number cannot overflow. Typing 1 then 2 gives 1 * 10 + 2 = 12.
        if (m_nTypedDigits < kTypedNumberDigits) {
            m_nTypedNumber = m_nTypedNumber * 10 + static_cast<LONG>(nKey - kKeyDigitFirst);
            ++m_nTypedDigits;
        }
        return TRUE;
    }
    const BOOL bTyped = m_nTypedDigits > 0 ? TRUE : FALSE;
    // The number is copied and cleared before the key is judged, so a key other than a digit drops
    // what was typed. After 1, 2 and an arrow key, the 12 is gone and the arrow keeps its usual
    // action.
    const LONG nNumber = m_nTypedNumber;
    m_nTypedNumber = 0;
    m_nTypedDigits = 0;
    if (!bTyped || nKey != kKeyEnter)
        return FALSE;
    // Typed numbers count from 1 and positions from 0, so 12 goes to position 11. If the show has
    // 10 entries, Enter is still taken but no code is set, which keeps it from advancing the show.
    if (nNumber >= 1 && nNumber <= m_order.GetCount()) {
        m_nGoToPosition = nNumber - 1;
        nCode = kPendingGoTo;
    }
    return TRUE;
}

// A left click goes to the slide's objects first; else it advances when the slide does on click.
// TRUE when a forward step is due.
BOOL CXAnimationAct::TakeLeftButton(const MSG* pMsg)
{
    // The casts to short keep the sign, since coordinates can be negative: 0xFFF6 must be read as
    // -10, not 65526.
    POINT pt{static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam))};
    // A click sent to another window is converted through screen coordinates into those of the
    // show window, before the show rectangle's corner is subtracted.
    if (m_pWnd != nullptr && pMsg->hwnd != nullptr && pMsg->hwnd != m_pWnd->GetSafeHwnd()) {
        ::ClientToScreen(pMsg->hwnd, &pt);
        m_pWnd->ScreenToClient(&pt);
    }
    pt.x -= m_rcShow.left;
    pt.y -= m_rcShow.top;
    // The end frame says a click leaves the show.
    if (IsAtEndFrame())
        return TRUE;
    // A nonzero result means an object used the click, so the slide does not advance as well.
    if (HandleShowClick(pt) != 0)
        return FALSE;
    const CPageInfo* pPage = m_pContainer != nullptr ? m_pContainer->GetPage(GetCurrentSlide()) : nullptr;
    return pPage != nullptr && (pPage->GetTransition().wFlags & kTransFlagAdvanceOnClick) != 0 ? TRUE : FALSE;
}

// Turns one message into a pending code without acting on it; ApplyPendingAction does the work
// later. TRUE means the message was used, which includes digits and clicks that set no code.
BOOL CXAnimationAct::TranslateShowInput(MSG* pMsg)
{
    if (pMsg == nullptr || !IsShowActive())
        return FALSE;
    // The window site sees the message first, and one it takes sets no pending code.
    if (IsFullScreenWindow() && GetShowWindowSite().PreFilterInput(pMsg))
        return FALSE;
    const BOOL bInterrupting = IsInterruptingMessage(pMsg);
    LONG nCode = kPendingNone;
    // In these states the key or button loses its own meaning: on a black screen, a forward key
    // only brings the slide back. The tests below run in order, so leaving a show that is not full
    // screen comes before a blank, and a blank before a transition.
    if (m_nMode != kShowFullScreen || m_nBlank != kBlankNone || GetTransitionPhase() != kTransNone) {
        if (!bInterrupting)
            return FALSE;
        if (m_nMode != kShowFullScreen)
            nCode = kPendingEndShow;
        else if (m_nBlank != kBlankNone)
            nCode = kPendingLeaveBlank;
        else
            nCode = kPendingEndTransition;
        m_nPendingAction = nCode;
        return TRUE;
    }
    switch (pMsg->message) {
    case WM_KEYDOWN:
        if (TakeTypedNumberKey(static_cast<UINT>(pMsg->wParam), nCode)) {
            if (nCode == kPendingNone)
                return TRUE;
            break;
        }
        nCode = CodeForKey(static_cast<UINT>(pMsg->wParam));
        if (nCode == kPendingNone)
            return FALSE;
        break;
    case WM_COMMAND:
        nCode = CodeForCommand(pMsg);
        if (nCode == kPendingNone)
            return FALSE;
        break;
    case WM_LBUTTONDOWN:
        if (!TakeLeftButton(pMsg))
            return TRUE;
        nCode = kPendingForward;
        break;
    case WM_MOUSEWHEEL: {
        const short nDelta = GET_WHEEL_DELTA_WPARAM(pMsg->wParam);
        if (nDelta == 0)
            return FALSE;
        // Only the sign of the wheel delta matters, so -120 and -240 each give one forward step.
        nCode = nDelta < 0 ? kPendingForward : kPendingBackward;
        break;
    }
    default:
        return FALSE;
    }
    // There is a single slot, so a later input replaces a code that has not been applied yet.
    m_nPendingAction = nCode;
    return TRUE;
}

// Carries out the pending code and returns TRUE when the show is over, either by request or
// because the current slide has become kShowOrderFarPast.
BOOL CXAnimationAct::ApplyPendingAction()
{
    const LONG nCode = m_nPendingAction;
    const LONG bRepaintBefore = m_bRepaint;
    // A repaint is requested up front, before the action runs; the default branch restores the
    // earlier value, so a call with nothing pending leaves the flag as it was.
    m_bRepaint = 1;
    // The slot is cleared before the action runs, so the same code is not applied twice and a code
    // set during the action is kept for the next call.
    m_nPendingAction = kPendingNone;
    switch (nCode) {
    case kPendingEndTransition: EndTrans(); break;
    case kPendingForward: Next(kStartGroupClick); break;
    case kPendingBackward: Back(); break;
    case kPendingPreviousSlide: PreviousSlide(); break;
    // A slide asked for by position may be a hidden one, while the first and last keys pass FALSE
    // for hidden slides.
    case kPendingGoTo: GoToPosition(m_nGoToPosition, /*bIncludeHidden=*/TRUE); break;
    case kPendingFirst: GoToPosition(0, /*bIncludeHidden=*/FALSE); break;
    case kPendingLast: GoToPosition(m_order.GetCount() - 1, /*bIncludeHidden=*/FALSE); break;
    case kPendingLeaveBlank: m_nBlank = kBlankNone; break;
    case kPendingWhiteScreen: m_nBlank = kBlankWhite; Present(); break;
    case kPendingBlackScreen: m_nBlank = kBlankBlack; Present(); break;
    case kPendingPause: break;
    case kPendingEndShow: return TRUE;
    case kPendingToggleInk: m_bInkHidden = m_bInkHidden != 0 ? 0 : 1; break;
    case kPendingEraseInk: GetShowWindowSite().EraseSlideInk(); break;
    default: m_bRepaint = bRepaintBefore; break;
    }
    return GetCurrentSlide() == kShowOrderFarPast ? TRUE : FALSE;
}
