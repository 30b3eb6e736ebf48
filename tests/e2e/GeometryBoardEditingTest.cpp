// The sample's geometry board edited in the editing view as a person would, with the mouse
// and the keyboard. The mid-line's label is clicked into and typed into, with Backspace and
// Delete, Ctrl+Z and Ctrl+Y: each undo step brings the text and the caret back, the board's
// own journal stays in order, and the label's edits undo in order after the label is left. A
// text command repaints the view; the caret goes with the label dragged alone, with its board
// dragged, or scaled with its board. A dragged point undone and redone comes back selected in the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Pg/shapes/MotionList.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/shapes/PgMarkIF.h"
#include "Pg/shapes/PgMotionButtonIF.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/shapes/PgVarConstIF.h"
#include "dibs/DibSection.h"
#include "platform/gdi/GdiTypes.h"
#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DocPageContainer.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinUser.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckGeometry.h"
#include "samples/SampleDeckMotion.h"
#include "samples/SampleDeckVariables.h"
#include "slides/PageInfo.h"
#include "slides/PageRenderingSupport.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/E2eViewInput.h"
#include "text/TextEditObj.h"
#include "text/FontInfo.h"
#include "text/TextState.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace geometry_board_editing_test {

constexpr UINT kCmdBold = 33424;

class GeometryBoardEditing : public e2e::RenderAppTest {
protected:
    void TearDown() override
    {
        LumoraResetInputState();
        CHeadlessHost::Get().Reset();
        RenderAppTest::TearDown();
    }

