// The ellipse's records: after the base record the frame, its four corners, the arc mode and the
// second line style (absent from documents that stored the class at version 0x300 or below),
// then the centre and the ten parts as handle records without class tags, in the document,
// copy, undo and redo forms. The parts are tied to this ellipse after reading, whatever ids a
// damaged record names.

#include "Pg/curves/PgEllipseIFBase.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgStream.h"
#include "app/QLDoc.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "platform/base/Exception.h"

namespace pg_ellipse_records {

// Key under which StreamHasSecondStyle looks up the version the document stored for this class.
constexpr WORD kFamilyType = 10500;
// The least the ten parts take: eight points and two segments with their handle ids.
constexpr UINT kPartsLeast = 8 * (4 + 88 + 32 + 26) + 2 * (4 + 88 + 168 + 8);

// Undoing an insertion removes the ellipse, so that kind needs no frame or parts. Saving and
// restoring both ask this function; if they disagreed, the restore would read data that was not
// written.
BOOL RecordsForUndo(int nKind)
{
    return nKind == kUndoKindDeleted || nKind == kUndoKindChanged;
}

// The counterpart for redo: a repeated deletion needs no state, a repeated insertion or change
// does.
BOOL RecordsForRedo(int nKind)
{
    return nKind == kUndoKindInserted || nKind == kUndoKindChanged;
}

// The mode comes from outside the program, so a value beyond the two end constants stops the load
// instead of reaching the drawing code.
short CheckedArcMode(short nMode)
{
    if (nMode < kPgArcSector || nMode > kPgArcFull)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return nMode;
}

// Clamped on reading, so that the frame starts within the same coordinate limits the edits keep
// to.
LONG ReadCoordinate(CEasyFile* pFile)
{
    return PgClampCoordinate(pFile->ReadLong());
}

} // namespace pg_ellipse_records

// Doubtful cases count as the present form: a document of another class, a failed lookup and a
// version of 0 all give TRUE. Only a known version below the limit, such as 0x300, gives FALSE.
BOOL CPgEllipseIFBase::StreamHasSecondStyle() const
{
    const auto* pDoc = dynamic_cast<const CQLDoc*>(GetDocument());
    if (pDoc == nullptr)
        return TRUE;
    DWORD dwVersion = 0;
    DWORD dwVersion2 = 0;
    if (pDoc->GetStoredObjectVersion(pg_ellipse_records::kFamilyType, &dwVersion, &dwVersion2) < 0)
        return TRUE;
    return dwVersion == 0 || dwVersion >= kPgEllipseVersionWithSecondStyle ? TRUE : FALSE;
}

// The order is the format: four rectangle edges, four corners as x and y, the mode as a word, then
// the second style. ReadFrameRecord must change with it. The style is written unconditionally,
// which is why the paste, undo and redo readers pass TRUE and only the document reader asks for
// the version.
void CPgEllipseIFBase::WriteFrameRecord(CEasyFile* pFile) const
{
    for (LONG n : {m_rcShape.left, m_rcShape.top, m_rcShape.right, m_rcShape.bottom})
        pFile->WriteLong(n);
    for (const POINT& pt : m_ptCorners) {
        pFile->WriteLong(pt.x);
        pFile->WriteLong(pt.y);
    }
    pFile->WriteWord(static_cast<WORD>(m_nArcMode));
    pFile->WriteLineStyle(&m_secondLineStyle);
}

// Everything is read into locals first and assigned after the last check, so an exception leaves
// the frame, mode and second style as they were.
void CPgEllipseIFBase::ReadFrameRecord(CEasyFile* pFile, BOOL bWithSecondStyle)
{
    using namespace pg_ellipse_records;
    RECT rc;
    rc.left = ReadCoordinate(pFile);
    rc.top = ReadCoordinate(pFile);
    rc.right = ReadCoordinate(pFile);
    rc.bottom = ReadCoordinate(pFile);
    POINT corners[4];
    for (POINT& pt : corners) {
        pt.x = ReadCoordinate(pFile);
        pt.y = ReadCoordinate(pFile);
    }
    const short nMode = CheckedArcMode(static_cast<short>(pFile->ReadWord()));
    // Starts from the present style, which therefore stays in force when the record has none.
    LineAttr second = m_secondLineStyle;
    if (bWithSecondStyle && pFile->ReadLineStyle(&second) != sizeof(LineAttr))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_rcShape = rc;
    SetFrameCorners(corners);
    m_nArcMode = nMode;
    m_secondLineStyle = second;
}

// The parts are read even if the centre reports failure; its result is only handed back at the
// end. A failure among the parts throws instead.
BOOL CPgEllipseIFBase::LoadFromStream(CEasyFile* pFile)
{
    CPgInterface::LoadFromStream(pFile);
    ReadFrameRecord(pFile, StreamHasSecondStyle());
    CreateCentre(FALSE);
    const BOOL bCentre = m_pCentre->LoadFromStream(pFile);
    LoadSubObjects(pFile);
    return bCentre;
}

BOOL CPgEllipseIFBase::SaveToStream(CEasyFile* pFile)
{
    CPgInterface::SaveToStream(pFile);
    WriteFrameRecord(pFile);
    (void)m_pCentre->SaveToStream(pFile);
    SaveSubObjects(pFile);
    return TRUE;
}

void CPgEllipseIFBase::SaveForCopy(CEasyFile* pFile)
{
    CPgInterface::SaveForCopy(pFile);
    WriteFrameRecord(pFile);
    // The centre is written in its copy form, but SaveSubObjects writes the ten parts in stream
    // form; LoadForPaste reads them back in this same order.
    m_pCentre->SaveForCopy(pFile);
    SaveSubObjects(pFile);
}

