// The axes of a coordinate system in device pixels: shafts with arrow heads, major and minor
// ticks and the numeric tick labels.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/DrawableObjView.h"
#include "framework/UnitMapper.h"
#include "graph3d/Coordinate3D.h"
#include "graphics/ArrowHeadOutline.h"
#include "mathkit/GeoMath.h"
#include "mathkit/StyledDC.h"
#include "platform/base/String.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/FontTypes.h"
#include "platform/gdi/GdiObject.h"

namespace coordinate3d_axes {

// The heads' directions, 1/100 degree clockwise on the screen.
constexpr LONG kArrowDirection[3] = {13500, 1358, 27000};
constexpr double kYAxisDegrees = 13.6;
// Percent steps of a tick along the x and the y axis, across their length.
constexpr int kXAxisStep = 71;
constexpr int kYAxisDrop = 23;
constexpr double kMinorLean = 0.27;
// Room the y ticks leave before the bottom edge, and the x ticks before the bottom.
constexpr int kYTickMargin = 55;
constexpr int kXTickMargin = 10;
constexpr int kLabelGap = 100;                 // 1/100 mm
constexpr LONG kXLabelEscapement = 450;
constexpr double kXLabelTurn = 5.497787143782138;
// Enough ticks for any frame a page can show; a damaged record cannot make more.
constexpr int kMaxMajorTicks = 1000;
constexpr int kMaxMinorCount = 100;
constexpr int kMaxMinorTicks = 10000;
constexpr int kPointsPerInch = 72;

double TanYAxis()
{
    return std::tan(kYAxisDegrees * 3.141592653589793 / 180);
}

int Truncated(double v)
{
    return static_cast<int>(std::clamp(v, -2147483648.0, 2147483647.0));
}

// The point a distance d from the centre along an axis.
POINT AlongAxis(int nAxis, POINT c, double d)
{
    switch (nAxis) {
    case kAxis3DX: {
        const int n = Truncated(kXAxisStep * d / 100);
        return {c.x - n, c.y + n};
    }
    case kAxis3DY: return {Truncated(c.x + d), c.y + Truncated(kYAxisDrop * d / 100)};
    default: return {c.x, Truncated(c.y - d)};
    }
}

bool IsWithin(int nAxis, POINT pt, int nLimit)
{
    switch (nAxis) {
    case kAxis3DX: return pt.y <= nLimit;
    case kAxis3DY: return pt.x <= nLimit;
    default: return pt.y >= nLimit;
    }
}

// A major mark of length t: across the x axis, up from the y axis, right of the z axis.
POINT MarkEnd(int nAxis, POINT pt, int t, bool bMinor)
{
    switch (nAxis) {
    case kAxis3DX: return {pt.x + t, pt.y + t};
    case kAxis3DY: return {pt.x + (bMinor ? Truncated(kMinorLean * t) : 0), pt.y - t};
    default: return {pt.x + t, pt.y};
    }
}

// Spacing x overall / 100 x own / 100, truncated at each step, at least one pixel.
int ScaledSpacing(int nSpacing, LONG nOverall, LONG nOwn)
{
    std::int64_t v = std::int64_t(nSpacing) * nOverall / 100;
    v = std::clamp<std::int64_t>(v, -INT32_MAX, INT32_MAX) * nOwn / 100;
    return static_cast<int>(std::clamp<std::int64_t>(v, 1, INT32_MAX));
}

// The label font for a scope: "Times New Roman", the text colour and transparent background.
class CLabelFont {
public:
    CLabelFont(CDC* pDC, int nHeight, LONG nEscapement, COLORREF crText) : m_pDC(pDC)
    {
        LOGFONTW lf{};
        lf.lfHeight = -nHeight;
        lf.lfEscapement = nEscapement;
        lf.lfOrientation = nEscapement;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = ANSI_CHARSET;
        const char16_t kFace[] = u"Times New Roman";
        std::copy(std::begin(kFace), std::end(kFace), lf.lfFaceName);
        m_font.CreateFontIndirect(&lf);
        m_pOldFont = pDC->SelectObject(&m_font);
        m_crOldText = pDC->SetTextColor(crText);
        m_nOldBkMode = pDC->SetBkMode(TRANSPARENT);
        m_nOldAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP);
    }
    ~CLabelFont()
    {
        m_pDC->SetTextAlign(m_nOldAlign);
        m_pDC->SetBkMode(m_nOldBkMode);
        m_pDC->SetTextColor(m_crOldText);
        m_pDC->SelectObject(m_pOldFont);
    }
    CLabelFont(const CLabelFont&) = delete;
    CLabelFont& operator=(const CLabelFont&) = delete;

private:
    CDC* m_pDC;
    CFont m_font;
    CFont* m_pOldFont = nullptr;
    COLORREF m_crOldText = 0;
    int m_nOldBkMode = 0;
    UINT m_nOldAlign = 0;
};

} // namespace coordinate3d_axes

