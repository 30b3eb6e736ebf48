/*
 * Checks choosing a picture through a scripted file dialog and previewing library item files,
 * which hold a metafile, an information record and a trailer. Helpers build such a file byte by
 * byte, and the fixture writes it to a folder of its own and redirects the temporary folder there,
 * so leftover copies can be counted. Dialog tests queue their answer before calling
 * BrowseForPicture, because the headless host replies from that queue. Preview tests draw on a
 * white bitmap and probe pixels just inside and just outside the expected rectangle.
 */
#include "mathkit/PictureDialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/LibraryItemInfo.h"
#include "platform/base/Path.h"
#include "platform/base/String.h"
#include "platform/base/TempFile.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageFile.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace picturedialogtest {

// Pixels of the 32-bit bitmap read as 0xRRGGBB, the reverse of RGB(), so blue is 0x0000FF here
// although RGB(0, 0, 255) is 0xFF0000.
constexpr DWORD kBlue = 0x0000FF;
constexpr DWORD kWhite = 0xFFFFFF;

// Appends four bytes in the machine's own order. The copy by memcpy also works at offsets that are
// not aligned for a LONG.
void PutLong(std::vector<BYTE>& arr, LONG n)
{
    const std::size_t at = arr.size();
    arr.resize(at + 4);
    std::memcpy(arr.data() + at, &n, 4);
}

// A metafile record starts with its type and its full size, the 8 bytes of these two fields
// included: one value gives 12, four give 24.
void PutRecord(std::vector<BYTE>& arr, DWORD nType, std::initializer_list<LONG> values)
{
    PutLong(arr, LONG(nType));
    PutLong(arr, LONG(8 + 4 * values.size()));
    for (LONG n : values)
        PutLong(arr, n);
}

// A 40 x 20 picture (one pixel per millimetre) filled blue.
std::vector<BYTE> BlueMetafile()
{
    std::vector<BYTE> arr;
    // These 27 values make up the 108-byte header. The frame of 4000 x 2000 is in hundredths of a
    // millimetre, and the device is 40 x 20 in both pixels and millimetres, hence one pixel per
    // millimetre.
    for (LONG n : {1, 108, 0, 0, 40, 20, 0, 0, 4000, 2000, LONG(ENHMETA_SIGNATURE), 0x10000, 0, 0, 3, 0, 0, 0,
                   40, 20, 40, 20, 0, 0, 0, 40000, 20000})
        PutLong(arr, n);
    PutRecord(arr, 39, {1, 0, LONG(RGB(0, 0, 255)), 0});           // CreateBrushIndirect
    PutRecord(arr, 37, {1});                                      // SelectObject
    PutRecord(arr, 37, {LONG(ENHMETA_STOCK_OBJECT | NULL_PEN)});
    // Without a pen, GDI fills a rectangle one pixel short on the right and bottom, so 41 x 21 is
    // needed to cover 40 x 20.
    PutRecord(arr, 43, {0, 0, 41, 21});                           // Rectangle
    PutRecord(arr, 14, {0, 0, 16});                               // end
    const DWORD nBytes = DWORD(arr.size());
    // Byte 48 of the header holds the file's total size, which is known only once the last record
    // has been added.
    std::memcpy(arr.data() + 48, &nBytes, 4);
    return arr;
}

// An item file: the picture (its header scrambled with nKey unless bPlain), the information
// record and the trailer that points at it.
std::vector<BYTE> LibraryItem(BYTE nKey, bool bPlain)
{
    // XOR with the same key both scrambles and restores, and it touches the 108 header bytes only;
    // the drawing records stay readable.
    std::vector<BYTE> arr = BlueMetafile();
    if (!bPlain)
        for (std::size_t i = 0; i < 108; ++i)
            arr[i] ^= nKey;
    // Taken before the tag is added, so the trailer's offset points at the tag and not at the
    // block behind it.
    const LONG nRecordAt = LONG(arr.size());
    PutLong(arr, 0x4D455449);  // the record's tag
    std::vector<BYTE> block(kLibraryItemInfoSize, 0);
    // The block begins with its own size, low byte first.
    block[0] = BYTE(kLibraryItemInfoSize & 0xFF);
    block[1] = BYTE(kLibraryItemInfoSize >> 8);
    std::memcpy(block.data() + kLibraryItemNameOffset, "item", 4);
    block[kLibraryItemHeaderKey] = nKey;
    arr.insert(arr.end(), block.begin(), block.end());
    // The offset fills the first four bytes of the trailer; zeros pad the rest to its fixed size.
    PutLong(arr, nRecordAt);
    arr.resize(arr.size() + kLibraryItemTrailerSize - 4, 0);
    return arr;
}

