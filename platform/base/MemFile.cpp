/*
 * Keeps a file's contents in one memory block and moves a position and a length over it, while a
 * third number holds the block's capacity. Writes and length changes call GrowFile when they pass
 * the capacity, and GrowFile reaches the allocator through the virtual Alloc and Realloc, so the
 * shared variant swaps malloc for a locked global handle and inherits the rest. An ownership flag
 * decides whether closing or replacing the block frees it. Length never passes capacity, but the
 * position may lie beyond the length after a seek.
 */
#include "platform/base/MemFile.h"

#include <cstdlib>
#include <cstring>

#include "platform/base/Exception.h"
#include "platform/base/Memory.h"
#include "platform/base/System.h"

IMPLEMENT_DYNAMIC(CMemFile, CFile)
IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* pBuffer, UINT nBufferSize, UINT nGrowBytes) { Attach(pBuffer, nBufferSize, nGrowBytes); }

CMemFile::~CMemFile()
{
    if (m_lpBuffer != nullptr && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = nullptr;
}

// With 100 bytes and grow size 0 the file has length 100 and cannot grow; with grow size 16 it has
// length 0 and 100 bytes of room. GrowFile leaves the ownership flag alone, so a block it has
// moved still belongs to the caller, who gets its current address from Detach.
void CMemFile::Attach(BYTE* pBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    if (m_lpBuffer != nullptr && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = pBuffer;
    m_nBufferSize = pBuffer != nullptr ? nBufferSize : 0;
    m_nGrowBytes = nGrowBytes;
    m_nPosition = 0;
    m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
    m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach()
{
    BYTE* pBuffer = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nFileSize = 0;
    m_nBufferSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
    return pBuffer;
}

BYTE* CMemFile::Alloc(SIZE_T nBytes) { return static_cast<BYTE*>(std::malloc(nBytes)); }

BYTE* CMemFile::Realloc(BYTE* pBlock, SIZE_T nBytes) { return static_cast<BYTE*>(std::realloc(pBlock, nBytes)); }

void CMemFile::Free(BYTE* pBlock) { std::free(pBlock); }

// With grow size 1024 and a block of 4096, a request for 4100 is raised to 6144 and gives 6 steps.
// A first request for 10 gives one step, 1024 bytes.
void CMemFile::GrowFile(SIZE_T nNewLen)
{
    if (nNewLen <= m_nBufferSize)
        return;
    // A fixed block cannot take more: the medium is full.
    if (m_nGrowBytes == 0)
        AfxThrowFileException(CFileException::diskFull, static_cast<LONG>(ERROR_DISK_FULL), m_strFileName);
    // Steps of the grow size, but at least half the block again, so that a file written in
    // small pieces is not copied over and over.
    SIZE_T nWanted = nNewLen;
    if (nWanted < m_nBufferSize + m_nBufferSize / 2)
        nWanted = m_nBufferSize + m_nBufferSize / 2;
    const SIZE_T nSteps = (nWanted + m_nGrowBytes - 1) / m_nGrowBytes;
    // The sum in the step count may wrap, so this test must come before nSteps is used for a size.
    if (nWanted > SIZE_MAX - m_nGrowBytes || nSteps > SIZE_MAX / m_nGrowBytes)
        AfxThrowMemoryException();
    const SIZE_T nNewBufferSize = nSteps * m_nGrowBytes;
    // The result stays in a local until it is known to be good: a failed Realloc leaves the old
    // block valid, and the file keeps its contents.
    BYTE* pNew = m_lpBuffer == nullptr ? Alloc(nNewBufferSize) : Realloc(m_lpBuffer, nNewBufferSize);
    if (pNew == nullptr)
        AfxThrowMemoryException();
    m_lpBuffer = pNew;
    m_nBufferSize = nNewBufferSize;
}

ULONGLONG CMemFile::GetPosition() const { return m_nPosition; }

// A position past the end is accepted and changes no length; Read then returns 0 and Write fills
// the gap. A refused seek throws before the position is touched.
ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG nBase = 0;
    if (nFrom == current)
        nBase = static_cast<LONGLONG>(m_nPosition);
    else if (nFrom == end)
        nBase = static_cast<LONGLONG>(m_nFileSize);
    else if (nFrom != begin)
        AfxThrowFileException(CFileException::badSeek, static_cast<LONG>(ERROR_INVALID_PARAMETER), m_strFileName);
    const LONGLONG nNew = nBase + lOff;
    if (nNew < 0 || (lOff > 0 && nNew < nBase))
        AfxThrowFileException(CFileException::badSeek, static_cast<LONG>(ERROR_NEGATIVE_SEEK), m_strFileName);
    m_nPosition = static_cast<SIZE_T>(nNew);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    if (dwNewLen > SIZE_MAX / 2)
        AfxThrowMemoryException();
    const auto nNewLen = static_cast<SIZE_T>(dwNewLen);
    if (nNewLen > m_nBufferSize)
        GrowFile(nNewLen);
    // The added range may still hold bytes from a time when the file was longer, since shrinking
    // keeps the block, so it is cleared here.
    if (nNewLen > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, nNewLen - m_nFileSize);
    if (m_nPosition > nNewLen)
        m_nPosition = nNewLen;
    m_nFileSize = nNewLen;
}

ULONGLONG CMemFile::GetLength() const { return m_nFileSize; }

UINT CMemFile::Read(void* pBuffer, UINT nCount)
{
    if (nCount == 0 || m_nPosition >= m_nFileSize)
        return 0;
    const SIZE_T nLeft = m_nFileSize - m_nPosition;
    // Compared in SIZE_T before narrowing, because more may be left than a UINT can hold.
    const UINT nRead = nLeft < nCount ? static_cast<UINT>(nLeft) : nCount;
    std::memcpy(pBuffer, m_lpBuffer + m_nPosition, nRead);
    m_nPosition += nRead;
    return nRead;
}

// Growth comes first, so when GrowFile throws, the position and length are unchanged. With length
// 10 and position 15, writing 3 bytes clears 10 to 14, fills 15 to 17 and makes the length 18.
void CMemFile::Write(const void* pBuffer, UINT nCount)
{
    if (nCount == 0)
        return;
    if (m_nPosition > SIZE_MAX / 2)
        AfxThrowMemoryException();
    const SIZE_T nEnd = m_nPosition + nCount;
    if (nEnd > m_nBufferSize)
        GrowFile(nEnd);
    // A seek past the end leaves a gap that reads as zeros.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, pBuffer, nCount);
    m_nPosition = nEnd;
    if (m_nPosition > m_nFileSize)
        m_nFileSize = m_nPosition;
}

void CMemFile::Abort() { Close(); }

void CMemFile::Flush() {}

// The grow size survives, so a file that can grow may be written again and then allocates a block
// of its own.
void CMemFile::Close()
{
    if (m_lpBuffer != nullptr && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
}

CFile* CMemFile::Duplicate() const { AfxThrowNotSupportedException(); }

void CMemFile::LockRange(ULONGLONG, ULONGLONG) { AfxThrowNotSupportedException(); }

void CMemFile::UnlockRange(ULONGLONG, ULONGLONG) { AfxThrowNotSupportedException(); }

// Direct access to the block. A read moves the position at once, while a write only makes room and
// needs a later bufferCommit with the count really written. With length 10 and position 7, a read
// of 8 returns 3 and leaves the position at 10.
UINT CMemFile::GetBufferPtr(UINT nCommand, UINT nCount, void** ppBufStart, void** ppBufMax)
{
    if (nCommand == bufferCheck)
        return bufferDirect;
    if (nCommand == bufferCommit) {
        // The caller wrote nCount bytes at the position.
        m_nPosition += nCount;
        if (m_nPosition > m_nFileSize)
            m_nFileSize = m_nPosition;
        return 0;
    }
    if (nCommand == bufferWrite && m_nPosition + nCount > m_nBufferSize)
        GrowFile(m_nPosition + nCount);
    SIZE_T nAvailable = 0;
    if (nCommand == bufferRead)
        nAvailable = m_nPosition < m_nFileSize ? m_nFileSize - m_nPosition : 0;
    else
        nAvailable = m_nPosition < m_nBufferSize ? m_nBufferSize - m_nPosition : 0;
    const UINT nGiven = nAvailable < nCount ? static_cast<UINT>(nAvailable) : nCount;
    if (ppBufStart != nullptr)
        *ppBufStart = m_lpBuffer + m_nPosition;
    if (ppBufMax != nullptr)
        *ppBufMax = m_lpBuffer + m_nPosition + nGiven;
    if (nCommand == bufferRead)
        m_nPosition += nGiven;
    return nGiven;
}

CSharedFile::CSharedFile(UINT nAllocFlags, UINT nGrowBytes) : CMemFile(nGrowBytes), m_nAllocFlags(nAllocFlags) {}

CSharedFile::~CSharedFile()
{
    // The base would free the block through the locked address; the handle goes here.
    if (m_lpBuffer != nullptr && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = nullptr;
}

HGLOBAL CSharedFile::DetachFitted()
{
    // Taken first, because Detach sets the length to 0.
    const SIZE_T nLength = static_cast<SIZE_T>(GetLength());
    HGLOBAL hBlock = Detach();
    if (hBlock == nullptr)
        return nullptr;
    // After 5000 bytes written in one call with grow size 4096 the block is 8192 bytes; this makes
    // GlobalSize report 5000. On failure the old handle is still valid and is returned.
    if (HGLOBAL hExact = ::GlobalReAlloc(hBlock, nLength, GMEM_MOVEABLE))
        hBlock = hExact;
    return hBlock;
}

HGLOBAL CSharedFile::Detach()
{
    HGLOBAL hMem = m_hGlobalMemory;
    // Gives back the one lock that Alloc, Realloc or SetHandle took.
    if (hMem != nullptr)
        GlobalUnlock(hMem);
    m_hGlobalMemory = nullptr;
    m_lpBuffer = nullptr;
    m_nFileSize = 0;
    m_nBufferSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
    return hMem;
}

void CSharedFile::SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow)
{
    // Must run before the handle is replaced, since Free works on m_hGlobalMemory and not on the
    // address it is passed.
    if (m_lpBuffer != nullptr && m_bAutoDelete)
        Free(m_lpBuffer);
    m_hGlobalMemory = hGlobalMemory;
    m_lpBuffer = static_cast<BYTE*>(GlobalLock(hGlobalMemory));
    m_nBufferSize = m_lpBuffer != nullptr ? GlobalSize(hGlobalMemory) : 0;
    m_nFileSize = m_nBufferSize;
    m_nPosition = 0;
    m_bAllowGrow = bAllowGrow;
    // One argument settles both ownership and growth: with FALSE the caller keeps the block, and a
    // write past its end throws diskFull.
    m_bAutoDelete = bAllowGrow;
    if (!bAllowGrow)
        m_nGrowBytes = 0;
}

BYTE* CSharedFile::Alloc(SIZE_T nBytes)
{
    m_hGlobalMemory = GlobalAlloc(m_nAllocFlags | GMEM_MOVEABLE, nBytes);
    return m_hGlobalMemory != nullptr ? static_cast<BYTE*>(GlobalLock(m_hGlobalMemory)) : nullptr;
}

BYTE* CSharedFile::Realloc(BYTE* pBlock, SIZE_T nBytes)
{
    if (pBlock == nullptr || m_hGlobalMemory == nullptr)
        return Alloc(nBytes);
    // The block is unlocked for the resize and locked again on both outcomes, so the file holds
    // one lock throughout and m_lpBuffer stays usable after a failure.
    GlobalUnlock(m_hGlobalMemory);
    HGLOBAL hNew = GlobalReAlloc(m_hGlobalMemory, nBytes, GMEM_MOVEABLE);
    if (hNew == nullptr) {
        GlobalLock(m_hGlobalMemory);
        return nullptr;
    }
    // A movable block keeps its handle, but a fixed block given to SetHandle is its own handle,
    // which changes when the block moves.
    m_hGlobalMemory = hNew;
    return static_cast<BYTE*>(GlobalLock(m_hGlobalMemory));
}

void CSharedFile::Free(BYTE* /*pBlock*/)
{
    if (m_hGlobalMemory == nullptr)
        return;
    GlobalUnlock(m_hGlobalMemory);
    GlobalFree(m_hGlobalMemory);
    m_hGlobalMemory = nullptr;
}
