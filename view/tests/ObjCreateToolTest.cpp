#include "view/ObjCreateTool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/ImportFormatVersion.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "framework/tests/TypeRegistryScope.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "view/ClipboardFormats.h"
#include "view/SelectTool.h"
#include "view/SelectToolSites.h"
#include "view/tests/JournalledPageFixture.h"
#include "view/tests/ObjCreateToolTestObjects.h"
#include "view/tests/QLViewFixture.h"

namespace create_tool_test {

using create_test::CBoxObj;
using create_test::kBoxTypeId;
using create_test::kTableTypeId;

// A text on the page that takes objects at its caret and owns them.
class CReceivingText : public CBoxObj {
public:
    // Objects taken at the caret never enter the page's own list, so they are destroyed here,
    // together with the text that holds them.
    ~CReceivingText() override
    {
        for (CDrawableObj* pObject : arrInserted)
            DestroyDrawableObject(pObject);
    }
    // The insert message carries the new object in lParam. The text becomes its parent, keeps it
    // and answers 1; every other message goes on to the box.
    LONG OnObjectMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        if (nMessage != kObjMsgInsertAtCaret)
            return CBoxObj::OnObjectMessage(nMessage, wParam, lParam);
        auto* pObject = reinterpret_cast<CDrawableObj*>(lParam);
        pObject->SetParent(this);
        arrInserted.push_back(pObject);
        return 1;
    }
    std::vector<CDrawableObj*> arrInserted;   // owned
};

// A geometry board stand-in: a box under the board's type id.
class CBoardBox : public CBoxObj {
    DECLARE_DYNCREATE(CBoardBox)

public:
    WORD GetTypeId() const override { return 10000; }
};

IMPLEMENT_DYNCREATE(CBoardBox, CBoxObj)

// Boards whose frame flag the test sets, and the merges the selection asks for.
class CBoardSites : public CCreateBoardSite, public CSelectBoardSite {
public:
    CBoardSites()
    {
        SetCreateBoardSite(this);
        SetSelectBoardSite(this);
    }
    ~CBoardSites() override
    {
        SetCreateBoardSite(nullptr);
        SetSelectBoardSite(nullptr);
    }
    // While pFramed is null no existing board counts as framed, which lets a test draw its first
    // board before it chooses the framed one.
    BOOL HasFrameFlag(CDrawableObj* pBoard) override { return pBoard == pFramed ? TRUE : FALSE; }
    // Only records the request: the boards stay on the page, so object counts don't drop after a
    // merge.
    void MergeBoards(const std::vector<CDrawableObj*>& arrBoards) override { arrMerged = arrBoards; }

    CDrawableObj* pFramed = nullptr;
    std::vector<CDrawableObj*> arrMerged;
};

// An editing view whose creation tool is the tool under test, with a journal.
class ObjCreateToolTest : public qlview_test::JournalledPageTest {
protected:
    // The base set-up comes first because the view it provides is used below. Both commands map to
    // the same box type, so a test can tell which command is armed while the type stays the same.
    // The refusal count is static and outlives a test, hence the reset.
    void SetUp() override
    {
        JournalledPageTest::SetUp();
        m_types.RegisterCommand(ID_CREATE_LINE, kBoxTypeId);
        m_types.RegisterCommand(ID_CREATE_SEGMENT_THROUGH_POINTS, kBoxTypeId);
        m_pTool = m_pView->GetCreateTool();
        CBoxObj::s_nRefusedCompletions = 0;
    }
    // The selection tool is made current while the view still exists, so the base teardown has to
    // come last.
    void TearDown() override
    {
        m_pView->SetCurrentTool(m_pView->GetSelectTool(), 0);
        JournalledPageTest::TearDown();
    }

