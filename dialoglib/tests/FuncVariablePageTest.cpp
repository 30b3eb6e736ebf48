// The function variable page in a sheet of the test's own, with the library's templates and
// texts and an evaluator of the test's.

#include "dialoglib/FuncVariablePage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "dialoglib/HostCallbacks.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "platform/base/Module.h"
#include "platform/base/Resource.h"
#include "platform/base/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinUser.h"

extern "C" void SetEEFunc(EEFUNC pfnEvaluator);
extern "C" int KRVDLGSetEnumPgVarFunc(ENUMPGVARFUNC pfnEnumerator);

namespace {

// Its address is what matters: the page must hand this same pointer back in arrVarObjects.
int g_nBoardVariable = 0;

// Offers one variable named "t", which makes it entry 0 in the row's list, and passes on the
// callback's result.
int EnumOneVariable(void*, ENUMPGVARITEMFUNC pfnItem, void* pUser)
{
    PGVARPARAM info;
    info.pVariable = &g_nBoardVariable;
    const CString strName = u"t";
    return pfnItem(&info, &strName, pUser);
}

void EvaluateFine(FUNCVARPARAM* pRecord)
{
    pRecord->nOk = 1;
    // Four units are "=", the space, "6" and the terminator.
    std::memcpy(pRecord->szText, u"= 6", 4 * sizeof(WCHAR));
}

class FuncVariablePageTest : public OrvaneHeadlessTest {
protected:
    void SetUp() override
    {
        OrvaneHeadlessTest::SetUp();
        AfxSetResourceHandle(m_hOrvane);
        KRVDLGSetEnumPgVarFunc(&EnumOneVariable);
        SetEEFunc(&EvaluateFine);
    }
    void TearDown() override
    {
        // Cleared before the base class tears down, so the resource handle does not go on naming
        // this fixture's library.
        AfxSetResourceHandle(nullptr);
        OrvaneHeadlessTest::TearDown();
    }
    // Runs the page in a sheet; fnStep acts while it is open, then OK is pressed.
    INT_PTR Run(const std::function<void(HWND)>& fnStep)
    {
        CPropertySheet sheet(u"函数变量");
        sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
        m_page.SetData(nullptr, nullptr);
        sheet.AddPage(&m_page);
        // Both steps hold references to locals of Run, which is sound because DoModal returns only
        // after the sheet has closed. The page's window is looked up when the step runs, since it
        // does not exist yet at this point.
        Host().QueueStep([&] { fnStep(m_page.GetSafeHwnd()); });
        Host().QueueStep([&] { sheet.PressButton(PSBTN_OK); });
        return sheet.DoModal();
    }
    static CString Text(HWND hPage, int nID)
    {
        // Holds 1023 characters and a terminator, enough to read back the 1020-character formula
        // whole.
        WCHAR sz[1024] = {};
        ::GetDlgItemTextW(hPage, nID, sz, 1024);
        return CString(sz);
    }
    // Sends the notification by hand, with the control's number in the low word and the code in
    // the high word. Setting a selection by message does not notify the parent, so without this
    // the page would not learn of it.
    static void Notify(HWND hPage, int nID, UINT nCode)
    {
        ::SendMessageW(hPage, WM_COMMAND, MAKEWPARAM(nID, nCode), reinterpret_cast<LPARAM>(::GetDlgItem(hPage, nID)));
    }

    CFuncVariablePage m_page;
};

TEST_F(FuncVariablePageTest, CountEnablesRowsAndSetsTheScrollBar)
{
    // Each flag starts at the opposite of what is expected, so a step that never ran fails the
    // test.
    BOOL bFourthEnabled = TRUE, bBarVisible = TRUE, bWideBarVisible = FALSE;
    SCROLLINFO si{};
    CString strLimit, strFirstLabel;
    ASSERT_EQ(Run([&](HWND hPage) {
        strLimit = Text(hPage, 44004);
        ::SetDlgItemTextW(hPage, 44051, u"3");
        // 44250 is the first row, so 44253 is the fourth: a count of 3 leaves it disabled and
        // needs no scroll bar. The 30 typed next is held to the limit of 26.
        bFourthEnabled = ::IsWindowEnabled(::GetDlgItem(hPage, 44253));
        bBarVisible = ::IsWindowVisible(::GetDlgItem(hPage, 44350));
        ::SetDlgItemTextW(hPage, 44051, u"30");
        bWideBarVisible = ::IsWindowVisible(::GetDlgItem(hPage, 44350));
        // GetScrollInfo needs the structure's size and the mask of wanted fields filled in
        // beforehand.
        si.cbSize = sizeof(si);
        si.fMask = SIF_ALL;
        ::GetScrollInfo(::GetDlgItem(hPage, 44350), SB_CTL, &si);
        ::SendMessageW(hPage, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 25), reinterpret_cast<LPARAM>(::GetDlgItem(hPage, 44350)));
        // The names run x, y, z and then from a. Dragging to 25 stops at 25 - 4 + 1 = 22, and 22
        // is 19 letters past a, which is t; the four rows then show t, u, v and w.
        strFirstLabel = Text(hPage, 44000);
    }), IDOK);
    EXPECT_EQ(strLimit, CString(u"个 (最多26个)"));
    EXPECT_FALSE(bFourthEnabled);
    EXPECT_FALSE(bBarVisible);
    EXPECT_TRUE(bWideBarVisible);
    EXPECT_EQ(m_page.GetRecord().nCount, 26);
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, 25);
    EXPECT_EQ(si.nPage, 4u);
    // The first visible variable runs up to 22: "w" is the last.
    EXPECT_EQ(strFirstLabel, CString(u"t = "));
}

