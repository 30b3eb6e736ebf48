// The ellipses slide's board, saved and opened again: the dashed, sector and arc ellipses, the
// ellipse on two points and the source's copies and images come back in their kinds, modes and
// places, and saving the reopened deck again gives the same bytes; the show plays the slide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "Pg/PgBase.h"
#include "Pg/PgCollect.h"
#include "Pg/PgEllipseBy2PtIF.h"
#include "Pg/PgEllipseByRatioIF.h"
#include "Pg/PgEllipseIF.h"
#include "Pg/PgEllipseMirrorIF.h"
#include "Pg/PgEllipseRotateBySelPtIF.h"
#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "platform/base/String.h"
#include "platform/gdi/ImageData.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckEllipses.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"

namespace ellipse_board_round_trip_test {

class EllipseBoardRoundTrip : public e2e::RenderAppTest {
protected:
    static CPgCollect* BoardOf(CQLDoc& doc)
    {
        auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
        CPageInfo* pPage = pSlides != nullptr ? pSlides->GetPage(kEllipsesSlide) : nullptr;
        if (pPage == nullptr)
            return nullptr;
        for (CDrawableObj* pObject : pPage->GetObjects()) {
            if (auto* pBoard = dynamic_cast<CPgCollect*>(pObject))
                return pBoard;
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
    template <class T>
    static std::vector<T*> All(CPgCollect* pBoard)
    {
        std::vector<T*> found;
        for (CPgBase* pElement : pBoard->GetObjects()) {
            if (auto* p = dynamic_cast<T*>(pElement->GetImpl()); p != nullptr && p->GetTypeId() == T::kTypeId)
                found.push_back(p);
        }
        return found;
    }
};

TEST_F(EllipseBoardRoundTrip, TheEllipsesComeBackAndASecondSaveGivesTheSameBytes)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(WriteSampleDeck(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    const std::string strFirst = DocPath("ellipses.lmd");
    ASSERT_TRUE(SaveAs(pDoc, strFirst));
    pDoc->OnCloseDocument();

    pDoc = OpenRenderDocument(*m_pApp, strFirst);
    ASSERT_NE(pDoc, nullptr);
    CPgCollect* pBoard = BoardOf(*pDoc);
    ASSERT_NE(pBoard, nullptr);
    ASSERT_EQ(pBoard->GetObjects().size(), static_cast<size_t>(kSampleEllipseElements));
    const std::vector<CPgEllipseIF*> free = All<CPgEllipseIF>(pBoard);
    ASSERT_EQ(free.size(), 4u) << "dashed, sector, arc and the source";
    struct Expected {
        RECT rcFrame;
        short nArcMode;
    };
    static const Expected kFree[] = {{kSampleDashedEllipse, kPgArcFull}, {kSampleEllipseSector, kPgArcSector},
                                     {kSampleEllipseArc, kPgArcOnly}, {kSampleEllipseSource, kPgArcFull}};
    for (size_t i = 0; i < std::size(kFree); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(EqualRect(&free[i]->ShapeRect(), &kFree[i].rcFrame));
        EXPECT_EQ(free[i]->GetArcMode(), kFree[i].nArcMode);
    }
    // The dashed ellipse's first split point stands on its left vertex: the lower half is dashed.
    const POINT ptSplit = PgPointOf(free[0]->GetSplitPoint(0))->Pos();
    EXPECT_NEAR(ptSplit.x, kSampleDashedEllipse.left, 1);
    EXPECT_EQ(free[0]->GetSecondLineStyle()->byDashType, kPgEllipseSecondDash);
    ASSERT_EQ(All<CPgEllipseBy2PtIF>(pBoard).size(), 1u);
    EXPECT_GT(All<CPgEllipseBy2PtIF>(pBoard).front()->GetRotation(), 18000) << "rising to the right";
    const std::vector<CPgEllipseByRatioIF*> copies = All<CPgEllipseByRatioIF>(pBoard);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->GetMode(), 1);
    EXPECT_DOUBLE_EQ(copies[1]->GetRatio(), 0.6);
    ASSERT_EQ(All<CPgEllipseMirrorIF>(pBoard).size(), 1u);
    const RECT& rcImage = All<CPgEllipseMirrorIF>(pBoard).front()->ShapeRect();
    EXPECT_NEAR(rcImage.right, 2 * kSampleEllipseMirrorEnds[0].x - kSampleEllipseSource.left, 1);
    ASSERT_EQ(All<CPgEllipseRotateBySelPtIF>(pBoard).size(), 1u);
    EXPECT_NEAR(All<CPgEllipseRotateBySelPtIF>(pBoard).front()->GetRotation(), 36000 - 4000, 1);

    const std::string strSecond = DocPath("ellipses-again.lmd");
    ASSERT_TRUE(SaveAs(pDoc, strSecond));
    pDoc->OnCloseDocument();
    pDoc = OpenRenderDocument(*m_pApp, strSecond);
    ASSERT_NE(pDoc, nullptr);
    const std::string strThird = DocPath("ellipses-third.lmd");
    ASSERT_TRUE(SaveAs(pDoc, strThird));
    pDoc->OnCloseDocument();
    EXPECT_EQ(Bytes(strSecond), Bytes(strThird));
}

// The show plays the ellipses slide: it comes in over several frames and ends on the slide as
// it renders, the sector's fill in its upper half.
TEST_F(EllipseBoardRoundTrip, TheShowPlaysTheEllipsesSlide)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(WriteSampleDeck(strDeck));
    const std::string strShow = OutFolder() + "/show";
    const std::string strSlide = std::to_string(kEllipsesSlide + 1);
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
    const CImageData first = e2e::ReadPicture(strShow + "/" + strPrefix + "0001.png");
    const CImageData last = e2e::ReadPicture(strShow + "/" + strPrefix + szLast);
    const CImageData still = e2e::ReadPicture(strRender + "/Sample-" + strSlide + ".png");
    ASSERT_FALSE(first.IsEmpty());
    ASSERT_FALSE(last.IsEmpty());
    ASSERT_FALSE(still.IsEmpty());
    auto channel = [](DWORD c, int nShift) { return static_cast<int>((c >> nShift) & 0xFF); };
    int nChanged = 0;
    int nSectorFill = 0;
    for (int y = 0; y < last.m_nHeight && y < still.m_nHeight; ++y) {
        for (int x = 0; x < last.m_nWidth && x < still.m_nWidth; ++x) {
            const DWORD c = last.GetPixel(x, y);
            nChanged += first.GetPixel(x, y) != c ? 1 : 0;
            // The sector's fill, (248, 216, 160).
            nSectorFill += std::abs(channel(c, 16) - 248) <= 4 && std::abs(channel(c, 8) - 216) <= 4 &&
                                   std::abs(channel(c, 0) - 160) <= 4
                               ? 1
                               : 0;
        }
    }
    EXPECT_GT(nChanged, 0) << "the slide came in";
    EXPECT_GT(nSectorFill, 200) << "the sector is filled on the last frame";
}

} // namespace ellipse_board_round_trip_test
