/*
 * Checks image lists: cutting a bitmap strip into images, masks and alpha, draw styles, editing,
 * dragging over a window, and exchanging icons between lists. Most tests start from the same
 * three-image strip, whose images differ in colour and have one mask-coloured corner pixel.
 * Results are read either straight from the list or after drawing onto a small green canvas. The
 * drag test reads a real window's pixels instead and needs its calls in the order begin, enter,
 * move, leave, end.
 */
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/tests/ControlTestParent.h"

namespace {

class ImageListTest : public UiTest {};

// No strip or mask colour used here equals this green, so a green pixel on a canvas means that
// nothing was drawn there.
constexpr COLORREF kGreen = RGB(0, 255, 0);

// A strip of three 4x4 images: image n is filled with kColours[n] except its top-left pixel,
// which holds the mask colour.
constexpr COLORREF kColours[3] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(10, 20, 30)};
HBITMAP MakeStrip(COLORREF crMask)
{
    // The mask colour goes to (0, 0), (4, 0) and (8, 0), the top-left pixel of each image; x / 4
    // picks the image's colour. The caller deletes the bitmap.
    return MakeBitmap(12, 4, [crMask](int x, int y) { return (x % 4 == 0 && y == 0) ? crMask : kColours[x / 4]; });
}

// A memory DC on an 8x8 DIB filled with green.
struct Canvas {
    Canvas()
    {
        hbm = MakeBitmap(8, 8, [](int, int) { return kGreen; });
        hDC = CreateCompatibleDC(nullptr);
        hOld = SelectObject(hDC, hbm);
    }
    ~Canvas()
    {
        // The old bitmap goes back first, because a bitmap cannot be deleted while it is selected
        // into a DC.
        SelectObject(hDC, hOld);
        DeleteDC(hDC);
        DeleteObject(hbm);
    }
    COLORREF At(int x, int y) const { return GetPixel(hDC, x, y); }
    HBITMAP hbm;
    HDC hDC;
    HGDIOBJ hOld;
};

TEST_F(ImageListTest, AStripIsCutIntoImagesAndTheMaskColourBecomesTransparent)
{
    for (COLORREF crMask : {RGB(192, 192, 192), RGB(255, 255, 255), RGB(255, 0, 255)}) {
        SCOPED_TRACE(crMask);
        HBITMAP hbm = MakeStrip(crMask);
        CImageList list;
        ASSERT_TRUE(list.Create(hbm, 4, 1, crMask));
        // The count follows from the bitmap's width: 12 / 4 = 3.
        EXPECT_EQ(list.GetImageCount(), 3);
        BOOL bClear = FALSE;
        // Masked pixels are stored as black, so the clear flag is what tells them from real black.
        EXPECT_EQ(LumoraImageListGetPixel(list, 1, 0, 0, &bClear), RGB(0, 0, 0));
        EXPECT_TRUE(bClear);
        EXPECT_EQ(LumoraImageListGetPixel(list, 1, 1, 0, &bClear), kColours[1]);
        EXPECT_FALSE(bClear);
        Canvas canvas;
        // Image 2 drawn at (2, 2) covers pixels 2 to 5, so (5, 5) is its last pixel and (6, 6)
        // lies outside.
        ASSERT_TRUE(ImageList_Draw(list, 2, canvas.hDC, 2, 2, ILD_TRANSPARENT));
        EXPECT_EQ(canvas.At(2, 2), kGreen);        // the mask pixel lets the background through
        EXPECT_EQ(canvas.At(3, 2), kColours[2]);
        EXPECT_EQ(canvas.At(5, 5), kColours[2]);
        EXPECT_EQ(canvas.At(6, 6), kGreen);        // outside the image
        DeleteObject(hbm);
    }
}

TEST_F(ImageListTest, DrawStylesUseTheBackgroundTheHighlightBlendAndTheMask)
{
    HBITMAP hbm = MakeStrip(RGB(255, 0, 255));
    CImageList list;
    ASSERT_TRUE(list.Create(hbm, 4, 1, RGB(255, 0, 255)));
    const COLORREF crHighlight = GetSysColor(COLOR_HIGHLIGHT);
    auto half = [](BYTE a, BYTE b) { return static_cast<BYTE>((a + b) / 2); };
    // ILD_SELECTED mixes the image half and half with the highlight colour; image 0 is (255, 0,
    // 0), hence 255 for red and 0 for the other two channels.
    const COLORREF crBlend = RGB(half(255, GetRValue(crHighlight)), half(0, GetGValue(crHighlight)),
                                 half(0, GetBValue(crHighlight)));
    struct Case {
        UINT nStyle;
        COLORREF crListBk;
        COLORREF crMaskPixel;
        COLORREF crImagePixel;
    };
    // The list's background shows under masked pixels only with ILD_NORMAL and a real colour;
    // CLR_NONE or ILD_TRANSPARENT leaves the canvas visible. ILD_MASK draws white for clear and
    // black for opaque.
    const Case kCases[] = {
        {ILD_NORMAL, CLR_NONE, kGreen, kColours[0]},
        {ILD_NORMAL, RGB(0, 0, 128), RGB(0, 0, 128), kColours[0]},
        {ILD_TRANSPARENT, RGB(0, 0, 128), kGreen, kColours[0]},
        {ILD_SELECTED | ILD_TRANSPARENT, CLR_NONE, kGreen, crBlend},
        {ILD_MASK, CLR_NONE, RGB(255, 255, 255), RGB(0, 0, 0)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nStyle);
        // The list is shared by all cases, so its background has to be set anew for each one.
        list.SetBkColor(c.crListBk);
        Canvas canvas;
        CDC* pDC = CDC::FromHandle(canvas.hDC);
        ASSERT_TRUE(list.Draw(pDC, 0, CPoint(0, 0), c.nStyle));
        EXPECT_EQ(canvas.At(0, 0), c.crMaskPixel);
        EXPECT_EQ(canvas.At(1, 1), c.crImagePixel);
    }
    DeleteObject(hbm);
}

