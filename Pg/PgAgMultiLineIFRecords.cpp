// The polyline's records: after the curve base the counts, the axis points and the records of
// every point and segment handle, in the document, copy, undo and redo forms.

#include "Pg/PgAgMultiLineIF.h"

#include "Pg/PgBase.h"
#include "Pg/PgStream.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "platform/base/Exception.h"

// Writes every entry of m_arrPoints, spare ones included, while ReadCounts reads exactly as many
// points as the capacity says. The array must therefore hold m_nPointCapacity entries: with 3
// points in use and a capacity of 8, 8 coordinate pairs follow the two numbers.
void CPgAgMultiLineIF::WriteCounts(CEasyFile* pFile) const
{
    pFile->WriteLong(m_nPointCount);
    pFile->WriteLong(m_nPointCapacity);
    for (const DPOINT& pt : m_arrPoints) {
        PgAgWriteDouble(pFile, pt.x);
        PgAgWriteDouble(pFile, pt.y);
    }
}

// Sets no member: the results go to the caller's variables, so a record rejected here leaves the
// polyline's own counts and points as they were.
void CPgAgMultiLineIF::ReadCounts(CEasyFile* pFile, int* pCount, int* pCapacity, std::vector<DPOINT>* pPoints) const
{
    const int nCount = pFile->ReadLong();
    const int nCapacity = pFile->ReadLong();
    // A polyline has at least two points, and its count may not exceed its capacity: 5 points with
    // a capacity of 4 is refused. This also rules out a negative capacity before the casts below.
    if (nCount < 2 || nCapacity < nCount || nCapacity > kMaxPointListPoints)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // Checked before the resize, so a short file cannot cause a large allocation. The product is
    // taken in 64 bits.
    if (PgBytesLeft(pFile) < static_cast<ULONGLONG>(nCapacity) * sizeof(DPOINT))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    pPoints->resize(static_cast<size_t>(nCapacity));
    for (DPOINT& pt : *pPoints) {
        pt.x = PgAgReadDouble(pFile);
        pt.y = PgAgReadDouble(pFile);
    }
    *pCount = nCount;
    *pCapacity = nCapacity;
}

// Points go first, then segments, with no count of their own: ReadParts walks the same two lists
// in the same order and knows their lengths from the capacity.
void CPgAgMultiLineIF::WriteParts(CEasyFile* pFile, PartRecord kind) const
{
    for (const std::vector<CPgBase*>* pList : {&m_arrPointHandles, &m_arrSegmentHandles}) {
        for (CPgBase* pHandle : *pList) {
            if (kind == PartRecord::Stream)
                (void)pHandle->SaveToStream(pFile);
            else
                pHandle->SaveForCopy(pFile);
        }
    }
}

void CPgAgMultiLineIF::ReadParts(CEasyFile* pFile, PartRecord kind, DWORD dwFlags)
{
    // The handles must exist before the loop can load into them, so m_nPointCapacity has to be set
    // before this method is called, as ReadAll does.
    CreateEmptyParts(m_nPointCapacity);
    BOOL bLoaded = TRUE;
    for (const std::vector<CPgBase*>* pList : {&m_arrPointHandles, &m_arrSegmentHandles}) {
        for (CPgBase* pHandle : *pList) {
            if (kind == PartRecord::Stream)
                bLoaded = pHandle->LoadFromStream(pFile) && bLoaded;
            else
                pHandle->LoadForPaste(pFile, dwFlags);
        }
    }
    if (!bLoaded)
        AfxThrowArchiveException(CArchiveException::badIndex);
    BindSegments();
}

void CPgAgMultiLineIF::ReadAll(CEasyFile* pFile, PartRecord kind, DWORD dwFlags)
{
    int nCount = 0;
    int nCapacity = 0;
    std::vector<DPOINT> arrPoints;
    ReadCounts(pFile, &nCount, &nCapacity, &arrPoints);
    m_nPointCount = nCount;
    m_nPointCapacity = nCapacity;
    m_arrPoints = std::move(arrPoints);
    ReadParts(pFile, kind, dwFlags);
}

// Reads in the order SaveToStream writes: base, reserved part, counts, handles. FALSE comes back
// only when the base fails; bad counts or a handle that does not load throw instead.
BOOL CPgAgMultiLineIF::LoadFromStream(CEasyFile* pFile)
{
    if (!CPgInterface::LoadFromStream(pFile))
        return FALSE;
    ReadReserved(pFile);
    ReadAll(pFile, PartRecord::Stream, 0);
    Recompute();
    return TRUE;
}

BOOL CPgAgMultiLineIF::SaveToStream(CEasyFile* pFile)
{
    if (!CPgInterface::SaveToStream(pFile))
        return FALSE;
    WriteReserved(pFile);
    WriteCounts(pFile);
    WriteParts(pFile, PartRecord::Stream);
    return TRUE;
}

