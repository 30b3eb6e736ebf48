// Text output and metrics over the font engine: the DC's selected font realised at the DC's
// resolution, glyphs blended in the text colour, advances and alignment as the text calls keep them.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/gdi/DCData.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObjectData.h"
#include "platform/gdi/GlyphBlend.h"
#include "platform/gdi/PathRecorder.h"
#include "platform/gdi/PixelBuffer.h"
#include "platform/gdi/Raster.h"

namespace dctext {

// The selected font realised for the DC; its height in device pixels.
RealizedFontPtr FontOf(const CDCData& dc)
{
    const auto* pFont = GdiLookup<CFontData>(dc.m_state.m_hFont, OBJ_FONT);
    if (!pFont)
        pFont = GdiLookup<CFontData>(GetStockObject(SYSTEM_FONT), OBJ_FONT);
    if (!pFont)
        return nullptr;
    // A copy is scaled, so the font object, which other DCs may share, keeps its size. The
    // absolute scale preserves the sign of lfHeight, which tells character height from cell
    // height: -12 at a scale of -2 becomes -24.
    LOGFONTW lf = pFont->m_logFont;
    if (!dc.IsIdentityScale()) {
        lf.lfHeight = LONG(std::lround(lf.lfHeight * std::fabs(dc.ScaleY())));
        lf.lfWidth = LONG(std::lround(lf.lfWidth * std::fabs(dc.ScaleX())));
    }
    return CFontEngine::Instance().Realize(lf, dc.m_nDpiX, dc.m_nDpiY);
}

// A device length back in logical units along y.
int ToLogicalY(const CDCData& dc, int n)
{
    if (dc.IsIdentityScale())
        return n;
    // The sign is dropped so that sizes stay positive on a flipped axis: 48 pixels at a scale of
    // -1.5 are 32 units. A scale of 0 returns the pixels unchanged.
    const double s = std::fabs(dc.ScaleY());
    return s == 0 ? n : int(std::lround(n / s));
}

int ToLogicalX(const CDCData& dc, int n)
{
    if (dc.IsIdentityScale())
        return n;
    const double s = std::fabs(dc.ScaleX());
    return s == 0 ? n : int(std::lround(n / s));
}

struct Glyph {
    UINT ch;
    int nAdvance;  // device pixels along the baseline, character extra included
};

// Splits the string into code points and gives each its advance, from the caller's pDx or else
// from the font plus the character extra. pDx is indexed by UTF-16 unit, and a surrogate pair
// takes the entry of its first unit.
std::vector<Glyph> Layout(const CDCData& dc, const CRealizedFont& font, LPCWSTR psz, int nCount, const INT* pDx)
{
    std::vector<Glyph> arr;
    arr.reserve(static_cast<size_t>(std::max(nCount, 0)));
    const int nExtra = dc.m_state.m_nCharExtra ? dc.LengthToDevice(dc.m_state.m_nCharExtra) : 0;
    for (int i = 0; i < nCount;) {
        int nUnits = 1;
        const UINT ch = CRealizedFont::DecodeChar(psz + i, nCount - i, nUnits);
        arr.push_back(Glyph{ch, pDx ? dc.LengthToDevice(pDx[i]) : 0});
        i += nUnits;
    }
    if (pDx)
        return arr;
    // The font's advances for the whole run at once, through buffers kept for the next run.
    thread_local std::vector<UINT> arrChars;
    thread_local std::vector<int> arrWidths;
    arrChars.resize(arr.size());
    arrWidths.resize(arr.size());
    for (size_t i = 0; i < arr.size(); ++i)
        arrChars[i] = arr[i].ch;
    font.GetCharWidths(arrChars.data(), static_cast<int>(arr.size()), arrWidths.data());
    for (size_t i = 0; i < arr.size(); ++i)
        arr[i].nAdvance = arrWidths[i] + nExtra;
    return arr;
}

// A running total of advances that saturates instead of overflowing: a caller's advances may
// add up beyond what an int holds.
int AddAdvance(int nTotal, int nAdvance)
{
    const long long n = static_cast<long long>(nTotal) + nAdvance;
    return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

// The advances of a run, saturated.
int TotalAdvance(const std::vector<Glyph>& arrGlyphs)
{
    int nTotal = 0;
    for (const Glyph& g : arrGlyphs)
        nTotal = AddAdvance(nTotal, g.nAdvance);
    return nTotal;
}

// Blends one glyph mask in the text colour with its origin at (x, y) on the baseline.
void BlendGlyph(CRasterTarget& target, const GlyphMask& mask, int x, int y, DWORD dwColor, const RECT* prcClip)
{
    if (mask.IsEmpty())
        return;
    // A glyph this far from the origin lies outside any raster; dropping it keeps the sums below
    // inside int.
    constexpr long long nReach = 1LL << 30;
    const long long nX0 = static_cast<long long>(x) + mask.m_nLeft, nY0 = static_cast<long long>(y) + mask.m_nTop;
    if (nX0 < -nReach || nX0 > nReach || nY0 < -nReach || nY0 > nReach)
        return;
    const int x0 = static_cast<int>(nX0), y0 = static_cast<int>(nY0);
    const bool bMono = target.IsMono();
    for (int row = 0; row < mask.m_nHeight; ++row) {
        const int py = y0 + row;
        if (prcClip && (py < prcClip->top || py >= prcClip->bottom))
            continue;
        // [a, b) is the clipped column range, while x0 stays the mask's own left edge for
        // indexing: with x0 = 10 and a clip from 13, drawing starts at coverage column 3.
        int a = x0, b = x0 + mask.m_nWidth;
        if (prcClip) {
            a = std::max(a, int(prcClip->left));
            b = std::min(b, int(prcClip->right));
        }
        if (a >= b)
            continue;
        const BYTE* pCoverage = mask.m_arrCoverage.data() + std::size_t(row) * mask.m_nWidth;
        // Fetched inside the callback, so that the buffer is not asked for a row in which nothing
        // is visible.
        DWORD* pRow = nullptr;
        target.ForEachVisible(py, a, b, [&](int s, int e) {
            if (!pRow)
                pRow = target.Buffer().Row(py);
            if (!bMono) {
                BlendCoverageRow(pRow + s, pCoverage + (s - x0), e - s, dwColor);
                return;
            }
            // A mono target takes no blend: coverage of about half or more sets the pixel, less
            // leaves it. The pixel's top byte is kept.
            for (int px = s; px < e; ++px)
                if (pCoverage[px - x0] >= 128)
                    pRow[px] = (pRow[px] & 0xFF000000) | dwColor;
        });
    }
}

// Replays a glyph outline into the DC's path with its origin at (x, y) in device pixels. The verbs
// consume the points in order, one for a move or line, two for a conic, three for a cubic and none
// for a close, so nPoint must advance by exactly that much.
void AddOutlineToPath(CDCData& dc, const GlyphOutline& outline, double x, double y)
{
    std::size_t nPoint = 0;
    auto pt = [&](const OutlinePoint& p) { return POINT{LONG(std::lround(x + p.x)), LONG(std::lround(y + p.y))}; };
    DPoint last{x, y};
    for (OutlineVerb verb : outline.m_arrVerbs) {
        switch (verb) {
        case OutlineVerb::MoveTo:
            PathMoveTo(dc, pt(outline.m_arrPoints[nPoint]));
            last = {x + outline.m_arrPoints[nPoint].x, y + outline.m_arrPoints[nPoint].y};
            nPoint += 1;
            break;
        case OutlineVerb::LineTo:
            PathLineTo(dc, pt(outline.m_arrPoints[nPoint]));
            last = {x + outline.m_arrPoints[nPoint].x, y + outline.m_arrPoints[nPoint].y};
            nPoint += 1;
            break;
        case OutlineVerb::ConicTo: {
            // A quadratic segment becomes the cubic with the same curve.
            const OutlinePoint& c = outline.m_arrPoints[nPoint];
            const OutlinePoint& e = outline.m_arrPoints[nPoint + 1];
            const DPoint cc{x + c.x, y + c.y}, ee{x + e.x, y + e.y};
            // Each cubic control point lies two thirds of the way from an end to the quadratic
            // control. From (0, 0) with control (3, 6) to (6, 0) they are (2, 4) and (4, 4).
            const DPoint c1{last.x + 2.0 / 3 * (cc.x - last.x), last.y + 2.0 / 3 * (cc.y - last.y)};
            const DPoint c2{ee.x + 2.0 / 3 * (cc.x - ee.x), ee.y + 2.0 / 3 * (cc.y - ee.y)};
            PathBezierTo(dc, POINT{LONG(std::lround(c1.x)), LONG(std::lround(c1.y))},
                         POINT{LONG(std::lround(c2.x)), LONG(std::lround(c2.y))}, pt(e));
            last = ee;
            nPoint += 2;
            break;
        }
        case OutlineVerb::CubicTo:
            PathBezierTo(dc, pt(outline.m_arrPoints[nPoint]), pt(outline.m_arrPoints[nPoint + 1]),
                         pt(outline.m_arrPoints[nPoint + 2]));
            last = {x + outline.m_arrPoints[nPoint + 2].x, y + outline.m_arrPoints[nPoint + 2].y};
            nPoint += 3;
            break;
        case OutlineVerb::Close:
            PathCloseFigure(dc);
            break;
        }
    }
}

void FillDeviceRect(CDCData& dc, const RECT& rc, COLORREF crColor)
{
    CRasterTarget target(dc);
    if (target.IsValid())
        target.FillRect(rc, CInk::Solid(ResolveColor(dc, crColor), R2_COPYPEN));
}

// The steps [nFirst, nEnd) of 0..nSteps-1 at which x + ux i, y + uy i can round into rc: a
// rule far longer than the target costs only the part that can be seen.
void StepsWithin(const RECT& rc, double x, double y, double ux, double uy, int nSteps, int& nFirst, int& nEnd)
{
    nFirst = nEnd = 0;
    if (nSteps <= 0 || rc.left >= rc.right || rc.top >= rc.bottom)
        return;
    double dLow = 0, dHigh = nSteps - 1;
    // Narrows [dLow, dHigh] to the steps whose coordinate lies between dMin and dMax; the two
    // calls below intersect the ranges for x and y.
    const auto Cut = [&](double dStart, double dStep, double dMin, double dMax) {
        // A coordinate that does not move is inside for the whole line or not at all; -1 empties
        // the range because dLow is at least 0.
        if (dStep == 0) {
            if (dStart < dMin || dStart > dMax)
                dHigh = -1;
            return;
        }
        // A negative step swaps the two crossings, hence min and max. For x = -1000, ux = 1 and a
        // rectangle from 0 to 100 they are 999 and 1101, so of 5000 steps 103 remain.
        const double t1 = (dMin - dStart) / dStep, t2 = (dMax - dStart) / dStep;
        dLow = std::max(dLow, std::min(t1, t2));
        dHigh = std::min(dHigh, std::max(t1, t2));
    };
    // One pixel of slack on every side covers the rounding to whole pixels.
    Cut(x, ux, rc.left - 1.0, rc.right + 1.0);
    Cut(y, uy, rc.top - 1.0, rc.bottom + 1.0);
    if (!(dLow <= dHigh))
        return;
    nFirst = int(std::floor(dLow));
    nEnd = int(std::floor(dHigh)) + 1;
}

}  // namespace dctext

// Draws in layers, each over the one before: the opaque rectangle, the text's background cell, the
// glyphs, then underline and strike-out. While a path is being recorded, the glyph outlines go
// into the path instead and no pixels change.
BOOL ExtTextOutW(HDC hDC, int x, int y, UINT nOptions, const RECT* prc, LPCWSTR pszString, UINT nCount, const INT* pDx)
{
    CDCData* pDC = LookupDC(hDC);
    // The count is cast to int further down, so larger values are refused here. A null string is
    // allowed with a count of 0, which draws at most the rectangle.
    if (!pDC || (nCount > 0 && !pszString) || nCount > 0x7FFFFFFF)
        return FALSE;
    RECT rcDevice{0, 0, 0, 0};
    if (prc) {
        const POINT a = pDC->ToDevice(prc->left, prc->top), b = pDC->ToDevice(prc->right, prc->bottom);
        // A flipped axis swaps the corners, so they are sorted: at a y scale of -1, top 10 and
        // bottom 20 map to -10 and -20 and become -20 and -10.
        rcDevice = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    const bool bRecording = IsRecordingPath(*pDC);
    if (prc && (nOptions & ETO_OPAQUE) && !bRecording)
        dctext::FillDeviceRect(*pDC, rcDevice, pDC->m_state.m_crBk);
    if (nCount == 0)
        return TRUE;
    RealizedFontPtr pFont = dctext::FontOf(*pDC);
    if (!pFont)
        return FALSE;
    const CRealizedFont& font = *pFont;
    const TEXTMETRICW& tm = font.GetTextMetrics();
    const std::vector<dctext::Glyph> arrGlyphs = dctext::Layout(*pDC, font, pszString, int(nCount), pDx);
    const int nTotal = dctext::TotalAdvance(arrGlyphs);
    const UINT nAlign = pDC->m_state.m_nTextAlign;
    const bool bUpdateCP = (nAlign & TA_UPDATECP) != 0;
    // With TA_UPDATECP the current position replaces x and y; it is kept in logical units, so
    // either one goes through ToDevice.
    const POINT ptStart = pDC->ToDevice(bUpdateCP ? pDC->m_state.m_ptCurrent : POINT{x, y});
    const double ux = font.GetBaselineDx(), uy = font.GetBaselineDy();
    // Offsets along the baseline (horizontal alignment) and across it (vertical alignment).
    double dAlong = 0;
    // TA_CENTER contains the TA_RIGHT bit, so it is compared as a whole and tested first;
    // otherwise centred text would be taken as right-aligned. TA_BASELINE and TA_BOTTOM below are
    // related in the same way.
    if ((nAlign & TA_CENTER) == TA_CENTER)
        dAlong = -nTotal / 2.0;
    else if (nAlign & TA_RIGHT)
        dAlong = -nTotal;
    double dAcross = 0;  // distance from the reference point down to the baseline
    if ((nAlign & TA_BASELINE) == TA_BASELINE)
        dAcross = 0;
    else if (nAlign & TA_BOTTOM)
        dAcross = -tm.tmDescent;
    else
        dAcross = tm.tmAscent;
    // "Down" across the baseline is the baseline turned clockwise by a right angle on screen.
    const double vx = -uy, vy = ux;
    // The start of the baseline. Unrotated text at (100, 50), aligned right and top with a total
    // of 80 and an ascent of 12, starts at (20, 62).
    const double bx = ptStart.x + ux * dAlong + vx * dAcross;
    const double by = ptStart.y + uy * dAlong + vy * dAcross;
    // Done before the path and surface branches, so the position moves even when nothing is
    // painted. The move is made in device pixels and converted back to logical units.
    if (bUpdateCP) {
        // The position moves along the text unless it is right-aligned or centred.
        const double dMove = (nAlign & TA_CENTER) == TA_CENTER ? 0 : (nAlign & TA_RIGHT) ? -nTotal : nTotal;
        const POINT ptNext{LONG(std::lround(ptStart.x + ux * dMove)), LONG(std::lround(ptStart.y + uy * dMove))};
        pDC->m_state.m_ptCurrent = pDC->ToLogical(ptNext);
    }
    if (bRecording) {
        double pen = 0;
        for (const dctext::Glyph& g : arrGlyphs) {
            GlyphOutline outline;
            if (font.GetGlyphOutline(g.ch, outline))
                dctext::AddOutlineToPath(*pDC, outline, bx + ux * pen, by + uy * pen);
            // A character without an outline still moves the pen.
            pen += g.nAdvance;
        }
        return TRUE;
    }
    CRasterTarget target(*pDC);
    if (!target.IsValid())
        return TRUE;
    const RECT* pClip = prc && (nOptions & ETO_CLIPPED) ? &rcDevice : nullptr;
    // An opaque background covers the text's cell, for unrotated text.
    if (pDC->m_state.m_nBkMode == OPAQUE && font.GetEscapement() == 0) {
        // The cell reaches from the ascent above the baseline to the descent below it: a baseline
        // at 62 with ascent 12 and descent 4 gives top 50 and bottom 66. The right edge saturates
        // because nTotal may be as large as an int holds.
        RECT rcCell{LONG(std::lround(bx)), LONG(std::lround(by)) - tm.tmAscent,
                    LONG(dctext::AddAdvance(int(std::lround(bx)), nTotal)),
                    LONG(std::lround(by)) + tm.tmDescent};
        if (pClip) {
            rcCell.left = std::max(rcCell.left, pClip->left);
            rcCell.top = std::max(rcCell.top, pClip->top);
            rcCell.right = std::min(rcCell.right, pClip->right);
            rcCell.bottom = std::min(rcCell.bottom, pClip->bottom);
        }
        target.FillRect(rcCell, CInk::Solid(ResolveColor(*pDC, pDC->m_state.m_crBk), R2_COPYPEN));
    }
    const DWORD dwColor = ResolveColor(*pDC, pDC->m_state.m_crText);
    // BlendGlyph reduces coverage to on or off for a mono target, so aliased masks are asked for
    // there.
    const GlyphMaskKind kind = target.IsMono() ? GlyphMaskKind::Aliased : GlyphMaskKind::FromQuality;
    double pen = 0;
    for (const dctext::Glyph& g : arrGlyphs) {
        // Each glyph is rounded from the exact pen position, so errors do not add up: from 0 along
        // a baseline with ux = 0.866, advances of 10 land at 9 and 17, not 9 and 18.
        const int gx = int(std::lround(bx + ux * pen)), gy = int(std::lround(by + uy * pen));
        dctext::BlendGlyph(target, font.GetGlyphMask(g.ch, kind), gx, gy, dwColor, pClip);
        pen += g.nAdvance;
    }
    // Underline and strike-out run along the baseline.
    const CInk lineInk = CInk::Solid(dwColor, R2_COPYPEN);
    RECT rcRule = target.ClipBox();
    if (pClip)
        rcRule = RECT{std::max(rcRule.left, pClip->left), std::max(rcRule.top, pClip->top),
                      std::min(rcRule.right, pClip->right), std::min(rcRule.bottom, pClip->bottom)};
    // Draws nThickness lines of nTotal pixels. Offsets grow downwards from the baseline, and the
    // lines turn with the text because they follow the same direction vectors.
    auto rule = [&](int nOffset, int nThickness) {
        for (int t = 0; t < nThickness; ++t) {
            const double off = nOffset + t;
            int nFirst = 0, nEnd = 0;
            dctext::StepsWithin(rcRule, bx + vx * off, by + vy * off, ux, uy, nTotal, nFirst, nEnd);
            for (int i = nFirst; i < nEnd; ++i) {
                const int px = int(std::lround(bx + ux * i + vx * off)), py = int(std::lround(by + uy * i + vy * off));
                // StepsWithin allows a pixel of slack on each side, so the clip is tested again
                // for the exact pixel.
                if (!pClip || (px >= pClip->left && px < pClip->right && py >= pClip->top && py < pClip->bottom))
                    target.Plot(px, py, lineInk);
            }
        }
    };
    const LOGFONTW& lf = font.GetLogFont();
    if (lf.lfUnderline)
        rule(font.GetUnderlinePosition(), font.GetUnderlineThickness());
    // Offsets in rule count downwards and the strike-out lies above the baseline, hence the minus.
    if (lf.lfStrikeOut)
        rule(-font.GetStrikeOutPosition(), font.GetStrikeOutThickness());
    return TRUE;
}

BOOL ExtTextOut(HDC hDC, int x, int y, UINT nOptions, const RECT* prc, LPCWSTR pszString, UINT nCount, const INT* pDx)
{
    return ExtTextOutW(hDC, x, y, nOptions, prc, pszString, nCount, pDx);
}

BOOL TextOutW(HDC hDC, int x, int y, LPCWSTR pszString, int nCount)
{
    // A negative count is refused, so -1 does not mean a null-terminated string here.
    if (nCount < 0)
        return FALSE;
    return ExtTextOutW(hDC, x, y, 0, nullptr, pszString, UINT(nCount), nullptr);
}

BOOL TextOut(HDC hDC, int x, int y, LPCWSTR pszString, int nCount)
{
    return TextOutW(hDC, x, y, pszString, nCount);
}

BOOL TextOutA(HDC hDC, int x, int y, LPCSTR pszString, int nCount)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || nCount < 0 || (nCount > 0 && !pszString))
        return FALSE;
    RealizedFontPtr pFont = dctext::FontOf(*pDC);
    std::u16string str;
    // The BYTE cast keeps codes from 0x80 up from being sign-extended where char is signed: 0xE0
    // becomes 0xF0E0, not 0xEFE0.
    if (pFont && pFont->IsSymbolFont()) {
        // Symbol fonts take each byte as its own 8-bit code.
        for (int i = 0; i < nCount; ++i)
            str += char16_t(0xF000 + BYTE(pszString[i]));
    } else {
        // The first call measures and the second fills. The length can differ from nCount, since a
        // multi-byte character may become one unit, so the string's own size is passed on.
        const int n = MultiByteToWideChar(GetACP(), 0, pszString, nCount, nullptr, 0);
        str.resize(std::size_t(std::max(n, 0)));
        if (n > 0)
            MultiByteToWideChar(GetACP(), 0, pszString, nCount, str.data(), n);
    }
    return TextOutW(hDC, x, y, str.data(), int(str.size()));
}

