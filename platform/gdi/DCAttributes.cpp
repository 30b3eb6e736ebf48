// DC modes, colours and the mapping between logical and device coordinates.

#include <cmath>
#include <cstdlib>

#include "platform/gdi/DCData.h"
#include "platform/gdi/Gdi.h"

namespace dcattributes {

// Common body of the mode and colour setters: looks up the DC, tests the value, stores it and
// returns the old one. An unknown handle or a rejected value returns failure and leaves the state
// untouched. Member, value and failure must all deduce to the same T, so constants of another type
// need a cast at the call.
template <typename T, typename Check>
T Exchange(HDC hDC, T DCState::*pMember, T value, T failure, Check check)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || !check(value))
        return failure;
    T old = pDC->m_state.*pMember;
    pDC->m_state.*pMember = value;
    return old;
}

// Getter counterpart of Exchange. Each caller passes the same failure value as the matching setter
// does, so both report a bad handle alike.
template <typename T>
T Read(HDC hDC, T DCState::*pMember, T failure)
{
    CDCData* pDC = LookupDC(hDC);
    return pDC ? pDC->m_state.*pMember : failure;
}

// For attributes with no range to test. The generic parameter lets one lambda serve COLORREF, UINT
// and int members.
constexpr auto kAny = [](auto) { return true; };

}  // namespace dcattributes

COLORREF SetBkColor(HDC hDC, COLORREF crColor) { return dcattributes::Exchange(hDC, &DCState::m_crBk, crColor, CLR_INVALID, dcattributes::kAny); }
COLORREF GetBkColor(HDC hDC) { return dcattributes::Read(hDC, &DCState::m_crBk, CLR_INVALID); }
int SetBkMode(HDC hDC, int nMode)
{
    // Legal modes start at 1, so 0 is free to signal failure. The same holds for the other mode
    // setters that pass 0.
    return dcattributes::Exchange(hDC, &DCState::m_nBkMode, nMode, 0, [](int n) { return n == TRANSPARENT || n == OPAQUE; });
}
int GetBkMode(HDC hDC) { return dcattributes::Read(hDC, &DCState::m_nBkMode, 0); }
COLORREF SetTextColor(HDC hDC, COLORREF crColor) { return dcattributes::Exchange(hDC, &DCState::m_crText, crColor, CLR_INVALID, dcattributes::kAny); }
COLORREF GetTextColor(HDC hDC) { return dcattributes::Read(hDC, &DCState::m_crText, CLR_INVALID); }
int SetROP2(HDC hDC, int nMode)
{
    // The raster operations are numbered without gaps from R2_BLACK, 1, to R2_WHITE, 16, so a
    // range test covers them.
    return dcattributes::Exchange(hDC, &DCState::m_nRop2, nMode, 0, [](int n) { return n >= R2_BLACK && n <= R2_WHITE; });
}
int GetROP2(HDC hDC) { return dcattributes::Read(hDC, &DCState::m_nRop2, 0); }
int SetPolyFillMode(HDC hDC, int nMode)
{
    return dcattributes::Exchange(hDC, &DCState::m_nPolyFillMode, nMode, 0, [](int n) { return n == ALTERNATE || n == WINDING; });
}
int GetPolyFillMode(HDC hDC) { return dcattributes::Read(hDC, &DCState::m_nPolyFillMode, 0); }
int SetStretchBltMode(HDC hDC, int nMode)
{
    return dcattributes::Exchange(hDC, &DCState::m_nStretchMode, nMode, 0, [](int n) { return n >= BLACKONWHITE && n <= HALFTONE; });
}
int GetStretchBltMode(HDC hDC) { return dcattributes::Read(hDC, &DCState::m_nStretchMode, 0); }
int SetArcDirection(HDC hDC, int nDirection)
{
    return dcattributes::Exchange(hDC, &DCState::m_nArcDirection, nDirection, 0,
                                  [](int n) { return n == AD_COUNTERCLOCKWISE || n == AD_CLOCKWISE; });
}
int GetArcDirection(HDC hDC) { return dcattributes::Read(hDC, &DCState::m_nArcDirection, 0); }
COLORREF SetDCBrushColor(HDC hDC, COLORREF crColor) { return dcattributes::Exchange(hDC, &DCState::m_crDCBrush, crColor, CLR_INVALID, dcattributes::kAny); }
COLORREF SetDCPenColor(HDC hDC, COLORREF crColor) { return dcattributes::Exchange(hDC, &DCState::m_crDCPen, crColor, CLR_INVALID, dcattributes::kAny); }
int SetGraphicsMode(HDC hDC, int nMode)
{
    return dcattributes::Exchange(hDC, &DCState::m_nGraphicsMode, nMode, 0, [](int n) { return n == GM_COMPATIBLE || n == GM_ADVANCED; });
}
int GetGraphicsMode(HDC hDC) { return dcattributes::Read(hDC, &DCState::m_nGraphicsMode, 0); }
// Bits outside TA_MASK are dropped instead of causing a failure. The failure value is GDI_ERROR
// because 0 is a legal alignment: left, top, no position update.
UINT SetTextAlign(HDC hDC, UINT nFlags) { return dcattributes::Exchange(hDC, &DCState::m_nTextAlign, nFlags & TA_MASK, GDI_ERROR, dcattributes::kAny); }
UINT GetTextAlign(HDC hDC) { return dcattributes::Read(hDC, &DCState::m_nTextAlign, GDI_ERROR); }
// Zero and negative spacing are both legal, so failure is the lowest int. The cast is needed
// because the literal is unsigned and T would otherwise be deduced in two ways.
int SetTextCharacterExtra(HDC hDC, int nExtra) { return dcattributes::Exchange(hDC, &DCState::m_nCharExtra, nExtra, int(0x80000000), dcattributes::kAny); }
int GetTextCharacterExtra(HDC hDC) { return dcattributes::Read(hDC, &DCState::m_nCharExtra, int(0x80000000)); }

