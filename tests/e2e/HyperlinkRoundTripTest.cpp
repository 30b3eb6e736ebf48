// A link to the deck's third slide, chosen by its title in the hyperlink dialog over the title
// being edited, is saved and opened again with its "OBJID" target; with a symbol from the grid
// and the slide numbers switched on beside it, all three are kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/Text.h"
#include "slides/PageInfo.h"
#include "text/FieldInfo.h"
#include "text/TextEditObj.h"
#include "textdialogs/HFOptionSheet.h"
#include "textdialogs/HyperLinkDialog.h"
#include "textdialogs/InsertSymbolDlg.h"
#include "framework/DrawingContext.h"
#include "platform/ui/TreeCtrl.h"
#include "framework/DocPageContainer.h"
#include "framework/ObjCreate.h"
#include "platform/base/String.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"
#include "program/HeadlessRender.h"
#include "program/RenderApp.h"
#include "samples/SampleDeck.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/SampleTitleClick.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "text/TextRectObj.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace hyperlink_round_trip_test {

constexpr UINT kCmdHyperlink = 35504;
constexpr UINT kCmdHeaderFooter = 33212;
constexpr int kThirdSlide = 2;
constexpr UINT kLetterA = 0x41;
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Chooses the slide's title on the place page of the open dialog and confirms.
void ChooseSlideTitle(const CString& strTitle)
{
    auto* pDialog = dynamic_cast<CHyperLinkDialog*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
    ASSERT_NE(pDialog, nullptr);
    ASSERT_EQ(pDialog->GetCurrentPage(), kPagePlace);
    auto* pTree = static_cast<CTreeCtrl*>(pDialog->GetPage(kPagePlace)->GetDlgItem(IDC_HYPERLINK_PLACE_TREE));
    HTREEITEM hTitles = pTree->GetNextSiblingItem(pTree->GetNextSiblingItem(
        pTree->GetNextSiblingItem(pTree->GetNextSiblingItem(pTree->GetRootItem()))));
    ASSERT_NE(hTitles, nullptr);
    HTREEITEM hSlide = pTree->GetChildItem(hTitles);
    for (int i = 0; i < kThirdSlide && hSlide != nullptr; ++i)
        hSlide = pTree->GetNextSiblingItem(hSlide);
    ASSERT_NE(hSlide, nullptr);
    EXPECT_EQ(pTree->GetItemText(hSlide), strTitle);
    pTree->SelectItem(hSlide);
    CHeadlessHost::Get().QueueClickCenter(::GetDlgItem(pDialog->GetSafeHwnd(), IDOK));
}

// Clicks into the title near its end, as the user does, and presses End.
void EditTitleEnd(CRenderApp& app, CQLView* pView, CTextRectObj* pFrame)
{
    e2e::ClickSampleTitleEnd(app, *pView);
    ASSERT_EQ(pView->GetSelectTool()->GetPrimary(), pFrame) << "the click selects the title";
    CHeadlessHost::Get().PumpMessages();
}

