/*
 * Tests a linked list of ranges, each a start, a length and a value, through its edits and its
 * stored forms. Positions outside the ranges have the value 0. The edits must keep the list
 * sorted, free of overlaps and with touching ranges of equal value joined, so the tests compare
 * the complete list after each step.
 */
#include "framework/RLongList.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "framework/RLongArray.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"

namespace rlonglisttest {

using Ranges = std::vector<std::tuple<LONG, LONG, LONG>>;

Ranges RangesOf(const CRLongList& list)
{
    Ranges ranges;
    for (const RLongNode* p = list.GetHead(); p != nullptr; p = p->pNext)
        ranges.emplace_back(p->nStart, p->nLength, p->nValue);
    return ranges;
}

TEST(RLongList, SetRangeSplitsClearsAndMerges)
{
    CRLongList list(4060);
    list.SetRange(10, 10, 5);
    list.SetRange(14, 2, 6);
    EXPECT_EQ(RangesOf(list), (Ranges{{10, 4, 5}, {14, 2, 6}, {16, 4, 5}}));
    EXPECT_EQ(list.GetValueAt(15), 6);
    EXPECT_EQ(list.GetValueAt(9), 0);
    // Giving 14 and 15 their old value back makes all three pieces equal, and they join into one
    // range again.
    list.SetRange(14, 2, 5);
    EXPECT_EQ(RangesOf(list), (Ranges{{10, 10, 5}}));
    // The default value only clears.
    list.SetRange(12, 3, 0);
    EXPECT_EQ(RangesOf(list), (Ranges{{10, 2, 5}, {15, 5, 5}}));
    // Clearing a span over several ranges removes them all.
    list.SetRange(30, 2, 7);
    // The span 5 to 34 covers the ranges at 10, 15 and 30. The result tells whether anything was
    // removed, hence FALSE on the second call.
    EXPECT_TRUE(list.ClearRange(5, 30));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.ClearRange(5, 30));
}

TEST(RLongList, TextEditsGrowMoveAndCutRanges)
{
    // Each row starts from 10 to 14 with value 1 and 20 to 21 with value 2. Position 15 is just
    // past the first range, so inserting there does not grow it. Deleting 9 from 12 removes 12 to
    // 20, and the remaining position 21 moves to 12.
    static const struct {
        const char* pszName;
        int nPosition;
        int nDeleted;
        int nInserted;
        Ranges after;
    } kEdits[] = {
        {"insert at a range's start grows it", 10, 0, 3, {{10, 8, 1}, {23, 2, 2}}},
        {"insert inside", 12, 0, 3, {{10, 8, 1}, {23, 2, 2}}},
        {"insert after the range moves the next", 15, 0, 3, {{10, 5, 1}, {23, 2, 2}}},
        {"delete the gap", 15, 5, 0, {{10, 5, 1}, {15, 2, 2}}},
        {"delete over the second", 12, 10, 0, {{10, 2, 1}}},
        {"delete into the second", 12, 9, 0, {{10, 2, 1}, {12, 1, 2}}},
    };
    for (const auto& edit : kEdits) {
        SCOPED_TRACE(edit.pszName);
        CRLongList list(0);
        list.SetRange(10, 5, 1);
        list.SetRange(20, 2, 2);
        list.InsertChars(edit.nPosition, edit.nDeleted, edit.nInserted);
        EXPECT_EQ(RangesOf(list), edit.after);
    }
    CRLongList list(0);
    list.SetRange(0, 5, 3);
    list.SetRange(8, 4, 3);
    // Removing the gap 5 to 7 makes two ranges of equal value touch, so they become one of 5 + 4 =
    // 9.
    list.DeleteChars(5, 3);
    EXPECT_EQ(RangesOf(list), (Ranges{{0, 9, 3}}));
}

TEST(RLongList, RangeTransferClipsAndWholeListRoundTrips)
{
    CRLongList list(4070);
    list.SetRange(2, 6, 9);
    list.SetRange(10, 4, 8);
    CRLongArray arrRanges;
    // The window is 4 to 11: the range 2 to 7 is cut to 4 to 7, and 10 to 13 to 10 and 11.
    EXPECT_EQ(list.GetRanges(4, 8, &arrRanges), 2);
    EXPECT_EQ(arrRanges[0].nStart, 4);
    EXPECT_EQ(arrRanges[0].nLength, 4);
    EXPECT_EQ(arrRanges[1].nLength, 2);

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        list.SaveRange(ar, 4, 8);
        EXPECT_TRUE(list.Save(ar));
    }
    file.SeekToBegin();
    CRLongList target(0);
    CRLongList back(0);
    {
        CArchive ar(&file, CArchive::load);
        // Stored starts are relative to the window, so 4 lands at 40 and 10 at 46. The loads must
        // follow the order of the saves, as both share one archive.
        target.LoadRangeAt(ar, 40);
        EXPECT_TRUE(back.Load(ar));
    }
    EXPECT_EQ(RangesOf(target), (Ranges{{40, 4, 9}, {46, 2, 8}}));
    EXPECT_EQ(RangesOf(back), RangesOf(list));
    EXPECT_EQ(back.GetListId(), 4070);

    // Overlapping stored ranges are refused.
    CMemFile bad;
    {
        CArchive ar(&bad, CArchive::store);
        ar.WriteCount(2);
        // The ranges are 0 to 4 and 3 to 7, which share 3 and 4.
        ar << static_cast<WORD>(1) << 0 << 5 << 1 << 3 << 5 << 2;
    }
    bad.SeekToBegin();
    CArchive ar(&bad, CArchive::load);
    EXPECT_FALSE(back.Load(ar));
    // The refused load also drops the two ranges the list held before.
    EXPECT_EQ(back.GetCount(), 0);
}

} // namespace rlonglisttest
