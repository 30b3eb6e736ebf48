// The common record of drawable objects in its archive, stream, state and undo forms.
#include "framework/DrawableObj.h"

#include <cstring>

#include "framework/DrawableObjView.h"
#include "framework/EasyFile.h"
#include "framework/PoolArchive.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

namespace drawable_serialize {

constexpr UINT kSkipChunk = 4096;

// Little-endian field packing of the record.
class CRecordWriter {
public:
    explicit CRecordWriter(BYTE* p) : m_p(p) {}
    void Int32(LONG n) { Put(&n, 4); }
    void Int16(short n) { Put(&n, 2); }
    void Point(POINT pt) { Int32(pt.x); Int32(pt.y); }
    void Rect(const RECT& rc) { Int32(rc.left); Int32(rc.top); Int32(rc.right); Int32(rc.bottom); }

private:
    // Copies bytes instead of assigning through a typed pointer, because the 2-byte field leaves
    // the later 4-byte fields unaligned. There is no bounds check; the caller's buffer must hold
    // everything that is put.
    void Put(const void* pv, size_t n)
    {
        std::memcpy(m_p, pv, n);
        m_p += n;
    }
    BYTE* m_p;
};

// The counterpart of the writer. Each read moves the position on, so fields have to be read in
// exactly the order they were written, including those whose value is then dropped.
class CRecordReader {
public:
    explicit CRecordReader(const BYTE* p) : m_p(p) {}
    LONG Int32()
    {
        LONG n;
        Get(&n, 4);
        return n;
    }
    short Int16()
    {
        short n;
        Get(&n, 2);
        return n;
    }
    POINT Point()
    {
        // x is read in a statement of its own, so that it surely comes before y.
        const LONG x = Int32();
        return POINT{x, Int32()};
    }
    RECT Rect()
    {
        RECT rc;
        rc.left = Int32();
        rc.top = Int32();
        rc.right = Int32();
        rc.bottom = Int32();
        return rc;
    }

private:
    void Get(void* pv, size_t n)
    {
        std::memcpy(pv, m_p, n);
        m_p += n;
    }
    const BYTE* m_p;
};

// Reads past a block made of a 4-byte length and that many bytes. It reads in pieces to keep the
// stack buffer small: a length of 10000 takes reads of 4096, 4096 and 1808 bytes, and a length of
// 0 takes none.
void SkipArchiveBlock(CArchive& ar)
{
    LONG nLength = 0;
    ar >> nLength;
    // Has to come before the cast below, which would turn a negative length into a huge unsigned
    // one.
    if (nLength < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    BYTE buffer[kSkipChunk];
    for (ULONGLONG nLeft = static_cast<ULONGLONG>(nLength); nLeft > 0;) {
        const UINT nChunk = nLeft < kSkipChunk ? static_cast<UINT>(nLeft) : kSkipChunk;
        if (ar.Read(buffer, nChunk) != nChunk)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        nLeft -= nChunk;
    }
}

void SkipStreamBlock(CEasyFile* pFile)
{
    LONG nLength = 0;
    if (pFile->ReadInt32(&nLength) != sizeof(LONG))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    if (nLength < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    CFile* pRaw = pFile->GetFile();
    // A seek need not fail behind the end of a file, so the length is compared with the bytes that
    // remain. A block that ends exactly at the end of the file is accepted.
    const ULONGLONG nLeft = pRaw->GetLength() - pRaw->GetPosition();
    if (static_cast<ULONGLONG>(nLength) > nLeft)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    pRaw->Seek(nLength, CFile::current);
}

} // namespace drawable_serialize

// The buffer must hold kDrawableRecordSize bytes: five 4-byte fields (20), one short (22), two
// points (38), two 4-byte fields (46) and two rectangles (78). A change of order or width here
// must be made in UnpackRecord and in that constant too. The active child is not part of the
// record.
void CDrawableObj::PackRecord(BYTE* pRecord) const
{
    drawable_serialize::CRecordWriter out(pRecord);
    out.Int32(m_nObjectId);
    out.Int32(static_cast<LONG>(m_nStateFlags));
    out.Int32(static_cast<LONG>(m_nCapabilities));
    out.Int32(m_nPageIndex);
    out.Int32(m_nValueA);
    out.Int16(m_nValueB);
    out.Point(m_ptValueC);
    out.Point(m_ptRotationCentre);
    out.Int32(m_nRotationAngle);
    out.Int32(m_nValueD);
    out.Rect(m_rcBounds);
    out.Rect(m_rcSecond);
}

void CDrawableObj::UnpackRecord(const BYTE* pRecord, BOOL bKeepId, BOOL bKeepPage)
{
    drawable_serialize::CRecordReader in(pRecord);
    // Read even when the id is kept, since the fields behind it are found only by moving past it.
    const LONG nId = in.Int32();
    if (!bKeepId)
        m_nObjectId = nId;
    // The flags are taken whole, without the one-per-group rule of ModifyFlags, so an undo brings
    // back the selected bit as it was recorded.
    m_nStateFlags = static_cast<UINT>(in.Int32());
    m_nCapabilities = static_cast<UINT>(in.Int32());
    const LONG nPage = in.Int32();
    const LONG nValueA = in.Int32();
    if (!bKeepPage) {
        m_nPageIndex = nPage;
        m_nValueA = nValueA;
    }
    m_nValueB = in.Int16();
    m_ptValueC = in.Point();
    m_ptRotationCentre = in.Point();
    m_nRotationAngle = in.Int32();
    m_nValueD = in.Int32();
    m_rcBounds = in.Rect();
    m_rcSecond = in.Rect();
}

BOOL CDrawableObj::IsCompatibilityBlockDue() const
{
    // The record itself carries no mark for the extra block; the answer comes from the view link
    // at the moment of reading.
    return GetObjectViewLink()->IsQuintorNewPasteFormat();
}

BOOL CDrawableObj::Save(CArchive& ar)
{
    if (ar.IsLoading())
        AfxThrowArchiveException(CArchiveException::readOnly);
    BYTE record[kDrawableRecordSize];
    PackRecord(record);
    ar.Write(record, kDrawableRecordSize);
    return TRUE;
}

BOOL CDrawableObj::Load(CArchive& ar)
{
    if (ar.IsStoring())
        AfxThrowArchiveException(CArchiveException::writeOnly);
    BYTE record[kDrawableRecordSize];
    // A short read throws before UnpackRecord runs, so the object's fields keep their old values.
    if (ar.Read(record, kDrawableRecordSize) != kDrawableRecordSize)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // Outside load mode 1 the object keeps the id message 1300 gave it.
    UnpackRecord(record, /*bKeepId=*/!AppliesStoredId(), /*bKeepPage=*/FALSE);
    // The block follows the record directly and must be consumed here, or whatever is read next
    // from the archive would start inside it.
    if (IsCompatibilityBlockDue())
        drawable_serialize::SkipArchiveBlock(ar);
    return TRUE;
}

BOOL CDrawableObj::LoadWithContext(CArchive& ar, void* /*pContext*/)
{
    // The qualified name bypasses virtual dispatch: this reads the common record even when a
    // derived class overrides Load.
    return CDrawableObj::Load(ar);
}

BOOL CDrawableObj::SaveToStream(CEasyFile* pFile)
{
    // Save is called virtually, so the stream receives the derived class's full archive form,
    // unlike WriteState, which here writes the bare record.
    CPoolArchive ar(pFile->GetFile(), CArchive::store);
    if (!Save(ar))
        return FALSE;
    // Closing flushes the archive's buffer, so the bytes are in the file before the caller writes
    // anything more.
    ar.Close();
    return TRUE;
}

BOOL CDrawableObj::LoadFromStream(CEasyFile* pFile)
{
    CPoolArchive ar(pFile->GetFile(), CArchive::load);
    if (!Load(ar))
        return FALSE;
    // Gives the buffered bytes back, so the stream stands just behind the record.
    ar.Close();
    return TRUE;
}

void CDrawableObj::WriteState(CEasyFile* pFile)
{
    BYTE record[kDrawableRecordSize];
    PackRecord(record);
    pFile->Write(record, kDrawableRecordSize);
}

// Shared by the state, undo and redo readers, which differ only in what they keep. A short read
// throws before any field has changed.
void CDrawableObj::ReadRecordFromStream(CEasyFile* pFile, BOOL bKeepId, BOOL bKeepPage)
{
    BYTE record[kDrawableRecordSize];
    if (pFile->Read(record, kDrawableRecordSize) != kDrawableRecordSize)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    UnpackRecord(record, bKeepId, bKeepPage);
}

void CDrawableObj::ReadState(CEasyFile* pFile, void* /*pContext*/)
{
    // A paste keeps the fresh id taken at creation, so that a copy pasted into its own
    // document never shares an id with the original.
    ReadRecordFromStream(pFile, /*bKeepId=*/!AppliesStoredId(), /*bKeepPage=*/FALSE);
    // The same extra block as in Load, but skipped by seeking, since no archive buffer stands
    // between the reader and the file here. The undo and redo readers do not look for it.
    if (IsCompatibilityBlockDue())
        drawable_serialize::SkipStreamBlock(pFile);
}

// The common record alone: a derived class's WriteState adds its own fields, which its
// journal entry points write after these themselves.
void CDrawableObj::WriteUndoState(CEasyFile* pFile, int /*nUnused*/)
{
    CDrawableObj::WriteState(pFile);
}

// Writes the same 78 bytes as the undo form, so both journals share one layout.
void CDrawableObj::WriteRedoState(CEasyFile* pFile, int /*nUnused*/)
{
    CDrawableObj::WriteState(pFile);
}

void CDrawableObj::ReadUndoState(CEasyFile* pFile, int nRecordKind)
{
    // An object now on page 3 whose record says page 1 stays on page 3 for kinds 2 and 9 and
    // returns to page 1 for other kinds; bounds, angle and flags are restored either way.
    const BOOL bKeepPage = nRecordKind == kUndoKindKeepPage2 || nRecordKind == kUndoKindKeepPage9;
    // The recorded id is put back in every case, so that the object is again known by the id it
    // had when the record was written.
    ReadRecordFromStream(pFile, /*bKeepId=*/FALSE, bKeepPage);
}

void CDrawableObj::ReadRedoState(CEasyFile* pFile, int /*nUnused*/)
{
    ReadRecordFromStream(pFile, /*bKeepId=*/FALSE, /*bKeepPage=*/FALSE);
}
