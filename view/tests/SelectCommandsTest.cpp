/*
 * Runs the selection tool's commands (align, group, ungroup, arrange, delete and the object menu)
 * and checks their effect on the page, in the undo journal and in the saved bytes. The tests put
 * boxes on page 0 of the slide container, select them through the tool, run a command, then look
 * at the boxes again after an undo or after reopening the saved file. The object selected first is
 * the primary, so the order of the Select calls matters. The journal, document and view come from
 * the base fixture and are shared by the helpers here.
 */
#include "view/SelectTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "framework/DocFile.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/ObselMemFile.h"
#include "framework/UndoRedo.h"
#include "framework/tests/TypeRegistryScope.h"
#include "graphics/GroupObj.h"
#include "platform/base/MemFile.h"
#include "platform/base/Path.h"
#include "platform/base/tests/ScratchFolder.h"
#include "platform/ui/Menu.h"
#include "slides/RectObj.h"
#include "slides/PagePlaceholderText.h"
#include "view/tests/JournalledPageFixture.h"
#include "view/tests/ObjCreateToolTestObjects.h"
#include "view/tests/QLViewFixture.h"

namespace select_commands_test {

using create_test::CBoxObj;
using create_test::kBoxTypeId;

// A slide-layer text placeholder of the kind given.
class CPlaceholderBox : public CBoxObj, public CPagePlaceholderText {
    DECLARE_DYNCREATE(CPlaceholderBox)

public:
    WORD GetTypeId() const override { return kTypeIdTextPlaceholder; }
    int GetPlaceholderKind() const override { return m_nKind; }
    // Gives an empty text of length 0. The terminator is written only when the buffer has room for
    // it, so a capacity of 0 leaves the buffer untouched.
    int CopyText(WCHAR* pszOut, int nCapacity) const override
    {
        if (nCapacity > 0)
            pszOut[0] = 0;
        return 0;
    }
    int m_nKind = kPlaceholderDate;
};

// Supplies the runtime class that the master placeholder test registers under the placeholder's
// type id.
IMPLEMENT_DYNCREATE(CPlaceholderBox, CBoxObj)

class SelectCommandsTest : public qlview_test::JournalledPageTest {
protected:
    // The base set-up has to come first, because the tool is taken from the view.
    void SetUp() override
    {
        JournalledPageTest::SetUp();
        m_pSelect = m_pView->GetSelectTool();
    }
    // The selection is dropped while the selected objects still exist, before the base fixture
    // takes its page down.
    void TearDown() override
    {
        m_pSelect->DeselectAll();
        JournalledPageTest::TearDown();
    }

    // Makes a box through the type registry, as the program does, and puts it on page 0. It goes
    // above the boxes already there, so the first box added has index 0. No undo entry results,
    // which lets tests expect the journal to hold nothing but their own commands.
    CBoxObj* AddBox(RECT rc, UINT nCaps = kObjCapsInitial)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = m_pDoc;
        create.wTypeId = kBoxTypeId;
        auto* pBox = dynamic_cast<CBoxObj*>(CreateDrawableObject(m_pDoc, &create));
        pBox->SetBounds(rc.left, rc.top, rc.right, rc.bottom);
        pBox->SetCapabilities(nCaps);
        // The page index and the parent are set before the box joins the container, since the call
        // that adds it is given no page.
        pBox->SetPageIndex(0);
        pBox->SetParent(Slides());
        AddObjectToContainer(Slides(), pBox);
        return pBox;
    }
    CPageInfo* Page() const { return Slides()->GetPage(0); }
    // Returns a copy, so a rectangle read before a command stays as it was when the object moves.
    static RECT Bounds(CDrawableObj* pObject)
    {
        RECT rc = {0, 0, 0, 0};
        pObject->GetBounds(&rc);
        return rc;
    }
    // Saves one object into memory and returns exactly the bytes of its record, so the size of the
    // result is the record's length. The check is an EXPECT because a fatal assertion cannot be
    // used in a function that returns a value.
    static std::vector<BYTE> StreamOf(CDrawableObj* pObject)
    {
        CMemFile mem;
        CEasyFile file(&mem);
        EXPECT_TRUE(pObject->SaveToStream(&file));
        std::vector<BYTE> bytes(static_cast<size_t>(mem.GetLength()));
        // Saving leaves the position at the end, so reading without this step would find nothing.
        mem.SeekToBegin();
        mem.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }

    // Belongs to the view; the fixture only borrows it for the length of a test.
    CSelectTool* m_pSelect = nullptr;
};

