#include "platform/gdi/GdiplusSurfaceCache.h"

#include <array>
#include <vector>

namespace Gdiplus {

namespace gdipsurfacecache {

// Enough for the window, its back buffer and a few bitmaps drawn in turn.
constexpr std::size_t kEntries = 8;

struct Entry {
    void* pTopRow = nullptr;
    int nWidth = 0;
    int nHeight = 0;
    std::ptrdiff_t nRowStep = 0;
    cairo_surface_t* pSurface = nullptr;
    cairo_t* cr = nullptr;
    bool bLent = false;
    unsigned long long nLastUse = 0;
    std::vector<BYTE> arrSpare;

    bool Wraps(void* p, int w, int h, std::ptrdiff_t step) const
    {
        return cr && pTopRow == p && nWidth == w && nHeight == h && nRowStep == step;
    }
    void Release()
    {
        if (cr)
            cairo_destroy(cr);
        if (pSurface)
            cairo_surface_destroy(pSurface);
        std::vector<BYTE> arrKept;
        arrKept.swap(arrSpare);
        *this = Entry{};
        arrSpare.swap(arrKept);
    }
};

// Drawing runs on one thread at a time per DC, but each thread keeps its own entries so that a
// context is never shared between threads.
class CCache {
public:
    ~CCache()
    {
        for (Entry& e : m_arrEntries)
            e.Release();
    }
    Entry* Find(void* p, int w, int h, std::ptrdiff_t step)
    {
        for (Entry& e : m_arrEntries)
            if (e.Wraps(p, w, h, step))
                return &e;
        return nullptr;
    }
    Entry* FindByContext(cairo_t* cr)
    {
        for (Entry& e : m_arrEntries)
            if (e.cr == cr)
                return &e;
        return nullptr;
    }
    // The least recently used entry that is not lent, emptied.
    Entry* Victim()
    {
        Entry* pVictim = nullptr;
        for (Entry& e : m_arrEntries)
            if (!e.bLent && (!pVictim || e.nLastUse < pVictim->nLastUse))
                pVictim = &e;
        if (pVictim)
            pVictim->Release();
        return pVictim;
    }
    unsigned long long Tick() { return ++m_nClock; }

private:
    std::array<Entry, kEntries> m_arrEntries;
    unsigned long long m_nClock = 0;
};

CCache& Cache()
{
    thread_local CCache s_cache;
    return s_cache;
}

bool Build(Entry& e, void* p, int w, int h, std::ptrdiff_t step)
{
    cairo_surface_t* pSurface =
        cairo_image_surface_create_for_data(static_cast<unsigned char*>(p), CAIRO_FORMAT_RGB24, w, h, int(step));
    if (cairo_surface_status(pSurface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pSurface);
        return false;
    }
    cairo_t* cr = cairo_create(pSurface);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr);
        cairo_surface_destroy(pSurface);
        return false;
    }
    e.pTopRow = p;
    e.nWidth = w;
    e.nHeight = h;
    e.nRowStep = step;
    e.pSurface = pSurface;
    e.cr = cr;
    return true;
}

}  // namespace gdipsurfacecache

CachedCairo BorrowCairo(void* pTopRow, int nWidth, int nHeight, std::ptrdiff_t nRowStep)
{
    using namespace gdipsurfacecache;
    CCache& cache = Cache();
    Entry* pEntry = cache.Find(pTopRow, nWidth, nHeight, nRowStep);
    if (pEntry && (pEntry->bLent || cairo_status(pEntry->cr) != CAIRO_STATUS_SUCCESS)) {
        if (pEntry->bLent)
            return {};
        // A context in error stays in error: build a new one.
        pEntry->Release();
        pEntry = nullptr;
    }
    if (!pEntry) {
        pEntry = cache.Victim();
        if (!pEntry || !Build(*pEntry, pTopRow, nWidth, nHeight, nRowStep))
            return {};
    }
    pEntry->bLent = true;
    pEntry->nLastUse = cache.Tick();
    // Others wrote the pixels since the last call.
    cairo_surface_mark_dirty(pEntry->pSurface);
    cairo_save(pEntry->cr);
    cairo_new_path(pEntry->cr);
    return CachedCairo{pEntry->pSurface, pEntry->cr, &pEntry->arrSpare};
}

void ReturnCairo(cairo_t* cr)
{
    using namespace gdipsurfacecache;
    Entry* pEntry = Cache().FindByContext(cr);
    if (!pEntry)
        return;
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_surface_flush(pEntry->pSurface);
    pEntry->bLent = false;
}

}  // namespace Gdiplus
