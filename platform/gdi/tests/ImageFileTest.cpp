/*
 * Round-trips small pictures through the image encoders and decoders, and feeds the decoders BMP,
 * ICO and GIF bytes put together by hand. MakeSample supplies pixels for the save tests, while
 * BmpSpec, the Put helpers and MakeBmp turn a table row into file bytes. Written files go to a
 * folder from TestFolder and are read back raw with ReadBytes, so that the stored bytes can be
 * checked as well as the decoded picture. ExpectPrefixesFailCleanly then loads every shorter copy
 * of a good file. The tests share no state, and each can run alone.
 */
#include "platform/gdi/ImageFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>
#include <zlib.h>

namespace {

// Pixels are 0xAARRGGBB. The opaque colours carry 0xFF in the top byte, and the value 0 expected
// in some tests is a fully transparent pixel.
constexpr DWORD kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;

// Each successful call creates a new folder, so files of the same name from two calls do not
// collide. If mkdtemp fails, the shared /tmp itself is returned. The folder is not removed
// afterwards.
std::string TestFolder()
{
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    std::string strBase = pszRoot && *pszRoot ? pszRoot : "/tmp";
    // mkdtemp creates only the last folder of its path, so the base has to exist before it is
    // called.
    std::string cmd = "mkdir -p '" + strBase + "'";
    if (std::system(cmd.c_str()) != 0)
        strBase = "/tmp";
    std::string strTemplate = strBase + "/images-XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer with its own
    // terminating zero.
    std::vector<char> buffer(strTemplate.begin(), strTemplate.end());
    buffer.push_back(0);
    const char* pszFolder = mkdtemp(buffer.data());
    return pszFolder ? pszFolder : "/tmp";
}

// Stream buffer iterators copy the bytes as they are, without skipping white space. A file that
// cannot be opened gives an empty vector.
std::vector<BYTE> ReadBytes(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    return std::vector<BYTE>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// A 4x3 picture with distinct colours and one half-transparent pixel.
CImageData MakeSample(bool bAlpha)
{
    CImageData image;
    EXPECT_TRUE(image.Create(4, 3));
    const DWORD kColours[] = {kRed, kGreen, kBlue, kWhite, 0xFF123456, kBlack};
    auto& px = image.m_arrFrames[0].m_arrPixels;
    // Six colours over twelve pixels: row 0 is red, green, blue, white; row 1 goes on with
    // 0xFF123456, black, red, green; row 2 ends in black.
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = kColours[i % 6];
    // Index 5 is (1, 1) in a picture 4 wide. The black there is replaced by a colour with alpha
    // 0x80.
    if (bAlpha)
        px[5] = 0x80204060;
    image.m_dDpiX = image.m_dDpiY = 150;
    return image;
}

// Expects a complete file that loads. The loader is told only the first n bytes, for each n from 0
// to one less than the size, and gets a new image every time.
void ExpectPrefixesFailCleanly(const std::vector<BYTE>& bytes)
{
    // Every shorter copy is read without a crash; cutting it in half is always an error.
    for (size_t n = 0; n < bytes.size(); ++n) {
        CImageData image;
        const ImageError error = LoadImageFromMemory(bytes.data(), n, image);
        // For a file of 86 bytes, lengths 0 to 43 must give an error. Longer cuts may load or
        // fail, since the bytes lost at the end need not hold pixels; for those it is enough that
        // the call returns.
        if (n <= bytes.size() / 2) {
            SCOPED_TRACE(n);
            EXPECT_NE(error, ImageError::None);
        }
    }
}

// The case tables fill this by position, so a change in the order of the fields silently changes
// what their rows mean.
struct BmpSpec {
    UINT nHeaderSize;
    int nWidth;
    int nHeight;
    WORD nBits;
    DWORD nCompression;
    std::vector<DWORD> palette;  // 0x00RRGGBB
    // Copied into the file unchanged: rows must already be in file order and padded to four bytes,
    // and RLE data already encoded.
    std::vector<BYTE> bits;
    // Written as 32-bit values right after the header, ahead of the palette.
    std::vector<DWORD> masks;
};

// Both append the low byte first, as BMP and ICO files store numbers: 0x07E0 becomes E0 07 in
// Put16 and E0 07 00 00 in Put32.
void Put16(std::vector<BYTE>& v, unsigned n) { v.push_back(BYTE(n)); v.push_back(BYTE(n >> 8)); }
void Put32(std::vector<BYTE>& v, DWORD n) { for (int i = 0; i < 4; ++i) v.push_back(BYTE(n >> (8 * i))); }

// Builds header, masks and palette first, because the file header in front of them needs their
// total length. Nothing is validated, which lets the tests describe broken files too.
std::vector<BYTE> MakeBmp(const BmpSpec& s)
{
    std::vector<BYTE> dib;
    Put32(dib, s.nHeaderSize);
    // The 12-byte header has 16-bit sizes and ends after the bit depth. It has no compression or
    // palette count, so those fields of the spec are not written.
    if (s.nHeaderSize == 12) {
        Put16(dib, static_cast<unsigned>(s.nWidth));
        Put16(dib, static_cast<unsigned>(s.nHeight));
        Put16(dib, 1);
        Put16(dib, s.nBits);
    } else {
        Put32(dib, static_cast<DWORD>(s.nWidth));
        Put32(dib, static_cast<DWORD>(s.nHeight));
        Put16(dib, 1);
        Put16(dib, s.nBits);
        Put32(dib, s.nCompression);
        Put32(dib, static_cast<DWORD>(s.bits.size()));
        Put32(dib, 3780);  // 96 dpi
        Put32(dib, 3780);
        Put32(dib, static_cast<DWORD>(s.palette.size()));
        Put32(dib, 0);
        // The fields above fill exactly 40 bytes. A 40-byte header stays as it is, and a 56-byte
        // one gets 16 zero bytes, room for four masks.
        dib.resize(s.nHeaderSize, 0);
    }
    for (DWORD m : s.masks)
        Put32(dib, m);
    // Palette entries are stored blue, green, red. Only the longer headers add a fourth, reserved
    // byte; with it, every entry after the first would be misread under a 12-byte header.
    for (DWORD c : s.palette) {
        dib.push_back(BYTE(c));
        dib.push_back(BYTE(c >> 8));
        dib.push_back(BYTE(c >> 16));
        if (s.nHeaderSize != 12)
            dib.push_back(0);
    }
    std::vector<BYTE> file = {'B', 'M'};
    Put32(file, static_cast<DWORD>(14 + dib.size() + s.bits.size()));
    Put32(file, 0);
    // Offset of the pixel data from the start of the file, counting the 14-byte file header: with
    // a 40-byte header and neither masks nor palette it is 54.
    Put32(file, static_cast<DWORD>(14 + dib.size()));
    file.insert(file.end(), dib.begin(), dib.end());
    file.insert(file.end(), s.bits.begin(), s.bits.end());
    return file;
}

}  // namespace

TEST(ImageFile, WrittenFilesLoadWithTheirSizePixelsAndResolution)
{
    const std::string strFolder = TestFolder();
    struct Case {
        ImageFormat format;
        const char* pszName;
        bool bAlpha;
    };
    static const Case kCases[] = {
        {ImageFormat::Bmp, "/opaque.bmp", false},
        {ImageFormat::Bmp, "/alpha.bmp", true},
        {ImageFormat::Png, "/alpha.png", true},
        {ImageFormat::Png, "/opaque.png", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        const CImageData sample = MakeSample(c.bAlpha);
        const std::string strPath = strFolder + c.pszName;
        ASSERT_EQ(SaveImageToFile(sample, strPath, c.format), ImageError::None);
        CImageData loaded;
        ASSERT_EQ(LoadImageFromFile(strPath, loaded), ImageError::None);
        EXPECT_EQ(loaded.m_format, c.format);
        EXPECT_EQ(loaded.m_nWidth, 4);
        EXPECT_EQ(loaded.m_nHeight, 3);
        EXPECT_EQ(loaded.m_arrFrames[0].m_arrPixels, sample.m_arrFrames[0].m_arrPixels);
        EXPECT_EQ(loaded.m_bHasAlpha, c.bAlpha);
        // Both formats store the resolution as whole pixels per metre. 150 dpi is 5905.5 of them,
        // so the value read back is slightly off and needs the tolerance.
        EXPECT_NEAR(loaded.m_dDpiX, 150, 0.1);
        const std::vector<BYTE> bytes = ReadBytes(strPath);
        if (c.format == ImageFormat::Png) {
            // An opaque picture is written without its alpha channel (colour type 2, else 6).
            ASSERT_GT(bytes.size(), 25u);
            // Byte 25 follows 8 bytes of signature, 8 of chunk length and type, 8 of width and
            // height, and 1 of bit depth.
            EXPECT_EQ(bytes[25], c.bAlpha ? 6 : 2);
        }
        ExpectPrefixesFailCleanly(bytes);
    }
}

// The IDAT data of a PNG file, inflated.
std::vector<BYTE> InflatedImageData(const std::vector<BYTE>& bytes)
{
    // All IDAT chunks are joined before inflating, because together they form a single zlib
    // stream.
    std::vector<BYTE> compressed;
    // The first chunk follows the 8-byte signature. A chunk takes 12 bytes besides its data:
    // length, type and checksum. The 13 bytes of IHDR data thus move the position from 8 to 33.
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const size_t nLength = (size_t(bytes[at]) << 24) | (size_t(bytes[at + 1]) << 16) | (size_t(bytes[at + 2]) << 8) | bytes[at + 3];
        if (std::memcmp(&bytes[at + 4], "IDAT", 4) == 0 && at + 8 + nLength <= bytes.size())
            compressed.insert(compressed.end(), bytes.begin() + at + 8, bytes.begin() + at + 8 + nLength);
        at += 12 + nLength;
    }
    // One MiB is ample for the largest picture used here, 12059 bytes. uncompress sets nRaw to the
    // real length; on an error the empty result fails the caller's size check.
    std::vector<BYTE> raw(std::size_t(1) << 20);
    uLongf nRaw = raw.size();
    if (uncompress(raw.data(), &nRaw, compressed.data(), compressed.size()) != Z_OK)
        return {};
    raw.resize(nRaw);
    return raw;
}

TEST(ImageFile, PngRowsAreWrittenUnfilteredAndReadBackExactly)
{
    constexpr int kWidth = 97, kHeight = 31;
    for (const bool bAlpha : {false, true}) {
        SCOPED_TRACE(bAlpha);
        CImageData image;
        ASSERT_TRUE(image.Create(kWidth, kHeight));
        auto& px = image.m_arrFrames[0].m_arrPixels;
        // Each row has 40 white pixels followed by noise, so a writer that picked filters by
        // content would have reason to pick something other than 0. With alpha, row 3 alone loses
        // its top bit and becomes 0x7F transparent, which leaves the other rows opaque.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                px[size_t(y) * kWidth + x] = (x < 40 ? kWhite : 0xFF000000u | DWORD(x * 2654435761u ^ y * 40503u)) &
                                             (bAlpha && y == 3 ? 0x7FFFFFFFu : 0xFFFFFFFFu);
        image.m_bHasAlpha = bAlpha;
        std::vector<BYTE> bytes;
        ASSERT_EQ(EncodeImage(image, ImageFormat::Png, 0, bytes), ImageError::None);
        // Every row starts with filter type 0, whatever its content.
        const size_t nRowBytes = 1 + size_t(kWidth) * (bAlpha ? 4 : 3);
        const std::vector<BYTE> raw = InflatedImageData(bytes);
        // One filter byte plus the pixels: 292 bytes a row or 9052 in all when opaque, 389 a row
        // or 12059 in all with alpha.
        ASSERT_EQ(raw.size(), nRowBytes * kHeight);
        for (int y = 0; y < kHeight; ++y)
            EXPECT_EQ(raw[size_t(y) * nRowBytes], 0) << "row " << y;
        CImageData loaded;
        ASSERT_EQ(LoadImageFromMemory(bytes.data(), bytes.size(), loaded), ImageError::None);
        EXPECT_EQ(loaded.m_arrFrames[0].m_arrPixels, px);
    }
}

TEST(ImageFile, APictureCreatedForOverwriteKeepsThePixelsOfItsSize)
{
    CImageData image;
    ASSERT_TRUE(image.CreateForOverwrite(5, 4));
    EXPECT_EQ(image.m_nWidth, 5);
    EXPECT_EQ(image.m_nHeight, 4);
    ASSERT_EQ(image.GetFrameCount(), 1);
    ASSERT_EQ(image.m_arrFrames[0].m_arrPixels.size(), 20u);
    image.m_arrFrames[0].m_arrPixels[7] = kRed;
    image.m_arrFrames.push_back(ImageFrame{});
    image.m_bHasAlpha = true;
    // Asking for the same size again must drop the extra frame and the alpha flag but leave the
    // pixels alone. Index 7 written above is (2, 1) in a picture 5 wide.
    ASSERT_TRUE(image.CreateForOverwrite(5, 4));
    EXPECT_EQ(image.GetFrameCount(), 1);
    EXPECT_EQ(image.GetPixel(2, 1), kRed);
    EXPECT_FALSE(image.m_bHasAlpha);
    EXPECT_FALSE(image.CreateForOverwrite(0, 4));
    // 2^28 pixels would take 1 GiB at four bytes each, and must be refused although the width and
    // height are harmless by themselves.
    EXPECT_FALSE(image.CreateForOverwrite(1 << 14, 1 << 14));
}

TEST(ImageFile, JpegKeepsFlatColoursAndQualityChangesTheSize)
{
    CImageData image;
    ASSERT_TRUE(image.Create(32, 16));
    auto& px = image.m_arrFrames[0].m_arrPixels;
    // The colours meet at x = 16, a boundary of the 8x8 JPEG blocks and also of 16-pixel blocks
    // with halved chroma. No block mixes the two colours, so they survive almost unchanged.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            px[y * 32 + x] = x < 16 ? kRed : 0xFF2040C0;
    std::vector<BYTE> high, low;
    ASSERT_EQ(EncodeImage(image, ImageFormat::Jpeg, 95, high), ImageError::None);
    ASSERT_EQ(EncodeImage(image, ImageFormat::Jpeg, 5, low), ImageError::None);
    EXPECT_LT(low.size(), high.size());

    const std::string strPath = TestFolder() + "/flat.jpg";
    ASSERT_EQ(SaveImageToFile(image, strPath, ImageFormat::Jpeg, 95), ImageError::None);
    CImageData loaded;
    ASSERT_EQ(LoadImageFromFile(strPath, loaded), ImageError::None);
    ASSERT_EQ(loaded.m_nWidth, 32);
    ASSERT_EQ(loaded.m_nHeight, 16);
    EXPECT_FALSE(loaded.m_bHasAlpha);
    // JPEG is lossy, so each channel may differ by up to 6. The loop runs to 32 and thereby
    // compares alpha as well.
    auto near = [](DWORD a, DWORD b) {
        for (int shift = 0; shift < 32; shift += 8) {
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 6)
                return false;
        }
        return true;
    };
    EXPECT_TRUE(near(loaded.GetPixel(4, 8), kRed));
    EXPECT_TRUE(near(loaded.GetPixel(28, 8), 0xFF2040C0));
    ExpectPrefixesFailCleanly(ReadBytes(strPath));
}

