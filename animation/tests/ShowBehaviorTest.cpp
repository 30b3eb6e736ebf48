/*
 * Checks how the show's order of slides answers as its cursor moves, and how outside code reaches
 * it. The first tests use a CShowBehavior alone; the others bind the site interfaces to a runner
 * and go through GetShowOrderSite and GetPageLinkShowSite. The show setup changes the order at
 * once, while a link leaves a request for the runner's next step.
 */
#include "animation/ShowBehavior.h"

#include <gtest/gtest.h>

#include "animation/ShowBehaviorSites.h"
#include "animation/XAnimationAct.h"

namespace show_behavior_test {

void SetOrder(CShowBehavior* pOrder, std::initializer_list<DWORD> values)
{
    CDWordArray arr;
    for (DWORD dw : values)
        arr.Add(dw);
    pOrder->SetOrder(arr);
}

TEST(ShowBehavior, StartsBeforeTheFirstSlideOfAnOrderOfSlideZero)
{
    CShowBehavior order;
    EXPECT_EQ(order.GetCount(), 1);
    EXPECT_EQ(order.GetPosition(), -1);
    EXPECT_EQ(order.GetCurrent(), 0) << "a cursor before the first entry reads the first";
    EXPECT_TRUE(order.m_bAnimationsOn);
}

TEST(ShowBehavior, PositionsPastTheOrderAnswerJustPastAndFarPast)
{
    CShowBehavior order;
    SetOrder(&order, {4, 2, 7});
    // With 3 entries the cursor is held to 3, just past the end, which reads as -1; the next move
    // takes it to 4, which reads as -2 and is the limit.
    order.SetPosition(9);
    EXPECT_EQ(order.GetPosition(), 3);
    EXPECT_EQ(order.GetCurrent(), -1);
    EXPECT_EQ(order.MoveNext(), -2);
    EXPECT_EQ(order.MoveNext(), -2) << "the cursor stops two past the last entry";
    EXPECT_EQ(order.GetPosition(), 4);
    EXPECT_EQ(order.MoveLast(), 7);
    EXPECT_EQ(order.GetCurrent(), 7);
}

TEST(ShowBehavior, NegativePositionsAndIndexesCountAsTheFirst)
{
    CShowBehavior order;
    SetOrder(&order, {4, 2, 7});
    // The -5 is held to -1, before the first entry, so the first MoveNext lands on entry 0 instead
    // of skipping it.
    order.SetPosition(-5);
    EXPECT_EQ(order.GetPosition(), -1);
    EXPECT_EQ(order.GetAt(-1), 4);
    EXPECT_EQ(order.MoveNext(), 4);
    EXPECT_EQ(order.MoveNext(), 2);
    EXPECT_EQ(order.GetAt(3), -1);
    EXPECT_EQ(order.GetAt(4), -2);
}

TEST(ShowBehavior, RemoveInvalidDropsEntriesOutsideThePages)
{
    CShowBehavior order;
    SetOrder(&order, {4, 0xFFFFFFFF, 2, 3, 7});
    // Four pages allow 0 to 3, so 4 and 7 go as well as 0xFFFFFFFF, and the rest keep their order.
    order.RemoveInvalid(4);
    ASSERT_EQ(order.GetCount(), 2);
    EXPECT_EQ(order.GetAt(0), 2);
    EXPECT_EQ(order.GetAt(1), 3);
}

} // namespace show_behavior_test

namespace show_behavior_sites_test {

class ShowBehaviorSites : public ::testing::Test {
protected:
    void SetUp() override { BindShowBehaviorSites(&m_runner); }
    // The binding outlives a test unless cleared, so it is undone before m_runner is destroyed.
    void TearDown() override { BindShowBehaviorSites(nullptr); }
    CXAnimationAct m_runner;
};

TEST_F(ShowBehaviorSites, TheShowSetupFillsTheRunnersOrder)
{
    CShowOrderSite* pSite = GetShowOrderSite();
    pSite->SetLoop(TRUE);
    pSite->SetAnimationsOn(FALSE);
    pSite->SetOrder({4, 2, 7, 9});
    pSite->SetPosition(1);
    // With 8 pages only the 9 goes; it lies after the cursor, so position 1 still reads slide 2.
    pSite->RemoveInvalid(8);
    CShowBehavior& order = m_runner.GetShowBehavior();
    EXPECT_TRUE(order.m_bLoop);
    EXPECT_FALSE(order.m_bAnimationsOn);
    ASSERT_EQ(order.GetCount(), 3);
    EXPECT_EQ(order.GetCurrent(), 2);
}

TEST_F(ShowBehaviorSites, ALinkReadsThePositionAndAsksTheNextStepToMove)
{
    GetShowOrderSite()->SetOrder({0, 1, 2});
    GetShowOrderSite()->SetPosition(2);
    CPageLinkShowSite* pLinks = GetPageLinkShowSite();
    EXPECT_EQ(pLinks->GetOrderCount(), 3);
    EXPECT_EQ(pLinks->GetPosition(), 2);
    pLinks->MoveToPosition(0);
    EXPECT_EQ(m_runner.m_nPendingAction, kPendingGoToPosition);
    EXPECT_EQ(m_runner.m_nGoToPosition, 0);
    EXPECT_EQ(pLinks->GetPosition(), 2) << "the step moves the cursor when it goes there";
}

} // namespace show_behavior_sites_test
