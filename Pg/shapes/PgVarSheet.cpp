// The variables' part of the animation-button sheet's record: precision, unit, kind and the
// 0..180 flag, for a constant its value, range, rate and key step, for a function variable its
// formula and values, for a variable point its two values and mode, for a vector by length and
// direction its two values and units; the label part and the name go with them.

#include <algorithm>

#include "Pg/AniBtnParam.h"
#include "Pg/PgAniBtnSheet.h"
#include "Pg/board/PgCollect.h"
#include "Pg/PgLabelDialogParams.h"
#include "Pg/board/PgParentLink.h"
#include "Pg/shapes/PgVarConstIF.h"
#include "Pg/shapes/PgVarFuncIF.h"
#include "Pg/shapes/PgVarIF.h"
#include "Pg/shapes/PgVarPointIF.h"
#include "Pg/shapes/PgVectorIF.h"

namespace pg_var_sheet {

// The sheet's record is shared by several kinds of element, and nKind says which fields are
// filled. A derived FillSheetRecord calls the base version first and then puts its own code over
// the base's 7.
constexpr int kRecordVariable = 7;
constexpr int kRecordConstant = 5;
constexpr int kRecordVarPoint = 11;
constexpr int kRecordFunction = 17;
constexpr int kRecordVectorByRA = 10;

// A variable handle the sheet hands back: used only when it is a variable of the board that comes
// before the element, so the element is recomputed after it and no loop of dependencies forms;
// else the value stands as a constant.
CPgBase* BoardVariable(const CPgCollect* pBoard, const CPgBase* pSelf, const CPgBase* pHandle)
{
    // An element may not take its own value as input, so its own handle is refused like a null
    // one.
    if (pBoard == nullptr || pSelf == nullptr || pHandle == nullptr || pHandle == pSelf)
        return nullptr;
    // The handle is only compared with the board's pointers until it is found among them, so one
    // that has left the board is never dereferenced; it just gives nullptr.
    const std::vector<CPgBase*>& objects = pBoard->GetObjects();
    const auto itHandle = std::find(objects.begin(), objects.end(), pHandle);
    const auto itSelf = std::find(objects.begin(), objects.end(), pSelf);
    // With objects A, B, C and pSelf at B, A passes and C is refused, as its place 2 lies after 1.
    // If pSelf is not on the board, itSelf is end() and the order test lets through whatever
    // handle was found.
    if (itHandle == objects.end() || itHandle > itSelf || PgVarOf(*itHandle) == nullptr)
        return nullptr;
    // Order on the board does not by itself rule out a dependency the other way, so the ids are
    // followed as well.
    return PgElementDependsOn(*itHandle, pSelf->GetObjectId()) ? nullptr : *itHandle;
}

// A text field of the record, up to its terminator or its end.
template <size_t N>
CString FieldText(const WCHAR (&field)[N])
{
    // The length is bounded by the field's size, so text that fills the field without a terminator
    // is not read past its end: 4 characters in a field of 4 give a length of 4.
    size_t nLength = 0;
    while (nLength < N && field[nLength] != 0)
        ++nLength;
    return CString(field, static_cast<int>(nLength));
}

} // namespace pg_var_sheet

// Fills the record from the element, then opens the sheet on it. With bNoDialog the filled record
// is itself the result and 0 is returned, as for a null record.
int CPgVarIF::ShowAnimationSheet(void* pRecord, BOOL bNoDialog)
{
    auto* pParam = static_cast<ANIBTNPARAM*>(pRecord);
    if (pParam == nullptr)
        return 0;
    LoadLabelDialogParams(pParam, this);
    FillSheetRecord(pParam);
    CString strName;
    GetName(strName);
    // Both name fields start out with the same text.
    CopyDialogText(pParam->szNameFound, strName);
    CopyDialogText(pParam->szName, strName);
    pParam->bGeometryCaller = 1;
    if (bNoDialog)
        return 0;
    return RunAnimationSheet(pRecord, kPgElementSheetCaption);
}

