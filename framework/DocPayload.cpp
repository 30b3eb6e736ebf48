/*
 * Turns the bytes of an opened document into a plain image and holds the program's other zlib
 * helpers. The unpacker tests the input form by form, cheapest test first: plain word, base64 of a
 * plain image, raw packed marker, base64 of a packed image. Base64 forms are recognised from a
 * short decoded probe, and only then is the whole text decoded. Packed data goes through the
 * inflater in memory, under the caller's size limit. Every buffer handed out is a new allocation
 * that the caller frees, except where the unpacker returns the input itself.
 */
#include "framework/DocPayload.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <zlib.h>

#include "framework/PackedImageInflater.h"
#include "framework/TempFileList.h"
#include "mathkit/Base64.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"

namespace doc_payload {

constexpr BYTE kPackedMarker[kPackedMarkerSize] = {'Z', 'I', 'P', 'V', 'M', 'Q'};
// Decompression reads blocks at least this large, however small the packed file.
constexpr UINT kGzipMinBlock = 0x40000;
// One gigabyte, so that a part's length still fits the int that gzwrite returns.
constexpr UINT kGzipWriteChunk = 0x40000000;
constexpr UINT kSizePrefixBytes = 4;

// Copies the word instead of casting the pointer, since the data may lie at any alignment. The
// caller makes sure that four bytes are there.
DWORD FirstWord(const BYTE* pData)
{
    DWORD dw = 0;
    std::memcpy(&dw, pData, sizeof(dw));
    return dw;
}

// Decodes the first characters into a scratch buffer and hands its bytes to the test.
template <typename Test>
BOOL ProbeBase64(const char* pData, Test test)
{
    if (pData == nullptr)
        return FALSE;
    BYTE* pDecoded = nullptr;
    // The 32 characters give at most 24 bytes, enough for the 4-byte word and the 6-byte marker.
    // The tests still check the count, because fewer may come out.
    const int nDecoded = Base64Decode(pData, kPayloadProbeChars, &pDecoded);
    const BOOL bResult = pDecoded != nullptr && test(pDecoded, nDecoded) ? TRUE : FALSE;
    std::free(pDecoded);
    return bResult;
}

// The characters decoded to see a base64 image's header: enough for the header with room for
// line breaks.
constexpr int kBase64HeaderChars = 4096;
// The header states its length as four bytes from offset 16, so at least 20 decoded bytes are
// needed to read it.
constexpr UINT kStatedLengthAt = 16;

// A base64 image's header, decoded before the rest: the length it states must be within the
// limit and within what the text can hold, else the text is not decoded whole.
BOOL IsBase64HeaderSound(const char* pText, UINT nSize, UINT nLimit)
{
    BYTE* pHead = nullptr;
    const int nHead = Base64DecodeSkippingBreaks(pText, static_cast<int>(std::min<UINT>(nSize, kBase64HeaderChars)), &pHead);
    DWORD dwStated = 0;
    const BOOL bHasLength = pHead != nullptr && nHead >= static_cast<int>(kStatedLengthAt + sizeof(DWORD));
    if (bHasLength)
        std::memcpy(&dwStated, pHead + kStatedLengthAt, sizeof(dwStated));
    std::free(pHead);
    if (!bHasLength)
        return nSize < kBase64HeaderChars ? TRUE : FALSE;  // a short text decodes whole at once anyway
    // Four characters carry three bytes, and the extra group covers a partial last one: 100
    // characters allow (25 + 1) * 3 = 78 bytes. The sum is done in 64 bits so that it cannot wrap.
    const unsigned long long nMostDecoded = (static_cast<unsigned long long>(nSize) / 4 + 1) * 3;
    return dwStated <= nLimit && dwStated <= nMostDecoded ? TRUE : FALSE;
}

} // namespace doc_payload

void ReleasePayloadBuffer(BYTE* pBuffer)
{
    // Payload buffers come from malloc or realloc, so they must go back through free and not
    // through delete.
    std::free(pBuffer);
}

BOOL IsPackedImage(const BYTE* pData)
{
    return pData != nullptr && std::memcmp(pData, doc_payload::kPackedMarker, kPackedMarkerSize) == 0;
}

BOOL IsBase64PlainImage(const char* pData)
{
    return doc_payload::ProbeBase64(pData, [](const BYTE* pBytes, int n) {
        return n >= static_cast<int>(sizeof(DWORD)) && doc_payload::FirstWord(pBytes) == kPlainImageWord;
    });
}

BOOL IsBase64PackedImage(const char* pData)
{
    return doc_payload::ProbeBase64(pData, [](const BYTE* pBytes, int n) {
        return n >= static_cast<int>(kPackedMarkerSize) && IsPackedImage(pBytes);
    });
}

BOOL MakePayloadTempFileName(LPWSTR pszOut)
{
    try {
        const CString strPath = CreateUniqueTempFile(kTempPrefixGeneral);
        // A path of MAX_PATH units would leave no room for the terminating null. The file already
        // exists by now, so it is deleted before the failure is reported.
        if (strPath.GetLength() >= MAX_PATH) {
            DeleteFileW(strPath);
            return FALSE;
        }
        std::memcpy(pszOut, strPath.GetString(), (static_cast<size_t>(strPath.GetLength()) + 1) * sizeof(WCHAR));
        return TRUE;
    } catch (CFileException* e) {
        e->Delete();
        return FALSE;
    }
}

