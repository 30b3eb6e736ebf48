// Circles on the page and in the construction tools' feedback: the body of a full circle, a
// sector and an arc, the radius-point squares, the highlight and rubber-band outlines, the
// path outline; and the circle mirrored into another and scaled about a point.

#include <gtest/gtest.h>

#include <cmath>

#include "Pg/tests/PgCircleFixture.h"
#include "mathkit/GeoMath.h"

namespace pgcircledrawtest {

using namespace pgtest;

constexpr POINT kCentre = {200, 150};
constexpr int kRadius = 100;
constexpr DWORD kGreen = 0x00C800;
constexpr DWORD kRed = 0xFF0000;

class PgCircleDraw : public PgCircleBoard {
protected:
    CPgCircleIF* FilledCircle()
    {
        CPgCircleIF* pCircle = AddFreeCircle(kCentre, kRadius);
        const SFillStyle fill(kFillSolid, RGB(0, 200, 0), 0, -1);
        LineAttr line = *pCircle->GetLineStyle();
        line.nWidth = 0;
        pCircle->SetStyles(&line, &fill);
        return pCircle;
    }
    // Released inside the circle the first radius point leaves a sector from straight above
    // clockwise round to 45 degrees below the right; outside, the same arc.
    static void MakeSector(CPgCircleIFBase* pCircle) { DragRadius(pCircle, kPgCircleHitFirstRadius, POINT{200, 130}); }
    static void MakeArc(CPgCircleIFBase* pCircle) { DragRadius(pCircle, kPgCircleHitFirstRadius, POINT{200, 10}); }
    // The ink on the row through the point, within 10 pixels of it.
    int InkAcross(POINT pt) const
    {
        int n = 0;
        for (int x = pt.x - 10; x <= pt.x + 10; ++x)
            n += m_surface.IsInk(x, pt.y) ? 1 : 0;
        return n;
    }
    // Ink on the pixel or one of its eight neighbours: curves drawn as Beziers reach the
    // circle's right and bottom edges, which the GDI ellipse leaves out.
    BOOL IsInkNear(int x, int y) const
    {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (m_surface.IsInk(x + dx, y + dy))
                    return TRUE;
            }
        }
        return FALSE;
    }
};

TEST_F(PgCircleDraw, ASectorFillsItsPieWithBothSegmentsAnArcNeitherAndAFullCircleTheDisc)
{
    struct BodyCase {
        const char* pszShape;
        short nMode;
        BOOL bUpperRightFilled;   // inside the arc's sweep
        BOOL bLowerLeftFilled;    // outside it
        BOOL bSegmentInk;         // on the radius to the top, clear of the centre
        BOOL bLeftCurveInk;       // the curve's leftmost point, outside the sweep
    };
    static const BodyCase kCases[] = {
        {"full", kPgArcFull, TRUE, TRUE, FALSE, TRUE},
        {"sector", kPgArcSector, TRUE, FALSE, TRUE, FALSE},
        {"arc", kPgArcOnly, FALSE, FALSE, FALSE, FALSE},
    };
    for (const BodyCase& body : kCases) {
        SCOPED_TRACE(body.pszShape);
        CPgCircleIF* pCircle = FilledCircle();
        if (body.nMode == kPgArcSector)
            MakeSector(pCircle);
        else if (body.nMode == kPgArcOnly)
            MakeArc(pCircle);
        ASSERT_EQ(pCircle->GetArcMode(), body.nMode);
        m_surface.Clear();
        pCircle->DrawBody(&m_surface.DC(), &m_mapper, 0);
        EXPECT_EQ(m_surface.At(250, 110) == kGreen, body.bUpperRightFilled);
        EXPECT_EQ(m_surface.At(150, 190) == kGreen, body.bLowerLeftFilled);
        EXPECT_EQ(m_surface.At(200, 90) != kGreen && m_surface.IsInk(200, 90), body.bSegmentInk);
        EXPECT_EQ(m_surface.IsInk(kCentre.x - kRadius, kCentre.y), body.bLeftCurveInk);
        // The curve's rightmost point lies in the sweep of every shape.
        EXPECT_TRUE(m_surface.IsInk(kCentre.x + kRadius - 1, kCentre.y));
    }
}

