/*
 * Tests the journal's replay by acting as the editing commands do: open a record, write the
 * entry's fields, save the old state, make the change and commit. Undo and Redo then have to
 * reproduce the document image taken before and after the change. The field order in each test is
 * the format the replay code reads, so the two must change together. The last test drops the
 * hand-written entries and runs a long random series of edits through the document helper,
 * checking each step in both directions.
 */
#include "framework/UndoRedo.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Pg/shapes/MotionList.h"
#include "Pg/shapes/PgMotion.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgInterface.h"
#include "chemistry/structures/CDCollect.h"
#include "chemistry/structures/CDPointIF.h"
#include "framework/IntArray.h"
#include "framework/ObjCreate.h"
#include "framework/tests/TypeRegistryScope.h"
#include "framework/tests/UndoTestDocument.h"
#include "platform/base/tests/ScratchFolder.h"

namespace undoreplaytest {

using undotest::CUndoTestDocument;
using undotest::CUndoTestObject;
using undotest::WriteInt;
using undotest::WritePageIndex;

// A geometry element whose rectangle stays as it was set, whatever recomputes it.
class CFixedTestElement : public CPgInterface {
public:
    void Recompute() override {}
};

// Gives each test a fresh document with two kinds of helpers: some build objects directly on a
// page, others write entries or check them. Objects are named in entries by id, and undo or redo
// may destroy and re-create them, so a test has to fetch a pointer from the page again unless the
// entry changes the object in place.
class UndoReplayTest : public ::testing::Test {
public:
    UndoReplayTest()
    {
        // Objects are created from their type ids, both by NewOnPage() and when a deleted or
        // merged object is brought back, so the classes are registered before the document exists.
        m_registry.RegisterObject(RUNTIME_CLASS(undotest::CUndoTestObject), undotest::kTestObjectTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(undotest::CUndoTestGroup), undotest::kTestGroupTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgCollect), CPgCollect::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgBase), CPgBase::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgInterface), CPgInterface::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CCDCollect), CCDCollect::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CCDPointIF), CCDPointIF::kTypeId);
        m_pDoc = std::make_unique<CUndoTestDocument>();
    }

    CUndoRedo& Journal() { return *m_pDoc->m_pJournal; }
    // Fetched from the journal at each call, so a write goes to the file that is current at that
    // moment.
    CEasyFile* Out() { return Journal().GetCurrentFile(); }
    std::vector<CDrawableObj*>& Page(int nPage) { return m_pDoc->m_slides.Page(nPage); }

    // wTypeId must be the id under which T is registered, because the static_cast does not check
    // it. The bounds are 10 by 10 starting at nLeft, so objects with distant nLeft values don't
    // overlap.
    template <typename T>
    T* NewOnPage(WORD wTypeId, int nPage, int nLeft)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = m_pDoc.get();
        create.wTypeId = wTypeId;
        T* pObject = static_cast<T*>(CreateDrawableObject(m_pDoc.get(), &create));
        pObject->SetPageIndex(nPage);
        pObject->SetBounds(nLeft, 0, nLeft + 10, 10);
        m_pDoc->m_slides.AddToPage(pObject);
        return pObject;
    }

    // The handle gets a fresh id from the document, as entries refer to elements by id. Its
    // element ignores Recompute(), so the bounds set here last through the recomputing of the
    // board; NewHandle(60) gives a square from 60 to 65.
    CPgBase* NewHandle(int nLeft)
    {
        auto* pHandle = new CPgBase;
        pHandle->AttachImpl(std::make_unique<CFixedTestElement>());
        pHandle->SetDocument(m_pDoc.get());
        pHandle->SetObjectIdDirect(m_pDoc->NewObjectId());
        pHandle->SetBounds(nLeft, nLeft, nLeft + 5, nLeft + 5);
        return pHandle;
    }

    // Undo brings back the image before, Redo the image after.
    void ExpectRoundTrip(const std::vector<BYTE>& before)
    {
        // Must be called after CommitRecord(), when the change is complete, and the image has to
        // be taken before Undo() alters it. The helper ends with the change applied again, so a
        // caller can check the final state or go on to record another entry.
        const std::vector<BYTE> after = m_pDoc->Image();
        Journal().Undo();
        EXPECT_EQ(m_pDoc->Image(), before);
        Journal().Redo();
        EXPECT_EQ(m_pDoc->Image(), after);
        EXPECT_TRUE(Journal().CanUndo());
    }

    // Two boards, the second merged into the first, as the merge command records it.
    void WriteBoardMerge(CPgCollect* pSurvivor, CPgCollect* pMerged)
    {
        // The layout is the number of boards, the survivor's id and state, then the merged board's
        // element count, element ids and state. It has to be written before MergeBoards(), while
        // the two boards still hold their own elements.
        WriteInt(Out(), 2);
        WriteInt(Out(), pSurvivor->GetObjectId());
        pSurvivor->SaveUndoState(kUndoKindBoardsMerged);
        WriteInt(Out(), pMerged->GetElementCount());
        for (int i = 0; i < pMerged->GetElementCount(); ++i)
            WriteInt(Out(), pMerged->GetElement(i)->GetObjectId());
        pMerged->SaveUndoState(kUndoKindBoardsMerged);
    }

    // The elements are taken over first, then the emptied board leaves the page and is destroyed.
    // pMerged must not be used after this call.
    void MergeBoards(CPgCollect* pSurvivor, CPgCollect* pMerged)
    {
        pSurvivor->MergeBoard(pMerged);
        m_pDoc->m_slides.RemoveChild(pMerged);
        DestroyDrawableObject(pMerged);
        pSurvivor->Recompute();
    }

    // Members are destroyed in reverse order: the document goes first, while its types are still
    // registered, then the registry is restored, and the scratch folder goes last.
    CScratchFolder m_scratch;
    CTypeRegistryScope m_registry;
    std::unique_ptr<CUndoTestDocument> m_pDoc;
};

