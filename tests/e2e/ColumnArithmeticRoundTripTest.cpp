// The sample's slide of vertical forms, saved, opened and saved again: the second file holds
// the same forms byte for byte, with a character typed over a cell and a selected cell kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "formula/GPMathTableIF.h"
#include "framework/CmdObject.h"
#include "framework/DocPageContainer.h"
#include "framework/TempMemEasyFile.h"
#include "platform/base/String.h"
#include "program/HeadlessRender.h"
#include "program/RenderApp.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckMathTable.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"

namespace column_arithmetic_round_trip_test {

// Collects the vertical forms of one slide in page order, for tests that edits survive saving and
// that a form can be rebuilt from its written state. The first test edits two forms, saves,
// closes, reopens and collects again, since the pointers are good only while their document is
// open. The second writes a form to a temporary file and reads it into a new object tied to the
// same document. A missing slide gives an empty list, so the tests check the list before indexing
// it.
std::vector<CGPMathTableIF*> FormsOf(CQLDoc& doc)
{
    std::vector<CGPMathTableIF*> forms;
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
    CPageInfo* pPage = pSlides != nullptr ? pSlides->GetPage(kColumnArithmeticSlide) : nullptr;
    if (pPage == nullptr)
        return forms;
    for (CDrawableObj* pObject : pPage->GetObjects())
        if (auto* pForm = dynamic_cast<CGPMathTableIF*>(pObject))
            forms.push_back(pForm);
    return forms;
}

class ColumnArithmeticRoundTrip : public e2e::RenderAppTest {};

TEST_F(ColumnArithmeticRoundTrip, TheFormsSaveReopenAndSaveToTheSameBytesWithTheirEdits)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    std::vector<CGPMathTableIF*> forms = FormsOf(*pDoc);
    ASSERT_EQ(forms.size(), 5u);
    // Pins down which form sits at index 2; the other indices rely on the same page order.
    EXPECT_EQ(std::string(forms[2]->GetExpression()), "936/4");
    // Type over the first digit of the sum and leave the product's cell 3 selected.
    forms[0]->SetSelectedCell(0);
    // The character goes to the selected cell, so the selection has to come first. After
    // reopening, cell 0 holds '5' and is still the selected one.
    EXPECT_TRUE(forms[0]->OnChar('5'));
    forms[1]->SetSelectedCell(3);
    pDoc->SetModifiedFlag(TRUE);
    const std::string strFirst = DocPath("first.lmd");
    ASSERT_TRUE(pDoc->DoSave(Utf8ToUtf16(strFirst), TRUE));
    pDoc->OnCloseDocument();

    CQLDoc* pReopened = OpenRenderDocument(*m_pApp, strFirst);
    ASSERT_NE(pReopened, nullptr);
    // The earlier pointers went with the closed document, so the list is collected anew.
    forms = FormsOf(*pReopened);
    ASSERT_EQ(forms.size(), 5u);
    EXPECT_EQ(forms[0]->GetCells()[0].chChar, '5');
    EXPECT_EQ(forms[0]->GetSelectedCell(), 0);
    EXPECT_EQ(forms[1]->GetSelectedCell(), 3);
    EXPECT_EQ(forms[3]->GetFrenchBlockWidth(), 2);
    // Nothing was edited since opening, so the flag is set by hand to make the save write.
    pReopened->SetModifiedFlag(TRUE);
    const std::string strSecond = DocPath("second.lmd");
    ASSERT_TRUE(pReopened->DoSave(Utf8ToUtf16(strSecond), TRUE));
    pReopened->OnCloseDocument();
    const std::vector<BYTE> first = e2e::SavedDocumentBody(strFirst);
    // Without this check, two bodies that both came back empty would compare equal.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(e2e::SavedDocumentBody(strSecond), first);
}

// A pasted form (its state form read back) lands on the page the editor shows.
TEST_F(ColumnArithmeticRoundTrip, AFormReadFromItsStateFormTakesTheCurrentPage)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    const std::vector<CGPMathTableIF*> forms = FormsOf(*pDoc);
    ASSERT_FALSE(forms.empty());
    EXPECT_EQ(forms[0]->GetPageIndex(), kColumnArithmeticSlide);
    auto* pSlides = dynamic_cast<CRichTextObj*>(pDoc->GetPageContainer(kPageKindSlides));
    ASSERT_NE(pSlides, nullptr);
    (void)pSlides->SendObjectMessage(kObjMsgSetCurrentPage, 2, 0);
    CTempMemEasyFile file;
    forms[0]->WriteState(&file);
    // Writing leaves the position after the data; the read below needs it back at the start.
    file.GetFile()->SeekToBegin();
    CGPMathTableIF pasted;
    // Set before the read, because the page expected below, 2, is the one just made current in
    // this document.
    pasted.SetDocument(pDoc);
    pasted.ReadState(&file, nullptr);
    EXPECT_EQ(std::string(pasted.GetExpression()), "478+356");
    EXPECT_EQ(pasted.GetPageIndex(), 2);
    EXPECT_EQ(pasted.GetCells().size(), forms[0]->GetCells().size());
    pDoc->OnCloseDocument();
}

} // namespace column_arithmetic_round_trip_test
