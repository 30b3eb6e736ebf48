// The arithmetic, formula-style and matrix exports through the loaded library: the grid cell's
// sizes typed in millimetres and its bytes put back on Cancel, the arithmetic sheet opened
// again until the test engine accepts its expression, the engine's styles edited and written
// back, and the matrix refusing 0 rows.

#include <gtest/gtest.h>

#include <cstring>

#include "dialoglib/KrvEngine.h"
#include "dialoglib/MathStrokeRecords.h"
#include "dialoglib/tests/AttribSheetScript.h"
#include "dialoglib/tests/HostEngineTest.h"
#include "formula/DlgMathGrid.h"
#include "formula/EquStyleDlg.h"
#include "formula/MetrixSetDlg.h"
#include "formula/PageMathTableDlg.h"
#include "platform/ui/WinUser.h"

namespace formula_dlg_exports_test {

using attrib_sheet_script::ControlText;
using attrib_sheet_script::FindControl;

int g_nJudged = 0;
// GetStyles hands this record out and SetStyles fills g_written instead, so a test can tell what
// came back from what it supplied.
KRVDLG_TEXTSTYLES g_styles{};
KRVDLG_TEXTSTYLES g_written{};

// Accepts an arithmetic record from the second time it is asked.
int JudgeSecondTime(void* /*pRecord*/, WCHAR* pszMessage, int nChars)
{
    // The first call is refused with a message and the second accepted, so one refusal leaves the
    // counter at 2. SetUp sets it back to 0 for the next test.
    if (++g_nJudged >= 2)
        return 1;
    const CString strMessage = u"表达式不正确";
    // The + 1 takes the terminator along: six characters make seven units when nChars has room for
    // them.
    std::copy_n(strMessage.GetString(), std::min(nChars, strMessage.GetLength() + 1), pszMessage);
    return 0;
}

int GetStyles(void* /*pDocument*/, void* pBuffer)
{
    std::memcpy(pBuffer, &g_styles, sizeof(g_styles));
    return 1;
}

int SetStyles(void* /*pDocument*/, void* pBuffer)
{
    std::memcpy(&g_written, pBuffer, sizeof(g_written));
    return 1;
}

class FormulaDlgExportsTest : public OrvaneHostEngineTest {
protected:
    void SetUp() override
    {
        OrvaneHostEngineTest::SetUp();
        // Value-initialised, so the callbacks not set below are null.
        KrvEngineInterface engine{};
        engine.pfnMathTableIsValidExpression = JudgeSecondTime;
        engine.pfnGetAutoTextStyle = GetStyles;
        engine.pfnSetAutoTextStyle = SetStyles;
        UseEngine(engine);
        g_nJudged = 0;
    }
};

TEST_F(FormulaDlgExportsTest, TwelveAndAHalfMillimetresStore1250AndCancelPutsTheCellBack)
{
    auto pfn = Export<int (*)(KRVDLG_MATHTABLEGRID*)>("KRVDLGGetMathTableGridAttr");
    ASSERT_NE(pfn, nullptr);
    MATHGRID cell;
    cell.nRow = 3;
    cell.nColumn = 4;
    // Sizes are kept in hundredths of a millimetre: a width of 800 is shown as 8.00, and 12.5
    // typed into the box is stored as 1250.
    cell.nHeight = 600;
    cell.nWidth = 800;
    cell.chChar = '7';
    cell.bShow = 1;
    cell.byReserved = 9;
    KRVDLG_MATHTABLEGRID grid{&cell};
    CString strWidth;
    Host().QueueStep([&] { strWidth = ControlText(FindControl(::GetActiveWindow(), IDC_GRID_WIDTH)); });
    QueueTyping(IDC_GRID_WIDTH, u"12.5");
    QueueButton(IDOK);
    EXPECT_EQ(pfn(&grid), 1);
    EXPECT_EQ(strWidth.Left(4), CString(u"8.00"));
    EXPECT_EQ(cell.nWidth, 1250);
    EXPECT_EQ(cell.nHeight, 600);

    const MATHGRID before = cell;
    int nWhileOpen = 0;
    QueueTyping(IDC_GRID_HEIGHT, u"3");
    // The frame's click notification makes the sheet write its fields to the cell while still
    // open. Seeing 300 there proves that Cancel really has a change to undo; otherwise the byte
    // comparison would pass trivially.
    Host().QueueStep([&] {
        ::SendMessageW(::GetActiveWindow(), WM_COMMAND, MAKEWPARAM(IDC_GRID_FRAME, BN_CLICKED), 0);
        nWhileOpen = cell.nHeight;
    });
    QueueButton(IDCANCEL);
    EXPECT_EQ(pfn(&grid), 0);
    EXPECT_EQ(nWhileOpen, 300);
    EXPECT_EQ(std::memcmp(&cell, &before, sizeof(MATHGRID)), 0);
}

TEST_F(FormulaDlgExportsTest, TheArithmeticSheetOpensAgainUntilTheEngineAcceptsItsExpression)
{
    auto pfn = Export<int (*)(KRVDLG_MATHTABLE*)>("KRVDLGGetMathTableAttr");
    ASSERT_NE(pfn, nullptr);
    MATHTABLEATTR attr;
    KRVDLG_MATHTABLE table{&attr, 0};
    QueueTyping(IDC_MATH_CELL_WIDTH, u"7.5");
    // Two presses for one call: the first OK meets the refusal and its message box, the second
    // closes the sheet that was opened again. The width is typed once, so 750 at the end also
    // shows that the entry survived the reopening.
    QueueButton(IDOK);
    QueueButton(IDOK);
    EXPECT_EQ(pfn(&table), 1);
    EXPECT_EQ(g_nJudged, 2);
    EXPECT_EQ(attr.cellWidth, 750);
    const auto arrBoxes = Host().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_EQ(arrBoxes[0].strText, CString(u"表达式不正确"));

    // With no expression check in the engine, the export must not open the sheet at all.
    UseEngine(KrvEngineInterface{});
    ExpectShowsNothing([&] { return pfn(&table); });
}

TEST_F(FormulaDlgExportsTest, TheEnginesStylesComeBackWithTheBoldTickedAndTheSwitchOn)
{
    auto pfn = Export<int (*)(void*)>("KRVDLGSetEquTextStyle");
    ASSERT_NE(pfn, nullptr);
    std::memset(&g_styles, 0, sizeof(g_styles));
    const CString strFace = u"Arial";
    // Copied without its terminator, which the memset above supplies.
    std::copy_n(strFace.GetString(), strFace.GetLength(), g_styles.arrStyles[3].szFace);
    // Just a non-null address to pass as the document; the test's callbacks ignore it, while a
    // null document makes the export return 0.
    int nDocument = 0;
    const EquationStyleRowControls& digits = GetEquationStyleRowControls(3);
    // Starts at the opposite of the expected 0, so a step that never ran would be noticed.
    UINT nBoldBefore = 1;
    Host().QueueStep([&] {
        // CheckDlgButton changes the state without notifying the dialog, so each tick is followed
        // by the BN_CLICKED that a real click would send.
        HWND hDlg = ::GetActiveWindow();
        nBoldBefore = ::IsDlgButtonChecked(hDlg, static_cast<int>(digits.nBold));
        ::CheckDlgButton(hDlg, static_cast<int>(digits.nBold), BST_CHECKED);
        ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(digits.nBold, BN_CLICKED), 0);
        ::CheckDlgButton(hDlg, static_cast<int>(kIdcEquationStyleAuto), BST_CHECKED);
        ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(kIdcEquationStyleAuto, BN_CLICKED), 0);
    });
    QueueButton(IDOK);
    EXPECT_EQ(pfn(&nDocument), 1);
    EXPECT_EQ(nBoldBefore, 0u);
    EXPECT_EQ(g_written.bAutoSet, 1);
    EXPECT_EQ(g_written.arrStyles[3].bBold, 1);
    // The neighbouring row must stay plain, which shows that row 3's controls belong to style 3
    // alone.
    EXPECT_EQ(g_written.arrStyles[2].bBold, 0);
    EXPECT_EQ(CString(g_written.arrStyles[3].szFace), strFace);
    EXPECT_EQ(pfn(nullptr), 0);
}

TEST_F(FormulaDlgExportsTest, AMatrixOfNoRowsIsRefusedAndThreeByFourComesBack)
{
    auto pfn = Export<int (*)(LONG*, LONG*)>("KRVDLGGetEqMetrixSetParam");
    ASSERT_NE(pfn, nullptr);
    LONG nRows = 2, nColumns = 2;
    QueueTyping(IDC_METRIX_ROWS, u"0");
    // This OK is refused with a message box and the dialog stays open, so the entries that follow
    // go to the same call. The refusal accounts for the single box counted at the end.
    QueueButton(IDOK);
    QueueTyping(IDC_METRIX_ROWS, u"3");
    QueueTyping(IDC_METRIX_COLUMNS, u"4");
    QueueButton(IDOK);
    EXPECT_EQ(pfn(&nRows, &nColumns), 1);
    EXPECT_EQ(nRows, 3);
    EXPECT_EQ(nColumns, 4);
    EXPECT_EQ(Host().GetMessageBoxes().size(), 1u);
}

} // namespace formula_dlg_exports_test
