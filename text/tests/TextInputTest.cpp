// Typing, deleting and formatting through the object messages, with the journal they write.

#include "text/tests/TextObjFixture.h"

#include "framework/EasyFile.h"
#include "text/FontInfo.h"
#include "text/ParaInfo.h"
#include "text/TextDocSite.h"
#include "text/TextMessages.h"
#include "text/TextState.h"

namespace text_obj_test {
namespace {

constexpr UINT kKeyBackspace = 8;
constexpr UINT kKeyEnter = 13;
constexpr UINT kKeyDelete = 46;

// Sends typing, keys and format requests to a text whose frame is being edited, and checks the
// characters together with the journal: how many steps an action adds, and whether undo brings
// back the same archive.
class TextInputTest : public TextObjTest {
protected:
    void SetUp() override
    {
        TextObjTest::SetUp();
        *GetTextDocSite()->GetCurrentFormat(nullptr) = TEXTCURRENTFORMAT{};
    }

    CTextEditObj* NewEditedText(const std::u16string& str)
    {
        CTextEditObj* pText = m_pDoc->NewText();
        pText->SetParent(&m_frame);
        SetText(pText, str);
        // Its frame is being edited, not selected as a whole: formats go to the caret.
        if (CTextState* pState = pText->GetTextState())
            pState->m_bActive = 1;
        return pText;
    }
    // Sends one message per UTF-16 unit, as separate key presses would, so the joining of letters
    // into one undo step is really put to the test.
    static void Type(CTextEditObj* pText, const std::u16string& str)
    {
        for (char16_t ch : str)
            pText->SendObjectMessage(kMsgTypeChar, ch, 0);
    }
    // The start, replaced and inserted counts of the open or last typing record.
    std::vector<LONG> TypingRecordCounts(CTextEditObj* pText)
    {
        // The counts are taken as the last three LONGs before the stream's write position. The
        // position is put back afterwards, because the journal goes on writing there and would
        // otherwise overwrite its own record.
        CObselMemFile* pStream = m_pDoc->Journal()->GetCurrentStream();
        const ULONGLONG nEnd = pStream->GetPosition();
        (void)pText;
        std::vector<LONG> counts(3);
        pStream->SeekTo(nEnd - 3 * sizeof(LONG));
        for (LONG& n : counts)
            pStream->Read(&n, sizeof(n));
        pStream->SeekTo(nEnd);
        return counts;
    }
};

TEST_F(TextInputTest, TypingOverTheWholeTextKeepsTheFinalMark)
{
    CTextEditObj* pText = NewEditedText(u"abc\rdef");
    // The selection covers both paragraphs, yet the final mark survives the replacement, since a
    // text ends with one.
    pText->SelectAll();
    Type(pText, u"x");
    EXPECT_EQ(TextOf(pText), u"x\r");
    EXPECT_EQ(pText->GetCaretPosition(), 1);
}

TEST_F(TextInputTest, TypingGrowsOneRecordThatUndoAndRedoReplay)
{
    CTextEditObj* pText = NewEditedText(u"ab");
    pText->MoveCaretTo(2, FALSE, 0);
    const int nUndoIndex = m_pDoc->Journal()->GetUndoIndex();
    Type(pText, u"xyz");
    EXPECT_EQ(TextOf(pText), u"abxyz\r");
    // Three letters make one step. Its record says start 2, nothing replaced, 3 inserted.
    EXPECT_EQ(m_pDoc->Journal()->GetUndoIndex(), nUndoIndex + 1);
    EXPECT_EQ(TypingRecordCounts(pText), (std::vector<LONG>{2, 0, 3}));
    const std::vector<BYTE> typed = ArchiveOf(pText);

    // Enter is a step of its own and also ends the typing record, so the "q" after it opens a
    // third step instead of growing the first.
    pText->OnKeyDown(kKeyEnter, 1, 0);
    EXPECT_EQ(m_pDoc->Journal()->GetUndoIndex(), nUndoIndex + 2);
    Type(pText, u"q");
    EXPECT_EQ(m_pDoc->Journal()->GetUndoIndex(), nUndoIndex + 3);
    EXPECT_EQ(TextOf(pText), u"abxyz\rq\r");

    // The first undo takes back "q" and the second the paragraph mark; the third then removes
    // "xyz" in one go.
    m_pDoc->Journal()->Undo();
    m_pDoc->Journal()->Undo();
    EXPECT_EQ(TextOf(pText), u"abxyz\r");
    m_pDoc->Journal()->Undo();
    EXPECT_EQ(TextOf(pText), u"ab\r");
    m_pDoc->Journal()->Redo();
    EXPECT_EQ(TextOf(pText), u"abxyz\r");
    // Comparing archives covers more than the characters: redo must restore whatever else the text
    // saves as well.
    EXPECT_EQ(ArchiveOf(pText), typed);
}

TEST_F(TextInputTest, DeleteAndBackspaceAtTheEdges)
{
    CTextEditObj* pText = NewEditedText(u"ab\rcd");
    // Position 5 is just before the final mark, which Delete must not remove.
    pText->MoveCaretTo(5, FALSE, 0);
    pText->OnKeyDown(kKeyDelete, 1, 0);
    EXPECT_EQ(TextOf(pText), u"ab\rcd\r");
    // At position 0 there is nothing before the caret to delete.
    pText->MoveCaretTo(0, TRUE, 0);
    pText->OnKeyDown(kKeyBackspace, 1, 0);
    EXPECT_EQ(TextOf(pText), u"ab\rcd\r");
    // Position 3 starts the second paragraph, so Backspace removes the mark at 2, joins the
    // paragraphs and leaves the caret at 2. The next one removes the "b".
    pText->MoveCaretTo(3, TRUE, 0);
    pText->OnKeyDown(kKeyBackspace, 1, 0);
    EXPECT_EQ(TextOf(pText), u"abcd\r");
    EXPECT_EQ(pText->GetCaretPosition(), 2);
    pText->OnKeyDown(kKeyBackspace, 1, 0);
    EXPECT_EQ(TextOf(pText), u"acd\r");
}

TEST_F(TextInputTest, BackspaceOnABulletRemovesItThenOutdentsThenJoins)
{
    CTextEditObj* pText = NewEditedText(u"one\rtwo");
    CParaInfo* pPara = pText->GetParaOfPosition(4);
    // Any index other than -1 means the paragraph has a bullet; 0 is enough here.
    pPara->m_nBulletIndex = 0;
    *pPara->GetFirstIndentPtr() = 720;
    *pPara->GetHangingIndentPtr() = 1440;
    pPara->SetTabInterval(720);
    pText->MoveCaretTo(4, TRUE, 0);
    const int nUndoIndex = m_pDoc->Journal()->GetUndoIndex();

    // First Backspace: the bullet goes, and the hanging indent drops from 1440 to the first-line
    // indent of 720. This is one undo step, and no character is deleted.
    pText->OnKeyDown(kKeyBackspace, 1, 0);
    pPara = pText->GetParaOfPosition(4);
    EXPECT_EQ(pPara->m_nBulletIndex, -1);
    EXPECT_EQ(pPara->GetHangingIndent(), 720);
    EXPECT_EQ(m_pDoc->Journal()->GetUndoIndex(), nUndoIndex + 1);

    // Second Backspace: both indents go back one tab interval, from 720 to 0, and the text is
    // still unchanged.
    pText->OnKeyDown(kKeyBackspace, 1, 0);
    EXPECT_EQ(pPara->GetFirstIndent(), 0);
    EXPECT_EQ(pPara->GetHangingIndent(), 0);
    EXPECT_EQ(TextOf(pText), u"one\rtwo\r");

    // Third Backspace: with no bullet or indent left, it deletes the mark before the caret.
    pText->OnKeyDown(kKeyBackspace, 1, 0);
    EXPECT_EQ(TextOf(pText), u"onetwo\r");

    // Each of the three stages is undone separately, back to the bullet and the indent of 1440.
    m_pDoc->Journal()->Undo();
    m_pDoc->Journal()->Undo();
    m_pDoc->Journal()->Undo();
    pPara = pText->GetParaOfPosition(4);
    EXPECT_EQ(TextOf(pText), u"one\rtwo\r");
    EXPECT_EQ(pPara->m_nBulletIndex, 0);
    EXPECT_EQ(pPara->GetHangingIndent(), 1440);
}

TEST_F(TextInputTest, OverwritingAMarkInsertsBeforeIt)
{
    CTextEditObj* pText = NewEditedText(u"ab\rcd");
    // The caret is in front of the mark at 2. Replacing the mark would join the paragraphs, so the
    // letter goes in before it; at 4 there is an ordinary letter, "c", and "y" replaces it.
    pText->MoveCaretTo(2, FALSE, 0);
    pText->SendObjectMessage(kMsgOverwriteChar, u'x', 0);
    EXPECT_EQ(TextOf(pText), u"abx\rcd\r");
    pText->MoveCaretTo(4, TRUE, 0);
    pText->SendObjectMessage(kMsgOverwriteChar, u'y', 0);
    EXPECT_EQ(TextOf(pText), u"abx\ryd\r");
    const std::u16string str = u"PQRS";
    pText->MoveCaretTo(4, TRUE, 0);
    // The message carries a pointer and a count, so the string has to live through the call. "P"
    // and "Q" replace "y" and "d"; "R" and "S" meet the final mark and are inserted before it.
    pText->SendObjectMessage(kMsgOverwriteString, reinterpret_cast<WPARAM>(str.data()), 4);
    EXPECT_EQ(TextOf(pText), u"abx\rPQRS\r");
}

TEST_F(TextInputTest, WordBoundariesKeepSpacesWithTheWordBefore)
{
    CTextEditObj* pText = NewEditedText(u"ab  cd)(ef");
    // The word "ab" takes the two spaces after it along, which makes the count 4.
    pText->SelectWordAt(1);
    int nStart = 0;
    int nCount = 0;
    ASSERT_TRUE(pText->GetTextState()->GetSelection(&nStart, &nCount));
    EXPECT_EQ(nStart, 0);
    EXPECT_EQ(nCount, 4);
    // Position 6 lies between "d" and ")", where a word ends; 7 lies between two punctuation
    // marks, which belong together.
    EXPECT_TRUE(pText->IsWordBoundary(6));
    EXPECT_FALSE(pText->IsWordBoundary(7));
}

TEST_F(TextInputTest, BoldWithOnlyACaretInsideAWordChangesNothing)
{
    CTextEditObj* pText = NewEditedText(u"word");
    pText->MoveCaretTo(2, FALSE, 0);
    const std::vector<BYTE> before = ArchiveOf(pText);
    const int nUndoIndex = m_pDoc->Journal()->GetUndoIndex();
    CFontInfo change;
    change.SetBold(TRUE);
    // With a caret inside a word there is nothing to format: the answer is 0, and neither the text
    // nor the journal may change.
    EXPECT_EQ(pText->SendObjectMessage(kMsgFontRequest, reinterpret_cast<WPARAM>(&change), kFontApplyBold), 0);
    EXPECT_EQ(ArchiveOf(pText), before);
    EXPECT_EQ(m_pDoc->Journal()->GetUndoIndex(), nUndoIndex);
}

TEST_F(TextInputTest, ALatinFaceLeavesIdeographsInAFaceThatCoversThemAndUndoes)
{
    CTextEditObj* pText = NewEditedText(u"ab日本");
    const std::vector<BYTE> before = ArchiveOf(pText);
    pText->MoveCaretTo(0, TRUE, 0);
    pText->ExtendSelectionTo(4, FALSE, 0);
    CFontInfo change;
    change.SetFaceName(u"DejaVu Sans");
    change.SetBold(TRUE);
    ASSERT_EQ(pText->SendObjectMessage(kMsgFontRequest, reinterpret_cast<WPARAM>(&change),
                                       kFontApplyFace | kFontApplyBold), 1);
    // The face goes to the Latin letters alone, but bold goes to both scripts, so the two parts of
    // one request are applied separately.
    const CFontInfo* pLatin = pText->GetFontAt(0);
    const CFontInfo* pIdeograph = pText->GetFontAt(2);
    EXPECT_EQ(std::u16string(pLatin->GetFaceName()), u"DejaVu Sans");
    EXPECT_NE(std::u16string(pIdeograph->GetFaceName()), u"DejaVu Sans");
    EXPECT_TRUE(pLatin->IsBold());
    EXPECT_TRUE(pIdeograph->IsBold());
    // Both scripts were changed by one request, so one undo must restore them both.
    m_pDoc->Journal()->Undo();
    EXPECT_EQ(ArchiveOf(pText), before);
}

} // namespace
} // namespace text_obj_test

