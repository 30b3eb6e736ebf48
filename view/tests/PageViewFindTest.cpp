// The editing view's find and replace over the text frames of a three-slide document.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "text/TextRectObj.h"
#include "text/TextState.h"
#include "view/FindReplaceRequest.h"
#include "view/tests/JournalledPageFixture.h"

namespace page_view_find_test {

using qlview_test::JournalledPageTest;

// Runs find and replace on the editing view and checks the texts, the selection, the current slide
// and the undo journal. Each test fills a request record and passes it to the view, which writes
// the match position and the replacement count back into it. A search goes on from a valid
// position in the record, and otherwise from the selected text or the current slide. That is why
// some tests reuse one record and others build a new one for each press.
std::u16string TextOf(CTextRectObj* pFrame)
{
    CTextEditObj* pText = pFrame->GetInnerText();
    return std::u16string(pText->GetText()->GetData(), static_cast<size_t>(pText->GetLength() - 1));
}

// Gives an empty string when the frame has no text state or no selection, so a test can compare
// the result without checking for either first.
std::u16string SelectedText(CTextRectObj* pFrame)
{
    CTextEditObj* pText = pFrame->GetInnerText();
    int nStart = 0;
    int nLength = 0;
    if (pText->GetTextState() == nullptr || !pText->GetTextState()->GetSelection(&nStart, &nLength))
        return u"";
    return std::u16string(pText->GetText()->GetData() + nStart, static_cast<size_t>(nLength));
}

FINDREPLACEREQUEST MakeRequest(const std::u16string& strFind, int nFlags, const std::u16string& strReplace = u"")
{
    // The zeroed record matters in two ways. It marks the match position as invalid, so the search
    // starts from the selection, and it ends shorter texts, since copy writes no terminator.
    FINDREPLACEREQUEST request{};
    strFind.copy(request.szFind, kFindTextMaxChars);
    strReplace.copy(request.szReplace, kFindTextMaxChars);
    request.nFlags = nFlags;
    return request;
}

// The direction is a flag of its own, and leaving out kFindForward searches backwards. A request
// with neither kFindFind nor kFindReplaceAll is a single replace.
constexpr int kFindNext = kFindFind | kFindForward;
constexpr int kFindPrevious = kFindFind;
constexpr int kReplace = kFindForward;
constexpr int kReplaceAll = kFindReplaceAll | kFindForward;

// Slide 1 "xx ab AB", slide 2 "AB only", slide 3 "last ab".
class PageViewFindTest : public JournalledPageTest {
protected:
    void SetUp() override
    {
        JournalledPageTest::SetUp();
        Slides()->InsertEmptyPage(0);
        Slides()->InsertEmptyPage(1);
        // The base fixture starts with one slide, and the two inserted above bring it to three.
        // AddFrame needs slides 0 to 2 to be there.
        ASSERT_EQ(Slides()->GetPageCount(), 3);
        m_arrFrames[0] = AddFrame(0, u"xx ab AB");
        m_arrFrames[1] = AddFrame(1, u"AB only");
        m_arrFrames[2] = AddFrame(2, u"last ab");
        m_pView->UpdateScrollLayout();
    }

    CTextRectObj* AddFrame(int nPage, const std::u16string& strText, WORD wTypeId = kTypeIdTextFrame)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = m_pDoc;
        create.wTypeId = wTypeId;
        auto* pFrame = dynamic_cast<CTextRectObj*>(CreateDrawableObject(m_pDoc, &create));
        // This is an EXPECT because an ASSERT returns without a value, which does not compile in a
        // function that returns a pointer. The null check below therefore ends the function by
        // hand.
        EXPECT_NE(pFrame, nullptr);
        if (pFrame == nullptr)
            return nullptr;
        pFrame->SetPageIndex(nPage);
        pFrame->SetBounds(1000, 1000, 8000, 2500);
        EXPECT_TRUE(Slides()->InsertObject(pFrame));
        CTextEditObj* pText = pFrame->GetInnerText();
        EXPECT_NE(pText, nullptr);
        TEXTINSERTATTR attr;
        // The text ends with a character of its own, so GetLength() - 1 is the place just before
        // it. TextOf leaves out the same character. In an empty frame the length is 1 and the text
        // goes in at 0.
        const int nRow = pText->InsertWithAttributes(0, pText->GetLength() - 1, strText.data(),
                                                     static_cast<int>(strText.size()), attr);
        // A negative row from the insertion is no valid row to start from, so the layout then
        // begins at row 0.
        pText->Relayout(nRow < 0 ? 0 : nRow);
        return pFrame;
    }

