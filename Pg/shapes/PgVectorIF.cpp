/*
 * Works out the length, angle and document offset of vectors given by two points or by a length
 * and a direction, and stores them. The base class writes the common part and the flags, then
 * hands over to WriteVectorRecord and ReadVectorRecord, which must mirror each other for each kind
 * of record. Reading brings back ids, so ResolveParents has to run before the parents are used.
 * Whether the board shows its axes decides the units: lengths are then in axis units, and
 * Recompute converts a constant length when that state changes.
 */
#include "Pg/shapes/PgVectorIF.h"

#include <cmath>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgLineIFBase.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgRounding.h"
#include "Pg/shapes/PgVarIF.h"
#include "Pg/shapes/PgVarStream.h"
#include "framework/DocData.h"
#include "framework/DocumentSite.h"
#include "framework/UndoRedo.h"
#include "mathkit/DPoint.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Array.h"

IMPLEMENT_DYNCREATE(CPgVectorIFBase, CPgFaceIF)
IMPLEMENT_DYNCREATE(CPgVectorBy2PtIF, CPgVectorIFBase)
IMPLEMENT_DYNCREATE(CPgVectorByRAIF, CPgVectorIFBase)

namespace pg_vector {

constexpr UINT kIdsVector = 35842;
constexpr UINT kIdsVectorBy2Pt = 35843;
constexpr UINT kIdsVectorByRA = 35844;
constexpr UINT kIdsFamilyName = 35733;
constexpr UINT kIdsBy2PtName = 7129;
constexpr UINT kIdsByRAName = 7130;
constexpr UINT kIdsLengthIs = 1451;
constexpr UINT kIdsDirectionIs = 1773;

// Millimetres per unit of a length unit index; the axis unit (0xF) and unknown ones count 1.
double MillimetresPerUnit(BYTE byUnit)
{
    // The unit byte also holds the precision, which is masked off before the factor is looked up.
    return PgUnitFactor(byUnit & kPgUnitMask, kPgVarLength);
}

double RadiansPerUnit(BYTE byUnit)
{
    return PgUnitFactor(byUnit & kPgUnitMask, kPgVarAngle);
}

// Millimetres as whole hundredths to document units.
int MillimetresToDoc(double dMm)
{
    // Truncation goes toward zero: 12.347 mm becomes 1234 hundredths. The limits of 1e9 either way
    // keep the cast within int, and since fmin and fmax prefer a number to NaN, the cast gets a
    // number even then.
    const double dHundredths = std::trunc(dMm * 100.0);
    return HundredthsMmToDocUnits(static_cast<int>(std::fmax(-1e9, std::fmin(1e9, dHundredths))));
}

} // namespace pg_vector

// ---- The base

void CPgVectorIFBase::GetDelta(int* pDelta) const
{
    // The zero offset also serves as the answer of a two-point vector with a missing end.
    pDelta[0] = 0;
    pDelta[1] = 0;
}

void CPgVectorIFBase::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_vector::kIdsVector);
}

void CPgVectorIFBase::GetFamilyName(CString& strOut) const
{
    strOut.LoadString(pg_vector::kIdsFamilyName);
}

// Null means that lengths are not in axis units, either because there is no board or because it is
// not shown; the length, offset and name code branch on this.
CPgCollect* CPgVectorIFBase::BoardWithAxes() const
{
    CPgCollect* pBoard = GetBoard();
    return pBoard != nullptr && pBoard->IsShown() ? pBoard : nullptr;
}

void CPgVectorIFBase::InitFromParams(const PgCreateParams* pParams)
{
    CPgFaceIF::InitFromParams(pParams);
    SetEditMode2(TRUE);
    SetRotatable(FALSE);
}

int CPgVectorIFBase::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    // The miss goes through SetHitCode as well as being returned, so the hit code is updated too.
    if (IsHidden() || IsHitDisabled())
        return SetHitCode(kPgHitMiss);
    return CPgFaceIF::HitTest(pt, lFirst, lSecond);
}