    // The sample opened on the geometry slide in a shown editing view with the focus; the board
    // and its rich-text label found. Call it inside ASSERT_NO_FATAL_FAILURE.
    void OpenGeometrySlide()
    {
        const std::string strDeck = DocPath("Sample.lmd");
        ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
        m_pDoc = OpenRenderDocument(*m_pApp, strDeck);
        ASSERT_NE(m_pDoc, nullptr);
        m_pView = e2e::EditingViewOf(*m_pDoc);
        ASSERT_NE(m_pView, nullptr);
        ASSERT_NO_FATAL_FAILURE(e2e::ShowViewOnSlide(*m_pApp, *m_pDoc, *m_pView, kGeometrySlide));
        auto* pSlides = dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kPageKindSlides));
        for (CDrawableObj* pObject : pSlides->GetPage(kGeometrySlide)->GetObjects())
            if (auto* pBoard = dynamic_cast<CPgCollect*>(pObject))
                m_pBoard = pBoard;
        ASSERT_NE(m_pBoard, nullptr);
        m_pMark = FindRichLabel();
        ASSERT_NE(m_pMark, nullptr);
        ASSERT_EQ(LabelText(), std::u16string(kSampleMidLineLabel));
        m_pJournal = GetUndoRedo(m_pDoc);
        ASSERT_NE(m_pJournal, nullptr);
    }

    // A press at the document point, the button held over four steps to the point moved by the
    // pixels, and a release there.
    void DragFrom(POINT ptLogical, SIZE szPixels) { DragOnScreen(ToScreen(ptLogical), szPixels); }
    // The label dragged by its frame, two pixels left of its rectangle.
    void DragLabel(SIZE szPixels)
    {
        const RECT& rc = m_pMark->BoundRect();
        POINT ptFrame = ToScreen(POINT{rc.left, (rc.top + rc.bottom) / 2});
        ptFrame.x -= 2;
        DragOnScreen(ptFrame, szPixels);
    }
    POINT ToScreen(POINT ptLogical) const { return e2e::ViewPointToScreen(*m_pView, ptLogical); }
    void DragOnScreen(POINT ptFrom, SIZE szPixels)
    {
        LumoraResetInputState();
        LumoraInjectMouseMove(ptFrom.x, ptFrom.y);
        LumoraInjectMouseButton(VK_LBUTTON, TRUE, ptFrom.x, ptFrom.y);
        Pump();
        for (int i = 1; i <= 4; ++i) {
            LumoraInjectMouseMove(ptFrom.x + szPixels.cx * i / 4, ptFrom.y + szPixels.cy * i / 4);
            Pump();
        }
        LumoraInjectMouseButton(VK_LBUTTON, FALSE, ptFrom.x + szPixels.cx, ptFrom.y + szPixels.cy);
        Pump();
    }
    // The board's one rich-text label, the mid-line's.
    CPgMarkIF* FindRichLabel() const
    {
        for (CPgBase* pHandle : m_pBoard->GetObjects())
            if (auto* pMark = dynamic_cast<CPgMarkIF*>(pHandle->GetImpl()); pMark != nullptr && pMark->GetTextObject() != nullptr)
                return pMark;
        return nullptr;
    }
    static void Pump() { e2e::PumpTranslated(); }
    void ClickAt(POINT ptLogical) { e2e::ClickInView(*m_pView, ptLogical); }
    static void Key(UINT nVirtKey, UINT nModifier = 0) { e2e::PressKey(nVirtKey, nModifier); }
    void Type(const char16_t* pszText)
    {
        LumoraInjectText(pszText);
        Pump();
    }
    // A click on the board's grid lets go of what was selected; two clicks on the label's text
    // then select the board with the label and put the caret into it.
    void ClickIntoTheLabel()
    {
        ClickAt(GridPoint());
        const RECT rc = m_pMark->GetTextObject()->GetBoundsRect();
        const POINT ptText = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        ClickAt(ptText);
        ClickAt(ptText);
    }
    // An empty place of the board's grid, right of B.
    static POINT GridPoint()
    {
        return POINT{(kSamplePoints[1].x + kSamplePoints[2].x) / 2 + 30, kSamplePoints[1].y - 670};
    }
    std::u16string LabelText() const
    {
        CString str;
        m_pMark->GetMarkText(str);
        return std::u16string(str.GetString(), static_cast<size_t>(str.GetLength()));
    }
    int Caret() const { return m_pMark->GetTextObject()->GetCaretPosition(); }
    void ExpectCaretInText(const char* pszWhen)
    {
        const POINT pt = CCaret::Shared().pt;
        const RECT rcText = m_pMark->GetTextObject()->GetBoundsRect();
        EXPECT_TRUE(pt.x >= rcText.left && pt.x <= rcText.right && pt.y >= rcText.top && pt.y <= rcText.bottom)
            << "the caret (" << pt.x << ", " << pt.y << ") stands in the label's text " << pszWhen;
        // Placed anew from the text's layout, it shows in the same pixel or the next.
        m_pMark->ResetTextCaret();
        POINT arrPixels[2] = {pt, CCaret::Shared().pt};
        m_pView->LogicalToDevicePoints(arrPixels, 2);
        EXPECT_LE(std::abs(arrPixels[0].x - arrPixels[1].x), 1) << pszWhen;
        EXPECT_LE(std::abs(arrPixels[0].y - arrPixels[1].y), 1)
            << "the caret (" << pt.x << ", " << pt.y << ") belongs at (" << CCaret::Shared().pt.x << ", "
            << CCaret::Shared().pt.y << ") " << pszWhen;
    }
    // The picked characters' highlight, as the view paints it, lies on the label's text.
    void ExpectHighlightInText()
    {
        CTextState* pState = m_pMark->GetTextObject()->GetTextState();
        ASSERT_NE(pState, nullptr);
        ASSERT_TRUE(pState->HasSelection());
        const int nRow = pState->m_sel.GetFirstRow();
        int nRects = 0;
        RECT* pRects = nullptr;
        ASSERT_TRUE(pState->m_sel.GetRowRectCount(nRow, &nRects) && pState->m_sel.GetRowRects(nRow, &pRects));
        ASSERT_GT(nRects, 0);
        RECT rcText = m_pMark->GetTextObject()->GetBoundsRect();
        m_pView->LogicalToDeviceRects(&rcText, 1);
        ::InflateRect(&rcText, 1, 1);
        RECT rcMeet;
        EXPECT_TRUE(::IntersectRect(&rcMeet, &pRects[0], &rcText) && ::EqualRect(&rcMeet, &pRects[0]))
            << "the highlight (" << pRects[0].left << ", " << pRects[0].top << ") lies on the text at (" << rcText.left
            << ", " << rcText.top << ")";
    }
    // Still the board's one selected element, the label takes the typing at once.
    void ExpectTypingGoesOnInTheLabel()
    {
        ASSERT_EQ(m_pBoard->GetEditedMark(), m_pMark);
        const std::u16string strBefore = LabelText();
        Type(u"z");
        EXPECT_EQ(LabelText().size(), strBefore.size() + 1);
        EXPECT_TRUE(m_pMark->IsTextEditing());
        ExpectCaretInText("after the typing");
    }
    LONG LabelWidth() const { return m_pMark->BoundRect().right - m_pMark->BoundRect().left; }

    CQLDoc* m_pDoc = nullptr;          // link: owned by the application
    CQLView* m_pView = nullptr;        // link
    CPgCollect* m_pBoard = nullptr;    // link: on the geometry slide
    CPgMarkIF* m_pMark = nullptr;      // link: the mid-line's label
    CUndoRedo* m_pJournal = nullptr;   // link: the document's
};

