/*
 * Tests writing records and bitmaps to BMP files and loading them back, including damaged, very
 * wide and top-down files. Tests that write work in a CTestFolder of their own, where ReadFile,
 * WriteFile, Dword and PutDword let them inspect or alter a stored file byte by byte. Altered
 * inputs start from a file the library has just written. The offsets used count through the
 * 14-byte file header and the 40-byte information header: file size at 2, pixel offset at 10,
 * width at 18, height at 22.
 */
#include <stdlib.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "dibs/tests/DibsLibrary.h"
#include "platform/base/String.h"
#include "platform/gdi/Gdi.h"

namespace {

// A fresh folder under $LUMORA_TEST_ROOT, removed at the end.
class CTestFolder {
public:
    CTestFolder()
    {
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        const std::string strRoot = pszRoot && *pszRoot ? pszRoot : "/tmp";
        std::filesystem::create_directories(strRoot);
        // mkdtemp replaces the six X characters in place, so it needs a writable string; if it
        // fails, m_path stays empty.
        std::string strTemplate = strRoot + "/dibs-XXXXXX";
        if (mkdtemp(strTemplate.data()))
            m_path = strTemplate;
    }
    ~CTestFolder()
    {
        // The error_code form does not throw when a removal fails, which matters in a destructor.
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    std::filesystem::path Path(const char* pszName) const { return m_path / pszName; }
    CString Wide(const char* pszName) const { return Utf8ToUtf16(Path(pszName).string()); }
    std::size_t FileCount() const
    {
        return std::size_t(std::distance(std::filesystem::directory_iterator(m_path), {}));
    }

private:
    std::filesystem::path m_path;
};

std::vector<BYTE> ReadFile(const std::filesystem::path& path)
{
    // A file that cannot be opened reads as an empty vector, so a size check catches it.
    std::ifstream file(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(file), {});
}

void WriteFile(const std::filesystem::path& path, const std::vector<BYTE>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

DWORD Dword(const std::vector<BYTE>& bytes, std::size_t i)
{
    // Low byte first, as BMP stores its fields: 0x46, 0, 0, 0 reads as 70.
    return DWORD(bytes[i]) | DWORD(bytes[i + 1]) << 8 | DWORD(bytes[i + 2]) << 16 | DWORD(bytes[i + 3]) << 24;
}

void PutDword(std::vector<BYTE>& bytes, std::size_t i, DWORD v)
{
    for (int k = 0; k < 4; ++k)
        bytes[i + std::size_t(k)] = BYTE(v >> (8 * k));
}

}  // namespace

TEST(DsStoreInBMPFile, FileSizesAndPixelOffsets)
{
    CTestFolder folder;
    struct Case {
        int nWidth, nHeight, nBitCount;
        DWORD nFileSize, nOffset;
    };
    // The offset is 14 + 40 plus what precedes the pixels: 8 bytes of table at 1 bit, 12 bytes of
    // masks at 16 bits, 1024 of table at 8 bits, nothing at 24. Rows are padded to 4 bytes, so 3 x
    // 1 at 24 bits takes 54 + 12 = 66.
    const Case kCases[] = {{8, 2, 1, 70, 62}, {3, 1, 24, 66, 54}, {2, 2, 16, 74, 66}, {1, 1, 8, 1082, 1078}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nBitCount);
        DibPtr p = MakeDib(c.nWidth, c.nHeight, c.nBitCount);
        ASSERT_TRUE(Dibs().DsStoreInBMPFile(folder.Wide("out.bmp"), p.get()));
        const std::vector<BYTE> bytes = ReadFile(folder.Path("out.bmp"));
        ASSERT_EQ(bytes.size(), c.nFileSize);
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[1], 'M');
        EXPECT_EQ(Dword(bytes, 2), c.nFileSize);
        EXPECT_EQ(Dword(bytes, 10), c.nOffset);
        EXPECT_EQ(Dword(bytes, 14), 40u);
    }
    EXPECT_EQ(folder.FileCount(), 1u);  // no temporary file is left behind
}

