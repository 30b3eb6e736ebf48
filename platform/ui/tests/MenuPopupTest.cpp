// Pop-up menus shown in a window of their own, driven by scripted mouse and keyboard input
// through a host that reports a display.

#include <deque>

#include "platform/ui/Menu.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

// What the owner's WM_DRAWITEM carried, kept by a procedure put in front of the test window's.
struct DrawSeen {
    WNDPROC pfnOld = nullptr;
    UINT nType = 0;
    UINT nItem = 0;
    ULONG_PTR dwData = 0;
    bool bHasDC = false;
};
DrawSeen g_drawSeen;

LRESULT DrawSeenProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_DRAWITEM) {
        const auto* p = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        g_drawSeen.nType = p->CtlType;
        g_drawSeen.nItem = p->itemID;
        g_drawSeen.dwData = p->itemData;
        g_drawSeen.bHasDC = p->hDC != nullptr;
    }
    return CallWindowProcW(g_drawSeen.pfnOld, hWnd, nMsg, wParam, lParam);
}

// Forwards to the headless host but reports that it shows pop-up menus; an answer queued
// here is scripted and takes the place of the menu window.
class DisplayTestHost : public IUiHost, public IPopupMenuDisplay {
public:
    BOOL WaitForInput() override { return CHeadlessHost::Get().WaitForInput(); }
    UINT ChoosePopupMenuItem(HMENU hMenu, UINT nFlags, int x, int y, HWND hWndOwner) override
    {
        UINT n = 0;
        if (!queAnswers.empty()) {
            n = queAnswers.front();
            queAnswers.pop_front();
        }
        CHeadlessHost::Get().QueueMenuAnswer(n);
        return CHeadlessHost::Get().ChoosePopupMenuItem(hMenu, nFlags, x, y, hWndOwner);
    }
    CommonDialogAnswer AnswerCommonDialog(const CommonDialogRequest& request) override
    {
        return CHeadlessHost::Get().AnswerCommonDialog(request);
    }
    BOOL ShowsPopupMenus() const override { return TRUE; }
    BOOL HasScriptedMenuAnswer() const override { return !queAnswers.empty(); }

    std::deque<UINT> queAnswers;
};

constexpr UINT kOpen = 101, kSave = 102, kGone = 103, kPrint = 104, kFirst = 201, kSecond = 202;
constexpr int kMenuX = 300, kMenuY = 300;

class MenuPopupTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        LumoraSetUiHost(&host);
        hWnd = MakeTestWindow();
        hMenu = CreatePopupMenu();
        AppendMenuW(hMenu, MF_STRING, kOpen, u"&Open\tCtrl+O");
        AppendMenuW(hMenu, MF_STRING, kSave, u"&Save");
        AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(hMenu, MF_STRING | MF_GRAYED, kGone, u"&Gone");
        AppendMenuW(hMenu, MF_STRING | MF_CHECKED, kPrint, u"&Print");
        HMENU hSub = CreatePopupMenu();
        AppendMenuW(hSub, MF_STRING, kFirst, u"&First");
        AppendMenuW(hSub, MF_STRING, kSecond, u"S&econd");
        AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), u"&More");
        TestLog().arr.clear();
    }
    void TearDown() override
    {
        DestroyMenu(hMenu);
        LumoraSetUiHost(nullptr);
        UiTest::TearDown();
    }
    UINT Track(UINT nFlags = TPM_RETURNCMD)
    {
        return static_cast<UINT>(TrackPopupMenu(hMenu, nFlags, kMenuX, kMenuY, 0, hWnd, nullptr));
    }
    void QueueKeys(std::initializer_list<UINT> keys)
    {
        for (UINT n : keys)
            CHeadlessHost::Get().QueueKey(n);
    }
    // The screen point in the middle of the item at a position of the open menu.
    static POINT ItemPoint(int nIndex)
    {
        HWND hPopup = FindWindowW(u"LumoraPopupMenu", nullptr);
        RECT rc{};
        GetWindowRect(hPopup, &rc);
        // items are 20 high from 2 below the top; the separator is 8 high
        int y = rc.top + 2;
        for (int i = 0; i < nIndex; ++i)
            y += i == 2 ? 8 : 20;
        return POINT{rc.left + 30, y + 5};
    }

    DisplayTestHost host;
    HWND hWnd = nullptr;
    HMENU hMenu = nullptr;
};

