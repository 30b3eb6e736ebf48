#pragma once
// What the application gives the editing view's own command handlers: the runs of the
// dialogs and windows that live in the application shell.
// FIXME: the frame's combo services, the colour gallery, the formula style, insert-table and
// insert-object dialogs and the motion console bind their answers here when they land; until
// then they keep the view's plain answers.

#include "view/QLViewCommandMap.h"

class CAppViewCommandServices : public CViewCommandServices {
public:
    void RunPrintPreview(CQLView* pView) override;
};

// Puts the application's services in place for the views (null-safe to call again), and takes
// them away.
void InstallAppViewCommandServices();
void RemoveAppViewCommandServices();
