/*
 * Draws 32-bit pictures into one another, unscaled or scaled, through an optional 8-bit map and an
 * overall level. The two From functions turn a bitmap into a view made of a top line and a signed
 * step, so the drawing loops run top-down however the rows are stored. The drawing functions clip
 * first, report the clipped rectangle through NoteWritten, and then work row by row. Unscaled rows
 * go through vector routines picked at first use, with scalar loops finishing each row to the same
 * rounding; scaled drawing looks up source columns and rows in tables built beforehand.
 */
#include "plugins/animation/AniPixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "dibs/DibSection.h"

namespace animationlib {

namespace {

// Picks two of a pixel's four bytes, each with a free byte above it. A weighted sum of at most 255
// x 255 + 128 = 65153 fits in those 16 bits, so no lane carries into the next.
constexpr std::uint32_t kLanes = 0x00FF00FF;
constexpr std::int64_t kFarOff = std::int64_t(1) << 28;
constexpr std::uint32_t kLaneHalf = 0x00800080;

// x / 255 rounded, for 0 <= x <= 255 x 255.
inline unsigned Div255(unsigned x)
{
    // The shifted sum stands in for a division: 20000 becomes 20128, then (20128 + 78) >> 8 = 78,
    // and 20000 / 255 is 78.4.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// s x a + d x (255 - a), over 255 and rounded, for all four bytes at once (two per lane).
inline std::uint32_t Mix(std::uint32_t s, std::uint32_t d, unsigned a)
{
    // The weight must not exceed 255, or this wraps around. For one byte, s = 200, d = 100 and a =
    // 128 give 38300, which comes out as 150.
    const unsigned b = 255 - a;
    std::uint32_t rb = (s & kLanes) * a + (d & kLanes) * b + kLaneHalf;
    rb = ((rb + ((rb >> 8) & kLanes)) >> 8) & kLanes;
    std::uint32_t ag = ((s >> 8) & kLanes) * a + ((d >> 8) & kLanes) * b + kLaneHalf;
    // The result already sits in the upper byte of each lane, where these two channels belong, so
    // it is masked but not shifted down.
    ag = (ag + ((ag >> 8) & kLanes)) & ~kLanes;
    return rb | ag;
}

inline std::uint32_t Blend(std::uint32_t s, std::uint32_t d, unsigned a)
{
    // Mix gives the same results at both ends; the tests only save the arithmetic.
    if (a == 255)
        return s;
    if (a == 0)
        return d;
    return Mix(s, d, a);
}

std::uint32_t PixelOf(COLORREF cr)
{
    // A COLORREF keeps red in its lowest byte while the pixels keep blue there, so the channels
    // change places. The top byte stays 0.
    return (std::uint32_t(GetRValue(cr)) << 16) | (std::uint32_t(GetGValue(cr)) << 8) | GetBValue(cr);
}

// The row's level per map byte, so the inner loops look the weight up.
struct CWeights {
    unsigned arr[256];
    explicit CWeights(int nLevel)
    {
        // Clamped before the cast, since a negative level would turn into a huge unsigned one. As
        // an example of an entry, map byte 128 at level 100 gives 50.
        const unsigned nClamped = unsigned(std::clamp(nLevel, 0, kFullLevel));
        for (unsigned m = 0; m < 256; ++m)
            arr[m] = Div255(m * nClamped);
    }
};

bool HasByteChannels(const BITMAPINFO* pInfo)
{
    const BITMAPINFOHEADER& h = pInfo->bmiHeader;
    if (h.biCompression == BI_RGB)
        return true;
    if (h.biCompression != BI_BITFIELDS)
        return false;
    // With BI_BITFIELDS the three channel masks stand where the colour table would begin. Only the
    // layout that plain BI_RGB has is accepted, because PixelOf builds its colours in that order.
    const DWORD* pMasks = reinterpret_cast<const DWORD*>(&pInfo->bmiColors[0]);
    return pMasks[0] == 0x00FF0000 && pMasks[1] == 0x0000FF00 && pMasks[2] == 0x000000FF;
}

// Top line and step of a picture whose rows are stored bottom-up for a positive height.
template <typename T>
void PlaceRows(const DibSection* pDib, std::ptrdiff_t nStride, T*& pTop, std::ptrdiff_t& nStep, int& H)
{
    const LONG nHeight = pDib->info->bmiHeader.biHeight;
    H = int(nHeight < 0 ? -nHeight : nHeight);
    if (nHeight < 0) {
        pTop = pDib->bits;
        nStep = nStride;
    } else {
        // The first stored row is the bottom one, so the top line is the last in memory and the
        // step runs backwards: with 3 rows of 8 bytes it starts at byte 16 and steps by -8.
        pTop = pDib->bits + std::ptrdiff_t(H - 1) * nStride;
        nStep = -nStride;
    }
}

bool IsUsable(const DibSection* pDib)
{
    return pDib != nullptr && pDib->bits != nullptr && pDib->info != nullptr &&
           pDib->info->bmiHeader.biWidth > 0 && pDib->info->bmiHeader.biHeight != 0;
}

// Integer rectangles clipped against each other.
RECT Intersect(const RECT& a, const RECT& b)
{
    // Rectangles that do not meet would come out with negative sizes; the two tests below collapse
    // them to zero width or height.
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The destination pixels whose centres fall inside [dStart, dStart + dLength), limited to
// [0, nLimit); with the source index of each.
std::vector<int> SampleTable(double dStart, double dScale, int nSource, int nLimit, int& nFirst)
{
    std::vector<int> arr;
    const double dEnd = dStart + nSource * dScale;
    // Pixel i belongs when dStart <= i + 0.5 < dEnd, so images that share an edge neither overlap
    // nor leave a gap. The clamp works on doubles because a far-off position would not fit an int.
    const double dFirst = std::clamp(std::ceil(dStart - 0.5), 0.0, double(nLimit));
    const double dLast = std::clamp(std::ceil(dEnd - 0.5), 0.0, double(nLimit));
    nFirst = int(dFirst);
    const int nEnd = int(dLast);
    if (nEnd <= nFirst)
        return arr;
    arr.resize(std::size_t(nEnd - nFirst));
    for (int i = nFirst; i < nEnd; ++i) {
        // Takes the nearest source pixel without filtering, so enlarging repeats pixels and
        // shrinking skips some. Three pixels at scale 2 from 0.6 cover destination pixels 1 to 6,
        // which read 0, 0, 1, 1, 2, 2.
        const int s = int(std::floor((i + 0.5 - dStart) / dScale));
        // Rounding in the division can land just outside the source at either edge.
        arr[std::size_t(i - nFirst)] = std::clamp(s, 0, nSource - 1);
    }
    return arr;
}

bool IsUsablePlacement(const CAniPlacement& p)
{
    // SampleTable divides by the scale, and a NaN would pass through its clamps into the
    // conversion to int.
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.dScaleX) && std::isfinite(p.dScaleY) &&
           p.dScaleX > 0 && p.dScaleY > 0;
}

// Map bytes read eight at a time, to pass over runs that are all clear or all opaque.
inline std::uint64_t Load8(const BYTE* p)
{
    std::uint64_t n;
    // Copied because the map pointer may have any alignment.
    std::memcpy(&n, p, sizeof(n));
    return n;
}

constexpr std::uint64_t kAllOpaque = ~std::uint64_t(0);

#if defined(__SSE2__)
// Thirty-two map bytes at a time while all equal nValue; returns where that stops.
[[gnu::target("avx2")]] int RunEndWide(const BYTE* pM, int i, int n, BYTE nValue)
{
    // Steps only over whole blocks of 32 and stops at the start of the block holding a mismatch;
    // RunEnd finds the exact byte. It may be called only where the processor has AVX2.
    const __m256i value = _mm256_set1_epi8(char(nValue));
    while (i + 32 <= n) {
        const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pM + i));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(m, value)) != -1)
            break;
        i += 32;
    }
    return i;
}

