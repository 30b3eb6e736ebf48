/*
 * Checks bitmaps by writing known colours through one route and reading them back through another:
 * locked buffers, rotation, files written by encoders, GIF frames and GDI bitmap handles. Each
 * test builds its own images, so the tests pass no pixels to one another. Within a test the order
 * matters, because a lock has to be closed before the next one opens and a changed quality value
 * or selected frame affects the calls after it.
 */
#include "platform/gdi/GdiplusImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/gdi/Gdiplus.h"
#include "platform/gdi/tests/GdiplusTestSupport.h"

namespace gdipimagetest {

// Asks for the sizes first, then fetches the whole encoder list and scans it for an exact,
// case-sensitive match. The first match wins. On failure clsid keeps the value the caller gave it.
bool FindEncoder(const char16_t* pszMime, CLSID& clsid)
{
    UINT nCount = 0, nSize = 0;
    if (Gdiplus::GetImageEncodersSize(&nCount, &nSize) != Gdiplus::Ok || nSize == 0)
        return false;
    // Sized by nSize rather than nCount times the structure size, because the strings that the
    // entries point to lie in the same block. MimeType is therefore readable only while buffer
    // lives, whereas Clsid is copied out by value.
    std::vector<BYTE> buffer(nSize);
    auto* pInfo = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(nCount, nSize, pInfo) != Gdiplus::Ok)
        return false;
    for (UINT i = 0; i < nCount; ++i)
        if (std::u16string(pInfo[i].MimeType) == pszMime) {
            clsid = pInfo[i].Clsid;
            return true;
        }
    return false;
}

}  // namespace gdipimagetest

TEST(GdiplusImage, LockBitsRoundTripsThroughEveryFormat)
{
    Gdiplus::Bitmap bitmap(5, 3, PixelFormat32bppARGB);
    ASSERT_EQ(bitmap.GetLastStatus(), Gdiplus::Ok);
    Gdiplus::BitmapData data;
    // Covers columns 1 to 3 and rows 1 to 2 of the 5 by 3 bitmap, so buffer pixel (0,0) is bitmap
    // pixel (1,1).
    Gdiplus::Rect rc(1, 1, 3, 2);
    ASSERT_EQ(bitmap.LockBits(&rc, Gdiplus::ImageLockModeWrite, PixelFormat24bppRGB, &data), Gdiplus::Ok);
    EXPECT_EQ(data.Stride, 12);  // 9 bytes rounded up to whole dwords
    // A second lock is refused while the first is open. The refused call must also leave data
    // alone, since the loop below still writes through it.
    EXPECT_EQ(bitmap.LockBits(&rc, Gdiplus::ImageLockModeRead, PixelFormat24bppRGB, &data), Gdiplus::WrongState);
    for (UINT y = 0; y < data.Height; ++y) {
        // Rows are stepped by Stride, not by Width * 3: 9 bytes of pixels are followed by 3 bytes
        // of padding.
        BYTE* pRow = static_cast<BYTE*>(data.Scan0) + y * data.Stride;
        for (UINT x = 0; x < data.Width; ++x) {
            pRow[3 * x] = BYTE(10 * x);        // blue
            pRow[3 * x + 1] = BYTE(100 + y);   // green
            pRow[3 * x + 2] = 200;             // red
        }
    }
    ASSERT_EQ(bitmap.UnlockBits(&data), Gdiplus::Ok);
    Gdiplus::Color c;
    bitmap.GetPixel(3, 2, &c);
    // Bitmap pixel (3,2) is buffer pixel (2,1), which gives blue 10 * 2 = 20, green 100 + 1 = 101
    // and red 200. The 24-bit format has no alpha, so the pixel becomes opaque.
    EXPECT_EQ(c.GetValue(), Gdiplus::Color::MakeARGB(255, 200, 101, 20));
    bitmap.GetPixel(0, 0, &c);
    EXPECT_EQ(c.GetValue(), 0u);  // untouched pixels stay transparent

    bitmap.SetPixel(0, 0, Gdiplus::Color(128, 255, 0, 0));
    // A null rectangle locks the whole bitmap, so Scan0 points at pixel (0,0). Its red is scaled
    // by alpha: 255 * 128 / 255 = 128, or 0x80.
    ASSERT_EQ(bitmap.LockBits(nullptr, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data), Gdiplus::Ok);
    DWORD dwFirst;
    std::memcpy(&dwFirst, data.Scan0, 4);
    EXPECT_EQ(dwFirst, 0x80800000u);  // premultiplied red
    bitmap.UnlockBits(&data);
    ASSERT_EQ(bitmap.LockBits(nullptr, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data),
              Gdiplus::Ok);
    std::memcpy(&dwFirst, data.Scan0, 4);
    // The straight-alpha view shows full red again, so the premultiplied read lock did not alter
    // the stored pixel.
    EXPECT_EQ(dwFirst, 0x80FF0000u);
    bitmap.UnlockBits(&data);
    // Starts on the last pixel but extends past both edges. A rectangle that overlaps the bitmap
    // only in part is refused, not clipped.
    Gdiplus::Rect outside(4, 2, 3, 3);
    EXPECT_EQ(bitmap.LockBits(&outside, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data), Gdiplus::InvalidParameter);
    EXPECT_EQ(bitmap.GetPixel(5, 0, &c), Gdiplus::InvalidParameter);
}