    int Run(FINDREPLACEREQUEST& request) { return m_pView->FindReplace(&request); }
    CDrawableObj* Selected() const
    {
        // Gives null for several selected objects as well as for none, so comparing with a frame
        // also proves that it alone is selected.
        CSelectTool* pTool = m_pView->GetSelectTool();
        return pTool->GetSelectedCount() == 1 ? pTool->GetPrimary() : nullptr;
    }

    CTextRectObj* m_arrFrames[3] = {};
};

TEST_F(PageViewFindTest, FindNextWithMatchCaseWalksThePagesAndEndsWithNothing)
{
    FINDREPLACEREQUEST request = MakeRequest(u"ab", kFindNext | kFindMatchCase);
    EXPECT_EQ(Run(request), 1);
    EXPECT_EQ(Selected(), m_arrFrames[0]);
    EXPECT_EQ(Slides()->GetCurPageIndex(), 0);
    int nStart = 0;
    int nLength = 0;
    m_arrFrames[0]->GetInnerText()->GetTextState()->GetSelection(&nStart, &nLength);
    EXPECT_EQ(nStart, 3);
    EXPECT_EQ(nLength, 2);
    EXPECT_EQ(request.state.posMatch.bValid, 1);
    EXPECT_EQ(request.state.posMatch.nPageIndex, 0);
    // The end is exclusive: the match starts at 3 and is 2 long, so it ends at 5.
    EXPECT_EQ(request.state.posMatch.nEnd, 5);

    // Each press builds its request afresh: the search goes on from the selection.
    request = MakeRequest(u"ab", kFindNext | kFindMatchCase);
    EXPECT_EQ(Run(request), 1);
    EXPECT_EQ(Slides()->GetCurPageIndex(), 2) << "slide 2 holds \"AB\" only";
    int anHorz[2];
    int anVert[2];
    m_pView->GetPageScrollRange(2, anHorz, anVert);
    POINT ptScroll;
    m_pView->GetScrollPosition(&ptScroll);
    EXPECT_GE(ptScroll.y, anVert[0]) << "the view scrolled to the match's slide";
    // The larger of the two values is the upper bound, so the check also holds if the range's
    // second value is below its first.
    EXPECT_LE(ptScroll.y, std::max(anVert[0], anVert[1]));
    EXPECT_EQ(Selected(), m_arrFrames[2]);
    EXPECT_EQ(SelectedText(m_arrFrames[2]), u"ab");

    request = MakeRequest(u"ab", kFindNext | kFindMatchCase);
    // The search does not wrap round to slide 1 after the last match. It returns 0 and clears the
    // valid mark in the record.
    EXPECT_EQ(Run(request), 0);
    EXPECT_EQ(request.state.posMatch.bValid, 0);
    EXPECT_EQ(Selected(), m_arrFrames[2]) << "a failed search leaves the last match selected";
}

TEST_F(PageViewFindTest, WithoutMatchCaseEveryFormIsFoundAndFindPreviousGoesBack)
{
    FINDREPLACEREQUEST request = MakeRequest(u"ab", kFindNext);
    ASSERT_EQ(Run(request), 1);
    // The same record is passed again without a rebuild, so its position leads from the match at 3
    // to the one at 6, and then on to slide 2.
    ASSERT_EQ(Run(request), 1) << "a valid match position in the record continues the search";
    EXPECT_EQ(request.state.posMatch.nStart, 6);
    EXPECT_EQ(SelectedText(m_arrFrames[0]), u"AB");
    ASSERT_EQ(Run(request), 1);
    EXPECT_EQ(Selected(), m_arrFrames[1]);

    // A new record has no position, so the backward search starts from the selected match on slide
    // 2. It reaches 6 and then 3 on slide 1, and the next press finds nothing before that.
    request = MakeRequest(u"ab", kFindPrevious);
    EXPECT_EQ(Run(request), 1);
    EXPECT_EQ(Selected(), m_arrFrames[0]);
    EXPECT_EQ(request.state.posMatch.nStart, 6);
    request = MakeRequest(u"ab", kFindPrevious);
    EXPECT_EQ(Run(request), 1);
    EXPECT_EQ(request.state.posMatch.nStart, 3);
    request = MakeRequest(u"ab", kFindPrevious);
    EXPECT_EQ(Run(request), 0);
}

