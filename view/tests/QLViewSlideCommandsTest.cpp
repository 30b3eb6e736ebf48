// The editing view's slide and master commands: what each acts on, what it records for undo and
// what undo gives back; pages through the clipboard; media objects with their play item.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/IntArray.h"
#include "framework/ObselMemFile.h"
#include "framework/UndoRedo.h"
#include "app/MediaStartPrompt.h"
#include "graphics/MediaObj.h"
#include "platform/base/Memory.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/OleDataSource.h"
#include "slides/PageBuild.h"
#include "slides/PageRecords.h"
#include "slides/RectObj.h"
#include "view/ClipboardFormats.h"
#include "view/QLViewSlideCommands.h"
#include "view/tests/QLViewFixture.h"

namespace slide_commands_test {

using qlview_test::QLViewTest;

// Answers the dialogs as the test asks; records what was asked.
class CScriptedDialogs : public CSlideCommandDialogs {
public:
    BOOL AskMediaFile(CQLView*, UINT nFilterId, LPCWSTR, CString* pstrPath) override
    {
        // Filters pile up over the whole test, so a test can check both how often a file was asked
        // for and with which filter.
        arrFilters.push_back(nFilterId);
        *pstrPath = strFile;
        // An empty strFile stands for a cancelled file dialog.
        return !strFile.IsEmpty();
    }
    int AskMediaStart(CQLView*) override { return nStart; }
    BOOL AskMasterName(CQLView*, CString* pstrName) override
    {
        // The proposed name is noted before the answer is looked up, so a cancelled prompt leaves
        // its trace too.
        arrShownNames.push_back(*pstrName);
        if (arrNames.empty())
            return FALSE;
        *pstrName = arrNames.front();
        // Names are used up from the front, one a prompt. Once the list is empty, the next prompt
        // counts as cancelled, which also ends a command that keeps asking until it gets a usable
        // name.
        arrNames.erase(arrNames.begin());
        return TRUE;
    }
    BOOL RunHeaderFooterSheet(CQLView*, HFSETTINGS* pSettings) override
    {
        // The settings the command filled in are copied before they are overwritten, and also when
        // the sheet is cancelled. A test can therefore check both directions: what the sheet was
        // shown and what was applied.
        seen = *pSettings;
        if (!bApply)
            return FALSE;
        *pSettings = applied;
        return TRUE;
    }

    CString strFile;
    int nStart = kMediaStartOnClick;
    std::vector<UINT> arrFilters;
    std::vector<CString> arrNames;
    std::vector<CString> arrShownNames;
    // FALSE cancels the sheet; a test that wants its settings applied must set this as well as
    // filling in applied.
    BOOL bApply = FALSE;
    HFSETTINGS seen;
    HFSETTINGS applied;
};

// Keeps what an update request set.
class CStateCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override { m_bEnabled = bOn; }
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    BOOL m_bEnabled = FALSE;
    // Starts at -1 so that an update that never sets the check differs from one that clears it to
    // 0.
    int m_nCheck = -1;
};

