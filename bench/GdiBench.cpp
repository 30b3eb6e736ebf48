// Blits of full-HD 32-bit buffers: our BitBlt (SRCCOPY, SRCINVERT) and AlphaBlend beside pixman
// compositing the same pixels. pixman has no bitwise XOR operator (its XOR is the Porter-Duff
// one), so SRCINVERT is compared with a plain word loop instead. Each side works on its own
// copy of the same destination; both must end with the same bytes.

#include <pixman.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/BenchCompare.h"
#include "platform/gdi/Gdi.h"

namespace gdibench {

using benchcompare::Cache;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr std::size_t kPixels = std::size_t(kWidth) * kHeight;

// Premultiplied pixels of varying alpha, valid for both blends.
void Fill(DWORD* pBits, DWORD dwSeed)
{
    // Masking keeps a in 0..255, and c is a scaled by a fraction of at most 1, so no colour byte
    // exceeds its alpha, as premultiplied pixels require. With seed 17, pixel 1 gets a = 24 and c
    // = 24 * 30 / 255 = 2, giving 0x18020202.
    for (std::size_t i = 0; i < kPixels; ++i) {
        const DWORD a = (DWORD(i) * 7 + dwSeed) & 0xFF;
        const DWORD c = (a * ((DWORD(i) * 13 + dwSeed) & 0xFF)) / 255;
        pBits[i] = (a << 24) | (c << 16) | (c << 8) | c;
    }
}

struct Surface {
    HBITMAP hBitmap = nullptr;
    HDC hDC = nullptr;
    DWORD* pBits = nullptr;

    explicit Surface(DWORD dwSeed)
    {
        BITMAPINFO bmi{};
        // The negative height makes the section top-down, so pBits starts at the top row as
        // pixman's buffers do. At 32 bits a row needs no padding, which lets Fill and memcmp treat
        // the pixels as one run.
        bmi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&pBits), nullptr, 0);
        hDC = CreateCompatibleDC(nullptr);
        SelectObject(hDC, hBitmap);
        Fill(pBits, dwSeed);
    }
    ~Surface()
    {
        // The DC goes first because GDI will not delete a bitmap that is still selected into one.
        DeleteDC(hDC);
        DeleteObject(hBitmap);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

// pixman's copies of the same source and destination.
struct PixmanPair {
    std::vector<uint32_t> arrSource = std::vector<uint32_t>(kPixels);
    std::vector<uint32_t> arrDest = std::vector<uint32_t>(kPixels);
    pixman_image_t* pSource = nullptr;
    pixman_image_t* pDest = nullptr;
    PixmanPair()
    {
        // The seeds must match those given to the two Surface objects in main, or the sides start
        // from different pixels.
        Fill(arrSource.data(), 17);
        Fill(arrDest.data(), 91);
        // pixman uses the vector's memory in place, so the vectors must keep their size while the
        // images exist. The stride is in bytes: 1920 * 4 = 7680.
        pSource = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, arrSource.data(), kWidth * 4);
        pDest = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, arrDest.data(), kWidth * 4);
    }
    ~PixmanPair()
    {
        pixman_image_unref(pSource);
        pixman_image_unref(pDest);
    }
    PixmanPair(const PixmanPair&) = delete;
    PixmanPair& operator=(const PixmanPair&) = delete;
};

}  // namespace gdibench

int main()
{
    using namespace gdibench;
    benchcompare::CBenchReport report("blits");
    Surface source(17), dest(91);
    PixmanPair pixman;
    // A constant alpha of 255 leaves only the per-pixel alpha at work, which matches OVER with a
    // null mask.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // Only the destinations are refilled, since no case writes to a source.
    auto reset = [&] {
        Fill(dest.pBits, 91);
        Fill(pixman.arrDest.data(), 91);
    };
    // Alpha bytes are compared too. XOR and blending build on the destination's current pixels, so
    // equality depends on both sides having run equally often since the reset.
    auto same = [&] { return std::memcmp(dest.pBits, pixman.arrDest.data(), kPixels * 4) == 0; };
    struct Case {
        const char* pszWork;
        const char* pszReference;
        std::function<void()> ours, theirs;
    };
    const Case cases[] = {
        {"BitBlt SRCCOPY 1920x1080", "pixman SRC",
         [&] { BitBlt(dest.hDC, 0, 0, kWidth, kHeight, source.hDC, 0, 0, SRCCOPY); },
         [&] {
             pixman_image_composite32(PIXMAN_OP_SRC, pixman.pSource, nullptr, pixman.pDest, 0, 0, 0, 0, 0, 0, kWidth,
                                      kHeight);
         }},
        {"BitBlt SRCINVERT 1920x1080", "plain XOR loop",
         [&] { BitBlt(dest.hDC, 0, 0, kWidth, kHeight, source.hDC, 0, 0, SRCINVERT); },
         [&] {
             uint32_t* d = pixman.arrDest.data();
             const uint32_t* s = pixman.arrSource.data();
             for (std::size_t i = 0; i < kPixels; ++i)
                 d[i] ^= s[i];
         }},
        {"AlphaBlend 1920x1080", "pixman OVER",
         [&] { AlphaBlend(dest.hDC, 0, 0, kWidth, kHeight, source.hDC, 0, 0, kWidth, kHeight, blend); },
         [&] {
             pixman_image_composite32(PIXMAN_OP_OVER, pixman.pSource, nullptr, pixman.pDest, 0, 0, 0, 0, 0, 0, kWidth,
                                      kHeight);
         }},
    };
    for (Cache cache : {Cache::Hot, Cache::Cold}) {
        for (const Case& c : cases) {
            // Without this, SRCINVERT would start from the copy SRCCOPY left, and XOR of equal
            // pixels gives zero.
            reset();
            benchcompare::Work work;
            work.strWork = c.pszWork;
            work.strReference = c.pszReference;
            work.fBound = 1.05;
            work.cache = cache;
            report.Compare(work, c.ours, c.theirs, same);
        }
    }
    return report.ExitStatus();
}
