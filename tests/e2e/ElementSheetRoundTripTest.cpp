// An element's property sheet from the dialog library as the user confirms it: the moving
// point's sheet takes a new label text, the label shows on the slide as the renderer draws it,
// and the deck saved, reopened and saved again gives the same bytes with the label kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pg/shapes/PgMarkIF.h"
#include "Pg/shapes/PgMarkLabel.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinUser.h"
#include "samples/SampleDeckMotion.h"
#include "tests/e2e/E2eBoardSlide.h"

namespace element_sheet_round_trip_test {

class ElementSheetRoundTrip : public e2e::BoardSlideTest {
protected:
    // The label text of the point's mark; empty when it has none.
    static CString LabelOf(CPgCollect* pBoard, CPgBase* pPoint)
    {
        auto* pMark = dynamic_cast<CPgMarkIF*>(pBoard->FindMarkOf(pPoint));
        return pMark != nullptr ? CString(pMark->GetLabel().szText) : CString();
    }
};

TEST_F(ElementSheetRoundTrip, TheSheetsNewLabelShowsOnTheSlideAndASecondSaveGivesTheSameBytes)
{
    const std::string strFirst = DocPath("element-sheet.lmd");
    CQLDoc* pDoc = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSampleSavedAs(strFirst, pDoc));
    CPgCollect* pBoard = e2e::BoardOnSlide(*pDoc, kMotionSlide);
    ASSERT_NE(pBoard, nullptr);
    auto* pPointImpl = e2e::FindOnBoard<CPgPtOnCircleIF>(pBoard);
    ASSERT_NE(pPointImpl, nullptr);
    CPgBase* pPoint = pPointImpl->GetHandle();
    const std::vector<BYTE> before = e2e::RenderSlidePng(*pDoc, kMotionSlide, 640, 480);
    ASSERT_FALSE(before.empty());

    pBoard->ClearSelection();
    (void)pBoard->AddToSelection(pPoint);
    CString strCaption;
    CHeadlessHost::Get().QueueStep([&] {
        auto* pSheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
        ASSERT_NE(pSheet, nullptr) << "the library's sheet is open";
        ASSERT_GT(pSheet->GetPageCount(), 0);
        strCaption = pSheet->GetPage(0)->GetCaption();
        const HWND hPage = pSheet->GetActivePage()->GetSafeHwnd();
        ::SetFocus(::GetDlgItem(hPage, 44050));
        ::SetWindowTextW(::GetDlgItem(hPage, 44050), u"P");
        ::SetFocus(::GetDlgItem(hPage, 44150));
    });
    CHeadlessHost::Get().QueueKey(VK_RETURN);
    EXPECT_EQ(pBoard->EditAnimationSettings(), 1);
    EXPECT_EQ(strCaption, CString(u"对象"));
    EXPECT_EQ(LabelOf(pBoard, pPoint), CString(u"P"));
    EXPECT_NE(e2e::RenderSlidePng(*pDoc, kMotionSlide, 640, 480), before) << "the label shows on the slide";

    const std::string strSecond = DocPath("element-sheet-again.lmd");
    ASSERT_TRUE(SaveAs(pDoc, strSecond));
    pDoc->OnCloseDocument();
    pDoc = OpenRenderDocument(*m_pApp, strSecond);
    ASSERT_NE(pDoc, nullptr);
    pBoard = e2e::BoardOnSlide(*pDoc, kMotionSlide);
    ASSERT_NE(pBoard, nullptr);
    pPointImpl = e2e::FindOnBoard<CPgPtOnCircleIF>(pBoard);
    ASSERT_NE(pPointImpl, nullptr);
    EXPECT_EQ(LabelOf(pBoard, pPointImpl->GetHandle()), CString(u"P"));
    const std::string strThird = DocPath("element-sheet-third.lmd");
    ASSERT_TRUE(SaveAs(pDoc, strThird));
    pDoc->OnCloseDocument();
    EXPECT_EQ(e2e::FileBytes(strSecond), e2e::FileBytes(strThird));
}

} // namespace element_sheet_round_trip_test
