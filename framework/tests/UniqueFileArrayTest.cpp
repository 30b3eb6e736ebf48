/*
 * Exercises a store that keeps private copies of files and hands out indexes for them: what counts
 * as the same content, what goes into an archive and what a failed read leaves behind. Tests write
 * small files into a scratch folder, add them by path and inspect the entries through the returned
 * indexes. The saving tests push a store through an in-memory archive and load the bytes into
 * another store, whose entries must sit at the same indexes. Copies live in one private temp
 * folder, so leftovers are judged by comparing file counts.
 */
#include "framework/UniqueFileArray.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/TempFileList.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/base/Path.h"
#include "platform/base/TempFile.h"
#include "platform/base/tests/ScratchFolder.h"
#include "platform/host/HeadlessHost.h"

namespace uniquefilearraytest {

// Returns the saved form as plain bytes, so that a test can search, cut or patch them before
// passing them to Load.
std::vector<BYTE> Store(CUniqueFileArray& store)
{
    CMemFile file;
    {
        // The archive buffers its output, so it is closed before the file's length is taken;
        // measured earlier, the length could miss the tail.
        CArchive ar(&file, CArchive::store);
        store.Write(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Takes the bytes by value because the memory file works directly on a writable buffer; the
// parameter outlives both the file and the archive. An exception from Read passes to the caller,
// which has to Delete it.
void Load(CUniqueFileArray& store, std::vector<BYTE> bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    store.Read(ar);
}

// A file that cannot be opened reads as an empty string, so a missing copy shows up as a content
// mismatch.
std::string ReadAll(const CString& strPath)
{
    std::ifstream in(lumora::NativePath(strPath), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

size_t CountOccurrences(const std::vector<BYTE>& bytes, const std::string& strNeedle)
{
    size_t n = 0;
    const std::string strHay(bytes.begin(), bytes.end());
    // The search resumes one byte after the last hit, so overlapping hits count too: "aa" is found
    // twice in "aaa".
    for (size_t at = strHay.find(strNeedle); at != std::string::npos; at = strHay.find(strNeedle, at + 1))
        ++n;
    return n;
}

// Counts the entries directly inside the folder, without descending. Copies held by other live
// stores are included, so only the difference between two calls is meaningful.
size_t CountPrivateTempFiles()
{
    const std::string strFolder = lumora::NativePath(lumora::PrivateTempFolder());
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(strFolder)) {
        (void)entry;
        ++n;
    }
    return n;
}

class UniqueFileArrayTest : public ::testing::Test {
protected:
    // The host is shared by the tests, so boxes left by an earlier one are dropped; the checks for
    // no box or exactly one depend on this.
    void SetUp() override { CHeadlessHost::Get().ClearMessageBoxes(); }

    CString MakeFile(const std::string& strName, const std::string& strContent)
    {
        // The stream is a temporary that closes at the end of this statement, so the content is on
        // disk before the path is handed out.
        std::ofstream(m_scratch.Native(strName), std::ios::binary) << strContent;
        return m_scratch.Wide(strName);
    }

    CScratchFolder m_scratch;
};

TEST_F(UniqueFileArrayTest, SameContentUnderTheSameNameGivesTheSameIndex)
{
    const CString strPath = MakeFile("pic.png", "picture bytes");
    CUniqueFileArray store;
    // Starting at -2, neither a valid index nor the -1 of a failed add, shows that each call
    // really writes its result.
    int nFirst = -2, nSecond = -2;
    store.AddFile(&nFirst, strPath, 0, TRUE);
    store.AddFile(&nSecond, strPath, 1, TRUE);
    EXPECT_EQ(nFirst, 0);
    EXPECT_EQ(nSecond, 0);
    EXPECT_EQ(store.GetSize(), 1);
    // The second add ORs its flags into the entry.
    EXPECT_EQ(store.GetEntry(&nFirst)->nUsed, 1);
    EXPECT_EQ(ReadAll(store.GetEntry(&nFirst)->szCopyPath), "picture bytes");
}

TEST_F(UniqueFileArrayTest, SameContentUnderAnotherNameSharesOneCopySavedOnce)
{
    const std::string strContent = "shared content 0123456789";
    const CString strA = MakeFile("a.wav", strContent);
    const CString strB = MakeFile("b.wav", strContent);
    CUniqueFileArray store;
    int nA = -1, nB = -1;
    store.AddFile(&nA, strA, 1, TRUE);
    store.AddFile(&nB, strB, 1, TRUE);
    ASSERT_EQ(nA, 0);
    ASSERT_EQ(nB, 1);
    // The second entry keeps its own name but refers to entry 0 as owner and repeats its copy
    // path, so two indexes stand for one file on disk.
    const SUniqueFileInfo* pB = store.GetEntry(&nB);
    EXPECT_EQ(pB->nOwner, 0);
    EXPECT_EQ(CString(pB->szCopyPath), CString(store.GetEntry(&nA)->szCopyPath));
    EXPECT_EQ(CString(pB->szName), CString(u"b.wav"));

    const std::vector<BYTE> bytes = Store(store);
    // Both entries are saved, yet the content appears once in the bytes; the sharing entry is
    // rebuilt from its owner index when loaded.
    EXPECT_EQ(CountOccurrences(bytes, strContent), 1u);

    CUniqueFileArray loaded;
    Load(loaded, bytes);
    ASSERT_EQ(loaded.GetSize(), 2);
    const SUniqueFileInfo* pLoadedA = loaded.GetEntry(&nA);
    const SUniqueFileInfo* pLoadedB = loaded.GetEntry(&nB);
    ASSERT_NE(pLoadedA, nullptr);
    ASSERT_NE(pLoadedB, nullptr);
    EXPECT_EQ(pLoadedB->nOwner, 0);
    EXPECT_EQ(CString(pLoadedA->szCopyPath), CString(pLoadedB->szCopyPath));
    EXPECT_EQ(ReadAll(pLoadedA->szCopyPath), strContent);
    EXPECT_EQ(std::memcmp(pLoadedA->fingerprint, store.GetEntry(&nA)->fingerprint, kFingerprintSize), 0);
}

// Both contents are nine bytes long and differ only at the end, so neither the length nor a common
// beginning may be taken as proof of equality.
TEST_F(UniqueFileArrayTest, ContentDifferingInTheLastByteGetsItsOwnCopy)
{
    CUniqueFileArray store;
    int nA = -1, nB = -1;
    store.AddFile(&nA, MakeFile("a.bin", "content-1"), 1, TRUE);
    store.AddFile(&nB, MakeFile("b.bin", "content-2"), 1, TRUE);
    EXPECT_EQ(nB, 1);
    EXPECT_EQ(store.GetEntry(&nB)->nOwner, kUniqueFileNoOwner);
    EXPECT_NE(CString(store.GetEntry(&nA)->szCopyPath), CString(store.GetEntry(&nB)->szCopyPath));
}

TEST_F(UniqueFileArrayTest, ForwardSlashPathIsStoredUnderItsLastComponent)
{
    const CString strSource = MakeFile("source.bin", "png bytes");
    CUniqueFileArray store;
    int nIndex = -1;
    // The last argument supplies the bytes, while the path before it supplies the name: the entry
    // becomes a.png and its copy ends in .png, although the file read is source.bin.
    store.AddFile(&nIndex, u"D:/pictures/a.png", 1, TRUE, strSource);
    ASSERT_EQ(nIndex, 0);
    const SUniqueFileInfo* pEntry = store.GetEntry(&nIndex);
    EXPECT_EQ(CString(pEntry->szName), CString(u"a.png"));
    EXPECT_EQ(CString(pEntry->szCopyPath).Right(4), CString(u".png"));
}

// Only the part after the last dot of the last path component counts, and unsuitable characters
// are dropped: "x.a-b c" gives "abc", while "x.p/../../ng" gives nothing because "ng" has no dot.
// The 26 letters of the last case are cut to 16.
TEST_F(UniqueFileArrayTest, NameExtensionIsCleanedBeforeItNamesACopy)
{
    struct ExtensionCase {
        const char16_t* pszName;
        const char16_t* pszExtension;
    };
    const ExtensionCase kCases[] = {
        {u"a.png", u"png"},
        {u"noextension", u""},
        {u"x.p/../../ng", u""},
        {u"a.p..ng", u"ng"},
        {u"evil.$(rm)..", u""},
        {u"x.a-b c", u"abc"},
        {u"long.abcdefghijklmnopqrstuvwxyz", u"abcdefghijklmnop"},
    };
    for (const ExtensionCase& c : kCases) {
        // The loop variable has to be a reference, since its address minus the array's start gives
        // the case number.
        SCOPED_TRACE(testing::Message() << "case " << (&c - kCases));
        EXPECT_EQ(CleanFileExtension(c.pszName), CString(c.pszExtension));
    }
}

TEST_F(UniqueFileArrayTest, WithoutCreateOrReadableFileNothingIsAdded)
{
    CUniqueFileArray store;
    // The start value 5 proves that a refused add overwrites the index with -1. The first call has
    // a readable file but may not create an entry; the second may create one but has no file.
    int nIndex = 5;
    store.AddFile(&nIndex, MakeFile("a.bin", "x"), 1, FALSE);
    EXPECT_EQ(nIndex, -1);
    store.AddFile(&nIndex, m_scratch.Wide("missing.bin"), 1, TRUE);
    EXPECT_EQ(nIndex, -1);
    EXPECT_EQ(store.GetSize(), 0);
}

TEST_F(UniqueFileArrayTest, UnmarkedEntryReloadsAsAnEmptySlotAndIndexesStay)
{
    CUniqueFileArray store;
    int n0 = -1, n1 = -1, n2 = -1;
    store.AddFile(&n0, MakeFile("a.bin", "aaa"), 1, TRUE);
    store.AddFile(&n1, MakeFile("b.bin", "bbb"), 1, TRUE);
    store.AddFile(&n2, MakeFile("c.bin", "ccc"), 1, TRUE);
    // Once marks are prepared, only marked entries are written with content. Slot 1 stays in the
    // table as an empty one, so that index 2 still finds "ccc" after loading.
    store.PrepareSaveMarks();
    // The return value is the owner's index, or -1 for an entry that has its own copy.
    EXPECT_EQ(store.MarkForSave(&n0), -1);
    store.MarkForSave(&n2);
    const std::vector<BYTE> bytes = Store(store);
    store.DropSaveMarks();

    CUniqueFileArray loaded;
    Load(loaded, bytes);
    ASSERT_EQ(loaded.GetSize(), 3);
    EXPECT_NE(loaded.GetEntry(&n0), nullptr);
    EXPECT_EQ(loaded.GetEntry(&n1), nullptr);
    ASSERT_NE(loaded.GetEntry(&n2), nullptr);
    EXPECT_EQ(ReadAll(loaded.GetEntry(&n2)->szCopyPath), "ccc");
    EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty());
}

TEST_F(UniqueFileArrayTest, MarkingASharingEntryMarksItsOwnerAndAStaleCountIsReported)
{
    CUniqueFileArray store;
    int nA = -1, nB = -1;
    store.AddFile(&nA, MakeFile("a.bin", "same"), 1, TRUE);
    store.AddFile(&nB, MakeFile("b.bin", "same"), 1, TRUE);
    store.PrepareSaveMarks();
    // Only the sharing entry is marked here, yet entry 0 must be saved as well, because it holds
    // the content that entry 1 refers to.
    EXPECT_EQ(store.MarkForSave(&nB), nA);
    const std::vector<BYTE> bytes = Store(store);
    CUniqueFileArray loaded;
    Load(loaded, bytes);
    EXPECT_NE(loaded.GetEntry(&nA), nullptr);
    EXPECT_NE(loaded.GetEntry(&nB), nullptr);

    int nC = -1;
    // The marks were prepared for two entries and not dropped, so a third entry no longer matches
    // them. Marking it is reported through a message box.
    store.AddFile(&nC, MakeFile("c.bin", "other"), 1, TRUE);
    store.MarkForSave(&nC);
    const auto boxes = CHeadlessHost::Get().GetMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, CString(u"Error in CUniqueFileArray::BeforeSaveIndex"));
}

TEST_F(UniqueFileArrayTest, ImportedEntryCarriesTheSameContent)
{
    CUniqueFileArray source;
    int nIndex = -1;
    source.AddFile(&nIndex, MakeFile("s.jpg", "jpeg data"), 1, TRUE);
    CUniqueFileArray target;
    int nImported = -1;
    target.ImportEntry(&nImported, source.GetEntry(&nIndex));
    ASSERT_EQ(nImported, 0);
    const SUniqueFileInfo* pEntry = target.GetEntry(&nImported);
    EXPECT_EQ(CString(pEntry->szName), CString(u"s.jpg"));
    EXPECT_EQ(std::memcmp(pEntry->fingerprint, source.GetEntry(&nIndex)->fingerprint, kFingerprintSize), 0);
    // The imported entry has a copy of its own at another path, so the two stores do not depend on
    // each other's files.
    EXPECT_NE(CString(pEntry->szCopyPath), CString(source.GetEntry(&nIndex)->szCopyPath));
}

TEST_F(UniqueFileArrayTest, SavingFailsWhenACopyCannotBeRead)
{
    CUniqueFileArray store;
    int nIndex = -1;
    store.AddFile(&nIndex, MakeFile("a.bin", "gone soon"), 1, TRUE);
    // Removes the store's private copy, not the added file, because saving reads the content from
    // the copy.
    std::filesystem::remove(lumora::NativePath(store.GetEntry(&nIndex)->szCopyPath));
    EXPECT_THROW(
        {
            try {
                Store(store);
            } catch (CFileException* e) {
                // The exception is thrown as a pointer and must be deleted by whoever catches it.
                // An int is thrown in its place, so that EXPECT_THROW can check the failure
                // without leaking the object.
                e->Delete();
                throw 1;
            }
        },
        int);
}

TEST_F(UniqueFileArrayTest, DamagedStoreLeavesNoCopiesAndKeepsTheEntries)
{
    CUniqueFileArray store;
    int nA = -1, nB = -1;
    store.AddFile(&nA, MakeFile("a.bin", "first content"), 1, TRUE);
    store.AddFile(&nB, MakeFile("b.bin", "second content"), 1, TRUE);
    const std::vector<BYTE> bytes = Store(store);

    // Cut inside the second content, and an owner index that names a later slot.
    std::vector<BYTE> cut(bytes.begin(), bytes.end() - 3);
    std::vector<BYTE> badOwner = bytes;
    // Skips the leading fields to reach the owner index of entry 0. Writing 1 there makes it refer
    // to an entry that has not been read yet; an owner must come before the entries that share its
    // copy.
    const size_t nOwnerAt = 4 + 4 + 4 + kFingerprintSize + 520;
    const int nLater = 1;
    std::memcpy(badOwner.data() + nOwnerAt, &nLater, sizeof(nLater));

    CUniqueFileArray target;
    int nKept = -1;
    target.AddFile(&nKept, MakeFile("k.bin", "kept"), 1, TRUE);
    // Counted after "kept" was added, so its copy belongs to the baseline. In the cut store the
    // first content is complete, so any copy made from it before the failure has to be gone again.
    const size_t nFilesBefore = CountPrivateTempFiles();
    try {
        Load(target, cut);
        ADD_FAILURE() << "a cut store was read";
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
        e->Delete();
    }
    try {
        Load(target, badOwner);
        ADD_FAILURE() << "a forward owner was read";
    } catch (CInvalidArgException* e) {
        e->Delete();
    }
    EXPECT_EQ(CountPrivateTempFiles(), nFilesBefore);
    // The target still holds its single entry, so neither failed load replaced or extended the
    // table.
    ASSERT_EQ(target.GetSize(), 1);
    EXPECT_EQ(CString(target.GetEntry(&nKept)->szName), CString(u"k.bin"));
}

} // namespace uniquefilearraytest
