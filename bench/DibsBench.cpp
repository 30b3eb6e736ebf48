// The bitmap library's hot loops beside pixman doing the same work on 1920x1080 32-bit
// pictures: a plain copy, a copy through a one-bit mask, a blend at a flat level and a
// nearest-neighbour resize, alternated round by round. Both sides start from the same pixels;
// the copies and the resize must give the same colours, the blend (whose rounding differs from
// pixman's) colours within one level.

#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/BenchCompare.h"
#include "dibs/DibsExports.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSmallWidth = 1280;
constexpr int kSmallHeight = 720;
// Goes into MAKEROP4 as the background operation, so pixels whose mask bit is 0 keep the
// destination. That is also what pixman's OVER leaves where its a1 mask is 0.
constexpr DWORD kKeepDest = 0x00AA0029;

// Inside the ellipse that fills the picture: the shape both masks hold.
bool InShape(int x, int y)
{
    // Scales both offsets to -1..1 around the centre. The comparison is strict, so column 0 and
    // row 0 lie wholly outside: at (0, 540) dx is -1 and the sum is exactly 1. At (1919, 540) dx
    // is about 0.999, which is inside.
    const double dx = (x - kWidth / 2.0) / (kWidth / 2.0), dy = (y - kHeight / 2.0) / (kHeight / 2.0);
    return dx * dx + dy * dy < 1.0;
}

void FillPattern(DibSection* p, DWORD nSeed)
{
    auto* pPixels = reinterpret_cast<DWORD*>(p->bits);
    // The product wraps in 32 bits and the mask clears the unused top byte: with seed 7, i = 1
    // gives 0x9E3779B8 and stores 0x3779B8. A 32-bit row has no padding, so one running index
    // covers the picture.
    for (int i = 0; i < kWidth * kHeight; ++i)
        pPixels[i] = (DWORD(i) * 2654435761u + nSeed) & 0x00FFFFFF;
}

struct Pictures {
    DibSection* pSource = DsCreate(kWidth, kHeight, 32);
    DibSection* pDest = DsCreate(kWidth, kHeight, 32);
    DibSection* pMask = DsCreate(kWidth, kHeight, 1);
    Pictures()
    {
        FillPattern(pSource, 7);
        FillPattern(pDest, 99);
        // One-bit rows are padded to whole 32-bit words: 1920 pixels take 60 words, or 240 bytes.
        const int nStride = ((kWidth + 31) / 32) * 4;
        // Row y goes to stored row kHeight - 1 - y because the rows run bottom-up, and the
        // leftmost pixel is the highest bit of its byte: x = 10 sets 0x20 in byte 1. Bits are only
        // ever or-ed in, so the mask has to start out zeroed.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (InShape(x, y))
                    pMask->bits[(kHeight - 1 - y) * nStride + x / 8] |= BYTE(0x80 >> (x % 8));
    }
    ~Pictures()
    {
        DsDeleteDIBS(pSource);
        DsDeleteDIBS(pDest);
        DsDeleteDIBS(pMask);
    }
};

Pictures& Dibs()
{
    // Built on the first call, from main, and destroyed after main returns, so references to it
    // stay valid throughout main.
    static Pictures s_pictures;
    return s_pictures;
}

// The vectors own the pixels and the pixman images only point into them, so the vectors must not
// be resized while the images exist. The destructor body drops the images before the vectors are
// freed.
struct PixmanPictures {
    std::vector<uint32_t> arrSource = std::vector<uint32_t>(std::size_t(kWidth) * kHeight);
    std::vector<uint32_t> arrDest = std::vector<uint32_t>(std::size_t(kWidth) * kHeight);
    std::vector<uint32_t> arrMask = std::vector<uint32_t>(std::size_t((kWidth + 31) / 32) * kHeight);
    pixman_image_t* pSource = nullptr;
    pixman_image_t* pDest = nullptr;
    pixman_image_t* pMask = nullptr;
    pixman_image_t* pLevel = nullptr;
    PixmanPictures()
    {
        for (std::size_t i = 0; i < arrSource.size(); ++i) {
            // Here i counts from the top row, while in FillPattern it counts from the bottom one.
            // The reset step in main overwrites both arrays in matching order before each
            // comparison.
            arrSource[i] = (uint32_t(i) * 2654435761u + 7) & 0x00FFFFFF;
            arrDest[i] = (uint32_t(i) * 2654435761u + 99) & 0x00FFFFFF;
        }
        const int nWords = (kWidth + 31) / 32;
        // pixman's a1 holds the leftmost pixel in the lowest bit of each word here.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (InShape(x, y))
                    arrMask[std::size_t(y) * nWords + x / 32] |= 1u << (x % 32);
        // x8r8g8b8 carries no alpha, so pixman treats the source as opaque and OVER through a set
        // mask bit becomes a plain copy. Strides are given in bytes.
        pSource = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, arrSource.data(), kWidth * 4);
        pDest = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, arrDest.data(), kWidth * 4);
        pMask = pixman_image_create_bits(PIXMAN_a1, kWidth, kHeight, arrMask.data(), nWords * 4);
        // Channels are 16 bits wide: 0x8080 is 128 * 257, the 8-bit level 128 passed to
        // DsSpecialBlend. Used as a mask, only its alpha counts.
        const pixman_color_t level{0, 0, 0, 0x8080};
        pLevel = pixman_image_create_solid_fill(&level);
    }
    ~PixmanPictures()
    {
        for (pixman_image_t* p : {pSource, pDest, pMask, pLevel})
            pixman_image_unref(p);
    }
};

