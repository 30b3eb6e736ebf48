#pragma once
// The property sheet of the vertical form: the arithmetic page ("全局" in "属性定制") and the
// three line pages of the cell frames, the rules and the grid ("线型"), run over an attribute
// record until the record's expression is accepted or the sheet is cancelled. The pages edit
// the record in place; Cancel puts it back as it was.

#include <functional>

#include "formula/MathTableAttr.h"
#include "platform/base/String.h"

class CWnd;

// The sheet's texts and template ids: the program's own, or a library's.
struct MathTableSheetIds {
    UINT nGlobalTemplate;
    UINT nGlobalCaption;
    UINT nGlobalGroup;
    UINT nLineTemplate;
    UINT arrLineCaptions[3];  // cell frames, rules, grid
    UINT nLinesGroup;
};

// TRUE when the record's expression is accepted; else FALSE with the message to show.
using MathTableValidator = std::function<BOOL(MATHTABLEATTR& attr, CString& strMessage)>;

class CMathTableSheet {
public:
    // TRUE on OK with an accepted expression; FALSE on Cancel, with the record as it came.
    static BOOL Run(MATHTABLEATTR& attr, CWnd* pParent);
    // The same with other texts and another judge of the expression.
    static BOOL Run(MATHTABLEATTR& attr, CWnd* pParent, const MathTableSheetIds& ids, const MathTableValidator& validator);
};
