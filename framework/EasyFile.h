#pragma once
// A typed reader and writer over an attached file (a CFile or CMemFile). It fixes the encodings
// every record of the program shares: the string form, counted strings, the font record and
// the raw attribute records; while a document loads it reports reading progress to the main
// window. The stream never owns its file: the caller opens, closes and deletes it.
//
// Lengths read from a file are checked before anything is read or written: a length beyond
// the data left raises CArchiveException::endOfFile, one beyond the caller's buffer
// CArchiveException::badIndex; nothing is ever written past a buffer.

#include <cstddef>
#include <memory>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"
#include "framework/FontRecord.h"
#include "framework/RecordStream.h"

class CFile;
struct LOGFONTW;

// The string form: bit 31 of the length word marks UTF-16 units, else ANSI bytes follow.
constexpr DWORD kStringUnicodeBit = 0x80000000u;
// The font record: bit 31 of lfWeight marks the UTF-16 face name (92 bytes in all); without it
// the face name is 32 ANSI bytes (60 bytes in all).

class CEasyFile : public CRecordStream {
public:
    static constexpr UINT kScratchSize = 32768;

    CEasyFile();
    explicit CEasyFile(CFile* pFile);
    ~CEasyFile() override;
    CEasyFile(const CEasyFile&) = delete;
    CEasyFile& operator=(const CEasyFile&) = delete;

    virtual void Attach(CFile* pFile);
    virtual void Detach();
    CFile* GetFile() const { return m_pFile; }

    // The progress step, then the file's Read; returns the bytes read.
    UINT Read(void* pBuffer, UINT nCount);
    UINT ReadWithoutProgress(void* pBuffer, UINT nCount);
    void Write(const void* pBuffer, UINT nCount);
    // One 32-bit value through Read; returns the bytes read.
    UINT ReadInt32(LONG* pValue);
    // The int32 and WORD forms of the journals and their blocks. A stream that ends early is
    // damaged: the readers throw CArchiveException::endOfFile rather than invent a value.
    void WriteLong(LONG nValue) { Write(&nValue, sizeof(nValue)); }
    void WriteWord(WORD wValue) { Write(&wValue, sizeof(wValue)); }
    LONG ReadLong();
    WORD ReadWord();
    // Writes at an offset and comes back to where the file stood, flushing before and after.
    void WriteAt(int nOffset, const void* pData, UINT nSize);

    // A progress run: the main window hears of the start, of each new whole percentage that
    // a read reaches, and of the end.
    void BeginProgress();
    void EndProgress();
    BOOL IsProgressOn() const { return m_bProgress; }

    void WriteCString(const CString& str);
    void ReadCString(CString* pStr);

    // Counted byte string: int32 byte count and the bytes. The reader appends a NUL and
    // refuses a count that does not fit nCapacity bytes with the NUL.
    void WriteStringA(const char* psz);
    void ReadStringA(char* pszOut, UINT nCapacity);
    template <std::size_t N>
    void ReadStringA(char (&szOut)[N])
    {
        ReadStringA(szOut, static_cast<UINT>(N));
    }

    // Counted UTF-16 string: int32 unit count and the units; nCapacity counts units.
    void WriteStringW(const WCHAR* psz);
    void ReadStringW(WCHAR* pszOut, UINT nCapacity);
    template <std::size_t N>
    void ReadStringW(WCHAR (&szOut)[N])
    {
        ReadStringW(szOut, static_cast<UINT>(N));
    }

    // Always the 92-byte UTF-16 form; the caller's record is left as it was.
    void WriteLogFont(const LOGFONTW* pLogFont);
    // Either form; the face name is always terminated.
    void ReadLogFont(LOGFONTW* pLogFont);


    // Reads an int32 n and n bytes from the source, writes them here and seeks this file back
    // to where it stood; returns n.
    LONG AppendCountedBlock(CEasyFile* pSource);

protected:
    // The attribute records go through the progress step like every read.
    UINT ReadRecordBytes(void* pBuffer, UINT nCount) override { return Read(pBuffer, nCount); }
    void WriteRecordBytes(const void* pBuffer, UINT nCount) override { Write(pBuffer, nCount); }
    // The attached file; throws CNotSupportedException when there is none.
    CFile& File() const;
    // Bytes between the position and the end of the attached file.
    ULONGLONG BytesLeft() const;
    // Throws endOfFile unless nBytes are left to read.
    void RequireBytesLeft(ULONGLONG nBytes) const;
    void StepProgress();
    // The scratch block, allocated on first use (most scratch streams never need it).
    BYTE* Scratch();

    CFile* m_pFile = nullptr;   // not owned
    std::unique_ptr<BYTE[]> m_pScratch;   // kScratchSize bytes once used
    BOOL m_bProgress = FALSE;
    UINT m_nLastPercent = 0;
    // The attached file's length, taken when a progress run starts (it does not change while
    // the file is read).
    ULONGLONG m_nProgressLength = 0;
    // The first position whose percentage is beyond m_nLastPercent: a read tests its position
    // against it rather than working out the percentage.
    ULONGLONG m_nNextPercentAt = 0;
    void SetLastPercent(UINT nPercent);
};
