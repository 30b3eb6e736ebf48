/*
 * Runs the file properties sheet over a FILE_PROPERTIES record and supplies the texts and numbers
 * its pages show. A global object installs ShowFilePropertiesSheet as the program's handler at
 * start-up; that calls RunFilePropertiesSheet, which builds the sheet, waits for it and writes the
 * changed attributes to disk after OK. The pages call back into the formatting and counting
 * functions here while they fill themselves. Sheet and pages share the caller's record by pointer,
 * so it has to stay alive until the run ends.
 */
#include "textdialogs/FilePropertiesSheet.h"

#include <string>

#include "app/DocumentDialogs.h"
#include "framework/InsertCommands.h"
#include "framework/ModuleObjectMap.h"
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Map.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Module.h"
#include "platform/base/Resource.h"
#include "platform/base/System.h"
#include "platform/ui/WinApp.h"

namespace file_properties {

constexpr UINT IDS_YEAR = 33960;
constexpr UINT IDS_MONTH = 33961;
constexpr UINT IDS_DAY = 33962;
constexpr UINT IDS_BYTES = 33983;
constexpr UINT IDS_FLOATING_OBJECTS = 34030;
constexpr UINT IDS_EMBEDDED_OBJECTS = 34031;
constexpr UINT IDS_COMPOUND_CHARACTERS = 34032;
constexpr UINT IDS_POLYMER = 34033;
constexpr UINT IDS_PAGES = 34024;
constexpr UINT IDS_PARAGRAPHS = 34025;
constexpr UINT IDS_LINES = 34026;
constexpr UINT IDS_WORDS = 34027;
constexpr UINT IDS_CHARACTERS = 34028;
constexpr UINT IDS_SPACES = 34029;

constexpr ULONGLONG kKilo = 1024;
// Sizes below this many bytes are given in bytes alone.
constexpr ULONGLONG kKiloLimit = 2048;
constexpr ULONGLONG kMegaLimit = kKilo * kKilo;
constexpr WORD kPolymerTypeId = 27010;
// Both ends of these type ranges are inclusive.
constexpr WORD kFirstCompoundType = 7750, kLastCompoundType = 10750;
constexpr WORD kFirstFormulaType = 31000, kLastFormulaType = 34000;
constexpr int kMessageChars = 512;

// The statistics page loads 33963 and 33964 by number for its column headings, so these two must
// keep their ids.
const StringTableEntry kFilePropertiesStrings[] = {
    {IDS_FILE_PROPERTIES_CAPTION, u"文件属性"},
    {IDS_YEAR, u"年"},
    {IDS_MONTH, u"月"},
    {IDS_DAY, u"日"},
    {33963, u"统计名称"},
    {33964, u"值"},
    {IDS_BYTES, u"字节"},
    {IDS_PAGES, u"页数"},
    {IDS_PARAGRAPHS, u"段落数"},
    {IDS_LINES, u"行数"},
    {IDS_WORDS, u"字数"},
    {IDS_CHARACTERS, u"字符数(包含空格)"},
    {IDS_SPACES, u"空格数"},
    {IDS_FLOATING_OBJECTS, u"浮动对象个数"},
    {IDS_EMBEDDED_OBJECTS, u"嵌入对象个数"},
    {IDS_COMPOUND_CHARACTERS, u"复合字符数"},
    {IDS_POLYMER, u"高分子结构"},
};
LUMORA_REGISTER_STRINGS(kFilePropertiesStrings);

// A string that cannot be loaded comes back empty; GetObjectTypeRowName relies on this to choose
// another name.
CString Load(UINT nID)
{
    CString str;
    (void)str.LoadString(nID);
    return str;
}

CString Decimal(ULONGLONG n)
{
    return Utf8ToUtf16(std::to_string(n));
}

CString RowName(UINT nID)
{
    return Load(nID) + u":";
}

// The map stores the count in the pointer value itself: a value of 3 means three objects. Such a
// pointer must never be followed or deleted.
LONG CountOf(CObject* pValue)
{
    return static_cast<LONG>(reinterpret_cast<UINT_PTR>(pValue));
}

// The map's entries whose type is in [wFirst, wLast] summed.
LONG SumOfTypes(const CMapWordToOb* pMap, WORD wFirst, WORD wLast)
{
    LONG nSum = 0;
    if (pMap == nullptr)
        return nSum;
    // GetNextAssoc moves pos on and makes it null after the last entry, which ends the loop.
    for (POSITION pos = pMap->GetStartPosition(); pos != nullptr;) {
        WORD wType = 0;
        CObject* pValue = nullptr;
        pMap->GetNextAssoc(pos, wType, pValue);
        if (wType >= wFirst && wType <= wLast)
            nSum += CountOf(pValue);
    }
    return nSum;
}

// Adds one row per type, in the map's own order, which is not sorted. Formula types are left out
// of the embedded rows but not of the floating ones. A null map adds nothing.
void AddTypeRows(std::vector<std::pair<CString, LONG>>& arrRows, const CMapWordToOb* pMap, BOOL bFloating)
{
    if (pMap == nullptr)
        return;
    for (POSITION pos = pMap->GetStartPosition(); pos != nullptr;) {
        WORD wType = 0;
        CObject* pValue = nullptr;
        pMap->GetNextAssoc(pos, wType, pValue);
        if (!bFloating && wType >= kFirstFormulaType && wType <= kLastFormulaType)
            continue;
        arrRows.emplace_back(GetObjectTypeRowName(wType, bFloating), CountOf(pValue));
    }
}

// The system's text of the last error, without its line end.
CString LastErrorText()
{
    // Has to be called straight after the failing function, before another call replaces the last
    // error. Inserts are ignored because no arguments are supplied for them. If no text is found,
    // the zeroed buffer gives an empty string.
    WCHAR szText[kMessageChars] = {};
    (void)FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, GetLastError(), 0, szText,
                        kMessageChars, nullptr);
    CString str(szText);
    str.TrimRight();
    return str;
}

