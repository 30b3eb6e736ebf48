/*
 * Pins down the byte format, the buffering and the failures of CArchive, using a CMemFile as the
 * file underneath. A typical test stores values, compares the raw bytes, rewinds the file and
 * loads the values again; others start from hand-written bytes. A storing archive must be closed,
 * or its scope ended, before the file is inspected, since bytes may still wait in its buffer.
 * Archive errors arrive as thrown pointers, which a helper turns into cause codes that can be
 * compared. The last tests hold in-place archives to the same results as those that copy through a
 * buffer.
 */
#include "platform/base/Archive.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/base/Time.h"

namespace archive_test {

// Returns the whole file from its start and leaves the position at the end, so a caller that loads
// afterwards has to rewind first.
std::vector<BYTE> Contents(CMemFile& file)
{
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The file is cut to nothing first, so shorter contents leave no tail of the old ones, and it ends
// up rewound, ready for a loading archive.
void Fill(CMemFile& file, const std::vector<BYTE>& bytes)
{
    file.SetLength(0);
    if (!bytes.empty())
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
}

// The cause of the CArchiveException that fn throws, or -1 when it throws none.
template <typename F>
int ArchiveCause(F fn)
{
    // Just CArchiveException is caught; an exception of another type passes through and fails the
    // test. The cause is copied out before Delete releases the object.
    try {
        fn();
    } catch (CArchiveException* e) {
        const int nCause = e->m_cause;
        e->Delete();
        return nCause;
    }
    return -1;
}

} // namespace archive_test

TEST(Archive, CountsTakeTheShortFormBelow0xFFFFAndTheLongFormsAbove)
{
    struct CountCase {
        DWORD_PTR nCount;
        std::vector<BYTE> bytes;
    };
    // A count is a 16-bit word, then 32 bits behind the mark 0xFFFF, then 64 bits behind the
    // further mark 0xFFFFFFFF. 65535 needs the longer form already, because as a plain word it
    // would look like the mark.
    const CountCase kCases[] = {
        {0, {0x00, 0x00}},
        {65534, {0xFE, 0xFF}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}},
        {0x100000000ull, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}},
    };
    for (const CountCase& c : kCases) {
        SCOPED_TRACE(c.nCount);
        CMemFile file;
        {
            // The inner scope ends the archive, which puts its buffered bytes into the file before
            // they are compared.
            CArchive ar(&file, CArchive::store);
            ar.WriteCount(c.nCount);
        }
        EXPECT_EQ(archive_test::Contents(file), c.bytes);
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        EXPECT_EQ(ar.ReadCount(), c.nCount);
    }
}

