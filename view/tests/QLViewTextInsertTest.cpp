#include "view/QLViewTextInsert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/UiLanguage.h"
#include "framework/DocData.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "graphics/Picture.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "text/FieldInfo.h"
#include "text/FontInfo.h"
#include "text/PinYinInterface.h"
#include "text/TextEditObj.h"
#include "text/TextState.h"
#include "text/tests/PinYinTestFolder.h"
#include "view/QLView.h"
#include "view/tests/QLViewFormatFixture.h"

namespace qlview_text_insert_test {

using qlview_format_test::CFormatProbe;

// A picture (type 9002) takes no text formats.
constexpr WORD kTypePicture = 9002;

// The hyperlink and number dialogs answer with what a test set.
class CAnsweringDialogs : public CTextInsertDialogs {
public:
    BOOL AskNumberText(CQLView*, CString* pstrText) override
    {
        *pstrText = strNumber;
        return bNumberOk;
    }
    int RunHyperlinkDialog(CQLView*, HYPERLINKDIALOGRECORD* pRecord) override
    {
        strShownAddress = pRecord->strAddress;
        bShownWholeObject = pRecord->bWholeObject;
        pRecord->strDisplay = answer.strDisplay;
        pRecord->strAddress = answer.strAddress;
        pRecord->nKind = answer.nKind;
        pRecord->bRemove = answer.bRemove;
        return nResult;
    }
    CString strNumber;
    BOOL bNumberOk = TRUE;
    HYPERLINKDIALOGRECORD answer;
    int nResult = 1;
    CString strShownAddress;
    BOOL bShownWholeObject = FALSE;
};

class TextInsertTest : public qlview_format_test::FormatCommandTest {
protected:
    void SetUp() override
    {
        FormatCommandTest::SetUp();
        InstallViewCommandFamilyHandlers();
        SetTextInsertDialogs(&m_dialogs);
        LoadUiLanguageLibraries(kProgramLanguageId);
    }
    void TearDown() override
    {
        if (m_pOpen != nullptr)
            ActivateObject(m_pOpen, m_pView, FALSE);
        SetTextInsertDialogs(nullptr);
        RemoveViewCommandFamilyHandlers();
        LoadUiLanguageLibraries(kProgramLanguageId);
        FormatCommandTest::TearDown();
    }
    // A text box holding the text, selected and being edited with the caret at nCaret and
    // nSelected characters selected from there.
    CTextEditObj* EditTextBox(const std::u16string& strText, int nCaret, int nSelected = 0)
    {
        m_pBox = AddTextBox(strText);
        if (m_pBox == nullptr)
            return nullptr;
        Select(m_pBox);
        ActivateObject(m_pBox, m_pView, TRUE);
        m_pOpen = m_pBox;
        CTextEditObj* pText = m_pBox->GetInnerText();
        pText->MoveCaretTo(nCaret, FALSE, 0);
        if (nSelected > 0)
            pText->ExtendSelectionTo(nCaret + nSelected, FALSE, 0);
        return pText;
    }
    static std::u16string Chars(CTextEditObj* pText)
    {
        std::u16string str;
        for (int i = 0; i + 1 < pText->GetLength(); ++i)
            str.push_back(pText->GetCharAt(i));
        return str;
    }

    CAnsweringDialogs m_dialogs;
    CTextRectObj* m_pBox = nullptr;
    CTextRectObj* m_pOpen = nullptr;
};

TEST(MathSymbolTable, CommandsGiveTheirCharactersInTheMathFace)
{
    static const struct {
        UINT nID;
        LONG nChar;
    } kCases[] = {{41000, 0x00B1}, {41001, 0x221E}, {41014, 0x2265}, {41050, 0x03B5}, {41116, 0x03A1},
                  {41117, 0x03A3}, {41356, 0x27FA}, {41458, 0x2204}, {41614, 0x2204}, {41618, 0x2222},
                  {41640, 0x224C}};
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.nID);
        SYMBOLRECORD record;
        ASSERT_TRUE(GetMathSymbolRecord(test.nID, &record));
        EXPECT_EQ(record.nChar, test.nChar);
        EXPECT_EQ(std::u16string(record.szFace), u"TVL Math");
        EXPECT_EQ(record.nCharset, 0);
    }
    SYMBOLRECORD record;
    EXPECT_FALSE(GetMathSymbolRecord(40999, &record));
    EXPECT_FALSE(GetMathSymbolRecord(41641, &record));
}