// Asked only when loading a document; copies and undo records are read as the current layout.
BOOL CPgVectorIFBase::IsOldDocumentRecord() const
{
    return PgFileStoresOlderClass(GetDocument(), static_cast<WORD>(kPgFamilyVariable), kPgVarClassVersion);
}

BOOL CPgVectorIFBase::LoadFromStream(CEasyFile* pFile)
{
    // The order is the common part, the flags, then the vector's own fields, as SaveToStream
    // writes them.
    CPgInterface::LoadFromStream(pFile);
    m_nFlags = pFile->ReadLong();
    ReadVectorRecord(pFile, TRUE, IsOldDocumentRecord());
    m_rcLaidOut = m_rcBound;
    return TRUE;
}

BOOL CPgVectorIFBase::SaveToStream(CEasyFile* pFile)
{
    CPgInterface::SaveToStream(pFile);
    pFile->WriteLong(m_nFlags);
    WriteVectorRecord(pFile, TRUE);
    return TRUE;
}

void CPgVectorIFBase::SaveForCopy(CEasyFile* pFile)
{
    CPgInterface::SaveForCopy(pFile);
    pFile->WriteLong(m_nFlags);
    // FALSE marks a record outside a document, which for a vector by length and direction carries
    // one more byte, the saved length unit.
    WriteVectorRecord(pFile, FALSE);
}

void CPgVectorIFBase::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgInterface::LoadForPaste(pFile, dwFlags);
    m_nFlags = pFile->ReadLong();
    ReadVectorRecord(pFile, FALSE, FALSE);
    m_rcLaidOut = m_rcBound;
}

void CPgVectorIFBase::SaveUndoState(int nRecordKind)
{
    CPgInterface::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    // For the other record kinds only the common part is written. RestoreUndoState makes the same
    // test, and the two must agree or the reads that follow fall out of step.
    if (pFile == nullptr || !PgRecordsForUndo(nRecordKind))
        return;
    pFile->WriteLong(m_nFlags);
    WriteVectorRecord(pFile, FALSE);
}

void CPgVectorIFBase::SaveRedoState(int nRecordKind)
{
    CPgInterface::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    // The redo side differs in its test: insertions and changes carry the vector's fields,
    // deletions do not.
    if (pFile == nullptr || !PgRecordsForRedo(nRecordKind))
        return;
    pFile->WriteLong(m_nFlags);
    WriteVectorRecord(pFile, FALSE);
}

void CPgVectorIFBase::RestoreUndoState(int nRecordKind)
{
    CPgInterface::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr || !PgRecordsForUndo(nRecordKind))
        return;
    m_nFlags = pFile->ReadLong();
    // The parents are resolved right after this read, because a length or direction value comes
    // out of it with a null handle.
    ReadVectorRecord(pFile, FALSE, FALSE);
    (void)ResolveParents();
    m_rcLaidOut = m_rcBound;
}

void CPgVectorIFBase::RestoreRedoState(int nRecordKind)
{
    CPgInterface::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr || !PgRecordsForRedo(nRecordKind))
        return;
    // Must read just what SaveRedoState wrote for the same record kind, and resolve the parents
    // afterwards as the undo side does.
    m_nFlags = pFile->ReadLong();
    ReadVectorRecord(pFile, FALSE, FALSE);
    (void)ResolveParents();
    m_rcLaidOut = m_rcBound;
}

// ---- From one point to another

void CPgVectorBy2PtIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_vector::kIdsVectorBy2Pt);
}

// Swaps the two ends for a reversed vector, so the offset, length and angle built on it all turn
// round together. On FALSE the outputs are not set, and callers must not use them.
BOOL CPgVectorBy2PtIF::GetEnds(POINT* pStart, POINT* pEnd) const
{
    const CPgPointIFBase* pStartPoint = PgPointOf(m_start.pHandle);
    const CPgPointIFBase* pEndPoint = PgPointOf(m_end.pHandle);
    if (pStartPoint == nullptr || pEndPoint == nullptr)
        return FALSE;
    *pStart = IsReversed() ? pEndPoint->Pos() : pStartPoint->Pos();
    *pEnd = IsReversed() ? pStartPoint->Pos() : pEndPoint->Pos();
    return TRUE;
}

