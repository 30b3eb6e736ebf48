// The pictures of the start-up and the about box, drawn here and registered at first use:
// the splash picture 344 (a dusk sky with a rising light and a pale panel for the notices),
// the credits' background tile 155 (64 x 64, 256 colours: a dark woven blue that tiles without
// seams) and the program icon 119 (a light over a horizon on a blue square).

#include "app/SplashWnd.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "app/AboutDlg.h"
#include "app/QLApp.h"
#include "app/ShellWindows.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DrawnBitmap.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Icon.h"

namespace startup_pictures {
namespace {

constexpr int kSplashWidth = 480;
constexpr int kSplashHeight = 300;
constexpr int kTileSize = 64;
constexpr int kIconSize = 32;

// Blends two 0xRRGGBB colours channel by channel. The amount is clamped to 0..1, so callers may
// pass values outside it. Halfway from 0x000000 to 0x203C78 the channels 32, 60 and 120 become 16,
// 30 and 60, which is 0x101E3C.
DWORD Mix(DWORD crFrom, DWORD crTo, double dAmount)
{
    auto channel = [&](int nShift) {
        const double a = (crFrom >> nShift) & 0xFF, b = (crTo >> nShift) & 0xFF;
        return static_cast<DWORD>(std::lround(a + (b - a) * std::clamp(dAmount, 0.0, 1.0))) << nShift;
    };
    return channel(16) | channel(8) | channel(0);
}

// A light of radius nRadius at (xc, yc): a bright core fading into the colour under it.
void AddLight(std::vector<DWORD>& arrPixels, int cx, int cy, double xc, double yc, double dRadius, DWORD crLight)
{
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            const double d = std::hypot(x - xc, y - yc) / dRadius;
            if (d < 1.0) {
                DWORD& px = arrPixels[static_cast<size_t>(y) * cx + x];
                // The core, up to 0.35 of the radius, takes the full light colour. Outside it the
                // share falls evenly from 0.65 / 0.65 = 1 to 0 at the rim, so no edge shows. With
                // radius 60 the core is 21 pixels wide from the centre, and at 40.5 pixels the
                // share is 0.5.
                px = Mix(px, crLight, d < 0.35 ? 1.0 : (1.0 - d) / 0.65);
            }
        }
}

// The product's name over the sky, drawn by the program's own text output on a top-down
// 32-bit section that holds the picture's pixels.
void DrawWordmark(std::vector<DWORD>& arrPixels, int cx, int cy)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    // A negative height makes the section top-down, the row order of arrPixels, so both copies can
    // run straight through.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return;
    void* pBits = nullptr;
    CBitmap section;
    // The CBitmap takes over the section and frees it. When none can be made, the picture simply
    // stays without the name.
    if (!section.Attach(::CreateDIBSection(dc.GetSafeHdc(), &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0)) || pBits == nullptr)
        return;
    auto* pSection = static_cast<DWORD*>(pBits);
    // Rows of 32-bit pixels need no padding, and a 0x00RRGGBB value is already in the layout of a
    // BI_RGB section. arrPixels must hold exactly cx * cy pixels, or the copy would overrun the
    // section.
    std::copy(arrPixels.begin(), arrPixels.end(), pSection);
    CBitmap* pOld = dc.SelectObject(&section);
    CFont font;
    // A negative height sets the size of the characters themselves, without the internal leading a
    // positive one would include. If the font cannot be made, the pixels go back unchanged.
    if (font.CreateFont(-40, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH | FF_SWISS, u"Arial")) {
        CFont* pOldFont = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        // Text colours go through RGB(), which keeps red in the low byte, unlike the 0xRRGGBB
        // pixel values elsewhere here.
        dc.SetTextColor(RGB(0xFF, 0xF4, 0xC8));
        dc.TextOut(132, 36, CString(u"Tavrel Lumora"));
        dc.SelectObject(pOldFont);
    }
    dc.SelectObject(pOld);
    std::copy(pSection, pSection + arrPixels.size(), arrPixels.begin());
}

