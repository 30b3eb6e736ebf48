#include "platform/gdi/GlyphBlend.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The text output's rule for one channel, written out on its own.
int BlendChannel(int d, int t, int c)
{
    if (c == 255)
        return t;
    return d + ((t - d) * c + 127) / 255;
}

DWORD Expected(DWORD dwDest, int c, DWORD dwColor)
{
    DWORD out = dwDest & 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8)
        out |= DWORD(BlendChannel(int((dwDest >> shift) & 0xFF), int((dwColor >> shift) & 0xFF), c)) << shift;
    return out;
}

}  // namespace

// Every destination channel value under every coverage, for every text colour channel value,
// with the spare byte varied; the row's odd length takes the last pixels through the tail.
TEST(GlyphBlend, RowMatchesTheRuleForEveryValue)
{
    constexpr int kCount = 256 * 256 - 1;
    std::vector<DWORD> arrDest(kCount), arrExpected(kCount);
    std::vector<BYTE> arrCoverage(kCount);
    for (int t = 0; t < 256; ++t) {
        const DWORD dwColor = DWORD(t) | (DWORD(255 - t) << 8) | (DWORD((t * 3) & 0xFF) << 16);
        for (int i = 0; i < kCount; ++i) {
            const DWORD d = DWORD(i >> 8), c = DWORD(i & 0xFF);
            arrDest[i] = d | ((255 - d) << 8) | (((d * 7) & 0xFF) << 16) | ((c ^ 0x5A) << 24);
            arrCoverage[i] = BYTE(c);
            arrExpected[i] = Expected(arrDest[i], int(c), dwColor);
        }
        BlendCoverageRow(arrDest.data(), arrCoverage.data(), kCount, dwColor);
        for (int i = 0; i < kCount; ++i)
            ASSERT_EQ(arrDest[i], arrExpected[i]) << "colour " << std::hex << dwColor << " at " << std::dec << i;
    }
}
