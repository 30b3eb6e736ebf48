#pragma once
// The fingerprint that identifies an embedded file's content: MD5 digest, CRC-32, byte sum and
// length. Two contents are equal when all 32 bytes are.

#include "platform/base/WinTypes.h"

constexpr UINT kFingerprintSize = 32;
constexpr UINT kFingerprintCrcOffset = 16;
constexpr UINT kFingerprintSumOffset = 20;
constexpr UINT kFingerprintLengthOffset = 24;
// Both running values start from all ones; neither is inverted at the end.
constexpr DWORD kFingerprintCrcStart = 0xFFFFFFFFu;
constexpr DWORD kFingerprintSumStart = 0xFFFFFFFFu;

// The reflected table step (polynomial 0xEDB88320) over the bytes, without inversions.
DWORD Crc32Update(DWORD crc, const BYTE* pData, UINT nLength);
// sum plus every byte as an unsigned value, modulo 2^32.
DWORD ByteSum(DWORD sum, const BYTE* pData, UINT nLength);
// CRC, sum and length at 16, 20 and 24; zero at 28.
void StoreFingerprintTail(BYTE fingerprint[kFingerprintSize], DWORD crc, DWORD sum, DWORD length);

// 0 on success, 1 when the file cannot be opened or read.
int ComputeFileFingerprint(LPCWSTR pszPath, BYTE fingerprint[kFingerprintSize]);
