/*
 * Tests the linked list templates and their string and typed-pointer variants. Elements are
 * reached through a POSITION, which GetNext and GetPrev read and then advance until it is null.
 * The helpers walk a list in both directions and compare the results, so each check of the order
 * also covers the links. The last test sends a list through an archive on a memory file.
 */
#include "platform/base/List.h"

#include <vector>

#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"

#include <gtest/gtest.h>

namespace {

// GetNext returns the element at pos and moves pos on, so the loop header has no step of its own.
std::vector<int> ForwardValues(const CList<int, int>& list)
{
    std::vector<int> values;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        values.push_back(list.GetNext(pos));
    return values;
}

std::vector<int> BackwardValues(const CList<int, int>& list)
{
    std::vector<int> values;
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        values.push_back(list.GetPrev(pos));
    return values;
}

// A broken backward link would not show in a forward walk, so the list is read both ways and the
// count is compared too.
void ExpectOrder(const CList<int, int>& list, const std::vector<int>& expected)
{
    EXPECT_EQ(ForwardValues(list), expected);
    std::vector<int> reversed(expected.rbegin(), expected.rend());
    EXPECT_EQ(BackwardValues(list), reversed);
    EXPECT_EQ(list.GetCount(), static_cast<INT_PTR>(expected.size()));
}

// Tells whether the call threw this one type; an exception of another type passes through and
// fails the test.
template <class TCall>
bool ListThrowsInvalidArg(TCall call)
{
    try {
        call();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}

} // namespace

TEST(List, InsertionsKeepBothDirectionsLinked)
{
    CList<int, int> list;
    POSITION pos2 = list.AddTail(2);
    list.AddHead(1);
    POSITION pos4 = list.AddTail(4);
    list.InsertAfter(pos2, 3);
    // The value 15 is out of sequence, so its place shows the insertion point: after this step the
    // list reads 1, 15, 2, 3, 4.
    list.InsertBefore(pos2, 15);
    list.InsertAfter(pos4, 5);
    // A null position means the head for InsertBefore and the tail for InsertAfter.
    list.InsertBefore(nullptr, 0);
    list.InsertAfter(nullptr, 6);
    ExpectOrder(list, {0, 1, 15, 2, 3, 4, 5, 6});
    EXPECT_EQ(list.GetHead(), 0);
    EXPECT_EQ(list.GetTail(), 6);
}

TEST(List, RemovingWhileIteratingVisitsEveryElementOnce)
{
    // Blocks of three make 25 elements span several blocks.
    CList<int, int> list(3);
    for (int i = 0; i < 25; ++i)
        list.AddTail(i);
    std::vector<int> visited;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        // The position is saved because GetNext moves pos on. Removing the saved node then leaves
        // pos on a node that still exists; removing first would leave the walk on a freed one.
        POSITION posCurrent = pos;
        int n = list.GetNext(pos);
        visited.push_back(n);
        if (n % 2 == 0)
            list.RemoveAt(posCurrent);
    }
    EXPECT_EQ(visited.size(), 25u);
    // Of 0 to 24 the thirteen even values go and twelve odd ones stay.
    ExpectOrder(list, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23});

    // Emptying the list frees its blocks; it is usable afterwards.
    while (!list.IsEmpty())
        list.RemoveTail();
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    list.AddHead(42);
    ExpectOrder(list, {42});
}

TEST(List, RemoveHeadAndTailReturnTheElements)
{
    CStringList list;
    list.AddTail(u"一");
    list.AddTail(u"二");
    list.AddTail(u"三");
    EXPECT_EQ(list.RemoveHead(), CString(u"一"));
    EXPECT_EQ(list.RemoveTail(), CString(u"三"));
    EXPECT_EQ(list.GetHead(), CString(u"二"));
    // With one element left, head and tail are the same node.
    EXPECT_EQ(list.GetHead(), list.GetTail());
}

