/*
 * Exercises CEasyFile over a CMemFile and pins its byte formats, positions and failures. Some
 * tests build a record by hand with Word, Concat and Fill and read it through the stream; others
 * write through the stream and look at the raw result with Contents. Test and stream share one
 * file object and its single position, so a test has to rewind the file between writing and
 * reading. ArchiveCause turns a thrown archive exception into a number that fits a table of cases,
 * and CRecordingSink collects the progress messages sent while it is in scope.
 */
#include "framework/EasyFile.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "framework/MainWindowSink.h"
#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"
#include "graphics/QLArrow.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/FontTypes.h"

namespace easy_file_test {

// Saves the position and puts it back, so a test can look at the bytes and still check afterwards
// where the stream left the file.
std::vector<BYTE> Contents(CMemFile& file)
{
    const ULONGLONG nSaved = file.GetPosition();
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    // An empty vector may return a null data pointer, so a file of length 0 is not read at all.
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    file.Seek(static_cast<LONGLONG>(nSaved), CFile::begin);
    return bytes;
}

// Cuts the file to nothing first, so a shorter record leaves no tail of an earlier, longer one.
// Ends at position 0, ready for reading; a test that wants to append has to seek for itself.
void Fill(CMemFile& file, const std::vector<BYTE>& bytes)
{
    file.SetLength(0);
    if (!bytes.empty())
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
}

// Lays the value out low byte first whatever the host order: 0x800002BC gives BC 02 00 80.
std::vector<BYTE> Word(DWORD dw)
{
    return {BYTE(dw), BYTE(dw >> 8), BYTE(dw >> 16), BYTE(dw >> 24)};
}

// Takes the first part by value and extends that copy, which lets callers grow a record with
// record = Concat(record, ...).
std::vector<BYTE> Concat(std::vector<BYTE> a, const std::vector<BYTE>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The cause of the CArchiveException that fn throws, or -1 when it throws none.
template <typename F>
int ArchiveCause(F fn)
{
    try {
        fn();
    } catch (CArchiveException* e) {
        // The cause is copied out first because e no longer exists after Delete. Exceptions of
        // other types pass through to the test.
        const int nCause = e->m_cause;
        e->Delete();
        return nCause;
    }
    return -1;
}

// The defaulted comparison lets a whole vector of messages be checked with one EXPECT_EQ, order
// included.
struct SentMessage {
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const SentMessage&) const = default;
};

// Stands in for the main window for the length of a test.
class CRecordingSink : public CMainWindowSink {
public:
    // Registers itself and keeps the sink that was there, which the destructor puts back; sinks
    // must therefore be destroyed in reverse order of creation. m_sent is declared before
    // m_pPrevious, so the list already exists when this initialiser registers the object.
    CRecordingSink() : m_pPrevious(SetMainWindowSink(this)) {}
    ~CRecordingSink() override { SetMainWindowSink(m_pPrevious); }
    LRESULT OnMainWindowMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        m_sent.push_back({nMessage, wParam, lParam});
        return 0;
    }
    std::vector<SentMessage> m_sent;

private:
    CMainWindowSink* m_pPrevious;
};



TEST(EasyFile, StringsTakeTheUtf16FormAndReadBack)
{
    CMemFile file;
    CEasyFile stream(&file);
    stream.WriteCString(CString());
    // The word is 0x80000000: the high bit marks the UTF-16 form and the remaining bits count
    // units, here none.
    EXPECT_EQ(Contents(file), (std::vector<BYTE>{0x00, 0x00, 0x00, 0x80}));

    const CString kLong(u'长', 20000);   // longer than the scratch buffer holds
    const CString kCases[] = {CString(), CString(u"a"), CString(u"对象 1"), kLong};
    for (const CString& str : kCases) {
        SCOPED_TRACE(str.GetLength());
        // The length check below needs the position to drop to 0 together with the length; writing
        // on at the old offset would make the file longer than one record.
        file.SetLength(0);
        stream.WriteCString(str);
        // One word plus two bytes per unit: u"a" takes 6 bytes, the four units of u"对象 1" take 12.
        EXPECT_EQ(file.GetLength(), 4u + 2u * static_cast<unsigned>(str.GetLength()));
        file.SeekToBegin();
        // Starts with text in it, so the empty case shows that reading replaces the old content.
        CString strRead(u"old");
        stream.ReadCString(&strRead);
        EXPECT_EQ(strRead, str);
        EXPECT_EQ(file.GetPosition(), file.GetLength());
    }
}