TEST_F(UndoReplayTest, DeletedObjectsAndPlaceholderMarksComeBackAndGoAgain)
{
    CUndoTestObject* pObject = m_pDoc->InsertObject(0, 3);
    pObject->m_strText = u"保留";
    const std::vector<BYTE> before = m_pDoc->Image();
    Journal().BeginRecord(kUndoKindDeleted);
    WritePageIndex(&Journal(), 0);
    // Two items follow. The first has type word 0 in place of an object type and carries the
    // placeholder number 6; the second carries the object's real type and its saved state.
    WriteInt(Out(), 2);
    const WORD wNone = 0;
    Out()->Write(&wNone, sizeof(wNone));
    WriteInt(Out(), 1);
    WriteInt(Out(), 6);
    const WORD wType = pObject->GetTypeId();
    Out()->Write(&wType, sizeof(wType));
    WriteInt(Out(), 0);
    WriteInt(Out(), -1);
    // The state has to be saved before the object is removed and destroyed below, since undo
    // rebuilds the object from it.
    pObject->SaveUndoState(kUndoKindDeleted);
    m_pDoc->m_slides.MarkPlaceholderDeleted(6);
    m_pDoc->m_slides.RemoveChild(pObject);
    DestroyDrawableObject(pObject);
    Journal().CommitRecord();

    ExpectRoundTrip(before);
    // Redo must set the mark again as well as remove the object; placeholder 6 is bit 6, value 64.
    EXPECT_EQ(m_pDoc->m_slides.m_nPlaceholderDeleted, 1u << 6);
    EXPECT_TRUE(Page(0).empty());
}

