#include "view/QLViewObjectCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/DLLManager.h"
#include "framework/FormatRecord.h"
#include "platform/base/Path.h"
#include "framework/ObjCreate.h"
#include "framework/UndoElementContainer.h"
#include "graphics/FillEffect.h"
#include "graphics/GroupObj.h"
#include "graphics/LineAttr.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/WinUser.h"
#include "slides/PageInfo.h"
#include "text/TextEditObj.h"
#include "view/QLView.h"
#include "view/QLViewSites.h"
#include "view/SelectToolSites.h"
#include "view/tests/QLViewFormatFixture.h"

namespace qlview_object_commands_test {

using qlview_format_test::CFormatProbe;

// A picture takes neither text formats nor a place in the text flow of its own.
constexpr WORD kTypePicture = 9002;

// A table stand-in: the site writes down what reached which table.
class CRecordingTables : public CTableCommandSite {
public:
    void InsertColumn(CDrawableObj* pTable, BOOL bRight) override { Note(pTable, bRight ? "column right" : "column left"); }
    void InsertRow(CDrawableObj* pTable, BOOL bBelow) override { Note(pTable, bBelow ? "row below" : "row above"); }
    int AskInsertCells(CDrawableObj* pTable) override
    {
        Note(pTable, "ask cells");
        return nCellsChoice;
    }
    void InsertCells(CDrawableObj* pTable, int nChoice) override { Note(pTable, "cells " + std::to_string(nChoice)); }
    void DeleteRows(CDrawableObj* pTable) override { Note(pTable, "delete rows"); }
    void SelectPart(CDrawableObj* pTable, int nWhat) override { Note(pTable, "select " + std::to_string(nWhat)); }
    BOOL CanMerge(CDrawableObj*) override { return bCanMerge; }
    void Merge(CDrawableObj* pTable) override { Note(pTable, "merge"); }
    BOOL IsMergedBlockSelected(CDrawableObj*) override { return bMergedBlock; }
    void GetCurrentCellSpan(CDrawableObj*, int* pnRows, int* pnColumns) override
    {
        *pnRows = nSpanRows;
        *pnColumns = nSpanColumns;
    }
    BOOL AskSplit(CDrawableObj* pTable, int* pnRows, int* pnColumns) override
    {
        Note(pTable, "ask split " + std::to_string(*pnRows) + "x" + std::to_string(*pnColumns));
        return bSplitOk;
    }
    void Split(CDrawableObj* pTable, int nRows, int nColumns) override
    {
        Note(pTable, "split " + std::to_string(nRows) + "x" + std::to_string(nColumns));
    }
    BOOL HasHeaderRow(CDrawableObj*) override { return bHeaderRow; }
    BOOL IsHeaderRowRepeated(CDrawableObj*) override { return bHeaderRepeated; }
    void ApplyTableFormat(CDrawableObj* pTable, int nIndex) override { Note(pTable, "format " + std::to_string(nIndex)); }
    void Relayout(CDrawableObj* pTable) override { Note(pTable, "relayout"); }

