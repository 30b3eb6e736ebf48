// The tab-stop page: setting, clearing and clearing all stops on its copy of the list, the
// cleared positions it lists, and the default stop's up-down that wraps.
#include <gtest/gtest.h>

#include <cstring>

#include "textdialogs/FormatDialogIds.h"
#include "textdialogs/ParaTabStopPage.h"
#include "textdialogs/tests/FormatDialogTestSupport.h"

namespace tab_stop_page_test {

using namespace format_dialog_test;

// A list as the editor fills it: the stops, then every entry at the end mark.
TABSTOPLIST MakeList(std::initializer_list<int> positions, int nDefault = 0)
{
    TABSTOPLIST list{};
    // A zeroed entry would read as a stop at position 0, which is a valid position, so each entry
    // gets the end mark before the given stops overwrite the first ones. They are stored unsorted,
    // just as given.
    for (TABSTOPENTRY& entry : list.arrStops)
        entry.nPosition = kTabStopEnd;
    int i = 0;
    for (int nPosition : positions)
        list.arrStops[i++].nPosition = nPosition;
    list.nDefault = nDefault;
    return list;
}

class TabStopPageTest : public DialogTest {
protected:
    void Open(const TABSTOPLIST& list)
    {
        // The list goes in before the window is created, so the controls are first seen as the
        // page fills them from it.
        m_page.SetTabStops(list);
        CreatePage(m_page, IDD_PARA_TAB_STOP_PAGE);
    }
    HWND Wnd() const { return m_page.m_hWnd; }
    void Click(UINT nID) { Notify(Wnd(), nID, BN_CLICKED); }
    void SetStop(LPCWSTR pszPosition)
    {
        ::SetDlgItemTextW(Wnd(), static_cast<int>(IDC_TAB_POSITION), pszPosition);
        Click(IDC_TAB_SET);
    }
    std::vector<CString> Items() const
    {
        std::vector<CString> arr;
        const int nCount = static_cast<int>(SendItem(Wnd(), IDC_TAB_POSITION, CB_GETCOUNT));
        for (int i = 0; i < nCount; ++i)
            arr.push_back(ComboItem(Wnd(), IDC_TAB_POSITION, i));
        return arr;
    }
    int Position(int i) const { return m_page.GetTabStops().arrStops[i].nPosition; }

