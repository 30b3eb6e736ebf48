#pragma once
// What the chemistry bar's picture strips are drawn with: a white surface to draw structures
// on and read back as a BMP file, and a structure's drawing fitted into one picture's cell.

#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/gdi/DC.h"

class CCDCollect;
class CDocumentSite;

namespace chem_strip_drawing {

// A white 32-bit DIB section selected into a memory DC, top row first.
class CStripSurface {
public:
    CStripSurface(int cx, int cy);
    ~CStripSurface();
    CStripSurface(const CStripSurface&) = delete;
    CStripSurface& operator=(const CStripSurface&) = delete;

    bool IsValid() const { return m_pBits != nullptr && m_dc.m_hDC != nullptr; }
    // The box of the pixels that are ink; empty when there are none.
    RECT InkBox() const;
    static bool IsInk(DWORD dw);
    CDC* DC() { return &m_dc; }
    // The strip as a black and white BMP file.
    std::vector<BYTE> ToMonochromeBmp() const;
    // The strip as a BMP file with its ink as drawn and the rest clrMask, the colour a toolbar
    // image shows the bar through.
    std::vector<BYTE> ToMaskedBmp(COLORREF clrMask) const;

private:
    int m_cx;
    int m_cy;
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    CDC m_dc;
};

// An empty structure of the document, destroyed with the holder.
struct StructureDeleter {
    void operator()(CCDCollect* p) const;
};
using StructurePtr = std::unique_ptr<CCDCollect, StructureDeleter>;
StructurePtr NewStructure(CDocumentSite* pDoc);

// Draws the structure's ink centred in the cell, scaled down to fill it less its margins
// (never up past 100 %).
void DrawFitted(CCDCollect* pStructure, CDC* pDC, const RECT& rcCell);

} // namespace chem_strip_drawing
