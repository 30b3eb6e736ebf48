// The mark the grid puts below a thumbnail whose slide has a transition or animation effects,
// drawn here at start-up and registered as bitmap resource 486: a small film strip, 11 x 9.

#include <vector>

#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/DrawnBitmap.h"
#include "view/PageBrowse.h"

namespace page_browse_bitmaps {
namespace {

constexpr int kWidth = 11;
constexpr int kHeight = 9;
constexpr DWORD kPaper = 0xFFFFFF;
constexpr DWORD kInk = 0x404040;
constexpr DWORD kFrame = 0x6080C0;

// A dark strip with a row of holes along each edge and a light frame in the middle.
std::vector<BYTE> DrawAnimationMark()
{
    std::vector<DWORD> arrPixels(static_cast<size_t>(kWidth * kHeight), kInk);
    const auto set = [&arrPixels](int x, int y, DWORD colour) {
        arrPixels[static_cast<size_t>(y * kWidth + x)] = colour;
    };
    for (int x = 1; x < kWidth; x += 2) {
        set(x, 1, kPaper);
        set(x, kHeight - 2, kPaper);
    }
    for (int y = 3; y <= kHeight - 4; ++y)
        for (int x = 2; x <= kWidth - 3; ++x)
            set(x, y, kFrame);
    return EncodeBmp24(kWidth, kHeight, arrPixels);
}

const std::vector<BYTE> kAnimationMarkBmp = DrawAnimationMark();

const BitmapResourceEntry kPageBrowseBitmaps[] = {
    {kIdbPageAnimationMark, kAnimationMarkBmp.data(), kAnimationMarkBmp.size()},
};
LUMORA_REGISTER_BITMAPS(kPageBrowseBitmaps);

} // namespace
} // namespace page_browse_bitmaps
