// Selection handles and dots.
#include "mathkit/SelectionHandles.h"

#include <algorithm>

#include "framework/UnitMapper.h"
#include "mathkit/StyledDC.h"
#include "mathkit/StyledDCDetail.h"
#include "mathkit/ViewHitTest.h"
#include "platform/gdi/DC.h"

namespace {

constexpr int kPointMarkHalfSize = 5;
constexpr int kHandleMarkHalfSize = 3;

// Selects a new pen and brush into the device context for the guard's life, then puts the
// previous ones back and deletes the new ones. A null handle leaves that tool as it is.
class CHandleToolsGuard {
public:
    // Takes ownership of both handles. A tool that could not be created arrives as null and is
    // handled like one deliberately left out.
    CHandleToolsGuard(HDC hDC, HPEN hPen, HBRUSH hBrush) : m_hDC(hDC), m_hPen(hPen), m_hBrush(hBrush)
    {
        if (m_hPen)
            m_hOldPen = ::SelectObject(m_hDC, m_hPen);
        if (m_hBrush)
            m_hOldBrush = ::SelectObject(m_hDC, m_hBrush);
    }
    ~CHandleToolsGuard()
    {
        // The old tools go back first, because GDI does not properly delete a pen or brush that is
        // still selected into a device context.
        if (m_hOldPen)
            ::SelectObject(m_hDC, m_hOldPen);
        if (m_hOldBrush)
            ::SelectObject(m_hDC, m_hOldBrush);
        if (m_hPen)
            ::DeleteObject(m_hPen);
        if (m_hBrush)
            ::DeleteObject(m_hBrush);
    }
    // A copy would restore the tools and delete the same handles a second time.
    CHandleToolsGuard(const CHandleToolsGuard&) = delete;
    CHandleToolsGuard& operator=(const CHandleToolsGuard&) = delete;

private:
    HDC m_hDC;
    HPEN m_hPen;
    HBRUSH m_hBrush;
    HGDIOBJ m_hOldPen = nullptr;
    HGDIOBJ m_hOldBrush = nullptr;
};

// The guard must outlive the Rectangle call, which takes its border and filling from the selected
// tools.
void DrawWhiteSquare(HDC hDC, POINT pt, int nHalf)
{
    CHandleToolsGuard tools(hDC, ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0)), ::CreateSolidBrush(RGB(255, 255, 255)));
    const RECT rc = styled_detail::CircleRect(pt, nHalf);
    ::Rectangle(hDC, rc.left, rc.top, rc.right, rc.bottom);
}

int DotRadiusInPixels(int nRadius, BOOL bRadiusInPixels)
{
    int radius = nRadius;
    // A document length goes through converter 0 along the x axis, so a dot stays round even if
    // the two axes scale differently.
    if (!bRadiusInPixels)
        radius = GetUnitConverter(0)->LogicalToDeviceLength(nRadius, kAxisX);
    // A small radius can scale down to 0 at low zoom; one pixel keeps the dot visible.
    return radius == 0 ? 1 : radius;
}

// The dot's circle, held within the range for a point a damaged record put at its end.
void EllipseAbout(HDC hDC, POINT centre, int r)
{
    const RECT rc = styled_detail::CircleRect(centre, r);
    ::Ellipse(hDC, rc.left, rc.top, rc.right, rc.bottom);
}

} // namespace

int GetPointMarkHalfSize(int /*nUnused*/)
{
    return kPointMarkHalfSize;
}

void DrawHandleSquare(HDC hDC, POINT pt)
{
    DrawWhiteSquare(hDC, pt, kHandleSize / 2);
}

void DrawPointMarkSquare(HDC hDC, POINT pt)
{
    DrawWhiteSquare(hDC, pt, GetPointMarkHalfSize(0));
}

// Gives the dots the colour of whatever pen the caller has selected. Black is the answer when
// there is no pen or its record cannot be read.
COLORREF GetCurrentPenColor(HDC hDC)
{
    const HGDIOBJ hPen = ::GetCurrentObject(hDC, OBJ_PEN);
    if (!hPen)
        return RGB(0, 0, 0);
    // Pens made by ExtCreatePen describe themselves with a different structure, so the type has to
    // be known before the record is read.
    if (::GetObjectType(hPen) == OBJ_EXTPEN) {
        EXTLOGPEN extPen{};
        return ::GetObject(hPen, sizeof(extPen), &extPen) ? extPen.elpColor : RGB(0, 0, 0);
    }
    LOGPEN logPen{};
    return ::GetObject(hPen, sizeof(logPen), &logPen) ? logPen.lopnColor : RGB(0, 0, 0);
}

void DrawFilledDot(HDC hDC, POINT centre, int nRadius, BOOL bRadiusInPixels)
{
    const int r = DotRadiusInPixels(nRadius, bRadiusInPixels);
    // The null pen argument leaves the caller's pen selected, so the outline is drawn with it and
    // its width adds to the dot's size.
    CHandleToolsGuard tools(hDC, nullptr, ::CreateSolidBrush(GetCurrentPenColor(hDC)));
    EllipseAbout(hDC, centre, r);
}

void DrawRingDot(HDC hDC, POINT centre, int nRadius, BOOL bRadiusInPixels)
{
    const int r = DotRadiusInPixels(nRadius, bRadiusInPixels);
    // The colour is read while the arguments are evaluated, before the guard selects the new pen;
    // read afterwards it would be the ring's own. A radius of 8 gets a pen 4 wide, and radii below
    // 4 get 1.
    CHandleToolsGuard tools(hDC, ::CreatePen(PS_SOLID, std::max(r / 2, 1), GetCurrentPenColor(hDC)),
                            ::CreateSolidBrush(RGB(255, 255, 255)));
    EllipseAbout(hDC, centre, r);
}

void DrawHandleSquare(CDC* pDC, POINT pt) { DrawHandleSquare(pDC->m_hDC, pt); }
// Goes straight to the shared square with its own half size of 3, smaller than the point mark's 5.
void DrawHandleMark(CDC* pDC, POINT pt) { DrawWhiteSquare(pDC->m_hDC, pt, kHandleMarkHalfSize); }
void DrawPointMarkSquare(CDC* pDC, POINT pt) { DrawPointMarkSquare(pDC->m_hDC, pt); }
COLORREF GetCurrentPenColor(CDC* pDC) { return GetCurrentPenColor(pDC->m_hDC); }

void DrawFilledDot(CDC* pDC, POINT centre, int nRadius, BOOL bRadiusInPixels)
{
    DrawFilledDot(pDC->m_hDC, centre, nRadius, bRadiusInPixels);
}

void DrawRingDot(CDC* pDC, POINT centre, int nRadius, BOOL bRadiusInPixels)
{
    DrawRingDot(pDC->m_hDC, centre, nRadius, bRadiusInPixels);
}

void DrawContactCircle(CDC* pDC, POINT centre, int nWidth, BOOL bWidthInViewUnits)
{
    // The lower limit covers zero and negative widths as well as thin ones that scale to nothing,
    // so the circle and its pen are at least one unit wide.
    const int r = std::max(bWidthInViewUnits ? nWidth : HundredthsMmToViewPixels(nWidth), 1);
    const HDC hDC = pDC->m_hDC;
    CHandleToolsGuard tools(hDC, ::CreatePen(PS_SOLID, std::max(r / 2, 1), GetCurrentPenColor(hDC)),
                            ::CreateSolidBrush(RGB(255, 255, 255)));
    EllipseAbout(hDC, centre, r);
}
