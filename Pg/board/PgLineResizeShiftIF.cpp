/*
 * Builds a line from another line by scaling about a point, or by shifting along a vector and then
 * scaling from the shifted start. Creation stores the resize parents and ratio, sets up the
 * dependent line and then runs Recompute, which reads the source line afresh and hands the
 * resulting ends to PlaceEnds. The sheet methods pass the same resize settings to and from an
 * animation record.
 */
#include "Pg/board/PgLineResizeShiftIF.h"

#include <cmath>

#include "Pg/AniBtnParam.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/PgLabelDialogParams.h"
#include "Pg/board/PgNextIdKeeper.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgRounding.h"
// FIXME: the board reaches the vector element; needs a vector interface the board declares (what a shift by a vector reads).
#include "Pg/shapes/PgVectorIF.h"
#include "framework/DocumentSite.h"
#include "mathkit/GeoMath.h"

IMPLEMENT_DYNCREATE(CPgLineResizeShiftIF, CPgLineIF)

namespace pg_line_resize {
constexpr UINT kIdsLineResize = 35780;
} // namespace pg_line_resize

void CPgLineResizeShiftIF::InitFromParams(const PgCreateParams* pParams)
{
    if (pParams == nullptr)
        return;
    InitResize(pParams);
    InitDependentLine(pParams);
    Recompute();
}

BOOL CPgLineResizeShiftIF::DependsOn(LONG nId) const
{
    return ResizeDependsOn(nId) || OwnerDependsOn(nId) ? TRUE : FALSE;
}

void CPgLineResizeShiftIF::Recompute()
{
    // The parents are looked up on the board when either handle is still null. If the lookup
    // fails, the null checks below return before PlaceEnds, so the line keeps its last position.
    if (GetResizeSource() == nullptr || GetResizeParent() == nullptr)
        (void)ResolveResizeParents(GetBoard());
    RefreshRatio();
    const double k = Ratio().GetValue();
    const CPgLineIFBase* pSource = SourceLine(GetResizeSource());
    if (pSource == nullptr)
        return;
    DPOINT a = PgToDouble(pSource->Point1());
    DPOINT b = PgToDouble(pSource->Point2());
    if (IsShiftedByVector()) {
        const auto* pVector = dynamic_cast<const CPgVectorIFBase*>(PgImplOf(GetResizeParent()));
        if (pVector == nullptr)
            return;
        int delta[2] = {0, 0};
        {
            // A vector asked for its offset may make elements of its own: they take no id.
            CDocumentSite* pDoc = GetDocument();
            // The inner braces end the keeper's life right after GetDelta, so it covers nothing
            // else; without a document it is given null.
            const CPgNextIdKeeper keeper(pDoc != nullptr ? pDoc->GetDocData() : nullptr);
            pVector->GetDelta(delta);
        }
        // With source (0,0)-(100,0), offset (10,20) and k = -2, the shift gives (10,20)-(110,20)
        // and scaling by 2 moves the end to (210,20). Taking the absolute value keeps the
        // direction.
        a = DPOINT{a.x + delta[0], a.y + delta[1]};
        b = DPOINT{b.x + delta[0], b.y + delta[1]};
        // The shifted segment scaled from its start.
        (void)InterpolatePoint(&b, a, b, std::fabs(k));
    } else {
        const CPgPointIFBase* pCentre = PgPointOf(GetResizeParent());
        if (pCentre == nullptr)
            return;
        // Here k keeps its sign: with the centre at (10,10) and k = -0.5, an end at (30,10) lands
        // on (0,10).
        const DPOINT c = PgToDouble(pCentre->Pos());
        (void)InterpolatePoint(&a, c, a, k);
        (void)InterpolatePoint(&b, c, b, k);
    }
    PlaceEnds(PgToDocument(a), PgToDocument(b));
}

BOOL CPgLineResizeShiftIF::ResolveParents()
{
    return ResolveResizeParents(GetBoard());
}

void CPgLineResizeShiftIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_line_resize::kIdsLineResize);
}

int CPgLineResizeShiftIF::ShowAnimationSheet(void* pRecord, BOOL bFillOnly)
{
    if (pRecord == nullptr)
        return 0;
    FillResizeSheet(static_cast<ANIBTNPARAM*>(pRecord));
    return ShowFilledSheet(pRecord, bFillOnly, SheetCaption());
}

int CPgLineResizeShiftIF::ApplySheetSettings(void* pRecord)
{
    const auto* pSheet = static_cast<const ANIBTNPARAM*>(pRecord);
    ApplyResizeSheet(pSheet);
    return StoreLabelDialogParams(this, pSheet);
}