BOOL SetMiterLimit(HDC hDC, FLOAT fLimit, FLOAT* pfOld)
{
    CDCData* pDC = LookupDC(hDC);
    // The limit is the ratio of miter length to line width, which cannot be less than 1. The old
    // value is not written on failure.
    if (!pDC || fLimit < 1.0f)
        return FALSE;
    if (pfOld)
        *pfOld = pDC->m_state.m_fMiterLimit;
    pDC->m_state.m_fMiterLimit = fLimit;
    return TRUE;
}

BOOL GetMiterLimit(HDC hDC, FLOAT* pfLimit)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || !pfLimit)
        return FALSE;
    *pfLimit = pDC->m_state.m_fMiterLimit;
    return TRUE;
}

namespace dcattributes {

// Shared by the origin setters and offsets. The old point is written out before the slot changes,
// and pptOld may be null. With bRelative, an origin of 10,20 moved by 5,-5 becomes 15,15 and 10,20
// is reported as the old one.
BOOL ExchangePoint(HDC hDC, POINT DCState::*pMember, POINT pt, LPPOINT pptOld, bool bRelative)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC)
        return FALSE;
    POINT& slot = pDC->m_state.*pMember;
    if (pptOld)
        *pptOld = slot;
    slot = bRelative ? POINT{slot.x + pt.x, slot.y + pt.y} : pt;
    return TRUE;
}

// Here the output pointer is required, since the call has no other effect.
BOOL ReadPoint(HDC hDC, POINT DCState::*pMember, LPPOINT ppt)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || !ppt)
        return FALSE;
    *ppt = pDC->m_state.*pMember;
    return TRUE;
}

// Isotropic mapping keeps one scale on both axes: the viewport extent of the axis that would
// stretch more is shrunk to match.
void FixIsotropic(DCState& s)
{
    // A zero window extent would divide by zero below, so the extents then stay as they are.
    if (s.m_nMapMode != MM_ISOTROPIC || s.m_szWindowExt.cx == 0 || s.m_szWindowExt.cy == 0)
        return;
    // Device units per logical unit on each axis. Absolute values are compared because a negative
    // extent only flips the axis.
    const double sx = std::fabs(double(s.m_szViewportExt.cx) / s.m_szWindowExt.cx);
    const double sy = std::fabs(double(s.m_szViewportExt.cy) / s.m_szWindowExt.cy);
    if (sx < sy) {
        const LONG n = LONG(std::lround(std::fabs(s.m_szWindowExt.cy * sx)));
        s.m_szViewportExt.cy = s.m_szViewportExt.cy < 0 ? -n : n;
    } else if (sy < sx) {
        // With a window of 5000x3000 and a viewport of 1920x-1080, sx is 0.384 and sy 0.36, so the
        // viewport width becomes 5000 * 0.36 = 1800. The sign is put back afterwards, so the axis
        // keeps its direction.
        const LONG n = LONG(std::lround(std::fabs(s.m_szWindowExt.cx * sy)));
        s.m_szViewportExt.cx = s.m_szViewportExt.cx < 0 ? -n : n;
    }
}