// The variable's own fields are taken before the label part is stored, whose result is returned.
int CPgVarIF::ApplySheetSettings(void* pRecord)
{
    const auto* pParam = static_cast<const ANIBTNPARAM*>(pRecord);
    if (pParam == nullptr)
        return 0;
    TakeSheetRecord(*pParam);
    return StoreLabelDialogParams(this, pParam);
}

// Precision travels as a multiplier, not as the stored index; TakeSheetRecord turns it back with
// PgPrecisionIndexOf.
void CPgVarIF::FillSheetRecord(ANIBTNPARAM* pParam) const
{
    pParam->nKind = pg_var_sheet::kRecordVariable;
    pParam->nPrecision = GetPrecisionMultiplier();
    pParam->nUnitIndex = GetUnitIndex();
    pParam->nVariableKind = m_byKind;
    // The flag counts for angles only, so a variable of another kind reports 0 even if the bit is
    // set.
    pParam->bAtMost180 = m_byKind == kPgVarAngle && (m_byFlags & kPgHalfTurnFlag) != 0 ? 1 : 0;
}

// bFoldValue is TRUE where the current value stays in use and must obey the new limit at once.
// Callers that go on to replace or recompute the value pass FALSE.
void CPgVarIF::TakeHalfTurnFlag(const ANIBTNPARAM& param, BOOL bFoldValue)
{
    if (m_byKind != kPgVarAngle)
        return;
    // Only the half-turn bit changes; the other flags in the byte are kept.
    m_byFlags = static_cast<BYTE>(param.bAtMost180 != 0 ? m_byFlags | kPgHalfTurnFlag : m_byFlags & ~kPgHalfTurnFlag);
    if (bFoldValue && param.bAtMost180 != 0)
        m_dValue = PgFoldIntoHalfTurn(m_dValue);
}

void CPgVarIF::TakeSheetRecord(const ANIBTNPARAM& param)
{
    SetPrecisionIndex(PgPrecisionIndexOf(param.nPrecision));
    SetUnitIndex(param.nUnitIndex);
    TakeHalfTurnFlag(param, TRUE);
}

// The base version must run first, since the kind and the precision it writes are replaced here by
// the constant's own.
void CPgVarConstIF::FillSheetRecord(ANIBTNPARAM* pParam) const
{
    CPgVarIF::FillSheetRecord(pParam);
    pParam->nKind = pg_var_sheet::kRecordConstant;
    pParam->dConstant = m_dValue;
    pParam->bContinuous = m_params.nContinuous;
    // The order of the five slots (period, change, minimum, maximum, key step) is shared with
    // TakeSheetRecord; change both together.
    pParam->adConstant[0] = m_params.dPeriod;
    pParam->adConstant[1] = m_params.dChange;
    pParam->adConstant[2] = m_params.dMinimum;
    pParam->adConstant[3] = m_params.dMaximum;
    pParam->adConstant[4] = m_params.dKeyStep;
    pParam->nPrecision = m_params.nPrecision;
}

// Does not go through the base version, which would fold the old value just before it is replaced
// by the one from the record.
void CPgVarConstIF::TakeSheetRecord(const ANIBTNPARAM& param)
{
    SetUnitIndex(param.nUnitIndex);
    TakeHalfTurnFlag(param, FALSE);
    m_dValue = param.dConstant;
    m_params.nContinuous = param.bContinuous;
    m_params.dPeriod = param.adConstant[0];
    m_params.dChange = param.adConstant[1];
    m_params.dMinimum = param.adConstant[2];
    m_params.dMaximum = param.adConstant[3];
    m_params.dKeyStep = param.adConstant[4];
    // Going through the index gives a multiplier that belongs to a known index, so m_params and
    // the variable's own precision agree.
    m_params.nPrecision = PgPrecisionMultiplier(PgPrecisionIndexOf(param.nPrecision));
    SetPrecisionIndex(PgPrecisionIndexOf(param.nPrecision));
}

