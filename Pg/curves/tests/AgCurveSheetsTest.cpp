/*
 * Tests the curve sheets from the outside: each test queues steps, calls a modal Show function,
 * and the steps then type, switch pages and press buttons while that sheet is open. A creation
 * sheet fills the caller's record from the active page and answers 1 on OK; an edit sheet works on
 * the curve itself and puts it back on Cancel. Steps run in the order they were queued, so a test
 * whose sheet stays open or opens again queues one more step to close it. What a step reads leaves
 * it through static variables, as the steps capture nothing.
 */
#include "Pg/curves/AgCurveSheets.h"

#include "Pg/curves/AgExpressionPage.h"
#include "Pg/curves/AgTrigonometricPages.h"
#include "Pg/curves/tests/AgPageFixture.h"

namespace ag_curve_sheets_test {

using pagetest::Host;
using pagetest::ItemText;
using pagetest::Notify;

class AgCurveSheets : public pgtest::AgPageTest {
protected:
    // Null when the active window is no property sheet, a message box for example. The helpers
    // below use the result unchecked, so they may be called only while a sheet is the active
    // window.
    static CPropertySheet* ActiveSheet()
    {
        return dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
    }
    static HWND ActivePage() { return ActiveSheet()->GetActivePage()->m_hWnd; }
    // The message is sent and not posted, so the sheet has dealt with the button by the time this
    // returns.
    static void Press(UINT nID) { ::SendMessageW(ActiveSheet()->m_hWnd, WM_COMMAND, nID, 0); }
    static void TypeInto(UINT nField, LPCWSTR pszText) { ::SetDlgItemTextW(ActivePage(), static_cast<int>(nField), pszText); }
    static void Click(UINT nButton) { Notify(ActivePage(), nButton, BN_CLICKED); }
    // The text of the latest message box, or an empty string if none was shown.
    static CString LastBox()
    {
        const auto boxes = Host().GetMessageBoxes();
        return boxes.empty() ? CString() : CString(boxes.back().strText);
    }
    // The range 0 to 2 is counted in π, so the curve spans one period of the sine. The kind is
    // left at the block's default, which is the sine.
    CPgAgTrigonometricIF* AddSine(double dAmplitude)
    {
        AgTrigonometricParam block;
        block.dAmplitude = dAmplitude;
        block.xRange.dStart = 0;
        block.xRange.dEnd = 2;
        block.xRange.nFlag = kAgAngleUnitPi;
        return AddCurve<CPgAgTrigonometricIF>(&block);
    }
};

TEST_F(AgCurveSheets, TheTrigonometricRecordTakesThePageActiveWhenOkClosedTheSheet)
{
    Host().QueueStep([] {
        // The 4 goes into the sine page, which is not the active one at OK. The record must show
        // the 3 and the 1.5 typed into the cosine page instead.
        TypeInto(1060, u"4");
        ActiveSheet()->SetActivePage(1);
        TypeInto(1028, u"3");
        TypeInto(1032, u"1.5");
        Press(IDOK);
    });
    AgTrigonometricParam record;
    record.yRange.nFlag = 77;
    ASSERT_EQ(ShowTrigCurveCreateSheet(m_pBoard, &record), 1);
    EXPECT_EQ(record.nTrigKind, kTrigCosine);
    EXPECT_EQ(record.dAmplitude, 3.0);
    EXPECT_EQ(record.xRange.dEnd, 1.5);
    EXPECT_EQ(record.xRange.nFlag, kAgAngleUnitPi);
    EXPECT_EQ(record.yRange.nFlag, 77) << "the flag the sheet does not write";
}

TEST_F(AgCurveSheets, ANonNumberIsRefusedOnOkWithTheSheetOpenAndCancelLeavesTheRecord)
{
    static int s_nPagesOpen = 0;
    Host().QueueStep([] {
        TypeInto(1060, u"abc");
        Press(IDOK);
    });
    // This step finds a sheet to act on only because the refused OK left it open; the page count
    // it takes proves that, and Cancel then ends the modal call.
    Host().QueueStep([] {
        s_nPagesOpen = ActiveSheet() != nullptr ? ActiveSheet()->GetPageCount() : 0;
        Press(IDCANCEL);
    });
    AgTrigonometricParam record;
    record.dAmplitude = 9;
    EXPECT_EQ(ShowTrigCurveCreateSheet(m_pBoard, &record), 0);
    // There is one page for each of the eight forms, 0 to 7.
    EXPECT_EQ(s_nPagesOpen, 8) << "the sheet stayed open after the refused OK";
    EXPECT_EQ(LastBox(), CString(u"请输入一个数字。"));
    EXPECT_EQ(record.dAmplitude, 9.0);
}

TEST_F(AgCurveSheets, EditingASineFollowsTheFieldsAndCancelPutsTheCurveBack)
{
    CPgAgTrigonometricIF* pCurve = AddSine(1.0);
    pCurve->SetRotation(500);
    static CPgAgTrigonometricIF* s_pCurve = nullptr;
    static double s_dLive = 0;
    // The step captures nothing, so it reaches the curve through a static pointer.
    s_pCurve = pCurve;
    Host().QueueStep([] {
        // Typing alone leaves the repaint pending. UpdateWindow makes the paint happen at once,
        // and it is this paint that writes the 3 into the curve before the block is read.
        TypeInto(1060, u"3");
        ::UpdateWindow(ActivePage());
        s_dLive = s_pCurve->Block().dAmplitude;
        Press(IDCANCEL);
    });
    EXPECT_EQ(ShowTrigCurveEditSheet(m_pBoard, pCurve), 0);
    EXPECT_EQ(s_dLive, 3.0) << "the preview's paint wrote the field into the curve";
    EXPECT_EQ(pCurve->Block().dAmplitude, 1.0);
    EXPECT_EQ(pCurve->GetRotation(), 500);

    Host().QueueStep([] {
        TypeInto(1060, u"3");
        Press(IDOK);
    });
    EXPECT_EQ(ShowTrigCurveEditSheet(m_pBoard, pCurve), 1);
    EXPECT_EQ(pCurve->Block().dAmplitude, 3.0);
    EXPECT_EQ(pCurve->Block().nTrigKind, kTrigSine);
    EXPECT_GT(pCurve->GetPathCount(), 0);

    // The kind is written straight into the block. No step is queued for the call that follows, so
    // it has to return without opening a sheet.
    pCurve->Block().nTrigKind = 9;
    EXPECT_EQ(ShowTrigCurveEditSheet(m_pBoard, pCurve), 0) << "no sheet for a form outside 0..7";
}

TEST_F(AgCurveSheets, ALogarithmCurveOpensTheLogarithmPageAndKeepsItsForm)
{
    AGPL_PARAM block;
    block.nFunctionKind = 3;
    block.xRange.dStart = 0.5;
    block.xRange.dEnd = 4;
    CPgAgPowerLogIF* pCurve = AddCurve<CPgAgPowerLogIF>(&block);
    static UINT s_nTemplate = 0;
    Host().QueueStep([] {
        // The template id shows that kind 3 opened the logarithm page; the edit must then leave
        // the kind as it was.
        s_nTemplate = ActiveSheet()->GetActivePage()->m_nIDTemplate;
        TypeInto(1073, u"2");
        Press(IDOK);
    });
    EXPECT_EQ(ShowPowerLogEditSheet(m_pBoard, pCurve), 1);
    EXPECT_EQ(s_nTemplate, 228u);
    EXPECT_EQ(pCurve->Block().dCoefficientA, 2.0);
    EXPECT_EQ(pCurve->Block().nFunctionKind, 3);

    // An OK with nothing typed gives the starting values of the first page: kind 0 and a range
    // that begins at -2.
    Host().QueueStep([] { Press(IDOK); });
    AGPL_PARAM record;
    ASSERT_EQ(ShowPowerLogCreateSheet(m_pBoard, &record), 1);
    EXPECT_EQ(record.nFunctionKind, 0);
    EXPECT_EQ(record.dBase, 2.71828);
    EXPECT_EQ(record.xRange.dStart, -2.0);
}

TEST_F(AgCurveSheets, AFormulaIsTestedInLowerCaseAndAFailingOneNamesItsPoint)
{
    static CString s_strShown, s_strMessage;
    Host().QueueStep([] {
        // The test rewrites the formula in its field in lower case, so the text is read back only
        // after the click.
        TypeInto(IDC_AG_FORMULA, u"SIN(X)");
        Click(IDC_AG_TEST);
        s_strShown = ItemText(ActivePage(), IDC_AG_FORMULA);
        // This formula is well formed, but the test also calculates it over the page's range and
        // fails where x is 0; the message names that value.
        TypeInto(IDC_AG_FORMULA, u"1/x");
        Click(IDC_AG_TEST);
        s_strMessage = ItemText(ActivePage(), IDC_AG_MESSAGE);
        Press(IDCANCEL);
    });
    AgGeneralParam record;
    CString strFormula;
    EXPECT_EQ(ShowGeneralCurveCreateSheet(m_pBoard, &record, &strFormula), 0);
    EXPECT_EQ(s_strShown, CString(u"sin(x)"));
    // Find gives the position of the text: 0 means that the message begins with it, and -1 that it
    // does not occur.
    EXPECT_EQ(s_strMessage.Find(u"Error during calculation: "), 0);
    EXPECT_NE(s_strMessage.Find(u"Wrong variable:  0"), -1);
}

TEST_F(AgCurveSheets, TheCreationSheetRefusesAFailingFormulaAndOpensAgainOnItsPage)
{
    static CString s_strMessage;
    Host().QueueStep([] {
        // Page 1 holds the form x = f(y), which becomes orientation 1 in the record.
        ActiveSheet()->SetActivePage(1);
        TypeInto(IDC_AG_FORMULA, u"sin(y");
        Press(IDOK);
    });
    // After the refusal the sheet opens again. This step selects no page, so its formula in y can
    // pass only if the page active before is active once more.
    Host().QueueStep([] {
        s_strMessage = ItemText(ActivePage(), IDC_AG_MESSAGE);
        TypeInto(IDC_AG_FORMULA, u"y*y");
        Press(IDOK);
    });
    AgGeneralParam record;
    CString strFormula;
    ASSERT_EQ(ShowGeneralCurveCreateSheet(m_pBoard, &record, &strFormula), 1);
    const auto boxes = Host().GetMessageBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(CString(boxes.front().strText), CString(u"方程 x = sin(y 不正确。"));
    EXPECT_EQ(s_strMessage, CString(u"Error!\r\ny = sin(y\r\nMaybe unpaired parenthesis."));
    EXPECT_EQ(record.nOrientation, 1);
    EXPECT_EQ(CString(record.pszFormula), CString(u"y*y"));
}

TEST_F(AgCurveSheets, AWrongFormulaOnAnXOfYEditSheetIsRefusedAndTheCurveKeepsItsOwn)
{
    // The last argument makes the curve an x = f(y), so its formula is written in y.
    CPgAgGeneralIF* pCurve = AddGeneral(u"y*y/4", -3, 3, 1);
    Host().QueueStep([] {
        TypeInto(IDC_AG_FORMULA, u"y+*");
        Press(IDOK);
    });
    // Unlike the creation sheet, the edit sheet does not open again after a wrong formula: it
    // answers 0, and no second step is needed to close it.
    EXPECT_EQ(ShowGeneralCurveEditSheet(m_pBoard, pCurve), 0);
    EXPECT_EQ(pCurve->GetFormula(), CString(u"y*y/4"));
    EXPECT_EQ(LastBox().Find(u"方程 x = y+*"), 0);

    Host().QueueStep([] {
        TypeInto(IDC_AG_FORMULA, u"Y/2");
        Press(IDOK);
    });
    EXPECT_EQ(ShowGeneralCurveEditSheet(m_pBoard, pCurve), 1);
    EXPECT_EQ(pCurve->GetFormula(), CString(u"y/2"));
    EXPECT_EQ(pCurve->GetOrientation(), 1);
}

TEST_F(AgCurveSheets, ANewPolarPageCountsItsRangeInPiAndClearingTheBoxShowsRadians)
{
    static CString s_strStart, s_strEnd, s_strBackStart;
    Host().QueueStep([] {
        s_strStart = ItemText(ActivePage(), IDC_AG_RANGE_START);
        ::CheckDlgButton(ActivePage(), IDC_AG_ANGLE_IN_PI, BST_UNCHECKED);
        // CheckDlgButton changes only the state of the box; the page converts its range when this
        // notification arrives. A start of -2 in π then shows as -2π, which is -6.28318530717959.
        Click(IDC_AG_ANGLE_IN_PI);
        s_strEnd = ItemText(ActivePage(), IDC_AG_RANGE_END);
        s_strBackStart = ItemText(ActivePage(), IDC_AG_RANGE_START);
        // No test button is clicked for this formula: OK checks it by itself. A constant without
        // the variable is accepted too.
        TypeInto(IDC_AG_FORMULA, u"2");
        Press(IDOK);
    });
    AgPolarParam record;
    CString strFormula;
    ASSERT_EQ(ShowPolarCurveCreateSheet(m_pBoard, &record, &strFormula), 1);
    EXPECT_EQ(s_strStart, CString(u"-2"));
    EXPECT_EQ(s_strBackStart, CString(u"-6.28318530717959"));
    EXPECT_EQ(s_strEnd, CString(u"6.28318530717959"));
    EXPECT_EQ(record.nAngleInPi, 0);
    EXPECT_EQ(record.nPolarKind, 0);
}

TEST_F(AgCurveSheets, TheParametricTestStopsAtTheFirstFailingFormula)
{
    static CString s_strBoth, s_strYOnly;
    Host().QueueStep([] {
        // Both formulas are wrong, so the message shows which one was tested first. It must name
        // cos( and say nothing of the second.
        TypeInto(IDC_AG_FORMULA, u"cos(");
        TypeInto(IDC_AG_FORMULA_Y, u"sin(");
        Click(IDC_AG_TEST);
        s_strBoth = ItemText(ActivePage(), IDC_AG_MESSAGE);
        // With the first formula mended the test gets as far as the second, and the message then
        // speaks of that one alone, without a line that the first is right.
        TypeInto(IDC_AG_FORMULA, u"cos(t)");
        Click(IDC_AG_TEST);
        s_strYOnly = ItemText(ActivePage(), IDC_AG_MESSAGE);
        // The second formula is still wrong, so OK is refused and the sheet opens again; the
        // Cancel queued below closes it.
        Press(IDOK);
    });
    Host().QueueStep([] { Press(IDCANCEL); });
    AgParamEquationParam record;
    CString strX, strY;
    EXPECT_EQ(ShowParamCurveCreateSheet(m_pBoard, &record, &strX, &strY), 0);
    // Unpaired parentheses: "Error!\r\ny = " and the formula that failed.
    EXPECT_EQ(s_strBoth.Find(u"y = cos("), 8);
    EXPECT_EQ(s_strYOnly.Find(u"x(t) is Ok!"), -1);
    EXPECT_EQ(s_strYOnly.Find(u"y = sin("), 8);
    EXPECT_EQ(LastBox(), CString(u"方程  不正确。"));
}


TEST_F(AgCurveSheets, AClickIntoTheBoardMakesTheCurveTheSheetsRecordDescribes)
{
    AgTrigonometricParam block;
    block.dAmplitude = 2;
    block.xRange.dEnd = 2;
    block.xRange.nFlag = kAgAngleUnitPi;
    PgCreateParams& record = m_pBoard->GetCreationRecord();
    // The board's record is cleared first, so that nothing left in it can take part in the
    // creation.
    record = PgCreateParams{};
    record.wImplClass = CPgAgTrigonometricIF::kTypeId;
    // The board's record holds only the address of block, so block has to stay alive through both
    // drawing calls.
    record.pExtra = &block;
    m_pBoard->SetCreationClass(CPgAgTrigonometricIF::kTypeId);
    const size_t nBefore = m_pBoard->GetObjects().size();
    // Both calls use the same point: a click without any dragging is enough to make the curve,
    // since its shape comes from the block.
    EXPECT_EQ(m_pBoard->BeginDrawing(0, 500, 500), 1);
    EXPECT_EQ(m_pBoard->EndDrawing(0, 500, 500), 1);
    ASSERT_EQ(m_pBoard->GetObjects().size(), nBefore + 1);
    auto* pCurve = dynamic_cast<CPgAgTrigonometricIF*>(PgImplOf(m_pBoard->GetObjects().back()));
    ASSERT_NE(pCurve, nullptr);
    EXPECT_EQ(pCurve->Block().dAmplitude, 2.0);
    EXPECT_GT(pCurve->GetPathCount(), 0);
}


TEST_F(AgCurveSheets, AnArcCosineEndOutsideTheUnitIntervalIsPreviewedAndRefusedWhenThePageIsLeft)
{
    static double s_dTyped = 0;
    Host().QueueStep([] {
        // The pages stand in the order of the forms, so the form's number serves as the page
        // index.
        ActiveSheet()->SetActivePage(kTrigArcCosine);
        TypeInto(1011, u"1.5");
        // The typed 1.5 is readable at once, without a range check. The check comes when the next
        // line tries to leave the page, and that brings up the prompt.
        s_dTyped = dynamic_cast<CAgTrigPage*>(ActiveSheet()->GetActivePage())->GetValues().xRange.dEnd;
        ActiveSheet()->SetActivePage(0);
        Press(IDCANCEL);
    });
    AgTrigonometricParam record;
    EXPECT_EQ(ShowTrigCurveCreateSheet(m_pBoard, &record), 0);
    EXPECT_EQ(s_dTyped, 1.5);
    EXPECT_EQ(LastBox(), CString(u"请输入一个在 -1 和 1 之间的数字。"));
}

TEST_F(AgCurveSheets, ACurvesPropertiesOpenTheSheetOfItsOwnForm)
{
    AgTrigonometricParam block;
    block.nTrigKind = kTrigTangent;
    // The range is counted in π and stays inside -0.5 to 0.5, where the tangent has no pole.
    block.xRange = {kAgAngleUnitPi, {}, -0.4, 0.4};
    CPgAgTrigonometricIF* pCurve = AddCurve<CPgAgTrigonometricIF>(&block);
    static UINT s_nTemplate = 0;
    static int s_nPages = 0;
    Host().QueueStep([] {
        s_nTemplate = ActiveSheet()->GetActivePage()->m_nIDTemplate;
        s_nPages = ActiveSheet()->GetPageCount();
        TypeInto(1068, u"0.3");
        Press(IDOK);
    });
    EXPECT_EQ(pCurve->ShowProperties(0, 0, 0), 1);
    EXPECT_EQ(s_nTemplate, GetTrigPageTemplateId(kTrigTangent));
    EXPECT_EQ(s_nPages, 3) << "the curve's page, colours and lines, rotation";
    EXPECT_EQ(pCurve->Block().nTrigKind, kTrigTangent);
    // The 0.3 typed into the page is counted in π like the old end of 0.4, so it arrives in the
    // block as it was typed.
    EXPECT_EQ(pCurve->Block().xRange.dEnd, 0.3);
}

} // namespace ag_curve_sheets_test
