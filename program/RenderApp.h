#pragma once
// The application object of the headless render: the editor's start-up without the single
// instance hand-over, the recovery copies, the auto-save and the shown frame, so that a render
// never reaches into a running editor; then every document of the options is rendered and
// the application ends with the render's result.

#include <iosfwd>

#include "app/QLApp.h"
#include "program/ProgramOptions.h"

class CRenderApp : public CQLApp {
public:
    CRenderApp(const RenderOptions& options, std::ostream& out, std::ostream& err,
               CShellWindows* pWindows = nullptr);

    BOOL InitInstance() override;
    int ExitInstance() override;
    // A render opens documents to read them, not for the user to come back to: the user's
    // recent files stay as they were.
    void AddToRecentFileList(LPCWSTR /*pszPathName*/) override {}
    // The start-up steps of the render alone, after which documents open through the
    // templates; FALSE when one failed.
    BOOL StartForRender();

private:
    RenderOptions m_options;
    std::ostream& m_out;
    std::ostream& m_err;
    int m_nRenderResult = 1;
};
