// The animation items of the slides: what related items share, adding and deleting them with
// undo, removing the items of deleted motion paths, and the page questions about them.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "animation/ActionBits.h"
#include "animation/AnimationPath.h"
#include "animation/EffectCode.h"
#include "platform/base/Array.h"
#include "platform/host/HeadlessHost.h"
#include "slides/PageInfo.h"
#include "slides/SlidePanData.h"
#include "slides/XAssociateObj.h"
#include "slides/tests/PageOpsFixture.h"
#include "text/XContentObj.h"

namespace animation_items_test {

// An effect word joins a kind, such as kEffectExit, with an effect index in its low bits. This one
// is index 1 with no kind constant added.
constexpr DWORD kEntrance = 0x0001;
constexpr DWORD kFillColour = kEffectEmphasis | kEmphasisFillColour;
constexpr DWORD kMotion = kEffectMotionPath | 5;
constexpr DWORD kGroupByWord = 0x30;
constexpr DWORD kGroupByLetter = 0x50;
// Shares the after-effect word with the two groups above but uses other bits, so a test can see
// whether the amount survives when the group changes.
constexpr DWORD kAmount = 0x00001400;

// A task pane that only counts refreshes. Its other answers are fixed, and there is no action list
// to fill, so the counter is the one thing a test can see change.
class CCountingPane : public CSlideTaskPaneLink {
public:
    BOOL HasLayoutPageWindow() override { return TRUE; }
    void OnActivatePage() override { ++m_nRefreshes; }
    CSlideActionListLink* GetSlideActionList() override { return nullptr; }
    BOOL IsAutoPreview() override { return FALSE; }
    BOOL IsShowLayoutOnNewSlide() override { return FALSE; }
    BOOL IsAnimationPageActive() override { return FALSE; }
    int m_nRefreshes = 0;
};

// Gives each test two slides and a counting pane. Record makes an item for the first object of a
// slide, and Add hands it over to that slide; between the two calls the test owns the item.
class AnimationItemsTest : public page_ops_test::PageOpsFixture {
protected:
    void SetUp() override
    {
        PageOpsFixture::SetUp();
        MakeSlides(2);
        // The pane is set after the slides are made, so the base set-up runs without it.
        GetSlidePanData()->SetTaskPane(&m_pane);
    }
    void TearDown() override
    {
        // The pane data is reached through a free function and holds plain pointers: one to this
        // fixture's pane, and after UpdatePaneData one to a page's own item array. Both are
        // cleared here so that neither outlives what it points to.
        GetSlidePanData()->SetTaskPane(nullptr);
        GetSlidePanData()->SetAnimationList(nullptr);
        GetSlidePanData()->ClearSchemes();
        PageOpsFixture::TearDown();
    }
    // The slide must have an object at index 0, since Record uses the result without a null check.
    CDrawableObj* Object(int nSlide) { return Slides()->GetObjectAt(nSlide, 0); }
    // A record for the slide's object, not yet on the slide.
    std::unique_ptr<PageBuild> Record(int nSlide, DWORD dwEffect, int nKind = kTargetTextBox, DWORD dwStart = 0,
                                      DWORD dwAfterEffect = 0)
    {
        std::unique_ptr<PageBuild> pItem = NewPageBuild();
        pItem->nObjectId = Object(nSlide)->GetObjectId();
        pItem->SetTargetKind(nKind);
        pItem->effect.dwEffect = dwEffect;
        // dwStart becomes the target options word, which related items share along with the option
        // group in dwAfterEffect.
        pItem->dwTargetOptions = dwStart;
        pItem->effect.dwAfterEffect = dwAfterEffect;
        return pItem;
    }
    PageBuild* Add(std::unique_ptr<PageBuild> pItem)
    {
        // The item is released only after the call, when the slide has taken it. The returned
        // pointer is for looking at the item and must not be deleted by the test.
        EXPECT_GE(Slides()->AddAnimationItem(pItem.get()), 0);
        return pItem.release();
    }

    CCountingPane m_pane;
};

} // namespace animation_items_test

using namespace animation_items_test;

TEST_F(AnimationItemsTest, ASecondEffectTakesTheFirstOnesStartWordAndOptionGroup)
{
    PageBuild* pFirst = Add(Record(1, kEntrance, kTargetTextBox, 0x10000001, kGroupByWord | kAmount));
    // Both settings given here are overridden: the start word 0x20000000 becomes 0x10000001 and
    // the empty option group becomes kGroupByWord.
    PageBuild* pSecond = Add(Record(1, kEffectExit | 2, kTargetTextBox, 0x20000000, 0));
    EXPECT_EQ(pSecond->dwTargetOptions, 0x10000001u);
    EXPECT_EQ(pSecond->effect.dwAfterEffect & kTextSendingMask, kGroupByWord);
    // The first keeps its group, and with it the amount set for that group.
    EXPECT_EQ(pFirst->effect.dwAfterEffect, kGroupByWord | kAmount);
    // Items keep the order in which they were added, so the second one has index 1.
    EXPECT_EQ(Slides()->GetPage(1)->FindAnimationItem(pSecond), 1);
}

