// The sample's geometry slide, saved, opened and saved again: the board comes back with its
// coordinate system, the second file holds the same bytes, and the slide renders as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/shapes/PgMarkIF.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/board/PgPointMirrorIF.h"
#include "Pg/board/PgPointRotateBySelPtIF.h"
#include "Pg/board/PgPointShiftByVectorIF.h"
#include "Pg/board/PgPtLineCrossIF.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "Pg/shapes/PgVectorIF.h"
#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "platform/base/String.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckGeometry.h"
#include "samples/SampleDeckPolygons.h"
#include "samples/SampleDeckVariables.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eBoardSlide.h"

namespace geometry_board_round_trip_test {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// The document header carries the save's own time and checksums; the body follows it.
constexpr size_t kHeaderBytes = 2048;

class GeometryBoardRoundTrip : public e2e::BoardSlideTest {
protected:
    static std::vector<BYTE> BodyOf(const std::string& strPath)
    {
        const std::vector<BYTE> bytes = e2e::ReadBytes(strPath);
        return bytes.size() > kHeaderBytes ? std::vector<BYTE>(bytes.begin() + kHeaderBytes, bytes.end())
                                           : std::vector<BYTE>();
    }
};

// The construction without the board's furniture and the letters.
std::vector<CPgBase*> ConstructionOf(const CPgCollect* pBoard)
{
    std::vector<CPgBase*> arrElements;
    const std::vector<CPgBase*>& all = pBoard->GetObjects();
    for (size_t i = kSampleFurnishedElements; i < all.size(); ++i) {
        if (dynamic_cast<CPgMarkIF*>(all[i]->GetImpl()) == nullptr)
            arrElements.push_back(all[i]);
    }
    return arrElements;
}

// Every letter stands by its point, in the sample's order.
void ExpectLetters(const CPgCollect* pBoard)
{
    std::vector<CString> arrLetters;
    for (CPgBase* pElement : pBoard->GetObjects()) {
        if (auto* pMark = dynamic_cast<CPgMarkIF*>(pElement->GetImpl())) {
            CString strText;
            pMark->GetMarkText(strText);
            arrLetters.push_back(strText);
            ASSERT_NE(pMark->GetMarkTarget(), nullptr);
        }
    }
    // The axes' names and the origin's, the points' letters, the mid-line's label, the shifted
    // centroid's letter, then the names of the ratio and k.
    ASSERT_EQ(arrLetters.size(), 3 + std::size(kSampleLetters) + 4);
    EXPECT_TRUE(arrLetters[0] == CString(u"x") && arrLetters[1] == CString(u"y") && arrLetters[2] == CString(u"O"));
    for (size_t i = 0; i < std::size(kSampleLetters); ++i)
        EXPECT_TRUE(arrLetters[3 + i] == CString(kSampleLetters[i])) << i;
    // The mid-line's label is rich text on DE.
    EXPECT_TRUE(arrLetters[3 + std::size(kSampleLetters)] == CString(kSampleMidLineLabel));
    EXPECT_TRUE(arrLetters[4 + std::size(kSampleLetters)] ==
                CString(kSampleShiftedLetter) + u"[" + CString(kSampleShiftedSubscript) + u"][]");
    EXPECT_TRUE(arrLetters[arrLetters.size() - 2] == CString(u"DE:BC") && arrLetters.back() == CString(u"k"));
    const CPgMarkIF* pMidLineMark = nullptr;
    for (CPgBase* pElement : pBoard->GetObjects()) {
        auto* pMark = dynamic_cast<CPgMarkIF*>(pElement->GetImpl());
        if (pMark != nullptr && pMark->GetTextObject() != nullptr)
            pMidLineMark = pMark;
    }
    ASSERT_NE(pMidLineMark, nullptr);
    EXPECT_NE(dynamic_cast<CPgDepend2PtLineIF*>(pMidLineMark->GetMarkTarget()->GetImpl()), nullptr);
}

// The segments, the midpoints D and E and the intersection G of the medians stand on the same
// parents as before the save, where the triangle's vertices put them.
void ExpectTriangleFollowsItsVertices(const std::vector<CPgBase*>& elements)
{
    const size_t nFirst = std::size(kSamplePoints) + 3;
    auto* pAB = dynamic_cast<CPgDepend2PtLineIF*>(elements[nFirst]->GetImpl());
    ASSERT_NE(pAB, nullptr);
    EXPECT_EQ(pAB->GetStartPoint(), elements[0]);
    EXPECT_EQ(pAB->GetEndPoint(), elements[1]);
    auto* pD = dynamic_cast<CPgPtLineCenterIF*>(elements[nFirst + 3]->GetImpl());
    auto* pE = dynamic_cast<CPgPtLineCenterIF*>(elements[nFirst + 4]->GetImpl());
    auto* pG = dynamic_cast<CPgPtLineCrossIF*>(elements[nFirst + 8]->GetImpl());
    ASSERT_TRUE(pD != nullptr && pE != nullptr && pG != nullptr);
    EXPECT_EQ(pD->Pos().x, kSampleMidpointD.x);
    EXPECT_EQ(pD->Pos().y, kSampleMidpointD.y);
    EXPECT_EQ(pE->Pos().x, kSampleMidpointE.x);
    EXPECT_EQ(pE->Pos().y, kSampleMidpointE.y);
    EXPECT_EQ(pG->Pos().x, kSampleCentroid.x);
    EXPECT_EQ(pG->Pos().y, kSampleCentroid.y);
    EXPECT_TRUE(pG->DependsOn(elements[0]->GetObjectId())) << "G is built on A";
    // G1 is G shifted by the vector from D to E.
    auto* pVector = dynamic_cast<CPgVectorBy2PtIF*>(elements[nFirst + 9]->GetImpl());
    auto* pShifted = dynamic_cast<CPgPointShiftByVectorIF*>(elements[nFirst + 10]->GetImpl());
    ASSERT_TRUE(pVector != nullptr && pShifted != nullptr);
    EXPECT_EQ(pVector->GetStartPoint(), elements[nFirst + 3]);
    EXPECT_EQ(pVector->GetEndPoint(), elements[nFirst + 4]);
    EXPECT_EQ(pShifted->GetShiftSource(), elements[nFirst + 8]);
    EXPECT_EQ(pShifted->GetShiftVector(), elements[nFirst + 9]);
    EXPECT_EQ(pShifted->Pos().x, kSampleShiftedCentroid.x);
    EXPECT_EQ(pShifted->Pos().y, kSampleShiftedCentroid.y);
}

// A, dragged on the selected board by (+512, -256), takes D, E, G and G1 with it.
void ExpectDragOfAMovesTheConstruction(CPgCollect* pBoard)
{
    const std::vector<CPgBase*> elements = ConstructionOf(pBoard);
    const POINT a = kSamplePoints[0];
    pBoard->SetSelected(TRUE);
    pBoard->ClearSelection();
    ASSERT_TRUE(pBoard->OnLButtonDown(0, a.x, a.y));
    ASSERT_TRUE(pBoard->OnMouseMove(0, a.x + 256, a.y - 128));
    ASSERT_TRUE(pBoard->OnMouseMove(0, a.x + 512, a.y - 256));
    ASSERT_TRUE(pBoard->OnLButtonUp(0, a.x + 512, a.y - 256));
    const size_t nFirst = std::size(kSamplePoints) + 3;
    const auto PosAt = [&](size_t i) { return dynamic_cast<CPgPointIFBase*>(elements[i]->GetImpl())->Pos(); };
    EXPECT_EQ(PosAt(0).x, a.x + 512);
    EXPECT_EQ(PosAt(nFirst + 3).x, 3840);
    EXPECT_EQ(PosAt(nFirst + 3).y, 4736);
    EXPECT_EQ(PosAt(nFirst + 4).x, 5376);
    EXPECT_EQ(PosAt(nFirst + 4).y, 4736);
    EXPECT_EQ(PosAt(nFirst + 8).x, 4608);
    EXPECT_EQ(PosAt(nFirst + 8).y, 5205);
    EXPECT_EQ(PosAt(nFirst + 10).x, 4608 + 5376 - 3840) << "G1 keeps DE from G";
    EXPECT_EQ(PosAt(nFirst + 10).y, 5205);
}

TEST_F(GeometryBoardRoundTrip, TheBoardSavesReopensAndSavesToTheSameBytes)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    CPgCollect* pBoard = e2e::BoardOnSlide(*pDoc, kGeometrySlide);
    ASSERT_NE(pBoard, nullptr);
    EXPECT_TRUE(pBoard->IsShown());
    EXPECT_EQ(pBoard->Settings().byVerticalGrid, 1);
    EXPECT_FALSE(RectsDiffer(pBoard->GetRect(), kSampleBoardFrame));
    const std::vector<BYTE> before = e2e::RenderSlidePng(*pDoc, kGeometrySlide, kWidth, kHeight);
    ASSERT_FALSE(before.empty());
    pDoc->SetModifiedFlag(TRUE);
    const std::string strFirst = DocPath("first.lmd");
    ASSERT_TRUE(pDoc->DoSave(Utf8ToUtf16(strFirst), TRUE));
    pDoc->OnCloseDocument();

