// The effects that keep tables or read pixels directly, built with AddressSanitizer: bars on
// pictures with more lines than a fixed table of 8192 would hold, and the newsflash on odd
// sizes at every depth.

#include <gtest/gtest.h>

#include "dibs/DibsExports.h"
#include "plugins/transition/RizivazaroExports.h"

namespace {

struct CPictures {
    DibSection* pDest;
    DibSection* pOld;
    DibSection* pNew;
    TransState state;
    CPictures(int W, int H, int nBits)
        : pDest(DsCreate(W, H, WORD(nBits))), pOld(DsCreate(W, H, WORD(nBits))), pNew(DsCreate(W, H, WORD(nBits)))
    {
        state.pDestination = pDest;
        state.pOld = pOld;
        state.pNew = pNew;
    }
    ~CPictures()
    {
        DsDeleteDIBS(pDest);
        DsDeleteDIBS(pOld);
        DsDeleteDIBS(pNew);
    }
    void Run(int nEffect, int nStep)
    {
        state.transition.wEffect = std::uint16_t(nEffect);
        ASSERT_EQ(BeginTrans(&state), 0);
        for (int i = 0; i < state.nFrameCount; i += nStep) {
            state.nCurrentFrame = i;
            DrawTransFrame(&state);
        }
        state.nCurrentFrame = state.nFrameCount - 1;
        DrawTransFrame(&state);
        EXPECT_EQ(EndTrans(&state), 0);
    }
};

TEST(TransitionMemory, BarsOnMoreLinesThanAFixedTableHolds)
{
    CPictures tall(2, 10000, 8);
    tall.Run(28, 997);
    CPictures wide(12000, 1, 8);
    wide.Run(29, 1201);
    CPictures small(5, 300, 8);
    small.Run(28, 1);
}

TEST(TransitionMemory, NewsflashOnOddSizesAtEveryDepth)
{
    for (const int nBits : {8, 16, 24, 32})
        for (const auto& size : {std::pair{33, 17}, std::pair{1, 9}, std::pair{7, 1}, std::pair{101, 77}}) {
            CPictures pictures(size.first, size.second, nBits);
            pictures.Run(23, 7);
        }
}

}  // namespace
