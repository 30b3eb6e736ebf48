/*
 * Follows the hyperlink command from the code text that a link kind gives, through the field in a
 * text or the record on a page, to the document that a new-document link creates. A test fills in
 * the answer of the scripted dialog, sends the command and reads the result from the text, the
 * page or the disk. With a text box being edited the link goes to the caret or the selection; with
 * a selected picture it belongs to the whole object. The tests that touch files use folders of
 * their own below the temporary directory and remove them at the end.
 */
#include "view/QLViewTextInsert.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/DocData.h"
#include "framework/UndoRedo.h"
#include "platform/ui/WinApp.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "text/FieldInfo.h"
#include "text/FontInfo.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "view/tests/QLViewTextInsertFixture.h"

namespace qlview_text_insert_test {

TEST(HyperlinkCode, KindsGiveTheirCodesAndCodesGiveBackTheirAddress)
{
    // Of the kinds listed, only 64 adds the \L switch. Kinds 0 and 72 give no code, and the call
    // must then return false. The address read back must be the same with or without the switch.
    static const struct {
        int nKind;
        const char16_t* pszCode;   // null: the kind gives none
    } kCases[] = {{16, u"HYPERLINK \"http://a.b/\""},
                  {32, u"HYPERLINK \"http://a.b/\""},
                  {48, u"HYPERLINK \"http://a.b/\""},
                  {96, u"HYPERLINK \"http://a.b/\""},
                  {64, u"HYPERLINK \\L \"http://a.b/\""},
                  {80, u"HYPERLINK \"http://a.b/\""},
                  {0, nullptr},
                  {72, nullptr}};
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.nKind);
        CString strCode;
        ASSERT_EQ(MakeHyperlinkCode(test.nKind, CString(u"http://a.b/"), &strCode), test.pszCode != nullptr);
        if (test.pszCode == nullptr)
            continue;
        EXPECT_EQ(std::u16string(strCode.GetString()), test.pszCode);
        EXPECT_EQ(std::u16string(GetHyperlinkAddress(strCode.GetString()).GetString()), u"http://a.b/");
    }
    // The code of another kind of field has quotes too, but gives an empty address.
    EXPECT_EQ(GetHyperlinkAddress(u"ANIMATION \"1F\"").GetLength(), 0);
    // An address cannot close its quotes and bring a switch of its own.
    CString strCode;
    ASSERT_TRUE(MakeHyperlinkCode(kLinkKindAddress, CString(u"http://a/\" \\L \"NEXTPAGE"), &strCode));
    // The two inner quotes are dropped and the rest stays within the one outer pair, so the parser
    // below sees \L as part of the address and not as a switch.
    EXPECT_EQ(std::u16string(strCode.GetString()), u"HYPERLINK \"http://a/ \\L NEXTPAGE\"");
    CFieldCodeParser parser;
    parser.Parse(strCode.GetString());
    CString strPlace;
    EXPECT_FALSE(parser.LookupSwitch(u"\\L", strPlace));
}

TEST_F(TextInsertTest, ALinkOnAnEmptyRangeInsertsTheDisplayTextAsABlueUnderlinedField)
{
    CTextEditObj* pText = EditTextBox(u"go ", 3);
    ASSERT_NE(pText, nullptr);
    m_dialogs.answer.strDisplay = u"site";
    m_dialogs.answer.strTarget = u"http://example.org/";
    const int nEntriesBefore = m_pJournal->GetUndoIndex();
    EXPECT_TRUE(Command(kCmdHyperlink));
    EXPECT_EQ(Chars(pText), u"go site");
    int nStart = -1;
    int nLength = 0;
    // "go " takes positions 0 to 2, so "site" stands at 3 to 6. Asking at 4, inside the word, must
    // give the start 3 and the length 4 of the whole field.
    CFieldInfoEx* pField = pText->FindHyperlinkAt(4, &nStart, &nLength);
    ASSERT_NE(pField, nullptr);
    EXPECT_EQ(std::u16string(pField->GetCode()), u"HYPERLINK \"http://example.org/\"");
    EXPECT_EQ(nStart, 3);
    EXPECT_EQ(nLength, 4);
    EXPECT_EQ(pText->GetFontAt(3)->GetUnderline(), kHyperlinkUnderline);
    // The first and the last character of the link are checked, and one before it, so a look
    // applied one place too short or too far is noticed.
    EXPECT_EQ(pText->GetFontAt(6)->GetUnderline(), kHyperlinkUnderline);
    EXPECT_EQ(pText->GetFontAt(1)->GetUnderline(), 0);
    CDocData* pData = m_pDoc->GetDocData();
    EXPECT_EQ(pData->GetColor(pText->GetColorList().GetValueAt(3)), kHyperlinkColour);
    EXPECT_EQ(pData->GetColor(pText->GetColorList().GetValueAt(6)), kHyperlinkColour);
    EXPECT_NE(pData->GetColor(pText->GetColorList().GetValueAt(1)), kHyperlinkColour);
    EXPECT_GT(m_pJournal->GetUndoIndex(), nEntriesBefore);
    EXPECT_TRUE(m_pDoc->IsModified());

    // The dialog is shown the current link's address when the caret stands in it; removing
    // takes the field away and clears the underline.
    pText->MoveCaretTo(5, FALSE, 0);
    m_dialogs.answer.nRemove = 1;
    // Removal works although the dialog returns 0, the result that otherwise means cancelled. The
    // command therefore has to look at nRemove before it gives up.
    m_dialogs.nResult = 0;
    EXPECT_TRUE(Command(kCmdHyperlink));
    EXPECT_EQ(std::u16string(m_dialogs.strShownAddress.GetString()), u"http://example.org/");
    EXPECT_EQ(pText->FindHyperlinkAt(4), nullptr);
    for (int nPos = 3; nPos < 7; ++nPos)
        EXPECT_EQ(pText->GetFontAt(nPos)->GetUnderline(), 0) << nPos;
    // Only the field and its look go; the words stay in the text.
    EXPECT_EQ(Chars(pText), u"go site");
}

