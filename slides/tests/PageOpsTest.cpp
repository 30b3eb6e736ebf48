// Inserting, deleting, moving and copying slides and master pairs.

#include <gtest/gtest.h>

#include <vector>

#include "framework/IntArray.h"
#include "slides/RichTextObj.h"
#include "slides/tests/PageOpsFixture.h"

using page_ops_test::PageOpsFixture;

namespace {

class PageOpsTest : public PageOpsFixture {
protected:
    // Moves or copies the pages; the indexes the container answers.
    std::vector<int> MoveOrCopy(CRichTextObj* pContainer, std::vector<int> arrPages, int nTarget, BOOL bCopy,
                                BOOL bWithUndo = TRUE)
    {
        // The array is both input and output: the container replaces the page list with the new
        // indexes, or adds -1 to it when nothing moved.
        CIntArray arr;
        SetValues(&arr, arrPages);
        PAGEMOVEINFO move;
        move.nTarget = nTarget;
        move.bCopy = bCopy;
        move.pPages = &arr;
        move.bWithUndo = bWithUndo;
        pContainer->MoveOrCopyPages(&move);
        return Values(arr);
    }
    // Looks up the master page behind each slide as a pointer. Reordering masters changes indexes
    // but not the page objects, so two equal snapshots prove that the slides kept their masters.
    std::vector<CPageInfo*> SlideMasterPages()
    {
        std::vector<CPageInfo*> arr;
        for (int i = 0; i < Slides()->GetPageCount(); ++i)
            arr.push_back(Masters()->GetPage(Slides()->GetMasterIndexOfSlide(i)));
        return arr;
    }
};

TEST_F(PageOpsTest, CopyingPagesOneAndThreeToTheFrontPutsTheCopiesThereInListOrder)
{
    MakeSlides(5);
    // The copies follow page order, not the order of the list: {3, 1} puts 11 before 13. The
    // originals shift by two, so the source of copy 0 is now at index 3.
    EXPECT_EQ(MoveOrCopy(Slides(), {3, 1}, 0, /*bCopy=*/TRUE), (std::vector<int>{0, 1}));
    EXPECT_EQ(Numbers(Slides()), (std::vector<LONG>{11, 13, 10, 11, 12, 13, 14}));
    EXPECT_EQ(Numbers(Notes()), (std::vector<LONG>{51, 53, 50, 51, 52, 53, 54}));
    // Copies are pages of their own, with objects and page ids of their own.
    EXPECT_NE(Slides()->GetPage(0)->GetPageId(), Slides()->GetPage(3)->GetPageId());
    EXPECT_NE(Slides()->GetObjectAt(0, 0), Slides()->GetObjectAt(3, 0));
    // An object stores the index of its page, so a copy has to get the index of its new place and
    // not keep that of its source.
    EXPECT_EQ(Slides()->GetObjectAt(1, 0)->GetPageIndex(), 1);
    // Slides and notes both changed, but the user gets one step to undo.
    EXPECT_EQ(UndoableEntries(), 1);
}

TEST_F(PageOpsTest, MovingPagesKeepsTheNotesAlongAndAnswersTheNewIndexes)
{
    struct MoveCase {
        std::vector<int> arrPages;
        int nTarget;
        std::vector<LONG> arrOrder;
        std::vector<int> arrNew;
    };
    // The target counts in the order before the move and names the page to land in front of; 5 is
    // the end. For {0, 2} and target 4, taking out 10 and 12 leaves 11, 13, 14, and they go in
    // before 14. That gives 11, 13, 10, 12, 14 and the new indexes 2 and 3.
    const MoveCase kCases[] = {
        {{0, 2}, 4, {11, 13, 10, 12, 14}, {2, 3}},
        {{3, 4}, 0, {13, 14, 10, 11, 12}, {0, 1}},
        {{1, 3}, 5, {10, 12, 14, 11, 13}, {3, 4}},
        {{4}, 2, {10, 11, 14, 12, 13}, {2}},
    };
    for (const MoveCase& c : kCases) {
        SCOPED_TRACE(c.nTarget);
        // Both containers are emptied because MakeSlides adds to both; leftover notes pages would
        // no longer match the slides.
        Slides()->DeleteAllPages();
        Notes()->DeleteAllPages();
        MakeSlides(5);
        EXPECT_EQ(MoveOrCopy(Slides(), c.arrPages, c.nTarget, /*bCopy=*/FALSE), c.arrNew);
        EXPECT_EQ(Numbers(Slides()), c.arrOrder);
        std::vector<LONG> arrNotes;
        // Notes are numbered 50 + i against 10 + i for slides, so adding 40 turns the slide order
        // into the expected notes order.
        for (LONG n : c.arrOrder)
            arrNotes.push_back(n + 40);
        EXPECT_EQ(Numbers(Notes()), arrNotes);
        for (int i = 0; i < Slides()->GetPageCount(); ++i)
            EXPECT_EQ(Slides()->GetObjectAt(i, 0)->GetPageIndex(), i);
    }
}

TEST_F(PageOpsTest, AMoveOntoItselfChangesNothingAndStillWritesOneEntryWhenAsked)
{
    struct InPlaceCase {
        std::vector<int> arrPages;
        int nTarget;
    };
    // A move is in place when the pages form an unbroken run and the target is inside it or right
    // behind it. Target 5 for {3, 4} is the case behind the run, and {2, 1, 3} shows that the
    // order of the list does not matter.
    const InPlaceCase kCases[] = {{{2, 1, 3}, 2}, {{1, 2, 3}, 1}, {{1, 2, 3}, 3}, {{3, 4}, 5}};
    MakeSlides(5);
    int nEntries = 0;
    for (const InPlaceCase& c : kCases) {
        SCOPED_TRACE(c.nTarget);
        std::vector<int> arrExpected = c.arrPages;
        // The answer is the list as it was given, unsorted, with -1 at the end to say that nothing
        // moved.
        arrExpected.push_back(-1);
        EXPECT_EQ(MoveOrCopy(Slides(), c.arrPages, c.nTarget, /*bCopy=*/FALSE), arrExpected);
        EXPECT_EQ(Numbers(Slides()), (std::vector<LONG>{10, 11, 12, 13, 14}));
        EXPECT_EQ(UndoableEntries(), ++nEntries);
    }
    MoveOrCopy(Slides(), {1, 2}, 2, /*bCopy=*/FALSE, /*bWithUndo=*/FALSE);
    EXPECT_EQ(UndoableEntries(), nEntries);
    // With no pages the answer is just the -1 mark, and the journal is left alone although undo
    // was asked for.
    EXPECT_EQ(MoveOrCopy(Slides(), {}, 0, /*bCopy=*/TRUE), std::vector<int>{-1});
    EXPECT_EQ(UndoableEntries(), nEntries) << "nothing to copy records nothing";
    // The top entry belongs to a move that changed nothing, so undoing it must leave the order as
    // it is.
    m_pJournal->Undo();
    EXPECT_EQ(Numbers(Slides()), (std::vector<LONG>{10, 11, 12, 13, 14}));
}

TEST_F(PageOpsTest, MovingMasterPairOneBeforePairZeroKeepsEverySlideOnItsMasterPages)
{
    MakeMasters(3);
    MakeSlides(4);
    // Slides 0 and 1 use the two pages of pair 0, slide 2 uses the slide master of pair 1, and
    // slide 3 that of pair 2.
    const int kMasters[] = {0, 1, 2, 4};
    for (int i = 0; i < 4; ++i)
        Slides()->GetPage(i)->SetMasterIndex(kMasters[i]);
    const std::vector<CPageInfo*> arrBefore = SlideMasterPages();

    // Page 3 brings its slide master along.
    EXPECT_EQ(MoveOrCopy(Masters(), {3}, 0, /*bCopy=*/FALSE), (std::vector<int>{0, 1}));
    EXPECT_EQ(Numbers(Masters()), (std::vector<LONG>{32, 33, 30, 31, 34, 35}));
    EXPECT_EQ(SlideMasterPages(), arrBefore);
    // The master of slide 2 went from page 2 to page 0, so its stored index has to change for the
    // slide to keep the same page.
    EXPECT_EQ(Slides()->GetPage(2)->GetMasterIndex(), 0);

    // One undo has to restore the master order together with the indexes stored in the slides.
    // Restoring only one of them would put slides on the wrong masters.
    m_pJournal->Undo();
    EXPECT_EQ(Numbers(Masters()), (std::vector<LONG>{30, 31, 32, 33, 34, 35}));
    EXPECT_EQ(SlideMasterPages(), arrBefore);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Slides()->GetPage(i)->GetMasterIndex(), kMasters[i]);
    m_pJournal->Redo();
    EXPECT_EQ(Numbers(Masters()), (std::vector<LONG>{32, 33, 30, 31, 34, 35}));
    EXPECT_EQ(SlideMasterPages(), arrBefore);

