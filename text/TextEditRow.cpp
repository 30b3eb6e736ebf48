/*
 * Hands out and frees the small row records of laid-out text. Rows come from one static pool,
 * which creates its heap on the first allocation and destroys it with the last live row, so every
 * row must go back through Delete exactly once.
 */
#include "text/TextEditRow.h"

#include <new>

#include "platform/base/Memory.h"

void* CTextRowPool::Allocate()
{
    for (;;) {
        if (m_hHeap == nullptr)
            m_hHeap = ::HeapCreate(0, 0, 0);
        void* p = m_hHeap != nullptr ? ::HeapAlloc(m_hHeap, 0, sizeof(CTextEditRow)) : nullptr;
        if (p != nullptr)
            return p;
        // The new-handler frees memory and returns, or throws; without one there is no row.
        const std::new_handler pfnHandler = std::get_new_handler();
        if (pfnHandler == nullptr)
            throw std::bad_alloc();
        pfnHandler();
    }
}

CTextEditRow* CTextRowPool::New(DWORD dwFlags, int nHeight, int nAscent)
{
    auto* pRow = static_cast<CTextEditRow*>(Allocate());
    // HeapAlloc leaves the memory unset and no constructor runs, so each field is assigned here.
    pRow->m_dwFlags = dwFlags;
    pRow->m_nHeight = nHeight;
    pRow->m_nAscent = nAscent;
    ++m_nLiveRows;
    return pRow;
}

void CTextRowPool::Delete(CTextEditRow* pRow)
{
    if (pRow == nullptr)
        return;
    ::HeapFree(m_hHeap, 0, pRow);
    if (--m_nLiveRows == 0) {
        ::HeapDestroy(m_hHeap);
        m_hHeap = nullptr;
    }
}

CTextRowPool& CTextEditRow::GetPool()
{
    static CTextRowPool s_pool;
    return s_pool;
}

CTextEditRow* CTextEditRow::New(DWORD dwFlags, int nHeight, int nAscent)
{
    return GetPool().New(dwFlags, nHeight, nAscent);
}

void CTextEditRow::Delete(CTextEditRow* pRow)
{
    GetPool().Delete(pRow);
}

int CTextEditRow::GetLiveCount()
{
    return GetPool().GetLiveCount();
}

void CTextEditRow::SetCount(int nCount)
{
    // For example, flags 0x08000005 with a new count of 7 become 0x48000007.
    m_dwFlags = (m_dwFlags & ROW_KEPT_BITS) | (static_cast<DWORD>(nCount) & ROW_COUNT_MASK) | ROW_DIRTY;
}
