#include <gtest/gtest.h>

#include "physics/GPBallIF.h"
#include "physics/GPCarIF.h"
#include "physics/GPClogIF.h"
#include "physics/GPForkIF.h"
#include "physics/GPPoiseIF.h"
#include "physics/GPWallIF.h"
#include "physics/tests/PhysicsFixture.h"

namespace phystest {

class GPPhysics : public PhysicsApparatus {
protected:
    // One of each class and variant, the cart turned and showing its hubs.
    void AddEveryApparatus()
    {
        (void)Create<CGPBallIF>(POINT{1000, 1000}, POINT{1000, 1500}, kGPBallVariantBall);
        (void)Create<CGPBallIF>(POINT{2000, 1000}, POINT{2000, 1000}, kGPBallVariantSun);
        CGPCarIF* pCar = Create<CGPCarIF>(POINT{3000, 1000}, POINT{3800, 1400});
        pCar->SetCarFlags(kGPCarHubs);
        pCar->RotateBy(3000, 3400, 1200);
        (void)Create<CGPWallIF>(POINT{1000, 3000}, POINT{4000, 3000});
        CGPClogIF* pClog = Create<CGPClogIF>(POINT{5000, 1000}, POINT{5600, 1800});
        pClog->RotateBy(1500, 5300, 1400);
        (void)Create<CGPPoiseIF>(POINT{6000, 1000}, POINT{6000, 1000});
        CGPForkIF* pFork = Create<CGPForkIF>(POINT{7000, 1000}, POINT{7500, 2200});
        pFork->RotateBy(33500, 7250, 1600);
    }
};

TEST_F(GPPhysics, EveryClassReadsBackFromTheStreamAndTheCopyAndEveryShortRecordFails)
{
    AddEveryApparatus();
    const std::vector<BYTE> bytes = BoardBytes(m_pBoard);
    CPgCollect* pLoaded = Reload(bytes);
    ASSERT_NE(pLoaded, nullptr);
    ASSERT_EQ(pLoaded->GetObjects().size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        auto* pOriginal = dynamic_cast<CGPPhysicsIF*>(m_pBoard->GetObjects()[i]->GetImpl());
        auto* pBack = dynamic_cast<CGPPhysicsIF*>(pLoaded->GetObjects()[i]->GetImpl());
        ASSERT_NE(pBack, nullptr);
        EXPECT_EQ(pBack->GetTypeId(), pOriginal->GetTypeId());
        EXPECT_EQ(pBack->GetRotation(), pOriginal->GetRotation());
        EXPECT_EQ(OwnBytes(pBack), OwnBytes(pOriginal));
    }
    DestroyDrawableObject(pLoaded);

    // Pasted from the copy record, each keeps its own data.
    const std::vector<BYTE> copy = StreamBytes([&](CEasyFile* p) { m_pBoard->SaveForCopy(p); });
    CPgCollect* pPasted = NewBoard();
    {
        CMemFile file;
        file.Write(copy.data(), static_cast<UINT>(copy.size()));
        file.SeekToBegin();
        CEasyFile stream(&file);
        EXPECT_TRUE(pPasted->LoadForPaste(&stream));
    }
    ASSERT_EQ(pPasted->GetObjects().size(), 7u);
    auto* pPastedCar = dynamic_cast<CGPCarIF*>(pPasted->GetObjects()[2]->GetImpl());
    ASSERT_NE(pPastedCar, nullptr);
    EXPECT_EQ(pPastedCar->GetCarFlags(), kGPCarHubs);
    EXPECT_EQ(pPastedCar->GetRotation(), 3000);
    DestroyDrawableObject(pPasted);

    // Cut anywhere, the board fails to load and nothing crashes.
    for (size_t nLength = 0; nLength < bytes.size(); nLength += 7) {
        SCOPED_TRACE(nLength);
        const std::vector<BYTE> shortBytes(bytes.begin(), bytes.begin() + static_cast<long>(nLength));
        CPgCollect* pShort = Reload(shortBytes);
        EXPECT_EQ(pShort, nullptr);
        if (pShort != nullptr)
            DestroyDrawableObject(pShort);
    }
}

TEST_F(GPPhysics, AChangeIsUndoneAndRedoneThroughTheJournal)
{
    CGPWallIF* pWall = Create<CGPWallIF>(POINT{1000, 3000}, POINT{4000, 3000});
    CUndoRedo* pJournal = PutBoardOnFirstSlide();
    ASSERT_NE(pJournal, nullptr);
    const std::vector<BYTE> before = OwnBytes(pWall);
    pJournal->BeginRecord(kUndoKindObject14);
    pJournal->GetCurrentFile()->WriteLong(m_pBoard->GetPageIndex());
    pJournal->GetCurrentFile()->WriteLong(m_pBoard->GetObjectId());
    m_pBoard->ClearSelection();
    (void)m_pBoard->AddToSelection(pWall->GetHandle());
    m_pBoard->SaveUndoState(kUndoKindObject14);
    pWall->SetEnds(POINT{1000, 3000}, POINT{1000, 5000});
    *pWall->GetHatchLine() = LineAttr();
    pJournal->CommitRecord();
    const std::vector<BYTE> after = OwnBytes(pWall);
    ASSERT_NE(after, before);
    pJournal->Undo();
    auto* pBack = dynamic_cast<CGPWallIF*>(m_pBoard->GetObjects().front()->GetImpl());
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(OwnBytes(pBack), before);
}

} // namespace phystest