TEST_F(GeometryBoardEditing, BackspaceDeleteAndEachUndoStepWorkInTheLabelAsInAnyText)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeometrySlide());
    const size_t nElements = m_pBoard->GetObjects().size();
    const LONG nWidth = LabelWidth();
    ClickIntoTheLabel();
    ASSERT_EQ(m_pView->GetSelectTool()->GetPrimary(), m_pBoard) << "the clicks keep the board selected";
    ASSERT_EQ(m_pBoard->GetEditedMark(), m_pMark) << "and select the label in it";
    ASSERT_TRUE(m_pMark->IsTextEditing());
    ASSERT_TRUE(m_pBoard->AcceptsTextFormat()) << "text formats reach the board while its label is selected";
    const int nStart = Caret();
    ASSERT_GT(nStart, 0);
    ASSERT_LT(nStart, 3);
    std::u16string strTyped = kSampleMidLineLabel;
    strTyped.insert(static_cast<size_t>(nStart), u"xy");
    std::u16string strBackspaced = kSampleMidLineLabel;
    strBackspaced.insert(static_cast<size_t>(nStart), u"x");

    Type(u"xy");
    EXPECT_EQ(LabelText(), strTyped);
    EXPECT_EQ(Caret(), nStart + 2);
    EXPECT_GT(LabelWidth(), nWidth) << "the label grows with its text";
    const LONG nTypedWidth = LabelWidth();
    Key(VK_BACK);
    EXPECT_EQ(LabelText(), strBackspaced) << "Backspace removes the y";
    EXPECT_EQ(Caret(), nStart + 1);
    EXPECT_LT(LabelWidth(), nTypedWidth) << "and the label shrinks with its text";

    Key('Z', VK_CONTROL);
    EXPECT_EQ(LabelText(), strTyped) << "Ctrl+Z brings the y back";
    EXPECT_EQ(Caret(), nStart + 2);
    EXPECT_EQ(m_pBoard->GetEditedMark(), m_pMark);
    EXPECT_TRUE(m_pMark->IsTextEditing()) << "and leaves the label open for typing";
    Key('Z', VK_CONTROL);
    EXPECT_EQ(LabelText(), std::u16string(kSampleMidLineLabel)) << "the next Ctrl+Z takes the typing away";
    EXPECT_EQ(Caret(), nStart);
    EXPECT_EQ(LabelWidth(), nWidth) << "and the label its old width";
    Key('Y', VK_CONTROL);
    EXPECT_EQ(LabelText(), strTyped) << "Ctrl+Y types it again";
    Key('Y', VK_CONTROL);
    EXPECT_EQ(LabelText(), strBackspaced) << "and removes the y again";
    EXPECT_TRUE(m_pMark->IsTextEditing());
    EXPECT_EQ(m_pBoard->GetObjects().size(), nElements) << "none of it touched the board's elements";

    // Delete takes the character after the caret; the label stays.
    ClickIntoTheLabel();
    Key(VK_HOME);
    ASSERT_EQ(Caret(), 0);
    Key(VK_DELETE);
    EXPECT_EQ(LabelText(), strBackspaced.substr(1)) << "Delete removes the first character";
    EXPECT_EQ(m_pBoard->GetObjects().size(), nElements) << "and no element";

    // Left, the label's edits undo in order; the board's elements stay as they were.
    ClickAt(GridPoint());
    EXPECT_EQ(m_pBoard->GetEditedMark(), nullptr);
    Key('Z', VK_CONTROL);
    EXPECT_EQ(LabelText(), strBackspaced);
    Key('Z', VK_CONTROL);
    EXPECT_EQ(LabelText(), strTyped);
    Key('Z', VK_CONTROL);
    EXPECT_EQ(LabelText(), std::u16string(kSampleMidLineLabel));
    EXPECT_FALSE(m_pJournal->CanUndo()) << "the label's edits were the only steps";
    EXPECT_EQ(m_pBoard->GetObjects().size(), nElements);
    m_pDoc->OnCloseDocument();
}