int CCoordinate3D::TickLimit(int nAxis, POINT ptCentre, const POINT& ptEnd) const
{
    using namespace coordinate3d_axes;
    const RECT rcDevice = DeviceFrame();
    POINT c{};
    GetCenter(&c);
    switch (nAxis) {
    case kAxis3DX:
        // Cut by the left edge: the ticks stop at the axis's end.
        if (c.x - (m_rcFrame.bottom - c.y) < m_rcFrame.left)
            return ptEnd.y;
        return rcDevice.bottom - kXTickMargin;
    case kAxis3DY:
        if (c.x + static_cast<LONG>((m_rcFrame.bottom - c.y) / TanYAxis()) <= m_rcFrame.right)
            return Truncated((rcDevice.bottom - ptCentre.y) / TanYAxis()) + ptCentre.x - kYTickMargin;
        return rcDevice.right - ToDeviceLength(m_arrow[kAxis3DY].nLength);
    default: return rcDevice.top + ToDeviceLength(m_arrow[kAxis3DZ].nLength);
    }
}

void CCoordinate3D::DrawAxisLines(CDC* pDC, POINT ptCentre, const POINT ends[3])
{
    using namespace coordinate3d_axes;
    for (int nAxis : {kAxis3DX, kAxis3DY, kAxis3DZ}) {
        const POINT ptEnd = ends[nAxis];
        if (!m_options[kCoordOptionAxisLine + nAxis] || (ptEnd.x == ptCentre.x && ptEnd.y == ptCentre.y))
            continue;
        if (nAxis == kAxis3DY)
            DrawLineWithStyle(pDC, ptCentre, ptEnd, &m_axisLine[nAxis]);
        // The head is set up on a copy: the stored record keeps no screen position.
        QLArrow head = m_arrow[nAxis];
        head.ptTip = ptEnd;
        head.nRotation = kArrowDirection[nAxis];
        head.fill.crColor = m_axisLine[nAxis].crColor;
        head.outline.crColor = m_axisLine[nAxis].crColor;
        POINT ptShaftEnd = ptEnd;
        DrawArrowHeadScaled(nullptr, head, &ptShaftEnd, FALSE);
        DrawLineWithStyle(pDC, ptCentre, ptShaftEnd, &m_axisLine[nAxis]);
        DrawArrowHeadScaled(pDC, head, nullptr, FALSE);
    }
}

void CCoordinate3D::DrawAxisTicks(CDC* pDC, int nAxis, POINT ptCentre, int nSpacing, int t, int nLimit)
{
    using namespace coordinate3d_axes;
    const int nMinor = std::clamp<LONG>(m_minorCount[nAxis], 0, kMaxMinorCount);
    const double dMinorStep = static_cast<double>(nSpacing) / (nMinor + 1);
    const LineAttr* pStyle = &m_tickLine[nAxis];
    if (m_options[kCoordOptionMinorTicks + nAxis]) {
        // From every major position on, the origin's included, evenly up to the next one. Marks
        // that fall on the pixel of the one before are drawn once.
        POINT ptLast = {INT32_MIN, INT32_MIN};
        int nDrawn = 0;
        for (int k = 0; k < kMaxMajorTicks && nDrawn < kMaxMinorTicks; ++k) {
            bool bWithin = true;
            for (int j = 1; j <= nMinor && bWithin && nDrawn < kMaxMinorTicks; ++j) {
                const POINT pt = AlongAxis(nAxis, ptCentre, double(k) * nSpacing + j * dMinorStep);
                bWithin = IsWithin(nAxis, pt, nLimit);
                if (!bWithin || (pt.x == ptLast.x && pt.y == ptLast.y))
                    continue;
                DrawLineWithStyle(pDC, pt, MarkEnd(nAxis, pt, t / 2, true), pStyle);
                ptLast = pt;
                ++nDrawn;
            }
            if (!bWithin || nMinor == 0)
                break;
        }
    }
    if (!m_options[kCoordOptionMajorTicks + nAxis])
        return;
    for (int k = nAxis == kAxis3DZ ? 1 : 0; k < kMaxMajorTicks; ++k) {
        const POINT pt = AlongAxis(nAxis, ptCentre, double(k) * nSpacing);
        if (!IsWithin(nAxis, pt, nLimit))
            break;
        DrawLineWithStyle(pDC, pt, MarkEnd(nAxis, pt, t, false), pStyle);
    }
    if (!m_options[kCoordOptionLabelsHidden + nAxis])
        DrawTickLabels(pDC, nAxis, ptCentre, nSpacing, t, nLimit);
}

