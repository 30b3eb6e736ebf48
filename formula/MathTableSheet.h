#pragma once
// The property sheet of the vertical form: the arithmetic page ("全局" in "属性定制") and the
// three line pages of the cell frames, the rules and the grid ("线型"), run over an attribute
// record until the record's expression is accepted or the sheet is cancelled. The pages edit
// the record in place; Cancel puts it back as it was.

#include "formula/MathTableAttr.h"

class CWnd;

class CMathTableSheet {
public:
    // TRUE on OK with an accepted expression; FALSE on Cancel, with the record as it came.
    static BOOL Run(MATHTABLEATTR& attr, CWnd* pParent);
};
