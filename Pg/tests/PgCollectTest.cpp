/*
 * Checks how a board hands its elements to another board, which objects yield a geometry
 * interface, and how the motion list stops its entries. The board test follows one element from
 * the first board to the second, then merges the rest and compares the recomputed rectangle. The
 * motion list is reached through static calls and shared, so its test has to leave it empty.
 */
#include "Pg/PgCollect.h"

#include <gtest/gtest.h>

#include "Pg/MotionList.h"
#include "Pg/PgInterface.h"

namespace pgcollecttest {

// Makes a 10 by 10 element on the heap; the tests pass it to a board and do not delete it
// themselves.
CPgHandle* NewElement(LONG nId, int nLeft, int nTop)
{
    CPgHandle* pHandle = new CPgHandle;
    pHandle->SetObjectIdDirect(nId);
    pHandle->SetBounds(nLeft, nTop, nLeft + 10, nTop + 10);
    return pHandle;
}

TEST(PgCollect, MovingAndMergingElementsHandsThemOverAndRecomputesTheRectangle)
{
    CPgCollect first;
    CPgCollect second;
    CPgHandle* pMoved = NewElement(1, 0, 0);
    first.AddElement(pMoved);
    first.AddElement(NewElement(2, 100, 50));
    second.AddElement(NewElement(3, -20, 10));

    first.MoveElementTo(pMoved, &second);
    EXPECT_EQ(first.FindObjectByIdInLists(1), nullptr);
    EXPECT_EQ(second.FindObjectByIdInLists(1), pMoved);
    EXPECT_EQ(pMoved->GetOwner(), &second);
    // An element the board does not hold stays where it is.
    first.MoveElementTo(pMoved, &second);
    EXPECT_EQ(second.GetElementCount(), 2);

    second.MergeBoard(&first);
    EXPECT_EQ(first.GetElementCount(), 0);
    EXPECT_EQ(second.GetElementCount(), 3);
    second.Recompute();
    // The union of the boxes at (0, 0), (100, 50) and (-20, 10): the right edge is 100 + 10 and
    // the bottom 50 + 10.
    const RECT& rc = second.GetBoundsRect();
    EXPECT_EQ(rc.left, -20);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, 110);
    EXPECT_EQ(rc.bottom, 60);
    EXPECT_EQ(second.FindObjectById(2), second.FindObjectByIdInLists(2));
}

TEST(PgCollect, OnlyGeometryHandlesHaveAnInterface)
{
    CPgHandle handle;
    CDrawableObj plain;
    ASSERT_NE(CPgCollect::GetElementInterface(&handle), nullptr);
    EXPECT_EQ(CPgCollect::GetElementInterface(&handle), handle.GetLinkedObject());
    EXPECT_EQ(CPgCollect::GetElementInterface(&plain), nullptr);
    EXPECT_EQ(CPgCollect::GetElementInterface(nullptr), nullptr);
}

TEST(MotionList, StopAllStopsEveryMotionOnceAndEmptiesTheList)
{
    struct CCountingMotion : CPgMotion {
        int nStops = 0;
        CPgMotion* pRestart = nullptr;
        void Stop() override
        {
            ++nStops;
            // A motion that starts another while stopping: that one keeps running.
            if (pRestart != nullptr)
                MotionList::Add(pRestart);
        }
    };
    CCountingMotion first;
    CCountingMotion second;
    CCountingMotion later;
    first.pRestart = &later;
    MotionList::Add(&first);
    MotionList::Add(&second);
    // Added a second time on purpose: the motion must still be stopped just once.
    MotionList::Add(&second);
    MotionList::StopAll();
    EXPECT_EQ(first.nStops, 1);
    EXPECT_EQ(second.nStops, 1);
    EXPECT_EQ(later.nStops, 0);
    EXPECT_EQ(MotionList::GetCount(), 1);
    // The motion is a local, so it must leave the shared list before the test returns, or the list
    // would keep a dangling pointer.
    MotionList::Remove(&later);
    EXPECT_EQ(MotionList::GetCount(), 0);
}

} // namespace pgcollecttest
