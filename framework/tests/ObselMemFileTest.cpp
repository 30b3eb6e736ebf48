/*
 * Tests for a byte stream that keeps a window in memory and moves the rest to a temporary spill
 * file. Most tests write seeded bytes, mirror the same edits in a plain vector and compare the
 * two, so a mistake in moving the window shows up as a wrong byte, length or position. Later tests
 * cover the typed records for fonts, line styles and strings, and an archive running on top of the
 * stream. The scratch folder is declared before the stream in each test, so it is destroyed after
 * it.
 */
#include "framework/ObselMemFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <random>
#include <vector>

#include "graphics/LineAttr.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/Path.h"
#include "platform/gdi/FontTypes.h"
#include "platform/base/tests/ScratchFolder.h"

namespace obselmemfiletest {

constexpr UINT kMB = 1024 * 1024;

// The same seed gives the same bytes on each run, so a failure can be repeated. Only the low eight
// bits of each draw are kept.
std::vector<BYTE> PatternBytes(size_t n, unsigned nSeed)
{
    std::vector<BYTE> bytes(n);
    std::mt19937 random(nSeed);
    for (BYTE& b : bytes)
        b = static_cast<BYTE>(random());
    return bytes;
}

// Reads from offset 0 whatever the current position was, and leaves the position at the end.
// Callers that go on working must seek again.
std::vector<BYTE> ReadAll(CObselMemFile& file)
{
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekTo(0);
    EXPECT_EQ(file.Read(bytes.data(), static_cast<UINT>(bytes.size())), bytes.size());
    return bytes;
}

TEST(ObselMemFile, ABigWriteSpillsAllButTheKeepSizeAndReadsBackWhole)
{
    CScratchFolder scratch;
    CObselMemFile file(kObselWindowUndo, 0.5, 0.5);
    const std::vector<BYTE> data = PatternBytes(3 * kMB, 1);
    file.Write(data.data(), static_cast<UINT>(data.size()));
    // Of the 3 MB written, the first 2 MB are spilled and the last 1 MB stays in the window, which
    // therefore starts at 2 MB.
    EXPECT_EQ(file.GetSpillLength(), 2ull * kMB);
    EXPECT_EQ(file.GetWindowBase(), 2ull * kMB);
    EXPECT_EQ(file.GetPosition(), 3ull * kMB);
    EXPECT_EQ(file.GetLength(), 3ull * kMB);
    EXPECT_EQ(ReadAll(file), data);

    file.SetLength(0);
    EXPECT_EQ(file.GetLength(), 0u);
    // The position stood at 3 MB, so the cut has to pull it back as well.
    EXPECT_EQ(file.GetPosition(), 0u);
    BYTE b = 0;
    // Reading at the end returns a count of 0 and raises nothing.
    EXPECT_EQ(file.Read(&b, 1), 0u);
}

TEST(ObselMemFile, ASmallStreamNeverTouchesTheSpillFile)
{
    CScratchFolder scratch;
    CObselMemFile file(4096, 0.5, 0.5);
    const std::vector<BYTE> data = PatternBytes(4000, 2);
    file.Write(data.data(), 4000);
    EXPECT_EQ(file.GetSpillLength(), 0u);
    EXPECT_EQ(ReadAll(file), data);
    struct stat st;
    // The file already exists on disk although nothing was spilled, so stat succeeds and the size
    // is 0.
    ASSERT_EQ(stat(lumora::NativePath(file.GetSpillFileName()).c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
}

TEST(ObselMemFile, TheSpillFileIsPrivateAndGoesWithTheObject)
{
    CScratchFolder scratch;
    CString strSpill;
    {
        CObselMemFile file(1024, 0.5, 0.5);
        // The name is copied out because it is needed after the object is gone.
        strSpill = file.GetSpillFileName();
        EXPECT_NE(strSpill.Find(u"/~lm"), -1);
        struct stat st;
        ASSERT_EQ(stat(lumora::NativePath(strSpill).c_str(), &st), 0);
        // The mask drops the file type bits; 0600 means that only the owner can read and write.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    struct stat st;
    EXPECT_NE(stat(lumora::NativePath(strSpill).c_str(), &st), 0);
}

TEST(ObselMemFile, OverwritingNearTheWindowEndKeepsTheLength)
{
    CScratchFolder scratch;
    CObselMemFile file(1024, 0.5, 0.5);
    std::vector<BYTE> model = PatternBytes(3000, 3);
    file.Write(model.data(), 3000);
    const std::vector<BYTE> record = PatternBytes(100, 4);
    // Inside the window, across its end, and far back in the spilled part.
    static const ULONGLONG kOffsets[] = {2950 - 100, 2000, 10, 1500};
    for (ULONGLONG nOffset : kOffsets) {
        SCOPED_TRACE(nOffset);
        file.Seek(static_cast<LONGLONG>(nOffset), CFile::begin);
        file.Write(record.data(), 100);
        std::memcpy(model.data() + nOffset, record.data(), 100);
        // The farthest write starts at 2850 and ends at 2950, still short of 3000, so no write
        // here may change the length.
        EXPECT_EQ(file.GetLength(), 3000u);
        EXPECT_EQ(file.GetPosition(), nOffset + 100);
    }
    EXPECT_EQ(ReadAll(file), model);
}

// Without a temporary folder the spilled part stays in memory, and the stream behaves the same.
TEST(ObselMemFile, WithoutATemporaryFolderTheSpilledBytesStayInMemory)
{
    CScratchFolder scratch;
    ::setenv("TMPDIR", (scratch.Native() + "/missing").c_str(), 1);  // the scratch folder puts it back
    CObselMemFile file(1024, 0.5, 0.5);
    // An empty name is how the stream reports that it has no spill file.
    EXPECT_EQ(file.GetSpillFileName()[0], u'\0');
    std::vector<BYTE> model = PatternBytes(5000, 6);
    file.Write(model.data(), 5000);
    const std::vector<BYTE> record = PatternBytes(100, 7);
    file.Seek(10, CFile::begin);
    file.Write(record.data(), 100);
    std::memcpy(model.data() + 10, record.data(), 100);
    EXPECT_EQ(file.GetLength(), 5000u);
    EXPECT_EQ(ReadAll(file), model);
    // The cut drops 3500 bytes from the end; the model is cut alike, and the patched bytes at 10
    // to 109 must survive.
    file.SetLength(1500);
    model.resize(1500);
    EXPECT_EQ(ReadAll(file), model);
}

TEST(ObselMemFile, ReadingAcrossTheWindowEndReturnsTheFollowingBytes)
{
    CScratchFolder scratch;
    CObselMemFile file(1000, 0.5, 0.5);
    const std::vector<BYTE> data = PatternBytes(5000, 5);
    file.Write(data.data(), 5000);
    // Pieces of uneven sizes that keep crossing the window's end.
    file.SeekToBegin();
    std::vector<BYTE> back;
    // The sizes add up to 5000. The first two end exactly at 1000, the size given to the
    // constructor, the next byte steps over it, and 1200 and 2466 are each larger than it.
    static const UINT kPieces[] = {7, 993, 1, 1200, 333, 2466};
    for (UINT nPiece : kPieces) {
        std::vector<BYTE> piece(nPiece);
        ASSERT_EQ(file.Read(piece.data(), nPiece), nPiece);
        back.insert(back.end(), piece.begin(), piece.end());
    }
    EXPECT_EQ(back, data);
    BYTE b = 0;
    EXPECT_EQ(file.Read(&b, 1), 0u);
}

TEST(ObselMemFile, SetLengthCutsOrExtendsAndKeepsTheDataBefore)
{
    CScratchFolder scratch;
    CObselMemFile file(1000, 0.5, 0.5);
    const std::vector<BYTE> data = PatternBytes(2600, 6);
    file.Write(data.data(), 2600);
    // Beyond the window: the data stay, the stream grows and the position moves to the end.
    file.SetLength(4000);
    EXPECT_EQ(file.GetLength(), 4000u);
    EXPECT_EQ(file.GetPosition(), 4000u);
    std::vector<BYTE> back = ReadAll(file);
    ASSERT_EQ(back.size(), 4000u);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), back.begin()));
    // The 1400 bytes from 2600 to 3999 were never written and must read as zeros.
    EXPECT_TRUE(std::all_of(back.begin() + 2600, back.end(), [](BYTE b) { return b == 0; }));
    // Inside the window's valid bytes.
    file.SeekTo(3500);
    // The window's place after the seek is up to the stream, so the cut is taken from its base and
    // not from a fixed offset.
    file.SetLength(file.GetWindowBase() + 10);
    const ULONGLONG nCut = file.GetLength();
    back = ReadAll(file);
    ASSERT_EQ(back.size(), nCut);
    // Written data is known only up to 2600, so a cut beyond that compares just the first 2600
    // bytes.
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + std::min<size_t>(2600, nCut), back.begin()));
}

