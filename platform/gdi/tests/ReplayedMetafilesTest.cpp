// Metafiles that once broke the player (huge coordinates, overflowing sums, source rectangles
// outside their bitmaps): each loads, plays inside the DC's clip and copies back byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/tests/GdiTestSurface.h"

namespace {

// Runs every file of a test folder through one cycle: its bytes become a metafile handle, the
// handle is played on a small surface, and the bytes are read out of the handle again. The clip
// leaves a border of kMargin pixels, so ink in that border means that a record painted past it.
constexpr int kSide = 48;
constexpr int kMargin = 2;

std::vector<BYTE> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int MarginPixelsTouched(const CTestSurface& surface)
{
    int nTouched = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // The inside is 2..46 both ways, so columns and rows 0, 1, 46 and 47 make up the
            // border.
            const bool bInside = x >= kMargin && y >= kMargin && x < kSide - kMargin && y < kSide - kMargin;
            if (!bInside && surface.At(x, y) != kPixelWhite)
                ++nTouched;
        }
    return nTouched;
}

}  // namespace

TEST(ReplayedMetafiles, PlayInsideTheClipAndCopyBackUnchanged)
{
    const std::filesystem::path folder = std::filesystem::path(LUMORA_TEST_DATA_DIR) / "metafiles";
    int nFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        ++nFiles;
        const std::vector<BYTE> arrBytes = ReadBytes(entry.path());
        HENHMETAFILE hEmf = SetEnhMetaFileBits(UINT(arrBytes.size()), arrBytes.data());
        ASSERT_NE(hEmf, nullptr);
        CTestSurface surface(kSide, kSide);
        IntersectClipRect(surface.DC(), kMargin, kMargin, kSide - kMargin, kSide - kMargin);
        const RECT rc{kMargin, kMargin, kSide - kMargin, kSide - kMargin};
        (void)PlayEnhMetaFile(surface.DC(), hEmf, &rc);
        // What playing returns is ignored; the border alone decides whether it passed.
        EXPECT_EQ(MarginPixelsTouched(surface), 0);
        // A null buffer asks for the size only.
        const UINT nBytes = GetEnhMetaFileBits(hEmf, 0, nullptr);
        std::vector<BYTE> arrCopy(nBytes);
        EXPECT_EQ(GetEnhMetaFileBits(hEmf, nBytes, arrCopy.data()), nBytes);
        EXPECT_EQ(arrCopy, arrBytes);
        DeleteEnhMetaFile(hEmf);
    }
    // An empty or half-filled folder would otherwise pass without testing anything.
    EXPECT_GE(nFiles, 16);
}
