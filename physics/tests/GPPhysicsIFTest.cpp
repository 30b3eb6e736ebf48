/*
 * Runs the physics apparatus through what they share: saving and loading, copy and paste, undo,
 * turning and drawing. Most tests compare an element's own bytes before and after a round trip, so
 * any field that is lost or altered shows without being named. The fixture supplies a board
 * holding one of every class and variant for the stream tests, and a helper that carries one
 * change through the undo journal. The last test compares whole pictures instead, to find drawing
 * state that outlives a change.
 */
#include <gtest/gtest.h>

#include "Pg/tests/PgTestSurface.h"

#include "physics/GPBallIF.h"
#include "physics/GPCarIF.h"
#include "physics/GPClogIF.h"
#include "physics/GPDialPlateIF.h"
#include "Pg/board/PgDragRecord.h"
#include "physics/GPForkIF.h"
#include "physics/GPPoiseIF.h"
#include "physics/GPUTubeIF.h"
#include "physics/GPEBellIF.h"
#include "physics/GPESourceIF.h"
#include "physics/GPSlidingRheostatIF.h"
#include "physics/GPThreeSwitchIF.h"
#include "physics/GPWallIF.h"
#include "physics/GPWindingIF.h"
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
        // Angles are in hundredths of a degree, so this is 30 degrees. The pivot (3400, 1200) is
        // the middle of the cart's frame, which keeps the cart in place while it turns.
        pCar->RotateBy(3000, 3400, 1200);
        (void)Create<CGPWallIF>(POINT{1000, 3000}, POINT{4000, 3000});
        CGPClogIF* pClog = Create<CGPClogIF>(POINT{5000, 1000}, POINT{5600, 1800});
        pClog->RotateBy(1500, 5300, 1400);
        (void)Create<CGPPoiseIF>(POINT{6000, 1000}, POINT{6000, 1000});
        CGPForkIF* pFork = Create<CGPForkIF>(POINT{7000, 1000}, POINT{7500, 2200});
        pFork->RotateBy(33500, 7250, 1600);
        // The variant's value serves both as the index into these counts and as the tube's place:
        // variant 2 gets a count of 4 and stands at x = 1000 + 1500 * 2 = 4000.
        const BYTE arrCounts[] = {0, 3, 4};
        for (BYTE byVariant : {kGPUTubeClosedArm, kGPUTubeOpen, kGPUTubeSideTubes}) {
            const int x = 1000 + 1500 * byVariant;
            CGPUTubeIF* pTube = Create<CGPUTubeIF>(POINT{x, 4000}, POINT{x + 700, 5200}, byVariant);
            pTube->GetParam()->segmentCount = arrCounts[byVariant];
            // The third fill is changed whatever the tube's count, so the byte comparison also
            // covers a fill that differs from its default.
            pTube->GetLiquidFills()[2].crColor = RGB(0, 0, 200);
        }
    }
    // Seven single elements and three tubes. It must follow any change to AddEveryApparatus, and
    // so must the paste test, which takes the cart from index 2.
    static constexpr size_t kEveryApparatus = 10;

    // The element's bytes after a change that the journal then undoes.
    std::vector<BYTE> UndoneChange(CGPPhysicsIF* pApparatus, const std::function<void()>& change)
    {
        CUndoRedo* pJournal = PutBoardOnFirstSlide();
        if (pJournal == nullptr)
            return {};
        // The record is opened with its kind, then the page index and the board's id, and then the
        // saved state. The order is part of the record's layout, which the undo reads back.
        pJournal->BeginRecord(kUndoKindObject14);
        pJournal->GetCurrentFile()->WriteLong(m_pBoard->GetPageIndex());
        pJournal->GetCurrentFile()->WriteLong(m_pBoard->GetObjectId());
        // The selection is emptied first, so the apparatus is the only element selected when the
        // state is saved.
        m_pBoard->ClearSelection();
        (void)m_pBoard->AddToSelection(pApparatus->GetHandle());
        // The state has to be saved before the change runs; saved afterwards, the undo would bring
        // back the changed bytes.
        m_pBoard->SaveUndoState(kUndoKindObject14);
        change();
        pJournal->CommitRecord();
        pJournal->Undo();
        // The element is looked up again instead of using pApparatus, so the result holds whether
        // the undo refills the old object or puts a new one in its place.
        auto* pBack = dynamic_cast<CGPPhysicsIF*>(m_pBoard->GetObjects().front()->GetImpl());
        return pBack != nullptr ? OwnBytes(pBack) : std::vector<BYTE>{};
    }
};

