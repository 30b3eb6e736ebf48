/*
 * Places a point on the board from two values, each a number or a variable, read as x and y or as
 * a radius and an angle. Recompute refreshes the values, turns them into an axis position and
 * converts that to the document point. The values are therefore the source of the position, and
 * the document point follows from them. Records store the values, the mode and the angle unit
 * after the base point's part, and after undo or redo the values are attached to their variables
 * again.
 */
#include "Pg/shapes/PgVarPointIF.h"

#include <cmath>

#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/shapes/PgDocUnits.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/shapes/PgVarIF.h"
#include "Pg/shapes/PgVarStream.h"
#include "framework/DocData.h"
#include "framework/DocumentSite.h"
#include "mathkit/DPoint.h"

IMPLEMENT_DYNCREATE(CPgVarPointIF, CPgPointIFBase)

namespace pg_var_point {

constexpr UINT kIdsDisplayName = 35753;
// Unit indexes that ReadValues puts into the unit bits of m_byAngleUnit for old records.
constexpr int kAngleUnitDegree = 0;
constexpr int kAngleUnitRadian = 2;

} // namespace pg_var_point

void CPgVarPointIF::GetTargetAxisPos(double* pXY) const
{
    const std::vector<CPgVarVal>& arrValues = m_coords.Values();
    // A missing value counts as 0, so an incomplete list still gives a position.
    const double a = arrValues.size() > 0 ? arrValues[0].GetValue() : 0.0;
    const double b = arrValues.size() > 1 ? arrValues[1].GetValue() : 0.0;
    pXY[0] = a;
    pXY[1] = b;
    if (!IsPolar())
        return;
    double t = b;
    // A variable of the angle kind already supplies radians; any other value is a number in the
    // point's own unit and must be scaled. With degrees, a radius of 2 and a plain 90 give t =
    // pi/2 and the position (0, 2).
    if (arrValues.size() < 2 || !PgFollowsVariableOfKind(arrValues[1], kPgVarAngle))
        t *= PgUnitFactor(m_byAngleUnit & kPgUnitMask, kPgVarAngle);
    pXY[0] = a * std::cos(t);
    pXY[1] = a * std::sin(t);
}

void CPgVarPointIF::Recompute()
{
    // Must come before the position is worked out, which reads the values as they were last
    // refreshed.
    m_coords.RefreshAll();
    double xy[2] = {0.0, 0.0};
    GetTargetAxisPos(xy);
    const CPgCollect* pBoard = GetBoard();
    // Without a board, or with a value that is not finite, the point stays where it was.
    if (pBoard != nullptr && std::isfinite(xy[0]) && std::isfinite(xy[1])) {
        const POINT pt = pBoard->AxisToDocumentRotated(DPOINT{xy[0], xy[1]});
        m_pt = pt;
    }
    RecomputeBoundRect();
}

void CPgVarPointIF::MoveStep(PgDragRecord* pRecord)
{
    // Moves the point only, not its values, so the next successful Recompute puts it back where
    // they say.
    OffsetPos(pRecord->szStep.cx, pRecord->szStep.cy);
    RecomputeBoundRect();
}

void CPgVarPointIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_var_point::kIdsDisplayName);
}

void CPgVarPointIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgPointIFBase::InitFromParams(pParams);
    m_nRadius = DefaultRadius();
    m_coords.Values().clear();
    // pExtra and pEndSnap carry the two coordinate values here. The casts are unchecked, so a
    // caller must pass CPgVarVal objects or null, and null gives a default value. The order of the
    // pushes decides which is x or radius and which is y or angle.
    m_coords.Values().push_back(pParams != nullptr && pParams->pExtra != nullptr
                                    ? *static_cast<const CPgVarVal*>(pParams->pExtra)
                                    : CPgVarVal());
    m_coords.Values().push_back(pParams != nullptr && pParams->pEndSnap != nullptr
                                    ? *static_cast<const CPgVarVal*>(pParams->pEndSnap)
                                    : CPgVarVal());
    if (pParams != nullptr) {
        m_byAngleUnit = pParams->byMode;
        // Only the mode bits come from nClassWord; the other bits of m_byMode are kept.
        m_byMode = static_cast<BYTE>((m_byMode & ~kPgVarPointModeMask) | (pParams->nClassWord & kPgVarPointModeMask));
    }
    SetEditMode4(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    // Runs after the values, mode and unit are set, since the position depends on all three.
    Recompute();
}

