// The insert symbol dialog and its grid: the first opening, notations, the wheel, keys and the
// subset that follows the selection.

#include "textdialogs/InsertSymbolDlg.h"

#include <string>

#include "platform/ui/ComboBox.h"
#include "platform/ui/WinMessages.h"
#include "textdialogs/tests/FormatDialogTestSupport.h"

namespace {

using namespace format_dialog_test;

class InsertSymbolDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ShowInsertSymbolDialog();
        // Finds the C++ object behind the active window. The cast gives null if some other window
        // is in front, and the check below then stops the test.
        m_pDialog = dynamic_cast<CInsertSymbolDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
        ASSERT_NE(m_pDialog, nullptr);
    }
    std::u16string ItemText(UINT nID)
    {
        CString str;
        m_pDialog->GetDlgItem(nID)->GetWindowText(str);
        return std::u16string(str.GetString(), static_cast<size_t>(str.GetLength()));
    }
    // Searches the grid from the top, one row further each time. SelectCode takes a cell index,
    // not a character code, and scrolls the cell into view; a hit at place i among the visible
    // codes is cell top row x columns + i. With 10 columns, top row 2 and i = 5 that is 25. The
    // search moves the selection, and a code that is not found gives -1.
    int IndexOfCode(UINT nCode)
    {
        CInsertSymbolListCtrl& grid = m_pDialog->GetGrid();
        for (int s = 0; s < grid.GetCellCount(); s += grid.GetColumns()) {
            grid.SelectCode(s);
            const auto& arrCodes = grid.GetVisibleCodes();
            for (size_t i = 0; i < arrCodes.size(); ++i)
                if (arrCodes[i] == nCode)
                    return grid.GetTopRow() * grid.GetColumns() + static_cast<int>(i);
        }
        return -1;
    }
    CInsertSymbolDlg* m_pDialog = nullptr;
};

TEST_F(InsertSymbolDialogTest, TheFirstOpeningShowsSongTiFromCode20InUnicode)
{
    CInsertSymbolListCtrl& grid = m_pDialog->GetGrid();
    EXPECT_EQ(std::u16string(grid.GetFaceName().GetString()), u"宋体");
    EXPECT_EQ(grid.GetNotation(), kNotationUnicodeHex);
    EXPECT_EQ(grid.GetSelectedCode(), 0x20u);
    EXPECT_EQ(ItemText(IDC_SYMBOL_CODE), u"0020");
    EXPECT_GT(grid.GetColumns(), 1);
    EXPECT_FALSE(grid.GetSubsetNames().empty());
    EXPECT_TRUE(m_pDialog->GetDlgItem(IDC_SYMBOL_SUBSET)->IsWindowVisible());
    // Cancel hides the dialog and keeps it for the next time.
    m_pDialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(m_pDialog->IsWindowVisible());
    ShowInsertSymbolDialog();
    // The pointer is the same, so the second opening shows the existing object and does not make a
    // new one.
    EXPECT_EQ(CWnd::FromHandlePermanent(::GetActiveWindow()), m_pDialog);
}

TEST_F(InsertSymbolDialogTest, AsciiNotationsWriteTheCodeAndHideTheSubsets)
{
    CInsertSymbolListCtrl& grid = m_pDialog->GetGrid();
    // 0x41 is 65 in decimal, which gives the three texts in the table below. The search leaves the
    // selection elsewhere, so the cell is selected again.
    const int nIndex = IndexOfCode(0x41);
    ASSERT_GE(nIndex, 0);
    grid.SelectCode(nIndex);
    static const struct {
        int nNotation;
        const char16_t* pszCode;
    } kCases[] = {{kNotationUnicodeHex, u"0041"}, {kNotationAsciiHex, u"41"}, {kNotationAsciiDecimal, u"65"}};
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.nNotation);
        grid.SetCodeNotation(test.nNotation);
        EXPECT_EQ(ItemText(IDC_SYMBOL_CODE), test.pszCode);
        // A BOOL may be any nonzero value, so it is turned into a bool before the comparison.
        EXPECT_EQ(m_pDialog->GetDlgItem(IDC_SYMBOL_SUBSET)->IsWindowVisible() != FALSE,
                  test.nNotation == kNotationUnicodeHex);
    }
    // The loop ended in the decimal ASCII notation, which is still in force here.
    for (UINT nCode : grid.GetVisibleCodes())
        EXPECT_LT(nCode, 256u);
    // Goes back to the notation the dialog opens with.
    grid.SetCodeNotation(kNotationUnicodeHex);
}

TEST_F(InsertSymbolDialogTest, TheWheelScrollsDownANotchARowAndUpOneRowWhateverTheTurn)
{
    CInsertSymbolListCtrl& grid = m_pDialog->GetGrid();
    grid.SelectCode(0);
    ASSERT_EQ(grid.GetTopRow(), 0);
    // One notch is 120, so -360 is three notches down and three rows. The cast to WORD keeps the
    // sign bits in the upper half of wParam.
    grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-360)), 0);
    EXPECT_EQ(grid.GetTopRow(), 3);
    // Two notches up still move one row, from 3 to 2; the 119 below is less than a notch and moves
    // nothing.
    grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 240), 0);
    EXPECT_EQ(grid.GetTopRow(), 2);
    grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 119), 0);
    EXPECT_EQ(grid.GetTopRow(), 2);
}

TEST_F(InsertSymbolDialogTest, EndSelectsTheLastCellOnTheLastRowAndTheSubsetFollows)
{
    CInsertSymbolListCtrl& grid = m_pDialog->GetGrid();
    grid.SendMessage(WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(grid.GetSelectedIndex(), grid.GetCellCount() - 1);
    // The row of the last cell must be the bottom row on view, so the grid has scrolled exactly to
    // its end.
    EXPECT_EQ(grid.GetSelectedIndex() / grid.GetColumns(), grid.GetTopRow() + grid.GetRowsPerPage() - 1);
    auto* pSubsets = static_cast<CComboBox*>(m_pDialog->GetDlgItem(IDC_SYMBOL_SUBSET));
    EXPECT_EQ(pSubsets->GetCurSel(), grid.GetSubsetOfSelection());
    // Shows that the selection really left the first subset; otherwise the combo could match by
    // staying at 0.
    EXPECT_GT(grid.GetSubsetOfSelection(), 0);
    grid.SendMessage(WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(grid.GetSelectedIndex(), 0);
    EXPECT_EQ(pSubsets->GetCurSel(), 0);
}

} // namespace
