// The media start prompt and the master rename prompt.
#include <gtest/gtest.h>

#include "app/DlgRenameMasterPair.h"
#include "app/MediaStartPrompt.h"
#include "app/tests/AppTestSupport.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

namespace slide_prompts_test {

using apptest::Host;

// Drives modal prompts from within: the steps and keys are queued with the host first, then the
// prompt is opened and runs them in its own message loop. The call returns only when a queued step
// or key has closed the prompt, and the test then checks its result and what the steps noted down.
class SlidePromptsTest : public apptest::AppTest {};

TEST_F(SlidePromptsTest, TheMediaPromptAnswersByItsButtonAndEveryWayOutCancels)
{
    struct Case {
        const char* pszName;
        UINT nMessage;
        WPARAM wParam;
        int nResult;
    };
    const Case kCases[] = {
        {"automatically", WM_COMMAND, IDOK, kMediaStartAutomatic},
        {"on click", WM_COMMAND, kIdcMediaTipOnClick, kMediaStartOnClick},
        {"cancel", WM_COMMAND, IDCANCEL, kMediaStartCancelled},
        {"close box", WM_SYSCOMMAND, SC_CLOSE, kMediaStartCancelled},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        CString strCaption;
        // Queued before the call, which blocks until the prompt closes. The locals captured by
        // reference are still alive then, as the step runs inside that call.
        Host().QueueStep([&] {
            HWND hDlg = GetActiveWindow();
            WCHAR szCaption[32] = {};
            GetWindowTextW(hDlg, szCaption, 32);
            strCaption = szCaption;
            PostMessageW(hDlg, c.nMessage, c.wParam, 0);
        });
        EXPECT_EQ(AskMediaStart(nullptr), c.nResult);
        EXPECT_EQ(strCaption, CString(u"媒体播放提示"));
    }
    Host().QueueKey(VK_ESCAPE);
    EXPECT_EQ(AskMediaStart(nullptr), kMediaStartCancelled);
}

TEST_F(SlidePromptsTest, TheRenamePromptOpensOnTheSelectedNameAndTakesAtMost256Units)
{
    CDlgRenameMasterPair dlg;
    dlg.m_strName = u"默认设计模板";
    bool bFocusInName = false;
    int nSelStart = -1, nSelEnd = -1;
    // Reads focus and selection before the queued typing changes them. The default name has six
    // characters, so a full selection runs from 0 to 6.
    Host().QueueStep([&] {
        HWND hDlg = GetActiveWindow();
        HWND hEdit = GetDlgItem(hDlg, kIdcMasterPairName);
        bFocusInName = GetFocus() == hEdit;
        DWORD dwStart = 0, dwEnd = 0;
        SendMessageW(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
        nSelStart = static_cast<int>(dwStart);
        nSelEnd = static_cast<int>(dwEnd);
    });
    // 300 characters are more than the field takes, so the length read after OK shows the limit at
    // work. Had the typing been added to the old name, the first character would still be the old
    // one.
    Host().QueueText(CString(u'名', 300).GetString());
    Host().QueueStep([&] { PostMessageW(GetActiveWindow(), WM_COMMAND, IDOK, 0); });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(bFocusInName);
    EXPECT_EQ(nSelStart, 0);
    EXPECT_EQ(nSelEnd, 6);
    EXPECT_EQ(dlg.m_strName.GetLength(), kMasterPairNameLimit);
    EXPECT_EQ(dlg.m_strName[0], u'名') << "the typing replaced the selected name";
}

} // namespace slide_prompts_test
