/*
 * Draws through the Gdiplus classes onto DIBs and bitmaps and checks the outcome by pixel. The
 * first tests compare sampled points with colours worked out from the geometry, or with what GDI
 * paints. The three rectangle comparisons draw each case twice, once with FillRectangle and once
 * with FillPath on the same shape, and need every raw pixel to agree, so FillPath serves as the
 * reference there. The last test checks that one drawing call leaves nothing behind for the next.
 */
#include "platform/gdi/GdiplusGraphics.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/gdi/Gdiplus.h"
#include "platform/gdi/ImageFile.h"
#include "platform/gdi/tests/GdiplusTestSupport.h"




namespace gdipgraphicstest {

// Red is in the high byte here, as in the values Rgb is compared with. The RGB macro puts red in
// the low byte, so RGB(255, 0, 0) is 0x0000FF and the two kinds must not be mixed.
constexpr DWORD kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kYellow = 0xFFFF00;

}  // namespace gdipgraphicstest

TEST(GdiplusGraphics, AntiAliasedShapesAndGradientsShareTheDcBufferAndSaveAsPng)
{
    using namespace gdipgraphicstest;
    gdiptest::CTestDib dib(200, 100, /*bBottomUp=*/true);
    ASSERT_TRUE(dib.IsValid());
    // A GDI rectangle first, then anti-aliased drawing over the same pixels.
    HBRUSH hBlack = CreateSolidBrush(RGB(0, 0, 0));
    // Rows 90 to 99 lie below everything drawn later, so they show whether the GDI+ drawing leaves
    // earlier GDI output alone.
    RECT rcGdi{0, 90, 200, 100};
    FillRect(dib.DC(), &rcGdi, hBlack);
    DeleteObject(hBlack);
    {
        // Lives in its own block, so it is gone before the pixels are read and the DC is saved.
        Gdiplus::Graphics g(dib.DC());
        ASSERT_EQ(g.GetLastStatus(), Gdiplus::Ok);
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        g.SetPageUnit(Gdiplus::UnitPixel);
        Gdiplus::SolidBrush red(Gdiplus::Color(255, 255, 0, 0));
        EXPECT_EQ(g.FillEllipse(&red, 10, 10, 60, 60), Gdiplus::Ok);
        // Runs from blue at x 80 to green at x 180. At x 130 the mix is half and half, 0x007F7F;
        // at x 178 it is 98 percent green, about 250 of 255, which is why the checks allow a
        // difference of 8.
        Gdiplus::LinearGradientBrush linear(Gdiplus::RectF(80, 10, 100, 20), Gdiplus::Color(255, 0, 0, 255),
                                            Gdiplus::Color(255, 0, 255, 0), 0.0f, TRUE);
        EXPECT_EQ(g.FillRectangle(&linear, 80, 10, 100, 20), Gdiplus::Ok);
        Gdiplus::GraphicsPath path;
        path.AddRectangle(Gdiplus::RectF(80, 40, 100, 40));
        // The centre colour sits in the middle of the rectangle, (130, 60), and fades to the
        // surround colour at its outline, so (81, 41) near the corner is almost black.
        Gdiplus::PathGradientBrush radial(&path);
        radial.SetCenterColor(Gdiplus::Color(255, 255, 255, 0));
        Gdiplus::Color surround(255, 0, 0, 0);
        INT nCount = 1;
        EXPECT_EQ(radial.SetSurroundColors(&surround, &nCount), Gdiplus::Ok);
        EXPECT_EQ(g.FillPath(&radial, &path), Gdiplus::Ok);
    }
    EXPECT_EQ(dib.Rgb(40, 40), kRed);
    EXPECT_EQ(dib.Rgb(5, 5), kWhite);
    // Integer edges are pixel centres, so the outermost columns are half covered.
    EXPECT_TRUE(gdiptest::Near(dib.Rgb(81, 20), kBlue, 8)) << std::hex << dib.Rgb(81, 20);
    EXPECT_TRUE(gdiptest::Near(dib.Rgb(178, 20), kGreen, 8)) << std::hex << dib.Rgb(178, 20);
    EXPECT_TRUE(gdiptest::Near(dib.Rgb(130, 20), 0x007F7F, 8)) << std::hex << dib.Rgb(130, 20);
    EXPECT_TRUE(gdiptest::Near(dib.Rgb(130, 60), kYellow, 12)) << std::hex << dib.Rgb(130, 60);
    EXPECT_TRUE(gdiptest::Near(dib.Rgb(81, 41), 0x000000, 40)) << std::hex << dib.Rgb(81, 41);
    EXPECT_EQ(dib.Rgb(100, 95), 0u);  // the GDI rectangle is untouched
    // The spare byte stays as the DC left it.
    EXPECT_EQ(dib.Raw(40, 40) >> 24, 0u);

    const std::string strPath = gdiptest::MakeTestFolder("graphics") + "/mixed.png";
    // Saving and loading again shows that the PNG holds the picture the right way up, although the
    // DIB stores its rows bottom up.
    ASSERT_TRUE(SaveDCToPng(dib.DC(), strPath.c_str()));
    CImageData png;
    ASSERT_EQ(LoadImageFromFile(strPath, png), ImageError::None);
    EXPECT_EQ(png.m_nWidth, 200);
    EXPECT_EQ(png.m_nHeight, 100);
    // The mask drops the top byte, so only the colour is compared.
    EXPECT_EQ(png.GetPixel(40, 40) & 0xFFFFFF, kRed);
}

