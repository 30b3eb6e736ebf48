// Drawing calls that reach far past a small target: they cost what the target holds and paint
// exactly the pixels a call of reasonable size paints.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <climits>
#include <functional>
#include <vector>

#include "platform/gdi/FontEngine.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/tests/GdiTestSurface.h"

namespace {

constexpr int kFar = 10000000;
// Far enough that stepping dash by dash along the whole line would take many seconds.
constexpr int kFarLine = 1000000000;
constexpr double kGenerousSeconds = 2.0;

double SecondsToRun(const std::function<void()>& fn)
{
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A 4 x 4 source whose every pixel has its own colour.
DWORD FarSourceColor(int x, int y) { return DWORD(0x200000 * (x + 1)) | DWORD(0x2000 * (y + 1)) | 0x11; }

void FillFarSource(CTestSurface& src)
{
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            src.Set(x, y, FarSourceColor(x, y));
}

}  // namespace

TEST(FarDrawing, StretchBltFarBeyondTheTargetMapsOnlyTheVisiblePixels)
{
    // Each source pixel becomes kFar device pixels; the border between source columns (and
    // rows) 1 and 2 falls at 16, so the target shows four quarters.
    CTestSurface src(4, 4);
    FillFarSource(src);
    struct Case {
        const char* pName;
        bool bMirror;
    };
    static const Case kCases[] = {{"upright", false}, {"mirrored", true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pName);
        CTestSurface dst(32, 32);
        SetStretchBltMode(dst.DC(), COLORONCOLOR);
        const int x0 = 16 - 2 * kFar;
        const double dSeconds = SecondsToRun([&] {
            if (c.bMirror)
                StretchBlt(dst.DC(), x0 + 4 * kFar - 1, x0, -4 * kFar, 4 * kFar, src.DC(), 0, 0, 4, 4, SRCCOPY);
            else
                StretchBlt(dst.DC(), x0, x0, 4 * kFar, 4 * kFar, src.DC(), 0, 0, 4, 4, SRCCOPY);
        });
        EXPECT_LT(dSeconds, kGenerousSeconds);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const int nColumn = c.bMirror ? (x < 16 ? 2 : 1) : (x < 16 ? 1 : 2);
                ASSERT_EQ(dst.At(x, y), FarSourceColor(nColumn, y < 16 ? 1 : 2)) << x << "," << y;
            }
    }
}

TEST(FarDrawing, StretchDIBitsFarBeyondTheTargetMapsOnlyTheVisiblePixels)
{
    // A top-down 4 x 4 DIB stretched so that source column 1 meets column 2 at x = 16.
    std::vector<DWORD> arrBits;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            arrBits.push_back(FarSourceColor(x, y));
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 4;
    bmi.bmiHeader.biHeight = -4;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    CTestSurface dst(32, 32);
    SetStretchBltMode(dst.DC(), COLORONCOLOR);
    const int x0 = 16 - 2 * kFar;
    int nResult = 0;
    const double dSeconds = SecondsToRun([&] {
        nResult = StretchDIBits(dst.DC(), x0, 0, 4 * kFar, 32, 0, 0, 4, 4, arrBits.data(), &bmi, DIB_RGB_COLORS, SRCCOPY);
    });
    EXPECT_LT(dSeconds, kGenerousSeconds);
    EXPECT_EQ(nResult, 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(dst.At(x, y), FarSourceColor(x < 16 ? 1 : 2, y / 8)) << x << "," << y;
}

TEST(FarDrawing, PatternBlitFarBeyondTheTargetPaintsAsANearOne)
{
    // The pattern keeps its phase from the brush origin, however far the rectangle starts.
    CTestSurface far(40, 24), near(40, 24);
    for (CTestSurface* pSurface : {&far, &near}) {
        HBRUSH hBrush = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 0));
        HGDIOBJ hOld = SelectObject(pSurface->DC(), hBrush);
        const double dSeconds = SecondsToRun([&] {
            if (pSurface == &far)
                PatBlt(pSurface->DC(), -kFar, -kFar, 2 * kFar, 2 * kFar, PATINVERT);
            else
                PatBlt(pSurface->DC(), -3, -3, 50, 30, PATINVERT);
        });
        EXPECT_LT(dSeconds, kGenerousSeconds);
        SelectObject(pSurface->DC(), hOld);
        DeleteObject(hBrush);
    }
    EXPECT_EQ(far.Picture(), near.Picture());
    EXPECT_GT(far.Count(kPixelBlack), 0);
}