    void Note(CDrawableObj* pTable, const std::string& strWhat)
    {
        arrCalls.push_back(strWhat);
        pLastTable = pTable;
    }
    std::vector<std::string> arrCalls;
    CDrawableObj* pLastTable = nullptr;
    int nCellsChoice = 1;
    BOOL bCanMerge = FALSE;
    BOOL bMergedBlock = FALSE;
    int nSpanRows = 1;
    int nSpanColumns = 1;
    BOOL bSplitOk = TRUE;
    BOOL bHeaderRow = FALSE;
    BOOL bHeaderRepeated = FALSE;
};

// The console, the show and the dialogs, answering as a test set.
class CRecordingSite : public CObjectCommandSite {
public:
    void StartMotions() override { arrCalls.push_back("start"); }
    void PauseMotions() override { arrCalls.push_back("pause"); }
    void ResumeMotions() override { arrCalls.push_back("resume"); }
    BOOL AreSelectedMotionsPaused() override { return bPaused; }
    double GetMotionSpeed() override { return dSpeed; }
    void SetMotionSpeed(double dValue) override { dSpeed = dValue; }
    BOOL GetSpeedBoxText(CString* pstrText) override
    {
        *pstrText = strSpeedBox;
        return TRUE;
    }
    void SetSpeedBoxText(const CString& strText) override { strSpeedBox = strText; }
    BOOL IsSpeedBoxFocused() override { return bSpeedFocused; }
    void GetMovedElements(std::vector<CDrawableObj*>* pElements) override { *pElements = arrMoved; }
    void ClearBoardSelection(CDrawableObj* pBoard) override { arrBoardSelection.push_back({pBoard, nullptr}); }
    void AddToBoardSelection(CDrawableObj* pBoard, CDrawableObj* pElement) override
    {
        arrBoardSelection.push_back({pBoard, pElement});
    }
    void StartShow(CQLView*, int nMode) override { arrShowModes.push_back(nMode); }
    BOOL EditBackground(CQLView*, SFillEffect* pFill) override
    {
        if (!bBackgroundOk)
            return FALSE;
        pFill->dwKind = MakeFillEffectKind(kFillEffectSolid);
        pFill->crColor2 = 0x123456;
        return TRUE;
    }

    BOOL GetMeasureUnits(CQLView*, int* pUnits) override
    {
        ++nUnitReads;
        pUnits[0] = arrUnits[0];
        pUnits[1] = arrUnits[1];
        return bHasUnits;
    }
    void SetMeasureUnits(CQLView*, const int*) override { ++nUnitWrites; }

    std::vector<std::string> arrCalls;
    BOOL bHasUnits = TRUE;
    int arrUnits[2] = {0x01020304, 0};
    int nUnitReads = 0;
    int nUnitWrites = 0;
    BOOL bPaused = FALSE;
    double dSpeed = 1.5;
    CString strSpeedBox;
    BOOL bSpeedFocused = FALSE;
    std::vector<CDrawableObj*> arrMoved;
    std::vector<std::pair<CDrawableObj*, CDrawableObj*>> arrBoardSelection;
    std::vector<int> arrShowModes;
    BOOL bBackgroundOk = TRUE;
};

// A probe whose state flags a test sets.
class CFlagProbe : public CFormatProbe {
public:
    explicit CFlagProbe(WORD wType) : CFormatProbe(wType) {}
    void PutInTextFlow() { m_nStateFlags |= kObjStateInTextFlow; }
    BOOL EditDrawingProperties() override
    {
        ++nPropertiesRuns;
        return bPropertiesChanged;
    }
    int nPropertiesRuns = 0;
    BOOL bPropertiesChanged = FALSE;
};

// A real group that a test puts into the text flow.
class CFlowGroup : public CGroupObj {
public:
    void PutInTextFlow() { m_nStateFlags |= kObjStateInTextFlow; }
};

// The motion-path editor of the test views writes down the path commands it gets.
class CRecordingPaths : public CViewMotionPaths {
public:
    void OnPathCommand(UINT nID) override { s_arrCommands.push_back(nID); }
    static inline std::vector<UINT> s_arrCommands;
};

std::unique_ptr<CViewMotionPaths> MakeRecordingPaths(CQLView*)
{
    return std::make_unique<CRecordingPaths>();
}

class ObjectCommandsTest : public qlview_format_test::FormatCommandTest {
protected:
    void SetUp() override
    {
        SetViewMotionPathsFactory(&MakeRecordingPaths);
        CRecordingPaths::s_arrCommands.clear();
        FormatCommandTest::SetUp();
        InstallViewCommandFamilyHandlers();
        SetTableCommandSite(&m_tables);
        SetObjectCommandSite(&m_site);
    }
    void TearDown() override
    {
        m_pView->GetSelectTool()->DeselectAll();
        SetObjectCommandSite(nullptr);
        SetTableCommandSite(nullptr);
        RemoveViewCommandFamilyHandlers();
        FormatCommandTest::TearDown();
        SetViewMotionPathsFactory(nullptr);
    }
    CRecordingTables m_tables;
    CRecordingSite m_site;
};

TEST_F(ObjectCommandsTest, TableCommandsReachOnlyASingleSelectedTable)
{
    CFormatProbe table(kTypeIdTable);
    CFormatProbe other(kTypeIdTable);
    Select(&table);
    Select(&other);
    for (UINT nID : {35458u, 35465u, 35467u, 35451u, 35484u}) {
        EXPECT_TRUE(Command(nID));
        EXPECT_EQ(Update(nID).nEnabled, 0) << nID;
    }
    EXPECT_TRUE(m_tables.arrCalls.empty());

    m_pView->GetSelectTool()->DeselectAll();
    Select(&table);
    static const struct {
        UINT nID;
        std::vector<std::string> arrCalls;
    } kCases[] = {{35458, {"column left", "relayout"}},  {35459, {"column right", "relayout"}},
                  {35460, {"row above", "relayout"}},    {35461, {"row below", "relayout"}},
                  {35462, {"ask cells", "cells 1", "relayout"}}, {35465, {"delete rows", "relayout"}},
                  {35469, {"select 2"}},                 {35487, {"format 3", "relayout"}}};
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.nID);
        m_tables.arrCalls.clear();
        EXPECT_EQ(Update(test.nID).nEnabled, 1);
        EXPECT_TRUE(Command(test.nID));
        EXPECT_EQ(m_tables.arrCalls, test.arrCalls);
        EXPECT_EQ(m_tables.pLastTable, &table);
    }
}