TEST(GdiplusGraphics, AliasedFillsCoverTheSamePixelsAsGdi)
{
    struct Case {
        int x, y, w, h;
    };
    static const Case kCases[] = {{2, 2, 4, 4}, {0, 0, 1, 1}, {3, 1, 7, 2}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        gdiptest::CTestDib gdi(12, 8), gdip(12, 8);
        HBRUSH hBrush = CreateSolidBrush(RGB(255, 0, 0));
        // RECT takes exclusive right and bottom edges, while FillRectangle takes a width and a
        // height: {2, 2, 4, 4} becomes 2, 2, 6, 6, and both must paint pixels 2 to 5.
        RECT rc{c.x, c.y, c.x + c.w, c.y + c.h};
        FillRect(gdi.DC(), &rc, hBrush);
        DeleteObject(hBrush);
        Gdiplus::Graphics g(gdip.DC());
        Gdiplus::SolidBrush red(Gdiplus::Color(255, 255, 0, 0));
        g.FillRectangle(&red, c.x, c.y, c.w, c.h);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 12; ++x)
                ASSERT_EQ(gdip.Rgb(x, y), gdi.Rgb(x, y)) << x << "," << y;
    }
}

TEST(GdiplusGraphics, HonoursTheDcClipAndViewportOrigin)
{
    using namespace gdipgraphicstest;
    gdiptest::CTestDib dib(40, 40);
    // The clip is set while the origin is still (0, 0), because IntersectClipRect takes logical
    // coordinates. After the origin moves to (5, 3) the same call would clip to device x 5 to 24
    // instead of 0 to 19.
    IntersectClipRect(dib.DC(), 0, 0, 20, 40);
    SetViewportOrgEx(dib.DC(), 5, 3, nullptr);
    Gdiplus::Graphics g(dib.DC());
    Gdiplus::SolidBrush blue(Gdiplus::Color(255, 0, 0, 255));
    // Covers device x 5 to 34 and y 3 to 12 before clipping; the clip then cuts it off after
    // column 19.
    g.FillRectangle(&blue, 0, 0, 30, 10);
    EXPECT_EQ(dib.Rgb(4, 3), kWhite);   // left of the origin
    EXPECT_EQ(dib.Rgb(5, 3), kBlue);    // logical (0, 0)
    EXPECT_EQ(dib.Rgb(19, 12), kBlue);  // last column inside the clip
    EXPECT_EQ(dib.Rgb(20, 5), kWhite);  // clipped
    EXPECT_EQ(dib.Rgb(10, 13), kWhite); // below the rectangle
}

