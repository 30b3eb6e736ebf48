#pragma once
// The pixels of a shape as row spans [x0, x1) in device pixels. Shapes are built as span sets,
// united, clipped and painted once, so that overlapping parts of one primitive (the joints of a
// wide polyline) are painted exactly once under XOR.

#include <vector>

#include "platform/base/Rect.h"

// The rows and columns that scans produce, so that a shape with huge coordinates costs no more
// than the part that can be seen. A raster target narrows it to its clip box for the length of
// one drawing call; regions are scanned within the default window.
class CScanWindow {
public:
    explicit CScanWindow(const RECT& rc);
    ~CScanWindow();
    CScanWindow(const CScanWindow&) = delete;
    CScanWindow& operator=(const CScanWindow&) = delete;
    static const RECT& Current();
    static constexpr int kDefaultLimit = 1 << 16;

private:
    RECT m_rcSaved;
};

struct Span {
    int y;
    int x0;
    int x1;  // exclusive
};

class CSpanSet {
public:
    void Add(int y, int x0, int x1)
    {
        const RECT& rc = CScanWindow::Current();
        if (y < rc.top || y >= rc.bottom)
            return;
        if (x0 < rc.left)
            x0 = rc.left;
        if (x1 > rc.right)
            x1 = rc.right;
        if (x0 < x1)
            m_arrSpans.push_back(Span{y, x0, x1});
    }
    void AddRect(const RECT& rc)
    {
        const RECT& rcWindow = CScanWindow::Current();
        const int y0 = rc.top > rcWindow.top ? rc.top : rcWindow.top;
        const int y1 = rc.bottom < rcWindow.bottom ? rc.bottom : rcWindow.bottom;
        for (int y = y0; y < y1; ++y)
            Add(y, rc.left, rc.right);
    }
    void Append(const CSpanSet& other) { m_arrSpans.insert(m_arrSpans.end(), other.m_arrSpans.begin(), other.m_arrSpans.end()); }
    void Clear() { m_arrSpans.clear(); }
    bool IsEmpty() const { return m_arrSpans.empty(); }
    // Sorts by row and column and merges spans that overlap or touch.
    void Normalize();
    // Pixels in this set and not in other (both normalised).
    CSpanSet Minus(const CSpanSet& other) const;
    // Pixels in both (both normalised).
    CSpanSet Intersect(const CSpanSet& other) const;
    bool Contains(int x, int y) const;  // normalised sets only
    RECT Bounds() const;
    void Offset(int dx, int dy);

    const std::vector<Span>& Spans() const { return m_arrSpans; }

private:
    std::vector<Span> m_arrSpans;
};
