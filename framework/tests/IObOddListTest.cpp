/*
 * Drives a sparse list that keeps CObjectEx pointers under ascending int indexes and owns them
 * unless told otherwise. A probe class counts its living instances, so after each step the tests
 * can compare both the indexes and the number of objects left. Edits shift or remove entries, and
 * a range travels through an archive in a memory file. The probe must be registered under its type
 * id before a list can read it, which the fixture does.
 */
#include "framework/IObOddList.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/IObArray.h"
#include "framework/ObjectEx.h"
#include "framework/tests/TypeRegistryScope.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"

namespace ioboddlisttest {

constexpr WORD kOddProbeTypeId = 0x7F31;

// A registered object that counts its live instances and stores one int32.
class COddListProbe : public CObjectEx {
    DECLARE_DYNCREATE(COddListProbe)
    DECLARE_OBJECT_TYPEID(kOddProbeTypeId)

public:
    COddListProbe() { ++s_nAlive; }
    explicit COddListProbe(LONG nValue) : m_nValue(nValue) { ++s_nAlive; }
    ~COddListProbe() override { --s_nAlive; }
    BOOL Load(CArchive& ar) override
    {
        ar >> m_nValue;
        return TRUE;
    }
    BOOL Save(CArchive& ar) override
    {
        ar << m_nValue;
        return TRUE;
    }
    LONG m_nValue = 0;
    static int s_nAlive;
};
int COddListProbe::s_nAlive = 0;
IMPLEMENT_DYNCREATE(COddListProbe, CObjectEx)

std::vector<int> IndexesOf(CIObOddList& list)
{
    std::vector<int> indexes;
    // The loop has no step of its own: GetNextEntry takes p by reference and moves it on, to null
    // after the last entry.
    for (IObNode* p = list.GetHeadNode(); p != nullptr;) {
        int nIndex = 0;
        CObjectEx* pObject = nullptr;
        CIObOddList::GetNextEntry(p, nIndex, pObject);
        indexes.push_back(nIndex);
    }
    return indexes;
}

class IObOddListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_scope.RegisterObject(RUNTIME_CLASS(COddListProbe), kOddProbeTypeId);
        COddListProbe::s_nAlive = 0;
    }
    // Runs after the test body has ended and its lists are destroyed, so zero here shows that they
    // deleted what they still held.
    void TearDown() override { EXPECT_EQ(COddListProbe::s_nAlive, 0); }
    CTypeRegistryScope m_scope;
};

TEST_F(IObOddListTest, SetAtKeepsTheSameObjectAndDeletesAReplacedOne)
{
    CIObOddList list(4030);
    auto* pFirst = new COddListProbe(1);
    list.SetAt(5, pFirst);
    // Setting the pointer that is already there must not delete it, or the list would keep a
    // dangling pointer.
    list.SetAt(5, pFirst);
    EXPECT_EQ(COddListProbe::s_nAlive, 1);
    EXPECT_EQ(list.GetAt(5), pFirst);
    list.SetAt(5, new COddListProbe(2));
    EXPECT_EQ(COddListProbe::s_nAlive, 1);
    list.SetAt(2, new COddListProbe(3));
    list.SetAt(9, new COddListProbe(4));
    EXPECT_EQ(IndexesOf(list), (std::vector<int>{2, 5, 9}));
    EXPECT_EQ(list.GetAt(4), nullptr);
    EXPECT_EQ(list.FindObject(list.GetAt(9)), 9);
    EXPECT_EQ(list.FindObject(nullptr), -1);
}

TEST_F(IObOddListTest, GetEntriesIncludesTheEndOnlyInTheFirstKind)
{
    CIObOddList list(0);
    CIObOddList2 list2(0);
    list2.SetOwnsObjects(FALSE);
    std::vector<COddListProbe> probes(3);
    static const int kIndexes[] = {4, 5, 8};
    for (int i = 0; i < 3; ++i) {
        list.SetAt(kIndexes[i], new COddListProbe(i));
        list2.SetAt(kIndexes[i], &probes[static_cast<size_t>(i)]);
    }
    CIObArray arrEntries;
    // The span starts at 5 with length 3, so its end is 8: the first kind reports 5 and 8, the
    // second only 5.
    EXPECT_EQ(list.GetEntries(5, 3, &arrEntries), 2);
    EXPECT_EQ(arrEntries[1].nIndex, 8);
    EXPECT_EQ(list2.GetEntries(5, 3, &arrEntries), 1);
    // Not owning, the second list leaves its objects alone when it removes them.
    list2.RemoveAll();
    EXPECT_EQ(COddListProbe::s_nAlive, 6);
}