// A text command relayed to the label's text shows at once: the view is to be repainted, and
// the label's character takes the format; undo takes it back.
TEST_F(GeometryBoardEditing, ABoldCommandOnTheLabelRepaintsTheViewAndUndoes)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeometrySlide());
    ClickIntoTheLabel();
    Key(VK_HOME);
    Key(VK_RIGHT, VK_SHIFT);
    CTextEditObj* pText = m_pMark->GetTextObject();
    ASSERT_FALSE(pText->GetFontAt(0)->IsBold());
    ::ValidateRect(m_pView->GetSafeHwnd(), nullptr);
    ASSERT_TRUE(m_pView->OnCmdMsg(kCmdBold, CN_COMMAND, nullptr, nullptr));
    RECT rcUpdate = {0, 0, 0, 0};
    EXPECT_TRUE(::GetUpdateRect(m_pView->GetSafeHwnd(), &rcUpdate, FALSE)) << "the view repaints";
    RECT rcLabel = m_pMark->BoundRect();
    m_pView->LogicalToDeviceRects(&rcLabel, 1);
    m_pView->PageToClientRects(&rcLabel, 1);
    RECT rcMeet;
    EXPECT_TRUE(::IntersectRect(&rcMeet, &rcUpdate, &rcLabel)) << "the label's place among what it repaints";
    EXPECT_TRUE(pText->GetFontAt(0)->IsBold()) << "the selected character is bold";
    EXPECT_FALSE(pText->GetFontAt(1)->IsBold()) << "and only it";
    ASSERT_NE(pText->GetTextState(), nullptr);
    EXPECT_TRUE(pText->GetTextState()->HasSelection()) << "the character stays selected";
    EXPECT_GT(pText->GetTextState()->m_sel.GetRowCount(), 0) << "and its highlight is there for the repaint";
    Key('Z', VK_CONTROL);
    EXPECT_FALSE(pText->GetFontAt(0)->IsBold()) << "Ctrl+Z takes the bold back";
    m_pDoc->OnCloseDocument();
}