void CPgAgMultiLineIF::SaveForCopy(CEasyFile* pFile)
{
    CPgInterface::SaveForCopy(pFile);
    WriteReserved(pFile);
    WriteCounts(pFile);
    WriteParts(pFile, PartRecord::Copy);
}

void CPgAgMultiLineIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgInterface::LoadForPaste(pFile, dwFlags);
    ReadReserved(pFile);
    ReadAll(pFile, PartRecord::Copy, dwFlags);
    Recompute();
}

void CPgAgMultiLineIF::WritePartStates(int nRecordKind, BOOL bRedo, int /*nParts*/)
{
    for (const std::vector<CPgBase*>* pList : {&m_arrPointHandles, &m_arrSegmentHandles}) {
        for (CPgBase* pHandle : *pList) {
            if (bRedo)
                pHandle->SaveRedoState(nRecordKind);
            else
                pHandle->SaveUndoState(nRecordKind);
        }
    }
}

// Kinds 10 (undo) and 9 (redo) bring the polyline back with fresh parts; kind 11 restores the
// parts it recorded, which the polyline still owns since its arrays only grow.
void CPgAgMultiLineIF::ReadPartStates(int nRecordKind, BOOL bRedo)
{
    CEasyFile* pFile = bRedo ? GetRedoStateFile(GetDocument()) : GetUndoStateFile(GetDocument());
    int nCount = 0;
    int nCapacity = 0;
    std::vector<DPOINT> arrPoints;
    ReadCounts(pFile, &nCount, &nCapacity, &arrPoints);
    const BOOL bFresh = nRecordKind == (bRedo ? kUndoKindInserted : kUndoKindDeleted);
    // Kept parts can take a record of equal or smaller capacity, not a larger one, since there
    // would be no handles for the extra records.
    if (!bFresh && nCapacity > m_nPointCapacity)
        AfxThrowArchiveException(CArchiveException::badIndex);
    if (bFresh) {
        m_nPointCapacity = nCapacity;
        m_arrPoints = arrPoints;
        CreateEmptyParts(nCapacity);
    } else {
        // Overwrites only the recorded points; with 4 recorded and a present capacity of 8, the
        // last four entries stay as they are.
        std::copy(arrPoints.begin(), arrPoints.end(), m_arrPoints.begin());
    }
    m_nPointCount = nCount;
    const size_t nPoints = static_cast<size_t>(nCapacity);
    // One record per point, then one per segment, which is one fewer. A recorded capacity of 4
    // gives 7 records: i from 0 to 3 are points, and i = 4 is segment 0.
    for (size_t i = 0; i < nPoints + nPoints - 1; ++i) {
        CPgBase* pHandle = i < nPoints ? m_arrPointHandles[i] : m_arrSegmentHandles[i - nPoints];
        if (bRedo)
            pHandle->RestoreRedoState(nRecordKind);
        else
            pHandle->RestoreUndoState(nRecordKind);
    }
    BindSegments();
}

// The reserved part is written for every record kind, the counts and handles only for kinds
// PgAgBlockInUndo accepts. RestoreUndoState asks the same question, which keeps reading in step
// with writing; change both together.
void CPgAgMultiLineIF::SaveUndoState(int nRecordKind)
{
    CPgInterface::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    WriteReserved(pFile);
    if (!PgAgBlockInUndo(nRecordKind))
        return;
    WriteCounts(pFile);
    WritePartStates(nRecordKind, /*bRedo=*/FALSE, m_nPointCapacity);
}

void CPgAgMultiLineIF::SaveRedoState(int nRecordKind)
{
    CPgInterface::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    WriteReserved(pFile);
    if (!PgAgBlockInRedo(nRecordKind))
        return;
    WriteCounts(pFile);
    WritePartStates(nRecordKind, /*bRedo=*/TRUE, m_nPointCapacity);
}

void CPgAgMultiLineIF::RestoreUndoState(int nRecordKind)
{
    CPgInterface::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    ReadReserved(pFile);
    if (PgAgBlockInUndo(nRecordKind))
        ReadPartStates(nRecordKind, /*bRedo=*/FALSE);
}

// Mirrors SaveRedoState step by step, with PgAgBlockInRedo deciding whether counts and handles
// follow. The null test above also covers ReadPartStates, which fetches the same file again
// without testing it.
void CPgAgMultiLineIF::RestoreRedoState(int nRecordKind)
{
    CPgInterface::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    ReadReserved(pFile);
    if (PgAgBlockInRedo(nRecordKind))
        ReadPartStates(nRecordKind, /*bRedo=*/TRUE);
}