TEST_F(TextInsertTest, AMathSymbolGoesIntoTheEditedTextAtTheCaretInTheUisMathFace)
{
    static const struct {
        LANGID wLanguage;
        const char16_t* pszFace;
    } kCases[] = {{kProgramLanguageId, u"TVL Math CN"}, {kDefaultLanguageId, u"TVL Math"}};
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.wLanguage);
        LoadUiLanguageLibraries(test.wLanguage);
        CTextEditObj* pText = EditTextBox(u"ab", 1);
        ASSERT_NE(pText, nullptr);
        m_pDoc->SetModifiedFlag(FALSE);
        EXPECT_TRUE(Command(41001));
        EXPECT_EQ(Chars(pText), u"a\u221Eb");
        EXPECT_EQ(std::u16string(pText->GetFontAt(1)->GetFaceName()), test.pszFace);
        EXPECT_TRUE(m_pDoc->IsModified());
        ActivateObject(m_pOpen, m_pView, FALSE);
        m_pOpen = nullptr;
        m_pView->GetSelectTool()->DeselectAll();
    }
}

TEST_F(TextInsertTest, SymbolTargetsFollowTheSelection)
{
    // A picture takes no text formats: nothing is inserted, yet the document is modified.
    CFormatProbe picture(kTypePicture);
    Select(&picture);
    EXPECT_TRUE(Command(41001));
    EXPECT_TRUE(picture.arrSent.empty());
    EXPECT_TRUE(m_pDoc->IsModified());

    // Two objects that take text formats: no target either.
    CFormatProbe first(kTypeIdTextFrame, TRUE);
    CFormatProbe second(kTypeIdTextFrame, TRUE);
    m_pView->GetSelectTool()->DeselectAll();
    Select(&first);
    Select(&second);
    EXPECT_TRUE(Command(41002));
    EXPECT_TRUE(first.arrSent.empty() && second.arrSent.empty());

    // Nothing selected in drawing mode: no target and no change.
    m_pView->GetSelectTool()->DeselectAll();
    m_pView->GetSelectTool()->SetDrawingMode(TRUE);
    m_pDoc->SetModifiedFlag(FALSE);
    EXPECT_TRUE(Command(41001));
    EXPECT_FALSE(m_pDoc->IsModified());
    m_pView->GetSelectTool()->SetDrawingMode(FALSE);
}

TEST_F(TextInsertTest, WithNothingSelectedTheSymbolGoesToThePageContainer)
{
    class CSymbolContainer : public CRichTextObj {
    public:
        LONG OnObjectMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) override
        {
            if (nMessage == kMsgInsertSymbol)
                arrChars.push_back(reinterpret_cast<const SYMBOLRECORD*>(lParam)->nChar);
            return CRichTextObj::OnObjectMessage(nMessage, wParam, lParam);
        }
        std::vector<LONG> arrChars;
    } container;
    CRichTextObj* pShown = m_pView->GetPageContainer();
    m_pView->SetPageContainer(&container);
    m_pView->GetSelectTool()->SetDrawingMode(FALSE);
    EXPECT_TRUE(Command(41069));
    EXPECT_EQ(container.arrChars, std::vector<LONG>{0x220E});
    EXPECT_TRUE(m_pDoc->IsModified());
    m_pView->SetPageContainer(pShown);
}

TEST_F(TextInsertTest, TheSymbolMessageInsertsItsRecordAndAnswersZero)
{
    CTextEditObj* pText = EditTextBox(u"x", 1);
    ASSERT_NE(pText, nullptr);
    SYMBOLRECORD record;
    record.nChar = 0x2211;
    std::char_traits<WCHAR>::copy(record.szFace, u"TVL Math", 8);
    EXPECT_EQ(m_pView->SendMessage(kMsgInsertSymbolRecord, 0, reinterpret_cast<LPARAM>(&record)), 0);
    EXPECT_EQ(Chars(pText), u"x\u2211");
    EXPECT_EQ(std::u16string(pText->GetFontAt(1)->GetFaceName()), u"TVL Math");
    EXPECT_EQ(m_pView->SendMessage(kMsgInsertSymbolRecord, 0, 0), 0);
    EXPECT_EQ(Chars(pText), u"x\u2211");
}

