// Writes, for every seed of a folder, copies with one field of its record set to an extreme:
// each 4-byte field to 0, -1, INT_MIN and INT_MAX, and each 8-byte field to NaN and to huge
// doubles of both signs. The seed's first byte picks its form and is kept. A seed longer than
// the field budget has its fields taken at an even stride, so that a large board costs what a
// small one does. Each copy is named after its seed, field offset and value.
// Usage: MakeFieldSweep <seed folder> <output folder> [fields per seed]

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::int32_t kIntValues[] = {0, -1, std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max()};
const double kDoubleValues[] = {std::numeric_limits<double>::quiet_NaN(), 1e300, -1e300};
constexpr size_t kFormBytes = 1;
constexpr size_t kDefaultFieldsPerSeed = 192;

Bytes ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteAll(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

template <class T>
bool WriteMutant(const std::filesystem::path& folder, const std::string& strSeed, const Bytes& seed, size_t nOffset,
                 int nValue, T value)
{
    if (nOffset + sizeof(T) > seed.size())
        return true;
    Bytes mutant = seed;
    std::memcpy(mutant.data() + nOffset, &value, sizeof(T));
    char szName[64];
    std::snprintf(szName, sizeof(szName), "-%zu-%c%d", nOffset, sizeof(T) == 4 ? 'i' : 'd', nValue);
    return WriteAll(folder / (strSeed + szName), mutant);
}

// Offsets of the record's fields (from the byte after the form byte), at most nFields of them.
std::vector<size_t> FieldOffsets(size_t nSize, size_t nFields)
{
    std::vector<size_t> offsets;
    if (nSize < kFormBytes + 4)
        return offsets;
    const size_t nAll = (nSize - kFormBytes - 4) / 4 + 1;
    const size_t nStride = std::max<size_t>(1, (nAll + nFields - 1) / nFields);
    for (size_t i = 0; i < nAll; i += nStride)
        offsets.push_back(kFormBytes + 4 * i);
    return offsets;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: MakeFieldSweep <seed folder> <output folder> [fields per seed]\n");
        return 2;
    }
    const std::filesystem::path seeds = argv[1], out = argv[2];
    const size_t nFields = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : kDefaultFieldsPerSeed;
    std::filesystem::create_directories(out);
    size_t nWritten = 0;
    for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
        if (!entry.is_regular_file())
            continue;
        const Bytes seed = ReadAll(entry.path());
        const std::string strSeed = entry.path().filename().string();
        for (size_t nOffset : FieldOffsets(seed.size(), std::max<size_t>(nFields, 1))) {
            for (int i = 0; i < static_cast<int>(std::size(kIntValues)); ++i)
                if (!WriteMutant(out, strSeed, seed, nOffset, i, kIntValues[i]))
                    return 1;
            for (int i = 0; i < static_cast<int>(std::size(kDoubleValues)); ++i)
                if (!WriteMutant(out, strSeed, seed, nOffset, i, kDoubleValues[i]))
                    return 1;
            nWritten += std::size(kIntValues) + std::size(kDoubleValues);
        }
    }
    std::printf("MakeFieldSweep: %zu mutants of %s\n", nWritten, seeds.string().c_str());
    return 0;
}
