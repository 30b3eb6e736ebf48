/*
 * Turns drawing object handles into object pointers and owns the objects behind them. Slots live
 * in chunks that stay put until the table is destroyed, which lets Lookup read without the lock
 * while changes are made under it. A slot's generation goes into its handle and advances on
 * removal, so an old handle does not match the slot's next object. Holders postpone deletion:
 * Delete marks a held object, and the last ReleaseHold removes it.
 */
#include "platform/gdi/GdiHandleTable.h"

namespace gdihandletable {

// Handle value: generation in the high 32 bits, slot + 1 shifted left by 4 in the low bits, so no
// handle is null and none looks like a small integer.
constexpr int kSlotShift = 4;

std::uintptr_t Encode(std::uint32_t nSlot, std::uint32_t nGeneration)
{
    // Slot 2 at generation 1 gives 0x0000000100000030. The shift by 32 needs a 64-bit uintptr_t.
    return (std::uintptr_t(nGeneration) << 32) | (std::uintptr_t(nSlot + 1) << kSlotShift);
}

bool Decode(HGDIOBJ hObject, std::uint32_t& nSlot, std::uint32_t& nGeneration)
{
    const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(hObject);
    const std::uintptr_t low = value & 0xFFFFFFFFu;
    // Low bits that Encode leaves clear must be clear, and a zero low half would make the slot
    // number wrap below zero.
    if (low == 0 || (low & ((1u << kSlotShift) - 1)) != 0)
        return false;
    nSlot = std::uint32_t(low >> kSlotShift) - 1;
    nGeneration = std::uint32_t(value >> 32);
    return true;
}

}  // namespace gdihandletable

CGdiHandleTable& CGdiHandleTable::Instance()
{
    static CGdiHandleTable table;
    return table;
}

CGdiHandleTable::~CGdiHandleTable()
{
    // Every object goes before any chunk, as one object's destructor may look up another.
    const std::uint32_t nSlots = m_nSlots.load();
    for (std::uint32_t i = 0; i < nSlots; ++i)
        delete SlotAt(i)->pData.exchange(nullptr);
    m_nSlots.store(0);
    for (std::atomic<Slot*>& chunk : m_apChunks)
        delete[] chunk.exchange(nullptr);
}

HGDIOBJ CGdiHandleTable::Add(std::unique_ptr<CGdiObjectData> pData)
{
    if (!pData)
        return nullptr;
    std::lock_guard lock(m_mutex);
    std::uint32_t nSlot;
    // The most recently freed slot is reused first, and the table grows only when none is free.
    if (!m_arrFree.empty()) {
        nSlot = m_arrFree.back();
        m_arrFree.pop_back();
    } else {
        nSlot = m_nSlots.load(std::memory_order_relaxed);
        const std::uint32_t nChunk = nSlot >> kChunkBits;
        // The table is full. The object is destroyed with the by-value pointer.
        if (nChunk >= kMostChunks)
            return nullptr;
        if (!m_apChunks[nChunk].load(std::memory_order_relaxed))
            m_apChunks[nChunk].store(new Slot[kChunkSlots], std::memory_order_release);
    }
    Slot& slot = *SlotAt(nSlot);
    HGDIOBJ hObject = reinterpret_cast<HGDIOBJ>(
        gdihandletable::Encode(nSlot, slot.nGeneration.load(std::memory_order_relaxed)));
    // The object learns its handle before the release store makes it visible to Lookup.
    pData->m_hHandle = hObject;
    slot.pData.store(pData.release(), std::memory_order_release);
    // True only for a fresh slot. The count is raised last, so a reader that sees it also finds
    // the chunk and the object.
    if (nSlot == m_nSlots.load(std::memory_order_relaxed))
        m_nSlots.store(nSlot + 1, std::memory_order_release);
    return hObject;
}

CGdiObjectData* CGdiHandleTable::Lookup(HGDIOBJ hObject) const
{
    std::uint32_t nSlot, nGeneration;
    if (!gdihandletable::Decode(hObject, nSlot, nGeneration))
        return nullptr;
    if (nSlot >= m_nSlots.load(std::memory_order_acquire))
        return nullptr;
    const Slot& slot = *SlotAt(nSlot);
    if (slot.nGeneration.load(std::memory_order_acquire) != nGeneration)
        return nullptr;
    CGdiObjectData* pData = slot.pData.load(std::memory_order_acquire);
    // A slot removed and reused meanwhile has moved on to a later generation.
    return slot.nGeneration.load(std::memory_order_acquire) == nGeneration ? pData : nullptr;
}

bool CGdiHandleTable::Remove(HGDIOBJ hObject)
{
    std::uint32_t nSlot, nGeneration;
    if (!gdihandletable::Decode(hObject, nSlot, nGeneration))
        return false;
    std::unique_ptr<CGdiObjectData> pDoomed;
    {
        std::lock_guard lock(m_mutex);
        if (nSlot >= m_nSlots.load(std::memory_order_relaxed))
            return false;
        Slot& slot = *SlotAt(nSlot);
        CGdiObjectData* pData = slot.pData.load(std::memory_order_relaxed);
        const std::uint32_t nCurrent = slot.nGeneration.load(std::memory_order_relaxed);
        // Stock objects cannot be removed, and a second removal fails because the generation has
        // moved on.
        if (nCurrent != nGeneration || !pData || pData->m_bStock)
            return false;
        pDoomed.reset(pData);
        // Advanced before the pointer is cleared, so Lookup's second check notices the change.
        // Wrapping skips 0 and goes to 1.
        slot.nGeneration.store(nCurrent + 1 == 0 ? 1 : nCurrent + 1, std::memory_order_release);
        slot.pData.store(nullptr, std::memory_order_release);
        m_arrFree.push_back(nSlot);
    }
    return true;  // destroyed outside the lock
}

void CGdiHandleTable::Retain(HGDIOBJ hObject)
{
    std::lock_guard lock(m_mutex);
    if (CGdiObjectData* pData = Lookup(hObject))
        ++pData->m_nHolders;
}

void CGdiHandleTable::ReleaseHold(HGDIOBJ hObject)
{
    std::lock_guard lock(m_mutex);
    CGdiObjectData* pData = Lookup(hObject);
    // An extra release is ignored, so the count does not go below zero.
    if (!pData || pData->m_nHolders <= 0)
        return;
    if (--pData->m_nHolders == 0 && pData->m_bDeletePending)
        Remove(hObject);
}

bool CGdiHandleTable::Delete(HGDIOBJ hObject)
{
    std::lock_guard lock(m_mutex);
    CGdiObjectData* pData = Lookup(hObject);
    if (!pData || pData->m_bStock)
        return false;
    if (pData->m_nHolders > 0) {
        // Reports success although the object stays, and its handle still resolves until the last
        // holder lets go.
        pData->m_bDeletePending = true;
        return true;
    }
    return Remove(hObject);
}
