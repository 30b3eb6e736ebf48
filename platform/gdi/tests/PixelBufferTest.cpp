/*
 * Checks the row arithmetic, pixel addressing and colour conversion of CPixelBuffer, and the
 * zeroed blocks handed out by pixelmemory. Sizes are computed and refused before any memory is
 * involved; later tests read and write through buffers that either wrap an array of the test or
 * own their pixels. Block sizes on both sides of 2 MiB are used.
 */
#include "platform/gdi/PixelBuffer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/PixelMemory.h"

TEST(PixelBuffer, StrideRoundsRowsUpToWholeWords)
{
    struct Case {
        int nBits, nWidth;
        std::int64_t nStride;
    };
    // Five pixels at 24 bits are 15 bytes and round up to 16; 33 pixels at 1 bit need a second
    // word, hence 8. A negative width gives -1.
    static const Case kCases[] = {{1, 1, 4}, {1, 32, 4}, {1, 33, 8}, {4, 9, 8}, {8, 5, 8},
                                  {16, 3, 8}, {24, 1, 4}, {24, 5, 16}, {32, 7, 28}, {8, -1, -1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.nBits << " bits x " << c.nWidth);
        EXPECT_EQ(CPixelBuffer::StrideFor(c.nBits, c.nWidth), c.nStride);
    }
}

TEST(PixelBuffer, RefusesSizesThatOverflow)
{
    std::size_t nBytes = 1;
    EXPECT_FALSE(CPixelBuffer::ImageBytesFor(32, 0x7FFFFFFF, 2, nBytes));
    // This needs 2^34 bytes, which would wrap to 0 in 32-bit arithmetic and look like a tiny
    // picture.
    EXPECT_FALSE(CPixelBuffer::ImageBytesFor(32, 65536, 65536, nBytes));
    EXPECT_TRUE(CPixelBuffer::ImageBytesFor(24, 5, 3, nBytes));
    EXPECT_EQ(nBytes, 48u);
    CPixelBuffer buffer;
    EXPECT_FALSE(buffer.Create(100000, 100000));
    EXPECT_TRUE(buffer.IsEmpty());
}

TEST(PixelBuffer, BottomUpRowsAreAddressedFromTheTop)
{
    DWORD arrPixels[6] = {1, 2, 3, 4, 5, 6};  // stored row 0 is the bottom line
    CPixelBuffer buffer;
    ASSERT_TRUE(buffer.Wrap(arrPixels, 2, 3, 8, RowOrder::BottomUp));
    EXPECT_EQ(buffer.GetPixel(0, 0), 5u);
    EXPECT_EQ(buffer.GetPixel(1, 2), 2u);
    buffer.SetPixel(0, 2, 9);
    EXPECT_EQ(arrPixels[0], 9u);
    EXPECT_EQ(buffer.GetPixel(5, 5), 0u);  // outside reads as 0
    EXPECT_FALSE(buffer.OwnsMemory());
}

TEST(PixelBuffer, ColourRefConversionSwapsRedAndBlue)
{
    // A COLORREF keeps red in the low byte, so RGB(0x11, 0x22, 0x33) is 0x332211 while the pixel
    // is 0x112233.
    EXPECT_EQ(CPixelBuffer::FromColorRef(RGB(0x11, 0x22, 0x33)), 0x112233u);
    EXPECT_EQ(CPixelBuffer::ToColorRef(0x112233), RGB(0x11, 0x22, 0x33));
}

// Small pictures come from the heap, large ones from mappings of their own: both start zeroed,
// take writes to their last byte, and go back whole, also when one is freed between the others.
TEST(PixelBuffer, MemoryOfEverySizeStartsZeroedAndGoesBack)
{
    for (std::size_t nBytes : {std::size_t(4), std::size_t(4096), (std::size_t(2) << 20) - 4, std::size_t(2) << 20,
                               std::size_t(1280) * 960 * 4 + 12}) {
        // The second round may get back memory that the first filled with 0xA5, and must still
        // find it zeroed.
        for (int nRound = 0; nRound < 2; ++nRound) {
            auto* pFirst = static_cast<unsigned char*>(pixelmemory::AllocateZeroed(nBytes));
            auto* pSecond = static_cast<unsigned char*>(pixelmemory::AllocateZeroed(nBytes));
            ASSERT_NE(pFirst, nullptr) << nBytes;
            ASSERT_NE(pSecond, nullptr) << nBytes;
            for (std::size_t i : {std::size_t(0), nBytes / 2, nBytes - 1}) {
                EXPECT_EQ(pFirst[i], 0) << nBytes << " at " << i;
                EXPECT_EQ(pSecond[i], 0) << nBytes << " at " << i;
            }
            std::memset(pFirst, 0xA5, nBytes);   // written again below once freed and taken anew
            pSecond[nBytes - 1] = 1;
            EXPECT_EQ(pFirst[nBytes - 1], 0xA5);
            // Free takes the size the block was requested with.
            pixelmemory::Free(pFirst, nBytes);
            pixelmemory::Free(pSecond, nBytes);
        }
    }
    EXPECT_EQ(pixelmemory::AllocateZeroed(0), nullptr);
    pixelmemory::Free(nullptr, 1);
}

// A picture the size of a page is drawn and read like any other.
TEST(PixelBuffer, LargeBufferIsDrawnAndReadLikeASmallOne)
{
    CPixelBuffer buffer;
    ASSERT_TRUE(buffer.Create(1280, 960, RowOrder::BottomUp));
    // In a bottom-up buffer this last pixel of the bottom line lies in the first stored row.
    EXPECT_EQ(buffer.GetPixel(1279, 959), 0u);
    buffer.SetPixel(1279, 959, 0x00123456);
    buffer.SetPixel(0, 0, 0x00ABCDEF);
    EXPECT_EQ(buffer.GetPixel(1279, 959), 0x00123456u);
    EXPECT_EQ(buffer.GetPixel(0, 0), 0x00ABCDEFu);
    CPixelBuffer moved(std::move(buffer));
    EXPECT_EQ(moved.GetPixel(1279, 959), 0x00123456u);
}