TEST_F(ImageListTest, BadIndexesFailAndEditingKeepsTheOthers)
{
    CImageList list;
    // The list starts empty with a growth step of 4, so the second strip of three has to enlarge
    // it.
    ASSERT_TRUE(list.Create(4, 4, ILC_COLOR24 | ILC_MASK, 0, 4));
    HBITMAP hbm = MakeStrip(RGB(255, 255, 255));
    EXPECT_EQ(list.Add(CBitmap::FromHandle(hbm), RGB(255, 255, 255)), 0);
    // Add returns the index of the first new image: 0 for the first strip, 3 for the second.
    EXPECT_EQ(list.Add(CBitmap::FromHandle(hbm), RGB(255, 255, 255)), 3);
    EXPECT_EQ(list.GetImageCount(), 6);
    Canvas canvas;
    EXPECT_FALSE(ImageList_Draw(list, 6, canvas.hDC, 0, 0, ILD_NORMAL));
    EXPECT_FALSE(ImageList_Draw(list, -1, canvas.hDC, 0, 0, ILD_NORMAL));
    EXPECT_FALSE(list.Remove(6));
    EXPECT_TRUE(list.Remove(0));
    // Removing an image moves the later ones down, so the former image 1 now has index 0.
    EXPECT_EQ(LumoraImageListGetPixel(list, 0, 1, 1, nullptr), kColours[1]);
    EXPECT_TRUE(list.SetImageCount(2));
    EXPECT_EQ(list.GetImageCount(), 2);
    // Index -1 means the whole list, unlike in the draw call above, where it is just a bad index.
    EXPECT_TRUE(list.Remove(-1));
    EXPECT_EQ(list.GetImageCount(), 0);
    EXPECT_EQ(ImageList_Create(0, 4, ILC_MASK, 1, 1), nullptr);
    EXPECT_EQ(ImageList_Add(nullptr, hbm, nullptr), -1);
    DeleteObject(hbm);
}

TEST_F(ImageListTest, ThirtyTwoBitImagesBlendByTheirAlpha)
{
    // There is no ILC_MASK here, so transparency can come only from the alpha channel.
    HIMAGELIST himl = ImageList_Create(2, 1, ILC_COLOR32, 1, 1);
    // Left pixel opaque white, right pixel half-transparent black.
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 2;
    bmi.bmiHeader.biHeight = -1;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hbm = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    static_cast<DWORD*>(pBits)[0] = 0xFFFFFFFF;
    static_cast<DWORD*>(pBits)[1] = 0x80000000;
    ASSERT_EQ(ImageList_Add(himl, hbm, nullptr), 0);
    Canvas canvas;
    ASSERT_TRUE(ImageList_Draw(himl, 0, canvas.hDC, 0, 0, ILD_TRANSPARENT));
    EXPECT_EQ(canvas.At(0, 0), RGB(255, 255, 255));
    const COLORREF cr = canvas.At(1, 0);
    EXPECT_EQ(GetRValue(cr), 0);
    // Black at alpha 128 over green 255 leaves about 127; red was 0 already and stays so.
    EXPECT_NEAR(GetGValue(cr), 127, 2);
    ImageList_Destroy(himl);
    DeleteObject(hbm);
}