// Paints from back to front: sky and ground, the light, the panel, then the name. A step moved
// earlier would be covered or tinted by those after it.
std::vector<BYTE> DrawSplash()
{
    std::vector<DWORD> arrPixels(static_cast<size_t>(kSplashWidth) * kSplashHeight);
    const int nHorizon = 230;
    for (int y = 0; y < kSplashHeight; ++y)
        for (int x = 0; x < kSplashWidth; ++x) {
            const DWORD crSky = Mix(0x0B1E4A, 0xE08A3C, static_cast<double>(y) / nHorizon);
            // Both colours are worked out for every row; Mix clamps the one whose amount is out of
            // range. Row 115 is half way down the sky, and row 265 gives 35 / 70, half way down
            // the ground.
            const DWORD crGround = Mix(0x1C2A38, 0x0A1018, static_cast<double>(y - nHorizon) / (kSplashHeight - nHorizon));
            arrPixels[static_cast<size_t>(y) * kSplashWidth + x] = y < nHorizon ? crSky : crGround;
        }
    AddLight(arrPixels, kSplashWidth, kSplashHeight, 70, nHorizon, 60, 0xFFF4C8);
    // The notices stand on a pale panel: (126, 96) to (width - 24, 208).
    for (int y = 96; y < 208; ++y)
        for (int x = 126; x < kSplashWidth - 24; ++x) {
            DWORD& px = arrPixels[static_cast<size_t>(y) * kSplashWidth + x];
            // The remaining 0.15 lets the sky show faintly through the panel.
            px = Mix(px, 0xF4F0E6, 0.85);
        }
    DrawWordmark(arrPixels, kSplashWidth, kSplashHeight);
    return EncodeBmp24(kSplashWidth, kSplashHeight, arrPixels);
}

// An 8-bit BMP file with a full 256-entry colour table; indexes top row first.
std::vector<BYTE> EncodeBmp8(int cx, int cy, const std::vector<DWORD>& arrPalette, const std::vector<BYTE>& arrIndexes)
{
    // BMP rows are padded to a multiple of four bytes: a width of 61 gives 64, and 64 stays 64.
    const int nStride = (cx + 3) & ~3;
    const DWORD nTable = 256 * 4;
    // The pixels follow the 14-byte file header, the 40-byte info header and the 1024-byte colour
    // table, so they start at 1078. A 64 x 64 tile makes a file of 1078 + 4096 = 5174 bytes.
    const DWORD nOffset = 54 + nTable;
    std::vector<BYTE> out(nOffset + static_cast<size_t>(nStride) * cy, 0);
    // BMP fields are little-endian; writing single bytes also avoids unaligned stores, since the
    // fields from offset 2 on are not aligned to four.
    auto put32 = [&out](size_t at, DWORD v) {
        for (int i = 0; i < 4; ++i)
            out[at + i] = static_cast<BYTE>(v >> (8 * i));
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, static_cast<DWORD>(out.size()));
    put32(10, nOffset);
    put32(14, 40);
    put32(18, static_cast<DWORD>(cx));
    put32(22, static_cast<DWORD>(cy));
    out[26] = 1;
    out[28] = 8;
    put32(34, static_cast<DWORD>(nStride) * cy);
    put32(46, 256);
    // Each entry is stored as blue, green, red and a zero byte. A shorter palette leaves the
    // remaining entries black, and a longer one is cut at 256.
    for (size_t i = 0; i < arrPalette.size() && i < 256; ++i) {
        out[54 + 4 * i] = static_cast<BYTE>(arrPalette[i]);
        out[54 + 4 * i + 1] = static_cast<BYTE>(arrPalette[i] >> 8);
        out[54 + 4 * i + 2] = static_cast<BYTE>(arrPalette[i] >> 16);
    }
    // The positive height in the header means bottom-up rows, so source row 0 goes to the last row
    // of the file. arrIndexes must hold at least cx * cy entries.
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            out[nOffset + static_cast<size_t>(cy - 1 - y) * nStride + x] = arrIndexes[static_cast<size_t>(y) * cx + x];
    return out;
}

std::vector<BYTE> DrawCreditsTile()
{
    std::vector<DWORD> arrPalette(256);
    for (int i = 0; i < 256; ++i)
        arrPalette[i] = Mix(0x000000, 0x203C78, i / 255.0);
    std::vector<BYTE> arrIndexes(static_cast<size_t>(kTileSize) * kTileSize);
    const double dStep = 2.0 * 3.14159265358979323846 / kTileSize;
    for (int y = 0; y < kTileSize; ++y)
        for (int x = 0; x < kTileSize; ++x) {
            // Whole periods across the tile, so the tiles meet without a seam.
            const double dWeave = 0.5 + 0.25 * std::sin(2 * dStep * (x + y)) + 0.25 * std::sin(2 * dStep * (x - y));
            // dWeave lies between 0 and 1, so the indexes lie between 40 and 160: they fit a byte
            // and use only the middle of the colour ramp.
            arrIndexes[static_cast<size_t>(y) * kTileSize + x] = static_cast<BYTE>(std::lround(40 + 120 * dWeave));
        }
    return EncodeBmp8(kTileSize, kTileSize, arrPalette, arrIndexes);
}