TEST_F(SelectCommandsTest, AligningLeavesThePrimaryInPlaceAndMovesTheOthersInOneStep)
{
    struct Case {
        UINT nCommand;
        RECT rcB;
        RECT rcC;
    };
    // The expected rectangles of B and C for each command; sizes never change. With 33919 the left
    // edges meet, so B, 1000 wide, goes from 4000 to 1000 and ends at 2000. With 33921 the centres
    // meet at x = 2000, so B spans 1500 to 2500. With 33923 the bottoms meet at 2000, so C, 600
    // high, starts at 1400.
    const Case kCases[] = {
        {33919, {1000, 500, 2000, 1500}, {1000, 3000, 2000, 3600}},
        {33920, {2000, 500, 3000, 1500}, {2000, 3000, 3000, 3600}},
        {33921, {1500, 500, 2500, 1500}, {1500, 3000, 2500, 3600}},
        {33922, {4000, 1000, 5000, 2000}, {200, 1000, 1200, 1600}},
        {33923, {4000, 1000, 5000, 2000}, {200, 1400, 1200, 2000}},
        {33924, {4000, 1000, 5000, 2000}, {200, 1200, 1200, 1800}},
    };
    const RECT rcPrimary = {1000, 1000, 3000, 2000};
    const RECT rcB = {4000, 500, 5000, 1500};
    // C is lower than the primary, 600 against 1000. B is as high as the primary, so top, bottom
    // and middle alignment all put it at 1000 to 2000, and it is C that tells the three apart.
    const RECT rcC = {200, 3000, 1200, 3600};
    CBoxObj* pPrimary = AddBox(rcPrimary);
    CBoxObj* pB = AddBox(rcB);
    CBoxObj* pC = AddBox(rcC);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nCommand);
        // Starting from an empty selection makes pPrimary the first one selected again, and so the
        // primary for this case.
        m_pSelect->DeselectAll();
        m_pSelect->Select(pPrimary);
        m_pSelect->Select(pB);
        m_pSelect->Select(pC);
        m_pSelect->AlignSelection(c.nCommand);
        RECT rc = Bounds(pPrimary);
        EXPECT_TRUE(::EqualRect(&rc, &rcPrimary));
        rc = Bounds(pB);
        EXPECT_TRUE(::EqualRect(&rc, &c.rcB)) << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
        rc = Bounds(pC);
        EXPECT_TRUE(::EqualRect(&rc, &c.rcC)) << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
        // A single undo must restore both boxes, which shows that the alignment is one entry. It
        // also gives the next case the same starting positions.
        m_pJournal->Undo();
        rc = Bounds(pB);
        EXPECT_TRUE(::EqualRect(&rc, &rcB));
        rc = Bounds(pC);
        EXPECT_TRUE(::EqualRect(&rc, &rcC));
    }
}

TEST_F(SelectCommandsTest, UndoingAnAlignmentPutsAGroupsChildrenBack)
{
    CBoxObj* pPrimary = AddBox({100, 100, 500, 400});
    CBoxObj* pA = AddBox({2000, 1000, 2500, 1500});
    CBoxObj* pB = AddBox({3000, 1200, 3600, 1800});
    m_pSelect->Select(pA);
    m_pSelect->Select(pB);
    m_pSelect->GroupSelection();
    // Grouping leaves the new group selected as the primary, which is how the test gets hold of
    // it.
    CDrawableObj* pGroup = m_pSelect->GetPrimary();
    ASSERT_EQ(pGroup->GetTypeId(), CGroupObj::kTypeId);
    m_pSelect->DeselectAll();
    m_pSelect->Select(pPrimary);
    m_pSelect->Select(pGroup);
    // The group spans 2000 to 3600, so bringing its left edge to 100 shifts it by -1900. The
    // children take the same shift: 2000 becomes 100 and 3000 becomes 1100, which keeps their
    // distance of 1000.
    m_pSelect->AlignSelection(33919);
    EXPECT_EQ(pA->GetBoundsRect().left, 100);
    EXPECT_EQ(pB->GetBoundsRect().left, 1100);
    // Undoes the alignment alone; the grouping is an earlier entry, so the group still stands and
    // its children return to their places inside it.
    m_pJournal->Undo();
    EXPECT_EQ(pA->GetBoundsRect().left, 2000);
    EXPECT_EQ(pB->GetBoundsRect().left, 3000);
    EXPECT_EQ(pGroup->GetBoundsRect().left, 2000);
}

