/*
 * Wraps a GDI device context in an object that holds two handles, m_hDC for output and m_hAttribDC
 * for questions about attributes. They are equal after Attach and may differ, as in a print
 * preview; setters then go to both, drawing goes to m_hDC, and mapping and text measures are read
 * from m_hAttribDC. A map shared by the whole process leads from a handle back to its object.
 * Attach files an object there as permanent and Detach takes it out, while FromHandle makes
 * temporary wrappers that do not own their handle. Most methods pass straight on to the GDI call
 * of the same name.
 */
#include "platform/gdi/DC.h"

#include <cmath>
#include <memory>

#include "platform/base/String.h"
#include "platform/base/HandleMap.h"

namespace gdidc {

CHandleMap<HDC, CDC>& Handles()
{
    static CHandleMap<HDC, CDC> map;
    return map;
}

// Takes the object as an ordinary pointer so that null can be tested for: inside a member function
// the compiler may assume that this is never null.
[[gnu::noinline]] HDC SafeHdc(const CDC* pDC)
{
    return pDC ? pDC->m_hDC : nullptr;
}

}  // namespace gdidc

// A temporary wrapper only borrows its handle, so the DC behind it must outlive it; any other
// object deletes the DC it still holds.
CDC::~CDC()
{
    if (m_hDC && !m_bTemporary)
        DeleteDC();
}

HDC CDC::GetSafeHdc() const
{
    return gdidc::SafeHdc(this);
}

CDC* CDC::FromHandle(HDC hDC)
{
    return gdidc::Handles().FromHandle(hDC, [](HDC h) {
        // A fresh wrapper uses the one handle for both roles, and is marked temporary so that its
        // destructor leaves the DC alone.
        auto pDC = std::make_unique<CDC>();
        pDC->m_bTemporary = true;
        pDC->m_hDC = pDC->m_hAttribDC = h;
        pDC->m_bPrinting = ::IsPrinterDC(h);
        return pDC;
    });
}

void CDC::DeleteTempMap()
{
    // Both handles are cleared before a wrapper goes, as the DC still belongs to someone else.
    gdidc::Handles().DeleteTemp([](CDC* pDC) { pDC->m_hDC = pDC->m_hAttribDC = nullptr; });
}

// A null handle is refused before anything changes. Output and attribute handle start out equal,
// so the setters reach the DC once.
BOOL CDC::Attach(HDC hDC)
{
    if (!hDC)
        return FALSE;
    m_hDC = m_hAttribDC = hDC;
    m_bPrinting = ::IsPrinterDC(hDC);
    gdidc::Handles().SetPermanent(hDC, this);
    return TRUE;
}

HDC CDC::Detach()
{
    // Copied first, since it is the map's key and the return value and the releases below come
    // before the return.
    HDC hDC = m_hDC;
    if (hDC)
        gdidc::Handles().RemovePermanent(hDC, this);
    ReleaseAttribDC();
    ReleaseOutputDC();
    return hDC;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    // Detach runs first, so the map no longer names the handle once the DC is gone.
    return ::DeleteDC(Detach());
}

// When the two DCs differ, the number returned is the attribute DC's; zero means nothing was
// saved.
int CDC::SaveDC()
{
    int nSaved = 0;
    if (m_hDC)
        nSaved = ::SaveDC(m_hDC);
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        nSaved = ::SaveDC(m_hAttribDC);
    return nSaved;
}

// The same number goes to both DCs, so it means the same state in each only if they were saved in
// step, as SaveDC does. A relative value such as -1 undoes the latest save in each.
BOOL CDC::RestoreDC(int nSavedDC)
{
    BOOL bOk = TRUE;
    if (m_hDC)
        bOk = ::RestoreDC(m_hDC, nSavedDC);
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        bOk = ::RestoreDC(m_hAttribDC, nSavedDC);
    return bOk;
}

