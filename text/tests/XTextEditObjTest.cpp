/*
 * Tests the text object used on slides: its paragraph defaults, the lock that stops typing but
 * lets formats through, character formatting at the caret, and its two stored forms. Texts come
 * from NewText, which attaches them to the fixture's document and frame and marks them as being
 * edited. Input goes in as object messages, and results are read from the text, the fonts and the
 * serialized bytes. TearDown destroys the texts while the document still exists.
 */
#include "text/XTextEditObj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/TempMemEasyFile.h"
#include "platform/base/MemFile.h"
#include "text/FontInfo.h"
#include "text/ParaInfo.h"
#include "text/TextMessages.h"
#include "text/TextState.h"
#include "text/tests/TextObjFixture.h"
#include "text/tests/TextTestSupport.h"

namespace xtext_edit_test {
namespace {

using text_obj_test::TextObjTest;

class XTextEditObjTest : public TextObjTest {
protected:
    void TearDown() override
    {
        // The texts were made with the document and parented to the frame, so they go before the
        // base class takes its part down.
        for (CXTextEditObj* pText : m_arrTexts)
            DestroyDrawableObject(pText);
        TextObjTest::TearDown();
    }
    CXTextEditObj* NewText(const std::u16string& str)
    {
        auto* pText = dynamic_cast<CXTextEditObj*>(CreateXTextEditObj(m_pDoc.get()));
        if (pText == nullptr)
            return nullptr;
        // Registered before the rest of the setup, so TearDown destroys the text whatever happens
        // later in the test.
        m_arrTexts.push_back(pText);
        pText->SetParent(&m_frame);
        pText->PlaceInRect(RECT{0, 0, 100000, 100000});
        SetText(pText, str);
        // Its frame is being edited, not selected as a whole: formats go to the caret.
        if (CTextState* pState = pText->GetTextState())
            pState->m_bActive = 1;
        return pText;
    }
    // Turns a run list into its stored bytes so that two lists can be compared as a whole.
    std::vector<BYTE> ListBytes(CILongList& list)
    {
        return text_test::Store([&](CArchive& ar) { ASSERT_TRUE(list.Save(ar)); });
    }

