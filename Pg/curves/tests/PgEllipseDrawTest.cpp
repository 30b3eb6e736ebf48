// Ellipses on the page: a whole ellipse in one style or split into two, an arc never filled, a
// sector filled as a pie with its segments, the vertex markers of hidden points, the hit codes
// in their order, the highlight, and the property sheet's pages.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Pg/curves/PgEllipseEquationPage.h"
#include "Pg/curves/tests/PgEllipseFixture.h"
#include "Pg/tests/PgSheetFixture.h"
#include "framework/DrawableObjView.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/GeoMath.h"
#include "platform/ui/PropertySheet.h"

namespace pgellipsedrawtest {

using namespace pgtest;
using pagetest::Host;

constexpr DWORD kYellow = 0xFFFF00;
// The surface gives pixels with red in the high byte, 0xRRGGBB, whereas RGB() puts red in the low
// byte; the two forms must not be compared directly.
constexpr DWORD kRed = 0xFF0000;

class CHiddenPointsLink : public CSurfaceTrackingLink {
public:
    using CSurfaceTrackingLink::CSurfaceTrackingLink;
    // Answering TRUE is what brings out the vertex markers. The link has to be replaced by the
    // fixture's own before it goes out of scope.
    BOOL AreHiddenPointsShown() const override { return TRUE; }
};

class PgEllipseDraw : public PgEllipseBoard {
protected:
    // The ellipse of 300 by 200 pixels about (200, 150), blue in its main style, green in its
    // second, filled yellow.
    CPgEllipseIF* StyledEllipse()
    {
        CPgEllipseIF* pEllipse = AddEllipse(RECT{50, 50, 350, 250});
        const SFillStyle fill(kFillSolid, RGB(255, 255, 0), 0, -1);
        // The main style is changed in a copy and handed back through SetStyles; the second style
        // is changed in place through its pointer.
        LineAttr line = *pEllipse->GetLineStyle();
        line.crColor = RGB(0, 0, 200);
        line.byDashType = kDashSolid;
        pEllipse->SetStyles(&line, &fill);
        pEllipse->GetSecondLineStyle()->crColor = RGB(0, 160, 0);
        pEllipse->GetSecondLineStyle()->byDashType = kDashSolid;
        return pEllipse;
    }
    // Pixels leaning to blue (the main style) or to green (the second): the styles draw smooth.
    int CountBluish() const { return CountWhere([](int r, int g, int b) { return b > r + 60 && b > g + 60; }); }
    // The margin of 60 admits smoothed edges: green half mixed with white is about (128, 208, 128)
    // and still counts. White and the yellow fill (255, 255, 0) fail both tests, as neither has
    // one channel leading the other two.
    int CountGreenish() const { return CountWhere([](int r, int g, int b) { return g > r + 60 && g > b + 60; }); }
    template <class TTest>
    int CountWhere(TTest test) const
    {
        int n = 0;
        for (int y = 0; y < CPgTestSurface::kHeight; ++y) {
            for (int x = 0; x < CPgTestSurface::kWidth; ++x) {
                const DWORD c = m_surface.At(x, y);
                n += test(static_cast<int>(c >> 16), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF)) ? 1 : 0;
            }
        }
        return n;
    }
    // Clearing first keeps the previous drawing's pixels out of the next count.
    void Render(CPgEllipseIF* pEllipse)
    {
        m_surface.Clear();
        pEllipse->DrawShape(&m_surface.DC(), nullptr, 0);
    }
};

TEST_F(PgEllipseDraw, AWholeEllipseShowsItsSecondStyleOnlyOnceItsSplitPointsPart)
{
    CPgEllipseIF* pEllipse = StyledEllipse();
    Render(pEllipse);
    EXPECT_GT(CountBluish(), 400);
    EXPECT_EQ(CountGreenish(), 0) << "split points together: one style all round";
    EXPECT_EQ(m_surface.At(200, 150), 0xFFFF00u) << "filled";
    // (200, 250) is the bottom of the curve, so the split points now stand apart and divide the
    // outline between the two styles. The arc mode must stay full: splitting changes the style,
    // not the extent.
    Drag(pEllipse, kPgEllipseHitSplit1, POINT{200, 250});
    EXPECT_EQ(pEllipse->GetArcMode(), kPgArcFull);
    Render(pEllipse);
    EXPECT_GT(CountGreenish(), 150);
    EXPECT_GT(CountBluish(), 150);
}

TEST_F(PgEllipseDraw, AnArcIsNeverFilledAndASectorIsAPieWithItsTwoSegments)
{
    CPgEllipseIF* pEllipse = StyledEllipse();
    // The mouse lies to the right of the centre in both drags, so the start goes to the right
    // vertex each time. What differs is the side of the curve: x = 500 is beyond the edge at 350
    // and leaves a bare arc, x = 300 is within it and makes a sector.
    Drag(pEllipse, kPgEllipseHitArcStart, POINT{500, 150});
    ASSERT_EQ(pEllipse->GetArcMode(), kPgArcOnly);
    Render(pEllipse);
    EXPECT_EQ(m_surface.Count(kYellow), 0);
    EXPECT_GT(CountBluish(), 100);
    Drag(pEllipse, kPgEllipseHitArcStart, POINT{300, 150});
    ASSERT_EQ(pEllipse->GetArcMode(), kPgArcSector);
    Render(pEllipse);
    EXPECT_GT(m_surface.Count(kYellow), 5000);
    // A radius segment from the centre to the right vertex.
    EXPECT_TRUE(m_surface.IsInk(275, 150));
}

