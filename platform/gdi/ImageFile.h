#pragma once
// Reading and writing picture files: BMP (1, 4, 8, 16, 24, 32 bits; RGB, bit fields, RLE; core
// and later headers), PNG, JPEG, GIF (every frame, composed) and ICO (BMP and PNG entries); BMP,
// PNG and JPEG are written. Every reader checks its input and reports an error, never crashes.

#include <string>
#include <vector>

#include "platform/gdi/ImageData.h"

// The kind of picture the bytes hold, from their signature.
ImageFormat DetectImageFormat(const void* pData, size_t nSize);

[[nodiscard]] ImageError LoadImageFromMemory(const void* pData, size_t nSize, CImageData& image);
[[nodiscard]] ImageError LoadImageFromFile(const std::string& strPathUtf8, CImageData& image);
// A Windows-style path of the system, through the path helper.
[[nodiscard]] ImageError LoadImageFromFile(LPCWSTR pszPath, CImageData& image);

// nQuality 0..100 is used by JPEG; the first frame is written.
[[nodiscard]] ImageError EncodeImage(const CImageData& image, ImageFormat format, int nQuality,
                                     std::vector<BYTE>& bytes);
// Writes a temporary file next to the target and renames it over the target when complete, so
// that a failed save leaves the previous file as it was.
[[nodiscard]] ImageError SaveImageToFile(const CImageData& image, const std::string& strPathUtf8,
                                         ImageFormat format, int nQuality = 90);
[[nodiscard]] ImageError SaveImageToFile(const CImageData& image, LPCWSTR pszPath, ImageFormat format,
                                         int nQuality = 90);
