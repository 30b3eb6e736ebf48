/*
 * Keeps a point on a circle or an ellipse by storing an angle and working out the position from
 * it. The mode word says where the curve comes from: 0 a circle element, 1 a centre and radius
 * stored in the point, 2 an ellipse element. Dragging and creation go from position to angle,
 * while Recompute goes from angle to position, so the angle must be renewed whenever the point is
 * put somewhere by hand. The derived class takes the angle from a variable or constant instead and
 * adds that value and its unit to the records.
 */
#include "Pg/board/PgPtOnCircleIF.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgElementSites.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "Pg/PgRounding.h"
// FIXME: the board reaches the variable element; needs a variable-value interface the board declares (what a dependent point or transform reads of a variable).
#include "Pg/shapes/PgVarIF.h"
#include "framework/DocData.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/ImportFormatVersion.h"
#include "framework/UndoRedo.h"
#include "mathkit/ArcBezier.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNCREATE(CPgPtOnCircleIF, CPgPointIFBase)
IMPLEMENT_DYNCREATE(CPgPtOnCircleDependVarIF, CPgPtOnCircleIF)

namespace pg_pt_on_circle {

constexpr UINT kIdsPointOnCircle = 35748;
constexpr UINT kIdsPointByAngle = 35755;
constexpr WORD kModeFixedCircle = 1;
constexpr WORD kModeEllipse = 2;
constexpr int kFullTurn = 36000;
constexpr WORD kVarPointTypeId = 10111;
constexpr DWORD kFirstVersionWithUnit = 0x301;
constexpr unsigned kFirstCopyVersionWithUnit = 0x322;
// Radians for one unit of the value, indexed by the unit number. The entries from 4 on are zero,
// so such a unit gives the angle 0 whatever the value.
constexpr double kUnitFactors[16] = {std::numbers::pi / 180.0, std::numbers::pi, 1.0, std::numbers::pi / 180.0};

double Radians(int nCentiDegrees)
{
    return nCentiDegrees * std::numbers::pi / 18000.0;
}

// Brings an angle into 0 to 35999. The remainder keeps the sign of a negative input, hence the
// correction: -100 becomes 35900, and 36000 becomes 0.
int Reduced(int nAngle)
{
    nAngle %= kFullTurn;
    return nAngle < 0 ? nAngle + kFullTurn : nAngle;
}

} // namespace pg_pt_on_circle

// ---- Path

BOOL CPgPtOnCircleIF::GetPathCircle(POINT* pCentre, int* pRadius) const
{
    if (m_wMode == pg_pt_on_circle::kModeFixedCircle) {
        *pCentre = m_ptCentre;
        *pRadius = m_nPathRadius;
        return TRUE;
    }
    // An ellipse path fails here, so callers try PlaceOnEllipse first or as the alternative.
    if (m_wMode != 0 || m_path.pHandle == nullptr)
        return FALSE;
    const auto* pCircle = dynamic_cast<const CPgCircleSite*>(m_path.pHandle->GetImpl());
    if (pCircle == nullptr)
        return FALSE;
    *pCentre = pCircle->GetCircleCentre();
    *pRadius = pCircle->GetCircleRadius();
    return TRUE;
}

BOOL CPgPtOnCircleIF::GetPathEllipse(RECT* pShape, int* pDrawingAngle) const
{
    if (m_wMode != pg_pt_on_circle::kModeEllipse || m_path.pHandle == nullptr)
        return FALSE;
    const auto* pEllipse = dynamic_cast<const CPgEllipseSite*>(m_path.pHandle->GetImpl());
    if (pEllipse == nullptr)
        return FALSE;
    *pShape = pEllipse->GetEllipseShapeRect();
    *pDrawingAngle = pEllipse->GetEllipseDrawingAngle();
    return TRUE;
}

