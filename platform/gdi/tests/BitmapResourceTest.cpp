/*
 * Encodes small pictures as PNG in memory, registers them as bitmap resources and checks what the
 * loading calls make of them. The fixture registers the same table before each test, and its bytes
 * live in function statics so that the pointers in it outlast the call. Tests then load by id
 * through LoadBitmapW, LoadImageW, CBitmap or CImageList, and DibPixel reads the resulting DIB
 * memory directly to compare colours and alpha.
 */
#include "platform/gdi/BitmapResource.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Resource.h"
#include "platform/base/System.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/ImageFile.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/SystemMetrics.h"

namespace {

constexpr UINT kPictureId = 61001;   // 3 x 2, opaque, with the three greys
constexpr UINT kAlphaId = 61002;     // 1 x 1, half transparent
constexpr UINT kStripId = 61003;     // 48 x 16, three icons on light grey
constexpr UINT kBrokenId = 61004;    // not a picture
// Left out of the table in RegisterTestBitmaps, so looking it up must fail.
constexpr UINT kMissingId = 61999;

// Pixels are 0xAARRGGBB, row by row from the top. The checks are EXPECT because gtest's ASSERT
// macros need a function that returns void.
std::vector<BYTE> EncodePng(int nWidth, int nHeight, const std::vector<DWORD>& pixels)
{
    CImageData image;
    EXPECT_TRUE(image.Create(nWidth, nHeight));
    image.m_arrFrames[0].m_arrPixels = pixels;
    std::vector<BYTE> bytes;
    EXPECT_EQ(EncodeImage(image, ImageFormat::Png, 90, bytes), ImageError::None);
    return bytes;
}

std::vector<DWORD> StripPixels()
{
    // 0xC0 is 192, so this background equals the RGB(192, 192, 192) mask the image list test
    // passes.
    std::vector<DWORD> pixels(48 * 16, 0xFFC0C0C0u);
    for (int nIcon = 0; nIcon < 3; ++nIcon)
        pixels[size_t(5) * 48 + nIcon * 16 + 5] = 0xFF0000FFu;  // one blue dot per icon
    return pixels;
}

const std::vector<BYTE>& PictureBytes()
{
    static const std::vector<BYTE> bytes =
        EncodePng(3, 2, {0xFFFF0000u, 0xFF808080u, 0xFFC0C0C0u, 0xFFDFDFDFu, 0xFF00FF00u, 0xFF0000FFu});
    return bytes;
}

void RegisterTestBitmaps()
{
    static const std::vector<BYTE> alpha = EncodePng(1, 1, {0x80102030u});
    static const std::vector<BYTE> strip = EncodePng(48, 16, StripPixels());
    // The first four bytes match the PNG signature and the rest do not, so the data looks like a
    // PNG only at its start.
    static const BYTE broken[] = {0x89, 'P', 'N', 'G', 0, 1, 2};
    static const BitmapResourceEntry entries[] = {
        {kPictureId, PictureBytes().data(), PictureBytes().size()},
        {kAlphaId, alpha.data(), alpha.size()},
        {kStripId, strip.data(), strip.size()},
        {kBrokenId, broken, sizeof(broken)},
    };
    LumoraRegisterBitmaps(entries, std::size(entries));
}

// The pixel at (x, y) from the top of a 24- or 32-bit bottom-up DIB section, as 0xAARRGGBB
// (alpha 0 for 24 bits).
DWORD DibPixel(HBITMAP hBitmap, int x, int y)
{
    BITMAP bm{};
    EXPECT_NE(GetObject(hBitmap, sizeof(bm), &bm), 0);
    const int nBytes = bm.bmBitsPixel / 8;
    // Bottom-up rows are stored last row first and padded to four bytes. In the 3 x 2 picture at
    // 24 bits a row takes 12 bytes, so (2, 1) is at offset 0 * 12 + 2 * 3 = 6 and (0, 0) at 12.
    const BYTE* p = static_cast<const BYTE*>(bm.bmBits) + size_t(bm.bmHeight - 1 - y) * bm.bmWidthBytes + x * nBytes;
    return (nBytes == 4 ? DWORD(p[3]) << 24 : 0) | DWORD(p[2]) << 16 | DWORD(p[1]) << 8 | p[0];
}

class BitmapResource : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestBitmaps(); }
};

TEST_F(BitmapResource, ARegisteredBitmapLoadsAsADibSectionWithItsPixels)
{
    HBITMAP hBitmap = LoadBitmapW(nullptr, MAKEINTRESOURCE(kPictureId));
    ASSERT_NE(hBitmap, nullptr);
    BITMAP bm{};
    ASSERT_NE(GetObject(hBitmap, sizeof(bm), &bm), 0);
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(bm.bmHeight, 2);
    EXPECT_EQ(bm.bmBitsPixel, 24);
    EXPECT_EQ(DibPixel(hBitmap, 0, 0), 0xFF0000u);
    EXPECT_EQ(DibPixel(hBitmap, 2, 0), 0xC0C0C0u);
    // The source pixel is 0xFF0000FF; its alpha is gone because an opaque picture loads with 24
    // bits.
    EXPECT_EQ(DibPixel(hBitmap, 2, 1), 0x0000FFu);
    DeleteObject(hBitmap);
}

