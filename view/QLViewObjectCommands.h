#pragma once
// The editing view's object commands: relays of the table commands to the one selected
// table, the enabling of the arrangement commands, the line style and arrow dialogs, an
// object's drawing properties, the page background, the slide show start, the motion console
// and the selection of moving objects, the measure units and the smart drawing menu. Each
// handler checks the selection and forwards; the work belongs to the objects and to the
// subsystems reached through the sites below.

#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"
#include "view/QLViewCommandMap.h"

class CDrawableObj;
struct PgMotionCommandState;
struct SFillEffect;


// The program-wide switch that shows the dashed frames of tables (command 35481).
BOOL IsDashedFrameShown();
void SetDashedFrameShown(BOOL bShown);
// The table tool mode that the commands 35478 and 35506 switch (0 off, 1 the table pen, 2 the
// eraser); the tables read it and Esc in a table ends it.
int GetTableToolMode();
void SetTableToolMode(int nMode);

// The table operations the commands forward to the selected table; the tables bind them with
// their dialogs and property sheet. Deleting the whole table is the view's own.
class CTableCommandSite {
public:
    virtual ~CTableCommandSite() = default;
    virtual void InsertColumn(CDrawableObj* /*pTable*/, BOOL /*bRight*/) {}
    virtual void InsertRow(CDrawableObj* /*pTable*/, BOOL /*bBelow*/) {}
    // The insert-cells dialog: the choice, or 255 when cancelled.
    virtual int AskInsertCells(CDrawableObj* /*pTable*/) { return 255; }
    virtual void InsertCells(CDrawableObj* /*pTable*/, int /*nChoice*/) {}
    // Whether the selected cells reach every column (bRows: every row), so that deleting the
    // columns (rows) deletes the whole table.
    virtual BOOL SelectionSpansEveryLine(CDrawableObj* /*pTable*/, BOOL /*bRows*/) { return FALSE; }
    virtual void DeleteColumns(CDrawableObj* /*pTable*/) {}
    virtual void DeleteRows(CDrawableObj* /*pTable*/) {}
    // nWhat: 0 the table, 1 the column, 2 the row, 3 the cell.
    virtual void SelectPart(CDrawableObj* /*pTable*/, int /*nWhat*/) {}
    virtual BOOL CanMerge(CDrawableObj* /*pTable*/) { return FALSE; }
    virtual void Merge(CDrawableObj* /*pTable*/) {}
    // Whether the table's selection is one merged block (which cannot be split further).
    virtual BOOL IsMergedBlockSelected(CDrawableObj* /*pTable*/) { return FALSE; }
    // The rows and columns the current cell spans.
    virtual void GetCurrentCellSpan(CDrawableObj* /*pTable*/, int* pnRows, int* pnColumns)
    {
        *pnRows = 1;
        *pnColumns = 1;
    }
    // The split dialog with the preset counts; TRUE on OK with the chosen ones.
    virtual BOOL AskSplit(CDrawableObj* /*pTable*/, int* /*pnRows*/, int* /*pnColumns*/) { return FALSE; }
    virtual void Split(CDrawableObj* /*pTable*/, int /*nRows*/, int /*nColumns*/) {}
    virtual void DistributeRows(CDrawableObj* /*pTable*/) {}
    virtual void DistributeColumns(CDrawableObj* /*pTable*/) {}
    virtual BOOL HasHeaderRow(CDrawableObj* /*pTable*/) { return FALSE; }
    virtual BOOL IsHeaderRowRepeated(CDrawableObj* /*pTable*/) { return FALSE; }
    virtual void ToggleHeaderRowRepeat(CDrawableObj* /*pTable*/) {}
    virtual void ShowProperties(CDrawableObj* /*pTable*/) {}
    virtual void ApplyTableFormat(CDrawableObj* /*pTable*/, int /*nIndex*/) {}
    // RecomputeCellLayouts, then RecalcLayout.
    virtual void Relayout(CDrawableObj* /*pTable*/) {}
};
CTableCommandSite* GetTableCommandSite();
void SetTableCommandSite(CTableCommandSite* pSite);

