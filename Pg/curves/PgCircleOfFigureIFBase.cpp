/*
 * Holds the state, placement and records shared by circles that are computed from a parent figure.
 * A derived kind checks its parents, calls BeginInit, binds them and calls FinishInit, whose
 * RecomputeBoundRect leads back into the kind. The kind answers with PlaceOnSquare, PlaceAbout or
 * SetUndefined, which between them maintain the undefined flag that drawing and hit testing
 * consult first. Load, paste and restore create the owned centre before its record is read into
 * it.
 */
#include "Pg/curves/PgCircleOfFigureIFBase.h"

#include <algorithm>
#include <cstdlib>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgPointIFBase.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "platform/base/Exception.h"

namespace pg_figure_circle {

constexpr LONG kOptionCircumscribed = 0;
constexpr LONG kOptionInscribed = 1;

// Undoing a deletion or a change needs the old parts back; undoing an insertion removes the
// circle, so no parts are recorded. The redo test below swaps deleted for inserted.
BOOL RecordsPartsForUndo(int nKind)
{
    return nKind == kUndoKindDeleted || nKind == kUndoKindChanged;
}

BOOL RecordsPartsForRedo(int nKind)
{
    return nKind == kUndoKindInserted || nKind == kUndoKindChanged;
}

BOOL IsWithinReach(const RECT& rc)
{
    // Each edge is widened before its absolute value is taken, because the lowest 32-bit value,
    // -2147483648, has no positive counterpart in 32 bits.
    return std::max({std::abs(static_cast<long long>(rc.left)), std::abs(static_cast<long long>(rc.top)),
                     std::abs(static_cast<long long>(rc.right)), std::abs(static_cast<long long>(rc.bottom))}) <=
                   kPgCoordinateReach
               ? TRUE
               : FALSE;
}

} // namespace pg_figure_circle

CPgCircleOfFigureIFBase::~CPgCircleOfFigureIFBase()
{
    DeleteOwnedCentre();
}

// TRUE is for a new circle, whose centre gets its edit mode here. Load, paste and restore pass
// FALSE and read the centre's own record right afterwards.
void CPgCircleOfFigureIFBase::CreateCentre(BOOL bFromParams)
{
    CreateOwnedCentre(bFromParams);
    if (bFromParams && m_pCentre->GetImpl() != nullptr)
        m_pCentre->GetImpl()->SetEditMode4(TRUE);
}

// ---- Construction

void CPgCircleOfFigureIFBase::BeginInit(const PgCreateParams* pParams)
{
    using namespace pg_figure_circle;
    // No option given is the circumscribed circle; any other than the two is refused before
    // anything is made, so the record written always loads again.
    const LONG nOption = pParams != nullptr && pParams->nOption != kPgNoOption ? pParams->nOption : kOptionCircumscribed;
    if (nOption != kOptionCircumscribed && nOption != kOptionInscribed)
        AfxThrowInvalidArgException();
    CPgCircleIFBase::InitFromParams(pParams);
    m_nOption = nOption;
    CreateCentre(TRUE);
}

// The parents must be bound by now, since a kind without them returns from RecomputeBoundRect
// without placing anything. The radius parts are made last, when the centre and radius they lie on
// are known.
void CPgCircleOfFigureIFBase::FinishInit()
{
    RecomputeBoundRect();
    SetSelectState(0, FALSE);
    SetEditMode3(TRUE);
    SetRotatable(TRUE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
    ResetRefPoint();
    CreateRadiusParts();
}

void CPgCircleOfFigureIFBase::Recompute()
{
    RecomputeBoundRect();
    CPgCircleIFBase::Recompute();
}

void CPgCircleOfFigureIFBase::PlaceAbout(POINT ptCentre, LONG nRadius)
{
    // Any successful placement ends the undefined state, so a triangle dragged flat and then
    // opened again shows its circle once more.
    m_bUndefined = FALSE;
    if (CPgPointIFBase* pCentre = PointOf(m_pCentre))
        pCentre->SetPos(ptCentre.x, ptCentre.y);
    m_nRadius = PgClampCoordinate(nRadius);
    RECT rc;
    // The extent is worked out from the circle's own members, so the centre and radius have to be
    // set before this call.
    ComputeExtent(&rc);
    SetBoundRect(rc.left, rc.top, rc.right, rc.bottom);
}

void CPgCircleOfFigureIFBase::PlaceOnSquare(const RECT& rcSquare)
{
    // Tested before the side is computed from the edges. For a square from (100, 200) to (300,
    // 400) the centre becomes (200, 300) and the radius 200 / 2 = 100; an odd side loses its half
    // unit.
    if (!pg_figure_circle::IsWithinReach(rcSquare)) {
        SetUndefined();
        return;
    }
    const POINT c = {PgMid(rcSquare.left, rcSquare.right), PgMid(rcSquare.top, rcSquare.bottom)};
    PlaceAbout(c, (rcSquare.right - rcSquare.left) / 2);
}

// The radius drops to 0 and the bounds are recomputed with it, while the centre point keeps its
// last position.
void CPgCircleOfFigureIFBase::SetUndefined()
{
    m_bUndefined = TRUE;
    m_nRadius = 0;
    RECT rc;
    ComputeExtent(&rc);
    SetBoundRect(rc.left, rc.top, rc.right, rc.bottom);
}

// ---- Hits and drawing

int CPgCircleOfFigureIFBase::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    if (m_bUndefined)
        return SetHitCode(kPgHitMiss);
    const int nHit = CPgCircleIFBase::HitTest(pt, lFirst, lSecond);
    if (nHit == kPgHitMiss)
        return SetHitCode(kPgHitMiss);
    if (nHit == kPgHitRotation)
        return SetHitCode(kPgHitRotation);
    // The return value does not say which handle was hit, so the code stored by the base test
    // decides. For the two radius points that code is left in place; any other hit is overwritten
    // with -1.
    const int nCode = GetHitCode();
    if (nCode == kPgCircleHitFirstRadius || nCode == kPgCircleHitSecondRadius)
        return kPgHitHandle;
    return SetHitCode(-1);
}

