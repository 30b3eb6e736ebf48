#pragma once
// Base64 (RFC 4648 alphabet, '=' padding) over plain 8-bit buffers, and the two
// byte checksums of the document header with their readability guard.

#include "platform/base/WinTypes.h"

// Encoded length of n bytes, without and with the line breaks every 76
// characters; the second also counts the final line break and the NUL.
int Base64EncodedSize(int n);
int Base64EncodedSizeWithBreaks(int n);

// Write the text and a NUL and return the text length; when nOutSize is too
// small, write nothing and return the size needed (Base64Encode: without the
// NUL; Base64EncodeWithBreaks: Base64EncodedSizeWithBreaks(n)).
int Base64Encode(const BYTE* pBytes, int n, char* pOut, int nOutSize);
int Base64EncodeWithBreaks(const BYTE* pBytes, int n, char* pOut, int nOutSize);

// Decode the whole groups of four characters in nLength characters into a
// buffer of nLength + 1 bytes from malloc (the caller frees it), with a NUL
// behind the bytes. Return the number of decoded bytes: three per group less
// its padding. A failed allocation gives 0 and a null pointer.
int Base64Decode(const char* pText, int nLength, BYTE** ppOut);
// The same, skipping carriage returns and line feeds between groups.
int Base64DecodeSkippingBreaks(const char* pText, int nLength, BYTE** ppOut);

// 0..63 for the alphabet's characters, 0 for every other one.
int Base64CharValue(char c);

// The sum of n bytes as unsigned values; 0 for a null pointer.
DWORD ByteSumChecked(const BYTE* pBytes, int n);
// The reflected CRC-32 update (polynomial 0xEDB88320) without the inversions,
// which are the caller's; crc unchanged for a null pointer.
DWORD Crc32UpdateChecked(DWORD crc, const BYTE* pBytes, int n);
