// Colour bytes written over pixels with spare bytes of their own, in every way of storing the
// processor has, at every length the vector stores split into (whole stores, short ends, rows
// shorter than one store), with a guard on each side that must stay untouched; and a rectangle
// filled through a DC keeps the spare bytes of a bitmap that holds its own.

#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gdi/ColourBytes.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/tests/GdiplusTestSupport.h"

namespace {

constexpr std::size_t kGuard = 20;
constexpr DWORD kGuardPixel = 0xA5A5A5A5;

// Pixels whose four bytes differ from pixel to pixel, between guards.
std::vector<DWORD> RowWithGuards(std::size_t nCount)
{
    std::vector<DWORD> arr(nCount + 2 * kGuard, kGuardPixel);
    for (std::size_t i = 0; i < nCount; ++i)
        arr[kGuard + i] = DWORD(0x01020304u * (i + 7)) ^ DWORD(i << 27);
    return arr;
}

void ExpectGuardsKept(const std::vector<DWORD>& arr, std::size_t nCount)
{
    for (std::size_t i = 0; i < kGuard; ++i) {
        ASSERT_EQ(arr[i], kGuardPixel) << "before the row, " << i;
        ASSERT_EQ(arr[kGuard + nCount + i], kGuardPixel) << "after the row, " << i;
    }
}

// Every way of storing this processor has.
std::vector<ColourByteStores> StoresHere()
{
    std::vector<ColourByteStores> arr;
    for (ColourByteStores stores : {ColourByteStores::Plain, ColourByteStores::Wide, ColourByteStores::Masked})
        if (HasColourByteStores(stores))
            arr.push_back(stores);
    return arr;
}

}  // namespace

TEST(ColourBytes, FillSetsColourAndKeepsEverySpareByte)
{
    for (ColourByteStores stores : StoresHere()) {
        for (std::size_t nCount = 0; nCount <= 70; ++nCount) {
            SCOPED_TRACE(testing::Message() << "stores " << int(stores) << ", " << nCount << " pixels");
            std::vector<DWORD> arr = RowWithGuards(nCount);
            const std::vector<DWORD> arrBefore = arr;
            FillColourBytesWith(stores, arr.data() + kGuard, nCount, 0xEE123456);
            ExpectGuardsKept(arr, nCount);
            for (std::size_t i = 0; i < nCount; ++i)
                ASSERT_EQ(arr[kGuard + i], (arrBefore[kGuard + i] & 0xFF000000u) | 0x00123456u) << i;
        }
    }
}

TEST(ColourBytes, CopyTakesSourceColoursAndKeepsEverySpareByte)
{
    for (ColourByteStores stores : StoresHere()) {
        for (std::size_t nCount = 0; nCount <= 70; ++nCount) {
            SCOPED_TRACE(testing::Message() << "stores " << int(stores) << ", " << nCount << " pixels");
            std::vector<DWORD> arr = RowWithGuards(nCount);
            const std::vector<DWORD> arrBefore = arr;
            std::vector<DWORD> arrSource(nCount + 1);
            for (std::size_t i = 0; i < arrSource.size(); ++i)
                arrSource[i] = 0xC0000000u + DWORD(i * 0x00030507u);
            // From one pixel in, so that the source is off the alignment of the row as well.
            CopyColourBytesWith(stores, arr.data() + kGuard, arrSource.data() + 1, nCount);
            ExpectGuardsKept(arr, nCount);
            for (std::size_t i = 0; i < nCount; ++i)
                ASSERT_EQ(arr[kGuard + i], (arrBefore[kGuard + i] & 0xFF000000u) | (arrSource[i + 1] & 0x00FFFFFFu)) << i;
        }
    }
}

// A solid rectangle through one clip rectangle is filled row after row at once, through several
// span by span; either way, and whichever way up the rows are stored, only the colour bytes of
// the pixels inside both change.
TEST(ColourBytes, SolidRectanglesThroughTheClipKeepTheBitmapsSpareBytes)
{
    constexpr int kWidth = 40, kHeight = 12;
    constexpr DWORD kBefore = 0x5A336699;
    for (bool bBottomUp : {false, true}) {
        for (bool bTwoClips : {false, true}) {
            SCOPED_TRACE(testing::Message() << "bottom-up " << bBottomUp << ", two clips " << bTwoClips);
            gdiptest::CTestDib dib(kWidth, kHeight, bBottomUp);
            dib.Fill(kBefore);
            IntersectClipRect(dib.DC(), 2, 1, 37, 11);
            if (bTwoClips)
                ExcludeClipRect(dib.DC(), 10, 0, 20, 6);
            const RECT rc{-5, 3, 33, 20};
            SetBkColor(dib.DC(), RGB(0x12, 0x34, 0x56));
            ExtTextOutW(dib.DC(), 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    const bool bClipped = x >= 2 && x < 37 && y >= 1 && y < 11 && !(bTwoClips && x >= 10 && x < 20 && y < 6);
                    const bool bInside = bClipped && x < 33 && y >= 3;
                    ASSERT_EQ(dib.Raw(x, y), bInside ? 0x5A123456u : kBefore) << x << "," << y;
                }
            }
        }
    }
}
