// The tangent circle's records: after the circle's own the option, the parent's id, the distance
// of the centres, the direction and the ratio of the radii, then the owned centre and the radius
// parts, in the document, copy, undo and redo forms. A damaged record never leaves a value that
// is not a number.

#include "Pg/curves/PgCircleIOCircleIF.h"

#include <cmath>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/PgRounding.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "platform/base/Exception.h"

namespace pg_tangent_records {

// True for the kind whose restore brings the circle back: undoing a deletion or redoing an
// insertion. The same kind in the other direction gives FALSE, so kUndoKindDeleted with bRedo TRUE
// carries nothing of these fields.
BOOL CarriesAllFields(int nKind, BOOL bRedo)
{
    return nKind == (bRedo ? kUndoKindInserted : kUndoKindDeleted);
}

// A changed record also has tangent fields, but only the distance, angle and ratio; the option and
// the parent are left to whole records. Saving and restoring both ask this test, so a kind skipped
// when writing is skipped when reading.
BOOL CarriesFields(int nKind, BOOL bRedo)
{
    return CarriesAllFields(nKind, bRedo) || nKind == kUndoKindChanged;
}

// A short read throws endOfFile and a NaN or infinity throws badIndex, both before the value is
// returned, so the caller's member keeps its old value in either case.
double ReadFiniteDouble(CEasyFile* pFile)
{
    double d = 0.0;
    if (pFile->Read(&d, sizeof(d)) != sizeof(d))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    if (!std::isfinite(d))
        AfxThrowArchiveException(CArchiveException::badIndex);
    return d;
}

} // namespace pg_tangent_records

// The order and widths here are the format ReadTangentFields expects. With bWithParent FALSE the
// record starts directly at the distance, so both sides must pass the same flag or every later
// field is read from the wrong place.
void CPgCircleIOCircleIF::WriteTangentFields(CEasyFile* pFile, BOOL bWithParent) const
{
    if (bWithParent) {
        pFile->WriteWord(static_cast<WORD>(m_nOption));
        m_parent.Write(pFile);
    }
    pFile->WriteLong(m_nDistance);
    pFile->Write(&m_dAngle, sizeof(m_dAngle));
    pFile->Write(&m_dRatio, sizeof(m_dRatio));
}

void CPgCircleIOCircleIF::ReadTangentFields(CEasyFile* pFile, BOOL bWithParent)
{
    using namespace pg_tangent_records;
    if (bWithParent) {
        // The option is tested in a local, so a value other than the two known ones throws before
        // m_nOption changes.
        const short nOption = static_cast<short>(pFile->ReadWord());
        if (nOption != kPgTangentInside && nOption != kPgTangentOutside)
            AfxThrowArchiveException(CArchiveException::badIndex);
        m_nOption = nOption;
        m_parent.Read(pFile);
        // A handle held from before would belong to the previous link, so it is dropped. The
        // restore functions resolve the link again right after reading; loading and pasting leave
        // it null.
        m_parent.pHandle = nullptr;
    }
    m_nDistance = PgClampCoordinate(pFile->ReadLong());
    // The distance is R + r or |R - r|, neither of which can be negative, so a negative value
    // marks a damaged record.
    if (m_nDistance < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    m_dAngle = ReadFiniteDouble(pFile);
    m_dRatio = ReadFiniteDouble(pFile);
}

// Reads back what SaveToStream wrote, in the same order: base record, tangent fields, centre,
// radius parts. The centre object has to exist first because it reads its own record. The result
// returned is that of the centre's load.
BOOL CPgCircleIOCircleIF::LoadFromStream(CEasyFile* pFile)
{
    CPgCircleIFBase::LoadFromStream(pFile);
    ReadTangentFields(pFile, TRUE);
    CreateEmptyCentre();
    const BOOL bCentre = m_pCentre->LoadFromStream(pFile);
    CentrePoint()->BindPath(GetHandle());
    LoadRadiusParts(pFile);
    // Takes the position just loaded as the last known one. Otherwise the next recompute could
    // find a difference from the cached point and treat the centre as dragged.
    CacheCentre();
    return bCentre;
}

BOOL CPgCircleIOCircleIF::SaveToStream(CEasyFile* pFile)
{
    CPgCircleIFBase::SaveToStream(pFile);
    WriteTangentFields(pFile, TRUE);
    (void)m_pCentre->SaveToStream(pFile);
    SaveRadiusParts(pFile);
    return TRUE;
}

void CPgCircleIOCircleIF::SaveForCopy(CEasyFile* pFile)
{
    CPgCircleIFBase::SaveForCopy(pFile);
    WriteTangentFields(pFile, TRUE);
    m_pCentre->SaveForCopy(pFile);
    SaveRadiusPartsForCopy(pFile);
}

void CPgCircleIOCircleIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgCircleIFBase::LoadForPaste(pFile, dwFlags);
    ReadTangentFields(pFile, TRUE);
    CreateEmptyCentre();
    m_pCentre->LoadForPaste(pFile, dwFlags);
    CentrePoint()->BindPath(GetHandle());
    LoadRadiusPartsForPaste(pFile, dwFlags);
    CacheCentre();
}