TEST(GdiplusImage, RotateFlipMovesPixels)
{
    Gdiplus::Bitmap bitmap(3, 2, PixelFormat32bppRGB);
    bitmap.SetPixel(0, 0, Gdiplus::Color(255, 255, 0, 0));
    bitmap.SetPixel(2, 1, Gdiplus::Color(255, 0, 0, 255));
    // A clockwise quarter turn swaps the sides and sends (x, y) to (1 - y, x) for this height of
    // 2. So (0,0) lands on (1,0) and (2,1) on (0,2).
    ASSERT_EQ(bitmap.RotateFlip(Gdiplus::Rotate90FlipNone), Gdiplus::Ok);
    EXPECT_EQ(bitmap.GetWidth(), 2u);
    EXPECT_EQ(bitmap.GetHeight(), 3u);
    Gdiplus::Color c;
    bitmap.GetPixel(1, 0, &c);  // the top-left corner turns to the top-right
    EXPECT_EQ(c.GetValue(), 0xFFFF0000u);
    bitmap.GetPixel(0, 2, &c);
    EXPECT_EQ(c.GetValue(), 0xFF0000FFu);
    // Works on the already turned image, now 2 wide, so the red pixel moves from (1,0) to (0,0).
    bitmap.RotateFlip(Gdiplus::RotateNoneFlipX);
    bitmap.GetPixel(0, 0, &c);
    EXPECT_EQ(c.GetValue(), 0xFFFF0000u);
}

