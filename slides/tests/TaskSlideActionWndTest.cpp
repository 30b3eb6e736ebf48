// The custom animation page: its effect menu and recent effects, the item list's rows,
// selection, order and removal, the boxes that follow the selection and the requests it sends.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/IntArray.h"
#include "platform/base/Registry.h"
#include "platform/base/WinAppProfile.h"
#include "platform/base/tests/ScratchFolder.h"
#include "platform/gdi/DC.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"
#include "slides/MenuRecent.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "slides/SlideActionMessage.h"
#include "slides/SlidePanData.h"
#include "slides/TaskPaneLook.h"
#include "slides/TaskSlideActionWnd.h"
#include "view/QLView.h"
#include "slides/tests/SlideActionRecorder.h"
#include "view/tests/QLViewFixture.h"

namespace action_page_test {

// The main window: keeps the slide actions; a removal takes the item off the slide as the
// editing view would.
class CRequestCatcher : public slide_pane_test::CSlideActionRecorder {
public:
    // For a deletion, lParam carries the item's pointer. Every other code returns at once and adds
    // nothing to the record here.
    void OnRequest(WPARAM nCode, LPARAM lParam, Sent& sent) override
    {
        if (nCode != kSlideActionDeleteItem || m_pPage == nullptr)
            return;
        auto* pItem = reinterpret_cast<PageBuild*>(lParam);
        // The index must be looked up before the removal, while the item is still on the page. It
        // is therefore the position at that moment, not the one before the whole batch.
        sent.arrIndexes.push_back(m_pPage->FindAnimationItem(pItem));
        m_pPage->RemoveAnimationItem(pItem);
    }
    // Borrowed from the document. While it is null, deletions are recorded without an index and
    // nothing is removed.
    CPageInfo* m_pPage = nullptr;
};

// Reads an entry by position, not by command id, so submenus can be read too. The zeroed buffer
// gives an empty string when there is no text, and at most 127 characters fit.
CString MenuText(HMENU hMenu, int nPosition)
{
    WCHAR szText[128] = {};
    ::GetMenuStringW(hMenu, static_cast<UINT>(nPosition), szText, 128, MF_BYPOSITION);
    return CString(szText);
}

} // namespace action_page_test

using action_page_test::CRequestCatcher;

