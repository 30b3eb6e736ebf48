// A slide whose text box holds one paragraph of a million characters, made with the text's own
// editing calls: it saves, opens again with every character, and the headless renderer draws it
// within a time that grows with the text, not with its square.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "framework/Text.h"
#include "platform/base/String.h"
#include "program/HeadlessRender.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "text/FontFaceList.h"
#include "text/TextEditObj.h"
#include "text/TextRectObj.h"

namespace long_text_slide_test {

// The instrumented build measures each character some fifty times slower: it keeps to a tenth of
// the text, enough for the long-paragraph paths, so that the test stays a few seconds there.
#if defined(__SANITIZE_ADDRESS__)
#define LONG_TEXT_INSTRUMENTED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LONG_TEXT_INSTRUMENTED 1
#endif
#endif
#ifdef LONG_TEXT_INSTRUMENTED
constexpr int kCharacters = 100000;
#else
constexpr int kCharacters = 1000000;
#endif
// Generous: the plain build opens and draws the million characters in about a second; a layout
// quadratic in the text takes minutes.
constexpr double kDrawBoundSeconds = 30;

std::u16string MakeParagraph(int nCount)
{
    static const char16_t* const kWords[] = {u"a", u"long", u"text", u"keeps", u"its", u"rows", u"\u4E2D\u6587", u"flat"};
    std::u16string str;
    for (int w = 0; static_cast<int>(str.size()) < nCount; ++w) {
        str += kWords[(w * 3) % 8];
        str += u' ';
    }
    str.resize(static_cast<size_t>(nCount));
    return str;
}

// The inner text of the first text box of the first slide.
CTextEditObj* FirstSlideText(CQLDoc& doc)
{
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
    if (pSlides == nullptr)
        return nullptr;
    for (int i = 0; i < pSlides->GetPage(0)->GetObjectCount(); ++i) {
        auto* pFrame = dynamic_cast<CTextRectObj*>(pSlides->GetObjectAt(0, i));
        if (CTextEditObj* pText = pFrame != nullptr ? pFrame->GetInnerText() : nullptr)
            return pText;
    }
    return nullptr;
}

class LongTextSlide : public e2e::RenderAppTest {};

TEST_F(LongTextSlide, AParagraphOfAMillionCharactersSavesOpensAndDrawsInBoundedTime)
{
    const std::string strDeck = DocPath("Lesson.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    CTextEditObj* pText = FirstSlideText(*pDoc);
    ASSERT_NE(pText, nullptr);
    const std::u16string str = MakeParagraph(kCharacters);
    TEXTINSERTATTR attr;
    attr.nLatinFont = pText->GetLatinFontList()->GetValueAt(0);
    attr.nAsianFont = pText->GetAsianFontList()->GetValueAt(0);
    pText->DeleteChars(0, pText->GetLength());
    pText->Relayout(std::max(pText->InsertWithAttributes(0, 0, str.data(), kCharacters, attr), 0));
    pDoc->SetModifiedFlag(TRUE);
    const std::string strSaved = DocPath("Long.lmd");
    ASSERT_TRUE(pDoc->DoSave(Utf8ToUtf16(strSaved), TRUE));
    pDoc->OnCloseDocument();

    const auto tOpen = std::chrono::steady_clock::now();
    CQLDoc* pReopened = OpenRenderDocument(*m_pApp, strSaved);
    ASSERT_NE(pReopened, nullptr);
    CTextEditObj* pLoaded = FirstSlideText(*pReopened);
    ASSERT_NE(pLoaded, nullptr);
    ASSERT_GE(pLoaded->GetLength(), kCharacters);
    const std::u16string strLoaded(pLoaded->GetText()->GetData(), static_cast<size_t>(kCharacters));
    EXPECT_TRUE(strLoaded == str) << "the saved characters come back";
    const std::vector<BYTE> png = e2e::RenderSlidePng(*pReopened, 0, 640, 480);
    const double fSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - tOpen).count();
    EXPECT_FALSE(png.empty()) << "the slide draws";
    EXPECT_LT(fSeconds, kDrawBoundSeconds) << "opening and drawing took " << fSeconds << " s";
    std::printf("a paragraph of %d characters opened and drawn in %.2f s\n", kCharacters, fSeconds);
}

} // namespace long_text_slide_test
