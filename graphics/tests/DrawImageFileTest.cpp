/*
 * Draws a two-pixel PNG, red beside blue, through DrawImageFileTransformed onto a white memory
 * bitmap and checks single pixels afterwards. The tests write the picture to disk, make a fresh
 * surface and draw into the rectangle x 10..29, y 5..14, whose centre is (20, 10). The two colours
 * show which way the picture has turned, and remaining white shows where nothing was drawn. A path
 * that cannot be loaded must return false and leave the surface white.
 */
#include "graphics/DrawImageFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/base/String.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageFile.h"

namespace drawimagefiletest {

// These are 0xRRGGBB values, as a 32-bit DIB holds them in memory. A COLORREF has red and blue the
// other way round.
constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kRed = 0xFF0000;
constexpr DWORD kBlue = 0x0000FF;
constexpr int kWidth = 40;
constexpr int kHeight = 20;

// A white top-down 32-bit DIB section in a memory DC.
class CPictureSurface {
public:
    CPictureSurface()
    {
        BITMAPINFO bmi{};
        // The negative height makes row 0 the top row, and At() relies on this when it computes y
        // * kWidth + x.
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_hDC = CreateCompatibleDC(nullptr);
        m_hOld = SelectObject(m_hDC, m_hBitmap);
        std::fill(m_pBits, m_pBits + kWidth * kHeight, kWhite);
    }
    ~CPictureSurface()
    {
        // The bitmap has to leave the DC first, because GDI does not delete a bitmap that is still
        // selected.
        SelectObject(m_hDC, m_hOld);
        DeleteDC(m_hDC);
        DeleteObject(m_hBitmap);
    }
    // A copy would release the same DC and bitmap a second time.
    CPictureSurface(const CPictureSurface&) = delete;
    CPictureSurface& operator=(const CPictureSurface&) = delete;
    HDC DC() const { return m_hDC; }
    // The mask drops the fourth byte, so whatever drawing leaves there does not affect a
    // comparison.
    DWORD At(int x, int y) const { return m_pBits[y * kWidth + x] & 0xFFFFFF; }

private:
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HDC m_hDC = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

// A 2 x 1 PNG, red on the left and blue on the right, in the test's folder.
CString WriteTwoPixelPicture()
{
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    const std::filesystem::path folder = std::filesystem::path(pszRoot ? pszRoot : "/tmp") / "draw-image-file";
    std::filesystem::create_directories(folder);
    CImageData image;
    EXPECT_TRUE(image.Create(2, 1));
    // The top byte is alpha, and 0xFF makes both pixels opaque.
    image.m_arrFrames[0].m_arrPixels = {0xFF000000u | kRed, 0xFF000000u | kBlue};
    const std::string strPath = (folder / "halves.png").string();
    EXPECT_EQ(SaveImageToFile(image, strPath, ImageFormat::Png), ImageError::None);
    return Utf8ToUtf16(strPath);
}

struct TurnCase {
    // Angles are in hundredths of a degree, so 18000 is half a turn and 9000 a quarter.
    double dAngle;
    DWORD crLeft;
    DWORD crRight;
};

TEST(DrawImageFile, ThePictureIsStretchedIntoTheRectangleAndTurnedAboutItsCentre)
{
    const CString strPath = WriteTwoPixelPicture();
    static const TurnCase kCases[] = {
        {0.0, kRed, kBlue},
        {5e-7, kRed, kBlue},       // below the threshold: not turned
        {18000.0, kBlue, kRed},    // half a turn swaps the halves
        {-18000.0, kBlue, kRed},
        {36000.0, kRed, kBlue},
    };
    for (const TurnCase& c : kCases) {
        SCOPED_TRACE(c.dAngle);
        CPictureSurface surface;
        const RECT rc = {10, 5, 30, 15};
        ASSERT_TRUE(DrawImageFileTransformed(surface.DC(), strPath, rc, c.dAngle, 0));
        // x 12 and 27 lie well inside the two halves, away from the seam at x 20 where stretching
        // may blend the colours.
        EXPECT_EQ(surface.At(12, 10), c.crLeft);
        EXPECT_EQ(surface.At(27, 10), c.crRight);
        // Outside the rectangle nothing is drawn.
        EXPECT_EQ(surface.At(5, 10), kWhite);
        EXPECT_EQ(surface.At(35, 10), kWhite);
        EXPECT_EQ(surface.At(20, 2), kWhite);
        EXPECT_EQ(surface.At(20, 17), kWhite);
    }
}

TEST(DrawImageFile, AQuarterTurnStandsThePictureUpright)
{
    const CString strPath = WriteTwoPixelPicture();
    CPictureSurface surface;
    const RECT rc = {10, 5, 30, 15};  // 20 x 10 about (20, 10): turned it covers x 15..25, y 0..20
    ASSERT_TRUE(DrawImageFileTransformed(surface.DC(), strPath, rc, 9000.0, 0));
    EXPECT_EQ(surface.At(20, 2), kRed);  // clockwise on the screen: the left half goes up
    EXPECT_EQ(surface.At(20, 17), kBlue);
    // Both points are inside the unturned rectangle but outside x 15..25, so white here shows that
    // the upright picture was not also drawn flat.
    EXPECT_EQ(surface.At(12, 10), kWhite);
    EXPECT_EQ(surface.At(27, 10), kWhite);
}

TEST(DrawImageFile, AMissingOrBrokenPictureDrawsNothing)
{
    CPictureSurface surface;
    const RECT rc = {10, 5, 30, 15};
    EXPECT_FALSE(DrawImageFileTransformed(surface.DC(), u"/nonexistent/picture.png", rc, 0.0, 0));
    EXPECT_FALSE(DrawImageFileTransformed(surface.DC(), nullptr, rc, 0.0, 0));
    EXPECT_EQ(surface.At(20, 10), kWhite);
}

} // namespace drawimagefiletest
