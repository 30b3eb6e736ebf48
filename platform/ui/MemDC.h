#pragma once
// Flicker-free painting of a window: the window's client drawn into a memory bitmap first and
// copied onto the paint context when the painting is done. Without a memory context (out of
// resources, empty client) the drawing goes straight onto the paint context.

#include "platform/base/Rect.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

class CWnd;

class CMemDC {
public:
    // The buffer covers the window's client area, at its origin.
    CMemDC(CDC& dc, CWnd* pWnd);
    // Copies the part the paint context may still change (its clip box) onto it.
    ~CMemDC();
    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;

    // Where to draw: the memory context, or the paint context without one.
    CDC& GetDC() { return m_bMemDC ? m_dcMemory : m_dc; }
    BOOL IsMemDC() const { return m_bMemDC; }

private:
    CDC& m_dc;
    CDC m_dcMemory;
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap = nullptr;
    CRect m_rect;
    BOOL m_bMemDC = FALSE;
};
