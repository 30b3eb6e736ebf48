#pragma once
// The column rules of the columns dialog on a page layout: the even split, the largest column
// count a text width allows, and how a changed width or spacing is spread over the other
// columns and spacings so that together they keep filling the text width. Plain functions of
// the record, apart from the dialog's windows.

struct PAGE_LAYOUT;

// The presets of the columns dialog: none, one, two, three columns, narrow left, narrow right.
constexpr int kColumnPresetNone = 0;
constexpr int kColumnPresetLeft = 4;
constexpr int kColumnPresetRight = 5;

// trunc(t / d) held to 1..45, d being the smallest double above 14300.
int LargestColumnCount(int nTextWidth);
// n columns over the text width t: the first n - 1 get trunc(0.9 t / n) and trunc(0.1 t /
// (n - 1)), the last column the rest and spacing 0. Sets columnCount.
void SplitColumnsEvenly(PAGE_LAYOUT& layout, int n, int nTextWidth);
// A typed width of column k: held at 13 mm at least, then spread; the value the edit shows.
int SetColumnWidth(PAGE_LAYOUT& layout, int k, int nValue, int nTextWidth);
// A typed spacing after column k (no least value), spread.
void SetColumnSpacing(PAGE_LAYOUT& layout, int k, int nValue, int nTextWidth);
// Presets 4 and 5: two unequal columns, the narrow one left or right.
void ApplyUnevenPreset(PAGE_LAYOUT& layout, int nPreset, int nTextWidth);
