#pragma once
// The table behind every drawing handle. A handle encodes a slot and the slot's generation, so a
// handle that was deleted (and whose slot was reused) is refused instead of reaching another
// object. Slots live in chunks that never move, so a lookup (made for every drawing call) takes
// no lock; adding, removing and holding objects do. Only the drawing layer includes this header.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/gdi/GdiTypes.h"

// What every object in the table shares.
class CGdiObjectData {
public:
    explicit CGdiObjectData(DWORD dwType) : m_dwType(dwType) {}
    virtual ~CGdiObjectData() = default;
    CGdiObjectData(const CGdiObjectData&) = delete;
    CGdiObjectData& operator=(const CGdiObjectData&) = delete;

    DWORD m_dwType;
    bool m_bStock = false;  // stock objects are never deleted
    HGDIOBJ m_hHandle = nullptr;
    // How many DC states (current or saved) hold the object; an object deleted while held is
    // destroyed when the last holder lets it go.
    int m_nHolders = 0;
    bool m_bDeletePending = false;
};

class CGdiHandleTable {
public:
    static CGdiHandleTable& Instance();
    CGdiHandleTable() = default;
    ~CGdiHandleTable();
    CGdiHandleTable(const CGdiHandleTable&) = delete;
    CGdiHandleTable& operator=(const CGdiHandleTable&) = delete;

    // Takes ownership and returns the new handle; null once every slot is taken.
    HGDIOBJ Add(std::unique_ptr<CGdiObjectData> pData);
    CGdiObjectData* Lookup(HGDIOBJ hObject) const;
    // Removes and destroys the object; false for an unknown handle or a stock object.
    bool Remove(HGDIOBJ hObject);

    template <typename T>
    T* LookupAs(HGDIOBJ hObject, DWORD dwType) const
    {
        CGdiObjectData* pData = Lookup(hObject);
        return pData && pData->m_dwType == dwType ? static_cast<T*>(pData) : nullptr;
    }

    // A DC state starts or stops holding an object.
    void Retain(HGDIOBJ hObject);
    void ReleaseHold(HGDIOBJ hObject);
    // Deletes now, or when the last holder lets go; false for unknown and stock objects.
    bool Delete(HGDIOBJ hObject);

    std::recursive_mutex& Mutex() const { return m_mutex; }

private:
    struct Slot {
        std::atomic<CGdiObjectData*> pData{nullptr};  // owned: deleted by Remove or the destructor
        std::atomic<std::uint32_t> nGeneration{1};
    };
    static constexpr std::uint32_t kChunkBits = 10;
    static constexpr std::uint32_t kChunkSlots = 1u << kChunkBits;
    static constexpr std::uint32_t kMostChunks = 4096;

    Slot* SlotAt(std::uint32_t nSlot) const
    {
        return m_apChunks[nSlot >> kChunkBits].load(std::memory_order_acquire) + (nSlot & (kChunkSlots - 1));
    }

    mutable std::recursive_mutex m_mutex;
    std::atomic<Slot*> m_apChunks[kMostChunks] = {};  // owned: each a kChunkSlots array
    // Slots below this have their chunk; raised only after the chunk is in place.
    std::atomic<std::uint32_t> m_nSlots{0};
    std::vector<std::uint32_t> m_arrFree;
};

// Convenience lookups.
template <typename T>
inline T* GdiLookup(HGDIOBJ hObject, DWORD dwType)
{
    return CGdiHandleTable::Instance().LookupAs<T>(hObject, dwType);
}
