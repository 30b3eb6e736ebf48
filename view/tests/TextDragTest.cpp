// Dragging selected text with the selection tool: moves and copies within one text and between
// two texts, drops that change nothing, the caret bar, Escape and undo.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ObjCreate.h"
#include "platform/base/Archive.h"
#include "framework/ObselMemFile.h"
#include "platform/base/MemFile.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"
#include "platform/ui/WindowDC.h"
#include "slides/PageInfo.h"
#include "text/TextEditObj.h"
#include "text/TextRectObj.h"
#include "text/TextState.h"
#include "view/SelectTool.h"
#include "view/tests/JournalledPageFixture.h"

namespace text_drag_test {

constexpr UINT kNoKeys = 0;
constexpr UINT kCtrl = kMouseFlagCtrl;
constexpr UINT kEscape = 27;

} // namespace text_drag_test

using namespace text_drag_test;

// Holds two texts on page 0, "Hello world" above and "abc" below. A test highlights a range with
// SelectRange, aims with AtChar and drives the tool with Press, MoveTo and Release, all in
// document units. It then compares the characters through Chars, the saved bytes through Record
// and the number of steps through the journal's undo index.
class TextDragTest : public qlview_test::JournalledPageTest {
protected:
    void SetUp() override
    {
        JournalledPageTest::SetUp();
        m_pFirst = AddFrame(RECT{200, 200, 6000, 1200}, u"Hello world");
        m_pSecond = AddFrame(RECT{200, 3000, 6000, 4000}, u"abc");
        // A fatal failure during SetUp makes the framework skip the test body, so the tests can
        // use both frames without checking them.
        ASSERT_NE(m_pFirst, nullptr);
        ASSERT_NE(m_pSecond, nullptr);
    }