// Brush origins are read and set on the output DC alone, because only painting uses them.
CPoint CDC::GetBrushOrg() const
{
    POINT pt{0, 0};
    ::GetBrushOrgEx(m_hDC, &pt);
    return pt;
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    POINT pt{0, 0};
    ::SetBrushOrgEx(m_hDC, x, y, &pt);
    return pt;
}

// With two DCs the object goes into both, so text is measured with the font it is drawn with. The
// handle returned is then the one the attribute DC held before.
HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    HGDIOBJ hOld = nullptr;
    if (m_hDC)
        hOld = ::SelectObject(m_hDC, hObject);
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        hOld = ::SelectObject(m_hAttribDC, hObject);
    return hOld;
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return CGdiObject::FromHandle(SelectObject(::GetStockObject(nIndex)));
}

namespace {

// A null object selects nothing and gives null back, as selecting a null handle does.
HGDIOBJ SafeHandleOf(const CGdiObject* pObject)
{
    return pObject != nullptr ? pObject->GetSafeHandle() : nullptr;
}

} // namespace

// GDI hands back the object of the same kind that was selected before, which is why each overload
// can cast to its own type. Keep the result and select it again before deleting the new object.
CPen* CDC::SelectObject(CPen* pPen) { return static_cast<CPen*>(CGdiObject::FromHandle(SelectObject(SafeHandleOf(pPen)))); }
CBrush* CDC::SelectObject(CBrush* pBrush) { return static_cast<CBrush*>(CGdiObject::FromHandle(SelectObject(SafeHandleOf(pBrush)))); }
CFont* CDC::SelectObject(CFont* pFont) { return static_cast<CFont*>(CGdiObject::FromHandle(SelectObject(SafeHandleOf(pFont)))); }
CBitmap* CDC::SelectObject(CBitmap* pBitmap) { return static_cast<CBitmap*>(CGdiObject::FromHandle(SelectObject(SafeHandleOf(pBitmap)))); }
CGdiObject* CDC::SelectObject(CGdiObject* pObject) { return CGdiObject::FromHandle(SelectObject(SafeHandleOf(pObject))); }

int CDC::SelectObject(CRgn* pRgn)
{
    // For a region GDI returns a code for its complexity, not a handle, so the value is read back
    // as a number.
    return static_cast<int>(reinterpret_cast<INT_PTR>(SelectObject(pRgn->GetSafeHandle())));
}

// These getters read the output DC and wrap what is selected there now.
CPen* CDC::GetCurrentPen() const { return static_cast<CPen*>(CGdiObject::FromHandle(::GetCurrentObject(m_hDC, OBJ_PEN))); }
CBrush* CDC::GetCurrentBrush() const { return static_cast<CBrush*>(CGdiObject::FromHandle(::GetCurrentObject(m_hDC, OBJ_BRUSH))); }
CPalette* CDC::GetCurrentPalette() const { return static_cast<CPalette*>(CGdiObject::FromHandle(::GetCurrentObject(m_hDC, OBJ_PAL))); }
CFont* CDC::GetCurrentFont() const { return static_cast<CFont*>(CGdiObject::FromHandle(::GetCurrentObject(m_hDC, OBJ_FONT))); }
CBitmap* CDC::GetCurrentBitmap() const { return static_cast<CBitmap*>(CGdiObject::FromHandle(::GetCurrentObject(m_hDC, OBJ_BITMAP))); }

// The palette goes into the output DC only.
CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    return static_cast<CPalette*>(
        CGdiObject::FromHandle(::SelectPalette(m_hDC, static_cast<HPALETTE>(pPalette->GetSafeHandle()), bForceBackground)));
}

// Setters apply to both handles so that a preview keeps its two DCs in step.

COLORREF CDC::SetBkColor(COLORREF crColor)
{
    // Stays CLR_INVALID when there is no DC at all.
    COLORREF crOld = CLR_INVALID;
    if (m_hDC)
        crOld = ::SetBkColor(m_hDC, crColor);
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        crOld = ::SetBkColor(m_hAttribDC, crColor);
    return crOld;
}

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    COLORREF crOld = CLR_INVALID;
    if (m_hDC)
        crOld = ::SetTextColor(m_hDC, crColor);
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        crOld = ::SetTextColor(m_hAttribDC, crColor);
    return crOld;
}

