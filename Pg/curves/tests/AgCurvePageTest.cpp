/*
 * Tests single curve pages, each shown in a host window instead of a whole sheet, by typing into
 * their controls and looking at what the preview draws. A page with a board previews through a
 * temporary curve on that board; the fixture's render hook sees the board during such a paint, and
 * s_nRenders counts the paints. A page with a null board draws by itself, so DrawPreview is run
 * into a bitmap and the black pixels are counted. A test that shows several pages resets m_pHost
 * before it shows the next one. Formula pages need a passed OnTest before they draw.
 */
#include "Pg/curves/AgCurvePage.h"

#include <cstdlib>

#include "Pg/curves/AgConicPages.h"
#include "Pg/curves/AgGeneralPages.h"
#include "Pg/curves/AgLinePages.h"
#include "Pg/curves/AgParamEquationDlg.h"
#include "Pg/curves/AgPolarPages.h"
#include "Pg/curves/AgPowerLogPages.h"
#include "Pg/curves/AgTrigonometricPages.h"
#include "Pg/curves/tests/AgPageFixture.h"
#include "framework/DocData.h"
#include "platform/base/String.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

namespace ag_curve_page_test {

using pagetest::ItemText;
using pagetest::Notify;
using pagetest::Type;

class AgCurvePage : public pgtest::AgPageTest {
protected:
    // Does what a click on an automatic check box does: the state is flipped first and the
    // notification sent after it, as the page's handler reads the new state. Setting the state
    // alone would send no notification.
    static void ClickCheck(CWnd& page, UINT nID)
    {
        HWND hBox = ::GetDlgItem(page.m_hWnd, static_cast<int>(nID));
        const BOOL bChecked = ::SendMessageW(hBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
        ::SendMessageW(hBox, BM_SETCHECK, bChecked ? BST_UNCHECKED : BST_CHECKED, 0);
        Notify(page.m_hWnd, nID, BN_CLICKED);
    }
};

TEST_F(AgCurvePage, ANewSinePageIsTickedAndClearingTheBoxConvertsItsAnglesToRadians)
{
    CAgSinDlg page(m_pBoard);
    // The number handed to Show is the page's dialog template id; tests further down take it from
    // m_nIDTemplate.
    Show(page, 331);
    EXPECT_EQ(::IsDlgButtonChecked(page.m_hWnd, IDC_AG_ANGLE_IN_PI), BST_CHECKED);
    EXPECT_EQ(ItemText(page.m_hWnd, 1063), CString(u"0"));
    EXPECT_EQ(ItemText(page.m_hWnd, 1065), CString(u"0"));
    EXPECT_EQ(ItemText(page.m_hWnd, 1064), CString(u"2"));
    ClickCheck(page, IDC_AG_ANGLE_IN_PI);
    // An end of 2, counted in π, turns into 2π written with 15 significant digits. Ticking the box
    // again has to give a plain 2, with no trace of that rounding.
    EXPECT_EQ(ItemText(page.m_hWnd, 1064), CString(u"6.28318530717959"));
    EXPECT_FALSE(page.IsAngleInPi());
    ClickCheck(page, IDC_AG_ANGLE_IN_PI);
    EXPECT_EQ(ItemText(page.m_hWnd, 1064), CString(u"2"));
    EXPECT_EQ(ItemText(page.m_hWnd, 1060), CString(u"1")) << "the amplitude is no angle";
}

TEST_F(AgCurvePage, TogglingTheArcSinePageChangesNoField)
{
    // The fields of this page hold -1 and 1, the ends of the x range. For an arc sine x is a sine
    // value and not an angle, so the box changes the flag and leaves the numbers alone.
    CAgArcsinDlg page(m_pBoard);
    Show(page, 184);
    ClickCheck(page, IDC_AG_ANGLE_IN_PI);
    EXPECT_EQ(ItemText(page.m_hWnd, 1018), CString(u"-1"));
    EXPECT_EQ(ItemText(page.m_hWnd, 1017), CString(u"1"));
    EXPECT_FALSE(page.IsAngleInPi());
}

TEST_F(AgCurvePage, TypingIsReadAsItsNumericPrefixAndPreviewedAtOnce)
{
    CAgSinDlg page(m_pBoard);
    Show(page, 331);
    // It starts at -1 so that a previewed 0 can be told from a paint that never came.
    double dPreviewed = -1;
    // A creation preview puts its temporary curve at the end of the object list, so the curve
    // being previewed is the last object.
    s_fnOnRender = [&](CPgCollect* pBoard) {
        auto* pCurve = dynamic_cast<CPgAgTrigonometricIF*>(PgImplOf(pBoard->GetObjects().back()));
        ASSERT_NE(pCurve, nullptr);
        dPreviewed = pCurve->Block().dAmplitude;
    };
    // Text without a numeric prefix reads as 0. In the second text the leading space is skipped
    // and reading stops at the x, which gives 2.5.
    Type(page.m_hWnd, 1060, u"abc");
    EXPECT_EQ(page.GetValues().dAmplitude, 0.0);
    Paint(page);
    EXPECT_EQ(dPreviewed, 0.0);
    Type(page.m_hWnd, 1060, u" 2.5x");
    EXPECT_EQ(page.GetValues().dAmplitude, 2.5);
    Paint(page);
    EXPECT_EQ(dPreviewed, 2.5);
    // The field still holds " 2.5x" here. Reading for the preview is lenient, while the data
    // exchange wants the whole text to be a number.
    EXPECT_FALSE(page.UpdateData(TRUE)) << "the exchange refuses what is no number";
}

TEST_F(AgCurvePage, CreationPreviewsLeaveTheBoardsListsAsLongAsBefore)
{
    // One real curve goes in first, so the lists compared below are not empty.
    AddGeneral(u"x", -2, 2);
    const size_t nObjects = m_pBoard->GetObjects().size();
    const size_t nDrawn = m_pBoard->GetDrawOrder().size();
    // The temporary curve must not use up an object id either, so the counter is compared as well.
    const LONG nNextId = m_doc.Doc().GetDocData()->GetNextObjectId();
    size_t nDuringPaint = 0;
    s_fnOnRender = [&](CPgCollect* pBoard) { nDuringPaint = pBoard->GetDrawOrder().size(); };
    CAgCosDlg page(m_pBoard);
    Show(page, 332);
    // Showing the page may already have painted it, so counting starts only now.
    s_nRenders = 0;
    for (int i = 0; i < 5; ++i)
        Paint(page);
    EXPECT_EQ(s_nRenders, 5);
    EXPECT_EQ(nDuringPaint, nDrawn + 1);
    EXPECT_EQ(m_pBoard->GetObjects().size(), nObjects);
    EXPECT_EQ(m_pBoard->GetDrawOrder().size(), nDrawn);
    EXPECT_EQ(m_doc.Doc().GetDocData()->GetNextObjectId(), nNextId);
}

// The curve ink inside the preview frame (the frame's own border left out) of one paint, and
// whether the ink passes within a pixel of the frame's centre.
struct PreviewInk {
    int nPixels = 0;
    bool bThroughCentre = false;
};

// Paints the page once into a bitmap of its own and counts the curve's pixels. The bitmap is
// created without contents, so the count means something only because DrawPreview fills the inside
// of the frame with a colour other than black.
PreviewInk PaintWithoutBoard(CAgCurvePage& page)
{
    CDC dc;
    CBitmap bitmap;
    EXPECT_TRUE(dc.CreateCompatibleDC(nullptr) && bitmap.CreateBitmap(640, 480, 1, 32, nullptr));
    CGdiObject* pOld = dc.SelectObject(&bitmap);
    page.DrawPreview(&dc);
    // The rectangle is a copy, so shrinking it by 2 pixels on each side to leave the border out
    // does not touch the page.
    CRect rcInside = page.GetPreviewRect();
    const CPoint ptCentre = rcInside.CenterPoint();
    rcInside.DeflateRect(2, 2);
    PreviewInk ink;
    for (int y = rcInside.top; y < rcInside.bottom; ++y)
        for (int x = rcInside.left; x < rcInside.right; ++x) {
            // Only pure black counts as curve ink. The axes cross at the centre too and must not
            // count, or a sine shifted up by 3 would still seem to pass through the origin.
            if (dc.GetPixel(x, y) != RGB(0, 0, 0))
                continue;
            ++ink.nPixels;
            // One pixel of play each way, a block of 3 by 3 around the centre, absorbs the
            // rounding of the curve's points.
            ink.bThroughCentre |= std::abs(x - ptCentre.x) <= 1 && std::abs(y - ptCentre.y) <= 1;
        }
    // The bitmap has to leave the device context before it is destroyed, and being declared after
    // dc, it is destroyed first.
    dc.SelectObject(pOld);
    return ink;
}

// A page shown for a host engine has no board: it draws its curve over axes of its own, from
// the values in its fields and, for a formula, once the formula passed its test.
TEST_F(AgCurvePage, APageWithoutABoardDrawsItsCurveFromItsFields)
{
    const int nRendersBefore = s_nRenders;
    CAgSinDlg sine(static_cast<CPgCollect*>(nullptr));
    Show(sine, 331);
    const PreviewInk wave = PaintWithoutBoard(sine);
    EXPECT_GT(wave.nPixels, 40) << "one period, 0 to 2π";
    EXPECT_TRUE(wave.bThroughCentre) << "y = sin x passes through the origin";
    Type(sine.m_hWnd, 1061, u"3");  // shifted up by three units: no longer through the origin
    EXPECT_FALSE(PaintWithoutBoard(sine).bThroughCentre);
    m_pHost.reset();

    CAgFxDlg parabola(static_cast<CPgCollect*>(nullptr));
    Show(parabola, 170);
    ::SetDlgItemTextW(parabola.m_hWnd, IDC_AG_FORMULA, u"x*x-1");
    EXPECT_EQ(PaintWithoutBoard(parabola).nPixels, 0) << "an untested formula draws nothing";
    // Setting the text is not enough: the page draws a formula only after OnTest has accepted it,
    // hence no pixels before this call and a curve after it.
    parabola.OnTest();
    ASSERT_TRUE(parabola.IsFormulaAccepted()) << Utf16ToUtf8(parabola.GetMessage());
    const PreviewInk curve = PaintWithoutBoard(parabola);
    EXPECT_GT(curve.nPixels, 100);
    // At x = 0 the curve is at y = -1, one unit under the centre of the frame.
    EXPECT_FALSE(curve.bThroughCentre) << "y = x*x - 1 passes below the origin";
    EXPECT_EQ(s_nRenders, nRendersBefore) << "no board image is asked for";
}

// Every family with a preview draws it without a board.
TEST_F(AgCurvePage, EveryPreviewingFamilyDrawsItsCurveWithoutABoard)
{
    // Shows one page, fills in and tests its formulas if it has any, and returns the ink count. A
    // page given a formula must be a CAgExpressionPage, as the cast to a reference throws
    // otherwise. The host is dropped at the end so that the next page starts with a new one.
    const auto paint = [this](CAgCurvePage& page, const char16_t* pszFormula, const char16_t* pszSecond) {
        Show(page, page.m_nIDTemplate);
        if (pszFormula != nullptr) {
            auto& expression = dynamic_cast<CAgExpressionPage&>(page);
            ::SetDlgItemTextW(page.m_hWnd, IDC_AG_FORMULA, pszFormula);
            if (pszSecond != nullptr)
                ::SetDlgItemTextW(page.m_hWnd, IDC_AG_FORMULA_Y, pszSecond);
            expression.OnTest();
            EXPECT_TRUE(expression.IsFormulaAccepted());
        }
        const int nPixels = PaintWithoutBoard(page).nPixels;
        m_pHost.reset();
        return nPixels;
    };
    CPgCollect* const pNoBoard = nullptr;
    CAgLineKbDlg line(pNoBoard);
    EXPECT_GT(paint(line, nullptr, nullptr), 40);
    CAgLineKDotDlg through(pNoBoard);
    EXPECT_GT(paint(through, nullptr, nullptr), 40);
    CAgPowerDlg power(pNoBoard);
    EXPECT_GT(paint(power, nullptr, nullptr), 40);
    CAgLogDlg logarithm(pNoBoard);
    EXPECT_GT(paint(logarithm, nullptr, nullptr), 40);
    CAgParabolaDlg parabola(pNoBoard);
    EXPECT_GT(paint(parabola, nullptr, nullptr), 40);
    CAgHyperbolaDlg hyperbola(pNoBoard);
    EXPECT_GT(paint(hyperbola, nullptr, nullptr), 40);
    CAgPolarRDlg polar(pNoBoard);
    // The term 0*t keeps the variable in the formula while the radius stays 1, so the curve is a
    // circle.
    EXPECT_GT(paint(polar, u"1+0*t", nullptr), 40);
    CAgParamEquationDlg ellipse(pNoBoard);
    EXPECT_GT(paint(ellipse, u"3*cos(t)", u"2*sin(t)"), 40);
}

// The circle, ellipse, general-form line and point pages shown for a host engine preview what
// their fields hold: each edit moves the figure onto or off the origin, and a general form whose
// range runs along the axis its line stands upright to draws nothing until the other range is
// chosen.
TEST_F(AgCurvePage, TheShapePagesWithoutABoardPreviewWhatTheirFieldsHold)
{
    // One edit and what the preview must show after it. A null pszText leaves the fields as they
    // are, which checks the page's starting values. A nMinPixels of 0 demands no ink at all, while
    // any other value is a lower bound.
    struct Step {
        UINT nField;  // 0: no typing, the range radio of the general form is clicked instead
        const char16_t* pszText;
        int nMinPixels;
        bool bThroughCentre;
        const char* pszWhat;
    };
    // Runs the steps on one page without resetting it, so each step builds on the fields the
    // earlier ones left behind.
    const auto run = [this](CAgCurvePage& page, std::initializer_list<Step> steps) {
        Show(page, page.m_nIDTemplate);
        for (const Step& step : steps) {
            if (step.nField == 0) {
                ::CheckRadioButton(page.m_hWnd, IDC_AG_ABC_XRANGE, IDC_AG_ABC_YRANGE, IDC_AG_ABC_YRANGE);
                Notify(page.m_hWnd, IDC_AG_ABC_YRANGE, BN_CLICKED);
            } else if (step.pszText != nullptr) {
                Type(page.m_hWnd, step.nField, step.pszText);
            }
            const PreviewInk ink = PaintWithoutBoard(page);
            if (step.nMinPixels == 0)
                EXPECT_EQ(ink.nPixels, 0) << step.pszWhat;
            else
                EXPECT_GE(ink.nPixels, step.nMinPixels) << step.pszWhat;
            EXPECT_EQ(ink.bThroughCentre, step.bThroughCentre) << step.pszWhat;
        }
        m_pHost.reset();
    };
    CAgCircleDlg circle;
    // The origin lies 3 from the centre (0, 3), so a radius of 5 encloses it. A radius of -3
    // counts by its size, and the circle passes through the origin.
    run(circle, {{IDC_AG_CONIC_A, nullptr, 100, false, "r 5 about (0, 3) encloses the origin"},
                 {IDC_AG_CONIC_A, u"-3", 60, true, "r -3 about (0, 3) passes through it"},
                 {IDC_AG_CONIC_A, u"0", 0, false, "a radius of 0 is no circle"},
                 {IDC_AG_CONIC_A, u"1e300", 0, false, "a circle far larger than the frame passes outside it"}});
    CAgEllipseDlg ellipse;
    // With the centre at (5, 0) and a = 5, the left vertex lies at 5 - 5 = 0.
    run(ellipse, {{IDC_AG_CONIC_A, nullptr, 100, false, "a 5, b 3 about the origin"},
                  {IDC_AG_CONIC_H, u"5", 100, true, "moved right by a: its left vertex is the origin"}});
    CAgLineABCDlg line(static_cast<CPgCollect*>(nullptr));
    // The edits add up: C = 2 makes y = x + 2, which is 2 at x = 0. B = 0 then leaves the upright
    // line x = -2, which a range of x cannot bound. The range of y can, and C = 0 finally moves
    // the line to x = 0.
    run(line, {{IDC_AG_ABC_A, nullptr, 60, true, "x - y = 0"},
               {IDC_AG_ABC_C, u"2", 60, false, "x - y + 2 = 0 passes above the origin"},
               {IDC_AG_ABC_B, u"0", 0, false, "x + 2 = 0 has no end over a range of x"},
               {0, nullptr, 60, false, "over a range of y it stands at x = -2"},
               {IDC_AG_ABC_C, u"0", 60, true, "and x = 0 is the y axis"}});
    CAgPointDlg point(static_cast<CPgCollect*>(nullptr));
    // Each coordinate is brought to 0 in turn, and the mark covers the centre only when both are.
    // The text nan does read as a floating-point value, yet it must not produce a mark.
    run(point, {{IDC_AG_POINT_X, nullptr, 20, false, "(1, 2)"},
                {IDC_AG_POINT_X, u"0", 20, false, "(0, 2)"},
                {IDC_AG_POINT_Y, u"0", 20, true, "(0, 0)"},
                {IDC_AG_POINT_Y, u"nan", 0, false, "no number, no point"}});
}

// On a board's sheet the four pages keep the program's look: the circle and ellipse pages have
// no preview frame, the general form and the point page an empty one, and no board is drawn.
TEST_F(AgCurvePage, TheShapePagesOnABoardPreviewNothing)
{
    const int nRendersBefore = s_nRenders;
    CAgEllipseDlg ellipse(m_pBoard);
    Show(ellipse, ellipse.m_nIDTemplate);
    // With an empty rectangle there is nothing to paint into, so this page is checked by its frame
    // and not by its pixels.
    EXPECT_TRUE(ellipse.GetPreviewRect().IsRectEmpty());
    m_pHost.reset();
    CAgLineABCDlg line(m_pBoard);
    Show(line, line.m_nIDTemplate);
    EXPECT_EQ(PaintWithoutBoard(line).nPixels, 0);
    m_pHost.reset();
    CAgPointDlg point(m_pBoard);
    Show(point, point.m_nIDTemplate);
    EXPECT_EQ(PaintWithoutBoard(point).nPixels, 0);
    EXPECT_EQ(s_nRenders, nRendersBefore);
}

} // namespace ag_curve_page_test
