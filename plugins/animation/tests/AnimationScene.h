/*
 * Builds pictures in memory, plays an effect over them and reads the pixels back for the tests.
 * CAniScene owns the pictures and wires them into its action and frame state. Begin writes the
 * effect into the shared build record and starts the frame, which fixes the frame count; Draw then
 * whitens the composition and draws one frame, and the checks scan the result. Begin has to come
 * before Draw and DrawLast, and a test that swaps a picture must keep the frame's pointers in step
 * with its owner.
 */
#pragma once
// The effects library as the show runner drives it: an action with one frame state whose start
// image is a red square (opaque alpha map) over a white 1280 x 720 composition. Pictures are
// made with Dibs, which the tests link; the library is called through its exports.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "animation/AnimationPath.h"
#include "animation/AnimationRecords.h"
#include "animation/EffectCode.h"
#include "dibs/DibsExports.h"
#include "plugins/animation/AnimationExports.h"

namespace anitest {

constexpr int kShowWidth = 1280;
constexpr int kShowHeight = 720;
// Colours are 0x00RRGGBB and are compared as whole 32-bit values, so the unused top byte has to be
// zero as well.
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kRed = 0x00FF0000;

struct DibDeleter {
    void operator()(DibSection* p) const { DsDeleteDIBS(p); }
};
using DibPtr = std::unique_ptr<DibSection, DibDeleter>;

// Rows are padded to a multiple of 4 bytes: 10 pixels of 8 bits give (80 + 31) / 32 = 3 words, 12
// bytes.
inline int StrideOf(const DibSection* p)
{
    const BITMAPINFOHEADER& h = p->info->bmiHeader;
    return ((h.biBitCount * h.biWidth + 31) / 32) * 4;
}
inline int WidthOf(const DibSection* p) { return int(p->info->bmiHeader.biWidth); }
inline int HeightOf(const DibSection* p) { return int(p->info->bmiHeader.biHeight); }
// Rows are stored bottom-up, so the top row is the last in memory: with a height of 100, y = 0
// lies 99 strides in.
inline BYTE* RowFromTop(const DibSection* p, int y) { return p->bits + std::ptrdiff_t(HeightOf(p) - 1 - y) * StrideOf(p); }
// For 32-bit pictures, with x and y inside them.
inline std::uint32_t& Pixel(const DibSection* p, int x, int y)
{
    return reinterpret_cast<std::uint32_t*>(RowFromTop(p, y))[x];
}

inline DibPtr Filled(int w, int h, std::uint32_t nColor)
{
    DibPtr p(DsCreate(w, h, 32));
    for (int y = 0; y < h; ++y)
        std::fill_n(&Pixel(p.get(), 0, y), w, nColor);
    return p;
}

// The name holds for the default value; tests pass 0 to get a fully clear map.
inline DibPtr Opaque(int w, int h, BYTE nAlpha = 255)
{
    DibPtr p(DsCreate(w, h, 8));
    for (int y = 0; y < h; ++y)
        std::memset(RowFromTop(p.get(), y), nAlpha, std::size_t(w));
    return p;
}

// The extent of the red pixels in the composition.
struct CRedBox {
    int nLeft = -1, nTop = -1, nRight = -1, nBottom = -1;  // inclusive; -1 when none
    long nCount = 0;
    bool IsEmpty() const { return nCount == 0; }
    double CentreX() const { return (nLeft + nRight) / 2.0; }
    double CentreY() const { return (nTop + nBottom) / 2.0; }
    // An empty box gives -1 - (-1) + 1 = 1 rather than 0, so test IsEmpty first.
    int Width() const { return nRight - nLeft + 1; }
};

// Blended pixels do not count, since the match is on the exact value. Rows run from the top down,
// so the bottom is simply the last row with a match.
inline CRedBox RedBoxOf(const DibSection* p)
{
    CRedBox box;
    for (int y = 0; y < HeightOf(p); ++y)
        for (int x = 0; x < WidthOf(p); ++x) {
            if (Pixel(p, x, y) != kRed)
                continue;
            box.nLeft = box.nCount ? std::min(box.nLeft, x) : x;
            box.nRight = box.nCount ? std::max(box.nRight, x) : x;
            box.nTop = box.nCount ? std::min(box.nTop, y) : y;
            box.nBottom = y;
            ++box.nCount;
        }
    return box;
}

class CAniScene {
public:
    static constexpr int kSquare = 100;
    static constexpr POINT kAt{400, 300};

