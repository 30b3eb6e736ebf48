// The analytic-curve attribute exports through the loaded library: the curve's own page over
// the host's working record, OK writing it back and a Cancel giving back the line's bytes and
// the rotation angle.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Pg/curves/AgConicPages.h"
#include "Pg/curves/AgExpressionPage.h"
#include "Pg/curves/AgLinePages.h"
#include "Pg/curves/tests/AgSheetSteps.h"
#include "dialoglib/AgAttrRecords.h"
#include "dialoglib/tests/AttribSheetScript.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"
#include "graphics/QLArrow.h"
#include "graphics/PgRotateDlg.h"
#include "graphics/PropertyPageIds.h"
#include "platform/ui/PropertySheet.h"

namespace ag_attr_exports_test {

using pgtest::ActivePage;
using pgtest::ActiveSheet;
using pgtest::Press;

// Show returns only when the sheet has closed, so a test queues the step that works the sheet
// before it calls Show.
class AgAttrExportsTest : public OrvaneHeadlessTest {
protected:
    int Show(KRVDS_AG_TRIGONOMETRIC_ATTR& attr) const
    {
        return Export<int (*)(KRVDS_AG_TRIGONOMETRIC_ATTR*)>("KRVDLGGetAgTrigonmetricParamAttr")(&attr);
    }
    // Builds a record of kind 0 whose host value and last reserved field hold values the pages do
    // not show, so a test can tell whether they came through. The line is the fixture's own
    // m_line, reached by pointer, so edits are visible there as well. The rotation 4500 stands for
    // 45 degrees.
    KRVDS_AG_TRIGONOMETRIC_ATTR Sine()
    {
        KRVDS_AG_TRIGONOMETRIC_ATTR attr{};
        attr.block = {0, 0xABCD, 11, 12, 1.0, 0.0, 1.0, 0.0, 2.0, 0.0, 0.0, 0.0, 1, 13};
        m_line.crColor = 0x00FF00;
        m_line.nWidth = 25;
        attr.pLine = &m_line;
        attr.nRotation = 4500;
        return attr;
    }
    LineAttr m_line{};
};

// The pages write into the host's line and rotation while the sheet is still open, so Cancel has
// to put the old values back. The test therefore looks at both twice: during the edit and after
// the sheet has closed.
TEST_F(AgAttrExportsTest, ALinePageEditedThenCancelledGivesBackTheLinesBytesAndTheRotation)
{
    KRVDS_AG_TRIGONOMETRIC_ATTR attr = Sine();
    const LineAttr before = m_line;
    LineAttr during{};
    int nAngleDuring = 0;
    Host().QueueStep([&] {
        ActiveSheet()->SetActivePage(1);
        ::SetDlgItemTextW(ActivePage(), IDC_LINE_ATTR_WIDTH, u"2");
        // The copy is taken before the page changes and before Cancel, since afterwards the edited
        // bytes are gone.
        during = m_line;
        ActiveSheet()->SetActivePage(2);
        ::SetDlgItemTextW(ActivePage(), IDC_PG_ROTATE_ANGLE, u"30");
        nAngleDuring = attr.nRotation;
        Press(IDCANCEL);
    });
    EXPECT_EQ(Show(attr), 0);
    // Shows that the edit really reached the line; without it, the comparison after Cancel would
    // also pass if the page had written nothing.
    EXPECT_NE(std::memcmp(&during, &before, sizeof(LineAttr)), 0);
    // The angle is kept in hundredths of a degree, so the typed 30 arrives as 3000.
    EXPECT_EQ(nAngleDuring, 3000);
    EXPECT_EQ(std::memcmp(&m_line, &before, sizeof(LineAttr)), 0);
    EXPECT_EQ(attr.nRotation, 4500);
}

// Only one coefficient is typed, so the other expectations check that OK carries the untouched
// fields through unchanged.
TEST_F(AgAttrExportsTest, OkWritesThePagesValuesIntoTheWorkingRecordAndAnUnknownKindShowsNothing)
{
    KRVDS_AG_TRIGONOMETRIC_ATTR attr = Sine();
    Host().QueueStep([] {
        ::SetDlgItemTextW(ActivePage(), 1060, u"3");
        Press(IDOK);
    });
    EXPECT_EQ(Show(attr), 1);
    EXPECT_EQ(attr.block.dA, 3.0);
    // The end of x stays 2.0 and the flag below stays 1: OK does not turn a value given in units
    // of pi into radians.
    EXPECT_EQ(attr.block.dXEnd, 2.0);
    EXPECT_EQ(attr.block.nKind, 0);
    EXPECT_EQ(attr.block.dwHostValue, 0xABCDu);
    EXPECT_EQ(attr.block.nReserved3, 13);
    EXPECT_EQ(attr.block.nAngleInPi, 1);

    // No step is queued for this call because no sheet is expected. The answer is the same 0 as
    // for Cancel, and no message box explains it.
    attr.block.nKind = 9;
    EXPECT_EQ(Show(attr), 0);
    EXPECT_TRUE(Host().GetMessageBoxes().empty());
}

} // namespace ag_attr_exports_test

