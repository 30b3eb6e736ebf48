#pragma once
// The host services the dialog library is handed at start-up, as both sides see them: the
// formula evaluator, the enumerators of a geometry board's variables and vectors, and the
// seven functions over the pinyin dictionary. Plain C function pointers, so that the table
// crosses between the program and the library unchanged.

#include <cstddef>

#include "platform/base/WinTypes.h"

class CString;
struct FUNCVARPARAM;
struct PGVARPARAM;

// One variable as the variable enumerator hands it to the library: its current value, its
// element handle (null for a constant value), its unit byte and its flag byte.
struct PGVARPARAM {
    double dValue = 0.0;
    void* pVariable = nullptr;
    BYTE byUnit = 0;
    BYTE byFlags = 0;
    BYTE reserved[2] = {};
};
static_assert(offsetof(PGVARPARAM, pVariable) == 8 && offsetof(PGVARPARAM, byUnit) == 16);
static_assert(offsetof(PGVARPARAM, byFlags) == 17 && sizeof(PGVARPARAM) == 24);

// The user record the library passes to the variable enumerator: the list it fills, the array
// that takes a copy of each variable's record, then the element being edited (null: every
// variable is offered). Three pointer-sized words.
struct PGVARENUMUSER {
    void* pList = nullptr;
    PGVARPARAM* pListed = nullptr;
    void* pCurrent = nullptr;
};
static_assert(offsetof(PGVARENUMUSER, pListed) == 8 && offsetof(PGVARENUMUSER, pCurrent) == 16);

extern "C" {

using EEFUNC = void (*)(FUNCVARPARAM* pParam);

// Called once per variable; 0 stops the enumeration.
using ENUMPGVARITEMFUNC = int (*)(const PGVARPARAM* pInfo, const CString* pName, void* pUser);
using ENUMPGVARFUNC = int (*)(void* pBoard, ENUMPGVARITEMFUNC pfnItem, void* pUser);
using ENUMPGVECTORITEMFUNC = int (*)(void* hVector, const CString* pName, void* pUser);
using ENUMPGVECTORFUNC = int (*)(void* pBoard, ENUMPGVECTORITEMFUNC pfnItem, void* pUser);

// The pinyin dictionary, entries numbered in ascending character order. The program keeps one
// static table of its dictionary functions (GetPinYinInterface); the library copies the seven
// pointers.
struct PinYinInterface {
    int (*pfnGetItemCount)();
    int (*pfnIsChineseWord)(int nCode);
    int (*pfnInsertItem)(WCHAR ch, const WCHAR* pszPinYin);
    int (*pfnModifItem)(int nIndex, WCHAR ch, const WCHAR* pszPinYin);
    // Nothing is answered: the library uses no result of a deletion.
    void (*pfnDeleteItem)(int nIndex);
    int (*pfnFindPinYinByWord)(WCHAR ch, int* pnCount);
    int (*pfnGetItemData)(int nIndex, WCHAR* pch, WCHAR* pszPinYin, int nLength);
};
static_assert(sizeof(PinYinInterface) == 7 * sizeof(void*));

using SETEEFUNC = void (*)(EEFUNC pfnEvaluator);
using SETENUMPGVARFUNC = int (*)(ENUMPGVARFUNC pfnEnumerator);
using SETENUMPGVECTORFUNC = int (*)(ENUMPGVECTORFUNC pfnEnumerator);
using SETPINYININTERFACE = int (*)(const PinYinInterface* pInterface);

} // extern "C"
