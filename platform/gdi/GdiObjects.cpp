// Pens, brushes, fonts and palettes; stock objects; deleting and describing any object.

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/gdi/BitmapData.h"
#include "platform/gdi/DCData.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObjectData.h"
#include "platform/gdi/Region.h"

// The row order has to follow the HS_ values. CreateHatchBrush accepts only HS_HORIZONTAL to
// HS_DIAGCROSS, so the index stored in a hatch brush stays within the six rows.
const BYTE kHatchPatterns[6][8] = {
    {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00},  // HS_HORIZONTAL
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // HS_FDIAGONAL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // HS_BDIAGONAL
    {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08},  // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // HS_DIAGCROSS
};

// Linear search for the smallest squared distance in RGB; the entries' flags play no part. An
// empty palette gives CLR_INVALID.
UINT CPaletteData::NearestIndex(COLORREF crColor) const
{
    if (m_arrEntries.empty())
        return CLR_INVALID;
    const int r = GetRValue(crColor), g = GetGValue(crColor), b = GetBValue(crColor);
    UINT nBest = 0;
    // The largest possible distance is 3 * 255 * 255 = 195075, so the sums fit an int and the
    // first entry always replaces this start value.
    int nBestDistance = INT32_MAX;
    for (std::size_t i = 0; i < m_arrEntries.size(); ++i) {
        const PALETTEENTRY& e = m_arrEntries[i];
        const int dr = e.peRed - r, dg = e.peGreen - g, db = e.peBlue - b;
        const int nDistance = dr * dr + dg * dg + db * db;
        // Strictly less, so the lowest index wins a tie: for red 5 against entries with red 0 and
        // red 10, both at distance 25, the first is returned.
        if (nDistance < nBestDistance) {
            nBestDistance = nDistance;
            nBest = UINT(i);
        }
    }
    return nBest;
}

