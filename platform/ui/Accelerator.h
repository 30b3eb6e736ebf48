#pragma once
// Accelerator tables: key combinations that become commands before the focus window sees
// the key. A table is made from ACCEL entries (6 bytes each), copied out, or loaded by id
// from the tables the program registers.

#include <cstddef>

#include "platform/base/WinTypes.h"
#include "platform/ui/WinMessages.h"

HACCEL CreateAcceleratorTableW(const ACCEL* pAccel, int cAccel);
inline HACCEL CreateAcceleratorTable(const ACCEL* p, int n) { return CreateAcceleratorTableW(p, n); }
BOOL DestroyAcceleratorTable(HACCEL hAccel);
// The number of entries; with a buffer, copies up to cAccelEntries of them.
int CopyAcceleratorTableW(HACCEL hAccelSrc, ACCEL* pAccelDst, int cAccelEntries);
inline int CopyAcceleratorTable(HACCEL h, ACCEL* p, int n) { return CopyAcceleratorTableW(h, p, n); }
// A key message that matches an entry sends WM_COMMAND (high word 1) to hWnd; TRUE then.
int TranslateAcceleratorW(HWND hWnd, HACCEL hAccTable, const MSG* pMsg);
inline int TranslateAccelerator(HWND h, HACCEL a, const MSG* m) { return TranslateAcceleratorW(h, a, m); }
void LumoraRegisterAcceleratorTable(UINT nID, const ACCEL* pAccel, size_t nCount);
HACCEL LoadAcceleratorsW(HINSTANCE hInstance, LPCWSTR pszTableName);
inline HACCEL LoadAccelerators(HINSTANCE h, LPCWSTR p) { return LoadAcceleratorsW(h, p); }
