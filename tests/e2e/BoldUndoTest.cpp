// A word of a slide's subtitle made bold through the editing view's bold command: the slide
// renders differently, and undoing the change renders the first picture again, byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "framework/ObjCreate.h"
#include "framework/Text.h"
#include "framework/UndoRedo.h"
#include "framework/UndoSite.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/WinApp.h"
#include "program/RenderApp.h"
#include "samples/SampleDeck.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "text/FontInfo.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "text/TextRectObj.h"
#include "text/TextState.h"
#include "view/QLView.h"

namespace bold_undo_test {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr UINT kCmdBold = 33424;
constexpr UINT kCmdUndo = 57643;

// The text box of the first slide whose text holds the words, and where they start.
CTextRectObj* FindFrameWith(CQLDoc& doc, const std::u16string& strWords, int* pnPos)
{
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
    if (pSlides == nullptr)
        return nullptr;
    for (int i = 0; i < pSlides->GetPage(0)->GetObjectCount(); ++i) {
        auto* pFrame = dynamic_cast<CTextRectObj*>(pSlides->GetObjectAt(0, i));
        CTextEditObj* pText = pFrame != nullptr ? pFrame->GetInnerText() : nullptr;
        if (pText == nullptr)
            continue;
        const std::u16string strText(pText->GetText()->GetData(), static_cast<size_t>(pText->GetLength()));
        if (const size_t nAt = strText.find(strWords); nAt != std::u16string::npos) {
            *pnPos = static_cast<int>(nAt);
            return pFrame;
        }
    }
    return nullptr;
}

std::vector<BYTE> RenderFirstSlide(CQLDoc& doc)
{
    return e2e::RenderSlidePng(doc, 0, kWidth, kHeight);
}

class BoldUndo : public e2e::RenderAppTest {
protected:
    // Opens the saved sample in the editing view and finds the subtitle's word "lesson", set in
    // an upright face that is not bold. Call it inside ASSERT_NO_FATAL_FAILURE.
    void OpenSubtitle()
    {
        const std::string strDeck = DocPath("Lesson.lmd");
        ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
        m_pDoc = OpenRenderDocument(*m_pApp, strDeck);
        ASSERT_NE(m_pDoc, nullptr);
        m_pView = e2e::EditingViewOf(*m_pDoc);
        ASSERT_NE(m_pView, nullptr);
        m_pFrame = FindFrameWith(*m_pDoc, u"lesson", &m_nWord);
        ASSERT_NE(m_pFrame, nullptr);
        m_pText = m_pFrame->GetInnerText();
        ASSERT_NE(m_pText, nullptr);
    }

    CQLDoc* m_pDoc = nullptr;             // link: owned by the application
    CQLView* m_pView = nullptr;           // link
    CTextRectObj* m_pFrame = nullptr;     // link: the subtitle's frame
    CTextEditObj* m_pText = nullptr;      // link: its text
    int m_nWord = 0;
};

TEST_F(BoldUndo, BoldOnAWordOfATextBoxChangesTheSlideAndUndoGivesTheFirstPictureBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenSubtitle());
    CQLDoc* pDoc = m_pDoc;
    CQLView* pView = m_pView;
    CTextRectObj* pFrame = m_pFrame;
    CTextEditObj* pText = m_pText;
    const int nWord = m_nWord;
    CUndoRedo* pJournal = GetUndoRedo(pDoc);
    ASSERT_NE(pJournal, nullptr) << "every open document has its journal";

    // The frame is selected and the word is selected in its text being edited.
    pView->GetSelectTool()->Select(pFrame);
    ActivateObject(pFrame, pView, TRUE);
    pText->SelectWordAt(nWord);
    ASSERT_NE(pText->GetTextState(), nullptr);
    ASSERT_TRUE(pText->GetTextState()->HasSelection());
    const std::vector<BYTE> plain = RenderFirstSlide(*pDoc);
    ASSERT_FALSE(plain.empty());
    ASSERT_TRUE(e2e::WriteBytes(DocPath("plain.png"), plain));

    ASSERT_TRUE(pView->OnCmdMsg(kCmdBold, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(pDoc->IsModified());
    const std::vector<BYTE> bold = RenderFirstSlide(*pDoc);
    ASSERT_TRUE(e2e::WriteBytes(DocPath("bold.png"), bold));
    EXPECT_NE(bold, plain) << "the bold word changes the slide";

    ASSERT_TRUE(pJournal->CanUndo());
    ASSERT_TRUE(pView->OnCmdMsg(kCmdUndo, CN_COMMAND, nullptr, nullptr));
    const std::vector<BYTE> undone = RenderFirstSlide(*pDoc);
    ASSERT_TRUE(e2e::WriteBytes(DocPath("undone.png"), undone));
    EXPECT_EQ(undone, plain) << "undo renders the first picture again";
    ActivateObject(pFrame, pView, FALSE);
}

// The subtitle's frame selected as a whole, not being edited: the bold command bolds all its
// text, and one undo renders the first picture again.
TEST_F(BoldUndo, BoldOnATextBoxSelectedAsAWholeBoldsAllItsTextAndOneUndoGivesTheFirstPictureBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenSubtitle());
    CQLDoc* pDoc = m_pDoc;
    CQLView* pView = m_pView;
    CTextRectObj* pFrame = m_pFrame;
    CTextEditObj* pText = m_pText;
    pView->GetSelectTool()->Select(pFrame);
    pFrame->SetEditing(FALSE);
    pDoc->SetModifiedFlag(FALSE);
    const std::vector<BYTE> plain = RenderFirstSlide(*pDoc);
    ASSERT_FALSE(plain.empty());

    ASSERT_TRUE(pView->OnCmdMsg(kCmdBold, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(pDoc->IsModified());
    for (int i = 0; i < pText->GetLength(); ++i)
        EXPECT_TRUE(pText->GetFontAt(i)->IsBold()) << "character " << i;
    const std::vector<BYTE> bold = RenderFirstSlide(*pDoc);
    EXPECT_NE(bold, plain) << "the bold frame changes the slide";

    ASSERT_TRUE(pView->OnCmdMsg(kCmdUndo, CN_COMMAND, nullptr, nullptr));
    const std::vector<BYTE> undone = RenderFirstSlide(*pDoc);
    EXPECT_EQ(undone, plain) << "one undo renders the first picture again";
    if (undone != plain) {
        e2e::WriteBytes(DocPath("whole-plain.png"), plain);
        e2e::WriteBytes(DocPath("whole-undone.png"), undone);
    }
}

} // namespace bold_undo_test
