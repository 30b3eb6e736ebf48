/*
 * Draws menu images into a small memory bitmap and reads the pixels back to check shape, place and
 * colour. Each bitmap starts out filled with a paper colour, so a pixel the drawing left alone can
 * be told from a painted one. The first test compares whole 9 x 9 pictures as rows of text; the
 * second probes single pixels on both sides of the triangle's edges after drawing into a larger
 * rectangle.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/MenuImages.h"
#include "platform/ui/tests/ControlTestParent.h"

namespace menu_images_test {

// Has to differ from the image colours used here, black and RGB(128, 128, 128), because Picture
// tests for paper first and would show an equal colour as '.'.
constexpr COLORREF kPaper = RGB(250, 250, 250);

// The image's 9 x 9 pixels drawn at (0, 0), '#' for the image's colour.
std::string Picture(CMenuImages::IMAGES_IDS id, CMenuImages::IMAGE_STATE state)
{
    HBITMAP hbm = MakeBitmap(9, 9, [](int, int) { return kPaper; });
    HDC hDC = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hDC, hbm);
    CMenuImages::Draw(CDC::FromHandle(hDC), id, CPoint(0, 0), state);
    std::string str;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            const COLORREF clr = GetPixel(hDC, x, y);
            // A third colour becomes '?', so a blended edge fails the comparison instead of
            // passing as image or paper.
            str += clr == kPaper ? '.' : clr == CMenuImages::ColorOf(state) ? '#' : '?';
        }
        str += '\n';
    }
    // The bitmap has to leave the DC before it can be deleted.
    SelectObject(hDC, hOld);
    DeleteDC(hDC);
    DeleteObject(hbm);
    return str;
}

TEST(MenuImages, TheArrowsAreSolidTrianglesCentredInNinePixels)
{
    EXPECT_EQ(CMenuImages::Size(), CSize(9, 9));
    EXPECT_EQ(Picture(CMenuImages::IdArrowDown, CMenuImages::ImageBlack),
              ".........\n"
              ".........\n"
              ".#######.\n"
              "..#####..\n"
              "...###...\n"
              "....#....\n"
              ".........\n"
              ".........\n"
              ".........\n");
    EXPECT_EQ(Picture(CMenuImages::IdArrowRight, CMenuImages::ImageGray),
              ".........\n"
              "..#......\n"
              "..##.....\n"
              "..###....\n"
              "..####...\n"
              "..###....\n"
              "..##.....\n"
              "..#......\n"
              ".........\n");
    EXPECT_EQ(CMenuImages::ColorOf(CMenuImages::ImageGray), RGB(128, 128, 128));
}

TEST(MenuImages, DrawingIntoARectangleCentresTheImage)
{
    HBITMAP hbm = MakeBitmap(21, 13, [](int, int) { return kPaper; });
    HDC hDC = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hDC, hbm);
    // (21 - 9) / 2 = 6 and (13 - 9) / 2 = 2: the tip lands on (6 + 4, 2 + 5).
    CMenuImages::Draw(CDC::FromHandle(hDC), CMenuImages::IdArrowDown, CRect(0, 0, 21, 13));
    EXPECT_EQ(GetPixel(hDC, 10, 7), RGB(0, 0, 0));
    // The left end of the top row: column 1, row 2 of the image, so (6 + 1, 2 + 2). One pixel
    // further left is still paper.
    EXPECT_EQ(GetPixel(hDC, 7, 4), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(hDC, 6, 4), kPaper);
    EXPECT_EQ(GetPixel(hDC, 10, 8), kPaper);
    CMenuImages::Draw(nullptr, CMenuImages::IdArrowDown, CRect(0, 0, 21, 13));  // no surface: nothing
    SelectObject(hDC, hOld);
    DeleteDC(hDC);
    DeleteObject(hbm);
}

} // namespace menu_images_test
