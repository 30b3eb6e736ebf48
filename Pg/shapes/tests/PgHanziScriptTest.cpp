// The stroke-order element: its creation, hits, records and undo forms, and the editor's timer.

#include "Pg/shapes/PgHanziScript.h"

#include <gtest/gtest.h>

#include "Pg/tests/PgPolygonFixture.h"
#include "Pg/shapes/tests/StrokeTestDictionary.h"
#include "framework/UndoRedo.h"

namespace pghanziscripttest {

using namespace pgtest;
using namespace stroketest;

// Drives a stroke-order element through creation, hit tests, a save and load, and undo records,
// using a small dictionary written for the running test. The constructor registers the element's
// class and fills a data folder named after the current test, so the characters are in place
// before a test sets one. Script adds a shape and plays the creation calls in order, start, drag
// and end, and the tests go on from the implementation pointer it returns.
class PgHanziScriptTest : public PgPolygon {
protected:
    PgHanziScriptTest() : m_folder(::testing::UnitTest::GetInstance()->current_test_info()->name())
    {
        m_registry.RegisterObject(RUNTIME_CLASS(CPgHanziScript), CPgHanziScript::kTypeId);
        m_folder.Write({ShiEntry(), ColumnsEntry(0xB0A2, 3)});
    }

    CPgHanziScript* Script(POINT ptFrom, POINT ptTo)
    {
        CPgBase* pHandle = AddShape(CPgHanziScript::kTypeId);
        auto* pImpl = ImplOf<CPgHanziScript>(pHandle);
        pImpl->OnCreateStart(ptFrom.x, ptFrom.y, 0);
        pImpl->OnCreateDrag(ptTo.x, ptTo.y, 0);
        pImpl->OnCreateEnd(ptTo.x, ptTo.y, 0);
        return pImpl;
    }

