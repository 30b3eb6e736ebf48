#pragma once
// The table border page as the library's table dialogs show it: the program's page, which
// starts from the record it is given at the preset that record shows (none, box, all or
// custom) with the top border's line as the current line, where the program's page always
// starts at custom. It carries the current line's controls under the library's own ids.

#include "table/TableAttribBorderPage.h"

constexpr UINT kKrvBorderPageTemplate = 445;
constexpr TableBorderLineIds kKrvBorderLineIds{1219, 1220, 1222, 1223};

class CKrvTableBorderPage : public CTableAttribBorderPage {
public:
    CKrvTableBorderPage();

    // The record, and the preset and current line derived from it.
    void SetBorderRecordWithPreset(const TABLEBORDERRECORD& record);
};

// The preset a record shows.
int DerivedBorderPreset(const TABLEBORDERRECORD& record);
