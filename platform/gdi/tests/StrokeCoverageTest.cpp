// Strokes painted through kept coverage: a stroke drawn again paints what it painted the first
// time, a stroke that differs in anything its coverage is made from is rasterized afresh, and
// cairo's coverage taken from a mask paints what cairo paints straight into the target.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/Gdiplus.h"
#include "platform/gdi/GdiplusThinStroke.h"
#include "platform/gdi/StrokeCoverage.h"
#include "platform/gdi/tests/GdiplusTestSupport.h"

namespace strokecoveragetest {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

DWORD Background(int x, int y) { return DWORD((x * 29 + y * 17) & 0xFF) * 0x010101u ^ 0x305070u; }

// One stroke as a drawing call makes it, with whatever its pen, mapping and clip.
struct Stroke {
    float fWidth = 1;
    Gdiplus::LineCap cap = Gdiplus::LineCapFlat;
    Gdiplus::LineJoin join = Gdiplus::LineJoinMiter;
    float fMiterLimit = 10;
    Gdiplus::Color color{255, 30, 90, 200};
    float fShiftX = 0;  // moves the path
    float fTurn = 0;  // the world turned about the middle, degrees
    float fPenStretch = 1;  // the pen's own transform stretches it across
    Gdiplus::PixelOffsetMode offset = Gdiplus::PixelOffsetModeDefault;
    RECT rcClip{0, 0, kWidth, kHeight};
    // A curve tighter than the pen and a figure turning back on itself: no thin outline takes
    // either, so cairo's coverage serves them; the straight sides take the thin one.
    bool bThinShape = false;
};

void Draw(HDC hDC, const Stroke& s)
{
    IntersectClipRect(hDC, s.rcClip.left, s.rcClip.top, s.rcClip.right, s.rcClip.bottom);
    {
        Gdiplus::Graphics g(hDC);
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        g.SetPageUnit(Gdiplus::UnitPixel);
        g.SetPixelOffsetMode(s.offset);
        g.TranslateTransform(80, 60);
        g.RotateTransform(s.fTurn);
        g.TranslateTransform(-80, -60);
        Gdiplus::Pen pen(s.color, s.fWidth);
        pen.SetStartCap(s.cap);
        pen.SetEndCap(s.cap);
        pen.SetLineJoin(s.join);
        pen.SetMiterLimit(s.fMiterLimit);
        if (s.fPenStretch != 1)
            pen.ScaleTransform(s.fPenStretch, 1);
        Gdiplus::GraphicsPath path;
        const float dx = s.fShiftX;
        if (s.bThinShape) {
            path.AddLine(20 + dx, 20.3f, 140 + dx, 31.7f);
            path.AddLine(140 + dx, 31.7f, 120 + dx, 100.2f);
        } else {
            path.AddBezier(20 + dx, 100.5f, 30 + dx, 10.0f, 40 + dx, 10.0f, 48 + dx, 100.0f);
            path.AddLine(48 + dx, 100.0f, 49.5f + dx, 60.0f);
            path.AddLine(49.5f + dx, 60.0f, 48.7f + dx, 100.2f);
            path.StartFigure();
            path.AddEllipse(70 + dx, 30.0f, 60.0f, 50.0f);
            path.AddEllipse(90 + dx, 50.0f, 1.5f, 1.5f);
        }
        g.DrawPath(&pen, &path);
    }
    SelectClipRgn(hDC, nullptr);
}

class CSurface {
public:
    CSurface() : m_dib(kWidth, kHeight)
    {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                m_dib.Set(x, y, Background(x, y));
    }
    HDC DC() const { return m_dib.DC(); }
    DWORD Rgb(int x, int y) const { return m_dib.Rgb(x, y); }
    // The pixels that differ from other's, and the largest channel difference among them.
    std::pair<int, int> DifferenceFrom(const CSurface& other) const
    {
        int nPixels = 0, nLargest = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const DWORD a = Rgb(x, y), b = other.Rgb(x, y);
                int nChannel = 0;
                for (int shift = 0; shift <= 16; shift += 8)
                    nChannel = std::max(nChannel, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
                nPixels += nChannel > 0 ? 1 : 0;
                nLargest = std::max(nLargest, nChannel);
            }
        return {nPixels, nLargest};
    }
    int Inked() const
    {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                n += Rgb(x, y) != Background(x, y) ? 1 : 0;
        return n;
    }

private:
    gdiptest::CTestDib m_dib;
};

const std::pair<const char*, Stroke> kStrokes[] = {
    {"thin curves", Stroke{}},
    {"thin straight sides", Stroke{.bThinShape = true}},
    {"wide, round", Stroke{.fWidth = 4.5f, .cap = Gdiplus::LineCapRound, .join = Gdiplus::LineJoinRound}},
    {"wide, square, mitred", Stroke{.fWidth = 3, .cap = Gdiplus::LineCapSquare, .fMiterLimit = 4}},
    {"translucent, turned", Stroke{.fWidth = 1.5f, .color = Gdiplus::Color(120, 200, 40, 60), .fTurn = 17}},
    {"stretched pen, half offset",
     Stroke{.fWidth = 2, .join = Gdiplus::LineJoinBevel, .fPenStretch = 2.5f, .offset = Gdiplus::PixelOffsetModeHalf}},
    {"clipped", Stroke{.fWidth = 2.5f, .rcClip = RECT{15, 12, 101, 83}}},
};

}  // namespace strokecoveragetest