// The motion console of the geometry shapes, the slide show and the dialogs the commands run.
// The motion commands work on the motion console's list (Pg/shapes/MotionList.h).
// FIXME: the toolbar's speed box binds its text when the geometry toolbar lands.
class CObjectCommandSite {
public:
    virtual ~CObjectCommandSite() = default;
    // 36619 start, 36620 stop, 36621 reverse, 36622 pause, of the selected elements' motions.
    virtual void StartMotions();
    virtual void StopMotions();
    virtual void ReverseMotions();
    virtual void PauseMotions();
    virtual void ResumeMotions();
    virtual BOOL AreSelectedMotionsPaused();
    // The motion commands' state as the console last computed it (target, start, stop,
    // reverse, pause bits, speed and whether the speed can be set).
    virtual void ReadMotionCommandState(PgMotionCommandState* pState);
    virtual double GetMotionSpeed();
    virtual void SetMotionSpeed(double dSpeed);
    // The toolbar's speed box.
    virtual BOOL GetSpeedBoxText(CString* /*pstrText*/) { return FALSE; }
    virtual void SetSpeedBoxText(const CString& /*strText*/) {}
    virtual BOOL IsSpeedBoxFocused() { return FALSE; }
    // The running motions' moved elements, in the console's order.
    virtual void GetMovedElements(std::vector<CDrawableObj*>* pElements);
    // A board's own element selection.
    virtual void ClearBoardSelection(CDrawableObj* pBoard);
    virtual void AddToBoardSelection(CDrawableObj* pBoard, CDrawableObj* pElement);
    // The slide show from the first slide (mode 2) in the full-screen show window.
    virtual void StartShow(CQLView* pView, int nMode);
    // The fill effects dialog over a copy of the page's background; TRUE on OK.
    virtual BOOL EditBackground(CQLView* pView, SFillEffect* pFill);
    // The document's two measure-unit words (number, angle, length and area format bytes,
    // then four bytes the dialog does not use); FALSE when the document keeps none.
    virtual BOOL GetMeasureUnits(CQLView* pView, int* pUnits);
    virtual void SetMeasureUnits(CQLView* pView, const int* pUnits);
};
CObjectCommandSite* GetObjectCommandSite();
void SetObjectCommandSite(CObjectCommandSite* pSite);

class CViewObjectCommands : public CViewCommandFamilyHandler {
public:
    BOOL HasCommand(UINT nID) override;
    BOOL OnCommand(CQLView* pView, UINT nID) override;
    BOOL OnUpdate(CQLView* pView, CCmdUI* pCmdUI) override;

    // The one selected table, or null.
    static CDrawableObj* GetSingleTable(CQLView* pView);
    // (QLViewObjectCommandsTable.cpp)
    static BOOL IsTableCommand(UINT nID);
    static void RunTableCommand(CQLView* pView, UINT nID);
    static BOOL UpdateTableCommand(CQLView* pView, CCmdUI* pCmdUI);
    // The selection tool becomes current and deletes the table as its one selected object.
    static void DeleteWholeTable(CQLView* pView, CDrawableObj* pTable);
    // (QLViewObjectCommandsArrange.cpp)
    static BOOL UpdateArrangement(CQLView* pView, CCmdUI* pCmdUI);
    // (QLViewObjectCommandsLines.cpp)
    static void EditLineStyle(CQLView* pView);
    static void EditArrows(CQLView* pView);
    // (QLViewObjectCommandsMotion.cpp)
    static void RunMotionCommand(CQLView* pView, UINT nID);
    // The motion-path manager's vertex commands (36634..36647).
    static BOOL IsPathVertexCommand(UINT nID);
    static void RunPathVertexCommand(CQLView* pView, UINT nID);
    static void ReadMotionSpeed();
    static void UpdateMotionSpeed(CCmdUI* pCmdUI);
    // 36617 target, 36619 start, 36620 stop, 36621 reverse, 36622 pause from the console state.
    static BOOL UpdateMotionCommand(CCmdUI* pCmdUI);
    static void SelectMovingObjects(CQLView* pView, UINT nID);

    // The dialog library's measure-unit dialog over the document's units, bound on first use.
    static void EditMeasureUnits(CQLView* pView);
    static void EditDrawingProperties(CQLView* pView);
    static void StartShowFromFirstSlide(CQLView* pView);
    static void EditPageBackground(CQLView* pView);
    static void ToggleDashedFrames(CQLView* pView);
};
CViewObjectCommands* GetViewObjectCommands();
