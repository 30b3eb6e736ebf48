// The task pane's requests to the editing view: what each code changes, the undo steps they
// leave, the previews they start, and the records the view builds for them.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "animation/ActionBits.h"
#include "animation/AnimationPath.h"
#include "animation/EffectCode.h"
#include "animation/XAnimationAct.h"
#include "framework/DocData.h"
#include "framework/DocFile.h"
#include "framework/IntArray.h"
#include "framework/ObjCreate.h"
#include "graphics/MediaObj.h"
#include "platform/base/String.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinUser.h"
#include "slides/FullFrame.h"
#include "slides/PageInfo.h"
#include "slides/SlideActionMessage.h"
#include "slides/SlidePanData.h"
#include "slides/tests/FakeTaskPane.h"
#include "text/TextEditObj.h"
#include "text/TextRectObj.h"
#include "text/TextState.h"
#include "view/AnimationRecordBuilding.h"
#include "view/tests/JournalledPageFixture.h"

namespace slide_action_test {

constexpr DWORD kPresetMotion24 = 0x3018;
constexpr DWORD kEntranceAppear = 0x0001;
// The speed the replaced defaults function writes. Finding it in a record shows that the defaults
// were asked for.
constexpr LONG kDefaultSpeed = 250;

// The main window passes the requests on to the editing view, as the main frame does.
class CForwardingMain : public CWnd {
public:
    // Notes each request's code before passing it on and returns the view's own answer, so a
    // sender cannot tell the main window from the view. Without a view the message gets the
    // ordinary handling. Requests that tests send straight to the view do not show up in the list.
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == WM_SLIDE_ACTION && m_pView != nullptr) {
            m_arrCodes.push_back(static_cast<int>(wParam));
            return m_pView->SendMessage(WM_SLIDE_ACTION, wParam, lParam);
        }
        return CWnd::WindowProc(nMsg, wParam, lParam);
    }
    CQLView* m_pView = nullptr;
    std::vector<int> m_arrCodes;
};

// The pane with the custom animation page shown.
class CFakePane : public slide_pane_test::CFakeTaskPane {
public:
    CFakePane() { m_bAnimationPage = TRUE; }
};

// A global, because the hook is a plain function without a context argument; SetUp sets it back to
// 0 for every test.
int g_nDefParamCalls = 0;
void FakeDefParam(SXBuild* pBuild)
{
    ++g_nDefParamCalls;
    pBuild->effect.nSpeed = kDefaultSpeed;
}

// What the replaced options sheet answers: 0 for cancel, 1 for OK. SetUp does not reset it, so a
// test that opens the sheet sets it first.
int g_nSheetAnswer = 0;
// The delay is written even when the answer is cancel, which is what lets a test see whether the
// sheet worked on a copy. It also reveals the page the sheet was opened on: page 1 gives 10 + 1 =
// 11.
int FakeSheet(CDrawableObj*, SXBuild* pBuild, int nStartPage)
{
    pBuild->effect.nDelay = 10 + nStartPage;
    return g_nSheetAnswer;
}