// With a target the angle is first read from it; with null the stored angle is used. FALSE means
// that the path is not an available ellipse, and nothing has been changed, so callers go on with
// the circle.
BOOL CPgPtOnCircleIF::PlaceOnEllipse(const POINT* pToward)
{
    RECT rc;
    int nDrawingAngle = 0;
    if (!GetPathEllipse(&rc, &nDrawingAngle))
        return FALSE;
    const int cx = PgMid(rc.left, rc.right);
    const int cy = PgMid(rc.top, rc.bottom);
    // The difference is taken in 64 bits, as two far apart LONG coordinates could overflow 32.
    const int rx = static_cast<int>((static_cast<long long>(rc.right) - rc.left) / 2);
    const int ry = static_cast<int>((static_cast<long long>(rc.bottom) - rc.top) / 2);
    if (pToward != nullptr)
        m_dAngle = pg_pt_on_circle::Radians(EllipseAngleOfPoint(rx, ry, nDrawingAngle, cx, cy, pToward->x, pToward->y));
    const double dHundredths = m_dAngle * 18000.0 / std::numbers::pi;
    // fmod keeps the number small enough for an int, and an infinite or undefined angle counts as
    // 0. For example -0.5 radian is -2864.79 hundredths, is cut to -2864 and becomes 33136.
    const int nAngle = std::isfinite(dHundredths) ? pg_pt_on_circle::Reduced(TruncToInt(std::fmod(dHundredths, 36000.0))) : 0;
    POINT pt;
    EllipsePointAtAngle(&pt, rx, ry, nDrawingAngle, nAngle, cx, cy);
    SetPos(PgClampCoordinate(pt.x), PgClampCoordinate(pt.y));
    RecomputeBoundRect();
    return TRUE;
}

void CPgPtOnCircleIF::PlaceByAngle()
{
    using namespace pg_pt_on_circle;
    if (PlaceOnEllipse(nullptr))
        return;
    if (m_wMode == 0 && m_path.pHandle != nullptr && m_path.pHandle->GetImpl() != nullptr) {
        // The point turns with its circle.
        const int nCircleRotation = m_path.pHandle->GetImpl()->GetRotation();
        // Only the turn since the last placement is added: with the circle at 3000 and the point
        // at 1000 the angle grows by 20 degrees. Storing the circle's rotation right after makes
        // the next call add nothing.
        m_dAngle += Radians(Reduced(nCircleRotation - GetRotation()));
        SetRotation(nCircleRotation);
    }
    POINT c;
    int r = 0;
    if (!GetPathCircle(&c, &r))
        return;
    // The sine is added to y, which points down, so a growing angle moves the point clockwise on
    // the page.
    SetPos(PgToDocument(c.x + r * std::cos(m_dAngle)), PgToDocument(c.y + r * std::sin(m_dAngle)));
    RecomputeBoundRect();
}

// Takes the angle from the current position, so the point has to be placed before this is called.
// Without a usable path the old angle stays.
void CPgPtOnCircleIF::UpdateAngle()
{
    // On an ellipse the angle is read from the position and the point put on the curve there.
    if (const POINT pt = m_pt; PlaceOnEllipse(&pt))
        return;
    POINT c;
    int r = 0;
    if (!GetPathCircle(&c, &r))
        return;
    m_dAngle = pg_pt_on_circle::Radians(LineAngle100(c, m_pt));
}

void CPgPtOnCircleIF::InitFromParams(const PgCreateParams* pParams)
{
    using namespace pg_pt_on_circle;
    CPgPointIFBase::InitFromParams(pParams);
    const WORD wMode = static_cast<WORD>(pParams->nOption & 0xFFFF);
    m_path.Set(PgParentAt(pParams, 0));
    // An option other than 0 or 1 is taken as an ellipse, so 7 is stored as 2.
    m_wMode = wMode == 0 || wMode == kModeFixedCircle ? wMode : kModeEllipse;
    POINT ptToward = pParams->ptClick;
    // For a fixed circle the click is the centre and the second point only gives the direction; in
    // the other modes the click itself gives the direction.
    if (m_wMode == kModeFixedCircle) {
        m_ptCentre = pParams->ptClick;
        m_nPathRadius = pParams->nSecond;
        ptToward = pParams->ptSecond;
    }
    POINT c;
    int r = 0;
    if (GetPathCircle(&c, &r)) {
        DPOINT pt;
        PointTowards(&pt, PgToDouble(c), r, PgToDouble(ptToward));
        SetPos(PgToDocument(pt.x), PgToDocument(pt.y));
    } else {
        (void)PlaceOnEllipse(&ptToward);
    }
    // The angle below is measured with the circle as it stands now. Taking over its rotation keeps
    // the first PlaceByAngle from adding a turn that the position already contains.
    if (m_wMode == 0 && m_path.pHandle->GetImpl() != nullptr)
        SetRotation(m_path.pHandle->GetImpl()->GetRotation());
    m_nRadius = DefaultRadius();
    UpdateAngle();
    SetEditMode3(TRUE);
    SetSelectState(2, FALSE);
    SetRefPointMovable(FALSE);
    SetRotatable(FALSE);
    RecomputeBoundRect();
}

