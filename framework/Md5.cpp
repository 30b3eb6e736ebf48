/*
 * Computes MD5 digests through two front ends, a plain context and a class, that share one block
 * transform, buffering and padding. UpdateBlocks hashes full 64-byte blocks and holds back the
 * remainder; Finish feeds the padding and length through the same route, after which the state
 * words are the digest. Once finished, neither front end can take more data without a fresh start.
 * The file helpers stream a file through the class in chunks.
 */
#include "framework/Md5.h"

#include <cstring>

#include "platform/base/Exception.h"
#include "platform/base/File.h"

namespace md5_detail {

constexpr DWORD kInitState[4] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};
constexpr UINT kFileChunkSize = 1024;
constexpr char kHexDigits[] = "0123456789abcdef";

// The per-step shift amounts and sine constants of the four rounds.
constexpr UINT kShift[64] = {
    7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
    5, 9, 14, 20, 5, 9, 14, 20, 5, 9, 14, 20, 5, 9, 14, 20,
    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
    6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21,
};
constexpr DWORD kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// n must be 1 to 31, since a shift by 32 is undefined; the amounts in kShift run from 4 to 23.
inline DWORD RotateLeft(DWORD x, UINT n) { return (x << n) | (x >> (32 - n)); }

// Builds little-endian words byte by byte, so neither the host's byte order nor the alignment of
// pInput matters: 78 56 34 12 becomes 0x12345678. nLength counts bytes and must be a multiple of
// 4.
void DecodeWords(DWORD* pOutput, const BYTE* pInput, UINT nLength)
{
    for (UINT i = 0, j = 0; j < nLength; ++i, j += 4)
        pOutput[i] = static_cast<DWORD>(pInput[j]) | (static_cast<DWORD>(pInput[j + 1]) << 8) |
                     (static_cast<DWORD>(pInput[j + 2]) << 16) | (static_cast<DWORD>(pInput[j + 3]) << 24);
}

void EncodeWords(BYTE* pOutput, const DWORD* pInput, UINT nLength)
{
    for (UINT i = 0, j = 0; j < nLength; ++i, j += 4) {
        pOutput[j] = static_cast<BYTE>(pInput[i]);
        pOutput[j + 1] = static_cast<BYTE>(pInput[i] >> 8);
        pOutput[j + 2] = static_cast<BYTE>(pInput[i] >> 16);
        pOutput[j + 3] = static_cast<BYTE>(pInput[i] >> 24);
    }
}

void TransformBlock(DWORD state[4], const BYTE block[kMd5BlockSize])
{
    DWORD x[16];
    DecodeWords(x, block, kMd5BlockSize);
    DWORD a = state[0], b = state[1], c = state[2], d = state[3];
    // Each round of 16 steps has its own mixing function and visits all 16 words once, in its own
    // order: steps 16 and 17 read words 1 and 6, steps 32 and 33 words 5 and 8, steps 48 and 49
    // words 0 and 7.
    for (UINT i = 0; i < 64; ++i) {
        DWORD f;
        UINT g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (b & d) | (c & ~d);
            g = (5 * i + 1) & 15;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) & 15;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) & 15;
        }
        // The old d is saved before the registers shift along, because it becomes the next a.
        const DWORD dwNext = d;
        d = c;
        c = b;
        b = b + RotateLeft(a + f + kSine[i] + x[g], kShift[i]);
        a = dwNext;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

// Feeds bytes through the block buffer: the shared body of both update forms.
template <typename TransformFn>
void UpdateBlocks(DWORD count[2], BYTE buffer[kMd5BlockSize], const BYTE* pData, UINT nLength, TransformFn transform)
{
    UINT nIndex = (count[0] >> 3) & 0x3F;
    const DWORD dwBits = static_cast<DWORD>(nLength) << 3;
    count[0] += dwBits;
    // A sum smaller than its addend means the low word wrapped, so one is carried into the high
    // word.
    if (count[0] < dwBits)
        ++count[1];
    // These are the top three bits of nLength, which the shift by 3 above pushed out of the low
    // word.
    count[1] += static_cast<DWORD>(nLength) >> 29;

    const UINT nPartLength = kMd5BlockSize - nIndex;
    UINT i = 0;
    // With 60 bytes buffered and 100 arriving, 4 complete the buffer, 64 are hashed straight from
    // pData and the last 32 are kept at the start of the buffer.
    if (nLength >= nPartLength) {
        std::memcpy(&buffer[nIndex], pData, nPartLength);
        transform(buffer);
        for (i = nPartLength; i + kMd5BlockSize - 1 < nLength; i += kMd5BlockSize)
            transform(pData + i);
        nIndex = 0;
    }
    if (i < nLength)
        std::memcpy(&buffer[nIndex], pData + i, nLength - i);
}

