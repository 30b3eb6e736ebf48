// Resizing by nearest neighbour, and the helpers that all resampling shares.

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "dibs/DibsExports.h"
#include "dibs/Sampling.h"

namespace dibs {

// Resizes by nearest neighbour and supplies two helpers for resampling. DsResizeBitmap turns
// factors into a size and calls DsResizeBitmapToNewSize, which creates the result with CreateLike,
// computes the source column of each output column once and lets ResizeRows fill the rows.
// CreateLike deletes its section if the surface cannot be opened, so a null result leaves nothing
// to free.
DibSection* CreateLike(const DibSection* pSource, int nWidth, int nHeight, Surface& out)
{
    DibSection* pResult = DsCreateRefDIB(nWidth, nHeight, pSource->info, nullptr);
    if (pResult && !SurfaceOf(pResult, out)) {
        DsDeleteDIBS(pResult);
        return nullptr;
    }
    return pResult;
}

bool TruncToInt(double d, int& n)
{
    // The negated test also rejects NaN. The limits are one wider than int because the cast drops
    // the fraction: 2147483647.9 still fits, while a cast beyond the limits would be undefined.
    if (!(d > double(INT_MIN) - 1.0 && d < double(INT_MAX) + 1.0))
        return false;
    n = int(d);
    return true;
}

}  // namespace dibs

namespace dsresize {

// arrColumns must hold one valid source column for each output column; the loops index with it
// unchecked.
template <int B>
void ResizeRows(const dibs::Surface& s, const dibs::Surface& out, const std::vector<int>& arrColumns)
{
    using P = dibs::Pixel<B>;
    const double dRowRatio = double(s.nHeight) / out.nHeight;
    int nPreviousSource = -1;
    for (int i = 0; i < out.nHeight; ++i) {
        // Adding 0.5 can push the last rows past the end, hence the limit. Going from 3 rows to 6
        // gives source rows 0, 1, 1, 2, 2, 2.
        const int nSource = std::min(s.nHeight - 1, int(i * dRowRatio + 0.5));
        BYTE* pOut = out.Row(i);
        // Enlarging repeats source rows: copy the row just made.
        if (nSource == nPreviousSource) {
            // Row i - 1 exists here, because the starting value of -1 matches no source row.
            std::memcpy(pOut, out.Row(i - 1), std::size_t(out.nStride));
            continue;
        }
        nPreviousSource = nSource;
        const BYTE* pIn = s.Row(nSource);
        if constexpr (B == 32) {
            DWORD* __restrict pOutPixels = reinterpret_cast<DWORD*>(pOut);
            const DWORD* __restrict pInPixels = reinterpret_cast<const DWORD*>(pIn);
            const int* __restrict pColumns = arrColumns.data();
            int j = 0;
            // Four pixels go per step and the next loop takes the rest: at width 10, eight here
            // and two there.
            for (; j + 4 <= out.nWidth; j += 4) {
                const DWORD a = pInPixels[pColumns[j]], b = pInPixels[pColumns[j + 1]];
                const DWORD c = pInPixels[pColumns[j + 2]], d = pInPixels[pColumns[j + 3]];
                pOutPixels[j] = a, pOutPixels[j + 1] = b, pOutPixels[j + 2] = c, pOutPixels[j + 3] = d;
            }
            for (; j < out.nWidth; ++j)
                pOutPixels[j] = pInPixels[pColumns[j]];
        } else {
            for (int j = 0; j < out.nWidth; ++j)
                P::Set(pOut, j, P::Get(pIn, arrColumns[std::size_t(j)]));
        }
    }
}

}  // namespace dsresize

DibSection* DsResizeBitmapToNewSize(const DibSection* pSource, int nNewWidth, int nNewHeight)
{
    dibs::Surface s, out;
    // Sizes must be positive, since both become divisors.
    if (nNewWidth <= 0 || nNewHeight <= 0 || !dibs::SurfaceOf(pSource, s) || !dibs::IsPixelFormat(s.Header()))
        return nullptr;
    DibSection* pResult = dibs::CreateLike(pSource, nNewWidth, nNewHeight, out);
    if (!pResult)
        return nullptr;
    const double dColumnRatio = double(s.nWidth) / nNewWidth;
    std::vector<int> arrColumns(static_cast<std::size_t>(nNewWidth));
    for (int j = 0; j < nNewWidth; ++j)
        arrColumns[std::size_t(j)] = std::min(s.nWidth - 1, int(j * dColumnRatio + 0.5));
    // At a depth without pixel rules the new section stays blank.
    dibs::DispatchDepth(s.nBitCount, [&]<int B>() { dsresize::ResizeRows<B>(s, out, arrColumns); });
    return pResult;
}

DibSection* DsResizeBitmap(const DibSection* pSource, double dFactorX, double dFactorY)
{
    dibs::Surface s;
    int nWidth = 0, nHeight = 0;
    // Sizes are truncated, not rounded: 101 at a factor of 0.5 gives 50.
    if (!dibs::SurfaceOf(pSource, s) || !dibs::TruncToInt(s.nWidth * dFactorX, nWidth) ||
        !dibs::TruncToInt(s.nHeight * dFactorY, nHeight))
        return nullptr;
    // A small factor can truncate to 0, as 10 at 0.05 does, and yields null.
    if (nWidth <= 0 || nHeight <= 0)
        return nullptr;
    return DsResizeBitmapToNewSize(pSource, nWidth, nHeight);
}