TEST(GdiplusImage, SavesThroughEncodersByMimeTypeAndLoadsBack)
{
    CLSID png{}, jpeg{}, bmp{}, none{};
    ASSERT_TRUE(gdipimagetest::FindEncoder(u"image/png", png));
    ASSERT_TRUE(gdipimagetest::FindEncoder(u"image/jpeg", jpeg));
    ASSERT_TRUE(gdipimagetest::FindEncoder(u"image/bmp", bmp));
    // The failed search leaves none without an encoder's identifier, which the last check of this
    // test relies on.
    EXPECT_FALSE(gdipimagetest::FindEncoder(u"image/tiff", none));

    Gdiplus::Bitmap bitmap(16, 8, PixelFormat32bppARGB);
    // The left half is opaque red and the right half is blue at alpha 100, so one picture tests
    // both flat colour and transparency.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            bitmap.SetPixel(x, y, x < 8 ? Gdiplus::Color(255, 255, 0, 0) : Gdiplus::Color(100, 0, 0, 255));
    const std::string strFolder = gdiptest::MakeTestFolder("images");
    const std::u16string strPng = gdiptest::Wide(strFolder + "/out.png");
    ASSERT_EQ(bitmap.Save(strPng.c_str(), &png), Gdiplus::Ok);
    std::unique_ptr<Gdiplus::Image> loaded(Gdiplus::Image::FromFile(strPng.c_str()));
    ASSERT_EQ(loaded->GetLastStatus(), Gdiplus::Ok);
    EXPECT_EQ(loaded->GetWidth(), 16u);
    EXPECT_EQ(loaded->GetHeight(), 8u);
    // Index 12 is column 12 of the first row, in the blue half. Alpha 100 is 0x64 and blue is
    // still 0xFF, so the PNG round trip kept alpha and did not scale the colour by it.
    EXPECT_EQ((*loaded->Pixels())[12], 0x640000FFu);

    // Quality 100 keeps a flat red close; a low quality file is smaller.
    ULONG nQuality = 100;
    Gdiplus::EncoderParameters params{1, {{Gdiplus::EncoderQuality, 1, Gdiplus::EncoderParameterValueTypeLong, &nQuality}}};
    const std::u16string strHigh = gdiptest::Wide(strFolder + "/high.jpg");
    const std::u16string strLow = gdiptest::Wide(strFolder + "/low.jpg");
    ASSERT_EQ(bitmap.Save(strHigh.c_str(), &jpeg, &params), Gdiplus::Ok);
    // params holds a pointer to nQuality, not its value, so this assignment alone changes the
    // quality of the next save.
    nQuality = 5;
    ASSERT_EQ(bitmap.Save(strLow.c_str(), &jpeg, &params), Gdiplus::Ok);
    Gdiplus::Bitmap high(strHigh.c_str());
    ASSERT_EQ(high.GetLastStatus(), Gdiplus::Ok);
    Gdiplus::Color c;
    high.GetPixel(2, 2, &c);
    EXPECT_TRUE(gdiptest::Near(c.GetValue(), 0xFF0000, 6)) << std::hex << c.GetValue();
    // Opening at the end makes tellg return the file size, which is what the comparison needs.
    std::ifstream highFile(strFolder + "/high.jpg", std::ios::binary | std::ios::ate);
    std::ifstream lowFile(strFolder + "/low.jpg", std::ios::binary | std::ios::ate);
    EXPECT_GT(highFile.tellg(), lowFile.tellg());

    // The path exists, as it was saved above. The status refers to the encoder that cannot be
    // found, not to the file.
    EXPECT_EQ(bitmap.Save(strPng.c_str(), &none), Gdiplus::FileNotFound);
}

TEST(GdiplusImage, MissingAndTruncatedFilesFailCleanly)
{
    const std::string strFolder = gdiptest::MakeTestFolder("images");
    // A failed load still yields an object that carries the error in its status, so the test reads
    // the status and a width of 0 from it instead of checking for null.
    std::unique_ptr<Gdiplus::Image> missing(Gdiplus::Image::FromFile(gdiptest::Wide(strFolder + "/none.png").c_str()));
    EXPECT_EQ(missing->GetLastStatus(), Gdiplus::FileNotFound);
    EXPECT_EQ(missing->GetWidth(), 0u);

    std::ifstream gif(std::string(LUMORA_TEST_DATA_DIR) + "/animated.gif", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(gif)), std::istreambuf_iterator<char>());
    // Guards the setup: if the sample could not be read, bytes would be empty and the truncation
    // check would pass without testing a cut GIF.
    ASSERT_GT(bytes.size(), 20u);
    const std::string strCut = strFolder + "/cut.gif";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the bitmap opens it.
    std::ofstream(strCut, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size() / 2));
    Gdiplus::Bitmap cut(gdiptest::Wide(strCut).c_str());
    EXPECT_NE(cut.GetLastStatus(), Gdiplus::Ok);
    // Drawing a picture that did not load reports it and paints nothing.
    gdiptest::CTestDib dib(4, 4);
    Gdiplus::Graphics g(dib.DC());
    EXPECT_EQ(g.DrawImage(&cut, 0, 0, 4, 4), Gdiplus::InvalidParameter);
    EXPECT_EQ(dib.Rgb(1, 1), 0xFFFFFFu);
}

