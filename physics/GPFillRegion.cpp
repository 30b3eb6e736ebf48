/*
 * Paints ellipses and small polygons by turning them into a GDI region and filling that region
 * with a style. Both fill calls pack their coordinates and the DC's mapping into a key and pass
 * it, with a function that traces the outline, to one shared routine. That routine hands back the
 * kept region while the key is unchanged and otherwise records a path and builds a new one. One
 * object keeps a single region, so alternating two figures on it rebuilds at each call.
 */
#include "physics/GPFillRegion.h"

#include <algorithm>

#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"

namespace gp_fill_region {

constexpr int kEllipse = 1;
constexpr int kPolygon = 2;

} // namespace gp_fill_region

bool CGPFillRegion::Key::operator==(const Key& other) const
{
    return nKind == other.nKind && nNumbers == other.nNumbers && numbers == other.numbers && mapping == other.mapping;
}

template <class Record>
CRgn* CGPFillRegion::Region(CDC* pDC, const Key& key, Record record)
{
    // A failed build is remembered too, so the same key is not tried again.
    if (m_bKnown && key == m_key)
        return m_bRegion ? &m_region : nullptr;
    if (HRGN(m_region) != nullptr)
        (void)m_region.DeleteObject();
    {
        CDCSaver saved(*pDC);
        pDC->BeginPath();
        record(pDC);
        pDC->EndPath();
        m_bRegion = PathToRegionAtOrigin(pDC, &m_region) != FALSE;
    }
    m_key = key;
    m_bKnown = true;
    return m_bRegion ? &m_region : nullptr;
}

void CGPFillRegion::FillEllipse(CDC* pDC, const RECT& rc, const SFillStyle* pFill)
{
    Key key;
    key.nKind = gp_fill_region::kEllipse;
    key.nNumbers = 4;
    key.numbers = {rc.left, rc.top, rc.right, rc.bottom};
    key.mapping = DCMapping::Of(*pDC);
    // The arc only records the ellipse in the open path; nothing is painted.
    CRgn* pRegion = Region(pDC, key, [&rc](CDC* pPathDC) { pPathDC->Arc(&rc, POINT{0, 0}, POINT{0, 0}); });
    if (pRegion != nullptr)
        FillRegionStyled(pDC, pRegion, pFill, nullptr);
}

void CGPFillRegion::FillPolygon(CDC* pDC, const POINT* pCorners, int nCount, const SFillStyle* pFill)
{
    // Two numbers per corner must fit the key's eight, so corners past the fourth are dropped.
    nCount = std::clamp(nCount, 0, kMostNumbers / 2);
    if (nCount == 0)
        return;
    Key key;
    key.nKind = gp_fill_region::kPolygon;
    key.nNumbers = 2 * nCount;
    for (int i = 0; i < nCount; ++i) {
        key.numbers[static_cast<size_t>(2 * i)] = pCorners[i].x;
        key.numbers[static_cast<size_t>(2 * i + 1)] = pCorners[i].y;
    }
    key.mapping = DCMapping::Of(*pDC);
    CRgn* pRegion = Region(pDC, key, [pCorners, nCount](CDC* pPathDC) {
        pPathDC->MoveTo(pCorners[0]);
        // Running to nCount inclusive wraps round to corner 0 and closes the figure.
        for (int i = 1; i <= nCount; ++i)
            pPathDC->LineTo(pCorners[i % nCount]);
    });
    if (pRegion != nullptr)
        FillRegionStyled(pDC, pRegion, pFill, nullptr);
}