    // Returns null when the frame cannot be created. Otherwise the text goes in with the first
    // entry of the text's own font and colour lists, and the frame joins the view's page container
    // before its final layout.
    CTextRectObj* AddFrame(RECT rc, const std::u16string& strText)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = m_pDoc;
        create.wTypeId = kTypeIdTextFrame;
        auto* pFrame = static_cast<CTextRectObj*>(CreateDrawableObject(m_pDoc, &create));
        if (pFrame == nullptr)
            return nullptr;
        pFrame->SetBounds(rc.left, rc.top, rc.right, rc.bottom);
        CTextEditObj* pText = pFrame->GetInnerText();
        TEXTINSERTATTR attr;
        attr.nLatinFont = pText->GetLatinFontList()->GetValueAt(0);
        attr.nAsianFont = pText->GetAsianFontList()->GetValueAt(0);
        attr.nColor = pText->GetColorList().GetValueAt(0);
        const int nRow = pText->InsertWithAttributes(0, 0, strText.data(), static_cast<int>(strText.size()), attr);
        // A negative row from the insertion is replaced by 0 before it is passed on.
        pText->Relayout(nRow < 0 ? 0 : nRow);
        pFrame->SetPageIndex(0);
        AddObjectToContainer(m_pView->GetPageContainer(), pFrame);
        // A frame on a page fits its text, as after a load.
        pFrame->Relayout(TRUE);
        return pFrame;
    }

    CSelectTool* Tool() { return m_pView->GetSelectTool(); }
    static CTextEditObj* TextOf(CTextRectObj* pFrame) { return pFrame->GetInnerText(); }
    // The characters without the final paragraph mark.
    static std::u16string Chars(CTextRectObj* pFrame)
    {
        CTextEditObj* pText = TextOf(pFrame);
        return std::u16string(pText->GetText()->GetData(), static_cast<size_t>(pText->GetLength() - 1));
    }
    // Saves the text through its own Save and returns the bytes, so that a comparison covers
    // whatever is stored with the text and not just its characters.
    static std::vector<BYTE> Record(CTextRectObj* pFrame)
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            EXPECT_TRUE(TextOf(pFrame)->Save(ar));
            // Closing writes out what the archive still buffers; the file length taken below would
            // otherwise be short.
            ar.Close();
        }
        std::vector<BYTE> arr(static_cast<size_t>(file.GetLength()));
        // Storing leaves the file position at the end, so a read without this rewind would return
        // nothing.
        file.SeekToBegin();
        file.Read(arr.data(), static_cast<UINT>(arr.size()));
        return arr;
    }

    // Selects the frame for editing with [nStart, nEnd) of its text highlighted.
    CTextState* SelectRange(CTextRectObj* pFrame, int nStart, int nEnd)
    {
        // Select is the fallback when the frame is still not selected after SelectOnly. Editing is
        // switched on before the caret is touched.
        Tool()->SelectOnly(pFrame);
        if (!Tool()->IsSelected(pFrame))
            Tool()->Select(pFrame);
        pFrame->SetEditing(TRUE);
        CTextEditObj* pText = TextOf(pFrame);
        // The first call sets the fixed end of the range and the second stretches it to nEnd.
        // Equal values, as in SelectRange(pBroken, 0, 0), leave an empty range.
        pText->MoveCaretTo(nStart, FALSE, 0);
        pText->ExtendSelectionTo(nEnd, FALSE, 0);
        return pText->GetTextState();
    }
    // The middle of the caret's height before the character, a little to its right, in
    // document units.
    static POINT AtChar(CTextRectObj* pFrame, int nPos)
    {
        const RECT rc = TextOf(pFrame)->GetCaretRect(nPos, FALSE, -1);
        // A caret rectangle with left 500, top 300 and bottom 420 gives the point (504, 360). The
        // small step to the right keeps the point on the side of the character that follows nPos.
        return POINT{rc.left + 4, (rc.top + rc.bottom) / 2};
    }
    // The tool's mouse handlers are given device coordinates, so Press, MoveTo and Release convert
    // here. The point is taken by value and the caller's copy stays in document units.
    POINT Device(POINT pt)
    {
        m_pView->LogicalToDevicePoints(&pt, 1);
        return pt;
    }
    void Press(POINT ptFrom, UINT nFlags)
    {
        const POINT d = Device(ptFrom);
        Tool()->OnLButtonDown(nFlags, d.x, d.y);
    }
    void MoveTo(POINT ptTo, UINT nFlags)
    {
        const POINT d = Device(ptTo);
        Tool()->OnMouseMove(nFlags, d.x, d.y);
    }
    void Release(POINT ptTo, UINT nFlags)
    {
        const POINT d = Device(ptTo);
        Tool()->OnLButtonUp(nFlags, d.x, d.y);
    }
    // Passes through a point 30 units to the right of the target before reaching it, so the tool
    // sees two moves and has to replace the first drop position with the second. The same flags go
    // with all four events.
    void Drag(POINT ptFrom, POINT ptTo, UINT nFlags)
    {
        Press(ptFrom, nFlags);
        MoveTo(POINT{ptTo.x + 30, ptTo.y}, nFlags);
        MoveTo(ptTo, nFlags);
        Release(ptTo, nFlags);
    }
    // A failed ASSERT in here leaves only this helper; the calling test carries on with its next
    // line.
    static void ExpectSelected(CTextRectObj* pFrame, int nStart, int nLength)
    {
        int nSelStart = -1;
        int nSelLength = -1;
        CTextState* pState = TextOf(pFrame)->GetTextState();
        ASSERT_NE(pState, nullptr);
        ASSERT_TRUE(pState->GetSelection(&nSelStart, &nSelLength));
        EXPECT_EQ(nSelStart, nStart);
        EXPECT_EQ(nSelLength, nLength);
    }

    // Plain pointers to frames that AddFrame has put into the page container; the fixture deletes
    // neither.
    CTextRectObj* m_pFirst = nullptr;
    CTextRectObj* m_pSecond = nullptr;
};

// Character 2 lies inside the highlight [0, 5) and character 8 outside it. The mode is read
// between press and release, while the button is still down. The range is selected again for the
// second half because the first click may have changed it.
TEST_F(TextDragTest, APressInTheHighlightStartsATextDragAndOneOutsideDoesNot)
{
    SelectRange(m_pFirst, 0, 5);
    Press(AtChar(m_pFirst, 2), kNoKeys);
    EXPECT_EQ(Tool()->GetMouseMode(), kMouseModeTextDrag);
    Release(AtChar(m_pFirst, 2), kNoKeys);

    SelectRange(m_pFirst, 0, 5);
    Press(AtChar(m_pFirst, 8), kNoKeys);
    EXPECT_NE(Tool()->GetMouseMode(), kMouseModeTextDrag);
    Release(AtChar(m_pFirst, 8), kNoKeys);
}