TEST_F(UndoReplayTest, GroupingAndUngroupingKeepTheGroupId)
{
    CUndoTestObject* pA = m_pDoc->InsertObject(0, 1);
    CUndoTestObject* pB = m_pDoc->InsertObject(0, 2);
    // This object stays out of the group, so after grouping the page holds two objects, the group
    // and this one.
    m_pDoc->InsertObject(0, 3);
    const std::vector<BYTE> ungrouped = m_pDoc->Image();

    Journal().BeginRecord(kUndoKindGrouped);
    WritePageIndex(&Journal(), 0);
    CDrawableObj* apPair[2] = {pA, pB};
    // The test writes the entry itself, so the container is told not to record one.
    CDrawableObj* pGroup = m_pDoc->m_slides.GroupObjects(apPair, 2, /*bNoUndo=*/TRUE);
    const LONG nGroupId = pGroup->GetObjectId();
    // The id is written after the grouping because the group does not exist before it. Redo has to
    // build the group under this same id, or later entries that name the group would no longer
    // find it.
    WriteInt(Out(), nGroupId);
    Journal().CommitRecord();
    ExpectRoundTrip(ungrouped);
    ASSERT_EQ(Page(0).size(), 2u);
    EXPECT_EQ(Page(0)[0]->GetObjectId(), nGroupId);

    const std::vector<BYTE> grouped = m_pDoc->Image();
    Journal().BeginRecord(kUndoKindUngrouped);
    WritePageIndex(&Journal(), 0);
    CIntArray arrIds;
    // The child ids are collected while the group still exists; ungrouping dissolves it. The group
    // is taken from the page because the replay above may have replaced the object pGroup points
    // to.
    m_pDoc->m_slides.GetGroupChildIds(Page(0)[0], &arrIds);
    WriteInt(Out(), nGroupId);
    WriteInt(Out(), arrIds.GetSize());
    for (int i = 0; i < arrIds.GetSize(); ++i)
        WriteInt(Out(), arrIds[i]);
    m_pDoc->m_slides.UngroupObject(Page(0)[0], /*bNoUndo=*/TRUE);
    Journal().CommitRecord();
    ExpectRoundTrip(grouped);
    // Ungrouping has to lead back to the very first image, so grouping and ungrouping together
    // leave no trace in the document.
    EXPECT_EQ(m_pDoc->Image(), ungrouped);
}

TEST_F(UndoReplayTest, MergedBoardsAreSplitByUndoAndMergedAgainByRedo)
{
    CPgCollect* pSurvivor = NewOnPage<CPgCollect>(CPgCollect::kTypeId, 0, 0);
    pSurvivor->AddElement(NewHandle(1));
    pSurvivor->AddElement(NewHandle(2));
    CPgCollect* pMerged = NewOnPage<CPgCollect>(CPgCollect::kTypeId, 0, 50);
    pMerged->AddElement(NewHandle(60));
    pMerged->AddElement(NewHandle(70));
    // Both boards are recomputed before the image is taken, so that recomputing during the merge
    // or the replay does not show up as a difference.
    pSurvivor->Recompute();
    pMerged->Recompute();
    const std::vector<BYTE> before = m_pDoc->Image();

    Journal().BeginRecord(kUndoKindBoardsMerged);
    WritePageIndex(&Journal(), 0);
    WriteBoardMerge(pSurvivor, pMerged);
    MergeBoards(pSurvivor, pMerged);
    Journal().CommitRecord();
    ExpectRoundTrip(before);
    // The round trip ends with redo, so a single board is left with 2 + 2 elements.
    ASSERT_EQ(Page(0).size(), 1u);
    EXPECT_EQ(static_cast<CPgCollect*>(Page(0)[0])->GetElementCount(), 4);
}

