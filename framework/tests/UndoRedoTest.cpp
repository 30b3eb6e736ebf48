/*
 * Drives the undo journal through a small test document and checks what each replay leaves behind.
 * Tests make changes with the document's helpers, which record their own entries, or write an
 * entry by hand when it has to be unfinished, damaged or about a vanished object. Undo and Redo
 * are then judged by object values, by the byte image of the document and by the two journal
 * indexes. An index names the newest entry, counted from 0, and -1 means that there is none. An
 * object inserted at the start of a test therefore accounts for undo entry 0.
 */
#include "framework/UndoRedo.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "framework/DrawingContext.h"
#include "framework/IntArray.h"
#include "framework/ObjCreate.h"
#include "framework/tests/TypeRegistryScope.h"
#include "framework/tests/UndoTestDocument.h"
#include "platform/base/tests/ScratchFolder.h"

namespace undoredotest {

using undotest::CUndoTestDocument;
using undotest::CUndoTestObject;
using undotest::WriteInt;
using undotest::WritePageIndex;

// Members are destroyed in reverse order, so the document and its objects go before the type
// registry that created them.
class UndoRedoTest : public ::testing::Test {
public:
    UndoRedoTest()
    {
        // Both types must be registered before a test creates objects, because the document asks
        // for them by type id and uses the result at once.
        m_registry.RegisterObject(RUNTIME_CLASS(undotest::CUndoTestObject), undotest::kTestObjectTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(undotest::CUndoTestGroup), undotest::kTestGroupTypeId);
        m_pDoc = std::make_unique<CUndoTestDocument>();
    }

    CUndoRedo& Journal() { return *m_pDoc->m_pJournal; }
    std::vector<CDrawableObj*>& Page0() { return m_pDoc->m_slides.Page(0); }

    // Takes the object away behind the journal's back.
    void DestroyUnrecorded(CDrawableObj* pObject)
    {
        // The tool must let go of the object while the pointer is still valid. RemoveChild also
        // reads the object's page index, so destruction comes last.
        m_pDoc->m_tool.Deselect(pObject);
        m_pDoc->m_slides.RemoveChild(pObject);
        DestroyDrawableObject(pObject);
    }

