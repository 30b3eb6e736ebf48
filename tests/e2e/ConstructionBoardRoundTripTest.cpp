// The constructions slide's board, saved and opened again: the perpendicular, the parallel, the
// chord, the common tangents, the divided segment and the link lines come back on their parents
// and follow them, and saving the reopened deck again gives the same bytes; the show plays the
// slide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Pg/board/Pg2SegmentLineIF.h"
#include "Pg/curves/PgCircleIF.h"
#include "Pg/board/PgCircleLines.h"
#include "Pg/curves/PgCirleBy2PtIF.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/shapes/PgHeightLineFootIF.h"
#include "Pg/board/PgLinkLineIF.h"
#include "Pg/board/PgPerpendicularLines.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "Pg/shapes/PgTangentLines.h"
#include "Pg/shapes/PgVarMeasureIF.h"
#include "mathkit/GeoMath.h"
#include "samples/SampleDeckConstructions.h"
#include "tests/e2e/E2eBoardSlide.h"

namespace construction_board_round_trip_test {

class ConstructionBoardRoundTrip : public e2e::BoardSlideTest {};

void ExpectAt(POINT pt, POINT expected)
{
    EXPECT_EQ(pt.x, expected.x);
    EXPECT_EQ(pt.y, expected.y);
}

// The constructions the user made through the view: each on the parents it was built from.
void ExpectTheUsersConstructions(CPgCollect* pBoard)
{
    const auto segments = e2e::AllOnBoard<CPgDepend2PtLineIF>(pBoard);
    const auto segment = std::find_if(segments.begin(), segments.end(), [](const CPgDepend2PtLineIF* p) {
        return p->Point1().x == kSampleUserSegmentStart.x && p->Point1().y == kSampleUserSegmentStart.y &&
               p->Point2().x == kSampleUserSegmentEnd.x;
    });
    ASSERT_NE(segment, segments.end()) << "the segment through the two points";
    CPgBase* pSegment = (*segment)->GetHandle();
    const auto points = e2e::AllOnBoard<CPgPtOnLineIF>(pBoard);
    const auto midpoint = std::find_if(points.begin(), points.end(),
                                       [&](const CPgPtOnLineIF* p) { return p->LineParent() == pSegment; });
    ASSERT_NE(midpoint, points.end()) << "its midpoint";
    EXPECT_DOUBLE_EQ((*midpoint)->GetRatio(), 0.5);
    ExpectAt((*midpoint)->Pos(), POINT{(kSampleUserSegmentStart.x + kSampleUserSegmentEnd.x) / 2, kSampleUserSegmentStart.y});
    const auto perpendiculars = e2e::AllOnBoard<CPgPtLineHeightIF>(pBoard);
    ASSERT_EQ(perpendiculars.size(), 2u);
    ExpectAt(perpendiculars[1]->Point1(), kSampleUserPerpendicularFrom);
    ExpectAt(perpendiculars[1]->Point2(), POINT{kSampleUserPerpendicularFrom.x, kSampleUserSegmentStart.y});
    EXPECT_TRUE(perpendiculars[1]->DependsOn(pSegment->GetObjectId()));
    const auto circles = e2e::AllOnBoard<CPgCirleBy2PtIF>(pBoard);
    ASSERT_EQ(circles.size(), 1u) << "the circle about a centre through a point";
    ExpectAt(circles[0]->GetCentrePos(), kSampleUserCircleCentre);
    EXPECT_EQ(circles[0]->GetRadius(), kSampleUserCircleThrough.x - kSampleUserCircleCentre.x);
    int nTangents = 0;
    for (const CPgPtTangentLineIF* pTangent : e2e::AllOnBoard<CPgPtTangentLineIF>(pBoard)) {
        if (pTangent->Point1().x != kSampleUserTangentFrom.x || pTangent->Point1().y != kSampleUserTangentFrom.y)
            continue;
        ++nTangents;
        EXPECT_NEAR(PointDistance(pTangent->Point2(), kSampleUserCircleCentre), circles[0]->GetRadius(), 1.5);
        EXPECT_TRUE(pTangent->DependsOn(circles[0]->GetHandle()->GetObjectId()));
    }
    EXPECT_EQ(nTangents, 2);
    const auto measures = e2e::AllOnBoard<CPgVarMeasureIF>(pBoard);
    const auto length = std::find_if(measures.begin(), measures.end(),
                                     [&](const CPgVarMeasureIF* p) { return p->DependsOn(pSegment->GetObjectId()); });
    ASSERT_NE(length, measures.end()) << "the segment's length";
    EXPECT_EQ((*length)->GetMeasureKind(), kPgMeasureLength);
}

TEST_F(ConstructionBoardRoundTrip, TheConstructionsComeBackOnTheirParentsAndASecondSaveGivesTheSameBytes)
{
    const std::string strFirst = DocPath("constructions.lmd");
    CQLDoc* pDoc = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSampleSavedAs(strFirst, pDoc));
    CPgCollect* pBoard = e2e::BoardOnSlide(*pDoc, kConstructionsSlide);
    ASSERT_NE(pBoard, nullptr);
    ASSERT_EQ(pBoard->GetObjects().size(), static_cast<size_t>(kSampleConstructionElements));

