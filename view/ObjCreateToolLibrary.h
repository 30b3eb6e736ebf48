#pragma once
// The graphic library item the creation tool places with a click: the checks of its trailer
// and information block, and the object read from its data.

#include <cstddef>

#include "graphics/LibraryItemInfo.h"
#include "platform/base/WinTypes.h"

class CDocData;
class CDrawableObj;
class CRichTextObj;

// The document's table switches while item data is written or read: references by table
// index off, references by full record on, so the data carries what it refers to.
class CSelfContainedTablesScope {
public:
    explicit CSelfContainedTablesScope(CDocData* pDocData);
    ~CSelfContainedTablesScope();
    CSelfContainedTablesScope(const CSelfContainedTablesScope&) = delete;
    CSelfContainedTablesScope& operator=(const CSelfContainedTablesScope&) = delete;

private:
    CDocData* m_pDocData;
    int m_nIndex = 0;
    int m_nInline = 0;
};

// The clipboard format that marks the item's data while it is read ("qvh", "kvh", "lqh",
// without case); 0 for any other extension.
UINT LibraryItemFormatOfPath(LPCWSTR pszPath);
// The object of the item, made for the container's document and not yet on a page; null when
// the item cannot be read. The import version, the paste format and the document's table
// switches are put back afterwards whatever happens.
CDrawableObj* ReadLibraryItemObject(const BYTE* pFile, size_t nSize, UINT nFormat, CRichTextObj* pContainer);
