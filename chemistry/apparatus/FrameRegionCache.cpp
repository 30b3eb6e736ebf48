/*
 * Decides when regions kept for a turned frame are still valid. A caller builds a key from the
 * pixel frame and the DC, then passes it to SetKey before asking for regions; a changed key marks
 * the slots stale, and Region rebuilds each one when it is next requested.
 */
#include "chemistry/apparatus/FrameRegionCache.h"

#include "platform/gdi/DC.h"

namespace frame_region_cache {

bool SamePoint(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y;
}

} // namespace frame_region_cache

bool CFrameRegionCache::IsSameCut(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

FrameRegionKey FrameRegionKey::Of(const CPUprightFrame& frame, CDC* pDC)
{
    CDC scratch;
    CDC* pRegionDC = CCPFramedIF::FigureDC(pDC, scratch);
    FrameRegionKey key;
    key.frame = frame;
    // With no DC to measure, the mapping keeps its default value.
    if (pRegionDC != nullptr)
        key.mapping = DCMapping::Of(*pRegionDC);
    return key;
}

bool FrameRegionKey::operator==(const FrameRegionKey& other) const
{
    return frame_region_cache::SamePoint(frame.p0, other.frame.p0) && frame.nWidth == other.frame.nWidth && frame.nHeight == other.frame.nHeight &&
           frame.nFrameHeight == other.frame.nFrameHeight && frame.dAngle == other.frame.dAngle &&
           mapping == other.mapping;
}

bool CFrameRegionCache::SetKey(const FrameRegionKey& key)
{
    if (m_bKeyKnown && key == m_key)
        return false;
    // Only marks the slots; Region deletes the old GDI region just before rebuilding it.
    for (const std::unique_ptr<Slot>& pSlot : m_slots)
        pSlot->bKnown = false;
    m_key = key;
    m_bKeyKnown = true;
    return true;
}

CFrameRegionCache::Slot& CFrameRegionCache::SlotAt(size_t nSlot)
{
    // Slots are held by pointer, so growing the vector leaves earlier CRgn addresses valid.
    while (m_slots.size() <= nSlot)
        m_slots.push_back(std::make_unique<Slot>());
    return *m_slots[nSlot];
}
