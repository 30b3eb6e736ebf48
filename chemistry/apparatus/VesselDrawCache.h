#pragma once
// What a glass vessel keeps from its last drawing: its turned shape on the device frame, the
// regions of its filled polygons and its stopper, the region of the shape's closed figures and
// the liquid's part of that region. Each is made again only when what it is made from differs:
// the frame in pixels, the rotation, the kind, the neck and the size guard for the shape and its
// polygons; the shape and the path DC's mapping for the region; the region and the level for the
// liquid. The keys hold every input, so no setter, load, undo or zoom has to remember to drop
// them.

#include <memory>
#include <vector>

#include "chemistry/apparatus/VesselShape.h"
#include "mathkit/RegionKey.h"
#include "platform/gdi/GdiObject.h"

struct VesselShapeKey {
    RECT rcDevice = {0, 0, 0, 0};
    int nRotation = 0;
    BYTE byVariant = 0;
    int nNeckPercent = 0;
    double dSizeRatio = 0.0;

    bool operator==(const VesselShapeKey& other) const;
};

// The liquid below a level: its region, the ends of its surface row where the row meets the
// vessel, and the ring its border paints for the last border width and height in pixels.
struct VesselLiquid {
    int nLevel = 0;
    int nRow = 0;
    BOOL bRow = FALSE;
    POINT ptLeft = {0, 0};
    POINT ptRight = {0, 0};
    CRgn region;
    BOOL bRegion = FALSE;
    SIZE frameSize = {-1, -1};
    CRgn frame;
};

class CVesselDrawCache {
public:
    CVesselDrawCache() = default;
    CVesselDrawCache(const CVesselDrawCache&) = delete;
    CVesselDrawCache& operator=(const CVesselDrawCache&) = delete;

    // The shape for the key, made by build(VesselShape*) when the key differs from the last one;
    // nullptr when build refused the key.
    template <class Build>
    const VesselShape* Shape(const VesselShapeKey& key, Build build)
    {
        if (!m_bShapeKnown || !(key == m_shapeKey)) {
            m_shape = VesselShape();
            m_bShape = build(&m_shape);
            m_shapeKey = key;
            m_bShapeKnown = true;
            ForgetPolygons();
            ForgetRegion();
        }
        return m_bShape ? &m_shape : nullptr;
    }

    // The region of a polygon of the last shape (filled as it stands, alternate rule), kept in
    // slot nSlot until the shape changes: a slot always stands for the same polygon of a shape.
    // nullptr when the polygon has fewer than three points or no region.
    CRgn* PolygonRegion(size_t nSlot, const POINT* pPoints, int nCount);

    // The region of the last shape's figures on a DC with this mapping, made by build(CRgn*) when
    // the shape or the mapping changed; nullptr when no figure made one. Callers only read it:
    // a cut is made on a copy.
    template <class Build>
    CRgn* Region(const DCMapping& mapping, Build build)
    {
        if (!m_bRegionKnown || !(mapping == m_regionMapping)) {
            ForgetRegion();
            m_bRegion = build(&m_region);
            m_regionMapping = mapping;
            m_bRegionKnown = true;
        }
        return m_bRegion ? &m_region : nullptr;
    }

    // The liquid below the level in the last region, made by build(VesselLiquid*) when the
    // region or the level changed.
    template <class Build>
    VesselLiquid* Liquid(int nLevel, Build build)
    {
        if (!m_pLiquid || m_pLiquid->nLevel != nLevel) {
            m_pLiquid = std::make_unique<VesselLiquid>();
            m_pLiquid->nLevel = nLevel;
            build(m_pLiquid.get());
        }
        return m_pLiquid.get();
    }

private:
    void ForgetPolygons();
    void ForgetRegion();

    VesselShapeKey m_shapeKey;
    VesselShape m_shape;
    // Whether m_shape was made for m_shapeKey, and whether that succeeded.
    bool m_bShapeKnown = false;
    BOOL m_bShape = FALSE;
    DCMapping m_regionMapping;
    CRgn m_region;
    bool m_bRegionKnown = false;
    BOOL m_bRegion = FALSE;
    // Made on first use; a slot that failed stays empty with its flag set.
    std::vector<std::unique_ptr<CRgn>> m_arrPolygonRegions;
    std::vector<bool> m_arrPolygonKnown;
    // Dropped with the region it was cut from.
    std::unique_ptr<VesselLiquid> m_pLiquid;
};