// Items are related here when they belong to the same object and the same paragraph. The sync goes
// the other way from adding: the settings of the named item spread to the ones already there.
TEST_F(AnimationItemsTest, OwnSettingsSpreadAndARelatedItemLeavingItsGroupLosesItsAmount)
{
    PageBuild* pFirst = Add(Record(0, kEntrance, kTargetParagraph, 7, kGroupByWord | kAmount));
    // Record leaves the paragraph id alone, so it is set here. It has to be in place before the
    // edited item is added, because that is when related items are looked up.
    pFirst->nParagraphId = 2;
    PageBuild* pOtherParagraph = Add(Record(0, kEntrance, kTargetParagraph, 9, kGroupByWord | kAmount));
    pOtherParagraph->nParagraphId = 3;
    std::unique_ptr<PageBuild> pEdited = Record(0, kEffectExit | 1, kTargetParagraph, 8, kGroupByLetter);
    pEdited->nParagraphId = 2;
    PageBuild* pItem = Add(std::move(pEdited));
    // Adding can give the new item the settings of the first one, so its own values are written
    // again before the sync.
    pItem->dwTargetOptions = 8;
    pItem->effect.dwAfterEffect = kGroupByLetter;

    // The first item goes from start word 7 to 8, and its after-effect word from 0x1430 to 0x50.
    // The amount belonged to the old group and is dropped with it.
    const SYNCEFFECTSETTINGS sync{pItem, TRUE};
    Slides()->SyncEffectSettings(&sync);
    EXPECT_EQ(pFirst->dwTargetOptions, 8u);
    EXPECT_EQ(pFirst->effect.dwAfterEffect, kGroupByLetter);
    // Another paragraph's items are not related.
    EXPECT_EQ(pOtherParagraph->dwTargetOptions, 9u);
    EXPECT_EQ(pOtherParagraph->effect.dwAfterEffect, kGroupByWord | kAmount);
}

TEST_F(AnimationItemsTest, TheFrameColourEmphasesNeitherGiveNorTakeSharedSettings)
{
    // The fill colour item is added first, so the entrance would take 0x33 from it if it gave
    // anything. The entrance keeps 0x11.
    PageBuild* pFill = Add(Record(0, kFillColour, kTargetTextBox, 0x33, kGroupByLetter));
    PageBuild* pEntrance = Add(Record(0, kEntrance, kTargetTextBox, 0x11, kGroupByWord));
    EXPECT_EQ(pEntrance->dwTargetOptions, 0x11u);
    EXPECT_EQ(pEntrance->effect.dwAfterEffect, kGroupByWord);
    // Here the entrance is already there to take from, yet the line colour item keeps its own
    // 0x44.
    PageBuild* pLine = Add(Record(0, kEffectEmphasis | kEmphasisLineColour, kTargetTextBox, 0x44, 0));
    EXPECT_EQ(pLine->dwTargetOptions, 0x44u);
    EXPECT_EQ(pFill->dwTargetOptions, 0x33u);
    EXPECT_EQ(pFill->effect.dwAfterEffect, kGroupByLetter);
    // Whole objects other than text boxes share nothing either.
    PageBuild* pObjectA = Add(Record(0, kEntrance, kTargetObject, 0x55, kGroupByWord));
    PageBuild* pObjectB = Add(Record(0, kEntrance, kTargetObject, 0x66, 0));
    EXPECT_EQ(pObjectB->dwTargetOptions, 0x66u);
    EXPECT_EQ(pObjectA->effect.dwAfterEffect, kGroupByWord);
}