TEST_F(ObjectCommandsTest, CancelledTableDialogsAndUnmergeableSelectionsChangeNothing)
{
    CFormatProbe table(kTypeIdTable);
    Select(&table);
    m_tables.nCellsChoice = 255;
    EXPECT_TRUE(Command(35462));
    EXPECT_EQ(m_tables.arrCalls, std::vector<std::string>{"ask cells"});

    m_tables.arrCalls.clear();
    EXPECT_EQ(Update(35451).nEnabled, 0);
    EXPECT_TRUE(Command(35451));
    EXPECT_TRUE(m_tables.arrCalls.empty());
    m_tables.bCanMerge = TRUE;
    EXPECT_EQ(Update(35451).nEnabled, 1);
    EXPECT_TRUE(Command(35451));
    EXPECT_EQ(m_tables.arrCalls, (std::vector<std::string>{"merge", "relayout"}));
}

TEST_F(ObjectCommandsTest, SplittingPresetsTheCurrentCellsSpanAndASingleCellGetsTwoColumns)
{
    CFormatProbe table(kTypeIdTable);
    Select(&table);
    static const struct {
        int nRows;
        int nColumns;
        const char* pszAsked;
    } kCases[] = {{1, 1, "ask split 1x2"}, {3, 2, "ask split 3x2"}, {0, 0, "ask split 1x2"}, {2, 0, "ask split 2x1"}};
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.pszAsked);
        m_tables.arrCalls.clear();
        m_tables.nSpanRows = test.nRows;
        m_tables.nSpanColumns = test.nColumns;
        EXPECT_TRUE(Command(35452));
        ASSERT_FALSE(m_tables.arrCalls.empty());
        EXPECT_EQ(m_tables.arrCalls.front(), test.pszAsked);
    }
    m_tables.bSplitOk = FALSE;
    m_tables.arrCalls.clear();
    EXPECT_TRUE(Command(35452));
    EXPECT_EQ(m_tables.arrCalls.size(), 1u);
    m_tables.bMergedBlock = TRUE;
    EXPECT_EQ(Update(35452).nEnabled, 0);
}