TEST(EasyFile, AnsiStringsAreConvertedAndEndAtTheirFirstNul)
{
    // Without the high bit the leading word counts bytes of code page 936 text, two for each of
    // the Chinese characters used here.
    struct AnsiCase {
        std::vector<BYTE> bytes;
        CString strExpected;
    };
    const AnsiCase kCases[] = {
        {{'a', 'b', 'c'}, CString(u"abc")},
        {{'a', 0, 'b'}, CString(u"a")},
        {{0xCB, 0xCE, 0xCC, 0xE5}, CString(u"宋体")},
        {{}, CString()},
    };
    for (const AnsiCase& c : kCases) {
        SCOPED_TRACE(c.bytes.size());
        CMemFile file;
        Fill(file, Concat(Word(static_cast<DWORD>(c.bytes.size())), c.bytes));
        CEasyFile stream(&file);
        CString strRead;
        stream.ReadCString(&strRead);
        EXPECT_EQ(strRead, c.strExpected);
        // All counted bytes are consumed even when the text stops early: 'a', 0, 'b' yields one
        // character but moves the file by 4 + 3 bytes, so a following record would still be found.
        EXPECT_EQ(file.GetPosition(), file.GetLength());
    }
}

TEST(EasyFile, AStringLongerThanTheDataLeftRaisesTheArchiveExceptionAndReadsNothing)
{
    // After the word 16 bytes remain. The first value asks for 0x7FFFFFFF units and the second for
    // as many bytes, so doubling a count carelessly could overflow. 0x80000009 asks for 9 units,
    // 18 bytes, and 17 for one byte too many.
    const DWORD kWords[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000009u, 17u};
    for (DWORD dwWord : kWords) {
        SCOPED_TRACE(dwWord);
        CMemFile file;
        Fill(file, Concat(Word(dwWord), std::vector<BYTE>(16, 'x')));   // 20 bytes in all
        CEasyFile stream(&file);
        CString strRead(u"untouched");
        EXPECT_EQ(ArchiveCause([&] { stream.ReadCString(&strRead); }), CArchiveException::endOfFile);
        EXPECT_EQ(strRead, CString(u"untouched"));
        // Still just behind the word: the count is compared with the data left before any text is
        // taken.
        EXPECT_EQ(file.GetPosition(), 4u);
    }
}

TEST(EasyFile, CountedStringsAreRefusedWhenTheyDoNotFitTheBuffer)
{
    // One table serves the narrow and the wide reader. The record gets nDataBytes * 2 bytes, so
    // {7, 2} leaves 4 bytes: too few for 7 chars and for 7 units alike.
    struct CountedCase {
        LONG nCount;
        int nDataBytes;
        int nExpectedCause;   // -1: read
    };
    const CountedCase kCases[] = {
        {7, 8, -1},                                 // fills the buffer with its NUL
        {0, 0, -1},
        {8, 8, CArchiveException::badIndex},        // no room for the NUL
        {-1, 8, CArchiveException::badIndex},
        {0x7FFFFFFF, 8, CArchiveException::badIndex},
        {7, 2, CArchiveException::endOfFile},
    };
    for (const CountedCase& c : kCases) {
        SCOPED_TRACE(c.nCount);
        CMemFile file;
        Fill(file, Concat(Word(static_cast<DWORD>(c.nCount)), std::vector<BYTE>(c.nDataBytes * 2, 'q')));
        CEasyFile stream(&file);
        // Two elements larger than the size of 8 passed to the reader, so element 8 acts as a
        // guard that shows a write one past the end.
        char szBuffer[10];
        std::memset(szBuffer, '#', sizeof(szBuffer));
        EXPECT_EQ(ArchiveCause([&] { stream.ReadStringA(szBuffer, 8); }), c.nExpectedCause);
        EXPECT_EQ(szBuffer[8], '#');
        if (c.nExpectedCause == -1) {
            EXPECT_EQ(std::strlen(szBuffer), static_cast<size_t>(c.nCount));
        }

        // Replays the same record for the wide reader, whether the narrow one succeeded or threw.
        file.SeekToBegin();
        WCHAR szUnits[10];
        std::fill(std::begin(szUnits), std::end(szUnits), u'#');
        EXPECT_EQ(ArchiveCause([&] { stream.ReadStringW(szUnits, 8); }), c.nExpectedCause);
        EXPECT_EQ(szUnits[8], u'#');
        if (c.nExpectedCause == -1) {
            EXPECT_EQ(CString::SafeLength(szUnits), c.nCount);
        }
    }
}