TEST(FarDrawing, WideDashedLinesFarBeyondTheTargetShowTheSameDashes)
{
    // Both lines of a case are at the same dash phase where they enter the target: the far one
    // starts a whole number of patterns (16 px) before the near one's start.
    struct Case {
        const char* pName;
        POINT ptFarFrom, ptFarTo, ptNearFrom, ptNearTo;
    };
    static const Case kCases[] = {
        {"horizontal", {-kFarLine, 10}, {kFarLine, 10}, {0, 10}, {68, 10}},
        {"vertical", {20, -kFarLine}, {20, kFarLine}, {20, 0}, {20, 68}},
        // Slanted, nearer: at 10^9 the start point carries rounding of 10^-7 px, enough to move a
        // pixel whose sample lies exactly on a dash edge.
        {"slanted", {-3 * (kFar / 5), -4 * (kFar / 5)}, {3 * (kFar / 5), 4 * (kFar / 5)}, {0, 0}, {48, 64}},
    };
    const LOGBRUSH lb{BS_SOLID, RGB(0, 0, 0), 0};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pName);
        CTestSurface far(64, 64), near(64, 64);
        for (CTestSurface* pSurface : {&far, &near}) {
            HPEN hPen = ExtCreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, 4, &lb, 0, nullptr);
            HGDIOBJ hOld = SelectObject(pSurface->DC(), hPen);
            const bool bFar = pSurface == &far;
            const double dSeconds = SecondsToRun([&] {
                MoveToEx(pSurface->DC(), (bFar ? c.ptFarFrom : c.ptNearFrom).x, (bFar ? c.ptFarFrom : c.ptNearFrom).y,
                         nullptr);
                LineTo(pSurface->DC(), (bFar ? c.ptFarTo : c.ptNearTo).x, (bFar ? c.ptFarTo : c.ptNearTo).y);
            });
            EXPECT_LT(dSeconds, kGenerousSeconds);
            SelectObject(pSurface->DC(), hOld);
            DeleteObject(hPen);
        }
        EXPECT_EQ(far.Picture(), near.Picture());
        EXPECT_GT(far.Count(kPixelBlack), 40);
        EXPECT_GT(far.Count(kPixelWhite), 40);
    }
}

TEST(FarDrawing, WideDashedPolylineKeepsItsPhaseAcrossSegmentsLeftOutside)
{
    // The first segment lies wholly outside; its length still moves the dashes of the next.
    const LOGBRUSH lb{BS_SOLID, RGB(0, 0, 0), 0};
    CTestSurface far(64, 32), near(64, 32);
    for (CTestSurface* pSurface : {&far, &near}) {
        HPEN hPen = ExtCreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, 4, &lb, 0, nullptr);
        HGDIOBJ hOld = SelectObject(pSurface->DC(), hPen);
        // Both reach the corner at (-10, 10) 2 px into a dash pattern: kFarLine - 10 + 60 and 18.
        if (pSurface == &far) {
            const POINT pts[] = {{-kFarLine, -50}, {-10, -50}, {-10, 10}, {kFarLine, 10}};
            EXPECT_LT(SecondsToRun([&] { Polyline(pSurface->DC(), pts, 4); }), kGenerousSeconds);
        } else {
            const POINT pts[] = {{-10, -8}, {-10, 10}, {70, 10}};
            Polyline(pSurface->DC(), pts, 3);
        }
        SelectObject(pSurface->DC(), hOld);
        DeleteObject(hPen);
    }
    EXPECT_EQ(far.Picture(), near.Picture());
    EXPECT_GT(far.Count(kPixelBlack), 20);
}

