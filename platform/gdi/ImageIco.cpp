// Icon and cursor files: the largest, deepest entry, stored as a DIB with its AND mask or as PNG.

#include <cstring>

#include "platform/gdi/ImageCodecs.h"

namespace imageico_detail {

constexpr size_t kIconDirSize = 6;
constexpr size_t kIconEntrySize = 16;
constexpr WORD kTypeIcon = 1;
constexpr WORD kTypeCursor = 2;
constexpr BYTE kPngSignature[] = {0x89, 'P', 'N', 'G'};

WORD Le16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
// The top byte is widened to DWORD first, since shifting it by 24 as an int could reach the sign
// bit.
DWORD Le32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24); }

}  // namespace imageico_detail

ImageError ReadIco(const BYTE* pData, size_t nSize, CImageData& image)
{
    using namespace imageico_detail;
    if (nSize < kIconDirSize)
        return ImageError::Truncated;
    const WORD nType = Le16(pData + 2);
    if (Le16(pData) != 0 || (nType != kTypeIcon && nType != kTypeCursor))
        return ImageError::UnknownFormat;
    const size_t nCount = Le16(pData + 4);
    if (nCount == 0)
        return ImageError::Malformed;
    // The whole directory must fit before an entry is read. With a 16-bit count the sum is at most
    // 1,048,566, so it cannot overflow.
    if (kIconDirSize + nCount * kIconEntrySize > nSize)
        return ImageError::Truncated;

    size_t nBest = nCount;
    unsigned long long nBestScore = 0;
    for (size_t i = 0; i < nCount; ++i) {
        const BYTE* e = pData + kIconDirSize + i * kIconEntrySize;
        // A size byte of 0 stands for 256.
        const unsigned w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
        const unsigned nBits = Le16(e + 6);
        // Area sits above the low 8 bits, so depth only breaks ties: 32 x 32 at 32 bits scores
        // 262176 and loses to 48 x 48 at 8 bits with 589832. Equal scores keep the earlier entry.
        const unsigned long long nScore = (static_cast<unsigned long long>(w) * h << 8) | std::min(nBits, 255u);
        if (nBest == nCount || nScore > nBestScore) {
            nBest = i;
            nBestScore = nScore;
        }
    }
    const BYTE* e = pData + kIconDirSize + nBest * kIconEntrySize;
    const DWORD nBytes = Le32(e + 8), nOffset = Le32(e + 12);
    // The offset is tested first so that the subtraction cannot wrap. Only the chosen entry is
    // checked.
    if (nOffset >= nSize || nBytes > nSize - nOffset)
        return ImageError::Truncated;
    const BYTE* pEntry = pData + nOffset;
    ImageError error;
    if (nBytes >= sizeof(kPngSignature) && std::memcmp(pEntry, kPngSignature, sizeof(kPngSignature)) == 0)
        error = ReadPng(pEntry, nBytes, image);
    else
        error = ReadDib(pEntry, nBytes, /*bIconMask=*/true, image);
    if (error != ImageError::None)
        return error;
    // Replaces whatever format the entry's reader set; LoadImageFromMemory relies on Ico here to
    // skip its own alpha pass.
    image.m_format = ImageFormat::Ico;
    UpdateImageAlpha(image);
    return ImageError::None;
}
