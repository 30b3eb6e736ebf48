/*
 * Records drawing as pixels: what is drawn on the recording DC lands in a 32-bit bitmap, and the
 * finished metafile holds that bitmap as one stretch record between a header and an end record.
 * CreateEnhMetaFileW sizes the bitmap from the frame, selects it into a memory DC and files the
 * details in a map keyed by that DC. CloseEnhMetaFile takes the entry out, builds the bytes, frees
 * the DC and bitmap, and returns a metafile handle. A recording must end there, since nothing else
 * here releases its bitmap or map entry. One mutex guards the map, not the drawing.
 */
#include "platform/gdi/EnhMetaFileDC.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "platform/base/Path.h"
#include "platform/base/String.h"
#include "platform/gdi/Dib32.h"
#include "platform/gdi/EnhMetaFileRecords.h"
#include "platform/gdi/Gdi.h"

namespace enhmetafile_dc {

constexpr int kHimetricPerInch = 2540;
constexpr int kMaxSide = 16384;
// Caps the pixel data at 256 MB, four bytes a pixel, so the byte counts fit the records' DWORD
// fields. A 16384 by 4096 picture just passes.
constexpr long long kMaxPixels = 64LL * 1024 * 1024;
constexpr DWORD kPaper = 0x00FFFFFF;
// Type and size (8 bytes), bounds (16) and the fourteen DWORDs of arrFields (56) make 80.
constexpr UINT kStretchHeaderSize = 80;
constexpr UINT kInfoHeaderSize = 40;
constexpr UINT kEofSize = 20;
constexpr DWORD kSourceCopy = 0x00CC0020;
constexpr DWORD kMetaFileVersion = 0x10000;
// The reference device's pixels per picture pixel. With the device this many times the
// picture and its millimetres equal to the frame's 0.01 mm, the frame maps onto the picture's
// pixels with no rounding.
constexpr LONG kDeviceScale = 100;

// Plain copies share the same handles and there is no destructor, so exactly one holder may pass a
// Recording to EndRecording. pBits points into hBitmap's memory and dies with it.
struct Recording {
    HBITMAP hBitmap = nullptr;
    HGDIOBJ hOldBitmap = nullptr;
    DWORD* pBits = nullptr;
    int nWidth = 0;
    int nHeight = 0;
    LONG nFrameWidth = 0;   // 0.01 mm
    LONG nFrameHeight = 0;
    CString strFileName;
    CString strDescription;
};

std::mutex& Lock()
{
    static std::mutex mutex;
    return mutex;
}

// Hold Lock() for as long as the map or an iterator into it is in use.
std::map<HDC, Recording>& Recordings()
{
    static std::map<HDC, Recording> recordings;
    return recordings;
}

void Put32(std::vector<BYTE>& bytes, std::size_t nAt, DWORD dwValue)
{
    std::memcpy(bytes.data() + nAt, &dwValue, sizeof(dwValue));
}

void PutRect(std::vector<BYTE>& bytes, std::size_t nAt, LONG left, LONG top, LONG right, LONG bottom)
{
    Put32(bytes, nAt, DWORD(left));
    Put32(bytes, nAt + 4, DWORD(top));
    Put32(bytes, nAt + 8, DWORD(right));
    Put32(bytes, nAt + 12, DWORD(bottom));
}

// The description with its two closing zeros, padded to whole DWORDs.
std::vector<BYTE> DescriptionBytes(const CString& strDescription, DWORD* pnChars)
{
    std::vector<BYTE> bytes;
    if (strDescription.IsEmpty()) {
        *pnChars = 0;
        return bytes;
    }
    // The count includes both zeros but not the padding. With two-byte characters, "abc" gives 5
    // characters and 10 bytes, padded to 12.
    const std::size_t nChars = std::size_t(strDescription.GetLength()) + 2;
    *pnChars = DWORD(nChars);
    bytes.resize((nChars * sizeof(WCHAR) + 3) / 4 * 4, 0);
    std::memcpy(bytes.data(), strDescription.GetString(), std::size_t(strDescription.GetLength()) * sizeof(WCHAR));
    return bytes;
}

// The buffer must already have its final length, because its size is stored as the metafile's
// size. Fields not written here rely on the buffer being zero-filled.
void WriteHeader(std::vector<BYTE>& bytes, const Recording& rec, UINT nHeaderSize, DWORD nDescription)
{
    Put32(bytes, 0, EMR_HEADER);
    Put32(bytes, 4, nHeaderSize);
    PutRect(bytes, 8, 0, 0, rec.nWidth - 1, rec.nHeight - 1);
    PutRect(bytes, 24, 0, 0, rec.nFrameWidth, rec.nFrameHeight);
    Put32(bytes, 40, ENHMETA_SIGNATURE);
    Put32(bytes, 44, kMetaFileVersion);
    Put32(bytes, 48, DWORD(bytes.size()));
    Put32(bytes, 52, 3);  // header, picture, end
    Put32(bytes, 56, 1);  // the object table has only its reserved entry
    Put32(bytes, 60, nDescription);
    Put32(bytes, 64, nDescription != 0 ? DWORD(sizeof(ENHMETAHEADER)) : 0);
    // A frame of 2540 (25.4 mm) at 96 dpi is 96 pixels wide. The device becomes 9600 pixels over
    // 2540 mm, so 25.4 mm of it is again exactly 96 pixels.
    Put32(bytes, 72, DWORD(rec.nWidth * kDeviceScale));
    Put32(bytes, 76, DWORD(rec.nHeight * kDeviceScale));
    Put32(bytes, 80, DWORD(rec.nFrameWidth));
    Put32(bytes, 84, DWORD(rec.nFrameHeight));
    Put32(bytes, 100, DWORD(rec.nFrameWidth * 1000));
    Put32(bytes, 104, DWORD(rec.nFrameHeight * 1000));
}

// The picture as one stretch record of a bottom-up 32-bit DIB.
void WritePicture(std::vector<BYTE>& bytes, std::size_t nAt, const Recording& rec)
{
    const std::size_t nRowBytes = std::size_t(rec.nWidth) * 4;
    const DWORD nBits = DWORD(nRowBytes * std::size_t(rec.nHeight));
    Put32(bytes, nAt, emr::StretchDIBits);
    Put32(bytes, nAt + 4, kStretchHeaderSize + kInfoHeaderSize + nBits);
    PutRect(bytes, nAt + 8, 0, 0, rec.nWidth - 1, rec.nHeight - 1);
    // Destination origin, source origin and source size come first, and the destination size comes
    // last. Both sizes are equal, so the picture is stored unscaled. The offsets count from the
    // start of this record.
    const DWORD arrFields[] = {0, 0, 0, 0, DWORD(rec.nWidth), DWORD(rec.nHeight), kStretchHeaderSize, kInfoHeaderSize,
                               kStretchHeaderSize + kInfoHeaderSize, nBits, DIB_RGB_COLORS, kSourceCopy,
                               DWORD(rec.nWidth), DWORD(rec.nHeight)};
    for (std::size_t i = 0; i < std::size(arrFields); ++i)
        Put32(bytes, nAt + 24 + i * 4, arrFields[i]);
    const std::size_t nInfo = nAt + kStretchHeaderSize;
    Put32(bytes, nInfo, kInfoHeaderSize);
    Put32(bytes, nInfo + 4, DWORD(rec.nWidth));
    // A positive height marks the rows as bottom-up, which the copy loop below must match.
    Put32(bytes, nInfo + 8, DWORD(rec.nHeight));
    Put32(bytes, nInfo + 12, 1 | (32u << 16));  // planes, bit count
    Put32(bytes, nInfo + 20, nBits);
    const std::size_t nPixels = nInfo + kInfoHeaderSize;
    for (int y = 0; y < rec.nHeight; ++y) {
        // The bitmap's rows run top-down, so they are read in reverse: with three rows, output row
        // 0 comes from row 2.
        const DWORD* pRow = rec.pBits + std::size_t(rec.nHeight - 1 - y) * std::size_t(rec.nWidth);
        BYTE* pOut = bytes.data() + nPixels + std::size_t(y) * nRowBytes;
        for (int x = 0; x < rec.nWidth; ++x) {
            // The fourth byte is unused in this DIB format, so whatever drawing left there is
            // cleared.
            const DWORD dwPixel = pRow[x] & 0x00FFFFFF;
            std::memcpy(pOut + std::size_t(x) * 4, &dwPixel, 4);
        }
    }
}

std::vector<BYTE> BuildMetaFile(const Recording& rec)
{
    DWORD nDescription = 0;
    const std::vector<BYTE> description = DescriptionBytes(rec.strDescription, &nDescription);
    const UINT nHeaderSize = UINT(sizeof(ENHMETAHEADER) + description.size());
    const std::size_t nPictureSize =
        kStretchHeaderSize + kInfoHeaderSize + std::size_t(rec.nWidth) * std::size_t(rec.nHeight) * 4;
    // Zero-filling supplies every field the writers skip. A 96 by 96 picture without description
    // takes 108 + 120 + 36864 + 20 = 37112 bytes.
    std::vector<BYTE> bytes(nHeaderSize + nPictureSize + kEofSize, 0);
    std::copy(description.begin(), description.end(), bytes.begin() + sizeof(ENHMETAHEADER));
    WriteHeader(bytes, rec, nHeaderSize, nDescription);
    WritePicture(bytes, nHeaderSize, rec);
    const std::size_t nEof = nHeaderSize + nPictureSize;
    Put32(bytes, nEof, EMR_EOF);
    Put32(bytes, nEof + 4, kEofSize);
    Put32(bytes, nEof + 12, 16);  // palette offset: none follows
    // The end record repeats its size in its last DWORD, so that it can be found from the end of
    // the file.
    Put32(bytes, nEof + 16, kEofSize);
    return bytes;
}

// The frame in 0.01 mm and its size in pixels at the reference's resolution.
bool MeasureFrame(HDC hdcRef, const RECT* prcFrame, Recording* pRec)
{
    HDC hScreen = hdcRef != nullptr ? nullptr : ::CreateCompatibleDC(nullptr);
    HDC hMeasure = hdcRef != nullptr ? hdcRef : hScreen;
    // The lower limit of 1 keeps the divisions below from dividing by zero.
    const int nDpiX = std::max(::GetDeviceCaps(hMeasure, LOGPIXELSX), 1);
    const int nDpiY = std::max(::GetDeviceCaps(hMeasure, LOGPIXELSY), 1);
    const int nSurfaceX = ::GetDeviceCaps(hMeasure, HORZRES);
    const int nSurfaceY = ::GetDeviceCaps(hMeasure, VERTRES);
    if (hScreen != nullptr)
        ::DeleteDC(hScreen);
    // Without a frame the whole reference surface is used: 1920 pixels at 96 dpi give 50800. The
    // subtraction is done in 64 bits so that extreme coordinates cannot overflow.
    const long long nFrameWidth = prcFrame != nullptr ? (long long)prcFrame->right - prcFrame->left
                                                      : (long long)nSurfaceX * kHimetricPerInch / nDpiX;
    const long long nFrameHeight = prcFrame != nullptr ? (long long)prcFrame->bottom - prcFrame->top
                                                       : (long long)nSurfaceY * kHimetricPerInch / nDpiY;
    if (nFrameWidth <= 0 || nFrameHeight <= 0)
        return false;
    // Adding half the divisor rounds to the nearest pixel, and a frame too small for one pixel
    // still gets one: 10 at 96 dpi would round to 0.
    const long long nWidth = std::max(1LL, (nFrameWidth * nDpiX + kHimetricPerInch / 2) / kHimetricPerInch);
    const long long nHeight = std::max(1LL, (nFrameHeight * nDpiY + kHimetricPerInch / 2) / kHimetricPerInch);
    if (nWidth > kMaxSide || nHeight > kMaxSide || nWidth * nHeight > kMaxPixels)
        return false;
    // Only the frame's size is kept, not its origin; on failure pRec is left untouched.
    pRec->nWidth = int(nWidth);
    pRec->nHeight = int(nHeight);
    pRec->nFrameWidth = LONG(nFrameWidth);
    pRec->nFrameHeight = LONG(nFrameHeight);
    return true;
}

// The old bitmap goes back first, because GDI does not delete a bitmap that is still selected into
// a DC.
void EndRecording(HDC hDC, Recording& rec)
{
    ::SelectObject(hDC, rec.hOldBitmap);
    ::DeleteDC(hDC);
    ::DeleteObject(rec.hBitmap);
}

} // namespace enhmetafile_dc

