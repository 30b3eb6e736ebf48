#pragma once
// The forms the vertical form's fuzz target picks by its first byte, and the expressions its
// seeds are laid out from (those of the sample deck's slide).

#include "platform/base/WinTypes.h"

constexpr BYTE kMathTableFuzzArchive = 0;
constexpr BYTE kMathTableFuzzStream = 1;
// The journal form: the drawable object's undo fields, then the stream form.
constexpr BYTE kMathTableFuzzUndo = 2;
constexpr int kMathTableFuzzFormCount = 3;
// The undo record kind the journal form is read with.
constexpr int kMathTableFuzzUndoKind = 11;
