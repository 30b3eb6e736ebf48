/*
 * Checks that a text survives each way of leaving and re-entering memory: the archive record, the
 * stream record, the copied fragment, the plain text exports and the undo journal. Export and
 * ArchiveOf turn a text into bytes, which are then loaded or pasted into a fresh text or compared
 * with an earlier image. Damaged bytes must raise an archive exception; a failed load empties its
 * target, while a failed paste leaves it unchanged. Positions count characters, with an embedded
 * object taking one place and the closing \r another.
 */
#include "text/TextEditObj.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/EasyFile.h"
#include "framework/TempMemEasyFile.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "framework/DocData.h"
#include "framework/UndoRedo.h"
#include "text/ParaInfo.h"
#include "text/TextMessages.h"
#include "text/TextState.h"
#include "text/tests/TextObjFixture.h"
#include "text/tests/TextTestSupport.h"

namespace text_storage_test {

using text_obj_test::CTextProbeObject;
using text_obj_test::TextObjTest;

// The first byte where two images part, or -1 when they are equal.
long FirstDifference(const std::vector<BYTE>& a, const std::vector<BYTE>& b)
{
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i])
            return static_cast<long>(i);
    }
    // When one image is the beginning of the other they part where the shorter one ends, so a
    // missing tail is reported too.
    return a.size() == b.size() ? -1 : static_cast<long>(std::min(a.size(), b.size()));
}

// The message gets the archive in its WPARAM and the start and count in its LPARAM. The plain
// exports and kMsgTextCopy share this form, so one helper serves them all.
std::vector<BYTE> Export(CTextEditObj* pText, UINT nMessage, LONG nStart, LONG nCount)
{
    const LONG range[2] = {nStart, nCount};
    return text_test::Store([&](CArchive& ar) {
        pText->SendObjectMessage(nMessage, reinterpret_cast<WPARAM>(&ar), reinterpret_cast<LPARAM>(range));
    });
}

TEST_F(TextObjTest, PlainTextExportsEndWithATerminator)
{
    CTextEditObj* pText = m_pDoc->NewText();
    SetText(pText, u"ab\u4E2D");
    // Each character takes two bytes, low byte first, and the terminator is a zero character of
    // the same width. The ANSI form ends with a single zero byte.
    EXPECT_EQ(Export(pText, kMsgTextExportUnicode, 0, 2), (std::vector<BYTE>{0x61, 0, 0x62, 0, 0, 0}));
    EXPECT_EQ(Export(pText, kMsgTextExportAnsi, 0, 2), (std::vector<BYTE>{0x61, 0x62, 0}));
    EXPECT_EQ(Export(pText, kMsgTextExportAnsi, 2, 1), (std::vector<BYTE>{0xD6, 0xD0, 0})) << "GBK for the ideograph";
    EXPECT_EQ(Export(pText, kMsgTextExportUnicode, 50, 9), (std::vector<BYTE>{0, 0})) << "a range past the end is empty";
}

// A text "x<object>y" with a probe object of value 42, loaded back in each form.
class TextRoundTrip : public TextObjTest {
protected:
    CTextEditObj* MakeSource()
    {
        CTextEditObj* pText = m_pDoc->NewText();
        SetText(pText, u"xy");
        InsertProbe(pText, 1, 42);
        return pText;
    }
    static void ExpectProbeAtOne(CTextEditObj* pText)
    {
        // The four places are x, the object's mark, y and the closing \r.
        ASSERT_EQ(pText->GetLength(), 4);
        EXPECT_EQ(pText->GetCharAt(1), kObjectMark);
        auto* pProbe = dynamic_cast<CTextProbeObject*>(pText->GetObjectAt(1));
        ASSERT_NE(pProbe, nullptr);
        EXPECT_EQ(pProbe->m_nValue, 42);
        EXPECT_EQ(pProbe->GetParent(), pText);
        EXPECT_EQ(pText->GetObjectList().GetCount(), 1);
    }
};

