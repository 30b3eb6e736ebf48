#pragma once
// The formula tree the formula records' fuzz target and its seed maker share: a text slot
// holding a labelled double arrow, whose upper label holds another arrow, beside a letter on
// either side, and then every member of the bracket, fraction, line and connector families. The
// first byte of a seed picks the form.

#include "platform/base/WinTypes.h"

class CMulTextObj;
class CQLDoc;

constexpr BYTE kFormulaFuzzArchive = 0;
constexpr BYTE kFormulaFuzzStream = 1;
constexpr BYTE kFormulaFuzzPaste = 2;
constexpr int kFormulaFuzzFormCount = 3;

// A new slot of the document; the caller destroys it.
CMulTextObj* NewFormulaFuzzSlot(CQLDoc& doc);
// The slot with the nested arrows and the bracket, fraction, line and connector families typed
// into it.
CMulTextObj* BuildFormulaFuzzTree(CQLDoc& doc);