    CParaTabStopPage m_page;
};

TEST_F(TabStopPageTest, StopsAreListedInMillimetresAndClearAllListsThemAscending)
{
    // Positions count hundredths of a millimetre: 500 is shown as 5.00 and 1250 as 12.50.
    Open(MakeList({500, 1250}));
    EXPECT_EQ(Items(), (std::vector<CString>{u"5.00 毫米", u"12.50 毫米"}));
    Click(IDC_TAB_CLEAR_ALL);
    // The cleared text puts two spaces before the unit, where the combo box has one, and ends each
    // entry with a semicolon and a space, the last one too.
    EXPECT_EQ(ItemText(Wnd(), IDC_TAB_CLEARED), CString(u"5.00  毫米; 12.50  毫米; "));
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(m_page.GetStopCount(), 0);
}

TEST_F(TabStopPageTest, SetStopsGoInAscendingOrderOnceEachWithTheCheckedKind)
{
    Open(MakeList({}));
    SetStop(u"10");
    // BM_SETCHECK does not clear the other buttons of a radio group as a click does, so the first
    // kind is unchecked by hand.
    SendItem(Wnd(), IDC_TAB_KIND_FIRST + 2, BM_SETCHECK, BST_CHECKED);
    SendItem(Wnd(), IDC_TAB_KIND_FIRST, BM_SETCHECK, BST_UNCHECKED);
    SetStop(u"5");
    SetStop(u"20");
    // 10 is already in the list: it is not added twice, keeps kind 0 although kind 2 is now
    // checked, and leaves the current stop at index 2, the 20.00 set before.
    SetStop(u"10");
    EXPECT_EQ(Items(), (std::vector<CString>{u"5.00 毫米", u"10.00 毫米", u"20.00 毫米"}));
    EXPECT_EQ(m_page.GetCurrent(), 2);
    EXPECT_EQ(m_page.GetTabStops().arrStops[0].byKind, 2);
    EXPECT_EQ(m_page.GetTabStops().arrStops[1].byKind, 0);
    EXPECT_EQ(Position(3), kTabStopEnd);
    // A list item's own text reads back as its position.
    SetStop(u"12.50 毫米");
    EXPECT_EQ(Position(2), 1250);
    // Text that is no number is a stop at 0.
    SetStop(u"abc");
    EXPECT_EQ(Position(0), 0);
}

TEST_F(TabStopPageTest, AKindClickedChangesTheCurrentStopAtOnce)
{
    Open(MakeList({500, 1000}));
    ChooseItem(Wnd(), IDC_TAB_POSITION, 1);
    Click(IDC_TAB_KIND_FIRST + 2);
    Click(IDC_TAB_LEADER_FIRST + 4);
    EXPECT_EQ(m_page.GetTabStops().arrStops[1].byKind, 2);
    EXPECT_EQ(m_page.GetTabStops().arrStops[1].byLeader, 4);
    EXPECT_EQ(m_page.GetTabStops().arrStops[0].byKind, 0);
}

TEST_F(TabStopPageTest, ClearingMovesToTheFollowingStopOrBackToTheFirst)
{
    Open(MakeList({500, 1000, 2000}));
    ChooseItem(Wnd(), IDC_TAB_POSITION, 1);
    Click(IDC_TAB_CLEAR);
    EXPECT_EQ(Items(), (std::vector<CString>{u"5.00 毫米", u"20.00 毫米"}));
    // Index 1 now holds 2000, which moved down into the cleared place, so the current index stays
    // the same.
    EXPECT_EQ(m_page.GetCurrent(), 1);
    EXPECT_EQ(ItemText(Wnd(), IDC_TAB_CLEARED), CString(u"10.00  毫米; "));
    Click(IDC_TAB_CLEAR);   // the last stop
    EXPECT_EQ(m_page.GetCurrent(), 0);
    EXPECT_EQ(ItemText(Wnd(), IDC_TAB_CLEARED), CString(u"10.00  毫米; 20.00  毫米; "));
    EXPECT_EQ(Position(1), kTabStopEnd);
}

TEST_F(TabStopPageTest, AFullListTakesNoFurtherStop)
{
    TABSTOPLIST list = MakeList({});
    // Fills 127 entries with 100 to 12700 and leaves one end mark. The 200 set next is 20000
    // hundredths and sorts behind them all, into the last entry.
    for (int i = 0; i < kTabStopCapacity - 1; ++i)
        list.arrStops[i].nPosition = (i + 1) * 100;
    Open(list);
    SetStop(u"200");   // the 128th stop takes the last entry: no end mark
    EXPECT_TRUE(m_page.IsFull());
    EXPECT_EQ(Position(kTabStopCapacity - 1), 20000);
    EXPECT_EQ(m_page.GetStopCount(), kTabStopCapacity);
    // 0.5 would be 50 and sort first; 100 still standing at index 0 shows that it was refused.
    SetStop(u"0.5");
    EXPECT_EQ(Position(0), 100);
    // Clearing a stop of a full list gives it its end mark back.
    Click(IDC_TAB_CLEAR);
    EXPECT_EQ(m_page.GetStopCount(), kTabStopCapacity - 1);
    EXPECT_EQ(Position(kTabStopCapacity - 1), kTabStopEnd);
}

TEST_F(TabStopPageTest, TheDefaultStepsByHalfMillimetresAndWraps)
{
    Open(MakeList({}, 0));
    EXPECT_EQ(ItemText(Wnd(), IDC_TAB_DEFAULT), CString(u"  0.00 毫米"));
    auto spin = [this](int nDelta) {
        NMUPDOWN change{};
        change.hdr.hwndFrom = ::GetDlgItem(Wnd(), static_cast<int>(IDC_TAB_DEFAULT_SPIN));
        change.hdr.idFrom = IDC_TAB_DEFAULT_SPIN;
        change.hdr.code = UDN_DELTAPOS;
        change.iDelta = nDelta;
        return ::SendMessageW(Wnd(), WM_NOTIFY, IDC_TAB_DEFAULT_SPIN, reinterpret_cast<LPARAM>(&change));
    };
    // One step down from 0 wraps to 999950, the highest step of 50 below 1000000, and one step up
    // returns to 0.
    spin(-1);
    EXPECT_EQ(m_page.GetTabStops().nDefault, 999950);
    EXPECT_EQ(ItemText(Wnd(), IDC_TAB_DEFAULT), CString(u"9999.50 毫米"));
    spin(1);
    EXPECT_EQ(ItemText(Wnd(), IDC_TAB_DEFAULT), CString(u"  0.00 毫米"));
    // 7.126 is 712.6 hundredths and rounds to 713. The step up then goes to 750, the next multiple
    // of 50, not to 763.
    TypeAndLeave(Wnd(), IDC_TAB_DEFAULT, u"7.126", EN_KILLFOCUS);
    EXPECT_EQ(m_page.GetTabStops().nDefault, 713);
    spin(1);
    EXPECT_EQ(m_page.GetTabStops().nDefault, 750);
}

TEST_F(TabStopPageTest, TheSheetCopiesBackOnOkOnly)
{
    TABSTOPLIST list = MakeList({500}, 1270);
    const TABSTOPLIST before = list;
    CString strCaption;
    auto setAndEnd = [&](UINT nButton) {
        // ShowTabStopSheet runs the sheet to its end before it returns, so the actions are queued
        // ahead of the call. By then setAndEnd has returned, hence nButton is captured by value,
        // while strCaption lives on in the test.
        Host().QueueStep([&, nButton] {
            HWND hSheet = ::GetActiveWindow();
            WCHAR sz[32] = {};
            ::GetWindowTextW(hSheet, sz, 32);
            strCaption = sz;
            HWND hPage = nullptr;
            // The page is the sheet's child that has the set button; the sheet's own buttons are
            // children too and lack it.
            for (HWND h = ::GetWindow(hSheet, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
                if (::GetDlgItem(h, static_cast<int>(IDC_TAB_SET)) != nullptr)
                    hPage = h;
            ::SetDlgItemTextW(hPage, static_cast<int>(IDC_TAB_POSITION), u"30");
            Notify(hPage, IDC_TAB_SET, BN_CLICKED);
            Host().QueueClickCenter(::GetDlgItem(hSheet, static_cast<int>(nButton)));
        });
    };
    setAndEnd(IDCANCEL);
    EXPECT_EQ(ShowTabStopSheet(&list), 0);
    EXPECT_EQ(std::memcmp(&list, &before, sizeof(list)), 0);
    EXPECT_EQ(strCaption, CString(u"设置制表位"));
    setAndEnd(IDOK);
    EXPECT_EQ(ShowTabStopSheet(&list), 1);
    EXPECT_EQ(list.arrStops[1].nPosition, 3000);
    EXPECT_EQ(list.arrStops[2].nPosition, kTabStopEnd);
    EXPECT_EQ(list.nDefault, 1270);
}

} // namespace tab_stop_page_test