class SlideActionTest : public qlview_test::JournalledPageTest {
protected:
    // Sets up the chain a request travels: code that addresses the application's main window
    // reaches m_main, which passes it to the view, and the pane data points to the fake pane. The
    // hooks replace the effect defaults and the options sheet, so no library or dialog is needed.
    void SetUp() override
    {
        JournalledPageTest::SetUp();
        CreateAnimationAct();
        m_pApp = std::make_unique<CWinApp>();
        ASSERT_TRUE(m_main.CreateEx(0, AfxRegisterWndClass(0), u"main", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        m_main.m_pView = m_pView;
        m_pApp->m_pMainWnd = &m_main;
        GetSlidePanData()->SetTaskPane(&m_pane);
        g_nDefParamCalls = 0;
        SetAnimationDefParamForTests(FakeDefParam);
        CRichTextObj::SetEffectOptionsSheetProc(FakeSheet);
    }
    void TearDown() override
    {
        // Some tests leave a preview running, so it is ended first, while the view, its slides and
        // the hooks are still there.
        GetAnimationAct()->EndShow();
        CRichTextObj::SetEffectOptionsSheetProc(nullptr);
        SetAnimationDefParamForTests(nullptr);
        GetSlidePanData()->SetTaskPane(nullptr);
        // The list can point into a slide of this test's document, as the stroke test shows, so it
        // is dropped before the base fixture tears the document down.
        GetSlidePanData()->SetAnimationList(nullptr);
        // The application must not keep the address of m_main, which is a member of the fixture,
        // once its window is destroyed.
        m_pApp->m_pMainWnd = nullptr;
        m_main.DestroyWindow();
        m_pApp.reset();
        DestroyAnimationAct();
        JournalledPageTest::TearDown();
    }

    // Makes a plain box, gives it bounds and page, and only then adds it to the slides, so it
    // arrives with its page already set.
    CDrawableObj* AddBox(RECT rc, int nPage = 0)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = m_pDoc;
        create.wTypeId = create_test::kBoxTypeId;
        CDrawableObj* pBox = CreateDrawableObject(m_pDoc, &create);
        // An EXPECT, because the ASSERT macros of the test library return without a value and
        // cannot stand in a function that returns a pointer.
        EXPECT_NE(pBox, nullptr);
        pBox->SetBounds(rc.left, rc.top, rc.right, rc.bottom);
        pBox->SetPageIndex(nPage);
        AddObjectToContainer(Slides(), pBox);
        return pBox;
    }
    // The boxes come back in the order they were selected, which is the order their animation
    // items are expected in.
    std::vector<CDrawableObj*> SelectThreeBoxes()
    {
        std::vector<CDrawableObj*> arr = {AddBox({100, 100, 600, 400}), AddBox({2000, 1000, 2600, 1400}),
                                          AddBox({5000, 3000, 5400, 3600})};
        for (CDrawableObj* pBox : arr)
            m_pView->GetSelectTool()->Select(pBox);
        return arr;
    }
    // Goes to the view directly, past the main window, so the codes recorded there are just those
    // the program itself sends.
    LRESULT Request(int nCode, LPARAM lParam = 0)
    {
        return m_pView->SendMessage(WM_SLIDE_ACTION, static_cast<WPARAM>(nCode), lParam);
    }
    CPageInfo* Slide(int nPage = 0) { return Slides()->GetPage(nPage); }
    // An item of the slide for the object, starting on click.
    SXBuild* AddItem(CDrawableObj* pObject, DWORD dwEffect, int nKind = kTargetObject)
    {
        // Ownership passes from the unique pointer to the slide; the returned pointer is borrowed.
        // After an undo or redo the tests read the item from the slide again by index instead of
        // relying on it.
        SXBuild* pItem = NewPageBuild().release();
        pItem->nObjectId = pObject->GetObjectId();
        pItem->effect.dwEffect = dwEffect;
        pItem->effect.nStart = kStartOnClick;
        pItem->SetTargetKind(nKind);
        Slide(pObject->GetPageIndex())->AddAnimationItem(pItem);
        return pItem;
    }
    // Tests compare this before and after an action: one more is one undo step, the same value is
    // none.
    int UndoIndex() const { return m_pJournal->GetUndoIndex(); }

    std::unique_ptr<CWinApp> m_pApp;
    CForwardingMain m_main;
    CFakePane m_pane;
};

} // namespace slide_action_test

using namespace slide_action_test;

// An item is placed first so that a code with an unwanted effect would have something to change.
// The undo index is taken after it, so setting up does not count.
TEST_F(SlideActionTest, CodeFifteenAndCodesAboveTwentyFiveAnswerOneAndChangeNothing)
{
    AddItem(AddBox({100, 100, 600, 400}), kEntranceAppear);
    const int nUndo = UndoIndex();
    for (int nCode : {15, 26, 27, 28, 400}) {
        SCOPED_TRACE(nCode);
        // The argument 0x1234 points to nothing, so these codes have to answer 1 without using it.
        EXPECT_EQ(Request(nCode, 0x1234), 1);
        EXPECT_EQ(UndoIndex(), nUndo);
        EXPECT_EQ(Slide()->GetAnimationItemCount(), 1);
        EXPECT_FALSE(GetAnimationAct()->IsShowActive());
    }
    // The request to do nothing is a known code and answers 0, unlike the ignored codes above.
    EXPECT_EQ(Request(kSlideActionNothing), 0);
}

TEST_F(SlideActionTest, BothPlayCodesStartTheSlidePreviewInTheView)
{
    for (int nCode : {kSlideActionPlaySlide, kSlideActionPlaySlideAlso}) {
        SCOPED_TRACE(nCode);
        EXPECT_EQ(Request(nCode), 0);
        ASSERT_TRUE(GetAnimationAct()->IsShowActive());
        EXPECT_EQ(GetAnimationAct()->GetShowMode(), kShowSlidePreview);
        EXPECT_TRUE(GetAnimationAct()->IsRunningIn(m_pView));
        // Ended inside the loop, so the second code has to start a show of its own and cannot pass
        // on the first one's.
        GetAnimationAct()->EndShow();
    }
}

