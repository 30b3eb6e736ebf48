/*
 * Checks the functions that find related numbered paragraphs: the next sibling, the run an item
 * belongs to, and its ancestors. Each test builds a small in-memory list from list number, level
 * and boundary flag, then names paragraphs by index. Results are compared by pointer, so a
 * function must return the list's own paragraphs.
 */
#include "slides/NumberedParagraphs.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/Array.h"
#include "text/ParaInfo.h"

namespace numbered_paragraphs_test {

struct ParaEntry {
    LONG nList;   // negative: not numbered
    int nLevel;
    BOOL bBoundary;
};

// Owns its paragraphs through unique_ptr, so their addresses stay fixed and can serve as
// identities.
class CParaList : public CParaListHost {
public:
    explicit CParaList(std::initializer_list<ParaEntry> entries)
    {
        for (const ParaEntry& s : entries) {
            auto p = std::make_unique<CParaInfo>();
            p->m_nBulletIndex = s.nList;
            p->SetListLevel(s.nLevel);
            p->SetRestart(s.bBoundary);
            m_arrParas.push_back(std::move(p));
        }
    }
    WORD GetTextTypeId() const override { return 4003; }
    int GetParaCount() const override { return static_cast<int>(m_arrParas.size()); }
    CParaInfo* GetParaAt(int nIndex) const override { return m_arrParas[static_cast<size_t>(nIndex)].get(); }
    CParaInfo* At(int n) const { return GetParaAt(n); }

private:
    std::vector<std::unique_ptr<CParaInfo>> m_arrParas;
};

// Copies the array into a vector, which can be compared as a whole.
std::vector<void*> Contents(const CPtrArray& arr)
{
    std::vector<void*> v;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        v.push_back(arr.GetAt(i));
    return v;
}

TEST(NumberedParagraphs, NextSiblingSkipsOtherParagraphsButStopsAtAnOuterLevel)
{
    const CParaList list({{1, 0, TRUE}, {1, 1, FALSE}, {1, 1, FALSE}, {-1, 0, FALSE}, {2, 0, FALSE},
                          {1, 1, FALSE}, {1, 0, FALSE}, {1, 1, FALSE}});
    struct NextCase {
        int nFrom;
        int nExpected;   // -1: null
    };
    // From 2 the search passes the plain paragraph 3 and paragraph 4 of another list, though both
    // are at level 0, and finds 5. From 5 it ends at 6, an outer paragraph of the same list, and
    // never reaches 7.
    const NextCase kCases[] = {{1, 2}, {2, 5}, {5, -1}, {0, 6}, {7, -1}, {3, -1}};
    for (const NextCase& c : kCases) {
        SCOPED_TRACE(c.nFrom);
        EXPECT_EQ(FindNextNumberedSibling(list, list.At(c.nFrom)), c.nExpected < 0 ? nullptr : list.At(c.nExpected));
    }
    CParaInfo stranger;
    EXPECT_EQ(FindNextNumberedSibling(list, &stranger), nullptr);
    EXPECT_EQ(FindNextNumberedSibling(list, nullptr), nullptr);
}

TEST(NumberedParagraphs, RunIsCollectedBackwardsFromItsBoundary)
{
    // Level-0 items of one list; items 1 and 3 carry the boundary flag.
    const CParaList list({{1, 0, FALSE}, {1, 0, TRUE}, {1, 1, FALSE}, {1, 0, FALSE}, {1, 0, TRUE}, {1, 0, FALSE}});
    struct RunCase {
        int nFrom;
        std::vector<int> expected;
    };
    // The flagged item closes its run and comes first in the result. From 3 the run ends at 4;
    // going back it skips the nested 2 and stops before 1, which closes the run before. From 5 no
    // sibling follows, so it stands alone.
    const std::vector<RunCase> kCases = {
        {0, {1, 0}},
        {3, {4, 3}},
        {5, {5}},
    };
    for (const RunCase& c : kCases) {
        SCOPED_TRACE(c.nFrom);
        CPtrArray out;
        out.Add(list.At(2));   // emptied first
        std::vector<void*> expected;
        for (int n : c.expected)
            expected.push_back(list.At(n));
        EXPECT_EQ(CollectNumberingRun(list, list.At(c.nFrom), &out), static_cast<int>(expected.size()));
        EXPECT_EQ(Contents(out), expected);
    }
    // A nested run stops at the outer paragraphs on both sides.
    CPtrArray nested;
    EXPECT_EQ(CollectNumberingRun(list, list.At(2), &nested), 1);
    EXPECT_EQ(Contents(nested), std::vector<void*>{list.At(2)});
}

TEST(NumberedParagraphs, AncestorsAreTheLaterParagraphsOfEachOuterLevel)
{
    const CParaList list({{1, 2, FALSE}, {1, 3, FALSE}, {1, 1, FALSE}, {2, 0, FALSE}, {1, 1, FALSE}, {1, 0, FALSE},
                          {1, 0, FALSE}});
    CPtrArray out;
    EXPECT_EQ(CollectNumberingAncestors(list, list.At(0), &out), 2);
    // From level 2 the first later level 1 is paragraph 2 and the first level 0 of the same list
    // is 5. Paragraph 3 belongs to another list; 4 and 6 repeat levels already found.
    EXPECT_EQ(Contents(out), (std::vector<void*>{list.At(2), list.At(5)}));
    CPtrArray none;
    EXPECT_EQ(CollectNumberingAncestors(list, list.At(5), &none), 0);
}

TEST(NumberedParagraphs, ReversePointerArrayReversesInPlace)
{
    int a = 0, b = 0, c = 0;
    CPtrArray arr;
    for (int* p : {&a, &b, &c})
        arr.Add(p);
    ReversePointerArray(&arr);
    EXPECT_EQ(Contents(arr), (std::vector<void*>{&c, &b, &a}));
    // An empty array must pass through unchanged.
    CPtrArray empty;
    ReversePointerArray(&empty);
    EXPECT_EQ(empty.GetSize(), 0);
}

} // namespace numbered_paragraphs_test
