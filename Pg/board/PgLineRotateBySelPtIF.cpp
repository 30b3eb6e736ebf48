/*
 * Derives lines from a source line in two ways: turned about a centre point, or reflected in
 * another element. Both recompute from the source's present position, not from their own last one,
 * so repeated recomputes don't add up. The turned line leaves its end points to its base class,
 * while the reflected line creates, saves and deletes its own pair. In both, the transform record
 * follows the other data in files and copies but comes first in undo and redo states, and each
 * reader must keep its writer's order.
 */
#include "Pg/board/PgLineRotateBySelPtIF.h"

#include <cmath>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgParentLink.h"
#include "Pg/board/PgPointIFBase.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"

IMPLEMENT_DYNCREATE(CPgLineRotateBySelPtIF, CPgLineIF)
IMPLEMENT_DYNCREATE(CPgLineMirrorIF, CPgLineIFBase)

namespace pg_line_transform {

constexpr UINT kIdsLineRotate = 35778;
constexpr UINT kIdsLineMirror = 35781;
constexpr WORD kFreePointClass = 10101;
constexpr int kFullTurn = 36000;

// Gives null both for a null handle and for an element that is not a line, so callers need a
// single check.
const CPgLineIFBase* LineOf(const CPgBase* pHandle)
{
    return pHandle != nullptr ? dynamic_cast<const CPgLineIFBase*>(pHandle->GetImpl()) : nullptr;
}

// Transformed lines are hit but offer nothing to drag.
int HitAsFixed(CPgLineIFBase* pLine, int nHit)
{
    // A miss passes through unchanged, because storing -1 for it would turn every miss into a hit.
    return nHit == kPgHitMiss ? kPgHitMiss : pLine->SetHitCode(-1);
}

} // namespace pg_line_transform

// ---- The turned line

void CPgLineRotateBySelPtIF::InitFromParams(const PgCreateParams* pParams)
{
    // The turn's parents and angle go in first, since the closing Recompute needs them to place
    // the ends.
    InitRotate(pParams);
    CPgLineIF::InitFromParams(pParams);
    SetSelectState(2, FALSE);
    SetEditMode4(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    Recompute();
}

BOOL CPgLineRotateBySelPtIF::DependsOn(LONG nId) const
{
    return RotateDependsOn(nId) || OwnerDependsOn(nId) ? TRUE : FALSE;
}

// Copies the source's ends and then turns them about the centre. If the source is not a line or
// the centre not a point, it returns before touching anything and the line stays where it was.
void CPgLineRotateBySelPtIF::Recompute()
{
    using namespace pg_line_transform;
    const CPgLineIFBase* pSource = LineOf(GetRotateSource());
    const auto* pCentre = GetRotateCentre() != nullptr ? dynamic_cast<const CPgPointIFBase*>(GetRotateCentre()->GetImpl()) : nullptr;
    if (pSource == nullptr || pCentre == nullptr)
        return;
    LockEndPoints();
    CopyEndPositionsFrom(pSource);
    RefreshAngle();
    // The ends have just been reset to the unturned source, so the stored rotation has to start
    // from zero as well before RotateBy applies the whole turn.
    SetRotation(0);
    // Radians become whole hundredths of a degree with the sign reversed, the fraction cut off. An
    // angle of 1 radian gives -5729, and adding 36000 below makes it 30271.
    const double dTurn = std::trunc(-GetAngleRadians() * 18000.0 / std::numbers::pi);
    // An angle that is not finite counts as no turn. The remainder is taken while the value is
    // still a double, so a huge angle can't overflow the cast to int; the result ends up in 0 to
    // 35999.
    int nStep = std::isfinite(dTurn) ? static_cast<int>(std::fmod(dTurn, static_cast<double>(kFullTurn))) : 0;
    if (nStep < 0)
        nStep += kFullTurn;
    const POINT c = pCentre->Pos();
    RotateBy(nStep, c.x, c.y);
}

BOOL CPgLineRotateBySelPtIF::ResolveParents()
{
    return ResolveRotateParents(GetBoard());
}

void CPgLineRotateBySelPtIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_line_transform::kIdsLineRotate);
}

int CPgLineRotateBySelPtIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    return pg_line_transform::HitAsFixed(this, HitTestLine(pt));
}

