// The page group list: its groups and numbers, the thumbnail widths, selection, drags within
// and between groups, keys, the wheel, its messages, the group menu and its drawing.

#include "view/tests/PageGroupCtrlFixture.h"

#include "graphics/PropertyPageIds.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowRender.h"

namespace page_group_test {

// Drives the page group list through real window messages and checks it from outside: row labels,
// selection, current page, page ids, scroll state and drawn pixels. The fixture's MakeDocument
// gives the slide count and the pages that start a group, and MakeList then builds the list over
// one of the document's containers. Mouse, Click, Drag and Key send input at points taken from the
// rows' rectangles. When a test switches the list to another container, it sends a rebuild message
// before it looks at the rows again.
constexpr COLORREF kSelectionOrange = 0x1DB5FF;

TEST_F(PageGroupCtrlTest, PagesBeforeTheFirstHeaderAreGroupZeroAndEachHeaderStartsTheNextGroup)
{
    MakeDocument(5, {2, 4});
    MakeList(160, 600);
    // Five pages and two headers make seven rows. Each label is the group number, a dot, and the
    // page's place within that group, counted from 1. Pages 0 and 1 come before any header, so
    // they are 0.1 and 0.2, and page 2 starts again at 1.1.
    const std::vector<CString> arrExpected = {u"0.1", u"0.2", u"[组2]", u"1.1", u"1.2", u"[组4]", u"2.1"};
    EXPECT_EQ(Labels(), arrExpected);
    // A header's page is the gap before its first page.
    EXPECT_EQ(m_list.PageOfItem(2), 1);
    // One header lies above page 2, so its row is 2 + 1 = 3. Row and page numbers drift apart by
    // one with each header passed.
    EXPECT_EQ(m_list.ItemOfPage(2), 3);
    // A page number past the end gives -1, not the last row.
    EXPECT_EQ(m_list.ItemOfPage(9), -1);
}

TEST_F(PageGroupCtrlTest, MastersNeverShowHeadersAndNotesPagesListTheSlides)
{
    MakeDocument(3, {1});
    CRichTextObj* pMasters = Container(kContainerSlideMasters);
    ASSERT_NE(pMasters, nullptr);
    // The first master really does start a group here. Without this the test would pass even if
    // the list did show headers for masters.
    StartGroup(pMasters, 0, u"母版组");
    MakeList(160, 600, kContainerSlideMasters);
    for (const CPageGroupCtrl::ITEM& item : Items())
        EXPECT_GE(item.nPage, 0) << "no header among the masters";
    // One row per master. Together with the loop above this shows that the list leaves out the
    // header row and not a page.
    EXPECT_EQ(static_cast<int>(Items().size()), pMasters->GetPageCount());

    // The new container takes effect in the rows with the rebuild message that follows. A WPARAM
    // of 0 and a page of 0 ask for a rebuild with page 0 selected.
    m_list.SetContainer(Container(kContainerNotesPages));
    m_list.SendMessage(kMsgPageGroupRebuild, 0, 0);
    const std::vector<CString> arrExpected = {u"0.1", u"[组1]", u"1.1", u"1.2"};
    // The notes list shows the group that starts at slide 1, although no group was started on the
    // notes pages themselves.
    EXPECT_EQ(Labels(), arrExpected);
}

TEST_F(PageGroupCtrlTest, ThumbnailsFillThePaneBesideTheBarAndANarrowPaneGetsThirtyPixels)
{
    struct WidthCase {
        int cx;
        int nSlides;
        int nThumbWidth;
    };
    const int cxBar = ::GetSystemMetrics(SM_CXVSCROLL);
    // The thumbnail gets the pane width less 42 pixels, but at least 30. A pane of 200 gives 158,
    // and 72 gives exactly 30. A pane of 71 would give 29 and one of 60 would give 18, so both are
    // raised to 30.
    const WidthCase kCases[] = {
        {60, 1, 30},
        {71, 1, 30},
        {72, 1, 30},
        {200, 1, 158},
        // Many slides need the bar: its width comes off the thumbnails.
        {200, 12, 158 - cxBar},
    };
    for (const WidthCase& c : kCases) {
        SCOPED_TRACE(c.cx);
        MakeDocument(c.nSlides);
        MakeList(c.cx, 400);
        const RECT& rc = Items()[0].rect;
        // The row's rectangle is 3 + 3 = 6 pixels larger than the thumbnail in each direction, so
        // 6 comes off before the comparison.
        EXPECT_EQ(rc.right - rc.left - 6, c.nThumbWidth);
        EXPECT_EQ(rc.left, 24);
        // The page is 4 : 3.
        EXPECT_EQ(rc.bottom - rc.top - 6, ::MulDiv(c.nThumbWidth, kDefaultPageHeight, kDefaultPageWidth));
        // The number's font is 10 pixels high unless the thumbnail is lower than that. Even the
        // narrowest one here is about 22 pixels high, so each case expects 10.
        EXPECT_EQ(m_list.GetNumberFontHeight(), std::min(10, static_cast<int>(rc.bottom - rc.top - 6)));
        // Each case needs a window of its own width. The old frame goes first and its pointer is
        // cleared, so nothing holds on to a destroyed window when MakeList runs again.
        m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
    }
}

TEST_F(PageGroupCtrlTest, ClicksSelectAndShowPagesCtrlAddsAndRemovesShiftTakesARange)
{
    MakeDocument(6, {3});
    MakeList(160, 900);
    Click(PageCentre(2));
    EXPECT_EQ(Selection(), std::vector<int>({2}));
    EXPECT_EQ(CurrentPage(), 2);
    // The caret code is twice the row index plus one. Page 2 is row 2, since no header lies above
    // it, and the code is 5.
    EXPECT_EQ(m_list.GetCaretCode(), 2 * ItemOf(2) + 1);

    Click(PageCentre(4), MK_CONTROL);
    EXPECT_EQ(Selection(), std::vector<int>({2, 4}));
    EXPECT_EQ(CurrentPage(), 2) << "adding a page does not open it";
    Click(PageCentre(2), MK_CONTROL);
    // Taking page 2 out of the selection still moves the caret to it. The Shift click below
    // depends on that, as its range starts at the caret and not at a selected page.
    EXPECT_EQ(Selection(), std::vector<int>({4})) << "Ctrl on a selected page takes it out";

    // From the caret (page 2) to page 5, across the header.
    Click(PageCentre(5), MK_SHIFT);
    EXPECT_EQ(Selection(), std::vector<int>({2, 3, 4, 5}));

    // A click on a header empties the selection and puts the caret there.
    Click(Centre(ItemOf(3) - 1));
    EXPECT_TRUE(Selection().empty());
    // Page 3 is row 4, so its header is row 3 and the caret code is 2 * 3 + 1 = 7.
    EXPECT_EQ(m_list.GetCaretCode(), 2 * (ItemOf(3) - 1) + 1);
    EXPECT_EQ(m_list.CurrentPage(), 2) << "the header stands for the gap after the page before it";
}

TEST_F(PageGroupCtrlTest, ARubberBandFromEmptySpaceSelectsTheRowsItCrosses)
{
    MakeDocument(4);
    MakeList(160, 900);
    const RECT& rcLast = Items().back().rect;
    // The press must land below the last row. On a row it would begin a page drag and not a rubber
    // band.
    const POINT ptBelow = {80, rcLast.bottom + 20};
    Mouse(WM_LBUTTONDOWN, ptBelow, MK_LBUTTON);
    // The press alone only arms the band. The state changes to kDragBand with the first move.
    EXPECT_EQ(m_list.GetDragState(), CPageGroupCtrl::kDragBandArmed);
    Mouse(WM_MOUSEMOVE, PageCentre(1), MK_LBUTTON);
    EXPECT_EQ(m_list.GetDragState(), CPageGroupCtrl::kDragBand);
    // The band runs from below page 3 up to the middle of page 1. It touches pages 1, 2 and 3, and
    // page 0 stays out although the band selects rows it covers only partly.
    EXPECT_EQ(Selection(), std::vector<int>({1, 2, 3}));
    Mouse(WM_LBUTTONUP, PageCentre(1));
    EXPECT_EQ(m_list.GetDragState(), CPageGroupCtrl::kDragIdle);
    // The release has to give up the mouse capture as well as reset the state, or later mouse
    // messages would still go to the list.
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(PageGroupCtrlTest, AThreePixelMoveStartsNoDragAndFourPixelsDo)
{
    MakeDocument(3);
    MakeList(160, 600);
    const POINT pt = PageCentre(0);
    Mouse(WM_LBUTTONDOWN, pt, MK_LBUTTON);
    // The offsets add up to 1 + 2 = 3 here and to 2 + 2 = 4 in the next move. The larger single
    // offset is 2 in both, so a check of that alone could not tell the two moves apart.
    Mouse(WM_MOUSEMOVE, POINT{pt.x + 1, pt.y + 2}, MK_LBUTTON);
    EXPECT_EQ(m_list.GetDragState(), CPageGroupCtrl::kDragPressed);
    Mouse(WM_MOUSEMOVE, POINT{pt.x + 2, pt.y + 2}, MK_LBUTTON);
    EXPECT_EQ(m_list.GetDragState(), CPageGroupCtrl::kDragPages);
    // Released elsewhere in the same row: the page stays where it was.
    const std::vector<LONG> arrIds = PageIds();
    Mouse(WM_LBUTTONUP, POINT{pt.x + 2, pt.y + 2});
    EXPECT_EQ(PageIds(), arrIds);
    EXPECT_EQ(Selection(), std::vector<int>({0}));
}

TEST_F(PageGroupCtrlTest, DraggingTheOnlyPageOfAGroupIntoAnotherRemovesTheEmptiedGroup)
{
    MakeDocument(5, {2, 3});
    MakeList(160, 900);
    const std::vector<LONG> arrIds = PageIds();
    // Page 2 alone makes up group "组2"; it goes behind page 3, into group "组3".
    Drag(2, PageCentre(3));
    // A drop on the centre of a page puts the dragged page behind it. Taking page 2 out and
    // placing it after page 3 gives the old order 0, 1, 3, 2, 4.
    const std::vector<LONG> arrMoved = {arrIds[0], arrIds[1], arrIds[3], arrIds[2], arrIds[4]};
    EXPECT_EQ(PageIds(), arrMoved);
    const std::vector<CString> arrExpected = {u"0.1", u"0.2", u"[组3]", u"1.1", u"1.2", u"1.3"};
    EXPECT_EQ(Labels(), arrExpected);
    // The selection and the current page follow the moved page to its new index 3.
    EXPECT_EQ(Selection(), std::vector<int>({3}));
    EXPECT_EQ(CurrentPage(), 3);
    // The moved page used to start a group and must lose that mark. If it kept it, a header would
    // appear in the middle of group "组3".
    EXPECT_FALSE(Slides()->GetPage(3)->IsGroupStart());
}

TEST_F(PageGroupCtrlTest, DroppingOnAHeaderPutsThePagesAtTheStartOfItsGroup)
{
    MakeDocument(4, {2});
    MakeList(160, 900);
    const std::vector<LONG> arrIds = PageIds();
    // Page 0 dropped on the header: before page 2, as the first page of "组2". Nothing moves in
    // the container, but the page changes group.
    Drag(0, Centre(ItemOf(2) - 1));
    // In terms of the old pages the order becomes 1, 0, 2, 3. The old page 0 now starts "组2", so
    // the header moves up in front of it and the old page 2 becomes 1.2.
    const std::vector<LONG> arrMoved = {arrIds[1], arrIds[0], arrIds[2], arrIds[3]};
    EXPECT_EQ(PageIds(), arrMoved);
    const std::vector<CString> arrExpected = {u"0.1", u"[组2]", u"1.1", u"1.2", u"1.3"};
    EXPECT_EQ(Labels(), arrExpected);

    // Onto its own neighbour's gap in the same group: the container refuses, the groups stay.
    Drag(1, PageCentre(1));
    EXPECT_EQ(PageIds(), arrMoved);
    EXPECT_EQ(Labels(), arrExpected);
}

TEST_F(PageGroupCtrlTest, TheGapAboveTheFirstRowTakesPagesBeforeTheFirstPage)
{
    MakeDocument(3);
    MakeList(160, 600);
    const std::vector<LONG> arrIds = PageIds();
    // This point is one pixel below the first row's top edge. So close to the edge the drop counts
    // as before page 0, while a drop on the row's centre would put the page behind it.
    Drag(2, POINT{80, Items()[0].rect.top + 1});
    const std::vector<LONG> arrMoved = {arrIds[2], arrIds[0], arrIds[1]};
    EXPECT_EQ(PageIds(), arrMoved);
    EXPECT_EQ(Selection(), std::vector<int>({0}));
}

TEST_F(PageGroupCtrlTest, DraggingInTheNotesListMovesTheSlidesAndTheirGroups)
{
    MakeDocument(3, {1});
    MakeList(160, 600, kContainerNotesPages);
    const std::vector<LONG> arrIds = PageIds();
    Drag(0, PageCentre(2));
    const std::vector<LONG> arrMoved = {arrIds[1], arrIds[2], arrIds[0]};
    EXPECT_EQ(PageIds(), arrMoved);
    // Page 0 was all of group 0, so no row carries the number 0 after the move. The group with the
    // header keeps the number 1 and does not become group 0.
    const std::vector<CString> arrExpected = {u"[组1]", u"1.1", u"1.2", u"1.3"};
    EXPECT_EQ(Labels(), arrExpected);
}

TEST_F(PageGroupCtrlTest, CopyingLeavesTheSourceGroupAndAddsTheCopiesToTheTarget)
{
    MakeDocument(4, {2});
    MakeList(160, 900);
    // MK_CONTROL turns the move into a copy. The page count therefore grows from 4 to 5, and the
    // order of the pages already there does not change.
    Drag(0, PageCentre(3), MK_CONTROL);
    ASSERT_EQ(Slides()->GetPageCount(), 5);
    const std::vector<CString> arrExpected = {u"0.1", u"0.2", u"[组2]", u"1.1", u"1.2", u"1.3"};
    EXPECT_EQ(Labels(), arrExpected);
    // The copy is selected at index 4, behind page 3, and not the page it was made from.
    EXPECT_EQ(Selection(), std::vector<int>({4}));
}

TEST_F(PageGroupCtrlTest, KeysAndTheWheelStepThroughThePagesWithinTheList)
{
    MakeDocument(4, {2});
    MakeList(160, 900);
    struct KeyCase {
        UINT vk;
        int nPage;
    };
    // The cases form one walk, so each starts where the one before it ended and their order
    // matters. Page Down and Page Up step a single page like the arrows. The step from page 1 to 2
    // crosses the header without stopping there. Down on page 3 and Left on page 0 stay put.
    const KeyCase kCases[] = {
        {VK_DOWN, 1}, {VK_RIGHT, 2}, {VK_NEXT, 3}, {VK_DOWN, 3}, {VK_UP, 2},
        {VK_HOME, 0}, {VK_LEFT, 0}, {VK_END, 3}, {VK_PRIOR, 2},
    };
    for (const KeyCase& c : kCases) {
        SCOPED_TRACE(c.vk);
        Key(c.vk);
        EXPECT_EQ(CurrentPage(), c.nPage);
        EXPECT_EQ(Selection(), std::vector<int>({c.nPage}));
    }
    // Toward the user is forward; each notch one page, never past the ends.
    m_list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0);
    // The keys ended on page 2. A delta of -240 is two notches of 120 and would lead to page 4, so
    // the list stops at page 3.
    EXPECT_EQ(CurrentPage(), 3);
    m_list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120 * 5), 0);
    // Five notches back from page 3 would lead to -2, so the list stops at page 0.
    EXPECT_EQ(CurrentPage(), 0);
    m_list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0);
    EXPECT_EQ(CurrentPage(), 0) << "less than a notch does nothing";
}

