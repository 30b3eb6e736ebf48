/*
 * Creates texts, edits them and checks that rows, paragraph records, word segments and font lists
 * still agree with the characters. A paragraph's record is found at the position of its closing
 * mark, which is why the tests work out where the marks end up after an edit. Inserting and
 * deleting return a value that is handed to Relayout where a test goes on to read the rows. The
 * last test also needs a real window and swaps the shared view site while it runs.
 */
#include "text/TextEditObj.h"

#include <gtest/gtest.h>

#include "platform/base/Exception.h"
#include "platform/ui/WinUser.h"
#include "text/TextDocSite.h"
#include "text/FontInfo.h"
#include "text/ParaInfo.h"
#include "text/TextEditRow.h"
#include "text/tests/TextObjFixture.h"

namespace text_edit_obj_test {

using text_obj_test::TextObjTest;

// Takes the position of a paragraph mark: in "ab\rcd" the first paragraph is found at 2. The
// result is null where the entry is no CParaInfo.
CParaInfo* ParaAt(CTextEditObj* pText, int nPos)
{
    return dynamic_cast<CParaInfo*>(pText->GetParagraphList().GetAt(nPos));
}

TEST_F(TextObjTest, NewTextHoldsOneParagraphMarkInOneRow)
{
    CTextEditObj* pText = m_pDoc->NewText();
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(TextOf(pText), u"\r");
    ASSERT_EQ(pText->GetRowCount(), 1);
    EXPECT_TRUE(pText->GetRow(0)->Has(ROW_PARA_START));
    EXPECT_TRUE(pText->GetRow(0)->Has(ROW_PARA_END));
    // The mark itself counts as a character of the row, so even an empty text has a row with one
    // character and some height.
    EXPECT_EQ(pText->GetRow(0)->GetCount(), 1);
    EXPECT_EQ(pText->GetParagraphList().GetCount(), 1);
    EXPECT_NE(ParaAt(pText, 0), nullptr);
    EXPECT_NE(pText->GetTextState(), nullptr);
    EXPECT_GT(pText->GetContentHeight(), 0);
}

TEST_F(TextObjTest, SplittingAParagraphKeepsSpaceBeforeFirstAndSpaceAfterLast)
{
    CTextEditObj* pText = m_pDoc->NewText();
    *ParaAt(pText, 0)->GetSpaceBeforePtr() = 100;
    *ParaAt(pText, 0)->GetSpaceAfterPtr() = 50;
    TEXTINSERTATTR attr;
    // The text becomes "a\rb\r" with marks at 1 and 3. The outer spacing goes to the outer ends,
    // 100 before the first and 50 after the last, and the new inner border gets none.
    pText->InsertWithAttributes(0, 0, u"a\rb", 3, attr);
    ASSERT_EQ(pText->GetParagraphList().GetCount(), 2);
    CParaInfo* pFirst = ParaAt(pText, 1);
    CParaInfo* pLast = ParaAt(pText, 3);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pLast, nullptr);
    EXPECT_EQ(pFirst->GetSpaceBefore(), 100);
    EXPECT_EQ(pFirst->GetSpaceAfter(), 0);
    EXPECT_EQ(pLast->GetSpaceBefore(), 0);
    EXPECT_EQ(pLast->GetSpaceAfter(), 50);
}