// One request covers the whole selection: a record per object in the order of selection, one
// journal step for all of them, and a preview of the new items afterwards.
TEST_F(SlideActionTest, AMotionPresetOnThreeObjectsAddsThreeItemsInOneUndoStep)
{
    const std::vector<CDrawableObj*> arrBoxes = SelectThreeBoxes();
    const int nUndo = UndoIndex();
    EXPECT_EQ(Request(kSlideActionAddEffect, kPresetMotion24), 0);

    ASSERT_EQ(Slide()->GetAnimationItemCount(), 3);
    EXPECT_EQ(UndoIndex(), nUndo + 1);
    // The first item waits for a click and the others run with it, so a single click moves all
    // three objects.
    const LONG arrStarts[] = {kStartOnClick, kStartWithPrevious, kStartWithPrevious};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const SXBuild* pItem = Slide()->GetAnimationItem(i);
        EXPECT_EQ(pItem->nObjectId, arrBoxes[static_cast<size_t>(i)]->GetObjectId());
        EXPECT_EQ(pItem->effect.dwEffect, kPresetMotion24);
        EXPECT_EQ(pItem->effect.nStart, arrStarts[i]);
        EXPECT_EQ(pItem->GetTargetKind(), kTargetObject);
        EXPECT_EQ(pItem->effect.nSpeed, kDefaultSpeed) << "the effects library's defaults";
        ASSERT_NE(pItem->effect.pPath, nullptr);
        EXPECT_GT(pItem->effect.pPath->GetVertexCount(), 0);
    }
    // Each item has its own path object; were one shared, editing the path of one item would move
    // the others too.
    EXPECT_NE(Slide()->GetAnimationItem(0)->effect.pPath.get(), Slide()->GetAnimationItem(1)->effect.pPath.get());
    // The defaults are asked for once per item, not once for the request.
    EXPECT_EQ(g_nDefParamCalls, 3);
    // The new items are previewed in the view.
    EXPECT_EQ(GetAnimationAct()->GetShowMode(), kShowBuildsPreview);
    // The preview is ended before the undo takes away the items it is playing.
    GetAnimationAct()->EndShow();

    // One undo removes all three items, and the redo has to bring back their starts and paths as
    // well as their number.
    m_pJournal->Undo();
    EXPECT_EQ(Slide()->GetAnimationItemCount(), 0);
    m_pJournal->Redo();
    ASSERT_EQ(Slide()->GetAnimationItemCount(), 3);
    EXPECT_EQ(Slide()->GetAnimationItem(2)->effect.nStart, kStartWithPrevious);
    EXPECT_NE(Slide()->GetAnimationItem(2)->effect.pPath, nullptr);
}

// A custom path has no preset shape to fall back on. With nothing drawn the three items are still
// added, each with a null path, so code that reads the path has to allow for null.
TEST_F(SlideActionTest, TheUserDrawnPathWithoutADrawnPathGivesItemsWithoutAPath)
{
    SelectThreeBoxes();
    EXPECT_EQ(Request(kSlideActionAddEffect, MakeEffectCode(kEffectMotionPath, kMotionCustomPath)), 0);
    ASSERT_EQ(Slide()->GetAnimationItemCount(), 3);
    for (const SXBuild* pItem : Slide()->GetAnimationItems())
        EXPECT_EQ(pItem->effect.pPath, nullptr);
}

TEST_F(SlideActionTest, APreviewLeavesTheSlideAndTheJournalAsTheyWere)
{
    CDrawableObj* pBox = AddBox({100, 100, 600, 400});
    SXBuild* pItem = AddItem(pBox, kEntranceAppear, kTargetTextBox);
    // A recognisable value that is checked again at the end, to show that previewing in change
    // mode does not write to the item.
    pItem->effect.dwAfterEffect = 0x30;
    m_pView->GetSelectTool()->Select(pBox);
    // Adding the box and item may have marked the document as modified; clearing the flag makes
    // sure that only the preview could set it again.
    m_pDoc->SetModifiedFlag(FALSE);
    const int nUndo = UndoIndex();

    EXPECT_EQ(Request(kSlideActionPreviewEffect, kPresetMotion24), 0);
    EXPECT_EQ(GetAnimationAct()->GetShowMode(), kShowBuildsPreview);
    EXPECT_EQ(Slide()->GetAnimationItemCount(), 1);
    EXPECT_EQ(UndoIndex(), nUndo);
    // The journal has to be running again after the request, since a journal left suspended would
    // lose the user's next steps.
    EXPECT_FALSE(m_pJournal->IsSuspended());
    EXPECT_FALSE(m_pDoc->IsModified());
    GetAnimationAct()->EndShow();

    // In the pane's change mode the selected items' copies take the effect; the items do not.
    m_pane.m_list.m_nAddMode = 1;
    // Index 0 is the one item on the slide, so it is the one whose copy takes the exit effect.
    m_pane.m_list.m_arrSelection = {0};
    EXPECT_EQ(Request(kSlideActionPreviewEffect, MakeEffectCode(kEffectExit, 3)), 0);
    EXPECT_TRUE(GetAnimationAct()->IsShowActive());
    // The item still has its entrance effect although the preview ran with the exit effect.
    EXPECT_EQ(pItem->effect.dwEffect, kEntranceAppear);
    EXPECT_EQ(pItem->effect.dwAfterEffect, 0x30u);
    EXPECT_EQ(UndoIndex(), nUndo);
}

