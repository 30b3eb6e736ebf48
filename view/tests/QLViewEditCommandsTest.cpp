/*
 * Sends command ids to an editing view and checks what each one leaves behind: the type and record
 * held by the creation tool, files on disk, message boxes, or the enabled and checked state of the
 * menu item. Dialog answers are set on the site or queued on the headless host before the command
 * is sent. Tests that arm a tool repeatedly disarm it in between, because a command sent again
 * while its own tool is armed can mean going back to selection. Objects made on the stack are
 * deselected before they go out of scope, since the selection tool refers to them by pointer.
 */
#include "view/QLViewEditCommands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/curves/PgCoordAxisIF.h"
#include "Pg/shapes/PgPictureIF.h"
#include "chemistry/structures/CDCollect.h"
#include "framework/ModuleObjectMap.h"
#include "platform/base/Path.h"
#include "platform/base/tests/ScratchFolder.h"
#include "platform/gdi/ImageCodecs.h"
#include "slides/PageInfo.h"
#include "view/ObjCreateTool.h"
#include "view/QLViewGraphicLibrary.h"
#include "view/tests/QLViewEditCommandsFixture.h"

namespace qlview_edit_commands_test {

// ---- Arming the creation tool

struct ArmCase {
    UINT nCommand;
    LONG nKind;
    // Compared with the record's nClass; nOption is compared with the first entry of anOptions.
    LONG nStyle;
    LONG nOption;
};

TEST_F(EditCommandsTest, ChemistryToolsArmAStructureWithTheirElementStyleAndSize)
{
    // The first row reads: command 35031 must leave nKind 27012, nClass 0 and a first option of 4.
    // Commands 35000 and 35006 agree in kind and option and are told apart by nClass alone, 0
    // against 13.
    static const ArmCase kCases[] = {
        {35031, 27012, 0, 4},  {35000, 27025, 0, -1}, {35006, 27025, 13, -1}, {35025, 27040, -1, -1},
        {35036, 27012, 1, 5},  {35038, 27012, 3, 6},  {35240, 27030, 8, 8},  {40007, 27012, 2, 7},
    };
    for (const ArmCase& armCase : kCases) {
        SCOPED_TRACE(armCase.nCommand);
        EXPECT_TRUE(Command(armCase.nCommand));
        // The same type for every row, so only the record and the arming command tell the tools
        // apart.
        EXPECT_EQ(CreateTool()->GetArmedType(), kTypeIdChemStructure);
        EXPECT_EQ(CreateTool()->GetArmingCommand(), static_cast<int>(armCase.nCommand));
        const ObjCreateParams& record = CreateTool()->GetGeometryRecord();
        EXPECT_EQ(record.nKind, armCase.nKind);
        EXPECT_EQ(record.nClass, armCase.nStyle);
        EXPECT_EQ(record.anOptions[0], armCase.nOption);
        // Disarms the tool so that the next row starts from selection and not from the record of
        // this one.
        m_pView->SelectCreationCommand(kCreateTypeNone, -1, FALSE);
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(EditCommandsTest, TheArmedToolIsCheckedAndTheSameCommandAgainReturnsToSelection)
{
    for (UINT nCommand : {35031u, 32804u, 32769u, 35240u}) {
        SCOPED_TRACE(nCommand);
        EXPECT_TRUE(Command(nCommand));
        EXPECT_FALSE(IsSelectionToolCurrent());
        // The check mark has to follow the armed tool both ways: set after the first command, gone
        // after the second.
        EXPECT_EQ(Update(nCommand).nChecked, 1);
        EXPECT_TRUE(Command(nCommand));
        EXPECT_TRUE(IsSelectionToolCurrent());
        EXPECT_EQ(CreateTool()->GetArmedType(), kCreateTypeNone);
        EXPECT_EQ(Update(nCommand).nChecked, 0);
    }
    // Another ring of the same element kind is not the one armed.
    EXPECT_TRUE(Command(35031));
    // Both commands arm a structure, so the mark has to be decided by the arming command and not
    // by the type.
    EXPECT_EQ(Update(35032).nChecked, 0);
    // Sent while 35031 is still armed, and it ends with the selection tool current.
    EXPECT_TRUE(Command(35231));
    EXPECT_TRUE(IsSelectionToolCurrent());
}

TEST_F(EditCommandsTest, AnInsertCommandWithoutATypeSaysSoAndChangesNothing)
{
    m_types.RegisterCommand(35100, kTypeIdChemRing);   // registered, but no tool of the range
    for (UINT nCommand : {32832u, 35248u, 35066u, 35100u}) {
        SCOPED_TRACE(nCommand);
        // The whole list of boxes is compared below, so those of the previous round have to go
        // first.
        CHeadlessHost::Get().ClearMessageBoxes();
        // Arms a tool that the next command could disturb. Its arming command and its option of 4
        // must both still be there afterwards.
        EXPECT_TRUE(Command(35031));
        EXPECT_TRUE(Command(nCommand));
        EXPECT_EQ(Boxes(), (std::vector<std::u16string>{kNotImplemented}));
        EXPECT_EQ(CreateTool()->GetArmingCommand(), 35031);
        EXPECT_EQ(CreateTool()->GetGeometryRecord().anOptions[0], 4);
        // Without this the next round's 35031 would find its own tool armed and switch it off
        // instead of arming it.
        m_pView->SelectCreationCommand(kCreateTypeNone, -1, FALSE);
    }
}

TEST_F(EditCommandsTest, ARegisteredCommandOfTheFamilyArmsItsType)
{
    WORD wType = 0;
    // The expected type is looked up in the registry, not written out, so the test holds whichever
    // type the command is registered for.
    ASSERT_TRUE(LookupCommandTypeId(32876, &wType));
    EXPECT_TRUE(Command(32876));
    EXPECT_EQ(CreateTool()->GetArmedType(), wType);
    EXPECT_EQ(Update(32876).nChecked, 1);
    EXPECT_TRUE(Command(32876));
    EXPECT_TRUE(IsSelectionToolCurrent());
}

TEST_F(EditCommandsTest, ThePolygonAsksForItsSidesAndCancelReturnsToSelection)
{
    m_site.nSides = 9;
    EXPECT_TRUE(Command(ID_CHEM_POLYGON));
    EXPECT_EQ(CreateTool()->GetArmedType(), kTypeIdChemStructure);
    EXPECT_EQ(CreateTool()->GetGeometryRecord().anOptions[0], 9);
    // Goes back to selection so that the second command asks for the sides again from a fresh
    // start.
    m_pView->SelectCreationCommand(kCreateTypeNone, -1, FALSE);

    m_site.nSides = 0;
    EXPECT_TRUE(Command(ID_CHEM_POLYGON));
    EXPECT_TRUE(IsSelectionToolCurrent());
    EXPECT_EQ(CreateTool()->GetArmedType(), kCreateTypeNone);
    // Two entries: the dialog came up both times, so the return to selection in the second half is
    // due to the cancelled answer and not to the command being skipped.
    EXPECT_EQ(m_site.arrCalls, (std::vector<std::string>{"polygon", "polygon"}));
}

TEST_F(EditCommandsTest, ATemplateFileArmsTheStructureWithItsPath)
{
    // The path is only carried into the record; nothing is placed on the page here, so no such
    // file has to exist.
    m_site.strFile = u"/tmp/ring.tpl";
    EXPECT_TRUE(Command(ID_CHEM_TEMPLATE_OPEN));
    const ObjCreateParams& record = CreateTool()->GetGeometryRecord();
    EXPECT_EQ(CreateTool()->GetArmedType(), kTypeIdChemStructure);
    EXPECT_EQ(record.nKind, kTypeIdChemRing);
    EXPECT_EQ(record.nClass, 2);
    EXPECT_EQ(record.anOptions[0], kChemTemplateFromFile);
    EXPECT_EQ(std::u16string(record.szItemPath), u"/tmp/ring.tpl");
    // Saving asks nothing without one selected structure.
    m_site.arrCalls.clear();
    EXPECT_TRUE(Command(ID_CHEM_TEMPLATE_SAVE));
    EXPECT_TRUE(m_site.arrCalls.empty());
}

TEST_F(EditCommandsTest, TheSelectedStructureWritesItsTemplateOrLeavesNoFile)
{
    CScratchFolder scratch;
    // Lives on the stack and is on no page; it only has to be the one selected object for the save
    // command.
    CCDCollect structure;
    Select(&structure);
    m_site.strFile = scratch.Wide("ring.tpl");
    EXPECT_TRUE(Command(ID_CHEM_TEMPLATE_SAVE));
    // Opened in binary so that the bytes are compared as they were written.
    std::ifstream written(scratch.Native("ring.tpl"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "TPL");

    // A template the structure cannot write leaves no file, and the file that was there whole.
    m_site.bWriteOk = FALSE;
    m_site.strFile = scratch.Wide("broken.tpl");
    EXPECT_TRUE(Command(ID_CHEM_TEMPLATE_SAVE));
    EXPECT_FALSE(std::ifstream(scratch.Native("broken.tpl")).good());
    // Back to the file written in the first step, this time with a write that fails. Its old three
    // bytes must survive.
    m_site.strFile = scratch.Wide("ring.tpl");
    EXPECT_TRUE(Command(ID_CHEM_TEMPLATE_SAVE));
    std::ifstream kept(scratch.Native("ring.tpl"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "TPL");

    // A file that cannot be made says so.
    m_site.bWriteOk = TRUE;
    m_site.arrCalls.clear();
    m_site.strFile = scratch.Wide("missing/ring.tpl");
    EXPECT_TRUE(Command(ID_CHEM_TEMPLATE_SAVE));
    // The template was written although its target folder does not exist, so the content is
    // produced before the target file is made. A failure at that point costs no existing file.
    EXPECT_EQ(m_site.arrCalls, (std::vector<std::string>{"save", "write"}));
    EXPECT_EQ(Boxes().size(), 1u);
    // The structure is about to be destroyed, and the tear-down would otherwise find it still
    // selected.
    m_pView->GetSelectTool()->DeselectAll();
}

TEST_F(EditCommandsTest, SavingATemplateOverAFileAsksAndANoLeavesItByteForByte)
{
    CScratchFolder scratch;
    CCDCollect structure;
    structure.SetDocument(m_pDoc);
    Select(&structure);
    {
        // The inner block closes the stream, so the old bytes are on disk before the command runs.
        std::ofstream old(scratch.Native("ring.tpl"), std::ios::binary);
        old << "OLD\x01\x02";
    }
    // Opens the file anew at each call, so each comparison sees what is on disk at that moment.
    const auto Contents = [&] {
        std::ifstream in(scratch.Native("ring.tpl"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The program's own dialog and the structure's own element list.
    SetEditCommandSite(nullptr);
    CommonDialogAnswer answer;
    answer.nResult = IDOK;
    answer.arrStrings = {scratch.Wide("ring.tpl")};
    CHeadlessHost::Get().QueueCommonDialogAnswer(answer);
    CHeadlessHost::Get().QueueMessageBoxAnswer(IDNO);
    // Answering No brings the file dialog up again, and this cancel ends it. It is used up by the
    // first command; if it were left over, the second save would take it as its answer and the
    // file would not be replaced.
    CommonDialogAnswer cancel;
    cancel.nResult = IDCANCEL;
    CHeadlessHost::Get().QueueCommonDialogAnswer(cancel);
    EXPECT_TRUE(Command(ID_CHEM_TEMPLATE_SAVE));
    EXPECT_EQ(Contents(), std::string("OLD\x01\x02"));

    CHeadlessHost::Get().QueueCommonDialogAnswer(answer);
    CHeadlessHost::Get().QueueMessageBoxAnswer(IDYES);
    EXPECT_TRUE(Command(ID_CHEM_TEMPLATE_SAVE));
    // An empty structure's list: a count of 0.
    EXPECT_EQ(Contents(), std::string(4, '\0'));
    SetEditCommandSite(&m_site);
    m_pView->GetSelectTool()->DeselectAll();
}

TEST_F(EditCommandsTest, TheThreeDGraphIsDraggedOutAndItsGeneralFormIsEnabledOnlyForIt)
{
    CHeadlessHost::Get().ClearMessageBoxes();
    EXPECT_EQ(Update(ID_GRAPH3D_GENERAL_FORM).nEnabled, 0);
    ASSERT_TRUE(Command(ID_CREATE_GRAPH3D));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(CreateTool()->GetArmedType(), kTypeIdGraph3DObject);
    // The count before the drag is also the index of the object the drag adds, since new objects
    // go to the end of the page.
    CPageInfo* pPage = Slides()->GetPage(m_pView->GetCurrentPageIndex());
    const int nBefore = pPage->GetObjectCount();
    // Press, move and release go straight to the tool and span 200 x 160 pixels.
    ASSERT_EQ(CreateTool()->OnLButtonDown(0, 100, 100), 1);
    CreateTool()->OnMouseMove(0, 300, 260);
    CreateTool()->OnLButtonUp(0, 300, 260);
    ASSERT_EQ(pPage->GetObjectCount(), nBefore + 1);
    CDrawableObj* pGraph = pPage->GetObjectAt(nBefore);
    ASSERT_EQ(pGraph->GetTypeId(), kTypeIdGraph3DObject);
    const RECT rc = pGraph->GetBoundsRect();
    // Lower bounds and not exact sizes, because the logical size depends on the view's zoom. 1000
    // over 200 pixels and 800 over 160 both ask for more than 5 units a pixel.
    EXPECT_GT(rc.right - rc.left, 1000);
    EXPECT_GT(rc.bottom - rc.top, 800);
    // Starts from an empty selection, so the graph is the only object selected when the menu item
    // is asked for its state.
    m_pView->GetSelectTool()->DeselectAll();
    m_pView->GetSelectTool()->Select(pGraph);
    EXPECT_EQ(Update(ID_GRAPH3D_GENERAL_FORM).nEnabled, 1);
    m_pView->GetSelectTool()->DeselectAll();
}

// The vertical form's sheet as the command sees it: OK with a record, or cancelled.
BOOL g_bSheetAnswersOk = FALSE;
// Marks both ends of the record, four characters with their terminator at the front and 0x5A in
// the last byte, so a copy that stops short would be noticed. The record is filled even when the
// answer is a cancel, so the command has to go by the return value.
BOOL AnswerVerticalFormSheet(CWnd*, BYTE* pRecord)
{
    std::memcpy(pRecord, "12+3", 5);
    pRecord[kVerticalArithmeticRecordSize - 1] = 0x5A;
    return g_bSheetAnswersOk;
}

TEST_F(EditCommandsTest, TheVerticalFormArmsItsToolWithTheSheetsRecordAndNothingWhenCancelled)
{
    // The editor hook is global, so the installed one is kept and put back at the end of the test.
    const VerticalArithmeticEditor pfnInstalled = SetVerticalArithmeticEditor(&AnswerVerticalFormSheet);
    g_bSheetAnswersOk = TRUE;
    EXPECT_TRUE(Command(ID_CREATE_VERTICAL_ARITHMETIC));
    EXPECT_EQ(CreateTool()->GetArmedType(), kTypeIdVerticalArithmetic);
    EXPECT_EQ(CreateTool()->GetArmingCommand(), static_cast<int>(ID_CREATE_VERTICAL_ARITHMETIC));
    EXPECT_EQ(CreateTool()->GetGeometryRecord().nClass, kTypeIdVerticalArithmetic);
    EXPECT_STREQ(reinterpret_cast<const char*>(CreateTool()->GetParamBlock()), "12+3");
    EXPECT_EQ(CreateTool()->GetParamBlock()[kVerticalArithmeticRecordSize - 1], 0x5A);
    // Disarmed first, so that the cancelled sheet below is judged from the selection tool.
    m_pView->SelectCreationCommand(kCreateTypeNone, -1, FALSE);

    g_bSheetAnswersOk = FALSE;
    EXPECT_TRUE(Command(ID_CREATE_VERTICAL_ARITHMETIC));
    EXPECT_TRUE(IsSelectionToolCurrent());

    // Checked before the editor is taken away, so the one box expected further down can only come
    // from the missing editor.
    EXPECT_TRUE(Boxes().empty());

    // Without the formula editor the command says so.
    (void)SetVerticalArithmeticEditor(nullptr);
    EXPECT_TRUE(Command(ID_CREATE_VERTICAL_ARITHMETIC));
    EXPECT_EQ(Boxes(), (std::vector<std::u16string>{kNotImplemented}));
    EXPECT_TRUE(IsSelectionToolCurrent());
    (void)SetVerticalArithmeticEditor(pfnInstalled);
}

TEST_F(EditCommandsTest, ThePictureIsAskedForUntilItExistsOrTheBrowserIsCancelled)
{
    // Registers a plain box class under the picture's type id; this test looks only at how the
    // tool is armed and places nothing.
    m_types.RegisterObject(RUNTIME_CLASS(create_test::CBoxObj), kTypeIdPgPicture);
    CScratchFolder scratch;
    const CString strPicture = scratch.Wide("a.png");
    // The stream is a temporary and closes at the end of the statement, so the file exists when
    // the command looks for it.
    std::ofstream(scratch.Native("a.png")) << "png";
    // The first path does not exist, so the command shows its box and asks again; the second one
    // does and is taken.
    m_site.arrPictures = {scratch.Wide("missing.png"), strPicture};
    EXPECT_TRUE(Command(ID_CREATE_PICTURE));
    EXPECT_EQ(Boxes(), (std::vector<std::u16string>{u"文件不存在!"}));
    EXPECT_EQ(CreateTool()->GetArmedType(), kTypeIdPgPicture);
    EXPECT_EQ(CreateTool()->GetGeometryRecord().nClass, kTypeIdPgPicture);
    EXPECT_EQ(CString(CreateTool()->GetGeometryRecord().szItemPath), strPicture);

    m_site.arrPictures = {};
    EXPECT_TRUE(Command(ID_CREATE_PICTURE));
    EXPECT_TRUE(IsSelectionToolCurrent());
    // Two asks for the first command and one for the cancelled one. The second command asked
    // although its own tool was still armed, so this command does not simply switch itself off.
    EXPECT_EQ(m_site.nPictureAsks, 3);
}

TEST_F(EditCommandsTest, APictureArmedFromItsFileIsMadeOnANewBoardWhereThePageIsClicked)
{
    CScratchFolder scratch;
    // A real PNG is needed here, because the size of the placed picture is checked against the
    // image.
    CImageData image;
    ASSERT_TRUE(image.Create(48, 24));
    std::vector<BYTE> bytes;
    ASSERT_EQ(WritePng(image, bytes), ImageError::None);
    std::ofstream(scratch.Native("b.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    m_site.arrPictures = {scratch.Wide("b.png")};
    ASSERT_TRUE(Command(ID_CREATE_PICTURE));
    CPageInfo* pPage = Slides()->GetPage(m_pView->GetCurrentPageIndex());
    const int nBefore = pPage->GetObjectCount();
    // Pressed and released at the same point: a click without a drag, so the size has to come from
    // the image and not from the mouse.
    ASSERT_EQ(CreateTool()->OnLButtonDown(0, 200, 150), 1);
    CreateTool()->OnLButtonUp(0, 200, 150);
    ASSERT_EQ(pPage->GetObjectCount(), nBefore + 1);
    auto* pBoard = dynamic_cast<CPgCollect*>(pPage->GetObjectAt(nBefore));
    ASSERT_NE(pBoard, nullptr);
    CPgPictureIF* pPicture = nullptr;
    // The page holds the new board, and the picture is one of the board's elements, so it is found
    // through the implementation behind each handle. The last match is the one kept.
    for (CPgBase* pElement : pBoard->GetObjects()) {
        if (auto* pFound = dynamic_cast<CPgPictureIF*>(pElement->GetImpl()))
            pPicture = pFound;
    }
    ASSERT_NE(pPicture, nullptr);
    EXPECT_FALSE(pPicture->GetPictureFilePath().IsEmpty()) << "the document's store holds the file";
    // Half an inch by a quarter, its top-left corner where the page was clicked.
    POINT ptClick = {200, 150};
    m_pView->DeviceToLogicalPoints(&ptClick, 1);
    // Vertices 0 and 2 are opposite corners. 48 pixels become 512 units and 24 become 256, the
    // same factor both ways, so the picture keeps its proportions.
    EXPECT_EQ(pPicture->VertexPos(2).x - pPicture->VertexPos(0).x, 512);
    EXPECT_EQ(pPicture->VertexPos(2).y - pPicture->VertexPos(0).y, 256);
    // Two units of slack allow for rounding between device pixels and logical units.
    EXPECT_NEAR(pPicture->VertexPos(0).x, ptClick.x, 2);
    EXPECT_NEAR(pPicture->VertexPos(0).y, ptClick.y, 2);
}

TEST_F(EditCommandsTest, SolidsInsertTheirFileFromTheProgramFolder)
{
    // The names run from 35280 to 35293; the ids just outside, 35279 and 35294, give an empty
    // name.
    EXPECT_EQ(GetSolidFileName(35280), CString(u"SolidQVH\\ball.qvh"));
    EXPECT_EQ(GetSolidFileName(35293), CString(u"SolidQVH\\semiball.qvh"));
    EXPECT_TRUE(GetSolidFileName(35279).IsEmpty());
    EXPECT_TRUE(GetSolidFileName(35294).IsEmpty());
    // Without the solid's file the insertion says the file is missing; the range's two ends do
    // nothing.
    EXPECT_TRUE(Command(35279));
    EXPECT_TRUE(Command(35294));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(Command(35285));
    EXPECT_EQ(Boxes(), (std::vector<std::u16string>{u"文件不存在!"}));
    // The item stays enabled although its file is not there; the missing file is reported only
    // when the command runs.
    EXPECT_EQ(Update(35285).nEnabled, 1);
}

TEST_F(EditCommandsTest, CommandsWithoutAHandlerAreDisabled)
{
    for (UINT nCommand : {35723u, 35725u, 35250u, 35453u, 35455u, 35466u, 35471u, 35472u, 35473u, 35477u, 35479u,
                          35496u}) {
        SCOPED_TRACE(nCommand);
        // Asked with nothing selected and no tool armed.
        EXPECT_EQ(Update(nCommand).nEnabled, 0);
    }
}

TEST_F(EditCommandsTest, LabelScriptsToggleOnTheEditedLabel)
{
    EXPECT_EQ(Update(ID_CHEM_SUBSCRIPT).nEnabled, 0) << "no structure edits a label";
    // Reports an active label for whatever it is asked about, so selecting a structure is enough
    // to let the script commands work.
    class CLabels : public CTestBoards {
    public:
        BOOL HasActiveLabel(CDrawableObj*) override { return TRUE; }
    } labels;
    SetSelectCommandSite(&labels);
    CCDCollect structure;
    Select(&structure);
    EXPECT_TRUE(Command(ID_CHEM_SUBSCRIPT));
    // The first command goes from mode 1 to 3 and the second from 3 back to 1. The digit command
    // further down sets 4.
    EXPECT_EQ(m_site.nScriptMode, 3);
    EXPECT_EQ(Update(ID_CHEM_SUBSCRIPT).nChecked, 1);
    EXPECT_EQ(Update(ID_CHEM_SUPERSCRIPT).nChecked, 0);
    EXPECT_TRUE(Command(ID_CHEM_SUBSCRIPT));
    EXPECT_EQ(m_site.nScriptMode, 1);
    EXPECT_TRUE(Command(ID_CHEM_DIGIT_SUBSCRIPT));
    EXPECT_EQ(m_site.nScriptMode, 4);
    m_pView->GetSelectTool()->DeselectAll();
    // The replacement site is a local object, so the test's own site is put back before it goes
    // out of scope.
    SetSelectCommandSite(&m_boards);
}

// ---- Strokes, drawing mode, motion console, traces

TEST(StrokeTimer, TheIntervalFollowsTheSpeedAndASpeedOfZeroPlaysAtTheSlowest)
{
    // The interval is 1000 divided by the speed, rounded to the nearest whole number: 1000 / 7 =
    // 142.86 gives 143, 1000 / 3 = 333.3 gives 333 and 1000 / 255 = 3.92 gives 4. A speed below 1
    // counts as 1, which also keeps zero out of the division.
    static const std::pair<int, UINT> kCases[] = {{4, 250}, {1, 1000}, {0, 1000}, {-3, 1000},
                                                  {3, 333}, {7, 143}, {255, 4}};
    for (const auto& [nSpeed, nInterval] : kCases) {
        SCOPED_TRACE(nSpeed);
        EXPECT_EQ(GetStrokeTimerInterval(nSpeed), nInterval);
    }
}

TEST_F(EditCommandsTest, PlayingStrokesRunsTheTimerOverTheElementAndStopsItAgain)
{
    CPgCollect* pBoard = AddBoard({100, 300});
    // The first element has no entry in the family table, so it has no strokes and the command
    // must not start the timer.
    SelectElements(pBoard, {0});
    EXPECT_EQ(Update(ID_PLAY_STROKES).nEnabled, 0);
    EXPECT_TRUE(Command(ID_PLAY_STROKES));
    EXPECT_FALSE(m_pView->IsStrokeTimerRunning()) << "no strokes to play";
    m_pView->GetSelectTool()->DeselectAll();
    // SelectElements adds to this list, so without clearing it the first element would still be
    // reported as selected.
    m_boards.arrSelected.clear();
    m_boards.arrFamilies = {{pBoard->GetElement(1), kFamilyStrokeAnimation}};
    SelectElements(pBoard, {1});
    EXPECT_EQ(Update(ID_PLAY_STROKES).nEnabled, 1);
    EXPECT_TRUE(Command(ID_PLAY_STROKES));
    EXPECT_TRUE(m_pView->IsStrokeTimerRunning());
    EXPECT_EQ(m_pView->GetStrokeTimerId(), static_cast<int>(kStrokeTimerId));
    EXPECT_EQ(m_pView->GetStrokeElement(), pBoard->GetElement(1));
    EXPECT_EQ(Update(ID_PLAY_STROKES).nChecked, 1);

    // The same command stops the timer, and the id goes back to -1, the value it has while nothing
    // plays.
    EXPECT_TRUE(Command(ID_PLAY_STROKES));
    EXPECT_FALSE(m_pView->IsStrokeTimerRunning());
    EXPECT_EQ(m_pView->GetStrokeTimerId(), -1);
    // One reset and one finish in all: the earlier try on the element without strokes never
    // reached the site.
    EXPECT_EQ(m_site.arrCalls, (std::vector<std::string>{"reset", "finish"}));
    EXPECT_EQ(m_site.pStrokeElement, pBoard->GetElement(1));
    EXPECT_EQ(Update(ID_PLAY_STROKES).nChecked, 0);
}

TEST_F(EditCommandsTest, DrawingModeTogglesAndSwitchingItOnClearsTheSelection)
{
    CPgCollect* pBoard = AddBoard({100});
    // Sets the starting state outright, so the toggles below do not depend on the mode the tool
    // starts in.
    m_pView->GetSelectTool()->SetDrawingMode(FALSE);
    Select(pBoard);
    EXPECT_TRUE(Command(ID_DRAWING_MODE));
    EXPECT_TRUE(m_pView->GetSelectTool()->IsDrawingMode());
    EXPECT_EQ(m_pView->GetSelectTool()->GetSelectedCount(), 0);
    EXPECT_EQ(Update(ID_DRAWING_MODE).nChecked, 1);
    Select(pBoard);
    EXPECT_TRUE(Command(ID_DRAWING_MODE));
    EXPECT_FALSE(m_pView->GetSelectTool()->IsDrawingMode());
    // Switching the mode off leaves the selection alone; only switching it on clears it.
    EXPECT_EQ(m_pView->GetSelectTool()->GetSelectedCount(), 1);
    EXPECT_EQ(Update(ID_DRAWING_MODE).nChecked, 0);
}

TEST_F(EditCommandsTest, TheMotionConsoleItemIsDisabledOutsideTheSlides)
{
    EXPECT_EQ(Update(ID_SHOW_MOTION_CONSOLE).nEnabled, 1);
    m_pDoc->SetCurrentKind(2);
    EXPECT_EQ(Update(ID_SHOW_MOTION_CONSOLE).nEnabled, 0);
    EXPECT_EQ(Update(ID_SHOW_MOTION_CONSOLE).nChecked, 0);
    EXPECT_EQ(Update(ID_CREATE_OBJECT_ANIMATION).nEnabled, 0);
    // Puts the first kind back, so the tear-down finds the document as the set-up left it.
    m_pDoc->SetCurrentKind(1);
}

TEST_F(EditCommandsTest, AnimationSettingsResetTheAnchorPointInEveryCase)
{
    // Gives the anchor a real position first, so the reset can be seen. The point travels in the
    // message's lParam, with 10 in the low word as x and 20 in the high word as y.
    m_pView->SendMessage(kMsgSelectGeometryElement, 0, MAKELPARAM(10, 20));
    EXPECT_EQ(m_pView->GetAnchorPoint().x, 10);
    EXPECT_TRUE(Command(ID_ANIMATION_SETTINGS));
    EXPECT_EQ(m_pView->GetAnchorPoint().x, kNoAnchor);
    EXPECT_EQ(m_pView->GetAnchorPoint().y, kNoAnchor);
    EXPECT_TRUE(Boxes().empty()) << "no element: no dialog";
}

TEST_F(EditCommandsTest, ClearingTracesEmptiesTheTraceLayer)
{
    // The flag is raised by hand, so no traces have to be drawn for the command to have something
    // to clear.
    m_pView->SetTraceLayerInUse(1);
    EXPECT_TRUE(Command(ID_CLEAR_TRACES));
    EXPECT_EQ(m_pView->IsTraceLayerInUse(), 0);
}

TEST_F(EditCommandsTest, ShowAxesGivesTheSelectedBoardBothAxesOnce)
{
    CPgCollect* pBoard = AddBoard({100});
    EXPECT_EQ(Update(ID_SHOW_AXES).nEnabled, 0) << "no board selected";
    Select(pBoard);
    // Hidden first, so that the command itself has to be what shows the board.
    pBoard->SetShown(FALSE);
    EXPECT_EQ(Update(ID_SHOW_AXES).nEnabled, 1);
    EXPECT_EQ(Update(ID_ANALYTIC_PROPERTIES).nEnabled, 0) << "no element selected";
    EXPECT_TRUE(Command(ID_SHOW_AXES));
    EXPECT_TRUE(pBoard->IsShown());
    int nAxes = 0;
    for (CPgBase* pElement : pBoard->GetObjects())
        nAxes += pElement->GetClassTypeId() == CPgCoordAxisIF::kTypeId ? 1 : 0;
    EXPECT_EQ(nAxes, 2);
    // With both axes there the item is disabled, which keeps a second pair from being added
    // through the menu.
    EXPECT_EQ(Update(ID_SHOW_AXES).nEnabled, 0) << "both axes are there";
    EXPECT_TRUE(Boxes().empty());
}

} // namespace qlview_edit_commands_test
