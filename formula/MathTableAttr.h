#pragma once
// The records of the vertical-form arithmetic object: one cell of its grid (MATHGRID, stored
// raw), the attribute record (MATHTABLEATTR, 1252 bytes, stored raw) through which the
// property sheet and the creation command exchange attributes with the object, and the check
// that decides which arithmetic expressions the object accepts.

#include <cstddef>

#include "graphics/LineAttr.h"
#include "platform/base/String.h"

// The expression field: 999 bytes of ANSI text and the terminator.
constexpr int kMathExpressionBytes = 1000;
constexpr int kMathFaceNameBytes = 32;
// A cell that holds a column in its row but is never drawn.
constexpr char kMathPlaceholder = '@';
// The largest operand and result the check accepts.
constexpr unsigned long long kMathLargestValue = 4294967167ULL;

// Operation kinds.
constexpr int kMathKindAddition = 0;
constexpr int kMathKindMultiplication = 1;
constexpr int kMathKindSubtraction = 2;
constexpr int kMathKindDivision = 3;
constexpr int kMathKindFactors = 4;
constexpr int kMathKindPairFactors = 5;

// One cell of the grid, 20 bytes raw.
struct MATHGRID {
    int nRow = 0;       // 0 = top row
    int nColumn = 0;    // 0 = rightmost column; columns grow to the left
    int nHeight = 0;    // document units
    int nWidth = 0;
    BYTE chChar = 0;    // a digit, "+", "-", "x", "=", ",", "." or the placeholder
    BYTE bShow = 0;
    BYTE bFrame = 0;
    BYTE byReserved = 0;  // stored and read back, never used
};
static_assert(sizeof(MATHGRID) == 20, "MATHGRID is stored as a 20-byte raw record");

// The show and frame flags of the character classes, in their stored order. The digits pair
// also covers ".", the placeholder and any character of no other class.
struct MathClassFlags {
    BYTE showOperandDigits = 1;
    BYTE showOperandFrame = 1;
    BYTE reserved = 1;
    BYTE showPlusMinusSymbol = 1;
    BYTE showPlusMinusFrame = 0;
    BYTE showTimesSymbol = 1;
    BYTE showTimesFrame = 0;
    BYTE showEqualsSymbol = 1;
    BYTE showEqualsFrame = 0;
};
static_assert(sizeof(MathClassFlags) == 9);

// The attribute record. Sizes in hundredths of a millimetre where named "cell" and "spacing",
// document units in the "new cell" pair.
struct MATHTABLEATTR {
    char expression[kMathExpressionBytes] = {};
    BYTE reserved0[12] = {};
    int showDivisionBar = 1;
    // 1: the bracket layout; 0: the French layout.
    int ordinaryDivision = 1;
    int frenchBlockWidth = 0;
    int rowCount = 0;
    int operandCount = 0;
    int positionX = 0;
    int positionY = 0;
    int fontSize = 110;
    char faceName[kMathFaceNameBytes] = {'A', 'r', 'i', 'a', 'l'};
    LineAttr cellFrameStyle;
    int newCellHeight = 242;
    int newCellWidth = 242;
    int textAlignment = 5;
    MathClassFlags classFlags;
    BYTE reserved1[3] = {};
    LineAttr ruleStyle;
    LineAttr guideStyle;
    BYTE showCells = 0;
    BYTE reserved2[3] = {};
    int cellHeight = 600;
    int cellWidth = 600;
    int cellSpacingX = 200;
    int cellSpacingY = 200;
    int operationKind = kMathKindDivision;
    BYTE divisionBarsOfDifferentLength = 1;
    BYTE trapezoidShortDivision = 1;
    BYTE showCommaSymbol = 1;
    BYTE showCommaFrame = 0;
    int bracketColumn = 0;
    int extraDecimals = 0;
    int extraDecimalsMax = 0;
    int extraDecimalsMin = 0;

    MATHTABLEATTR();
};
// The page of the property sheet edits this record.
using MathTableParams = MATHTABLEATTR;
constexpr int kMathTableAttrSize = 1252;
static_assert(sizeof(MATHTABLEATTR) == kMathTableAttrSize, "MATHTABLEATTR is stored as a 1252-byte raw record");
static_assert(offsetof(MATHTABLEATTR, showDivisionBar) == 1012 && offsetof(MATHTABLEATTR, fontSize) == 1040);
static_assert(offsetof(MATHTABLEATTR, faceName) == 1044 && offsetof(MATHTABLEATTR, cellFrameStyle) == 1076);
static_assert(offsetof(MATHTABLEATTR, newCellHeight) == 1112 && offsetof(MATHTABLEATTR, classFlags) == 1124);
static_assert(offsetof(MATHTABLEATTR, ruleStyle) == 1136 && offsetof(MATHTABLEATTR, guideStyle) == 1172);
static_assert(offsetof(MATHTABLEATTR, showCells) == 1208 && offsetof(MATHTABLEATTR, cellHeight) == 1212);
static_assert(offsetof(MATHTABLEATTR, operationKind) == 1228 && offsetof(MATHTABLEATTR, showCommaFrame) == 1235);
static_assert(offsetof(MATHTABLEATTR, bracketColumn) == 1236 && offsetof(MATHTABLEATTR, extraDecimalsMin) == 1248);

// The three line styles' defaults: width 25, pen flags 2; the guide style is red.
void SetMathTableLineDefaults(LineAttr& cellFrame, LineAttr& rule, LineAttr& guide);

// Copies the text into the record's expression, cut at 999 bytes.
void SetMathTableExpression(MATHTABLEATTR& attr, const char* pszText);
// The record's expression up to its terminator or the end of the field.
CStringA GetMathTableExpression(const MATHTABLEATTR& attr);

// The expression without blanks (and without backspaces, which the check allows).
CStringA RemoveExpressionBlanks(const char* pszText);

// The characters left after removing blanks and decimal points and then the leading zeros.
int CountSignificantDigits(const char* pszText);

// 1 when the record's expression is accepted (message untouched), 0 with the refusal text.
int ValidateMathTableExpression(const MATHTABLEATTR& attr, CString& message);

// ((min(height, width) x 720) / 2540 x 3) / 2, truncating.
int MathTableFontSize(int nCellHeight, int nCellWidth);