// Builds a document with one editing frame, a separate main window that catches the requests, and
// on demand the animation page. Tests add items to slide 0 with AddItems, call OpenPage and then
// drive the page through commands, keys or direct calls. Registry values and recent effect lists
// are shared by the process, so they are reset on both sides of a test.
class TaskSlideActionWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumora::SetManualClock(0);
        CHeadlessHost::Get().Reset();
        ResetRegistryStore();
        ResetRecentEffectLists();
        m_app.SetRegistryKey(kLumoraRegistryKey);
        RegisterObjectTypes();
        m_pDoc = new CQLDoc;
        // Keeps the document alive when its last frame closes, because TearDown deletes it itself.
        // With auto-deletion on, that would be a second delete.
        m_pDoc->m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_pDoc->GetDocData()->InitNewDocument());
        m_pDoc->SetReady(TRUE);
        qlview_test::OpenEditingFrame(m_pDoc, CRect(0, 0, 640, 520), m_pFrame, m_pView);
        ASSERT_NE(m_pView, nullptr);
        m_pMain = new CRequestCatcher;
        ASSERT_TRUE(m_pMain->Create(nullptr, u"main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 600)));
        m_hMain = m_pMain->m_hWnd;
        m_app.m_pMainWnd = m_pMain;
        // A new document may have no slide, and the tests all work on page 0.
        if (Slides()->GetPageCount() == 0)
            Slides()->InsertEmptyPage(-1);
        m_pPage = Slides()->GetPage(0);
        ASSERT_NE(m_pPage, nullptr);
        m_pMain->m_pPage = m_pPage;
        // The shared pane data points straight into the page's own list, so this pointer has to be
        // cleared before the document goes.
        GetSlidePanData()->SetAnimationList(&m_pPage->GetAnimationItems());
    }
    void TearDown() override
    {
        // A test may already have destroyed the window itself. The C++ object is still owned by
        // m_pWnd, so asking for its handle remains valid here.
        if (m_pWnd && ::IsWindow(m_pWnd->m_hWnd))
            m_pWnd->DestroyWindow();
        m_pWnd.reset();
        // Done before the document is deleted, as the list belongs to one of its pages.
        GetSlidePanData()->SetAnimationList(nullptr);
        m_app.m_pMainWnd = nullptr;
        // The handle is kept apart from m_pMain so that this check does not have to read through a
        // pointer to a window that may be gone.
        if (::IsWindow(m_hMain))
            m_pMain->DestroyWindow();
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        // The frame and view work on the document, so they are destroyed first.
        delete m_pDoc;
        ResetRecentEffectLists();
        ResetRegistryStore();
        CHeadlessHost::Get().Reset();
        lumora::SetRealClock();
    }
    // Gives null when the slides container is missing or of another type. Callers here use the
    // result unchecked.
    CRichTextObj* Slides() const { return dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kContainerSlides)); }
    // Items of the effect codes on slide 0, each starting on click.
    void AddItems(std::vector<DWORD> arrEffects)
    {
        // A code joins the class in the high digit with the effect's index: 0x000C is entrance
        // effect 12, 0x2001 is exit effect 1.
        for (DWORD dwEffect : arrEffects) {
            std::unique_ptr<PageBuild> pItem = NewPageBuild();
            pItem->effect.dwEffect = dwEffect;
            pItem->effect.nStart = kStartOnClick;
            // release() gives up ownership, so the page holds the item from here on.
            m_pPage->AddAnimationItem(pItem.release());
        }
    }
    // Tests that need items call AddItems first, so that Refresh already finds them. A failed
    // ASSERT leaves only this helper, not the calling test.
    void OpenPage()
    {
        m_pWnd = std::make_unique<CTaskSlideActionWnd>();
        ASSERT_TRUE(m_pWnd->Create(CTaskSlideActionWnd::IDD, m_pMain));
        m_pWnd->MoveWindow(0, 0, 260, 500);
        m_pWnd->Refresh();
    }
    CTaskpanSlideActionCtrl& List() { return *m_pWnd->GetItemList(); }
    std::vector<DWORD> EffectOrder() const
    {
        std::vector<DWORD> arr;
        for (const PageBuild* pItem : m_pPage->GetAnimationItems())
            arr.push_back(pItem->effect.dwEffect);
        return arr;
    }
    CString ItemText(UINT nId) const
    {
        CString str;
        m_pWnd->GetDlgItemText(nId, str);
        return str;
    }
    // The id must name an existing control, since the result of GetDlgItem is used without a
    // check.
    BOOL IsEnabled(UINT nId) const { return ::IsWindowEnabled(m_pWnd->GetDlgItem(nId)->m_hWnd); }
    // Replaces the whole selection, as opposed to SelectItem, which can toggle single rows.
    void SelectIndexes(std::vector<int> arr)
    {
        CIntArray arrIndexes;
        for (int n : arr)
            arrIndexes.Add(n);
        List().SetSelection(&arrIndexes);
    }

    CScratchFolder m_scratch;
    CWinApp m_app{u"Lumora"};
    CQLDoc* m_pDoc = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    CQLView* m_pView = nullptr;
    CRequestCatcher* m_pMain = nullptr;
    HWND m_hMain = nullptr;
    CPageInfo* m_pPage = nullptr;
    std::unique_ptr<CTaskSlideActionWnd> m_pWnd;
};

