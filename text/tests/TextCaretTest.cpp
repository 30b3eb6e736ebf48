// Caret moves by key, mouse and object message, and the symbols and objects put at the caret.

#include "text/tests/TextObjFixture.h"

#include <utility>
#include <vector>

#include "framework/DocData.h"
#include "text/FontInfo.h"
#include "text/ParaInfo.h"
#include "text/TextDocSite.h"
#include "text/TextMessages.h"
#include "text/TextState.h"

namespace text_obj_test {
namespace {

// Sends keys, mouse events and object messages to small texts and checks the caret, the selection,
// the contents and the undo index that result. Each test builds its text with NewSlotText, under a
// parent that records what it hears; the object and bullet-drag tests then move the text under the
// fixture's frame. Steps within a test build on each other, since a key acts on the caret and
// selection left by the one before. The current format and the insert mode belong to sites outside
// the text, so they are reset or put back.
constexpr UINT kKeyTab = 9;
constexpr UINT kKeyEnd = 35;
constexpr UINT kKeyHome = 36;
constexpr UINT kKeyLeft = 37;
constexpr UINT kKeyUp = 38;
constexpr UINT kKeyRight = 39;
constexpr UINT kKeyDown = 40;
constexpr UINT kKeyInsert = 45;
constexpr UINT kKeyPageUp = 33;
// Modifier bits for the third argument of OnKeyDown; 0 there means the plain key.
constexpr LPARAM kShift = 4;
constexpr LPARAM kCtrl = 8;

// A formula that holds a text slot: it hears the caret leave the slot.
class CRecordingParent : public CTextTestFrame {
public:
    // Keeps the messages in order of arrival, so a test can compare the whole sequence at once;
    // wParam is dropped and cannot be checked.
    LONG DefObjectMessage(UINT nMessage, WPARAM /*wParam*/, LPARAM lParam) override
    {
        m_arrHeard.emplace_back(nMessage, lParam);
        return 1;
    }
    std::vector<std::pair<UINT, LPARAM>> m_arrHeard;
};

class TextCaretTest : public TextObjTest {
protected:
    // The current format is reached through the document site, not through a test's own text, so
    // it is cleared here before every test.
    void SetUp() override
    {
        TextObjTest::SetUp();
        *GetTextDocSite()->GetCurrentFormat(nullptr) = TEXTCURRENTFORMAT{};
    }
    CTextEditObj* NewSlotText(const std::u16string& str)
    {
        CTextEditObj* pText = m_pDoc->NewText();
        pText->SetParent(&m_parent);
        SetText(pText, str);
        return pText;
    }
    static int Caret(CTextEditObj* pText) { return pText->GetCaretPosition(); }

