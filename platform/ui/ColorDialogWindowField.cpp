// The colour dialog's hue/saturation field and luminosity bar.
#include <algorithm>

#include "platform/gdi/Dib32.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/ColorDialogWindowParts.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"

namespace lumora::colordlg {

namespace fielddetail {

// The field paints its colours at the middle luminosity.
constexpr int kFieldLum = kHlsMax / 2;
// Each arm is 5 pixels long and starts past the gap, so the opening runs from the point minus 2 to
// the point plus 2, 5 pixels in all, and the colour under it stays visible.
constexpr int kCrossArm = 5;
constexpr int kCrossGap = 2;
// The bar's arrow column, in pixels.
constexpr int kArrowWidth = 8;

// A COLORREF keeps red in its low byte, but a 32-bit DIB pixel keeps blue there, so the two trade
// places: RGB(255, 0, 0), which is 0x0000FF, becomes 0xFF0000.
DWORD PixelOf(COLORREF clr)
{
    return (static_cast<DWORD>(GetRValue(clr)) << 16) | (static_cast<DWORD>(GetGValue(clr)) << 8) | GetBValue(clr);
}

} // namespace fielddetail

// ---- The hue/saturation field ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CColorHueSatField, CColorDragPart)
    ON_WM_PAINT()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CColorHueSatField::SetHueSat(int nHue, int nSat)
{
    // Hue is a circle on which 240 would be 0 again, so it stops at 239; saturation is a plain
    // scale and includes 240.
    nHue = std::clamp(nHue, 0, kHlsMax - 1);
    nSat = std::clamp(nSat, 0, kHlsMax);
    if (nHue == m_nHue && nSat == m_nSat)
        return;
    m_nHue = nHue;
    m_nSat = nSat;
    if (m_hWnd)
        Invalidate(/*bErase=*/FALSE);
}

// The inverse of TrackTo. The ends of both scales fall on the outermost pixels: in a client 240
// wide, hue 239 gives x = 239, and saturation 240 gives row 0.
CPoint CColorHueSatField::PointOf(int nHue, int nSat) const
{
    CRect rc;
    GetClientRect(&rc);
    return CPoint(MulDiv(nHue, std::max(rc.Width() - 1, 0), kHlsMax - 1),
                  MulDiv(kHlsMax - nSat, std::max(rc.Height() - 1, 0), kHlsMax));
}

// The pixels depend on the size alone, since the cross is drawn over them later. Moving the cross
// therefore reuses them, and a conversion per pixel is paid only after a resize.
void CColorHueSatField::BuildPixels(int cx, int cy)
{
    if (m_szPixels == CSize(cx, cy) && !m_arrPixels.empty())
        return;
    m_szPixels = CSize(cx, cy);
    m_arrPixels.resize(static_cast<size_t>(cx) * static_cast<size_t>(cy));
    for (int y = 0; y < cy; ++y) {
        // Row 0 gets 240 and the last row 0. The lower limit of 1 keeps the divisor from being
        // zero in a field one pixel high; the hue below does the same for its width.
        const int nSat = kHlsMax - MulDiv(y, kHlsMax, std::max(cy - 1, 1));
        DWORD* pRow = m_arrPixels.data() + static_cast<size_t>(y) * static_cast<size_t>(cx);
        for (int x = 0; x < cx; ++x) {
            const int nHue = MulDiv(x, kHlsMax - 1, std::max(cx - 1, 1));
            pRow[x] = fielddetail::PixelOf(HlsToRgb(nHue, fielddetail::kFieldLum, nSat));
        }
    }
}

void CColorHueSatField::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // The paint DC is made before this return, so even an empty client is validated and WM_PAINT
    // does not keep coming back.
    if (rc.IsRectEmpty())
        return;
    BuildPixels(rc.Width(), rc.Height());
    const BITMAPINFO bmi = gdi::Dib32Info(rc.Width(), rc.Height());
    ::SetDIBitsToDevice(dc.GetSafeHdc(), 0, 0, static_cast<DWORD>(rc.Width()), static_cast<DWORD>(rc.Height()), 0, 0, 0,
                        static_cast<UINT>(rc.Height()), m_arrPixels.data(), &bmi, DIB_RGB_COLORS);
    // The cross: four arms around the colour's point, open in the middle.
    using fielddetail::kCrossArm;
    using fielddetail::kCrossGap;
    const CPoint pt = PointOf(m_nHue, m_nSat);
    const COLORREF clrCross = RGB(0, 0, 0);
    dc.FillSolidRect(pt.x - kCrossGap - kCrossArm, pt.y - 1, kCrossArm, 3, clrCross);
    dc.FillSolidRect(pt.x + kCrossGap + 1, pt.y - 1, kCrossArm, 3, clrCross);
    dc.FillSolidRect(pt.x - 1, pt.y - kCrossGap - kCrossArm, 3, kCrossArm, clrCross);
    dc.FillSolidRect(pt.x - 1, pt.y + kCrossGap + 1, 3, kCrossArm, clrCross);
}

// The comparison comes after SetHueSat has clamped, so an arrow key at the edge sends nothing.
// SetHueSat itself does not notify, which lets the dialog set the field without hearing its own
// change.
void CColorHueSatField::ChangeTo(int nHue, int nSat)
{
    const int nOldHue = m_nHue, nOldSat = m_nSat;
    SetHueSat(nHue, nSat);
    if (m_nHue != nOldHue || m_nSat != nOldSat)
        Notify(kPartChanged);
}

