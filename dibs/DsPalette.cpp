// The spectrum palette, the 16 standard colours and palettes made from sections.

#include "dibs/DibsExports.h"
#include "dibs/DibsInternal.h"
#include "platform/gdi/Gdi.h"

namespace dsspectrum {

// Makes GDI palettes from a computed 256-colour spectrum or from a bitmap's own colour table. Both
// creators gather entries in a local array and pass them to MakePalette, which wraps them for
// CreatePalette. The constant tables store red first while RGBQUAD stores blue first, so the
// colour lookups reverse the order.
constexpr int kSpectrumSize = 256;
constexpr int kFirstPrimary = 249;
constexpr WORD kPaletteVersion = 0x300;

// The last seven entries are the pure primaries and white, as red, green, blue.
constexpr BYTE kPrimaries[7][3] = {
    {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

// The standard 16 colours, as red, green, blue; 7 (light grey) comes before 8 (dark grey).
constexpr BYTE kStandard16[16][3] = {
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

HPALETTE MakePalette(const PALETTEENTRY* pEntries, int nCount)
{
    // LOGPALETTE already includes one entry, so the buffer has room to spare at 256; nCount must
    // not exceed that.
    BYTE buffer[sizeof(LOGPALETTE) + kSpectrumSize * sizeof(PALETTEENTRY)] = {};
    auto* pLog = reinterpret_cast<LOGPALETTE*>(buffer);
    pLog->palVersion = kPaletteVersion;
    pLog->palNumEntries = WORD(nCount);
    for (int i = 0; i < nCount; ++i)
        pLog->palPalEntry[i] = pEntries[i];
    return CreatePalette(pLog);
}

}  // namespace dsspectrum

namespace dibs {

RGBQUAD SpectrumColor(int i)
{
    // Indices 249 to 255 map to primaries 0 to 6, so i must not go past 255.
    if (i >= dsspectrum::kFirstPrimary) {
        const BYTE* p = dsspectrum::kPrimaries[i - dsspectrum::kFirstPrimary];
        return RGBQUAD{p[2], p[1], p[0], 0};
    }
    // Red takes the low three bits of i, green the next three and blue the top two. For i = 100
    // that gives 128, 128 and 64.
    const BYTE r = BYTE(32 * (i % 8)), g = BYTE(32 * ((i / 8) % 8)), b = BYTE(64 * (i / 64));
    return RGBQUAD{b, g, r, 0};
}

RGBQUAD StandardColor16(int i)
{
    // The index wraps, so 17 gives entry 1.
    const BYTE* p = dsspectrum::kStandard16[i & 15];
    return RGBQUAD{p[2], p[1], p[0], 0};
}

}  // namespace dibs

HPALETTE DsCreateSpectrumPalette()
{
    PALETTEENTRY entries[dsspectrum::kSpectrumSize];
    for (int i = 0; i < dsspectrum::kSpectrumSize; ++i) {
        const RGBQUAD q = dibs::SpectrumColor(i);
        entries[i] = PALETTEENTRY{q.rgbRed, q.rgbGreen, q.rgbBlue, 0};
    }
    return dsspectrum::MakePalette(entries, dsspectrum::kSpectrumSize);
}

HPALETTE DsCreatePalette(HBITMAP hBitmap)
{
    DIBSECTION ds{};
    if (!BmIsDIBSection(hBitmap) || GetObject(hBitmap, sizeof(DIBSECTION), &ds) != int(sizeof(DIBSECTION)))
        return nullptr;
    const int nDepth = ds.dsBm.bmPlanes * ds.dsBm.bmBitsPixel;
    // Pixels deeper than 8 bits do not index a colour table, so the spectrum stands in.
    if (nDepth > 8)
        return DsCreateSpectrumPalette();
    const int nCount = 1 << nDepth;
    // Starting from zeros makes an entry that is not filled in come out black.
    RGBQUAD colors[dsspectrum::kSpectrumSize] = {};
    dibs::ReadColorTable(hBitmap, nullptr, colors, nCount);
    PALETTEENTRY entries[dsspectrum::kSpectrumSize];
    for (int i = 0; i < nCount; ++i)
        entries[i] = PALETTEENTRY{colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue, 0};
    return dsspectrum::MakePalette(entries, nCount);
}
