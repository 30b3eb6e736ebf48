/*
 * Holds one handle per format until SetClipboard passes the handles on. Both cache methods build a
 * STGMEDIUM with a single handle and store it through Replace, which keeps a repeated format at
 * its first place. Whoever holds a handle frees it: Empty frees what is still here, and a handle
 * that was passed on is cleared first.
 */
#include "platform/ui/OleDataSource.h"

#include "platform/base/Memory.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/Clipboard.h"

COleDataSource::~COleDataSource()
{
    Empty();
}

void COleDataSource::Free(Item& item)
{
    if (item.medium.hGlobal != nullptr)
        ::GlobalFree(item.medium.hGlobal);
    if (item.medium.hEnhMetaFile != nullptr)
        ::DeleteEnhMetaFile(item.medium.hEnhMetaFile);
    item.medium = STGMEDIUM{};
}

void COleDataSource::Empty()
{
    for (Item& item : m_arrItems)
        Free(item);
    m_arrItems.clear();
}

void COleDataSource::Replace(UINT nFormat, const STGMEDIUM& medium)
{
    for (Item& item : m_arrItems) {
        if (item.nFormat == nFormat) {
            Free(item);
            item.medium = medium;
            return;
        }
    }
    m_arrItems.push_back(Item{nFormat, medium});
}

void COleDataSource::CacheGlobalData(UINT nFormat, HGLOBAL hGlobal)
{
    STGMEDIUM medium;
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = hGlobal;
    Replace(nFormat, medium);
}

BOOL COleDataSource::CacheData(UINT nFormat, STGMEDIUM* pMedium)
{
    if (pMedium == nullptr)
        return FALSE;
    STGMEDIUM medium;
    medium.tymed = pMedium->tymed;
    if (pMedium->tymed == TYMED_HGLOBAL && pMedium->hGlobal != nullptr)
        medium.hGlobal = pMedium->hGlobal;
    else if (pMedium->tymed == TYMED_ENHMF && nFormat == CF_ENHMETAFILE && pMedium->hEnhMetaFile != nullptr)
        medium.hEnhMetaFile = pMedium->hEnhMetaFile;
    else
        return FALSE;
    // Ownership moves here: after TRUE the caller must not free the handle, after FALSE it is
    // still the caller's.
    Replace(nFormat, medium);
    return TRUE;
}

BOOL COleDataSource::SetClipboard(HWND hWndOwner)
{
    if (!::OpenClipboard(hWndOwner))
        return FALSE;
    ::EmptyClipboard();
    for (Item& item : m_arrItems) {
        HANDLE hData = item.medium.hGlobal != nullptr ? static_cast<HANDLE>(item.medium.hGlobal)
                                                      : static_cast<HANDLE>(item.medium.hEnhMetaFile);
        // A successful SetClipboardData makes the clipboard the owner, so the handle is cleared
        // and the Empty below frees just those that were refused.
        if (::SetClipboardData(item.nFormat, hData) != nullptr)
            item.medium = STGMEDIUM{};
    }
    ::CloseClipboard();
    Empty();
    return TRUE;
}