class HyperlinkRoundTrip : public e2e::RenderAppTest {
protected:
    // Opens the sample under the name, clicks to the title's end and links the third slide by
    // its title through the hyperlink dialog.
    void OpenAndLinkTheTitle(const char* pszName)
    {
        ASSERT_TRUE(e2e::WriteSampleDeckCopy(DocPath(pszName)));
        m_pDoc = OpenRenderDocument(*m_pApp, DocPath(pszName));
        ASSERT_NE(m_pDoc, nullptr);
        m_pView = e2e::EditingViewOf(*m_pDoc);
        ASSERT_NE(m_pView, nullptr);
        m_pFrame = e2e::FindSampleTitleFrame(*m_pDoc);
        ASSERT_NE(m_pFrame, nullptr);
        auto* pSlides = dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kPageKindSlides));
        ASSERT_NE(pSlides, nullptr);
        const CString strThirdTitle = pSlides->GetShowSlideTitle(kThirdSlide);
        m_strTarget.Format(u"HYPERLINK \\L \"OBJID%d\"", static_cast<int>(pSlides->GetPageIdentifier(kThirdSlide)));
        EditTitleEnd(*m_pApp, m_pView, m_pFrame);
        ASSERT_FALSE(HasFatalFailure());
        m_nLinkStart = m_pFrame->GetInnerText()->GetLength();
        CHeadlessHost::Get().QueueStep([strThirdTitle] { ChooseSlideTitle(strThirdTitle); });
        m_pView->SendMessage(WM_COMMAND, kCmdHyperlink, 0);
        ASSERT_EQ(m_pFrame->GetInnerText()->GetLength(), m_nLinkStart + strThirdTitle.GetLength())
            << "the slide's title goes in as the link's text";
    }

    // Saves under the name, closes and opens the saved file; its title frame.
    CTextRectObj* SaveAndReopen(const char* pszName, CQLDoc** ppReopened)
    {
        const std::string strSaved = DocPath(pszName);
        if (!m_pDoc->DoSave(Utf8ToUtf16(strSaved), TRUE))
            return nullptr;
        m_pDoc->OnCloseDocument();
        *ppReopened = OpenRenderDocument(*m_pApp, strSaved);
        return *ppReopened != nullptr ? e2e::FindSampleTitleFrame(**ppReopened) : nullptr;
    }

    CQLDoc* m_pDoc = nullptr;
    CQLView* m_pView = nullptr;
    CTextRectObj* m_pFrame = nullptr;
    CString m_strTarget;
    int m_nLinkStart = 0;
};

TEST_F(HyperlinkRoundTrip, ALinkToTheThirdSlideByTitleKeepsItsTargetAfterSavingAndOpening)
{
    OpenAndLinkTheTitle("Linked.lmd");
    ASSERT_FALSE(HasFatalFailure());
    int nStart = -1;
    CFieldInfoEx* pField = m_pFrame->GetInnerText()->FindHyperlinkAt(m_nLinkStart, &nStart);
    ASSERT_NE(pField, nullptr);
    EXPECT_EQ(CString(pField->GetCode()), m_strTarget);

    CQLDoc* pReopened = nullptr;
    CTextRectObj* pKept = SaveAndReopen("Linked-saved.lmd", &pReopened);
    ASSERT_NE(pKept, nullptr);
    CFieldInfoEx* pKeptField = pKept->GetInnerText()->FindHyperlinkAt(m_nLinkStart);
    ASSERT_NE(pKeptField, nullptr);
    EXPECT_EQ(CString(pKeptField->GetCode()), m_strTarget);
}