    // An odd target stands for the pair after it.
    EXPECT_EQ(MoveOrCopy(Masters(), {0}, 3, /*bCopy=*/FALSE), (std::vector<int>{2, 3}));
    EXPECT_EQ(Numbers(Masters()), (std::vector<LONG>{30, 31, 32, 33, 34, 35}));
    EXPECT_EQ(SlideMasterPages(), arrBefore);
}

TEST_F(PageOpsTest, DeletingRefusesTheOnlyPageAndIndexesPastTheEnd)
{
    MakeSlides(1);
    // A refused delete answers 0 and writes no entry.
    EXPECT_EQ(Slides()->DeletePage(0), 0);
    Slides()->InsertEmptyPage(0);
    EXPECT_EQ(Slides()->DeletePage(2), 0);
    EXPECT_EQ(Slides()->GetPageCount(), 2);
    // InsertEmptyPage is not recorded either, so the journal is still empty after one insert and
    // two refusals.
    EXPECT_EQ(UndoableEntries(), 0);
    EXPECT_EQ(Slides()->DeletePage(1), 1);
    EXPECT_EQ(Slides()->GetPageCount(), 1);
    EXPECT_EQ(UndoableEntries(), 1);
}

TEST_F(PageOpsTest, DeletingAGroupStartHandsItsMarkAndTitleToTheNextPage)
{
    struct GroupCase {
        bool bNextStartsGroup;
        bool bNextMarked;
        const char16_t* pszNextTitle;
    };
    // The next page takes over the title when it does not start a group itself. If it does, it
    // keeps Unit 2, and the title of the deleted page is gone until undo.
    const GroupCase kCases[] = {{false, true, u"Unit 1"}, {true, true, u"Unit 2"}};
    for (const GroupCase& c : kCases) {
        SCOPED_TRACE(c.bNextStartsGroup);
        Slides()->DeleteAllPages();
        Notes()->DeleteAllPages();
        MakeSlides(3);
        Slides()->GetPage(1)->SetGroupStart(TRUE);
        Slides()->GetPage(1)->SetGroupName(u"Unit 1");
        if (c.bNextStartsGroup) {
            Slides()->GetPage(2)->SetGroupStart(TRUE);
            Slides()->GetPage(2)->SetGroupName(u"Unit 2");
        }
        EXPECT_EQ(Slides()->DeletePage(1), 1);
        ASSERT_EQ(Slides()->GetPageCount(), 2);
        // The page that was at 2 has moved up to index 1.
        EXPECT_EQ(Slides()->GetPage(1)->IsGroupStart() != 0, c.bNextMarked);
        EXPECT_EQ(CString(Slides()->GetPage(1)->GetGroupName()), CString(c.pszNextTitle));
        EXPECT_FALSE(Slides()->GetPage(0)->IsGroupStart());

        m_pJournal->Undo();
        ASSERT_EQ(Numbers(Slides()), (std::vector<LONG>{10, 11, 12}));
        EXPECT_TRUE(Slides()->GetPage(1)->IsGroupStart());
        EXPECT_EQ(CString(Slides()->GetPage(1)->GetGroupName()), CString(u"Unit 1"));
        // Undo also has to take the inherited mark off the following page, unless that page had
        // one of its own.
        EXPECT_EQ(Slides()->GetPage(2)->IsGroupStart() != 0, c.bNextStartsGroup);
        m_pJournal->Redo();
        EXPECT_EQ(Numbers(Slides()), (std::vector<LONG>{10, 12}));
        EXPECT_EQ(CString(Slides()->GetPage(1)->GetGroupName()), CString(c.pszNextTitle));
    }
}

