#include "view/ObjCreateTool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/ImportFormatVersion.h"
#include "framework/UndoRedo.h"
#include "framework/tests/TypeRegistryScope.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "view/ClipboardFormats.h"
#include "view/SelectTool.h"
#include "view/tests/ObjCreateToolTestObjects.h"
#include "view/tests/QLViewFixture.h"

namespace create_tool_test {

using create_test::CBoxObj;
using create_test::kBoxTypeId;
using create_test::kTableTypeId;

// An editing view whose creation tool is the tool under test, with a journal.
class ObjCreateToolTest : public qlview_test::QLViewTest {
protected:
    void SetUp() override
    {
        QLViewTest::SetUp();
        Slides()->InsertEmptyPage(-1);
        Slides()->SetCurPageIndex(0);
        create_test::RegisterTestTypes(m_types);
        m_types.RegisterCommand(ID_CREATE_LINE, kBoxTypeId);
        m_types.RegisterCommand(ID_CREATE_SEGMENT_THROUGH_POINTS, kBoxTypeId);
        m_pSite = std::make_unique<qlview_test::CTestUndoSite>(m_pDoc, m_pView);
        m_pJournal = std::make_unique<CUndoRedo>(m_pSite.get(), m_pDoc);
        m_pView->SetCurrentTool(m_pView->GetSelectTool(), 0);
        m_pTool = m_pView->GetCreateTool();
        CBoxObj::s_nRefusedCompletions = 0;
    }
    void TearDown() override
    {
        m_pView->SetCurrentTool(m_pView->GetSelectTool(), 0);
        m_pJournal.reset();
        QLViewTest::TearDown();
    }

    POINT Logical(POINT ptDevice) const
    {
        m_pView->DeviceToLogicalPoints(&ptDevice, 1);
        return ptDevice;
    }
    CPageInfo* Page() const { return Slides()->GetPage(m_pView->GetCurrentPageIndex()); }
    int ObjectCount() const { return Page()->GetObjectCount(); }
    void Drag(POINT ptFrom, POINT ptTo)
    {
        ASSERT_EQ(m_pTool->OnLButtonDown(0, ptFrom.x, ptFrom.y), 1);
        m_pTool->OnMouseMove(0, (ptFrom.x + ptTo.x) / 2, (ptFrom.y + ptTo.y) / 2);
        m_pTool->OnMouseMove(0, ptTo.x, ptTo.y);
        m_pTool->OnLButtonUp(0, ptTo.x, ptTo.y);
    }

    CTypeRegistryScope m_types;
    std::unique_ptr<qlview_test::CTestUndoSite> m_pSite;
    std::unique_ptr<CUndoRedo> m_pJournal;
    CObjCreateTool* m_pTool = nullptr;
};

TEST_F(ObjCreateToolTest, APressWithNothingArmedAnswersZeroAndCreatesNothing)
{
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
    const Case kCases[] = {{TRUE, static_cast<int>(ID_CREATE_LINE), TRUE}, {FALSE, -1, FALSE}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.bContinuous ? "continuous" : "single");
        CSelectTool* pSelect = m_pView->GetSelectTool();
        if (pSelect->IsContinuousOperation() != c.bContinuous)
            pSelect->ToggleContinuousOperation();
        m_pView->ArmTool(kBoxTypeId, static_cast<int>(ID_CREATE_SEGMENT_THROUGH_POINTS), FALSE);
        Drag({100, 100}, {180, 160});
        EXPECT_EQ(m_pTool->GetArmingCommand(), c.nExpectedCommand);
        EXPECT_EQ(m_pView->GetCurrentTool() == m_pTool, c.bCreateToolCurrent);
        EXPECT_EQ(m_pTool->GetArmedType(), c.bCreateToolCurrent ? kBoxTypeId : kCreateTypeNone);
        if (c.bCreateToolCurrent) {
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
    const std::vector<std::string> kExpected = {
        "begin 4 " + std::to_string(pt.x) + "," + std::to_string(pt.y),
        "drag 4 " + std::to_string(pt.x + 50) + "," + std::to_string(pt.y + 50)};
    EXPECT_EQ(bezier.arrCalls, kExpected);
    EXPECT_EQ(ObjectCount(), nBefore);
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

TEST_F(ObjCreateToolTest, AFactoryRefusalEndsThePressWithoutCapture)
{
    constexpr WORD kUnregisteredType = 61299;
    m_pView->ArmTool(kUnregisteredType, -1, FALSE);
    EXPECT_EQ(m_pTool->OnLButtonDown(0, 100, 100), 0);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(m_pTool->GetObjectBeingDrawn(), nullptr);
    EXPECT_EQ(m_pTool->CreateNow(nullptr), nullptr);
    EXPECT_EQ(m_pView->GetCurrentTool(), m_pView->GetSelectTool());
}

} // namespace create_tool_test
