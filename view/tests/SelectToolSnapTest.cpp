// The selection tool's snapping on the view's page: an attach target wins, constructions are
// offered only while the creation tool makes a point, a line, a divided segment or a circle,
// and elements of the page's boards are found by id.

#include <gtest/gtest.h>

#include <utility>

#include "Pg/PgCreateParams.h"
#include "Pg/PgDepend2PtLineIF.h"
#include "Pg/PgPointIF.h"
#include "Pg/PgSnapSite.h"
#include "framework/tests/TypeRegistryScope.h"
#include "view/SelectTool.h"
#include "view/tests/QLViewEditCommandsFixture.h"

namespace select_tool_snap_test {

using qlview_edit_commands_test::EditCommandsTest;

constexpr WORD kCreateFreeLine = 10201;
constexpr WORD kCreateText = 4000;

class SelectToolSnapTest : public EditCommandsTest {
protected:
    void SetUp() override
    {
        EditCommandsTest::SetUp();
        for (CRuntimeClass* pClass : {RUNTIME_CLASS(CPgPointIFBase), RUNTIME_CLASS(CPgPointIF), RUNTIME_CLASS(CPgLineIFBase),
                                      RUNTIME_CLASS(CPgDepend2PtLineIF)}) {
            auto* pImpl = static_cast<CPgInterface*>(pClass->CreateObject());
            m_types.RegisterObject(pClass, static_cast<WORD>(pImpl->GetTypeId()));
            delete pImpl;
        }
        m_pBoard = AddBoard({});
    }
    CPgBase* Point(POINT pt)
    {
        CPgBase* pHandle = CreatePgObject(CPgPointIF::kTypeId, 0, m_pDoc, m_pBoard);
        static_cast<CPgPointIF*>(pHandle->GetImpl())->SetPos(pt.x, pt.y);
        m_pBoard->AppendElement(pHandle);
        return pHandle;
    }
    CPgBase* Segment(CPgBase* pA, CPgBase* pB)
    {
        CPtrArray parents;
        parents.Add(pA);
        parents.Add(pB);
        PgCreateParams params;
        params.wImplClass = CPgDepend2PtLineIF::kTypeId;
        params.pParents = &parents;
        CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, m_pDoc, m_pBoard);
        m_pBoard->AppendElement(pHandle);
        return pHandle;
    }

    CTypeRegistryScope m_types;
    CPgCollect* m_pBoard = nullptr;
};

TEST_F(SelectToolSnapTest, ConstructionsAreOfferedOnlyToTheArmedCreationToolAndAPointWinsOverThem)
{
    CPgBase* pA = Point(POINT{1000, 1000});
    CPgBase* pB = Point(POINT{3000, 1000});
    CPgBase* pLine = Segment(pA, pB);
    CSelectTool* pTool = m_pView->GetSelectTool();
    struct ArmCase {
        WORD wArmed;
        int nKind;
    };
    static const ArmCase kCases[] = {{kCreateTypeNone, 0}, {kCreateText, 0}, {kCreateFreeLine, kSnapLineMidpoint}};
    for (const ArmCase& c : kCases) {
        SCOPED_TRACE(c.wArmed);
        m_pView->ArmTool(c.wArmed, -1, FALSE);
        POINT pt = {2010, 1010};
        SnapResult result;
        EXPECT_EQ(pTool->SnapToConnectionPoint(0, nullptr, 1, &pt, 0, &result), nullptr);
        EXPECT_EQ(result.nKind, c.nKind);
        if (c.nKind != 0) {
            EXPECT_EQ(result.pTarget, pLine);
            EXPECT_EQ(result.x, 2000);
            EXPECT_EQ(result.y, 1000);
        }
    }
    // A point under the pointer is the target, whatever the construction.
    POINT ptOnA = {1005, 1000};
    SnapResult onA;
    EXPECT_EQ(pTool->SnapToConnectionPoint(0, nullptr, 1, &ptOnA, 0, &onA), pA);
    EXPECT_EQ(onA.nKind, kSnapOnPoint);
    m_pView->ArmTool(kCreateTypeNone, -1, FALSE);

    EXPECT_EQ(pTool->FindGeometryElement(pB->GetObjectId(), 0), pB);
    EXPECT_EQ(pTool->FindGeometryElement(987654, 0), nullptr);
    EXPECT_EQ(pTool->FindGeometryElement(pB->GetObjectId(), 1), nullptr) << "the board stands on page 0";
}

TEST_F(SelectToolSnapTest, TheActiveSelectionToolIsTheGeometrysSnapSiteAndCollectsMovedElements)
{
    m_pView->GetSelectTool()->BindViewLink();
    CPgSnapSite* pSite = GetPgSnapSite();
    ASSERT_NE(pSite, nullptr);
    CPgBase* pA = Point(POINT{1000, 1000});
    EXPECT_EQ(pSite->FindGeometryElement(pA->GetObjectId(), 0), pA);
    m_pView->GetSelectTool()->GetMovedElements().clear();
    pSite->AddMovedElement(pA);
    ASSERT_EQ(m_pView->GetSelectTool()->GetMovedElements().size(), 1u);
    EXPECT_EQ(m_pView->GetSelectTool()->GetMovedElements().front(), pA);
    m_pView->GetSelectTool()->GetMovedElements().clear();
}

} // namespace select_tool_snap_test

namespace select_tool_snap_test {

// Each of the link line's five commands arms its creation with the shape it names.
TEST_F(SelectToolSnapTest, EachLinkLineCommandArmsItsShape)
{
    static const std::pair<UINT, LONG> kCommands[] = {{32873, 0}, {32872, 1}, {32871, 2}, {33305, 3}, {33304, 4}};
    for (const auto& [nCommand, nKind] : kCommands) {
        SCOPED_TRACE(nCommand);
        m_pView->RunCreationCommand(nCommand);
        EXPECT_EQ(m_pView->GetCreateTool()->GetArmedType(), 11010);
        EXPECT_EQ(m_pView->GetCreateTool()->GetGeometryRecord().anOptions[0], nKind);
    }
    m_pView->ArmTool(kCreateTypeNone, -1, FALSE);
}

} // namespace select_tool_snap_test
