#pragma once
// The installed font list (the faces of the system, sorted by name ignoring case, from which
// the font pickers are filled) and the resolution of any requested face name to one that can
// be used for measuring.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

constexpr WORD kFontKindPrinter = 0x100;   // enumerated on the default printer
constexpr UINT kFallbackFaceStringId = 1266;

struct FONTFACEENTRY {
    CString strName;
    WORD wPitchAndFamily = 0;
    // Font-type bits of the enumeration (1 raster, 2 device, 4 TrueType) and kFontKindPrinter.
    WORD wKindFlags = 0;
};

void ResetFontFaceList();
// Names beginning with '@' (vertical faces) are not listed: 0.
BOOL RegisterFontFace(LPCWSTR pszName, LPCWSTR pszScript, WORD wPitchAndFamily, WORD wKindFlags);
// 1 when listed as a new entry (or refused as "Symbol"), 0 when the name was there already.
BOOL AddFontFace(LPCWSTR pszName, WORD wPitchAndFamily, WORD wKindFlags);
// Under an East Asian UI code page, the faces that have '日' move before the others.
void OrderFontFacesForLanguage(UINT nUICodePage);
void AddListedFacesToCoverage();

using FONTFACEENUMPROC = int (*)(const FONTFACEENTRY* pEntry, WORD wKindFlags, LPARAM lParam);
// Calls pfn for every entry in order until it returns 0; the last result, 0 for an empty list.
int EnumFontFaces(FONTFACEENUMPROC pfn, LPARAM lParam);
int GetFontFaceCount();
const FONTFACEENTRY* GetFontFaceAt(int nIndex);

// The start-up build of the list: every family of the installed fonts (on the default
// printer when nPrinterDpiY is not 0, else on the display), the two math faces' coverage,
// every listed face's coverage, and the order for the UI code page.
void LoadInstalledFontFaces(UINT nUICodePage, int nPrinterDpiY);

// Maps a requested face (in place, room for 32 units) to the face used for it.
void ResolveFontFace(WCHAR* pszFace);
// Empties the substitution cache (the installed list is rebuilt).
void ResetFontFaceSubstitutes();
