#pragma once
// A slide layout as the layout library hands it to the program: up to five placeholders,
// each a kind and a rectangle in 1/10000 of the slide (x of the width, y of the height).
// Filled by Morvath.dll, owned by the caller; it holds no pointer, so its form is the same
// on both sides of every build.

#include <cstdint>

struct LayoutPlaceholder {
    std::int32_t kind;  // kPlaceholder... kind; 0 carries no rectangle
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};
static_assert(sizeof(LayoutPlaceholder) == 20);

constexpr int kLayoutMaxPlaceholders = 5;

struct LayoutDef {
    std::int32_t count;  // valid entries, 0 to 5
    LayoutPlaceholder placeholders[kLayoutMaxPlaceholders];
};
static_assert(sizeof(LayoutDef) == 104, "LayoutDef crosses libraries: keep its layout");

// Placeholder kinds of the layouts.
constexpr std::int32_t kPlaceholderNone = 0;
constexpr std::int32_t kPlaceholderTitle = 1;
constexpr std::int32_t kPlaceholderVerticalTitle = 2;
constexpr std::int32_t kPlaceholderBody = 3;
constexpr std::int32_t kPlaceholderVerticalBody = 4;
constexpr std::int32_t kPlaceholderTable = 11;
constexpr std::int32_t kPlaceholderExtendedGraphic = 13;
constexpr std::int32_t kPlaceholderMedia = 14;
constexpr std::int32_t kPlaceholderChart = 15;
constexpr std::int32_t kPlaceholderClipArt = 16;
constexpr std::int32_t kPlaceholderDiagram = 17;
constexpr std::int32_t kPlaceholderSubtitle = 18;
constexpr std::int32_t kPlaceholderContent = 128;
