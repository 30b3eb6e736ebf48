#pragma once
// A file whose data lives in a fixed window of committed memory and spills to a temporary file
// when it grows past the window. The logical stream is the spill file's content with the
// window's valid bytes laid over it at the window base. Streams that stay below the window
// size never touch the disk beyond creating and deleting the empty spill file. Where no spill
// file can be made (the temporary folder is missing or full), what would spill stays in memory.

#include <vector>

#include "framework/RecordStream.h"
#include "platform/base/File.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

struct LOGFONTW;

// The window sizes the callers choose.
constexpr UINT kObselWindowDefault = 0x400000;
constexpr UINT kObselWindowLarge = 0x500000;
constexpr UINT kObselWindowUndo = 0x200000;
constexpr double kObselDefaultRatio = 0.5;

class CObselMemFile : public CFile, public CRecordStream {
    DECLARE_DYNAMIC(CObselMemFile)

public:
    CObselMemFile();
    // Throws CMemoryException when the window cannot be committed; without a spill file the
    // spilled bytes are kept in memory.
    CObselMemFile(UINT nWindowSize, double dKeepRatio, double dReloadRatio);
    ~CObselMemFile() override;

    // The one positioning primitive; returns the new logical position.
    ULONGLONG SeekTo(ULONGLONG nOffset);
    ULONGLONG SeekToBegin() { return SeekTo(0); }
    ULONGLONG SeekToEnd() { return SeekTo(GetLength()); }

    ULONGLONG GetPosition() const override;
    CFile* Duplicate() const override;
    // From the end moves to the length plus the offset; a target before 0 throws badSeek.
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG GetLength() const override;
    UINT Read(void* pBuffer, UINT nCount) override;
    void Write(const void* pBuffer, UINT nCount) override;
    void LockRange(ULONGLONG dwPos, ULONGLONG dwCount) override;
    void UnlockRange(ULONGLONG dwPos, ULONGLONG dwCount) override;
    void Abort() override {}
    void Flush() override {}
    void Close() override {}
    // No direct buffer: an archive over this file copies through Read and Write.
    UINT GetBufferPtr(UINT nCommand, UINT nCount = 0, void** ppBufStart = nullptr, void** ppBufMax = nullptr) override;

    // Typed records, in the encodings of the program's streams; the attribute records are
    // CRecordStream's.
    void WriteLogFont(const LOGFONTW* pFont);
    void ReadLogFont(LOGFONTW* pFont);
    // Counted strings. The readers take the capacity of the caller's buffer in characters,
    // terminator included, append the terminator and return the length. A length that does
    // not fit throws CArchiveException::badIndex, one beyond the data left endOfFile.
    void WriteStringA(const char* pszText);
    int ReadStringA(char* pszOut, UINT nCapacity);
    template <size_t N>
    int ReadStringA(char (&szOut)[N]) { return ReadStringA(szOut, static_cast<UINT>(N)); }
    void WriteStringW(LPCWSTR pszText);
    int ReadStringW(LPWSTR pszOut, UINT nCapacity);
    template <size_t N>
    int ReadStringW(WCHAR (&szOut)[N]) { return ReadStringW(szOut, static_cast<UINT>(N)); }
    void WriteCString(const CString& strText);
    // Throws CArchiveException::endOfFile when the stored length runs past the data.
    void ReadCString(CString* pstrOut);

    UINT GetWindowSize() const { return m_nWindowSize; }
    // The offset of the window's first byte: what lies before it lives in the spill file.
    ULONGLONG GetWindowBase() const { return m_nBase; }
    // Bytes held by the spill file.
    ULONGLONG GetSpillLength() const { return m_nSpillLength; }
    LPCWSTR GetSpillFileName() const { return m_szSpillName; }

protected:
    UINT ReadRecordBytes(void* pBuffer, UINT nCount) override { return Read(pBuffer, nCount); }
    void WriteRecordBytes(const void* pBuffer, UINT nCount) override { Write(pBuffer, nCount); }

private:
    void OpenSpillFile();
    void SpillWrite(ULONGLONG nOffset, const void* pData, UINT nCount);
    UINT SpillRead(ULONGLONG nOffset, void* pBuffer, UINT nCount);
    void SpillSetLength(ULONGLONG nLength);
    void ResizeSpillInMemory(ULONGLONG nLength);
    // Writes the window's valid bytes back when they differ from the spill file.
    void FlushWindow();
    // A cursor left behind the valid bytes (a seek past the end) turns the gap into zeros.
    void FillGapToCursor();
    void RequireBytesLeft(ULONGLONG nBytes) const;
    // Reads the int32 length of a counted string and checks it against the buffer and the data.
    UINT ReadCountedLength(UINT nUnitSize, UINT nCapacity);

    CFile m_fileSpill;
    WCHAR m_szSpillName[MAX_PATH] = {};
    // Without a spill file: the spilled bytes, which m_nSpillLength counts as the file's would.
    bool m_bSpillInMemory = false;
    std::vector<BYTE> m_arrSpill;
    BYTE* m_pWindow = nullptr;     // window size + 64 bytes, committed
    UINT m_nWindowSize = 0;        // W
    UINT m_nCursor = 0;            // offset of the position inside the window
    UINT m_nValid = 0;             // meaningful bytes in the window, at most W
    UINT m_nKeepSize = 0;          // K: bytes that stay in memory when a write spills
    UINT m_nReloadDistance = 0;    // R: how far before a target a moved window starts
    double m_dKeepRatio = kObselDefaultRatio;
    double m_dReloadRatio = kObselDefaultRatio;
    ULONGLONG m_nBase = 0;         // logical offset of the window's first byte
    ULONGLONG m_nSpillLength = 0;
    // The window holds bytes the spill file does not have yet.
    bool m_bDirty = false;
};
