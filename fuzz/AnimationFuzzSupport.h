#pragma once
// What the animation fuzz target and its seed maker share. An input is a selector byte and a
// body: selector 0 reads the body as an animation item record; selector 1 takes the next byte
// for an effect index and reads the rest as the preset motion paths file.

#include <cstdint>
#include <vector>

constexpr uint8_t kAnimationFuzzBuild = 0;
constexpr uint8_t kAnimationFuzzPreset = 1;

// An effect index 2..65 from any byte.
inline int PresetEffectFromByte(uint8_t by)
{
    return 2 + by % 64;
}

// The seeds: saved item records of each kind of effect and small preset files.
std::vector<std::vector<uint8_t>> MakeAnimationSeeds();