TEST_F(SlideActionTest, ChangingTheEffectOfListedItemsIsOneUndoStep)
{
    CDrawableObj* pBox = AddBox({100, 100, 600, 400});
    AddItem(pBox, kEntranceAppear);
    AddItem(pBox, MakeEffectCode(kEffectEmphasis, 5));
    CIntArray arrIndexes;
    arrIndexes.Add(0);
    arrIndexes.Add(1);
    // The structure and the index list live on the stack. That is enough, because SendMessage
    // returns only after the view has handled the request.
    const SLIDEACTIONCHANGEEFFECT change{static_cast<LONG>(MakeEffectCode(kEffectExit, 4)), 0, &arrIndexes};
    const int nUndo = UndoIndex();
    EXPECT_EQ(Request(kSlideActionChangeEffect, reinterpret_cast<LPARAM>(&change)), 0);
    EXPECT_EQ(Slide()->GetAnimationItem(0)->effect.dwEffect, MakeEffectCode(kEffectExit, 4));
    EXPECT_EQ(Slide()->GetAnimationItem(1)->effect.dwEffect, MakeEffectCode(kEffectExit, 4));
    EXPECT_EQ(UndoIndex(), nUndo + 1);
    // The record opened for the change has to be closed by the time the request returns, or later
    // edits would fall into the same step.
    EXPECT_FALSE(m_pView->IsAnimationItemsRecordOpen());

    // The two items started with different effects, so the undo has to restore each one's own and
    // not a common value.
    m_pJournal->Undo();
    EXPECT_EQ(Slide()->GetAnimationItem(0)->effect.dwEffect, kEntranceAppear);
    EXPECT_EQ(Slide()->GetAnimationItem(1)->effect.dwEffect, MakeEffectCode(kEffectEmphasis, 5));
    m_pJournal->Redo();
    EXPECT_EQ(Slide()->GetAnimationItem(1)->effect.dwEffect, MakeEffectCode(kEffectExit, 4));
}

TEST_F(SlideActionTest, AnEffectGoesOnlyToTheItemsThatMayTakeIt)
{
    CDrawableObj* pBox = AddBox({100, 100, 600, 400});
    struct EffectCase {
        int nKind;
        DWORD dwEffect;
        BOOL bTaken;
    };
    // The rules the table covers: stroke effects go to board elements and media effects to sounds,
    // neither to a plain object, and a board element takes no entrance effect. The colour emphases
    // go to a text box or an object but not to a paragraph or a video.
    static const EffectCase kCases[] = {
        {kTargetBoardElement, MakeEffectCode(kEffectStroke, 1), TRUE},
        {kTargetBoardElement, MakeEffectCode(kEffectEntrance, 1), FALSE},
        {kTargetObject, MakeEffectCode(kEffectStroke, 1), FALSE},
        {kTargetSound, MakeEffectCode(kEffectMedia, 1), TRUE},
        {kTargetObject, MakeEffectCode(kEffectMedia, 1), FALSE},
        {kTargetTextBox, MakeEffectCode(kEffectEmphasis, kEmphasisFillColour), TRUE},
        {kTargetObject, MakeEffectCode(kEffectEmphasis, kEmphasisLineColour), TRUE},
        {kTargetParagraph, MakeEffectCode(kEffectEmphasis, kEmphasisFillColour), FALSE},
        {kTargetVideo, MakeEffectCode(kEffectEmphasis, kEmphasisLineColour), FALSE},
    };
    for (const EffectCase& test : kCases) {
        SCOPED_TRACE(testing::Message() << test.nKind << " " << test.dwEffect);
        auto pItem = std::make_unique<SXBuild>();
        pItem->nObjectId = pBox->GetObjectId();
        pItem->nParagraphId = 7;
        pItem->SetTargetKind(test.nKind);
        // The bit 0x20000 lies outside the effect code and has to survive. A taken effect replaces
        // only the code below it, and a refused one leaves the whole word as it was.
        pItem->effect.dwEffect = 0x20000 | MakeEffectCode(kEffectExit, 2);
        std::vector<SXBuild*> arrItems = {pItem.get()}, arrOut;
        m_pView->ChangeAnimationEffect(&arrItems, &arrOut, test.dwEffect, Slides());
        // The second list receives just the items that took the effect, so a refusal shows as an
        // empty list.
        EXPECT_EQ(arrOut.size(), test.bTaken ? 1u : 0u);
        EXPECT_EQ(pItem->effect.dwEffect, 0x20000 | (test.bTaken ? test.dwEffect : MakeEffectCode(kEffectExit, 2)));
    }
    // The whole text box's frame plays the two colour emphases.
    auto pText = std::make_unique<SXBuild>();
    pText->nObjectId = pBox->GetObjectId();
    pText->nParagraphId = 3;
    pText->SetTargetKind(kTargetTextBox);
    std::vector<SXBuild*> arrItems = {pText.get()}, arrOut;
    m_pView->ChangeAnimationEffect(&arrItems, &arrOut, MakeEffectCode(kEffectEmphasis, kEmphasisFillColour), Slides());
    // The 3 set above is replaced by -2, the value that stands for the frame of the text box
    // instead of its text.
    EXPECT_EQ(pText->nParagraphId, -2);
}

