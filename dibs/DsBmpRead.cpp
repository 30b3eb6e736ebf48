// Reading ".bmp" files into records. Every size, count and offset is checked against the file
// before it is used; a file that does not hold a sound picture gives null.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dibs/DibsExports.h"
#include "dibs/DibsInternal.h"
#include "platform/base/Path.h"
#include "platform/gdi/ColourBytes.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageFile.h"
#include "platform/gdi/PixelBuffer.h"

namespace dsbmpread {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kMaskBytes = 12;
// A file larger than the largest pixel array plus headers is not a picture we load.
constexpr std::size_t kMaxFileBytes = CPixelBuffer::kMaxImageBytes + (std::size_t(1) << 16);

// The bytes are put together one at a time, so p needs no alignment: 42 4D in the file gives
// 0x4D42.
WORD GetWord(const BYTE* p)
{
    return WORD(p[0] | (p[1] << 8));
}

DWORD GetDword(const BYTE* p)
{
    // Each byte is widened to DWORD before its shift, because a top byte of 0x80 or more would
    // overflow a signed int at << 24.
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

// Type and size are checked on the open descriptor before the buffer is resized, which bounds the
// allocation by kMaxFileBytes. An empty file succeeds with an empty vector, and ParseHeader then
// turns it down. After a failure arrBytes may hold part of the file.
bool ReadWholeFile(const std::string& strPath, std::vector<BYTE>& arrBytes)
{
    const int fd = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool bRead = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && std::size_t(st.st_size) <= kMaxFileBytes;
    if (bRead) {
        arrBytes.resize(std::size_t(st.st_size));
        std::size_t nDone = 0;
        while (bRead && nDone < arrBytes.size()) {
            const ssize_t n = ::read(fd, arrBytes.data() + nDone, arrBytes.size() - nDone);
            // A signal before any data arrived is no error; the same read is tried again.
            if (n < 0 && errno == EINTR)
                continue;
            // Zero bytes before the expected size means that the file became shorter since fstat.
            // It counts as failure, which also keeps the loop from spinning.
            bRead = n > 0;
            if (bRead)
                nDone += std::size_t(n);
        }
    }
    ::close(fd);
    return bRead;
}

// What the headers of a file say, once checked.
struct BmpLayout {
    int nWidth = 0;
    int nHeight = 0;  // positive
    bool bTopDown = false;
    int nBitCount = 0;
    DWORD dwCompression = BI_RGB;
    DWORD masks[3] = {0, 0, 0};
    // Stays 0 above 8 bits, even if the file carries a table there.
    DWORD nColors = 0;
    std::size_t nTableOffset = 0;
    std::size_t nEntrySize = 4;
    std::size_t nPixelOffset = 0;
};

bool IsHeaderSize(std::size_t n)
{
    return n == kCoreHeaderSize || n == 40 || n == 52 || n == 56 || n == 108 || n == 124;
}

bool ParseHeader(const std::vector<BYTE>& file, BmpLayout& b)
{
    const std::size_t nSize = file.size();
    // 26 bytes are the least that hold both headers. This also covers the reads at offsets 10 and
    // 14 below.
    if (nSize < kFileHeaderSize + kCoreHeaderSize || GetWord(file.data()) != 0x4D42)
        return false;
    const BYTE* p = file.data() + kFileHeaderSize;
    const std::size_t nHeaderSize = GetDword(p);
    if (!IsHeaderSize(nHeaderSize) || kFileHeaderSize + nHeaderSize > nSize)
        return false;
    b.nPixelOffset = GetDword(file.data() + 10);
    std::int64_t nHeight = 0;
    WORD nPlanes = 0;
    DWORD nClrUsed = 0;
    // The 12-byte header has unsigned 16-bit sizes, so such a picture is never top-down.
    // Compression stays BI_RGB, and the colour count stays 0, which means a full table.
    if (nHeaderSize == kCoreHeaderSize) {
        b.nWidth = GetWord(p + 4);
        nHeight = GetWord(p + 6);
        nPlanes = GetWord(p + 8);
        b.nBitCount = GetWord(p + 10);
        b.nEntrySize = 3;
    } else {
        b.nWidth = LONG(GetDword(p + 4));
        nHeight = LONG(GetDword(p + 8));
        nPlanes = GetWord(p + 12);
        b.nBitCount = GetWord(p + 14);
        b.dwCompression = GetDword(p + 16);
        nClrUsed = GetDword(p + 32);
    }
    b.bTopDown = nHeight < 0;
    // The height is held in 64 bits so that -2147483648 can be negated; it becomes 2147483648 and
    // is refused by the INT32_MAX test.
    nHeight = std::llabs(nHeight);
    if (b.nWidth <= 0 || nHeight <= 0 || nHeight > INT32_MAX || nPlanes != 1 || !dibs::IsKnownDepth(b.nBitCount))
        return false;
    b.nHeight = int(nHeight);
    b.nTableOffset = kFileHeaderSize + nHeaderSize;
    if (b.dwCompression == BI_BITFIELDS) {
        if (b.nBitCount != 16 && b.nBitCount != 32)
            return false;
        // Masks live in the larger headers, or just after the 40-byte one.
        const BYTE* pMasks = p + kInfoHeaderSize;
        // The masks start at file byte 14 + 40 = 54 in either case. After a 40-byte header they
        // push the colour table on to byte 66; in a larger header they are part of what was
        // already checked against the file size.
        if (nHeaderSize == kInfoHeaderSize) {
            if (b.nTableOffset + kMaskBytes > nSize)
                return false;
            b.nTableOffset += kMaskBytes;
        }
        for (int i = 0; i < 3; ++i)
            b.masks[i] = GetDword(pMasks + 4 * i);
    } else if (b.dwCompression == BI_RLE8 || b.dwCompression == BI_RLE4) {
        // The colour fields of the layout stay unset here, since LoadRunLength takes the file
        // bytes and not the layout.
        return b.nBitCount == (b.dwCompression == BI_RLE8 ? 8 : 4);
    } else if (b.dwCompression != BI_RGB) {
        return false;
    }
    if (b.nBitCount <= 8) {
        // A count of 0 stands for the full table, 256 entries at 8 bits. Refusing larger counts
        // keeps the copy in LoadPlain within 256 entries.
        const DWORD nMax = DWORD(1) << b.nBitCount;
        if (nClrUsed > nMax)
            return false;
        b.nColors = nClrUsed ? nClrUsed : nMax;
    }
    return true;
}

// The table and the pixel array lie inside the file, in order.
bool FitsInFile(const std::vector<BYTE>& file, const BmpLayout& b)
{
    // A gap between table and pixels is allowed, an overlap is not.
    const std::size_t nTableEnd = b.nTableOffset + b.nColors * b.nEntrySize;
    const std::int64_t nStride = dibs::RowStride(b.nBitCount, b.nWidth);
    if (nStride <= 0 || nTableEnd > file.size() || b.nPixelOffset < nTableEnd || b.nPixelOffset > file.size())
        return false;
    const std::uint64_t nImage = std::uint64_t(nStride) * std::uint64_t(b.nHeight);
    // The offset was found to be within the file above, so the subtraction cannot wrap below zero.
    return nImage <= CPixelBuffer::kMaxImageBytes && nImage <= file.size() - b.nPixelOffset;
}

// Call only after FitsInFile has accepted the layout, as nothing is checked against the file size
// here. The format block is filled first, the section is created from it, and the rows are copied
// last.
DibSection* LoadPlain(const std::vector<BYTE>& file, const BmpLayout& b)
{
    BITMAPINFO* pBlock = dibs::AllocInfo();
    if (!pBlock)
        return nullptr;
    BITMAPINFOHEADER& h = pBlock->bmiHeader;
    h.biWidth = b.nWidth;
    h.biHeight = b.nHeight;
    h.biPlanes = 1;
    h.biBitCount = WORD(b.nBitCount);
    h.biCompression = b.dwCompression;
    h.biClrUsed = b.nColors;
    RGBQUAD* pTable = pBlock->bmiColors;
    if (b.dwCompression == BI_BITFIELDS) {
        std::memcpy(pTable, b.masks, sizeof(b.masks));
        // The three masks take the place of the first three table entries. Only 16 and 32 bits get
        // here, with nColors at 0, so the loop below does not run for them.
        pTable += 3;
    }
    for (DWORD i = 0; i < b.nColors; ++i) {
        const BYTE* e = file.data() + b.nTableOffset + i * b.nEntrySize;
        // The fourth byte is set rather than read: in a 3-byte table e[3] already belongs to the
        // next entry.
        pTable[i] = RGBQUAD{e[0], e[1], e[2], 0};
    }
    DibSection* pDib = dibs::CreateFromBlock(pBlock, nullptr);
    dibs::Surface out;
    if (!pDib || !dibs::SurfaceOf(pDib, out)) {
        DsDeleteDIBS(pDib);
        return nullptr;
    }
    const BYTE* pPixels = file.data() + b.nPixelOffset;
    for (int k = 0; k < b.nHeight; ++k) {
        // The record keeps its lowest line in row 0. For a top-down file of 3 lines, row 0
        // therefore comes from file row 2.
        const int nFileRow = b.bTopDown ? b.nHeight - 1 - k : k;
        // The section's stride also steps through the file, so it must equal the RowStride value
        // that FitsInFile checked.
        std::memcpy(out.Row(k), pPixels + std::size_t(nFileRow) * std::size_t(out.nStride), std::size_t(out.nStride));
    }
    return pDib;
}

// Run-length pictures are unpacked by the platform's reader into 32 bits.
DibSection* LoadRunLength(const std::vector<BYTE>& file)
{
    CImageData image;
    if (LoadImageFromMemory(file.data(), file.size(), image) != ImageError::None || image.IsEmpty())
        return nullptr;
    DibSection* pDib = DsCreate(image.m_nWidth, image.m_nHeight, 32);
    dibs::Surface out;
    if (!pDib || !dibs::SurfaceOf(pDib, out)) {
        DsDeleteDIBS(pDib);
        return nullptr;
    }
    const DWORD* pIn = image.m_arrFrames[0].m_arrPixels.data();
    const std::size_t nWidth = std::size_t(image.m_nWidth);
    for (int y = 0; y < image.m_nHeight; ++y, pIn += nWidth) {
        // The new section's pixels are zero, so their spare bytes stay clear.
        CopyColourBytes(reinterpret_cast<DWORD*>(out.Row(image.m_nHeight - 1 - y)), pIn, nWidth);
    }
    return pDib;
}

}  // namespace dsbmpread

// The output palette is cleared before anything can fail, so the caller never sees an old handle.
// Run-length files skip FitsInFile because their packed size does not follow from width and
// height.
DibSection* DsLoadFromBMPFile(LPCWSTR pszPath, HPALETTE* phPalette)
{
    if (phPalette)
        *phPalette = nullptr;
    if (!pszPath)
        return nullptr;
    std::vector<BYTE> file;
    dsbmpread::BmpLayout layout;
    if (!dsbmpread::ReadWholeFile(lumora::NativePath(pszPath), file) || !dsbmpread::ParseHeader(file, layout))
        return nullptr;
    DibSection* pDib = nullptr;
    if (layout.dwCompression == BI_RLE8 || layout.dwCompression == BI_RLE4)
        pDib = dsbmpread::LoadRunLength(file);
    else if (dsbmpread::FitsInFile(file, layout))
        pDib = dsbmpread::LoadPlain(file, layout);
    // The palette is an extra: the record is returned whatever DsCreatePalette gives.
    if (pDib && phPalette)
        *phPalette = DsCreatePalette(pDib->bitmap);
    return pDib;
}