TEST_F(TextRoundTrip, ArchiveFormKeepsTheObjectInPlace)
{
    CTextEditObj* pSource = MakeSource();
    const std::vector<BYTE> bytes = ArchiveOf(pSource);
    CTextEditObj* pTarget = m_pDoc->NewText();
    {
        // Opening a document keeps the stored ids.
        CLoadModeScope mode(m_pDoc.get(), kLoadModeDocument);
        text_test::Load(bytes, [&](CArchive& ar) { ASSERT_TRUE(pTarget->Load(ar)); });
    }
    ExpectProbeAtOne(pTarget);
    // Saving the loaded text must give the very same bytes, which works only if the stored object
    // ids were kept.
    EXPECT_EQ(ArchiveOf(pTarget), bytes);
}

TEST_F(TextRoundTrip, StreamFormKeepsTheObjectInPlace)
{
    CTextEditObj* pSource = MakeSource();
    CTempMemEasyFile file;
    ASSERT_TRUE(pSource->SaveToStream(&file));
    // Saving leaves the file position at the end, so it has to go back before the load.
    file.GetMemFile()->SeekToBegin();
    CTextEditObj* pTarget = m_pDoc->NewText();
    ASSERT_TRUE(pTarget->LoadFromStream(&file));
    EXPECT_EQ(file.GetMemFile()->GetPosition(), file.GetMemFile()->GetLength()) << "the record is read whole";
    ExpectProbeAtOne(pTarget);
}

TEST_F(TextRoundTrip, FragmentPastedIntoAnEmptyTextKeepsTheObjectInPlace)
{
    CTextEditObj* pSource = MakeSource();
    // Three characters cover x, the object and y without the closing \r. The empty target supplies
    // its own, which brings the length to 4.
    const std::vector<BYTE> bytes = Export(pSource, kMsgTextCopy, 0, 3);
    CTextEditObj* pTarget = m_pDoc->NewText();
    text_test::Load(bytes, [&](CArchive& ar) {
        pTarget->SendObjectMessage(kMsgTextPaste, reinterpret_cast<WPARAM>(&ar), 0);
    });
    ExpectProbeAtOne(pTarget);
}

TEST_F(TextObjTest, PasteRecordsOneEntryThatUndoAndRedoReplay)
{
    CTextEditObj* pSource = m_pDoc->NewText();
    SetText(pSource, u"pasted\rtext");
    const std::vector<BYTE> fragment = Export(pSource, kMsgTextCopy, 0, 11);
    CTextEditObj* pText = m_pDoc->NewText();
    pText->SetParent(&m_frame);
    SetText(pText, u"before after");
    // Index 7 is just behind the space of \"before \", so the paste lands between the two words.
    pText->GetTextState()->SetCaretIndex(7);
    const std::vector<BYTE> before = ArchiveOf(pText);
    const int nUndoIndex = m_pDoc->Journal()->GetUndoIndex();
    text_test::Load(fragment, [&](CArchive& ar) {
        pText->SendObjectMessage(kMsgTextPaste, reinterpret_cast<WPARAM>(&ar), 0);
    });
    // The whole paste has to form a single journal entry, or one Undo would leave part of it
    // behind.
    EXPECT_EQ(m_pDoc->Journal()->GetUndoIndex(), nUndoIndex + 1);
    EXPECT_EQ(TextOf(pText), u"before pasted\rtextafter\r");
    const std::vector<BYTE> pasted = ArchiveOf(pText);
    m_pDoc->Journal()->Undo();
    EXPECT_EQ(TextOf(pText), u"before after\r");
    // Comparing the saved bytes also catches attributes and paragraph data that the characters
    // alone would not show. The sizes are printed to help when they differ.
    EXPECT_EQ(FirstDifference(ArchiveOf(pText), before), -1) << before.size() << " " << ArchiveOf(pText).size();
    m_pDoc->Journal()->Redo();
    EXPECT_EQ(TextOf(pText), u"before pasted\rtextafter\r");
    EXPECT_EQ(FirstDifference(ArchiveOf(pText), pasted), -1);
}