TEST_F(SlideActionTest, CancellingTheOptionsSheetLeavesTheItemAndTheJournalAlone)
{
    SXBuild* pItem = AddItem(AddBox({100, 100, 600, 400}), kEntranceAppear);
    const int nUndo = UndoIndex();
    g_nSheetAnswer = 0;
    // Cancel answers 1. The sheet has written a delay of 10 by then, yet the item still shows 0,
    // so the edit was made on a copy.
    EXPECT_EQ(Slides()->ApplyAnimationItemCommand(pItem, kIdItemEffectOptions), 1);
    EXPECT_EQ(pItem->effect.nDelay, 0);
    EXPECT_EQ(UndoIndex(), nUndo);
    // No begin request reached the main window, so cancelling does not even open a record that
    // would have to be abandoned.
    EXPECT_TRUE(m_main.m_arrCodes.empty());
    EXPECT_FALSE(m_pView->IsAnimationItemsRecordOpen());

    // OK takes the edited copy inside one undo bracket; the timing command opens page 1.
    g_nSheetAnswer = 1;
    EXPECT_EQ(Slides()->ApplyAnimationItemCommand(pItem, kIdItemTiming), 0);
    EXPECT_EQ(pItem->effect.nDelay, 11);
    // The list must match exactly: begin, then commit, with the edited copy taken over in between.
    // Both requests travel through the main window, which is why they appear here.
    EXPECT_EQ(m_main.m_arrCodes, (std::vector<int>{kSlideActionBeginItemsRecord, kSlideActionCommitItemsRecord}));
    EXPECT_EQ(UndoIndex(), nUndo + 1);
    m_pJournal->Undo();
    // Read from the slide by index, not through the earlier pointer, because undo may have
    // replaced the item.
    EXPECT_EQ(Slide()->GetAnimationItem(0)->effect.nDelay, 0);
    m_pJournal->Redo();
    EXPECT_EQ(Slide()->GetAnimationItem(0)->effect.nDelay, 11);
}

TEST_F(SlideActionTest, ANewStartIsOneUndoStepAndTheSameStartIsNoStepAtAll)
{
    SXBuild* pItem = AddItem(AddBox({100, 100, 600, 400}), kEntranceAppear);
    // Gives the item the very start the first command asks for. The command then answers 0 as for
    // success, but leaves no undo step and starts no preview.
    pItem->effect.nStart = kStartWithPrevious;
    const int nUndo = UndoIndex();
    EXPECT_EQ(Slides()->ApplyAnimationItemCommand(pItem, kIdItemStartWithPrevious), 0);
    EXPECT_EQ(UndoIndex(), nUndo);
    EXPECT_FALSE(GetAnimationAct()->IsShowActive());

    EXPECT_EQ(Slides()->ApplyAnimationItemCommand(pItem, kIdItemStartAfterPrevious), 0);
    EXPECT_EQ(pItem->effect.nStart, kStartAfterPrevious);
    EXPECT_EQ(UndoIndex(), nUndo + 1);
    EXPECT_TRUE(GetAnimationAct()->IsShowActive()) << "the item is previewed";
    GetAnimationAct()->EndShow();
    m_pJournal->Undo();
    EXPECT_EQ(Slide()->GetAnimationItem(0)->effect.nStart, kStartWithPrevious);

    // Items that are not on the slides are refused.
    SXBuild stray;
    // This record lives on the stack and belongs to no slide; the answer -1 tells a refusal apart
    // from the 0 of a command that was carried out.
    EXPECT_EQ(Slides()->ApplyAnimationItemCommand(&stray, kIdItemStartOnClick), -1);
}

// The middle of three items is deleted, so an undo that merely appended the item at the end would
// be noticed.
TEST_F(SlideActionTest, DeletingAnItemIsTakenBackAtItsIndex)
{
    CDrawableObj* pBox = AddBox({100, 100, 600, 400});
    AddItem(pBox, MakeEffectCode(kEffectEntrance, 1));
    SXBuild* pMiddle = AddItem(pBox, MakeEffectCode(kEffectEntrance, 2));
    AddItem(pBox, MakeEffectCode(kEffectEntrance, 3));
    // The request names the item by its pointer. The pointer is not used after this line; the
    // later checks go by index.
    EXPECT_EQ(Request(kSlideActionDeleteItem, reinterpret_cast<LPARAM>(pMiddle)), 0);
    ASSERT_EQ(Slide()->GetAnimationItemCount(), 2);
    // With effects 1, 2 and 3 on the slide, removing the second moves the third to index 1; after
    // the undo that place holds effect 2 again.
    EXPECT_EQ(Slide()->GetAnimationItem(1)->effect.GetIndex(), 3);
    m_pJournal->Undo();
    ASSERT_EQ(Slide()->GetAnimationItemCount(), 3);
    EXPECT_EQ(Slide()->GetAnimationItem(1)->effect.GetIndex(), 2);
    m_pJournal->Redo();
    EXPECT_EQ(Slide()->GetAnimationItemCount(), 2);
}

