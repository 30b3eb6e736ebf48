#pragma once
// A decoded picture: every frame as 32-bit pixels 0xAARRGGBB (straight, not premultiplied
// alpha), rows top-down without padding, with the picture's resolution and, for animations,
// each frame's delay. What the image readers give and the writers take.

#include <cstddef>
#include <vector>

#include "platform/base/WinTypes.h"

enum class ImageFormat { Unknown, Bmp, Png, Jpeg, Gif, Ico };

// Why a picture could not be read or written; None on success.
enum class ImageError {
    None,
    CannotOpen,     // the file cannot be opened or read
    UnknownFormat,  // not a picture of a known kind
    Malformed,      // a header or a value is invalid
    Truncated,      // the data ends early
    TooLarge,       // the dimensions exceed what the reader accepts
    Unsupported,    // a valid variant that is not read (a BMP holding JPEG data)
    WriteFailed,    // the encoder or the file failed
};

// Pictures larger than this, in pixels over all frames, are refused.
constexpr std::size_t kMaxImagePixels = std::size_t(1) << 26;
// Picture files larger than this are refused before they are read.
constexpr std::size_t kMaxImageFileBytes = std::size_t(512) << 20;
constexpr int kDefaultImageDpi = 96;

struct ImageFrame {
    std::vector<DWORD> m_arrPixels;  // width * height
    UINT m_nDelay = 0;               // in 1/100 s
};

class CImageData {
public:
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dDpiX = kDefaultImageDpi;
    double m_dDpiY = kDefaultImageDpi;
    ImageFormat m_format = ImageFormat::Unknown;
    bool m_bHasAlpha = false;  // some pixel is not opaque, or the format carries alpha
    UINT m_nLoopCount = 0;     // animations: 0 repeats forever
    std::vector<ImageFrame> m_arrFrames;

    bool IsEmpty() const { return m_arrFrames.empty() || m_nWidth <= 0 || m_nHeight <= 0; }
    int GetFrameCount() const { return static_cast<int>(m_arrFrames.size()); }
    DWORD GetPixel(int x, int y, int nFrame = 0) const
    {
        return m_arrFrames[static_cast<size_t>(nFrame)].m_arrPixels[static_cast<size_t>(y) * m_nWidth + x];
    }
    // Sets the size and one frame of opaque black; false when the size is refused.
    bool Create(int nWidth, int nHeight);
    // Sets the size and one frame for a caller that writes every pixel at once: the pixels of a
    // frame this picture already has are kept, not cleared (a picture used again for the next
    // page of the same size costs no clearing); false when the size is refused.
    bool CreateForOverwrite(int nWidth, int nHeight);
};
