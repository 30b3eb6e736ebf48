// The toolbar spin box: steps within its range with its decimals, a text that is no number
// steps from 0, each step sends the box's command to the main window, and the range is kept
// by copies and saved toolbars.
#include "app/ToolbarSpinEditBoxButton.h"

#include <memory>

#include "app/tests/AppTestSupport.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MFCToolBar.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinApp.h"

namespace toolbar_spin_test {

constexpr UINT kIdSpeed = 36623;

// Stands in as the main window and counts the commands a step sends. A command posted by a control
// carries its window handle in lParam, so asking for zero there leaves the edit box's own change
// notifications out of the count.
class CCommandCounter : public CWnd {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kIdSpeed && lParam == 0)
            ++m_nCommands;
        return TRUE;
    }
    int m_nCommands = 0;
};

class ToolbarSpinEditBoxButtonTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_pApp = std::make_unique<CWinApp>();
        ASSERT_TRUE(m_main.CreateEx(0, AfxRegisterWndClass(0), u"main", WS_POPUP, CRect(0, 0, 400, 100), nullptr, 0));
        m_pApp->m_pMainWnd = &m_main;
        ASSERT_TRUE(m_bar.CreateEx(&m_main, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 508));
        CToolbarSpinEditBoxButton button(kIdSpeed, -1, ES_AUTOHSCROLL, 70);
        // The upper limit comes first here, whereas GetRange hands the lower limit back first.
        button.SetRange(10000, -10000, 0.25, 2);
        m_bar.InsertButton(button);
        m_bar.AdjustLayout();
        // The local button ends with SetUp, so the tests work on the one the bar holds. The cast
        // also proves that the bar kept the derived type.
        m_pButton = dynamic_cast<CToolbarSpinEditBoxButton*>(m_bar.GetButton(0));
        ASSERT_NE(m_pButton, nullptr);
        ASSERT_NE(m_pButton->GetEditBox(), nullptr);
    }
    // The bar goes before its parent window, and the application lets go of the main window before
    // that window is destroyed.
    void TearDown() override
    {
        m_bar.DestroyWindow();
        m_pApp->m_pMainWnd = nullptr;
        m_main.DestroyWindow();
        m_pApp.reset();
        AppTest::TearDown();
    }
    // Puts the text in the edit box, steps once and returns what the box then shows. A negative
    // delta raises the number and a positive one lowers it.
    CString StepFrom(LPCWSTR pszText, int iDelta)
    {
        m_pButton->GetEditBox()->SetWindowText(pszText);
        m_pButton->GetSpinButton().Step(iDelta);
        CString str;
        m_pButton->GetEditBox()->GetWindowText(str);
        return str;
    }

    std::unique_ptr<CWinApp> m_pApp;
    CCommandCounter m_main;
    CMFCToolBar m_bar;
    CToolbarSpinEditBoxButton* m_pButton = nullptr;
};

TEST_F(ToolbarSpinEditBoxButtonTest, StepsStayInTheRangeWithTheirDecimalsAndSendTheCommand)
{
    struct Case {
        const char16_t* pszFrom;
        int iDelta;
        const char16_t* pszTo;
    };
    // From 9999.9 a step up would give 10000.15, which is held at 10000.00. From -10000 a step
    // down stays put but is still rewritten with two decimals. Text without a number counts as 0,
    // giving 0.25 or -0.25.
    const Case kCases[] = {
        {u"1", -1, u"1.25"},           {u"1", 1, u"0.75"},        {u"9999.9", -1, u"10000.00"},
        {u"-10000", 1, u"-10000.00"}, {u"abc", -1, u"0.25"},      {u"", 1, u"-0.25"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(StepFrom(c.pszFrom, c.iDelta), CString(c.pszTo)) << Utf16ToUtf8(CString(c.pszFrom));
    // One command per case, so a step stopped at a limit sends its command too.
    EXPECT_EQ(m_main.m_nCommands, static_cast<int>(std::size(kCases)));
}

TEST_F(ToolbarSpinEditBoxButtonTest, TheUpDownControlIsTheEditsBuddyAndItsArrowKeyStepsTheNumber)
{
    CToolbarSpinButtonCtrl& spin = m_pButton->GetSpinButton();
    ASSERT_NE(spin.GetSafeHwnd(), nullptr);
    EXPECT_EQ(spin.GetBuddy(), m_pButton->GetEditBox());
    EXPECT_EQ(spin.GetDlgCtrlID(), static_cast<int>(kIdSpeed));
    m_pButton->GetEditBox()->SetWindowText(u"2");
    // The up arrow acts like a step of -1: 2 becomes 2.25.
    spin.SendMessage(WM_KEYDOWN, VK_UP, 0);
    CString str;
    m_pButton->GetEditBox()->GetWindowText(str);
    EXPECT_EQ(str, CString(u"2.25"));
    EXPECT_EQ(m_main.m_nCommands, 1);
    const CRect rcBorder = m_pButton->GetBorderRect();
    CRect rcSpin;
    spin.GetWindowRect(&rcSpin);
    // The spin control ends one pixel inside the button's right border.
    EXPECT_EQ(rcBorder.right, rcSpin.right + 1);
}

TEST(ToolbarSpinEditBoxButton, TheRangeIsCopiedAndStoredAfterTheEditBoxData)
{
    CToolbarSpinEditBoxButton button(kIdSpeed, -1, ES_AUTOHSCROLL, 70);
    button.SetRange(5, -3, 0.5, 1);
    CMemFile file;
    {
        // The inner block ends the storing archive, which flushes its buffer into the file before
        // the rewind and the load below.
        CArchive ar(&file, CArchive::store);
        LumoraWriteToolBarButton(ar, button);
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    std::unique_ptr<CMFCToolBarButton> pRead(LumoraReadToolBarButton(ar));
    auto* pSpin = dynamic_cast<CToolbarSpinEditBoxButton*>(pRead.get());
    ASSERT_NE(pSpin, nullptr);
    double dMin = 0, dMax = 0, dStep = 0;
    int nDecimals = 0;
    pSpin->GetRange(dMin, dMax, dStep, nDecimals);
    EXPECT_EQ(dMin, -3);
    EXPECT_EQ(dMax, 5);
    EXPECT_EQ(dStep, 0.5);
    EXPECT_EQ(nDecimals, 1);
    // Clone returns a new object that the caller must free.
    std::unique_ptr<CMFCToolBarButton> pCopy(pSpin->Clone());
    dynamic_cast<CToolbarSpinEditBoxButton*>(pCopy.get())->GetRange(dMin, dMax, dStep, nDecimals);
    EXPECT_EQ(dMax, 5);
}

} // namespace toolbar_spin_test
