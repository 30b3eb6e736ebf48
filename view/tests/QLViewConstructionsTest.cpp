// The geometry construction commands of the editing view: the polygon sheets arm the polygon
// with its sides and start angle, the insert variants follow the UI code page, constructions
// from the selection merge the selected boards and build in one undo step after their dialog
// said OK, and a Cancel leaves the document as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "Pg/curves/AgLinePages.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/board/PgLineIF.h"
#include "Pg/shapes/PgMarkIF.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/shapes/PgPolygonSheets.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "framework/UndoRedo.h"
#include "framework/tests/TypeRegistryScope.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinUser.h"
#include "view/QLViewConstructions.h"
#include "view/tests/QLViewEditCommandsFixture.h"

namespace qlview_constructions_test {

using qlview_edit_commands_test::EditCommandsTest;

constexpr UINT kSegment = 32910, kDivide = 32911, kMidpoint = 32918;
constexpr UINT kAngleArc = 32954, kLabelObject = 33177;

// The dialogs answer as the test says, and count how often they were asked.
class CAnsweringDialogs : public CConstructionDialogSite {
public:
    // The sides and the angle are written whatever bOK says. After a cancel the outputs are filled
    // all the same, and only the result tells the caller to drop them.
    BOOL AskRegularPolygon(CQLView*, int* pnSides, int* pnAngle) override
    {
        ++nAsked;
        *pnSides = nSides;
        *pnAngle = nAngle;
        return bOK;
    }
    // No angle is handed over here, unlike for the regular polygon; the test of the sheets expects
    // -1 in the angle's slot for the free polygon.
    BOOL AskFreePolygon(CQLView*, int* pnSides) override
    {
        ++nAsked;
        *pnSides = nSides;
        return bOK;
    }
    // The index handed over is always 0. With it, a division in three is expected to give both
    // inner points, not one chosen point.
    BOOL AskDivision(CQLView*, int* pnParts, int* pnIndex) override
    {
        ++nAsked;
        *pnParts = nParts;
        *pnIndex = 0;
        return bOK;
    }
    int nSides = 6;
    int nAngle = 0;
    int nParts = 3;
    BOOL bOK = TRUE;
    // Counts calls of all three questions together and is not reset; it starts at 0 in each test
    // because the fixture, and this object with it, is built anew.
    int nAsked = 0;
};

// Drives the construction commands without real parameter dialogs: m_dialogs is installed as the
// dialog site for the length of each test and answers with the values the test has put in it. A
// test builds boards with AddPointBoard, selects them with SelectAllOf and then sends the command,
// in that order, since the constructions read the selection. Results are read from the boards, the
// journal and the creation tool.
class ConstructionCommandsTest : public EditCommandsTest {
protected:
    void SetUp() override
    {
        EditCommandsTest::SetUp();
        // One object of each class is made just to ask for its type id and is deleted at once; the
        // registration takes the class and the number, not the object.
        for (CRuntimeClass* pClass : {RUNTIME_CLASS(CPgPointIFBase), RUNTIME_CLASS(CPgPointIF), RUNTIME_CLASS(CPgPtOnLineIF),
                                      RUNTIME_CLASS(CPgMarkIF),
                                      RUNTIME_CLASS(CPgLineIFBase), RUNTIME_CLASS(CPgDepend2PtLineIF)}) {
            auto* pImpl = static_cast<CPgInterface*>(pClass->CreateObject());
            m_types.RegisterObject(pClass, static_cast<WORD>(pImpl->GetTypeId()));
            delete pImpl;
        }
        // The site is handed over as a bare pointer to a member of this fixture, so TearDown has
        // to take it back before the fixture is destroyed.
        SetConstructionDialogSite(&m_dialogs);
    }
    void TearDown() override
    {
        // The label commands leave their flags for the next label, as the program keeps them.
        ConstructionLabelFlags() = 0;
        SetConstructionDialogSite(nullptr);
        EditCommandsTest::TearDown();
    }
    // A board of its own on the slide holding free points.
    CPgCollect* AddPointBoard(std::initializer_list<POINT> arrPoints)
    {
        // The board starts with no elements, so its list holds just the given points in the given
        // order. Tests count on this: whatever a command adds to a board of n points is looked for
        // from index n on.
        CPgCollect* pBoard = AddBoard({});
        for (POINT pt : arrPoints) {
            CPgBase* pHandle = CreatePgObject(CPgPointIF::kTypeId, 0, m_pDoc, pBoard);
            EXPECT_NE(pHandle, nullptr);
            dynamic_cast<CPgPointIF*>(PgImplOf(pHandle))->SetPos(pt.x, pt.y);
            pBoard->AppendElement(pHandle);
        }
        return pBoard;
    }
    // Each board selected on the page with all of its elements selected in it (or the first
    // n of them); the select tool works out the selection's predicates.
    void SelectAllOf(std::initializer_list<CPgCollect*> arrBoards, size_t nElements = SIZE_MAX)
    {
        // Emptied first because a test may call this several times; otherwise the elements picked
        // by an earlier call would stay listed.
        m_boards.arrSelected.clear();
        for (CPgCollect* pBoard : arrBoards) {
            pBoard->ClearSelection();
            const std::vector<CPgBase*> arrElements = pBoard->GetObjects();
            // With the default SIZE_MAX the second condition never stops the loop. With nElements
            // 1 only the board's first element is taken, even if commands have added more since.
            for (size_t i = 0; i < arrElements.size() && i < nElements; ++i) {
                (void)pBoard->AddToSelection(arrElements[i]);
                // The selection is kept in two places, in the board and in this list, and both
                // must name the same elements.
                m_boards.arrSelected.push_back({pBoard, arrElements[i]});
            }
            Select(pBoard);
        }
        // Has to come after the loops, because the predicates are worked out from the selection
        // they have just filled in.
        m_pView->GetSelectTool()->RefreshSelection(FALSE);
    }
    size_t BoardsOnSlide() const
    {
        size_t nBoards = 0;
        // A null object marks the end of page 0. Objects that are not boards are passed over
        // without being counted.
        for (int i = 0; Slides()->GetObjectAt(0, i) != nullptr; ++i)
            nBoards += dynamic_cast<CPgCollect*>(Slides()->GetObjectAt(0, i)) != nullptr ? 1 : 0;
        return nBoards;
    }
    static int ClassOf(const CPgBase* pHandle) { return PgImplOf(pHandle)->GetTypeId(); }

