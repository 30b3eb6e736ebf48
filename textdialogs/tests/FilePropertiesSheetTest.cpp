// The file properties sheet: the size and time texts, the statistics rows and their type
// names, which pages a record gets, the attribute written after OK and the summary texts.

#include "textdialogs/FilePropertiesSheet.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/InsertCommands.h"
#include "framework/ModuleObjectMap.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Map.h"
#include "platform/base/Resource.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/WinMessages.h"
#include "textdialogs/tests/FormatDialogTestSupport.h"

namespace {

using namespace format_dialog_test;

// An unset or empty LUMORA_TEST_ROOT falls back to /tmp. The folder may already exist and is not
// emptied, so files left by an earlier run can still be there.
std::string TestFolder()
{
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    const std::string strFolder = std::string(pszRoot && *pszRoot ? pszRoot : "/tmp") + "/text-dialogs/file-properties";
    std::filesystem::create_directories(strFolder);
    return strFolder;
}

void SetPath(FILE_PROPERTIES& record, const std::string& strPath)
{
    // Cuts the path to kFilePropertiesPathChars - 1 units and writes no terminator, so the rest of
    // szPath must already be zero when the record comes in.
    const CString str = Utf8ToUtf16(strPath);
    std::copy_n(str.GetString(), std::min(str.GetLength(), kFilePropertiesPathChars - 1), record.szPath);
}

void CountIn(CMapWordToOb& map, WORD wType, UINT_PTR nCount)
{
    // The count itself is stored in the pointer slot. No CObject stands behind it, so nothing may
    // dereference or delete the value.
    map.SetAt(wType, reinterpret_cast<CObject*>(nCount));
}

TEST(FilePropertiesFormat, SizesShowInBytesKilobytesOrMegabytesWithTheBytesInBrackets)
{
    // The unit changes at two kilobytes, not one: 2047 stays in bytes and 2048 becomes 2.00KB.
    // Just below a megabyte, 1048575 / 1024 is 1023.999, which rounds to 1024.00KB. There is no
    // gigabyte step, so five gigabytes read as 5120.00MB.
    static const struct {
        ULONGLONG nSize;
        const char16_t* pszText;
    } kCases[] = {
        {0, u"0 字节"},
        {1500, u"1500 字节"},
        {2047, u"2047 字节"},
        {2048, u"2.00KB (2048 字节)"},
        {3072, u"3.00KB (3072 字节)"},
        {1048575, u"1024.00KB (1048575 字节)"},
        {1572864, u"1.50MB (1572864 字节)"},
        {5368709120ULL, u"5120.00MB (5368709120 字节)"},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.nSize);
        EXPECT_EQ(FormatFilePropertiesSize(test.nSize), CString(test.pszText));
    }
}

TEST(FilePropertiesFormat, TimesShowInLocalTimeWithTheirChineseUnits)
{
    // SYSTEMTIME holds the day of the week between the month and the day, so 5 is Friday and 18 is
    // the date.
    const SYSTEMTIME stLocal{2026, 12, 5, 18, 9, 5, 7, 0};
    FILETIME ftLocal{}, ft{};
    ASSERT_TRUE(SystemTimeToFileTime(&stLocal, &ftLocal));
    // The local time is turned into UTC first, because the formatter converts back to local time.
    // The expected text then does not depend on the time zone of the machine.
    ASSERT_TRUE(LocalFileTimeToFileTime(&ftLocal, &ft));
    EXPECT_EQ(FormatFilePropertiesTime(ft), CString(u"2026年12月18日 09:05:07"));
}

// The first insert command of some type whose text has (or has not) a short part after a line
// break; 0 when the program has none.
WORD TypeWithCommandText(bool bWithBreak, CString* pstrText)
{
    for (const InsertCommandEntry& entry : GetInsertCommandTable()) {
        DWORD dwFirst = 0;
        CString strText;
        // An entry counts only if it is the first command of its type, since that is the one a
        // lookup by type id finds. Its string must also load, hold text and match the wanted line
        // break. Type 27010 is passed over because it has a row name of its own, as the next test
        // checks.
        if (!FindCommandForTypeId(entry.wTypeId, &dwFirst) || dwFirst != entry.dwCommandId || !strText.LoadString(dwFirst) ||
            strText.IsEmpty() || (strText.Find(u'\n') >= 0) != bWithBreak || entry.wTypeId == 27010)
            continue;
        *pstrText = strText;
        return entry.wTypeId;
    }
    return 0;
}