// A 60 x 60 white DIB section in a memory DC.
class CSurface {
public:
    CSurface()
    {
        BITMAPINFO bmi{};
        // The negative height puts the top row first in memory, so At can index with y * 60 + x.
        // Rows of 32-bit pixels need no padding.
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 60, -60, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_hDC = CreateCompatibleDC(nullptr);
        m_hOld = SelectObject(m_hDC, m_hBitmap);
        std::fill(m_pBits, m_pBits + 60 * 60, kWhite);
    }
    ~CSurface()
    {
        // The bitmap has to leave the DC before it is deleted, since GDI does not delete a bitmap
        // that is still selected. Its pixel memory goes with it, so m_pBits is not freed
        // separately.
        SelectObject(m_hDC, m_hOld);
        DeleteDC(m_hDC);
        DeleteObject(m_hBitmap);
    }
    // A copy would release the same handles a second time.
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;
    HDC DC() const { return m_hDC; }
    DWORD At(int x, int y) const { return m_pBits[y * 60 + x] & 0xFFFFFF; }

private:
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HDC m_hDC = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

// A fresh folder for the test's files and a fresh temporary folder.
class PictureTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        // Naming the folder after the running test keeps tests apart, and emptying it first
        // removes what an earlier run left behind.
        m_folder = std::filesystem::path(pszRoot ? pszRoot : "/tmp") /
                   ("picture-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder / "tmp");
        const char* pszOld = std::getenv(lumora::kEnvTempFolder);
        m_bHadTemp = pszOld != nullptr;
        // The old value is copied before setenv, which may invalidate the pointer that getenv
        // returned.
        m_strOldTemp = pszOld ? pszOld : "";
        setenv(lumora::kEnvTempFolder, (m_folder / "tmp").c_str(), 1);
    }
    void TearDown() override
    {
        // A variable that was unset before is removed again and not left as an empty string.
        if (m_bHadTemp)
            setenv(lumora::kEnvTempFolder, m_strOldTemp.c_str(), 1);
        else
            unsetenv(lumora::kEnvTempFolder);
        UiTest::TearDown();
    }
    // The stream closes when the function returns, so the file is complete by the time the caller
    // uses the path.
    CString Write(const char* pszName, const std::vector<BYTE>& arr) const
    {
        std::ofstream out(m_folder / pszName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(arr.data()), std::streamsize(arr.size()));
        return Utf8ToUtf16((m_folder / pszName).string());
    }
    // Gives an empty vector when the file cannot be opened.
    std::vector<BYTE> Read(const CString& strPath) const
    {
        std::ifstream in(lumora::NativePath(strPath), std::ios::binary);
        return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
    }
    // Files left in the private temporary folder.
    int TempFileCount() const
    {
        const std::filesystem::path folder(lumora::NativePath(lumora::PrivateTempFolder()));
        // Iterating over a folder that does not exist would throw, so a missing one counts as
        // holding no files.
        if (!std::filesystem::is_directory(folder))
            return 0;
        return int(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
    }
    // Must run before the dialog opens. An empty path queues an answer without strings, as the
    // cancel test needs.
    static void Answer(const CString& strPath, DWORD dwFilterIndex, int nResult = IDOK)
    {
        CommonDialogAnswer answer;
        answer.nResult = nResult;
        if (!strPath.IsEmpty())
            answer.arrStrings = {strPath};
        answer.dwValue = dwFilterIndex;
        CHeadlessHost::Get().QueueCommonDialogAnswer(answer);
    }

    std::filesystem::path m_folder;
    bool m_bHadTemp = false;
    std::string m_strOldTemp;
};

}  // namespace picturedialogtest

