// The journal's replay of the page entries: undo takes a page change back, redo makes it again.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "framework/EasyFile.h"
#include "framework/IntArray.h"
#include "slides/PageBuild.h"
#include "slides/RichTextObj.h"
#include "slides/tests/PageOpsFixture.h"

using page_ops_test::PageOpsFixture;

namespace {

// Runs changes through the journal and compares the numbers stored on slides and notes pages after
// each undo and redo. MakeSlides gives slides the numbers 10, 11, ... and their notes pages 50,
// 51, ..., so a list of numbers shows the page order directly.
class PageUndoTest : public PageOpsFixture {
protected:
    // An entry of kind 28 with the sub-code, its body written by the caller.
    void WritePropertyEntry(CRichTextObj* pContainer, LONG nCode, const std::function<void(CEasyFile*)>& fnBody)
    {
        // The site's current kind has to be that of the container while its entry is written. It
        // goes back to slides at the end, so that later records are not filed under the wrong
        // container.
        m_pSite->SetCurrentKind(pContainer->GetKind());
        m_pJournal->BeginRecord(kUndoKindPageProperties);
        CEasyFile* pFile = m_pJournal->GetCurrentFile();
        // Each entry starts with the same three values: 0, the id of the container and the
        // sub-code. The body that follows depends on the sub-code.
        pFile->WriteLong(0);
        pFile->WriteLong(pContainer->GetObjectId());
        pFile->WriteLong(nCode);
        fnBody(pFile);
        m_pJournal->CommitRecord();
        m_pSite->SetCurrentKind(kPageKindSlides);
    }
    std::vector<LONG> ItemEffects(int nPage)
    {
        std::vector<LONG> arr;
        CPageInfo* pPage = Slides()->GetPage(nPage);
        for (int i = 0; i < pPage->GetAnimationItemCount(); ++i)
            arr.push_back(static_cast<LONG>(pPage->GetAnimationItem(i)->effect.dwEffect));
        return arr;
    }
};

// The objects 77 and 88 arrive after the insertion, yet one undo takes them away with the new
// pages and one redo returns them, with the slide's page id and the object's id unchanged.
TEST_F(PageUndoTest, UndoOfANewSlideRemovesItWithItsNotesPageAndRedoBringsBothBack)
{
    MakeSlides(2);
    Slides()->GetPage(0)->SetGroupStart(TRUE);
    Slides()->GetPage(0)->SetGroupName(u"Part A");
    Slides()->InsertNewPage(0);
    ASSERT_EQ(Slides()->GetPageCount(), 3);
    const LONG nNewPageId = Slides()->GetPage(1)->GetPageId();
    const LONG nObjectId = AddUndoNumber(Slides(), 1, 77)->GetObjectId();
    AddUndoNumber(Notes(), 1, 88);
    // A later change to the groups is taken back with the insertion.
    Slides()->GetPage(1)->SetGroupStart(TRUE);

    m_pJournal->Undo();
    EXPECT_EQ(Numbers(Slides()), (std::vector<LONG>{10, 11}));
    EXPECT_EQ(Numbers(Notes()), (std::vector<LONG>{50, 51}));
    EXPECT_FALSE(Slides()->GetPage(1)->IsGroupStart());

    m_pJournal->Redo();
    EXPECT_EQ(Numbers(Slides()), (std::vector<LONG>{10, 77, 11}));
    EXPECT_EQ(Numbers(Notes()), (std::vector<LONG>{50, 88, 51}));
    EXPECT_EQ(Slides()->GetPage(1)->GetPageId(), nNewPageId);
    EXPECT_EQ(Slides()->GetObjectAt(1, 0)->GetObjectId(), nObjectId);
    // The slide behind the inserted one moved from index 1 to 2, and its object's stored page
    // index must follow.
    EXPECT_EQ(Slides()->GetObjectAt(2, 0)->GetPageIndex(), 2);
    EXPECT_TRUE(Slides()->GetPage(1)->IsGroupStart());
    EXPECT_EQ(CString(Slides()->GetPage(0)->GetGroupName()), CString(u"Part A"));
}

TEST_F(PageUndoTest, UndoOfAPasteRemovesThePagesAndRedoPutsEachBackAtItsIndex)
{
    MakeSlides(5);
    CIntArray arrPasted;
    SetValues(&arrPasted, {4, 3});
    // Only records the paste: the pages at 3 and 4 already exist from MakeSlides. The indexes are
    // listed from high to low, and redo must still bring 13 back at 3 and 14 at 4.
    Slides()->RecordPastedPages(arrPasted);

    m_pJournal->Undo();
    EXPECT_EQ(Numbers(Slides()), (std::vector<LONG>{10, 11, 12}));
    EXPECT_EQ(Numbers(Notes()), (std::vector<LONG>{50, 51, 52}));
    m_pJournal->Redo();
    EXPECT_EQ(Numbers(Slides()), (std::vector<LONG>{10, 11, 12, 13, 14}));
    EXPECT_EQ(Numbers(Notes()), (std::vector<LONG>{50, 51, 52, 53, 54}));
}

TEST_F(PageUndoTest, CopiesAndMovesAreTakenBackAndMadeAgain)
{
    MakeSlides(5);
    Slides()->GetPage(2)->SetGroupStart(TRUE);
    Slides()->GetPage(2)->SetGroupName(u"Later");
    CIntArray arrPages;
    SetValues(&arrPages, {1, 3});
    // Copies pages 1 and 3 to the front: 10 11 12 13 14 becomes 11 13 10 11 12 13 14.
    PAGEMOVEINFO copy{0, TRUE, &arrPages, TRUE};
    Slides()->MoveOrCopyPages(&copy);
    SetValues(&arrPages, {0, 4});
    // The target 7 counts positions before the pages are taken out, here the end of the list.
    // Pages 0 and 4 (11 and 12) move there, giving 13 10 11 13 14 11 12.
    PAGEMOVEINFO move{7, FALSE, &arrPages, TRUE};
    Slides()->MoveOrCopyPages(&move);
    const std::vector<LONG> arrAfter = {13, 10, 11, 13, 14, 11, 12};
    ASSERT_EQ(Numbers(Slides()), arrAfter);

    m_pJournal->Undo();
    EXPECT_EQ(Numbers(Slides()), (std::vector<LONG>{11, 13, 10, 11, 12, 13, 14}));
    m_pJournal->Undo();
    EXPECT_EQ(Numbers(Slides()), (std::vector<LONG>{10, 11, 12, 13, 14}));
    EXPECT_EQ(Numbers(Notes()), (std::vector<LONG>{50, 51, 52, 53, 54}));
    EXPECT_TRUE(Slides()->GetPage(2)->IsGroupStart());
    EXPECT_EQ(CString(Slides()->GetPage(2)->GetGroupName()), CString(u"Later"));

    m_pJournal->Redo();
    m_pJournal->Redo();
    EXPECT_EQ(Numbers(Slides()), arrAfter);
    EXPECT_EQ(Numbers(Notes()), (std::vector<LONG>{53, 50, 51, 53, 54, 51, 52}));
}

TEST_F(PageUndoTest, InsertedAndDeletedPageRecordsComeAndGo)
{
    MakeSlides(2);
    Slides()->InsertPageAfter(1);
    Slides()->DeletePageRecord(0);
    // -1 marks a page without a number object, here the page inserted after slide 1.
    EXPECT_EQ(Numbers(Slides()), (std::vector<LONG>{11, -1}));
    m_pJournal->Undo();
    // The deleted page's content is not in its entry: an empty page comes back.
    EXPECT_EQ(Numbers(Slides()), (std::vector<LONG>{-1, 11, -1}));
    m_pJournal->Undo();
    EXPECT_EQ(Numbers(Slides()), (std::vector<LONG>{-1, 11}));
    m_pJournal->Redo();
    m_pJournal->Redo();
    EXPECT_EQ(Numbers(Slides()), (std::vector<LONG>{11, -1}));
}

TEST_F(PageUndoTest, UndoOfThreeAddedEffectsRemovesExactlyThoseItems)
{
    MakeSlides(1);
    for (LONG i = 0; i < 8; ++i) {
        PageBuild* pBuild = NewPageBuild().release();
        pBuild->effect.dwEffect = static_cast<DWORD>(100 + i);
        Slides()->GetPage(0)->AddAnimationItem(pBuild);
    }
    // The body names page 0, first item 5 and a count of 3, so undo removes the effects 105 to 107
    // and redo has to restore them at the end.
    WritePropertyEntry(Slides(), kPageUndoItemsAdded, [](CEasyFile* pFile) {
        pFile->WriteLong(0);
        pFile->WriteLong(5);
        pFile->WriteLong(3);
    });
    m_pJournal->Undo();
    EXPECT_EQ(ItemEffects(0), (std::vector<LONG>{100, 101, 102, 103, 104}));
    m_pJournal->Redo();
    EXPECT_EQ(ItemEffects(0), (std::vector<LONG>{100, 101, 102, 103, 104, 105, 106, 107}));
}

TEST_F(PageUndoTest, HiddenSlidesAndMasterProtectionGetTheirFormerFlags)
{
    MakeSlides(3);
    MakeMasters(2);
    // The body is a count of 2 followed by pairs of page and former flag: page 0 was hidden, page
    // 2 was hidden. No slide is really hidden beforehand, so undo is what sets the flags.
    WritePropertyEntry(Slides(), kPageUndoHiddenFlags, [](CEasyFile* pFile) {
        pFile->WriteLong(2);
        pFile->WriteLong(0);
        pFile->WriteLong(1);
        pFile->WriteLong(2);
        pFile->WriteLong(1);
    });
    // One pair: master 2 with the former flag 0. Undo leaves both 2 and 3 unprotected, although
    // the entry names only 2.
    WritePropertyEntry(Masters(), kPageUndoMasterProtection, [](CEasyFile* pFile) {
        pFile->WriteLong(1);
        pFile->WriteLong(2);
        pFile->WriteLong(0);
    });
    // The latest entry is undone first, so this step concerns the masters and the next one the
    // slides. Redo runs in the opposite order.
    m_pJournal->Undo();
    EXPECT_EQ(Masters()->IsMasterProtected(2), 0);
    EXPECT_EQ(Masters()->IsMasterProtected(3), 0);
    m_pJournal->Undo();
    EXPECT_TRUE(Slides()->IsPageHidden(0));
    EXPECT_FALSE(Slides()->IsPageHidden(1));
    EXPECT_TRUE(Slides()->IsPageHidden(2));
    m_pJournal->Redo();
    EXPECT_FALSE(Slides()->IsPageHidden(0));
    EXPECT_FALSE(Slides()->IsPageHidden(2));
    m_pJournal->Redo();
    EXPECT_EQ(Masters()->IsMasterProtected(3), 1);
}

TEST_F(PageUndoTest, ReplacedPageRecordsComeBackWithTheirItems)
{
    MakeSlides(3);
    CPageInfo* pPage = Slides()->GetPage(1);
    pPage->SetGroupName(u"Before");
    pPage->AddAnimationItem(NewPageBuild().release());
    // The snapshot must be taken before the changes, since it holds the state that undo returns
    // to.
    Slides()->RecordPageSnapshot(1);
    pPage->SetGroupName(u"After");
    pPage->RemoveAnimationItem(nullptr);

    // pPage is used again after undo and redo, so the record's content is replaced while the page
    // object itself stays in place.
    m_pJournal->Undo();
    EXPECT_EQ(CString(pPage->GetGroupName()), CString(u"Before"));
    EXPECT_EQ(pPage->GetAnimationItemCount(), 1);
    EXPECT_EQ(Numbers(Slides()), (std::vector<LONG>{10, 11, 12})) << "the objects stay";
    m_pJournal->Redo();
    EXPECT_EQ(CString(pPage->GetGroupName()), CString(u"After"));
    EXPECT_EQ(pPage->GetAnimationItemCount(), 0);
}

// Neither page 9 nor page -4 exists. A single undo meets the later entry, and after that the
// journal offers neither undo nor redo, so the earlier entry cannot be reached either.
TEST_F(PageUndoTest, AnEntryNamingAPageThatIsGoneStopsTheJournalAndChangesNothing)
{
    MakeSlides(2);
    WritePropertyEntry(Slides(), kPageUndoPageInserted, [](CEasyFile* pFile) { pFile->WriteLong(9); });
    WritePropertyEntry(Slides(), kPageUndoMasterIndexes, [](CEasyFile* pFile) { pFile->WriteLong(-4); });
    m_pJournal->Undo();
    EXPECT_FALSE(m_pJournal->CanUndo());
    EXPECT_FALSE(m_pJournal->CanRedo());
    EXPECT_EQ(Numbers(Slides()), (std::vector<LONG>{10, 11}));
}

TEST_F(PageUndoTest, ZOrderStepsMoveAnObjectWithinItsPage)
{
    MakeSlides(1);
    CDrawableObj* pA = Slides()->GetObjectAt(0, 0);
    CDrawableObj* pB = AddUndoNumber(Slides(), 0, 1);
    CDrawableObj* pC = AddUndoNumber(Slides(), 0, 2);
    // The page's list runs from bottom to top: moving an object up moves it towards the end.
    auto Order = [this]() { return Slides()->GetPage(0)->GetObjects(); };
    Slides()->MoveObjectOneLayer(pA, /*bDown=*/FALSE);
    EXPECT_EQ(Order(), (std::vector<CDrawableObj*>{pB, pA, pC}));
    Slides()->BringObjectToTop(pB);
    EXPECT_EQ(Order(), (std::vector<CDrawableObj*>{pA, pC, pB}));
    Slides()->SendObjectToBottom(pC);
    EXPECT_EQ(Order(), (std::vector<CDrawableObj*>{pC, pA, pB}));
    // pC is already at the bottom, so a further step down changes nothing.
    Slides()->MoveObjectOneLayer(pC, /*bDown=*/TRUE);
    EXPECT_EQ(Order(), (std::vector<CDrawableObj*>{pC, pA, pB}));
}

// The value 5 occurs twice and must stay twice: sorting does not drop duplicates.
TEST(SortIntArray, SortsAscendingInPlace)
{
    CIntArray arr;
    for (int n : {5, -2, 9, 0, 5})
        arr.Add(n);
    SortIntArray(&arr);
    EXPECT_EQ(std::vector<int>(arr.GetData(), arr.GetData() + arr.GetSize()), (std::vector<int>{-2, 0, 5, 5, 9}));
}

} // namespace