TEST_F(PageViewFindTest, ReplaceAllChangesEveryMatchInOneUndoStep)
{
    CTextRectObj* pNote = AddFrame(1, u"note: ab", kTypeIdNoteText);
    ASSERT_NE(pNote, nullptr);
    FINDREPLACEREQUEST request = MakeRequest(u"ab", kReplaceAll, u"xyz");
    // Two matches on slide 1, one in slide 2's frame, one in its note and one on slide 3 make
    // five. The replacement is a character longer than the match, so the second match on slide 1
    // moves from 6 to 7 once the first is replaced.
    EXPECT_EQ(Run(request), 5);
    EXPECT_EQ(TextOf(m_arrFrames[0]), u"xx xyz xyz");
    EXPECT_EQ(TextOf(m_arrFrames[1]), u"xyz only");
    EXPECT_EQ(TextOf(pNote), u"note: xyz") << "notes are texts of their slide";
    EXPECT_EQ(TextOf(m_arrFrames[2]), u"last xyz");
    EXPECT_TRUE(m_pDoc->IsModified());

    ASSERT_TRUE(m_pJournal->CanUndo());
    m_pJournal->Undo();
    EXPECT_EQ(TextOf(m_arrFrames[0]), u"xx ab AB");
    EXPECT_EQ(TextOf(m_arrFrames[1]), u"AB only");
    EXPECT_EQ(TextOf(pNote), u"note: ab");
    EXPECT_EQ(TextOf(m_arrFrames[2]), u"last ab");
    // The frames added during setup leave no undo step of their own, or this check would still
    // find one.
    EXPECT_FALSE(m_pJournal->CanUndo()) << "the replacements formed a single step";

    ASSERT_TRUE(m_pJournal->CanRedo());
    m_pJournal->Redo();
    EXPECT_EQ(TextOf(m_arrFrames[0]), u"xx xyz xyz");
    EXPECT_EQ(TextOf(pNote), u"note: xyz");
    EXPECT_EQ(TextOf(m_arrFrames[2]), u"last xyz");
}

TEST_F(PageViewFindTest, ReplaceChangesTheSelectedMatchAloneAndSelectsTheNext)
{
    FINDREPLACEREQUEST request = MakeRequest(u"ab", kReplace | kFindMatchCase, u"Q");
    // The first press only finds: nothing is selected yet.
    EXPECT_EQ(Run(request), 1);
    // For a replace, the return value 1 can mean just that a match was found and selected. The
    // record's nReplaced tells whether any text was changed.
    EXPECT_EQ(request.state.nReplaced, 0);
    EXPECT_EQ(TextOf(m_arrFrames[0]), u"xx ab AB");

    request = MakeRequest(u"ab", kReplace | kFindMatchCase, u"Q");
    EXPECT_EQ(Run(request), 1);
    EXPECT_EQ(request.state.nReplaced, 1);
    EXPECT_EQ(TextOf(m_arrFrames[0]), u"xx Q AB");
    // With case respected, the "AB" on slides 1 and 2 does not count, so the next match is the one
    // on slide 3.
    EXPECT_EQ(Selected(), m_arrFrames[2]);
    EXPECT_EQ(SelectedText(m_arrFrames[2]), u"ab");

    m_pJournal->Undo();
    EXPECT_EQ(TextOf(m_arrFrames[0]), u"xx ab AB");

    // An empty replacement deletes the match.
    m_pView->GetSelectTool()->DeselectAll();
    // With nothing selected and a new record, the search starts on the current slide. Setting it
    // to slide 3 leads straight to that slide's only match.
    Slides()->SetCurPageIndex(2);
    FINDREPLACEREQUEST find = MakeRequest(u"ab", kFindNext | kFindMatchCase);
    ASSERT_EQ(Run(find), 1);
    FINDREPLACEREQUEST erase = MakeRequest(u"ab", kReplace | kFindMatchCase);
    // The result is 1 although no further match follows, because a replacement was made.
    EXPECT_EQ(Run(erase), 1);
    EXPECT_EQ(TextOf(m_arrFrames[2]), u"last ");
    EXPECT_EQ(erase.state.posMatch.bValid, 0) << "no match follows on the last slide";
}