// A label dragged away with a character picked shows the highlight on its text at the new
// place and takes the typing there; dragged again, its caret goes along.
TEST_F(GeometryBoardEditing, ALabelDraggedAwayTakesItsHighlightAndCaretAlong)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeometrySlide());
    ClickIntoTheLabel();
    Key(VK_LEFT, VK_SHIFT);
    const RECT rcBefore = m_pMark->BoundRect();
    DragLabel(SIZE{40, 30});
    const RECT rcAfter = m_pMark->BoundRect();
    ASSERT_GT(rcAfter.left - rcBefore.left, 200) << "the label was dragged";
    EXPECT_FALSE(m_pMark->IsTextEditing()) << "a moved label is not being typed into";
    ExpectHighlightInText();
    // Typed, a character takes the picked one's place, with the caret after it.
    const std::u16string strBefore = LabelText();
    Type(u"z");
    EXPECT_NE(LabelText(), strBefore);
    EXPECT_EQ(LabelText().size(), strBefore.size());
    EXPECT_TRUE(m_pMark->IsTextEditing());
    ExpectCaretInText("after the typing");
    // Dragged again with the caret in it, the caret goes along.
    DragLabel(SIZE{-20, 20});
    ExpectCaretInText("after the second drag");
    ExpectTypingGoesOnInTheLabel();
    m_pDoc->OnCloseDocument();
}

// The board dragged by its frame (half a handle below its bottom edge, a quarter along it),
// and made smaller by its corner handle (a handle's length out from the corner), while its
// label is being typed into: the label goes with the board, and its caret with it.
TEST_F(GeometryBoardEditing, ALabelMovedOrScaledWithItsBoardTakesItsCaretAlong)
{
    struct Case {
        const char* pszName;
        int nAlongBottom;    // quarters of the board's width from its left
        int nOffsetX;        // pixels right of that point
        int nOffsetY;        // pixels below the board's bottom
        BOOL bScales;
    };
    constexpr int kHandle = kSelectionHandlePixels;
    for (const Case& c : {Case{"moved", 1, 0, kHandle / 2, FALSE}, Case{"scaled", 4, kHandle, kHandle, TRUE}}) {
        SCOPED_TRACE(c.pszName);
        ASSERT_NO_FATAL_FAILURE(OpenGeometrySlide());
        ClickIntoTheLabel();
        const RECT rcBefore = m_pMark->BoundRect();
        const RECT rcBoard = m_pBoard->GetBoundsRect();
        const LONG nAlong = rcBoard.left + (rcBoard.right - rcBoard.left) * c.nAlongBottom / 4;
        POINT ptPress = ToScreen(POINT{nAlong, rcBoard.bottom});
        ptPress.x += c.nOffsetX;
        ptPress.y += c.nOffsetY;
        DragOnScreen(ptPress, SIZE{-80, -60});
        const RECT rcNow = m_pBoard->GetBoundsRect();
        if (c.bScales)
            ASSERT_LT(rcNow.right - rcNow.left, rcBoard.right - rcBoard.left) << "the board was made smaller";
        else
            ASSERT_TRUE(rcNow.left < rcBoard.left && rcNow.top < rcBoard.top) << "the board was dragged";
        const RECT rcAfter = m_pMark->BoundRect();
        EXPECT_TRUE(rcAfter.left < rcBefore.left && rcAfter.top < rcBefore.top) << "the label went with it";
        EXPECT_FALSE(m_pMark->IsTextEditing()) << "the label is not being typed into";
        ExpectCaretInText("after the board's drag");
        ExpectTypingGoesOnInTheLabel();
        m_pDoc->OnCloseDocument();
    }
}