TEST(GdiplusGraphics, ClipCombinationsAndWorldTransforms)
{
    using namespace gdipgraphicstest;
    gdiptest::CTestDib dib(40, 40);
    Gdiplus::Graphics g(dib.DC());
    Gdiplus::SolidBrush red(Gdiplus::Color(255, 255, 0, 0));
    g.SetClip(Gdiplus::Rect(0, 0, 30, 30));
    g.ExcludeClip(Gdiplus::Rect(10, 10, 10, 10));
    // Restore must undo the move made after Save. If the translation survived, the fill would
    // start at (100, 100), off the 40 by 40 bitmap, and (5, 5) would stay white. The clip was set
    // before Save, so it has to be in force again as well.
    const Gdiplus::GraphicsState state = g.Save();
    g.TranslateTransform(100, 100);
    g.Restore(state);
    g.FillRectangle(&red, 0, 0, 40, 40);
    EXPECT_EQ(dib.Rgb(5, 5), kRed);
    EXPECT_EQ(dib.Rgb(15, 15), kWhite);  // excluded
    EXPECT_EQ(dib.Rgb(35, 35), kWhite);  // outside the clip
    EXPECT_FALSE(g.IsVisible(15, 15));
    EXPECT_TRUE(g.IsVisible(25, 5));

    g.ResetClip();
    g.TranslateTransform(30, 30);
    // By default a new transform is applied before the existing ones, so points are scaled first
    // and then moved: (2, 2) becomes 2 * 2 + 30 = 34. In the other order the offset would double
    // to 60 and miss the bitmap.
    g.ScaleTransform(2, 2);
    Gdiplus::SolidBrush blue(Gdiplus::Color(255, 0, 0, 255));
    g.FillRectangle(&blue, 0, 0, 2, 2);  // device 30..33
    EXPECT_EQ(dib.Rgb(33, 33), kBlue);
    EXPECT_EQ(dib.Rgb(34, 34), kWhite);
    EXPECT_EQ(dib.Rgb(29, 30), kWhite);
}

TEST(GdiplusGraphics, CompoundPenLeavesAGapInTheMiddle)
{
    using namespace gdipgraphicstest;
    gdiptest::CTestDib dib(40, 30);
    Gdiplus::Graphics g(dib.DC());
    Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 255), 9.0f);
    // The entries are fractions of the pen width, taken in pairs as the start and end of a stripe.
    // With width 9 around y 15 the pen spans 10.5 to 19.5: stripes at about 10.5 to 13.5 and 16.4
    // to 19.5, with the gap between them. Rows 12 and 18 therefore fall in the stripes and row 15
    // in the gap.
    const Gdiplus::REAL compound[] = {0.0f, 0.33f, 0.66f, 1.0f};
    ASSERT_EQ(pen.SetCompoundArray(compound, 4), Gdiplus::Ok);
    g.DrawLine(&pen, 5, 15, 35, 15);
    EXPECT_EQ(dib.Rgb(20, 15), kWhite);  // the middle third is a gap
    EXPECT_EQ(dib.Rgb(20, 12), kBlue);
    EXPECT_EQ(dib.Rgb(20, 18), kBlue);
    EXPECT_EQ(dib.Rgb(20, 8), kWhite);  // beyond the pen
}

TEST(GdiplusGraphics, DashedPenAndCapsPaintWhereExpected)
{
    using namespace gdipgraphicstest;
    gdiptest::CTestDib dib(60, 20);
    Gdiplus::Graphics g(dib.DC());
    Gdiplus::Pen pen(Gdiplus::Color(255, 255, 0, 0), 2.0f);
    const Gdiplus::REAL dashes[] = {3.0f, 2.0f};  // 6 on, 4 off at width 2
    // Dash lengths count in pen widths. From x 0 the line is on until 6, off until 10 and on again
    // until 16, which the samples at 2, 8 and 12 hit in turn.
    pen.SetDashPattern(dashes, 2);
    g.DrawLine(&pen, 0, 3, 40, 3);
    EXPECT_EQ(dib.Rgb(2, 3), kRed);
    EXPECT_EQ(dib.Rgb(8, 3), kWhite);
    EXPECT_EQ(dib.Rgb(12, 3), kRed);

    Gdiplus::Pen arrow(Gdiplus::Color(255, 0, 0, 255), 4.0f);
    arrow.SetEndCap(Gdiplus::LineCapArrowAnchor);
    // Width 4 around y 12 reaches from 10 to 14, so row 9 is clear of the shaft and can be inked
    // only by the head.
    g.DrawLine(&arrow, 30, 12, 58, 12);
    EXPECT_EQ(dib.Rgb(40, 12), kBlue);
    EXPECT_EQ(dib.Rgb(40, 9), kWhite);
    EXPECT_EQ(dib.Rgb(51, 9), kBlue);  // the arrow head is wider than the line
    EXPECT_EQ(dib.Rgb(59, 12), kWhite);  // and ends at the line's end
}

