// The creation tool drawing chemical bonds: a bond started on an atom of a structure on the
// page snaps to it and the two structures become one, in one undo step.

#include <gtest/gtest.h>

#include "chemistry/structures/CDBondIF.h"
#include "chemistry/structures/CDCollect.h"
#include "chemistry/structures/CDPointIF.h"
#include "framework/UndoRedo.h"
#include "graphics/SmallObjectDialogs.h"
#include "platform/host/HeadlessHost.h"
#include "slides/RichTextObj.h"
#include "view/ObjCreateTool.h"
#include "view/ObjCreateToolSites.h"
#include "view/QLViewEditCommands.h"
#include "view/QLViewSites.h"
#include "view/SelectTool.h"
#include "view/tests/JournalledPageFixture.h"
#include "view/tests/QLViewFormatFixture.h"

namespace create_structure_test {

class ObjCreateToolStructureTest : public qlview_test::JournalledPageTest {
protected:
    CPageInfo* Page() const { return Slides()->GetPage(m_pView->GetCurrentPageIndex()); }
    void DrawBond(POINT ptFrom, POINT ptTo)
    {
        m_pView->ArmTool(kTypeIdChemStructure, -1, FALSE);
        ObjCreateParams& record = m_pView->GetCreateTool()->GetGeometryRecord();
        record.nKind = kTypeIdChemBond;
        record.nClass = kBondSingle;
        CObjCreateTool* pTool = m_pView->GetCreateTool();
        ASSERT_EQ(pTool->OnLButtonDown(0, ptFrom.x, ptFrom.y), 1);
        pTool->OnMouseMove(0, (ptFrom.x + ptTo.x) / 2, (ptFrom.y + ptTo.y) / 2);
        pTool->OnMouseMove(0, ptTo.x, ptTo.y);
        pTool->OnLButtonUp(0, ptTo.x, ptTo.y);
    }
    std::vector<CCDCollect*> Structures() const
    {
        std::vector<CCDCollect*> arr;
        for (int i = 0; i < Page()->GetObjectCount(); ++i) {
            if (auto* pStructure = dynamic_cast<CCDCollect*>(Page()->GetObjectAt(i)))
                arr.push_back(pStructure);
        }
        return arr;
    }
    static int CountOf(const CCDCollect* pStructure, WORD wType)
    {
        int n = 0;
        for (const CCDBase* pElement : pStructure->Elements())
            n += pElement->GetClassTypeId() == wType ? 1 : 0;
        return n;
    }
    // Clicks the CH3 label command's label into the page at the point.
    void PlaceLabel(POINT pt)
    {
        constexpr UINT kLabelCH3 = 35237;
        ASSERT_TRUE(CViewEditCommands::RunChemistryCommand(m_pView, kLabelCH3));
        Click(pt);
    }
    void Click(POINT pt)
    {
        CObjectTool* pTool = m_pView->GetCurrentTool();
        pTool->OnLButtonDown(0, pt.x, pt.y);
        pTool->OnLButtonUp(0, pt.x, pt.y);
    }
    void DoubleClick(POINT pt)
    {
        Click(pt);
        CObjectTool* pTool = m_pView->GetCurrentTool();
        pTool->OnLButtonDblClk(0, pt.x, pt.y);
        pTool->OnLButtonUp(0, pt.x, pt.y);
    }
};

TEST_F(ObjCreateToolStructureTest, ABondStartedOnAnAtomJoinsItsStructureInOneUndoStep)
{
    DrawBond({100, 100}, {200, 100});
    auto arr = Structures();
    ASSERT_EQ(arr.size(), 1u);
    EXPECT_EQ(CountOf(arr[0], kTypeIdChemAtom), 2);
    EXPECT_EQ(CountOf(arr[0], kTypeIdChemBond), 1);

    // The same press point is the first atom: the new bond snaps to it and merges.
    DrawBond({100, 100}, {100, 200});
    arr = Structures();
    ASSERT_EQ(arr.size(), 1u);
    EXPECT_EQ(CountOf(arr[0], kTypeIdChemAtom), 3);
    EXPECT_EQ(CountOf(arr[0], kTypeIdChemBond), 2);
    EXPECT_EQ(m_pView->GetSelectTool()->GetPrimary(), arr[0]);

    m_pJournal->Undo();
    arr = Structures();
    ASSERT_EQ(arr.size(), 1u);
    EXPECT_EQ(CountOf(arr[0], kTypeIdChemAtom), 2);
    m_pJournal->Redo();
    arr = Structures();
    ASSERT_EQ(arr.size(), 1u);
    EXPECT_EQ(CountOf(arr[0], kTypeIdChemBond), 2);

    // A bond drawn away from every atom stays a structure of its own.
    DrawBond({400, 300}, {500, 300});
    EXPECT_EQ(Structures().size(), 2u);
}

TEST_F(ObjCreateToolStructureTest, ABondEndedOnAnotherStructureJoinsBoth)
{
    DrawBond({100, 100}, {200, 100});
    DrawBond({100, 300}, {200, 300});
    ASSERT_EQ(Structures().size(), 2u);
    // From the first structure's first atom to the second structure's first atom.
    DrawBond({100, 100}, {100, 300});
    const auto arr = Structures();
    ASSERT_EQ(arr.size(), 1u);
    EXPECT_EQ(CountOf(arr[0], kTypeIdChemAtom), 4);
    EXPECT_EQ(CountOf(arr[0], kTypeIdChemBond), 3);
}

TEST_F(ObjCreateToolStructureTest, TheMergeCommandJoinsTheSelectedStructuresInOneUndoStep)
{
    DrawBond({100, 100}, {200, 100});
    DrawBond({100, 300}, {200, 300});
    auto arr = Structures();
    ASSERT_EQ(arr.size(), 2u);
    CSelectTool* pSelect = m_pView->GetSelectTool();
    pSelect->DeselectAll();
    pSelect->Select(arr[0]);
    pSelect->Select(arr[1]);
    ASSERT_TRUE(CViewEditCommands::CanMergeSelection(m_pView));
    CViewEditCommands::MergeSelection(m_pView);
    arr = Structures();
    ASSERT_EQ(arr.size(), 1u);
    EXPECT_EQ(CountOf(arr[0], kTypeIdChemAtom), 4);
    EXPECT_EQ(CountOf(arr[0], kTypeIdChemBond), 2);
    EXPECT_EQ(pSelect->GetPrimary(), arr[0]);

    m_pJournal->Undo();
    EXPECT_EQ(Structures().size(), 2u);
    m_pJournal->Redo();
    EXPECT_EQ(Structures().size(), 1u);
}

// A label placed from the label menu leaves the view with the selection tool, so a double
// click on it (press, release, double click, release, as a mouse gives them) edits it.
TEST_F(ObjCreateToolStructureTest, APlacedLabelIsEditedOnADoubleClick)
{
    constexpr POINT pt = {300, 200};
    PlaceLabel(pt);
    const auto arr = Structures();
    ASSERT_EQ(arr.size(), 1u);
    ASSERT_EQ(CountOf(arr[0], kTypeIdChemLabel), 1);
    ASSERT_EQ(m_pView->GetCurrentTool(), m_pView->GetSelectTool()) << "the label command is done";
    DoubleClick(pt);
    EXPECT_TRUE(arr[0]->IsEditingLabel());
}

// The script commands are offered while a label is edited: subscript is checked after it is
// chosen and chosen again goes back to the normal script.
TEST_F(ObjCreateToolStructureTest, TheScriptCommandsWorkOnTheEditedLabel)
{
    constexpr UINT kSubscript = 35210;
    constexpr UINT kSuperscript = 35211;
    constexpr POINT pt = {300, 200};
    const auto Update = [this](UINT nID) {
        qlview_format_test::CFormatCmdUI ui(nID);
        EXPECT_TRUE(CViewEditCommands::UpdateChemistryCommand(m_pView, &ui));
        return ui;
    };
    PlaceLabel(pt);
    const auto arr = Structures();
    ASSERT_EQ(arr.size(), 1u);
    EXPECT_EQ(Update(kSubscript).nEnabled, 0) << "no label is edited";
    DoubleClick(pt);
    ASSERT_TRUE(arr[0]->IsEditingLabel());
    EXPECT_EQ(Update(kSubscript).nEnabled, 1);
    EXPECT_EQ(Update(kSubscript).nChecked, 0);

    ASSERT_TRUE(CViewEditCommands::RunChemistryCommand(m_pView, kSubscript));
    EXPECT_EQ(GetChemLabelSite()->GetLabelScript(arr[0]), 3);
    EXPECT_EQ(Update(kSubscript).nChecked, 1);
    EXPECT_EQ(Update(kSuperscript).nChecked, 0);
    ASSERT_TRUE(CViewEditCommands::RunChemistryCommand(m_pView, kSubscript));
    EXPECT_EQ(GetChemLabelSite()->GetLabelScript(arr[0]), 1);
    EXPECT_EQ(Update(kSubscript).nChecked, 0);
}

} // namespace create_structure_test