namespace gdiobjects {

// The object's ownership passes to the table. Callers return the handle unchecked, so a full table
// reaches the application as a null handle.
HGDIOBJ Add(std::unique_ptr<CGdiObjectData> pData)
{
    return CGdiHandleTable::Instance().Add(std::move(pData));
}

// Fills in a pen without judging the style; CreatePen and ExtCreatePen check it beforehand. A
// negative width becomes 0, and the brush style stays BS_SOLID unless the caller changes it.
std::unique_ptr<CPenData> MakePen(DWORD dwType, DWORD dwStyle, int nWidth, COLORREF crColor)
{
    auto pPen = std::make_unique<CPenData>(dwType);
    pPen->m_dwStyle = dwStyle;
    pPen->m_nWidth = std::max(0, nWidth);
    pPen->m_crColor = crColor;
    return pPen;
}

// Also the starting point for the other brush kinds, which overwrite m_logBrush or its style
// before the brush is added.
std::unique_ptr<CBrushData> MakeSolidBrush(COLORREF crColor)
{
    auto pBrush = std::make_unique<CBrushData>();
    pBrush->m_logBrush = LOGBRUSH{BS_SOLID, crColor, 0};
    return pBrush;
}

// pszFace must not be null. Fields not set here stay zero from the initialiser of m_logFont.
std::unique_ptr<CFontData> MakeFont(const char16_t* pszFace, LONG nHeight, LONG nWeight, BYTE nCharSet, BYTE nPitch)
{
    auto pFont = std::make_unique<CFontData>();
    LOGFONTW& lf = pFont->m_logFont;
    lf.lfHeight = nHeight;
    lf.lfWeight = nWeight;
    lf.lfCharSet = nCharSet;
    lf.lfPitchAndFamily = nPitch;
    std::size_t n = 0;
    // Stops one short of the array, leaving the zero already there as the terminator of a long
    // name.
    while (pszFace[n] && n + 1 < LF_FACESIZE) {
        lf.lfFaceName[n] = pszFace[n];
        ++n;
    }
    return pFont;
}

// Indexed by the stock numbers themselves, DC_PEN being the highest. A number without an object
// keeps its null. The default bitmap has no stock number and so is kept apart.
struct StockObjects {
    HGDIOBJ arrObjects[DC_PEN + 1] = {};
    HGDIOBJ hDefaultBitmap = nullptr;
};

// The lookup is tested because the caller walks the whole array, including entries that were never
// filled.
void MarkStock(HGDIOBJ hObject)
{
    if (CGdiObjectData* pData = CGdiHandleTable::Instance().Lookup(hObject))
        pData->m_bStock = true;
}

// Creates the whole set on the first request, and call_once makes other threads wait until it is
// complete. Nothing run inside the lambda may ask for a stock object: that would enter the same
// call_once again and never return.
StockObjects& Stock()
{
    static StockObjects stock;
    static std::once_flag once;
    std::call_once(once, [] {
        HGDIOBJ* a = stock.arrObjects;
        a[WHITE_BRUSH] = Add(MakeSolidBrush(RGB(255, 255, 255)));
        a[LTGRAY_BRUSH] = Add(MakeSolidBrush(RGB(192, 192, 192)));
        a[GRAY_BRUSH] = Add(MakeSolidBrush(RGB(128, 128, 128)));
        a[DKGRAY_BRUSH] = Add(MakeSolidBrush(RGB(64, 64, 64)));
        a[BLACK_BRUSH] = Add(MakeSolidBrush(RGB(0, 0, 0)));
        auto pNull = MakeSolidBrush(0);
        // Keeps the brush a real object with a handle, so selecting "no brush" needs no null
        // handle.
        pNull->m_logBrush.lbStyle = BS_NULL;
        a[NULL_BRUSH] = Add(std::move(pNull));
        a[WHITE_PEN] = Add(MakePen(OBJ_PEN, PS_SOLID, 0, RGB(255, 255, 255)));
        a[BLACK_PEN] = Add(MakePen(OBJ_PEN, PS_SOLID, 0, RGB(0, 0, 0)));
        a[NULL_PEN] = Add(MakePen(OBJ_PEN, PS_NULL, 0, 0));
        // By GDI's convention a positive height such as 16 is the height of the character cell,
        // internal leading included.
        a[OEM_FIXED_FONT] = Add(MakeFont(u"Courier New", 16, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_MODERN));
        a[ANSI_FIXED_FONT] = Add(MakeFont(u"Courier New", 16, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN));
        a[ANSI_VAR_FONT] = Add(MakeFont(u"Arial", 16, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS));
        a[SYSTEM_FONT] = Add(MakeFont(u"宋体", 16, FW_NORMAL, GB2312_CHARSET, VARIABLE_PITCH));
        a[DEVICE_DEFAULT_FONT] = Add(MakeFont(u"宋体", 16, FW_NORMAL, GB2312_CHARSET, VARIABLE_PITCH));
        a[SYSTEM_FIXED_FONT] = Add(MakeFont(u"Courier New", 16, FW_NORMAL, GB2312_CHARSET, FIXED_PITCH | FF_MODERN));
        // A negative height means the character height without internal leading: 12 pixels is 9
        // points at 96 dots per inch, since 9 * 96 / 72 = 12.
        a[DEFAULT_GUI_FONT] = Add(MakeFont(u"宋体", -12, FW_NORMAL, GB2312_CHARSET, VARIABLE_PITCH));
        auto pPalette = std::make_unique<CPaletteData>();
        std::vector<RGBQUAD> arrVga;
        DefaultColorTable(4, arrVga);
        // Copied by field name, because RGBQUAD stores blue first and PALETTEENTRY red first.
        for (const RGBQUAD& q : arrVga)
            pPalette->m_arrEntries.push_back(PALETTEENTRY{q.rgbRed, q.rgbGreen, q.rgbBlue, 0});
        a[DEFAULT_PALETTE] = Add(std::move(pPalette));
        auto pDCBrush = MakeSolidBrush(RGB(255, 255, 255));
        // The flag marks a brush whose colour comes from the DC; the white given above is only
        // what GetObject reports.
        pDCBrush->m_bDCBrush = true;
        a[DC_BRUSH] = Add(std::move(pDCBrush));
        auto pDCPen = MakePen(OBJ_PEN, PS_SOLID, 0, 0);
        pDCPen->m_bDCPen = true;
        a[DC_PEN] = Add(std::move(pDCPen));
        // Done after all the array's objects exist. From here on DeleteObject leaves them alone
        // and the palette setters refuse to change them.
        for (HGDIOBJ h : stock.arrObjects)
            MarkStock(h);
        // Every memory DC starts with this 1x1 mono bitmap selected.
        auto pBitmap = std::make_unique<CBitmapData>();
        // If the bitmap cannot be initialised the handle stays null, and GetDefaultBitmap returns
        // that null.
        if (pBitmap->Init(1, 1, 1, false, true, BI_RGB, nullptr, nullptr, 0)) {
            stock.hDefaultBitmap = Add(std::move(pBitmap));
            MarkStock(stock.hDefaultBitmap);
        }
    });
    return stock;
}

}  // namespace gdiobjects