TEST_F(SelectCommandsTest, OneStepForwardOnTheTopmostObjectStillWritesItsRecord)
{
    AddBox({0, 0, 100, 100});
    CBoxObj* pTop = AddBox({200, 0, 300, 100});
    ASSERT_EQ(Page()->GetObjectAt(1), pTop);
    m_pSelect->Select(pTop);
    m_pSelect->ArrangeStep(/*bBackward=*/FALSE);
    // The boxes were added without entries, so index 0 means that the step forward wrote the first
    // one, although the object had nowhere to go.
    ASSERT_EQ(m_pJournal->GetUndoIndex(), 0);
    EXPECT_EQ(Page()->GetObjectAt(1), pTop);

    // The entry ends with the object's id, the code and its layer before the change.
    CObselMemFile* pStream = m_pJournal->GetCurrentStream();
    const ULONGLONG nEnd = pStream->GetPosition();
    // The tail is a LONG, a WORD and a LONG: 4 + 2 + 4 = 10 bytes back from the end of the entry.
    pStream->SeekTo(nEnd - 10);
    CEasyFile* pFile = m_pJournal->GetCurrentFile();
    EXPECT_EQ(pFile->ReadLong(), pTop->GetObjectId());
    EXPECT_EQ(pFile->ReadWord(), kZOrderLayerUp);
    EXPECT_EQ(pFile->ReadLong(), 1);
    // Leaves the stream at the end of the entry even if a read above fell short, since the next
    // command adds its own entry to the journal.
    pStream->SeekTo(nEnd);

    m_pSelect->SendToBack();
    EXPECT_EQ(Page()->GetObjectAt(0), pTop);
    // Takes back the move to the back alone, from index 0 to 1.
    m_pJournal->Undo();
    EXPECT_EQ(Page()->GetObjectAt(1), pTop);
}

TEST_F(SelectCommandsTest, AGroupSavedAndReopenedKeepsItsChildrenCapabilitiesAndLengths)
{
    CBoxObj* pA = AddBox({100, 100, 900, 700}, 0x1FF);
    CBoxObj* pB = AddBox({1000, 300, 2000, 900}, 0x0F5);
    m_pSelect->Select(pA);
    m_pSelect->Select(pB);
    m_pSelect->GroupSelection();
    ASSERT_EQ(Page()->GetObjectCount(), 1);
    auto* pGroup = dynamic_cast<CGroupObj*>(Page()->GetObjectAt(0));
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(m_pSelect->GetPrimary(), pGroup);
    // A group can do no more than each of its children allows. The two boxes alone leave 0x1FF &
    // 0x0F5 = 0x0F5, and the group's own initial set may narrow that further.
    const UINT nCaps = kGroupCapsInitial & 0x1FFu & 0x0F5u;
    EXPECT_EQ(pGroup->GetCapabilities(), nCaps);

    CScratchFolder scratch;
    const CString strPath = scratch.Wide("grouped.lmd");
    ASSERT_TRUE(SaveDocumentFile(*m_pDoc->GetDocData(), strPath, EmbeddedFileSave::Every));
    std::ifstream in(lumora::NativePath(strPath), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    const std::vector<BYTE> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file is read into a second document, so nothing checked below can come from the objects
    // still in memory.
    CQLDoc reopenedDoc;
    CDocData reopened(&reopenedDoc);
    ASSERT_TRUE(reopened.InitNewDocument());
    ASSERT_TRUE(OpenDocumentImage(reopened, image.data(), static_cast<UINT>(image.size())));
    auto* pSlides = dynamic_cast<CRichTextObj*>(reopened.GetContainer(kContainerSlides));
    ASSERT_NE(pSlides, nullptr);
    ASSERT_EQ(pSlides->GetPage(0)->GetObjectCount(), 1);
    auto* pRead = dynamic_cast<CGroupObj*>(pSlides->GetPage(0)->GetObjectAt(0));
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->GetCapabilities(), nCaps);
    ASSERT_EQ(pRead->GetChildCount(), 2);
    EXPECT_EQ(pRead->GetChild(0)->GetObjectId(), pA->GetObjectId());
    // 2000 is the right edge of pB, so the children have kept their order as well as their bounds.
    EXPECT_EQ(pRead->GetChild(1)->GetBoundsRect().right, 2000);

    // Each child's stored length is the byte count of the child's record.
    const std::vector<BYTE> bytes = StreamOf(pRead);
    // The children follow the group's drawable record and four more bytes. Each has a head of 42
    // bytes, whose last four, at offset 38, hold the length, and then its own record of that
    // length.
    size_t nAt = kDrawableRecordSize + 4;
    for (int i = 0; i < 2; ++i) {
        LONG nLength = 0;
        std::memcpy(&nLength, bytes.data() + nAt + 38, sizeof(nLength));
        EXPECT_EQ(static_cast<size_t>(nLength), StreamOf(pRead->GetChild(i)).size());
        nAt += 42 + static_cast<size_t>(nLength);
    }
    // The walk has to end exactly at the last byte: nothing follows the last child, and no length
    // is too long or too short.
    EXPECT_EQ(nAt, bytes.size());
}