// Grows one buffer while reading, as the decompressed size is not known beforehand. The outputs
// stay null and 0 on each failure.
BOOL GzipReadFile(const char* pszPath, BYTE** ppOut, UINT* pnSize, UINT nLimit)
{
    *ppOut = nullptr;
    *pnSize = 0;
    struct stat st;
    if (pszPath == nullptr || access(pszPath, W_OK) != 0 || stat(pszPath, &st) != 0 || st.st_size == 0)
        return FALSE;
    gzFile gz = gzopen(pszPath, "rb");
    if (gz == nullptr)
        return FALSE;

    // A 1000-byte file is read in blocks of 0x40000 bytes, a larger one in blocks of its own size.
    // The mask keeps the value within 31 bits.
    const UINT nBlock = static_cast<UINT>(std::max<off_t>(st.st_size, doc_payload::kGzipMinBlock) & 0x7FFFFFFF);
    BYTE* pBuffer = nullptr;
    size_t nTotal = 0;
    size_t nCapacity = 0;
    bool bFailed = false;
    for (;;) {
        // Room for a full block is made before each read, except near the limit, where the buffer
        // stops at nLimit + 1 bytes.
        if (nCapacity - nTotal < nBlock) {
            // One byte past the limit is enough to see that the content is too large.
            const size_t nWanted = std::min<size_t>(nTotal + nBlock, static_cast<size_t>(nLimit) + 1);
            if (nWanted <= nTotal) {
                bFailed = true;
                break;
            }
            BYTE* pGrown = static_cast<BYTE*>(std::realloc(pBuffer, nWanted));
            // A failed realloc leaves the old block allocated, so pBuffer keeps it for the free
            // below.
            if (pGrown == nullptr) {
                bFailed = true;
                break;
            }
            pBuffer = pGrown;
            nCapacity = nWanted;
        }
        const int nRead = gzread(gz, pBuffer + nTotal, static_cast<unsigned>(nCapacity - nTotal));
        if (nRead < 0) {
            bFailed = true;
            break;
        }
        if (nRead == 0)
            break;
        nTotal += static_cast<size_t>(nRead);
        if (nTotal > nLimit) {
            bFailed = true;
            break;
        }
    }
    const int nClose = gzclose(gz);
    // The close result counts too: zlib reports a stream that ends too early only here, after
    // gzread has already returned 0.
    if (bFailed || nClose != Z_OK) {
        std::free(pBuffer);
        return FALSE;
    }
    if (pBuffer == nullptr)
        pBuffer = static_cast<BYTE*>(std::malloc(1));
    *ppOut = pBuffer;
    *pnSize = static_cast<UINT>(nTotal);
    return pBuffer != nullptr ? TRUE : FALSE;
}

// Results -1 and 0 leave *pnSize as the caller set it, which is why it must hold the input size on
// entry.
int UnpackDocumentPayloadLimited(const BYTE* pData, UINT nSize, BYTE** ppOut, UINT* pnSize, UINT nLimit)
{
    *ppOut = const_cast<BYTE*>(pData);
    // The minimum of 64 bytes also covers the 32 characters that the base64 probes read without
    // knowing the size.
    if (pData == nullptr || nSize < kPayloadMinSize)
        return kPayloadUnrecognised;
    if (doc_payload::FirstWord(pData) == kPlainImageWord)
        return kPayloadPlain;
    // The base64 decoder takes an int length. The check comes after the plain test, so a plain
    // image is not bound by it.
    if (nSize > static_cast<UINT>(INT_MAX))
        return kPayloadUnrecognised;

    const char* pText = reinterpret_cast<const char*>(pData);
    if (IsBase64PlainImage(pText)) {
        // The stated length is checked before the whole text is decoded, so an oversized claim
        // costs only a small scratch buffer.
        if (!doc_payload::IsBase64HeaderSound(pText, nSize, nLimit))
            return kPayloadUnrecognised;
        BYTE* pDecoded = nullptr;
        const int nDecoded = Base64DecodeSkippingBreaks(pText, static_cast<int>(nSize), &pDecoded);
        if (pDecoded == nullptr)
            return kPayloadUnrecognised;
        *ppOut = pDecoded;
        *pnSize = static_cast<UINT>(nDecoded);
        return kPayloadFromBase64;
    }

    // Both packed forms meet here: pPacked points at the input or at its decoded copy, and
    // pDecoded stays null for raw input.
    const BYTE* pPacked = pData;
    UINT nPacked = nSize;
    BYTE* pDecoded = nullptr;
    if (!IsPackedImage(pData)) {
        if (!IsBase64PackedImage(pText))
            return kPayloadUnrecognised;
        const int nDecoded = Base64DecodeSkippingBreaks(pText, static_cast<int>(nSize), &pDecoded);
        // The probe has already matched the marker, so a failure here is a damaged packed image
        // (102) and not an unknown form (-1).
        if (pDecoded == nullptr || nDecoded < static_cast<int>(kPackedMarkerSize)) {
            std::free(pDecoded);
            *ppOut = nullptr;
            return kPayloadUnpackFailed;
        }
        pPacked = pDecoded;
        nPacked = static_cast<UINT>(nDecoded);
    }

    *ppOut = nullptr;
    // Unpacked in memory as it goes, its header checked as soon as it is out.
    CPackedImageInflater inflater(nLimit);
    // The marker is skipped, as the gzip stream starts right behind it. The length cannot wrap,
    // because both ways here guarantee at least six bytes.
    const BOOL bFed = inflater.Feed(pPacked + kPackedMarkerSize, nPacked - kPackedMarkerSize);
    // Only Feed needs the packed bytes, so the decoded copy goes before the result is looked at
    // and no exit below has to free it.
    std::free(pDecoded);
    BYTE* pUnpacked = nullptr;
    UINT nUnpacked = 0;
    if (!bFed || !inflater.TakeImage(&pUnpacked, &nUnpacked))
        return kPayloadUnpackFailed;
    *ppOut = pUnpacked;
    *pnSize = nUnpacked;
    return kPayloadUnpacked;
}

