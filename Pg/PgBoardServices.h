#pragma once
// What the board serves to the program around it beyond its own lists: the enumerators the
// dialog library calls back, the merge of several boards into the first with its undo part,
// and the value reader of the function-variable evaluator.

#include <vector>

#include "dialoglib/HostCallbacks.h"
#include "platform/base/WinTypes.h"

class CDrawableObj;
class CEasyFile;
class CPgCollect;

extern "C" {
// The board's own enumerators, for a board handed over as a plain pointer.
int EnumPgVarCallback(void* pBoard, ENUMPGVARITEMFUNC pfnItem, void* pUser);
int EnumPgVectorCallback(void* pBoard, ENUMPGVECTORITEMFUNC pfnItem, void* pUser);
}

// Every board after the first joins the first and leaves its page. Writes n, the first
// board's id and state 21, then for each board that goes its element count, their ids and its
// state 21, into pFile when there is one. The answer of the page's last invalidate message.
// The caller has taken the boards that go out of the select tool's lists.
LRESULT MergeBoardsIntoFirst(const std::vector<CPgCollect*>& arrBoards, CEasyFile* pFile);

// A board (10000) with exactly one element selected, a stroke animation (10060).
BOOL IsStrokeScriptSelected(const CDrawableObj* pObject);
// A board with some stroke animation; FALSE for any other page object.
BOOL IsBoardWithStrokeScript(const CDrawableObj* pObject);

// The function-variable evaluator reads the board variables' current values.
void BindFunctionVariableValues();