    DibPtr pDest = Filled(kShowWidth, kShowHeight, kWhite);
    DibPtr pStart = Filled(kSquare, kSquare, kRed);
    DibPtr pAlpha = Opaque(kSquare, kSquare);
    SXAnimationParam action;
    std::vector<AniFrameState> arrFrames = std::vector<AniFrameState>(1);

    CAniScene()
    {
        action.pFrames = arrFrames.data();
        action.nFrameCount = 1;
        AniFrameState& f = Frame();
        f.pOwner = &action;
        f.pBuild = &action.build;
        f.pDestination = pDest.get();
        f.pStartImage = f.pEndImage = pStart.get();
        f.pStartAlpha = f.pEndAlpha = pAlpha.get();
        f.nStartX = f.nEndX = f.nRefX = kAt.x;
        f.nStartY = f.nEndY = f.nRefY = kAt.y;
    }
    // EndAni may have put new pictures in the end pointers, and those belong to no DibPtr, so they
    // are deleted here. While the pointers still equal pStart and pAlpha they are left alone, or
    // the pictures would be freed twice.
    ~CAniScene()
    {
        AniFrameState& f = Frame();
        if (f.pEndImage != pStart.get())
            DsDeleteDIBS(f.pEndImage);
        if (f.pEndAlpha != pAlpha.get())
            DsDeleteDIBS(f.pEndAlpha);
        DsDeleteDIBS(f.pWorkImage);
        DsDeleteDIBS(f.pWorkAlpha);
    }
    // The action and the frame hold pointers into this object, which a copy would leave aimed at
    // the original.
    CAniScene(const CAniScene&) = delete;
    CAniScene& operator=(const CAniScene&) = delete;

    AniFrameState& Frame() { return arrFrames[0]; }

    // Begins the effect; the speed in hundredths of a second.
    void Begin(DWORD dwClass, int nIndex, DWORD dwOption = 0, LONG nSpeed = 100)
    {
        action.build.effect.dwEffect = MakeEffectCode(dwClass, nIndex);
        action.build.effect.dwOption = dwOption;
        action.build.effect.nSpeed = nSpeed;
        // A fatal assertion returns from Begin alone; the calling test carries on with the failure
        // recorded.
        ASSERT_EQ(BeginAni(&Frame()), 1);
        ASSERT_EQ(InitAniStartTime(&action), 1);
    }
    int FrameCount() { return Frame().nFrameCount; }
    // The composition as the runner rebuilds it, then the frame drawn over it.
    void Draw(int nFrame)
    {
        for (int y = 0; y < kShowHeight; ++y)
            std::fill_n(&Pixel(pDest.get(), 0, y), kShowWidth, kWhite);
        Frame().nCurrentFrame = nFrame;
        ASSERT_EQ(DrawAniFrame(&Frame()), 1);
        ASSERT_EQ(Frame().nLastDrawn, nFrame);
    }
    void DrawLast() { Draw(FrameCount() - 1); }
    CRedBox Red() const { return RedBoxOf(pDest.get()); }
    // The composition shows the square exactly where it stands, and nothing else.
    bool ShowsSquareAt(POINT pt) const
    {
        for (int y = 0; y < kShowHeight; ++y) {
            const std::uint32_t* pRow = &Pixel(pDest.get(), 0, y);
            const bool bRowInside = y >= pt.y && y < pt.y + kSquare;
            for (int x = 0; x < kShowWidth; ++x) {
                const bool bInside = bRowInside && x >= pt.x && x < pt.x + kSquare;
                if (pRow[x] != (bInside ? kRed : kWhite))
                    return false;
            }
        }
        return true;
    }
    bool ShowsNothing() const
    {
        for (int y = 0; y < kShowHeight; ++y) {
            const std::uint32_t* pRow = &Pixel(pDest.get(), 0, y);
            if (std::find_if(pRow, pRow + kShowWidth, [](std::uint32_t n) { return n != kWhite; }) != pRow + kShowWidth)
                return false;
        }
        return true;
    }
};

}  // namespace anitest
