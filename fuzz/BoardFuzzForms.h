#pragma once
// The forms the geometry board's fuzz target picks by its first byte: the document stream
// record, the copy record, the journal's state record, an old function graph (28000) and
// the undo record of a board change (kind 11), and the document stream record of a file whose
// variables are of the older class version (783), the same of a file whose ellipses are of the
// class version without the second line style (0x300), and a board read from its stream with an
// undo record of its elements restored on it (kinds 9, 10 and 11; see kBoardFuzzUndoKinds).

#include "platform/base/WinTypes.h"

constexpr BYTE kBoardFuzzStream = 0;
constexpr BYTE kBoardFuzzCopy = 1;
constexpr BYTE kBoardFuzzState = 2;
constexpr BYTE kBoardFuzzLegacy = 3;
constexpr BYTE kBoardFuzzUndo = 4;
constexpr BYTE kBoardFuzzOldVariables = 5;
// After the form byte: a byte picking the undo kind, the stream's length (int32), the board's
// stream (none: the board stays empty), then the undo record.
constexpr BYTE kBoardFuzzLoadedUndo = 6;
// Form 7 is kept for the loaded-redo form.
constexpr BYTE kBoardFuzzOldEllipses = 8;
constexpr int kBoardFuzzFormCount = 9;
constexpr int kBoardFuzzUndoKinds[] = {9, 10, 11};
// The class and version the older variable records are read under.
constexpr WORD kBoardFuzzVariableClass = 10800;
constexpr DWORD kBoardFuzzOldVariableVersion = 783;
// The ellipse family and the version its records are read under without the second line style.
constexpr WORD kBoardFuzzEllipseClass = 10500;
constexpr WORD kBoardFuzzBoardClass = 10000;
constexpr DWORD kBoardFuzzOldEllipseVersion = 0x300;
