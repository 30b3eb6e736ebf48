#pragma once
// What the application gives the editing view's own command handlers: the runs of the
// dialogs and windows that live in the application shell.
// FIXME: the chemistry tools bind their answers here when they land; until then they keep the
// view's plain answers. The motion console's commands answer through the view's object
// command site (view/QLViewObjectCommands.h).

#include "view/QLViewCommandMap.h"

class CAppViewCommandServices : public CViewCommandServices {
public:
    // The frame's zoom box; 1000 when nothing is chosen in it.
    int GetChosenZoom(BOOL bPageBrowse) override;
    // The selection of the table bar's line kind or width box.
    int GetChosenLineEntry(UINT nBoxId) override;
    // The colour last chosen on the colour buttons of the command.
    BOOL GetGalleryColour(UINT nID, COLORREF* pColour) override;
    // The insert-table dialog on the counts; TRUE on OK with the counts it chose.
    BOOL AskTableSize(CQLView* pView, int* pnRows, int* pnColumns) override;
    void RunPrintPreview(CQLView* pView) override;
    // The formula style dialog over the program's style table and the document's switch.
    BOOL EditFormulaStyles(CQLView* pView, CDocData* pData) override;
    // No OLE server is registered here, so no object can be created: the view reports it.
    CDrawableObj* InsertOleObject(CQLView* pView, BOOL* pbFailed) override;
};

// Puts the application's services in place for the views (null-safe to call again), and takes
// them away.
void InstallAppViewCommandServices();
void RemoveAppViewCommandServices();
