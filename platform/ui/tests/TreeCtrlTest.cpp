/*
 * Drives a tree control inside a parent window on the headless host and checks its state, its
 * drawing and the notifications it sends. The fixture hooks the parent's notify callback, turns
 * tree notifications into TreeNote entries and then asks an optional answer function, so a test
 * can read their order and also refuse one by returning TRUE. SetUp builds the same four items for
 * each test and empties the log afterwards. Tests that check exact notes clear the log again after
 * steps whose notes they don't want.
 */
#include <gtest/gtest.h>

#include "platform/ui/Edit.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/tests/ControlTestParent.h"

namespace {

struct TreeNote {
    UINT nCode;
    UINT nAction;
    // The item the notification is about. The hook takes it from a different member of the
    // notification structure depending on the code, and it stays null for codes that carry no
    // item.
    HTREEITEM hNew;
    CString strEdited;  // TVN_ENDLABELEDIT: the text, or "(null)"
};

class TreeCtrlTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        m_parent.Attach(MakeControlParent(0, 0, 400, 300));
        ASSERT_TRUE(m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS,
                                  CRect(0, 0, 300, 240), &m_parent, 44600));
        // Installed after Create, so notifications sent during the control's creation are not
        // logged. The lambda captures the fixture, which is why TearDown has to remove it.
        TestParent().fnNotify = [this](NMHDR* p) -> LRESULT {
            TreeNote note{p->code, 0, nullptr, CString()};
            if (p->code == TVN_ENDLABELEDITW || p->code == TVN_BEGINLABELEDITW) {
                auto* pdi = reinterpret_cast<NMTVDISPINFOW*>(p);
                note.hNew = pdi->item.hItem;
                note.strEdited = pdi->item.pszText ? CString(pdi->item.pszText) : CString(u"(null)");
            } else if (p->code >= TVN_DELETEITEMW && p->code <= TVN_SELCHANGINGW) {
                // Notification codes count down from TVN_FIRST (-400), so as UINT values
                // TVN_DELETEITEMW (-458) is the low end of the range and TVN_SELCHANGINGW (-450)
                // the high end.
                auto* pnm = reinterpret_cast<NMTREEVIEWW*>(p);
                note.nAction = pnm->action;
                // A deletion describes its item in itemOld; for the other codes the item of
                // interest is in itemNew.
                note.hNew = p->code == TVN_DELETEITEMW ? pnm->itemOld.hItem : pnm->itemNew.hItem;
            }
            // Only the tree's own notifications (not NM_SETFOCUS and friends).
            if (p->code <= TVN_FIRST && p->code > TVN_FIRST - 100)
                m_arrNotes.push_back(note);
            // The note is stored before the answer is asked for, so a refused notification is
            // logged too. Without an answer function the result 0 lets the action go ahead.
            return m_fnAnswer ? m_fnAnswer(p) : 0;
        };
        m_hRoot = m_tree.InsertItem(u"图库");
        // "b" goes in before "a" on purpose: TVI_SORT then has to place "a" ahead of an existing
        // sibling. The tree becomes root with children a and b, and c under b.
        m_hB = m_tree.InsertItem(u"b", m_hRoot);
        m_hA = m_tree.InsertItem(u"a", m_hRoot, TVI_SORT);
        m_hC = m_tree.InsertItem(u"c", m_hB);
        m_arrNotes.clear();
    }
    void TearDown() override
    {
        // Removed before the tree is destroyed, so notifications sent while its items go away
        // reach neither m_arrNotes nor m_fnAnswer.
        TestParent().fnNotify = nullptr;
        m_tree.DestroyWindow();
        // Detach only lets go of the handle; the window itself is left to the base class, which
        // destroys the top-level windows.
        m_parent.Detach();
        UiTest::TearDown();
    }
    // Returns a copy, so a list taken halfway through a test is not changed by later
    // notifications.
    std::vector<UINT> Codes() const
    {
        std::vector<UINT> arr;
        for (const auto& n : m_arrNotes)
            arr.push_back(n.nCode);
        return arr;
    }
    // TRUE asks for the rectangle of the label alone instead of the whole row, in client
    // coordinates. The item must be showing, with its parents expanded, or the expectation fails.
    CPoint LabelCentre(HTREEITEM h)
    {
        CRect rc;
        EXPECT_TRUE(m_tree.GetItemRect(h, &rc, TRUE));
        return rc.CenterPoint();
    }

    CWnd m_parent;
    CTreeCtrl m_tree;
    HTREEITEM m_hRoot = nullptr, m_hA = nullptr, m_hB = nullptr, m_hC = nullptr;
    std::vector<TreeNote> m_arrNotes;
    std::function<LRESULT(NMHDR*)> m_fnAnswer;
};