// Each damaged record gives the archive exception and leaves the text reset.
TEST_F(TextRoundTrip, DamagedRecordsThrowAndResetTheText)
{
    CTextEditObj* pSource = MakeSource();
    const std::vector<BYTE> good = ArchiveOf(pSource);
    // The sum is 90, the offset of the four-byte character count. The characters start at 94 with
    // two bytes each, so the object's mark, the second one, is at 96.
    const size_t nTextCount = 2 + 78 + 8 + 2;   // type id, common record, extents, marker
    struct DamageCase {
        const char* pszName;
        std::vector<BYTE> bytes;
    };
    std::vector<DamageCase> cases;
    cases.push_back({"truncated", std::vector<BYTE>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))});
    std::vector<BYTE> huge = good;
    // This is the highest byte of the little-endian count, which makes it more than two thousand
    // million.
    huge[nTextCount + 3] = 0x7F;   // a character count far beyond the data
    cases.push_back({"count beyond data", huge});
    std::vector<BYTE> noObject = good;
    // The object placeholder becomes a plain letter: its object is then out of place.
    noObject[nTextCount + 4 + 2] = u'q';
    cases.push_back({"object without placeholder", noObject});
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTextEditObj* pTarget = m_pDoc->NewText();
        const int nCause = text_test::ArchiveCause(
            [&]() { text_test::Load(c.bytes, [&](CArchive& ar) { (void)pTarget->Load(ar); }); });
        // A cause of zero or more means that an archive exception was caught.
        EXPECT_GE(nCause, 0);
        // Nothing read before the damage may remain, not even a closing \r, so the length is 0 and
        // not 1.
        EXPECT_EQ(pTarget->GetLength(), 0);
        EXPECT_EQ(pTarget->GetRowCount(), 0);
        EXPECT_EQ(pTarget->GetObjectList().GetCount(), 0);
    }
}

} // namespace text_storage_test