    CTypeRegistryScope m_types;
    CAnsweringDialogs m_dialogs;
};

TEST_F(ConstructionCommandsTest, ThePolygonSheetsArmThePolygonWithItsSidesAndItsStartAngle)
{
    struct Case {
        UINT nCommand;
        int nAngle;
        LONG nClass;
        LONG nFirst;
    };
    // Angles are brought into one turn of 36000: 45000 - 36000 = 9000, and -9000 + 36000 = 27000.
    // The free polygon ignores the 45000 of its row and keeps -1.
    const Case kCases[] = {{kPgCommandRegularPolygon, 45000, 10410, 9000},
                           {kPgCommandRegularPolygon, -9000, 10410, 27000},
                           {kPgCommandFreePolygon, 45000, 10411, -1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nAngle);
        m_dialogs.nAngle = c.nAngle;
        // The previous round ended with a cancel, so the answer has to be set back to OK.
        m_dialogs.bOK = TRUE;
        EXPECT_TRUE(Command(c.nCommand));
        ASSERT_TRUE(m_pView->IsCreating(c.nClass));
        const ObjCreateParams& record = CreateTool()->GetGeometryRecord();
        EXPECT_EQ(record.nKind, kPgCreateElement);
        EXPECT_EQ(record.nClass, c.nClass);
        // The 6 comes from the default of m_dialogs.nSides, not from the row.
        EXPECT_EQ(record.nCount, 6);
        EXPECT_EQ(record.anOptions[kSlotFirst], c.nFirst);
        EXPECT_EQ(CreateTool()->GetTarget(), nullptr);
        // Cancel arms nothing new and leaves the tool as it was.
        m_pView->SelectCreationCommand(kCreateTypeNone, -1, /*bToggle=*/FALSE);
        // The tool armed above has just been put down, so finding the selection tool after this
        // cancel shows that the command armed nothing.
        m_dialogs.bOK = FALSE;
        EXPECT_TRUE(Command(c.nCommand));
        EXPECT_TRUE(IsSelectionToolCurrent());
    }
}

TEST_F(ConstructionCommandsTest, InsertVariantsFollowTheCommandAndTheUICodePage)
{
    struct Case {
        UINT nCommand;
        UINT nCodePage;
        LONG nOption;
        LONG nCount;
    };
    // Windows code page 936 is Simplified Chinese, 949 Korean and 1252 Western European. One
    // command can have several variants: 33227 gives option 48 under 936 but 52 under 1252. A -1
    // means that the command sets no such value; 32874 sets only a count, 16, and 32860 sets
    // neither.
    const Case kCases[] = {
        {33227, 936, 48, -1}, {33227, 1252, 52, -1}, {33228, 936, 50, -1}, {33228, 1252, 53, -1},
        {33229, 936, 51, -1}, {33229, 949, 54, -1},  {33216, 949, 33, -1}, {33216, 936, 0, -1},
        {32873, 936, 0, -1},  {33303, 936, 12, -1},  {33234, 936, 82, -1}, {33362, 936, 16, -1},
        {32874, 936, -1, 16}, {32881, 936, -1, 1},   {32884, 936, -1, 4},  {32860, 936, -1, -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.nCommand << " under " << c.nCodePage);
        // The lookup needs only the command and the code page, so no board, selection or dialog is
        // involved.
        const InsertVariant variant = GetInsertVariant(c.nCommand, c.nCodePage);
        EXPECT_EQ(variant.nOption, c.nOption);
        EXPECT_EQ(variant.nCount, c.nCount);
    }
}

TEST_F(ConstructionCommandsTest, EveryPhysicsApparatusCommandCarriesTheVariantOfItsRow)
{
    struct Case {
        UINT nCommand;
        LONG nOption;
    };
    // The physics class table under the Chinese code page; -1 where a command sets no variant.
    const Case kCases[] = {
        {33213, 0},  {33214, 1},  {33215, -1}, {33216, 0},  {33218, 8},  {33220, 1},  {33223, 2},  {33224, 3},
        {33225, 7},  {33221, 4},  {33222, 5},  {33235, 9},  {33219, 16}, {33227, 48}, {33228, 50}, {33229, 51},
        {33230, 64}, {33236, 65}, {33232, 80}, {33233, 81}, {33234, 82}, {33231, 49}, {33237, -1}, {33242, -1},
        {33240, -1}, {33239, -1}, {33238, -1}, {33243, -1}, {33352, 0},  {33353, 1},  {33354, 2},  {33245, -1},
        {33281, 1},  {33282, 0},  {33262, 0},  {33263, 1},  {33261, 2},  {33264, 16}, {33265, 17}, {33267, 0},
        {33266, 1},  {33270, -1}, {33272, 0},  {33273, 1},  {33275, 2},  {33269, 3},  {33274, 4},  {33268, 5},
        {33271, -1}, {33276, 0},  {33284, 1},  {33285, 2},  {33283, 3},  {33300, 4},  {33299, 5},  {33356, 6},
        {33291, 0},  {33290, 1},  {33301, 1},  {33302, 0},  {33320, -1}, {33321, -1}, {33358, 1},  {33359, 2},
        {33360, 9},  {33361, 10}, {33362, 16},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nCommand);
        // Only the option is compared here. Several of these commands, such as 33227 with 48, are
        // also in the code page test above, so a changed number has to be changed in both tables.
        EXPECT_EQ(GetInsertVariant(c.nCommand, 936).nOption, c.nOption);
    }
}

