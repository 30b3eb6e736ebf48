// Every element of every board of the sample deck selected in the editing view and taken
// through Delete, Ctrl+Z, Ctrl+Y and Ctrl+Z: the board ends with the elements it had, in the
// same order, and saves the same bytes, whether the delete took the element with
// what is built on it, took the whole board, or was refused (a coordinate axis and its ends
// stay, and leave no entry to undo).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/curves/PgCoordAxisIF.h"
#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "platform/base/MemFile.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinUser.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckApparatus.h"
#include "samples/SampleDeckCircles.h"
#include "samples/SampleDeckCircuit.h"
#include "samples/SampleDeckCircuitSymbols.h"
#include "samples/SampleDeckConstructions.h"
#include "samples/SampleDeckEllipses.h"
#include "samples/SampleDeckFunctionGraphs.h"
#include "samples/SampleDeckGasAtoms.h"
#include "samples/SampleDeckGeometry.h"
#include "samples/SampleDeckHeating.h"
#include "samples/SampleDeckMechanics.h"
#include "samples/SampleDeckMotion.h"
#include "samples/SampleDeckReagents.h"
#include "samples/SampleDeckStrokes.h"
#include "samples/SampleDeckTitration.h"
#include "samples/SampleDeckTriangles.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eBoardSlide.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/E2eViewInput.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace board_delete_undo_walk_test {

struct BoardState {
    std::vector<LONG> arrIds;
    std::vector<BYTE> bytes;
};

BoardState StateOf(CPgCollect& board)
{
    BoardState state;
    for (CPgBase* pElement : board.GetObjects()) {
        state.arrIds.push_back(pElement->GetObjectId());
    }
    CMemFile file;
    CEasyFile stream(&file);
    EXPECT_TRUE(board.SaveToStream(&stream));
    stream.Detach();
    state.bytes.resize(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(state.bytes.data(), static_cast<UINT>(state.bytes.size()));
    return state;
}

using BoardDeleteUndoWalkDeck = e2e::RenderAppTest;

class BoardDeleteUndoWalk : public e2e::RenderAppTest, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override
    {
        LumoraResetInputState();
        CHeadlessHost::Get().Reset();
        RenderAppTest::TearDown();
    }

    CPageInfo* Slide() const
    {
        auto* pSlides = dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kPageKindSlides));
        return pSlides != nullptr ? pSlides->GetPage(GetParam()) : nullptr;
    }
    // The board of the id on the slide: a delete of the whole board and its undo bring back
    // another object under the same id.
    CPgCollect* BoardById(LONG nId) const
    {
        for (CDrawableObj* pObject : Slide()->GetObjects()) {
            auto* pBoard = dynamic_cast<CPgCollect*>(pObject);
            if (pBoard != nullptr && pBoard->GetObjectId() == nId)
                return pBoard;
        }
        return nullptr;
    }
    static void Key(UINT nVirtKey, UINT nModifier = 0) { e2e::PressKey(nVirtKey, nModifier); }
    // The element alone selected on its board, the board selected in the view.
    void SelectElement(CPgCollect& board, CPgBase* pElement)
    {
        CSelectTool* pTool = m_pView->GetSelectTool();
        pTool->DeselectAll();
        board.ClearSelection();
        (void)pTool->Select(&board);
        board.ClearSelection();
        (void)board.AddToSelection(pElement);
    }

    CQLDoc* m_pDoc = nullptr;
    CQLView* m_pView = nullptr;
};

TEST_P(BoardDeleteUndoWalk, DeleteUndoRedoUndoOfEveryElementLeavesTheBoardAsItWas)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    m_pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(m_pDoc, nullptr);
    m_pView = e2e::EditingViewOf(*m_pDoc);
    ASSERT_NE(m_pView, nullptr);
    ASSERT_NO_FATAL_FAILURE(e2e::ShowViewOnSlide(*m_pApp, *m_pDoc, *m_pView, GetParam()));
    std::vector<LONG> arrBoards;
    for (CDrawableObj* pObject : Slide()->GetObjects()) {
        if (auto* pBoard = dynamic_cast<CPgCollect*>(pObject))
            arrBoards.push_back(pBoard->GetObjectId());
    }
    ASSERT_FALSE(arrBoards.empty());
    CWnd* pPageList = m_pView->GetPageListWnd();
    ASSERT_NE(pPageList, nullptr);
    for (LONG nBoard : arrBoards) {
        const std::vector<LONG> arrIds = StateOf(*BoardById(nBoard)).arrIds;
        for (LONG nElement : arrIds) {
            CPgCollect* pBoard = BoardById(nBoard);
            ASSERT_NE(pBoard, nullptr);
            CPgBase* pElement = pBoard->FindObjectByIdInLists(nElement);
            ASSERT_NE(pElement, nullptr);
            SelectElement(*pBoard, pElement);
            // A key that changes nothing lets the board place what it computes from its
            // parents (a polyline's vertices), as the first input after a load does.
            Key(VK_SHIFT);
            // The triode's, the windings' and the field's arrow heads keep the tip of their last
            // drawing, and after a change the page list draws the slide at its own scale after
            // the view. The board's first selection draws it in the view; the page list draws
            // after it, so every state compared is the one the page list leaves.
            if (nElement == arrIds.front()) {
                pPageList->Invalidate(/*bErase=*/FALSE);
                pPageList->UpdateWindow();
            }
            const BoardState before = StateOf(*pBoard);
            ASSERT_EQ(before.arrIds, arrIds);
            const BOOL bRefused = pBoard->IsSelectionKeptOnDelete();
            const int nUndoIndex = GetUndoRedo(m_pDoc)->GetUndoIndex();
            Key(VK_DELETE);
            if (bRefused) {
                EXPECT_EQ(GetUndoRedo(m_pDoc)->GetUndoIndex(), nUndoIndex)
                    << "the refused delete of element " << nElement << " left no journal entry";
                EXPECT_EQ(BoardById(nBoard)->GetObjects().size(), arrIds.size());
            } else {
                EXPECT_NE(GetUndoRedo(m_pDoc)->GetUndoIndex(), nUndoIndex) << "element " << nElement;
            }
            Key('Z', VK_CONTROL);
            Key('Y', VK_CONTROL);
            Key('Z', VK_CONTROL);
            pBoard = BoardById(nBoard);
            ASSERT_NE(pBoard, nullptr) << "the board is back after element " << nElement;
            const BoardState after = StateOf(*pBoard);
            ASSERT_EQ(after.arrIds, before.arrIds) << "board " << nBoard << ", element " << nElement;
            ASSERT_EQ(after.bytes.size(), before.bytes.size()) << "board " << nBoard << ", element " << nElement;
            EXPECT_TRUE(after.bytes == before.bytes) << "board " << nBoard << ", element " << nElement;
        }
    }
    m_pDoc->OnCloseDocument();
}

