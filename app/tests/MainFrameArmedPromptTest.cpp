// An armed table tool says in the status bar what to do next, until another tool takes over.
#include "app/MainFrame.h"

#include "app/tests/QLAppFixture.h"
#include "platform/ui/MFCStatusBar.h"
#include "platform/ui/WinMessages.h"
#include "view/ArmedPrompt.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace main_frame_armed_prompt_test {

class MainFrameArmedPromptTest : public qlapp_start_test::QLAppStart {};

TEST_F(MainFrameArmedPromptTest, TheInsertTableToolSaysWhatToDoUntilTheSelectionToolIsBack)
{
    CMainFrame& frame = StartFrame();
    auto* pView = dynamic_cast<CQLView*>(frame.GetActiveChildView());
    ASSERT_NE(pView, nullptr);
    // The insert-table dialog takes its proposed size.
    apptest::Host().QueueStep([] { ::PostMessageW(::GetActiveWindow(), WM_COMMAND, IDOK, 0); });
    pView->SendMessage(WM_COMMAND, 35457, 0);
    EXPECT_EQ(GetArmedPrompt(), 35457u);
    EXPECT_EQ(frame.GetStatusBar().GetPaneText(0), CString(u"在幻灯片上拖出表格的大小，或单击放置表格"));
    (void)pView->SetCurrentTool(pView->GetSelectTool(), 0);
    EXPECT_EQ(GetArmedPrompt(), 0u);
    EXPECT_EQ(frame.GetStatusBar().GetPaneText(0), CString(u"就绪"));
}

} // namespace main_frame_armed_prompt_test
