/*
 * Checks icons from loading to drawing: registered resources, icons made from bitmaps, copies,
 * system icons, disabled and mono states, and icons or bitmaps on buttons. Small PNG and .ico
 * pictures are built in memory and registered under three ids by the fixtures. Most tests draw a
 * handle onto a small in-memory surface and read single pixels back, choosing points just inside
 * and just outside the expected area. Button tests need real windows, so they use a separate
 * fixture that sets up the UI first and then registers the same pictures.
 */
#include "platform/ui/Icon.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/base/Module.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Static.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/tests/ControlTestParent.h"
#include "platform/ui/tests/IconTestPictures.h"

namespace icontest {

constexpr UINT kSplitIconId = 201;  // 4 x 4: the left half clear, the right half red
constexpr UINT kSizesIconId = 202;  // .ico: 16 x 16 blue, 32 x 32 green
constexpr UINT kHalfIconId = 203;   // 2 x 2 black at half alpha
// The three channels differ, so an inverted background pixel is recognisable as (245, 235, 225)
// and cannot be mistaken for a plain drawing colour.
constexpr COLORREF kBackground = RGB(10, 20, 30);

// The table points into the byte vectors, so vectors and table are static and stay alive between
// tests. Each later call registers the same table again.
void RegisterTestIcons()
{
    // The lambda is called on the spot to fill the pixels: i % 4 is the column, so columns 0 and 1
    // are clear and columns 2 and 3 opaque red.
    static const std::vector<BYTE> split = EncodePng(4, 4, [] {
        std::vector<DWORD> arr(16);
        for (int i = 0; i < 16; ++i)
            arr[size_t(i)] = (i % 4) < 2 ? 0x00000000u : 0xFFFF0000u;
        return arr;
    }());
    static const std::vector<BYTE> sizes =
        MakeIcoFile({{16, 16, SolidPng(16, 16, 0xFF0000FFu)}, {32, 32, SolidPng(32, 32, 0xFF00FF00u)}}, false);
    static const std::vector<BYTE> half = SolidPng(2, 2, 0x80000000u);
    static const IconResourceEntry entries[] = {
        {kSplitIconId, split.data(), split.size()},
        {kSizesIconId, sizes.data(), sizes.size()},
        {kHalfIconId, half.data(), half.size()},
    };
    LumoraRegisterIcons(entries, std::size(entries));
}

HICON LoadTestIcon(UINT nID) { return LoadIconW(GetModuleHandle(nullptr), MAKEINTRESOURCEW(nID)); }

// A monochrome bitmap from rows of up to 8 pixels (the high bit is the left pixel).
HBITMAP MakeMonoBitmap(int cx, const std::vector<BYTE>& arrRows)
{
    // Each row becomes two bytes because CreateBitmap expects word-aligned rows; a width above 8
    // would need more bits than a row byte holds. For a width of 4, 0xC0 sets the two left pixels.
    std::vector<BYTE> bits;
    for (BYTE row : arrRows) {
        bits.push_back(row);
        bits.push_back(0);  // rows are word-aligned
    }
    // CreateBitmap copies the bits, so the local vector may go; the caller deletes the bitmap.
    return CreateBitmap(cx, int(arrRows.size()), 1, 1, bits.data());
}

// A 32-bit DIB section of 0xAARRGGBB pixels, rows top-down.
HBITMAP MakeAlphaBitmap(int cx, int cy, const std::vector<DWORD>& arrPixels)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    // A negative height makes the section top-down, so the first pixel of the vector is the
    // top-left one.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hbm = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    // Rows of 32-bit pixels have no padding, so the vector is copied in one run; it must hold no
    // more than cx * cy pixels.
    std::copy(arrPixels.begin(), arrPixels.end(), static_cast<DWORD*>(pBits));
    return hbm;
}

class IconTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestIcons(); }
};

