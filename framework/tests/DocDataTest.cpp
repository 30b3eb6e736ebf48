/*
 * Checks the in-memory document data: what a new document holds, how colours, class versions and
 * clipboard tables behave, and how the table store is laid out in bytes. Each test starts from the
 * fixture's fresh m_pDoc and makes a second document with NewDocData, or by saving and reopening,
 * where it needs one. Serialised data passes through a CMemFile. The storing archive sits in a
 * scope of its own, because its destructor flushes the last bytes, and only then may the file be
 * measured, rewound or read.
 */
#include "framework/DocData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/tests/DocFileFixture.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/base/Registry.h"
#include "slides/RichTextObj.h"
#include "text/FieldInfo.h"

namespace docdatatest {

class DocDataTest : public CDocFileFixture {};

TEST_F(DocDataTest, NewDocumentHasItsContainersLayoutsAndNoClassVersions)
{
    for (int nKind = kPageKindSlides; nKind <= kPageKindCount; ++nKind) {
        ASSERT_NE(m_pDoc->GetContainer(nKind), nullptr);
        EXPECT_EQ(m_pDoc->GetContainer(nKind)->GetContainerKind(), nKind);
    }
    // These compare pointers, so 5 and 3 must give the very same layout object, as must 7 and 1.
    // An index below the range falls back to layout 1.
    EXPECT_EQ(m_pDoc->GetPageLayout(5), m_pDoc->GetPageLayout(3));
    EXPECT_EQ(m_pDoc->GetPageLayout(7), m_pDoc->GetPageLayout(1));
    EXPECT_NE(m_pDoc->GetPageLayout(4), m_pDoc->GetPageLayout(1));
    EXPECT_EQ(m_pDoc->GetPageLayout(-1), m_pDoc->GetPageLayout(1));
    // A document that was not read from a file has no version list and answers -1, which differs
    // from the 0 given for a class absent from a list that was read.
    EXPECT_EQ(m_pDoc->LookupFileClassVersion(4000, nullptr, nullptr), -1);
    // No registered organisation in the scratch registry: the field stays empty.
    EXPECT_EQ(m_pDoc->GetSummary().szOrganization[0], 0);
    EXPECT_EQ(m_pDoc->GetSummary().byFormat, kSummaryFormatUnicode);
}

TEST_F(DocDataTest, OrganisationComesFromTheRegistryValue)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, u"Software\\Microsoft\\Windows NT\\CurrentVersion\\", &hKey), ERROR_SUCCESS);
    const CString strOrganization(u"东方学校");
    // The size is in bytes and includes the terminator: four characters give (4 + 1) * 2 = 10.
    RegSetValueEx(hKey, u"RegisteredOrganization", 0, REG_SZ, reinterpret_cast<const BYTE*>(strOrganization.GetString()),
                  static_cast<DWORD>((strOrganization.GetLength() + 1) * sizeof(WCHAR)));
    RegCloseKey(hKey);
    // Made after the value is stored, since m_pDoc was already set up before the key existed.
    auto pData = NewDocData();
    EXPECT_EQ(CString(pData->GetSummary().szOrganization), strOrganization);
}

TEST_F(DocDataTest, ColoursAreFoundBeforeTheyAreAdded)
{
    m_pDoc->FindOrAddColor(RGB(1, 0, 0), TRUE);
    m_pDoc->FindOrAddColor(RGB(2, 0, 0), TRUE);
    // The first two colours took indexes 0 and 1. The repeated call finds index 2 again, so the
    // table stays at three entries.
    EXPECT_EQ(m_pDoc->FindOrAddColor(RGB(3, 0, 0), TRUE), 2);
    EXPECT_EQ(m_pDoc->FindOrAddColor(RGB(3, 0, 0), TRUE), 2);
    EXPECT_EQ(m_pDoc->GetColorTable().GetSize(), 3);
    // With FALSE a missing colour is reported as -1 and not added, so index 3 is still past the
    // end for the next check.
    EXPECT_EQ(m_pDoc->FindOrAddColor(RGB(9, 9, 9), FALSE), -1);
    EXPECT_EQ(m_pDoc->GetColor(3), static_cast<COLORREF>(-1));
}

TEST_F(DocDataTest, ReadDocumentKeepsTheFilesClassVersions)
{
    std::unique_ptr<CDocData> pRead;
    ASSERT_TRUE(Open(SavedImage(*m_pDoc), &pRead));
    DWORD dwVersion = 0, dwVersion2 = 0;
    DWORD dwRegistered = 0;
    // The expected version comes from the live registration, so raising the class's version does
    // not break the test.
    ASSERT_TRUE(LookupTypeVersion(4000, &dwRegistered));
    EXPECT_EQ(pRead->LookupFileClassVersion(4000, &dwVersion, &dwVersion2), 1);
    EXPECT_EQ(dwVersion, dwRegistered);
    EXPECT_EQ(pRead->LookupFileClassVersion(1, &dwVersion, &dwVersion2), 0);
}

