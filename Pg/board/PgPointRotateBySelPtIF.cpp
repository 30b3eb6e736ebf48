/*
 * Places a point where its source lands when turned about a centre by a constant or variable
 * angle. The rotation base class holds the parents and the angle, the point base holds the
 * position, and this code joins the two. Creation and Recompute both go through PlaceFromSource,
 * which looks up missing parents, refreshes the angle and sets the turned position. Each restoring
 * method must read the point and rotation records in the order in which its saving counterpart
 * wrote them.
 */
#include "Pg/board/PgPointRotateBySelPtIF.h"

#include <cmath>
#include <numbers>

#include "Pg/AniBtnParam.h"
#include "Pg/PgAniBtnSheet.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/PgLabelDialogParams.h"
#include "framework/EasyFile.h"
#include "framework/TypeRegistration.h"
#include "framework/UndoRedo.h"

IMPLEMENT_DYNCREATE(CPgPointRotateBySelPtIF, CPgPointIF)

namespace pg_point_rotate {

constexpr UINT kIdsPointRotate = 35756;
constexpr double kHundredthsPerRadian = 18000.0 / std::numbers::pi;

// The position p turned about c by the angle; y points down on the page, so a positive angle
// turns counterclockwise on the page. The angle is taken to 1/100 degree.
POINT TurnAbout(POINT p, POINT c, double dRadians)
{
    // For example 0.5 radian is 2864.79 hundredths of a degree, becomes 2865 and is turned back
    // into radians for the sine and cosine.
    const double dQuantised = std::round(dRadians * kHundredthsPerRadian) / kHundredthsPerRadian;
    const double dx = static_cast<double>(p.x) - c.x;
    const double dy = static_cast<double>(p.y) - c.y;
    const double s = std::sin(dQuantised);
    const double k = std::cos(dQuantised);
    // A source 100 units right of the centre, turned by 90 degrees, has dx 100, dy 0, s 1 and k 0,
    // so the result is c.x and c.y - 100, straight above the centre.
    const double x = c.x + dx * k + dy * s;
    const double y = c.y - dx * s + dy * k;
    return POINT{PgClampCoordinate(PgSaturate(std::llround(x))), PgClampCoordinate(PgSaturate(std::llround(y)))};
}

} // namespace pg_point_rotate

using namespace pg_point_rotate;

void CPgPointRotateBySelPtIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgPointIF::InitFromParams(pParams);
    InitRotate(pParams);
    // The radius is taken from the source here only; PlaceFromSource sets the position and nothing
    // else of the look.
    if (CPgPointIFBase* pSource = PgPointOf(GetRotateSource()))
        SetRadius(pSource->GetRadius());
    SetSelectState(2, FALSE);
    SetEditMode4(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    (void)PlaceFromSource();
    RecomputeBoundRect();
}

BOOL CPgPointRotateBySelPtIF::PlaceFromSource()
{
    // The result of the lookup is dropped because the null checks below decide whether the point
    // can be placed.
    if (GetRotateSource() == nullptr || GetRotateCentre() == nullptr)
        (void)ResolveRotateParents(GetBoard());
    CPgPointIFBase* pSource = PgPointOf(GetRotateSource());
    CPgPointIFBase* pCentre = PgPointOf(GetRotateCentre());
    if (pSource == nullptr || pCentre == nullptr)
        return FALSE;
    // The angle has to be refreshed before GetAngleRadians reads it, or a changed variable would
    // not reach the position.
    RefreshAngle();
    const POINT pt = TurnAbout(pSource->Pos(), pCentre->Pos(), GetAngleRadians());
    CPgPointIFBase::SetPos(pt.x, pt.y);
    return TRUE;
}

BOOL CPgPointRotateBySelPtIF::DependsOn(LONG nId) const
{
    return RotateDependsOn(nId);
}

// With a parent missing the point keeps its last position, and only the bounds are worked out
// again.
void CPgPointRotateBySelPtIF::Recompute()
{
    (void)PlaceFromSource();
    RecomputeBoundRect();
}

BOOL CPgPointRotateBySelPtIF::ResolveParents()
{
    return ResolveRotateParents(GetBoard());
}

void CPgPointRotateBySelPtIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(kIdsPointRotate);
}

int CPgPointRotateBySelPtIF::ShowAnimationSheet(void* pRecord, BOOL bFillOnly)
{
    if (pRecord == nullptr)
        return 0;
    FillRotateSheet(static_cast<ANIBTNPARAM*>(pRecord));
    return ShowFilledSheet(pRecord, bFillOnly, kPgElementSheetCaption);
}

int CPgPointRotateBySelPtIF::ApplySheetSettings(void* pRecord)
{
    const auto* pSheet = static_cast<const ANIBTNPARAM*>(pRecord);
    ApplyRotateSheet(pSheet);
    return StoreLabelDialogParams(this, pSheet);
}

// ---- Records

BOOL CPgPointRotateBySelPtIF::LoadFromStream(CEasyFile* pFile)
{
    CPgPointIF::LoadFromStream(pFile);
    ReadRotateRecord(pFile, StreamHasUnitByte(GetDocument()));
    return TRUE;
}

BOOL CPgPointRotateBySelPtIF::SaveToStream(CEasyFile* pFile)
{
    CPgPointIF::SaveToStream(pFile);
    WriteRotateRecord(pFile);
    return TRUE;
}

void CPgPointRotateBySelPtIF::SaveForCopy(CEasyFile* pFile)
{
    CPgPointIF::SaveForCopy(pFile);
    WriteRotateRecord(pFile);
}

void CPgPointRotateBySelPtIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgPointIF::LoadForPaste(pFile, dwFlags);
    ReadRotateRecord(pFile, CopyHasUnitByte());
}

void CPgPointRotateBySelPtIF::SaveUndoState(int nRecordKind)
{
    // The rotation record goes ahead of the point's, so RestoreUndoState must also read it before
    // calling the base.
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        WriteRotateRecord(pFile);
    CPgPointIF::SaveUndoState(nRecordKind);
}

void CPgPointRotateBySelPtIF::SaveRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        WriteRotateRecord(pFile);
    CPgPointIF::SaveRedoState(nRecordKind);
}

void CPgPointRotateBySelPtIF::RestoreUndoState(int nRecordKind)
{
    // The journal is written by WriteRotateRecord above, so the unit byte is taken as present
    // without a version test.
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        ReadRotateRecord(pFile, TRUE);
    CPgPointIF::RestoreUndoState(nRecordKind);
}

void CPgPointRotateBySelPtIF::RestoreRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        ReadRotateRecord(pFile, TRUE);
    CPgPointIF::RestoreRedoState(nRecordKind);
}
