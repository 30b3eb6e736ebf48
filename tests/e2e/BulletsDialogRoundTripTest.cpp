// A slide's body given the chapter numbering of the multi-level page through the
// bullets-and-numbering command keeps it after saving and opening again, and the slide draws
// its numbers before the text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DocPageContainer.h"
#include "framework/DrawableObj.h"
#include "framework/DrawingContext.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinMessages.h"
#include "program/HeadlessRender.h"
#include "program/RenderApp.h"
#include "samples/SampleDeck.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "text/BulletInfo.h"
#include "text/DocTextTables.h"
#include "text/ParaInfo.h"
#include "text/TextMessages.h"
#include "textdialogs/BulletDrawing.h"
#include "textdialogs/BulletsAndNumSheet.h"
#include "view/QLView.h"
#include "view/QLViewFormat.h"

namespace bullets_dialog_round_trip_test {

// The test opens a copy of the sample deck in a view, selects the slide's body and drives the
// bullets sheet from a step queued on the headless host. It checks the result twice over: BulletOf
// reads the numbering stored in the document, while Render and BlackInk look at the drawn slide.
// The same readings are then taken from the saved and reopened deck. The step has to be queued
// before the command is sent, since the test's own code goes on only after the command returns.
constexpr UINT kCmdBulletsDialog = 35640;
constexpr int kChapterPreset = 6;
constexpr int kWidth = 640;
constexpr int kHeight = 480;
// Exclusive bound for each colour channel: 39, 39, 39 counts as black, 40, 0, 0 does not.
constexpr DWORD kBlackCeiling = 40;
// The gain in black pixels has to be above this: 60 fails, 61 passes.
constexpr int kNumberInk = 60;

class BulletsDialogRoundTrip : public e2e::ViewFrameTest {
protected:
    // Returns the last object of the first slide that takes paragraph formats, or null if there is
    // none.
    static CDrawableObj* BodyOf(CQLDoc& doc)
    {
        auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
        if (pSlides == nullptr)
            return nullptr;
        CDrawableObj* pBody = nullptr;
        // The loop has no count and ends at the first null from GetObjectAt.
        for (int i = 0; CDrawableObj* pObject = pSlides->GetObjectAt(0, i); ++i)
            if (TakesParagraphFormats(pObject))
                pBody = pObject;   // the body comes after the title
        return pBody;
    }

    // The result points into the document's data and is not the caller's to free. It is null for a
    // null body, for a message answered with 0 and for a negative bullet index, so BodyOf's result
    // can be passed in unchecked.
    static const CBulletInfo* BulletOf(CQLDoc& doc, CDrawableObj* pBody)
    {
        CParaInfo para;
        if (pBody == nullptr || pBody->SendObjectMessage(kMsgGetParagraphFormat, reinterpret_cast<WPARAM>(&para), 0) == 0)
            return nullptr;
        return para.m_nBulletIndex >= 0 ? doc.GetDocData()->GetBulletInfo(para.m_nBulletIndex) : nullptr;
    }

    // Black pixels of the slide: the numbers are black, the sample's words coloured.
    static int BlackInk(CQLDoc& doc)
    {
        CImageData image;
        // A failed drawing gives -1, which no count of pixels can be.
        if (!DrawRenderPage(doc, RenderPage{kPageKindSlides, 0}, kWidth, kHeight, image))
            return -1;
        int nInk = 0;
        for (int y = 0; y < image.m_nHeight; ++y)
            for (int x = 0; x < image.m_nWidth; ++x) {
                const DWORD px = image.GetPixel(x, y);
                // All three channels must be dark, so their order does not matter: 0x202020 has 32
                // in each and adds 1, 0xFF0000 adds 0.
                nInk += ((px >> 16) & 0xFF) < kBlackCeiling && ((px >> 8) & 0xFF) < kBlackCeiling && (px & 0xFF) < kBlackCeiling;
            }
        return nInk;
    }

