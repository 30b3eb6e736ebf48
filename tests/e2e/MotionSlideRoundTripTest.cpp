// The moving-point slide's board, saved and opened again: the motion button, the show/hide
// button, the series and the track come back with their elements, the buttons idle and the
// track's 35 samples drawn again; saving the reopened deck again gives the same bytes. A click
// on the series runs the point round and hides the segment; a second click stops it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Pg/shapes/MotionList.h"
#include "Pg/shapes/PgButtonClick.h"
#include "Pg/shapes/PgHideShowButtonIF.h"
#include "Pg/shapes/PgMotionButtonIF.h"
#include "Pg/shapes/PgMotionButtonSeriesIF.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/shapes/PgTrackIF.h"
#include "framework/EasyFile.h"
#include "platform/base/MemFile.h"
#include "samples/SampleDeckMotion.h"
#include "tests/e2e/E2eBoardSlide.h"

namespace motion_slide_round_trip_test {

class MotionSlideRoundTrip : public e2e::BoardSlideTest {
protected:
    // Each element's stored record, in the board's order.
    static std::vector<std::string> ElementRecords(CPgCollect* pBoard)
    {
        std::vector<std::string> arrRecords;
        for (CPgBase* pHandle : pBoard->GetObjects()) {
            CMemFile file;
            CEasyFile stream(&file);
            EXPECT_TRUE(pHandle->SaveToStream(&stream));
            std::string strBytes(static_cast<size_t>(file.GetLength()), '\0');
            file.SeekToBegin();
            if (!strBytes.empty())
                file.Read(strBytes.data(), static_cast<UINT>(strBytes.size()));
            arrRecords.push_back(strBytes);
        }
        return arrRecords;
    }
};

TEST_F(MotionSlideRoundTrip, TheButtonsAndTheTrackComeBackAndASecondSaveGivesTheSameBytes)
{
    const std::string strFirst = DocPath("motion.lmd");
    CQLDoc* pDoc = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSampleSavedAs(strFirst, pDoc));
    CPgCollect* pBoard = e2e::BoardOnSlide(*pDoc, kMotionSlide);
    ASSERT_NE(pBoard, nullptr);
    EXPECT_EQ(pBoard->GetObjects().size(), static_cast<size_t>(kSampleMotionElements));
    auto* pMotion = e2e::FindOnBoard<CPgMotionButtonIF>(pBoard);
    auto* pHideShow = e2e::FindOnBoard<CPgHideShowButtonIF>(pBoard);
    auto* pSeries = e2e::FindOnBoard<CPgMotionButtonSeriesIF>(pBoard);
    auto* pTrack = e2e::FindOnBoard<CPgTrackIF>(pBoard);
    ASSERT_TRUE(pMotion != nullptr && pHideShow != nullptr && pSeries != nullptr && pTrack != nullptr);
    EXPECT_TRUE(pMotion->IsPaused());
    ASSERT_NE(pMotion->GetElement(), nullptr);
    EXPECT_NE(dynamic_cast<CPgPtOnCircleIF*>(pMotion->GetElement()->GetImpl()), nullptr);
    EXPECT_EQ(pHideShow->Targets().arrHandles.size(), 1u);
    EXPECT_EQ(pSeries->Buttons().arrHandles.size(), 2u);
    EXPECT_EQ(pTrack->GetSampleCount(), kSampleMotionTrackSamples);
    const std::string strSecond = DocPath("motion-again.lmd");
    ASSERT_TRUE(SaveAs(pDoc, strSecond));
    const std::string strFirstBytes = e2e::FileBytes(strFirst);
    const std::string strSecondBytes = e2e::FileBytes(strSecond);
    const auto mismatch = std::mismatch(strFirstBytes.begin(), strFirstBytes.end(), strSecondBytes.begin(), strSecondBytes.end());
    EXPECT_TRUE(strFirstBytes == strSecondBytes)
        << "the second save differs from the first at byte " << (mismatch.first - strFirstBytes.begin()) << " of "
        << strFirstBytes.size() << " and " << strSecondBytes.size();

    // The samples are not stored: the track makes them again. Made again, they bound the track
    // as they did when it was stored, and the buttons recomputed with the point keep their
    // measured size, whatever the scale the board is recomputed under.
    const std::vector<std::string> arrStored = ElementRecords(pBoard);
    pTrack->Recompute();
    EXPECT_EQ(pTrack->GetSamples().size(), static_cast<size_t>(kSampleMotionTrackSamples - 1));
    const std::vector<std::string> arrRecomputed = ElementRecords(pBoard);
    ASSERT_EQ(arrRecomputed.size(), arrStored.size());
    for (size_t i = 0; i < arrStored.size(); ++i)
        EXPECT_TRUE(arrRecomputed[i] == arrStored[i]) << "element " << i << " of type " << pBoard->GetObjects()[i]->GetTypeId();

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