TEST_F(ConstructionCommandsTest, ACancelledDialogLeavesTheBoardsAndTheJournalAsTheyWere)
{
    CPgCollect* pFirst = AddPointBoard({{1000, 1000}});
    CPgCollect* pSecond = AddPointBoard({{4000, 1000}});
    SelectAllOf({pFirst, pSecond});
    ASSERT_EQ(m_pView->GetSelectTool()->GetSelectedCount(), 2);
    // Taken after the boards are made and selected, so that only a step added by the command
    // itself would move it.
    const int nUndoIndex = m_pJournal->GetUndoIndex();
    m_dialogs.bOK = FALSE;
    // The command counts as handled even when its dialog is cancelled, hence TRUE.
    EXPECT_TRUE(Command(kDivide));
    // Shows that the command got as far as the dialog; without this check, a command that did
    // nothing at all would pass too.
    EXPECT_EQ(m_dialogs.nAsked, 1);
    // Both boards are still there because the merge waits for the dialog's OK.
    EXPECT_EQ(BoardsOnSlide(), 2u);
    EXPECT_EQ(pFirst->GetObjects().size(), 1u);
    EXPECT_EQ(m_pJournal->GetUndoIndex(), nUndoIndex);
    EXPECT_FALSE(m_pJournal->CanUndo() && m_pJournal->GetUndoIndex() != nUndoIndex);
    EXPECT_TRUE(IsSelectionToolCurrent());
}