// Leaves the whole run to the loops in RunEnd.
int RunEndNarrow(const BYTE*, int i, int, BYTE) { return i; }

using RunEndFn = int (*)(const BYTE*, int, int, BYTE);

RunEndFn ChooseRunEnd()
{
    __builtin_cpu_init();  // also when the first call comes before start-up initialisers ran
    return __builtin_cpu_supports("avx2") ? RunEndWide : RunEndNarrow;
}
#endif

// The end of the run of bytes equal to nValue that starts at i.
int RunEnd(const BYTE* pM, int i, int n, BYTE nValue)
{
#if defined(__SSE2__)
    // The choice is made on the first call and kept, so later calls do not test the processor
    // again.
    static const RunEndFn pRunEnd = ChooseRunEnd();
    i = pRunEnd(pM, i, n, nValue);
#endif
    // Holds for 0 and 255 only, the two values the row loops pass; any other value would be
    // compared as 255 here.
    const std::uint64_t nWord = nValue ? kAllOpaque : 0;
    while (i + 8 <= n && Load8(pM + i) == nWord)
        i += 8;
    while (i < n && pM[i] == nValue)
        ++i;
    return i;
}

#if defined(__SSE2__)
// Mix for bytes widened to 16-bit lanes, one channel a lane: s x a + d x b + 128 stays below
// 65536, so the sums and the rounding are those of Mix.
inline __m128i MixLanes(__m128i s16, __m128i d16, __m128i a16, __m128i b16)
{
    // The multiplies keep just the low 16 bits, which is enough for these sums. They can pass
    // 32767, so the shifts have to be the logical ones that bring in zeros.
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, a16), _mm_mullo_epi16(d16, b16)), half);
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