TEST_F(ObjectCommandsTest, TheHeaderRowItemFollowsTheTable)
{
    auto ui = Update(35480);
    EXPECT_EQ(ui.nEnabled, 0);
    EXPECT_EQ(ui.nChecked, 0);
    CFormatProbe table(kTypeIdTable);
    Select(&table);
    EXPECT_EQ(Update(35480).nEnabled, 0);
    m_tables.bHeaderRow = TRUE;
    m_tables.bHeaderRepeated = TRUE;
    ui = Update(35480);
    EXPECT_EQ(ui.nEnabled, 1);
    EXPECT_EQ(ui.nChecked, 1);
    EXPECT_EQ(Update(35457).nEnabled, 0);   // insert table wants nothing selected
    EXPECT_EQ(Update(35478).nEnabled, 1);
    EXPECT_EQ(Update(35506).nChecked, 0);
}

TEST_F(ObjectCommandsTest, ArrangementUpdatesFollowTheSelection)
{
    CFlagProbe plain(kTypePicture);
    CFlagProbe flowing(kTypePicture);
    flowing.PutInTextFlow();
    CFlagProbe formula(31301);
    CFlagProbe table(kTypeIdTable);
    table.PutInTextFlow();
    CFlagProbe board(kTypeIdGeometryBoard);
    CFlagProbe placeholder(kTypeIdPlaceholder);
    CFlagProbe textBox(kTypeIdTextFrame);
    static const struct {
        UINT nID;
        int nExpected[7];   // plain, flowing, formula, table in flow, board, placeholder, text box
    } kCases[] = {
        {32790, {1, 0, 0, 0, 1, 1, 1}}, {32791, {0, 1, 0, 0, 0, 0, 0}}, {32793, {1, 0, 0, 0, 1, 1, 1}},
        {35253, {0, 0, 0, 0, 0, 0, 0}}, {33919, {0, 0, 0, 0, 0, 0, 0}}, {35252, {0, 0, 0, 0, 0, 0, 0}},
        {35297, {0, 0, 0, 0, 1, 0, 1}}, {35437, {0, 0, 0, 0, 1, 0, 0}},
    };
    CFlagProbe* arrObjects[] = {&plain, &flowing, &formula, &table, &board, &placeholder, &textBox};
    m_pView->GetSelectTool()->SetDrawingMode(FALSE);
    for (const auto& test : kCases) {
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(testing::Message() << test.nID << " object " << i);
            m_pView->GetSelectTool()->DeselectAll();
            Select(arrObjects[i]);
            EXPECT_EQ(Update(test.nID).nEnabled, test.nExpected[i]);
        }
    }
    // Drawing mode turns both text-flow commands off.
    m_pView->GetSelectTool()->DeselectAll();
    Select(&plain);
    m_pView->GetSelectTool()->SetDrawingMode(TRUE);
    EXPECT_EQ(Update(32790).nEnabled, 0);

    // Two objects align; they group unless one is in the text flow or a slide-layer object.
    Select(&textBox);
    EXPECT_EQ(Update(33919).nEnabled, 1);
    EXPECT_EQ(Update(35251).nEnabled, 1);
    Select(&placeholder);
    EXPECT_EQ(Update(35251).nEnabled, 0);
}

TEST_F(ObjectCommandsTest, UngroupIsOffForAGroupInTheTextFlow)
{
    CFlowGroup group;
    group.SetDocument(m_pDoc);
    Select(&group);
    EXPECT_EQ(Update(35252).nEnabled, 1);
    group.PutInTextFlow();
    EXPECT_EQ(Update(35252).nEnabled, 0);
    m_pView->GetSelectTool()->DeselectAll();
}