HGDIOBJ GetStockObject(int nIndex)
{
    // DC_PEN itself is valid, as the array has DC_PEN + 1 entries. The test comes first, so a bad
    // index does not even create the set.
    if (nIndex < 0 || nIndex > DC_PEN)
        return nullptr;
    return gdiobjects::Stock().arrObjects[nIndex];
}

HGDIOBJ GetDefaultBitmap()
{
    return gdiobjects::Stock().hDefaultBitmap;
}

// Deletes any object except a DC. An object still held by a DC state is only marked, and is
// destroyed when the last holder lets go.
BOOL DeleteObject(HGDIOBJ hObject)
{
    CGdiObjectData* pData = CGdiHandleTable::Instance().Lookup(hObject);
    // DC handles share the table but are refused here, so a DC cannot be destroyed as if it were a
    // pen.
    if (!pData || pData->m_dwType == OBJ_DC || pData->m_dwType == OBJ_MEMDC)
        return FALSE;
    // Answered here because the table's Delete returns false for stock objects, while callers that
    // delete whatever they hold should see success.
    if (pData->m_bStock)
        return TRUE;
    return CGdiHandleTable::Instance().Delete(hObject) ? TRUE : FALSE;
}

// Zero for an unknown handle, which makes this usable as a validity test.
DWORD GetObjectType(HGDIOBJ hObject)
{
    CGdiObjectData* pData = CGdiHandleTable::Instance().Lookup(hObject);
    return pData ? pData->m_dwType : 0;
}

// No realized state is kept, so there is nothing to reset; the result only says whether the handle
// is known.
BOOL UnrealizeObject(HGDIOBJ hObject)
{
    return CGdiHandleTable::Instance().Lookup(hObject) ? TRUE : FALSE;
}

