/*
 * Keeps pixel sets as lists of row spans and combines them. Spans are collected in any order,
 * limited to the scan window of the current thread, and Normalize then sorts and merges them.
 * Minus, Intersect and Contains walk sorted rows and give wrong results on a set that was not
 * normalised. The results of Minus and Intersect are built in order through Add, so they can be
 * used at once in a further operation.
 */
#include "platform/gdi/SpanSet.h"

#include <algorithm>
#include <climits>

namespace spanset {

// One window per thread, so drawing in one thread does not limit scans in another. The default
// spans -65536 to 65536 on both axes.
thread_local RECT g_rcWindow{-CScanWindow::kDefaultLimit, -CScanWindow::kDefaultLimit, CScanWindow::kDefaultLimit,
                             CScanWindow::kDefaultLimit};

}  // namespace spanset

// Keeps the window it replaces, so windows can be nested. They must end in reverse order, as
// scoped objects do.
CScanWindow::CScanWindow(const RECT& rc) : m_rcSaved(spanset::g_rcWindow)
{
    // A margin of two pixels keeps outlines found at the window's edge outside what is seen.
    spanset::g_rcWindow = RECT{rc.left - 2, rc.top - 2, rc.right + 2, rc.bottom + 2};
}

CScanWindow::~CScanWindow()
{
    spanset::g_rcWindow = m_rcSaved;
}

const RECT& CScanWindow::Current()
{
    return spanset::g_rcWindow;
}

void CSpanSet::Normalize()
{
    // Without this return the resize at the end would create a span in an empty set.
    if (m_arrSpans.empty())
        return;
    std::sort(m_arrSpans.begin(), m_arrSpans.end(),
              [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
    std::size_t nOut = 0;
    for (std::size_t i = 1; i < m_arrSpans.size(); ++i) {
        Span& last = m_arrSpans[nOut];
        const Span& s = m_arrSpans[i];
        // Touching spans join too: [0, 5) and [5, 9) become [0, 9). The maximum keeps the end when
        // the later span lies inside the earlier one.
        if (s.y == last.y && s.x0 <= last.x1)
            last.x1 = std::max(last.x1, s.x1);
        else
            m_arrSpans[++nOut] = s;
    }
    m_arrSpans.resize(nOut + 1);
}

namespace spanset {

// Walks two normalised sets row by row; fn(y, spans of a in the row, spans of b in the row).
template <typename Fn>
void ForEachRowPair(const std::vector<Span>& a, const std::vector<Span>& b, Fn fn)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        // Takes the smaller row of the two heads. Rows 3 and 5 in one set and 4 in the other are
        // visited as 3, 4, 5, with a count of zero for the set that has no such row.
        const int y = i < a.size() && (j >= b.size() || a[i].y <= b[j].y) ? a[i].y : b[j].y;
        std::size_t iEnd = i, jEnd = j;
        while (iEnd < a.size() && a[iEnd].y == y)
            ++iEnd;
        while (jEnd < b.size() && b[jEnd].y == y)
            ++jEnd;
        // data(), not &v[0]: either set may be empty, and then its row holds no spans.
        fn(y, a.data() + i, iEnd - i, b.data() + j, jEnd - j);
        i = iEnd;
        j = jEnd;
    }
}

}  // namespace spanset

CSpanSet CSpanSet::Minus(const CSpanSet& other) const
{
    CSpanSet out;
    if (m_arrSpans.empty())
        return out;
    spanset::ForEachRowPair(m_arrSpans, other.m_arrSpans,
                            [&](int y, const Span* pa, std::size_t na, const Span* pb, std::size_t nb) {
                                std::size_t k = 0;
                                for (std::size_t n = 0; n < na; ++n) {
                                    int x = pa[n].x0;
                                    const int xEnd = pa[n].x1;
                                    while (k < nb && pb[k].x1 <= x)
                                        ++k;
                                    // k stays behind while m runs ahead, because one span of the
                                    // other set may cut several spans of this one.
                                    std::size_t m = k;
                                    while (x < xEnd) {
                                        if (m >= nb || pb[m].x0 >= xEnd) {
                                            // Nothing more cuts this span, so its rest is kept.
                                            // From [0, 10) minus [2, 4) and [6, 12) come [0, 2)
                                            // and [4, 6), and x then reaches 12, which ends the
                                            // loop.
                                            out.Add(y, x, xEnd);
                                            break;
                                        }
                                        if (pb[m].x0 > x)
                                            out.Add(y, x, pb[m].x0);
                                        x = std::max(x, pb[m].x1);
                                        ++m;
                                    }
                                }
                            });
    return out;
}

CSpanSet CSpanSet::Intersect(const CSpanSet& other) const
{
    CSpanSet out;
    spanset::ForEachRowPair(m_arrSpans, other.m_arrSpans,
                            [&](int y, const Span* pa, std::size_t na, const Span* pb, std::size_t nb) {
                                std::size_t n = 0, m = 0;
                                while (n < na && m < nb) {
                                    const int x0 = std::max(pa[n].x0, pb[m].x0);
                                    const int x1 = std::min(pa[n].x1, pb[m].x1);
                                    // Spans that do not meet give x0 >= x1, which Add drops.
                                    out.Add(y, x0, x1);
                                    // The span that ends first is finished, while the other may
                                    // still meet the next one.
                                    if (pa[n].x1 < pb[m].x1)
                                        ++n;
                                    else
                                        ++m;
                                }
                            });
    return out;
}

bool CSpanSet::Contains(int x, int y) const
{
    // The binary search for the row needs sorted spans.
    auto it = std::lower_bound(m_arrSpans.begin(), m_arrSpans.end(), y,
                               [](const Span& s, int nY) { return s.y < nY; });
    for (; it != m_arrSpans.end() && it->y == y; ++it)
        if (x >= it->x0 && x < it->x1)
            return true;
    return false;
}

RECT CSpanSet::Bounds() const
{
    // An empty set would otherwise return the inverted start values below.
    if (m_arrSpans.empty())
        return RECT{0, 0, 0, 0};
    RECT rc{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const Span& s : m_arrSpans) {
        rc.left = std::min(rc.left, s.x0);
        rc.right = std::max(rc.right, s.x1);
        rc.top = std::min(rc.top, s.y);
        rc.bottom = std::max(rc.bottom, s.y + 1);
    }
    return rc;
}

void CSpanSet::Offset(int dx, int dy)
{
    // Moving all spans alike keeps their order, so a normalised set stays so. The scan window is
    // not applied.
    for (Span& s : m_arrSpans) {
        s.y += dy;
        s.x0 += dx;
        s.x1 += dx;
    }
}
