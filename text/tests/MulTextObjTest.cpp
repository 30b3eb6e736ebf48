// Formula slots: an empty new slot, its records in both forms, typing and colour records, and
// the records that a malformed file gives.

#include "text/tests/TextObjFixture.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "framework/EasyFile.h"
#include "framework/ObselMemFile.h"
#include "framework/TempMemEasyFile.h"
#include "platform/base/MemFile.h"
#include "text/FontInfo.h"
#include "text/MulTextObj.h"
#include "text/MulTextRow.h"
#include "text/ParaInfo.h"
#include "text/TextEditRow.h"
#include "text/TextDocSite.h"
#include "text/TextMessages.h"
#include "text/TextState.h"
#include "text/tests/TextTestSupport.h"

namespace text_obj_test {
namespace {

// Fixture that makes slots, types into them and moves their two stored forms, archive and stream,
// to and from byte vectors. The journal helpers let a test look for a record by its raw values.
class MulTextObjTest : public TextObjTest {
protected:
    CMulTextObj* NewSlot()
    {
        auto* pSlot = dynamic_cast<CMulTextObj*>(CreateMulTextObj(m_pDoc.get()));
        EXPECT_NE(pSlot, nullptr);
        // The document takes the slot over here, so tests using this helper do not destroy it.
        m_pDoc->Adopt(pSlot);
        pSlot->SetParent(&m_frame);
        return pSlot;
    }
    CMulTextObj* NewSlotWith(const std::u16string& str)
    {
        CMulTextObj* pSlot = NewSlot();
        Type(pSlot, str);
        return pSlot;
    }
    static void Type(CMulTextObj* pSlot, const std::u16string& str)
    {
        // One message goes out for each UTF-16 unit, as with keyboard input, so typing leaves undo
        // records behind and moves the caret.
        for (char16_t ch : str)
            pSlot->SendObjectMessage(kMsgTypeChar, ch, 0);
    }
    // The slot is empty and keeps its invariants: one row, one paragraph record.
    static void ExpectReset(CMulTextObj* pSlot)
    {
        EXPECT_EQ(pSlot->GetLength(), 0);
        EXPECT_EQ(pSlot->GetRowCount(), 1);
        EXPECT_EQ(pSlot->GetParagraphList().GetCount(), 1);
        EXPECT_EQ(pSlot->GetObjectList().GetCount(), 0);
    }
    std::vector<BYTE> StreamOf(CMulTextObj* pSlot)
    {
        CTempMemEasyFile file;
        EXPECT_TRUE(pSlot->SaveToStream(&file));
        CMemFile* pMem = file.GetMemFile();
        std::vector<BYTE> bytes(static_cast<size_t>(pMem->GetLength()));
        // Saving leaves the position at the end, so it is taken back before the bytes are read.
        pMem->SeekToBegin();
        pMem->Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }
    BOOL LoadStream(CMulTextObj* pSlot, const std::vector<BYTE>& bytes)
    {
        CTempMemEasyFile file;
        CMemFile* pMem = file.GetMemFile();
        pMem->Write(bytes.data(), static_cast<UINT>(bytes.size()));
        // The write moved the position to the end; the load has to start at the first byte.
        pMem->SeekToBegin();
        return pSlot->LoadFromStream(&file);
    }
    BOOL LoadArchive(CMulTextObj* pSlot, const std::vector<BYTE>& bytes)
    {
        BOOL bLoaded = FALSE;
        const int nCause = text_test::ArchiveCause([&] {
            text_test::Load(bytes, [&](CArchive& ar) { bLoaded = pSlot->Load(ar); });
        });
        // -1 means that no archive exception came out. Damaged records are thus reported through
        // the return value, and a throw would fail the test here.
        EXPECT_EQ(nCause, -1);
        return bLoaded;
    }
    // The journal bytes written since the offset.
    std::vector<BYTE> JournalSince(ULONGLONG nFrom)
    {
        CObselMemFile* pStream = m_pDoc->Journal()->GetCurrentStream();
        // Reading moves the position of the journal's own stream. The end is remembered and
        // restored afterwards so that later records are still appended there.
        const ULONGLONG nEnd = pStream->GetPosition();
        std::vector<BYTE> bytes(static_cast<size_t>(nEnd - nFrom));
        pStream->SeekTo(nFrom);
        pStream->Read(bytes.data(), static_cast<UINT>(bytes.size()));
        pStream->SeekTo(nEnd);
        return bytes;
    }
    static BOOL Contains(const std::vector<BYTE>& bytes, const std::vector<LONG>& words)
    {
        std::vector<BYTE> pattern(words.size() * sizeof(LONG));
        std::memcpy(pattern.data(), words.data(), pattern.size());
        // The values are compared as raw consecutive bytes at any offset, so the pattern does not
        // need to be aligned within the journal.
        return std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end()) != bytes.end();
    }
};

TEST_F(MulTextObjTest, ANewSlotIsEmptyAndSizedToOneLineOfHalfAnEm)
{
    CMulTextObj* pSlot = NewSlot();
    ExpectReset(pSlot);
    // The single row is the start of its paragraph and the last row at once.
    EXPECT_TRUE(pSlot->GetRow(0)->Has(ROW_PARA_START));
    EXPECT_TRUE(pSlot->GetRow(0)->Has(ROW_LAST));
    RECT rc{};
    pSlot->GetBounds(&rc);
    EXPECT_GT(rc.right - rc.left, 0);
    EXPECT_GT(rc.bottom - rc.top, rc.right - rc.left);
    EXPECT_EQ(rc.right - rc.left, pSlot->GetContentWidth());
    // The layout width keeps its default although the bounds are just as wide as the content.
    EXPECT_EQ(pSlot->GetLayoutWidth(), kDefaultLayoutExtent);
}

TEST_F(MulTextObjTest, SlotRowsLiveInAHeapOfTheirOwnThatGoesWithTheLastRow)
{
    // Rows from other objects may already exist, so the checks below compare with these starting
    // counts.
    const int nEditRows = CTextEditRow::GetLiveCount();
    const int nSlotRows = CMulTextRow::GetLiveCount();
    // Created without NewSlot because this test destroys the slot itself; a slot adopted by the
    // document would be handed over to it.
    auto* pSlot = dynamic_cast<CMulTextObj*>(CreateMulTextObj(m_pDoc.get()));
    ASSERT_NE(pSlot, nullptr);
    pSlot->SendObjectMessage(kMsgTypeChar, u'a', 0);
    pSlot->SendObjectMessage(kMsgTypeChar, u'\r', 0);
    pSlot->SendObjectMessage(kMsgTypeChar, u'b', 0);
    EXPECT_EQ(CMulTextRow::GetLiveCount(), nSlotRows + pSlot->GetRowCount());
    EXPECT_GE(pSlot->GetRowCount(), 2);
    EXPECT_EQ(CTextEditRow::GetLiveCount(), nEditRows) << "the editable text's heap is not used";
    EXPECT_TRUE(CMulTextRow::GetPool().HasHeap());
    DestroyDrawableObject(pSlot);
    EXPECT_EQ(CMulTextRow::GetLiveCount(), nSlotRows);
    // The heap goes with the last row, so this holds just when no other slot had rows beforehand.
    if (nSlotRows == 0) {
        EXPECT_FALSE(CMulTextRow::GetPool().HasHeap());
    }
}

// Another document's fragment: its fonts and paragraph records take this document's table
// indexes, and a table in it becomes a space, as in a paste from this document.
TEST_F(MulTextObjTest, APasteFromAnotherDocumentTakesThisDocumentsIndexesAndDropsATable)
{
    // Registers the probe class for the table type, so that CreateDrawableObject can make the
    // table below.
    m_registry.RegisterObject(RUNTIME_CLASS(CTextProbeTable), kTypeIdTable);
    CTextTestDocument other;
    CDocData* pOther = other.GetDocData();
    CTextEditObj* pSource = other.NewText();
    SetText(pSource, u"ab");
    const CFontInfo* pFirst = pOther->GetFontInfo(pSource->GetFontList().GetValueAt(0));
    ASSERT_NE(pFirst, nullptr);
    // These extra fonts push the bold font to a higher index in the other document. An index
    // copied without translation would then name a different font here, or none.
    for (const char16_t* pszFace : {u"Arial", u"Tahoma", u"Wingdings"}) {
        CFontInfo font(*pFirst);
        font.SetFaceName(pszFace);
        (void)pOther->FindOrAddFontInfo(font, TRUE);
    }
    CFontInfo bold(*pFirst);
    bold.SetFaceName(u"Times New Roman");
    bold.SetBold(TRUE);
    const int nBold = pOther->FindOrAddFontInfo(bold, TRUE);
    pSource->GetFontList().SetValue(0, 2, nBold);
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &other;
    create.wTypeId = kTypeIdTable;
    CDrawableObj* pTable = CreateDrawableObject(&other, &create);
    ASSERT_NE(pTable, nullptr);
    // The mark goes into the text first, and the table is then attached to its position. The
    // source now reads a, mark, b.
    TEXTINSERTATTR attr;
    const WCHAR chMark = kObjectMark;
    pSource->Relayout(pSource->InsertWithAttributes(1, 0, &chMark, 1, attr));
    pSource->SetObjectAt(1, pTable);
    // Four positions: a, the mark, b and the final paragraph mark.
    const LONG range[2] = {0, 4};
    const std::vector<BYTE> fragment = text_test::Store([&](CArchive& ar) {
        pSource->SendObjectMessage(kMsgTextCopy, reinterpret_cast<WPARAM>(&ar), reinterpret_cast<LPARAM>(range));
    });

    CMulTextObj* pSlot = NewSlotWith(u"z");
    text_test::Load(fragment, [&](CArchive& ar) {
        // The source tables travel as an integer. The static_cast to CDocTables comes first
        // because the receiver gets a bare address, and a base class may lie at a different
        // address than the whole object.
        EXPECT_EQ(pSlot->SendObjectMessage(kMsgTextPaste, reinterpret_cast<WPARAM>(&ar),
                                           reinterpret_cast<LPARAM>(static_cast<CDocTables*>(pOther))),
                  1);
    });
    // The fragment follows the typed z, and the table's position holds a space.
    EXPECT_EQ(TextOf(pSlot), u"za b\r");
    EXPECT_EQ(pSlot->GetObjectList().GetCount(), 0);
    // Position 1 is the first pasted character, since z stays at 0.
    const int nPasted = pSlot->GetFontList().GetValueAt(1);
    CFontInfo* pPasted = m_pDoc->GetDocData()->GetFontInfo(nPasted);
    ASSERT_NE(pPasted, nullptr);
    EXPECT_EQ(CString(pPasted->GetFaceName()), CString(u"Times New Roman"));
    EXPECT_TRUE(pPasted->IsBold());
    // Position 4 is the carriage return of the pasted text.
    EXPECT_NE(pSlot->GetParagraphList().GetAt(4), nullptr) << "the pasted mark keeps its record";

    // A locked slot takes nothing.
    pSlot->ModifyFlags(0x20000, 0x20000);
    text_test::Load(fragment, [&](CArchive& ar) {
        EXPECT_EQ(pSlot->SendObjectMessage(kMsgTextPaste, reinterpret_cast<WPARAM>(&ar), 0), 0);
    });
    EXPECT_EQ(TextOf(pSlot), u"za b\r");
}

TEST_F(MulTextObjTest, TypingKeepsOneOpenRecordAndNoFinalMark)
{
    CMulTextObj* pSlot = NewSlot();
    const int nUndoIndex = m_pDoc->Journal()->GetUndoIndex();
    const ULONGLONG nFrom = m_pDoc->Journal()->GetCurrentStream()->GetPosition();
    Type(pSlot, u"abc");
    EXPECT_EQ(TextOf(pSlot), u"abc");
    EXPECT_EQ(pSlot->GetCaretPosition(), 3);
    // Three typed characters move the index by one, because they extend the same open record.
    EXPECT_EQ(m_pDoc->Journal()->GetUndoIndex(), nUndoIndex + 1);
    EXPECT_EQ(m_pDoc->Journal()->GetPendingKind(), kUndoKindTyping);
    // The record carries the object's id and, as its last value here, the three characters typed
    // so far.
    EXPECT_TRUE(Contains(JournalSince(nFrom), {pSlot->GetObjectId(), 0, 0, 3}));
    EXPECT_EQ(pSlot->GetRowCount(), 1);
    RECT rc{};
    pSlot->GetBounds(&rc);
    EXPECT_EQ(rc.right - rc.left, pSlot->GetContentWidth());
    // The baseline is measured from the bottom of the row, so it equals height less ascent.
    EXPECT_EQ(pSlot->GetBaselineOffset(), pSlot->GetRow(0)->m_nHeight - pSlot->GetRow(0)->m_nAscent);

    m_pDoc->Journal()->Undo();
    // One undo takes back the three characters together, and one redo returns them.
    EXPECT_EQ(TextOf(pSlot), u"");
    m_pDoc->Journal()->Redo();
    EXPECT_EQ(TextOf(pSlot), u"abc");
}

TEST_F(MulTextObjTest, AColourOnTheSelectionWritesOneCommittedColourRecord)
{
    CMulTextObj* pSlot = NewSlotWith(u"abc");
    pSlot->MoveCaretTo(1, FALSE, 0);
    // The selection covers positions 1 and 2; the end, 3, is not part of it.
    pSlot->ExtendSelectionTo(3, FALSE, 0);
    const int nUndoIndex = m_pDoc->Journal()->GetUndoIndex();
    const ULONGLONG nFrom = m_pDoc->Journal()->GetCurrentStream()->GetPosition();
    EXPECT_EQ(pSlot->SendObjectMessage(kMsgColorRequest, RGB(255, 0, 0), 0), 1);
    EXPECT_EQ(m_pDoc->Journal()->GetUndoIndex(), nUndoIndex + 1);
    // Unlike typing, a colour change closes its record at once, so later input cannot join it.
    EXPECT_TRUE(m_pDoc->Journal()->IsUndoEntryClosed());
    // The first two values are the start, 1, and the length, 2, of the selection.
    EXPECT_TRUE(Contains(JournalSince(nFrom), {1, 2, 0x4200000}));
    CDocData* pData = pSlot->GetDocData();
    // The list stores an index into the document's colours, so it is resolved before the
    // comparison. Position 2 is coloured and position 0, outside the selection, is not.
    EXPECT_EQ(pData->GetColor(pSlot->GetColorList().GetValueAt(2)), RGB(255, 0, 0));
    EXPECT_NE(pData->GetColor(pSlot->GetColorList().GetValueAt(0)), RGB(255, 0, 0));

    // Without a selection a colour changes nothing.
    pSlot->MoveCaretTo(1, FALSE, 0);
    EXPECT_EQ(pSlot->SendObjectMessage(kMsgColorRequest, RGB(0, 255, 0), 0), 0);
    EXPECT_EQ(m_pDoc->Journal()->GetUndoIndex(), nUndoIndex + 1);
}

TEST_F(MulTextObjTest, AnsiExportWritesTheRangeInTheSystemCodePageAndAZero)
{
    CMulTextObj* pSlot = NewSlotWith(u"\u03B1b");
    const LONG arrRange[2] = {0, 2};
    const std::vector<BYTE> bytes = text_test::Store([&](CArchive& ar) {
        EXPECT_EQ(pSlot->SendObjectMessage(kMsgTextExportAnsi, reinterpret_cast<WPARAM>(&ar),
                                           reinterpret_cast<LPARAM>(arrRange)),
                  1);
    });
    // The Greek letter takes two bytes in code page 936, the letter b takes one, and the closing
    // zero is written in addition to the range.
    EXPECT_EQ(bytes, (std::vector<BYTE>{0xA6, 0xC1, 0x62, 0x00}));
}

TEST_F(MulTextObjTest, BothRecordsKeepTheCharactersAndTheEmbeddedObject)
{
    CMulTextObj* pSlot = NewSlotWith(u"ab");
    InsertProbe(pSlot, 1, 77);
    // As a document read does: the stored ids stay.
    CTextLoadModeScope mode(m_pDoc.get(), kTextLoadModeDocument);
    ASSERT_EQ(TextOf(pSlot), u"a\u000Fb");
    const std::vector<BYTE> archive = ArchiveOf(pSlot);
    const std::vector<BYTE> stream = StreamOf(pSlot);

    CMulTextObj* pArchived = NewSlot();
    ASSERT_TRUE(LoadArchive(pArchived, archive));
    CMulTextObj* pStreamed = NewSlot();
    ASSERT_TRUE(LoadStream(pStreamed, stream));
    for (CMulTextObj* pLoaded : {pArchived, pStreamed}) {
        EXPECT_EQ(TextOf(pLoaded), u"a\u000Fb");
        auto* pProbe = dynamic_cast<CTextProbeObject*>(pLoaded->GetObjectAt(1));
        ASSERT_NE(pProbe, nullptr);
        EXPECT_EQ(pProbe->m_nValue, 77);
        // The loaded object must belong to the slot that read it, not to the one it was saved
        // from.
        EXPECT_EQ(pProbe->GetParent(), pLoaded);
        EXPECT_EQ(pLoaded->GetEmptyFontSize(), pSlot->GetEmptyFontSize());
    }
    // Saving the loaded slots again must give identical bytes, which also covers fields the checks
    // above do not name.
    EXPECT_EQ(ArchiveOf(pArchived), archive);
    EXPECT_EQ(StreamOf(pStreamed), stream);
}

TEST_F(MulTextObjTest, AnEmptySlotReadsBackEmpty)
{
    CMulTextObj* pSlot = NewSlot();
    const std::vector<BYTE> stream = StreamOf(pSlot);
    const std::vector<BYTE> archive = ArchiveOf(pSlot);
    // The target starts with text, so a load that merely adds to the slot would fail the reset
    // check.
    CMulTextObj* pStreamed = NewSlotWith(u"xy");
    EXPECT_TRUE(LoadStream(pStreamed, stream));
    ExpectReset(pStreamed);
    CMulTextObj* pArchived = NewSlotWith(u"xy");
    EXPECT_TRUE(LoadArchive(pArchived, archive));
    ExpectReset(pArchived);
}

TEST_F(MulTextObjTest, MalformedCountsFailTheLoadAndResetTheSlot)
{
    CMulTextObj* pSource = NewSlot();
    const std::vector<BYTE> archive = ArchiveOf(pSource);
    // The record ends: object count, paragraph count, position 0, the record, then the
    // 8-byte tail. The paragraph count is found by its value 1 after the object count 0.
    const std::vector<BYTE> marker = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    const auto it = std::search(archive.begin(), archive.end(), marker.begin(), marker.end());
    ASSERT_NE(it, archive.end());
    // Offset of the object count. The cases add 0 for that count itself, 4 for the paragraph count
    // and 8 for the first paragraph position.
    const size_t nObjects = static_cast<size_t>(it - archive.begin());
    static const struct {
        const char* pszName;
        size_t nOffset;
        LONG nValue;
    } kCases[] = {
        {"object count beyond the text", 0, 1},
        {"negative object count", 0, -1},
        {"paragraph count beyond the text", 4, 0x7FFFFFFF},
        {"paragraph position beyond the text", 8, 5},
        {"negative paragraph position", 8, -3},
    };
    for (const auto& damage : kCases) {
        SCOPED_TRACE(damage.pszName);
        // A new copy each time, so one case's damage does not carry over to the next.
        std::vector<BYTE> bytes = archive;
        std::memcpy(bytes.data() + nObjects + damage.nOffset, &damage.nValue, sizeof(LONG));
        // The slot holds text before the load, so the check after it shows that a failed load
        // empties the slot and does not leave the old text.
        CMulTextObj* pSlot = NewSlotWith(u"xy");
        EXPECT_FALSE(LoadArchive(pSlot, bytes));
        ExpectReset(pSlot);
    }

    const std::vector<BYTE> stream = StreamOf(pSource);
    const auto itStream = std::search(stream.begin(), stream.end(), marker.begin(), marker.end());
    ASSERT_NE(itStream, stream.end());
    std::vector<BYTE> bytes = stream;
    const LONG nHuge = 0x7FFFFFFF;
    // The + 4 steps over the object count, so the stream form gets the same damaged paragraph
    // count as the archive form.
    std::memcpy(bytes.data() + (itStream - stream.begin()) + 4, &nHuge, sizeof(nHuge));
    CMulTextObj* pSlot = NewSlotWith(u"xy");
    EXPECT_FALSE(LoadStream(pSlot, bytes));
    ExpectReset(pSlot);
}

TEST_F(MulTextObjTest, ASlotNeverWrapsAndGrowsWithItsText)
{
    CMulTextObj* pSlot = NewSlotWith(u"one two three four five six seven eight nine ten");
    EXPECT_EQ(pSlot->GetRowCount(), 1);
    RECT rc{};
    pSlot->GetBounds(&rc);
    EXPECT_EQ(rc.right - rc.left, pSlot->GetContentWidth());
    // 48 characters in a single row; the bound is low enough not to depend on the exact glyph
    // widths.
    EXPECT_GT(rc.right - rc.left, 2000);
}

// A slot is as tall as its rows without the spacing after the last one; a stored line rule of
// any amount leaves it no taller than that and never below nothing.
TEST_F(MulTextObjTest, ASlotEndsWithItsLastRowWhateverItsStoredLineSpacing)
{
    CMulTextObj* pSlot = NewSlotWith(u"7");
    CParaInfo* pPara = pSlot->GetParaOfPosition(0);
    ASSERT_NE(pPara, nullptr);
    // Zero and the two ends of the integer range are included so that an overflow in the spacing
    // sum would show as a negative or oversized slot.
    for (const LONG nAmount : {LONG(0), LONG(400), LONG(INT_MIN), LONG(INT_MAX)}) {
        SCOPED_TRACE(nAmount);
        pPara->m_nLineRule = kLineRuleExactly;
        pPara->m_nLineAmount = nAmount;
        // The rule is written straight into the paragraph record, which does not tell the row, so
        // the row is marked for layout by hand.
        pSlot->GetRow(0)->Set(ROW_DIRTY);
        pSlot->Relayout(0);
        RECT rc{};
        pSlot->GetBounds(&rc);
        EXPECT_GE(rc.bottom - rc.top, 0);
        // The row's height is raised to at least 0, so the limit stays meaningful even for a row
        // that comes out negative.
        EXPECT_LE(rc.bottom - rc.top, std::max<LONG>(pSlot->GetRow(0)->m_nHeight, 0));
    }
}

} // namespace
} // namespace text_obj_test
