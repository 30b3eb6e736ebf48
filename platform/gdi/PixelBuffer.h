#pragma once
// A rectangle of 32-bit pixels 0x00RRGGBB (bytes blue, green, red, spare) that a device context
// draws into. Rows are addressed top-down (y = 0 is the top line) whatever order they are stored
// in, so a bottom-up DIB section and a top-down back buffer are drawn the same way. The buffer
// either owns its memory or wraps memory that someone else owns (a DIB section's bits).

#include <cstddef>
#include <cstdint>

#include "platform/base/WinTypes.h"

enum class RowOrder { TopDown, BottomUp };

class CPixelBuffer {
public:
    CPixelBuffer() = default;
    ~CPixelBuffer() { Release(); }
    CPixelBuffer(const CPixelBuffer&) = delete;
    CPixelBuffer& operator=(const CPixelBuffer&) = delete;
    CPixelBuffer(CPixelBuffer&& other) noexcept { MoveFrom(other); }
    CPixelBuffer& operator=(CPixelBuffer&& other) noexcept
    {
        if (this != &other) {
            Release();
            MoveFrom(other);
        }
        return *this;
    }

    // Bytes of one stored row: the row length rounded up to whole 32-bit words. Returns -1 when
    // the arguments are negative or the result does not fit in an int.
    static std::int64_t StrideFor(int nBitsPerPixel, int nWidth)
    {
        if (nBitsPerPixel <= 0 || nWidth < 0)
            return -1;
        const std::int64_t nStride = ((std::int64_t(nBitsPerPixel) * nWidth + 31) / 32) * 4;
        return nStride > INT32_MAX ? -1 : nStride;
    }
    // Bytes of a whole image, or false when stride × height overflows or exceeds kMaxImageBytes.
    [[nodiscard]] static bool ImageBytesFor(int nBitsPerPixel, int nWidth, int nHeight, std::size_t& nBytes);

    // The largest pixel array the layer allocates (1 GiB); larger requests fail cleanly.
    static constexpr std::size_t kMaxImageBytes = std::size_t(1) << 30;

    // Allocates a zero-filled buffer; false (and an empty buffer) when the size is refused.
    [[nodiscard]] bool Create(int nWidth, int nHeight, RowOrder order = RowOrder::TopDown);
    // Wraps pixels owned by the caller; nStride is the distance in bytes between stored rows.
    [[nodiscard]] bool Wrap(void* pBits, int nWidth, int nHeight, int nStride, RowOrder order);
    void Release();

    bool IsEmpty() const { return m_pTopRow == nullptr; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    int Stride() const { return m_nStride; }
    RowOrder Order() const { return m_order; }
    bool OwnsMemory() const { return m_bOwned; }
    // The first stored row (the bottom line of a bottom-up buffer).
    void* Bits() const { return m_pBase; }
    std::size_t SizeInBytes() const { return std::size_t(m_nStride) * std::size_t(m_nHeight); }

    // Line y counted from the top; y must lie inside the buffer.
    DWORD* Row(int y) { return reinterpret_cast<DWORD*>(reinterpret_cast<BYTE*>(m_pTopRow) + std::ptrdiff_t(y) * m_nRowStep); }
    const DWORD* Row(int y) const
    {
        return reinterpret_cast<const DWORD*>(reinterpret_cast<const BYTE*>(m_pTopRow) + std::ptrdiff_t(y) * m_nRowStep);
    }
    // Signed byte distance from line y to line y + 1.
    std::ptrdiff_t RowStep() const { return m_nRowStep; }

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight; }
    // 0x00RRGGBB; 0 outside the buffer.
    DWORD GetPixel(int x, int y) const { return Contains(x, y) ? Row(y)[x] : 0; }
    void SetPixel(int x, int y, DWORD dwPixel)
    {
        if (Contains(x, y))
            Row(y)[x] = dwPixel;
    }
    void Fill(DWORD dwPixel);

    // Pixels hold 0x00RRGGBB; COLORREF holds 0x00BBGGRR.
    static constexpr DWORD FromColorRef(COLORREF cr)
    {
        return ((cr & 0xFF) << 16) | (cr & 0xFF00) | ((cr >> 16) & 0xFF);
    }
    static constexpr COLORREF ToColorRef(DWORD dwPixel)
    {
        return ((dwPixel & 0xFF) << 16) | (dwPixel & 0xFF00) | ((dwPixel >> 16) & 0xFF);
    }

private:
    void MoveFrom(CPixelBuffer& other) noexcept;

    void* m_pBase = nullptr;     // first stored row
    DWORD* m_pTopRow = nullptr;  // line 0 as seen
    std::ptrdiff_t m_nRowStep = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nStride = 0;
    RowOrder m_order = RowOrder::TopDown;
    bool m_bOwned = false;
};