// The record's flags replace those of every slide except for two bits that belong to the slide
// itself, pointer and hidden. The three slides start with different flags, so each combination is
// seen once.
TEST_F(SlideActionTest, AWholeTransitionKeepsEachSlidesPointerAndHiddenBits)
{
    Slides()->InsertEmptyPage(0);
    Slides()->InsertEmptyPage(1);
    Slide(0)->GetTransition().wFlags = kTransFlagAdvanceOnClick | kTransFlagShowPointer;
    Slide(1)->GetTransition().wFlags = kTransFlagHiddenSlide;
    SlideTransitionRecord record;
    record.wEffect = 12;
    record.wFlags = kTransFlagAdvanceAfterTime;
    record.wDuration = 50;
    record.dwAdvanceTime = 70;
    const int nUndo = UndoIndex();
    EXPECT_EQ(Request(kSlideActionTransitionToAll, reinterpret_cast<LPARAM>(&record)), 0);
    EXPECT_EQ(UndoIndex(), nUndo + 1) << "one record, whatever the number of flag groups";
    // The first slide loses its advance on click but keeps the pointer bit, the second keeps its
    // hidden bit, and the third, which had no flags set here, takes the record's flags as they
    // are.
    const WORD arrFlags[] = {kTransFlagAdvanceAfterTime | kTransFlagShowPointer,
                             kTransFlagAdvanceAfterTime | kTransFlagHiddenSlide, kTransFlagAdvanceAfterTime};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Slide(i)->GetTransition().wEffect, 12);
        EXPECT_EQ(Slide(i)->GetTransition().wFlags, arrFlags[i]);
        EXPECT_EQ(Slide(i)->GetTransition().dwAdvanceTime, 70u);
    }
    m_pJournal->Undo();
    // One undo brings the index back to where it was, and the slides get their own old flags back,
    // not a common set.
    EXPECT_EQ(UndoIndex(), nUndo);
    EXPECT_EQ(Slide(0)->GetTransition().wFlags, kTransFlagAdvanceOnClick | kTransFlagShowPointer);
    EXPECT_EQ(Slide(1)->GetTransition().wEffect, 0);
    m_pJournal->Redo();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Slide(i)->GetTransition().wFlags, arrFlags[i]) << i;
    // Takes the transition away again, so that the second half starts from slides with effect 0.
    m_pJournal->Undo();

    // Code 21 changes the effect alone, on the current slide, and previews it there.
    Slides()->SetCurPageIndex(2);
    Slide(2)->GetTransition().wFlags = kTransFlagShowPointer;
    // Here the argument is the effect number itself, not a pointer to a record, and the flags of
    // the slide stay untouched.
    EXPECT_EQ(Request(kSlideActionTransitionEffect, 7), 0);
    EXPECT_EQ(Slide(2)->GetTransition().wEffect, 7);
    EXPECT_EQ(Slide(2)->GetTransition().wFlags, kTransFlagShowPointer);
    EXPECT_EQ(Slide(0)->GetTransition().wEffect, 0);
    EXPECT_EQ(GetAnimationAct()->GetShowMode(), kShowTransitionPreview);
}

// Both objects are plain boxes, since the record takes just their ids: the board's as the object
// and the element's in the paragraph field. The board travels in the first message argument, the
// element in the second.
TEST_F(SlideActionTest, TheStrokeMessageAddsARecordForTheElementInOneUndoStep)
{
    CDrawableObj* pBoard = AddBox({100, 100, 600, 400});
    CDrawableObj* pElement = AddBox({0, 0, 10, 10});
    const int nUndo = UndoIndex();
    EXPECT_EQ(m_pView->SendMessage(kMsgAddStrokeAnimation, reinterpret_cast<WPARAM>(pBoard),
                                   reinterpret_cast<LPARAM>(pElement)),
              0);
    ASSERT_EQ(Slide()->GetAnimationItemCount(), 1);
    const SXBuild* pItem = Slide()->GetAnimationItem(0);
    EXPECT_EQ(pItem->nObjectId, pBoard->GetObjectId());
    EXPECT_EQ(pItem->nParagraphId, pElement->GetObjectId());
    EXPECT_EQ(pItem->GetTargetKind(), kTargetBoardElement);
    EXPECT_EQ(pItem->effect.dwEffect, MakeEffectCode(kEffectStroke, kStrokeWrite));
    EXPECT_EQ(pItem->effect.nStart, kStartOnClick);
    // The pane is given the address of the slide's own list, not a copy, so the pointer is good
    // only as long as the slide is.
    EXPECT_EQ(GetSlidePanData()->GetAnimationList(), &Slide()->GetAnimationItems());
    m_pJournal->Undo();
    // The index is back at its old value, so adding the record took exactly one step.
    EXPECT_EQ(UndoIndex(), nUndo);
    EXPECT_EQ(Slide()->GetAnimationItemCount(), 0);
}

TEST_F(SlideActionTest, AMediaRecordTakesItsKindAndLengthAndKeepsTheHighHalfOfItsTargetWord)
{
    CMediaObj media;
    media.SetObjectIdDirect(77);
    SXBuild item;
    // A marker in the high half with an empty low half, so that a write to the whole word would be
    // noticed.
    item.dwTargetOptions = 0xABCD0000;
    FillAnimationDefaults(&item, &media, -1, kEffectMedia, kMediaPlay, FALSE, nullptr);
    EXPECT_EQ(item.nObjectId, 77);
    EXPECT_EQ(item.effect.dwEffect, MakeEffectCode(kEffectMedia, kMediaPlay));
    // The expected kind is worked out from the media object's own type, so the check holds for
    // video and sound alike.
    EXPECT_EQ(item.GetTargetKind(), media.GetMediaType() == kMediaVideo ? kTargetVideo : kTargetSound);
    // The low half takes the media length (none without a file); the high half is kept.
    EXPECT_EQ(item.dwTargetOptions, 0xABCD0000u);
    EXPECT_EQ(g_nDefParamCalls, 1);
}

