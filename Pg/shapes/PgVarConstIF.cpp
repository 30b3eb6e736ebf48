/*
 * Gives a variable its own stepping settings and keeps them in step with the base class's value
 * and display flags. Every load, save, copy and undo method lets CPgVarIF handle its part first
 * and then handles the settings block, so the block follows the base record in each stream.
 * WriteParams and ReadParams are the one pair that fixes the block's layout.
 */
#include "Pg/shapes/PgVarConstIF.h"

#include "Pg/board/PgCreateParams.h"
#include "Pg/shapes/PgVarStream.h"
#include "framework/UndoRedo.h"

IMPLEMENT_DYNCREATE(CPgVarConstIF, CPgVarIF)

namespace pg_var_const {

constexpr UINT kIdsConstantName = 7127;
constexpr UINT kIdsDisplayName = 35839;
constexpr UINT kIdsFamilyName = 35734;

} // namespace pg_var_const

// The precision is held twice, as a multiplier in the settings and as an index in the display
// flags, so both change here: a multiplier of 1000 gives index 3. The face is not laid out again;
// a caller that needs that calls RecomputeBoundRect.
void CPgVarConstIF::SetParams(const PgConstParams& params)
{
    m_params = params;
    SetPrecisionIndex(PgPrecisionIndexOf(params.nPrecision));
}

void CPgVarConstIF::StepByKey(double dSteps)
{
    // With a key step of 0.5 and a count of -2, a value of 3 becomes 2. The layout follows because
    // the face text contains the value.
    m_dValue += m_params.dKeyStep * dSteps;
    RecomputeBoundRect();
}

void CPgVarConstIF::GetName(CString& strOut) const
{
    if (GetLabelText(strOut) != nullptr)
        return;
    // The loaded string serves as the format itself, so its translations must keep a single
    // integer placeholder for the object id.
    CString strFormat;
    strFormat.LoadString(pg_var_const::kIdsConstantName);
    strOut.Format(static_cast<const WCHAR*>(strFormat), static_cast<int>(GetObjectId()));
}

void CPgVarConstIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_var_const::kIdsDisplayName);
}

void CPgVarConstIF::GetFamilyName(CString& strOut) const
{
    strOut.LoadString(pg_var_const::kIdsFamilyName);
}

void CPgVarConstIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgVarIF::InitFromParams(pParams);
    // pExtra is untyped and cast without a check, so the creator must pass a PgConstParams.
    // Without one the member's defaults stay and still supply the precision below.
    if (pParams != nullptr && pParams->pExtra != nullptr)
        m_params = *static_cast<const PgConstParams*>(pParams->pExtra);
    SetPrecisionIndex(PgPrecisionIndexOf(m_params.nPrecision));
    SetUnitIndex(kPgNoUnit);
    m_byKind = kPgVarNumber;
    RecomputeBoundRect();
}

void CPgVarConstIF::CopyAttributesFrom(const CPgInterface* pOther, BOOL bStyleOnly)
{
    CPgVarIF::CopyAttributesFrom(pOther, bStyleOnly);
    if (const auto* pConst = dynamic_cast<const CPgVarConstIF*>(pOther); pConst != nullptr && !bStyleOnly)
        m_params = pConst->m_params;
}

// ---- Records

void CPgVarConstIF::WriteParams(CEasyFile* pFile) const
{
    // ReadParams takes these fields back by position alone, so a change of order or type here
    // needs the same change there.
    PgWriteDouble(pFile, m_params.dPeriod);
    PgWriteDouble(pFile, m_params.dChange);
    PgWriteDouble(pFile, m_params.dMinimum);
    PgWriteDouble(pFile, m_params.dMaximum);
    PgWriteDouble(pFile, m_params.dKeyStep);
    pFile->WriteLong(m_params.nContinuous);
    pFile->WriteLong(m_params.nPrecision);
}

void CPgVarConstIF::ReadParams(CEasyFile* pFile)
{
    PgConstParams params;
    params.dPeriod = PgReadDouble(pFile);
    params.dChange = PgReadDouble(pFile);
    params.dMinimum = PgReadDouble(pFile);
    params.dMaximum = PgReadDouble(pFile);
    params.dKeyStep = PgReadDouble(pFile);
    params.nContinuous = pFile->ReadLong();
    params.nPrecision = pFile->ReadLong();
    // The precision index in the flags is not derived again here, since the base record read just
    // before has already restored it.
    m_params = params;
}

BOOL CPgVarConstIF::LoadFromStream(CEasyFile* pFile)
{
    CPgVarIF::LoadFromStream(pFile);
    ReadParams(pFile);
    return TRUE;
}

BOOL CPgVarConstIF::SaveToStream(CEasyFile* pFile)
{
    CPgVarIF::SaveToStream(pFile);
    WriteParams(pFile);
    return TRUE;
}

void CPgVarConstIF::SaveForCopy(CEasyFile* pFile)
{
    CPgVarIF::SaveForCopy(pFile);
    WriteParams(pFile);
}

void CPgVarConstIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgVarIF::LoadForPaste(pFile, dwFlags);
    ReadParams(pFile);
}

void CPgVarConstIF::SaveUndoState(int nRecordKind)
{
    CPgVarIF::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    // RestoreUndoState applies the same test before it reads; if the two differed, later reads
    // from the undo file would start at the wrong place.
    if (pFile != nullptr && PgRecordsForUndo(nRecordKind))
        WriteParams(pFile);
}

void CPgVarConstIF::SaveRedoState(int nRecordKind)
{
    CPgVarIF::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && PgRecordsForRedo(nRecordKind))
        WriteParams(pFile);
}

void CPgVarConstIF::RestoreUndoState(int nRecordKind)
{
    CPgVarIF::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile != nullptr && PgRecordsForUndo(nRecordKind))
        ReadParams(pFile);
}

void CPgVarConstIF::RestoreRedoState(int nRecordKind)
{
    CPgVarIF::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && PgRecordsForRedo(nRecordKind))
        ReadParams(pFile);
}
