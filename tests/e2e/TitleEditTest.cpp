// A title edited in the editor's view, saved and opened again: the edit is in the saved file
// and comes back unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/Text.h"
#include "framework/DocPageContainer.h"
#include "framework/ObjCreate.h"
#include "platform/base/String.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"
#include "program/HeadlessRender.h"
#include "program/RenderApp.h"
#include "samples/SampleDeck.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/SampleTitleClick.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "text/TextRectObj.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace title_edit_test {

// None of these four characters is ASCII, so both bytes of each UTF-16 unit carry part of the text
// that is looked for in the file.
const std::u16string kTyped = u"（复习）";

// The length is held at zero or above: an empty text would give -1, which as a size_t would be a
// huge count.
std::u16string TextOf(CTextEditObj& text)
{
    // The text without its final paragraph mark.
    return std::u16string(text.GetText()->GetData(), static_cast<size_t>(std::max(text.GetLength() - 1, 0)));
}

// Low byte first, the order in which the test expects the file to hold its text: the opening
// bracket U+FF08 becomes 08 FF.
std::vector<BYTE> Utf16Bytes(const std::u16string& str)
{
    std::vector<BYTE> arrBytes;
    for (char16_t ch : str) {
        arrBytes.push_back(static_cast<BYTE>(ch & 0xFF));
        arrBytes.push_back(static_cast<BYTE>(ch >> 8));
    }
    return arrBytes;
}

class TitleEdit : public e2e::RenderAppTest {};

TEST_F(TitleEdit, ATitleTypedInTheViewSurvivesSaveAndReopenByteForByte)
{
    const std::string strDeck = DocPath("Lesson.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    CQLView* pView = e2e::EditingViewOf(*pDoc);
    ASSERT_NE(pView, nullptr) << "documents open in the editing view";
    CTextRectObj* pFrame = e2e::FindSampleTitleFrame(*pDoc);
    ASSERT_NE(pFrame, nullptr);
    CTextEditObj* pTitle = pFrame->GetInnerText();
    ASSERT_NE(pTitle, nullptr);
    const std::u16string strBefore = TextOf(*pTitle);
    // Fixes the starting text, so that the expected result is this title with the typed characters
    // at its end.
    ASSERT_EQ(strBefore, u"光的折射 Refraction of Light");

    // A click at the end of the title's first row through the host, then End.
    e2e::ClickSampleTitleEnd(*m_pApp, *pView);
    // Asserted before typing, since the characters are meant for the title and the checks that
    // follow would mean nothing if another object were selected.
    ASSERT_EQ(pView->GetSelectTool()->GetPrimary(), pFrame) << "the click selects the title";
    LumoraInjectText(reinterpret_cast<LPCWSTR>(kTyped.c_str()));
    // The messages are pumped before the text is read, so that the injected characters have been
    // handled by then.
    CHeadlessHost::Get().PumpMessages();
    const std::u16string strEdited = strBefore + kTyped;
    ASSERT_EQ(TextOf(*pTitle), strEdited);
    // The typing itself has to set the flag, so this test does not call SetModifiedFlag before
    // saving.
    EXPECT_TRUE(pDoc->IsModified()) << "typing marks the document changed";

    const std::string strSaved = DocPath("Lesson-edited.lmd");
    ASSERT_TRUE(pDoc->DoSave(Utf8ToUtf16(strSaved), TRUE));
    pDoc->OnCloseDocument();

    const std::vector<BYTE> arrSaved = e2e::ReadBytes(strSaved);
    const std::vector<BYTE> arrRecord = Utf16Bytes(strEdited);
    // Looks for the whole edited title as one unbroken run of bytes, so the old title alone would
    // not match. The search returns the end of the file's bytes when there is no match.
    EXPECT_NE(std::search(arrSaved.begin(), arrSaved.end(), arrRecord.begin(), arrRecord.end()), arrSaved.end())
        << "the saved text record holds the edited title";

    CQLDoc* pReopened = OpenRenderDocument(*m_pApp, strSaved);
    ASSERT_NE(pReopened, nullptr);
    // Looked up again in the reopened document; the earlier frame and text came from the closed
    // one.
    CTextRectObj* pReopenedFrame = e2e::FindSampleTitleFrame(*pReopened);
    ASSERT_NE(pReopenedFrame, nullptr);
    ASSERT_NE(pReopenedFrame->GetInnerText(), nullptr);
    EXPECT_EQ(TextOf(*pReopenedFrame->GetInnerText()), strEdited);

}

} // namespace title_edit_test