TEST(DsStoreInBMPFile, WhatIsWrittenLoadsBackTheSame)
{
    CTestFolder folder;
    for (int nBitCount : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(nBitCount);
        DibPtr p = MakeDib(13, 5, nBitCount);
        // The pattern runs through the row padding as well, and the comparison below covers those
        // bytes too.
        for (DWORD i = 0; i < ImageBytes(p.get()); ++i)
            p->bits[i] = BYTE(i * 37 + 11);
        ASSERT_TRUE(Dibs().DsStoreInBMPFile(folder.Wide("round.bmp"), p.get()));
        HPALETTE hPalette = reinterpret_cast<HPALETTE>(1);
        DibPtr back(Dibs().DsLoadFromBMPFile(folder.Wide("round.bmp"), &hPalette));
        ASSERT_TRUE(back);
        EXPECT_TRUE(Dibs().DsIsSameColorFormat(&back->info->bmiHeader, &p->info->bmiHeader));
        EXPECT_EQ(std::memcmp(back->bits, p->bits, ImageBytes(p.get())), 0);
        ASSERT_NE(hPalette, nullptr);
        // The palette is the caller's to delete; one is handed out at 24 and 32 bits as well.
        DeleteObject(hPalette);
    }
}

TEST(DsStoreInBMPFile, AFailedWriteReportsZeroAndLeavesNothing)
{
    CTestFolder folder;
    DibPtr p = MakeDib(4, 4, 24);
    // A folder holding the target name makes the write fail; it is also the one entry FileCount
    // finds afterwards, so no partial file remains.
    std::filesystem::create_directory(folder.Path("taken"));
    EXPECT_FALSE(Dibs().DsStoreInBMPFile(folder.Wide("taken"), p.get()));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path("taken")));
    EXPECT_FALSE(Dibs().DsStoreInBMPFile(folder.Wide("missing/out.bmp"), p.get()));
    EXPECT_EQ(folder.FileCount(), 1u);
    // An existing file is replaced only by a complete new one.
    WriteFile(folder.Path("old.bmp"), {1, 2, 3});
    ASSERT_TRUE(Dibs().DsStoreInBMPFile(folder.Wide("old.bmp"), p.get()));
    EXPECT_EQ(ReadFile(folder.Path("old.bmp")).size(), 14u + 40u + 48u);
}

TEST(BmStoreInBMPFile, DeviceBitmapsAreReadThroughThePlatform)
{
    CTestFolder folder;
    DibPtr section = MakeDib(3, 2, 32);
    Pixel32(section.get(), 2, 0) = 0x00ABCDEF;
    HBITMAP hDevice = CreateBitmap(3, 2, 1, 32, nullptr);
    // The test has no direct access to a device bitmap's pixels, so the known colour is copied in
    // from a section.
    ASSERT_TRUE(Dibs().BmBitBlt(hDevice, 0, 0, 3, 2, section->bitmap, 0, 0, SRCCOPY, nullptr));
    ASSERT_TRUE(Dibs().BmStoreInBMPFile(folder.Wide("device.bmp"), hDevice, nullptr));
    DeleteObject(hDevice);
    DibPtr back(Dibs().DsLoadFromBMPFile(folder.Wide("device.bmp"), nullptr));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->info->bmiHeader.biBitCount, 32);
    EXPECT_EQ(Pixel32(back.get(), 2, 0) & 0xFFFFFF, 0xABCDEFu);
}

TEST(DsLoadFromBMPFile, MalformedFilesGiveNull)
{
    for (const char* pszName : {"colour-count-too-large.bmp", "pixels-cut-short.bmp"}) {
        SCOPED_TRACE(pszName);
        const std::string strPath = std::string(LUMORA_TEST_DATA_DIR) + "/" + pszName;
        // Without this check a missing file would also give null and pass.
        ASSERT_TRUE(std::filesystem::exists(strPath));
        // A non-null start value shows that a failed load clears the handle.
        HPALETTE hPalette = reinterpret_cast<HPALETTE>(1);
        EXPECT_EQ(Dibs().DsLoadFromBMPFile(Utf8ToUtf16(strPath), &hPalette), nullptr);
        EXPECT_EQ(hPalette, nullptr);
    }
}

