#include "platform/gdi/GdiHandleTable.h"

namespace gdihandletable {

// Handle value: generation in the high 32 bits, slot + 1 shifted left by 4 in the low bits, so no
// handle is null and none looks like a small integer.
constexpr int kSlotShift = 4;

std::uintptr_t Encode(std::uint32_t nSlot, std::uint32_t nGeneration)
{
    return (std::uintptr_t(nGeneration) << 32) | (std::uintptr_t(nSlot + 1) << kSlotShift);
}

bool Decode(HGDIOBJ hObject, std::uint32_t& nSlot, std::uint32_t& nGeneration)
{
    const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(hObject);
    const std::uintptr_t low = value & 0xFFFFFFFFu;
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

HGDIOBJ CGdiHandleTable::Add(std::unique_ptr<CGdiObjectData> pData)
{
    if (!pData)
        return nullptr;
    std::lock_guard lock(m_mutex);
    std::uint32_t nSlot;
    if (!m_arrFree.empty()) {
        nSlot = m_arrFree.back();
        m_arrFree.pop_back();
    } else {
        nSlot = std::uint32_t(m_arrSlots.size());
        m_arrSlots.emplace_back();
    }
    Slot& slot = m_arrSlots[nSlot];
    HGDIOBJ hObject = reinterpret_cast<HGDIOBJ>(gdihandletable::Encode(nSlot, slot.nGeneration));
    pData->m_hHandle = hObject;
    slot.pData = std::move(pData);
    return hObject;
}

CGdiObjectData* CGdiHandleTable::Lookup(HGDIOBJ hObject) const
{
    std::uint32_t nSlot, nGeneration;
    if (!gdihandletable::Decode(hObject, nSlot, nGeneration))
        return nullptr;
    std::lock_guard lock(m_mutex);
    if (nSlot >= m_arrSlots.size())
        return nullptr;
    const Slot& slot = m_arrSlots[nSlot];
    return slot.nGeneration == nGeneration ? slot.pData.get() : nullptr;
}

bool CGdiHandleTable::Remove(HGDIOBJ hObject)
{
    std::uint32_t nSlot, nGeneration;
    if (!gdihandletable::Decode(hObject, nSlot, nGeneration))
        return false;
    std::unique_ptr<CGdiObjectData> pDoomed;
    {
        std::lock_guard lock(m_mutex);
        if (nSlot >= m_arrSlots.size())
            return false;
        Slot& slot = m_arrSlots[nSlot];
        if (slot.nGeneration != nGeneration || !slot.pData || slot.pData->m_bStock)
            return false;
        pDoomed = std::move(slot.pData);
        ++slot.nGeneration;
        if (slot.nGeneration == 0)
            slot.nGeneration = 1;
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
        pData->m_bDeletePending = true;
        return true;
    }
    return Remove(hObject);
}