TEST(FarDrawing, UnderlineAndStrikeOutFarLongerThanTheTargetPaintAsANearOne)
{
    // Spaces carry no ink, so only the rules show. The far run is 2 * 10^9 px long.
    struct Case {
        const char* pName;
        BOOL bUnderline;
        BOOL bStrikeOut;
        int nEscapement;
    };
    static const Case kCases[] = {
        {"underline", TRUE, FALSE, 0},
        {"strike-out", FALSE, TRUE, 0},
        {"underline, upwards", TRUE, FALSE, 900},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pName);
        CTestSurface far(64, 64), near(64, 64);
        for (CTestSurface* pSurface : {&far, &near}) {
            HFONT hFont = CreateFontW(-20, 0, c.nEscapement, c.nEscapement, FW_NORMAL, FALSE, c.bUnderline, c.bStrikeOut,
                                      DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, u"宋体");
            HGDIOBJ hOld = SelectObject(pSurface->DC(), hFont);
            SetBkMode(pSurface->DC(), TRANSPARENT);
            const bool bFar = pSurface == &far;
            const bool bUp = c.nEscapement != 0;
            const double dSeconds = SecondsToRun([&] {
                if (bFar) {
                    const INT arrDx[] = {kFarLine, kFarLine};
                    ExtTextOutW(pSurface->DC(), bUp ? 30 : -kFarLine, bUp ? kFarLine : 30, 0, nullptr, u"  ", 2, arrDx);
                } else {
                    const INT arrDx[] = {200};
                    ExtTextOutW(pSurface->DC(), bUp ? 30 : -5, bUp ? 69 : 30, 0, nullptr, u" ", 1, arrDx);
                }
            });
            EXPECT_LT(dSeconds, kGenerousSeconds);
            SelectObject(pSurface->DC(), hOld);
            DeleteObject(hFont);
        }
        EXPECT_EQ(far.Picture(), near.Picture());
        EXPECT_GE(far.Count(kPixelBlack), 64);
    }
}

TEST(FarDrawing, GlyphsFarLargerThanAnyTargetDrawNothingButKeepTheirMetrics)
{
    CTestSurface s(64, 64);
    HFONT hFont = CreateFontW(-100000, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                              NONANTIALIASED_QUALITY, 0, u"宋体");
    HGDIOBJ hOld = SelectObject(s.DC(), hFont);
    SetBkMode(s.DC(), TRANSPARENT);
    const double dSeconds = SecondsToRun([&] { TextOutW(s.DC(), -20000, 0, u"WM", 2); });
    EXPECT_LT(dSeconds, kGenerousSeconds);
    EXPECT_EQ(s.Count(kPixelWhite), 64 * 64);
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32W(s.DC(), u"W", 1, &size));
    EXPECT_GE(size.cx, 4000);
    LOGFONTW lf{};
    ASSERT_EQ(GetObject(hFont, sizeof(lf), &lf), int(sizeof(lf)));
    RealizedFontPtr pFont = CFontEngine::Instance().Realize(lf);
    ASSERT_TRUE(pFont);
    EXPECT_TRUE(pFont->GetGlyphMask('W').IsEmpty());
    EXPECT_GT(pFont->GetCharABCWidths('W').abcB, 3000u);
    GlyphOutline outline;
    EXPECT_TRUE(pFont->GetGlyphOutline('W', outline));
    SelectObject(s.DC(), hOld);
    DeleteObject(hFont);
}

TEST(FarDrawing, LargeGlyphsWithinTheBoundStillDraw)
{
    // A letter a few thousand pixels tall, as a zoomed slide or a print page may show it.
    CTestSurface s(64, 64);
    HFONT hFont = CreateFontW(-3000, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                              NONANTIALIASED_QUALITY, 0, u"宋体");
    HGDIOBJ hOld = SelectObject(s.DC(), hFont);
    SetBkMode(s.DC(), TRANSPARENT);
    SetTextAlign(s.DC(), TA_BASELINE);
    ABC abc{};
    ASSERT_TRUE(GetCharABCWidthsW(s.DC(), 'I', 'I', &abc));
    TextOutW(s.DC(), 32 - abc.abcA - int(abc.abcB) / 2, 32 + 1000, u"I", 1);
    EXPECT_GT(s.Count(kPixelBlack), 0);
    SelectObject(s.DC(), hOld);
    DeleteObject(hFont);
}