void CCoordinate3D::DrawTickLabels(CDC* pDC, int nAxis, POINT ptCentre, int nSpacing, int t, int nLimit)
{
    using namespace coordinate3d_axes;
    const int nUnits = MulDiv(std::max<LONG>(m_nLabelSize, 1), kDocUnitsPerInch, kPointsPerInch);
    const int nFontHeight = std::max(1, GetObjectViewLink()->GetUnitMapper().LogicalToDeviceLength(nUnits, kAxisY));
    CLabelFont font(pDC, nFontHeight, nAxis == kAxis3DX ? kXLabelEscapement : 0, GetLabelTextColor());
    CString strFormat;
    strFormat.Format(u"%%.%df", static_cast<int>(m_options[kCoordOptionDecimals]));
    const double dStep = m_options[kCoordOptionLabelStep + nAxis] ? m_labelStep[nAxis] : 1.0;
    double dValue = 0;
    for (int k = 1; k < kMaxMajorTicks; ++k) {
        const POINT pt = AlongAxis(nAxis, ptCentre, double(k) * nSpacing);
        if (!IsWithin(nAxis, pt, nLimit))
            break;
        dValue += dStep;
        CString strText;
        strText.Format(strFormat.GetString(), dValue);
        DrawTickLabel(pDC, nAxis, pt, strText, t, nFontHeight);
    }
}

void CCoordinate3D::DrawTickLabel(CDC* pDC, int nAxis, POINT ptTick, const CString& strText, int t, int nFontHeight)
{
    using namespace coordinate3d_axes;
    const int nGap = ToDeviceLength(kLabelGap);
    const CSize extent = pDC->GetTextExtent(strText);
    const bool bOtherSide = m_options[kCoordOptionOtherSide + nAxis] != 0;
    POINT pt{};
    switch (nAxis) {
    case kAxis3DY:
        pt = {ptTick.x - extent.cx / 2, bOtherSide ? ptTick.y + nGap : ptTick.y - t - extent.cy};
        break;
    case kAxis3DZ:
        pt = {bOtherSide ? ptTick.x - nGap - extent.cx : ptTick.x + t + nGap, ptTick.y - extent.cy / 2};
        break;
    default: {
        // Placed beside the raised tick point, then turned with the slanted text about it.
        const POINT a = {ptTick.x, ptTick.y - nFontHeight};
        const POINT ptFlat = {bOtherSide ? a.x - nGap - extent.cx : a.x + t + nGap, a.y - extent.cy / 2};
        RotatePointInt(&pt, a, ptFlat, kXLabelTurn);
        break;
    }
    }
    pDC->TextOut(pt.x, pt.y, strText);
}

void CCoordinate3D::DrawAxes(CDC* pDC)
{
    using namespace coordinate3d_axes;
    if (pDC == nullptr)
        return;
    POINT c{};
    GetCenter(&c);
    POINT ends[3];
    ComputeAxisLines(ends);
    const POINT ptCentre = ToDevice(c);
    for (POINT& ptEnd : ends)
        ptEnd = ToDevice(ptEnd);
    int spacing[3];
    for (int nAxis = 0; nAxis < 3; ++nAxis)
        spacing[nAxis] = ScaledSpacing(ToDeviceLength(m_tickSpacing[nAxis]), m_nOverallPercent, m_percent[nAxis]);
    const int t = ToDeviceLength(m_nTickLength);
    DrawAxisLines(pDC, ptCentre, ends);
    for (int nAxis : {kAxis3DY, kAxis3DZ, kAxis3DX})
        DrawAxisTicks(pDC, nAxis, ptCentre, spacing[nAxis], t, TickLimit(nAxis, ptCentre, ends[nAxis]));
}