HDC CreateEnhMetaFileW(HDC hdcRef, LPCWSTR pszFileName, const RECT* prcFrame, LPCWSTR pszDescription)
{
    using namespace enhmetafile_dc;
    Recording rec;
    if (!MeasureFrame(hdcRef, prcFrame, &rec))
        return nullptr;
    rec.hBitmap = lumora::gdi::CreateDib32(rec.nWidth, rec.nHeight, &rec.pBits);
    if (rec.hBitmap == nullptr)
        return nullptr;
    // The picture is played as an opaque copy, so areas never drawn on come out white and cover
    // what lies beneath them.
    std::fill_n(rec.pBits, std::size_t(rec.nWidth) * std::size_t(rec.nHeight), kPaper);
    HDC hDC = ::CreateCompatibleDC(hdcRef);
    if (hDC == nullptr) {
        ::DeleteObject(rec.hBitmap);
        return nullptr;
    }
    rec.hOldBitmap = ::SelectObject(hDC, rec.hBitmap);
    if (pszFileName != nullptr)
        rec.strFileName = pszFileName;
    if (pszDescription != nullptr)
        rec.strDescription = pszDescription;
    std::lock_guard<std::mutex> guard(Lock());
    // The map's copy takes over the handles; the local one is simply dropped.
    Recordings()[hDC] = rec;
    return hDC;
}