TEST_F(PgEllipseDraw, VertexMarkersShowOnlyWithHiddenPointsAndTheHighlightGoesWhenDrawnTwice)
{
    CPgEllipseIF* pEllipse = StyledEllipse();
    Render(pEllipse);
    EXPECT_EQ(m_surface.Count(kRed), 0);
    CHiddenPointsLink link(&m_surface.DC());
    SetObjectViewLink(&link);
    Render(pEllipse);
    EXPECT_GT(m_surface.Count(kRed), 8) << "the four vertices";
    // The local link ends with this test, so the fixture's link goes back as soon as the markers
    // are counted.
    SetObjectViewLink(&m_link);

    // The markers from the last rendering must go first, or the final count of ink could not reach
    // zero.
    m_surface.Clear();
    pEllipse->DrawHighlightOutline();
    // White 0xFFFFFF XOR yellow 0xFFFF00 leaves 0x0000FF. Drawing the same outline again XORs the
    // yellow back out and restores the white.
    EXPECT_GT(m_surface.Count(0x0000FF), 300) << "yellow XORed on white";
    pEllipse->DrawHighlightOutline();
    EXPECT_EQ(m_surface.CountInk(), 0);
}

TEST_F(PgEllipseDraw, HitCodesFollowTheOrderCornersCentrePointsSegmentsCurve)
{
    // Large enough that the curve's tolerance of 102 units leaves an inside.
    CPgEllipseIF* pEllipse = AddEllipse(RECT{1000, 1000, 3000, 2000});
    struct HitCase {
        POINT pt;
        int nAnswer;
        int nCode;
    };
    // Both arc ends stand on top: the end is tested first.
    const HitCase kWhole[] = {{{1000, 1000}, kPgHitHandle, 0},
                              {{3000, 2000}, kPgHitHandle, 2},
                              {{2000, 1500}, kPgHitInside, kPgEllipseHitCentre},
                              {{2000, 1000}, kPgHitHandle, kPgEllipseHitArcEnd},
                              {{1000, 1500}, kPgHitInside, kPgEllipseHitCurve},
                              {{2707, 1146}, kPgHitInside, kPgEllipseHitCurve},
                              {{1500, 1500}, kPgHitMiss, 0}};
    for (const HitCase& c : kWhole) {
        // Packs the point into one number for the failure message: (2707, 1146) reads 27071146.
        SCOPED_TRACE(c.pt.x * 10000 + c.pt.y);
        EXPECT_EQ(pEllipse->HitTest(c.pt, 0, 0), c.nAnswer);
        EXPECT_EQ(pEllipse->GetHitCode(), c.nCode);
    }
    // A sector from the right vertex round the left to the top: a segment answers for its arc
    // point, and the curve between the top and the right is not part of it.
    Drag(pEllipse, kPgEllipseHitArcStart, POINT{2500, 1500});
    ASSERT_EQ(pEllipse->GetArcMode(), kPgArcSector);
    // The first two points lie 300 from the centre, clear of its tolerance, on the segments to the
    // right vertex and to the top. The last was on the curve of the whole ellipse and now falls in
    // the quarter left out.
    const HitCase kSector[] = {{{2300, 1500}, kPgHitHandle, kPgEllipseHitArcStart},
                               {{2000, 1200}, kPgHitHandle, kPgEllipseHitArcEnd},
                               {{1000, 1500}, kPgHitInside, kPgEllipseHitCurve},
                               {{2707, 1146}, kPgHitMiss, 0}};
    for (const HitCase& c : kSector) {
        SCOPED_TRACE(c.pt.x * 10000 + c.pt.y);
        EXPECT_EQ(pEllipse->HitTest(c.pt, 0, 0), c.nAnswer);
        EXPECT_EQ(pEllipse->GetHitCode(), c.nCode);
    }
    // A corner on top of a control point wins.
    Drag(pEllipse, kPgEllipseHitArcEnd, POINT{1000, 1000});
    EXPECT_EQ(pEllipse->HitTest(POINT{1000, 1000}, 0, 0), kPgHitHandle);
    EXPECT_EQ(pEllipse->GetHitCode(), 0);
}