TEST(Archive, TypedValuesAreLittleEndianAndSurviveBufferBoundaries)
{
    CMemFile file;
    // A 16-byte buffer makes most values straddle a refill.
    BYTE buffer[CArchive::kMinBufferSize];
    {
        CArchive ar(&file, CArchive::store, sizeof(buffer), buffer);
        // One round writes 31 bytes, so its values fall at a different place in the 16-byte buffer
        // from round to round. The 64-bit values go beyond 32 bits from i = 5 on, which would show
        // a truncated write.
        for (int i = 0; i < 200; ++i) {
            ar << static_cast<BYTE>(i) << static_cast<WORD>(i * 3) << static_cast<DWORD>(0x01020304u + i)
               << static_cast<LONGLONG>(-i * 1000000007LL) << (i * 0.5) << static_cast<float>(i) << (i % 2 == 0)
               << static_cast<short>(-i) << static_cast<char>('a' + i % 26);
        }
        // The same buffer serves the loading archive below, so the storing one has to be finished
        // with it by then.
        ar.Close();
    }
    const std::vector<BYTE> bytes = archive_test::Contents(file);
    ASSERT_EQ(bytes.size(), 200u * (1 + 2 + 4 + 8 + 8 + 4 + 1 + 2 + 1));
    // In the first round the BYTE takes offset 0 and the WORD offsets 1 and 2, so the DWORD
    // 0x01020304 lies at 3 to 6, lowest byte first.
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 3, bytes.begin() + 7), (std::vector<BYTE>{0x04, 0x03, 0x02, 0x01}));

    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, sizeof(buffer), buffer);
    for (int i = 0; i < 200; ++i) {
        BYTE by = 0;
        WORD w = 0;
        DWORD dw = 0;
        LONGLONG ll = 0;
        double d = 0;
        float f = 0;
        bool b = false;
        short n = 0;
        char ch = 0;
        // The order and the types must match those of the storing loop, since the stream carries
        // no type information.
        ar >> by >> w >> dw >> ll >> d >> f >> b >> n >> ch;
        ASSERT_EQ(by, static_cast<BYTE>(i));
        ASSERT_EQ(w, static_cast<WORD>(i * 3));
        ASSERT_EQ(dw, 0x01020304u + i);
        ASSERT_EQ(ll, -i * 1000000007LL);
        ASSERT_EQ(d, i * 0.5);
        ASSERT_EQ(f, static_cast<float>(i));
        ASSERT_EQ(b, i % 2 == 0);
        ASSERT_EQ(n, -i);
        ASSERT_EQ(ch, 'a' + i % 26);
    }
    // After the last value nothing is left over in the buffer.
    EXPECT_TRUE(ar.IsBufferEmpty());
}

TEST(Archive, ReadingPastTheEndThrowsEndOfFileAndConsumesNothing)
{
    CMemFile file;
    archive_test::Fill(file, {0x11, 0x22, 0x33});
    CArchive ar(&file, CArchive::load);
    // A recognisable start value shows that the failed read did not write a part of the three
    // bytes into the variable.
    DWORD dw = 0xDEADBEEF;
    EXPECT_EQ(archive_test::ArchiveCause([&] { ar >> dw; }), CArchiveException::endOfFile);
    EXPECT_EQ(dw, 0xDEADBEEFu);
    // The three bytes are still there to read.
    WORD w = 0;
    BYTE by = 0;
    // Reads the same three bytes in smaller pieces: 0x11 and 0x22 form the WORD 0x2211, and 0x33
    // remains.
    ar >> w >> by;
    EXPECT_EQ(w, 0x2211);
    EXPECT_EQ(by, 0x33);
    EXPECT_EQ(archive_test::ArchiveCause([&] { ar >> by; }), CArchiveException::endOfFile);
    EXPECT_EQ(archive_test::ArchiveCause([&] { (void)ar.ReadCount(); }), CArchiveException::endOfFile);
}

TEST(Archive, WrongDirectionThrowsReadOnlyOrWriteOnly)
{
    CMemFile file;
    archive_test::Fill(file, {1, 2, 3, 4});
    {
        CArchive ar(&file, CArchive::load);
        // The cause names what the archive does allow: storing into a loading archive reports
        // readOnly, for operators and raw writes alike.
        EXPECT_EQ(archive_test::ArchiveCause([&] { ar << 5; }), CArchiveException::readOnly);
        EXPECT_EQ(archive_test::ArchiveCause([&] { ar.Write("x", 1); }), CArchiveException::readOnly);
    }
    CArchive ar(&file, CArchive::store);
    int n = 0;
    EXPECT_EQ(archive_test::ArchiveCause([&] { ar >> n; }), CArchiveException::writeOnly);
}

