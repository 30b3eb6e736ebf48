// The moving-point slide's board, saved and opened again: the motion button, the show/hide
// button, the series and the track come back with their elements, the buttons idle and the
// track's 35 samples drawn again; saving the reopened deck again gives the same bytes. A click
// on the series runs the point round and hides the segment; a second click stops it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "Pg/MotionList.h"
#include "Pg/PgBase.h"
#include "Pg/PgButtonClick.h"
#include "Pg/PgCollect.h"
#include "Pg/PgHideShowButtonIF.h"
#include "Pg/PgMotionButtonIF.h"
#include "Pg/PgMotionButtonSeriesIF.h"
#include "Pg/PgPtOnCircleIF.h"
#include "Pg/PgTrackIF.h"
#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "platform/base/String.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckMotion.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"

namespace motion_slide_round_trip_test {

class MotionSlideRoundTrip : public e2e::RenderAppTest {
protected:
    static CPgCollect* BoardOf(CQLDoc& doc)
    {
        auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
        CPageInfo* pPage = pSlides != nullptr ? pSlides->GetPage(kMotionSlide) : nullptr;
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
        for (CPgBase* pHandle : pBoard->GetObjects()) {
            if (auto* pImpl = dynamic_cast<T*>(pHandle->GetImpl()))
                return pImpl;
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

TEST_F(MotionSlideRoundTrip, TheButtonsAndTheTrackComeBackAndASecondSaveGivesTheSameBytes)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(WriteSampleDeck(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    const std::string strFirst = DocPath("motion.lmd");
    ASSERT_TRUE(SaveAs(pDoc, strFirst));
    pDoc->OnCloseDocument();

    pDoc = OpenRenderDocument(*m_pApp, strFirst);
    ASSERT_NE(pDoc, nullptr);
    CPgCollect* pBoard = BoardOf(*pDoc);
    ASSERT_NE(pBoard, nullptr);
    EXPECT_EQ(pBoard->GetObjects().size(), static_cast<size_t>(kSampleMotionElements));
    auto* pMotion = Find<CPgMotionButtonIF>(pBoard);
    auto* pHideShow = Find<CPgHideShowButtonIF>(pBoard);
    auto* pSeries = Find<CPgMotionButtonSeriesIF>(pBoard);
    auto* pTrack = Find<CPgTrackIF>(pBoard);
    ASSERT_TRUE(pMotion != nullptr && pHideShow != nullptr && pSeries != nullptr && pTrack != nullptr);
    EXPECT_TRUE(pMotion->IsPaused());
    ASSERT_NE(pMotion->GetElement(), nullptr);
    EXPECT_NE(dynamic_cast<CPgPtOnCircleIF*>(pMotion->GetElement()->GetImpl()), nullptr);
    EXPECT_EQ(pHideShow->Targets().arrHandles.size(), 1u);
    EXPECT_EQ(pSeries->Buttons().arrHandles.size(), 2u);
    EXPECT_EQ(pTrack->GetSampleCount(), kSampleMotionTrackSamples);
    const std::string strSecond = DocPath("motion-again.lmd");
    ASSERT_TRUE(SaveAs(pDoc, strSecond));
    const std::string strFirstBytes = Bytes(strFirst);
    const std::string strSecondBytes = Bytes(strSecond);
    const auto mismatch = std::mismatch(strFirstBytes.begin(), strFirstBytes.end(), strSecondBytes.begin(), strSecondBytes.end());
    EXPECT_TRUE(strFirstBytes == strSecondBytes)
        << "the second save differs from the first at byte " << (mismatch.first - strFirstBytes.begin()) << " of "
        << strFirstBytes.size() << " and " << strSecondBytes.size();

    // The samples are not stored: the track makes them again.
    pTrack->Recompute();
    EXPECT_EQ(pTrack->GetSamples().size(), static_cast<size_t>(kSampleMotionTrackSamples - 1));

    // The series runs the point round and hides the segment; its second click stops it.
    const RECT rcSeries = pSeries->BoundRect();
    const POINT ptSeries = {(rcSeries.left + rcSeries.right) / 2, (rcSeries.top + rcSeries.bottom) / 2};
    int nCode = 0;
    CPgBase* pButton = FindPgButtonAt(pBoard, ptSeries, &nCode);
    ASSERT_EQ(pButton, pSeries->GetHandle());
    EXPECT_EQ(nCode, kPgHitButtonSeries);
    CPgBase* pPoint = pMotion->GetElement();
    const double dAngle = dynamic_cast<CPgPtOnCircleIF*>(pPoint->GetImpl())->GetAngle();
    ASSERT_TRUE(RunPgButtonClick(pButton, nullptr));
    EXPECT_TRUE(pSeries->IsRunning());
    EXPECT_TRUE(pHideShow->Targets().arrHandles.front()->GetImpl()->IsHidden());
    GetMotionList().Step();
    EXPECT_NE(dynamic_cast<CPgPtOnCircleIF*>(pPoint->GetImpl())->GetAngle(), dAngle);
    ASSERT_TRUE(RunPgButtonClick(pButton, nullptr));
    EXPECT_FALSE(pSeries->IsRunning());
    EXPECT_EQ(GetMotionList().GetCount(), 0);
    pDoc->OnCloseDocument();
}

} // namespace motion_slide_round_trip_test
