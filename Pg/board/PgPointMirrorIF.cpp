/*
 * Keeps a point at the mirror image of another point. The source point does the work:
 * PlaceFromSource finds the source and the mirror element and calls the source's MirrorInto, which
 * writes straight into this point. Creation and Recompute both go through it, and both refresh the
 * bounds afterwards. The records add the mirror data to the point's record, after it in streams
 * and copies but before it in undo and redo state.
 */
#include "Pg/board/PgPointMirrorIF.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "framework/TypeRegistration.h"
#include "framework/UndoRedo.h"

IMPLEMENT_DYNCREATE(CPgPointMirrorIF, CPgPointIFBase)

namespace {

constexpr UINT kIdsPointMirror = 35759;

} // namespace

void CPgPointMirrorIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgPointIFBase::InitFromParams(pParams);
    // The parents must be known before PlaceFromSource, which on creation also takes over the
    // source's radius and styles.
    if (pParams != nullptr)
        InitMirror(pParams->nOption, pParams->pParents);
    (void)PlaceFromSource(FALSE);
    SetSelectState(2, FALSE);
    SetEditMode4(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
}

BOOL CPgPointMirrorIF::PlaceFromSource(BOOL bKeepStyles)
{
    // Parents not yet resolved are looked up on the board; if one is still missing, the point
    // stays where it is and FALSE is returned.
    if (GetMirrorSource() == nullptr || GetMirrorElement() == nullptr)
        (void)ResolveMirrorParents(GetBoard());
    auto* pSource = GetMirrorSource() != nullptr ? dynamic_cast<CPgPointIFBase*>(GetMirrorSource()->GetImpl()) : nullptr;
    if (pSource == nullptr || GetMirrorElement() == nullptr || GetHandle() == nullptr)
        return FALSE;
    pSource->MirrorInto(GetMirrorMode(), GetMirrorElement(), GetHandle(), bKeepStyles);
    return TRUE;
}

BOOL CPgPointMirrorIF::DependsOn(LONG nId) const
{
    return MirrorDependsOn(nId);
}

// TRUE keeps the radius and styles this point already has; only the position follows the source.
void CPgPointMirrorIF::Recompute()
{
    (void)PlaceFromSource(TRUE);
    RecomputeBoundRect();
}

BOOL CPgPointMirrorIF::ResolveParents()
{
    return ResolveMirrorParents(GetBoard());
}

void CPgPointMirrorIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(kIdsPointMirror);
}

// ---- Records

BOOL CPgPointMirrorIF::LoadFromStream(CEasyFile* pFile)
{
    CPgPointIFBase::LoadFromStream(pFile);
    ReadMirrorRecord(pFile);
    return TRUE;
}

BOOL CPgPointMirrorIF::SaveToStream(CEasyFile* pFile)
{
    CPgPointIFBase::SaveToStream(pFile);
    WriteMirrorRecord(pFile);
    return TRUE;
}

void CPgPointMirrorIF::SaveForCopy(CEasyFile* pFile)
{
    CPgPointIFBase::SaveForCopy(pFile);
    WriteMirrorRecord(pFile);
}

void CPgPointMirrorIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgPointIFBase::LoadForPaste(pFile, dwFlags);
    ReadMirrorRecord(pFile);
}

void CPgPointMirrorIF::SaveUndoState(int nRecordKind)
{
    // RestoreUndoState reads in this same order, mirror data first; changing one side alone would
    // misread the state file.
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        WriteMirrorRecord(pFile);
    CPgPointIFBase::SaveUndoState(nRecordKind);
}

void CPgPointMirrorIF::SaveRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        WriteMirrorRecord(pFile);
    CPgPointIFBase::SaveRedoState(nRecordKind);
}

void CPgPointMirrorIF::RestoreUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        ReadMirrorRecord(pFile);
    CPgPointIFBase::RestoreUndoState(nRecordKind);
}

void CPgPointMirrorIF::RestoreRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        ReadMirrorRecord(pFile);
    CPgPointIFBase::RestoreRedoState(nRecordKind);
}
