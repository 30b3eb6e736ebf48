/*
 * Reads stored counts, names and positions with checks against what is left of the stream.
 * PgReadShortName relies on PgReadCount, which relies on PgBytesLeft. A failed check leaves as an
 * archive exception, so callers need not test results.
 */
#include "Pg/PgStream.h"

#include <algorithm>
#include <cstring>

#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

ULONGLONG PgPosition(CEasyFile* pFile)
{
    CFile* pRaw = pFile->GetFile();
    return pRaw != nullptr ? pRaw->GetPosition() : 0;
}

ULONGLONG PgBytesLeft(CEasyFile* pFile)
{
    CFile* pRaw = pFile->GetFile();
    if (pRaw == nullptr)
        return 0;
    const ULONGLONG nPosition = pRaw->GetPosition();
    ULONGLONG nEnd = pRaw->GetLength();
    const ULONGLONG nRecordEnd = GetStoredRecordEnd();
    // A record end of 0, or one already passed, sets no limit; then the length of the stream alone
    // counts.
    if (nRecordEnd != 0 && nRecordEnd >= nPosition)
        nEnd = std::min(nEnd, nRecordEnd);
    return nPosition < nEnd ? nEnd - nPosition : 0;
}

void PgSeekTo(CEasyFile* pFile, ULONGLONG nPosition)
{
    CFile* pRaw = pFile->GetFile();
    if (pRaw == nullptr || nPosition > pRaw->GetLength())
        AfxThrowArchiveException(CArchiveException::endOfFile);
    pRaw->Seek(static_cast<LONGLONG>(nPosition), CFile::begin);
}

LONG PgReadCount(CEasyFile* pFile, UINT nItemBytes)
{
    const LONG nCount = pFile->ReadLong();
    // The product is formed in 64 bits so that it cannot wrap, and an item size of 0 counts as 1
    // so that the limit still holds.
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) * std::max<UINT>(nItemBytes, 1) > PgBytesLeft(pFile))
        AfxThrowArchiveException(CArchiveException::badIndex);
    return nCount;
}

void PgReadShortName(CEasyFile* pFile, char* pszOut, int nCapacity)
{
    const LONG nLength = PgReadCount(pFile, 1);
    // With a capacity of 16 and a length of 20, 15 bytes are read and 5 skipped.
    const LONG nKept = std::min<LONG>(nLength, nCapacity - 1);
    std::memset(pszOut, 0, static_cast<size_t>(nCapacity));
    if (nKept > 0 && pFile->Read(pszOut, static_cast<UINT>(nKept)) != static_cast<UINT>(nKept))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    if (nLength > nKept)
        PgSeekTo(pFile, PgPosition(pFile) + static_cast<ULONGLONG>(nLength - nKept));
}