    // The perpendicular from the point off the segment ends at its foot; the parallel runs
    // through the point, as long as the segment.
    const std::vector<CPgPtLineHeightIF*> perpendiculars = e2e::AllOnBoard<CPgPtLineHeightIF>(pBoard);
    ASSERT_EQ(perpendiculars.size(), 2u) << "the sample's and the user's";
    ExpectAt(perpendiculars[0]->Point1(), kSampleOffPoint);
    ExpectAt(perpendiculars[0]->Point2(), POINT{kSampleOffPoint.x, kSampleSegmentStart.y});
    EXPECT_EQ(e2e::AllOnBoard<CPgHeightLineFootIF>(pBoard).size(), 1u) << "the user's perpendicular has its foot mark";
    const std::vector<CPgParallelLineIF*> parallels = e2e::AllOnBoard<CPgParallelLineIF>(pBoard);
    ASSERT_EQ(parallels.size(), 1u);
    EXPECT_EQ(parallels[0]->Point1().y, kSampleOffPoint.y);
    EXPECT_NEAR(PointDistance(parallels[0]->Point1(), parallels[0]->Point2()),
                PointDistance(kSampleSegmentStart, kSampleSegmentEnd), 1.0);

    // The chord below the centre follows its circle when it grows.
    const std::vector<CPgCircleChordIF*> chords = e2e::AllOnBoard<CPgCircleChordIF>(pBoard);
    ASSERT_EQ(chords.size(), 1u);
    const int d = RoundToInt(kSampleChordCircleRadius * 0.707);
    ExpectAt(chords[0]->Point1(), POINT{kSampleChordCircleCentre.x + d, kSampleChordCircleCentre.y + d});
    auto* pCircle = dynamic_cast<CPgCircleIF*>(chords[0]->GetCircle()->GetImpl());
    ASSERT_NE(pCircle, nullptr);
    const POINT c = kSampleChordCircleCentre;
    const int r = 2 * kSampleChordCircleRadius;
    pCircle->SetShapeRect(c.x - r, c.y - r, c.x + r, c.y + r);
    pCircle->Recompute();
    chords[0]->Recompute();
    EXPECT_NEAR(PointDistance(chords[0]->Point1(), c), r, 1.5);

    // Two outer common tangents touch both circles.
    const std::vector<CPg2CircleTangentLineIF*> commons = e2e::AllOnBoard<CPg2CircleTangentLineIF>(pBoard);
    ASSERT_EQ(commons.size(), 2u);
    for (const CPg2CircleTangentLineIF* pTangent : commons) {
        EXPECT_NEAR(PointDistance(pTangent->Point1(), kSampleCommonCentre1), kSampleCommonRadius1, 1.5);
        EXPECT_NEAR(PointDistance(pTangent->Point2(), kSampleCommonCentre2), kSampleCommonRadius2, 1.5);
    }
    EXPECT_EQ(e2e::AllOnBoard<CPgPtTangentLineIF>(pBoard).size(), 4u) << "two from each outside point";
    EXPECT_EQ(e2e::AllOnBoard<CPgPtTangentLine2IF>(pBoard).size(), 1u);