namespace gdiobjects {

// The size rule shared by the GetObject cases for pens, brushes, fonts and palettes. A null buffer
// asks for the full size; otherwise as much as fits is copied. For 16 bytes of data and a count of
// 10, the first 10 are copied and 10 is returned.
int CopyOut(const void* pSource, int nSize, int nCount, void* pObject)
{
    if (!pObject)
        return nSize;
    const int n = std::min(nSize, nCount);
    // Stops a zero or negative count before it is converted to std::size_t, where -1 would become
    // a huge length.
    if (n <= 0)
        return 0;
    std::memcpy(pObject, pSource, std::size_t(n));
    return n;
}

// The pen's type decides the layout: a LOGPEN for OBJ_PEN, else an EXTLOGPEN with a tail as long
// as the user style.
int GetPenObject(const CPenData& pen, int nCount, void* pObject)
{
    if (pen.m_dwType == OBJ_PEN) {
        LOGPEN lp{pen.m_dwStyle, POINT{pen.m_nWidth, 0}, pen.m_crColor};
        return CopyOut(&lp, sizeof(lp), nCount, pObject);
    }
    const std::size_t nEntries = pen.m_arrUserStyle.size();
    // At least one style entry is counted, since the structure declares one. Three user styles add
    // 12 bytes after the fixed part; none still adds 4.
    const int nSize = int(offsetof(EXTLOGPEN, elpStyleEntry) + std::max<std::size_t>(1, nEntries) * sizeof(DWORD));
    // Zero-filled, so that the single entry reads 0 when the pen has no user style.
    std::vector<BYTE> buffer(std::size_t(nSize), 0);
    auto* pElp = reinterpret_cast<EXTLOGPEN*>(buffer.data());
    pElp->elpPenStyle = pen.m_dwStyle;
    pElp->elpWidth = DWORD(pen.m_nWidth);
    pElp->elpBrushStyle = pen.m_nBrushStyle;
    pElp->elpColor = pen.m_crColor;
    pElp->elpHatch = pen.m_nHatch;
    pElp->elpNumEntries = DWORD(nEntries);
    std::memcpy(buffer.data() + offsetof(EXTLOGPEN, elpStyleEntry), pen.m_arrUserStyle.data(), nEntries * sizeof(DWORD));
    return CopyOut(buffer.data(), nSize, nCount, pObject);
}

}  // namespace gdiobjects

int GetObject(HGDIOBJ hObject, int nCount, LPVOID pObject)
{
    CGdiObjectData* pData = CGdiHandleTable::Instance().Lookup(hObject);
    if (!pData)
        return 0;
    // The type stored in the object is what makes each static_cast valid. Types without a case,
    // such as regions and DCs, give 0.
    switch (pData->m_dwType) {
    case OBJ_PEN:
    case OBJ_EXTPEN:
        return gdiobjects::GetPenObject(*static_cast<CPenData*>(pData), nCount, pObject);
    case OBJ_BRUSH: {
        const LOGBRUSH& lb = static_cast<CBrushData*>(pData)->m_logBrush;
        return gdiobjects::CopyOut(&lb, sizeof(lb), nCount, pObject);
    }
    case OBJ_FONT: {
        const LOGFONTW& lf = static_cast<CFontData*>(pData)->m_logFont;
        return gdiobjects::CopyOut(&lf, sizeof(lf), nCount, pObject);
    }
    case OBJ_PAL: {
        // A palette reports only its entry count; the colours come from GetPaletteEntries. The
        // count fits a WORD, as CreatePalette takes it from one and ResizePalette stops at 1024.
        const WORD nEntries = WORD(static_cast<CPaletteData*>(pData)->m_arrEntries.size());
        return gdiobjects::CopyOut(&nEntries, sizeof(nEntries), nCount, pObject);
    }
    case OBJ_BITMAP:
        return GetBitmapObject(*static_cast<CBitmapData*>(pData), nCount, pObject);
    default:
        return 0;
    }
}

int GetObjectW(HGDIOBJ hObject, int nCount, LPVOID pObject)
{
    return GetObject(hObject, nCount, pObject);
}

// ---- Pens ------------------------------------------------------------------------------------

HPEN CreatePen(int nStyle, int nWidth, COLORREF crColor)
{
    // The mask drops type, cap and join bits. Styles above PS_INSIDEFRAME, namely user-defined and
    // alternate, are available only through ExtCreatePen.
    const UINT nKind = UINT(nStyle) & PS_STYLE_MASK;
    if (nKind > PS_INSIDEFRAME)
        return nullptr;
    // A wide pen draws solid: the styles exist only for 1-pixel pens.
    DWORD dwStyle = nKind;
    // A dashed pen of width 3 therefore becomes solid, while width 0 or 1 keeps its dashes.
    // PS_NULL and PS_INSIDEFRAME hold their meaning at any width.
    if (nWidth > 1 && nKind != PS_NULL && nKind != PS_INSIDEFRAME)
        dwStyle = PS_SOLID;
    return static_cast<HPEN>(gdiobjects::Add(gdiobjects::MakePen(OBJ_PEN, dwStyle, nWidth, crColor)));
}

