/*
 * Divides a text width, in thousandths of a millimetre, among columns and their spacings.
 * SplitColumnsEvenly and ApplyUnevenPreset set widths and spacings from scratch, while
 * SetColumnWidth and SetColumnSpacing take one edited value and let other parts give way, by one
 * rule for equal columns and another for unequal ones. The unequal rules hand a signed remainder,
 * nLeft, from one group of parts to the next until it is used up. This spreading runs in 64 bits,
 * and ToInt brings the results back within int.
 */
#include "dialoglib/ColumnLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "dialoglib/PageLayout.h"

namespace column_layout {

using Wide = long long;

int ToInt(Wide n) { return static_cast<int>(std::clamp<Wide>(n, INT_MIN, INT_MAX)); }

int Fraction(double dFraction, Wide n) { return static_cast<int>(std::trunc(dFraction * static_cast<double>(n))); }

// One share given to (or taken from) a part: a part that would have to give more than it
// holds above its floor keeps the floor, and only what it gave counts. The amount still to
// spread drops by what the part took.
void Give(int& nPart, Wide nShare, int nFloor, Wide& nLeft)
{
    // With a part of 30, a floor of 0 and both share and nLeft at -50, the part ends at 0 and
    // nLeft at -20. The min with 0 leaves a part already below its floor as it is.
    Wide nChange = nShare;
    if (nShare < 0 && nPart + nShare < nFloor)
        nChange = std::min<Wide>(0, Wide{nFloor} - nPart);
    nPart = ToInt(nPart + nChange);
    nLeft -= nChange;
}

// Spreads nLeft / nParts over parts[first..last] (inclusive); returns what is left.
Wide SpreadOver(int* pParts, int nFirst, int nLast, int nFloor, Wide nLeft)
{
    const int nParts = nLast - nFirst + 1;
    if (nParts <= 0)
        return nLeft;
    // The division drops its remainder: 100 over three parts gives 33 each and returns 1 for the
    // caller to place.
    const Wide nShare = nLeft / nParts;
    for (int i = nFirst; i <= nLast; ++i)
        Give(pParts[i], nShare, nFloor, nLeft);
    return nLeft;
}

void EqualWidths(PAGE_LAYOUT& p, int n, Wide nValue, Wide t)
{
    if (Wide{n} * nValue < t) {
        const Wide nSpacing = (t - Wide{n} * nValue) / (n - 1);
        for (int i = 0; i < n; ++i)
            p.columnWidth[i] = ToInt(nValue);
        for (int i = 0; i + 1 < n; ++i)
            p.columnSpacing[i] = ToInt(nSpacing);
        p.columnSpacing[n - 1] = ToInt(t - Wide{n - 2} * nSpacing - Wide{n} * nValue);
        return;
    }
    // The columns do not fit at the wanted width, so they share the text width without spacing:
    // 100000 over three gives 33333, 33333 and 33334.
    for (int i = 0; i + 1 < n; ++i) {
        p.columnWidth[i] = ToInt(t / n);
        p.columnSpacing[i] = 0;
    }
    p.columnWidth[n - 1] = ToInt(t - Wide{n - 1} * (t / n));
}

// The difference goes to the columns right of k, then to the spacings, then to the columns on the
// left. With widths 50000 and 10000 and a spacing of 5000 in 65000, setting column 0 to 63000
// leaves -13000: the right column gives its 10000 and the spacing 3000.
void UnequalWidth(PAGE_LAYOUT& p, int n, int k, int nValue, Wide t)
{
    if (nValue >= t) {
        std::fill(p.columnWidth, p.columnWidth + n, 0);
        std::fill(p.columnSpacing, p.columnSpacing + n, 0);
        p.columnWidth[k] = ToInt(t);
        return;
    }
    Wide nLeft = Wide{p.columnWidth[k]} - nValue;
    p.columnWidth[k] = nValue;
    if (nLeft == 0)
        return;
    if (k < n - 1) {
        nLeft = SpreadOver(p.columnWidth, k + 1, n - 1, 0, nLeft);
        if (std::llabs(nLeft) <= 99) {
            p.columnWidth[n - 1] = ToInt(p.columnWidth[n - 1] + nLeft);
            return;
        }
    }
    // All n spacing words, the share taken over n - 1 of them.
    const Wide nShare = nLeft / (n - 1);
    for (int i = 0; i < n; ++i)
        Give(p.columnSpacing[i], nShare, 0, nLeft);
    if (std::llabs(nLeft) < 50) {
        p.columnSpacing[n - 1] = ToInt(p.columnSpacing[n - 1] + nLeft);
        return;
    }
    if (k > 0)
        nLeft = SpreadOver(p.columnWidth, 0, k - 1, 0, nLeft);
    // What no other part could take returns to column k, so the total is kept at the cost of the
    // wanted value.
    p.columnWidth[k] = ToInt(p.columnWidth[k] + nLeft);
}

void EqualSpacings(PAGE_LAYOUT& p, int n, Wide nValue, Wide t)
{
    const Wide r = t - Wide{n} * kPageLayoutMinExtent;
    if (Wide{n - 1} * nValue < r) {
        // With a text width of 100001, three columns and a spacing of 5000, w is 30000 and the
        // last column takes 30001.
        const Wide w = (t - Wide{n - 1} * nValue) / n;
        for (int i = 0; i < n; ++i)
            p.columnSpacing[i] = ToInt(nValue);
        for (int i = 0; i + 1 < n; ++i)
            p.columnWidth[i] = ToInt(w);
        p.columnWidth[n - 1] = ToInt(t - (w + nValue) * (n - 1));
        return;
    }
    for (int i = 0; i < n; ++i) {
        p.columnWidth[i] = kPageLayoutMinExtent;
        p.columnSpacing[i] = ToInt(r / (n - 1));
    }
    p.columnSpacing[n - 2] = ToInt(r - Wide{n - 2} * (r / (n - 1)));
}

void UnequalSpacing(PAGE_LAYOUT& p, int n, int k, int nValue, Wide t)
{
    const Wide r = t - Wide{n} * kPageLayoutMinExtent;
    if (nValue >= r) {
        std::fill(p.columnWidth, p.columnWidth + n, kPageLayoutMinExtent);
        std::fill(p.columnSpacing, p.columnSpacing + n, 0);
        p.columnSpacing[k] = ToInt(r);
        return;
    }
    Wide nLeft = Wide{p.columnSpacing[k]} - nValue;
    p.columnSpacing[k] = nValue;
    if (nLeft == 0)
        return;
    // Later spacings give way first, then the columns down to their minimum extent, then the
    // earlier spacings.
    if (k < n - 2) {
        nLeft = SpreadOver(p.columnSpacing, k + 1, n - 2, 0, nLeft);
        if (std::llabs(nLeft) <= 99) {
            p.columnSpacing[n - 2] = ToInt(p.columnSpacing[n - 2] + nLeft);
            return;
        }
    }
    nLeft = SpreadOver(p.columnWidth, 0, n - 1, kPageLayoutMinExtent, nLeft);
    if (std::llabs(nLeft) < 50) {
        p.columnWidth[n - 1] = ToInt(p.columnWidth[n - 1] + nLeft);
        return;
    }
    if (k > 0)
        nLeft = SpreadOver(p.columnSpacing, 0, k - 1, 0, nLeft);
    p.columnSpacing[k] = ToInt(p.columnSpacing[k] + nLeft);
}

// Bounds the loops and indexes even if the stored count is out of range; the layout itself is not
// corrected.
int CountOf(const PAGE_LAYOUT& p) { return std::clamp(p.columnCount, 1, kPageLayoutMaxColumns); }

} // namespace column_layout

