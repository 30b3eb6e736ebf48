#pragma once
// Unpacks the gzip stream of a packed document image as its bytes arrive, checking the image
// while it grows: once its header is out, that header must be a document's and the length it
// states must be within the limit, and the image may then grow no larger than that length. So a
// damaged or crafted packed file is refused after its first block, however large it is, and
// nothing of it is ever copied whole or written to a temporary file.

#include <memory>

#include "platform/base/WinTypes.h"

class CPackedImageInflater {
public:
    explicit CPackedImageInflater(UINT nLimit);
    ~CPackedImageInflater();
    CPackedImageInflater(const CPackedImageInflater&) = delete;
    CPackedImageInflater& operator=(const CPackedImageInflater&) = delete;

    // Takes the next bytes of the gzip stream; FALSE once the stream or the image is damaged or
    // too large (every later call then answers FALSE too).
    [[nodiscard]] BOOL Feed(const BYTE* pData, UINT nSize);
    BOOL IsComplete() const { return m_bEnded && !m_bFailed; }
    // The whole image, when the stream ended cleanly; the buffer is released with
    // ReleasePayloadBuffer. FALSE otherwise.
    [[nodiscard]] BOOL TakeImage(BYTE** ppOut, UINT* pnSize);

private:
    BOOL Append(const BYTE* pData, UINT nSize);
    BOOL CheckHeader();

    struct Stream;
    std::unique_ptr<Stream> m_pStream;
    UINT m_nLimit;
    // The image's length as its header states it; 0 until the header is out.
    UINT m_nStated = 0;
    BYTE* m_pImage = nullptr;
    UINT m_nImage = 0;
    UINT m_nCapacity = 0;
    BOOL m_bEnded = FALSE;
    BOOL m_bFailed = FALSE;
};
