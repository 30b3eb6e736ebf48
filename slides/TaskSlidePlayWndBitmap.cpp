// The play window's button images, drawn here and registered as bitmap 465: six 16-pixel cells
// on magenta, in pairs of hot and normal form: a play triangle, a screen for the slide show and
// a stop square.

#include <iterator>
#include <vector>

#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/DrawnBitmap.h"
#include "slides/TaskSlidePlayWnd.h"

namespace slide_play_bitmap {
namespace {

constexpr int kCells = 6;
constexpr int kWidth = kCells * kSlidePlayImageSize;
constexpr int kHeight = kSlidePlayImageSize;

struct Colors {
    DWORD dwPlay;
    DWORD dwScreen;
    DWORD dwStop;
};
// 0x00RRGGBB: the hot forms are brighter.
constexpr Colors kHot = {0x20C040, 0x3080F0, 0xF03030};
constexpr Colors kNormal = {0x108030, 0x2050A0, 0xB02020};
constexpr DWORD kOutline = 0x303030;
constexpr DWORD kScreenFace = 0xE8F0FF;

class CStrip {
public:
    CStrip() : m_arrPixels(static_cast<size_t>(kWidth * kHeight), kSlidePlayImageMask) {}
    void Set(int nCell, int x, int y, DWORD rgb)
    {
        if (x < 0 || y < 0 || x >= kSlidePlayImageSize || y >= kHeight)
            return;
        m_arrPixels[static_cast<size_t>(y * kWidth + nCell * kSlidePlayImageSize + x)] = rgb;
    }
    void Fill(int nCell, int x0, int y0, int x1, int y1, DWORD rgb)   // inclusive corners
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                Set(nCell, x, y, rgb);
    }
    const std::vector<DWORD>& Pixels() const { return m_arrPixels; }

private:
    std::vector<DWORD> m_arrPixels;
};

void DrawPlay(CStrip& strip, int nCell, DWORD rgb)
{
    // A triangle pointing right, 11 rows high.
    for (int y = 2; y <= 13; ++y) {
        const int nReach = y <= 7 ? y - 2 : 13 - y;
        strip.Fill(nCell, 4, y, 4 + nReach * 2, y, rgb);
    }
}

void DrawScreen(CStrip& strip, int nCell, DWORD rgb)
{
    strip.Fill(nCell, 1, 2, 14, 11, kOutline);
    strip.Fill(nCell, 2, 3, 13, 10, kScreenFace);
    strip.Fill(nCell, 4, 5, 11, 8, rgb);
    strip.Fill(nCell, 7, 12, 8, 13, kOutline);
    strip.Fill(nCell, 4, 14, 11, 14, kOutline);
}

void DrawStop(CStrip& strip, int nCell, DWORD rgb)
{
    strip.Fill(nCell, 3, 3, 12, 12, kOutline);
    strip.Fill(nCell, 4, 4, 11, 11, rgb);
}

std::vector<BYTE> DrawStrip()
{
    CStrip strip;
    DrawPlay(strip, 0, kHot.dwPlay);
    DrawPlay(strip, 1, kNormal.dwPlay);
    DrawScreen(strip, 2, kHot.dwScreen);
    DrawScreen(strip, 3, kNormal.dwScreen);
    DrawStop(strip, 4, kHot.dwStop);
    DrawStop(strip, 5, kNormal.dwStop);
    return EncodeBmp24(kWidth, kHeight, strip.Pixels());
}

} // namespace
} // namespace slide_play_bitmap

void RegisterSlidePlayBitmaps()
{
    static const bool s_bDone = [] {
        static const std::vector<BYTE> s_strip = slide_play_bitmap::DrawStrip();
        static const BitmapResourceEntry s_entries[] = {{kIdbSlidePlayButtons, s_strip.data(), s_strip.size()}};
        LumoraRegisterBitmaps(s_entries, std::size(s_entries));
        return true;
    }();
    (void)s_bDone;
}
