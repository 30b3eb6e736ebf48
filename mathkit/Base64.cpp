/*
 * Turns bytes into Base64 text and back, and computes a byte sum and a CRC-32 over a buffer. Both
 * encoders size the text in 64 bits first, write nothing when it does not fit, and then emit whole
 * three-byte groups and at most one padded tail. Both decoders allocate their own buffer and
 * append up to three bytes per four characters; they differ only in stepping over line breaks
 * between groups. The lookup tables are built at compile time and only read, so the functions
 * share no changing state.
 */
#include "mathkit/Base64.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace Base64Detail {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
constexpr int kLineChars = 76;

constexpr std::array<BYTE, 256> MakeDecodeTable()
{
    // Zero-initialising the table gives '=' and all characters outside the alphabet the value 0,
    // so padding adds no bits when a group is put together.
    std::array<BYTE, 256> table{};
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<BYTE>(i);
    return table;
}
constexpr std::array<BYTE, 256> kDecodeTable = MakeDecodeTable();

constexpr std::array<DWORD, 256> MakeCrcTable()
{
    std::array<DWORD, 256> table{};
    for (DWORD n = 0; n < 256; ++n) {
        DWORD c = n;
        // Eight shifts per entry, low bit first, as the reflected polynomial needs: n = 128 is
        // down to 1 after seven steps and the eighth gives 0xEDB88320.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<DWORD, 256> kCrcTable = MakeCrcTable();

int Saturate(std::int64_t n) { return n > INT_MAX ? INT_MAX : static_cast<int>(n); }

std::int64_t EncodedSize64(int n) { return n > 0 ? (static_cast<std::int64_t>(n) + 2) / 3 * 4 : 0; }

std::int64_t EncodedSizeWithBreaks64(int n)
{
    const std::int64_t e = EncodedSize64(n);
    // 57 bytes give e = 76, so one inner break, the final break and the NUL make 76 + 2 + 3 = 81.
    // This is an upper bound: 56 bytes have the same e, but their tail group gets no inner break,
    // so two characters stay unused.
    return e + 2 * (e / kLineChars) + 3;
}

char* EncodeGroup(const BYTE* p, char* pOut)
{
    *pOut++ = kAlphabet[p[0] >> 2];
    *pOut++ = kAlphabet[((p[0] & 3) << 4) | (p[1] >> 4)];
    *pOut++ = kAlphabet[((p[1] & 15) << 2) | (p[2] >> 6)];
    *pOut++ = kAlphabet[p[2] & 63];
    return pOut;
}

// The padded group of the last one or two bytes.
char* EncodeTail(const BYTE* p, int nLeft, char* pOut)
{
    *pOut++ = kAlphabet[p[0] >> 2];
    if (nLeft == 1) {
        *pOut++ = kAlphabet[(p[0] & 3) << 4];
        *pOut++ = kPad;
    } else {
        *pOut++ = kAlphabet[((p[0] & 3) << 4) | (p[1] >> 4)];
        *pOut++ = kAlphabet[(p[1] & 15) << 2];
    }
    *pOut++ = kPad;
    return pOut;
}

// Three bytes of a group of four characters at out, less its padding.
int DecodeGroup(const char* p, BYTE* pOut)
{
    const unsigned a = kDecodeTable[static_cast<unsigned char>(p[0])];
    const unsigned b = kDecodeTable[static_cast<unsigned char>(p[1])];
    const unsigned c = kDecodeTable[static_cast<unsigned char>(p[2])];
    const unsigned d = kDecodeTable[static_cast<unsigned char>(p[3])];
    // All three bytes are written even for a padded group; the returned count tells the caller
    // where the real data ends, so "TQ==" counts 1.
    pOut[0] = static_cast<BYTE>((a << 2) | (b >> 4));
    pOut[1] = static_cast<BYTE>((b << 4) | (c >> 2));
    pOut[2] = static_cast<BYTE>((c << 6) | d);
    if (p[3] != kPad) return 3;
    return p[2] == kPad ? 1 : 2;
}

BYTE* AllocateDecodeBuffer(int nLength, BYTE** ppOut)
{
    // Adding 1 in size_t keeps a length of INT_MAX from overflowing, and the extra byte leaves
    // room for the NUL even when the length is zero or negative.
    const std::size_t nBytes = static_cast<std::size_t>(nLength > 0 ? nLength : 0) + 1;
    *ppOut = static_cast<BYTE*>(std::malloc(nBytes));
    return *ppOut;
}

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

}  // namespace Base64Detail

int Base64EncodedSize(int n) { return Base64Detail::Saturate(Base64Detail::EncodedSize64(n)); }

int Base64EncodedSizeWithBreaks(int n) { return Base64Detail::Saturate(Base64Detail::EncodedSizeWithBreaks64(n)); }

int Base64Encode(const BYTE* pBytes, int n, char* pOut, int nOutSize)
{
    const std::int64_t nText = Base64Detail::EncodedSize64(n);
    if (pOut == nullptr || nOutSize < nText + 1) return Base64Detail::Saturate(nText);
    char* q = pOut;
    int i = 0;
    // Comparing n - i instead of i + 3 keeps the index arithmetic in range near INT_MAX. A
    // negative n skips both steps and gives an empty string.
    for (; n - i >= 3; i += 3) q = Base64Detail::EncodeGroup(pBytes + i, q);
    if (n - i > 0) q = Base64Detail::EncodeTail(pBytes + i, n - i, q);
    *q = '\0';
    return static_cast<int>(q - pOut);
}

int Base64EncodeWithBreaks(const BYTE* pBytes, int n, char* pOut, int nOutSize)
{
    const std::int64_t nNeeded = Base64Detail::EncodedSizeWithBreaks64(n);
    if (pOut == nullptr || nOutSize < nNeeded) return Base64Detail::Saturate(nNeeded);
    char* q = pOut;
    int nLine = 0;
    int i = 0;
    for (; n - i >= 3; i += 3) {
        q = Base64Detail::EncodeGroup(pBytes + i, q);
        if ((nLine += 4) == Base64Detail::kLineChars) {
            *q++ = '\r';
            *q++ = '\n';
            nLine = 0;
        }
    }
    if (n - i > 0) q = Base64Detail::EncodeTail(pBytes + i, n - i, q);
    *q++ = '\r';
    *q++ = '\n';
    *q = '\0';
    return static_cast<int>(q - pOut);
}

int Base64Decode(const char* pText, int nLength, BYTE** ppOut)
{
    BYTE* pOut = Base64Detail::AllocateDecodeBuffer(nLength, ppOut);
    if (pOut == nullptr) return 0;
    int nCount = 0;
    for (int i = 0; pText != nullptr && nLength - i >= 4; i += 4) nCount += Base64Detail::DecodeGroup(pText + i, pOut + nCount);
    pOut[nCount] = 0;
    return nCount;
}

int Base64DecodeSkippingBreaks(const char* pText, int nLength, BYTE** ppOut)
{
    BYTE* pOut = Base64Detail::AllocateDecodeBuffer(nLength, ppOut);
    if (pOut == nullptr) return 0;
    int nCount = 0;
    for (int i = 0; pText != nullptr && i < nLength;) {
        if (Base64Detail::IsLineBreak(pText[i])) {
            ++i;
            continue;
        }
        // One to three characters left over end the decoding and are dropped.
        if (nLength - i < 4) break;
        nCount += Base64Detail::DecodeGroup(pText + i, pOut + nCount);
        i += 4;
    }
    pOut[nCount] = 0;
    return nCount;
}

int Base64CharValue(char c) { return Base64Detail::kDecodeTable[static_cast<unsigned char>(c)]; }

DWORD ByteSumChecked(const BYTE* pBytes, int n)
{
    DWORD nSum = 0;
    for (int i = 0; pBytes != nullptr && i < n; ++i) nSum += pBytes[i];
    return nSum;
}

DWORD Crc32UpdateChecked(DWORD crc, const BYTE* pBytes, int n)
{
    // The low byte of crc ^ byte picks the table entry. A buffer can be handled in parts by
    // passing each result to the next call.
    for (int i = 0; pBytes != nullptr && i < n; ++i) crc = (crc >> 8) ^ Base64Detail::kCrcTable[(crc ^ pBytes[i]) & 0xFF];
    return crc;
}