TEST_F(MenuPopupTest, ClickOnSecondItemChoosesItAndHoverSelects)
{
    CHeadlessHost::Get().QueueStep([] {
        const POINT pt = ItemPoint(1);
        CHeadlessHost::Get().QueueMouseMove(pt.x, pt.y);
        CHeadlessHost::Get().QueueClick(pt.x, pt.y);
    });
    EXPECT_EQ(Track(), kSave);
    EXPECT_FALSE(TestLog().Messages(hWnd, {WM_MENUSELECT}).empty());
    EXPECT_EQ(FindWindowW(u"LumoraPopupMenu", nullptr), nullptr);  // the window is gone
    EXPECT_TRUE(CHeadlessHost::Get().GetPopupMenus().empty());     // no scripted answer was asked for
}

TEST_F(MenuPopupTest, KeyboardChoosesSkipsAndDismisses)
{
    struct Case {
        std::initializer_list<UINT> keys;
        UINT nExpected;
    };
    const Case cases[] = {
        {{VK_DOWN, VK_DOWN, VK_RETURN}, kSave},
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, kPrint},  // past the separator and the greyed item
        {{VK_UP, VK_UP, VK_RETURN}, kPrint},               // wraps round to the end
        {{VK_ESCAPE}, 0},
        {{VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN}, kSecond},  // into the sub-menu
        {{VK_UP, VK_RIGHT, VK_LEFT, VK_UP, VK_RETURN}, kPrint},
        {{VK_UP, VK_RIGHT, VK_ESCAPE, VK_ESCAPE}, 0},
    };
    for (const Case& c : cases) {
        QueueKeys(c.keys);
        EXPECT_EQ(Track(), c.nExpected);
        CHeadlessHost::Get().ClearSteps();  // the last key's release
    }
}

TEST_F(MenuPopupTest, MnemonicsChooseAndOpen)
{
    CHeadlessHost::Get().QueueText(u"p");
    EXPECT_EQ(Track(), kPrint);
    CHeadlessHost::Get().QueueText(u"g");  // a greyed item's mnemonic does nothing
    QueueKeys({VK_ESCAPE});
    EXPECT_EQ(Track(), 0u);
    CHeadlessHost::Get().QueueText(u"me");
    EXPECT_EQ(Track(), kSecond);
}

TEST_F(MenuPopupTest, ClickOutsideCancelsAndWithoutReturnCmdTheCommandIsPosted)
{
    CHeadlessHost::Get().QueueClick(10, 10);
    EXPECT_EQ(Track(), 0u);

    QueueKeys({VK_DOWN, VK_RETURN});
    EXPECT_TRUE(TrackPopupMenuEx(hMenu, 0, kMenuX, kMenuY, hWnd, nullptr));
    Pump();
    bool bPosted = false;
    for (const auto& e : TestLog().arr)
        bPosted |= e.hWnd == hWnd && e.nMsg == WM_COMMAND && LOWORD(e.wParam) == kOpen;
    EXPECT_TRUE(bPosted);
}

TEST_F(MenuPopupTest, ScriptedAnswerStillTakesThePlaceOfTheWindow)
{
    host.queAnswers.push_back(kPrint);
    EXPECT_EQ(Track(), kPrint);
    ASSERT_EQ(CHeadlessHost::Get().GetPopupMenus().size(), 1u);
}

TEST_F(MenuPopupTest, OwnerDrawnItemIsMeasuredAndDrawn)
{
    AppendMenuW(hMenu, MF_OWNERDRAW, 301, reinterpret_cast<LPCWSTR>(static_cast<UINT_PTR>(0x5A)));
    g_drawSeen = DrawSeen{};
    g_drawSeen.pfnOld = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DrawSeenProc)));
    QueueKeys({VK_ESCAPE});
    EXPECT_EQ(Track(), 0u);
    bool bMeasured = false, bDrawn = false;
    for (const auto& e : TestLog().arr) {
        bMeasured |= e.hWnd == hWnd && e.nMsg == WM_MEASUREITEM;
        bDrawn |= e.hWnd == hWnd && e.nMsg == WM_DRAWITEM;
    }
    EXPECT_TRUE(bMeasured);
    EXPECT_TRUE(bDrawn);
    EXPECT_EQ(g_drawSeen.nType, ODT_MENU);
    EXPECT_EQ(g_drawSeen.nItem, 301u);
    EXPECT_EQ(g_drawSeen.dwData, 0x5Au);
    EXPECT_TRUE(g_drawSeen.bHasDC);
}

} // namespace
