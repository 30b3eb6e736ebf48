// The shifted and the scaled line: their places from the source line and the parents, their
// records, the board that holds them, and the commands that make them.

#include <gtest/gtest.h>

#include <vector>

#include "Pg/board/PgLineIF.h"
#include "Pg/board/PgLineResizeShiftIF.h"
#include "Pg/board/PgLineShiftByVectorIF.h"
#include "Pg/tests/PgConstructionFixture.h"
#include "Pg/tests/PgTransformFixture.h"
#include "framework/EasyFile.h"
#include "platform/base/MemFile.h"

namespace pglinetransformtest {

using namespace pgtest;

// The tests share one source line from (1000, 1000) to (2000, 1500), built on two separate points,
// so the expected places below follow from these numbers by hand. Changing a point in the
// constructor shifts the expected values in all the tests.
class PgLineTransform : public PgTransform {
protected:
    PgLineTransform()
    {
        // The classes are registered before the first object is built, because the tests and the
        // loading code name them by type id alone.
        RegisterImplClasses(m_registry, {RUNTIME_CLASS(CPgLineIF), RUNTIME_CLASS(CPgLineShiftByVectorIF),
                                         RUNTIME_CLASS(CPgLineResizeShiftIF)});
        m_pA = AddPoint(POINT{1000, 1000});
        m_pB = AddPoint(POINT{2000, 1500});
        m_pSource = Build(CPgDepend2PtLineIF::kTypeId, {m_pA, m_pB});
    }
    static CPgLineIFBase* Line(CPgBase* pHandle) { return ImplOf<CPgLineIFBase>(pHandle); }
    // The comparison allows a difference of 0, so an image must land exactly on whole units. A
    // failed ASSERT leaves this helper but not the test that called it.
    static void ExpectEnds(CPgBase* pHandle, POINT ptStart, POINT ptEnd)
    {
        ASSERT_NE(Line(pHandle), nullptr);
        ExpectNear(Line(pHandle)->Point1(), ptStart, 0);
        ExpectNear(Line(pHandle)->Point2(), ptEnd, 0);
    }
    // Setting the position changes the point itself; its dependents are first collected and then
    // recomputed. The order matters, as RecomputeDependents takes no argument and works from what
    // was collected before.
    void MoveEnd(POINT pt)
    {
        Point(m_pB)->SetPos(pt.x, pt.y);
        m_pBoard->CollectDependents(m_pB);
        m_pBoard->RecomputeDependents();
    }
    LONG NextId() { return m_doc.Doc().GetDocData()->GetNextObjectId(); }