TEST(Archive, StringsTakeThePlatformFormAndReadBothForms)
{
    struct StringCase {
        CString str;
        std::vector<BYTE> head; // the bytes before the UTF-16 units
    };
    // The mark FF FE FF is followed by the length in UTF-16 units: one byte, or FF and a word, or
    // FF, FF FF and a DWORD. 300 is 0x012C and so appears as 2C 01; 0x10000 does not fit in a word
    // and takes the longest form.
    const StringCase kCases[] = {
        {CString(), {0xFF, 0xFE, 0xFF, 0x00}},
        {CString(u"对象"), {0xFF, 0xFE, 0xFF, 0x02}},
        {CString(u'x', 300), {0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}},
        {CString(u'y', 0x10000), {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
    };
    for (const StringCase& c : kCases) {
        SCOPED_TRACE(c.str.GetLength());
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar << c.str;
        }
        const std::vector<BYTE> bytes = archive_test::Contents(file);
        // Two bytes for each unit behind the head and nothing more, so no terminator is stored.
        ASSERT_EQ(bytes.size(), c.head.size() + 2u * c.str.GetLength());
        EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + c.head.size()), c.head);
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        // The string starts out non-empty, so loading the empty case shows that old text is
        // replaced.
        CString strRead(u"old");
        ar >> strRead;
        EXPECT_TRUE(strRead == c.str);
    }

    // Without the mark the bytes are in the ANSI code page.
    CMemFile file;
    // The leading 3 counts bytes, not characters: B0 A1 is one double-byte character in GBK and
    // 'z' the other, so two characters come out. The expected text depends on a GBK-compatible
    // ANSI code page.
    archive_test::Fill(file, {0x03, 0xB0, 0xA1, 'z'});
    CArchive ar(&file, CArchive::load);
    CString strRead;
    ar >> strRead;
    EXPECT_TRUE(strRead == u"啊z");
}

TEST(Archive, DamagedStringLengthsFailWithoutReadingOrAllocatingThatMuch)
{
    CMemFile file;
    // UTF-16 mark, then a length of 0x7FFFFFFF units with two units behind it.
    archive_test::Fill(file, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0, 'b', 0});
    CArchive ar(&file, CArchive::load);
    CString str;
    // Either cause is accepted: the length may be refused as impossible or found to run past the
    // end.
    const int nCause = archive_test::ArchiveCause([&] { ar >> str; });
    EXPECT_TRUE(nCause == CArchiveException::endOfFile || nCause == CArchiveException::badIndex) << nCause;

    CMemFile shortFile;
    // The length claims 5 units, which is 10 bytes, but just 2 follow.
    archive_test::Fill(shortFile, {0xFF, 0xFE, 0xFF, 0x05, 'a', 0});
    CArchive arShort(&shortFile, CArchive::load);
    EXPECT_EQ(archive_test::ArchiveCause([&] { arShort >> str; }), CArchiveException::endOfFile);
}

TEST(Archive, TimeTakesTheMarkedSixtyFourBitFormAndReadsTheOldForm)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The value needs more than 32 bits. The file holds the marker DWORD 0x8000000A and then
        // the time as eight bytes, lowest first.
        ar << CTime(0x123456789ll);
    }
    EXPECT_EQ(archive_test::Contents(file),
              (std::vector<BYTE>{0x0A, 0x00, 0x00, 0x80, 0x89, 0x67, 0x45, 0x23, 0x01, 0x00, 0x00, 0x00}));
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        CTime time;
        ar >> time;
        EXPECT_EQ(time.GetTime(), 0x123456789ll);
    }
    // Without the marker the four bytes are the time itself, taken as a signed 32-bit number:
    // 0xB2D05E00 is 3000000000 unsigned and -1294967296 signed, a moment before 1970.
    archive_test::Fill(file, {0x00, 0x5E, 0xD0, 0xB2});
    CArchive ar(&file, CArchive::load);
    CTime time;
    ar >> time;
    EXPECT_EQ(time.GetTime(), 0xB2D05E00ll - 0x100000000ll);
}

TEST(Archive, ClosingALoadingArchiveLeavesTheFileJustBehindTheLastValue)
{
    CMemFile file;
    archive_test::Fill(file, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0});
    CArchive ar(&file, CArchive::load);
    int n = 0;
    ar >> n;
    EXPECT_EQ(n, 1);
    // The archive may have read ahead into its buffer, so closing has to move the file back to
    // offset 4, behind the one int that was consumed. It also lets go of the file, hence the null
    // from GetFile.
    ar.Close();
    EXPECT_EQ(file.GetPosition(), 4u);
    EXPECT_EQ(ar.GetFile(), nullptr);
}