TEST_F(TextDragTest, DropsWithinOneTextMoveOrCopyTheRangeAndSelectIt)
{
    // nDrop counts in the text as it was before the drop, nSelectedStart in the text after it.
    struct DropCase {
        const char* pszName;
        int nStart;
        int nEnd;
        int nDrop;
        UINT nFlags;
        const char16_t* pszExpected;
        int nSelectedStart;
    };
    // In the first case the six characters "Hello " leave from in front of position 11, so they
    // land at 11 - 6 = 5 and are selected there. A copy removes nothing and keeps its position:
    // "Hello" dropped at 2 splits the word into "He" and "llo", giving "HeHellollo world".
    static const DropCase kCases[] = {
        {"move after the range", 0, 6, 11, kNoKeys, u"worldHello ", 5},
        {"move before the range", 6, 11, 0, kNoKeys, u"worldHello ", 0},
        {"copy after the range", 0, 5, 11, kCtrl, u"Hello worldHello", 11},
        {"copy into the range itself", 0, 5, 2, kCtrl, u"HeHellollo world", 2},
    };
    // The undo at the end of each pass brings back "Hello world", which the next case relies on.
    for (const DropCase& c : kCases) {
        SCOPED_TRACE(c.pszName);
        const std::vector<BYTE> arrBefore = Record(m_pFirst);
        const int nUndoBefore = m_pJournal->GetUndoIndex();
        SelectRange(m_pFirst, c.nStart, c.nEnd);
        const POINT ptDrop = AtChar(m_pFirst, c.nDrop);
        // The press is one character into the range, so it falls inside the highlight and starts a
        // drag.
        Drag(AtChar(m_pFirst, c.nStart + 1), ptDrop, c.nFlags);
        EXPECT_EQ(Chars(m_pFirst), std::u16string(c.pszExpected));
        ASSERT_EQ(Tool()->GetSelectedCount(), 1);
        EXPECT_EQ(Tool()->GetPrimary(), m_pFirst);
        ExpectSelected(m_pFirst, c.nSelectedStart, c.nEnd - c.nStart);
        EXPECT_TRUE(m_pDoc->IsModified());

        m_pJournal->Undo();
        EXPECT_EQ(m_pJournal->GetUndoIndex(), nUndoBefore) << "one undo step per drop";
        EXPECT_EQ(Chars(m_pFirst), u"Hello world");
        EXPECT_EQ(Record(m_pFirst), arrBefore);
    }
}

// Taking [6, 11) out leaves "Hello ", and putting "world" at position 1 of "abc" gives "aworldbc".
// The removal and the insertion touch different texts, yet one Undo has to restore both and one
// Redo has to repeat both.
TEST_F(TextDragTest, AMoveBetweenTwoTextsIsUndoneInOneStepByteForByte)
{
    const std::vector<BYTE> arrFirst = Record(m_pFirst);
    const std::vector<BYTE> arrSecond = Record(m_pSecond);
    SelectRange(m_pFirst, 6, 11);
    Drag(AtChar(m_pFirst, 7), AtChar(m_pSecond, 1), kNoKeys);
    EXPECT_EQ(Chars(m_pFirst), u"Hello ");
    EXPECT_EQ(Chars(m_pSecond), u"aworldbc");
    ASSERT_EQ(Tool()->GetSelectedCount(), 1);
    EXPECT_EQ(Tool()->GetPrimary(), m_pSecond) << "the text that took the drop is selected";
    ExpectSelected(m_pSecond, 1, 5);

    m_pJournal->Undo();
    EXPECT_EQ(Record(m_pFirst), arrFirst);
    EXPECT_EQ(Record(m_pSecond), arrSecond);
    m_pJournal->Redo();
    EXPECT_EQ(Chars(m_pFirst), u"Hello ");
    EXPECT_EQ(Chars(m_pSecond), u"aworldbc");
}

// Position 3 is the end of "abc", so this also covers a drop behind the last character.
TEST_F(TextDragTest, ACtrlDropIntoAnotherTextLeavesTheSource)
{
    SelectRange(m_pFirst, 0, 5);
    Drag(AtChar(m_pFirst, 1), AtChar(m_pSecond, 3), kCtrl);
    EXPECT_EQ(Chars(m_pFirst), u"Hello world");
    EXPECT_EQ(Chars(m_pSecond), u"abcHello");
}