TEST_F(TextInsertTest, SelectAllSpansTheWholeEditedText)
{
    CTextEditObj* pText = EditTextBox(u"one\rtwo", 2);
    ASSERT_NE(pText, nullptr);
    EXPECT_TRUE(Command(kCmdSelectAll));
    int nStart = -1;
    int nLength = 0;
    ASSERT_TRUE(pText->GetTextState()->GetSelection(&nStart, &nLength));
    EXPECT_EQ(nStart, 0);
    EXPECT_EQ(nLength, pText->GetLength());
}

TEST_F(TextInsertTest, FitToTextSizesTheBoxToItsTextAndIsEnabledForOneTextBox)
{
    EXPECT_EQ(Update(kCmdFitTextBox).nEnabled, 0);
    CTextRectObj* pBox = AddTextBox(u"fit");
    ASSERT_NE(pBox, nullptr);
    Select(pBox);
    EXPECT_EQ(Update(kCmdFitTextBox).nEnabled, 1);
    RECT rcBefore{};
    pBox->GetBounds(&rcBefore);
    EXPECT_TRUE(Command(kCmdFitTextBox));
    RECT rcAfter{};
    pBox->GetBounds(&rcAfter);
    const LONG* pMargins = pBox->GetMargins();
    CTextEditObj* pText = pBox->GetInnerText();
    EXPECT_EQ(rcAfter.left, rcBefore.left);
    EXPECT_EQ(rcAfter.right - rcAfter.left, pText->GetContentWidth() + pMargins[0] + pMargins[1]);
    EXPECT_EQ(rcAfter.bottom - rcAfter.top, pText->GetContentHeight() + pMargins[2] + pMargins[3]);
    EXPECT_LT(rcAfter.right - rcAfter.left, rcBefore.right - rcBefore.left);
    EXPECT_TRUE(Command(57643));
    RECT rcUndone{};
    pBox->GetBounds(&rcUndone);
    EXPECT_EQ(rcUndone.right, rcBefore.right) << "the fit is undone";
    EXPECT_EQ(rcUndone.bottom, rcBefore.bottom);

    CFormatProbe picture(kTypePicture);
    Select(&picture);
    EXPECT_EQ(Update(kCmdFitTextBox).nEnabled, 0);
}

TEST_F(TextInsertTest, ANumberFromTheDialogIsTypedAtTheCaret)
{
    CTextEditObj* pText = EditTextBox(u"ab", 2);
    ASSERT_NE(pText, nullptr);
    m_dialogs.strNumber = u"一百";
    EXPECT_TRUE(Command(kCmdInsertNumber));
    EXPECT_EQ(Chars(pText), u"ab一百");
    m_dialogs.bNumberOk = FALSE;
    m_dialogs.strNumber = u"7";
    EXPECT_TRUE(Command(kCmdInsertNumber));
    EXPECT_EQ(Chars(pText), u"ab一百");
}

