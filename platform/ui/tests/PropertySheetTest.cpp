/*
 * Runs property sheets without a user and counts the calls their pages get, to fix when OnApply,
 * OnReset and OnSetActive happen. CCountingPage marks itself modified as it opens, which is what
 * enables the Apply button. Steps are queued before DoModal because it blocks until a button or
 * key ends the sheet; the counters are read in the steps and after it returns. The final test
 * opens no window and looks only at what AddPage does to a page.
 */
#include <gtest/gtest.h>

#include "platform/ui/PropertySheet.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

constexpr UINT kIdcValue = 1101;

// The pages are given the address of what this returns, so the templates are statics that outlive
// them. Both are built on the first call, and any number but 1 gives the second.
const CDialogTemplate& PageTemplate(int n)
{
    static const CDialogTemplate t1 = [] {
        CDialogTemplate d(u"常规", 160, 60, WS_CHILD | DS_SETFONT);
        d.AddEdit(kIdcValue, 7, 7, 60, 14);
        return d;
    }();
    static const CDialogTemplate t2 = [] {
        CDialogTemplate d(u"高级", 150, 80, WS_CHILD | DS_SETFONT);
        d.AddCheckBox(u"启用", kIdcValue, 7, 7, 60, 10);
        return d;
    }();
    return n == 1 ? t1 : t2;
}

class CCountingPage : public CPropertyPage {
public:
    explicit CCountingPage(int n) : CPropertyPage(&PageTemplate(n)) {}
    int m_nApply = 0;
    int m_nReset = 0;
    int m_nSetActive = 0;
    BOOL OnInitDialog() override
    {
        CPropertyPage::OnInitDialog();
        // Comes after the base class has set the page up, and makes the sheet offer Apply without
        // an edit.
        SetModified(TRUE);
        return TRUE;
    }
    BOOL OnSetActive() override
    {
        ++m_nSetActive;
        return CPropertyPage::OnSetActive();
    }
    BOOL OnApply() override
    {
        ++m_nApply;
        return CPropertyPage::OnApply();
    }
    void OnReset() override { ++m_nReset; }
};

class PropertySheetTest : public UiTest {};

TEST_F(PropertySheetTest, ApplyCallsBothPagesOnceAndOkEndsTheSheet)
{
    CCountingPage page1(1), page2(2);
    CPropertySheet sheet(u"属性");
    sheet.AddPage(&page1);
    sheet.AddPage(&page2);
    auto& host = CHeadlessHost::Get();
    // Shows the second page. A page that was never shown is not applied, so without this its count
    // would stay 0.
    host.QueueStep([&] { EXPECT_TRUE(sheet.SetActivePage(1)); });
    host.QueueStep([&] {
        HWND hApply = ::GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW);
        ASSERT_TRUE(::IsWindowEnabled(hApply));
        // The click is queued rather than sent, so it is handled after this step has returned.
        host.QueueClickCenter(hApply);
    });
    host.QueueStep([&] {
        EXPECT_EQ(page1.m_nApply, 1);
        EXPECT_EQ(page2.m_nApply, 1);
        // Applied, nothing is modified any more.
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW)));
        host.QueueClickCenter(::GetDlgItem(sheet.m_hWnd, IDOK));
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // One call came from Apply and one from OK, which applies again although nothing is modified
    // any more.
    EXPECT_EQ(page1.m_nApply, 2);
    EXPECT_EQ(page2.m_nApply, 2);
    EXPECT_EQ(page1.m_nReset, 0);
    EXPECT_EQ(page2.m_nSetActive, 1);
}

TEST_F(PropertySheetTest, CancelCallsNoApplyHandler)
{
    CCountingPage page1(1), page2(2);
    CPropertySheet sheet(u"属性");
    sheet.AddPage(&page1);
    sheet.AddPage(&page2);
    auto& host = CHeadlessHost::Get();
    host.QueueStep([&] { sheet.SetActivePage(1); });
    host.QueueStep([&] { host.QueueClickCenter(::GetDlgItem(sheet.m_hWnd, IDCANCEL)); });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(page1.m_nApply, 0);
    EXPECT_EQ(page2.m_nApply, 0);
    // Both pages were shown, so each is told once to drop its changes.
    EXPECT_EQ(page1.m_nReset, 1);
    EXPECT_EQ(page2.m_nReset, 1);
}

TEST_F(PropertySheetTest, ASheetWithoutPagesOpensWithItsButtonsAndOkEndsIt)
{
    CPropertySheet sheet(u"");
    auto& host = CHeadlessHost::Get();
    // Taken down while the sheet is open, since its window is gone once DoModal returns.
    BOOL bHasOk = FALSE, bHasCancel = FALSE;
    CRect rcSheet;
    host.QueueStep([&] {
        bHasOk = ::IsWindow(::GetDlgItem(sheet.m_hWnd, IDOK));
        bHasCancel = ::IsWindow(::GetDlgItem(sheet.m_hWnd, IDCANCEL));
        ::GetWindowRect(sheet.m_hWnd, &rcSheet);
        EXPECT_EQ(sheet.GetActivePage(), nullptr);
        host.QueueClickCenter(::GetDlgItem(sheet.m_hWnd, IDOK));
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(bHasOk);
    EXPECT_TRUE(bHasCancel);
    EXPECT_GT(rcSheet.Width(), 0);
    EXPECT_GT(rcSheet.Height(), 0);
}

TEST_F(PropertySheetTest, OnlyPagesThatWereShownAreAppliedAndTheStartPageComesFirst)
{
    CCountingPage page1(1), page2(2);
    // The last argument is the index of the start page, so page1 is never shown in this test.
    CPropertySheet sheet(u"属性", nullptr, 1);
    // Must be set before DoModal, which creates the buttons.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&page1);
    sheet.AddPage(&page2);
    auto& host = CHeadlessHost::Get();
    host.QueueStep([&] {
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        EXPECT_EQ(::GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW), nullptr);
    });
    host.QueueKey(VK_RETURN);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(page1.m_nApply, 0);
    EXPECT_EQ(page2.m_nApply, 1);
}

} // namespace

namespace {

TEST(PropertySheetModule, PagesThatNameNoModuleTakeTheSheetsAndOthersKeepTheirOwn)
{
    // These handles are only compared and never used to load anything, so made-up values will do.
    const HINSTANCE hSheetModule = reinterpret_cast<HINSTANCE>(0x7000);
    const HINSTANCE hPageModule = reinterpret_cast<HINSTANCE>(0x8000);
    CPropertySheet sheet(u"表");
    sheet.m_psh.hInstance = hSheetModule;
    CPropertyPage plain(300), own(301);
    own.m_hTemplateInstance = hPageModule;
    // AddPage fills in the sheet's module where a page has none; a handle already set, as in own,
    // must survive.
    sheet.AddPage(&plain);
    sheet.AddPage(&own);
    EXPECT_EQ(plain.m_hTemplateInstance, hSheetModule);
    EXPECT_EQ(own.m_hTemplateInstance, hPageModule);
}

} // namespace
