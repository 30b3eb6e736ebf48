// Strokes over a bitmap that keeps its spare bytes save only the box their outline can reach and
// are not clipped to it: each must colour every pixel as the same stroke over a bitmap that has
// no spare bytes does (drawn unprotected), and leave every spare byte as it was.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/Gdiplus.h"
#include "platform/gdi/tests/GdiplusTestSupport.h"

namespace gdipstroketest {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

DWORD Background(int x, int y) { return DWORD((x * 37 + y * 11) & 0xFF) * 0x010101u ^ 0x204060u; }
BYTE SpareOf(int x, int y) { return BYTE(x * 7 + y * 13 + 1); }

struct Case {
    const char* pszName;
    float fWidth;
    Gdiplus::LineCap cap;
    Gdiplus::LineJoin join;
    std::function<void(Gdiplus::Graphics&, Gdiplus::Pen&)> draw;
};

void Zigzag(Gdiplus::Graphics& g, Gdiplus::Pen& pen)
{
    // Sharp turns, whose miters reach furthest from the path.
    const Gdiplus::PointF pts[] = {{20, 100}, {40, 20}, {48, 100}, {70, 30}, {72, 100}, {150, 95}, {20, 96}};
    g.DrawLines(&pen, pts, 7);
}

void Triangle(Gdiplus::Graphics& g, Gdiplus::Pen& pen)
{
    const Gdiplus::PointF pts[] = {{30, 20}, {140, 30}, {32, 26}};
    g.DrawPolygon(&pen, pts, 3);
}

void Cusp(Gdiplus::Graphics& g, Gdiplus::Pen& pen)
{
    g.DrawBezier(&pen, 20.0f, 100.0f, 140.0f, 10.0f, 20.0f, 10.0f, 140.0f, 100.0f);
    g.DrawBezier(&pen, 30.5f, 30.25f, 80, 110, 60, 110, 100.75f, 30.5f);
}

void Lines(Gdiplus::Graphics& g, Gdiplus::Pen& pen)
{
    for (int i = 0; i < 12; ++i)
        g.DrawLine(&pen, 80.0f, 60.0f, 80.0f + 70.0f * float(i % 3 - 1) + float(i), 60.0f + 55.0f * float(i / 3 - 1.5));
    g.DrawLine(&pen, 10.0f, 10.0f, 10.0f, 10.0f);
}

// Figures whose pieces leave most of their box untouched: a wide ring, a closed figure whose
// closing side is its longest, and an open figure that goes on after a close without a start.
void Figures(Gdiplus::Graphics& g, Gdiplus::Pen& pen)
{
    using Gdiplus::PathPointTypeBezier, Gdiplus::PathPointTypeLine, Gdiplus::PathPointTypeStart;
    constexpr BYTE kClose = Gdiplus::PathPointTypeCloseSubpath;
    const Gdiplus::PointF pts[] = {{12, 112}, {14, 60}, {16, 14}, {60, 12}, {100, 12}, {146, 14}, {148, 60},
                                   {150, 112}, {60, 40}, {100, 44}, {140, 20}};
    const BYTE types[] = {PathPointTypeStart,  PathPointTypeLine,   PathPointTypeLine,   PathPointTypeLine,
                          PathPointTypeLine,   PathPointTypeLine,   PathPointTypeLine,   BYTE(PathPointTypeLine | kClose),
                          PathPointTypeBezier, PathPointTypeBezier, PathPointTypeBezier};
    Gdiplus::GraphicsPath path(pts, types, 11);
    path.AddEllipse(30.0f, 20.0f, 100.0f, 60.0f);
    g.DrawPath(&pen, &path);
}

const Case kCases[] = {
    {"thin lines", 1, Gdiplus::LineCapFlat, Gdiplus::LineJoinMiter, Lines},
    {"square-capped lines", 5, Gdiplus::LineCapSquare, Gdiplus::LineJoinMiter, Lines},
    {"round-capped lines", 6.5f, Gdiplus::LineCapRound, Gdiplus::LineJoinRound, Lines},
    {"mitred zigzag", 3, Gdiplus::LineCapFlat, Gdiplus::LineJoinMiter, Zigzag},
    {"clipped mitres", 4, Gdiplus::LineCapSquare, Gdiplus::LineJoinMiterClipped, Zigzag},
    {"bevelled zigzag", 7, Gdiplus::LineCapRound, Gdiplus::LineJoinBevel, Zigzag},
    {"mitred sliver", 2.5f, Gdiplus::LineCapFlat, Gdiplus::LineJoinMiter, Triangle},
    {"curves", 2, Gdiplus::LineCapSquare, Gdiplus::LineJoinMiter, Cusp},
    {"wide curves", 9, Gdiplus::LineCapRound, Gdiplus::LineJoinMiter, Cusp},
    {"figures", 1.5f, Gdiplus::LineCapRound, Gdiplus::LineJoinMiter, Figures},
    {"wide figures", 8, Gdiplus::LineCapSquare, Gdiplus::LineJoinMiter, Figures},
};

struct Setting {
    const char* pszName;
    std::function<void(Gdiplus::Graphics&, Gdiplus::Pen&)> apply;
};

const Setting kSettings[] = {
    {"plain", [](Gdiplus::Graphics&, Gdiplus::Pen&) {}},
    {"turned and scaled", [](Gdiplus::Graphics& g, Gdiplus::Pen&) {
         g.TranslateTransform(80, 60);
         g.RotateTransform(23);
         g.ScaleTransform(0.8f, 0.55f);
         g.TranslateTransform(-80, -60);
     }},
    {"stretched pen", [](Gdiplus::Graphics&, Gdiplus::Pen& pen) { pen.ScaleTransform(2.5f, 0.5f); }},
    {"dashed", [](Gdiplus::Graphics&, Gdiplus::Pen& pen) { pen.SetDashStyle(Gdiplus::DashStyleDashDot); }},
    {"half offset", [](Gdiplus::Graphics& g, Gdiplus::Pen&) { g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf); }},
};

