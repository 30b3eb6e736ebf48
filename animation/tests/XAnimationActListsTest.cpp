// The slide's action and draw lists: start order, text companions and options, the actions
// the runner adds itself, the draw items of each kind, first visibility and master items.
#include "animation/XAnimationAct.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "animation/ActionBits.h"
#include "animation/tests/RunnerTestSupport.h"
#include "platform/base/Exception.h"
#include "slides/CustomShowList.h"
#include "text/XTextRectObj.h"
#include "view/SelectTool.h"

namespace runner_test {
namespace {

using Targets = std::vector<std::pair<LONG, LONG>>;

// Adds nothing to RunnerTest. The tests put objects and builds into the fixture and then call
// either AddPageActions alone, which fills the action list, or Prepare, after which the draw list
// can be read as well.
class XAnimationActListsTest : public RunnerTest {};

// Nine builds go in and AddPageActions returns 9, yet the list holds seven actions, so the return
// value must not be taken for the size of the list. The emphasis on 2 and the build for paragraph
// 0x99 leave no entry.
TEST_F(XAnimationActListsTest, ActionsComeInStartOrder)
{
    for (LONG nId = 1; nId <= 5; ++nId)
        AddShape(nId);
    AddTextBox(6, u"one\rtwo", {0x11, 0x12});
    Entrance(1, kStartOnClick);
    Entrance(2, kStartWithPrevious);
    Entrance(3, kStartWithPrevious);     // behind the first 'with previous', not after the click
    Emphasis(2, kStartWithPrevious);     // on the target before it: dropped
    Entrance(4, kStartAfterPrevious);
    // A plain number as start is the id of the thing that triggers the action, here shape 1. The
    // build was added sixth but comes out at index 0.
    Entrance(5, 1);                      // triggered: before every started action
    Build(kTargetParagraph, 6, kEffectEntrance, 12, kStartOnClick, 0x11);
    Build(kTargetParagraph, 6, kEffectEntrance, 12, kStartWithPrevious, 0x12);
    Build(kTargetParagraph, 6, kEffectEntrance, 12, kStartOnClick, 0x99);   // no such paragraph
    EXPECT_EQ(m_pRunner->AddPageActions(Slides(), SlideObjects(), Builds()), 9);
    EXPECT_EQ(ActionTargets(), (Targets{{5, -1}, {1, -1}, {2, -1}, {3, -1}, {4, -1}, {6, 0x11}, {6, 0x12}}));
    EXPECT_EQ(m_pRunner->GetAction(0)->pObject->GetObjectId(), 5);
    // bAutomatic marks the actions the runner adds itself; this one came from a build, so it stays
    // 0.
    EXPECT_EQ(m_pRunner->GetAction(0)->bAutomatic, 0);
}

// The same builds and the same runner go through AddPageActions three times. That works because
// the first two passes must leave the list empty, so the third starts from nothing and shows what
// the two switches held back.
TEST_F(XAnimationActListsTest, NoActionIsAddedWithoutAnimationsOrInATransitionPreview)
{
    AddShape(1);
    AddMedia(2);
    Entrance(1, kStartOnClick);
    Build(kTargetObject, 1, kEffectEntrance, 0, kStartOnClick);   // no effect index
    Entrance(77, kStartOnClick);                                   // no such object
    m_pRunner->GetShowBehavior().m_bAnimationsOn = FALSE;
    m_pRunner->AddPageActions(Slides(), SlideObjects(), Builds());
    EXPECT_EQ(m_pRunner->GetActionCount(), 0) << "a media object gets no click action either";

    m_pRunner->GetShowBehavior().m_bAnimationsOn = TRUE;
    // Animations are on again here, so the mode alone has to keep the list empty.
    m_pRunner->m_nMode = kShowTransitionPreview;
    EXPECT_EQ(m_pRunner->AddPageActions(Slides(), SlideObjects(), Builds()), 0);
    EXPECT_EQ(m_pRunner->GetActionCount(), 0);

    m_pRunner->m_nMode = kShowFullScreen;
    m_pRunner->AddPageActions(Slides(), SlideObjects(), Builds());
    // The media object has no build, so its entry is the click action the runner adds. It counts
    // as triggered and therefore stands before the entrance on click. The builds without an effect
    // index and without an object are dropped in this mode too.
    EXPECT_EQ(ActionTargets(), (Targets{{2, -1}, {1, -1}}));
}

// In full screen the media object would get a click action of its own; in a slide preview it gets
// none. With the emphasis folded into the entrance, one action is left of two builds and a media
// object.
TEST_F(XAnimationActListsTest, APreviewAddsNoAutomaticActionsAndLeavesTheStartsToTheSlideEntry)
{
    AddTextBox(1, u"text");
    AddMedia(2);
    Entrance(1, kStartOnClick, kTargetTextBox);
    SXBuild* pFont = Build(kTargetTextBox, 1, kEffectEmphasis, kEmphasisChangeFont, kStartWithPrevious);
    pFont->effect.nSpeed = kDurationUntilSlideEnd;
    m_pRunner->m_nMode = kShowSlidePreview;
    m_pRunner->AddPageActions(Slides(), SlideObjects(), Builds());
    ASSERT_EQ(m_pRunner->GetActionCount(), 1) << "the emphasis runs with the entrance of its own target";
    // The list still says 'on click' in a preview. Code that reads starts from the list must not
    // expect them to be rewritten for the preview.
    EXPECT_EQ(ActionStarts(), std::vector<LONG>{kStartOnClick}) << "entering the slide makes it play by itself";
}

// An automatic click action is added only where no build addresses the media object or stroke
// element. Media 2 and 3 and elements 42 and 43 each have a build, whatever its effect or start,
// so just media 1 and element 41 are left to the runner.
TEST_F(XAnimationActListsTest, MediaAndStrokeElementsGetClickActionsOfTheirOwn)
{
    CMediaObj* pPlain = AddMedia(1);
    AddMedia(2);
    AddMedia(3);
    CBoardObj* pBoard = AddBoard(4);
    AddStrokeElement(pBoard, 41);
    AddStrokeElement(pBoard, 42);
    AddStrokeElement(pBoard, 43);
    Build(kTargetSound, 2, kEffectMedia, kMediaPlay, kStartOnClick);
    // Start 3 is the id of the media object itself: a click on it stops it. Even a stop counts as
    // a build and keeps the automatic play away.
    Build(kTargetSound, 3, kEffectMedia, kMediaStop, 3);
    // The trigger is the whole board, id 4, while the target is its element 42.
    Build(kTargetBoardElement, 4, kEffectStroke, kStrokeShowAll, 4, 42);
    Build(kTargetBoardElement, 4, kEffectStroke, kStrokeWrite, kStartAfterPrevious, 43);
    m_pRunner->AddPageActions(Slides(), SlideObjects(), Builds());

    std::vector<std::pair<LONG, LONG>> automatic;
    for (int i = 0; i < m_pRunner->GetActionCount(); ++i) {
        const SXAnimationParam* pAction = m_pRunner->GetAction(i);
        if (pAction->bAutomatic)
            automatic.emplace_back(pAction->build.nObjectId, pAction->GetStart());
    }
    // The second number is the start here, not a paragraph. An automatic action is triggered by
    // its own thing: media 1 by id 1, and the stroke by the element id 41 rather than the board id
    // 4.
    EXPECT_EQ(automatic, (Targets{{1, 1}, {4, 41}}));
    // Indices 0 and 1 belong to the two triggered builds, with starts 3 and 4. The automatic
    // actions follow them at 2 and 3, ahead of the actions that start on click or after the
    // previous one.
    const SXAnimationParam* pPlay = m_pRunner->GetAction(2);
    ASSERT_EQ(pPlay->pObject, pPlain);
    EXPECT_EQ(pPlay->build.effect.dwEffect & kEffectCodeMask, MakeEffectCode(kEffectMedia, kMediaPlay));
    // The volume shares dwTargetOptions with other bits, so it has to be masked before it is
    // shifted down. An automatic play gets 255 there.
    EXPECT_EQ((pPlay->build.dwTargetOptions & kMediaVolumeMask) >> kMediaVolumeShift, 255u);
    const SXAnimationParam* pStroke = m_pRunner->GetAction(3);
    EXPECT_EQ(pStroke->build.nParagraphId, 41);
    // Element 41 was added to the board first, hence place 0. The action carries the element
    // itself besides its id.
    EXPECT_EQ(pStroke->pElement, m_boards.m_elements[pBoard][0]);
}

// One object can need several draw items, told apart by nSubId: -1 for the object or its text, -2
// for the frame of a text box, otherwise the id of a paragraph or stroke element. Each action must
// end up tied to the item whose nSubId equals its nParagraphId.
TEST_F(XAnimationActListsTest, TheDrawListHasAnItemForEveryThingDrawn)
{
    CShapeObj* pShape = AddShape(1);
    // The third paragraph has id 0 and no build, so it gets no item of its own and remains part of
    // the text item.
    CTextRectObj* pBox = AddTextBox(2, u"one\rtwo\rthree", {0x11, 0x12, 0});
    CBoardObj* pBoard = AddBoard(3);
    AddStrokeElement(pBoard, 31);
    m_boards.m_moving[pBoard] = 1;
    Build(kTargetParagraph, 2, kEffectEntrance, 12, kStartOnClick, 0x11);
    Build(kTargetParagraph, 2, kEffectEntrance, 12, kStartOnClick, 0x12);
    Build(kTargetBoardElement, 3, kEffectStroke, kStrokeWrite, kStartOnClick, 31);
    Prepare();

    std::vector<std::pair<const CDrawableObj*, std::pair<int, LONG>>> items;
    for (int j = 0; j < m_pRunner->GetDrawItemCount(); ++j) {
        const SXObjectToDraw* pItem = m_pRunner->GetDrawItem(j);
        items.push_back({pItem->pObject, {pItem->nType, pItem->nSubId}});
    }
    // The order matters as much as the contents, since item 0 lies at the bottom of the picture.
    // For the text box the frame comes first, then the animated paragraphs, then the text; for the
    // board the animated element comes before the board.
    const decltype(items) expected = {
        {pShape, {kDrawItemObject, -1}},   {pBox, {kDrawItemObject, -2}},      {pBox, {kDrawItemParagraph, 0x11}},
        {pBox, {kDrawItemParagraph, 0x12}}, {pBox, {kDrawItemText, -1}},        {pBoard, {kDrawItemElement, 31}},
        {pBoard, {kDrawItemObject, -1}},
    };
    EXPECT_EQ(items, expected);
    const SXObjectToDraw* pText = ItemOf(pBox, -1);
    // The text item lists the paragraphs that have items of their own, 0x11 and 0x12. The
    // paragraph with id 0 is not among them.
    ASSERT_EQ(pText->arrParagraphs.GetSize(), 2);
    EXPECT_EQ(pText->arrParagraphs.GetAt(1), 0x12u);
    // The motion mark belongs to the item of the whole board; the item of its element stays at 0
    // though both refer to the same board.
    EXPECT_EQ(ItemOf(pBoard, -1)->bBoardHasMotion, 1);
    EXPECT_EQ(ItemOf(pBoard, 31)->bBoardHasMotion, 0);
    for (int i = 0; i < m_pRunner->GetActionCount(); ++i) {
        const SXAnimationParam* pAction = m_pRunner->GetAction(i);
        SCOPED_TRACE(i);
        ASSERT_NE(pAction->pDrawItem, nullptr);
        EXPECT_EQ(pAction->pDrawItem->nSubId, pAction->build.nParagraphId);
    }
}

TEST_F(XAnimationActListsTest, AnActionWithoutADrawItemIsDropped)
{
    AddShape(1);
    AddShape(2);
    // Entrance returns the stored build, so the change is in place before Prepare reads it. Shape
    // 1 has no item with nSubId 7, and the action finds nothing to play on.
    Entrance(1, kStartOnClick)->nParagraphId = 7;   // a paragraph of a shape
    Entrance(2, kStartOnClick);
    Prepare();
    EXPECT_EQ(ActionTargets(), (Targets{{2, -1}}));
}

// The first action that is not triggered decides: an entrance hides the object until it plays, and
// an emphasis leaves it visible. If all actions are triggered, the object starts hidden only when,
// as in the case of two entrances, nothing else is among them.
TEST_F(XAnimationActListsTest, FirstVisibilityFollowsTheFirstActionThatWaits)
{
    struct Case {
        const char* pszName;
        std::vector<std::pair<DWORD, LONG>> builds;   // class, start
        BOOL bVisible;
    };
    // Start 9 is the id of the shape added below and makes an action triggered. In the last case
    // the triggered exit comes first in the builds, yet the entrance on click settles the matter
    // and the shape starts hidden.
    const Case cases[] = {
        {"no action", {}, TRUE},
        {"an entrance on click", {{kEffectEntrance, kStartOnClick}}, FALSE},
        {"an emphasis, then an entrance", {{kEffectEmphasis, kStartAfterPrevious}, {kEffectEntrance, kStartOnClick}}, TRUE},
        {"a triggered entrance and emphasis", {{kEffectEntrance, 9}, {kEffectEmphasis, 9}}, TRUE},
        {"two triggered entrances", {{kEffectEntrance, 9}, {kEffectEntrance, 9}}, FALSE},
        {"a triggered exit, then an entrance", {{kEffectExit, 9}, {kEffectEntrance, kStartOnClick}}, FALSE},
    };
    CShapeObj* pShape = AddShape(1);
    AddShape(9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // A new runner has no run context, so SetRunContext must be called again before Prepare.
        // The builds belong to the fixture and outlive the runner, so they are cleared as well;
        // the shapes are kept for all cases.
        m_pRunner = std::make_unique<CXAnimationAct>();
        m_pRunner->SetRunContext(nullptr, RECT{0, 0, 640, 480}, kShowFullScreen, Slides());
        m_arrBuilds.clear();
        // The effect index 12 only has to be other than 0, because a build with index 0 yields no
        // action.
        for (const auto& [dwClass, nStart] : c.builds)
            Build(kTargetObject, 1, dwClass, 12, nStart);
        Prepare();
        EXPECT_EQ(ItemOf(pShape, -1)->IsHidden(), !c.bVisible);
    }
}

// Start 1 is the media object's own id, so playing waits for a trigger. The option is set on the
// stored build before Prepare, and the item must already be hidden when the lists are ready,
// before anything has run.
TEST_F(XAnimationActListsTest, MediaHiddenWhileIdleStartsHiddenBehindItsTrigger)
{
    CMediaObj* pMedia = AddMedia(1);
    SXBuild* pPlay = Build(kTargetSound, 1, kEffectMedia, kMediaPlay, 1);
    pPlay->dwTargetOptions |= kMediaOptionHiddenWhenIdle;
    Prepare();
    EXPECT_TRUE(ItemOf(pMedia, -1)->IsHidden());
}

// With the frame option one build becomes two actions, -2 for the frame and -1 for the text. The
// one that comes first takes the start of the build. As one object the second joins it 'with
// previous'; by paragraphs the text waits for a click of its own, even where the frame starts with
// the previous action.
TEST_F(XAnimationActListsTest, ATextBoxWithAnAnimatedFrameGetsAFrameAction)
{
    struct Case {
        const char* pszName;
        DWORD dwOptions;
        LONG nStart;
        Targets targets;
        std::vector<LONG> starts;
    };
    const DWORD kFrame = kTextOptionAnimateFrame;
    // The grouping sits above kTextGroupingShift: 0 is the whole text as one object and 3 splits
    // it by paragraphs. The first case therefore needs one click for frame and text, the fourth
    // needs two.
    const Case cases[] = {
        {"as one object: together", kFrame, kStartOnClick, {{1, -2}, {1, -1}}, {kStartOnClick, kStartWithPrevious}},
        {"frame after the text", kFrame | kTextOptionFrameAfterText | (1u << kTextGroupingShift), kStartOnClick,
         {{1, -1}, {1, -2}}, {kStartOnClick, kStartWithPrevious}},
        {"by paragraphs, with previous", kFrame | (3u << kTextGroupingShift), kStartWithPrevious, {{1, -2}, {1, -1}},
         {kStartWithPrevious, kStartOnClick}},
        {"by paragraphs, on click", kFrame | (3u << kTextGroupingShift), kStartOnClick, {{1, -2}, {1, -1}},
         {kStartOnClick, kStartOnClick}},
        {"no frame option", 0, kStartOnClick, {{1, -1}}, {kStartOnClick}},
    };
    AddTextBox(1, u"text");
    // The empty box carries the frame option in every case and must still yield a single action
    // for -1.
    AddTextBox(2, u"");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_pRunner = std::make_unique<CXAnimationAct>();
        m_pRunner->SetRunContext(nullptr, RECT{0, 0, 640, 480}, kShowFullScreen, Slides());
        m_arrBuilds.clear();
        Entrance(1, c.nStart, kTargetTextBox)->dwTargetOptions = c.dwOptions;
        Entrance(2, kStartAfterPrevious, kTargetTextBox)->dwTargetOptions = kFrame;   // empty: no frame action
        Prepare();
        Targets targets = ActionTargets();
        std::vector<LONG> starts = ActionStarts();
        // The empty box is built last, so its action is the last entry. It is checked once here
        // and then taken off both lists, which leaves them equal to what the table gives for box
        // 1.
        ASSERT_EQ(targets.back(), (std::pair<LONG, LONG>{2, -1}));
        targets.pop_back();
        starts.pop_back();
        EXPECT_EQ(targets, c.targets);
        EXPECT_EQ(starts, c.starts);
    }
}

// The first action on a text sets the target options for the later ones on the same text. A single
// paragraph counts as a text of its own, and a colour emphasis is the exception.
TEST_F(XAnimationActListsTest, LaterActionsOnATextTakeItsFirstOptions)
{
    AddTextBox(1, u"one\rtwo", {0x11, 0x12});
    AddShape(2);
    SXBuild* pFirst = Entrance(1, kStartOnClick, kTargetTextBox);
    pFirst->dwTargetOptions = 2u << kTextGroupingShift;
    pFirst->effect.dwAfterEffect = 0x10;
    SXBuild* pColour = Build(kTargetTextBox, 1, kEffectEmphasis, kEmphasisFillColour, kStartOnClick);
    pColour->dwTargetOptions = 0x55;
    // The after effect is merged, not replaced: the exit keeps the 0x02 of its own 0x22 and takes
    // the 0x10 of the first action, which gives 0x12.
    Exit(1, kStartOnClick, kTargetTextBox)->effect.dwAfterEffect = 0x22;
    Build(kTargetParagraph, 1, kEffectEntrance, 12, kStartOnClick, 0x11)->dwTargetOptions = 5;
    Build(kTargetParagraph, 1, kEffectExit, 12, kStartOnClick, 0x11)->dwTargetOptions = 9;
    Build(kTargetObject, 2, kEffectEmphasis, 7, kStartOnClick);   // a text emphasis on a shape: dropped
    Prepare();
    // Six builds were added, all on click, so the five that are left keep the order of the builds
    // and the indices below follow from it.
    ASSERT_EQ(m_pRunner->GetActionCount(), 5);
    EXPECT_EQ(m_pRunner->GetAction(1)->build.dwTargetOptions, 0x55u) << "colour emphases keep their own";
    EXPECT_EQ(m_pRunner->GetAction(2)->build.dwTargetOptions, 2u << kTextGroupingShift);
    EXPECT_EQ(m_pRunner->GetAction(2)->build.effect.dwAfterEffect, 0x12u);
    // The paragraph's exit came with 9 and gets 5 from the paragraph's entrance, not the grouping
    // of the whole box.
    EXPECT_EQ(m_pRunner->GetAction(4)->build.dwTargetOptions, 5u) << "paragraphs follow their own first";
}

// Two rules for objects of the master are tried together. A footer needs the setting of the slides
// as well as that of the masters, and a title gives way to the slide's own title, which also takes
// over its actions.
TEST_F(XAnimationActListsTest, MasterFootersFollowTheHeaderAndFooterSettings)
{
    if (Masters()->GetPageCount() == 0)
        Masters()->InsertEmptyPage(-1);
    // Ties the slide to the master page that gets the footer and the title below.
    Slides()->GetPage(0)->SetMasterIndex(0);
    CXTextRectObj* pFooter = CXTextRectObj::CreatePlaceholderFrame(PLACEHOLDERLAYOUT{kPlaceholderFooter, 100, 9000, 5000, 9800}, Masters(), 0);
    CXTextRectObj* pTitle = CXTextRectObj::CreatePlaceholderFrame(PLACEHOLDERLAYOUT{1, 100, 100, 9000, 1500}, Masters(), 0);
    CXTextRectObj* pSlideTitle = CXTextRectObj::CreatePlaceholderFrame(PLACEHOLDERLAYOUT{1, 100, 100, 9000, 1500}, Slides(), 0);
    ASSERT_TRUE(pFooter && pTitle && pSlideTitle);
    // The builds name their targets by id, so the ids are fixed by hand: 1 footer, 2 master title,
    // 3 slide title.
    pFooter->SetObjectIdDirect(1);
    pTitle->SetObjectIdDirect(2);
    pSlideTitle->SetObjectIdDirect(3);
    ASSERT_TRUE(Masters()->InsertObject(pFooter));
    ASSERT_TRUE(Masters()->InsertObject(pTitle));
    ASSERT_TRUE(Slides()->InsertObject(pSlideTitle));
    Masters()->ShowFooter(TRUE);
    Slides()->ShowFooter(FALSE);
    Entrance(1, kStartOnClick, kTargetTextBox);
    Entrance(2, kStartOnClick, kTargetTextBox);
    // The master's objects are put in front of the slide's title in a copy of the list, and the
    // runner gets this list directly. Prepare is not used because the lists must be built from
    // objects of both documents.
    std::vector<CDrawableObj*> objects = Masters()->GetPage(0)->GetObjects();
    objects.push_back(pSlideTitle);
    m_pRunner->PrepareSlideLists(Slides(), objects, Builds());
    EXPECT_EQ(ItemOf(pFooter, -1), nullptr);
    EXPECT_EQ(ItemOf(pTitle, -1), nullptr) << "the master's title is drawn by the slide's";
    // Two builds were added. The footer's entrance is gone with its draw item, and the build for
    // id 2 comes back with target 3.
    EXPECT_EQ(ActionTargets(), (Targets{{3, -1}})) << "the title's entrance plays on the slide's title";
    EXPECT_EQ(m_pRunner->GetAction(0)->pDrawItem, ItemOf(pSlideTitle, -1));

    Slides()->ShowFooter(TRUE);
    // The footer setting takes effect when the lists are built, so a new runner builds them again
    // from the same objects and builds. Now the footer's entrance counts too, which makes two.
    m_pRunner = std::make_unique<CXAnimationAct>();
    m_pRunner->SetRunContext(nullptr, RECT{0, 0, 640, 480}, kShowFullScreen, Slides());
    m_pRunner->PrepareSlideLists(Slides(), objects, Builds());
    EXPECT_NE(ItemOf(pFooter, -1), nullptr);
    EXPECT_EQ(m_pRunner->GetActionCount(), 2);
}

// What still plays when the slide changes is handed over in two arrays, items and actions.
// MergeCarriedOver empties them into the new slide's lists, ties each action to its item and
// enters it as running.
TEST_F(XAnimationActListsTest, CarriedItemsJoinTheNextSlideWithTheirRunningActions)
{
    AddShape(2);
    Entrance(2, kStartOnClick);
    // No object 5 exists, and the action is listed all the same. It takes index 0, ahead of the
    // entrance on click.
    Entrance(2, 5);
    Prepare();
    ASSERT_EQ(m_pRunner->GetActionCount(), 2);
    // The slide last viewed is 0 and the position becomes 1. This difference is what raises
    // nSlidesPlayed from 1 to 2 in the merge.
    m_pRunner->m_arrHistory.Add(0);
    m_pRunner->GetShowBehavior().SetPosition(1);

    // A sound of the slide before, still playing.
    CMediaObj media;
    media.SetObjectIdDirect(1);
    auto* pCarried = m_pRunner->NewDrawItem(&media, kDrawItemObject);
    // The action is allocated here and handed to the runner through the carried array; the test
    // does not delete it.
    auto* pAction = new SXAnimationParam;
    pAction->pObject = &media;
    pAction->build.effect.dwEffect = MakeEffectCode(kEffectMedia, kMediaPlay);
    pAction->build.effect.nStart = kStartOnClick;
    pAction->nSlidesPlayed = 1;
    m_pRunner->m_arrCarriedItems.Add(pCarried);
    m_pRunner->m_arrCarriedActions.Add(pAction);
    m_pRunner->MergeCarriedOver();

    EXPECT_EQ(m_pRunner->m_arrCarriedItems.GetSize(), 0);
    EXPECT_EQ(pAction->nSlidesPlayed, 2) << "the show moved to another position";
    ASSERT_EQ(m_pRunner->GetActionCount(), 3);
    // The order is now: the triggered entrance at 0, the carried play at 1, the entrance on click
    // at 2. Indices stored before a merge would no longer fit.
    EXPECT_EQ(m_pRunner->GetAction(1), pAction) << "behind the triggered actions";
    EXPECT_EQ(m_pRunner->GetDrawItem(0), pCarried) << "at the bottom of the picture";
    EXPECT_EQ(pCarried->bCarried, 1);
    EXPECT_EQ(pCarried->nActionIndex, 1);
    ASSERT_EQ(m_pRunner->GetRunningCount(), 1);
    // The running list holds places in the action list, not pointers, so it has to agree with
    // nActionIndex.
    EXPECT_EQ(m_pRunner->GetRunningAction(0), 1);
    EXPECT_EQ(m_pRunner->GetRunningState(0), kRunRunning);
    // The media object is a local variable and ends with this test, while the runner belongs to
    // the fixture and lives longer. The lists that point to the object are emptied first.
    m_pRunner->ClearSlideLists();
}

} // namespace
} // namespace runner_test