TEST_F(FuncVariablePageTest, RowTextBindsAConstantAndAnEntryBindsTheVariable)
{
    CString strShown;
    ASSERT_EQ(Run([&](HWND hPage) {
        ::SetDlgItemTextW(hPage, 44051, u"2");
        // Dropping the list selection first makes the row's text count as a typed number. Leaving
        // the row binds it: 2.5 is kept as the value and shown with three decimals.
        const HWND hFirst = ::GetDlgItem(hPage, 44250);
        ::SendMessageW(hFirst, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        ::SetWindowTextW(hFirst, u"2.5");
        Notify(hPage, 44250, CBN_KILLFOCUS);
        strShown = Text(hPage, 44250);
        ::SendMessageW(::GetDlgItem(hPage, 44251), CB_SETCURSEL, 0, 0);
        // Entry 0 is the "t" from EnumOneVariable, so this row is bound to its object, whereas the
        // constant in the first row leaves its object null.
        Notify(hPage, 44251, CBN_KILLFOCUS);
    }), IDOK);
    EXPECT_EQ(strShown, CString(u"2.500"));
    EXPECT_EQ(m_page.GetRecord().arrValues[0], 2.5);
    EXPECT_EQ(m_page.GetRecord().arrVarObjects[0], nullptr);
    EXPECT_EQ(static_cast<void*>(m_page.GetRecord().arrVarObjects[1]), &g_nBoardVariable);
}

TEST_F(FuncVariablePageTest, FunctionListInsertsAtTheSavedCaretUnlessTheFormulaIsFull)
{
    CString strFormula;
    ASSERT_EQ(Run([&](HWND hPage) {
        // The caret stands after "x+", and losing the focus makes the page remember it. The two
        // list choices together add just "sin(x)" there, with the "1" staying behind it.
        const HWND hEdit = ::GetDlgItem(hPage, 44050);
        ::SetWindowTextW(hEdit, u"x+1");
        ::SendMessageW(hEdit, EM_SETSEL, 2, 2);
        Notify(hPage, 44050, EN_KILLFOCUS);
        ::SendMessageW(::GetDlgItem(hPage, 44300), LB_SETCURSEL, 5, 0);
        Notify(hPage, 44300, LBN_SELCHANGE);
        ::SendMessageW(::GetDlgItem(hPage, 44300), LB_SETCURSEL, 0, 0);
        Notify(hPage, 44300, LBN_SELCHANGE);
        strFormula = Text(hPage, 44050);
    }), IDOK);
    EXPECT_EQ(strFormula, CString(u"x+sin(x)+1"));

    // Too long to take another function: the choice is dropped whole, and the text is neither cut
    // nor partly extended.
    const CString strFull(u'a', 1020);
    ASSERT_EQ(Run([&](HWND hPage) {
        ::SetDlgItemTextW(hPage, 44050, strFull.GetString());
        Notify(hPage, 44050, EN_KILLFOCUS);
        ::SendMessageW(::GetDlgItem(hPage, 44300), LB_SETCURSEL, 5, 0);
        Notify(hPage, 44300, LBN_SELCHANGE);
        strFormula = Text(hPage, 44050);
    }), IDOK);
    EXPECT_EQ(strFormula, strFull);
    EXPECT_EQ(CString(m_page.GetRecord().szFormula), strFull);
}

TEST_F(FuncVariablePageTest, EvaluationNamesTheVariablesInUseAndNeedsAnEvaluator)
{
    CString strMessage;
    ASSERT_EQ(Run([&](HWND hPage) {
        ::SetDlgItemTextW(hPage, 44051, u"3");
        Notify(hPage, 44101, BN_CLICKED);
        strMessage = Text(hPage, 44052);
    }), IDOK);
    EXPECT_EQ(strMessage, CString(u"= 6"));
    // A count of 3 names the first three variables, with a space after each one, the last
    // included.
    EXPECT_EQ(CString(m_page.GetRecord().szVariables), CString(u"x y z "));
    EXPECT_EQ(m_page.GetRecord().nOk, 1);

    SetEEFunc(nullptr);
    // Without an evaluator the page must return 0 before touching its record, so the copy is
    // compared byte for byte.
    const FUNCVARPARAM before = m_page.GetRecord();
    EXPECT_EQ(m_page.Evaluate(), 0);
    EXPECT_EQ(std::memcmp(&before, &m_page.GetRecord(), sizeof(FUNCVARPARAM)), 0);
}

} // namespace
