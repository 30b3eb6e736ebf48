/*
 * Ties wrapper objects to drawing handles and holds the creators that need a DC or a bitmap. A new
 * handle goes through Attach, which drops the old handle and records the wrapper in one shared
 * map; DeleteObject goes back through Detach, so the map entry is gone before the handle dies.
 * FromHandle asks the same map and supplies a wrapper for a handle that has none.
 */
#include "platform/gdi/GdiObject.h"

#include <memory>

#include "platform/gdi/DC.h"
#include "platform/base/HandleMap.h"

namespace gdiobject {

// Objects that own their handle, so that FromHandle finds the owner.
CHandleMap<HGDIOBJ, CGdiObject>& Handles()
{
    // Built on first use, so a static CGdiObject can attach before this file's own globals exist.
    static CHandleMap<HGDIOBJ, CGdiObject> map;
    return map;
}

// The wrapper's class has to match the handle's type, because the typed FromHandle functions
// downcast with an unchecked static_cast.
std::unique_ptr<CGdiObject> MakeWrapper(DWORD dwType)
{
    switch (dwType) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return std::make_unique<CPen>();
    case OBJ_BRUSH: return std::make_unique<CBrush>();
    case OBJ_FONT: return std::make_unique<CFont>();
    case OBJ_BITMAP: return std::make_unique<CBitmap>();
    case OBJ_REGION: return std::make_unique<CRgn>();
    case OBJ_PAL: return std::make_unique<CPalette>();
    default: return std::make_unique<CGdiObject>();
    }
}

// Reached through a null pointer as well: callers write pOld->GetSafeHandle().
[[gnu::noinline]] HGDIOBJ SafeHandle(const CGdiObject* pObject)
{
    return pObject ? pObject->m_hObject : nullptr;
}

}  // namespace gdiobject

HGDIOBJ CGdiObject::GetSafeHandle() const
{
    return gdiobject::SafeHandle(this);
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // A failed create arrives here as null and leaves the old handle attached.
    if (!hObject)
        return FALSE;
    if (m_hObject)
        DeleteObject();
    m_hObject = hObject;
    gdiobject::Handles().SetPermanent(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    if (hObject)
        gdiobject::Handles().RemovePermanent(hObject, this);
    m_hObject = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    HGDIOBJ hObject = Detach();
    return ::DeleteObject(hObject);
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    HGDIOBJ hObject = ::GetStockObject(nIndex);
    if (!hObject)
        return FALSE;
    // Stock objects are shared: they are wrapped, never owned.
    if (m_hObject)
        DeleteObject();
    // Stored without SetPermanent, so the shared stock handle is not registered to this one
    // object.
    m_hObject = hObject;
    return TRUE;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return gdiobject::Handles().FromHandle(hObject, [](HGDIOBJ h) {
        auto pWrapper = gdiobject::MakeWrapper(::GetObjectType(h));
        // Set directly, as Attach would register the wrapper as the owner.
        pWrapper->m_hObject = h;
        return pWrapper;
    });
}

void CGdiObject::DeleteTempMap()
{
    // Clearing the handle keeps ~CGdiObject from deleting an object the wrapper does not own.
    gdiobject::Handles().DeleteTemp([](CGdiObject* pObject) { pObject->m_hObject = nullptr; });
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    return pBitmap ? Attach(::CreatePatternBrush(*pBitmap)) : FALSE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return pDC ? Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight)) : FALSE;
}

BOOL CPalette::CreateHalftonePalette(CDC* pDC)
{
    return Attach(::CreateHalftonePalette(pDC ? pDC->m_hDC : nullptr));
}

int CPalette::GetEntryCount() const
{
    WORD nEntries = 0;
    return ::GetObject(m_hObject, sizeof(nEntries), &nEntries) ? nEntries : 0;
}

BOOL CRgn::CreateFromPath(CDC* pDC)
{
    return pDC ? Attach(::PathToRegion(pDC->m_hDC)) : FALSE;
}

BOOL CFont::CreatePointFont(int nPointSize, LPCWSTR pszFaceName, CDC* pDC)
{
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = nPointSize;
    for (int i = 0; pszFaceName && pszFaceName[i] && i + 1 < LF_FACESIZE; ++i)
        lf.lfFaceName[i] = pszFaceName[i];
    return CreatePointFontIndirect(&lf, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTW* pLogFont, CDC* pDC)
{
    if (!pLogFont)
        return FALSE;
    // The height comes in tenths of a point and goes out as a cell height in logical units.
    LOGFONTW lf = *pLogFont;
    HDC hDC = pDC ? (pDC->m_hAttribDC ? pDC->m_hAttribDC : pDC->m_hDC) : nullptr;
    int nLogPixels = 96;
    if (hDC)
        nLogPixels = ::GetDeviceCaps(hDC, LOGPIXELSY);
    else
        GetScreenMetrics(nullptr, nullptr, &nLogPixels);
    // Nine points is 90 tenths: 96 * 90 / 720 = 12 pixels at 96 dots per inch.
    POINT pt{0, MulDiv(nLogPixels, lf.lfHeight, 720)};
    // Converting the origin too and subtracting it leaves a pure length, whatever offset the DC's
    // mapping adds.
    POINT ptOrigin{0, 0};
    if (hDC) {
        ::DPtoLP(hDC, &pt, 1);
        ::DPtoLP(hDC, &ptOrigin, 1);
    }
    lf.lfHeight = -std::abs(pt.y - ptOrigin.y);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONTW* pLogFont) const
{
    return ::GetObject(m_hObject, sizeof(LOGFONTW), pLogFont);
}