namespace create_structure_test {

HWND FindChild(HWND hParent, UINT nID)
{
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (static_cast<UINT>(::GetDlgCtrlID(h)) == nID)
            return h;
        if (HWND hFound = FindChild(h, nID))
            return hFound;
    }
    return nullptr;
}

// The polygon button asks for the side count in the regular polygon sheet: 8 typed there
// arms a ring of eight, and Cancel leaves the tool unarmed.
TEST_F(ObjCreateToolStructureTest, ThePolygonButtonAsksForTheSidesAndCancelDisarms)
{
    constexpr UINT kPolygon = 35065;
    for (const bool bOk : {true, false}) {
        CHeadlessHost::Get().QueueStep([bOk] {
            HWND hSheet = ::GetActiveWindow();
            HWND hSides = FindChild(hSheet, IDC_POLYGON_SIDES);
            ASSERT_NE(hSides, nullptr) << "the side count page shows";
            WCHAR szText[16] = {};
            ::GetWindowTextW(hSides, szText, 16);
            EXPECT_EQ(CString(szText), CString(u"6"));
            ::SetWindowTextW(hSides, u"8");
            CHeadlessHost::Get().QueueClickCenter(::GetDlgItem(hSheet, bOk ? IDOK : IDCANCEL));
        });
        ASSERT_TRUE(CViewEditCommands::RunChemistryCommand(m_pView, kPolygon));
        EXPECT_EQ(m_pView->IsCreating(kTypeIdChemStructure) != FALSE, bOk);
        if (bOk) {
            EXPECT_EQ(m_pView->GetCreateTool()->GetGeometryRecord().anOptions[0], 8);
            m_pView->SelectCreationCommand(kCreateTypeNone, -1, /*bToggle=*/FALSE);
        }
    }
}

} // namespace create_structure_test