BOOL CPgPtOnCircleIF::DependsOn(LONG nId) const
{
    // The circle or ellipse counts together with everything it is built on.
    if (m_path.IsOrBuiltOn(nId))
        return TRUE;
    return PgOwnerDependsOn(this, nId);
}

BOOL CPgPtOnCircleIF::ResolveParents()
{
    return m_path.Resolve(GetBoard());
}

void CPgPtOnCircleIF::Recompute()
{
    PlaceByAngle();
}

// The pointer gives only a direction; the point is pulled back onto the curve.
void CPgPtOnCircleIF::ReshapeStep(PgDragRecord* pRecord)
{
    if (PlaceOnEllipse(&pRecord->ptCurrent))
        return;
    POINT c;
    int r = 0;
    if (!GetPathCircle(&c, &r))
        return;
    DPOINT pt;
    PointTowards(&pt, PgToDouble(c), r, PgToDouble(pRecord->ptCurrent));
    SetPos(PgToDocument(pt.x), PgToDocument(pt.y));
    // The new position must be turned into an angle at once, or the next Recompute would put the
    // point back at the old one.
    UpdateAngle();
    RecomputeBoundRect();
}

void CPgPtOnCircleIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_pt_on_circle::kIdsPointOnCircle);
}

// ---- Records

void CPgPtOnCircleIF::WriteCircleRecord(CEasyFile* pFile) const
{
    m_path.Write(pFile);
    pFile->Write(&m_dAngle, sizeof(m_dAngle));
    pFile->WriteWord(m_wMode);
    // The braced list needs its three values to be of one type; the order is radius, x, y, as in
    // ReadCircleRecord.
    for (LONG n : {m_nPathRadius, m_ptCentre.x, m_ptCentre.y})
        pFile->WriteLong(n);
}

void CPgPtOnCircleIF::ReadCircleRecord(CEasyFile* pFile)
{
    m_path.Read(pFile);
    m_dAngle = PgReadDouble(pFile);
    const WORD wMode = pFile->ReadWord();
    // A stored mode above 2 is read as an ellipse, so m_wMode stays within 0 to 2.
    m_wMode = wMode <= pg_pt_on_circle::kModeEllipse ? wMode : pg_pt_on_circle::kModeEllipse;
    m_nPathRadius = PgClampCoordinate(pFile->ReadLong());
    m_ptCentre.x = PgClampCoordinate(pFile->ReadLong());
    m_ptCentre.y = PgClampCoordinate(pFile->ReadLong());
}

// Holds just what may differ after a change: the angle and the fixed circle. The path link and the
// mode are left out, so undoing a change cannot bring back another path or mode.
void CPgPtOnCircleIF::WriteChangeRecord(CEasyFile* pFile) const
{
    pFile->Write(&m_dAngle, sizeof(m_dAngle));
    for (LONG n : {m_nPathRadius, m_ptCentre.x, m_ptCentre.y})
        pFile->WriteLong(n);
}

void CPgPtOnCircleIF::ReadChangeRecord(CEasyFile* pFile)
{
    m_dAngle = PgReadDouble(pFile);
    m_nPathRadius = PgClampCoordinate(pFile->ReadLong());
    m_ptCentre.x = PgClampCoordinate(pFile->ReadLong());
    m_ptCentre.y = PgClampCoordinate(pFile->ReadLong());
}

BOOL CPgPtOnCircleIF::LoadFromStream(CEasyFile* pFile)
{
    CPgPointIFBase::LoadFromStream(pFile);
    ReadCircleRecord(pFile);
    return TRUE;
}

BOOL CPgPtOnCircleIF::SaveToStream(CEasyFile* pFile)
{
    CPgPointIFBase::SaveToStream(pFile);
    WriteCircleRecord(pFile);
    return TRUE;
}

