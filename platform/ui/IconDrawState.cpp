// DrawState: an icon, bitmap, text or caller-drawn picture, as it is or in a state. A state
// picture works on the picture's shape: it is drawn in black on white off screen, and what is
// not light there is the shape that gets the state's colours.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/Dib32.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Icon.h"
#include "platform/ui/SystemMetrics.h"

namespace lumora::iconstate {
namespace {

constexpr int kMaxStateSide = 4096;
constexpr int kShapeLevel = 0xC0;  // a channel average below this is part of the shape

struct CStateRequest {
    HBRUSH hbr;
    DRAWSTATEPROC pfnOutput;
    LPARAM lData;
    WPARAM wData;
    UINT nType;
    UINT uFlags;
};

LPCWSTR RequestText(const CStateRequest& r) { return reinterpret_cast<LPCWSTR>(r.lData); }
int RequestTextLength(const CStateRequest& r)
{
    LPCWSTR psz = RequestText(r);
    if (!psz)
        return 0;
    return r.wData ? int(r.wData) : int(std::char_traits<char16_t>::length(psz));
}

UINT TextFormat(const CStateRequest& r)
{
    UINT nFormat = DT_SINGLELINE | DT_NOCLIP;
    if (r.nType == DST_TEXT)
        nFormat |= DT_NOPREFIX;
    else if (r.uFlags & DSS_HIDEPREFIX)
        nFormat |= DT_HIDEPREFIX;
    return nFormat;
}

// The picture's own size; false when it has none (or is not a picture).
bool OwnSize(HDC hDC, const CStateRequest& r, int& cx, int& cy)
{
    switch (r.nType) {
    case DST_ICON: {
        LumoraCursorInfo info;
        if (!LumoraGetCursorData(reinterpret_cast<HICON>(r.lData), &info))
            return false;
        cx = info.size.cx;
        cy = info.size.cy;
        return true;
    }
    case DST_BITMAP: {
        BITMAP bm{};
        if (!::GetObject(reinterpret_cast<HBITMAP>(r.lData), sizeof(bm), &bm))
            return false;
        cx = bm.bmWidth;
        cy = bm.bmHeight;
        return true;
    }
    case DST_TEXT:
    case DST_PREFIXTEXT: {
        RECT rc{0, 0, 0, 0};
        ::DrawTextW(hDC, RequestText(r), RequestTextLength(r), &rc, TextFormat(r) | DT_CALCRECT);
        cx = rc.right - rc.left;
        cy = rc.bottom - rc.top;
        return true;
    }
    default:
        return false;
    }
}

BOOL DrawPlain(HDC hDC, int x, int y, int cx, int cy, const CStateRequest& r)
{
    switch (r.nType) {
    case DST_ICON:
        return DrawIconEx(hDC, x, y, reinterpret_cast<HICON>(r.lData), 0, 0, 0, nullptr, DI_NORMAL);
    case DST_BITMAP: {
        HDC hMem = ::CreateCompatibleDC(hDC);
        HGDIOBJ hOld = ::SelectObject(hMem, reinterpret_cast<HBITMAP>(r.lData));
        const BOOL bDone = ::BitBlt(hDC, x, y, cx, cy, hMem, 0, 0, SRCCOPY);
        ::SelectObject(hMem, hOld);
        ::DeleteDC(hMem);
        return bDone;
    }
    case DST_TEXT:
    case DST_PREFIXTEXT: {
        RECT rc{x, y, x + cx, y + cy};
        const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
        ::DrawTextW(hDC, RequestText(r), RequestTextLength(r), &rc, TextFormat(r));
        ::SetBkMode(hDC, nOldMode);
        return TRUE;
    }
    default: {
        if (!r.pfnOutput)
            return FALSE;
        // The caller draws from (0, 0): the origin moves to the picture's place.
        POINT ptOld{0, 0};
        ::OffsetViewportOrgEx(hDC, x, y, &ptOld);
        const BOOL bDone = r.pfnOutput(hDC, r.lData, r.wData, cx, cy);
        ::SetViewportOrgEx(hDC, ptOld.x, ptOld.y, nullptr);
        return bDone;
    }
    }
}

// A top-down 32-bit picture selected into a memory DC.
struct CStateDib {
    CStateDib(HDC hDCRef, int cx, int cy)
    {
        hbm = gdi::CreateDib32(cx, cy, &pBits);
        hDC = ::CreateCompatibleDC(hDCRef);
        if (hbm && hDC)
            hOld = ::SelectObject(hDC, hbm);
    }
    ~CStateDib()
    {
        if (hDC) {
            ::SelectObject(hDC, hOld);
            ::DeleteDC(hDC);
        }
        if (hbm)
            ::DeleteObject(hbm);
    }
    CStateDib(const CStateDib&) = delete;
    CStateDib& operator=(const CStateDib&) = delete;
    bool IsValid() const { return hbm && pBits && hDC; }

