/*
 * Holds a number with its kind, unit and precision, and turns it into the text of a face. The free
 * functions convert and format; the class packs unit and precision into one flag byte and passes
 * it to them whenever text is needed. Layout can change the kind, because a length or area loses
 * its unit on a board that shows axes. The record methods wrap a fixed 12-byte variable record
 * around the CPgInterface ones, and derived classes append their own data after it.
 */
#include "Pg/shapes/PgVarIF.h"

#include <cmath>
#include <cstdio>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/shapes/PgDocUnits.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/shapes/PgMarkIF.h"
#include "Pg/shapes/PgVarStream.h"
#include "Pg/shapes/PgVarVal.h"
#include "framework/DocData.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"

IMPLEMENT_DYNCREATE(CPgVarIF, CPgFaceIF)

namespace pg_var {

constexpr UINT kIdsVariableName = 7128;
constexpr UINT kIdsDisplayName = 35838;
constexpr UINT kIdsFamilyName = 35737;
constexpr double kPi = 3.14159265358979323846;

// The suffix of each unit, by kind 1..3 and unit index 0..3; null where the table has none.
const WCHAR* const kSuffixes[3][4] = {
    {u"°", u"π", u"", u"°"},
    {u"cm", u"mm", u"inch", nullptr},
    {u"cm²", u"mm²", u"inch²", nullptr},
};

} // namespace pg_var

int PgPrecisionMultiplier(int nIndex)
{
    static const int kMultipliers[6] = {1, 10, 100, 1000, 10000, 100000};
    return nIndex >= 0 && nIndex < 6 ? kMultipliers[nIndex] : 100;
}

// The index is also the number of decimals, which FormatNumberByMultiplier relies on: 1000 gives
// 3. 100 has no case of its own and takes the default.
int PgPrecisionIndexOf(int nMultiplier)
{
    switch (nMultiplier) {
    case 1: return 0;
    case 10: return 1;
    case 1000: return 3;
    case 10000: return 4;
    case 100000: return 5;
    default: return 2;
    }
}

double PgUnitFactor(int nUnit, int nKind)
{
    return GetUnitFactor(nUnit, nKind);
}

const WCHAR* PgUnitSuffix(int nUnit, int nKind)
{
    // The check comes before the table access because a plain number has no row and kPgNoUnit, 15,
    // no column; both give an empty suffix.
    if (nKind < 1 || nKind > 3 || nUnit < 0 || nUnit > 3)
        return u"";
    const WCHAR* pszSuffix = pg_var::kSuffixes[nKind - 1][nUnit];
    return pszSuffix != nullptr ? pszSuffix : u"";
}

void FormatNumberByMultiplier(CString* pOut, int nMultiplier, double dValue)
{
    if (dValue > kPgFaceValueLimit) {
        *pOut = u"1.0e200";
        return;
    }
    if (dValue < -kPgFaceValueLimit) {
        *pOut = u"-1.0e200";
        return;
    }
    CString strFormat;
    // The format is built in two steps: a multiplier of 1000 turns this pattern into "%.3f", which
    // shows 2.5 as "2.500".
    strFormat.Format(u"%%.%df", PgPrecisionIndexOf(nMultiplier));
    pOut->Format(static_cast<const WCHAR*>(strFormat), dValue);
}

// A length of 25 mm with flags 0x20 has unit 0 (cm) and precision index 2, so it is divided by 10
// and shown as "2.50cm".
void FormatValueByUnit(CString* pOut, double dValue, BYTE byFlags, int nKind)
{
    const int nUnit = byFlags & kPgUnitMask;
    const double dShown = dValue / PgUnitFactor(nUnit, nKind);
    FormatNumberByMultiplier(pOut, PgPrecisionMultiplier((byFlags & kPgPrecisionMask) >> 4), dShown);
    // The sentinel texts get no suffix. The test uses the converted value, the same one the
    // formatter compared with the limit.
    if (std::fabs(dShown) <= kPgFaceValueLimit)
        *pOut += PgUnitSuffix(nUnit, nKind);
}

double PgFoldIntoHalfTurn(double dRadians)
{
    constexpr double kTwoPi = 2.0 * pg_var::kPi;
    if (!std::isfinite(dRadians))
        return 0.0;
    // The remainder keeps its sign and lies within one turn of zero, so each loop below runs at
    // most once. An angle of -3π/2 becomes π/2 by the addition, and 3π/2 becomes π/2 by the
    // reflection.
    dRadians = std::fmod(dRadians, kTwoPi);
    while (dRadians < 0.0)
        dRadians += kTwoPi;
    while (dRadians > pg_var::kPi)
        dRadians = kTwoPi - dRadians;
    return dRadians;
}

