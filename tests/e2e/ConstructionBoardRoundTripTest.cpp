// The constructions slide's board, saved and opened again: the perpendicular, the parallel, the
// chord, the common tangents, the divided segment and the link lines come back on their parents
// and follow them, and saving the reopened deck again gives the same bytes; the show plays the
// slide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Pg/Pg2SegmentLineIF.h"
#include "Pg/PgBase.h"
#include "Pg/PgCircleIF.h"
#include "Pg/PgCircleLines.h"
#include "Pg/PgCollect.h"
#include "Pg/PgLinkLineIF.h"
#include "Pg/PgPerpendicularLines.h"
#include "Pg/PgTangentLines.h"
#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "mathkit/GeoMath.h"
#include "platform/base/String.h"
#include "platform/gdi/ImageData.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckConstructions.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"

namespace construction_board_round_trip_test {

class ConstructionBoardRoundTrip : public e2e::RenderAppTest {
protected:
    static CPgCollect* BoardOf(CQLDoc& doc)
    {
        auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
        CPageInfo* pPage = pSlides != nullptr ? pSlides->GetPage(kConstructionsSlide) : nullptr;
        if (pPage == nullptr)
            return nullptr;
        for (CDrawableObj* pObject : pPage->GetObjects()) {
            if (auto* pBoard = dynamic_cast<CPgCollect*>(pObject))
                return pBoard;
        }
        return nullptr;
    }
    template <class T>
    static std::vector<T*> All(CPgCollect* pBoard)
    {
        std::vector<T*> found;
        for (CPgBase* pElement : pBoard->GetObjects()) {
            if (auto* pImpl = dynamic_cast<T*>(pElement->GetImpl()))
                found.push_back(pImpl);
        }
        return found;
    }
    static std::string Bytes(const std::string& strPath)
    {
        std::ifstream file(strPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    BOOL SaveAs(CQLDoc* pDoc, const std::string& strPath)
    {
        pDoc->SetModifiedFlag(TRUE);
        return pDoc->DoSave(Utf8ToUtf16(strPath), TRUE);
    }
};

void ExpectAt(POINT pt, POINT expected)
{
    EXPECT_EQ(pt.x, expected.x);
    EXPECT_EQ(pt.y, expected.y);
}

TEST_F(ConstructionBoardRoundTrip, TheConstructionsComeBackOnTheirParentsAndASecondSaveGivesTheSameBytes)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(WriteSampleDeck(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    const std::string strFirst = DocPath("constructions.lmd");
    ASSERT_TRUE(SaveAs(pDoc, strFirst));
    pDoc->OnCloseDocument();

    pDoc = OpenRenderDocument(*m_pApp, strFirst);
    ASSERT_NE(pDoc, nullptr);
    CPgCollect* pBoard = BoardOf(*pDoc);
    ASSERT_NE(pBoard, nullptr);
    ASSERT_EQ(pBoard->GetObjects().size(), static_cast<size_t>(kSampleConstructionElements));

    // The perpendicular from the point off the segment ends at its foot; the parallel runs
    // through the point, as long as the segment.
    const std::vector<CPgPtLineHeightIF*> perpendiculars = All<CPgPtLineHeightIF>(pBoard);
    ASSERT_EQ(perpendiculars.size(), 1u);
    ExpectAt(perpendiculars[0]->Point1(), kSampleOffPoint);
    ExpectAt(perpendiculars[0]->Point2(), POINT{kSampleOffPoint.x, kSampleSegmentStart.y});
    const std::vector<CPgParallelLineIF*> parallels = All<CPgParallelLineIF>(pBoard);
    ASSERT_EQ(parallels.size(), 1u);
    EXPECT_EQ(parallels[0]->Point1().y, kSampleOffPoint.y);
    EXPECT_NEAR(PointDistance(parallels[0]->Point1(), parallels[0]->Point2()),
                PointDistance(kSampleSegmentStart, kSampleSegmentEnd), 1.0);

    // The chord below the centre follows its circle when it grows.
    const std::vector<CPgCircleChordIF*> chords = All<CPgCircleChordIF>(pBoard);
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
    const std::vector<CPg2CircleTangentLineIF*> commons = All<CPg2CircleTangentLineIF>(pBoard);
    ASSERT_EQ(commons.size(), 2u);
    for (const CPg2CircleTangentLineIF* pTangent : commons) {
        EXPECT_NEAR(PointDistance(pTangent->Point1(), kSampleCommonCentre1), kSampleCommonRadius1, 1.5);
        EXPECT_NEAR(PointDistance(pTangent->Point2(), kSampleCommonCentre2), kSampleCommonRadius2, 1.5);
    }
    EXPECT_EQ(All<CPgPtTangentLineIF>(pBoard).size(), 2u);
    EXPECT_EQ(All<CPgPtTangentLine2IF>(pBoard).size(), 1u);

    // The divided segment keeps its middle arrows; the link lines their routes.
    const std::vector<CPg2SegmentLineIF*> divided = All<CPg2SegmentLineIF>(pBoard);
    ASSERT_EQ(divided.size(), 1u);
    EXPECT_EQ(divided[0]->GetRatio(), kPgSegmentMiddleRatio);
    EXPECT_NE(divided[0]->MiddleArrow1().byKind, kArrowNone);
    EXPECT_NE(divided[0]->MiddleArrow2().byKind, kArrowNone);
    const std::vector<CPgLinkLineIF*> links = All<CPgLinkLineIF>(pBoard);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0]->GetKind(), kLinkOrthogonal);
    ASSERT_EQ(links[0]->GetPathCount(), 4);
    ExpectAt(links[0]->GetPath()[1], POINT{(kSampleLink1Start.x + kSampleLink1End.x) / 2, kSampleLink1Start.y});
    EXPECT_EQ(links[1]->GetKind(), kLinkSmoothed);

    pDoc->OnCloseDocument();
    pDoc = OpenRenderDocument(*m_pApp, strFirst);
    ASSERT_NE(pDoc, nullptr);
    const std::string strSecond = DocPath("constructions-again.lmd");
    ASSERT_TRUE(SaveAs(pDoc, strSecond));
    pDoc->OnCloseDocument();
    pDoc = OpenRenderDocument(*m_pApp, strSecond);
    ASSERT_NE(pDoc, nullptr);
    const std::string strThird = DocPath("constructions-third.lmd");
    ASSERT_TRUE(SaveAs(pDoc, strThird));
    pDoc->OnCloseDocument();
    EXPECT_EQ(Bytes(strSecond), Bytes(strThird));
}

// The show plays the deck to the constructions slide and ends on the slide as it renders, but
// for the editor's marks of hidden points, the green link lines in its lower right quarter.
TEST_F(ConstructionBoardRoundTrip, TheShowPlaysTheConstructionsSlide)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(WriteSampleDeck(strDeck));
    const std::string strShow = OutFolder() + "/show";
    const std::string strSlide = std::to_string(kConstructionsSlide + 1);
    const e2e::ChildResult show =
        e2e::RunProgram({"--show", "--size", "640x480", "--slides", strSlide, "--out", strShow, strDeck});
    ASSERT_EQ(show.nExitCode, 0) << show.strErr;
    // The show's zoom rounds the page up by a pixel, which the screen cuts off.
    const std::string strRender = OutFolder() + "/render";
    const e2e::ChildResult render = e2e::RunProgram({"--render", "--size", "641x481", "--out", strRender, strDeck});
    ASSERT_EQ(render.nExitCode, 0) << render.strErr;

