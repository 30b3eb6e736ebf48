/*
 * Reads a file once in small chunks and feeds each to an MD5 digest, a CRC, a byte sum and a
 * length count, then packs the results into one 32-byte block. The running values carry over from
 * chunk to chunk, so the chunks must be taken in file order.
 */
#include "framework/FileFingerprint.h"

#include <cstring>

#include "framework/Md5.h"
#include "mathkit/Base64.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

namespace file_fingerprint {
constexpr UINT kFingerprintChunkSize = 1024;

void StoreDword(BYTE* p, DWORD value)
{
    std::memcpy(p, &value, sizeof(value));
}
} // namespace file_fingerprint

DWORD Crc32Update(DWORD crc, const BYTE* pData, UINT nLength)
{
    // The length is passed on as an int, so one call must not exceed 0x7FFFFFFF bytes.
    return Crc32UpdateChecked(crc, pData, static_cast<int>(nLength));
}

DWORD ByteSum(DWORD sum, const BYTE* pData, UINT nLength)
{
    return sum + ByteSumChecked(pData, static_cast<int>(nLength));
}

void StoreFingerprintTail(BYTE fingerprint[kFingerprintSize], DWORD crc, DWORD sum, DWORD length)
{
    file_fingerprint::StoreDword(fingerprint + kFingerprintCrcOffset, crc);
    file_fingerprint::StoreDword(fingerprint + kFingerprintSumOffset, sum);
    file_fingerprint::StoreDword(fingerprint + kFingerprintLengthOffset, length);
    // Cleared because fingerprints are compared over all 32 bytes.
    file_fingerprint::StoreDword(fingerprint + kFingerprintLengthOffset + 4, 0);
}

int ComputeFileFingerprint(LPCWSTR pszPath, BYTE fingerprint[kFingerprintSize])
{
    CFile file;
    if (pszPath == nullptr || !file.Open(pszPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return 1;

    MD5_CTX context;
    Md5Init(&context);
    DWORD crc = kFingerprintCrcStart;
    DWORD sum = kFingerprintSumStart;
    DWORD length = 0;
    BYTE chunk[file_fingerprint::kFingerprintChunkSize];
    try {
        for (;;) {
            const UINT nRead = file.Read(chunk, sizeof(chunk));
            if (nRead == 0)
                break;
            Md5Update(&context, chunk, nRead);
            crc = Crc32Update(crc, chunk, nRead);
            sum = ByteSum(sum, chunk, nRead);
            // Counts modulo 2^32.
            length += nRead;
        }
    } catch (CFileException* e) {
        e->Delete();
        // Nothing has been stored in the fingerprint yet, so the caller's buffer is unchanged on
        // failure.
        return 1;
    }
    Md5Final(fingerprint, &context);
    StoreFingerprintTail(fingerprint, crc, sum, length);
    file.Close();
    return 0;
}