// Position 3 lies within the dragged range [0, 5), so a plain move has nowhere to go. The journal
// gains no step, the highlight goes and the caret stands at the drop position. With Ctrl held, the
// same kind of drop does insert a copy.
TEST_F(TextDragTest, ADropOnTheDraggedRangeMovesNothingAndPlacesTheCaret)
{
    SelectRange(m_pFirst, 0, 5);
    const int nUndoBefore = m_pJournal->GetUndoIndex();
    Drag(AtChar(m_pFirst, 1), AtChar(m_pFirst, 3), kNoKeys);
    EXPECT_EQ(Chars(m_pFirst), u"Hello world");
    EXPECT_EQ(m_pJournal->GetUndoIndex(), nUndoBefore);
    CTextState* pState = TextOf(m_pFirst)->GetTextState();
    ASSERT_NE(pState, nullptr);
    EXPECT_FALSE(pState->HasSelection());
    // Only the magnitude of the caret index is compared, as its sign does not matter here.
    EXPECT_EQ(std::abs(pState->GetCaretIndex()), 3);
}

TEST_F(TextDragTest, TheCaretBarMarksTheDropAndEscapeTakesItAwayWithNothingMoved)
{
    SelectRange(m_pFirst, 0, 5);
    const POINT ptDrop = AtChar(m_pSecond, 2);
    const RECT rcCaret = TextOf(m_pSecond)->GetCaretRect(2, FALSE, -1);
    // The bar is looked for at the caret's own left edge, without the offset AtChar adds. The
    // point goes from document units to device and then to client coordinates, because the window
    // DC reads pixels in the latter.
    POINT ptBar = {rcCaret.left, (rcCaret.top + rcCaret.bottom) / 2};
    m_pView->LogicalToDevicePoints(&ptBar, 1);
    m_pView->PageToClientPoints(&ptBar, 1);
    CClientDC dc(m_pView);
    // Taken before the press, as the reference for both the inverted and the restored pixel.
    const COLORREF crBefore = dc.GetPixel(ptBar);

    Press(AtChar(m_pFirst, 1), kNoKeys);
    MoveTo(ptDrop, kNoKeys);
    EXPECT_EQ(Tool()->GetDropText(), TextOf(m_pSecond));
    EXPECT_EQ(Tool()->GetDropPosition(), 2);
    // Inverting is an XOR with white, so a white pixel turns black and a second XOR at the same
    // place restores it.
    EXPECT_EQ(dc.GetPixel(ptBar), crBefore ^ 0xFFFFFF) << "the bar inverts the window's pixels";

    EXPECT_EQ(Tool()->OnKeyDown(kEscape, 1, 0), 1);
    EXPECT_EQ(dc.GetPixel(ptBar), crBefore);
    EXPECT_EQ(Tool()->GetDropText(), nullptr);
    // The button comes up only after Escape, to show that the release no longer drops anything.
    Release(ptDrop, kNoKeys);
    EXPECT_EQ(Chars(m_pFirst), u"Hello world");
    EXPECT_EQ(Chars(m_pSecond), u"abc");
}

TEST_F(TextDragTest, ADropOutsideEveryTextIsAClick)
{
    SelectRange(m_pFirst, 0, 5);
    const int nUndoBefore = m_pJournal->GetUndoIndex();
    // The point lies below the bounds given to both frames, which end at 1200 and 4000.
    Drag(AtChar(m_pFirst, 1), POINT{3000, 6000}, kNoKeys);
    EXPECT_EQ(Chars(m_pFirst), u"Hello world");
    EXPECT_EQ(m_pJournal->GetUndoIndex(), nUndoBefore);
    EXPECT_EQ(Tool()->GetSelectedCount(), 0) << "the click on empty page drops the selection";
}

// The text holds "a", "b", the page break and the final paragraph mark, so nEnd is 4 - 1 = 3, the
// place behind the break. The drop position expected there is 2, between "b" and the break.
TEST_F(TextDragTest, AtTheCaretAfterAPageBreakTheDropLandsBeforeTheBreak)
{
    CTextRectObj* pBroken = AddFrame(RECT{200, 5000, 6000, 7000}, u"ab\x0C");
    ASSERT_NE(pBroken, nullptr);
    SelectRange(pBroken, 0, 0);
    TextOf(pBroken)->MoveCaretToEnd();
    const int nEnd = TextOf(pBroken)->GetLength() - 1;
    ASSERT_EQ(std::abs(TextOf(pBroken)->GetTextState()->GetCaretIndex()), nEnd);
    CDrawableObj* pTarget = nullptr;
    const POINT pt = AtChar(pBroken, nEnd);
    // Asks the tool directly, in document units and with no drag under way; the text that was hit
    // comes back through the last argument.
    EXPECT_EQ(Tool()->DropPositionAt(pt.x, pt.y, &pTarget), nEnd - 1);
    EXPECT_EQ(pTarget, TextOf(pBroken));
}

