/*
 * Checks the list that ties documents to their recovery copies, stored in one file as a two-byte
 * count and records of fixed size. The fixture gives each test a scratch folder and points the
 * list at a file in it. Results are checked through the list's methods, in the raw bytes and by
 * which copies remain on disk. A list that does not parse counts as empty, so no file is deleted
 * on its word.
 */
#include "app/RecoveryList.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "app/tests/AppTestSupport.h"
#include "platform/base/Path.h"
#include "platform/base/PrivateFile.h"

namespace recovery_list_test {

namespace fs = std::filesystem;

class RecoveryListTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        apptest::AppTest::SetUp();
        m_folder = apptest::MakeScratchFolder("recovery-list");
        m_list.SetPath(Wide(m_folder / "AutoSave.asn"));
    }
    static CString Wide(const fs::path& path) { return lumora::PathFromNative(path.string()); }
    CString Copy(const char* pszName) const { return Wide(m_folder / pszName); }
    // The stream is a temporary, so the file is written and closed when the statement ends.
    void Touch(const char* pszName) const { std::ofstream(m_folder / pszName) << "copy"; }
    // Reads the file without going through the list, so the stored layout is checked apart from
    // the code that parses it.
    std::vector<BYTE> ListBytes() const
    {
        std::vector<unsigned char> arr;
        EXPECT_TRUE(lumora::ReadFileBytes((m_folder / "AutoSave.asn").string(), 1 << 24, arr));
        return arr;
    }
    fs::path m_folder;
    CRecoveryList m_list;
};

TEST_F(RecoveryListTest, RecordsKeepTheirLayoutAndOperationsFindThemWithoutCase)
{
    EXPECT_TRUE(m_list.Read().empty());
    EXPECT_EQ(fs::file_size(m_folder / "AutoSave.asn"), 0u); // a missing list is made empty

    ASSERT_TRUE(m_list.AddRecoveryRecord(u"/docs/A.lmd", Copy("~qx0001.lmd")));
    ASSERT_TRUE(m_list.AddRecoveryRecord(u"/docs/B.lmd", Copy("~qx0002.lmd")));
    // The same document (other case) replaces its record.
    ASSERT_TRUE(m_list.AddRecoveryRecord(u"/DOCS/a.lmd", Copy("~qx0003.lmd")));
    std::vector<BYTE> arrBytes = ListBytes();
    // Three additions give two records, because the third took the place of the first.
    ASSERT_EQ(arrBytes.size(), 2 + 2 * kRecoveryRecordBytes);
    EXPECT_EQ(arrBytes[0], 2);
    EXPECT_EQ(arrBytes[1], 0);
    EXPECT_EQ(arrBytes[2], '/');
    EXPECT_EQ(arrBytes[3], 0);
    // The count takes 2 bytes and each of the two paths 260 units of 2 bytes, so the flag follows
    // at 2 + 520 + 520 = 1042.
    EXPECT_EQ(arrBytes[2 + 1040], 1); // flag of the first record
    struct stat st {};
    ASSERT_EQ(::stat((m_folder / "AutoSave.asn").c_str(), &st), 0);
    // The mask drops the file type from the mode; what remains lets the owner alone read and
    // write.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The result is 0 when a record was found and 1 when none matches. The flag given as 7 reads
    // back as 1 below.
    EXPECT_EQ(m_list.SetRecoveryFlag(Copy("~QX0002.LMD"), 7), 0);
    EXPECT_EQ(m_list.SetRecoveryFlag(Copy("~qx9999.lmd"), 1), 1);
    std::vector<RECOVERYRECORD> arr = m_list.Read();
    ASSERT_EQ(arr.size(), 2u);
    // The replacing record keeps the first place and carries both new paths.
    EXPECT_EQ(arr[0].strDocumentPath, CString(u"/DOCS/a.lmd"));
    EXPECT_EQ(arr[0].strCopyPath, Copy("~qx0003.lmd"));
    EXPECT_EQ(arr[1].wFlag, 1);

    EXPECT_EQ(m_list.RemoveRecoveryRecord(Copy("~qx0003.lmd")), 0);
    EXPECT_EQ(m_list.RemoveRecoveryRecord(Copy("~qx0003.lmd")), 1);
    EXPECT_EQ(m_list.Read().size(), 1u);
}

TEST_F(RecoveryListTest, PathsThatDoNotFitARecordAreRefused)
{
    // The slash and the letters make exactly kRecoveryPathChars units, which leaves no room for
    // the terminating zero.
    const CString strLong = u"/" + CString(u'd', kRecoveryPathChars - 1);
    EXPECT_FALSE(m_list.AddRecoveryRecord(strLong, Copy("~qx0001.lmd")));
    EXPECT_FALSE(m_list.AddRecoveryRecord(u"/docs/A.lmd", u"/docs/A.lmd"));
    EXPECT_FALSE(m_list.AddRecoveryRecord(u"/docs/A.lmd", u"~qx0001.lmd")); // relative
    EXPECT_TRUE(m_list.Read().empty());
}

