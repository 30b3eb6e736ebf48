#pragma once
// The forms the text and note readers' fuzz targets pick by their first byte; a note has only
// the first two.

#include "platform/base/WinTypes.h"

constexpr BYTE kTextFuzzArchive = 0;
constexpr BYTE kTextFuzzStream = 1;
constexpr BYTE kTextFuzzFragment = 2;
constexpr int kTextFuzzFormCount = 3;
