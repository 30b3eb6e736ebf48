#pragma once
// CArchive: typed, buffered reading or writing of a CFile, all values little endian.
// Counts take the platform count form (a WORD below 0xFFFF, else 0xFFFF and a DWORD, and past
// that 0xFFFFFFFF and a ULONGLONG). Strings take the platform string form: a byte 0xFF and the
// WORD 0xFFFE mark UTF-16 text, then the length in units (a BYTE below 0xFF, else 0xFF and a
// WORD below 0xFFFE, else 0xFFFF and a DWORD, ...) and the units; without the mark the length
// counts bytes in the ANSI code page. Writers always write the UTF-16 form.
// Reading past the end throws CArchiveException::endOfFile before anything is copied; writing
// to a loading archive throws readOnly, reading from a storing one writeOnly.

#include <bit>
#include <cstring>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CFile;
class CTime;
class CDocument;

static_assert(std::endian::native == std::endian::little, "archives copy values in host order");

class CArchive {
public:
    // bInPlace: over a file held in memory (one that hands out direct buffers) the archive
    // reads and writes the file's bytes where they lie rather than copying them through its
    // buffer. Nothing else may touch the file between the archive's reads, or between its
    // writes and the next Flush; a storing archive asks the file for room a buffer long ahead.
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4, bInPlace = 8 };
    static constexpr int kDefaultBufferSize = 4096;
    // Every typed value fits in a buffer at least this large.
    static constexpr int kMinBufferSize = 16;

    // Uses the caller's buffer when lpBuf is given; the buffer must outlive the archive.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = kDefaultBufferSize, void* lpBuf = nullptr);
    // Closes the archive unless bNoFlushOnDelete was given; a failure to flush is dropped here,
    // so callers that must know call Close themselves.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0 ? TRUE : FALSE; }
    BOOL IsStoring() const { return (m_nMode & load) == 0 ? TRUE : FALSE; }
    BOOL IsByteSwapping() const { return FALSE; }
    // Loading: no buffered byte is left unread. Storing: nothing waits to be written.
    BOOL IsBufferEmpty() const;
    CFile* GetFile() const { return m_pFile; }
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Raw bytes: Read returns the count read, fewer at the end of the data.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // Storing: writes the buffer to the file. Loading: gives back the unread buffered bytes,
    // so the file stands just behind the last value read.
    void Flush();
    // Flush, then detach from the file (which stays open).
    void Close();
    // Detach without writing what is buffered.
    void Abort();

    void WriteCount(DWORD_PTR dwCount);
    DWORD_PTR ReadCount();
    // Text without a terminator or length (loading: ReadString reads up to a line end).
    void WriteString(LPCWSTR pszText);
    BOOL ReadString(CString& strText);

    // Loading: makes at least nBytes bytes readable from the buffer or throws endOfFile.
    void FillBuffer(UINT nBytes);
    // Loading: the next nBytes bytes where they stand, in the buffer (or in place, in the file),
    // counted as read; null, with nothing read, when the buffer cannot hold that many. Throws
    // endOfFile when fewer are left. The bytes stay valid until the archive reads again.
    const BYTE* TakeBuffered(UINT nBytes);
    // Loading: the next nBytes bytes where they stand, as TakeBuffered gives them, but left
    // unread; null where fewer are left or the buffer cannot hold that many.
    const BYTE* PeekBuffered(UINT nBytes);
    // Loading: the bytes still to be read, buffered or in the file, without moving anything.
    ULONGLONG GetBytesLeft() const;

    CArchive& operator<<(BYTE by) { return WriteValue(by); }
    CArchive& operator<<(char ch) { return WriteValue(ch); }
    CArchive& operator<<(signed char ch) { return WriteValue(ch); }
    CArchive& operator<<(bool b) { return WriteValue(static_cast<BYTE>(b ? 1 : 0)); }
    CArchive& operator<<(WORD w) { return WriteValue(w); }
    CArchive& operator<<(short n) { return WriteValue(n); }
    CArchive& operator<<(char16_t ch) { return WriteValue(static_cast<WORD>(ch)); }
    CArchive& operator<<(int n) { return WriteValue(n); }
    CArchive& operator<<(UINT n) { return WriteValue(n); }
    CArchive& operator<<(long n) { return WriteValue(static_cast<std::int64_t>(n)); }
    CArchive& operator<<(unsigned long n) { return WriteValue(static_cast<std::uint64_t>(n)); }
    CArchive& operator<<(long long n) { return WriteValue(static_cast<std::int64_t>(n)); }
    CArchive& operator<<(unsigned long long n) { return WriteValue(static_cast<std::uint64_t>(n)); }
    CArchive& operator<<(float f) { return WriteValue(f); }
    CArchive& operator<<(double d) { return WriteValue(d); }
    CArchive& operator<<(const CString& str);
    CArchive& operator<<(const WCHAR* psz);
    CArchive& operator<<(const char* psz);
    CArchive& operator<<(const CTime& time);

    CArchive& operator>>(BYTE& by) { return ReadValue(by); }
    CArchive& operator>>(char& ch) { return ReadValue(ch); }
    CArchive& operator>>(signed char& ch) { return ReadValue(ch); }
    CArchive& operator>>(bool& b);
    CArchive& operator>>(WORD& w) { return ReadValue(w); }
    CArchive& operator>>(short& n) { return ReadValue(n); }
    CArchive& operator>>(char16_t& ch) { return ReadValue(ch); }
    CArchive& operator>>(int& n) { return ReadValue(n); }
    CArchive& operator>>(UINT& n) { return ReadValue(n); }
    CArchive& operator>>(long& n) { return ReadValue(n); }
    CArchive& operator>>(unsigned long& n) { return ReadValue(n); }
    CArchive& operator>>(long long& n) { return ReadValue(n); }
    CArchive& operator>>(unsigned long long& n) { return ReadValue(n); }
    CArchive& operator>>(float& f) { return ReadValue(f); }
    CArchive& operator>>(double& d) { return ReadValue(d); }
    CArchive& operator>>(CString& str);
    // The 64-bit form (0x8000000A, then the time); any other first DWORD is itself a 32-bit time.
    CArchive& operator>>(CTime& time);

    // The document being read or written, for the objects' use; never owned.
    CDocument* m_pDocument = nullptr;
    // Named in the exceptions the archive throws.
    CString m_strFileName;
    // The ANSI code page used for 8-bit strings.
    UINT m_nCodePage = 936;