TEST(ImageFile, AnimatedGifGivesComposedFramesWithDelays)
{
    const std::string strPath = std::string(LUMORA_TEST_DATA_DIR) + "/animated.gif";
    CImageData gif;
    ASSERT_EQ(LoadImageFromFile(strPath, gif), ImageError::None);
    EXPECT_EQ(gif.m_format, ImageFormat::Gif);
    // The third argument of GetPixel counts frames from 0, while the comments below count from 1:
    // their frame 2 is index 1.
    ASSERT_EQ(gif.GetFrameCount(), 3);
    EXPECT_EQ(gif.m_nWidth, 4);
    EXPECT_EQ(gif.m_nHeight, 2);
    EXPECT_EQ(gif.m_arrFrames[0].m_nDelay, 10u);
    EXPECT_EQ(gif.m_arrFrames[1].m_nDelay, 20u);
    EXPECT_EQ(gif.m_arrFrames[2].m_nDelay, 30u);
    EXPECT_EQ(gif.m_nLoopCount, 0u);
    // Frame 2 paints green at (1,0) and leaves its transparent pixel (2,0) showing frame 1.
    EXPECT_EQ(gif.GetPixel(0, 0, 0), kRed);
    EXPECT_EQ(gif.GetPixel(1, 0, 1), kGreen);
    EXPECT_EQ(gif.GetPixel(2, 0, 1), kRed);
    // Frame 2 is disposed to the background before frame 3 adds blue at (3,1).
    EXPECT_EQ(gif.GetPixel(1, 0, 2), 0u);
    EXPECT_EQ(gif.GetPixel(2, 0, 2), 0u);
    EXPECT_EQ(gif.GetPixel(3, 1, 2), kBlue);
    // Disposal clears only the area of frame 2, so the red of frame 1 is still there at (0, 1).
    EXPECT_EQ(gif.GetPixel(0, 1, 2), kRed);
    EXPECT_TRUE(gif.m_bHasAlpha);
    ExpectPrefixesFailCleanly(ReadBytes(strPath));
}

