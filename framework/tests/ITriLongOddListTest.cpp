/*
 * Checks a sorted sparse list of three-LONG values through searches, text edits and its two
 * archive forms. The edits must shift or remove entries by index, and a range read back must land
 * relative to its new start.
 */
#include "framework/ITriLongOddList.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"

namespace itrilongoddlisttest {

std::vector<LONG> IndexesOf(const CITriLongOddList& list)
{
    std::vector<LONG> indexes;
    for (const TriLongNode* p = list.GetHead(); p != nullptr; p = p->pNext)
        indexes.push_back(p->nIndex);
    return indexes;
}

TEST(ITriLongOddList, EntriesFollowEditsAndAnEntryAtTheInsertionPointMoves)
{
    CITriLongOddList list(4050);
    list.SetAt(7, {1, 2, 3});
    list.SetAt(3, {4, 5, 6});
    list.SetAt(7, {7, 8, 9});
    EXPECT_EQ(IndexesOf(list), (std::vector<LONG>{3, 7}));
    TriLongNode* pNode = nullptr;
    ASSERT_TRUE(list.Find(7, &pNode));
    EXPECT_EQ(pNode->value.l1, 7);
    EXPECT_FALSE(list.Find(4, &pNode));
    EXPECT_EQ(pNode->nIndex, 7);

    // An entry exactly at the insertion point moves, 7 to 9; the next deletion of [2, 4) drops 3
    // and brings 9 back to 7.
    list.InsertChars(7, 0, 2);
    EXPECT_EQ(IndexesOf(list), (std::vector<LONG>{3, 9}));
    list.DeleteChars(2, 2);
    EXPECT_EQ(IndexesOf(list), (std::vector<LONG>{7}));
    EXPECT_FALSE(list.RemoveEntries(0, 7));
    EXPECT_TRUE(list.RemoveEntries(0, 8));
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(ITriLongOddList, RangeAndWholeListForms)
{
    CITriLongOddList list(4050);
    list.SetAt(2, {1, 1, 1});
    list.SetAt(5, {2, 2, 2});
    list.SetAt(9, {3, 3, 3});
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        list.SaveRange(ar, 4, 6);
        list.Save(ar);
    }
    // The range form has 6 bytes ahead of its entries, the whole list 4; an entry is four LONGs,
    // its index and three values.
    EXPECT_EQ(file.GetLength(), (4u + 2u + 2u * 16u) + (2u + 2u + 3u * 16u));
    file.SeekToBegin();
    CITriLongOddList target(0);
    CITriLongOddList back(0);
    {
        CArchive ar(&file, CArchive::load);
        // Both forms lie back to back, so they have to be read in the order written. Counted from
        // 4, the entries 5 and 9 become 1 and 5.
        target.LoadRangeAt(ar, 0);
        back.Load(ar);
    }
    EXPECT_EQ(IndexesOf(target), (std::vector<LONG>{1, 5}));
    EXPECT_EQ(IndexesOf(back), IndexesOf(list));
    EXPECT_EQ(back.GetListId(), 4050);
}

} // namespace itrilongoddlisttest
