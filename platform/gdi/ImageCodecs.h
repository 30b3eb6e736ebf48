#pragma once
// The readers and writers of each picture kind, used by ImageFile.cpp.

#include <cstddef>
#include <vector>

#include "platform/gdi/ImageData.h"

ImageError ReadBmp(const BYTE* pData, size_t nSize, CImageData& image);
// A DIB without its file header (as an icon entry holds it); bIconMask: the height counts the
// colour rows and the AND mask rows, and the mask gives transparency.
ImageError ReadDib(const BYTE* pData, size_t nSize, bool bIconMask, CImageData& image);
ImageError WriteBmp(const CImageData& image, std::vector<BYTE>& bytes);
ImageError ReadPng(const BYTE* pData, size_t nSize, CImageData& image);
ImageError WritePng(const CImageData& image, std::vector<BYTE>& bytes);
ImageError ReadJpeg(const BYTE* pData, size_t nSize, CImageData& image);
ImageError WriteJpeg(const CImageData& image, int nQuality, std::vector<BYTE>& bytes);
ImageError ReadGif(const BYTE* pData, size_t nSize, CImageData& image);
ImageError ReadIco(const BYTE* pData, size_t nSize, CImageData& image);

// True when width x height is a size the readers accept, for nFrames frames.
bool IsAcceptedImageSize(long long nWidth, long long nHeight, size_t nFrames = 1);
// True when every pixel's alpha is 0xFF.
bool IsEveryPixelOpaque(const std::vector<DWORD>& arrPixels);
// Sets m_bHasAlpha from the pixels of every frame.
void UpdateImageAlpha(CImageData& image);
