#pragma once
// The data behind pen, brush, font and palette handles. Only the drawing layer includes this.

#include <vector>

#include "platform/gdi/FontTypes.h"
#include "platform/gdi/GdiHandleTable.h"

class CPenData : public CGdiObjectData {
public:
    CPenData(DWORD dwType) : CGdiObjectData(dwType) {}

    UINT Style() const { return m_dwStyle & PS_STYLE_MASK; }
    bool IsGeometric() const { return (m_dwStyle & PS_TYPE_MASK) == PS_GEOMETRIC; }
    UINT EndCap() const { return m_dwStyle & PS_ENDCAP_MASK; }
    UINT Join() const { return m_dwStyle & PS_JOIN_MASK; }

    DWORD m_dwStyle = PS_SOLID;
    int m_nWidth = 0;
    COLORREF m_crColor = 0;
    UINT m_nBrushStyle = BS_SOLID;
    ULONG_PTR m_nHatch = 0;
    std::vector<DWORD> m_arrUserStyle;
    bool m_bDCPen = false;  // the DC_PEN stock pen: its colour is the DC's pen colour
};

// A brush keeps its own copy of a pattern, so deleting the bitmap afterwards does not matter.
class CBrushData : public CGdiObjectData {
public:
    CBrushData() : CGdiObjectData(OBJ_BRUSH) {}

    LOGBRUSH m_logBrush{BS_SOLID, 0, 0};
    int m_nPatternWidth = 0;
    int m_nPatternHeight = 0;
    std::vector<DWORD> m_arrPattern;  // 0x00RRGGBB, top-down; for mono patterns 0 or 0xFFFFFF
    bool m_bMonoPattern = false;      // 0 bits take the text colour, 1 bits the background colour
    bool m_bDCBrush = false;          // the DC_BRUSH stock brush
};

class CFontData : public CGdiObjectData {
public:
    CFontData() : CGdiObjectData(OBJ_FONT) {}
    LOGFONTW m_logFont{};
};

class CPaletteData : public CGdiObjectData {
public:
    CPaletteData() : CGdiObjectData(OBJ_PAL) {}
    std::vector<PALETTEENTRY> m_arrEntries;
    UINT NearestIndex(COLORREF crColor) const;
};

// The 8x8 hatch bit rows (bit 7 is the leftmost pixel), indexed by HS_ value.
extern const BYTE kHatchPatterns[6][8];
