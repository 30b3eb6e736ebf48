/*
 * Converts colours between red/green/blue and hue/luminosity/saturation in whole numbers, and
 * works and paints the swatch grids and the sample. A grid's mouse and key handlers change the
 * selection with SetSelection, which only repaints, and then call Notify, so a selection set from
 * outside sends no message. Notify sends WM_COMMAND and waits, so the parent has dealt with a
 * change before the handler goes on. CColorDragPart supplies the press, drag and release, and
 * leaves the meaning of a point to the TrackTo of its derived class.
 */
#include "platform/ui/ColorDialogWindowParts.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"

namespace lumora::colordlg {

namespace partsdetail {

// One colour component as a function of hue: it climbs from n1 to n2 over hues 0 to 40, stays at
// n2 until 120, falls back by 160 and then stays at n1. With n1 = 0, n2 = 240 and hue 20 it is
// (240 * 20 + 20) / 40 = 120.
int HueToComponent(int n1, int n2, int nHue)
{
    // HlsToRgb shifts the hue by 80 either way, so one turn is enough for hues 0 to 239: -80
    // becomes 160, and 319 becomes 79.
    if (nHue < 0)
        nHue += kHlsMax;
    if (nHue > kHlsMax)
        nHue -= kHlsMax;
    constexpr int kSixth = kHlsMax / 6;
    if (nHue < kSixth)
        return n1 + ((n2 - n1) * nHue + kHlsMax / 12) / kSixth;
    if (nHue < kHlsMax / 2)
        return n2;
    if (nHue < kHlsMax * 2 / 3)
        return n1 + ((n2 - n1) * (kHlsMax * 2 / 3 - nHue) + kHlsMax / 12) / kSixth;
    return n1;
}

// Adding half the divisor rounds to the nearest value: 120 gives (30600 + 120) / 240 = 128.
BYTE ToByte(int nComponent) { return static_cast<BYTE>(std::clamp((nComponent * kRgbMax + kHlsMax / 2) / kHlsMax, 0, 255)); }

} // namespace partsdetail

// Pure red, for example, has the largest component 255 and the smallest 0, which gives luminosity
// 120, saturation 240 and hue 0.
HlsColor RgbToHls(COLORREF clr)
{
    const int r = GetRValue(clr), g = GetGValue(clr), b = GetBValue(clr);
    const int nMax = std::max({r, g, b});
    const int nMin = std::min({r, g, b});
    HlsColor hls;
    hls.nLum = ((nMax + nMin) * kHlsMax + kRgbMax) / (2 * kRgbMax);
    // A grey has no hue and keeps saturation 0. Leaving here also keeps nSpan, a divisor below,
    // from being zero.
    if (nMax == nMin) {
        hls.nHue = kUndefinedHue;
        return hls;
    }
    const int nSpan = nMax - nMin;
    const int nSum = nMax + nMin;
    // Saturation is the span against the widest span possible at this luminosity: the sum itself
    // in the dark half, 510 less the sum in the light half. As the largest and smallest differ,
    // neither divisor can be zero.
    if (hls.nLum <= kHlsMax / 2)
        hls.nSat = (nSpan * kHlsMax + nSum / 2) / nSum;
    else
        hls.nSat = (nSpan * kHlsMax + (2 * kRgbMax - nSum) / 2) / (2 * kRgbMax - nSum);
    // How far each component lies below the largest, on a scale of 0 to 40; the largest itself
    // gets 0.
    const int nRed = ((nMax - r) * (kHlsMax / 6) + nSpan / 2) / nSpan;
    const int nGreen = ((nMax - g) * (kHlsMax / 6) + nSpan / 2) / nSpan;
    const int nBlue = ((nMax - b) * (kHlsMax / 6) + nSpan / 2) / nSpan;
    // The largest component picks the centre (red 0, green 80, blue 160) and the other two move
    // the hue up to 40 from it. Yellow, RGB(255, 255, 0), ties and counts as red: 40 - 0 = 40.
    if (r == nMax)
        hls.nHue = nBlue - nGreen;
    else if (g == nMax)
        hls.nHue = kHlsMax / 3 + nRed - nBlue;
    else
        hls.nHue = kHlsMax * 2 / 3 + nGreen - nRed;
    // Reds that lean to blue come out negative: RGB(255, 0, 128) gives 20 - 40 = -20, which is hue
    // 220.
    if (hls.nHue < 0)
        hls.nHue += kHlsMax;
    if (hls.nHue >= kHlsMax)
        hls.nHue -= kHlsMax;
    return hls;
}

COLORREF HlsToRgb(int nHue, int nLum, int nSat)
{
    using partsdetail::HueToComponent;
    using partsdetail::ToByte;
    nLum = std::clamp(nLum, 0, kHlsMax);
    nSat = std::clamp(nSat, 0, kHlsMax);
    if (nSat == 0) {
        const BYTE n = ToByte(nLum);
        return RGB(n, n, n);
    }
    // n2 is the largest component and n1 the smallest, as far below nLum as n2 is above. Hue 0,
    // luminosity 120, saturation 240 give n2 = 240 and n1 = 0; the three shifted hues then read
    // 240, 0 and 0, pure red.
    const int n2 = nLum <= kHlsMax / 2 ? (nLum * (kHlsMax + nSat) + kHlsMax / 2) / kHlsMax
                                       : nLum + nSat - (nLum * nSat + kHlsMax / 2) / kHlsMax;
    const int n1 = 2 * nLum - n2;
    return RGB(ToByte(HueToComponent(n1, n2, nHue + kHlsMax / 3)), ToByte(HueToComponent(n1, n2, nHue)),
               ToByte(HueToComponent(n1, n2, nHue - kHlsMax / 3)));
}

LPCWSTR PartClassName()
{
    // Registered once, at the first call. Without CS_DBLCLKS Windows would send a second
    // WM_LBUTTONDOWN for a double click and OnLButtonDblClk would not run.
    static LPCWSTR s_pszName = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    return s_pszName;
}

// ---- What the parts share -------------------------------------------------------------------------

void CColorPart::Notify(UINT nCode)
{
    ::SendMessageW(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), nCode), reinterpret_cast<LPARAM>(m_hWnd));
}