TEST_F(PageOpsTest, ANewSlideTakesTheSlideMasterOfATitleSlidesPair)
{
    MakeMasters(2);
    MakeSlides(2);
    // Pages 1 and 3 are the title masters of the two pairs.
    Slides()->GetPage(0)->SetMasterIndex(1);
    Slides()->GetPage(1)->SetMasterIndex(3);
    // The new page goes in after slide 0. That slide is on title master 1, and the new one gets
    // page 0, the slide master of the same pair.
    Slides()->InsertNewPage(0);
    EXPECT_EQ(Slides()->GetPage(1)->GetMasterIndex(), 0);
    EXPECT_EQ(Slides()->GetCurPageIndex(), 1);
    // The first insert pushed the slide on master 3 to index 2, so that slide is the one meant
    // here, and the page added after it carries 3 as well.
    Slides()->InsertNewPage(2);
    EXPECT_EQ(Slides()->GetPage(3)->GetMasterIndex(), 3);
    // The inserted slides hold no numbered object and show as -1. Each insert also added a notes
    // page and wrote one entry.
    EXPECT_EQ(Numbers(Slides()), (std::vector<LONG>{10, -1, 11, -1}));
    EXPECT_EQ(Notes()->GetPageCount(), 4);
    EXPECT_EQ(UndoableEntries(), 2);
}