CPgVarIF* PgVarOf(const CPgBase* pHandle)
{
    return dynamic_cast<CPgVarIF*>(PgImplOf(pHandle));
}

BOOL PgFollowsVariableOfKind(const CPgVarVal& value, int nKind)
{
    if (value.IsConstant())
        return FALSE;
    const CPgVarIF* pVariable = PgVarOf(value.GetVar());
    return pVariable != nullptr && pVariable->GetKind() == nKind ? TRUE : FALSE;
}

void CPgVarIF::SetUnitIndex(int nUnit)
{
    m_byFlags = static_cast<BYTE>((m_byFlags & ~kPgUnitMask) | (nUnit & kPgUnitMask));
}

void CPgVarIF::SetPrecisionIndex(int nIndex)
{
    // Only bits 4 to 6 change, so the unit and the half-turn flag survive: index 3 turns 0x2F into
    // 0x3F. The mask lets 6 and 7 through, which PgPrecisionMultiplier treats as 100.
    m_byFlags = static_cast<BYTE>((m_byFlags & ~kPgPrecisionMask) | ((nIndex & 7) << 4));
}

// ---- The face

void CPgVarIF::GetName(CString& strOut) const
{
    if (GetLabelText(strOut) != nullptr)
        return;
    CString strFormat;
    strFormat.LoadString(pg_var::kIdsVariableName);
    strOut.Format(static_cast<const WCHAR*>(strFormat), static_cast<int>(GetObjectId()));
}

void CPgVarIF::GetValueText(CString& strOut) const
{
    // This uses the stored kind, while the face uses ShownKind. The two can differ from the moment
    // the board shows axes until the next layout.
    FormatValueByUnit(&strOut, m_dValue, m_byFlags, m_byKind);
}

int CPgVarIF::ShownKind() const
{
    const CPgCollect* pBoard = GetBoard();
    if (pBoard != nullptr && pBoard->IsShown() && (m_byKind == kPgVarLength || m_byKind == kPgVarArea))
        return kPgVarNumber;
    return m_byKind;
}

void CPgVarIF::GetFaceText(CString& strOut) const
{
    CString strName;
    GetName(strName);
    CString strValue;
    FormatValueByUnit(&strValue, m_dValue, m_byFlags, ShownKind());
    strOut = strName + u" = " + strValue;
}

void CPgVarIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_var::kIdsDisplayName);
}

void CPgVarIF::GetFamilyName(CString& strOut) const
{
    strOut.LoadString(pg_var::kIdsFamilyName);
}

// ---- Creation and layout

void CPgVarIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgFaceIF::InitFromParams(pParams);
    m_dValue = pParams != nullptr ? pParams->dValue : 0.0;
    SetEditMode2(TRUE);
    SetRotatable(FALSE);
}

void CPgVarIF::RecomputeBoundRect()
{
    // The shown kind is stored before the base class lays out the face. A length turned into a
    // number here stays one even if the axes are hidden later, as nothing in the class remembers
    // the earlier kind.
    m_byKind = static_cast<BYTE>(ShownKind());
    CPgFaceIF::RecomputeBoundRect();
}

void CPgVarIF::CopyAttributesFrom(const CPgInterface* pOther, BOOL bStyleOnly)
{
    // The call goes to CPgInterface and passes over CPgFaceIF, so the laid-out rectangle is copied
    // by hand below. A style-only copy takes nothing of the variable itself.
    CPgInterface::CopyAttributesFrom(pOther, bStyleOnly);
    const auto* pVar = dynamic_cast<const CPgVarIF*>(pOther);
    if (bStyleOnly || pVar == nullptr)
        return;
    m_dValue = pVar->m_dValue;
    m_rcLaidOut = pVar->m_rcLaidOut;
    m_byFlags = pVar->m_byFlags;
    m_byKind = pVar->m_byKind;
    m_wReserved = pVar->m_wReserved;
}

// ---- Hit test

int CPgVarIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    if (IsHidden() || IsHitDisabled())
        return SetHitCode(kPgHitMiss);
    return CPgFaceIF::HitTest(pt, lFirst, lSecond);
}

// ---- Records

