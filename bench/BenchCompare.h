#pragma once
// The one way every comparison in bench/ is timed and reported. Ours and the reference run
// alternately in one process, round after round (the order flips each round so that neither
// always runs on a warm cache left by the other); each round times a batch of runs of each side
// and gives one ratio, ours / reference time; the median of those ratios is the figure. Before
// any timing both sides run once and a check decides that they produced the same result; a
// comparison whose results differ prints no ratio and makes the program fail.
//
// Every figure is also appended to the summary file named by LUMORA_BENCH_SUMMARY (one line per
// figure: bench, work, reference, ratio, bound, and for a rate with no peer its unit), which
// `make bench` prints as one table at the end.
// A bench adds its rows simply by calling Compare (or Record) through a CBenchReport.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace benchcompare {

enum class Cache { Hot, Cold };

constexpr int kColdRounds = 31;

// What a comparison measures and against what. fBound, when above 0, is the ratio the work must
// stay at or under; the summary marks a figure over its bound.
struct Work {
    std::string strWork;
    std::string strReference;
    double fBound = 0;
    Cache cache = Cache::Hot;
    int nRounds = 15;
    // Each side's batch in a round lasts at least this long (hot runs); cold runs are timed one by one.
    double fMinBatchSeconds = 0.02;
};

// Writes over a buffer larger than the last-level cache, so that the next run starts cold.
inline void EvictCaches()
{
    static std::vector<unsigned char> s_arrSweep(std::size_t(64) << 20);
    static unsigned char s_nValue = 0;
    ++s_nValue;
    for (std::size_t i = 0; i < s_arrSweep.size(); i += 64)
        s_arrSweep[i] = s_nValue;
    // Keeps the sweep from being optimised away.
    static volatile unsigned char s_nSink;
    s_nSink = s_arrSweep[s_arrSweep.size() / 2];
}

class CBenchReport {
public:
    explicit CBenchReport(std::string strBench) : m_strBench(std::move(strBench)) {}
    ~CBenchReport() = default;
    CBenchReport(const CBenchReport&) = delete;
    CBenchReport& operator=(const CBenchReport&) = delete;

    // Runs both sides once, checks their results with same(), then times them alternately.
    // Returns the median ratio, or -1 when the results differ.
    double Compare(const Work& work, const std::function<void()>& ours, const std::function<void()>& reference,
                   const std::function<bool()>& same)
    {
        ours();
        reference();
        if (!same()) {
            std::printf("%-58s DIFFERENT RESULTS: no ratio\n", Label(work).c_str());
            m_bFailed = true;
            return -1;
        }
        const int nBatch = work.cache == Cache::Cold ? 1 : BatchSize(work, ours, reference);
        // A cold run is timed alone, so its rounds are noisier: there are more of them.
        const int nRounds = work.cache == Cache::Cold ? std::max(work.nRounds, kColdRounds) : work.nRounds;
        std::vector<double> arrRatios, arrOurs, arrReference;
        for (int nRound = 0; nRound < nRounds; ++nRound) {
            double fOurs = 0, fReference = 0;
            if (nRound % 2 == 0) {
                fOurs = TimeBatch(work.cache, nBatch, ours);
                fReference = TimeBatch(work.cache, nBatch, reference);
            } else {
                fReference = TimeBatch(work.cache, nBatch, reference);
                fOurs = TimeBatch(work.cache, nBatch, ours);
            }
            arrOurs.push_back(fOurs / nBatch);
            arrReference.push_back(fReference / nBatch);
            arrRatios.push_back(fOurs / std::max(fReference, 1e-12));
        }
        const double fRatio = Median(arrRatios);
        std::printf("%-58s ours %10.4f ms  reference %10.4f ms  ratio %6.3f%s\n", Label(work).c_str(),
                    Median(arrOurs) * 1e3, Median(arrReference) * 1e3, fRatio, OverBound(work, fRatio) ? "  OVER" : "");
        Record(work, fRatio);
        return fRatio;
    }

