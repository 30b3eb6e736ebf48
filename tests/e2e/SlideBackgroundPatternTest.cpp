// A slide background chosen in the fill effects dialog as pattern 12, red on white, saved and
// opened again: the slide renders with that pattern, byte for byte as before saving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "graphics/FillEffect.h"
#include "graphics/SGDIFillDlg.h"
#include "graphics/SGDIFillIds.h"
#include "graphics/SGDIFillPage.h"
#include "platform/base/String.h"
#include "platform/gdi/ImageData.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/WinUser.h"
#include "program/HeadlessRender.h"
#include "program/RenderApp.h"
#include "samples/SampleDeck.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"

namespace slide_background_pattern_test {

// Drives the modal fill dialog from a step queued on the host, then follows the chosen fill
// through the page, a render, a save and a reopen. The step has to be queued before the dialog
// opens, because the call that opens it returns only once the dialog is closed. Each render is
// checked twice over: a small probe area is examined for the pattern itself, and the encoded bytes
// are compared across the save. The first check shows that a pattern was drawn at all, the second
// that nothing about the page changed.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kPattern = 12;
constexpr int kPatternColumns = 8;
constexpr int kPatternRows = 6;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// A corner of the slide that nothing covers but the background.
constexpr RECT kProbe = {2, 2, 34, 26};

class SlideBackgroundPattern : public e2e::RenderAppTest {
protected:
    // Gives an empty vector when drawing or encoding fails, so the caller has to rule that out
    // before comparing two results: two failures would compare equal.
    static std::vector<BYTE> RenderFirstSlide(CQLDoc& doc)
    {
        CImageData image;
        std::vector<BYTE> bytes;
        if (!DrawRenderPage(doc, RenderPage{kPageKindSlides, 0}, kWidth, kHeight, image) ||
            !EncodeRenderPng(image, bytes))
            return {};
        return bytes;
    }

