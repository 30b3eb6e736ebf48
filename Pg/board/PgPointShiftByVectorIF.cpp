/*
 * Places a point at its source's position plus the displacement of a vector. The shift base class
 * holds the source and the vector, and the point base holds the resulting position. Creation and
 * Recompute both end in PlaceFromSource, which looks up missing parents, asks for the displacement
 * and adds it to the source. The sheet methods pass the vector settings through the shift base,
 * and the record methods pair the point's data with the shift's in a fixed order.
 */
#include "Pg/board/PgPointShiftByVectorIF.h"

#include "Pg/AniBtnParam.h"
#include "Pg/PgAniBtnSheet.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/PgLabelDialogParams.h"
#include "framework/EasyFile.h"
#include "framework/TypeRegistration.h"
#include "framework/UndoRedo.h"

IMPLEMENT_DYNCREATE(CPgPointShiftByVectorIF, CPgPointIF)

namespace pg_point_shift {

constexpr UINT kIdsPointShift = 35757;

} // namespace pg_point_shift

void CPgPointShiftByVectorIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgPointIF::InitFromParams(pParams);
    InitShift(pParams);
    if (CPgPointIFBase* pSource = PgPointOf(GetShiftSource()))
        SetRadius(pSource->GetRadius());
    // These states are set after the base initialisation, so they have the last word over what
    // CPgPointIF sets up.
    SetSelectState(2, FALSE);
    SetEditMode4(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    (void)PlaceFromSource();
    RecomputeBoundRect();
}

BOOL CPgPointShiftByVectorIF::PlaceFromSource()
{
    // One missing parent is enough to look both up again; the checks below then decide, so the
    // result is dropped here.
    if (GetShiftSource() == nullptr || GetShiftVector() == nullptr)
        (void)ResolveShiftParents(GetBoard());
    CPgPointIFBase* pSource = PgPointOf(GetShiftSource());
    int delta[2] = {0, 0};
    // Without a source or a displacement the position stays untouched; delta is used only once
    // GetShiftDelta has reported success.
    if (pSource == nullptr || !GetShiftDelta(delta))
        return FALSE;
    const POINT pt = pSource->Pos();
    // The sum is made in 64 bits before it is narrowed: 2147483647 plus 10 would overflow a LONG,
    // but here gives 2147483657, which can still be brought into range.
    CPgPointIFBase::SetPos(PgClampCoordinate(PgSaturate(static_cast<long long>(pt.x) + delta[0])),
                           PgClampCoordinate(PgSaturate(static_cast<long long>(pt.y) + delta[1])));
    return TRUE;
}

BOOL CPgPointShiftByVectorIF::DependsOn(LONG nId) const
{
    return ShiftDependsOn(nId);
}

// The bounds are worked out even when the point could not be placed, since PlaceFromSource itself
// does not touch them.
void CPgPointShiftByVectorIF::Recompute()
{
    (void)PlaceFromSource();
    RecomputeBoundRect();
}

BOOL CPgPointShiftByVectorIF::ResolveParents()
{
    return ResolveShiftParents(GetBoard());
}

void CPgPointShiftByVectorIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_point_shift::kIdsPointShift);
}

int CPgPointShiftByVectorIF::ShowAnimationSheet(void* pRecord, BOOL bFillOnly)
{
    if (pRecord == nullptr)
        return 0;
    FillShiftSheet(static_cast<ANIBTNPARAM*>(pRecord));
    return ShowFilledSheet(pRecord, bFillOnly, kPgElementSheetCaption);
}

int CPgPointShiftByVectorIF::ApplySheetSettings(void* pRecord)
{
    const auto* pSheet = static_cast<const ANIBTNPARAM*>(pRecord);
    ApplyShiftSheet(pSheet);
    // The vector is applied first, but the return value comes from storing the label settings
    // alone.
    return StoreLabelDialogParams(this, pSheet);
}

// ---- Records

BOOL CPgPointShiftByVectorIF::LoadFromStream(CEasyFile* pFile)
{
    CPgPointIF::LoadFromStream(pFile);
    ReadShiftRecord(pFile);
    return TRUE;
}

BOOL CPgPointShiftByVectorIF::SaveToStream(CEasyFile* pFile)
{
    CPgPointIF::SaveToStream(pFile);
    WriteShiftRecord(pFile);
    return TRUE;
}

void CPgPointShiftByVectorIF::SaveForCopy(CEasyFile* pFile)
{
    CPgPointIF::SaveForCopy(pFile);
    WriteShiftRecord(pFile);
}

void CPgPointShiftByVectorIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgPointIF::LoadForPaste(pFile, dwFlags);
    ReadShiftRecord(pFile);
}

void CPgPointShiftByVectorIF::SaveUndoState(int nRecordKind)
{
    // The shift record precedes the point's here, the reverse of SaveToStream; RestoreUndoState
    // reads in this same order, and changing one side alone would misread the journal.
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        WriteShiftRecord(pFile);
    CPgPointIF::SaveUndoState(nRecordKind);
}

void CPgPointShiftByVectorIF::SaveRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        WriteShiftRecord(pFile);
    CPgPointIF::SaveRedoState(nRecordKind);
}

void CPgPointShiftByVectorIF::RestoreUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        ReadShiftRecord(pFile);
    CPgPointIF::RestoreUndoState(nRecordKind);
}

void CPgPointShiftByVectorIF::RestoreRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        ReadShiftRecord(pFile);
    CPgPointIF::RestoreRedoState(nRecordKind);
}
