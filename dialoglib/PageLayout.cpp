#include "dialoglib/PageLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace page_layout_rules {

using Wide = long long;

// Every sum is taken in 64 bits; a result leaves the int range only for records no dialog
// makes, and is then held at its end.
int ToInt(Wide n) { return static_cast<int>(std::clamp<Wide>(n, INT_MIN, INT_MAX)); }

int ToIntTruncated(double d)
{
    if (!(d == d))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(d), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// The column count as an index bound, whatever the record says.
int CountOf(const PAGE_LAYOUT& p) { return std::clamp(p.columnCount, 1, kPageLayoutMaxColumns); }

// Widths of columns first..last and spacings of columns firstSpacing..lastSpacing (inclusive).
Wide SumWidths(const PAGE_LAYOUT& p, int nFirst, int nLast)
{
    Wide n = 0;
    for (int i = nFirst; i <= nLast; ++i)
        n += p.columnWidth[i];
    return n;
}
Wide SumSpacings(const PAGE_LAYOUT& p, int nFirst, int nLast)
{
    Wide n = 0;
    for (int i = nFirst; i <= nLast; ++i)
        n += p.columnSpacing[i];
    return n;
}

// The other columns and spacings beside the first column (bFirst) or the last.
Wide OthersThan(const PAGE_LAYOUT& p, bool bFirst)
{
    const int n = CountOf(p);
    return bFirst ? SumWidths(p, 1, n - 1) + SumSpacings(p, 0, n - 2) : SumWidths(p, 0, n - 2) + SumSpacings(p, 0, n - 2);
}

// Every column gets trunc(0.9 t / n), every spacing but the last trunc(0.1 t / (n - 1)).
void EqualSplit(PAGE_LAYOUT& p, Wide t)
{
    const int n = CountOf(p);
    const int nWidth = ToIntTruncated(0.9 * static_cast<double>(t) / n);
    const int nSpacing = n > 1 ? ToIntTruncated(0.1 * static_cast<double>(t) / (n - 1)) : 0;
    for (int i = 0; i < n; ++i)
        p.columnWidth[i] = nWidth;
    for (int i = 0; i + 1 < n; ++i)
        p.columnSpacing[i] = nSpacing;
}

// Reduces *pnValue to at most nLimit; true when it was reduced.
bool ReduceTo(int* pnValue, Wide nLimit)
{
    if (*pnValue <= nLimit)
        return false;
    *pnValue = ToInt(nLimit);
    return true;
}

void NormalizeSides(PAGE_LAYOUT& p)
{
    p.width = std::max(p.width, kPageLayoutMinPaper);
    p.height = std::max(p.height, kPageLayoutMinPaper);
    if (p.applyTo < 0 || p.applyTo > 3)
        p.applyTo = 0;
    if (p.gutterPos < kGutterLeft || p.gutterPos > kGutterRight)
        p.gutterPos = kGutterLeft;
    p.gutter = std::max(p.gutter, 0);
    if (p.columnCount < 1 || p.columnCount > kPageLayoutMaxColumns)
        p.columnCount = 1;
    p.marginLeft = std::max(p.marginLeft, 0);
    p.marginRight = std::max(p.marginRight, 0);
    const Wide nLeftRight = Wide{p.marginLeft} + p.marginRight + kPageLayoutMinExtent;
    if (p.gutterPos == kGutterTop) {
        if (nLeftRight > p.width)
            p.marginLeft = p.marginRight = 0;
    } else if (nLeftRight + p.gutter > p.width) {
        p.gutter = p.marginLeft = p.marginRight = 0;
    }
    p.marginTop = std::max(p.marginTop, 0);
    p.marginBottom = std::max(p.marginBottom, 0);
    const Wide nTopBottom = Wide{p.marginTop} + p.marginBottom + kPageLayoutMinExtent;
    if (p.gutterPos == kGutterTop && nTopBottom + p.gutter > p.height)
        p.gutter = p.marginTop = p.marginBottom = 0;
    else if (nTopBottom > p.height)
        p.marginTop = p.marginBottom = 0;
}

void MakeOneColumn(PAGE_LAYOUT& p, int w)
{
    p.columnCount = 1;
    p.columnWidth[0] = w;
    p.columnSpacing[0] = 0;
}

// Unequal columns whose first is narrower than the text: the columns are kept while they fit;
// the first one that reaches the text's right edge is cut there and ends the columns, and a
// spacing that reaches it ends them after the column before it.
void FitUnequalColumns(PAGE_LAYOUT& p, int w)
{
    const int n = p.columnCount;
    Wide nUsed = 0;
    int nKept = n;
    for (int i = 0; i < n; ++i) {
        p.columnWidth[i] = std::max(p.columnWidth[i], 0);
        if (nUsed + p.columnWidth[i] >= w) {
            p.columnWidth[i] = ToInt(w - nUsed);
            nKept = i + 1;
            break;
        }
        nUsed += p.columnWidth[i];
        if (i + 1 == n)
            break;
        p.columnSpacing[i] = std::max(p.columnSpacing[i], 0);
        if (nUsed + p.columnSpacing[i] >= w) {
            nKept = i + 1;
            break;
        }
        nUsed += p.columnSpacing[i];
    }
    p.columnCount = nKept;
    p.columnSpacing[nKept - 1] = 0;
    // One column is the whole text width, however it came to stand alone.
    if (nKept == 1)
        p.columnWidth[0] = w;
}

void NormalizeColumns(PAGE_LAYOUT& p)
{
    const int w = PageTextWidth(p);
    const int n = p.columnCount;
    if (n == 1 || w / n < kPageLayoutMinExtent) {
        p.columnCount = 1;
        p.columnWidth[0] = w;
    }
    if (p.columnCount == 1) {
        // One column has no spacing after it.
        p.columnSpacing[0] = 0;
        return;
    }
    if (p.equalColumns) {
        const int nWidth = ToIntTruncated(0.9 * w / n);
        const int nSpacing = ToIntTruncated(0.1 * w / (n - 1));
        for (int i = 0; i + 1 < n; ++i) {
            p.columnWidth[i] = nWidth;
            p.columnSpacing[i] = nSpacing;
        }
        p.columnWidth[n - 1] = ToInt(w - Wide{n - 1} * (Wide{nWidth} + nSpacing));
        p.columnSpacing[n - 1] = 0;
        return;
    }
    if (p.columnWidth[0] >= w)
        MakeOneColumn(p, w);
    else
        FitUnequalColumns(p, w);
}

// The record turned a quarter: the height becomes the width, the top margin the left one.
void Rotate(PAGE_LAYOUT& p)
{
    const PAGE_LAYOUT old = p;
    p.width = old.height;
    p.height = old.width;
    p.marginLeft = old.marginTop;
    p.marginRight = old.marginBottom;
    p.marginTop = old.marginRight;
    p.marginBottom = old.marginLeft;
}

int ReconcileOrientation(PAGE_LAYOUT& p)
{
    const Wide r = Wide{p.height} - p.marginTop - p.marginBottom - HorizontalGutter(p);
    if (r < kPageLayoutMinExtent)
        return 1;
    const int n = CountOf(p);
    if (n == 1) {
        Rotate(p);
        p.columnWidth[0] = ToInt(r);
        return 0;
    }
    if (p.equalColumns) {
        const Wide c = (r - Wide{n - 1} * p.columnSpacing[0]) / n;
        if (c < kPageLayoutMinExtent)
            return 1;
        Rotate(p);
        for (int i = 0; i < n; ++i)
            p.columnWidth[i] = ToInt(c);
        return 0;
    }
    const int t = PageTextWidth(p);
    if (r < t || t <= 0)
        return 1;
    Rotate(p);
    // The quotient of each part and the old text width is taken in single precision.
    for (int i = 0; i < n; ++i) {
        const float fWidth = static_cast<float>(p.columnWidth[i]) / static_cast<float>(t);
        const float fSpacing = static_cast<float>(p.columnSpacing[i]) / static_cast<float>(t);
        p.columnWidth[i] = ToIntTruncated(static_cast<float>(r) * fWidth);
        p.columnSpacing[i] = ToIntTruncated(static_cast<float>(r) * fSpacing);
    }
    return 0;
}

int ReconcileWidth(PAGE_LAYOUT& p, const PAGE_LAYOUT& before)
{
    const int n = CountOf(p);
    const Wide m = Wide{p.marginLeft} + p.marginRight + HorizontalGutter(p);
    const Wide nChange = Wide{p.width} - before.width;
    if (n == 1) {
        if (p.width < m + kPageLayoutMinExtent)
            return 1;
        p.columnWidth[0] = ToInt(p.width - m);
    } else if (!p.equalColumns) {
        if (p.width < m + kPageLayoutMinExtent + OthersThan(p, true))
            return 1;
        p.columnWidth[0] = ToInt(p.columnWidth[0] + nChange);
    } else {
        if (p.width < m + Wide{n} * kPageLayoutMinExtent)
            return 1;
        for (int i = 0; i < n; ++i)
            p.columnWidth[i] = ToInt(p.columnWidth[i] + nChange / n);
    }
    return 0;
}

int ReconcileHeight(const PAGE_LAYOUT& p)
{
    return p.height < Wide{p.marginTop} + p.marginBottom + VerticalGutter(p) + kPageLayoutMinExtent ? 1 : 0;
}

// A side margin changed (bLeft: the left one); the first or the last column takes the rest.
int ReconcileSideMargin(PAGE_LAYOUT& p, bool bLeft)
{
    int& nMargin = bLeft ? p.marginLeft : p.marginRight;
    const int nOther = bLeft ? p.marginRight : p.marginLeft;
    const Wide a = Wide{p.width} - nOther - HorizontalGutter(p);
    const int n = CountOf(p);
    bool bReduced = false;
    if (n == 1) {
        bReduced = ReduceTo(&nMargin, a - kPageLayoutMinExtent);
        p.columnWidth[0] = ToInt(a - nMargin);
    } else if (!p.equalColumns) {
        const Wide s = OthersThan(p, bLeft);
        bReduced = ReduceTo(&nMargin, a - kPageLayoutMinExtent - s);
        p.columnWidth[bLeft ? 0 : n - 1] = ToInt(a - s - nMargin);
    } else {
        bReduced = ReduceTo(&nMargin, a - Wide{n} * kPageLayoutMinExtent);
        EqualSplit(p, a - nMargin);
    }
    return bReduced ? 1 : 0;
}

// The gutter now takes width at the left or right after the top: it is held so that the
// columns keep their least widths, and the first (left) or the last (right) column takes the
// rest. True when the gutter was reduced.
bool FitSideGutter(PAGE_LAYOUT& p, bool bLeft)
{
    const Wide t = Wide{p.width} - p.marginLeft - p.marginRight;
    const int n = CountOf(p);
    bool bReduced = false;
    if (n == 1) {
        bReduced = ReduceTo(&p.gutter, t - kPageLayoutMinExtent);
        p.columnWidth[0] = ToInt(t - p.gutter);
    } else if (p.equalColumns) {
        bReduced = ReduceTo(&p.gutter, t - Wide{n} * kPageLayoutMinExtent);
        EqualSplit(p, t - p.gutter);
    } else {
        const Wide s = OthersThan(p, bLeft);
        bReduced = ReduceTo(&p.gutter, t - kPageLayoutMinExtent - s);
        p.columnWidth[bLeft ? 0 : n - 1] = ToInt(t - s - p.gutter);
    }
    return bReduced;
}

bool FitTopGutter(PAGE_LAYOUT& p) { return ReduceTo(&p.gutter, Wide{p.height} - p.marginBottom - p.marginTop - kPageLayoutMinExtent); }

void ReconcileGutterPosition(PAGE_LAYOUT& p, const PAGE_LAYOUT& before)
{
    if (p.gutterPos == kGutterTop) {
        FitTopGutter(p);
        const Wide t = Wide{p.width} - p.marginLeft - p.marginRight;
        const int n = CountOf(p);
        if (n == 1)
            p.columnWidth[0] = ToInt(t);
        else if (p.equalColumns)
            EqualSplit(p, t);
        else if (before.gutterPos == kGutterLeft)
            p.columnWidth[0] = ToInt(t - OthersThan(p, true));
        else if (before.gutterPos == kGutterRight)
            p.columnWidth[n - 1] = ToInt(t - OthersThan(p, false));
        return;
    }
    if (before.gutterPos == kGutterTop)
        FitSideGutter(p, p.gutterPos == kGutterLeft);
}

int ReconcileGutterWidth(PAGE_LAYOUT& p)
{
    if (p.gutterPos == kGutterTop)
        return FitTopGutter(p) ? 1 : 0;
    if (p.gutterPos == kGutterLeft || p.gutterPos == kGutterRight)
        return FitSideGutter(p, p.gutterPos == kGutterLeft) ? 1 : 0;
    return 0;
}

} // namespace page_layout_rules