namespace ag_attr_exports_test {

// The general curve's record holds pointers to the block, line and rotation, so results are read
// from the fixture's members and not from m_attr.
class AgGeneralAttrTest : public OrvaneHeadlessTest {
protected:
    int Show() { return Export<int (*)(KRVDS_AG_GENERAL_ATTR*)>("KRVDLGGetAgGeneralAttr")(&m_attr); }
    void SetFormula(const char16_t* psz)
    {
        // The copy below writes no terminator, so the buffer is zeroed first; otherwise a shorter
        // formula would keep the tail of a longer one. The text must be shorter than the buffer,
        // as its length is not checked.
        std::memset(m_block.szFormula, 0, sizeof(m_block.szFormula));
        std::char_traits<char16_t>::copy(m_block.szFormula, psz, std::char_traits<char16_t>::length(psz));
    }
    void SetUp() override
    {
        // The base is set up first, then the block is reset and the pointers are filled in. The
        // ranges of x and y differ, so a mix-up of the two would show.
        OrvaneHeadlessTest::SetUp();
        m_block = {};
        m_block.dwHostValue = 0x5151;
        m_block.dXStart = -3, m_block.dXEnd = 3, m_block.dYStart = -1, m_block.dYEnd = 1;
        m_attr = {&m_block, &m_line, &m_nRotation, 0};
    }
    KRVAG_GENERAL_BLOCK m_block{};
    LineAttr m_line{};
    int m_nRotation = 1000;
    KRVDS_AG_GENERAL_ATTR m_attr{};
};

// The two runs share one record: the second starts from what the first stored, which lets the test
// see that a refused formula leaves the stored one in place.
TEST_F(AgGeneralAttrTest, OkWithAPassingFormulaWritesTheRecordAndAFailingOneIsRefused)
{
    SetFormula(u"x + sin (x)");
    Host().QueueStep([] {
        ::SetDlgItemTextW(ActivePage(), IDC_AG_RANGE_END, u"4");
        Press(IDOK);
    });
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(CString(m_block.szFormula), CString(u"x + sin (x)"));
    EXPECT_EQ(m_block.dXStart, -3);
    EXPECT_EQ(m_block.dXEnd, 4);
    EXPECT_EQ(m_block.dYEnd, 1);
    EXPECT_EQ(m_block.dwHostValue, 0x5151u);

    // The open parenthesis makes the formula fail. OK then ends in the answer 0 and a message
    // quoting the typed text.
    Host().QueueStep([] {
        ::SetDlgItemTextW(ActivePage(), IDC_AG_FORMULA, u"x * (2");
        Press(IDOK);
    });
    EXPECT_EQ(Show(), 0);
    EXPECT_EQ(CString(m_block.szFormula), CString(u"x + sin (x)"));
    const auto arrBoxes = Host().GetMessageBoxes();
    // One box after both runs also proves that the accepted formula raised none.
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_EQ(arrBoxes[0].strText, CString(u"方程  x = x * (2 不正确。"));
}

} // namespace ag_attr_exports_test

