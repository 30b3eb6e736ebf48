// Writes mutants of a deck as a user could meet them after a damaged copy, a cut download or a
// failing disk: bytes flipped, the file cut short, a field set to 0, -1, 0x7fffffff or a huge
// count, two blocks swapped. Each mutant comes from its number alone, so that a finding can be
// made again. Half of the cut files get a header that states their new length, so that the
// reader goes past the header check into the body.
// Usage: MakeDeckMutants <deck> <folder> <count> [first number]

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "framework/DocFile.h"

namespace {

using Bytes = std::vector<unsigned char>;

enum class Mutation { FlipBytes, Truncate, FieldValue, SwapBlocks, Count };

const std::uint32_t kFieldValues[] = {0, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x40000000u, 0x00FFFFFFu, 0x80000000u};

// Somewhere in the body mostly: the header's own checks are the first thing any reader meets.
size_t PickOffset(std::mt19937& random, size_t nSize)
{
    if (nSize <= kDocHeaderSize || random() % 8 == 0)
        return random() % nSize;
    return kDocHeaderSize + random() % (nSize - kDocHeaderSize);
}

void FlipBytes(std::mt19937& random, Bytes& bytes)
{
    const int nFlips = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < nFlips; ++i)
        bytes[PickOffset(random, bytes.size())] ^= static_cast<unsigned char>(1u << (random() % 8));
}

void Truncate(std::mt19937& random, Bytes& bytes)
{
    bytes.resize(random() % bytes.size());
    // A header that states the cut length lets the body's readers meet the missing end.
    if (bytes.size() >= kDocHeaderSize && random() % 2 == 0) {
        DOCFILEHEADER header;
        std::memcpy(&header, bytes.data(), kDocHeaderSize);
        (void)header.UpdateChecksums(static_cast<UINT>(bytes.size()));
        std::memcpy(bytes.data(), &header, kDocHeaderSize);
    }
}

void SetField(std::mt19937& random, Bytes& bytes)
{
    if (bytes.size() < 4)
        return;
    const std::uint32_t nValue = kFieldValues[random() % std::size(kFieldValues)];
    size_t nAt = PickOffset(random, bytes.size() - 3);
    if (random() % 2 == 0)
        nAt &= ~size_t(3);
    const int nWidth = random() % 3 == 0 ? 2 : 4;
    std::memcpy(bytes.data() + nAt, &nValue, static_cast<size_t>(nWidth));
}

void SwapBlocks(std::mt19937& random, Bytes& bytes)
{
    const size_t nLength = 1 + random() % std::max<size_t>(1, std::min<size_t>(bytes.size() / 4, 4096));
    if (bytes.size() < 2 * nLength)
        return;
    const size_t a = PickOffset(random, bytes.size() - nLength + 1) % (bytes.size() - nLength + 1);
    const size_t b = PickOffset(random, bytes.size() - nLength + 1) % (bytes.size() - nLength + 1);
    if (a + nLength <= b || b + nLength <= a)
        std::swap_ranges(bytes.begin() + static_cast<std::ptrdiff_t>(a),
                         bytes.begin() + static_cast<std::ptrdiff_t>(a + nLength),
                         bytes.begin() + static_cast<std::ptrdiff_t>(b));
}

Bytes MakeMutant(const Bytes& deck, unsigned nNumber)
{
    std::mt19937 random(nNumber * 2654435761u + 17);
    Bytes bytes = deck;
    const int nSteps = 1 + static_cast<int>(random() % 3);
    for (int i = 0; i < nSteps && !bytes.empty(); ++i) {
        switch (static_cast<Mutation>(random() % static_cast<unsigned>(Mutation::Count))) {
        case Mutation::FlipBytes: FlipBytes(random, bytes); break;
        case Mutation::Truncate: Truncate(random, bytes); break;
        case Mutation::FieldValue: SetField(random, bytes); break;
        default: SwapBlocks(random, bytes); break;
        }
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: MakeDeckMutants <deck> <folder> <count> [first number]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const Bytes deck((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (deck.size() < kDocHeaderSize) {
        std::fprintf(stderr, "MakeDeckMutants: %s is no deck\n", argv[1]);
        return 1;
    }
    const unsigned nCount = static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10));
    const unsigned nFirst = argc == 5 ? static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10)) : 0;
    for (unsigned n = nFirst; n < nFirst + nCount; ++n) {
        const Bytes bytes = MakeMutant(deck, n);
        const std::string strPath = std::string(argv[2]) + "/mutant-" + std::to_string(n) + ".lmd";
        std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "MakeDeckMutants: cannot write %s\n", strPath.c_str());
            return 1;
        }
    }
    return 0;
}