TEST_F(ConstructionCommandsTest, AConstructionOverTwoBoardsMergesThemAndOneUndoTakesBothBack)
{
    struct Case {
        UINT nCommand;
        size_t nMade;
        int nClass;
    };
    // Dividing in three gives both inner points; the midpoint one; the segment joins the two.
    const Case kCases[] = {{kDivide, 2, 10103}, {kMidpoint, 1, 10103}, {kSegment, 1, 10203}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nCommand);
        // The boards of earlier rounds stay on the slide, so the old selection is dropped and all
        // board counts below are relative to nBoards. In the first round nBoards is 2 and falls to
        // 1; in the second it is 1 + 2 = 3 and falls to 2.
        m_pView->GetSelectTool()->DeselectAll();
        CPgCollect* pFirst = AddPointBoard({{1000, 1000}});
        CPgCollect* pSecond = AddPointBoard({{4000, 1000}});
        const size_t nBoards = BoardsOnSlide();
        SelectAllOf({pFirst, pSecond});
        EXPECT_TRUE(Command(c.nCommand));
        EXPECT_EQ(BoardsOnSlide(), nBoards - 1) << "the second board joined the first";
        // The first board now holds its own point, the point of the second board and the new
        // elements: for a division in three, 2 + 2 = 4. The loop below starts at index 2 to skip
        // the two points.
        ASSERT_EQ(pFirst->GetObjects().size(), 2 + c.nMade);
        for (size_t i = 2; i < pFirst->GetObjects().size(); ++i)
            EXPECT_EQ(ClassOf(pFirst->GetObjects()[i]), c.nClass);
        EXPECT_TRUE(m_pDoc->IsModified());
        // From the command on only pFirst is read, as it is the board that stays on the slide
        // through merge, undo and redo.
        m_pJournal->Undo();
        EXPECT_EQ(BoardsOnSlide(), nBoards) << "one undo takes the merge and the construction back";
        EXPECT_EQ(pFirst->GetObjects().size(), 1u);
        m_pJournal->Redo();
        EXPECT_EQ(BoardsOnSlide(), nBoards - 1);
        EXPECT_EQ(pFirst->GetObjects().size(), 2 + c.nMade);
    }
}

TEST_F(ConstructionCommandsTest, AConstructionWithoutASolutionKeepsTheMergeAsOneUndoStep)
{
    CPgCollect* pFirst = AddPointBoard({{1000, 1000}});
    CPgCollect* pSecond = AddPointBoard({{4000, 1000}});
    SelectAllOf({pFirst, pSecond});
    const size_t nBoards = BoardsOnSlide();
    // A segment divided into one part has no division point.
    m_dialogs.nParts = 1;
    // The dialog said OK, so the boards are merged before the division finds nothing to build.
    // Unlike after a cancel, the merge stays, and it must be a single undo step of its own.
    EXPECT_TRUE(Command(kDivide));
    EXPECT_EQ(BoardsOnSlide(), nBoards - 1);
    EXPECT_EQ(pFirst->GetObjects().size(), 2u);
    m_pJournal->Undo();
    EXPECT_EQ(BoardsOnSlide(), nBoards) << "the merge alone is undone";
    EXPECT_EQ(pFirst->GetObjects().size(), 1u);
}

