#pragma once
// The program's shared table of 40 named colours (grid order, 8 columns) and the one logical
// palette made from it. Toolbars, the table bar and the annotation overlay take their colours
// from here; the colour popup keeps a table of its own.

#include "platform/base/WinTypes.h"

class CPalette;

// The colour that stands for "no colour of its own" wherever colours pass between the picker,
// its popup and their owners.
constexpr COLORREF kColourDefault = 0xFF000000;
constexpr int kColourTableSize = 40;
constexpr int kColourColumns = 8;

struct ColourTableEntry {
    COLORREF crColour;
    UINT nNameId;
};

class CColorPopupPalettes {
public:
    CColorPopupPalettes() = default;
    ~CColorPopupPalettes();
    CColorPopupPalettes(const CColorPopupPalettes&) = delete;
    CColorPopupPalettes& operator=(const CColorPopupPalettes&) = delete;

    // Built on the first call; null when it cannot be made (the next call tries again).
    static CPalette* GetPalette();
    // White outside 0..39.
    static COLORREF GetColour(int nIndex);
    // 0 outside 0..39.
    static UINT GetColourNameId(int nIndex);
    // 0 until the palette has been built, 40 after.
    static int GetColourCount();
};

// A palette of the 40 colours that pcrColourOf gives by index (version 0x300, flags 0).
BOOL CreateColourTablePalette(CPalette& palette, COLORREF (*pcrColourOf)(int nIndex));

// The popup's own table: the shared colours but for nine entries, with no names.
COLORREF GetPopupTableColour(int nIndex);