BOOL GetTextExtentPoint32W(HDC hDC, LPCWSTR pszString, int nCount, LPSIZE pSize)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || !pSize || nCount < 0 || (nCount > 0 && !pszString))
        return FALSE;
    RealizedFontPtr pFont = dctext::FontOf(*pDC);
    if (!pFont)
        return FALSE;
    // Advances are summed in device pixels and converted once, which keeps rounding errors from
    // adding up. An empty string has width 0 but still the font's height.
    const int nTotal = dctext::TotalAdvance(dctext::Layout(*pDC, *pFont, pszString, nCount, nullptr));
    pSize->cx = dctext::ToLogicalX(*pDC, nTotal);
    pSize->cy = dctext::ToLogicalY(*pDC, pFont->GetTextMetrics().tmHeight);
    return TRUE;
}

BOOL GetTextExtentPoint32(HDC hDC, LPCWSTR pszString, int nCount, LPSIZE pSize)
{
    return GetTextExtentPoint32W(hDC, pszString, nCount, pSize);
}

// Gives the running extent at each UTF-16 unit and the number of units that fit nMaxExtent. pDx
// and pSize cover the whole string, also beyond the fit: with three advances of 10 and a limit of
// 25, pDx is 10, 20, 30, the fit is 2 and the width 30.
BOOL GetTextExtentExPointW(HDC hDC, LPCWSTR pszString, int nCount, int nMaxExtent, LPINT pnFit, LPINT pDx, LPSIZE pSize)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || !pSize || nCount < 0 || (nCount > 0 && !pszString))
        return FALSE;
    RealizedFontPtr pFont = dctext::FontOf(*pDC);
    if (!pFont)
        return FALSE;
    int nTotal = 0, nFit = 0, nUnit = 0;
    bool bFitting = true;
    for (const dctext::Glyph& g : dctext::Layout(*pDC, *pFont, pszString, nCount, nullptr)) {
        nTotal = dctext::AddAdvance(nTotal, g.nAdvance);
        const int nLogical = dctext::ToLogicalX(*pDC, nTotal);
        // Both halves of a surrogate pair get the extent after the whole character, and nUnit
        // moves past both, so the fit cannot end inside a pair.
        const int nUnits = g.ch > 0xFFFF ? 2 : 1;
        for (int k = 0; k < nUnits && nUnit < nCount; ++k, ++nUnit)
            if (pDx)
                pDx[nUnit] = nLogical;
        // The first character over the limit ends the fit for good, even if a later total were
        // smaller.
        if (bFitting && nLogical <= nMaxExtent)
            nFit = nUnit;
        else
            bFitting = false;
    }
    if (pnFit)
        *pnFit = nFit;
    pSize->cx = dctext::ToLogicalX(*pDC, nTotal);
    pSize->cy = dctext::ToLogicalY(*pDC, pFont->GetTextMetrics().tmHeight);
    return TRUE;
}

