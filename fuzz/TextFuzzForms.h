#pragma once
// The forms the text reader's fuzz target picks by its first byte.

#include "platform/base/WinTypes.h"

constexpr BYTE kTextFuzzArchive = 0;
constexpr BYTE kTextFuzzStream = 1;
constexpr BYTE kTextFuzzFragment = 2;
constexpr int kTextFuzzFormCount = 3;
