/*
 * Checks that a document payload opens to the same image whether it arrives plain, as base64,
 * gzip-packed behind a six-byte prefix, or packed and then base64-encoded, and that damaged or
 * oversized input is refused. The helpers build an image with its magic and stated length, and the
 * fixture's Packed and Unpack wrap it and open it again. Unpack also checks who owns the returned
 * buffer, which depends on the result code. Several tests finish by counting leftover temporary
 * files, and the last one covers the separate sized-buffer pair.
 */
#include "framework/DocPayload.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mathkit/Base64.h"
#include "platform/base/Path.h"
#include "platform/base/TempFile.h"
#include "platform/base/tests/ScratchFolder.h"

namespace docpayloadtest {

// Where a document header keeps the image's length.
constexpr size_t kStatedLengthAt = 16;

// Builds a patterned image of nSize bytes, which must be at least 4 to hold the magic. The pattern
// is written first because the magic and the length then overwrite parts of it. Below 20 bytes
// there is no room for the length at offset 16, so it is left out.
std::vector<BYTE> FakePlainImage(size_t nSize)
{
    std::vector<BYTE> image(nSize);
    for (size_t i = 0; i < nSize; ++i)
        image[i] = static_cast<BYTE>(i * 7 + 3);
    const DWORD dwMagic = kPlainImageWord;
    std::memcpy(image.data(), &dwMagic, sizeof(dwMagic));
    // A document header states the image's length; the packed form is checked against it.
    if (nSize >= kStatedLengthAt + sizeof(DWORD)) {
        const DWORD dwLength = static_cast<DWORD>(nSize);
        std::memcpy(image.data() + kStatedLengthAt, &dwLength, sizeof(dwLength));
    }
    return image;
}

// A plain image of zeros but for its document magic and stated length.
std::vector<BYTE> ZeroImage(size_t nSize, DWORD dwStated)
{
    // The vector starts as zeros, so only the two copied words differ. dwStated may disagree with
    // nSize on purpose; nSize must be at least 20 for the second copy to fit.
    std::vector<BYTE> image(nSize);
    const DWORD dwMagic = kPlainImageWord;
    std::memcpy(image.data(), &dwMagic, sizeof(dwMagic));
    std::memcpy(image.data() + kStatedLengthAt, &dwStated, sizeof(dwStated));
    return image;
}

std::string Base64Text(const std::vector<BYTE>& bytes)
{
    // The buffer is one byte larger than the encoded size, and the resize below cuts the text to
    // the count that the encoder returns.
    std::string strText(static_cast<size_t>(Base64EncodedSize(static_cast<int>(bytes.size()))) + 1, '\0');
    const int n = Base64Encode(bytes.data(), static_cast<int>(bytes.size()), strText.data(), static_cast<int>(strText.size()));
    strText.resize(static_cast<size_t>(n));
    return strText;
}

std::vector<BYTE> ReadFile(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

size_t CountPayloadTempFiles()
{
    size_t n = 0;
    // Searching backwards from position 0 can match only at the start of the name, so this is a
    // prefix test for "~lm".
    for (const auto& entry : std::filesystem::directory_iterator(lumora::NativePath(lumora::PrivateTempFolder())))
        n += entry.path().filename().string().rfind("~lm", 0) == 0 ? 1 : 0;
    return n;
}

class DocPayloadTest : public ::testing::Test {
protected:
    // Gzips the image through a scratch file and puts the six prefix bytes in front of the stream.
    // The write is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    std::vector<BYTE> Packed(const std::vector<BYTE>& image)
    {
        const std::string strPath = m_scratch.Native("packed.gz");
        EXPECT_TRUE(GzipWriteBuffer(strPath.c_str(), image.data(), static_cast<UINT>(image.size())));
        std::vector<BYTE> packed = {'Z', 'I', 'P', 'V', 'M', 'Q'};
        const std::vector<BYTE> gz = ReadFile(strPath);
        packed.insert(packed.end(), gz.begin(), gz.end());
        return packed;
    }

    // Unpacks and hands back the image, releasing a new buffer.
    std::vector<BYTE> Unpack(const std::vector<BYTE>& data, int* pnResult, UINT nLimit = kPayloadUnpackLimit)
    {
        BYTE* pOut = nullptr;
        // Goes in as the length of the data and comes back as the length of the output.
        UINT nSize = static_cast<UINT>(data.size());
        *pnResult = UnpackDocumentPayloadLimited(data.data(), nSize, &pOut, &nSize, nLimit);
        // The bytes are copied out before the buffer is released. Only kPayloadFromBase64 and
        // kPayloadUnpacked hand over a new buffer; for other results the output must be null or
        // the caller's own data, which must not be released here.
        std::vector<BYTE> result;
        if (pOut != nullptr)
            result.assign(pOut, pOut + nSize);
        if (*pnResult == kPayloadFromBase64 || *pnResult == kPayloadUnpacked)
            ReleasePayloadBuffer(pOut);
        else
            EXPECT_TRUE(pOut == nullptr || pOut == data.data());
        return result;
    }

    CScratchFolder m_scratch;
};

TEST_F(DocPayloadTest, ShortOrUnknownDataIsPassedOnUnchanged)
{
    int nResult = 0;
    const std::vector<BYTE> short63(63, 'x');
    EXPECT_EQ(Unpack(short63, &nResult), short63);
    EXPECT_EQ(nResult, kPayloadUnrecognised);
    const std::vector<BYTE> unknown(200, '#');
    EXPECT_EQ(Unpack(unknown, &nResult), unknown);
    EXPECT_EQ(nResult, kPayloadUnrecognised);
}

TEST_F(DocPayloadTest, PlainImageIsRecognisedByTheDocumentMagic)
{
    const std::vector<BYTE> image = FakePlainImage(4096);
    int nResult = -5;
    EXPECT_EQ(Unpack(image, &nResult), image);
    EXPECT_EQ(nResult, kPayloadPlain);
}

TEST_F(DocPayloadTest, EveryFormOpensToTheSameImage)
{
    const std::vector<BYTE> image = FakePlainImage(100000);
    const std::vector<BYTE> packed = Packed(image);
    const std::string strPackedText = Base64Text(packed);
    const std::string strPlainText = Base64Text(image);
    struct FormCase {
        const char* pszName;
        std::vector<BYTE> data;
        int nExpected;
    };
    // The result names the last step taken: base64 around a packed image reports kPayloadUnpacked,
    // not kPayloadFromBase64.
    const FormCase kCases[] = {
        {"base64 plain", std::vector<BYTE>(strPlainText.begin(), strPlainText.end()), kPayloadFromBase64},
        {"packed", packed, kPayloadUnpacked},
        {"base64 packed", std::vector<BYTE>(strPackedText.begin(), strPackedText.end()), kPayloadUnpacked},
    };
    for (const FormCase& c : kCases) {
        SCOPED_TRACE(c.pszName);
        int nResult = 0;
        EXPECT_EQ(Unpack(c.data, &nResult), image);
        EXPECT_EQ(nResult, c.nExpected);
    }
    EXPECT_EQ(CountPayloadTempFiles(), 0u);
}

// A temporary folder that is missing (as one that is full) leaves the deck readable: the packed
// image is unpacked in memory, and a cut one still fails.
TEST_F(DocPayloadTest, APackedImageOpensWithoutATemporaryFolder)
{
    const std::vector<BYTE> image = FakePlainImage(100000);
    const std::vector<BYTE> packed = Packed(image);
    const char* pszOld = std::getenv("TMPDIR");
    // The old value is copied because the pointer from getenv may no longer be valid once setenv
    // has changed the variable. Afterwards pszOld is only compared with null.
    const std::string strOld = pszOld != nullptr ? pszOld : "";
    ::setenv("TMPDIR", "/nonexistent/lumora-no-temporary-folder", 1);
    int nResult = 0;
    const std::vector<BYTE> unpacked = Unpack(packed, &nResult);
    int nCutResult = 0;
    const std::vector<BYTE> cut = Unpack(std::vector<BYTE>(packed.begin(), packed.begin() + packed.size() / 2), &nCutResult);
    // The variable is put back before the checks, and removed if it was not set before, so later
    // tests in the process find the environment as it was.
    if (pszOld != nullptr)
        ::setenv("TMPDIR", strOld.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_EQ(nResult, kPayloadUnpacked);
    EXPECT_EQ(unpacked, image);
    EXPECT_EQ(nCutResult, kPayloadUnpackFailed);
    EXPECT_TRUE(cut.empty());
}

TEST_F(DocPayloadTest, CutShortOrOversizedGzipFailsWithoutLeavingATemporaryFile)
{
    const std::vector<BYTE> image = FakePlainImage(300000);
    std::vector<BYTE> cut = Packed(image);
    // Half of the bytes are kept, so the prefix and the start of the gzip stream survive and the
    // failure comes from the missing end.
    cut.resize(cut.size() / 2);
    int nResult = 0;
    EXPECT_TRUE(Unpack(cut, &nResult).empty());
    EXPECT_EQ(nResult, kPayloadUnpackFailed);

    // A stream whose image states more than the limit is refused at its header, like a damaged
    // one; so is one that unpacks past the length it states, and one that is no document.
    const std::vector<BYTE> zeros = ZeroImage(4u << 20, 4u << 20);
    std::vector<BYTE> bomb = Packed(zeros);
    // Four MiB of near-zeros pack to under 64 KiB, so the packed size gives no hint of the
    // unpacked one.
    EXPECT_LT(bomb.size(), 64u * 1024u);
    EXPECT_TRUE(Unpack(bomb, &nResult, 1u << 20).empty());
    EXPECT_EQ(nResult, kPayloadUnpackFailed);
    // The limit is inclusive: 4194304 stated bytes pass a limit of 4194304, while the limit of
    // 1048576 above refused the same stream.
    EXPECT_EQ(Unpack(bomb, &nResult, 4u << 20).size(), zeros.size());
    EXPECT_EQ(nResult, kPayloadUnpacked);
    // The header states 1 MiB, well within the limit, but the stream unpacks to 4 MiB.
    EXPECT_TRUE(Unpack(Packed(ZeroImage(4u << 20, 1u << 20)), &nResult).empty());
    EXPECT_EQ(nResult, kPayloadUnpackFailed);
    // This image is all zeros and so lacks the document magic.
    EXPECT_TRUE(Unpack(Packed(std::vector<BYTE>(1u << 20)), &nResult).empty());
    EXPECT_EQ(nResult, kPayloadUnpackFailed);
    EXPECT_EQ(CountPayloadTempFiles(), 0u);
}

// A base64 image's header is decoded first: one that states more than the text can hold, or
// than the limit, is not decoded whole but passed on as it is, for the plain reader to refuse.
TEST_F(DocPayloadTest, ABase64ImageStatingMoreThanItsTextHoldsIsNotDecoded)
{
    const std::vector<BYTE> image = FakePlainImage(6000);
    std::vector<BYTE> overstated = image;
    // 6000 bytes encode to 8000 base64 characters, which can hold no more than 6000 bytes, far
    // fewer than the 2147483632 stated here.
    const DWORD dwHuge = 0x7FFFFFF0;
    std::memcpy(overstated.data() + kStatedLengthAt, &dwHuge, sizeof(dwHuge));
    static const struct {
        const char* pszWhat;
        bool bOverstated;
        UINT nLimit;
        int nExpected;
    } kCases[] = {
        {"sound", false, kPayloadUnpackLimit, kPayloadFromBase64},
        {"more than the text", true, kPayloadUnpackLimit, kPayloadUnrecognised},
        {"more than the limit", false, 5000, kPayloadUnrecognised},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        const std::string strText = Base64Text(c.bOverstated ? overstated : image);
        int nResult = 0;
        const std::vector<BYTE> out = Unpack(std::vector<BYTE>(strText.begin(), strText.end()), &nResult, c.nLimit);
        EXPECT_EQ(nResult, c.nExpected);
        if (c.nExpected == kPayloadFromBase64)
            EXPECT_EQ(out, image);
    }
}

TEST_F(DocPayloadTest, SizedBufferRoundTripsAndAWrongSizeIsRefused)
{
    const std::vector<BYTE> data = FakePlainImage(5000);
    BYTE* pPacked = nullptr;
    UINT nPacked = 0;
    // ASSERT is used because the lines below read through the returned pointers. Both output
    // buffers belong to the caller and go back through ReleasePayloadBuffer.
    ASSERT_TRUE(CompressSizedBuffer(data.data(), static_cast<UINT>(data.size()), &pPacked, &nPacked));
    BYTE* pOut = nullptr;
    UINT nOut = 0;
    ASSERT_TRUE(UncompressSizedBuffer(pPacked, nPacked, &pOut, &nOut));
    EXPECT_EQ(std::vector<BYTE>(pOut, pOut + nOut), data);
    ReleasePayloadBuffer(pOut);

    // Overwrites the size at the front of the packed buffer, one less than the real 5000, while
    // the compressed bytes stay intact.
    const int nWrong = 4999;
    std::memcpy(pPacked, &nWrong, sizeof(nWrong));
    EXPECT_FALSE(UncompressSizedBuffer(pPacked, nPacked, &pOut, &nOut));
    // pOut still held the address released above, so a null here shows that the failing call
    // itself clears the output.
    EXPECT_EQ(pOut, nullptr);
    ReleasePayloadBuffer(pPacked);
}

} // namespace docpayloadtest
