#pragma once
// The images of commands on toolbars and menus beside the ones drawn as themselves: the
// chemistry bar's pictures drawn at build time by the structure's drawing, the icon theme's
// image rendered at build time into the program folder ("Icons\<id>.png"), else a tinted badge that carries the first character of the command's tip, so that every button
// can be told from its neighbours.

#include <array>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

constexpr int kCommandImageSize = 16;
using CommandImage = std::array<COLORREF, kCommandImageSize * kCommandImageSize>;
// The size the toolbars show while they show large icons.
constexpr int kLargeCommandImageSize = 24;
using LargeCommandImage = std::array<COLORREF, kLargeCommandImageSize * kLargeCommandImageSize>;

// The theme's image of the command over clrBack, clrMask where it is clear; FALSE when the build
// made none for it.
BOOL LoadThemeCommandImage(UINT nCommand, COLORREF clrMask, COLORREF clrBack, CommandImage& image);
// The same at the large size ("Icons\24\<id>.png"); FALSE when the build drew none at that size.
BOOL LoadLargeCommandImage(UINT nCommand, COLORREF clrMask, COLORREF clrBack, LargeCommandImage& image);

// The chemistry bar's picture of the command, clrMask where the bar shows through; FALSE for a
// command the bar's strip beside the program does not hold.
BOOL LoadChemistryCommandImage(UINT nCommand, COLORREF clrMask, CommandImage& image);

// The character that stands for the command: the first letter or Han character of its tip (the
// text after "\n" in its string), else of its prompt, that is not among strTaken (the initials
// of its neighbours on a bar), else the first one; 0 when it has no string.
WCHAR CommandInitial(UINT nCommand, const CString& strTaken = CString());

// Draws ch in black, centred, over the badge already in image (pixels of clrMask are left as
// they are).
void DrawCommandInitial(WCHAR ch, COLORREF clrMask, CommandImage& image);