TEST_F(TreeCtrlTest, ItemsAreWalkedSortedAndDeletedChildrenFirst)
{
    EXPECT_EQ(m_tree.GetRootItem(), m_hRoot);
    EXPECT_EQ(m_tree.GetChildItem(m_hRoot), m_hA);  // TVI_SORT put "a" first
    EXPECT_EQ(m_tree.GetNextSiblingItem(m_hA), m_hB);
    EXPECT_EQ(m_tree.GetParentItem(m_hC), m_hB);
    EXPECT_EQ(m_tree.GetCount(), 4u);
    EXPECT_TRUE(m_tree.ItemHasChildren(m_hB));
    EXPECT_FALSE(m_tree.ItemHasChildren(m_hA));
    // Sorting by the caller's comparison of item data: b (1) before a (2).
    m_tree.SetItemData(m_hA, 2);
    m_tree.SetItemData(m_hB, 1);
    // The callback receives the items' data, not their handles. For b against a it computes 1 - 2
    // = -1, which puts b first, the reverse of the order by text that SortChildren restores below.
    TVSORTCB sort{m_hRoot, [](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(a - b); }, 0};
    ASSERT_TRUE(m_tree.SortChildrenCB(&sort));
    EXPECT_EQ(m_tree.GetChildItem(m_hRoot), m_hB);
    ASSERT_TRUE(m_tree.SortChildren(m_hRoot));
    EXPECT_EQ(m_tree.GetChildItem(m_hRoot), m_hA);
    ASSERT_TRUE(m_tree.DeleteItem(m_hB));
    // Exactly two notes also shows that setting item data and sorting sent nothing. c comes before
    // b because children are deleted ahead of their parent.
    ASSERT_EQ(m_arrNotes.size(), 2u);
    EXPECT_EQ(m_arrNotes[0].hNew, m_hC);
    EXPECT_EQ(m_arrNotes[1].hNew, m_hB);
    // A deleted item's handle is simply not found.
    EXPECT_FALSE(m_tree.SetItemText(m_hC, u"gone"));
    EXPECT_EQ(m_tree.GetItemText(m_hB), u"");
    // Of the four items only the root and a are left.
    EXPECT_EQ(m_tree.GetCount(), 2u);
}

TEST_F(TreeCtrlTest, ExpandingAsksTheParentWhichMayRefuse)
{
    // TRUE in reply to TVN_ITEMEXPANDING means no: Expand fails and the item stays closed.
    m_fnAnswer = [](NMHDR* p) -> LRESULT { return p->code == TVN_ITEMEXPANDINGW ? TRUE : 0; };
    EXPECT_FALSE(m_tree.Expand(m_hRoot, TVE_EXPAND));
    EXPECT_EQ(m_tree.GetItemState(m_hRoot, TVIS_EXPANDED), 0u);
    m_fnAnswer = nullptr;
    // Drops the note left by the refused attempt, so the comparison below sees the successful one
    // alone.
    m_arrNotes.clear();
    ASSERT_TRUE(m_tree.Expand(m_hRoot, TVE_EXPAND));
    EXPECT_EQ(Codes(), (std::vector<UINT>{TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW}));
    EXPECT_EQ(m_arrNotes[0].nAction, TVE_EXPAND);
    EXPECT_EQ(m_tree.GetNextVisibleItem(m_hRoot), m_hA);
    EXPECT_EQ(m_tree.GetNextVisibleItem(m_hB), nullptr);  // c is inside the closed b
    // Collapsing a parent of the selection selects the parent.
    ASSERT_TRUE(m_tree.SelectItem(m_hC));
    // c was hidden inside the closed b, so selecting it had to open b.
    EXPECT_TRUE(m_tree.GetItemState(m_hB, TVIS_EXPANDED));
    m_tree.Expand(m_hRoot, TVE_COLLAPSE);
    EXPECT_EQ(m_tree.GetSelectedItem(), m_hRoot);
}