TEST(FilePropertiesFormat, ATypeRowIsNamedByItsInsertCommandOrByItsId)
{
    EXPECT_EQ(GetObjectTypeRowName(27010, TRUE), CString(u" |-高分子结构"));
    EXPECT_EQ(GetObjectTypeRowName(60099, TRUE), CString(u" |-ID: 60099"));
    // The id is right-aligned to five places, so 7 gets four more spaces in front than 60099 does.
    EXPECT_EQ(GetObjectTypeRowName(7, FALSE), CString(u" |-ID:     7"));
    // A type whose command the string tables do not hold goes by the command's tooltip.
    for (const InsertCommandEntry& entry : GetInsertCommandTable()) {
        DWORD dwFirst = 0;
        CString strText;
        // Looks for a type whose first command has a tooltip but no loadable string. The first
        // such entry is checked and ends the loop; if the table holds none, this part checks
        // nothing.
        if (entry.pszTooltip == nullptr || !FindCommandForTypeId(entry.wTypeId, &dwFirst) || dwFirst != entry.dwCommandId ||
            strText.LoadString(dwFirst) || entry.wTypeId == 27010)
            continue;
        SCOPED_TRACE(entry.wTypeId);
        EXPECT_EQ(GetObjectTypeRowName(entry.wTypeId, TRUE), CString(u" |-") + entry.pszTooltip);
        break;
    }
    CString strText;
    // A result of 0 means that the program has no command of this form, and the check is then
    // skipped rather than failed.
    if (const WORD wType = TypeWithCommandText(true, &strText)) {
        SCOPED_TRACE(wType);
        EXPECT_EQ(GetObjectTypeRowName(wType, TRUE), u" |-" + strText.Left(strText.Find(u'\n')));
    }
    if (const WORD wType = TypeWithCommandText(false, &strText)) {
        SCOPED_TRACE(wType);
        // For a text without a line break, TRUE returns the command text bare and FALSE puts the
        // row prefix in front. A text with a break gets the prefix under TRUE too, and is cut at
        // the break.
        EXPECT_EQ(GetObjectTypeRowName(wType, TRUE), strText);
        EXPECT_EQ(GetObjectTypeRowName(wType, FALSE), u" |-" + strText);
    }
}

// The counts add up to the 9 embedded objects. Types 7750 and 10750 make 3 + 1 = 4 compound
// characters, which leaves 9 - 4 = 5 in the embedded row. The three formulas stay within that 5
// although they get no row of their own.
TEST(FilePropertiesRows, CompoundCharactersComeOutOfTheEmbeddedCountAndFormulasGetNoRow)
{
    auto pRecord = std::make_unique<FILE_PROPERTIES>();
    pRecord->nPages = 3;
    pRecord->nParagraphs = 4;
    pRecord->nLines = 5;
    pRecord->nWords = 6;
    pRecord->nCharacters = 7;
    pRecord->nSpaces = 1;
    pRecord->nFloatingObjects = 2;
    pRecord->nEmbeddedObjects = 9;
    CMapWordToOb floating, embedded;
    CountIn(floating, 27010, 2);
    CountIn(embedded, 7750, 3);
    CountIn(embedded, 10750, 1);
    CountIn(embedded, 31000, 2);
    CountIn(embedded, 34000, 1);
    CountIn(embedded, 60099, 2);
    pRecord->pFloatingCounts = &floating;
    pRecord->pEmbeddedCounts = &embedded;
    const auto arrRows = BuildFileStatisticsRows(*pRecord);
    std::vector<std::pair<std::u16string, LONG>> arrSeen;
    for (const auto& [strName, nValue] : arrRows)
        arrSeen.emplace_back(std::u16string(strName.GetString(), static_cast<size_t>(strName.GetLength())), nValue);
    const std::vector<std::pair<std::u16string, LONG>> arrExpected = {
        {u"页数:", 3},         {u"段落数:", 4}, {u"行数:", 5},     {u"字数:", 6}, {u"字符数(包含空格):", 7},
        {u"复合字符数:", 4},   {u"空格数:", 1}, {u"浮动对象个数:", 2}, {u" |-高分子结构", 2},
        {u"嵌入对象个数:", 5},
    };
    // Has to stop the test when there are too few rows, because the next line builds a range of
    // that many elements from the start of arrSeen.
    ASSERT_GE(arrSeen.size(), arrExpected.size());
    EXPECT_EQ(std::vector(arrSeen.begin(), arrSeen.begin() + static_cast<long>(arrExpected.size())), arrExpected);
    // The embedded types after that: 7750, 10750 and 60099, none of the formulas (31000 to 34000).
    std::vector<std::u16string> arrTypeRows;
    for (size_t i = arrExpected.size(); i < arrSeen.size(); ++i)
        arrTypeRows.push_back(arrSeen[i].first);
    // The type rows are checked by number and by one name, not by position, so the test does not
    // depend on the order in which the map hands out its entries.
    EXPECT_EQ(arrTypeRows.size(), 3u);
    EXPECT_EQ(std::count(arrTypeRows.begin(), arrTypeRows.end(), u" |-ID: 60099"), 1);
}

