/*
 * Turns picture bytes into a CImageData and back, leaving the pixel work to one reader or writer
 * per format. A load from a path fetches the whole file, the leading bytes choose the reader, and
 * the result reaches the caller only when decoding succeeds. A save runs the other way, encoding
 * in memory before anything is written to disk. The size and opacity checks here are shared with
 * the codecs, so the limits are the same wherever a picture is made.
 */
#include "platform/gdi/ImageFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "platform/base/Path.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/base/AtomicFile.h"

// The size is checked before a field changes, so a refused size leaves the picture as it was.
// Resolution, format and loop count keep their old values.
bool CImageData::Create(int nWidth, int nHeight)
{
    if (!IsAcceptedImageSize(nWidth, nHeight))
        return false;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_arrFrames.assign(1, ImageFrame{});
    m_arrFrames[0].m_arrPixels.assign(static_cast<size_t>(nWidth) * nHeight, 0xFF000000u);
    m_bHasAlpha = false;
    return true;
}

// Only pixels added by the resize are zeroed; the rest keep stale values, so the caller must write
// the whole frame. The delay is reset by hand because the frame itself is reused.
bool CImageData::CreateForOverwrite(int nWidth, int nHeight)
{
    if (!IsAcceptedImageSize(nWidth, nHeight))
        return false;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_arrFrames.resize(1);
    m_arrFrames[0].m_nDelay = 0;
    m_arrFrames[0].m_arrPixels.resize(static_cast<size_t>(nWidth) * nHeight);
    m_bHasAlpha = false;
    return true;
}

bool IsAcceptedImageSize(long long nWidth, long long nHeight, size_t nFrames)
{
    // The width limit keeps a row of 4-byte pixels within a signed 32-bit int, and both limits
    // keep the 64-bit product below from overflowing.
    if (nWidth <= 0 || nHeight <= 0 || nWidth > 0x7FFFFFFF / 4 || nHeight > 0x7FFFFFFF)
        return false;
    const unsigned long long nPixels = static_cast<unsigned long long>(nWidth) * static_cast<unsigned long long>(nHeight);
    if (nPixels > kMaxImagePixels)
        return false;
    // Dividing the limit avoids overflow in pixels times frames. 8192 x 8192 is exactly 2^26 and
    // passes for one frame, but two frames allow only 2^25 each, so it is refused.
    return nFrames == 0 || nPixels <= kMaxImagePixels / nFrames;
}

bool IsEveryPixelOpaque(const std::vector<DWORD>& arrPixels)
{
    // Pixels are tested a block at a time: the AND of a block keeps alpha 0xFF only when every
    // pixel of it is opaque, so one test a block lets a large opaque picture go by at memory
    // speed and a picture with alpha stops early.
    constexpr std::size_t kAlphaBlockPixels = 1024;
    const DWORD* p = arrPixels.data();
    const std::size_t nCount = arrPixels.size();
    for (std::size_t nStart = 0; nStart < nCount; nStart += kAlphaBlockPixels) {
        const std::size_t nEnd = std::min(nCount, nStart + kAlphaBlockPixels);
        // Starts with every bit set, the neutral value for AND. 0xFF102030 with 0x80FFFFFF gives
        // 0x80102030, whose top byte is no longer 0xFF. An empty array runs no block and counts as
        // opaque.
        DWORD dwAll = 0xFFFFFFFFu;
        for (std::size_t i = nStart; i < nEnd; ++i)
            dwAll &= p[i];
        if ((dwAll >> 24) != 0xFF)
            return false;
    }
    return true;
}

void UpdateImageAlpha(CImageData& image)
{
    image.m_bHasAlpha = !std::all_of(image.m_arrFrames.begin(), image.m_arrFrames.end(), [](const ImageFrame& frame) {
        return IsEveryPixelOpaque(frame.m_arrPixels);
    });
}

// Only signatures are compared, so a match does not mean the data is valid; the chosen reader
// still has to check it. Null or fewer than 4 bytes gives Unknown.
ImageFormat DetectImageFormat(const void* pData, size_t nSize)
{
    const auto* p = static_cast<const BYTE*>(pData);
    if (!p || nSize < 4)
        return ImageFormat::Unknown;
    if (p[0] == 'B' && p[1] == 'M')
        return ImageFormat::Bmp;
    if (p[0] == 0x89 && p[1] == 'P' && p[2] == 'N' && p[3] == 'G')
        return ImageFormat::Png;
    if (p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF)
        return ImageFormat::Jpeg;
    if (nSize >= 6 && std::memcmp(p, "GIF8", 4) == 0)
        return ImageFormat::Gif;
    if (nSize >= 6 && p[0] == 0 && p[1] == 0 && (p[2] == 1 || p[2] == 2) && p[3] == 0)
        return ImageFormat::Ico;
    return ImageFormat::Unknown;
}