    CStrokeDataFolder m_folder;
};

TEST_F(PgHanziScriptTest, AClickMakesATwentyMillimetreSquareThatDoesNotTurnAndShowsNoSides)
{
    CPgHanziScript* pScript = Script(POINT{100, 100}, POINT{110, 105});
    // The drag of 10 by 5 units is short enough to count as a click, so the drawn size is dropped:
    // 20 mm is about 806 units, and 100 + 806 = 906 for the corner opposite the start.
    ExpectPoint(pScript->VertexPos(2), 906, 906);
    EXPECT_FALSE(pScript->IsRotatable());
    EXPECT_EQ(pScript->GetLineStyle()->byDashType, 0);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(pScript->GetEdge(k)->GetImpl()->GetLineStyle()->byDashType, 0) << k;
    EXPECT_EQ(pScript->GetTypeId(), 10060);
    EXPECT_EQ(pScript->GetFamilyId(), 10400);
    CString strName;
    pScript->GetDisplayName(strName);
    EXPECT_EQ(strName, CString(u"汉字笔划动画"));
}

TEST_F(PgHanziScriptTest, TheBoxIsHitAnywhereInsideAndItsSideMiddlesReshape)
{
    CPgHanziScript* pScript = Script(POINT{0, 0}, POINT{2000, 1000});
    EXPECT_EQ(pScript->HitTest(POINT{300, 300}, 0, 0), kPgHitInside);
    // The codes run clockwise from the middle of the top side: 4 top, 5 right, 6 bottom, 7 left,
    // here for a box of 2000 by 1000.
    const struct {
        POINT pt;
        int nCode;
    } kSides[] = {{{1000, 0}, 4}, {{2000, 500}, 5}, {{1000, 1000}, 6}, {{0, 500}, 7}};
    for (const auto& side : kSides) {
        EXPECT_EQ(pScript->HitTest(side.pt, 0, 0), kPgHitHandle);
        EXPECT_EQ(pScript->GetHitCode(), side.nCode);
    }
    EXPECT_EQ(pScript->HitTest(POINT{3000, 300}, 0, 0), kPgHitMiss);
}

TEST_F(PgHanziScriptTest, SavedAndLoadedItKeepsItsCharacterAndSettingsButNotItsFrame)
{
    CPgHanziScript* pScript = Script(POINT{0, 0}, POINT{2000, 2000});
    CChineseStroke& stroke = pScript->Stroke();
    ASSERT_EQ(stroke.SetCharacter(kShi), 1);
    stroke.SetDisplayMode(kStrokeModeWholeAndRange);
    stroke.SetRange(0, 1);
    stroke.SetFlashes(4);
    stroke.SetFrequency(6);
    stroke.SetFlags(0);
    stroke.WrittenColour().crColor = 0x00FF00;
    stroke.Outline().nWidth = 50;
    // Started before the save, so that the later check of the frame shows that a running animation
    // is not carried over into the loaded element.
    stroke.StartAnimation();
    CMemFile file;
    CEasyFile stream(&file);
    ASSERT_TRUE(pScript->SaveToStream(&stream));
    file.SeekToBegin();
    CPgBase* pLoaded = CreatePgObject(CPgHanziScript::kTypeId, 0, &m_doc.Doc(), m_pBoard);
    ASSERT_TRUE(pLoaded->GetImpl()->LoadFromStream(&stream));
    // The load must use up exactly the bytes the save wrote; a field missing on either side would
    // leave the position short of the end.
    EXPECT_EQ(file.GetPosition(), file.GetLength());
    const CChineseStroke& read = ImplOf<CPgHanziScript>(pLoaded)->Stroke();
    EXPECT_EQ(read.GetCharacter(), kShi);
    EXPECT_EQ(read.GetStrokeCount(), 2);
    EXPECT_EQ(read.GetDisplayMode(), kStrokeModeWholeAndRange);
    EXPECT_EQ(read.GetRangeEnd(), 1);
    EXPECT_EQ(read.GetFlashes(), 4);
    EXPECT_EQ(read.GetFrequency(), 6);
    EXPECT_EQ(read.GetFlags(), 0);
    // The accessors hand out writable references and need a non-const object, hence the cast; the
    // values are just read here.
    EXPECT_EQ(const_cast<CChineseStroke&>(read).WrittenColour().crColor, 0x00FF00u);
    EXPECT_EQ(const_cast<CChineseStroke&>(read).Outline().nWidth, 50u);
    EXPECT_EQ(read.GetFrame(), kStrokeNoFrame);
    EXPECT_FALSE(ImplOf<CPgHanziScript>(pLoaded)->IsRotatable());
    // The loaded element was never appended to the board, so the test destroys it itself.
    DestroyDrawableObject(pLoaded);
}

TEST_F(PgHanziScriptTest, UndoOfAChangeRestoresTheCharacterAndOtherKindsOnlyTheBox)
{
    CUndoRedo* pJournal = PutBoardOnFirstSlide();
    ASSERT_NE(pJournal, nullptr);
    CPgHanziScript* pScript = Script(POINT{0, 0}, POINT{2000, 2000});
    for (int nKind : {kUndoKindChanged, kUndoKindBoardChanged}) {
        SCOPED_TRACE(nKind);
        ASSERT_EQ(pScript->Stroke().SetCharacter(kShi), 1);
        pScript->Stroke().SetFlashes(2);
        // Emptied for each kind, so that the restore below, which reads from the beginning, meets
        // this round's record and not the one before.
        pJournal->GetCurrentStream()->SetLength(0);
        pScript->SaveUndoState(nKind);
        (void)pScript->Stroke().SetCharacter(0xB0A2);
        pScript->Stroke().SetFlashes(7);
        pJournal->GetCurrentStream()->SeekToBegin();
        pScript->RestoreUndoState(nKind);
        // A change record brings back the character and its 2 flashes. After the board kind, the
        // later values, 0xB0A2 and 7, must still stand.
        const BOOL bWhole = nKind == kUndoKindChanged;
        EXPECT_EQ(pScript->Stroke().GetCharacter(), bWhole ? kShi : 0xB0A2);
        EXPECT_EQ(pScript->Stroke().GetFlashes(), bWhole ? 2 : 7);
    }
}

} // namespace pghanziscripttest