TEST(ObselMemFile, SeekFromTheEndMovesToLengthPlusOffset)
{
    CScratchFolder scratch;
    CObselMemFile file(64, 0.5, 0.5);
    const std::vector<BYTE> data = PatternBytes(200, 7);
    file.Write(data.data(), 200);
    EXPECT_EQ(file.Seek(-10, CFile::end), 190u);
    BYTE b = 0;
    ASSERT_EQ(file.Read(&b, 1), 1u);
    EXPECT_EQ(b, data[190]);
    // The one-byte read moved the position from 190 to 191, and 5 more make 196.
    EXPECT_EQ(file.Seek(5, CFile::current), 196u);
    EXPECT_EQ(file.Seek(0, CFile::end), 200u);
    bool bThrown = false;
    try {
        // 200 - 201 is -1, before the start of the stream. The seek must fail and leave the
        // position at 200.
        file.Seek(-201, CFile::end);
    } catch (CFileException* e) {
        bThrown = e->m_cause == CFileException::badSeek;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
    EXPECT_EQ(file.GetPosition(), 200u);
}

TEST(ObselMemFile, AGapLeftBySeekingPastTheEndReadsAsZeros)
{
    CScratchFolder scratch;
    CObselMemFile file(100, 0.5, 0.5);
    const BYTE bytes[4] = {1, 2, 3, 4};
    file.Write(bytes, 4);
    file.SeekTo(500);
    // The first write ended at 4, so bytes 4 to 499 form the gap, and these four bring the length
    // to 504.
    file.Write(bytes, 4);
    EXPECT_EQ(file.GetLength(), 504u);
    const std::vector<BYTE> back = ReadAll(file);
    EXPECT_EQ(back[0], 1);
    EXPECT_TRUE(std::all_of(back.begin() + 4, back.begin() + 500, [](BYTE b) { return b == 0; }));
    EXPECT_EQ(back[503], 4);
}

// Runs 3000 random steps against the stream and a vector: about half write, a quarter seek and a
// quarter read. The fixed seed makes the sequence repeatable, and the step number in a failure
// message shows where the two parted.
TEST(ObselMemFile, RandomWritesSeeksAndReadsMatchAPlainBuffer)
{
    CScratchFolder scratch;
    CObselMemFile file(512, 0.5, 0.25);
    std::vector<BYTE> model;
    std::mt19937 random(8);
    for (int nStep = 0; nStep < 3000; ++nStep) {
        // Taken before the step, since writing and reading both move the position.
        const ULONGLONG nPosition = file.GetPosition();
        switch (random() % 4) {
        case 0:
        case 1: {
            // Sizes run from 0 to 699, so empty writes and writes larger than 512 both occur. The
            // step number as seed gives different steps different data.
            const std::vector<BYTE> data = PatternBytes(random() % 700, static_cast<unsigned>(nStep));
            file.Write(data.data(), static_cast<UINT>(data.size()));
            if (model.size() < nPosition + data.size())
                model.resize(nPosition + data.size());
            std::copy(data.begin(), data.end(), model.begin() + static_cast<long>(nPosition));
            break;
        }
        case 2:
            // The extra 1 lets a seek land exactly on the end but never past it, so no gap can
            // arise here.
            file.SeekTo(model.empty() ? 0 : random() % (model.size() + 1));
            break;
        default: {
            std::vector<BYTE> piece(random() % 900);
            const UINT nRead = file.Read(piece.data(), static_cast<UINT>(piece.size()));
            // A read is cut at the end: at position 300 of 1000, a request for 800 gives 700. The
            // test for the end comes first because the unsigned subtraction would wrap for a
            // position beyond it.
            const size_t nExpected = nPosition >= model.size() ? 0 : std::min(piece.size(), model.size() - nPosition);
            ASSERT_EQ(nRead, nExpected) << "step " << nStep;
            ASSERT_TRUE(std::equal(piece.begin(), piece.begin() + nRead, model.begin() + static_cast<long>(nPosition)))
                << "step " << nStep;
        }
        }
        ASSERT_EQ(file.GetLength(), model.size()) << "step " << nStep;
    }
    EXPECT_EQ(ReadAll(file), model);
}

TEST(ObselMemFile, TypedRecordsReadBackAndBadLengthsAreRefused)
{
    CScratchFolder scratch;
    CObselMemFile file(256, 0.5, 0.5);
    LOGFONTW font{};
    font.lfHeight = -16;
    font.lfWeight = 700;
    // Three units: two characters and the closing zero.
    std::memcpy(font.lfFaceName, u"宋体", 3 * sizeof(WCHAR));
    LineAttr line;
    line.nWidth = 77;
    file.WriteLogFont(&font);
    file.WriteLineStyle(&line);
    file.WriteCString(CString(u"数学 text"));
    file.WriteCString(CString());
    file.WriteStringA("abc");
    file.WriteStringW(u"wide");
    // Writing must leave the caller's font as it was, weight included.
    EXPECT_EQ(font.lfWeight, 700);
    // The font takes 28 bytes of numbers and 64 of face name, and the line style 36. Each string
    // is a four-byte length and its characters without a closing zero: 7 units make 14 bytes, the
    // empty string has the length alone, "abc" adds 3 and "wide" adds 8.
    EXPECT_EQ(file.GetLength(), 92u + 36u + (4 + 14) + 4 + (4 + 3) + (4 + 8));

    file.SeekToBegin();
    LOGFONTW fontBack{};
    file.ReadLogFont(&fontBack);
    EXPECT_EQ(fontBack.lfWeight, 700);
    EXPECT_EQ(CString(fontBack.lfFaceName), CString(u"宋体"));
    LineAttr lineBack;
    EXPECT_EQ(file.ReadLineStyle(&lineBack), 36u);
    EXPECT_EQ(lineBack.nWidth, 77u);
    CString strText;
    file.ReadCString(&strText);
    EXPECT_EQ(strText, CString(u"数学 text"));
    file.ReadCString(&strText);
    EXPECT_TRUE(strText.IsEmpty());
    // "abc" needs four places with its closing zero, so three are one too few.
    char szTiny[3];
    bool bRefused = false;
    try {
        file.ReadStringA(szTiny);
    } catch (CArchiveException* e) {
        bRefused = e->m_cause == CArchiveException::badIndex;
        e->Delete();
    }
    EXPECT_TRUE(bRefused);
    // The refused read consumed the length but not the characters, so the three bytes of "abc" are
    // skipped to reach the next record.
    file.Seek(3, CFile::current);
    WCHAR szWide[8];
    // The result counts characters, not the 8 bytes they take.
    EXPECT_EQ(file.ReadStringW(szWide), 4);
    EXPECT_EQ(CString(szWide), CString(u"wide"));

    // A string length running past the data is an end-of-file error, not a huge allocation.
    file.SetLength(0);
    const DWORD dwHuge = 0x80000000u | 0x7FFFFFF0u;
    file.Write(&dwHuge, 4);
    file.SeekToBegin();
    bool bEnded = false;
    try {
        file.ReadCString(&strText);
    } catch (CArchiveException* e) {
        bEnded = e->m_cause == CArchiveException::endOfFile;
        e->Delete();
    }
    EXPECT_TRUE(bEnded);
}

TEST(ObselMemFile, AnOldFontRecordHasAnAnsiFaceName)
{
    CScratchFolder scratch;
    CObselMemFile file(256, 0.5, 0.5);
    // The old form is 28 bytes of numbers and a 32-byte face name. The weight sits at offset 16,
    // and its clear top bit marks the name as ANSI.
    BYTE record[60] = {};
    const LONG nWeight = 400;
    std::memcpy(record + 16, &nWeight, 4);
    // "宋体" in the ANSI code page.
    const BYTE face[] = {0xCB, 0xCE, 0xCC, 0xE5};
    std::memcpy(record + 28, face, sizeof(face));
    file.Write(record, sizeof(record));
    file.SeekToBegin();
    LOGFONTW font{};
    file.ReadLogFont(&font);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(CString(font.lfFaceName), CString(u"宋体"));
    // Only 60 bytes may be consumed; reading a 92-byte record here would run past the end.
    EXPECT_EQ(file.GetPosition(), 60u);
}

TEST(ObselMemFile, ACutShortFontRecordIsTheEndOfTheData)
{
    CScratchFolder scratch;
    // The numeric head alone, then a UTF-16 record missing half its face, then an old one missing its face.
    static const int kLengths[] = {20, 28 + 32, 28 + 10};
    // 0x80000190 is 400 with the top bit set, the mark of a UTF-16 face name. The second record
    // has 60 bytes, enough for a whole old one, so only this bit makes it too short.
    static const DWORD kWeights[] = {400, 0x80000190u, 400};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CObselMemFile file(256, 0.5, 0.5);
        BYTE record[92] = {};
        std::memcpy(record + 16, &kWeights[i], 4);
        file.Write(record, static_cast<UINT>(kLengths[i]));
        file.SeekToBegin();
        LOGFONTW font{};
        bool bEnded = false;
        try {
            file.ReadLogFont(&font);
        } catch (CArchiveException* e) {
            bEnded = e->m_cause == CArchiveException::endOfFile;
            e->Delete();
        }
        EXPECT_TRUE(bEnded);
    }
}

TEST(ObselMemFile, AnArchiveOverTheFileCopiesThroughReadAndWrite)
{
    CScratchFolder scratch;
    CObselMemFile file(128, 0.5, 0.5);
    {
        CArchive ar(&file, CArchive::store);
        for (int i = 0; i < 1000; ++i)
            ar << i;
    }
    EXPECT_EQ(file.GetLength(), 4000u);
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    for (int i = 0; i < 1000; ++i) {
        // -1 matches no expected value, so a read that leaves n untouched fails the comparison.
        int n = -1;
        ar >> n;
        ASSERT_EQ(n, i);
    }
}

} // namespace obselmemfiletest
