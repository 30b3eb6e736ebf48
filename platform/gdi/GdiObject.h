/*
 * Gives each kind of drawing object a class whose methods forward to the global drawing functions
 * with the stored handle. The Create methods share one path: the global function makes a handle
 * and Attach takes it over, so calling one on an object already in use replaces its handle. A
 * failed create returns FALSE and leaves the previous handle in place. The data itself lives
 * behind the handle, not in these classes, so two wrappers of one handle see the same pen or
 * region.
 */
#pragma once
// CGdiObject and its family: owners of one drawing-object handle each. An attached object deletes
// its handle when it is destroyed; FromHandle gives a temporary wrapper that never deletes.

#include "platform/gdi/Gdi.h"

// A forward declaration is enough here, since the DC is passed by pointer and its members are read
// in the .cpp file.
class CDC;

// The base holds the handle and its lifetime rules; the derived classes add typed creators,
// queries and conversions. Apart from the bitmap dimension, they add no state of their own.
class CGdiObject {
public:
    CGdiObject() = default;
    // Virtual, so a wrapper held as a CGdiObject is destroyed as its real class. For a stock
    // handle the global DeleteObject reports success and destroys nothing, so a wrapped stock
    // object survives this.
    virtual ~CGdiObject() { DeleteObject(); }
    // A copy would leave two owners that both delete the same handle.
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    // Assigning this directly bypasses the handle map, yet the destructor still deletes whatever
    // is stored here. Use Attach and Detach to move ownership.
    HGDIOBJ m_hObject = nullptr;

    // Null also when called through a null pointer, as callers of FromHandle expect.
    HGDIOBJ GetSafeHandle() const;
    // Lets an object be passed straight to the global functions. The handle still belongs to the
    // object, so the receiver must not outlive it.
    operator HGDIOBJ() const { return m_hObject; }

    // Takes ownership; any handle held before is deleted first. FALSE for null, with nothing
    // changed.
    BOOL Attach(HGDIOBJ hObject);
    // Hands ownership to the caller, who must now delete the handle; null if the object was empty.
    HGDIOBJ Detach();
    // Deletes the handle (if any) and leaves the object empty.
    BOOL DeleteObject();
    // The :: is needed in these forwarders: inside the class the plain name finds the member
    // itself. With a null pObject the result is the size the data needs.
    int GetObject(int nCount, LPVOID pObject) const { return ::GetObject(m_hObject, nCount, pObject); }
    UINT GetObjectType() const { return static_cast<UINT>(::GetObjectType(m_hObject)); }
    // Makes the object refer to a shared stock object; a handle held before is deleted, but only
    // once the stock lookup has succeeded.
    BOOL CreateStockObject(int nIndex);
    // Changes nothing in the object: the result just tells whether the handle is known.
    BOOL UnrealizeObject() { return ::UnrealizeObject(m_hObject); }
    // Compares handles, not contents: two pens made with the same arguments differ, while two
    // empty objects are equal.
    bool operator==(const CGdiObject& other) const { return m_hObject == other.m_hObject; }
    bool operator!=(const CGdiObject& other) const { return m_hObject != other.m_hObject; }

