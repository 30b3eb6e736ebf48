// The vertical form's property page, its sheet with the validation loop, and the cell dialog.

#include "formula/PageMathTableDlg.h"

#include <gtest/gtest.h>

#include "formula/DlgMathGrid.h"
#include "formula/GPMathTableIF.h"
#include "formula/MathTableSheet.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/tests/PropertyPageTestSupport.h"
#include "platform/ui/SpinButton.h"

namespace page_math_table_test {

using pagetest::Host;

CString ItemText(HWND hDlg, UINT nID)
{
    WCHAR szText[256] = {};
    ::GetDlgItemTextW(hDlg, static_cast<int>(nID), szText, 256);
    return CString(szText);
}

// Setting the text of an edit notifies its dialog as a keystroke does, which is why the record can
// be checked straight after a call without moving the focus.
void Type(HWND hDlg, UINT nID, LPCWSTR pszText)
{
    ::SetDlgItemTextW(hDlg, static_cast<int>(nID), pszText);
}

// The focus leaves the edit for another control of the dialog.
void Leave(HWND hDlg, UINT nFrom, UINT nTo)
{
    ::SetFocus(::GetDlgItem(hDlg, static_cast<int>(nFrom)));
    ::SetFocus(::GetDlgItem(hDlg, static_cast<int>(nTo)));
}

void Click(HWND hDlg, UINT nID)
{
    ::SendMessageW(::GetDlgItem(hDlg, static_cast<int>(nID)), BM_CLICK, 0, 0);
}

// Only a window already attached to a CWnd object is found here; the result is null when the
// active window is something other than the sheet, so callers assert it first.
CAttribSheetDlg* OpenSheet()
{
    return dynamic_cast<CAttribSheetDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
}

class PageMathTableDlgTest : public pagetest::PageTest {
protected:
    // The pages edit this record through a pointer, so the tests read results from it directly.
    // Its defaults matter: cell width 600, ordinaryDivision 1, an empty expression and a rule
    // width of 25.
    MATHTABLEATTR m_attr;
};

TEST_F(PageMathTableDlgTest, EditsTheRecordLiveAndReformatsOnFocusLoss)
{
    CPageMathTableDlg page;
    page.Attach(&m_attr);
    CreatePage(page, IDD_PAGE_MATH_TABLE);
    const HWND h = page.m_hWnd;
    // The record holds hundredths of a millimetre: 600 shows as 6.00 and a typed 7.25 becomes 725.
    EXPECT_EQ(ItemText(h, IDC_MATH_CELL_WIDTH), CString(u"6.00 毫米"));

    Type(h, IDC_MATH_CELL_WIDTH, u"7.25");
    EXPECT_EQ(m_attr.cellWidth, 725);
    Type(h, IDC_MATH_EXPRESSION, u"1 2 + 3");
    // The record drops the blanks at once, while the edit keeps them until a focus loss.
    EXPECT_EQ(std::string(m_attr.expression), "12+3");
    EXPECT_EQ(ItemText(h, IDC_MATH_EXPRESSION), CString(u"1 2 + 3"));
    Leave(h, IDC_MATH_CELL_WIDTH, IDC_MATH_CELL_HEIGHT);
    EXPECT_EQ(ItemText(h, IDC_MATH_CELL_WIDTH), CString(u"7.25 毫米"));
    // The focus left the width edit, yet the expression is rewritten too: a focus loss in one
    // field reformats others as well.
    EXPECT_EQ(ItemText(h, IDC_MATH_EXPRESSION), CString(u"12+3"));
    EXPECT_EQ(m_attr.cellWidth, 725);

    // A decimals value beyond the range is kept as typed and shown clamped.
    Type(h, IDC_MATH_EXTRA_DECIMALS, u"9");
    Leave(h, IDC_MATH_CELL_HEIGHT, IDC_MATH_SPACING_X);
    EXPECT_EQ(m_attr.extraDecimals, 9);
    // The default record allows no extra decimals, so 9 is shown as 0; the clamping touches the
    // text and not the stored value.
    EXPECT_EQ(ItemText(h, IDC_MATH_EXTRA_DECIMALS), CString(u"0 位"));

    // "法式除法" stores the bracket flag inverted; the digits' frame goes to its byte.
    Click(h, IDC_MATH_FRENCH_DIVISION);
    EXPECT_EQ(m_attr.ordinaryDivision, 0);
    Click(h, 44150);
    EXPECT_EQ(m_attr.classFlags.showOperandFrame, 0);

    page.RestoreRecord();
    EXPECT_EQ(m_attr.cellWidth, 600);
    EXPECT_EQ(m_attr.ordinaryDivision, 1);
    EXPECT_EQ(m_attr.expression[0], 0);
}

TEST_F(PageMathTableDlgTest, WithoutARecordEveryControlIsDisabledAndTheFrenchBoxOnlyForDivisions)
{
    CPageMathTableDlg empty;
    CreatePage(empty, IDD_PAGE_MATH_TABLE);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(empty.m_hWnd, IDC_MATH_EXPRESSION)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(empty.m_hWnd, 44164)));

    m_attr.operationKind = kMathKindAddition;
    CPageMathTableDlg page;
    page.Attach(&m_attr);
    CreatePage(page, IDD_PAGE_MATH_TABLE);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page.m_hWnd, IDC_MATH_FRENCH_DIVISION)));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page.m_hWnd, 44164)));
}