using picturedialogtest::PictureTest;

TEST_F(PictureTest, FilterListHasTheElevenPairsInOrder)
{
    const std::vector<WCHAR> arr = BuildPictureFilter();
    const auto pairs = LumoraParseFilter(arr.data());
    ASSERT_EQ(pairs.size(), 11u);
    EXPECT_EQ(pairs[0].first, u"BMP - Windows 位图(*.bmp)");
    EXPECT_EQ(pairs[0].second, u"*.bmp");
    // Filter indices in the dialog count from 1, so this entry at position 8 is the filter 9 used
    // in the next test.
    EXPECT_EQ(pairs[8].second, u"*.png");
    EXPECT_EQ(pairs[9].first, u"图片");
    EXPECT_EQ(pairs[9].second, u"*.bmp; *.jpg; *.tif; *.pcx; *.gif; *.emf; *.ico; *.tga; *.png");
    EXPECT_EQ(pairs[10].first, u"所有文件(*.*)");
    EXPECT_EQ(pairs[10].second, u"*.*");
}

TEST_F(PictureTest, ChosenPictureAndFilterAreKept)
{
    const CString strPng = Write("photo.png", {1, 2, 3});
    Answer(strPng, 9);
    WCHAR szPath[MAX_PATH] = {};
    ASSERT_TRUE(BrowseForPicture(szPath));
    // The three bytes are no real PNG, yet the path comes back as chosen: the extension alone
    // leaves it unconverted.
    EXPECT_EQ(CString(szPath), strPng);
    EXPECT_EQ(GetPictureFilterIndex(), 9u);
    const auto dialogs = CHeadlessHost::Get().GetCommonDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].strTitle, u"取图片");

    // The next dialog starts from the kept filter; an answer that names none keeps it.
    const CString strTiff = Write("scan.tiff", {1});
    Answer(strTiff, 0);
    ASSERT_TRUE(BrowseForPicture(szPath));
    EXPECT_EQ(CString(szPath), strTiff);  // ".tiff" is not converted
    EXPECT_EQ(GetPictureFilterIndex(), 9u);
}

TEST_F(PictureTest, CancelAndTooSmallBufferGiveZero)
{
    WCHAR szPath[MAX_PATH] = u"unchanged";
    Answer(CString(), 0, IDCANCEL);
    EXPECT_FALSE(BrowseForPicture(szPath));
    EXPECT_EQ(CString(szPath), u"unchanged");

    Answer(Write("a-rather-long-name.png", {1}), 0);
    // Eight characters cannot hold the full path. The call fails and writes nothing, not even a
    // shortened path.
    WCHAR szSmall[8] = u"small";
    EXPECT_FALSE(BrowseForPicture(szSmall, 8));
    EXPECT_EQ(CString(szSmall), u"small");
}

TEST_F(PictureTest, BitmapComesBackAsTemporaryJpeg)
{
    CImageData image;
    ASSERT_TRUE(image.Create(8, 8));
    // The upper-case name shows that the bitmap extension is matched without regard to case.
    const std::string strBmp = (m_folder / "SHOT.BMP").string();
    ASSERT_EQ(SaveImageToFile(image, strBmp, ImageFormat::Bmp), ImageError::None);
    Answer(Utf8ToUtf16(strBmp), 1);
    WCHAR szPath[MAX_PATH] = {};
    ASSERT_TRUE(BrowseForPicture(szPath));
    const CString strJpeg(szPath);
    EXPECT_NE(strJpeg, Utf8ToUtf16(strBmp));
    EXPECT_EQ(strJpeg.Right(4), u".jpg");
    // Position 0 means that the path starts with the private temporary folder.
    EXPECT_EQ(strJpeg.Find(lumora::PrivateTempFolder()), 0);
    const std::vector<BYTE> bytes = Read(strJpeg);
    // The content is inspected too, since a plain copy renamed to ".jpg" would pass the checks on
    // the path.
    EXPECT_EQ(DetectImageFormat(bytes.data(), bytes.size()), ImageFormat::Jpeg);
    EXPECT_GE(TempFileCount(), 1);

    // A ".bmp" that is no picture stays as chosen.
    const CString strBroken = Write("broken.bmp", {1, 2, 3});
    Answer(strBroken, 1);
    ASSERT_TRUE(BrowseForPicture(szPath));
    EXPECT_EQ(CString(szPath), strBroken);
}