    // The dialog as the user works it: the pattern tab, the thirteenth cell, red on white.
    static void ChoosePatternInDialog()
    {
        // Runs while the dialog is open, so the active window is expected to be the dialog itself.
        auto* pDialog = dynamic_cast<CSGDIFillDlg*>(CWnd::FromHandle(::GetActiveWindow()));
        ASSERT_NE(pDialog, nullptr);
        pDialog->GetTabs().SetCurSel(kFillTabPattern);
        // Setting a tab control's selection from code sends no change notice, so the one a user's
        // click would cause is sent by hand.
        NMHDR nm{pDialog->GetTabs().m_hWnd, IDC_FILL_TABS, TCN_SELCHANGE};
        ::SendMessageW(pDialog->m_hWnd, WM_NOTIFY, IDC_FILL_TABS, reinterpret_cast<LPARAM>(&nm));
        HWND hPage = pDialog->GetPage(kFillTabPattern)->m_hWnd;
        CRect rcGrid;
        ::GetWindowRect(::GetDlgItem(hPage, IDC_FILL_AREA), &rcGrid);
        ::ScreenToClient(hPage, reinterpret_cast<POINT*>(&rcGrid.left));
        ::ScreenToClient(hPage, reinterpret_cast<POINT*>(&rcGrid.right));
        const int cx = rcGrid.Width() / kPatternColumns;
        const int cy = rcGrid.Height() / kPatternRows;
        // Aims at the middle of the cell. Pattern 12 in 8 columns is column 12 % 8 = 4, row 12 / 8
        // = 1; with cells 20 pixels square that is 90 right of and 30 below the grid's corner.
        const int x = rcGrid.left + (kPattern % kPatternColumns) * cx + cx / 2;
        const int y = rcGrid.top + (kPattern / kPatternColumns) * cy + cy / 2;
        ::SendMessageW(hPage, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        ::SendMessageW(hPage, WM_USER + 1004, kRed, IDC_FILL_COLOUR1);
        ::SendMessageW(hPage, WM_USER + 1004, kWhite, IDC_FILL_COLOUR2);
        // The click on OK is queued after the messages above have been sent, so the pattern and
        // both colours are in place when the dialog closes.
        CHeadlessHost::Get().QueueClickCenter(::GetDlgItem(pDialog->m_hWnd, IDOK));
    }

    // The probe holds only red and white, both, repeating every 8 pixels each way.
    static void ExpectPatternInProbe(const std::vector<BYTE>& png, const std::string& strPath)
    {
        ASSERT_TRUE(e2e::WriteBytes(strPath, png));
        const CImageData image = e2e::ReadPicture(strPath);
        // The comparison below reads 8 pixels past the probe's right edge, up to x = 33 + 8 = 41.
        ASSERT_GE(image.m_nWidth, kProbe.right + 8);
        int nRed = 0, nWhite = 0;
        for (int y = kProbe.top; y < kProbe.bottom; ++y) {
            for (int x = kProbe.left; x < kProbe.right; ++x) {
                // Picture pixels hold red in the high byte, 0xFF0000, while the COLORREF kRed is
                // 0x0000FF, so the two must not be compared directly.
                const DWORD px = image.GetPixel(x, y) & 0xFFFFFF;
                nRed += px == 0xFF0000 ? 1 : 0;
                nWhite += px == 0xFFFFFF ? 1 : 0;
                EXPECT_EQ(px, image.GetPixel(x + 8, y) & 0xFFFFFF) << x << "," << y;
                EXPECT_EQ(px, image.GetPixel(x, y + 8) & 0xFFFFFF) << x << "," << y;
            }
        }
        // 32 by 24 pixels, 768 in all, which is four periods of the pattern across and three down.
        const int nArea = (kProbe.right - kProbe.left) * (kProbe.bottom - kProbe.top);
        // The sum reaches the area only if no pixel has a third colour; the next two checks rule
        // out a plain fill.
        EXPECT_EQ(nRed + nWhite, nArea);
        EXPECT_GT(nRed, 0);
        EXPECT_GT(nWhite, 0);
    }
};

TEST_F(SlideBackgroundPattern, APatternChosenInTheDialogSurvivesSaveAndReopen)
{
    const std::string strDeck = DocPath("Background.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    auto* pSlides = dynamic_cast<CRichTextObj*>(pDoc->GetPageContainer(kPageKindSlides));
    ASSERT_NE(pSlides, nullptr);
    CPageInfo* pPage = pSlides->GetPage(0);
    ASSERT_NE(pPage, nullptr);

    // The dialog edits this local copy; the page keeps its old background until SetBackgroundFill
    // below.
    SFillEffect fill;
    if (const SFillEffect* pCurrent = pPage->GetBackgroundFill())
        fill = *pCurrent;
    CHeadlessHost::Get().QueueStep([] { ChoosePatternInDialog(); });
    ASSERT_EQ(EditFillEffect(&fill), 1);
    EXPECT_EQ(fill.dwKind, MakeFillEffectKind(kFillEffectPattern));
    EXPECT_EQ(fill.nItem, kPattern);
    EXPECT_EQ(fill.crColor1, kRed);
    EXPECT_EQ(fill.crColor2, kWhite);
    pPage->SetBackgroundFill(&fill);
    const std::vector<BYTE> before = RenderFirstSlide(*pDoc);
    ASSERT_FALSE(before.empty());
    ExpectPatternInProbe(before, DocPath("before.png"));

    pDoc->SetModifiedFlag(TRUE);
    const std::string strSaved = DocPath("Background-pattern.lmd");
    ASSERT_TRUE(pDoc->DoSave(Utf8ToUtf16(strSaved), TRUE));
    // The old document's pages are not touched after this; what follows is read from the saved
    // file.
    pDoc->OnCloseDocument();
    CQLDoc* pReopened = OpenRenderDocument(*m_pApp, strSaved);
    ASSERT_NE(pReopened, nullptr);
    auto* pReopenedSlides = dynamic_cast<CRichTextObj*>(pReopened->GetPageContainer(kPageKindSlides));
    ASSERT_NE(pReopenedSlides, nullptr);
    const SFillEffect* pStored = pReopenedSlides->GetPage(0)->GetBackgroundFill();
    ASSERT_NE(pStored, nullptr);
    EXPECT_EQ(pStored->nItem, kPattern);
    const std::vector<BYTE> after = RenderFirstSlide(*pReopened);
    ExpectPatternInProbe(after, DocPath("after.png"));
    // Both pictures have the same size and go through the same encoder, so equal pages give equal
    // bytes.
    EXPECT_EQ(after, before);
}

} // namespace slide_background_pattern_test
