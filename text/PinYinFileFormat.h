#pragma once
// The byte form of the pinyin dictionary file, shared by the program and the tool that builds
// the installed file: a 4-byte little-endian count (its low 16 bits used), then per entry the
// character (2 bytes, scrambled), the length n of the pinyin (1 byte, plain) and n pinyin
// units (2 bytes each, scrambled). Scrambling is an exclusive or of each unit with the key of
// the entry's index; applying it twice gives the unit back.

#include <cstdint>

namespace pinyin_file {

constexpr std::uint16_t kScrambleMask = 0x6B2D;
// The index enters the key through this odd factor, so that neighbouring entries differ.
constexpr std::uint16_t kIndexFactor = 0x9E37;

constexpr std::uint16_t KeyOfIndex(std::uint32_t nIndex)
{
    return static_cast<std::uint16_t>(kScrambleMask ^ static_cast<std::uint16_t>(nIndex * kIndexFactor));
}

constexpr std::uint16_t Scramble(std::uint16_t nUnit, std::uint32_t nIndex)
{
    return static_cast<std::uint16_t>(nUnit ^ KeyOfIndex(nIndex));
}

constexpr int kCountBytes = 4;
constexpr int kMaxPinYinUnits = 10;
constexpr int kMaxFileEntries = 30000;

} // namespace pinyin_file