// Sends real command messages to the view of a document that has pages in all five containers,
// with the dialogs answered by m_dialogs. The usual order in a test is to build the pages, reset
// the journal, switch the view, select in the sorter and then send the command. The reset matters
// because the tests undo step by step and compare journal positions.
class SlideCommandsTest : public QLViewTest {
protected:
    void SetUp() override
    {
        QLViewTest::SetUp();
        // The pages of a new document, masters first.
        for (int nKind : {kContainerSlideMasters, kContainerNotesMasters, kContainerHandoutMasters, kContainerSlides,
                          kContainerNotesPages}) {
            // A container that already has pages is left as it is, so the base fixture's own
            // slides are not doubled.
            if (Container(nKind)->GetPageCount() == 0)
                Container(nKind)->InitNewContent();
        }
        // Creating the pages must not count as something a test can undo.
        m_pDoc->ResetUndoJournal();
        RegisterClipboardFormats();
        InstallViewCommandFamilyHandlers();
        SetSlideCommandDialogs(&m_dialogs);
        m_pView->SetCurrentTool(m_pView->GetSelectTool(), 0);
    }
    // Takes things down in the reverse order of SetUp. The dialogs are unhooked first because the
    // commands hold a plain pointer to m_dialogs, which dies with the fixture.
    void TearDown() override
    {
        SetSlideCommandDialogs(nullptr);
        RemoveViewCommandFamilyHandlers();
        QLViewTest::TearDown();
    }
    // Gives null when the container is of another type. The tests use the result unchecked, so
    // call this only for kinds that hold a CRichTextObj.
    CRichTextObj* Container(int nKind) const { return dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(nKind)); }
    CRichTextObj* Masters() const { return Container(kContainerSlideMasters); }
    CRichTextObj* Notes() const { return Container(kContainerNotesPages); }
    CUndoRedo* Journal() const { return m_pDoc->GetUndoJournal(); }
    // SendMessage returns only when the command has been handled, so its effects can be checked on
    // the next line.
    void Command(UINT nID) { m_pView->SendMessage(WM_COMMAND, nID, 0); }
    // Slides until there are nCount, then a fresh journal.
    void MakeSlides(int nCount)
    {
        // Inserts after the last page each time. A document that already has nCount slides or more
        // keeps them all; none are removed.
        while (Slides()->GetPageCount() < nCount)
            Slides()->InsertNewPage(Slides()->GetPageCount() - 1);
        m_pDoc->ResetUndoJournal();
    }
    void SelectInSorter(std::initializer_list<int> pages)
    {
        CIntArray arrPages;
        for (int nPage : pages)
            arrPages.Add(nPage);
        // The highest index of the list goes along as the second argument: {1, 2} passes 2. The
        // list must not be empty, because max_element would then return the end, which cannot be
        // dereferenced.
        m_pView->GetPageBrowse().SetSelectionByIndex(&arrPages, *std::max_element(pages.begin(), pages.end()));
    }
    // Every byte the journal's undo stream holds now.
    std::vector<BYTE> UndoBytes() const
    {
        CObselMemFile* pStream = Journal()->GetCurrentStream();
        // The position is saved here and put back after reading, because the journal goes on using
        // the same stream and would otherwise continue at the wrong place.
        const ULONGLONG nPosition = pStream->GetPosition();
        std::vector<BYTE> arrBytes(static_cast<size_t>(pStream->GetLength()));
        pStream->SeekToBegin();
        const UINT nRead = pStream->Read(arrBytes.data(), static_cast<UINT>(arrBytes.size()));
        // Drops the tail if fewer bytes were read than the length promised, so searches never
        // match filler zeros.
        arrBytes.resize(nRead);
        pStream->SeekTo(nPosition);
        return arrBytes;
    }
    // Counts how often the values stand one after another as raw LONGs in memory order. The search
    // moves byte by byte, so a run is found at any offset and need not be aligned.
    static int CountRuns(const std::vector<BYTE>& arrBytes, const std::vector<LONG>& arrValues)
    {
        std::vector<BYTE> arrRun(arrValues.size() * sizeof(LONG));
        std::memcpy(arrRun.data(), arrValues.data(), arrRun.size());
        int nCount = 0;
        // The search resumes one byte after the start of a match, not after its end, so
        // overlapping runs count separately.
        for (auto it = arrBytes.begin(); (it = std::search(it, arrBytes.end(), arrRun.begin(), arrRun.end())) != arrBytes.end(); ++it)
            ++nCount;
        return nCount;
    }
    static CString NameOf(CRichTextObj* pMasters, int nPage)
    {
        return CString(pMasters->GetPage(nPage)->GetDesignRecord()->szName);
    }
    static void Rename(CRichTextObj* pMasters, int nPage, LPCWSTR pszName)
    {
        SXMASTERDESIGN* pDesign = pMasters->GetPage(nPage)->GetDesignRecord();
        // The whole array is cleared first because the copy below writes no terminator. Without
        // this, "A" over a longer name would keep the old tail. The new name must be shorter than
        // the array.
        std::fill(std::begin(pDesign->szName), std::end(pDesign->szName), u'\0');
        std::copy(pszName, pszName + std::char_traits<char16_t>::length(pszName), pDesign->szName);
    }

    // Lives as long as the fixture; TearDown unhooks it before it goes.
    CScriptedDialogs m_dialogs;
};