    // The point is taken by value because the view converts it in place; the caller's device point
    // stays as it was.
    POINT Logical(POINT ptDevice) const
    {
        m_pView->DeviceToLogicalPoints(&ptDevice, 1);
        return ptDevice;
    }
    CPageInfo* Page() const { return Slides()->GetPage(m_pView->GetCurrentPageIndex()); }
    int ObjectCount() const { return Page()->GetObjectCount(); }
    // Press, one move to the midpoint, one to the end, then release, all in device coordinates.
    // From (200,150) to (100,100) the midpoint is (150,125). A failed press assertion returns from
    // this helper only, so the calling test carries on with its own checks.
    void Drag(POINT ptFrom, POINT ptTo)
    {
        ASSERT_EQ(m_pTool->OnLButtonDown(0, ptFrom.x, ptFrom.y), 1);
        m_pTool->OnMouseMove(0, (ptFrom.x + ptTo.x) / 2, (ptFrom.y + ptTo.y) / 2);
        m_pTool->OnMouseMove(0, ptTo.x, ptTo.y);
        m_pTool->OnLButtonUp(0, ptTo.x, ptTo.y);
    }

    CObjCreateTool* m_pTool = nullptr;
};

TEST_F(ObjCreateToolTest, APressWithNothingArmedAnswersZeroAndCreatesNothing)
{
    // The tool is made current directly instead of through ArmTool, so it receives the press with
    // no type to create.
    m_pView->SetCurrentTool(m_pTool, 0);
    const int nBefore = ObjectCount();
    EXPECT_EQ(m_pTool->OnLButtonDown(0, 100, 100), 0);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(ObjectCount(), nBefore);
    EXPECT_FALSE(m_pJournal->CanUndo());
}

TEST_F(ObjCreateToolTest, ADragCreatesTheArmedObjectWithOneInsertEntryAndSelectsIt)
{
    m_pView->ArmTool(kBoxTypeId, -1, FALSE);
    ASSERT_EQ(m_pView->GetCurrentTool(), m_pTool);
    const int nBefore = ObjectCount();
    // The drag runs up and to the left on purpose: the release point, not the press point, must
    // become the top left corner of the finished box.
    Drag({200, 150}, {100, 100});
    ASSERT_EQ(ObjectCount(), nBefore + 1);
    CDrawableObj* pBox = Page()->GetObjectAt(ObjectCount() - 1);
    EXPECT_EQ(pBox->GetTypeId(), kBoxTypeId);
    const POINT ptTopLeft = Logical({100, 100});
    EXPECT_EQ(pBox->GetBoundsRect().left, ptTopLeft.x);
    EXPECT_EQ(pBox->GetBoundsRect().top, ptTopLeft.y);
    EXPECT_EQ(m_pView->GetCurrentTool(), m_pView->GetSelectTool());
    ASSERT_EQ(m_pView->GetSelectTool()->GetSelectedCount(), 1);
    EXPECT_EQ(m_pView->GetSelectTool()->GetPrimary(), pBox);
    // The journal starts empty, so index 0 stands for a single entry; the undo and redo below then
    // remove and restore the whole box.
    EXPECT_EQ(m_pJournal->GetUndoIndex(), 0);
    EXPECT_EQ(::GetCapture(), nullptr);

    m_pJournal->Undo();
    EXPECT_EQ(ObjectCount(), nBefore);
    m_pJournal->Redo();
    EXPECT_EQ(ObjectCount(), nBefore + 1);
}