TEST_F(PageGroupCtrlTest, DeleteAndEnterAskTheMainWindow)
{
    MakeDocument(3);
    MakeList(160, 600);
    Key(VK_DELETE);
    Key(VK_RETURN);
    // The list deletes and opens nothing itself. It sends command ids to the main window, and the
    // test frame records them in the order they arrive.
    EXPECT_EQ(m_pFrame->m_arrCommands, std::vector<UINT>({35655, 35560}));
    m_pFrame->m_arrCommands.clear();
    m_list.SetContainer(Container(kContainerSlideMasters));
    m_list.SendMessage(kMsgPageGroupRebuild, 0, 0);
    Key(VK_BACK);
    // Backspace over the masters sends 35654, where Delete over the slides sent 35655. The id
    // depends on the container shown, so both have to be tried.
    EXPECT_EQ(m_pFrame->m_arrCommands, std::vector<UINT>({35654}));
}

TEST_F(PageGroupCtrlTest, TheListsMessagesRebuildSelectAndScroll)
{
    MakeDocument(12);
    // Twelve thumbnails need far more than 300 pixels, which makes the list scroll. The scroll
    // page equals the height of the pane.
    MakeList(160, 300);
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    m_list.GetScrollInfo(SB_VERT, &si, SIF_ALL);
    ASSERT_GT(si.nMax, 0);
    ASSERT_EQ(static_cast<int>(si.nPage), 300);

    // The container's page 10 becomes current: the list selects it and brings it into view.
    Slides()->SendObjectMessage(kObjMsgSetCurrentPage, 10, 0);
    // The message went to the container and not to the list, so the list must hear of the change
    // from the container.
    EXPECT_EQ(Selection(), std::vector<int>({10}));
    const RECT& rc = Items()[static_cast<size_t>(ItemOf(10))].rect;
    // Row rectangles are in client coordinates and move with the scroll position. A bottom edge
    // between 0 and 300 means that the row's lower end is in view.
    EXPECT_GT(rc.bottom, 0);
    EXPECT_LE(rc.bottom, 300);

    // A rebuild with -1 selects the container's current page; with a page, that page.
    m_list.SendMessage(kMsgPageGroupRebuild, 0, 4);
    // Selecting page 4 in this way leaves the container's current page at 10, which is why the
    // next rebuild with -1 goes back to page 10.
    EXPECT_EQ(Selection(), std::vector<int>({4}));
    m_list.SendMessage(kMsgPageGroupRebuild, 0, -1);
    EXPECT_EQ(Selection(), std::vector<int>({10}));

    m_list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
    m_list.GetScrollInfo(SB_VERT, &si, SIF_ALL);
    EXPECT_EQ(si.nPos, 0);
    // The first row starts 2 pixels below the top of the pane at position 0. One line down then
    // scrolls by 20 pixels and puts it at -18.
    EXPECT_EQ(Items()[0].rect.top, 2);
    m_list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(Items()[0].rect.top, 2 - 20);
    m_list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    m_list.GetScrollInfo(SB_VERT, &si, SIF_ALL);
    // The lowest position is the range less one pane. With a range of 1000 and a pane of 300 it
    // would be 700.
    EXPECT_EQ(si.nPos, si.nMax - static_cast<int>(si.nPage));
    EXPECT_EQ(m_list.SendMessage(kMsgPageGroupPagesChanged, 0, 0), 0);
}

