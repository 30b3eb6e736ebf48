/*
 * Tests the LISTBOX window class mostly through its messages, with a last test for the CListBox
 * wrapper. The parent window records what the list sends it in TestParent, which lets the tests
 * tell changes made by message, which stay silent, from clicks and keys, which notify. Events are
 * cleared where only the following step should count.
 */
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/tests/ControlTestParent.h"

namespace {

class ListBoxTest : public UiTest {};

constexpr UINT kListId = 300;

// Position and width are fixed, and only style and height vary. For a child window the menu
// argument carries the control id.
HWND MakeList(HWND hParent, DWORD dwStyle, int cy = 100)
{
    return CreateWindowExW(0, u"LISTBOX", nullptr, WS_CHILD | WS_VISIBLE | dwStyle, 10, 10, 120, cy, hParent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kListId)), nullptr, nullptr);
}

int Add(HWND h, LPCWSTR psz) { return static_cast<int>(SendMessageW(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz))); }

// LB_GETTEXT is given no buffer size, so texts read through this helper must fit in 64 units with
// their terminator.
CString Text(HWND h, int i)
{
    WCHAR sz[64] = {};
    SendMessageW(h, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(sz));
    return CString(sz);
}

TEST_F(ListBoxTest, SortedListsInsertWithoutCaseAndFindByPrefixOrWhole)
{
    HWND hParent = MakeControlParent();
    HWND h = MakeList(hParent, LBS_SORT | LBS_NOTIFY);
    for (LPCWSTR psz : {u"pear", u"Apple", u"banana", u"apple pie"})
        Add(h, psz);
    // Sorted without regard to case, the order is Apple, apple pie, banana, pear.
    ASSERT_EQ(SendMessageW(h, LB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(Text(h, 0), u"Apple");
    EXPECT_EQ(Text(h, 1), u"apple pie");
    EXPECT_EQ(Text(h, 3), u"pear");
    struct Case {
        UINT nMsg;
        int nStartAfter;
        LPCWSTR psz;
        LRESULT nExpected;
    };
    const Case kCases[] = {
        {LB_FINDSTRING, -1, u"APP", 0},
        {LB_FINDSTRING, 0, u"app", 1},       // starts after item 0
        {LB_FINDSTRING, 1, u"app", 0},       // wraps around
        {LB_FINDSTRINGEXACT, -1, u"APPLE", 0},
        {LB_FINDSTRINGEXACT, -1, u"app", LB_ERR},
        {LB_FINDSTRING, -1, u"kiwi", LB_ERR},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(Utf16ToUtf8(c.psz));
        // The search begins after the given item and comes round to the start: from item 1 it
        // tries 2 and 3, then finds Apple at 0. A start of -1 begins at item 0.
        EXPECT_EQ(SendMessageW(h, c.nMsg, static_cast<WPARAM>(c.nStartAfter), reinterpret_cast<LPARAM>(c.psz)), c.nExpected);
    }
    // Bad indexes are errors, never crashes.
    EXPECT_EQ(SendMessageW(h, LB_GETTEXTLEN, 9, 0), LB_ERR);
    EXPECT_EQ(SendMessageW(h, LB_DELETESTRING, static_cast<WPARAM>(-2), 0), LB_ERR);
    EXPECT_EQ(SendMessageW(h, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>(u"x")), LB_ERR);
    EXPECT_EQ(SendMessageW(h, LB_SETITEMDATA, 9, 1), LB_ERR);
    // Insert is not sorted; -1 appends.
    EXPECT_EQ(SendMessageW(h, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(u"zzz")), 0);
    // The list holds five items after the insertion at the front, so the appended one gets index
    // 5.
    EXPECT_EQ(SendMessageW(h, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"aaa")), 5);
    // The return value is the number of items left, 6 - 1 = 5, not an index.
    EXPECT_EQ(SendMessageW(h, LB_DELETESTRING, 0, 0), 5);
    EXPECT_EQ(Text(h, 0), u"Apple");
    // Programmatic changes never notify.
    EXPECT_TRUE(TestParent().Codes(WM_COMMAND).empty());
}

TEST_F(ListBoxTest, TheUsersClicksAndKeysSelectAndNotifyInOrder)
{
    HWND hParent = MakeControlParent();
    HWND h = MakeList(hParent, LBS_NOTIFY);
    for (LPCWSTR psz : {u"one", u"two", u"three"})
        Add(h, psz);
    const int nHeight = static_cast<int>(SendMessageW(h, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(nHeight, 0);
    EXPECT_EQ(SendMessageW(h, LB_SETCURSEL, 0, 0), 0);
    EXPECT_TRUE(TestParent().Codes(WM_COMMAND).empty());
    // One item height plus 2 falls just inside the second row.
    ClickClient(h, 5, nHeight + 2);
    EXPECT_EQ(SendMessageW(h, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(GetFocus(), h);
    PressKey(VK_DOWN);
    EXPECT_EQ(SendMessageW(h, LB_GETCURSEL, 0, 0), 2);
    PressKey(VK_DOWN);  // already at the end: no change, no notification
    // Moves past the double-click time, so that the earlier click cannot pair with the coming one.
    lumora::AdvanceManualClock(1000);
    ClickClient(h, 5, 2, /*bDouble=*/true);
    EXPECT_EQ(SendMessageW(h, LB_GETCURSEL, 0, 0), 0);
    // The first click brings the focus and selects row 1, the first Down selects row 2, and the
    // double click selects row 0 before it is reported as such. The second Down adds nothing.
    const std::vector<UINT> expected = {LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_DBLCLK};
    EXPECT_EQ(TestParent().Codes(WM_COMMAND), expected);
    // The selected item is drawn in the highlight colour.
    EXPECT_EQ(ClientPixel(h, 100, 2), GetSysColor(COLOR_HIGHLIGHT));
    // Both probes at x = 100 lie to the right of the short texts, so they read the row background
    // and not a letter.
    EXPECT_EQ(ClientPixel(h, 100, nHeight + 2), GetSysColor(COLOR_WINDOW));
}

TEST_F(ListBoxTest, ExtendedSelectionTakesShiftRangesAndControlToggles)
{
    HWND hParent = MakeControlParent();
    HWND h = MakeList(hParent, LBS_EXTENDEDSEL | LBS_NOTIFY, 200);
    for (int i = 0; i < 6; ++i)
        Add(h, u"item");
    const int nHeight = static_cast<int>(SendMessageW(h, LB_GETITEMHEIGHT, 0, 0));
    // The clock is advanced after each click so that quick successive clicks are not taken for
    // double clicks.
    auto clickItem = [&](int i) { ClickClient(h, 5, i * nHeight + 2); lumora::AdvanceManualClock(1000); };
    clickItem(1);
    LumoraSetKeyState(VK_SHIFT, TRUE, FALSE);
    clickItem(3);
    LumoraSetKeyState(VK_SHIFT, FALSE, FALSE);
    LumoraSetKeyState(VK_CONTROL, TRUE, FALSE);
    clickItem(5);
    clickItem(2);
    LumoraSetKeyState(VK_CONTROL, FALSE, FALSE);
    int arr[6] = {};
    // Click 1 selects {1} and sets the anchor, Shift+3 extends it to {1, 2, 3}, Ctrl+5 adds 5 and
    // Ctrl+2 removes 2, which leaves {1, 3, 5}.
    ASSERT_EQ(SendMessageW(h, LB_GETSELCOUNT, 0, 0), 3);
    ASSERT_EQ(SendMessageW(h, LB_GETSELITEMS, 6, reinterpret_cast<LPARAM>(arr)), 3);
    EXPECT_EQ(arr[0], 1);
    EXPECT_EQ(arr[1], 3);
    EXPECT_EQ(arr[2], 5);
    // The caret follows the last click even though that click deselected the item.
    EXPECT_EQ(SendMessageW(h, LB_GETCARETINDEX, 0, 0), 2);
    // LB_SETCURSEL belongs to single-selection lists.
    EXPECT_EQ(SendMessageW(h, LB_SETCURSEL, 0, 0), LB_ERR);
    // Index -1 applies the change to all items.
    EXPECT_EQ(SendMessageW(h, LB_SETSEL, FALSE, -1), LB_OKAY);
    EXPECT_EQ(SendMessageW(h, LB_GETSELCOUNT, 0, 0), 0);
}

TEST_F(ListBoxTest, VariableOwnerDrawnItemsAreMeasuredDrawnComparedAndDeleted)
{
    HWND hParent = MakeControlParent();
    TestParent().nMeasureHeight = 20;
    TestParent().fnDrawItem = [](DRAWITEMSTRUCT* p) {
        EXPECT_EQ(p->CtlType, ODT_LISTBOX);
        // An unselected item is painted with its own data as the blue part, so a pixel tells which
        // item was drawn; a selected one is red.
        HBRUSH hbr = CreateSolidBrush(p->itemState & ODS_SELECTED ? RGB(200, 0, 0) : RGB(0, 0, static_cast<BYTE>(p->itemData)));
        FillRect(p->hDC, &p->rcItem, hbr);
        DeleteObject(hbr);
    };
    // Without LBS_HASSTRINGS the lParam of LB_ADDSTRING is stored as item data, and the list has
    // to ask its parent how two items compare.
    HWND h = MakeList(hParent, LBS_OWNERDRAWVARIABLE | LBS_SORT, 50);
    for (LPARAM n : {30, 10, 20})
        SendMessageW(h, LB_ADDSTRING, 0, n);
    // Sorted by the parent's comparison of item data.
    EXPECT_EQ(SendMessageW(h, LB_GETITEMDATA, 0, 0), 10);
    EXPECT_EQ(SendMessageW(h, LB_GETITEMDATA, 2, 0), 30);
    // Variable height means one measurement for each added item, not one for the whole list.
    EXPECT_EQ(TestParent().Codes(WM_MEASUREITEM).size(), 3u);
    EXPECT_FALSE(TestParent().Codes(WM_COMPAREITEM).empty());
    RECT rc{};
    ASSERT_EQ(SendMessageW(h, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rc)), LB_OKAY);
    EXPECT_EQ(rc.top, 20);
    EXPECT_EQ(rc.bottom, 40);
    SendMessageW(h, LB_SETCURSEL, 1, 0);
    TestParent().arrEvents.clear();
    EXPECT_EQ(ClientPixel(h, 5, 5), RGB(0, 0, 10));
    EXPECT_EQ(ClientPixel(h, 5, 25), RGB(200, 0, 0));
    // Only the items that show (two and a half) are drawn.
    EXPECT_EQ(TestParent().Codes(WM_DRAWITEM), (std::vector<UINT>{0, 1, 2}));
    TestParent().arrEvents.clear();
    SendMessageW(h, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(TestParent().Codes(WM_DELETEITEM), (std::vector<UINT>{0, 1, 2}));
}

TEST_F(ListBoxTest, TheTopIndexScrollsAndHitTestsFollowIt)
{
    HWND hParent = MakeControlParent();
    HWND h = MakeList(hParent, WS_VSCROLL | LBS_NOTIFY, 60);
    for (int i = 0; i < 20; ++i)
        Add(h, u"row");
    const int nHeight = static_cast<int>(SendMessageW(h, LB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(SendMessageW(h, LB_SETTOPINDEX, 5, 0), LB_OKAY);
    EXPECT_EQ(SendMessageW(h, LB_GETTOPINDEX, 0, 0), 5);
    const LRESULT r = SendMessageW(h, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, nHeight + 1));
    // Item 5 is at the top, so a point one row further down hits item 6. The high word is 0
    // because the point is inside the client area.
    EXPECT_EQ(LOWORD(r), 6);
    EXPECT_EQ(HIWORD(r), 0);
    // Selecting an item below the view scrolls it in.
    SendMessageW(h, LB_SETCURSEL, 19, 0);
    RECT rc{};
    SendMessageW(h, LB_GETITEMRECT, 19, reinterpret_cast<LPARAM>(&rc));
    RECT rcClient{};
    GetClientRect(h, &rcClient);
    EXPECT_LE(rc.bottom, rcClient.bottom);
    EXPECT_GE(rc.top, 0);
    // The scroll position counts items, not pixels.
    EXPECT_EQ(GetScrollPos(h, SB_VERT), SendMessageW(h, LB_GETTOPINDEX, 0, 0));
}

TEST_F(ListBoxTest, TheWrapperReadsTextAndItemData)
{
    HWND hParent = MakeControlParent();
    CWnd parent;
    parent.Attach(hParent);
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 100, 80), &parent, 9));
    const int n = list.AddString(u"第一项");
    list.SetItemData(n, 42);
    CString str;
    list.GetText(n, str);
    EXPECT_EQ(str, u"第一项");
    EXPECT_EQ(list.GetItemData(n), 42u);
    BOOL bOutside = FALSE;
    EXPECT_EQ(list.ItemFromPoint(CPoint(3, 3), bOutside), 0u);
    EXPECT_FALSE(bOutside);
    // The list goes first, while its parent is still attached. Detach then gives back a handle
    // that the local CWnd only borrowed.
    list.DestroyWindow();
    parent.Detach();
}

} // namespace
