// The board as a page object: its drawing (coordinate system, then the elements in painting
// order), its bounds and its moves on the page.

#include "Pg/PgCollect.h"

#include <algorithm>

#include "Pg/PgBase.h"
#include "Pg/PgInterface.h"
#include "Pg/PgView.h"

namespace pg_collect_draw {

constexpr int kEmptyBoardMargin = 100;

void Union(RECT& rc, const RECT& add, BOOL& bFirst)
{
    if (bFirst) {
        rc = add;
        bFirst = FALSE;
        return;
    }
    rc.left = std::min(rc.left, add.left);
    rc.top = std::min(rc.top, add.top);
    rc.right = std::max(rc.right, add.right);
    rc.bottom = std::max(rc.bottom, add.bottom);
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
    using namespace pg_collect_draw;
    RECT rc = {0, 0, 0, 0};
    BOOL bFirst = TRUE;
    for (CPgBase* pElement : m_arrObjects) {
        CPgInterface* pImpl = pElement->GetImpl();
        if (pImpl != nullptr && !pImpl->IsHidden())
            Union(rc, pImpl->BoundRect(), bFirst);
    }
    // A board without elements, shown or not, reaches around its coordinate rectangle.
    if (!bFirst && IsShown())
        Union(rc, m_rcCoord, bFirst);
    if (bFirst) {
        // Grown without overflowing, also around a rectangle that was never set.
        rc = RECT{PgSaturate(static_cast<long long>(m_rcCoord.left) - kEmptyBoardMargin),
                  PgSaturate(static_cast<long long>(m_rcCoord.top) - kEmptyBoardMargin),
                  PgSaturate(static_cast<long long>(m_rcCoord.right) + kEmptyBoardMargin),
                  PgSaturate(static_cast<long long>(m_rcCoord.bottom) + kEmptyBoardMargin)};
    }
    m_rcBounds = rc;
    m_rcSaved = rc;
}

void CPgCollect::GetBounds(RECT* pRect)
{
    *pRect = m_rcBounds;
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