void CPgEllipseIFBase::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgInterface::LoadForPaste(pFile, dwFlags);
    ReadFrameRecord(pFile, TRUE);
    CreateCentre(FALSE);
    m_pCentre->LoadForPaste(pFile, dwFlags);
    LoadSubObjectsForPaste(pFile);
}

void CPgEllipseIFBase::LoadSubObjects(CEasyFile* pFile)
{
    // Checked before any part is created. The minimum is 8 * 150 + 2 * 268 = 1736 bytes, so a
    // record cut short is refused at once.
    if (PgBytesLeft(pFile) < pg_ellipse_records::kPartsLeast)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    CreateEmptySubObjects();
    // The load call stands before the && in the loop, so each part is still read after an earlier
    // one has failed, and the failure is reported once, after the loop.
    BOOL bLoaded = TRUE;
    for (CPgBase* pHandle : {m_pArcStart, m_pArcEnd, m_pSplit1, m_pSplit2, m_pFirstSegment, m_pSecondSegment,
                             m_pVertices[0], m_pVertices[1], m_pVertices[2], m_pVertices[3]})
        bLoaded = pHandle->LoadFromStream(pFile) && bLoaded;
    if (!bLoaded)
        AfxThrowArchiveException(CArchiveException::badIndex);
    BindSubObjects();
}

// The sequence of parts must match the lists in LoadSubObjects and LoadSubObjectsForPaste: the
// records carry no class tags, so a changed order would read a point as a segment.
void CPgEllipseIFBase::SaveSubObjects(CEasyFile* pFile)
{
    for (CPgBase* pHandle : {m_pArcStart, m_pArcEnd, m_pSplit1, m_pSplit2, m_pFirstSegment, m_pSecondSegment,
                             m_pVertices[0], m_pVertices[1], m_pVertices[2], m_pVertices[3]})
        (void)pHandle->SaveToStream(pFile);
}

void CPgEllipseIFBase::LoadSubObjectsForPaste(CEasyFile* pFile)
{
    if (PgBytesLeft(pFile) < pg_ellipse_records::kPartsLeast)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    CreateEmptySubObjects();
    // The parts were written in their stream form; each is read as a pasted element, so that
    // it takes a new id.
    for (CPgBase* pHandle : {m_pArcStart, m_pArcEnd, m_pSplit1, m_pSplit2, m_pFirstSegment, m_pSecondSegment,
                             m_pVertices[0], m_pVertices[1], m_pVertices[2], m_pVertices[3]})
        pHandle->LoadForPaste(pFile, 0);
    BindSubObjects();
}

// The base state goes first, then the frame, then the parts; RestoreUndoState reads in the same
// sequence and under the same condition.
void CPgEllipseIFBase::SaveUndoState(int nRecordKind)
{
    CPgInterface::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr || !pg_ellipse_records::RecordsForUndo(nRecordKind))
        return;
    WriteFrameRecord(pFile);
    WritePartStates(nRecordKind, FALSE);
}

void CPgEllipseIFBase::SaveRedoState(int nRecordKind)
{
    CPgInterface::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr || !pg_ellipse_records::RecordsForRedo(nRecordKind))
        return;
    WriteFrameRecord(pFile);
    WritePartStates(nRecordKind, TRUE);
}

void CPgEllipseIFBase::RestoreUndoState(int nRecordKind)
{
    CPgInterface::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr || !pg_ellipse_records::RecordsForUndo(nRecordKind))
        return;
    ReadFrameRecord(pFile, TRUE);
    ReadPartStates(nRecordKind, FALSE);
}

void CPgEllipseIFBase::RestoreRedoState(int nRecordKind)
{
    CPgInterface::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr || !pg_ellipse_records::RecordsForRedo(nRecordKind))
        return;
    ReadFrameRecord(pFile, TRUE);
    ReadPartStates(nRecordKind, TRUE);
}

// Serves both directions; the centre leads the list, and ReadPartStates walks the parts in the
// same order.
void CPgEllipseIFBase::WritePartStates(int nRecordKind, BOOL bRedo)
{
    for (CPgBase* pHandle : {m_pCentre, m_pArcStart, m_pArcEnd, m_pSplit1, m_pSplit2, m_pFirstSegment,
                             m_pSecondSegment, m_pVertices[0], m_pVertices[1], m_pVertices[2], m_pVertices[3]}) {
        if (pHandle == nullptr)
            continue;
        if (bRedo)
            pHandle->SaveRedoState(nRecordKind);
        else
            pHandle->SaveUndoState(nRecordKind);
    }
}

void CPgEllipseIFBase::ReadPartStates(int nRecordKind, BOOL bRedo)
{
    // Undoing a deletion or redoing an insertion brings the ellipse back, so its parts are created
    // afresh before their states are read. For a change the existing parts are kept and only
    // refilled.
    const BOOL bAnew = nRecordKind == (bRedo ? kUndoKindInserted : kUndoKindDeleted);
    if (m_pCentre == nullptr || bAnew)
        CreateCentre(FALSE);
    // The arc start stands for all ten parts, which CreateEmptySubObjects creates together.
    if (m_pArcStart == nullptr || bAnew)
        CreateEmptySubObjects();
    for (CPgBase* pHandle : {m_pCentre, m_pArcStart, m_pArcEnd, m_pSplit1, m_pSplit2, m_pFirstSegment,
                             m_pSecondSegment, m_pVertices[0], m_pVertices[1], m_pVertices[2], m_pVertices[3]}) {
        if (bRedo)
            pHandle->RestoreRedoState(nRecordKind);
        else
            pHandle->RestoreUndoState(nRecordKind);
    }
    // Comes last, because restoring the states may have replaced the ties between the parts and
    // this ellipse.
    BindSubObjects();
}
