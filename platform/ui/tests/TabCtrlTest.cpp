/*
 * Checks a tab control through its wrapper: selection by click and by call, item data, and the
 * geometry of tabs and display area. SetUp leaves three tabs with none selected under a recording
 * parent, and the tests read the parent's notifications through TestParent. ClickTab asks the
 * control where a tab lies, so the tests do not depend on font widths.
 */
#include <gtest/gtest.h>

#include "platform/ui/SystemMetrics.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/tests/ControlTestParent.h"

namespace {

class TabCtrlTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        m_parent.Attach(MakeControlParent(0, 0, 400, 300));
        ASSERT_TRUE(m_tab.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 310, 210), &m_parent, 12));
        // Inserting at the current count appends, so the tabs get indexes 0, 1 and 2 in this
        // order.
        for (LPCWSTR psz : {u"字体", u"字符间距", u"效果"})
            m_tab.InsertItem(m_tab.GetItemCount(), psz);
    }
    void TearDown() override
    {
        // The control is destroyed while the parent is still attached and alive; the wrapper lets
        // go of the parent's handle before the base class cleans up.
        m_tab.DestroyWindow();
        m_parent.Detach();
        UiTest::TearDown();
    }
    void ClickTab(int n)
    {
        CRect rc;
        ASSERT_TRUE(m_tab.GetItemRect(n, &rc));
        // A full second between clicks keeps two of them from being taken as a double click.
        lumora::AdvanceManualClock(1000);
        ClickClient(m_tab, rc.CenterPoint().x, rc.CenterPoint().y);
    }
    CWnd m_parent;
    CTabCtrl m_tab;
};

TEST_F(TabCtrlTest, ClickingATabAsksThenTellsTheParentAndARefusalKeepsTheTab)
{
    // SetCurSel returns the former selection, and -1 shows that inserting tabs selected none.
    EXPECT_EQ(m_tab.SetCurSel(0), -1);
    EXPECT_TRUE(TestParent().Codes(WM_NOTIFY).empty());  // the program's own change is silent
    ClickTab(2);
    EXPECT_EQ(m_tab.GetCurSel(), 2);
    EXPECT_EQ(TestParent().Codes(WM_NOTIFY), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    // Emptied so that the last check sees only the refused click.
    TestParent().arrEvents.clear();
    // A nonzero answer to TCN_SELCHANGING forbids the change. The selection stays at 2 and
    // TCN_SELCHANGE never follows.
    TestParent().fnNotify = [](NMHDR* p) -> LRESULT { return p->code == TCN_SELCHANGING ? TRUE : 0; };
    ClickTab(1);
    EXPECT_EQ(m_tab.GetCurSel(), 2);
    EXPECT_EQ(TestParent().Codes(WM_NOTIFY), (std::vector<UINT>{TCN_SELCHANGING}));
}

TEST_F(TabCtrlTest, ItemsKeepTextAndDataAndDeletingTheSelectionClearsIt)
{
    TCITEMW item{};
    // With only TCIF_PARAM in the mask the text is left as it was, which the read below confirms.
    item.mask = TCIF_PARAM;
    item.lParam = 99;
    ASSERT_TRUE(m_tab.SetItem(1, &item));
    WCHAR sz[16] = {};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = sz;
    item.cchTextMax = 16;
    // Cleared so that the 99 found afterwards must come from the control.
    item.lParam = 0;
    ASSERT_TRUE(m_tab.GetItem(1, &item));
    EXPECT_EQ(CString(sz), u"字符间距");
    EXPECT_EQ(item.lParam, 99);
    // The valid indexes are 0 to 2.
    EXPECT_FALSE(m_tab.GetItem(3, &item));
    m_tab.SetCurSel(1);
    ASSERT_TRUE(m_tab.DeleteItem(0));
    EXPECT_EQ(m_tab.GetCurSel(), 0);  // the same tab, one place earlier
    ASSERT_TRUE(m_tab.DeleteItem(0));
    // This time the selected tab itself is deleted, and the selection does not move on to a
    // neighbour.
    EXPECT_EQ(m_tab.GetCurSel(), -1);
    EXPECT_EQ(m_tab.GetItemCount(), 1);
}

TEST_F(TabCtrlTest, TheDisplayAreaLiesBelowTheTabsAndTheSelectedTabIsRaised)
{
    m_tab.SetCurSel(1);
    CRect rcTab;
    m_tab.GetItemRect(0, &rcTab);
    CRect rcClient;
    m_tab.GetClientRect(&rcClient);
    CRect rcDisplay = rcClient;
    // FALSE turns the control's rectangle into the display area, TRUE goes the other way; applying
    // both must give the start value back.
    m_tab.AdjustRect(FALSE, &rcDisplay);
    EXPECT_GT(rcDisplay.top, rcTab.bottom);
    CRect rcBack = rcDisplay;
    m_tab.AdjustRect(TRUE, &rcBack);
    EXPECT_EQ(rcBack, rcClient);
    CRect rcSelected;
    m_tab.GetItemRect(1, &rcSelected);
    // Above an unselected tab is background; above the selected one its raised edge.
    EXPECT_EQ(ClientPixel(m_tab, rcTab.CenterPoint().x, rcTab.top - 1), GetSysColor(COLOR_BTNFACE));
    // The item rectangle does not include the raised part: the selected tab's edge is drawn two
    // pixels above its top.
    EXPECT_EQ(ClientPixel(m_tab, rcSelected.CenterPoint().x, rcSelected.top - 2), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(m_tab.GetRowCount(), 1);
}

} // namespace
