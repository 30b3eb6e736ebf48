/*
 * Checks the stored forms of a text frame: archive, stream, state and undo journal, along with two
 * older stream layouts. The tests compare the bytes after the common record with fields taken from
 * the live frame, and read records back into fresh frames. Truncated records must fail to load.
 * The memory files have a single position for reading and writing, so a test has to rewind after
 * writing and before reading.
 */
#include "text/TextRectObj.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/EasyFile.h"
#include "framework/ObselMemFile.h"
#include "framework/PoolArchive.h"
#include "framework/TempMemEasyFile.h"
#include "framework/UndoRedo.h"
#include "platform/base/MemFile.h"
#include "text/tests/TextRectObjTestSupport.h"
#include "text/tests/TextTestSupport.h"

namespace text_rect_record_test {
namespace {

using text_rect_test::TextRectObjTest;

// Returns the whole content whatever the current position is, and leaves the position at the end.
// A caller that goes on to load from the same file must seek back first.
std::vector<BYTE> BytesOf(CTempMemEasyFile& file)
{
    CMemFile* pMem = file.GetMemFile();
    std::vector<BYTE> bytes(static_cast<size_t>(pMem->GetLength()));
    pMem->SeekToBegin();
    if (!bytes.empty())
        pMem->Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

void Fill(CTempMemEasyFile& file, const std::vector<BYTE>& bytes)
{
    file.GetMemFile()->Write(bytes.data(), static_cast<UINT>(bytes.size()));
    // Without the rewind a loader would start at the end of the bytes just written.
    file.GetMemFile()->SeekToBegin();
}

class TextRectObjRecordTest : public TextRectObjTest {
protected:
    // A turned frame with a red border, a yellow fill, wider margins and a line of text.
    CTextRectObj* NewStyledFrame(CDrawableObj* pParent = nullptr)
    {
        CTextRectObj* pFrame = NewFrame(pParent);
        pFrame->SetBounds(1000, 1000, 4000, 2000);
        const POINT ptCentre = pFrame->GetRotationCentre();
        pFrame->RotateBy(2000, reinterpret_cast<LPARAM>(&ptCentre), 0);
        LineAttr* pLine = pFrame->GetLineAttr();
        pLine->byDashType = kDashSolid;
        pLine->crColor = RGB(255, 0, 0);
        pLine->nWidth = 100;
        pFrame->SetFillColor(RGB(255, 255, 0));
        Type(pFrame, u"kept");
        return pFrame;
    }
    // What every form holds after the common record: corners, margins, line, fill.
    static std::vector<BYTE> ExpectedFields(CTextRectObj* pFrame)
    {
        // The order here is the stored order: four corners of two LONGs make 32 bytes, the margins
        // 16, and the line and fill together 56, which gives the 104 bytes that the first test
        // asserts. A field added to the record must be added here in the same place.
        std::vector<BYTE> bytes;
        const auto add = [&](const void* p, size_t n) {
            const auto* b = static_cast<const BYTE*>(p);
            bytes.insert(bytes.end(), b, b + n);
        };
        for (int i = 0; i < 4; ++i) {
            const LONG xy[2] = {pFrame->GetCorners()[i].x, pFrame->GetCorners()[i].y};
            add(xy, sizeof(xy));
        }
        add(pFrame->GetMargins(), 16);
        add(pFrame->GetLineAttr(), sizeof(LineAttr));
        add(pFrame->GetFillStyle(), sizeof(SFillStyle));
        return bytes;
    }
    static std::vector<BYTE> FieldsIn(const std::vector<BYTE>& record, size_t nOffset = kDrawableRecordSize)
    {
        // A record too short to hold the fields gives an empty vector, so the comparison fails
        // instead of reading past the end.
        if (record.size() < nOffset + kTextFrameFieldBytes)
            return {};
        return std::vector<BYTE>(record.begin() + static_cast<std::ptrdiff_t>(nOffset),
                                 record.begin() + static_cast<std::ptrdiff_t>(nOffset + kTextFrameFieldBytes));
    }
    static void ExpectSameFrame(CTextRectObj* pRead, CTextRectObj* pFrame)
    {
        // Comparing the field bytes covers corners, margins, line and fill at once. The text is
        // not part of them, so it is checked separately by its first character and its length.
        EXPECT_EQ(ExpectedFields(pRead), ExpectedFields(pFrame));
        ASSERT_NE(pRead->GetInnerText(), nullptr);
        EXPECT_EQ(pRead->GetInnerText()->GetCharAt(0), u'k');
        EXPECT_EQ(pRead->GetInnerText()->GetLength(), pFrame->GetInnerText()->GetLength());
    }
};

TEST_F(TextRectObjRecordTest, EveryFormHoldsCornersMarginsLineAndFillAfterTheCommonRecord)
{
    CTextRectObj* pFrame = NewStyledFrame();
    const std::vector<BYTE> expected = ExpectedFields(pFrame);
    ASSERT_EQ(expected.size(), 104u);

    const std::vector<BYTE> archive = text_test::Store([&](CArchive& ar) { ASSERT_TRUE(pFrame->Save(ar)); });
    EXPECT_EQ(FieldsIn(archive), expected);
    CTempMemEasyFile stream;
    ASSERT_TRUE(pFrame->SaveToStream(&stream));
    EXPECT_EQ(FieldsIn(BytesOf(stream)), expected);
    CTempMemEasyFile state;
    pFrame->WriteState(&state);
    EXPECT_EQ(FieldsIn(BytesOf(state)), expected);

    CUndoRedo* pJournal = m_pDoc->Journal();
    pJournal->BeginRecord(kUndoKindTextFrameResized);
    CObselMemFile* pUndo = pJournal->GetCurrentStream();
    // The record's data starts wherever the journal's stream stands now, which need not be 0. The
    // position is kept because both the raw read and the restore have to return to it.
    const ULONGLONG nStart = pUndo->GetPosition();
    pFrame->SaveUndoState(kUndoKindTextFrameResized);
    std::vector<BYTE> journal(kDrawableRecordSize + kTextFrameFieldBytes);
    pUndo->SeekTo(nStart);
    ASSERT_EQ(pUndo->Read(journal.data(), static_cast<UINT>(journal.size())), journal.size());
    EXPECT_EQ(FieldsIn(journal), expected);

    // The journal gives the state back.
    pFrame->SetBounds(0, 0, 500, 500);
    pFrame->GetLineAttr()->crColor = RGB(0, 0, 255);
    // RestoreUndoState reads from the current position, and the raw read above has moved it, so
    // the stream goes back to the start of the saved state.
    pUndo->SeekTo(nStart);
    pFrame->RestoreUndoState(kUndoKindTextFrameResized);
    EXPECT_EQ(ExpectedFields(pFrame), expected);
}

TEST_F(TextRectObjRecordTest, TheUndoStateOfADeletionCarriesTheTextAndGivesItBack)
{
    CTextRectObj* pFrame = NewStyledFrame();
    CUndoRedo* pJournal = m_pDoc->Journal();
    pJournal->BeginRecord(10);
    CObselMemFile* pUndo = pJournal->GetCurrentStream();
    const ULONGLONG nStart = pUndo->GetPosition();
    pFrame->SaveUndoState(10);
    const ULONGLONG nWithText = pUndo->GetPosition() - nStart;
    // The second state is appended directly after the first, so its size is what remains once
    // nStart and nWithText are subtracted. The first must be larger, because kind 10 stores the
    // text as well and the resize kind does not need it.
    pFrame->SaveUndoState(kUndoKindTextFrameResized);
    EXPECT_GT(nWithText, pUndo->GetPosition() - nStart - nWithText);

    pFrame->GetInnerText()->MoveCaretToEnd();
    Type(pFrame, u" and more");
    pUndo->SeekTo(nStart);
    pFrame->RestoreUndoState(10);
    // The text was "kept" plus the final mark, 5 characters, and typing added 9 more. Getting 5
    // back, with t at index 3, shows that the restore replaced the longer text and did not merely
    // add to it.
    EXPECT_EQ(pFrame->GetInnerText()->GetLength(), 5);
    EXPECT_EQ(pFrame->GetInnerText()->GetCharAt(3), u't');
}

TEST_F(TextRectObjRecordTest, ArchiveStreamAndStateFormsReadBackTheSameFrame)
{
    CTextRectObj* pFrame = NewStyledFrame();
    const std::vector<BYTE> archive = text_test::Store([&](CArchive& ar) { ASSERT_TRUE(pFrame->Save(ar)); });
    CTextRectObj* pFromArchive = NewFrame();
    BOOL bLoaded = FALSE;
    EXPECT_EQ(text_test::Load(archive, [&](CArchive& ar) { bLoaded = pFromArchive->Load(ar); }), 0u);
    ASSERT_TRUE(bLoaded);
    ExpectSameFrame(pFromArchive, pFrame);

    CTempMemEasyFile stream;
    ASSERT_TRUE(pFrame->SaveToStream(&stream));
    stream.GetMemFile()->SeekToBegin();
    CTextRectObj* pFromStream = NewFrame();
    ASSERT_TRUE(pFromStream->LoadFromStream(&stream));
    ExpectSameFrame(pFromStream, pFrame);
    // The reader must stop exactly at the end of the record. Stopping short or running over would
    // misplace whatever follows it in a longer stream.
    EXPECT_EQ(stream.GetMemFile()->GetPosition(), stream.GetMemFile()->GetLength());

    CTempMemEasyFile state;
    pFrame->WriteState(&state);
    state.GetMemFile()->SeekToBegin();
    CTextRectObj* pFromState = NewFrame();
    pFromState->ReadState(&state, nullptr);
    ExpectSameFrame(pFromState, pFrame);
}

TEST_F(TextRectObjRecordTest, AReloadedAutoWidthFrameNoLongerWidensButFollowsItsTextInHeight)
{
    CTextRectObj* pFrame = NewFrame(&m_page);
    // Both x values are 500, so the drag has no width, and the frame ends up sizing itself to its
    // text. The assert below makes sure that the test really starts from that state.
    Drag(pFrame, 500, 500, 500, 700);
    Type(pFrame, u"short");
    ASSERT_EQ(pFrame->GetLayoutFlags(), kFrameAutoWidth);
    const LONG nWidth = Width(pFrame->GetBoundsRect());
    const std::vector<BYTE> archive = text_test::Store([&](CArchive& ar) { ASSERT_TRUE(pFrame->Save(ar)); });

    CTextRectObj* pRead = NewFrame(&m_page);
    BOOL bLoaded = FALSE;
    text_test::Load(archive, [&](CArchive& ar) { bLoaded = pRead->Load(ar); });
    ASSERT_TRUE(bLoaded);
    // The auto width flag does not survive storage, though the width it had produced does. From
    // here on the width is fixed, and longer text has to wrap.
    EXPECT_EQ(pRead->GetLayoutFlags(), 0u);
    EXPECT_EQ(Width(pRead->GetBoundsRect()), nWidth);
    pRead->GetInnerText()->MoveCaretToEnd();
    Type(pRead, u" and a much longer tail that has to wrap");
    EXPECT_EQ(Width(pRead->GetBoundsRect()), nWidth);
    CTextEditObj* pText = pRead->GetInnerText();
    EXPECT_GT(pText->GetRowCount(), 1);
    // The height still follows the text: it is the content height of the wrapped rows plus 80
    // units.
    EXPECT_EQ(Height(pRead->GetBoundsRect()), pText->GetContentHeight() + 80);
}

TEST_F(TextRectObjRecordTest, AMalformedRecordFailsAndKeepsNothingHalfRead)
{
    CTextRectObj* pFrame = NewStyledFrame();
    const std::vector<BYTE> archive = text_test::Store([&](CArchive& ar) { ASSERT_TRUE(pFrame->Save(ar)); });
    // The cuts fall at different depths. The second ends 50 bytes into the fields, past the 32 of
    // the corners and the 16 of the margins and so two bytes into the line; the third loses only
    // the last three bytes of the archive.
    for (size_t nKept : {size_t{40}, size_t{kDrawableRecordSize + 50}, archive.size() - 3}) {
        SCOPED_TRACE(nKept);
        CTextRectObj* pRead = NewFrame();
        pRead->SetBounds(10, 20, 300, 400);
        const std::vector<BYTE> before = ExpectedFields(pRead);
        // Starting from TRUE means that only a refusal by Load or an exception can turn this to
        // FALSE. Either way of failing is accepted.
        BOOL bLoaded = TRUE;
        try {
            text_test::Load(std::vector<BYTE>(archive.begin(), archive.begin() + static_cast<std::ptrdiff_t>(nKept)),
                            [&](CArchive& ar) { bLoaded = pRead->Load(ar); });
        } catch (CException* e) {
            // The exception is caught by pointer, so the handler has to release it.
            e->Delete();
            bLoaded = FALSE;
        }
        EXPECT_FALSE(bLoaded);
        // When the cut falls inside the fields, the frame must keep its earlier values, so fields
        // may be applied only after all of them have been read. The longest cut holds complete
        // fields, and for it only the failure and the absence of an active child are checked.
        if (nKept < kDrawableRecordSize + kTextFrameFieldBytes) {
            EXPECT_EQ(ExpectedFields(pRead), before);
            EXPECT_EQ(pRead->GetBoundsRect().left, 10);
        }
        EXPECT_EQ(pRead->GetActiveChild(), nullptr);

        CTempMemEasyFile stream;
        ASSERT_TRUE(pFrame->SaveToStream(&stream));
        std::vector<BYTE> bytes = BytesOf(stream);
        // The cut was measured on the archive form, and the stream form may be shorter. Taking the
        // minimum keeps resize from padding the record with zeros.
        bytes.resize(std::min(nKept, bytes.size()));
        CTempMemEasyFile cut;
        Fill(cut, bytes);
        CTextRectObj* pFromStream = NewFrame();
        BOOL bStreamLoaded = TRUE;
        try {
            bStreamLoaded = pFromStream->LoadFromStream(&cut);
        } catch (CException* e) {
            e->Delete();
            bStreamLoaded = FALSE;
        }
        EXPECT_FALSE(bStreamLoaded);
    }
}

TEST_F(TextRectObjRecordTest, TheOlderFormsReadTheirFieldsAndANewText)
{
    CTextRectObj* pFrame = NewStyledFrame();
    CTempMemEasyFile source;
    ASSERT_TRUE(pFrame->SaveToStream(&source));
    const std::vector<BYTE> current = BytesOf(source);
    constexpr size_t kCorners = 32;
    constexpr size_t kMargins = 16;
    // The older records are cut together from a current one, whose text begins after the common
    // record and the 104 bytes of fields.
    const size_t nTextStart = kDrawableRecordSize + kTextFrameFieldBytes;
    for (BOOL bWithStyles : {TRUE, FALSE}) {
        SCOPED_TRACE(bWithStyles);
        // The common record and corners, the styles unless oldest, then the text: no margins.
        std::vector<BYTE> older(current.begin(), current.begin() + kDrawableRecordSize + kCorners);
        // Skipping the corners and margins leaves the 56 bytes of line and fill. The oldest form
        // goes without these too, so its text follows the corners directly.
        if (bWithStyles)
            older.insert(older.end(), current.begin() + kDrawableRecordSize + kCorners + kMargins,
                         current.begin() + static_cast<std::ptrdiff_t>(nTextStart));
        older.insert(older.end(), current.begin() + static_cast<std::ptrdiff_t>(nTextStart), current.end());
        CTempMemEasyFile file;
        Fill(file, older);
        CTextRectObj* pRead = NewFrame();
        // Text typed beforehand shows that loading replaces the content: the frame must end with
        // the stored length and begin with k, not z.
        Type(pRead, u"zz");
        ASSERT_TRUE(bWithStyles ? pRead->LoadWithoutMarginsFromStream(&file) : pRead->LoadOldestFromStream(&file));
        EXPECT_EQ(pRead->GetInnerText()->GetLength(), pFrame->GetInnerText()->GetLength());
        EXPECT_EQ(pRead->GetCorners()[1].x, pFrame->GetCorners()[1].x);
        // Neither older form stores margins, so 81 cannot come from the record. In the same way
        // the line colour is red only when the styles were stored, and 0 for the oldest form.
        EXPECT_EQ(pRead->GetMargins()[0], 81);
        EXPECT_EQ(pRead->GetLineAttr()->crColor, bWithStyles ? RGB(255, 0, 0) : 0u);
        EXPECT_EQ(pRead->GetInnerText()->GetCharAt(0), u'k');
        // Each loader must consume its own layout to the last byte; reading an older record with
        // the wrong loader would put the start of the text in the wrong place.
        EXPECT_EQ(file.GetMemFile()->GetPosition(), file.GetMemFile()->GetLength());
    }
}

} // namespace
} // namespace text_rect_record_test
