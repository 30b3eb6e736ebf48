#pragma once
// Rendered page backgrounds kept by page key, in two size sets (3 and 16 bitmaps), so that
// paging through a deck and repainting do not draw fill effects and pictures again. The cache
// owns its bitmaps and never reads their pixels; its page container invalidates it when pages
// change. Targets 2048 pixels wide or wider are drawn directly and never kept.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CBitmap;
class CDC;

// How a background lies on what is below it.
enum class BackgroundCover {
    Opaque,      // every pixel of the rectangle, whatever was there, placed by the rectangle
    OnWhite,     // placed by the rectangle, but it may leave pixels or blend: drawn on white
    FromOrigin,  // placed from the device origin (patterns, textures): drawn on a bitmap of its own
};

// Draws a page's background into a rectangle; what the cache calls on a miss.
class IPageBackgroundPainter {
public:
    virtual ~IPageBackgroundPainter() = default;
    virtual void DrawPageBackground(CDC* pDC, const CRect& rcTarget) = 0;
    virtual BackgroundCover Cover() const { return BackgroundCover::FromOrigin; }
    // The same for every page whose background paints the same pixels into a rectangle of the
    // same size (its fill's record); empty when the painter cannot tell.
    virtual std::string SharedKey() const { return {}; }
};

constexpr int kBackgroundFirstSetSize = 3;
constexpr int kBackgroundSecondSetSize = 16;
constexpr int kBackgroundUncachedWidth = 2048;
// Straight, backgrounds shared by key are kept up to this many, and while their bitmaps take at
// most kBackgroundSharedKeptBytes (at least one is kept).
constexpr size_t kBackgroundSharedKept = 8;
constexpr size_t kBackgroundSharedKeptBytes = size_t(48) << 20;

class CPageBackgroundCache {
public:
    CPageBackgroundCache();
    virtual ~CPageBackgroundCache();
    CPageBackgroundCache(const CPageBackgroundCache&) = delete;
    CPageBackgroundCache& operator=(const CPageBackgroundCache&) = delete;

    // 1 (the second set) when its size is nearer to the rectangle's than the first set's.
    int ChooseSet(const CRect& rc) const;
    // The valid bitmap of the key when the set's size is the rectangle's; else null.
    CBitmap* Find(int nKey, const CRect& rc, int nSet) const;
    // Takes over the handle of pBitmap (left empty for the caller to delete).
    void Store(int nKey, const CRect& rc, CBitmap* pBitmap, int nSet);
    void Invalidate();
    // Straight: each page is drawn once (the headless render), so Draw paints a background
    // placed by its rectangle into the target itself, on white only where it may leave pixels,
    // and keeps nothing for the page; the pixels are those of the cached road. A background on
    // white that the painter gives a shared key is kept by that key instead (the last ones, as
    // many as kBackgroundSharedKept and kBackgroundSharedKeptBytes allow), as pages mostly share
    // a few: drawn once, copied for the others. Leaving straight lets those go.
    void SetStraight(BOOL bStraight);
    BOOL IsStraight() const { return m_bStraight; }
    // nWhich -1: both sets; 0: the first; 1: the second.
    void InvalidatePage(int nKey, int nWhich);

    // The page's background into rcTarget (device pixels) through the cache: a hit is copied,
    // a miss is rendered on white into a bitmap, copied and kept; a target too wide to keep is
    // painted on white in place. Every pixel of rcTarget is written.
    void Draw(CDC* pDC, const CRect& rcTarget, int nKey, IPageBackgroundPainter& painter);

private:
    struct Entry {
        BOOL bValid = FALSE;
        int nKey = -1;                       // -1 while the entry was never used
        std::unique_ptr<CBitmap> pBitmap;    // kept, and reused, after invalidation
    };
    struct SizeSet {
        int nWidth = 0;
        int nHeight = 0;
        Entry* pEntries = nullptr;
        int nCount = 0;
    };
    SizeSet SetOf(int nSet) const;
    void SetSizeOf(int nSet, int nWidth, int nHeight);
    static Entry& EntryForStore(const SizeSet& set, int nKey);
    void DrawStraight(CDC* pDC, const CRect& rcTarget, IPageBackgroundPainter& painter);
    // The background drawn on white into a bitmap of its own, copied into the target; the
    // bitmap is kept in pBitmap (made when empty or of another size). FALSE when no bitmap or
    // memory DC could be made, with nothing drawn.
    static BOOL DrawThroughBitmap(CDC* pDC, const CRect& rcTarget, IPageBackgroundPainter& painter, CBitmap& bitmap);
    void TakeBitmapForStore(int nKey, const CRect& rc, int nSet, CBitmap& bitmap);

    int m_nFirstWidth = 0;
    int m_nFirstHeight = 0;
    Entry m_arrFirst[kBackgroundFirstSetSize];
    int m_nSecondWidth = 0;
    int m_nSecondHeight = 0;
    Entry m_arrSecond[kBackgroundSecondSetSize];
    BOOL m_bStraight = FALSE;
    struct SharedEntry {
        std::string strKey;
        int nWidth = 0;
        int nHeight = 0;
        std::unique_ptr<CBitmap> pBitmap;
    };
    std::vector<SharedEntry> m_arrShared;  // the latest last
};