BEGIN_MESSAGE_MAP(CColorDragPart, CColorPart)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

void CColorDragPart::OnLButtonDown(UINT, CPoint point)
{
    if (::GetFocus() != m_hWnd)
        SetFocus();
    // Captured before tracking, so that moves and the release still arrive when the pointer leaves
    // the part.
    SetCapture();
    TrackTo(point);
}

void CColorDragPart::OnMouseMove(UINT, CPoint point)
{
    if (::GetCapture() == m_hWnd)
        TrackTo(point);
}

void CColorDragPart::OnLButtonUp(UINT, CPoint point)
{
    // A release whose press began elsewhere, or after the capture was lost, must not change the
    // value.
    if (::GetCapture() != m_hWnd)
        return;
    TrackTo(point);
    ::ReleaseCapture();
}

// ---- Swatch grids ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CColorSwatchGrid, CColorPart)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CColorSwatchGrid::SetColors(const COLORREF* pColors, int nCount, int nColumns)
{
    // A negative count gives an empty grid, and at least one column is kept because the layout
    // divides by it. The selection goes, as its index belonged to the old colours.
    m_arrColors.assign(pColors, pColors + std::max(nCount, 0));
    m_nColumns = std::max(nColumns, 1);
    m_nSelected = -1;
    if (m_hWnd)
        Invalidate(/*bErase=*/FALSE);
}

void CColorSwatchGrid::SetColor(int nIndex, COLORREF clr)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    // The high byte is dropped so that FindColor, which masks what it looks for, can match this
    // entry.
    m_arrColors[static_cast<size_t>(nIndex)] = clr & 0xFFFFFF;
    if (m_hWnd) {
        const CRect rc = GetSwatchRect(nIndex);
        InvalidateRect(&rc, /*bErase=*/FALSE);
    }
}

COLORREF CColorSwatchGrid::GetColor(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arrColors[static_cast<size_t>(nIndex)] : 0;
}

void CColorSwatchGrid::SetSelection(int nIndex)
{
    if (nIndex < -1 || nIndex >= GetCount())
        nIndex = -1;
    if (nIndex == m_nSelected)
        return;
    m_nSelected = nIndex;
    if (m_hWnd)
        Invalidate(/*bErase=*/FALSE);
}

int CColorSwatchGrid::FindColor(COLORREF clr) const
{
    auto it = std::find(m_arrColors.begin(), m_arrColors.end(), clr & 0xFFFFFF);
    return it == m_arrColors.end() ? -1 : static_cast<int>(it - m_arrColors.begin());
}

// Rounds up, so 20 swatches in 8 columns take (20 + 7) / 8 = 3 rows. An empty grid counts as one
// row, which keeps the cell height's divisor from zero.
int CColorSwatchGrid::Rows() const { return std::max(1, (GetCount() + m_nColumns - 1) / m_nColumns); }

CRect CColorSwatchGrid::GetSwatchRect(int nIndex) const
{
    if (!m_hWnd || nIndex < 0 || nIndex >= GetCount())
        return CRect();
    CRect rcClient;
    GetClientRect(&rcClient);
    // Whole pixels only: 100 pixels over 8 columns make cells of 12, and the 4 left over at the
    // right belong to no swatch, so HitTest answers -1 there.
    const int cx = rcClient.Width() / m_nColumns;
    const int cy = rcClient.Height() / Rows();
    const int x = (nIndex % m_nColumns) * cx;
    const int y = (nIndex / m_nColumns) * cy;
    return CRect(x, y, x + cx, y + cy);
}

