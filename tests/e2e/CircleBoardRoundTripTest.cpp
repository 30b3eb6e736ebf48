// The circles slide's board, saved and opened again: the sector, the arc and the full circle
// come back with their centres, radii, arc modes and radius points, the point on the circle
// stays on it, the triangle's circles stand on its vertices, the circles on points on their
// points, and saving the reopened deck again gives the same bytes; the show plays the slide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Pg/curves/PgArcIF.h"
#include "Pg/curves/PgCircleIOCircleIF.h"
#include "Pg/curves/PgCircleIF.h"
#include "Pg/curves/PgCircleOfTriangleIF.h"
#include "Pg/curves/PgCirleBy2PtIF.h"
#include "Pg/curves/PgPtCircleIF.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/shapes/PgTriangleIF.h"
#include "mathkit/GeoMath.h"
#include "samples/SampleDeckCircles.h"
#include "samples/SampleDeckPointCircles.h"
#include "samples/SampleDeckTangentArc.h"
#include "samples/SampleDeckTriangleCircles.h"
#include "tests/e2e/E2eBoardSlide.h"

namespace circle_board_round_trip_test {

class CircleBoardRoundTrip : public e2e::BoardSlideTest {};

using e2e::BoardElementAt;

void ExpectAt(POINT pt, POINT expected)
{
    EXPECT_EQ(pt.x, expected.x);
    EXPECT_EQ(pt.y, expected.y);
}

TEST_F(CircleBoardRoundTrip, TheCirclesComeBackAndASecondSaveGivesTheSameBytes)
{
    CQLDoc* pDoc = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSampleSavedAs(DocPath("circles.lmd"), pDoc));
    CPgCollect* pBoard = e2e::BoardOnSlide(*pDoc, kCirclesSlide);
    ASSERT_NE(pBoard, nullptr);
    ASSERT_EQ(pBoard->GetObjects().size(),
              static_cast<size_t>(kSampleCircleElements + kSampleTriangleCircleElements + kSampleTangentArcElements +
                                  kSamplePointCircleElements));
    struct Expected {
        POINT ptCentre;
        int nRadius;
        short nArcMode;
    };
    static const Expected kCircles[] = {{kSampleSectorCentre, kSampleSectorRadius, kPgArcSector},
                                        {kSampleArcCentre, kSampleArcRadius, kPgArcOnly},
                                        {kSampleFullCentre, kSampleFullRadius, kPgArcFull}};
    for (size_t i = 0; i < std::size(kCircles); ++i) {
        SCOPED_TRACE(i);
        auto* pCircle = BoardElementAt<CPgCircleIF>(pBoard, i);
        ASSERT_NE(pCircle, nullptr);
        ExpectAt(pCircle->GetCentrePos(), kCircles[i].ptCentre);
        EXPECT_EQ(pCircle->GetRadius(), kCircles[i].nRadius);
        EXPECT_EQ(pCircle->GetArcMode(), kCircles[i].nArcMode);
        ASSERT_NE(pCircle->GetFirstRadiusHandle(), nullptr);
    }
    // The sector's first radius point stands straight above its centre, the arc's to the left.
    POINT pt;
    ExpectAt(*BoardElementAt<CPgCircleIF>(pBoard, 0)->GetFirstRadiusPoint(&pt),
             POINT{kSampleSectorCentre.x, kSampleSectorCentre.y - kSampleSectorRadius});
    ExpectAt(*BoardElementAt<CPgCircleIF>(pBoard, 1)->GetFirstRadiusPoint(&pt),
             POINT{kSampleArcCentre.x - kSampleArcRadius, kSampleArcCentre.y});
    auto* pOn = BoardElementAt<CPgPtOnCircleIF>(pBoard, 3);
    ASSERT_NE(pOn, nullptr);
    EXPECT_TRUE(pOn->DependsOn(pBoard->GetObjects()[2]->GetObjectId()));
    ExpectAt(pOn->Pos(), POINT{kSampleFullCentre.x, kSampleFullCentre.y - kSampleFullRadius});
    // The tangent circles touch their parent again, and the arc follows its three points.
    std::vector<CPgCircleIOCircleIF*> tangents;
    CPgArcIF* pArc = nullptr;
    for (CPgBase* pElement : pBoard->GetObjects()) {
        if (auto* pTangent = dynamic_cast<CPgCircleIOCircleIF*>(pElement->GetImpl()))
            tangents.push_back(pTangent);
        if (auto* pFound = dynamic_cast<CPgArcIF*>(pElement->GetImpl()))
            pArc = pFound;
    }
    ASSERT_EQ(tangents.size(), 2u);
    const int r = kSampleTangentParentRadius;
    for (CPgCircleIOCircleIF* pTangent : tangents) {
        const CPgCircleIFBase* pParent = PgCircleOf(pTangent->GetParentCircle());
        ASSERT_NE(pParent, nullptr);
        ExpectAt(pParent->GetCentrePos(), kSampleTangentParentCentre);
        const BOOL bOutside = pTangent->GetOption() == kPgTangentOutside;
        EXPECT_EQ(pTangent->GetRadius(), bOutside ? RoundToInt(0.333 * r) : r - RoundToInt(0.333 * r));
        EXPECT_EQ(pTangent->GetCentrePos().x - kSampleTangentParentCentre.x,
                  bOutside ? r + pTangent->GetRadius() : r - pTangent->GetRadius());
    }
    ASSERT_NE(pArc, nullptr);
    EXPECT_GT(pArc->GetArcLength(), 0.0);
    RECT rcArc;
    pArc->GetBoundRect(&rcArc);
    EXPECT_EQ(rcArc.bottom, kSampleArcThrough.y);

