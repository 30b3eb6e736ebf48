/*
 * Checks combo boxes, their dropped lists and the extended combo by sending messages and injected
 * input, then reading back state, painted pixels and notifications. The test parent links the
 * tests to the controls: it answers measure, compare and draw requests and records the events that
 * are inspected later. The item height it answers has to be set before the combo is created, since
 * measuring starts there. The dropped list is a top-level window of its own, so the tests look it
 * up after opening it. The first group mostly talks to the control directly, the second uses mouse
 * and key input.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ComboBoxEx.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/tests/ControlTestParent.h"

namespace {

class ComboBoxTest : public UiTest {};

constexpr UINT kComboId = 310;

// The menu argument carries the child's id, which the owner later sees in its notifications. The
// height of 100 is not the height of a drop-down's field; that comes from the item height.
HWND MakeCombo(HWND hParent, DWORD dwStyle)
{
    return CreateWindowExW(0, u"COMBOBOX", nullptr, WS_CHILD | WS_VISIBLE | dwStyle, 10, 10, 120, 100, hParent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kComboId)), nullptr, nullptr);
}

// The dropped list, a pop-up of its own.
HWND DroppedList()
{
    // Walks the top-level windows from the top down. A list that exists but is hidden does not
    // count, so null means that nothing is dropped.
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
        WCHAR sz[64] = {};
        GetClassNameW(h, sz, 64);
        if (CString(sz) == u"LumoraComboList" && IsWindowVisible(h))
            return h;
    }
    return nullptr;
}

struct DrawCall {
    UINT itemID;
    UINT itemState;
    RECT rcItem;
    ULONG_PTR itemData;
};

// Records every owner-draw call and paints each item in a colour of its own.
std::vector<DrawCall>& RecordDrawing()
{
    // Static because the handler left in the test parent refers to it after this function returns.
    // Each call empties it, so a reference from an earlier call sees the new recording.
    static std::vector<DrawCall> arrCalls;
    arrCalls.clear();
    TestParent().fnDrawItem = [](DRAWITEMSTRUCT* pdis) {
        arrCalls.push_back({pdis->itemID, pdis->itemState, pdis->rcItem, pdis->itemData});
        // Green tells the item and blue the place: item 1 in the field is RGB(0, 80, 200), item 2
        // in the list is RGB(0, 120, 0).
        HBRUSH hbr = CreateSolidBrush(RGB(0, 40 * (pdis->itemID + 1), (pdis->itemState & ODS_COMBOBOXEDIT) ? 200 : 0));
        FillRect(pdis->hDC, &pdis->rcItem, hbr);
        DeleteObject(hbr);
    };
    return arrCalls;
}

// For a measure event nCode holds the item's number, with -1 for the selection field.
std::vector<UINT> MeasuredItems()
{
    std::vector<UINT> out;
    for (const ControlEvent& e : TestParent().arrEvents)
        if (e.nMsg == WM_MEASUREITEM)
            out.push_back(e.nCode);
    return out;
}

TEST_F(ComboBoxTest, FixedOwnerDrawMeasuresOnceAndDrawsFieldAndListItems)
{
    HWND hParent = MakeControlParent();
    TestParent().nMeasureHeight = 20;
    HWND h = MakeCombo(hParent, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
    // The field is measured as item -1, the list's items once as item 0.
    EXPECT_EQ(MeasuredItems(), (std::vector<UINT>{static_cast<UINT>(-1), 0}));
    EXPECT_EQ(SendMessageW(h, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 20);
    EXPECT_EQ(SendMessageW(h, CB_GETITEMHEIGHT, 0, 0), 20);
    RECT rc;
    GetWindowRect(h, &rc);
    // The measured 20 plus 6 for the frame around the field.
    EXPECT_EQ(rc.bottom - rc.top, 26);

    for (LPCWSTR psz : {u"宋体", u"黑体", u"Serif"})
        SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
    EXPECT_EQ(MeasuredItems().size(), 2u);  // adding never asks again
    SendMessageW(h, CB_SETITEMDATA, 1, 0x5151);
    SendMessageW(h, CB_SETCURSEL, 1, 0);

    std::vector<DrawCall>& calls = RecordDrawing();
    // Fetching the pixel is what makes the field paint and fills the recording, which
    // RecordDrawing has just emptied. Item 1 gives green 40 * 2.
    EXPECT_EQ(ClientPixel(h, 10, 10), RGB(0, 80, 200));
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().itemID, 1u);
    EXPECT_TRUE(calls.back().itemState & ODS_COMBOBOXEDIT);
    EXPECT_EQ(calls.back().itemData, 0x5151u);

    calls.clear();
    SendMessageW(h, CB_SHOWDROPDOWN, TRUE, 0);
    HWND hList = DroppedList();
    ASSERT_NE(hList, nullptr);
    EXPECT_EQ(ClientPixel(hList, 5, 45), RGB(0, 120, 0));  // item 2 spans 40..60
    std::vector<UINT> arrIds;
    for (const DrawCall& c : calls) {
        EXPECT_FALSE(c.itemState & ODS_COMBOBOXEDIT);
        EXPECT_EQ(c.rcItem.top, static_cast<LONG>(c.itemID) * 20);
        EXPECT_EQ(c.itemID == 1, (c.itemState & ODS_SELECTED) != 0);
        arrIds.push_back(c.itemID);
    }
    EXPECT_EQ(arrIds, (std::vector<UINT>{0, 1, 2}));
}

TEST_F(ComboBoxTest, VariableOwnerDrawKeepsDataAndEachItemsHeight)
{
    HWND hParent = MakeControlParent();
    TestParent().nMeasureHeight = 12;
    HWND h = MakeCombo(hParent, CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE);
    // Without CBS_HASSTRINGS the value added is the item's data.
    for (LPARAM nData : {100, 200, 300})
        SendMessageW(h, CB_ADDSTRING, 0, nData);
    // With variable heights each item is measured as it is added, after the one request for the
    // field.
    EXPECT_EQ(MeasuredItems(), (std::vector<UINT>{static_cast<UINT>(-1), 0, 1, 2}));
    EXPECT_EQ(SendMessageW(h, CB_GETITEMDATA, 1, 0), 200);
    EXPECT_EQ(SendMessageW(h, CB_SETITEMHEIGHT, 1, 30), 0);
    EXPECT_EQ(SendMessageW(h, CB_GETITEMHEIGHT, 1, 0), 30);
    EXPECT_EQ(SendMessageW(h, CB_GETITEMHEIGHT, 2, 0), 12);
    // There is no item 7, and a height of 0 is refused; both must report an error rather than
    // store something.
    EXPECT_EQ(SendMessageW(h, CB_SETITEMHEIGHT, 7, 30), CB_ERR);
    EXPECT_EQ(SendMessageW(h, CB_SETITEMHEIGHT, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(h, CB_GETITEMHEIGHT, 7, 0), CB_ERR);

    std::vector<DrawCall>& calls = RecordDrawing();
    SendMessageW(h, CB_SETDROPPEDWIDTH, 200, 0);
    ClickClient(h, 60, 5);
    HWND hList = DroppedList();
    ASSERT_NE(hList, nullptr);
    RECT rcList;
    GetWindowRect(hList, &rcList);
    EXPECT_EQ(rcList.right - rcList.left, 200);
    // The three item heights plus one pixel of border at top and bottom, 56 in all.
    EXPECT_EQ(rcList.bottom - rcList.top, 12 + 30 + 12 + 2);
    // Makes the opened list paint now, so that its draw calls are recorded before they are read.
    LumoraUpdateAllWindows();
    std::vector<LONG> arrTops;
    for (const DrawCall& c : calls)
        if (!(c.itemState & ODS_COMBOBOXEDIT))
            arrTops.push_back(c.rcItem.top);
    EXPECT_EQ(arrTops, (std::vector<LONG>{0, 12, 42}));

    // A click at y 45 is in the third item: 0..12, 12..42, 42..54.
    ClickClient(hList, 5, 45);
    EXPECT_EQ(SendMessageW(h, CB_GETCURSEL, 0, 0), 2);
    // The choice is announced before the list reports closing, and the whole sequence comes once,
    // from two clicks.
    EXPECT_EQ(TestParent().Codes(WM_COMMAND),
              (std::vector<UINT>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    EXPECT_EQ(ClientPixel(h, 10, 10), RGB(0, 120, 200));
}

TEST_F(ComboBoxTest, SortedOwnerDrawnListsWithoutStringsAskTheOwnerWhereItemsGo)
{
    struct Case {
        LPCWSTR pszClass;
        const char* pszName;
        DWORD dwStyle;
        UINT nAdd, nInsert, nGetData, nCount;
    };
    // A list box is put through the same steps as the combos; the table supplies the messages,
    // whose numbers differ between the two classes.
    const Case cases[] = {
        {u"COMBOBOX", "fixed combo", CBS_DROPDOWNLIST | CBS_SORT | CBS_OWNERDRAWFIXED, CB_ADDSTRING, CB_INSERTSTRING, CB_GETITEMDATA,
         CB_GETCOUNT},
        {u"COMBOBOX", "variable combo", CBS_DROPDOWNLIST | CBS_SORT | CBS_OWNERDRAWVARIABLE, CB_ADDSTRING, CB_INSERTSTRING,
         CB_GETITEMDATA, CB_GETCOUNT},
        {u"LISTBOX", "list", LBS_SORT | LBS_OWNERDRAWFIXED, LB_ADDSTRING, LB_INSERTSTRING, LB_GETITEMDATA, LB_GETCOUNT},
    };
    HWND hParent = MakeControlParent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        HWND h = CreateWindowExW(0, c.pszClass, nullptr, WS_CHILD | WS_VISIBLE | c.dwStyle, 10, 10, 120, 100, hParent,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kComboId)), nullptr, nullptr);
        TestParent().arrEvents.clear();
        // the test parent compares item data as numbers; an equal item goes after its equals
        for (LPARAM n : {30, 10, 40, 20, 10})
            SendMessageW(h, c.nAdd, 0, n);
        // an explicit position is kept as it is
        EXPECT_EQ(SendMessageW(h, c.nInsert, 0, 99), 0);
        std::vector<LRESULT> arrData;
        for (int i = 0; i < static_cast<int>(SendMessageW(h, c.nCount, 0, 0)); ++i)
            arrData.push_back(SendMessageW(h, c.nGetData, static_cast<WPARAM>(i), 0));
        EXPECT_EQ(arrData, (std::vector<LRESULT>{99, 10, 10, 20, 30, 40}));
        bool bFromControl = true;
        // The flag starts true and would stay so if no request came, hence the separate count.
        int nCompares = 0;
        for (const ControlEvent& e : TestParent().arrEvents)
            if (e.nMsg == WM_COMPAREITEM) {
                ++nCompares;
                bFromControl &= e.hWndFrom == h && e.nID == kComboId;
            }
        EXPECT_GT(nCompares, 0);
        EXPECT_TRUE(bFromControl);
        DestroyWindow(h);
    }
    // With strings the text decides and the owner is not asked.
    HWND h = MakeCombo(hParent, CBS_DROPDOWNLIST | CBS_SORT | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
    TestParent().arrEvents.clear();
    for (LPCWSTR psz : {u"pear", u"Apple", u"fig"})
        SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
    WCHAR sz[16]{};
    SendMessageW(h, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(sz));
    EXPECT_EQ(CString(sz), CString(u"fig"));
    EXPECT_TRUE(TestParent().Codes(WM_COMPAREITEM).empty());
}

TEST_F(ComboBoxTest, EditComboNotifiesUserEditsAndClosesBeforeLosingFocus)
{
    HWND hParent = MakeControlParent();
    HWND h = MakeCombo(hParent, CBS_DROPDOWN);
    HWND hOther = CreateWindowExW(0, u"BUTTON", u"x", WS_CHILD | WS_VISIBLE, 10, 200, 40, 20, hParent, nullptr,
                                  nullptr, nullptr);
    for (LPCWSTR psz : {u"10", u"12", u"14"})
        SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
    SetFocus(GetDlgItem(h, kComboEditId));
    // The combo filling or emptying its own field, or the program setting its text, is no
    // edit by the user.
    SendMessageW(h, CB_SETCURSEL, 1, 0);
    SetWindowTextW(h, u"20");
    SendMessageW(h, CB_RESETCONTENT, 0, 0);
    for (LPCWSTR psz : {u"10", u"12", u"14"})
        SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
    SendMessageW(h, CB_SHOWDROPDOWN, TRUE, 0);
    LumoraInjectText(u"5");
    Pump();
    SetFocus(hOther);
    Pump();
    // The one pair of edit notices belongs to the typed 5; the selection, the set text and the
    // reset before it left none. Losing focus closes the list first, so CBN_CLOSEUP comes ahead of
    // CBN_KILLFOCUS.
    EXPECT_EQ(TestParent().Codes(WM_COMMAND),
              (std::vector<UINT>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_CLOSEUP, CBN_KILLFOCUS}));
    EXPECT_FALSE(SendMessageW(h, CB_GETDROPPEDSTATE, 0, 0));
}

TEST_F(ComboBoxTest, TypedTextLeavesNoItemChosenUnlessTheOpenListHasOneItBegins)
{
    HWND hParent = MakeControlParent();
    HWND h = MakeCombo(hParent, CBS_DROPDOWN);
    for (LPCWSTR psz : {u"慢速", u"中速", u"快速"})
        SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
    SetFocus(GetDlgItem(h, kComboEditId));
    SendMessageW(h, CB_SETCURSEL, 1, 0);
    // A caller's text keeps the choice; the user's typing ends it.
    SetWindowTextW(h, u"中速");
    EXPECT_EQ(SendMessageW(h, CB_GETCURSEL, 0, 0), 1);
    LumoraInjectText(u"2");
    Pump();
    EXPECT_EQ(SendMessageW(h, CB_GETCURSEL, 0, 0), CB_ERR);
    // With the list down, the list follows what the text begins.
    SetWindowTextW(h, u"");
    // The field was emptied first so that its whole text is the one character typed next. That
    // begins 快速, item 2.
    SendMessageW(h, CB_SHOWDROPDOWN, TRUE, 0);
    LumoraInjectText(u"快");
    Pump();
    EXPECT_EQ(SendMessageW(h, CB_GETCURSEL, 0, 0), 2);
}

TEST_F(ComboBoxTest, AnOpenListTakesEnterAndEscapeBeforeTheDialog)
{
    HWND hParent = MakeControlParent();
    for (DWORD dwKind : {CBS_DROPDOWNLIST, CBS_DROPDOWN}) {
        HWND h = MakeCombo(hParent, dwKind);
        SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"甲"));
        // A drop-down list has no edit child, so the combo itself takes the keys.
        HWND hFocus = dwKind == CBS_DROPDOWN ? GetDlgItem(h, kComboEditId) : h;
        for (WPARAM nKey : {WPARAM(VK_RETURN), WPARAM(VK_ESCAPE)}) {
            SendMessageW(h, CB_SHOWDROPDOWN, FALSE, 0);
            // The key goes in wParam as a question. While the list is closed, Enter and Escape are
            // left to the dialog for its default and cancel buttons; while it is open, the combo
            // must claim them or the dialog would act on them instead.
            EXPECT_FALSE(SendMessageW(hFocus, WM_GETDLGCODE, nKey, 0) & DLGC_WANTALLKEYS) << dwKind;
            SendMessageW(h, CB_SHOWDROPDOWN, TRUE, 0);
            EXPECT_TRUE(SendMessageW(hFocus, WM_GETDLGCODE, nKey, 0) & DLGC_WANTALLKEYS) << dwKind;
        }
        SendMessageW(h, CB_SHOWDROPDOWN, FALSE, 0);
        DestroyWindow(h);
    }
}

// A toolbar places its combo with the dropped list's height: the field keeps its own height,
// so its text stays in view, and the list drops as tall as asked.
TEST_F(ComboBoxTest, SizingADropDownComboKeepsTheFieldHeightAndSetsTheListHeight)
{
    HWND hParent = MakeControlParent();
    HWND h = MakeCombo(hParent, CBS_DROPDOWNLIST);
    RECT rcBefore;
    GetWindowRect(h, &rcBefore);
    // Asks for a height of 200: the width applies to the field, the height to the list that will
    // drop.
    SetWindowPos(h, nullptr, 0, 0, 150, 200, SWP_NOMOVE | SWP_NOZORDER);
    RECT rcAfter;
    GetWindowRect(h, &rcAfter);
    EXPECT_EQ(rcAfter.right - rcAfter.left, 150);
    EXPECT_EQ(rcAfter.bottom - rcAfter.top, rcBefore.bottom - rcBefore.top);
    for (int i = 0; i < 30; ++i)
        SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"item"));
    SendMessageW(h, CB_SHOWDROPDOWN, TRUE, 0);
    HWND hList = DroppedList();
    ASSERT_NE(hList, nullptr);
    RECT rcList;
    GetWindowRect(hList, &rcList);
    EXPECT_GT(rcList.bottom - rcList.top, 100);
    SendMessageW(h, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(ComboBoxTest, ALongDroppedListScrollsAndTheComboItselfHasNoScrollBar)
{
    HWND hParent = MakeControlParent();
    HWND h = MakeCombo(hParent, CBS_DROPDOWNLIST | WS_VSCROLL);
    // The scroll bar asked for belongs to the list; on the combo the style bit must be gone.
    EXPECT_EQ(GetWindowLongPtrW(h, GWL_STYLE) & WS_VSCROLL, 0);
    for (int i = 0; i < 30; ++i) {
        CString str;
        str.Format(u"item %d", i);
        SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(str.GetString()));
    }
    SetFocus(h);
    SendMessageW(h, CB_SETCURSEL, 25, 0);
    SendMessageW(h, CB_SHOWDROPDOWN, TRUE, 0);
    HWND hList = DroppedList();
    ASSERT_NE(hList, nullptr);
    EXPECT_NE(GetWindowLongPtrW(hList, GWL_STYLE) & WS_VSCROLL, 0);
    // The selection is scrolled into view, and the list never scrolls past its last item.
    const int nTop = static_cast<int>(SendMessageW(h, CB_GETTOPINDEX, 0, 0));
    EXPECT_GT(nTop, 0);
    EXPECT_LE(nTop, 25);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL};
    ASSERT_TRUE(GetScrollInfo(hList, SB_VERT, &si));
    EXPECT_EQ(si.nPos, nTop);
    EXPECT_EQ(si.nMax, 29);
    // Row 25 is visible when the top row plus the rows per page reaches at least 26.
    EXPECT_GE(nTop + static_cast<int>(si.nPage), 26);
    // ... and scrolled no further than it takes: the selection is the last row shown.
    EXPECT_EQ(nTop + static_cast<int>(si.nPage), 26);
    SendMessageW(hList, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(SendMessageW(h, CB_GETTOPINDEX, 0, 0), nTop - 3);
    SendMessageW(hList, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(SendMessageW(h, CB_GETTOPINDEX, 0, 0), 30 - static_cast<int>(si.nPage));
    // Already at the end, one more line down must leave the top row where it is.
    SendMessageW(hList, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(SendMessageW(h, CB_GETTOPINDEX, 0, 0), 30 - static_cast<int>(si.nPage));
    // Arrow keys keep the selection in view while the list is scrolled away from it.
    SendMessageW(hList, WM_VSCROLL, SB_TOP, 0);
    // The key goes to the combo, not to the list. End selects item 29, and from the top the list
    // must scroll just far enough to show it.
    SendMessageW(h, WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(SendMessageW(h, CB_GETCURSEL, 0, 0), 29);
    EXPECT_EQ(SendMessageW(h, CB_GETTOPINDEX, 0, 0), 30 - static_cast<int>(si.nPage));
}

// Draws one item of an extended combo on a white 80 x 20 canvas; the pixel at x, 10.
COLORREF DrawnExItem(CComboBoxEx& combo, int nItem, UINT nState, int x)
{
    // A white ground lets a caller tell an undrawn spot from either image's colour.
    HBITMAP hbm = MakeBitmap(80, 20, [](int, int) { return RGB(255, 255, 255); });
    HDC hDC = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hDC, hbm);
    // The draw request is filled in by hand and passed straight to DrawItem, so no window has to
    // paint and the state can be chosen freely.
    DRAWITEMSTRUCT dis{ODT_COMBOBOX, kComboId, static_cast<UINT>(nItem), ODA_DRAWENTIRE, nState, combo.GetSafeHwnd(), hDC,
                       RECT{0, 0, 80, 20}, 0};
    combo.DrawItem(&dis);
    const COLORREF cr = GetPixel(hDC, x, 10);
    // The bitmap must be out of the device context before it is deleted.
    SelectObject(hDC, hOld);
    DeleteDC(hDC);
    DeleteObject(hbm);
    return cr;
}

TEST_F(ComboBoxTest, AnExtendedComboDrawsEachItemsImageAtItsIndentAndKeepsItsData)
{
    HWND hParent = MakeControlParent();
    HWND h = MakeCombo(hParent, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
    CComboBoxEx combo;
    ASSERT_TRUE(combo.SubclassWindow(h));
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24, 2, 1));
    // One strip holds both images: columns 0 to 15 are red and become image 0, columns 16 to 31
    // are blue and become image 1. ImageList_Add returns the index of the first.
    HBITMAP hStrip = MakeBitmap(32, 16, [](int x, int) { return x < 16 ? RGB(255, 0, 0) : RGB(0, 0, 255); });
    ASSERT_EQ(ImageList_Add(images, hStrip, nullptr), 0);
    combo.SetImageList(&images);
    EXPECT_EQ(combo.GetImageList()->GetSafeHandle(), images.GetSafeHandle());
    EXPECT_GE(combo.GetItemHeight(0), 20);   // the image and its padding

    struct Entry {
        const char16_t* pszText;
        int nImage;
        int nIndent;
    };
    for (const Entry& e : {Entry{u"桌面", 0, 0}, Entry{u"课件", 1, 2}, Entry{u"无图", -1, 1}}) {
        COMBOBOXEXITEMW item{};
        item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_INDENT | CBEIF_LPARAM;
        // -1 appends, so each returned index is the last one.
        item.iItem = -1;
        item.pszText = const_cast<LPWSTR>(e.pszText);
        item.iImage = e.nImage;
        item.iIndent = e.nIndent;
        // The indent is stored as the item's data too, so item 1 must give back 2 for both.
        item.lParam = e.nIndent;
        const int nIndex = combo.InsertItem(&item);
        EXPECT_EQ(nIndex, combo.GetCount() - 1);
    }
    EXPECT_EQ(combo.GetItemData(1), 2u);
    WCHAR szText[8] = {};
    COMBOBOXEXITEMW got{CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_INDENT | CBEIF_LPARAM, 1, szText, 8};
    ASSERT_TRUE(combo.GetItem(&got));
    EXPECT_EQ(CString(szText), CString(u"课件"));
    EXPECT_EQ(got.iImage, 1);
    EXPECT_EQ(got.iSelectedImage, 1);   // the image stands for both unless given apart
    EXPECT_EQ(got.iIndent, 2);
    EXPECT_EQ(got.lParam, 2);

    // In the list the image stands at the indent; in the selection field at the left.
    const int xIndented = 2 + 2 * kComboExIndentWidth;
    // Two pixels of margin and two indent steps put the blue image at this x; two pixels further
    // left is still ground.
    EXPECT_EQ(DrawnExItem(combo, 1, 0, xIndented), RGB(0, 0, 255));
    EXPECT_EQ(DrawnExItem(combo, 1, 0, xIndented - 2), RGB(255, 255, 255));
    EXPECT_EQ(DrawnExItem(combo, 1, ODS_COMBOBOXEDIT, 2), RGB(0, 0, 255));
    EXPECT_EQ(DrawnExItem(combo, 0, 0, 2), RGB(255, 0, 0));
    // Image -1 means none: at that item's single indent nothing but ground shows.
    EXPECT_EQ(DrawnExItem(combo, 2, 0, 2 + kComboExIndentWidth), RGB(255, 255, 255));

    // Deleting an item takes its image and indent with it.
    EXPECT_EQ(combo.DeleteItem(0), 2);
    COMBOBOXEXITEMW first{CBEIF_IMAGE | CBEIF_INDENT, 0};
    ASSERT_TRUE(combo.GetItem(&first));
    EXPECT_EQ(first.iImage, 1);
    EXPECT_EQ(first.iIndent, 2);
    combo.ResetContent();
    EXPECT_FALSE(combo.GetItem(&first));
    combo.DestroyWindow();
    DeleteObject(hStrip);
}

} // namespace

namespace {

// Feeds in mouse and key events by screen position and focus, so the window that gets them is
// found as it would be for a user, not named by the test.
class ComboInputTest : public UiTest {
protected:
    HWND MakeFilled(DWORD dwKind)
    {
        // The parent is kept and made large enough to leave a bare spot for a click outside the
        // list.
        m_hParent = MakeControlParent(50, 50, 320, 300);
        HWND h = MakeCombo(m_hParent, dwKind);
        for (LPCWSTR psz : {u"50%", u"75%", u"100%", u"150%"})
            SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
        return h;
    }
    // A click at a point of a window's client area as the mouse gives it, whatever window it hits.
    void ClickAt(HWND hWnd, int x, int y)
    {
        POINT pt{x, y};
        // Injected input is placed on the screen, not in a window, so the client point is
        // converted first.
        ClientToScreen(hWnd, &pt);
        LumoraInjectMouseMove(pt.x, pt.y);
        LumoraInjectMouseButton(VK_LBUTTON, TRUE, pt.x, pt.y);
        LumoraInjectMouseButton(VK_LBUTTON, FALSE, pt.x, pt.y);
        Pump();
    }
    static bool IsDropped(HWND h) { return SendMessageW(h, CB_GETDROPPEDSTATE, 0, 0) != 0; }
    HWND m_hParent = nullptr;
};

TEST_F(ComboInputTest, ADropListOpensOnAClickAndClosesOnAChoiceOrAClickOutside)
{
    HWND h = MakeFilled(CBS_DROPDOWNLIST);
    RECT rc;
    GetClientRect(h, &rc);
    ClickAt(h, rc.right - 4, rc.bottom / 2);
    ASSERT_TRUE(IsDropped(h)) << "a click on the field opens the list";
    HWND hList = DroppedList();
    ASSERT_NE(hList, nullptr);
    const int cyItem = static_cast<int>(SendMessageW(h, CB_GETITEMHEIGHT, 0, 0));
    // Two and a half item heights down is the middle of the third row, index 2.
    ClickAt(hList, 10, 2 * cyItem + cyItem / 2);
    EXPECT_FALSE(IsDropped(h)) << "a choice closes the list";
    EXPECT_EQ(SendMessageW(h, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(TestParent().Codes(WM_COMMAND).back(), static_cast<UINT>(CBN_CLOSEUP));

    ClickAt(h, rc.right - 4, rc.bottom / 2);
    ASSERT_TRUE(IsDropped(h));
    // x 300 lies well to the right of the combo, which ends at 130.
    ClickAt(m_hParent, 300, 280);
    EXPECT_FALSE(IsDropped(h)) << "a click outside closes the list";
    EXPECT_EQ(SendMessageW(h, CB_GETCURSEL, 0, 0), 2) << "and chooses nothing";
}

TEST_F(ComboInputTest, KeysOpenMoveAndCloseTheList)
{
    HWND h = MakeFilled(CBS_DROPDOWN);
    SetFocus(GetDlgItem(h, kComboEditId));
    // Alt is held across the whole press of Down, so the combo sees the two together.
    LumoraInjectKey(VK_MENU, TRUE);
    LumoraInjectKey(VK_DOWN, TRUE);
    LumoraInjectKey(VK_DOWN, FALSE);
    LumoraInjectKey(VK_MENU, FALSE);
    Pump();
    ASSERT_TRUE(IsDropped(h)) << "Alt+Down in the edit field opens the list";
    // Nothing is chosen yet, so the first Down picks item 0 and the second item 1.
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_EQ(SendMessageW(h, CB_GETCURSEL, 0, 0), 1);
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(IsDropped(h));
    PressKey(VK_F4);
    EXPECT_TRUE(IsDropped(h));
    // Escape closed the list without the choice being lost, and Enter keeps it: the field shows
    // item 1's text.
    PressKey(VK_RETURN);
    EXPECT_FALSE(IsDropped(h));
    WCHAR sz[16] = {};
    GetWindowTextW(h, sz, 16);
    EXPECT_EQ(CString(sz), CString(u"75%"));
}

TEST_F(ComboInputTest, TheEditFieldFollowsTheComboWidthAndShowsItsText)
{
    HWND h = MakeFilled(CBS_DROPDOWN);
    SendMessageW(h, CB_SETCURSEL, 2, 0);
    HWND hEdit = GetDlgItem(h, kComboEditId);
    ASSERT_NE(hEdit, nullptr);
    // The widths go up and then down again, so the edit has to both grow and shrink with the
    // combo.
    for (int cx : {40, 200, 90}) {
        SCOPED_TRACE(cx);
        SetWindowPos(h, nullptr, 0, 0, cx, 24, SWP_NOMOVE | SWP_NOZORDER);
        RECT rcCombo;
        RECT rcEdit;
        GetClientRect(h, &rcCombo);
        GetWindowRect(hEdit, &rcEdit);
        EXPECT_GT(rcEdit.right - rcEdit.left, cx / 2 - 20);
        EXPECT_LE(rcEdit.right - rcEdit.left, rcCombo.right);
    }
}

TEST_F(ComboInputTest, ASimpleComboShowsItsListOpenBelowTheEdit)
{
    HWND hParent = MakeControlParent(50, 50, 320, 300);
    // Made here rather than with MakeCombo, because the height of 150 matters: a simple combo has
    // its list inside its own window.
    HWND h = CreateWindowExW(0, u"COMBOBOX", nullptr, WS_CHILD | WS_VISIBLE | CBS_SIMPLE, 10, 10, 120, 150, hParent,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kComboId)), nullptr, nullptr);
    for (LPCWSTR psz : {u"常规", u"倾斜", u"加粗", u"加粗 倾斜"})
        SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
    RECT rcCombo;
    GetWindowRect(h, &rcCombo);
    EXPECT_EQ(rcCombo.bottom - rcCombo.top, 150) << "a simple combo keeps its whole height";
    EXPECT_TRUE(IsDropped(h) == false) << "its list is no dropped list";
    HWND hEdit = GetDlgItem(h, kComboEditId);
    RECT rcEdit;
    GetWindowRect(hEdit, &rcEdit);
    const int cyItem = static_cast<int>(SendMessageW(h, CB_GETITEMHEIGHT, 0, 0));
    // The third item's row, below the edit field, takes a click.
    POINT pt{rcCombo.left + 20, rcEdit.bottom + 4 + 2 * cyItem + cyItem / 2};
    // The point was worked out on the screen, from the edit's bottom plus 4 and two and a half
    // rows. ClickAt expects client coordinates and turns them back, so it is converted here.
    ScreenToClient(h, &pt);
    ClickAt(h, pt.x, pt.y);
    EXPECT_EQ(SendMessageW(h, CB_GETCURSEL, 0, 0), 2);
    WCHAR sz[16] = {};
    GetWindowTextW(h, sz, 16);
    EXPECT_EQ(CString(sz), CString(u"加粗"));
    EXPECT_EQ(DroppedList(), nullptr) << "nothing drops";
}

} // namespace
