/*
 * Exercises the MFC-style array classes: sizing, growth, bounds checks, range edits and their
 * archive form. Small helpers turn an array into a plain vector, catch the exception a call
 * throws, and pass an array through a CArchive over a CMemFile. The storing helper yields raw
 * bytes, which the tests compare with literal layouts or hand to the loading helper, so both
 * directions are checked separately and together. Exceptions are caught by pointer and freed with
 * Delete, as MFC requires.
 */
#include "platform/base/Array.h"

#include <vector>

#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"

#include <gtest/gtest.h>

namespace {

// Elements are narrowed to int so that one expected type serves several array classes; values
// above INT_MAX would not compare as written.
template <class TArray>
std::vector<int> ArrayValues(const TArray& arr)
{
    std::vector<int> values;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        values.push_back(static_cast<int>(arr[i]));
    return values;
}

void FillDWords(CDWordArray& arr, std::initializer_list<DWORD> values)
{
    arr.RemoveAll();
    for (DWORD v : values)
        arr.Add(v);
}

// Catches just CInvalidArgException, so another exception type escapes and fails the test instead
// of counting as a bounds check. The handler owns the caught object and must Delete it.
template <class TCall>
bool ArrayThrowsInvalidArg(TCall call)
{
    try {
        call();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}

std::vector<BYTE> StoreArrayBytes(CObject& arr)
{
    CMemFile file;
    {
        // The inner scope ends the archive before the file is read back. Close flushes the
        // archive's buffer; without it the bytes might not yet be in the file.
        CArchive ar(&file, CArchive::store);
        arr.Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    // An empty vector may return a null data pointer, so nothing is read for zero bytes.
    if (!bytes.empty()) {
        EXPECT_EQ(file.Read(bytes.data(), static_cast<UINT>(bytes.size())), bytes.size());
    }
    return bytes;
}

void LoadArrayBytes(CObject& arr, std::vector<BYTE> bytes)
{
    CMemFile file;
    if (!bytes.empty())
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    // Writing leaves the position at the end, so without this rewind the load would find no data.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    arr.Serialize(ar);
}

int ArrayLoadFailureCause(CObject& arr, const std::vector<BYTE>& bytes)
{
    try {
        LoadArrayBytes(arr, bytes);
    } catch (CArchiveException* e) {
        // The cause is copied out first because Delete destroys the exception. A load that
        // succeeds falls through to none.
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return CArchiveException::none;
}

} // namespace

TEST(Array, SetSizeZeroFillsNewElementsAndKeepsOldOnes)
{
    CDWordArray arr;
    FillDWords(arr, {7, 8});
    // Growing from 2 to 5 elements must zero the three new ones; the second argument sets the
    // growth step.
    arr.SetSize(5, 3);
    EXPECT_EQ(ArrayValues(arr), (std::vector<int>{7, 8, 0, 0, 0}));
    EXPECT_EQ(arr.GetUpperBound(), 4);
    arr.SetSize(1);
    EXPECT_EQ(ArrayValues(arr), (std::vector<int>{7}));
    arr.SetSize(0);
    // Size 0 also releases the buffer, hence the null data pointer.
    EXPECT_EQ(arr.GetData(), nullptr);
}

TEST(Array, GrowsPastManyReallocationsAndFreeExtraKeepsTheElements)
{
    CUIntArray arr;
    for (UINT i = 0; i < 100000; ++i)
        arr.Add(i * 3);
    arr.FreeExtra();
    ASSERT_EQ(arr.GetSize(), 100000);
    // A stride of 997 samples 101 elements across the whole range, and ASSERT stops at the first
    // mismatch.
    for (UINT i = 0; i < 100000; i += 997)
        ASSERT_EQ(arr[i], i * 3);

    CWordArray stepped;
    // A growth step of 7 is set while the array is empty, so appending 30 elements one by one
    // outgrows the allocation several times.
    stepped.SetSize(0, 7);
    for (WORD i = 0; i < 30; ++i)
        stepped.SetAtGrow(i, i);
    EXPECT_EQ(stepped.GetCount(), 30);
    EXPECT_EQ(stepped[29], 29);
}

TEST(Array, BadIndexesThrowInvalidArgument)
{
    CDWordArray arr;
    FillDWords(arr, {1, 2, 3});
    const CDWordArray& constArr = arr;
    // With three elements, index 3 is the first one past the end.
    EXPECT_TRUE(ArrayThrowsInvalidArg([&] { (void)constArr.GetAt(3); }));
    EXPECT_TRUE(ArrayThrowsInvalidArg([&] { (void)arr.GetAt(-1); }));
    EXPECT_TRUE(ArrayThrowsInvalidArg([&] { arr.SetAt(3, 9); }));
    EXPECT_TRUE(ArrayThrowsInvalidArg([&] { (void)arr.ElementAt(100); }));
    EXPECT_TRUE(ArrayThrowsInvalidArg([&] { (void)arr[3]; }));
    // The start index 2 is valid, but removing two elements would reach past the last one.
    EXPECT_TRUE(ArrayThrowsInvalidArg([&] { arr.RemoveAt(2, 2); }));
    EXPECT_TRUE(ArrayThrowsInvalidArg([&] { arr.RemoveAt(-1); }));
    EXPECT_TRUE(ArrayThrowsInvalidArg([&] { arr.InsertAt(-1, 5); }));
    // An insert count of zero is refused, whereas the range test below accepts a removal count of
    // zero.
    EXPECT_TRUE(ArrayThrowsInvalidArg([&] { arr.InsertAt(0, 5, 0); }));
    EXPECT_TRUE(ArrayThrowsInvalidArg([&] { arr.SetAtGrow(-1, 5); }));
    EXPECT_TRUE(ArrayThrowsInvalidArg([&] { arr.SetSize(-1); }));
    // The refused calls must leave size and contents untouched.
    EXPECT_EQ(ArrayValues(arr), (std::vector<int>{1, 2, 3}));
}

TEST(Array, InsertAtAndRemoveAtRanges)
{
    struct Case {
        const char* pszName;
        void (*pfnEdit)(CDWordArray&);
        std::vector<int> expected;
    };
    // Each edit starts from {1, 2, 3}. Inserting at 5 fills the gap at 3 and 4 with zeros.
    // Inserting the array into itself at 1 must use the elements as they were before the tail
    // moved, giving 1, then 1 2 3, then 2 3. Append returns the index of the first added element,
    // here 3.
    static const Case kCases[] = {
        {"insert two at front", [](CDWordArray& a) { a.InsertAt(0, 9, 2); }, {9, 9, 1, 2, 3}},
        {"insert in the middle", [](CDWordArray& a) { a.InsertAt(2, 9); }, {1, 2, 9, 3}},
        {"insert at the end", [](CDWordArray& a) { a.InsertAt(3, 9); }, {1, 2, 3, 9}},
        {"insert past the end grows", [](CDWordArray& a) { a.InsertAt(5, 9); }, {1, 2, 3, 0, 0, 9}},
        {"remove the middle", [](CDWordArray& a) { a.RemoveAt(1); }, {1, 3}},
        {"remove the whole tail", [](CDWordArray& a) { a.RemoveAt(1, 2); }, {1}},
        {"remove nothing at the end", [](CDWordArray& a) { a.RemoveAt(3, 0); }, {1, 2, 3}},
        {"insert an array", [](CDWordArray& a) {
             CDWordArray b;
             b.Add(7);
             b.Add(8);
             a.InsertAt(1, &b);
         }, {1, 7, 8, 2, 3}},
        {"insert the array into itself", [](CDWordArray& a) { a.InsertAt(1, &a); }, {1, 1, 2, 3, 2, 3}},
        {"append itself", [](CDWordArray& a) { EXPECT_EQ(a.Append(a), 3); }, {1, 2, 3, 1, 2, 3}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        CDWordArray arr;
        FillDWords(arr, {1, 2, 3});
        c.pfnEdit(arr);
        EXPECT_EQ(ArrayValues(arr), c.expected);
    }
}

TEST(Array, StringElementsSurviveMovesAndAddingAnOwnElement)
{
    CStringArray arr;
    arr.Add(u"甲");
    // The argument lives inside the array while the array grows.
    for (int i = 0; i < 40; ++i)
        arr.Add(arr[0]);
    // The loop leaves 41 elements and this insert makes 42. Setting index 45 then grows the array
    // to 46, leaving 42 to 44 as empty strings.
    arr.InsertAt(1, arr[0] + u"乙");
    arr.SetAtGrow(45, arr[1]);
    EXPECT_EQ(arr.GetSize(), 46);
    EXPECT_EQ(arr[1], CString(u"甲乙"));
    EXPECT_EQ(arr[41], CString(u"甲"));
    EXPECT_TRUE(arr[43].IsEmpty());
    EXPECT_EQ(arr[45], CString(u"甲乙"));
    // Removing 40 elements moves old index 40 to 0 and old index 45 to 5.
    arr.RemoveAt(0, 40);
    EXPECT_EQ(arr[0], CString(u"甲"));
    EXPECT_EQ(arr[5], CString(u"甲乙"));

    CStringArray copy;
    copy.Copy(arr);
    // Changing the source after the copy shows that the two arrays do not share elements.
    arr.SetAt(0, u"丙");
    EXPECT_EQ(copy[0], CString(u"甲"));
}

TEST(Array, TypedPtrArrayHandsOutTheElementType)
{
    struct Item {
        int n;
    };
    Item a{1}, b{2};
    CTypedPtrArray<CPtrArray, Item*> arr;
    arr.Add(&a);
    arr.InsertAt(0, &b);
    Item* pFirst = arr[0];
    EXPECT_EQ(pFirst->n, 2);
    // ElementAt must return a reference to the typed pointer, or this assignment would not reach
    // the stored slot.
    arr.ElementAt(1) = &b;
    EXPECT_EQ(arr.GetAt(1), &b);
    EXPECT_TRUE(arr.IsKindOf(RUNTIME_CLASS(CPtrArray)));
}

TEST(Array, ArchiveFormIsTheCountThenLittleEndianElements)
{
    CDWordArray dwords;
    FillDWords(dwords, {0x11223344, 5});
    // The count takes two bytes and each DWORD four, low byte first: 0x11223344 becomes 44 33 22
    // 11.
    EXPECT_EQ(StoreArrayBytes(dwords), (std::vector<BYTE>{0x02, 0x00, 0x44, 0x33, 0x22, 0x11, 0x05, 0x00, 0x00, 0x00}));

    CWordArray words;
    words.Add(0xABCD);
    EXPECT_EQ(StoreArrayBytes(words), (std::vector<BYTE>{0x01, 0x00, 0xCD, 0xAB}));

    CUIntArray loaded;
    LoadArrayBytes(loaded, {0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(loaded.GetSize(), 2);
    EXPECT_EQ(loaded[1], 0xFFFFFFFFu);
}

TEST(Array, LongArraysUseTheWideCountFormAndRoundTrip)
{
    CByteArray bytes;
    // 0xFFFF is the smallest count that needs the wide form, because that 16-bit value is itself
    // the escape mark. The header is then FF FF plus a 32-bit count, six bytes in all.
    bytes.SetSize(0xFFFF);
    for (INT_PTR i = 0; i < bytes.GetSize(); ++i)
        bytes[i] = static_cast<BYTE>(i * 7);
    std::vector<BYTE> stored = StoreArrayBytes(bytes);
    ASSERT_EQ(stored.size(), 6u + 0xFFFF);
    EXPECT_EQ(std::vector<BYTE>(stored.begin(), stored.begin() + 6), (std::vector<BYTE>{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));

    CByteArray loaded;
    LoadArrayBytes(loaded, stored);
    ASSERT_EQ(loaded.GetSize(), 0xFFFF);
    EXPECT_EQ(std::memcmp(loaded.GetData(), bytes.GetData(), 0xFFFF), 0);
}

TEST(Array, ShortOrLyingDataThrowsEndOfFileAndKeepsTheArray)
{
    // A count of 0x40000000 elements followed by two: the reader must not take the count on trust.
    const std::vector<BYTE> lying = {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x40, 1, 0, 0, 0, 2, 0, 0, 0};
    CDWordArray dwords;
    FillDWords(dwords, {9, 8, 7});
    EXPECT_EQ(ArrayLoadFailureCause(dwords, lying), CArchiveException::endOfFile);
    // The old elements survive, so a failed load must not have replaced them part-way.
    EXPECT_EQ(ArrayValues(dwords), (std::vector<int>{9, 8, 7}));

    CStringArray strings;
    strings.Add(u"旧");
    // The count promises five strings, but a single byte follows.
    EXPECT_EQ(ArrayLoadFailureCause(strings, {0x05, 0x00, 0x00}), CArchiveException::endOfFile);
    ASSERT_EQ(strings.GetSize(), 1);
    EXPECT_EQ(strings[0], CString(u"旧"));
}

TEST(Array, StringArrayRoundTripsThroughTheArchive)
{
    CStringArray strings;
    strings.Add(u"对象");
    // An empty string and a character outside the BMP, stored as a surrogate pair, test the string
    // length handling.
    strings.Add(u"");
    strings.Add(u"a\U0001F600b");
    CStringArray loaded;
    // The existing element must be replaced by the load, not kept in front of the loaded ones.
    loaded.Add(u"replaced");
    LoadArrayBytes(loaded, StoreArrayBytes(strings));
    ASSERT_EQ(loaded.GetSize(), 3);
    for (INT_PTR i = 0; i < 3; ++i)
        EXPECT_EQ(loaded[i], strings[i]);
}

TEST(Array, ObjectArrayRefusesToSerialize)
{
    CObArray objects;
    bool bThrown = false;
    try {
        // The array is empty, so the refusal does not depend on having elements to store.
        StoreArrayBytes(objects);
    } catch (CNotSupportedException* e) {
        bThrown = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
}