TEST_F(ConstructionCommandsTest, TheAngleArcIsBuiltAtOnceOnThreePointsAndArmedInTheBoardOtherwise)
{
    CPgCollect* pBoard = AddPointBoard({{1000, 1000}, {3000, 1000}, {1000, 3000}});
    SelectAllOf({pBoard});
    // The predicate decides which of the two ways the command takes, so the test stops here if the
    // selection was not understood as three points.
    ASSERT_TRUE(IsConstructionPredicate(m_pView, 3)) << "three points";
    EXPECT_EQ(Update(kAngleArc).nEnabled, 1);
    EXPECT_TRUE(Command(kAngleArc));
    EXPECT_TRUE(IsSelectionToolCurrent()) << "built at once, nothing armed";

    // The same board again, now with only its first point selected, so the arc has too few points
    // to be built at once.
    SelectAllOf({pBoard}, 1);
    EXPECT_FALSE(IsConstructionPredicate(m_pView, 3));
    EXPECT_EQ(Update(kAngleArc).nEnabled, 0);
    // Command goes straight to OnCmdMsg, so the disabled state reported above does not hold it
    // back: it arms the arc instead of building it.
    EXPECT_TRUE(Command(kAngleArc));
    EXPECT_TRUE(m_pView->IsCreating(10601));
    // The selected board becomes the target and the kind is kPgCreateInBoard, whereas the polygon
    // sheets arm kPgCreateElement with no target.
    EXPECT_EQ(CreateTool()->GetTarget(), pBoard);
    EXPECT_EQ(CreateTool()->GetGeometryRecord().nKind, kPgCreateInBoard);
    EXPECT_EQ(Update(kAngleArc).nChecked, 1) << "checked while armed";
    m_pView->SelectCreationCommand(kCreateTypeNone, -1, /*bToggle=*/FALSE);
}

// The insert commands of the curves, the angle and the stroke element arm their classes with no
// target: the press that starts the drawing finds its board.
TEST_F(ConstructionCommandsTest, TheCurveAngleAndStrokeCommandsArmTheirClassesWithNoTarget)
{
    struct Case {
        UINT nCommand;
        WORD wClass;
    };
    const Case kCases[] = {{32870, 10631}, {32877, 10633}, {32874, 10650}, {32880, 10413}, {32878, 10060}};
    CPgCollect* pBoard = AddPointBoard({{1000, 1000}});
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nCommand);
        // A board is selected in every round, so the null target below shows that these commands
        // pass the selection by, unlike the angle arc.
        SelectAllOf({pBoard}, 1);
        EXPECT_TRUE(Command(c.nCommand));
        EXPECT_TRUE(m_pView->IsCreating(c.wClass));
        EXPECT_EQ(CreateTool()->GetTarget(), nullptr);
        // Puts the tool down, so that IsCreating in the next round can only come from that round's
        // own command.
        m_pView->SelectCreationCommand(kCreateTypeNone, -1, /*bToggle=*/FALSE);
    }
}

TEST_F(ConstructionCommandsTest, ThreeSelectedPointsAreLabelledWithSuccessiveLettersInOneUndoStep)
{
    CPgCollect* pBoard = AddPointBoard({{1000, 1000}, {3000, 1000}, {1000, 3000}});
    SelectAllOf({pBoard});
    EXPECT_TRUE(Command(kPgCommandLabel));
    std::vector<std::u16string> arrNames;
    // The labels are elements of the same board as the points they name, so the cast picks them
    // out. Their order in the board must follow that of the points to give A, B, C.
    for (CPgBase* pHandle : pBoard->GetObjects()) {
        if (const auto* pMark = dynamic_cast<const CPgMarkIF*>(PgImplOf(pHandle)))
            arrNames.push_back(pMark->GetLabel().szText);
    }
    EXPECT_EQ(arrNames, (std::vector<std::u16string>{u"A", u"B", u"C"}));
    // Other label flags may outlive the command, and TearDown clears them; this one must not, or
    // the next label would still be treated as one of several.
    EXPECT_EQ(ConstructionLabelFlags() & kLabelSeveral, 0) << "the several-elements flag goes with the command";
    m_pJournal->Undo();
    EXPECT_EQ(pBoard->GetObjects().size(), 3u) << "one undo takes the three labels away";
}