    std::vector<CXTextEditObj*> m_arrTexts;   // destroyed in TearDown
};

TEST_F(XTextEditObjTest, SlideTextAddsNoGapUnderItsRows)
{
    CXTextEditObj* pText = NewText(u"");
    ASSERT_NE(pText, nullptr);
    const CParaInfo* pPara = pText->GetParaOfPosition(0);
    EXPECT_EQ(pPara->m_nLineRule, kLineRuleFixedGap);
    // A fixed gap of 0 adds nothing between rows. The checks below also show that a new text
    // starts out locked, on which the next test relies.
    EXPECT_EQ(pPara->GetLineGapValue(), 0);
    EXPECT_EQ(pText->GetTypeId(), 35003);
    EXPECT_FALSE(pText->IsEditable());
}

TEST_F(XTextEditObjTest, ALockedTextSwallowsInputButTakesFormats)
{
    CXTextEditObj* pText = NewText(u"abc");
    ASSERT_NE(pText, nullptr);
    struct Case {
        UINT nMessage;
        BOOL bSwallowed;
    };
    const Case kCases[] = {{kMsgTextPaste, TRUE},  {kMsgTypeChar, TRUE},          {kMsgInsertString, TRUE},
                           {kMsgDeleteText, TRUE}, {kMsgInsertObjectAtCaret, TRUE}, {kMsgInsertSymbol, TRUE},
                           {kMsgFontRequest, FALSE}, {kMsgColorRequest, FALSE}};
    // Each message is tried locked and then unlocked, so a TRUE in the table is shown to come from
    // the lock and not from the message. The text is locked again for the next case.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nMessage);
        OBJECTMSG msg;
        msg.nMessage = c.nMessage;
        EXPECT_EQ(pText->PreFilterMessage(&msg), c.bSwallowed);
        pText->SetEditable(TRUE);
        EXPECT_FALSE(pText->PreFilterMessage(&msg));
        pText->SetEditable(FALSE);
    }
    pText->MoveCaretTo(1, FALSE, 0);
    // Sent through the normal dispatch this time, to show that the delete really leaves the text
    // alone. The final \r is the paragraph mark, which is part of the text.
    pText->SendObjectMessage(kMsgDeleteText, 0, 0);
    EXPECT_EQ(TextOf(pText), u"abc\r");
}

TEST_F(XTextEditObjTest, ACharacterFormatGoesToTheCaretCharacterAndIsJournaled)
{
    CXTextEditObj* pText = NewText(u"abc");
    ASSERT_NE(pText, nullptr);
    const int nHeight = pText->GetFontAt(0)->GetHeight();
    CFontInfo change(*pText->GetFontAt(0));
    change.SetSize(-600, 0);
    // With nothing selected the format goes to the character after the caret: index 1, the b,
    // changes, while a and c keep their height.
    pText->MoveCaretTo(1, FALSE, 0);
    EXPECT_EQ(pText->SendObjectMessage(kMsgFontRequest, reinterpret_cast<WPARAM>(&change), kFontApplyHeight), TRUE);
    EXPECT_EQ(pText->GetFontAt(0)->GetHeight(), nHeight);
    EXPECT_EQ(pText->GetFontAt(1)->GetHeight(), -600);
    EXPECT_EQ(pText->GetFontAt(2)->GetHeight(), nHeight);
    EXPECT_TRUE(m_pDoc->Journal()->CanUndo());

    // At the final mark of a paragraph that holds text there is nothing to format.
    pText->MoveCaretTo(3, FALSE, 0);
    EXPECT_EQ(pText->SendObjectMessage(kMsgFontRequest, reinterpret_cast<WPARAM>(&change), kFontApplyHeight), FALSE);
}

TEST_F(XTextEditObjTest, BothRecordFormsKeepTheFlagAndTheSecondRunList)
{
    CXTextEditObj* pText = NewText(u"slide");
    ASSERT_NE(pText, nullptr);
    // A new text is locked, so TRUE can only reappear in a copy if the flag was stored and read.
    // The tail value of 3 serves the second run list in the same way.
    pText->SetEditable(TRUE);
    pText->GetSecondFontList().SetTailValue(3);
    const std::vector<BYTE> archive = text_test::Store([&](CArchive& ar) { ASSERT_TRUE(pText->Save(ar)); });
    CXTextEditObj* pRead = NewText(u"");
    text_test::Load(archive, [&](CArchive& ar) { EXPECT_TRUE(pRead->Load(ar)); });
    EXPECT_TRUE(pRead->IsEditable());
    EXPECT_EQ(ListBytes(pRead->GetSecondFontList()), ListBytes(pText->GetSecondFontList()));
    EXPECT_EQ(TextOf(pRead), u"slide\r");

    CTempMemEasyFile stream;
    ASSERT_TRUE(pText->SaveToStream(&stream));
    // Saving leaves the position at the end, so it is moved back before loading.
    stream.GetMemFile()->SeekToBegin();
    CXTextEditObj* pStreamed = NewText(u"");
    EXPECT_TRUE(pStreamed->LoadFromStream(&stream));
    EXPECT_TRUE(pStreamed->IsEditable());
    EXPECT_EQ(ListBytes(pStreamed->GetSecondFontList()), ListBytes(pText->GetSecondFontList()));
    // The reader must use up exactly the bytes that were written.
    EXPECT_EQ(stream.GetMemFile()->GetPosition(), stream.GetMemFile()->GetLength());

    // Without its last bytes the record is damage.
    std::vector<BYTE> cut(archive.begin(), archive.end() - 3);
    CXTextEditObj* pCut = NewText(u"");
    BOOL bLoaded = TRUE;
    const int nCause = text_test::ArchiveCause([&] {
        text_test::Load(cut, [&](CArchive& ar) { bLoaded = pCut->Load(ar); });
    });
    // Either outcome counts as damage: an archive exception, or a Load that returns FALSE. bLoaded
    // starts as TRUE, so an unreported failure cannot pass.
    EXPECT_TRUE(nCause != -1 || !bLoaded);
}

} // namespace
} // namespace xtext_edit_test