TEST_F(SelectCommandsTest, AGroupWhoseChildLengthPointsPastItsDataOpensAsAStandInOfItsWholeRecord)
{
    CBoxObj* pA = AddBox({100, 100, 900, 700});
    CBoxObj* pB = AddBox({1000, 300, 2000, 900});
    m_pSelect->Select(pA);
    m_pSelect->Select(pB);
    m_pSelect->GroupSelection();
    CScratchFolder scratch;
    const CString strPath = scratch.Wide("damaged.lmd");
    ASSERT_TRUE(SaveDocumentFile(*m_pDoc->GetDocData(), strPath, EmbeddedFileSave::Every));
    std::ifstream in(lumora::NativePath(strPath), std::ios::binary);
    std::vector<BYTE> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    // The first child's head: its type id and bounds, then the second rectangle, id and length.
    std::vector<BYTE> head(2 + 16);
    const WORD wType = kBoxTypeId;
    const LONG anBounds[4] = {100, 100, 900, 700};
    std::memcpy(head.data(), &wType, 2);
    std::memcpy(head.data() + 2, anBounds, 16);
    // Eighteen bytes, the type id followed directly by the four bounds, are enough to find the
    // first child's head in the file image.
    auto it = std::search(image.begin(), image.end(), head.begin(), head.end());
    ASSERT_NE(it, image.end());
    // Still positive as a LONG but far larger than the whole file, so it tests the limit of the
    // data and not the sign.
    const LONG nFarLength = 0x7FFFFFF0;
    // The length stands 2 + 16 + 16 + 4 = 38 bytes into the head, the same offset that the
    // reopening test reads.
    std::memcpy(&*(it + 2 + 16 + 16 + 4), &nFarLength, sizeof(nFarLength));

    CQLDoc reopenedDoc;
    CDocData reopened(&reopenedDoc);
    ASSERT_TRUE(reopened.InitNewDocument());
    // One damaged group must not keep the document from opening.
    ASSERT_TRUE(OpenDocumentImage(reopened, image.data(), static_cast<UINT>(image.size())));
    auto* pSlides = dynamic_cast<CRichTextObj*>(reopened.GetContainer(kContainerSlides));
    ASSERT_EQ(pSlides->GetPage(0)->GetObjectCount(), 1);
    auto* pStandIn = dynamic_cast<CRectObj*>(pSlides->GetPage(0)->GetObjectAt(0));
    ASSERT_NE(pStandIn, nullptr);
    ASSERT_TRUE(pStandIn->HasRawRecord());
    EXPECT_EQ(pStandIn->GetRawRecord().wTypeId, CGroupObj::kTypeId);
}

TEST_F(SelectCommandsTest, UngroupingGivesTheObjectsBackAndDeletingAGroupUndoesWhole)
{
    CBoxObj* pA = AddBox({100, 100, 900, 700});
    CBoxObj* pB = AddBox({1000, 300, 2000, 900});
    // The ids are noted before the delete, because after the undo the objects are looked up on the
    // page again and not through pA and pB.
    const LONG nIdA = pA->GetObjectId();
    const LONG nIdB = pB->GetObjectId();
    m_pSelect->Select(pA);
    m_pSelect->Select(pB);
    m_pSelect->GroupSelection();
    ASSERT_EQ(Page()->GetObjectCount(), 1);

    m_pSelect->DeleteSelection();
    EXPECT_EQ(Page()->GetObjectCount(), 0);
    m_pJournal->Undo();
    ASSERT_EQ(Page()->GetObjectCount(), 1);
    auto* pGroup = dynamic_cast<CGroupObj*>(Page()->GetObjectAt(0));
    ASSERT_NE(pGroup, nullptr);
    ASSERT_EQ(pGroup->GetChildCount(), 2);
    EXPECT_EQ(pGroup->GetChild(1)->GetObjectId(), nIdB);

    // An undo can bring a selection back, so it is cleared first to leave the group as the only
    // object selected.
    m_pSelect->DeselectAll();
    m_pSelect->Select(pGroup);
    m_pSelect->UngroupSelection();
    ASSERT_EQ(Page()->GetObjectCount(), 2);
    // The children return to the page in their old order, pA below pB, and both end up selected.
    EXPECT_EQ(Page()->GetObjectAt(0)->GetObjectId(), nIdA);
    EXPECT_EQ(Page()->GetObjectAt(1)->GetObjectId(), nIdB);
    EXPECT_EQ(m_pSelect->GetSelectedCount(), 2);
}

