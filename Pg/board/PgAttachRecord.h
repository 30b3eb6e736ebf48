#pragma once
// The attachment record an apparatus keeps of what it hangs on: the attach kind (0 never
// attaches, 1 a connection point, 2 the rod of an iron stand), the attach position, the
// direction in 1/100 degree and, in the last two words, the position along the target as an
// IEEE double.

#include <array>
#include <cstring>

#include "platform/base/WinTypes.h"

using GPAttachRecord = std::array<LONG, 6>;
constexpr UINT kGPAttachRecordSize = 24;
static_assert(sizeof(GPAttachRecord) == kGPAttachRecordSize);

constexpr LONG kGPAttachNone = 0;
constexpr LONG kGPAttachPoint = 1;
constexpr LONG kGPAttachRod = 2;
constexpr int kGPAttachKindWord = 0;
constexpr int kGPAttachXWord = 1;
constexpr int kGPAttachYWord = 2;
constexpr int kGPAttachDirectionWord = 3;
constexpr int kGPAttachPositionWord = 4;

inline double GetAttachPosition(const GPAttachRecord& record)
{
    double d = 0.0;
    std::memcpy(&d, &record[kGPAttachPositionWord], sizeof(d));
    return d;
}

inline void SetAttachPosition(GPAttachRecord& record, double d)
{
    std::memcpy(&record[kGPAttachPositionWord], &d, sizeof(d));
}
