// The document's undo journal in the running program: editing in a document window undoes
// and redoes through the Undo and Redo commands, opening a file starts with an empty journal,
// and closing a document frees its journal.
#include "app/QLDoc.h"

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/QLDocUndoSite.h"
#include "app/tests/QLAppFixture.h"
#include "framework/IntArray.h"
#include "framework/UndoRedo.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "text/TextEditObj.h"
#include "text/TextRectObj.h"
#include "view/PageGroupCtrl.h"
#include "view/QLView.h"

namespace qldoc_undo_test {

using qlapp_start_test::OpenDocuments;

constexpr UINT kCmdCreateTextFrame = 33211;
constexpr UINT kCmdDelete = 57632;

// Takes the place of a menu item while a command is updated: the handler calls Enable and
// IsEnabled reads the value afterwards. It starts as FALSE, so a handler that does not call Enable
// counts as disabled.
class CEnableProbe : public CCmdUI {
public:
    void Enable(BOOL bOn) override { m_bEnabled = bOn; }
    BOOL m_bEnabled = FALSE;
};

// Runs the started application with its one open document. The helpers send commands and device
// input to that document's view, and the tests compare the pages before and after. The raw
// document and view pointers are not owned here.
class QLDocUndo : public qlapp_start_test::QLAppStart {
protected:
    void SetUp() override
    {
        QLAppStart::SetUp();
        StartApp();
        // The main frame's timers wait: pumping handles only what the test sends.
        m_pClock = std::make_unique<lumora::CManualClockScope>();
        const std::vector<CQLDoc*> arrDocs = OpenDocuments(*m_pApp);
        ASSERT_EQ(arrDocs.size(), 1u);
        m_pDoc = arrDocs[0];
        m_pView = m_pDoc->GetFirstView();
        ASSERT_NE(m_pView, nullptr);
        // Injected keys and text need a window with the focus, so the view takes it before a test
        // starts.
        m_pView->SetFocus();
    }
    void TearDown() override
    {
        // The clock scope was made after the application started, so it ends before the base class
        // takes the application down.
        m_pClock.reset();
        QLAppStart::TearDown();
    }
    // Asked from the document at each call, so no test holds a journal pointer across the reading
    // of a file.
    CUndoRedo* Journal() const { return m_pDoc->GetUndoJournal(); }
    CRichTextObj* Slides() const { return dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kPageKindSlides)); }
    CPageInfo* Page() const { return Slides()->GetPage(Slides()->GetCurPageIndex()); }
    void Command(UINT nId)
    {
        // SendMessage returns after the command was handled; the pump then handles what the
        // command posted.
        m_pView->SendMessage(WM_COMMAND, nId, 0);
        apptest::Host().PumpMessages();
    }
    // Input goes through the host as a device would deliver it, in view client points.
    POINT Screen(POINT pt) const
    {
        ::ClientToScreen(m_pView->GetSafeHwnd(), &pt);
        return pt;
    }
    // The view reads the pointer where each message is handled, so each one is handled at once.
    void Drag(POINT ptFrom, POINT ptTo)
    {
        const POINT ptStart = Screen(ptFrom);
        const POINT ptEnd = Screen(ptTo);
        // The pointer stops halfway so that the drag has a move between press and release. From
        // (200, 150) to (400, 250) the stop is (300, 200), shifted by the window's place on the
        // screen.
        const POINT ptMiddle = {(ptStart.x + ptEnd.x) / 2, (ptStart.y + ptEnd.y) / 2};
        LumoraInjectMouseMove(ptStart.x, ptStart.y);
        apptest::Host().PumpMessages();
        LumoraInjectMouseButton(VK_LBUTTON, TRUE, ptStart.x, ptStart.y);
        apptest::Host().PumpMessages();
        for (POINT pt : {ptMiddle, ptEnd}) {
            LumoraInjectMouseMove(pt.x, pt.y);
            apptest::Host().PumpMessages();
        }
        LumoraInjectMouseButton(VK_LBUTTON, FALSE, ptEnd.x, ptEnd.y);
        apptest::Host().PumpMessages();
    }
    void Type(LPCWSTR pszText)
    {
        LumoraInjectText(pszText);
        apptest::Host().PumpMessages();
    }
    void Key(UINT vk)
    {
        LumoraInjectKey(vk, TRUE);
        LumoraInjectKey(vk, FALSE);
        apptest::Host().PumpMessages();
    }

    // The ids come in page order, so comparing two lists shows a moved page as well as an added or
    // removed one.
    static std::vector<LONG> PageIds(CRichTextObj* pContainer)
    {
        std::vector<LONG> arr;
        for (int i = 0; i < pContainer->GetPageCount(); ++i)
            arr.push_back(pContainer->GetPage(i)->GetPageId());
        return arr;
    }
    BOOL IsEnabled(UINT nId)
    {
        CEnableProbe probe;
        probe.m_nID = nId;
        // Goes through the routing that updates menus, so the command is asked about but not run.
        // A command nobody handles fails here.
        EXPECT_TRUE(m_pView->OnCmdMsg(nId, CN_UPDATE_COMMAND_UI, &probe, nullptr));
        return probe.m_bEnabled;
    }
    // The characters before the text's final mark.
    static std::string TextOf(CTextEditObj* pText)
    {
        // The length counts the final mark: for "ab" it is 3 and two units are copied. The text
        // must therefore hold at least that mark.
        const std::u16string str(pText->GetText()->GetData(), static_cast<size_t>(pText->GetLength() - 1));
        return Utf16ToUtf8(CString(str.c_str()));
    }
    // Each object of the current page in z-order: its type, bounds and, for a text frame, the
    // inner text's characters.
    std::string PageState() const
    {
        std::string str;
        CPageInfo* pPage = Page();
        // Without a current page the result is an empty string, the same as for a page without
        // objects.
        for (int i = 0; pPage != nullptr && i < pPage->GetObjectCount(); ++i) {
            CDrawableObj* pObject = pPage->GetObjectAt(i);
            const RECT rc = pObject->GetBoundsRect();
            str += std::to_string(pObject->GetTypeId()) + " " + std::to_string(rc.left) + "," + std::to_string(rc.top) +
                   "," + std::to_string(rc.right) + "," + std::to_string(rc.bottom);
            if (auto* pFrame = dynamic_cast<CTextRectObj*>(pObject); pFrame != nullptr && pFrame->GetInnerText())
                str += " \"" + TextOf(pFrame->GetInnerText()) + "\"";
            str += ";";
        }
        return str;
    }

    std::unique_ptr<lumora::CManualClockScope> m_pClock;
    CQLDoc* m_pDoc = nullptr;
    CQLView* m_pView = nullptr;
};

