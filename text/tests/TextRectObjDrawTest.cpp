/*
 * Draws text frames into a 400 by 400 memory bitmap and checks the result by reading single pixels
 * or comparing whole pictures. SetUp selects the bitmap into a device context and paints it white,
 * so a pixel that is not white was drawn by the frame. Positions are given in pixels and pass
 * through Units on their way to the frame, while Pixel reads the buffer in pixels directly.
 */
#include "text/TextRectObj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/TempMemEasyFile.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Dib32.h"
#include "platform/gdi/Gdi.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/GdiObject.h"
#include "text/tests/TextRectObjTestSupport.h"

namespace text_rect_draw_test {
namespace {

using text_rect_test::TextRectObjTest;

constexpr int kCanvas = 400;
constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kRed = 0xFF0000;     // as the pixel buffer holds it: 0x00RRGGBB
constexpr DWORD kYellow = 0xFFFF00;
// 1024 document units are 96 pixels on the screen converter.
constexpr int kUnitsPerPixelTimes3 = 32;

int Units(int nPixels)
{
    // Multiplying before dividing keeps the fraction until the end, where it is cut off: 300
    // pixels give exactly 3200 units, and 100 pixels give 1066 from 1066.67.
    return nPixels * kUnitsPerPixelTimes3 / 3;
}

class TextRectObjDrawTest : public TextRectObjTest {
protected:
    void SetUp() override
    {
        TextRectObjTest::SetUp();
        m_hBitmap = lumora::gdi::CreateDib32(kCanvas, kCanvas, &m_pBits);
        m_dc.Attach(::CreateCompatibleDC(nullptr));
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
        m_dc.FillSolidRect(0, 0, kCanvas, kCanvas, RGB(255, 255, 255));
    }
    // The bitmap can be deleted only once it is no longer selected, so the old object goes back
    // into the context first. The base fixture is torn down last, mirroring SetUp.
    void TearDown() override
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteDC(m_dc.Detach());
        ::DeleteObject(m_hBitmap);
        TextRectObjTest::TearDown();
    }
    // Rows are kCanvas pixels long with no padding, so (100, 150) is element 60100. The mask drops
    // the top byte, which is not part of the colour.
    DWORD Pixel(int x, int y) const { return m_pBits[y * kCanvas + x] & 0x00FFFFFF; }
    // A frame from (100, 100) to (300, 200) pixels with a solid red border and a yellow fill.
    CTextRectObj* NewBorderedFrame(BYTE byDash)
    {
        CTextRectObj* pFrame = NewFrame();
        pFrame->SetBounds(Units(100), Units(100), Units(300), Units(200));
        LineAttr* pLine = pFrame->GetLineAttr();
        pLine->byDashType = byDash;
        pLine->crColor = RGB(255, 0, 0);
        pLine->nWidth = 100;
        pFrame->SetFillColor(RGB(255, 255, 0));
        return pFrame;
    }

    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    DWORD* m_pBits = nullptr;
    CDC m_dc;
};

TEST_F(TextRectObjDrawTest, TheBorderRunsAlongTheCornersAroundTheFill)
{
    NewBorderedFrame(kDashSolid)->Draw(&m_dc, nullptr, 0);
    EXPECT_EQ(Pixel(100, 150), kRed);
    EXPECT_EQ(Pixel(200, 200), kRed);
    EXPECT_EQ(Pixel(200, 150), kYellow);
    EXPECT_EQ(Pixel(50, 50), kWhite);
    EXPECT_EQ(Pixel(200, 230), kWhite);
}

TEST_F(TextRectObjDrawTest, DashTypeZeroDrawsNoBorderButStillFills)
{
    NewBorderedFrame(kDashNone)->Draw(&m_dc, nullptr, 0);
    EXPECT_NE(Pixel(100, 150), kRed);
    // The fill is probed two pixels inside the edge, so the exact pixel where it begins does not
    // matter; the edge itself only has to be free of red.
    EXPECT_EQ(Pixel(102, 150), kYellow);
    EXPECT_EQ(Pixel(200, 150), kYellow);
}

TEST_F(TextRectObjDrawTest, ATurnedFrameFillsItsQuadrilateral)
{
    CTextRectObj* pFrame = NewBorderedFrame(kDashSolid);
    const POINT ptCentre = pFrame->GetRotationCentre();
    pFrame->RotateBy(4500, reinterpret_cast<LPARAM>(&ptCentre), 0);
    pFrame->Draw(&m_dc, nullptr, 0);
    // This is the middle of the bounds, (100 + 300) / 2 by (100 + 200) / 2, and it stays covered
    // whatever the angle.
    EXPECT_EQ(Pixel(200, 150), kYellow);
    // The unturned corner lies outside the turned frame.
    EXPECT_EQ(Pixel(100, 100), kWhite);
}

TEST_F(TextRectObjDrawTest, TheTextIsClippedToTheBoundsAndTheClipIsGivenBack)
{
    CTextRectObj* pFrame = NewFrame();
    pFrame->SetBounds(Units(100), Units(100), Units(300), Units(160));
    Type(pFrame, u"one\rtwo\rthree\rfour\rfive\rsix");
    // The text must be taller than the 60 pixel box, or nothing would overflow and the clipping
    // checks would pass without proving anything.
    ASSERT_GT(pFrame->GetInnerText()->GetContentHeight(), Units(60));
    CRgn outer;
    // The caller's clip ends at row 150, ten pixels above the bottom of the box. Drawing has to
    // respect both limits, and a frame that replaced the clip with its own would leave ink in rows
    // 150 to 159.
    outer.CreateRectRgn(0, 0, kCanvas, 150);
    m_dc.SelectClipRgn(&outer);
    pFrame->Draw(&m_dc, nullptr, 0);
    int nInk = 0;
    int nBelow = 0;
    for (int y = 100; y < kCanvas; ++y)
        for (int x = 100; x < 300; ++x)
            (y < 150 ? nInk : nBelow) += Pixel(x, y) != kWhite ? 1 : 0;
    EXPECT_GT(nInk, 0);
    EXPECT_EQ(nBelow, 0);
    RECT rcClip{};
    // The clip box must again be the caller's region, neither narrowed to the frame nor removed.
    m_dc.GetClipBox(&rcClip);
    EXPECT_EQ(rcClip.bottom, 150);
    EXPECT_EQ(rcClip.right, kCanvas);

    m_dc.SelectClipRgn(nullptr);
    m_dc.FillSolidRect(0, 0, kCanvas, kCanvas, RGB(255, 255, 255));
    pFrame->Draw(&m_dc, nullptr, 0);
    int nBeyond = 0;
    // With no outer clip, only the frame's own bounds hold the text back. The scan starts at 161,
    // which leaves row 160 as tolerance for rounding at the lower edge.
    for (int y = 161; y < kCanvas; ++y)
        for (int x = 100; x < 300; ++x)
            nBeyond += Pixel(x, y) != kWhite ? 1 : 0;
    EXPECT_EQ(nBeyond, 0);
    CRgn probe;
    probe.CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn returns 0 when the context has no clip region, so the frame must not leave one
    // behind. The probe region has to exist before the call.
    EXPECT_EQ(m_dc.GetClipRgn(&probe), 0);
}

TEST_F(TextRectObjDrawTest, ATurnedBoxOnAPageDrawsTheSameAfterItIsStoredAndRead)
{
    CTextRectObj* pFrame = NewBorderedFrame(kDashSolid);
    pFrame->SetParent(&m_page);
    Type(pFrame, u"turned");
    const POINT ptCentre = pFrame->GetRotationCentre();
    pFrame->RotateBy(2000, reinterpret_cast<LPARAM>(&ptCentre), 0);
    pFrame->Draw(&m_dc, nullptr, 0);
    const std::vector<DWORD> before(m_pBits, m_pBits + kCanvas * kCanvas);
    // Finding both colours shows that the first picture is not blank, which would make the
    // comparison at the end meaningless.
    EXPECT_NE(std::find(before.begin(), before.end(), kRed), before.end());
    EXPECT_NE(std::find(before.begin(), before.end(), kYellow), before.end());

    CTempMemEasyFile stream;
    ASSERT_TRUE(pFrame->SaveToStream(&stream));
    stream.GetMemFile()->SeekToBegin();
    CTextRectObj* pRead = NewFrame(&m_page);
    ASSERT_TRUE(pRead->LoadFromStream(&stream));
    m_dc.FillSolidRect(0, 0, kCanvas, kCanvas, RGB(255, 255, 255));
    pRead->Draw(&m_dc, nullptr, 0);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), m_pBits));
}

