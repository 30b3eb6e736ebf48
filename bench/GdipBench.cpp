// The GDI+-shaped layer beside cairo on a 1280 x 720 frame: a full-frame fill, opaque and at
// half alpha, an anti-aliased path (a star of Beziers and an ellipse) filled and the same path
// stroked again. Ours draws through Graphics into a window's buffer (what a slide or a show frame
// draws into) and into a 32-bit DIB section, whose spare byte the layer keeps; the reference is a
// cairo context on a surface of the same pixels, made once, doing the same drawing. Both sides
// start from the same pixels and must end with the same bytes (a window's stroke: the same
// colour bytes).

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "bench/BenchCompare.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Gdiplus.h"
#include "platform/gdi/PixelBuffer.h"

namespace gdipbench {

using benchcompare::Cache;
using benchcompare::Work;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr DWORD kBackground = 0x00336699;

void Paint(DWORD* pPixels, std::size_t nCount)
{
    for (std::size_t i = 0; i < nCount; ++i)
        pPixels[i] = (kBackground ^ DWORD(i * 2654435761u & 0x3F3F3F)) | (DWORD(i * 131 & 0xFF) << 24);
}

// The frame of a window: a buffer drawn through a DC made for it.
struct WindowFrame {
    CPixelBuffer buffer;
    HDC hDC = nullptr;
    WindowFrame()
    {
        if (!buffer.Create(kWidth, kHeight))
            std::abort();
        hDC = CreateDCForBuffer(&buffer, DT_RASDISPLAY);
    }
    ~WindowFrame() { DeleteDC(hDC); }
    DWORD* Bits() { return buffer.Row(0); }
};

// A top-down 32-bit DIB section in a memory DC.
struct DibFrame {
    HBITMAP hBitmap = nullptr;
    HDC hDC = nullptr;
    DWORD* pBits = nullptr;
    DibFrame()
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&pBits), nullptr, 0);
        hDC = CreateCompatibleDC(nullptr);
        SelectObject(hDC, hBitmap);
    }
    ~DibFrame()
    {
        DeleteDC(hDC);
        DeleteObject(hBitmap);
    }
    DWORD* Bits() { return pBits; }
};

// The reference's pixels and the cairo context a cairo program keeps for them.
struct CairoFrame {
    std::vector<DWORD> arrPixels = std::vector<DWORD>(std::size_t(kWidth) * kHeight);
    cairo_surface_t* pSurface = nullptr;
    cairo_t* cr = nullptr;
    CairoFrame()
    {
        pSurface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(arrPixels.data()),
                                                       CAIRO_FORMAT_RGB24, kWidth, kHeight, kWidth * 4);
        cr = cairo_create(pSurface);
    }
    ~CairoFrame()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(pSurface);
    }
    DWORD* Bits() { return arrPixels.data(); }
};

// A shape given as Bezier segments, fed to both sides point for point.
struct Shape {
    std::vector<Gdiplus::PointF> arrStar;     // start, then three points per segment, closed
    std::vector<Gdiplus::PointF> arrEllipse;  // the same
};