TEST_F(SlideActionTest, BothLayoutCodesApplyTheLayoutAndCodeSixAddsASlideWithIt)
{
    Slides()->InsertEmptyPage(0);
    Slides()->SetCurPageIndex(0);
    for (int nCode : {kSlideActionApplyLayout, kSlideActionApplyLayoutAlso}) {
        SCOPED_TRACE(nCode);
        // The slide is emptied before each code, so the second one has to create the placeholders
        // itself and cannot pass on those of the first.
        Slides()->ClearPageObjects(0);
        EXPECT_EQ(Request(nCode, 1), 0);
        EXPECT_GT(Slide(0)->GetObjectCount(), 0) << "the title layout's placeholders";
        EXPECT_EQ(Slide(1)->GetObjectCount(), 0) << "only the current slide";
    }
    const int nTitleLayoutObjects = Slide(0)->GetObjectCount();
    // The new slide goes in right after the current one: it becomes index 1 with the title layout,
    // and the empty slide that was there moves to index 2.
    EXPECT_EQ(Request(kSlideActionNewSlideWithLayout, 1), 0);
    ASSERT_EQ(Slides()->GetPageCount(), 3);
    EXPECT_EQ(Slide(1)->GetObjectCount(), nTitleLayoutObjects);
    EXPECT_EQ(Slide(2)->GetObjectCount(), 0);
}

TEST_F(SlideActionTest, CodeNineColoursTheRequestPagesAndCodeTenEveryPage)
{
    Slides()->InsertEmptyPage(0);
    Slides()->SetCurPageIndex(1);
    // A full copy of a real scheme with one colour changed, so the comparisons need to look at
    // that colour only.
    SXCOLORSCHEME scheme = Slide(0)->GetColorScheme();
    scheme.colors[1] = RGB(1, 2, 3);
    // No pages were picked for the request, so it applies to the current slide, index 1, and slide
    // 0 must keep its colour.
    EXPECT_EQ(Request(kSlideActionSchemeToPages, reinterpret_cast<LPARAM>(&scheme)), 0);
    EXPECT_EQ(Slide(1)->GetColorScheme().colors[1], RGB(1, 2, 3));
    EXPECT_NE(Slide(0)->GetColorScheme().colors[1], RGB(1, 2, 3));
    scheme.colors[1] = RGB(4, 5, 6);
    EXPECT_EQ(Request(kSlideActionSchemeToAll, reinterpret_cast<LPARAM>(&scheme)), 0);
    EXPECT_EQ(Slide(0)->GetColorScheme().colors[1], RGB(4, 5, 6));
    EXPECT_EQ(Slide(1)->GetColorScheme().colors[1], RGB(4, 5, 6));
}

// A record for part of a text does not store the range itself. It stores the id of an animation
// field in the text, and the range is looked up through that id.
TEST_F(SlideActionTest, ASelectedTextRangeGetsOneRecordOverItsAnimationField)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = m_pDoc;
    create.wTypeId = kTypeIdTextFrame;
    auto* pFrame = static_cast<CTextRectObj*>(CreateDrawableObject(m_pDoc, &create));
    ASSERT_NE(pFrame, nullptr);
    pFrame->SetBounds(200, 200, 4000, 1200);
    CTextEditObj* pText = pFrame->GetInnerText();
    TEXTINSERTATTR attr;
    // The first entries of the text's own font and colour lists are used, so the inserted
    // characters refer to values the text already has.
    attr.nLatinFont = pText->GetLatinFontList()->GetValueAt(0);
    attr.nAsianFont = pText->GetAsianFontList()->GetValueAt(0);
    attr.nColor = pText->GetColorList().GetValueAt(0);
    const std::u16string strText = u"Hello 世界";
    const int nRow = pText->InsertWithAttributes(0, 0, strText.data(), static_cast<int>(strText.size()), attr);
    // The insertion can answer with a negative row; the layout is then done from the first row.
    pText->Relayout(nRow < 0 ? 0 : nRow);
    pFrame->SetPageIndex(0);
    AddObjectToContainer(Slides(), pFrame);
    m_pView->GetSelectTool()->Select(pFrame);
    ActivateObject(pFrame, m_pView, TRUE);
    CTextState* pState = nullptr;
    pFrame->SendObjectMessage(kObjMsgGetTextState, 0, reinterpret_cast<LPARAM>(&pState));
    ASSERT_NE(pState, nullptr);
    // From position 1 to 5 the selection covers four characters, "ello", so the field has to start
    // at 1 with a count of 4.
    pState->SetCaretIndex(1);
    pState->ExtendTo(5);

    EXPECT_EQ(Request(kSlideActionAddEffect, kEntranceAppear), 0);
    ASSERT_EQ(Slide()->GetAnimationItemCount(), 1);
    const SXBuild* pItem = Slide()->GetAnimationItem(0);
    EXPECT_EQ(pItem->GetTargetKind(), kTargetParagraph);
    EXPECT_EQ(pItem->nObjectId, pFrame->GetObjectId());
    int nStart = -1, nCount = -1;
    ASSERT_TRUE(pText->GetAnimationFieldRange(pItem->nParagraphId, &nStart, &nCount));
    EXPECT_EQ(nStart, 1);
    EXPECT_EQ(nCount, 4);
    // The same range again takes the same field.
    EXPECT_EQ(Request(kSlideActionAddEffect, MakeEffectCode(kEffectExit, 1)), 0);
    ASSERT_EQ(Slide()->GetAnimationItemCount(), 2);
    // Both records share one field id, so adding a second effect to the same range does not put
    // another field over the same characters.
    EXPECT_EQ(Slide()->GetAnimationItem(1)->nParagraphId, pItem->nParagraphId);

    // A whole text box is kind 1; its frame alone plays the two colour emphases.
    SXBuild whole;
    FillAnimationDefaults(&whole, pFrame, -1, kEffectEmphasis, kEmphasisFillColour, FALSE, nullptr);
    EXPECT_EQ(whole.GetTargetKind(), kTargetTextBox);
    EXPECT_EQ(whole.nParagraphId, -2);
    // The same record is filled again on purpose: the entrance effect has to set -1 over the -2
    // left by the colour emphasis.
    FillAnimationDefaults(&whole, pFrame, -1, kEffectEntrance, 1, FALSE, nullptr);
    EXPECT_EQ(whole.nParagraphId, -1);
}