TEST_F(TaskSlideActionWndTest, TheDefaultMotionPathMenuListsSixPathsAndClosingThePageStoresThem)
{
    OpenPage();
    HMENU hMenu = m_pWnd->GetEffectMenu();
    ASSERT_NE(hMenu, nullptr);
    // One entry for each effect class. Position 3 holds the motion paths.
    ASSERT_EQ(::GetMenuItemCount(hMenu), 4);
    EXPECT_EQ(action_page_test::MenuText(hMenu, 0), CString(u"进入(&E)"));
    HMENU hPaths = ::GetSubMenu(hMenu, 3);
    ASSERT_NE(hPaths, nullptr);
    EXPECT_EQ(action_page_test::MenuText(hPaths, 0), CString(u"&1  对角线向右上"));
    // The six path entries take consecutive ids, 35594 to 35599. The id just below them, 35593,
    // belongs to the entry for more effects.
    EXPECT_EQ(::GetMenuItemID(hPaths, 0), 35594u);
    EXPECT_EQ(::GetMenuItemID(hPaths, 5), 35599u);
    // Six entries, a separator, the custom path tools, then more effects.
    const int nCount = ::GetMenuItemCount(hPaths);
    // 6 + 1 + 1 + 1 = 9, so the separator is at position 6, the path tools at 7 and more effects
    // at 8.
    ASSERT_EQ(nCount, 9);
    EXPECT_EQ(action_page_test::MenuText(hPaths, 7), CString(u"绘制自定义路径(&D)"));
    EXPECT_EQ(action_page_test::MenuText(hPaths, nCount - 1), CString(u"其它效果(&M)..."));
    EXPECT_EQ(::GetMenuItemID(hPaths, nCount - 1), 35593u);

    // Destroying the window is the step that writes the list. The profile is read only afterwards.
    m_pWnd->DestroyWindow();
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(m_app.GetProfileBinary(u"ActionRecent", u"ActionPath", &pData, &nBytes));
    // GetProfileBinary allocates the buffer with new[] and leaves it to the caller, hence the
    // array form of unique_ptr.
    std::unique_ptr<BYTE[]> pOwned(pData);
    // Six entries of 8 bytes: a four-byte index followed by a four-byte count, low byte first.
    // Byte 0 is therefore the first entry's index and byte 4 its count.
    EXPECT_EQ(nBytes, 48u);
    EXPECT_EQ(pOwned[0], 24);  // diagonal up right first
    EXPECT_EQ(pOwned[4], 15);
}

TEST_F(TaskSlideActionWndTest, RecentListsComeFromTheProfileAndANewEffectSortsAfterTheDefaults)
{
    // Seven bytes are one short of a whole entry, so the stored value is unusable and the exit
    // list comes out with its five defaults.
    BYTE arrShort[7] = {1, 0, 0, 0, 9, 0, 0};
    ASSERT_TRUE(m_app.WriteProfileBinary(u"ActionRecent", u"ActionExit", arrShort, sizeof arrShort));
    // One whole entry and four bytes over.
    BYTE arrOne[12] = {33, 0, 0, 0, 2, 0, 0, 0, 7, 7, 7, 7};
    // 12 / 8 gives one entry, and the four bytes left over are ignored. The list then holds that
    // entry alone, without defaults added.
    ASSERT_TRUE(m_app.WriteProfileBinary(u"ActionRecent", u"ActionEnter", arrOne, sizeof arrOne));
    MenuRecentList* pExit = GetRecentEffectList(0x2000, &m_app);
    ASSERT_NE(pExit, nullptr);
    EXPECT_EQ(pExit->size(), 5u);
    MenuRecentList* pEnter = GetRecentEffectList(0x0000, &m_app);
    ASSERT_EQ(pEnter->size(), 1u);
    EXPECT_EQ((*pEnter)[0].nIndex, 33);
    // The class of the media actions has no recent list, so callers must be ready for null.
    EXPECT_EQ(GetRecentEffectList(0x4000, &m_app), nullptr);

    MenuRecentList* pEmphasis = GetRecentEffectList(0x1000, &m_app);
    // Effect 20 is not among the defaults. It enters with a count of 1 and so sorts behind them.
    NoteRecentEffect(*pEmphasis, 20);
    EXPECT_EQ(pEmphasis->back().nIndex, 20);
    EXPECT_EQ(pEmphasis->back().nCount, 1u);
    // Each note adds 1, so two of them take effect 5 from 11 to 13 and past the entry that has 12.
    NoteRecentEffect(*pEmphasis, 5);
    NoteRecentEffect(*pEmphasis, 5);
    EXPECT_EQ((*pEmphasis)[3].nIndex, 5);  // 13 beats 12
}

TEST_F(TaskSlideActionWndTest, RowsReadClassAndEffectAndTheNumberColumnFitsTwoDigits)
{
    // Twelve rows make the highest number two digits long, which is what the width check below
    // relies on.
    AddItems(std::vector<DWORD>(12, 0x000C));
    OpenPage();
    EXPECT_EQ(CTaskpanSlideActionCtrl::GetItemText(m_pPage->GetAnimationItem(0)), CString(u"进入: 飞入"));
    EXPECT_EQ(CTaskpanSlideActionCtrl::GetItemIcon(m_pPage->GetAnimationItem(0)), CTaskpanSlideActionCtrl::kIconStartOnClick);
    // The pane's font is selected before measuring, since a text extent depends on the font in the
    // device context.
    CClientDC dc(&List());
    ::SelectObject(dc.m_hDC, GetTaskPaneFont());
    const int nTwoDigits = dc.GetTextExtent(CString(u"00. ")).cx;
    // The column never gets narrower than 16 pixels, even if the digits would fit in less.
    EXPECT_EQ(List().GetNumberColumnWidth(&dc), std::max(16, nTwoDigits));
    EXPECT_EQ(List().GetRowRect(1).top - List().GetRowRect(0).top, 20);
}