// Takes four steps on one text frame and compares the page's description before the step, after
// its Undo and after its Redo. Each step ends redone, so the next one builds on its result.
TEST_F(QLDocUndo, ATextBoxCreatedTypedIntoMovedAndDeletedUndoesAndRedoesEachStep)
{
    ASSERT_NE(Journal(), nullptr);
    EXPECT_FALSE(Journal()->CanUndo());
    Slides()->InsertNewPage(-1);
    m_pView->UpdateScrollLayout();
    // Looked up in the type step, after the creation was undone and redone, so it names the frame
    // that stands on the page at that time. The move step relies on it.
    CTextRectObj* pFrame = nullptr;
    struct Step {
        const char* pszName;
        std::function<void()> fnDo;
    };
    const Step arrSteps[] = {
        {"create", [&] {
             Command(kCmdCreateTextFrame);
             Drag({200, 150}, {400, 250});
         }},
        {"type", [&] {
             // The new frame stands above the slide's placeholders.
             pFrame = dynamic_cast<CTextRectObj*>(Page()->GetObjectAt(Page()->GetObjectCount() - 1));
             // A failed assertion leaves just this lambda. Nothing is typed then, so the loop
             // stops at its own check that the step changed the page.
             ASSERT_NE(pFrame, nullptr);
             Type(u"ab");
         }},
        {"move", [&] {
             Key(VK_ESCAPE);
             m_pView->GetSelectTool()->Select(pFrame);
             // Selected as a whole, as a press on its border leaves it: the arrow moves the
             // frame, not the caret in its text.
             pFrame->SetEditing(FALSE);
             Key(VK_RIGHT);
         }},
        {"delete", [&] { Command(kCmdDelete); }},
    };
    // Taken after the slide was inserted, so the first Undo has to remove the frame and keep the
    // slide.
    std::string strBefore = PageState();
    for (const Step& step : arrSteps) {
        SCOPED_TRACE(step.pszName);
        step.fnDo();
        const std::string strAfter = PageState();
        // Were the two states equal, the comparisons after Undo and Redo would pass without
        // showing anything.
        ASSERT_NE(strAfter, strBefore) << "the step changed the page";
        ASSERT_TRUE(IsEnabled(kIdEditUndo));
        Command(kIdEditUndo);
        EXPECT_EQ(PageState(), strBefore);
        ASSERT_TRUE(IsEnabled(kIdEditRedo));
        Command(kIdEditRedo);
        EXPECT_EQ(PageState(), strAfter);
        // One Undo was matched by one Redo, so nothing may be left to redo.
        EXPECT_FALSE(IsEnabled(kIdEditRedo));
        strBefore = strAfter;
    }
    EXPECT_TRUE(m_pDoc->IsModified());
}

