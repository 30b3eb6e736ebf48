// The find command of the main frame on a document of two slides: the sheet's find page
// searches the active editing view, and once every match is passed the replace page says the
// document has been searched.
#include <gtest/gtest.h>

#include <string>

#include "app/FindReplaceSheet.h"
#include "app/MainFrame.h"
#include "app/tests/QLAppFixture.h"
#include "framework/ObjCreate.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "text/TextEditObj.h"
#include "text/TextRectObj.h"
#include "view/QLView.h"

namespace find_replace_frame_test {

class FindReplaceFrameTest : public qlapp_start_test::QLAppStart {
protected:
    CTextRectObj* AddFrame(CQLDoc& doc, CRichTextObj& slides, int nPage, const std::u16string& strText)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = &doc;
        create.wTypeId = kTypeIdTextFrame;
        auto* pFrame = dynamic_cast<CTextRectObj*>(CreateDrawableObject(&doc, &create));
        if (pFrame == nullptr)
            return nullptr;
        pFrame->SetPageIndex(nPage);
        pFrame->SetBounds(1000, 1000, 8000, 2500);
        EXPECT_TRUE(slides.InsertObject(pFrame));
        CTextEditObj* pText = pFrame->GetInnerText();
        TEXTINSERTATTR attr;
        const int nRow = pText->InsertWithAttributes(0, pText->GetLength() - 1, strText.data(),
                                                     static_cast<int>(strText.size()), attr);
        pText->Relayout(nRow < 0 ? 0 : nRow);
        return pFrame;
    }
    static void Click(CWnd& page, UINT nID)
    {
        CWnd* pButton = page.GetDlgItem(static_cast<int>(nID));
        ASSERT_NE(pButton, nullptr);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(pButton->GetSafeHwnd()));
    }
};

TEST_F(FindReplaceFrameTest, TheFindPageSearchesTheActiveViewAndTheReplacePageReportsTheEnd)
{
    CQLApp& app = StartApp();
    auto* pFrame = dynamic_cast<CMainFrame*>(app.GetMainFrame());
    ASSERT_NE(pFrame, nullptr);
    auto* pView = dynamic_cast<CQLView*>(pFrame->GetActiveChildView());
    ASSERT_NE(pView, nullptr);
    CRichTextObj* pSlides = pView->GetPageContainer();
    ASSERT_NE(pSlides, nullptr);
    while (pSlides->GetPageCount() < 2)
        pSlides->InsertEmptyPage(pSlides->GetPageCount() - 1);
    CQLDoc* pDoc = pView->GetQLDocument();
    CTextRectObj* pFirst = AddFrame(*pDoc, *pSlides, 0, u"光的折射");
    CTextRectObj* pSecond = AddFrame(*pDoc, *pSlides, 1, u"折射定律");
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);

    pFrame->SendMessage(WM_COMMAND, kIdFind, 0);
    auto* pSheet = dynamic_cast<CFindReplaceSheet*>(pFrame->GetFindReplaceSheet());
    ASSERT_NE(pSheet, nullptr);
    CSearchPage& search = pSheet->GetSearchPage();
    search.GetFindCombo().SetWindowText(u"折射");
    Click(search, kIdcFindNext);
    EXPECT_EQ(pView->GetSelectTool()->GetPrimary(), pFirst);
    EXPECT_EQ(search.GetRequest().state.posMatch.nStart, 2);
    Click(search, kIdcFindNext);
    EXPECT_EQ(pView->GetSelectTool()->GetPrimary(), pSecond);
    EXPECT_EQ(pView->GetCurrentPageIndex(), 1);

    // The frame's find commands apply while nothing is selected.
    pView->GetSelectTool()->DeselectAll();
    pFrame->SendMessage(WM_COMMAND, kIdReplace, 0);
    EXPECT_EQ(pSheet->GetActiveIndex(), kFindReplaceReplacePage);
    CReplacePage& replace = pSheet->GetReplacePage();
    replace.GetFindCombo().SetWindowText(u"折射");
    CHeadlessHost::Get().ClearMessageBoxes();
    // From the start of slide 2 the one match there is found; past it the search ends.
    Click(replace, kIdcFindNext);
    EXPECT_EQ(pView->GetSelectTool()->GetPrimary(), pSecond);
    EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty());
    Click(replace, kIdcFindNext);
    ASSERT_EQ(CHeadlessHost::Get().GetMessageBoxes().size(), 1u);
    EXPECT_EQ(CHeadlessHost::Get().GetMessageBoxes()[0].strText, CString(u"Lumora 已经搜索完文档。"));
}


// The messages as the program's loop hands them on: offered to the windows' accelerators and
// key filters first.
void PumpAsTheLoop()
{
    MSG msg;
    for (int i = 0; i < 10000 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (AfxPreTranslateMessage(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void PressCtrlF()
{
    LumoraInjectKey(VK_CONTROL, TRUE);
    LumoraInjectKey('F', TRUE);
    LumoraInjectKey('F', FALSE);
    LumoraInjectKey(VK_CONTROL, FALSE);
    PumpAsTheLoop();
}

TEST_F(FindReplaceFrameTest, CtrlFInTheViewOpensTheSheetWhileNothingIsSelected)
{
    CQLApp& app = StartApp();
    auto* pFrame = dynamic_cast<CMainFrame*>(app.GetMainFrame());
    ASSERT_NE(pFrame, nullptr);
    auto* pView = dynamic_cast<CQLView*>(pFrame->GetActiveChildView());
    ASSERT_NE(pView, nullptr);
    CTextRectObj* pText = AddFrame(*pView->GetQLDocument(), *pView->GetPageContainer(), 0, u"光的折射");
    ASSERT_NE(pText, nullptr);
    pView->SetFocus();

    // A text being edited keeps the keys for itself: the command is off.
    pView->GetSelectTool()->Select(pText);
    PressCtrlF();
    EXPECT_EQ(pFrame->GetFindReplaceSheet(), nullptr);

    pView->GetSelectTool()->DeselectAll();
    PressCtrlF();
    auto* pSheet = dynamic_cast<CFindReplaceSheet*>(pFrame->GetFindReplaceSheet());
    ASSERT_NE(pSheet, nullptr);
    EXPECT_TRUE(pSheet->IsWindowVisible());
    EXPECT_EQ(pSheet->GetActiveIndex(), kFindReplaceSearchPage);
    // Cancelled, the sheet is hidden; back in the view the key shows it again.
    Click(pSheet->GetSearchPage(), kIdcFindCancel);
    EXPECT_FALSE(pSheet->IsWindowVisible());
    pView->SetFocus();
    PressCtrlF();
    EXPECT_TRUE(pSheet->IsWindowVisible());
    EXPECT_EQ(pFrame->GetFindReplaceSheet(), pSheet);
}

} // namespace find_replace_frame_test
