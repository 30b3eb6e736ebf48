/*
 * Checks several separate graphics services: bitmaps for slanted text carets, the default
 * printer's device context, the picture file dialog and the program's folder. Caret bitmaps are
 * read back pixel by pixel, with angles given in tenths of a degree. The printer and dialog tests
 * reset the shared headless host first, then look at the dialogs it recorded; dialog answers must
 * be queued before the call that uses them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "graphics/GraphicServices.h"
#include "platform/base/Time.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"

namespace picture_services_test {

// Windows combines a caret bitmap with the screen by XOR, so white pixels invert what lies under
// them and black ones leave it alone.
constexpr COLORREF kCaretWhite = RGB(255, 255, 255);
constexpr COLORREF kCaretBlack = RGB(0, 0, 0);

// Reads the bitmap through a memory DC.
class CBitmapReader {
public:
    // The bitmap must outlive the reader and must not be selected elsewhere meanwhile, because GDI
    // lets a bitmap be in only one DC at a time.
    explicit CBitmapReader(CBitmap& bitmap)
    {
        m_dc.CreateCompatibleDC(nullptr);
        m_pOld = m_dc.SelectObject(&bitmap);
        BITMAP bm{};
        bitmap.GetObject(sizeof(bm), &bm);
        m_size = SIZE{bm.bmWidth, bm.bmHeight};
    }
    // Runs before m_dc is destroyed, so the bitmap is free of the DC again and its owner can
    // delete it.
    ~CBitmapReader() { m_dc.SelectObject(m_pOld); }
    // A copy would put the old bitmap back a second time, so copying is ruled out.
    CBitmapReader(const CBitmapReader&) = delete;
    CBitmapReader& operator=(const CBitmapReader&) = delete;
    // Coordinates must lie within Size(): outside it GetPixel returns CLR_INVALID, which reads as
    // white after the mask.
    COLORREF At(int x, int y) const { return m_dc.GetPixel(x, y) & 0xFFFFFF; }
    SIZE Size() const { return m_size; }

private:
    CDC m_dc;
    CBitmap* m_pOld = nullptr;
    SIZE m_size{};
};

TEST(CreateSlantedCaret, ASlantOfFortyFiveDegreesIsASquareWithAWhiteRisingLine)
{
    CBitmap bitmap;
    ASSERT_TRUE(MakeSlantedCaretBitmap(0, 20, 450, 0, &bitmap));
    CBitmapReader reader(bitmap);
    ASSERT_EQ(reader.Size().cx, 20);
    ASSERT_EQ(reader.Size().cy, 20);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        // Rows count from the top, so a line rising to the right passes through row 19 - i in
        // column i. At 45 degrees the width equals the height of 20, which makes that the full
        // diagonal.
        EXPECT_EQ(reader.At(i, 19 - i), kCaretWhite);
    }
    EXPECT_EQ(reader.At(0, 0), kCaretBlack);
    EXPECT_EQ(reader.At(19, 19), kCaretBlack);

    // Beyond ninety degrees the stroke falls from the top-left corner.
    CBitmap falling;
    ASSERT_TRUE(MakeSlantedCaretBitmap(1, 20, 1350, 0, &falling));
    CBitmapReader fallingReader(falling);
    EXPECT_EQ(fallingReader.At(0, 0), kCaretWhite);
    EXPECT_EQ(fallingReader.At(19, 19), kCaretWhite);
    EXPECT_EQ(fallingReader.At(0, 19), kCaretBlack);
}

TEST(CreateSlantedCaret, AnglesReduceToHalfATurnAndTheRightAngleNeedsTheTurnedFlag)
{
    CHeadlessHost::Get().Reset();
    HWND hWnd = CreateWindowExW(0, u"STATIC", u"caret", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    EXPECT_TRUE(CreateSlantedCaret(hWnd, 2, 20, 450, 0));
    EXPECT_TRUE(CreateSlantedCaret(hWnd, 0, 0, 0, kCaretGrey));   // the border sizes
    EXPECT_FALSE(CreateSlantedCaret(hWnd, 1, 20, 2700, 0));       // 2700 is 900: no slant can stand upright
    EXPECT_TRUE(CreateSlantedCaret(hWnd, 1, 20, 900, kCaretTurned));
    // The caret belongs to the window, so it goes first.
    DestroyCaret();
    DestroyWindow(hWnd);

    // -100 behaves as 1700.
    CBitmap negative;
    CBitmap reduced;
    // Half a turn is 1800, and -100 + 1800 = 1700, so both calls must give bitmaps of the same
    // size.
    ASSERT_TRUE(MakeSlantedCaretBitmap(1, 20, -100, 0, &negative));
    ASSERT_TRUE(MakeSlantedCaretBitmap(1, 20, 1700, 0, &reduced));
    CBitmapReader a(negative);
    CBitmapReader b(reduced);
    EXPECT_EQ(a.Size().cx, b.Size().cx);
    EXPECT_EQ(a.Size().cy, b.Size().cy);
    EXPECT_GT(a.Size().cx, 0);
    // A turned caret is h sin a wide and h cos a high.
    CBitmap turned;
    // For height 20 and 30 degrees, 20 sin 30 is 10 and 20 cos 30 is about 17.3, hence the
    // tolerance of one on the height.
    ASSERT_TRUE(MakeSlantedCaretBitmap(1, 20, 300, kCaretTurned, &turned));
    CBitmapReader c(turned);
    EXPECT_EQ(c.Size().cx, 10);
    EXPECT_NEAR(c.Size().cy, 17, 1);
    // Without the turned flag an angle of 0 is refused, just as the upright one is.
    EXPECT_FALSE(MakeSlantedCaretBitmap(1, 20, 0, 0, &turned));
}

TEST(CreateSlantedCaret, AGreyCaretKeepsOnlyTheCheckersWhitePixels)
{
    CBitmap bitmap;
    ASSERT_TRUE(MakeSlantedCaretBitmap(4, 16, 450, kCaretGrey, &bitmap));
    CBitmapReader reader(bitmap);
    int nWhite = 0;
    int nOnStroke = 0;
    for (int y = 0; y < reader.Size().cy; ++y)
        for (int x = 0; x < reader.Size().cx; ++x) {
            // On the rising diagonal x + y equals the height minus 1; this counts that line and
            // its neighbour on either side. In a 16 by 16 bitmap that is 16 + 15 + 15 = 46 pixels,
            // and the checker must leave fewer white ones than that.
            if (std::abs((x + y) - (reader.Size().cy - 1)) <= 1)
                ++nOnStroke;
            if (reader.At(x, y) == kCaretWhite)
                ++nWhite;
        }
    EXPECT_GT(nWhite, 0);
    EXPECT_LT(nWhite, nOnStroke);
}

TEST(CreateDefaultPrinterDC, ThePrinterContextIsMadeWithoutAskingAnyone)
{
    CHeadlessHost::Get().Reset();
    std::unique_ptr<CDC> pDC(CreateDefaultPrinterDC());
    ASSERT_NE(pDC, nullptr);
    EXPECT_TRUE(pDC->IsPrinting());
    EXPECT_GT(pDC->GetDeviceCaps(LOGPIXELSX), 0);
    // No recorded dialog means the default printer was found without a print dialog.
    EXPECT_TRUE(CHeadlessHost::Get().GetCommonDialogs().empty());
}

TEST(BrowsePictureFile, TheChosenPathComesBackAndTheFilterIsKeptOnlyOnOk)
{
    CHeadlessHost::Get().Reset();
    // The filter index outlives a single call. It starts at 10, the cancelled dialog's 3 is
    // dropped, and the 8 of the accepted one is kept.
    EXPECT_EQ(GetPictureFileFilterIndex(), 10u);
    CommonDialogAnswer cancel;
    cancel.nResult = IDCANCEL;
    cancel.dwValue = 3;
    CHeadlessHost::Get().QueueCommonDialogAnswer(cancel);
    EXPECT_TRUE(BrowsePictureFile(u"插入图片").IsEmpty());
    EXPECT_EQ(GetPictureFileFilterIndex(), 10u);

    CommonDialogAnswer ok;
    ok.nResult = IDOK;
    ok.arrStrings = {CString(u"/tmp/pictures/a.png")};
    ok.dwValue = 8;
    CHeadlessHost::Get().QueueCommonDialogAnswer(ok);
    EXPECT_TRUE(BrowsePictureFile(u"插入图片") == u"/tmp/pictures/a.png");
    EXPECT_EQ(GetPictureFileFilterIndex(), 8u);
    // The cancelled dialog is recorded as well, so the accepted one is at index 1.
    const auto arrDialogs = CHeadlessHost::Get().GetCommonDialogs();
    ASSERT_EQ(arrDialogs.size(), 2u);
    EXPECT_TRUE(arrDialogs[1].strTitle == u"插入图片");
    CHeadlessHost::Get().Reset();
}

TEST(GetAppModuleFolder, TheProgramsFolderEndsWithASeparator)
{
    WCHAR szFolder[MAX_PATH] = {};
    EXPECT_EQ(GetAppModuleFolder(szFolder), 1);
    const CString strFolder(szFolder);
    ASSERT_FALSE(strFolder.IsEmpty());
    EXPECT_TRUE(strFolder.Right(1) == u"/");
    // Holds only while the test program runs from a path that contains "bin".
    EXPECT_NE(strFolder.Find(u"bin"), -1);
}

} // namespace picture_services_test
