#pragma once
// Which block of the preset file each preset motion path (effect index 2..65) takes. The
// program and the generator of the preset file both read this one table.

constexpr int kFirstPresetEffect = 2;
constexpr int kLastPresetEffect = 65;
constexpr int kPresetCount = kLastPresetEffect - kFirstPresetEffect + 1;

// Entry e - 2 is the preset id of effect index e.
constexpr int kPresetIdOfEffect[kPresetCount] = {
    1, 3, 5, 7, 9, 11, 13, 15, 17,                                        //  2..10
    2, 4, 6, 8, 10, 12, 14, 16, 18,                                       // 11..19
    19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,                       // 20..31
    33, 37, 43, 31, 34, 39, 45, 32, 36, 40, 42, 38, 44, 41, 46, 47, 48, 35, // 32..49
    49, 51, 53, 55, 57, 59, 61, 63,                                       // 50..57
    50, 52, 54, 56, 58, 60, 62, 64,                                       // 58..65
};

// The preset id of an effect index, 0 outside 2..65.
constexpr int PresetIdOfEffect(int nEffectIndex)
{
    if (nEffectIndex < kFirstPresetEffect || nEffectIndex > kLastPresetEffect)
        return 0;
    return kPresetIdOfEffect[nEffectIndex - kFirstPresetEffect];
}
