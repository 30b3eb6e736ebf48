/*
 * Checks an MD5 implementation through its plain context functions, a checksum class and two
 * helpers for an open file and a path. The plain form needs Init, then any number of Update calls,
 * then Final. Each reference text goes through both forms, which must agree with the published
 * digest.
 */
#include "framework/Md5.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "platform/base/File.h"
#include "platform/base/tests/ScratchFolder.h"

namespace md5test {

struct DigestCase {
    const char* pszText;
    const char16_t* pszDigest;
};

// The test suite of RFC 1321; "abc" also shows a digest byte below 16 ("01") keeping its zero.
const DigestCase kDigestCases[] = {
    {"", u"d41d8cd98f00b204e9800998ecf8427e"},
    {"a", u"0cc175b9c0f1b6a831c399e269772661"},
    {"abc", u"900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", u"f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", u"c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", u"d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     u"57edf4a22be3c955ac49da2e2107b67a"},
};

CString PlainDigestText(const std::string& strData, UINT nPiece)
{
    MD5_CTX context;
    Md5Init(&context);
    // The last piece may be shorter: 80 characters in sevens make eleven full pieces and one of 3.
    // Empty text skips the loop, so Final runs on a context that got no data.
    for (size_t i = 0; i < strData.size(); i += nPiece) {
        const UINT n = static_cast<UINT>(std::min<size_t>(nPiece, strData.size() - i));
        Md5Update(&context, reinterpret_cast<const BYTE*>(strData.data() + i), n);
    }
    BYTE digest[kMd5DigestSize];
    Md5Final(digest, &context);
    CString strText;
    for (BYTE b : digest)
        strText.AppendFormat(u"%02x", b);
    return strText;
}

TEST(Md5, DigestsMatchTheReferenceSuiteInBothForms)
{
    for (const DigestCase& c : kDigestCases) {
        SCOPED_TRACE(c.pszText);
        CMD5Checksum checksum;
        checksum.Update(reinterpret_cast<const BYTE*>(c.pszText), static_cast<UINT>(std::strlen(c.pszText)));
        EXPECT_EQ(checksum.Final(), CString(c.pszDigest));
        // Fed in odd pieces, across block boundaries.
        EXPECT_EQ(PlainDigestText(c.pszText, 7), CString(c.pszDigest));
    }
}

TEST(Md5, PlainContextIsClearedAfterTheFinalStep)
{
    MD5_CTX context;
    Md5Init(&context);
    Md5Update(&context, reinterpret_cast<const BYTE*>("abc"), 3);
    BYTE digest[kMd5DigestSize];
    Md5Final(digest, &context);
    const MD5_CTX zero = {};
    // Final must wipe the context so that state derived from the text does not linger in it; the
    // comparison covers the whole struct.
    EXPECT_EQ(std::memcmp(&context, &zero, sizeof(zero)), 0);
}

TEST(Md5, FileDigestStartsAtTheCurrentPositionAndAMissingPathGivesEmpty)
{
    CScratchFolder scratch;
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // it is opened for reading.
    std::ofstream(scratch.Native("f.bin"), std::ios::binary) << "xxabc";
    CFile file(scratch.Wide("f.bin"), CFile::modeRead);
    file.Seek(2, CFile::begin);
    // The position is past the two x characters, so the digest is that of abc.
    EXPECT_EQ(DigestFileMD5(file), CString(u"900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(DigestPathMD5(scratch.Wide("f.bin")).GetLength(), 32);
    EXPECT_TRUE(DigestPathMD5(scratch.Wide("missing.bin")).IsEmpty());
}

} // namespace md5test
