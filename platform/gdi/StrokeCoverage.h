#pragma once
// The coverage of one stroke's pixels, kept as runs of the rows it touches, and a thread's store
// of the coverage of the strokes it drew lately. A board repainted unchanged strokes every
// outline again exactly as before; the store hands such a stroke the coverage it had, so only
// the painting is done again. The key holds everything the coverage is made from, so a stroke
// that differs in any of it is rasterized afresh.

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/GdiplusTypes.h"

namespace Gdiplus {

class CStrokeCoverage {
public:
    // Adds the coverage of pixels x0..x0+nCount-1 of row y, leaving out its long stretches of
    // nothing (the inside of an outline).
    void AddRow(int y, int x0, int nCount, const BYTE* pCoverage);
    // Calls fn(y, x0, nCount, pCoverage) for each run kept.
    template <typename Fn>
    void ForEachRun(const Fn& fn) const
    {
        for (const Run& run : m_runs)
            fn(run.y, run.x0, run.nCount, m_bytes.data() + run.nOffset);
    }
    std::size_t Bytes() const { return m_bytes.size() + m_runs.size() * sizeof(Run); }

private:
    struct Run {
        int y, x0, nCount;
        std::uint32_t nOffset;
    };
    void AddRun(int y, int x0, int nCount, const BYTE* pCoverage);

    std::vector<Run> m_runs;
    std::vector<BYTE> m_bytes;
};

// What a stroke's coverage is made from besides its path: the mapping to device pixels, the pen
// and the pixels the coverage was worked out for.
struct StrokeCoverageStyle {
    double userToDevice[6];
    double penShape[4];  // the pen's own transform, without its offset
    float fWidth;
    float fMiterLimit;
    int nJoin;
    int nCap;
    RECT rcArea;
};

// A stroke as the store looks it up: its style and path, borrowed for the look-up.
struct StrokeCoverageProbe {
    const StrokeCoverageStyle& style;
    const std::vector<PointF>& points;
    const std::vector<BYTE>& types;
    std::uint64_t Hash() const;
};

class CStrokeCoverageCache {
public:
    // Keeps coverage until its entries (keys and coverage) come to nBudgetBytes.
    explicit CStrokeCoverageCache(std::size_t nBudgetBytes) : m_nBudget(nBudgetBytes) {}

    // The coverage kept for the stroke, or null.
    const CStrokeCoverage* Find(const StrokeCoverageProbe& probe, std::uint64_t nHash);
    // Keeps the stroke's coverage, dropping the longest unused ones beyond the budget, and
    // answers the coverage as kept.
    const CStrokeCoverage& Keep(const StrokeCoverageProbe& probe, std::uint64_t nHash, CStrokeCoverage coverage);
    // Notes that a stroke of this hash is being drawn; answers whether one was noted before
    // (since the notes last filled up). Only a stroke drawn again is worth keeping.
    bool NoteDrawn(std::uint64_t nHash);
    std::size_t Count() const { return m_entries.size(); }
    void Clear();

    // The calling thread's store.
    static CStrokeCoverageCache& ForThisThread();

private:
    struct Entry {
        std::uint64_t nHash;
        StrokeCoverageStyle style;
        std::vector<PointF> points;
        std::vector<BYTE> types;
        CStrokeCoverage coverage;
        std::size_t Bytes() const;
        bool Matches(const StrokeCoverageProbe& probe) const;
    };
    using Entries = std::list<Entry>;

    std::size_t m_nBudget;
    std::size_t m_nBytes = 0;
    Entries m_entries;  // the most lately used first
    std::unordered_map<std::uint64_t, Entries::iterator> m_byHash;
    std::unordered_set<std::uint64_t> m_drawn;
};

}  // namespace Gdiplus
