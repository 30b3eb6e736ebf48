// Contact sheets for a person to look at: every effect at a quarter, a half and three
// quarters of its frames, between two 320 x 240 pictures, as the show would draw them.

#include <cmath>
#include <cstdlib>
#include <string>

#include "TransitionLibrary.h"
#include "platform/base/Resource.h"
#include "platform/gdi/Gdi.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kGap = 8;
constexpr int kLabel = 22;
constexpr int kEffectsPerSheet = 15;

std::string OutputPath(const std::string& strFile)
{
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    if (pszRoot == nullptr)
        pszRoot = std::getenv("TMPDIR");
    return std::string(pszRoot ? pszRoot : "/tmp") + "/" + strFile;
}

void SetPixel32(const DibSection* p, int x, int y, BYTE r, BYTE g, BYTE b)
{
    reinterpret_cast<DWORD*>(RowFromTop(p, y))[x] = (DWORD(r) << 16) | (DWORD(g) << 8) | b;
}

// The outgoing slide: a warm gradient with diagonal stripes and a dark bar on top.
void PaintOld(const DibSection* p)
{
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool bStripe = ((x + y) / 16) % 2 == 0;
            const BYTE r = BYTE(230 - x / 8), g = BYTE(90 + y / 4 + (bStripe ? 40 : 0)), b = BYTE(bStripe ? 40 : 10);
            if (y < 40)
                SetPixel32(p, x, y, 70, 20, 10);
            else
                SetPixel32(p, x, y, r, g, b);
        }
}

// The incoming slide: a cool gradient with a grid and a white disc in the middle.
void PaintNew(const DibSection* p)
{
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double dx = x - kWidth / 2.0, dy = y - kHeight / 2.0;
            if (dx * dx + dy * dy < 60.0 * 60.0)
                SetPixel32(p, x, y, 250, 250, 250);
            else if (x % 32 == 0 || y % 32 == 0)
                SetPixel32(p, x, y, 20, 40, 60);
            else
                SetPixel32(p, x, y, BYTE(20 + y / 3), BYTE(120 + x / 4), BYTE(200 - y / 4));
        }
}

// Draws frames as a 15 ms show clock would, up to the target frame, then the target itself.
void DrawUpTo(CTransPictures& pictures, int nTarget, int& nDrawn)
{
    const int nStep = std::max(1, pictures.state.nFrameCount / 66);
    for (int i = nDrawn + nStep; i < nTarget; i += nStep)
        pictures.Draw(i);
    pictures.Draw(nTarget);
    nDrawn = nTarget;
}

void Label(HDC hDC, int x, int y, const std::u16string& strText)
{
    TextOut(hDC, x, y, reinterpret_cast<LPCWSTR>(strText.c_str()), int(strText.size()));
}

TEST(ContactSheets, EveryEffectAtAQuarterAHalfAndThreeQuarters)
{
    HMODULE hNames = LoadLibrary(u"Language\\LMRST2052.dll");
    ASSERT_NE(hNames, nullptr);
    const int nSheets = (59 + kEffectsPerSheet - 1) / kEffectsPerSheet;
    for (int nSheet = 0; nSheet < nSheets; ++nSheet) {
        const int nFirst = nSheet * kEffectsPerSheet, nLast = std::min(59, nFirst + kEffectsPerSheet);
        const int nSheetWidth = 3 * kWidth + 4 * kGap, nSheetHeight = (nLast - nFirst) * (kHeight + kLabel + kGap) + kGap;
        DibPtr pSheet(DsCreate(nSheetWidth, nSheetHeight, 32));
        std::memset(pSheet->bits, 0xE8, std::size_t(StrideOf(pSheet.get())) * nSheetHeight);
        HDC hDC = CreateCompatibleDC(nullptr);
        HGDIOBJ hPrevious = SelectObject(hDC, pSheet->bitmap);
        SetBkMode(hDC, TRANSPARENT);
        for (int nEffect = nFirst; nEffect < nLast; ++nEffect) {
            CTransPictures pictures(kWidth, kHeight);
            PaintOld(pictures.pOld.get());
            PaintNew(pictures.pNew.get());
            ASSERT_EQ(pictures.Begin(nEffect), 0);
            const int nPicked = pictures.state.transition.wEffect, nFrames = pictures.state.nFrameCount;
            WCHAR szName[256] = {};
            LoadString(hNames, UINT(nEffect + 1), szName, 256);
            std::u16string strLabel = std::u16string(u"") + char16_t(u'0' + nEffect / 10) +
                                      char16_t(u'0' + nEffect % 10) + u"  " + szName;
            if (nPicked != nEffect)
                strLabel += u" → " + std::u16string(1, char16_t(u'0' + nPicked / 10)) + char16_t(u'0' + nPicked % 10);
            const int y = kGap + (nEffect - nFirst) * (kHeight + kLabel + kGap);
            Label(hDC, kGap, y, strLabel);
            int nDrawn = -1;
            for (int q = 1; q <= 3; ++q) {
                DrawUpTo(pictures, nFrames * q / 4, nDrawn);
                const int x = kGap + (q - 1) * (kWidth + kGap);
                EXPECT_TRUE(DsBitBlt(pSheet.get(), x, y + kLabel, kWidth, kHeight, pictures.pDest.get(), 0, 0, SRCCOPY));
            }
            // Between the two slides, the half-way frame shows something of the new one (but
            // for the fade through black, still dimming the old).
            if (nEffect != 22 && nFrames > 1) {
                EXPECT_FALSE(SamePixels(pictures.pDest.get(), pictures.pOld.get())) << nEffect;
            }
        }
        GdiFlush();
        SelectObject(hDC, hPrevious);
        DeleteDC(hDC);
        const std::string strPath = OutputPath("transitions-" + std::to_string(nSheet + 1) + ".png");
        EXPECT_TRUE(SaveBitmapToPng(pSheet->bitmap, strPath.c_str())) << strPath;
    }
    FreeLibrary(hNames);
}

}  // namespace
