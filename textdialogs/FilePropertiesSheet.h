#pragma once
// The file properties sheet "文件属性": the document file's name, type, place, size, times and
// attributes ("常规", only for a file that can be read), the statistics of the pages' texts and
// objects ("统计") and the summary texts ("摘要"). Everything travels in the caller's record;
// the sheet itself only writes the file's attributes, after OK.

#include <memory>
#include <utility>
#include <vector>

#include "app/FilePropertiesRecord.h"
#include "platform/base/String.h"
#include "platform/base/Time.h"
#include "platform/ui/PropertySheet.h"

constexpr UINT IDS_FILE_PROPERTIES_CAPTION = 33959;
constexpr UINT IDD_FILE_PROPERTIES_GENERAL = 335;
constexpr UINT IDD_FILE_PROPERTIES_STATISTICS = 273;
constexpr UINT IDD_FILE_PROPERTIES_SUMMARY = 156;

constexpr UINT IDC_FILEPROP_ICON = 122;
constexpr UINT IDC_FILEPROP_NAME = 1497;
constexpr UINT IDC_FILEPROP_TYPE = 1499;
constexpr UINT IDC_FILEPROP_PLACE = 1496;
constexpr UINT IDC_FILEPROP_SIZE = 1498;
constexpr UINT IDC_FILEPROP_DOS_NAME = 1505;
constexpr UINT IDC_FILEPROP_CREATED = 1495;
constexpr UINT IDC_FILEPROP_MODIFIED = 1504;
constexpr UINT IDC_FILEPROP_ACCESSED = 1490;
constexpr UINT IDC_FILEPROP_READONLY = 1506;
constexpr UINT IDC_FILEPROP_HIDDEN = 1500;
constexpr UINT IDC_FILEPROP_ARCHIVE = 1489;
constexpr UINT IDC_FILEPROP_SYSTEM = 1507;
constexpr UINT IDC_FILEPROP_STATISTICS = 1501;
constexpr UINT IDC_FILEPROP_CATEGORY = 44063;
// The summary page's edits, in the record's order of texts.
inline constexpr UINT kFilePropertiesTextEdits[kFilePropertiesTextCount] = {1509, 1510, 1491, 1492, 1502, 1493, 1503, 1508};

// The general page's size text: bytes below 2 KB, else KB or MB with the bytes in brackets.
CString FormatFilePropertiesSize(ULONGLONG nSize);
// "2026年12月18日 09:05:00", in local time.
CString FormatFilePropertiesTime(const FILETIME& ft);
// The name of an object type's row: " |-" and the name of the type's insert command, or
// " |-ID:" and the id in six places. A floating type whose command text has no short part
// shows that text whole.
CString GetObjectTypeRowName(WORD wTypeId, BOOL bFloating);
// The statistics page's rows, name and value, in their order.
std::vector<std::pair<CString, LONG>> BuildFileStatisticsRows(const FILE_PROPERTIES& record);

// What a readable file gives the sheet: its size, times and attributes.
struct FILEPROPERTIESFILEINFO {
    ULONGLONG nSize = 0;
    FILETIME ftCreated{};
    FILETIME ftAccessed{};
    FILETIME ftModified{};
    DWORD dwAttributes = 0;
};
// FALSE when the file cannot be opened for reading.
BOOL ReadFilePropertiesFileInfo(LPCWSTR pszPath, FILEPROPERTIESFILEINFO* pInfo);

class CYFilePropertiesSheet : public CPropertySheet {
public:
    // The document handle is a host engine's (null in the program): kept for the pages, never
    // looked into.
    CYFilePropertiesSheet(LPCWSTR pszCaption, void* pDocument, FILE_PROPERTIES* pRecord, CWnd* pParentWnd = nullptr,
                          UINT iSelectPage = 0);
    ~CYFilePropertiesSheet() override;

    BOOL HasGeneralPage() const { return m_pGeneral != nullptr; }
    void* GetDocument() const { return m_pDocument; }

private:
    void* m_pDocument = nullptr;
    std::unique_ptr<CPropertyPage> m_pGeneral;  // null for a file that cannot be read
    std::unique_ptr<CPropertyPage> m_pStatistics;
    std::unique_ptr<CPropertyPage> m_pSummary;
};

std::unique_ptr<CPropertyPage> MakeFilePropertiesGeneralPage(FILE_PROPERTIES* pRecord);
std::unique_ptr<CPropertyPage> MakeFilePropertiesStatisticsPage(FILE_PROPERTIES* pRecord);
std::unique_ptr<CPropertyPage> MakeFilePropertiesSummaryPage(FILE_PROPERTIES* pRecord);

// Runs the sheet over the record; after OK writes the file's attributes (a failure is shown)
// and returns 1, else 0.
int ShowFilePropertiesSheet(FILE_PROPERTIES* pRecord);
// The same under a caption, for a document handle and owner of the caller's.
int RunFilePropertiesSheet(LPCWSTR pszCaption, void* pDocument, FILE_PROPERTIES* pRecord, CWnd* pParentWnd);