BOOL GetTextMetricsW(HDC hDC, TEXTMETRICW* pMetrics)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || !pMetrics)
        return FALSE;
    RealizedFontPtr pFont = dctext::FontOf(*pDC);
    if (!pFont)
        return FALSE;
    *pMetrics = pFont->GetTextMetrics();
    // The font was realised in device pixels, so lengths go back to logical units by the axis they
    // lie along; fields that are not lengths, such as the weight, stay.
    if (!pDC->IsIdentityScale()) {
        for (LONG* p : {&pMetrics->tmHeight, &pMetrics->tmAscent, &pMetrics->tmDescent, &pMetrics->tmInternalLeading,
                        &pMetrics->tmExternalLeading})
            *p = dctext::ToLogicalY(*pDC, *p);
        for (LONG* p : {&pMetrics->tmAveCharWidth, &pMetrics->tmMaxCharWidth, &pMetrics->tmOverhang})
            *p = dctext::ToLogicalX(*pDC, *p);
    }
    return TRUE;
}

BOOL GetTextMetrics(HDC hDC, TEXTMETRICW* pMetrics)
{
    return GetTextMetricsW(hDC, pMetrics);
}

// pBuffer needs room for nLast - nFirst + 1 widths. They come without the character extra that
// Layout adds.
BOOL GetCharWidth32W(HDC hDC, UINT nFirst, UINT nLast, LPINT pBuffer)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || !pBuffer || nLast < nFirst)
        return FALSE;
    RealizedFontPtr pFont = dctext::FontOf(*pDC);
    if (!pFont)
        return FALSE;
    for (UINT ch = nFirst; ch <= nLast; ++ch) {
        pBuffer[ch - nFirst] = dctext::ToLogicalX(*pDC, pFont->GetCharWidth(ch));
        // With nLast at the largest UINT the loop condition stays true and ++ch would wrap to 0,
        // so the loop has to be left here.
        if (ch == 0xFFFFFFFF)
            break;
    }
    return TRUE;
}

