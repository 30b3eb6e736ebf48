/*
 * Stores the coverage of strokes as runs of bytes and finds it again by the stroke's exact path
 * and style. A probe's hash selects at most one entry, and a bitwise comparison then decides
 * whether that entry really is the stroke. A list ordered by last use owns the entries, while a
 * map from hash to list position makes look-ups quick; both must change together, along with the
 * byte total that drives eviction. Each thread has its own store, so nothing here locks.
 */
#include "platform/gdi/StrokeCoverage.h"

#include <cstring>

namespace Gdiplus {

namespace strokecoverage {

// A stretch of nothing at least this long splits a row's coverage into two runs.
constexpr int kSplittingGap = 16;

// The hashes of strokes drawn once that the store notes before it starts its notes again.
constexpr std::size_t kMostNotes = std::size_t(1) << 16;

// The store's budget for each drawing thread.
constexpr std::size_t kThreadBudgetBytes = std::size_t(16) << 20;

class CHasher {
public:
    void Add(std::uint64_t n)
    {
        m_n ^= n + 0x9E3779B97F4A7C15ull + (m_n << 6) + (m_n >> 2);
        m_n *= 0xFF51AFD7ED558CCDull;
        m_n ^= m_n >> 32;
    }
    // Hashes the bit pattern, in step with SameBits: 0.0 and -0.0 count as different.
    void Add(double d)
    {
        std::uint64_t n;
        std::memcpy(&n, &d, sizeof n);
        Add(n);
    }
    void Add(float f)
    {
        std::uint32_t n;
        std::memcpy(&n, &f, sizeof n);
        Add(std::uint64_t(n));
    }
    void Add(const void* p, std::size_t nBytes)
    {
        const auto* pBytes = static_cast<const unsigned char*>(p);
        std::size_t i = 0;
        for (; i + 8 <= nBytes; i += 8) {
            std::uint64_t n;
            std::memcpy(&n, pBytes + i, 8);
            Add(n);
        }
        // Starting from the length makes trailing zero bytes count. Eleven bytes give one whole
        // word, then the last three are XORed onto 11 at shifts 0, 8 and 16.
        std::uint64_t nTail = nBytes;
        for (std::size_t k = 0; i < nBytes; ++i, ++k)
            nTail ^= std::uint64_t(pBytes[i]) << (8 * (k % 8));
        Add(nTail);
    }
    std::uint64_t Value() const { return m_n; }

private:
    std::uint64_t m_n = 0x243F6A8885A308D3ull;
};

// Bit for bit, so that a stroke is found again only with the very numbers it was made from.
template <typename T>
bool SameBits(const T* a, const T* b, std::size_t n)
{
    // An empty vector's data() may be null, which memcmp must not be given even for zero bytes.
    return n == 0 || std::memcmp(a, b, n * sizeof(T)) == 0;
}

bool SameStyle(const StrokeCoverageStyle& a, const StrokeCoverageStyle& b)
{
    return SameBits(a.userToDevice, b.userToDevice, 6) && SameBits(a.penShape, b.penShape, 4) &&
           SameBits(&a.fWidth, &b.fWidth, 1) && SameBits(&a.fMiterLimit, &b.fMiterLimit, 1) && a.nJoin == b.nJoin &&
           a.nCap == b.nCap && a.rcArea.left == b.rcArea.left && a.rcArea.top == b.rcArea.top &&
           a.rcArea.right == b.rcArea.right && a.rcArea.bottom == b.rcArea.bottom;
}

}  // namespace strokecoverage

void CStrokeCoverage::AddRow(int y, int x0, int nCount, const BYTE* pCoverage)
{
    using strokecoverage::kSplittingGap;
    int i = 0;
    while (i < nCount) {
        // Nothing is passed over eight pixels at a time.
        for (std::uint64_t nEight = 0; i + 8 <= nCount; i += 8) {
            // On a nonzero block i stays at its start, and the bytewise loop below finds the exact
            // pixel.
            std::memcpy(&nEight, pCoverage + i, 8);
            if (nEight != 0)
                break;
        }
        while (i < nCount && pCoverage[i] == 0)
            ++i;
        if (i == nCount)
            return;
        const int nStart = i;
        int nEnd = i;  // one past the last covered pixel so far
        while (i < nCount) {
            if (pCoverage[i] != 0) {
                nEnd = ++i;
                continue;
            }
            int nGap = i;
            while (nGap < nCount && pCoverage[nGap] == 0 && nGap - nEnd < kSplittingGap)
                ++nGap;
            // Sixteen zeros between covered pixels stay inside the run; with seventeen the scan
            // stops on a zero and the run ends. Zeros reaching the row's end are dropped, as nEnd
            // never moved past them.
            if (nGap == nCount || pCoverage[nGap] == 0)
                break;
            i = nGap;
        }
        AddRun(y, x0 + nStart, nEnd - nStart, pCoverage + nStart);
        i = nEnd;
    }
}

void CStrokeCoverage::AddRun(int y, int x0, int nCount, const BYTE* pCoverage)
{
    // The offset is taken before the bytes are appended; a pointer would dangle once m_bytes
    // reallocates.
    m_runs.push_back(Run{y, x0, nCount, std::uint32_t(m_bytes.size())});
    m_bytes.insert(m_bytes.end(), pCoverage, pCoverage + nCount);
}

std::uint64_t StrokeCoverageProbe::Hash() const
{
    strokecoverage::CHasher h;
    for (double d : style.userToDevice)
        h.Add(d);
    for (double d : style.penShape)
        h.Add(d);
    h.Add(style.fWidth);
    h.Add(style.fMiterLimit);
    // Going through 32 unsigned bits keeps a negative low half from sign-extending over the high
    // one.
    h.Add(std::uint64_t(std::uint32_t(style.nJoin)) << 32 | std::uint32_t(style.nCap));
    h.Add(std::uint64_t(std::uint32_t(style.rcArea.left)) << 32 | std::uint32_t(style.rcArea.top));
    h.Add(std::uint64_t(std::uint32_t(style.rcArea.right)) << 32 | std::uint32_t(style.rcArea.bottom));
    h.Add(points.data(), points.size() * sizeof(PointF));
    h.Add(types.data(), types.size());
    return h.Value();
}

std::size_t CStrokeCoverageCache::Entry::Bytes() const
{
    return sizeof(Entry) + points.size() * sizeof(PointF) + types.size() + coverage.Bytes();
}

bool CStrokeCoverageCache::Entry::Matches(const StrokeCoverageProbe& probe) const
{
    using namespace strokecoverage;
    // Sizes are compared first, so the bitwise comparisons stay within both arrays.
    return points.size() == probe.points.size() && types.size() == probe.types.size() &&
           SameStyle(style, probe.style) && SameBits(points.data(), probe.points.data(), points.size()) &&
           SameBits(types.data(), probe.types.data(), types.size());
}

const CStrokeCoverage* CStrokeCoverageCache::Find(const StrokeCoverageProbe& probe, std::uint64_t nHash)
{
    auto it = m_byHash.find(nHash);
    if (it == m_byHash.end() || !it->second->Matches(probe))
        return nullptr;
    // Splicing relinks the node without moving it, so the iterator in m_byHash stays valid. The
    // pointer returned lasts until Keep or Clear drops the entry.
    m_entries.splice(m_entries.begin(), m_entries, it->second);
    return &it->second->coverage;
}

const CStrokeCoverage& CStrokeCoverageCache::Keep(const StrokeCoverageProbe& probe, std::uint64_t nHash,
                                                  CStrokeCoverage coverage)
{
    // A hash has one entry at most, so the newcomer replaces whatever holds it, even a different
    // stroke. Its size is subtracted while the entry still exists.
    if (auto it = m_byHash.find(nHash); it != m_byHash.end()) {
        m_nBytes -= it->second->Bytes();
        m_entries.erase(it->second);
        m_byHash.erase(it);
    }
    m_entries.push_front(Entry{nHash, probe.style, probe.points, probe.types, std::move(coverage)});
    m_byHash.emplace(nHash, m_entries.begin());
    m_nBytes += m_entries.front().Bytes();
    // The newest entry stays even alone over the budget: it is painted straight after.
    while (m_nBytes > m_nBudget && m_entries.size() > 1) {
        // With a budget of 100 and sizes 60, 30 and 40 from newest to oldest, dropping the 40
        // leaves 90 and stops. The hash is read through this reference, so the map goes first and
        // the list node last.
        const Entry& oldest = m_entries.back();
        m_nBytes -= oldest.Bytes();
        m_byHash.erase(oldest.nHash);
        m_entries.pop_back();
    }
    return m_entries.front().coverage;
}

bool CStrokeCoverageCache::NoteDrawn(std::uint64_t nHash)
{
    if (m_drawn.size() >= strokecoverage::kMostNotes)
        m_drawn.clear();
    // insert reports true for a new hash, so the first drawing answers false and a repeat true.
    // Only hashes are compared here, not paths.
    return !m_drawn.insert(nHash).second;
}

void CStrokeCoverageCache::Clear()
{
    m_drawn.clear();
    m_byHash.clear();
    m_entries.clear();
    m_nBytes = 0;
}

// The store is built on a thread's first call and destroyed when that thread ends, so references
// into it must not outlive the thread.
CStrokeCoverageCache& CStrokeCoverageCache::ForThisThread()
{
    thread_local CStrokeCoverageCache cache(strokecoverage::kThreadBudgetBytes);
    return cache;
}

}  // namespace Gdiplus