namespace runner_test {
namespace {

TEST_F(XAnimationActListsTest, TheSelectionIsCopiedForThePaneAndCustomShowsGiveTheirSlidesUp)
{
    CShapeObj* pFirst = AddShape(1);
    CShapeObj* pSecond = AddShape(2);
    CSelectTool tool;
    tool.Select(pFirst);
    tool.Select(pSecond);
    CPtrArray arrObjects;
    // The null entry shows that the copy replaces what the array held: two entries are expected
    // afterwards, not three, in the order of selection.
    arrObjects.Add(nullptr);
    CopySelectionList(&tool, &arrObjects);
    ASSERT_EQ(arrObjects.GetSize(), 2);
    EXPECT_EQ(arrObjects.GetAt(0), pFirst);
    EXPECT_EQ(arrObjects.GetAt(1), pSecond);

    SCUSTOMSHOWINFO show;
    show.arrSlideIds = {3, 4};
    ReleaseCustomShowEntry(&show);
    EXPECT_TRUE(show.arrSlideIds.empty());
}

} // namespace
} // namespace runner_test

namespace runner_test {
namespace {

// Whether a master placeholder shows depends on its kind, on the document being run and, for date
// and page number, on the settings of that document.
TEST_F(XAnimationActListsTest, MasterPlaceholdersShowByKindAndTheTitleSlideLeavesFootersOut)
{
    if (Masters()->GetPageCount() == 0)
        Masters()->InsertEmptyPage(-1);
    struct Kind {
        int nKind;
        BOOL bOnSlides;
        BOOL bOnMasters;
    };
    // Kinds 1, 3 and 18 show only when the masters themselves are run, kind 9 in neither case and
    // kind 2 in both. The page number fails on slides just because it is switched off there below,
    // while the date is on in both documents.
    const Kind kinds[] = {{1, FALSE, TRUE}, {3, FALSE, TRUE}, {18, FALSE, TRUE}, {kPlaceholderDate, TRUE, TRUE},
                          {kPlaceholderPageNumber, FALSE, TRUE}, {9, FALSE, FALSE}, {2, TRUE, TRUE}};
    Masters()->ShowDate(TRUE);
    Slides()->ShowDate(TRUE);
    Masters()->ShowPageNumber(TRUE);
    Slides()->ShowPageNumber(FALSE);
    std::vector<CXTextRectObj*> frames;
    for (const Kind& k : kinds) {
        CXTextRectObj* pFrame = CXTextRectObj::CreatePlaceholderFrame(PLACEHOLDERLAYOUT{k.nKind, 100, 100, 900, 900}, Masters(), 0);
        ASSERT_NE(pFrame, nullptr);
        ASSERT_TRUE(Masters()->InsertObject(pFrame));
        frames.push_back(pFrame);
    }
    CShapeObj* pSlideShape = AddShape(50);
    // Mode 0 runs the slides and mode 1 the master document. The frames are the same objects in
    // both; only the run context changes.
    for (int nMode = 0; nMode < 2; ++nMode) {
        m_pRunner->SetRunContext(nullptr, RECT{0, 0, 640, 480}, kShowFullScreen, nMode == 0 ? Slides() : Masters());
        for (size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "mode " << nMode << " kind " << kinds[i].nKind);
            EXPECT_EQ(m_pRunner->IsMasterObjectShown(frames[i]), nMode == 0 ? kinds[i].bOnSlides : kinds[i].bOnMasters);
        }
    }
    // The loop ended on the masters, so the context goes back to the slides before the remaining
    // checks.
    m_pRunner->SetRunContext(nullptr, RECT{0, 0, 640, 480}, kShowFullScreen, Slides());
    EXPECT_TRUE(m_pRunner->IsMasterObjectShown(pSlideShape)) << "not on the master";