BOOL CPgLineRotateBySelPtIF::LoadFromStream(CEasyFile* pFile)
{
    const BOOL bLoaded = CPgLineIF::LoadFromStream(pFile);
    // Whether the turn record holds a unit byte depends on the document being read; a paste asks
    // CopyHasUnitByte instead.
    ReadRotateRecord(pFile, StreamHasUnitByte(GetDocument()));
    return bLoaded;
}

BOOL CPgLineRotateBySelPtIF::SaveToStream(CEasyFile* pFile)
{
    const BOOL bSaved = CPgLineIF::SaveToStream(pFile);
    WriteRotateRecord(pFile);
    return bSaved;
}

void CPgLineRotateBySelPtIF::SaveForCopy(CEasyFile* pFile)
{
    CPgLineIF::SaveForCopy(pFile);
    WriteRotateRecord(pFile);
}

void CPgLineRotateBySelPtIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgLineIF::LoadForPaste(pFile, dwFlags);
    ReadRotateRecord(pFile, CopyHasUnitByte());
}

void CPgLineRotateBySelPtIF::SaveUndoState(int nRecordKind)
{
    // Without an undo file only the turn record is skipped; the base class still saves its state.
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        WriteRotateRecord(pFile);
    CPgLineIF::SaveUndoState(nRecordKind);
}

void CPgLineRotateBySelPtIF::SaveRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        WriteRotateRecord(pFile);
    CPgLineIF::SaveRedoState(nRecordKind);
}

void CPgLineRotateBySelPtIF::RestoreUndoState(int nRecordKind)
{
    // Undo and redo states are written by WriteRotateRecord in this class, so the unit byte is
    // taken as present without asking the document.
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        ReadRotateRecord(pFile, TRUE);
    CPgLineIF::RestoreUndoState(nRecordKind);
    (void)ResolveRotateParents(GetBoard());
}

void CPgLineRotateBySelPtIF::RestoreRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        ReadRotateRecord(pFile, TRUE);
    CPgLineIF::RestoreRedoState(nRecordKind);
    (void)ResolveRotateParents(GetBoard());
}

// ---- The reflected line

CPgLineMirrorIF::~CPgLineMirrorIF()
{
    // The base class never deletes end points, so the pair created here has to be released here.
    DeleteEndPoints();
}

void CPgLineMirrorIF::DeleteEndPoints()
{
    // Walking over the addresses of the members lets each one be cleared after its object is
    // destroyed, so a second call finds null and does nothing.
    for (CPgBase** ppHandle : {&m_pStart, &m_pEnd}) {
        if (*ppHandle != nullptr)
            DestroyDrawableObject(*ppHandle);
        *ppHandle = nullptr;
    }
}

// Replaces any existing pair, so it can be called on a line that already has ends. Only points
// made from creation parameters get radius 0 and are locked here; for the others the callers load
// or restore the state right afterwards.
void CPgLineMirrorIF::NewEndPoints(BOOL bFromParams)
{
    DeleteEndPoints();
    m_pStart = CreateOwnedPoint(this, pg_line_transform::kFreePointClass, bFromParams);
    m_pEnd = CreateOwnedPoint(this, pg_line_transform::kFreePointClass, bFromParams);
    if (bFromParams) {
        PointOf(m_pStart)->SetRadius(0);
        PointOf(m_pEnd)->SetRadius(0);
        LockEndPoints();
    }
}

// Lets the source line do the reflecting, with this line's own handle as the target. It returns
// FALSE, with the ends unmoved, when the source is not a line or when the mirror element or this
// line's handle is missing.
BOOL CPgLineMirrorIF::PlaceFromSource(BOOL bKeepStyles)
{
    if (GetMirrorSource() == nullptr || GetMirrorElement() == nullptr)
        (void)ResolveMirrorParents(GetBoard());
    auto* pSource = GetMirrorSource() != nullptr ? dynamic_cast<CPgLineIFBase*>(GetMirrorSource()->GetImpl()) : nullptr;
    if (pSource == nullptr || GetMirrorElement() == nullptr || GetHandle() == nullptr)
        return FALSE;
    pSource->MirrorInto(GetMirrorMode(), GetMirrorElement(), GetHandle(), bKeepStyles);
    return TRUE;
}

void CPgLineMirrorIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgLineIFBase::InitFromParams(pParams);
    (void)PgParentAt(pParams, 1);
    // The end points must exist before PlaceFromSource, because the source's MirrorInto places the
    // target's ends. InitMirror likewise has to come first, as it supplies the source, the element
    // and the mode.
    NewEndPoints(TRUE);
    InitMirror(pParams->nOption, pParams->pParents);
    (void)PlaceFromSource(FALSE);
    SetSelectState(2, FALSE);
    SetEditMode4(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
}

