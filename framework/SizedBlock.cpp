/*
 * Reads and writes length-prefixed blocks, once for easy files and once for archives. The
 * easy-file functions report a short read by returning FALSE, and the plain-file functions wrap
 * their file in a temporary stream and call them. The archive functions throw instead, so their
 * return value is TRUE whenever they return.
 */
#include "framework/SizedBlock.h"

#include <algorithm>

#include "framework/EasyFile.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

namespace sizedblock {

// The part of a block that does not fit is read and dropped in pieces of this size.
constexpr UINT kDropPiece = 4096;

} // namespace sizedblock

BOOL ReadSizedBlock(CEasyFile* pFile, void* pBuffer, int nCapacity)
{
    LONG nLength = 0;
    if (pFile->Read(&nLength, sizeof(nLength)) != sizeof(nLength))
        return FALSE;
    if (nLength <= 0)
        return TRUE;
    // A negative capacity counts as 0, because the cast to UINT would turn it into a huge one. A
    // block of 10 bytes with room for 4 keeps 4 and skips 6.
    const UINT nKeep = static_cast<UINT>(std::min<LONG>(nLength, std::max(nCapacity, 0)));
    if (pFile->Read(pBuffer, nKeep) != nKeep)
        return FALSE;
    const ULONGLONG nSkip = static_cast<ULONGLONG>(nLength) - nKeep;
    if (nSkip == 0)
        return TRUE;
    CFile* pAttached = pFile->GetFile();
    const ULONGLONG nPosition = pAttached->GetPosition();
    const ULONGLONG nLengthOfFile = pAttached->GetLength();
    pAttached->Seek(static_cast<LONGLONG>(nSkip), CFile::current);
    // The verdict comes from the position and length taken before the seek, not from the seek
    // itself: at position 8 of a 12-byte file, skipping 6 gives 14 and so FALSE.
    return nPosition + nSkip <= nLengthOfFile ? TRUE : FALSE;
}

BOOL WriteSizedBlock(CEasyFile* pFile, const void* pData, int nSize)
{
    // A negative size is stored as length 0, which reads back as an empty block.
    const LONG nLength = std::max(nSize, 0);
    pFile->Write(&nLength, sizeof(nLength));
    if (nLength > 0)
        pFile->Write(pData, static_cast<UINT>(nLength));
    return TRUE;
}

BOOL ReadSizedBlockFromFile(CFile* pFile, void* pBuffer, int nCapacity)
{
    CEasyFile stream(pFile);
    return ReadSizedBlock(&stream, pBuffer, nCapacity);
}

BOOL WriteSizedBlockToFile(CFile* pFile, const void* pData, int nSize)
{
    CEasyFile stream(pFile);
    return WriteSizedBlock(&stream, pData, nSize);
}

BOOL ReadSizedBlockFromArchive(CArchive& ar, void* pBuffer, UINT nCapacity)
{
    if (!ar.IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly, ar.m_strFileName);
    LONG nLength = 0;
    ar >> nLength;
    if (nLength < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    const UINT nKeep = std::min(static_cast<UINT>(nLength), nCapacity);
    if (ar.Read(pBuffer, nKeep) != nKeep)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    UINT nLeft = static_cast<UINT>(nLength) - nKeep;
    BYTE drop[sizedblock::kDropPiece];
    // The rest is read rather than sought over, so a truncated block is noticed: 9000 bytes left
    // go as 4096, 4096 and 808.
    while (nLeft > 0) {
        const UINT nPiece = std::min(nLeft, sizedblock::kDropPiece);
        if (ar.Read(drop, nPiece) != nPiece)
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
        nLeft -= nPiece;
    }
    return TRUE;
}

BOOL WriteSizedBlockToArchive(CArchive& ar, const void* pData, int nSize)
{
    if (!ar.IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly, ar.m_strFileName);
    const LONG nLength = std::max(nSize, 0);
    ar << nLength;
    if (nLength > 0)
        ar.Write(pData, static_cast<UINT>(nLength));
    return TRUE;
}