TEST(GdiplusGraphics, DrawImageWithAlphaMatrixAndColourKey)
{
    gdiptest::CTestDib dib(30, 10);
    Gdiplus::Bitmap source(4, 4, PixelFormat32bppARGB);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            source.SetPixel(x, y, x < 2 ? Gdiplus::Color(255, 255, 0, 0) : Gdiplus::Color(255, 0, 255, 0));
    Gdiplus::Graphics g(dib.DC());
    Gdiplus::ImageAttributes half;
    // The fourth diagonal entry halves the alpha and the colours stay as they are. Opaque red over
    // white then gives 255 for red and about 128 for green and blue, 0xFF8080.
    Gdiplus::ColorMatrix matrix = {{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 0.5f, 0}, {0, 0, 0, 0, 1}}};
    half.SetColorMatrix(&matrix);
    EXPECT_EQ(g.DrawImage(&source, Gdiplus::Rect(0, 0, 4, 4), 0, 0, 4, 4, Gdiplus::UnitPixel, &half), Gdiplus::Ok);
    EXPECT_TRUE(gdiptest::Near(dib.Rgb(0, 0), 0xFF8080, 2)) << std::hex << dib.Rgb(0, 0);

    Gdiplus::ImageAttributes keyed;
    // The key is a range per channel with both ends included; pure green falls inside it and red
    // does not.
    keyed.SetColorKey(Gdiplus::Color(255, 0, 250, 0), Gdiplus::Color(255, 0, 255, 0));
    g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    // The picture is doubled, so source columns 0 and 1 cover x 10 to 13 and columns 2 and 3 cover
    // x 14 to 17. Nearest neighbour keeps red and green from mixing at the seam, where a blend
    // could fall outside the key.
    g.DrawImage(&source, Gdiplus::Rect(10, 0, 8, 8), 0, 0, 4, 4, Gdiplus::UnitPixel, &keyed);
    EXPECT_EQ(dib.Rgb(11, 1), 0xFF0000u);
    EXPECT_EQ(dib.Rgb(16, 1), 0xFFFFFFu);  // keyed out

    // A parallelogram turned a quarter: the first column of the source lands on the top row.
    const Gdiplus::Point dest[3] = {Gdiplus::Point(20, 8), Gdiplus::Point(20, 4), Gdiplus::Point(24, 8)};
    // The points stand for the source's upper left, upper right and lower left corners. Source x
    // therefore runs upwards from y 8 to y 4 and source y runs right from x 20 to x 24, which puts
    // red on the lower rows and green on the upper ones. (25, 5) is past the right edge.
    EXPECT_EQ(g.DrawImage(&source, dest, 3), Gdiplus::Ok);
    EXPECT_EQ(dib.Rgb(21, 7), 0xFF0000u);
    EXPECT_EQ(dib.Rgb(21, 4), 0x00FF00u);
    EXPECT_EQ(dib.Rgb(25, 5), 0xFFFFFFu);
}

TEST(GdiplusGraphics, DrawsIntoABitmapAndReportsBadArguments)
{
    Gdiplus::Bitmap bitmap(10, 10, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&bitmap);
        // Gives the pixels outside the green square a known opaque white, which (6, 6) is checked
        // against.
        g.Clear(Gdiplus::Color(255, 255, 255, 255));
        Gdiplus::SolidBrush green(Gdiplus::Color(255, 0, 255, 0));
        g.FillRectangle(&green, 2, 2, 3, 3);
        EXPECT_EQ(g.FillRectangle(nullptr, 0, 0, 1, 1), Gdiplus::InvalidParameter);
        // GetLastStatus clears the status as it reports it, so the second call must give Ok. The
        // order of these lines matters: another read in between would use up the error.
        EXPECT_EQ(g.GetLastStatus(), Gdiplus::InvalidParameter);
        EXPECT_EQ(g.GetLastStatus(), Gdiplus::Ok);
        // The cast picks the PointF overload, because a bare nullptr would fit the Point one too.
        EXPECT_EQ(g.DrawLines(nullptr, static_cast<const Gdiplus::PointF*>(nullptr), 0), Gdiplus::InvalidParameter);
    }
    Gdiplus::Color c;
    bitmap.GetPixel(3, 3, &c);
    EXPECT_EQ(c.GetValue(), 0xFF00FF00u);
    bitmap.GetPixel(6, 6, &c);
    EXPECT_EQ(c.GetValue(), 0xFFFFFFFFu);
    // The constructor also takes other pointer types, so the cast selects the DC one. A
    // constructor has no result, so the failure shows only through GetLastStatus.
    Gdiplus::Graphics bad(static_cast<HDC>(nullptr));
    EXPECT_EQ(bad.GetLastStatus(), Gdiplus::InvalidParameter);
}