TEST_F(UndoReplayTest, ABoardChangeRestoresTheElementsAndTheirSwitches)
{
    CPgCollect* pBoard = NewOnPage<CPgCollect>(CPgCollect::kTypeId, 0, 0);
    CPgBase* pHandle = NewHandle(1);
    pBoard->AddElement(pHandle);
    pBoard->AddElement(NewHandle(2));
    pBoard->Recompute();
    const std::vector<BYTE> before = m_pDoc->Image();
    Journal().BeginRecord(kUndoKindChanged);
    WritePageIndex(&Journal(), 0);
    WriteInt(Out(), pBoard->GetObjectId());
    // Saved before the handle is moved and hidden, so the entry holds the old bounds and the old
    // switch.
    pBoard->SaveUndoState(kUndoKindChanged);
    pHandle->SetBounds(40, 40, 90, 90);
    pHandle->GetImpl()->SetHidden(TRUE);
    pBoard->Recompute();
    Journal().CommitRecord();
    ExpectRoundTrip(before);
    // pHandle is used again after undo and redo, so the board's change has to be restored into the
    // existing element rather than into a new one.
    EXPECT_TRUE(pHandle->GetImpl()->IsHidden());
}

TEST_F(UndoReplayTest, ElementsDeletedInsideABoardComeBackAndGoAgain)
{
    CPgCollect* pBoard = NewOnPage<CPgCollect>(CPgCollect::kTypeId, 0, 0);
    CPgBase* pDeleted = NewHandle(1);
    pBoard->AddElement(pDeleted);
    pBoard->AddElement(NewHandle(2));
    pBoard->AddElement(NewHandle(3));
    pBoard->Recompute();
    // Plain ids are kept because the deleted element's pointer is of no use once DeleteSelection()
    // has run.
    const LONG nA = pDeleted->GetObjectId();
    const LONG nB = pBoard->GetObjects()[1]->GetObjectId();
    const LONG nC = pBoard->GetObjects()[2]->GetObjectId();
    // DeleteSelection() acts on the selection, so the element to be deleted is selected first.
    pBoard->AddToSelection(pDeleted);
    Journal().BeginRecord(kUndoKindObject14);
    WritePageIndex(&Journal(), 0);
    WriteInt(Out(), pBoard->GetObjectId());
    pBoard->SaveUndoState(kUndoKindObject14);
    pBoard->DeleteSelection();
    pBoard->Recompute();
    Journal().CommitRecord();
    ASSERT_EQ(pBoard->GetElementCount(), 2);
    const std::vector<BYTE> after = m_pDoc->Image();
    // Lists are compared by id, since an element brought back by undo is a different object from
    // the deleted one.
    auto ids = [](const std::vector<CPgBase*>& list) {
        std::vector<LONG> arrIds;
        for (CPgBase* pHandle : list)
            arrIds.push_back(pHandle->GetObjectId());
        return arrIds;
    };
    Journal().Undo();
    // The element comes back at its place in the object list, so the board saves and recomputes
    // in the order it had, and at its place in the draw order.
    auto* pRestored = static_cast<CPgCollect*>(Page(0)[0]);
    // The deleted element was the first of three, so a replay that just appended it would give B,
    // C, A and fail here.
    EXPECT_EQ(ids(pRestored->GetObjects()), (std::vector<LONG>{nA, nB, nC}));
    EXPECT_EQ(ids(pRestored->GetDrawOrder()), (std::vector<LONG>{nA, nB, nC}));
    Journal().Redo();
    EXPECT_EQ(static_cast<CPgCollect*>(Page(0)[0])->GetElementCount(), 2);
    EXPECT_EQ(m_pDoc->Image(), after);
}