TEST(GdiplusImage, AnimatedGifFramesAndDelays)
{
    Gdiplus::Bitmap gif(gdiptest::Wide(std::string(LUMORA_TEST_DATA_DIR) + "/animated.gif").c_str());
    ASSERT_EQ(gif.GetLastStatus(), Gdiplus::Ok);
    ASSERT_EQ(gif.GetFrameDimensionsCount(), 1u);
    GUID dimension;
    // Room for one GUID is enough because the count was asserted to be 1 just above.
    gif.GetFrameDimensionsList(&dimension, 1);
    EXPECT_TRUE(dimension == Gdiplus::FrameDimensionTime);
    EXPECT_EQ(gif.GetFrameCount(&dimension), 3u);
    const UINT nSize = gif.GetPropertyItemSize(PropertyTagFrameDelay);
    // The size covers the item header plus one ULONG for each of the three frames. The value
    // pointer leads into the same buffer, so the delays must be read while buffer is alive.
    ASSERT_EQ(nSize, sizeof(Gdiplus::PropertyItem) + 3 * sizeof(ULONG));
    std::vector<BYTE> buffer(nSize);
    auto* pItem = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
    ASSERT_EQ(gif.GetPropertyItem(PropertyTagFrameDelay, nSize, pItem), Gdiplus::Ok);
    const ULONG* pDelays = static_cast<const ULONG*>(pItem->value);
    // GIF delays are in hundredths of a second, so 10 means 100 ms.
    EXPECT_EQ(pDelays[0], 10u);
    EXPECT_EQ(pDelays[1], 20u);
    EXPECT_EQ(pDelays[2], 30u);

    Gdiplus::Color first, second;
    gif.GetPixel(1, 0, &first);
    ASSERT_EQ(gif.SelectActiveFrame(&dimension, 1), Gdiplus::Ok);
    gif.GetPixel(1, 0, &second);
    EXPECT_NE(first.GetValue(), second.GetValue());
    // Frame indices run from 0 to 2, so 3 is the first one out of range.
    EXPECT_EQ(gif.SelectActiveFrame(&dimension, 3), Gdiplus::InvalidParameter);
}

TEST(GdiplusImage, BitmapHandlesConvertBothWays)
{
    Gdiplus::Bitmap bitmap(3, 2, PixelFormat32bppARGB);
    bitmap.SetPixel(0, 0, Gdiplus::Color(255, 10, 20, 30));
    bitmap.SetPixel(2, 1, Gdiplus::Color(0, 1, 2, 3));
    HBITMAP hbm = nullptr;
    // The given colour is the background that transparent pixels are blended with. The caller owns
    // the returned handle and has to delete it.
    ASSERT_EQ(bitmap.GetHBITMAP(Gdiplus::Color(255, 255, 255, 255), &hbm), Gdiplus::Ok);
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hdc, hbm);
    EXPECT_EQ(GetPixel(hdc, 0, 0), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(hdc, 2, 1), RGB(255, 255, 255));  // transparent over the background
    // The bitmap has to leave the DC before the DC is deleted and before the handle is read again
    // below.
    SelectObject(hdc, hOld);
    DeleteDC(hdc);

    std::unique_ptr<Gdiplus::Bitmap> back(Gdiplus::Bitmap::FromHBITMAP(hbm, nullptr));
    // Deleted before back is examined, so the checks below hold only if FromHBITMAP took its own
    // copy of the pixels.
    DeleteObject(hbm);
    ASSERT_EQ(back->GetLastStatus(), Gdiplus::Ok);
    Gdiplus::Color c;
    back->GetPixel(0, 0, &c);
    // 10, 20 and 30 are 0x0A, 0x14 and 0x1E. The alpha reads as 0xFF because the resulting format
    // carries none.
    EXPECT_EQ(c.GetValue(), 0xFF0A141Eu);
    EXPECT_EQ(back->GetPixelFormat(), PixelFormat32bppRGB);

    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    EXPECT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);
    EXPECT_NE(token, 0u);
    Gdiplus::GdiplusShutdown(token);
}