TEST_F(PageMathTableDlgTest, TheSheetAsksAgainUntilTheExpressionIsValidAndASpunValueReachesOk)
{
    m_attr.extraDecimalsMax = 5;
    int nRounds = 0;
    // A named std::function lets the step queue itself for the second round. The lambda captures
    // it by reference, so it must live until Run has returned.
    std::function<void()> fnRound = [&] {
        CAttribSheetDlg* pSheet = OpenSheet();
        ASSERT_NE(pSheet, nullptr);
        ++nRounds;
        EXPECT_EQ(pSheet->GetPageCount(), 4);
        const HWND hPage = pSheet->GetPageEntry(0).pPage->m_hWnd;
        if (nRounds == 1) {
            Type(hPage, IDC_MATH_EXPRESSION, u"1+2*3");
        } else {
            Type(hPage, IDC_MATH_EXPRESSION, u"125/7");
            auto* pSpin = static_cast<CSpinButtonCtrl*>(CWnd::FromHandle(::GetDlgItem(hPage, IDC_MATH_DECIMALS_SPIN)));
            pSpin->SetPos32(2);
            // The spin writes the bare number into its edit. No focus change follows, and the 2
            // still has to be in the record after OK.
            EXPECT_EQ(ItemText(hPage, IDC_MATH_EXTRA_DECIMALS), CString(u"2"));
        }
        ::SendMessageW(pSheet->m_hWnd, WM_COMMAND, IDOK, 0);
        if (nRounds == 1)
            Host().QueueStep(fnRound);
    };
    // Run blocks until the sheet is closed, so the step that drives it has to be queued first.
    Host().QueueStep(fnRound);
    EXPECT_TRUE(CMathTableSheet::Run(m_attr, nullptr));
    EXPECT_EQ(nRounds, 2);
    const auto boxes = Host().GetMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, CString(u"不支持混和运算"));
    EXPECT_EQ(std::string(m_attr.expression), "125/7");
    EXPECT_EQ(m_attr.extraDecimals, 2);
}