namespace text_storage_test {

TEST_F(TextRoundTrip, DamagedStreamsAndFragmentsThrowAndResetTheText)
{
    CTextEditObj* pSource = MakeSource();
    CTempMemEasyFile stream;
    ASSERT_TRUE(pSource->SaveToStream(&stream));
    std::vector<BYTE> streamBytes(static_cast<size_t>(stream.GetMemFile()->GetLength()));
    stream.GetMemFile()->SeekToBegin();
    stream.GetMemFile()->Read(streamBytes.data(), static_cast<UINT>(streamBytes.size()));
    // Without its last nine bytes the record breaks off near its end, after much of it has been
    // read. That must lead to an exception, not to a partly filled text.
    streamBytes.resize(streamBytes.size() - 9);
    CTextEditObj* pTarget = m_pDoc->NewText();
    CTempMemEasyFile truncated;
    truncated.GetMemFile()->Write(streamBytes.data(), static_cast<UINT>(streamBytes.size()));
    truncated.GetMemFile()->SeekToBegin();
    EXPECT_GE(text_test::ArchiveCause([&]() { (void)pTarget->LoadFromStream(&truncated); }), 0);
    EXPECT_EQ(pTarget->GetLength(), 0);
    EXPECT_EQ(pTarget->GetRowCount(), 0);

    // A paste that fails leaves its target as it was.
    std::vector<BYTE> fragment = Export(pSource, kMsgTextCopy, 0, 3);
    fragment[0] = 5;   // more characters announced than the fragment holds
    CTextEditObj* pPasteTarget = m_pDoc->NewText();
    SetText(pPasteTarget, u"kept");
    // The image is taken before the paste so that attributes and paragraph data can be compared as
    // well as the characters.
    const std::vector<BYTE> before = ArchiveOf(pPasteTarget);
    EXPECT_GE(text_test::ArchiveCause([&]() {
                  text_test::Load(fragment, [&](CArchive& ar) {
                      pPasteTarget->SendObjectMessage(kMsgTextPaste, reinterpret_cast<WPARAM>(&ar), 0);
                  });
              }),
              0);
    EXPECT_EQ(TextOf(pPasteTarget), u"kept\r");
    EXPECT_EQ(ArchiveOf(pPasteTarget), before);
    EXPECT_EQ(pPasteTarget->GetObjectList().GetCount(), 0);
}

TEST_F(TextObjTest, APastedTableBecomesASpace)
{
    // Objects are created from their type id through the registry, so the probe class has to be
    // registered as the table type before CreateDrawableObject is called.
    m_registry.RegisterObject(RUNTIME_CLASS(text_obj_test::CTextProbeTable), kTypeIdTable);
    CTextEditObj* pSource = m_pDoc->NewText();
    SetText(pSource, u"ab");
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = m_pDoc.get();
    create.wTypeId = kTypeIdTable;
    CDrawableObj* pTable = CreateDrawableObject(m_pDoc.get(), &create);
    ASSERT_NE(pTable, nullptr);
    TEXTINSERTATTR attr;
    const WCHAR chMark = kObjectMark;
    // The mark character goes in first and the table is then attached at its index; the object
    // needs that place in the text to belong to.
    pSource->Relayout(pSource->InsertWithAttributes(1, 0, &chMark, 1, attr));
    pSource->SetObjectAt(1, pTable);
    const std::vector<BYTE> fragment = Export(pSource, kMsgTextCopy, 0, 3);
    CTextEditObj* pTarget = m_pDoc->NewText();
    text_test::Load(fragment, [&](CArchive& ar) {
        pTarget->SendObjectMessage(kMsgTextPaste, reinterpret_cast<WPARAM>(&ar), 0);
    });
    // The mark is replaced, not dropped, so b keeps its index of 2 while no object reaches the
    // target's list.
    EXPECT_EQ(TextOf(pTarget), u"a b\r");
    EXPECT_EQ(pTarget->GetObjectList().GetCount(), 0);
    EXPECT_EQ(pTarget->GetFontList().GetValueAt(1), 0);
}

TEST_F(TextRoundTrip, WholeTextPastedIntoAnEmptyTextTakesItsFlags)
{
    CTextEditObj* pSource = MakeSource();
    pSource->ModifyFlags(kObjStateLocked, kObjStateLocked);
    // GetLength includes the closing \r, so the range covers the entire text. Only such a fragment
    // is expected to carry the flags of the text itself.
    const std::vector<BYTE> fragment = Export(pSource, kMsgTextCopy, 0, pSource->GetLength());
    CTextEditObj* pTarget = m_pDoc->NewText();
    text_test::Load(fragment, [&](CArchive& ar) {
        pTarget->SendObjectMessage(kMsgTextPaste, reinterpret_cast<WPARAM>(&ar), 0);
    });
    EXPECT_NE(pTarget->GetStateFlags() & kObjStateLocked, 0u);
}

TEST_F(TextObjTest, WithoutBit31TheParagraphsEndTheRecord)
{
    CTextEditObj* pText = m_pDoc->NewText();
    SetText(pText, u"ab");
    std::vector<BYTE> bytes = ArchiveOf(pText);
    // Paragraph data sits at the index of the closing \r, which is 2 for \"ab\".
    auto* pPara = dynamic_cast<CParaInfo*>(pText->GetParagraphList().GetAt(2));
    ASSERT_NE(pPara, nullptr);
    // Saving the paragraph alone gives its size, which is needed to find the count by going
    // backwards from the end of the record.
    const size_t nParaBytes = text_test::Store([&](CArchive& ar) { (void)pPara->Save(ar); }).size();
    const size_t nFieldBytes = 4 + 2 + 2;   // prefix, empty count, list id
    bytes.resize(bytes.size() - nFieldBytes);
    const size_t nCountAt = bytes.size() - nParaBytes - 4 - 4;
    ASSERT_EQ(bytes[nCountAt + 3], 0x80);
    // The check above shows 0x80 in the highest byte, which is bit 31 of the paragraph count. With
    // the bit cleared the loader must not look for the eight bytes just cut off.
    bytes[nCountAt + 3] = 0;
    CTextEditObj* pTarget = m_pDoc->NewText();
    const ULONGLONG nLeft = text_test::Load(bytes, [&](CArchive& ar) { ASSERT_TRUE(pTarget->Load(ar)); });
    // No bytes left over means the loader stopped exactly after the paragraphs.
    EXPECT_EQ(nLeft, 0u);
    EXPECT_EQ(TextOf(pTarget), u"ab\r");
}

TEST_F(TextObjTest, StreamsOfOldWritersHaveTheirDoubleByteTextConverted)
{
    CTextEditObj* pSource = m_pDoc->NewText();
    SetText(pSource, u"\xD0D6");   // the bytes D6 D0: an ideograph in the ANSI code page
    CTempMemEasyFile stream;
    ASSERT_TRUE(pSource->SaveToStream(&stream));
    stream.GetMemFile()->SeekToBegin();
    // The version is changed only after saving, so the stream is the usual one and the load alone
    // treats it as old. One stored character holds both bytes of the ideograph and is converted to
    // one character.
    m_pDoc->GetDocData()->SetWriterVersion(0x03010407);
    CTextEditObj* pTarget = m_pDoc->NewText();
    ASSERT_TRUE(pTarget->LoadFromStream(&stream));
    m_pDoc->GetDocData()->SetWriterVersion(kDocWriterVersion);
    EXPECT_EQ(TextOf(pTarget), u"\u4E2D\r");
}

TEST_F(TextObjTest, AttributeRecordsUndoAndRedoTheirRange)
{
    CTextEditObj* pText = m_pDoc->NewText();
    pText->SetParent(&m_frame);
    SetText(pText, u"colour");
    const int nRed = m_pDoc->GetDocData()->FindOrAddColor(RGB(255, 0, 0), TRUE);
    const LONG nBefore = pText->GetColorList().GetValueAt(2);
    CUndoRedo* pJournal = m_pDoc->Journal();
    pJournal->BeginRecord(kUndoKindTextFormat);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    // The record starts with five numbers: 0, the id of the text, the start 2, the count 3 and the
    // part that is stored. The old colours follow, so they have to be written before SetValue
    // replaces them.
    for (LONG n : {LONG{0}, pText->GetObjectId(), LONG{2}, LONG{3}, static_cast<LONG>(kFragColors)})
        pFile->Write(&n, sizeof(n));
    pText->WriteFragmentToFile(pFile, 2, 3, kFragColors);
    pJournal->CommitRecord();
    pText->GetColorList().SetValue(2, 3, nRed);
    pJournal->Undo();
    EXPECT_EQ(pText->GetColorList().GetValueAt(3), nBefore);
    // The record was written with the old colours only, so Undo must have kept the red ones for
    // Redo to bring back.
    pJournal->Redo();
    EXPECT_EQ(pText->GetColorList().GetValueAt(3), nRed);
    // The range covers indices 2 to 4, so index 5 must never have changed.
    EXPECT_EQ(pText->GetColorList().GetValueAt(5), nBefore);
}

} // namespace text_storage_test

