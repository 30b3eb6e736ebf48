#pragma once
// The two language ids of the process (the system's default and the UI language the language
// libraries were loaded for), what follows from them (code page, character set, default face),
// and the language resource libraries handed to the program's libraries. Every language
// library is taken from the "Language" folder of the program folder, never from the current
// folder.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CMessageLibrary;
class CWinAppProfile;

constexpr LANGID kDefaultLanguageId = 1033;
constexpr LANGID kProgramLanguageId = 2052;

void SetSystemLanguage(LANGID wLanguage);
LANGID GetSystemLanguage();
LANGID GetUILanguage();

UINT GetUICodePage();
UINT GetSystemCodePage();
// Only the low byte of the result is meaningful.
UINT CodePageToCharset(UINT nCodePage);
BOOL IsEastAsianCodePage(UINT nCodePage);
CString GetDefaultFontFace(UINT nCharset);

// The handles of the loaded "Language\LMRST%d.dll", "LMRSL%d.dll" and "LMRCA%d.dll".
HMODULE* GetTransitionResourceModule();
HMODULE* GetLayoutResourceModule();
HMODULE* GetAnimationResourceModule();

// ".\Language\LMR%d.dll" with the UI language; the file is not looked at. Always 1.
int GetMainLanguageLibraryPath(CString& strPath);

// Loads the four language libraries of a language and hands each to its library. A file that
// does not load is skipped without a message and keeps the earlier handle of its row. The UI
// language becomes wLanguage.
void LoadUiLanguageLibraries(LANGID wLanguage);
void LoadUiLanguageLibraries(LANGID wLanguage, CMessageLibrary* pMessageLibrary);

// The main language library of the UI language: when it loads, it becomes the program's
// resource module. Its path reads as relative, but it is taken from the program folder.
// Returns the module, or null when the program's own resources stay in effect.
HMODULE LoadMainLanguageLibrary();

// Start-up: records the system's language, takes the UI language from "UI\Settings" /
// "UILang" (the system's, written there, when none is stored), loads its language libraries
// and the main language library. CQLApp's start-up calls this as its language step.
void InitUiLanguage(CWinAppProfile& profile);