    CRecordingParent m_parent;
};

TEST_F(TextCaretTest, LeavingTheTextTellsTheParent)
{
    // Two letters and the closing mark: 0 is the first caret place and 2 the last, so Left and Up
    // leave at 0, Right and Down at 2.
    CTextEditObj* pText = NewSlotText(u"ab");
    const LPARAM lText = reinterpret_cast<LPARAM>(pText);
    pText->MoveCaretTo(0, TRUE, 0);
    pText->OnKeyDown(kKeyLeft, 1, 0);
    pText->OnKeyDown(kKeyUp, 1, 0);
    pText->MoveCaretTo(2, FALSE, 0);
    pText->OnKeyDown(kKeyRight, 1, 0);
    pText->OnKeyDown(kKeyDown, 1, 0);
    const std::vector<std::pair<UINT, LPARAM>> expected = {{kMsgCaretBeforeObject, lText},
                                                           {kMsgCaretPrevRowFromObject, lText},
                                                           {kMsgCaretAfterObject, lText},
                                                           {kMsgCaretNextRowFromObject, lText}};
    EXPECT_EQ(m_parent.m_arrHeard, expected);
    // Leaving only tells the parent; the text's own caret stays where it was.
    EXPECT_EQ(Caret(pText), 2);
}

TEST_F(TextCaretTest, KeysMoveAndExtend)
{
    CTextEditObj* pText = NewSlotText(u"one two\rthree");
    pText->MoveCaretTo(1, FALSE, 0);
    // The words start at 0 and 4 and the first mark is at 7, so Ctrl+Right from 1 lands on the "t"
    // of "two".
    pText->OnKeyDown(kKeyRight, 1, kCtrl);
    EXPECT_EQ(Caret(pText), 4);
    pText->OnKeyDown(kKeyEnd, 1, 0);
    EXPECT_EQ(Caret(pText), 7);   // before the mark that ends the row
    // The anchor stays at 7 while the caret goes to 0, which selects the 7 characters before the
    // mark.
    pText->OnKeyDown(kKeyHome, 1, kShift);
    int nStart = 0;
    int nCount = 0;
    ASSERT_TRUE(pText->GetTextState()->GetSelection(&nStart, &nCount));
    EXPECT_EQ(nStart, 0);
    EXPECT_EQ(nCount, 7);
    pText->OnKeyDown(kKeyRight, 1, 0);   // a selection collapses to its right edge
    EXPECT_FALSE(pText->GetTextState()->HasSelection());
    EXPECT_EQ(Caret(pText), 7);
    // Ctrl+Down goes to the next paragraph's start, 7 + 1 = 8. Ctrl+Up from there, already at a
    // paragraph start, goes on to the start of the one before.
    pText->OnKeyDown(kKeyDown, 1, kCtrl);
    EXPECT_EQ(Caret(pText), 8);
    pText->OnKeyDown(kKeyUp, 1, kCtrl);
    EXPECT_EQ(Caret(pText), 0);
    EXPECT_FALSE(pText->OnKeyDown(kKeyPageUp, 1, 0));
    const BOOL bInsert = GetTextViewSite()->IsInsertMode();
    pText->OnKeyDown(kKeyInsert, 1, 0);
    EXPECT_NE(GetTextViewSite()->IsInsertMode(), bInsert);
    // The mode is the view site's, so a second press flips it back for whatever uses the site
    // next.
    pText->OnKeyDown(kKeyInsert, 1, 0);
    pText->MoveCaretTo(2, FALSE, 0);
    EXPECT_FALSE(pText->OnKeyDown(kKeyTab, 1, 0));   // inside a paragraph the view types a tab
}

TEST_F(TextCaretTest, LeftSelectsTheBulletBeforeLeavingItsParagraph)
{
    CTextEditObj* pText = NewSlotText(u"a\rb");
    // Index 0 already counts as a bullet. Position 2 is the "b", the start of the second
    // paragraph.
    pText->GetParaOfPosition(2)->m_nBulletIndex = 0;
    pText->MoveCaretTo(2, TRUE, 0);
    pText->OnKeyDown(kKeyLeft, 1, 0);
    EXPECT_TRUE(pText->IsBulletSelected());
    EXPECT_EQ(Caret(pText), 2);
    // The first Left only selected the bullet, with the caret still at 2; this one drops that
    // selection and steps to 1, before the first paragraph's mark.
    pText->OnKeyDown(kKeyLeft, 1, 0);
    EXPECT_FALSE(pText->IsBulletSelected());
    EXPECT_EQ(Caret(pText), 1);
    pText->OnKeyDown(kKeyRight, 1, 0);
    EXPECT_TRUE(pText->IsBulletSelected());
}

TEST_F(TextCaretTest, TheMouseSelectsAndADoubleClickTakesTheWord)
{
    CTextEditObj* pText = NewSlotText(u"hello world");
    ROWGEOMETRY geometry;
    pText->GetRowGeometry(0, &geometry, nullptr);
    const RECT rcWorld = pText->GetCaretRect(6, FALSE, 0);
    // Half the row's height down, so that each mouse point falls well inside row 0.
    const LPARAM y = geometry.y + geometry.nHeight / 2;
    pText->OnLButtonDown(0, geometry.x, y);
    pText->OnMouseMove(0, rcWorld.left, y);
    pText->OnLButtonUp(0, rcWorld.left, y);
    int nStart = 0;
    int nCount = 0;
    ASSERT_TRUE(pText->GetTextState()->GetSelection(&nStart, &nCount));
    EXPECT_EQ(nStart, 0);
    EXPECT_EQ(nCount, 6);
    // The caret edge at 6 lies between the space and the "w"; 5 units further right the click is
    // on the "w". The word taken is 6 to 11, without the paragraph mark.
    pText->OnLButtonDblClk(0, rcWorld.left + 5, y);
    ASSERT_TRUE(pText->GetTextState()->GetSelection(&nStart, &nCount));
    EXPECT_EQ(nStart, 6);
    EXPECT_EQ(nCount, 5);
}

TEST_F(TextCaretTest, ASymbolGoesInItsOwnFaceAndTheCurrentFontComesBack)
{
    CTextEditObj* pText = NewSlotText(u"ab");
    pText->MoveCaretTo(1, FALSE, 0);
    const TEXTCURRENTFORMAT before = *GetTextDocSite()->GetCurrentFormat(nullptr);
    // The symbol comes first, then a 0, then the face name from the third element up to its
    // closing 0.
    const WCHAR record[] = {0x2211, 0, u'D', u'e', u'j', u'a', u'V', u'u', u' ', u'S', u'a', u'n', u's', 0};
    ASSERT_EQ(pText->SendObjectMessage(kMsgInsertSymbol, 0, reinterpret_cast<LPARAM>(record)), 1);
    EXPECT_EQ(TextOf(pText), u"a\u2211b\r");
    EXPECT_EQ(std::u16string(pText->GetFontInfo(pText->GetLatinFontList()->GetValueAt(1))->GetFaceName()), u"DejaVu Sans");
    // The symbol's face must stay with the symbol: typing after it goes on in the font held before
    // the insert.
    EXPECT_EQ(GetTextDocSite()->GetCurrentFormat(nullptr)->arrFonts[kScriptLatin], before.arrFonts[kScriptLatin]);
}

TEST_F(TextCaretTest, AnObjectGoesToTheSelectionStartWithItsOwnRecord)
{
    CTextEditObj* pText = NewSlotText(u"abcd");
    pText->SetParent(&m_frame);
    pText->MoveCaretTo(1, FALSE, 0);
    // This selects "bc", from 1 to 3. The object goes in at 1 and both letters stay, so they are
    // not replaced.
    pText->ExtendSelectionTo(3, FALSE, 0);
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = m_pDoc.get();
    create.wTypeId = kTestObjectTypeId;
    auto* pProbe = static_cast<CTextProbeObject*>(CreateDrawableObject(m_pDoc.get(), &create));
    pProbe->SetBounds(0, 0, 300, 200);
    // Read after the object is created, so the one step counted below is the insert alone.
    const int nUndoIndex = m_pDoc->Journal()->GetUndoIndex();
    ASSERT_EQ(pText->SendObjectMessage(kMsgInsertObjectAtCaret, 0, reinterpret_cast<LPARAM>(pProbe)), 1);
    EXPECT_EQ(TextOf(pText), u"a\u000Fbcd\r");
    EXPECT_EQ(pText->GetObjectAt(1), pProbe);
    EXPECT_EQ(pProbe->GetParent(), pText);
    EXPECT_EQ(m_pDoc->Journal()->GetUndoIndex(), nUndoIndex + 1);
    LONG metrics[3] = {};
    ASSERT_EQ(pText->SendObjectMessage(kMsgMetricsAfterObject, reinterpret_cast<WPARAM>(pProbe),
                                       reinterpret_cast<LPARAM>(metrics)), 1);
    // The object now sits at 1, so position 2 is the "b" behind it, whose font gives the first
    // metric.
    EXPECT_EQ(metrics[0], pText->GetFontAt(2)->GetLineHeight());
    m_pDoc->Journal()->Undo();
    EXPECT_EQ(TextOf(pText), u"abcd\r");
}

} // namespace
} // namespace text_obj_test

