#pragma once
// What the insert-symbol and insert-number exports share with the host engine: the insert
// record the symbol dialog sends, the message id it sends it under, the engine's font
// descriptions and the number styles with their ranges.

#include <cstddef>

#include "platform/base/WinTypes.h"

// The window message registered under "KRVDLG_WM_INSERT_SYMBOL" when the library loads; wParam
// is the address of a KRVDLG_INSERTSYMBOL valid while the message is handled, lParam 0.
extern "C" UINT KRVDLG_WM_INSERT_SYMBOL;

constexpr int kInsertSymbolFaceUnits = 128;

struct KRVDLG_INSERTSYMBOL {
    DWORD dwCode;
    WCHAR szFace[kInsertSymbolFaceUnits];
    int nFlag;  // always 1
};
static_assert(offsetof(KRVDLG_INSERTSYMBOL, szFace) == 4);
static_assert(offsetof(KRVDLG_INSERTSYMBOL, nFlag) == 260);
static_assert(sizeof(KRVDLG_INSERTSYMBOL) == 264);

// A font description of the engine: only its first field, the face name, is read.
struct KRVFONTDESC {
    const WCHAR* pszName;
};
// A description with this flag is listed at the top of the font list as well.
constexpr DWORD kFontDescPreferred = 0x10;

// The number text buffer of KRVGetNumberString and KRVDLGGetInsertNumberFormat.
constexpr int kNumberTextUnits = 256;
