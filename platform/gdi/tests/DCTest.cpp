// Device contexts: selection, saved states, mapping, capabilities, output files.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/tests/GdiTestSurface.h"

namespace dctest {

// Exercises device contexts through the plain calls and the CDC wrapper: selection and deletion,
// the saved-state stack, coordinate mapping, capabilities, PDF and PNG output, and the stock
// bitmap memory DCs start with. The output tests share two helpers, one naming a file in a
// directory it first creates and one reading the result back as raw bytes to check its signature.
// Screen and printer metrics are set without a DC and outlast the ones created under them, so the
// tests that change them set them once more before ending.
std::string TempPath(const char* pszName)
{
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    std::string strDir = pszRoot ? pszRoot : "/tmp";
    // The single quotes keep a directory name with spaces as one shell word, and -p counts an
    // existing directory as success, so repeated runs pass the check.
    std::string strCmd = "mkdir -p '" + strDir + "'";
    EXPECT_EQ(std::system(strCmd.c_str()), 0);
    return strDir + "/" + pszName;
}

// Binary mode keeps the bytes as stored. A file that cannot be opened reads as an empty string, so
// the callers' checks fail on it.
std::string ReadFile(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace dctest

TEST(DC, SelectObjectReturnsWhatItReplaced)
{
    CTestSurface s(2, 2);
    HPEN hPen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    EXPECT_EQ(SelectObject(s.DC(), hPen), GetStockObject(BLACK_PEN));
    // Takes hPen out of the DC before it is deleted; while still selected it would outlive the
    // deletion, as the next test shows.
    EXPECT_EQ(SelectObject(s.DC(), GetStockObject(WHITE_PEN)), hPen);
    // A deleted handle is refused from then on.
    EXPECT_TRUE(DeleteObject(hPen));
    EXPECT_EQ(SelectObject(s.DC(), hPen), nullptr);
    EXPECT_EQ(GetObjectType(hPen), 0u);
}

TEST(DC, ObjectDeletedWhileSelectedLivesUntilDeselected)
{
    CTestSurface s(2, 2);
    HBRUSH hBrush = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(s.DC(), hBrush);
    EXPECT_TRUE(DeleteObject(hBrush));
    EXPECT_EQ(GetObjectType(hBrush), OBJ_BRUSH);
    // Without a pen the brush reaches pixel (0, 0), which the default black pen would otherwise
    // cover with the outline.
    SelectObject(s.DC(), GetStockObject(NULL_PEN));
    Rectangle(s.DC(), 0, 0, 3, 3);
    EXPECT_EQ(s.At(0, 0), 0xFF0000u);
    // Replacing the brush ends its last use, and only then does the earlier deletion take effect.
    SelectObject(s.DC(), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetObjectType(hBrush), 0u);
}

TEST(DC, RestoreDCTakesRelativeAndAbsoluteLevels)
{
    CTestSurface s(2, 2);
    HDC hDC = s.DC();
    SetTextColor(hDC, RGB(1, 0, 0));
    const int nFirst = SaveDC(hDC);
    SetTextColor(hDC, RGB(2, 0, 0));
    SaveDC(hDC);
    SetTextColor(hDC, RGB(3, 0, 0));
    SaveDC(hDC);
    // Level 3 was saved while the colour was 3, so popping it gives 3 back. Going to nFirst
    // afterwards drops level 2 as well and leaves the stack empty.
    EXPECT_TRUE(RestoreDC(hDC, -1));
    EXPECT_EQ(GetTextColor(hDC), RGB(3, 0, 0));
    EXPECT_TRUE(RestoreDC(hDC, nFirst));
    EXPECT_EQ(GetTextColor(hDC), RGB(1, 0, 0));
    EXPECT_FALSE(RestoreDC(hDC, -1));  // nothing saved any more
    {
        CDC* pDC = CDC::FromHandle(hDC);
        // The inner braces matter: the saver puts the state back when it goes out of scope, so the
        // checks after them see the old colour and brush.
        CDCSaver saver(*pDC);
        pDC->SetTextColor(RGB(9, 9, 9));
        pDC->SelectStockObject(NULL_BRUSH);
    }
    EXPECT_EQ(GetTextColor(hDC), RGB(1, 0, 0));
    EXPECT_EQ(GetCurrentObject(hDC, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
}

TEST(DC, AnisotropicMappingScalesAndOffsets)
{
    CTestSurface s(2, 2);
    HDC hDC = s.DC();
    SetMapMode(hDC, MM_ANISOTROPIC);
    SetWindowOrgEx(hDC, 100, 100, nullptr);
    SetWindowExtEx(hDC, 1000, 1000, nullptr);
    SetViewportOrgEx(hDC, 10, 20, nullptr);
    SetViewportExtEx(hDC, 100, -200, nullptr);
    POINT arr[2] = {{100, 100}, {600, 350}};
    LPtoDP(hDC, arr, 2);
    EXPECT_EQ(arr[0].x, 10);
    EXPECT_EQ(arr[0].y, 20);
    // x: (600 - 100) * 100 / 1000 + 10 = 60. y: (350 - 100) * -200 / 1000 + 20 = -30, the negative
    // extent flipping the axis.
    EXPECT_EQ(arr[1].x, 60);
    EXPECT_EQ(arr[1].y, -30);
    DPtoLP(hDC, arr, 2);
    EXPECT_EQ(arr[1].x, 600);
    EXPECT_EQ(arr[1].y, 350);
    // Isotropic mapping keeps one scale on both axes.
    SetMapMode(hDC, MM_ISOTROPIC);
    SetWindowExtEx(hDC, 100, 100, nullptr);
    // The window extent is set first because the viewport is fitted to it: 200 by 50 over a 100 by
    // 100 window allows scales of 2 and 0.5, and the smaller one gives 50 by 50.
    SetViewportExtEx(hDC, 200, 50, nullptr);
    SIZE sz{};
    GetViewportExtEx(hDC, &sz);
    EXPECT_EQ(sz.cx, 50);
    EXPECT_EQ(sz.cy, 50);
}

TEST(DC, DeviceCapsOfScreenAndPrinter)
{
    SetScreenMetrics(1280, 800, 96);
    HDC hScreen = CreateDC(u"DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_EQ(GetDeviceCaps(hScreen, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(hScreen, HORZRES), 1280);
    EXPECT_EQ(GetDeviceCaps(hScreen, VERTRES), 800);
    EXPECT_EQ(GetDeviceCaps(hScreen, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(hScreen, TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(GetDeviceCaps(hScreen, RASTERCAPS) & RC_PALETTE, 0);
    EXPECT_EQ(GetDeviceCaps(hScreen, PHYSICALWIDTH), 0);
    DeleteDC(hScreen);
    SetPrinterMetrics(850, 1100, 25, 25, 100);
    HDC hPrinter = CreateDC(u"WINSPOOL", u"PDF", nullptr, nullptr);
    EXPECT_EQ(GetDeviceCaps(hPrinter, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(GetDeviceCaps(hPrinter, LOGPIXELSY), 100);
    EXPECT_EQ(GetDeviceCaps(hPrinter, PHYSICALWIDTH), 850);
    EXPECT_EQ(GetDeviceCaps(hPrinter, PHYSICALOFFSETX), 25);
    // The printable width is the paper less the offset on both sides: 850 - 2 * 25 = 800.
    EXPECT_EQ(GetDeviceCaps(hPrinter, HORZRES), 800);
    DeleteDC(hPrinter);
    SetScreenMetrics(1920, 1080, 96);
}

TEST(DC, PrinterWritesOnePdfPagePerPage)
{
    SetPrinterMetrics(200, 300, 10, 10, 72);
    const std::string strPath = dctest::TempPath("printed.pdf");
    // Removes the output of an earlier run, which could otherwise satisfy the checks even if
    // nothing were written now.
    std::remove(strPath.c_str());
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(u"WINSPOOL", u"PDF", nullptr, nullptr));
    EXPECT_TRUE(dc.IsPrinting());
    // Widens the path byte by byte, which is right for ASCII paths only.
    std::u16string strOutput(strPath.begin(), strPath.end());
    DOCINFOW di{sizeof(DOCINFOW), u"Doc", strOutput.c_str(), nullptr, 0};
    EXPECT_EQ(dc.StartPage(), SP_ERROR);  // no document yet
    ASSERT_GT(dc.StartDoc(&di), 0);
    for (int nPage = 0; nPage < 3; ++nPage) {
        ASSERT_GT(dc.StartPage(), 0);
        dc.Rectangle(10, 10, 100, 100);
        ASSERT_GT(dc.EndPage(), 0);
    }
    ASSERT_GT(dc.EndDoc(), 0);
    // Read only after EndDoc, since the page total is not settled while pages can still be added.
    const std::string strPdf = dctest::ReadFile(strPath);
    EXPECT_EQ(strPdf.rfind("%PDF", 0), 0u);
    EXPECT_NE(strPdf.find("/Count 3"), std::string::npos);
    SetPrinterMetrics(2480, 3508, 50, 50, 300);
}

TEST(DC, SavesItsPixelsAsPng)
{
    CTestSurface s(3, 2, 0x102030);
    const std::string strPath = dctest::TempPath("surface.png");
    ASSERT_TRUE(SaveDCToPng(s.DC(), strPath.c_str()));
    const std::string strPng = dctest::ReadFile(strPath);
    // Guards the fixed offsets below. After the 8-byte signature and the 8 bytes of chunk length
    // and type, the width takes bytes 16 to 19 and the height 20 to 23, high byte first, so small
    // sizes show in bytes 19 and 23.
    ASSERT_GT(strPng.size(), 24u);
    EXPECT_EQ(strPng.substr(1, 3), "PNG");
    EXPECT_EQ(BYTE(strPng[19]), 3);  // width in the header
    EXPECT_EQ(BYTE(strPng[23]), 2);
    EXPECT_FALSE(SaveDCToPng(s.DC(), "/nonexistent-folder/x.png"));
}

TEST(DC, ClassWrappersAttachAndFindTheirHandles)
{
    CPen pen(PS_SOLID, 1, RGB(1, 1, 1));
    // A handle owned by a wrapper leads back to that same object, while the raw brush below gets a
    // temporary one.
    EXPECT_EQ(CGdiObject::FromHandle(pen.m_hObject), &pen);
    HBRUSH hBrush = CreateSolidBrush(RGB(2, 2, 2));
    CBrush* pTemp = CBrush::FromHandle(hBrush);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp->m_hObject, hBrush);
    LOGBRUSH lb{};
    EXPECT_EQ(pTemp->GetLogBrush(&lb), int(sizeof(LOGBRUSH)));
    EXPECT_EQ(lb.lbColor, RGB(2, 2, 2));
    // pTemp must not be used after this call.
    CGdiObject::DeleteTempMap();
    EXPECT_EQ(GetObjectType(hBrush), OBJ_BRUSH);  // temporary wrappers never delete
    DeleteObject(hBrush);
}

// Every memory DC starts with the one stock 1x1 bitmap; what a DC draws there stays its own,
// and the stock bitmap keeps the bits start-up gave it, whichever thread the DCs live on.
TEST(DC, MemoryDCsDrawIntoTheirOwnPixelOfTheStockBitmap)
{
    HDC hFirst = CreateCompatibleDC(nullptr);
    HDC hSecond = CreateCompatibleDC(nullptr);
    const HGDIOBJ hStock = GetCurrentObject(hFirst, OBJ_BITMAP);
    ASSERT_EQ(hStock, GetCurrentObject(hSecond, OBJ_BITMAP));
    BYTE stockBits[2] = {};
    // One monochrome pixel still takes a row of two bytes, because bitmap rows are padded to 16
    // bits.
    ASSERT_EQ(GetBitmapBits(static_cast<HBITMAP>(hStock), sizeof(stockBits), stockBits), 2);
    const COLORREF crStart = GetPixel(hSecond, 0, 0);
    // Paints the opposite of the starting colour, so the change shows whichever colour the stock
    // bitmap starts with.
    EXPECT_TRUE(PatBlt(hFirst, 0, 0, 1, 1, crStart == RGB(0, 0, 0) ? WHITENESS : BLACKNESS));
    EXPECT_NE(GetPixel(hFirst, 0, 0), crStart);
    EXPECT_EQ(GetPixel(hSecond, 0, 0), crStart);
    const BYTE newBits[2] = {0xFF, 0xFF};
    // A result of 0 means no bytes were taken: the stock bitmap refuses new bits.
    EXPECT_EQ(SetBitmapBits(static_cast<HBITMAP>(hStock), sizeof(newBits), newBits), 0);
    BYTE after[2] = {};
    ASSERT_EQ(GetBitmapBits(static_cast<HBITMAP>(hStock), sizeof(after), after), 2);
    // Only the first byte is compared; the pixel is its top bit and the second byte is padding.
    EXPECT_EQ(after[0], stockBits[0]);

    std::vector<std::thread> arrThreads;
    std::atomic<int> nSame{0};
    // i is captured by value, since the loop goes on changing it while the threads run; the
    // counter is shared and therefore atomic.
    for (int i = 0; i < 4; ++i)
        arrThreads.emplace_back([&, i] {
            for (int n = 0; n < 50; ++n) {
                HDC hDC = CreateCompatibleDC(nullptr);
                // Threads with neighbouring i paint opposite colours in the same round, so a pixel
                // shared between DCs could show up as a wrong colour.
                PatBlt(hDC, 0, 0, 1, 1, (i + n) % 2 ? WHITENESS : BLACKNESS);
                nSame += GetPixel(hDC, 0, 0) == ((i + n) % 2 ? RGB(255, 255, 255) : RGB(0, 0, 0));
                DeleteDC(hDC);
            }
        });
    for (std::thread& thread : arrThreads)
        thread.join();
    // 4 threads * 50 rounds, each adding 1 when the DC reads back its own colour.
    EXPECT_EQ(nSame, 200);
    EXPECT_EQ(GetPixel(hSecond, 0, 0), crStart);
    DeleteDC(hFirst);
    DeleteDC(hSecond);
}
