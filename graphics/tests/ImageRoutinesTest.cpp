/*
 * Checks the picture file routines by writing small pictures into a scratch folder, running a
 * routine and reading the result back from disk, from the returned structures or from a drawing
 * surface. WritePicture supplies inputs in a single colour, so a pixel check has only one right
 * answer. Failure paths are tested next to the good ones: missing sources, empty sizes and null or
 * destroyed handles must give a failure result, except for the natural size, which falls back to a
 * default.
 */
#include "graphics/ImageRoutines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dibs/DibSection.h"
#include "mathkit/DibsLink.h"
#include "mathkit/tests/StyledTestSurface.h"
#include "platform/gdi/Gdi.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/WinUser.h"
#include "platform/base/String.h"
#include "platform/base/tests/ScratchFolder.h"
#include "platform/gdi/GdiplusTypes.h"
#include "platform/gdi/ImageFile.h"

namespace image_routines_test {

// Saves through the native form of the path and returns the wide form, which the routines under
// test take. The colour is ARGB, opaque by default.
CString WritePicture(const CScratchFolder& scratch, const std::string& strName, int nWidth, int nHeight,
                     ImageFormat format, DWORD dwColour = 0xFF2040C0)
{
    CImageData image;
    EXPECT_TRUE(image.Create(nWidth, nHeight));
    for (DWORD& px : image.m_arrFrames[0].m_arrPixels)
        px = dwColour;
    EXPECT_EQ(SaveImageToFile(image, scratch.Native(strName), format), ImageError::None);
    return scratch.Wide(strName);
}

} // namespace image_routines_test

TEST(ImageRoutines, TheNaturalSizeIsThePicturesInchesInPageUnits)
{
    CScratchFolder scratch;
    int w = 0, h = 0;
    ASSERT_TRUE(GetImageNaturalSize(image_routines_test::WritePicture(scratch, "wide.png", 96, 48, ImageFormat::Png),
                                    &w, &h));
    // 96 pixels are taken as 1 inch and an inch as 1024 units, so 48 pixels give 512. One pixel
    // gives 1024 / 96 = 10.67, which is cut to 10, and the fallback of 2 inches gives 2048.
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 512);
    // 1 pixel is about 0.0104 inch, which is not taken for empty.
    ASSERT_TRUE(GetImageNaturalSize(image_routines_test::WritePicture(scratch, "dot.png", 1, 1, ImageFormat::Png),
                                    &w, &h));
    EXPECT_EQ(w, 10);
    // A picture that cannot be read has no size and counts as 2 inches.
    ASSERT_TRUE(GetImageNaturalSize(scratch.Wide("missing.png"), &w, &h));
    EXPECT_EQ(w, 2048);
    EXPECT_EQ(h, 2048);
}

TEST(ImageRoutines, BitmapsBecomeJpegCopiesAndOtherFilesDoNot)
{
    CScratchFolder scratch;
    const CString strBmp = image_routines_test::WritePicture(scratch, "Photo.BMP", 8, 8, ImageFormat::Bmp);
    WCHAR szOut[MAX_PATH] = {};
    ASSERT_TRUE(ConvertBitmapFileToJpeg(strBmp, szOut));
    CImageData jpeg;
    ASSERT_EQ(LoadImageFromFile(szOut, jpeg), ImageError::None);
    EXPECT_EQ(jpeg.m_format, ImageFormat::Jpeg);
    EXPECT_EQ(jpeg.m_nWidth, 8);

    const CString strPng = image_routines_test::WritePicture(scratch, "p.png", 4, 4, ImageFormat::Png);
    std::ofstream(scratch.Native("scan.tif"), std::ios::binary) << "II*\0";
    WCHAR szNone[MAX_PATH] = {};
    EXPECT_FALSE(ConvertBitmapFileToJpeg(strPng, szNone));
    EXPECT_FALSE(ConvertBitmapFileToJpeg(scratch.Wide("scan.tif"), szNone));  // TIFF is not read
    // Both refused conversions must leave the caller's path buffer as it was.
    EXPECT_EQ(szNone[0], 0);

    GUID clsid{};
    EXPECT_TRUE(GetEncoderClsid(u"image/jpeg", &clsid));
    EXPECT_FALSE(GetEncoderClsid(u"image/jpe", &clsid));
    EXPECT_TRUE(SaveImageFileAsJpeg(strPng, scratch.Wide("out.jpg")));
    EXPECT_FALSE(SaveImageFileAsJpeg(scratch.Wide("missing.png"), scratch.Wide("none.jpg")));
    EXPECT_FALSE(std::filesystem::exists(scratch.Native("none.jpg")));
}

