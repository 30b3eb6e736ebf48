/*
 * Saves a picture of one red and one blue pixel as a PNG, draws it with an angle of 18000.0 into a
 * 20 by 10 memory bitmap, and reads the bitmap's own pixels to see that blue is now on the left.
 */
#include "mathkit/DrawImageFileRotated.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/String.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageFile.h"

namespace drawimagefilerotatedtest {

TEST(DrawImageFileRotated, HalfATurnSwapsThePictureHalves)
{
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    const std::filesystem::path folder = std::filesystem::path(pszRoot ? pszRoot : "/tmp") / "draw-image-rotated";
    std::filesystem::create_directories(folder);
    CImageData image;
    ASSERT_TRUE(image.Create(2, 1));
    image.m_arrFrames[0].m_arrPixels = {0xFFFF0000u, 0xFF0000FFu};
    const std::string strPath = (folder / "halves.png").string();
    ASSERT_EQ(SaveImageToFile(image, strPath, ImageFormat::Png), ImageError::None);

    constexpr int kSide = 20;
    BITMAPINFO bmi{};
    // The negative height orders the rows from the top down, so row 5 starts at 5 * kSide.
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), kSide, -10, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    DWORD* pBits = nullptr;
    HBITMAP hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&pBits), nullptr, 0);
    ASSERT_NE(hBitmap, nullptr);
    HDC hDC = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hDC, hBitmap);

    EXPECT_TRUE(DrawImageFileRotated(hDC, Utf8ToUtf16(strPath), RECT{0, 0, kSide, 10}, 18000.0));
    // Columns 2 and 17 lie well away from the seam at 10, where the colours may blend; the mask
    // drops the top byte.
    EXPECT_EQ(pBits[5 * kSide + 2] & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(pBits[5 * kSide + 17] & 0xFFFFFF, 0xFF0000u);

    // The bitmap has to leave the device context before it is deleted.
    SelectObject(hDC, hOld);
    DeleteDC(hDC);
    DeleteObject(hBitmap);
}

} // namespace drawimagefilerotatedtest
