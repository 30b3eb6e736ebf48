// The triangles slide's board, saved and opened again: the three triangles keep their shapes,
// the colour control comes back on its constant and its triangle and still paints it, the
// fills follow their points and circles, and saving the reopened deck again gives the same
// bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Pg/PgBase.h"
#include "Pg/PgColorControlIF.h"
#include "Pg/PgCollect.h"
#include "Pg/PgFillIF.h"
#include "Pg/RgnCombineFill.h"
#include "Pg/PgSpecialTriangles.h"
#include "Pg/PgVarIF.h"
#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "platform/base/String.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckTriangles.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"

namespace triangle_board_round_trip_test {

class TriangleBoardRoundTrip : public e2e::RenderAppTest {
protected:
    static CPgCollect* BoardOf(CQLDoc& doc)
    {
        auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
        CPageInfo* pPage = pSlides != nullptr ? pSlides->GetPage(kTrianglesSlide) : nullptr;
        if (pPage == nullptr)
            return nullptr;
        for (CDrawableObj* pObject : pPage->GetObjects()) {
            if (auto* pBoard = dynamic_cast<CPgCollect*>(pObject))
                return pBoard;
        }
        return nullptr;
    }
    template <class T>
    static T* Find(CPgCollect* pBoard)
    {
        for (CPgBase* pElement : pBoard->GetObjects()) {
            if (auto* pFound = dynamic_cast<T*>(pElement->GetImpl()))
                return pFound;
        }
        return nullptr;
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

TEST_F(TriangleBoardRoundTrip, TheTrianglesAndTheirColourComeBackAndASecondSaveGivesTheSameBytes)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(WriteSampleDeck(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    const std::string strFirst = DocPath("triangles.lmd");
    ASSERT_TRUE(SaveAs(pDoc, strFirst));
    pDoc->OnCloseDocument();

    pDoc = OpenRenderDocument(*m_pApp, strFirst);
    ASSERT_NE(pDoc, nullptr);
    CPgCollect* pBoard = BoardOf(*pDoc);
    ASSERT_NE(pBoard, nullptr);
    EXPECT_EQ(pBoard->GetObjects().size(), static_cast<size_t>(kSampleTriangleElements + 1)) << "and the constant's mark";
    auto* pEquilateral = Find<CPgDBTriangleIF>(pBoard);
    auto* pIsoscelesRight = Find<CPgDYZJTriangleIF>(pBoard);
    auto* pRight = Find<CPgZJTriangleIF>(pBoard);
    auto* pControl = Find<CPgColorControlIF>(pBoard);
    ASSERT_NE(pEquilateral, nullptr);
    ASSERT_NE(pIsoscelesRight, nullptr);
    ASSERT_NE(pRight, nullptr);
    ASSERT_NE(pControl, nullptr);
    // A 1600-wide equilateral drag: side 1600, height RoundToInt (1600 x 0.866) = 1386.
    const POINT s = kSampleEquilateralFrom;
    EXPECT_EQ(pEquilateral->VertexPos(0).x, s.x + 800);
    EXPECT_EQ(pEquilateral->VertexPos(1).y, s.y + 1386);
    EXPECT_EQ(pIsoscelesRight->VertexPos(2).y - pIsoscelesRight->VertexPos(0).y, 800);
    EXPECT_EQ(pRight->VertexPos(0).x, kSampleRightFrom.x);
    EXPECT_EQ(pRight->VertexPos(0).y, kSampleRightTo.y);

    EXPECT_EQ(pControl->GetTarget(), pEquilateral->GetHandle());
    ASSERT_NE(pControl->GetSource(), nullptr);
    EXPECT_DOUBLE_EQ(PgVarOf(pControl->GetSource())->GetValue(), kSampleColourValue);
    EXPECT_EQ(pEquilateral->GetLineStyle()->crColor, RGB(63, 0, 255));
    EXPECT_EQ(pEquilateral->GetEdge(0)->GetImpl()->GetLineStyle()->crColor, RGB(63, 0, 255));

    // The fills follow their points and circles again: the point fill covers the middle of its
    // four points, the lens the middle between the two circles but not their outer sides.
    auto* pPointFill = Find<CPgPtPolygonFillIF>(pBoard);
    auto* pLens = Find<CPgRgnCombineFillIF>(pBoard);
    ASSERT_NE(pPointFill, nullptr);
    ASSERT_NE(pLens, nullptr);
    EXPECT_EQ(pPointFill->GetPainter()->GetCount(), 4);
    EXPECT_EQ(pLens->GetPainter()->GetMode(), 1);
    pBoard->RecomputeAll();
    EXPECT_EQ(pPointFill->HitTest(POINT{4900, 5700}, 0, 0), -1);
    const POINT ptBetween = {(kSampleLensLeft.x + kSampleLensRight.x) / 2, kSampleLensLeft.y};
    EXPECT_EQ(pLens->HitTest(ptBetween, 0, 0), -1);
    EXPECT_EQ(pLens->HitTest(POINT{kSampleLensLeft.x - kSampleLensRadius / 2, kSampleLensLeft.y}, 0, 0), 0);

    const std::string strSecond = DocPath("triangles-again.lmd");
    ASSERT_TRUE(SaveAs(pDoc, strSecond));
    pDoc->OnCloseDocument();
    pDoc = OpenRenderDocument(*m_pApp, strSecond);
    ASSERT_NE(pDoc, nullptr);
    const std::string strThird = DocPath("triangles-third.lmd");
    ASSERT_TRUE(SaveAs(pDoc, strThird));
    pDoc->OnCloseDocument();
    EXPECT_EQ(Bytes(strSecond), Bytes(strThird));
}

} // namespace triangle_board_round_trip_test