TEST(ImageFile, BmpDepthsCompressionsAndHeaders)
{
    // Index 1 is red, 2 green and 3 blue in the pixel bytes below; the decoded pixels gain an
    // alpha of 0xFF.
    const std::vector<DWORD> kPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    struct Case {
        const char* pszName;
        // Without RLE the first stored row is the bottom line unless nHeight is negative. In the
        // 1-bit case 0x40 holds the bits 01, giving black, white at the bottom, and 0x80 holds 10,
        // giving white, black on top.
        BmpSpec layout;
        std::vector<DWORD> expected;  // top-down
    };
    // RLE data comes in pairs of count and value. In the 8-bit case 2,1 1,3 1,0 writes red, red,
    // blue, black; 0,0 ends that bottom line; 0,4 announces four literal values; and 0,1 ends the
    // picture. A 4-bit run alternates two indices, so 4,0x12 gives 1, 2, 1, 2. The delta 0,2,1,0
    // moves one pixel right, and the skipped pixel comes out black. A literal run of odd length,
    // such as the five values in the row's end case, is followed by a padding byte.
    const std::vector<Case> cases = {
        {"1 bit bottom-up", {40, 2, 2, 1, 0, {0x000000, 0xFFFFFF}, {0x40, 0, 0, 0, 0x80, 0, 0, 0}, {}},
         {kWhite, kBlack, kBlack, kWhite}},
        {"4 bit top-down", {40, 3, -1, 4, 0, kPalette, {0x12, 0x30, 0, 0}, {}}, {kRed, kGreen, kBlue}},
        {"8 bit core header", {12, 2, 1, 8, 0, kPalette, {3, 1, 0, 0}, {}}, {kBlue, kRed}},
        {"8 bit RLE", {40, 4, 2, 8, 1, kPalette, {2, 1, 1, 3, 1, 0, 0, 0, 0, 4, 2, 2, 2, 2, 0, 1}, {}},
         {kGreen, kGreen, kGreen, kGreen, kRed, kRed, kBlue, kBlack}},
        {"4 bit RLE", {40, 4, 1, 4, 2, kPalette, {4, 0x12, 0, 1}, {}}, {kRed, kGreen, kRed, kGreen}},
        // Runs and absolute runs that go past the row's end are cut there.
        {"8 bit RLE past the row's end",
         {40, 3, 2, 8, 1, kPalette, {5, 1, 0, 0, 0, 5, 2, 3, 1, 2, 3, 0, 0, 1}, {}},
         {kGreen, kBlue, kRed, kRed, kRed, kRed}},
        {"4 bit RLE after a delta", {40, 3, 1, 4, 2, kPalette, {0, 2, 1, 0, 4, 0x12, 0, 1}, {}},
         {kBlack, kRed, kGreen}},
        {"16 bit 5-5-5", {40, 2, 1, 16, 0, {}, {0x00, 0x7C, 0x1F, 0x00}, {}}, {kRed, kBlue}},
        {"16 bit 5-6-5 fields", {40, 2, 1, 16, 3, {}, {0xE0, 0x07, 0x1F, 0x00}, {0xF800, 0x07E0, 0x001F}},
         {kGreen, kBlue}},
        {"24 bit", {40, 1, 2, 24, 0, {}, {0xFF, 0, 0, 0, 0, 0, 0xFF, 0}, {}}, {kRed, kBlue}},
        {"32 bit fields with alpha", {56, 1, 1, 32, 3, {}, {0x00, 0x00, 0xFF, 0x80}, {}}, {0x80FF0000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        BmpSpec layout = c.layout;
        std::vector<BYTE> bytes;
        if (layout.nHeaderSize == 56) {
            // Masks inside the header.
            bytes = MakeBmp(layout);
            // The masks fill bytes 40 to 55 of the header, which MakeBmp left zero. The fourth
            // assigns the top byte to alpha, so the pixel 00 00 FF 80 reads as 0x80FF0000.
            const DWORD masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
            std::memcpy(bytes.data() + 14 + 40, masks, sizeof(masks));
        } else {
            bytes = MakeBmp(layout);
        }
        CImageData image;
        ASSERT_EQ(LoadImageFromMemory(bytes.data(), bytes.size(), image), ImageError::None);
        ASSERT_EQ(image.m_nWidth, layout.nWidth);
        ASSERT_EQ(image.m_nHeight, std::abs(layout.nHeight));
        // Short channels must widen to the full range: 0x7C00 has red at 31 of 31 and has to give
        // 0xFF, not 0xF8.
        EXPECT_EQ(image.m_arrFrames[0].m_arrPixels, c.expected);
        EXPECT_EQ(image.m_bHasAlpha, std::any_of(c.expected.begin(), c.expected.end(), [](DWORD v) { return v >> 24 != 0xFF; }));
    }
}

TEST(ImageFile, MalformedBmpHeadersAreRefused)
{
    struct Case {
        const char* pszName;
        BmpSpec layout;
        ImageError expected;
    };
    // A 1-bit picture can index two colours, so three are too many. Rows of 16 pixels at 24 bits
    // take 48 bytes, 768 in all, where four are given. The huge case shows that the size limit is
    // tested before the missing data. In the last RLE case the run fills the row, but the closing
    // 0,1 is absent.
    const std::vector<Case> cases = {
        {"depth 7", {40, 1, 1, 7, 0, {}, {0, 0, 0, 0}, {}}, ImageError::Malformed},
        {"palette too large", {40, 1, 1, 1, 0, {0, 0, 0}, {0, 0, 0, 0}, {}}, ImageError::Malformed},
        {"zero width", {40, 0, 1, 24, 0, {}, {0, 0, 0, 0}, {}}, ImageError::Malformed},
        {"top-down RLE", {40, 1, -1, 8, 1, {0}, {0, 1}, {}}, ImageError::Malformed},
        {"huge", {40, 100000, 100000, 24, 0, {}, {0, 0, 0, 0}, {}}, ImageError::TooLarge},
        {"pixels missing", {40, 16, 16, 24, 0, {}, {0, 0, 0, 0}, {}}, ImageError::Truncated},
        // A size the reader accepts, declared by a header alone, is refused before it allocates.
        {"large picture, four pixel bytes", {40, 8000, 8000, 24, 0, {}, {0, 0, 0, 0}, {}}, ImageError::Truncated},
        {"RLE without end", {40, 4, 1, 8, 1, {0}, {4, 0}, {}}, ImageError::Truncated},
        {"unknown compression", {40, 1, 1, 24, 9, {}, {0, 0, 0, 0}, {}}, ImageError::Malformed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::vector<BYTE> bytes = MakeBmp(c.layout);
        CImageData image;
        EXPECT_EQ(LoadImageFromMemory(bytes.data(), bytes.size(), image), c.expected);
        // A refused file must not leave a half-decoded picture behind.
        EXPECT_TRUE(image.IsEmpty());
    }
    const BYTE kNotAPicture[] = "hello, world";
    CImageData image;
    EXPECT_EQ(LoadImageFromMemory(kNotAPicture, sizeof(kNotAPicture), image), ImageError::UnknownFormat);
    EXPECT_EQ(LoadImageFromFile(std::string("/nonexistent/picture.png"), image), ImageError::CannotOpen);
}

TEST(ImageFile, IconEntriesFromDibWithMaskAndFromPng)
{
    // A 2x2 24-bit DIB entry whose AND mask makes the top-left pixel transparent.
    std::vector<BYTE> dib;
    Put32(dib, 40);
    Put32(dib, 2);
    Put32(dib, 4);  // colour rows and mask rows
    Put16(dib, 1);
    Put16(dib, 24);
    // Leaves the remaining header fields zero, which means no compression and no palette.
    dib.resize(40, 0);
    // Bottom row red, blue; top row green, white; each padded to 8 bytes.
    const BYTE colour[] = {0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0, 0};
    dib.insert(dib.end(), std::begin(colour), std::end(colour));
    // One bit per pixel, leftmost in the highest bit, each row padded to four bytes and stored
    // bottom-up like the colours.
    const BYTE mask[] = {0x00, 0, 0, 0, 0x80, 0, 0, 0};  // bottom row opaque, top-left masked
    dib.insert(dib.end(), std::begin(mask), std::end(mask));

    std::vector<BYTE> ico = {0, 0, 1, 0, 1, 0, 2, 2, 0, 0, 1, 0, 24, 0};
    Put32(ico, static_cast<DWORD>(dib.size()));
    // The picture data follows 6 bytes of icon header and one 16-byte directory entry.
    Put32(ico, 22);
    ico.insert(ico.end(), dib.begin(), dib.end());
    CImageData icon;
    ASSERT_EQ(LoadImageFromMemory(ico.data(), ico.size(), icon), ImageError::None);
    EXPECT_EQ(icon.m_format, ImageFormat::Ico);
    ASSERT_EQ(icon.m_nWidth, 2);
    ASSERT_EQ(icon.m_nHeight, 2);
    // The stored colour here is green, but a masked pixel must become 0 altogether, not just lose
    // its alpha.
    EXPECT_EQ(icon.GetPixel(0, 0), 0u);
    EXPECT_EQ(icon.GetPixel(1, 0), kWhite);
    EXPECT_EQ(icon.GetPixel(0, 1), kRed);
    EXPECT_EQ(icon.GetPixel(1, 1), kBlue);
    EXPECT_TRUE(icon.m_bHasAlpha);
    ExpectPrefixesFailCleanly(ico);

    std::vector<BYTE> png;
    ASSERT_EQ(EncodeImage(MakeSample(true), ImageFormat::Png, 0, png), ImageError::None);
    // The directory entry has no field that says PNG or DIB, so the loader must tell from the data
    // itself. No AND mask follows; transparency comes from the PNG.
    std::vector<BYTE> icoPng = {0, 0, 1, 0, 1, 0, 4, 3, 0, 0, 1, 0, 32, 0};
    Put32(icoPng, static_cast<DWORD>(png.size()));
    Put32(icoPng, 22);
    icoPng.insert(icoPng.end(), png.begin(), png.end());
    CImageData fromPng;
    ASSERT_EQ(LoadImageFromMemory(icoPng.data(), icoPng.size(), fromPng), ImageError::None);
    EXPECT_EQ(fromPng.m_arrFrames[0].m_arrPixels, MakeSample(true).m_arrFrames[0].m_arrPixels);
}

TEST(ImageFile, FailedSaveKeepsThePreviousFile)
{
    const std::string strPath = TestFolder() + "/keep.png";
    ASSERT_EQ(SaveImageToFile(MakeSample(false), strPath, ImageFormat::Png), ImageError::None);
    const std::vector<BYTE> before = ReadBytes(strPath);
    CImageData empty;
    // An empty picture cannot be written. Comparing the whole file afterwards catches a writer
    // that truncates the target before it knows that encoding worked.
    EXPECT_NE(SaveImageToFile(empty, strPath, ImageFormat::Png), ImageError::None);
    EXPECT_EQ(ReadBytes(strPath), before);
    EXPECT_EQ(SaveImageToFile(MakeSample(false), strPath, ImageFormat::Gif), ImageError::Unsupported);
}

// A 4x2 screen whose first frame, disposed to the background, lies right of the screen.
TEST(ImageFile, GifFrameOutsideTheScreenIsDisposedWithoutTouchingMemory)
{
    const BYTE kFrameRightOfScreen[] = {
        0x21, 0xF9, 0x04, 0x08, 0x0A, 0x00, 0x00, 0x00,              // dispose to background
        0x2C, 0x0A, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x80,  // at x 10, 1x1, own colours
        0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00,                          // red, green
        0x02, 0x02, 0x44, 0x01, 0x00,                                // one pixel of index 0
    };
    // The same pixel at x 1, inside the screen. A following frame is needed because the first one
    // is disposed of only before the next is drawn.
    const BYTE kFrameOnScreen[] = {
        0x21, 0xF9, 0x04, 0x00, 0x0A, 0x00, 0x00, 0x00,
        0x2C, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x80,
        0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00,
        0x02, 0x02, 0x44, 0x01, 0x00,
    };
    // The screen is 4x2 and has no global palette, so both frames bring their own colours.
    std::vector<BYTE> bytes = {'G', 'I', 'F', '8', '9', 'a', 0x04, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00};
    bytes.insert(bytes.end(), std::begin(kFrameRightOfScreen), std::end(kFrameRightOfScreen));
    bytes.insert(bytes.end(), std::begin(kFrameOnScreen), std::end(kFrameOnScreen));
    bytes.push_back(0x3B);
    CImageData image;
    ASSERT_EQ(LoadImageFromMemory(bytes.data(), bytes.size(), image), ImageError::None);
    ASSERT_EQ(image.GetFrameCount(), 2);
    // Index 1 is (1, 0), where the second frame paints red. The mask leaves alpha out of the
    // comparison.
    EXPECT_EQ(image.m_arrFrames[1].m_arrPixels[1] & 0xFFFFFF, 0xFF0000u);
}