TEST(HyperlinkCode, KindsGiveTheirCodesAndCodesGiveBackTheirAddress)
{
    static const struct {
        int nKind;
        const char16_t* pszCode;   // null: the kind gives none
    } kCases[] = {{16, u"HYPERLINK \"http://a.b/\""},
                  {32, u"HYPERLINK \"http://a.b/\""},
                  {48, u"HYPERLINK \"http://a.b/\""},
                  {96, u"HYPERLINK \"http://a.b/\""},
                  {64, u"HYPERLINK \\L \"http://a.b/\""},
                  {0, nullptr},
                  {80, nullptr}};
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.nKind);
        CString strCode;
        ASSERT_EQ(MakeHyperlinkCode(test.nKind, CString(u"http://a.b/"), &strCode), test.pszCode != nullptr);
        if (test.pszCode == nullptr)
            continue;
        EXPECT_EQ(std::u16string(strCode.GetString()), test.pszCode);
        EXPECT_EQ(std::u16string(GetHyperlinkAddress(strCode.GetString()).GetString()), u"http://a.b/");
    }
    EXPECT_EQ(GetHyperlinkAddress(u"ANIMATION \"1F\"").GetLength(), 0);
    // An address cannot close its quotes and bring a switch of its own.
    CString strCode;
    ASSERT_TRUE(MakeHyperlinkCode(kLinkKindAddress, CString(u"http://a/\" \\L \"NEXTPAGE"), &strCode));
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
    m_dialogs.answer.strAddress = u"http://example.org/";
    const int nEntriesBefore = m_pJournal->GetUndoIndex();
    EXPECT_TRUE(Command(kCmdHyperlink));
    EXPECT_EQ(Chars(pText), u"go site");
    int nStart = -1;
    int nLength = 0;
    CFieldInfoEx* pField = pText->FindHyperlinkAt(4, &nStart, &nLength);
    ASSERT_NE(pField, nullptr);
    EXPECT_EQ(std::u16string(pField->GetCode()), u"HYPERLINK \"http://example.org/\"");
    EXPECT_EQ(nStart, 3);
    EXPECT_EQ(nLength, 4);
    EXPECT_EQ(pText->GetFontAt(3)->GetUnderline(), kHyperlinkUnderline);
    EXPECT_EQ(pText->GetFontAt(6)->GetUnderline(), kHyperlinkUnderline);
    EXPECT_EQ(pText->GetFontAt(1)->GetUnderline(), 0);
    EXPECT_GT(m_pJournal->GetUndoIndex(), nEntriesBefore);
    EXPECT_TRUE(m_pDoc->IsModified());

    // The dialog is shown the current link's address when the caret stands in it; removing
    // takes the field away and clears the underline.
    pText->MoveCaretTo(5, FALSE, 0);
    m_dialogs.answer.bRemove = TRUE;
    m_dialogs.nResult = 0;
    EXPECT_TRUE(Command(kCmdHyperlink));
    EXPECT_EQ(std::u16string(m_dialogs.strShownAddress.GetString()), u"http://example.org/");
    EXPECT_EQ(pText->FindHyperlinkAt(4), nullptr);
    for (int nPos = 3; nPos < 7; ++nPos)
        EXPECT_EQ(pText->GetFontAt(nPos)->GetUnderline(), 0) << nPos;
    EXPECT_EQ(Chars(pText), u"go site");
}

TEST_F(TextInsertTest, ACancelledOrEmptyLinkChangesNothing)
{
    CTextEditObj* pText = EditTextBox(u"ab", 1);
    ASSERT_NE(pText, nullptr);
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
    CFormatProbe picture(kTypePicture);
    picture.SetObjectIdDirect(77);
    Select(&picture);
    m_dialogs.answer.strAddress = u"NEXTPAGE";
    m_dialogs.answer.nKind = kLinkKindPlace;
    EXPECT_TRUE(Command(kCmdHyperlink));
    EXPECT_TRUE(m_dialogs.bShownWholeObject);
    CPageInfo* pPage = Slides()->GetPage(0);
    SXOBJECTHYPERLINK* pLink = pPage->FindObjectHyperlink(&picture);
    ASSERT_NE(pLink, nullptr);
    EXPECT_EQ(std::u16string(pLink->szLink), u"HYPERLINK \\L \"NEXTPAGE\"");

    m_dialogs.answer.bRemove = TRUE;
    EXPECT_TRUE(Command(kCmdHyperlink));
    EXPECT_EQ(std::u16string(m_dialogs.strShownAddress.GetString()), u"NEXTPAGE");
    EXPECT_EQ(pPage->FindObjectHyperlink(&picture), nullptr);
}

// A script formula of two slots: it takes the character, moves to the pinyin slot on Right,
// and leaves for its text on the next Right, as the formula editor's script templates do.
class CScriptProbe : public CDrawableObj {
    DECLARE_DYNCREATE(CScriptProbe)
public:
    CScriptProbe() { s_arrMade.push_back(this); }
    BOOL InsertText(const WCHAR* pszText, int nCount) override
    {
        arrSlots[nSlot].append(pszText, static_cast<size_t>(nCount));
        return TRUE;
    }
    BOOL OnKeyDown(WPARAM wKey, LPARAM, LPARAM lFlags) override
    {
        arrKeys.push_back(static_cast<UINT>(wKey) | (lFlags != 0 ? 0x10000u : 0u));
        if (wKey != VK_RIGHT)
            return TRUE;
        if (nSlot == 0) {
            nSlot = 1;
        } else if (CDrawableObj* pText = dynamic_cast<CDrawableObj*>(GetParent())) {
            pText->SetActiveChild(nullptr);
            pText->SendObjectMessage(kMsgCaretAfterObject, 0, reinterpret_cast<LPARAM>(this));
        }
        return TRUE;
    }
    LONG OnObjectMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        // Made active, the formula becomes its text's active child.
        if (nMessage == kObjMsgActivate && lParam != 0)
            if (auto* pText = dynamic_cast<CDrawableObj*>(GetParent()))
                pText->SetActiveChild(this);
        if (nMessage == kMsgFontRequest && wParam != 0)
            arrFaces.emplace_back(reinterpret_cast<const CFontInfo*>(wParam)->GetFaceName());
        return CDrawableObj::OnObjectMessage(nMessage, wParam, lParam);
    }
    static inline std::vector<CScriptProbe*> s_arrMade;
    std::u16string arrSlots[2];
    int nSlot = 0;
    std::vector<UINT> arrKeys;
    std::vector<std::u16string> arrFaces;
};
IMPLEMENT_DYNCREATE(CScriptProbe, CDrawableObj)