TEST(Archive, RawReadIsShortAtTheEndAndLargeBlocksPassThrough)
{
    std::vector<BYTE> block(10000);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<BYTE>(i * 7);
    CMemFile file;
    {
        // The block is far larger than the 64-byte buffer. The single bytes before and after it
        // show that buffered data and the block reach the file in the right order.
        CArchive ar(&file, CArchive::store, 64);
        ar << static_cast<BYTE>(0xAB);
        ar.Write(block.data(), static_cast<UINT>(block.size()));
        ar << static_cast<BYTE>(0xCD);
    }
    ASSERT_EQ(file.GetLength(), block.size() + 2);
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, 64);
    BYTE by = 0;
    ar >> by;
    EXPECT_EQ(by, 0xAB);
    std::vector<BYTE> read(block.size() + 50);
    // 10050 bytes are asked for, but of the 10002 in the file one has been read, so 10001 come
    // back. A raw read reports the shortage through its count and does not throw.
    EXPECT_EQ(ar.Read(read.data(), static_cast<UINT>(read.size())), block.size() + 1);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), read.begin()));
    EXPECT_EQ(read[block.size()], 0xCD);
    EXPECT_EQ(ar.Read(read.data(), 1), 0u);
}

TEST(Archive, BytesLeftCountsTheBufferAndTheFileWithoutMovingEither)
{
    CMemFile file;
    archive_test::Fill(file, std::vector<BYTE>(10000, 0x5A));
    // A small buffer, so that part of the data is buffered and part still in the file.
    BYTE buffer[512];
    CArchive ar(&file, CArchive::load, sizeof(buffer), buffer);
    EXPECT_EQ(ar.GetBytesLeft(), 10000u);
    DWORD dw = 0;
    ar >> dw;
    // The position is noted after the DWORD was read, so the check below sees just what
    // GetBytesLeft does to the file.
    const ULONGLONG nFilePosition = file.GetPosition();
    EXPECT_EQ(ar.GetBytesLeft(), 9996u);
    EXPECT_EQ(file.GetPosition(), nFilePosition);
    BYTE rest[9996];
    // The large read has to join the rest of the buffer with what is still in the file.
    EXPECT_EQ(ar.Read(rest, sizeof(rest)), 9996u);
    EXPECT_EQ(ar.GetBytesLeft(), 0u);
    ar.Abort();
}