// During a drag the pointer may be outside the client, even at negative coordinates, so it is
// pinned to the nearest edge first: at width 100, x = 150 becomes 99, which is hue 239.
void CColorHueSatField::TrackTo(CPoint pt)
{
    CRect rc;
    GetClientRect(&rc);
    const int x = std::clamp(static_cast<int>(pt.x), 0, std::max(rc.Width() - 1, 0));
    const int y = std::clamp(static_cast<int>(pt.y), 0, std::max(rc.Height() - 1, 0));
    ChangeTo(MulDiv(x, kHlsMax - 1, std::max(rc.Width() - 1, 1)),
             kHlsMax - MulDiv(y, kHlsMax, std::max(rc.Height() - 1, 1)));
}

// Up raises the saturation because the field shows the highest at its top. The hue does not wrap:
// Left at 0 stays at 0 through the clamp in SetHueSat.
void CColorHueSatField::OnKeyDown(UINT nChar, UINT, UINT)
{
    switch (nChar) {
    case VK_LEFT: ChangeTo(m_nHue - 1, m_nSat); break;
    case VK_RIGHT: ChangeTo(m_nHue + 1, m_nSat); break;
    case VK_UP: ChangeTo(m_nHue, m_nSat + 1); break;
    case VK_DOWN: ChangeTo(m_nHue, m_nSat - 1); break;
    default: break;
    }
}

// ---- The luminosity bar ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CColorLumBar, CColorDragPart)
    ON_WM_PAINT()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CRect CColorLumBar::BarRect() const
{
    CRect rc;
    GetClientRect(&rc);
    // Takes the arrow's column off the right, then a pixel on each side for the frame and 4 rows
    // above and below for the arrow at the end rows. A client of 40 by 100 leaves (1, 4) to (31,
    // 96).
    rc.right = std::max(rc.left, rc.right - fielddetail::kArrowWidth);
    rc.DeflateRect(1, fielddetail::kArrowWidth / 2);
    return rc;
}

int CColorLumBar::RowOf(int nLum) const
{
    const CRect rc = BarRect();
    // With a bar from 4 to 96, luminosity 240 is row 4 and 0 is row 4 + 91 = 95, the last one
    // inside.
    return rc.top + MulDiv(kHlsMax - nLum, std::max(rc.Height() - 1, 0), kHlsMax);
}

void CColorLumBar::SetColor(int nHue, int nLum, int nSat)
{
    // Only the luminosity is clamped here; hue and saturation are kept as given.
    nLum = std::clamp(nLum, 0, kHlsMax);
    if (nHue == m_nHue && nLum == m_nLum && nSat == m_nSat)
        return;
    m_nHue = nHue;
    m_nLum = nLum;
    m_nSat = nSat;
    if (m_hWnd)
        Invalidate(/*bErase=*/FALSE);
}

void CColorLumBar::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    dc.FillSolidRect(&rcClient, ::GetSysColor(COLOR_BTNFACE));
    const CRect rcBar = BarRect();
    if (rcBar.IsRectEmpty())
        return;
    for (int y = rcBar.top; y < rcBar.bottom; ++y) {
        const int nLum = kHlsMax - MulDiv(y - rcBar.top, kHlsMax, std::max(rcBar.Height() - 1, 1));
        dc.FillSolidRect(rcBar.left, y, rcBar.Width(), 1, HlsToRgb(m_nHue, nLum, m_nSat));
    }
    CRect rcFrame = rcBar;
    rcFrame.InflateRect(1, 1);
    dc.Draw3dRect(&rcFrame, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    // The arrow points at the colour's row from the right.
    const int yArrow = RowOf(m_nLum);
    // The tip leaves a pixel free beside the frame. Column i is 2 * i + 1 pixels high around the
    // arrow's row, so the six columns grow 1, 3, 5, 7, 9, 11 to the right.
    const int xTip = rcBar.right + 2;
    for (int i = 0; i < fielddetail::kArrowWidth - 2; ++i)
        dc.FillSolidRect(xTip + i, yArrow - i, 1, 2 * i + 1, ::GetSysColor(COLOR_BTNTEXT));
    if (::GetFocus() == m_hWnd) {
        CRect rcFocus = rcClient;
        dc.DrawFocusRect(&rcFocus);
    }
}

void CColorLumBar::ChangeTo(int nLum)
{
    const int nOld = m_nLum;
    SetColor(m_nHue, nLum, m_nSat);
    if (m_nLum != nOld)
        Notify(kPartChanged);
}

void CColorLumBar::TrackTo(CPoint pt)
{
    // Only the pointer's height counts, so a press on the arrow's column works too. Above the bar
    // gives 240, below it 0.
    const CRect rc = BarRect();
    const int y = std::clamp(static_cast<int>(pt.y), static_cast<int>(rc.top), std::max(static_cast<int>(rc.bottom) - 1, static_cast<int>(rc.top)));
    ChangeTo(kHlsMax - MulDiv(y - rc.top, kHlsMax, std::max(rc.Height() - 1, 1)));
}

void CColorLumBar::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == VK_UP)
        ChangeTo(m_nLum + 1);
    else if (nChar == VK_DOWN)
        ChangeTo(m_nLum - 1);
}

} // namespace lumora::colordlg