ImageError LoadImageFromMemory(const void* pData, size_t nSize, CImageData& image)
{
    // Decoding goes into a local picture, so a failure halfway leaves the caller's image
    // untouched.
    CImageData decoded;
    const auto* p = static_cast<const BYTE*>(pData);
    ImageError error = ImageError::UnknownFormat;
    switch (DetectImageFormat(pData, nSize)) {
    case ImageFormat::Bmp: error = ReadBmp(p, nSize, decoded); break;
    case ImageFormat::Png: error = ReadPng(p, nSize, decoded); break;
    case ImageFormat::Jpeg: error = ReadJpeg(p, nSize, decoded); break;
    case ImageFormat::Gif: error = ReadGif(p, nSize, decoded); break;
    case ImageFormat::Ico: error = ReadIco(p, nSize, decoded); break;
    case ImageFormat::Unknown: break;
    }
    if (error == ImageError::None && decoded.IsEmpty())
        error = ImageError::Malformed;
    if (error == ImageError::None) {
        // The BMP, GIF and icon readers know which of their pixels can carry alpha.
        if (decoded.m_format != ImageFormat::Gif && decoded.m_format != ImageFormat::Ico &&
            decoded.m_format != ImageFormat::Bmp)
            UpdateImageAlpha(decoded);
        image = std::move(decoded);
    }
    return error;
}

ImageError LoadImageFromFile(const std::string& strPathUtf8, CImageData& image)
{
    // Opening at the end makes tellg give the file size, which is checked before the buffer is
    // allocated.
    std::ifstream file(strPathUtf8, std::ios::binary | std::ios::ate);
    if (!file)
        return ImageError::CannotOpen;
    const std::streamoff nSize = file.tellg();
    if (nSize < 0)
        return ImageError::CannotOpen;
    if (static_cast<unsigned long long>(nSize) > kMaxImageFileBytes)
        return ImageError::TooLarge;
    std::vector<BYTE> bytes(static_cast<std::size_t>(nSize));
    file.seekg(0);
    // A short read counts as CannotOpen. An empty file skips the read and ends as UnknownFormat
    // from the memory loader.
    if (nSize > 0 && !file.read(reinterpret_cast<char*>(bytes.data()), nSize))
        return ImageError::CannotOpen;
    return LoadImageFromMemory(bytes.data(), bytes.size(), image);
}

ImageError LoadImageFromFile(LPCWSTR pszPath, CImageData& image)
{
    if (!pszPath)
        return ImageError::CannotOpen;
    return LoadImageFromFile(lumora::NativePath(pszPath), image);
}

ImageError EncodeImage(const CImageData& image, ImageFormat format, int nQuality, std::vector<BYTE>& bytes)
{
    // The pixel count must match the dimensions because a writer such as WriteJpeg indexes the
    // first frame by width and height without checking again.
    if (image.IsEmpty() || image.m_arrFrames[0].m_arrPixels.size() != static_cast<size_t>(image.m_nWidth) * image.m_nHeight)
        return ImageError::WriteFailed;
    switch (format) {
    case ImageFormat::Bmp: return WriteBmp(image, bytes);
    case ImageFormat::Png: return WritePng(image, bytes);
    case ImageFormat::Jpeg: return WriteJpeg(image, nQuality, bytes);
    default: return ImageError::Unsupported;
    }
}

ImageError SaveImageToFile(const CImageData& image, const std::string& strPathUtf8, ImageFormat format, int nQuality)
{
    std::vector<BYTE> bytes;
    if (ImageError error = EncodeImage(image, format, nQuality, bytes); error != ImageError::None)
        return error;
    if (!lumora::WriteFileAtomically(strPathUtf8, bytes.data(), bytes.size()))
        return ImageError::WriteFailed;
    return ImageError::None;
}

ImageError SaveImageToFile(const CImageData& image, LPCWSTR pszPath, ImageFormat format, int nQuality)
{
    if (!pszPath)
        return ImageError::WriteFailed;
    return SaveImageToFile(image, lumora::NativePath(pszPath), format, nQuality);
}