TEST_F(PgCircleDraw, TheRadiusPointsShowOneRedSquareWhileTheyMeetAndTwoApart)
{
    constexpr int kSquarePixels = 8 * 8;
    CPgCircleIF* pCircle = FilledCircle();
    pCircle->DrawControlPoints(&m_surface.DC());
    EXPECT_EQ(m_surface.CountInk(), kSquarePixels);
    // Red inside the outline of the context's pen, from x - 4 to x + 4 with the right and
    // bottom edges left out.
    const POINT pt = SecondOf(pCircle);
    EXPECT_EQ(m_surface.At(pt.x, pt.y), kRed);
    EXPECT_TRUE(m_surface.IsInk(pt.x - 4, pt.y - 4));
    EXPECT_TRUE(m_surface.IsInk(pt.x + 3, pt.y + 3));
    EXPECT_FALSE(m_surface.IsInk(pt.x + 4, pt.y + 4));
    EXPECT_FALSE(m_surface.IsInk(pt.x - 5, pt.y));

    MakeArc(pCircle);
    m_surface.Clear();
    pCircle->DrawControlPoints(&m_surface.DC());
    EXPECT_EQ(m_surface.CountInk(), 2 * kSquarePixels);
    EXPECT_EQ(m_surface.At(200, 50), kRed) << "on the first radius point, now straight above";
}

TEST_F(PgCircleDraw, TheHighlightIsAThreePixelOutlineOfTheSweepAndASecondDrawingRemovesIt)
{
    CPgCircleIF* pCircle = FilledCircle();
    pCircle->DrawHighlightOutline();
    const POINT ptLeft = {kCentre.x - kRadius, kCentre.y};
    EXPECT_EQ(InkAcross(ptLeft), 3) << "a pen three pixels wide";
    EXPECT_FALSE(m_surface.IsInk(kCentre.x, kCentre.y)) << "an outline, not a disc";
    pCircle->DrawHighlightOutline();
    EXPECT_EQ(m_surface.CountInk(), 0);

    // An arc highlights only its sweep.
    MakeArc(pCircle);
    pCircle->DrawHighlightOutline();
    EXPECT_EQ(InkAcross(POINT{kCentre.x + kRadius, kCentre.y}), 3);
    EXPECT_EQ(InkAcross(ptLeft), 0);
    pCircle->DrawHighlightOutline();
    EXPECT_EQ(m_surface.CountInk(), 0);
}

TEST_F(PgCircleDraw, TheRubberCircleRunsThroughThePointAndMarksItsCentreOnRequest)
{
    // 60 across and 80 down: a radius of 100.
    DrawRubberCircle(kCentre, POINT{kCentre.x + 60, kCentre.y + 80}, 0, FALSE);
    EXPECT_TRUE(m_surface.IsInk(kCentre.x - kRadius, kCentre.y));
    EXPECT_TRUE(m_surface.IsInk(kCentre.x, kCentre.y - kRadius));
    EXPECT_FALSE(m_surface.IsInk(kCentre.x - kRadius - 2, kCentre.y));
    EXPECT_FALSE(m_surface.IsInk(kCentre.x - kRadius + 2, kCentre.y));
    EXPECT_FALSE(m_surface.IsInk(kCentre.x, kCentre.y));
    m_surface.Clear();
    DrawRubberCircle(kCentre, POINT{kCentre.x + 60, kCentre.y + 80}, 0, TRUE);
    EXPECT_TRUE(m_surface.IsInk(kCentre.x, kCentre.y)) << "the centre's marker";
}

TEST_F(PgCircleDraw, ATurnedArcIsHitWhereItIsDrawn)
{
    CPgCircleIF* pCircle = FilledCircle();
    pCircle->RotateBy(9000, kCentre.x, kCentre.y);
    MakeArc(pCircle);
    // From straight above clockwise round to 45 degrees below the left: right and below.
    ASSERT_EQ(pCircle->GetRotation(), 9000);
    ASSERT_NEAR(SecondOf(pCircle).x, kCentre.x - 71, 1);
    m_surface.Clear();
    pCircle->DrawBody(&m_surface.DC(), &m_mapper, 0);
    struct HitCase {
        POINT pt;
        int nAnswer;
    };
    static const HitCase kHits[] = {
        {{kCentre.x + kRadius, kCentre.y}, kPgHitInside},
        {{kCentre.x, kCentre.y + kRadius}, kPgHitInside},
        {{kCentre.x - kRadius, kCentre.y}, kPgHitMiss},
    };
    for (const HitCase& hit : kHits) {
        SCOPED_TRACE(hit.pt.x * 1000 + hit.pt.y);
        EXPECT_EQ(pCircle->HitTest(hit.pt, 0, 0), hit.nAnswer);
        EXPECT_EQ(IsInkNear(hit.pt.x, hit.pt.y), hit.nAnswer != kPgHitMiss) << "hit where drawn";
    }
}

