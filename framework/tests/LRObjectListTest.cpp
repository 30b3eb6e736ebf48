/*
 * Checks a list of [start, end) text ranges that may each point to a field object. Edits shift,
 * grow, shrink or remove the ranges, and a position can be asked for the ranges around it. The
 * list does not own the fields, so the tests keep or delete them themselves. For reading, fields
 * come from a factory set on the class rather than on one list, and it must be set before Load.
 */
#include "framework/LRObjectList.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/base/Archive.h"
#include "platform/base/Array.h"
#include "platform/base/MemFile.h"

namespace lrobjectlisttest {

// A field record stand-in: one int32 in its own form.
class CFieldProbe : public CObjectEx {
public:
    CFieldProbe() = default;
    explicit CFieldProbe(LONG nCode) : m_nCode(nCode) {}
    BOOL Load(CArchive& ar) override
    {
        ar >> m_nCode;
        return m_nCode >= 0 ? TRUE : FALSE;
    }
    BOOL Save(CArchive& ar) override
    {
        ar << m_nCode;
        return TRUE;
    }
    LONG m_nCode = 0;
};

CObjectEx* CreateFieldProbe()
{
    return new CFieldProbe;
}

using Spans = std::vector<std::pair<LONG, LONG>>;

Spans SpansOf(const CLRObjectList& list)
{
    Spans spans;
    for (const LRObjectNode* p = list.GetHead(); p != nullptr; p = p->pNext)
        spans.emplace_back(p->nStart, p->nStart + p->nLength);
    return spans;
}

TEST(LRObjectList, RangesFollowDeletionsAndInsertions)
{
    // One field on the stack serves the list of every round, which works because no list deletes
    // it.
    CFieldProbe field;
    static const struct {
        const char* pszName;
        int nPosition;
        int nDeleted;
        int nInserted;
        std::pair<LONG, LONG> after;   // [start, end); (0, 0) when removed
    } kEdits[] = {
        {"delete over the start", 5, 10, 0, {5, 10}},
        {"insert at the start lies before", 10, 0, 3, {13, 23}},
        {"insert inside grows", 12, 0, 3, {10, 23}},
        {"insert at the end stays", 20, 0, 3, {10, 20}},
        {"delete over the end", 15, 10, 0, {10, 15}},
        {"delete inside", 12, 3, 0, {10, 17}},
        {"delete before", 2, 4, 0, {6, 16}},
        {"delete the whole range", 8, 14, 0, {0, 0}},
    };
    for (const auto& edit : kEdits) {
        SCOPED_TRACE(edit.pszName);
        CLRObjectList list(4080);
        list.AddRange(10, 10, &field);
        // Every round starts from [10, 20). Deleting [5, 15) leaves five characters at 5, hence
        // [5, 10); three inserted at 12 lie inside and stretch it to [10, 23).
        list.InsertChars(edit.nPosition, edit.nDeleted, edit.nInserted);
        // A surviving range ends above 0, so an end of 0 can stand for removal.
        if (edit.after.second == 0)
            EXPECT_EQ(list.GetCount(), 0);
        else
            EXPECT_EQ(SpansOf(list), (Spans{edit.after}));
    }
}

TEST(LRObjectList, CollectsNestedRangesAndKeepsTheFieldsAlive)
{
    auto* pOuter = new CFieldProbe(1);
    auto* pInner = new CFieldProbe(2);
    {
        CLRObjectList list(4080);
        list.AddRange(0, 10, pOuter);
        list.AddRange(3, 2, pInner);
        CPtrArray arrFound;
        EXPECT_TRUE(list.CollectRangesAt(4, &arrFound));
        EXPECT_EQ(arrFound.GetSize(), 2);
        arrFound.RemoveAll();
        // 10 is the end of the outer range and no longer inside it.
        EXPECT_FALSE(list.CollectRangesAt(10, &arrFound));
        list.RemoveAll();
    }
    // The list never owned them.
    EXPECT_EQ(pOuter->m_nCode, 1);
    EXPECT_EQ(pInner->m_nCode, 2);
    delete pOuter;
    delete pInner;
}

TEST(LRObjectList, WholeListFormCreatesFieldsThroughTheFactory)
{
    CFieldProbe first(7);
    CFieldProbe second(8);
    CLRObjectList list(4080);
    list.AddRange(1, 4, &first);
    list.AddRange(6, 2, nullptr);
    list.AddRange(9, 3, &second);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // Each range takes 12 bytes: start, length and the LONG that the probe writes.
        EXPECT_TRUE(list.Save(ar));
    }
    // The range without a field is left out.
    EXPECT_EQ(file.GetLength(), 2u + 2u + 2u * 12u);

    CLRObjectList::SetFieldFactory(nullptr);
    file.SeekToBegin();
    {
        CLRObjectList back(0);
        CArchive ar(&file, CArchive::load);
        // With no factory there is nothing to create a field with, so the read has to fail.
        EXPECT_FALSE(back.Load(ar));
    }
    CLRObjectList::SetFieldFactory(CreateFieldProbe);
    file.SeekToBegin();
    CLRObjectList back(0);
    {
        CArchive ar(&file, CArchive::load);
        EXPECT_TRUE(back.Load(ar));
    }
    EXPECT_EQ(SpansOf(back), (Spans{{1, 5}, {9, 12}}));
    EXPECT_EQ(static_cast<CFieldProbe*>(back.GetHead()->pObject)->m_nCode, 7);
    // The fields came from the factory with new, and the list will not free them.
    for (const LRObjectNode* p = back.GetHead(); p != nullptr; p = p->pNext)
        delete p->pObject;
    // The factory is shared by all lists, so it is cleared for the tests that follow.
    CLRObjectList::SetFieldFactory(nullptr);
}

} // namespace lrobjectlisttest