void CPgPtOnCircleIF::SaveForCopy(CEasyFile* pFile)
{
    CPgPointIFBase::SaveForCopy(pFile);
    WriteCircleRecord(pFile);
}

void CPgPtOnCircleIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgPointIFBase::LoadForPaste(pFile, dwFlags);
    ReadCircleRecord(pFile);
}

void CPgPtOnCircleIF::SaveUndoState(int nRecordKind)
{
    CPgPointIFBase::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    // A deleted point needs the full record to be rebuilt, a changed one the short record; other
    // kinds write nothing here. RestoreUndoState must branch in the same way to stay in step with
    // the journal.
    if (nRecordKind == kUndoKindDeleted)
        WriteCircleRecord(pFile);
    else if (nRecordKind == kUndoKindChanged)
        WriteChangeRecord(pFile);
}

void CPgPtOnCircleIF::SaveRedoState(int nRecordKind)
{
    CPgPointIFBase::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    // On the redo side it is the insertion that needs the full record, because redoing it creates
    // the point again.
    if (nRecordKind == kUndoKindInserted)
        WriteCircleRecord(pFile);
    else if (nRecordKind == kUndoKindChanged)
        WriteChangeRecord(pFile);
}

void CPgPtOnCircleIF::RestoreUndoState(int nRecordKind)
{
    CPgPointIFBase::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    if (nRecordKind == kUndoKindDeleted) {
        // The record brings back a stored link, so the path is looked up on the board straight
        // afterwards.
        ReadCircleRecord(pFile);
        (void)m_path.Resolve(GetBoard());
    } else if (nRecordKind == kUndoKindChanged) {
        ReadChangeRecord(pFile);
    }
}

void CPgPtOnCircleIF::RestoreRedoState(int nRecordKind)
{
    CPgPointIFBase::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    if (nRecordKind == kUndoKindInserted) {
        ReadCircleRecord(pFile);
        (void)m_path.Resolve(GetBoard());
    } else if (nRecordKind == kUndoKindChanged) {
        ReadChangeRecord(pFile);
    }
}

// ---- The point driven by an angle

void CPgPtOnCircleDependVarIF::InitFromParams(const PgCreateParams* pParams)
{
    // The direct base's version is passed over on purpose: it would read nOption as the mode and
    // take the angle from the click, while here nOption carries the unit and the angle comes from
    // the value.
    CPgPointIFBase::InitFromParams(pParams);
    m_wMode = 0;
    m_byUnit = static_cast<BYTE>(pParams->nOption & 0xFF);
    if (pParams->pVarValue != nullptr)
        m_angleVar = *pParams->pVarValue;
    m_path.Set(PgParentAt(pParams, 0));
    if (m_path.pHandle->GetImpl() != nullptr)
        SetRotation(m_path.pHandle->GetImpl()->GetRotation());
    m_nRadius = DefaultRadius();
    Recompute();
    RecomputeBoundRect();
}

void CPgPtOnCircleDependVarIF::UpdateAngle()
{
    (void)m_angleVar.Refresh();
    // A variable of the angle kind is used with factor 1, whatever the unit. Otherwise the mask
    // keeps the index within the 16 factors.
    const double dFactor =
        PgFollowsVariableOfKind(m_angleVar, kPgVarAngle) ? 1.0 : pg_pt_on_circle::kUnitFactors[m_byUnit & 0x0F];
    // The sign is turned because y points down: 90 with unit 0 gives minus a quarter turn, which
    // puts the point straight above the centre, so positive values run counterclockwise.
    SetAngle(-m_angleVar.GetValue() * dFactor);
}

BOOL CPgPtOnCircleDependVarIF::DependsOn(LONG nId) const
{
    return m_angleVar.DependsOn(nId) || CPgPtOnCircleIF::DependsOn(nId) ? TRUE : FALSE;
}

BOOL CPgPtOnCircleDependVarIF::ResolveParents()
{
    // The variable is reattached before the circle is looked up, so a missing circle cannot make
    // the combined test skip it.
    const BOOL bVariable = m_angleVar.Reattach(GetBoard());
    return CPgPtOnCircleIF::ResolveParents() && bVariable ? TRUE : FALSE;
}

void CPgPtOnCircleDependVarIF::Recompute()
{
    // The value has to become the angle before PlaceByAngle uses it.
    UpdateAngle();
    PlaceByAngle();
}

void CPgPtOnCircleDependVarIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_pt_on_circle::kIdsPointByAngle);
}

BOOL CPgPtOnCircleDependVarIF::StreamHasUnit() const
{
    const CDocumentSite* pDoc = GetDocument();
    if (pDoc == nullptr)
        return TRUE;
    DWORD dwVersion = 0;
    const int nFound = pDoc->GetDocData()->LookupFileClassVersion(pg_pt_on_circle::kVarPointTypeId, &dwVersion, nullptr);
    // Only a version that was found and lies below 0x301 means that no unit was stored: 0x300
    // gives FALSE, 0x301 TRUE. With no document or no entry the unit is taken as present.
    return nFound != 1 || dwVersion >= pg_pt_on_circle::kFirstVersionWithUnit ? TRUE : FALSE;
}

void CPgPtOnCircleDependVarIF::WriteVariable(CEasyFile* pFile) const
{
    m_angleVar.Write(pFile);
    // The unit fills the first of four bytes and the rest are zero, so the record keeps a fixed
    // length after the value.
    const BYTE bytes[4] = {m_byUnit, 0, 0, 0};
    pFile->Write(bytes, sizeof(bytes));
}

void CPgPtOnCircleDependVarIF::ReadVariable(CEasyFile* pFile, BOOL bUnitStored)
{
    m_angleVar.Read(pFile);
    BYTE bytes[4];
    // Four bytes are read even when the unit does not count, so the file position stays right for
    // what follows. A short read throws instead of leaving a half-filled unit.
    if (pFile->Read(bytes, sizeof(bytes)) != sizeof(bytes))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // Without a stored unit 0 is used, whose factor takes the value as degrees.
    m_byUnit = bUnitStored ? bytes[0] : 0;
}

BOOL CPgPtOnCircleDependVarIF::LoadFromStream(CEasyFile* pFile)
{
    CPgPtOnCircleIF::LoadFromStream(pFile);
    ReadVariable(pFile, StreamHasUnit());
    return TRUE;
}

BOOL CPgPtOnCircleDependVarIF::SaveToStream(CEasyFile* pFile)
{
    CPgPtOnCircleIF::SaveToStream(pFile);
    WriteVariable(pFile);
    return TRUE;
}

void CPgPtOnCircleDependVarIF::SaveForCopy(CEasyFile* pFile)
{
    CPgPtOnCircleIF::SaveForCopy(pFile);
    WriteVariable(pFile);
}

void CPgPtOnCircleDependVarIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgPtOnCircleIF::LoadForPaste(pFile, dwFlags);
    // Copied data goes by the import format version, not by the document's class version: 0x321 is
    // read without a unit, 0x322 with one.
    ReadVariable(pFile, static_cast<unsigned>(GetImportFormatVersion()) >= pg_pt_on_circle::kFirstCopyVersionWithUnit);
}

void CPgPtOnCircleDependVarIF::SaveUndoState(int nRecordKind)
{
    CPgPtOnCircleIF::SaveUndoState(nRecordKind);
    // Unlike the circle's part, the variable is written for every record kind, and
    // RestoreUndoState reads it for every kind too.
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        WriteVariable(pFile);
}

void CPgPtOnCircleDependVarIF::SaveRedoState(int nRecordKind)
{
    CPgPtOnCircleIF::SaveRedoState(nRecordKind);
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        WriteVariable(pFile);
}

void CPgPtOnCircleDependVarIF::RestoreUndoState(int nRecordKind)
{
    CPgPtOnCircleIF::RestoreUndoState(nRecordKind);
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument())) {
        // The journal comes from WriteVariable, which stores the unit each time, so no version is
        // asked for.
        ReadVariable(pFile, TRUE);
        (void)m_angleVar.Reattach(GetBoard());
    }
}

void CPgPtOnCircleDependVarIF::RestoreRedoState(int nRecordKind)
{
    CPgPtOnCircleIF::RestoreRedoState(nRecordKind);
    // The variable follows the circle's record, so the base has to read its part first;
    // reattaching then links the value to the board again.
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument())) {
        ReadVariable(pFile, TRUE);
        (void)m_angleVar.Reattach(GetBoard());
    }
}