TEST(StrokeCoverage, AStrokeDrawnAgainPaintsWhatItPaintedFirstAndWhatCairoPaints)
{
    using namespace strokecoveragetest;
    for (const auto& [pszName, stroke] : kStrokes) {
        SCOPED_TRACE(pszName);
        Gdiplus::CStrokeCoverageCache::ForThisThread().Clear();
        CSurface first, second, third, cairo;
        Draw(first.DC(), stroke);  // noted
        Draw(second.DC(), stroke);  // kept
        Draw(third.DC(), stroke);  // painted from what was kept
        const bool bWas = Gdiplus::EnableThinStrokes(false);
        Draw(cairo.DC(), stroke);
        Gdiplus::EnableThinStrokes(bWas);
        EXPECT_GT(first.Inked(), 100);
        EXPECT_EQ(second.DifferenceFrom(first), std::make_pair(0, 0));
        EXPECT_EQ(third.DifferenceFrom(first), std::make_pair(0, 0));
        EXPECT_GT(Gdiplus::CStrokeCoverageCache::ForThisThread().Count(), 0u);
        // The thin outline's coverage differs from cairo's by its smoothing; cairo's own taken
        // from a mask by a step of coverage at a few pixels, never by a missing or stray piece.
        const auto [nPixels, nLargest] = third.DifferenceFrom(cairo);
        EXPECT_LE(nLargest, stroke.bThinShape ? 40 : 3);
        EXPECT_LE(nPixels, stroke.bThinShape ? first.Inked() : 4);
    }
}

TEST(StrokeCoverage, AStrokeThatDiffersInWhatItsCoverageIsMadeFromIsRasterizedAfresh)
{
    using namespace strokecoveragetest;
    const Stroke base{.fWidth = 2.5f, .rcClip = RECT{10, 10, 120, 90}};
    const std::pair<const char*, std::function<void(Stroke&)>> kChanges[] = {
        {"moved by a quarter pixel", [](Stroke& s) { s.fShiftX = 0.25f; }},
        {"wider", [](Stroke& s) { s.fWidth = 3; }},
        {"round joins", [](Stroke& s) { s.join = Gdiplus::LineJoinRound; }},
        {"square caps", [](Stroke& s) { s.cap = Gdiplus::LineCapSquare; }},
        {"lower miter limit", [](Stroke& s) { s.fMiterLimit = 1.5f; }},
        {"turned", [](Stroke& s) { s.fTurn = 0.5f; }},
        {"stretched pen", [](Stroke& s) { s.fPenStretch = 1.5f; }},
        {"half offset", [](Stroke& s) { s.offset = Gdiplus::PixelOffsetModeHalf; }},
        {"a larger clip", [](Stroke& s) { s.rcClip = RECT{0, 0, kWidth, kHeight}; }},
        {"another colour", [](Stroke& s) { s.color = Gdiplus::Color(255, 220, 20, 20); }},
    };
    for (const auto& [pszName, change] : kChanges) {
        SCOPED_TRACE(pszName);
        Stroke changed = base;
        change(changed);
        Gdiplus::CStrokeCoverageCache::ForThisThread().Clear();
        CSurface fresh, after, scratch;
        Draw(fresh.DC(), changed);
        Draw(scratch.DC(), changed);  // so that fresh and after both paint a kept coverage
        Gdiplus::CStrokeCoverageCache::ForThisThread().Clear();
        for (int i = 0; i < 2; ++i)
            Draw(scratch.DC(), base);
        Draw(scratch.DC(), changed);
        Draw(after.DC(), changed);
        EXPECT_EQ(after.DifferenceFrom(fresh), std::make_pair(0, 0));
    }
}

