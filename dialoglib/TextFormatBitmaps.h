#pragma once
// The font page's underline-kind and over-decoration strips under the library's bitmap ids:
// the program's pictures, carried in the library's bitmap table.

#include <vector>

#include "platform/base/WinTypes.h"

struct BitmapResourceEntry;

constexpr UINT kOrvaneUnderlineKinds = 479;
constexpr UINT kOrvaneOverMarks = 480;

void AppendTextFormatBitmaps(std::vector<BitmapResourceEntry>& arrEntries);