namespace text_obj_test {
namespace {

TEST_F(TextCaretTest, UpAndDownKeepTheColumn)
{
    CTextEditObj* pText = NewSlotText(u"abcdef\rabcdef\rab");
    pText->MoveCaretTo(4, FALSE, 0);
    // The rows start at 0, 7 and 14. Column 4 gives 7 + 4 = 11, then would give 18, beyond the
    // last mark at 16, so the caret stops at 16.
    pText->OnKeyDown(kKeyDown, 1, 0);
    EXPECT_EQ(Caret(pText), 11);
    pText->OnKeyDown(kKeyDown, 1, 0);
    EXPECT_EQ(Caret(pText), 16);   // the short row ends before its mark
    pText->OnKeyDown(kKeyUp, 1, 0);
    EXPECT_EQ(Caret(pText), 11);   // the column was kept over the short row
    // The anchor stays at 11 and the caret goes up to 4. GetSelection reports the lower end and a
    // positive count, 4 and 11 - 4 = 7, though the selection runs backwards.
    pText->OnKeyDown(kKeyUp, 1, kShift);
    int nStart = 0;
    int nCount = 0;
    ASSERT_TRUE(pText->GetTextState()->GetSelection(&nStart, &nCount));
    EXPECT_EQ(nStart, 4);
    EXPECT_EQ(nCount, 7);
}

} // namespace
} // namespace text_obj_test