TEST_F(SlideActionTest, AViewWithoutAPageContainerAnswersOne)
{
    // Without a container even the request to do nothing answers 1, so the view checks for its
    // container before it looks at the code.
    m_pView->SetPageContainer(nullptr);
    EXPECT_EQ(Request(kSlideActionAddEffect, kEntranceAppear), 1);
    EXPECT_EQ(Request(kSlideActionNothing), 1);
    // Put back before the test ends, so the fixture is torn down with the view as it was set up;
    // the answer then returns to 0.
    m_pView->SetPageContainer(Slides());
    EXPECT_EQ(Request(kSlideActionNothing), 0);
}

TEST_F(SlideActionTest, BothShowCodesAskTheShowWindowForTheShowFromTheCurrentSlide)
{
    Slides()->InsertEmptyPage(0);
    Slides()->SetCurPageIndex(1);
    CFullFrameWnd* pShow = GetFullFrameWnd();
    ASSERT_NE(pShow, nullptr);
    for (int nCode : {kSlideActionShowFromCurrent, kSlideActionShowFromCurrentAlso}) {
        SCOPED_TRACE(nCode);
        EXPECT_EQ(Request(nCode), 0);
        MSG msg{};
        // The request is posted to the show window, not sent, so it is looked for in the message
        // queue. The filter admits this one message, and removing it means the second code has to
        // post its own.
        ASSERT_TRUE(::PeekMessageW(&msg, pShow->GetSafeHwnd(), kMsgShowFromCurrentSlide, kMsgShowFromCurrentSlide,
                                   PM_REMOVE));
        EXPECT_EQ(msg.lParam, 1);
    }
    GetFullFrame().DestroyWindows();
}

TEST_F(SlideActionTest, AddingATemplatesPairsShowsTheLastNewMasterInThePageBrowser)
{
    CQLDoc design;
    // The document lives on the stack, so it must not delete itself when it is closed.
    design.m_bAutoDelete = FALSE;
    ASSERT_TRUE(design.GetDocData()->InitNewDocument());
    auto* pDesignMasters = dynamic_cast<CRichTextObj*>(design.GetPageContainer(kContainerSlideMasters));
    ASSERT_NE(pDesignMasters, nullptr);
    // Pages are added after the last one until there are four, so the template brings in several
    // masters and the last new one differs from the first.
    while (pDesignMasters->GetPageCount() < 4)
        pDesignMasters->InsertEmptyPage(pDesignMasters->GetPageCount() - 1);
    const std::string strPath = ::testing::TempDir() + "slide_action_design.lmt";
    const CString strWide = Utf8ToUtf16(strPath);
    // The request takes a file path, so the design is first written to a temporary file, which is
    // removed at the end of the test.
    ASSERT_TRUE(SaveDocumentFile(*design.GetDocData(), strWide, EmbeddedFileSave::Every));

    m_pDoc->SetCurrentKind(kPageKindSlideMasters);
    // The view has to be switched to the masters before its container is fetched, or the next line
    // would still get the slides.
    m_pDoc->ShowCurrentContainerInViews();
    CRichTextObj* pMasters = m_pView->GetPageContainer();
    ASSERT_EQ(pMasters->GetKind(), kPageKindSlideMasters);
    m_pView->SetBrowseMode(TRUE);
    const int nBefore = pMasters->GetPageCount();
    // The browser starts on the first page, so the move to the last new master can be seen.
    ASSERT_EQ(m_pView->GetPageBrowse().GetCurrentIndex(), 0);
    EXPECT_EQ(Request(kSlideActionDesignAddPairs, reinterpret_cast<LPARAM>(strWide.GetString())), 0);
    ASSERT_EQ(pMasters->GetPageCount(), nBefore + pDesignMasters->GetPageCount());
    // All the design's pages were appended after the existing ones, so the last new master is the
    // last page of the container.
    EXPECT_EQ(m_pView->GetPageBrowse().GetCurrentIndex(), pMasters->GetPageCount() - 1);
    std::remove(strPath.c_str());
}
