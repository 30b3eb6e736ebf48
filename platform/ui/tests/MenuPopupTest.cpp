// Pop-up menus shown in a window of their own, driven by scripted mouse and keyboard input
// through a host that reports a display.

#include <deque>

#include "platform/ui/Menu.h"
#include "platform/ui/SystemMetrics.h"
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

// Appends nCells items from nFirstId on, each showing hPicture.
void AppendPictureCells(HMENU hMenu, UINT nFirstId, UINT nCells, HBITMAP hPicture)
{
    for (UINT i = 0; i < nCells; ++i) {
        AppendMenuW(hMenu, MF_STRING, nFirstId + i, u"cell");
        MENUITEMINFOW mii{};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_BITMAP;
        mii.hbmpItem = hPicture;
        SetMenuItemInfoW(hMenu, GetMenuItemCount(hMenu) - 1, TRUE, &mii);
    }
}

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

TEST_F(MenuPopupTest, AMenuWithAPromptShowsItWhileAnyItemIsHot)
{
    // Without a prompt the hot item reports itself; with one, every item reports the prompt.
    for (const UINT nPrompt : {0u, 40450u}) {
        SCOPED_TRACE(nPrompt);
        ASSERT_TRUE(LumoraSetMenuPrompt(hMenu, nPrompt));
        EXPECT_EQ(LumoraGetMenuPrompt(hMenu), nPrompt);
        TestLog().arr.clear();
        CHeadlessHost::Get().QueueStep([] {
            const POINT pt = ItemPoint(1);
            CHeadlessHost::Get().QueueMouseMove(pt.x, pt.y);
            CHeadlessHost::Get().QueueClick(pt.x, pt.y);
        });
        EXPECT_EQ(Track(), kSave) << "the item's own command is still the one chosen";
        std::vector<UINT> arrHot;
        for (const MessageLog::Entry& e : TestLog().arr)
            if (e.hWnd == hWnd && e.nMsg == WM_MENUSELECT && HIWORD(e.wParam) != 0xFFFF && (HIWORD(e.wParam) & MF_HILITE) != 0)
                arrHot.push_back(LOWORD(e.wParam));
        ASSERT_FALSE(arrHot.empty());
        EXPECT_EQ(arrHot.back(), nPrompt != 0 ? nPrompt : static_cast<UINT>(kSave));
    }
    EXPECT_FALSE(LumoraSetMenuPrompt(nullptr, 1));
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

TEST_F(MenuPopupTest, PaletteShowsItsPicturesInAGridAndAClickOnACellChoosesIt)
{
    // seven 20-pixel pictures in two rows: four columns of 26-pixel cells, the last row short
    constexpr UINT kCellBase = 400;
    constexpr int kCell = 26;
    HMENU hPalette = CreatePopupMenu();
    HBITMAP hPicture = CreateBitmap(20, 20, 1, 32, nullptr);
    AppendPictureCells(hPalette, kCellBase, 7, hPicture);
    ASSERT_TRUE(LumoraSetMenuPaletteRows(hPalette, 2));
    EXPECT_EQ(LumoraGetMenuPaletteRows(hPalette), 2);
    struct Case {
        int nColumn, nRow;
        UINT nExpected;
    };
    const Case cases[] = {{0, 0, kCellBase}, {3, 0, kCellBase + 3}, {1, 1, kCellBase + 5}, {2, 1, kCellBase + 6},
                          {3, 1, 0}};  // the empty end of the short row chooses nothing
    for (const Case& c : cases) {
        RECT rcWindow{};
        CHeadlessHost::Get().QueueStep([&c, &rcWindow] {
            GetWindowRect(FindWindowW(u"LumoraPopupMenu", nullptr), &rcWindow);
            const int x = rcWindow.left + 2 + c.nColumn * kCell + kCell / 2;
            const int y = rcWindow.top + 2 + c.nRow * kCell + kCell / 2;
            CHeadlessHost::Get().QueueMouseMove(x, y);
            CHeadlessHost::Get().QueueClick(x, y);
            if (c.nExpected == 0)
                CHeadlessHost::Get().QueueKey(VK_ESCAPE);
        });
        EXPECT_EQ(static_cast<UINT>(TrackPopupMenu(hPalette, TPM_RETURNCMD, kMenuX, kMenuY, 0, hWnd, nullptr)),
                  c.nExpected);
        EXPECT_EQ(rcWindow.right - rcWindow.left, 4 * kCell + 4);
        EXPECT_EQ(rcWindow.bottom - rcWindow.top, 2 * kCell + 4);
        CHeadlessHost::Get().ClearSteps();
    }
    // rows set back to 0 make it a list again
    ASSERT_TRUE(LumoraSetMenuPaletteRows(hPalette, 0));
    RECT rcList{};
    CHeadlessHost::Get().QueueStep([&rcList] {
        GetWindowRect(FindWindowW(u"LumoraPopupMenu", nullptr), &rcList);
        CHeadlessHost::Get().QueueKey(VK_ESCAPE);
    });
    EXPECT_EQ(static_cast<UINT>(TrackPopupMenu(hPalette, TPM_RETURNCMD, kMenuX, kMenuY, 0, hWnd, nullptr)), 0u);
    EXPECT_EQ(rcList.bottom - rcList.top, 7 * 20 + 4);
    DestroyMenu(hPalette);
    DeleteObject(hPicture);
}

// A palette with a tear-off id has a caption strip above its cells: dragged and let go out of
// the window it ends the menu with the palette torn off; let go inside, the menu stays.
TEST_F(MenuPopupTest, APalettesCaptionStripDraggedOffTearsItOff)
{
    HMENU hPalette = CreatePopupMenu();
    for (UINT i = 0; i < 4; ++i)
        AppendMenuW(hPalette, MF_STRING, 400 + i, u"cell");
    ASSERT_TRUE(LumoraSetMenuPaletteRows(hPalette, 2));
    ASSERT_TRUE(LumoraSetMenuTearOff(hPalette, 40450));
    const auto TrackPalette = [&] {
        return static_cast<UINT>(TrackPopupMenu(hPalette, TPM_RETURNCMD, kMenuX, kMenuY, 0, hWnd, nullptr));
    };
    RECT rcWindow{};
    CHeadlessHost::Get().QueueStep([&rcWindow] {
        GetWindowRect(FindWindowW(u"LumoraPopupMenu", nullptr), &rcWindow);
        const int x = rcWindow.left + 10, y = rcWindow.top + 5;
        CHeadlessHost::Get().QueueDrag(x, y, x + 200, y + 150);
    });
    EXPECT_EQ(TrackPalette(), 0u);
    EXPECT_EQ(rcWindow.bottom - rcWindow.top, 8 + 2 * 22 + 4) << "the strip sits above two rows of cells";
    HMENU hTorn = nullptr;
    POINT pt{};
    ASSERT_TRUE(LumoraTakeTornOffMenu(&hTorn, &pt));
    EXPECT_EQ(hTorn, hPalette);
    EXPECT_EQ(pt.x, rcWindow.left + 210) << "torn off where it was let go";
    EXPECT_EQ(pt.y, rcWindow.top + 155);
    EXPECT_FALSE(LumoraTakeTornOffMenu(&hTorn, &pt)) << "taken once";

    // Let go inside the window, the menu stays for a choice; a cell's click still chooses.
    CHeadlessHost::Get().QueueStep([] {
        RECT rc{};
        GetWindowRect(FindWindowW(u"LumoraPopupMenu", nullptr), &rc);
        CHeadlessHost::Get().QueueDrag(rc.left + 10, rc.top + 5, rc.left + 20, rc.top + 6);
        CHeadlessHost::Get().QueueClick(rc.left + 2 + 22 + 11, rc.top + 2 + 8 + 11);
    });
    EXPECT_EQ(TrackPalette(), 401u);
    EXPECT_FALSE(LumoraTakeTornOffMenu(&hTorn, &pt));
    DestroyMenu(hPalette);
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

// A list that breaks into columns (a colour list) lays each run of items beside the last, and a
// click in the second column chooses the item there.
TEST_F(MenuPopupTest, AnItemThatBreaksTheMenuStartsAColumnBesideTheLast)
{
    DestroyMenu(hMenu);
    hMenu = CreatePopupMenu();
    for (UINT n = 0; n < 5; ++n)
        AppendMenuW(hMenu, MF_STRING | (n == 3 ? MF_MENUBARBREAK : 0), 401 + n, u"Item");
    RECT rcMenu{};
    CHeadlessHost::Get().QueueStep([&rcMenu] {
        GetWindowRect(FindWindowW(u"LumoraPopupMenu", nullptr), &rcMenu);
        const int nColumn = (rcMenu.right - rcMenu.left - 4) / 2;
        const POINT pt{rcMenu.left + 2 + nColumn + nColumn / 2, rcMenu.top + 2 + 20 + 10};
        CHeadlessHost::Get().QueueMouseMove(pt.x, pt.y);
        CHeadlessHost::Get().QueueClick(pt.x, pt.y);
    });
    EXPECT_EQ(Track(), 405u);
    EXPECT_EQ(rcMenu.bottom - rcMenu.top, 3 * 20 + 4) << "the longest column sets the height";
}

// In a palette and in a menu broken into columns the arrows move by place: up and down in the
// column (round from its end), left and right to the item beside in the next column.
TEST_F(MenuPopupTest, ArrowKeysMoveThroughTheColumnsOfAPaletteAndOfABrokenMenu)
{
    constexpr UINT kCellBase = 400;
    HMENU hPalette = CreatePopupMenu();
    HBITMAP hPicture = CreateBitmap(20, 20, 1, 32, nullptr);
    AppendPictureCells(hPalette, kCellBase, 7, hPicture);
    ASSERT_TRUE(LumoraSetMenuPaletteRows(hPalette, 2));  // cells 0..3 above 4..6
    HMENU hColumns = CreatePopupMenu();
    for (UINT n = 0; n < 5; ++n)   // 0..2 in the first column, 3..4 in the second
        AppendMenuW(hColumns, MF_STRING | (n == 3 ? MF_MENUBARBREAK : 0), kCellBase + n, u"Item");
    struct Case {
        HMENU hMenu;
        std::initializer_list<UINT> keys;
        UINT nExpected;
    };
    const Case cases[] = {
        {hPalette, {VK_DOWN, VK_RIGHT, VK_RETURN}, kCellBase + 1},
        {hPalette, {VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}, kCellBase + 5},
        {hPalette, {VK_DOWN, VK_RIGHT, VK_DOWN, VK_LEFT, VK_RETURN}, kCellBase + 4},
        {hPalette, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, kCellBase},             // round the column
        {hPalette, {VK_DOWN, VK_LEFT, VK_UP, VK_RETURN}, kCellBase + 4},           // no column to the left
        {hPalette, {VK_DOWN, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RETURN}, kCellBase + 3},
        {hPalette, {VK_DOWN, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, kCellBase + 3},  // a column of one
        {hPalette, {VK_DOWN, VK_RIGHT, VK_ESCAPE}, 0},
        {hColumns, {VK_DOWN, VK_RIGHT, VK_RETURN}, kCellBase + 3},
        {hColumns, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN}, kCellBase + 4},  // the nearest row
        {hColumns, {VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_LEFT, VK_RETURN}, kCellBase},
        {hColumns, {VK_DOWN, VK_UP, VK_RETURN}, kCellBase + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        QueueKeys(c.keys);
        EXPECT_EQ(static_cast<UINT>(TrackPopupMenu(c.hMenu, TPM_RETURNCMD, kMenuX, kMenuY, 0, hWnd, nullptr)), c.nExpected);
        CHeadlessHost::Get().ClearSteps();
    }
    DestroyMenu(hColumns);
    DestroyMenu(hPalette);
    DeleteObject(hPicture);
}

// Where the menu window (and an open sub-menu) stood while the menu ran, on an 800 x 600 screen.
struct Placed {
    RECT rcMenu{};
    RECT rcSub{};
    int cx() const { return rcMenu.right - rcMenu.left; }
    int cy() const { return rcMenu.bottom - rcMenu.top; }
};

class MenuPlacementTest : public MenuPopupTest {
protected:
    void SetUp() override
    {
        MenuPopupTest::SetUp();
        sizeOld = LumoraGetScreenSize();
        CHeadlessHost::Get().SetScreenSize(800, 600);
    }
    void TearDown() override
    {
        CHeadlessHost::Get().SetScreenSize(sizeOld.cx, sizeOld.cy);
        MenuPopupTest::TearDown();
    }
    Placed TrackAt(UINT nFlags, int x, int y, const RECT* prcExclude = nullptr, bool bOpenSub = false)
    {
        Placed placed;
        CHeadlessHost::Get().QueueStep([&placed, bOpenSub] {
            HWND hFirst = FindWindowW(u"LumoraPopupMenu", nullptr);
            GetWindowRect(hFirst, &placed.rcMenu);
            if (bOpenSub) {
                CHeadlessHost::Get().QueueKey(VK_UP);
                CHeadlessHost::Get().QueueKey(VK_RIGHT);
                CHeadlessHost::Get().QueueStep([&placed, hFirst] {
                    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
                        WCHAR sz[32]{};
                        GetClassNameW(h, sz, 32);
                        if (h != hFirst && CString(sz) == CString(u"LumoraPopupMenu"))
                            GetWindowRect(h, &placed.rcSub);
                    }
                    CHeadlessHost::Get().QueueKey(VK_ESCAPE);
                });
            }
            CHeadlessHost::Get().QueueKey(VK_ESCAPE);
        });
        TPMPARAMS params{sizeof(TPMPARAMS), prcExclude ? *prcExclude : RECT{}};
        EXPECT_EQ(TrackPopupMenuEx(hMenu, nFlags | TPM_RETURNCMD, x, y, hWnd, &params), 0);
        CHeadlessHost::Get().ClearSteps();
        return placed;
    }
    CSize sizeOld;
};

TEST_F(MenuPlacementTest, AlignmentFlagsPlaceTheMenuAroundThePoint)
{
    const Placed base = TrackAt(0, 300, 300);
    ASSERT_GT(base.cx(), 0);
    EXPECT_EQ(base.rcMenu.left, 300);
    EXPECT_EQ(base.rcMenu.top, 300);
    struct Case {
        UINT nFlags;
        int nLeft, nTop;
    };
    const Case cases[] = {
        {TPM_RIGHTALIGN, 300 - base.cx(), 300},
        {TPM_CENTERALIGN, 300 - base.cx() / 2, 300},
        {TPM_BOTTOMALIGN, 300, 300 - base.cy()},
        {TPM_VCENTERALIGN | TPM_RIGHTALIGN, 300 - base.cx(), 300 - base.cy() / 2},
    };
    for (const Case& c : cases) {
        const Placed p = TrackAt(c.nFlags, 300, 300);
        EXPECT_EQ(p.rcMenu.left, c.nLeft) << c.nFlags;
        EXPECT_EQ(p.rcMenu.top, c.nTop) << c.nFlags;
    }
}

TEST_F(MenuPlacementTest, MenuFlipsAtTheScreenEdgesAndStaysOnTheScreen)
{
    const Placed base = TrackAt(0, 300, 300);
    struct Case {
        UINT nFlags;
        int x, y, nLeft, nTop;
    };
    const Case cases[] = {
        {0, 790, 590, 790 - base.cx(), 590 - base.cy()},    // flips left and up
        {TPM_RIGHTALIGN | TPM_BOTTOMALIGN, 10, 10, 10, 10},  // flips right and down
        {TPM_CENTERALIGN, 795, 300, 800 - base.cx(), 300},   // pushed back inside
        {0, -50, -50, 0, 0},
    };
    for (const Case& c : cases) {
        const Placed p = TrackAt(c.nFlags, c.x, c.y);
        EXPECT_EQ(p.rcMenu.left, c.nLeft) << c.x << "," << c.y;
        EXPECT_EQ(p.rcMenu.top, c.nTop) << c.x << "," << c.y;
    }
}

TEST_F(MenuPlacementTest, SubMenuOpensLeftOfItsParentAtTheRightEdge)
{
    const Placed roomy = TrackAt(0, 100, 100, nullptr, true);
    ASSERT_GT(roomy.rcSub.right, 0);
    EXPECT_GE(roomy.rcSub.left, roomy.rcMenu.right - 2);
    const Placed edge = TrackAt(0, 790, 590, nullptr, true);
    ASSERT_GT(edge.rcSub.right, 0);
    EXPECT_LE(edge.rcSub.right, edge.rcMenu.left);
    EXPECT_LE(edge.rcSub.bottom, 600);
}

TEST_F(MenuPlacementTest, ExclusionRectangleIsKeptClear)
{
    const Placed base = TrackAt(0, 300, 300);
    const RECT rcMiddle{280, 280, 400, 320};
    const RECT rcRight{700, 280, 800, 320};
    const RECT rcBottom{280, 560, 400, 600};
    EXPECT_EQ(TrackAt(0, 300, 300, &rcMiddle).rcMenu.left, 400);  // beside it
    EXPECT_EQ(TrackAt(TPM_VERTICAL, 300, 300, &rcMiddle).rcMenu.top, 320);  // below it
    EXPECT_EQ(TrackAt(0, 750, 300, &rcRight).rcMenu.right, 700);  // no room to the right
    EXPECT_EQ(TrackAt(TPM_VERTICAL, 300, 570, &rcBottom).rcMenu.bottom, 560);
    const Placed clear = TrackAt(0, 100, 100, &rcMiddle);  // not in the way: not moved
    EXPECT_EQ(clear.rcMenu.left, 100);
    EXPECT_EQ(clear.cx(), base.cx());
}

} // namespace

// A list taller than the screen goes on in a column beside, as the screen's height allows,
// and every item stays on the screen.
TEST_F(MenuPlacementTest, AListTallerThanTheScreenSplitsIntoColumnsThatStayOnIt)
{
    DestroyMenu(hMenu);
    hMenu = CreatePopupMenu();
    constexpr UINT kItems = 70;  // 20 high each: 1400 pixels in one column
    for (UINT n = 0; n < kItems; ++n)
        AppendMenuW(hMenu, MF_STRING, 401 + n, u"Item");
    const Placed placed = TrackAt(0, 300, 300);
    EXPECT_GE(placed.rcMenu.top, 0);
    EXPECT_LE(placed.rcMenu.bottom, 600);
    EXPECT_GT(placed.cy(), 500) << "the columns use the screen's height";
    const int nColumns = (kItems * 20 + placed.cy() - 1) / (placed.cy() - 4);
    EXPECT_GE(placed.cx(), nColumns * 60) << "three columns side by side";
    EXPECT_LE(placed.rcMenu.right, 800);
}