    CPgBase* m_pA = nullptr;
    CPgBase* m_pB = nullptr;
    CPgBase* m_pSource = nullptr;
};

TEST_F(PgLineTransform, AShiftedLineFollowsItsSourceAndVectorAndIsNeverDragged)
{
    CPgBase* pVector = AddVector(POINT{0, 0}, POINT{300, -200});
    CPgBase* pShifted = Build(CPgLineShiftByVectorIF::kTypeId, {m_pSource, pVector});
    ASSERT_NE(pShifted, nullptr);
    // Each end is the source end plus (300, -200): 1000 + 300 and 1000 - 200 give the start, 2000
    // + 300 and 1500 - 200 the end.
    ExpectEnds(pShifted, POINT{1300, 800}, POINT{2300, 1300});

    const LONG nNextId = NextId();
    MoveEnd(POINT{-2000, 3000});
    EXPECT_EQ(NextId(), nNextId) << "a recompute takes no object id";
    // Only the source's second end moved, so the image keeps its start and its end becomes -2000 +
    // 300 and 3000 - 200.
    ExpectEnds(pShifted, POINT{1300, 800}, POINT{-1700, 2800});
    Line(pShifted)->MoveBy(500, 500);
    // MoveBy must leave the line where it was, since its place comes from its source and its
    // vector.
    ExpectEnds(pShifted, POINT{1300, 800}, POINT{-1700, 2800});

    CPgLineIFBase* pLine = Line(pShifted);
    EXPECT_TRUE(pLine->DependsOn(m_pB->GetObjectId()));
    EXPECT_TRUE(pLine->DependsOn(pVector->GetObjectId()));
    EXPECT_FALSE(pLine->DependsOn(pShifted->GetObjectId() + 100));
    EXPECT_TRUE(pLine->IsEditMode4());
    EXPECT_FALSE(pLine->IsRotatable());
    EXPECT_TRUE(pLine->GetStartPoint()->GetImpl()->IsEditMode4());
    EXPECT_EQ(pLine->HitTest(POINT{1300, 800}, 0, 0), -1) << "an end selects the line but is not dragged";
    EXPECT_EQ(pLine->HitTest(POINT{9000, 9000}, 0, 0), kPgHitMiss);
    CString strName;
    pLine->GetDisplayName(strName);
    EXPECT_TRUE(strName == CString(u"平移后的直线"));
}

TEST_F(PgLineTransform, AScaledLineScalesAboutItsCentreOrShiftsAndScalesFromItsStart)
{
    CPgBase* pCentre = AddPoint(POINT{0, 0});
    CPgBase* pFarCentre = AddPoint(POINT{3000, 3000});
    CPgBase* pVector = AddVector(POINT{0, 0}, POINT{1000, 0});
    // About a centre c an end p goes to c + ratio * (p - c). With 0.25 about the origin (2000,
    // 1500) becomes (500, 375), and with -1 about (3000, 3000) the start becomes (5000, 5000). By
    // vector the shifted ends are (2000, 1000) and (3000, 1500); doubling their difference of
    // (1000, 500) from the start gives (4000, 2000).
    const struct {
        CPgBase* pParent;
        double dRatio;
        BYTE byMode;
        POINT ptStart, ptEnd;
    } kCases[] = {
        {pCentre, 2.0, 0, {2000, 2000}, {4000, 3000}},
        // A ratio of -1 about a point is the source reflected through it.
        {pFarCentre, -1.0, 0, {5000, 5000}, {4000, 4500}},
        {pCentre, 0.25, 0, {250, 250}, {500, 375}},
        // Shifted by (1000, 0), then scaled by |ratio| from the new start.
        {pVector, -2.0, kPgResizeByVector, {2000, 1000}, {4000, 2000}},
    };
    // Kept in the order of the cases, because the first and the last image are looked at again by
    // index once the centre has moved.
    std::vector<CPgBase*> arrScaled;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.dRatio);
        CPgBase* pScaled = BuildWithValue(CPgLineResizeShiftIF::kTypeId, m_pSource, c.pParent, c.dRatio, c.byMode);
        ASSERT_NE(pScaled, nullptr);
        arrScaled.push_back(pScaled);
        ExpectEnds(pScaled, c.ptStart, c.ptEnd);
        EXPECT_TRUE(Line(pScaled)->DependsOn(c.pParent->GetObjectId()));
    }
    // A moved parent moves every image.
    Point(pCentre)->SetPos(1000, 1000);
    m_pBoard->CollectDependents(pCentre);
    m_pBoard->RecomputeDependents();
    // The centre now lies on the source's start, which therefore maps to itself, while the end
    // goes to 1000 + 2 * 1000 and 1000 + 2 * 500.
    ExpectEnds(arrScaled[0], POINT{1000, 1000}, POINT{3000, 2000});
    // The image made by vector does not hang on this centre and has to stay in place.
    ExpectEnds(arrScaled[3], POINT{2000, 1000}, POINT{4000, 2000});
}

