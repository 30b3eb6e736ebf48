/*
 * Runs the modal group name dialog from opening to closing on the headless host.
 * RunGroupNameDialog returns only when the dialog has ended, so each test first queues a step that
 * finds the dialog as the active window, sets the name and queues the key or click that closes it.
 * The result tells OK from Cancel, and the caller's buffer changes only on OK.
 */
#include "graphics/PageGroupDlg.h"

#include <cstring>

#include "graphics/PropertyPageIds.h"
#include "graphics/tests/PropertyPageTestSupport.h"

namespace page_group_test {

using pagetest::Host;

class PageGroupDlgTest : public pagetest::PageTest {};

TEST_F(PageGroupDlgTest, OkCopiesTheEditedNameBack)
{
    WCHAR szName[kGroupNameLength] = u"第一组";
    Host().QueueStep([&] {
        HWND hDlg = ::GetActiveWindow();
        EXPECT_EQ(pagetest::ItemText(hDlg, IDC_GROUP_NAME), CString(u"第一组"));
        ::SetDlgItemTextW(hDlg, IDC_GROUP_NAME, u"复习");
        // Enter ends the dialog while the edit still has the focus.
        ::SetFocus(::GetDlgItem(hDlg, IDC_GROUP_NAME));
        Host().QueueKey(VK_RETURN);
    });
    EXPECT_TRUE(RunGroupNameDialog(szName));
    EXPECT_EQ(CString(szName), CString(u"复习"));
}

TEST_F(PageGroupDlgTest, CancelLeavesTheNameAlone)
{
    WCHAR szName[kGroupNameLength] = u"第一组";
    Host().QueueStep([&] {
        HWND hDlg = ::GetActiveWindow();
        ::SetDlgItemTextW(hDlg, IDC_GROUP_NAME, u"别的");
        Host().QueueClickCenter(::GetDlgItem(hDlg, IDCANCEL));
    });
    EXPECT_FALSE(RunGroupNameDialog(szName));
    EXPECT_EQ(CString(szName), CString(u"第一组"));
}

TEST_F(PageGroupDlgTest, ALongNameIsCutTo126Units)
{
    WCHAR szName[kGroupNameLength] = {};
    CString strLong;
    for (int i = 0; i < 140; ++i)
        strLong += u"字";
    // The step captures strLong by reference, which holds because it runs inside
    // RunGroupNameDialog, while this test's locals still exist.
    Host().QueueStep([&] {
        HWND hDlg = ::GetActiveWindow();
        ::SetDlgItemTextW(hDlg, IDC_GROUP_NAME, strLong);
        Host().QueueClickCenter(::GetDlgItem(hDlg, IDOK));
    });
    EXPECT_TRUE(RunGroupNameDialog(szName));
    EXPECT_EQ(std::char_traits<WCHAR>::length(szName), 126u);
}

} // namespace page_group_test
