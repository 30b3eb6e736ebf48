#pragma once
// A set of pixels as y-x bands of rectangles (pixman's regions underneath), and the data behind a
// region handle. Only the drawing layer includes this header.

#include <pixman.h>

#include <vector>

#include "platform/gdi/GdiHandleTable.h"

class CSpanSet;

class CRegion {
public:
    CRegion() { pixman_region32_init(&m_region); }
    explicit CRegion(const RECT& rc);
    explicit CRegion(const CSpanSet& spans);
    ~CRegion() { pixman_region32_fini(&m_region); }
    CRegion(const CRegion& other);
    CRegion& operator=(const CRegion& other);

    void SetEmpty();
    void SetRect(const RECT& rc);
    void SetSpans(const CSpanSet& spans);
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int Kind() const;
    bool IsEmpty() const { return !pixman_region32_not_empty(const_cast<pixman_region32_t*>(&m_region)); }
    bool IsEqual(const CRegion& other) const
    {
        return pixman_region32_equal(const_cast<pixman_region32_t*>(&m_region),
                                     const_cast<pixman_region32_t*>(&other.m_region));
    }
    RECT Box() const;
    bool Contains(int x, int y) const;
    bool Overlaps(const RECT& rc) const;
    bool Equals(const CRegion& other) const;
    void Offset(int dx, int dy) { pixman_region32_translate(&m_region, dx, dy); }

    void Intersect(const CRegion& other);
    void Union(const CRegion& other);
    void Subtract(const CRegion& other);
    void Xor(const CRegion& other);
    void IntersectRect(const RECT& rc);
    void SubtractRect(const RECT& rc);

    // The rectangles, sorted in bands top to bottom, left to right.
    std::vector<RECT> Rects() const;
    pixman_region32_t* Native() { return &m_region; }
    const pixman_region32_t* Native() const { return &m_region; }

private:
    pixman_region32_t m_region;
};

class CRegionData : public CGdiObjectData {
public:
    CRegionData() : CGdiObjectData(OBJ_REGION) {}
    CRegion m_region;
};

CRegionData* LookupRegion(HGDIOBJ hRgn);
HRGN AddRegion(CRegion region);