    CQLDoc* pReopened = OpenRenderDocument(*m_pApp, strFirst);
    ASSERT_NE(pReopened, nullptr);
    CPgCollect* pReopenedBoard = e2e::BoardOnSlide(*pReopened, kGeometrySlide);
    ASSERT_NE(pReopenedBoard, nullptr);
    const std::vector<CPgBase*> elements = ConstructionOf(pReopenedBoard);
    ExpectLetters(pReopenedBoard);
    // The points A, B, C, P, its reflection and its turn; AB, BC, CA, D, E, DE, BE, CD and G;
    // the vector DE and G1; then the polygons and the variables (their two marks are not
    // counted).
    ASSERT_EQ(elements.size(), std::size(kSamplePoints) + 3 + 11 + kSampleVariableElements - 2 + kSamplePolygonElements);
    for (size_t i = 0; i < std::size(kSamplePoints); ++i) {
        auto* pPoint = dynamic_cast<CPgPointIF*>(elements[i]->GetImpl());
        ASSERT_NE(pPoint, nullptr);
        EXPECT_EQ(pPoint->Pos().x, kSamplePoints[i].x);
        EXPECT_EQ(pPoint->Pos().y, kSamplePoints[i].y);
    }
    // The reflection of P in A stays on the same parents.
    CPgBase* pP = elements[std::size(kSamplePoints)];
    auto* pMirror = dynamic_cast<CPgPointMirrorIF*>(elements[std::size(kSamplePoints) + 1]->GetImpl());
    ASSERT_NE(pMirror, nullptr);
    EXPECT_EQ(pMirror->GetMirrorSource(), pP);
    EXPECT_EQ(pMirror->GetMirrorElement(), elements[0]);
    EXPECT_EQ(pMirror->Pos().x, 2 * kSamplePoints[0].x - kSampleMirroredPoint.x);
    EXPECT_EQ(pMirror->Pos().y, 2 * kSamplePoints[0].y - kSampleMirroredPoint.y);
    // So does P turned about B.
    auto* pTurned = dynamic_cast<CPgPointRotateBySelPtIF*>(elements[std::size(kSamplePoints) + 2]->GetImpl());
    ASSERT_NE(pTurned, nullptr);
    EXPECT_EQ(pTurned->GetRotateSource(), pP);
    EXPECT_EQ(pTurned->GetRotateCentre(), elements[1]);
    EXPECT_EQ(pTurned->Pos().x, kSampleTurnedPoint.x);
    EXPECT_EQ(pTurned->Pos().y, kSampleTurnedPoint.y);
    ExpectTriangleFollowsItsVertices(elements);
    EXPECT_EQ(e2e::RenderSlidePng(*pReopened, kGeometrySlide, kWidth, kHeight), before)
        << "the reopened slide renders as before";
    pReopened->SetModifiedFlag(TRUE);
    const std::string strSecond = DocPath("second.lmd");
    ASSERT_TRUE(pReopened->DoSave(Utf8ToUtf16(strSecond), TRUE));
    ExpectDragOfAMovesTheConstruction(pReopenedBoard);
    pReopened->OnCloseDocument();
    const std::vector<BYTE> first = BodyOf(strFirst);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(BodyOf(strSecond), first);
}