    HBITMAP hbm = nullptr;
    DWORD* pBits = nullptr;
    HDC hDC = nullptr;
    HGDIOBJ hOld = nullptr;
};

// The picture's shape: drawn in black on white with the target's font, then the dark pixels.
bool PictureShape(HDC hDC, int cx, int cy, const CStateRequest& r, std::vector<BYTE>& arrShape)
{
    CStateDib dib(hDC, cx, cy);
    if (!dib.IsValid())
        return false;
    std::fill(dib.pBits, dib.pBits + size_t(cx) * cy, 0xFFFFFFu);
    ::SelectObject(dib.hDC, ::GetCurrentObject(hDC, OBJ_FONT));
    ::SetTextColor(dib.hDC, RGB(0, 0, 0));
    if (!DrawPlain(dib.hDC, 0, 0, cx, cy, r))
        return false;
    arrShape.resize(size_t(cx) * cy);
    for (size_t i = 0; i < arrShape.size(); ++i) {
        const DWORD px = dib.pBits[i];
        const int nLevel = (int((px >> 16) & 0xFF) + int((px >> 8) & 0xFF) + int(px & 0xFF)) / 3;
        arrShape[i] = nLevel < kShapeLevel ? 1 : 0;
    }
    return true;
}

DWORD OpaquePixel(COLORREF cr) { return 0xFF000000u | (DWORD(GetRValue(cr)) << 16) | (DWORD(GetGValue(cr)) << 8) | GetBValue(cr); }

COLORREF BrushColour(HDC hDC, HBRUSH hbr)
{
    LOGBRUSH lb{};
    if (hbr && ::GetObject(hbr, sizeof(lb), &lb))
        return lb.lbColor;
    return ::GetTextColor(hDC);
}

// Lays the shape over the target in the state's colours.
BOOL DrawShape(HDC hDC, int x, int y, int cx, int cy, const std::vector<BYTE>& arrShape, const CStateRequest& r)
{
    const bool bDisabled = (r.uFlags & DSS_DISABLED) != 0;
    // A disabled picture is embossed: its highlight one pixel right and down, under it.
    const int cxOut = bDisabled ? cx + 1 : cx, cyOut = bDisabled ? cy + 1 : cy;
    CStateDib out(hDC, cxOut, cyOut);
    if (!out.IsValid())
        return FALSE;
    std::fill(out.pBits, out.pBits + size_t(cxOut) * cyOut, 0u);
    auto paint = [&](int dx, int dy, DWORD dwPixel, bool bDither) {
        for (int py = 0; py < cy; ++py)
            for (int px = 0; px < cx; ++px)
                if (arrShape[size_t(py) * cx + px] && (!bDither || ((px + py) & 1) == 0))
                    out.pBits[size_t(py + dy) * cxOut + px + dx] = dwPixel;
    };
    if (bDisabled) {
        paint(1, 1, OpaquePixel(::GetSysColor(COLOR_3DHIGHLIGHT)), false);
        paint(0, 0, OpaquePixel(::GetSysColor(COLOR_3DSHADOW)), false);
    } else if (r.uFlags & DSS_MONO) {
        paint(0, 0, OpaquePixel(BrushColour(hDC, r.hbr)), false);
    } else {
        paint(0, 0, OpaquePixel(::GetSysColor(COLOR_HIGHLIGHT)), true);
    }
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    return ::AlphaBlend(hDC, x, y, cxOut, cyOut, out.hDC, 0, 0, cxOut, cyOut, blend);
}

} // namespace
} // namespace lumora::iconstate

BOOL DrawStateW(HDC hDC, HBRUSH hbr, DRAWSTATEPROC lpOutputFunc, LPARAM lData, WPARAM wData, int x, int y, int cx,
                int cy, UINT uFlags)
{
    namespace st = lumora::iconstate;
    const st::CStateRequest r{hbr, lpOutputFunc, lData, wData, uFlags & 0x000F, uFlags};
    if (!hDC || r.nType > DST_BITMAP)
        return FALSE;
    if (cx == 0 || cy == 0) {
        int cxOwn = 0, cyOwn = 0;
        if (!st::OwnSize(hDC, r, cxOwn, cyOwn))
            return FALSE;
        if (cx == 0)
            cx = cxOwn;
        if (cy == 0)
            cy = cyOwn;
    }
    if (cx <= 0 || cy <= 0 || cx > st::kMaxStateSide || cy > st::kMaxStateSide)
        return FALSE;
    const bool bState = (uFlags & (DSS_DISABLED | DSS_MONO | DSS_UNION)) != 0;
    if (!bState)
        return st::DrawPlain(hDC, x, y, cx, cy, r);
    // A union is the picture itself with the highlight dithered over its shape.
    const bool bUnion = (uFlags & DSS_UNION) && !(uFlags & (DSS_DISABLED | DSS_MONO));
    if (bUnion && !st::DrawPlain(hDC, x, y, cx, cy, r))
        return FALSE;
    std::vector<BYTE> arrShape;
    if (!st::PictureShape(hDC, cx, cy, r, arrShape))
        return FALSE;
    return st::DrawShape(hDC, x, y, cx, cy, arrShape, r);
}
