// Whole pages through the clipboard: the payload Copy writes, the checks Paste reads it with,
// and the one undo step a paste makes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/DocData.h"
#include "platform/base/Archive.h"
#include "platform/base/Memory.h"
#include "platform/base/MemFile.h"
#include "slides/RichTextObj.h"
#include "slides/SlidePagePayload.h"
#include "slides/tests/PageOpsFixture.h"

namespace slide_page_payload_test {
namespace {

using page_ops_test::PageOpsFixture;

// The helpers turn a clipboard block into plain bytes and find where the page count lies in them,
// so that a test can damage one chosen value and leave the rest of the payload as Copy wrote it.
class SlidePagePayloadTest : public PageOpsFixture {
protected:
    // Takes the block over: it is copied and then freed, so the handle must not be used again. A
    // null handle gives an empty vector, which is why the tests check for emptiness before they
    // read.
    static std::vector<BYTE> Bytes(HGLOBAL hBlock)
    {
        std::vector<BYTE> arrBytes;
        if (hBlock == nullptr)
            return arrBytes;
        const auto* pBytes = static_cast<const BYTE*>(::GlobalLock(hBlock));
        arrBytes.assign(pBytes, pBytes + ::GlobalSize(hBlock));
        ::GlobalUnlock(hBlock);
        ::GlobalFree(hBlock);
        return arrBytes;
    }
    // Where the page count stands: right after the document tables block.
    size_t CountOffset(CDocData& data)
    {
        // The tables are written a second time into a scratch file just to measure them, so the
        // offset follows the document and no fixed number has to be kept up to date.
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        data.WriteClipboardTables(ar);
        // Closing flushes the archive's buffer into the file; a length taken earlier could fall
        // short.
        ar.Close();
        return static_cast<size_t>(file.GetLength());
    }
    // Overwrites the bytes in place without a bounds check, so nOffset plus the size of a LONG
    // must lie inside the vector. The copy goes through memcpy because the offset need not be
    // aligned for a LONG.
    static void PatchLong(std::vector<BYTE>* pBytes, size_t nOffset, LONG nValue)
    {
        std::memcpy(pBytes->data() + nOffset, &nValue, sizeof(nValue));
    }
};

TEST_F(SlidePagePayloadTest, PastedSlidesBringTheirNotesTakeTheMasterBeforeThemAndUndoAsOneStep)
{
    MakeMasters(2);
    MakeSlides(3);
    // The slide just before the paste position gets its own master, so the check for master 2 on
    // the pasted slides shows where they took it from.
    Slides()->GetPage(2)->SetMasterIndex(2);
    // The copied slide starts a named group; the copy must come back with neither the flag nor the
    // name.
    Slides()->GetPage(0)->SetGroupStart(TRUE);
    Slides()->GetPage(0)->SetGroupName(u"Part A");
    const std::vector<BYTE> arrPayload = Bytes(CSlidePagePayload::Write(Slides(), {0, 1}));
    ASSERT_FALSE(arrPayload.empty());
    // Counted after the set-up, so that the difference further down is the paste's alone.
    const int nEntries = UndoableEntries();

    CSlidePagePayload payload;
    ASSERT_TRUE(payload.Read(arrPayload.data(), arrPayload.size(), Slides()));
    EXPECT_EQ(payload.GetPageCount(), 2);
    EXPECT_EQ(Slides()->GetPageCount(), 3) << "reading changes nothing";
    // The result is the index of the last page pasted: two pages from position 3 end at 4.
    EXPECT_EQ(payload.Paste(Slides(), 3), 4);

    EXPECT_EQ(Numbers(Slides()), (std::vector<LONG>{10, 11, 12, 10, 11}));
    EXPECT_EQ(Numbers(Notes()), (std::vector<LONG>{50, 51, 52, 50, 51}));
    for (int nPage : {3, 4}) {
        SCOPED_TRACE(nPage);
        EXPECT_EQ(Slides()->GetPage(nPage)->GetMasterIndex(), 2);
        EXPECT_FALSE(Slides()->GetPage(nPage)->IsGroupStart());
        EXPECT_EQ(CString(Slides()->GetPage(nPage)->GetGroupName()), CString());
        // A pasted page's source lies three places before it: page 3 copies page 0 and page 4
        // copies page 1. Both pages and objects need new ids, as the originals are still in the
        // document.
        EXPECT_NE(Slides()->GetPage(nPage)->GetPageId(), Slides()->GetPage(nPage - 3)->GetPageId());
        EXPECT_NE(Slides()->GetObjectAt(nPage, 0)->GetObjectId(), Slides()->GetObjectAt(nPage - 3, 0)->GetObjectId());
    }
    EXPECT_EQ(UndoableEntries(), nEntries + 1);

    // A single undo has to take out the slides and their notes together, or the two containers
    // would no longer match page for page.
    m_pJournal->Undo();
    EXPECT_EQ(Numbers(Slides()), (std::vector<LONG>{10, 11, 12}));
    EXPECT_EQ(Numbers(Notes()), (std::vector<LONG>{50, 51, 52}));
    m_pJournal->Redo();
    EXPECT_EQ(Numbers(Slides()), (std::vector<LONG>{10, 11, 12, 10, 11}));
    EXPECT_EQ(Slides()->GetPage(4)->GetMasterIndex(), 2);
}

TEST_F(SlidePagePayloadTest, PagesOfAnotherDocumentPasteAtTheFront)
{
    MakeMasters(1);
    MakeSlides(1);
    std::unique_ptr<CDocData> pOther = NewDocData();
    CRichTextObj* pOtherSlides = Container(*pOther, kContainerSlides);
    CRichTextObj* pOtherNotes = Container(*pOther, kContainerNotesPages);
    pOtherSlides->InsertEmptyPage(-1);
    pOtherNotes->InsertEmptyPage(-1);
    // 77 and 88 differ from the numbers MakeSlides gives (10 and 50 for the first slide and its
    // notes), so each page shows which document it came from.
    AddUndoNumber(pOtherSlides, 0, 77);
    AddUndoNumber(pOtherNotes, 0, 88);
    const std::vector<BYTE> arrPayload = Bytes(CSlidePagePayload::Write(pOtherSlides, {0}));

    CSlidePagePayload payload;
    ASSERT_TRUE(payload.Read(arrPayload.data(), arrPayload.size(), Slides()));
    EXPECT_EQ(payload.Paste(Slides(), 0), 0);
    EXPECT_EQ(Numbers(Slides()), (std::vector<LONG>{77, 10}));
    EXPECT_EQ(Numbers(Notes()), (std::vector<LONG>{88, 50}));
    // At the front a slide takes the master of the first slide.
    EXPECT_EQ(Slides()->GetPage(0)->GetMasterIndex(), Slides()->GetPage(1)->GetMasterIndex());
}

TEST_F(SlidePagePayloadTest, ADamagedPayloadIsRefusedWithNothingRead)
{
    MakeMasters(2);
    MakeSlides(2);
    const std::vector<BYTE> arrSlides = Bytes(CSlidePagePayload::Write(Slides(), {0, 1}));
    const std::vector<BYTE> arrMasters = Bytes(CSlidePagePayload::Write(Masters(), {0, 1}));
    ASSERT_FALSE(arrSlides.empty());
    ASSERT_FALSE(arrMasters.empty());
    // Both payloads come from the same unchanged document, so one offset serves the slides and the
    // masters.
    const size_t nCountAt = CountOffset(*m_pDoc);

    struct Case {
        const char* pszName;
        CRichTextObj* pContainer;
        std::vector<BYTE> arrBytes;
    };
    std::vector<Case> arrCases;
    // The cuts leave one byte, end just before the count, split the count after two of its bytes,
    // drop the second half, and lose only the last byte.
    for (size_t nCut : {size_t{1}, nCountAt - 1, nCountAt + 2, arrSlides.size() / 2, arrSlides.size() - 1})
        arrCases.push_back({"cut short", Slides(), std::vector<BYTE>(arrSlides.begin(), arrSlides.begin() + nCut)});
    Case negative{"negative count", Slides(), arrSlides};
    PatchLong(&negative.arrBytes, nCountAt, -1);
    arrCases.push_back(negative);
    Case huge{"count past the data", Slides(), arrSlides};
    PatchLong(&huge.arrBytes, nCountAt, 0x10000000);
    arrCases.push_back(huge);
    // Masters are kept in pairs, so a count of 1 is refused for them although it would do for
    // slides.
    Case odd{"half a master pair", Masters(), arrMasters};
    PatchLong(&odd.arrBytes, nCountAt, 1);
    arrCases.push_back(odd);
    // The count promises three pages where two were written, so the data runs out at the third.
    Case more{"more pages than written", Slides(), arrSlides};
    PatchLong(&more.arrBytes, nCountAt, 3);
    arrCases.push_back(more);

    const int nEntries = UndoableEntries();
    for (const Case& c : arrCases) {
        SCOPED_TRACE(c.pszName);
        CSlidePagePayload payload;
        EXPECT_FALSE(payload.Read(c.arrBytes.data(), c.arrBytes.size(), c.pContainer));
        EXPECT_EQ(payload.GetPageCount(), 0);
        // After a failed Read there is nothing to paste, and Paste answers -1 instead of a page
        // index.
        EXPECT_EQ(payload.Paste(c.pContainer, 0), -1);
    }
    EXPECT_EQ(Numbers(Slides()), (std::vector<LONG>{10, 11}));
    EXPECT_EQ(Numbers(Notes()), (std::vector<LONG>{50, 51}));
    // MakeMasters(2) made two pairs, hence four pages.
    EXPECT_EQ(Masters()->GetPageCount(), 4);
    EXPECT_EQ(UndoableEntries(), nEntries);
}

} // namespace
} // namespace slide_page_payload_test