// Changes the page order through the container's own methods and replays it with the commands.
// Page ids are compared instead of counts, because a move leaves the count as it was.
TEST_F(QLDocUndo, SlidesInsertedAndMovedAsThePageListDoesUndoInTurn)
{
    // A page goes in behind the given index, so the last index appends it.
    for (int i = 0; i < 3; ++i)
        Slides()->InsertNewPage(Slides()->GetPageCount() - 1);
    const std::vector<LONG> arrInserted = PageIds(Slides());
    const int nPages = static_cast<int>(arrInserted.size());
    ASSERT_GE(nPages, 3);
    // The last slide dragged to the front.
    CIntArray arrPages;
    arrPages.Add(nPages - 1);
    PAGEMOVEINFO move;
    move.nTarget = 0;
    move.pPages = &arrPages;
    Slides()->MoveOrCopyPages(&move);
    const std::vector<LONG> arrMoved = PageIds(Slides());
    // The last id comes first and the others keep their order: {5, 6, 7} would become {7, 5, 6}.
    std::vector<LONG> arrExpected = {arrInserted.back()};
    arrExpected.insert(arrExpected.end(), arrInserted.begin(), arrInserted.end() - 1);
    ASSERT_EQ(arrMoved, arrExpected);

    // Entries are taken back newest first: this Undo reverses the move, the next one the last
    // insertion, which is why the last id is then absent.
    Command(kIdEditUndo);
    EXPECT_EQ(PageIds(Slides()), arrInserted);
    Command(kIdEditUndo);
    EXPECT_EQ(PageIds(Slides()), std::vector<LONG>(arrInserted.begin(), arrInserted.end() - 1));
    Command(kIdEditRedo);
    Command(kIdEditRedo);
    EXPECT_EQ(PageIds(Slides()), arrMoved);
    // The view's own count has to follow the replay too.
    EXPECT_EQ(m_pView->GetPageCount(), nPages);
}

// Records a change on the slide masters, shows the slides again and expects Undo to switch
// document and view back to the masters before the user sees the result.
TEST_F(QLDocUndo, UndoShowsTheContainerAndPageTheEntryWasRecordedOn)
{
    Slides()->InsertNewPage(-1);
    Slides()->InsertNewPage(0);
    auto* pMasters = dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kContainerSlideMasters));
    ASSERT_NE(pMasters, nullptr);
    m_pDoc->SetCurrentKind(kContainerSlideMasters);
    ASSERT_EQ(m_pView->GetPageContainer(), pMasters);
    const int nMasterPages = pMasters->GetPageCount();
    pMasters->InsertNewPage(nMasterPages - 1);
    // Growth is enough here; after the Undo the count must match the earlier one exactly.
    ASSERT_GT(pMasters->GetPageCount(), nMasterPages);
    // Back on the second slide, Undo goes to the masters, where the change was made.
    m_pDoc->SetCurrentKind(kContainerSlides);
    Slides()->SetCurPageIndex(1);
    ASSERT_EQ(m_pView->GetPageContainer(), Slides());
    Command(kIdEditUndo);
    EXPECT_EQ(pMasters->GetPageCount(), nMasterPages);
    EXPECT_EQ(m_pDoc->GetCurrentKind(), kContainerSlideMasters);
    EXPECT_EQ(m_pView->GetPageContainer(), pMasters);
    EXPECT_EQ(m_pView->GetSelectTool()->GetSelectedCount(), 0);
}