// One deck through three dialogs: a link to the third slide by its title, an "A" from the
// symbol grid in a face of its own and the slide numbers switched on. Saved and opened again,
// it keeps the link's target and the symbol's face, and its slides draw their numbers.
TEST_F(HyperlinkRoundTrip, ALinkASymbolAndSlideNumbersAreKeptTogether)
{
    OpenAndLinkTheTitle("Combined.lmd");
    ASSERT_FALSE(HasFatalFailure());
    auto* pMaster = dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kPageKindSlideMasters));
    ASSERT_NE(pMaster, nullptr);
    // The sample numbers its slides: the deck starts without.
    pMaster->ShowPageNumber(FALSE);
    ASSERT_FALSE(pMaster->IsPageNumberShown());
    CTextEditObj* pTitle = m_pFrame->GetInnerText();

    // The symbol grid in a face the title does not use; its 插入 goes to the view being edited.
    const CString strTitleFace = pTitle->GetFontAt(m_nLinkStart - 1)->GetFaceName();
    const CString strSymbolFace = strTitleFace == u"Times New Roman" ? u"宋体" : u"Times New Roman";
    ShowInsertSymbolDialog();
    auto* pSymbols = dynamic_cast<CInsertSymbolDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
    ASSERT_NE(pSymbols, nullptr);
    ASSERT_EQ(GetActivePageView(), static_cast<CPageView*>(m_pView));
    CInsertSymbolListCtrl& grid = pSymbols->GetGrid();
    ASSERT_TRUE(grid.SetSymbolFont(strSymbolFace));
    const auto& arrCodes = grid.GetVisibleCodes();
    const auto it = std::find(arrCodes.begin(), arrCodes.end(), kLetterA);
    ASSERT_NE(it, arrCodes.end());
    grid.SelectCode(static_cast<int>(it - arrCodes.begin()));
    // The caret stands after the link's text, before the title's paragraph mark.
    ASSERT_EQ(pTitle->GetCharAt(pTitle->GetLength() - 1), kParagraphMark);
    const int nSymbolAt = pTitle->GetLength() - 1;
    ::SendMessageW(pSymbols->GetDlgItem(IDC_SYMBOL_INSERT)->GetSafeHwnd(), BM_CLICK, 0, 0);
    pSymbols->ShowWindow(SW_HIDE);
    ASSERT_EQ(pTitle->GetLength(), nSymbolAt + 2) << "one character went in";
    ASSERT_EQ(pTitle->GetCharAt(nSymbolAt), static_cast<WCHAR>(kLetterA));
    EXPECT_EQ(CString(pTitle->GetFontAt(nSymbolAt)->GetFaceName()), strSymbolFace);

    // 显示页眉和页脚: the slide number, applied to all slides.
    const std::vector<BYTE> arrPlain[2] = {e2e::RenderSlidePng(*m_pDoc, 0, kWidth, kHeight),
                                           e2e::RenderSlidePng(*m_pDoc, 1, kWidth, kHeight)};
    CHeadlessHost::Get().QueueStep([] {
        auto* pSheet = static_cast<CHFOptionSheet*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
        ASSERT_NE(pSheet, nullptr);
        HWND hPage = pSheet->GetActivePage()->m_hWnd;
        CHeadlessHost::Get().QueueClickCenter(::GetDlgItem(hPage, static_cast<int>(IDC_HF_ITEM_1)));
        CHeadlessHost::Get().QueueStep(
            [hPage] { CHeadlessHost::Get().QueueClickCenter(::GetDlgItem(hPage, static_cast<int>(IDC_HF_APPLY_ALL))); });
    });
    m_pView->SendMessage(WM_COMMAND, kCmdHeaderFooter, 0);
    ASSERT_TRUE(pMaster->IsPageNumberShown());
    std::vector<BYTE> arrNumbered[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        arrNumbered[i] = e2e::RenderSlidePng(*m_pDoc, i, kWidth, kHeight);
        ASSERT_FALSE(arrNumbered[i].empty());
        EXPECT_NE(arrNumbered[i], arrPlain[i]) << "the slide draws no number";
    }

    CQLDoc* pReopened = nullptr;
    CTextRectObj* pKept = SaveAndReopen("Combined-saved.lmd", &pReopened);
    ASSERT_NE(pKept, nullptr);
    CFieldInfoEx* pKeptField = pKept->GetInnerText()->FindHyperlinkAt(m_nLinkStart);
    ASSERT_NE(pKeptField, nullptr);
    EXPECT_EQ(CString(pKeptField->GetCode()), m_strTarget);
    EXPECT_EQ(pKept->GetInnerText()->GetCharAt(nSymbolAt), static_cast<WCHAR>(kLetterA));
    EXPECT_EQ(CString(pKept->GetInnerText()->GetFontAt(nSymbolAt)->GetFaceName()), strSymbolFace);
    auto* pKeptMaster = dynamic_cast<CRichTextObj*>(pReopened->GetPageContainer(kPageKindSlideMasters));
    ASSERT_NE(pKeptMaster, nullptr);
    EXPECT_TRUE(pKeptMaster->IsPageNumberShown());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(e2e::RenderSlidePng(*pReopened, i, kWidth, kHeight), arrNumbered[i]) << "the reopened slide draws as before";
    }
}

} // namespace hyperlink_round_trip_test