int UnpackDocumentPayload(const BYTE* pData, UINT nSize, BYTE** ppOut, UINT* pnSize)
{
    return UnpackDocumentPayloadLimited(pData, nSize, ppOut, pnSize, kPayloadUnpackLimit);
}

// ---- the other zlib wrappers

BOOL CompressSizedBuffer(const BYTE* pData, UINT nSize, BYTE** ppOut, UINT* pnOutSize)
{
    *ppOut = nullptr;
    *pnOutSize = 0;
    // The size is stored as a signed 32-bit prefix, so a larger buffer could not be described.
    if (nSize > static_cast<UINT>(INT_MAX))
        return FALSE;
    // Holds the worst-case output size going in; compress replaces it with the real length, which
    // then gives the size returned.
    uLongf nBound = compressBound(nSize);
    BYTE* pOut = static_cast<BYTE*>(std::malloc(doc_payload::kSizePrefixBytes + nBound));
    if (pOut == nullptr)
        return FALSE;
    const int nStored = static_cast<int>(nSize);
    std::memcpy(pOut, &nStored, sizeof(nStored));
    if (compress(pOut + doc_payload::kSizePrefixBytes, &nBound, pData, nSize) != Z_OK) {
        std::free(pOut);
        return FALSE;
    }
    *ppOut = pOut;
    *pnOutSize = static_cast<UINT>(doc_payload::kSizePrefixBytes + nBound);
    return TRUE;
}

BOOL UncompressSizedBuffer(const BYTE* pData, UINT nSize, BYTE** ppOut, UINT* pnOutSize, UINT nLimit)
{
    *ppOut = nullptr;
    *pnOutSize = 0;
    if (pData == nullptr || nSize < doc_payload::kSizePrefixBytes)
        return FALSE;
    int nStored = 0;
    std::memcpy(&nStored, pData, sizeof(nStored));
    if (nStored < 0 || static_cast<UINT>(nStored) > nLimit)
        return FALSE;
    // The extra byte keeps the request above zero when the stored size is 0.
    BYTE* pOut = static_cast<BYTE*>(std::malloc(static_cast<size_t>(nStored) + 1));
    if (pOut == nullptr)
        return FALSE;
    uLongf nLength = static_cast<uLongf>(nStored);
    const int nResult = uncompress(pOut, &nLength, pData + doc_payload::kSizePrefixBytes, nSize - doc_payload::kSizePrefixBytes);
    // A stream longer than the stored size fails in uncompress for lack of room; a shorter one
    // succeeds and is caught by comparing the lengths.
    if (nResult != Z_OK || nLength != static_cast<uLongf>(nStored)) {
        std::free(pOut);
        return FALSE;
    }
    *ppOut = pOut;
    *pnOutSize = static_cast<UINT>(nStored);
    return TRUE;
}

BOOL GzipWriteBuffer(const char* pszPath, const BYTE* pData, UINT nSize)
{
    gzFile gz = gzopen(pszPath, "wb");
    if (gz == nullptr)
        return FALSE;
    bool bFailed = gzsetparams(gz, Z_DEFAULT_COMPRESSION, Z_DEFAULT_STRATEGY) != Z_OK;
    for (UINT nDone = 0; !bFailed && nDone < nSize;) {
        // A buffer of 0x50000000 bytes goes out as 0x40000000 and then 0x10000000.
        const UINT nPart = std::min(nSize - nDone, doc_payload::kGzipWriteChunk);
        bFailed = gzwrite(gz, pData + nDone, nPart) != static_cast<int>(nPart);
        nDone += nPart;
    }
    // gzclose stands first so that it runs even after a failed write. It also flushes the last
    // data, so its result decides whether the file is complete.
    return gzclose(gz) == Z_OK && !bFailed ? TRUE : FALSE;
}
