// The render's PNG files: read back by libpng to the very pixels written, in the colour type the
// pixels need, with the picture's resolution, over several IDAT chunks when the stream is long;
// nothing written for a picture that cannot be.
#include "program/RenderPngEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/ImageCodecs.h"
#include "platform/gdi/ImageData.h"

namespace render_png_encoder_test {

// RowPairs: each odd row repeats the one above it, which the encoder filters Up.
enum class Fill { Gradient, Noise, RowPairs };

struct Case {
    const char* pszName;
    int nWidth;
    int nHeight;
    bool bAlpha;         // translucent pixels throughout, and the picture says it has alpha
    bool bLastTranslucent;  // one translucent pixel in the last row (its second), which the picture does not say
    Fill fill;
    BYTE byColourType;
    size_t nMinIdatChunks;
};

// Noise does not compress: 1100 x 400 RGB pixels make a stream longer than one 1 MiB chunk.
const Case kCases[] = {
    {"one opaque pixel", 1, 1, false, false, Fill::Gradient, 2, 1},
    {"opaque gradient", 37, 5, false, false, Fill::Gradient, 2, 1},
    {"translucent gradient", 9, 7, true, false, Fill::Gradient, 6, 1},
    {"a translucent pixel in the last row only", 9, 7, false, true, Fill::Gradient, 6, 1},
    {"opaque noise over two chunks", 1100, 400, false, false, Fill::Noise, 2, 2},
    // Rows of opaque pixels are packed four at a time while a pixel follows, the rest one by one.
    {"opaque, four wide", 4, 3, false, false, Fill::Noise, 2, 1},
    {"opaque, five wide", 5, 3, false, false, Fill::Noise, 2, 1},
    {"opaque, eight wide", 8, 3, false, false, Fill::Noise, 2, 1},
    {"a translucent pixel among the last row's second four", 12, 3, false, true, Fill::Noise, 6, 1},
    {"opaque rows in pairs", 13, 6, false, false, Fill::RowPairs, 2, 1},
    {"translucent rows in pairs", 13, 6, true, false, Fill::RowPairs, 6, 1},
};

CImageData MakePicture(const Case& c)
{
    CImageData image;
    EXPECT_TRUE(image.CreateForOverwrite(c.nWidth, c.nHeight));
    uint32_t nState = 12345;
    std::vector<DWORD>& arrPixels = image.m_arrFrames[0].m_arrPixels;
    for (int y = 0; y < c.nHeight; ++y)
        for (int x = 0; x < c.nWidth; ++x) {
            nState = nState * 1664525u + 1013904223u;
            const int nRow = c.fill == Fill::RowPairs ? y / 2 : y;
            const DWORD dwColour = c.fill == Fill::Noise ? (nState >> 8) & 0xFFFFFFu
                                                         : static_cast<DWORD>((x * 7) << 16 | (nRow * 11) << 8 | (x + nRow));
            const DWORD dwAlpha = c.bAlpha ? static_cast<DWORD>((x * 29 + nRow * 3) & 0xFF) : 0xFFu;
            arrPixels[static_cast<size_t>(y) * c.nWidth + x] = dwAlpha << 24 | dwColour;
        }
    if (c.bLastTranslucent)
        arrPixels[arrPixels.size() - 8] = 0x80000000u | (arrPixels[arrPixels.size() - 8] & 0xFFFFFFu);
    image.m_bHasAlpha = c.bAlpha;
    image.m_dDpiX = 150;
    image.m_dDpiY = 72;
    return image;
}

DWORD BigEndianWord(const std::vector<BYTE>& bytes, size_t nAt)
{
    return static_cast<DWORD>(bytes[nAt]) << 24 | static_cast<DWORD>(bytes[nAt + 1]) << 16 |
           static_cast<DWORD>(bytes[nAt + 2]) << 8 | bytes[nAt + 3];
}

// The chunk types in file order; empty when a chunk runs past the end.
std::vector<std::string> ChunkTypes(const std::vector<BYTE>& bytes)
{
    std::vector<std::string> arrTypes;
    for (size_t nAt = 8; nAt + 12 <= bytes.size();) {
        const size_t nLength = BigEndianWord(bytes, nAt);
        if (nAt + 12 + nLength > bytes.size())
            return {};
        arrTypes.emplace_back(reinterpret_cast<const char*>(bytes.data() + nAt + 4), 4);
        nAt += 12 + nLength;
    }
    return arrTypes;
}

TEST(RenderPngEncoder, LibpngReadsBackThePixelsInTheColourTypeTheyNeed)
{
    CRenderPngEncoder encoder;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        const CImageData image = MakePicture(c);
        std::vector<BYTE> bytes;
        ASSERT_TRUE(encoder.Encode(image, bytes));
        ASSERT_GT(bytes.size(), 26u);
        EXPECT_EQ(bytes[25], c.byColourType);
        const std::vector<std::string> arrTypes = ChunkTypes(bytes);
        ASSERT_FALSE(arrTypes.empty());
        EXPECT_EQ(arrTypes.front(), "IHDR");
        EXPECT_EQ(arrTypes.back(), "IEND");
        EXPECT_GE(static_cast<size_t>(std::count(arrTypes.begin(), arrTypes.end(), "IDAT")), c.nMinIdatChunks);

        // libpng checks every chunk's CRC and the zlib stream's own checksum as it reads.
        CImageData read;
        ASSERT_EQ(ReadPng(bytes.data(), bytes.size(), read), ImageError::None);
        ASSERT_EQ(read.m_nWidth, c.nWidth);
        ASSERT_EQ(read.m_nHeight, c.nHeight);
        EXPECT_EQ(read.m_arrFrames[0].m_arrPixels, image.m_arrFrames[0].m_arrPixels);
        EXPECT_NEAR(read.m_dDpiX, 150, 0.05);
        EXPECT_NEAR(read.m_dDpiY, 72, 0.05);
    }
}

TEST(RenderPngEncoder, AKeptEncoderWritesASmallPictureWholeAfterALargeOne)
{
    CRenderPngEncoder encoder;
    std::vector<BYTE> bytes;
    ASSERT_TRUE(encoder.Encode(MakePicture(kCases[4]), bytes));
    const CImageData small = MakePicture(kCases[1]);
    ASSERT_TRUE(encoder.Encode(small, bytes));
    CImageData read;
    ASSERT_EQ(ReadPng(bytes.data(), bytes.size(), read), ImageError::None);
    EXPECT_EQ(read.m_arrFrames[0].m_arrPixels, small.m_arrFrames[0].m_arrPixels);
}

TEST(RenderPngEncoder, APictureThatCannotBeWrittenLeavesNoBytes)
{
    CRenderPngEncoder encoder;
    CImageData empty;
    CImageData shortOfPixels = MakePicture(kCases[1]);
    shortOfPixels.m_arrFrames[0].m_arrPixels.pop_back();
    for (const CImageData* pImage : {&empty, &shortOfPixels}) {
        std::vector<BYTE> bytes = {1, 2, 3};
        EXPECT_FALSE(encoder.Encode(*pImage, bytes));
        EXPECT_TRUE(bytes.empty());
    }
}

} // namespace render_png_encoder_test