namespace text_obj_test {
namespace {

TEST_F(TextInputTest, OneUndoRestoresFontRunsRequestedRunsAndBulletFonts)
{
    CTextEditObj* pText = NewEditedText(u"item\rnext");
    const int nFont = pText->GetLatinFontList()->GetValueAt(0);
    CParaInfo* pPara = pText->GetParaOfPosition(0);
    pPara->m_nBulletIndex = 0;
    // The bullet starts with the font of the text, so a bold request over the whole text has to
    // change the bullet's font index too.
    pPara->m_nBulletFontIndex = nFont;
    const std::vector<BYTE> before = ArchiveOf(pText);
    pText->SelectAll();
    CFontInfo change;
    change.SetBold(TRUE);
    ASSERT_EQ(pText->SendObjectMessage(kMsgFontRequest, reinterpret_cast<WPARAM>(&change), kFontApplyBold), 1);
    EXPECT_TRUE(pText->GetFontInfo(pText->GetParaOfPosition(0)->m_nBulletFontIndex)->IsBold());
    // Position 6 is in the second paragraph. It is checked in the list of Latin fonts and again
    // through the font in effect there, as these are looked up in different ways.
    EXPECT_TRUE(pText->GetFontInfo(pText->GetLatinFontList()->GetValueAt(6))->IsBold());
    EXPECT_TRUE(pText->GetFontAt(6)->IsBold());

    m_pDoc->Journal()->Undo();
    EXPECT_EQ(pText->GetParaOfPosition(0)->m_nBulletFontIndex, nFont);
    EXPECT_EQ(ArchiveOf(pText), before);
}

TEST_F(TextInputTest, TypingOnAnEmptyParagraphTakesTheFormatReportedFromItsMark)
{
    CTextEditObj* pText = NewEditedText(u"ab\r");
    // The text is "ab", a mark and the final mark, so position 3 is an empty paragraph. Unlike a
    // caret inside a word, a caret here can take a format: the request answers 1, and the letter
    // typed next is bold.
    pText->MoveCaretTo(3, TRUE, 0);
    CFontInfo change;
    change.SetBold(TRUE);
    ASSERT_EQ(pText->SendObjectMessage(kMsgFontRequest, reinterpret_cast<WPARAM>(&change), kFontApplyBold), 1);
    EXPECT_FALSE(pText->GetFontAt(0)->IsBold());
    Type(pText, u"c");
    EXPECT_EQ(TextOf(pText), u"ab\rc\r");
    EXPECT_TRUE(pText->GetFontAt(3)->IsBold());
}

} // namespace
} // namespace text_obj_test