TEST_F(ImageListTest, TheDragImageShowsOverAWindowAndLeavesItAsItWas)
{
    HWND hWnd = MakeControlParent(0, 0, 40, 40);
    HBITMAP hbm = MakeStrip(RGB(255, 0, 255));
    CImageList list;
    ASSERT_TRUE(list.Create(hbm, 4, 1, RGB(255, 0, 255)));
    // Pending painting is finished first, so that crBefore is the window's final colour and not an
    // unpainted one.
    LumoraUpdateAllWindows();
    const COLORREF crBefore = LumoraGetWindowPixel(hWnd, 11, 11);
    // The hot spot (1, 1) is the image point held at the pointer: with the pointer at (11, 11) the
    // image's corner is at (10, 10).
    ASSERT_TRUE(list.BeginDrag(1, CPoint(1, 1)));
    ASSERT_TRUE(ImageList_DragEnter(hWnd, 11, 11));
    EXPECT_EQ(LumoraGetWindowPixel(hWnd, 11, 11), kColours[1]);
    EXPECT_EQ(LumoraGetWindowPixel(hWnd, 10, 10), crBefore);  // the image's clear pixel
    ASSERT_TRUE(ImageList_DragMove(21, 21));
    // Moving has to restore the pixels under the old position before the image appears at the new
    // one.
    EXPECT_EQ(LumoraGetWindowPixel(hWnd, 11, 11), crBefore);
    EXPECT_EQ(LumoraGetWindowPixel(hWnd, 21, 21), kColours[1]);
    POINT pt{};
    BOOL bShown = FALSE;
    ASSERT_TRUE(LumoraImageListGetDragState(nullptr, &pt, &bShown));
    // The reported position is the image's corner and not the pointer: 21 - 1 = 20.
    EXPECT_EQ(pt.x, 20);
    EXPECT_TRUE(bShown);
    ImageList_DragLeave(hWnd);
    CImageList::EndDrag();
    EXPECT_EQ(LumoraGetWindowPixel(hWnd, 21, 21), crBefore);
    // Once the drag has ended there is no state to report, so the query fails.
    EXPECT_FALSE(LumoraImageListGetDragState(nullptr, nullptr, nullptr));
    DeleteObject(hbm);
}

TEST_F(ImageListTest, IconsGoInAndOutOfListsWithTheirMaskScaledToTheListsSize)
{
    HIMAGELIST hSmall = ImageList_Create(4, 4, ILC_COLOR24 | ILC_MASK, 3, 1);
    HBITMAP hbm = MakeStrip(RGB(255, 0, 255));
    ASSERT_EQ(ImageList_AddMasked(hSmall, hbm, RGB(255, 0, 255)), 0);
    HICON hIcon = ImageList_GetIcon(hSmall, 1, ILD_NORMAL);
    ASSERT_NE(hIcon, nullptr);
    // The strip gave images 0 to 2, so 3 is the first bad index.
    EXPECT_EQ(ImageList_GetIcon(hSmall, 3, ILD_NORMAL), nullptr);

    HIMAGELIST hLarge = ImageList_Create(8, 8, ILC_COLOR32 | ILC_MASK, 1, 1);
    // The icon is stretched from 4 x 4 to the list's 8 x 8, and the result is the index of the new
    // image.
    EXPECT_EQ(ImageList_AddIcon(hLarge, hIcon), 0);
    BOOL bTransparent = FALSE;
    // The masked top-left pixel covers 2 x 2 pixels at twice the size.
    LumoraImageListGetPixel(hLarge, 0, 1, 1, &bTransparent);
    EXPECT_TRUE(bTransparent);
    EXPECT_EQ(LumoraImageListGetPixel(hLarge, 0, 2, 1, &bTransparent), kColours[1]);
    EXPECT_FALSE(bTransparent);
    EXPECT_EQ(LumoraImageListGetPixel(hLarge, 0, 7, 7, &bTransparent), kColours[1]);
    Canvas canvas;
    ASSERT_TRUE(ImageList_Draw(hLarge, 0, canvas.hDC, 0, 0, ILD_TRANSPARENT));
    EXPECT_EQ(canvas.At(0, 0), kGreen);
    EXPECT_EQ(canvas.At(4, 4), kColours[1]);

    // Replacing keeps the count; a bad index or no icon adds nothing.
    HICON hRed = ImageList_GetIcon(hSmall, 0, ILD_NORMAL);
    // A valid index replaces the image in place and comes back as the result; image 0 changes from
    // blue to red.
    EXPECT_EQ(ImageList_ReplaceIcon(hLarge, 0, hRed), 0);
    EXPECT_EQ(LumoraImageListGetPixel(hLarge, 0, 7, 7, &bTransparent), kColours[0]);
    // Index 1 equals the count, and that does not append: only -1 does, which is what
    // ImageList_AddIcon passes.
    EXPECT_EQ(ImageList_ReplaceIcon(hLarge, 1, hRed), -1);
    EXPECT_EQ(ImageList_AddIcon(hLarge, nullptr), -1);
    EXPECT_EQ(ImageList_GetImageCount(hLarge), 1);
    // Icons from ImageList_GetIcon belong to the caller and are destroyed separately from the
    // lists.
    DestroyIcon(hRed);
    DestroyIcon(hIcon);
    ImageList_Destroy(hLarge);
    ImageList_Destroy(hSmall);
    DeleteObject(hbm);
}

} // namespace
