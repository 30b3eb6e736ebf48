/*
 * Checks how a window's message map chooses handlers, and how sent, posted and registered messages
 * behave around it. Handlers in two small window classes, one derived from the other, append a
 * string to the shared list behind Calls(), so a test can compare which handlers ran and in what
 * order. The fixture empties that list before each test. The tests on destruction, copied data,
 * registered names and the queue read return values and window state instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Wnd.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

constexpr UINT kMsgPing = WM_USER + 7;
constexpr UINT kCmdSave = 100;
constexpr UINT kCmdFirstColour = 200;
constexpr UINT kCmdLastColour = 209;
constexpr UINT kCmdDisabled = 300;

// One list serves the whole process, because the static inside outlives every test. Handlers
// append to it, and a test that makes several comparisons has to clear it between them.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> arr;
    return arr;
}

class CBaseTestWnd : public CWnd {
public:
    LRESULT OnPing(WPARAM, LPARAM) { Calls().push_back("base ping"); return 1; }
    void OnSave() { Calls().push_back("base save"); }
    // Logs the offset within the range rather than the raw ID, so command 203 is recorded as
    // "colour 3".
    void OnColour(UINT nID) { Calls().push_back("colour " + std::to_string(nID - kCmdFirstColour)); }
    // Runs before the command of the same ID is carried out. Disabling here is what keeps
    // OnDisabled from running, so "disabled ran" must not turn up in the list.
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnDisabled() { Calls().push_back("disabled ran"); }
    DECLARE_MESSAGE_MAP()
};

// The disabled command has both an update entry and a command entry. The second is needed to show
// that the command is stopped by its state and not by the lack of a handler.
BEGIN_MESSAGE_MAP(CBaseTestWnd, CWnd)
    ON_MESSAGE(kMsgPing, OnPing)
    ON_COMMAND(kCmdSave, OnSave)
    ON_COMMAND_RANGE(kCmdFirstColour, kCmdLastColour, OnColour)
    ON_UPDATE_COMMAND_UI(kCmdDisabled, OnUpdateDisabled)
    ON_COMMAND(kCmdDisabled, OnDisabled)
END_MESSAGE_MAP()

class CDerivedTestWnd : public CBaseTestWnd {
public:
    // The ping handlers return different values, 1 in the base class and 2 and 3 here, so the
    // result of SendMessage alone tells which of them answered.
    LRESULT OnPingFirst(WPARAM, LPARAM) { Calls().push_back("derived ping 1"); return 2; }
    LRESULT OnPingSecond(WPARAM, LPARAM) { Calls().push_back("derived ping 2"); return 3; }
    // Not virtual, so it hides the base handler instead of overriding it. It runs because the
    // derived map is searched before the base map.
    void OnSave() { Calls().push_back("derived save"); }
    void OnLButtonDown(UINT nFlags, CPoint point)
    {
        Calls().push_back("button " + std::to_string(point.x) + "," + std::to_string(point.y) +
                          ((nFlags & MK_LBUTTON) ? " down" : ""));
    }
    void OnPaint()
    {
        Calls().push_back("paint");
        // The default handling validates the update region. Without it the window would still
        // count as needing paint after the handler returned.
        CWnd::OnPaint();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedTestWnd, CBaseTestWnd)
    ON_MESSAGE(kMsgPing, OnPingFirst)
    ON_MESSAGE(kMsgPing, OnPingSecond)
    ON_COMMAND(kCmdSave, OnSave)
    ON_WM_LBUTTONDOWN()
    ON_WM_PAINT()
END_MESSAGE_MAP()

// A window that destroys itself from a handler, then has more sent to it.
class CSelfDestroyingWnd : public CWnd {
public:
    // Points at a flag outside the object, so the flag can still be read after the object is gone.
    // It must be set before the window is destroyed, since PostNcDestroy writes through it without
    // a null check.
    bool* m_pbDeleted = nullptr;
    LRESULT OnPing(WPARAM, LPARAM)
    {
        // The object may already be deleted when this call returns, so nothing after it may touch
        // a member. The constant result still reaches the sender.
        DestroyWindow();
        return 5;
    }
    void PostNcDestroy() override
    {
        *m_pbDeleted = true;
        // Requires an object made with new, and must stay the last statement because no member
        // exists after it.
        delete this;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfDestroyingWnd, CWnd)
    ON_MESSAGE(kMsgPing, OnPing)
END_MESSAGE_MAP()

// Receives a path handed over by another instance.
class CCopyDataWnd : public CWnd {
public:
    CString m_strPath;
    BOOL OnCopyData(CWnd*, COPYDATASTRUCT* pCopyData)
    {
        // The tag says what the bytes mean, so a block with another tag is refused before its
        // contents are read.
        if (pCopyData->dwData != 35436)
            return FALSE;
        // cbData counts bytes and a WCHAR takes two, so the 22 bytes of the test's path give 11
        // characters. The explicit length means that the sender need not include a terminator.
        m_strPath = CString(static_cast<const WCHAR*>(pCopyData->lpData), static_cast<int>(pCopyData->cbData / 2));
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCopyDataWnd, CWnd)
    ON_WM_COPYDATA()
END_MESSAGE_MAP()

class MessageMapTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Calls().clear();
    }
};

TEST_F(MessageMapTest, DerivedEntriesComeFirstAndTheFirstMatchWins)
{
    CDerivedTestWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"derived", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    EXPECT_EQ(wnd.SendMessage(kMsgPing), 2);
    EXPECT_EQ(Calls(), std::vector<std::string>({"derived ping 1"}));
    // Emptied so that the next comparison sees only what the base window logs.
    Calls().clear();
    CBaseTestWnd base;
    ASSERT_TRUE(base.CreateEx(0, nullptr, u"base", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    EXPECT_EQ(base.SendMessage(kMsgPing), 1);
    EXPECT_EQ(Calls(), std::vector<std::string>({"base ping"}));
}

TEST_F(MessageMapTest, CommandsRouteThroughTheChainWithRangesAndUpdateHandlers)
{
    CDerivedTestWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"w", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    // The ID sits in the low word of wParam. The zero high word and zero lParam make it look like
    // a menu command.
    wnd.SendMessage(WM_COMMAND, kCmdSave);
    wnd.SendMessage(WM_COMMAND, kCmdFirstColour + 3);
    // A command whose update handler disables it is swallowed.
    wnd.SendMessage(WM_COMMAND, kCmdDisabled);
    EXPECT_EQ(Calls(), std::vector<std::string>({"derived save", "colour 3"}));
    AFX_CMDHANDLERINFO info;
    // 209 is the last ID of the range and must still match, while 210 has no entry in either map.
    // The info record receives the object whose map holds the handler.
    EXPECT_TRUE(wnd.OnCmdMsg(kCmdLastColour, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &wnd);
    EXPECT_FALSE(wnd.OnCmdMsg(kCmdLastColour + 1, CN_COMMAND, nullptr, nullptr));
}

TEST_F(MessageMapTest, TypedHandlersUnpackTheirParametersAndBaseHandlersReachTheDefault)
{
    CDerivedTestWnd wnd;
    // The window has to be visible, since a hidden one gets no paint message.
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"w", WS_POPUP | WS_VISIBLE, 10, 10, 80, 60, nullptr, nullptr));
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 34));
    // Sends the pending paint at once instead of leaving it to a message loop, so "paint" follows
    // the button entry in the list.
    wnd.UpdateWindow();
    EXPECT_EQ(Calls(), std::vector<std::string>({"button 12,34 down", "paint"}));
    // The base OnPaint passed the message on, so nothing is left to paint.
    RECT rc;
    EXPECT_FALSE(::GetUpdateRect(wnd.m_hWnd, &rc, FALSE));
}

TEST_F(MessageMapTest, SendMessageToADestroyedWindowReturnsZero)
{
    bool bDeleted = false;
    auto* pWnd = new CSelfDestroyingWnd;
    pWnd->m_pbDeleted = &bDeleted;
    ASSERT_TRUE(pWnd->CreateEx(0, nullptr, u"w", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // Copied now because pWnd dangles once the handler has run.
    HWND hWnd = pWnd->m_hWnd;
    // The handler destroys its own window and the object deletes itself on the way out.
    EXPECT_EQ(::SendMessageW(hWnd, kMsgPing, 0, 0), 5);
    EXPECT_TRUE(bDeleted);
    EXPECT_FALSE(::IsWindow(hWnd));
    // With the window gone a send yields 0, a post fails and the handle no longer maps to an
    // object.
    EXPECT_EQ(::SendMessageW(hWnd, kMsgPing, 0, 0), 0);
    EXPECT_FALSE(::PostMessageW(hWnd, kMsgPing, 0, 0));
    EXPECT_EQ(CWnd::FromHandle(hWnd), nullptr);
}

TEST_F(MessageMapTest, CopyDataCarriesItsBytesToTheHandler)
{
    CCopyDataWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    static const WCHAR kPath[] = u"C:\\课件\\a.lmd";
    // The byte count leaves out the terminator, so the handler has to rely on the length.
    COPYDATASTRUCT cds{35436, static_cast<DWORD>((std::char_traits<WCHAR>::length(kPath)) * 2), const_cast<WCHAR*>(kPath)};
    EXPECT_EQ(::SendMessageW(wnd.m_hWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), TRUE);
    EXPECT_EQ(wnd.m_strPath, CString(kPath));
    // The same bytes under another tag show that the tag alone decides the refusal.
    cds.dwData = 1;
    EXPECT_EQ(::SendMessageW(wnd.m_hWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), FALSE);
}

TEST_F(MessageMapTest, RegisteredMessagesStartAt0xC000AndNamesMatchWithoutCase)
{
    const UINT nFirst = ::RegisterWindowMessageW(u"LumoraTest_Message_A");
    EXPECT_GE(nFirst, 0xC000u);
    EXPECT_EQ(::RegisterWindowMessageW(u"lumoratest_message_a"), nFirst);
    EXPECT_NE(::RegisterWindowMessageW(u"LumoraTest_Message_B"), nFirst);
    EXPECT_EQ(::RegisterWindowMessageW(u""), 0u);
}

TEST_F(MessageMapTest, PostedMessagesKeepTheirOrderAndComeBeforePaintAndQuit)
{
    HWND h = MakeTestWindow();
    TestLog().arr.clear();
    ::InvalidateRect(h, nullptr, TRUE);
    ::PostMessageW(h, WM_USER + 1, 0, 0);
    ::PostMessageW(h, WM_USER + 2, 0, 0);
    ::PostQuitMessage(7);
    MSG msg;
    std::vector<UINT> arr;
    // GetMessageW returns 0 for the quit, so the quit never enters arr but stays in msg, with the
    // exit code 7 in wParam.
    while (::GetMessageW(&msg, nullptr, 0, 0)) {
        arr.push_back(msg.message);
        ::DispatchMessageW(&msg);
    }
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
    // The quit comes once nothing is posted; paint comes only on an empty queue.
    ASSERT_GE(arr.size(), 2u);
    EXPECT_EQ(arr[0], WM_USER + 1);
    EXPECT_EQ(arr[1], WM_USER + 2);
    // The loop stopped because of the quit, not because the input had run out.
    EXPECT_FALSE(LumoraIsInputExhausted());
}

} // namespace
