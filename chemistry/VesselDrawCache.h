#pragma once
// What a glass vessel keeps from its last drawing: its turned shape on the device frame and the
// region of that shape's closed figures. Each is made again only when what it is made from
// differs: the frame in pixels, the rotation, the kind, the neck and the size guard for the
// shape; the shape and the path DC's mapping for the region. The keys hold every input, so no
// setter, load, undo or zoom has to remember to drop them.

#include "chemistry/VesselShape.h"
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
            ForgetRegion();
        }
        return m_bShape ? &m_shape : nullptr;
    }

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

private:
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
};