void CPgVectorBy2PtIF::GetDelta(int* pDelta) const
{
    POINT a, b;
    if (!GetEnds(&a, &b)) {
        CPgVectorIFBase::GetDelta(pDelta);
        return;
    }
    // The difference is taken in 64 bits, since two far-apart coordinates can exceed int:
    // 2,000,000,000 minus -2,000,000,000 is 4,000,000,000. PgSaturate then brings it back to int.
    pDelta[0] = PgSaturate(static_cast<long long>(b.x) - a.x);
    pDelta[1] = PgSaturate(static_cast<long long>(b.y) - a.y);
}

double CPgVectorBy2PtIF::GetLength() const
{
    POINT a, b;
    if (!GetEnds(&a, &b))
        return 0.0;
    // With axes shown the ends are converted first and the distance is taken between axis points,
    // so axes of different scale are respected; otherwise it is the distance between the stored
    // positions.
    if (const CPgCollect* pBoard = BoardWithAxes())
        return PointDistance(pBoard->DocToAxis(a), pBoard->DocToAxis(b));
    return PointDistance(a, b);
}

double CPgVectorBy2PtIF::GetAngle() const
{
    POINT a, b;
    return GetEnds(&a, &b) ? LineAngle(a, b) : 0.0;
}

void CPgVectorBy2PtIF::GetName(CString& strOut) const
{
    // A text from the label wins over the generated name.
    if (GetLabelText(strOut) != nullptr)
        return;
    CString strStart;
    CString strEnd;
    // A missing end leaves its caption empty, and the name is still built.
    if (m_start.pHandle != nullptr)
        m_start.pHandle->GetImpl()->GetCaption(strStart);
    if (m_end.pHandle != nullptr)
        m_end.pHandle->GetImpl()->GetCaption(strEnd);
    CString strFormat;
    strFormat.LoadString(pg_vector::kIdsBy2PtName);
    strOut.Format(static_cast<const WCHAR*>(strFormat), static_cast<int>(GetObjectId()),
                  static_cast<const WCHAR*>(strStart), static_cast<const WCHAR*>(strEnd));
}

void CPgVectorBy2PtIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgVectorIFBase::InitFromParams(pParams);
    const CPtrArray* pParents = pParams != nullptr ? pParams->pParents : nullptr;
    // Two or more parents give the start and the end in that order. A single parent must be a line
    // element; with any other, or with none, the ends stay unset.
    if (pParents != nullptr && pParents->GetSize() >= 2) {
        m_start.Set(PgParentAt(pParams, 0));
        m_end.Set(PgParentAt(pParams, 1));
    } else if (pParents != nullptr && pParents->GetSize() == 1) {
        // A segment gives its two end points.
        const auto* pLine = dynamic_cast<const CPgLineIFBase*>(PgImplOf(PgParentAt(pParams, 0)));
        if (pLine != nullptr) {
            m_start.Set(pLine->GetStartPoint());
            m_end.Set(pLine->GetEndPoint());
        }
    }
    RecomputeBoundRect();
}

BOOL CPgVectorBy2PtIF::DependsOn(LONG nId) const
{
    if (m_start.IsOrBuiltOn(nId) || m_end.IsOrBuiltOn(nId))
        return TRUE;
    return PgOwnerDependsOn(this, nId);
}

BOOL CPgVectorBy2PtIF::ResolveParents()
{
    // Both links are resolved before the results are combined, so a missing start does not keep
    // the end from being found.
    const BOOL bStart = m_start.Resolve(GetBoard());
    const BOOL bEnd = m_end.Resolve(GetBoard());
    return bStart && bEnd ? TRUE : FALSE;
}

void CPgVectorBy2PtIF::WriteVectorRecord(CEasyFile* pFile, BOOL /*bDocument*/) const
{
    // Both ends are written alike for documents, copies and undo, so the flag is not used.
    m_start.Write(pFile);
    m_end.Write(pFile);
}

void CPgVectorBy2PtIF::ReadVectorRecord(CEasyFile* pFile, BOOL /*bDocument*/, BOOL /*bOld*/)
{
    m_start.Read(pFile);
    m_end.Read(pFile);
}