    // The triangle's circles come back on its vertices: the circumscribed one through all three,
    // the inscribed one inside it.
    auto* pTriangle = BoardElementAt<CPgTriangleIF>(pBoard, kSampleCircleElements);
    auto* pOuter = BoardElementAt<CPgCircleOfTriangleIF>(pBoard, kSampleCircleElements + 1);
    auto* pInner = BoardElementAt<CPgCircleOfTriangleIF>(pBoard, kSampleCircleElements + 2);
    ASSERT_NE(pTriangle, nullptr);
    ASSERT_NE(pOuter, nullptr);
    ASSERT_NE(pInner, nullptr);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pOuter->GetVertexHandle(i), pTriangle->GetVertex(i));
        ExpectAt(pTriangle->VertexPos(i), kSampleCircledTriangle[i]);
        const POINT v = pTriangle->VertexPos(i);
        const POINT c = pOuter->GetCentrePos();
        EXPECT_NEAR(std::hypot(v.x - c.x, v.y - c.y), pOuter->GetRadius(), 1.5);
    }
    EXPECT_EQ(pOuter->GetOption(), 0);
    EXPECT_EQ(pInner->GetOption(), 1);
    const std::vector<CPgBase*>& elements = pBoard->GetObjects();
    for (const CPgCircleOfTriangleIF* pCircle : {pOuter, pInner})
        EXPECT_EQ(std::find(elements.begin(), elements.end(), pCircle->GetCentre()), elements.end())
            << "the circle's own centre is no element of the board";
    EXPECT_GT(pInner->GetRadius(), 0);
    EXPECT_LT(pInner->GetRadius(), pOuter->GetRadius() / 2 + 2);

    // The circles on points stand on their board points again: the one about A through C, the
    // one about B with the radius its drag gave.
    const size_t nPointCircles = elements.size() - kSamplePointCircleElements;
    auto* pThrough = BoardElementAt<CPgCirleBy2PtIF>(pBoard, nPointCircles + 2);
    auto* pOnPoint = BoardElementAt<CPgPtCircleIF>(pBoard, nPointCircles + 4);
    ASSERT_NE(pThrough, nullptr);
    ASSERT_NE(pOnPoint, nullptr);
    EXPECT_EQ(pThrough->GetCentre(), elements[nPointCircles]);
    ExpectAt(pThrough->GetCentrePos(), kSampleThroughCentre);
    EXPECT_EQ(pThrough->GetRadius(), kSampleThroughPoint.x - kSampleThroughCentre.x);
    EXPECT_TRUE(pThrough->DependsOn(elements[nPointCircles + 1]->GetObjectId()));
    EXPECT_EQ(pOnPoint->GetCentre(), elements[nPointCircles + 3]);
    ExpectAt(pOnPoint->GetCentrePos(), kSampleOnPointCentre);
    EXPECT_EQ(pOnPoint->GetRadius(), static_cast<int>(std::hypot(kSampleOnPointRelease.x - kSampleOnPointCentre.x,
                                                                  kSampleOnPointRelease.y - kSampleOnPointCentre.y)));

    ExpectResavedToTheSameBytes(pDoc, "circles");
}

// The show plays the deck up to the circles slide: the slide comes in over several frames and
// ends on the slide as it renders, the triangle's red circumscribed and green inscribed circles
// in its lower left quarter.
TEST_F(CircleBoardRoundTrip, TheShowPlaysTheCirclesSlide)
{
    e2e::ShowFrames frames;
    ASSERT_NO_FATAL_FAILURE(PlayShowOfSlide(kCirclesSlide, e2e::ShowPictures::FirstLastAndStill, frames));
    const CImageData& first = frames.first;
    const CImageData& last = frames.last;
    const CImageData& still = frames.still;
    int nChanged = 0;
    int nOff = 0;
    int nRed = 0;
    int nGreen = 0;
    for (int y = 0; y < last.m_nHeight && y < still.m_nHeight; ++y) {
        for (int x = 0; x < last.m_nWidth && x < still.m_nWidth; ++x) {
            const DWORD c = last.GetPixel(x, y);
            nChanged += first.GetPixel(x, y) != c ? 1 : 0;
            const DWORD s = still.GetPixel(x, y);
            // Anti-aliased edges may round a channel a level or two differently.
            nOff += e2e::ChannelDistance(c, s) > 2 ? 1 : 0;
            if (x < last.m_nWidth / 2 && y > last.m_nHeight / 2) {
                const int r = e2e::Channel(c, 16);
                const int g = e2e::Channel(c, 8);
                const int b = e2e::Channel(c, 0);
                nRed += r >= 150 && g <= 90 && b <= 90 ? 1 : 0;
                nGreen += g >= 100 && r <= 90 && b <= 90 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(nChanged, 0) << "the slide came in";
    EXPECT_EQ(nOff, 0) << "the last frame is the slide as it renders";
    EXPECT_GT(nRed, 0) << "the circumscribed circle is drawn";
    EXPECT_GT(nGreen, 0) << "the inscribed circle is drawn";
}

} // namespace circle_board_round_trip_test
