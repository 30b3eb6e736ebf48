// The board as a page object: its drawing (coordinate system, then the elements in painting
// order), its bounds and its moves on the page.

#include "Pg/board/PgCollect.h"

#include <limits>
#include <memory>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/PgElementSites.h"
#include "Pg/board/PgInterface.h"
#include "Pg/PgView.h"
#include "framework/DrawingContext.h"
#include "mathkit/GeoMath.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WindowDC.h"
#include "view/PageView.h"

namespace pg_collect_draw {

// The margin a board's bounds reach beyond its content, except in a text's flow.
constexpr int kBoundsMargin = 100;
constexpr int kPgClassCrossDot = 25220;
// State bit 0x2 (kObjStateSelected by its framework name) marks an object a text holds in its
// flow, where the bounds are the object's place in the line.
constexpr UINT kStateInTextFlow = kObjStateSelected;

// Axes belong to the coordinate system, crossing dots to their curves, and fills lie within
// the outlines they fill: none of them widens the board.
BOOL IsLeftOutOfBounds(const CPgInterface& impl)
{
    const int nClass = impl.GetTypeId();
    return nClass == kPgClassCoordAxis || nClass == kPgClassCrossDot || impl.GetFamilyId() == kPgFamilyFill ||
           impl.IsHidden();
}

BOOL IsAccumulationEmpty(const RECT& rc)
{
    return rc.left > rc.right || rc.top > rc.bottom;
}

// Grown without overflowing, also around a rectangle that was never set.
RECT Grown(const RECT& rc, int nMargin)
{
    return RECT{PgSaturate(static_cast<long long>(rc.left) - nMargin),
                PgSaturate(static_cast<long long>(rc.top) - nMargin),
                PgSaturate(static_cast<long long>(rc.right) + nMargin),
                PgSaturate(static_cast<long long>(rc.bottom) + nMargin)};
}

} // namespace pg_collect_draw

void CPgCollect::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    CPgDrawMapperScope mapper(pMapper);
    CPgcCoord::Draw(pDC, pMapper, nFlags);
    for (CPgBase* pElement : m_arrDrawOrder)
        pElement->DrawElement(pDC, pMapper, nFlags);
}

void CPgCollect::DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    CPgMaskRenderScope maskRender;
    CPgDrawMapperScope mapper(pMapper);
    CPgcCoord::DrawForOutput(pDC, pMapper, nFlags);
    for (CPgBase* pElement : m_arrDrawOrder)
        pElement->DrawElement(pDC, pMapper, nFlags);
}

void CPgCollect::UpdateBounds()
{
    RECT rc;
    GetBounds(&rc);
    m_rcBounds = rc;
    m_rcSaved = rc;
}

void CPgCollect::GetBounds(RECT* pRect)
{
    using namespace pg_collect_draw;
    constexpr LONG kMost = std::numeric_limits<LONG>::max();
    constexpr LONG kLeast = std::numeric_limits<LONG>::min();
    RECT rc = {kMost, kMost, kLeast, kLeast};
    for (CPgBase* pElement : m_arrObjects) {
        CPgInterface* pImpl = pElement->GetImpl();
        if (pImpl == nullptr || IsLeftOutOfBounds(*pImpl))
            continue;
        RECT rcElement = pImpl->BoundRect();
        if (rcElement.right >= rcElement.left && rcElement.bottom >= rcElement.top)
            UnionRectSkipEmpty(&rc, &rcElement);
    }
    // Without content the board is its coordinate rectangle, shown or not.
    if (IsAccumulationEmpty(rc))
        rc = m_rcCoord;
    else if (IsShown() && !::IsRectEmpty(&m_rcCoord))
        UnionRectSkipEmpty(&rc, &m_rcCoord);
    // In a text's flow the board takes exactly its content's place in the line.
    *pRect = (GetStateFlags() & kStateInTextFlow) != 0 ? rc : Grown(rc, kBoundsMargin);
}

void CPgCollect::OffsetBy(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    ::OffsetRect(&m_rcCoord, dx, dy);
    ::OffsetRect(&m_rcBounds, dx, dy);
    UpdateMapping();
    for (CPgBase* pElement : m_arrObjects) {
        CPgInterface* pImpl = pElement->GetImpl();
        if (pImpl != nullptr && pImpl->IsEditMode1())
            pImpl->MoveBy(dx, dy);
    }
    RecomputeAll();
}

BOOL CPgCollect::AreAllElementsPlain()
{
    return FALSE;
}

// ---- Traces

void CPgCollect::DrawHighlights(CDC* pDC)
{
    if (!m_bTraceDrawing || m_arrHighlights.empty())
        return;
    CPageView* pView = GetActivePageView();
    if (pView == nullptr)
        return;
    // The trace layer's bitmaps are made for the context that shows them: the one given, else
    // the view's window.
    std::unique_ptr<CClientDC> pWindowDC;
    if (pDC == nullptr && pView->GetSafeHwnd() != nullptr) {
        pWindowDC = std::make_unique<CClientDC>(pView);
        pView->OnPrepareDC(pWindowDC.get());
        pDC = pWindowDC.get();
    }
    // A copy: drawing an element may not change the list, but a damaged one must not be walked
    // while it does.
    const std::vector<CPgBase*> arrTraced = m_arrHighlights;
    // While a show draws the page, the trail is laid out as the show maps it.
    CPgDrawMapperScope mapper(pView->GetShowTraceMapper());
    for (CPgBase* pElement : arrTraced) {
        if (pElement->GetImpl() != nullptr && pElement->GetImpl()->IsHighlighted())
            pElement->DrawToTraceLayer(pDC);
    }
}

// The trail so far shown on the view's tracking context, then the traced elements added to it
// where they stand, before a step moves them.
void CPgCollect::DrawTracesBeforeStep()
{
    if (!HasTraces())
        return;
    CPageView* pView = GetActivePageView();
    if (pView != nullptr && PgTrackingDC() != nullptr)
        (void)pView->DrawTraceLayer(PgTrackingDC(), 0, 0, nullptr);
    DrawHighlights(nullptr);
}
