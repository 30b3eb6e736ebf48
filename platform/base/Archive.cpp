/*
 * Moves values, raw bytes, counts, times and strings between a CFile and memory through one window
 * bounded by m_lpBufCur and m_lpBufMax. The inline operators of the class copy through that window
 * and come here, to FillBuffer or MakeStoreRoom, when it is too small. Over a file that hands out
 * direct buffers the same pointers run over the file's own bytes, so refilling and flushing branch
 * on m_bInPlace. Small writes wait in the window until it is full or flushed, and loading leaves
 * the file position ahead of the last value read; Flush or Close brings file and archive back in
 * step.
 */
#include "platform/base/Archive.h"

#include <climits>
#include <cstdlib>

#include "platform/base/CodePage.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/Time.h"

namespace {

// Stands where a 32-bit time would stand. As a signed value it is -2147483638, a moment in 1901,
// so ordinary 32-bit times do not collide with it.
constexpr DWORD kArchiveTime64Mark = 0x8000000A;
constexpr BYTE kArchiveStringMark = 0xFF;
// Sits in the slot of a WORD length, so the length 0xFFFE cannot be stored as a WORD.
constexpr WORD kArchiveUnicodeMark = 0xFFFE;
// Strings are read in pieces of this many units, so that a damaged length never allocates
// more than the data that is really there.
constexpr UINT kArchiveStringPiece = 0x8000;
// Longer stored strings than a CString can hold are damaged data.
constexpr ULONGLONG kArchiveMaxStringLength = 0x3FFFFFFF;

} // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_nMode(nMode), m_pFile(pFile), m_nBufSize(nBufSize), m_bUserBuf(lpBuf != nullptr ? TRUE : FALSE)
{
    if (m_nBufSize < kMinBufferSize) {
        // Too small for a value: the archive takes its own buffer instead.
        m_nBufSize = kMinBufferSize;
        // With this cleared the destructor frees the block allocated below and leaves the caller's
        // buffer alone.
        m_bUserBuf = FALSE;
        lpBuf = nullptr;
    }
    if (lpBuf == nullptr) {
        // An in-place archive gets this block too: RefillBuffer and Abort point back at it when no
        // file bytes are in use.
        lpBuf = std::malloc(static_cast<size_t>(m_nBufSize));
        if (lpBuf == nullptr)
            AfxThrowMemoryException();
    }
    m_lpBufStart = static_cast<BYTE*>(lpBuf);
    m_lpBufCur = m_lpBufStart;
    // Loading starts with nothing buffered; storing with the whole buffer free.
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
    if (pFile != nullptr)
        m_strFileName = pFile->GetFilePath();
    // Needs both the mode bit and a file that reports direct buffers; otherwise the bit has no
    // effect and bytes are copied through the buffer.
    m_bInPlace = (nMode & bInPlace) != 0 && pFile != nullptr &&
                 (pFile->GetBufferPtr(CFile::bufferCheck) & CFile::bufferDirect) != 0;
    // A storing archive in place asks for room at its first write.
    if (m_bInPlace && IsStoring())
        m_lpBufCur = m_lpBufMax = nullptr;
}

CArchive::~CArchive()
{
    // Skipped after Close or Abort, which clear m_pFile. A CException from the last flush is
    // caught because an exception that leaves a destructor ends the program.
    if (m_pFile != nullptr && !(m_nMode & bNoFlushOnDelete)) {
        try {
            Close();
        } catch (CException* e) {
            e->Delete();
            m_pFile = nullptr;
        }
    }
    if (!m_bUserBuf)
        std::free(m_lpBufStart);
}

BOOL CArchive::IsBufferEmpty() const
{
    // In place, pending bytes start at m_lpWindow. With no room open both pointers are null, so
    // they compare equal and the archive counts as empty.
    const BYTE* pPending = m_bInPlace ? m_lpWindow : m_lpBufStart;
    return (IsLoading() ? m_lpBufCur == m_lpBufMax : m_lpBufCur == pPending) ? TRUE : FALSE;
}

UINT CArchive::GetObjectSchema()
{
    // The schema is read once: a second call gets -1.
    const UINT nSchema = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return nSchema;
}

void CArchive::ThrowReadOnly() const { AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName); }

void CArchive::ThrowWriteOnly() const { AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName); }

void CArchive::ThrowEndOfFile() const { AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName); }