TEST_F(ObjCreateToolTest, ContinuousOperationRearmsTheRepeatableCommandElseTheToolResets)
{
    struct Case {
        BOOL bContinuous;
        int nExpectedCommand;
        BOOL bCreateToolCurrent;
    };
    // Both cases arm the through-points command. Continuous operation must come back with the line
    // command instead of the one that was armed, while single operation ends with -1 and the
    // selection tool.
    const Case kCases[] = {{TRUE, static_cast<int>(ID_CREATE_LINE), TRUE}, {FALSE, -1, FALSE}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.bContinuous ? "continuous" : "single");
        CSelectTool* pSelect = m_pView->GetSelectTool();
        // The setting can only be flipped here, so it is compared first; a blind toggle would give
        // the wrong mode whenever it already matched.
        if (pSelect->IsContinuousOperation() != c.bContinuous)
            pSelect->ToggleContinuousOperation();
        m_pView->ArmTool(kBoxTypeId, static_cast<int>(ID_CREATE_SEGMENT_THROUGH_POINTS), FALSE);
        Drag({100, 100}, {180, 160});
        EXPECT_EQ(m_pTool->GetArmingCommand(), c.nExpectedCommand);
        EXPECT_EQ(m_pView->GetCurrentTool() == m_pTool, c.bCreateToolCurrent);
        EXPECT_EQ(m_pTool->GetArmedType(), c.bCreateToolCurrent ? kBoxTypeId : kCreateTypeNone);
        if (c.bCreateToolCurrent) {
            // After re-arming, the press point is where the last drag was released, (180,160), and
            // not where it began, (100,100).
            EXPECT_EQ(m_pTool->GetPressPoint().x, Logical({180, 160}).x);
            m_pView->ArmTool(kCreateTypeNone, -1, FALSE);
        }
    }
}

TEST_F(ObjCreateToolTest, ABezierClickGetsItsCreationDragFiftyUnitsRightAndDown)
{
    m_pView->ArmTool(kBoxTypeId, -1, FALSE);
    create_test::CRecordingElement bezier;
    m_pTool->SetBezier(&bezier);
    const int nBefore = ObjectCount();
    EXPECT_EQ(m_pTool->OnLButtonDown(4, 120, 90), 1);
    const POINT pt = Logical({120, 90});
    // The 50 units are added after the conversion to logical coordinates, so they don't depend on
    // the view's scale. The flag value 4 must reach both calls unchanged.
    const std::vector<std::string> kExpected = {
        "begin 4 " + std::to_string(pt.x) + "," + std::to_string(pt.y),
        "drag 4 " + std::to_string(pt.x + 50) + "," + std::to_string(pt.y + 50)};
    EXPECT_EQ(bezier.arrCalls, kExpected);
    EXPECT_EQ(ObjectCount(), nBefore);
    // The element is a local of this test, so the tool has to let go of it before it goes out of
    // scope.
    m_pTool->SetBezier(nullptr);
}

TEST_F(ObjCreateToolTest, ATableDraggedRightToLeftLandsAtThePressPointWithOneInsertEntry)
{
    create_test::CTestTableSite tables;
    m_pView->ArmTool(kTableTypeId, -1, FALSE);
    m_pTool->SetMode(kCreateModeTable);
    m_pTool->GetTableCreate()->nRows = 2;
    m_pTool->GetTableCreate()->nColumns = 3;
    const int nBefore = ObjectCount();
    // The press at x 300 lies to the right of the release at x 100. A box would start at the
    // release side, but the table's left edge is expected at the press.
    Drag({300, 120}, {100, 200});
    ASSERT_EQ(ObjectCount(), nBefore + 1);
    CDrawableObj* pTable = Page()->GetObjectAt(ObjectCount() - 1);
    EXPECT_EQ(pTable->GetTypeId(), kTableTypeId);
    const POINT ptPress = Logical({300, 120});
    EXPECT_EQ(pTable->GetBoundsRect().left, ptPress.x);
    EXPECT_EQ(pTable->GetBoundsRect().top, ptPress.y);
    // A reversed drag has no width of its own: the table takes three quarters of the page.
    ASSERT_EQ(tables.arrWidths.size(), 1u);
    EXPECT_GT(tables.arrWidths[0], 0);
    EXPECT_EQ(m_pJournal->GetUndoIndex(), 0);
    EXPECT_EQ(m_pView->GetSelectTool()->GetPrimary(), pTable);
    // Table mode lasts for one table only; the tool is back in normal mode once it has been
    // placed.
    EXPECT_EQ(m_pTool->GetMode(), kCreateModeNormal);
    EXPECT_EQ(m_pView->GetCurrentTool(), m_pView->GetSelectTool());
    m_pJournal->Undo();
    EXPECT_EQ(ObjectCount(), nBefore);
}