TEST_F(DocDataTest, ClipboardTablesOfTheSameDocumentNeedNoTranslation)
{
    m_pDoc->FindOrAddColor(RGB(5, 6, 7), TRUE);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        EXPECT_EQ(m_pDoc->WriteClipboardTables(ar), 1);
    }
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        // Null means the record came from this document, so its indexes can be used as they are.
        // Otherwise the caller gets tables that it must delete.
        EXPECT_EQ(m_pDoc->ReadClipboardTables(ar), nullptr);
    }
    file.SeekToBegin();
    auto pOther = NewDocData();
    CArchive ar(&file, CArchive::load);
    std::unique_ptr<CDocTables> pTables(pOther->ReadClipboardTables(ar));
    ASSERT_NE(pTables, nullptr);
    int nIndex = 0;
    // Takes index 0 in the target, which is the colour's index in the source. An untranslated
    // index would then give RGB(1, 1, 1) and fail the check below.
    pOther->FindOrAddColor(RGB(1, 1, 1), TRUE);
    EXPECT_TRUE(pOther->ImportColorIndex(&nIndex, pTables.get()));
    EXPECT_EQ(pOther->GetColor(nIndex), RGB(5, 6, 7));
}

TEST_F(DocDataTest, ClipboardRecordWithA32BitTimeIsRead)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The thread id and the address are those of this test, which leaves the time as the one
        // difference. The address is cut to its low 32 bits.
        ar << static_cast<DWORD>(GetCurrentThreadId()) << static_cast<DWORD>(12345)
           << static_cast<DWORD>(reinterpret_cast<UINT_PTR>(m_pDoc.get()));
        CDocTables tables;
        tables.Write(ar);
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    // The time differs from the document's, so the tables count as foreign.
    std::unique_ptr<CDocTables> pTables(m_pDoc->ReadClipboardTables(ar));
    EXPECT_NE(pTables, nullptr);
}

// The table store: count, then each table's key, length and its own archive form, written
// behind bytes the archive still holds and followed by more, and read back the same.
TEST_F(DocDataTest, TheTableStoreFramesEachTablesOwnArchiveForm)
{
    m_pDoc->FindOrAddColor(RGB(10, 20, 30), TRUE);
    m_pDoc->AddField(u"HYPERLINK \"https://example.org/\" \\o \"tip\"");
    m_pDoc->AddField(u"ANIMATION 3");
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << static_cast<DWORD>(0xA1B2C3D4);
        m_pDoc->Write(ar);
        ar << static_cast<DWORD>(0x01020304);
    }
    const ULONGLONG nLength = file.GetLength();
    std::vector<BYTE> bytes(static_cast<size_t>(nLength));
    file.SeekToBegin();
    ASSERT_EQ(file.Read(bytes.data(), static_cast<UINT>(bytes.size())), bytes.size());
    // Copies the value out because offsets such as 10 are not aligned for an int. The second
    // argument only supplies the type to read.
    auto at = [&](size_t nOffset, auto value) {
        std::memcpy(&value, bytes.data() + nOffset, sizeof(value));
        return value;
    };
    ASSERT_EQ(at(4, 0), kDocTableCount);
    // The lead word fills bytes 0 to 3 and the count bytes 4 to 7. Each table then has a 2-byte
    // key and a 4-byte length, so the first body starts at 14.
    size_t nOffset = 8;
    const WORD kKeys[] = {kDocTableFonts, kDocTableColors, kDocTableFields, kDocTableBullets};
    for (WORD wKey : kKeys) {
        SCOPED_TRACE(wKey);
        ASSERT_LE(nOffset + 6, bytes.size());
        EXPECT_EQ(at(nOffset, WORD(0)), wKey);
        const int nTable = at(nOffset + 2, 0);
        CMemFile own;
        {
            CArchive ar(&own, CArchive::store);
            CObject* pTable = m_pDoc->GetTable(wKey);
            // The colour table's stored form is that of plain Serialize. The other three are
            // CObjectEx objects written through Save, so the cast holds for them alone.
            if (wKey == kDocTableColors)
                pTable->Serialize(ar);
            else
                ASSERT_TRUE(static_cast<CObjectEx*>(pTable)->Save(ar));
        }
        ASSERT_EQ(static_cast<ULONGLONG>(nTable), own.GetLength());
        std::vector<BYTE> ownBytes(static_cast<size_t>(nTable));
        own.SeekToBegin();
        own.Read(ownBytes.data(), static_cast<UINT>(nTable));
        ASSERT_LE(nOffset + 6 + nTable, bytes.size());
        EXPECT_TRUE(std::equal(ownBytes.begin(), ownBytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(nOffset + 6)));
        nOffset += 6 + static_cast<size_t>(nTable);
    }
    // Just the trailing word may be left, so the framed lengths must add up to everything Write
    // produced.
    EXPECT_EQ(nOffset + 4, bytes.size());
    EXPECT_EQ(at(nOffset, DWORD(0)), 0x01020304u);

    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    DWORD dwLead = 0;
    // The lead word has to be taken off first, because Read expects to start at the table count.
    ar >> dwLead;
    CDocTables read;
    read.Read(ar, kDocFileVersion);
    EXPECT_EQ(read.GetColor(0), RGB(10, 20, 30));
    ASSERT_NE(read.GetFieldInfo(1), nullptr);
    EXPECT_EQ(CString(read.GetFieldInfo(1)->GetCode()), CString(u"ANIMATION 3"));
}

} // namespace docdatatest
