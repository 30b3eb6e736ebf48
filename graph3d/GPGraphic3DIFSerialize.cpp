// The 3-D graph's records: the archive and stream forms (the common record, the four corners and
// the coordinate system's record, with the same layout in both) and the journal form, which adds
// the current surface index to a kind-11 entry. A load reads into a fresh coordinate system and
// takes it only once all of the record came, so a damaged record leaves the graph as it was.

#include "graph3d/GPGraphic3DIF.h"

#include <memory>

#include "framework/EasyFile.h"
#include "framework/PoolArchive.h"
#include "framework/UndoRedo.h"
#include "graph3d/Coordinate3D.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"

namespace gp_graphic3d_serialize {

// Four corners of two 4-byte LONG values each: 4 * 2 * 4 = 32.
constexpr UINT kCornerBytes = 32;

void UnpackCorners(const LONG* pValues, POINT* pCorners)
{
    // The values lie as x, y pairs in corner order, so corner 2 comes from values 4 and 5.
    // PackCorners must keep the same order, or stored graphs would load with swapped corners.
    for (int i = 0; i < 4; ++i)
        pCorners[i] = POINT{pValues[2 * i], pValues[2 * i + 1]};
}

void PackCorners(const POINT* pCorners, LONG* pValues)
{
    for (int i = 0; i < 4; ++i) {
        pValues[2 * i] = pCorners[i].x;
        pValues[2 * i + 1] = pCorners[i].y;
    }
}

} // namespace gp_graphic3d_serialize

using namespace gp_graphic3d_serialize;

void CGPGraphic3DIF::WriteCorners(CArchive& ar) const
{
    LONG values[8];
    PackCorners(m_arrCorners, values);
    ar.Write(values, kCornerBytes);
}

void CGPGraphic3DIF::WriteCorners(CEasyFile* pFile) const
{
    LONG values[8];
    PackCorners(m_arrCorners, values);
    pFile->Write(values, kCornerBytes);
}

CGPGraphic3DIF::CReadFields CGPGraphic3DIF::ReadGraphFields(CArchive* pArchive, CEasyFile* pFile)
{
    CReadFields fields;
    // One of the two sources must be given; the archive is used when both are. Sharing this code
    // keeps the archive and stream layouts alike.
    const UINT nRead =
        pArchive != nullptr ? pArchive->Read(fields.values, kCornerBytes) : pFile->Read(fields.values, kCornerBytes);
    // A short read throws before a coordinate system is built, so half-read corners never reach
    // the graph.
    if (nRead != kCornerBytes)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // The new system has this graph as its owner from the start, but the graph keeps using its old
    // one until TakeGraphFields. If reading throws, the unique_ptr discards it.
    fields.pCoordinate = std::make_unique<CCoordinate3D>(this);
    if (pArchive != nullptr)
        (void)fields.pCoordinate->Load(*pArchive);
    else
        (void)fields.pCoordinate->Read(pFile);
    return fields;
}

void CGPGraphic3DIF::TakeGraphFields(CReadFields&& fields)
{
    UnpackCorners(fields.values, m_arrCorners);
    // The move destroys the previous coordinate system, so pointers obtained earlier from
    // GetCoordinate, or to its surfaces, are stale after a load, undo or redo.
    m_pCoordinate = std::move(fields.pCoordinate);
    // The bounds and the frame always follow the corners, whatever the common record said.
    UpdateBounds();
}

BOOL CGPGraphic3DIF::ReadStreamRecord(CEasyFile* pFile, CReadFields& fields)
{
    {
        // The archive works on the same file as pFile. It is closed and gone before the direct
        // reads below, which continue where the common record ends.
        CPoolArchive ar(pFile->GetFile(), CArchive::load);
        if (!CDrawableObj::Load(ar))
            return FALSE;
        ar.Close();
    }
    fields = ReadGraphFields(nullptr, pFile);
    return TRUE;
}

// ---- the archive form

BOOL CGPGraphic3DIF::Save(CArchive& ar)
{
    if (!CDrawableObj::Save(ar))
        return FALSE;
    WriteCorners(ar);
    return m_pCoordinate->Store(ar);
}