PixmanPictures& Pixman()
{
    static PixmanPictures s_pictures;
    return s_pictures;
}

// The colour bytes of a library picture (bottom-up rows) and a pixman one (top-down rows).
bool SameColours(const DibSection* pDib, const uint32_t* pPixman, int nWidth, int nHeight, int nTolerance)
{
    const auto* pRows = reinterpret_cast<const DWORD*>(pDib->bits);
    for (int y = 0; y < nHeight; ++y) {
        // Pairs pixman's row y with the library's stored row nHeight - 1 - y. Both pictures must
        // have rows of exactly nWidth pixels, without padding.
        const DWORD* pRow = pRows + std::size_t(nHeight - 1 - y) * nWidth;
        const uint32_t* pOther = pPixman + std::size_t(y) * nWidth;
        for (int x = 0; x < nWidth; ++x)
            for (int shift = 0; shift < 24; shift += 8) {
                // Shifts 0, 8 and 16 compare the three colour bytes and skip the unused top one.
                // With a tolerance of 1, 0x80 against 0x81 passes, while 0x80 against 0x82 prints
                // that pixel and ends the comparison.
                const int a = int((pRow[x] >> shift) & 0xFF), b = int((pOther[x] >> shift) & 0xFF);
                if (a - b > nTolerance || b - a > nTolerance) {
                    std::printf("  (%d, %d): %06x against %06x\n", x, y, unsigned(pRow[x] & 0xFFFFFF), unsigned(pOther[x] & 0xFFFFFF));
                    return false;
                }
            }
    }
    return true;
}

}  // namespace