TEST_F(PageGroupCtrlTest, WithoutAContainerTheListDoesNothing)
{
    MakeDocument(3);
    MakeList(160, 600);
    m_list.SetContainer(nullptr);
    m_list.SendMessage(kMsgPageGroupRebuild, 0, -1);
    Click(POINT{80, 40});
    Key(VK_DOWN);
    Key(VK_DELETE);
    m_list.SendMessage(kMsgPageGroupSelectPage, 0, 2);
    // Delete sends a command when a container is set. Without one it must send nothing, because
    // there is no page it could apply to.
    EXPECT_TRUE(m_pFrame->m_arrCommands.empty());
    EXPECT_EQ(CurrentPage(), 0);
    // The click must not take the mouse capture either, or the list would hold the mouse with no
    // drag to end.
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(PageGroupCtrlTest, TheGroupMenuInsertsGroupsBeforeAndAfterAndRenamesOne)
{
    MakeDocument(4, {2});
    MakeList(160, 900);
    const POINT ptHeader = Centre(ItemOf(2) - 1);

    // The menu runs inside the right-click message, so its answer has to be queued before the
    // click is sent.
    CHeadlessHost::Get().QueueMenuAnswer(kCmdInsertGroupAfter);
    Mouse(WM_RBUTTONUP, ptHeader);
    ASSERT_EQ(Slides()->GetPageCount(), 5);
    // "组2" holds pages 2 and 3. The new group goes behind its last page and brings an empty slide
    // with it at index 4, which becomes selected and current.
    std::vector<CString> arrExpected = {u"0.1", u"0.2", u"[组2]", u"1.1", u"1.2", u"[未命名组]", u"2.1"};
    EXPECT_EQ(Labels(), arrExpected);
    EXPECT_EQ(Selection(), std::vector<int>({4}));
    EXPECT_EQ(CurrentPage(), 4);
    EXPECT_FALSE(m_list.IsMenuOpen());

    CHeadlessHost::Get().QueueMenuAnswer(kCmdInsertGroupBefore);
    Mouse(WM_RBUTTONUP, ptHeader);
    // The rows above "组2" have not moved, so the old point still hits its header. The new group
    // takes page 2 and "组2" moves down to become group 2.
    arrExpected = {u"0.1", u"0.2", u"[未命名组]", u"1.1", u"[组2]", u"2.1", u"2.2", u"[未命名组]", u"3.1"};
    EXPECT_EQ(Labels(), arrExpected);
    EXPECT_EQ(CurrentPage(), 2);

    // Deleting is offered but changes nothing.
    CHeadlessHost::Get().QueueMenuAnswer(kCmdDeleteGroup);
    // The same point now lies on the header of the group just inserted, since that took the place
    // of "组2".
    Mouse(WM_RBUTTONUP, ptHeader);
    EXPECT_EQ(Labels(), arrExpected);
}

TEST_F(PageGroupCtrlTest, GroupPropertiesRenameTheGroupOnOkAndKeepItOnCancel)
{
    MakeDocument(3, {1});
    MakeList(160, 600);
    const POINT ptHeader = Centre(ItemOf(1) - 1);
    CHeadlessHost::Get().QueueMenuAnswer(kCmdGroupProperties);
    // The dialog is open while the right-click message is being handled. The step is queued first
    // and runs once the dialog is the active window, where it types the name and clicks OK.
    CHeadlessHost::Get().QueueStep([] {
        HWND hDlg = ::GetActiveWindow();
        ::SetDlgItemTextW(hDlg, IDC_GROUP_NAME, u"复习");
        CHeadlessHost::Get().QueueClickCenter(::GetDlgItem(hDlg, IDOK));
    });
    Mouse(WM_RBUTTONUP, ptHeader);
    EXPECT_EQ(CString(Slides()->GetPage(1)->GetGroupName()), CString(u"复习"));
    EXPECT_EQ(Labels()[1], CString(u"[复习]"));

    CHeadlessHost::Get().QueueMenuAnswer(kCmdGroupProperties);
    CHeadlessHost::Get().QueueStep([] {
        HWND hDlg = ::GetActiveWindow();
        CHeadlessHost::Get().QueueClickCenter(::GetDlgItem(hDlg, IDCANCEL));
    });
    Mouse(WM_RBUTTONUP, ptHeader);
    EXPECT_EQ(CString(Slides()->GetPage(1)->GetGroupName()), CString(u"复习"));
}

TEST_F(PageGroupCtrlTest, ALongGroupTitleShowsItsFirst127Characters)
{
    MakeDocument(2);
    CString strLong;
    for (int i = 0; i < 200; ++i)
        strLong += u"题";
    StartGroup(Slides(), 1, strLong);
    MakeList(160, 600);
    // The 200 characters are cut to 127, and the two brackets of a header label make 129.
    EXPECT_EQ(Labels()[1].GetLength(), 127 + 2);
}

TEST_F(PageGroupCtrlTest, APageGetsTheSlideMenuAfterItIsSelectedAndNotesPagesGetNone)
{
    MakeDocument(3);
    MakeList(160, 600);
    Mouse(WM_RBUTTONUP, PageCentre(1));
    // The right click selects the page and makes it current, so the menu's commands apply to the
    // page under the mouse.
    EXPECT_EQ(Selection(), std::vector<int>({1}));
    EXPECT_EQ(CurrentPage(), 1);
    EXPECT_EQ(m_menus.m_arrShown, std::vector<UINT>({477}));

    m_list.SetContainer(Container(kContainerSlideMasters));
    m_list.SendMessage(kMsgPageGroupRebuild, 0, 0);
    Mouse(WM_RBUTTONUP, PageCentre(1));
    // The list of shown menus is not cleared between the rounds. The masters add 484 to it, and
    // the notes pages below must leave it at two entries.
    EXPECT_EQ(m_menus.m_arrShown, std::vector<UINT>({477, 484}));

    m_list.SetContainer(Container(kContainerNotesPages));
    m_list.SendMessage(kMsgPageGroupRebuild, 0, 0);
    Mouse(WM_RBUTTONUP, PageCentre(2));
    EXPECT_EQ(m_menus.m_arrShown.size(), 2u);
}

TEST_F(PageGroupCtrlTest, TheSelectedPageIsRingedInOrangeAndAHiddenPageIsCrossed)
{
    MakeDocument(3, {1});
    // The page is hidden before the list is built, so the first drawing already has to show it as
    // hidden.
    Slides()->GetPage(2)->SetHidden(TRUE);
    MakeList(160, 600);
    Click(PageCentre(0));
    ::UpdateWindow(m_list.m_hWnd);
    LumoraUpdateAllWindows();
    const RECT& rc0 = Items()[static_cast<size_t>(ItemOf(0))].rect;
    const RECT& rc1 = Items()[static_cast<size_t>(ItemOf(1))].rect;
    // The ring between the row and the thumbnail, left of the thumbnail's middle.
    EXPECT_EQ(LumoraGetWindowPixel(m_list.m_hWnd, rc0.right + 1, (rc0.top + rc0.bottom) / 2), kSelectionOrange);
    // Page 1 is not selected, so the same spot beside its row must not be orange. A COLORREF holds
    // its bytes as blue, green, red, so 0x1DB5FF is red FF, green B5 and blue 1D.
    EXPECT_NE(LumoraGetWindowPixel(m_list.m_hWnd, rc1.right + 1, (rc1.top + rc1.bottom) / 2), kSelectionOrange);
    // The hidden page's label box has a grey frame; its bottom edge lies on the thumbnail.
    const RECT& rc2 = Items()[static_cast<size_t>(ItemOf(2))].rect;
    EXPECT_EQ(LumoraGetWindowPixel(m_list.m_hWnd, rc2.left + 5 + 10, rc2.top + 19), 0xC0C0C0u);
    // Page 0 is visible. The same offset in its row shows no grey, so the frame belongs to hidden
    // pages and not to every label.
    EXPECT_NE(LumoraGetWindowPixel(m_list.m_hWnd, rc0.left + 5 + 10, rc0.top + 19), 0xC0C0C0u);
}

} // namespace page_group_test