// A peek gives the bytes a take would give and leaves them unread, in the archive's buffer and
// in place alike; where fewer are left, or more than the buffer holds, it gives none and throws
// nothing.
TEST(Archive, PeekedBytesStayUnreadAndAPeekPastTheEndGivesNone)
{
    // Thirteen is odd, so the pattern repeats after 256 bytes and not sooner; bytes shifted by
    // less than that do not match.
    std::vector<BYTE> bytes(3000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<BYTE>(i * 13);
    for (const UINT nMode : {UINT(CArchive::load), UINT(CArchive::load | CArchive::bInPlace)}) {
        SCOPED_TRACE(nMode);
        CMemFile file;
        archive_test::Fill(file, bytes);
        BYTE buffer[512];
        CArchive ar(&file, nMode, sizeof(buffer), buffer);
        const bool bInPlace = (nMode & CArchive::bInPlace) != 0;
        BYTE by = 0;
        ar >> by;
        // Across the buffer's end: the buffer is refilled behind the unread bytes.
        const BYTE* pPeeked = ar.PeekBuffered(500);
        ASSERT_NE(pPeeked, nullptr);
        EXPECT_TRUE(std::equal(pPeeked, pPeeked + 500, bytes.begin() + 1));
        // Taking yields the bytes that the peek showed, which proves that the peek consumed
        // nothing.
        const BYTE* pTaken = ar.TakeBuffered(500);
        ASSERT_NE(pTaken, nullptr);
        EXPECT_TRUE(std::equal(pTaken, pTaken + 500, bytes.begin() + 1));
        // 600 bytes exceed the 512-byte buffer, so the copying archive gives null, while the
        // in-place one can point straight into the file's memory.
        EXPECT_EQ(ar.PeekBuffered(600) != nullptr, bInPlace) << "more than the buffer holds";
        // 3000 bytes less the 1 read and the 500 taken; neither peek is counted.
        EXPECT_EQ(ar.GetBytesLeft(), 2499u);
        std::vector<BYTE> rest(2499);
        // Leaves exactly one byte, so a peek of 2 must fail while a peek of 1 still works,
        // repeatedly.
        EXPECT_EQ(ar.Read(rest.data(), 2498), 2498u);
        EXPECT_EQ(ar.PeekBuffered(2), nullptr);
        ASSERT_NE(ar.PeekBuffered(1), nullptr);
        EXPECT_EQ(*ar.PeekBuffered(1), bytes.back());
        ar >> by;
        EXPECT_EQ(by, bytes.back());
        EXPECT_EQ(ar.PeekBuffered(1), nullptr);
        ar.Abort();
    }
}

namespace archive_test {

// Values of every width across the buffer's edges, a block larger than the buffer, and a length
// patched into the file between two flushes, as the table writer does.
void WriteMixed(CMemFile& file, UINT nMode, int nBufferSize, const std::vector<BYTE>& block)
{
    // The steps are the same for copying and in-place archives, so that the caller can compare the
    // two files byte for byte.
    CArchive ar(&file, nMode, nBufferSize);
    for (int i = 0; i < 40; ++i)
        ar << static_cast<BYTE>(i) << static_cast<WORD>(i * 3) << static_cast<DWORD>(0x01020304u + i) << (i * 0.25);
    // Holds the place of the length. The flush puts it into the file, so the field starts
    // sizeof(int) before the position, at offset 600 after 40 rounds of 15 bytes.
    ar << 0;
    ar.Flush();
    const ULONGLONG nLengthAt = file.GetPosition() - sizeof(int);
    ar.Write(block.data(), static_cast<UINT>(block.size()));
    ar.Write(block.data(), 5);
    ar << static_cast<WORD>(0xBEEF);
    ar.Flush();
    const ULONGLONG nEnd = file.GetPosition();
    // The length counts from the start of its own field: 4 + 3000 + 5 + 2 gives 3011 for the block
    // used below.
    const int nLength = static_cast<int>(nEnd - nLengthAt);
    // The file is written past the archive, which works because the flush left nothing buffered.
    // The position must go back to the end before the archive stores again, or the next byte would
    // overwrite data behind the length.
    file.Seek(static_cast<LONGLONG>(nLengthAt), CFile::begin);
    file.Write(&nLength, sizeof(nLength));
    file.Seek(static_cast<LONGLONG>(nEnd), CFile::begin);
    ar << static_cast<BYTE>(0x7F);
    // In both modes a byte stored after a flush counts as pending until the next flush or close.
    EXPECT_FALSE(ar.IsBufferEmpty());
    ar.Close();
}

// Expects the file to stand at its start and reads what WriteMixed wrote in the same order. A
// failed ASSERT leaves just this helper, not the test that called it.
void ReadMixed(CMemFile& file, UINT nMode, int nBufferSize, const std::vector<BYTE>& block)
{
    CArchive ar(&file, nMode, nBufferSize);
    for (int i = 0; i < 40; ++i) {
        BYTE by = 0;
        WORD w = 0;
        DWORD dw = 0;
        double d = 0;
        ar >> by >> w >> dw >> d;
        ASSERT_EQ(by, static_cast<BYTE>(i));
        ASSERT_EQ(w, static_cast<WORD>(i * 3));
        ASSERT_EQ(dw, 0x01020304u + i);
        ASSERT_EQ(d, i * 0.25);
    }
    int nLength = 0;
    ar >> nLength;
    EXPECT_EQ(nLength, static_cast<int>(sizeof(int) + block.size() + 5 + 2));
    // The 3008 bytes are the block, its 5 repeated bytes, the WORD and the final byte.
    EXPECT_EQ(ar.GetBytesLeft(), block.size() + 5 + 2 + 1);
    std::vector<BYTE> read(block.size());
    EXPECT_EQ(ar.Read(read.data(), static_cast<UINT>(read.size())), block.size());
    EXPECT_EQ(read, block);
    // Taken where they stand; a copying archive takes no more than its buffer holds.
    if (nBufferSize < 3000 && (nMode & CArchive::bInPlace) == 0)
        EXPECT_EQ(ar.TakeBuffered(3000), nullptr);
    // If the oversized take above was tried, it must have consumed nothing, since the 5 repeated
    // bytes are still expected next.
    const BYTE* pTaken = ar.TakeBuffered(5);
    ASSERT_NE(pTaken, nullptr);
    EXPECT_TRUE(std::equal(block.begin(), block.begin() + 5, pTaken));
    WORD w = 0;
    ar >> w;
    EXPECT_EQ(w, 0xBEEF);
    // A value longer than what is left fails and leaves the last byte to read.
    DWORD dw = 0;
    EXPECT_EQ(ArchiveCause([&] { ar >> dw; }), CArchiveException::endOfFile);
    // Running past the end throws here, unlike a peek, which gives null.
    EXPECT_EQ(ArchiveCause([&] { (void)ar.TakeBuffered(2); }), CArchiveException::endOfFile);
    BYTE by = 0;
    ar >> by;
    EXPECT_EQ(by, 0x7F);
    EXPECT_TRUE(ar.IsBufferEmpty());
    // At the end a raw read returns 0, where the typed reads throw.
    EXPECT_EQ(ar.Read(&by, 1), 0u);
}

} // namespace archive_test

// Archives that read and write a memory file where its bytes lie give the bytes and values of
// those that copy through their buffer, with buffers small enough that values straddle them.
TEST(Archive, InPlaceArchivesGiveTheBytesAndValuesOfCopyingOnes)
{
    std::vector<BYTE> block(3000);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<BYTE>(i * 13);
    // The smallest buffer makes the 15-byte rounds straddle its edge, and the block outgrows the
    // smaller sizes, so both refilling and passing through are exercised.
    for (int nBufferSize : {CArchive::kMinBufferSize, 64, CArchive::kDefaultBufferSize}) {
        SCOPED_TRACE(nBufferSize);
        CMemFile copied;
        archive_test::WriteMixed(copied, CArchive::store, nBufferSize, block);
        CMemFile inPlace;
        archive_test::WriteMixed(inPlace, CArchive::store | CArchive::bInPlace, nBufferSize, block);
        const std::vector<BYTE> bytes = archive_test::Contents(copied);
        // Since the bytes must match, the in-place file alone is enough for the loading checks
        // that follow, in both modes.
        EXPECT_EQ(archive_test::Contents(inPlace), bytes);
        for (UINT nMode : {UINT(CArchive::load), UINT(CArchive::load | CArchive::bInPlace)}) {
            SCOPED_TRACE(nMode);
            inPlace.SeekToBegin();
            archive_test::ReadMixed(inPlace, nMode, nBufferSize, block);
        }
        // Closing gives back what was taken and not read: the file stands behind the last value.
        inPlace.SeekToBegin();
        CArchive ar(&inPlace, CArchive::load | CArchive::bInPlace, nBufferSize);
        BYTE by = 0;
        WORD w = 0;
        // A BYTE and a WORD consume 3 bytes, and closing must leave the file at exactly that
        // offset.
        ar >> by >> w;
        ar.Close();
        EXPECT_EQ(inPlace.GetPosition(), 3u);
    }
}