int LargestColumnCount(int nTextWidth)
{
    // So that a text width of exactly k columns of 14.3 mm allows only k - 1.
    const double dLeast = std::nextafter(14300.0, 1.0e9);
    // 28600 comes out just under 2 and allows one column, 28601 allows two. A width below 14300
    // still counts as one.
    const double dCount = std::trunc(nTextWidth / dLeast);
    return static_cast<int>(std::clamp(dCount, 1.0, static_cast<double>(kPageLayoutMaxColumns)));
}

void SplitColumnsEvenly(PAGE_LAYOUT& layout, int n, int nTextWidth)
{
    using namespace column_layout;
    n = std::clamp(n, 1, kPageLayoutMaxColumns);
    layout.columnCount = n;
    if (n == 1) {
        layout.columnWidth[0] = nTextWidth;
        layout.columnSpacing[0] = 0;
        return;
    }
    // Nine tenths go to the columns and one tenth to the spacings. 100001 in three columns gives
    // 30000 and 5000, and the last column takes 30001 with the rounding remainder.
    const int c = static_cast<int>(std::trunc(0.9 * nTextWidth / n));
    const int s = static_cast<int>(std::trunc(0.1 * nTextWidth / (n - 1)));
    for (int i = 0; i + 1 < n; ++i) {
        layout.columnWidth[i] = c;
        layout.columnSpacing[i] = s;
    }
    layout.columnWidth[n - 1] = ToInt(nTextWidth - Wide{n - 1} * (Wide{c} + s));
    layout.columnSpacing[n - 1] = 0;
}

int SetColumnWidth(PAGE_LAYOUT& layout, int k, int nValue, int nTextWidth)
{
    using namespace column_layout;
    // Raised before the index test, so the caller gets the raised value back even for a column
    // that does not exist.
    nValue = std::max(nValue, kPageLayoutMinExtent);
    const int n = CountOf(layout);
    if (k < 0 || k >= n)
        return nValue;
    if (n == 1)
        layout.columnWidth[0] = nTextWidth;
    else if (layout.equalColumns)
        EqualWidths(layout, n, nValue, nTextWidth);
    else
        UnequalWidth(layout, n, k, nValue, nTextWidth);
    return nValue;
}

void SetColumnSpacing(PAGE_LAYOUT& layout, int k, int nValue, int nTextWidth)
{
    using namespace column_layout;
    const int n = CountOf(layout);
    // The last column has no spacing to edit.
    if (n < 2 || k < 0 || k >= n - 1)
        return;
    if (layout.equalColumns)
        EqualSpacings(layout, n, nValue, nTextWidth);
    else
        UnequalSpacing(layout, n, k, nValue, nTextWidth);
}

void ApplyUnevenPreset(PAGE_LAYOUT& layout, int nPreset, int nTextWidth)
{
    using namespace column_layout;
    layout.columnCount = 2;
    layout.equalColumns = 0;
    // A text width of 100000 gives a spacing of 10000, a narrow column of 27000 and a wide one of
    // 63000. The wide column is found by subtraction, so the three add up to the text width.
    const int nSpacing = Fraction(0.1, nTextWidth);
    const Wide nRest = Wide{nTextWidth} - nSpacing;
    const int nNarrow = Fraction(0.3, nRest);
    const int nWide = ToInt(nRest - nNarrow);
    layout.columnSpacing[0] = nSpacing;
    layout.columnSpacing[1] = 0;
    layout.columnWidth[0] = nPreset == kColumnPresetLeft ? nNarrow : nWide;
    layout.columnWidth[1] = nPreset == kColumnPresetLeft ? nWide : nNarrow;
}
