#pragma once
// The exports of Morvath.dll, the slide layout library: plain C functions that the program
// resolves by name.

#include "platform/gdi/GdiTypes.h"
#include "plugins/layouts/LayoutDef.h"

#define MORVATH_API __attribute__((visibility("default")))

// Called for each group heading (pDef null, bGroup 1; the result is ignored) and each listed
// layout (bGroup 0; 0 ends the group). The name lives during the call only.
using MORVATHENUMPROC = int (*)(const LayoutDef* pDef, int bGroup, int nId, const WCHAR* pszName, void* pUser);

extern "C" {

MORVATH_API const WCHAR* GetDLLName();
// Writes 1, 1, 1; returns pnMajor.
MORVATH_API int* GetDLLVersion(int* pnMajor, int* pnMinor, int* pnBuild);
// The module names, symbol bitmaps and the scheme font face come from; returns the handle.
MORVATH_API HMODULE SetDLLUIRes(HMODULE hModule);
MORVATH_API void EnumMorvath(MORVATHENUMPROC pfnCallback, void* pUser);
// 1 with count and entries filled with the exact geometry; 0, writing nothing, for an id
// that is no layout.
MORVATH_API int GetMorvath(LayoutDef* pDef, int nId);
MORVATH_API int DrawMorvathPreview(HDC hDC, const RECT* prc, const LayoutDef* pDef);
MORVATH_API int DrawMorvathPreviewByIndex(HDC hDC, const RECT* prc, int nId);
// pColors: 8 COLORREF values, background, text and lines, shadow, title, fill, three accents.
MORVATH_API int DrawColorScheme(HDC hDC, const RECT* prc, const COLORREF* pColors);

}  // extern "C"