TEST_F(ObjCreateToolTest, EscapeDisarmsWhenNothingIsDrawnAndReachesTheObjectOtherwise)
{
    m_pView->ArmTool(kBoxTypeId, 32861, FALSE);
    EXPECT_EQ(m_pTool->OnKeyDown(VK_ESCAPE, 1, 0), 1);
    EXPECT_EQ(m_pTool->GetArmedType(), kCreateTypeNone);
    EXPECT_EQ(m_pTool->GetArmingCommand(), -1);
    EXPECT_EQ(m_pView->GetCurrentTool(), m_pView->GetSelectTool());

    // With an object in progress the key is still answered with 1, but the tool stays current and
    // armed. It takes Cancel to return to the selection tool.
    m_pView->ArmTool(kBoxTypeId, 32861, FALSE);
    ASSERT_EQ(m_pTool->OnLButtonDown(0, 100, 100), 1);
    ASSERT_NE(m_pTool->GetObjectBeingDrawn(), nullptr);
    EXPECT_EQ(m_pTool->OnKeyDown(VK_ESCAPE, 1, 0), 1);
    EXPECT_EQ(m_pView->GetCurrentTool(), m_pTool);
    EXPECT_EQ(m_pTool->GetArmedType(), kBoxTypeId);
    m_pTool->Cancel();
    EXPECT_EQ(m_pView->GetCurrentTool(), m_pView->GetSelectTool());
}

TEST_F(ObjCreateToolTest, ARightClickEndsAPointByPointObjectOnlyWhenItSaysItIsComplete)
{
    // The box refuses its first completion and accepts the second, so the first right click must
    // leave it in progress and off the page, and the second must insert it.
    CBoxObj::s_nRefusedCompletions = 1;
    m_pView->ArmTool(kBoxTypeId, -1, FALSE);
    const int nBefore = ObjectCount();
    ASSERT_EQ(m_pTool->OnLButtonDown(0, 100, 100), 1);
    m_pTool->OnMouseMove(0, 150, 140);
    EXPECT_EQ(m_pTool->OnRButtonDown(0, 150, 140), 1);
    EXPECT_NE(m_pTool->GetObjectBeingDrawn(), nullptr);
    EXPECT_EQ(ObjectCount(), nBefore);
    EXPECT_EQ(m_pTool->OnRButtonDown(0, 160, 150), 1);
    EXPECT_EQ(m_pTool->GetObjectBeingDrawn(), nullptr);
    EXPECT_EQ(ObjectCount(), nBefore + 1);
    EXPECT_EQ(m_pJournal->GetUndoIndex(), 0);
    EXPECT_EQ(m_pView->GetCurrentTool(), m_pView->GetSelectTool());
}

TEST_F(ObjCreateToolTest, ImmediateCreationGoesToTheTextsCaretAndSelectsTheTopLevelObject)
{
    auto* pText = new CReceivingText;
    pText->SetDocument(m_pDoc);
    pText->SetPageIndex(0);
    pText->SetParent(Slides());
    ASSERT_TRUE(Slides()->InsertObject(pText));
    const int nBefore = ObjectCount();
    m_pView->ArmTool(kBoxTypeId, -1, FALSE);
    CDrawableObj* pObject = m_pTool->CreateNow(pText);
    ASSERT_NE(pObject, nullptr);
    ASSERT_EQ(pText->arrInserted.size(), 1u);
    EXPECT_EQ(pText->arrInserted[0], pObject);
    // The page count stays the same because the new box went into the text. The box is marked
    // selected, yet the selection tool holds the text, its top-level parent.
    EXPECT_EQ(ObjectCount(), nBefore);
    EXPECT_TRUE(pObject->IsSelected());
    EXPECT_EQ(m_pTool->GetArmedType(), kCreateTypeNone);
    EXPECT_EQ(m_pView->GetCurrentTool(), m_pView->GetSelectTool());
    ASSERT_EQ(m_pView->GetSelectTool()->GetSelectedCount(), 1);
    EXPECT_EQ(m_pView->GetSelectTool()->GetPrimary(), pText);
}