TEST_F(SlideCommandsTest, HidingVisibleAndHiddenSlidesHidesThemAllWithOneEntryThatUndoTakesBack)
{
    MakeSlides(4);
    // Slide 2 is hidden and slide 1 is not, so the selection below is mixed. This is set directly
    // on the container, and the journal position is read only afterwards.
    Slides()->SetPageHidden(2, TRUE);
    Command(kCmdSlideSorter);
    ASSERT_EQ(m_pView->GetViewMode(), kPageViewModeBrowse);
    SelectInSorter({1, 2});
    const int nUndoBefore = Journal()->GetUndoIndex();

    Command(kCmdHideSlides);
    EXPECT_TRUE(Slides()->IsPageHidden(1));
    EXPECT_TRUE(Slides()->IsPageHidden(2));
    EXPECT_EQ(Journal()->GetUndoIndex(), nUndoBefore + 1);
    // The six values must stand in the stream exactly once, so neither a second record of the same
    // change nor another order of the values passes.
    EXPECT_EQ(CountRuns(UndoBytes(), {kPageUndoHiddenFlags, 2, 1, 0, 2, 8}), 1);

    Journal()->Undo();
    EXPECT_FALSE(Slides()->IsPageHidden(1));
    // Undo gives each slide its own old flag back. Simply showing both slides would pass the check
    // on slide 1 but fail here.
    EXPECT_TRUE(Slides()->IsPageHidden(2));
    Journal()->Redo();
    EXPECT_TRUE(Slides()->IsPageHidden(1));

    // All hidden: the second time shows them all.
    Command(kCmdHideSlides);
    // After the redo both slides are hidden, so the same command now goes the other way.
    EXPECT_FALSE(Slides()->IsPageHidden(1));
    EXPECT_FALSE(Slides()->IsPageHidden(2));
}

TEST_F(SlideCommandsTest, TheHideItemIsCheckedByTheFirstSelectedSlide)
{
    MakeSlides(3);
    Slides()->SetPageHidden(1, TRUE);
    Command(kCmdSlideSorter);
    struct Case {
        std::initializer_list<int> pages;
        int nCheck;
    };
    // Both selections are mixed, so only the first slide can decide. {1, 2} starts with the hidden
    // slide and gives 1; {0, 1} starts with a visible one and gives 0, although slide 1 is hidden.
    for (const Case& c : {Case{{1, 2}, 1}, Case{{0, 1}, 0}}) {
        SelectInSorter(c.pages);
        CStateCmdUI state;
        state.m_nID = kCmdHideSlides;
        ASSERT_TRUE(GetViewSlideCommands()->OnUpdate(m_pView, &state));
        EXPECT_EQ(state.m_nCheck, c.nCheck);
        EXPECT_TRUE(state.m_bEnabled);
    }
}

TEST_F(SlideCommandsTest, DeletingEverySlideKeepsTheFirstWithItsNotesPage)
{
    MakeSlides(3);
    // The id is kept because the count alone would not tell which of the three slides survived.
    const LONG nFirstId = Slides()->GetPage(0)->GetPageId();
    Command(kCmdSlideSorter);
    SelectInSorter({0, 1, 2});
    Command(kCmdDeleteSlides);
    ASSERT_EQ(Slides()->GetPageCount(), 1);
    EXPECT_EQ(Slides()->GetPage(0)->GetPageId(), nFirstId);
    EXPECT_EQ(Notes()->GetPageCount(), 1);

    // A single undo must bring back the slides and their notes pages together, or the two
    // containers would no longer match page for page.
    Journal()->Undo();
    EXPECT_EQ(Slides()->GetPageCount(), 3);
    EXPECT_EQ(Notes()->GetPageCount(), 3);
}