    Masters()->SetHiddenOnTitleSlide(TRUE);
    CDWordArray order;
    // Two entries give the show a position 0, its title slide, and a position 1 to compare with.
    order.Add(0);
    order.Add(1);
    m_pRunner->GetShowBehavior().SetOrder(order);
    m_pRunner->GetShowBehavior().SetPosition(0);
    // Place 3 in frames is the date, as in the table of kinds. Adding a kind before it would shift
    // this index.
    EXPECT_FALSE(m_pRunner->IsMasterObjectShown(frames[3])) << "the date is left off the title slide";
    m_pRunner->GetShowBehavior().SetPosition(1);
    EXPECT_TRUE(m_pRunner->IsMasterObjectShown(frames[3])) << "and shown on the others";
}

TEST_F(XAnimationActListsTest, TheHistoryAndTheListsAnswerForBadPlaces)
{
    EXPECT_EQ(m_pRunner->GetLastViewed(), kNoLastViewed);
    m_pRunner->m_arrHistory.Add(3);
    m_pRunner->m_arrHistory.Add(1);
    EXPECT_EQ(m_pRunner->GetLastViewed(), 1u);
    // The history ends with slide 1, yet the current slide is 0: it does not come from the
    // history.
    EXPECT_EQ(m_pRunner->GetCurrentSlide(), 0);
    // The exception is thrown as a pointer, so the handler has to release it with Delete. An
    // exception of another type is not caught here and makes the test fail.
    const auto throwsInvalidArgument = [](auto&& call) {
        try {
            call();
        } catch (CInvalidArgException* pException) {
            pException->Delete();
            return true;
        }
        return false;
    };
    // Nothing was prepared, so both lists are empty and place 0 is already out of range; -1 covers
    // the negative side.
    EXPECT_TRUE(throwsInvalidArgument([&] { m_pRunner->GetAction(0); }));
    EXPECT_TRUE(throwsInvalidArgument([&] { m_pRunner->GetRunningAction(0); }));
    EXPECT_TRUE(throwsInvalidArgument([&] { m_pRunner->GetRunningState(-1); }));
}

} // namespace
} // namespace runner_test

