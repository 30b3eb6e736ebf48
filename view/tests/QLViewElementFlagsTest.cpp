// The hidden and trace flags of geometry elements and the merge of boards and structures.

#include <gtest/gtest.h>

#include "chemistry/structures/CDCollect.h"
#include "framework/UndoRedo.h"
#include "view/QLViewEditCommands.h"
#include "view/tests/QLViewEditCommandsFixture.h"

namespace qlview_edit_commands_test {

using ElementFlagsTest = EditCommandsTest;

// Starts with one of two selected elements already hidden, then runs hide, show, undo, undo and
// redo. That order exposes whether undo brings back each element's own earlier flag or only flips
// the selection as a whole.
TEST_F(ElementFlagsTest, HidingAMixedSelectionHidesAllAndUndoPutsItBack)
{
    CPgCollect* pBoard = AddBoard({100, 300, 500});
    Element(pBoard, 0)->SetHidden(TRUE);
    SelectElements(pBoard, {0, 1});
    EXPECT_EQ(Update(ID_HIDE_ELEMENTS).nEnabled, 1);
    // One of the two selected elements is still visible, and the check mark needs all of them
    // hidden. The next command therefore hides instead of showing.
    EXPECT_EQ(Update(ID_HIDE_ELEMENTS).nChecked, 0);

    EXPECT_TRUE(Command(ID_HIDE_ELEMENTS));
    EXPECT_TRUE(Element(pBoard, 0)->IsHidden());
    EXPECT_TRUE(Element(pBoard, 1)->IsHidden());
    EXPECT_FALSE(Element(pBoard, 2)->IsHidden()) << "not selected";
    EXPECT_EQ(Update(ID_HIDE_ELEMENTS).nChecked, 1);

    // All hidden: the same command shows them.
    EXPECT_TRUE(Command(ID_HIDE_ELEMENTS));
    EXPECT_FALSE(Element(pBoard, 0)->IsHidden());
    EXPECT_FALSE(Element(pBoard, 1)->IsHidden());

    // The two commands are two steps. The first undo takes back the showing, so both are hidden
    // again. The second takes back the hiding, and element 0 stays hidden because it was so before
    // the command, while element 1 becomes visible.
    m_pJournal->Undo();
    EXPECT_TRUE(Element(pBoard, 0)->IsHidden());
    EXPECT_TRUE(Element(pBoard, 1)->IsHidden());
    m_pJournal->Undo();
    EXPECT_TRUE(Element(pBoard, 0)->IsHidden());
    EXPECT_FALSE(Element(pBoard, 1)->IsHidden());
    m_pJournal->Redo();
    EXPECT_TRUE(Element(pBoard, 1)->IsHidden());
}

TEST_F(ElementFlagsTest, TraceTogglesTheHighlightOnEverySelectedBoard)
{
    CPgCollect* pFirst = AddBoard({100});
    CPgCollect* pSecond = AddBoard({2000, 2200});
    // The assignment replaces whatever the list held, so it comes before SelectElements picks the
    // element on the first board.
    m_boards.arrSelected = {{pSecond, pSecond->GetElement(1)}};
    Select(pSecond);
    SelectElements(pFirst, {0});
    EXPECT_TRUE(Command(ID_TRACE_ELEMENTS));
    EXPECT_TRUE(Element(pFirst, 0)->IsHighlighted());
    EXPECT_TRUE(Element(pSecond, 1)->IsHighlighted());
    // The highlight belongs to single elements: a neighbour on the same board stays as it was, and
    // the hidden flag of the traced element is not touched either.
    EXPECT_FALSE(Element(pSecond, 0)->IsHighlighted());
    EXPECT_FALSE(Element(pSecond, 1)->IsHidden());
    EXPECT_EQ(Update(ID_TRACE_ELEMENTS).nChecked, 1);
    // One undo clears the highlight on both boards, so a command that spans boards is recorded as
    // one step.
    m_pJournal->Undo();
    EXPECT_FALSE(Element(pFirst, 0)->IsHighlighted());
    EXPECT_FALSE(Element(pSecond, 1)->IsHighlighted());
}

TEST_F(ElementFlagsTest, WithoutSelectedElementsHideAndTraceAreDisabledAndDoNothing)
{
    CPgCollect* pBoard = AddBoard({100});
    // The board itself is selected but none of its elements, which is not enough for either
    // command.
    Select(pBoard);
    for (UINT nCommand : {ID_HIDE_ELEMENTS, ID_TRACE_ELEMENTS}) {
        SCOPED_TRACE(nCommand);
        EXPECT_EQ(Update(nCommand).nEnabled, 0);
        // The command reports itself as handled even though its update is disabled, so the return
        // value proves nothing here. The empty journal below is the real check.
        EXPECT_TRUE(Command(nCommand));
    }
    EXPECT_FALSE(m_pJournal->CanUndo());
}

TEST_F(ElementFlagsTest, ShowAllClearsEveryBoardOfThePageInOneUndoStep)
{
    CPgCollect* pFirst = AddBoard({100, 300});
    CPgCollect* pSecond = AddBoard({2000});
    Element(pFirst, 1)->SetHidden(TRUE);
    Element(pSecond, 0)->SetHidden(TRUE);
    // A board both selected and on the page is cleared once.
    Select(pSecond);
    EXPECT_EQ(Update(ID_SHOW_ALL_HIDDEN).nEnabled, 1);
    EXPECT_TRUE(Command(ID_SHOW_ALL_HIDDEN));
    EXPECT_FALSE(Element(pFirst, 1)->IsHidden());
    EXPECT_FALSE(Element(pSecond, 0)->IsHidden());
    // A single undo has to bring back the hidden flag on both boards. Element 0 of the first board
    // was never hidden and must stay visible.
    m_pJournal->Undo();
    EXPECT_TRUE(Element(pFirst, 1)->IsHidden());
    EXPECT_TRUE(Element(pSecond, 0)->IsHidden());
    EXPECT_FALSE(Element(pFirst, 0)->IsHidden());
    // Nothing is left to undo, so the two boards shared one step and the SetHidden calls made
    // above were not recorded.
    EXPECT_FALSE(m_pJournal->CanUndo());
}

TEST_F(ElementFlagsTest, ShowAllOnAPageWithoutBoardsDoesNothing)
{
    EXPECT_TRUE(Command(ID_SHOW_ALL_HIDDEN));
    EXPECT_FALSE(m_pJournal->CanUndo());
    EXPECT_FALSE(m_pDoc->IsModified());
}

// ---- Merge

TEST_F(ElementFlagsTest, MergeIsEnabledOnlyForSeveralGroupsOfOneKind)
{
    CPgCollect* pFirst = AddBoard({100});
    CPgCollect* pSecond = AddBoard({2000});
    CCDCollect structure;
    Select(pFirst);
    EXPECT_EQ(Update(ID_MERGE_BOARDS).nEnabled, 0) << "one board";
    Select(&structure);
    EXPECT_EQ(Update(ID_MERGE_BOARDS).nEnabled, 0) << "a board and a structure";
    // The structure has to leave the selection before the second board joins it, or the mix of
    // kinds would keep the command disabled.
    m_pView->GetSelectTool()->Deselect(&structure);
    Select(pSecond);
    EXPECT_EQ(Update(ID_MERGE_BOARDS).nEnabled, 1);
    m_site.arrWithAxes = {pFirst};
    EXPECT_EQ(Update(ID_MERGE_BOARDS).nEnabled, 1) << "one coordinate system";
    m_site.arrWithAxes = {pFirst, pSecond};
    EXPECT_EQ(Update(ID_MERGE_BOARDS).nEnabled, 0) << "two coordinate systems";
    // The command is sent although its update is disabled, so the handler has to check the
    // coordinate systems itself. The first board keeps its single element.
    EXPECT_TRUE(Command(ID_MERGE_BOARDS));
    EXPECT_EQ(pFirst->GetElementCount(), 1) << "nothing merges then";
}

TEST_F(ElementFlagsTest, MergedBoardsBecomeTheFirstAndUndoSplitsThemAgain)
{
    CPgCollect* pFirst = AddBoard({100, 300});
    CPgCollect* pSecond = AddBoard({2000, 2200});
    // The id is read before the merge, while the element is still index 0 of the second board.
    // Afterwards the id shows that this very element moved into the first board, and after undo
    // that it left again.
    const LONG nSecondElement = pSecond->GetElement(0)->GetObjectId();
    Select(pFirst);
    Select(pSecond);
    EXPECT_TRUE(Command(ID_MERGE_BOARDS));
    CPtrArray arrObjects;
    Slides()->GetPageObjects(0, &arrObjects);
    ASSERT_EQ(arrObjects.GetSize(), 1);
    EXPECT_EQ(arrObjects[0], pFirst);
    EXPECT_EQ(pFirst->GetElementCount(), 4);
    EXPECT_NE(pFirst->FindElementById(nSecondElement), nullptr);
    EXPECT_EQ(m_pView->GetSelectTool()->GetPrimary(), pFirst);
    // The merged board reaches 100 beyond the second board's last element (2200 to 2300).
    EXPECT_EQ(pFirst->GetBoundsRect().right, 2400);
    EXPECT_TRUE(m_pDoc->IsModified());

    m_pJournal->Undo();
    // Emptied first, so that the expected count of 2 cannot include the pointer left by the
    // earlier call.
    arrObjects.RemoveAll();
    Slides()->GetPageObjects(0, &arrObjects);
    ASSERT_EQ(arrObjects.GetSize(), 2);
    EXPECT_EQ(pFirst->GetElementCount(), 2);
    EXPECT_EQ(pFirst->FindElementById(nSecondElement), nullptr);
    m_pJournal->Redo();
    EXPECT_EQ(pFirst->GetElementCount(), 4);
}

} // namespace qlview_edit_commands_test
