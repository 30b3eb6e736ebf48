#pragma once
// The application object of the editor: the editor's own start-up and message loop, and,
// when a screenshot is asked for, the main window written as a PNG at the first idle moment
// after it is shown, after which the editor ends as if the user had closed it.

#include <string>

#include "app/QLApp.h"

class CEditorApp : public CQLApp {
public:
    explicit CEditorApp(std::string strScreenshot = {}, CShellWindows* pWindows = nullptr);

    BOOL OnIdle(LONG lCount) override;

private:
    BOOL TakeScreenshot();

    std::string m_strScreenshot;
    BOOL m_bScreenshotTaken = FALSE;
};

constexpr int kScreenshotFailedExitCode = 1;