TEST_F(ObjCreateToolTest, ABoardDrawnOverAFramedBoardIsMergedIntoIt)
{
    m_types.RegisterObject(RUNTIME_CLASS(CBoardBox), 10000);
    CBoardSites boards;
    m_pView->ArmTool(10000, -1, FALSE);
    Drag({100, 100}, {200, 180});
    ASSERT_EQ(ObjectCount(), 1);
    CDrawableObj* pOld = Page()->GetObjectAt(0);
    // The first board is framed only after it is drawn, and it is still the primary selection when
    // the second, overlapping board is started.
    boards.pFramed = pOld;
    ASSERT_EQ(m_pView->GetSelectTool()->GetPrimary(), pOld);

    m_pView->ArmTool(10000, -1, FALSE);
    Drag({150, 150}, {260, 220});
    ASSERT_EQ(ObjectCount(), 2);
    CDrawableObj* pNew = Page()->GetObjectAt(1);
    // The new board comes first in the list and the framed one second.
    ASSERT_EQ(boards.arrMerged.size(), 2u);
    EXPECT_EQ(boards.arrMerged[0], pNew);
    EXPECT_EQ(boards.arrMerged[1], pOld);

    // A board drawn apart from the framed one stays on its own.
    boards.arrMerged.clear();
    // The old board is selected again so that only the position differs from the merging case:
    // (400,300) to (450,340) doesn't touch (100,100) to (200,180).
    m_pView->GetSelectTool()->DeselectAll();
    m_pView->GetSelectTool()->Select(pOld);
    m_pView->ArmTool(10000, -1, FALSE);
    Drag({400, 300}, {450, 340});
    EXPECT_TRUE(boards.arrMerged.empty());
    EXPECT_EQ(m_pView->GetSelectTool()->GetSelectedCount(), 1);
}

TEST_F(ObjCreateToolTest, AFactoryRefusalEndsThePressWithoutCapture)
{
    constexpr WORD kUnregisteredType = 61299;
    m_pView->ArmTool(kUnregisteredType, -1, FALSE);
    // The press is answered with 0 and must not keep the mouse captured, since there is no object
    // to receive the moves that would follow.
    EXPECT_EQ(m_pTool->OnLButtonDown(0, 100, 100), 0);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(m_pTool->GetObjectBeingDrawn(), nullptr);
    EXPECT_EQ(m_pTool->CreateNow(nullptr), nullptr);
    EXPECT_EQ(m_pView->GetCurrentTool(), m_pView->GetSelectTool());
}

TEST_F(ObjCreateToolTest, ElementsOnExistingPointsShowTheirCursorAndEveryOtherCreationTheCreateCursor)
{
    struct Case {
        WORD wType;
        int nMode;
        UINT nCursor;
    };
    // The type alone doesn't decide: 10102 shows the on-points cursor in normal mode, but the
    // plain creation cursor in table and library item mode.
    const Case kCases[] = {
        {10102, kCreateModeNormal, IDC_CREATE_ON_POINTS}, {10601, kCreateModeNormal, IDC_CREATE_ON_POINTS},
        {10306, kCreateModeNormal, IDC_CREATE_ON_POINTS}, {10101, kCreateModeNormal, IDC_CREATE},
        {kBoxTypeId, kCreateModeNormal, IDC_CREATE},      {10102, kCreateModeTable, IDC_CREATE},
        {10102, kCreateModeLibraryItem, IDC_CREATE},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.wType);
        m_pView->ArmTool(c.wType, -1, FALSE);
        m_pTool->SetMode(c.nMode);
        POINT pt = {10, 10};
        EXPECT_EQ(m_pTool->OnSetCursor(&pt), 1);
        EXPECT_EQ(m_pTool->GetLastCursorId(), c.nCursor);
    }
    m_pView->ArmTool(kCreateTypeNone, -1, FALSE);
}

} // namespace create_tool_test