// An opaque FillRectangle on a bitmap that keeps its spare byte may go straight into the
// pixels; every byte must be what the same rectangle filled as a path through cairo gives,
// whether the box lands on whole pixels or not, under transforms, offsets, smoothing, a DC clip
// and a Graphics clip.
TEST(GdiplusGraphics, OpaqueRectanglesFillAsTheirPaths)
{
    struct Case {
        float x, y, w, h;
        // Scale and offset turn x into sx * x + dx. The mirrored case, with sx -1 and dx 20, takes
        // the edges 1 and 6 to 19 and 14, so left and right change places.
        float sx, sy, dx, dy;
        bool bAntiAlias;
        bool bHalfOffset;
        bool bDCClip;
        bool bGraphicsClip;
    };
    static const Case kCases[] = {
        {2, 3, 10, 6, 1, 1, 0, 0, false, false, false, false},  // default: edges on pixel centres
        {2, 3, 10, 6, 1, 1, 0, 0, true, false, false, false},   // anti-aliased across pixel centres
        {2, 3, 10, 6, 1, 1, 0, 0, true, true, false, false},    // anti-aliased on pixel edges
        {2, 3, 10, 6, 1, 1, 0, 0, false, true, false, false},
        {1.25f, 2.75f, 7.5f, 3.3f, 1, 1, 0, 0, false, false, false, false},
        {-4, -3, 40, 30, 1, 1, 0, 0, false, false, false, false},  // beyond the bitmap
        {1, 1, 5, 4, 2, 2, 0.5f, 0.5f, false, false, false, false},
        {1, 1, 5, 4, -1, 1, 20, 0, false, true, false, false},     // mirrored
        {0, 0, 24, 16, 1, 1, 0, 0, false, false, true, false},
        {0, 0, 24, 16, 1, 1, 0, 0, false, false, false, true},
        {3, 3, 0.2f, 5, 1, 1, 0, 0, false, false, false, false},  // thinner than a pixel
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h << " scale " << c.sx << " aa "
                                        << c.bAntiAlias << " half " << c.bHalfOffset);
        // Spare bytes of their own, which both must keep.
        gdiptest::CTestDib box(24, 16), path(24, 16);
        // The top byte 0x5A is neither 0 nor 0xFF, so Raw shows a difference if just one of the
        // two drawings overwrites it with a usual alpha value.
        box.Fill(0x5A336699);
        path.Fill(0x5A336699);
        // Both runs share the whole setup and part only at the fill call, so a difference in the
        // pixels can come only from how the rectangle is filled. The DC clip is applied before the
        // Graphics is made from that DC.
        auto draw = [&](gdiptest::CTestDib& dib, bool bAsPath) {
            if (c.bDCClip)
                IntersectClipRect(dib.DC(), 3, 2, 17, 11);
            Gdiplus::Graphics g(dib.DC());
            g.SetSmoothingMode(c.bAntiAlias ? Gdiplus::SmoothingModeAntiAlias : Gdiplus::SmoothingModeNone);
            g.SetPixelOffsetMode(c.bHalfOffset ? Gdiplus::PixelOffsetModeHalf : Gdiplus::PixelOffsetModeNone);
            g.TranslateTransform(c.dx, c.dy);
            g.ScaleTransform(c.sx, c.sy);
            if (c.bGraphicsClip)
                g.SetClip(Gdiplus::RectF(1, 1, 9, 9));
            Gdiplus::SolidBrush brush(Gdiplus::Color(255, 200, 30, 90));
            const Gdiplus::RectF rc(c.x, c.y, c.w, c.h);
            if (!bAsPath) {
                EXPECT_EQ(g.FillRectangle(&brush, rc), Gdiplus::Ok);
                return;
            }
            Gdiplus::GraphicsPath shape;
            shape.AddRectangle(rc);
            EXPECT_EQ(g.FillPath(&brush, &shape), Gdiplus::Ok);
        };
        draw(box, false);
        draw(path, true);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x)
                ASSERT_EQ(box.Raw(x, y), path.Raw(x, y)) << x << "," << y;
    }
}