bool IsScalable(const DCState& s)
{
    return s.m_nMapMode == MM_ISOTROPIC || s.m_nMapMode == MM_ANISOTROPIC;
}

// Sets or scales either extent. When bScale is true, cx and cy are numerators and not sizes. In
// isotropic mode the order of calls matters, because the fit only ever shrinks the viewport: set
// the window extent first, then the viewport extent.
BOOL ExchangeExtent(HDC hDC, bool bViewport, int cx, int cy, LPSIZE pszOld, bool bScale, int xDenom = 1, int yDenom = 1)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC)
        return FALSE;
    DCState& s = pDC->m_state;
    SIZE& slot = bViewport ? s.m_szViewportExt : s.m_szWindowExt;
    if (pszOld)
        *pszOld = slot;
    // The other mapping modes have fixed extents, so the request is ignored yet counts as success,
    // with the old extent already reported.
    if (!IsScalable(s))
        return TRUE;
    // The product is formed in 64 bits so that it cannot overflow before the division, which
    // truncates toward zero: 5 scaled by 1/2 gives 2. A zero denominator leaves that axis
    // unchanged.
    SIZE next = bScale ? SIZE{xDenom ? LONG(slot.cx * std::int64_t(cx) / xDenom) : slot.cx,
                              yDenom ? LONG(slot.cy * std::int64_t(cy) / yDenom) : slot.cy}
                       : SIZE{cx, cy};
    // A zero extent would leave the mapping without a scale. Scaling can produce one too, as 1
    // times 1/2 truncates to 0; the stored extent then stays as it was.
    if (next.cx == 0 || next.cy == 0)
        return FALSE;
    slot = next;
    FixIsotropic(s);
    return TRUE;
}

BOOL ReadExtent(HDC hDC, bool bViewport, LPSIZE psz)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || !psz)
        return FALSE;
    *psz = bViewport ? pDC->m_state.m_szViewportExt : pDC->m_state.m_szWindowExt;
    return TRUE;
}

}  // namespace dcattributes

// Switches the mode and sets up the extents that go with it; the origins are left alone. Returns
// the previous mode, or 0 for an unknown handle or mode.
int SetMapMode(HDC hDC, int nMode)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || nMode < MM_TEXT || nMode > MM_ANISOTROPIC)
        return 0;
    DCState& s = pDC->m_state;
    const int nOld = s.m_nMapMode;
    // Must be stored before the switch, because FixIsotropic reads the mode from the state and
    // does nothing in any other.
    s.m_nMapMode = nMode;
    // Units per inch of the metric and English modes; the device's y axis points down, theirs up.
    int nUnitsPerInchX10 = 0;
    // The values are ten times the units per inch: MM_LOMETRIC counts 0.1 mm, which is 254 to the
    // inch, hence 2540, and twips are 1440, hence 14400.
    switch (nMode) {
    case MM_TEXT:
        s.m_szWindowExt = s.m_szViewportExt = SIZE{1, 1};
        break;
    case MM_LOMETRIC: nUnitsPerInchX10 = 2540; break;
    case MM_HIMETRIC: nUnitsPerInchX10 = 25400; break;
    case MM_LOENGLISH: nUnitsPerInchX10 = 1000; break;
    case MM_HIENGLISH: nUnitsPerInchX10 = 10000; break;
    case MM_TWIPS: nUnitsPerInchX10 = 14400; break;
    case MM_ISOTROPIC:
        // Extents chosen under MM_ANISOTROPIC are kept and only evened out. From any other mode
        // they start as the device size in 0.1 mm against its resolution in pixels, with y
        // pointing up.
        if (nOld != MM_ANISOTROPIC) {
            s.m_szWindowExt = SIZE{MulDiv(GetDeviceCaps(hDC, HORZSIZE), 10, 1), MulDiv(GetDeviceCaps(hDC, VERTSIZE), 10, 1)};
            s.m_szViewportExt = SIZE{GetDeviceCaps(hDC, HORZRES), -GetDeviceCaps(hDC, VERTRES)};
        }
        dcattributes::FixIsotropic(s);
        break;
    // Keeps the extents of the previous mode until the caller sets others, so coming from MM_TEXT
    // the scale starts at 1:1.
    case MM_ANISOTROPIC:
        break;
    }
    // The factor of ten is in both extents and cancels out. At 96 dpi MM_LOMETRIC gets 2540
    // against 960, so 254 units cover 96 pixels, and the minus sign makes y grow upwards.
    if (nUnitsPerInchX10) {
        s.m_szWindowExt = SIZE{nUnitsPerInchX10, nUnitsPerInchX10};
        s.m_szViewportExt = SIZE{pDC->m_nDpiX * 10, -pDC->m_nDpiY * 10};
    }
    return nOld;
}