namespace create_structure_test {

// The selection tool finds the atom or the bond of a structure under a point for the creation
// tool: an atom with its position, a bond only when bonds are asked for, nothing off them.
TEST_F(ObjCreateToolStructureTest, TheSelectionToolFindsAStructuresAtomOrBondUnderAPoint)
{
    DrawBond({100, 100}, {300, 100});
    auto arr = Structures();
    ASSERT_EQ(arr.size(), 1u);
    auto logical = [this](POINT pt) {
        m_pView->DeviceToLogicalPoints(&pt, 1);
        return pt;
    };
    CSelectTool* pSelect = m_pView->GetSelectTool();
    const int nPage = m_pView->GetCurrentPageIndex();
    CSelectTool::ChemElementAt found;
    CDocObject* pAtom = pSelect->FindChemElementAt(nPage, 1, logical({100, 100}), &found);
    ASSERT_NE(pAtom, nullptr);
    EXPECT_EQ(static_cast<CCDBase*>(pAtom)->GetClassTypeId(), kTypeIdChemAtom);
    EXPECT_EQ(found.pStructure, arr[0]);
    EXPECT_NEAR(found.pt.x, logical({100, 100}).x, 20);
    std::vector<POINT> arrAtoms;
    for (CCDBase* pElement : arr[0]->Elements()) {
        if (pElement->GetClassTypeId() == kTypeIdChemAtom)
            arrAtoms.push_back(static_cast<CCDPointIF*>(pElement)->GetPos());
    }
    ASSERT_EQ(arrAtoms.size(), 2u);
    const POINT ptMid = {(arrAtoms[0].x + arrAtoms[1].x) / 2, (arrAtoms[0].y + arrAtoms[1].y) / 2};
    CDocObject* pBond = pSelect->FindChemElementAt(nPage, 2, ptMid, &found);
    ASSERT_NE(pBond, nullptr);
    EXPECT_EQ(static_cast<CCDBase*>(pBond)->GetClassTypeId(), kTypeIdChemBond);
    EXPECT_EQ(pSelect->FindChemElementAt(nPage, 1, ptMid, &found), nullptr) << "no atom mid-bond";
    EXPECT_EQ(pSelect->FindChemElementAt(nPage, 3, logical({200, 300}), &found), nullptr);
}

} // namespace create_structure_test
