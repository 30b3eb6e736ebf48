/*
 * Puts page backgrounds into a target from kept bitmaps and renders them when none fits. Draw
 * either hands over to DrawStraight, which keeps bitmaps by shared key, or picks a size set and
 * looks the page key up there. On a miss TakeBitmapForStore, DrawThroughBitmap and Store run in
 * that order with the same key, rectangle and set, so that the bitmap returns to the entry it was
 * taken from. Where no bitmap can be made or kept, the background is painted straight onto the
 * target.
 */
#include "text/PageBackgroundCache.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

namespace page_background_cache {

constexpr COLORREF kBlankBackground = RGB(255, 255, 255);

void PaintOnWhite(CDC* pDC, const CRect& rcTarget, IPageBackgroundPainter& painter)
{
    pDC->FillSolidRect(&rcTarget, kBlankBackground);
    painter.DrawPageBackground(pDC, rcTarget);
}

// The bitmap, of the target's size, copied into the target; FALSE when no memory DC could be made.
BOOL CopyInto(CDC* pDC, const CRect& rcTarget, CBitmap* pBitmap)
{
    CDC dcMemory;
    if (!dcMemory.CreateCompatibleDC(pDC))
        return FALSE;
    CBitmap* pOld = dcMemory.SelectObject(pBitmap);
    pDC->BitBlt(rcTarget.left, rcTarget.top, rcTarget.Width(), rcTarget.Height(), &dcMemory, 0, 0, SRCCOPY);
    // GDI does not delete a bitmap that is still selected into a DC, nor select it into a second
    // one, so the old one goes back first.
    dcMemory.SelectObject(pOld);
    return TRUE;
}

} // namespace page_background_cache

CPageBackgroundCache::CPageBackgroundCache() = default;
CPageBackgroundCache::~CPageBackgroundCache() = default;

// The size is a copy, while pEntries points into the cache: writing through it changes the real
// entries, but a new size has to go through SetSizeOf. The const_cast lets the const Find share
// this.
CPageBackgroundCache::SizeSet CPageBackgroundCache::SetOf(int nSet) const
{
    auto* pThis = const_cast<CPageBackgroundCache*>(this);
    if (nSet == 0)
        return SizeSet{m_nFirstWidth, m_nFirstHeight, pThis->m_arrFirst, kBackgroundFirstSetSize};
    return SizeSet{m_nSecondWidth, m_nSecondHeight, pThis->m_arrSecond, kBackgroundSecondSetSize};
}

void CPageBackgroundCache::SetSizeOf(int nSet, int nWidth, int nHeight)
{
    if (nSet == 0) {
        m_nFirstWidth = nWidth;
        m_nFirstHeight = nHeight;
    } else {
        m_nSecondWidth = nWidth;
        m_nSecondHeight = nHeight;
    }
}

// Compares the sums of the width and height differences; a tie, as when both sets are still 0 by
// 0, goes to the first. With the first set at 800x600 and the second unused, a 200x150 target is
// 1050 away from the first and 350 from the second, so thumbnails start the second set instead of
// emptying the first.
int CPageBackgroundCache::ChooseSet(const CRect& rc) const
{
    const int nWidth = rc.Width();
    const int nHeight = rc.Height();
    const long long nFirst = std::llabs(static_cast<long long>(nHeight) - m_nFirstHeight) +
                             std::llabs(static_cast<long long>(nWidth) - m_nFirstWidth);
    const long long nSecond = std::llabs(static_cast<long long>(nHeight) - m_nSecondHeight) +
                              std::llabs(static_cast<long long>(nWidth) - m_nSecondWidth);
    return nSecond < nFirst ? 1 : 0;
}

CBitmap* CPageBackgroundCache::Find(int nKey, const CRect& rc, int nSet) const
{
    const SizeSet set = SetOf(nSet);
    if (set.nWidth != rc.Width() || set.nHeight != rc.Height())
        return nullptr;
    for (int i = 0; i < set.nCount; ++i) {
        const Entry& entry = set.pEntries[i];
        // A key sits in at most one entry of a set, so an invalid match ends the search.
        if (entry.nKey == nKey)
            return entry.bValid ? entry.pBitmap.get() : nullptr;
    }
    return nullptr;
}

