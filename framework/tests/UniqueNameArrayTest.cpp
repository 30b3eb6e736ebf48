/*
 * Checks a table of short names that are looked up by text and referred to by index. Saved tables
 * are fixed-size blocks behind a four-byte head, and the tests pass them through an in-memory
 * archive to see that indexes survive and that a damaged table changes nothing.
 */
#include "framework/UniqueNameArray.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"

namespace uniquenamearraytest {

std::vector<BYTE> Store(CUniqueNameArray& names)
{
    CMemFile file;
    {
        // Closing flushes the archive's buffer; the length taken below would otherwise be too
        // small.
        CArchive ar(&file, CArchive::store);
        names.Write(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The by-value copy is the writable buffer that the memory file reads from.
void Load(CUniqueNameArray& names, std::vector<BYTE> bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    names.Read(ar);
}

TEST(UniqueNameArray, NewTableHoldsOnlyTheEmptyName)
{
    CUniqueNameArray names;
    ASSERT_EQ(names.GetSize(), 1);
    const int nZero = 0;
    EXPECT_EQ(CString(names.GetEntry(&nZero)), CString());
    EXPECT_EQ(Store(names).size(), 4u + kUniqueNameBlockBytes);
}

TEST(UniqueNameArray, NamesAreFoundWithoutCaseAndKeepTheirIndexAcrossSaving)
{
    CUniqueNameArray names;
    int nIndex = -1;
    // Without permission to add, a missing name leaves -1 in the index.
    names.FindOrAdd(&nIndex, u"Applause", FALSE);
    EXPECT_EQ(nIndex, -1);
    names.FindOrAdd(&nIndex, u"Applause", TRUE);
    EXPECT_EQ(nIndex, 1);
    names.FindOrAdd(&nIndex, u"APPLAUSE", TRUE);
    EXPECT_EQ(nIndex, 1);
    EXPECT_EQ(names.GetSize(), 2);

    CUniqueNameArray loaded;
    Load(loaded, Store(names));
    const int nOne = 1;
    EXPECT_EQ(CString(loaded.GetEntry(&nOne)), CString(u"Applause"));
    // Index 1 came from the differently cased lookup, so both calls return the same entry.
    EXPECT_EQ(loaded.GetEntry(&nIndex), loaded.GetEntry(&nOne));
}

TEST(UniqueNameArray, LongNamesAreCutToTheBlockAndStillFound)
{
    CUniqueNameArray names;
    const CString strLong(u'x', 40);
    int nIndex = -1;
    names.FindOrAdd(&nIndex, strLong, TRUE);
    EXPECT_EQ(CString(names.GetEntry(&nIndex)).GetLength(), kUniqueNameMaxUnits);
    int nAgain = -1;
    // The search text is cut like the stored name; compared at its full 40 units it would not
    // match.
    names.FindOrAdd(&nAgain, strLong, FALSE);
    EXPECT_EQ(nAgain, nIndex);
}

TEST(UniqueNameArray, CutTableLeavesTheOldOneInPlace)
{
    CUniqueNameArray names;
    int nIndex = -1;
    names.FindOrAdd(&nIndex, u"kept", TRUE);
    std::vector<BYTE> bytes = Store(names);
    bytes.resize(bytes.size() - 1);
    CUniqueNameArray target;
    // Both names get index 1, so a partly accepted load would show "kept" there instead of "mine".
    target.FindOrAdd(&nIndex, u"mine", TRUE);
    try {
        Load(target, bytes);
        ADD_FAILURE() << "a cut table was read";
    } catch (CArchiveException* e) {
        e->Delete();
    }
    EXPECT_EQ(CString(target.GetEntry(&nIndex)), CString(u"mine"));
}

} // namespace uniquenamearraytest