TEST_F(SlideCommandsTest, DeletingSelectedMastersDeletesTheirPairsAndKeepsTheRest)
{
    // Each call adds two pages, so the six masters form pairs that start at 0, 2 and 4. The names
    // below go on those pair starts.
    Masters()->InsertMasterPair(1);
    Masters()->InsertMasterPair(3);
    ASSERT_EQ(Masters()->GetPageCount(), 6);
    Rename(Masters(), 0, u"A");
    Rename(Masters(), 2, u"B");
    Rename(Masters(), 4, u"C");
    m_pDoc->ResetUndoJournal();
    Command(kCmdSlideMasterView);
    ASSERT_EQ(m_pDoc->GetCurrentKind(), kContainerSlideMasters);
    ASSERT_EQ(m_pView->GetPageContainer(), Masters());
    m_pView->SetBrowseMode(TRUE);
    // Page 3 is the second half of pair B and page 4 the first half of pair C. Neither pair is
    // selected whole, yet both must go, which leaves the two pages of A.
    SelectInSorter({3, 4});

    Command(kCmdDeleteMasterPairs);
    ASSERT_EQ(Masters()->GetPageCount(), 2);
    EXPECT_EQ(NameOf(Masters(), 0), CString(u"A"));

    // One undo restores both pairs at their old places, so the deletion of several pairs has to be
    // one step.
    Journal()->Undo();
    ASSERT_EQ(Masters()->GetPageCount(), 6);
    EXPECT_EQ(NameOf(Masters(), 2), CString(u"B"));
    EXPECT_EQ(NameOf(Masters(), 4), CString(u"C"));
}

TEST_F(SlideCommandsTest, ProtectingAMixedSelectionProtectsAllAndUndoGivesTheOldFlagsBack)
{
    Masters()->InsertMasterPair(1);
    // Only the first pair loses its protection; the inserted one is protected, as the last check
    // of the test shows. That makes the selection mixed.
    Masters()->SetMasterProtected(0, 0);
    m_pDoc->ResetUndoJournal();
    Command(kCmdSlideMasterView);
    m_pView->SetBrowseMode(TRUE);
    SelectInSorter({0, 2});
    Command(kCmdProtectMasters);
    EXPECT_EQ(Masters()->IsMasterProtected(0), 1);
    // Page 3 was not selected itself. It reports the protection of its pair, whose other page is
    // 2.
    EXPECT_EQ(Masters()->IsMasterProtected(3), 1);
    // Now everything selected is protected, so the same command takes the protection off both.
    Command(kCmdProtectMasters);
    EXPECT_EQ(Masters()->IsMasterProtected(0), 0);
    EXPECT_EQ(Masters()->IsMasterProtected(2), 0);
    // The first undo returns to both protected, the second to the mixed state before the first
    // command: 0 for the first pair and 1 for the second.
    Journal()->Undo();
    Journal()->Undo();
    EXPECT_EQ(Masters()->IsMasterProtected(0), 0);
    EXPECT_EQ(Masters()->IsMasterProtected(2), 1);
}

TEST_F(SlideCommandsTest, EachContainerViewMakesItsKindCurrentAndIsCheckedForIt)
{
    struct Case {
        UINT nCommand;
        int nKind;
    };
    // From the second row on, each row asks for another kind than the row before it, so a command
    // that did nothing would be caught. The normal view comes last and has to lead back from the
    // masters to the slides.
    const Case kCases[] = {{kCmdNotesMasterView, kContainerNotesMasters}, {kCmdHandoutMasterView, kContainerHandoutMasters},
                           {kCmdNotesPageView, kContainerNotesPages}, {kCmdSlideMasterView, kContainerSlideMasters},
                           {kCmdNormalView, kContainerSlides}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nCommand);
        Command(c.nCommand);
        EXPECT_EQ(m_pDoc->GetCurrentKind(), c.nKind);
        EXPECT_EQ(m_pView->GetPageContainer(), Container(c.nKind));
        CStateCmdUI state;
        state.m_nID = c.nCommand;
        ASSERT_TRUE(GetViewSlideCommands()->OnUpdate(m_pView, &state));
        EXPECT_EQ(state.m_nCheck, 1);
    }
    // The show and the runner switch through the same commands.
    m_pView->SwitchToPageContainer(kContainerHandoutMasters);
    EXPECT_EQ(m_pDoc->GetCurrentKind(), kContainerHandoutMasters);
    // Kind 7 ends at the slides, although the handout masters were current just before.
    m_pView->SwitchToPageContainer(7);
    EXPECT_EQ(m_pDoc->GetCurrentKind(), kContainerSlides);
}

