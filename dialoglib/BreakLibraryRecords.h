#pragma once
// The record of the break-character dialog for a host engine, shared with the host.

#include <cstddef>

#include "platform/base/WinTypes.h"

// Break kinds: a page or column break, or a section break of the given kind.
constexpr SHORT kBreakPage = 12;
constexpr SHORT kBreakSection = 14;
constexpr LONG kSectionNextPage = 0;
constexpr LONG kSectionContinuous = 1;
constexpr LONG kSectionOddPage = 2;
constexpr LONG kSectionEvenPage = 3;

struct BREAKCHAR {
    SHORT nBreakKind;
    LONG nSectionKind;
};
static_assert(offsetof(BREAKCHAR, nSectionKind) == 4 && sizeof(BREAKCHAR) == 8);

// The graphics library browser's path buffer, in UTF-16 units with the terminator.
constexpr int kKrvLibraryPathUnits = 260;
// The browser's modes: store the item the host has just written, or choose one.
constexpr int kKrvLibraryStore = 1;
