/*
 * Tests CListCtrl under a parent whose notify hook copies notifications into m_arrNotes and then
 * lets m_fnAnswer choose the reply. Through that reply a test can refuse a state change or supply
 * texts on demand. MakeReport builds the three-row report list that the first three tests use; the
 * owner-data and icon tests create their own.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/tests/ControlTestParent.h"

namespace {

// Holds copied values, because a notification structure is valid only while the notification is
// being handled.
struct ListNote {
    UINT nCode;
    int nItem;
    int nSubItem;
    UINT uNew;
    UINT uOld;
};

class ListCtrlTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        m_parent.Attach(MakeControlParent(0, 0, 400, 300));
        // The hook captures the fixture, so it must not outlive it; TearDown removes it.
        TestParent().fnNotify = [this](NMHDR* p) -> LRESULT {
            // List view codes run downward from LVN_FIRST, so this takes the hundred codes from
            // there. Requests for display text are left out because painting can cause them at any
            // moment and would make the expected sequences unstable.
            if (p->code <= LVN_FIRST && p->code > LVN_FIRST - 100 && p->code != LVN_GETDISPINFOW) {
                auto* pnm = reinterpret_cast<NMLISTVIEW*>(p);
                m_arrNotes.push_back({p->code, pnm->iItem, pnm->iSubItem, pnm->uNewState, pnm->uOldState});
            } else if (p->code == NM_CLICK || p->code == NM_DBLCLK) {
                m_arrNotes.push_back({p->code, reinterpret_cast<NMITEMACTIVATE*>(p)->iItem, 0, 0, 0});
            }
            // The note is taken before the answer, so a refused change is still recorded. Without
            // an answer function the reply is 0, which lets a change go ahead.
            return m_fnAnswer ? m_fnAnswer(p) : 0;
        };
    }
    void TearDown() override
    {
        // Removed before the list is destroyed, so that notifications sent during destruction no
        // longer reach the fixture or a test's answer function.
        TestParent().fnNotify = nullptr;
        m_list.DestroyWindow();
        m_parent.Detach();
        UiTest::TearDown();
    }
    void MakeReport(DWORD dwExtra = 0)
    {
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS | dwExtra, CRect(0, 0, 300, 200),
                                  &m_parent, 1027));
        m_list.InsertColumn(0, u"名称", LVCFMT_LEFT, 100);
        m_list.InsertColumn(1, u"大小", LVCFMT_RIGHT, 80);
        for (LPCWSTR psz : {u"甲", u"乙", u"丙"}) {
            const int n = m_list.InsertItem(m_list.GetItemCount(), psz);
            m_list.SetItemText(n, 1, u"12 KB");
            // Rows 0, 1 and 2 get the data 10, 9 and 8, so sorting upward by data reverses them.
            m_list.SetItemData(n, static_cast<DWORD_PTR>(10 - n));
        }
        // Drops the notes caused by filling the list.
        m_arrNotes.clear();
    }
    std::vector<UINT> Codes() const
    {
        std::vector<UINT> arr;
        for (const auto& n : m_arrNotes)
            arr.push_back(n.nCode);
        return arr;
    }

    CWnd m_parent;
    CListCtrl m_list;
    std::vector<ListNote> m_arrNotes;
    std::function<LRESULT(NMHDR*)> m_fnAnswer;
};

TEST_F(ListCtrlTest, StateChangesAreAskedAndToldAndSingleSelectionKeepsOne)
{
    MakeReport(LVS_SINGLESEL);
    EXPECT_EQ(m_list.GetItemText(1, 1), u"12 KB");
    ASSERT_TRUE(m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED));
    ASSERT_TRUE(m_list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(m_list.GetSelectedCount(), 1u);
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), 2);
    // 0 selected; then 0 deselected for 2, and 2 selected.
    const std::vector<UINT> expected = {LVN_ITEMCHANGING, LVN_ITEMCHANGED, LVN_ITEMCHANGING, LVN_ITEMCHANGING,
                                        LVN_ITEMCHANGED, LVN_ITEMCHANGED};
    // In the second call both questions are asked before either change is told.
    EXPECT_EQ(Codes(), expected);
    EXPECT_EQ(m_arrNotes.back().nItem, 2);
    EXPECT_EQ(m_arrNotes.back().uNew & LVIS_SELECTED, LVIS_SELECTED);
    // Answering TRUE to LVN_ITEMCHANGING refuses the change, so SetItemState fails and the item
    // stays unselected.
    m_fnAnswer = [](NMHDR* p) -> LRESULT { return p->code == LVN_ITEMCHANGING ? TRUE : 0; };
    EXPECT_FALSE(m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(m_list.GetItemState(1, LVIS_SELECTED), 0u);
}

TEST_F(ListCtrlTest, ClicksSelectAndReportTheItemAndTheHeaderReportsItsColumn)
{
    MakeReport(WS_VSCROLL);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect rc;
    ASSERT_TRUE(m_list.GetItemRect(1, &rc, LVIR_BOUNDS));
    ClickClient(m_list, 20, rc.CenterPoint().y);
    EXPECT_EQ(m_list.GetItemState(1, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(m_arrNotes.back().nCode, static_cast<UINT>(NM_CLICK));
    EXPECT_EQ(m_arrNotes.back().nItem, 1);
    // Full-row selection highlights the size column too; grid lines part the rows.
    EXPECT_EQ(ClientPixel(m_list, 150, rc.CenterPoint().y), GetSysColor(COLOR_HIGHLIGHT));
    // With the header widths used here x = 150 lies in the second column, and y is the last pixel
    // line of row 2, which is not selected.
    EXPECT_EQ(ClientPixel(m_list, 150, rc.bottom + rc.Height() - 1), GetSysColor(COLOR_3DLIGHT));
    m_arrNotes.clear();
    // A short step keeps the next click within the double-click time of the previous one.
    lumora::AdvanceManualClock(100);
    ClickClient(m_list, 20, rc.CenterPoint().y);
    const auto arrCodes = Codes();
    // Only the presence of the two codes is checked, since a double click also brings other
    // notifications.
    EXPECT_NE(std::find(arrCodes.begin(), arrCodes.end(), static_cast<UINT>(NM_DBLCLK)), arrCodes.end());
    EXPECT_NE(std::find(arrCodes.begin(), arrCodes.end(), LVN_ITEMACTIVATE), arrCodes.end());
    m_arrNotes.clear();
    lumora::AdvanceManualClock(1000);
    // A y of 3 is in the header, and x = 150 falls in the column from 100 to 180, hence column 1.
    ClickClient(m_list, 150, 3);
    ASSERT_EQ(Codes(), (std::vector<UINT>{LVN_COLUMNCLICK}));
    EXPECT_EQ(m_arrNotes[0].nSubItem, 1);
    // A click below the items clears the selection.
    lumora::AdvanceManualClock(1000);
    ClickClient(m_list, 20, 180);
    EXPECT_EQ(m_list.GetSelectedCount(), 0u);
}

TEST_F(ListCtrlTest, ItemsAreFoundSortedAndWalkedBySelection)
{
    MakeReport();
    LVFINDINFOW find{LVFI_STRING, u"乙", 0, {0, 0}, 0};
    EXPECT_EQ(m_list.FindItem(&find), 1);
    // The data value 8 was given to row 2 as 10 - 2.
    find = LVFINDINFOW{LVFI_PARAM, nullptr, 8, {0, 0}, 0};
    EXPECT_EQ(m_list.FindItem(&find), 2);
    // The comparison receives the data of the items, not their indexes.
    ASSERT_TRUE(m_list.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(a - b); }, 0));
    EXPECT_EQ(m_list.GetItemText(0, 0), u"丙");
    m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    m_list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    std::vector<int> arr;
    // GetNextSelectedItem moves pos forward and leaves it null after the last selected item, which
    // ends the loop.
    for (POSITION pos = m_list.GetFirstSelectedItemPosition(); pos;)
        arr.push_back(m_list.GetNextSelectedItem(pos));
    EXPECT_EQ(arr, (std::vector<int>{0, 2}));
    m_arrNotes.clear();
    ASSERT_TRUE(m_list.DeleteItem(1));
    EXPECT_EQ(Codes(), (std::vector<UINT>{LVN_DELETEITEM}));
    EXPECT_FALSE(m_list.DeleteItem(5));
    EXPECT_EQ(m_list.GetItemCount(), 2);
}

TEST_F(ListCtrlTest, AnOwnerDataListAsksForTextsAndKeepsItsOwnStates)
{
    // With LVS_OWNERDATA the list stores only a count and the states; it asks the parent for a
    // text each time it needs one.
    ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, CRect(0, 0, 300, 200), &m_parent, 7));
    m_list.InsertColumn(0, u"行", LVCFMT_LEFT, 100);
    m_fnAnswer = [](NMHDR* p) -> LRESULT {
        if (p->code == LVN_GETDISPINFOW) {
            auto* pdi = reinterpret_cast<NMLVDISPINFOW*>(p);
            if (pdi->item.mask & LVIF_TEXT) {
                const CString str = CString(u"行 ") + (pdi->item.iItem == 999 ? u"最后" : u"其他");
                // The text goes into the list's own buffer because str is gone when the handler
                // returns; the extra unit copies the terminator.
                std::copy_n(str.GetString(), str.GetLength() + 1, pdi->item.pszText);
            }
        }
        return 0;
    };
    ASSERT_TRUE(m_list.SetItemCount(1000));
    EXPECT_EQ(m_list.GetItemCount(), 1000);
    EXPECT_EQ(m_list.GetItemText(999, 0), u"行 最后");
    EXPECT_EQ(m_list.InsertItem(0, u"x"), -1);  // the parent owns the items
    ASSERT_TRUE(m_list.SetItemState(500, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), 500);
    EXPECT_TRUE(m_list.EnsureVisible(999, FALSE));
    // Far fewer than a hundred rows fit into 200 pixels, so showing the last item must bring the
    // top beyond 900.
    EXPECT_GT(m_list.GetTopIndex(), 900);
}

TEST_F(ListCtrlTest, IconModeLaysItemsOutInRowsWithTheirImages)
{
    ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LVS_ICON, CRect(0, 0, 300, 200), &m_parent, 8));
    CImageList images;
    ASSERT_TRUE(images.Create(32, 32, ILC_COLOR24, 1, 1));
    // One plain colour lets any pixel inside the icon prove that the image was drawn.
    HBITMAP hbm = MakeBitmap(32, 32, [](int, int) { return RGB(0, 128, 255); });
    images.Add(CBitmap::FromHandle(hbm), static_cast<CBitmap*>(nullptr));
    m_list.SetImageList(&images, LVSIL_NORMAL);
    for (int i = 0; i < 5; ++i)
        m_list.InsertItem(i, u"图", 0);
    CRect rc0, rc1, rc4;
    m_list.GetItemRect(0, &rc0, LVIR_BOUNDS);
    m_list.GetItemRect(1, &rc1, LVIR_BOUNDS);
    m_list.GetItemRect(4, &rc4, LVIR_BOUNDS);
    EXPECT_EQ(rc1.top, rc0.top);
    EXPECT_EQ(rc1.left, rc0.right);
    EXPECT_GT(rc4.top, rc0.top);  // 300 pixels hold four cells
    CRect rcIcon;
    m_list.GetItemRect(1, &rcIcon, LVIR_ICON);
    EXPECT_EQ(ClientPixel(m_list, rcIcon.CenterPoint().x, rcIcon.CenterPoint().y), RGB(0, 128, 255));
    UINT nFlags = 0;
    EXPECT_EQ(m_list.HitTest(rcIcon.CenterPoint(), &nFlags), 1);
    EXPECT_EQ(nFlags, LVHT_ONITEMICON);
    // The image list is a local that ends before TearDown destroys the control, so the control
    // must let go of it here.
    m_list.SetImageList(nullptr, LVSIL_NORMAL);
    DeleteObject(hbm);
}

} // namespace