TEST(FilePropertiesFile, ASparseFileOfFiveGigabytesGivesItsWholeSize)
{
    const std::string strPath = TestFolder() + "/sparse.bin";
    std::filesystem::remove(strPath);
    { std::ofstream file(strPath, std::ios::binary); }
    // Growing the empty file sets its length without writing five gigabytes of data. The size
    // needs more than 32 bits: its low half alone is 1073741824, which would show as 1024.00MB.
    std::filesystem::resize_file(strPath, 5368709120ULL);
    FILEPROPERTIESFILEINFO info;
    ASSERT_TRUE(ReadFilePropertiesFileInfo(Utf8ToUtf16(strPath), &info));
    EXPECT_EQ(FormatFilePropertiesSize(info.nSize), CString(u"5120.00MB (5368709120 字节)"));
    std::filesystem::remove(strPath);
    EXPECT_FALSE(ReadFilePropertiesFileInfo(Utf8ToUtf16(strPath), &info));
    EXPECT_FALSE(ReadFilePropertiesFileInfo(u"", &info));
}

// The helpers find the sheet through the active window, so they work only while the sheet is open
// and in front, that is, inside the steps queued before ShowFilePropertiesSheet is called.
class FilePropertiesSheetTest : public DialogTest {
protected:
    static HWND Sheet() { return ::GetActiveWindow(); }
    static CPropertySheet* SheetObject() { return static_cast<CPropertySheet*>(CWnd::FromHandlePermanent(Sheet())); }
    // Looks on the active page alone. A control of another page is found only after SetActivePage
    // has switched to that page.
    static HWND PageItem(UINT nID) { return ::GetDlgItem(SheetObject()->GetActivePage()->m_hWnd, static_cast<int>(nID)); }
    static CString Text(UINT nID)
    {
        WCHAR sz[300] = {};
        ::GetWindowTextW(PageItem(nID), sz, 300);
        return CString(sz);
    }
    static void PressOk() { Host().QueueClickCenter(::GetDlgItem(Sheet(), IDOK)); }
};

