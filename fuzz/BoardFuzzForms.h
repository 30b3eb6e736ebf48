#pragma once
// The forms the geometry board's fuzz target picks by its first byte: the document stream
// record, the copy record, the journal's state record, an old function graph (28000) and
// the undo record of a board change (kind 11), and the document stream record of a file whose
// variables are of the older class version (783), the same of a file whose ellipses are of the
// class version without the second line style (0x300), a board read from its stream with an
// undo record of its elements restored on it (kinds 9, 10 and 11, and the board's parts of a
// construction from the selection: the merge 21 and the elements added 13; see
// kBoardFuzzUndoKinds), or
// with a redo record (kinds 9 and 11; see kBoardFuzzRedoKinds), the document stream record
// of a file written before the labels' current record, and the copy record of an older library
// item whose pictures bring their files inline, one analytic label's record, and the document
// stream record of a file whose circuit pieces carry no wire style, and the same of a file whose
// rulers are of the class version without the label colour; 14, whose
// thermometers carry no scale line.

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
// The same with a redo record in place of the undo record.
constexpr BYTE kBoardFuzzLoadedRedo = 7;
// The document stream record of a file written before the labels' current record: every mark
// reads its label record in one of the older forms (8-bit texts, or UTF-16 ones flagged in the
// font's weight).
constexpr BYTE kBoardFuzzOldLabels = 8;
constexpr BYTE kBoardFuzzOldEllipses = 9;
// The copy record read as a library item of an older format, whose pictures carry their files
// inline (the extension, an int32 length and the bytes).
constexpr BYTE kBoardFuzzInlinePictures = 10;
// The library item format version the inline pictures are read under.
constexpr int kBoardFuzzInlinePictureVersion = 800;
// The stream record of one analytic label (type 25030), its texts in the wide form or the
// 8-bit one, read into a label of the board; one that loads joins the board.
constexpr BYTE kBoardFuzzAnalyticLabel = 11;
// The document stream record of a file whose circuit connection pieces are of the class version
// without the wire style (0x300).
constexpr BYTE kBoardFuzzOldCircuits = 12;
// The document stream record of a file whose rulers are of the class version without the label
// colour (0x300).
constexpr BYTE kBoardFuzzOldRulers = 13;
// The document stream record of a file whose glass rods and thermometers are of the class
// version without the scale line (0x300).
constexpr BYTE kBoardFuzzOldWands = 14;
constexpr int kBoardFuzzFormCount = 15;
// New kinds go at the end, so that a seed's index keeps its kind.
constexpr int kBoardFuzzUndoKinds[] = {9, 10, 11, 13, 21};
constexpr int kBoardFuzzRedoKinds[] = {9, 11};
// The class and version the older variable records are read under.
constexpr WORD kBoardFuzzVariableClass = 10800;
constexpr DWORD kBoardFuzzOldVariableVersion = 783;
// The file version the older label records are read under.
constexpr DWORD kBoardFuzzOldLabelFileVersion = 0x08070000;
// The ellipse family and the version its records are read under without the second line style.
constexpr WORD kBoardFuzzEllipseClass = 10500;
constexpr WORD kBoardFuzzBoardClass = 10000;
constexpr DWORD kBoardFuzzOldEllipseVersion = 0x300;
constexpr WORD kBoardFuzzCircuitClass = 13115;
constexpr DWORD kBoardFuzzOldCircuitVersion = 0x300;
constexpr WORD kBoardFuzzRulerClass = 13015;
constexpr DWORD kBoardFuzzOldRulerVersion = 0x300;
constexpr WORD kBoardFuzzWandClass = 17020;
constexpr DWORD kBoardFuzzOldWandVersion = 0x300;