[[gnu::target("avx2")]] inline __m256i MixLanesWide(__m256i s16, __m256i d16, __m256i a16, __m256i b16)
{
    const __m256i half = _mm256_set1_epi16(0x80);
    const __m256i x = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s16, a16), _mm256_mullo_epi16(d16, b16)), half);
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// Four pixels at a time; returns how many it mixed.
int MixRowNarrow(std::uint32_t* pD, const std::uint32_t* pS, int n, unsigned a)
{
    // Interleaving with zero widens each byte to 16 bits. The mixed lanes never exceed 255, so the
    // saturating pack returns them unchanged and in their old order.
    const __m128i zero = _mm_setzero_si128();
    const __m128i a16 = _mm_set1_epi16(short(a));
    const __m128i b16 = _mm_set1_epi16(short(255 - a));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pS + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pD + i));
        const __m128i lo = MixLanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), a16, b16);
        const __m128i hi = MixLanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), a16, b16);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pD + i), _mm_packus_epi16(lo, hi));
    }
    return i;
}

// Eight pixels at a time; the unpacks and the pack work within each half, so the order holds.
[[gnu::target("avx2")]] int MixRowWide(std::uint32_t* pD, const std::uint32_t* pS, int n, unsigned a)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i a16 = _mm256_set1_epi16(short(a));
    const __m256i b16 = _mm256_set1_epi16(short(255 - a));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pS + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pD + i));
        const __m256i lo = MixLanesWide(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), a16, b16);
        const __m256i hi = MixLanesWide(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), a16, b16);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pD + i), _mm256_packus_epi16(lo, hi));
    }
    return i;
}

using MixRowFn = int (*)(std::uint32_t*, const std::uint32_t*, int, unsigned);

MixRowFn ChooseMixRow()
{
    __builtin_cpu_init();  // also when the first call comes before start-up initialisers ran
    return __builtin_cpu_supports("avx2") ? MixRowWide : MixRowNarrow;
}
#endif

// Mix over a row at one weight, as many pixels at a time as the vector unit takes.
void MixRow(std::uint32_t* pD, const std::uint32_t* pS, int n, unsigned a)
{
    // Finishes what the vector routine leaves: of 13 pixels the wide one mixes 8 and the narrow
    // one 12. The rounding is the same, so no seam shows where they meet.
    int i = 0;
#if defined(__SSE2__)
    static const MixRowFn pMixRow = ChooseMixRow();
    i = pMixRow(pD, pS, n, a);
#endif
    for (; i < n; ++i)
        pD[i] = Mix(pS[i], pD[i], a);
}

void BlendRowFlat(std::uint32_t* pD, const std::uint32_t* pS, int n, unsigned a)
{
    // Full weight is a plain copy, which requires that the two rows do not overlap.
    if (a == 255) {
        std::memcpy(pD, pS, std::size_t(n) * sizeof(std::uint32_t));
        return;
    }
    MixRow(pD, pS, n, a);
}

// Opaque runs are copied, clear runs left, the edges between them blended.
void BlendRowMasked(std::uint32_t* pD, const std::uint32_t* pS, const BYTE* pM, int n)
{
    // Map bytes 0, 0, 255, 255, 255, 128 skip two pixels, copy three and mix one. The byte at i
    // already matches when RunEnd is called, so each pass moves forward.
    int i = 0;
    while (i < n) {
        const BYTE m = pM[i];
        if (m == 255) {
            const int j = RunEnd(pM, i, n, 255);
            std::memcpy(pD + i, pS + i, std::size_t(j - i) * sizeof(std::uint32_t));
            i = j;
        } else if (m == 0) {
            i = RunEnd(pM, i, n, 0);
        } else {
            pD[i] = Mix(pS[i], pD[i], m);
            ++i;
        }
    }
}

