/*
 * Gives circles that are images of other circles their common ways of taking over a source's
 * geometry. A derived kind either copies the source directly or has a temporary free circle
 * altered by a callback and copies that. Both ways refuse a source that is missing or is this
 * circle itself, and hold the centre point before the geometry changes.
 */
#include "Pg/curves/PgTransformedCircle.h"

#include <memory>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgNextIdKeeper.h"
#include "Pg/board/PgPointIFBase.h"
#include "framework/DocumentSite.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"

namespace pg_transformed_circle {

constexpr WORD kScratchClass = 10301;
constexpr char kSheetCaption[] = "asdf";

// Lets unique_ptr destroy the temporary object on every way out, an early return or an exception
// included.
struct ScratchDeleter {
    void operator()(CPgBase* pHandle) const { DestroyDrawableObject(pHandle); }
};

} // namespace pg_transformed_circle

void CPgTransformedCircle::InitDependentCircle(const PgCreateParams* pParams)
{
    CPgCircleIF::InitFromParams(pParams);
    SetSelectState(0, FALSE);
    SetEditMode1(FALSE);
    SetSelectState(0, TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
}

BOOL CPgTransformedCircle::CopyFromSource(CPgBase* pSource)
{
    const CPgCircleIFBase* pFrom = PgCircleOf(pSource);
    if (pFrom == nullptr || pFrom == this)
        return FALSE;
    HoldCentre();
    CopyCircleFrom(pFrom);
    return TRUE;
}

void CPgTransformedCircle::HoldCentre()
{
    if (m_pCentre != nullptr && m_pCentre->GetImpl() != nullptr)
        m_pCentre->GetImpl()->SetEditMode4(TRUE);
}

BOOL CPgTransformedCircle::CopyThroughScratch(CPgBase* pSource, const std::function<void(CPgCircleIF*)>& work)
{
    using namespace pg_transformed_circle;
    const CPgCircleIFBase* pFrom = PgCircleOf(pSource);
    if (pFrom == nullptr || pFrom == this)
        return FALSE;
    HoldCentre();
    CDocumentSite* pDoc = GetDocument();
    // Declared before pScratch and so destroyed after it: the id counter is looked after for the
    // temporary circle's whole life. Keep this order.
    const CPgNextIdKeeper keeper(pDoc != nullptr ? pDoc->GetDocData() : nullptr);
    PgCreateParams params;
    params.wImplClass = kScratchClass;
    params.nOption = kPgNoOption;
    const std::unique_ptr<CPgBase, ScratchDeleter> pScratch(CreatePgObjectFromParams(&params, 0, pDoc, GetBoard()));
    auto* pCircle = pScratch != nullptr ? dynamic_cast<CPgCircleIF*>(pScratch->GetImpl()) : nullptr;
    if (pCircle == nullptr)
        return FALSE;
    pCircle->CopyCircleFrom(pFrom);
    // The callback works on the temporary circle because this class's own MoveBy calls Recompute,
    // and moving this circle from within a recompute would recurse.
    work(pCircle);
    CopyCircleFrom(pCircle);
    return TRUE;
}

int CPgTransformedCircle::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    const int nHit = CPgCircleIFBase::HitTest(pt, lFirst, lSecond);
    if (nHit == kPgHitMiss) {
        SetHitCode(0);
        return kPgHitMiss;
    }
    const int nCode = GetHitCode();
    // Four consecutive codes from kPgCircleHitFirstRadius on stay draggable handles; the other
    // handle hits fall through and select the circle.
    if (nHit == kPgHitHandle && nCode >= kPgCircleHitFirstRadius && nCode <= kPgCircleHitFirstRadius + 3)
        return kPgHitHandle;
    SetHitCode(-1);
    return -1;
}

const char* CPgTransformedCircle::SheetCaption()
{
    return pg_transformed_circle::kSheetCaption;
}