TEST_F(IObOddListTest, TextEditsMoveEntriesAndDeleteTheObjectsOfDeletedSpans)
{
    CIObOddList list(0);
    for (int nIndex : {2, 5, 9})
        list.SetAt(nIndex, new COddListProbe(nIndex));
    // Arguments are position, deleted and inserted: 5 and 9 move up by 3 and 2 stays.
    list.InsertChars(5, 0, 3);
    EXPECT_EQ(IndexesOf(list), (std::vector<int>{2, 8, 12}));
    // Removes [7, 9) with the entry at 8, and 12 becomes 10.
    list.DeleteChars(7, 2);
    EXPECT_EQ(IndexesOf(list), (std::vector<int>{2, 10}));
    EXPECT_EQ(COddListProbe::s_nAlive, 2);
    EXPECT_FALSE(list.RemoveEntries(3, 5));
    // Replaces [0, 4) by one character: the entry at 2 goes, and 10 becomes 10 - 4 + 1 = 7.
    list.InsertChars(0, 4, 1);
    EXPECT_EQ(IndexesOf(list), (std::vector<int>{7}));
    EXPECT_EQ(COddListProbe::s_nAlive, 1);
}

TEST_F(IObOddListTest, RangeTransferCarriesObjectsToAnotherPosition)
{
    CIObOddList list(0);
    list.SetAt(3, new COddListProbe(30));
    list.SetAt(4, nullptr);
    list.SetAt(6, new COddListProbe(60));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        EXPECT_TRUE(list.SaveRange(ar, 3, 3));
    }
    file.SeekToBegin();
    CIObOddList target(0);
    {
        CArchive ar(&file, CArchive::load);
        // Indexes keep their distance from the start of the range: 3 lands on 10 and 6 on 10 + 3 =
        // 13.
        target.LoadRangeAt(ar, 10);
    }
    // The element without an object was left out of the form rather than written unreadable.
    EXPECT_EQ(IndexesOf(target), (std::vector<int>{10, 13}));
    EXPECT_EQ(static_cast<COddListProbe*>(target.GetAt(13))->m_nValue, 60);
}

TEST_F(IObOddListTest, AnUnknownObjectFailsTheRangeReadAndLeavesTheList)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << static_cast<LONG>(0);
        ar.WriteCount(2);
        ar << static_cast<LONG>(1) << static_cast<DWORD>((4u << 16) | kOddProbeTypeId) << static_cast<LONG>(11);
        // The low word carries the type id, and the fixture does not register 0x7F32. The good
        // entry before it makes the read fail halfway.
        ar << static_cast<LONG>(2) << static_cast<DWORD>((4u << 16) | 0x7F32) << static_cast<LONG>(22);
    }
    file.SeekToBegin();
    CIObOddList list(0);
    list.SetAt(0, new COddListProbe(1));
    CArchive ar(&file, CArchive::load);
    bool bFailed = false;
    try {
        list.LoadRangeAt(ar, 0);
    } catch (CArchiveException* e) {
        bFailed = e->m_cause == CArchiveException::badClass;
        e->Delete();
    }
    EXPECT_TRUE(bFailed);
    EXPECT_EQ(IndexesOf(list), (std::vector<int>{0}));
    // Just the probe from before the read is left; one made for the good entry must not survive
    // the failure.
    EXPECT_EQ(COddListProbe::s_nAlive, 1);
}

TEST_F(IObOddListTest, ManyEntriesSurviveCompactionInOrder)
{
    CIObOddList list(0);
    for (int i = 0; i < 200; ++i)
        list.SetAt(i * 2, new COddListProbe(i));
    // Frees most nodes, so whole blocks go back and the rest move.
    list.DeleteChars(20, 340);
    std::vector<int> expected;
    for (int i = 0; i < 10; ++i)
        expected.push_back(i * 2);
    for (int i = 180; i < 200; ++i)
        expected.push_back(i * 2 - 340);
    EXPECT_EQ(IndexesOf(list), expected);
    // Deleting [20, 360) took i = 10 to 179, that is 170 of 200. The entry i = 180 moved from 360
    // to 20.
    EXPECT_EQ(COddListProbe::s_nAlive, 30);
    EXPECT_EQ(static_cast<COddListProbe*>(list.GetAt(20))->m_nValue, 180);
}

} // namespace ioboddlisttest
