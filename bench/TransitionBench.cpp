// Slide transitions on 1280x720 32-bit pictures: one mid-transition frame of the newsflash and
// of push left, each alternated with pixman drawing the same frame, hot and cold; then every
// effect swept from its begin to its last frame, frame by frame, as a rate with no peer.

#include <pixman.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>
#include <utility>

#include "bench/BenchCompare.h"
#include "dibs/DibsExports.h"
#include "plugins/transition/RizivazaroExports.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kNewsflash = 23;
constexpr int kPushLeft = 25;
constexpr int kNewsflashMidFrame = 179;
constexpr int kPushLeftMidFrame = kWidth / 2 - 1;

void FillPattern(DibSection* p, std::uint32_t nSeed)
{
    auto* pPixels = reinterpret_cast<std::uint32_t*>(p->bits);
    for (int i = 0; i < kWidth * kHeight; ++i)
        pPixels[i] = (std::uint32_t(i) * 2654435761u + nSeed) & 0x00FFFFFF;
}

struct CTransition {
    DibSection* pDest = DsCreate(kWidth, kHeight, 32);
    DibSection* pOld = DsCreate(kWidth, kHeight, 32);
    DibSection* pNew = DsCreate(kWidth, kHeight, 32);
    TransState state;
    CTransition()
    {
        FillPattern(pOld, 7);
        FillPattern(pNew, 99);
        state.pDestination = pDest;
        state.pOld = pOld;
        state.pNew = pNew;
    }
    ~CTransition()
    {
        DsDeleteDIBS(pDest);
        DsDeleteDIBS(pOld);
        DsDeleteDIBS(pNew);
    }
    void Begin(int nEffect)
    {
        state.transition.wEffect = std::uint16_t(nEffect);
        state.transition.wDuration = 100;
        BeginTrans(&state);
    }
    void Draw(int nFrame)
    {
        state.nCurrentFrame = nFrame;
        DrawTransFrame(&state);
    }
};

pixman_image_t* PixmanOver(DibSection* p)
{
    // The same memory, rows in their stored order, as the newsflash counts them.
    return pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, reinterpret_cast<uint32_t*>(p->bits),
                                    kWidth * 4);
}

// pixman's way to the same frames: the turned and scaled new picture through an affine
// transform with nearest sampling, and push left as two plain copies.
struct CPixmanTransition {
    CTransition pictures;
    pixman_image_t* pDest = PixmanOver(pictures.pDest);
    pixman_image_t* pOld = PixmanOver(pictures.pOld);
    pixman_image_t* pNew = PixmanOver(pictures.pNew);
    ~CPixmanTransition()
    {
        pixman_image_unref(pDest);
        pixman_image_unref(pOld);
        pixman_image_unref(pNew);
    }
    void Newsflash(int n)
    {
        const double k = n / 360.0;
        const int sw = int(n * kWidth / 360.0), sh = int(n * kHeight / 360.0);
        const double theta = std::numbers::pi * int(360.0 * std::pow(k, 0.4)) / 180.0;
        const double s = std::sin(theta), c = std::cos(theta), fx = double(kWidth) / sw, fy = double(kHeight) / sh;
        const int bw = int(std::min<double>(kWidth, std::max(std::fabs(c * sw + s * sh), std::fabs(c * sw - s * sh))));
        const int bh = int(std::min<double>(kHeight, std::max(std::fabs(s * sw - c * sh), std::fabs(c * sh + s * sw))));
        const double xc = kWidth / 2, yc = kHeight / 2;
        pixman_f_transform f;
        pixman_f_transform_init_identity(&f);
        // Pixel centres map to the library's source positions plus half a pixel.
        f.m[0][0] = c * fy, f.m[0][1] = s * fx, f.m[0][2] = xc - (xc + 0.5) * c * fy - (yc + 0.5) * s * fx + 0.5;
        f.m[1][0] = -s * fx, f.m[1][1] = c * fy, f.m[1][2] = yc + (xc + 0.5) * s * fx - (yc + 0.5) * c * fy + 0.5;
        pixman_transform t;
        pixman_transform_from_pixman_f_transform(&t, &f);
        pixman_image_set_transform(pNew, &t);
        pixman_image_set_filter(pNew, PIXMAN_FILTER_NEAREST, nullptr, 0);
        pixman_image_composite32(PIXMAN_OP_OVER, pNew, nullptr, pDest, int(xc) - bw / 2, int(yc) - bh / 2, 0, 0,
                                 int(xc) - bw / 2, int(yc) - bh / 2, bw / 2 * 2, bh / 2 * 2);
        pixman_image_set_transform(pNew, nullptr);
    }
    void PushLeft(int n)
    {
        pixman_image_composite32(PIXMAN_OP_SRC, pOld, nullptr, pDest, n, 0, 0, 0, 0, 0, kWidth - n, kHeight);
        pixman_image_composite32(PIXMAN_OP_SRC, pNew, nullptr, pDest, 0, 0, 0, 0, kWidth - n, 0, n, kHeight);
    }
};

// The pattern's colour of pixel i is a bijection of i modulo 2^24, so a colour names the pixel of
// the new picture it was copied from; a destination pixel still holding its old colour is old.
struct CSource {
    bool bNew = false;
    int x = -1, y = -1;
};

std::uint32_t InverseOf(std::uint32_t k)
{
    std::uint32_t inv = k;  // Newton's steps double the correct low bits each time.
    for (int i = 0; i < 5; ++i)
        inv *= 2 - k * inv;
    return inv;
}