protected:
    template <typename T>
    CArchive& WriteValue(T value)
    {
        if (!IsStoring())
            ThrowReadOnly();
        if (static_cast<size_t>(m_lpBufMax - m_lpBufCur) < sizeof(T))
            MakeStoreRoom();
        std::memcpy(m_lpBufCur, &value, sizeof(T));
        m_lpBufCur += sizeof(T);
        return *this;
    }
    template <typename T>
    CArchive& ReadValue(T& value)
    {
        if (!IsLoading())
            ThrowWriteOnly();
        if (static_cast<size_t>(m_lpBufMax - m_lpBufCur) < sizeof(T))
            FillBuffer(sizeof(T));
        std::memcpy(&value, m_lpBufCur, sizeof(T));
        m_lpBufCur += sizeof(T);
        return *this;
    }

    [[noreturn]] void ThrowReadOnly() const;
    [[noreturn]] void ThrowWriteOnly() const;
    [[noreturn]] void ThrowEndOfFile() const;
    // Storing: writes what the buffer holds (in place: commits it to the file and keeps no
    // room there).
    void FlushStoreBuffer();
    // Storing: flushes, then makes room for at least kMinBufferSize bytes.
    void MakeStoreRoom();
    // Storing in place: room in the file behind what it holds.
    void OpenStoreWindow();
    // Loading: refills an empty buffer once; returns the bytes now buffered.
    UINT RefillBuffer();
    // Loading in place: takes the rest of the file as the buffer, or what the file added behind
    // the bytes buffered so far; the bytes taken.
    UINT TakeFileInPlace();
    void WriteStringLength(ULONGLONG nLength, bool bUnicode);
    ULONGLONG ReadStringLength(bool& bUnicode);

    UINT m_nMode;
    UINT m_nObjectSchema = static_cast<UINT>(-1);
    CFile* m_pFile;
    int m_nBufSize;
    BOOL m_bUserBuf;
    BYTE* m_lpBufStart;
    // In place: the bytes between the archive's pointers are the file's own, not the buffer's;
    // storing, m_lpWindow..m_lpBufCur waits to be committed (all null while no room is open).
    bool m_bInPlace = false;
    BYTE* m_lpWindow = nullptr;
    // Loading: m_lpBufCur..m_lpBufMax holds the unread bytes. Storing: m_lpBufStart..m_lpBufCur
    // waits to be written and m_lpBufMax is the end of the buffer.
    BYTE* m_lpBufCur;
    BYTE* m_lpBufMax;
};