TEST_F(TextInsertTest, ALinkOverASelectionKeepsItsTextAndItsLookIsUndoneInOneStep)
{
    // Typed text has fonts of the document's table, which formats can derive from.
    CTextEditObj* pText = EditTextBox(u"", 0);
    ASSERT_NE(pText, nullptr);
    const std::u16string strTyped = u"see here";
    // The message carries a pointer to the characters and their number, 8 for "see here". The
    // string is a named local so that the pointer stays valid during the call.
    pText->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(strTyped.data()), 8);
    pText->MoveCaretTo(4, FALSE, 0);
    pText->ExtendSelectionTo(8, FALSE, 0);
    // With "here" selected, the selected text itself becomes the link, so this display text must
    // not show up anywhere.
    m_dialogs.answer.strDisplay = u"ignored";
    m_dialogs.answer.strTarget = u"mailto:a@b.c";
    m_dialogs.answer.nKind = kLinkKindEmail;
    EXPECT_TRUE(Command(kCmdHyperlink));
    EXPECT_EQ(Chars(pText), u"see here");
    EXPECT_NE(pText->FindHyperlinkAt(5), nullptr);
    EXPECT_EQ(pText->GetFontAt(5)->GetUnderline(), kHyperlinkUnderline);
    // Sent once, this must take back the underline without touching the typed text.
    EXPECT_TRUE(Command(57643));
    EXPECT_EQ(pText->GetFontAt(5)->GetUnderline(), 0);
    EXPECT_EQ(Chars(pText), u"see here");
}

TEST_F(TextInsertTest, ACancelledOrEmptyLinkChangesNothing)
{
    CTextEditObj* pText = EditTextBox(u"ab", 1);
    ASSERT_NE(pText, nullptr);
    // The first round has a display text but a cancelled dialog; the second is accepted but has no
    // text to show. The checks come after both, so a change made by either is caught.
    m_dialogs.nResult = 0;
    m_dialogs.answer.strDisplay = u"x";
    EXPECT_TRUE(Command(kCmdHyperlink));
    m_dialogs.nResult = 1;
    m_dialogs.answer.strDisplay = u"";
    EXPECT_TRUE(Command(kCmdHyperlink));
    EXPECT_EQ(Chars(pText), u"ab");
    EXPECT_EQ(pText->FindHyperlinkAt(1), nullptr);
    EXPECT_FALSE(m_pDoc->IsModified());
}

TEST_F(TextInsertTest, AWholeObjectsLinkIsKeptByThePageRecord)
{
    // The picture takes no text, so the command has no range to work on and links the object
    // itself. The dialog is told so through its whole-object flag.
    CFormatProbe picture(kTypePicture);
    picture.SetObjectIdDirect(77);
    Select(&picture);
    m_dialogs.answer.strTarget = u"NEXTPAGE";
    m_dialogs.answer.nKind = kLinkKindPlace;
    EXPECT_TRUE(Command(kCmdHyperlink));
    EXPECT_TRUE(m_dialogs.bShownWholeObject);
    CPageInfo* pPage = Slides()->GetPage(0);
    SXOBJECTHYPERLINK* pLink = pPage->FindObjectHyperlink(&picture);
    ASSERT_NE(pLink, nullptr);
    EXPECT_EQ(std::u16string(pLink->szLink), u"HYPERLINK \\L \"NEXTPAGE\"");

    m_dialogs.answer.nRemove = 1;
    EXPECT_TRUE(Command(kCmdHyperlink));
    // The dialog gets the bare address back, without the HYPERLINK word, the switch or the quotes
    // that the page record stores.
    EXPECT_EQ(std::u16string(m_dialogs.strShownAddress.GetString()), u"NEXTPAGE");
    EXPECT_EQ(pPage->FindObjectHyperlink(&picture), nullptr);
}

