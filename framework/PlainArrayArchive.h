/*
 * Moves an array through an archive as a count followed by the elements' raw bytes, so the memory
 * layout of T is also the stored layout.
 */
#pragma once
// The archive half of CPlainArray, for the sources that read or write arrays.

#include "framework/PlainArray.h"
#include "platform/base/Archive.h"

// A piece of elements read at a time.
constexpr int kPlainArrayLoadPiece = 4096;

template <typename T>
void CPlainArray<T>::LoadRaw(CArchive& ar)
{
    if (!ar.IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly, ar.m_strFileName);
    const ULONGLONG nCount = ar.ReadCount();
    // Sizes are int, so a larger count is refused here, before SetSize(0) drops the present
    // contents.
    if (nCount > static_cast<ULONGLONG>(INT_MAX))
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    SetSize(0);
    const int nTotal = static_cast<int>(nCount);
    int nDone = 0;
    while (nDone < nTotal) {
        const int nPiece = std::min(nTotal - nDone, kPlainArrayLoadPiece);
        // Growing may move the block, so m_pData is read again for each piece. A count of 10000
        // arrives as 4096, 4096 and 1808 elements.
        SetSize(nDone + nPiece);
        const UINT nBytes = static_cast<UINT>(sizeof(T) * static_cast<size_t>(nPiece));
        if (ar.Read(m_pData + nDone, nBytes) != nBytes) {
            SetSize(0);
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
        }
        nDone += nPiece;
    }
}

template <typename T>
void CPlainArray<T>::StoreRaw(CArchive& ar) const
{
    if (!ar.IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly, ar.m_strFileName);
    ar.WriteCount(static_cast<DWORD_PTR>(m_nSize));
    if (m_nSize > 0)
        ar.Write(m_pData, static_cast<UINT>(sizeof(T) * static_cast<size_t>(m_nSize)));
}
