/*
 * Draws selection marks into a small grey bitmap and reads single pixels back. Grey means
 * untouched, so a sample just outside a mark proves its size as much as one inside proves its
 * colour. Each test selects a pen or brush of its own first, which shows whether a mark takes the
 * caller's colour or brings its own, and later puts the old object back.
 */
#include "mathkit/SelectionHandles.h"

#include <gtest/gtest.h>

#include "framework/UnitMapper.h"
#include "mathkit/RotatedFrame.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"

namespace {

constexpr COLORREF kHandleTestWhite = RGB(255, 255, 255);
constexpr COLORREF kHandleTestBlack = RGB(0, 0, 0);
constexpr COLORREF kHandleTestGrey = RGB(128, 128, 128);

// A 200 x 200 memory DC filled grey.
class CHandleTestCanvas {
public:
    CHandleTestCanvas()
    {
        // A bitmap compatible with the screen has colour; one compatible with a bare memory DC
        // would be monochrome.
        HDC hScreen = CreateDC(u"DISPLAY", nullptr, nullptr, nullptr);
        // A memory DC starts with a 1 x 1 monochrome bitmap, so nothing useful can be drawn until
        // the one below is selected.
        m_hDC = CreateCompatibleDC(hScreen);
        m_hBitmap = CreateCompatibleBitmap(hScreen, 200, 200);
        DeleteDC(hScreen);
        m_hOldBitmap = SelectObject(m_hDC, m_hBitmap);
        const RECT all{0, 0, 200, 200};
        HBRUSH hGrey = CreateSolidBrush(kHandleTestGrey);
        FillRect(m_hDC, &all, hGrey);
        DeleteObject(hGrey);
    }
    ~CHandleTestCanvas()
    {
        // The order matters: GDI does not delete a bitmap properly while it is selected into a DC,
        // so the original goes back first.
        SelectObject(m_hDC, m_hOldBitmap);
        DeleteObject(m_hBitmap);
        DeleteDC(m_hDC);
    }
    HDC Handle() const { return m_hDC; }
    COLORREF At(int x, int y) const { return GetPixel(m_hDC, x, y); }

private:
    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
};

} // namespace

TEST(SelectionHandles, HandleSquareCoversEightByEightPixels)
{
    CHandleTestCanvas canvas;
    HPEN hRed = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ hOld = SelectObject(canvas.Handle(), hRed);
    DrawHandleSquare(canvas.Handle(), POINT{100, 100});
    // The square runs from 100 - 4 to 100 + 3, so 96 and 103 are its border and 95 and 104 lie
    // outside. It is black despite the red pen selected above.
    EXPECT_EQ(canvas.At(96, 96), kHandleTestBlack);
    EXPECT_EQ(canvas.At(103, 103), kHandleTestBlack);
    EXPECT_EQ(canvas.At(100, 100), kHandleTestWhite);
    EXPECT_EQ(canvas.At(104, 100), kHandleTestGrey);
    EXPECT_EQ(canvas.At(95, 100), kHandleTestGrey);
    // The caller's pen is back in place.
    EXPECT_EQ(GetCurrentPenColor(canvas.Handle()), RGB(255, 0, 0));
    SelectObject(canvas.Handle(), hOld);
    DeleteObject(hRed);

    DrawPointMarkSquare(canvas.Handle(), POINT{50, 50});
    // This mark is two pixels larger, from 50 - 5 to 50 + 4.
    EXPECT_EQ(canvas.At(45, 45), kHandleTestBlack);
    EXPECT_EQ(canvas.At(54, 54), kHandleTestBlack);
    EXPECT_EQ(canvas.At(55, 50), kHandleTestGrey);
}

TEST(SelectionHandles, DotsTakeThePensColour)
{
    CHandleTestCanvas canvas;
    HPEN hBlue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    HGDIOBJ hOld = SelectObject(canvas.Handle(), hBlue);
    DrawFilledDot(canvas.Handle(), POINT{50, 50}, 6, TRUE);
    EXPECT_EQ(canvas.At(50, 50), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(50, 60), kHandleTestGrey);
    DrawRingDot(canvas.Handle(), POINT{150, 150}, 8, TRUE);
    EXPECT_EQ(canvas.At(150, 150), kHandleTestWhite);
    // 143 is 7 to the left of the centre, on the ring of a dot of radius 8.
    EXPECT_EQ(canvas.At(143, 150), RGB(0, 0, 255));
    // A radius of 0 still draws one.
    DrawFilledDot(canvas.Handle(), POINT{20, 150}, 0, TRUE);
    EXPECT_EQ(canvas.At(20, 150), RGB(0, 0, 255));
    // A contact of width 10 in view units: a white disc of radius 10 ringed in half that.
    CDC dc;
    dc.Attach(canvas.Handle());
    DrawContactCircle(&dc, POINT{100, 40}, 10, TRUE);
    DrawContactCircle(&dc, POINT{170, 40}, 0, TRUE);
    // The canvas deletes this DC itself, so the wrapper must let go of it before it is destroyed.
    dc.Detach();
    EXPECT_EQ(canvas.At(100, 40), kHandleTestWhite);
    // 9 left of the centre is still ring, while 12 below it, checked next, is already outside.
    EXPECT_EQ(canvas.At(91, 40), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(100, 52), kHandleTestGrey);
    // A contact of width 0 still leaves a mark at its centre.
    EXPECT_EQ(canvas.At(170, 40), RGB(0, 0, 255));
    SelectObject(canvas.Handle(), hOld);
    DeleteObject(hBlue);
}

TEST(SelectionHandles, FrameHandlesAtTheMappersPixels)
{
    CHandleTestCanvas canvas;
    CUnitMapper mapper;
    mapper.SetResolution(96, 96);
    // 320 units become 30 pixels, that is 32 units for every 3 pixels. The middle of the right
    // side, 1600,800, therefore lands on 150,75.
    const POINT frame[4] = {{320, 320}, {1600, 320}, {1600, 1280}, {320, 1280}};  // pixels 30..150, 30..120
    HBRUSH hBlack = CreateSolidBrush(kHandleTestBlack);
    HGDIOBJ hOld = SelectObject(canvas.Handle(), hBlack);
    DrawFrameHandles(canvas.Handle(), frame, &mapper);
    EXPECT_EQ(canvas.At(30, 30), kHandleTestBlack);
    EXPECT_EQ(canvas.At(90, 30), kHandleTestBlack);
    EXPECT_EQ(canvas.At(150, 75), kHandleTestBlack);
    EXPECT_EQ(canvas.At(90, 75), kHandleTestGrey);  // never the centre
    CHandleTestCanvas corners;
    SelectObject(corners.Handle(), hBlack);
    DrawFrameCornerHandles(corners.Handle(), frame, &mapper);
    EXPECT_EQ(corners.At(150, 120), kHandleTestBlack);
    // The middle of the top side stays grey here, though the full set of handles above marks it.
    EXPECT_EQ(corners.At(90, 30), kHandleTestGrey);
    SelectObject(canvas.Handle(), hOld);
    DeleteObject(hBlack);
}