BOOL CGPGraphic3DIF::Load(CArchive& ar)
{
    // Loading the common part overwrites this object directly, so it is packed away first. The
    // corners and the coordinate system need no copy, as they are read aside and taken last.
    BYTE backup[kDrawableRecordSize];
    PackRecord(backup);
    try {
        if (!CDrawableObj::Load(ar)) {
            // With both flags FALSE the id and the page number are put back along with the rest of
            // the common part.
            UnpackRecord(backup, /*bKeepId=*/FALSE, /*bKeepPage=*/FALSE);
            return FALSE;
        }
        TakeGraphFields(ReadGraphFields(&ar, nullptr));
    } catch (CException*) {
        UnpackRecord(backup, /*bKeepId=*/FALSE, /*bKeepPage=*/FALSE);
        // The same exception goes on to the caller, so it must not be deleted here.
        throw;
    }
    return TRUE;
}

// ---- the stream form

BOOL CGPGraphic3DIF::SaveToStream(CEasyFile* pFile)
{
    {
        // The inner block closes the archive before the corners are written straight to the file,
        // so that the common record stands complete in front of them. ReadStreamRecord relies on
        // this order.
        CPoolArchive ar(pFile->GetFile(), CArchive::store);
        if (!CDrawableObj::Save(ar))
            return FALSE;
        ar.Close();
    }
    WriteCorners(pFile);
    return m_pCoordinate->Write(pFile);
}

BOOL CGPGraphic3DIF::LoadFromStream(CEasyFile* pFile)
{
    BYTE backup[kDrawableRecordSize];
    PackRecord(backup);
    try {
        CReadFields fields;
        if (!ReadStreamRecord(pFile, fields)) {
            UnpackRecord(backup, /*bKeepId=*/FALSE, /*bKeepPage=*/FALSE);
            return FALSE;
        }
        TakeGraphFields(std::move(fields));
    } catch (CException*) {
        UnpackRecord(backup, /*bKeepId=*/FALSE, /*bKeepPage=*/FALSE);
        throw;
    }
    return TRUE;
}

void CGPGraphic3DIF::WriteState(CEasyFile* pFile)
{
    (void)SaveToStream(pFile);
}

void CGPGraphic3DIF::ReadState(CEasyFile* pFile, void* /*pContext*/)
{
    // This method has no result to return, so a refused load is turned into an exception. The call
    // for a new object id is then not reached.
    if (!LoadFromStream(pFile))
        AfxThrowArchiveException(CArchiveException::badIndex);
    (void)OnNewObjectId();
}

// ---- the journals

void CGPGraphic3DIF::WriteJournal(CEasyFile* pFile, BOOL bRedo, int nRecordKind)
{
    if (bRedo)
        WriteRedoState(pFile, nRecordKind);
    else
        WriteUndoState(pFile, nRecordKind);
    (void)SaveToStream(pFile);
    // The current index is not part of the stream record, so it follows as an extra value for this
    // kind alone. ReadJournal must test the same kind, or everything after it in the file would be
    // read out of step.
    if (nRecordKind == kUndoKindChanged)
        pFile->WriteLong(m_pCoordinate->GetCurrent());
}

void CGPGraphic3DIF::ReadJournal(CEasyFile* pFile, BOOL bRedo, int nRecordKind)
{
    BYTE backup[kDrawableRecordSize];
    PackRecord(backup);
    try {
        if (bRedo)
            ReadRedoState(pFile, nRecordKind);
        else
            ReadUndoState(pFile, nRecordKind);
        CReadFields fields;
        if (!ReadStreamRecord(pFile, fields))
            AfxThrowArchiveException(CArchiveException::badIndex);
        // Read before the graph takes the new fields, so an entry that breaks off here still
        // leaves the corners and surfaces untouched.
        const LONG nCurrent = nRecordKind == kUndoKindChanged ? pFile->ReadLong() : 0;
        TakeGraphFields(std::move(fields));
        // The index must be set after TakeGraphFields. Set earlier, it would go to the old
        // coordinate system, which is thrown away there.
        if (nRecordKind == kUndoKindChanged)
            m_pCoordinate->SetCurrent(nCurrent);
    } catch (CException*) {
        UnpackRecord(backup, /*bKeepId=*/FALSE, /*bKeepPage=*/FALSE);
        throw;
    }
}

void CGPGraphic3DIF::SaveUndoState(int nRecordKind)
{
    // Without a state file for the document nothing is written, and the three methods below pass
    // over the call in the same way.
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        WriteJournal(pFile, /*bRedo=*/FALSE, nRecordKind);
}

void CGPGraphic3DIF::SaveRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        WriteJournal(pFile, /*bRedo=*/TRUE, nRecordKind);
}

void CGPGraphic3DIF::RestoreUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        ReadJournal(pFile, /*bRedo=*/FALSE, nRecordKind);
}

void CGPGraphic3DIF::RestoreRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        ReadJournal(pFile, /*bRedo=*/TRUE, nRecordKind);
}
