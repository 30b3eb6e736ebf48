/*
 * Runs the remaining object commands and checks what they change: drawing properties, line and
 * arrow sheets, page backgrounds, the show, motions, path vertices, units and switches. Most
 * answers come from the fixture's recording site. The line and arrow sheets really open and are
 * closed by steps queued on the headless host beforehand. Tests that register a local site, list
 * or handler take it out again before it goes out of scope.
 */
#include "view/QLViewObjectCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Pg/shapes/MotionList.h"
#include "Pg/board/PgBase.h"
#include "Pg/shapes/PgMotion.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "app/DLLManager.h"
#include "framework/FormatRecord.h"
#include "framework/IntArray.h"
#include "graphics/FillEffect.h"
#include "graphics/LineAttr.h"
#include "platform/base/Path.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/WinUser.h"
#include "slides/PageInfo.h"
#include "view/PageBrowse.h"
#include "text/TextEditObj.h"
#include "view/QLView.h"
#include "view/SelectToolSites.h"
#include "view/tests/QLViewObjectCommandsFixture.h"

namespace qlview_object_commands_test {

// Builds the chain formula, text, holder through the parent links. The run counters show which
// object was asked: the holder once and the selected formula not at all.
TEST_F(ObjectCommandsTest, DrawingPropertiesOfAFormulaInATextAreThoseOfTheTextsHolder)
{
    CFlagProbe holder(kTypeIdTextFrame);
    CTextEditObj text;
    text.SetParent(&holder);
    CFlagProbe formula(31301);
    formula.SetParent(&text);
    Select(&formula);
    EXPECT_TRUE(Command(32982));
    EXPECT_EQ(holder.nPropertiesRuns, 1);
    EXPECT_EQ(formula.nPropertiesRuns, 0);

    // Without a parent there is no holder to go to, so the formula's own properties are edited.
    CFlagProbe alone(31301);
    m_pView->GetSelectTool()->DeselectAll();
    Select(&alone);
    EXPECT_TRUE(Command(32982));
    EXPECT_EQ(alone.nPropertiesRuns, 1);
    m_pView->GetSelectTool()->DeselectAll();
    // The links point at locals, so they are cut before those go out of scope.
    formula.SetParent(nullptr);
    text.SetParent(nullptr);
}

TEST_F(ObjectCommandsTest, TheLineStyleSheetAppliesAWholeLineStyleToTheSelection)
{
    CTextRectObj* pBox = AddTextBox(u"x");
    ASSERT_NE(pBox, nullptr);
    // A width set by hand serves as a marker: Cancel must leave 777, while OK must replace it with
    // the width of a fresh LineAttr.
    pBox->GetLineAttr()->nWidth = 777;
    Select(pBox);
    // Queued before the command, because Command returns only after the sheet has closed. When the
    // step runs, the sheet is the active window and receives the button message.
    CHeadlessHost::Get().QueueStep([] { PostMessageW(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
    EXPECT_TRUE(Command(35368));
    EXPECT_EQ(pBox->GetLineAttr()->nWidth, 777u);
    CHeadlessHost::Get().QueueStep([] { PostMessageW(GetActiveWindow(), WM_COMMAND, IDOK, 0); });
    EXPECT_TRUE(Command(35368));
    EXPECT_EQ(pBox->GetLineAttr()->nWidth, LineAttr().nWidth);
}

TEST_F(ObjectCommandsTest, TheArrowSheetAppliesTheHeadKinds)
{
    CFormatProbe line(kTypePicture);
    Select(&line);
    std::vector<FORMATRECORD> arrApplied;
    class CArrowProbe : public CFormatProbe {
    public:
        explicit CArrowProbe(std::vector<FORMATRECORD>* pApplied) : CFormatProbe(kTypePicture), m_pApplied(pApplied) {}
        // Copies the record behind lFormat during the call, since the pointer need not stay valid
        // once ApplyFormat returns.
        void ApplyFormat(LPARAM lFormat) override { m_pApplied->push_back(*reinterpret_cast<const FORMATRECORD*>(lFormat)); }
        std::vector<FORMATRECORD>* m_pApplied;
    } probe(&arrApplied);
    m_pView->GetSelectTool()->DeselectAll();
    Select(&probe);
    CString strCaption;
    // The caption has to be read inside the step, while the sheet is still open. Capturing
    // strCaption by reference is fine because the step runs within the Command call below.
    CHeadlessHost::Get().QueueStep([&strCaption] {
        CWnd::FromHandle(GetActiveWindow())->GetWindowText(strCaption);
        PostMessageW(GetActiveWindow(), WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(Command(35278));
    EXPECT_EQ(std::u16string(strCaption.GetString()), u"箭头属性");
    // Both head kinds must arrive in a single record, one in nValue and the other in nValue2. The
    // assertion also guards the index 0 used below.
    ASSERT_EQ(arrApplied.size(), 1u);
    EXPECT_EQ(arrApplied[0].nKind, kFormatArrows);
    EXPECT_EQ(arrApplied[0].nValue, 1);
    EXPECT_EQ(arrApplied[0].nValue2, 1);
}

TEST_F(ObjectCommandsTest, TheBackgroundGoesToTheCurrentPageOnOkOnly)
{
    // Cancel is tried first, while the page still has no fill of its own, so a null pointer
    // afterwards shows that nothing was stored.
    m_site.bBackgroundOk = FALSE;
    EXPECT_TRUE(Command(35607));
    EXPECT_EQ(Slides()->GetPage(0)->GetBackgroundFill(), nullptr);
    m_site.bBackgroundOk = TRUE;
    EXPECT_TRUE(Command(35607));
    const SFillEffect* pFill = Slides()->GetPage(0)->GetBackgroundFill();
    ASSERT_NE(pFill, nullptr);
    EXPECT_EQ(pFill->crColor2, 0x123456u);
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(ObjectCommandsTest, InPageBrowseModeTheBackgroundGoesToThePickedPages)
{
    // Together with the page already there, this gives indices 0 to 2. Pages 1 and 2 are picked,
    // and page 0 shows that the others are left alone.
    Slides()->InsertEmptyPage(-1);
    Slides()->InsertEmptyPage(-1);
    m_pView->SetBrowseMode(TRUE);
    CIntArray arrPicked;
    arrPicked.Add(1);
    arrPicked.Add(2);
    m_pView->GetPageBrowse().SetSelectionByIndex(&arrPicked, 2);
    EXPECT_TRUE(Command(35607));
    m_pView->SetBrowseMode(FALSE);
    EXPECT_EQ(Slides()->GetPage(0)->GetBackgroundFill(), nullptr);
    ASSERT_NE(Slides()->GetPage(1)->GetBackgroundFill(), nullptr);
    ASSERT_NE(Slides()->GetPage(2)->GetBackgroundFill(), nullptr);
    EXPECT_EQ(Slides()->GetPage(2)->GetBackgroundFill()->crColor2, 0x123456u);

    // Both pages' backgrounds were one step.
    ASSERT_TRUE(m_pJournal->CanUndo());
    // A single Undo has to clear both pages; separate steps would leave one of the fills in place.
    m_pJournal->Undo();
    EXPECT_EQ(Slides()->GetPage(1)->GetBackgroundFill(), nullptr);
    EXPECT_EQ(Slides()->GetPage(2)->GetBackgroundFill(), nullptr);
}

TEST_F(ObjectCommandsTest, TheShowStartsFromTheFirstSlideInModeTwoAfterTheNormalView)
{
    // Claims every command and reports it as handled, so whatever the show command sends to the
    // Slides family ends up in arrCommands.
    class CSlidesFamily : public CViewCommandFamilyHandler {
    public:
        BOOL HasCommand(UINT) override { return TRUE; }
        BOOL OnCommand(CQLView*, UINT nID) override
        {
            arrCommands.push_back(nID);
            return TRUE;
        }
        BOOL OnUpdate(CQLView*, CCmdUI*) override { return FALSE; }
        std::vector<UINT> arrCommands;
    } slides;
    SetViewCommandFamilyHandler(ViewCommandFamily::Slides, &slides);
    EXPECT_TRUE(Command(35545));
    EXPECT_TRUE(slides.arrCommands.empty()) << "the slides are current already";
    // Makes a kind other than the slides current. The show command must now send 35542 to the
    // Slides family before it starts the show.
    m_pDoc->GetDocData()->SetCurrentKind(kContainerSlides + 1);
    EXPECT_TRUE(Command(35545));
    EXPECT_EQ(slides.arrCommands, std::vector<UINT>{35542});
    // One entry per run: the mode is 2 whether or not the view had to be switched first.
    EXPECT_EQ(m_site.arrShowModes, (std::vector<int>{2, 2}));
    SetViewCommandFamilyHandler(ViewCommandFamily::Slides, nullptr);
}

TEST_F(ObjectCommandsTest, PauseResumesWhenAllAreAlreadyPausedAndTheSpeedBoxIsReadAndShown)
{
    m_site.motionState.nSpeedEnabled = 1;
    EXPECT_TRUE(Command(36622));
    // The same command 36622 pauses while AreSelectedMotionsPaused gives FALSE and resumes once it
    // gives TRUE.
    m_site.bPaused = TRUE;
    EXPECT_TRUE(Command(36622));
    EXPECT_TRUE(Command(36619));
    EXPECT_EQ(m_site.arrCalls, (std::vector<std::string>{"pause", "resume", "start"}));

    // Update does more than enable the item: it also writes the current speed into the box with
    // two decimals, so 1.5 shows as "1.50". Command goes the other way and reads the typed text
    // back as a number.
    EXPECT_EQ(Update(36623).nEnabled, 1);
    EXPECT_EQ(std::u16string(m_site.strSpeedBox.GetString()), u"1.50");
    m_site.strSpeedBox = u"2.25";
    EXPECT_TRUE(Command(36623));
    EXPECT_DOUBLE_EQ(m_site.dSpeed, 2.25);
    // While the box has the focus, Update must not write to it. Otherwise the "3" being typed
    // would be replaced by the current speed, 2.25.
    m_site.bSpeedFocused = TRUE;
    m_site.strSpeedBox = u"3";
    Update(36623);
    EXPECT_EQ(std::u16string(m_site.strSpeedBox.GetString()), u"3");
}

// The commands read the state the console last computed from the selection and the list.
TEST_F(ObjectCommandsTest, MotionCommandsFollowTheConsolesCachedState)
{
    class CSelection : public CPgMotionSite {
    public:
        BOOL HasActiveView() override { return TRUE; }
        void GetSelectedElements(std::vector<CPgBase*>* pElements) override { *pElements = arrSelected; }
        std::vector<CPgBase*> arrSelected;
    } selection;
    SetPgMotionSite(&selection);
    MotionList list;
    SetMotionList(&list);
    // The plain base site replaces the recorder, which would only hand out its own motionState and
    // hide the state computed from the selection and the list.
    CObjectCommandSite consoleSite;
    SetObjectCommandSite(&consoleSite);
    CPgBase point;
    point.AttachImpl(std::make_unique<CPgPtOnCircleIF>());
    list.AddMotionFor(&point);
    list.FindMotionOf(&point)->SetPaused(TRUE);
    // Changing the selection is not enough, because Update reads a cached state.
    // GetMotionCommandState(0) has to run after each change to compute it anew.
    selection.arrSelected = {&point};
    (void)GetMotionCommandState(0);
    // Of the six commands only 36622 expects a check value other than -1; it is 1 while the
    // selected motion is paused.
    struct Expected {
        UINT nID;
        int nEnabled;
        int nChecked;
    };
    // Every selected motion paused: stop, target, pause (checked) and the speed on.
    for (const Expected& e : {Expected{36617, 1, -1}, Expected{36619, 0, -1}, Expected{36620, 1, -1},
                              Expected{36621, 0, -1}, Expected{36622, 1, 1}, Expected{36623, 1, -1}}) {
        const auto ui = Update(e.nID);
        EXPECT_EQ(ui.nEnabled, e.nEnabled) << e.nID;
        EXPECT_EQ(ui.nChecked, e.nChecked) << e.nID;
    }
    // Nothing selected and nothing listed: every motion command off, the pause unchecked.
    list.RemoveAll();
    selection.arrSelected.clear();
    (void)GetMotionCommandState(0);
    for (UINT nID : {36617u, 36619u, 36620u, 36621u, 36622u, 36623u})
        EXPECT_EQ(Update(nID).nEnabled, 0) << nID;
    EXPECT_EQ(Update(36622).nChecked, 0);
    // The fixture's site goes back in, and the list and the selection are unregistered, because
    // all three replacements are locals of this test.
    SetObjectCommandSite(&m_site);
    SetMotionList(nullptr);
    SetPgMotionSite(nullptr);
}

TEST_F(ObjectCommandsTest, VertexCommandsReachTheMotionPathEditor)
{
    // Neither command changes the selection or the document here; it is enough that both ids reach
    // the editor unchanged and in order.
    EXPECT_TRUE(Command(36634));
    EXPECT_TRUE(Command(36647));
    EXPECT_EQ(CRecordingPaths::s_arrCommands, (std::vector<UINT>{36634, 36647}));
}

TEST_F(ObjectCommandsTest, MovingObjectsAreSelectedThroughTheirBoards)
{
    class CBoards : public CSelectBoardSite {
    public:
        // Puts every element on pBoard except the one named by pFree. No element is named in this
        // test, so both points belong to the board.
        CDrawableObj* GetElementBoard(CDrawableObj* pElement) override { return pElement == pFree ? nullptr : pBoard; }
        CDrawableObj* pBoard = nullptr;
        CDrawableObj* pFree = nullptr;
    } boards;
    CFlagProbe board(kTypeIdGeometryBoard);
    CFlagProbe pointA(kTypePicture);
    CFlagProbe pointB(kTypePicture);
    CFlagProbe other(kTypePicture);
    boards.pBoard = &board;
    SetSelectBoardSite(&boards);
    m_site.arrMoved = {&pointA, &pointB};
    Select(&other);

    // Picks arrMoved[1], which is pointB. The view's selection gets the board in place of other,
    // and the point itself is selected inside the board through the site.
    EXPECT_TRUE(Command(42042));   // the second motion's element
    ASSERT_EQ(m_pView->GetSelectTool()->GetSelectedCount(), 1);
    EXPECT_EQ(m_pView->GetSelectTool()->GetSelected(0), &board);
    using Pick = std::pair<CDrawableObj*, CDrawableObj*>;
    EXPECT_EQ(m_site.arrBoardSelection, (std::vector<Pick>{{&board, nullptr}, {&board, &pointB}}));

    m_site.arrBoardSelection.clear();
    // Takes all moved elements. The board is cleared once, before the first one, as clearing it
    // again for pointB would lose pointA.
    EXPECT_TRUE(Command(42040));
    EXPECT_EQ(m_site.arrBoardSelection,
              (std::vector<Pick>{{&board, nullptr}, {&board, &pointA}, {&board, &pointB}}));

    // An index past the running motions leaves the selection alone.
    m_site.arrBoardSelection.clear();
    // Only two elements are moving, so this index finds none, and the board selected before must
    // stay selected.
    EXPECT_TRUE(Command(42050));
    EXPECT_EQ(m_pView->GetSelectTool()->GetSelected(0), &board);
    EXPECT_TRUE(m_site.arrBoardSelection.empty());
    m_pView->GetSelectTool()->DeselectAll();
    SetSelectBoardSite(nullptr);
}

TEST_F(ObjectCommandsTest, TheUnitDialogOfTheDialogLibraryEditsTheDocumentsUnitsOnlyOnOk)
{
    m_site.bHasUnits = FALSE;
    // The command asks for the units first and ends on FALSE, before it gets to the dialog
    // library.
    EXPECT_TRUE(Command(38001));
    EXPECT_EQ(m_site.nUnitReads, 1);
    EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty()) << "no units: no dialog is bound";

    // The library in the program folder answers Cancel here: nothing is stored.
    const CString strBase = GetDLLManager()->GetBaseFolder();
    // The manager is shared beyond this test, so its old folder is kept in strBase and set again
    // at the end.
    GetDLLManager()->SetBaseFolder(lumora::ProgramFolder() + u"/Lumora");
    m_site.bHasUnits = TRUE;
    const int nFailures = GetDLLManager()->GetFailureCount();
    EXPECT_TRUE(Command(38001));
    // An unchanged count shows that the library was found and its dialog ran, so the missing write
    // comes from Cancel and not from a failed load.
    EXPECT_EQ(GetDLLManager()->GetFailureCount(), nFailures);
    EXPECT_EQ(m_site.nUnitWrites, 0);
    EXPECT_FALSE(m_pDoc->IsModified());
    GetDLLManager()->SetBaseFolder(strBase.GetString());
}

TEST_F(ObjectCommandsTest, SwitchesToggleAndShowTheirState)
{
    // This switch is not tied to the view, so its starting value is read and not assumed. Running
    // the command twice leaves it as it was found.
    const BOOL bDashed = IsDashedFrameShown();
    EXPECT_TRUE(Command(35481));
    EXPECT_EQ(IsDashedFrameShown(), !bDashed);
    EXPECT_EQ(Update(35481).nChecked, bDashed ? 0 : 1);
    EXPECT_TRUE(Command(35481));
    EXPECT_EQ(IsDashedFrameShown(), bDashed);

    EXPECT_EQ(Update(38004).nChecked, 0);
    // This switch is kept by the view, which the test reads directly to confirm that the check
    // mark and the view agree.
    EXPECT_TRUE(Command(38004));
    EXPECT_EQ(Update(38004).nChecked, 1);
    EXPECT_TRUE(m_pView->IsSmartDrawingMenu());
    EXPECT_EQ(Update(35336).nEnabled, 0);   // no full-screen frame
}

} // namespace qlview_object_commands_test