// The padding and the bit count; leaves the digest in the state words.
template <typename UpdateFn>
void Finish(const DWORD count[2], UpdateFn update)
{
    static const BYTE kPadding[kMd5BlockSize] = {0x80};
    BYTE bits[8];
    // The length must cover the message only, so callers pass a copy of the count, which the
    // updates below do not change.
    EncodeWords(bits, count, 8);
    const UINT nIndex = (count[0] >> 3) & 0x3F;
    // Pads to 56 bytes modulo 64, leaving room for the 8-byte count. With 3 bytes buffered it adds
    // 53; with 60 it adds 60 and runs into a second block; at exactly 56 it adds 64, as at least
    // one byte is required.
    const UINT nPadLength = nIndex < 56 ? 56 - nIndex : 120 - nIndex;
    update(kPadding, nPadLength);
    update(bits, 8);
}

} // namespace md5_detail

void Md5Init(MD5_CTX* pContext)
{
    std::memset(pContext, 0, sizeof(*pContext));
    std::memcpy(pContext->state, md5_detail::kInitState, sizeof(pContext->state));
}

void Md5Update(MD5_CTX* pContext, const BYTE* pData, UINT nLength)
{
    md5_detail::UpdateBlocks(pContext->count, pContext->buffer, pData, nLength,
                             [pContext](const BYTE* pBlock) { md5_detail::TransformBlock(pContext->state, pBlock); });
}

void Md5Final(BYTE digest[kMd5DigestSize], MD5_CTX* pContext)
{
    const DWORD count[2] = {pContext->count[0], pContext->count[1]};
    md5_detail::Finish(count, [pContext](const BYTE* pData, UINT n) { Md5Update(pContext, pData, n); });
    md5_detail::EncodeWords(digest, pContext->state, kMd5DigestSize);
    // Clearing leaves zero words, not the initial state, so Md5Init must run before the context is
    // used again.
    std::memset(pContext, 0, sizeof(*pContext));
}

// ---- CMD5Checksum

CMD5Checksum::CMD5Checksum()
{
    std::memcpy(m_lMD5, md5_detail::kInitState, sizeof(m_lMD5));
}

CMD5Checksum::~CMD5Checksum() = default;

void CMD5Checksum::Transform(const BYTE block[kMd5BlockSize])
{
    md5_detail::TransformBlock(m_lMD5, block);
}

void CMD5Checksum::Encode(BYTE* pOutput, const DWORD* pInput, UINT nLength)
{
    md5_detail::EncodeWords(pOutput, pInput, nLength);
}

void CMD5Checksum::Decode(DWORD* pOutput, const BYTE* pInput, UINT nLength)
{
    md5_detail::DecodeWords(pOutput, pInput, nLength);
}

void CMD5Checksum::Update(const BYTE* pData, UINT nLength)
{
    md5_detail::UpdateBlocks(m_nCount, m_lpszBuffer, pData, nLength, [this](const BYTE* pBlock) { Transform(pBlock); });
}

CString CMD5Checksum::Final()
{
    const DWORD count[2] = {m_nCount[0], m_nCount[1]};
    md5_detail::Finish(count, [this](const BYTE* pData, UINT n) { Update(pData, n); });
    BYTE digest[kMd5DigestSize];
    Encode(digest, m_lMD5, kMd5DigestSize);

    CString strDigest;
    WCHAR* pUnits = strDigest.GetBufferSetLength(2 * kMd5DigestSize);
    for (UINT i = 0; i < kMd5DigestSize; ++i) {
        pUnits[2 * i] = static_cast<WCHAR>(md5_detail::kHexDigits[digest[i] >> 4]);
        pUnits[2 * i + 1] = static_cast<WCHAR>(md5_detail::kHexDigits[digest[i] & 0x0F]);
    }
    strDigest.ReleaseBufferSetLength(2 * kMd5DigestSize);
    return strDigest;
}

CString DigestFileMD5(CFile& file)
{
    CMD5Checksum checksum;
    BYTE chunk[md5_detail::kFileChunkSize];
    for (;;) {
        // A short read is hashed as it is; only a read of zero bytes ends the loop. An empty file
        // still gets 32 digits, which tells it apart from a failed open in DigestPathMD5.
        const UINT nRead = file.Read(chunk, sizeof(chunk));
        if (nRead == 0)
            break;
        checksum.Update(chunk, nRead);
    }
    return checksum.Final();
}

CString DigestPathMD5(const CString& strPath)
{
    CFile file;
    if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return CString();
    return DigestFileMD5(file);
}