    // The permanent object attached to the handle, else a temporary wrapper that lives until
    // DeleteTempMap (or the handle is deleted through DeleteObject).
    static CGdiObject* FromHandle(HGDIOBJ hObject);
    // Pointers obtained from FromHandle for temporary wrappers dangle after this, so call it when
    // none is in use.
    static void DeleteTempMap();
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    // A constructor cannot report failure; test GetSafeHandle for null afterwards.
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
    // The style array is for PS_USERSTYLE, which takes 1 to 16 entries; with other styles the
    // count must be 0 or the pen is not created.
    CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0, const DWORD* pStyle = nullptr)
    {
        CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, pStyle);
    }
    // The handle must be a pen's, since the cast is not checked.
    static CPen* FromHandle(HPEN hPen) { return static_cast<CPen*>(CGdiObject::FromHandle(hPen)); }
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }

    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor) { return Attach(::CreatePen(nPenStyle, nWidth, crColor)); }
    BOOL CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0,
                   const DWORD* pStyle = nullptr)
    {
        return Attach(::ExtCreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, pStyle));
    }
    BOOL CreatePenIndirect(const LOGPEN* pLogPen) { return Attach(::CreatePenIndirect(pLogPen)); }
    // Fits pens made from a style, width and colour. For an extended pen GetObject copies the
    // start of an EXTLOGPEN instead, so check GetObjectType when the origin is unknown.
    int GetLogPen(LOGPEN* pLogPen) const { return ::GetObject(m_hObject, sizeof(LOGPEN), pLogPen); }
    // The counterpart for OBJ_EXTPEN. The size passed is that of the plain structure, so a longer
    // user style list is cut; CGdiObject::GetObject with a larger buffer returns it whole.
    int GetExtLogPen(EXTLOGPEN* pLogPen) const { return ::GetObject(m_hObject, sizeof(EXTLOGPEN), pLogPen); }
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    // Explicit, so that a plain number is not silently turned into a brush.
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
    CBrush(int nIndex, COLORREF crColor) { CreateHatchBrush(nIndex, crColor); }
    static CBrush* FromHandle(HBRUSH hBrush) { return static_cast<CBrush*>(CGdiObject::FromHandle(hBrush)); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }

    BOOL CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor) { return Attach(::CreateHatchBrush(nIndex, crColor)); }
    BOOL CreateBrushIndirect(const LOGBRUSH* pLogBrush) { return Attach(::CreateBrushIndirect(pLogBrush)); }
    BOOL CreatePatternBrush(class CBitmap* pBitmap);
    // The packed DIB is one block: header, colour table, then pixels. The brush copies the pixels
    // during the call.
    BOOL CreateDIBPatternBrush(const void* pPackedDib, UINT nUsage)
    {
        return Attach(::CreateDIBPatternBrushPt(pPackedDib, nUsage));
    }
    // For pattern brushes lbHatch is the bitmap handle or DIB pointer given at creation, which may
    // no longer be valid.
    int GetLogBrush(LOGBRUSH* pLogBrush) const { return ::GetObject(m_hObject, sizeof(LOGBRUSH), pLogBrush); }
};

class CFont : public CGdiObject {
public:
    static CFont* FromHandle(HFONT hFont) { return static_cast<CFont*>(CGdiObject::FromHandle(hFont)); }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }

    BOOL CreateFontIndirect(const LOGFONTW* pLogFont) { return Attach(::CreateFontIndirectW(pLogFont)); }
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCWSTR pszFacename)
    {
        return Attach(::CreateFontW(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline,
                                    cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily,
                                    pszFacename));
    }
    // nPointSize in tenths of a point, converted through pDC's vertical resolution (the screen's
    // when null).
    BOOL CreatePointFont(int nPointSize, LPCWSTR pszFaceName, CDC* pDC = nullptr);
    // Reads lfHeight as tenths of a point; the other fields are taken as they are. The caller's
    // structure is not modified.
    BOOL CreatePointFontIndirect(const LOGFONTW* pLogFont, CDC* pDC = nullptr);
    int GetLogFont(LOGFONTW* pLogFont) const;
};

class CBitmap : public CGdiObject {
public:
    static CBitmap* FromHandle(HBITMAP hBitmap) { return static_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap)); }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }

    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* pBits)
    {
        return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, pBits));
    }
    BOOL CreateBitmapIndirect(const BITMAP* pBitmap) { return Attach(::CreateBitmapIndirect(pBitmap)); }
    // A bitmap resource by id as a DIB section (platform/gdi/BitmapResource.h).
    BOOL LoadBitmap(UINT nIDResource);
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    // Nothing here is discardable: the result is an ordinary compatible bitmap.
    BOOL CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight) { return CreateCompatibleBitmap(pDC, nWidth, nHeight); }
    int GetBitmap(BITMAP* pBitmap) const { return ::GetObject(m_hObject, sizeof(BITMAP), pBitmap); }
    DWORD SetBitmapBits(DWORD dwCount, const void* pBits) { return static_cast<DWORD>(::SetBitmapBits(*this, dwCount, pBits)); }
    DWORD GetBitmapBits(DWORD dwCount, LPVOID pBits) const { return static_cast<DWORD>(::GetBitmapBits(*this, dwCount, pBits)); }
    // Returns the previous value. It is stored in this wrapper and not behind the handle, so
    // another wrapper of the same bitmap does not see it.
    CSize SetBitmapDimension(int nWidth, int nHeight)
    {
        CSize old = m_sizeDimension;
        m_sizeDimension = CSize(nWidth, nHeight);
        return old;
    }
    CSize GetBitmapDimension() const { return m_sizeDimension; }

private:
    CSize m_sizeDimension;  // in 0.1 mm, kept for the caller only
};

