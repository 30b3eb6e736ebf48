#pragma once
// The region an apparatus fills one of its figures through, kept from one drawing to the next
// while the figure's numbers in pixels (a circle's frame, a body's corners) and the DC's mapping
// stay what they were when it was made. The key holds everything the region is made from, so no
// setter, load, undo, zoom or scroll has to remember to drop it. A cache: never stored.

#include <array>

#include "mathkit/RegionKey.h"
#include "platform/gdi/GdiObject.h"

class CDC;
struct SFillStyle;

class CGPFillRegion {
public:
    CGPFillRegion() = default;
    CGPFillRegion(const CGPFillRegion&) = delete;
    CGPFillRegion& operator=(const CGPFillRegion&) = delete;

    // The whole ellipse in the rectangle, filled with the fill style.
    void FillEllipse(CDC* pDC, const RECT& rc, const SFillStyle* pFill);
    // The closed figure through the corners (at most four), filled with the fill style.
    void FillPolygon(CDC* pDC, const POINT* pCorners, int nCount, const SFillStyle* pFill);

private:
    static constexpr int kMostNumbers = 8;
    struct Key {
        int nKind = 0;
        int nNumbers = 0;
        std::array<LONG, kMostNumbers> numbers = {};
        DCMapping mapping;

        bool operator==(const Key& other) const;
    };
    // The region for the key, recorded by record(pDC) as a path when the key differs from the
    // last one; nullptr when the path gave none.
    template <class Record>
    CRgn* Region(CDC* pDC, const Key& key, Record record);

    Key m_key;
    CRgn m_region;
    // Whether m_region was made for m_key, and whether that gave a region.
    bool m_bKnown = false;
    bool m_bRegion = false;
};
