/*
 * Implements a seekable byte stream over a movable memory window, with a spill store behind it
 * that is either a temporary file or a vector. The position is the window base plus the cursor,
 * and reads, writes and seeks stay in memory while their target lies inside the window. When it
 * does not, a seek writes changed bytes to the spill store before it reloads the window. The dirty
 * flag ties these steps together: while it is clear, the window's valid bytes match the spill
 * store and can be dropped without writing.
 */
#include "framework/ObselMemFile.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "framework/TempFileList.h"
#include "platform/base/Exception.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Memory.h"

IMPLEMENT_DYNAMIC(CObselMemFile, CFile)

namespace obselmemfile {

// The window is committed with this much slack behind its end.
constexpr UINT kWindowSlack = 64;

// The clamp keeps the result between 0 and the window size, so the keep size and the reload
// distance fit the window; 0x400000 at 0.5 gives 0x200000.
UINT RatioOf(UINT nWindow, double dRatio)
{
    const double dClamped = std::clamp(dRatio, 0.0, 1.0);
    return static_cast<UINT>(static_cast<double>(nWindow) * dClamped);
}

} // namespace obselmemfile

CObselMemFile::CObselMemFile() : CObselMemFile(kObselWindowDefault, kObselDefaultRatio, kObselDefaultRatio)
{
}

CObselMemFile::CObselMemFile(UINT nWindowSize, double dKeepRatio, double dReloadRatio)
    : m_nWindowSize(nWindowSize), m_dKeepRatio(dKeepRatio), m_dReloadRatio(dReloadRatio)
{
    OpenSpillFile();
}

CObselMemFile::~CObselMemFile()
{
    // The spill file is closed first, since Windows refuses to delete a file that is still open
    // without delete sharing. The name is empty when the spill lives in memory.
    m_fileSpill.Abort();
    if (m_szSpillName[0] != u'\0')
        DeleteFileW(m_szSpillName);
    if (m_pWindow != nullptr)
        VirtualFree(m_pWindow, 0, MEM_RELEASE);
}

