#pragma once
// The record the file properties sheet takes: the document file's path and attributes, the
// summary texts and the statistics. The caller owns it and the two maps it points to; the
// dialog library's export of the sheet takes the same record.

#include <cstddef>

#include "platform/base/WinTypes.h"

class CMapWordToOb;

constexpr int kFilePropertiesPathChars = 260;
constexpr int kFilePropertiesTextCount = 8;
// The room each summary text has, terminator included, in the record's order of texts.
inline constexpr int kFilePropertiesTextChars[kFilePropertiesTextCount] = {128, 128, 64, 64, 128, 128, 128, 64};

struct FILE_PROPERTIES {
    BYTE abReserved[520] = {};
    WCHAR szPath[kFilePropertiesPathChars] = {};
    DWORD dwAttributes = 0;
    DWORD dwReserved = 0;
    WCHAR szTitle[256] = {};
    WCHAR szSubject[256] = {};
    WCHAR szAuthor[128] = {};
    WCHAR szOrganization[128] = {};
    WCHAR szReserved[256] = {};
    WCHAR szKeywords[256] = {};
    WCHAR szComments[256] = {};
    WCHAR szHyperlinkBase[256] = {};
    WCHAR szTemplate[128] = {};
    LONG nPages = 0;
    LONG nParagraphs = 0;
    LONG nLines = 0;
    LONG nWords = 0;
    LONG nCharacters = 0;  // spaces included
    LONG nSpaces = 0;
    LONG nEmbeddedObjects = 0;
    LONG nFloatingObjects = 0;
    // Type id to count (the count held as the pointer's value); null or empty for none.
    CMapWordToOb* pEmbeddedCounts = nullptr;
    CMapWordToOb* pFloatingCounts = nullptr;
};
static_assert(offsetof(FILE_PROPERTIES, szPath) == 520 && offsetof(FILE_PROPERTIES, dwAttributes) == 1040);
static_assert(offsetof(FILE_PROPERTIES, szTitle) == 1048 && offsetof(FILE_PROPERTIES, szOrganization) == 2328);
static_assert(offsetof(FILE_PROPERTIES, szKeywords) == 3096 && offsetof(FILE_PROPERTIES, szTemplate) == 4632);
static_assert(offsetof(FILE_PROPERTIES, nPages) == 4888 && offsetof(FILE_PROPERTIES, nFloatingObjects) == 4916);
// The two map slots are pointers of this platform: 8 bytes each.
static_assert(offsetof(FILE_PROPERTIES, pEmbeddedCounts) == 4920 && sizeof(FILE_PROPERTIES) == 4936);

// The record's summary texts by index: title, subject, author, organisation, keywords,
// comments, hyperlink base, template.
inline WCHAR* GetFilePropertiesText(FILE_PROPERTIES& record, int nIndex)
{
    WCHAR* arrTexts[kFilePropertiesTextCount] = {record.szTitle,    record.szSubject,  record.szAuthor,
                                                 record.szOrganization, record.szKeywords, record.szComments,
                                                 record.szHyperlinkBase, record.szTemplate};
    return nIndex >= 0 && nIndex < kFilePropertiesTextCount ? arrTexts[nIndex] : nullptr;
}
