// The dissolve and the random bars: cells or lines of the new picture in a random order that
// is built once per process (the dissolve) or once per line count (the bars). Each frame draws
// the entries that are due since the last draw.

#include <algorithm>
#include <cmath>
#include <vector>

#include "plugins/transition/TransEffect.h"
#include "plugins/transition/TransRandom.h"

namespace rizivazaro {

namespace {

constexpr int kUnset = -1;

// A random order of 0..count-1: each i goes to the first free slot from a random start.
void BuildOrder(int* pOrder, int nCount)
{
    for (int i = 0; i < nCount; ++i)
        pOrder[i] = kUnset;
    SeedTransRandomFromTime();
    for (int i = 0; i < nCount; ++i) {
        int j = int(std::trunc(double(nCount) * TransRandom() / double(kTransRandMax)));
        if (j >= nCount)
            j = 0;
        while (pOrder[j] != kUnset)
            j = j + 1 == nCount ? 0 : j + 1;
        pOrder[j] = i;
    }
}

int g_dissolveOrder[kDissolveCells] = {kUnset};

// Sized to the line count: a picture may be taller or wider than any fixed table.
std::vector<int> g_lineOrder;
int g_nLineOrderCount = kUnset;

void PrepareLineOrder(int nCount)
{
    if (nCount == g_nLineOrderCount)
        return;
    if (nCount > int(g_lineOrder.size()))
        g_lineOrder.resize(std::size_t(nCount));
    BuildOrder(g_lineOrder.data(), nCount);
    g_nLineOrderCount = nCount;
}

// The entries due in this frame: from the last draw up to n - 1, within the order.
template <typename DrawEntry>
void DrawDue(const CFrame& f, int nOrderSize, DrawEntry drawEntry)
{
    const int nEnd = std::min(f.n, nOrderSize);
    for (int i = std::max(0, f.pState->nLastDrawn); i < nEnd; ++i)
        drawEntry(i);
}

}  // namespace

void PrepareDissolve(int, int)
{
    if (g_dissolveOrder[0] == kUnset)
        BuildOrder(g_dissolveOrder, kDissolveCells);
}

void DrawDissolve(const CFrame& f)
{
    DrawDue(f, kDissolveCells, [&](int i) {
        const int c = g_dissolveOrder[i];
        if (c < 0)
            return;
        const int nColumn = c / kDissolveRows, nRow = c % kDissolveRows;
        const int x0 = f.W * nColumn / kDissolveColumns, y0 = f.H * nRow / kDissolveRows;
        const int x1 = f.W * (nColumn + 1) / kDissolveColumns, y1 = f.H * (nRow + 1) / kDissolveRows;
        f.NewRect(x0, y0, x1 - x0, y1 - y0);
    });
}

void PrepareRandomHorizontalBars(int, int H) { PrepareLineOrder(H); }

void PrepareRandomVerticalBars(int W, int) { PrepareLineOrder(W); }

void DrawRandomHorizontalBars(const CFrame& f)
{
    // The order belongs to the line count of the last begin; another picture size draws nothing.
    if (g_nLineOrderCount != f.H)
        return;
    DrawDue(f, g_nLineOrderCount, [&](int i) { f.NewRect(0, g_lineOrder[std::size_t(i)], f.W, 1); });
}

void DrawRandomVerticalBars(const CFrame& f)
{
    if (g_nLineOrderCount != f.W)
        return;
    DrawDue(f, g_nLineOrderCount, [&](int i) { f.NewRect(g_lineOrder[std::size_t(i)], 0, 1, f.H); });
}

}  // namespace rizivazaro