int HorizontalGutter(const PAGE_LAYOUT& layout)
{
    return layout.gutterPos == kGutterLeft || layout.gutterPos == kGutterRight ? layout.gutter : 0;
}

int VerticalGutter(const PAGE_LAYOUT& layout) { return layout.gutterPos == kGutterTop ? layout.gutter : 0; }

int PageTextWidth(const PAGE_LAYOUT& layout)
{
    using page_layout_rules::Wide;
    return page_layout_rules::ToInt(Wide{layout.width} - layout.marginLeft - layout.marginRight - HorizontalGutter(layout));
}

int PageTextHeight(const PAGE_LAYOUT& layout)
{
    using page_layout_rules::Wide;
    return page_layout_rules::ToInt(Wide{layout.height} - layout.marginTop - layout.marginBottom - VerticalGutter(layout));
}

int NormalizePageLayout(PAGE_LAYOUT* pLayout)
{
    if (pLayout == nullptr)
        return 1;
    page_layout_rules::NormalizeSides(*pLayout);
    page_layout_rules::NormalizeColumns(*pLayout);
    return 1;
}

int ReconcilePageLayout(PAGE_LAYOUT* pEdited, const PAGE_LAYOUT* pBefore)
{
    using namespace page_layout_rules;
    if (pEdited == nullptr || pBefore == nullptr)
        return 0;
    PAGE_LAYOUT& p = *pEdited;
    const PAGE_LAYOUT& before = *pBefore;
    if (p.orientation != before.orientation)
        return ReconcileOrientation(p);
    if (p.width != before.width) {
        const int nResult = ReconcileWidth(p, before);
        return nResult | ReconcileHeight(p);
    }
    if (p.height != before.height)
        return ReconcileHeight(p);
    if (p.marginLeft != before.marginLeft)
        return ReconcileSideMargin(p, true);
    if (p.marginRight != before.marginRight)
        return ReconcileSideMargin(p, false);
    if (p.marginTop != before.marginTop)
        return ReduceTo(&p.marginTop, Wide{p.height} - p.marginBottom - VerticalGutter(p) - kPageLayoutMinExtent) ? 1 : 0;
    if (p.marginBottom != before.marginBottom)
        return ReduceTo(&p.marginBottom, Wide{p.height} - p.marginTop - VerticalGutter(p) - kPageLayoutMinExtent) ? 1 : 0;
    if (p.gutterPos != before.gutterPos) {
        ReconcileGutterPosition(p, before);
        return 0;
    }
    if (p.gutter != before.gutter)
        return ReconcileGutterWidth(p);
    return 0;
}