TEST(List, FindAndFindIndex)
{
    CList<int, int> list;
    for (int n : {5, 7, 5, 9})
        list.AddTail(n);
    POSITION posFirst = list.Find(5);
    ASSERT_NE(posFirst, nullptr);
    // The search starts after the given position, so it finds the 5 at index 2 and not the same
    // one again.
    POSITION posSecond = list.Find(5, posFirst);
    EXPECT_EQ(posSecond, list.FindIndex(2));
    EXPECT_EQ(list.Find(5, posSecond), nullptr);
    EXPECT_EQ(list.Find(8), nullptr);
    EXPECT_EQ(list.GetAt(list.FindIndex(3)), 9);
    // Four elements have the indexes 0 to 3; an index past the end or below zero gives null, not
    // an exception.
    EXPECT_EQ(list.FindIndex(4), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    list.SetAt(list.FindIndex(1), 70);
    ExpectOrder(list, {5, 70, 5, 9});

    CStringList strings;
    strings.AddTail(u"甲");
    strings.AddTail(u"乙");
    EXPECT_EQ(strings.Find(u"乙"), strings.GetTailPosition());
}

TEST(List, AddingAListToItselfCopiesItsElementsOnce)
{
    CList<int, int> list;
    list.AddTail(1);
    list.AddTail(2);
    // Two elements become four here and eight with the next call. The amount to copy has to be
    // fixed at the start, or the walk would follow its own additions without end.
    list.AddTail(&list);
    list.AddHead(&list);
    ExpectOrder(list, {1, 2, 1, 2, 1, 2, 1, 2});
}

TEST(List, EmptyListAndNullPositionThrowInsteadOfCrashing)
{
    CList<int, int> list;
    EXPECT_TRUE(ListThrowsInvalidArg([&] { (void)list.GetHead(); }));
    EXPECT_TRUE(ListThrowsInvalidArg([&] { (void)list.RemoveTail(); }));
    EXPECT_TRUE(ListThrowsInvalidArg([&] { list.RemoveAt(nullptr); }));
    // GetNext takes the position by reference, so a null literal would not do.
    EXPECT_TRUE(ListThrowsInvalidArg([&] {
        POSITION pos = nullptr;
        (void)list.GetNext(pos);
    }));
}

TEST(List, TypedPtrListHandsOutTheElementType)
{
    struct Item {
        int n;
    };
    Item a{1}, b{2};
    // The list holds plain pointers to objects on the stack, so removing an entry must not delete
    // what it points to.
    CTypedPtrList<CPtrList, Item*> list;
    list.AddTail(&a);
    list.AddHead(&b);
    POSITION pos = list.GetHeadPosition();
    Item* pFirst = list.GetNext(pos);
    EXPECT_EQ(pFirst->n, 2);
    EXPECT_EQ(list.GetAt(pos)->n, 1);
    EXPECT_EQ(list.RemoveTail(), &a);
}

TEST(List, StringListRoundTripsAndAShortLoadKeepsTheList)
{
    CStringList list;
    list.AddTail(u"第一");
    // An empty string has to survive the round trip as an element of its own.
    list.AddTail(u"");
    list.AddTail(u"third");

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        list.Serialize(ar);
        // Closing flushes the archive's buffer into the file; the length taken below relies on it.
        ar.Close();
    }
    const ULONGLONG nLength = file.GetLength();

    CStringList loaded;
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    // Stops the test here on a wrong count, because the loop below advances pos without checking
    // it for null.
    ASSERT_EQ(loaded.GetCount(), 3);
    POSITION pos = loaded.GetHeadPosition();
    for (POSITION posOriginal = list.GetHeadPosition(); posOriginal != nullptr;)
        EXPECT_EQ(loaded.GetNext(pos), list.GetNext(posOriginal));

    // Cut the last byte: the load fails and the list keeps what it held.
    file.SetLength(nLength - 1);
    // The first load left the file position past the start, so the second has to rewind.
    file.SeekToBegin();
    int cause = CArchiveException::none;
    try {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    } catch (CArchiveException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CArchiveException::endOfFile);
    // The cut falls in the last string, so the first two could still be read. Three elements show
    // that a failed load does not leave a partial result behind.
    EXPECT_EQ(loaded.GetCount(), 3);
    EXPECT_EQ(loaded.GetTail(), CString(u"third"));
}