// The label typed into, dragged aside and deleted with the Delete key: Ctrl+Z brings it back
// with its text, and further Ctrl+Z undo the drag and the typing into the label brought back.
TEST_F(GeometryBoardEditing, ADeletedLabelBroughtBackByUndoStillUndoesItsTyping)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeometrySlide());
    const size_t nElements = m_pBoard->GetObjects().size();
    const LONG nTextId = m_pMark->GetTextObject()->GetObjectId();
    const LONG nNextId = m_pDoc->GetDocData()->GetNextObjectId();
    ClickIntoTheLabel();
    Type(u"xy");
    const std::u16string strTyped = LabelText();
    ASSERT_EQ(strTyped.size(), 5u);
    const RECT rcLabel = m_pMark->BoundRect();
    DragLabel(SIZE{20, 10});
    ASSERT_FALSE(m_pMark->IsTextEditing()) << "the dragged label is not being typed into";
    Key(VK_DELETE);
    ASSERT_EQ(m_pBoard->GetObjects().size(), nElements - 1) << "Delete takes the label away";

    Key('Z', VK_CONTROL);
    ASSERT_EQ(m_pBoard->GetObjects().size(), nElements) << "Ctrl+Z brings it back";
    m_pMark = FindRichLabel();
    ASSERT_NE(m_pMark, nullptr);
    EXPECT_EQ(LabelText(), strTyped);
    EXPECT_EQ(m_pMark->GetTextObject()->GetObjectId(), nTextId) << "its text keeps its id";
    Key('Z', VK_CONTROL);
    EXPECT_EQ(m_pMark->BoundRect().left, rcLabel.left) << "the next Ctrl+Z undoes the drag";
    Key('Z', VK_CONTROL);
    EXPECT_EQ(LabelText(), std::u16string(kSampleMidLineLabel)) << "and the next the typing";
    EXPECT_FALSE(m_pJournal->CanUndo());
    EXPECT_EQ(m_pDoc->GetDocData()->GetNextObjectId(), nNextId) << "bringing the label back made no new id";
    m_pDoc->OnCloseDocument();
}

// The point P dragged with the mouse and undone; the board let go, Ctrl+Y drags P again and
// the board comes back selected in the view with P selected on it; let go again, Ctrl+Z puts
// P back and selects them again.
TEST_F(GeometryBoardEditing, ADraggedPointUndoneAndRedoneComesBackSelectedInTheView)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeometrySlide());
    CPgBase* pP = nullptr;
    for (CPgBase* pHandle : m_pBoard->GetObjects()) {
        auto* pPoint = dynamic_cast<CPgPointIFBase*>(pHandle->GetImpl());
        if (pPoint != nullptr && pPoint->Pos().x == kSampleMirroredPoint.x && pPoint->Pos().y == kSampleMirroredPoint.y)
            pP = pHandle;
    }
    ASSERT_NE(pP, nullptr);
    auto posOfP = [&] { return dynamic_cast<CPgPointIFBase*>(pP->GetImpl())->Pos(); };
    auto expectSelectedInTheView = [&](const char* pszWhen) {
        EXPECT_TRUE(m_pView->GetSelectTool()->IsSelected(m_pBoard)) << "the board is selected in the view " << pszWhen;
        const std::vector<CPgBase*>& arrSelected = m_pBoard->GetSelection();
        EXPECT_TRUE(arrSelected.size() == 1 && arrSelected.front() == pP) << "with P selected on it " << pszWhen;
    };
    auto letGo = [&] {
        ClickAt(GridPoint());
        ASSERT_FALSE(m_pView->GetSelectTool()->IsSelected(m_pBoard)) << "the click lets go of the board";
        ASSERT_TRUE(m_pBoard->GetSelection().empty());
    };
    ClickAt(kSampleMirroredPoint);
    ASSERT_TRUE(m_pView->GetSelectTool()->IsSelected(m_pBoard));
    DragFrom(kSampleMirroredPoint, SIZE{30, 20});
    const POINT ptDragged = posOfP();
    ASSERT_GT(ptDragged.x - kSampleMirroredPoint.x, 200) << "P was dragged";
    Key('Z', VK_CONTROL);
    ASSERT_EQ(posOfP().x, kSampleMirroredPoint.x);

    ASSERT_NO_FATAL_FAILURE(letGo());
    Key('Y', VK_CONTROL);
    EXPECT_EQ(posOfP().x, ptDragged.x);
    EXPECT_EQ(posOfP().y, ptDragged.y);
    expectSelectedInTheView("after the redo");
    ASSERT_NO_FATAL_FAILURE(letGo());
    Key('Z', VK_CONTROL);
    EXPECT_EQ(posOfP().x, kSampleMirroredPoint.x);
    EXPECT_EQ(posOfP().y, kSampleMirroredPoint.y);
    expectSelectedInTheView("after the undo");
    m_pDoc->OnCloseDocument();
}