TEST_F(TreeCtrlTest, ClicksAndKeysSelectWithTheirActionAndARefusalKeepsTheSelection)
{
    m_tree.Expand(m_hRoot, TVE_EXPAND);
    m_arrNotes.clear();
    // The root must be expanded first, because a has no label rectangle while it is hidden.
    const CPoint pt = LabelCentre(m_hA);
    ClickClient(m_tree, pt.x, pt.y);
    EXPECT_EQ(m_tree.GetSelectedItem(), m_hA);
    ASSERT_GE(m_arrNotes.size(), 2u);
    EXPECT_EQ(m_arrNotes[0].nCode, TVN_SELCHANGINGW);
    EXPECT_EQ(m_arrNotes[1].nCode, TVN_SELCHANGEDW);
    EXPECT_EQ(m_arrNotes[1].nAction, TVC_BYMOUSE);
    EXPECT_EQ(m_arrNotes[1].hNew, m_hA);
    // a is the second row, so its top edge is at one item height. One pixel below that edge the
    // selection's background shows, above the text of the label.
    EXPECT_EQ(ClientPixel(m_tree, pt.x, m_tree.GetItemHeight() + 1), GetSysColor(COLOR_HIGHLIGHT));
    PressKey(VK_DOWN);
    EXPECT_EQ(m_tree.GetSelectedItem(), m_hB);
    EXPECT_EQ(m_arrNotes.back().nAction, TVC_BYKEYBOARD);
    // Refusing TVN_SELCHANGING makes the Up key leave b selected instead of moving back to a.
    m_fnAnswer = [](NMHDR* p) -> LRESULT { return p->code == TVN_SELCHANGINGW ? TRUE : 0; };
    PressKey(VK_UP);
    EXPECT_EQ(m_tree.GetSelectedItem(), m_hB);
}

TEST_F(TreeCtrlTest, ALabelEditIsAcceptedByTheParentOrCancelledWithEscape)
{
    // TRUE in reply to TVN_ENDLABELEDIT accepts the new text; the tree then stores it in the item
    // itself.
    m_fnAnswer = [](NMHDR* p) -> LRESULT { return p->code == TVN_ENDLABELEDITW ? TRUE : 0; };
    CEdit* pEdit = m_tree.EditLabel(m_hRoot);
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(GetFocus(), pEdit->m_hWnd);
    pEdit->SetWindowText(u"新图库");
    PressKey(VK_RETURN);
    EXPECT_EQ(m_tree.GetEditControl(), nullptr);
    EXPECT_EQ(m_tree.GetItemText(m_hRoot), u"新图库");
    // One note for the beginning of the edit and one for its end, nothing in between.
    ASSERT_EQ(m_arrNotes.size(), 2u);
    EXPECT_EQ(m_arrNotes[0].nCode, TVN_BEGINLABELEDITW);
    EXPECT_EQ(m_arrNotes[1].strEdited, u"新图库");
    m_arrNotes.clear();
    pEdit = m_tree.EditLabel(m_hRoot);
    ASSERT_NE(pEdit, nullptr);
    pEdit->SetWindowText(u"x");
    PressKey(VK_ESCAPE);
    EXPECT_EQ(m_tree.GetItemText(m_hRoot), u"新图库");
    ASSERT_EQ(m_arrNotes.size(), 2u);
    // Escape still sends TVN_ENDLABELEDIT but with a null text. The answer function goes on
    // returning TRUE here, and the label keeps its old text all the same.
    EXPECT_EQ(m_arrNotes[1].strEdited, u"(null)");
    // The parent may refuse to let an edit start.
    m_fnAnswer = [](NMHDR* p) -> LRESULT { return p->code == TVN_BEGINLABELEDITW ? TRUE : 0; };
    EXPECT_EQ(m_tree.EditLabel(m_hRoot), nullptr);
}

