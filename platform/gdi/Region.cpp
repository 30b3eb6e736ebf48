/*
 * Wraps pixman's 32-bit regions as value objects and turns them into rectangles and region
 * handles. Each object owns the storage behind m_region, so setters release the old contents
 * before initialising new ones, and combining operations write their result back in place. Spans
 * from the scan converters enter through SetSpans and leave through Rects as banded rectangles.
 * The const_casts are there because pixman's query functions take non-const pointers even where
 * they only read.
 */
#include "platform/gdi/Region.h"

#include <algorithm>

#include "platform/gdi/SpanSet.h"

CRegion::CRegion(const RECT& rc)
{
    // SetRect starts by releasing m_region, so it must hold an initialised region first.
    pixman_region32_init(&m_region);
    SetRect(rc);
}

CRegion::CRegion(const CSpanSet& spans)
{
    pixman_region32_init(&m_region);
    SetSpans(spans);
}

CRegion::CRegion(const CRegion& other)
{
    pixman_region32_init(&m_region);
    pixman_region32_copy(&m_region, const_cast<pixman_region32_t*>(&other.m_region));
}

CRegion& CRegion::operator=(const CRegion& other)
{
    if (this != &other)
        pixman_region32_copy(&m_region, const_cast<pixman_region32_t*>(&other.m_region));
    return *this;
}

void CRegion::SetEmpty()
{
    pixman_region32_fini(&m_region);
    pixman_region32_init(&m_region);
}

void CRegion::SetRect(const RECT& rc)
{
    pixman_region32_fini(&m_region);
    // By its corners: a rectangle may be wider than an int can say.
    const pixman_box32_t box{rc.left, rc.top, rc.right, rc.bottom};
    // A rectangle with no area, or with its edges reversed, becomes the empty region; callers that
    // accept corners in either order must sort them first.
    if (rc.left < rc.right && rc.top < rc.bottom)
        pixman_region32_init_with_extents(&m_region, &box);
    else
        pixman_region32_init(&m_region);
}

void CRegion::SetSpans(const CSpanSet& spans)
{
    // Runs of rows with identical spans become one band of rectangles.
    std::vector<pixman_box32_t> arrBoxes;
    const std::vector<Span>& s = spans.Spans();
    std::size_t i = 0;
    // Spans i..iEnd-1 are one row, and the inner loop extends it downwards over equal rows. Only
    // neighbours in the list are compared, so spans of one row must be adjacent and rows must
    // ascend. Rows 5, 6 and 7 that each hold 2..9 give y1 = 8 and the single box {2, 5, 9, 8}.
    while (i < s.size()) {
        std::size_t iEnd = i;
        while (iEnd < s.size() && s[iEnd].y == s[i].y)
            ++iEnd;
        int y1 = s[i].y + 1;
        std::size_t j = iEnd;
        while (j < s.size()) {
            std::size_t jEnd = j;
            while (jEnd < s.size() && s[jEnd].y == s[j].y)
                ++jEnd;
            // A skipped row or a different number of spans ends the run; the equal count also
            // keeps s[j + k] within row j below.
            if (s[j].y != y1 || jEnd - j != iEnd - i)
                break;
            bool bSame = true;
            for (std::size_t k = 0; k < iEnd - i && bSame; ++k)
                bSame = s[i + k].x0 == s[j + k].x0 && s[i + k].x1 == s[j + k].x1;
            if (!bSame)
                break;
            ++y1;
            j = jEnd;
        }
        for (std::size_t k = i; k < iEnd; ++k)
            arrBoxes.push_back(pixman_box32_t{s[k].x0, s[k].y, s[k].x1, y1});
        i = j;
    }
    pixman_region32_fini(&m_region);
    if (arrBoxes.empty())
        pixman_region32_init(&m_region);
    else
        pixman_region32_init_rects(&m_region, arrBoxes.data(), int(arrBoxes.size()));
}

int CRegion::Kind() const
{
    const int n = pixman_region32_n_rects(const_cast<pixman_region32_t*>(&m_region));
    return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT CRegion::Box() const
{
    if (IsEmpty())
        return RECT{0, 0, 0, 0};
    const pixman_box32_t* pBox = pixman_region32_extents(const_cast<pixman_region32_t*>(&m_region));
    return RECT{pBox->x1, pBox->y1, pBox->x2, pBox->y2};
}

bool CRegion::Contains(int x, int y) const
{
    return pixman_region32_contains_point(const_cast<pixman_region32_t*>(&m_region), x, y, nullptr);
}

bool CRegion::Overlaps(const RECT& rc) const
{
    if (rc.left >= rc.right || rc.top >= rc.bottom)
        return false;
    pixman_box32_t box{rc.left, rc.top, rc.right, rc.bottom};
    // Both a full and a partial overlap count; only PIXMAN_REGION_OUT means that no pixel is
    // shared.
    return pixman_region32_contains_rectangle(const_cast<pixman_region32_t*>(&m_region), &box) != PIXMAN_REGION_OUT;
}

bool CRegion::Equals(const CRegion& other) const
{
    return pixman_region32_equal(const_cast<pixman_region32_t*>(&m_region),
                                 const_cast<pixman_region32_t*>(&other.m_region));
}

void CRegion::Intersect(const CRegion& other)
{
    pixman_region32_intersect(&m_region, &m_region, const_cast<pixman_region32_t*>(&other.m_region));
}

void CRegion::Union(const CRegion& other)
{
    pixman_region32_union(&m_region, &m_region, const_cast<pixman_region32_t*>(&other.m_region));
}

void CRegion::Subtract(const CRegion& other)
{
    pixman_region32_subtract(&m_region, &m_region, const_cast<pixman_region32_t*>(&other.m_region));
}

void CRegion::Xor(const CRegion& other)
{
    // The common part must be taken before Union changes this region. For 0..10 and 5..15 it is
    // 5..10, and removing it from the union 0..15 leaves 0..5 and 10..15.
    CRegion both(*this);
    both.Intersect(other);
    Union(other);
    Subtract(both);
}

void CRegion::IntersectRect(const RECT& rc)
{
    Intersect(CRegion(rc));
}

void CRegion::SubtractRect(const RECT& rc)
{
    Subtract(CRegion(rc));
}

std::vector<RECT> CRegion::Rects() const
{
    int n = 0;
    const pixman_box32_t* pBoxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(&m_region), &n);
    std::vector<RECT> arr;
    arr.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i)
        arr.push_back(RECT{pBoxes[i].x1, pBoxes[i].y1, pBoxes[i].x2, pBoxes[i].y2});
    return arr;
}

CRegionData* LookupRegion(HGDIOBJ hRgn)
{
    return GdiLookup<CRegionData>(hRgn, OBJ_REGION);
}

HRGN AddRegion(CRegion region)
{
    auto pData = std::make_unique<CRegionData>();
    // CRegion declares no move operations, so this is a deep copy and both objects release their
    // own pixman storage.
    pData->m_region = std::move(region);
    return static_cast<HRGN>(CGdiHandleTable::Instance().Add(std::move(pData)));
}
