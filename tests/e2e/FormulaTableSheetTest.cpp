// The table of angles on the slide of the law of refraction, edited in the editor's view: a
// click puts the caret into one of its cells, and a right press on it opens the table's line
// style sheet in place of the object menu; OK keeps the line changed on the sheet.
#include <gtest/gtest.h>

#include <string>

#include "app/ColourPicker.h"
#include "app/QLDoc.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/PropertyPageIds.h"
#include "formula/MetrixEqu.h"
#include "framework/DocPageContainer.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Input.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckFormulas.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "text/TextEditObj.h"
#include "text/XTextRectObj.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace formula_table_sheet_test {

// Finds the first table embedded in the slide's text, together with the text frame that holds it,
// and then works on it with injected mouse input. FindAngleTable returns both pointers because the
// test compares the frame with the view's selection and the table with the active child of the
// frame's text. ClickAt turns page positions into screen positions and pumps messages after each
// event. The left click has to come before the right press, since the table's sheet opens only for
// a table the caret is in, and the step that answers the sheet has to be queued before that press.
struct TableInText {
    CXTextRectObj* pFrame = nullptr;
    CMetrixTableEqu* pTable = nullptr;
};

TableInText FindAngleTable(CQLDoc& doc)
{
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
    CPageInfo* pPage = pSlides != nullptr ? pSlides->GetPage(kSnellsLawSlide) : nullptr;
    // An empty result has both pointers null, so a caller needs to check only one of them; the
    // same holds when the slide has no table.
    if (pPage == nullptr)
        return {};
    for (CDrawableObj* pObject : pPage->GetObjects()) {
        auto* pFrame = dynamic_cast<CXTextRectObj*>(pObject);
        CTextEditObj* pText = pFrame != nullptr ? pFrame->GetInnerText() : nullptr;
        if (pText == nullptr)
            continue;
        for (IObNode* pNode = pText->GetObjectList().GetHeadNode(); pNode != nullptr; pNode = pNode->pNext)
            if (auto* pTable = dynamic_cast<CMetrixTableEqu*>(pNode->pObject))
                return {pFrame, pTable};
    }
    return {};
}

class FormulaTableSheet : public e2e::RenderAppTest {
protected:
    void TearDown() override
    {
        // The host is shared by the whole process, so it is reset here even when a fatal assertion
        // ended the test early.
        CHeadlessHost::Get().Reset();
        RenderAppTest::TearDown();
    }

    // A press and release of the button at the logical point of the view's page, through the host.
    void ClickAt(CQLView& view, POINT ptLogical, UINT nButton)
    {
        // The point is the function's own copy and is rewritten in place at each step: logical
        // units, then page pixels, then client pixels, then screen pixels. The order matters,
        // because each conversion takes the result of the one before it, and the injected events
        // take screen positions.
        view.LogicalToDevicePoints(&ptLogical, 1);
        view.PageToClientPoints(&ptLogical, 1);
        ::ClientToScreen(view.GetSafeHwnd(), &ptLogical);
        LumoraInjectMouseMove(ptLogical.x, ptLogical.y);
        // Pumping after each event lets the view handle the move before the press and the press
        // before the release.
        CHeadlessHost::Get().PumpMessages();
        LumoraInjectMouseButton(nButton, TRUE, ptLogical.x, ptLogical.y);
        CHeadlessHost::Get().PumpMessages();
        LumoraInjectMouseButton(nButton, FALSE, ptLogical.x, ptLogical.y);
        CHeadlessHost::Get().PumpMessages();
    }
};

POINT CentreOf(const RECT& rc)
{
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

TEST_F(FormulaTableSheet, ARightPressOnTheTableTheCaretIsInOpensItsSheetAndOKKeepsTheLine)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    CQLView* pView = e2e::EditingViewOf(*pDoc);
    ASSERT_NE(pView, nullptr);
    auto* pSlides = dynamic_cast<CDrawableObj*>(pDoc->GetPageContainer(kPageKindSlides));
    ASSERT_NE(pSlides, nullptr);
    pSlides->SendObjectMessage(kObjMsgSetCurrentPage, static_cast<WPARAM>(kSnellsLawSlide), 0);
    // The clicks reach the view by screen position through the host, so the frames are shown and
    // the view focused, and the messages this causes are handled, before anything is clicked.
    m_pApp->m_pMainWnd->ShowWindow(SW_SHOW);
    pView->GetParentFrame()->ShowWindow(SW_SHOW);
    pView->SetFocus();
    CHeadlessHost::Get().PumpMessages();
    ASSERT_EQ(pView->GetCurrentPageIndex(), kSnellsLawSlide);
    const TableInText found = FindAngleTable(*pDoc);
    ASSERT_NE(found.pTable, nullptr);
    // The position is taken once and used for both clicks, so the right press lands on the same
    // cell that the left click put the caret into.
    const POINT ptCell = CentreOf(found.pTable->GetSlot(0)->GetBoundsRect());

    ClickAt(*pView, ptCell, VK_LBUTTON);
    ASSERT_EQ(pView->GetSelectTool()->GetPrimary(), found.pFrame) << "the click selects the body";
    ASSERT_EQ(found.pFrame->GetInnerText()->GetActiveChild(), found.pTable) << "the caret went into the table";

    const COLORREF crBorder = found.pTable->GetBorderLine().crColor;
    // If the border already had this red, the final colour check would pass even though the sheet
    // had changed nothing.
    ASSERT_NE(crBorder, RGB(200, 0, 0));
    bool bShown = false;
    // The step runs while ClickAt below is still pumping, with the sheet open, so it must be
    // queued first. It captures the test's locals by reference, and they outlive it. A fatal
    // assertion inside returns only from the lambda: bShown then stays FALSE and the check after
    // the click reports it.
    CHeadlessHost::Get().QueueStep([&] {
        auto* pSheet = dynamic_cast<CAttribSheetDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
        ASSERT_NE(pSheet, nullptr) << "the table's sheet is the active window";
        bShown = true;
        EXPECT_EQ(pSheet->GetPageCount(), 2);
        // Page 0 holds the border's line and page 1 the inner lines; the colour is sent to page 0,
        // which is why the border's line is read at the end.
        EXPECT_EQ(std::u16string(pSheet->GetPageEntry(0).strCaption.GetString()), u"边框线型");
        EXPECT_EQ(std::u16string(pSheet->GetPageEntry(1).strCaption.GetString()), u"内部线型");
        ::SendMessageW(pSheet->GetPageEntry(0).pPage->m_hWnd, CPN_SELENDOK, RGB(200, 0, 0), IDC_LINE_COLOUR);
        ::SendMessageW(pSheet->m_hWnd, WM_COMMAND, IDOK, 0);
    });
    ClickAt(*pView, ptCell, VK_RBUTTON);
    EXPECT_TRUE(bShown) << "the right press opened the table's sheet";
    EXPECT_EQ(found.pTable->GetBorderLine().crColor, RGB(200, 0, 0)) << "OK keeps the border's new colour";
    EXPECT_TRUE(pDoc->IsModified());
    pDoc->OnCloseDocument();
}

} // namespace formula_table_sheet_test