// A FillRectangle of any other brush on such a bitmap is painted in bands, or spread from one
// row or column when it is a gradient along an axis; every byte must still be what the same
// rectangle filled as a path gives. The bitmap is tall enough for several bands.
TEST(GdiplusGraphics, PatternRectanglesFillAsTheirPaths)
{
    constexpr int kWidth = 1024, kHeight = 300;
    enum class Source { Gradient, ThreeStops, Texture, MovedTexture, SeeThroughTexture, ClampedTexture };
    // angle counts only for Gradient, and alpha for Gradient and ThreeStops; textures ignore both.
    // nDCClips 1 sets a rectangular clip, and 2 also cuts a hole in it, so that the clip is no
    // longer one rectangle.
    struct Case {
        const char* pszName;
        Source source;
        float angle;
        BYTE alpha;
        Gdiplus::RectF rc;
        float rotate, scale;
        bool bAntiAlias;
        int nDCClips;
    };
    const Gdiplus::RectF kWhole(0, 0, kWidth, kHeight), kInside(13, 7, 900, 280), kFractional(12.3f, 6.6f, 901.4f, 280.2f);
    const Case kCases[] = {
        {"rows of one colour", Source::Gradient, 90, 255, kWhole, 0, 1, false, 0},
        {"rows alike", Source::Gradient, 0, 255, kInside, 0, 1, false, 0},
        {"reversed rows alike", Source::Gradient, 180, 255, kInside, 0, 1, false, 1},
        {"diagonal", Source::Gradient, 45, 255, kInside, 0, 1, false, 0},
        {"three stops down", Source::ThreeStops, 0, 255, kInside, 0, 1, false, 0},
        {"translucent", Source::Gradient, 90, 128, kInside, 0, 1, false, 0},
        {"anti-aliased edges", Source::Gradient, 90, 255, kFractional, 0, 1, true, 0},
        {"scaled", Source::Gradient, 0, 255, kInside, 0, 0.75f, false, 0},
        {"rotated", Source::Gradient, 90, 255, kInside, 10, 1, true, 0},
        {"clipped twice", Source::Gradient, 90, 255, kInside, 0, 1, false, 2},
        {"texture", Source::Texture, 0, 255, kWhole, 0, 1, false, 0},
        {"clipped texture", Source::Texture, 0, 255, kInside, 0, 1, false, 2},
        {"moved texture", Source::MovedTexture, 0, 255, kInside, 0, 1, false, 0},
        {"clipped moved texture", Source::MovedTexture, 0, 255, kWhole, 0, 1, false, 2},
        {"see-through texture", Source::SeeThroughTexture, 0, 255, kInside, 0, 1, false, 0},
        {"clamped texture", Source::ClampedTexture, 0, 255, kInside, 0, 1, false, 0},
        {"anti-aliased texture", Source::Texture, 0, 255, kFractional, 0, 1, true, 0},
    };
    Gdiplus::Bitmap tile(16, 8);
    // Red follows x and green follows y, so each texel has its own colour and a shift by one row
    // or column shows. The products stay within a byte: 15 * 16 is 240 and 7 * 30 is 210.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            tile.SetPixel(x, y, Gdiplus::Color(255, BYTE(x * 16), BYTE(y * 30), BYTE(255 - x * 9)));
    Gdiplus::Bitmap seeThrough(16, 8);
    // Alpha runs from 128 to 248 and never reaches 255, so each texel lets some background through
    // and has to be blended.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            seeThrough.SetPixel(x, y, Gdiplus::Color(BYTE(128 + x * 8), BYTE(x * 16), 90, BYTE(y * 30)));
    // The loop must take c by reference: its address minus kCases gives the case number, whose
    // parity picks the row order.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        // Rows stored either way up.
        const bool bBottomUp = (&c - kCases) % 2 == 1;
        // The two surfaces store their rows in opposite orders, so the comparison also shows that
        // the result does not depend on the direction in memory.
        gdiptest::CTestDib box(kWidth, kHeight, bBottomUp), path(kWidth, kHeight, !bBottomUp);
        box.Fill(0x5A336699);
        path.Fill(0x5A336699);
        auto draw = [&](gdiptest::CTestDib& dib, bool bAsPath) {
            if (c.nDCClips > 0)
                IntersectClipRect(dib.DC(), 40, 20, 1000, 290);
            if (c.nDCClips > 1)
                ExcludeClipRect(dib.DC(), 300, 100, 500, 150);
            Gdiplus::Graphics g(dib.DC());
            g.SetSmoothingMode(c.bAntiAlias ? Gdiplus::SmoothingModeAntiAlias : Gdiplus::SmoothingModeNone);
            g.RotateTransform(c.rotate);
            g.ScaleTransform(c.scale, c.scale);
            std::unique_ptr<Gdiplus::Brush> pBrush;
            const Gdiplus::Color from(c.alpha, 200, 40, 30), to(c.alpha, 20, 90, 220);
            if (c.source == Source::Texture || c.source == Source::MovedTexture || c.source == Source::SeeThroughTexture ||
                c.source == Source::ClampedTexture) {
                auto pTexture = std::make_unique<Gdiplus::TextureBrush>(
                    c.source == Source::SeeThroughTexture ? &seeThrough : &tile,
                    c.source == Source::ClampedTexture ? Gdiplus::WrapModeClamp : Gdiplus::WrapModeTile);
                // MovedTexture stays unscaled, so its texels map one to one onto pixels and are
                // only shifted. The others are stretched to 48 pixels a tile.
                if (c.source != Source::MovedTexture)
                    pTexture->ScaleTransform(3, 1);
                // Appended, so the move follows the scale and stays 30 pixels; put in front, it
                // would be tripled to 90.
                pTexture->TranslateTransform(30, 0, Gdiplus::MatrixOrderAppend);
                pBrush = std::move(pTexture);
            } else if (c.source == Source::ThreeStops) {
                // The end points match the top and bottom of kInside, 7 and 7 + 280. The two
                // colours given here are replaced by the three stops below, with the middle one at
                // y 147.
                auto pLinear = std::make_unique<Gdiplus::LinearGradientBrush>(Gdiplus::Point(13, 7), Gdiplus::Point(13, 287),
                                                                              from, from);
                const Gdiplus::Color colours[3] = {from, to, from};
                const Gdiplus::REAL positions[3] = {0.0f, 0.5f, 1.0f};
                pLinear->SetInterpolationColors(colours, positions, 3);
                pBrush = std::move(pLinear);
            } else {
                // Built from the rectangle that is filled, so the colour run spans it whatever its
                // size.
                pBrush = std::make_unique<Gdiplus::LinearGradientBrush>(c.rc, from, to, c.angle, TRUE);
            }
            if (!bAsPath) {
                EXPECT_EQ(g.FillRectangle(pBrush.get(), c.rc), Gdiplus::Ok);
                return;
            }
            Gdiplus::GraphicsPath shape;
            shape.AddRectangle(c.rc);
            EXPECT_EQ(g.FillPath(pBrush.get(), &shape), Gdiplus::Ok);
        };
        draw(box, false);
        draw(path, true);
        // nInked guards against two blank surfaces passing as equal: more than a third of the
        // 307200 pixels must have changed. The clamped tile covers only y 0 to 7 and its rectangle
        // starts at y 7, so about one row is painted and any ink at all will do.
        int nInked = 0, nDifferent = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // The increment runs only when the pixels differ, and just the first difference
                // adds a message; the rest are counted for the check after the loops.
                if (box.Raw(x, y) != path.Raw(x, y) && nDifferent++ == 0)
                    ADD_FAILURE() << "first difference at " << x << "," << y << ": " << std::hex << box.Raw(x, y)
                                  << " against " << path.Raw(x, y);
                nInked += box.Raw(x, y) != 0x5A336699 ? 1 : 0;
            }
        }
        EXPECT_EQ(nDifferent, 0);
        // A clamped picture paints only where it lies.
        EXPECT_GT(nInked, c.source == Source::ClampedTexture ? 0 : kWidth * kHeight / 3);
    }
}