// A refused item gives -1 and stays with the caller, which is why the records are passed with
// get() and remain in their unique_ptr.
TEST_F(AnimationItemsTest, AnItemIsAddedOnlyToTheSlidesOfItsObject)
{
    std::unique_ptr<PageBuild> pStray = NewPageBuild();
    pStray->nObjectId = 4242;
    EXPECT_EQ(Slides()->AddAnimationItem(pStray.get()), -1);
    // The object does exist on the master page, so it is the container that refuses: masters take
    // no animation items.
    MakeMasters(1);
    std::unique_ptr<PageBuild> pOnMaster = NewPageBuild();
    pOnMaster->nObjectId = Masters()->GetObjectAt(0, 0)->GetObjectId();
    EXPECT_EQ(Masters()->AddAnimationItem(pOnMaster.get()), -1);
    EXPECT_EQ(Masters()->GetPage(0)->GetAnimationItemCount(), 0);

    PageBuild* pItem = Add(Record(1, kEntrance));
    // Adding the same pointer again finds it and returns its index, 0, instead of storing it
    // twice.
    EXPECT_EQ(Slides()->AddAnimationItem(pItem), 0) << "an item already there stays once";
    EXPECT_EQ(Slides()->GetPage(1)->GetAnimationItemCount(), 1);
    EXPECT_EQ(Slides()->GetPage(0)->GetAnimationItemCount(), 0);
}

// The loose record has the same object and effect as the one on the slide. Items are matched by
// address and not by content, so nothing is deleted and no undo entry is written.
TEST_F(AnimationItemsTest, DeletingAnItemTheSlideDoesNotHoldChangesNothing)
{
    Add(Record(0, kEntrance));
    const int nEntries = UndoableEntries();
    std::unique_ptr<PageBuild> pLoose = Record(0, kEntrance);
    Slides()->DeleteAnimationItem(pLoose.get());
    EXPECT_EQ(UndoableEntries(), nEntries);
    EXPECT_EQ(Slides()->GetPage(0)->GetAnimationItemCount(), 1);
}

TEST_F(AnimationItemsTest, RemovingMotionPathsDeletesExactlyTheirItemsInOneStep)
{
    Slides()->SetCurPageIndex(0);
    // The order is kept motion, gone motion, entrance, gone motion. The two items to delete are at
    // indexes 1 and 3, apart from each other, so removing the first shifts the second.
    PageBuild* pKeptMotion = Add(Record(0, kMotion, kTargetObject));
    PageBuild* pGoneMotion = Add(Record(0, kMotion, kTargetObject));
    Add(Record(0, kEntrance, kTargetObject));
    PageBuild* pAlsoGone = Add(Record(0, kMotion, kTargetObject));
    // Each item gets a path of its own, because the removal recognises items by the address of
    // their path.
    for (PageBuild* pItem : {pKeptMotion, pGoneMotion, pAlsoGone})
        pItem->effect.pPath = std::make_unique<CAnimationPath>();
    CPtrArray arrPaths;
    arrPaths.Add(pGoneMotion->effect.pPath.get());
    arrPaths.Add(pAlsoGone->effect.pPath.get());
    const int nEntries = UndoableEntries();
    const int nRefreshes = m_pane.m_nRefreshes;

    // Two items go, with an undo entry for each, but the pane is refreshed once for the whole
    // call. The kept motion item has the same effect word as the deleted ones, so the effect alone
    // doesn't decide.
    Slides()->RemoveMotionPathItems(&arrPaths);
    const CPageInfo* pSlide = Slides()->GetPage(0);
    ASSERT_EQ(pSlide->GetAnimationItemCount(), 2);
    EXPECT_EQ(pSlide->GetAnimationItem(0), pKeptMotion);
    EXPECT_EQ(pSlide->GetAnimationItem(1)->effect.dwEffect, kEntrance);
    EXPECT_EQ(m_pane.m_nRefreshes, nRefreshes + 1);
    EXPECT_EQ(UndoableEntries(), nEntries + 2);

    // One undo step brings both back where they were.
    m_pJournal->Undo();
    ASSERT_EQ(pSlide->GetAnimationItemCount(), 4);
    // These checks go by index and effect word, not by the old pointers, so they hold even if undo
    // puts back other records.
    EXPECT_EQ(pSlide->GetAnimationItem(1)->effect.dwEffect, kMotion);
    EXPECT_EQ(pSlide->GetAnimationItem(3)->effect.dwEffect, kMotion);
    EXPECT_EQ(UndoableEntries(), nEntries);
    m_pJournal->Redo();
    EXPECT_EQ(pSlide->GetAnimationItemCount(), 2);

    // Paths no item uses change nothing, and refresh nothing.
    const int nRefreshesBefore = m_pane.m_nRefreshes;
    // Its address belongs to no item, so the search comes back empty and the pane is left alone.
    CAnimationPath unused;
    arrPaths.RemoveAll();
    arrPaths.Add(&unused);
    Slides()->RemoveMotionPathItems(&arrPaths);
    EXPECT_EQ(pSlide->GetAnimationItemCount(), 2);
    EXPECT_EQ(m_pane.m_nRefreshes, nRefreshesBefore);
}