TEST_F(PageViewFindTest, WidthFormsMatchUnlessTheyAreDistinguished)
{
    struct Case {
        const char16_t* pszFind;
        int nFlags;
        int nFound;
    };
    // The counts follow from the three slides. "AB" in any case occurs twice on slide 1 and once
    // on each of the others, which makes 4. With case respected, only the capitals on slides 1 and
    // 2 remain.
    const Case kCases[] = {
        {u"ＡＢ", 0, 4},
        {u"ＡＢ", kFindDistinguishWidth, 0},
        {u"ＡＢ", kFindMatchCase, 2},
        {u"AB", kFindDistinguishWidth | kFindMatchCase, 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.nFlags);
        // The case before leaves its last match selected, and the search would go on from there.
        // Clearing the selection and returning to slide 1 gives each case the same start.
        m_pView->GetSelectTool()->DeselectAll();
        Slides()->SetCurPageIndex(0);
        int nFound = 0;
        FINDREPLACEREQUEST request = MakeRequest(c.pszFind, kFindNext | c.nFlags);
        // The limit of 10 ends the loop if a search ever starts over from the beginning, so the
        // test fails and does not hang.
        while (Run(request) != 0 && nFound < 10)
            ++nFound;
        EXPECT_EQ(nFound, c.nFound);
    }
}

TEST_F(PageViewFindTest, WholeWordsSkipMatchesInsideWords)
{
    CTextRectObj* pFrame = AddFrame(2, u"abc ab_x ab.");
    FINDREPLACEREQUEST request = MakeRequest(u"ab", kReplaceAll | kFindWholeWord | kFindMatchCase, u"Z");
    // The new frame gives one match, since a full stop ends a word while "c" and the underscore do
    // not. Slides 1 and 3 give one each, and "AB" on slide 2 drops out because of its case.
    EXPECT_EQ(Run(request), 3);
    EXPECT_EQ(TextOf(pFrame), u"abc ab_x Z.");
    EXPECT_EQ(TextOf(m_arrFrames[0]), u"xx Z AB");
    EXPECT_EQ(TextOf(m_arrFrames[2]), u"last Z");
}

TEST_F(PageViewFindTest, AnEmptyFindTextSearchesNothing)
{
    FINDREPLACEREQUEST request = MakeRequest(u"", kReplaceAll, u"x");
    EXPECT_EQ(Run(request), 0);
    EXPECT_EQ(TextOf(m_arrFrames[0]), u"xx ab AB");
    // The empty search must not leave an empty undo step behind, even as a replace-all.
    EXPECT_FALSE(m_pJournal->CanUndo());
}

TEST_F(PageViewFindTest, AReplacementAfterTypingIsAnUndoStepOfItsOwn)
{
    FINDREPLACEREQUEST find = MakeRequest(u"ab", kFindNext | kFindMatchCase);
    ASSERT_EQ(Run(find), 1);
    CTextEditObj* pText = m_arrFrames[0]->GetInnerText();
    // The typed character replaces the selected "ab" and leaves a typing entry pending in the
    // journal, to which further changes could be added.
    pText->SendObjectMessage(kMsgTypeChar, u'Q', 1);
    ASSERT_EQ(TextOf(m_arrFrames[0]), u"xx Q AB");
    ASSERT_EQ(m_pJournal->GetPendingKind(), kUndoKindTyping) << "the typing entry is still open";

    FINDREPLACEREQUEST replace = MakeRequest(u"AB", kReplace | kFindMatchCase, u"cd");
    // Typing has taken the selection away, so this press only finds "AB". The next one replaces
    // it.
    ASSERT_EQ(Run(replace), 1);
    EXPECT_EQ(SelectedText(m_arrFrames[0]), u"AB");
    replace = MakeRequest(u"AB", kReplace | kFindMatchCase, u"cd");
    ASSERT_EQ(Run(replace), 1);
    EXPECT_EQ(TextOf(m_arrFrames[0]), u"xx Q cd");

    // The replacement must close the pending typing entry before it records its own change.
    // Otherwise this one undo would take back the typed "Q" as well.
    m_pJournal->Undo();
    EXPECT_EQ(TextOf(m_arrFrames[0]), u"xx Q AB");
    m_pJournal->Undo();
    EXPECT_EQ(TextOf(m_arrFrames[0]), u"xx ab AB");
}

} // namespace page_view_find_test