BOOL CPgVarPointIF::DependsOn(LONG nId) const
{
    return m_coords.DependsOn(nId);
}

BOOL CPgVarPointIF::ResolveParents()
{
    return m_coords.ReattachAll(GetBoard());
}

// ---- Records

BOOL CPgVarPointIF::IsOldDocumentRecord() const
{
    return PgFileStoresOlderClass(GetDocument(), static_cast<WORD>(kTypeId), kPgVarPointClassVersion);
}

void CPgVarPointIF::WriteValues(CEasyFile* pFile) const
{
    // ReadValues reads the same sequence: values, mode, angle unit, reserved word. The reserved
    // word is written back as it was read, so saving does not lose it.
    m_coords.Write(pFile);
    PgWriteByte(pFile, m_byMode);
    PgWriteByte(pFile, m_byAngleUnit);
    pFile->WriteWord(m_wReserved);
}

void CPgVarPointIF::ReadValues(CEasyFile* pFile, BOOL bOld)
{
    m_coords.Read(pFile);
    m_byMode = PgReadByte(pFile);
    m_byAngleUnit = PgReadByte(pFile);
    m_wReserved = pFile->ReadWord();
    // The unit byte is read for old records too, which keeps the file position right, but it is
    // replaced below.
    if (!bOld)
        return;
    const PgDocUnits units = GetPgDocUnits(GetDocument());
    const int nUnit = (m_byMode & kPgVarPointOldRadians) != 0 ? pg_var_point::kAngleUnitRadian : pg_var_point::kAngleUnitDegree;
    // An old record tells radians from degrees by a bit in its mode; the precision bits are taken
    // from the document's angle setting.
    m_byAngleUnit = static_cast<BYTE>((units.byAngle & kPgPrecisionMask) | nUnit);
}

BOOL CPgVarPointIF::LoadFromStream(CEasyFile* pFile)
{
    CPgPointIFBase::LoadFromStream(pFile);
    // The record's age is judged from the class version stored with the document, so only this
    // path can meet the old form.
    ReadValues(pFile, IsOldDocumentRecord());
    return TRUE;
}

BOOL CPgVarPointIF::SaveToStream(CEasyFile* pFile)
{
    CPgPointIFBase::SaveToStream(pFile);
    WriteValues(pFile);
    return TRUE;
}

void CPgVarPointIF::SaveForCopy(CEasyFile* pFile)
{
    CPgPointIFBase::SaveForCopy(pFile);
    WriteValues(pFile);
}

void CPgVarPointIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgPointIFBase::LoadForPaste(pFile, dwFlags);
    // Copied data was written by WriteValues in the present form, so no conversion is wanted.
    ReadValues(pFile, FALSE);
}

void CPgVarPointIF::SaveUndoState(int nRecordKind)
{
    CPgPointIFBase::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    // The same test guards the reading in RestoreUndoState, which keeps the two in step.
    if (pFile != nullptr && PgRecordsForUndo(nRecordKind))
        WriteValues(pFile);
}

void CPgVarPointIF::SaveRedoState(int nRecordKind)
{
    CPgPointIFBase::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && PgRecordsForRedo(nRecordKind))
        WriteValues(pFile);
}

void CPgVarPointIF::RestoreUndoState(int nRecordKind)
{
    CPgPointIFBase::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile != nullptr && PgRecordsForUndo(nRecordKind)) {
        // The undo record is in the present form too. The values are attached to the board's
        // variables again straight after they are read.
        ReadValues(pFile, FALSE);
        (void)ResolveParents();
    }
}

void CPgVarPointIF::RestoreRedoState(int nRecordKind)
{
    CPgPointIFBase::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && PgRecordsForRedo(nRecordKind)) {
        // Redo data follows the same rules as undo data and is read after the base class's part.
        ReadValues(pFile, FALSE);
        (void)ResolveParents();
    }
}