namespace runner_test {
namespace {

// Here the carried item stands for the same object and sub id as one the new slide has built. The
// carried one must win, because the play that is running is tied to it, and the slide's own
// actions have to be moved over to it.
TEST_F(XAnimationActListsTest, ACarriedItemReplacesItsEqualAndKeepsTheActionsOnIt)
{
    CMediaObj* pMedia = AddMedia(1);
    Build(kTargetSound, 1, kEffectMedia, kMediaPause, kStartOnClick);
    Prepare();
    SXObjectToDraw* pNew = ItemOf(pMedia, -1);
    ASSERT_NE(pNew, nullptr);
    // The count is taken before the merge, so the check below holds however many actions the slide
    // itself has.
    const int nCount = m_pRunner->GetActionCount();

    auto* pCarried = m_pRunner->NewDrawItem(pMedia, kDrawItemObject);
    auto* pAction = new SXAnimationParam;
    pAction->pObject = pMedia;
    pAction->build.effect.dwEffect = MakeEffectCode(kEffectMedia, kMediaPlay);
    pAction->build.effect.nStart = kStartOnClick;
    m_pRunner->m_arrCarriedItems.Add(pCarried);
    m_pRunner->m_arrCarriedActions.Add(pAction);
    m_pRunner->MergeCarriedOver();

    EXPECT_EQ(ItemOf(pMedia, -1), pCarried) << "the slide's own item gave way";
    EXPECT_EQ(m_pRunner->GetDrawItemCount(), 1);
    EXPECT_EQ(m_pRunner->GetActionCount(), nCount + 1);
    // This includes the slide's own pause, which pointed to the replaced item before the merge.
    for (int i = 0; i < m_pRunner->GetActionCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_pRunner->GetAction(i)->pDrawItem, pCarried);
    }
    ASSERT_EQ(m_pRunner->GetRunningCount(), 1);
    EXPECT_EQ(m_pRunner->GetAction(m_pRunner->GetRunningAction(0)), pAction);
}

// For 3 slides the array gets 3 + 8 = 11 states, so the last index is 10. A later call with 0
// brings it down to 8, so the size follows each call and does not only grow.
TEST_F(XAnimationActListsTest, ARunKeepsARunStateForEverySlideAndEightMore)
{
    m_pRunner->ResetRunStates(3);
    ASSERT_EQ(m_pRunner->m_arrRunStatesOfPages.GetSize(), 11);
    EXPECT_EQ(m_pRunner->m_arrRunStatesOfPages.GetAt(10)->bRecorded, 0);
    m_pRunner->ResetRunStates(0);
    EXPECT_EQ(m_pRunner->m_arrRunStatesOfPages.GetSize(), 8);
}

} // namespace
} // namespace runner_test