TEST_F(IconTest, DrawIconExBlendsTheColourAndLeavesTheClearPart)
{
    HICON h = LoadTestIcon(kSplitIconId);
    ASSERT_NE(h, nullptr);
    // LoadIcon shares resource icons, so asking again gives the same handle.
    EXPECT_EQ(LoadTestIcon(kSplitIconId), h);
    CIconTestSurface surface(10, 10, kBackground);
    // With zero sizes and no DI_DEFAULTSIZE the icon keeps its own 4 x 4 size. At (1, 1) it covers
    // pixels 1 to 4, with columns 1 and 2 clear and columns 3 and 4 red.
    ASSERT_TRUE(DrawIconEx(surface.DC(), 1, 1, h, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(surface.Pixel(1, 1), kBackground);
    EXPECT_EQ(surface.Pixel(2, 4), kBackground);
    EXPECT_EQ(surface.Pixel(3, 1), RGB(255, 0, 0));
    EXPECT_EQ(surface.Pixel(4, 4), RGB(255, 0, 0));
    EXPECT_EQ(surface.Pixel(5, 1), kBackground);
    EXPECT_EQ(surface.Pixel(3, 5), kBackground);
}

TEST_F(IconTest, DrawIconExMaskDrawsTheMaskAlone)
{
    CIconTestSurface surface(6, 6, kBackground);
    ASSERT_TRUE(DrawIconEx(surface.DC(), 0, 0, LoadTestIcon(kSplitIconId), 0, 0, 0, nullptr, DI_MASK));
    // In the mask a set bit means clear, so the clear half comes out white and the opaque half
    // black.
    EXPECT_EQ(surface.Pixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(surface.Pixel(3, 3), RGB(0, 0, 0));
    EXPECT_EQ(surface.Pixel(5, 5), kBackground);
    // Without DI_MASK or DI_IMAGE there is nothing to draw, and the call reports failure.
    EXPECT_FALSE(DrawIconEx(surface.DC(), 0, 0, LoadTestIcon(kSplitIconId), 0, 0, 0, nullptr, 0));
}

TEST_F(IconTest, DrawIconExStretchesAndDrawIconTakesTheSystemSize)
{
    CIconTestSurface surface(40, 40, kBackground);
    // Twice the size doubles each source column, so the red starts at column 4 and ends at column
    // 7.
    ASSERT_TRUE(DrawIconEx(surface.DC(), 0, 0, LoadTestIcon(kSplitIconId), 8, 8, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(surface.Pixel(3, 7), kBackground);
    EXPECT_EQ(surface.Pixel(4, 0), RGB(255, 0, 0));
    EXPECT_EQ(surface.Pixel(7, 7), RGB(255, 0, 0));
    EXPECT_EQ(surface.Pixel(8, 0), kBackground);
    CIconTestSurface big(40, 40, kBackground);
    // DrawIcon ignores the icon's own size and uses the system's 32 x 32: each source pixel
    // becomes 8 wide, and the red starts at column 16.
    ASSERT_TRUE(DrawIcon(big.DC(), 0, 0, LoadTestIcon(kSplitIconId)));
    EXPECT_EQ(big.Pixel(15, 31), kBackground);
    EXPECT_EQ(big.Pixel(16, 0), RGB(255, 0, 0));
    EXPECT_EQ(big.Pixel(31, 31), RGB(255, 0, 0));
    EXPECT_EQ(big.Pixel(32, 0), kBackground);
}

TEST_F(IconTest, HalfAlphaBlendsOverTheBackground)
{
    CIconTestSurface surface(4, 4, RGB(255, 255, 255));
    ASSERT_TRUE(DrawIconEx(surface.DC(), 0, 0, LoadTestIcon(kHalfIconId), 0, 0, 0, nullptr, DI_NORMAL));
    // Black at alpha 128 over white leaves 255 * 127 / 255 = 127; the tolerance of 2 allows for
    // different rounding.
    EXPECT_NEAR(GetRValue(surface.Pixel(1, 1)), 127, 2);
    EXPECT_EQ(surface.Pixel(2, 2), RGB(255, 255, 255));
}

TEST_F(IconTest, AFlickerFreeBrushFillsUnderTheClearPart)
{
    CIconTestSurface surface(6, 6, kBackground);
    HBRUSH hbr = CreateSolidBrush(RGB(0, 0, 255));
    // The brush fills the icon's 4 x 4 area before the icon goes on top, so the clear half shows
    // blue while (4, 4), just outside, keeps the background.
    ASSERT_TRUE(DrawIconEx(surface.DC(), 0, 0, LoadTestIcon(kSplitIconId), 0, 0, 0, hbr, DI_NORMAL));
    DeleteObject(hbr);
    EXPECT_EQ(surface.Pixel(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(surface.Pixel(3, 3), RGB(255, 0, 0));
    EXPECT_EQ(surface.Pixel(4, 4), kBackground);
}

TEST_F(IconTest, AnIconFileGivesTheEntryNearestTheSizeAskedFor)
{
    struct Case {
        HANDLE h;
        int nSize;
        COLORREF cr;
    };
    const HINSTANCE hProgram = GetModuleHandle(nullptr);
    // The colour tells which entry was used: blue for the 16-pixel one, green for the 32-pixel
    // one. A request for 20 is expected to take the larger entry and shrink it, although 16 is
    // closer in number. Zero sizes with LR_DEFAULTSIZE give the system's 32.
    const Case kCases[] = {
        {LoadTestIcon(kSizesIconId), 32, RGB(0, 255, 0)},
        {LoadImageW(hProgram, MAKEINTRESOURCEW(kSizesIconId), IMAGE_ICON, 16, 16, 0), 16, RGB(0, 0, 255)},
        {LumoraLoadIconImage(hProgram, MAKEINTRESOURCEW(kSizesIconId), IMAGE_ICON, 20, 20, 0), 20, RGB(0, 255, 0)},
        {LumoraLoadIconImage(hProgram, MAKEINTRESOURCEW(kSizesIconId), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE), 32, RGB(0, 255, 0)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nSize);
        HICON h = static_cast<HICON>(c.h);
        LumoraCursorInfo info;
        ASSERT_TRUE(LumoraGetCursorData(h, &info));
        EXPECT_TRUE(info.bIcon);
        EXPECT_EQ(info.size.cx, c.nSize);
        // An icon's hot spot is its centre at the size it was loaded, for example 10 for an icon
        // of 20.
        EXPECT_EQ(info.ptHotSpot.x, c.nSize / 2);
        CIconTestSurface surface(40, 40, kBackground);
        ASSERT_TRUE(DrawIconEx(surface.DC(), 0, 0, h, 0, 0, 0, nullptr, DI_NORMAL));
        // The last pixel inside and the first one outside together prove that the icon is drawn at
        // exactly nSize.
        EXPECT_EQ(surface.Pixel(c.nSize - 1, c.nSize - 1), c.cr);
        EXPECT_EQ(surface.Pixel(c.nSize, 0), kBackground);
    }
}

TEST_F(IconTest, CreateIconIndirectDrawsMaskAndImageAsGiven)
{
    // Left half: clear (black in the image) but for the bottom-left pixel, which inverts.
    HBITMAP hbmColor = MakeBitmap(4, 4, [](int x, int y) {
        return x >= 2 ? RGB(0, 0, 255) : (x == 0 && y == 3 ? RGB(255, 255, 255) : RGB(0, 0, 0));
    });
    // 0xC0 sets the mask for columns 0 and 1: there the image is XORed with the background, so
    // black keeps it and white inverts it.
    HBITMAP hbmMask = MakeMonoBitmap(4, {0xC0, 0xC0, 0xC0, 0xC0});
    // FALSE makes this a cursor, which is why the hot spot (1, 2) is kept instead of being
    // replaced by the centre.
    ICONINFO ii{FALSE, 1, 2, hbmMask, hbmColor};
    HICON h = CreateIconIndirect(&ii);
    // CreateIconIndirect copies both bitmaps, so the originals can be deleted before the icon is
    // used.
    DeleteObject(hbmColor);
    DeleteObject(hbmMask);
    ASSERT_NE(h, nullptr);
    CIconTestSurface surface(4, 4, kBackground);
    ASSERT_TRUE(DrawIconEx(surface.DC(), 0, 0, h, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(surface.Pixel(1, 1), kBackground);
    // White XORed with (10, 20, 30) gives (245, 235, 225).
    EXPECT_EQ(surface.Pixel(0, 3), RGB(245, 235, 225));
    EXPECT_EQ(surface.Pixel(2, 0), RGB(0, 0, 255));

    ICONINFO out{};
    // GetIconInfo makes new bitmaps on each call, and the caller has to delete them.
    ASSERT_TRUE(GetIconInfo(h, &out));
    EXPECT_FALSE(out.fIcon);
    EXPECT_EQ(out.xHotspot, 1u);
    EXPECT_EQ(out.yHotspot, 2u);
    BITMAP bm{};
    ASSERT_TRUE(GetObject(out.hbmMask, sizeof(bm), &bm));
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // With a separate colour bitmap the mask is as high as the icon; it is doubled only for
    // monochrome icons.
    EXPECT_EQ(bm.bmHeight, 4);
    // A copy keeps the cursor's hot spot.
    HICON hCopy = CopyIcon(h);
    ICONINFO copyInfo{};
    ASSERT_TRUE(GetIconInfo(hCopy, &copyInfo));
    EXPECT_EQ(copyInfo.xHotspot, 1u);
    EXPECT_EQ(copyInfo.yHotspot, 2u);
    DeleteObject(copyInfo.hbmMask);
    DeleteObject(copyInfo.hbmColor);
    EXPECT_TRUE(DestroyIcon(hCopy));
    // The bitmaps given back make the same icon again.
    out.fIcon = TRUE;
    HICON hAgain = CreateIconIndirect(&out);
    DeleteObject(out.hbmMask);
    DeleteObject(out.hbmColor);
    CIconTestSurface again(4, 4, kBackground);
    ASSERT_TRUE(DrawIconEx(again.DC(), 0, 0, hAgain, 0, 0, 0, nullptr, DI_NORMAL));
    // Every pixel is compared, so the inverting one has to survive the way out through the bitmaps
    // and back.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(again.Pixel(x, y), surface.Pixel(x, y)) << x << "," << y;
    ICONINFO iconInfo{};
    ASSERT_TRUE(GetIconInfo(hAgain, &iconInfo));
    EXPECT_EQ(iconInfo.xHotspot, 2u);  // an icon's hot spot is its centre
    DeleteObject(iconInfo.hbmMask);
    DeleteObject(iconInfo.hbmColor);
    EXPECT_TRUE(DestroyIcon(h));
    EXPECT_TRUE(DestroyIcon(hAgain));
    // The handle was freed two lines earlier, so destroying it again has to fail.
    EXPECT_FALSE(DestroyIcon(h));
}

TEST_F(IconTest, AThirtyTwoBitColourBitmapIsDrawnByItsAlpha)
{
    HBITMAP hbmColor = MakeAlphaBitmap(2, 1, {0x00000000u, 0x80000000u});
    // The mask marks both pixels as opaque, so the left one can stay white only if the alpha
    // channel decides.
    HBITMAP hbmMask = MakeMonoBitmap(2, {0x00});
    ICONINFO ii{TRUE, 0, 0, hbmMask, hbmColor};
    HICON h = CreateIconIndirect(&ii);
    DeleteObject(hbmColor);
    DeleteObject(hbmMask);
    CIconTestSurface surface(2, 1, RGB(255, 255, 255));
    ASSERT_TRUE(DrawIconEx(surface.DC(), 0, 0, h, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(surface.Pixel(0, 0), RGB(255, 255, 255));
    EXPECT_NEAR(GetRValue(surface.Pixel(1, 0)), 127, 2);
    DestroyIcon(h);
}

TEST_F(IconTest, AMonochromeIconTakesBothHalvesOfItsMask)
{
    // Columns: AND 1 XOR 0 keeps, AND 0 XOR 0 is black, AND 0 XOR 1 white, AND 1 XOR 1 inverts.
    HBITMAP hbmMask = MakeMonoBitmap(4, {0x90, 0x90, 0x30, 0x30});
    ICONINFO ii{TRUE, 0, 0, hbmMask, nullptr};
    HICON h = CreateIconIndirect(&ii);
    DeleteObject(hbmMask);
    ASSERT_NE(h, nullptr);
    CIconTestSurface surface(4, 2, kBackground);
    ASSERT_TRUE(DrawIconEx(surface.DC(), 0, 0, h, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(surface.Pixel(0, 1), kBackground);
    EXPECT_EQ(surface.Pixel(1, 1), RGB(0, 0, 0));
    EXPECT_EQ(surface.Pixel(2, 1), RGB(255, 255, 255));
    EXPECT_EQ(surface.Pixel(3, 1), RGB(245, 235, 225));
    ICONINFO out{};
    ASSERT_TRUE(GetIconInfo(h, &out));
    // A null colour bitmap marks the icon as monochrome, and the mask then comes back at double
    // height, 4 rows for 2.
    EXPECT_EQ(out.hbmColor, nullptr);
    BITMAP bm{};
    ASSERT_TRUE(GetObject(out.hbmMask, sizeof(bm), &bm));
    EXPECT_EQ(bm.bmHeight, 4);
    DeleteObject(out.hbmMask);
    // A mono state picture at the icon's own size is its dark columns in the brush's colour.
    CIconTestSurface state(4, 4, kBackground);
    HBRUSH hbr = CreateSolidBrush(RGB(0, 128, 0));
    ASSERT_TRUE(DrawStateW(state.DC(), hbr, nullptr, reinterpret_cast<LPARAM>(h), 0, 0, 0, 0, 0, DST_ICON | DSS_MONO));
    DeleteObject(hbr);
    // The inverting column 3 counts as dark together with column 1, while the white column 2 is
    // left out. Row 2 lies below the icon's two rows.
    EXPECT_EQ(state.Pixel(1, 1), RGB(0, 128, 0));
    EXPECT_EQ(state.Pixel(3, 1), RGB(0, 128, 0));
    EXPECT_EQ(state.Pixel(2, 1), kBackground);
    EXPECT_EQ(state.Pixel(1, 2), kBackground);
    DestroyIcon(h);
}

TEST_F(IconTest, ACopyDrawsTheSameAndIsFreedAloneWhileSharedIconsStay)
{
    HICON hShared = LoadTestIcon(kSplitIconId);
    HICON hCopy = CopyIcon(hShared);
    ASSERT_NE(hCopy, nullptr);
    EXPECT_NE(hCopy, hShared);
    CIconTestSurface surface(4, 4, kBackground);
    ASSERT_TRUE(DrawIconEx(surface.DC(), 0, 0, hCopy, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(surface.Pixel(3, 0), RGB(255, 0, 0));
    EXPECT_TRUE(DestroyIcon(hCopy));
    EXPECT_FALSE(DrawIconEx(surface.DC(), 0, 0, hCopy, 0, 0, 0, nullptr, DI_NORMAL));
    // For a shared icon DestroyIcon reports success but does not free it, so the handle still
    // draws; the destroyed copy above does not.
    EXPECT_TRUE(DestroyIcon(hShared));
    EXPECT_TRUE(DrawIconEx(surface.DC(), 0, 0, hShared, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(CopyIcon(nullptr), nullptr);
    EXPECT_EQ(CreateIconIndirect(nullptr), nullptr);
}

TEST_F(IconTest, SystemIconsHavePictures)
{
    for (LPCWSTR pszId : {IDI_APPLICATION, IDI_ERROR, IDI_QUESTION, IDI_WARNING, IDI_INFORMATION, IDI_WINLOGO, IDI_SHIELD}) {
        SCOPED_TRACE(reinterpret_cast<UINT_PTR>(pszId));
        HICON h = LoadIconW(nullptr, pszId);
        ASSERT_NE(h, nullptr);
        // A magenta ground makes both checks possible: the corner has to stay clear and a point
        // near the middle has to be covered.
        CIconTestSurface surface(32, 32, RGB(255, 0, 255));
        ASSERT_TRUE(DrawIcon(surface.DC(), 0, 0, h));
        EXPECT_EQ(surface.Pixel(0, 0), RGB(255, 0, 255));
        EXPECT_NE(surface.Pixel(16, 20), RGB(255, 0, 255));
    }
    // An id that belongs to no system icon gives null instead of a substitute picture.
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(32600)), nullptr);
}

TEST_F(IconTest, DrawStateEmbossesADisabledIcon)
{
    CIconTestSurface surface(8, 8);
    ASSERT_TRUE(DrawStateW(surface.DC(), nullptr, nullptr, reinterpret_cast<LPARAM>(LoadTestIcon(kSplitIconId)), 0, 0, 0,
                           0, 0, DST_ICON | DSS_DISABLED));
    // The disabled look paints the icon's shape in the shadow colour at its own place, over a
    // highlight copy one pixel right and down. The shape's last pixel (3, 3) therefore leaves
    // highlight at (4, 4).
    EXPECT_EQ(surface.Pixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(surface.Pixel(2, 0), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(surface.Pixel(3, 3), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(surface.Pixel(4, 4), GetSysColor(COLOR_3DHIGHLIGHT));
    EXPECT_EQ(surface.Pixel(5, 5), RGB(255, 255, 255));
    // The plain state draws the icon itself; a mono one its shape in the brush's colour.
    HBRUSH hbr = CreateSolidBrush(RGB(0, 128, 0));
    // Drawn at x = 4 the shape fills columns 6 and 7. Row 0 is read because the highlight from the
    // first drawing starts at row 1 and does not reach it.
    ASSERT_TRUE(DrawStateW(surface.DC(), hbr, nullptr, reinterpret_cast<LPARAM>(LoadTestIcon(kSplitIconId)), 0, 4, 0, 0,
                           0, DST_ICON | DSS_MONO));
    DeleteObject(hbr);
    EXPECT_EQ(surface.Pixel(6, 0), RGB(0, 128, 0));
    EXPECT_EQ(surface.Pixel(5, 0), RGB(255, 255, 255));
    // Drawn at y = 4, so (3, 4) is the icon's top-right pixel and replaces the highlight left
    // there earlier.
    ASSERT_TRUE(DrawStateW(surface.DC(), nullptr, nullptr, reinterpret_cast<LPARAM>(LoadTestIcon(kSplitIconId)), 0, 0, 4, 0,
                           0, DST_ICON));
    EXPECT_EQ(surface.Pixel(3, 4), RGB(255, 0, 0));
}

class IconButtonTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        RegisterTestIcons();
    }
};

TEST_F(IconButtonTest, AnIconButtonShowsItsIconCentredAndGreyedWhenDisabled)
{
    HWND hParent = MakeControlParent();
    HWND h = CreateWindowExW(0, u"BUTTON", u"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_ICON, 10, 10, 40, 30, hParent,
                             reinterpret_cast<HMENU>(UINT_PTR(300)), nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    HICON hIcon = LoadTestIcon(kSplitIconId);
    // BM_SETIMAGE returns the previous image, and a new button has none.
    EXPECT_EQ(SendMessageW(h, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon)), 0);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(h, BM_GETIMAGE, IMAGE_ICON, 0)), hIcon);
    // Centred: the icon's 4 x 4 at (18, 13), its right half red.
    EXPECT_EQ(ClientPixel(h, 20, 13), RGB(255, 0, 0));
    // (40 - 4) / 2 = 18 and (30 - 4) / 2 = 13 place the icon, so its red columns are 20 and 21 and
    // its last row is 16.
    EXPECT_EQ(ClientPixel(h, 21, 16), RGB(255, 0, 0));
    EXPECT_EQ(ClientPixel(h, 18, 13), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(ClientPixel(h, 22, 13), GetSysColor(COLOR_BTNFACE));
    EnableWindow(h, FALSE);
    EXPECT_EQ(ClientPixel(h, 20, 13), GetSysColor(COLOR_3DSHADOW));
    // The highlight copy lies one pixel right and down, so the shape's corner (21, 16) shows at
    // (22, 17).
    EXPECT_EQ(ClientPixel(h, 22, 17), GetSysColor(COLOR_3DHIGHLIGHT));
}

TEST_F(IconButtonTest, ABitmapButtonShowsItsBitmapThroughTheWrapper)
{
    HWND hParent = MakeControlParent();
    CWnd parent;
    // The wrapper only borrows the window. Without the Detach below, its destructor would destroy
    // a window it did not create.
    parent.Attach(hParent);
    CButton button;
    ASSERT_TRUE(button.Create(u"x", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP, CRect(0, 0, 30, 30), &parent, 301));
    HBITMAP hbm = MakeBitmap(6, 6, [](int, int) { return RGB(0, 0, 200); });
    EXPECT_EQ(button.SetBitmap(hbm), nullptr);
    EXPECT_EQ(button.GetBitmap(), hbm);
    EXPECT_EQ(button.GetIcon(), nullptr);
    // A 6 x 6 bitmap centred in 30 x 30 starts at (30 - 6) / 2 = 12 and ends at 17.
    EXPECT_EQ(ClientPixel(button, 12, 12), RGB(0, 0, 200));
    EXPECT_EQ(ClientPixel(button, 17, 17), RGB(0, 0, 200));
    EXPECT_EQ(ClientPixel(button, 10, 10), GetSysColor(COLOR_BTNFACE));
    button.DestroyWindow();
    parent.Detach();
    // The button does not own its bitmap, so the test deletes it once the button's window is gone.
    DeleteObject(hbm);
}

} // namespace icontest
