#pragma once
// What the e-mail history fuzz target and its seed maker share. An input is a run of values
// for the history key: a type byte (even: text, odd: binary), a 2-byte little-endian count of
// UTF-16 units of the value's name and the units, then a 2-byte count of data bytes and the
// bytes (any length, odd ones included, with or without a terminating NUL). A record cut short
// ends the input.

#include <cstddef>
#include <cstdint>
#include <vector>

// Empties the history key and writes the input's values into it, in order; the size in bytes
// of the longest value written.
size_t WriteEmailHistoryInput(const uint8_t* pData, size_t nSize);

// Sound inputs: histories as the dialog writes them, names over 260 units, values of odd
// lengths and without a terminator.
std::vector<std::vector<uint8_t>> MakeEmailHistorySeeds();