TEST_F(RecoveryListTest, DeletingCopiesRemovesOnlyListedRecoveryCopies)
{
    Touch("~qx0001.lmd");
    Touch("~qx0002.lmd");
    Touch("keep.lmd");
    ASSERT_TRUE(m_list.AddRecoveryRecord(u"/docs/A.lmd", Copy("~qx0001.lmd")));
    ASSERT_TRUE(m_list.AddRecoveryRecord(u"/docs/B.lmd", Copy("~qx0002.lmd")));
    // With a path, that copy and its record go; the call without one below handles all records
    // left.
    m_list.DeleteRecoveryCopies(Copy("~qx0001.lmd"));
    EXPECT_FALSE(fs::exists(m_folder / "~qx0001.lmd"));
    EXPECT_EQ(m_list.Read().size(), 1u);
    m_list.DeleteRecoveryCopies();
    EXPECT_FALSE(fs::exists(m_folder / "~qx0002.lmd"));
    EXPECT_TRUE(fs::exists(m_folder / "keep.lmd"));
    // The file itself stays, holding a count of zero.
    EXPECT_EQ(ListBytes(), (std::vector<BYTE>{0, 0}));
}

// A list image with records given as (document, copy, flag); a copy path may be any text.
std::vector<BYTE> Image(const std::vector<RECOVERYRECORD>& arr) { return FormatRecoveryList(arr); }

// Each image breaks one rule of the format. One broken record spoils the whole list, so even the
// copy named by a good record must survive.
TEST_F(RecoveryListTest, AMalformedListIsEmptyAndDeletesNothing)
{
    Touch("~qx0001.lmd");
    Touch("victim.txt");
    const CString strGood = Copy("~qx0001.lmd");
    // The second record names a file that is not a recovery copy.
    std::vector<BYTE> arrOtherFile = Image({{u"/docs/A.lmd", strGood, 0}, {u"/docs/B.lmd", Copy("victim.txt"), 0}});
    std::vector<BYTE> arrShort = Image({{u"/docs/A.lmd", strGood, 0}});
    arrShort.pop_back();
    std::vector<BYTE> arrUnterminated = Image({{u"/docs/A.lmd", strGood, 0}});
    // Fills all 260 units of the first path, which starts behind the count, so the field has no
    // terminating zero.
    for (size_t i = 2; i < 2 + 520; i += 2)
        arrUnterminated[i] = 'x';
    std::vector<BYTE> arrCountTooHigh = Image({{u"/docs/A.lmd", strGood, 0}});
    // Claims two records where the bytes hold one.
    arrCountTooHigh[0] = 2;
    const std::vector<BYTE> arrOneByte = {1};
    const std::vector<BYTE>* kMalformed[] = {&arrOtherFile, &arrShort, &arrUnterminated, &arrCountTooHigh, &arrOneByte};
    for (const std::vector<BYTE>* pImage : kMalformed) {
        SCOPED_TRACE(pImage - kMalformed[0]);
        std::vector<RECOVERYRECORD> arr;
        EXPECT_FALSE(ParseRecoveryList(pImage->data(), pImage->size(), arr));
        EXPECT_TRUE(arr.empty());
        ASSERT_TRUE(lumora::WritePrivateFileAtomically((m_folder / "AutoSave.asn").string(), pImage->data(), pImage->size()));
        m_list.DeleteRecoveryCopies();
        EXPECT_TRUE(fs::exists(m_folder / "~qx0001.lmd"));
        EXPECT_TRUE(fs::exists(m_folder / "victim.txt"));
    }
    // Trailing bytes beyond the records are no harm.
    std::vector<BYTE> arrTrailing = Image({{u"/docs/A.lmd", strGood, 1}});
    arrTrailing.push_back(9);
    std::vector<RECOVERYRECORD> arr;
    EXPECT_TRUE(ParseRecoveryList(arrTrailing.data(), arrTrailing.size(), arr));
    EXPECT_EQ(arr.size(), 1u);
}

TEST(RecoveryCopyPath, OnlyAbsoluteQxLmdNamesBelow260Units)
{
    struct Case {
        const char16_t* pszPath;
        BOOL bCopy;
    };
    // Case does not matter, and nothing has to stand between "~qx" and the extension. The name
    // must be the last part of an absolute path.
    const Case kCases[] = {{u"/d/~qx1A2B.lmd", TRUE},  {u"/d/~QX1a2b.LMD", TRUE}, {u"/d/~qx.lmd", TRUE},
                           {u"/d/qx1A2B.lmd", FALSE},  {u"/d/~qx1A2B.lmt", FALSE}, {u"~qx1A2B.lmd", FALSE},
                           {u"/d/~qx1.lmd/x", FALSE},  {u"", FALSE}};
    for (const Case& c : kCases)
        EXPECT_EQ(IsRecoveryCopyPath(c.pszPath), c.bCopy) << (&c - kCases);
    // 1 + 246 + 12 units make 259, the longest path accepted.
    const CString strLong = u"/" + CString(u'd', 246) + u"/~qx1A2B.lmd";
    EXPECT_EQ(strLong.GetLength(), 259);
    EXPECT_TRUE(IsRecoveryCopyPath(strLong));
    EXPECT_FALSE(IsRecoveryCopyPath(strLong + u"x"));
}

} // namespace recovery_list_test
