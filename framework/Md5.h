#pragma once
// MD5 digests (RFC 1321): a plain context for the file fingerprints of the embedded-file store,
// and CMD5Checksum, which renders a digest as 32 lowercase hexadecimal digits.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CFile;

constexpr UINT kMd5DigestSize = 16;
constexpr UINT kMd5BlockSize = 64;

// State, bit count and block buffer; cleared by Md5Final.
struct MD5_CTX {
    DWORD state[4];
    DWORD count[2];   // bits hashed, low word first
    BYTE buffer[kMd5BlockSize];
};
static_assert(sizeof(MD5_CTX) == 88, "the plain context is 88 bytes");

void Md5Init(MD5_CTX* pContext);
void Md5Update(MD5_CTX* pContext, const BYTE* pData, UINT nLength);
void Md5Final(BYTE digest[kMd5DigestSize], MD5_CTX* pContext);

class CMD5Checksum {
public:
    CMD5Checksum();
    virtual ~CMD5Checksum();
    CMD5Checksum(const CMD5Checksum&) = delete;
    CMD5Checksum& operator=(const CMD5Checksum&) = delete;

    void Update(const BYTE* pData, UINT nLength);
    // Pads, appends the bit count and renders the digest; the object is spent afterwards.
    CString Final();

protected:
    void Transform(const BYTE block[kMd5BlockSize]);
    static void Encode(BYTE* pOutput, const DWORD* pInput, UINT nLength);
    static void Decode(DWORD* pOutput, const BYTE* pInput, UINT nLength);

private:
    BYTE m_lpszBuffer[kMd5BlockSize] = {};
    DWORD m_nCount[2] = {};
    DWORD m_lMD5[4] = {};
};

// The digest of the file from its current position to its end; file exceptions reach the
// caller.
CString DigestFileMD5(CFile& file);
// Empty when the file cannot be opened.
CString DigestPathMD5(const CString& strPath);