BOOL CPgLineMirrorIF::DependsOn(LONG nId) const
{
    return MirrorDependsOn(nId) || OwnerDependsOn(nId) ? TRUE : FALSE;
}

// Passes TRUE for keeping styles, where creation passes FALSE. The bounding rectangle is
// recomputed even when the placing fails.
void CPgLineMirrorIF::Recompute()
{
    (void)PlaceFromSource(TRUE);
    RecomputeBoundRect();
}

BOOL CPgLineMirrorIF::ResolveParents()
{
    return ResolveMirrorParents(GetBoard());
}

void CPgLineMirrorIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_line_transform::kIdsLineMirror);
}

int CPgLineMirrorIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    return pg_line_transform::HitAsFixed(this, HitTestLine(pt));
}

BOOL CPgLineMirrorIF::LoadFromStream(CEasyFile* pFile)
{
    CPgLineIFBase::LoadFromStream(pFile);
    // The file holds the base record, the start point, the end point and then the mirror record.
    // Fresh points are needed before their records can be read into them.
    NewEndPoints(FALSE);
    const BOOL bLoaded = m_pStart->LoadFromStream(pFile) && m_pEnd->LoadFromStream(pFile);
    ReadMirrorRecord(pFile);
    return bLoaded;
}

BOOL CPgLineMirrorIF::SaveToStream(CEasyFile* pFile)
{
    CPgLineIFBase::SaveToStream(pFile);
    const BOOL bSaved = m_pStart->SaveToStream(pFile) && m_pEnd->SaveToStream(pFile);
    WriteMirrorRecord(pFile);
    return bSaved;
}

void CPgLineMirrorIF::SaveForCopy(CEasyFile* pFile)
{
    CPgLineIFBase::SaveForCopy(pFile);
    m_pStart->SaveForCopy(pFile);
    m_pEnd->SaveForCopy(pFile);
    WriteMirrorRecord(pFile);
}

void CPgLineMirrorIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgLineIFBase::LoadForPaste(pFile, dwFlags);
    // The copied points are read into a new pair, never into points the line held before.
    NewEndPoints(FALSE);
    m_pStart->LoadForPaste(pFile, dwFlags);
    m_pEnd->LoadForPaste(pFile, dwFlags);
    ReadMirrorRecord(pFile);
}

void CPgLineMirrorIF::SaveUndoState(int nRecordKind)
{
    // The mirror record goes ahead of the base state and the two points here, unlike in
    // SaveToStream, where it comes last. RestoreUndoState reads in this same order.
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        WriteMirrorRecord(pFile);
    CPgLineIFBase::SaveUndoState(nRecordKind);
    m_pStart->SaveUndoState(nRecordKind);
    m_pEnd->SaveUndoState(nRecordKind);
}

void CPgLineMirrorIF::SaveRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        WriteMirrorRecord(pFile);
    CPgLineIFBase::SaveRedoState(nRecordKind);
    m_pStart->SaveRedoState(nRecordKind);
    m_pEnd->SaveRedoState(nRecordKind);
}

void CPgLineMirrorIF::RestoreUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        ReadMirrorRecord(pFile);
    CPgLineIFBase::RestoreUndoState(nRecordKind);
    // Undoing a deletion needs a new pair of end points before their states can be restored; for
    // other record kinds the existing points take the state.
    if (nRecordKind == kUndoKindDeleted)
        NewEndPoints(FALSE);
    m_pStart->RestoreUndoState(nRecordKind);
    m_pEnd->RestoreUndoState(nRecordKind);
    (void)ResolveMirrorParents(GetBoard());
}

void CPgLineMirrorIF::RestoreRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        ReadMirrorRecord(pFile);
    CPgLineIFBase::RestoreRedoState(nRecordKind);
    // For redo the matching case is an insertion: bringing the line back creates its end points
    // anew. The parents are looked up last, after the mirror record and both points are restored.
    if (nRecordKind == kUndoKindInserted)
        NewEndPoints(FALSE);
    m_pStart->RestoreRedoState(nRecordKind);
    m_pEnd->RestoreRedoState(nRecordKind);
    (void)ResolveMirrorParents(GetBoard());
}