int main()
{
    benchcompare::CBenchReport report("dibs");
    Pictures& dibs = Dibs();
    PixmanPictures& pixman = Pixman();
    // The library's rows run bottom-up: its source picture is pixman's turned upside down.
    auto reset = [&] {
        // Restores the destinations as well as the sources; otherwise a case would start from the
        // previous one's result, and a copy that did nothing could still match.
        FillPattern(dibs.pSource, 7);
        FillPattern(dibs.pDest, 99);
        auto* pSource = reinterpret_cast<DWORD*>(dibs.pSource->bits);
        auto* pDest = reinterpret_cast<DWORD*>(dibs.pDest->bits);
        for (int y = 0; y < kHeight; ++y) {
            std::memcpy(pixman.arrSource.data() + std::size_t(y) * kWidth, pSource + std::size_t(kHeight - 1 - y) * kWidth, kWidth * 4);
            std::memcpy(pixman.arrDest.data() + std::size_t(y) * kWidth, pDest + std::size_t(kHeight - 1 - y) * kWidth, kWidth * 4);
        }
    };
    DibSection* pSmall = nullptr;
    pixman_image_t* pSmallPixman = nullptr;
    pixman_transform_t scale;
    // A pixman transform maps destination coordinates to source ones, so the factor is 1920 / 1280
    // = 1.5 and not its inverse. The centre of destination pixel 2, at 2.5, lands on 3.75, in
    // source pixel 3.
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(double(kWidth) / kSmallWidth),
                                pixman_double_to_fixed(double(kHeight) / kSmallHeight));
    struct Case {
        const char* pszWork;
        const char* pszReference;
        std::function<void()> ours, theirs;
        std::function<bool()> same;
    };
    const Case cases[] = {
        {"DsBitBlt SRCCOPY 1920x1080", "pixman SRC",
         [&] { (void)DsBitBlt(dibs.pDest, 0, 0, kWidth, kHeight, dibs.pSource, 0, 0, SRCCOPY); },
         [&] {
             pixman_image_composite32(PIXMAN_OP_SRC, pixman.pSource, nullptr, pixman.pDest, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
         },
         [&] { return SameColours(dibs.pDest, pixman.arrDest.data(), kWidth, kHeight, 0); }},
        {"DsMaskBlt through a 1-bit mask", "pixman OVER with an a1 mask",
         [&] {
             (void)DsMaskBlt(dibs.pDest, 0, 0, kWidth, kHeight, dibs.pSource, 0, 0, dibs.pMask, 0, 0,
                             MAKEROP4(SRCCOPY, kKeepDest));
         },
         [&] {
             pixman_image_composite32(PIXMAN_OP_OVER, pixman.pSource, pixman.pMask, pixman.pDest, 0, 0, 0, 0, 0, 0, kWidth,
                                      kHeight);
         },
         [&] { return SameColours(dibs.pDest, pixman.arrDest.data(), kWidth, kHeight, 0); }},
        {"DsSpecialBlend at one half", "pixman OVER at one half",
         [&] { (void)DsSpecialBlend(dibs.pDest, 0, 0, kWidth, kHeight, dibs.pSource, 0, 0, 128); },
         [&] {
             // The solid image acts as the mask, weighting the source by 128/255: source 200 over
             // destination 100 gives about 150. The result depends on the old destination, so
             // repeated runs keep moving it towards the source.
             pixman_image_composite32(PIXMAN_OP_OVER, pixman.pSource, pixman.pLevel, pixman.pDest, 0, 0, 0, 0, 0, 0, kWidth,
                                      kHeight);
         },
         [&] { return SameColours(dibs.pDest, pixman.arrDest.data(), kWidth, kHeight, 1); }},
        {"DsResizeBitmapToNewSize to 1280x720", "pixman nearest scale",
         [&] {
             // Each run frees the picture of the run before. The last one stays for the comparison
             // and is freed at the end of main.
             if (pSmall)
                 DsDeleteDIBS(pSmall);
             pSmall = DsResizeBitmapToNewSize(dibs.pSource, kSmallWidth, kSmallHeight);
         },
         [&] {
             // Like the library, each resize makes its new picture.
             if (pSmallPixman)
                 pixman_image_unref(pSmallPixman);
             // With no bits given, pixman allocates the pixels itself and frees them with the
             // image.
             pSmallPixman = pixman_image_create_bits(PIXMAN_x8r8g8b8, kSmallWidth, kSmallHeight, nullptr, 0);
             pixman_image_set_transform(pixman.pSource, &scale);
             pixman_image_set_filter(pixman.pSource, PIXMAN_FILTER_NEAREST, nullptr, 0);
             pixman_image_composite32(PIXMAN_OP_SRC, pixman.pSource, nullptr, pSmallPixman, 0, 0, 0, 0, 0, 0, kSmallWidth,
                                      kSmallHeight);
             // The transform and filter stay set on the shared source image. Without this reset,
             // the copy, mask and blend cases of the Cold pass would read it scaled.
             pixman_image_set_transform(pixman.pSource, nullptr);
             pixman_image_set_filter(pixman.pSource, PIXMAN_FILTER_FAST, nullptr, 0);
         },
         [&] {
             // Counts as a mismatch if either side has not made its picture yet.
             return pSmall && pSmallPixman &&
                    SameColours(pSmall, pixman_image_get_data(pSmallPixman), kSmallWidth, kSmallHeight, 0);
         }},
    };
    for (benchcompare::Cache cache : {benchcompare::Cache::Hot, benchcompare::Cache::Cold}) {
        for (const Case& c : cases) {
            // Done outside the timed closures and once per case, not between the runs inside
            // Compare.
            reset();
            benchcompare::Work work;
            work.strWork = c.pszWork;
            work.strReference = c.pszReference;
            work.cache = cache;
            report.Compare(work, c.ours, c.theirs, c.same);
        }
    }
    if (pSmall)
        DsDeleteDIBS(pSmall);
    if (pSmallPixman)
        pixman_image_unref(pSmallPixman);
    return report.ExitStatus();
}
