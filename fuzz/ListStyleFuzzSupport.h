#pragma once
// What the list-style fuzz target and its seed maker share. An input is a run of records, each
// one profile value of the user list styles:
//   a kind byte (even: an integer, odd: a text), a style byte (0xFF: the "List" section itself,
//   else style % 10), a level byte (>= 9: the style's own section, else the level's), an entry
//   byte (an index into the entries of that section), then for an integer 4 bytes
//   little-endian, for a text a 2-byte count of UTF-16 units and the units.
// The values go into volatile sections of a profile of their own, so a run writes nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

class CWinApp;

constexpr int kListStyleFuzzStyles = 10;
constexpr uint8_t kListStyleFuzzRoot = 0xFF;

// The application whose profile the readers use; made on first use and kept for the run.
CWinApp& ListStyleFuzzApp();
// Makes the profile's "List" sections, empty, once for the run; false when they cannot be made.
bool PrepareListStyleProfile();
// The values one input put into the profile: the run's sections hold them until the input
// ends, when they are deleted again, so that every input reads the empty sections and its own
// values only, and leaves the profile as it found it.
class CListStyleInput {
public:
    // Writes the records of an input into the profile; a record cut short ends the input.
    CListStyleInput(const uint8_t* pData, size_t nSize);
    ~CListStyleInput();
    CListStyleInput(const CListStyleInput&) = delete;
    CListStyleInput& operator=(const CListStyleInput&) = delete;

private:
    struct Written;
    std::vector<Written> m_arrWritten;
};

// Sound inputs: stored styles as the program writes them, long texts and absurd numbers.
std::vector<std::vector<uint8_t>> MakeListStyleSeeds();