// Clear runs are left, opaque runs take the level alone, the edges their map byte times it.
void BlendRowMaskedLevel(std::uint32_t* pD, const std::uint32_t* pS, const BYTE* pM, int n, unsigned nLevel)
{
    int i = 0;
    while (i < n) {
        const BYTE m = pM[i];
        if (m == 255) {
            const int j = RunEnd(pM, i, n, 255);
            // An opaque run has a single weight, so it can take the vector path; the edges change
            // weight from pixel to pixel and go one at a time.
            BlendRowFlat(pD + i, pS + i, j - i, nLevel);
            i = j;
        } else if (m == 0) {
            i = RunEnd(pM, i, n, 0);
        } else {
            pD[i] = Mix(pS[i], pD[i], Div255(m * nLevel));
            ++i;
        }
    }
}

}  // namespace

// Grows the caller's rectangle to the smallest one that holds everything drawn so far: (10, 10,
// 20, 20) and (30, 5, 40, 15) make (10, 5, 40, 20). The method can be const because it changes
// only what pWritten points to.
void CAniImage::NoteWritten(const RECT& rc) const
{
    if (pWritten == nullptr || IsEmptyRect(rc))
        return;
    // An empty rectangle is replaced, not extended, or its corner would be pulled into the result.
    if (IsEmptyRect(*pWritten)) {
        *pWritten = rc;
        return;
    }
    pWritten->left = std::min(pWritten->left, rc.left);
    pWritten->top = std::min(pWritten->top, rc.top);
    pWritten->right = std::max(pWritten->right, rc.right);
    pWritten->bottom = std::max(pWritten->bottom, rc.bottom);
}

bool CAniImage::From(const DibSection* pDib, CAniImage& image)
{
    // Reset first, so a refused bitmap does not leave the previous view in place.
    image = {};
    if (!IsUsable(pDib) || pDib->info->bmiHeader.biBitCount != 32 || !HasByteChannels(pDib->info))
        return false;
    image.W = int(pDib->info->bmiHeader.biWidth);
    // Rows of 32-bit pixels are whole multiples of four bytes and need no padding.
    PlaceRows(pDib, std::ptrdiff_t(image.W) * 4, image.pTop, image.nStep, image.H);
    return true;
}

// Reads an 8-bit bitmap as coverage, taking its bytes directly as weights without consulting the
// colour table. The map must match the image pixel for pixel. One that does not fit gives an empty
// mask, and the drawing functions treat a source without a mask as opaque throughout.
CAniMask CAniMask::From(const DibSection* pDib, const CAniImage& image)
{
    CAniMask mask;
    if (!IsUsable(pDib) || pDib->info->bmiHeader.biBitCount != 8 || pDib->info->bmiHeader.biCompression != BI_RGB)
        return mask;
    const int W = int(pDib->info->bmiHeader.biWidth);
    BYTE* pTop = nullptr;
    // Rows of bytes are padded to four: a width of 5 takes 8 bytes.
    PlaceRows(pDib, (std::ptrdiff_t(W) + 3) / 4 * 4, pTop, mask.nStep, mask.H);
    // PlaceRows has already filled in the height and step, so a fresh mask is returned instead of
    // this one.
    if (W != image.W || mask.H != image.H)
        return {};
    mask.pTop = pTop;
    mask.W = W;
    return mask;
}

void BlendPart(const CAniImage& dest, const CAniSource& source, POINT ptAt, const RECT& rcPart, int nLevel)
{
    const CAniImage& src = source.image;
    if (dest.IsEmpty() || src.IsEmpty() || nLevel <= 0)
        return;
    // A place this far off cannot reach the destination, and the sums below stay in range.
    if (std::abs(std::int64_t(ptAt.x)) > kFarOff || std::abs(std::int64_t(ptAt.y)) > kFarOff)
        return;
    // Clipping to the source first keeps a part that reaches past the image from reading outside
    // it. An image 10 wide at x = -4 then covers destination columns 0 to 5, read from source
    // column 4 onwards.
    RECT rc = Intersect(rcPart, RECT{0, 0, src.W, src.H});
    // The part in destination coordinates, clipped there, then back in source coordinates.
    RECT rcDest = Intersect(RECT{rc.left + ptAt.x, rc.top + ptAt.y, rc.right + ptAt.x, rc.bottom + ptAt.y},
                            RECT{0, 0, dest.W, dest.H});
    if (IsEmptyRect(rcDest))
        return;
    // Reports the clipped rectangle, including pixels that a clear map leaves alone.
    dest.NoteWritten(rcDest);
    const unsigned nClamped = unsigned(std::min(nLevel, kFullLevel));
    const int nWidth = rcDest.right - rcDest.left;
    for (int y = rcDest.top; y < rcDest.bottom; ++y) {
        const int sy = y - ptAt.y;
        const int sx = rcDest.left - ptAt.x;
        std::uint32_t* pD = dest.Row(y) + rcDest.left;
        const std::uint32_t* pS = src.Row(sy) + sx;
        // The mask and level are the same for the whole image, so the choice is made per row and
        // the inner loops stay free of it.
        if (source.mask.IsEmpty())
            BlendRowFlat(pD, pS, nWidth, nClamped);
        else if (nClamped == unsigned(kFullLevel))
            BlendRowMasked(pD, pS, source.mask.Row(sy) + sx, nWidth);
        else
            BlendRowMaskedLevel(pD, pS, source.mask.Row(sy) + sx, nWidth, nClamped);
    }
}

