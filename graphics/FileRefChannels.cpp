// The three channels a file reference travels on: archives, streams and the journals' memory
// files.
#include "graphics/FileReference.h"

#include "framework/EasyFile.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

namespace file_reference {

// Lets the shared reading and writing code work on an archive. It only borrows the archive, which
// must outlive the channel.
class CArchiveChannel : public CFileRefChannel {
public:
    explicit CArchiveChannel(CArchive& ar) : m_ar(ar) {}
    void Write(const void* pData, UINT nSize) override { m_ar.Write(pData, nSize); }
    void Read(void* pData, UINT nSize) override
    {
        // CArchive::Read reports a short read only through its count, so the count is compared
        // here and becomes the exception that the base class promises.
        if (m_ar.Read(pData, nSize) != nSize)
            AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    ULONGLONG BytesLeft() const override { return m_ar.GetBytesLeft(); }

private:
    CArchive& m_ar;
};

// The same adapter for a stream, held by a borrowed pointer that is used without a null test.
class CStreamChannel : public CFileRefChannel {
public:
    explicit CStreamChannel(CEasyFile* pFile) : m_pFile(pFile) {}
    void Write(const void* pData, UINT nSize) override { m_pFile->Write(pData, nSize); }
    void Read(void* pData, UINT nSize) override
    {
        if (m_pFile->Read(pData, nSize) != nSize)
            AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    ULONGLONG BytesLeft() const override
    {
        // With no file underneath, nothing counts as left, so inline content with a length above
        // zero is refused as damaged before any of it is read.
        const CFile* pFile = m_pFile->GetFile();
        if (pFile == nullptr)
            return 0;
        const ULONGLONG nLength = pFile->GetLength();
        const ULONGLONG nPosition = pFile->GetPosition();
        // The numbers are unsigned: at length 100 and position 120 a plain subtraction would wrap
        // to a huge count, so a position at or past the end gives 0.
        return nLength > nPosition ? nLength - nPosition : 0;
    }

private:
    CEasyFile* m_pFile;
};

// The adapter for the journals' files, which are reached through the plain CFile interface, so it
// would serve any CFile.
class CMemoryFileChannel : public CFileRefChannel {
public:
    explicit CMemoryFileChannel(CFile* pFile) : m_pFile(pFile) {}
    void Write(const void* pData, UINT nSize) override { m_pFile->Write(pData, nSize); }
    void Read(void* pData, UINT nSize) override
    {
        if (m_pFile->Read(pData, nSize) != nSize)
            AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    ULONGLONG BytesLeft() const override
    {
        const ULONGLONG nLength = m_pFile->GetLength();
        const ULONGLONG nPosition = m_pFile->GetPosition();
        return nLength > nPosition ? nLength - nPosition : 0;
    }

private:
    CFile* m_pFile;
};

} // namespace file_reference

// Passing a channel object selects the CFileRefChannel overload, so this call does not come back
// to itself. The channel lives only for the one call and keeps no state between references; the
// archive's own position carries on. The stream and memory file overloads below work the same way.
void WriteFileRef(CArchive& ar, CDocData* pDocData, int nIndex, int nMode)
{
    file_reference::CArchiveChannel channel(ar);
    WriteFileRef(channel, pDocData, nIndex, nMode);
}

void ReadFileRef(CArchive& ar, CDocData* pDocData, int* pnIndex, int nMode)
{
    file_reference::CArchiveChannel channel(ar);
    ReadFileRef(channel, pDocData, pnIndex, nMode);
}

void WriteFileRef(CEasyFile* pFile, CDocData* pDocData, int nIndex, int nMode)
{
    file_reference::CStreamChannel channel(pFile);
    WriteFileRef(channel, pDocData, nIndex, nMode);
}

void ReadFileRef(CEasyFile* pFile, CDocData* pDocData, int* pnIndex, int nMode)
{
    file_reference::CStreamChannel channel(pFile);
    ReadFileRef(channel, pDocData, pnIndex, nMode);
}

void WriteFileRef(CFile* pFile, CDocData* pDocData, int nIndex, int nMode)
{
    file_reference::CMemoryFileChannel channel(pFile);
    WriteFileRef(channel, pDocData, nIndex, nMode);
}

void ReadFileRef(CFile* pFile, CDocData* pDocData, int* pnIndex, int nMode)
{
    file_reference::CMemoryFileChannel channel(pFile);
    ReadFileRef(channel, pDocData, pnIndex, nMode);
}