void CObselMemFile::OpenSpillFile()
{
    m_pWindow = static_cast<BYTE*>(VirtualAlloc(nullptr, static_cast<SIZE_T>(m_nWindowSize) + obselmemfile::kWindowSlack,
                                                MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (m_pWindow == nullptr)
        AfxThrowMemoryException();
    m_nCursor = m_nValid = 0;
    m_nKeepSize = obselmemfile::RatioOf(m_nWindowSize, m_dKeepRatio);
    m_nReloadDistance = obselmemfile::RatioOf(m_nWindowSize, m_dReloadRatio);
    try {
        const CString strName = CreateUniqueTempFile(kTempPrefixGeneral);
        const int nLength = std::min(strName.GetLength(), MAX_PATH - 1);
        std::memcpy(m_szSpillName, strName.GetString(), static_cast<size_t>(nLength) * sizeof(WCHAR));
        m_szSpillName[nLength] = u'\0';
        CFileException error;
        if (!m_fileSpill.Open(m_szSpillName, CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary, &error))
            AfxThrowFileException(error.m_cause, error.m_lOsError, m_szSpillName);
    } catch (CFileException* e) {
        // No temporary file: the stream keeps what would spill in memory.
        e->Delete();
        if (m_szSpillName[0] != u'\0')
            DeleteFileW(m_szSpillName);
        m_szSpillName[0] = u'\0';
        m_bSpillInMemory = true;
    } catch (...) {
        if (m_szSpillName[0] != u'\0')
            DeleteFileW(m_szSpillName);
        // The constructor is still running, so the destructor will not follow; the window has to
        // be released here or it would leak.
        VirtualFree(m_pWindow, 0, MEM_RELEASE);
        m_pWindow = nullptr;
        throw;
    }
    m_nBase = m_nSpillLength = 0;
}

void CObselMemFile::SpillWrite(ULONGLONG nOffset, const void* pData, UINT nCount)
{
    if (nCount == 0)
        return;
    if (m_bSpillInMemory) {
        // The maximum keeps a rewrite in the middle from cutting off the tail, and the resize
        // fills a gap before nOffset with zeros.
        ResizeSpillInMemory(std::max<ULONGLONG>(m_arrSpill.size(), nOffset + nCount));
        std::memcpy(m_arrSpill.data() + nOffset, pData, nCount);
    } else {
        m_fileSpill.Seek(static_cast<LONGLONG>(nOffset), CFile::begin);
        m_fileSpill.Write(pData, nCount);
    }
    m_nSpillLength = std::max(m_nSpillLength, nOffset + nCount);
}

UINT CObselMemFile::SpillRead(ULONGLONG nOffset, void* pBuffer, UINT nCount)
{
    if (nCount == 0 || nOffset >= m_nSpillLength)
        return 0;
    const UINT nAvailable = static_cast<UINT>(std::min<ULONGLONG>(nCount, m_nSpillLength - nOffset));
    if (m_bSpillInMemory) {
        std::memcpy(pBuffer, m_arrSpill.data() + nOffset, nAvailable);
        return nAvailable;
    }
    m_fileSpill.Seek(static_cast<LONGLONG>(nOffset), CFile::begin);
    UINT nDone = 0;
    // A single Read may return less than asked, so the loop goes on until the count is met or the
    // file gives nothing.
    while (nDone < nAvailable) {
        const UINT nRead = m_fileSpill.Read(static_cast<BYTE*>(pBuffer) + nDone, nAvailable - nDone);
        if (nRead == 0)
            break;
        nDone += nRead;
    }
    return nDone;
}

void CObselMemFile::SpillSetLength(ULONGLONG nLength)
{
    if (m_bSpillInMemory)
        ResizeSpillInMemory(nLength);
    else
        m_fileSpill.SetLength(nLength);
    m_nSpillLength = nLength;
}

void CObselMemFile::ResizeSpillInMemory(ULONGLONG nLength)
{
    if (nLength > m_arrSpill.max_size())
        AfxThrowMemoryException();
    try {
        m_arrSpill.resize(static_cast<size_t>(nLength));
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
}

void CObselMemFile::FlushWindow()
{
    if (!m_bDirty)
        return;
    SpillWrite(m_nBase, m_pWindow, m_nValid);
    m_bDirty = false;
}

void CObselMemFile::FillGapToCursor()
{
    if (m_nCursor <= m_nValid)
        return;
    std::memset(m_pWindow + m_nValid, 0, m_nCursor - m_nValid);
    m_nValid = m_nCursor;
    m_bDirty = true;
}

ULONGLONG CObselMemFile::GetPosition() const
{
    return m_nBase + m_nCursor;
}

ULONGLONG CObselMemFile::GetLength() const
{
    return std::max(m_nSpillLength, m_nBase + m_nValid);
}

ULONGLONG CObselMemFile::SeekTo(ULONGLONG nOffset)
{
    const ULONGLONG nPosition = GetPosition();
    if (nOffset == nPosition)
        return nPosition;
    if (nOffset >= m_nBase && nOffset <= m_nBase + m_nValid) {
        m_nCursor = static_cast<UINT>(nOffset - m_nBase);
        return nOffset;
    }
    FlushWindow();
    // The new window starts R bytes before the target so that short steps back stay in memory.
    // With R = 0x200000, target 0x900000 gives base 0x700000 and cursor 0x200000; targets up to R
    // give base 0. Past the end the cursor may exceed the valid bytes, yet it stays within the
    // window because R is at most W.
    const ULONGLONG nNewBase = nOffset > m_nReloadDistance ? nOffset - m_nReloadDistance : 0;
    const UINT nRead = SpillRead(nNewBase, m_pWindow, m_nWindowSize);
    m_nBase = nNewBase;
    m_nValid = nRead;
    m_nCursor = static_cast<UINT>(nOffset - nNewBase);
    return nOffset;
}

ULONGLONG CObselMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG nOrigin = 0;
    if (nFrom == CFile::current)
        nOrigin = static_cast<LONGLONG>(GetPosition());
    else if (nFrom == CFile::end)
        nOrigin = static_cast<LONGLONG>(GetLength());
    else if (nFrom != CFile::begin)
        AfxThrowFileException(CFileException::badSeek, -1, m_szSpillName);
    const LONGLONG nTarget = nOrigin + lOff;
    if (nTarget < 0)
        AfxThrowFileException(CFileException::badSeek, -1, m_szSpillName);
    return SeekTo(static_cast<ULONGLONG>(nTarget));
}

void CObselMemFile::SetLength(ULONGLONG dwNewLen)
{
    // The new end falls inside the window: the spill is cut at the base and the window alone holds
    // the rest. The cursor stays put, so it may now lie past the valid bytes, which Read and
    // FillGapToCursor allow for.
    if (dwNewLen > m_nBase && dwNewLen <= m_nBase + m_nValid) {
        SpillSetLength(m_nBase);
        m_nValid = static_cast<UINT>(dwNewLen - m_nBase);
        // The spill file no longer holds what the window keeps.
        m_bDirty = true;
        return;
    }
    // Growing empties the window below, so its changes must be written out first. When the new end
    // is at the base or before it, the window's bytes all lie past that end and are dropped.
    // Either way the position ends at the new length.
    if (dwNewLen > m_nBase + m_nValid)
        FlushWindow();
    SpillSetLength(dwNewLen);
    m_nBase = dwNewLen;
    m_nCursor = m_nValid = 0;
    m_bDirty = false;
}

void CObselMemFile::Write(const void* pBuffer, UINT nCount)
{
    if (nCount == 0)
        return;
    FillGapToCursor();
    const BYTE* pData = static_cast<const BYTE*>(pBuffer);
    // The sum is taken in 64 bits because two UINTs could wrap and pass the test.
    if (static_cast<ULONGLONG>(m_nCursor) + nCount <= m_nWindowSize) {
        std::memcpy(m_pWindow + m_nCursor, pData, nCount);
        m_nCursor += nCount;
        m_nValid = std::max(m_nValid, m_nCursor);
        m_bDirty = true;
        return;
    }
    // The front f bytes leave the window so that the newest K bytes stay in memory.
    const ULONGLONG nLeaving = static_cast<ULONGLONG>(m_nCursor) + nCount - m_nKeepSize;
    // With W = 8, K = 4 and cursor 6, writing 5 bytes makes 7 leave: the 6 before the cursor and 1
    // new one, while the last 4 stay. Writing 3 makes 5 leave: 1 old byte moves to the front and
    // the 3 new ones follow it. Both ways the cursor ends at K.
    if (nLeaving > m_nCursor) {
        if (m_bDirty)
            SpillWrite(m_nBase, m_pWindow, m_nCursor);
        SpillWrite(m_nBase + m_nCursor, pData, static_cast<UINT>(nLeaving - m_nCursor));
        std::memcpy(m_pWindow, pData + (nCount - m_nKeepSize), m_nKeepSize);
        m_nCursor = m_nValid = m_nKeepSize;
    } else {
        const UINT nFront = static_cast<UINT>(nLeaving);
        if (m_bDirty)
            SpillWrite(m_nBase, m_pWindow, nFront);
        std::memmove(m_pWindow, m_pWindow + nFront, m_nValid - nFront);
        std::memcpy(m_pWindow + (m_nCursor - nFront), pData, nCount);
        m_nValid = std::max(m_nValid - nFront, m_nCursor - nFront + nCount);
        m_nCursor = m_nCursor - nFront + nCount;
    }
    m_nBase += nLeaving;
    m_bDirty = true;
}

UINT CObselMemFile::Read(void* pBuffer, UINT nCount)
{
    if (nCount == 0)
        return 0;
    const UINT nInWindow = m_nValid > m_nCursor ? m_nValid - m_nCursor : 0;
    BYTE* pOut = static_cast<BYTE*>(pBuffer);
    if (nCount <= nInWindow) {
        std::memcpy(pOut, m_pWindow + m_nCursor, nCount);
        m_nCursor += nCount;
        return nCount;
    }
    const ULONGLONG nStart = GetPosition();
    std::memcpy(pOut, m_pWindow + m_nCursor, nInWindow);
    // What lies behind the window's valid bytes lives only in the spill file.
    const UINT nFromSpill = SpillRead(nStart + nInWindow, pOut + nInWindow, nCount - nInWindow);
    const UINT nDelivered = nInWindow + nFromSpill;
    // The part past the window went straight from the spill to the caller, so a long read is not
    // bound by the window size. The window catches up here, and is flushed first if it is dirty
    // and has to move.
    SeekTo(nStart + nDelivered);
    return nDelivered;
}

CFile* CObselMemFile::Duplicate() const
{
    AfxThrowNotSupportedException();
}

void CObselMemFile::LockRange(ULONGLONG /*dwPos*/, ULONGLONG /*dwCount*/)
{
    AfxThrowNotSupportedException();
}

void CObselMemFile::UnlockRange(ULONGLONG /*dwPos*/, ULONGLONG /*dwCount*/)
{
    AfxThrowNotSupportedException();
}

UINT CObselMemFile::GetBufferPtr(UINT /*nCommand*/, UINT /*nCount*/, void** /*ppBufStart*/, void** /*ppBufMax*/)
{
    return 0;
}
