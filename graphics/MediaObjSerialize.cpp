// The media object's stream, raw-state and journal forms, and the embedding of the linked
// files of older documents on opening.

#include <algorithm>
#include <vector>

#include "framework/DocData.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "graphics/FileReference.h"
#include "graphics/MediaObj.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

namespace media_serialize {

constexpr UINT kSkipBlock = 4096;

// Adapts an archive to the Read, BytesLeft and ReadRef calls the templates below rely on. It holds
// only a reference, so the archive must outlive it.
class CArchiveReader {
public:
    explicit CArchiveReader(CArchive& ar) : m_ar(ar) {}
    void Read(void* p, UINT n)
    {
        // A short read throws instead of handing back a partly filled value; a zero count never
        // reaches the archive.
        if (n != 0 && m_ar.Read(p, n) != n)
            AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    ULONGLONG BytesLeft() const { return m_ar.GetBytesLeft(); }
    void ReadRef(CDocData* pDocData, int* pnIndex) { ReadFileRef(m_ar, pDocData, pnIndex, kFileRefStore); }

private:
    CArchive& m_ar;
};

// The same calls over a raw stream. ReadCountedText builds one for each string, and the stream
// stays the caller's.
class CStreamReader {
public:
    explicit CStreamReader(CEasyFile* pFile) : m_pFile(pFile) {}
    void Read(void* p, UINT n)
    {
        if (n != 0 && m_pFile->Read(p, n) != n)
            AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    ULONGLONG BytesLeft() const
    {
        const CFile* pFile = m_pFile->GetFile();
        // With no underlying file nothing counts as left, so ReadBoundedText refuses any count but
        // zero.
        if (pFile == nullptr)
            return 0;
        const ULONGLONG nLength = pFile->GetLength();
        const ULONGLONG nPosition = pFile->GetPosition();
        // A position beyond the end gives 0; the unsigned subtraction would otherwise wrap to a
        // huge figure and let a damaged count through.
        return nLength > nPosition ? nLength - nPosition : 0;
    }
    void ReadRef(CDocData* pDocData, int* pnIndex) { ReadFileRef(m_pFile, pDocData, pnIndex, kFileRefStore); }

private:
    CEasyFile* m_pFile;
};

class CArchiveWriter {
public:
    explicit CArchiveWriter(CArchive& ar) : m_ar(ar) {}
    void Write(const void* p, UINT n) { m_ar.Write(p, n); }
    void WriteRef(CDocData* pDocData, int nIndex) { WriteFileRef(m_ar, pDocData, nIndex, kFileRefStore); }

private:
    CArchive& m_ar;
};

class CStreamWriter {
public:
    explicit CStreamWriter(CEasyFile* pFile) : m_pFile(pFile) {}
    void Write(const void* p, UINT n) { m_pFile->Write(p, n); }
    void WriteRef(CDocData* pDocData, int nIndex) { WriteFileRef(m_pFile, pDocData, nIndex, kFileRefStore); }

private:
    CEasyFile* m_pFile;
};

template <class Reader>
DWORD ReadDword(Reader& reader)
{
    DWORD n = 0;
    reader.Read(&n, sizeof(n));
    return n;
}

// Skips by reading into a scratch block, as the readers offer no seek: 10000 bytes go as 4096,
// 4096 and 1808. Data that ends early throws from Read.
template <class Reader>
void SkipBytes(Reader& reader, ULONGLONG nBytes)
{
    BYTE buffer[kSkipBlock];
    while (nBytes > 0) {
        const UINT n = static_cast<UINT>(std::min<ULONGLONG>(nBytes, kSkipBlock));
        reader.Read(buffer, n);
        nBytes -= n;
    }
}

// nChars UTF-16 units of which at most nKeep are kept; a count beyond the data left is damage.
template <class Reader>
CString ReadBoundedText(Reader& reader, ULONGLONG nChars, int nKeep)
{
    // Dividing the bytes left, rather than multiplying the count, cannot overflow, and the test
    // comes before anything is allocated or read.
    if (nChars > reader.BytesLeft() / sizeof(WCHAR))
        AfxThrowArchiveException(CArchiveException::badIndex);
    const ULONGLONG nKept = std::min<ULONGLONG>(nChars, static_cast<ULONGLONG>(nKeep));
    // The extra zero unit terminates the text for the CString constructor, which also stops at an
    // earlier zero in the data.
    std::vector<WCHAR> arr(static_cast<size_t>(nKept) + 1, 0);
    reader.Read(arr.data(), static_cast<UINT>(nKept * sizeof(WCHAR)));
    // The units that are not kept must still be consumed, or the next field would start inside
    // this text: 300 units with nKeep 260 keep 260 and skip 80 bytes.
    SkipBytes(reader, (nChars - nKept) * sizeof(WCHAR));
    return CString(arr.data());
}

// The raw-state and journal text: int32 unit count and the units.
CString ReadCountedText(CEasyFile* pFile, int nKeep)
{
    CStreamReader reader(pFile);
    LONG nChars = 0;
    reader.Read(&nChars, sizeof(nChars));
    // Tested while still signed; the cast below would turn -1 into an enormous count.
    if (nChars < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return ReadBoundedText(reader, static_cast<ULONGLONG>(nChars), nKeep);
}

} // namespace media_serialize

// Reads the fields in the order WriteBody writes them. They go into locals first and are assigned
// together at the end, so damaged data that throws part way leaves the media fields as they were.
template <class Reader>
void CMediaObj::ReadBody(Reader& reader)
{
    const DWORD nBytes = media_serialize::ReadDword(reader);
    // The length is in bytes: 12 means 6 units, and an odd value such as 7 cannot be UTF-16 text.
    if (nBytes % 2 != 0 || nBytes > reader.BytesLeft())
        AfxThrowArchiveException(CArchiveException::badIndex);
    CString strPath = media_serialize::ReadBoundedText(reader, nBytes / 2, kMediaPathChars);
    const DWORD nType = media_serialize::ReadDword(reader);
    const DWORD nFlags = media_serialize::ReadDword(reader);
    // Without the embedded flag no reference follows in the data, and the present index is kept.
    int nIndex = m_nFileIndex;
    if ((nFlags & kMediaFlagEmbedded) != 0)
        reader.ReadRef(GetOwnerDocData(), &nIndex);
    m_nFileIndex = nIndex;
    m_strPath = strPath;
    m_nMediaType = static_cast<int>(nType);
    m_nFlags = nFlags;
}

// The archive form has no place for m_strSecondPath; only the raw-state body carries it.
template <class Writer>
void CMediaObj::WriteBody(Writer& writer) const
{
    // Counted in bytes and without a terminator, so a path of 6 units writes 12.
    const DWORD nBytes = static_cast<DWORD>(m_strPath.GetLength()) * sizeof(WCHAR);
    writer.Write(&nBytes, sizeof(nBytes));
    writer.Write(m_strPath.GetString(), nBytes);
    const DWORD nType = static_cast<DWORD>(m_nMediaType);
    const DWORD nFlags = m_nFlags;
    writer.Write(&nType, sizeof(nType));
    writer.Write(&nFlags, sizeof(nFlags));
    if ((m_nFlags & kMediaFlagEmbedded) != 0)
        writer.WriteRef(GetOwnerDocData(), m_nFileIndex);
}

BOOL CMediaObj::Save(CArchive& ar)
{
    // Has to precede the writing, because it can change the file index and the embedded flag, and
    // the flag decides whether WriteBody adds a reference.
    CompletePendingEmbedding();
    if (!CDrawableObj::Save(ar))
        return FALSE;
    media_serialize::CArchiveWriter writer(ar);
    WriteBody(writer);
    return TRUE;
}

BOOL CMediaObj::Load(CArchive& ar)
{
    if (!CDrawableObj::Load(ar))
        return FALSE;
    media_serialize::CArchiveReader reader(ar);
    ReadBody(reader);
    // Judges the path and flags just read, so it must follow ReadBody.
    NoteOldLinkedFile();
    return TRUE;
}

// The drawable record's archive over the stream carries the whole form: Save and Load write
// and read the media fields too.
BOOL CMediaObj::SaveToStream(CEasyFile* pFile)
{
    return CDrawableObj::SaveToStream(pFile);
}

BOOL CMediaObj::LoadFromStream(CEasyFile* pFile)
{
    return CDrawableObj::LoadFromStream(pFile);
}

// Only marks the object. The file is attached later by CompletePendingEmbedding, which Save,
// WriteState and the two journal savers call before they write.
void CMediaObj::NoteOldLinkedFile()
{
    m_bEmbedPending = FALSE;
    CDocData* pDocData = GetOwnerDocData();
    if (GetDocument() == nullptr || pDocData == nullptr || (m_nFlags & kMediaFlagEmbedded) != 0)
        return;
    DWORD dwVersion = 0;
    DWORD dwVersion2 = 0;
    if (pDocData->LookupFileClassVersion(kTypeId, &dwVersion, &dwVersion2) != 1)
        return;
    // Only sound and movie files: a linked path of any other kind stays a link.
    if (dwVersion >= kMediaEmbeddingVersion || !MediaFileExists(m_strPath) || !IsMediaFileType(m_strPath))
        return;
    m_bEmbedPending = TRUE;
}

void CMediaObj::CompletePendingEmbedding()
{
    if (!m_bEmbedPending)
        return;
    // Cleared before the attempt, so one mark leads to one attempt at most; a file that has
    // vanished since loading simply stays a link.
    m_bEmbedPending = FALSE;
    if (!MediaFileExists(m_strPath))
        return;
    AttachMediaFile(m_strPath);
    // The flag needs a valid index behind it, since the writers add a file reference whenever they
    // see it.
    if (m_nFileIndex >= 0)
        m_nFlags |= kMediaFlagEmbedded;
}

// ---- the raw-state and journal forms

void CMediaObj::WriteStateBody(CEasyFile* pFile) const
{
    // The order here must match ReadStateBody, which takes both strings back through
    // ReadCountedText.
    pFile->WriteStringW(m_strPath);
    pFile->WriteStringW(m_strSecondPath);
    pFile->WriteLong(m_nMediaType);
    pFile->WriteLong(static_cast<LONG>(m_nFlags));
    if ((m_nFlags & kMediaFlagEmbedded) != 0)
        WriteFileRef(pFile, GetOwnerDocData(), m_nFileIndex, kFileRefStore);
}

void CMediaObj::ReadStateBody(CEasyFile* pFile)
{
    const CString strPath = media_serialize::ReadCountedText(pFile, kMediaPathChars);
    const CString strSecond = media_serialize::ReadCountedText(pFile, kMediaSecondPathChars);
    const LONG nType = pFile->ReadLong();
    const LONG nFlags = pFile->ReadLong();
    int nIndex = m_nFileIndex;
    if ((static_cast<UINT>(nFlags) & kMediaFlagEmbedded) != 0)
        ReadFileRef(pFile, GetOwnerDocData(), &nIndex, kFileRefStore);
    m_nFileIndex = nIndex;
    m_strPath = strPath;
    m_strSecondPath = strSecond;
    m_nMediaType = nType;
    m_nFlags = static_cast<UINT>(nFlags);
    // Comes after the assignments so that it runs on the restored fields.
    PrepareSnapshot(/*bPrinting=*/FALSE);
}

void CMediaObj::WriteState(CEasyFile* pFile)
{
    CompletePendingEmbedding();
    CDrawableObj::WriteState(pFile);
    WriteStateBody(pFile);
}

void CMediaObj::ReadState(CEasyFile* pFile, void* pContext)
{
    CDrawableObj::ReadState(pFile, pContext);
    ReadStateBody(pFile);
}

void CMediaObj::SaveUndoState(int nRecordKind)
{
    // Done even when there is no undo file, and before the drawable part is written, so both parts
    // of the record describe the same state.
    CompletePendingEmbedding();
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument())) {
        WriteUndoState(pFile, nRecordKind);
        WriteStateBody(pFile);
    }
}

void CMediaObj::SaveRedoState(int nRecordKind)
{
    CompletePendingEmbedding();
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument())) {
        WriteRedoState(pFile, nRecordKind);
        WriteStateBody(pFile);
    }
}

// Reads the drawable part and then the media part, as SaveUndoState wrote them; another order
// would misread both.
void CMediaObj::RestoreUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument())) {
        ReadUndoState(pFile, nRecordKind);
        ReadStateBody(pFile);
    }
}

// The counterpart of SaveRedoState, with the same two parts in the same order.
void CMediaObj::RestoreRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument())) {
        ReadRedoState(pFile, nRecordKind);
        ReadStateBody(pFile);
    }
}