TEST_F(GPPhysics, EveryClassReadsBackFromTheStreamAndTheCopyAndEveryShortRecordFails)
{
    AddEveryApparatus();
    const std::vector<BYTE> bytes = BoardBytes(m_pBoard);
    CPgCollect* pLoaded = Reload(bytes);
    ASSERT_NE(pLoaded, nullptr);
    ASSERT_EQ(pLoaded->GetObjects().size(), kEveryApparatus);
    // Both boards keep the order of creation, so equal indices are the same apparatus.
    for (size_t i = 0; i < kEveryApparatus; ++i) {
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
        // Writing leaves the file position at the end, and the load has to start at the first
        // byte.
        file.SeekToBegin();
        CEasyFile stream(&file);
        EXPECT_TRUE(pPasted->LoadForPaste(&stream));
    }
    ASSERT_EQ(pPasted->GetObjects().size(), kEveryApparatus);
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

TEST_F(GPPhysics, AnApparatusStoredWhereNoPageReachesIsDamage)
{
    CGPPhysicsIF* apparatus[] = {Create<CGPBallIF>(POINT{1000, 1000}, POINT{1000, 1500}, kGPBallVariantSun),
                                 Create<CGPCarIF>(POINT{3000, 1000}, POINT{3800, 1400}),
                                 Create<CGPDialPlateIF>(POINT{3000, 2000}, POINT{4200, 3200})};
    for (CGPPhysicsIF* p : apparatus) {
        ASSERT_NE(p, nullptr);
        SCOPED_TRACE(p->GetTypeId());
        // A step as long as the coordinate reach, from a start already right of zero, puts the
        // apparatus beyond what a load accepts.
        PgDragRecord step;
        step.szStep = SIZE{kPgCoordinateReach, 0};
        p->MoveStep(&step);
        EXPECT_EQ(Reload(BoardBytes(m_pBoard)), nullptr);
        // The step back leaves a net move of 1000 to the right. Without it the next pass would
        // fail because of this apparatus and say nothing about its own.
        step.szStep = SIZE{-kPgCoordinateReach + 1000, 0};
        p->MoveStep(&step);
        CPgCollect* pLoaded = Reload(BoardBytes(m_pBoard));
        EXPECT_NE(pLoaded, nullptr);
        if (pLoaded != nullptr)
            DestroyDrawableObject(pLoaded);
    }
}

TEST_F(GPPhysics, AChangeIsUndoneThroughTheJournal)
{
    CGPWallIF* pWall = Create<CGPWallIF>(POINT{1000, 3000}, POINT{4000, 3000});
    const std::vector<BYTE> wall = OwnBytes(pWall);
    EXPECT_EQ(UndoneChange(pWall, [&] {
                  // The horizontal wall is stood upright and its hatch line reset, so the undo has
                  // to bring back both geometry and style.
                  pWall->SetEnds(POINT{1000, 3000}, POINT{1000, 5000});
                  *pWall->GetHatchLine() = LineAttr();
              }),
              wall);
}

// A tube's count and the fill it brings in come back with its bytes.
TEST_F(GPPhysics, AUTubesCountAndFillsAreUndoneThroughTheJournal)
{
    CGPUTubeIF* pTube = Create<CGPUTubeIF>(POINT{1000, 1000}, POINT{1000, 1000}, kGPUTubeOpen);
    const std::vector<BYTE> tube = OwnBytes(pTube);
    EXPECT_EQ(UndoneChange(pTube, [&] {
                  // Only the count and the first fill are edited, through the pointers the tube
                  // hands out, so no setter takes part in the change.
                  pTube->GetParam()->segmentCount = 3;
                  pTube->GetLiquidFills()[0].crColor = RGB(0, 200, 0);
              }),
              tube);
}

// A modify record brings the source's kind, position, cell size, count, polarity and outline
// back together.
TEST_F(GPPhysics, ASourcesBlockAndOutlineAreUndoneThroughTheJournal)
{
    CGPESourceIF* pSource = Create<CGPESourceIF>(POINT{1000, 1000}, POINT{2000, 1000});
    const std::vector<BYTE> source = OwnBytes(pSource);
    EXPECT_EQ(UndoneChange(pSource, [&] {
                  SESourceBlock* b = pSource->GetBlock();
                  b->byKind = kESourceGroup;
                  b->nPosition = 20;
                  b->nCellSize = 300;
                  b->nCellCount = 5;
                  b->nPositiveLeft = 0;
                  pSource->GetOutline()->nWidth = 80;
              }),
              source);
}

// Thirty-six drags of ten degrees each, every step from the rotation at the start: the symbols
// come back to where they were, to the byte.
TEST_F(GPPhysics, TheTurningCircuitSymbolsComeBackFromAFullTurnUnchanged)
{
    std::vector<CGPPhysicsIF*> arrSymbols = {
        Create<CGPThreeSwitchIF>(POINT{1000, 1000}, POINT{1000, 1000}, kSwitchUpper),
        Create<CGPEBellIF>(POINT{3000, 1000}, POINT{3000, 1000}, kBellSpeaker),
        Create<CGPSlidingRheostatIF>(POINT{5000, 1000}, POINT{6000, 1400}),
        Create<CGPWindingIF>(POINT{1000, 4000}, POINT{1400, 5000}, 0),
    };
    for (CGPPhysicsIF* p : arrSymbols) {
        ASSERT_NE(p, nullptr);
        SCOPED_TRACE(p->GetTypeId());
        const std::vector<BYTE> before = OwnBytes(p);
        PgDragRecord record;
        // The pivot lies away from all four symbols, so each one travels round a circle as well as
        // turning. A position lost to rounding would show in the bytes.
        record.ptCentre = POINT{4000, 3000};
        p->BeginRotate(&record);
        for (int i = 1; i <= 36; ++i) {
            // The angle is in radians and counted from the start of the drag: step 1 is pi / 18
            // and step 36 is two pi. Adding each step to the previous result would let the
            // rounding of 36 steps pile up.
            record.dTotalAngle = i * 3.14159265358979323846 / 18.0;
            p->RotateStep(&record);
        }
        p->EndRotate(&record);
        // A full turn has to be stored as 0, not as 36000, or the bytes below would differ.
        EXPECT_EQ(p->GetRotation(), 0);
        EXPECT_EQ(OwnBytes(p), before);
    }
}


// An apparatus drawn once and then changed draws as one made with the change from the start:
// no region kept from the earlier drawing outlives a change of the apparatus, the zoom or the
// DC's origin.
TEST_F(GPPhysics, AChangedApparatusDrawsAsOneMadeWithTheChange)
{
    const SFillStyle kYellow{kFillSolid, RGB(250, 200, 40), 0, -1};
    const SFillStyle kGreen{kFillSolid, RGB(40, 160, 60), 0, -1};
    // Each maker builds a new apparatus at the same place on every call, because a case needs two:
    // one that is drawn before its change and one that is not.
    const std::function<CGPPhysicsIF*()> kMakers[] = {
        [&] {
            CGPBallIF* pBall = Create<CGPBallIF>(POINT{20, 20}, POINT{20, 120});
            *pBall->GetBackground() = kYellow;
            return pBall;
        },
        [&] {
            CGPCarIF* pCar = Create<CGPCarIF>(POINT{150, 20}, POINT{330, 110});
            pCar->SetStyleItem(0, &kYellow);
            *pCar->GetWheelFill() = kGreen;
            pCar->RotateBy(1200, 240, 65);
            return pCar;
        },
        [&] {
            CGPUTubeIF* pTube = Create<CGPUTubeIF>(POINT{40, 130}, POINT{200, 300}, kGPUTubeClosedArm);
            pTube->GetLiquidFills()[0] = kYellow;
            pTube->GetLiquidFills()[1] = kGreen;
            return pTube;
        },
    };
    using Change = std::function<void(CGPPhysicsIF*)>;
    // The window origin and resolution have defaults, so a case names them only when they are what
    // changes. At kDocUnitsPerInch one document unit is one pixel; at three quarters of it 200
    // units cover 150 pixels.
    struct Case {
        const char* pName;
        size_t nMaker;
        Change change;
        POINT ptWindowOrg = {0, 0};
        int nDpi = kDocUnitsPerInch;
    };
    const Change kMove = [](CGPPhysicsIF* p) {
        PgDragRecord record;
        record.szStep = record.szTotal = SIZE{17, 9};
        p->MoveStep(&record);
    };
    // Used where the apparatus stays as it is and only the DC's origin or the zoom differs.
    const Change kNone = [](CGPPhysicsIF*) {};
    // Turns an edit of the tube's parameters into a change for any apparatus. The static_cast is
    // valid only for maker 2, so a case using it must name that maker.
    auto tube = [](void (*edit)(UTUBEPARAM*)) {
        return [edit](CGPPhysicsIF* p) { edit(static_cast<CGPUTubeIF*>(p)->GetParam()); };
    };
    const Case kCases[] = {
        {"ball moved", 0, kMove},
        {"ball, window origin", 0, kNone, {23, 11}},
        {"ball, zoom", 0, kNone, {0, 0}, kDocUnitsPerInch * 3 / 4},
        {"cart moved", 1, kMove},
        {"cart turned", 1, [](CGPPhysicsIF* p) { p->RotateBy(2500, 240, 65); }},
        {"cart, window origin", 1, kNone, {-19, 7}},
        {"cart, zoom", 1, kNone, {0, 0}, kDocUnitsPerInch * 3 / 4},
        {"tube moved", 2, kMove},
        {"liquid's ends", 2, tube([](UTUBEPARAM* p) { p->segments[0][1] = 0.3; })},
        {"surface", 2, tube([](UTUBEPARAM* p) { p->surfaceType = kMeniscusConcave; })},
        {"arm width", 2, tube([](UTUBEPARAM* p) { p->armRatio = 0.12; })},
        {"tube, zoom", 2, kNone, {0, 0}, kDocUnitsPerInch * 3 / 4},
    };
    // Draws under the case's origin and resolution and returns every pixel. Mapper and surface are
    // new on each call, so only the apparatus can carry anything from one picture to the next. The
    // scope is declared after the mapper and therefore ends before it.
    auto picture = [](CGPPhysicsIF* pApparatus, const Case& c) {
        CUnitMapper mapper;
        mapper.SetResolution(c.nDpi, c.nDpi);
        CPgDrawMapperScope scope(&mapper);
        pgtest::CPgTestSurface surface;
        (void)surface.DC().SetWindowOrg(c.ptWindowOrg.x, c.ptWindowOrg.y);
        pApparatus->DrawShape(&surface.DC(), nullptr, 0);
        std::vector<DWORD> pixels;
        for (int y = 0; y < pgtest::CPgTestSurface::kHeight; ++y)
            for (int x = 0; x < pgtest::CPgTestSurface::kWidth; ++x)
                pixels.push_back(surface.At(x, y));
        return pixels;
    };
    const Case kUnchanged = {"", 0, kNone};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pName);
        CGPPhysicsIF* pApparatus = kMakers[c.nMaker]();
        ASSERT_NE(pApparatus, nullptr);
        // This first drawing gives the apparatus the chance to keep regions for the old state.
        // Without it the comparison below could not find a stale one.
        const std::vector<DWORD> before = picture(pApparatus, kUnchanged);
        c.change(pApparatus);
        const std::vector<DWORD> after = picture(pApparatus, c);
        // If the change were invisible, the comparison with the fresh apparatus would pass without
        // proving anything.
        EXPECT_NE(after, before) << "the change shows";
        // The second apparatus is changed before it is drawn at all, so its picture cannot contain
        // anything kept from the old state.
        CGPPhysicsIF* pMadeChanged = kMakers[c.nMaker]();
        c.change(pMadeChanged);
        EXPECT_EQ(after, picture(pMadeChanged, c));
    }
}

} // namespace phystest
