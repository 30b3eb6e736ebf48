#pragma once
// One laid-out row of an editable text: its character count with the row flags, its height
// and its ascent (the distance from the row top to the baseline), in document units. Rows
// are 12-byte records from a private heap that lives while any row does.

#include "platform/base/WinTypes.h"

constexpr DWORD ROW_COUNT_MASK = 0x007FFFFF;
constexpr DWORD ROW_LAST = 0x03000000;
constexpr DWORD ROW_LAST_LOW = 0x01000000;
constexpr DWORD ROW_LAST_HIGH = 0x02000000;
constexpr DWORD ROW_PARA_END = 0x04000000;
constexpr DWORD ROW_PARA_START = 0x08000000;
constexpr DWORD ROW_DIRTY = 0x40000000;
// The flag bits a new count keeps.
constexpr DWORD ROW_KEPT_BITS = 0x3F000000;

class CTextRowPool;

class CTextEditRow {
public:
    // From the editable text's row heap; the new-handler is asked and the allocation retried
    // while it reports success, so a row is always had or the handler's exception propagates.
    static CTextEditRow* New(DWORD dwFlags, int nHeight, int nAscent);
    static void Delete(CTextEditRow* pRow);
    static int GetLiveCount();
    static CTextRowPool& GetPool();

    int GetCount() const { return static_cast<int>(m_dwFlags & ROW_COUNT_MASK); }
    // Keeps bits 24-29 and marks the row dirty.
    void SetCount(int nCount);
    BOOL Has(DWORD dwFlag) const { return (m_dwFlags & dwFlag) != 0; }
    void Set(DWORD dwFlag) { m_dwFlags |= dwFlag; }
    void Clear(DWORD dwFlag) { m_dwFlags &= ~dwFlag; }

    DWORD m_dwFlags = 0;
    LONG m_nHeight = 0;
    LONG m_nAscent = 0;
};
static_assert(sizeof(CTextEditRow) == 12, "rows are 12-byte records");

// A private heap of 12-byte rows: made by the first allocation, destroyed when its last live
// row is freed. Each kind of text keeps its rows in a pool of its own.
class CTextRowPool {
public:
    CTextEditRow* New(DWORD dwFlags, int nHeight, int nAscent);
    void Delete(CTextEditRow* pRow);
    int GetLiveCount() const { return m_nLiveRows; }
    BOOL HasHeap() const { return m_hHeap != nullptr ? TRUE : FALSE; }

private:
    void* Allocate();

    HANDLE m_hHeap = nullptr;
    int m_nLiveRows = 0;
};