// The entry of the key, else the first never used, else the one whose key is farthest away,
// which keeps the pages next to the one shown.
CPageBackgroundCache::Entry& CPageBackgroundCache::EntryForStore(const SizeSet& set, int nKey)
{
    // Looking for the key first, valid or not, keeps a page from taking two entries, of which Find
    // would see only the first.
    for (int i = 0; i < set.nCount; ++i) {
        if (set.pEntries[i].nKey == nKey)
            return set.pEntries[i];
    }
    for (int i = 0; i < set.nCount; ++i) {
        if (set.pEntries[i].nKey == -1)
            return set.pEntries[i];
    }
    int nFarthest = 0;
    long long nDistance = -1;
    for (int i = 0; i < set.nCount; ++i) {
        // With keys 4, 5 and 6 kept, storing 7 gives distances 3, 2 and 1, and 4 is replaced; of
        // equal distances the lower index goes.
        const long long n = std::llabs(static_cast<long long>(nKey) - set.pEntries[i].nKey);
        if (n > nDistance) {
            nDistance = n;
            nFarthest = i;
        }
    }
    return set.pEntries[nFarthest];
}

// A miss draws into the bitmap of the entry the key will take when it has the rectangle's size:
// rendering page after page then needs no new bitmap, and no memory is mapped and given back
// for each one. The entry is invalid until Store gives the bitmap back.
void CPageBackgroundCache::TakeBitmapForStore(int nKey, const CRect& rc, int nSet, CBitmap& bitmap)
{
    Entry& entry = EntryForStore(SetOf(nSet), nKey);
    BITMAP info{};
    if (!entry.pBitmap || entry.pBitmap->GetSafeHandle() == nullptr || !entry.pBitmap->GetBitmap(&info) ||
        info.bmWidth != rc.Width() || info.bmHeight != rc.Height())
        return;
    // The handle leaves the entry here. Were the entry still valid and the drawing then failed,
    // Find would hand out a bitmap without a handle.
    entry.bValid = FALSE;
    bitmap.Attach(entry.pBitmap->Detach());
}

void CPageBackgroundCache::Store(int nKey, const CRect& rc, CBitmap* pBitmap, int nSet)
{
    const SizeSet set = SetOf(nSet);
    Entry& entry = EntryForStore(set, nKey);
    // The size belongs to the whole set, so a new one makes every bitmap in it stale. This must
    // come before the stored entry is marked valid.
    if (set.nWidth != rc.Width() || set.nHeight != rc.Height()) {
        for (int i = 0; i < set.nCount; ++i)
            set.pEntries[i].bValid = FALSE;
    }
    entry.nKey = nKey;
    entry.bValid = TRUE;
    SetSizeOf(nSet, rc.Width(), rc.Height());
    if (!entry.pBitmap)
        entry.pBitmap = std::make_unique<CBitmap>();
    // Frees the handle of an earlier bitmap, which Attach would otherwise lose; after
    // TakeBitmapForStore there is none left to free.
    entry.pBitmap->DeleteObject();
    entry.pBitmap->Attach(pBitmap->Detach());
}

// Page entries keep their keys and bitmaps for reuse and lose only the valid flag; shared entries
// have no such flag and are dropped.
void CPageBackgroundCache::Invalidate()
{
    m_arrShared.clear();
    for (Entry& entry : m_arrFirst)
        entry.bValid = FALSE;
    for (Entry& entry : m_arrSecond)
        entry.bValid = FALSE;
}

// Shared entries stay, since they are keyed by what the background paints and not by page.
void CPageBackgroundCache::InvalidatePage(int nKey, int nWhich)
{
    for (int nSet = 0; nSet < 2; ++nSet) {
        if (nWhich != -1 && nWhich != nSet)
            continue;
        const SizeSet set = SetOf(nSet);
        for (int i = 0; i < set.nCount; ++i) {
            if (set.pEntries[i].nKey == nKey)
                set.pEntries[i].bValid = FALSE;
        }
    }
}

void CPageBackgroundCache::SetStraight(BOOL bStraight)
{
    m_bStraight = bStraight;
    if (!bStraight)
        m_arrShared.clear();
}