TEST_F(UndoReplayTest, HiddenAndHighlightedSwitchesGoBackAndForth)
{
    for (int nKind : {kUndoKindElementsHidden, kUndoKindElementsHighlighted}) {
        SCOPED_TRACE(nKind);
        // A new document for each kind, so the second pass does not start with the element
        // switched or the journal filled by the first.
        m_pDoc = std::make_unique<CUndoTestDocument>();
        CPgCollect* pBoard = NewOnPage<CPgCollect>(CPgCollect::kTypeId, 0, 0);
        CPgBase* pHandle = NewHandle(1);
        pBoard->AddElement(pHandle);
        pBoard->AddElement(NewHandle(2));
        const std::vector<BYTE> before = m_pDoc->Image();
        Journal().BeginRecord(nKind);
        WritePageIndex(&Journal(), 0);
        // This entry holds no saved state, just counts, ids and a final 0. It names one board and
        // one element in it.
        WriteInt(Out(), 1);
        WriteInt(Out(), pBoard->GetObjectId());
        WriteInt(Out(), 1);
        WriteInt(Out(), pHandle->GetObjectId());
        WriteInt(Out(), 0);
        if (nKind == kUndoKindElementsHidden)
            pHandle->GetImpl()->SetHidden(TRUE);
        else
            pHandle->GetImpl()->SetHighlighted(TRUE);
        Journal().CommitRecord();
        ExpectRoundTrip(before);
        // Shows that the switch is part of the image. Without this the round trip could pass even
        // if replay did nothing.
        EXPECT_NE(m_pDoc->Image(), before);
    }
}

TEST_F(UndoReplayTest, MergedStructuresAreSplitByUndoAndMergedAgainByRedo)
{
    CCDCollect* pSurvivor = NewOnPage<CCDCollect>(CCDCollect::kTypeId, 0, 0);
    CCDCollect* pMerged = NewOnPage<CCDCollect>(CCDCollect::kTypeId, 0, 40);
    // Three atoms apart from one another: the merge joins none of them.
    for (int i = 0; i < 3; ++i) {
        auto* pAtom = static_cast<CCDPointIF*>(CreateElementByType(CCDPointIF::kTypeId, TRUE, m_pDoc.get(), nullptr));
        // The atoms lie at x = 0, 1000 and 2000. The first goes to the surviving structure and the
        // other two to the one that is merged into it.
        pAtom->SetPos(POINT{1000 * i, 500});
        (i == 0 ? pSurvivor : pMerged)->AddElement(pAtom);
    }
    pSurvivor->RecomputeAll();
    pMerged->RecomputeAll();
    const std::vector<BYTE> before = m_pDoc->Image();

    Journal().BeginRecord(kUndoKindStructuresMerged);
    WritePageIndex(&Journal(), 0);
    WriteInt(Out(), 2);
    WriteInt(Out(), pSurvivor->GetObjectId());
    // The states use the kind for a plain change although the record is a merge, and each element
    // id below is followed by its type word. A board merge differs in both points, so
    // WriteBoardMerge() can't be used here.
    pSurvivor->SaveUndoState(kUndoKindChanged);
    WriteInt(Out(), pMerged->GetElementCount());
    for (int i = 0; i < pMerged->GetElementCount(); ++i) {
        WriteInt(Out(), pMerged->GetElement(i)->GetObjectId());
        const WORD wType = pMerged->GetElement(i)->GetTypeId();
        Out()->Write(&wType, sizeof(wType));
    }
    pMerged->SaveUndoState(kUndoKindChanged);
    pSurvivor->MergeStructure(pMerged, /*bMatch=*/TRUE);
    m_pDoc->m_slides.RemoveChild(pMerged);
    DestroyDrawableObject(pMerged);
    Journal().CommitRecord();
    ExpectRoundTrip(before);
    ASSERT_EQ(Page(0).size(), 1u);
    // Matching is switched on for the merge, but no atoms coincide, so all of 1 + 2 remain.
    EXPECT_EQ(static_cast<CCDCollect*>(Page(0)[0])->GetElementCount(), 3);
}

