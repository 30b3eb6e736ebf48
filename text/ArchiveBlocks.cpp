/*
 * Helpers for reading and writing counted data in an archive, which check a stored size before it
 * is used. The readers rest on ReadArchiveExact, which turns a short read into an exception, so a
 * caller never goes on with half-filled data.
 */
#include "text/ArchiveBlocks.h"

#include <algorithm>

#include "framework/ObjectEx.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

namespace archive_blocks {
constexpr UINT kSkipPiece = 4096;
} // namespace archive_blocks

ULONGLONG GetArchiveBytesLeft(CArchive& ar)
{
    return ar.GetBytesLeft();
}

void RequireArchiveRecords(CArchive& ar, ULONGLONG nCount, UINT nMinRecordBytes)
{
    if (nCount == 0)
        return;
    const ULONGLONG nLeft = GetArchiveBytesLeft(ar);
    // Dividing avoids the overflow that multiplying count by size could bring. With 10 bytes left
    // and 4-byte records, 10 / 4 = 2, so a count of 3 throws.
    if (nMinRecordBytes == 0 || nCount > nLeft / nMinRecordBytes)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
}

void ReadArchiveExact(CArchive& ar, void* pBuffer, UINT nBytes)
{
    if (nBytes == 0)
        return;
    if (ar.Read(pBuffer, nBytes) != nBytes)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
}

void SkipArchiveBytes(CArchive& ar, ULONGLONG nBytes)
{
    BYTE scratch[archive_blocks::kSkipPiece];
    while (nBytes > 0) {
        const UINT nPiece = static_cast<UINT>(std::min<ULONGLONG>(nBytes, archive_blocks::kSkipPiece));
        ReadArchiveExact(ar, scratch, nPiece);
        nBytes -= nPiece;
    }
}

UINT ReadSizedBlock(CArchive& ar, void* pBuffer, UINT nCapacity)
{
    LONG nSize = 0;
    ar >> nSize;
    // Checked before the cast below, which would turn -1 into a huge unsigned size.
    if (nSize < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    // A block of 12 bytes read into a capacity of 8 gives 8 bytes and skips 4, leaving the archive
    // at the next value.
    const UINT nTake = std::min(static_cast<UINT>(nSize), nCapacity);
    ReadArchiveExact(ar, pBuffer, nTake);
    SkipArchiveBytes(ar, static_cast<ULONGLONG>(nSize) - nTake);
    return nTake;
}

void WriteSizedBlock(CArchive& ar, const void* pData, UINT nBytes)
{
    ar << static_cast<LONG>(nBytes);
    if (nBytes > 0)
        ar.Write(pData, nBytes);
}

void LoadTableFromArchive(CObjectEx& table, CArchive& ar)
{
    if (ar.IsLoading())
        (void)table.Load(ar);
    else
        (void)table.Save(ar);
}