int CColorSwatchGrid::HitTest(CPoint pt) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetSwatchRect(i).PtInRect(pt))
            return i;
    return -1;
}

void CColorSwatchGrid::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    dc.FillSolidRect(&rcClient, ::GetSysColor(COLOR_BTNFACE));
    const bool bFocused = ::GetFocus() == m_hWnd;
    for (int i = 0; i < GetCount(); ++i) {
        const CRect rcCell = GetSwatchRect(i);
        CRect rcSwatch = rcCell;
        // The 3 pixels around the swatch hold the focus rectangle outermost and the two rings of
        // the selection mark inside it. BF_ADJUST then shrinks rcSwatch so that the fill leaves
        // the sunken edge alone.
        rcSwatch.DeflateRect(3, 3);
        ::DrawEdge(dc.GetSafeHdc(), &rcSwatch, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        dc.FillSolidRect(&rcSwatch, m_arrColors[static_cast<size_t>(i)]);
        if (i != m_nSelected)
            continue;
        CRect rcMark = rcCell;
        rcMark.DeflateRect(1, 1);
        dc.Draw3dRect(&rcMark, RGB(0, 0, 0), RGB(0, 0, 0));
        rcMark.DeflateRect(1, 1);
        dc.Draw3dRect(&rcMark, RGB(0, 0, 0), RGB(0, 0, 0));
        if (bFocused) {
            CRect rcFocus = rcCell;
            dc.DrawFocusRect(&rcFocus);
        }
    }
    // With nothing selected the focus shows on the first swatch, the one the first arrow key will
    // select.
    if (bFocused && m_nSelected < 0 && GetCount() > 0) {
        const CRect rcFocus = GetSwatchRect(0);
        dc.DrawFocusRect(&rcFocus);
    }
}

void CColorSwatchGrid::OnLButtonDown(UINT, CPoint point)
{
    if (::GetFocus() != m_hWnd)
        SetFocus();
    const int nHit = HitTest(point);
    if (nHit < 0)
        return;
    SetSelection(nHit);
    // Sent even when the swatch was already selected, so clicking it again makes its colour
    // current once more.
    Notify(kPartChanged);
}

void CColorSwatchGrid::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    const int nHit = HitTest(point);
    if (nHit < 0)
        return;
    // The parent may destroy the window while it handles kPartChanged, so the handle is kept aside
    // and tested before kPartChosen is sent.
    HWND hWnd = m_hWnd;
    OnLButtonDown(nFlags, point);
    if (::IsWindow(hWnd))
        Notify(kPartChosen);
}

void CColorSwatchGrid::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (GetCount() == 0)
        return;
    const int nRows = Rows();
    int nColumn = m_nSelected < 0 ? 0 : m_nSelected % m_nColumns;
    int nRow = m_nSelected < 0 ? 0 : m_nSelected / m_nColumns;
    // Arrows wrap inside their row or column: with 8 columns, Left from column 0 goes to column 7
    // of the same row.
    if (m_nSelected >= 0) {
        switch (nChar) {
        case VK_LEFT: nColumn = (nColumn + m_nColumns - 1) % m_nColumns; break;
        case VK_RIGHT: nColumn = (nColumn + 1) % m_nColumns; break;
        case VK_UP: nRow = (nRow + nRows - 1) % nRows; break;
        case VK_DOWN: nRow = (nRow + 1) % nRows; break;
        default: return;
        }
    } else if (nChar != VK_LEFT && nChar != VK_RIGHT && nChar != VK_UP && nChar != VK_DOWN) {
        return;
    }
    // The last row may be short: of 20 swatches, row 2 and column 7 would be 23 and become 19.
    const int nIndex = std::min(nRow * m_nColumns + nColumn, GetCount() - 1);
    SetSelection(nIndex);
    Notify(kPartChanged);
}

// ---- The sample -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CColorSample, CColorPart)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CColorSample::SetColor(COLORREF clr)
{
    if ((clr & 0xFFFFFF) == m_clr)
        return;
    m_clr = clr & 0xFFFFFF;
    if (m_hWnd)
        Invalidate(/*bErase=*/FALSE);
}

void CColorSample::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    // The display shows every colour as it is, so the solid half matches the chosen one.
    CRect rcLeft = rcClient;
    // The right half starts where the left ends, so an odd width leaves no gap: 51 pixels split
    // into 25 and 26.
    rcLeft.right = rcClient.left + rcClient.Width() / 2;
    CRect rcRight = rcClient;
    rcRight.left = rcLeft.right;
    dc.FillSolidRect(&rcLeft, m_clr);
    dc.FillSolidRect(&rcRight, ::GetNearestColor(dc.GetSafeHdc(), m_clr));
}

} // namespace lumora::colordlg
