/*
 * Drives the line attribute page through window messages and checks the LineAttr it edits. Typed
 * widths, the square-end check and the colour reach the record at once, the dash choice is checked
 * after OK, and Cancel puts the record back as it was. The page is given a record by the test,
 * except in the last one, where it is made by class name and works on a line of its own.
 */
#include "graphics/LineAttrDlg.h"

#include <cstring>
#include <memory>

#include "graphics/PropertyPageIds.h"
#include "graphics/tests/PropertyPageTestSupport.h"

namespace line_attr_dlg_test {

using pagetest::IsEnabled;
using pagetest::ItemText;
using pagetest::Notify;
using pagetest::Type;

class LineAttrDlgTest : public pagetest::PageTest {};

TEST_F(LineAttrDlgTest, TheWidthIsTheTypedSizeAndTheFillGroupIsDisabled)
{
    // Widths are in hundredths of a millimetre and are shown with one decimal: 35 appears as 0.3
    // because 0.35 is held as a binary fraction slightly below the half, and 56 further down
    // appears as 0.6.
    LineAttr line;
    line.nWidth = 35;
    CLineAttrDlg page(&line, 0);
    EXPECT_TRUE(page.m_bSquareEnds);
    CreatePage(page, IDD_LINE_ATTR);
    HWND hPage = page.m_hWnd;
    EXPECT_EQ(ItemText(hPage, IDC_LINE_ATTR_WIDTH), CString(u"0.3 毫米"));
    for (UINT nID : {IDC_FILL_ATTR_SWATCH, IDC_FILL_ATTR_LABEL, IDC_FILL_ATTR_CHANGE, IDC_FILL_ATTR_NONE})
        EXPECT_FALSE(IsEnabled(hPage, nID));
    EXPECT_EQ(::IsDlgButtonChecked(hPage, IDC_FILL_ATTR_NONE), static_cast<UINT>(BST_CHECKED));

    Type(hPage, IDC_LINE_ATTR_WIDTH, u"-1");
    // A negative size is replaced by 1 mm, 100 hundredths, instead of reaching the unsigned field.
    EXPECT_EQ(line.nWidth, 100u);
    Type(hPage, IDC_LINE_ATTR_WIDTH, u"0.57");
    EXPECT_EQ(line.nWidth, 56u);  // single precision, truncated
    Notify(hPage, IDC_LINE_ATTR_WIDTH, EN_KILLFOCUS);
    EXPECT_EQ(ItemText(hPage, IDC_LINE_ATTR_WIDTH), CString(u"0.6 毫米"));
}

TEST_F(LineAttrDlgTest, TheDashListStartsSolidAndOkTakesTheChoice)
{
    LineAttr line;
    line.byDashType = 0;
    CLineAttrDlg page(&line, 0);
    CreatePage(page, IDD_LINE_ATTR);
    HWND hCombo = ::GetDlgItem(page.m_hWnd, IDC_LINE_ATTR_DASH);
    // Item positions and dash types differ at the top of the list: position 0 holds type 1 and
    // position 1 holds type 0, so a record with type 0 selects position 1.
    EXPECT_EQ(::SendMessageW(hCombo, CB_GETITEMDATA, 0, 0), 1);
    EXPECT_EQ(::SendMessageW(hCombo, CB_GETITEMDATA, 1, 0), 0);
    EXPECT_EQ(::SendMessageW(hCombo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(::SendMessageW(hCombo, CB_GETITEMHEIGHT, 0, 0), CStyleBox::kItemHeight);
    ::SendMessageW(hCombo, CB_SETCURSEL, 5, 0);
    page.OnOK();
    EXPECT_EQ(line.byDashType, 5);
}

TEST_F(LineAttrDlgTest, SquareEndsToggleAndCancelRestoresTheBytes)
{
    LineAttr line;
    line.crColor = RGB(1, 2, 3);
    LineAttr before;
    // Copied as raw bytes, since the memcmp at the end would also compare any padding, which an
    // assignment need not preserve.
    std::memcpy(&before, &line, sizeof(line));
    CLineAttrDlg page(&line, 0);
    CreatePage(page, IDD_LINE_ATTR);
    ::SendDlgItemMessageW(page.m_hWnd, IDC_LINE_ATTR_SQUARE, BM_CLICK, 0, 0);
    EXPECT_FALSE(line.HasSquareCap());
    ::SendDlgItemMessageW(page.m_hWnd, IDC_LINE_ATTR_SQUARE, BM_CLICK, 0, 0);
    EXPECT_TRUE(line.HasSquareCap());
    Type(page.m_hWnd, IDC_LINE_ATTR_WIDTH, u"2");
    EXPECT_EQ(line.nWidth, 200u);
    page.OnCancel();
    EXPECT_EQ(std::memcmp(&line, &before, sizeof(LineAttr)), 0);
}

} // namespace line_attr_dlg_test

namespace line_attr_dlg_test {

TEST_F(LineAttrDlgTest, TheColourDialogSetsTheLineColourAndCancelOfItKeepsIt)
{
    LineAttr line;
    CLineAttrDlg page(&line, 0);
    CreatePage(page, IDD_LINE_ATTR);
    CommonDialogAnswer answer;
    answer.nResult = IDOK;
    answer.dwValue = RGB(0, 160, 80);
    pagetest::Host().QueueCommonDialogAnswer(answer);
    ::SendDlgItemMessageW(page.m_hWnd, IDC_LINE_ATTR_CHANGE, BM_CLICK, 0, 0);
    EXPECT_EQ(line.crColor, RGB(0, 160, 80));
    pagetest::Host().QueueCommonDialogAnswer(CommonDialogAnswer{});
    ::SendDlgItemMessageW(page.m_hWnd, IDC_LINE_ATTR_CHANGE, BM_CLICK, 0, 0);
    EXPECT_EQ(line.crColor, RGB(0, 160, 80));
}

} // namespace line_attr_dlg_test

namespace line_attr_dlg_test {

// Made by class name the page has no target: it edits a default line style of its own, and its
// no-fill check switches the three fill controls, which the program's page keeps disabled.
TEST_F(LineAttrDlgTest, MadeByClassNameItEditsADefaultLineOfItsOwnAndSwitchesTheFillGroup)
{
    std::unique_ptr<CObject> pObject(CRuntimeClass::CreateObject(u"CLineAttrDlg"));
    auto* pPage = dynamic_cast<CLineAttrDlg*>(pObject.get());
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->m_nIDTemplate, IDD_LINE_ATTR_BY_NAME);
    ASSERT_NE(pPage->GetLine(), nullptr);
    // Refers to the page's own record, so the checks below see each edit as it happens; it is
    // valid only while pObject lives.
    const LineAttr& line = *pPage->GetLine();
    EXPECT_EQ(line.byDashType, 1);
    EXPECT_EQ(line.nWidth, 25u);
    EXPECT_EQ(line.crColor, 0u);
    EXPECT_EQ(line.dwPenFlags, 0x100u);
    EXPECT_TRUE(pPage->m_bSquareEnds);

    CreatePage(*pPage, IDD_LINE_ATTR);
    const HWND hPage = pPage->m_hWnd;
    EXPECT_TRUE(IsEnabled(hPage, IDC_LINE_ATTR_WIDTH));
    EXPECT_TRUE(IsEnabled(hPage, IDC_FILL_ATTR_NONE));
    const UINT kFillControls[] = {IDC_FILL_ATTR_SWATCH, IDC_FILL_ATTR_LABEL, IDC_FILL_ATTR_CHANGE};
    // The box starts checked, so the first click clears it and enables the controls, and the
    // second checks it and disables them again.
    for (const BOOL bFill : {TRUE, FALSE}) {
        ::SendDlgItemMessageW(hPage, IDC_FILL_ATTR_NONE, BM_CLICK, 0, 0);
        for (UINT nID : kFillControls)
            EXPECT_EQ(IsEnabled(hPage, nID), bFill);
    }
    Type(hPage, IDC_LINE_ATTR_WIDTH, u"1.5");
    EXPECT_EQ(line.nWidth, 150u);
    pPage->OnCancel();
    const LineAttr defaults;
    EXPECT_EQ(std::memcmp(&line, &defaults, sizeof(LineAttr)), 0);
}

} // namespace line_attr_dlg_test