TEST_F(FilePropertiesSheetTest, AReadableFileGetsTheGeneralPageWhoseReadOnlyBoxIsWrittenOnOk)
{
    const std::string strPath = TestFolder() + "/课件.lmd";
    {
        std::ofstream file(strPath, std::ios::binary);
        file << std::string(1500, 'x');
    }
    ::chmod(strPath.c_str(), 0444);
    auto pRecord = std::make_unique<FILE_PROPERTIES>();
    SetPath(*pRecord, strPath);
    int nPages = 0;
    CString strName, strType, strSize, strModified;
    UINT nReadOnly = BST_UNCHECKED;
    // The step is queued first because ShowFilePropertiesSheet does not return until the sheet is
    // closed. The step copies the texts into locals, since the controls are gone by the time they
    // are compared.
    Host().QueueStep([&] {
        nPages = SheetObject()->GetPageCount();
        strName = Text(IDC_FILEPROP_NAME);
        strType = Text(IDC_FILEPROP_TYPE);
        strSize = Text(IDC_FILEPROP_SIZE);
        strModified = Text(IDC_FILEPROP_MODIFIED);
        nReadOnly = static_cast<UINT>(::SendMessageW(PageItem(IDC_FILEPROP_READONLY), BM_GETCHECK, 0, 0));
        Host().QueueClickCenter(PageItem(IDC_FILEPROP_READONLY));
        // OK is pressed from a further step so that the queued click on the read-only box is
        // handled before the sheet closes.
        Host().QueueStep([] { PressOk(); });
    });
    EXPECT_EQ(ShowFilePropertiesSheet(pRecord.get()), 1);
    EXPECT_EQ(nPages, 3);
    EXPECT_EQ(strName, CString(u"课件.lmd"));
    EXPECT_EQ(strType, CString(u"LMD 文件"));
    EXPECT_EQ(strSize, CString(u"1500 字节"));
    EXPECT_NE(strModified.Find(u"年"), -1);
    EXPECT_EQ(nReadOnly, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(pRecord->dwAttributes & FILE_ATTRIBUTE_READONLY, 0u);
    // The record alone would not show that the file was changed, so the owner's write bit is read
    // back from the file system. It was cleared by the mode 0444 above.
    struct stat st {};
    ASSERT_EQ(::stat(strPath.c_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IWUSR, 0u) << "the read-only attribute is still set";
    std::filesystem::remove(strPath);
}

TEST_F(FilePropertiesSheetTest, AFileGoneBeforeOkIsNotWrittenAndTheSheetStillAnswersOne)
{
    const std::string strPath = TestFolder() + "/gone.lmd";
    { std::ofstream file(strPath, std::ios::binary); }
    auto pRecord = std::make_unique<FILE_PROPERTIES>();
    SetPath(*pRecord, strPath);
    Host().QueueStep([&] {
        // Ticking the box gives OK an attribute to write. The file is then removed between that
        // click and OK, so the write meets a path that no longer exists.
        Host().QueueClickCenter(PageItem(IDC_FILEPROP_READONLY));
        Host().QueueStep([&] {
            std::filesystem::remove(strPath);
            PressOk();
        });
    });
    EXPECT_EQ(ShowFilePropertiesSheet(pRecord.get()), 1);
    // The record keeps the user's choice even though it could not reach the file, and no message
    // box reports it.
    EXPECT_NE(pRecord->dwAttributes & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_FALSE(std::filesystem::exists(strPath)) << "nothing was made in the file's place";
    EXPECT_TRUE(MessageBoxTexts().empty());
}

TEST_F(FilePropertiesSheetTest, WithoutAFileTheSheetOpensOnTheStatisticsWithoutTimesAndCancelGivesZero)
{
    auto pRecord = std::make_unique<FILE_PROPERTIES>();
    pRecord->nPages = 12;
    CMapWordToOb floating;
    CountIn(floating, 27010, 1);
    pRecord->pFloatingCounts = &floating;
    pRecord->nFloatingObjects = 1;
    int nPages = 0, nRows = 0;
    CString strCreated, strFirstRow, strFirstValue, strTypeRow;
    Host().QueueStep([&] {
        nPages = SheetObject()->GetPageCount();
        strCreated = Text(IDC_FILEPROP_CREATED);
        auto* pList = static_cast<CListCtrl*>(CWnd::FromHandle(PageItem(IDC_FILEPROP_STATISTICS)));
        nRows = pList->GetItemCount();
        strFirstRow = pList->GetItemText(0, 0);
        strFirstValue = pList->GetItemText(0, 1);
        // Row 8 is the first type row: the fixed rows from pages to floating objects take 0 to 7.
        // The embedded total follows at 9, which makes the ten rows expected below.
        strTypeRow = pList->GetItemText(8, 0);
        Host().QueueClickCenter(::GetDlgItem(Sheet(), IDCANCEL));
    });
    EXPECT_EQ(ShowFilePropertiesSheet(pRecord.get()), 0);
    EXPECT_EQ(nPages, 2);
    EXPECT_TRUE(strCreated.IsEmpty());
    EXPECT_EQ(nRows, 10);
    EXPECT_EQ(strFirstRow, CString(u"页数:"));
    EXPECT_EQ(strFirstValue, CString(u"12"));
    EXPECT_EQ(strTypeRow, CString(u" |-高分子结构"));
    EXPECT_EQ(ShowFilePropertiesSheet(nullptr), 0);
}

TEST_F(FilePropertiesSheetTest, SummaryTextsComeBackCutToTheirRoom)
{
    auto pRecord = std::make_unique<FILE_PROPERTIES>();
    // The title comes back whole at 127 characters, while the 100 typed for the author are cut to
    // 63. Neither copy below writes a terminator, so both rely on the zeros of the new record.
    const CString strTitle(u'题', 127);
    std::copy_n(strTitle.GetString(), 127, pRecord->szTitle);
    std::copy_n(u"物理", 2, pRecord->szSubject);
    CString strShownTitle, strShownSubject;
    Host().QueueStep([&] {
        // No path was set, so the sheet has two pages and opens on the statistics; index 1 is the
        // page with the summary texts. A record with a readable file gets three pages.
        SheetObject()->SetActivePage(1);
        strShownTitle = Text(kFilePropertiesTextEdits[0]);
        strShownSubject = Text(kFilePropertiesTextEdits[1]);
        ::SetWindowTextW(PageItem(kFilePropertiesTextEdits[2]), CString(u'a', 100));
        ::SetWindowTextW(PageItem(kFilePropertiesTextEdits[5]), u"备注");
        PressOk();
    });
    EXPECT_EQ(ShowFilePropertiesSheet(pRecord.get()), 1);
    EXPECT_EQ(strShownTitle, strTitle);
    EXPECT_EQ(strShownSubject, CString(u"物理"));
    EXPECT_EQ(CString(pRecord->szTitle), strTitle);
    EXPECT_EQ(CString(pRecord->szAuthor), CString(u'a', 63));
    EXPECT_EQ(CString(pRecord->szComments), CString(u"备注"));
}

} // namespace
