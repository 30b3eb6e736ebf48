// The newsflash: the new picture turns and grows from the centre. Each frame maps every
// pixel of the turned box back into the new picture and copies it straight in memory.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "dibs/DibSection.h"
#include "plugins/transition/TransEffect.h"

namespace rizivazaro {

namespace {

constexpr double kTurnExponent = 0.4;

struct CPixels {
    BYTE* pBits = nullptr;
    int nStride = 0;
};

CPixels PixelsOf(const DibSection* p, int nBitsPerPixel)
{
    const int W = int(p->info->bmiHeader.biWidth);
    // Rows of a DIB are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, which take
    // 4 words or 16 bytes, not 15.
    return {p->bits, ((nBitsPerPixel * W + 31) / 32) * 4};
}

int BitsPerPixel(const DibSection* p) { return int(p->info->bmiHeader.biPlanes) * p->info->bmiHeader.biBitCount; }

// MapRows uses one width, height and pixel size for both pictures, so a difference here would put
// its reads or writes outside a buffer.
bool SameFormat(const DibSection* a, const DibSection* b)
{
    if (a == nullptr || b == nullptr || a->info == nullptr || b->info == nullptr || !a->bits || !b->bits)
        return false;
    const BITMAPINFOHEADER &ha = a->info->bmiHeader, &hb = b->info->bmiHeader;
    return ha.biWidth == hb.biWidth && ha.biHeight == hb.biHeight && BitsPerPixel(a) == BitsPerPixel(b);
}

// The turned and scaled box of one frame and its inverse mapping.
struct CTurn {
    int nBoxWidth = 0, nBoxHeight = 0;
    double s = 0, c = 0, fx = 0, fy = 0;
};

// Returns false while the scaled box has no whole pixel, which also keeps the divisions for fx and
// fy from dividing by zero. With W = 200, n = 1 gives sw = 0 and n = 2 gives sw = 1.
bool TurnOf(const CFrame& f, CTurn& turn)
{
    const double k = double(f.n) / kNewsflashFrames;
    const int sw = int(std::trunc(f.n * f.W / double(kNewsflashFrames)));
    const int sh = int(std::trunc(f.n * f.H / double(kNewsflashFrames)));
    if (sw <= 0 || sh <= 0)
        return false;
    const int nDegrees = int(std::trunc(360.0 * std::pow(k, kTurnExponent)));
    const double theta = std::numbers::pi * nDegrees / 180.0;
    turn.s = std::sin(theta);
    turn.c = std::cos(theta);
    turn.fx = double(f.W) / sw;
    turn.fy = double(f.H) / sh;
    const double s = turn.s, c = turn.c;
    // The box is the upright rectangle around the turned one, capped at the picture size. For sw =
    // 100 and sh = 50 at 90 degrees it is 50 wide and 100 high.
    turn.nBoxWidth = int(std::trunc(std::min<double>(f.W, std::max(std::fabs(c * sw + s * sh), std::fabs(c * sw - s * sh)))));
    turn.nBoxHeight = int(std::trunc(std::min<double>(f.H, std::max(std::fabs(s * sw - c * sh), std::fabs(c * sh + s * sw)))));
    return true;
}

template <int kBytes>
void MapRows(const CFrame& f, const CTurn& turn, const CPixels& dest, const CPixels& source)
{
    const int xc = f.W / 2, yc = f.H / 2;
    const int i0 = -turn.nBoxHeight / 2, i1 = turn.nBoxHeight / 2;
    // Clamping the columns here keeps xc + j within 0..W-1, so the inner loop needs no check on
    // the column it writes.
    const int j0 = std::max(-turn.nBoxWidth / 2, -xc), j1 = std::min(turn.nBoxWidth / 2, f.W - xc);
    const int nRows = i1 - i0;
    // The row terms of the inverse mapping, once per frame.
    std::vector<double> arrRowX(std::size_t(std::max(nRows, 0))), arrRowY(arrRowX.size());
    for (int i = i0; i < i1; ++i) {
        arrRowX[std::size_t(i - i0)] = i * turn.s * turn.fx;
        arrRowY[std::size_t(i - i0)] = i * turn.c * turn.fy;
    }
    const double dColumnX = turn.c * turn.fy, dColumnY = turn.s * turn.fx;
    for (int i = i0; i < i1; ++i) {
        const int nDestRow = yc + i;
        if (nDestRow < 0 || nDestRow >= f.H)
            continue;
        BYTE* pDestRow = dest.pBits + std::ptrdiff_t(nDestRow) * dest.nStride;
        const double dRowX = arrRowX[std::size_t(i - i0)], dRowY = arrRowY[std::size_t(i - i0)];
        for (int j = j0; j < j1; ++j) {
            const int P = xc + int(dRowX + j * dColumnX);
            const int Q = yc + int(dRowY - j * dColumnY);
            // As unsigned, a negative coordinate becomes huge, so one comparison rejects both
            // ends. Destination pixels that map outside the new picture keep what they had.
            if (unsigned(P) >= unsigned(f.W) || unsigned(Q) >= unsigned(f.H))
                continue;
            std::memcpy(pDestRow + std::ptrdiff_t(xc + j) * kBytes,
                        source.pBits + std::ptrdiff_t(Q) * source.nStride + std::ptrdiff_t(P) * kBytes, kBytes);
        }
    }
}

}  // namespace

void DrawNewsflash(const CFrame& f)
{
    // This reads pDest before SameFormat tests it for null; DrawTransFrame has already returned if
    // the destination or its info is missing.
    const int nBits = BitsPerPixel(f.pDest);
    // The last frame places the picture whole. Below 8 bits a pixel is less than a byte, which
    // MapRows cannot copy, so each frame shows the finished picture.
    if (f.n >= kNewsflashFrames || nBits < 8) {
        f.PlaceNew(0, 0);
        return;
    }
    // Only pictures of one size and format are read directly.
    if (!SameFormat(f.pDest, f.pNew))
        return;
    CTurn turn;
    if (!TurnOf(f, turn))
        return;
    const CPixels dest = PixelsOf(f.pDest, nBits), source = PixelsOf(f.pNew, nBits);
    switch (nBits) {
    case 8: MapRows<1>(f, turn, dest, source); break;
    case 16: MapRows<2>(f, turn, dest, source); break;
    case 24: MapRows<3>(f, turn, dest, source); break;
    case 32: MapRows<4>(f, turn, dest, source); break;
    default: break;
    }
}

}  // namespace rizivazaro
