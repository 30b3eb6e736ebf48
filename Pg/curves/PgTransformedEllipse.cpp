/*
 * Gives ellipses that are images of other ellipses their common creation state, hit test and two
 * ways of taking over a source. One copies the source as it is; the other lets a callback alter a
 * temporary ellipse first, so this object receives only the finished geometry. A source that is
 * missing or is this ellipse itself is refused before anything is touched.
 */
#include "Pg/curves/PgTransformedEllipse.h"

#include <memory>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgNextIdKeeper.h"
#include "framework/DocumentSite.h"
#include "framework/ObjCreate.h"

namespace pg_transformed_ellipse {

constexpr WORD kScratchClass = 10501;

struct ScratchDeleter {
    void operator()(CPgBase* pHandle) const { DestroyDrawableObject(pHandle); }
};

} // namespace pg_transformed_ellipse

void CPgTransformedEllipse::InitDependentEllipse(const PgCreateParams* pParams)
{
    CPgEllipseIF::InitFromParams(pParams);
    // State 0 is switched off while edit mode 1 is cleared and on again afterwards, so it ends up
    // on.
    SetSelectState(0, FALSE);
    SetEditMode1(FALSE);
    SetSelectState(0, TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
}

BOOL CPgTransformedEllipse::CopyFromSource(CPgBase* pSource)
{
    const CPgEllipseIFBase* pFrom = PgEllipseOf(pSource);
    if (pFrom == nullptr || pFrom == this)
        return FALSE;
    LockSubObjects();
    CopyEllipseFrom(pFrom);
    return TRUE;
}

BOOL CPgTransformedEllipse::CopyThroughScratch(CPgBase* pSource, const std::function<void(CPgEllipseIF*)>& work)
{
    using namespace pg_transformed_ellipse;
    const CPgEllipseIFBase* pFrom = PgEllipseOf(pSource);
    if (pFrom == nullptr || pFrom == this)
        return FALSE;
    LockSubObjects();
    CDocumentSite* pDoc = GetDocument();
    // Must outlive pScratch, which locals guarantee by being destroyed in reverse order, so
    // creation and destruction of the temporary ellipse both fall within its life.
    const CPgNextIdKeeper keeper(pDoc != nullptr ? pDoc->GetDocData() : nullptr);
    PgCreateParams params;
    params.wImplClass = kScratchClass;
    params.nOption = kPgNoOption;
    const std::unique_ptr<CPgBase, ScratchDeleter> pScratch(CreatePgObjectFromParams(&params, 0, pDoc, GetBoard()));
    auto* pEllipse = pScratch != nullptr ? dynamic_cast<CPgEllipseIF*>(pScratch->GetImpl()) : nullptr;
    // Covers both a failed creation and an object of another class; the callback is then not run.
    if (pEllipse == nullptr)
        return FALSE;
    pEllipse->CopyEllipseFrom(pFrom);
    work(pEllipse);
    CopyEllipseFrom(pEllipse);
    return TRUE;
}

int CPgTransformedEllipse::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    const int nHit = CPgEllipseIFBase::HitTest(pt, lFirst, lSecond);
    if (nHit == kPgHitMiss)
        return SetHitCode(kPgHitMiss);
    const int nCode = GetHitCode();
    // The codes from arc start to split 2 must stay consecutive, as this range test picks the
    // handles that remain draggable.
    if (nHit == kPgHitHandle && nCode >= kPgEllipseHitArcStart && nCode <= kPgEllipseHitSplit2)
        return kPgHitHandle;
    return SetHitCode(-1);
}
