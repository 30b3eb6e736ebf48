#pragma once
// The application object of the show: on a display the editor starts on the document and
// plays its show full screen at the first idle moment, and ends when the show has ended;
// without a display the render's start-up is followed by the headless show of the document.

#include <iosfwd>

#include "app/QLApp.h"
#include "program/ProgramOptions.h"

enum class ShowScreen { Display, Headless };

class CShowApp : public CQLApp {
public:
    CShowApp(const ShowOptions& options, ShowScreen screen, std::ostream& out, std::ostream& err,
             CShellWindows* pWindows = nullptr);

    BOOL InitInstance() override;
    int ExitInstance() override;
    // A show opens documents to read them, not for the user to come back to: the user's
    // recent files stay as they were.
    void AddToRecentFileList(LPCWSTR /*pszPathName*/) override {}
    BOOL OnIdle(LONG lCount) override;

private:
    BOOL StartHeadless();

    ShowOptions m_options;
    ShowScreen m_screen;
    std::ostream& m_out;
    std::ostream& m_err;
    int m_nShowResult = 1;
    BOOL m_bShowStarted = FALSE;
};