// A repeating picture over many bands of whole tiles is painted in one band, whose colours are
// put into every other band the box covers from top to bottom; every byte must still be what
// the rectangle filled as a path gives, for tiles of any height and moves of any kind.
TEST(GdiplusGraphics, RepeatedTileBandsFillAsTheirPaths)
{
    constexpr int kWidth = 600, kHeight = 900;
    struct Case {
        int nTileRows;
        float dy;
        Gdiplus::RectF rc;
    };
    const Gdiplus::RectF kWhole(0, 0, kWidth, kHeight), kInside(10, 13, 500, 860);
    // Tile heights 7, 5 and 13 do not divide evenly into powers of two, unlike 8. With 5 rows
    // moved down 3, the box top at 13 falls on the first row of a tile; with 13 rows moved by -20
    // it falls on row 7. The move of 0.5 puts tile rows between pixel rows.
    const Case kCases[] = {
        {8, 0, kWhole}, {7, 0, kWhole}, {5, 3, kInside}, {8, 0.5f, kWhole}, {13, -20, kInside},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.nTileRows << " rows a tile, moved down " << c.dy);
        Gdiplus::Bitmap tile(16, c.nTileRows);
        // Each row has its own green value, so a band repeated at the wrong row shows. The tallest
        // tile stays within a byte: 12 * 19 is 228.
        for (int y = 0; y < c.nTileRows; ++y)
            for (int x = 0; x < 16; ++x)
                tile.SetPixel(x, y, Gdiplus::Color(255, BYTE(x * 16), BYTE(y * 19), BYTE(255 - x * 9 - y)));
        const bool bBottomUp = (&c - kCases) % 2 == 1;
        // Both surfaces have the same row order within a case; the order changes from one case to
        // the next.
        gdiptest::CTestDib box(kWidth, kHeight, bBottomUp), path(kWidth, kHeight, bBottomUp);
        box.Fill(0x5A336699);
        path.Fill(0x5A336699);
        auto draw = [&](gdiptest::CTestDib& dib, bool bAsPath) {
            Gdiplus::Graphics g(dib.DC());
            Gdiplus::TextureBrush brush(&tile, Gdiplus::WrapModeTile);
            brush.ScaleTransform(3, 1);
            brush.TranslateTransform(30, c.dy, Gdiplus::MatrixOrderAppend);
            if (!bAsPath) {
                EXPECT_EQ(g.FillRectangle(&brush, c.rc), Gdiplus::Ok);
                return;
            }
            Gdiplus::GraphicsPath shape;
            shape.AddRectangle(c.rc);
            EXPECT_EQ(g.FillPath(&brush, &shape), Gdiplus::Ok);
        };
        draw(box, false);
        draw(path, true);
        int nDifferent = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (box.Raw(x, y) != path.Raw(x, y) && nDifferent++ == 0)
                    ADD_FAILURE() << "first difference at " << x << "," << y << ": " << std::hex << box.Raw(x, y)
                                  << " against " << path.Raw(x, y);
            }
        }
        EXPECT_EQ(nDifferent, 0);
        // The point (300, 860) is near the bottom and still inside kInside, which ends at 873, so
        // it shows that painting reached the lower bands and did not merely match a blank
        // reference.
        EXPECT_NE(box.Raw(kWidth / 2, kHeight - 40), 0x5A336699u);
    }
}