TEST_F(BitmapResource, MissingOrBrokenBitmapsGiveNull)
{
    EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCE(kMissingId)), nullptr);
    // Read straight after the failed load, before another call can change the last error.
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCE(kBrokenId)), nullptr);
    EXPECT_EQ(LoadBitmapW(nullptr, u"NAMED"), nullptr);
    // The id is a registered bitmap, so it is the image type that makes this fail.
    EXPECT_EQ(LoadImageW(nullptr, MAKEINTRESOURCE(kPictureId), /*IMAGE_ICON*/ 1, 0, 0, 0), nullptr);
    CBitmap bitmap;
    EXPECT_FALSE(bitmap.LoadBitmap(kMissingId));
    EXPECT_EQ(bitmap.m_hObject, nullptr);
}

TEST_F(BitmapResource, ThreeDColoursReplaceTheThreeGreys)
{
    const int arrIndex[] = {COLOR_3DSHADOW, COLOR_3DFACE, COLOR_3DLIGHT};
    const COLORREF arrSaved[] = {GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_3DLIGHT)};
    // Three distinct colours, so a grey mapped to the wrong system colour shows up.
    const COLORREF arrTest[] = {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9)};
    ASSERT_TRUE(SetSysColors(3, arrIndex, arrTest));
    HANDLE hImage = LoadImageW(nullptr, MAKEINTRESOURCE(kPictureId), 0, 0, 0, LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS);
    // The system colours are shared state, so they go back before the ASSERT below, which could
    // leave the test early.
    SetSysColors(3, arrIndex, arrSaved);
    ASSERT_NE(hImage, nullptr);
    HBITMAP hBitmap = static_cast<HBITMAP>(hImage);
    // Grey 0x808080 takes the shadow colour, 0xC0C0C0 the face and 0xDFDFDF the light one, while
    // red stays. DibPixel gives red in the high byte, so RGB(1, 2, 3) reads as 0x010203.
    EXPECT_EQ(DibPixel(hBitmap, 1, 0), 0x010203u);
    EXPECT_EQ(DibPixel(hBitmap, 2, 0), 0x040506u);
    EXPECT_EQ(DibPixel(hBitmap, 0, 1), 0x070809u);
    EXPECT_EQ(DibPixel(hBitmap, 0, 0), 0xFF0000u);
    DeleteObject(hBitmap);
}

TEST_F(BitmapResource, LoadImageStretchesAndKeepsAlpha)
{
    HBITMAP hStretched = static_cast<HBITMAP>(LoadImageW(nullptr, MAKEINTRESOURCE(kPictureId), 0, 6, 4, 0));
    ASSERT_NE(hStretched, nullptr);
    BITMAP bm{};
    GetObject(hStretched, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 6);
    EXPECT_EQ(bm.bmHeight, 4);
    // Doubling 3 x 2 to 6 x 4 puts the blue source pixel (2, 1) in the bottom right corner.
    EXPECT_EQ(DibPixel(hStretched, 5, 3), 0x0000FFu);
    DeleteObject(hStretched);

    HBITMAP hAlpha = static_cast<HBITMAP>(LoadImageW(nullptr, MAKEINTRESOURCE(kAlphaId), 0, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(hAlpha, nullptr);
    GetObject(hAlpha, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // The colour comes back as encoded, not multiplied by alpha, which would give about
    // 0x80081018.
    EXPECT_EQ(DibPixel(hAlpha, 0, 0), 0x80102030u);
    DeleteObject(hAlpha);
}

TEST_F(BitmapResource, CBitmapLoadsOnceFromTheProgram)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(kPictureId));
    BITMAP bm{};
    bitmap.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_FALSE(bitmap.LoadBitmap(kPictureId));  // already holds a bitmap
}

TEST_F(BitmapResource, ALanguageLibraryWithoutTheBitmapLeavesItToTheProgram)
{
    HMODULE hLanguage = LoadLibrary(u"XLang");
    ASSERT_NE(hLanguage, nullptr);
    EXPECT_FALSE(LumoraFindBitmapResource(hLanguage, kPictureId, nullptr, nullptr));
    // A module named outright is the only one searched; the fall back to the program is checked
    // through CBitmap below.
    EXPECT_EQ(LoadBitmapW(hLanguage, MAKEINTRESOURCE(kPictureId)), nullptr);
    AfxSetResourceHandle(hLanguage);
    CBitmap bitmap;
    EXPECT_TRUE(bitmap.LoadBitmap(kPictureId));
    // Reset before the library is freed, so that later loads do not search a module that is gone.
    AfxSetResourceHandle(nullptr);
    EXPECT_TRUE(FreeLibrary(hLanguage));
}

TEST_F(BitmapResource, AnImageListFromAStripCutsItAndMasksTheGrey)
{
    CImageList list;
    // A strip 48 wide cut every 16 pixels gives three images.
    ASSERT_TRUE(list.Create(kStripId, 16, 1, RGB(192, 192, 192)));
    EXPECT_EQ(list.GetImageCount(), 3);
    BOOL bTransparent = FALSE;
    LumoraImageListGetPixel(list, 2, 0, 0, &bTransparent);
    EXPECT_TRUE(bTransparent);
    // The dot of image 2 lies at x = 2 * 16 + 5 = 37 in the strip. bTransparent is TRUE from the
    // call before, so the next check also shows that it is written for opaque pixels.
    EXPECT_EQ(LumoraImageListGetPixel(list, 2, 5, 5, &bTransparent), RGB(0, 0, 255));
    EXPECT_FALSE(bTransparent);

    CImageList missing;
    EXPECT_FALSE(missing.Create(kMissingId, 16, 1, RGB(192, 192, 192)));
    EXPECT_EQ(missing.GetSafeHandle(), nullptr);
}

} // namespace