TEST(StrokeCoverage, TheStoreFindsWhatItKeptAndDropsTheLongestUnusedBeyondItsBudget)
{
    using Gdiplus::CStrokeCoverage, Gdiplus::CStrokeCoverageCache, Gdiplus::PointF;
    Gdiplus::StrokeCoverageStyle style{{1, 0, 0, 1, 0.5, 0.5}, {1, 0, 0, 1}, 1, 10, 0, 0, RECT{0, 0, 100, 100}};
    const std::vector<BYTE> types = {0, 1};
    std::vector<std::vector<PointF>> paths;
    for (int i = 0; i < 8; ++i)
        paths.push_back({PointF(float(i), 0), PointF(float(i), 50)});
    const BYTE row[] = {10, 200, 255, 0, 0, 7};
    CStrokeCoverage one;
    one.AddRow(3, 4, 6, row);
    CStrokeCoverageCache cache(3 * (one.Bytes() + 400));
    auto probe = [&](int i) { return Gdiplus::StrokeCoverageProbe{style, paths[std::size_t(i)], types}; };
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(cache.Find(probe(i), probe(i).Hash()), nullptr);
        (void)cache.Keep(probe(i), probe(i).Hash(), one);
        ASSERT_NE(cache.Find(probe(0), probe(0).Hash()), nullptr) << "the one used each time stays";
    }
    EXPECT_LT(cache.Count(), 8u);
    EXPECT_EQ(cache.Find(probe(1), probe(1).Hash()), nullptr) << "the longest unused went";
    EXPECT_NE(cache.Find(probe(7), probe(7).Hash()), nullptr);
    // Found under the same hash only when the stroke is the very same.
    style.fWidth = 1.5f;
    EXPECT_EQ(cache.Find(probe(7), probe(0).Hash()), nullptr);
    style.fWidth = 1;
    auto runsOf = [](const CStrokeCoverage& coverage) {
        std::vector<std::pair<int, int>> runs;
        coverage.ForEachRun([&](int y, int x0, int nCount, const BYTE* pCoverage) {
            EXPECT_NE(pCoverage[0], 0);
            EXPECT_NE(pCoverage[nCount - 1], 0);
            runs.emplace_back(y * 1000 + x0, nCount);
        });
        return runs;
    };
    using Runs = std::vector<std::pair<int, int>>;
    EXPECT_EQ(runsOf(*cache.Find(probe(7), probe(7).Hash())), (Runs{{3004, 6}}));
    // A row's long stretch of nothing (the inside of an outline) splits it; a short one does not.
    std::vector<BYTE> ring(40, 0);
    ring[1] = ring[2] = ring[38] = 90;
    ring[18] = 5;  // after fifteen of nothing
    CStrokeCoverage split;
    split.AddRow(2, 100, int(ring.size()), ring.data());
    split.AddRow(3, 0, 0, ring.data());
    EXPECT_EQ(runsOf(split), (Runs{{2101, 18}, {2138, 1}}));
    EXPECT_TRUE(!cache.NoteDrawn(42) && cache.NoteDrawn(42));
}