TEST_F(PageOpsTest, ANewMasterPairGoesAfterTheTitleMasterAndLaterSlidesFollowTheirMasters)
{
    MakeMasters(2);
    MakeSlides(3);
    const int kMasters[] = {0, 2, 3};
    for (int i = 0; i < 3; ++i)
        Slides()->GetPage(i)->SetMasterIndex(kMasters[i]);
    // Pair 0 ends at page 1, so the new pair takes pages 2 and 3. Slide masters from 2 up rise by
    // two, 2 to 4 and 3 to 5, while slide 0 stays on 0.
    Masters()->InsertMasterPair(0);
    ASSERT_EQ(Masters()->GetPageCount(), 6);
    EXPECT_EQ(Numbers(Masters()), (std::vector<LONG>{30, 31, -1, -1, 32, 33}));
    EXPECT_EQ(Masters()->GetPage(2)->GetDesignRecord()->nMasterType, kMasterTypeSlide);
    EXPECT_EQ(Masters()->GetPage(3)->GetDesignRecord()->nMasterType, kMasterTypeTitle);
    // A new pair is protected from the start.
    EXPECT_EQ(Masters()->IsMasterProtected(3), 1);
    EXPECT_EQ(Slides()->GetPage(0)->GetMasterIndex(), 0);
    EXPECT_EQ(Slides()->GetPage(1)->GetMasterIndex(), 4);
    EXPECT_EQ(Slides()->GetPage(2)->GetMasterIndex(), 5);

    m_pJournal->Undo();
    EXPECT_EQ(Numbers(Masters()), (std::vector<LONG>{30, 31, 32, 33}));
    EXPECT_EQ(Slides()->GetPage(1)->GetMasterIndex(), 2);
    m_pJournal->Redo();
    EXPECT_EQ(Masters()->GetPageCount(), 6);
    EXPECT_EQ(Slides()->GetPage(2)->GetMasterIndex(), 5);
}

