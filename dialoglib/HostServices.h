#pragma once
// What the host handed the library at start-up, as the library's dialogs reach it.

#include "dialoglib/HostCallbacks.h"

// The host's formula evaluator; null when none is registered.
EEFUNC KrvDlgEvaluator();
// The pinyin entries as registered (each may be null).
const PinYinInterface& KrvDlgPinYinEntries();
// The same seven slots for their writers: the host's registration and the engine binding.
PinYinInterface& KrvDlgPinYinSlots();

// The board's variables (vectors) through the host's enumerator, with the same arguments;
// nothing when none is registered.
void CallEnumPgVarFunc(void* pBoard, ENUMPGVARITEMFUNC pfnItem, void* pUser);
void CallEnumPgVectorFunc(void* pBoard, ENUMPGVECTORITEMFUNC pfnItem, void* pUser);