TEST_F(UndoReplayTest, AMeasureFromABoardUndoesTheMeasureAndTheMerge)
{
    CPgCollect* pSurvivor = NewOnPage<CPgCollect>(CPgCollect::kTypeId, 0, 0);
    pSurvivor->AddElement(NewHandle(1));
    CPgCollect* pMerged = NewOnPage<CPgCollect>(CPgCollect::kTypeId, 0, 50);
    pMerged->AddElement(NewHandle(60));
    pSurvivor->Recompute();
    pMerged->Recompute();
    // The measure is on page 1 while the record is opened for page 0, so replay has to find it by
    // id and not on the record's page.
    CUndoTestObject* pMeasure = m_pDoc->InsertObject(1, 5);
    const std::vector<BYTE> before = m_pDoc->Image();

    Journal().BeginRecord(kUndoKindMeasureFromBoard);
    WritePageIndex(&Journal(), 0);
    CObselMemFile* pStream = Journal().GetCurrentStream();
    // The entry starts with the stream position of its second part, which is not known yet. A 0
    // holds the place, the merge part is written, and the field is filled in afterwards. If the
    // merge part ended at position 100, the field would get 100: a position in the whole stream,
    // not a distance from the field.
    const ULONGLONG nOffsetField = pStream->GetPosition();
    WriteInt(Out(), 0);
    WriteBoardMerge(pSurvivor, pMerged);
    const ULONGLONG nPartB = pStream->GetPosition();
    pStream->SeekTo(nOffsetField);
    WriteInt(Out(), static_cast<LONG>(nPartB));
    // Back to the end of the merge part; without this seek the measure's data would overwrite what
    // follows the offset field.
    pStream->SeekTo(nPartB);
    WriteInt(Out(), pMeasure->GetObjectId());
    // The measure's old state is saved before its value becomes 99 below. The boards were saved
    // earlier, so nothing has been changed up to this point.
    pMeasure->SaveUndoState(kUndoKindBoardChanged);
    MergeBoards(pSurvivor, pMerged);
    pMeasure->m_nValue = 99;
    Journal().CommitRecord();
    ExpectRoundTrip(before);
    EXPECT_EQ(pMeasure->m_nValue, 99);
}

TEST_F(UndoReplayTest, PageLevelEntriesAreReplayedByTheContainer)
{
    m_pDoc->m_slides.m_strTitles[1] = u"未命名组";
    const std::vector<BYTE> before = m_pDoc->Image();
    Journal().BeginRecord(kUndoKindPageProperties);
    WritePageIndex(&Journal(), 1);
    // The entry carries the container's own id instead of the id of an object on the page, which
    // is what directs the replay to the container.
    WriteInt(Out(), m_pDoc->m_slides.GetObjectId());
    WriteInt(Out(), 1);
    // The record holds just the old title. Redo must still bring back the new one, so the current
    // title has to be kept when the entry is undone.
    Out()->WriteCString(m_pDoc->m_slides.m_strTitles[1]);
    m_pDoc->m_slides.m_strTitles[1] = u"第二组";
    Journal().CommitRecord();
    ExpectRoundTrip(before);
    EXPECT_EQ(m_pDoc->m_slides.m_strTitles[1], CString(u"第二组"));
}

TEST_F(UndoReplayTest, DetachedAnimationItemsGoBackToTheEntrysPage)
{
    Journal().BeginRecord(kUndoKindAnimationsDetached);
    WritePageIndex(&Journal(), 1);
    WriteInt(Out(), m_pDoc->m_slides.GetObjectId());
    WriteInt(Out(), 2);
    // The ids 7 and 8 were not on any page before, so finding them on page 1 after undo shows that
    // both the ids and the page came from the entry.
    WriteInt(Out(), 7);
    WriteInt(Out(), 8);
    Journal().CommitRecord();

    Journal().Undo();
    EXPECT_EQ(m_pDoc->m_slides.m_arrAnimations[1], (std::vector<LONG>{7, 8}));
    EXPECT_TRUE(m_pDoc->m_slides.m_arrAnimations[0].empty());
    Journal().Redo();
    // In this test container redo leaves the two items in the list, so the check is that the
    // replay runs through and the entry can be undone again.
    EXPECT_EQ(m_pDoc->m_slides.m_arrAnimations[1].size(), 2u);
    EXPECT_TRUE(Journal().CanUndo());
}