// The grid's current page is part of what an entry restores. The test records an insertion in one
// grid state, changes selection and focus, and expects Undo to bring both back.
TEST_F(QLDocUndo, InTheBrowseGridUndoGivesBackTheGridsCurrentPageAndItsFocus)
{
    for (int i = 0; i < 4; ++i)
        Slides()->InsertNewPage(Slides()->GetPageCount() - 1);
    m_pView->SetBrowseMode(TRUE);
    m_pView->SetFocus();
    const int nPages = Slides()->GetPageCount();
    CPageBrowse& browse = m_pView->GetPageBrowse();
    // This is the state the insertion below records. With five pages, page 4 is current; the later
    // choice of page 0 must be gone after the Undo.
    browse.SelectItem(nPages - 1, TRUE);
    Slides()->InsertNewPage(0);
    browse.SelectItem(0, TRUE);
    ::SetFocus(nullptr);
    Command(kIdEditUndo);
    EXPECT_EQ(Slides()->GetPageCount(), nPages);
    EXPECT_EQ(browse.GetCurrentIndex(), nPages - 1);
    ASSERT_EQ(browse.GetSelection().GetSize(), 1);
    EXPECT_EQ(browse.GetSelection()[0], nPages - 1);
    EXPECT_EQ(::GetFocus(), m_pView->GetSafeHwnd());
    m_pView->SetBrowseMode(FALSE);
}

// First asks the undo site what it reports for the page list, then checks through a real entry
// that the focus returns there.
TEST_F(QLDocUndo, WithTheFocusInThePageListAStepRecordsTheListsSelectionAndKeepsItsFocus)
{
    for (int i = 0; i < 3; ++i)
        Slides()->InsertNewPage(Slides()->GetPageCount() - 1);
    auto* pList = dynamic_cast<CPageGroupCtrl*>(m_pView->GetPageListWnd());
    ASSERT_NE(pList, nullptr);
    pList->SetFocus();
    pList->SelectOnlyPage(1);
    // Adds to the selection, where SelectOnlyPage replaced it, so pages 1 and 2 are both selected.
    pList->SelectPage(2);
    // The site reports from the live windows, so the list must have the focus before it is asked;
    // no record needs to be open.
    CQLDocUndoSite site(m_pDoc);
    ASSERT_EQ(site.GetFocusOwner(), kFocusOwnerPageList);
    CIntArray arrItems;
    int nCurrent = -1;
    site.GetFocusSelection(kFocusOwnerPageList, &arrItems, &nCurrent);
    ASSERT_EQ(arrItems.GetSize(), 2);
    EXPECT_EQ(arrItems[0], 1);
    EXPECT_EQ(arrItems[1], 2);
    EXPECT_EQ(nCurrent, pList->CurrentPage());

    // The step's replay gives the focus back to the list.
    const int nPages = Slides()->GetPageCount();
    // Recorded while the list has the focus. Clearing the focus afterwards makes its return
    // visible.
    Slides()->InsertNewPage(0);
    ::SetFocus(nullptr);
    Command(kIdEditUndo);
    EXPECT_EQ(Slides()->GetPageCount(), nPages);
    EXPECT_EQ(::GetFocus(), pList->GetSafeHwnd());
}