TEST_F(ObjectCommandsTest, BoardElementCommandsWantOneSelectedElement)
{
    class CBoards : public CSelectBoardSite {
    public:
        void GetSelectedElements(CDrawableObj*, std::vector<CDrawableObj*>* pElements) override { *pElements = arrElements; }
        std::vector<CDrawableObj*> arrElements;
    } boards;
    SetSelectBoardSite(&boards);
    CFlagProbe board(kTypeIdGeometryBoard);
    CFlagProbe point(kTypePicture);
    CFlagProbe line(kTypePicture);
    Select(&board);
    boards.arrElements = {&point};
    EXPECT_EQ(Update(35253).nEnabled, 1);
    EXPECT_EQ(Update(33919).nEnabled, 0);
    boards.arrElements = {&point, &line};
    EXPECT_EQ(Update(35253).nEnabled, 0);
    EXPECT_EQ(Update(33919).nEnabled, 1);
    m_pView->GetSelectTool()->DeselectAll();
    SetSelectBoardSite(nullptr);
}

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

    CFlagProbe alone(31301);
    m_pView->GetSelectTool()->DeselectAll();
    Select(&alone);
    EXPECT_TRUE(Command(32982));
    EXPECT_EQ(alone.nPropertiesRuns, 1);
    m_pView->GetSelectTool()->DeselectAll();
    formula.SetParent(nullptr);
    text.SetParent(nullptr);
}