TEST_F(SelectCommandsTest, DeletingAMasterPlaceholderRecordsItsKindAndUndoRestoresIt)
{
    // The type has to be registered before the delete, so that the registry knows the
    // placeholder's class when the undo needs it.
    m_types.RegisterObject(RUNTIME_CLASS(CPlaceholderBox), kTypeIdTextPlaceholder);
    auto* pMasters = dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kContainerSlideMasters));
    ASSERT_NE(pMasters, nullptr);
    pMasters->InsertEmptyPage(-1);
    pMasters->SetCurPageIndex(0);
    // The view takes its page container from the document's current kind, so this switch is what
    // makes the tool work on the masters.
    m_pDoc->SetCurrentKind(kContainerSlideMasters);
    ASSERT_EQ(m_pView->GetPageContainer(), pMasters);
    auto* pPlaceholder = new CPlaceholderBox;
    pPlaceholder->SetDocument(m_pDoc);
    // This object is built by hand and not by AddBox, so its document, id, page and parent are all
    // set here before it is inserted.
    pPlaceholder->SetObjectIdDirect(4242);
    pPlaceholder->SetBounds(100, 100, 900, 400);
    pPlaceholder->SetPageIndex(0);
    pPlaceholder->SetParent(pMasters);
    ASSERT_TRUE(pMasters->InsertObject(pPlaceholder));
    // The flag marks a placeholder as removed: it is clear while the date placeholder stands, set
    // by the delete and clear again after the undo.
    ASSERT_EQ(pMasters->TestMasterItemFlag(kPlaceholderDate), 0);

    m_pSelect->Select(pPlaceholder);
    EXPECT_EQ(m_pSelect->DeleteSelection(), 1);
    EXPECT_NE(pMasters->TestMasterItemFlag(kPlaceholderDate), 0);
    EXPECT_EQ(pMasters->GetPage(0)->GetObjectCount(), 1);
    m_pJournal->Undo();
    EXPECT_EQ(pMasters->TestMasterItemFlag(kPlaceholderDate), 0);
    // Returns the document to the slides, the kind that the base fixture's page belongs to.
    m_pDoc->SetCurrentKind(kContainerSlides);
}

TEST_F(SelectCommandsTest, DeletingWithThePrimaryInTheTextFlowOnlyClearsTheSelection)
{
    CBoxObj* pBox = AddBox({100, 100, 900, 700});
    pBox->ModifyFlags(kObjStateInTextFlow, kObjStateInTextFlow);
    m_pSelect->Select(pBox);
    // The command reports 1 although the box stays on the page, so the result does not tell a
    // caller that something was deleted.
    EXPECT_EQ(m_pSelect->DeleteSelection(), 1);
    EXPECT_EQ(Page()->GetObjectCount(), 1);
    EXPECT_EQ(m_pSelect->GetSelectedCount(), 0);
    EXPECT_FALSE(m_pJournal->CanUndo());
}

TEST_F(SelectCommandsTest, TheCustomPathPopupGoesIntoTheFourthSubmenuBeforeItsLastItem)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // Each submenu gets two items. The fourth, with i = 3, holds 103 and 203, so the new popup
    // belongs at index 1 and 203 moves to index 2.
    for (int i = 0; i < 4; ++i) {
        HMENU hSub = ::CreatePopupMenu();
        ::AppendMenuW(hSub, MF_STRING, 100 + i, u"a");
        ::AppendMenuW(hSub, MF_STRING, 200 + i, u"b");
        // Once attached, a submenu belongs to the menu and is destroyed with it.
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), u"sub");
    }
    m_pSelect->AddObjectActionMenus(&menu);
    EXPECT_EQ(menu.GetMenuItemCount(), 4u);
    HMENU hFourth = ::GetSubMenu(menu.m_hMenu, 3);
    ASSERT_EQ(::GetMenuItemCount(hFourth), 3);
    HMENU hPath = ::GetSubMenu(hFourth, 1);
    ASSERT_NE(hPath, nullptr);
    EXPECT_EQ(::GetMenuItemID(hPath, 0), 36653u);
    EXPECT_EQ(::GetMenuItemID(hPath, 3), 36656u);
    EXPECT_EQ(::GetMenuItemID(hFourth, 2), 203u);
}

} // namespace select_commands_test
