#pragma once
// What the page views and the main frame learn from the show windows: whether the show window
// is up, whether a show runs inside a view, the show's input while the pen is not busy, and
// the ink-colour button of the show's popup menu.

#include "app/MainFrame.h"
#include "view/PageView.h"

class CShowPageViewShell : public CPageViewShell {
public:
    BOOL IsShowWindowVisible() override;
    BOOL IsShowRunningInView(CPageView* pView) override;
};

class CShowMainFrameServices : public CMainFrameServices {
public:
    BOOL IsShowWindowVisible() override;
    // The pen draws or the show's menu is open: only commands go to the show's filter then.
    BOOL IsShowRunning() override;
    BOOL TranslateShowInput(MSG* pMsg) override;
    void AdjustPopupMenu(CMFCPopupMenu* pMenuPopup) override;
};

// Installs both for the program's run; FALSE takes them out again.
void BindShowWindowShells(BOOL bBind);