TEST_F(TaskSlideActionWndTest, MovingDownKeepsTheSelectionOnTheMovedItemsAndRemovalSelectsTheNextOne)
{
    AddItems({0x0001, 0x0002, 0x0003, 0x0004, 0x0005});
    OpenPage();
    SelectIndexes({0, 2});
    m_pWnd->SendMessage(WM_COMMAND, MAKEWPARAM(kIdcActionMoveDown, BN_CLICKED), 0);
    // Effect 1 changes places with 2, and 3 with 4. The selection follows the items from rows 0
    // and 2 to rows 1 and 3.
    EXPECT_EQ(EffectOrder(), (std::vector<DWORD>{2, 1, 4, 3, 5}));
    EXPECT_EQ(List().GetSelectedIndexes(), (std::vector<int>{1, 3}));
    // Up twice: the block rises while there is room, then stays.
    SelectIndexes({1, 2});
    // Rows 1 and 2 now hold effects 1 and 4. Both rise by one and push effect 2 below them.
    List().MoveSelectionUp();
    EXPECT_EQ(EffectOrder(), (std::vector<DWORD>{1, 4, 2, 3, 5}));
    // Effect 1 is already on top, so effect 4 must not move either; otherwise the two selected
    // items would swap with each other.
    List().MoveSelectionUp();
    EXPECT_EQ(EffectOrder(), (std::vector<DWORD>{1, 4, 2, 3, 5}));

    SelectIndexes({3, 4});
    // Drops what was recorded so far, so that the count below covers the removal alone.
    m_pMain->m_arrSent.clear();
    m_pWnd->SendMessage(WM_COMMAND, MAKEWPARAM(kIdcActionRemove, BN_CLICKED), 0);
    ASSERT_EQ(m_pMain->m_arrSent.size(), 2u);
    EXPECT_EQ(m_pMain->m_arrSent[0].nCode, static_cast<WPARAM>(kSlideActionDeleteItem));
    // Removal runs from the bottom up: row 4, then row 3. Going down instead, the second item
    // would have slid to row 3 before its turn.
    EXPECT_EQ(m_pMain->m_arrSent[0].arrIndexes, std::vector<int>{4});
    EXPECT_EQ(m_pMain->m_arrSent[1].arrIndexes, std::vector<int>{3});
    // Rows 0 to 2 are left and the first removed row was 3, so the selection falls back to the
    // last row.
    EXPECT_EQ(List().GetSelectedIndexes(), std::vector<int>{2});
}

TEST_F(TaskSlideActionWndTest, SelectionTogglesWithShiftAndUpDownKeysWalkOneRow)
{
    AddItems({0x0001, 0x0002, 0x0003});
    OpenPage();
    EXPECT_EQ(List().SelectItem(1, 0), 1);
    // The result is 0 although the selection grows, so 0 does not mean that nothing changed.
    EXPECT_EQ(List().SelectItem(2, MK_SHIFT), 0);
    EXPECT_EQ(List().GetSelectedIndexes(), (std::vector<int>{1, 2}));
    // Control toggles just as Shift does: row 1 was selected and drops out, row 2 stays.
    EXPECT_EQ(List().SelectItem(1, MK_CONTROL), 0);
    EXPECT_EQ(List().GetSelectedIndexes(), std::vector<int>{2});
    // An index past the last row is ignored and keeps the selection, whereas -1 further down
    // clears it.
    EXPECT_EQ(List().SelectItem(7, 0), 0);
    EXPECT_EQ(List().GetSelectedIndexes(), std::vector<int>{2});
    MSG up{List().m_hWnd, WM_KEYDOWN, VK_UP, 0, 0, {0, 0}};
    EXPECT_TRUE(List().PreTranslateMessage(&up));
    EXPECT_EQ(List().GetSelectedIndexes(), std::vector<int>{1});
    CIntArray arrSame;
    arrSame.Add(1);
    // Setting the selection that is already there gives 0.
    EXPECT_EQ(List().SetSelection(&arrSame), 0);
    EXPECT_EQ(List().SelectItem(-1, 0), 0);
    EXPECT_TRUE(List().GetSelectedIndexes().empty());
}