    // The divided segment keeps its middle arrows; the link lines their routes.
    const std::vector<CPg2SegmentLineIF*> divided = e2e::AllOnBoard<CPg2SegmentLineIF>(pBoard);
    ASSERT_EQ(divided.size(), 1u);
    EXPECT_EQ(divided[0]->GetRatio(), kPgSegmentMiddleRatio);
    EXPECT_NE(divided[0]->MiddleArrow1().byKind, kArrowNone);
    EXPECT_NE(divided[0]->MiddleArrow2().byKind, kArrowNone);
    const std::vector<CPgLinkLineIF*> links = e2e::AllOnBoard<CPgLinkLineIF>(pBoard);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0]->GetKind(), kLinkOrthogonal);
    ASSERT_EQ(links[0]->GetPathCount(), 4);
    ExpectAt(links[0]->GetPath()[1], POINT{(kSampleLink1Start.x + kSampleLink1End.x) / 2, kSampleLink1Start.y});
    EXPECT_EQ(links[1]->GetKind(), kLinkSmoothed);

    ExpectTheUsersConstructions(pBoard);

    pDoc->OnCloseDocument();
    pDoc = OpenRenderDocument(*m_pApp, strFirst);
    ASSERT_NE(pDoc, nullptr);
    ExpectResavedToTheSameBytes(pDoc, "constructions");
}

// The show plays the deck to the constructions slide and ends on the slide as it renders, but
// for the editor's marks of hidden points, the green link lines in its lower right quarter.
TEST_F(ConstructionBoardRoundTrip, TheShowPlaysTheConstructionsSlide)
{
    e2e::ShowFrames frames;
    ASSERT_NO_FATAL_FAILURE(PlayShowOfSlide(kConstructionsSlide, e2e::ShowPictures::LastAndStill, frames));
    const CImageData& last = frames.last;
    const CImageData& still = frames.still;
    const int nWidth = std::min(last.m_nWidth, still.m_nWidth);
    const int nHeight = std::min(last.m_nHeight, still.m_nHeight);
    // The editor's render marks the hidden touching points and ends in small red circles; the
    // show does not: pixels within a mark's reach are left out of the comparison.
    constexpr int kMarkReach = 4;
    std::vector<char> nearMark(static_cast<size_t>(nWidth) * nHeight, 0);
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            const DWORD cStill = still.GetPixel(x, y);
            if (e2e::Channel(cStill, 16) - std::max(e2e::Channel(cStill, 8), e2e::Channel(cStill, 0)) <= 40)
                continue;
            for (int dy = -kMarkReach; dy <= kMarkReach; ++dy)
                for (int dx = -kMarkReach; dx <= kMarkReach; ++dx)
                    if (x + dx >= 0 && x + dx < nWidth && y + dy >= 0 && y + dy < nHeight)
                        nearMark[static_cast<size_t>(y + dy) * nWidth + (x + dx)] = 1;
        }
    }
    int nOff = 0;
    int nGreen = 0;
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            const DWORD cLast = last.GetPixel(x, y);
            const DWORD cStill = still.GetPixel(x, y);
            const BOOL bNearMark = nearMark[static_cast<size_t>(y) * nWidth + x] != 0;
            nOff += e2e::ChannelDistance(cLast, cStill) > 2 && !bNearMark ? 1 : 0;
            if (x > last.m_nWidth / 2 && y > last.m_nHeight * 2 / 3)
                nGreen += e2e::Channel(cLast, 8) >= 100 && e2e::Channel(cLast, 16) <= 60 &&
                                  e2e::Channel(cLast, 0) <= 120
                              ? 1
                              : 0;
        }
    }
    EXPECT_EQ(nOff, 0) << "the last frame is the slide as it renders";
    EXPECT_GT(nGreen, 0) << "the link lines are drawn";
}

} // namespace construction_board_round_trip_test
