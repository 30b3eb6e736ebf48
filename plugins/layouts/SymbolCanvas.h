#pragma once
// A small 8-bit picture drawn in palette indices and stored as the bytes of a BMP file: the
// form in which the library carries its symbol bitmaps.

#include <cstdint>
#include <vector>

namespace morvath {

// The palette of the symbols.
enum SymbolColor : std::uint8_t { kInkWhite, kInkBlack, kInkGrey, kInkDarkGrey, kInkBlue, kInkLightBlue, kInkRed, kInkGreen, kInkYellow, kInkBrown };

class CSymbolCanvas {
public:
    CSymbolCanvas(int nWidth, int nHeight);

    void Fill(int x0, int y0, int x1, int y1, SymbolColor color);  // inclusive corners
    void Frame(int x0, int y0, int x1, int y1, SymbolColor color);
    void Line(int x0, int y0, int x1, int y1, SymbolColor color);
    void Disc(int xCentre, int yCentre, int nRadius, SymbolColor color);
    void Ring(int xCentre, int yCentre, int nRadius, SymbolColor color);

    std::vector<std::uint8_t> ToBmp() const;

private:
    void Set(int x, int y, SymbolColor color);

    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<std::uint8_t> m_arrPixels;  // top row first
};

}  // namespace morvath