TEST(FarDrawing, AdvancesAddingUpBeyondAnIntSaturateAndTheFirstLetterStillDraws)
{
    // Three advances of 2 * 10^9 would overflow an int; the run's total saturates, so centring
    // and the opaque cell stay defined, and left-aligned text keeps its first letter in place.
    CTestSurface surface(64, 64), near(64, 64);
    for (CTestSurface* pSurface : {&surface, &near}) {
        HFONT hFont = CreateFontW(-20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                                  NONANTIALIASED_QUALITY, 0, u"宋体");
        HGDIOBJ hOld = SelectObject(pSurface->DC(), hFont);
        SetBkMode(pSurface->DC(), TRANSPARENT);
        const bool bFar = pSurface == &surface;
        const INT arrFar[] = {2000000000, 2000000000, 2000000000};
        const INT arrNear[] = {100, 100, 100};
        EXPECT_TRUE(ExtTextOutW(pSurface->DC(), 10, 20, 0, nullptr, u"HHH", 3, bFar ? arrFar : arrNear));
        SetTextAlign(pSurface->DC(), TA_CENTER);
        EXPECT_TRUE(ExtTextOutW(pSurface->DC(), 10, 40, 0, nullptr, u"HHH", 3, bFar ? arrFar : arrNear));
        SetTextAlign(pSurface->DC(), TA_LEFT);
        SelectObject(pSurface->DC(), hOld);
        DeleteObject(hFont);
    }
    // The left-aligned first letter paints as with near advances; nothing of the centred far run
    // lands in the target.
    EXPECT_GT(surface.Count(kPixelBlack), 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(surface.At(x, y), near.At(x, y)) << x << "," << y;
}

TEST(FarDrawing, TextAtTheEdgesOfTheCoordinateRangePaintsNothing)
{
    // A metafile's text record can place its run at any coordinate: the glyph's own offsets
    // and width added to it would pass the range of an int.
    CTestSurface surface(32, 32);
    HFONT hFont = CreateFontW(-20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                              ANTIALIASED_QUALITY, 0, u"宋体");
    HGDIOBJ hOld = SelectObject(surface.DC(), hFont);
    SetBkMode(surface.DC(), TRANSPARENT);
    const POINT kOrigins[] = {{INT_MAX, 10}, {INT_MAX - 2, INT_MAX - 2}, {INT_MIN, 10}, {10, INT_MIN}, {10, INT_MAX}};
    for (const POINT& pt : kOrigins)
        EXPECT_TRUE(ExtTextOutW(surface.DC(), pt.x, pt.y, 0, nullptr, u"HW", 2, nullptr)) << pt.x << "," << pt.y;
    SelectObject(surface.DC(), hOld);
    DeleteObject(hFont);
    EXPECT_EQ(surface.Count(kPixelWhite), 32 * 32);
}

TEST(FarDrawing, AHorizontalLineFromTheLastCoordinatePaintsOnlyWhatTheTargetHolds)
{
    // Right to left from INT_MAX: the span's end would pass the range of an int.
    CTestSurface far(16, 4);
    CTestSurface near(16, 4);
    const POINT ptsFar[] = {{INT_MAX, 1}, {2, 1}};
    const POINT ptsNear[] = {{40, 1}, {2, 1}};
    Polyline(far.DC(), ptsFar, 2);
    Polyline(near.DC(), ptsNear, 2);
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(far.At(x, 1), near.At(x, 1)) << x;
}

TEST(FarDrawing, APixelAtTheLastCoordinateIsNotOnAnyTarget)
{
    CTestSurface surface(4, 4);
    EXPECT_EQ(SetPixel(surface.DC(), INT_MAX, 1, RGB(255, 0, 0)), CLR_INVALID);
    EXPECT_EQ(surface.Count(kPixelWhite), 16);
}

TEST(FarDrawing, ShapesBeyondTheRangeOfAnIntScanToNothingOutsideTheWindow)
{
    // Every crossing lies past the last int, to the right or to the left.
    struct ScanCase {
        const char* pszName;
        std::vector<DPoint> arrPoints;
    };
    const ScanCase kCases[] = {
        {"far right", {{3e9, 0}, {4e9, 0}, {4e9, 10}, {3e9, 10}}},
        {"far left", {{-4e9, 0}, {-3e9, 0}, {-3e9, 10}, {-4e9, 10}}},
    };
    for (const ScanCase& c : kCases) {
        SCOPED_TRACE(c.pszName);
        CSpanSet out;
        ScanPolygon(c.arrPoints, ALTERNATE, out);
        EXPECT_TRUE(out.Spans().empty());
    }
    // A point that is no number scans to some spans, never to a conversion without a result.
    CSpanSet odd;
    ScanPolygon({{0, 0}, {std::nan(""), 0}, {5, 10}}, ALTERNATE, odd);
    CSpanSet disc;
    ScanDisc(5e9, 0, 10, disc);
    EXPECT_TRUE(disc.Spans().empty());

    // A pie of a recorded picture with coordinates at the ends of the range.
    CTestSurface surface(16, 16);
    SelectObject(surface.DC(), GetStockObject(BLACK_BRUSH));
    Pie(surface.DC(), INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, 0, 0, INT_MAX);
    Pie(surface.DC(), INT_MAX - 4, 2, INT_MAX, 6, INT_MIN, 0, INT_MAX, 0);
    EXPECT_EQ(surface.Count(kPixelWhite) + surface.Count(0), 256);
}
