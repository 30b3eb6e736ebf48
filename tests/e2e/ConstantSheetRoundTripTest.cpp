// The board's independent-variable command as the user runs it: the dialog library's constant
// sheet asks the settings, OK puts the constant on the board with them, and the deck saved,
// reopened and saved again gives the same bytes with the constant's settings as the sheet left
// them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Pg/shapes/PgVarConstIF.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinUser.h"
#include "samples/SampleDeckConstructions.h"
#include "tests/e2e/E2eBoardSlide.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace constant_sheet_round_trip_test {

constexpr UINT kIndependentVariableCommand = 35667;

class ConstantSheetRoundTrip : public e2e::BoardSlideTest {
protected:
    // The field nID of the sheet's page.
    static void SetPageText(int nID, const char16_t* pszText)
    {
        auto* pSheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
        ASSERT_NE(pSheet, nullptr) << "the library's sheet is open";
        ::SetWindowTextW(::GetDlgItem(pSheet->GetActivePage()->GetSafeHwnd(), nID), pszText);
    }
};

TEST_F(ConstantSheetRoundTrip, TheLibrarysSheetMakesTheConstantAndASecondSaveGivesTheSameBytes)
{
    const std::string strFirst = DocPath("constant.lmd");
    CQLDoc* pDoc = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSampleSavedAs(strFirst, pDoc));
    CPgCollect* pBoard = e2e::BoardOnSlide(*pDoc, kConstructionsSlide);
    CQLView* pView = e2e::EditingViewOf(*pDoc);
    ASSERT_TRUE(pBoard != nullptr && pView != nullptr);
    ASSERT_TRUE(e2e::AllOnBoard<CPgVarConstIF>(pBoard).empty());
    (void)pView->GetSelectTool()->DeselectAll();
    pBoard->ClearSelection();
    (void)pView->GetSelectTool()->Select(pBoard);

    // Value 2.5 in 0..5, a step below the precision, a period below the least.
    CHeadlessHost::Get().QueueStep([] {
        SetPageText(44050, u"2.5");
        SetPageText(44053, u"0.001");
        SetPageText(44052, u"0.01");
        SetPageText(44054, u"0");
        SetPageText(44055, u"5");
    });
    CHeadlessHost::Get().QueueKey(VK_RETURN);
    pView->OnVariableCommand(kIndependentVariableCommand);
    const auto constants = e2e::AllOnBoard<CPgVarConstIF>(pBoard);
    ASSERT_EQ(constants.size(), 1u) << "OK on the library's sheet made the constant";
    PgConstParams made = constants[0]->Params();
    EXPECT_EQ(constants[0]->GetValue(), 2.5);
    EXPECT_EQ(made.dMinimum, 0.0);
    EXPECT_EQ(made.dMaximum, 5.0);
    EXPECT_DOUBLE_EQ(made.dChange, 0.01);
    EXPECT_EQ(made.dPeriod, 0.02);
    EXPECT_EQ(made.nPrecision, 100);

    const std::string strSecond = DocPath("constant-again.lmd");
    ASSERT_TRUE(SaveAs(pDoc, strSecond));
    pDoc->OnCloseDocument();
    pDoc = OpenRenderDocument(*m_pApp, strSecond);
    ASSERT_NE(pDoc, nullptr);
    pBoard = e2e::BoardOnSlide(*pDoc, kConstructionsSlide);
    ASSERT_NE(pBoard, nullptr);
    const auto reopened = e2e::AllOnBoard<CPgVarConstIF>(pBoard);
    ASSERT_EQ(reopened.size(), 1u);
    EXPECT_EQ(std::memcmp(&reopened[0]->Params(), &made, sizeof(PgConstParams)), 0)
        << "the constant's 48 bytes are as the sheet left them";
    EXPECT_EQ(reopened[0]->GetValue(), 2.5);
    const std::string strThird = DocPath("constant-third.lmd");
    ASSERT_TRUE(SaveAs(pDoc, strThird));
    pDoc->OnCloseDocument();
    EXPECT_EQ(e2e::FileBytes(strSecond), e2e::FileBytes(strThird));
}

} // namespace constant_sheet_round_trip_test