std::vector<BYTE> DrawIcon()
{
    std::vector<DWORD> arrPixels(static_cast<size_t>(kIconSize) * kIconSize);
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            arrPixels[static_cast<size_t>(y) * kIconSize + x] = y < 21 ? Mix(0x1A3A8C, 0x4F86D8, y / 21.0) : 0x14284E;
    // The light spills over rows 21 and below as well; the horizon line is drawn after it and
    // stays pure white.
    AddLight(arrPixels, kIconSize, kIconSize, 16, 21, 12, 0xFFE08A);
    // The horizon line and the frame.
    for (int x = 0; x < kIconSize; ++x)
        arrPixels[static_cast<size_t>(21) * kIconSize + x] = 0xFFFFFF;
    // The frame comes last and so covers both ends of the horizon line.
    for (int i = 0; i < kIconSize; ++i) {
        arrPixels[i] = arrPixels[static_cast<size_t>(kIconSize - 1) * kIconSize + i] = 0x0A1430;
        arrPixels[static_cast<size_t>(i) * kIconSize] = arrPixels[static_cast<size_t>(i) * kIconSize + kIconSize - 1] = 0x0A1430;
    }
    return EncodeBmp24(kIconSize, kIconSize, arrPixels);
}

} // namespace
} // namespace startup_pictures

void RegisterStartupPictures()
{
    // The initialiser of a local static runs once, even with several threads calling, and that
    // makes further calls do nothing.
    static const bool s_bDone = [] {
        // The registered entries hold raw pointers into these vectors. Being static, the vectors
        // and the entry tables stay alive after the lambda returns.
        static const std::vector<BYTE> s_splash = startup_pictures::DrawSplash();
        static const std::vector<BYTE> s_tile = startup_pictures::DrawCreditsTile();
        static const std::vector<BYTE> s_icon = startup_pictures::DrawIcon();
        static const BitmapResourceEntry s_bitmaps[] = {{kIdbSplash, s_splash.data(), s_splash.size()},
                                                        {kIdbCreditsTile, s_tile.data(), s_tile.size()}};
        LumoraRegisterBitmaps(s_bitmaps, std::size(s_bitmaps));
        static const IconResourceEntry s_icons[] = {{kIdrMainFrame, s_icon.data(), s_icon.size()}};
        LumoraRegisterIcons(s_icons, std::size(s_icons));
        return true;
    }();
    (void)s_bDone;
}

void DrawOemPicture(CDC& dc, const CRect& rcDest)
{
    WCHAR szFolder[MAX_PATH] = {};
    (void)GetModuleFolder(szFolder);
    // The name is joined without a separator, so the folder has to end with one.
    const CString strPath = CString(szFolder) + u"OEMPicture.bmp";
    // Zero sizes without LR_DEFAULTSIZE load the picture at its own size.
    auto hPicture = static_cast<HBITMAP>(::LoadImageW(nullptr, strPath, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    if (hPicture == nullptr)
        return;
    CBitmap picture;
    // From here the CBitmap owns the handle and frees it on the early return below too.
    picture.Attach(hPicture);
    BITMAP bm{};
    (void)picture.GetBitmap(&bm);
    CDC dcPicture;
    if (!dcPicture.CreateCompatibleDC(&dc))
        return;
    CBitmap* pOld = dcPicture.SelectObject(&picture);
    // The whole picture is fitted to the box without keeping its proportions: a square one is
    // drawn 47 x 52 on the splash.
    dc.StretchBlt(rcDest.left, rcDest.top, rcDest.Width(), rcDest.Height(), &dcPicture, 0, 0, bm.bmWidth, bm.bmHeight,
                  SRCCOPY);
    // A bitmap still selected into a device context cannot be deleted, so it is taken out before
    // both objects end.
    dcPicture.SelectObject(pOld);
}
