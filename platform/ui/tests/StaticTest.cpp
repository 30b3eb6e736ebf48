/*
 * Checks static controls by the pixels they draw, the messages their parent gets and the images
 * they hold. MakeStatic builds most of them as children of a recording parent from
 * MakeControlParent, whose events and hooks are reached through TestParent. ClientPixel reads back
 * what was painted, and colours are compared with the system colours, not with fixed values.
 * Images are made by the tests, which also release them after the control is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Static.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/tests/ControlTestParent.h"

namespace {

class StaticTest : public UiTest {};

HWND MakeStatic(HWND hParent, LPCWSTR pszText, DWORD dwStyle, int x, int y, int cx, int cy, UINT nID = 100)
{
    // For a child window the menu argument carries the control's id, which the parent later sees
    // in its messages.
    return CreateWindowExW(0, u"STATIC", pszText, WS_CHILD | WS_VISIBLE | dwStyle, x, y, cx, cy, hParent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), nullptr, nullptr);
}

// The darkest grey level in a rectangle (text is anti-aliased, so its core is what counts).
int DarkestLevel(HWND h, const RECT& rc)
{
    // Starts at the brightest level, so an empty rectangle gives 255. Only green is read, which is
    // enough for grey text on a grey ground.
    int nDarkest = 255;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            nDarkest = std::min<int>(nDarkest, GetGValue(ClientPixel(h, x, y)));
    return nDarkest;
}

TEST_F(StaticTest, FramesAndRectanglesDrawInTheirSystemColours)
{
    HWND hParent = MakeControlParent();
    struct Case {
        DWORD dwStyle;
        COLORREF crEdge;    // pixel (0, 0)
        // The middle of a 21 by 21 control, well inside the frame lines.
        COLORREF crCentre;  // pixel (10, 10)
    };
    const COLORREF crFace = GetSysColor(COLOR_BTNFACE);
    // The RECT styles fill the whole area, so both pixels match; the FRAME styles colour the edge
    // and leave the centre in the face colour.
    const Case kCases[] = {
        {SS_BLACKRECT, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DDKSHADOW)},
        {SS_GRAYRECT, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DSHADOW)},
        {SS_WHITEFRAME, GetSysColor(COLOR_3DHIGHLIGHT), crFace},
        {SS_BLACKFRAME, GetSysColor(COLOR_3DDKSHADOW), crFace},
        {SS_ETCHEDFRAME, GetSysColor(COLOR_3DSHADOW), crFace},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.dwStyle);
        HWND h = MakeStatic(hParent, nullptr, c.dwStyle, 10, 10, 21, 21);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(ClientPixel(h, 0, 0), c.crEdge);
        EXPECT_EQ(ClientPixel(h, 10, 10), c.crCentre);
        DestroyWindow(h);
    }
}

TEST_F(StaticTest, TextIsDrawnOnTheParentsColourAndFollowsSetWindowText)
{
    HWND hParent = MakeControlParent();
    HWND h = MakeStatic(hParent, u"", SS_LEFT, 10, 10, 100, 20);
    const RECT rcText{0, 0, 60, 16};
    // With no text, the darkest pixel is the background itself. This is the reference that shows
    // the later darkness comes from the text.
    EXPECT_EQ(DarkestLevel(h, rcText), GetGValue(GetSysColor(COLOR_BTNFACE)));
    SetWindowTextW(h, u"Hello");
    // Below 0x40 rather than 0, because anti-aliased strokes need not reach full black.
    EXPECT_LT(DarkestLevel(h, rcText), 0x40);
    // A disabled static shows grey text: inked, but never darker than the grey.
    EnableWindow(h, FALSE);
    const int nGrey = GetGValue(GetSysColor(COLOR_GRAYTEXT));
    // The margins allow for rounding and blending: at most 2 levels darker than the grey, and less
    // than 0x30 lighter.
    EXPECT_GE(DarkestLevel(h, rcText), nGrey - 2);
    EXPECT_LT(DarkestLevel(h, rcText), nGrey + 0x30);
}

TEST_F(StaticTest, ClicksReachTheParentOnlyWithNotify)
{
    HWND hParent = MakeControlParent();
    HWND hQuiet = MakeStatic(hParent, u"quiet", SS_LEFT, 10, 10, 60, 20, 101);
    HWND hNotify = MakeStatic(hParent, u"notify", SS_LEFT | SS_NOTIFY, 10, 40, 60, 20, 102);
    // Without SS_NOTIFY the click leaves no WM_COMMAND at the parent.
    ClickClient(hQuiet, 5, 5);
    EXPECT_TRUE(TestParent().Codes(WM_COMMAND).empty());
    ClickClient(hNotify, 5, 5);
    // 100 ms later at the same spot the second click falls within the double-click time, so it is
    // told as STN_DBLCLK instead of a second STN_CLICKED.
    lumora::AdvanceManualClock(100);
    ClickClient(hNotify, 5, 5);
    // Stops the test before arrEvents[0] is read from an empty list.
    ASSERT_GE(TestParent().arrEvents.size(), 2u);
    EXPECT_EQ(TestParent().arrEvents[0].nID, 102u);
    EXPECT_EQ(TestParent().Codes(WM_COMMAND), (std::vector<UINT>{STN_CLICKED, STN_DBLCLK}));
}

TEST_F(StaticTest, ABitmapStaticTakesTheBitmapsSizeAndShowsIt)
{
    HWND hParent = MakeControlParent();
    HWND h = MakeStatic(hParent, nullptr, SS_BITMAP, 10, 10, 100, 100);
    HBITMAP hbm = MakeBitmap(8, 6, [](int x, int) { return x < 4 ? RGB(255, 0, 0) : RGB(0, 0, 255); });
    // The message returns the former image; 0 says there was none.
    EXPECT_EQ(SendMessageW(h, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hbm)), 0);
    RECT rc{};
    GetClientRect(h, &rc);
    // The control was made 100 by 100 and shrinks to the 8 by 6 of the bitmap.
    EXPECT_EQ(rc.right, 8);
    EXPECT_EQ(rc.bottom, 6);
    EXPECT_EQ(ClientPixel(h, 1, 1), RGB(255, 0, 0));
    // Column 6 lies in the right half, where x < 4 no longer holds and the bitmap is blue.
    EXPECT_EQ(ClientPixel(h, 6, 4), RGB(0, 0, 255));
    EXPECT_EQ(reinterpret_cast<HBITMAP>(SendMessageW(h, STM_GETIMAGE, IMAGE_BITMAP, 0)), hbm);
    // The window goes first, so the bitmap is no longer in use when it is deleted.
    DestroyWindow(h);
    DeleteObject(hbm);
}

TEST_F(StaticTest, AnOwnerDrawnStaticAsksItsParentToDraw)
{
    HWND hParent = MakeControlParent();
    // The hook stands in for the parent's drawing code and must be set before the control is
    // painted.
    TestParent().fnDrawItem = [](DRAWITEMSTRUCT* p) {
        EXPECT_EQ(p->CtlType, ODT_STATIC);
        HBRUSH hbr = CreateSolidBrush(RGB(0, 128, 0));
        FillRect(p->hDC, &p->rcItem, hbr);
        DeleteObject(hbr);
    };
    HWND h = MakeStatic(hParent, nullptr, SS_OWNERDRAW, 10, 10, 30, 30, 77);
    // Reading the pixel comes before the look at the events, so the control has been painted by
    // then.
    EXPECT_EQ(ClientPixel(h, 15, 15), RGB(0, 128, 0));
    ASSERT_FALSE(TestParent().arrEvents.empty());
    EXPECT_EQ(TestParent().arrEvents.back().nMsg, static_cast<UINT>(WM_DRAWITEM));
    EXPECT_EQ(TestParent().arrEvents.back().nID, 77u);
}

TEST_F(StaticTest, TheWrapperCreatesAndSetsABitmap)
{
    HWND hParent = MakeControlParent();
    CWnd parent;
    parent.Attach(hParent);
    CStatic s;
    ASSERT_TRUE(s.Create(u"x", WS_CHILD | WS_VISIBLE | SS_BITMAP | SS_CENTERIMAGE, CRect(0, 0, 40, 40), &parent, 5));
    HBITMAP hbm = MakeBitmap(4, 4, [](int, int) { return RGB(1, 2, 3); });
    s.SetBitmap(hbm);
    // The wrapper gives back the very handle it was given, not a copy.
    EXPECT_EQ(s.GetBitmap(), hbm);
    // Centred and not resized.
    EXPECT_EQ(ClientPixel(s, 19, 19), RGB(1, 2, 3));
    // The 4-pixel bitmap starts at (40 - 4) / 2 = 18 and covers 18 to 21 both ways, so (19, 19)
    // hits it and (2, 2) shows the background.
    EXPECT_EQ(ClientPixel(s, 2, 2), GetSysColor(COLOR_BTNFACE));
    s.DestroyWindow();
    parent.Detach();
    DeleteObject(hbm);
}

// A 6 x 6 icon: the left half clear, the right half green.
HICON MakeHalfGreenIcon()
{
    // The clear half is black in the colour bitmap, so that it adds nothing to the background the
    // mask lets through.
    HBITMAP hbmColor = MakeBitmap(6, 6, [](int x, int) { return x < 3 ? RGB(0, 0, 0) : RGB(0, 160, 0); });
    // CreateBitmap wants rows padded to 16 bits, so a row of 6 one-bit pixels takes two bytes and
    // six rows take 12.
    const BYTE kMaskRows[] = {0xE0, 0, 0xE0, 0, 0xE0, 0, 0xE0, 0, 0xE0, 0, 0xE0, 0};
    HBITMAP hbmMask = CreateBitmap(6, 6, 1, 1, kMaskRows);
    ICONINFO ii{TRUE, 0, 0, hbmMask, hbmColor};
    HICON hIcon = CreateIconIndirect(&ii);
    // CreateIconIndirect copies both bitmaps, so they are still the caller's to delete.
    DeleteObject(hbmColor);
    DeleteObject(hbmMask);
    return hIcon;
}

TEST_F(StaticTest, AnIconStaticTakesTheIconsSizeAndShowsIt)
{
    HWND hParent = MakeControlParent();
    HWND h = MakeStatic(hParent, nullptr, SS_ICON, 10, 10, 50, 50);
    HICON hIcon = MakeHalfGreenIcon();
    ASSERT_NE(hIcon, nullptr);
    EXPECT_EQ(SendMessageW(h, STM_SETICON, reinterpret_cast<WPARAM>(hIcon), 0), 0);
    RECT rc{};
    GetClientRect(h, &rc);
    EXPECT_EQ(rc.right, 6);
    EXPECT_EQ(rc.bottom, 6);
    // Column 1 is in the clear half, so the face colour shows through; column 4 is in the green
    // half.
    EXPECT_EQ(ClientPixel(h, 1, 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(ClientPixel(h, 4, 4), RGB(0, 160, 0));
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(h, STM_GETICON, 0, 0)), hIcon);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(h, STM_GETIMAGE, IMAGE_ICON, 0)), hIcon);
    // A shared system icon, which is not destroyed here, unlike hIcon.
    HICON hOther = LoadIconW(nullptr, IDI_APPLICATION);
    // Setting a new icon hands back the old one. It stays the test's to destroy, which happens
    // after the window is gone.
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(h, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hOther))), hIcon);
    GetClientRect(h, &rc);
    // The control follows the new image, growing from 6 to 32 pixels.
    EXPECT_EQ(rc.right, 32);
    DestroyWindow(h);
    DestroyIcon(hIcon);
}

TEST_F(StaticTest, AnIconStaticNamedByIdLoadsItAndCentresItWhenAsked)
{
    HWND hParent = MakeControlParent();
    HWND h = MakeStatic(hParent, u"#32516", SS_ICON | SS_CENTERIMAGE, 10, 10, 40, 40);
    // The digits after '#' are read as a resource id, and loading the same shared icon again gives
    // the same handle, so the two can be compared.
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(h, STM_GETICON, 0, 0)), LoadIconW(nullptr, IDI_INFORMATION));
    RECT rc{};
    GetClientRect(h, &rc);
    // SS_CENTERIMAGE keeps the control at its 40 pixels instead of taking the icon's size.
    EXPECT_EQ(rc.right, 40);
    // The 32-pixel picture at (4, 4): the blue disc and the white stroke of its letter.
    EXPECT_EQ(ClientPixel(h, 1, 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(ClientPixel(h, 20, 7), RGB(0x20, 0x60, 0xD0));
    EXPECT_EQ(ClientPixel(h, 19, 24), RGB(255, 255, 255));
    // A name that is not an id leaves the static empty.
    HWND hPlain = MakeStatic(hParent, u"#12x", SS_ICON, 60, 10, 40, 40, 101);
    EXPECT_EQ(SendMessageW(hPlain, STM_GETICON, 0, 0), 0);
}

} // namespace