// The show plays the sample up to the geometry slide: the board's slide comes in over
// several frames and ends on the board with its labels.
TEST_F(GeometryBoardRoundTrip, TheShowPlaysTheGeometrySlide)
{
    e2e::ShowFrames frames;
    ASSERT_NO_FATAL_FAILURE(PlayShowOfSlide(kGeometrySlide, e2e::ShowPictures::FirstAndLast, frames));
    const CImageData& first = frames.first;
    const CImageData& last = frames.last;
    int nChanged = 0;
    int nDark = 0;
    int nLight = 0;
    for (int y = 0; y < last.m_nHeight; ++y) {
        for (int x = 0; x < last.m_nWidth; ++x) {
            nChanged += first.GetPixel(x, y) != last.GetPixel(x, y) ? 1 : 0;
            // The board stands in the middle of the slide, away from any black border.
            const BOOL bMiddle = x > last.m_nWidth / 4 && x < 3 * last.m_nWidth / 4 && y > last.m_nHeight / 3 &&
                                 y < 5 * last.m_nHeight / 6;
            nDark += bMiddle && (last.GetPixel(x, y) & 0xFFFFFF) == 0 ? 1 : 0;
            nLight += bMiddle && (last.GetPixel(x, y) & 0xFFFFFF) == 0xFFFFFF ? 1 : 0;
        }
    }
    EXPECT_GT(nChanged, 0) << "the slide came in";
    EXPECT_GT(nDark, 0) << "the board's lines and labels are drawn";
    EXPECT_GT(nLight, nDark) << "on the white slide";
}

} // namespace geometry_board_round_trip_test