// The records carry the line's and then the transformation's part; a board holding both kinds
// is saved and read back whole, and its lines follow their parents afterwards.
TEST_F(PgLineTransform, RecordsAndABoardHoldingThemReadBack)
{
    CPgBase* pVector = AddVector(POINT{0, 0}, POINT{0, 700});
    CPgBase* pCentre = AddPoint(POINT{500, 500});
    CPgBase* pShifted = Build(CPgLineShiftByVectorIF::kTypeId, {m_pSource, pVector});
    CPgBase* pScaled = BuildWithValue(CPgLineResizeShiftIF::kTypeId, m_pSource, pCentre, 3.0, 0);
    // The qualified call bypasses the override and writes the plain line's part alone, which gives
    // the size to which each kind's own part is added below.
    const size_t nFreeLine =
        StreamBytes([&](CEasyFile* p) { ASSERT_TRUE(ImplOf<CPgLineIF>(pShifted)->CPgLineIF::SaveToStream(p)); }).size();
    const struct {
        CPgBase* pHandle;
        UINT nTransformBytes;
    } kKinds[] = {{pShifted, kPgShiftRecordSize}, {pScaled, kPgResizeRecordSize}};
    for (const auto& kind : kKinds) {
        SCOPED_TRACE(kind.pHandle->GetImpl()->GetTypeId());
        const std::vector<BYTE> stream = StreamBytes([&](CEasyFile* p) { ASSERT_TRUE(kind.pHandle->GetImpl()->SaveToStream(p)); });
        EXPECT_EQ(stream.size(), nFreeLine + kind.nTransformBytes);
        const std::vector<BYTE> copy = StreamBytes([&](CEasyFile* p) { kind.pHandle->GetImpl()->SaveForCopy(p); });
        // Both forms of the record go through the same checks; the address of the byte array tells
        // which of the two loading routes belongs to it.
        for (const std::vector<BYTE>* pBytes : {&stream, &copy}) {
            CPgBase* pLoaded = CreatePgObject(kind.pHandle->GetImpl()->GetTypeId(), 0, &m_doc.Doc(), m_pBoard);
            m_pBoard->AppendElement(pLoaded);
            CMemFile file;
            file.Write(pBytes->data(), static_cast<UINT>(pBytes->size()));
            // Writing leaves the file position at the end, so it goes back to the start before
            // reading.
            file.SeekToBegin();
            CEasyFile in(&file);
            if (pBytes == &copy)
                pLoaded->GetImpl()->LoadForPaste(&in, 0);
            else
                ASSERT_TRUE(pLoaded->GetImpl()->LoadFromStream(&in));
            // The parents have to be resolved before Recompute, which places the line from them.
            // The new line stands on the same board as the originals, so it finds the same source
            // and must come out at the same ends.
            ASSERT_TRUE(pLoaded->GetImpl()->ResolveParents());
            pLoaded->GetImpl()->Recompute();
            ExpectEnds(pLoaded, Line(kind.pHandle)->Point1(), Line(kind.pHandle)->Point2());
            EXPECT_TRUE(pLoaded->GetImpl()->IsEditMode4());
        }
    }

    // By now the board also holds the four lines read back above, and they are saved and counted
    // with the rest.
    const std::vector<BYTE> board = StreamBytes([&](CEasyFile* p) { ASSERT_TRUE(m_pBoard->SaveToStream(p)); });
    CPgCollect* pLoaded = m_doc.NewBoard(RECT{0, 0, 10000, 8000});
    CMemFile file;
    file.Write(board.data(), static_cast<UINT>(board.size()));
    file.SeekToBegin();
    CEasyFile in(&file);
    ASSERT_TRUE(pLoaded->LoadFromStream(&in));
    ASSERT_EQ(pLoaded->GetObjects().size(), m_pBoard->GetObjects().size());
    for (size_t i = 0; i < pLoaded->GetObjects().size(); ++i)
        EXPECT_EQ(pLoaded->GetObjects()[i]->GetImpl()->GetTypeId(), m_pBoard->GetObjects()[i]->GetImpl()->GetTypeId());
    // The loaded objects keep their ids, so the copies are found on the new board under the ids of
    // the originals.
    CPgBase* pB = FindPgObjectById(pLoaded, m_pB->GetObjectId());
    CPgBase* pShiftedCopy = FindPgObjectById(pLoaded, pShifted->GetObjectId());
    CPgBase* pScaledCopy = FindPgObjectById(pLoaded, pScaled->GetObjectId());
    ASSERT_NE(pB, nullptr);
    Point(pB)->SetPos(2000, 2500);
    pLoaded->CollectDependents(pB);
    pLoaded->RecomputeDependents();
    // With the end at (2000, 2500) the shift by (0, 700) gives (2000, 3200). Scaling by 3 about
    // (500, 500) gives 500 + 3 * 1500 = 5000 and 500 + 3 * 2000 = 6500.
    ExpectEnds(pShiftedCopy, POINT{1000, 1700}, POINT{2000, 3200});
    ExpectEnds(pScaledCopy, POINT{2000, 2000}, POINT{5000, 6500});
    DestroyDrawableObject(pLoaded);
}

