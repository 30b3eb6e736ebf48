/*
 * Checks ComputeFileFingerprint on small files written to a scratch folder. The result is 0 when
 * the buffer has been filled and 1 for a missing file; the buffer holds a 16-byte digest followed
 * by four words, which DwordAt picks out by offset.
 */
#include "framework/FileFingerprint.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "platform/base/tests/ScratchFolder.h"

namespace filefingerprinttest {

// Copies the bytes because p need not be aligned for a DWORD.
DWORD DwordAt(const BYTE* p)
{
    DWORD dw = 0;
    std::memcpy(&dw, p, sizeof(dw));
    return dw;
}

TEST(FileFingerprint, ThreeByteFileHasItsDigestCrcSumAndLength)
{
    CScratchFolder scratch;
    // The temporary stream closes at the end of the statement, so the data is on disk before the
    // fingerprint reads it.
    std::ofstream(scratch.Native("abc.bin"), std::ios::binary) << "abc";
    BYTE fingerprint[kFingerprintSize];
    // The filler shows that the last word is really written as 0.
    std::memset(fingerprint, 0xEE, sizeof(fingerprint));
    ASSERT_EQ(ComputeFileFingerprint(scratch.Wide("abc.bin"), fingerprint), 0);

    const BYTE kDigest[16] = {0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0,
                              0xd6, 0x96, 0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72};
    EXPECT_EQ(std::memcmp(fingerprint, kDigest, sizeof(kDigest)), 0);
    EXPECT_EQ(DwordAt(fingerprint + 16), 0xCADBBE3Du);
    EXPECT_EQ(DwordAt(fingerprint + 20), 0x125u);
    EXPECT_EQ(DwordAt(fingerprint + 24), 3u);
    EXPECT_EQ(DwordAt(fingerprint + 28), 0u);
}

TEST(FileFingerprint, FilesBeyondOneChunkDifferInTheirLastByte)
{
    CScratchFolder scratch;
    std::string strData(3000, 'q');
    std::ofstream(scratch.Native("a.bin"), std::ios::binary) << strData;
    // Changing the very last byte shows that the final part of the file is included.
    strData.back() = 'r';
    std::ofstream(scratch.Native("b.bin"), std::ios::binary) << strData;
    BYTE a[kFingerprintSize], b[kFingerprintSize];
    ASSERT_EQ(ComputeFileFingerprint(scratch.Wide("a.bin"), a), 0);
    ASSERT_EQ(ComputeFileFingerprint(scratch.Wide("b.bin"), b), 0);
    EXPECT_NE(std::memcmp(a, b, kFingerprintSize), 0);
    EXPECT_EQ(DwordAt(a + 24), 3000u);
    // The sums differ by exactly the changed byte.
    EXPECT_EQ(DwordAt(b + 20) - DwordAt(a + 20), 1u);
}

TEST(FileFingerprint, MissingFileGivesOne)
{
    CScratchFolder scratch;
    BYTE fingerprint[kFingerprintSize];
    EXPECT_EQ(ComputeFileFingerprint(scratch.Wide("none.bin"), fingerprint), 1);
}

} // namespace filefingerprinttest