    const std::string strPrefix = "Sample-show-" + strSlide + "-";
    int nFrames = 0;
    for (const std::string& strName : e2e::FolderEntries(strShow))
        nFrames += strName.rfind(strPrefix, 0) == 0 ? 1 : 0;
    ASSERT_GT(nFrames, 1);
    char szLast[16];
    std::snprintf(szLast, sizeof(szLast), "%04d.png", nFrames);
    const CImageData last = e2e::ReadPicture(strShow + "/" + strPrefix + szLast);
    const CImageData still = e2e::ReadPicture(strRender + "/Sample-" + strSlide + ".png");
    ASSERT_FALSE(last.IsEmpty());
    ASSERT_FALSE(still.IsEmpty());
    auto channel = [](DWORD c, int nShift) { return static_cast<int>((c >> nShift) & 0xFF); };
    const int nWidth = std::min(last.m_nWidth, still.m_nWidth);
    const int nHeight = std::min(last.m_nHeight, still.m_nHeight);
    // The editor's render marks the hidden touching points and ends in small red circles; the
    // show does not: pixels within a mark's reach are left out of the comparison.
    constexpr int kMarkReach = 4;
    std::vector<char> nearMark(static_cast<size_t>(nWidth) * nHeight, 0);
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            const DWORD cStill = still.GetPixel(x, y);
            if (channel(cStill, 16) - std::max(channel(cStill, 8), channel(cStill, 0)) <= 40)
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
            int nDistance = 0;
            for (int nShift : {0, 8, 16})
                nDistance = std::max(nDistance, std::abs(channel(cLast, nShift) - channel(cStill, nShift)));
            nOff += nDistance > 2 && nearMark[static_cast<size_t>(y) * nWidth + x] == 0 ? 1 : 0;
            if (x > last.m_nWidth / 2 && y > last.m_nHeight * 2 / 3)
                nGreen += channel(cLast, 8) >= 100 && channel(cLast, 16) <= 60 && channel(cLast, 0) <= 120 ? 1 : 0;
        }
    }
    EXPECT_EQ(nOff, 0) << "the last frame is the slide as it renders";
    EXPECT_GT(nGreen, 0) << "the link lines are drawn";
}

} // namespace construction_board_round_trip_test