// The board changes what is selected on it by itself (as its commands do): the view's select
// tool follows, so the plus key steps the constant k the board selected, not the point the
// click had selected.
TEST_F(GeometryBoardEditing, TheSelectToolFollowsWhatTheBoardSelectsByItself)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeometrySlide());
    CPgVarConstIF* pK = nullptr;
    for (CPgBase* pHandle : m_pBoard->GetObjects())
        if (auto* pConstant = dynamic_cast<CPgVarConstIF*>(pHandle->GetImpl()))
            pK = pConstant;
    ASSERT_NE(pK, nullptr);
    const double dBefore = pK->GetValue();
    ClickAt(kSampleMirroredPoint);
    ASSERT_TRUE(m_pView->GetSelectTool()->IsSelected(m_pBoard));
    ASSERT_EQ(m_pView->GetSelectTool()->GetSelectedElements().size(), 1u);
    m_pBoard->ClearSelection();
    m_pBoard->AddToSelection(pK->GetHandle());
    const std::vector<CDrawableObj*>& arrElements = m_pView->GetSelectTool()->GetSelectedElements();
    ASSERT_EQ(arrElements.size(), 1u);
    EXPECT_EQ(arrElements.front(), pK->GetHandle());
    Key(VK_OEM_PLUS);
    EXPECT_DOUBLE_EQ(pK->GetValue(), dBefore + kSampleConstantStep);
    m_pDoc->OnCloseDocument();
}

// P traced with 追踪 and dragged leaves its trail in the view's trace layer, from where it was
// to where it went; 清除追踪轨迹 wipes it.
TEST_F(GeometryBoardEditing, ATracedPointDraggedLeavesItsTrailInTheTraceLayer)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeometrySlide());
    constexpr UINT kCmdTrace = 35722;
    constexpr UINT kCmdClearTraces = 35726;
    ClickAt(kSampleMirroredPoint);
    ASSERT_EQ(m_pBoard->GetSelection().size(), 1u);
    m_pView->SendMessage(WM_COMMAND, kCmdTrace, 0);
    ASSERT_TRUE(m_pBoard->GetSelection().front()->GetImpl()->IsHighlighted());
    ASSERT_TRUE(m_pBoard->HasTraces());
    // The columns of the page's pixels that the trail covers.
    auto tracedColumns = [&] {
        std::vector<int> arrColumns;
        const DibSection* pMask = m_pView->GetTraceMask();
        if (pMask == nullptr)
            return arrColumns;
        const int nWidth = pMask->info->bmiHeader.biWidth;
        const int nHeight = std::abs(pMask->info->bmiHeader.biHeight);
        const int nStride = (nWidth + 31) / 32 * 4;
        for (int x = 0; x < nWidth; ++x) {
            for (int y = 0; y < nHeight; ++y) {
                if ((pMask->bits[y * nStride + x / 8] & (0x80 >> (x % 8))) != 0) {
                    arrColumns.push_back(x);
                    break;
                }
            }
        }
        return arrColumns;
    };
    ASSERT_TRUE(tracedColumns().empty());
    DragFrom(kSampleMirroredPoint, SIZE{60, 0});
    EXPECT_TRUE(m_pView->IsTraceLayerInUse());
    const std::vector<int> arrColumns = tracedColumns();
    ASSERT_FALSE(arrColumns.empty()) << "the drag left a trail";
    EXPECT_GE(arrColumns.back() - arrColumns.front(), 40) << "along the way P went";
    m_pView->SendMessage(WM_COMMAND, kCmdClearTraces, 0);
    EXPECT_TRUE(tracedColumns().empty());
    EXPECT_FALSE(m_pView->IsTraceLayerInUse());
    m_pDoc->OnCloseDocument();
}