TEST(EasyFile, CountedStringsRoundTripWithoutTerminators)
{
    CMemFile file;
    CEasyFile stream(&file);
    stream.WriteStringA("abc");
    stream.WriteStringW(u"对象");
    // The wide count is in units, not bytes: 2 stands before four bytes of text. Neither text
    // carries a NUL, so the readers have to add it for the comparisons below to work.
    EXPECT_EQ(Contents(file), (std::vector<BYTE>{3, 0, 0, 0, 'a', 'b', 'c', 2, 0, 0, 0, 0xF9, 0x5B, 0x61, 0x8C}));
    file.SeekToBegin();
    char szText[16];
    WCHAR szWide[16];
    stream.ReadStringA(szText);
    stream.ReadStringW(szWide);
    EXPECT_STREQ(szText, "abc");
    EXPECT_EQ(CString(szWide), CString(u"对象"));
}

TEST(EasyFile, AFontRecordIsWrittenInTheUtf16FormAndLeavesTheCallersRecordAlone)
{
    // Zeroed as a whole so that the units behind the face name's NUL are defined; the memcmp at
    // the end compares those too.
    LOGFONTW lf = {};
    lf.lfHeight = -16;
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    lf.lfCharSet = 134;
    std::memcpy(lf.lfFaceName, u"宋体", 3 * sizeof(WCHAR));

    CMemFile file;
    CEasyFile stream(&file);
    stream.WriteLogFont(&lf);
    EXPECT_EQ(lf.lfWeight, 700);
    const std::vector<BYTE> bytes = Contents(file);
    // Five 4-byte fields, eight single bytes and 32 UTF-16 units: 20 + 8 + 64 = 92.
    ASSERT_EQ(bytes.size(), 92u);
    // The weight sits at offset 16 and carries the form mark in its high bit: 700 is 0x2BC, stored
    // as 0x800002BC. The caller's record must not pick up that bit, hence the check on lf above.
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 16, bytes.begin() + 20), Word(0x800002BCu));

    file.SeekToBegin();
    LOGFONTW lfRead;
    // A filler other than zero makes the comparison fail if the reader leaves some byte of the
    // record unset.
    std::memset(&lfRead, 0xEE, sizeof(lfRead));
    stream.ReadLogFont(&lfRead);
    EXPECT_EQ(std::memcmp(&lfRead, &lf, sizeof(lf)), 0);
}

TEST(EasyFile, AnOldFontRecordReadsItsAnsiFaceThroughCodePage936)
{
    std::vector<BYTE> record = Concat(Word(static_cast<DWORD>(-12)), Word(0));
    record = Concat(record, Word(0));
    record = Concat(record, Word(0));
    record = Concat(record, Word(400));
    // The single-byte fields in LOGFONT order: italic 0, underline 1, strikeout 0, character set
    // 134, then four zeros.
    record = Concat(record, {0, 1, 0, 134, 0, 0, 0, 0});
    std::vector<BYTE> face(32, 0);
    const BYTE kSongTi[] = {0xCB, 0xCE, 0xCC, 0xE5};
    std::memcpy(face.data(), kSongTi, sizeof(kSongTi));
    record = Concat(record, face);
    // With no mark in the weight the face takes one byte per element, so the record is 20 + 8 + 32
    // bytes.
    ASSERT_EQ(record.size(), 60u);

    CMemFile file;
    // The extra byte lies behind the record. Ending at position 60 shows that the reader chose the
    // short layout and did not run on towards 92 bytes.
    Fill(file, Concat(record, {0x55}));
    CEasyFile stream(&file);
    LOGFONTW lf;
    stream.ReadLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfCharSet, 134);
    EXPECT_EQ(CString(lf.lfFaceName), CString(u"宋体"));
    EXPECT_EQ(file.GetPosition(), 60u);
}

