// A property page run alone as a modal dialog: it opens from its own template under its
// caption, OK commits it as a sheet's OK would (a failed check or apply keeps it open), Cancel
// resets it.
#include <gtest/gtest.h>

#include "platform/ui/PropertyPageDialog.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace property_page_dialog_test {
namespace {

constexpr UINT kIdcCount = 1201;

const CDialogTemplate& CountTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"计数", 120, 40, WS_CHILD | DS_SETFONT);
        d.AddEdit(kIdcCount, 7, 7, 60, 14);
        return d;
    }();
    return t;
}

// Takes a count from 1 to 9; the edit is read when it loses the focus, as the element pages do.
class CCountPage : public CPropertyPage {
public:
    CCountPage() : CPropertyPage(&CountTemplate()) {}
    int m_nCount = 3;
    int m_nTyped = 0;
    int m_nApply = 0;
    int m_nReset = 0;
    BOOL m_bRefuseApply = FALSE;
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, kIdcCount, m_nCount);
        DDV_MinMaxInt(pDX, m_nCount, 1, 9);
    }
    BOOL OnApply() override
    {
        ++m_nApply;
        return m_bRefuseApply ? FALSE : CPropertyPage::OnApply();
    }
    void OnReset() override { ++m_nReset; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == EN_KILLFOCUS && LOWORD(wParam) == kIdcCount)
            m_nTyped = static_cast<int>(GetDlgItemInt(kIdcCount, nullptr, TRUE));
        return CPropertyPage::OnCommand(wParam, lParam);
    }
};

class PropertyPageDialogTest : public UiTest {
protected:
    static HWND Frame() { return ::GetActiveWindow(); }
    static void Press(UINT nID) { ::SendMessageW(Frame(), WM_COMMAND, nID, 0); }
};

TEST_F(PropertyPageDialogTest, OpensFromThePagesTemplateAndOkCommitsWhatWasTyped)
{
    CCountPage page;
    auto& host = CHeadlessHost::Get();
    WCHAR szCaption[32] = {};
    BOOL bOk = FALSE, bCancel = FALSE, bFocusInPage = FALSE;
    host.QueueStep([&] {
        ::GetWindowTextW(Frame(), szCaption, 32);
        bOk = ::IsWindow(::GetDlgItem(Frame(), IDOK));
        bCancel = ::IsWindow(::GetDlgItem(Frame(), IDCANCEL));
        bFocusInPage = ::GetFocus() == page.GetDlgItem(kIdcCount)->m_hWnd;
        page.SetDlgItemText(kIdcCount, u"7");
    });
    // Enter leaves the focus where it was: the page still reads its field before it commits.
    host.QueueKey(VK_RETURN);
    EXPECT_EQ(RunPropertyPageModal(page), IDOK);
    EXPECT_EQ(CString(szCaption), CString(u"计数"));
    EXPECT_TRUE(bOk);
    EXPECT_TRUE(bCancel);
    EXPECT_TRUE(bFocusInPage);
    EXPECT_EQ(page.m_nCount, 7);
    EXPECT_EQ(page.m_nTyped, 7);
    EXPECT_EQ(page.m_nApply, 1);
    EXPECT_EQ(page.m_nReset, 0);
    EXPECT_EQ(page.m_hWnd, nullptr);
}

TEST_F(PropertyPageDialogTest, AFailedCheckOrApplyKeepsItOpenAndCancelResetsThePage)
{
    CCountPage page;
    page.m_bRefuseApply = TRUE;
    auto& host = CHeadlessHost::Get();
    bool bOpenAfterCheck = false, bOpenAfterApply = false;
    host.QueueStep([&] {
        page.SetDlgItemText(kIdcCount, u"12");
        Press(IDOK);
    });
    host.QueueStep([&] {
        bOpenAfterCheck = page.m_hWnd != nullptr && page.m_nApply == 0;
        page.SetDlgItemText(kIdcCount, u"4");
        Press(IDOK);
    });
    host.QueueStep([&] {
        bOpenAfterApply = page.m_hWnd != nullptr && page.m_nApply == 1;
        Press(IDCANCEL);
    });
    EXPECT_EQ(RunPropertyPageModal(page), IDCANCEL);
    EXPECT_TRUE(bOpenAfterCheck);
    EXPECT_TRUE(bOpenAfterApply);
    EXPECT_EQ(page.m_nReset, 1);
}

TEST_F(PropertyPageDialogTest, APageWithoutATemplateAnswersMinusOne)
{
    CPropertyPage page(0xFFF1);
    EXPECT_EQ(RunPropertyPageModal(page), -1);
}

} // namespace
} // namespace property_page_dialog_test
