/*
 * Derives a polygon by turning a copy of its source about a centre point. Recompute copies the
 * source first, then refreshes the angle and applies it to the vertices, while
 * GetPictureExtraAngle reports the same turn with the opposite sign for the picture. Both work in
 * whole hundredths of a degree, truncated toward zero and folded into one turn, so the two stay in
 * step.
 */
#include "Pg/shapes/PgPolygonRotateBySelPtIF.h"

#include <cmath>
#include <numbers>

#include "Pg/AniBtnParam.h"
#include "Pg/board/PgBase.h"
#include "Pg/PgLabelDialogParams.h"
#include "Pg/board/PgParentLink.h"
#include "Pg/board/PgPointIFBase.h"

IMPLEMENT_DYNCREATE(CPgPolygonRotateBySelPtIF, CPgPolygonIF)

namespace pg_polygon_rotate {

constexpr UINT kIdsPolygonRotate = 35808;
constexpr int kFullTurn = 36000;

// a x 18000 / pi truncated, brought into 0 ... 35999; 0 for an angle beyond any number.
int HundredthsOfDegree(double a)
{
    // fmod keeps the sign of its dividend, hence the correction below. An angle of -1 radian gives
    // -5729.57..., truncated to -5729, which becomes 30271.
    const double v = std::fmod(std::trunc(a * 18000.0 / std::numbers::pi), kFullTurn);
    // Infinity and NaN are caught before the cast, because converting them to int is undefined.
    int n = std::isfinite(v) ? static_cast<int>(v) : 0;
    if (n < 0)
        n += kFullTurn;
    return n;
}

} // namespace pg_polygon_rotate

void CPgPolygonRotateBySelPtIF::InitFromParams(const PgCreateParams* pParams)
{
    if (pParams == nullptr)
        return;
    InitRotate(pParams);
    InitDependentPolygon(pParams);
    Recompute();
}

BOOL CPgPolygonRotateBySelPtIF::DependsOn(LONG nId) const
{
    return RotateDependsOn(nId) || PgOwnerDependsOn(this, nId) ? TRUE : FALSE;
}

void CPgPolygonRotateBySelPtIF::Recompute()
{
    if (GetRotateSource() == nullptr || GetRotateCentre() == nullptr)
        (void)ResolveRotateParents(GetBoard());
    const CPgPointIFBase* pCentre = PgPointOf(GetRotateCentre());
    // The centre is tested first, so without one the source is not copied and the vertices are
    // left alone.
    if (pCentre == nullptr || !CopyFromSource()) {
        RecomputeBoundRect();
        return;
    }
    RefreshAngle();
    const POINT c = pCentre->Pos();
    // The rotation is zeroed before RotateBy, so each pass applies the whole angle to the fresh
    // copy and not on top of the previous turn.
    SetRotation(0);
    RotateBy(pg_polygon_rotate::HundredthsOfDegree(-GetAngleRadians()), c.x, c.y);
    RecomputeBoundRect();
}

// The turn itself, in whole hundredths of a degree within one turn.
int CPgPolygonRotateBySelPtIF::GetPictureExtraAngle() const
{
    constexpr int kFullTurn = 36000;
    const double dHundredths = GetAngleRadians() * 18000.0 / std::numbers::pi;
    // The angle is not negated here, unlike in Recompute. For 1 radian this gives 5729 while the
    // vertices turn by 30271, and the two add up to a full turn.
    const int a = std::isfinite(dHundredths) ? static_cast<int>(std::fmod(std::trunc(dHundredths), kFullTurn)) : 0;
    return a < 0 ? a + kFullTurn : a;
}

void CPgPolygonRotateBySelPtIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_polygon_rotate::kIdsPolygonRotate);
}

void CPgPolygonRotateBySelPtIF::ReadTransformRecord(CEasyFile* pFile, PgTransformRecordForm form)
{
    // Whether a unit byte is present depends on where the record comes from: the document decides
    // for a stream, CopyHasUnitByte for a copy, and other forms have it. A wrong answer would
    // shift the reads that follow.
    BOOL bWithUnit = TRUE;
    if (form == PgTransformRecordForm::Stream)
        bWithUnit = StreamHasUnitByte(GetDocument());
    else if (form == PgTransformRecordForm::Copy)
        bWithUnit = CopyHasUnitByte();
    ReadRotateRecord(pFile, bWithUnit);
}

int CPgPolygonRotateBySelPtIF::ShowAnimationSheet(void* pRecord, BOOL bFillOnly)
{
    if (pRecord == nullptr)
        return 0;
    FillRotateSheet(static_cast<ANIBTNPARAM*>(pRecord));
    return ShowFilledSheet(pRecord, bFillOnly, CPgTransformedCircle::SheetCaption());
}

int CPgPolygonRotateBySelPtIF::ApplySheetSettings(void* pRecord)
{
    const auto* pSheet = static_cast<const ANIBTNPARAM*>(pRecord);
    ApplyRotateSheet(pSheet);
    return StoreLabelDialogParams(this, pSheet);
}