namespace gdidc {

// Calls fn for the output DC and then for the attribute DC, but only once when they are the same.
// That matters for relative calls: OffsetViewportOrg by 10 on a single DC must move it by 10, not
// 20. The last call's result is returned, or a zero value when neither handle is set.
template <typename Fn>
auto SetBoth(HDC hOutput, HDC hAttrib, Fn fn) -> decltype(fn(hOutput))
{
    decltype(fn(hOutput)) result{};
    if (hOutput)
        result = fn(hOutput);
    if (hAttrib && hAttrib != hOutput)
        result = fn(hAttrib);
    return result;
}

}  // namespace gdidc

int CDC::SetBkMode(int nBkMode) { return gdidc::SetBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetBkMode(h, nBkMode); }); }
int CDC::SetPolyFillMode(int nMode) { return gdidc::SetBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetPolyFillMode(h, nMode); }); }
int CDC::SetROP2(int nDrawMode) { return gdidc::SetBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetROP2(h, nDrawMode); }); }
int CDC::SetStretchBltMode(int nMode) { return gdidc::SetBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetStretchBltMode(h, nMode); }); }
int CDC::SetGraphicsMode(int nMode) { return gdidc::SetBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetGraphicsMode(h, nMode); }); }
int CDC::SetArcDirection(int nDir) { return gdidc::SetBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetArcDirection(h, nDir); }); }
UINT CDC::SetTextAlign(UINT nFlags) { return gdidc::SetBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetTextAlign(h, nFlags); }); }
int CDC::SetTextCharacterExtra(int nExtra) { return gdidc::SetBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetTextCharacterExtra(h, nExtra); }); }
int CDC::SetMapMode(int nMode) { return gdidc::SetBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetMapMode(h, nMode); }); }

float CDC::GetMiterLimit() const
{
    FLOAT f = 0;
    ::GetMiterLimit(m_hDC, &f);
    return f;
}

BOOL CDC::SetMiterLimit(float fMiterLimit)
{
    // The null pointer says the old limit is not wanted.
    return gdidc::SetBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetMiterLimit(h, fMiterLimit, nullptr); });
}

// The mapping is read from the attribute DC, the same one the conversions between logical and
// device units below use.
CPoint CDC::GetViewportOrg() const { POINT pt{0, 0}; ::GetViewportOrgEx(m_hAttribDC, &pt); return pt; }
CSize CDC::GetViewportExt() const { SIZE sz{0, 0}; ::GetViewportExtEx(m_hAttribDC, &sz); return sz; }
CPoint CDC::GetWindowOrg() const { POINT pt{0, 0}; ::GetWindowOrgEx(m_hAttribDC, &pt); return pt; }
CSize CDC::GetWindowExt() const { SIZE sz{0, 0}; ::GetWindowExtEx(m_hAttribDC, &sz); return sz; }

CPoint CDC::SetViewportOrg(int x, int y)
{
    // The lambda fills this through its reference. With two DCs the attribute DC writes last, so
    // its old origin is returned; with none it stays 0,0. The other origin and extent setters work
    // alike.
    POINT pt{0, 0};
    gdidc::SetBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetViewportOrgEx(h, x, y, &pt); });
    return pt;
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    POINT pt{0, 0};
    gdidc::SetBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::OffsetViewportOrgEx(h, nWidth, nHeight, &pt); });
    return pt;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    SIZE sz{0, 0};
    gdidc::SetBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetViewportExtEx(h, cx, cy, &sz); });
    return sz;
}