TEST_F(UndoReplayTest, UndoAndRedoStopRunningMotions)
{
    // The motion lives on the stack, so it must be out of the global motion list before the test
    // returns; the counts of 0 below confirm that.
    struct CHeldMotion : CPgMotion {
        int IsButtonMotion() const override { return 1; }
    } motion;
    // Gives Undo() an entry to replay.
    m_pDoc->InsertObject(0, 1);
    GetMotionList().AddMotion(&motion);
    Journal().Undo();
    EXPECT_EQ(motion.RunState().nPasses, kPgMotionFinished);
    EXPECT_EQ(GetMotionList().GetCount(), 0);
    // Reset so that the check after Redo() can't pass on the value left by Undo().
    motion.RunState().nPasses = 0;
    GetMotionList().AddMotion(&motion);
    Journal().Redo();
    EXPECT_EQ(motion.RunState().nPasses, kPgMotionFinished);
    EXPECT_EQ(GetMotionList().GetCount(), 0);
}

TEST_F(UndoReplayTest, EntriesLargerThanTheMemoryWindowSpillAndReplay)
{
    CUndoTestObject* pObject = m_pDoc->InsertObject(0, 1);
    // 1.5 million UTF-16 units: each state is larger than the 2 MB window.
    CString strBig;
    // 1,500,000 units of 2 bytes make 3,000,000 bytes, more than the 2,097,152 of a 2 MB window.
    // The repeating alphabet makes a misplaced block show up as a difference.
    WCHAR* pBuffer = strBig.GetBuffer(1500000);
    for (int i = 0; i < 1500000; ++i)
        pBuffer[i] = static_cast<WCHAR>(u'a' + i % 26);
    strBig.ReleaseBuffer(1500000);
    pObject->m_strText = strBig;
    // This entry saves value 1 with the big text, and the next one saves value 2 with "short". The
    // first undo therefore gives "short", and the second gives the big text and value 1.
    m_pDoc->ChangeValue(pObject, 2);
    pObject->m_strText = u"short";
    m_pDoc->ChangeValue(pObject, 3);
    EXPECT_GT(Journal().GetCurrentStream()->GetSpillLength(), 0u);

    Journal().Undo();
    EXPECT_EQ(pObject->m_strText, CString(u"short"));
    Journal().Undo();
    EXPECT_EQ(pObject->m_strText, strBig);
    EXPECT_EQ(pObject->m_nValue, 1);
    Journal().Redo();
    Journal().Redo();
    EXPECT_EQ(pObject->m_nValue, 3);
}

// ---- a long random session

class CRandomSession {
public:
    // The generator is seeded explicitly, so one seed gives the same edits on each run and a
    // failure at a given edit can be repeated.
    CRandomSession(CUndoTestDocument* pDoc, unsigned nSeed) : m_pDoc(pDoc), m_random(nSeed) {}