    static std::vector<BYTE> Render(CQLDoc& doc) { return e2e::RenderSlidePng(doc, 0, kWidth, kHeight); }
};

TEST_F(BulletsDialogRoundTrip, TheChapterNumberingChosenOnTheMultiLevelPageIsKeptAndDrawn)
{
    const std::string strDeck = DocPath("Chapters.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    CQLView* pView = OpenView(pDoc);
    ASSERT_NE(pView, nullptr);
    CDrawableObj* pBody = BodyOf(*pDoc);
    ASSERT_NE(pBody, nullptr);
    // Picture and ink are taken before the command, as the baseline for both comparisons below.
    const std::vector<BYTE> plain = Render(*pDoc);
    const int nPlainInk = BlackInk(*pDoc);
    pView->GetSelectTool()->Select(pBody);
    // The command runs outside painting: no document's tables are active while it lays out.
    ASSERT_EQ(GetActiveDocTextTables(), nullptr);

    // A failed ASSERT in here leaves only the lambda, not the test, and OK is then never clicked.
    CHeadlessHost::Get().QueueStep([] {
        auto* pSheet = static_cast<CBulletsAndNumSheet*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
        ASSERT_NE(pSheet, nullptr);
        ASSERT_TRUE(pSheet->SetActivePage(kBulletSheetMultiLevel));
        HWND hPage = pSheet->GetActivePage()->m_hWnd;
        // The point comes from the sheet's own cell layout, so the click follows the preset if the
        // cells move.
        const CPoint pt = bullet_draw::CellRect(hPage, kChapterPreset).CenterPoint();
        ::SendMessageW(hPage, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        CHeadlessHost::Get().QueueClickCenter(::GetDlgItem(pSheet->m_hWnd, IDOK));
    });
    // SendMessage returns only when the command has been handled, so the numbering can be read
    // straight after it.
    pView->SendMessage(WM_COMMAND, kCmdBulletsDialog, 0);
    const CBulletInfo* pBullet = BulletOf(*pDoc, pBody);
    ASSERT_NE(pBullet, nullptr);
    ASSERT_TRUE(pBullet->IsMultiLevel());
    // Every level must be numbered and have a font, not just the first one, which is all this
    // slide's check of the text covers.
    for (int i = 0; i < kBulletLevels; ++i) {
        EXPECT_EQ(pBullet->GetFormat(i)->GetKind(), kBulletKindNumber) << i;
        EXPECT_GE(pBullet->GetFontIndex(i), 0) << i;
    }
    EXPECT_EQ(CString(pBullet->GetFormat(0)->GetNumberText()), CString(u"第\u0001章"));
    EXPECT_EQ(pBullet->GetFormat(0)->GetNumberStyle(), 9);
    const std::vector<BYTE> numbered = Render(*pDoc);
    ASSERT_FALSE(numbered.empty());
    EXPECT_NE(numbered, plain) << "the numbers show";
    // Black already on the slide cancels out: 100 pixels before need at least 161 after.
    EXPECT_GT(BlackInk(*pDoc) - nPlainInk, kNumberInk) << "第一章 stands before the text in black";
    

    pDoc->SetModifiedFlag(TRUE);
    const std::string strSaved = DocPath("Chapters-saved.lmd");
    ASSERT_TRUE(pDoc->DoSave(Utf8ToUtf16(strSaved), TRUE));
    CloseView();
    CQLDoc* pReopened = OpenRenderDocument(*m_pApp, strSaved);
    ASSERT_NE(pReopened, nullptr);
    // The bullet is looked up afresh, as pBody and pBullet belong to the first document. A missing
    // body also ends as null here.
    const CBulletInfo* pKept = BulletOf(*pReopened, BodyOf(*pReopened));
    ASSERT_NE(pKept, nullptr);
    EXPECT_TRUE(pKept->IsMultiLevel());
    EXPECT_EQ(CString(pKept->GetFormat(0)->GetNumberText()), CString(u"第\u0001章"));
    EXPECT_EQ(pKept->GetFormat(0)->GetNumberStyle(), 9);
    // Comparing whole pictures also catches a change in what the checks above do not read, such as
    // the font or the indents.
    EXPECT_EQ(Render(*pReopened), numbered) << "the reopened slide draws as before saving";
}

} // namespace bullets_dialog_round_trip_test
