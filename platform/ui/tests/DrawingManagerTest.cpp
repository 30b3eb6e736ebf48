/*
 * Paints gradients into a 12 by 12 memory bitmap and reads single pixels back. The fixture fills
 * the bitmap with a paper colour that the gradients under test do not produce at the checked
 * points, so an untouched pixel can be told from a painted one.
 */
#include <gtest/gtest.h>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/DrawingManager.h"
#include "platform/ui/tests/ControlTestParent.h"

namespace {

constexpr COLORREF kPaper = RGB(1, 2, 3);

class DrawingManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hBitmap = MakeBitmap(12, 12, [](int, int) { return kPaper; });
        m_hDC = CreateCompatibleDC(nullptr);
        m_hOld = SelectObject(m_hDC, m_hBitmap);
    }
    void TearDown() override
    {
        // The old bitmap goes back first, since GDI does not delete a bitmap that is still
        // selected into a device context.
        SelectObject(m_hDC, m_hOld);
        DeleteDC(m_hDC);
        DeleteObject(m_hBitmap);
    }
    HBITMAP m_hBitmap = nullptr;
    HDC m_hDC = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

TEST_F(DrawingManagerTest, AGradientRunsFromTheStartColourToTheFinishColourAcrossTheBands)
{
    CDC* pDC = CDC::FromHandle(m_hDC);
    CDrawingManager dm(*pDC);
    // Five rows from black to (200, 100, 40): steps of a quarter.
    dm.FillGradient(CRect(2, 2, 6, 7), RGB(0, 0, 0), RGB(200, 100, 40), /*bHorz=*/TRUE);
    EXPECT_EQ(GetPixel(m_hDC, 2, 2), RGB(0, 0, 0));
    // One quarter of the way: 200 / 4 = 50, 100 / 4 = 25, 40 / 4 = 10.
    EXPECT_EQ(GetPixel(m_hDC, 5, 3), RGB(50, 25, 10));
    EXPECT_EQ(GetPixel(m_hDC, 3, 4), RGB(100, 50, 20));
    EXPECT_EQ(GetPixel(m_hDC, 2, 6), RGB(200, 100, 40));
    EXPECT_EQ(GetPixel(m_hDC, 6, 4), kPaper) << "the right edge is left out";
    EXPECT_EQ(GetPixel(m_hDC, 2, 7), kPaper) << "the bottom edge is left out";

    // Columns when not horizontal; a reversed rectangle is normalised.
    dm.FillGradient(CRect(11, 8, 8, 10), RGB(255, 255, 255), RGB(0, 0, 0), /*bHorz=*/FALSE);
    EXPECT_EQ(GetPixel(m_hDC, 8, 9), RGB(255, 255, 255));
    // The rectangle covers columns 8, 9 and 10; the middle one is half of 255, 127.5, rounded up.
    EXPECT_EQ(GetPixel(m_hDC, 9, 8), RGB(128, 128, 128));
    EXPECT_EQ(GetPixel(m_hDC, 10, 9), RGB(0, 0, 0));
}

TEST_F(DrawingManagerTest, OneBandTakesTheStartColourAndAnEmptyRectangleDrawsNothing)
{
    CDC* pDC = CDC::FromHandle(m_hDC);
    CDrawingManager dm(*pDC);
    dm.FillGradient(CRect(0, 0, 3, 1), RGB(9, 9, 9), RGB(90, 90, 90), /*bHorz=*/TRUE);
    // With a single band there is no distance to spread the colours over, so the start colour
    // wins.
    EXPECT_EQ(GetPixel(m_hDC, 2, 0), RGB(9, 9, 9));
    // Five rows high but zero columns wide.
    dm.FillGradient(CRect(4, 4, 4, 9), RGB(9, 9, 9), RGB(90, 90, 90), /*bHorz=*/TRUE);
    EXPECT_EQ(GetPixel(m_hDC, 4, 4), kPaper);
}

} // namespace