// The base state is written for any record kind, and the tangent fields follow only for the kinds
// that carry them. The part states come last, the order RestoreUndoState depends on.
void CPgCircleIOCircleIF::SaveUndoState(int nRecordKind)
{
    using namespace pg_tangent_records;
    CPgCircleIFBase::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr || !CarriesFields(nRecordKind, FALSE))
        return;
    WriteTangentFields(pFile, CarriesAllFields(nRecordKind, FALSE));
    WritePartStates(nRecordKind, FALSE, TRUE);
}

void CPgCircleIOCircleIF::SaveRedoState(int nRecordKind)
{
    using namespace pg_tangent_records;
    CPgCircleIFBase::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr || !CarriesFields(nRecordKind, TRUE))
        return;
    WriteTangentFields(pFile, CarriesAllFields(nRecordKind, TRUE));
    WritePartStates(nRecordKind, TRUE, TRUE);
}

void CPgCircleIOCircleIF::RestoreUndoState(int nRecordKind)
{
    using namespace pg_tangent_records;
    CPgCircleIFBase::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr || !CarriesFields(nRecordKind, FALSE))
        return;
    const BOOL bAll = CarriesAllFields(nRecordKind, FALSE);
    ReadTangentFields(pFile, bAll);
    // A whole record belongs to a circle that is coming back, so it gets a fresh centre to read
    // into. A changed record reuses the existing centre and makes one only when there is none.
    if (bAll || m_pCentre == nullptr)
        CreateEmptyCentre();
    ReadPartStates(nRecordKind, FALSE, TRUE);
    CentrePoint()->BindPath(GetHandle());
    // Only a whole record has replaced the link and cleared its handle; after a changed record the
    // parent is still bound.
    if (bAll)
        (void)m_parent.Resolve(GetBoard());
    CacheCentre();
}

// The redo twin of RestoreUndoState. Here kUndoKindInserted is the whole record, with option,
// parent and fresh centre, while kUndoKindDeleted stops after the base state.
void CPgCircleIOCircleIF::RestoreRedoState(int nRecordKind)
{
    using namespace pg_tangent_records;
    CPgCircleIFBase::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr || !CarriesFields(nRecordKind, TRUE))
        return;
    const BOOL bAll = CarriesAllFields(nRecordKind, TRUE);
    ReadTangentFields(pFile, bAll);
    if (bAll || m_pCentre == nullptr)
        CreateEmptyCentre();
    ReadPartStates(nRecordKind, TRUE, TRUE);
    CentrePoint()->BindPath(GetHandle());
    if (bAll)
        (void)m_parent.Resolve(GetBoard());
    CacheCentre();
}