namespace text_storage_test {

TEST_F(TextObjTest, APasteOverASelectionUndoesToTheReplacedCharacters)
{
    CTextEditObj* pSource = m_pDoc->NewText();
    SetText(pSource, u"new\rlines");
    const std::vector<BYTE> fragment = Export(pSource, kMsgTextCopy, 0, 9);
    CTextEditObj* pText = m_pDoc->NewText();
    pText->SetParent(&m_frame);
    SetText(pText, u"keep this\rand that");
    const std::vector<BYTE> before = ArchiveOf(pText);
    pText->GetTextState()->SetCaretIndex(5);
    // The selection of nine characters is replaced by a fragment that is also nine long. The
    // length therefore proves nothing, and the text itself has to be compared.
    pText->GetTextState()->ExtendTo(14);   // "this\rand "
    text_test::Load(fragment, [&](CArchive& ar) {
        pText->SendObjectMessage(kMsgTextPaste, reinterpret_cast<WPARAM>(&ar), 0);
    });
    EXPECT_EQ(TextOf(pText), u"keep new\rlinesthat\r");
    // A single Undo must both remove the pasted text and bring back the replaced characters with
    // their attributes.
    m_pDoc->Journal()->Undo();
    EXPECT_EQ(TextOf(pText), u"keep this\rand that\r");
    EXPECT_EQ(FirstDifference(ArchiveOf(pText), before), -1);
    m_pDoc->Journal()->Redo();
    EXPECT_EQ(TextOf(pText), u"keep new\rlinesthat\r");
}

} // namespace text_storage_test