// A run-length file of 1296 bytes that names 16,775,559 x 4 pixels: its runs, skips and the
// pixels they leave are written a row at a time, so it loads in about the time a copy of its
// pixels takes (well under a second, also under the sanitizers), not in the many seconds a pixel
// at a time took.
TEST(DsLoadFromBMPFile, ARunLengthPictureFarWiderThanTallLoadsAtTheSpeedOfACopy)
{
    const std::string strPath = std::string(LUMORA_TEST_DATA_DIR) + "/rle8-wider-than-tall.bmp";
    // clock counts the processor time of this program, so waiting on a busy machine adds little.
    const std::clock_t start = std::clock();
    DibPtr p(Dibs().DsLoadFromBMPFile(Utf8ToUtf16(strPath), nullptr));
    const double dSeconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    ASSERT_TRUE(p);
    // The loaded record has 32-bit pixels, so a row takes 67102236 bytes and the picture
    // 268408944.
    ASSERT_EQ(p->info->bmiHeader.biWidth, 16775559);
    ASSERT_EQ(p->info->bmiHeader.biHeight, 4);
    // The bottom row starts with runs of the table's second colour on, after a run of its first.
    EXPECT_EQ(Pixel32(p.get(), 0, 3), 0x0000FF00u);
    EXPECT_EQ(Pixel32(p.get(), 255, 3), 0x0000FE01u);
    // Pixels no run reaches keep the first colour, up to the end of every row.
    EXPECT_EQ(Pixel32(p.get(), 16775558, 3), 0x0000FF00u);
    EXPECT_EQ(Pixel32(p.get(), 16775558, 0), 0x0000FF00u);
    EXPECT_LT(dSeconds, 3.0);
}