TEST_F(ObjectCommandsTest, TheLineStyleSheetAppliesAWholeLineStyleToTheSelection)
{
    CTextRectObj* pBox = AddTextBox(u"x");
    ASSERT_NE(pBox, nullptr);
    pBox->GetLineAttr()->nWidth = 777;
    Select(pBox);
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
        void ApplyFormat(LPARAM lFormat) override { m_pApplied->push_back(*reinterpret_cast<const FORMATRECORD*>(lFormat)); }
        std::vector<FORMATRECORD>* m_pApplied;
    } probe(&arrApplied);
    m_pView->GetSelectTool()->DeselectAll();
    Select(&probe);
    CString strCaption;
    CHeadlessHost::Get().QueueStep([&strCaption] {
        CWnd::FromHandle(GetActiveWindow())->GetWindowText(strCaption);
        PostMessageW(GetActiveWindow(), WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(Command(35278));
    EXPECT_EQ(std::u16string(strCaption.GetString()), u"箭头属性");
    ASSERT_EQ(arrApplied.size(), 1u);
    EXPECT_EQ(arrApplied[0].nKind, kFormatArrows);
    EXPECT_EQ(arrApplied[0].nValue, 1);
    EXPECT_EQ(arrApplied[0].nValue2, 1);
}

TEST_F(ObjectCommandsTest, TheBackgroundGoesToTheCurrentPageOnOkOnly)
{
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

TEST_F(ObjectCommandsTest, TheShowStartsFromTheFirstSlideInModeTwoAfterTheNormalView)
{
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
    m_pDoc->GetDocData()->SetCurrentKind(kContainerSlides + 1);
    EXPECT_TRUE(Command(35545));
    EXPECT_EQ(slides.arrCommands, std::vector<UINT>{35542});
    EXPECT_EQ(m_site.arrShowModes, (std::vector<int>{2, 2}));
    SetViewCommandFamilyHandler(ViewCommandFamily::Slides, nullptr);
}

TEST_F(ObjectCommandsTest, PauseResumesWhenAllAreAlreadyPausedAndTheSpeedBoxIsReadAndShown)
{
    EXPECT_TRUE(Command(36622));
    m_site.bPaused = TRUE;
    EXPECT_TRUE(Command(36622));
    EXPECT_TRUE(Command(36619));
    EXPECT_EQ(m_site.arrCalls, (std::vector<std::string>{"pause", "resume", "start"}));

    EXPECT_EQ(Update(36623).nEnabled, 1);
    EXPECT_EQ(std::u16string(m_site.strSpeedBox.GetString()), u"1.50");
    m_site.strSpeedBox = u"2.25";
    EXPECT_TRUE(Command(36623));
    EXPECT_DOUBLE_EQ(m_site.dSpeed, 2.25);
    m_site.bSpeedFocused = TRUE;
    m_site.strSpeedBox = u"3";
    Update(36623);
    EXPECT_EQ(std::u16string(m_site.strSpeedBox.GetString()), u"3");
}

TEST_F(ObjectCommandsTest, VertexCommandsReachTheMotionPathEditor)
{
    EXPECT_TRUE(Command(36634));
    EXPECT_TRUE(Command(36647));
    EXPECT_EQ(CRecordingPaths::s_arrCommands, (std::vector<UINT>{36634, 36647}));
}

TEST_F(ObjectCommandsTest, MovingObjectsAreSelectedThroughTheirBoards)
{
    class CBoards : public CSelectBoardSite {
    public:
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

    EXPECT_TRUE(Command(42042));   // the second motion's element
    ASSERT_EQ(m_pView->GetSelectTool()->GetSelectedCount(), 1);
    EXPECT_EQ(m_pView->GetSelectTool()->GetSelected(0), &board);
    using Pick = std::pair<CDrawableObj*, CDrawableObj*>;
    EXPECT_EQ(m_site.arrBoardSelection, (std::vector<Pick>{{&board, nullptr}, {&board, &pointB}}));

    m_site.arrBoardSelection.clear();
    EXPECT_TRUE(Command(42040));
    EXPECT_EQ(m_site.arrBoardSelection,
              (std::vector<Pick>{{&board, nullptr}, {&board, &pointA}, {&board, &pointB}}));

    // An index past the running motions leaves the selection alone.
    m_site.arrBoardSelection.clear();
    EXPECT_TRUE(Command(42050));
    EXPECT_EQ(m_pView->GetSelectTool()->GetSelected(0), &board);
    EXPECT_TRUE(m_site.arrBoardSelection.empty());
    m_pView->GetSelectTool()->DeselectAll();
    SetSelectBoardSite(nullptr);
}

TEST_F(ObjectCommandsTest, TheUnitDialogOfTheDialogLibraryEditsTheDocumentsUnitsOnlyOnOk)
{
    m_site.bHasUnits = FALSE;
    EXPECT_TRUE(Command(38001));
    EXPECT_EQ(m_site.nUnitReads, 1);
    EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty()) << "no units: no dialog is bound";

    // The library in the program folder answers Cancel here: nothing is stored.
    const CString strBase = GetDLLManager()->GetBaseFolder();
    GetDLLManager()->SetBaseFolder(lumora::ProgramFolder() + u"/Lumora");
    m_site.bHasUnits = TRUE;
    const int nFailures = GetDLLManager()->GetFailureCount();
    EXPECT_TRUE(Command(38001));
    EXPECT_EQ(GetDLLManager()->GetFailureCount(), nFailures);
    EXPECT_EQ(m_site.nUnitWrites, 0);
    EXPECT_FALSE(m_pDoc->IsModified());
    GetDLLManager()->SetBaseFolder(strBase.GetString());
}

TEST_F(ObjectCommandsTest, SwitchesToggleAndShowTheirState)
{
    const BOOL bDashed = IsDashedFrameShown();
    EXPECT_TRUE(Command(35481));
    EXPECT_EQ(IsDashedFrameShown(), !bDashed);
    EXPECT_EQ(Update(35481).nChecked, bDashed ? 0 : 1);
    EXPECT_TRUE(Command(35481));
    EXPECT_EQ(IsDashedFrameShown(), bDashed);

    EXPECT_EQ(Update(38004).nChecked, 0);
    EXPECT_TRUE(Command(38004));
    EXPECT_EQ(Update(38004).nChecked, 1);
    EXPECT_TRUE(m_pView->IsSmartDrawingMenu());
    EXPECT_EQ(Update(35336).nEnabled, 0);   // no full-screen frame
}

} // namespace qlview_object_commands_test