struct CBinder {
    CBinder() { SetFilePropertiesSheet(ShowFilePropertiesSheet); }
};

} // namespace file_properties

// Gives the exact byte count in each case, preceded by a rounded size from 2048 up: 2047 stays in
// bytes, 2048 starts with "2.00KB" and 1572864 with "1.50MB". The MB branch first divides in whole
// numbers, which drops less than one KB.
CString FormatFilePropertiesSize(ULONGLONG nSize)
{
    using namespace file_properties;
    const CString strBytes = Load(IDS_BYTES);
    CString str;
    if (nSize < kKiloLimit)
        return Decimal(nSize) + u" " + strBytes;
    if (nSize < kMegaLimit)
        str.Format(u"%.2fKB (", static_cast<double>(nSize) / static_cast<double>(kKilo));
    else
        str.Format(u"%.2fMB (", static_cast<double>(nSize / kKilo) / static_cast<double>(kKilo));
    return str + Decimal(nSize) + u" " + strBytes + u")";
}

// File times are kept in UTC, so the time is converted to local time before it is split into
// fields. If either conversion fails, the result is empty. Month, day and clock values are padded
// to two digits, so month 3 appears as 03.
CString FormatFilePropertiesTime(const FILETIME& ft)
{
    using namespace file_properties;
    FILETIME ftLocal{};
    SYSTEMTIME st{};
    if (!FileTimeToLocalFileTime(&ft, &ftLocal) || !FileTimeToSystemTime(&ftLocal, &st))
        return CString();
    CString str;
    str.Format(u"%04d%s%02d%s%02d%s %02d:%02d:%02d", st.wYear, Load(IDS_YEAR).GetString(), st.wMonth,
               Load(IDS_MONTH).GetString(), st.wDay, Load(IDS_DAY).GetString(), st.wHour, st.wMinute, st.wSecond);
    return str;
}

// Tries names in turn: the polymer string, the string of the command that inserts the type, that
// command's tooltip, and at last the number itself, so type 812 without a name gives " |-ID:
// 812".
CString GetObjectTypeRowName(WORD wTypeId, BOOL bFloating)
{
    using namespace file_properties;
    const CString strMark(u" |-");
    if (wTypeId == kPolymerTypeId)
        return strMark + Load(IDS_POLYMER);
    DWORD dwCommand = 0;
    const BOOL bHasCommand = FindCommandForTypeId(wTypeId, &dwCommand);
    const CString strCommand = bHasCommand ? Load(dwCommand) : CString();
    // A command whose string the tables do not hold is named by its tooltip.
    const char16_t* pszTooltip = bHasCommand && strCommand.IsEmpty() ? GetInsertCommandTooltip(dwCommand) : nullptr;
    if (pszTooltip != nullptr && *pszTooltip != 0)
        return strMark + pszTooltip;
    if (strCommand.IsEmpty()) {
        CString str;
        str.Format(u" |-ID:%6d", static_cast<int>(wTypeId));
        return str;
    }
    // Just the part before a line break is used: "Table\nInsert" becomes " |-Table". A string
    // without a break gets the mark for embedded rows and stands bare for floating ones.
    const int nBreak = strCommand.Find(u'\n');
    if (nBreak < 0)
        return bFloating ? strCommand : strMark + strCommand;
    return strMark + strCommand.Left(nBreak);
}