BOOL GetCharWidth32(HDC hDC, UINT nFirst, UINT nLast, LPINT pBuffer)
{
    return GetCharWidth32W(hDC, nFirst, nLast, pBuffer);
}

BOOL GetCharABCWidthsW(HDC hDC, UINT nFirst, UINT nLast, ABC* pABC)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || !pABC || nLast < nFirst)
        return FALSE;
    RealizedFontPtr pFont = dctext::FontOf(*pDC);
    if (!pFont)
        return FALSE;
    for (UINT ch = nFirst; ch <= nLast; ++ch) {
        pABC[ch - nFirst] = pFont->GetCharABCWidths(ch);
        if (ch == 0xFFFFFFFF)
            break;
    }
    return TRUE;
}

BOOL GetCharABCWidths(HDC hDC, UINT nFirst, UINT nLast, ABC* pABC)
{
    return GetCharABCWidthsW(hDC, nFirst, nLast, pABC);
}

DWORD GetKerningPairsW(HDC hDC, DWORD nPairs, KERNINGPAIR* pPairs)
{
    CDCData* pDC = LookupDC(hDC);
    RealizedFontPtr pFont = pDC ? dctext::FontOf(*pDC) : nullptr;
    if (!pFont)
        return 0;
    const std::vector<KERNINGPAIR>& arr = pFont->GetKerningPairs();
    // A null pPairs asks for the number of pairs; otherwise at most nPairs are copied and the
    // number copied is returned.
    if (!pPairs)
        return DWORD(arr.size());
    const DWORD n = std::min<DWORD>(nPairs, DWORD(arr.size()));
    std::copy_n(arr.begin(), n, pPairs);
    return n;
}

