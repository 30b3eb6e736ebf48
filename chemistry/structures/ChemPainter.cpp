/*
 * Each drawing call goes one of two ways, picked by the tracking flag given at construction. While
 * tracking, it makes plain GDI calls on the borrowed device context, and width, cap, dash and
 * colour are ignored. Otherwise it builds a GDI+ pen or brush in the painter's colour and draws
 * through the one Graphics that Canvas creates on demand and keeps. The tracking branches return
 * before Canvas is reached, so a tracking painter never creates a Graphics. The device context
 * must stay valid for as long as the painter draws.
 */
#include "chemistry/structures/ChemPainter.h"

#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdiplus.h"

namespace chem_painter {

Gdiplus::LineCap CapOf(ChemCap cap)
{
    switch (cap) {
    case ChemCap::Round:
        return Gdiplus::LineCapRound;
    case ChemCap::Square:
        return Gdiplus::LineCapSquare;
    default:
        return Gdiplus::LineCapFlat;
    }
}

std::vector<Gdiplus::Point> ToPoints(const POINT* pPoints, int nCount)
{
    std::vector<Gdiplus::Point> arr;
    arr.reserve(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i)
        arr.emplace_back(pPoints[i].x, pPoints[i].y);
    return arr;
}

} // namespace chem_painter

CChemPainter::CChemPainter(CDC* pDC, COLORREF crColor, BOOL bTracking)
    : m_pDC(pDC), m_crColor(crColor), m_bTracking(bTracking)
{
}

// Defaulted here rather than in the header, where Graphics is only forward-declared and unique_ptr
// could not delete it.
CChemPainter::~CChemPainter() = default;

Gdiplus::Graphics* CChemPainter::Canvas()
{
    if (!m_pGraphics) {
        m_pGraphics = std::make_unique<Gdiplus::Graphics>(m_pDC->m_hDC);
        // The structure's points are device pixels; a printer's display unit would scale them.
        m_pGraphics->SetPageUnit(Gdiplus::UnitPixel);
        m_pGraphics->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    }
    return m_pGraphics.get();
}

void CChemPainter::Line(POINT a, POINT b, float fWidth, ChemCap cap, BOOL bDashed)
{
    if (m_bTracking) {
        m_pDC->MoveTo(a);
        m_pDC->LineTo(b);
        return;
    }
    // A COLORREF keeps red in its low byte, unlike a GDI+ colour, so it is converted; the result
    // is fully opaque.
    Gdiplus::Color color;
    color.SetFromCOLORREF(m_crColor);
    Gdiplus::Pen pen(color, fWidth);
    pen.SetLineCap(chem_painter::CapOf(cap), chem_painter::CapOf(cap), Gdiplus::DashCapFlat);
    if (bDashed)
        pen.SetDashStyle(Gdiplus::DashStyleDash);
    Canvas()->DrawLine(&pen, a.x, a.y, b.x, b.y);
}

void CChemPainter::Polyline(const POINT* pPoints, int nCount, float fWidth, BOOL bClosed)
{
    if (nCount < 2)
        return;
    if (m_bTracking) {
        m_pDC->Polyline(pPoints, nCount);
        // GDI's Polyline neither closes the figure nor moves the current position, hence the
        // explicit move to the last point before the closing line.
        if (bClosed) {
            m_pDC->MoveTo(pPoints[nCount - 1]);
            m_pDC->LineTo(pPoints[0]);
        }
        return;
    }
    Gdiplus::Color color;
    color.SetFromCOLORREF(m_crColor);
    Gdiplus::Pen pen(color, fWidth);
    const std::vector<Gdiplus::Point> arr = chem_painter::ToPoints(pPoints, nCount);
    if (bClosed)
        Canvas()->DrawPolygon(&pen, arr.data(), nCount);
    else
        Canvas()->DrawLines(&pen, arr.data(), nCount);
}

void CChemPainter::FillPolygon(const POINT* pPoints, int nCount)
{
    if (nCount < 3)
        return;
    if (m_bTracking) {
        // The width is a dummy, since Polyline's tracking branch draws with the context's pen.
        Polyline(pPoints, nCount, 1.0f, TRUE);
        return;
    }
    Gdiplus::Color color;
    color.SetFromCOLORREF(m_crColor);
    Gdiplus::SolidBrush brush(color);
    const std::vector<Gdiplus::Point> arr = chem_painter::ToPoints(pPoints, nCount);
    Canvas()->FillPolygon(&brush, arr.data(), nCount);
}

void CChemPainter::Beziers(const POINT* pPoints, int nCount, float fWidth)
{
    // The first segment takes four points and each further one three, so whole curves have 4, 7,
    // 10 and so on.
    if (nCount < 4)
        return;
    if (m_bTracking) {
        m_pDC->PolyBezier(pPoints, nCount);
        return;
    }
    Gdiplus::Color color;
    color.SetFromCOLORREF(m_crColor);
    Gdiplus::Pen pen(color, fWidth);
    const std::vector<Gdiplus::Point> arr = chem_painter::ToPoints(pPoints, nCount);
    Canvas()->DrawBeziers(&pen, arr.data(), nCount);
}
