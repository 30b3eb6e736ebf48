// The render's deflater: zlib inflates what it writes back to the very bytes given, band after
// band, for runs of every length about the match limits, runs that go on into the next band,
// bytes that do not compress (stored blocks) and counts skewed enough that a plain Huffman code
// would be deeper than deflate allows.
#include "program/RunDeflater.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <zlib.h>

namespace run_deflater_test {

using Bands = std::vector<std::vector<BYTE>>;

std::vector<BYTE> Inflate(const std::vector<BYTE>& stream, size_t nExpected)
{
    std::vector<BYTE> out(nExpected + 64);
    uLongf nOut = static_cast<uLongf>(out.size());
    if (::uncompress(out.data(), &nOut, stream.data(), static_cast<uLong>(stream.size())) != Z_OK)
        return {};
    out.resize(nOut);
    return out;
}

std::vector<BYTE> Runs(std::initializer_list<size_t> lengths)
{
    std::vector<BYTE> bytes;
    BYTE byValue = 7;
    for (const size_t n : lengths) {
        bytes.insert(bytes.end(), n, byValue);
        byValue = static_cast<BYTE>(byValue * 31 + 1);
    }
    return bytes;
}

std::vector<BYTE> Noise(size_t nSize)
{
    std::vector<BYTE> bytes(nSize);
    uint32_t nState = 99;
    for (BYTE& b : bytes) {
        nState = nState * 1664525u + 1013904223u;
        b = static_cast<BYTE>(nState >> 24);
    }
    return bytes;
}

// Byte i appears as often as the i-th Fibonacci number: a Huffman code of them is 24 deep.
std::vector<BYTE> Skewed()
{
    std::vector<BYTE> bytes;
    uint32_t a = 1;
    uint32_t b = 1;
    for (BYTE i = 0; i < 25; ++i) {
        for (uint32_t n = 0; n < a; ++n)
            bytes.push_back(static_cast<BYTE>(i * 2 + (n & 1)));  // never four alike in a row
        const uint32_t c = a + b;
        a = b;
        b = c;
    }
    return bytes;
}

struct Case {
    const char* pszName;
    Bands bands;
};

TEST(RunDeflater, ZlibInflatesEveryStreamBackToItsBytes)
{
    const Case arrCases[] = {
        {"one byte", {{42}}},
        {"runs about the match limits", {Runs({1, 2, 3, 4, 5, 6, 257, 258, 259, 260, 261, 262, 516, 517, 1000})}},
        {"a run that goes on into the next bands", {Runs({10, 300}), Runs({400}), Runs({3, 2})}},
        {"noise, stored", {Noise(70000), Noise(100)}},
        {"skewed counts", {Skewed()}},
        {"an empty band between others", {Runs({20}), {}, Noise(50)}},
    };
    for (const Case& c : arrCases) {
        SCOPED_TRACE(c.pszName);
        std::vector<BYTE> expected;
        std::vector<BYTE> stream = {0xAB};  // the stream starts after what out holds
        CRunDeflater deflater;
        deflater.Begin(stream);
        for (const std::vector<BYTE>& band : c.bands) {
            deflater.AddBand(band.data(), band.size());
            expected.insert(expected.end(), band.begin(), band.end());
        }
        deflater.Finish();
        ASSERT_EQ(stream.front(), 0xAB);
        stream.erase(stream.begin());
        EXPECT_EQ(Inflate(stream, expected.size()), expected);
        if (std::string(c.pszName).rfind("runs", 0) == 0) {
            EXPECT_LT(stream.size(), expected.size() / 20) << "runs are matches";
        }
    }
}

// Runs of random lengths between random bytes, in bands of random sizes, drawn from a few byte
// values or from all of them: the codes' lengths and the header's repeats vary from stream to
// stream.
TEST(RunDeflater, MixedRunsAndBytesComeBackWhole)
{
    uint32_t nState = 7;
    const auto next = [&](uint32_t nBelow) {
        nState = nState * 1664525u + 1013904223u;
        return (nState >> 8) % nBelow;
    };
    for (int nStream = 0; nStream < 24; ++nStream) {
        const uint32_t nValues = nStream % 3 == 0 ? 256 : 3 + nStream;
        std::vector<BYTE> expected;
        std::vector<BYTE> stream;
        CRunDeflater deflater;
        deflater.Begin(stream);
        for (int nBand = 0; nBand < 6; ++nBand) {
            std::vector<BYTE> band;
            const size_t nSize = next(9000);
            while (band.size() < nSize) {
                const BYTE byValue = static_cast<BYTE>(next(nValues));
                band.insert(band.end(), next(4) == 0 ? next(700) + 1 : 1, byValue);
            }
            deflater.AddBand(band.data(), band.size());
            expected.insert(expected.end(), band.begin(), band.end());
        }
        deflater.Finish();
        EXPECT_EQ(Inflate(stream, expected.size()), expected) << "stream " << nStream;
    }
}

TEST(RunDeflater, AKeptDeflaterStartsEachStreamAfresh)
{
    CRunDeflater deflater;
    std::vector<BYTE> first;
    const std::vector<BYTE> runs = Runs({50, 60});
    deflater.Begin(first);
    deflater.AddBand(runs.data(), runs.size());
    deflater.Finish();
    // The second stream begins with the byte the first ended on: no match may reach back to it.
    std::vector<BYTE> second;
    const std::vector<BYTE> same(10, runs.back());
    deflater.Begin(second);
    deflater.AddBand(same.data(), same.size());
    deflater.Finish();
    EXPECT_EQ(Inflate(second, same.size()), same);
}

} // namespace run_deflater_test
