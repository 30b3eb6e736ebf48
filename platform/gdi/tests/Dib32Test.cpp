// The 32-bit DIB helpers: the section's layout, and reading any bitmap back as 32-bit rows.

#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/Dib32.h"
#include "platform/gdi/Gdi.h"

using lumora::gdi::Bitmap32Read;

TEST(Dib32, ASectionIsTopDownAndDrawsWhereItsBitsSay)
{
    DWORD* pBits = nullptr;
    HBITMAP hbm = lumora::gdi::CreateDib32(3, 2, &pBits);
    ASSERT_NE(hbm, nullptr);
    ASSERT_NE(pBits, nullptr);
    HDC hDC = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hDC, hbm);
    SetPixel(hDC, 2, 1, RGB(0x10, 0x20, 0x30));
    // Row 1 of a three-pixel-wide top-down section starts at index 3, so (2, 1) is index 5. The
    // stored pixel keeps red in bits 16 to 23, the reverse of a COLORREF, and the mask leaves the
    // unused high byte out of the comparison.
    EXPECT_EQ(pBits[1 * 3 + 2] & 0xFFFFFF, 0x102030u);
    EXPECT_EQ(pBits[0], 0u);
    SelectObject(hDC, hOld);
    DeleteDC(hDC);
    DeleteObject(hbm);
}

TEST(Dib32, NoSectionOfNoSize)
{
    // Starts as a non-null value so that the null check below proves the failing call itself
    // cleared the pointer.
    DWORD* pBits = reinterpret_cast<DWORD*>(1);
    EXPECT_EQ(lumora::gdi::CreateDib32(0, 4, &pBits), nullptr);
    EXPECT_EQ(pBits, nullptr);
}

TEST(Dib32, ABottomUpSectionReadsDirectlyWithItsAlphaAndRowsFromTheTop)
{
    BITMAPINFO bmi = lumora::gdi::Dib32Info(2, 2);
    // A positive height makes the first stored row the bottom one, so the reader has to reverse
    // the rows.
    bmi.bmiHeader.biHeight = 2;  // bottom-up
    void* pv = nullptr;
    HBITMAP hbm = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pv, nullptr, 0);
    ASSERT_NE(hbm, nullptr);
    auto* pStored = static_cast<DWORD*>(pv);
    // Stored rows: the bottom row first.
    pStored[0] = 0x80112233;
    pStored[1] = 0x00445566;
    pStored[2] = 0xFF778899;
    pStored[3] = 0x01AABBCC;
    int nWidth = 0, nHeight = 0;
    std::vector<DWORD> arr;
    EXPECT_EQ(lumora::gdi::ReadBitmap32(hbm, nWidth, nHeight, arr), Bitmap32Read::Direct);
    EXPECT_EQ(nWidth, 2);
    EXPECT_EQ(nHeight, 2);
    // Stored pixels 2 and 3 are the top row and come out first. Their alpha bytes, 0xFF and 0x01,
    // must survive unchanged, as must 0x80 and 0x00 below.
    EXPECT_EQ(arr, (std::vector<DWORD>{0xFF778899, 0x01AABBCC, 0x80112233, 0x00445566}));
    DeleteObject(hbm);
}

TEST(Dib32, OtherBitmapsAreConvertedAndNoBitmapFails)
{
    // A monochrome device bitmap: one row, the left pixel set (white), the right one clear.
    const BYTE arrRow[2] = {0x80, 0x00};
    // CreateBitmap takes rows padded to 16 bits, which is why two pixels need two bytes.
    HBITMAP hbm = CreateBitmap(2, 1, 1, 1, arrRow);
    ASSERT_NE(hbm, nullptr);
    int nWidth = 0, nHeight = 0;
    std::vector<DWORD> arr;
    EXPECT_EQ(lumora::gdi::ReadBitmap32(hbm, nWidth, nHeight, arr), Bitmap32Read::Converted);
    ASSERT_EQ(arr.size(), 2u);
    EXPECT_EQ(arr[0] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(arr[1] & 0xFFFFFF, 0u);
    DeleteObject(hbm);
    EXPECT_EQ(lumora::gdi::ReadBitmap32(nullptr, nWidth, nHeight, arr), Bitmap32Read::Failed);
}