DWORD GetKerningPairs(HDC hDC, DWORD nPairs, KERNINGPAIR* pPairs)
{
    return GetKerningPairsW(hDC, nPairs, pPairs);
}

DWORD GetFontUnicodeRanges(HDC hDC, GLYPHSET* pGlyphSet)
{
    CDCData* pDC = LookupDC(hDC);
    RealizedFontPtr pFont = pDC ? dctext::FontOf(*pDC) : nullptr;
    return pFont ? pFont->GetFontUnicodeRanges(pGlyphSet) : 0;
}

UINT GetOutlineTextMetricsW(HDC hDC, UINT nSize, OUTLINETEXTMETRICW* pMetrics)
{
    CDCData* pDC = LookupDC(hDC);
    RealizedFontPtr pFont = pDC ? dctext::FontOf(*pDC) : nullptr;
    return pFont ? pFont->GetOutlineTextMetrics(nSize, pMetrics) : 0;
}

// Gives the name of the realised font, not the one asked for in the LOGFONT. Counts include the
// terminating zero: for a five-letter name a null buffer returns 6, while a buffer of 4 receives
// three letters and the zero and returns 4.
int GetTextFaceW(HDC hDC, int nCount, LPWSTR pszFaceName)
{
    CDCData* pDC = LookupDC(hDC);
    RealizedFontPtr pFont = pDC ? dctext::FontOf(*pDC) : nullptr;
    if (!pFont)
        return 0;
    const std::u16string& strFace = pFont->GetFaceName();
    if (!pszFaceName)
        return int(strFace.size()) + 1;
    if (nCount <= 0)
        return 0;
    const int n = std::min<int>(nCount - 1, int(strFace.size()));
    std::copy_n(strFace.data(), n, pszFaceName);
    pszFaceName[n] = 0;
    return n + 1;
}

int GetTextFace(HDC hDC, int nCount, LPWSTR pszFaceName)
{
    return GetTextFaceW(hDC, nCount, pszFaceName);
}
