/*
 * Checks a placeholder object's geometry and drawing through its public methods, with no document
 * or page behind it. The geometry tests set a rectangle and then follow the bounds and the four
 * corners, which have to change together, through offsets, corner drags and scaling. The drawing
 * test paints the object on one memory bitmap and a hand-drawn frame on another, and takes each
 * differing pixel as part of the note.
 */
#include "slides/RectObj.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/UnitMapper.h"
#include "platform/base/String.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"

namespace {

// A white 32-bit memory surface.
class CSurface {
public:
    CSurface(int nWidth, int nHeight) : m_nCount(nWidth * nHeight)
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = nWidth;
        // The negative height makes the rows run from the top down, so pixel i lies in row i /
        // width counted from the top. The drawing test relies on that to find where the note
        // stands.
        bmi.bmiHeader.biHeight = -nHeight;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        m_hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_dc.Attach(CreateCompatibleDC(nullptr));
        m_hOld = SelectObject(m_dc.m_hDC, m_hBitmap);
        for (int i = 0; i < m_nCount; ++i)
            m_pBits[i] = 0xFFFFFF;
    }
    ~CSurface()
    {
        // A bitmap can't be deleted while a device context has it selected, so the old object goes
        // back first.
        SelectObject(m_dc.m_hDC, m_hOld);
        m_dc.DeleteDC();
        DeleteObject(m_hBitmap);
    }
    CDC* DC() { return &m_dc; }
    std::vector<DWORD> Pixels() const
    {
        std::vector<DWORD> arr(m_pBits, m_pBits + m_nCount);
        // The top byte of a 32-bit pixel holds no colour and may differ between two equal
        // drawings, so it is masked off before comparing.
        for (DWORD& pixel : arr)
            pixel &= 0xFFFFFF;
        return arr;
    }

private:
    int m_nCount;
    CDC m_dc;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    DWORD* m_pBits = nullptr;
};

constexpr int kWidth = 240;
constexpr int kHeight = 120;

} // namespace

TEST(RectObj, SmallRecordsGrowToTheMinimumSquare)
{
    CRectObj placeholder;
    // The 50 by 50 record grows to 200 by 200 from its top left: right is 100 + 200, bottom 300 +
    // 200, and the centre x is 200.
    placeholder.SetPlaceholderRect(100, 300, 150, 350);
    EXPECT_EQ(placeholder.GetBoundsRect().right, 300);
    EXPECT_EQ(placeholder.GetBoundsRect().bottom, 500);
    EXPECT_EQ(placeholder.GetRotationCentre().x, 200);
    placeholder.SetPlaceholderRect(0, 0, 1000, 400);
    EXPECT_EQ(placeholder.GetCorners()[2].x, 1000);
    EXPECT_EQ(placeholder.GetCorners()[3].y, 400);
    placeholder.OffsetBy(10, 20);
    EXPECT_EQ(placeholder.GetBoundsRect().left, 10);
    EXPECT_EQ(placeholder.GetCorners()[2].y, 420);
}

TEST(RectObj, ACornerDragMovesOneCornerAndASideDragScalesThemAll)
{
    CRectObj placeholder;
    placeholder.SetPlaceholderRect(1000, 1000, 2000, 1600);
    const POINT ptCorner = {2000, 1600};
    EXPECT_EQ(placeholder.HitTestHandles(&ptCorner, 0), kHitCornerHandle);
    EXPECT_EQ(placeholder.GetDraggedCorner(), 2);
    // Corners run clockwise from the top left, so index 2 is the lower right one. Only it moves,
    // to 2000 + 300, and the bounds follow it down to 1600 + 100.
    placeholder.MoveDraggedCorner(300, 100);
    EXPECT_EQ(placeholder.GetCorners()[2].x, 2300);
    EXPECT_EQ(placeholder.GetCorners()[1].x, 2000);
    EXPECT_EQ(placeholder.GetBoundsRect().bottom, 1700);

    CRectObj scaled;
    scaled.SetPlaceholderRect(1000, 1000, 2000, 1600);
    // Each corner keeps its share of the old rectangle: x 2000 is the full width, so it lands on
    // the new right edge, 1333.
    scaled.ScaleCornersInto(RECT{1000, 1000, 2000, 1600}, RECT{1000, 1000, 1333, 1600});
    EXPECT_EQ(scaled.GetCorners()[1].x, 1333);
    EXPECT_EQ(scaled.GetCorners()[0].x, 1000);
    EXPECT_EQ(scaled.GetCorners()[2].y, 1600);
    // Mirrored through the left edge: rounding goes away from zero.
    scaled.ScaleCornersInto(RECT{1000, 1000, 1333, 1600}, RECT{1000, 1000, 1000 - 667, 1600});
    EXPECT_EQ(scaled.GetCorners()[1].x, 333);
}

TEST(RectObj, DrawsACrossedFrameWithTheNoteInside)
{
    CRectObj placeholder;
    // 192 by 96 pixels at 96 dpi.
    placeholder.SetPlaceholderRect(0, 0, 2048, 1024);
    CUnitMapper mapper;
    // At 96 dpi 2048 units come to 192 pixels, that is 1024 units to the inch.
    mapper.SetResolution(96, 96);
    mapper.SetZoom(1000);
    CSurface drawn(kWidth, kHeight);
    placeholder.Draw(drawn.DC(), &mapper, 0);

    // The same frame and diagonals drawn by hand: what differs is the note.
    CSurface frame(kWidth, kHeight);
    // Polyline doesn't close a figure, so the first point is given again at the end.
    const POINT pts[] = {{0, 0}, {192, 0}, {192, 96}, {0, 96}, {0, 0}};
    frame.DC()->Polyline(pts, 5);
    frame.DC()->MoveTo(0, 0);
    frame.DC()->LineTo(192, 96);
    frame.DC()->MoveTo(192, 0);
    frame.DC()->LineTo(0, 96);

    const std::vector<DWORD> arrDrawn = drawn.Pixels(), arrFrame = frame.Pixels();
    int nNotePixels = 0, nOutside = 0;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        if (arrDrawn[i] == arrFrame[i])
            continue;
        ++nNotePixels;
        // The note has to stay in the lower half of the frame, rows 48 to 95 and columns 0 to 191.
        // Pixel 11520, for example, is 48 * 240, the first one of row 48.
        if (i % kWidth >= 192 || i / kWidth >= 96 || i / kWidth < 48)
            ++nOutside;
    }
    // Without this lower limit, a note that was never drawn would pass the check for stray pixels.
    EXPECT_GT(nNotePixels, 50);
    EXPECT_EQ(nOutside, 0);
    CString strName;
    placeholder.SetObjectIdDirect(7);
    placeholder.GetDisplayName(strName);
    EXPECT_EQ(strName, CString(u"基本对象 7"));
}