    // Times work that has no peer the same way, round after round, hot or cold, and records its
    // rate: fUnitsPerRun units of strUnit (say "chars/s") per run over the median time of a run.
    double Throughput(const Work& work, const std::function<void()>& run, double fUnitsPerRun, const std::string& strUnit)
    {
        run();
        const int nBatch = work.cache == Cache::Cold ? 1 : BatchSize(work, run, run);
        const int nRounds = work.cache == Cache::Cold ? std::max(work.nRounds, kColdRounds) : work.nRounds;
        std::vector<double> arrSeconds;
        for (int nRound = 0; nRound < nRounds; ++nRound)
            arrSeconds.push_back(TimeBatch(work.cache, nBatch, run) / nBatch);
        const double fRate = fUnitsPerRun / std::max(Median(arrSeconds), 1e-12);
        Record(work, fRate, strUnit);
        return fRate;
    }

    // Adds a figure measured some other way (still ours / reference time) to the summary.
    void Record(const Work& work, double fRatio) { Append(work, work.strReference, fRatio, ""); }

    // Adds a figure of work that has no peer to compare with: a rate in strUnit (say "chars/s"),
    // printed in the summary beside the ratios, never as one.
    void Record(const Work& work, double fRate, const std::string& strUnit)
    {
        std::printf("%-58s %.6g %s (no peer)\n", Label(work).c_str(), fRate, strUnit.c_str());
        Append(work, "none", fRate, strUnit);
    }

    // A failed check or a differing result; the program's exit status.
    void Fail(const std::string& strWhat)
    {
        std::printf("FAILED: %s\n", strWhat.c_str());
        m_bFailed = true;
    }
    int ExitStatus() const { return m_bFailed ? 1 : 0; }

private:
    static std::string Label(const Work& work) { return work.strWork + (work.cache == Cache::Cold ? " (cold)" : ""); }
    void Append(const Work& work, const std::string& strReference, double fFigure, const std::string& strUnit)
    {
        const char* pszSummary = std::getenv("LUMORA_BENCH_SUMMARY");
        if (!pszSummary || !*pszSummary)
            return;
        if (FILE* pFile = std::fopen(pszSummary, "a")) {
            std::fprintf(pFile, "%s\t%s\t%s\t%.6g\t%.2f\t%s\n", m_strBench.c_str(), Label(work).c_str(),
                         strReference.c_str(), fFigure, work.fBound, strUnit.c_str());
            std::fclose(pFile);
        }
    }

    static bool OverBound(const Work& work, double fRatio) { return work.fBound > 0 && fRatio > work.fBound; }

    static double Seconds(const std::function<void()>& run)
    {
        const auto tStart = std::chrono::steady_clock::now();
        run();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
    }

    static double TimeBatch(Cache cache, int nBatch, const std::function<void()>& run)
    {
        if (cache == Cache::Cold) {
            EvictCaches();
            return Seconds(run);
        }
        const auto tStart = std::chrono::steady_clock::now();
        for (int i = 0; i < nBatch; ++i)
            run();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
    }

    // Enough runs that the slower side's batch lasts fMinBatchSeconds.
    static int BatchSize(const Work& work, const std::function<void()>& ours, const std::function<void()>& reference)
    {
        double fOne = std::max(Seconds(ours), Seconds(reference));
        fOne = std::max(fOne, 1e-9);
        return int(std::clamp(work.fMinBatchSeconds / fOne, 1.0, 1e7));
    }

    static double Median(std::vector<double> arr)
    {
        if (arr.empty())
            return 0;
        std::sort(arr.begin(), arr.end());
        const std::size_t n = arr.size();
        return n % 2 ? arr[n / 2] : (arr[n / 2 - 1] + arr[n / 2]) / 2;
    }

    std::string m_strBench;
    bool m_bFailed = false;
};

}  // namespace benchcompare
