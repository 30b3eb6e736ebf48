/*
 * Clips a blit's rectangle against its destination and, where given, a source and a mask, and
 * reports what is left both top-down and as stored rows. A cut at the left or top moves the
 * origins in all bitmaps together, so that pixels keep their partners; a cut at the right or
 * bottom only shortens the size. The area is written only on success.
 */
#include "dibs/DsClip.h"

#include <algorithm>
#include <cstdint>

namespace dibs {

bool ClipBlit(int x, int y, int nWidth, int nHeight, const Extent& dest, int xSrc, int ySrc, const Extent* pSource,
              int xMask, int yMask, const Extent* pMask, BlitArea& area)
{
    if (nWidth <= 0 || nHeight <= 0)
        return false;
    // 64 bits, so that no cut overflows however far off the caller's numbers are.
    std::int64_t dx = x, dy = y, sx = xSrc, sy = ySrc, mx = xMask, my = yMask, w = nWidth, h = nHeight;
    // The largest overhang decides: dx = -3 and sx = -5 cut 5 columns, which leaves dx at 2 and sx
    // at 0.
    std::int64_t nCutLeft = std::max<std::int64_t>(0, -dx), nCutTop = std::max<std::int64_t>(0, -dy);
    if (pSource) {
        nCutLeft = std::max(nCutLeft, -sx);
        nCutTop = std::max(nCutTop, -sy);
    }
    if (pMask) {
        nCutLeft = std::max(nCutLeft, -mx);
        nCutTop = std::max(nCutTop, -my);
    }
    w -= nCutLeft, dx += nCutLeft, sx += nCutLeft, mx += nCutLeft;
    h -= nCutTop, dy += nCutTop, sy += nCutTop, my += nCutTop;
    if (w <= 0 || h <= 0)
        return false;
    if (dx >= dest.nWidth || dy >= dest.nHeight)
        return false;
    w = std::min<std::int64_t>(w, dest.nWidth - dx);
    h = std::min<std::int64_t>(h, dest.nHeight - dy);
    if (pSource) {
        if (sx >= pSource->nWidth || sy >= pSource->nHeight)
            return false;
        w = std::min<std::int64_t>(w, pSource->nWidth - sx);
        h = std::min<std::int64_t>(h, pSource->nHeight - sy);
    }
    if (pMask) {
        if (mx >= pMask->nWidth || my >= pMask->nHeight)
            return false;
        w = std::min<std::int64_t>(w, pMask->nWidth - mx);
        h = std::min<std::int64_t>(h, pMask->nHeight - my);
    }
    if (w <= 0 || h <= 0)
        return false;
    area.x = int(dx), area.y = int(dy), area.nWidth = int(w), area.nHeight = int(h);
    area.xSrc = int(sx), area.ySrc = int(sy), area.xMask = int(mx), area.yMask = int(my);
    area.nDestRow = int(dest.nHeight - dy - h);
    area.nSrcRow = pSource ? int(pSource->nHeight - sy - h) : 0;
    area.nMaskRow = pMask ? int(pMask->nHeight - my - h) : 0;
    return true;
}

}  // namespace dibs
