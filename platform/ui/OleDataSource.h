#pragma once
// A data source for the clipboard: formats cached one after another, then put on the
// clipboard together in the order they were cached. Global blocks and metafiles are owned by
// the source until the clipboard takes them; a source that never reaches the clipboard frees
// them. No delayed rendering: every format holds its data when it is cached.

#include <vector>

#include "platform/base/WinTypes.h"

constexpr DWORD TYMED_HGLOBAL = 1;
constexpr DWORD TYMED_ENHMF = 64;

// What one cached format holds: a global block or an enhanced metafile.
struct STGMEDIUM {
    DWORD tymed = 0;
    HGLOBAL hGlobal = nullptr;
    HENHMETAFILE hEnhMetaFile = nullptr;
    void* pUnkForRelease = nullptr;
};

class COleDataSource {
public:
    COleDataSource() = default;
    ~COleDataSource();
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // The source takes the block; a format cached twice keeps the newer data.
    void CacheGlobalData(UINT nFormat, HGLOBAL hGlobal);
    // TYMED_HGLOBAL or TYMED_ENHMF; the source takes the medium's handle. FALSE for another
    // medium or a format that does not suit it (a metafile only as CF_ENHMETAFILE).
    BOOL CacheData(UINT nFormat, STGMEDIUM* pMedium);
    int GetFormatCount() const { return static_cast<int>(m_arrItems.size()); }
    UINT GetFormat(int nIndex) const { return m_arrItems[static_cast<size_t>(nIndex)].nFormat; }

    // Empties the clipboard and puts every cached format there; the clipboard then owns the
    // data and the source is empty. FALSE when the clipboard could not be opened: the source
    // keeps its data and the clipboard is as it was.
    [[nodiscard]] BOOL SetClipboard(HWND hWndOwner = nullptr);
    // Frees everything cached.
    void Empty();

private:
    struct Item {
        UINT nFormat = 0;
        STGMEDIUM medium;
    };
    static void Free(Item& item);
    void Replace(UINT nFormat, const STGMEDIUM& medium);

    std::vector<Item> m_arrItems;  // owned: the handles are freed unless the clipboard took them
};