TEST_F(ConstructionCommandsTest, TheLargeTextLabelAndTheAddedTextGiveTheElementARichTextLabel)
{
    struct Case {
        UINT nCommand;
        DWORD dwFlags;
    };
    // 36666 a large text label beside the element, 36668 the text inside it.
    const Case kCases[] = {{36666, kMarkHasTextObject | kMarkSizeToText},
                           {36668, kMarkHasTextObject | kMarkSizeToText | kMarkInsideTarget}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nCommand);
        // A new board for each round, so that the counts below start again from one element.
        CPgCollect* pBoard = AddPointBoard({{1000, 1000}});
        SelectAllOf({pBoard});
        CString strLetter, strSuffix;
        // Asked before the command runs, while the board has no label yet, because the new label
        // is compared with this letter and suffix.
        pBoard->GetNextLabel(strLetter, strSuffix);
        // The label dialog proposes the board's next letter: Cancel makes nothing, OK the label.
        for (const bool bOK : {false, true}) {
            CHeadlessHost::Get().QueueStep([bOK] { ::SendMessageW(::GetActiveWindow(), WM_COMMAND, bOK ? IDOK : IDCANCEL, 0); });
            EXPECT_TRUE(Command(c.nCommand));
            ASSERT_EQ(pBoard->GetObjects().size(), bOK ? 2u : 1u);
        }
        // A new element goes to the end of the board's list, so the label is the last one.
        const auto* pMark = dynamic_cast<const CPgMarkIF*>(PgImplOf(pBoard->GetObjects().back()));
        ASSERT_NE(pMark, nullptr);
        // The flags are compared as a whole: kMarkInsideTarget must be set for 36668 and must be
        // absent for 36666.
        EXPECT_EQ(pMark->GetLabel().dwFlags, c.dwFlags);
        ASSERT_NE(pMark->GetTextObject(), nullptr);
        // It opens with that text of its own, the caret after it for typing on.
        CString strText;
        pMark->GetMarkText(strText);
        EXPECT_TRUE(strText == strLetter + strSuffix) << "the label holds its letter";
        EXPECT_FALSE(strText.IsEmpty());
        // The text object counts its closing paragraph mark, so a text of one letter has length 2.
        EXPECT_EQ(pMark->GetTextObject()->GetLength(), strText.GetLength() + 1) << "the text and its paragraph mark";
        m_pView->GetSelectTool()->DeselectAll();
    }
}

TEST_F(ConstructionCommandsTest, CommandsWithoutARegistryRowShowTheSystemsMessageAndChangeNothing)
{
    CPgCollect* pBoard = AddPointBoard({{1000, 1000}, {3000, 1000}});
    SelectAllOf({pBoard});
    ASSERT_FALSE(IsConstructionPredicate(m_pView, 0)) << "two elements";
    // The suffix makes both entries UINT; a braced list of mixed types would not compile in this
    // loop.
    for (UINT nCommand : {32934u, kLabelObject}) {
        SCOPED_TRACE(nCommand);
        // Emptied in each round, because the check below compares the whole list and expects
        // exactly one message.
        CHeadlessHost::Get().ClearMessageBoxes();
        // Showing the message counts as handling the command, so the result is TRUE although
        // nothing is built.
        EXPECT_TRUE(Command(nCommand));
        EXPECT_EQ(Boxes(), std::vector<std::u16string>{qlview_edit_commands_test::kNotImplemented});
        EXPECT_EQ(pBoard->GetObjects().size(), 2u);
    }
}

// The sheet of a coordinate command, once it shows: each field typed, then OK or Cancel.
void AnswerCoordinateSheet(std::vector<std::pair<UINT, const char16_t*>> arrFields, bool bOK)
{
    // The step runs after this function has returned, so the fields are captured by value. The
    // text pointers in them are not copied deeply and must stay valid until then, as string
    // literals do.
    CHeadlessHost::Get().QueueStep([arrFields, bOK] {
        auto* pSheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
        // A failed assertion leaves only this step, not the test that queued it.
        ASSERT_NE(pSheet, nullptr);
        // The fields belong to the active page, while OK and Cancel go to the sheet around it.
        for (const auto& [nID, pszText] : arrFields)
            ::SetDlgItemTextW(pSheet->GetActivePage()->m_hWnd, static_cast<int>(nID), pszText);
        ::SendMessageW(pSheet->m_hWnd, WM_COMMAND, bOK ? IDOK : IDCANCEL, 0);
    });
}