TEST(ImageRoutines, PackedDibsAreWrittenAsBmpFiles)
{
    CScratchFolder scratch;
    BITMAPINFOHEADER header{};
    BYTE* pBuffer = nullptr;
    // 17 is no DIB depth and is raised to the next one, 24; further down 3 becomes 4, with a
    // colour table of 16 entries.
    ASSERT_NE(AllocDibBuffer(3, 2, 17, &pBuffer, &header), nullptr);
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_EQ(header.biSizeImage, 24u);  // rows of 9 bytes padded to 12
    EXPECT_EQ(header.biClrUsed, 0u);
    // At 24 bits there is no colour table, so the pixels start right after the header. Rows are
    // stored bottom up and each pixel blue first, hence the first byte shows up as blue at (0, 1),
    // the lower row of the two.
    BYTE* pBits = pBuffer + sizeof(BITMAPINFOHEADER);
    pBits[0] = 0xFF;  // bottom-left pixel blue
    ASSERT_TRUE(WriteBitmapFile(&header, pBuffer, scratch.Wide("out.bmp")));
    EXPECT_EQ(std::filesystem::file_size(scratch.Native("out.bmp")), 14u + 40u + 24u);
    CImageData image;
    ASSERT_EQ(LoadImageFromFile(scratch.Wide("out.bmp"), image), ImageError::None);
    EXPECT_EQ(image.GetPixel(0, 1) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(image.GetPixel(0, 0) & 0xFFFFFF, 0u);

    ASSERT_NE(AllocDibBuffer(5, 1, 3, &pBuffer, &header), nullptr);  // frees the first buffer
    EXPECT_EQ(header.biBitCount, 4);
    EXPECT_EQ(header.biClrUsed, 16u);
    EXPECT_EQ(AllocDibBuffer(0, 4, 8, &pBuffer, &header), nullptr);
    EXPECT_EQ(pBuffer, nullptr);
    EXPECT_FALSE(WriteBitmapFile(&header, nullptr, scratch.Wide("none.bmp")));
}

TEST(ImageRoutines, ABitmapHandleIsSavedWithItsPixels)
{
    CScratchFolder scratch;
    CStyledSurface surface(6, 4, 0x00FF00);
    // The bitmap is borrowed from the surface, which still has it selected and goes on using it,
    // so it is not deleted here.
    HBITMAP hBitmap = static_cast<HBITMAP>(::GetCurrentObject(surface.DC()->m_hDC, OBJ_BITMAP));
    ASSERT_TRUE(SaveBitmapAsBmpFile(hBitmap, scratch.Wide("copy.bmp")));
    CImageData image;
    ASSERT_EQ(LoadImageFromFile(scratch.Wide("copy.bmp"), image), ImageError::None);
    EXPECT_EQ(image.m_nWidth, 6);
    EXPECT_EQ(image.GetPixel(5, 3) & 0xFFFFFF, 0x00FF00u);
    EXPECT_FALSE(SaveBitmapAsBmpFile(nullptr, scratch.Wide("none.bmp")));
}

TEST(ImageRoutines, AConstantOpacityBlendsThePictureWithWhatLiesBelow)
{
    CScratchFolder scratch;
    const CString strPath = image_routines_test::WritePicture(scratch, "black.png", 4, 4, ImageFormat::Png, 0xFF000000);
    CStyledSurface surface(20, 20);
    const RECT rc = {5, 5, 15, 15};
    // Black at 128 of 255 over white leaves 255 - 128 = 127 in each channel; the tolerance of 3
    // allows for rounding in the blend.
    ASSERT_TRUE(DrawImageFileWithAlpha(surface.DC(), strPath, rc, 0.0, 128));
    const int nGreen = static_cast<int>((surface.At(10, 10) >> 8) & 0xFF);
    EXPECT_NEAR(nGreen, 127, 3);
    EXPECT_FALSE(surface.IsInked(2, 2));
    ASSERT_TRUE(DrawImageFileInRect(surface.DC(), strPath, rc, 0.0));
    EXPECT_EQ(surface.At(10, 10), 0u);
    EXPECT_FALSE(DrawImageFileInRect(surface.DC(), scratch.Wide("missing.png"), rc, 0.0));
}

TEST(ImageRoutines, ASnapshotCopiesTheWindowsClientAreaThroughTheBitmapLibrary)
{
    CHeadlessHost::Get().Reset();
    HWND hWnd = CreateWindowExW(0, u"STATIC", nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    HDC hDC = GetDC(hWnd);
    HBRUSH hRed = CreateSolidBrush(RGB(255, 0, 0));
    const RECT rcAll = {0, 0, 40, 30};
    FillRect(hDC, &rcAll, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const RECT rcCorner = {0, 0, 10, 10};
    FillRect(hDC, &rcCorner, hRed);
    ReleaseDC(hWnd, hDC);
    DeleteObject(hRed);

    DibSection* pDib = SnapshotWindowClientArea(hWnd);
    ASSERT_NE(pDib, nullptr);
    EXPECT_EQ(pDib->info->bmiHeader.biWidth, 40);
    // The sign of a DIB's height only tells the row order, so either order is accepted.
    EXPECT_EQ(std::abs(pDib->info->bmiHeader.biHeight), 30);
    HDC hMem = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hMem, pDib->bitmap);
    EXPECT_EQ(GetPixel(hMem, 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(hMem, 20, 20), RGB(255, 255, 255));
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back before the DIB is freed.
    SelectObject(hMem, hOld);
    DeleteDC(hMem);
    DibsDeleteDibs(pDib);

    DestroyWindow(hWnd);
    EXPECT_EQ(SnapshotWindowClientArea(hWnd), nullptr);
}