HPEN CreatePenIndirect(const LOGPEN* pLogPen)
{
    if (!pLogPen)
        return nullptr;
    // Only x of the width is used; y is ignored. The style gets the same checks as in CreatePen.
    return CreatePen(int(pLogPen->lopnStyle), pLogPen->lopnWidth.x, pLogPen->lopnColor);
}

HPEN ExtCreatePen(DWORD dwPenStyle, DWORD dwWidth, const LOGBRUSH* pLogBrush, DWORD dwStyleCount, const DWORD* pStyle)
{
    // The brush supplies the pen's colour and fill, so there is no default without it.
    if (!pLogBrush)
        return nullptr;
    const UINT nKind = dwPenStyle & PS_STYLE_MASK;
    const bool bGeometric = (dwPenStyle & PS_TYPE_MASK) == PS_GEOMETRIC;
    // A cosmetic pen must be exactly 1 wide, and PS_ALTERNATE exists for cosmetic pens only. A
    // geometric pen may have any width.
    if (nKind > PS_ALTERNATE || (!bGeometric && dwWidth != 1) || (nKind == PS_ALTERNATE && bGeometric))
        return nullptr;
    if (nKind == PS_USERSTYLE && (dwStyleCount == 0 || dwStyleCount > 16 || !pStyle))
        return nullptr;
    // A style count with any other style is refused, not ignored.
    if (nKind != PS_USERSTYLE && dwStyleCount != 0)
        return nullptr;
    // The width is capped before the conversion to int. Otherwise 0xFFFFFFFF would turn into -1,
    // which MakePen would make 0.
    auto pPen = gdiobjects::MakePen(OBJ_EXTPEN, dwPenStyle, int(std::min<DWORD>(dwWidth, 0x7FFFFFFF)), pLogBrush->lbColor);
    pPen->m_nBrushStyle = pLogBrush->lbStyle;
    pPen->m_nHatch = pLogBrush->lbHatch;
    // Copied, so the caller's array may go away after the call.
    if (nKind == PS_USERSTYLE)
        pPen->m_arrUserStyle.assign(pStyle, pStyle + dwStyleCount);
    // A pen with a null brush draws nothing, so its line style is replaced by PS_NULL; the type,
    // cap and join bits remain.
    if (pLogBrush->lbStyle == BS_NULL)
        pPen->m_dwStyle = (dwPenStyle & ~PS_STYLE_MASK) | PS_NULL;
    return static_cast<HPEN>(gdiobjects::Add(std::move(pPen)));
}

// ---- Brushes ---------------------------------------------------------------------------------

HBRUSH CreateSolidBrush(COLORREF crColor)
{
    return static_cast<HBRUSH>(gdiobjects::Add(gdiobjects::MakeSolidBrush(crColor)));
}

HBRUSH CreateHatchBrush(int nIndex, COLORREF crColor)
{
    // Keeps the index usable for kHatchPatterns, which has no row outside this range.
    if (nIndex < HS_HORIZONTAL || nIndex > HS_DIAGCROSS)
        return nullptr;
    auto pBrush = gdiobjects::MakeSolidBrush(crColor);
    pBrush->m_logBrush = LOGBRUSH{BS_HATCHED, crColor, ULONG_PTR(nIndex)};
    return static_cast<HBRUSH>(gdiobjects::Add(std::move(pBrush)));
}