TEST(DsLoadFromBMPFile, EachBrokenHeaderFieldIsRefused)
{
    CTestFolder folder;
    DibPtr p = MakeDib(4, 4, 8);
    ASSERT_TRUE(Dibs().DsStoreInBMPFile(folder.Wide("good.bmp"), p.get()));
    const std::vector<BYTE> good = ReadFile(folder.Path("good.bmp"));
    struct Case {
        const char* pszWhat;
        std::size_t nOffset;  // a 32-bit field to overwrite, or the new length with bTruncate
        DWORD nValue;
        bool bTruncate;
    };
    // The good file has 14 + 40 + 1024 + 16 = 1094 bytes. The value at 26 holds planes 1 in its
    // low half and depth 7 in its high half, pixel offset 60 lies inside the table that ends at
    // 1078, and a length of 1078 + 8 keeps half the pixels.
    const Case kCases[] = {
        {"signature", 0, 0x4D41, false},         {"header size", 14, 41, false},
        {"header size beyond the file", 14, 124000, false},
        {"zero width", 18, 0, false},            {"negative width", 18, 0xFFFFFFFF, false},
        {"planes and depth", 26, 0x00070001, false},  {"compression", 30, 4, false},
        {"bit fields at 8 bits", 30, 3, false},   {"colour count", 46, 257, false},
        {"pixel offset inside the table", 10, 60, false}, {"pixel offset beyond the file", 10, 5000, false},
        {"huge height", 22, 0x7FFFFFFF, false},   {"cut in the pixels", 1078 + 8, 0, true},
        {"cut in the header", 20, 0, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        std::vector<BYTE> bytes = good;
        // Offset 0 is the two-byte signature; a 32-bit write there would also alter the file size
        // field at offset 2 and break two things at once.
        if (c.bTruncate)
            bytes.resize(c.nOffset);
        else if (c.nOffset == 0)
            bytes[0] = BYTE(c.nValue), bytes[1] = BYTE(c.nValue >> 8);
        else
            PutDword(bytes, c.nOffset, c.nValue);
        WriteFile(folder.Path("bad.bmp"), bytes);
        EXPECT_EQ(Dibs().DsLoadFromBMPFile(folder.Wide("bad.bmp"), nullptr), nullptr);
    }
    EXPECT_EQ(Dibs().DsLoadFromBMPFile(folder.Wide("none.bmp"), nullptr), nullptr);
    // The unaltered file still loads, so the refusals come from the changes and not from the
    // setup.
    DibPtr stillGood(Dibs().DsLoadFromBMPFile(folder.Wide("good.bmp"), nullptr));
    EXPECT_TRUE(stillGood);
}

TEST(DsLoadFromBMPFile, DamagedHeadersNeverReadOutsideTheFile)
{
    CTestFolder folder;
    DibPtr p = MakeDib(5, 3, 4);
    ASSERT_TRUE(Dibs().DsStoreInBMPFile(folder.Wide("good.bmp"), p.get()));
    const std::vector<BYTE> good = ReadFile(folder.Path("good.bmp"));
    std::mt19937 random(5);
    for (int nRound = 0; nRound < 300; ++nRound) {
        std::vector<BYTE> bytes = good;
        // The first 70 bytes are the two headers, 54 bytes, and the first 4 entries of the colour
        // table.
        for (int k = 0; k < 3; ++k)
            bytes[random() % 70] = BYTE(random());
        // About half the rounds keep the full length; the others are cut to a random one, which
        // may be 0.
        bytes.resize(std::size_t(random() % 2 ? bytes.size() : random() % bytes.size()));
        WriteFile(folder.Path("damaged.bmp"), bytes);
        DibPtr loaded(Dibs().DsLoadFromBMPFile(folder.Wide("damaged.bmp"), nullptr));
        // Either outcome is accepted, as a changed byte may do no harm; a record that does come
        // back must have pixels and positive sizes.
        if (loaded) {
            EXPECT_NE(loaded->bits, nullptr) << nRound;
            EXPECT_GT(loaded->info->bmiHeader.biWidth, 0) << nRound;
            EXPECT_GT(loaded->info->bmiHeader.biHeight, 0) << nRound;
        }
    }
}

TEST(DsLoadFromBMPFile, TopDownFilesComeBackBottomUp)
{
    CTestFolder folder;
    DibPtr p = MakeDib(2, 2, 32);
    Pixel32(p.get(), 0, 0) = 0x111111, Pixel32(p.get(), 0, 1) = 0x222222;
    ASSERT_TRUE(Dibs().DsStoreInBMPFile(folder.Wide("up.bmp"), p.get()));
    std::vector<BYTE> bytes = ReadFile(folder.Path("up.bmp"));
    // Negative height, rows swapped: the same picture stored top-down.
    const DWORD nOffset = Dword(bytes, 10);
    PutDword(bytes, 22, DWORD(-2));
    // The pixels are copied out first because the two 8-byte rows trade places, and the second
    // copy would otherwise read what the first wrote.
    std::vector<BYTE> swapped(bytes.begin() + nOffset, bytes.end());
    std::copy(swapped.begin() + 8, swapped.end(), bytes.begin() + nOffset);
    std::copy(swapped.begin(), swapped.begin() + 8, bytes.begin() + nOffset + 8);
    WriteFile(folder.Path("down.bmp"), bytes);
    DibPtr back(Dibs().DsLoadFromBMPFile(folder.Wide("down.bmp"), nullptr));
    ASSERT_TRUE(back);
    // The height comes back positive with the rows reordered, so RowFromTop applies as usual.
    EXPECT_EQ(back->info->bmiHeader.biHeight, 2);
    EXPECT_EQ(Pixel32(back.get(), 0, 0), 0x111111u);
    EXPECT_EQ(Pixel32(back.get(), 0, 1), 0x222222u);
}