// ---- Function variables

void CPgVarFuncIF::FillSheetRecord(ANIBTNPARAM* pParam) const
{
    // The base version runs first because its record kind is overwritten on the next line.
    CPgVarIF::FillSheetRecord(pParam);
    pParam->nKind = pg_var_sheet::kRecordFunction;
    // The record's arrays have a fixed size, so values past kAniBtnFunctionVariables stay out of
    // it.
    const int nCount = std::min(m_values.GetSize(), kAniBtnFunctionVariables);
    pParam->nFunctionVariables = nCount;
    CopyDialogText(pParam->szFormula, m_strFormula);
    CopyDialogText(pParam->szVariableNames, m_strNames);
    for (int i = 0; i < nCount; ++i) {
        const CPgVarVal& value = m_values.Values()[static_cast<size_t>(i)];
        // Handle and number go out side by side; with a null handle the number is the constant
        // itself.
        pParam->apFunctionVariables[i] = value.GetVar();
        pParam->adFunctionConstants[i] = value.GetValue();
    }
    pParam->nFunctionPrecision = GetPrecisionMultiplier();
    // Here pFirst holds the function variable's own handle, while for points and vectors it holds
    // the variable behind the first value.
    pParam->pFirst = GetHandle();
}

// Formula, names and values are all replaced before the closing Recompute, which needs them to
// match.
void CPgVarFuncIF::TakeSheetRecord(const ANIBTNPARAM& param)
{
    using namespace pg_var_sheet;
    m_strFormula = FieldText(param.szFormula);
    m_strNames = FieldText(param.szVariableNames);
    SetPrecisionIndex(PgPrecisionIndexOf(param.nFunctionPrecision));
    SetUnitIndex(param.nUnitIndex);
    TakeHalfTurnFlag(param, FALSE);
    // The count indexes fixed arrays, so it is forced into range first: -3 becomes 0, and a count
    // too large becomes the array size.
    const int nCount = std::clamp(param.nFunctionVariables, 0, kAniBtnFunctionVariables);
    m_values.Values().clear();
    for (int i = 0; i < nCount; ++i) {
        m_values.Values().emplace_back();
        // A handle that BoardVariable refuses arrives as null, and the number beside it then
        // becomes a constant.
        m_values.Values().back().Set(BoardVariable(GetBoard(), GetHandle(), param.apFunctionVariables[i]),
                                     param.adFunctionConstants[i]);
    }
    m_nVariableCount = m_values.GetSize();
    Recompute();
}

// ---- Variable points

int CPgVarPointIF::ShowAnimationSheet(void* pRecord, BOOL bNoDialog)
{
    // Fills the same record as the variables do, but with two values and a mode.
    auto* pParam = static_cast<ANIBTNPARAM*>(pRecord);
    if (pParam == nullptr)
        return 0;
    LoadLabelDialogParams(pParam, this);
    pParam->nKind = pg_var_sheet::kRecordVarPoint;
    pParam->nVarPointMode = IsPolar() ? 1 : 0;
    const std::vector<CPgVarVal>& values = m_coords.Values();
    // A point with fewer than two values leaves the matching fields as the caller set them.
    if (!values.empty()) {
        pParam->dFirst = values[0].GetValue();
        pParam->pFirst = values[0].GetVar();
    }
    if (values.size() > 1) {
        pParam->dSecond = values[1].GetValue();
        pParam->pSecond = values[1].GetVar();
    }
    pParam->nSecondUnit = m_byAngleUnit;
    pParam->bGeometryCaller = 1;
    if (bNoDialog)
        return 0;
    return RunAnimationSheet(pRecord, kPgElementSheetCaption);
}

