#include "text/TextEditRow.h"

#include <new>

#include "platform/base/Memory.h"

namespace text_edit_row {

HANDLE g_hRowHeap = nullptr;
int g_nLiveRows = 0;

void* AllocRow()
{
    for (;;) {
        if (g_hRowHeap == nullptr)
            g_hRowHeap = ::HeapCreate(0, 0, 0);
        void* p = g_hRowHeap != nullptr ? ::HeapAlloc(g_hRowHeap, 0, sizeof(CTextEditRow)) : nullptr;
        if (p != nullptr)
            return p;
        // The new-handler frees memory and returns, or throws; without one there is no row.
        const std::new_handler pfnHandler = std::get_new_handler();
        if (pfnHandler == nullptr)
            throw std::bad_alloc();
        pfnHandler();
    }
}

} // namespace text_edit_row

CTextEditRow* CTextEditRow::New(DWORD dwFlags, int nHeight, int nAscent)
{
    auto* pRow = static_cast<CTextEditRow*>(text_edit_row::AllocRow());
    pRow->m_dwFlags = dwFlags;
    pRow->m_nHeight = nHeight;
    pRow->m_nAscent = nAscent;
    ++text_edit_row::g_nLiveRows;
    return pRow;
}

void CTextEditRow::Delete(CTextEditRow* pRow)
{
    if (pRow == nullptr)
        return;
    ::HeapFree(text_edit_row::g_hRowHeap, 0, pRow);
    if (--text_edit_row::g_nLiveRows == 0) {
        ::HeapDestroy(text_edit_row::g_hRowHeap);
        text_edit_row::g_hRowHeap = nullptr;
    }
}

int CTextEditRow::GetLiveCount()
{
    return text_edit_row::g_nLiveRows;
}

void CTextEditRow::SetCount(int nCount)
{
    m_dwFlags = (m_dwFlags & ROW_KEPT_BITS) | (static_cast<DWORD>(nCount) & ROW_COUNT_MASK) | ROW_DIRTY;
}