// Each extent is multiplied by its numerator and divided by its denominator: 100 with 3 and 2
// becomes 150.
CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE sz{0, 0};
    gdidc::SetBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::ScaleViewportExtEx(h, xNum, xDenom, yNum, yDenom, &sz); });
    return sz;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT pt{0, 0};
    gdidc::SetBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetWindowOrgEx(h, x, y, &pt); });
    return pt;
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    POINT pt{0, 0};
    gdidc::SetBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::OffsetWindowOrgEx(h, nWidth, nHeight, &pt); });
    return pt;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    SIZE sz{0, 0};
    gdidc::SetBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::SetWindowExtEx(h, cx, cy, &sz); });
    return sz;
}

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE sz{0, 0};
    gdidc::SetBoth(m_hDC, m_hAttribDC, [&](HDC h) { return ::ScaleWindowExtEx(h, xNum, xDenom, yNum, yDenom, &sz); });
    return sz;
}

// A size has no position, so it is converted as the distance between two points and the origins
// cancel out. With the viewport origin at 50 and two pixels to a unit, 0 and 100 become -25 and
// 25, giving 50. The sign is kept: cy turns negative in a mapping whose y axis points up.
void CDC::DPtoLP(LPSIZE psz) const
{
    POINT arr[2] = {{0, 0}, {psz->cx, psz->cy}};
    ::DPtoLP(m_hAttribDC, arr, 2);
    psz->cx = arr[1].x - arr[0].x;
    psz->cy = arr[1].y - arr[0].y;
}

void CDC::LPtoDP(LPSIZE psz) const
{
    // As in DPtoLP, the second point less the first leaves the origins out.
    POINT arr[2] = {{0, 0}, {psz->cx, psz->cy}};
    ::LPtoDP(m_hAttribDC, arr, 2);
    psz->cx = arr[1].x - arr[0].x;
    psz->cy = arr[1].y - arr[0].y;
}

namespace gdidc {

// HIMETRIC units are hundredths of a millimetre, and an inch is 25.4 mm.
constexpr int kHimetricPerInch = 2540;

}  // namespace gdidc

// Goes by the DC's pixels per inch, not its mapping mode: 48 pixels at 96 per inch give 1270.
// MulDiv multiplies in 64 bits and rounds to nearest.
void CDC::DPtoHIMETRIC(LPSIZE psz) const
{
    psz->cx = MulDiv(psz->cx, gdidc::kHimetricPerInch, GetDeviceCaps(LOGPIXELSX));
    psz->cy = MulDiv(psz->cy, gdidc::kHimetricPerInch, GetDeviceCaps(LOGPIXELSY));
}

// The reverse, rounded to whole pixels: 1000 at 96 per inch is 37.8 and gives 38, so a round trip
// need not return the exact number.
void CDC::HIMETRICtoDP(LPSIZE psz) const
{
    psz->cx = MulDiv(psz->cx, GetDeviceCaps(LOGPIXELSX), gdidc::kHimetricPerInch);
    psz->cy = MulDiv(psz->cy, GetDeviceCaps(LOGPIXELSY), gdidc::kHimetricPerInch);
}

void CDC::LPtoHIMETRIC(LPSIZE psz) const
{
    // Pixels are the step between: the mapping mode is undone first, then the resolution applied.
    // HIMETRICtoLP takes the same two steps backwards.
    LPtoDP(psz);
    DPtoHIMETRIC(psz);
}

void CDC::HIMETRICtoLP(LPSIZE psz) const
{
    HIMETRICtoDP(psz);
    DPtoLP(psz);
}

CPoint CDC::GetCurrentPosition() const
{
    POINT pt{0, 0};
    ::GetCurrentPositionEx(m_hAttribDC, &pt);
    return pt;
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT pt{0, 0};
    // The output DC moves first and is skipped when both handles are one; otherwise the second
    // move would report the new position as the old one. The attribute DC comes last, so the
    // result agrees with GetCurrentPosition.
    if (m_hDC && m_hDC != m_hAttribDC)
        ::MoveToEx(m_hDC, x, y, &pt);
    if (m_hAttribDC)
        ::MoveToEx(m_hAttribDC, x, y, &pt);
    return pt;
}

