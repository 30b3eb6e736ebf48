// Counting and cutting away rows of the background colour at the top and bottom of a picture.

#include <algorithm>
#include <cstring>

#include "dibs/DibsExports.h"
#include "dibs/DibsInternal.h"
#include "dibs/PixelAccess.h"

namespace dsblank {

template <int B>
bool IsBlankRow(const BYTE* pRow, int nWidth, DWORD nValue)
{
    if constexpr (B == 32) {
        // The fourth byte of a 32-bit pixel never counts.
        const DWORD nTarget = nValue & 0x00FFFFFF;
        const auto* p = reinterpret_cast<const DWORD*>(pRow);
        DWORD nDiffer = 0;
        for (int j = 0; j < nWidth; ++j)
            nDiffer |= (p[j] & 0x00FFFFFF) ^ nTarget;
        return nDiffer == 0;
    } else {
        const DWORD nTarget = nValue & dibs::Pixel<B>::kValueMask;
        for (int j = 0; j < nWidth; ++j)
            if (dibs::Pixel<B>::Get(pRow, j) != nTarget)
                return false;
        return true;
    }
}

// Blank rows at the bottom (from stored row 0 up) and at the top (from the last stored row
// down); none when every row is blank or the depth has no pixel rule.
void CountBlank(const dibs::Surface& s, DWORD nValue, int& nTop, int& nBottom)
{
    nTop = nBottom = 0;
    dibs::DispatchDepth(s.nBitCount, [&]<int B>() {
        while (nBottom < s.nHeight && IsBlankRow<B>(s.Row(nBottom), s.nWidth, nValue))
            ++nBottom;
        if (nBottom == s.nHeight) {
            nBottom = 0;
            return;
        }
        while (IsBlankRow<B>(s.Row(s.nHeight - 1 - nTop), s.nWidth, nValue))
            ++nTop;
    });
}

}  // namespace dsblank

int DsCountBlankLines(const DibSection* pDib, COLORREF crBackground, int* pnTop, int* pnBottom)
{
    dibs::Surface s;
    if (!dibs::SurfaceOf(pDib, s) || !dibs::IsPixelFormat(s.Header()))
        return 0;
    int nTop = 0, nBottom = 0;
    dsblank::CountBlank(s, dibs::PixelValueOf(s.pInfo, crBackground), nTop, nBottom);
    if (pnTop)
        *pnTop = nTop;
    if (pnBottom)
        *pnBottom = nBottom;
    return s.nHeight - nTop - nBottom;
}

DibSection* BmDeleteTopBottomBlankLines(HBITMAP hBitmap, COLORREF crBackground, int nKeep, HDC hRefDC)
{
    // A copy in bottom-up rows of the bitmap's own format, whatever kind of bitmap it is.
    DibSection* pCopy = DsCloneFromBitmap(hBitmap, hRefDC);
    dibs::Surface s;
    if (!pCopy || !dibs::PixelSurfaceOf(pCopy, s)) {
        DsDeleteDIBS(pCopy);
        return nullptr;
    }
    int nTop = 0, nBottom = 0;
    dsblank::CountBlank(s, dibs::PixelValueOf(s.pInfo, crBackground), nTop, nBottom);
    // Never more than the blank rows go, whatever is asked to be kept.
    nKeep = std::max(nKeep, 0);
    const int nCutTop = std::max(0, nTop - nKeep), nCutBottom = std::max(0, nBottom - nKeep);
    DibSection* pResult = DsCreateRefDIB(s.nWidth, s.nHeight - nCutTop - nCutBottom, pCopy->info, hRefDC);
    dibs::Surface out;
    if (pResult && dibs::SurfaceOf(pResult, out))
        std::memcpy(out.pBits, s.Row(nCutBottom), std::size_t(out.nStride) * std::size_t(out.nHeight));
    DsDeleteDIBS(pCopy);
    return pResult;
}

HBITMAP BmDeleteTopBottomBlankLinesBMP(HBITMAP hBitmap, COLORREF crBackground, int nKeep, HDC hRefDC)
{
    DibSection* pDib = BmDeleteTopBottomBlankLines(hBitmap, crBackground, nKeep, hRefDC);
    if (!pDib)
        return nullptr;
    HBITMAP hResult = pDib->bitmap;
    // The bitmap now belongs to the caller; only the record and its block go.
    pDib->flags &= ~kDibsFlagOwnsBitmap;
    DsDeleteDIBS(pDib);
    return hResult;
}