void DrawCase(HDC hDC, const Case& c, const Setting& setting)
{
    Gdiplus::Graphics g(hDC);
    g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    g.SetPageUnit(Gdiplus::UnitPixel);
    Gdiplus::Pen pen(Gdiplus::Color(255, 200, 30, 90), c.fWidth);
    pen.SetStartCap(c.cap);
    pen.SetEndCap(c.cap);
    pen.SetLineJoin(c.join);
    setting.apply(g, pen);
    c.draw(g, pen);
}

// One background on both bitmaps; where the spare bytes are kept they hold a pattern.
class CSurfacePair {
public:
    CSurfacePair() : m_kept(kWidth, kHeight)
    {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                m_kept.Set(x, y, DWORD(SpareOf(x, y)) << 24 | Background(x, y));
        m_plain.Fill(Background);
    }
    void Draw(const std::function<void(HDC)>& draw)
    {
        draw(m_kept.DC());
        draw(m_plain.DC());
    }
    // Asserts equal colours and every spare byte kept; the pixels the drawing changed.
    int ExpectAlike() const
    {
        int nInked = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                EXPECT_EQ(m_kept.Rgb(x, y), m_plain.Rgb(x, y)) << x << "," << y;
                EXPECT_EQ(m_kept.Raw(x, y) >> 24, SpareOf(x, y)) << x << "," << y;
                if (m_kept.Rgb(x, y) != m_plain.Rgb(x, y) || m_kept.Raw(x, y) >> 24 != SpareOf(x, y))
                    return nInked;
                nInked += m_kept.Rgb(x, y) != Background(x, y) ? 1 : 0;
            }
        }
        return nInked;
    }

private:
    gdiptest::CTestDib m_kept;
    gdiptest::CRgbTestDib m_plain{kWidth, kHeight};
};

}  // namespace gdipstroketest

TEST(GdiplusStroke, StrokesOverSpareBytesDrawAsWithoutThemAndKeepEveryOne)
{
    using namespace gdipstroketest;
    for (const Setting& setting : kSettings) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.pszName) + ", " + setting.pszName);
            CSurfacePair pair;
            pair.Draw([&](HDC hDC) { DrawCase(hDC, c, setting); });
            EXPECT_GT(pair.ExpectAlike(), 50);
        }
    }
}

TEST(GdiplusStroke, AStrokeUnderTheDcClipKeepsTheSpareBytesOutsideIt)
{
    using namespace gdipstroketest;
    CSurfacePair pair;
    pair.Draw([](HDC hDC) {
        IntersectClipRect(hDC, 30, 25, 110, 90);
        DrawCase(hDC, kCases[3], kSettings[0]);
    });
    EXPECT_GT(pair.ExpectAlike(), 50);
}