BOOL CPageBackgroundCache::DrawThroughBitmap(CDC* pDC, const CRect& rcTarget, IPageBackgroundPainter& painter,
                                             CBitmap& bitmap)
{
    const CRect rcBitmap(0, 0, rcTarget.Width(), rcTarget.Height());
    BITMAP info{};
    if (bitmap.GetSafeHandle() != nullptr &&
        (!bitmap.GetBitmap(&info) || info.bmWidth != rcBitmap.Width() || info.bmHeight != rcBitmap.Height()))
        bitmap.DeleteObject();
    CDC dcMemory;
    // The bitmap is made compatible with pDC, not with dcMemory: a new memory DC holds a
    // monochrome bitmap, and one made to match it would be monochrome too.
    if (!dcMemory.CreateCompatibleDC(pDC) ||
        (bitmap.GetSafeHandle() == nullptr && !bitmap.CreateCompatibleBitmap(pDC, rcBitmap.Width(), rcBitmap.Height())))
        return FALSE;
    CBitmap* pOld = dcMemory.SelectObject(&bitmap);
    dcMemory.FillSolidRect(&rcBitmap, page_background_cache::kBlankBackground);
    painter.DrawPageBackground(&dcMemory, rcBitmap);
    pDC->BitBlt(rcTarget.left, rcTarget.top, rcTarget.Width(), rcTarget.Height(), &dcMemory, 0, 0, SRCCOPY);
    dcMemory.SelectObject(pOld);
    return TRUE;
}

void CPageBackgroundCache::DrawStraight(CDC* pDC, const CRect& rcTarget, IPageBackgroundPainter& painter)
{
    const std::string strKey = painter.Cover() == BackgroundCover::OnWhite ? painter.SharedKey() : std::string();
    if (strKey.empty() || rcTarget.Width() >= kBackgroundUncachedWidth) {
        if (painter.Cover() == BackgroundCover::OnWhite)
            page_background_cache::PaintOnWhite(pDC, rcTarget, painter);
        else
            painter.DrawPageBackground(pDC, rcTarget);
        return;
    }
    // A hit does not move its entry, so the oldest is the one drawn first, not the one used least
    // recently. A failed copy falls through to a new rendering.
    for (const SharedEntry& entry : m_arrShared)
        if (entry.strKey == strKey && entry.nWidth == rcTarget.Width() && entry.nHeight == rcTarget.Height() &&
            page_background_cache::CopyInto(pDC, rcTarget, entry.pBitmap.get()))
            return;
    // A miss takes the oldest entry's bitmap when as many are kept as the target's size allows.
    const size_t nBytes = static_cast<size_t>(rcTarget.Width()) * static_cast<size_t>(rcTarget.Height()) * sizeof(DWORD);
    // A 1920x1080 target takes 8,294,400 bytes, so 6 fit into the 48 MB; at 960x540 24 would fit
    // and the count is held at 8.
    const size_t nKept = std::clamp<size_t>(kBackgroundSharedKeptBytes / std::max<size_t>(nBytes, 1), 1, kBackgroundSharedKept);
    SharedEntry entry;
    // Leaves room for the one entry added below. After a change to a larger size several may go;
    // only the last one taken out passes its bitmap on, and the others are freed.
    while (m_arrShared.size() >= nKept) {
        entry = std::move(m_arrShared.front());
        m_arrShared.erase(m_arrShared.begin());
    }
    if (!entry.pBitmap)
        entry.pBitmap = std::make_unique<CBitmap>();
    if (!DrawThroughBitmap(pDC, rcTarget, painter, *entry.pBitmap)) {
        page_background_cache::PaintOnWhite(pDC, rcTarget, painter);
        return;
    }
    entry.strKey = strKey;
    entry.nWidth = rcTarget.Width();
    entry.nHeight = rcTarget.Height();
    m_arrShared.push_back(std::move(entry));
}

void CPageBackgroundCache::Draw(CDC* pDC, const CRect& rcTarget, int nKey, IPageBackgroundPainter& painter)
{
    if (rcTarget.IsRectEmpty())
        return;
    // A background placed from the device origin would change with the target's position, so even
    // when straight it goes through a bitmap, where its origin is fixed.
    if (m_bStraight && painter.Cover() != BackgroundCover::FromOrigin) {
        DrawStraight(pDC, rcTarget, painter);
        return;
    }
    const int nSet = ChooseSet(rcTarget);
    CBitmap* pCached = Find(nKey, rcTarget, nSet);
    if (pCached != nullptr && page_background_cache::CopyInto(pDC, rcTarget, pCached))
        return;
    if (rcTarget.Width() < kBackgroundUncachedWidth) {
        CBitmap bitmap;
        TakeBitmapForStore(nKey, rcTarget, nSet, bitmap);
        if (DrawThroughBitmap(pDC, rcTarget, painter, bitmap)) {
            Store(nKey, rcTarget, &bitmap, nSet);
            return;
        }
    }
    page_background_cache::PaintOnWhite(pDC, rcTarget, painter);
}