TEST_F(SlideCommandsTest, CopiedSlidesPasteAfterTheBaseWithNewIdsTheBasesMasterAndTheirNotes)
{
    MakeSlides(4);
    Masters()->InsertMasterPair(1);
    // The base of the paste gets master 2 and a copied slide gets a group start, so the checks
    // below can tell what comes from the base, what comes from the source and what is dropped.
    Slides()->GetPage(3)->SetMasterIndex(2);
    Slides()->GetPage(1)->SetGroupStart(TRUE);
    m_pDoc->ResetUndoJournal();
    Command(kCmdSlideSorter);
    SelectInSorter({1, 2});
    Command(kCmdCopyPages);
    // Ids are taken from the sources before the paste so that the new pages can be compared with
    // them.
    const std::vector<LONG> arrIds = {Slides()->GetPage(1)->GetPageId(), Slides()->GetPage(2)->GetPageId()};

    SelectInSorter({3});
    Command(kCmdPastePages);
    ASSERT_EQ(Slides()->GetPageCount(), 6);
    ASSERT_EQ(Notes()->GetPageCount(), 6);
    for (int nPage : {4, 5}) {
        SCOPED_TRACE(nPage);
        const CPageInfo* pPage = Slides()->GetPage(nPage);
        EXPECT_EQ(std::count(arrIds.begin(), arrIds.end(), pPage->GetPageId()), 0);
        EXPECT_EQ(pPage->GetMasterIndex(), 2);
        EXPECT_FALSE(pPage->IsGroupStart());
        // The copies go in behind slide 3, so the sources keep their places: page 4 is compared
        // with page 1, and page 5 with page 2.
        EXPECT_EQ(pPage->GetObjectCount(), Slides()->GetPage(nPage - 3)->GetObjectCount());
    }
    // The last pasted slide becomes the current one, and the sorter selects the two new slides in
    // place of the base.
    EXPECT_EQ(Slides()->GetCurPageIndex(), 5);
    EXPECT_EQ(m_pView->GetPageBrowse().GetSelection().GetSize(), 2);

    Journal()->Undo();
    EXPECT_EQ(Slides()->GetPageCount(), 4);
    EXPECT_EQ(Notes()->GetPageCount(), 4);
    Journal()->Redo();
    EXPECT_EQ(Slides()->GetPageCount(), 6);
}

TEST_F(SlideCommandsTest, CopiedMastersTravelAsWholePairsAndPasteAtThePairStart)
{
    MakeSlides(2);
    Masters()->InsertMasterPair(1);
    Rename(Masters(), 0, u"A");
    Rename(Masters(), 2, u"B");
    // Ties slide 1 to pair B, whose index must follow when a pair is put in front of it.
    Slides()->GetPage(1)->SetMasterIndex(2);
    m_pDoc->ResetUndoJournal();
    Command(kCmdSlideMasterView);
    m_pView->SetBrowseMode(TRUE);
    // One title master copies its pair; a title master as the base pastes after its pair.
    SelectInSorter({1});
    Command(kCmdCopyPages);
    SelectInSorter({3});
    Command(kCmdPastePages);
    ASSERT_EQ(Masters()->GetPageCount(), 6);
    EXPECT_EQ(NameOf(Masters(), 4), CString(u"A"));
    // A slide master as the base pastes before its pair.
    SelectInSorter({2});
    // The clipboard still holds pair A, so it can be pasted again without a new copy. It takes
    // places 2 and 3 and pushes B from 2 to 4.
    Command(kCmdPastePages);
    ASSERT_EQ(Masters()->GetPageCount(), 8);
    EXPECT_EQ(NameOf(Masters(), 2), CString(u"A"));
    EXPECT_EQ(NameOf(Masters(), 4), CString(u"B"));
    // The slides stay on the masters they had.
    EXPECT_EQ(Slides()->GetPage(1)->GetMasterIndex(), 4);
    Journal()->Undo();
    EXPECT_EQ(Masters()->GetPageCount(), 6);
    EXPECT_EQ(NameOf(Masters(), 2), CString(u"B"));
    // Undoing the paste must also turn the slide's index back from 4 to 2, or the slide would
    // point at another master than B.
    EXPECT_EQ(Slides()->GetPage(1)->GetMasterIndex(), 2);
}

