#pragma once
// The default formula style: eleven records that say how typed formula text is formatted,
// one per class of character (English, Chinese, symbols, digits, Greek letters, variables,
// functions, operators, decimal point, punctuation). The table is program-wide and kept in
// the application profile; only the switch that applies it is the document's.

#include <cstdint>

#include "platform/base/WinTypes.h"

struct EquationStyleRecord {
    int32_t nKind;
    int32_t bAuto;
    char16_t szFace[32];   // empty: the current face stays
    int32_t bBold;
    int32_t bItalic;
};
static_assert(sizeof(EquationStyleRecord) == 80, "style records are stored as 80 bytes");

constexpr int kEquationStyleCount = 11;
constexpr UINT kEquationStyleBytes = kEquationStyleCount * sizeof(EquationStyleRecord);

// Kinds 5 to 14 give rows 1 to 10, every other kind row 0.
int EquationStyleRowOfKind(int nKind);
EquationStyleRecord* GetEquationStyleRow(int nRow);
BOOL IsEquationStyleAuto(int nKind);
EquationStyleRecord* GetEquationStyleTable();
// The built-in table for the code page of the user interface.
void FillBuiltInEquationStyle(EquationStyleRecord* pTable, UINT nCodePage);
// The profile's "DefEquStyle" replaces the table only when it is exactly 880 bytes; TRUE when
// it did.
BOOL LoadDefaultEquationStyle();
BOOL SaveDefaultEquationStyle();
BOOL RestoreDefaultEquationStyle();
// Makes the table the one math styling reads.
void InstallEquationStyleTable();
