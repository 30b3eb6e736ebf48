#pragma once
// The clipboard: formats registered by name (numbers from 0xC000, shared with registered
// messages), data in movable global memory or GDI handles, an owner and the one window that
// has it open. The headless host keeps it in the process; CF_TEXT and CF_UNICODETEXT are
// made from one another (through code page 936) when only one was put there.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

BOOL OpenClipboard(HWND hWndNewOwner);
BOOL CloseClipboard();
// Frees the data, tells the previous owner (WM_DESTROYCLIPBOARD) and makes the opener the owner.
BOOL EmptyClipboard();
// The clipboard takes the handle; a null handle is kept as a format to be rendered later.
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT uFormat);
UINT EnumClipboardFormats(UINT uFormat);
int CountClipboardFormats();
UINT RegisterClipboardFormatW(LPCWSTR pszFormat);
inline UINT RegisterClipboardFormat(LPCWSTR p) { return RegisterClipboardFormatW(p); }
int GetClipboardFormatNameW(UINT uFormat, LPWSTR pszFormatName, int cchMaxCount);
inline int GetClipboardFormatName(UINT u, LPWSTR p, int n) { return GetClipboardFormatNameW(u, p, n); }
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
DWORD GetClipboardSequenceNumber();

// Text in and out in one step (open, empty, set, close); FALSE when the clipboard is busy.
BOOL LumoraSetClipboardText(HWND hWndOwner, const CString& strText);
BOOL LumoraGetClipboardText(HWND hWnd, CString& strText);