Shape MakeShape()
{
    Shape shape;
    constexpr int kTips = 7;
    const float cx = 640, cy = 360, fOuter = 330, fInner = 120;
    auto at = [&](double fAngle, float fRadius) {
        return Gdiplus::PointF(float(cx + fRadius * std::cos(fAngle)), float(cy + fRadius * std::sin(fAngle)));
    };
    shape.arrStar.push_back(at(0, fOuter));
    for (int i = 0; i < kTips; ++i) {
        const double a0 = 2 * M_PI * i / kTips, a1 = 2 * M_PI * (i + 1) / kTips, mid = (a0 + a1) / 2;
        // Out of one tip into the valley, then up to the next tip.
        for (const Gdiplus::PointF& pt : {at(a0 + 0.2, fOuter * 0.8f), at(mid - 0.15, fInner * 1.3f), at(mid, fInner),
                                          at(mid + 0.15, fInner * 1.3f), at(a1 - 0.2, fOuter * 0.8f), at(a1, fOuter)})
            shape.arrStar.push_back(pt);
    }
    // Four quarter arcs of an ellipse through its axis ends.
    const float ex = 300, ey = 200, rx = 220, ry = 140, k = 0.5522848f;
    const Gdiplus::PointF e[] = {{ex + rx, ey},          {ex + rx, ey + k * ry}, {ex + k * rx, ey + ry}, {ex, ey + ry},
                                 {ex - k * rx, ey + ry}, {ex - rx, ey + k * ry}, {ex - rx, ey},          {ex - rx, ey - k * ry},
                                 {ex - k * rx, ey - ry}, {ex, ey - ry},          {ex + k * rx, ey - ry}, {ex + rx, ey - k * ry},
                                 {ex + rx, ey}};
    shape.arrEllipse.assign(std::begin(e), std::end(e));
    return shape;
}

void AddToPath(Gdiplus::GraphicsPath& path, const std::vector<Gdiplus::PointF>& arr)
{
    path.StartFigure();
    if (path.AddBeziers(arr.data(), int(arr.size())) != Gdiplus::Ok)
        std::abort();
    path.CloseFigure();
}

// The layer maps integer user coordinates to pixel centres; a cairo program drawing the same
// pixels adds the half pixel itself.
void AddToCairo(cairo_t* cr, const std::vector<Gdiplus::PointF>& arr)
{
    cairo_move_to(cr, arr[0].X + 0.5, arr[0].Y + 0.5);
    for (std::size_t i = 1; i + 2 < arr.size(); i += 3)
        cairo_curve_to(cr, arr[i].X + 0.5, arr[i].Y + 0.5, arr[i + 1].X + 0.5, arr[i + 1].Y + 0.5, arr[i + 2].X + 0.5,
                       arr[i + 2].Y + 0.5);
    cairo_close_path(cr);
}

void OursFill(HDC hDC, const Gdiplus::Color& color)
{
    Gdiplus::Graphics g(hDC);
    Gdiplus::SolidBrush brush(color);
    g.FillRectangle(&brush, 0, 0, kWidth, kHeight);
}

void CairoFill(cairo_t* cr, const Gdiplus::Color& color)
{
    cairo_set_source_rgba(cr, color.GetR() / 255.0, color.GetG() / 255.0, color.GetB() / 255.0, color.GetA() / 255.0);
    cairo_rectangle(cr, 0, 0, kWidth, kHeight);
    cairo_fill(cr);
}

// The star and the ellipse filled, or stroked three pixels wide: a stroke drawn again as a
// repainted slide draws it, whose coverage ours kept from the drawing before.
void OursShape(HDC hDC, const Shape& shape, const Gdiplus::Color& color, bool bStroke = false)
{
    Gdiplus::Graphics g(hDC);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::GraphicsPath path(Gdiplus::FillModeWinding);
    AddToPath(path, shape.arrStar);
    AddToPath(path, shape.arrEllipse);
    if (bStroke) {
        Gdiplus::Pen pen(color, 3);
        g.DrawPath(&pen, &path);
    } else {
        Gdiplus::SolidBrush brush(color);
        g.FillPath(&brush, &path);
    }
}

