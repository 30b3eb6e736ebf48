// The date switched on in the header and footer sheet, in an automatic pattern, stays on the
// slide master after saving and opening again, and the slides draw it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinMessages.h"
#include "program/HeadlessRender.h"
#include "program/RenderApp.h"
#include "samples/SampleDeck.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "textdialogs/HFOptionSheet.h"
#include "view/QLView.h"

namespace header_footer_round_trip_test {

// Drives the header and footer sheet through steps queued on the headless host, and draws the
// first slide three times: without the date, with it, and from the saved file. The master's
// settings are read beside the pictures, so a loss in the sheet and a loss in the file fail at
// different checks. The steps have to be queued before the command is sent, since the checks right
// after SendMessage count on the sheet having done its work.
constexpr UINT kCmdHeaderFooter = 33212;
// A zero-based list index, so the fourth entry, which the test expects to be yyyy/M/d.
constexpr int kSlashPattern = 3;
constexpr int kWidth = 640;
constexpr int kHeight = 480;

class HeaderFooterRoundTrip : public e2e::ViewFrameTest {
protected:
    static CRichTextObj* SlideMaster(CQLDoc& doc)
    {
        return dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlideMasters));
    }

    // One slide and one size for each picture, so that their bytes can be compared.
    static std::vector<BYTE> Render(CQLDoc& doc) { return e2e::RenderSlidePng(doc, 0, kWidth, kHeight); }
};

TEST_F(HeaderFooterRoundTrip, AnAutomaticDateChosenInTheSheetIsKeptAndDrawn)
{
    const std::string strDeck = DocPath("Dated.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    CQLView* pView = OpenView(pDoc);
    ASSERT_NE(pView, nullptr);
    ASSERT_NE(SlideMaster(*pDoc), nullptr);
    // Were the date already on, the plain picture would hold it and the later comparison would
    // prove nothing.
    ASSERT_FALSE(SlideMaster(*pDoc)->IsDateShown());
    const std::vector<BYTE> plain = Render(*pDoc);

    // Each step queues a click and then the next step behind it, so the click is handled before
    // anything that relies on it. The sheet is looked up inside the step because it is the active
    // window only once the command has opened it.
    CHeadlessHost::Get().QueueStep([] {
        auto* pSheet = static_cast<CHFOptionSheet*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
        ASSERT_NE(pSheet, nullptr);
        HWND hPage = pSheet->GetActivePage()->m_hWnd;
        CHeadlessHost::Get().QueueClickCenter(::GetDlgItem(hPage, static_cast<int>(IDC_HF_DATE)));
        CHeadlessHost::Get().QueueStep([hPage] {
            CHeadlessHost::Get().QueueClickCenter(::GetDlgItem(hPage, static_cast<int>(IDC_HF_AUTO_UPDATE)));
            CHeadlessHost::Get().QueueStep([hPage] {
                ::SendMessageW(::GetDlgItem(hPage, static_cast<int>(IDC_HF_DATE_FORMAT)), CB_SETCURSEL, kSlashPattern, 0);
                CHeadlessHost::Get().QueueClickCenter(::GetDlgItem(hPage, static_cast<int>(IDC_HF_APPLY_ALL)));
            });
        });
    });
    pView->SendMessage(WM_COMMAND, kCmdHeaderFooter, 0);
    CRichTextObj* pMaster = SlideMaster(*pDoc);
    EXPECT_TRUE(pMaster->IsDateShown());
    EXPECT_TRUE(pMaster->IsDateAutoUpdate());
    // With automatic update on, this text holds a pattern and its leading numbers, not a finished
    // date.
    EXPECT_EQ(CString(pMaster->GetFixedDateText()), CString(u"1,1,1,yyyy/M/d"));
    const std::vector<BYTE> dated = Render(*pDoc);
    // An empty result would also differ from the plain picture and pass for a drawn date.
    ASSERT_FALSE(dated.empty());
    EXPECT_NE(dated, plain) << "the date shows on the slide";

    pDoc->SetModifiedFlag(TRUE);
    const std::string strSaved = DocPath("Dated-saved.lmd");
    ASSERT_TRUE(pDoc->DoSave(Utf8ToUtf16(strSaved), TRUE));
    CloseView();
    CQLDoc* pReopened = OpenRenderDocument(*m_pApp, strSaved);
    ASSERT_NE(pReopened, nullptr);
    // Fetched anew, as the earlier master belongs to the first document.
    CRichTextObj* pKept = SlideMaster(*pReopened);
    ASSERT_NE(pKept, nullptr);
    EXPECT_TRUE(pKept->IsDateShown());
    EXPECT_TRUE(pKept->IsDateAutoUpdate());
    EXPECT_EQ(CString(pKept->GetFixedDateText()), CString(u"1,1,1,yyyy/M/d"));
    EXPECT_EQ(Render(*pReopened), dated) << "the reopened slide draws its date as before saving";
}

} // namespace header_footer_round_trip_test
