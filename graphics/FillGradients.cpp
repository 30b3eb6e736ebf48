// The gradient painters of DrawFillEffect: linear by angle, three stops between two points, and
// path gradients from a corner or from the centre.
#include "graphics/FillPainters.h"

#include "graphics/FillEffect.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Gdiplus.h"

namespace fill_gradients {

constexpr DWORD kLastVariant = 3;
constexpr DWORD kLastCentreVariant = 1;

// How styles 0-3 paint each variant: variants 0 and 1 by angle, 2 and 3 by three stops.
struct LinearRule {
    // Degrees clockwise from the x axis, indexed by variant: 90 runs from top to bottom, 270 from
    // bottom to top.
    Gdiplus::REAL angles[2];
    bool bSwapForAngle;  // the angle variants run from c2 to c1
};
// Indexed by gradient style, so the rows must stay in the order of the constants for styles 0-3.
constexpr LinearRule kLinearRules[4] = {
    {{90, 270}, false},
    {{0, 180}, false},
    {{45, 135}, false},
    {{45, 135}, true},
};

Gdiplus::Color ToColor(COLORREF cr)
{
    return Gdiplus::Color(255, GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

BYTE AddShade(BYTE byBase, BYTE byShade)
{
    return static_cast<BYTE>((byBase + byShade) % 256);
}

// The second colour: black plus the shade for one colour, colour 2 for two colours, colour 2
// plus the shade for any other mode.
Gdiplus::Color SecondColour(const SFillEffect& fill)
{
    const DWORD nMode = fill.GetGradientColourMode();
    // One-colour mode starts from black, so the shade itself becomes the grey level: shade 128
    // gives (128, 128, 128).
    const COLORREF crBase = nMode == kGradientOneColour ? 0 : fill.crColor2;
    const BYTE byShade = nMode == kGradientTwoColours ? 0 : fill.byShade;
    return Gdiplus::Color(255, AddShade(GetRValue(crBase), byShade), AddShade(GetGValue(crBase), byShade),
                          AddShade(GetBValue(crBase), byShade));
}

// The two points of the three-stop variants of styles 0-3.
void StopPoints(DWORD nStyle, const RECT& rc, Gdiplus::Point* pFrom, Gdiplus::Point* pTo)
{
    switch (nStyle) {
    case kGradientHorizontal:
        *pFrom = {rc.left, rc.top};
        *pTo = {rc.left, rc.bottom};
        return;
    case kGradientVertical:
        *pFrom = {rc.left, rc.top};
        *pTo = {rc.right, rc.top};
        return;
    case kGradientDiagonalUp:
        *pFrom = {rc.left, rc.top};
        *pTo = {rc.right, rc.bottom};
        return;
    default:
        *pFrom = {rc.right, rc.top};
        *pTo = {rc.left, rc.bottom};
        return;
    }
}

void PaintLinear(Gdiplus::Graphics& graphics, const SFillEffect& fill, const RECT& rc, Gdiplus::Color c1,
                 Gdiplus::Color c2)
{
    const DWORD nStyle = fill.GetGradientStyle();
    const DWORD nVariant = fill.GetGradientVariant();
    const Gdiplus::Rect area(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    // The style is 0-3 here: IsPaintable rejects values above 5, and DrawGradientFill handles
    // corner and centre itself.
    const LinearRule& rule = kLinearRules[nStyle];
    if (nVariant <= 1) {
        const Gdiplus::Color from = rule.bSwapForAngle ? c2 : c1;
        const Gdiplus::Color to = rule.bSwapForAngle ? c1 : c2;
        Gdiplus::LinearGradientBrush brush(area, from, to, rule.angles[nVariant], /*isAngleScalable=*/TRUE);
        brush.SetWrapMode(Gdiplus::WrapModeTile);
        graphics.FillRectangle(&brush, area);
        return;
    }
    Gdiplus::Point ptFrom, ptTo;
    StopPoints(nStyle, rc, &ptFrom, &ptTo);
    // Variant 2 runs c1, c2, c1 and variant 3 runs c2, c1, c2, so the inner colour lies halfway
    // between the two points.
    const Gdiplus::Color outer = nVariant == 2 ? c1 : c2;
    const Gdiplus::Color inner = nVariant == 2 ? c2 : c1;
    Gdiplus::LinearGradientBrush brush(ptFrom, ptTo, outer, outer);
    brush.SetWrapMode(Gdiplus::WrapModeTile);
    const Gdiplus::Color colours[3] = {outer, inner, outer};
    const Gdiplus::REAL positions[3] = {0.0f, 0.5f, 1.0f};
    // Replaces the two colours given to the constructor. GDI+ requires the positions to begin at 0
    // and end at 1.
    brush.SetInterpolationColors(colours, positions, 3);
    graphics.FillRectangle(&brush, area);
}

void FillPathGradient(Gdiplus::Graphics& graphics, const Gdiplus::Rect& area, Gdiplus::Color centre,
                      Gdiplus::Color surround)
{
    Gdiplus::GraphicsPath path;
    path.AddRectangle(area);
    Gdiplus::PathGradientBrush brush(&path);
    brush.SetCenterColor(centre);
    // The count is passed by pointer because GDI+ also writes to it; a single colour applies to
    // the whole boundary.
    INT nColours = 1;
    brush.SetSurroundColors(&surround, &nColours);
    graphics.FillPath(&brush, &path);
}

// The path is twice the rectangle's size, centred on the chosen corner; it is clipped to the
// rectangle, and the caller's clip region is put back afterwards.
void PaintFromCorner(CDC* pDC, const SFillEffect& fill, const RECT& rc, Gdiplus::Color c1, Gdiplus::Color c2)
{
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    const DWORD nVariant = fill.GetGradientVariant();
    // Variants 0 to 3 put the centre at the top left, top right, bottom left and bottom right. For
    // a rectangle from (10, 20) to (110, 70), variant 1 gives x = 10 and y = 20 - 50 = -30 with
    // size 200 x 100, so the centre is (110, 20), the top right corner.
    const int x = (nVariant == 0 || nVariant == 2) ? rc.left - w : rc.left;
    const int y = nVariant <= 1 ? rc.top - h : rc.top;

    CRgn saved;
    // GetClipRgn copies into an existing region, so an empty one is created first. It returns 1
    // only if the DC has a clip region.
    saved.CreateRectRgn(0, 0, 0, 0);
    const BOOL bHadClip = pDC->GetClipRgn(&saved) == 1;
    pDC->BeginPath();
    // GDI leaves out the right and bottom edges of a rectangle, so one is added to each to make
    // the region cover all of rc.
    pDC->Rectangle(rc.left, rc.top, rc.right + 1, rc.bottom + 1);
    pDC->EndPath();
    CRgn clip;
    // PathToRegion gives device coordinates, which SelectClipRgn expects; the CRgn takes ownership
    // of the handle and deletes it.
    clip.Attach(::PathToRegion(pDC->m_hDC));
    if (clip.m_hObject == nullptr)
        return;
    // Intersects with the current clip, so painting cannot spill outside a region the caller had
    // already set.
    pDC->SelectClipRgn(&clip, RGN_AND);
    {
        // Created after the clip is set so that it draws within it; the inner block destroys it
        // before GDI changes the clip again.
        Gdiplus::Graphics graphics(pDC->m_hDC);
        graphics.SetPageUnit(Gdiplus::UnitPixel);
        FillPathGradient(graphics, Gdiplus::Rect(x, y, 2 * w, 2 * h), c1, c2);
    }
    // A null region removes clipping altogether, which is the state of a DC that had none before.
    pDC->SelectClipRgn(bHadClip ? &saved : nullptr);
}

// Style and variant are four-bit fields that can hold up to 15. Checking them here keeps the table
// lookups in PaintLinear within bounds.
bool IsPaintable(const SFillEffect& fill)
{
    const DWORD nStyle = fill.GetGradientStyle();
    const DWORD nVariant = fill.GetGradientVariant();
    if (nStyle > kGradientFromCentre || nVariant > kLastVariant)
        return false;
    // The centre style has just two variants, the second being the first with its colours
    // exchanged.
    if (nStyle == kGradientFromCentre && nVariant > kLastCentreVariant)
        return false;
    // Mode 0 paints nothing; modes above 2 pass and are resolved by SecondColour.
    return fill.GetGradientColourMode() != 0;
}

} // namespace fill_gradients

void fill_painters::DrawGradientFill(CDC* pDC, const SFillEffect& fill, const RECT& rc)
{
    using namespace fill_gradients;
    if (!IsPaintable(fill))
        return;
    const Gdiplus::Color c1 = ToColor(fill.crColor1);
    const Gdiplus::Color c2 = SecondColour(fill);
    const DWORD nStyle = fill.GetGradientStyle();
    // Handled before the Graphics below exists, because this painter must change the clip of the
    // DC through GDI first and then makes a Graphics of its own.
    if (nStyle == kGradientFromCorner) {
        PaintFromCorner(pDC, fill, rc, c1, c2);
        return;
    }
    Gdiplus::Graphics graphics(pDC->m_hDC);
    graphics.SetPageUnit(Gdiplus::UnitPixel);
    if (nStyle == kGradientFromCentre) {
        const bool bSwapped = fill.GetGradientVariant() == 1;
        const Gdiplus::Rect area(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
        // Variant 0 has c1 in the middle and c2 at the edge; variant 1 the reverse.
        FillPathGradient(graphics, area, bSwapped ? c2 : c1, bSwapped ? c1 : c2);
        return;
    }
    PaintLinear(graphics, fill, rc, c1, c2);
}