void CArchive::FlushStoreBuffer()
{
    if (m_bInPlace) {
        const UINT nPending = static_cast<UINT>(m_lpBufCur - m_lpWindow);
        // The window is forgotten before the commit, so even if that throws, no pointer into the
        // file's memory is left and the next write opens new room.
        m_lpWindow = m_lpBufCur = m_lpBufMax = nullptr;
        if (nPending != 0)
            (void)m_pFile->GetBufferPtr(CFile::bufferCommit, nPending);
        return;
    }
    const UINT nPending = static_cast<UINT>(m_lpBufCur - m_lpBufStart);
    if (nPending == 0)
        return;
    // An archive without a file still accepts small writes into its buffer; the error comes here,
    // once they have to go out.
    if (m_pFile == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    m_pFile->Write(m_lpBufStart, nPending);
    // Rewound after the write has returned: if Write throws, the bytes still count as pending.
    m_lpBufCur = m_lpBufStart;
}

void CArchive::OpenStoreWindow()
{
    if (m_pFile == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    void* pStart = nullptr;
    void* pMax = nullptr;
    const UINT nGiven = m_pFile->GetBufferPtr(CFile::bufferWrite, static_cast<UINT>(m_nBufSize), &pStart, &pMax);
    // WriteValue and Write copy into the window without checking its size again, so less room than
    // asked for has to be an error.
    if (nGiven < static_cast<UINT>(m_nBufSize))
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    m_lpWindow = m_lpBufCur = static_cast<BYTE*>(pStart);
    m_lpBufMax = static_cast<BYTE*>(pMax);
}

void CArchive::MakeStoreRoom()
{
    // When copying, this alone frees the whole buffer, since m_lpBufMax already marks its end. In
    // place it closes the window, so a new one must be opened.
    FlushStoreBuffer();
    if (m_bInPlace)
        OpenStoreWindow();
}

UINT CArchive::TakeFileInPlace()
{
    void* pStart = nullptr;
    void* pMax = nullptr;
    // Asks for as much as one call can give. The file position moves on by nGiven, which is why
    // the refusal below seeks back by that amount.
    const UINT nGiven = m_pFile->GetBufferPtr(CFile::bufferRead, UINT_MAX, &pStart, &pMax);
    if (nGiven == 0)
        return 0;
    // Old and new bytes can share one window only when they touch in memory. If 10 unread bytes
    // end at address 500, the new ones must start at 500; then m_lpBufCur stays and m_lpBufMax
    // moves up.
    if (m_lpBufCur != m_lpBufMax && static_cast<BYTE*>(pStart) != m_lpBufMax) {
        // Not behind the unread bytes: given back, and the file ends for this archive.
        m_pFile->Seek(-static_cast<LONGLONG>(nGiven), CFile::current);
        return 0;
    }
    if (m_lpBufCur == m_lpBufMax)
        m_lpBufCur = static_cast<BYTE*>(pStart);
    m_lpBufMax = static_cast<BYTE*>(pMax);
    return nGiven;
}

UINT CArchive::RefillBuffer()
{
    // Drops whatever the window held, so callers must have used it up. Emptying it first also
    // means that a missing file, or a read that gives nothing, leaves no stale bytes.
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart;
    if (m_pFile == nullptr)
        return 0;
    if (m_bInPlace)
        return TakeFileInPlace();
    const UINT nRead = m_pFile->Read(m_lpBufStart, static_cast<UINT>(m_nBufSize));
    m_lpBufMax = m_lpBufStart + nRead;
    return nRead;
}

void CArchive::FillBuffer(UINT nBytes)
{
    if (!IsLoading())
        ThrowWriteOnly();
    UINT nHave = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
    if (nHave >= nBytes)
        return;
    if (m_bInPlace && m_pFile != nullptr) {
        // The rest of the file is buffered already, unless the file grew since.
        if (TakeFileInPlace() == 0 || static_cast<UINT>(m_lpBufMax - m_lpBufCur) < nBytes)
            ThrowEndOfFile();
        return;
    }
    // A request larger than the buffer can never be met here and ends as endOfFile too, even if
    // the file holds more. TakeBuffered and PeekBuffered test for that first and return null.
    if (nBytes > static_cast<UINT>(m_nBufSize) || m_pFile == nullptr)
        ThrowEndOfFile();
    // Keep the unread bytes at the start, then read behind them until enough are there.
    std::memmove(m_lpBufStart, m_lpBufCur, nHave);
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + nHave;
    // A read may give less than asked. With 3 bytes held, 8 wanted and a buffer of 16, it asks for
    // 13; if 2 arrive, it asks again for 11. Bytes gathered before endOfFile stay buffered and
    // unread.
    while (nHave < nBytes) {
        const UINT nRead = m_pFile->Read(m_lpBufMax, static_cast<UINT>(m_nBufSize) - nHave);
        if (nRead == 0)
            ThrowEndOfFile();
        m_lpBufMax += nRead;
        nHave += nRead;
    }
}

const BYTE* CArchive::TakeBuffered(UINT nBytes)
{
    if (!IsLoading())
        ThrowWriteOnly();
    if (static_cast<UINT>(m_lpBufMax - m_lpBufCur) < nBytes) {
        // Null means the block does not fit, and the caller can still fetch it with Read, as
        // nothing has been consumed.
        if (!m_bInPlace && nBytes > static_cast<UINT>(m_nBufSize))
            return nullptr;
        FillBuffer(nBytes);
    }
    const BYTE* pBytes = m_lpBufCur;
    m_lpBufCur += nBytes;
    return pBytes;
}

const BYTE* CArchive::PeekBuffered(UINT nBytes)
{
    if (!IsLoading())
        ThrowWriteOnly();
    if (static_cast<UINT>(m_lpBufMax - m_lpBufCur) < nBytes) {
        // GetBytesLeft is asked before FillBuffer, which throws at the end of the data; a peek
        // past the end thus answers null.
        if (m_pFile == nullptr || (!m_bInPlace && nBytes > static_cast<UINT>(m_nBufSize)) || GetBytesLeft() < nBytes)
            return nullptr;
        FillBuffer(nBytes);
    }
    return m_lpBufCur;
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    if (!IsLoading())
        ThrowWriteOnly();
    if (nMax == 0)
        return 0;
    auto* pDest = static_cast<BYTE*>(lpBuf);
    UINT nDone = 0;
    while (nDone < nMax) {
        UINT nHave = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
        // Buffered bytes are used up first to keep the order. With a buffer of 4096, 100 bytes
        // unread and 10000 wanted, 100 are copied and the other 9900 are read directly.
        if (nHave == 0) {
            const UINT nLeft = nMax - nDone;
            // Large blocks go straight from the file to the caller.
            if (nLeft >= static_cast<UINT>(m_nBufSize)) {
                if (m_pFile == nullptr)
                    break;
                // One direct read, whose count is taken as final: a short one is returned to the
                // caller as it is.
                const UINT nRead = m_pFile->Read(pDest + nDone, nLeft);
                nDone += nRead;
                break;
            }
            nHave = RefillBuffer();
            if (nHave == 0)
                break;
        }
        const UINT nCopy = nHave < nMax - nDone ? nHave : nMax - nDone;
        std::memcpy(pDest + nDone, m_lpBufCur, nCopy);
        m_lpBufCur += nCopy;
        nDone += nCopy;
    }
    return nDone;
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    if (!IsStoring())
        ThrowReadOnly();
    if (nMax == 0)
        return;
    const UINT nFree = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
    if (nMax <= nFree) {
        std::memcpy(m_lpBufCur, lpBuf, nMax);
        m_lpBufCur += nMax;
        return;
    }
    // Earlier bytes must go out before a large block passes the buffer by, or the file would hold
    // them in the wrong order.
    FlushStoreBuffer();
    if (nMax >= static_cast<UINT>(m_nBufSize)) {
        if (m_pFile == nullptr)
            AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
        m_pFile->Write(lpBuf, nMax);
        return;
    }
    // From here nMax is below m_nBufSize, so it fits the emptied buffer or the new window without
    // another check.
    if (m_bInPlace)
        OpenStoreWindow();
    std::memcpy(m_lpBufCur, lpBuf, nMax);
    m_lpBufCur += nMax;
}

void CArchive::Flush()
{
    if (IsStoring()) {
        FlushStoreBuffer();
        return;
    }
    // The file stands ahead by the unread bytes: after 4096 were buffered and 100 used, it moves
    // back 3996.
    const LONGLONG nUnread = m_lpBufMax - m_lpBufCur;
    if (nUnread != 0 && m_pFile != nullptr)
        m_pFile->Seek(-nUnread, CFile::current);
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart;
}

void CArchive::Close()
{
    // m_pFile is cleared after the flush. If Flush throws, the archive stays attached and the
    // destructor tries again, unless bNoFlushOnDelete is set.
    if (m_pFile != nullptr)
        Flush();
    m_pFile = nullptr;
}

void CArchive::Abort()
{
    m_pFile = nullptr;
    // What a storing archive in place wrote past the file's end was never committed.
    m_bInPlace = false;
    // In place the pointers ran over the file's memory, which must not be touched once detached,
    // so they return to the archive's own buffer.
    m_lpWindow = nullptr;
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
}

void CArchive::WriteCount(DWORD_PTR dwCount)
{
    // The casts pick the operator and so the stored width. 65534 takes one WORD; 65535 equals the
    // escape value and becomes 0xFFFF followed by a DWORD.
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
        return;
    }
    *this << static_cast<WORD>(0xFFFF);
    if (dwCount < 0xFFFFFFFF) {
        *this << static_cast<DWORD>(dwCount);
        return;
    }
    *this << static_cast<DWORD>(0xFFFFFFFF);
    *this << static_cast<ULONGLONG>(dwCount);
}

DWORD_PTR CArchive::ReadCount()
{
    WORD wCount = 0;
    *this >> wCount;
    // An all-ones value means that a wider one follows. A longer form than needed is accepted:
    // 0xFFFF and then the DWORD 5 gives 5.
    if (wCount != 0xFFFF)
        return wCount;
    DWORD dwCount = 0;
    *this >> dwCount;
    if (dwCount != 0xFFFFFFFF)
        return dwCount;
    ULONGLONG qwCount = 0;
    *this >> qwCount;
    return static_cast<DWORD_PTR>(qwCount);
}

CArchive& CArchive::operator>>(bool& b)
{
    BYTE by = 0;
    ReadValue(by);
    // Read as a BYTE first because a bool may hold just 0 or 1; a stored 2 becomes true.
    b = by != 0;
    return *this;
}

CArchive& CArchive::operator<<(const CTime& time)
{
    *this << kArchiveTime64Mark;
    return *this << static_cast<LONGLONG>(time.GetTime());
}

CArchive& CArchive::operator>>(CTime& time)
{
    DWORD dwFirst = 0;
    *this >> dwFirst;
    if (dwFirst != kArchiveTime64Mark) {
        // The step through LONG keeps the sign: 0xFFFFFFFF becomes -1, one second before 1970, not
        // a date in 2106.
        time = CTime(static_cast<__time64_t>(static_cast<LONG>(dwFirst)));
        return *this;
    }
    LONGLONG llTime = 0;
    *this >> llTime;
    time = CTime(llTime);
    return *this;
}

void CArchive::WriteString(LPCWSTR pszText)
{
    if (pszText == nullptr)
        return;
    // Counted in bytes and without the terminator: a text of 3 units writes 6 bytes.
    Write(pszText, static_cast<UINT>(std::char_traits<char16_t>::length(pszText) * sizeof(WCHAR)));
}

BOOL CArchive::ReadString(CString& strText)
{
    strText.Empty();
    WCHAR ch = 0;
    BOOL bAny = FALSE;
    // Stops at the end of the data, and also at a single odd byte there, which is not added to the
    // text.
    while (Read(&ch, sizeof(ch)) == sizeof(ch)) {
        bAny = TRUE;
        if (ch == u'\n')
            break;
        if (ch != u'\r')
            strText += ch;
    }
    // Tells an empty line from the end of the data: a lone line end gives TRUE with an empty
    // string, no data gives FALSE.
    return bAny;
}

void CArchive::WriteStringLength(ULONGLONG nLength, bool bUnicode)
{
    if (bUnicode) {
        *this << kArchiveStringMark;
        *this << kArchiveUnicodeMark;
    }
    if (nLength < 0xFF) {
        *this << static_cast<BYTE>(nLength);
        return;
    }
    *this << kArchiveStringMark;
    // Ends one below the usual limit because the WORD 0xFFFE would read back as the UTF-16 mark. A
    // UTF-16 length of 300 is stored as the bytes FF FE FF FF 2C 01.
    if (nLength < 0xFFFE) {
        *this << static_cast<WORD>(nLength);
        return;
    }
    *this << static_cast<WORD>(0xFFFF);
    if (nLength < 0xFFFFFFFF) {
        *this << static_cast<DWORD>(nLength);
        return;
    }
    *this << static_cast<DWORD>(0xFFFFFFFF);
    *this << static_cast<ULONGLONG>(nLength);
}

ULONGLONG CArchive::ReadStringLength(bool& bUnicode)
{
    bUnicode = false;
    BYTE byLength = 0;
    *this >> byLength;
    if (byLength < 0xFF)
        return byLength;
    WORD wLength = 0;
    *this >> wLength;
    // The mark is no length: after it the length starts afresh with its own BYTE, and if that is
    // 0xFF, with a new WORD.
    if (wLength == kArchiveUnicodeMark) {
        bUnicode = true;
        *this >> byLength;
        if (byLength < 0xFF)
            return byLength;
        *this >> wLength;
    }
    if (wLength < 0xFFFF)
        return wLength;
    DWORD dwLength = 0;
    *this >> dwLength;
    if (dwLength < 0xFFFFFFFF)
        return dwLength;
    ULONGLONG qwLength = 0;
    *this >> qwLength;
    return qwLength;
}

CArchive& CArchive::operator<<(const CString& str)
{
    WriteStringLength(static_cast<ULONGLONG>(str.GetLength()), /*bUnicode=*/true);
    // An empty string writes nothing here, so its whole form is the bytes FF FE FF 00.
    Write(str.GetString(), static_cast<UINT>(str.GetLength()) * sizeof(WCHAR));
    return *this;
}

CArchive& CArchive::operator<<(const WCHAR* psz) { return *this << CString(psz); }

// Going through CString means that 8-bit text is stored in the UTF-16 form as well.
CArchive& CArchive::operator<<(const char* psz) { return *this << CString(psz); }

CArchive& CArchive::operator>>(CString& str)
{
    bool bUnicode = false;
    const ULONGLONG nLength = ReadStringLength(bUnicode);
    if (nLength > kArchiveMaxStringLength)
        AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
    const UINT nUnitSize = bUnicode ? sizeof(WCHAR) : 1;
    std::string strBytes;
    std::u16string strUnits;
    ULONGLONG nDone = 0;
    while (nDone < nLength) {
        // A length of 70000 is read as pieces of 32768, 32768 and 4464 units.
        const UINT nPiece = static_cast<UINT>(nLength - nDone < kArchiveStringPiece ? nLength - nDone : kArchiveStringPiece);
        const size_t nOld = bUnicode ? strUnits.size() : strBytes.size();
        void* pDest = nullptr;
        if (bUnicode) {
            strUnits.resize(nOld + nPiece);
            pDest = strUnits.data() + nOld;
        } else {
            strBytes.resize(nOld + nPiece);
            pDest = strBytes.data() + nOld;
        }
        // Compared in bytes, not units. str has not been assigned yet, so a throw leaves its old
        // value.
        if (Read(pDest, nPiece * nUnitSize) != nPiece * nUnitSize)
            ThrowEndOfFile();
        nDone += nPiece;
    }
    if (bUnicode) {
        str = CString(strUnits.data(), static_cast<int>(strUnits.size()));
        return *this;
    }
    // The first call asks for the length, the second converts. It works on the joined bytes
    // because a multibyte character may lie across two pieces.
    const int nWide = MultiByteToWideChar(m_nCodePage, 0, strBytes.data(), static_cast<int>(strBytes.size()), nullptr, 0);
    CString strWide;
    if (nWide > 0) {
        MultiByteToWideChar(m_nCodePage, 0, strBytes.data(), static_cast<int>(strBytes.size()),
                            strWide.GetBuffer(nWide), nWide);
        strWide.ReleaseBuffer(nWide);
    }
    // Empty when nWide was 0, as it is for a stored length of 0.
    str = strWide;
    return *this;
}

ULONGLONG CArchive::GetBytesLeft() const
{
    if (!IsLoading() || !m_pFile)
        return 0;
    const ULONGLONG nBuffered = static_cast<ULONGLONG>(m_lpBufMax - m_lpBufCur);
    const ULONGLONG nLength = m_pFile->GetLength();
    const ULONGLONG nPosition = m_pFile->GetPosition();
    // The file position lies behind the buffered bytes, so both parts add up: 200 unread, length
    // 1000 and position 500 give 700. A position past the end counts as 0 rather than wrapping the
    // unsigned difference.
    return nBuffered + (nLength > nPosition ? nLength - nPosition : 0);
}
