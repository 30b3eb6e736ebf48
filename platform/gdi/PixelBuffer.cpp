/*
 * Sets up, moves and frees the pixel memory behind a buffer. Create checks the size, allocates
 * zeroed memory and passes it to Wrap, which works out the top line and the signed row step that
 * Row relies on. Release frees only owned memory and returns the object to its empty state.
 */
#include "platform/gdi/PixelBuffer.h"

#include "platform/gdi/PixelMemory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

bool CPixelBuffer::ImageBytesFor(int nBitsPerPixel, int nWidth, int nHeight, std::size_t& nBytes)
{
    nBytes = 0;
    const std::int64_t nStride = StrideFor(nBitsPerPixel, nWidth);
    if (nStride < 0 || nHeight < 0)
        return false;
    // Dividing avoids an overflowing product. At 32 bits and 16384 pixels a row takes 65536 bytes:
    // 16384 rows just fit the limit, 16385 do not.
    if (nHeight != 0 && std::uint64_t(nStride) > kMaxImageBytes / std::uint64_t(nHeight))
        return false;
    nBytes = std::size_t(nStride) * std::size_t(nHeight);
    return true;
}

bool CPixelBuffer::Create(int nWidth, int nHeight, RowOrder order)
{
    Release();
    std::size_t nBytes = 0;
    if (nWidth <= 0 || nHeight <= 0 || !ImageBytesFor(32, nWidth, nHeight, nBytes))
        return false;
    void* pBits = pixelmemory::AllocateZeroed(nBytes);
    if (!pBits)
        return false;
    if (!Wrap(pBits, nWidth, nHeight, nWidth * 4, order)) {
        pixelmemory::Free(pBits, nBytes);
        return false;
    }
    // Set last, because Wrap begins with Release, which clears the flag.
    m_bOwned = true;
    return true;
}

bool CPixelBuffer::Wrap(void* pBits, int nWidth, int nHeight, int nStride, RowOrder order)
{
    Release();
    if (!pBits || nWidth <= 0 || nHeight <= 0 || nStride < std::int64_t(nWidth) * 4)
        return false;
    m_pBase = pBits;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nStride = nStride;
    m_order = order;
    BYTE* pBase = static_cast<BYTE*>(pBits);
    if (order == RowOrder::TopDown) {
        m_pTopRow = reinterpret_cast<DWORD*>(pBase);
        m_nRowStep = nStride;
    } else {
        // The top line is stored last, so the step between lines is negative.
        m_pTopRow = reinterpret_cast<DWORD*>(pBase + std::ptrdiff_t(nHeight - 1) * nStride);
        m_nRowStep = -std::ptrdiff_t(nStride);
    }
    return true;
}

void CPixelBuffer::Release()
{
    // The size comes from the stride and height, so the memory must be freed before they are
    // zeroed.
    if (m_bOwned)
        pixelmemory::Free(m_pBase, SizeInBytes());
    m_pBase = nullptr;
    m_pTopRow = nullptr;
    m_nRowStep = 0;
    m_nWidth = m_nHeight = m_nStride = 0;
    m_order = RowOrder::TopDown;
    m_bOwned = false;
}

void CPixelBuffer::Fill(DWORD dwPixel)
{
    for (int y = 0; y < m_nHeight; ++y)
        std::fill_n(Row(y), m_nWidth, dwPixel);
}

void CPixelBuffer::MoveFrom(CPixelBuffer& other) noexcept
{
    m_pBase = other.m_pBase;
    m_pTopRow = other.m_pTopRow;
    m_nRowStep = other.m_nRowStep;
    m_nWidth = other.m_nWidth;
    m_nHeight = other.m_nHeight;
    m_nStride = other.m_nStride;
    m_order = other.m_order;
    m_bOwned = other.m_bOwned;
    other.m_pBase = nullptr;
    other.m_pTopRow = nullptr;
    // Ownership is dropped before Release, which would otherwise free the memory just taken over.
    other.m_bOwned = false;
    other.Release();
}
