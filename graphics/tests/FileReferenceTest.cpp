/*
 * Passes references to stored files and names from one document to another with WriteFileRef and
 * ReadFileRef, and checks both the bytes and the entry that results. Two save flags choose the
 * form of a file reference: a bare index, an inline copy of the content, or the raw entry record.
 * A test adds a file to the source, sets the same flags on both documents, writes the reference to
 * memory and reads it into the target. Damaged or foreign references must leave the target's store
 * as it was.
 */
#include "graphics/FileReference.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "framework/UniqueFileArray.h"
#include "framework/UniqueNameArray.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/base/Path.h"
#include "platform/base/tests/ScratchFolder.h"

namespace file_reference_test {

// Two documents' data in a scratch folder, and the bytes that travel between them.
class FileReference : public ::testing::Test {
protected:
    CString WriteFile(const std::string& strName, const std::string& strContent)
    {
        std::ofstream(m_scratch.Native(strName), std::ios::binary) << strContent;
        return m_scratch.Wide(strName);
    }
    // With (0, 1) a reference carries the file's content inline, and with (0, 0) it is the entry
    // record. A test that does not call this gets the four-byte index. The bytes carry no mark of
    // their form, so writer and reader need the same flags.
    static void SetForms(CDocData& data, int nIndex, int nInline)
    {
        data.SetSaveFlag(kSaveFlagIndex, nIndex);
        data.SetSaveFlag(kSaveFlagInline, nInline);
    }
    std::vector<BYTE> Written(CDocData& data, int nIndex, int nMode)
    {
        CMemFile file;
        CEasyFile stream(&file);
        WriteFileRef(&stream, &data, nIndex, nMode);
        std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
        // Writing leaves the position at the end, so without the rewind the read would return
        // nothing.
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }
    // The bytes are taken by value because CMemFile works on a writable buffer.
    int Read(CDocData& data, std::vector<BYTE> bytes, int nMode)
    {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CEasyFile stream(&file);
        // 77 is a marker: it comes back unchanged when ReadFileRef assigns no index.
        int nIndex = 77;
        ReadFileRef(&stream, &data, &nIndex, nMode);
        return nIndex;
    }
    static std::string Content(CDocData& data, int nIndex)
    {
        // The content comes from the entry's working copy and not from the file that was added, so
        // this shows what the store itself holds.
        const SUniqueFileInfo* pEntry = data.GetUniqueFiles()->GetEntry(&nIndex);
        if (pEntry == nullptr)
            return "<none>";
        std::ifstream in(lumora::NativePath(CString(pEntry->szCopyPath)), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    CScratchFolder m_scratch;
    CDocData m_source;
    CDocData m_target;
};

TEST_F(FileReference, TheIndexFormIsTheIndexAndMarksTheContentForTheSave)
{
    int nFirst = -1, nSecond = -1;
    m_source.GetUniqueFiles()->AddFile(&nFirst, WriteFile("a.png", "same"), 1, TRUE);
    m_source.GetUniqueFiles()->AddFile(&nSecond, WriteFile("b.png", "same"), 1, TRUE);
    // Both files contain "same", so the second entry refers to the first as the owner of its
    // content.
    ASSERT_EQ(m_source.GetUniqueFiles()->GetEntry(&nSecond)->nOwner, nFirst);
    // The marks are prepared before the reference is written, since writing it with
    // kSaveFlagMarkUsed sets the marks that Write() goes by.
    m_source.GetUniqueFiles()->PrepareSaveMarks();
    m_source.SetSaveFlag(kSaveFlagMarkUsed, 1);
    // Index 1 as a little-endian 32-bit integer.
    EXPECT_EQ(Written(m_source, nSecond, kFileRefStore), (std::vector<BYTE>{1, 0, 0, 0}));
    // Only the marked entries (the reference's and the one holding its content) are saved.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        m_source.GetUniqueFiles()->Write(ar);
        // Closing flushes the archive's buffer into the file, which must happen before the file is
        // rewound and read.
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CUniqueFileArray reloaded;
    reloaded.Read(ar);
    EXPECT_NE(reloaded.GetEntry(&nFirst), nullptr);
    EXPECT_NE(reloaded.GetEntry(&nSecond), nullptr);

    // The target holds no files, yet 5 comes back: the index form is not checked against the
    // store.
    EXPECT_EQ(Read(m_target, {5, 0, 0, 0}, kFileRefStore), 5);
    EXPECT_TRUE(Written(m_source, 3, 2).empty());  // a mode above 1 writes and reads nothing
    EXPECT_EQ(Read(m_target, {}, 2), 77);
}

TEST_F(FileReference, AnInlineCopyLandsInTheOtherDocumentsStoreAndEqualFilesShareAnEntry)
{
    int nIndex = -1;
    m_source.GetUniqueFiles()->AddFile(&nIndex, WriteFile("picture.png", "pixels"), 1, TRUE);
    SetForms(m_source, 0, 1);
    SetForms(m_target, 0, 1);
    const std::vector<BYTE> bytes = Written(m_source, nIndex, kFileRefStore);
    // Two 520-byte blocks come first, then the owner at offset 1040, the length at 1044 and the
    // six bytes of "pixels" from 1048, 1054 bytes in all.
    ASSERT_EQ(bytes.size(), 520u + 520u + 4u + 4u + 6u);
    const int nFirst = Read(m_target, bytes, kFileRefStore);
    // The second read finds equal content already in the store and returns the first entry's
    // index, so the size stays 1.
    const int nSecond = Read(m_target, bytes, kFileRefStore);
    ASSERT_GE(nFirst, 0);
    EXPECT_EQ(nSecond, nFirst);
    EXPECT_EQ(m_target.GetUniqueFiles()->GetSize(), 1);
    EXPECT_EQ(Content(m_target, nFirst), "pixels");
    EXPECT_EQ(CString(m_target.GetUniqueFiles()->GetEntry(&nFirst)->szName), CString(u"picture.png"));
}

TEST_F(FileReference, TheEntryRecordFormReadsOnlyTheProgramsOwnWorkingCopies)
{
    int nIndex = -1;
    m_source.GetUniqueFiles()->AddFile(&nIndex, WriteFile("photo.jpg", "jpeg bytes"), 1, TRUE);
    SetForms(m_source, 0, 0);
    SetForms(m_target, 0, 0);
    std::vector<BYTE> bytes = Written(m_source, nIndex, kFileRefStore);
    ASSERT_EQ(bytes.size(), sizeof(SUniqueFileInfo));
    // The record holds a path and no content. The read works because m_source is still alive and
    // its working copy still exists.
    const int nCopied = Read(m_target, bytes, kFileRefStore);
    ASSERT_GE(nCopied, 0);
    EXPECT_EQ(Content(m_target, nCopied), "jpeg bytes");

    // A record naming any other file is a reference to nothing, and nothing is read from it.
    SUniqueFileInfo forged;
    std::memcpy(&forged, bytes.data(), sizeof(forged));
    const CString strOutside = WriteFile("secret.txt", "private");
    // Clearing the whole array first keeps the new path terminated even when it is shorter than
    // the old one.
    std::memset(forged.szCopyPath, 0, sizeof(forged.szCopyPath));
    // GetLength counts characters, so the byte count needs the factor sizeof(WCHAR).
    std::memcpy(forged.szCopyPath, strOutside.GetString(), strOutside.GetLength() * sizeof(WCHAR));
    std::memcpy(bytes.data(), &forged, sizeof(forged));
    const INT_PTR nBefore = m_target.GetUniqueFiles()->GetSize();
    // The file exists and could be opened, so -1 shows that the record was refused because of
    // where its path points.
    EXPECT_EQ(Read(m_target, bytes, kFileRefStore), -1);
    EXPECT_EQ(m_target.GetUniqueFiles()->GetSize(), nBefore);
}

TEST_F(FileReference, AMalformedInlineReferenceIsDamageAndAddsNothing)
{
    int nIndex = -1;
    m_source.GetUniqueFiles()->AddFile(&nIndex, WriteFile("p.gif", "gif"), 1, TRUE);
    SetForms(m_source, 0, 1);
    SetForms(m_target, 0, 1);
    const std::vector<BYTE> good = Written(m_source, nIndex, kFileRefStore);
    struct DamageCase {
        const char* pszName;
        // Byte offset of the 32-bit field that nValue overwrites: 1040 is the owner and 1044 the
        // content length.
        size_t nAt;
        int nValue;
    };
    // The target is empty, so owner 3 names no entry. The content "gif" is three bytes, so a
    // length of 4096 runs past the end of the data.
    const DamageCase kCases[] = {
        {"an owner outside the store", 1040, 3},
        {"a length beyond the data", 1044, 4096},
        {"a negative length", 1044, -2},
    };
    for (const DamageCase& c : kCases) {
        SCOPED_TRACE(c.pszName);
        // Each case starts from the intact bytes, so exactly one field is wrong at a time.
        std::vector<BYTE> bytes = good;
        std::memcpy(&bytes[c.nAt], &c.nValue, sizeof(c.nValue));
        bool bDamage = false;
        try {
            Read(m_target, bytes, kFileRefStore);
        } catch (CArchiveException* e) {
            bDamage = true;
            // The exception is thrown as a pointer, and the handler that ends it has to release
            // it.
            e->Delete();
        }
        EXPECT_TRUE(bDamage);
        // The cases share m_target, so an entry left behind by one case would also fail the later
        // ones.
        EXPECT_EQ(m_target.GetUniqueFiles()->GetSize(), 0);
    }
}

TEST_F(FileReference, ANameReferenceIsTheNamesBlockOfTheNameTable)
{
    int nName = -1;
    m_source.GetUniqueNames()->FindOrAdd(&nName, u"Bell", TRUE);
    SetForms(m_source, 0, 0);
    SetForms(m_target, 0, 0);
    const std::vector<BYTE> bytes = Written(m_source, nName, kFileRefName);
    // A name takes a block of 64 bytes although "Bell" has four letters, so the size does not
    // follow the text.
    ASSERT_EQ(bytes.size(), 64u);
    EXPECT_EQ(bytes[0], 'B');
    const int nRead = Read(m_target, bytes, kFileRefName);
    ASSERT_GE(nRead, 0);
    EXPECT_EQ(CString(m_target.GetUniqueNames()->GetEntry(&nRead)), CString(u"Bell"));
}

TEST_F(FileReference, EveryChannelCarriesTheSameBytes)
{
    int nIndex = -1;
    m_source.GetUniqueFiles()->AddFile(&nIndex, WriteFile("clip.png", "clip"), 1, TRUE);
    SetForms(m_source, 0, 1);
    SetForms(m_target, 0, 1);
    const std::vector<BYTE> stream = Written(m_source, nIndex, kFileRefStore);

    // WriteFileRef and ReadFileRef also accept a file or an archive directly. The same reference
    // goes through both and is compared with the bytes that came through CEasyFile.
    CMemFile journal;
    WriteFileRef(&journal, &m_source, nIndex, kFileRefStore);
    CMemFile archived;
    {
        CArchive ar(&archived, CArchive::store);
        WriteFileRef(ar, &m_source, nIndex, kFileRefStore);
        ar.Close();
    }
    for (CMemFile* pFile : {&journal, &archived}) {
        std::vector<BYTE> bytes(static_cast<size_t>(pFile->GetLength()));
        pFile->SeekToBegin();
        pFile->Read(bytes.data(), static_cast<UINT>(bytes.size()));
        EXPECT_EQ(bytes, stream);
    }
    // The comparison above left both files at their end, so each is rewound before it is read
    // again.
    journal.SeekToBegin();
    int nFromJournal = -1;
    ReadFileRef(&journal, &m_target, &nFromJournal, kFileRefStore);
    archived.SeekToBegin();
    CArchive ar(&archived, CArchive::load);
    int nFromArchive = -1;
    ReadFileRef(ar, &m_target, &nFromArchive, kFileRefStore);
    ASSERT_GE(nFromJournal, 0);
    // Both reads go into the same target, so the second one meets the content added by the first
    // and shares its entry.
    EXPECT_EQ(nFromArchive, nFromJournal);
    EXPECT_EQ(Content(m_target, nFromJournal), "clip");
}

} // namespace file_reference_test
