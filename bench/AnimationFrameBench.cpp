// One effect frame at 1280 x 720: the middle frame of a fly-in from the left and of a fade, over
// a line of text (anti-aliased alpha map) and over a picture (rounded, opaque alpha map), drawn
// by Animation.dll into the composition and, alternately, composed with cairo the way a program
// without the library would: the image through its alpha map at the same position, the fade
// through a group painted with the frame's alpha. Before timing the two compositions are
// compared from the same background; cairo rounds the masked blend (and the group's alpha) in
// separate steps, so a channel may differ by kTolerance.

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "animation/AnimationRecords.h"
#include "animation/EffectCode.h"
#include "bench/BenchCompare.h"
#include "dibs/DibsExports.h"
#include "plugins/animation/AnimationExports.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kTolerance = 2;
constexpr int kFly = 12;
constexpr int kFade = 20;
constexpr DWORD kFromLeft = 2;
constexpr LONG kSpeed = 100;  // 1 s

int StrideOf(const DibSection* p)
{
    const BITMAPINFOHEADER& h = p->info->bmiHeader;
    return ((h.biBitCount * h.biWidth + 31) / 32) * 4;
}
int WidthOf(const DibSection* p) { return int(p->info->bmiHeader.biWidth); }
int HeightOf(const DibSection* p) { return int(p->info->bmiHeader.biHeight); }

// cairo surfaces over the pictures' own memory. The rows are stored bottom-up, so cairo sees
// every picture upside down; drawing flipped pictures at flipped positions gives the same pixels.
cairo_surface_t* SurfaceOver(const DibSection* p, cairo_format_t format)
{
    return cairo_image_surface_create_for_data(p->bits, format, WidthOf(p), HeightOf(p), StrideOf(p));
}

void FillBackground(DibSection* p)
{
    auto* pPixels = reinterpret_cast<std::uint32_t*>(p->bits);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pPixels[std::size_t(y) * kWidth + x] = (std::uint32_t(x * 255 / kWidth) << 16) |
                                                   (std::uint32_t(y * 255 / kHeight) << 8) | 0x80;
}

// A line of text: a flat colour under the glyphs' coverage.
void MakeText(DibSection* pImage, DibSection* pAlpha)
{
    auto* pPixels = reinterpret_cast<std::uint32_t*>(pImage->bits);
    for (int i = 0; i < WidthOf(pImage) * HeightOf(pImage); ++i)
        pPixels[i] = 0x00102060;
    std::memset(pAlpha->bits, 0, std::size_t(StrideOf(pAlpha)) * HeightOf(pAlpha));
    cairo_surface_t* pSurface = SurfaceOver(pAlpha, CAIRO_FORMAT_A8);
    cairo_t* cr = cairo_create(pSurface);
    // Upside down, as the rows are stored.
    cairo_translate(cr, 0, HeightOf(pAlpha));
    cairo_scale(cr, 1, -1);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 72);
    cairo_move_to(cr, 10, 90);
    cairo_show_text(cr, "Effects frame by frame");
    cairo_destroy(cr);
    cairo_surface_flush(pSurface);
    cairo_surface_destroy(pSurface);
}

// A picture: colour waves and grain, with rounded corners in its alpha map.
void MakePicture(DibSection* pImage, DibSection* pAlpha)
{
    const int w = WidthOf(pImage), h = HeightOf(pImage);
    auto* pPixels = reinterpret_cast<std::uint32_t*>(pImage->bits);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int r = int(127 + 127 * std::sin(x * 0.031)), g = int(127 + 127 * std::sin(y * 0.047 + x * 0.01));
            const int b = int((std::uint32_t(x * 7 + y * 13) * 2654435761u) >> 24);
            pPixels[std::size_t(y) * w + x] = (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
        }
    std::memset(pAlpha->bits, 0, std::size_t(StrideOf(pAlpha)) * HeightOf(pAlpha));
    cairo_surface_t* pSurface = SurfaceOver(pAlpha, CAIRO_FORMAT_A8);
    cairo_t* cr = cairo_create(pSurface);
    const double dRadius = 40;
    cairo_new_sub_path(cr);
    cairo_arc(cr, w - dRadius, dRadius, dRadius, -M_PI / 2, 0);
    cairo_arc(cr, w - dRadius, h - dRadius, dRadius, 0, M_PI / 2);
    cairo_arc(cr, dRadius, h - dRadius, dRadius, M_PI / 2, M_PI);
    cairo_arc(cr, dRadius, dRadius, dRadius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(pSurface);
    cairo_surface_destroy(pSurface);
}

// One target of the show: its pictures, its place, and the action and frame state that animate it.
struct CTarget {
    DibSection* pImage;
    DibSection* pAlpha;
    POINT ptAt;
    SXAnimationParam action;
    AniFrameState frame{};

    CTarget(int w, int h, POINT pt, bool bText) : pImage(DsCreate(w, h, 32)), pAlpha(DsCreate(w, h, 8)), ptAt(pt)
    {
        if (bText)
            MakeText(pImage, pAlpha);
        else
            MakePicture(pImage, pAlpha);
    }
    ~CTarget()
    {
        DsDeleteDIBS(pImage);
        DsDeleteDIBS(pAlpha);
    }
    CTarget(const CTarget&) = delete;
    CTarget& operator=(const CTarget&) = delete;

    // The effect begun and set to its middle frame, drawing into the composition.
    void Begin(int nIndex, DWORD dwOption, DibSection* pDest)
    {
        frame = AniFrameState{};
        action.pFrames = &frame;
        action.nFrameCount = 1;
        action.build.effect.dwEffect = MakeEffectCode(kEffectEntrance, nIndex);
        action.build.effect.dwOption = dwOption;
        action.build.effect.nSpeed = kSpeed;
        frame.pOwner = &action;
        frame.pBuild = &action.build;
        frame.pDestination = pDest;
        frame.pStartImage = frame.pEndImage = pImage;
        frame.pStartAlpha = frame.pEndAlpha = pAlpha;
        frame.nStartX = frame.nEndX = ptAt.x;
        frame.nStartY = frame.nEndY = ptAt.y;
        BeginAni(&frame);
        InitAniStartTime(&action);
        frame.nCurrentFrame = frame.nFrameCount / 2 - 1;
    }
    double Progress() const { return double(frame.nCurrentFrame + 1) / frame.nFrameCount; }
};

// The same frame, composed with cairo over the reference composition.
class CCairoFrame {
public:
    explicit CCairoFrame(DibSection* pDest) : m_pSurface(SurfaceOver(pDest, CAIRO_FORMAT_RGB24)) {}
    ~CCairoFrame() { cairo_surface_destroy(m_pSurface); }
    CCairoFrame(const CCairoFrame&) = delete;
    CCairoFrame& operator=(const CCairoFrame&) = delete;

    // The image through its map with its top-left at (x, y), under a level of 0..1.
    void Draw(const CTarget& target, int x, int y, double dLevel)
    {
        cairo_surface_t* pImage = SurfaceOver(target.pImage, CAIRO_FORMAT_RGB24);
        cairo_surface_t* pMask = SurfaceOver(target.pAlpha, CAIRO_FORMAT_A8);
        const int w = WidthOf(target.pImage), h = HeightOf(target.pImage);
        const int yFlipped = kHeight - y - h;
        cairo_t* cr = cairo_create(m_pSurface);
        cairo_rectangle(cr, x, yFlipped, w, h);
        cairo_clip(cr);
        if (dLevel < 1)
            cairo_push_group(cr);
        cairo_set_source_surface(cr, pImage, x, yFlipped);
        cairo_mask_surface(cr, pMask, x, yFlipped);
        if (dLevel < 1) {
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, dLevel);
        }
        cairo_destroy(cr);
        cairo_surface_flush(m_pSurface);
        cairo_surface_destroy(pMask);
        cairo_surface_destroy(pImage);
    }

private:
    cairo_surface_t* m_pSurface;
};