// ---- By length and direction

void CPgVectorByRAIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_vector::kIdsVectorByRA);
}

// Gives axis units when the board has axes, else millimetres. A variable of the length kind is
// taken as it is; other values are scaled by the unit, so -5 with a factor of 10 gives 50.
double CPgVectorByRAIF::GetLength() const
{
    const double dLength = std::fabs(m_length.GetValue());
    if (BoardWithAxes() != nullptr || PgFollowsVariableOfKind(m_length, kPgVarLength))
        return dLength;
    return dLength * pg_vector::MillimetresPerUnit(m_byLengthUnit);
}

// Gives radians: a variable of the angle kind is used as it stands, and other values are
// multiplied by the unit's factor. A reversed vector returns the negated angle.
double CPgVectorByRAIF::GetAngle() const
{
    double dAngle = m_direction.GetValue();
    if (!PgFollowsVariableOfKind(m_direction, kPgVarAngle))
        dAngle *= pg_vector::RadiansPerUnit(m_byDirectionUnit);
    return IsReversed() ? -dAngle : dAngle;
}

void CPgVectorByRAIF::GetDelta(int* pDelta) const
{
    const double dLength = GetLength();
    const double dAngle = GetAngle();
    // The angle is negated so that a positive one gives a negative dy, which points up where y
    // grows downward: length 10 at a quarter turn gives dx near 0 and dy of -10.
    const double dx = std::cos(-dAngle) * dLength;
    const double dy = std::sin(-dAngle) * dLength;
    if (CPgCollect* pBoard = BoardWithAxes()) {
        // The conversions below depend on the mapping, so it is brought up to date first.
        pBoard->UpdateMapping();
        pDelta[0] = pBoard->AxisLengthXToDoc(dx);
        pDelta[1] = pBoard->AxisLengthYToDoc(dy);
        return;
    }
    pDelta[0] = pg_vector::MillimetresToDoc(dx);
    pDelta[1] = pg_vector::MillimetresToDoc(dy);
}

void CPgVectorByRAIF::GetName(CString& strOut) const
{
    if (GetLabelText(strOut) != nullptr)
        return;
    using namespace pg_vector;
    CString strFormat;
    strFormat.LoadString(kIdsByRAName);
    strOut.Format(static_cast<const WCHAR*>(strFormat), static_cast<int>(GetObjectId()));
    CString strLength;
    // Axis lengths have no unit text, so only the precision is used; its index lies above the low
    // four bits, hence the shift.
    if (BoardWithAxes() != nullptr)
        FormatNumberByMultiplier(&strLength, PgPrecisionMultiplier((m_byLengthUnit & kPgPrecisionMask) >> 4), GetLength());
    else
        FormatValueByUnit(&strLength, GetLength(), m_byLengthUnit, kPgVarLength);
    CString strDirection;
    FormatValueByUnit(&strDirection, GetAngle(), m_byDirectionUnit, kPgVarAngle);
    CString strLabel;
    strLabel.LoadString(kIdsLengthIs);
    strOut += strLabel + strLength;
    strLabel.LoadString(kIdsDirectionIs);
    strOut += strLabel + strDirection;
}

// The values and units are set before the base class runs, and Recompute comes last, when they can
// be converted for the board. pExtra and pEndSnap must point to CPgVarVal objects here, as they
// are cast without a check; both are copied.
void CPgVectorByRAIF::InitFromParams(const PgCreateParams* pParams)
{
    if (pParams != nullptr) {
        if (pParams->pExtra != nullptr)
            m_length = *static_cast<const CPgVarVal*>(pParams->pExtra);
        if (pParams->pEndSnap != nullptr)
            m_direction = *static_cast<const CPgVarVal*>(pParams->pEndSnap);
        m_byLengthUnit = static_cast<BYTE>(pParams->nOption & 0xFF);
        m_bySavedLengthUnit = m_byLengthUnit;
        m_byDirectionUnit = static_cast<BYTE>(pParams->nSecond & 0xFF);
    }
    CPgVectorIFBase::InitFromParams(pParams);
    Recompute();
}