namespace text_obj_test {
namespace {

TEST_F(TextCaretTest, DraggingABulletMovesItsParagraphsAndUndoes)
{
    CTextEditObj* pText = NewSlotText(u"a\rbullet");
    pText->SetParent(&m_frame);
    CParaInfo* pPara = pText->GetParaOfPosition(2);
    pPara->m_nBulletIndex = 0;
    *pPara->GetFirstIndentPtr() = 300;
    *pPara->GetHangingIndentPtr() = 600;
    pText->Relayout(0);
    // Set after Relayout, so that the layout cannot replace the width the mouse is tested against.
    pPara->m_nBulletWidth = 200;
    ROWGEOMETRY geometry;
    pText->GetRowGeometry(1, &geometry, nullptr);
    const LPARAM y = geometry.y + geometry.nHeight / 2;
    const std::vector<BYTE> before = ArchiveOf(pText);
    const int nUndoIndex = m_pDoc->Journal()->GetUndoIndex();
    // The bullet lies left of the row's text, so 100 units left of geometry.x is on it. The press
    // selects the bullet, and the drag needs that.
    pText->OnLButtonDown(0, geometry.x - 100, y);
    ASSERT_TRUE(pText->IsBulletSelected());
    pText->OnMouseMove(0, geometry.x + 400, y);
    pText->OnLButtonUp(0, geometry.x + 400, y);
    // Fetched again, so the check does not rest on a record the drag may have replaced.
    pPara = pText->GetParaOfPosition(2);
    EXPECT_EQ(pPara->GetFirstIndent(), geometry.x - 100 + 500);
    // Both indents move by the same amount. Were geometry.x 600, the first indent would go from
    // 300 to 1000 and the hanging one from 600 to 1300.
    EXPECT_EQ(pPara->GetHangingIndent(), 600 + (geometry.x + 400 - 300));
    // Two indents change, yet the drag is a single undo step.
    EXPECT_EQ(m_pDoc->Journal()->GetUndoIndex(), nUndoIndex + 1);
    m_pDoc->Journal()->Undo();
    EXPECT_EQ(pText->GetParaOfPosition(2)->GetFirstIndent(), 300);
}

} // namespace
} // namespace text_obj_test