namespace ag_attr_exports_test {

// This export opens the tree sheet and not the tabbed one, so the step finds pages by their tree
// text and controls through the sheet's window.
TEST_F(AgAttrExportsTest, ThePointsCoordinatesAndRadiusComeBackFromTheTreeSheet)
{
    using namespace attrib_sheet_script;
    // Fill and radius live outside the point record, which only points to them, so they must
    // outlive the call.
    SFillStyle fill{};
    int nRadius = 150;
    KRVDS_AG_POINT_ATTR point{};
    point.block = {0x77, 0, 1, 0, 1.0, 2.0, {}};
    point.pLine = &m_line;
    point.pFill = &fill;
    point.pRadius = &nRadius;
    std::vector<CString> arrTexts;
    // An ASSERT that fails in here leaves only the lambda, so the IDOK at its end would not be
    // sent.
    Host().QueueStep([&] {
        CAttribSheetDlg* pSheet = attrib_sheet_script::ActiveSheet();
        ASSERT_NE(pSheet, nullptr);
        // The texts are collected before a page is chosen and compared after the sheet has closed.
        arrTexts = TreeTexts(pSheet->GetTree());
        ASSERT_TRUE(ChoosePage(pSheet->GetTree(), u"点"));
        ::SetWindowTextW(FindControl(pSheet->m_hWnd, IDC_AG_POINT_X), u"3");
        ASSERT_TRUE(ChoosePage(pSheet->GetTree(), u"自定义大小"));
        ::SetWindowTextW(FindControl(pSheet->m_hWnd, 44050), u"2");
        ::SendMessageW(pSheet->m_hWnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(Export<int (*)(KRVDS_AG_POINT_ATTR*)>("KRVDLGGetAgPointParamAttr")(&point), 1);
    const std::vector<CString> arrExpected = {u"点", u"线型", u"线型", u"填充", u"填充", u"自定义大小"};
    EXPECT_EQ(arrTexts, arrExpected);
    EXPECT_EQ(point.block.dX, 3.0);
    EXPECT_EQ(point.block.dY, 2.0);
    EXPECT_EQ(point.block.dwHostValue, 0x77u);
    // The radius is kept in hundredths: the typed 2 replaces 150 by 200.
    EXPECT_EQ(nRadius, 200);
}

} // namespace ag_attr_exports_test

namespace ag_attr_exports_test {

// The block is handed over by pointer and edited in place. Its kind is 0, and its host value and
// last field are odd numbers out that must survive the OK.
TEST_F(AgAttrExportsTest, APowerRecordComesBackWithItsEditedCoefficientAndItsKindAndHostValue)
{
    KRVAG_POWERLOG_BLOCK block{0x99, 5, 2.0, 1.0, 0.0, 0.0, 1.0, 2.0, -2.0, 0, 6};
    int nRotation = 0;
    KRVDS_AG_POWERLOG_ATTR attr{&block, &m_line, &nRotation, 0};
    Host().QueueStep([] {
        ::SetDlgItemTextW(ActivePage(), 1073, u"4");  // A
        Press(IDOK);
    });
    EXPECT_EQ(Export<int (*)(KRVDS_AG_POWERLOG_ATTR*)>("KRVDLGGetAgPowerLogParamAttr")(&attr), 1);
    EXPECT_EQ(block.dA, 4.0);
    EXPECT_EQ(block.dBase, 2.0);
    EXPECT_EQ(block.dXStart, -2.0);
    EXPECT_EQ(block.nKind, 0);
    EXPECT_EQ(block.dwHostValue, 0x99u);
    EXPECT_EQ(block.nReserved2, 6);
}

} // namespace ag_attr_exports_test

namespace ag_attr_exports_test {

// Each curve has its own formula buffers, so both exports are tried: the polar one with a formula
// that passes, the parametric one with a formula that fails.
TEST_F(AgAttrExportsTest, APolarAndAParametricRecordTakeTheirFormulasOnlyWhenTheyPass)
{
    // make_unique value-initialises the block, so copying a single character still leaves a
    // terminated string.
    auto pPolar = std::make_unique<KRVAG_POLAR_BLOCK>();
    std::char_traits<char16_t>::copy(pPolar->szFormula, u"2", 1);
    pPolar->dStart = -2, pPolar->dEnd = 2, pPolar->nAngleInPi = 1, pPolar->nKind = 0;
    int nRotation = 0;
    KRVDS_AG_POLAR_ATTR polar{pPolar.get(), &m_line, &nRotation, 0};
    Host().QueueStep([] {
        ::SetDlgItemTextW(ActivePage(), IDC_AG_FORMULA, u"1 + t");
        Press(IDOK);
    });
    EXPECT_EQ(Export<int (*)(KRVDS_AG_POLAR_ATTR*)>("KRVDLGGetAgPolarAttr")(&polar), 1);
    EXPECT_EQ(CString(pPolar->szFormula), CString(u"1 + t"));
    EXPECT_EQ(pPolar->nAngleInPi, 1);

    auto pParametric = std::make_unique<KRVAG_PARAMEQUATION_BLOCK>();
    std::char_traits<char16_t>::copy(pParametric->szFormulaX, u"t", 1);
    std::char_traits<char16_t>::copy(pParametric->szFormulaY, u"t", 1);
    KRVDS_AG_PARAMEQUATION_ATTR parametric{pParametric.get(), &m_line, &nRotation, 0};
    // Only the second formula is spoilt. The whole OK is refused and the old text t stays in the
    // record.
    Host().QueueStep([] {
        ::SetDlgItemTextW(ActivePage(), IDC_AG_FORMULA_Y, u"sin(");
        Press(IDOK);
    });
    EXPECT_EQ(Export<int (*)(KRVDS_AG_PARAMEQUATION_ATTR*)>("KRVDLGGetAgParamEquationAttr")(&parametric), 0);
    EXPECT_EQ(CString(pParametric->szFormulaY), CString(u"t"));
    const auto arrBoxes = Host().GetMessageBoxes();
    // The message list covers both calls, so one entry means that the polar formula passed
    // silently.
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_EQ(arrBoxes[0].strText, CString(u"方程   不正确。"));
}

} // namespace ag_attr_exports_test

namespace ag_attr_exports_test {

TEST_F(AgAttrExportsTest, AHyperbolaTakesItsEditedFormAndRangeAndAnotherKindShowsNothing)
{
    KRVAG_CONIC_BLOCK block{};
    block.dwHostValue = 0x42;
    block.dXStart = -6, block.dXEnd = 6, block.dYStart = -4, block.dYEnd = 4;
    block.dA = 2, block.dB = 3;
    int nRotation = 0;
    KRVDS_AG_2X_ATTR attr{kKrvConicHyperbola, &block, &m_line, &nRotation, 0};
    // CheckRadioButton changes the marks but sends no notification, so the click is sent by hand
    // to make the page take up the second form.
    Host().QueueStep([] {
        ::CheckRadioButton(ActivePage(), IDC_AG_FORM_FIRST, IDC_AG_FORM_SECOND, IDC_AG_FORM_SECOND);
        ::SendMessageW(ActivePage(), WM_COMMAND, MAKEWPARAM(IDC_AG_FORM_SECOND, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(ActivePage(), IDC_AG_FORM_SECOND)));
        Press(IDOK);
    });
    auto pfn = Export<int (*)(KRVDS_AG_2X_ATTR*)>("KRVDLGGetAg2XParamAttr");
    EXPECT_EQ(pfn(&attr), 1);
    // The block began zeroed, so 1 can come only from the second radio button.
    EXPECT_EQ(block.nForm, 1);
    EXPECT_EQ(block.dA, 2.0);
    EXPECT_EQ(block.dB, 3.0);
    EXPECT_EQ(block.dXStart, -6.0);
    EXPECT_EQ(block.dwHostValue, 0x42u);
    // The kind is checked before a sheet opens, so this call needs no queued step.
    attr.nKind = 1;
    EXPECT_EQ(pfn(&attr), 0);
}

} // namespace ag_attr_exports_test

namespace ag_attr_exports_test {

// The record carries an equation block, and its form 2 has to come back as it went in, along with
// the coefficients that were not edited.
TEST_F(AgAttrExportsTest, ALineWithAnEquationRecordTakesTheGeneralPagesValues)
{
    using namespace attrib_sheet_script;
    KRVAG_LINE_BLOCK block{};
    block.dwHostValue = 0x31;
    block.dA = 1, block.dB = -1, block.dXStart = -6, block.dXEnd = 6, block.dYStart = -6, block.dYEnd = 6;
    block.nForm = 2;
    QLArrow start{}, end{};
    KRVDS_AG_LINE_ATTR attr{&block, &m_line, &start, &end, nullptr, nullptr, 0};
    std::vector<CString> arrTexts;
    Host().QueueStep([&] {
        CAttribSheetDlg* pSheet = attrib_sheet_script::ActiveSheet();
        ASSERT_NE(pSheet, nullptr);
        arrTexts = TreeTexts(pSheet->GetTree());
        ASSERT_TRUE(ChoosePage(pSheet->GetTree(), u"方程"));
        ::SetWindowTextW(FindControl(pSheet->m_hWnd, IDC_AG_ABC_C), u"2.5");
        ::SendMessageW(pSheet->m_hWnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(Export<int (*)(KRVDS_AG_LINE_ATTR*)>("KRVDLGGetAgLineParamAttr")(&attr), 1);
    const std::vector<CString> arrExpected = {u"方程", u"线型", u"线型"};
    EXPECT_EQ(arrTexts, arrExpected);
    // 2.5 has an exact binary value, so the typed text can be compared without a tolerance.
    EXPECT_EQ(block.dC, 2.5);
    EXPECT_EQ(block.dA, 1.0);
    EXPECT_EQ(block.nForm, 2);
    EXPECT_EQ(block.dwHostValue, 0x31u);
}

} // namespace ag_attr_exports_test