TEST_F(SlideCommandsTest, ADamagedPayloadPastesNothingAndLeavesTheJournalAlone)
{
    MakeSlides(2);
    Command(kCmdSlideSorter);
    SelectInSorter({0});
    Command(kCmdCopyPages);
    ASSERT_TRUE(::OpenClipboard(m_pView->m_hWnd));
    HGLOBAL hGood = ::GetClipboardData(g_cfSlidePage);
    ASSERT_NE(hGood, nullptr);
    // The bytes are copied out while the clipboard is open, since the handle belongs to the
    // clipboard. The block is locked twice here, once for each end of the range, and so is
    // unlocked twice below.
    std::vector<BYTE> arrGood(static_cast<const BYTE*>(::GlobalLock(hGood)),
                              static_cast<const BYTE*>(::GlobalLock(hGood)) + ::GlobalSize(hGood));
    ::GlobalUnlock(hGood);
    ::GlobalUnlock(hGood);
    ::CloseClipboard();
    const int nUndoBefore = Journal()->GetUndoIndex();
    // The length is watched besides the index, because a paste that gave up halfway could leave
    // bytes in the stream without adding an entry.
    const ULONGLONG nStreamBefore = Journal()->GetCurrentStream()->GetLength();
    // Cut short, and with a page count far past the data.
    for (size_t nCut : {arrGood.size() / 2, arrGood.size() - 1}) {
        // One payload ends halfway, the other lacks only its last byte. The second may fail only
        // near the end of reading, when nothing may have been inserted yet.
        SCOPED_TRACE(nCut);
        HGLOBAL hBad = ::GlobalAlloc(GMEM_MOVEABLE, nCut);
        std::memcpy(::GlobalLock(hBad), arrGood.data(), nCut);
        ::GlobalUnlock(hBad);
        // Replaces the good pages on the clipboard, under the same format, so that the paste
        // command finds only the cut block.
        COleDataSource source;
        source.CacheGlobalData(g_cfSlidePage, hBad);
        ASSERT_TRUE(source.SetClipboard(m_pView->m_hWnd));
        Command(kCmdPastePages);
        EXPECT_EQ(Slides()->GetPageCount(), 2);
        EXPECT_EQ(Notes()->GetPageCount(), 2);
        EXPECT_EQ(Journal()->GetUndoIndex(), nUndoBefore);
        EXPECT_EQ(Journal()->GetCurrentStream()->GetLength(), nStreamBefore);
    }
}

TEST_F(SlideCommandsTest, ASoundGoesCentredAsAnIconWithAPlayItemThatStartsAsAsked)
{
    // The bounds below are exact numbers, so the zoom is set to a known value before anything is
    // inserted.
    m_pView->SetZoom(1000);
    // A runner and a pane with auto-preview on, for the preview of each new sound.
    struct PreviewScope {
        slide_pane_test::CFakeTaskPane pane;
        PreviewScope()
        {
            CreateAnimationAct();
            GetSlidePanData()->SetTaskPane(&pane);
        }
        // Runs also when a failed ASSERT leaves the test early. The pane is unhooked here because
        // it is a member and is destroyed right after this body.
        ~PreviewScope()
        {
            GetSlidePanData()->SetTaskPane(nullptr);
            GetSlidePanData()->SetAnimationList(nullptr);
            DestroyAnimationAct();
        }
    } preview;
    m_dialogs.strFile = u"/nowhere/ring.wav";
    struct Case {
        int nAnswer;
        LONG nStart;
    };
    // Starting automatically is stored as a start with the previous item, not as a start kind of
    // its own.
    for (const Case& c : {Case{kMediaStartOnClick, kStartOnClick}, Case{kMediaStartAutomatic, kStartWithPrevious}}) {
        SCOPED_TRACE(c.nAnswer);
        m_dialogs.nStart = c.nAnswer;
        CPageInfo* pPage = Slides()->GetPage(0);
        const int nObjects = pPage->GetObjectCount();
        // Taken anew in each round, since the second sound joins the first. The old count is also
        // the index of the new play item.
        const int nItems = pPage->GetAnimationItemCount();
        Command(kCmdInsertSound);
        ASSERT_EQ(pPage->GetObjectCount(), nObjects + 1);
        auto* pMedia = dynamic_cast<CMediaObj*>(pPage->GetObjects().back());
        ASSERT_NE(pMedia, nullptr);
        EXPECT_EQ(pMedia->GetMediaType(), kInsertedSound);
        const RECT rc = pMedia->GetBoundsRect();
        // A square of 256 units around the point (5120, 3840).
        EXPECT_EQ(CRect(rc), CRect(4992, 3712, 5248, 3968));
        ASSERT_EQ(pPage->GetAnimationItemCount(), nItems + 1);
        const PageBuild* pItem = pPage->GetAnimationItem(nItems);
        EXPECT_EQ(pItem->effect.dwEffect, kMediaPlayEffect);
        EXPECT_EQ(pItem->effect.nStart, c.nStart);
        EXPECT_EQ(pItem->nObjectId, pMedia->GetObjectId());
        EXPECT_EQ(pItem->nParagraphId, -1);
        // The new sound is previewed at once.
        ASSERT_NE(GetAnimationAct(), nullptr);
        EXPECT_EQ(GetAnimationAct()->GetShowMode(), kShowBuildsPreview);
        // Ends the running preview, so that the next round has to start its own.
        GetAnimationAct()->EndShow();
    }
    EXPECT_EQ(m_dialogs.arrFilters, (std::vector<UINT>{kIdsSoundFileFilter, kIdsSoundFileFilter}));
}