TEST(EasyFile, AFaceNameWithoutATerminatorIsCutToFitTheRecord)
{
    std::vector<BYTE> record = Concat(Word(0), Word(0));
    record = Concat(record, Word(0));
    record = Concat(record, Word(0));
    // Weight 400, which is 0x190, with the high bit that selects the UTF-16 face.
    record = Concat(record, Word(0x80000190u));
    record = Concat(record, std::vector<BYTE>(8, 0));
    // Fills all 32 units of the face, leaving no NUL in the record. The reader has to give up the
    // last unit for one, so 31 letters remain.
    for (int i = 0; i < 32; ++i)
        record = Concat(record, {'F', 0});

    CMemFile file;
    Fill(file, record);
    CEasyFile stream(&file);
    LOGFONTW lf;
    stream.ReadLogFont(&lf);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(CString::SafeLength(lf.lfFaceName), 31);
    EXPECT_EQ(lf.lfFaceName[31], 0);
}

TEST(EasyFile, AttributeRecordsTravelAsTheirRawBytes)
{
    LineAttr line;
    QLArrow arrow;
    arrow.ptTip = {3, -4};
    SFillStyle fill(kFillHatched, 0x00FF00, 5, -1);
    SFillBorder border;
    border.nThicknessX = 30;
    border.nThicknessY = 40;

    CMemFile file;
    CEasyFile stream(&file);
    stream.WriteLineStyle(&line);
    EXPECT_EQ(file.GetLength(), 36u);
    stream.WriteFillStyle(&fill);
    stream.WriteFillBorderStyle(&border);
    stream.WriteLineEnd(&arrow);
    // The sum leaves no room for counts or tags between the records. Nothing in the file tells one
    // from another, so they must be read in the order they were written.
    EXPECT_EQ(file.GetLength(), 36u + 20u + 28u + 84u);

    file.SeekToBegin();
    LineAttr lineRead;
    lineRead.nWidth = 1;
    SFillStyle fillRead;
    SFillBorder borderRead;
    QLArrow arrowRead;
    // The readers return the number of bytes they took, here the full size of the record.
    EXPECT_EQ(stream.ReadLineStyle(&lineRead), 36u);
    EXPECT_EQ(stream.ReadFillStyle(&fillRead), 20u);
    EXPECT_EQ(stream.ReadFillBorderStyle(&borderRead), 28u);
    EXPECT_EQ(stream.ReadLineEnd(&arrowRead), 84u);
    EXPECT_EQ(std::memcmp(&lineRead, &line, sizeof(line)), 0);
    EXPECT_EQ(std::memcmp(&fillRead, &fill, sizeof(fill)), 0);
    EXPECT_EQ(std::memcmp(&borderRead, &border, sizeof(border)), 0);
    EXPECT_EQ(std::memcmp(&arrowRead, &arrow, sizeof(arrow)), 0);
}

TEST(EasyFile, ReadsReportProgressOncePerNewWholePercent)
{
    easy_file_test::CRecordingSink sink;
    CMemFile file;
    Fill(file, std::vector<BYTE>(1000, 7));
    CEasyFile stream(&file);
    BYTE buffer[10];
    // Without BeginProgress a read sends nothing to the sink.
    stream.Read(buffer, 10);
    EXPECT_TRUE(sink.m_sent.empty());   // progress is off

    file.SeekToBegin();
    stream.BeginProgress();
    for (int i = 0; i < 100; ++i)
        stream.Read(buffer, 10);
    // The file is at position 1000 here, which would count as a new percentage; the expected list
    // has no message for it because this call does not report.
    stream.ReadWithoutProgress(buffer, 1);
    stream.EndProgress();

    // The begin message carries the file length. With 1000 bytes one percent is 10 bytes, so reads
    // of 10 cross one boundary at a time.
    std::vector<easy_file_test::SentMessage> expected = {{kMsgProgressBegin, 1000, 0}};
    // The position before each read: 0 reaches no new percentage, 10 .. 990 one each.
    for (WPARAM nPosition = 10; nPosition < 1000; nPosition += 10)
        expected.push_back({kMsgProgressSetPos, nPosition, 0});
    expected.push_back({kMsgProgressEnd, 0, 0});
    EXPECT_EQ(sink.m_sent, expected);

    // Small reads within one percent send nothing more.
    sink.m_sent.clear();
    file.SeekToBegin();
    stream.BeginProgress();
    // Positions 0 to 8 all lie within 0 percent, so the begin message stays alone.
    for (int i = 0; i < 9; ++i)
        stream.Read(buffer, 1);
    EXPECT_EQ(sink.m_sent.size(), 1u);
    stream.EndProgress();
}

