// The variables' part of the animation-button sheet's record: precision, unit, kind and the
// 0..180 flag, and for a constant its value, range, rate and key step; the label part and the
// name go with them.

#include "Pg/AniBtnParam.h"
#include "Pg/PgLabelDialogParams.h"
#include "Pg/PgVarConstIF.h"
#include "Pg/PgVarIF.h"

namespace pg_var_sheet {

// These go into nKind and tell the sheet whether the record comes from a variable or a constant.
constexpr int kRecordVariable = 7;
constexpr int kRecordConstant = 5;

} // namespace pg_var_sheet

// Fills the record even when bNoDialog is set, so a caller can read the settings without showing
// the sheet. The result is then 0, the same as for a null record.
int CPgVarIF::ShowAnimationSheet(void* pRecord, BOOL bNoDialog)
{
    auto* pParam = static_cast<ANIBTNPARAM*>(pRecord);
    if (pParam == nullptr)
        return 0;
    LoadLabelDialogParams(pParam, this);
    FillSheetRecord(pParam);
    CString strName;
    GetName(strName);
    CopyDialogText(pParam->szNameFound, strName);
    CopyDialogText(pParam->szName, strName);
    pParam->bGeometryCaller = 1;
    if (bNoDialog)
        return 0;
    return RunAnimationSheet(pRecord);
}

int CPgVarIF::ApplySheetSettings(void* pRecord)
{
    const auto* pParam = static_cast<const ANIBTNPARAM*>(pRecord);
    if (pParam == nullptr)
        return 0;
    // The variable's own settings are taken before the label part is stored, and the result is
    // that of the label part.
    TakeSheetRecord(*pParam);
    return StoreLabelDialogParams(this, pParam);
}

void CPgVarIF::FillSheetRecord(ANIBTNPARAM* pParam) const
{
    pParam->nKind = pg_var_sheet::kRecordVariable;
    pParam->nPrecision = GetPrecisionMultiplier();
    pParam->nUnitIndex = GetUnitIndex();
    pParam->nVariableKind = m_byKind;
    // The flag counts for angles only: another kind reports 0 even if its bit is set.
    pParam->bAtMost180 = m_byKind == kPgVarAngle && (m_byFlags & kPgHalfTurnFlag) != 0 ? 1 : 0;
}

// Sets or clears one bit and keeps the others; a kind other than an angle is left untouched.
// Folding the value is the caller's choice, and it happens only when the flag is being set.
void CPgVarIF::TakeHalfTurnFlag(const ANIBTNPARAM& param, BOOL bFoldValue)
{
    if (m_byKind != kPgVarAngle)
        return;
    m_byFlags = static_cast<BYTE>(param.bAtMost180 != 0 ? m_byFlags | kPgHalfTurnFlag : m_byFlags & ~kPgHalfTurnFlag);
    if (bFoldValue && param.bAtMost180 != 0)
        m_dValue = PgFoldIntoHalfTurn(m_dValue);
}

void CPgVarIF::TakeSheetRecord(const ANIBTNPARAM& param)
{
    // The record carries the precision as a multiplier while the element is set by index, hence
    // the conversion.
    SetPrecisionIndex(PgPrecisionIndexOf(param.nPrecision));
    SetUnitIndex(param.nUnitIndex);
    TakeHalfTurnFlag(param, TRUE);
}

void CPgVarConstIF::FillSheetRecord(ANIBTNPARAM* pParam) const
{
    CPgVarIF::FillSheetRecord(pParam);
    pParam->nKind = pg_var_sheet::kRecordConstant;
    pParam->dConstant = m_dValue;
    pParam->bContinuous = m_params.nContinuous;
    // The five slots have a fixed order that TakeSheetRecord reads back, so a change here needs
    // the same change there.
    pParam->adConstant[0] = m_params.dPeriod;
    pParam->adConstant[1] = m_params.dChange;
    pParam->adConstant[2] = m_params.dMinimum;
    pParam->adConstant[3] = m_params.dMaximum;
    pParam->adConstant[4] = m_params.dKeyStep;
    // Replaces the multiplier that the base call has just stored, so this must stay after it.
    pParam->nPrecision = m_params.nPrecision;
}

void CPgVarConstIF::TakeSheetRecord(const ANIBTNPARAM& param)
{
    SetUnitIndex(param.nUnitIndex);
    // No folding here, since the next line overwrites the value with the record's constant.
    TakeHalfTurnFlag(param, FALSE);
    m_dValue = param.dConstant;
    m_params.nContinuous = param.bContinuous;
    m_params.dPeriod = param.adConstant[0];
    m_params.dChange = param.adConstant[1];
    m_params.dMinimum = param.adConstant[2];
    m_params.dMaximum = param.adConstant[3];
    m_params.dKeyStep = param.adConstant[4];
    // Going through the index makes the stored multiplier agree with the index set on the next
    // line.
    m_params.nPrecision = PgPrecisionMultiplier(PgPrecisionIndexOf(param.nPrecision));
    SetPrecisionIndex(PgPrecisionIndexOf(param.nPrecision));
}