std::vector<std::pair<CString, LONG>> BuildFileStatisticsRows(const FILE_PROPERTIES& record)
{
    using namespace file_properties;
    // Compound characters are counted among the embedded objects but have a row of their own, so
    // they are taken off the embedded total below. With 10 embedded objects, 4 of them compound,
    // the two rows show 4 and 6.
    const LONG nCompound = SumOfTypes(record.pEmbeddedCounts, kFirstCompoundType, kLastCompoundType);
    std::vector<std::pair<CString, LONG>> arrRows = {
        {RowName(IDS_PAGES), record.nPages},
        {RowName(IDS_PARAGRAPHS), record.nParagraphs},
        {RowName(IDS_LINES), record.nLines},
        {RowName(IDS_WORDS), record.nWords},
        {RowName(IDS_CHARACTERS), record.nCharacters},
        {RowName(IDS_COMPOUND_CHARACTERS), nCompound},
        {RowName(IDS_SPACES), record.nSpaces},
        {RowName(IDS_FLOATING_OBJECTS), record.nFloatingObjects},
    };
    AddTypeRows(arrRows, record.pFloatingCounts, /*bFloating=*/TRUE);
    arrRows.emplace_back(RowName(IDS_EMBEDDED_OBJECTS), record.nEmbeddedObjects - nCompound);
    AddTypeRows(arrRows, record.pEmbeddedCounts, /*bFloating=*/FALSE);
    return arrRows;
}

// Succeeds for a directory, or for a file that can also be opened for reading; attributes alone
// are not enough for a file. With a null pInfo it serves as a plain test. On failure *pInfo is
// left untouched.
BOOL ReadFilePropertiesFileInfo(LPCWSTR pszPath, FILEPROPERTIESFILEINFO* pInfo)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (pszPath == nullptr || *pszPath == 0 || !GetFileAttributesExW(pszPath, GetFileExInfoStandard, &data))
        return FALSE;
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        CFile file;
        if (!file.Open(pszPath, CFile::modeRead | CFile::shareDenyNone))
            return FALSE;
    }
    if (pInfo != nullptr) {
        // The high half is widened before the shift, since shifting a 32-bit value by 32 is
        // undefined. High 1 and low 5 give 4294967301.
        pInfo->nSize = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        pInfo->ftCreated = data.ftCreationTime;
        pInfo->ftAccessed = data.ftLastAccessTime;
        pInfo->ftModified = data.ftLastWriteTime;
        pInfo->dwAttributes = data.dwFileAttributes;
    }
    return TRUE;
}

// The general page is added just when the file can be read, so page numbers depend on it:
// statistics is page 1 with it and page 0 without. pRecord must not be null here;
// RunFilePropertiesSheet checks that first.
CYFilePropertiesSheet::CYFilePropertiesSheet(LPCWSTR pszCaption, void* pDocument, FILE_PROPERTIES* pRecord,
                                             CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage), m_pDocument(pDocument)
{
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    if (ReadFilePropertiesFileInfo(pRecord->szPath, nullptr)) {
        m_pGeneral = MakeFilePropertiesGeneralPage(pRecord);
        AddPage(m_pGeneral.get());
    }
    m_pStatistics = MakeFilePropertiesStatisticsPage(pRecord);
    m_pSummary = MakeFilePropertiesSummaryPage(pRecord);
    AddPage(m_pStatistics.get());
    AddPage(m_pSummary.get());
}

CYFilePropertiesSheet::~CYFilePropertiesSheet() = default;

int ShowFilePropertiesSheet(FILE_PROPERTIES* pRecord)
{
    using namespace file_properties;
    return RunFilePropertiesSheet(Load(IDS_FILE_PROPERTIES_CAPTION), nullptr, pRecord, AfxGetMainWnd());
}

// Returns 1 after OK and 0 on Cancel or for a null record. A failure to set the attributes is
// reported in a message but still returns 1, so the caller goes on to use the summary texts.
int RunFilePropertiesSheet(LPCWSTR pszCaption, void* pDocument, FILE_PROPERTIES* pRecord, CWnd* pParentWnd)
{
    using namespace file_properties;
    if (pRecord == nullptr)
        return 0;
    CYFilePropertiesSheet sheet(pszCaption, pDocument, pRecord, pParentWnd);
    // Without the general page the attributes were never loaded from the file, so they must not be
    // written to it after OK.
    const BOOL bHadGeneralPage = sheet.HasGeneralPage();
    if (sheet.DoModal() != IDOK)
        return 0;
    // The attributes are the general page's; a file gone meanwhile keeps its own.
    if (bHadGeneralPage && ReadFilePropertiesFileInfo(pRecord->szPath, nullptr) &&
        !SetFileAttributesW(pRecord->szPath, pRecord->dwAttributes))
        AfxMessageBox(LastErrorText(), MB_OK | MB_ICONERROR);
    return 1;
}

namespace file_properties {
// Defining this object runs the CBinder constructor during static initialisation, which installs
// the handler without a call from elsewhere.
const CBinder g_binder;
}
