/*
 * Makes the effects of a command readable to a test. The recording classes answer questions from
 * public fields that a test sets beforehand and append actions to vectors that it compares
 * afterwards, so the order of calls is checked too. The fixture owns both sites, registers them
 * once the base fixture is up and takes them out before it goes down. The path editor is created
 * through a factory instead, so its record is static and is emptied in SetUp.
 */
#pragma once
// The object commands' tests: an editing view on one slide with the view's command families
// installed, and sites that stand for the tables, the motion console, the show and the dialogs
// and write down what reached them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Pg/shapes/MotionList.h"
#include "framework/ObjCreate.h"
#include "framework/UndoElementContainer.h"
#include "graphics/FillEffect.h"
#include "graphics/GroupObj.h"
#include "view/QLView.h"
#include "view/QLViewObjectCommands.h"
#include "view/QLViewSites.h"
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
    // The question is noted before it is answered, so a cancelled dialog still leaves "ask cells"
    // in the record.
    int AskInsertCells(CDrawableObj* pTable) override
    {
        Note(pTable, "ask cells");
        return nCellsChoice;
    }
    void InsertCells(CDrawableObj* pTable, int nChoice) override { Note(pTable, "cells " + std::to_string(nChoice)); }
    void DeleteRows(CDrawableObj* pTable) override { Note(pTable, "delete rows"); }
    // Yes-or-no queries like this one leave no note. A test can therefore call Update before
    // Command and still compare arrCalls with the exact list of actions.
    BOOL SelectionSpansEveryLine(CDrawableObj*, BOOL) override { return bSpansEveryLine; }
    void SelectPart(CDrawableObj* pTable, int nWhat) override { Note(pTable, "select " + std::to_string(nWhat)); }
    BOOL CanMerge(CDrawableObj*) override { return bCanMerge; }
    void Merge(CDrawableObj* pTable) override { Note(pTable, "merge"); }
    BOOL IsMergedBlockSelected(CDrawableObj*) override { return bMergedBlock; }
    void GetCurrentCellSpan(CDrawableObj*, int* pnRows, int* pnColumns) override
    {
        *pnRows = nSpanRows;
        *pnColumns = nSpanColumns;
    }
    // Records the counts the dialog would open with and leaves them as they came in. A preset of
    // one row and two columns is noted as "ask split 1x2".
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

    // The texts pile up until a test clears arrCalls, but only the latest table is kept. Clearing
    // arrCalls does not reset pLastTable.
    void Note(CDrawableObj* pTable, const std::string& strWhat)
    {
        arrCalls.push_back(strWhat);
        pLastTable = pTable;
    }
    std::vector<std::string> arrCalls;
    CDrawableObj* pLastTable = nullptr;
    // The default 1 lets the insertion go ahead as "cells 1"; a test sets 255 for a cancelled
    // dialog.
    int nCellsChoice = 1;
    BOOL bCanMerge = FALSE;
    // TRUE makes the delete-rows command remove the table object itself instead of calling
    // DeleteRows.
    BOOL bSpansEveryLine = FALSE;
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
    void ReadMotionCommandState(PgMotionCommandState* pState) override { *pState = motionState; }
    double GetMotionSpeed() override { return dSpeed; }
    // Writes the field that GetMotionSpeed returns, so a test reads the speed a command has set
    // straight from dSpeed.
    void SetMotionSpeed(double dValue) override { dSpeed = dValue; }
    BOOL GetSpeedBoxText(CString* pstrText) override
    {
        *pstrText = strSpeedBox;
        return TRUE;
    }
    // Shares strSpeedBox with GetSpeedBoxText: a test types into the box by setting the field and
    // sees what the view displayed by reading it.
    void SetSpeedBoxText(const CString& strText) override { strSpeedBox = strText; }
    BOOL IsSpeedBoxFocused() override { return bSpeedFocused; }
    void GetMovedElements(std::vector<CDrawableObj*>* pElements) override { *pElements = arrMoved; }
    // A null element marks the clearing. Clearing and adding thus share one list, and a test can
    // check that the clearing came first.
    void ClearBoardSelection(CDrawableObj* pBoard) override { arrBoardSelection.push_back({pBoard, nullptr}); }
    void AddToBoardSelection(CDrawableObj* pBoard, CDrawableObj* pElement) override
    {
        arrBoardSelection.push_back({pBoard, pElement});
    }
    void StartShow(CQLView*, int nMode) override { arrShowModes.push_back(nMode); }
    // Cancel returns before the fill is touched. On OK the fill becomes solid with crColor2
    // 0x123456, the value tests look for on the pages.
    BOOL EditBackground(CQLView*, SFillEffect* pFill) override
    {
        if (!bBackgroundOk)
            return FALSE;
        pFill->dwKind = MakeFillEffectKind(kFillEffectSolid);
        pFill->crColor2 = 0x123456;
        return TRUE;
    }

    // Counts the read even when it returns FALSE, so a test can tell that the command asked and
    // then stopped.
    BOOL GetMeasureUnits(CQLView*, int* pUnits) override
    {
        ++nUnitReads;
        pUnits[0] = arrUnits[0];
        pUnits[1] = arrUnits[1];
        return bHasUnits;
    }
    // Only the number of writes is kept, not the units, which is enough to show that a cancelled
    // dialog stores nothing.
    void SetMeasureUnits(CQLView*, const int*) override { ++nUnitWrites; }

    std::vector<std::string> arrCalls;
    BOOL bHasUnits = TRUE;
    int arrUnits[2] = {0x01020304, 0};
    int nUnitReads = 0;
    int nUnitWrites = 0;
    BOOL bPaused = FALSE;
    PgMotionCommandState motionState;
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
    // Sets the bit and leaves the other state flags alone. No method here clears it, so a test
    // that needs both states checks the one outside the flow first.
    void PutInTextFlow() { m_nStateFlags |= kObjStateInTextFlow; }
    // Counts the call on the object that received it, which shows whether a command went to the
    // selected object or to another one. The result is FALSE unless a test sets
    // bPropertiesChanged.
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
    // Static because the factory hands the editor over and the tests keep no pointer to it. It is
    // shared by all instances and outlives a single test, hence the clearing in SetUp.
    static inline std::vector<UINT> s_arrCommands;
};

inline std::unique_ptr<CViewMotionPaths> MakeRecordingPaths(CQLView*)
{
    return std::make_unique<CRecordingPaths>();
}

class ObjectCommandsTest : public qlview_format_test::FormatCommandTest {
protected:
    void SetUp() override
    {
        // Has to come before the base SetUp, so that a view created there already gets the
        // recording editor.
        SetViewMotionPathsFactory(&MakeRecordingPaths);
        CRecordingPaths::s_arrCommands.clear();
        FormatCommandTest::SetUp();
        InstallViewCommandFamilyHandlers();
        SetTableCommandSite(&m_tables);
        SetObjectCommandSite(&m_site);
    }
    // Undoes SetUp roughly backwards. The selection is emptied while the view still exists, and
    // the sites are unregistered before m_tables and m_site are destroyed with the fixture.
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

} // namespace qlview_object_commands_test
