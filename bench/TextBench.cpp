// Text output beside cairo: 1000 mixed Chinese and Latin characters in twenty lines, one font
// file at 16 pixels, black on white. Ours is TextOutW into a window's buffer; the reference is
// cairo_show_text with a cairo font face over the same file, hinted the same way, on a surface
// kept from run to run. Both must lay down the same ink: glyph images come from the same
// rasterizer, so the summed darkness of the two frames agrees to within a percent (the text
// output rounds a partly covered pixel's blend towards the background, cairo to the nearest).

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <string>
#include <vector>

#include "bench/BenchCompare.h"
#include "platform/base/String.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PixelBuffer.h"

namespace textbench {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kLines = 20;
constexpr int kCharsPerLine = 50;
constexpr int kEmPixels = 16;
constexpr int kLineStep = 24;
constexpr int kLeft = 20;
constexpr char16_t kFace[] = u"WenQuanYi Micro Hei";
// The ink of the two frames may differ by this share.
constexpr double kInkTolerance = 0.01;

// Twenty lines of fifty characters, Chinese and Latin mixed as in a slide's notes.
std::vector<std::u16string> MakeLines()
{
    const std::u16string strSource =
        u"演示文稿 Slides 的每一页都可以加入文字、图片和 formulas，然后 Save 保存。"
        u"Lumora draws text 快速而清晰 on every frame; 中文与 Latin 混排 works well. ";
    std::vector<std::u16string> arr;
    std::size_t nAt = 0;
    for (int i = 0; i < kLines; ++i) {
        std::u16string strLine;
        while (int(strLine.size()) < kCharsPerLine) {
            strLine.push_back(strSource[nAt % strSource.size()]);
            ++nAt;
        }
        arr.push_back(strLine);
    }
    return arr;
}

struct Frame {
    CPixelBuffer buffer;
    HDC hDC = nullptr;
    Frame()
    {
        if (!buffer.Create(kWidth, kHeight))
            std::abort();
        hDC = CreateDCForBuffer(&buffer, DT_RASDISPLAY);
    }
    ~Frame() { DeleteDC(hDC); }
};

// The summed darkness of a frame drawn black on white.
double Ink(const DWORD* pPixels, std::size_t nCount)
{
    double fInk = 0;
    for (std::size_t i = 0; i < nCount; ++i)
        fInk += 255 * 3 - ((pPixels[i] & 0xFF) + ((pPixels[i] >> 8) & 0xFF) + ((pPixels[i] >> 16) & 0xFF));
    return fInk;
}

void Whiten(DWORD* pPixels, std::size_t nCount)
{
    for (std::size_t i = 0; i < nCount; ++i)
        pPixels[i] = 0x00FFFFFF;
}

}  // namespace textbench

int main()
{
    using namespace textbench;
    benchcompare::CBenchReport report("text");
    const std::vector<std::u16string> arrLines = MakeLines();
    std::vector<std::string> arrUtf8;
    for (const std::u16string& str : arrLines)
        arrUtf8.push_back(Utf16ToUtf8(str.c_str(), int(str.size())));

    Frame frame;
    HFONT hFont = CreateFontW(-kEmPixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, kFace);
    HGDIOBJ hOld = SelectObject(frame.hDC, hFont);
    SetBkMode(frame.hDC, TRANSPARENT);
    SetTextColor(frame.hDC, RGB(0, 0, 0));
    LOGFONTW lf{};
    GetObjectW(hFont, sizeof lf, &lf);
    const RealizedFontPtr pFont = CFontEngine::Instance().Realize(lf, 96, 96);
    if (!pFont) {
        report.Fail("the bench font is not installed");
        return report.ExitStatus();
    }
    const std::string strFile = pFont->GetFilePath();
    const int nAscent = pFont->GetTextMetrics().tmAscent;
    std::printf("font %s, %d px\n", strFile.c_str(), kEmPixels);

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, strFile.c_str(), 0, &face) != 0) {
        report.Fail("FreeType cannot open " + strFile);
        return report.ExitStatus();
    }
    std::vector<DWORD> arrTheirs(std::size_t(kWidth) * kHeight);
    cairo_surface_t* pSurface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(arrTheirs.data()),
                                                                    CAIRO_FORMAT_RGB24, kWidth, kHeight, kWidth * 4);
    cairo_t* cr = cairo_create(pSurface);
    cairo_font_face_t* pFace = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_BITMAP);
    cairo_set_font_face(cr, pFace);
    cairo_set_font_size(cr, kEmPixels);
    cairo_font_options_t* pOptions = cairo_font_options_create();
    cairo_font_options_set_antialias(pOptions, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(pOptions, CAIRO_HINT_STYLE_FULL);
    cairo_font_options_set_hint_metrics(pOptions, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, pOptions);
    cairo_set_source_rgb(cr, 0, 0, 0);

    const std::size_t nPixels = std::size_t(kWidth) * kHeight;
    auto ours = [&] {
        for (int i = 0; i < kLines; ++i)
            TextOutW(frame.hDC, kLeft, kLeft + i * kLineStep, reinterpret_cast<LPCWSTR>(arrLines[i].c_str()),
                     int(arrLines[i].size()));
    };
    auto theirs = [&] {
        for (int i = 0; i < kLines; ++i) {
            cairo_move_to(cr, kLeft, kLeft + i * kLineStep + nAscent);
            cairo_show_text(cr, arrUtf8[i].c_str());
        }
    };
    Whiten(frame.buffer.Row(0), nPixels);
    Whiten(arrTheirs.data(), nPixels);
    benchcompare::Work work;
    work.strWork = "TextOutW 1000 Chinese and Latin characters, 16 px";
    work.strReference = "cairo_show_text";
    work.fBound = 1.1;
    report.Compare(work, ours, theirs, [&] {
        const double fOurs = Ink(frame.buffer.Row(0), nPixels), fTheirs = Ink(arrTheirs.data(), nPixels);
        std::printf("ink: ours %.0f, cairo %.0f\n", fOurs, fTheirs);
        return fTheirs > 0 && std::fabs(fOurs - fTheirs) <= kInkTolerance * fTheirs;
    });

    cairo_font_options_destroy(pOptions);
    cairo_destroy(cr);
    cairo_font_face_destroy(pFace);
    cairo_surface_destroy(pSurface);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    SelectObject(frame.hDC, hOld);
    DeleteObject(hFont);
    return report.ExitStatus();
}
