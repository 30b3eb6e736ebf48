// The polyline's records: after the curve base the counts, the axis points and the records of
// every point and segment handle, in the document, copy, undo and redo forms.

#include "Pg/curves/PgAgMultiLineIF.h"

#include "Pg/board/PgBase.h"
#include "Pg/PgStream.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "platform/base/Exception.h"

// Stores and restores a polyline as its counts, its axis points and the states of its parts,
// points before segments. ReadAll serves both the document and copy forms: ReadCounts checks the
// header, the members take it over, then ReadParts creates empty parts, fills them and calls
// BindSegments. Undo and redo write the same counts and points, but each part saves its own state
// through its own call. Writers and readers share one order, so a change to one side needs the
// same change to the other.
void CPgAgMultiLineIF::WriteCounts(CEasyFile* pFile) const
{
    pFile->WriteLong(m_nPointCount);
    pFile->WriteLong(m_nPointCapacity);
    // The reader takes exactly as many pairs as the capacity says, so m_arrPoints must hold
    // m_nPointCapacity entries, not just the vertices in use.
    for (const DPOINT& pt : m_arrPoints) {
        PgAgWriteDouble(pFile, pt.x);
        PgAgWriteDouble(pFile, pt.y);
    }
}

void CPgAgMultiLineIF::ReadCounts(CEasyFile* pFile, int* pCount, int* pCapacity, std::vector<DPOINT>* pPoints) const
{
    const int nCount = pFile->ReadLong();
    const int nCapacity = pFile->ReadLong();
    if (nCount < 2 || nCapacity < nCount || nCapacity > kMaxPointListPoints)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // Tested before the resize, so a truncated record fails without allocating. A capacity of 10
    // needs 160 bytes; the product is formed in 64 bits.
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
    // Needs m_nPointCapacity already set, which is why ReadAll assigns the members before calling
    // here.
    CreateEmptyParts(m_nPointCapacity);
    BOOL bLoaded = TRUE;
    for (const std::vector<CPgBase*>* pList : {&m_arrPointHandles, &m_arrSegmentHandles}) {
        for (CPgBase* pHandle : *pList) {
            // The load stands left of && so that it still runs after an earlier part has failed;
            // the failure is thrown once the loop is done.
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
    // Read into locals, so a refused header throws while the polyline still has its old counts and
    // points.
    ReadCounts(pFile, &nCount, &nCapacity, &arrPoints);
    m_nPointCount = nCount;
    m_nPointCapacity = nCapacity;
    m_arrPoints = std::move(arrPoints);
    ReadParts(pFile, kind, dwFlags);
}

void CPgAgMultiLineIF::WriteBlock(CEasyFile* pFile) const
{
    WriteCounts(pFile);
    WriteParts(pFile, PartRecord::Stream);
}

void CPgAgMultiLineIF::WriteCopyBlock(CEasyFile* pFile)
{
    WriteCounts(pFile);
    WriteParts(pFile, PartRecord::Copy);
}

void CPgAgMultiLineIF::WriteStateBlock(CEasyFile* pFile, int nRecordKind, BOOL bRedo)
{
    WriteCounts(pFile);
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
void CPgAgMultiLineIF::ReadStateBlock(CEasyFile* pFile, int nRecordKind, BOOL bRedo)
{
    int nCount = 0;
    int nCapacity = 0;
    std::vector<DPOINT> arrPoints;
    ReadCounts(pFile, &nCount, &nCapacity, &arrPoints);
    const BOOL bFresh = nRecordKind == (bRedo ? kUndoKindInserted : kUndoKindDeleted);
    // A restore in place may not exceed the arrays it writes into: a record of capacity 8 is
    // refused by a polyline of capacity 5.
    if (!bFresh && nCapacity > m_nPointCapacity)
        AfxThrowArchiveException(CArchiveException::badIndex);
    if (bFresh) {
        m_nPointCapacity = nCapacity;
        m_arrPoints = arrPoints;
        CreateEmptyParts(nCapacity);
    } else {
        // Overwrites the first nCapacity entries only; if the polyline has grown since the record,
        // the later ones keep their values.
        std::copy(arrPoints.begin(), arrPoints.end(), m_arrPoints.begin());
    }
    m_nPointCount = nCount;
    const size_t nPoints = static_cast<size_t>(nCapacity);
    // One index covers both lists in the order WriteStateBlock saved them. With capacity 4 it runs
    // 0 to 6: 0-3 are the points, 4-6 the segments 0-2.
    for (size_t i = 0; i < nPoints + nPoints - 1; ++i) {
        CPgBase* pHandle = i < nPoints ? m_arrPointHandles[i] : m_arrSegmentHandles[i - nPoints];
        if (bRedo)
            pHandle->RestoreRedoState(nRecordKind);
        else
            pHandle->RestoreUndoState(nRecordKind);
    }
    BindSegments();
}