TEST_F(TextDragTest, ACopyRecordsTheInsertionAsKindThreeWithPageTargetPositionAndLength)
{
    SelectRange(m_pFirst, 0, 5);
    Drag(AtChar(m_pFirst, 1), AtChar(m_pSecond, 3), kCtrl);
    ASSERT_EQ(Chars(m_pSecond), u"abcHello");
    // The entry ends with the record's five values: nothing was removed, so no fragment follows.
    CObselMemFile* pStream = m_pJournal->GetCurrentStream();
    const ULONGLONG nEnd = pStream->GetPosition();
    // The position is unsigned, so without this check a shorter stream would make the subtraction
    // below wrap to a huge offset.
    ASSERT_GE(nEnd, 5 * sizeof(LONG));
    LONG arrValues[5] = {};
    // Steps back over five LONGs, 20 bytes, from the end of the entry. Reading them brings the
    // stream to nEnd again, where it stood before.
    pStream->SeekTo(nEnd - sizeof(arrValues));
    ASSERT_EQ(pStream->Read(arrValues, sizeof(arrValues)), sizeof(arrValues));
    const LONG arrExpected[5] = {0, TextOf(m_pSecond)->GetObjectId(), 3, 0, 5};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(arrValues[i], arrExpected[i]) << i;
}

// Sends injected mouse and key events through the message queue instead of calling the tool, so
// the Ctrl state has to reach the drop by way of the view.
TEST_F(TextDragTest, ADragThroughTheViewsInputWithCtrlHeldCopies)
{
    SelectRange(m_pFirst, 0, 5);
    // Injected mouse events take screen coordinates, hence the chain from document units through
    // device and client coordinates to the screen.
    const auto screen = [this](POINT ptLogical) {
        POINT pt = Device(ptLogical);
        m_pView->PageToClientPoints(&pt, 1);
        ::ClientToScreen(m_pView->GetSafeHwnd(), &pt);
        return pt;
    };
    const POINT ptFrom = screen(AtChar(m_pFirst, 1));
    const POINT ptTo = screen(AtChar(m_pSecond, 0));
    LumoraInjectMouseMove(ptFrom.x, ptFrom.y);
    CHeadlessHost::Get().PumpMessages();
    // Ctrl goes down before the button and comes up only after the button's release has been
    // pumped, so it is held for the whole drag.
    LumoraInjectKey(VK_CONTROL, TRUE);
    LumoraInjectMouseButton(VK_LBUTTON, TRUE, ptFrom.x, ptFrom.y);
    CHeadlessHost::Get().PumpMessages();
    for (POINT pt : {POINT{ptTo.x + 6, ptTo.y}, ptTo}) {
        LumoraInjectMouseMove(pt.x, pt.y);
        CHeadlessHost::Get().PumpMessages();
    }
    LumoraInjectMouseButton(VK_LBUTTON, FALSE, ptTo.x, ptTo.y);
    CHeadlessHost::Get().PumpMessages();
    LumoraInjectKey(VK_CONTROL, FALSE);
    CHeadlessHost::Get().PumpMessages();
    EXPECT_EQ(Chars(m_pFirst), u"Hello world");
    EXPECT_EQ(Chars(m_pSecond), u"Helloabc");
}

// The undo arrives between the last move and the release. It must end the drag and clear the drop
// target, so that the late button release finds no drag to complete and both texts keep their
// characters.
TEST_F(TextDragTest, AnUndoDuringTheDragEndsItAndTheReleaseMovesNothing)
{
    SelectRange(m_pFirst, 0, 5);
    const POINT ptDrop = AtChar(m_pSecond, 2);
    Press(AtChar(m_pFirst, 1), kNoKeys);
    MoveTo(ptDrop, kNoKeys);
    ASSERT_EQ(Tool()->GetDropText(), TextOf(m_pSecond));
    m_pView->OnEditUndo();
    EXPECT_EQ(Tool()->GetDropText(), nullptr) << "the drop target is let go before the texts change";
    EXPECT_NE(Tool()->GetMouseMode(), kMouseModeTextDrag);
    Release(ptDrop, kNoKeys);
    EXPECT_EQ(Chars(m_pFirst), u"Hello world");
    EXPECT_EQ(Chars(m_pSecond), u"abc");
}
