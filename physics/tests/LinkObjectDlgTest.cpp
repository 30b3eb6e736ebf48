/*
 * Checks the dialog that asks for the left and right terminal counts. AskCircuitTerminalCounts is
 * modal, so each test queues a step on the host first; the step types into the open dialog and
 * presses a button, and the results are checked once the call returns.
 */
#include <gtest/gtest.h>

#include "graphics/tests/PropertyPageTestSupport.h"
#include "physics/LinkObjectDlg.h"

namespace link_object_test {

using pagetest::Host;
using pagetest::ItemText;
using pagetest::Notify;
using pagetest::Type;

class LinkObjectDlgTest : public pagetest::PageTest {};

TEST_F(LinkObjectDlgTest, ASumBelowThreeIsRefusedAndOkKeepsCountsWithinTheRows)
{
    int nLeft = 1, nRight = 3;
    Host().QueueStep([&] {
        const HWND h = ::GetActiveWindow();
        EXPECT_EQ(ItemText(h, IDC_LINK_LEFT_COUNT), CString(u"1 个"));
        EXPECT_EQ(ItemText(h, IDC_LINK_RIGHT_COUNT), CString(u"3 个"));
        // 1 + 2 = 3 is just enough, so no message appears; a left count of 0 then makes 2 and is
        // refused.
        Type(h, IDC_LINK_RIGHT_COUNT, u"2");
        EXPECT_TRUE(Host().GetMessageBoxes().empty());
        Type(h, IDC_LINK_LEFT_COUNT, u"0");
        ASSERT_EQ(Host().GetMessageBoxes().size(), 1u);
        EXPECT_EQ(Host().GetMessageBoxes().front().strText, CString(u"左、右个数的总和不能小于3"));
        Notify(h, IDC_LINK_LEFT_COUNT, EN_KILLFOCUS);
        // Leaving the field puts the last accepted count back, with its unit.
        EXPECT_EQ(ItemText(h, IDC_LINK_LEFT_COUNT), CString(u"1 个"));
        EXPECT_EQ(ItemText(h, IDC_LINK_RIGHT_COUNT), CString(u"2 个"));
        Type(h, IDC_LINK_LEFT_COUNT, u"20");
        Host().QueueClickCenter(::GetDlgItem(h, IDOK));
    });
    EXPECT_EQ(AskCircuitTerminalCounts(&nLeft, &nRight), 1);
    // The typed 20 is cut to 15 on OK, without being refused.
    EXPECT_EQ(nLeft, 15);
    EXPECT_EQ(nRight, 2);
}

TEST_F(LinkObjectDlgTest, CancelLeavesTheValuesAndOkMakesNegativeAndZeroCountsFit)
{
    int nLeft = 2, nRight = 3;
    Host().QueueStep([] { Host().QueueClickCenter(::GetDlgItem(::GetActiveWindow(), IDCANCEL)); });
    EXPECT_EQ(AskCircuitTerminalCounts(&nLeft, &nRight), 0);
    EXPECT_EQ(nLeft, 2);
    EXPECT_EQ(nRight, 3);
    nLeft = -4;
    nRight = 3;
    Host().QueueStep([] {
        const HWND h = ::GetActiveWindow();
        // Clearing the field brings one message, and OK still returns the earlier 3.
        Type(h, IDC_LINK_RIGHT_COUNT, u"");
        EXPECT_EQ(Host().GetMessageBoxes().size(), 1u);
        Host().QueueClickCenter(::GetDlgItem(h, IDOK));
    });
    EXPECT_EQ(AskCircuitTerminalCounts(&nLeft, &nRight), 1);
    // A negative count comes back as its magnitude, -4 as 4.
    EXPECT_EQ(nLeft, 4);
    EXPECT_EQ(nRight, 3);
    nLeft = 0;
    nRight = 5;
    Host().QueueStep([] { Host().QueueClickCenter(::GetDlgItem(::GetActiveWindow(), IDOK)); });
    EXPECT_EQ(AskCircuitTerminalCounts(&nLeft, &nRight), 1);
    // 0 + 5 already passes the sum rule, so the 1 shows that a single count is also raised from
    // zero.
    EXPECT_EQ(nLeft, 1);
}

} // namespace link_object_test