void CPgVarIF::WriteVarRecord(CEasyFile* pFile) const
{
    // The fields take 8 + 1 + 1 + 2 = 12 bytes, which kPgVarRecordSize states; the order must
    // match ReadVarRecord.
    PgWriteDouble(pFile, m_dValue);
    PgWriteByte(pFile, m_byFlags);
    PgWriteByte(pFile, m_byKind);
    pFile->WriteWord(m_wReserved);
}

void CPgVarIF::ReadVarRecord(CEasyFile* pFile, BOOL bOld)
{
    m_dValue = PgReadDouble(pFile);
    if (bOld) {
        // The old multiplier fills the same four bytes as flags, kind and reserved word. A
        // multiplier of 100 (0x64) leaves flags 0x24, and ConvertFromOldRecord then makes them
        // 0x2F. The kind is not in the old record, so that conversion has to follow.
        const LONG nMultiplier = pFile->ReadLong();
        m_byFlags = static_cast<BYTE>(nMultiplier & 0xFF);
        SetPrecisionIndex(PgPrecisionIndexOf(nMultiplier));
        m_wReserved = 0;
        return;
    }
    m_byFlags = PgReadByte(pFile);
    m_byKind = PgReadByte(pFile);
    m_wReserved = pFile->ReadWord();
}

void CPgVarIF::ConvertFromOldRecord()
{
    m_byKind = kPgVarNumber;
    SetUnitIndex(kPgNoUnit);
}

BOOL PgFileStoresOlderClass(const CDocumentSite* pDoc, WORD wClass, DWORD dwVersion)
{
    if (pDoc == nullptr || pDoc->GetDocData() == nullptr)
        return FALSE;
    DWORD dwStored = 0;
    // The lookup's result must be tested too: for a class the file does not list, the version
    // could still be the initial 0 and would pass for an older one.
    return pDoc->GetDocData()->LookupFileClassVersion(wClass, &dwStored, nullptr) == 1 && dwStored < dwVersion ? TRUE
                                                                                                                : FALSE;
}

BOOL CPgVarIF::IsOldDocumentRecord() const
{
    // The version is looked up under the family id, so derived variable classes share this one
    // answer.
    return PgFileStoresOlderClass(GetDocument(), static_cast<WORD>(kPgFamilyVariable), kPgVarClassVersion);
}

BOOL CPgVarIF::LoadFromStream(CEasyFile* pFile)
{
    CPgInterface::LoadFromStream(pFile);
    const BOOL bOld = IsOldDocumentRecord();
    ReadVarRecord(pFile, bOld);
    if (bOld)
        ConvertFromOldRecord();
    // WriteVarRecord does not store the laid-out rectangle, so it starts from the bounds.
    m_rcLaidOut = m_rcBound;
    return TRUE;
}

BOOL CPgVarIF::SaveToStream(CEasyFile* pFile)
{
    CPgInterface::SaveToStream(pFile);
    WriteVarRecord(pFile);
    return TRUE;
}

void CPgVarIF::SaveForCopy(CEasyFile* pFile)
{
    CPgInterface::SaveForCopy(pFile);
    WriteVarRecord(pFile);
}

void CPgVarIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgInterface::LoadForPaste(pFile, dwFlags);
    // Clipboard data is written by SaveForCopy in the current layout, so the document's file
    // version plays no part here.
    ReadVarRecord(pFile, FALSE);
    m_rcLaidOut = m_rcBound;
}

void CPgVarIF::SaveUndoState(int nRecordKind)
{
    CPgInterface::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile != nullptr && PgRecordsForUndo(nRecordKind))
        WriteVarRecord(pFile);
}

void CPgVarIF::SaveRedoState(int nRecordKind)
{
    CPgInterface::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && PgRecordsForRedo(nRecordKind))
        WriteVarRecord(pFile);
}

void CPgVarIF::RestoreUndoState(int nRecordKind)
{
    CPgInterface::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile != nullptr && PgRecordsForUndo(nRecordKind))
        ReadVarRecord(pFile, FALSE);
    // This runs even when no variable record was read, so the laid-out rectangle always matches
    // the bounds after a restore.
    m_rcLaidOut = m_rcBound;
}

void CPgVarIF::RestoreRedoState(int nRecordKind)
{
    CPgInterface::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && PgRecordsForRedo(nRecordKind))
        ReadVarRecord(pFile, FALSE);
    m_rcLaidOut = m_rcBound;
}
