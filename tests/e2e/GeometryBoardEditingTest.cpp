// The sample's geometry board edited in the editing view as a person would, with the mouse
// and the keyboard. The mid-line's label is clicked into and typed into, with Backspace and
// Delete, Ctrl+Z and Ctrl+Y: each undo step brings the text and the caret back, the board's
// own journal stays in order, and the label's edits undo in order after the label is left. A
// dragged point undone and redone comes back selected in the view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pg/PgBase.h"
#include "Pg/PgCollect.h"
#include "Pg/PgMarkIF.h"
#include "Pg/PgPointIFBase.h"
#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinUser.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckGeometry.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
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
        ASSERT_TRUE(WriteSampleDeck(strDeck));
        m_pDoc = OpenRenderDocument(*m_pApp, strDeck);
        ASSERT_NE(m_pDoc, nullptr);
        m_pView = e2e::EditingViewOf(*m_pDoc);
        ASSERT_NE(m_pView, nullptr);
        auto* pSlides = dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kPageKindSlides));
        ASSERT_NE(pSlides, nullptr);
        pSlides->SendObjectMessage(kObjMsgSetCurrentPage, static_cast<WPARAM>(kGeometrySlide), 0);
        m_pApp->m_pMainWnd->ShowWindow(SW_SHOW);
        m_pView->GetParentFrame()->ShowWindow(SW_SHOW);
        m_pView->SetFocus();
        Pump();
        ASSERT_EQ(m_pView->GetCurrentPageIndex(), kGeometrySlide);
        for (CDrawableObj* pObject : pSlides->GetPage(kGeometrySlide)->GetObjects())
            if (auto* pBoard = dynamic_cast<CPgCollect*>(pObject))
                m_pBoard = pBoard;
        ASSERT_NE(m_pBoard, nullptr);
        for (CPgBase* pHandle : m_pBoard->GetObjects())
            if (auto* pMark = dynamic_cast<CPgMarkIF*>(pHandle->GetImpl()); pMark != nullptr && pMark->GetTextObject() != nullptr)
                m_pMark = pMark;
        ASSERT_NE(m_pMark, nullptr);
        ASSERT_EQ(LabelText(), std::u16string(kSampleMidLineLabel));
        m_pJournal = GetUndoRedo(m_pDoc);
        ASSERT_NE(m_pJournal, nullptr);
    }

    // A press at the document point, the button held over four steps to the point moved by the
    // pixels, and a release there.
    void DragFrom(POINT ptLogical, SIZE szPixels)
    {
        POINT ptFrom = ptLogical;
        m_pView->LogicalToDevicePoints(&ptFrom, 1);
        m_pView->PageToClientPoints(&ptFrom, 1);
        ::ClientToScreen(m_pView->GetSafeHwnd(), &ptFrom);
        DragOnScreen(ptFrom, szPixels);
    }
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
    // The messages waiting, each offered to the windows' own translation first, as the program's
    // message loop does: so Ctrl+Z and Ctrl+Y reach the menu commands.
    static void Pump()
    {
        MSG msg;
        for (int i = 0; i < 100000 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
            if (AfxPreTranslateMessage(&msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    // A press and release of the left button at a document point of the view's page.
    void ClickAt(POINT ptLogical)
    {
        // Each click stands alone: none joins the one before into a double click.
        LumoraResetInputState();
        m_pView->LogicalToDevicePoints(&ptLogical, 1);
        m_pView->PageToClientPoints(&ptLogical, 1);
        ::ClientToScreen(m_pView->GetSafeHwnd(), &ptLogical);
        LumoraInjectMouseMove(ptLogical.x, ptLogical.y);
        Pump();
        LumoraInjectMouseButton(VK_LBUTTON, TRUE, ptLogical.x, ptLogical.y);
        Pump();
        LumoraInjectMouseButton(VK_LBUTTON, FALSE, ptLogical.x, ptLogical.y);
        Pump();
    }
    void Key(UINT nVirtKey, UINT nModifier = 0)
    {
        if (nModifier != 0)
            LumoraInjectKey(nModifier, TRUE);
        LumoraInjectKey(nVirtKey, TRUE);
        LumoraInjectKey(nVirtKey, FALSE);
        if (nModifier != 0)
            LumoraInjectKey(nModifier, FALSE);
        Pump();
    }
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
    Key(VK_BACK);
    EXPECT_EQ(LabelText(), strBackspaced) << "Backspace removes the y";
    EXPECT_EQ(Caret(), nStart + 1);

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
    Key('Z', VK_CONTROL);
    EXPECT_FALSE(pText->GetFontAt(0)->IsBold()) << "Ctrl+Z takes the bold back";
    m_pDoc->OnCloseDocument();
}

// A label dragged away and typed into again shows its caret in its text at the new place.
TEST_F(GeometryBoardEditing, ALabelDraggedAwayTakesItsCaretAlong)
{
    ASSERT_NO_FATAL_FAILURE(OpenGeometrySlide());
    ClickIntoTheLabel();
    const RECT rcBefore = m_pMark->BoundRect();
    // The label's frame, two pixels left of its rectangle, drags it.
    POINT ptFrom = {rcBefore.left, (rcBefore.top + rcBefore.bottom) / 2};
    m_pView->LogicalToDevicePoints(&ptFrom, 1);
    m_pView->PageToClientPoints(&ptFrom, 1);
    ::ClientToScreen(m_pView->GetSafeHwnd(), &ptFrom);
    ptFrom.x -= 2;
    DragOnScreen(ptFrom, SIZE{40, 30});
    const RECT rcAfter = m_pMark->BoundRect();
    ASSERT_GT(rcAfter.left - rcBefore.left, 200) << "the label was dragged";
    EXPECT_FALSE(m_pMark->IsTextEditing()) << "a moved label is not being typed into";
    const auto expectCaretInText = [&](const char* pszWhen) {
        const POINT pt = CCaret::Shared().pt;
        const RECT rcText = m_pMark->GetTextObject()->GetBoundsRect();
        EXPECT_TRUE(pt.x >= rcText.left && pt.x <= rcText.right && pt.y >= rcText.top && pt.y <= rcText.bottom)
            << "the caret (" << pt.x << ", " << pt.y << ") stands in the label's text " << pszWhen;
    };
    expectCaretInText("after the drag");

    // Still the board's one selected element, the label takes the typing at once.
    ASSERT_EQ(m_pBoard->GetEditedMark(), m_pMark);
    const std::u16string strBefore = LabelText();
    Type(u"z");
    EXPECT_EQ(LabelText().size(), strBefore.size() + 1);
    EXPECT_TRUE(m_pMark->IsTextEditing());
    expectCaretInText("after the typing");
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

} // namespace geometry_board_editing_test