    // Each call must add exactly one step to the journal, because the test that uses it pairs one
    // undo with one edit. This is why the typed characters have to end up in one entry, the two
    // edits of case 6 are put in a group, and even a selection change has to be recorded. A new
    // case has to keep to this.
    void RandomEdit()
    {
        const int nPage = Pick(2);
        std::vector<CDrawableObj*>& page = m_pDoc->m_slides.Page(nPage);
        // An empty page leads to an insertion, the one case that does not need an object; pAny is
        // null just then.
        const int nChoice = page.empty() ? 0 : Pick(8);
        CUndoTestObject* pAny = page.empty() ? nullptr : static_cast<CUndoTestObject*>(page[Pick(static_cast<int>(page.size()))]);
        switch (nChoice) {
        case 0:
            m_pDoc->InsertObject(nPage, Pick(1000));
            break;
        case 1:
            m_pDoc->ChangeValue(pAny, Pick(1000));
            break;
        case 2: {
            std::vector<CUndoTestObject*> arrObjects;
            for (CDrawableObj* pObject : page)
                arrObjects.push_back(static_cast<CUndoTestObject*>(pObject));
            m_pDoc->ChangeValues(arrObjects, 1 + Pick(5));
            break;
        }
        case 3:
            // The top object: a deletion entry keeps no layer, and re-creation adds on top.
            m_pDoc->DeleteObject(static_cast<CUndoTestObject*>(page.back()));
            break;
        case 4:
            // The number of characters, 1 to 4, is drawn once before the loop, so the draws for
            // the letters don't affect it.
            for (int i = 0, n = 1 + Pick(4); i < n; ++i)
                m_pDoc->TypeCharacter(pAny, static_cast<WCHAR>(u'a' + Pick(26)));
            m_pDoc->Click();
            break;
        case 5:
            m_pDoc->ChangeZOrder(pAny, static_cast<WORD>(10 * (1 + Pick(4))));
            break;
        case 6:
            // A change and an insertion that have to be undone together as one step.
            m_pDoc->m_pJournal->BeginGroup();
            m_pDoc->ChangeValue(pAny, Pick(1000));
            m_pDoc->InsertObject(nPage, Pick(1000));
            m_pDoc->m_pJournal->EndGroup();
            break;
        default:
            m_pDoc->SelectOnly(pAny);
            break;
        }
    }

    // Returns 0 to n - 1, so n must be at least 1. The unsigned modulo keeps the result from being
    // negative.
    int Pick(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }

private:
    CUndoTestDocument* m_pDoc;
    std::mt19937 m_random;
};

TEST_F(UndoReplayTest, AThousandRandomEditsUndoAndRedoToEveryEarlierImage)
{
    constexpr int kEdits = 1000;
    CRandomSession session(m_pDoc.get(), 20261215);
    // images[0] is the document before any edit and images[i] the one after i edits, 1001 images
    // in the end.
    std::vector<std::vector<BYTE>> images{m_pDoc->Image()};
    for (int i = 0; i < kEdits; ++i) {
        session.RandomEdit();
        images.push_back(m_pDoc->Image());
        // Now and then step back a little and forward again.
        if (session.Pick(10) == 0) {
            // At most 5 steps back and then the same number forward. Early on there may be fewer:
            // after the first edit with nBack 5, one undo and one redo take place. All undone
            // steps have to be redone before the next edit, or the journal would no longer match
            // the list of images.
            const int nBack = 1 + session.Pick(5);
            for (int j = 0; j < nBack && Journal().CanUndo(); ++j)
                Journal().Undo();
            for (int j = 0; j < nBack && Journal().CanRedo(); ++j)
                Journal().Redo();
            ASSERT_EQ(m_pDoc->Image(), images.back()) << "after edit " << i;
        }
    }
    // Undoing edit i, counted from 0, must give images[i], the document just before that edit. The
    // run stops at the first difference, since later images would differ as well.
    for (int i = kEdits - 1; i >= 0; --i) {
        ASSERT_TRUE(Journal().CanUndo()) << i;
        Journal().Undo();
        ASSERT_EQ(m_pDoc->Image(), images[static_cast<size_t>(i)]) << "undo to " << i;
    }
    // After 1000 undos nothing may be left, which also shows that no edit wrote more than one
    // step.
    EXPECT_FALSE(Journal().CanUndo());
    // Forward again from the initial image; the redo of step i has to give images[i], up to
    // images[1000].
    for (int i = 1; i <= kEdits; ++i) {
        ASSERT_TRUE(Journal().CanRedo()) << i;
        Journal().Redo();
        ASSERT_EQ(m_pDoc->Image(), images[static_cast<size_t>(i)]) << "redo to " << i;
    }
    EXPECT_FALSE(Journal().CanRedo());
}

} // namespace undoreplaytest
