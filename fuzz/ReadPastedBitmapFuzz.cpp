// Feeds arbitrary bytes to the wrapping that pasted bitmaps get before the picture reader:
// the first byte picks the clipboard form. Even: the bytes are a CF_DIB block, given a file
// header and read as a BMP file. Odd: the bytes head a bitmap of at most 64 x 64 pixels put on
// the clipboard as CF_BITMAP, read back as a 32-bit DIB and wrapped the same way.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/FuzzSetup.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageFile.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/WinMessages.h"

namespace qlview_clipboard_picture {
std::vector<BYTE> BmpFromDib(const std::vector<BYTE>& arrDib);
std::vector<BYTE> DibFromBitmap();
} // namespace qlview_clipboard_picture

namespace {

constexpr size_t kMaxBlockBytes = 1 << 20;
constexpr LONG kMaxBitmapSide = 64;

void ReadWrapped(const std::vector<BYTE>& arrDib)
{
    const std::vector<BYTE> arrBmp = qlview_clipboard_picture::BmpFromDib(arrDib);
    CImageData image;
    if (!arrBmp.empty())
        (void)LoadImageFromMemory(arrBmp.data(), arrBmp.size(), image);
}

// A DIB section from the header the bytes start with (room behind it for bit-field masks and a
// full colour table, zero past the bytes), its pixels from the rest.
HBITMAP BitmapFrom(const uint8_t* pData, size_t nSize)
{
    constexpr size_t kInfoBytes = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);
    // A header with bit-field masks has its colour table behind the three masks.
    constexpr size_t kMaskBytes = 3 * sizeof(DWORD);
    alignas(BITMAPINFO) unsigned char info[kInfoBytes + kMaskBytes] = {};
    std::memcpy(info, pData, std::min(nSize, kInfoBytes));
    BITMAPINFOHEADER header{};
    std::memcpy(&header, info, sizeof(header));
    header.biSize = sizeof(header);
    header.biWidth = std::clamp<LONG>(header.biWidth, -kMaxBitmapSide, kMaxBitmapSide);
    header.biHeight = std::clamp<LONG>(header.biHeight, -kMaxBitmapSide, kMaxBitmapSide);
    header.biPlanes = 1;
    std::memcpy(info, &header, sizeof(header));
    void* pBits = nullptr;
    HBITMAP hBitmap =
        CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(info), DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hBitmap == nullptr || pBits == nullptr)
        return hBitmap;
    BITMAP bm{};
    if (GetObject(hBitmap, sizeof(bm), &bm) != 0 && nSize > kInfoBytes)
        std::memcpy(pBits, pData + kInfoBytes,
                    std::min(nSize - kInfoBytes, size_t(bm.bmWidthBytes) * size_t(std::abs(bm.bmHeight))));
    return hBitmap;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    if (nSize < 2 || nSize > kMaxBlockBytes)
        return 0;
    PrepareFuzzEnvironment();
    if ((pData[0] & 1) == 0) {
        ReadWrapped(std::vector<BYTE>(pData + 1, pData + nSize));
        return 0;
    }
    HBITMAP hBitmap = BitmapFrom(pData + 1, nSize - 1);
    if (hBitmap == nullptr)
        return 0;
    if (!::OpenClipboard(nullptr)) {
        DeleteObject(hBitmap);
        return 0;
    }
    ::EmptyClipboard();
    if (::SetClipboardData(CF_BITMAP, hBitmap) == nullptr)
        DeleteObject(hBitmap);
    ::CloseClipboard();
    ReadWrapped(qlview_clipboard_picture::DibFromBitmap());
    if (::OpenClipboard(nullptr)) {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
    return 0;
}