TEST(GdiplusGraphics, EachDrawingCallBuildsItsShapeAfreshWhateverTheCallBeforeIt)
{
    using namespace gdipgraphicstest;
    // A pentagram: its inner pentagon is filled under the winding rule only.
    const Gdiplus::PointF star[] = {{50, 5}, {76, 85}, {8, 35}, {92, 35}, {24, 85}};
    gdiptest::CTestDib dib(100, 100);
    Gdiplus::Graphics g(dib.DC());
    g.SetPageUnit(Gdiplus::UnitPixel);
    Gdiplus::SolidBrush blue(Gdiplus::Color(255, 0, 0, 255));
    Gdiplus::Pen red(Gdiplus::Color(255, 255, 0, 0), 1);
    // The outline goes round the inner pentagon twice in the same direction: the winding rule
    // fills it, while the alternate rule counts two crossings and leaves a hole.
    EXPECT_EQ(g.FillPolygon(&blue, star, 5, Gdiplus::FillModeWinding), Gdiplus::Ok);
    EXPECT_EQ(dib.Rgb(50, 50), kBlue);
    // Back to white, so anything of the star that a later call paints again would be seen.
    dib.Fill(kWhite);
    // Neither the star nor a curve call refused half-built reaches the next calls.
    const Gdiplus::PointF three[] = {{0, 0}, {10, 10}, {20, 0}};
    // Bezier curves need one point and then three per curve, 4, 7 and so on, so three points are
    // refused.
    EXPECT_EQ(g.DrawBeziers(&red, three, 3), Gdiplus::InvalidParameter);
    // Must succeed in spite of the error just returned, and paint only its own square. White at
    // (50, 10), in the top arm of the star, and at (50, 50) shows that no earlier outline came
    // along.
    EXPECT_EQ(g.FillRectangle(&blue, 90, 90, 8, 8), Gdiplus::Ok);
    EXPECT_EQ(dib.Rgb(94, 94), kBlue);
    EXPECT_EQ(dib.Rgb(50, 10), kWhite);
    EXPECT_EQ(dib.Rgb(50, 50), kWhite);
    // The same points with the other rule show that the fill mode is not carried over either: the
    // arm is filled and the centre stays open.
    EXPECT_EQ(g.FillPolygon(&blue, star, 5, Gdiplus::FillModeAlternate), Gdiplus::Ok);
    EXPECT_EQ(dib.Rgb(50, 10), kBlue);
    EXPECT_EQ(dib.Rgb(50, 50), kWhite);
}