TEST_F(TextObjTest, EveryEditKeepsRowsListsAndMarksInStep)
{
    CTextEditObj* pText = m_pDoc->NewText(3000);
    SetText(pText, u"one two three\rfour five six seven eight\rnine");
    // The second argument is a count: positions 5 to 16 go, "wo three", the mark at 13 and "fou",
    // which joins the first two paragraphs.
    pText->DeleteText(5, 12);    // from inside the first paragraph into the second
    TEXTINSERTATTR attr;
    // Laying out from this insert is enough for both edits, since 3 lies before the deletion at 5.
    // A negative result is raised to 0.
    pText->Relayout(std::max(pText->InsertWithAttributes(3, 0, u"\x000C x", 3, attr), 0));
    const int nLength = pText->GetLength();
    int nSum = 0;
    for (int i = 0; i < pText->GetRowCount(); ++i)
        nSum += pText->GetRow(i)->GetCount();
    // Row counts include the marks, so their sum is the whole length when no character is missing
    // from the rows or held twice.
    EXPECT_EQ(nSum, nLength);
    int nMarks = 0;
    for (int i = 0; i < nLength; ++i) {
        if (pText->GetCharAt(i) == kParagraphMark) {
            ++nMarks;
            EXPECT_NE(ParaAt(pText, i), nullptr) << i;
        }
        EXPECT_NE(pText->GetCharAt(i), 0x000C) << "form feeds become paragraph marks";
    }
    // Each mark was found to have a record above; equal totals mean that no record is left over
    // from the joined paragraphs.
    EXPECT_EQ(pText->GetParagraphList().GetCount(), nMarks);
    EXPECT_EQ(pText->GetCharAt(nLength - 1), kParagraphMark);
    int nSegments = 0;
    for (WORD w : pText->GetWordSegments())
        nSegments += w;
    EXPECT_EQ(nSegments, nLength);
}

TEST_F(TextObjTest, DeletingAcrossParagraphsKeepsTheFirstParagraphsFormat)
{
    CTextEditObj* pText = m_pDoc->NewText();
    SetText(pText, u"ab\rcd");
    *ParaAt(pText, 2)->GetRightIndentPtr() = 77;
    // This removes "b", the mark and "c". The first paragraph's own mark is among them, so its
    // format has to pass to the mark that remains, which again stands at 2.
    pText->Relayout(pText->DeleteText(1, 3));
    EXPECT_EQ(TextOf(pText), u"ad\r");
    ASSERT_EQ(pText->GetParagraphList().GetCount(), 1);
    EXPECT_EQ(ParaAt(pText, 2)->GetRightIndent(), 77);
}

TEST_F(TextObjTest, ScaledCreationEnlargesBothDefaultFonts)
{
    CTextEditObj* pPlain = m_pDoc->NewText();
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = m_pDoc.get();
    create.wTypeId = kTypeIdTextEdit;
    // A percentage applied to the default font heights; in whole numbers a height of -341 would
    // become -511.
    create.lCreateParam = 150;
    auto* pText = static_cast<CTextEditObj*>(CreateDrawableObject(m_pDoc.get(), &create));
    ASSERT_NE(pText, nullptr);
    CDocData* pData = m_pDoc->GetDocData();
    // The same check runs over both lists through pointers to their getters.
    for (auto getList : {&CTextEditObj::GetLatinFontList, &CTextEditObj::GetAsianFontList}) {
        const CFontInfo* pBase = pData->GetFontInfo((pPlain->*getList)()->GetValueAt(0));
        const CFontInfo* pLarge = pData->GetFontInfo((pText->*getList)()->GetValueAt(0));
        ASSERT_NE(pBase, nullptr);
        ASSERT_NE(pLarge, nullptr);
        EXPECT_EQ(pLarge->GetHeight(), pBase->GetHeight() * 150 / 100);
    }
    DestroyDrawableObject(pText);
}

