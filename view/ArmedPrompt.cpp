/*
 * Sends a command's id to the main window as its status bar message and remembers it in one
 * global, so that ending a prompt can tell whether one shows.
 */
#include "view/ArmedPrompt.h"

#include "platform/ui/AppIds.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/Wnd.h"

namespace armed_prompt {
// The command whose prompt the status bar shows for an armed tool.
UINT g_nShown = 0;

void SetMessage(UINT nID)
{
    CWnd* pMain = AfxGetMainWnd();
    if (pMain != nullptr && pMain->GetSafeHwnd() != nullptr)
        pMain->SendMessage(WM_SETMESSAGESTRING, nID);
}
} // namespace armed_prompt

void ShowArmedPrompt(UINT nCommand)
{
    armed_prompt::g_nShown = nCommand;
    armed_prompt::SetMessage(nCommand);
}

void EndArmedPrompt()
{
    // With nothing armed, the status bar keeps whatever message it has.
    if (armed_prompt::g_nShown == 0)
        return;
    armed_prompt::g_nShown = 0;
    armed_prompt::SetMessage(AFX_IDS_IDLEMESSAGE);
}

UINT GetArmedPrompt() { return armed_prompt::g_nShown; }