// Copies the bitmap's pixels into the brush row by row, top row first, at one DWORD per pixel.
// Null for a handle that is not a bitmap.
HBRUSH CreatePatternBrush(HBITMAP hBitmap)
{
    CBitmapData* pBitmap = LookupBitmap(hBitmap);
    if (!pBitmap)
        return nullptr;
    auto pBrush = gdiobjects::MakeSolidBrush(0);
    // The handle is kept for GetObject to report. The pixels are read from the copy, so deleting
    // the bitmap leaves the pattern intact.
    pBrush->m_logBrush = LOGBRUSH{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(hBitmap)};
    pBrush->m_nPatternWidth = pBitmap->m_nWidth;
    pBrush->m_nPatternHeight = pBitmap->m_nHeight;
    pBrush->m_bMonoPattern = pBitmap->BitCount() == 1;
    // Widened before multiplying, so the product is not computed in int.
    pBrush->m_arrPattern.resize(std::size_t(pBitmap->m_nWidth) * std::size_t(pBitmap->m_nHeight));
    for (int y = 0; y < pBitmap->m_nHeight; ++y) {
        DWORD* pRow = pBrush->m_arrPattern.data() + std::size_t(y) * pBitmap->m_nWidth;
        if (pBrush->m_bMonoPattern) {
            // The bit decides, whatever colours the bitmap's table gives the two values.
            const BYTE* pBits = pBitmap->RowFromTop(y);
            // The leftmost pixel is the byte's highest bit. For x = 10 the byte is 10 >> 3 = 1 and
            // the shift is 7 - 2 = 5, so bit 5 of the second byte decides.
            for (int x = 0; x < pBitmap->m_nWidth; ++x)
                pRow[x] = (pBits[x >> 3] >> (7 - (x & 7))) & 1 ? 0xFFFFFF : 0;
        } else {
            // Other depths are stored as the colours DecodeRow produces, starting at column 0.
            pBitmap->DecodeRow(y, 0, pBitmap->m_nWidth, pRow);
        }
    }
    return static_cast<HBRUSH>(gdiobjects::Add(std::move(pBrush)));
}

// Goes through a temporary DIB section: the packed pixels are set into it, CreatePatternBrush
// copies them, and the section is deleted. The brush then gets the fields that tell it from a
// bitmap pattern.
HBRUSH CreateDIBPatternBrushPt(const void* pPackedDib, UINT nUsage)
{
    if (!pPackedDib)
        return nullptr;
    const auto* pbmi = static_cast<const BITMAPINFO*>(pPackedDib);
    // In a packed DIB the pixels directly follow the header and its colour table, so both sizes
    // are skipped.
    const BYTE* pBits = static_cast<const BYTE*>(pPackedDib) + pbmi->bmiHeader.biSize + ColorTableBytes(pbmi->bmiHeader);
    HBITMAP hBitmap = CreateDIBSection(nullptr, pbmi, nUsage, nullptr, nullptr, 0);
    if (!hBitmap)
        return nullptr;
    // A top-down DIB has a negative height; the number of lines is its absolute value.
    const int nLines = std::abs(pbmi->bmiHeader.biHeight);
    SetDIBits(nullptr, hBitmap, 0, UINT(nLines), pBits, pbmi, nUsage);
    HBRUSH hBrush = CreatePatternBrush(hBitmap);
    // Also skips this block when no brush was made, as the lookup then finds nothing.
    if (CBrushData* pBrush = GdiLookup<CBrushData>(hBrush, OBJ_BRUSH)) {
        pBrush->m_logBrush.lbStyle = BS_DIBPATTERNPT;
        pBrush->m_logBrush.lbHatch = reinterpret_cast<ULONG_PTR>(pPackedDib);
        // A 1-bit DIB has its own colours, unlike a mono bitmap, which takes the DC's.
        // CreatePatternBrush stored only 0 or 0xFFFFFF for it, so the rows are decoded again below
        // through the colour table.
        pBrush->m_bMonoPattern = false;
        CBitmapData* pBitmap = LookupBitmap(hBitmap);
        for (int y = 0; pBitmap && y < pBitmap->m_nHeight; ++y)
            pBitmap->DecodeRow(y, 0, pBitmap->m_nWidth, pBrush->m_arrPattern.data() + std::size_t(y) * pBitmap->m_nWidth);
    }
    // Reached whether or not the brush was created, so the temporary bitmap does not leak.
    DeleteObject(hBitmap);
    return hBrush;
}

