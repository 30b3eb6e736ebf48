#pragma once
// The object behind an enhanced metafile handle and a bounds-checked view of one record.
// Only the drawing layer includes this header.

#include <cstring>
#include <vector>

#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/GdiHandleTable.h"

class CEnhMetaFileData : public CGdiObjectData {
public:
    CEnhMetaFileData() : CGdiObjectData(OBJ_ENHMETAFILE) {}

    std::vector<BYTE> m_arrBits;  // the whole metafile, checked on load
    ENHMETAHEADER m_header{};     // zero-filled past the file's header size
};

CEnhMetaFileData* LookupEnhMetaFile(HENHMETAFILE hEmf);
// Checks the header of a metafile in bytes; the header is copied out when it is sound.
bool ParseEnhMetaHeader(const BYTE* pData, std::size_t nSize, ENHMETAHEADER* pHeader);

// One record. Reads past the record's end give false or zero and never touch memory beyond it.
class CEmfRecord {
public:
    CEmfRecord(const BYTE* pData, DWORD nSize) : m_pData(pData), m_nSize(nSize) {}

    DWORD Type() const { return U32(0); }
    DWORD Size() const { return m_nSize; }
    const BYTE* Data() const { return m_pData; }
    bool Has(std::size_t nOffset, std::size_t nBytes) const
    {
        return nOffset <= m_nSize && nBytes <= m_nSize - nOffset;
    }
    // An array of nCount items of nItemSize bytes at nOffset, without overflow.
    bool HasArray(std::size_t nOffset, std::size_t nCount, std::size_t nItemSize) const
    {
        return nOffset <= m_nSize && nCount <= (m_nSize - nOffset) / nItemSize;
    }
    template <typename T>
    T Read(std::size_t nOffset) const
    {
        T value{};
        if (Has(nOffset, sizeof(T)))
            std::memcpy(&value, m_pData + nOffset, sizeof(T));
        return value;
    }
    DWORD U32(std::size_t nOffset) const { return Read<DWORD>(nOffset); }
    LONG I32(std::size_t nOffset) const { return Read<LONG>(nOffset); }

private:
    const BYTE* m_pData;
    DWORD m_nSize;
};