// Covers three ways through a file: a failed read, a read into the document already open, and an
// opening through the document template.
TEST_F(QLDocUndo, ReadingADocumentEmptiesTheJournalAndOpeningOneStartsEmpty)
{
    Slides()->InsertNewPage(-1);
    m_pView->UpdateScrollLayout();
    Command(kCmdCreateTextFrame);
    Drag({200, 150}, {400, 250});
    Slides()->InsertNewPage(0);
    // Leaves entries on both sides: the frame can still be undone and the inserted page redone, so
    // the checks below cover both directions.
    Command(kIdEditUndo);
    ASSERT_TRUE(Journal()->CanUndo());
    ASSERT_TRUE(Journal()->CanRedo());
    // One selected object is needed here, or the count of zero after the read would show nothing.
    ASSERT_EQ(m_pView->GetSelectTool()->GetSelectedCount(), 1);
    // Counted after the Undo and just before saving, so it is the number of pages the file holds.
    const int nSavedPages = Slides()->GetPageCount();
    const std::string strPath = DocPath("two.lmd");
    ASSERT_TRUE(m_pDoc->DoSave(Utf8ToUtf16(strPath), TRUE));

    // A file that cannot be read leaves the document and its journal as they were.
    const std::string strDamaged = DocPath("damaged.lmd");
    {
        std::ofstream out(strDamaged, std::ios::binary);
        out << "not a document";
    }
    EXPECT_FALSE(m_pDoc->OnOpenDocument(Utf8ToUtf16(strDamaged)));
    EXPECT_TRUE(Journal()->CanUndo());
    EXPECT_TRUE(Journal()->CanRedo());

    ASSERT_TRUE(m_pDoc->OnOpenDocument(Utf8ToUtf16(strPath)));
    ASSERT_NE(Journal(), nullptr);
    EXPECT_FALSE(Journal()->CanUndo());
    EXPECT_FALSE(Journal()->CanRedo());
    EXPECT_FALSE(IsEnabled(kIdEditUndo));
    // The lookup by document and the document's own accessor must name the same journal after the
    // read.
    EXPECT_EQ(GetUndoRedo(m_pDoc), Journal());
    EXPECT_EQ(m_pView->GetPageContainer(), m_pDoc->GetCurrentPageContainer()) << "the view shows the data read";
    EXPECT_EQ(m_pView->GetSelectTool()->GetSelectedCount(), 0);

    // Opens the saved file as a further document beside m_pDoc, whose journal must stay empty
    // while the new one records.
    POSITION pos = m_pApp->GetFirstDocTemplatePosition();
    auto* pOpened = dynamic_cast<CQLDoc*>(m_pApp->GetNextDocTemplate(pos)->OpenDocumentFile(Utf8ToUtf16(strPath)));
    ASSERT_NE(pOpened, nullptr);
    ASSERT_NE(pOpened->GetUndoJournal(), nullptr);
    EXPECT_FALSE(pOpened->GetUndoJournal()->CanUndo());
    // The opened document records into its own journal.
    auto* pSlides = dynamic_cast<CRichTextObj*>(pOpened->GetPageContainer(kPageKindSlides));
    ASSERT_EQ(pSlides->GetPageCount(), nSavedPages);
    pSlides->InsertNewPage(0);
    EXPECT_TRUE(pOpened->GetUndoJournal()->CanUndo());
    EXPECT_FALSE(Journal()->CanUndo());
}

TEST_F(QLDocUndo, ClosingADocumentWithEntriesFreesItsJournal)
{
    Slides()->InsertNewPage(-1);
    m_pView->UpdateScrollLayout();
    Command(kCmdCreateTextFrame);
    Drag({200, 150}, {400, 250});
    Type(u"xyz");
    Command(kIdEditUndo);
    ASSERT_TRUE(Journal()->CanUndo());
    ASSERT_TRUE(Journal()->CanRedo());
    // Taken while the document still exists. After the close it serves just as the argument for
    // looking up a journal.
    CDocumentSite* pSite = m_pDoc;
    m_pDoc->OnCloseDocument();
    // The helpers go through this pointer, so Journal, Slides and Page cannot be called from here
    // on.
    m_pDoc = nullptr;
    EXPECT_EQ(GetUndoRedo(pSite), nullptr);
    EXPECT_TRUE(OpenDocuments(*m_pApp).empty());
}

} // namespace qldoc_undo_test
