#pragma once
// The map from a platform handle to the C++ object that wraps it. An object that attaches a
// handle is entered as its permanent wrapper; FromHandle on a handle nobody attached makes a
// temporary wrapper, kept per thread until DeleteTemp or the thread's end, which detaches it
// (never destroying the handle).

#include <memory>
#include <mutex>
#include <unordered_map>

template <typename THandle, typename TObject>
class CHandleMap {
public:
    CHandleMap() = default;
    CHandleMap(const CHandleMap&) = delete;
    CHandleMap& operator=(const CHandleMap&) = delete;

    void SetPermanent(THandle h, TObject* pObject)
    {
        std::lock_guard lock(m_mutex);
        m_permanent[h] = pObject;
    }

    // Forgets the handle only while it still maps to this object.
    void RemovePermanent(THandle h, const TObject* pObject)
    {
        std::lock_guard lock(m_mutex);
        auto it = m_permanent.find(h);
        if (it != m_permanent.end() && it->second == pObject)
            m_permanent.erase(it);
    }

    TObject* LookupPermanent(THandle h)
    {
        std::lock_guard lock(m_mutex);
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }

    // The permanent wrapper, else this thread's temporary one, made by makeWrapper(h) on first use.
    template <typename TMake>
    TObject* FromHandle(THandle h, TMake makeWrapper)
    {
        if (!h)
            return nullptr;
        if (TObject* pObject = LookupPermanent(h))
            return pObject;
        auto& map = Temporary().map;
        auto it = map.find(h);
        if (it != map.end())
            return it->second.get();
        std::unique_ptr<TObject> pWrapper = makeWrapper(h);
        TObject* pResult = pWrapper.get();
        map.emplace(h, std::move(pWrapper));
        return pResult;
    }

    // Drops this thread's temporary wrappers; forget(p) clears each one's handle first, so that
    // destroying the wrapper leaves the handle alone.
    template <typename TForget>
    void DeleteTemp(TForget forget)
    {
        auto& map = Temporary().map;
        for (auto& entry : map)
            forget(entry.second.get());
        map.clear();
    }

private:
    struct TempMap {
        std::unordered_map<THandle, std::unique_ptr<TObject>> map;
        ~TempMap()
        {
            for (auto& entry : map)
                entry.second->Detach();
        }
    };

    static TempMap& Temporary()
    {
        thread_local TempMap temp;
        return temp;
    }

    std::mutex m_mutex;
    std::unordered_map<THandle, TObject*> m_permanent;
};