void CDC::FillSolidRect(LPCRECT prc, COLORREF crColor)
{
    // Painted through the background colour and an opaque empty text, as the classic helper does.
    const COLORREF crOld = ::SetBkColor(m_hDC, crColor);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, prc, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, crOld);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor)
{
    // Negative sizes are passed on as they come, giving a rectangle whose right lies left of its
    // left; Draw3dRect makes use of this.
    const RECT rc{x, y, x + cx, y + cy};
    FillSolidRect(&rc, crColor);
}

void CDC::Draw3dRect(LPCRECT prc, COLORREF crTopLeft, COLORREF crBottomRight)
{
    Draw3dRect(prc->left, prc->top, prc->right - prc->left, prc->bottom - prc->top, crTopLeft, crBottomRight);
}

// Four one-pixel strips. The negative sizes put the right and bottom strips just inside the
// rectangle: for 10 x 10 at 0,0 they are column 9 and row 9. The top and left strips stop one
// pixel short, at 8, so the corners at the top right and bottom left take crBottomRight.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF crTopLeft, COLORREF crBottomRight)
{
    FillSolidRect(x, y, cx - 1, 1, crTopLeft);
    FillSolidRect(x, y, 1, cy - 1, crTopLeft);
    FillSolidRect(x + cx, y, -1, cy, crBottomRight);
    FillSolidRect(x, y + cy, cx, -1, crBottomRight);
}

BOOL CDC::TextOut(int x, int y, LPCWSTR pszString, int nCount) { return ::TextOutW(m_hDC, x, y, pszString, nCount); }
BOOL CDC::TextOut(int x, int y, const CString& str) { return TextOut(x, y, str.GetString(), str.GetLength()); }

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT prc, LPCWSTR pszString, UINT nCount, LPINT pDxWidths)
{
    return ::ExtTextOutW(m_hDC, x, y, nOptions, prc, pszString, nCount, pDxWidths);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT prc, const CString& str, LPINT pDxWidths)
{
    return ExtTextOut(x, y, nOptions, prc, str.GetString(), UINT(str.GetLength()), pDxWidths);
}

int CDC::DrawText(LPCWSTR pszString, int nCount, LPRECT prc, UINT nFormat)
{
    return ::DrawTextW(m_hDC, pszString, nCount, prc, nFormat);
}

int CDC::DrawText(const CString& str, LPRECT prc, UINT nFormat)
{
    return DrawText(str.GetString(), str.GetLength(), prc, nFormat);
}

// Measured on the attribute DC, in its logical units and with its font; in a preview that can
// differ from what the output DC would give. The size stays 0,0 if the call fails.
CSize CDC::GetTextExtent(LPCWSTR pszString, int nCount) const
{
    SIZE sz{0, 0};
    ::GetTextExtentPoint32W(m_hAttribDC, pszString, nCount, &sz);
    return sz;
}

CSize CDC::GetTextExtent(const CString& str) const { return GetTextExtent(str.GetString(), str.GetLength()); }

// The same measure taken on the output DC, for the room the text takes where it is really drawn.
CSize CDC::GetOutputTextExtent(LPCWSTR pszString, int nCount) const
{
    SIZE sz{0, 0};
    ::GetTextExtentPoint32W(m_hDC, pszString, nCount, &sz);
    return sz;
}

CSize CDC::GetOutputTextExtent(const CString& str) const { return GetOutputTextExtent(str.GetString(), str.GetLength()); }

int CDC::GetTextFace(CString& strFace) const
{
    // Zeroed beforehand, so a failed call leaves strFace empty.
    WCHAR szFace[LF_FACESIZE] = {};
    const int n = ::GetTextFaceW(m_hAttribDC, LF_FACESIZE, szFace);
    strFace = szFace;
    return n;
}

int CDC::StartDoc(LPCWSTR pszDocName)
{
    // The fields left zero name no output file, so the job goes to the device the DC was made for.
    DOCINFOW di{};
    di.cbSize = sizeof(di);
    di.lpszDocName = pszDocName;
    return ::StartDoc(m_hDC, &di);
}