class PinYinCommandTest : public TextInsertTest {
protected:
    void SetUp() override
    {
        TextInsertTest::SetUp();
        FreePinYinDictionary();
        m_folder.Attach(GetPinYinDictionary());
        (void)PinYinInsert(u'中', u"zhōng");
        (void)PinYinInsert(u'文', u"wén");
    }
    void TearDown() override
    {
        FreePinYinDictionary();
        TextInsertTest::TearDown();
    }
    pinyin_test::CPinYinTestFolder m_folder{"view"};
};

TEST_F(PinYinCommandTest, ConversionReplacesChineseCharactersByTheirPinyinInTheirFace)
{
    CTextEditObj* pText = EditTextBox(u"a中x文b", 1, 3);
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(Update(kCmdPinYinConversion).nEnabled, 1);
    EXPECT_TRUE(Command(kCmdPinYinConversion));
    EXPECT_EQ(Chars(pText), u"azhōng xwén b");
    EXPECT_EQ(std::u16string(pText->GetFontAt(1)->GetFaceName()), kPinYinFace);
    EXPECT_NE(std::u16string(pText->GetFontAt(7)->GetFaceName()), kPinYinFace);
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_FALSE(pText->GetTextState()->HasSelection());
    EXPECT_EQ(Update(kCmdPinYinConversion).nEnabled, 0);

    // The whole conversion is one undo step.
    EXPECT_TRUE(Command(57643));
    EXPECT_EQ(Chars(m_pBox->GetInnerText()), u"a中x文b");
}

TEST_F(PinYinCommandTest, AnnotationWithoutTheScriptFormulaLosesNoCharacter)
{
    CTextEditObj* pText = EditTextBox(u"中a", 0, 2);
    ASSERT_NE(pText, nullptr);
    EXPECT_TRUE(Command(kCmdPinYinAnnotation));
    EXPECT_EQ(Chars(pText), u"中a");
}

} // namespace qlview_text_insert_test

namespace qlview_text_insert_test {

TEST_F(PinYinCommandTest, AnnotationPutsEachChineseCharacterUnderItsPinyinAndLeavesOtherLetters)
{
    m_types.RegisterObject(RUNTIME_CLASS(CScriptProbe), kTypeIdPinYinScript);
    CScriptProbe::s_arrMade.clear();
    CTextEditObj* pText = EditTextBox(u"中a", 0, 2);
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(Update(kCmdPinYinAnnotation).nEnabled, 1);
    EXPECT_TRUE(Command(kCmdPinYinAnnotation));
    ASSERT_EQ(CScriptProbe::s_arrMade.size(), 1u);
    CScriptProbe* pScript = CScriptProbe::s_arrMade.front();
    EXPECT_EQ(pScript->arrSlots[0], u"中");
    EXPECT_EQ(pScript->arrSlots[1], u"zhōng");
    EXPECT_EQ(Chars(pText), std::u16string(1, kObjectMark) + u"a");
    EXPECT_EQ(pText->GetObjectAt(0), pScript);
    // On a Chinese UI the pinyin slot is selected and takes the pinyin face.
    EXPECT_EQ(pScript->arrFaces, std::vector<std::u16string>{kPinYinFace});
    EXPECT_EQ(pScript->arrKeys, (std::vector<UINT>{VK_RIGHT, VK_HOME, VK_END | 0x10000u, VK_END, VK_RIGHT}));
    EXPECT_TRUE(m_pDoc->IsModified());
}

} // namespace qlview_text_insert_test