// The fly-in's place at its progress: from beyond the left edge to its own place.
int FlyX(const CTarget& target)
{
    const double xOff = -WidthOf(target.pImage);
    return int(std::lround(xOff + (target.ptAt.x - xOff) * target.Progress()));
}

bool SameWithin(const char* pszWork, const DibSection* a, const DibSection* b)
{
    const auto* pA = reinterpret_cast<const std::uint8_t*>(a->bits);
    const auto* pB = reinterpret_cast<const std::uint8_t*>(b->bits);
    int nWorst = 0;
    for (std::size_t i = 0; i < std::size_t(kWidth) * kHeight * 4; ++i)
        if (i % 4 != 3)
            nWorst = std::max(nWorst, std::abs(int(pA[i]) - int(pB[i])));
    if (nWorst > kTolerance)
        std::printf("%s: channels differ by up to %d\n", pszWork, nWorst);
    return nWorst <= kTolerance;
}

}  // namespace

int main()
{
    using benchcompare::Cache;
    benchcompare::CBenchReport report("animation frame");
    DibSection* pBackground = DsCreate(kWidth, kHeight, 32);
    DibSection* pOurs = DsCreate(kWidth, kHeight, 32);
    DibSection* pTheirs = DsCreate(kWidth, kHeight, 32);
    FillBackground(pBackground);
    CTarget text(1000, 120, POINT{140, 80}, /*bText=*/true);
    CTarget picture(480, 360, POINT{400, 300}, /*bText=*/false);
    CCairoFrame cairoFrame(pTheirs);
    const std::size_t nBytes = std::size_t(kWidth) * kHeight * 4;
    auto restore = [&] {
        std::memcpy(pOurs->bits, pBackground->bits, nBytes);
        std::memcpy(pTheirs->bits, pBackground->bits, nBytes);
    };
    struct Case {
        const char* pszWork;
        CTarget* pTarget;
        int nIndex;
        DWORD dwOption;
    };
    const Case cases[] = {
        {"fly in from the left, text, mid frame 1280x720", &text, kFly, kFromLeft},
        {"fly in from the left, picture, mid frame 1280x720", &picture, kFly, kFromLeft},
        {"fade, text, mid frame 1280x720", &text, kFade, 0},
        {"fade, picture, mid frame 1280x720", &picture, kFade, 0},
    };
    for (Cache cache : {Cache::Hot, Cache::Cold}) {
        for (const Case& c : cases) {
            CTarget& target = *c.pTarget;
            target.Begin(c.nIndex, c.dwOption, pOurs);
            const bool bFly = c.nIndex == kFly;
            auto ours = [&] { DrawAniFrame(&target.frame); };
            auto theirs = [&] {
                if (bFly)
                    cairoFrame.Draw(target, FlyX(target), target.ptAt.y, 1.0);
                else
                    cairoFrame.Draw(target, target.ptAt.x, target.ptAt.y, std::lround(target.Progress() * 255) / 255.0);
            };
            benchcompare::Work work;
            work.strWork = c.pszWork;
            work.strReference = bFly ? "cairo, image through its mask" : "cairo, masked group painted with alpha";
            work.cache = cache;
            report.Compare(work, ours, theirs, [&] {
                restore();
                ours();
                theirs();
                return SameWithin(c.pszWork, pOurs, pTheirs);
            });
        }
    }
    DsDeleteDIBS(pBackground);
    DsDeleteDIBS(pOurs);
    DsDeleteDIBS(pTheirs);
    return report.ExitStatus();
}