// Picks the creator by style, which also decides what lbHatch means: a hatch index, a bitmap
// handle or a pointer to a packed DIB.
HBRUSH CreateBrushIndirect(const LOGBRUSH* pLogBrush)
{
    if (!pLogBrush)
        return nullptr;
    switch (pLogBrush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(pLogBrush->lbColor);
    case BS_HATCHED: return CreateHatchBrush(int(pLogBrush->lbHatch), pLogBrush->lbColor);
    case BS_PATTERN:
    case BS_PATTERN8X8: return CreatePatternBrush(reinterpret_cast<HBITMAP>(pLogBrush->lbHatch));
    case BS_DIBPATTERNPT:
    case BS_DIBPATTERN8X8:
        // For DIB patterns lbColor carries no colour: its low word is the usage value for the
        // colour table.
        return CreateDIBPatternBrushPt(reinterpret_cast<const void*>(pLogBrush->lbHatch), UINT(pLogBrush->lbColor & 0xFFFF));
    case BS_NULL: {
        auto pBrush = gdiobjects::MakeSolidBrush(0);
        pBrush->m_logBrush.lbStyle = BS_NULL;
        return static_cast<HBRUSH>(gdiobjects::Add(std::move(pBrush)));
    }
    // Any style not listed is refused.
    default: return nullptr;
    }
}

// ---- Fonts -----------------------------------------------------------------------------------

HFONT CreateFontIndirectW(const LOGFONTW* pLogFont)
{
    if (!pLogFont)
        return nullptr;
    auto pFont = std::make_unique<CFontData>();
    pFont->m_logFont = *pLogFont;
    // The caller's name may fill the whole array, so the last character is forced to zero and
    // later readers can rely on a terminator.
    pFont->m_logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    return static_cast<HFONT>(gdiobjects::Add(std::move(pFont)));
}

HFONT CreateFontIndirect(const LOGFONTW* pLogFont)
{
    return CreateFontIndirectW(pLogFont);
}

HFONT CreateFontW(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, DWORD bItalic,
                  DWORD bUnderline, DWORD bStrikeOut, DWORD nCharSet, DWORD nOutPrecision, DWORD nClipPrecision,
                  DWORD nQuality, DWORD nPitchAndFamily, LPCWSTR pszFaceName)
{
    // Starts zeroed, so a null face name leaves an empty string and a long one stays terminated
    // after the copy stops.
    LOGFONTW lf{};
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfEscapement = nEscapement;
    lf.lfOrientation = nOrientation;
    lf.lfWeight = nWeight;
    lf.lfItalic = BYTE(bItalic);
    lf.lfUnderline = BYTE(bUnderline);
    lf.lfStrikeOut = BYTE(bStrikeOut);
    lf.lfCharSet = BYTE(nCharSet);
    lf.lfOutPrecision = BYTE(nOutPrecision);
    lf.lfClipPrecision = BYTE(nClipPrecision);
    lf.lfQuality = BYTE(nQuality);
    lf.lfPitchAndFamily = BYTE(nPitchAndFamily);
    for (int i = 0; pszFaceName && pszFaceName[i] && i + 1 < LF_FACESIZE; ++i)
        lf.lfFaceName[i] = pszFaceName[i];
    return CreateFontIndirectW(&lf);
}

HFONT CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, DWORD bItalic,
                 DWORD bUnderline, DWORD bStrikeOut, DWORD nCharSet, DWORD nOutPrecision, DWORD nClipPrecision,
                 DWORD nQuality, DWORD nPitchAndFamily, LPCWSTR pszFaceName)
{
    return CreateFontW(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, bStrikeOut, nCharSet,
                       nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, pszFaceName);
}

// ---- Palettes --------------------------------------------------------------------------------