TEST_F(SlideCommandsTest, AFlashMovieIsTheCentredSquareAndACancelledPromptInsertsNothing)
{
    m_pView->SetZoom(1000);
    // The capital extension checks that a Flash file is recognised whatever the case of its
    // letters.
    m_dialogs.strFile = u"/nowhere/clip.SWF";
    m_dialogs.nStart = kMediaStartAutomatic;
    CPageInfo* pPage = Slides()->GetPage(0);
    const int nObjects = pPage->GetObjectCount();
    Command(kCmdInsertMovie);
    ASSERT_EQ(pPage->GetObjectCount(), nObjects + 1);
    auto* pMedia = dynamic_cast<CMediaObj*>(pPage->GetObjects().back());
    ASSERT_NE(pMedia, nullptr);
    EXPECT_EQ(pMedia->GetMediaType(), kInsertedFlash);
    // The same centre as the sound icon, (5120, 3840), but with sides of 2560 units.
    EXPECT_EQ(CRect(pMedia->GetBoundsRect()), CRect(3840, 2560, 6400, 5120));

    // A file is still chosen here; only the start prompt is cancelled. The object may therefore be
    // inserted only after that answer.
    m_dialogs.nStart = kMediaStartCancelled;
    Command(kCmdInsertMovie);
    EXPECT_EQ(pPage->GetObjectCount(), nObjects + 1);
    EXPECT_EQ(m_dialogs.arrFilters.back(), kIdsMovieFileFilter);
}

TEST_F(SlideCommandsTest, TheHeaderAndFooterSheetEditsTheSlideMastersAndTheNotesAndHandoutMasters)
{
    Masters()->ShowFooter(TRUE);
    // Giving a fixed date also turns automatic updating off, which is what the sheet must be shown
    // as bAutoUpdate 0.
    Masters()->SetFixedDateText(u"Unit 1");
    m_dialogs.bApply = TRUE;
    m_dialogs.applied.slides.bNumberShown = 1;
    m_dialogs.applied.slides.bAutoUpdate = 1;
    // Fills the array to its last unit and leaves no terminator. The command must cut the text
    // itself, which is why the stored length is kContainerTextUnits - 1.
    std::fill(std::begin(m_dialogs.applied.slides.szDateText), std::end(m_dialogs.applied.slides.szDateText), u'x');
    m_dialogs.applied.notes.bHeaderShown = 1;
    Command(kCmdHeaderFooter);
    EXPECT_EQ(m_dialogs.seen.slides.bFooterShown, 1);
    EXPECT_EQ(m_dialogs.seen.slides.bAutoUpdate, 0) << "the master shows its fixed date";
    EXPECT_EQ(CString(m_dialogs.seen.slides.szDateText), CString(u"Unit 1"));
    EXPECT_TRUE(Masters()->IsPageNumberShown());
    EXPECT_TRUE(Masters()->IsDateAutoUpdate());
    EXPECT_EQ(CString(Masters()->GetFixedDateText()).GetLength(), kContainerTextUnits - 1);
    // The sheet has one set of settings for notes and handouts, so a header switched on there must
    // reach both masters.
    EXPECT_TRUE(Container(kContainerNotesMasters)->IsHeaderShown());
    EXPECT_TRUE(Container(kContainerHandoutMasters)->IsHeaderShown());
}

} // namespace slide_commands_test