// While a show draws the page, the moving point's trail is laid out as the show maps the page:
// the layer covers the show's page, and the trail lies where the show draws the point.
TEST_F(GeometryBoardEditing, AMotionStepInTheShowTracesAtTheShowsScale)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeometrySlide());
    ASSERT_NO_FATAL_FAILURE(e2e::ShowViewOnSlide(*m_pApp, *m_pDoc, *m_pView, kMotionSlide));
    auto* pSlides = dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kPageKindSlides));
    CPgMotionButtonIF* pMotion = nullptr;
    for (CDrawableObj* pObject : pSlides->GetPage(kMotionSlide)->GetObjects())
        if (auto* pBoard = dynamic_cast<CPgCollect*>(pObject))
            for (CPgBase* pHandle : pBoard->GetObjects())
                if (auto* p = dynamic_cast<CPgMotionButtonIF*>(pHandle->GetImpl()))
                    pMotion = p;
    ASSERT_NE(pMotion, nullptr);
    CPgBase* pPoint = pMotion->GetElement();
    pPoint->GetImpl()->SetHighlighted(TRUE);
    ASSERT_TRUE(pPoint->GetImpl()->IsHighlighted());
    RECT rcEditor;
    m_pView->GetPageRect(&rcEditor, /*bDevice=*/TRUE);

    // A show a third of the editor's page wide, its mapping kept apart from the view's.
    CUnitMapper show;
    RECT rcShowPage;
    {
        page_rendering::CFittedMapper fitted;
        const SIZE sizePage = page_rendering::PageSizeOf(pSlides);
        ASSERT_TRUE(fitted.FitTo(sizePage, (rcEditor.right - rcEditor.left) / 3, (rcEditor.bottom - rcEditor.top) / 3));
        show.Copy(*fitted.Get());
        rcShowPage = fitted.PageRectInPixels(sizePage);
    }
    RECT rcPointInShow = pPoint->GetImpl()->BoundRect();
    show.LogicalToDeviceRects(&rcPointInShow, 1);
    m_pView->SetShowTraceFrame(&rcShowPage, &show);
    GetMotionList().AddMotionFor(pPoint);
    GetMotionList().Step();
    GetMotionList().StopAll();

    ASSERT_TRUE(m_pView->IsTraceLayerInUse());
    const DibSection* pMask = m_pView->GetTraceMask();
    ASSERT_NE(pMask, nullptr);
    const int nWidth = pMask->info->bmiHeader.biWidth;
    const int nHeight = std::abs(pMask->info->bmiHeader.biHeight);
    EXPECT_EQ(nWidth, rcShowPage.right - rcShowPage.left);
    EXPECT_EQ(nHeight, rcShowPage.bottom - rcShowPage.top);
    // Every traced pixel lies about the point where the show drew it before the step.
    const int nStride = (nWidth + 31) / 32 * 4;
    RECT rcTraced = {nWidth, nHeight, -1, -1};
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            if ((pMask->bits[y * nStride + x / 8] & (0x80 >> (x % 8))) != 0)
                rcTraced = RECT{std::min<int>(rcTraced.left, x), std::min<int>(rcTraced.top, y),
                                std::max<int>(rcTraced.right, x + 1), std::max<int>(rcTraced.bottom, y + 1)};
    ASSERT_GE(rcTraced.right, 0) << "the step left a trail";
    // The mask's rows run bottom up where its height is positive.
    if (pMask->info->bmiHeader.biHeight > 0)
        rcTraced = RECT{rcTraced.left, nHeight - rcTraced.bottom, rcTraced.right, nHeight - rcTraced.top};
    ::InflateRect(&rcPointInShow, 6, 6);
    EXPECT_GE(rcTraced.left, rcPointInShow.left);
    EXPECT_GE(rcTraced.top, rcPointInShow.top);
    EXPECT_LE(rcTraced.right, rcPointInShow.right);
    EXPECT_LE(rcTraced.bottom, rcPointInShow.bottom);
    m_pView->SetShowTraceFrame(nullptr, nullptr);
    m_pDoc->OnCloseDocument();
}

} // namespace geometry_board_editing_test