TEST_F(PageOpsTest, DeletingAMasterPairKeepsTheLastPairAndLowersLaterMasters)
{
    MakeMasters(3);
    MakeSlides(3);
    const int kMasters[] = {0, 2, 4};
    for (int i = 0; i < 3; ++i)
        Slides()->GetPage(i)->SetMasterIndex(kMasters[i]);
    // Page 3 is a title master, and its whole pair, pages 2 and 3, goes. Slide 2 drops from master
    // 4 to 2 to keep its page. Slide 1 lost its master and stays at index 2, so it now uses the
    // pair that moved up.
    EXPECT_EQ(Masters()->DeleteMasterPair(3), 1);
    EXPECT_EQ(Numbers(Masters()), (std::vector<LONG>{30, 31, 34, 35}));
    EXPECT_EQ(Slides()->GetPage(1)->GetMasterIndex(), 2);
    EXPECT_EQ(Slides()->GetPage(2)->GetMasterIndex(), 2);
    // Four pages are left, so index 4 is one past the end.
    EXPECT_EQ(Masters()->DeleteMasterPair(4), 0);
    EXPECT_EQ(Masters()->DeleteMasterPair(0), 1);
    // Only one pair is left, and it is refused.
    EXPECT_EQ(Masters()->DeleteMasterPair(0), 0);
    EXPECT_EQ(Numbers(Masters()), (std::vector<LONG>{34, 35}));

    // The two successful deletes wrote an entry each and the refused ones none, so two undos lead
    // back to the start.
    m_pJournal->Undo();
    m_pJournal->Undo();
    EXPECT_EQ(Numbers(Masters()), (std::vector<LONG>{30, 31, 32, 33, 34, 35}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Slides()->GetPage(i)->GetMasterIndex(), kMasters[i]);
}

TEST_F(PageOpsTest, MasterOperationsOnOtherContainersChangeNothing)
{
    MakeSlides(2);
    Slides()->InsertMasterPair(0);
    EXPECT_EQ(Slides()->DeleteMasterPair(0), 0);
    Slides()->MakeDesignNameUnique(0);
    // Notes pages follow the slides. Adding or moving them on their own would break the match by
    // index, so the notes container ignores both calls.
    Notes()->InsertNewPage(0);
    CIntArray arrPages;
    SetValues(&arrPages, {1});
    PAGEMOVEINFO move{0, FALSE, &arrPages, TRUE};
    Notes()->MoveOrCopyPages(&move);
    EXPECT_EQ(Numbers(Slides()), (std::vector<LONG>{10, 11}));
    EXPECT_EQ(Numbers(Notes()), (std::vector<LONG>{50, 51}));
    EXPECT_EQ(UndoableEntries(), 0);
}

TEST_F(PageOpsTest, ClearingAPageRecordsItsObjectsOnceAndUndoBringsThemBack)
{
    MakeSlides(2);
    // A second object shows that undo brings back the whole page and its stacking order, with 99
    // at index 1 again.
    AddUndoNumber(Slides(), 1, 99);
    Slides()->ClearPageObjects(1);
    EXPECT_EQ(Slides()->GetPage(1)->GetObjectCount(), 0);
    const int nEntries = UndoableEntries();
    Slides()->ClearPageObjects(1);
    EXPECT_EQ(UndoableEntries(), nEntries) << "an empty page writes nothing";

    m_pJournal->Undo();
    // The inserts made by the fixture are not recorded, so nothing is left to undo after the one
    // step.
    EXPECT_FALSE(m_pJournal->CanUndo()) << "one step";
    ASSERT_EQ(Slides()->GetPage(1)->GetObjectCount(), 2);
    EXPECT_EQ(static_cast<page_test::CNumberObj*>(Slides()->GetObjectAt(1, 1))->m_nNumber, 99);
    EXPECT_EQ(Slides()->GetPage(0)->GetObjectCount(), 1);
}

TEST_F(PageOpsTest, MastersOfSlidesComeInWholePairsAndIndexesAreClamped)
{
    MakeMasters(2);
    MakeSlides(3);
    Slides()->GetPage(0)->SetMasterIndex(1);
    Slides()->GetPage(1)->SetMasterIndex(2);
    Slides()->GetPage(2)->SetMasterIndex(9);
    // There are four master pages, so a stored 9 is read as 3. Slide -5 is taken as slide 0, which
    // is on master 1. A container other than the slides answers -1.
    EXPECT_EQ(Slides()->GetMasterIndexOfSlide(2), 3);
    EXPECT_EQ(Slides()->GetMasterIndexOfSlide(-5), 1);
    EXPECT_EQ(Masters()->GetMasterIndexOfSlide(0), -1);

    CIntArray arrSlides, arrMasters;
    SetValues(&arrSlides, {1, 0, 2});
    EXPECT_EQ(Slides()->CollectMastersOfSlides(&arrMasters, &arrSlides), &arrSlides);
    // Each slide adds its own master first and then the other page of the pair. Slide 1 gives 2, 3
    // and slide 0 gives 1, 0; slide 2 is on 3, which is already listed.
    EXPECT_EQ(Values(arrMasters), (std::vector<int>{2, 3, 1, 0}));

    // Protection belongs to the pair: clearing it on page 3 clears it on page 2 and leaves pair 0
    // protected.
    Masters()->SetMasterProtected(3, 0);
    EXPECT_EQ(Masters()->IsMasterProtected(2), 0);
    EXPECT_EQ(Masters()->IsMasterProtected(3), 0);
    EXPECT_EQ(Masters()->IsMasterProtected(1), 1);
    EXPECT_EQ(Slides()->IsMasterProtected(0), 0);
}

TEST_F(PageOpsTest, ADesignNameTakesTheFirstFreeNumberOfItsDesign)
{
    MakeMasters(4);
    auto Name = [this](int nPage) { return CString(Masters()->GetPage(nPage)->GetDesignRecord()->szName); };
    auto Rename = [this](int nPage, const char16_t* pszName) {
        SXMASTERDESIGN* pDesign = Masters()->GetPage(nPage)->GetDesignRecord();
        std::fill(std::begin(pDesign->szName), std::end(pDesign->szName), u'\0');
        // The terminator is not copied; the zeros filled in just before end the name.
        std::char_traits<char16_t>::copy(pDesign->szName, pszName, std::char_traits<char16_t>::length(pszName));
    };
    // No other pair shares the design: nothing is written.
    Masters()->MakeDesignNameUnique(3);
    // The argument is a pair number, so 3 means pages 6 and 7.
    EXPECT_EQ(Name(6), CString(u"D3"));
    EXPECT_EQ(UndoableEntries(), 0);

    Rename(0, u"Ocean");
    Rename(2, u"1_Ocean");
    Rename(6, u"Ocean");
    Rename(7, u"Ocean");
    // Pair 0 holds Ocean without a number and pair 1 holds 1_Ocean, so 2 is the first free number.
    // Both pages of the pair are renamed in one entry.
    Masters()->MakeDesignNameUnique(3);
    EXPECT_EQ(Name(6), CString(u"2_Ocean"));
    EXPECT_EQ(Name(7), CString(u"2_Ocean"));
    EXPECT_EQ(UndoableEntries(), 1);
    m_pJournal->Undo();
    EXPECT_EQ(Name(6), CString(u"Ocean"));
    EXPECT_EQ(Name(7), CString(u"Ocean"));
    m_pJournal->Redo();
    EXPECT_EQ(Name(7), CString(u"2_Ocean"));
}

TEST_F(PageOpsTest, ATemplatePathNamesTheDefaultDesignOnly)
{
    Masters()->InitNewContent();
    ASSERT_EQ(Masters()->GetPageCount(), 2);
    EXPECT_EQ(CString(Masters()->GetPage(0)->GetDesignRecord()->szName), CString(u"默认设计模板"));
    EXPECT_EQ(Masters()->GetPage(1)->GetDesignRecord()->nMasterType, kMasterTypeTitle);
    // The name is the last part of the path without its extension, with either kind of slash as
    // separator.
    Masters()->SetDesignNameFromPath(CString(u"/home/t/Lessons/Autumn.lmt"), /*bPathChanged=*/FALSE);
    EXPECT_EQ(CString(Masters()->GetPage(1)->GetDesignRecord()->szName), CString(u"Autumn"));
    // The design is no longer called by its default name, so this path is ignored. Passing TRUE
    // for a changed path replaces the name anyway.
    Masters()->SetDesignNameFromPath(CString(u"C:\\t\\Winter.lmt"), /*bPathChanged=*/FALSE);
    EXPECT_EQ(CString(Masters()->GetPage(0)->GetDesignRecord()->szName), CString(u"Autumn"));
    Masters()->SetDesignNameFromPath(CString(u"C:\\t\\Winter.lmt"), /*bPathChanged=*/TRUE);
    EXPECT_EQ(CString(Masters()->GetPage(0)->GetDesignRecord()->szName), CString(u"Winter"));
}

TEST_F(PageOpsTest, TheShowsSlideEntriesFollowDeletionsMovesAndUndo)
{
    MakeSlides(3);
    CShowSettings* pSettings = Slides()->GetShowSettings();
    ASSERT_NE(pSettings->pList, nullptr);
    CCustomShowList& list = *pSettings->pList;
    SCUSTOMSHOWINFO show;
    const LONG nMiddleId = Slides()->GetPage(1)->GetPageId();
    // A custom show names its slides by page id, not by index, so moving a slide does not touch
    // it.
    show.arrSlideIds = {nMiddleId};
    list.m_arrShows.push_back(show);
    auto EntryIds = [&list]() {
        std::vector<LONG> arr;
        for (const SLIDEINFO& slide : list.m_arrSlides)
            arr.push_back(slide.nSlideId);
        return arr;
    };
    const LONG nFirstId = Slides()->GetPage(0)->GetPageId();
    const LONG nLastId = Slides()->GetPage(2)->GetPageId();

    MoveOrCopy(Slides(), {2}, 0, /*bCopy=*/FALSE);
    EXPECT_EQ(EntryIds(), (std::vector<LONG>{nLastId, nFirstId, nMiddleId}));
    // After the move the middle slide is at index 2.
    EXPECT_EQ(Slides()->DeletePage(2), 1);
    EXPECT_EQ(EntryIds(), (std::vector<LONG>{nLastId, nFirstId}));
    // The show keeps its entry for the deleted slide but makes it negative, so the list does not
    // get shorter.
    EXPECT_LT(list.m_arrShows[0].arrSlideIds[0], 0) << "the show's slide is gone";
    m_pJournal->Undo();
    EXPECT_EQ(EntryIds(), (std::vector<LONG>{nLastId, nFirstId, nMiddleId}));
}

TEST_F(PageOpsTest, ANewDocumentsFirstSlideStartsAnUnnamedGroup)
{
    Slides()->InitNewContent();
    ASSERT_EQ(Slides()->GetPageCount(), 1);
    EXPECT_TRUE(Slides()->GetPage(0)->IsGroupStart());
    EXPECT_EQ(CString(Slides()->GetPage(0)->GetGroupName()), CString(u"未命名组"));
    // The first slide of a new document is on page 1, the title master of the first pair.
    EXPECT_EQ(Slides()->GetPage(0)->GetMasterIndex(), 1);
    Notes()->InitNewContent();
    EXPECT_EQ(Notes()->GetPageCount(), 1);
    // Setting up the first content is not a step the user can undo.
    EXPECT_EQ(UndoableEntries(), 0);
}

} // namespace
