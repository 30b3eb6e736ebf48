/*
 * Inflates gzip data block by block into one heap buffer and stops as soon as the result breaks
 * its bounds. Feed hands each inflated block to Append, which first gathers the document header,
 * has CheckHeader judge it, and from then on fills a buffer of the stated length. Failure and
 * stream end are remembered between calls, and TakeImage gives the buffer away once the end was
 * reached without failure.
 */
#include "framework/PackedImageInflater.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <zlib.h>

#include "framework/DocFile.h"

namespace packed_image_inflater {

constexpr UINT kOutputBlock = 0x10000;
// zlib's window bits for a gzip wrapper.
constexpr int kGzipWindowBits = 16 + MAX_WBITS;

} // namespace packed_image_inflater

struct CPackedImageInflater::Stream {
    z_stream z{};
    bool bOpen = false;
};

CPackedImageInflater::CPackedImageInflater(UINT nLimit) : m_pStream(std::make_unique<Stream>()), m_nLimit(nLimit)
{
    m_pStream->bOpen = inflateInit2(&m_pStream->z, packed_image_inflater::kGzipWindowBits) == Z_OK;
    m_bFailed = m_pStream->bOpen ? FALSE : TRUE;
}

CPackedImageInflater::~CPackedImageInflater()
{
    if (m_pStream->bOpen)
        inflateEnd(&m_pStream->z);
    std::free(m_pImage);
}

BOOL CPackedImageInflater::CheckHeader()
{
    DOCFILEHEADER header;
    std::memcpy(&header, m_pImage, kDocHeaderSize);
    if (header.dwMagic != kDocFileMagic || header.dwFileLength < kDocHeaderSize || header.dwFileLength > m_nLimit)
        return FALSE;
    m_nStated = header.dwFileLength;
    BYTE* pWhole = static_cast<BYTE*>(std::realloc(m_pImage, m_nStated));
    // After a failed realloc the old block is still valid and stays in m_pImage for the destructor
    // to free.
    if (pWhole == nullptr)
        return FALSE;
    m_pImage = pWhole;
    m_nCapacity = m_nStated;
    return TRUE;
}

BOOL CPackedImageInflater::Append(const BYTE* pData, UINT nSize)
{
    while (nSize > 0) {
        // Until the header is judged the bound is the header size, so the header can arrive in
        // pieces. With 1000 stated and 990 present, 20 more bytes copy 10, and the next pass finds
        // the image full and refuses the rest.
        const UINT nMost = m_nStated != 0 ? m_nStated : kDocHeaderSize;
        if (m_nImage == nMost)
            return FALSE;  // more than the header states
        if (m_nCapacity == m_nImage) {
            BYTE* pGrown = static_cast<BYTE*>(std::realloc(m_pImage, kDocHeaderSize));
            if (pGrown == nullptr)
                return FALSE;
            m_pImage = pGrown;
            m_nCapacity = kDocHeaderSize;
        }
        const UINT nPart = std::min(nSize, nMost - m_nImage);
        std::memcpy(m_pImage + m_nImage, pData, nPart);
        m_nImage += nPart;
        pData += nPart;
        nSize -= nPart;
        if (m_nStated == 0 && m_nImage == kDocHeaderSize && !CheckHeader())
            return FALSE;
    }
    return TRUE;
}

BOOL CPackedImageInflater::Feed(const BYTE* pData, UINT nSize)
{
    if (m_bFailed)
        return FALSE;
    if (m_bEnded)
        return TRUE;  // what follows the stream's end is not read
    z_stream& z = m_pStream->z;
    z.next_in = const_cast<Bytef*>(pData);
    z.avail_in = nSize;
    BYTE block[packed_image_inflater::kOutputBlock];
    while (z.avail_in > 0 && !m_bEnded) {
        z.next_out = block;
        z.avail_out = sizeof(block);
        const int nResult = inflate(&z, Z_NO_FLUSH);
        // Z_BUF_ERROR just means that no progress was possible with the input and output space at
        // hand, so it does not count as damage.
        if (nResult != Z_OK && nResult != Z_STREAM_END && nResult != Z_BUF_ERROR) {
            m_bFailed = TRUE;
            return FALSE;
        }
        const UINT nOut = static_cast<UINT>(sizeof(block) - z.avail_out);
        // Output is appended before the end is noted, since the last bytes can come together with
        // Z_STREAM_END.
        if (!Append(block, nOut)) {
            m_bFailed = TRUE;
            return FALSE;
        }
        if (nResult == Z_STREAM_END)
            m_bEnded = TRUE;
        else if (nOut == 0 && nResult == Z_BUF_ERROR)
            break;
    }
    return TRUE;
}

BOOL CPackedImageInflater::TakeImage(BYTE** ppOut, UINT* pnSize)
{
    *ppOut = nullptr;
    *pnSize = 0;
    if (!IsComplete() || m_nImage < kDocHeaderSize)
        return FALSE;
    *ppOut = m_pImage;
    *pnSize = m_nImage;
    // Ownership passes to the caller; clearing the pointer keeps the destructor from freeing the
    // image.
    m_pImage = nullptr;
    m_nImage = m_nCapacity = 0;
    return TRUE;
}
