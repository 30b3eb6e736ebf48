#pragma once
// The page bitmap of the headless render: a 32-bit device context over a DIB section, white to
// begin with. One canvas serves every page of a render, cleared between pages, so that a page
// neither allocates its bitmap nor faults its pages in again.

#include "platform/base/WinTypes.h"
#include "platform/gdi/DC.h"

class CImageData;

class CRenderCanvas {
public:
    // A size the DIB section cannot take leaves the canvas unready.
    CRenderCanvas(int nWidth, int nHeight);
    ~CRenderCanvas();
    CRenderCanvas(const CRenderCanvas&) = delete;
    CRenderCanvas& operator=(const CRenderCanvas&) = delete;

    BOOL IsReady() const { return m_dc.GetSafeHdc() != nullptr; }
    BOOL HasSize(int nWidth, int nHeight) const { return nWidth == m_nWidth && nHeight == m_nHeight; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    CDC* DC() { return &m_dc; }
    void Clear();
    // The canvas as opaque pixels; every pixel of the picture is written, so one of this size
    // already is neither reallocated nor cleared first.
    [[nodiscard]] BOOL CopyTo(CImageData& image) const;

private:
    int m_nWidth;
    int m_nHeight;
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    CDC m_dc;
};