// The function graphs board's x axis, selected alone, is refused by Delete each time:
// Delete, Ctrl+Z, Delete, Ctrl+Z and Ctrl+Y leave the board's elements as they were, each id
// once, and the undo of the entry before the deletes still works.
TEST_F(BoardDeleteUndoWalkDeck, RefusedDeletesOfAnAxisLeaveNothingToUndo)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    CQLView* pView = e2e::EditingViewOf(*pDoc);
    ASSERT_NE(pView, nullptr);
    ASSERT_NO_FATAL_FAILURE(e2e::ShowViewOnSlide(*m_pApp, *pDoc, *pView, kFunctionGraphsSlide));
    CPgCollect* pBoard = e2e::BoardOnSlide(*pDoc, kFunctionGraphsSlide);
    ASSERT_NE(pBoard, nullptr);
    const std::vector<LONG> arrIds = StateOf(*pBoard).arrIds;
    auto* pXAxis = e2e::FindOnBoard<CPgCoordAxisIF>(pBoard);
    ASSERT_NE(pXAxis, nullptr);
    ASSERT_EQ(pXAxis->GetAxisSelector(), kPgAxisX);
    const LONG nAxis = pXAxis->GetHandle()->GetObjectId();
    for (int nRound = 0; nRound < 2; ++nRound) {
        pView->GetSelectTool()->DeselectAll();
        (void)pView->GetSelectTool()->Select(pBoard);
        pBoard->ClearSelection();
        (void)pBoard->AddToSelection(pBoard->FindObjectByIdInLists(nAxis));
        ASSERT_TRUE(pBoard->IsSelectionKeptOnDelete());
        const int nUndoIndex = GetUndoRedo(pDoc)->GetUndoIndex();
        e2e::PressKey(VK_DELETE);
        EXPECT_EQ(GetUndoRedo(pDoc)->GetUndoIndex(), nUndoIndex) << "round " << nRound;
        e2e::PressKey('Z', VK_CONTROL);
        pBoard = e2e::BoardOnSlide(*pDoc, kFunctionGraphsSlide);
        ASSERT_NE(pBoard, nullptr);
    }
    e2e::PressKey('Y', VK_CONTROL);
    pBoard = e2e::BoardOnSlide(*pDoc, kFunctionGraphsSlide);
    ASSERT_NE(pBoard, nullptr);
    std::vector<LONG> arrAfter = StateOf(*pBoard).arrIds;
    EXPECT_EQ(arrAfter, arrIds);
    std::sort(arrAfter.begin(), arrAfter.end());
    EXPECT_TRUE(std::adjacent_find(arrAfter.begin(), arrAfter.end()) == arrAfter.end()) << "each id once";
    pDoc->OnCloseDocument();
}

// Each slide of the deck that holds a geometry or apparatus board.
const std::vector<int>& BoardSlides()
{
    static const std::vector<int> arrSlides = {
        kGeometrySlide, kCirclesSlide,  kEllipsesSlide, kMotionSlide,    kConstructionsSlide, kFunctionGraphsSlide,
        kTrianglesSlide, kStrokesSlide, kApparatusSlide, kMechanicsSlide, kHeatingSlide,       kCircuitSlide,
        kTitrationSlide, kReagentsSlide, kCircuitSymbolsSlide, kGasAtomsSlide};
    return arrSlides;
}

INSTANTIATE_TEST_SUITE_P(SampleDeck, BoardDeleteUndoWalk, ::testing::ValuesIn(BoardSlides()));

// The walk covers the deck: no slide outside the list holds a board.
TEST_F(BoardDeleteUndoWalkDeck, EveryBoardSlideOfTheDeckIsWalked)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    auto* pSlides = dynamic_cast<CRichTextObj*>(pDoc->GetPageContainer(kPageKindSlides));
    ASSERT_NE(pSlides, nullptr);
    std::vector<int> arrWithBoards;
    for (int nSlide = 0; nSlide < pSlides->GetPageCount(); ++nSlide) {
        for (CDrawableObj* pObject : pSlides->GetPage(nSlide)->GetObjects()) {
            if (dynamic_cast<CPgCollect*>(pObject) != nullptr) {
                arrWithBoards.push_back(nSlide);
                break;
            }
        }
    }
    std::vector<int> arrWalked = BoardSlides();
    std::sort(arrWalked.begin(), arrWalked.end());
    EXPECT_EQ(arrWithBoards, arrWalked);
    pDoc->OnCloseDocument();
}

} // namespace board_delete_undo_walk_test
