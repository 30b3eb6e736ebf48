#pragma once
// The host evaluation routine that the dialog library's function-variable page
// calls (through SetEEFunc) to compile and evaluate its formula.

struct FUNCVARPARAM;
class CPgVarIF;

// Fills the record's ok flag, text, error offset and result from its formula,
// variable count, precision code and values.
void EvaluateFunctionVariable(FUNCVARPARAM* pParam);

// The current value of a geometry variable. The plane geometry sets the reader
// when it starts; until then a variable object's fixed value is used.
using PFNFUNCVARVALUE = double (*)(const CPgVarIF* pVariable);
void SetFunctionVariableValueReader(PFNFUNCVARVALUE pfnReader);
