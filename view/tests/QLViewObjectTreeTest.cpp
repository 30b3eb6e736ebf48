/*
 * Checks, through a live editing view, how an object's chain of parents leads to its page-level
 * board, how tools are armed and how elements are selected by message. Two plain tests need no
 * view: one reads back the sound calls recorded by the headless host, the other converts a page
 * setup into print units. The view tests share the fixture's m_pView and change its selection and
 * armed tool as they go, so later expectations in a test rest on the calls before them.
 */
#include "view/QLViewObjectTree.h"

#include <gtest/gtest.h>

#include "framework/DrawingContext.h"
#include "framework/UnitMapper.h"
#include "platform/media/PlaySound.h"
#include "view/PrintLayout.h"
#include "view/QLViewAnimationSound.h"
#include "view/tests/QLViewEditCommandsFixture.h"

namespace qlview_edit_commands_test {

using ObjectTreeTest = EditCommandsTest;

TEST_F(ObjectTreeTest, TheTreeFunctionsWalkUpToThePageContainer)
{
    CPgCollect* pBoard = AddBoard({100});
    CDrawableObj* pElement = pBoard->GetElement(0);
    m_pView->SetActiveWindow();
    ASSERT_EQ(GetActivePageView(), m_pView);

    EXPECT_EQ(GetTopLevelObject(pElement), pBoard);
    EXPECT_EQ(GetTopLevelObject(pBoard), pBoard);
    // A freshly built object sits under no page container, so the walk up finds no board and gives
    // null.
    CPgBase loose;
    EXPECT_EQ(GetTopLevelObject(&loose), nullptr);

    // The active child is cleared first, so the pointer read back below can only come from
    // ActivateChainToPage.
    pBoard->SetActiveChild(nullptr);
    EXPECT_EQ(ActivateChainToPage(pElement), pBoard);
    EXPECT_EQ(pBoard->GetActiveChild(), pElement);

    // With nothing selected, new objects go to the slide container itself. Once the board is
    // selected, the target is the child that ActivateChainToPage made active above.
    EXPECT_EQ(GetInsertionTarget(), Slides());
    Select(pBoard);
    EXPECT_EQ(GetInsertionTarget(), pElement) << "the innermost active child";
    EXPECT_EQ(GetCurrentPageCount(), 1);
}

TEST_F(ObjectTreeTest, TheTablePickerArmsATableToBeDragged)
{
    m_pView->ArmTableCreation(3, 5);
    EXPECT_EQ(CreateTool()->GetArmedType(), 26010);
    EXPECT_EQ(CreateTool()->GetMode(), kCreateModeTable);
    EXPECT_EQ(CreateTool()->GetTableCreate()->nRows, 3);
    EXPECT_EQ(CreateTool()->GetTableCreate()->nColumns, 5);
    EXPECT_FALSE(IsSelectionToolCurrent());

    // A target that takes no children, or an empty grid, arms nothing.
    m_pView->SelectCreationCommand(kCreateTypeNone, -1, FALSE);
    CreateTool()->SetMode(kCreateModeNormal);
    class CLocked : public CPgCollect {
    public:
        CLocked() { m_nStateFlags |= 0x20000; }
    } locked;
    Select(&locked);
    m_pView->ArmTableCreation(3, 5);
    // Removes the locked board from the selection, so that the next call can be refused only for
    // its zero rows. It also keeps the view from holding a pointer to a local object.
    m_pView->GetSelectTool()->DeselectAll();
    m_pView->ArmTableCreation(0, 5);
    EXPECT_EQ(CreateTool()->GetArmedType(), kCreateTypeNone);
    EXPECT_TRUE(IsSelectionToolCurrent());
}

TEST_F(ObjectTreeTest, SelectingAnElementByMessageSelectsItsBoardAndKeepsThePoint)
{
    // Records both callbacks in one list, a clear as a pair with a null element, so that their
    // order can be compared as well as their arguments.
    class CRecordingBoards : public CObjectCommandSite {
    public:
        void ClearBoardSelection(CDrawableObj* pBoard) override { arrPicks.push_back({pBoard, nullptr}); }
        void AddToBoardSelection(CDrawableObj* pBoard, CDrawableObj* pElement) override
        {
            arrPicks.push_back({pBoard, pElement});
        }
        std::vector<std::pair<CDrawableObj*, CDrawableObj*>> arrPicks;
    } site;
    SetObjectCommandSite(&site);
    CPgCollect* pBoard = AddBoard({100, 300});
    CPgCollect* pOther = AddBoard({2000});
    // Another board is selected beforehand, so the count of one below shows that the message
    // replaces the selection and does not extend it.
    Select(pOther);
    CDrawableObj* pElement = pBoard->GetElement(1);
    // The point travels as two 16-bit halves: -5 is packed as 0xFFFB and has to be sign-extended
    // to come back as -5, not 65531.
    EXPECT_EQ(m_pView->SendMessage(kMsgSelectGeometryElement, reinterpret_cast<WPARAM>(pElement),
                                   MAKELPARAM(static_cast<WORD>(-5), 7)),
              0);
    // The site is a local object, so it is detached before the first ASSERT that could leave the
    // test early.
    SetObjectCommandSite(nullptr);
    EXPECT_EQ(m_pView->GetAnchorPoint().x, -5);
    EXPECT_EQ(m_pView->GetAnchorPoint().y, 7);
    ASSERT_EQ(m_pView->GetSelectTool()->GetSelectedCount(), 1);
    EXPECT_EQ(m_pView->GetSelectTool()->GetPrimary(), pBoard);
    using Pick = std::pair<CDrawableObj*, CDrawableObj*>;
    EXPECT_EQ(site.arrPicks, (std::vector<Pick>{{pBoard, nullptr}, {pBoard, pElement}}));
}

// ---- Sounds

TEST(AnimationSound, TheFlagsChooseTheSourceAndTheLoop)
{
    struct SoundCase {
        UINT nFlags;
        DWORD dwPlayed;
    };
    // 0x16 is 0x06 with bit 0x10 added, and that bit brings SND_LOOP. Adding 0x20 instead changes
    // nothing in the played flags. 0x01 alone names no source and ends in a purge.
    static const SoundCase kCases[] = {
        {0x02, SND_ASYNC},
        {0x05, SND_ASYNC | SND_RESOURCE},
        {0x06, SND_ASYNC | SND_FILENAME},
        {0x16, SND_ASYNC | SND_FILENAME | SND_LOOP},
        {0x26, SND_ASYNC | SND_FILENAME},
        {0x01, SND_PURGE},
    };
    for (const SoundCase& soundCase : kCases) {
        SCOPED_TRACE(soundCase.nFlags);
        CHeadlessHost::Get().ClearSoundCalls();
        PlayAnimationSound(u"/nowhere/click.wav", nullptr, soundCase.nFlags);
        const std::vector<SoundCall> arrCalls = CHeadlessHost::Get().GetSoundCalls();
        ASSERT_EQ(arrCalls.size(), 1u);
        EXPECT_EQ(arrCalls[0].dwFlags, soundCase.dwPlayed);
    }
    CHeadlessHost::Get().ClearSoundCalls();
    // The loop bit without a source bit is refused before any sound call is made.
    EXPECT_FALSE(PlayAnimationSound(u"/nowhere/click.wav", nullptr, 0x10));
    EXPECT_TRUE(CHeadlessHost::Get().GetSoundCalls().empty());
    StopAnimationSound();
    ASSERT_EQ(CHeadlessHost::Get().GetSoundCalls().size(), 1u);
    EXPECT_EQ(CHeadlessHost::Get().GetSoundCalls()[0].dwFlags, SND_PURGE);
    EXPECT_TRUE(CHeadlessHost::Get().GetSoundCalls()[0].strSound.IsEmpty());
}

// ---- Print layout

TEST(PrintLayout, LengthsAndTheUsedColumnsGoToHundredthsOfATenthMillimetre)
{
    PAGESETUPINFO setup;
    setup.Reset();
    setup.SetSlideDefaults();
    setup.rcOuter = RECT{-1024, -512, 0, 0};
    setup.nColumnCount = 2;
    // Every column gets a width although only two count as used, so index 2 can show what happens
    // to an unused one.
    for (int i = 0; i < kPageSetupMaxColumns; ++i) {
        setup.anColumnWidths[i] = 1024;
        setup.anColumnGaps[i] = 512;
    }
    setup.nSecondDistance = 77;
    CUnitMapper viewMapper;
    // The conversion is handed the view's own mapper, so the unit must be the same afterwards or
    // the view would go on measuring in the wrong one.
    const int nUnitBefore = viewMapper.GetUnit();
    PRINTLAYOUT layout{};
    ConvertLayoutForPrinting(&layout, setup, &viewMapper);
    EXPECT_EQ(viewMapper.GetUnit(), nUnitBefore);

    CUnitMapper tenths;
    tenths.SetUnit(2);
    EXPECT_EQ(layout.nWidth, tenths.LogicalToUnit(setup.nWidth) * 100);
    EXPECT_EQ(layout.nHeight, tenths.LogicalToUnit(setup.nHeight) * 100);
    EXPECT_EQ(layout.nWidth, 2540 * 100) << "254 mm";
    // 1024 logical units are 25.4 mm, or 254 tenths, and the factor of 100 makes 25400. The sign
    // survives, so an origin of -1024 gives -25400.
    EXPECT_EQ(layout.ptOrigin.x, -254 * 100);
    EXPECT_EQ(layout.ptOrigin.y, -127 * 100);
    EXPECT_EQ(layout.anColumnWidths[1], 254 * 100);
    EXPECT_EQ(layout.anColumnGaps[1], 127 * 100);
    EXPECT_EQ(layout.anColumnWidths[2], 254) << "converted, not scaled";
    EXPECT_EQ(layout.nSecondDistance, 77);
    EXPECT_EQ(layout.nColumnCount, 2);

    setup.nColumnCount = 1000;   // a damaged count scales no more than the runs
    // A null mapper is accepted too. The last column is still scaled exactly once, to 25400.
    ConvertLayoutForPrinting(&layout, setup, nullptr);
    EXPECT_EQ(layout.anColumnWidths[kPageSetupMaxColumns - 1], 254 * 100);
}

} // namespace qlview_edit_commands_test
