// The conic pages: the creation sheet's record comes from the page active at OK; the parabola
// and hyperbola edit sheets enable the interval pair of their form and put the old values and
// rotation back on Cancel; the ellipse and circle pages show hundredths cut toward zero, an
// element that is not free cannot be changed, and OK hands the typed values undivided to a free
// element.

#include <gtest/gtest.h>

#include <cmath>

#include "Pg/curves/AgConicPages.h"
#include "Pg/curves/PgCirleBy2PtIF.h"
#include "Pg/curves/PgEllipseIF.h"
#include "Pg/curves/tests/AgSheetSteps.h"
#include "Pg/curves/tests/PgAgCurveFixture.h"
#include "Pg/tests/PgSheetFixture.h"
#include "graphics/MyPropertySheet.h"

namespace agconicpagestest {

using namespace pgtest;
using pagetest::Host;
using pagetest::IsEnabled;
using pagetest::ItemText;
using pagetest::Notify;

// Steps queued before a modal call run while its sheet is open and leave what they read in the
// static members; the test checks those once the call has returned. Each later step overwrites
// them, so the checks have to come before the next step that writes the same member.
class AgConicPages : public PgSheetFixture<PgAgCurveBoard> {
protected:
    AgConicPages()
    {
        // The ellipse classes have to be in the registry before AddEllipse can build one by its
        // type id.
        RegisterImplClasses(m_registry, {RUNTIME_CLASS(CPgEllipseIFBase), RUNTIME_CLASS(CPgEllipseIF)});
    }
    // Checking a radio button from code sends the page no click, so the notification follows by
    // hand; without it the page would not switch its enabled fields.
    static void Choose(UINT nRadio)
    {
        ::CheckRadioButton(ActivePage(), IDC_AG_FORM_FIRST, IDC_AG_FORM_SECOND, static_cast<int>(nRadio));
        Notify(ActivePage(), nRadio, BN_CLICKED);
    }
    // Builds an ellipse without parents, which makes it a free one whose fields can be edited. The
    // equation travels through pExtra under the marker in nClassWord, and it is a local, so it has
    // to be used up before Build returns.
    CPgEllipseIF* AddEllipse(double a, double b, double h, double k)
    {
        PgEquationRecord equation;
        equation.nKind = kAgEquationEllipse;
        equation.first = a;
        equation.second = b;
        equation.third = h;
        equation.fourth = k;
        PgCreateParams params;
        params.nClassWord = kPgEllipseEquationMarker;
        params.pExtra = &equation;
        return ImplOf<CPgEllipseIF>(Build(CPgEllipseIF::kTypeId, {}, params));
    }
    // An object that stands in both lists counts twice, so one temporary curve raises the sum by
    // 2.
    static int ListLengths(const CPgCollect* pBoard)
    {
        return static_cast<int>(pBoard->GetObjects().size() + pBoard->GetDrawOrder().size());
    }
    static inline CString s_strA, s_strB;
    static inline int s_nSeen = 0;
};

TEST_F(AgConicPages, TheCreationRecordTakesThePageActiveAtOk)
{
    Host().QueueStep([] {
        // The 9 goes into the page shown first. Page 2 is the active one at OK, so the record must
        // carry nothing of it, and first comes back as 1.
        TypeInto(IDC_AG_CONIC_P, u"9");
        ActiveSheet()->SetActivePage(2);
        Choose(IDC_AG_FORM_SECOND);
        // The enabled pairs are packed into one number: 1 for y, 2 for x, 3 for both, 0 for
        // neither.
        s_nSeen = (IsEnabled(ActivePage(), IDC_AG_CONIC_YS) ? 1 : 0) + (IsEnabled(ActivePage(), IDC_AG_CONIC_XS) ? 2 : 0);
        TypeInto(IDC_AG_CONIC_YS, u"-2");
        TypeInto(IDC_AG_CONIC_YE, u"3");
        Press(IDOK);
    });
    PgEquationRecord record;
    ASSERT_EQ(ShowConicCreateSheet(m_pBoard, &record), 1);
    EXPECT_EQ(s_nSeen, 1) << "the second form enables the y pair only";
    EXPECT_EQ(record.nKind, 101);
    EXPECT_EQ(record.nRangeAxis, 1);
    EXPECT_EQ(record.dRangeStart, -2.0);
    EXPECT_EQ(record.dRangeEnd, 3.0);
    EXPECT_EQ(record.first, 1.0);

    Host().QueueStep([] {
        // Nothing is typed here, so the record shows the page's starting values: 5 and 3 for the
        // axes, 0 and 0 for the centre.
        ActiveSheet()->SetActivePage(1);
        Press(IDOK);
    });
    PgEquationRecord ellipse;
    ASSERT_EQ(ShowConicCreateSheet(m_pBoard, &ellipse), 1);
    EXPECT_EQ(ellipse.nKind, 2);
    EXPECT_EQ(ellipse.first, 5.0);
    EXPECT_EQ(ellipse.second, 3.0);
    EXPECT_EQ(ellipse.third, 0.0);
    EXPECT_EQ(ellipse.fourth, 0.0);

    Host().QueueStep([] { Press(IDCANCEL); });
    PgEquationRecord untouched;
    // The preset 77 would be lost if Cancel wrote anything into the record.
    untouched.nKind = 77;
    EXPECT_EQ(ShowConicCreateSheet(m_pBoard, &untouched), 0);
    EXPECT_EQ(untouched.nKind, 77);
}

TEST_F(AgConicPages, AnEllipseShowsHundredthsCutTowardZeroAndOkGivesTheTypedAxisUndivided)
{
    // The two values tell cutting from rounding: 2.999 has to show as 2.99, where rounding would
    // give 3, and 1.005 shows as 1, with no trailing zeros.
    CPgEllipseIF* pEllipse = AddEllipse(2.999, 1.005, 0.0, 0.0);
    ASSERT_NE(pEllipse, nullptr);
    PgEquationRecord shown;
    pEllipse->GetEquation(&shown);
    ASSERT_NEAR(shown.first, 2.999, 0.004);
    Host().QueueStep([] {
        s_strA = ItemText(ActivePage(), IDC_AG_CONIC_A);
        s_strB = ItemText(ActivePage(), IDC_AG_CONIC_B);
        TypeInto(IDC_AG_CONIC_A, u"4");
        Press(IDOK);
    });
    EXPECT_EQ(ShowEllipseEquationSheet(pEllipse), 1);
    EXPECT_TRUE(s_strA == CString(u"2.99"));
    EXPECT_TRUE(s_strB == CString(u"1"));
    PgEquationRecord after;
    pEllipse->GetEquation(&after);
    EXPECT_NEAR(after.first, 4.0, 0.004);
    // The field of b holds the cut text 1, and OK hands that text back, so b may lose up to a
    // hundredth against the value before.
    EXPECT_NEAR(after.second, shown.second, 0.01) << "b as it was shown";

    // An untouched OK moves nothing and answers 0: there is nothing to keep.
    const RECT rc = pEllipse->ShapeRect();
    Host().QueueStep([] { Press(IDOK); });
    EXPECT_EQ(ShowEllipseEquationSheet(pEllipse), 0);
    EXPECT_EQ(pEllipse->ShapeRect().left, rc.left);
    EXPECT_EQ(pEllipse->ShapeRect().right, rc.right);
}

TEST_F(AgConicPages, ACircleShowsItsValuesAndOneThatFollowsItsPointsCannotBeChanged)
{
    // The radius is the difference of two conversions, so a constant offset of the axis cancels
    // out and the length of 2 axis units remains.
    CPgCircleIF* pFree = AddFreeCircle(DocOf(1.0, 1.0), m_pBoard->AxisLengthXToDoc(2.0) - m_pBoard->AxisLengthXToDoc(0.0));
    ASSERT_NE(pFree, nullptr);
    Host().QueueStep([] {
        s_strA = ItemText(ActivePage(), IDC_AG_CONIC_A);
        TypeInto(IDC_AG_CONIC_H, u"-1.5");
        Press(IDOK);
    });
    EXPECT_EQ(ShowCircleEquationSheet(pFree), 1);
    // If the stored length comes out slightly below 2 units, cutting toward zero shows 1.99, so
    // both texts are right.
    EXPECT_TRUE(s_strA == CString(u"2") || s_strA == CString(u"1.99"));
    PgEquationRecord equation;
    pFree->GetEquation(&equation);
    EXPECT_NEAR(equation.third, -1.5, 0.004);

    // The circle is built on two points, (0, 0) and (1, 0), which gives the radius of 1 shown
    // below. Because it follows them, its fields are disabled and even OK answers 0.
    CPgBase* pDependent = Build(CPgCirleBy2PtIF::kTypeId, {AddPoint(DocOf(0, 0)), AddPoint(DocOf(1, 0))});
    ASSERT_NE(pDependent, nullptr);
    Host().QueueStep([] {
        s_nSeen = (IsEnabled(ActivePage(), IDC_AG_CONIC_H) ? 1 : 0) + (IsEnabled(ActivePage(), IDC_AG_CONIC_A) ? 2 : 0);
        s_strA = ItemText(ActivePage(), IDC_AG_CONIC_A);
        Press(IDOK);
    });
    EXPECT_EQ(ShowCircleEquationSheet(ImplOf<CPgCircleIFBase>(pDependent)), 0);
    EXPECT_EQ(s_nSeen, 0);
    EXPECT_TRUE(s_strA == CString(u"1") || s_strA == CString(u"0.99"));
}

TEST_F(AgConicPages, AHyperbolaEditSheetShowsItsIntervalInBothPairsAndCancelPutsItAllBack)
{
    // Orientation 1 is the form whose interval runs along y. The interval is still shown in both
    // pairs, so the step can read -4 from the disabled x pair and 4 from the y pair.
    PgAgHyperbolaBlock block;
    block.nOrientation = 1;
    block.range.dStart = -4.0;
    block.range.dEnd = 4.0;
    CPgAgHyperbolaIF* pCurve = AddCurve<CPgAgHyperbolaIF>(&block);
    ASSERT_NE(pCurve, nullptr);
    pCurve->SetRotation(1200);
    static CString s_strXs, s_strYe;
    Host().QueueStep([] {
        s_strXs = ItemText(ActivePage(), IDC_AG_CONIC_XS);
        s_strYe = ItemText(ActivePage(), IDC_AG_CONIC_YE);
        s_nSeen = (IsEnabled(ActivePage(), IDC_AG_CONIC_YS) ? 1 : 0) + (IsEnabled(ActivePage(), IDC_AG_CONIC_XS) ? 2 : 0);
        // The step makes two changes on two pages, the semi-axis here and the rotation on page 2,
        // so that Cancel has both to undo.
        TypeInto(IDC_AG_CONIC_A, u"3");
        ActiveSheet()->SetActivePage(2);
        TypeInto(1396, u"45");
        Press(IDCANCEL);
    });
    EXPECT_EQ(ShowConicCurveEditSheet(m_pBoard, pCurve), 0);
    EXPECT_TRUE(s_strXs == CString(u"-4"));
    EXPECT_TRUE(s_strYe == CString(u"4"));
    EXPECT_EQ(s_nSeen, 1) << "only the pair of its form";
    // The block never set dSemiAxisA, so 1 is its default and the value from before the sheet.
    EXPECT_EQ(pCurve->Block().dSemiAxisA, 1.0);
    EXPECT_EQ(pCurve->GetRotation(), 1200);

    Host().QueueStep([] {
        TypeInto(IDC_AG_CONIC_A, u"3");
        Press(IDOK);
    });
    EXPECT_EQ(ShowConicCurveEditSheet(m_pBoard, pCurve), 1);
    EXPECT_EQ(pCurve->Block().dSemiAxisA, 3.0);
    EXPECT_EQ(pCurve->Block().nOrientation, 1);

    // The curve's own properties open the same sheet.
    Host().QueueStep([] {
        // The template id of the active page tells which sheet was opened.
        s_nSeen = static_cast<int>(ActiveSheet()->GetActivePage()->m_nIDTemplate);
        Press(IDCANCEL);
    });
    EXPECT_EQ(pCurve->ShowProperties(0, 0, 0), 0);
    EXPECT_EQ(s_nSeen, 224);

    CPgAgGeneralIF* pOther = AddGeneral(u"x", -1, 1);
    // No step is queued for this call, so it has to return by itself, without a modal sheet
    // waiting to be closed.
    EXPECT_EQ(ShowConicCurveEditSheet(m_pBoard, pOther), 0) << "no sheet for another curve";
}

// A parabola page previews through a temporary curve: the preview leaves the board's lists as
// long as they were.
TEST_F(AgConicPages, AParabolaPreviewLeavesTheBoardsListsAsTheyWere)
{
    // The renderer captures nothing, so the length it sees in the middle of a paint goes out
    // through a static.
    static int s_nDuring = 0;
    SetAgBoardImageRenderer([](CPgCollect* pBoard, CDC*, int, int, int, int) { s_nDuring = ListLengths(pBoard); });
    const int nBefore = ListLengths(m_pBoard);
    // The page is declared before the sheet because the sheet keeps its address: locals are
    // destroyed in reverse order, so the page outlives the sheet.
    CAgParabolaDlg page(m_pBoard);
    CMyPropertySheet sheet(u"圆锥曲线");
    sheet.AddPage(&page);
    Host().QueueStep([&page] {
        PaintPreview(page);
        Press(IDCANCEL);
    });
    (void)sheet.DoModal();
    // The renderer is not a member of the fixture, so it is taken out by hand; otherwise it would
    // stay set for later paints.
    SetAgBoardImageRenderer(nullptr);
    EXPECT_EQ(s_nDuring, nBefore + 2) << "the temporary curve stands in both lists";
    EXPECT_EQ(ListLengths(m_pBoard), nBefore);
}

} // namespace agconicpagestest
