// The line and point pages: the line creation record takes the page active at OK; the
// slope-intercept preview draws y = x through a temporary line and leaves the board's lists as
// they were; the general form of a steep line runs along y; a point shows hundredths cut toward
// zero; OK changes a free line or point only when a value was changed, and never one that
// follows other elements.

#include <gtest/gtest.h>

#include <cmath>

#include "Pg/curves/AgLinePages.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/board/PgLineIF.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/curves/tests/AgSheetSteps.h"
#include "Pg/curves/tests/PgAgCurveFixture.h"
#include "Pg/tests/PgSheetFixture.h"
#include "framework/UndoRedo.h"
#include "graphics/MyPropertySheet.h"

namespace aglinepagestest {

using namespace pgtest;
using pagetest::Host;
using pagetest::IsEnabled;
using pagetest::ItemText;
using pagetest::Notify;

class AgLinePages : public PgSheetFixture<PgAgCurveBoard> {
protected:
    // Build makes elements by type id, so the line classes must be in the registry before a test
    // asks for one.
    AgLinePages()
    {
        RegisterImplClasses(m_registry, {RUNTIME_CLASS(CPgLineIFBase), RUNTIME_CLASS(CPgLineIF), RUNTIME_CLASS(CPgDepend2PtLineIF)});
    }
    // Reads the page active at the moment of the call, so it only works inside a queued step,
    // while a sheet is open.
    static BOOL Enabled(UINT nID) { return IsEnabled(ActivePage(), nID); }
    // A free line from one axis point to another.
    CPgLineIF* AddLine(DPOINT a, DPOINT b)
    {
        auto* pLine = ImplOf<CPgLineIF>(Build(CPgLineIF::kTypeId, {}));
        if (pLine == nullptr)
            return nullptr;
        PgLineEquation equation;
        // Form 3 takes the line as two axis points: (1, -2) to (1, 3) becomes a = 1, b = -2, c =
        // 1, d = 3.
        equation.nForm = 3;
        equation.a = a.x;
        equation.b = a.y;
        equation.c = b.x;
        equation.d = b.y;
        pLine->SetLineEquation(equation);
        return pLine;
    }
    // The queued steps capture no locals, so what they read from a page is carried out to the test
    // body in these statics.
    static inline CString s_strX, s_strY;
    static inline int s_nSeen = 0;
};

TEST_F(AgLinePages, TheLineRecordTakesThePageActiveAtOk)
{
    // The sheet runs modally and returns only once it is closed, so the step that fills it in and
    // presses OK has to be queued before the sheet is shown.
    Host().QueueStep([] {
        TypeInto(IDC_AG_KB_K, u"7");
        ActiveSheet()->SetActivePage(1);
        TypeInto(IDC_AG_KDOT_K, u"2");
        TypeInto(IDC_AG_KDOT_X0, u"1");
        TypeInto(IDC_AG_KDOT_Y0, u"1");
        TypeInto(IDC_AG_KDOT_XS, u"0");
        TypeInto(IDC_AG_KDOT_XE, u"3");
        Press(IDOK);
    });
    PgEquationRecord record;
    ASSERT_EQ(ShowLineCreateSheet(m_pBoard, &record), 1);
    // Page 1 was active at OK, so its slope 2 and point (1, 1) arrive and the 7 typed on page 0 is
    // dropped.
    EXPECT_EQ(record.nKind, 1);
    EXPECT_EQ(record.first, 2.0);
    EXPECT_EQ(record.second, 1.0);
    EXPECT_EQ(record.third, 1.0);
    EXPECT_EQ(record.dRangeStart, 0.0);
    EXPECT_EQ(record.dRangeEnd, 3.0);

    // The general form along y: typing into xs no longer changes the values.
    Host().QueueStep([] {
        ActiveSheet()->SetActivePage(2);
        ::CheckRadioButton(ActivePage(), IDC_AG_ABC_XRANGE, IDC_AG_ABC_YRANGE, IDC_AG_ABC_YRANGE);
        // CheckRadioButton only sets the check marks and sends no click, so the page is told of
        // the choice by hand.
        Notify(ActivePage(), IDC_AG_ABC_YRANGE, BN_CLICKED);
        // One bit for each field: 1 means ys is enabled and xs is not, 2 the reverse, 3 both.
        s_nSeen = (Enabled(IDC_AG_ABC_YS) ? 1 : 0) + (Enabled(IDC_AG_ABC_XS) ? 2 : 0);
        TypeInto(IDC_AG_ABC_XS, u"-1");
        TypeInto(IDC_AG_ABC_YE, u"2");
        Press(IDOK);
    });
    PgEquationRecord general;
    ASSERT_EQ(ShowLineCreateSheet(m_pBoard, &general), 1);
    EXPECT_EQ(s_nSeen, 1);
    EXPECT_EQ(general.nKind, 2);
    EXPECT_EQ(general.nRangeAxis, 1);
    // The start keeps its initial -6 although -1 was typed into xs; the end is the 2 typed into
    // ye.
    EXPECT_EQ(general.dRangeStart, -6.0);
    EXPECT_EQ(general.dRangeEnd, 2.0);
    EXPECT_EQ(general.first, 1.0);
    EXPECT_EQ(general.second, -1.0);
}

TEST_F(AgLinePages, TheSlopeInterceptPreviewDrawsYEqualsXAndLeavesTheListsAsTheyWere)
{
    static DPOINT s_ends[2];
    static size_t s_nDuring = 0;
    // Replaces the drawing of the board and runs in the middle of a paint, the only time the
    // temporary line is listed; the line is expected as the last object.
    SetAgBoardImageRenderer([](CPgCollect* pBoard, CDC*, int, int, int, int) {
        s_nDuring = pBoard->GetObjects().size();
        auto* pLine = dynamic_cast<CPgLineIFBase*>(pBoard->GetObjects().back()->GetImpl());
        ASSERT_NE(pLine, nullptr);
        double a[2], b[2];
        pLine->GetStartAxisCoords(a);
        pLine->GetEndAxisCoords(b);
        s_ends[0] = DPOINT{a[0], a[1]};
        s_ends[1] = DPOINT{b[0], b[1]};
    });
    const size_t nBefore = m_pBoard->GetObjects().size();
    const size_t nDrawn = m_pBoard->GetDrawOrder().size();
    CAgLineKbDlg page(m_pBoard);
    CMyPropertySheet sheet(u"方程");
    sheet.AddPage(&page);
    Host().QueueStep([&page] {
        // Two paints, because s_nDuring keeps the count of the last one: a line left behind by the
        // first would make it nBefore + 2.
        PaintPreview(page, 2);
        Press(IDCANCEL);
    });
    (void)sheet.DoModal();
    // The renderer is shared beyond this test, so it is cleared before the checks, whatever their
    // result.
    SetAgBoardImageRenderer(nullptr);
    EXPECT_EQ(s_nDuring, nBefore + 1);
    EXPECT_EQ(m_pBoard->GetObjects().size(), nBefore);
    EXPECT_EQ(m_pBoard->GetDrawOrder().size(), nDrawn);
    for (const DPOINT& p : s_ends) {
        // The absolute value leaves open which end is the start; both (-6, -6) and (6, 6) satisfy
        // the two checks.
        EXPECT_NEAR(std::fabs(p.x), 6.0, 0.02);
        EXPECT_NEAR(p.y, p.x, 0.02);
    }
}

TEST_F(AgLinePages, ASteepLineRunsAlongYAndOkMovesAFreeLineOnlyWhenChanged)
{
    CPgLineIF* pLine = AddLine(DPOINT{1.0, -2.0}, DPOINT{1.0, 3.0});
    ASSERT_NE(pLine, nullptr);
    // Copied by value before the sheet opens, to compare with the position after an untouched OK.
    const POINT a = pLine->Point1();
    static CString s_strXs;
    Host().QueueStep([] {
        s_nSeen = (Enabled(IDC_AG_ABC_YS) ? 1 : 0) + (Enabled(IDC_AG_ABC_XS) ? 2 : 0);
        s_strXs = ItemText(ActivePage(), IDC_AG_ABC_XS);
        Press(IDOK);
    });
    EXPECT_EQ(ShowLineEquationSheet(pLine), 0) << "untouched, nothing to keep";
    EXPECT_EQ(s_nSeen, 1) << "a vertical line opens with the y range";
    EXPECT_TRUE(s_strXs == CString(u"-6"));
    EXPECT_EQ(pLine->Point1().x, a.x);

    Host().QueueStep([] {
        // With x + c = 0 for a vertical line, changing c to -2 moves it from x = 1 to x = 2.
        TypeInto(IDC_AG_ABC_C, u"-2");
        Press(IDOK);
    });
    EXPECT_EQ(ShowLineEquationSheet(pLine), 1);
    double p[2];
    pLine->GetStartAxisCoords(p);
    EXPECT_NEAR(p[0], 2.0, 0.01) << "x = 2 now";

    CPgBase* pDependent = Build(CPgDepend2PtLineIF::kTypeId, {AddPoint(DocOf(0, 0)), AddPoint(DocOf(2, 1))});
    ASSERT_NE(pDependent, nullptr);
    Host().QueueStep([] {
        // Three bits, for the coefficient, the range choice and xs; the expected 0 means that all
        // three are disabled.
        s_nSeen = (Enabled(IDC_AG_ABC_A) ? 1 : 0) + (Enabled(IDC_AG_ABC_XRANGE) ? 2 : 0) + (Enabled(IDC_AG_ABC_XS) ? 4 : 0);
        Press(IDOK);
    });
    EXPECT_EQ(ShowLineEquationSheet(ImplOf<CPgLineIFBase>(pDependent)), 0);
    EXPECT_EQ(s_nSeen, 0) << "a line on other points shows its equation only";
}

TEST_F(AgLinePages, APointShowsHundredthsCutTowardZeroAndOkMovesItToTheTypedPair)
{
    // On this board's whole document units the nearest pair is (1.2357, -0.0050).
    CPgBase* pPoint = Build(CPgPointIF::kTypeId, {});
    ASSERT_NE(pPoint, nullptr);
    ASSERT_TRUE(Point(pPoint)->IsEditMode1());
    // At 403 units to the axis unit, 1.2357 falls on about 498 units and -0.005 on about -2, which
    // reads back as roughly -0.00496.
    const POINT pt = DocOf(1.2357, -0.005);
    Point(pPoint)->SetPos(pt.x, pt.y);
    double xy[2];
    Point(pPoint)->GetAxisCoords(xy);
    // These bounds keep both coordinates strictly between two hundredths, so that cutting can be
    // told from rounding: 1.2357 would round to 1.24, and rounding down would turn -0.00496 into
    // -0.01.
    ASSERT_GT(xy[0], 1.23);
    ASSERT_LT(xy[0], 1.24);
    ASSERT_LT(xy[1], 0.0);
    ASSERT_GT(xy[1], -0.01);
    Host().QueueStep([] {
        s_strX = ItemText(ActivePage(), IDC_AG_POINT_X);
        s_strY = ItemText(ActivePage(), IDC_AG_POINT_Y);
        Press(IDOK);
    });
    // The texts 1.23 and 0 differ from the stored pair, yet an untouched OK must not write them
    // back.
    EXPECT_EQ(ShowPointEquationSheet(Point(pPoint)), 0);
    EXPECT_TRUE(s_strX == CString(u"1.23"));
    EXPECT_TRUE(s_strY == CString(u"0"));

    Host().QueueStep([] {
        TypeInto(IDC_AG_POINT_X, u"-2");
        Press(IDOK);
    });
    EXPECT_EQ(ShowPointEquationSheet(Point(pPoint)), 1);
    Point(pPoint)->GetAxisCoords(xy);
    EXPECT_NEAR(xy[0], -2.0, 0.003);
    // Only x was typed, but y is now 0 as its field showed; the former -0.00496 would lie outside
    // this tolerance, which is just over one document unit (1/403, about 0.0025).
    EXPECT_NEAR(xy[1], 0.0, 0.003);

    static double s_x = 0, s_y = 0;
    Host().QueueStep([] {
        TypeInto(IDC_AG_POINT_Y, u"4.5");
        Press(IDOK);
    });
    EXPECT_EQ(ShowPointCreateSheet(m_pBoard, &s_x, &s_y), 1);
    // The variable started at 0, so the 1 is the page's own initial x, kept because only y was
    // typed.
    EXPECT_EQ(s_x, 1.0);
    EXPECT_EQ(s_y, 4.5);
}

// The board's analytic properties command on a selected free point opens its coordinates sheet;
// a changed pair moves the point in one undo step.
TEST_F(AgLinePages, TheBoardsAnalyticCommandMovesAPointInOneUndoStep)
{
    CPgBase* pPoint = Build(CPgPointIF::kTypeId, {});
    ASSERT_NE(pPoint, nullptr);
    const POINT pt = DocOf(1.0, 1.0);
    Point(pPoint)->SetPos(pt.x, pt.y);
    // The command is given no element and works on the selection, so the point must be the only
    // one selected.
    SelectOnly({pPoint});
    Host().QueueStep([] {
        TypeInto(IDC_AG_POINT_Y, u"3");
        Press(IDOK);
    });
    m_pBoard->EditAnalyticProperties();
    double xy[2];
    Point(pPoint)->GetAxisCoords(xy);
    EXPECT_NEAR(xy[1], 3.0, 0.003);
    // The id is noted before the undo and the point looked up by it afterwards, so the check does
    // not depend on the same object surviving.
    const LONG nId = pPoint->GetObjectId();
    GetUndoRedo(&m_doc.Doc())->Undo();
    CPgBase* pRestored = FindPgObjectById(m_pBoard, nId);
    ASSERT_NE(pRestored, nullptr);
    // Positions are whole document units, so a single undo has to give back exactly the height set
    // before the command.
    EXPECT_EQ(Point(pRestored)->Pos().y, pt.y);
}

} // namespace aglinepagestest
