// The measure-unit command (38001) of the editing view as the user runs it: the dialog library's
// dialog shows the open document's units, OK gives the document the units chosen, which new
// measures then take, and Cancel leaves them.
#include <gtest/gtest.h>

#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/shapes/PgDocUnits.h"
#include "Pg/shapes/PgVarMeasureIF.h"
#include "samples/SampleDeckConstructions.h"
#include "view/SelectTool.h"
#include "platform/ui/WinUser.h"
#include "tests/e2e/E2eBoardSlide.h"
#include "view/QLView.h"

namespace measure_unit_command_test {

constexpr UINT kMeasureUnitCommand = 38001;
constexpr UINT kLengthMeasureCommand = 35668;

class MeasureUnitCommand : public e2e::BoardSlideTest {
protected:
    // Picks an entry, counted from zero, in a list of the active window. It therefore works only
    // while the dialog is up, which is why it is called from queued steps.
    static void Choose(int nList, int nEntry)
    {
        ::SendMessageW(::GetDlgItem(::GetActiveWindow(), nList), CB_SETCURSEL, static_cast<WPARAM>(nEntry), 0);
    }
};

TEST_F(MeasureUnitCommand, TheDialogShowsTheDocumentsUnitsAndOkGivesItTheChosenOnes)
{
    CQLDoc* pDoc = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSampleSavedAs(DocPath("units.lmd"), pDoc));
    CQLView* pView = e2e::EditingViewOf(*pDoc);
    ASSERT_NE(pView, nullptr);
    const PgDocUnits before = GetPgDocUnits(pDoc);
    // The high four bits hold the decimals and the low four the unit's entry in its list: 0x20 is
    // two decimals with entry 0.
    EXPECT_EQ(before.byAngle, 0x20);

    // Starts at a value no selection has, so the check below also fails if the step never ran.
    LRESULT nShownPrecision = -1;
    // The step and the key are queued first because the command does not return until the dialog
    // closes. The shown precision is read before the choices overwrite it.
    CHeadlessHost::Get().QueueStep([&] {
        nShownPrecision = ::SendMessageW(::GetDlgItem(::GetActiveWindow(), 44251), CB_GETCURSEL, 0, 0);
        Choose(44250, 2);  // radians
        Choose(44251, 1);  // one decimal
        Choose(44252, 1);  // mm
    });
    CHeadlessHost::Get().QueueKey(VK_RETURN);
    pView->SendMessage(WM_COMMAND, kMeasureUnitCommand, 0);
    EXPECT_EQ(nShownPrecision, 2);
    const PgDocUnits chosen = GetPgDocUnits(pDoc);
    // One decimal and entry 2 give 0x12. The precision list touched here belongs to the angle: the
    // length keeps its two decimals and only takes entry 1, giving 0x21.
    EXPECT_EQ(chosen.byAngle, 0x12);
    EXPECT_EQ(chosen.byLength, 0x21);
    EXPECT_EQ(chosen.byArea, 0x20);
    EXPECT_EQ(chosen.byNumber, 0x20);

    // A length measure made now takes millimetres with one decimal.
    CPgCollect* pBoard = e2e::BoardOnSlide(*pDoc, kConstructionsSlide);
    ASSERT_NE(pBoard, nullptr);
    auto* pSegment = e2e::FindOnBoard<CPgDepend2PtLineIF>(pBoard);
    ASSERT_NE(pSegment, nullptr);
    const size_t nMeasures = e2e::AllOnBoard<CPgVarMeasureIF>(pBoard).size();
    (void)pView->GetSelectTool()->DeselectAll();
    // The measure command works on what is selected, so older selections are cleared and the
    // segment is left as the only element chosen on the board.
    pBoard->ClearSelection();
    (void)pBoard->AddToSelection(pSegment->GetHandle());
    (void)pView->GetSelectTool()->Select(pBoard);
    pView->OnVariableCommand(kLengthMeasureCommand);
    const auto measures = e2e::AllOnBoard<CPgVarMeasureIF>(pBoard);
    ASSERT_EQ(measures.size(), nMeasures + 1);
    // The top bit is masked off; the other seven must equal the document's length byte.
    EXPECT_EQ(measures.back()->GetDisplayFlags() & 0x7F, 0x21);

    // Entry 0 differs from the stored entry 2, so if Escape applied the choice the angle would
    // become 0x10 instead of staying 0x12.
    CHeadlessHost::Get().QueueStep([] { Choose(44250, 0); });
    CHeadlessHost::Get().QueueKey(VK_ESCAPE);
    pView->SendMessage(WM_COMMAND, kMeasureUnitCommand, 0);
    EXPECT_EQ(GetPgDocUnits(pDoc).byAngle, 0x12) << "Cancel leaves the document's units";
    pDoc->OnCloseDocument();
}

} // namespace measure_unit_command_test