TEST_F(PageMathTableDlgTest, CancelPutsTheWholeRecordBack)
{
    SetMathTableExpression(m_attr, "99+1");
    Host().QueueStep([&] {
        CAttribSheetDlg* pSheet = OpenSheet();
        ASSERT_NE(pSheet, nullptr);
        Type(pSheet->GetPageEntry(0).pPage->m_hWnd, IDC_MATH_EXPRESSION, u"5");
        // This write bypasses the page; it shows that Cancel restores the whole record and not
        // just the field edited on page 0.
        m_attr.ruleStyle.nWidth = 100;   // as a line page would
        ::SendMessageW(pSheet->m_hWnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_FALSE(CMathTableSheet::Run(m_attr, nullptr));
    EXPECT_EQ(std::string(m_attr.expression), "99+1");
    EXPECT_EQ(m_attr.ruleStyle.nWidth, 25u);
}

TEST_F(PageMathTableDlgTest, TheCellDialogEditsTheCellInPlace)
{
    MATHGRID cell;
    // Cells are measured in 1024ths of an inch: 10 mm is 10 * 1024 / 25.4 = 403, and the 7.5 mm
    // typed below rounds to 302.
    cell.nWidth = 403;
    cell.nHeight = 403;
    cell.chChar = '7';
    cell.bShow = 1;
    CDlgMathGrid dlg;
    dlg.SetCell(&cell);
    Host().QueueStep([&] {
        const HWND h = ::GetActiveWindow();
        CString strCaption;
        CWnd::FromHandle(h)->GetWindowText(strCaption);
        EXPECT_EQ(strCaption, CString(u"格子属性"));
        EXPECT_EQ(ItemText(h, IDC_GRID_WIDTH), CString(u"10.00 毫米"));
        Type(h, IDC_GRID_WIDTH, u"7.5");
        EXPECT_EQ(cell.nWidth, 302);
        Leave(h, IDC_GRID_WIDTH, IDC_GRID_CHARACTER);
        EXPECT_EQ(ItemText(h, IDC_GRID_WIDTH), CString(u"7.50 毫米"));
        Type(h, IDC_GRID_CHARACTER, u"中");
        EXPECT_EQ(cell.chChar, '7');
        Type(h, IDC_GRID_CHARACTER, u"  ");
        // An entry of blanks alone stores a blank; with something after them, leading blanks are
        // skipped and the 5 is stored.
        EXPECT_EQ(cell.chChar, ' ');
        Type(h, IDC_GRID_CHARACTER, u" 5");
        EXPECT_EQ(cell.chChar, '5');
        Click(h, IDC_GRID_FRAME);
        EXPECT_EQ(cell.bFrame, 1);
        ::SendMessageW(h, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The dialog writes into the cell while it is open, so the caller follows a cancel with
    // RestoreCell to get 403 and '7' back.
    dlg.RestoreCell();
    EXPECT_EQ(cell.nWidth, 403);
    EXPECT_EQ(cell.chChar, '7');
}

TEST_F(PageMathTableDlgTest, ASelectedCellOpensTheCellDialogAndOkKeepsItsEdits)
{
    CGPMathTableIF form;
    MATHTABLEATTR attr;
    // Starting from the form's own attributes leaves everything but the expression unchanged.
    // BuildLayout comes before a cell is selected, since it makes the cells.
    form.GetAttributes(attr);
    SetMathTableExpression(attr, "24*35");
    form.ApplyAttributes(attr);
    ASSERT_TRUE(form.BuildLayout(attr));
    // With cell 0 selected, EditDrawingProperties opens the cell dialog; the -1 below clears the
    // selection before the sheet is opened.
    form.SetSelectedCell(0);
    Host().QueueStep([&] {
        const HWND h = ::GetActiveWindow();
        Type(h, IDC_GRID_CHARACTER, u"9");
        ::SendMessageW(h, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(form.EditDrawingProperties());
    EXPECT_EQ(form.GetCells()[0].chChar, '9');

    // Only the cell width changes: the typed-over cell stays (restyle); a new expression rebuilds.
    form.SetSelectedCell(-1);
    Host().QueueStep([&] {
        CAttribSheetDlg* pSheet = OpenSheet();
        ASSERT_NE(pSheet, nullptr);
        Type(pSheet->GetPageEntry(0).pPage->m_hWnd, IDC_MATH_CELL_WIDTH, u"8");
        ::SendMessageW(pSheet->m_hWnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(form.EditProperties());
    EXPECT_EQ(form.GetCells()[0].chChar, '9');
    // 8 mm is 8 * 1024 / 25.4 = 322.5, rounded up to 323.
    EXPECT_EQ(form.GetCells()[0].nWidth, 323);
    Host().QueueStep([&] {
        CAttribSheetDlg* pSheet = OpenSheet();
        ASSERT_NE(pSheet, nullptr);
        Type(pSheet->GetPageEntry(0).pPage->m_hWnd, IDC_MATH_EXPRESSION, u"24*36");
        ::SendMessageW(pSheet->m_hWnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(form.EditProperties());
    // The rebuild replaced the typed-over 9 by the last digit of 24.
    EXPECT_EQ(form.GetCells()[0].chChar, '4');
}

} // namespace page_math_table_test