TEST_F(PictureTest, LibraryItemPreviewPlaysScrambledAndPlainHeaders)
{
    struct Case {
        const char* pszName;
        BYTE nKey;
        bool bPlain;
    };
    // The second case records a key although its header is not scrambled, so applying the key
    // blindly would spoil a good header.
    for (const Case& c : {Case{"scrambled.lqh", 0x5A, false}, Case{"plain.lqh", 0x5A, true}, Case{"nokey.lqh", 0, true}}) {
        const std::vector<BYTE> item = picturedialogtest::LibraryItem(c.nKey, c.bPlain);
        const CString strItem = Write(c.pszName, item);
        picturedialogtest::CSurface surface;
        const int nTempBefore = TempFileCount();
        // The corners are passed in reverse, (50, 50) before (10, 10), and must still fill the
        // square from 10 to 50.
        ASSERT_TRUE(DrawLibraryItemPreview(surface.DC(), strItem, 50, 50, 10, 10, FALSE, FALSE)) << c.pszName;
        EXPECT_EQ(surface.At(11, 11), picturedialogtest::kBlue) << c.pszName;
        EXPECT_EQ(surface.At(48, 48), picturedialogtest::kBlue) << c.pszName;
        EXPECT_EQ(surface.At(5, 5), picturedialogtest::kWhite) << c.pszName;
        EXPECT_EQ(surface.At(55, 55), picturedialogtest::kWhite) << c.pszName;
        EXPECT_EQ(Read(strItem), item) << c.pszName;  // only the temporary copy is restored
        EXPECT_EQ(TempFileCount(), nTempBefore) << c.pszName;
    }
}

TEST_F(PictureTest, LibraryItemPreviewSizes)
{
    const CString strItem = Write("item.lqh", picturedialogtest::LibraryItem(0x33, false));
    {
        // 40 x 20 fitted into 40 x 40: a centred row 20 high.
        picturedialogtest::CSurface surface;
        ASSERT_TRUE(DrawLibraryItemPreview(surface.DC(), strItem, 0, 0, 40, 40, FALSE, TRUE));
        // The picture covers rows 10 to 30, (40 - 20) / 2 from the top.
        EXPECT_EQ(surface.At(20, 11), picturedialogtest::kBlue);
        EXPECT_EQ(surface.At(20, 28), picturedialogtest::kBlue);
        EXPECT_EQ(surface.At(20, 8), picturedialogtest::kWhite);
        EXPECT_EQ(surface.At(20, 32), picturedialogtest::kWhite);
    }
    {
        // 20 x 40 target: the row is 40 wide, so the picture keeps a 20 x 10 row in the middle.
        picturedialogtest::CSurface surface;
        ASSERT_TRUE(DrawLibraryItemPreview(surface.DC(), strItem, 0, 0, 20, 40, FALSE, TRUE));
        // The height is 20 * 20 / 40 = 10, centred on rows 15 to 25, so 12 and 27 lie just
        // outside.
        EXPECT_EQ(surface.At(10, 20), picturedialogtest::kBlue);
        EXPECT_EQ(surface.At(10, 12), picturedialogtest::kWhite);
        EXPECT_EQ(surface.At(10, 27), picturedialogtest::kWhite);
    }
    {
        // Natural size from the smaller corner.
        picturedialogtest::CSurface surface;
        ASSERT_TRUE(DrawLibraryItemPreview(surface.DC(), strItem, 50, 50, 5, 5, TRUE, FALSE));
        // From (5, 5) the natural 40 x 20 reaches (45, 25), past the given corners: their size is
        // ignored and just the smaller corner counts.
        EXPECT_EQ(surface.At(6, 6), picturedialogtest::kBlue);
        EXPECT_EQ(surface.At(43, 23), picturedialogtest::kBlue);
        EXPECT_EQ(surface.At(46, 10), picturedialogtest::kWhite);
        EXPECT_EQ(surface.At(10, 26), picturedialogtest::kWhite);
    }
}

