// The polygon's records: after the base record the vertex count, then every vertex handle's and
// every edge handle's own record, in the document, copy, undo and redo forms. The sides are
// tied to their vertices by index after reading, whatever ids a damaged record names.

#include "Pg/shapes/PgPolygonIFBase.h"

#include "Pg/board/PgBase.h"
#include "Pg/PgStream.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "platform/base/Exception.h"

namespace pg_polygon_records {

// The least a vertex and its edge take in the document and copy forms: the handle ids, the
// point's base and point record, the segment's base record, its arrows and its two ends.
constexpr UINT kStoredBytesPerVertex = (4 + 88 + 32) + (4 + 88 + 168 + 8);
// The least in a journal record: the two handle ids and their base records.
constexpr UINT kStateBytesPerVertex = 2 * (4 + 88);

BOOL RecordsSubElementsForUndo(int nKind)
{
    return nKind == kUndoKindDeleted || nKind == kUndoKindChanged;
}

BOOL RecordsSubElementsForRedo(int nKind)
{
    return nKind == kUndoKindInserted || nKind == kUndoKindChanged;
}

} // namespace pg_polygon_records

int CPgPolygonIFBase::ReadVertexCount(CEasyFile* pFile, UINT nBytesPerVertex)
{
    const LONG n = pFile->ReadLong();
    if (n < kPgPolygonMinVertices || n > kPgPolygonMaxVertices ||
        static_cast<ULONGLONG>(n) * nBytesPerVertex > PgBytesLeft(pFile))
        AfxThrowArchiveException(CArchiveException::badIndex);
    return static_cast<int>(n);
}

BOOL CPgPolygonIFBase::LoadFromStream(CEasyFile* pFile)
{
    CPgInterface::LoadFromStream(pFile);
    const int n = ReadVertexCount(pFile, pg_polygon_records::kStoredBytesPerVertex);
    CreateSubElements(n, FALSE);
    BOOL bLoaded = TRUE;
    for (CPgBase* pVertex : m_arrVertices)
        bLoaded = pVertex->LoadFromStream(pFile) && bLoaded;
    for (CPgBase* pEdge : m_arrEdges)
        bLoaded = pEdge->LoadFromStream(pFile) && bLoaded;
    BindEdges();
    return bLoaded;
}

BOOL CPgPolygonIFBase::SaveToStream(CEasyFile* pFile)
{
    CPgInterface::SaveToStream(pFile);
    pFile->WriteLong(GetVertexCount());
    for (CPgBase* pVertex : m_arrVertices)
        (void)pVertex->SaveToStream(pFile);
    for (CPgBase* pEdge : m_arrEdges)
        (void)pEdge->SaveToStream(pFile);
    return TRUE;
}

void CPgPolygonIFBase::SaveForCopy(CEasyFile* pFile)
{
    CPgInterface::SaveForCopy(pFile);
    pFile->WriteLong(GetVertexCount());
    for (CPgBase* pVertex : m_arrVertices)
        pVertex->SaveForCopy(pFile);
    for (CPgBase* pEdge : m_arrEdges)
        pEdge->SaveForCopy(pFile);
}

void CPgPolygonIFBase::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgInterface::LoadForPaste(pFile, dwFlags);
    const int n = ReadVertexCount(pFile, pg_polygon_records::kStoredBytesPerVertex);
    CreateSubElements(n, FALSE);
    for (CPgBase* pVertex : m_arrVertices)
        pVertex->LoadForPaste(pFile, dwFlags);
    for (CPgBase* pEdge : m_arrEdges)
        pEdge->LoadForPaste(pFile, dwFlags);
    BindEdges();
}

void CPgPolygonIFBase::WriteStateRecord(int nRecordKind, BOOL bRedo)
{
    CEasyFile* pFile = bRedo ? GetRedoStateFile(GetDocument()) : GetUndoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    pFile->WriteLong(GetVertexCount());
    for (const std::vector<CPgBase*>* pList : {&m_arrVertices, &m_arrEdges}) {
        for (CPgBase* pHandle : *pList) {
            if (bRedo)
                pHandle->SaveRedoState(nRecordKind);
            else
                pHandle->SaveUndoState(nRecordKind);
        }
    }
}

void CPgPolygonIFBase::ReadStateRecord(int nRecordKind, BOOL bRedo)
{
    CEasyFile* pFile = bRedo ? GetRedoStateFile(GetDocument()) : GetUndoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    const int n = ReadVertexCount(pFile, pg_polygon_records::kStateBytesPerVertex);
    const BOOL bRebuild = nRecordKind == (bRedo ? kUndoKindInserted : kUndoKindDeleted);
    if (bRebuild)
        CreateSubElements(n, FALSE);
    else if (n != GetVertexCount())
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (const std::vector<CPgBase*>* pList : {&m_arrVertices, &m_arrEdges}) {
        for (CPgBase* pHandle : *pList) {
            if (bRedo)
                pHandle->RestoreRedoState(nRecordKind);
            else
                pHandle->RestoreUndoState(nRecordKind);
        }
    }
    BindEdges();
}

void CPgPolygonIFBase::SaveUndoState(int nRecordKind)
{
    CPgInterface::SaveUndoState(nRecordKind);
    if (pg_polygon_records::RecordsSubElementsForUndo(nRecordKind))
        WriteStateRecord(nRecordKind, FALSE);
}

void CPgPolygonIFBase::SaveRedoState(int nRecordKind)
{
    CPgInterface::SaveRedoState(nRecordKind);
    if (pg_polygon_records::RecordsSubElementsForRedo(nRecordKind))
        WriteStateRecord(nRecordKind, TRUE);
}

void CPgPolygonIFBase::RestoreUndoState(int nRecordKind)
{
    CPgInterface::RestoreUndoState(nRecordKind);
    if (pg_polygon_records::RecordsSubElementsForUndo(nRecordKind))
        ReadStateRecord(nRecordKind, FALSE);
}

void CPgPolygonIFBase::RestoreRedoState(int nRecordKind)
{
    CPgInterface::RestoreRedoState(nRecordKind);
    if (pg_polygon_records::RecordsSubElementsForRedo(nRecordKind))
        ReadStateRecord(nRecordKind, TRUE);
}