// Made by the board from the selection, as the shift and scale commands make them, they undo and
// redo with the board.
TEST_F(PgLineTransform, MadeFromTheSelectionTheyUndoAndRedo)
{
    CUndoRedo* pJournal = PutOnSlide();
    ASSERT_NE(pJournal, nullptr);
    CPgBase* pVector = AddVector(POINT{0, 0}, POINT{0, 900});
    CPgBase* pCentre = AddPoint(POINT{0, 0});
    m_doc.Doc().ResetUndoJournal();
    // The journal is fetched again after the reset, which comes once the parents exist, so that
    // the steps undone below are the creations alone.
    pJournal = GetUndoRedo(&m_doc.Doc());
    CPgVarVal ratio(2.0);
    const struct {
        WORD wClass;
        CPgBase* pSecond;
        POINT ptStart;
    } kCommands[] = {{CPgLineShiftByVectorIF::kTypeId, pVector, {1000, 1900}},
                     {CPgLineResizeShiftIF::kTypeId, pCentre, {2000, 2000}}};
    for (const auto& command : kCommands) {
        SCOPED_TRACE(command.wClass);
        const size_t nBefore = m_pBoard->GetObjects().size();
        // The source is selected first and the vector or centre second, after whatever the
        // previous round left selected is cleared.
        m_pBoard->ClearSelection();
        m_pBoard->AddToSelection(m_pSource);
        m_pBoard->AddToSelection(command.pSecond);
        // The creation runs inside an open record, and the board's page index is written to it
        // before the creation adds its part.
        pJournal->BeginRecord(kUndoKindBoardChanged);
        pJournal->GetCurrentFile()->WriteLong(m_pBoard->GetPageIndex());
        PgCreateParams params;
        params.wImplClass = command.wClass;
        params.pVarValue = &ratio;
        ASSERT_EQ(m_pBoard->CreateFromSelection(&params, 0), 1);
        ASSERT_EQ(m_pBoard->GetObjects().size(), nBefore + 1);
        CPgBase* pMade = m_pBoard->GetObjects().back();
        ASSERT_EQ(pMade->GetImpl()->GetTypeId(), command.wClass);
        ExpectNear(Line(pMade)->Point1(), command.ptStart, 0);
        // The id is kept as a number because the object is gone from the board after Undo; the
        // redone one is fetched anew and must carry the same id.
        const LONG nId = pMade->GetObjectId();

        pJournal->Undo();
        EXPECT_EQ(m_pBoard->GetObjects().size(), nBefore);
        pJournal->Redo();
        ASSERT_EQ(m_pBoard->GetObjects().size(), nBefore + 1);
        CPgBase* pRedone = m_pBoard->GetObjects().back();
        EXPECT_EQ(pRedone->GetObjectId(), nId);
        ExpectNear(Line(pRedone)->Point1(), command.ptStart, 0);
        Point(m_pA)->SetPos(1000, 1100);
        m_pBoard->RecomputeAll();
        EXPECT_NE(Line(pRedone)->Point1().y, command.ptStart.y) << "the redone line follows its source";
        // The point goes back to its old place so that the next command's expected start still
        // holds.
        Point(m_pA)->SetPos(1000, 1000);
        m_pBoard->RecomputeAll();
    }
}

} // namespace pglinetransformtest