TEST_F(PictureTest, LibraryItemPreviewFailures)
{
    picturedialogtest::CSurface surface;
    const int nTempBefore = TempFileCount();
    EXPECT_FALSE(DrawLibraryItemPreview(surface.DC(), Utf8ToUtf16((m_folder / "missing.lqh").string()), 0, 0, 40, 40,
                                        FALSE, FALSE));
    // Sixty bytes are fewer than the 108 of a metafile header alone.
    EXPECT_FALSE(DrawLibraryItemPreview(surface.DC(), Write("short.lqh", std::vector<BYTE>(60, 1)), 0, 0, 40, 40,
                                        FALSE, FALSE));
    // A scrambled header whose block gives the wrong key does not restore.
    std::vector<BYTE> item = picturedialogtest::LibraryItem(0x5A, false);
    // Counted from the end of the file: back over the trailer and the block, then forward to the
    // key byte. Undoing 0x5A with 0x11 leaves the header bytes off by 0x4B.
    item[item.size() - kLibraryItemTrailerSize - kLibraryItemInfoSize + kLibraryItemHeaderKey] = 0x11;
    EXPECT_FALSE(DrawLibraryItemPreview(surface.DC(), Write("wrongkey.lqh", item), 0, 0, 40, 40, FALSE, FALSE));
    EXPECT_EQ(surface.At(20, 20), picturedialogtest::kWhite);
    // Failed previews must also remove any temporary copy they made.
    EXPECT_EQ(TempFileCount(), nTempBefore);
}

TEST_F(PictureTest, ItemInfoBlockWidensAnAnsiName)
{
    const CString strItem = Write("named.lqh", picturedialogtest::LibraryItem(0x21, false));
    // The filler 0xEE shows which bytes the call writes; a name flag of 1 cannot be left over from
    // it.
    std::vector<BYTE> block(kLibraryItemInfoSize, 0xEE);
    ASSERT_EQ(ReadLibraryItemInfo(strItem, block.data()), 0);
    EXPECT_EQ(block[kLibraryItemWideNameFlag], 1);
    EXPECT_EQ(block[kLibraryItemHeaderKey], 0x21);
    // The four single-byte letters come back as UTF-16 at the same offset, with a terminator.
    EXPECT_EQ(CString(reinterpret_cast<const WCHAR*>(block.data() + kLibraryItemNameOffset)), u"item");

    std::vector<BYTE> untouched(kLibraryItemInfoSize, 0xEE);
    // Earlier boxes are dropped, so the count of one below belongs to this call.
    CHeadlessHost::Get().ClearMessageBoxes();
    EXPECT_EQ(ReadLibraryItemInfo(Utf8ToUtf16((m_folder / "none.lqh").string()), untouched.data()), 1);
    EXPECT_EQ(untouched, std::vector<BYTE>(kLibraryItemInfoSize, 0xEE));
    const auto boxes = CHeadlessHost::Get().GetMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, u"文件不存在!");
    // A trailer that points outside the file.
    std::vector<BYTE> bad = picturedialogtest::LibraryItem(0x21, false);
    // Positive, so a test for negative offsets would not stop it, and only 256 below the 32-bit
    // limit, so adding a block size of 256 or more would overflow.
    const LONG nFar = 0x7FFFFF00;
    std::memcpy(bad.data() + bad.size() - kLibraryItemTrailerSize, &nFar, 4);
    EXPECT_EQ(ReadLibraryItemInfo(Write("far.lqh", bad), untouched.data()), 1);
    // A failed read leaves the caller's block as it was.
    EXPECT_EQ(untouched, std::vector<BYTE>(kLibraryItemInfoSize, 0xEE));
}
