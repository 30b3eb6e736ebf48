#pragma once
// The table slide of the sample deck: a grid of measured angles under a shaded heading row
// that spans every column.

#include "platform/base/WinTypes.h"

class CQLDoc;
class CRichTextObj;

// The slide of the cycle that holds the table.
constexpr int kTableSlide = 10;
constexpr int kSampleTableRows = 4;
constexpr int kSampleTableColumns = 5;

// Puts the table on page nPage of the slides; FALSE when it could not be made.
[[nodiscard]] BOOL AddSampleTable(CQLDoc& doc, CRichTextObj& slides, int nPage);