class CPalette : public CGdiObject {
public:
    static CPalette* FromHandle(HPALETTE hPalette) { return static_cast<CPalette*>(CGdiObject::FromHandle(hPalette)); }
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }

    BOOL CreatePalette(const LOGPALETTE* pLogPalette) { return Attach(::CreatePalette(pLogPalette)); }
    BOOL CreateHalftonePalette(CDC* pDC);
    // Zero when the handle is unknown.
    int GetEntryCount() const;
    UINT GetPaletteEntries(UINT nStart, UINT nEntries, PALETTEENTRY* pEntries) const
    {
        return ::GetPaletteEntries(*this, nStart, nEntries, pEntries);
    }
    UINT SetPaletteEntries(UINT nStart, UINT nEntries, const PALETTEENTRY* pEntries)
    {
        return ::SetPaletteEntries(*this, nStart, nEntries, pEntries);
    }
    // Drops the result, so a refused change, such as one to a stock palette, goes unnoticed by the
    // caller.
    void AnimatePalette(UINT nStart, UINT nEntries, const PALETTEENTRY* pEntries)
    {
        ::AnimatePalette(*this, nStart, nEntries, pEntries);
    }
    UINT GetNearestPaletteIndex(COLORREF crColor) const { return ::GetNearestPaletteIndex(*this, crColor); }
    // Accepts 1 to 1024 entries; added ones are black.
    BOOL ResizePalette(UINT nEntries) { return ::ResizePalette(*this, nEntries); }
};

class CRgn : public CGdiObject {
public:
    static CRgn* FromHandle(HRGN hRgn) { return static_cast<CRgn*>(CGdiObject::FromHandle(hRgn)); }
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }

    BOOL CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
    BOOL CreateRectRgnIndirect(LPCRECT prc) { return Attach(::CreateRectRgnIndirect(prc)); }
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateEllipticRgn(x1, y1, x2, y2)); }
    BOOL CreateEllipticRgnIndirect(LPCRECT prc) { return Attach(::CreateEllipticRgnIndirect(prc)); }
    BOOL CreatePolygonRgn(const POINT* pPoints, int nCount, int nMode)
    {
        return Attach(::CreatePolygonRgn(pPoints, nCount, nMode));
    }
    BOOL CreatePolyPolygonRgn(const POINT* pPoints, const INT* pCounts, int nCount, int nPolyFillMode)
    {
        return Attach(::CreatePolyPolygonRgn(pPoints, pCounts, nCount, nPolyFillMode));
    }
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
    {
        return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
    }
    BOOL CreateFromPath(CDC* pDC);
    BOOL CreateFromData(const void* pXform, int nCount, const RGNDATA* pRgnData)
    {
        return Attach(::ExtCreateRegion(pXform, static_cast<DWORD>(nCount), pRgnData));
    }

    // Changes the attached region in place and keeps its handle, unlike CreateRectRgn, which
    // replaces it.
    void SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn(*this, x1, y1, x2, y2); }
    void SetRectRgn(LPCRECT prc) { ::SetRectRgn(*this, prc->left, prc->top, prc->right, prc->bottom); }
    // This object receives the result and, as in GDI, must already hold a region. Either source
    // may be null and is passed on as a null handle, as RGN_COPY needs for its second one.
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
    {
        return ::CombineRgn(*this, pRgn1 ? HRGN(*pRgn1) : nullptr, pRgn2 ? HRGN(*pRgn2) : nullptr, nCombineMode);
    }
    // pRgnSrc must not be null: it is dereferenced without a test, as in EqualRgn.
    int CopyRgn(const CRgn* pRgnSrc) { return ::CombineRgn(*this, *pRgnSrc, nullptr, RGN_COPY); }
    BOOL EqualRgn(const CRgn* pRgn) const { return ::EqualRgn(*this, *pRgn); }
    int OffsetRgn(int x, int y) { return ::OffsetRgn(*this, x, y); }
    int OffsetRgn(POINT pt) { return ::OffsetRgn(*this, pt.x, pt.y); }
    int GetRgnBox(LPRECT prc) const { return ::GetRgnBox(*this, prc); }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
    BOOL PtInRegion(POINT pt) const { return ::PtInRegion(*this, pt.x, pt.y); }
    BOOL RectInRegion(LPCRECT prc) const { return ::RectInRegion(*this, prc); }
    int GetRegionData(LPRGNDATA pData, int nCount) const
    {
        return static_cast<int>(::GetRegionData(*this, static_cast<DWORD>(nCount), pData));
    }
};