TEST_F(PgCircleDraw, ThePathOutlineClosesASectorThroughTheCentreAndFollowsATurnedCircle)
{
    CPgCircleIF* pCircle = FilledCircle();
    pCircle->DrawPathOutline(&m_surface.DC());
    EXPECT_TRUE(IsInkNear(kCentre.x - kRadius, kCentre.y));
    EXPECT_TRUE(IsInkNear(kCentre.x + kRadius, kCentre.y));
    EXPECT_FALSE(IsInkNear(kCentre.x, kCentre.y)) << "a full circle has no radii";

    MakeSector(pCircle);
    m_surface.Clear();
    pCircle->DrawPathOutline(&m_surface.DC());
    EXPECT_TRUE(m_surface.IsInk(kCentre.x, kCentre.y));
    EXPECT_TRUE(m_surface.IsInk(kCentre.x, kCentre.y - kRadius / 2)) << "the radius to the first point";
    EXPECT_TRUE(IsInkNear(kCentre.x + kRadius, kCentre.y));
    EXPECT_FALSE(IsInkNear(kCentre.x - kRadius, kCentre.y));

    // Turned a quarter clockwise, the radius points turn with it and the arc stays between
    // them: it now starts straight right and ends 45 degrees below the left.
    pCircle->RotateBy(9000, kCentre.x, kCentre.y);
    const POINT ptFirst = FirstOf(pCircle);
    ASSERT_NEAR(ptFirst.x, kCentre.x + kRadius, 1);
    ASSERT_NEAR(ptFirst.y, kCentre.y, 1);
    m_surface.Clear();
    pCircle->DrawPathOutline(&m_surface.DC());
    EXPECT_TRUE(m_surface.IsInk(kCentre.x + kRadius / 2, kCentre.y)) << "the radius to the first point";
    EXPECT_TRUE(IsInkNear(kCentre.x, kCentre.y + kRadius)) << "the arc below the centre";
    EXPECT_FALSE(IsInkNear(kCentre.x, kCentre.y - kRadius)) << "no arc above the centre";
    EXPECT_FALSE(m_surface.IsInk(kCentre.x, kCentre.y - kRadius / 2)) << "nor the old radius";
}

// ---- Radius points, mirroring and scaling

TEST_F(PgCircleDraw, AReleasedRadiusPointMakesAnArcBeyondATenthOverTheRadiusAndAFullCircleWithinAMillimetre)
{
    struct ReleaseCase {
        const char* pszWhere;
        double dAngle;      // of the mouse about the centre, clockwise on the page
        double dDistance;   // of the mouse from the centre, in radii
        short nMode;
    };
    constexpr double kQuarter = 1.5707963267948966;
    constexpr double kSecondAngle = kQuarter / 2.0;
    // The other radius point stands at 45 degrees; 35 and 45 units from it on the circle.
    const double dNear = kSecondAngle + 2.0 * std::asin(35.0 / (2.0 * kRadius));
    const double dApart = kSecondAngle + 2.0 * std::asin(45.0 / (2.0 * kRadius));
    ASSERT_LT(HundredthsMmToDocUnits(100), 45);
    ASSERT_GT(HundredthsMmToDocUnits(100), 35);
    const ReleaseCase kCases[] = {
        {"just inside 1.1 radii", -kQuarter, 1.05, kPgArcSector},
        {"just beyond 1.1 radii", -kQuarter, 1.15, kPgArcOnly},
        {"within a millimetre of the other point", dNear, 1.5, kPgArcFull},
        {"just over a millimetre from it", dApart, 1.5, kPgArcOnly},
    };
    for (const ReleaseCase& release : kCases) {
        SCOPED_TRACE(release.pszWhere);
        CPgCircleIF* pCircle = FilledCircle();
        const POINT ptMouse = {kCentre.x + static_cast<LONG>(std::lround(release.dDistance * kRadius * std::cos(release.dAngle))),
                               kCentre.y + static_cast<LONG>(std::lround(release.dDistance * kRadius * std::sin(release.dAngle)))};
        DragRadius(pCircle, kPgCircleHitFirstRadius, ptMouse);
        EXPECT_EQ(pCircle->GetArcMode(), release.nMode);
    }
}

