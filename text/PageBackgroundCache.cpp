#include "text/PageBackgroundCache.h"

#include <cstdlib>

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

namespace page_background_cache {

constexpr COLORREF kBlankBackground = RGB(255, 255, 255);

} // namespace page_background_cache

CPageBackgroundCache::CPageBackgroundCache() = default;
CPageBackgroundCache::~CPageBackgroundCache() = default;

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
        if (entry.nKey == nKey)
            return entry.bValid ? entry.pBitmap.get() : nullptr;
    }
    return nullptr;
}

// The entry of the key, else the first never used, else the one whose key is farthest away,
// which keeps the pages next to the one shown.
CPageBackgroundCache::Entry& CPageBackgroundCache::EntryForStore(const SizeSet& set, int nKey)
{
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
    entry.bValid = FALSE;
    bitmap.Attach(entry.pBitmap->Detach());
}

void CPageBackgroundCache::Store(int nKey, const CRect& rc, CBitmap* pBitmap, int nSet)
{
    const SizeSet set = SetOf(nSet);
    Entry& entry = EntryForStore(set, nKey);
    if (set.nWidth != rc.Width() || set.nHeight != rc.Height()) {
        for (int i = 0; i < set.nCount; ++i)
            set.pEntries[i].bValid = FALSE;
    }
    entry.nKey = nKey;
    entry.bValid = TRUE;
    SetSizeOf(nSet, rc.Width(), rc.Height());
    if (!entry.pBitmap)
        entry.pBitmap = std::make_unique<CBitmap>();
    entry.pBitmap->DeleteObject();
    entry.pBitmap->Attach(pBitmap->Detach());
}

void CPageBackgroundCache::Invalidate()
{
    for (Entry& entry : m_arrFirst)
        entry.bValid = FALSE;
    for (Entry& entry : m_arrSecond)
        entry.bValid = FALSE;
}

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

void CPageBackgroundCache::Draw(CDC* pDC, const CRect& rcTarget, int nKey, IPageBackgroundPainter& painter)
{
    if (rcTarget.IsRectEmpty())
        return;
    const int nSet = ChooseSet(rcTarget);
    CDC dcMemory;
    if (CBitmap* pCached = Find(nKey, rcTarget, nSet)) {
        if (dcMemory.CreateCompatibleDC(pDC)) {
            CBitmap* pOld = dcMemory.SelectObject(pCached);
            pDC->BitBlt(rcTarget.left, rcTarget.top, rcTarget.Width(), rcTarget.Height(), &dcMemory, 0, 0, SRCCOPY);
            dcMemory.SelectObject(pOld);
            return;
        }
    }
    const CRect rcBitmap(0, 0, rcTarget.Width(), rcTarget.Height());
    CBitmap bitmap;
    if (rcTarget.Width() < kBackgroundUncachedWidth)
        TakeBitmapForStore(nKey, rcTarget, nSet, bitmap);
    if (rcTarget.Width() >= kBackgroundUncachedWidth || !dcMemory.CreateCompatibleDC(pDC) ||
        (bitmap.GetSafeHandle() == nullptr && !bitmap.CreateCompatibleBitmap(pDC, rcBitmap.Width(), rcBitmap.Height()))) {
        pDC->FillSolidRect(&rcTarget, page_background_cache::kBlankBackground);
        painter.DrawPageBackground(pDC, rcTarget);
        return;
    }
    CBitmap* pOld = dcMemory.SelectObject(&bitmap);
    dcMemory.FillSolidRect(&rcBitmap, page_background_cache::kBlankBackground);
    painter.DrawPageBackground(&dcMemory, rcBitmap);
    pDC->BitBlt(rcTarget.left, rcTarget.top, rcTarget.Width(), rcTarget.Height(), &dcMemory, 0, 0, SRCCOPY);
    dcMemory.SelectObject(pOld);
    Store(nKey, rcTarget, &bitmap, nSet);
}
