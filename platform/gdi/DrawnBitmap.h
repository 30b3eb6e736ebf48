#pragma once
// Helpers for the pictures that folders draw in code at start-up and register as bitmap
// resources (see BitmapResource.h): the pixels of a straight line, and the bytes of a plain
// 24-bit BMP file.

#include <cstddef>
#include <cstdlib>
#include <vector>

#include "platform/base/WinTypes.h"

// Calls plot(x, y) for every pixel of the line from (x0, y0) to (x1, y1), both ends included.
template <class Plot>
void PlotLinePixels(int x0, int y0, int x1, int y1, Plot plot)
{
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(x0, y0);
        if (x0 == x1 && y0 == y1)
            return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// A 24-bit BMP file of cx x cy pixels given as 0x00RRGGBB, top row first; the file stores the
// bottom row first, no resolution and no palette.
inline std::vector<BYTE> EncodeBmp24(int cx, int cy, const std::vector<DWORD>& arrPixels)
{
    const int nStride = (cx * 3 + 3) & ~3;
    const DWORD nImage = static_cast<DWORD>(nStride) * static_cast<DWORD>(cy);
    std::vector<BYTE> out(54 + nImage, 0);
    auto put32 = [&out](size_t at, DWORD v) {
        for (int i = 0; i < 4; ++i)
            out[at + i] = static_cast<BYTE>(v >> (8 * i));
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, static_cast<DWORD>(out.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<DWORD>(cx));
    put32(22, static_cast<DWORD>(cy));
    out[26] = 1;
    out[28] = 24;
    put32(34, nImage);
    for (int y = 0; y < cy; ++y) {
        BYTE* pRow = out.data() + 54 + static_cast<size_t>(cy - 1 - y) * nStride;
        for (int x = 0; x < cx; ++x) {
            const DWORD dw = arrPixels[static_cast<size_t>(y) * cx + x];
            pRow[3 * x] = static_cast<BYTE>(dw);
            pRow[3 * x + 1] = static_cast<BYTE>(dw >> 8);
            pRow[3 * x + 2] = static_cast<BYTE>(dw >> 16);
        }
    }
    return out;
}
