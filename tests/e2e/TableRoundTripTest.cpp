// The sample's table slide, saved, opened and saved again: the reopened table has its grid,
// its heading block and its texts, renders as before, and the second file holds the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "platform/base/String.h"
#include "program/RenderApp.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckTable.h"
#include "slides/RichTextObj.h"
#include "table/TableCell.h"
#include "table/TableCollect.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/E2eTableText.h"

namespace table_round_trip_test {

// Both renders of the slide use this one size, so that their PNG bytes can be compared directly.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

class TableRoundTrip : public e2e::RenderAppTest {
protected:
    // Walks the objects on the table slide and returns the first one that is a CTableCollect. The
    // result is null when the slide container or the page is missing, or when no object there is a
    // table, so callers check it before use.
    static CTableCollect* TableOf(CQLDoc& doc)
    {
        auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
        if (pSlides == nullptr || pSlides->GetPage(kTableSlide) == nullptr)
            return nullptr;
        for (int i = 0; i < pSlides->GetPage(kTableSlide)->GetObjectCount(); ++i)
            if (auto* pTable = dynamic_cast<CTableCollect*>(pSlides->GetObjectAt(kTableSlide, i)))
                return pTable;
        return nullptr;
    }
};

TEST_F(TableRoundTrip, TheTableSavesReopensAndSavesToTheSameBytes)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    const std::vector<BYTE> before = e2e::RenderSlidePng(*pDoc, kTableSlide, kWidth, kHeight);
    ASSERT_FALSE(before.empty());
    // Nothing is edited in this test, so the document is marked changed by hand before it is
    // saved.
    pDoc->SetModifiedFlag(TRUE);
    const std::string strFirst = DocPath("first.lmd");
    ASSERT_TRUE(pDoc->DoSave(Utf8ToUtf16(strFirst), TRUE));
    // Closed before the file is opened again, so that what is checked below was read from the
    // file. pDoc is not used after this.
    pDoc->OnCloseDocument();

    CQLDoc* pReopened = OpenRenderDocument(*m_pApp, strFirst);
    ASSERT_NE(pReopened, nullptr);
    CTableCollect* pTable = TableOf(*pReopened);
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(pTable->GetRowCount(), kSampleTableRows);
    EXPECT_EQ(pTable->GetColumnCount(), kSampleTableColumns);
    // Merged cells keep their own entries: the count is the full grid although cell 0 spans
    // several columns. It is asserted, not just expected, because cells are fetched by index
    // below.
    ASSERT_EQ(pTable->GetCellCount(), kSampleTableRows * kSampleTableColumns);
    EXPECT_EQ(pTable->GetCell(0)->GetAttr().nColumnSpan, kSampleTableColumns - 1);
    // A cell covered by a merge names the cell that covers it, here cell 0.
    EXPECT_EQ(pTable->GetCell(1)->m_nMasterIndex, 0);
    EXPECT_EQ(e2e::CellTextOf(pTable->GetCell(0)), u"光从空气射入水中 Air → Water");
    EXPECT_EQ(e2e::CellTextOf(pTable->GetCell(3, 4)), u"1.32");
    EXPECT_EQ(e2e::RenderSlidePng(*pReopened, kTableSlide, kWidth, kHeight), before)
        << "the reopened slide renders as before";
    pReopened->SetModifiedFlag(TRUE);
    const std::string strSecond = DocPath("second.lmd");
    ASSERT_TRUE(pReopened->DoSave(Utf8ToUtf16(strSecond), TRUE));
    pReopened->OnCloseDocument();
    const std::vector<BYTE> first = e2e::SavedDocumentBody(strFirst);
    // Without this check two failed reads could both come back empty and compare equal.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(e2e::SavedDocumentBody(strSecond), first);
}

} // namespace table_round_trip_test