TEST_F(TreeCtrlTest, PressingAndMovingPastTheDragDistanceBeginsADrag)
{
    m_tree.Expand(m_hRoot, TVE_EXPAND);
    const CPoint pt = LabelCentre(m_hB);
    // Injected mouse input takes screen coordinates, while LabelCentre gives client ones.
    POINT ptScreen = pt;
    m_tree.ClientToScreen(&ptScreen);
    LumoraInjectMouseButton(VK_LBUTTON, TRUE, ptScreen.x, ptScreen.y);
    Pump();
    // Two pixels are still within the drag distance, so no drag may begin yet; the move to ten
    // pixels below goes past it.
    LumoraInjectMouseMove(ptScreen.x + 2, ptScreen.y);
    Pump();
    const auto arrEarly = Codes();
    EXPECT_EQ(std::count(arrEarly.begin(), arrEarly.end(), TVN_BEGINDRAGW), 0);
    LumoraInjectMouseMove(ptScreen.x + 10, ptScreen.y);
    Pump();
    LumoraInjectMouseButton(VK_LBUTTON, FALSE, ptScreen.x + 10, ptScreen.y);
    Pump();
    const auto arrCodes = Codes();
    // The count must be one, not just more than zero: the release after the drag has begun must
    // not start another.
    ASSERT_EQ(std::count(arrCodes.begin(), arrCodes.end(), TVN_BEGINDRAGW), 1);
    EXPECT_EQ(m_arrNotes.back().hNew, m_hB);
    CImageList* pDrag = m_tree.CreateDragImage(m_hB);
    ASSERT_NE(pDrag, nullptr);
    EXPECT_EQ(pDrag->GetImageCount(), 1);
    // CreateDragImage hands the image list over to the caller.
    delete pDrag;
}

TEST_F(TreeCtrlTest, HitTestsNameThePartAndTheInsertMarkIsDrawn)
{
    m_tree.Expand(m_hRoot, TVE_EXPAND);
    const int h = m_tree.GetItemHeight();
    const int nIndent = static_cast<int>(m_tree.GetIndent());
    struct Case {
        CPoint pt;
        HTREEITEM* phItem;
        UINT nFlags;
    };
    HTREEITEM hNone = nullptr;
    // With the root open the rows are root, a and b. For the root, half an indent falls on its
    // button, just past one indent on its label, and x 280 to the right of the text. For a in the
    // second row, half an indent is still indentation. The point at y 200 lies below the last row
    // and hits no item.
    const Case kCases[] = {
        {CPoint(nIndent / 2, h / 2), &m_hRoot, TVHT_ONITEMBUTTON},
        {CPoint(nIndent + 3, h / 2), &m_hRoot, TVHT_ONITEMLABEL},
        {CPoint(280, h / 2), &m_hRoot, TVHT_ONITEMRIGHT},
        {CPoint(nIndent / 2, h + h / 2), &m_hA, TVHT_ONITEMINDENT},
        {CPoint(10, 200), &hNone, TVHT_NOWHERE},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nFlags);
        UINT nFlags = 0;
        EXPECT_EQ(m_tree.HitTest(c.pt, &nFlags), *c.phItem);
        EXPECT_EQ(nFlags, c.nFlags);
    }
    m_tree.SetInsertMarkColor(RGB(255, 0, 0));
    m_tree.SetInsertMark(m_hA, FALSE);
    // FALSE puts the mark before a, on the boundary between the first and second rows, which is at
    // y = h.
    EXPECT_EQ(ClientPixel(m_tree, 200, h), RGB(255, 0, 0));
}

} // namespace
