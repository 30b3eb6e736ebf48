#pragma once
// What the application gives the editing view's own command handlers: the runs of the
// dialogs and windows that live in the application shell.
// FIXME: the frame's combo services, the colour gallery, the formula style and insert-table
// dialogs and the motion console bind their answers here when they land; until then they keep
// the view's plain answers.

#include "view/QLViewCommandMap.h"

class CAppViewCommandServices : public CViewCommandServices {
public:
    void RunPrintPreview(CQLView* pView) override;
    // No OLE server is registered here, so no object can be created: the view reports it.
    CDrawableObj* InsertOleObject(CQLView* pView, BOOL* pbFailed) override;
};

// Puts the application's services in place for the views (null-safe to call again), and takes
// them away.
void InstallAppViewCommandServices();
void RemoveAppViewCommandServices();