TEST_F(TextRectObjDrawTest, TheSelectionFrameIsHatchedWhileEditedAndDottedOtherwiseAndErasesItself)
{
    CTextRectObj* pFrame = NewFrame();
    pFrame->SetBounds(Units(100), Units(100), Units(300), Units(200));
    // Draws the selection frame twice and returns the picture taken in between. The second pass
    // must invert the same pixels back, so the canvas has to be white again afterwards.
    const auto drawn = [&](BOOL bEditing) {
        pFrame->SetEditing(bEditing);
        m_dc.FillSolidRect(0, 0, kCanvas, kCanvas, RGB(255, 255, 255));
        pFrame->DrawSelectionFrame(&m_dc);
        std::vector<DWORD> pixels(m_pBits, m_pBits + kCanvas * kCanvas);
        pFrame->DrawSelectionFrame(&m_dc);
        for (int i = 0; i < kCanvas * kCanvas; ++i)
            EXPECT_EQ(m_pBits[i] & 0x00FFFFFF, kWhite) << i;
        return pixels;
    };
    const std::vector<DWORD> hatched = drawn(TRUE);
    const std::vector<DWORD> dotted = drawn(FALSE);
    EXPECT_NE(hatched, dotted);
    // Row 97 lies three pixels above the box. The 212 columns from 94 to 305 should hold about 106
    // inverted pixels, and the limits leave room for the corners and for where the pattern starts.
    int nInk = 0;
    for (int x = 94; x < 306; ++x)
        nInk += (dotted[97 * kCanvas + x] & 0x00FFFFFF) != kWhite ? 1 : 0;
    // Every other pixel of a dotted row is inverted.
    EXPECT_GT(nInk, 80);
    EXPECT_LT(nInk, 130);
}

} // namespace
} // namespace text_rect_draw_test