int GetMapMode(HDC hDC) { return dcattributes::Read(hDC, &DCState::m_nMapMode, 0); }

BOOL SetViewportOrgEx(HDC hDC, int x, int y, LPPOINT pptOld) { return dcattributes::ExchangePoint(hDC, &DCState::m_ptViewportOrg, POINT{x, y}, pptOld, false); }
BOOL GetViewportOrgEx(HDC hDC, LPPOINT ppt) { return dcattributes::ReadPoint(hDC, &DCState::m_ptViewportOrg, ppt); }
BOOL OffsetViewportOrgEx(HDC hDC, int dx, int dy, LPPOINT pptOld) { return dcattributes::ExchangePoint(hDC, &DCState::m_ptViewportOrg, POINT{dx, dy}, pptOld, true); }
BOOL SetWindowOrgEx(HDC hDC, int x, int y, LPPOINT pptOld) { return dcattributes::ExchangePoint(hDC, &DCState::m_ptWindowOrg, POINT{x, y}, pptOld, false); }
BOOL GetWindowOrgEx(HDC hDC, LPPOINT ppt) { return dcattributes::ReadPoint(hDC, &DCState::m_ptWindowOrg, ppt); }
BOOL OffsetWindowOrgEx(HDC hDC, int dx, int dy, LPPOINT pptOld) { return dcattributes::ExchangePoint(hDC, &DCState::m_ptWindowOrg, POINT{dx, dy}, pptOld, true); }
BOOL SetBrushOrgEx(HDC hDC, int x, int y, LPPOINT pptOld) { return dcattributes::ExchangePoint(hDC, &DCState::m_ptBrushOrg, POINT{x, y}, pptOld, false); }
BOOL GetBrushOrgEx(HDC hDC, LPPOINT ppt) { return dcattributes::ReadPoint(hDC, &DCState::m_ptBrushOrg, ppt); }
BOOL GetCurrentPositionEx(HDC hDC, LPPOINT ppt) { return dcattributes::ReadPoint(hDC, &DCState::m_ptCurrent, ppt); }

BOOL SetViewportExtEx(HDC hDC, int cx, int cy, LPSIZE pszOld) { return dcattributes::ExchangeExtent(hDC, true, cx, cy, pszOld, false); }
BOOL GetViewportExtEx(HDC hDC, LPSIZE psz) { return dcattributes::ReadExtent(hDC, true, psz); }
BOOL ScaleViewportExtEx(HDC hDC, int xNum, int xDenom, int yNum, int yDenom, LPSIZE pszOld)
{
    // The numerators travel in the cx and cy parameters, so the argument order differs from this
    // function's own: both numerators first, the denominators last.
    return dcattributes::ExchangeExtent(hDC, true, xNum, yNum, pszOld, true, xDenom, yDenom);
}
BOOL SetWindowExtEx(HDC hDC, int cx, int cy, LPSIZE pszOld) { return dcattributes::ExchangeExtent(hDC, false, cx, cy, pszOld, false); }
BOOL GetWindowExtEx(HDC hDC, LPSIZE psz) { return dcattributes::ReadExtent(hDC, false, psz); }
BOOL ScaleWindowExtEx(HDC hDC, int xNum, int xDenom, int yNum, int yDenom, LPSIZE pszOld)
{
    return dcattributes::ExchangeExtent(hDC, false, xNum, yNum, pszOld, true, xDenom, yDenom);
}

// Converts the points in place, so the logical values are lost. A null array is accepted when
// nCount is 0 or less, and the call then succeeds without doing anything.
BOOL LPtoDP(HDC hDC, LPPOINT pPoints, int nCount)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || (!pPoints && nCount > 0))
        return FALSE;
    for (int i = 0; i < nCount; ++i)
        pPoints[i] = pDC->ToDevice(pPoints[i]);
    return TRUE;
}

// Inverse of LPtoDP under the same mapping state. Since points are whole numbers, a round trip
// need not return the exact start when several pixels or units share one value.
BOOL DPtoLP(HDC hDC, LPPOINT pPoints, int nCount)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || (!pPoints && nCount > 0))
        return FALSE;
    for (int i = 0; i < nCount; ++i)
        pPoints[i] = pDC->ToLogical(pPoints[i]);
    return TRUE;
}