    CScratchFolder m_scratch;
    CTypeRegistryScope m_registry;
    std::unique_ptr<CUndoTestDocument> m_pDoc;
};

// The insertion is entry 0. The three keys share one open typing entry, which the click commits as
// entry 1.
TEST_F(UndoRedoTest, TypingSeveralCharactersThenAClickIsOneUndoStep)
{
    CUndoTestObject* pText = m_pDoc->InsertObject(0, 5);
    m_pDoc->TypeCharacter(pText, u'a');
    m_pDoc->TypeCharacter(pText, u'b');
    m_pDoc->TypeCharacter(pText, u'c');
    // Read while the typing entry is still open, so the expected rise of one comes from the commit
    // alone.
    const int nModified = m_pDoc->m_nModified;
    m_pDoc->Click();
    EXPECT_EQ(m_pDoc->m_nModified, nModified + 1);
    EXPECT_EQ(Journal().GetUndoIndex(), 1);
    EXPECT_EQ(Journal().GetPendingKind(), 0);

    // The entry holds the text from before the first key, so one undo clears all three letters.
    // The redo text "abc" is taken from the object during this undo.
    Journal().Undo();
    EXPECT_TRUE(pText->m_strText.IsEmpty());
    EXPECT_EQ(Journal().GetUndoIndex(), 0);
    Journal().Redo();
    EXPECT_EQ(pText->m_strText, CString(u"abc"));
}

// The open entry becomes entry 1 and is undone at once, which leaves index 0. Had it been dropped,
// the same call would have undone the insertion and left index -1.
TEST_F(UndoRedoTest, UndoCommitsAnOpenTypingEntryInsteadOfDroppingIt)
{
    CUndoTestObject* pText = m_pDoc->InsertObject(0, 5);
    m_pDoc->TypeCharacter(pText, u'x');
    m_pDoc->TypeCharacter(pText, u'y');
    Journal().Undo();
    EXPECT_TRUE(pText->m_strText.IsEmpty());
    EXPECT_EQ(Journal().GetUndoIndex(), 0);
}

// BeginGroup has to close the typing entry before the group starts. The first undo then takes the
// value from 7 back to 5, and the text stays "ab" because the change entries saved it too. Only
// the second undo reaches the typing.
TEST_F(UndoRedoTest, TypingStillOpenWhenAGroupBeginsStaysAStepOfItsOwn)
{
    CUndoTestObject* pText = m_pDoc->InsertObject(0, 5);
    m_pDoc->TypeCharacter(pText, u'a');
    m_pDoc->TypeCharacter(pText, u'b');
    Journal().BeginGroup();
    m_pDoc->ChangeValue(pText, 6);
    m_pDoc->ChangeValue(pText, 7);
    Journal().EndGroup();

    Journal().Undo();
    EXPECT_EQ(pText->m_nValue, 5);
    EXPECT_EQ(pText->m_strText, CString(u"ab"));
    Journal().Undo();
    EXPECT_TRUE(pText->m_strText.IsEmpty());
    Journal().Redo();
    Journal().Redo();
    EXPECT_EQ(pText->m_strText, CString(u"ab"));
    EXPECT_EQ(pText->m_nValue, 7);
}

// Entry 0 is the insertion and entries 1 to 3 are the group. One undo moves three entries across,
// so the undo index falls from 3 to 0 and the redo index becomes 2. One redo reverses that.
TEST_F(UndoRedoTest, AGroupOfThreeUndoesAndRedoesAsOneStep)
{
    CUndoTestObject* pObject = m_pDoc->InsertObject(0, 1);
    const std::vector<BYTE> before = m_pDoc->Image();
    EXPECT_EQ(Journal().BeginGroup(), 1);
    m_pDoc->ChangeValue(pObject, 2);
    m_pDoc->ChangeValue(pObject, 3);
    m_pDoc->ChangeValue(pObject, 4);
    Journal().EndGroup();
    const std::vector<BYTE> after = m_pDoc->Image();

    Journal().Undo();
    EXPECT_EQ(m_pDoc->Image(), before);
    EXPECT_EQ(Journal().GetUndoIndex(), 0);
    EXPECT_EQ(Journal().GetRedoIndex(), 2);
    Journal().Redo();
    EXPECT_EQ(m_pDoc->Image(), after);
    EXPECT_EQ(Journal().GetUndoIndex(), 3);
    EXPECT_EQ(Journal().GetRedoIndex(), -1);

    // A new change after an Undo discards the redo side.
    Journal().Undo();
    // The undo has just filled the redo side with three entries. This commit empties it and takes
    // index 1, directly above the insertion.
    m_pDoc->ChangeValue(pObject, 9);
    EXPECT_FALSE(Journal().CanRedo());
    EXPECT_EQ(Journal().GetUndoIndex(), 1);
    // With nothing left to redo the call must change nothing, so the value stays 9.
    Journal().Redo();
    EXPECT_EQ(pObject->m_nValue, 9);
    Journal().Undo();
    EXPECT_EQ(m_pDoc->Image(), before);
}

// The depth runs 1, 2 and back to 1. Under the lock a BeginGroup and EndGroup pair leaves it at 1.
// The last matching EndGroup brings it to 0, and one more keeps it there instead of going
// negative. Both changes belong to the same outer group, so one undo goes from 3 straight to 1.
TEST_F(UndoRedoTest, NestedGroupsCloseAtTheOutermostEndAndTheLockFreezesTheDepth)
{
    CUndoTestObject* pObject = m_pDoc->InsertObject(0, 1);
    EXPECT_EQ(Journal().BeginGroup(), 1);
    EXPECT_EQ(Journal().BeginGroup(), 2);
    m_pDoc->ChangeValue(pObject, 2);
    Journal().EndGroup();
    Journal().SetLock(1);
    EXPECT_EQ(Journal().BeginGroup(), 1);
    Journal().EndGroup();
    EXPECT_EQ(Journal().GetGroupDepth(), 1);
    Journal().SetLock(0);
    m_pDoc->ChangeValue(pObject, 3);
    Journal().EndGroup();
    EXPECT_EQ(Journal().GetGroupDepth(), 0);
    Journal().EndGroup();
    EXPECT_EQ(Journal().GetGroupDepth(), 0);

    Journal().Undo();
    EXPECT_EQ(pObject->m_nValue, 1);
    EXPECT_EQ(Journal().GetUndoIndex(), 0);
}

// Three different calls can meet an entry that was begun but not committed. Each must discard it,
// and later undos must not see it.
TEST_F(UndoRedoTest, AnEntryBegunAndNeverCommittedIsDropped)
{
    struct DropCase {
        const char* pszName;
        std::function<void(UndoRedoTest&, CUndoTestObject*)> drop;
        // A negative value means that the object itself is expected to be gone.
        LONG nExpectedValue;
    };
    const DropCase kCases[] = {
        {"next BeginRecord", [](UndoRedoTest& t, CUndoTestObject* p) { t.m_pDoc->ChangeValue(p, 7); }, 7},
        {"EndGroup", [](UndoRedoTest& t, CUndoTestObject*) { t.Journal().EndGroup(); }, 50},
        // Undo drops the open entry, then takes the insertion back.
        {"Undo", [](UndoRedoTest& t, CUndoTestObject*) { t.Journal().Undo(); }, -1},
    };
    for (const DropCase& dropCase : kCases) {
        SCOPED_TRACE(dropCase.pszName);
        m_pDoc = std::make_unique<CUndoTestDocument>();
        CUndoTestObject* pObject = m_pDoc->InsertObject(0, 1);
        // The image of an untouched document is the target, since undoing everything must also
        // remove the inserted object.
        const std::vector<BYTE> empty = [&] {
            CUndoTestDocument blank;
            return blank.Image();
        }();
        // Gives the EndGroup case a group to close. The other two cases leave it open.
        Journal().BeginGroup();
        // The open entry records value 1 and the change to 50 is made, then never committed.
        Journal().BeginRecord(kUndoKindChanged);
        WritePageIndex(&Journal(), 0);
        WriteInt(Journal().GetCurrentFile(), pObject->GetObjectId());
        pObject->SaveUndoState(kUndoKindChanged);
        // Changed directly, with no entry of its own. In the first case the entry for 7 therefore
        // saves 50 as the old value, and not 1.
        pObject->m_nValue = 50;
        EXPECT_FALSE(Journal().IsUndoEntryClosed());

        dropCase.drop(*this, pObject);
        EXPECT_TRUE(Journal().IsUndoEntryClosed());
        if (dropCase.nExpectedValue >= 0)
            EXPECT_EQ(pObject->m_nValue, dropCase.nExpectedValue);
        else
            EXPECT_TRUE(Page0().empty());
        // Goes down to the insertion, so a leftover of the dropped entry would be met on the way.
        while (Journal().CanUndo())
            Journal().Undo();
        // Replaying the dropped entry would have put value 1 back on a vanished object.
        EXPECT_EQ(m_pDoc->Image(), empty);
    }
}

// Edits made while recording is suspended still change the object, but the undo stream, the index
// and the modified count must stay as they were. The later undo then takes back the insertion, the
// only entry there is.
TEST_F(UndoRedoTest, WhileSuspendedNothingReachesTheJournal)
{
    CUndoTestObject* pObject = m_pDoc->InsertObject(0, 1);
    // Taken from the real undo stream and compared after resuming, so stray bytes show up even if
    // no entry was counted.
    const ULONGLONG nPosition = Journal().GetCurrentStream()->GetPosition();
    const int nModified = m_pDoc->m_nModified;

    CObselMemFile* pUndoStream = Journal().GetCurrentStream();
    Journal().SuspendRecording();
    // Writers that save state directly still need a stream, so suspension hands them a different
    // one instead of none.
    EXPECT_NE(Journal().GetCurrentStream(), pUndoStream);
    // Depth 0 shows that no group was opened. The EndGroup below must be just as harmless.
    EXPECT_EQ(Journal().BeginGroup(), 0);
    m_pDoc->ChangeValue(pObject, 2);
    pObject->SaveUndoState(kUndoKindChanged);
    Journal().SetGroupSize(5);
    Journal().EndGroup();
    // Nested suspension keeps the state saved by the outer one.
    Journal().SuspendRecording();
    // One resume follows two suspensions, and the checks below already expect the real stream
    // back.
    Journal().ResumeRecording();

    EXPECT_EQ(Journal().GetUndoIndex(), 0);
    EXPECT_EQ(m_pDoc->m_nModified, nModified);
    EXPECT_EQ(Journal().GetCurrentStream()->GetPosition(), nPosition);
    Journal().Undo();
    EXPECT_TRUE(Page0().empty());
    EXPECT_FALSE(Journal().CanUndo());
}

// For each kind, an entry that names a destroyed object is undone. The replay cannot find the id,
// so it must empty both journals rather than go on to older entries.
TEST_F(UndoRedoTest, AReplayWhoseObjectIsGoneDisablesBothJournals)
{
    struct GoneCase {
        const char* pszName;
        int nKind;
    };
    static const GoneCase kCases[] = {
        {"created", kUndoKindCreated},       {"inserted", kUndoKindInserted},
        {"typing", kUndoKindTyping},         {"changed", kUndoKindChanged},
        {"board changed", kUndoKindBoardChanged}, {"selection changed", kUndoKindSelectionChanged},
        {"grouped", kUndoKindGrouped},       {"ungrouped", kUndoKindUngrouped},
        {"z-order", kUndoKindZOrder},        {"page properties", kUndoKindPageProperties},
        {"page records", kUndoKindPageRecords}, {"merged boards", kUndoKindBoardsMerged},
        {"merged structures", kUndoKindStructuresMerged}, {"detached animations", kUndoKindAnimationsDetached},
    };
    for (const GoneCase& goneCase : kCases) {
        SCOPED_TRACE(goneCase.pszName);
        m_pDoc = std::make_unique<CUndoTestDocument>();
        CUndoTestObject* pKept = m_pDoc->InsertObject(0, 1);
        // Added without an entry, so the journal holds only the insertion of the kept object and
        // the entry written by hand below.
        CUndoTestObject* pGone = m_pDoc->NewObject(0, 2);
        m_pDoc->m_slides.AddToPage(pGone);
        CEasyFile* pFile = Journal().GetCurrentFile();
        Journal().BeginRecord(goneCase.nKind);
        WritePageIndex(&Journal(), 0);
        // These kinds hold a list, so a count comes before the first id.
        if (goneCase.nKind == kUndoKindSelectionChanged || goneCase.nKind == kUndoKindBoardsMerged ||
            goneCase.nKind == kUndoKindStructuresMerged)
            WriteInt(pFile, 1);
        WriteInt(pFile, pGone->GetObjectId());
        // After the id, a z-order entry goes on with a code and a layer, and an ungroup entry with
        // a count and that many child ids. The object serves as its own child here, so every id in
        // the entry is missing at replay. A group entry ends after the id.
        if (goneCase.nKind == kUndoKindZOrder) {
            const WORD wCode = kZOrderToTop;
            pFile->Write(&wCode, sizeof(wCode));
            WriteInt(pFile, 0);
        } else if (goneCase.nKind == kUndoKindUngrouped) {
            WriteInt(pFile, 1);
            WriteInt(pFile, pGone->GetObjectId());
        } else if (goneCase.nKind != kUndoKindGrouped) {
            pGone->SaveUndoState(goneCase.nKind);
        }
        Journal().CommitRecord();
        // Comes after the commit, because the id and state above are read from the live object.
        DestroyUnrecorded(pGone);

        Journal().Undo();
        EXPECT_EQ(Journal().GetUndoIndex(), -1);
        EXPECT_EQ(Journal().GetRedoIndex(), -1);
        EXPECT_FALSE(Journal().CanUndo());
        // The kept object's insertion lies below the failed entry. If the undo had carried on,
        // this page would be empty.
        ASSERT_EQ(Page0().size(), 1u);
        EXPECT_EQ(Page0()[0], pKept);
    }
}

// The id is valid here, but the state behind it is cut short. The read fails inside Undo, which
// must handle that itself, since the test catches nothing. The object stays on its page.
TEST_F(UndoRedoTest, ADamagedEntryStopsTheReplayAndDisablesBothJournals)
{
    CUndoTestObject* pObject = m_pDoc->InsertObject(0, 1);
    Journal().BeginRecord(kUndoKindChanged);
    WritePageIndex(&Journal(), 0);
    WriteInt(Journal().GetCurrentFile(), pObject->GetObjectId());
    // Two bytes where the object's 78-byte record belongs, at the very end of the stream.
    const WORD wShort = 7;
    Journal().GetCurrentFile()->Write(&wShort, sizeof(wShort));
    Journal().CommitRecord();

    Journal().Undo();
    EXPECT_EQ(Journal().GetUndoIndex(), -1);
    EXPECT_EQ(Journal().GetRedoIndex(), -1);
    EXPECT_EQ(Page0().size(), 1u);
}

// The same rule for the other direction: the undo leaves one redo entry, and its object vanishes
// before the redo.
TEST_F(UndoRedoTest, ARedoWhoseObjectIsGoneDisablesBothJournals)
{
    CUndoTestObject* pObject = m_pDoc->InsertObject(0, 1);
    m_pDoc->ChangeValue(pObject, 2);
    Journal().Undo();
    DestroyUnrecorded(pObject);
    Journal().Redo();
    EXPECT_EQ(Journal().GetUndoIndex(), -1);
    EXPECT_EQ(Journal().GetRedoIndex(), -1);
    // The journals work again from the next commit.
    // Undo destroys the inserted object, so its id is taken first.
    const auto nNewId = m_pDoc->InsertObject(0, 3)->GetObjectId();
    Journal().Undo();
    EXPECT_TRUE(Page0().empty());
    Journal().Redo();
    ASSERT_EQ(Page0().size(), 1u);
    // The redo builds a new object, which must carry the old id so that other entries can still
    // find it.
    EXPECT_EQ(Page0()[0]->GetObjectId(), nNewId);
}

// Position 0 on a page is the bottom layer, so the order strings read from bottom to top. Moving B
// to the top turns "ABC" into "ACB".
TEST_F(UndoRedoTest, UndoOfAZOrderChangeRestoresTheFormerLayer)
{
    struct LayerCase {
        WORD wCode;
        int nObject;          // which of A, B, C moves
        const char* pszAfter; // the order after the change
    };
    // The last rows with "ABC" ask for a move past the top or the bottom. Nothing moves, yet an
    // entry is recorded and must replay without effect.
    static const LayerCase kCases[] = {
        {kZOrderToTop, 1, "ACB"},     {kZOrderToBottom, 1, "BAC"}, {kZOrderLayerUp, 1, "ACB"},
        {kZOrderLayerDown, 1, "BAC"}, {kZOrderToTop, 0, "BCA"},    {kZOrderLayerUp, 2, "ABC"},
        {kZOrderLayerDown, 0, "ABC"},
    };
    for (const LayerCase& layerCase : kCases) {
        SCOPED_TRACE(layerCase.pszAfter);
        m_pDoc = std::make_unique<CUndoTestDocument>();
        CUndoTestObject* apObjects[3];
        // The values are the character codes of A, B and C, which lets the lambda below turn a
        // page back into letters.
        for (int i = 0; i < 3; ++i)
            apObjects[i] = m_pDoc->NewObject(0, 'A' + i);
        // Added without entries, so the z-order change is the only thing to undo.
        for (CUndoTestObject* pObject : apObjects)
            m_pDoc->m_slides.AddToPage(pObject);
        auto order = [&] {
            std::string str;
            for (CDrawableObj* pObject : Page0())
                str += static_cast<char>(static_cast<CUndoTestObject*>(pObject)->m_nValue);
            return str;
        };
        m_pDoc->ChangeZOrder(apObjects[layerCase.nObject], layerCase.wCode);
        EXPECT_EQ(order(), layerCase.pszAfter);
        Journal().Undo();
        EXPECT_EQ(order(), "ABC");
        Journal().Redo();
        EXPECT_EQ(order(), layerCase.pszAfter);
    }
}

// The second SelectOnly starts its entry while A is still selected, so undoing it brings back A
// and page 0. Redo returns to B.
TEST_F(UndoRedoTest, ASelectionEntryRestoresOnlyTheSelection)
{
    CUndoTestObject* pA = m_pDoc->InsertObject(0, 1);
    CUndoTestObject* pB = m_pDoc->InsertObject(1, 2);
    m_pDoc->SelectOnly(pA);
    m_pDoc->SelectOnly(pB);
    // Set after the last commit. The redo must end with 4, the value the tool had when the undo
    // was taken.
    m_pDoc->m_tool.SetStateValue(4);
    // The image leaves out the selection, so it must be equal before and after the undo.
    const std::vector<BYTE> image = m_pDoc->Image();

    Journal().Undo();
    EXPECT_EQ(m_pDoc->Image(), image);
    ASSERT_EQ(m_pDoc->m_tool.GetSelectedCount(), 1);
    EXPECT_EQ(m_pDoc->m_tool.GetSelected(0), pA);
    EXPECT_EQ(m_pDoc->m_tool.GetCurrentPage(), 0);
    Journal().Redo();
    ASSERT_EQ(m_pDoc->m_tool.GetSelectedCount(), 1);
    EXPECT_EQ(m_pDoc->m_tool.GetSelected(0), pB);
    EXPECT_EQ(m_pDoc->m_tool.GetStateValue(), 4);
}

// The change entry remembers A and B as selected, in that order. A is missing at replay, so the
// restored selection stops there and stays empty although B still exists. Unlike a missing object
// in the entry's own body, this does not disable the journals: index 1 still stands for the two
// insertions.
TEST_F(UndoRedoTest, ASelectedObjectThatIsGoneEndsTheRestoredSelectionWithoutHarm)
{
    CUndoTestObject* pA = m_pDoc->InsertObject(0, 1);
    CUndoTestObject* pB = m_pDoc->InsertObject(0, 2);
    m_pDoc->m_tool.Select(pA);
    m_pDoc->m_tool.Select(pB);
    m_pDoc->ChangeValue(pB, 3);
    DestroyUnrecorded(pA);

    Journal().Undo();
    EXPECT_EQ(pB->m_nValue, 2);
    EXPECT_EQ(m_pDoc->m_tool.GetSelectedCount(), 0);
    EXPECT_EQ(Journal().GetUndoIndex(), 1);
    Journal().Redo();
    EXPECT_EQ(pB->m_nValue, 3);
}

// Each entry carries the browse grid's items from the time it was recorded: {0, 1} for the
// insertion and {0} for the change. The page shown by an undo is the one written in the entry.
TEST_F(UndoRedoTest, UndoShowsThePageOfTheEntryAndRestoresTheBrowseGridFocus)
{
    m_pDoc->m_nFocusOwner = kFocusOwnerBrowseGrid;
    m_pDoc->m_arrBrowseItems = {0, 1};
    m_pDoc->m_nBrowseCurrent = 1;
    CUndoTestObject* pObject = m_pDoc->InsertObject(1, 1);
    m_pDoc->m_arrBrowseItems = {0};
    m_pDoc->m_nBrowseCurrent = 0;
    m_pDoc->ChangeValue(pObject, 2);
    // Emptied so that the list seen after the undo can only have come from the entry.
    m_pDoc->m_arrBrowseItems.clear();

    Journal().Undo();
    EXPECT_EQ(m_pDoc->m_arrBrowseItems, (std::vector<int>{0}));
    EXPECT_EQ(m_pDoc->m_nBrowseCurrent, 0);
    EXPECT_EQ(m_pDoc->m_slides.m_nCurrentPage, 1);
    // The redo entry holds the page that was current when the undo was taken.
    m_pDoc->m_slides.m_nCurrentPage = 0;
    Journal().Undo();
    Journal().Redo();
    EXPECT_EQ(m_pDoc->m_slides.m_nCurrentPage, 0);
    // The first undo was taken on page 0, before any replay moved the view.
    m_pDoc->m_slides.m_nCurrentPage = 1;
    Journal().Redo();
    EXPECT_EQ(m_pDoc->m_slides.m_nCurrentPage, 0);
    // The second of these undoes the insertion, so the grid returns to the older list {0, 1} with
    // item 1 current.
    Journal().Undo();
    Journal().Undo();
    EXPECT_EQ(m_pDoc->m_arrBrowseItems, (std::vector<int>{0, 1}));
    EXPECT_EQ(m_pDoc->m_nBrowseCurrent, 1);
}

// The entry is recorded while notes are current and replayed while slides are current. The object
// must come back among the notes, and the current kind must still be slides afterwards.
TEST_F(UndoRedoTest, AnEntryReplaysInTheContainerKindItWasRecordedIn)
{
    m_pDoc->m_nCurrentKind = undotest::kNotesKind;
    CUndoTestObject* pNote = m_pDoc->NewObject(0, 1);
    m_pDoc->m_notes.AddToPage(pNote);
    // Written by hand because the document's DeleteObject works on slides only. The type id
    // precedes the state, since an undo has to create the object before it can read the state into
    // it.
    Journal().BeginRecord(kUndoKindDeleted);
    WritePageIndex(&Journal(), 0);
    WriteInt(Journal().GetCurrentFile(), 1);
    const WORD wType = pNote->GetTypeId();
    Journal().GetCurrentFile()->Write(&wType, sizeof(wType));
    WriteInt(Journal().GetCurrentFile(), 0);
    WriteInt(Journal().GetCurrentFile(), -1);
    pNote->SaveUndoState(kUndoKindDeleted);
    // Read before the object is destroyed, to recognise the restored one later.
    const LONG nId = pNote->GetObjectId();
    m_pDoc->m_notes.RemoveChild(pNote);
    DestroyDrawableObject(pNote);
    Journal().CommitRecord();

    m_pDoc->m_nCurrentKind = undotest::kSlidesKind;
    Journal().Undo();
    EXPECT_EQ(m_pDoc->m_nCurrentKind, undotest::kSlidesKind);
    EXPECT_TRUE(Page0().empty());
    ASSERT_EQ(m_pDoc->m_notes.Page(0).size(), 1u);
    EXPECT_EQ(m_pDoc->m_notes.Page(0)[0]->GetObjectId(), nId);
    Journal().Redo();
    EXPECT_TRUE(m_pDoc->m_notes.Page(0).empty());
}

// Each resource string holds a long and a short text split by a newline, and both are compared at
// once. No document is needed, so the test does without the fixture.
TEST(UndoRedoCommands, PromptsAreTheCommandStrings)
{
    struct PromptCase {
        UINT nId;
        const char16_t* pszText;
    };
    static const PromptCase kCases[] = {
        {57643, u"撤消最后一步操作\n撤消"},
        {57644, u"重新执行先前已撤消的操作\n重新执行"},
    };
    for (const PromptCase& promptCase : kCases) {
        SCOPED_TRACE(promptCase.nId);
        CString str;
        ASSERT_TRUE(str.LoadString(promptCase.nId));
        EXPECT_EQ(str, CString(promptCase.pszText));
    }
}

// State written between BeginRedoRecord and EndRedoRecord has to go to the redo stream, and at
// other times to the undo stream.
TEST_F(UndoRedoTest, TheActiveStreamIsTheRedoStreamOnlyWhileARedoRecordIsOpen)
{
    EXPECT_EQ(Journal().GetActiveStream(), Journal().GetCurrentStream());
    Journal().BeginRedoRecord(kUndoKindChanged);
    EXPECT_EQ(Journal().GetActiveStream(), Journal().GetRedoStream());
    Journal().EndRedoRecord();
    EXPECT_EQ(Journal().GetActiveStream(), Journal().GetCurrentStream());

    // The current document is global state, so the former one is kept and put back for later
    // tests.
    CDocumentSite* pPrevious = GetCurrentDocument();
    SetCurrentDocument(m_pDoc->GetDocument());
    EXPECT_EQ(GetActiveUndoStream(), Journal().GetCurrentStream());
    SetCurrentDocument(nullptr);
    EXPECT_EQ(GetActiveUndoStream(), nullptr);
    SetCurrentDocument(pPrevious);
}

} // namespace undoredotest