// The equation page as the analytic pages will give it, edited by the test while the sheet runs.
class CFakeEquationPage : public CPropertyPage, public IPgCircleEquationPage {
public:
    explicit CFakeEquationPage(CPgEllipseIFBase* pEllipse) : CPropertyPage(&Template())
    {
        pEllipse->GetEquation(&m_initial);
        m_edited = m_initial;
        // The edited values are cut to two decimals as a text field would show them, so 4.037
        // becomes 4.03. An untouched page thus differs slightly from its initial record, and the
        // sheet must not take that for an edit.
        for (double* p : {&m_edited.first, &m_edited.second, &m_edited.third, &m_edited.fourth})
            *p = std::trunc(*p * 100.0) / 100.0;
    }
    static const CDialogTemplate& Template()
    {
        // Static, because the base class receives the template's address before the page's own
        // members exist and the address must stay valid for the page's life.
        static const CDialogTemplate t(u"圆锥曲线", 160, 80, WS_CHILD | DS_SETFONT);
        return t;
    }
    CPropertyPage* GetPropertyPage() override { return this; }
    void GetInitialRecord(PgEquationRecord* pOut) const override { *pOut = m_initial; }
    void GetEditedRecord(PgEquationRecord* pOut) const override { *pOut = m_edited; }

    PgEquationRecord m_initial;
    PgEquationRecord m_edited;
};

// Does not own the page. It is set anew whenever the factory runs and is good only while that
// sheet is open.
CFakeEquationPage* g_pPage = nullptr;

std::unique_ptr<IPgCircleEquationPage> MakeFakePage(CPgEllipseIFBase* pEllipse)
{
    auto pPage = std::make_unique<CFakeEquationPage>(pEllipse);
    g_pPage = pPage.get();
    return pPage;
}

class PgEllipseSheet : public PgSheetFixture<PgEllipseBoard> {
protected:
    // The factory is global, so it is removed here lest a later test's sheet be given the fake
    // page.
    void TearDown() override
    {
        SetPgEllipseEquationPageFactory(nullptr);
        g_pPage = nullptr;
        PgSheetFixture<PgEllipseBoard>::TearDown();
    }
    // Runs the sheet to its end and returns the board's answer: TRUE after the sheet closed with
    // OK, FALSE after Cancel.
    BOOL DoubleClick(CPgBase* pElement)
    {
        SelectOnly({pElement});
        return m_pBoard->OnLButtonDblClk(0, 0, 0);
    }
    // Static so that the queued steps, which are lambdas without captures, can write to it.
    static inline int s_nPages = 0;
};

TEST_F(PgEllipseSheet, TheSheetHasTwoLinePagesAFillPageAndTheRotationOfATurnableEllipse)
{
    CPgEllipseIF* pEllipse = AddEllipse(RECT{1000, 1000, 1600, 1300});
    // Queued before the double click and run while the sheet is open, the only time its pages and
    // their windows can be reached.
    Host().QueueStep([] {
        s_nPages = Sheet()->GetPageCount();
        ::SetWindowTextW(::GetDlgItem(Sheet()->GetPageEntry(3).pPage->m_hWnd, IDC_ROTATE_ANGLE), u"90");
        EndSheet(IDOK);
    });
    EXPECT_TRUE(DoubleClick(pEllipse->GetHandle()));
    EXPECT_EQ(s_nPages, 4) << "two line styles, fill and rotation";

    CPgBase* pOnPoints = Build(CPgEllipseBy2PtIF::kTypeId, {AddPoint(POINT{0, 0}), AddPoint(POINT{600, 0})});
    Host().QueueStep([] {
        s_nPages = Sheet()->GetPageCount();
        EndSheet(IDCANCEL);
    });
    EXPECT_FALSE(DoubleClick(pOnPoints));
    EXPECT_EQ(s_nPages, 3) << "it follows its points: no rotation";
}

TEST_F(PgEllipseSheet, WithTheAxesShownAnUntouchedEquationPageLeavesTheEllipseAndAnEditMovesIt)
{
    // Showing the axes is what adds the equation page, making five pages with that one in front.
    m_pBoard->SetShown(TRUE);
    m_pBoard->UpdateMapping();
    // Sides of 806 and 403 are deliberately not round, to give the cut to two decimals something
    // to work on.
    CPgEllipseIF* pEllipse = AddEllipse(RECT{1000, 1000, 1806, 1403});
    SetPgEllipseEquationPageFactory(MakeFakePage);
    const RECT rcBefore = pEllipse->ShapeRect();
    Host().QueueStep([] {
        s_nPages = Sheet()->GetPageCount();
        EXPECT_EQ(Sheet()->GetPageEntry(0).pPage, static_cast<CPropertyPage*>(g_pPage));
        EndSheet(IDOK);
    });
    EXPECT_TRUE(DoubleClick(pEllipse->GetHandle()));
    EXPECT_EQ(s_nPages, 5);
    ExpectRect(pEllipse->ShapeRect(), rcBefore);
    EXPECT_EQ(pEllipse->GetRotation(), 0) << "no call of the equation setter";

    // The second double click builds a new page, so the step reads g_pPage when it runs and not
    // when it is queued. Only the first value is changed on purpose; it is read back from the
    // ellipse with a tolerance.
    Host().QueueStep([] {
        g_pPage->m_edited.first = 2.0;
        EndSheet(IDOK);
    });
    EXPECT_TRUE(DoubleClick(pEllipse->GetHandle()));
    PgEquationRecord equation;
    pEllipse->GetEquation(&equation);
    EXPECT_NEAR(equation.first, 2.0, 0.01);
}

} // namespace pgellipsedrawtest