int CPgVarPointIF::ApplySheetSettings(void* pRecord)
{
    using namespace pg_var_sheet;
    const auto* pParam = static_cast<const ANIBTNPARAM*>(pRecord);
    if (pParam == nullptr)
        return 0;
    std::vector<CPgVarVal>& values = m_coords.Values();
    // Grows the list to two values but does not shorten it: 0 becomes 2, and 3 stays 3. The two
    // assignments below rely on this.
    values.resize(std::max<size_t>(values.size(), 2));
    values[0].Set(BoardVariable(GetBoard(), GetHandle(), pParam->pFirst), pParam->dFirst);
    values[1].Set(BoardVariable(GetBoard(), GetHandle(), pParam->pSecond), pParam->dSecond);
    // Only the low four bits hold the mode, and the upper ones are kept: 0x21 with nVarPointMode 0
    // becomes 0x20.
    m_byMode = static_cast<BYTE>((m_byMode & ~kPgVarPointModeMask) | (pParam->nVarPointMode == 1 ? kPgVarPointPolar : 0));
    m_byAngleUnit = static_cast<BYTE>(pParam->nSecondUnit);
    return StoreLabelDialogParams(this, pParam);
}

// ---- Vectors

int CPgVectorIFBase::ShowAnimationSheet(void* pRecord, BOOL bNoDialog)
{
    auto* pParam = static_cast<ANIBTNPARAM*>(pRecord);
    if (pParam == nullptr)
        return 0;
    LoadLabelDialogParams(pParam, this);
    CString strName;
    GetName(strName);
    CopyDialogText(pParam->szNameFound, strName);
    CopyDialogText(pParam->szName, strName);
    pParam->bGeometryCaller = 1;
    FillSheetRecord(pParam);
    if (bNoDialog)
        return 0;
    return RunAnimationSheet(pRecord, kPgElementSheetCaption);
}

void CPgVectorByRAIF::FillSheetRecord(ANIBTNPARAM* pParam) const
{
    pParam->nKind = pg_var_sheet::kRecordVectorByRA;
    pParam->nFirstUnit = m_byLengthUnit;
    pParam->nSecondUnit = m_byDirectionUnit;
    // GetLength gives axis units on a board with axes and millimetres otherwise, so only the
    // second case is divided back into the sheet's unit: 50 mm with a factor of 10 shows as 5. The
    // sign of a negative stored length is already gone.
    double dLength = GetLength();
    if (BoardWithAxes() == nullptr)
        dLength /= PgUnitFactor(m_byLengthUnit & kPgUnitMask, kPgVarLength);
    pParam->dFirst = dLength;
    pParam->pFirst = m_length.GetVar();
    // GetAngle is in radians and includes the reversal, so a reversed vector holding 30 goes out
    // as -30.
    pParam->dSecond = GetAngle() / PgUnitFactor(m_byDirectionUnit & kPgUnitMask, kPgVarAngle);
    pParam->pSecond = m_direction.GetVar();
}

int CPgVectorByRAIF::ApplySheetSettings(void* pRecord)
{
    using namespace pg_var_sheet;
    const auto* pParam = static_cast<const ANIBTNPARAM*>(pRecord);
    if (pParam == nullptr)
        return 0;
    m_length.Set(BoardVariable(GetBoard(), GetHandle(), pParam->pFirst), pParam->dFirst);
    // The sheet shows the direction the vector points; a reversed vector keeps its own value
    // the other way, so a sheet confirmed unchanged leaves it pointing where it did.
    const double dDirection = IsReversed() ? -pParam->dSecond : pParam->dSecond;
    // When a variable is given, this number stays only if the variable's value cannot be fetched.
    m_direction.Set(BoardVariable(GetBoard(), GetHandle(), pParam->pSecond), dDirection);
    m_byLengthUnit = static_cast<BYTE>(pParam->nFirstUnit);
    m_byDirectionUnit = static_cast<BYTE>(pParam->nSecondUnit);
    return StoreLabelDialogParams(this, pParam);
}