BOOL CPgVectorByRAIF::DependsOn(LONG nId) const
{
    if (m_length.DependsOn(nId) || m_direction.DependsOn(nId))
        return TRUE;
    return PgOwnerDependsOn(this, nId);
}

BOOL CPgVectorByRAIF::ResolveParents()
{
    // Neither search is skipped when the other fails.
    const BOOL bLength = m_length.Reattach(GetBoard());
    const BOOL bDirection = m_direction.Reattach(GetBoard());
    return bLength && bDirection ? TRUE : FALSE;
}

// Refreshes both values and, for a constant length, follows a change of the axes. The no-unit mark
// in the low bits records that the number is already in axis units, so repeated calls do not
// convert it twice.
void CPgVectorByRAIF::Recompute()
{
    using namespace pg_vector;
    (void)m_length.Refresh();
    const BOOL bNoUnit = (m_byLengthUnit & kPgUnitMask) == kPgNoUnit;
    if (CPgCollect* pBoard = BoardWithAxes()) {
        if (m_length.IsConstant() && !bNoUnit) {
            // Remembered for the way back, when the axes are hidden again.
            m_bySavedLengthUnit = m_byLengthUnit;
            const double dMm = m_length.GetValue() * MillimetresPerUnit(m_byLengthUnit);
            pBoard->UpdateMapping();
            m_length.Set(nullptr, pBoard->DocLengthToAxis(MillimetresToDoc(dMm)));
        }
        // Sets the unit bits and leaves the precision bits alone: 0x21 becomes 0x2F. This is done
        // for a length that follows a variable too.
        m_byLengthUnit = static_cast<BYTE>(m_byLengthUnit | kPgNoUnit);
    } else if (GetBoard() != nullptr && m_length.IsConstant() && bNoUnit) {
        CPgCollect* pBoard = GetBoard();
        pBoard->UpdateMapping();
        // The old unit must be back before its factor is used to divide below.
        m_byLengthUnit = m_bySavedLengthUnit;
        const double dDoc = pBoard->AxisLengthXToDoc(m_length.GetValue());
        // The way back drops the sign and cuts to whole millimetres: 2549 hundredths give 25 mm,
        // or 2.5 in a unit of 10 mm. The limit of 1e9 keeps the cast within int.
        const double dWholeMm = std::trunc(LengthToHiMetric(static_cast<int>(std::fmin(std::fabs(dDoc), 1e9))) / 100);
        m_length.Set(nullptr, dWholeMm / MillimetresPerUnit(m_byLengthUnit));
    }
    (void)m_direction.Refresh();
    // Comes last, since the rectangle rests on the values and units settled above.
    RecomputeBoundRect();
}

void CPgVectorByRAIF::WriteVectorRecord(CEasyFile* pFile, BOOL bDocument) const
{
    m_length.Write(pFile);
    m_direction.Write(pFile);
    PgWriteByte(pFile, m_byLengthUnit);
    PgWriteByte(pFile, m_byDirectionUnit);
    // The reader has to be given the same bDocument, or it would be one byte off for whatever
    // follows.
    if (!bDocument)
        PgWriteByte(pFile, m_bySavedLengthUnit);
}

void CPgVectorByRAIF::ReadVectorRecord(CEasyFile* pFile, BOOL bDocument, BOOL bOld)
{
    m_length.Read(pFile);
    m_direction.Read(pFile);
    // Old records end after the two values, so no unit bytes are read: the length gets unit index
    // 1, the direction index 0, and both keep the precision they already had.
    if (bOld) {
        m_byLengthUnit = static_cast<BYTE>((m_byLengthUnit & kPgPrecisionMask) | 1);
        m_byDirectionUnit = static_cast<BYTE>(m_byDirectionUnit & kPgPrecisionMask);
        m_bySavedLengthUnit = m_byLengthUnit;
        return;
    }
    m_byLengthUnit = PgReadByte(pFile);
    m_byDirectionUnit = PgReadByte(pFile);
    // A document has no byte for the saved unit, so the length unit just read stands in for it.
    m_bySavedLengthUnit = bDocument ? m_byLengthUnit : PgReadByte(pFile);
}