CPgBase* CPgCircleOfFigureIFBase::FindSubObjectAt(POINT pt)
{
    // An undefined circle offers no parts to pick, so the search ends at the circle itself.
    return m_bUndefined ? GetHandle() : CPgCircleIFBase::FindSubObjectAt(pt);
}

void CPgCircleOfFigureIFBase::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (!m_bUndefined)
        CPgCircleIFBase::DrawShape(pDC, pMapper, nFlags);
}

void CPgCircleOfFigureIFBase::DrawControlPoints(CDC* pDC)
{
    if (!m_bUndefined)
        CPgCircleIFBase::DrawControlPoints(pDC);
}

void CPgCircleOfFigureIFBase::DrawDragOutline(CDC* pDC)
{
    if (!m_bUndefined)
        CPgCircleIFBase::DrawDragOutline(pDC);
}

// ---- Records

void CPgCircleOfFigureIFBase::WriteParentRecord(CEasyFile* pFile) const
{
    pFile->WriteLong(m_nOption);
    WriteParentIds(pFile);
}

// Option first, then the ids, as WriteParentRecord lays them down. An unknown option throws before
// m_nOption is touched, so later code can rely on 0 or 1.
void CPgCircleOfFigureIFBase::ReadParentRecord(CEasyFile* pFile)
{
    using namespace pg_figure_circle;
    const LONG nOption = pFile->ReadLong();
    if (nOption != kOptionCircumscribed && nOption != kOptionInscribed)
        AfxThrowArchiveException(CArchiveException::badIndex);
    m_nOption = nOption;
    ReadParentIds(pFile);
}

// The undefined flag is not part of the record; it is settled the next time the circle is
// recomputed from its parents.
BOOL CPgCircleOfFigureIFBase::LoadFromStream(CEasyFile* pFile)
{
    CPgCircleIFBase::LoadFromStream(pFile);
    ReadParentRecord(pFile);
    CreateCentre(FALSE);
    const BOOL bCentre = m_pCentre->LoadFromStream(pFile);
    LoadRadiusParts(pFile);
    return bCentre;
}

BOOL CPgCircleOfFigureIFBase::SaveToStream(CEasyFile* pFile)
{
    CPgCircleIFBase::SaveToStream(pFile);
    WriteParentRecord(pFile);
    (void)m_pCentre->SaveToStream(pFile);
    SaveRadiusParts(pFile);
    return TRUE;
}

// The centre goes ahead of the radius parts, the order in which LoadForPaste takes them back.
void CPgCircleOfFigureIFBase::SaveForCopy(CEasyFile* pFile)
{
    CPgParentRecords<CPgCircleIFBase>::SaveForCopy(pFile);
    m_pCentre->SaveForCopy(pFile);
    SaveRadiusPartsForCopy(pFile);
}

void CPgCircleOfFigureIFBase::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgParentRecords<CPgCircleIFBase>::LoadForPaste(pFile, dwFlags);
    CreateCentre(FALSE);
    m_pCentre->LoadForPaste(pFile, dwFlags);
    LoadRadiusPartsForPaste(pFile, dwFlags);
}

void CPgCircleOfFigureIFBase::SaveUndoState(int nRecordKind)
{
    CPgParentRecords<CPgCircleIFBase>::SaveUndoState(nRecordKind);
    if (pg_figure_circle::RecordsPartsForUndo(nRecordKind))
        WritePartStates(nRecordKind, FALSE, TRUE);
}

void CPgCircleOfFigureIFBase::SaveRedoState(int nRecordKind)
{
    CPgParentRecords<CPgCircleIFBase>::SaveRedoState(nRecordKind);
    if (pg_figure_circle::RecordsPartsForRedo(nRecordKind))
        WritePartStates(nRecordKind, TRUE, TRUE);
}

void CPgCircleOfFigureIFBase::RestoreUndoState(int nRecordKind)
{
    CPgParentRecords<CPgCircleIFBase>::RestoreUndoState(nRecordKind);
    if (!pg_figure_circle::RecordsPartsForUndo(nRecordKind))
        return;
    // A deleted circle coming back always gets a new centre, even if one is still held; a changed
    // one keeps its centre and only has its state read again.
    if (m_pCentre == nullptr || nRecordKind == kUndoKindDeleted)
        CreateCentre(FALSE);
    ReadPartStates(nRecordKind, FALSE, TRUE);
}

void CPgCircleOfFigureIFBase::RestoreRedoState(int nRecordKind)
{
    CPgParentRecords<CPgCircleIFBase>::RestoreRedoState(nRecordKind);
    if (!pg_figure_circle::RecordsPartsForRedo(nRecordKind))
        return;
    // For redo it is the insertion that brings the circle back, so that kind forces the new centre
    // here.
    if (m_pCentre == nullptr || nRecordKind == kUndoKindInserted)
        CreateCentre(FALSE);
    ReadPartStates(nRecordKind, TRUE, TRUE);
}