TEST_F(PgCircleDraw, MirroredInALineTheArcsEndsSwapAndTheImageStaysOnRecompute)
{
    CPgCircleIF* pSource = FilledCircle();
    MakeArc(pSource);
    CPgBase* pTop = AddPoint(POINT{400, 0});
    CPgBase* pBottom = AddPoint(POINT{400, 300});
    CPgBase* pMirror = Build(CPgDepend2PtLineIF::kTypeId, {pTop, pBottom});
    ASSERT_NE(pMirror, nullptr);
    CPgCircleIF* pImage = AddFreeCircle(POINT{1000, 1000}, 10);

    pSource->MirrorInto(1, pMirror, pImage->GetHandle(), FALSE);
    pImage->Recompute();
    EXPECT_EQ(pImage->GetCentrePos().x, 600);
    EXPECT_EQ(pImage->GetCentrePos().y, kCentre.y);
    EXPECT_EQ(pImage->GetRadius(), kRadius);
    EXPECT_EQ(pImage->GetArcMode(), kPgArcOnly);
    EXPECT_EQ(pImage->GetFillStyle()->crColor, RGB(0, 200, 0));
    // The image's first radius point is the image of the source's second.
    const POINT ptSecond = SecondOf(pSource);
    EXPECT_NEAR(FirstOf(pImage).x, 800 - ptSecond.x, 1);
    EXPECT_NEAR(FirstOf(pImage).y, ptSecond.y, 1);
    EXPECT_NEAR(SecondOf(pImage).x, 600, 1);
    EXPECT_NEAR(SecondOf(pImage).y, kCentre.y - kRadius, 1);
    // The source's arc covers its right side, the image's its left.
    EXPECT_EQ(pImage->HitTest(POINT{500, kCentre.y}, 0, 0), kPgHitInside);
    EXPECT_EQ(pImage->HitTest(POINT{700, kCentre.y}, 0, 0), kPgHitMiss);

    // Geometry only: the image keeps its own styles.
    const SFillStyle none{kFillNone, 0, 0, -1};
    pImage->SetFillStyle(&none);
    pSource->MirrorInto(1, pMirror, pImage->GetHandle(), TRUE);
    EXPECT_EQ(pImage->GetFillStyle()->nType, kFillNone);
}

TEST_F(PgCircleDraw, MirroredThroughAPointTheArcTurnsHalfRoundWithItsEndsInOrder)
{
    CPgCircleIF* pSource = FilledCircle();
    MakeArc(pSource);
    CPgBase* pCentre = AddPoint(POINT{300, 150});
    CPgCircleIF* pImage = AddFreeCircle(POINT{1000, 1000}, 10);
    pSource->MirrorInto(0, pCentre, pImage->GetHandle(), FALSE);
    pImage->Recompute();
    EXPECT_EQ(pImage->GetCentrePos().x, 400);
    EXPECT_NEAR(FirstOf(pImage).x, 400, 1);
    EXPECT_NEAR(FirstOf(pImage).y, kCentre.y + kRadius, 1) << "the image of the top is the bottom";
    EXPECT_EQ(pImage->HitTest(POINT{300, kCentre.y}, 0, 0), kPgHitInside);
    EXPECT_EQ(pImage->HitTest(POINT{500, kCentre.y}, 0, 0), kPgHitMiss);
}

TEST_F(PgCircleDraw, ScaledByMinusOneTheCircleMapsThroughThePointAndKeepsItsRadius)
{
    CPgCircleIF* pCircle = FilledCircle();
    MakeArc(pCircle);
    pCircle->ScaleAbout(POINT{300, 150}, -1.0);
    EXPECT_EQ(pCircle->GetCentrePos().x, 400);
    EXPECT_EQ(pCircle->GetRadius(), kRadius);
    pCircle->Recompute();
    EXPECT_NEAR(FirstOf(pCircle).y, kCentre.y + kRadius, 1) << "the arc turned through the point";
    EXPECT_EQ(pCircle->HitTest(POINT{300, kCentre.y}, 0, 0), kPgHitInside);

    pCircle->ScaleAbout(POINT{0, 0}, 0.5);
    EXPECT_EQ(pCircle->GetCentrePos().x, 200);
    EXPECT_EQ(pCircle->GetCentrePos().y, 75);
    EXPECT_EQ(pCircle->GetRadius(), kRadius / 2);
}

} // namespace pgcircledrawtest