TEST_F(TextObjTest, UncoveredCharactersTakeAFallbackFaceAndCoveredOnesTheOtherFont)
{
    CTextEditObj* pText = m_pDoc->NewText();
    CDocData* pData = m_pDoc->GetDocData();
    CFontInfo latin;
    // Both fonts use one face and differ in height, so the index stored for a character tells
    // which of them it took.
    latin.InitFont(u"Times New Roman", 0, -341, 0, 0, 0, 0, 0, 0);
    CFontInfo asian;
    asian.InitFont(u"Times New Roman", 0, -300, 0, 0, 0, 0, 0, 0);
    TEXTINSERTATTR attr;
    attr.nLatinFont = pData->FindOrAddFontInfo(latin, TRUE);
    attr.nAsianFont = pData->FindOrAddFontInfo(asian, TRUE);
    // Counted once both fonts are in the table, so the one entry added later is the fallback's.
    const int nFonts = pData->GetFontTable().GetSize();
    // U+00E9 is Latin, U+4E2D an ideograph the Latin face lacks.
    pText->InsertWithAttributes(0, 0, u"\u00E9\u4E2D", 2, attr);
    EXPECT_EQ(pText->GetFontList().GetValueAt(0), attr.nLatinFont);
    const CFontInfo* pFallback = pData->GetFontInfo(pText->GetFontList().GetValueAt(1));
    ASSERT_NE(pFallback, nullptr);
    EXPECT_NE(CString(pFallback->GetFaceName()), CString(u"Times New Roman"));
    EXPECT_EQ(pData->GetFontTable().GetSize(), nFonts + 1);
    // The fallback is written to the Latin list too, so the two lists name the same font for this
    // character.
    EXPECT_EQ(pText->GetLatinFontList()->GetValueAt(1), pText->GetFontList().GetValueAt(1));
}

TEST_F(TextObjTest, ARowIndexOutsideTheRowsThrows)
{
    CTextEditObj* pText = m_pDoc->NewText();
    BOOL bThrown = FALSE;
    try {
        pText->GetRow(5);
    } catch (CException* e) {
        // The exception arrives as a pointer, and the handler that ends it has to delete it.
        e->Delete();
        bThrown = TRUE;
    }
    EXPECT_TRUE(bThrown);
}

// The editing view the caret of an edited text is shown in.
class CWindowViewSite : public CTextViewSite {
public:
    // Keeps the handle without owning it; the test creates the window and destroys it.
    explicit CWindowViewSite(HWND hWnd) : m_hWnd(hWnd) {}
    HWND GetWindowHandle() override { return m_hWnd; }

private:
    HWND m_hWnd;
};

// A text taken away while it is edited (a label's creation undone under its caret) leaves no
// caret blinking where it stood; one taken away after its editing ended leaves the caret alone.
TEST_F(TextObjTest, ATextDestroyedWhileEditedTakesItsCaretAlong)
{
    HWND hView = ::CreateWindowExW(0, u"STATIC", u"view", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                   nullptr, nullptr);
    ASSERT_NE(hView, nullptr);
    CWindowViewSite site(hView);
    // The site is shared and the new one is a local of this test, so the previous one is kept to
    // be put back.
    CTextViewSite* pPrevious = GetTextViewSite();
    SetTextViewSite(&site);
    const auto editedText = [&] {
        auto* pText = static_cast<CTextEditObj*>(CreateTextEditObj(m_pDoc.get()));
        pText->PlaceInRect(RECT{0, 0, 100000, 100000});
        SetText(pText, u"D");
        // The last argument switches editing: 1 starts it, 0 ends it.
        pText->SendObjectMessage(kObjMsgActivate, 0, 1);
        return pText;
    };

    CTextEditObj* pEdited = editedText();
    // Both calls succeed only while the window has a caret. Hiding is counted, so each hide is
    // matched by a show.
    EXPECT_TRUE(::HideCaret(hView) && ::ShowCaret(hView)) << "the edited text shows its caret";
    (void)DestroyDrawableObject(pEdited);
    EXPECT_FALSE(::ShowCaret(hView)) << "a caret stays behind the text";

    CTextEditObj* pEnded = editedText();
    // Editing ends before the text is destroyed. The caret created next on the same window is then
    // not the text's, and must outlive it.
    pEnded->SendObjectMessage(kObjMsgActivate, 0, 0);
    ::CreateCaret(hView, nullptr, 1, 10);
    (void)DestroyDrawableObject(pEnded);
    EXPECT_TRUE(::ShowCaret(hView)) << "a text no longer edited took another's caret away";

    ::DestroyCaret();
    // Put back before the local site goes out of scope, or the shared pointer would be left
    // dangling.
    SetTextViewSite(pPrevious);
    ::DestroyWindow(hView);
}

} // namespace text_edit_obj_test