// The point and line commands of a board's coordinate system make the element the sheet
// describes at once, with no click: the point at its axis coordinates, the line along its
// equation over its interval; one undo takes it away and a Cancel makes nothing.
TEST_F(ConstructionCommandsTest, ThePointAndLineCommandsMakeWhatTheirSheetSaysInTheSelectedBoard)
{
    // SetUp does not register the plain line class, and only this test needs it.
    m_types.RegisterObject(RUNTIME_CLASS(CPgLineIF), static_cast<WORD>(CPgLineIF::kTypeId));
    CPgCollect* pBoard = AddPointBoard({{1000, 1000}});
    // A board that shows its coordinate system.
    pBoard->SetRect(RECT{0, 0, 6000, 4000});
    pBoard->SetShown(TRUE);
    // Follows the new rectangle and the shown state, because the expected positions below are
    // worked out through this mapping.
    pBoard->UpdateMapping();
    SelectAllOf({pBoard});
    const size_t nBefore = pBoard->GetObjects().size();

    AnswerCoordinateSheet({{IDC_AG_POINT_X, u"1.5"}, {IDC_AG_POINT_Y, u"-2"}}, false);
    EXPECT_TRUE(Command(32820));
    EXPECT_EQ(pBoard->GetObjects().size(), nBefore) << "Cancel makes nothing";

    AnswerCoordinateSheet({{IDC_AG_POINT_X, u"1.5"}, {IDC_AG_POINT_Y, u"-2"}}, true);
    EXPECT_TRUE(Command(32820));
    ASSERT_EQ(pBoard->GetObjects().size(), nBefore + 1);
    const auto* pPoint = dynamic_cast<const CPgPointIF*>(PgImplOf(pBoard->GetObjects().back()));
    ASSERT_NE(pPoint, nullptr);
    double xy[2] = {};
    pPoint->GetAxisCoords(xy);
    // The axis values are compared with a tolerance, while the document position, a POINT of whole
    // numbers, has to match exactly.
    EXPECT_NEAR(xy[0], 1.5, 0.01);
    EXPECT_NEAR(xy[1], -2.0, 0.01);
    const POINT ptExpected = pBoard->AxisToDocumentRotated(DPOINT{1.5, -2.0});
    EXPECT_EQ(pPoint->Pos().x, ptExpected.x);
    EXPECT_EQ(pPoint->Pos().y, ptExpected.y);
    EXPECT_TRUE(IsSelectionToolCurrent()) << "nothing is left armed for a click";

    // y = 2x + 1 from x = 0 to 3 on the slope-intercept page.
    AnswerCoordinateSheet({{IDC_AG_KB_K, u"2"}, {IDC_AG_KB_B, u"1"}, {IDC_AG_KB_XS, u"0"}, {IDC_AG_KB_XE, u"3"}}, true);
    EXPECT_TRUE(Command(32821));
    ASSERT_EQ(pBoard->GetObjects().size(), nBefore + 2);
    const auto* pLine = dynamic_cast<const CPgLineIF*>(PgImplOf(pBoard->GetObjects().back()));
    ASSERT_NE(pLine, nullptr);
    // The ends follow from the equation at both limits of the interval: 2 * 0 + 1 = 1 and 2 * 3 +
    // 1 = 7. Each coordinate may be off by one unit.
    const POINT ptFrom = pBoard->AxisToDocumentRotated(DPOINT{0.0, 1.0});
    const POINT ptTo = pBoard->AxisToDocumentRotated(DPOINT{3.0, 7.0});
    EXPECT_NEAR(pLine->Point1().x, ptFrom.x, 1);
    EXPECT_NEAR(pLine->Point1().y, ptFrom.y, 1);
    EXPECT_NEAR(pLine->Point2().x, ptTo.x, 1);
    EXPECT_NEAR(pLine->Point2().y, ptTo.y, 1);

    // The steps come back in reverse order: the board goes from three elements to two as the line
    // leaves, then to one as the point does. The cancelled sheet has left no step between them.
    m_pJournal->Undo();
    EXPECT_EQ(pBoard->GetObjects().size(), nBefore + 1) << "one undo takes the line";
    m_pJournal->Undo();
    EXPECT_EQ(pBoard->GetObjects().size(), nBefore) << "and the next the point";
}

} // namespace qlview_constructions_test
