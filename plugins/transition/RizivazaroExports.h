#pragma once
// The exports of Rizivazaro.dll, the slide transition library: plain C functions that the
// program resolves by name. Every function but SetDLLUIRes and EnumTrans works on a
// TransState that the caller owns.

#include "platform/base/WinTypes.h"
#include "plugins/transition/TransState.h"

#define RIZIVAZARO_API __attribute__((visibility("default")))

// Called for each effect in id order with its display name (valid during the call only);
// returns nonzero to go on.
using TRANSENUMPROC = int (*)(int nEffect, const WCHAR* pszName, void* pUser);

// Results of BeginTrans, DrawTransFrame and EndTrans.
constexpr int kTransOk = 0;
constexpr int kTransBadEffect = 1;   // effect id above the last one
constexpr int kTransNoRoutine = 2;   // the effect has no routine for the call

// The number of effects; ids run from 0 to kTransEffectCount - 1.
constexpr int kTransEffectCount = 59;

extern "C" {

// The module the effect names (strings 1..59) come from; returns the handle given.
RIZIVAZARO_API HMODULE SetDLLUIRes(HMODULE hModule);
// 0 when the callback stopped the listing, else what its last call returned.
RIZIVAZARO_API int EnumTrans(TRANSENUMPROC pfnCallback, void* pUser);
RIZIVAZARO_API int BeginTrans(TransState* pState);
// Sets the current frame from the milliseconds since the transition started; returns 0.
RIZIVAZARO_API int CalcCurrentTransFrame(TransState* pState, double dElapsedMilliseconds);
RIZIVAZARO_API int DrawTransFrame(TransState* pState);
RIZIVAZARO_API int EndTrans(TransState* pState);

}  // extern "C"