CSource SourceOf(std::uint32_t nColour, int nDestination)
{
    constexpr std::uint32_t kFactor = 2654435761u;
    if (nColour == ((std::uint32_t(nDestination) * kFactor + 7) & 0xFFFFFF))
        return {false, nDestination % kWidth, nDestination / kWidth};
    static const std::uint32_t s_nInverse = InverseOf(kFactor);
    const std::uint32_t i = ((nColour - 99) * s_nInverse) & 0xFFFFFF;
    if (i < std::uint32_t(kWidth * kHeight))
        return {true, int(i % kWidth), int(i / kWidth)};
    return {};
}

bool OnBorder(const CSource& s) { return s.x == 0 || s.y == 0 || s.x == kWidth - 1 || s.y == kHeight - 1; }

// Whether two frames agree within nReach pixels of source position: every pixel that differs
// was copied from new-picture pixels at most nReach apart in each direction, or one side kept the
// old picture where the other took a pixel on the new picture's border. Prints what it found.
bool Agree(const char* pszWhat, const DibSection* a, const DibSection* b, int nReach)
{
    const auto* pa = reinterpret_cast<const std::uint32_t*>(a->bits);
    const auto* pb = reinterpret_cast<const std::uint32_t*>(b->bits);
    int nSame = 0, nOutside = 0;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        if ((pa[i] & 0xFFFFFF) == (pb[i] & 0xFFFFFF)) {
            ++nSame;
            continue;
        }
        const CSource sa = SourceOf(pa[i] & 0xFFFFFF, i), sb = SourceOf(pb[i] & 0xFFFFFF, i);
        bool bNear = false;
        if (sa.bNew && sb.bNew)
            bNear = std::abs(sa.x - sb.x) <= nReach && std::abs(sa.y - sb.y) <= nReach;
        else if (sa.bNew != sb.bNew)
            bNear = OnBorder(sa.bNew ? sa : sb);
        if (!bNear && nOutside < 8)
            std::printf("  %d,%d: %d(%d,%d) vs %d(%d,%d)\n", i % kWidth, i / kWidth, sa.bNew, sa.x, sa.y, sb.bNew, sb.x, sb.y);
        nOutside += !bNear;
    }
    std::printf("%-10s frames agree on %.4f of the pixels; the rest within %d source pixel(s): %s\n", pszWhat,
                double(nSame) / (kWidth * kHeight), nReach, nOutside ? "NO" : "yes");
    return nOutside == 0;
}

// Every effect from its begin, each frame drawn in turn up to the last.
double SweepEveryEffect()
{
    CTransition t;
    double dTotal = 0;
    long nTotalFrames = 0;
    std::printf("%-6s %6s %8s %10s %12s\n", "effect", "drawn", "frames", "seconds", "frames/s");
    for (int nEffect = 0; nEffect < kTransEffectCount; ++nEffect) {
        const auto start = std::chrono::steady_clock::now();
        t.Begin(nEffect);
        const int nFrames = t.state.nFrameCount, nDrawn = t.state.transition.wEffect;
        for (int i = 0; i < nFrames; ++i)
            t.Draw(i);
        EndTrans(&t.state);
        const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        dTotal += dSeconds;
        nTotalFrames += nFrames;
        std::printf("%-6d %6d %8d %10.3f %12.1f\n", nEffect, nDrawn, nFrames, dSeconds, nFrames / dSeconds);
    }
    std::printf("sweep of all %d effects: %.2f s\n", kTransEffectCount, dTotal);
    return dTotal > 0 ? nTotalFrames / dTotal : 0;
}

}  // namespace

int main()
{
    using benchcompare::Cache;
    benchcompare::CBenchReport report("transition");
    CTransition ours;
    CPixmanTransition theirs;
    // Both destinations start from the old picture, as a transition's first frame finds them.
    auto start = [&](int nEffect) {
        ours.Begin(nEffect);
        DsBitBlt(ours.pDest, 0, 0, kWidth, kHeight, ours.pOld, 0, 0, SRCCOPY);
        DsBitBlt(theirs.pictures.pDest, 0, 0, kWidth, kHeight, theirs.pictures.pOld, 0, 0, SRCCOPY);
    };
    struct Case {
        const char* pszWork;
        const char* pszReference;
        int nEffect;
        std::function<void()> ours, theirs;
        // How far apart the two may pick their source pixels; see Agree.
        int nReach;
    };
    const Case cases[] = {
        // pixman rounds the source position down where the newsflash truncates its offset from
        // the centre toward it, so left of and above the centre the two pick neighbouring pixels.
        {"newsflash, mid frame 1280x720", "pixman OVER, affine nearest", kNewsflash,
         [&] { ours.Draw(kNewsflashMidFrame); }, [&] { theirs.Newsflash(kNewsflashMidFrame + 1); }, 1},
        {"push left, mid frame 1280x720", "pixman SRC, two copies", kPushLeft, [&] { ours.Draw(kPushLeftMidFrame); },
         [&] { theirs.PushLeft(kPushLeftMidFrame + 1); }, 0},
    };
    for (Cache cache : {Cache::Hot, Cache::Cold}) {
        for (const Case& c : cases) {
            start(c.nEffect);
            benchcompare::Work work;
            work.strWork = c.pszWork;
            work.strReference = c.pszReference;
            work.cache = cache;
            report.Compare(work, c.ours, c.theirs,
                           [&] { return Agree(c.pszWork, ours.pDest, theirs.pictures.pDest, c.nReach); });
        }
    }
    benchcompare::Work sweep;
    sweep.strWork = "every effect, begin to last frame";
    report.Record(sweep, SweepEveryEffect(), "frames/s");
    return report.ExitStatus();
}
