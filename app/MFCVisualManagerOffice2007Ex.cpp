/*
 * Replaces the platform's shaded bars with flat colours for the styles listed in a small table.
 * OnUpdateSystemColors looks up the current style there, writes its colours over those of the base
 * class and makes a caption brush. OnEraseMDIClientArea later fills the empty client with that
 * brush, so a null brush marks a style without an entry.
 */
#include "app/MFCVisualManagerOffice2007Ex.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/WinUser.h"

IMPLEMENT_DYNCREATE(CMFCVisualManagerOffice2007Ex, CMFCVisualManagerOffice2007)

namespace {

constexpr int kPaletteDisplayBits = 8;

struct SchemeColors {
    CMFCVisualManagerOffice2007::Style style;
    COLORREF clrBar;
    COLORREF clrCaption;
};

const SchemeColors kVisualSchemes[] = {
    {CMFCVisualManagerOffice2007::Office2007_LunaBlue, RGB(218, 228, 243), RGB(199, 218, 240)},
    {CMFCVisualManagerOffice2007::Office2007_ObsidianBlack, RGB(185, 185, 185), RGB(111, 111, 111)},
    {CMFCVisualManagerOffice2007::Office2007_Silver, RGB(249, 249, 250), RGB(203, 207, 212)},
};

// The depth is read at each call, so a changed display mode counts from the next erase: 8 bits
// gives TRUE, 16 or 32 FALSE.
BOOL IsPaletteDisplay()
{
    HDC hScreen = ::GetDC(nullptr);
    const int nBits = ::GetDeviceCaps(hScreen, BITSPIXEL);
    ::ReleaseDC(nullptr, hScreen);
    return nBits <= kPaletteDisplayBits;
}

} // namespace

BOOL CMFCVisualManagerOffice2007Ex::GetSchemeColors(Style style, COLORREF& clrBar, COLORREF& clrCaption)
{
    for (const SchemeColors& scheme : kVisualSchemes)
        if (scheme.style == style) {
            clrBar = scheme.clrBar;
            clrCaption = scheme.clrCaption;
            return TRUE;
        }
    // Both references stay untouched here, so a caller must not rely on them after FALSE.
    return FALSE;
}

void CMFCVisualManagerOffice2007Ex::OnUpdateSystemColors()
{
    CMFCVisualManagerOffice2007::OnUpdateSystemColors();
    // Deleted for every style, so that a switch to one without an entry leaves the brush null
    // instead of in the old colour.
    m_brCaption.DeleteObject();
    COLORREF clrBar = 0;
    COLORREF clrCaption = 0;
    if (GetSchemeColors(GetStyle(), clrBar, clrCaption)) {
        m_brCaption.CreateSolidBrush(clrCaption);
        // Equal light and dark ends turn a gradient into a flat fill.
        m_clrBarGradientLight = m_clrBarGradientDark = clrBar;
        m_clrToolBarGradientLight = m_clrToolBarGradientDark = clrBar;
        m_clrToolBarGradientVertLight = m_clrToolBarGradientVertDark = clrBar;
        m_clrCustomizeButtonGradientLight = m_clrCustomizeButtonGradientDark = clrBar;
        m_clrMenuBarGradientLight = m_clrMenuBarGradientDark = clrBar;
        m_clrMenuBarGradientVertLight = m_clrMenuBarGradientVertDark = clrBar;
        m_clrBarFace = clrBar;
        m_clrBarHilite = clrBar;
        m_penBarBorder.DeleteObject();
        m_penBarBorder.CreatePen(PS_NULL, 0, clrBar);
        m_bBarBorder = FALSE;
        // FIXME: the platform's looks draw no caption images; the scheme's own border caption
        // (two 35 x 31 frames from the program's PNG resource) is loaded here once they do.
    }
    // Every scheme draws the main window's caption text from the left.
    m_bCaptionTextCenter = FALSE;
}

BOOL CMFCVisualManagerOffice2007Ex::OnEraseMDIClientArea(CDC* pDC, CRect rectClient)
{
    // The qualified call goes straight to CMFCVisualManager, past any override in the classes
    // between.
    if (pDC == nullptr || m_brCaption.GetSafeHandle() == nullptr || IsPaletteDisplay())
        return CMFCVisualManager::OnEraseMDIClientArea(pDC, rectClient);
    pDC->FillRect(&rectClient, &m_brCaption);
    return TRUE;
}