TEST_F(TextInsertTest, ANewDocumentLinkMakesTheDocumentItNamesAndKeepsAnExistingOne)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lumora-newdoc-link";
    // A file left by an interrupted run would make the check for the new document pass by itself,
    // so the folder is emptied first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path created = folder / "next.lmd";
    CTextEditObj* pText = EditTextBox(u"", 0);
    ASSERT_NE(pText, nullptr);
    m_dialogs.answer.strDisplay = u"next";
    m_dialogs.answer.strTarget = Utf8ToUtf16(created.string());
    m_dialogs.answer.nKind = kLinkKindNewDocument;
    EXPECT_TRUE(Command(kCmdHyperlink));
    ASSERT_TRUE(std::filesystem::exists(created));
    // The new file must have content; creating an empty one under the name is not enough.
    EXPECT_GT(std::filesystem::file_size(created), 0u);
    CFieldInfoEx* pField = pText->FindHyperlinkAt(1);
    ASSERT_NE(pField, nullptr);
    EXPECT_EQ(std::u16string(pField->GetCode()), u"HYPERLINK \"" + std::u16string(Utf8ToUtf16(created.string()).GetString()) + u"\"");

    std::filesystem::remove_all(folder);
}

// An application that notes the files it is asked to open instead of opening them.
class CNotingApp : public CWinApp {
public:
    CDocument* OpenDocumentFile(LPCWSTR pszFileName) override
    {
        arrOpened.emplace_back(pszFileName);
        // No document comes back, so the command must finish the link without one.
        return nullptr;
    }
    std::vector<std::u16string> arrOpened;
};

// "开始编辑新文档" opens the new document in the program as File > Open does; "以后再编辑新文档"
// only creates it.
class NewDocumentWhenToEdit : public TextInsertTest {
protected:
    // The files the application was asked to open after a new-document link chosen with nWhen.
    std::vector<std::u16string> LinkNewDocument(int nWhen, const char* pszName)
    {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lumora-newdoc-when";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::filesystem::path created = folder / pszName;
        // Constructing the object makes it the current application, which the next line confirms.
        // It has to exist before the command runs and is gone when the function returns.
        CNotingApp app;
        EXPECT_EQ(AfxGetApp(), &app);
        CTextEditObj* pText = EditTextBox(u"", 0);
        // The ASSERT macros need a function that returns nothing, so a failed check here does not
        // stop the function. That is why the pointer is tested again further down.
        EXPECT_NE(pText, nullptr);
        m_dialogs.answer.strDisplay = u"next";
        m_dialogs.answer.strTarget = Utf8ToUtf16(created.string());
        m_dialogs.answer.nKind = kLinkKindNewDocument;
        m_dialogs.answer.nWhenToEdit = nWhen;
        EXPECT_TRUE(Command(kCmdHyperlink));
        EXPECT_TRUE(std::filesystem::exists(created));
        EXPECT_NE(pText != nullptr ? pText->FindHyperlinkAt(1) : nullptr, nullptr) << "the link is in the text";
        m_strCreated = Utf8ToUtf16(created.string()).GetString();
        std::filesystem::remove_all(folder);
        return app.arrOpened;
    }
    // The full path of the last document made, kept because the folder name is known only inside
    // LinkNewDocument.
    std::u16string m_strCreated;
};

TEST_F(NewDocumentWhenToEdit, EditNowOpensTheNewDocument)
{
    const std::vector<std::u16string> arrOpened = LinkNewDocument(kEditNewDocumentNow, "now.lmd");
    // Exactly one open is expected. This must be an ASSERT, since the next line reads the first
    // element.
    ASSERT_EQ(arrOpened.size(), 1u);
    EXPECT_EQ(arrOpened[0], m_strCreated);
}

TEST_F(NewDocumentWhenToEdit, EditLaterOnlyCreatesIt)
{
    // The helper has already checked that the file was created and the link inserted, so the empty
    // list is all that is left to show.
    EXPECT_TRUE(LinkNewDocument(kEditNewDocumentLater, "later.lmd").empty());
}

TEST_F(TextInsertTest, ANewDocumentLinkToAFileAlreadyThereKeepsTheFile)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lumora-newdoc-kept";
    std::filesystem::create_directories(folder);
    // The file is written within braces below, so the stream is closed and its four bytes are on
    // disk before the command looks for it.
    const std::filesystem::path existing = folder / "kept.lmd";
    { std::ofstream(existing) << "mine"; }
    CTextEditObj* pText = EditTextBox(u"", 0);
    ASSERT_NE(pText, nullptr);
    m_dialogs.answer.strDisplay = u"kept";
    m_dialogs.answer.strTarget = Utf8ToUtf16(existing.string());
    m_dialogs.answer.nKind = kLinkKindNewDocument;
    EXPECT_TRUE(Command(kCmdHyperlink));
    // Still the four bytes of "mine": a new document written over it would have changed the size.
    // The link is inserted all the same.
    EXPECT_EQ(std::filesystem::file_size(existing), 4u);
    EXPECT_NE(pText->FindHyperlinkAt(1), nullptr);
    std::filesystem::remove_all(folder);
}

} // namespace qlview_text_insert_test