void CairoShape(cairo_t* cr, const Shape& shape, const Gdiplus::Color& color, bool bStroke = false)
{
    cairo_set_source_rgba(cr, color.GetR() / 255.0, color.GetG() / 255.0, color.GetB() / 255.0, color.GetA() / 255.0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_width(cr, 3);
    AddToCairo(cr, shape.arrStar);
    AddToCairo(cr, shape.arrEllipse);
    if (bStroke)
        cairo_stroke(cr);
    else
        cairo_fill(cr);
}

// The colour bytes of both frames, and the spare bytes too where the target keeps them.
bool SameFrames(const DWORD* pOurs, const DWORD* pTheirs, DWORD dwMask)
{
    std::size_t nDiffer = 0, nFirst = 0;
    for (std::size_t i = 0; i < std::size_t(kWidth) * kHeight; ++i)
        if ((pOurs[i] & dwMask) != (pTheirs[i] & dwMask) && nDiffer++ == 0)
            nFirst = i;
    if (nDiffer)
        std::printf("%zu pixels differ, first at %zu: %08x %08x\n", nDiffer, nFirst, pOurs[nFirst], pTheirs[nFirst]);
    return nDiffer == 0;
}

template <typename Frame>
void CompareOn(benchcompare::CBenchReport& report, Frame& frame, CairoFrame& reference, const char* pszTarget,
               Cache cache, bool bSpareKept)
{
    const Shape shape = MakeShape();
    const Gdiplus::Color opaque(255, 200, 40, 90), half(128, 20, 160, 240), ink(255, 30, 30, 30);
    struct Case {
        const char* pszWork;
        std::function<void()> ours, theirs;
        // A window's spare byte means nothing: painting through coverage keeps it where cairo
        // writes one of its own.
        bool bColourOnly = false;
    };
    const Case cases[] = {
        {"FillRectangle full frame, opaque", [&] { OursFill(frame.hDC, opaque); }, [&] { CairoFill(reference.cr, opaque); }},
        {"FillRectangle full frame, 50% alpha", [&] { OursFill(frame.hDC, half); }, [&] { CairoFill(reference.cr, half); }},
        {"FillPath anti-aliased star and ellipse", [&] { OursShape(frame.hDC, shape, ink); },
         [&] { CairoShape(reference.cr, shape, ink); }},
        {"DrawPath star and ellipse 3 px wide, drawn again", [&] { OursShape(frame.hDC, shape, opaque, true); },
         [&] { CairoShape(reference.cr, shape, opaque, true); }, true},
    };
    for (const Case& c : cases) {
        Paint(frame.Bits(), std::size_t(kWidth) * kHeight);
        Paint(reference.Bits(), std::size_t(kWidth) * kHeight);
        // Where the target keeps the spare byte, ours must leave the bytes the picture had there.
        std::vector<BYTE> arrSpare;
        for (std::size_t i = 0; bSpareKept && i < std::size_t(kWidth) * kHeight; ++i)
            arrSpare.push_back(BYTE(frame.Bits()[i] >> 24));
        Work work;
        work.strWork = std::string(c.pszWork) + ", " + pszTarget;
        work.strReference = "cairo";
        // The frame is what the done figure is for; a DIB section pays for keeping its spare byte.
        work.fBound = bSpareKept ? 0 : 1.2;
        work.cache = cache;
        report.Compare(work, c.ours, c.theirs, [&] {
            for (std::size_t i = 0; i < arrSpare.size(); ++i)
                if (BYTE(frame.Bits()[i] >> 24) != arrSpare[i])
                    return false;
            return SameFrames(frame.Bits(), reference.Bits(), bSpareKept || c.bColourOnly ? 0x00FFFFFF : 0xFFFFFFFF);
        });
    }
}

}  // namespace gdipbench

int main()
{
    using namespace gdipbench;
    ULONG_PTR nToken = 0;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&nToken, &input, nullptr);
    benchcompare::CBenchReport report("gdiplus");
    {
        WindowFrame window;
        DibFrame dib;
        CairoFrame reference;
        std::printf("1280x720 frame, time per call (ratio = ours / cairo)\n");
        CompareOn(report, window, reference, "window", Cache::Hot, false);
        CompareOn(report, window, reference, "window", Cache::Cold, false);
        CompareOn(report, dib, reference, "DIB section, spare byte kept", Cache::Hot, true);
    }
    Gdiplus::GdiplusShutdown(nToken);
    return report.ExitStatus();
}