HDC CreateEnhMetaFile(HDC hdcRef, LPCWSTR pszFileName, const RECT* prcFrame, LPCWSTR pszDescription)
{
    return CreateEnhMetaFileW(hdcRef, pszFileName, prcFrame, pszDescription);
}

// Returns null for a DC that is not being recorded, including one already closed. Otherwise the DC
// is gone afterwards, even when the result is null. The caller deletes the returned handle.
HENHMETAFILE CloseEnhMetaFile(HDC hDC)
{
    using namespace enhmetafile_dc;
    Recording rec;
    {
        std::lock_guard<std::mutex> guard(Lock());
        auto it = Recordings().find(hDC);
        if (it == Recordings().end())
            return nullptr;
        rec = it->second;
        // Finding and erasing under one lock lets just one caller win the entry, so the handles
        // are freed once. The slow building then runs without the lock.
        Recordings().erase(it);
    }
    // Must come before EndRecording, which frees the pixels read here.
    const std::vector<BYTE> bytes = BuildMetaFile(rec);
    EndRecording(hDC, rec);
    HENHMETAFILE hEmf = ::SetEnhMetaFileBits(UINT(bytes.size()), bytes.data());
    if (hEmf == nullptr || rec.strFileName.IsEmpty())
        return hEmf;
    // The copy is made for its side effect of writing the file, so its handle is deleted at once.
    // If writing fails, the whole call fails and the metafile in memory is dropped too.
    HENHMETAFILE hWritten = ::CopyEnhMetaFileW(hEmf, rec.strFileName.GetString());
    if (hWritten == nullptr) {
        ::DeleteEnhMetaFile(hEmf);
        return nullptr;
    }
    ::DeleteEnhMetaFile(hWritten);
    return hEmf;
}

BOOL IsEnhMetaFileDC(HDC hDC)
{
    using namespace enhmetafile_dc;
    std::lock_guard<std::mutex> guard(Lock());
    return Recordings().count(hDC) != 0 ? TRUE : FALSE;
}