TEST_F(AnimationItemsTest, APageHasTransitionOrEffectsByItsEffectAndItsItemsEffectIndexes)
{
    EXPECT_EQ(Slides()->PageHasTransitionOrEffects(0), 0) << "the default flags mark nothing";
    // The kind alone, with index 0, doesn't count as an effect. The next item has index 3 and
    // does.
    Add(Record(0, kEffectExit, kTargetObject));
    EXPECT_EQ(Slides()->PageHasTransitionOrEffects(0), 0) << "an item without an effect index";
    Add(Record(0, kEffectExit | 3, kTargetObject));
    EXPECT_EQ(Slides()->PageHasTransitionOrEffects(0), 1);
    // Slide 1 has no items, so here the transition alone gives the answer.
    Slides()->GetPage(1)->GetTransition().wEffect = 5;
    EXPECT_EQ(Slides()->PageHasTransitionOrEffects(1), 1);
    // A page index out of range answers 0. The same holds below for index 2, one past the last
    // slide.
    EXPECT_EQ(Slides()->PageHasTransitionOrEffects(9), 0);
    EXPECT_EQ(Slides()->PageNeedsTraceLayer(0), 0);
    EXPECT_EQ(Slides()->PageNeedsTraceLayer(2), 0);
}

TEST_F(AnimationItemsTest, LinkedObjectsAreContentPlaceholdersAndHyperlinkedObjectsInPageOrder)
{
    Slides()->SetCurPageIndex(1);
    auto* pContent = new CXContentObj;
    // Takes the next free id, since the hyperlink further down names its object by id alone.
    pContent->SetObjectIdDirect(m_nNextId++);
    pContent->SetPageIndex(1);
    ASSERT_TRUE(Slides()->InsertObject(pContent));
    CDrawableObj* pPlain = AddUndoNumber(Slides(), 1, 70);
    CDrawableObj* pLinked = AddUndoNumber(Slides(), 1, 71);
    auto pLink = std::make_unique<CXAssociateHyperlinkObj>();
    pLink->SetObjectId(pLinked->GetObjectId());
    ASSERT_TRUE(Slides()->GetPage(1)->AddAssociation(std::move(pLink)));

    CPtrArray arrOut;
    // The list is filled beforehand to show that the call appends: the entry stays at index 0, and
    // the result, 2, counts only the objects added.
    arrOut.Add(nullptr);
    EXPECT_EQ(Slides()->CollectLinkedObjects(&arrOut), 2);
    ASSERT_EQ(arrOut.GetSize(), 3);
    EXPECT_EQ(arrOut[1], pContent);
    EXPECT_EQ(arrOut[2], pLinked);
    EXPECT_NE(arrOut[2], pPlain);
}

TEST_F(AnimationItemsTest, ThePaneListsTheThreeSchemesOfTheSlidesMaster)
{
    MakeMasters(1);
    // The design is copied, changed and set again as a whole. The marked colour in scheme 2 is
    // looked for later through the pane's value for that scheme.
    SXMASTERDESIGN design = *Masters()->GetPage(0)->GetDesignRecord();
    design.nSchemeCount = 3;
    design.schemes[2].colors[0] = RGB(9, 8, 7);
    Masters()->GetPage(0)->SetDesignRecord(&design);
    Slides()->GetPage(1)->SetMasterIndex(0);
    Slides()->SetCurPageIndex(1);
    // With -1 the pane follows the current page, slide 1, which was given master 0 above.
    Slides()->UpdatePaneData(-1);
    const CSlidePanData* pPane = GetSlidePanData();
    ASSERT_EQ(pPane->SCHEMES.GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
        CString strName;
        strName.Format(u"配色方案%d", i);
        EXPECT_EQ(pPane->SCHEMES[i].name, strName);
    }
    EXPECT_EQ(pPane->GetSchemeColors(pPane->SCHEMES[2].value)[0], RGB(9, 8, 7));

    // Earlier messages are cleared so that the single box expected below can only come from the
    // next call.
    CHeadlessHost::Get().ClearMessageBoxes();
    Slides()->UpdatePaneData(0);
    ASSERT_EQ(CHeadlessHost::Get().GetMessageBoxes().size(), 1u);
    EXPECT_EQ(CHeadlessHost::Get().GetMessageBoxes()[0].strText, CString(u"Error in CRichTextObj::UpdatePaneData"));
    // The pane gets the item array of slide 0 in spite of the reported error. It is the page's own
    // array and not a copy.
    EXPECT_EQ(pPane->GetAnimationList(), &Slides()->GetPage(0)->GetAnimationItems());
}