TEST(EasyFile, AnEmptyFileSendsNoPositionMessages)
{
    easy_file_test::CRecordingSink sink;
    CMemFile file;
    CEasyFile stream(&file);
    // With a length of 0 there is no percentage to work out; the read returns 0 bytes without an
    // exception or a position message.
    stream.BeginProgress();
    BYTE buffer[4];
    EXPECT_EQ(stream.Read(buffer, 4), 0u);
    stream.EndProgress();
    const std::vector<easy_file_test::SentMessage> expected = {{kMsgProgressBegin, 0, 0}, {kMsgProgressEnd, 0, 0}};
    EXPECT_EQ(sink.m_sent, expected);
}

TEST(EasyFile, ACountedBlockIsAppendedAndTheTargetStaysWhereItWas)
{
    CMemFile source;
    // The count of 5 covers "hello" and leaves the '!' unread, so the source ends at 4 + 5 = 9.
    Fill(source, Concat(Word(5), {'h', 'e', 'l', 'l', 'o', '!'}));
    CEasyFile from(&source);
    CMemFile target;
    Fill(target, {'X', 'Y'});
    // Fill leaves the position at 0. Moved to the end here, it must still be 2 afterwards, not 7
    // behind the new bytes.
    target.Seek(2, CFile::begin);
    CEasyFile to(&target);

    EXPECT_EQ(to.AppendCountedBlock(&from), 5);
    EXPECT_EQ(Contents(target), (std::vector<BYTE>{'X', 'Y', 'h', 'e', 'l', 'l', 'o'}));
    EXPECT_EQ(target.GetPosition(), 2u);
    EXPECT_EQ(source.GetPosition(), 9u);

    // Six bytes are asked for and two are there, which is an end of file. 0xFFFFFFFF is -1 as a
    // signed count and is refused as a bad index. In both cases the target keeps its 7 bytes.
    for (DWORD dwCount : {6u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(dwCount);
        Fill(source, Concat(Word(dwCount), {'a', 'b'}));
        const int nExpected = dwCount == 6u ? CArchiveException::endOfFile : CArchiveException::badIndex;
        EXPECT_EQ(ArchiveCause([&] { (void)to.AppendCountedBlock(&from); }), nExpected);
        EXPECT_EQ(target.GetLength(), 7u);
    }
}

TEST(EasyFile, WriteAtPatchesAnOffsetAndComesBack)
{
    CMemFile file;
    CEasyFile stream(&file);
    stream.Write("abcdef", 6);
    stream.WriteAt(1, "XY", 2);
    // WriteAt returns to where the file stood before, so ordinary writing can go on at the end.
    EXPECT_EQ(file.GetPosition(), 6u);
    EXPECT_EQ(Contents(file), (std::vector<BYTE>{'a', 'X', 'Y', 'd', 'e', 'f'}));

    LONG nValue = 0;
    file.SeekToBegin();
    EXPECT_EQ(stream.ReadInt32(&nValue), 4u);
    // The first four bytes, 61 58 59 64, taken low byte first.
    EXPECT_EQ(nValue, 0x64595861);
}

TEST(EasyFile, AStreamWithoutAFileRefusesToRead)
{
    CEasyFile stream;
    BYTE buffer[4];
    bool bThrown = false;
    // Caught by hand because ArchiveCause handles CArchiveException only, and a stream without a
    // file throws a different type.
    try {
        stream.Read(buffer, 4);
    } catch (CNotSupportedException* e) {
        bThrown = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
}

} // namespace easy_file_test
