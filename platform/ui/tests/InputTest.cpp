/*
 * Checks how input reaches windows: input method results, caret blinking, focus changes, stacking,
 * capture, double clicks and key state. Most tests queue input through the headless host or the
 * LumoraInject calls, take it out with a message loop or Pump, and compare what TestLog recorded
 * with what was expected. Time is moved by hand through RunFor or AdvanceManualClock, so limits
 * can be met to the millisecond. The log is shared by a test's windows and also holds setup
 * traffic, which is why it is cleared just before the step under test.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Imm.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

class InputTest : public UiTest {};

// Collects what an edit-like window receives from the input method.
class CImeTargetWnd : public CWnd {
public:
    CString m_strResult;
    CString m_strChars;
    // Reads the finished text only when the lParam flags say a result is present, then passes the
    // message on. Default() matters: the default handling turns the result into WM_CHAR messages,
    // which fill m_strChars through OnChar.
    LRESULT OnComposition(WPARAM wParam, LPARAM lParam)
    {
        if (lParam & GCS_RESULTSTR) {
            HIMC hIMC = ::ImmGetContext(m_hWnd);
            // With no buffer the call returns the size in bytes, not characters. Two characters
            // give 4 bytes, so the buffer gets 4 / 2 + 1 = 3 elements, and the extra zero ends the
            // string because the copied text has no terminator.
            const LONG nBytes = ::ImmGetCompositionStringW(hIMC, GCS_RESULTSTR, nullptr, 0);
            std::vector<WCHAR> buf(static_cast<size_t>(nBytes / 2) + 1, 0);
            ::ImmGetCompositionStringW(hIMC, GCS_RESULTSTR, buf.data(), static_cast<DWORD>(nBytes));
            m_strResult = buf.data();
            ::ImmReleaseContext(m_hWnd, hIMC);
        }
        return Default();
    }
    // Each WM_CHAR carries one UTF-16 unit, so the units are joined in order of arrival.
    void OnChar(UINT nChar, UINT, UINT) { m_strChars += static_cast<WCHAR>(nChar); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CImeTargetWnd, CWnd)
    ON_MESSAGE(WM_IME_COMPOSITION, OnComposition)
    ON_WM_CHAR()
END_MESSAGE_MAP()

TEST_F(InputTest, AnImeResultOfTwoChineseCharactersReachesTheFocusWindow)
{
    CImeTargetWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"ime", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr, nullptr));
    // A child that never gets the focus; it is there to show that nothing from the input method
    // goes astray.
    HWND hOther = MakeTestWindow(WS_CHILD | WS_VISIBLE, wnd.m_hWnd, 0, 0, 20, 20);
    wnd.SetFocus();
    ASSERT_EQ(::GetFocus(), wnd.m_hWnd);
    CHeadlessHost::Get().QueueImeComposition(u"zhong", 5);
    CHeadlessHost::Get().QueueImeResult(u"中文");
    MSG msg;
    // The loop ends when GetMessageW returns 0, which means WM_QUIT. TranslateMessage is not
    // called, so the expected characters must come from the handling of the composition and not
    // from keys.
    while (::GetMessageW(&msg, nullptr, 0, 0))
        ::DispatchMessageW(&msg);
    EXPECT_EQ(wnd.m_strResult, CString(u"中文"));
    // Left to the default handling, the result arrives as two characters too.
    EXPECT_EQ(wnd.m_strChars, CString(u"中文"));
    EXPECT_TRUE(TestLog().Messages(hOther, {WM_IME_COMPOSITION, WM_CHAR}).empty());
    EXPECT_TRUE(LumoraIsInputExhausted());
}

TEST_F(InputTest, TheCaretBlinksOnTheClock)
{
    HWND h = MakeTestWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 40, 40);
    LumoraRenderWindow(h);
    // The pixel at (5, 5) is taken before the caret exists. A caret 2 wide and 12 high at (4, 3)
    // covers x 4 to 5 and y 3 to 14, so this one pixel shows whether the caret is drawn.
    const COLORREF crBackground = LumoraGetWindowPixel(h, 5, 5);
    ASSERT_EQ(crBackground, RGB(255, 255, 255));
    ASSERT_TRUE(::CreateCaret(h, nullptr, 2, 12));
    ::SetCaretPos(4, 3);
    ::ShowCaret(h);
    EXPECT_EQ(LumoraGetWindowPixel(h, 5, 5), RGB(0, 0, 0));
    const UINT nBlink = ::GetCaretBlinkTime();
    // One millisecond short of the blink time nothing may change; the single millisecond that
    // follows completes the period and turns the caret off, and a further full period turns it on
    // again.
    CHeadlessHost::Get().RunFor(nBlink - 1);
    EXPECT_EQ(LumoraGetWindowPixel(h, 5, 5), RGB(0, 0, 0));
    CHeadlessHost::Get().RunFor(1);
    EXPECT_EQ(LumoraGetWindowPixel(h, 5, 5), crBackground);
    CHeadlessHost::Get().RunFor(nBlink);
    EXPECT_EQ(LumoraGetWindowPixel(h, 5, 5), RGB(0, 0, 0));
    // Hidden, it stays off whatever the clock does.
    ::HideCaret(h);
    CHeadlessHost::Get().RunFor(3 * nBlink);
    EXPECT_EQ(LumoraGetWindowPixel(h, 5, 5), crBackground);
    ::DestroyCaret();
}

TEST_F(InputTest, FocusMovesWithKillThenSetFocus)
{
    HWND hTop = MakeTestWindow();
    HWND hA = MakeTestWindow(WS_CHILD | WS_VISIBLE, hTop, 0, 0, 20, 20, 1);
    HWND hB = MakeTestWindow(WS_CHILD | WS_VISIBLE, hTop, 30, 0, 20, 20, 2);
    ::SetFocus(hA);
    // Drops the WM_SETFOCUS that hA got from the first SetFocus, so that only the move to hB is
    // counted.
    TestLog().arr.clear();
    EXPECT_EQ(::SetFocus(hB), hA);
    // A null window matches the messages of both windows. The count is asserted first because
    // order[0] and order[1] are read without another check.
    ASSERT_EQ(TestLog().Messages(nullptr, {WM_KILLFOCUS, WM_SETFOCUS}).size(), 2u);
    const auto& arr = TestLog().arr;
    std::vector<std::pair<HWND, UINT>> order;
    for (const auto& e : arr)
        if (e.nMsg == WM_KILLFOCUS || e.nMsg == WM_SETFOCUS)
            order.emplace_back(e.hWnd, e.nMsg);
    EXPECT_EQ(order[0], std::make_pair(hA, WM_KILLFOCUS));
    EXPECT_EQ(order[1], std::make_pair(hB, WM_SETFOCUS));
    // A hidden focus window hands the focus to its parent.
    ::ShowWindow(hB, SW_HIDE);
    EXPECT_EQ(::GetFocus(), hTop);
}

TEST_F(InputTest, FocusingAControlOfAnInactiveDialogTakesTheFocusFromTheControlItsActivationFocused)
{
    CDialogTemplate t(u"焦点", 120, 60, WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT);
    t.AddEdit(10, 5, 5, 100, 12);
    t.AddEdit(11, 5, 25, 100, 12);
    HWND hDlg = CreateDialogIndirectParamW(nullptr, &t, nullptr, nullptr, 0);
    ASSERT_NE(hDlg, nullptr);
    HWND hFirst = GetDlgItem(hDlg, 10);
    HWND hSecond = GetDlgItem(hDlg, 11);
    ::SetFocus(hFirst);
    HWND hOther = MakeTestWindow();
    ::SetActiveWindow(hOther);
    // Precondition: the first edit must have lost the focus, or activating the dialog later would
    // have nothing to give back.
    ASSERT_NE(::GetFocus(), hFirst);
    // Activating the dialog gives the focus back to its first edit, which then loses it.
    static std::vector<UINT> s_arrFirst;
    // The replacement procedure becomes a plain function pointer, so its lambda cannot capture
    // locals; the record and the edit's former procedure have to be static.
    static WNDPROC s_pfnEdit = nullptr;
    // Statics outlive the test, so a repeated run in the same process would otherwise start with
    // old entries.
    s_arrFirst.clear();
    // Installed only after the focus has left the dialog, so the focus changes of the setup are
    // not recorded.
    s_pfnEdit = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
        hFirst, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT n, WPARAM w, LPARAM l) -> LRESULT {
            if (n == WM_KILLFOCUS || n == WM_SETFOCUS)
                s_arrFirst.push_back(n);
            // Forwarding to the former procedure keeps the edit behaving as an edit while its
            // focus messages are noted.
            return ::CallWindowProcW(s_pfnEdit, h, n, w, l);
        })));
    ASSERT_NE(s_pfnEdit, nullptr);
    ::SetFocus(hSecond);
    EXPECT_EQ(::GetFocus(), hSecond);
    // WM_SETFOCUS comes first because focusing the second edit activates the dialog, which
    // restores the first edit; only then does the focus move on.
    EXPECT_EQ(s_arrFirst, (std::vector<UINT>{WM_SETFOCUS, WM_KILLFOCUS}));
}

// The display keeps an owned window above its owner; so does the layer's stacking, which
// decides where the mouse goes: activating the owner leaves its pop-ups over it.
TEST_F(InputTest, AnActivatedOwnerStaysUnderTheWindowsItOwnsAndTheMouseReachesThem)
{
    // hOwner owns hBack, which owns hFront, while hOther is owned by none. The point (100, 100)
    // lies in hFront, (20, 20) only in hBack and hOwner, and (320, 220) in hOwner, hBack and
    // hOther, so each point tests a different part of the stacking.
    HWND hOwner = MakeTestWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, 0, 400, 300);
    HWND hBack = MakeTestWindow(WS_POPUP | WS_VISIBLE, hOwner, 0, 0, 400, 300);
    HWND hFront = MakeTestWindow(WS_POPUP | WS_VISIBLE, hBack, 50, 50, 200, 150);
    HWND hOther = MakeTestWindow(WS_POPUP | WS_VISIBLE, nullptr, 300, 200, 200, 200);
    ASSERT_EQ(::GetWindow(hFront, GW_OWNER), hBack);
    ::SetActiveWindow(hOwner);
    ASSERT_EQ(::GetActiveWindow(), hOwner);
    EXPECT_EQ(::GetTopWindow(nullptr), hFront);
    EXPECT_EQ(::GetWindow(hFront, GW_HWNDNEXT), hBack);
    EXPECT_EQ(::GetWindow(hBack, GW_HWNDNEXT), hOwner);
    EXPECT_EQ(::GetWindow(hOwner, GW_HWNDNEXT), hOther) << "a window owned by none stays where it was";
    EXPECT_EQ(::WindowFromPoint(POINT{100, 100}), hFront);
    EXPECT_EQ(::WindowFromPoint(POINT{20, 20}), hBack);

    // Raised above its owner's chain, an unrelated window covers it; the owner raised again
    // takes its pop-ups along.
    ::SetWindowPos(hOther, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(::WindowFromPoint(POINT{320, 220}), hOther);
    ::SetWindowPos(hOwner, hOther, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The owner was placed directly behind hOther, so hBack, which rises with it, must still stop
    // below hOther at this shared point.
    EXPECT_EQ(::WindowFromPoint(POINT{320, 220}), hOther);
    EXPECT_EQ(::WindowFromPoint(POINT{20, 20}), hBack);
    TestLog().arr.clear();
    LumoraInjectMouseButton(VK_RBUTTON, TRUE, 100, 100);
    LumoraInjectMouseButton(VK_RBUTTON, FALSE, 100, 100);
    Pump();
    EXPECT_EQ(TestLog().Messages(hFront, {WM_RBUTTONDOWN}).size(), 1u);
    EXPECT_TRUE(TestLog().Messages(hOwner, {WM_RBUTTONDOWN}).empty());
}

TEST_F(InputTest, CaptureTakesTheMouseAndReleasingTellsTheWindow)
{
    HWND hTop = MakeTestWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 200, 200);
    HWND hChild = MakeTestWindow(WS_CHILD | WS_VISIBLE, hTop, 10, 10, 50, 50);
    ::SetCapture(hChild);
    TestLog().arr.clear();
    // Outside the child, the mouse still goes to it, in its client coordinates.
    LumoraInjectMouseMove(150, 150);
    Pump();
    // Exactly one move is required, which also guarantees that the search below finds an entry to
    // dereference.
    ASSERT_EQ(TestLog().Messages(hChild, {WM_MOUSEMOVE}).size(), 1u);
    const auto it = std::find_if(TestLog().arr.begin(), TestLog().arr.end(), [&](const auto& e) {
        return e.hWnd == hChild && e.nMsg == WM_MOUSEMOVE;
    });
    // The child starts at x = 10 of a pop-up at the screen origin, so screen x 150 becomes 150 -
    // 10 = 140, although the child is only 50 wide.
    EXPECT_EQ(GET_X_LPARAM(it->lParam), 140);
    EXPECT_TRUE(TestLog().Messages(hTop, {WM_MOUSEMOVE}).empty());
    ::ReleaseCapture();
    // No Pump is needed here: WM_CAPTURECHANGED is sent during ReleaseCapture, not queued.
    EXPECT_EQ(TestLog().Messages(hChild, {WM_CAPTURECHANGED}).size(), 1u);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(InputTest, ASecondClickInTimeAndInTheBoxIsADoubleClick)
{
    HWND h = MakeTestWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 100);
    struct Case {
        DWORD dwDelay;
        int dx;
        bool bDouble;
    };
    // One pixel of movement still counts as the same place and two do not; the last row stays in
    // place but comes one millisecond after the time limit.
    const Case kCases[] = {{100, 0, true}, {100, 1, true}, {100, 2, false}, {::GetDoubleClickTime() + 1, 0, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.dx);
        TestLog().arr.clear();
        // Without this gap the last click of one case could pair with the first click of the next.
        lumora::AdvanceManualClock(5000);  // forget any earlier click
        LumoraInjectMouseButton(VK_LBUTTON, TRUE, 50, 50);
        LumoraInjectMouseButton(VK_LBUTTON, FALSE, 50, 50);
        lumora::AdvanceManualClock(c.dwDelay);
        LumoraInjectMouseButton(VK_LBUTTON, TRUE, 50 + c.dx, 50);
        LumoraInjectMouseButton(VK_LBUTTON, FALSE, 50 + c.dx, 50);
        Pump();
        EXPECT_EQ(TestLog().Messages(h, {WM_LBUTTONDBLCLK}).size(), c.bDouble ? 1u : 0u);
    }
}

TEST_F(InputTest, CapsLockTogglesOnEachPressAndTypesCapitals)
{
    HWND h = MakeTestWindow();
    ::SetFocus(h);
    // The lowest bit of the key state is the toggle, while a negative value means that the key is
    // down.
    EXPECT_EQ(::GetKeyState(VK_CAPITAL) & 1, 0);
    LumoraInjectKey(VK_CAPITAL, TRUE);
    // The asynchronous state changes at injection; GetKeyState follows only once the key message
    // has been taken from the queue.
    EXPECT_LT(::GetAsyncKeyState(VK_CAPITAL), 0);
    MSG msg;
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_LT(::GetKeyState(VK_CAPITAL), 0);
    LumoraInjectKey(VK_CAPITAL, FALSE);
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    // The release leaves the toggle on, so the key is up and Caps Lock is still active.
    EXPECT_EQ(::GetKeyState(VK_CAPITAL) & 1, 1);
    EXPECT_GE(::GetKeyState(VK_CAPITAL), 0);
    TestLog().arr.clear();
    LumoraInjectKey('A', TRUE);
    LumoraInjectKey('A', FALSE);
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    const auto it = std::find_if(TestLog().arr.begin(), TestLog().arr.end(), [](const auto& e) { return e.nMsg == WM_CHAR; });
    ASSERT_NE(it, TestLog().arr.end());
    // Shift is not pressed, so the capital can come only from the toggle.
    EXPECT_EQ(it->wParam, static_cast<WPARAM>('A'));
}

// Keys read in one go from the display: each key message is handled with the keys as they
// were when it was typed, so Ctrl released right after S still makes Ctrl+S.
TEST_F(InputTest, GetKeyStateFollowsTheKeyMessagesAsTheyAreHandled)
{
    HWND h = MakeTestWindow();
    ::SetFocus(h);
    const std::pair<UINT, BOOL> arrTyped[] = {{VK_CONTROL, TRUE}, {'S', TRUE}, {'S', FALSE}, {VK_CONTROL, FALSE}};
    for (const auto& [nKey, bDown] : arrTyped)
        LumoraInjectKey(nKey, bDown);
    // All four events are queued before any is read. The asynchronous state already includes the
    // final release, whereas the message-based state has not yet seen even the press.
    EXPECT_GE(::GetAsyncKeyState(VK_CONTROL), 0);
    EXPECT_GE(::GetKeyState(VK_CONTROL), 0) << "no key message is handled yet";
    std::vector<std::pair<WPARAM, bool>> arrSeen;  // each key message with Ctrl as its handler saw it
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP)
            arrSeen.emplace_back(msg.wParam, ::GetKeyState(VK_CONTROL) < 0);
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    // The release of S still sees Ctrl down, and Ctrl's own release already sees it up.
    const std::vector<std::pair<WPARAM, bool>> arrExpected = {
        {VK_CONTROL, true}, {'S', true}, {'S', true}, {VK_CONTROL, false}};
    EXPECT_EQ(arrSeen, arrExpected);
    EXPECT_GE(::GetKeyState(VK_CONTROL), 0);
}

// A host that types text itself (the display's text input) gets no second character from a
// key: TranslateMessage makes only the control characters, which no text event brings.
TEST_F(InputTest, AHostThatTypesTextGetsOnlyControlCharactersFromKeys)
{
    HWND h = MakeTestWindow();
    ::SetFocus(h);
    struct Case {
        std::vector<UINT> arrKeys;  // pressed in order, released in reverse
        BOOL bHostTypesText;
        std::vector<WPARAM> arrChars;
    };
    // Ctrl+A gives 0x01, the code of 'A' less 0x40. The first two rows press the same key and
    // differ only in the flag, which removes the 'a'.
    const Case arrCases[] = {
        {{'A'}, FALSE, {'a'}},
        {{'A'}, TRUE, {}},
        {{VK_CONTROL, 'A'}, TRUE, {0x01}},
        {{VK_RETURN}, TRUE, {'\r'}},
        {{VK_BACK}, TRUE, {0x08}},
        {{VK_ESCAPE}, TRUE, {0x1B}},
    };
    for (const Case& c : arrCases) {
        LumoraSetHostTypesText(c.bHostTypesText);
        TestLog().arr.clear();
        for (UINT nKey : c.arrKeys)
            LumoraInjectKey(nKey, TRUE);
        // Releasing in reverse order keeps Ctrl down for the whole press of A.
        for (auto it = c.arrKeys.rbegin(); it != c.arrKeys.rend(); ++it)
            LumoraInjectKey(*it, FALSE);
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        std::vector<WPARAM> arrChars;
        for (const auto& e : TestLog().arr)
            if (e.hWnd == h && e.nMsg == WM_CHAR)
                arrChars.push_back(e.wParam);
        EXPECT_EQ(arrChars, c.arrChars) << "first key " << c.arrKeys.front() << ", host types text " << c.bHostTypesText;
    }
    // The flag is not tied to the window, so it is put back for later tests. The loop uses only
    // EXPECT checks, so a failed case still gets here.
    LumoraSetHostTypesText(FALSE);
}

// The character of a key comes before the key's release that was already waiting behind it.
TEST_F(InputTest, TheCharacterOfAKeyComesBeforeItsQueuedRelease)
{
    HWND h = MakeTestWindow();
    ::SetFocus(h);
    TestLog().arr.clear();
    LumoraInjectKey('B', TRUE);
    LumoraInjectKey('B', FALSE);
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    // WM_KEYUP is already waiting when TranslateMessage makes the character; adding it at the end
    // of the queue would give the order down, up, character.
    EXPECT_EQ(TestLog().Messages(h, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
}

} // namespace