HPALETTE CreatePalette(const LOGPALETTE* pLogPalette)
{
    // 0x300 is the version the LOGPALETTE format prescribes. An empty palette is refused as well.
    if (!pLogPalette || pLogPalette->palVersion != 0x300 || pLogPalette->palNumEntries == 0)
        return nullptr;
    auto pPalette = std::make_unique<CPaletteData>();
    // palPalEntry is the start of a variable-length tail; the caller must supply all palNumEntries
    // entries.
    pPalette->m_arrEntries.assign(pLogPalette->palPalEntry, pLogPalette->palPalEntry + pLogPalette->palNumEntries);
    return static_cast<HPALETTE>(gdiobjects::Add(std::move(pPalette)));
}

// The DC is ignored, so null is fine. The colours come from the default table for 8 bits per
// pixel, and the caller owns the new palette.
HPALETTE CreateHalftonePalette(HDC)
{
    auto pPalette = std::make_unique<CPaletteData>();
    std::vector<RGBQUAD> arrColors;
    DefaultColorTable(8, arrColors);
    for (const RGBQUAD& q : arrColors)
        pPalette->m_arrEntries.push_back(PALETTEENTRY{q.rgbRed, q.rgbGreen, q.rgbBlue, 0});
    return static_cast<HPALETTE>(gdiobjects::Add(std::move(pPalette)));
}

UINT GetPaletteEntries(HPALETTE hPalette, UINT nStart, UINT nEntries, PALETTEENTRY* pEntries)
{
    CPaletteData* pPalette = GdiLookup<CPaletteData>(hPalette, OBJ_PAL);
    if (!pPalette)
        return 0;
    const UINT nSize = UINT(pPalette->m_arrEntries.size());
    // Without a buffer the total entry count is returned, whatever nStart and nEntries say.
    if (!pEntries)
        return nSize;
    if (nStart >= nSize)
        return 0;
    // Cannot wrap, as nStart is below nSize here. With 16 entries, start 14 and 5 requested, 2 are
    // copied and 2 is returned.
    const UINT n = std::min(nEntries, nSize - nStart);
    std::copy_n(pPalette->m_arrEntries.begin() + nStart, n, pEntries);
    return n;
}

UINT SetPaletteEntries(HPALETTE hPalette, UINT nStart, UINT nEntries, const PALETTEENTRY* pEntries)
{
    CPaletteData* pPalette = GdiLookup<CPaletteData>(hPalette, OBJ_PAL);
    // Stock palettes are shared by all users, so they stay read-only.
    if (!pPalette || !pEntries || pPalette->m_bStock)
        return 0;
    const UINT nSize = UINT(pPalette->m_arrEntries.size());
    if (nStart >= nSize)
        return 0;
    // Entries past the end are dropped; only ResizePalette changes the size.
    const UINT n = std::min(nEntries, nSize - nStart);
    std::copy_n(pEntries, n, pPalette->m_arrEntries.begin() + nStart);
    return n;
}

UINT GetNearestPaletteIndex(HPALETTE hPalette, COLORREF crColor)
{
    CPaletteData* pPalette = GdiLookup<CPaletteData>(hPalette, OBJ_PAL);
    // CLR_INVALID stands for an unknown handle as well as for an empty palette.
    return pPalette ? pPalette->NearestIndex(crColor) : CLR_INVALID;
}

BOOL ResizePalette(HPALETTE hPalette, UINT nEntries)
{
    CPaletteData* pPalette = GdiLookup<CPaletteData>(hPalette, OBJ_PAL);
    if (!pPalette || pPalette->m_bStock || nEntries == 0 || nEntries > 1024)
        return FALSE;
    // Growing appends black entries; shrinking cuts the tail and keeps the rest.
    pPalette->m_arrEntries.resize(nEntries, PALETTEENTRY{0, 0, 0, 0});
    return TRUE;
}

BOOL AnimatePalette(HPALETTE hPalette, UINT nStart, UINT nEntries, const PALETTEENTRY* pEntries)
{
    // Changes the stored entries only, whatever their flags. TRUE means at least one entry was
    // written.
    return SetPaletteEntries(hPalette, nStart, nEntries, pEntries) != 0;
}