void BlendImage(const CAniImage& dest, const CAniSource& source, POINT ptAt, int nLevel)
{
    BlendPart(dest, source, ptAt, RECT{0, 0, source.image.W, source.image.H}, nLevel);
}

// Draws the image with its top left corner at a fractional position and its own scale on each
// axis. The tables hold only columns and rows inside both pictures, so the loops need no bounds
// checks.
void BlendScaled(const CAniImage& dest, const CAniSource& source, const CAniPlacement& place, int nLevel,
                 const CAniTint& tint)
{
    const CAniImage& src = source.image;
    if (dest.IsEmpty() || src.IsEmpty() || nLevel <= 0 || !IsUsablePlacement(place))
        return;
    int x0 = 0, y0 = 0;
    const std::vector<int> arrColumns = SampleTable(place.x, place.dScaleX, src.W, dest.W, x0);
    const std::vector<int> arrRows = SampleTable(place.y, place.dScaleY, src.H, dest.H, y0);
    if (arrColumns.empty() || arrRows.empty())
        return;
    dest.NoteWritten(RECT{x0, y0, x0 + int(arrColumns.size()), y0 + int(arrRows.size())});
    const CWeights weights(nLevel);
    const unsigned nTint = unsigned(std::clamp(tint.nAmount, 0, kFullLevel));
    const std::uint32_t nTintPixel = PixelOf(tint.crColor);
    for (std::size_t r = 0; r < arrRows.size(); ++r) {
        std::uint32_t* pD = dest.Row(y0 + int(r)) + x0;
        const std::uint32_t* pS = src.Row(arrRows[r]);
        const BYTE* pM = source.mask.IsEmpty() ? nullptr : source.mask.Row(arrRows[r]);
        for (std::size_t i = 0; i < arrColumns.size(); ++i) {
            const int sx = arrColumns[i];
            const unsigned a = weights.arr[pM ? pM[sx] : 255];
            // The tint changes the source colour before the weight is applied, so soft edges fade
            // from the tinted colour into the destination.
            const std::uint32_t s = nTint ? Mix(nTintPixel, pS[sx], nTint) : pS[sx];
            pD[i] = Blend(s, pD[i], a);
        }
    }
}

// Stretches the source over the whole target, replacing its pixels without blending. The target
// map, when given, must have room for the target's full size at the given step.
void ResampleInto(const CAniImage& target, BYTE* pTargetMaskTop, std::ptrdiff_t nTargetMaskStep,
                  const CAniSource& source)
{
    const CAniImage& src = source.image;
    if (target.IsEmpty() || src.IsEmpty())
        return;
    int nFirst = 0;
    // Starting at 0 with this scale covers the target exactly, so nFirst is 0 for both tables and
    // can be shared. Going from 4 columns to 2 takes source columns 1 and 3.
    const std::vector<int> arrColumns = SampleTable(0, double(target.W) / src.W, src.W, target.W, nFirst);
    const std::vector<int> arrRows = SampleTable(0, double(target.H) / src.H, src.H, target.H, nFirst);
    target.NoteWritten(RECT{0, 0, int(arrColumns.size()), int(arrRows.size())});
    for (std::size_t r = 0; r < arrRows.size(); ++r) {
        std::uint32_t* pD = target.Row(int(r));
        const std::uint32_t* pS = src.Row(arrRows[r]);
        for (std::size_t i = 0; i < arrColumns.size(); ++i)
            pD[i] = pS[arrColumns[i]];
        if (pTargetMaskTop == nullptr)
            continue;
        BYTE* pMD = pTargetMaskTop + std::ptrdiff_t(r) * nTargetMaskStep;
        const BYTE* pMS = source.mask.IsEmpty() ? nullptr : source.mask.Row(arrRows[r]);
        // A source without a mask is opaque, so its target map is filled with 255.
        for (std::size_t i = 0; i < arrColumns.size(); ++i)
            pMD[i] = pMS ? pMS[arrColumns[i]] : 255;
    }
}

}  // namespace animationlib