TEST_F(TaskSlideActionWndTest, TheBoxesFollowTheSelectionAndTheStartBoxSetsEveryItem)
{
    AddItems({0x000C, 0x000C, 0x000C});
    // Two items start with the previous one and the third on click, so the start box has no common
    // value to show.
    m_pPage->GetAnimationItem(0)->effect.nStart = kStartWithPrevious;
    m_pPage->GetAnimationItem(1)->effect.nStart = kStartWithPrevious;
    OpenPage();
    // Nothing selected, nothing in the view: no add, no remove, boxes off.
    EXPECT_EQ(ItemText(kIdcActionAdd), CString(u"添加效果"));
    EXPECT_FALSE(IsEnabled(kIdcActionAdd));
    EXPECT_FALSE(IsEnabled(kIdcActionRemove));
    EXPECT_FALSE(IsEnabled(kIdcActionStart));
    EXPECT_EQ(ItemText(kIdcActionPropertyLabel), CString(u"属性"));

    SelectIndexes({0, 1, 2});
    EXPECT_EQ(ItemText(kIdcActionAdd), CString(u"更改"));
    EXPECT_TRUE(IsEnabled(kIdcActionAdd));
    EXPECT_TRUE(IsEnabled(kIdcActionRemove));
    EXPECT_TRUE(IsEnabled(kIdcActionStart));
    auto* pStart = static_cast<CComboBox*>(m_pWnd->GetDlgItem(kIdcActionStart));
    // -1 stands for the mixed start values of the three items.
    EXPECT_EQ(pStart->GetCurSel(), -1);
    // SetCurSel sends no notification, so the test sends CBN_SELCHANGE itself.
    pStart->SetCurSel(2);
    m_pWnd->SendMessage(WM_COMMAND, MAKEWPARAM(kIdcActionStart, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(pStart->m_hWnd));
    // The choice goes to all three items, including the one that differed from the others.
    for (const PageBuild* pItem : m_pPage->GetAnimationItems())
        EXPECT_EQ(pItem->effect.nStart, kStartAfterPrevious);
    // Fly in offers its directions and speeds.
    EXPECT_TRUE(IsEnabled(kIdcActionProperty));
    EXPECT_GT(static_cast<CComboBox*>(m_pWnd->GetDlgItem(kIdcActionProperty))->GetCount(), 1);
    EXPECT_GT(static_cast<CComboBox*>(m_pWnd->GetDlgItem(kIdcActionSpeed))->GetCount(), 1);
}

TEST_F(TaskSlideActionWndTest, AChosenRecentEffectIsAddedOrChangesTheSelectedItems)
{
    AddItems({0x0001, 0x0002});
    OpenPage();
    // Opening the page may have sent something, so counting starts from here.
    m_pMain->m_arrSent.clear();
    // Entrance position 2: the defaults' second entry, fly in (12).
    m_pWnd->OnEffectCommand(35563);
    ASSERT_EQ(m_pMain->m_arrSent.size(), 1u);
    EXPECT_EQ(m_pMain->m_arrSent[0].nCode, static_cast<WPARAM>(kSlideActionAddEffect));
    EXPECT_EQ(m_pMain->m_arrSent[0].nArgument, 0x000C);
    // The choice is also counted in the recent list: the entry rises from 14 to 15 and stays
    // second.
    EXPECT_EQ((*GetRecentEffectList(0x0000, nullptr))[1].nCount, 15u);

    // With a row selected, the same kind of command changes that item instead of adding one.
    SelectIndexes({1});
    m_pWnd->OnEffectCommand(35584);  // exit, first entry: blinds
    ASSERT_EQ(m_pMain->m_arrSent.size(), 2u);
    EXPECT_EQ(m_pMain->m_arrSent[1].nCode, static_cast<WPARAM>(kSlideActionChangeEffect));
    EXPECT_EQ(m_pMain->m_arrSent[1].nArgument, 0x2001);
    EXPECT_EQ(m_pMain->m_arrSent[1].arrIndexes, std::vector<int>{1});
    // Media actions and a position past the list.
    m_pWnd->OnEffectCommand(36629);
    EXPECT_EQ(m_pMain->m_arrSent[2].nArgument, 0x4002);
    // 35563 is entrance position 2, so 35572 would be position 11. The list has no such entry and
    // nothing is sent.
    m_pWnd->OnEffectCommand(35572);
    EXPECT_EQ(m_pMain->m_arrSent.size(), 3u);
}
