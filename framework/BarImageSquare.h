#pragma once
// A square of 32-bit pixels with a DC, on which a family draws the picture of a toolbar button
// at the button's size; the build writes the pictures beside the program as the bars' images.

#include <vector>

#include "framework/UnitMapper.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/ImageData.h"

// A button's picture: its command and the nSize x nSize image with alpha.
struct BarImage {
    UINT nCommand = 0;
    CImageData image;
};

class CBarImageSquare {
public:
    // Filled with clrBack.
    CBarImageSquare(int nSize, COLORREF clrBack);
    ~CBarImageSquare();
    CBarImageSquare(const CBarImageSquare&) = delete;
    CBarImageSquare& operator=(const CBarImageSquare&) = delete;

    bool IsValid() const { return m_pBits != nullptr && m_dc.GetSafeHdc() != nullptr; }
    int Size() const { return m_nSize; }
    CDC* DC() { return &m_dc; }
    // Black ink whose alpha is how far the drawn pixel is from white.
    CImageData ToInk() const;
    // Any pixel that is not the background.
    bool HasInk() const;
    // The picture drawn once over white (this square) and once over black: each pixel's alpha
    // is what the two backgrounds leave of it, its colour what it adds over black.
    CImageData CombinedWith(const CBarImageSquare& overBlack) const;

private:
    int m_nSize;
    COLORREF m_clrBack;
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    CDC m_dc;
};

// While it lives, what the square's DC is given in logical units within rc is drawn fitted into
// the square, centred, nMargin pixels from its edges: the mapper's zoom and the DC's origin,
// and the same zoom for the document's unit converter, which drawings read.
class CBarImageFit {
public:
    CBarImageFit(CBarImageSquare& square, const RECT& rc, int nMargin);
    ~CBarImageFit();
    CBarImageFit(const CBarImageFit&) = delete;
    CBarImageFit& operator=(const CBarImageFit&) = delete;

    CUnitMapper* Mapper() { return &m_mapper; }

private:
    CDC* m_pDC;
    int m_nSavedDC;
    CUnitMapper m_mapper;
    CUnitMapper m_saved;
};
